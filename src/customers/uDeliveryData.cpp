/*
 * Checks, saves, searches and updates delivery requests, passing values to the delivery table as
 * maps keyed by column or condition name. The list and the printout share one builder for period
 * and status and differ only in where the request kind comes from. Writes go through
 * WriteTransaction, while Search opens a connection of its own. Request times travel as text,
 * which RequestTimeText composes and SplitRequestTime takes apart.
 */
#include "uDeliveryData.h"

#include "foundation/uDBConnection.h"
#include "foundation/uParams.h"
#include "foundation/uWriteTransaction.h"
#include "tables/orders/uDeliveryInfoTable.h"

#include <QDateTime>
#include <QRegularExpression>

namespace DeliveryRequest {

QString RequestTimeText(const QString &day, int hour, int minute)
{
    // The zero padding keeps text order equal to time order: "09:05" sorts before "10:00", while
    // "9:05" would sort after it. The day is inserted unchecked.
    return QStringLiteral("%1 %2:%3").arg(day).arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
}

bool SplitRequestTime(const QString &text, QString &day, int &hour, int &minute)
{
    // Anchored at the start only, so seconds after the minutes are ignored: a time of "9:05:30"
    // gives 9 and 5.
    static const QRegularExpression shape(QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})[ T](\\d{1,2}):(\\d{2})"));
    const QRegularExpressionMatch match = shape.match(text.trimmed());
    if (!match.hasMatch())
        return false;
    const QDate date = QDate::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd"));
    const int h = match.captured(2).toInt(), m = match.captured(3).toInt();
    // The pattern checks digits, not ranges, so a month 13 or an hour 24 gets this far and is
    // refused here.
    if (!date.isValid() || h > 23 || m > 59)
        return false;
    // The outputs are written only after every check has passed, so a refused text leaves the
    // caller's values as they were.
    day = match.captured(1);
    hour = h;
    minute = m;
    return true;
}

QString Check(const TRequest &request, const QString &customerName)
{
    if (customerName.isEmpty())
        return QStringLiteral("선택된 고객이 없습니다.\\n고객을 선택해 주시기 바랍니다.");
    if (request.DeliveryDiv != 0 && request.DeliveryDiv != 1)
        return QStringLiteral("요청구분 선택 오류입니다.\\n수거 또는 배달 구분을 선택해 주시기 바랍니다.");
    return {};
}

void Save(TRequest &request)
{
    TDBHashMap map{{QStringLiteral("Customer_Id"), request.CustomerId},
                   {QStringLiteral("Cid_Idx"), request.CidIdx},
                   {QStringLiteral("Delivery_Div"), request.DeliveryDiv == 0 ? 0 : 1},
                   {QStringLiteral("Request_Time"), request.RequestTime},
                   {QStringLiteral("Delivery_Content"), request.Content},
                   {QStringLiteral("Modify_Id"), gLoginInfo.User_Id}};
    WriteTransaction::Write([&](TDBConnection &connection) {
        // An Idx of 0 or less means a request not stored yet. The insert also sets the starting
        // status and the registering user, which an update does not send.
        if (request.Idx <= 0) {
            map.Add(QStringLiteral("Delivery_Status"), 0);
            map.Add(QStringLiteral("Reg_Place"), 0);
            map.Add(QStringLiteral("Reg_Id"), gLoginInfo.User_Id);
            TDeliveryInfoTable::Insert(connection, map);
            // Handing the new Idx back through the request makes a second Save of the same object
            // an update instead of another insert.
            request.Idx = map.GetIntDef(QStringLiteral("Idx"), 0);
        } else {
            map.Add(QStringLiteral("Idx"), request.Idx);
            TDeliveryInfoTable::Update(connection, map);
        }
        return true;
    });
}

namespace {

TDBHashMap periodAndStatus(const TListConditions &c)
{
    TDBHashMap map;
    if (c.ByRequestTime) {
        // Request times are compared as text in their own form "yyyy-mm-dd hh:nn": a start of
        // " 00:00:00.000" would sort after a request at midnight of the first day.
        map.Add(QStringLiteral("Fr_Request_Time"), c.FrDate + QStringLiteral(" 00:00"));
        // A request at "23:59" on the last day is a shorter text with the same beginning, so it
        // sorts before this bound and is included.
        map.Add(QStringLiteral("To_Request_Time"), c.ToDate + QStringLiteral(" 23:59:59.999"));
    } else {
        map.Add(QStringLiteral("Fr_Reg_Time"), c.FrDate + QStringLiteral(" 00:00:00.000"));
        map.Add(QStringLiteral("To_Reg_Time"), c.ToDate + QStringLiteral(" 23:59:59.999"));
    }
    // The choice is one above the stored value because 0 stands for no filter: 1 searches status 0
    // and 2 searches status 1. Any other choice adds no condition. addKind shifts the kind the
    // same way.
    if (c.Status == 1)
        map.Add(QStringLiteral("Delivery_Status"), 0);
    else if (c.Status == 2)
        map.Add(QStringLiteral("Delivery_Status"), 1);
    return map;
}

void addKind(TDBHashMap &map, int kind)
{
    if (kind == 1)
        map.Add(QStringLiteral("Delivery_Div"), 0);
    else if (kind == 2)
        map.Add(QStringLiteral("Delivery_Div"), 1);
}

} // namespace

TDBHashMap PrintParams(const TListConditions &conditions, int printKind)
{
    // The Kind within the conditions is not looked at here; printKind alone decides, and
    // SearchParams passes Kind in as that argument.
    TDBHashMap map = periodAndStatus(conditions);
    addKind(map, printKind);
    return map;
}

TDBHashMap SearchParams(const TListConditions &conditions)
{
    return PrintParams(conditions, conditions.Kind);
}

TDBHashMapList Search(const TDBHashMap &params)
{
    TDBConnection connection;
    connection.DBOpen();
    return TDeliveryInfoTable::Search(connection, params);
}

void UpdateStatus(const QList<qint64> &idxs, int status)
{
    // All rows share one transaction and connection instead of one for each Idx. An empty list
    // updates nothing.
    WriteTransaction::Write([&](TDBConnection &connection) {
        for (const qint64 idx : idxs) {
            TDBHashMap map{{QStringLiteral("Idx"), idx},
                           {QStringLiteral("Delivery_Status"), status},
                           {QStringLiteral("Modify_Id"), gLoginInfo.User_Id}};
            TDeliveryInfoTable::Update(connection, map);
        }
        return true;
    });
}

} // namespace DeliveryRequest
