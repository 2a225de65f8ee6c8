/*
 * Brings the program folder up to date and then starts the main program. Run fetches the file
 * list, ReadFileList turns it into parallel string lists sharing one index, CheckNeedUpdate marks
 * the entries to fetch, and DownloadFiles passes each marked one to DownloadFile. nUpdateNeedCount
 * links the stages: at 0 the downloads and the move are skipped. Errors that stop the update
 * travel as exceptions up to Run, which logs them and still goes on to the launch.
 */
#include "UpdateRun.h"

#include "UpdateClient.h"

#include "foundation/uLog.h"
#include "foundation/uOutsideNumber.h"
#include "foundation/uTolviaError.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryFile>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

const QString kUnit = QStringLiteral("KestrovanUpdater");
const QString kFailurePrefix = QStringLiteral("프로그램 업데이트에 실패하였습니다\r\r프로그램이 종료됩니다.다시 시도해 주시기 바랍니다");
constexpr int kTries = 3;
constexpr int kMaxRefusedPasses = 5;

// The run's messages carry outside text (paths, addresses and answers of the service).
void log(const QString &routine, const QString &message, TLogLevel level = TLogLevel::Error)
{
    WriteLog(LogOutsideText(message), kUnit, routine, level);
}

// Every member is read through its text form: a JSON string and a JSON number serve alike.
QString memberText(const QJsonObject &object, const QString &key)
{
    // A missing key gives an undefined value, which ends at the throw below just like null, an
    // array or an object.
    const QJsonValue value = object.value(key);
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return outsideNumber::jsonNumberText(value);
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    throw TolviaError(QStringLiteral("The file list has no usable member %1.").arg(key));
}

int memberInteger(const QJsonObject &object, const QString &key)
{
    bool ok = false;
    // toInt refuses what does not fit 32 bits: the text 2147483647 passes, 2147483648 raises. This
    // bounds the listed sizes and times as well as the count.
    const int value = memberText(object, key).trimmed().toInt(&ok);
    if (!ok)
        throw TolviaError(QStringLiteral("The member %1 of the file list is not a 32-bit integer.").arg(key));
    return value;
}

// Waits without freezing the window: timers and repaints go on in the local loop, while user input
// is held back until it ends.
void pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// A program the list brings (an ELF binary or a script) must stay startable; other new files
// are plain readable files. A file that is replaced keeps the permissions it had.
QFileDevice::Permissions permissionsFor(const QString &target, QFile &incoming)
{
    if (QFileInfo::exists(target))
        return QFile::permissions(target);
    // This is mode 0644 for a plain file; the execute bits added below make it 0755.
    const QFileDevice::Permissions plain = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
        | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // The download has just been written, so the position stands at its end and must go back
    // before the head can be read.
    incoming.seek(0);
    const QByteArray head = incoming.read(4);
    // The literal is split because E is a hexadecimal digit: written in one piece, the escape
    // would swallow it.
    if (head == QByteArray("\x7f" "ELF", 4) || head.startsWith("#!"))
        return plain | QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    return plain;
}

} // namespace

const QString UpdateRun::kFileListPath = QStringLiteral("/client_getfilelist");

// The folder is given its closing slash here because localPath simply joins it with the listed
// path. StrictMode leaves a malformed service address invalid instead of repaired, which Run then
// tests.
UpdateRun::UpdateRun(const UpdateSettings &settings, const QString &programFolder, UpdateView &view)
    : m_settings(settings),
      m_programFolder(programFolder.endsWith(u'/') ? programFolder : programFolder + u'/'),
      m_view(view),
      m_service(settings.ServiceUrl, QUrl::StrictMode),
      m_client(std::make_unique<UpdateClient>(settings))
{
}

// Defined here, where UpdateClient is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
UpdateRun::~UpdateRun() = default;

int UpdateRun::Run(const QString &moveTarget, const QString &moveSource)
{
    try {
        if (m_settings.ServiceUrl.isEmpty()) {
            log(QStringLiteral("Run"), QStringLiteral("No update service is set; no update."), TLogLevel::Info);
        } else if (!m_service.isValid() || m_service.scheme() != QStringLiteral("https") || m_service.host().isEmpty()) {
            log(QStringLiteral("Run"), QStringLiteral("The update service must be an https address: %1")
                                           .arg(m_settings.ServiceUrl));
        } else {
            QString base = m_settings.ServiceUrl;
            // kFileListPath starts with a slash of its own, so every trailing one is taken off the
            // base first.
            while (base.endsWith(u'/'))
                base.chop(1);
            RequestFileList(base + kFileListPath);
            // Also 0 when ReadFileList has shown a failure answer, so such a run goes straight to
            // the launch.
            if (nUpdateNeedCount > 0) {
                DownloadFiles();
                if (!moveTarget.isEmpty() && !moveSource.isEmpty() && !MoveFileReplacing(moveSource, moveTarget))
                    log(QStringLiteral("Run"), QStringLiteral("Cannot move %1 onto %2").arg(moveSource, moveTarget));
            }
        }
    } catch (const std::exception &e) {
        log(QStringLiteral("Run"), exceptionMessage(e));
    } catch (...) {
        log(QStringLiteral("Run"), QStringLiteral("The update stopped on an unknown error."));
    }
    // Outside the try block, so the main program is started after a failed update too. The exit
    // code tells only about this launch, not about the update.
    const bool launched = LaunchMainProgram();
    m_view.RequestClose();
    return launched ? 0 : 1;
}

// A failed fetch is raised rather than returned, so Run skips the downloads and the move together.
void UpdateRun::RequestFileList(const QString &address)
{
    QByteArray body;
    QString error;
    if (!m_client->PostForm(QUrl(address), body, error))
        throw TolviaError(QStringLiteral("The file list could not be fetched: %1").arg(error));
    ReadFileList(body);
}

void UpdateRun::ReadFileList(const QByteArray &body)
{
    // The lists are only ever appended to below, so an earlier answer must be cleared or its
    // entries would shift every index.
    sFileNameList.clear();
    sEncodeFileNameList.clear();
    sFileVerList.clear();
    sFileSizeList.clear();
    sFileCRC64List.clear();
    sFileIsUpdateList.clear();
    nUpdateNeedCount = 0;

    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject())
        throw TolviaError(QStringLiteral("The file list is not a JSON object."));
    const QJsonObject answer = document.object();

    // This and the refused result below return normally, with the lists empty and the count at 0.
    if (!answer.contains(QStringLiteral("result"))) {
        m_view.ShowWarningBox(kFailurePrefix + QStringLiteral("\r\r응답값 오류"));
        m_view.RequestClose();
        return;
    }
    const QString result = memberText(answer, QStringLiteral("result"));
    if (result.compare(QStringLiteral("0"), Qt::CaseInsensitive) != 0) {
        m_view.ShowWarningBox(kFailurePrefix + QStringLiteral("\r\rresult =") + result);
        return;
    }

    sDefaultDNAddress = memberText(answer, QStringLiteral("baseUrl"));
    // Stored as text but passed through an integer first, so fileCount() can always read it back.
    sFileCount = QString::number(memberInteger(answer, QStringLiteral("fileCount")));
    // A fileArray that is missing or not an array reads as empty and counts as nothing to update.
    const QJsonArray files = answer.value(QStringLiteral("fileArray")).toArray();
    if (files.isEmpty())
        return;
    // All entries are read before any is checked, so an unusable one raises while nUpdateNeedCount
    // is still 0.
    for (const QJsonValue &value : files) {
        if (!value.isObject())
            throw TolviaError(QStringLiteral("An entry of the file list is not an object."));
        const QJsonObject entry = value.toObject();
        sFileNameList << memberText(entry, QStringLiteral("filePath"));
        sEncodeFileNameList << memberText(entry, QStringLiteral("fileEncodePath"));
        sFileSizeList << QString::number(memberInteger(entry, QStringLiteral("fileSize")));
        sFileCRC64List << memberText(entry, QStringLiteral("fileCRC"));
        sFileVerList << QString::number(memberInteger(entry, QStringLiteral("fileTime")));
    }
    // Runs to the announced count, not to the array's length. A count of 3 with two entries raises
    // at index 2. A count of 2 with three entries passes here, and DownloadFiles refuses the list
    // if one of the two needs an update.
    for (int index = 0; index < fileCount(); ++index) {
        if (index >= sFileNameList.size())
            throw TolviaError(QStringLiteral("The file list counts %1 files but holds %2.")
                                  .arg(fileCount())
                                  .arg(sFileNameList.size()));
        // The mark must be in the list before CheckNeedUpdate runs, since that overwrites the
        // element at index.
        sFileIsUpdateList << QStringLiteral("NONE");
        CheckNeedUpdate(index);
    }
}

void UpdateRun::CheckNeedUpdate(int index)
{
    const QString path = sFileNameList.at(index);
    bool needed = false;
    if (!IsSafeRelativePath(path)) {
        // Never looked at on disk; it stays unverified, so the run reports the failure.
        log(QStringLiteral("CheckNeedUpdate"), QStringLiteral("Refused path from the file list: %1").arg(path));
        needed = true;
    } else {
        const QFileInfo local(localPath(index));
        // Only a strictly older file is fetched, in whole seconds: listed 1000, a local 999 needs
        // the update, while 1000 or 1001 does not. DownloadFile stamps the listed time on what it
        // installs, so the next run finds the two equal.
        needed = !local.exists() || local.lastModified().toSecsSinceEpoch() < sFileVerList.at(index).toLongLong();
    }
    if (needed) {
        sFileIsUpdateList[index] = QStringLiteral("NEED_UPDATE");
        ++nUpdateNeedCount;
    }
}

bool UpdateRun::isOwnFile(int index) const
{
    const QString own = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // The whole listed path is compared with a bare file name, so only an entry at the top of the
    // program folder can match.
    return sFileNameList.at(index).compare(own, Qt::CaseInsensitive) == 0;
}

void UpdateRun::DownloadFiles()
{
    // Declared outside the loop because the check after it compares the last pass with needed.
    int verified = 0;
    const int needed = nUpdateNeedCount;
    while (!UpdateOK && ErrorCount < kMaxRefusedPasses) {
        // The lists are used side by side by index, so a pass starts only when their lengths agree
        // with the count. Five refusals end the loop, with four pauses of 200 ms between them.
        if (sFileNameList.isEmpty() || sFileNameList.size() != fileCount() || sFileSizeList.size() != fileCount()) {
            ++ErrorCount;
            log(QStringLiteral("DownloadFiles"), QStringLiteral("The file list is inconsistent; pass %1 refused.").arg(ErrorCount));
            if (ErrorCount < kMaxRefusedPasses)
                pause(200);
            continue;
        }
        verified = 0;
        // Captures verified by reference, so each call gives the text for the current number.
        const auto counter = [&] {
            return QStringLiteral("업데이트중 [ %1 / %2 ]").arg(verified).arg(needed);
        };
        m_view.ShowFileCount(counter());
        m_view.ShowTotalProgress(0, needed);
        for (int index = 0; index < sFileNameList.size(); ++index) {
            if (sFileIsUpdateList.value(index) == QStringLiteral("NEED_UPDATE") && !isOwnFile(index)) {
                const QString path = sFileNameList.at(index);
                m_view.ShowFileCount(counter());
                m_view.ShowFileName(path);
                for (int attempt = 1; attempt <= kTries; ++attempt) {
                    QString error;
                    if (DownloadFile(index, error)) {
                        ++verified;
                        m_view.ShowFileCount(counter());
                        break;
                    }
                    log(QStringLiteral("DownloadFiles"), QStringLiteral("%1 (try %2/%3): %4").arg(path).arg(attempt).arg(kTries).arg(error));
                    m_view.ShowFileName(path + QStringLiteral(" 재다운로드 중 ") + QString::number(attempt) + u'/'
                                        + QString::number(kTries));
                    // A refused entry is not fetched again: no try can make it acceptable.
                    if (!IsSafeRelativePath(path))
                        break;
                }
            }
            // The bar moves with verified files, not with visited ones: when one of four fails, it
            // ends at 3 of 4.
            m_view.ShowTotalProgress(verified, needed);
            QCoreApplication::processEvents();
        }
        // Means that a pass was carried out, not that every file came through; the comparison
        // below decides that.
        UpdateOK = true;
    }
    // Only a needed file that is still unverified is a failure: a good later try is a success.
    if (UpdateOK && verified != needed) {
        m_view.ShowWarningBox(kFailurePrefix);
        m_view.RequestClose();
    }
}

// The steps run from cheap refusals to the final rename, and every check on the content comes
// before the installed file is touched. Each false return fills error, which DownloadFiles logs
// with the number of the try.
bool UpdateRun::DownloadFile(int index, QString &error)
{
    const QString path = sFileNameList.at(index);
    if (!IsSafeRelativePath(path)) {
        error = QStringLiteral("refused path");
        return false;
    }
    // The two parts are joined as they come, with no slash added. The base comes from the
    // service's answer, so the result is checked against the configured service before anything is
    // fetched.
    const QUrl address(sDefaultDNAddress + sEncodeFileNameList.at(index), QUrl::StrictMode);
    if (!IsOnServiceHost(address, m_service)) {
        error = QStringLiteral("refused address %1").arg(address.toDisplayString());
        return false;
    }
    const qint64 size = sFileSizeList.at(index).toLongLong();
    const qint64 listedTime = sFileVerList.at(index).toLongLong();
    const QString target = localPath(index);
    const QFileInfo targetInfo(target);
    if (!QDir().mkpath(targetInfo.absolutePath())) {
        error = QStringLiteral("cannot create the folder %1").arg(targetInfo.absolutePath());
        return false;
    }

    // Beside the target, so that the last step is one rename on the same file system.
    QTemporaryFile incoming(targetInfo.absolutePath() + QStringLiteral("/.") + targetInfo.fileName()
                            + QStringLiteral(".XXXXXX.download"));
    // From here on each early return lets the destructor delete the temporary file, so a failed
    // try leaves nothing behind.
    if (!incoming.open()) {
        error = QStringLiteral("cannot write beside %1: %2").arg(target, incoming.errorString());
        return false;
    }
    m_view.ShowCurrentProgress(0, size);
    // The listed size is both the limit and the total for the progress display.
    if (!m_client->Get(address, incoming, size, error,
                       [this](qint64 done, qint64 total) { m_view.ShowCurrentProgress(done, total); }))
        return false;
    // Flushed first, so that a late write error shows up. Get has already stopped anything too
    // long, and this catches what is too short: 99 bytes of a listed 100.
    if (!incoming.flush() || incoming.size() != size) {
        error = QStringLiteral("%1 bytes received, %2 listed").arg(incoming.size()).arg(size);
        return false;
    }
    // The order matters: the time is set after the last write, which would change it again, and
    // while the file is still open, as setFileTime requires. The fsync comes before the rename so
    // that a crash does not leave the target's name on content that never reached the disk.
    if (!incoming.setPermissions(permissionsFor(target, incoming))
        || !incoming.setFileTime(QDateTime::fromSecsSinceEpoch(listedTime, Qt::UTC), QFileDevice::FileModificationTime)
        || ::fsync(incoming.handle()) != 0) {
        error = QStringLiteral("cannot finish the file: %1").arg(incoming.errorString());
        return false;
    }
    incoming.close();

    // Must start empty, because CheckFile appends. It stays empty when the file cannot be opened,
    // and that counts as a mismatch. Letter case does not matter in the comparison, but leading
    // zeros do.
    QString crc;
    m_crc.CheckFile(incoming.fileName(), crc);
    if (crc.isEmpty() || crc.toLower() != sFileCRC64List.at(index).trimmed().toLower()) {
        error = QStringLiteral("CRC-64 %1, %2 listed").arg(crc, sFileCRC64List.at(index));
        return false;
    }
    // The rename swaps the name in one step: a program that has the old file open keeps using the
    // old content, and nobody sees a half-written target.
    if (std::rename(QFile::encodeName(incoming.fileName()).constData(), QFile::encodeName(target).constData()) != 0) {
        error = QStringLiteral("cannot replace %1: %2").arg(target, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // The temporary name no longer exists after the rename, so the destructor is told to leave it
    // alone.
    incoming.setAutoRemove(false);
    return true;
}

bool UpdateRun::LaunchMainProgram()
{
    const QString program = m_programFolder + QStringLiteral("tolviaM");
    const QFileInfo info(program);
    if (!info.isFile() || !info.isExecutable()) {
        log(QStringLiteral("LaunchMainProgram"), QStringLiteral("The main program is missing: %1").arg(program));
        m_view.ShowWarningBox(QStringLiteral("톨비아 프로그램을 찾을 수 없습니다.\r\r") + program);
        return false;
    }
    QProcess process;
    process.setProgram(program);
    process.setArguments({m_settings.LaunchToken});
    // Detached, so the main program lives on when the updater exits. True means that it was
    // started, not that it went on to run well.
    if (!process.startDetached()) {
        log(QStringLiteral("LaunchMainProgram"), QStringLiteral("Cannot start %1: %2").arg(program, process.errorString()));
        m_view.ShowWarningBox(QStringLiteral("톨비아 프로그램을 시작하지 못했습니다.\r\r") + program);
        return false;
    }
    return true;
}

bool MoveFileReplacing(const QString &source, const QString &target)
{
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(target);
    // On one file system this is the whole move. errno has to be read right after it, before
    // another call can change it.
    if (std::rename(from.constData(), to.constData()) == 0)
        return true;
    // Only a move between file systems is worth copying; any other error leaves both files as they
    // were.
    if (errno != EXDEV)
        return false;
    // Another file system: a full copy beside the target, then one rename over it.
    const QFileInfo targetInfo(target);
    QTemporaryFile copy(targetInfo.absolutePath() + QStringLiteral("/.") + targetInfo.fileName()
                        + QStringLiteral(".XXXXXX.move"));
    QFile original(source);
    if (!copy.open() || !original.open(QIODevice::ReadOnly))
        return false;
    while (!original.atEnd()) {
        const QByteArray block = original.read(1 << 16);
        // An empty block before the end is a read error. 150000 bytes come as 65536, 65536 and
        // 18928.
        if (block.isEmpty() || copy.write(block) != block.size())
            return false;
    }
    // The permissions are carried over by hand, since a temporary file starts with its own. The
    // fsync again comes before the rename.
    if (!copy.flush() || !copy.setPermissions(original.permissions()) || ::fsync(copy.handle()) != 0)
        return false;
    copy.close();
    if (std::rename(QFile::encodeName(copy.fileName()).constData(), to.constData()) != 0)
        return false;
    copy.setAutoRemove(false);
    original.close();
    // The source goes last, once the target is complete. False here means that the target is
    // already replaced and only the source is left over.
    return QFile::remove(source);
}
