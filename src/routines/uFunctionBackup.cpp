/*
 * Copies a SQLite database page by page into a dated file and prunes the dated files that have
 * aged out. LocalDatabaseBackup builds the names from the global configuration, has
 * CopyDatabaseFile fill and rename a temporary file through backupInto, and then runs
 * deleteOldCopies. Errors travel up as exceptions, with the temporary file removed on the way, and
 * LocalDatabaseBackup turns them into a message and its return value.
 */
#include "uFunctionBackup.h"

#include "foundation/uClock.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uTolviaError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Pages copied between two rounds of window events: with 4096-byte pages a step moves 4 MiB. A
// larger value blocks the window longer at a time.
constexpr int kPagesPerStep = 1024;
constexpr int kBusyTimeoutMs = 10000;

// Owns one connection for the length of a scope, so it closes on a throw too. Copying is deleted
// because two owners would close the same connection twice.
class SqliteHandle
{
public:
    SqliteHandle(const QString &path, int flags)
    {
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr);
        if (rc != SQLITE_OK) {
            // SQLite leaves the handle null when it cannot allocate one; the text then comes from
            // the result code alone.
            const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
            throw TolviaError(QStringLiteral("Cannot open %1: %2").arg(path, message));
        }
        sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    }
    ~SqliteHandle() { sqlite3_close_v2(m_db); }
    SqliteHandle(const SqliteHandle &) = delete;
    SqliteHandle &operator=(const SqliteHandle &) = delete;

    sqlite3 *get() const { return m_db; }

private:
    sqlite3 *m_db = nullptr;
};

// Handles pending events only on the application's own thread; without an application object, or
// on a worker thread, it does nothing.
void keepWindowResponsive()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread())
        QCoreApplication::processEvents();
}

void backupInto(const QString &source, const QString &target)
{
    SqliteHandle from(source, SQLITE_OPEN_READONLY);
    SqliteHandle to(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3_backup *backup = sqlite3_backup_init(to.get(), "main", from.get(), "main");
    // A failed init leaves its error on the target connection, not on the source.
    if (!backup)
        throw TolviaError(QString::fromUtf8(sqlite3_errmsg(to.get())));
    int rc = SQLITE_OK;
    // SQLITE_OK means pages remain and SQLITE_DONE ends the copy. Busy and locked are passing
    // states, so the same backup goes on after a short sleep; any other code leaves the loop as a
    // failure.
    do {
        rc = sqlite3_backup_step(backup, kPagesPerStep);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            sqlite3_sleep(20);
        keepWindowResponsive();
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    // Finish frees the backup object after a failure as well, so it has to precede the throws; rc
    // still holds the last step's result.
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        throw TolviaError(QStringLiteral("Backup of %1 failed: %2").arg(source, QString::fromUtf8(sqlite3_errstr(rc))));
    const int finished = sqlite3_errcode(to.get());
    if (finished != SQLITE_OK && finished != SQLITE_DONE)
        throw TolviaError(QString::fromUtf8(sqlite3_errmsg(to.get())));
}

const QString kPartSuffix = QStringLiteral(".part");
const QString kJournalSuffix = QStringLiteral("-journal");

// A copy of the database: the database's name, a point and eight digits of a date.
bool isBackupName(const QString &fileName, const QString &dbName)
{
    const QString prefix = dbName + u'.';
    if (!fileName.startsWith(prefix) || fileName.size() != prefix.size() + 8)
        return false;
    // Only the digits 0 to 9 count, and the calendar is not checked: 20240399 passes as well.
    for (qsizetype i = prefix.size(); i < fileName.size(); ++i) {
        if (fileName[i] < u'0' || fileName[i] > u'9')
            return false;
    }
    return true;
}

// What a copy stopped halfway leaves (the power went, the program was killed): the copy of a
// day with ".part", and the journal SQLite kept beside it. Never a whole copy.
bool isPartName(const QString &fileName, const QString &dbName)
{
    // Suffixes come off from the outside in: "shop.db.20240310.part-journal" loses "-journal",
    // then ".part", and the rest must be a backup name.
    QString copy = fileName;
    if (copy.endsWith(kJournalSuffix))
        copy.chop(kJournalSuffix.size());
    if (!copy.endsWith(kPartSuffix))
        return false;
    copy.chop(kPartSuffix.size());
    return isBackupName(copy, dbName);
}

void removePart(const QString &partial)
{
    QFile::remove(partial);
    // A journal left beside an old part would be played back into the next copy of that name.
    QFile::remove(partial + kJournalSuffix);
}

// The copies at or before the cut-off day, and every part a stopped copy left.
void deleteOldCopies(const QString &folder, const QString &dbName, const QString &cutOffName)
{
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &file : files) {
        // Eight-digit dates sort as text in day order. With a cut-off of 20240303 the copy of that
        // day goes and 20240304 stays.
        const bool old = isBackupName(file.fileName(), dbName) && file.fileName() <= cutOffName;
        if (!old && !isPartName(file.fileName(), dbName))
            continue;
        if (!QFile::remove(file.absoluteFilePath()))
            WriteLog(QStringLiteral("Cannot delete %1").arg(file.absoluteFilePath()), QStringLiteral("uFunction"),
                     QStringLiteral("LocalDatabaseBackup"));
    }
}

} // namespace

void CopyDatabaseFile(const QString &source, const QString &target)
{
    // Checked before anything is removed or created, so a missing source leaves the target folder
    // untouched.
    if (!QFileInfo(source).isFile())
        throw TolviaError(QStringLiteral("Cannot open %1: no such file").arg(source));
    const QString partial = target + kPartSuffix;
    removePart(partial);
    try {
        backupInto(source, partial);
    } catch (...) {
        removePart(partial);
        throw;
    }
    // rename(2) replaces an earlier copy of the same day in one step.
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) != 0) {
        // Saved at once, since the file calls in removePart can overwrite errno.
        const int error = errno;
        removePart(partial);
        throw TolviaError(QStringLiteral("Cannot rename %1 to %2: %3").arg(partial, target, QString::fromLocal8Bit(strerror(error))));
    }
}

bool LocalDatabaseBackup()
{
    if (!gSystemConfig.LocalBackup)
        return false;
    bool copied = false;
    ShowIngBox(QStringLiteral("데이터 백업중입니다.\\n잠시만 기다려 주시기 바랍니다."));
    try {
        const QDateTime now = ClockNow();
        const QString folder = gSystemConfig.BackupFolder;
        const QString dbName = gDatabaseConfig.DBName;
        // Folder and name are joined without a separator, so DataFolder must end in one; the same
        // holds for BackupFolder in the next line.
        const QString source = gSystemConfig.DataFolder + dbName;
        const QString target = folder + dbName + u'.' + now.toString(QStringLiteral("yyyyMMdd"));
        // The qint64 cast keeps the seconds from overflowing an int, which would happen from 24856
        // days on.
        const QString cutOffName = dbName + u'.'
            + now.addSecs(-qint64(gSystemConfig.LocalBackupFileKeepDay) * 24 * 3600).toString(QStringLiteral("yyyyMMdd"));
        if (!QDir().mkpath(folder))
            throw TolviaError(QStringLiteral("Cannot create the backup folder %1").arg(folder));
        CopyDatabaseFile(source, target);
        // Set before the pruning, so an exception there is reported but the result still says that
        // a copy was made.
        copied = true;
        deleteOldCopies(folder, dbName, cutOffName);
    } catch (const std::exception &e) {
        ShowErrorMessage(QStringLiteral("데이터베이스 백업이 실패했습니다."), QStringLiteral("uFunction"),
                         QStringLiteral("LocalDatabaseBackup"), 0, e);
    }
    CloseIngBox();
    return copied;
}
