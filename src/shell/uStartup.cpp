/*
 * Takes the program from its settings to the shown main window: log and folder check, data module
 * and look, database check and first fill, configuration and codes, then the login. The stages
 * share the globals fMain and fLogin and the data module, so OpenShop comes first, Login second
 * and ShowMainWindow last, which uses fMain without a check. Once the data module exists, a
 * failure in OpenShop goes through OrderlyStop before false is returned.
 */
#include "uStartup.h"

#include "uCidPopup.h"
#include "uInitDatabase.h"
#include "uLogin.h"
#include "uMain.h"
#include "uNewShop.h"

#include "foundation/uDataModule.h"
#include "foundation/uErrorCode.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uOwnConnection.h"
#include "foundation/uParams.h"
#include "routines/uFunctionConfig.h"
#include "uikit/uChildForms.h"
#include "uikit/uGridStyles.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uTolviaStyle.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

namespace {

const QString kUnit = QStringLiteral("tolviaM");

// The order matters: the connections are closed first, so that none is left open on a removed
// file.
void StopAndDeleteDatabase()
{
    TStartup::OrderlyStop();
    QFile::remove(TInitDatabase::DatabasePath());
}

// Does nothing when the window exists, so the queued call and the closing call in Login can both
// come here and still make only one window.
void BuildMainWindow()
{
    if (fMain)
        return;
    fMain = new TfMain;
    fMain->setAttribute(Qt::WA_DeleteOnClose);
}

// Makes the main window right after the dialog's first paint has been handed to the screen.
class TBuildAfterFirstPaint : public QObject
{
public:
    // The dialog is the parent and frees this filter, so the bare new in Login needs no delete.
    explicit TBuildAfterFirstPaint(QWidget *dialog)
        : QObject(dialog)
    {
        dialog->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            // Taken off at the first paint, so later repaints do not queue the build again.
            watched->removeEventFilter(this);
            // Queued: the paint and its flush finish first.
            QMetaObject::invokeMethod(watched, [] { BuildMainWindow(); }, Qt::QueuedConnection);
        }
        // False passes the event on: the filter only watches, and the dialog still paints itself.
        return false;
    }
};

} // namespace

namespace TStartup {

QString RunningCopyLockName(const QString &token)
{
    QString name = token;
    // Characters outside ASCII letters, digits, dot, underscore and hyphen become underscores, so
    // a token cannot add a folder to the path: "shop 1/a" gives "shop_1_a.lock".
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
    return BaseFolder() + name + QStringLiteral(".lock");
}

QString UnwritableShopFolder()
{
    const QString folder = gSystemConfig.DataFolder;
    // mkpath also succeeds when the folder is already there, so one call serves the first start
    // and later ones.
    if (!QDir().mkpath(folder))
        return folder;
    // SQLite writes its journal beside the file: the folder itself must take a new file.
    QTemporaryFile probe(folder + QStringLiteral("write-check-XXXXXX"));
    if (!probe.open())
        return folder;
    // A database that does not exist yet is no failure. One that exists but is read-only is
    // reported by its own path instead of the folder's.
    const QFileInfo database(TInitDatabase::DatabasePath());
    if (database.exists() && !database.isWritable())
        return database.filePath();
    return QString();
}

void ShowUnwritableFolder(const QString &folder)
{
    ShowMessage(QStringLiteral("매장 폴더에 쓸 수 없습니다.\\n%1\\n\\n폴더의 쓰기 권한을 확인한 뒤 다시 시작해 주시기 바랍니다.")
                    .arg(QDir::toNativeSeparators(folder)),
                1, 0);
}

bool OpenShop(TMainWindowBuild build)
{
    CalcApplicationSize();
    ReadConfigFile();
    // An exception while the log is prepared is swallowed, so it does not keep the shop from
    // opening.
    try {
        QDir().mkpath(LogFolder());
        ClearLogFiles();
        ConfigureLogger(LogFileName(), gSystemConfig.LogMode == TLogMode::lnDebug);
    } catch (...) {
    }
    WriteLog(QStringLiteral("톨비아를 시작합니다."), kUnit, QStringLiteral("Startup"), TLogLevel::Info);

    // Checked before the data module is made, so this return has nothing to close.
    if (const QString folder = UnwritableShopFolder(); !folder.isEmpty()) {
        WriteLog(QStringLiteral("매장 폴더에 쓸 수 없습니다: %1").arg(folder), kUnit, QStringLiteral("Startup"));
        ShowUnwritableFolder(folder);
        return false;
    }

    TfDataModule::DataModuleCreate();
    {
        // The shop's file opens beside the look, which reads the system's fonts meanwhile.
        TShopFileOpenedAhead opening;
        ApplySkin(); // the application-wide look in place of the skin, with the grid styles
    }
    if (build == TMainWindowBuild::WithTheShop)
        BuildMainWindow();

    {
        TInitDatabase check;
        if (!check.CheckDatabase()) {
            StopAndDeleteDatabase();
            return false;
        }
        if (check.Created()) {
            WriteLog(QStringLiteral("데이터베이스를 템플릿에서 만들었습니다."), kUnit, QStringLiteral("CheckDatabase"),
                     TLogLevel::Info);
            if (!TNewShop::Fill()) {
                StopAndDeleteDatabase();
                return false;
            }
        }
    }
    if (!SelectSystemConfig()) {
        // A file that is not a whole database says so; it stays as it is for the repair.
        if (TInitDatabase::DatabaseDamaged()) {
            WriteLog(QStringLiteral("데이터베이스 파일이 손상되었습니다: %1").arg(TInitDatabase::DatabasePath()), kUnit,
                     QStringLiteral("CheckDatabase"));
            ShowMessage(QStringLiteral("데이터베이스 파일이 손상되었습니다.\\n%1\\n\\n"
                                       "손상된 파일을 다른 폴더로 옮긴 뒤 다시 시작하면 백업 서버에서 복원할 수 있습니다.")
                            .arg(QDir::toNativeSeparators(TInitDatabase::DatabasePath())),
                        1, 0);
        } else {
            ShowCodeMessage(ErrorCode::SystemConfig, 1, 0);
        }
        OrderlyStop();
        return false;
    }
    CalcApplicationSize();
    if (!SelectSafeBox()) {
        ShowCodeMessage(ErrorCode::SafeBox, 1, 0);
        OrderlyStop();
        return false;
    }
    SelectHotKey();
    SelectCode();
    return true;
}

bool Login()
{
    fLogin = new TfLogin;
    if (!fMain)
        new TBuildAfterFirstPaint(fLogin);
    fLogin->exec();
    // Covers a dialog that closed before the queued build had its turn.
    BuildMainWindow();
    // The result of exec is not used; the login flag alone decides.
    if (!gLoginInfo.Login) {
        WriteLog(QStringLiteral("로그인 없이 종료합니다."), kUnit, QStringLiteral("Login"), TLogLevel::Info);
        return false;
    }
    WriteLog(QStringLiteral("%1 사용자가 로그인했습니다.").arg(gLoginInfo.User_Id), kUnit, QStringLiteral("Login"),
             TLogLevel::Info);
    return true;
}

// Showing comes last, so the layout and the home screen are in place when the window first
// appears.
void ShowMainWindow()
{
    CalStyle();
    fMain->FormRealign();
    fCidPopup = new TfCidPopup(fMain);
    CreateChildForm(QStringLiteral("fHome"), false);
    fMain->show();
}

void OrderlyStop()
{
    if (fMain) {
        // With WA_DeleteOnClose, close only schedules the deletion; the direct delete makes sure
        // the window is gone before the connections are closed.
        fMain->close();
        delete fMain;
    }
    QCoreApplication::processEvents();
    TfDataModule::CloseManager();
}

} // namespace TStartup
