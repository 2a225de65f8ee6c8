// The order search of TLaundryProcTable, which the shop-wide screens and the laundry screen's
// lists use: its statement made once per shape, its reception order sorted from the rows' keys.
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

const QStringList kListKeys = {QStringLiteral("Laundry_Status"), QStringLiteral("Tag_No"), QStringLiteral("Tag_Brn")};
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
        // The values bound last, under boundKeys: a search again sets the caller's values in
        // their places, and the lists' values stand, so no list of values is made per search.
        TDBHashMap params;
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
        // Every value of the caller's is set again before the run: one left from a search that
        // turned out not the same is never bound.
        TDBHashMap &params = lastSearch.params;
        int place = 0;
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
                params.SetValueAt(place++, *stored);
            }
        }
        if (same)
            return inOrder(QueryRunner::Rows(connection, lastSearch.text, params));
    }
    std::array<bool, 13> present{};
    // The lists' values where the map keeps them, or made here for a row of a result.
    std::array<const QVariant *, 3> lists{};
    std::array<QVariant, 3> madeLists;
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
        seen.params = params;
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
