/*
 * Turns a delivered calling number into a customer search and keeps the call's row in the
 * caller-ID log. The digits that CallerNumber returns are meant for both the search map and the
 * log row, so the two agree. The searches each open a connection of their own, while the two log
 * functions write through WriteTransaction. The Idx returned by the insert is the key that the
 * later update needs.
 */
#include "uCidCall.h"

#include "foundation/uClock.h"
#include "foundation/uDBConnection.h"
#include "foundation/uFunctionPhone.h"
#include "foundation/uWriteTransaction.h"
#include "tables/master/uCustomerTable.h"
#include "tables/orders/uCidLogTable.h"
#include "tables/orders/uLaundryProcTable.h"

namespace CidCall {

QString CallerNumber(const QString &sCaller)
{
    QString number = sCaller;
    // The telecom service delivers some mobile numbers with a 015 prefix.
    if (number.startsWith(QLatin1String("015")))
        number.remove(0, 1);
    // The length is judged after the cut, so a 13-digit number beginning with 015 is left with 12
    // digits and still counts.
    return PhoneNoDigits(number);
}

TDBHashMap CallerSearchParams(const QString &number)
{
    TDBHashMap map;
    for (const char *key : {"Phone_No", "Tel_No01", "Tel_No02", "Tel_No03", "Tel_No04", "Tel_No05"})
        map.Add(QString::fromLatin1(key), number);
    // On 31 March this gives February: addMonths moves the day back to the month's last one, so no
    // month is skipped.
    map.Add(QStringLiteral("Statistic_Ym"), ClockToday().addMonths(-1).toString(QStringLiteral("yyyy-MM")));
    map.Add(QStringLiteral("Status"), 0);
    return map;
}

TDBHashMapList SearchCaller(const QString &number)
{
    TDBConnection connection;
    connection.DBOpen();
    return TCustomerTable::Search(connection, CallerSearchParams(number), false);
}

TDBHashMapList SelectNotOutList(qint64 customerId)
{
    TDBConnection connection;
    connection.DBOpen();
    return TLaundryProcTable::SelectNotOutList(connection, TDBHashMap{{QStringLiteral("Customer_Id"), customerId}});
}

qint64 InsertCidLog(const TCall &call)
{
    const QDateTime now = ClockNow();
    TDBHashMap map{{QStringLiteral("Customer_Id"), call.CustomerId},
                   {QStringLiteral("Tel_No"), PhoneNoDigits(call.Callee)},
                   {QStringLiteral("Caller_No"), call.CallerNo},
                   {QStringLiteral("Recv_Date"), now.toString(QStringLiteral("yyyy-MM-dd"))},
                   {QStringLiteral("Recv_Time"), now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"))},
                   {QStringLiteral("Ci_Seqno"), call.ClSeqno},
                   {QStringLiteral("Mi_SeqNo"), call.MiSeqno},
                   {QStringLiteral("Call_State"), call.Result},
                   {QStringLiteral("Proc_Link"), int(plNone)}};
    WriteTransaction::Write([&](TDBConnection &connection) {
        TCidLogTable::Insert(connection, map);
        return true;
    });
    // The key is read back from the map handed to the insert; without one the result is 0, which
    // UpdateCidLog ignores.
    return map.GetIntDef(QStringLiteral("Idx"), 0);
}

void UpdateCidLog(qint64 cidIdx, int procLink)
{
    if (cidIdx <= 0)
        return;
    TDBHashMap map{{QStringLiteral("Idx"), cidIdx}, {QStringLiteral("Proc_Link"), procLink}};
    WriteTransaction::Write([&](TDBConnection &connection) {
        TCidLogTable::Update(connection, map);
        return true;
    });
}

} // namespace CidCall
