// The order queries of TLaundryProcTable: customer totals, search, completion and release
// lists, outstanding amounts. Status codes are written as SQL text literals; the status and tag
// lists that screens pass are checked for their form and bound value by value.
#include "uLaundryProcTable.h"

#include "uLaundryGoodTable.h"
#include "uLaundryTable.h"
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

// A condition list whose first member opens with "Where" and the rest with "And".
class Conditions
{
public:
    void add(const QString &condition) { m_items.append(condition); }
    bool isEmpty() const { return m_items.isEmpty(); }
    QString text(const QString &indent = QStringLiteral("  ")) const
    {
        QString sql;
        for (int i = 0; i < m_items.size(); ++i)
            sql += FormatSql(indent + (i == 0 ? QStringLiteral("Where ") : QStringLiteral("  And ")) + m_items[i]);
        return sql;
    }

private:
    QStringList m_items;
};

// Adds "column in (:Key_1, ...)" for a list key that holds a value; the list's values are bound.
// The value is a text of double-quoted values, or a QStringList of the values themselves (a
// typed tag with a quote or a comma in it stays one value).
void addList(Conditions &conditions, const TDBHashMap &parameter, TDBHashMap &params, const QString &column,
             const QString &key)
{
    if (!parameter.HasValue(key))
        return;
    const QVariant value = parameter.GetVariant(key);
    const QStringList values = value.typeId() == QMetaType::QStringList
                                   ? value.toStringList()
                                   : OrderSql::QuotedList(key, parameter.GetString(key));
    conditions.add(QStringLiteral("%1 in %2").arg(column, OrderSql::BindList(key, values, params)));
}

const QStringList kListKeys = {QStringLiteral("Laundry_Status"), QStringLiteral("Tag_No"), QStringLiteral("Tag_Brn")};
// The list keys whose values a garment list binds one by one.
const QStringList kTagLists = {QStringLiteral("Tag_No"), QStringLiteral("Tag_Brn")};

QString statusOfKind(const QString &column, int choiceDiv)
{
    switch (choiceDiv) {
    case 0: return QStringLiteral("               And %1 not in ('05', '06')").arg(column);
    case 1: return QStringLiteral("               And %1 not in ('05', '06', '04')").arg(column);
    case 2: return QStringLiteral("               And %1 = '04'").arg(column);
    default: return {};
    }
}

QString line(const QString &text)
{
    return text.isEmpty() ? QString() : FormatSql(text);
}

// The outstanding-amount lists differ only by the kind of garment: 0, 1, 2, and any other
// number for every status. Their texts are built once per kind, at the first call.
constexpr int kChoiceShapes = 4;

int choiceShape(int choiceDiv)
{
    return choiceDiv >= 0 && choiceDiv < kChoiceShapes - 1 ? choiceDiv : kChoiceShapes - 1;
}

template <typename Build>
std::array<QString, kChoiceShapes> textPerChoice(Build build)
{
    std::array<QString, kChoiceShapes> texts;
    for (int shape = 0; shape < kChoiceShapes; ++shape)
        texts[shape] = build(shape);
    return texts;
}

const QStringList kCustomerColumns = {
    "Id", "Name", "Status", "Customer_Type", "Phone_No", "Tel_No01", "Tel_No02", "Tel_No03", "Tel_No04", "Tel_No05",
    "Phone_No_Comment", "Tel_No01_Comment", "Tel_No02_Comment", "Tel_No03_Comment", "Tel_No04_Comment",
    "Tel_No05_Comment", "Zip_Code", "Zip_Address", "Address", "Sms_RecvAgree", "Adv_RecvAgree", "Discount_Rate",
    "Customer_Prop", "Birth_Date", "Reg_Time", "Out_Time", "Visit_Count", "Last_VisitTime", "Mileage", "Balance",
    "In_Amt", "Out_Amt", "Complete_Count", "Stay_Count", "Comment", "Modify_Time", "Modify_Id"};

QStringList columnNames(const TOrderTableSpec &spec)
{
    QStringList names;
    for (const TOrderColumn &column : spec.Columns)
        names.append(column.Name);
    return names;
}

} // namespace

// ---- Customer totals ----

TDBHashMapList TLaundryProcTable::CustomerRank01(TDBConnection &connection, const TDBHashMap &parameter)
{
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
    return QueryRunner::Rows(connection, sql, parameter);
}

TDBHashMapList TLaundryProcTable::SelectMsgSendList(TDBConnection &connection, const TDBHashMap &parameter)
{
    const bool period = parameter.ContainsKey(QStringLiteral("Fr_Date"));
    Conditions garments;
    if (parameter.ContainsKey(QStringLiteral("Out_Schedule_Date")))
        garments.add("Tb_Laundry_Good.Out_Schedule_Date < :Out_Schedule_Date");
    if (period)
        garments.add(OrderSql::DayRange("Tb_Laundry_Good.Completion_Time", "Fr_Date", "To_Date"));
    garments.add("Tb_Laundry_Good.Laundry_Status not in ('05', '04')");

    QString receptionJoin = FormatSql("                        On Tb_Laundry.Idx = Laundry.Laundry_Idx");
    if (period) {
        receptionJoin += FormatSql("                       And " + OrderSql::DayRange("Laundry.Completion_Time", "Fr_Date", "To_Date"))
                         + FormatSql("                       And not Exists (Select * From Tb_Laundry_Good")
                         + FormatSql("                                        Where Tb_Laundry_Good.Laundry_Idx = Tb_Laundry.Idx")
                         + FormatSql("                                          And Tb_Laundry_Good.Laundry_Status in ('00', '01', '02')")
                         + FormatSql("                                        Limit 1)");
    }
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
    if (parameter.ContainsKey(QStringLiteral("Sms_RecvAgree")))
        sql += FormatSql("    And Tb_Customer.Sms_RecvAgree = :Sms_RecvAgree");
    if (parameter.ContainsKey(QStringLiteral("Adv_RecvAgree")))
        sql += FormatSql("    And Tb_Customer.Adv_RecvAgree = :Adv_RecvAgree");
    sql += FormatSql("  Order by Tb_Customer.Name");
    return QueryRunner::Rows(connection, sql, parameter);
}

TDBHashMapList TLaundryProcTable::VerifyOutStandingAmt(TDBConnection &connection)
{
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

// ---- Order search ----

namespace {

// The period conditions of the search, the same in the outer query and in the payment sums.
void addSearchPeriod(Conditions &conditions, const TDBHashMap &p)
{
    auto has = [&p](const char *key) { return p.HasValue(QString::fromLatin1(key)); };
    if (has("Fr_Date") && has("Fr_Out_Time") && has("Fr_Completion_Time") && has("Fr_Change_Time")) {
        QStringList any = {"b.Recv_Date Between :Fr_Date And :To_Date"};
        if (has("Fr_Out_Schedule_Date"))
            any.append("b.Out_Schedule_Date Between :Fr_Out_Schedule_Date And :To_Out_Schedule_Date");
        any.append(OrderSql::TimeRange("b.Out_Time", "Fr_Out_Time", "To_Out_Time"));
        any.append(OrderSql::TimeRange("b.Completion_Time", "Fr_Completion_Time", "To_Completion_Time"));
        any.append(OrderSql::TimeRange("b.Change_Time", "Fr_Change_Time", "To_Change_Time"));
        conditions.add(u'(' + any.join(QStringLiteral(" Or ")) + u')');
        return;
    }
    if (has("Fr_Date"))
        conditions.add("b.Recv_Date Between :Fr_Date And :To_Date");
    if (has("Fr_Out_Schedule_Date"))
        conditions.add("b.Out_Schedule_Date Between :Fr_Out_Schedule_Date And :To_Out_Schedule_Date");
    if (has("Fr_Out_Time"))
        conditions.add(OrderSql::TimeRange("b.Out_Time", "Fr_Out_Time", "To_Out_Time"));
    if (has("Fr_Cancel_Time"))
        conditions.add(OrderSql::TimeRange("b.Cancel_Time", "Fr_Cancel_Time", "To_Cancel_Time"));
    if (has("Fr_Change_Time"))
        conditions.add(OrderSql::TimeRange("b.Change_Time", "Fr_Change_Time", "To_Change_Time"));
    if (has("Fr_Completion_Time"))
        conditions.add(OrderSql::TimeRange("b.Completion_Time", "Fr_Completion_Time", "To_Completion_Time"));
    if (has("Fr_Claim_Time"))
        conditions.add(OrderSql::TimeRange("b.Modify_Time", "Fr_Claim_Time", "To_Claim_Time"));
}

QString lineCancelJoin(const TDBHashMap &p)
{
    return p.HasValue(QStringLiteral("Cancel_YN")) ? FormatSql("               And c.Cancel_YN = :Cancel_YN") : QString();
}

// The reception order (reception, garment, line) of the rows as the plan met them. SQLite would
// copy every column of every row into a temporary B-tree to sort them; the three keys are read
// here and the rows moved into their order. Stable, as SQLite's sorter is: rows equal in all
// three (a garment of several photos) keep the order the plan met them in, the order the
// statement's own "Order by" gave them. The keys are the tables' integer keys, never null.
void sortByReception(TDBHashMapList &rows)
{
    if (rows.size() < 2)
        return;
    struct Key {
        qint64 reception, garment, line;
        qsizetype row;
    };
    std::vector<Key> keys;
    keys.reserve(size_t(rows.size()));
    TDBColumnPlaces places({QStringLiteral("Idx"), QStringLiteral("Idx_1"), QStringLiteral("Idx_2")});
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QList<int> &at = places.In(rows[i]);
        keys.push_back({rows[i].IntAtDef(at[0], 0), rows[i].IntAtDef(at[1], 0), rows[i].IntAtDef(at[2], 0), i});
    }
    const auto before = [](const Key &x, const Key &y) {
        return std::tie(x.reception, x.garment, x.line) < std::tie(y.reception, y.garment, y.line);
    };
    if (std::is_sorted(keys.begin(), keys.end(), before))
        return;
    std::stable_sort(keys.begin(), keys.end(), before);
    TDBHashMapList sorted;
    sorted.reserve(rows.size());
    for (const Key &key : keys)
        sorted.append(std::move(rows[key.row]));
    rows = std::move(sorted);
}

} // namespace

QString TLaundryProcTable::SearchOrderClause(const QString &ASortString)
{
    static const QHash<QString, QSet<QString>> allowed = [] {
        QHash<QString, QSet<QString>> columns;
        auto set = [](const QStringList &names) { return QSet<QString>(names.begin(), names.end()); };
        columns.insert("a", set(columnNames(TLaundryTable::Spec())));
        columns.insert("b", set(columnNames(TLaundryGoodTable::Spec())));
        columns.insert("c", set(columnNames(TLaundryProcTable::Spec())));
        columns.insert("f", set(kCustomerColumns));
        columns.insert("d", set({"Idx"}));
        columns.insert("e", set({"Laundry_Proc_Idx", "Cash_Amt", "Card_Amt", "Balance_Use_Amt", "Mileage_Use_Amt"}));
        return columns;
    }();
    static const QRegularExpression head(QStringLiteral("^\\s*Order\\s+by\\s+"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression item(QStringLiteral("^([a-f])\\.(\\w+)(?:\\s+(Asc|Desc))?$"),
                                         QRegularExpression::CaseInsensitiveOption);
    // The leading term is written "+x": a leading key or indexed column tempts SQLite to walk that
    // whole table in its order to spare the sort, where searching the period and sorting what it
    // finds is far cheaper. Unary + keeps the value and the collation, so the order is the same;
    // rows equal in every term come in whatever order the plan meets them, as they always did.
    QString text = ASortString.trimmed();
    if (text.isEmpty())
        return FormatSql("  Order by +a.Idx, b.Idx, c.Idx");
    const auto headMatch = head.match(text);
    if (headMatch.hasMatch())
        text = text.mid(headMatch.capturedLength());
    QStringList items;
    for (const QString &part : text.split(u',')) {
        const auto match = item.match(part.trimmed());
        if (!match.hasMatch() || !allowed.value(match.captured(1)).contains(match.captured(2)))
            throw TolviaError(QStringLiteral("정렬 순서가 올바르지 않습니다: %1").arg(part.trimmed()));
        QString spec = match.captured(1) + u'.' + match.captured(2);
        if (!match.captured(3).isEmpty())
            spec += match.captured(3).compare(QStringLiteral("desc"), Qt::CaseInsensitive) == 0 ? QStringLiteral(" Desc")
                                                                                               : QStringLiteral(" Asc");
        items.append(items.isEmpty() ? u'+' + spec : spec);
    }
    return FormatSql("  Order by " + items.join(QStringLiteral(", ")));
}

QString TLaundryProcTable::SearchOrderSpec(TSearchListOrder AOrder)
{
    switch (AOrder) {
    case TSearchListOrder::Reception: return QString();
    case TSearchListOrder::CustomerName: return QStringLiteral("Order by f.Name, f.Id, a.Idx, b.Idx, c.Idx");
    case TSearchListOrder::CustomerDateTag:
        return QStringLiteral("Order by f.Id, a.Recv_Date, b.Tag_No, a.Idx, b.Idx, c.Idx");
    case TSearchListOrder::CustomerReceptionTag: return QStringLiteral("Order by f.Id, a.Idx, b.Idx, c.Idx, b.Tag_No");
    }
    throw TolviaError(QStringLiteral("정렬 순서가 올바르지 않습니다."));
}

TDBHashMapList TLaundryProcTable::SearchList(TDBConnection &connection, const TDBHashMap &parameter,
                                             TSearchListOrder AOrder)
{
    return SearchList(connection, parameter, SearchOrderSpec(AOrder));
}

TDBHashMapList TLaundryProcTable::SearchList(TDBConnection &connection, const TDBHashMap &parameter,
                                             const QString &ASortString)
{
    // The sort clause of each order asked for, checked and written once, with a number of its own
    // that stands for it in the key of the kept texts.
    struct SortClause {
        QString text;
        quint64 number = 0;
    };
    static std::atomic<quint64> sortClauses{0};
    static BoundedMemo<QString, SortClause> orders(64);
    // The reception order, which most searches take, is no text at all, and no clause either: the
    // rows are sorted as they come (sortByReception).
    static const SortClause reception{QString(), ++sortClauses};
    const SortClause sort = ASortString.isEmpty()
                                ? reception
                                : orders.Get(ASortString, [&] { return SortClause{SearchOrderClause(ASortString), ++sortClauses}; });
    const QString &order = sort.text;
    // The rows of the reception order are sorted as they come; any other order is the text's.
    const auto inOrder = [&ASortString](TDBHashMapList found) {
        if (ASortString.isEmpty())
            sortByReception(found);
        return found;
    };
    // The caller's keys are looked at once: which of them shape the text and which are lists.
    // The values bound are the caller's of a value, in its order, the lists' values after them.
    // The text depends only on which keys the search has, how many values each list holds and
    // the order, and is built once for each such shape.
    static const QStringList shapeKeys{"Cancel_YN",      "Customer_Id",    "Tag_UserId",         "Fr_Date",
                                       "Fr_Out_Schedule_Date", "Fr_Out_Time", "Fr_Cancel_Time", "Fr_Change_Time",
                                       "Fr_Completion_Time", "Fr_Claim_Time"};
    // The list keys first, then the shape keys: a caller's key is compared with those of its
    // length only.
    static const QStringList known = kListKeys + shapeKeys;
    std::array<bool, 13> present{};
    // The lists' values where the map keeps them, or made here for a row of a result.
    std::array<const QVariant *, 3> lists{};
    std::array<QVariant, 3> madeLists;
    const QStringList &keys = parameter.Keys();
    // The place among the known keys of each of the caller's keys, found again at once for the
    // key list of the search before (a screen's map of the same keys, or the same map).
    struct KnownPlaces {
        std::shared_ptr<const TDBHashMapKeys> keys;
        std::vector<qsizetype> places; // (this Qt's QVarLengthArray loses its heap block when moved into)
    };
    thread_local KnownPlaces lastPlaces;
    const std::shared_ptr<const TDBHashMapKeys> &keyList = parameter.KeyList();
    if (!keyList || lastPlaces.keys != keyList) {
        lastPlaces = KnownPlaces{keyList, {}};
        for (qsizetype i = 0; i < keys.size(); ++i) {
            qsizetype place = 0;
            while (place < known.size() && !SameName(known[place], keys[i]))
                ++place;
            lastPlaces.places.push_back(place);
        }
    }
    // The search before on this thread again: the same keys, null or not alike, the same order
    // and the same texts of its lists, as a screen searching by the same fields and tags sends
    // it. Its text and bound keys stand, and only the values are gathered.
    struct LastSearch {
        QStringList keys;
        quint64 sortNumber = 0;
        // A bit for each of the caller's keys whose value is null.
        quint64 nulls = 0;
        // Which list each of the caller's keys gives, or -1 (this Qt's QVarLengthArray loses its
        // heap block when moved into).
        std::vector<int> listOf;
        std::array<QString, 3> listTexts;
        std::array<QStringList, 3> listValues;
        std::shared_ptr<const TDBHashMapKeys> boundKeys;
        QString text;
    };
    thread_local LastSearch lastSearch;
    const auto sameKeys = [&keys](const QStringList &before) {
        if (before.isSharedWith(keys))
            return true;
        if (before.size() != keys.size())
            return false;
        for (qsizetype i = 0; i < keys.size(); ++i) {
            if (!SameName(before[i], keys[i]))
                return false;
        }
        return true;
    };
    if (!lastSearch.text.isNull() && lastSearch.sortNumber == sort.number && sameKeys(lastSearch.keys)) {
        QVariantList values;
        values.reserve(lastSearch.boundKeys->Names.size());
        bool same = true;
        for (qsizetype i = 0; i < keys.size() && same; ++i) {
            const QVariant *stored = parameter.StoredValueAt(int(i));
            const bool null = stored && variantText::isNull(*stored);
            const int list = lastSearch.listOf[size_t(i)];
            if (!stored || null != bool((lastSearch.nulls >> i) & 1)) {
                same = false;
            } else if (null) {
                continue;
            } else if (list >= 0) {
                const QString &before = lastSearch.listTexts[size_t(list)];
                same = stored->typeId() == QMetaType::QString
                       && (static_cast<const QString *>(stored->constData())->isSharedWith(before)
                           || *static_cast<const QString *>(stored->constData()) == before);
            } else {
                values.append(*stored);
            }
        }
        if (same) {
            for (const QStringList &list : lastSearch.listValues) {
                for (const QString &value : list)
                    values.append(value);
            }
            const TDBHashMap params(lastSearch.boundKeys, std::move(values));
            return inOrder(QueryRunner::Rows(connection, lastSearch.text, params));
        }
    }
    LastSearch seen{keys, sort.number, 0, std::vector<int>(size_t(keys.size()), -1), {}, {}, {}, {}};
    bool memorable = keys.size() <= 64;
    // The names are compared with those of the search before and made into a key list only
    // when they differ: kept here meanwhile, in no block of their own for a search's few.
    QVarLengthArray<QString, 16> names;
    QVariantList values;
    values.reserve(keys.size() + 2);
    for (qsizetype i = 0; i < keys.size(); ++i) {
        // A map of values of its own is read in place; a row of a result makes its value.
        const QVariant *stored = parameter.StoredValueAt(int(i));
        QVariant made;
        if (!stored)
            made = parameter.ValueAt(int(i));
        const QVariant &value = stored ? *stored : made;
        memorable = memorable && stored;
        if (variantText::isNull(value)) {
            if (memorable)
                seen.nulls |= quint64(1) << i;
            continue;
        }
        const qsizetype place = lastPlaces.places[size_t(i)];
        if (place < known.size())
            present[size_t(place)] = true;
        if (place < kListKeys.size()) {
            // A list given as a text is known again by its text.
            if (memorable && value.typeId() == QMetaType::QString) {
                seen.listOf[size_t(i)] = int(place);
                seen.listTexts[size_t(place)] = *static_cast<const QString *>(value.constData());
            } else {
                memorable = false;
            }
            if (stored) {
                lists[size_t(place)] = stored;
            } else {
                madeLists[size_t(place)] = made;
                lists[size_t(place)] = &madeLists[size_t(place)];
            }
            continue;
        }
        names.append(keys[i]);
        values.append(value);
    }
    std::array<qsizetype, 3> counts{};
    TTextShape shape;
    for (qsizetype k = 0; k < kListKeys.size(); ++k) {
        counts[size_t(k)] = -1;
        if (present[size_t(k)]) {
            const QStringList list = OrderSql::ListValuesOf(kListKeys[k], *lists[size_t(k)]);
            if (memorable)
                seen.listValues[size_t(k)] = list;
            counts[size_t(k)] = list.size();
            for (qsizetype i = 0; i < list.size(); ++i) {
                names.append(OrderSql::ListName(kListKeys[k], i));
                values.append(list[i]);
            }
        }
        shape.Count(counts[size_t(k)]);
        shape.NoteLong(counts[size_t(k)]);
    }
    for (qsizetype k = 0; k < shapeKeys.size(); ++k)
        shape.Has(present[size_t(kListKeys.size() + k)]);
    // The keys of the last search of this thread again, as a screen searching by the same
    // fields sends them: its list is shared, and the layer finds their places at once.
    thread_local std::shared_ptr<const TDBHashMapKeys> lastKeys;
    const auto sameNames = [&names](const QStringList &known) {
        if (known.size() != names.size())
            return false;
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (!SameName(known[i], names[i]))
                return false;
        }
        return true;
    };
    if (!lastKeys || !sameNames(lastKeys->Names))
        lastKeys = TDBHashMapKeys::Make(QStringList(names.begin(), names.end()));
    const TDBHashMap params(lastKeys, std::move(values));
    const auto build = [&] {
        const auto list = [&](Conditions &conditions, const QString &column, qsizetype k) {
            if (counts[size_t(k)] >= 0)
                conditions.add(column + QStringLiteral(" in ") + OrderSql::ListMarkers(kListKeys[k], counts[size_t(k)]));
        };
        // The payment sums cover the lines that pass the same period, status and customer filters.
        // The tag filters go in as well: they change no sum of a listed line, but without them a
        // search by tag alone would add up every payment of the shop before joining a few lines.
        Conditions paid;
        addSearchPeriod(paid, parameter);
        list(paid, "b.Laundry_Status", 0);
        if (parameter.HasValue(QStringLiteral("Customer_Id")))
            paid.add("a.Customer_Id = :Customer_Id");
        list(paid, "b.Tag_No", 1);
        list(paid, "b.Tag_Brn", 2);
        if (parameter.HasValue(QStringLiteral("Tag_UserId")))
            paid.add("b.Tag_UserId = :Tag_UserId");

        Conditions outer;
        if (parameter.HasValue(QStringLiteral("Customer_Id")))
            outer.add("a.Customer_Id = :Customer_Id");
        addSearchPeriod(outer, parameter);
        list(outer, "b.Laundry_Status", 0);
        list(outer, "b.Tag_No", 1);
        list(outer, "b.Tag_Brn", 2);
        if (parameter.HasValue(QStringLiteral("Tag_UserId")))
            outer.add("b.Tag_UserId = :Tag_UserId");

        return FormatSql(" Select a.*, b.*, c.*, f.*, d.Idx, e.*") + FormatSql("   From Tb_Laundry a")
            + FormatSql("        Inner Join Tb_Laundry_Good b") + FormatSql("                On b.Laundry_Idx = a.Idx")
            + FormatSql("        Inner Join Tb_Laundry_Proc c") + FormatSql("                On c.Laundry_Good_Idx = b.Idx")
            + lineCancelJoin(parameter) + FormatSql("        Inner Join Tb_Customer f") + FormatSql("                On f.Id = a.Customer_Id")
            + FormatSql("        Left Outer Join Tb_Laundry_Image d") + FormatSql("                On d.Laundry_Good_Idx = b.Idx")
            + FormatSql("        Left Outer Join (Select d.Laundry_Proc_Idx") + FormatSql("                               ,Sum(d.Cash_Amt) as Cash_Amt")
            + FormatSql("                               ,Sum(d.Card_Amt) as Card_Amt")
            + FormatSql("                               ,Sum(d.Balance_Use_Amt) as Balance_Use_Amt")
            + FormatSql("                               ,Sum(d.Mileage_Use_Amt) as Mileage_Use_Amt")
            + FormatSql("                           From Tb_Laundry a") + FormatSql("                                Inner Join Tb_Laundry_Good b")
            + FormatSql("                                        On b.Laundry_Idx = a.Idx") + FormatSql("                                Inner Join Tb_Laundry_Proc c")
            + FormatSql("                                        On c.Laundry_Good_Idx = b.Idx") + lineCancelJoin(parameter)
            + FormatSql("                                Inner Join Tb_Payment_Detail d")
            + FormatSql("                                        On d.Laundry_Proc_Idx = c.Idx")
            + FormatSql("                                       And d.Cancel_Div = 0") + paid.text("                         ")
            + FormatSql("                          Group by d.Laundry_Proc_Idx) e") + FormatSql("                On e.Laundry_Proc_Idx = c.Idx")
            + outer.text() + order;
    };
    const auto rows = [&](const QString &text) { return inOrder(QueryRunner::Rows(connection, text, params)); };
    // The shape takes 34 bits; the order's number goes above them.
    if (!shape.Kept() || sort.number >= (quint64(1) << 24))
        return rows(build());
    static BoundedMemo<quint64, QString> texts(256);
    // The texts of the last few shapes this thread searched by, found without the memo's lock: a
    // counter searches by the same few shapes again and again. A shape's text never changes.
    struct Recent {
        quint64 key = 0;
        QString text;
    };
    thread_local std::array<Recent, 4> recent;
    thread_local int nextRecent = 0;
    const quint64 key = (sort.number << 40) | shape.Key();
    const QString *text = nullptr;
    for (const Recent &r : recent) {
        if (!r.text.isNull() && r.key == key) {
            text = &r.text;
            break;
        }
    }
    if (!text) {
        Recent &r = recent[size_t(nextRecent)];
        nextRecent = (nextRecent + 1) % int(recent.size());
        r = Recent{key, texts.Get(key, build)};
        text = &r.text;
    }
    if (memorable) {
        seen.boundKeys = lastKeys;
        seen.text = *text;
        lastSearch = std::move(seen);
    } else {
        lastSearch = LastSearch{};
    }
    return rows(*text);
}

TDBHashMapList TLaundryProcTable::SearchTotal(TDBConnection &connection, const TDBHashMap &parameter)
{
    TDBHashMap params = OrderSql::Without(parameter.WithoutNulls(), {"Laundry_Status"});
    Conditions conditions;
    if (parameter.HasValue(QStringLiteral("Customer_Id")))
        conditions.add("a.Customer_Id = :Customer_Id");
    if (parameter.HasValue(QStringLiteral("Fr_Date")))
        conditions.add("b.Recv_Date Between :Fr_Date And :To_Date");
    addList(conditions, parameter, params, "b.Laundry_Status", "Laundry_Status");
    if (parameter.HasValue(QStringLiteral("Tag_No")))
        conditions.add("b.Tag_No = :Tag_No");
    const QString sql =
        FormatSql(" Select Count(*) as Total_Count") + FormatSql("       ,Ifnull(Sum(c.RCharge), 0) as Total_RCharge")
        + FormatSql("       ,Ifnull(Sum(c.DCharge + c.ECharge + c.SCharge), 0) as Total_DCharge")
        + FormatSql("       ,Ifnull(Sum(c.Vat), 0) as Total_Vat") + FormatSql("       ,Ifnull(Sum(c.IAmt), 0) as Total_IAmt")
        + FormatSql("       ,Ifnull(Sum(c.RCharge - c.IAmt), 0) as Total_InAmt") + FormatSql("   From Tb_Laundry a")
        + FormatSql("        Inner Join Tb_Laundry_Good b") + FormatSql("                On b.Laundry_Idx = a.Idx")
        + FormatSql("        Inner Join Tb_Laundry_Proc c") + FormatSql("                On c.Laundry_Good_Idx = b.Idx")
        + lineCancelJoin(parameter) + conditions.text();
    return QueryRunner::Rows(connection, sql, params);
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
    return FormatSql(" Select a.*, e.*, b.*, c.*, d.Idx") + FormatSql("   From Tb_Laundry a")
           + FormatSql("        Inner Join Tb_Customer e") + FormatSql("                On e.Id = a.Customer_Id")
           + FormatSql("        Inner Join Tb_Laundry_Good b") + FormatSql("                On b.Laundry_Idx = a.Idx")
           + FormatSql(statusJoin) + FormatSql("        Inner Join Tb_Laundry_Proc c")
           + FormatSql("                On c.Laundry_Good_Idx = b.Idx") + FormatSql("               And c.Cancel_YN = 0")
           + FormatSql("        Left Outer Join Tb_Laundry_Image d") + FormatSql("                On d.Laundry_Good_Idx = b.Idx");
}

TDBHashMapList garmentLineList(TDBConnection &connection, const TDBHashMap &parameter, const QString &head,
                               const QStringList &keys, BoundedMemo<quint64, QString> &texts)
{
    TDBHashMap params = OrderSql::Without(parameter, kTagLists);
    // The lists' values bound first; the text is built once per shape: the keys the call has
    // and the number of values of each list.
    QVarLengthArray<qsizetype, 8> counts;
    TTextShape shape;
    for (const QString &key : keys) {
        if (key == kTagLists[0] || key == kTagLists[1]) {
            counts.append(OrderSql::BindListOf(parameter, key, params));
            shape.Count(counts.back());
            shape.NoteLong(counts.back());
        } else {
            counts.append(shape.Has(parameter.ContainsKey(key)) ? 1 : -1);
        }
    }
    const auto build = [&] {
        Conditions conditions;
        for (qsizetype k = 0; k < keys.size(); ++k) {
            const QString &key = keys[k];
            if (counts[k] < 0)
                continue;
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
        static const QString order = FormatSql("  Order by +a.Idx, b.Idx, c.Idx");
        return head + conditions.text() + order;
    };
    return QueryRunner::Rows(connection, shape.Kept() ? texts.Get(shape.Key(), build) : build(), params);
}

} // namespace

TDBHashMapList TLaundryProcTable::SelectInComplate(TDBConnection &connection, const TDBHashMap &parameter)
{
    static const QString head = garmentLineHead("               And b.Laundry_Status in ('00', '01', '02')");
    static const QStringList keys = {"Customer_Id", "Out_Schedule_Date", "Fr_Date", "Tag_No", "Tag_Brn", "Idx"};
    static BoundedMemo<quint64, QString> texts(64);
    return garmentLineList(connection, parameter, head, keys, texts);
}

TDBHashMapList TLaundryProcTable::SelectComplate(TDBConnection &connection, const TDBHashMap &parameter)
{
    static const QString head = garmentLineHead("               And b.Laundry_Status = '03'");
    static const QStringList keys = {"Customer_Id", "Wardrobe_No", "Tag_No", "Tag_Brn", "Idx"};
    static BoundedMemo<quint64, QString> texts(64);
    return garmentLineList(connection, parameter, head, keys, texts);
}

TDBHashMapList TLaundryProcTable::SelectNotOutList(TDBConnection &connection, const TDBHashMap &parameter)
{
    TDBHashMap params = OrderSql::Without(parameter, kTagLists);
    // The lists' values bound first; the text is built once per shape: the keys the call has
    // and the number of values of each list.
    TTextShape shape;
    const bool idx = shape.Has(parameter.ContainsKey(QStringLiteral("Idx")));
    const bool customer = shape.Has(parameter.ContainsKey(QStringLiteral("Customer_Id")));
    const bool due = shape.Has(parameter.ContainsKey(QStringLiteral("Out_Schedule_Date")));
    const qsizetype tags = OrderSql::BindListOf(parameter, QStringLiteral("Tag_No"), params);
    const qsizetype brns = OrderSql::BindListOf(parameter, QStringLiteral("Tag_Brn"), params);
    shape.Count(tags);
    shape.Count(brns);
    shape.NoteLong(tags);
    shape.NoteLong(brns);
    const bool received = shape.Has(parameter.ContainsKey(QStringLiteral("Fr_Recv_Time")));
    const bool scheduled = shape.Has(parameter.ContainsKey(QStringLiteral("Fr_Out_Schedule_Date")));
    const bool completed = shape.Has(parameter.ContainsKey(QStringLiteral("Fr_Completion_Time")));
    const auto build = [&] {
        Conditions conditions;
        if (idx)
            conditions.add("Tb_Laundry.Idx = :Idx");
        if (customer)
            conditions.add("Tb_Laundry.Customer_Id = :Customer_Id");
        if (due)
            conditions.add("+Tb_Laundry_Good.Out_Schedule_Date <= :Out_Schedule_Date");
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
        static const QString order = FormatSql("  Order by +Tb_Laundry.Idx, Tb_Laundry_Good.Idx, Tb_Laundry_Proc.Idx");
        return head + conditions.text() + order;
    };
    static BoundedMemo<quint64, QString> texts(64);
    return QueryRunner::Rows(connection, shape.Kept() ? texts.Get(shape.Key(), build) : build(), params);
}

TDBHashMapList TLaundryProcTable::SelectStayLaundry(TDBConnection &connection, const TDBHashMap &parameter)
{
    Conditions conditions;
    if (parameter.ContainsKey(QStringLiteral("Customer_Id")))
        conditions.add("Tb_Laundry.Customer_Id = :Customer_Id");
    if (parameter.ContainsKey(QStringLiteral("Recv_Date")))
        conditions.add("+Tb_Laundry_Good.Recv_Date <= :Recv_Date");
    if (parameter.ContainsKey(QStringLiteral("Tag_No")))
        conditions.add("Tb_Laundry_Good.Tag_No = :Tag_No");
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
    return FormatSql(" Select c.Idx, c.Laundry_Good_Idx, a.Idx as Laundry_Idx, c.RCharge, c.SCharge, c.IAmt, c.Vat, b.Good_Idx")
           + FormatSql("   From Tb_Laundry a") + FormatSql("        Inner Join Tb_Laundry_Good b")
           + FormatSql("                On b.Laundry_Idx = a.Idx") + FormatSql(statusJoin)
           + FormatSql("        Inner Join Tb_Laundry_Proc c") + FormatSql("                On c.Laundry_Good_Idx = b.Idx")
           + FormatSql("               And c.RCharge > c.IAmt") + FormatSql("               And c.Cancel_YN = 0");
}

TDBHashMapList unpaidLines(TDBConnection &connection, const TDBHashMap &parameter, const QString &head)
{
    Conditions conditions;
    if (parameter.ContainsKey(QStringLiteral("Customer_Id")))
        conditions.add("a.Customer_Id = :Customer_Id");
    if (parameter.ContainsKey(QStringLiteral("Idx")))
        conditions.add("b.Idx = :Idx");
    static const QString order = FormatSql("  Order by a.Idx");
    return QueryRunner::Rows(connection, head + conditions.text() + order, parameter);
}

} // namespace

TDBHashMapList TLaundryProcTable::SelectOutAmtList(TDBConnection &connection, const TDBHashMap &parameter)
{
    static const QString head = unpaidLinesHead("               And b.Laundry_Status = '04'");
    return unpaidLines(connection, parameter, head);
}

TDBHashMapList TLaundryProcTable::SelectInAmtList(TDBConnection &connection, const TDBHashMap &parameter)
{
    static const QString head = unpaidLinesHead("               And b.Laundry_Status in ('00', '01', '02', '03')");
    return unpaidLines(connection, parameter, head);
}

TDBHashMapList TLaundryProcTable::SelectOutStandingAmtList(TDBConnection &connection, const TDBHashMap &parameter,
                                                           int AChoiceDiv)
{
    static const std::array<QString, kChoiceShapes> texts = textPerChoice([](int choiceDiv) {
        return FormatSql(" Select a.*, b.*, c.*, d.Idx") + FormatSql("   From Tb_Laundry a")
               + FormatSql("        Inner Join Tb_Laundry_Good b") + FormatSql("                On b.Laundry_Idx = a.Idx")
               + line(statusOfKind("b.Laundry_Status", choiceDiv)) + FormatSql("        Inner Join Tb_Laundry_Proc c")
               + FormatSql("                On c.Laundry_Good_Idx = b.Idx") + FormatSql("               And c.RCharge > c.IAmt")
               + FormatSql("               And c.Cancel_YN = 0") + FormatSql("        Left Outer Join Tb_Laundry_Image d")
               + FormatSql("                On d.Laundry_Good_Idx = b.Idx") + FormatSql("  Where a.Customer_Id = :Customer_Id")
               + FormatSql("  Order by a.Idx, b.Idx, c.Idx");
    });
    return QueryRunner::Rows(connection, texts[choiceShape(AChoiceDiv)], parameter);
}

TDBHashMapList TLaundryProcTable::SumOutStandingAmtList(TDBConnection &connection, const TDBHashMap &parameter,
                                                        int AChoiceDiv)
{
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
