/*
 * Moves events between the editor's structures and the event tables, and works out the discounted
 * price of each good per grade. GoodTreeSelect supplies the tree of groups and goods that
 * NewGoodRow, CalcRecordCharges and SelectEvent look prices up in, so it has to be loaded before
 * them. A save goes through SaveEvent, which writes the header and replaces the goods rows. The
 * functions keep no event data between calls; the clerk's id for Modify_Id comes from gLoginInfo.
 */
#include "uEventData.h"

#include "foundation/uDBConnection.h"
#include "foundation/uDBHashMap.h"
#include "foundation/uParams.h"
#include "foundation/uTolviaError.h"
#include "foundation/uWriteTransaction.h"
#include "routines/uFunctionCharge.h"
#include "tables/master/uEventDetailTable.h"
#include "tables/master/uEventTable.h"
#include "tables/master/uGoodTable.h"

#include <algorithm>

namespace EventData {

namespace {

const QString kUnit = QStringLiteral("TfrmEventRegister");

// Holds the columns that insert and update have in common. Idx and Status are left to SaveEvent,
// so editing an event passes no Status. Service_Code and Discount_Div enter the map only when the
// header has a value for them.
TDBHashMap headerMap(const TEventHeader &header)
{
    TDBHashMap map{{QStringLiteral("Name"), header.Name},
                   {QStringLiteral("Start_Date"), header.Start_Date},
                   {QStringLiteral("End_Date"), header.End_Date}};
    for (size_t d = 0; d < WeekdayColumns().size(); ++d)
        map.Add(WeekdayColumns()[d], header.Days[d] ? 1 : 0);
    if (header.Service_Code)
        map.Add(QStringLiteral("Service_Code"), *header.Service_Code);
    if (header.Discount_Div)
        map.Add(QStringLiteral("Discount_Div"), *header.Discount_Div);
    map.Add(QStringLiteral("Discount_Rate"), ClampRate(header.Discount_Rate));
    map.Add(QStringLiteral("Minimun_Amount"), header.Minimun_Amount);
    map.Add(QStringLiteral("Round_Div01"), header.Round_Div01);
    map.Add(QStringLiteral("Round_Div02"), header.Round_Div02);
    map.Add(QStringLiteral("Modify_Id"), gLoginInfo.User_Id);
    return map;
}

// Works on the caller's connection, so the rows belong to the same write as their header.
void insertDetails(TDBConnection &c, qint64 eventIdx, const QList<TEventGoodRow> &rows)
{
    for (const TEventGoodRow &row : rows) {
        TDBHashMap map{{QStringLiteral("Event_Idx"), eventIdx},
                       {QStringLiteral("Good_Group_Idx"), row.Good_Group_Idx},
                       {QStringLiteral("Good_Idx"), row.Good_Idx},
                       {QStringLiteral("Service_Code"), row.Service_Code},
                       {QStringLiteral("Discount_Div"), row.Discount_Div},
                       {QStringLiteral("Discount_Rate"), ClampRate(row.Discount_Rate)}};
        // Fills ten columns, DCharge01 to DCharge10: grade 0 goes to DCharge01 and grade 9 to
        // DCharge10, the number being padded to two digits. Grades from kGradeCount on are written
        // as 0, and a negative price is raised to 0.
        for (int grade = 0; grade < 10; ++grade)
            map.Add(QStringLiteral("DCharge%1").arg(grade + 1, 2, 10, QLatin1Char('0')),
                    grade < kGradeCount ? std::max<qint64>(0, row.DCharge[size_t(grade)]) : 0);
        map.Add(QStringLiteral("Modify_Id"), gLoginInfo.User_Id);
        TEventDetailTable::Insert(c, map);
    }
}

// The reverse of the weekday loop in headerMap: only a stored 1 switches a day on, and a column
// without a value counts as off.
std::array<bool, 7> daysOf(const TDBHashMap &row)
{
    std::array<bool, 7> days{};
    for (size_t d = 0; d < days.size(); ++d)
        days[d] = row.GetIntDef(WeekdayColumns()[d], 0) == 1;
    return days;
}

} // namespace

// The order here is the meaning of the Days index, 0 for Sunday to 6 for Saturday. headerMap and
// daysOf both rely on it, so reordering the names would shift the days of stored events. The array
// is built on the first call and lives until the program ends, which keeps the returned reference
// valid.
const std::array<QString, 7> &WeekdayColumns()
{
    static const std::array<QString, 7> columns{QStringLiteral("Sunday"),   QStringLiteral("Monday"), QStringLiteral("Tuesday"),
                                                QStringLiteral("Wednesday"), QStringLiteral("Thursday"), QStringLiteral("Friday"),
                                                QStringLiteral("Saturday")};
    return columns;
}

// Clamps while the value is still 64 bits wide. Narrowed first, 4294967346 would wrap to 50 and
// pass as a valid rate; this way it becomes 100, and -5 becomes 0.
int ClampRate(qint64 rate)
{
    return int(std::clamp<qint64>(rate, 0, 100));
}

// The rate counts only for kKindRate; for another kind EventRateCharge is called with rate 0, but
// still with the rounding settings.
qint64 CalcEventCharge(qint64 charge, int kind, int rate, int roundDiv, int roundMode)
{
    try {
        return EventRateCharge(charge, kind == kKindRate ? ClampRate(rate) : 0, roundDiv, roundMode);
    } catch (const TolviaError &) {
        // Only a list price stored beyond what the goods editor takes (near the integers' end)
        // rounds past them: it keeps its price, and the editor goes on.
        return charge;
    }
}

// Depends on the row order: a Level 1 row opens a group and each other row joins the group opened
// last. Levels 1, 2, 2, 1, 2 give two groups with two goods and one good. Goods that come before
// the first group are skipped.
TGoodTree SetTreeList(const TDBHashMapList &rows)
{
    TGoodTree tree;
    for (const TDBHashMap &row : rows) {
        if (row.GetIntDef(QStringLiteral("Level"), 0) == 1) {
            tree.append({row.GetIntDef(QStringLiteral("Group_Idx"), 0), row.GetStringDef(QStringLiteral("Group_Name"), QString()), {}});
            continue;
        }
        if (tree.isEmpty())
            continue;
        tree.last().Goods.append(GoodPrices::GoodPriceRowOf(row));
    }
    return tree;
}

TGoodTree GoodTreeSelect()
{
    TDBConnection connection;
    connection.DBOpen();
    return SetTreeList(TGoodTable::SelectTree(connection, {}));
}

// The pointer leads into the tree passed in, so it must not be used after that tree is changed or
// destroyed. Both keys have to match; null means the good is not in that group.
const GoodPrices::TGoodPriceRow *FindGood(const TGoodTree &tree, qint64 groupIdx, qint64 goodIdx)
{
    for (const TTreeGroup &group : tree) {
        if (group.Group_Idx != groupIdx)
            continue;
        for (const GoodPrices::TGoodPriceRow &good : group.Goods)
            if (good.Idx == goodIdx)
                return &good;
    }
    return nullptr;
}

// Returns 0 both for a good that is not in the tree and for a grade and service without a price
// index, so a 0 does not tell the two apart.
qint64 GetTreeCharge(const TGoodTree &tree, qint64 groupIdx, qint64 goodIdx, int grade, const QString &serviceCode)
{
    const GoodPrices::TGoodPriceRow *good = FindGood(tree, groupIdx, goodIdx);
    const int index = GoodPrices::PriceIndex(grade, serviceCode);
    if (!good || index < 0)
        return 0;
    return good->Charge[size_t(index)];
}

// Service_Code, Discount_Div and Discount_Rate must be set on the row beforehand. Charge gets the
// tree's price and DCharge the event price, overwriting whatever DCharge held, including a price
// loaded by SelectEvent.
void CalcRecordCharges(TEventGoodRow &row, const TGoodTree &tree, int roundDiv, int roundMode)
{
    for (int grade = 0; grade < kGradeCount; ++grade) {
        const qint64 charge = GetTreeCharge(tree, row.Good_Group_Idx, row.Good_Idx, grade, row.Service_Code);
        row.Charge[size_t(grade)] = charge;
        row.DCharge[size_t(grade)] = CalcEventCharge(charge, row.Discount_Div, row.Discount_Rate, roundDiv, roundMode);
    }
}

TEventGoodRow NewGoodRow(const GoodPrices::TGoodPriceRow &good, const TEventHeader &header, const TGoodTree &tree)
{
    TEventGoodRow row;
    row.Name = good.Name;
    row.Good_Group_Idx = good.Group_Idx;
    row.Good_Idx = good.Idx;
    // The header's service and discount kind win when set; otherwise the good's default service
    // and kKindRate apply. The prices are then looked up in the tree by the two keys just copied,
    // so a good from elsewhere would get 0 as its list price.
    row.Service_Code = header.Service_Code.value_or(good.Default_Service);
    row.Discount_Div = header.Discount_Div.value_or(kKindRate);
    row.Discount_Rate = ClampRate(header.Discount_Rate);
    CalcRecordCharges(row, tree, header.Round_Div01, header.Round_Div02);
    return row;
}

// Reports the first gap only, in the order name, start date, end date, goods: an event lacking
// both name and goods gives NoName. Texts of blanks count as empty. For the dates only their
// presence is tested.
TEventCheck DateCheck(const TEventHeader &header, int goodsCount)
{
    if (header.Name.trimmed().isEmpty())
        return TEventCheck::NoName;
    if (header.Start_Date.trimmed().isEmpty())
        return TEventCheck::NoStartDate;
    if (header.End_Date.trimmed().isEmpty())
        return TEventCheck::NoEndDate;
    if (goodsCount == 0)
        return TEventCheck::NoGoods;
    return TEventCheck::Ok;
}

QString CheckMessage(TEventCheck check)
{
    // Without a default branch, compilers can warn when a new TEventCheck value has no text here;
    // the return after the switch covers values outside the enumeration.
    switch (check) {
    case TEventCheck::Ok: return {};
    case TEventCheck::NoName: return QStringLiteral("이벤트명 입력 오류입니다.\\n이벤트명을 입력해 주시기 바랍니다.");
    case TEventCheck::NoStartDate:
        return QStringLiteral("이벤트기간 입력 오류입니다.\\n이벤트 기간의 시작일자를 입력해 주시기 바랍니다.");
    case TEventCheck::NoEndDate:
        return QStringLiteral("이벤트기간 입력 오류입니다.\\n이벤트 기간의 종료일자를 입력해 주시기 바랍니다.");
    case TEventCheck::NoGoods:
        return QStringLiteral("선택된 상품이 없습니다.\\n이벤트에 적용하실 상품을 선택해 주시기 바랍니다.");
    }
    return {};
}

qint64 SaveEvent(const TEventHeader &header, const QList<TEventGoodRow> &rows)
{
    qint64 key = 0;
    // A header without Idx is a new event; one with Idx replaces the stored event of that key.
    const bool insert = !header.Idx;
    WriteTransaction::Write(
        [&](TDBConnection &c) {
            TDBHashMap map = headerMap(header);
            if (insert) {
                map.Add(QStringLiteral("Status"), kStatusRunning);
                TEventTable::Insert(c, map);
                // The map was given no Idx, so this relies on Insert putting the new key into it.
                // The goods rows need that key as their Event_Idx.
                key = map.GetInt(QStringLiteral("Idx"));
            } else {
                key = *header.Idx;
                map.Add(QStringLiteral("Idx"), key);
                TEventTable::Update(c, map);
                // The goods rows are replaced as a whole, not compared: the old ones go first,
                // then insertDetails writes the current list. A good taken out in the editor
                // disappears this way, and reversing the order would delete the new rows too.
                TEventDetailTable::Delete(c, {{QStringLiteral("Event_Idx"), key}});
            }
            insertDetails(c, key, rows);
            return true;
        },
        kUnit, insert ? QStringLiteral("InsertEvent") : QStringLiteral("UpdateEvent"));
    return key;
}

void UpdateEventState(qint64 eventIdx, int status)
{
    WriteTransaction::Write(
        [&](TDBConnection &c) {
            // Carries just the key, the new status and the clerk, leaving the event's other
            // columns and its goods rows out of the update.
            TDBHashMap map{{QStringLiteral("Idx"), eventIdx},
                           {QStringLiteral("Status"), status},
                           {QStringLiteral("Modify_Id"), gLoginInfo.User_Id}};
            TEventTable::Update(c, map);
            return true;
        },
        kUnit, QStringLiteral("UpdateEventState"));
}

void DeleteEvent(qint64 eventIdx)
{
    WriteTransaction::Write(
        [&](TDBConnection &c) {
            // The goods rows go before their header, so that no detail row refers to an event
            // already deleted.
            TEventDetailTable::Delete(c, {{QStringLiteral("Event_Idx"), eventIdx}});
            TEventTable::Delete(c, {{QStringLiteral("Idx"), eventIdx}});
            return true;
        },
        QStringLiteral("TfrmEventList"), QStringLiteral("Delete"));
}

// Needs a loaded tree, because names and list prices come from it and not from the detail rows;
// with an empty tree the header is returned without goods. An unknown key returns the default
// TStoredEvent, whose Found was not set.
TStoredEvent SelectEvent(qint64 eventIdx, const TGoodTree &tree)
{
    TStoredEvent stored;
    TDBConnection connection;
    connection.DBOpen();
    const TDBHashMapList headers = TEventTable::Select(connection, {{QStringLiteral("Idx"), eventIdx}});
    if (headers.isEmpty())
        return stored;
    const TDBHashMap &row = headers.first();
    stored.Found = true;
    TEventHeader &h = stored.Header;
    h.Idx = eventIdx;
    h.Name = row.GetStringDef(QStringLiteral("Name"), QString());
    h.Status = int(row.GetIntDef(QStringLiteral("Status"), kStatusRunning));
    h.Start_Date = row.GetStringDef(QStringLiteral("Start_Date"), QString());
    h.End_Date = row.GetStringDef(QStringLiteral("End_Date"), QString());
    h.Days = daysOf(row);
    // Null stays an unset optional, which keeps "no common service" apart from an empty text, and
    // below it "no common kind" apart from kind 0. NewGoodRow falls back to its own defaults on
    // exactly that difference.
    const QVariant service = row.GetVariant(QStringLiteral("Service_Code"));
    if (!service.isNull())
        h.Service_Code = service.toString();
    const QVariant kind = row.GetVariant(QStringLiteral("Discount_Div"));
    if (!kind.isNull())
        h.Discount_Div = kind.toInt();
    h.Discount_Rate = ClampRate(row.GetIntDef(QStringLiteral("Discount_Rate"), 0));
    h.Minimun_Amount = row.GetIntDef(QStringLiteral("Minimun_Amount"), 0);
    h.Round_Div01 = int(row.GetIntDef(QStringLiteral("Round_Div01"), 1));
    h.Round_Div02 = int(row.GetIntDef(QStringLiteral("Round_Div02"), 0));

    for (const TDBHashMap &detail : TEventDetailTable::Select(connection, {{QStringLiteral("Event_Idx"), eventIdx}})) {
        const qint64 groupIdx = detail.GetIntDef(QStringLiteral("Good_Group_Idx"), 0);
        const qint64 goodIdx = detail.GetIntDef(QStringLiteral("Good_Idx"), 0);
        const GoodPrices::TGoodPriceRow *good = FindGood(tree, groupIdx, goodIdx);
        if (!good)
            continue; // no longer offered: the next save drops its row
        TEventGoodRow r;
        r.Name = good->Name;
        r.Good_Group_Idx = groupIdx;
        r.Good_Idx = goodIdx;
        r.Service_Code = detail.GetStringDef(QStringLiteral("Service_Code"), QString());
        r.Discount_Div = int(detail.GetIntDef(QStringLiteral("Discount_Div"), kKindRate));
        r.Discount_Rate = ClampRate(detail.GetIntDef(QStringLiteral("Discount_Rate"), 0));
        for (int grade = 0; grade < kGradeCount; ++grade) {
            r.Charge[size_t(grade)] = GetTreeCharge(tree, groupIdx, goodIdx, grade, r.Service_Code);
            // The event price is read as stored and not calculated again, while Charge above is
            // the current list price. After a list price change the two can therefore differ from
            // what the rate would give.
            r.DCharge[size_t(grade)] = detail.GetIntDef(QStringLiteral("DCharge%1").arg(grade + 1, 2, 10, QLatin1Char('0')), 0);
        }
        stored.Rows.append(r);
    }
    return stored;
}

QList<TEventListRow> EventSelect(std::optional<int> status)
{
    TDBConnection connection;
    connection.DBOpen();
    TDBHashMap parameter;
    // Without a status the parameter map stays empty, so no status condition is passed on.
    if (status)
        parameter.Add(QStringLiteral("Status"), *status);
    QList<TEventListRow> list;
    for (const TDBHashMap &row : TEventTable::Select(connection, parameter))
        list.append({row.GetIntDef(QStringLiteral("Idx"), 0), row.GetStringDef(QStringLiteral("Name"), QString()),
                     row.GetIntDef(QStringLiteral("Minimun_Amount"), 0), row.GetStringDef(QStringLiteral("Start_Date"), QString()),
                     row.GetStringDef(QStringLiteral("End_Date"), QString()), int(row.GetIntDef(QStringLiteral("Status"), 0)),
                     daysOf(row)});
    return list;
}

TEventSummary SelectSummary()
{
    TDBConnection connection;
    connection.DBOpen();
    const TDBHashMapList rows = TEventTable::Summary(connection, {});
    // With no summary row the result is a default TEventSummary, and first() is not called on an
    // empty list.
    if (rows.isEmpty())
        return {};
    return {rows.first().GetIntDef(QStringLiteral("Enable_Count"), 0), rows.first().GetIntDef(QStringLiteral("Disable_Count"), 0)};
}

} // namespace EventData
