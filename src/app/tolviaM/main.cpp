// tolviaM: the main program, from the start of the process to the message loop.
//
// Test hook: with TOLVIA_TEST_AUTOCLOSE set, every modal dialog (the login included) is written
// to standard error as "[modal] <name>: <texts>" shortly after it shows and is then closed
// without an answer. The program-level tests use it to see the login dialog and the running-copy
// message offscreen; a shop never sets it.
#include "foundation/uDataModule.h"
#include "foundation/uIniFile.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "shell/uMain.h"
#include "shell/uRunningCopyLock.h"
#include "shell/uStartup.h"
#include "uikit/uDialogPresenter.h"
#include "uikit/uSessionBus.h"
#include "uikit/uToolkitLanguage.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoShapePanel.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>

#include <cstdio>

namespace {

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

void ArmTestAutoClose()
{
    if (qEnvironmentVariableIsEmpty("TOLVIA_TEST_AUTOCLOSE"))
        return;
    auto *timer = new QTimer(qApp);
    timer->setInterval(100);
    auto seen = std::make_shared<QPointer<QWidget>>();
    QObject::connect(timer, &QTimer::timeout, [seen] {
        QWidget *modal = QApplication::activeModalWidget();
        // The busy box closes by itself when its work is done.
        if (!modal || !modal->isVisible() || modal->objectName() == QLatin1String("fIngBox")) {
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
        // The program's own dialogs paint their texts on shape panels.
        for (const TVoShapePanel *panel : modal->findChildren<TVoShapePanel *>())
            if (!panel->Caption().trimmed().isEmpty() && panel->Caption() != kApplicationTitle)
                texts << panel->Caption();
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

} // namespace

int main(int argc, char **argv)
{
    // Beside the application object and the shop's opening, until the first font is made.
    StartReadingFontConfiguration();
    QApplication app(argc, argv);
    // Whichever way the program ends, the bus's connection attempt ends before the application.
    const auto busAwaited = qScopeGuard([] { AwaitSessionBus(); });
    // The file dialogs, standard buttons and context menus in Korean, from the first message on.
    InstallToolkitLanguage();
    InitParams();
    const QString token = ReadLaunchToken();

    // One copy per shop: the lock is a file of the shop folder, so two shops on one PC run side
    // by side, and a second copy on the same shop is turned away before anything else.
    TRunningCopyLock runningCopy(TStartup::RunningCopyLockName(token));
    const QString runningText = QStringLiteral("톨비아가 이미 실행중입니다.");
    if (runningCopy.TryLock() == TRunningCopyLock::TResult::HeldByAnother) {
        InstallDialogPresenter();
        ArmTestAutoClose();
        ShowMessage(runningText, 1, 0);
        return 0;
    }
    if (argc < 2 || QString::fromLocal8Bit(argv[1]) != token)
        return 0;
    // Beside the shop's opening, until the login's first label asks for the bus.
    StartConnectingTheSessionBus();

    QApplication::setApplicationName(kApplicationTitle);
    QApplication::setApplicationDisplayName(kApplicationTitle);
    QApplication::setQuitOnLastWindowClosed(false);
    // The alerts of the start-up steps below need the dialogs.
    InstallDialogPresenter();
    ArmTestAutoClose();
    // A new shop folder is made now; one that cannot take the lock cannot take the database either.
    if (!runningCopy.IsLocked()) {
        const auto taken = QDir().mkpath(BaseFolder()) ? runningCopy.TryLock() : TRunningCopyLock::TResult::CannotOpen;
        if (taken != TRunningCopyLock::TResult::Taken) {
            if (taken == TRunningCopyLock::TResult::HeldByAnother)
                ShowMessage(runningText, 1, 0);
            else
                TStartup::ShowUnwritableFolder(BaseFolder());
            return 0;
        }
    }

    // The main window is made while the login dialog stands, once the dialog has been drawn.
    if (!TStartup::OpenShop(TStartup::TMainWindowBuild::OnceTheLoginIsDrawn))
        return 0;
    if (!TStartup::Login()) {
        TStartup::OrderlyStop();
        return 0;
    }
    QObject::connect(fMain, &QObject::destroyed, &app, [] { QCoreApplication::quit(); });
    TStartup::ShowMainWindow();
    const int result = QApplication::exec();
    TfDataModule::CloseManager();
    return result;
}
