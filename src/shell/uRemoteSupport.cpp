/*
 * Locates an external helper program under the library folder and launches it detached from this
 * process. A missing file and a failed launch are reported separately, and only the failed launch
 * is also logged.
 */
#include "uRemoteSupport.h"

#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"

#include <QFileInfo>
#include <QProcess>

QString RemoteSupportProgram()
{
    // No separator is added here, so LibraryFolder has to end with one.
    return gSystemConfig.LibraryFolder + QStringLiteral("ZephlinkPro");
}

bool StartRemoteSupport()
{
    const QString program = RemoteSupportProgram();
    const QFileInfo file(program);
    if (!file.isFile()) {
        ShowMessage(QStringLiteral("원격지원 프로그램이 설치되어 있지 않습니다.\\n고객센터에 문의해 주시기 바랍니다."), 1, 0);
        return false;
    }
    // The program's own folder becomes its working directory, so relative paths it opens resolve
    // beside it.
    if (!QProcess::startDetached(program, {}, file.absolutePath())) {
        WriteLog(QStringLiteral("원격지원 프로그램을 시작할 수 없습니다: %1").arg(program), QStringLiteral("uRemoteSupport"),
                 QStringLiteral("StartRemoteSupport"));
        ShowMessage(QStringLiteral("원격지원 프로그램을 시작할 수 없습니다.\\n고객센터에 문의해 주시기 바랍니다."), 1, 0);
        return false;
    }
    return true;
}
