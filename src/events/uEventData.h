#pragma once

#include "foundation/uDBHashMap.h"
#include "goods/uGoodPrices.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

// The shop's price promotions as the event screens keep them: an event (Tb_Event) with its
// period, weekdays, minimum order, rounding and the settings it proposes for all its goods, and
// one goods row (Tb_Event_Detail) per good with its service, kind, rate and the event price of
// each of the four price grades. The reception prices a garment by these rows.
namespace EventData {

inline constexpr int kGradeCount = GoodPrices::kGradeCount;
inline constexpr int kStatusRunning = 0;
inline constexpr int kStatusEnded = 9;
inline constexpr int kKindRate = 0;
inline constexpr int kKindPrice = 1;

// Sunday .. Saturday, the columns of the weekday flags.
const std::array<QString, 7> &WeekdayColumns();

// The event as the editor holds it.
struct TEventHeader
{
    std::optional<qint64> Idx; // none while a new event is edited
    QString Name;
    int Status = kStatusRunning;
    QString Start_Date, End_Date; // "yyyy-MM-dd"
    std::array<bool, 7> Days{true, true, true, true, true, true, true};
    std::optional<QString> Service_Code; // none: the placeholder "처리" chosen
    std::optional<int> Discount_Div;     // none: the placeholder "유형" chosen
    int Discount_Rate = 0;
    qint64 Minimun_Amount = 0;
    int Round_Div01 = 1; // 0 tens, 1 hundreds, 2 thousands
    int Round_Div02 = 0; // 0 round, 1 up, 2 down
};

// One good of the event with the list prices of its service and its event prices per grade.
struct TEventGoodRow
{
    QString Name;
    qint64 Good_Group_Idx = 0;
    qint64 Good_Idx = 0;
    QString Service_Code = QStringLiteral("00");
    int Discount_Div = kKindRate;
    int Discount_Rate = 0;
    std::array<qint64, kGradeCount> Charge{};  // list prices, shown only
    std::array<qint64, kGradeCount> DCharge{}; // event prices, stored
};

// The goods the events can cover: the groups in use with their goods in use, in their order.
struct TTreeGroup
{
    qint64 Group_Idx = 0;
    QString Name;
    QList<GoodPrices::TGoodPriceRow> Goods;
};
using TGoodTree = QList<TTreeGroup>;

// A rate that the editor takes: 0 to 100 percent, anything beyond held at the nearer end.
int ClampRate(qint64 rate);

// The event price of a list price: the rate kind takes the rate off; both kinds are then
// rounded by the unit and mode of the event (the price kind so proposes the rounded list price,
// which the clerk then types over).
qint64 CalcEventCharge(qint64 charge, int kind, int rate, int roundDiv, int roundMode);

// The tree of two levels built from the goods tree's rows (level 1 a group, then its goods);
// goods before the first group are skipped.
TGoodTree SetTreeList(const TDBHashMapList &rows);
// The tree from the database.
TGoodTree GoodTreeSelect();
// The good of that group in the tree, or nullptr.
const GoodPrices::TGoodPriceRow *FindGood(const TGoodTree &tree, qint64 groupIdx, qint64 goodIdx);
// The list price of a good of the tree for a grade (0 .. 3) and service ("00" .. "02"); 0 for a
// good not in the tree or any other grade or service.
qint64 GetTreeCharge(const TGoodTree &tree, qint64 groupIdx, qint64 goodIdx, int grade, const QString &serviceCode);
// The row's list prices from the tree and its event prices from its kind and rate.
void CalcRecordCharges(TEventGoodRow &row, const TGoodTree &tree, int roundDiv, int roundMode);
// A new row for a good checked in the tree: the chosen service, else the good's own; the
// chosen kind, else the rate kind; the editor's rate; prices calculated.
TEventGoodRow NewGoodRow(const GoodPrices::TGoodPriceRow &good, const TEventHeader &header, const TGoodTree &tree);

// What keeps the event from being saved, in the order the editor checks it; none when it can be.
enum class TEventCheck { Ok, NoName, NoStartDate, NoEndDate, NoGoods };
TEventCheck DateCheck(const TEventHeader &header, int goodsCount);
QString CheckMessage(TEventCheck check);

// The save, one transaction with its journal rows: a new event is inserted (in progress) with
// one goods row per row; a stored one is updated (its status kept, a placeholder service or kind
// leaving the stored value) and its goods rows written anew. Returns the event's key once
// committed; raises, leaving the tables as they were, when anything failed.
qint64 SaveEvent(const TEventHeader &header, const QList<TEventGoodRow> &rows);
// Ends (9) or restarts (0) an event in one transaction; only the status, the time and the user
// change. Raises when it failed.
void UpdateEventState(qint64 eventIdx, int status);
// Deletes the event with all its goods rows in one transaction. Raises when it failed.
void DeleteEvent(qint64 eventIdx);

// A stored event with its goods rows as the editor shows them: rows of goods no longer in the
// tree are left out, stored event prices kept as stored.
struct TStoredEvent
{
    TEventHeader Header;
    QList<TEventGoodRow> Rows;
    bool Found = false;
};
TStoredEvent SelectEvent(qint64 eventIdx, const TGoodTree &tree);

// One line of the event list.
struct TEventListRow
{
    qint64 Idx = 0;
    QString Name;
    qint64 Minimun_Amount = 0;
    QString Start_Date, End_Date;
    int Status = kStatusRunning;
    std::array<bool, 7> Days{};
};
struct TEventSummary
{
    qint64 Enable_Count = 0;
    qint64 Disable_Count = 0;
};
// The events of a status (every event without one), in the order stored.
QList<TEventListRow> EventSelect(std::optional<int> status);
// The counts over the whole table, whatever the list shows.
TEventSummary SelectSummary();

} // namespace EventData
