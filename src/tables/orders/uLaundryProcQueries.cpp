// The order queries of TLaundryProcTable: customer totals, completion and release lists,
// outstanding amounts (the shop-wide search is uLaundrySearchList.cpp). Status codes are written as SQL text literals; the status and tag
// lists that screens pass are checked for their form and bound value by value.
#include "uLaundryProcTable.h"

#include "uLaundryGoodTable.h"
#include "uLaundryTable.h"
#include "uLaundryProcSql.h"
#include "uOrderShape.h"

#include "foundation/uBoundedMemo.h"
#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uTolviaError.h"

#include <QRegularExpression>
#include <QSet>
#include <QVarLengthArray>

#include <array>
#include <algorithm>
#include <atomic>
#include <tuple>
#include <vector>

namespace {

using namespace laundryProcSql;

// The list keys whose values a garment list binds one by one.
const QStringList kTagLists = {QStringLiteral("Tag_No"), QStringLiteral("Tag_Brn")};

// Returns an extra condition that opens with "And", so it has to follow a condition already in
// place, such as the "On" of a join. The kind picks the garments by status: 0 leaves out '05' and
// '06', 1 leaves out '04' as well, 2 takes '04' alone.
QString statusOfKind(const QString &column, int choiceDiv)
{
    switch (choiceDiv) {
    case 0: return QStringLiteral("               And %1 not in ('05', '06')").arg(column);
    case 1: return QStringLiteral("               And %1 not in ('05', '06', '04')").arg(column);
    case 2: return QStringLiteral("               And %1 = '04'").arg(column);
    // Another number gives no text at all, so the join stays unrestricted and garments of every
    // status come through.
    default: return {};
    }
}

// Passes a missing condition on as an empty string instead of formatting it, so the kind without a
// status condition adds nothing to the statement.
QString line(const QString &text)
{
    return text.isEmpty() ? QString() : FormatSql(text);
}

// The outstanding-amount lists differ only by the kind of garment: 0, 1, 2, and any other
// number for every status. Their texts are built once per kind, at the first call.
constexpr int kChoiceShapes = 4;

// Maps a caller's number to an index that is valid in an array of kChoiceShapes texts. 0, 1 and 2
// stay as they are; -1, 3 and 9 all become 3, the text without a status condition. Use it before
// indexing, since the number comes unchecked from the caller.
int choiceShape(int choiceDiv)
{
    return choiceDiv >= 0 && choiceDiv < kChoiceShapes - 1 ? choiceDiv : kChoiceShapes - 1;
}

// Calls the builder once for each index from 0 to 3 and keeps the results in that order, so the
// text at an index is the one for that kind. Index 3 reaches the default branch of statusOfKind,
// which is why choiceShape may send other numbers there.
template <typename Build>
std::array<QString, kChoiceShapes> textPerChoice(Build build)
{
    std::array<QString, kChoiceShapes> texts;
    for (int shape = 0; shape < kChoiceShapes; ++shape)
        texts[shape] = build(shape);
    return texts;
}

} // namespace

// ---- Customer totals ----

TDBHashMapList TLaundryProcTable::CustomerRank01(TDBConnection &connection, const TDBHashMap &parameter)
{
    // Totals are taken in three steps: the innermost select adds up the lines per reception, the
    // middle one groups by customer and reception date, and the outer one adds those groups up per
    // customer. Each middle group carries a constant 1, so Total_Visit counts different reception
    // dates: three receptions of which two share the same Recv_Date value count as 2 visits. The
    // statement sets no order for its rows.
    const QString sql =
        FormatSql(" Select Customer_Id") + FormatSql("        ,Sum(Good_Count) as Good_Count") + FormatSql("        ,Sum(RCharge) as RCharge")
        + FormatSql("        ,Sum(IAmt) as IAmt") + FormatSql("        ,Sum(NCharge) as NCharge")
        + FormatSql("        ,Sum(Total_Visit) as Total_Visit")
        + FormatSql("   From (Select Tb_Laundry.Customer_Id") + FormatSql("               ,Sum(Laundry_Good.Good_Count) as Good_Count")
        + FormatSql("               ,Sum(Laundry_Good.RCharge) as RCharge") + FormatSql("               ,Sum(Laundry_Good.IAmt) as IAmt")
        + FormatSql("               ,Sum(Laundry_Good.NCharge) as NCharge") + FormatSql("               ,1 as Total_Visit")
        + FormatSql("           From Tb_Laundry")
        + FormatSql("                Inner Join (Select Tb_Laundry_Good.Laundry_Idx")
        + FormatSql("                                  ,Sum(Tb_Laundry_Good.Good_Count) as Good_Count")
        + FormatSql("                                  ,Sum(Tb_Laundry_Proc.RCharge) as RCharge")
        + FormatSql("                                  ,Sum(Tb_Laundry_Proc.IAmt) as IAmt")
        + FormatSql("                                  ,Sum(Tb_Laundry_Proc.NCharge) as NCharge")
        + FormatSql("                              From Tb_Laundry_Good")
        + FormatSql("                                   Inner Join Tb_Laundry_Proc")
        + FormatSql("                                           On Tb_Laundry_Proc.Laundry_Good_Idx = Tb_Laundry_Good.Idx")
        + FormatSql("                                          And Tb_Laundry_Proc.Cancel_YN = 0")
        + FormatSql("                             Where Tb_Laundry_Good.Recv_Date Between :Fr_Date And :To_Date")
        + FormatSql("                               And Tb_Laundry_Good.Laundry_Status not in ('05')")
        + FormatSql("                             Group by Tb_Laundry_Good.Laundry_Idx) Laundry_Good")
        + FormatSql("                        On Laundry_Good.Laundry_Idx = Tb_Laundry.Idx")
        + FormatSql("          Group by Tb_Laundry.Customer_Id, Tb_Laundry.Recv_Date) a")
        + FormatSql("  Group by Customer_Id");
    // The date condition is a fixed part of the text, so the caller has to supply both Fr_Date and
    // To_Date. Between includes both ends.
    return QueryRunner::Rows(connection, sql, parameter);
}

TDBHashMapList TLaundryProcTable::SelectMsgSendList(TDBConnection &connection, const TDBHashMap &parameter)
{
    // Fr_Date alone switches the period on, but the conditions it adds name To_Date too, so the
    // two keys have to be passed together.
    const bool period = parameter.ContainsKey(QStringLiteral("Fr_Date"));
    Conditions garments;
    // The comparison is strict: a garment scheduled for exactly the given date is left out, unlike
    // in the lists further down that compare with "<=".
    if (parameter.ContainsKey(QStringLiteral("Out_Schedule_Date")))
        garments.add("Tb_Laundry_Good.Out_Schedule_Date < :Out_Schedule_Date");
    if (period)
        garments.add(OrderSql::DayRange("Tb_Laundry_Good.Completion_Time", "Fr_Date", "To_Date"));
    // Added in every call, so the inner select has a Where clause even when the caller passes no
    // date at all.
    garments.add("Tb_Laundry_Good.Laundry_Status not in ('05', '04')");

    QString receptionJoin = FormatSql("                        On Tb_Laundry.Idx = Laundry.Laundry_Idx");
    // With a period, a customer is listed only for receptions that are finished as a whole. If one
    // garment of a reception is at '03' and another still at '01', the not Exists test drops the
    // reception, and the finished garment does not count either. Without a period, the join is by
    // key alone and such a reception stays in.
    if (period) {
        receptionJoin += FormatSql("                       And " + OrderSql::DayRange("Laundry.Completion_Time", "Fr_Date", "To_Date"))
                         + FormatSql("                       And not Exists (Select * From Tb_Laundry_Good")
                         + FormatSql("                                        Where Tb_Laundry_Good.Laundry_Idx = Tb_Laundry.Idx")
                         + FormatSql("                                          And Tb_Laundry_Good.Laundry_Status in ('00', '01', '02')")
                         + FormatSql("                                        Limit 1)");
    }
    // The innermost select makes one row per garment out of its uncancelled lines. The join
    // repeats the garment's Good_Count on each line, so it is averaged while the amounts are
    // summed: a garment of 2 pieces with three lines gives 2, where a sum would give 6. The next
    // level adds the garments up per customer, and the inner join to that result leaves out
    // customers without a matching garment.
    QString sql =
        FormatSql(" Select Tb_Customer.*") + FormatSql("       ,Laundry.Good_Count") + FormatSql("       ,Laundry.NCharge")
        + FormatSql("       ,Laundry.RCharge") + FormatSql("       ,Laundry.IAmt") + FormatSql("   From Tb_Customer")
        + FormatSql("        Inner Join (Select Tb_Laundry.Customer_Id") + FormatSql("                          ,Sum(Laundry.Good_Count) as Good_Count")
        + FormatSql("                          ,Sum(Laundry.NCharge) as NCharge") + FormatSql("                          ,Sum(Laundry.RCharge) as RCharge")
        + FormatSql("                          ,Sum(Laundry.IAmt) as IAmt")
        + FormatSql("                      From (Select Tb_Laundry_Good.Laundry_Idx") + FormatSql("                                  ,Tb_Laundry_Good.Idx")
        + FormatSql("                                  ,Avg(Tb_Laundry_Good.Good_Count) as Good_Count")
        + FormatSql("                                  ,Sum(Tb_Laundry_Proc.NCharge) as NCharge")
        + FormatSql("                                  ,Sum(Tb_Laundry_Proc.RCharge) as RCharge")
        + FormatSql("                                  ,Sum(Tb_Laundry_Proc.IAmt) as IAmt")
        + FormatSql("                                  ,Max(Tb_Laundry_Good.Completion_Time) as Completion_Time")
        + FormatSql("                              From Tb_Laundry_Good") + FormatSql("                                   Inner Join Tb_Laundry_Proc")
        + FormatSql("                                           On Tb_Laundry_Proc.Laundry_Good_Idx = Tb_Laundry_Good.Idx")
        + FormatSql("                                          And Tb_Laundry_Proc.Cancel_YN = 0")
        + garments.text("                            ") + FormatSql("                             Group by Tb_Laundry_Good.Idx) Laundry")
        + FormatSql("                           Inner Join Tb_Laundry") + receptionJoin
        + FormatSql("                     Group by Tb_Laundry.Customer_Id) Laundry")
        + FormatSql("                On Tb_Customer.Id = Laundry.Customer_Id") + FormatSql("  Where Tb_Customer.Status = 0");
    // The text so far ends in the Where clause on Tb_Customer.Status, so further customer
    // conditions can simply be appended with "And". They have to come before the Order by is
    // added, and a consent key that is not passed places no restriction.
    if (parameter.ContainsKey(QStringLiteral("Sms_RecvAgree")))
        sql += FormatSql("    And Tb_Customer.Sms_RecvAgree = :Sms_RecvAgree");
    if (parameter.ContainsKey(QStringLiteral("Adv_RecvAgree")))
        sql += FormatSql("    And Tb_Customer.Adv_RecvAgree = :Adv_RecvAgree");
    sql += FormatSql("  Order by Tb_Customer.Name");
    return QueryRunner::Rows(connection, sql, parameter);
}

TDBHashMapList TLaundryProcTable::VerifyOutStandingAmt(TDBConnection &connection)
{
    // Recomputes both open amounts of each customer and returns only the customers whose stored
    // amounts differ. Statuses '00' to '03' go into Cal_In_Amt and '04' into Cal_Out_Amt: a line
    // charged 10000 with 4000 paid on a garment at '03' adds 6000 to Cal_In_Amt. The outer join
    // with ifnull keeps customers who have no open line, so a stored 500 without any such line is
    // returned with a recomputed 0. A line paid above its charge lowers the sum.
    static const QString sql =
        FormatSql(" Select *") + FormatSql("   From (Select a.Id, a.In_Amt, a.Out_Amt")
        + FormatSql("               ,ifnull(b.In_Amt, 0) as Cal_In_Amt") + FormatSql("               ,ifnull(b.Out_Amt, 0) as Cal_Out_Amt")
        + FormatSql("           From Tb_Customer a")
        + FormatSql("                Left Outer Join (Select a.Customer_Id")
        + FormatSql("                                       ,Sum(Case When b.Laundry_Status in ('00', '01', '02', '03') Then (c.RCharge - c.IAmt) Else 0 End) as In_Amt")
        + FormatSql("                                       ,Sum(Case When b.Laundry_Status in ('04') Then (c.RCharge - c.IAmt) Else 0 End) as Out_Amt")
        // Only a line whose charge and paid amount differ adds anything (a paid line adds 0, a
        // line without a paid amount adds null), so the sums walk the small index of those lines
        // and reach each one's garment and reception by key; "Cross Join" keeps that order.
        + FormatSql("                                   From Tb_Laundry_Proc c")
        + FormatSql("                                        Cross Join Tb_Laundry_Good b")
        + FormatSql("                                                On c.Laundry_Good_Idx = b.Idx")
        + FormatSql("                                               And b.Laundry_Status not in ('05', '06')")
        + FormatSql("                                        Cross Join Tb_Laundry a")
        + FormatSql("                                                On b.Laundry_Idx = a.Idx")
        + FormatSql("                                  Where c.Cancel_YN <> 1")
        + FormatSql("                                    And c.RCharge <> c.IAmt")
        + FormatSql("                                  Group by a.Customer_Id) b")
        + FormatSql("                             On b.Customer_Id = a.Id) A")
        // "Is Not": a stored null differs from every recomputed value and is corrected too.
        + FormatSql("  Where In_Amt Is Not Cal_In_Amt or Out_Amt Is Not Cal_Out_Amt");
    return QueryRunner::Rows(connection, sql);
}

TDBHashMapList TLaundryProcTable::VerifyStayCount(TDBConnection &connection)
{
    // Compares the stored piece counts of each customer with recomputed ones and returns the rows
    // that differ. Cal_Stay_Count takes in the finished garments too: 2 pieces at '01' and 1 at
    // '03' give a stay count of 3 and a complete count of 1. Lines are tested with Exists rather
    // than joined, because a join would count a garment once for each of its lines. A customer
    // with nothing in the shop is compared with 0.
    static const QString sql =
        FormatSql(" Select *") + FormatSql("   From (Select a.Id, a.Stay_Count, a.Complete_Count")
        + FormatSql("               ,IfNull(b.Stay_Count, 0) as Cal_Stay_Count")
        + FormatSql("               ,IfNull(b.Comp_Count, 0) as Cal_Complete_Count") + FormatSql("           From Tb_Customer a")
        + FormatSql("                Left Outer Join (Select a.Customer_Id")
        + FormatSql("                                       ,Sum(Case When b.Laundry_Status = '03' Then b.Good_Count Else 0 End) as Comp_Count")
        + FormatSql("                                       ,Sum(b.Good_Count) as Stay_Count")
        // The garments in the shop are a few thousand of a million: the status condition below is
        // the one of the in-shop index, which holds the columns the sums read, and each garment
        // found reaches its reception by key.
        + FormatSql("                                   From Tb_Laundry_Good b")
        + FormatSql("                                        Cross Join Tb_Laundry a")
        + FormatSql("                                                On b.Laundry_Idx = a.Idx")
        + FormatSql("                                               And b.Laundry_Status not in ('04', '05', '06')")
        + FormatSql("                                               And Exists(Select * From Tb_Laundry_Proc")
        + FormatSql("                                                           Where Laundry_Good_Idx = b.Idx And Cancel_YN = 0)")
        + FormatSql("                                  Group by a.Customer_Id) b")
        + FormatSql("                             On b.Customer_Id = a.Id) a")
        + FormatSql("  Where Cal_Stay_Count Is Not Stay_Count Or Cal_Complete_Count Is Not Complete_Count");
    return QueryRunner::Rows(connection, sql);
}

// ---- Completion and release lists ----

// These lists read the garments still in the shop, a few thousand of the million a shop gathers,
// which the status and in-shop indexes find directly. An open-ended date bound ("scheduled by
// today") or the reception order would lead SQLite instead along an index of every garment ever
// taken, so those are written "+x": the value and the order stay the same, the index is not used.

namespace {

// The joins of a garment line list up to its conditions, the status condition of the list given.
QString garmentLineHead(const QString &statusJoin)
{
    // The status condition belongs to the garment join and must open with "And"; the caller's own
    // conditions can then start with their own "Where", or be absent. The outer join keeps
    // garments without a photo, with a null d.Idx. Rows are combinations of line and photo: a
    // garment with two lines and one photo gives two rows.
    return FormatSql(" Select a.*, e.*, b.*, c.*, d.Idx") + FormatSql("   From Tb_Laundry a")
           + FormatSql("        Inner Join Tb_Customer e") + FormatSql("                On e.Id = a.Customer_Id")
           + FormatSql("        Inner Join Tb_Laundry_Good b") + FormatSql("                On b.Laundry_Idx = a.Idx")
           + FormatSql(statusJoin) + FormatSql("        Inner Join Tb_Laundry_Proc c")
           + FormatSql("                On c.Laundry_Good_Idx = b.Idx") + FormatSql("               And c.Cancel_YN = 0")
           + FormatSql("        Left Outer Join Tb_Laundry_Image d") + FormatSql("                On d.Laundry_Good_Idx = b.Idx");
}

// Runs a garment list from a fixed head and the keys the list accepts. The memo key describes only
// which keys and how many list values a call has, not the head or the list of keys. Each list
// therefore needs a memo of its own, with the same head and the same key order in every call; a
// shared memo could return the text of another list.
TDBHashMapList garmentLineList(TDBConnection &connection, const TDBHashMap &parameter, const QString &head,
                               const QStringList &keys, BoundedMemo<quint64, QString> &texts)
{
    // The raw tag lists are taken out first, because their values go into params one by one
    // through BindListOf. The other parameters are kept under their own names.
    TDBHashMap params = OrderSql::Without(parameter, kTagLists);
    // The lists' values bound first; the text is built once per shape: the keys the call has
    // and the number of values of each list.
    QVarLengthArray<qsizetype, 8> counts;
    // Whatever changes the text must be noted here, in the same order in every call. If a
    // condition depended on something not noted, two different calls could get the same kept text.
    TTextShape shape;
    for (const QString &key : keys) {
        if (key == kTagLists[0] || key == kTagLists[1]) {
            // The count is kept at the key's own position, so counts[k] belongs to keys[k] when
            // the text is built. Each pass of this loop appends exactly one entry, and that
            // pairing depends on it.
            counts.append(OrderSql::BindListOf(parameter, key, params));
            shape.Count(counts.back());
            shape.NoteLong(counts.back());
        } else {
            // For a plain key only the sign matters later: 1 means the condition is wanted, -1
            // that it is left out.
            counts.append(shape.Has(parameter.ContainsKey(key)) ? 1 : -1);
        }
    }
    // Holds references to the local variables, so it must not be run after this function has
    // returned. It reads only keys and counts, not the bound values, which is what lets one text
    // serve different values of the same shape.
    const auto build = [&] {
        Conditions conditions;
        for (qsizetype k = 0; k < keys.size(); ++k) {
            const QString &key = keys[k];
            // Only a negative count skips the key. A count of zero still produces a list
            // condition, so a list that is present but has no values is not treated like one that
            // was not passed.
            if (counts[k] < 0)
                continue;
            // The key serves as the column name here, which works because both tag lists are named
            // like their columns in Tb_Laundry_Good. A new key needs a branch in this chain
            // besides its entry in the caller's list; without one it changes the shape but adds no
            // condition. Fr_Date also needs To_Date to be bound.
            if (key == kTagLists[0] || key == kTagLists[1])
                conditions.add("b." + key + " in " + OrderSql::ListMarkers(key, counts[k]));
            else if (key == "Customer_Id")
                conditions.add("a.Customer_Id = :Customer_Id");
            else if (key == "Idx")
                conditions.add("a.Idx = :Idx");
            else if (key == "Out_Schedule_Date")
                conditions.add("+b.Out_Schedule_Date <= :Out_Schedule_Date");
            else if (key == "Fr_Date")
                conditions.add("b.Out_Schedule_Date Between :Fr_Date And :To_Date");
            else if (key == "Wardrobe_No")
                conditions.add("b.Wardrobe_No = :Wardrobe_No");
        }
        // Sorting by reception, garment and line keeps the rows of one garment next to each other,
        // and the garments of one reception together.
        static const QString order = FormatSql("  Order by +a.Idx, b.Idx, c.Idx");
        return head + conditions.text() + order;
    };
    // Shapes that are not to be kept get their text built for this call alone, without touching
    // the memo. In both cases the values travel in params and never become part of the text.
    return QueryRunner::Rows(connection, shape.Kept() ? texts.Get(shape.Key(), build) : build(), params);
}

} // namespace

TDBHashMapList TLaundryProcTable::SelectInComplate(TDBConnection &connection, const TDBHashMap &parameter)
{
    // Garments not yet finished, by the three statuses before '03'. The head is built at the first
    // call and reused, as nothing in it depends on the parameters.
    static const QString head = garmentLineHead("               And b.Laundry_Status in ('00', '01', '02')");
    // Only the keys named here can narrow the list. Their order sets the order of the conditions
    // and is also part of how a shape is told apart.
    static const QStringList keys = {"Customer_Id", "Out_Schedule_Date", "Fr_Date", "Tag_No", "Tag_Brn", "Idx"};
    static BoundedMemo<quint64, QString> texts(64);
    return garmentLineList(connection, parameter, head, keys, texts);
}

TDBHashMapList TLaundryProcTable::SelectComplate(TDBConnection &connection, const TDBHashMap &parameter)
{
    // Finished garments that are still in the shop. Wardrobe_No is accepted here and not in
    // SelectInComplate, while the schedule date keys have no effect on this list.
    static const QString head = garmentLineHead("               And b.Laundry_Status = '03'");
    static const QStringList keys = {"Customer_Id", "Wardrobe_No", "Tag_No", "Tag_Brn", "Idx"};
    static BoundedMemo<quint64, QString> texts(64);
    return garmentLineList(connection, parameter, head, keys, texts);
}

TDBHashMapList TLaundryProcTable::SelectNotOutList(TDBConnection &connection, const TDBHashMap &parameter)
{
    // Works like garmentLineList, with conditions of its own: the list values are bound one by
    // one, the shape is noted, and the text is then taken from the memo or built.
    TDBHashMap params = OrderSql::Without(parameter, kTagLists);
    // The lists' values bound first; the text is built once per shape: the keys the call has
    // and the number of values of each list.
    TTextShape shape;
    // Notes the key in the shape and keeps the answer for the builder below, so that the shape and
    // the text rest on the same test. A new condition needs the same treatment, or calls with and
    // without it could share one text.
    const bool idx = shape.Has(parameter.ContainsKey(QStringLiteral("Idx")));
    const bool customer = shape.Has(parameter.ContainsKey(QStringLiteral("Customer_Id")));
    const bool due = shape.Has(parameter.ContainsKey(QStringLiteral("Out_Schedule_Date")));
    const qsizetype tags = OrderSql::BindListOf(parameter, QStringLiteral("Tag_No"), params);
    const qsizetype brns = OrderSql::BindListOf(parameter, QStringLiteral("Tag_Brn"), params);
    shape.Count(tags);
    shape.Count(brns);
    shape.NoteLong(tags);
    shape.NoteLong(brns);
    // Each of the three ranges is switched on by its "Fr_" key alone, yet its condition names the
    // "To_" key as well, so both ends have to be passed.
    const bool received = shape.Has(parameter.ContainsKey(QStringLiteral("Fr_Recv_Time")));
    const bool scheduled = shape.Has(parameter.ContainsKey(QStringLiteral("Fr_Out_Schedule_Date")));
    const bool completed = shape.Has(parameter.ContainsKey(QStringLiteral("Fr_Completion_Time")));
    // Reads only the flags and counts taken above, so the text depends on nothing but the shape.
    // All conditions that are present are joined with "And": a call with both Out_Schedule_Date
    // and a schedule range has to meet both.
    const auto build = [&] {
        Conditions conditions;
        if (idx)
            conditions.add("Tb_Laundry.Idx = :Idx");
        if (customer)
            conditions.add("Tb_Laundry.Customer_Id = :Customer_Id");
        if (due)
            conditions.add("+Tb_Laundry_Good.Out_Schedule_Date <= :Out_Schedule_Date");
        // Zero counts as present here, as in garmentLineList: only a negative count means that the
        // caller gave no tag list.
        if (tags >= 0)
            conditions.add("Tb_Laundry_Good.Tag_No in " + OrderSql::ListMarkers("Tag_No", tags));
        if (brns >= 0)
            conditions.add("Tb_Laundry_Good.Tag_Brn in " + OrderSql::ListMarkers("Tag_Brn", brns));
        if (received)
            conditions.add("Tb_Laundry_Good.Recv_Date Between :Fr_Recv_Time And :To_Recv_Time");
        if (scheduled)
            conditions.add("Tb_Laundry_Good.Out_Schedule_Date Between :Fr_Out_Schedule_Date And :To_Out_Schedule_Date");
        if (completed)
            conditions.add(OrderSql::TimeRange("Tb_Laundry_Good.Completion_Time", "Fr_Completion_Time", "To_Completion_Time"));
        // The joins and the order are the same in every call; only the conditions differ.
        static const QString head =
            FormatSql(" Select Tb_Laundry.*, Tb_Laundry_Good.*, Tb_Laundry_Proc.*, Tb_Customer.*, Tb_Laundry_Image.Idx")
            + FormatSql("   From Tb_Laundry") + FormatSql("        Inner Join Tb_Laundry_Good")
            + FormatSql("                On Tb_Laundry_Good.Laundry_Idx = Tb_Laundry.Idx")
            + FormatSql("               And Tb_Laundry_Good.Laundry_Status not in ('04', '05', '06')")
            + FormatSql("        Inner Join Tb_Laundry_Proc") + FormatSql("                On Tb_Laundry_Proc.Laundry_Good_Idx = Tb_Laundry_Good.Idx")
            + FormatSql("               And Tb_Laundry_Proc.Cancel_YN = 0") + FormatSql("        Inner Join Tb_Customer")
            + FormatSql("                On Tb_Laundry.Customer_Id = Tb_Customer.Id") + FormatSql("        Left Outer Join Tb_Laundry_Image")
            + FormatSql("                On Tb_Laundry_Image.Laundry_Good_Idx = Tb_Laundry_Good.Idx");
        // Reception, garment, then line, the same order as in the two lists above, so a reader of
        // the rows can group them while going through.
        static const QString order = FormatSql("  Order by +Tb_Laundry.Idx, Tb_Laundry_Good.Idx, Tb_Laundry_Proc.Idx");
        return head + conditions.text() + order;
    };
    static BoundedMemo<quint64, QString> texts(64);
    return QueryRunner::Rows(connection, shape.Kept() ? texts.Get(shape.Key(), build) : build(), params);
}

TDBHashMapList TLaundryProcTable::SelectStayLaundry(TDBConnection &connection, const TDBHashMap &parameter)
{
    // These conditions go into the inner select, where the reception is joined and the customer
    // can be tested. The outer select has only the garment and its total.
    Conditions conditions;
    if (parameter.ContainsKey(QStringLiteral("Customer_Id")))
        conditions.add("Tb_Laundry.Customer_Id = :Customer_Id");
    if (parameter.ContainsKey(QStringLiteral("Recv_Date")))
        conditions.add("+Tb_Laundry_Good.Recv_Date <= :Recv_Date");
    // Tag_No is one single value in this list, compared with "=", and not a list of tags as in
    // SelectNotOutList.
    if (parameter.ContainsKey(QStringLiteral("Tag_No")))
        conditions.add("Tb_Laundry_Good.Tag_No = :Tag_No");
    // The inner select adds up the charges of the uncancelled lines per garment, and the outer one
    // fetches the garment's columns by key. Lines of 5000 and 2000 thus give one row with an
    // RCharge of 7000. A garment whose lines are all cancelled has no inner row and is missing
    // from the result.
    const QString sql =
        FormatSql(" Select Tb_Laundry_Good.*, Laundry.RCharge") + FormatSql("   From Tb_Laundry_Good")
        + FormatSql("        Inner Join (Select Tb_Laundry_Good.Idx as Laundry_Good_Idx")
        + FormatSql("                          ,Sum(Tb_Laundry_Proc.RCharge) as RCharge") + FormatSql("                      From Tb_Laundry")
        + FormatSql("                           Inner Join Tb_Laundry_Good")
        + FormatSql("                                   On Tb_Laundry_Good.Laundry_Idx = Tb_Laundry.Idx")
        + FormatSql("                                  And Tb_Laundry_Good.Laundry_Status not in ('04', '05', '06')")
        + FormatSql("                           Inner Join Tb_Laundry_Proc")
        + FormatSql("                                   On Tb_Laundry_Proc.Laundry_Good_Idx = Tb_Laundry_Good.Idx")
        + FormatSql("                                  And Tb_Laundry_Proc.Cancel_YN = 0") + conditions.text("                    ")
        + FormatSql("                     Group by Tb_Laundry_Good.Idx) Laundry")
        + FormatSql("                On Tb_Laundry_Good.Idx = Laundry.Laundry_Good_Idx") + FormatSql("  Order by Tb_Laundry_Good.Idx");
    return QueryRunner::Rows(connection, sql, parameter);
}

// ---- Outstanding amounts and payments ----

namespace {

// The joins of an unpaid line list up to its conditions, the status condition of the list given.
QString unpaidLinesHead(const QString &statusJoin)
{
    // Lists single lines with something left to pay: 10000 charged and 4000 paid is listed, 10000
    // and 10000 is not. A line with a null IAmt is not listed either, since a comparison with null
    // is not true. The status condition must open with "And", as it continues the garment join.
    return FormatSql(" Select c.Idx, c.Laundry_Good_Idx, a.Idx as Laundry_Idx, c.RCharge, c.SCharge, c.IAmt, c.Vat, b.Good_Idx")
           + FormatSql("   From Tb_Laundry a") + FormatSql("        Inner Join Tb_Laundry_Good b")
           + FormatSql("                On b.Laundry_Idx = a.Idx") + FormatSql(statusJoin)
           + FormatSql("        Inner Join Tb_Laundry_Proc c") + FormatSql("                On c.Laundry_Good_Idx = b.Idx")
           + FormatSql("               And c.RCharge > c.IAmt") + FormatSql("               And c.Cancel_YN = 0");
}

TDBHashMapList unpaidLines(TDBConnection &connection, const TDBHashMap &parameter, const QString &head)
{
    // With neither key passed the condition text is empty, and the list covers the unpaid lines of
    // all customers.
    Conditions conditions;
    if (parameter.ContainsKey(QStringLiteral("Customer_Id")))
        conditions.add("a.Customer_Id = :Customer_Id");
    // Idx means the garment here, while in garmentLineList and SelectNotOutList the same key means
    // the reception.
    if (parameter.ContainsKey(QStringLiteral("Idx")))
        conditions.add("b.Idx = :Idx");
    // Only the reception is sorted on, so the order of lines within one reception is not fixed.
    static const QString order = FormatSql("  Order by a.Idx");
    return QueryRunner::Rows(connection, head + conditions.text() + order, parameter);
}

} // namespace

TDBHashMapList TLaundryProcTable::SelectOutAmtList(TDBConnection &connection, const TDBHashMap &parameter)
{
    // The status here is the one VerifyOutStandingAmt adds up as Out_Amt: garments at '04' with an
    // amount still open.
    static const QString head = unpaidLinesHead("               And b.Laundry_Status = '04'");
    return unpaidLines(connection, parameter, head);
}

TDBHashMapList TLaundryProcTable::SelectInAmtList(TDBConnection &connection, const TDBHashMap &parameter)
{
    // The four statuses are those VerifyOutStandingAmt adds up as In_Amt, so a status moved
    // between the two groups has to be changed in both places.
    static const QString head = unpaidLinesHead("               And b.Laundry_Status in ('00', '01', '02', '03')");
    return unpaidLines(connection, parameter, head);
}

TDBHashMapList TLaundryProcTable::SelectOutStandingAmtList(TDBConnection &connection, const TDBHashMap &parameter,
                                                           int AChoiceDiv)
{
    // All four texts are built together at the first call, whichever kind it asks for. Customer_Id
    // is a fixed condition in each of them, so it always has to be passed.
    static const std::array<QString, kChoiceShapes> texts = textPerChoice([](int choiceDiv) {
        return FormatSql(" Select a.*, b.*, c.*, d.Idx") + FormatSql("   From Tb_Laundry a")
               + FormatSql("        Inner Join Tb_Laundry_Good b") + FormatSql("                On b.Laundry_Idx = a.Idx")
               + line(statusOfKind("b.Laundry_Status", choiceDiv)) + FormatSql("        Inner Join Tb_Laundry_Proc c")
               + FormatSql("                On c.Laundry_Good_Idx = b.Idx") + FormatSql("               And c.RCharge > c.IAmt")
               + FormatSql("               And c.Cancel_YN = 0") + FormatSql("        Left Outer Join Tb_Laundry_Image d")
               + FormatSql("                On d.Laundry_Good_Idx = b.Idx") + FormatSql("  Where a.Customer_Id = :Customer_Id")
               + FormatSql("  Order by a.Idx, b.Idx, c.Idx");
    });
    // The kind only selects a text and is not bound as a value: 2 takes the lines of garments at
    // '04', while 9 becomes index 3 and takes those of every status.
    return QueryRunner::Rows(connection, texts[choiceShape(AChoiceDiv)], parameter);
}

TDBHashMapList TLaundryProcTable::SumOutStandingAmtList(TDBConnection &connection, const TDBHashMap &parameter,
                                                        int AChoiceDiv)
{
    // One row per garment, where the IAmt of the inner select is the amount still open and not the
    // amount paid. Lines with 10000 charged and 4000 paid, and 3000 charged and 0 paid, give 6000
    // + 3000 = 9000. The alias a is the reception inside and the garment outside, and the outer
    // join is by the garment's key.
    static const std::array<QString, kChoiceShapes> texts = textPerChoice([](int choiceDiv) {
        return FormatSql(" Select *") + FormatSql("   From Tb_Laundry_Good a") + FormatSql("        Inner Join (Select b.Idx")
               + FormatSql("                          ,Sum(c.RCharge - c.IAmt) as IAmt") + FormatSql("                      From Tb_Laundry a")
               + FormatSql("                           Inner Join Tb_Laundry_Good b") + FormatSql("                                   On b.Laundry_Idx = a.Idx")
               + line(statusOfKind("b.Laundry_Status", choiceDiv)) + FormatSql("                           Inner Join Tb_Laundry_Proc c")
               + FormatSql("                                   On c.Laundry_Good_Idx = b.Idx")
               + FormatSql("                                  And c.RCharge > c.IAmt") + FormatSql("                                  And c.Cancel_YN = 0")
               + FormatSql("                     Where a.Customer_Id = :Customer_Id") + FormatSql("                     Group by a.Idx, b.Idx) b")
               + FormatSql("                On b.Idx = a.Idx") + FormatSql("  Order by a.Idx");
    });
    return QueryRunner::Rows(connection, texts[choiceShape(AChoiceDiv)], parameter);
}

TDBHashMapList TLaundryProcTable::SelectPaymentInfo(TDBConnection &connection, const TDBHashMap &parameter)
{
    // Goes from the payment's details to their lines and on to the garments, and joins the garment
    // once more for its tag and name. The grouping is by line, so two paid lines of one garment
    // give two rows with the same tag. RCharge and IAmt are the line's own totals, not the share
    // of this payment. They are selected without a table name, which works only as long as
    // Tb_Laundry_Good has no columns so named.
    const QString sql =
        FormatSql(" Select Tb_Laundry_Good.Tag_No, Tb_Laundry_Good.Good_Name, RCharge, IAmt,")
        + FormatSql("        Tb_Laundry_Good.Tag_Color, Tb_Laundry_Good.Tag_Div")
        + FormatSql("   From (Select Tb_Laundry_Good.Idx") + FormatSql("               ,Sum(Tb_Laundry_Proc.RCharge) as RCharge")
        + FormatSql("               ,Sum(Tb_Laundry_Proc.IAmt) as IAmt") + FormatSql("           From Tb_Payment_Detail")
        + FormatSql("                Inner Join Tb_Laundry_Proc") + FormatSql("                        On Tb_Laundry_Proc.Idx = Tb_Payment_Detail.Laundry_Proc_Idx")
        + FormatSql("                Inner Join Tb_Laundry_Good") + FormatSql("                        On Tb_Laundry_Good.Idx = Tb_Laundry_Proc.Laundry_Good_Idx")
        + FormatSql("          Where Tb_Payment_Detail.Payment_Idx = :Payment_Idx") + FormatSql("          Group by Tb_Laundry_Proc.Idx) Laundry_Good")
        + FormatSql("        Inner Join Tb_Laundry_Good") + FormatSql("                On Tb_Laundry_Good.Idx = Laundry_Good.Idx")
        + FormatSql("  Order by Tb_Laundry_Good.Tag_No");
    return QueryRunner::Rows(connection, sql, parameter);
}
