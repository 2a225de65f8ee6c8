#pragma once

#include "uRestoreSteps.h"

#include <QList>
#include <QString>

#include <functional>

// The time-outs of a table's download: the connect, and the longest pause between two pieces of
// the answer. Nothing else bounds it: a table takes as long and is as large as it is, the disk
// it goes to being checked before each table. Tests shorten them.
struct TRestoreTiming
{
    int ConnectTimeoutMs = 600000;
    int ReadTimeoutMs = 600000;
};

// Fills a new database with the shop's tables from the backup service, one table per step in
// the order given, each in its own transaction, then writes the version row and empties the
// change journal, so that nothing restored is uploaded again (the restore's own writes are not
// journalled at all). Runs on the main thread and keeps the busy box up to date; the rows of a
// table go in on the connection's worker while helper threads read the next ones.
//
// Restore's result: true with gLoginInfo.Restore set: the database is complete; true without
// it: the service holds nothing for this shop (first-run data is due); false: a step failed,
// the user saw the alert, and the caller deletes the database file.
class TDatabaseRestore
{
public:
    explicit TDatabaseRestore(QList<TRestoreStep> steps);

    bool Restore();

    // Where the free room of a folder is read from (a test's own); empty: the file system.
    static void SetFreeSpaceProbe(std::function<qint64(const QString &folder)> probe);
    static void SetTiming(const TRestoreTiming &timing); // the defaults again with TRestoreTiming()

private:
    bool RunStep(const TRestoreStep &step);
    // A new file of the temporary folder for a table's answer.
    static QString NewAnswerFileName();
    QString MakeRestoreHeader(const QString &tableDiv, const QString &jobCode);
    bool InsertVersion();
    bool SyncTableDelete();
    QString Encrypt(const QString &text) const;

    QList<TRestoreStep> m_steps;
    qint64 m_largestAnswer = 0; // bytes of the largest table's answer so far
};
