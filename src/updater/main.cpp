// KestrovanUpdater: the program the shop starts. It brings the program folder up to date from the
// update service's file list and then starts the main program with the start token.
#include "frmMain.h"
#include "UpdateSettings.h"

#include "foundation/uLog.h"
#include "foundation/uParams.h"
#include "uikit/uToolkitLanguage.h"

#include <QApplication>
#include <QDir>

namespace {

// The progress window belongs on the shop's screen. Only where no display can be reached at all
// (a service start, a remote shell) does the run go on without one, its warnings in the log and
// on standard error, so that the main program is still started.
void ChoosePlatform()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "wayland;xcb;offscreen");
    else
        qputenv("QT_QPA_PLATFORM", "xcb;offscreen");
}

bool ScreenCanBeSeen()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QStringLiteral("offscreen") && platform != QStringLiteral("minimal");
}

} // namespace

int main(int argc, char **argv)
{
    ChoosePlatform();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    InstallToolkitLanguage();
    InitParams();
    QDir().mkpath(LogFolder());
    ConfigureLogger(LogFolder() + QStringLiteral("KestrovanUpdater.log"), false);

    const UpdateSettings settings = UpdateSettings::Read(ConfigFileName());
    TfrmMain window(settings, QCoreApplication::applicationDirPath(), QCoreApplication::arguments(), ScreenCanBeSeen());
    QObject::connect(&window, &TfrmMain::Finished, &app, [](int exitCode) { QCoreApplication::exit(exitCode); });
    window.show();
    const int exitCode = QApplication::exec();
    CloseLogger();
    return exitCode;
}
