// The backup-service stand-in as a small server, for trying the program's upload and restore by
// hand: it keeps each shop that uploads to it as the service does and answers its restores.
//
//   backup_service_stub [--port N] [--conf <shop>/conf/tolvia.conf] [--template init.tolvia.db3]
//
// The cipher is the one of the given settings file (else the installation's default); point the
// shop at it with [service] backup=http://127.0.0.1:N and a [shop] join_no. Ends on Ctrl-C.
#include "BackupServiceStub.h"
#include "BackupShopStore.h"
#include "TempShop.h"

#include "foundation/uIniFile.h"
#include "foundation/uParams.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <csignal>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    InitParams(); // the installation's default cipher
    int port = 8765;
    QString conf;
    QString shopTemplate = TempShop::templatePath();
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--port"))
            port = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--conf"))
            conf = args[i + 1];
        else if (args[i] == QLatin1String("--template"))
            shopTemplate = args[i + 1];
    }
    if (!conf.isEmpty()) {
        if (!QFileInfo::exists(conf)) {
            std::fprintf(stderr, "no settings file %s\n", qPrintable(conf));
            return 2;
        }
        const TIniFile ini(conf);
        gInstallConfig.BackupCipherKey = ini.ReadString(QStringLiteral("cipher"), QStringLiteral("key"), gInstallConfig.BackupCipherKey);
        gInstallConfig.BackupCipherIv = ini.ReadString(QStringLiteral("cipher"), QStringLiteral("iv"), gInstallConfig.BackupCipherIv);
    }
    // Ctrl-C and kill end the server through the signal waited for below.
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGINT);
    sigaddset(&ending, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &ending, nullptr);

    BackupServiceStub service(port);
    if (!service.baseUrl().contains(QStringLiteral(":%1").arg(port))) {
        std::fprintf(stderr, "port %d of 127.0.0.1 is taken\n", port);
        return 1;
    }
    service.keepShops(shopTemplate);
    service.keepUploadTexts(false); // a long run by hand keeps the shops, not every request's text
    std::printf("backup service stand-in on %s (shops kept in %s's tables)\n", qPrintable(service.baseUrl()),
                qPrintable(shopTemplate));
    std::printf("set [service] backup=%s and [shop] join_no in the shop's conf/tolvia.conf; Ctrl-C ends\n",
                qPrintable(service.baseUrl()));
    std::fflush(stdout);
    int signal = 0;
    sigwait(&ending, &signal);
    const auto uploads = service.uploads();
    std::printf("%zu journal rows received, %zu restore requests, %lld refused\n", uploads.size(),
                service.restoreRequests().size(), static_cast<long long>(service.keepErrors().size()));
    for (const QString &error : service.keepErrors())
        std::printf("refused: %s\n", qPrintable(error));
    return 0;
}
