// tolviaM: the main program, from the start of the process to the message loop.
//
// Test hook: with TOLVIA_TEST_AUTOCLOSE set, every modal dialog (the login included) is written
// to standard error as "[modal] <name>: <texts>" shortly after it shows and is then closed
// without an answer. The program-level tests use it to see the login dialog and the running-copy
// message offscreen; a shop never sets it.
#include "foundation/uDataModule.h"
#include "foundation/uErrorCode.h"
#include "routines/uFunctionConfig.h"
#include "foundation/uIniFile.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "shell/uCidPopup.h"
#include "shell/uInitDatabase.h"
#include "shell/uLogin.h"
#include "uikit/uGridStyles.h"
#include "uikit/uTolviaStyle.h"
#include "shell/uMain.h"
#include "shell/uNewShop.h"
#include "uikit/uChildForms.h"
#include "uikit/uDialogPresenter.h"
#include "uikit/uScreenMetrics.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLockFile>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

#include <cstdio>

namespace {

const QString kUnit = QStringLiteral("tolviaM");

// The start token from the installation's settings, read before anything may be shown.
QString ReadLaunchToken()
{
    try {
        const TIniFile ini(ConfigFileName());
        return ini.ReadString(QStringLiteral("launch"), QStringLiteral("token"), gInstallConfig.LaunchToken);
    } catch (...) {
        return gInstallConfig.LaunchToken;
    }
}

// The machine-wide lock that keeps a second copy from starting, named after the token.
QString RunningCopyLockName(const QString &token)
{
    QString name = token;
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
    return QDir(QDir::tempPath()).filePath(name + QStringLiteral(".lock"));
}

void ArmTestAutoClose()
{
    if (qEnvironmentVariableIsEmpty("TOLVIA_TEST_AUTOCLOSE"))
        return;
    auto *timer = new QTimer(qApp);
    timer->setInterval(100);
    auto seen = std::make_shared<QPointer<QWidget>>();
    QObject::connect(timer, &QTimer::timeout, [seen] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) {
            *seen = nullptr;
            return;
        }
        // Seen on two ticks in a row: it has finished showing.
        if (seen->data() != modal) {
            *seen = modal;
            return;
        }
        QStringList texts;
        for (const QLabel *label : modal->findChildren<QLabel *>())
            if (!label->text().isEmpty())
                texts << label->text();
        for (const QComboBox *combo : modal->findChildren<QComboBox *>())
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i) + u'=' + combo->itemData(i).toString();
        const QString line = QStringLiteral("[modal] %1: %2\n").arg(modal->objectName(), texts.join(u'|'));
        std::fputs(line.toUtf8().constData(), stderr);
        std::fflush(stderr);
        *seen = nullptr;
        modal->close();
    });
    timer->start();
}

// Before the main window has shown: it closes without its local backup, and every connection
// of the data module is closed.
void OrderlyStop()
{
    if (fMain) {
        fMain->close();
        delete fMain;
    }
    QCoreApplication::processEvents();
    TfDataModule::CloseManager();
}

void StopAndDeleteDatabase()
{
    OrderlyStop();
    QFile::remove(TInitDatabase::DatabasePath());
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    InitParams();
    const QString token = ReadLaunchToken();

    QLockFile runningCopy(RunningCopyLockName(token));
    runningCopy.setStaleLockTime(0);
    if (!runningCopy.tryLock(0)) {
        ArmTestAutoClose();
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Tolvia"), QStringLiteral("톨비아가 이미 실행중입니다."));
        box.setObjectName(QStringLiteral("RunningCopy"));
        box.exec();
        return 0;
    }
    if (argc < 2 || QString::fromLocal8Bit(argv[1]) != token)
        return 0;

    QApplication::setApplicationName(kApplicationTitle);
    QApplication::setApplicationDisplayName(kApplicationTitle);
    QApplication::setQuitOnLastWindowClosed(false);
    // The alerts of the start-up steps below need the dialogs.
    InstallDialogPresenter();
    ArmTestAutoClose();
    CalcApplicationSize();
    ReadConfigFile();
    try {
        QDir().mkpath(LogFolder());
        ClearLogFiles();
        ConfigureLogger(LogFileName(), gSystemConfig.LogMode == TLogMode::lnDebug);
    } catch (...) {
    }
    WriteLog(QStringLiteral("톨비아를 시작합니다."), kUnit, QStringLiteral("Startup"), TLogLevel::Info);

    TfDataModule::DataModuleCreate();

    ApplySkin(); // the application-wide look in place of the skin, with the grid styles
    fMain = new TfMain;
    fMain->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(fMain, &QObject::destroyed, &app, [] { QCoreApplication::quit(); });

    {
        TInitDatabase check;
        if (!check.CheckDatabase()) {
            StopAndDeleteDatabase();
            return 0;
        }
        if (check.Created()) {
            WriteLog(QStringLiteral("데이터베이스를 템플릿에서 만들었습니다."), kUnit, QStringLiteral("CheckDatabase"),
                     TLogLevel::Info);
            if (!TNewShop::Fill()) {
                StopAndDeleteDatabase();
                return 0;
            }
        }
    }
    if (!SelectSystemConfig()) {
        ShowCodeMessage(ErrorCode::SystemConfig, 1, 0);
        OrderlyStop();
        return 0;
    }
    CalcApplicationSize();
    if (!SelectSafeBox()) {
        ShowCodeMessage(ErrorCode::SafeBox, 1, 0);
        OrderlyStop();
        return 0;
    }
    SelectHotKey();
    SelectCode();

    fLogin = new TfLogin;
    fLogin->exec();
    if (!gLoginInfo.Login) {
        WriteLog(QStringLiteral("로그인 없이 종료합니다."), kUnit, QStringLiteral("Login"), TLogLevel::Info);
        OrderlyStop();
        return 0;
    }
    WriteLog(QStringLiteral("%1 사용자가 로그인했습니다.").arg(gLoginInfo.User_Id), kUnit, QStringLiteral("Login"),
             TLogLevel::Info);
    CalStyle();
    fMain->FormRealign();
    fCidPopup = new TfCidPopup(fMain);
    CreateChildForm(QStringLiteral("fHome"), false);
    fMain->show();
    const int result = QApplication::exec();
    TfDataModule::CloseManager();
    return result;
}
