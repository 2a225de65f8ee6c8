#pragma once

#include "RecordingPresenter.h"

#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uWriteTransaction.h"

// A recording presenter that also tries the database's write lock at every alert: an alert shown
// while a write transaction is still open finds it taken (the failure's text is kept in
// shownWhileLocked), since a dialog waiting for the operator must never hold the lock.
class LockProbingPresenter : public RecordingPresenter
{
public:
    void ShowAlert(const QString &text, int style, int autoCloseMs) override
    {
        RecordingPresenter::ShowAlert(text, style, autoCloseMs);
        TDBConnection probe;
        probe.DBOpen();
        // The handle goes back to the pool afterwards: its waiting time is given back as well.
        const QVariant wait = QueryRunner::Scalar(probe, QStringLiteral("PRAGMA busy_timeout"));
        QueryRunner::Exec(probe, QStringLiteral("PRAGMA busy_timeout = 0"));
        try {
            WriteTransaction::Write(probe, [] { return false; });
        } catch (const std::exception &e) {
            shownWhileLocked.append(QString::fromUtf8(e.what()));
        }
        QueryRunner::Exec(probe, QStringLiteral("PRAGMA busy_timeout = ") + wait.toString());
    }

    QStringList shownWhileLocked;
};
