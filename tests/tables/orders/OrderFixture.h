#pragma once

#include "foundation/uDBConnection.h"
#include "foundation/uDBHashMap.h"

#include <QString>

// Writes the rows of a small shop through the table classes, with the few columns a test
// cares about and usable values for the rest.
namespace OrderFixture {
qint64 addCustomer(TDBConnection &c, const QString &name, qint64 inAmt = 0, qint64 outAmt = 0, int status = 0);
qint64 addReception(TDBConnection &c, qint64 customerId, const QString &recvDate);
qint64 addGood(TDBConnection &c, qint64 laundryIdx, const QString &status, const QString &tagNo,
               const QString &recvDate, TDBHashMap extra = {});
qint64 addLine(TDBConnection &c, qint64 goodIdx, qint64 rcharge, const QVariant &iamt, int cancel = 0);
qint64 addPayment(TDBConnection &c, qint64 customerId, qint64 cash, qint64 card = 0, const QString &procTime = {});
qint64 addDetail(TDBConnection &c, qint64 paymentIdx, qint64 lineIdx, qint64 cash, int cancel = 0, qint64 card = 0);
// The journal rows as "table code/job code" in order, and the data of the last one.
QStringList journalCodes(TDBConnection &c);
QString lastJournalData(TDBConnection &c);
QVariant cell(TDBConnection &c, const QString &sql, const TDBHashMap &params = {});
}
