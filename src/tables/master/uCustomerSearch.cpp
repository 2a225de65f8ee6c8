// The customer search of TCustomerTable: one search text against several columns, the
// initial-consonant match of names, and the owners of a receipt or of tag numbers.

#include "uCustomerTable.h"

#include "uMasterTableSql.h"
#include "foundation/uBoundedMemo.h"
#include "foundation/uDBConnection.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"

#include <QVarLengthArray>

#include <array>

namespace {

const QStringList kTextKeys{
    QStringLiteral("Id"),       QStringLiteral("Name"),     QStringLiteral("Phone_No"),    QStringLiteral("Tel_No01"),
    QStringLiteral("Tel_No02"), QStringLiteral("Tel_No03"), QStringLiteral("Tel_No04"),    QStringLiteral("Tel_No05"),
    QStringLiteral("Zip_Address"), QStringLiteral("Address"),
};
const QStringList kLikeKeys = kTextKeys.mid(2);

// The values a search binds beyond the caller's keys: the initial-consonant pattern, then the
// tags, then the branches, numbered on from one in that order.
enum class TOwnValue { Initial, Tag, Brn };

QString ownName(TOwnValue kind, int place)
{
    static const QString prefixes[] = {QStringLiteral("Initial_"), QStringLiteral("Tag_"), QStringLiteral("Brn_")};
    constexpr int kKept = 64;
    // The names of the first places, made once: a search binds a few.
    static const auto kept = [] {
        std::array<std::array<QString, kKept>, 3> names;
        for (int k = 0; k < 3; ++k)
            for (int n = 0; n < kKept; ++n)
                names[k][n] = prefixes[k] + QString::number(n + 1);
        return names;
    }();
    const int k = int(kind);
    return place <= kKept ? kept[k][place - 1] : prefixes[k] + QString::number(place);
}

// The markers of `count` own values from `first` on, or null when there are none.
QString ownMarkers(TOwnValue kind, int first, qsizetype count)
{
    if (count == 0)
        return QStringLiteral("null");
    QStringList markers;
    for (int n = 0; n < count; ++n)
        markers << u':' + ownName(kind, first + n);
    return markers.join(QStringLiteral(", "));
}

// The longest text a search uses: the search boxes take no more, and a name holds no more. A
// longer text (pasted, or from a caller of its own) is cut rather than sent on, so that no
// pattern reaches SQLite's limits.
constexpr qsizetype kLongestSearchText = 100;

// The text between the pattern's leading and trailing "%" cut to the longest a search uses,
// the wildcards kept.
QVariant cutSearchText(const QVariant &value)
{
    if (value.typeId() != QMetaType::QString)
        return value;
    const QString text = value.toString();
    if (text.size() <= kLongestSearchText + 2)
        return value;
    qsizetype from = 0;
    while (from < text.size() && text[from] == u'%')
        ++from;
    qsizetype to = text.size();
    while (to > from && text[to - 1] == u'%')
        --to;
    QString inner = text.mid(from, to - from);
    if (inner.size() > kLongestSearchText) {
        inner.truncate(kLongestSearchText);
        // A high surrogate cut from its pair would be a character of its own.
        if (inner.back().isHighSurrogate())
            inner.chop(1);
    }
    return QVariant(text.left(from) + inner + text.mid(to));
}

// The initial-consonant match as one glob pattern, position by position from the start of the
// name: an initial consonant stands for the range of its syllables, any other character for
// itself; Null when the text has no character. Written as a pattern bound to a statement of
// one text, not a clause per character, so that a search of any length is the same statement
// and SQLite's limit on the depth of an expression is never met.
QVariant consonantPattern(const QString &name)
{
    QString text = name;
    text.remove(u'%');
    QString pattern;
    qsizetype characters = 0;
    for (const char32_t ch : text.toUcs4()) {
        if (++characters > kLongestSearchText)
            break;
        // The pattern would end there; no name the counter stores holds one.
        if (ch == 0)
            return QVariant();
        const QString character = QString::fromUcs4(&ch, 1);
        const auto found = std::find(gConsonantList.begin(), gConsonantList.end(), character);
        if (found != gConsonantList.end()) {
            const auto k = std::size_t(found - gConsonantList.begin());
            pattern += u'[' + gConsonantFirstList[k] + u'-' + gConsonantLastList[k] + u']';
        } else if (ch == U'*' || ch == U'?' || ch == U'[') {
            pattern += u'[' + character + u']';
        } else {
            pattern += character;
        }
    }
    if (pattern.isEmpty())
        return QVariant();
    return QVariant(pattern + u'*');
}

// The tag texts of `"n1","n2"`: each quoted value; a text without quotes is one value.
QStringList quotedValues(const QString &text)
{
    QStringList values;
    qsizetype from = text.indexOf(u'"');
    while (from >= 0) {
        const qsizetype to = text.indexOf(u'"', from + 1);
        if (to < 0)
            break;
        values << text.mid(from + 1, to - from - 1);
        from = text.indexOf(u'"', to + 1);
    }
    if (values.isEmpty() && !text.trimmed().isEmpty())
        values << text.trimmed();
    return values;
}

// Step one of both searches: the customers the text matches, markers already rewritten so
// that the outer conditions get a Where of their own. A pattern bound straight to Like or Glob
// makes SQLite compile the statement again for every new value; written "+:x" it is a value like
// any other, and a search with the same keys is the same prepared statement whatever is typed.
QString textMatch(const TDBHashMap &parameter, const QString &initialMarker)
{
    QString sql = MasterTableSql::Lines({QStringLiteral("            Select distinct Id"),
                                         QStringLiteral("              From Tb_Customer"), QStringLiteral("           #And (")});
    if (parameter.ContainsKey(QStringLiteral("Id")))
        sql += FormatSql(QStringLiteral("                #Or Id = :Id"));
    if (parameter.ContainsKey(QStringLiteral("Name"))) {
        sql += FormatSql(QStringLiteral("                #Or Name Like +:Name"));
        if (!initialMarker.isEmpty())
            sql += FormatSql(QStringLiteral("                #Or Name Glob +") + initialMarker);
    }
    for (const QString &key : kLikeKeys) {
        if (parameter.ContainsKey(key))
            sql += FormatSql(QStringLiteral("                #Or %1 Like +:%1").arg(key));
    }
    sql += FormatSql(QStringLiteral("           )"));
    return TDBConnection::ReplaceQuery(sql);
}

// The caller's keys with the texts of the match cut to the longest a search uses.
TDBHashMap boundMap(const TDBHashMap &parameter, bool withTags)
{
    TDBHashMap bound;
    for (const QString &key : parameter.Keys()) {
        if (!withTags && (key == QLatin1String("Tag_No") || key == QLatin1String("Tag_Brn")))
            continue;
        const QVariant value = parameter.GetVariant(key);
        bound.Add(key, kLikeKeys.contains(key) || key == QLatin1String("Name") ? cutSearchText(value) : value);
    }
    return bound;
}

// What a search does with a key of its caller's: binds its value, binds it cut to the longest
// text a search uses, or leaves it to the search's own values (the tags).
enum class TKeyUse { Keep, Cut, Leave };

// The kinds of a search's own values in their order; their names follow from it.
using TOwnKinds = QVarLengthArray<TOwnValue, 16>;

TKeyUse callerKeyUse(const QString &key)
{
    if (key == QLatin1String("Tag_No") || key == QLatin1String("Tag_Brn"))
        return TKeyUse::Leave;
    return kLikeKeys.contains(key) || key == QLatin1String("Name") ? TKeyUse::Cut : TKeyUse::Keep;
}

// The key list a search binds: its caller's keys that it keeps, in their order, then the names
// of its own values. The counter searches again and again with maps of one key list, and the
// list bound is then made once for each shape. Each entry holds the caller's list it was made
// from, so that no other list is made at its address meanwhile.
std::shared_ptr<const TDBHashMapKeys> boundKeys(const std::shared_ptr<const TDBHashMapKeys> &from, quint64 shape,
                                                const TOwnKinds &ownKinds)
{
    struct Made {
        std::shared_ptr<const TDBHashMapKeys> from;
        quint64 shape = 0;
        std::shared_ptr<const TDBHashMapKeys> keys;
    };
    constexpr size_t kKept = 8;
    thread_local std::array<Made, kKept> made;
    thread_local size_t next = 0;
    for (const Made &m : made) {
        if (m.keys && m.from == from && m.shape == shape)
            return m.keys;
    }
    QStringList names;
    if (from) {
        for (const QString &key : from->Names) {
            if (callerKeyUse(key) != TKeyUse::Leave)
                names.append(key);
        }
    }
    int place = 0;
    for (const TOwnValue kind : ownKinds)
        names.append(ownName(kind, ++place));
    std::shared_ptr<const TDBHashMapKeys> keys = TDBHashMapKeys::Make(names);
    // A shape past the counts it keeps stands for more than one list: such a list is not kept.
    if ((shape & 0xffff) != 0xffff && ((shape >> 16) & 0xffff) != 0xffff) {
        made[next] = Made{from, shape, keys};
        next = (next + 1) % kKept;
    }
    return keys;
}

// The keys that shape the search's text, in the order of the shape's letters.
const QStringList kShapeKeys = kTextKeys + QStringList{QStringLiteral("Idx"),           QStringLiteral("Tag_No"),
                                                       QStringLiteral("Amt_Rank_Rate"), QStringLiteral("Fr_Visit_Date"),
                                                       QStringLiteral("NoVisit_Date"),  QStringLiteral("Customer_Type"),
                                                       QStringLiteral("Status"),        QStringLiteral("Limit")};

// Bit i: the caller's map has kShapeKeys[i]. The caller's few keys are each looked for in the
// short list of the shape's keys: comparing a few texts of their length costs less than hashing.
quint64 shapeKeysOf(const TDBHashMap &parameter)
{
    quint64 present = 0;
    for (const QString &key : parameter.Keys()) {
        for (int i = 0; i < kShapeKeys.size(); ++i) {
            if (kShapeKeys[i].size() == key.size() && kShapeKeys[i] == key) {
                present |= quint64(1) << i;
                break;
            }
        }
    }
    return present;
}

} // namespace

TDBHashMapList TCustomerTable::Search(TDBConnection &connection, const TDBHashMap &parameter, bool idSort)
{
    const auto has = [&](const QString &key) { return parameter.ContainsKey(key); };
    const quint64 present = shapeKeysOf(parameter);
    const bool anyText = (present & ((quint64(1) << kTextKeys.size()) - 1)) != 0;
    const bool useText = anyText || !(has(QStringLiteral("Idx")) || has(QStringLiteral("Tag_No")));

    // The values first: their number is all the text needs of them. The caller's values go in
    // the order of its keys, the tags left out and the texts of the match cut, then the search's
    // own values.
    const QStringList &callerKeys = parameter.Keys();
    QVariantList values;
    values.reserve(callerKeys.size() + 4);
    for (int i = 0; i < callerKeys.size(); ++i) {
        switch (callerKeyUse(callerKeys[i])) {
        case TKeyUse::Keep: values.append(parameter.ValueAt(i)); break;
        case TKeyUse::Cut: values.append(cutSearchText(parameter.ValueAt(i))); break;
        case TKeyUse::Leave: break;
        }
    }
    TOwnKinds ownKinds;
    const auto bindOwn = [&](TOwnValue kind, const QVariant &value) {
        ownKinds.append(kind);
        values.append(value);
    };
    const bool initial = useText && has(QStringLiteral("Name"));
    if (initial)
        bindOwn(TOwnValue::Initial, consonantPattern(parameter.GetStringDef(QStringLiteral("Name"), QString())));
    const int firstTag = int(ownKinds.size()) + 1;
    qsizetype tags = 0, brns = 0;
    bool withBrn = false;
    if (has(QStringLiteral("Tag_No"))) {
        const QStringList tagValues = quotedValues(parameter.GetStringDef(QStringLiteral("Tag_No"), QString()));
        tags = tagValues.size();
        for (const QString &tag : tagValues)
            bindOwn(TOwnValue::Tag, tag);
        const QVariant brn = parameter.GetVariant(QStringLiteral("Tag_Brn"));
        withBrn = has(QStringLiteral("Tag_Brn")) && !variantText::isNull(brn);
        if (withBrn) {
            const QStringList brnValues = quotedValues(variantText::toText(brn));
            brns = brnValues.size();
            for (const QString &value : brnValues)
                bindOwn(TOwnValue::Brn, value);
        }
    }
    const int firstBrn = firstTag + int(tags);

    // A search is typed again and again with the same keys: its text is made once per shape,
    // the keys present, the order and the number of tags and branches (the markers follow from
    // them). A shape past those counts is made each time.
    quint64 shape = 0;
    for (int i = 0; i < kShapeKeys.size(); ++i)
        shape = (shape << 1) | ((present >> i) & 1);
    shape = (shape << 1) | (idSort ? 1 : 0);
    shape = (shape << 1) | (initial ? 1 : 0);
    shape = (shape << 1) | (withBrn ? 1 : 0);
    shape = (shape << 16) | quint64(std::min<qsizetype>(tags, 0xffff));
    shape = (shape << 16) | quint64(std::min<qsizetype>(brns, 0xffff));
    static BoundedMemo<quint64, QString> texts(256);
    const auto makeText = [&] {
        QString members;
        if (useText)
            members += textMatch(parameter, initial ? u':' + ownName(TOwnValue::Initial, 1) : QString());
        if (has(QStringLiteral("Idx"))) {
            if (!members.isEmpty())
                members += FormatSql(QStringLiteral("             Union"));
            members += MasterTableSql::Lines({QStringLiteral("            Select distinct Customer_Id as Id"),
                                              QStringLiteral("              From Tb_Laundry"),
                                              QStringLiteral("             Where Idx = :Idx")});
        }
        if (has(QStringLiteral("Tag_No"))) {
            if (!members.isEmpty())
                members += FormatSql(QStringLiteral("             Union"));
            members += MasterTableSql::Lines(
                {QStringLiteral("            Select distinct b.Customer_Id as Id"), QStringLiteral("              From Tb_Laundry_Good a"),
                 QStringLiteral("                   Inner Join Tb_Laundry b"),
                 QStringLiteral("                           On b.Idx = a.Laundry_Idx"),
                 QStringLiteral("             Where a.Tag_No in (%1)").arg(ownMarkers(TOwnValue::Tag, firstTag, tags))});
            if (withBrn)
                members += FormatSql(QStringLiteral("               And a.Tag_Brn in (%1)").arg(ownMarkers(TOwnValue::Brn, firstBrn, brns)));
        }

        QString text = MasterTableSql::Lines({QStringLiteral(" Select distinct  a.*"), QStringLiteral("        ,c.*"),
                                              QStringLiteral("   From Tb_Customer a"), QStringLiteral("        Inner Join (")});
        text += members;
        text += MasterTableSql::Lines({QStringLiteral("        ) b On a.Id = b.Id"),
                                       QStringLiteral("        Left Outer Join Tb_Customer_Rank c"),
                                       QStringLiteral("                     On c.Customer_Id = a.Id"),
                                       QStringLiteral("                    And c.Statistic_Ym = :Statistic_Ym")});
        if (has(QStringLiteral("Amt_Rank_Rate")))
            text += FormatSql(QStringLiteral("   #And ifnull(c.Amt_Rank_Rate, 100) <= :Amt_Rank_Rate"));
        if (has(QStringLiteral("Fr_Visit_Date")))
            text += FormatSql(QStringLiteral("   #And a.Last_VisitTime Between :Fr_Visit_Date And :To_Visit_Date"));
        if (has(QStringLiteral("NoVisit_Date")))
            text += FormatSql(QStringLiteral("   #And a.Last_VisitTime < :NoVisit_Date"));
        if (has(QStringLiteral("Customer_Type")))
            text += FormatSql(QStringLiteral("   #And a.Customer_Type = :Customer_Type"));
        if (has(QStringLiteral("Status")))
            text += FormatSql(QStringLiteral("   #And a.Status = :Status"));
        // "+": a bound Limit hides the page size from the planner, which then walks every customer in
        // that order probing the matches; with the term written so, it reads the matches and sorts
        // them, as it chooses itself once it knows a page holds a hundred rows.
        text += FormatSql(idSort ? QStringLiteral("  Order by +a.Id") : QStringLiteral("  Order by +a.Name"));
        if (has(QStringLiteral("Limit")))
            text += MasterTableSql::Lines({QStringLiteral("  Limit :Limit"), QStringLiteral("  Offset :Offset")});
        return text;
    };
    const QString sql = tags < 0xffff && brns < 0xffff ? texts.Get(shape, makeText) : makeText();
    const TDBHashMap bound(boundKeys(parameter.KeyList(), shape, ownKinds), std::move(values));
    return QueryRunner::Rows(connection, sql, bound);
}

TDBHashMapList TCustomerTable::SearchStatistic(TDBConnection &connection, const TDBHashMap &parameter)
{
    QString sql = MasterTableSql::Lines({QStringLiteral(" Select Count(*) as Total_Count,"),
                                         QStringLiteral("        Sum(a.In_Amt) as Total_InAmt,"),
                                         QStringLiteral("        Sum(a.Out_Amt) as Total_OutAmt,"),
                                         QStringLiteral("        Sum(a.Balance) as Total_Balance,"),
                                         QStringLiteral("        Sum(a.Mileage) as Total_Mileage"),
                                         QStringLiteral("   From Tb_Customer a"), QStringLiteral("        Inner Join (")});
    sql += textMatch(parameter, QString());
    if (parameter.ContainsKey(QStringLiteral("Idx")))
        sql += MasterTableSql::Lines({QStringLiteral("             Union"), QStringLiteral("            Select Customer_Id as Id"),
                                      QStringLiteral("              From Tb_Laundry"), QStringLiteral("             Where Idx = :Idx")});
    if (parameter.ContainsKey(QStringLiteral("Tag_No")))
        sql += MasterTableSql::Lines({QStringLiteral("             Union"), QStringLiteral("            Select b.Customer_Id as Id"),
                                      QStringLiteral("              From Tb_Laundry_Good a"),
                                      QStringLiteral("                   Inner Join Tb_Laundry b"),
                                      QStringLiteral("                           On b.Idx = a.Laundry_Idx"),
                                      QStringLiteral("             Where a.Tag_No = :Tag_No")});
    sql += FormatSql(QStringLiteral("        ) b On a.Id = b.Id"));
    if (parameter.ContainsKey(QStringLiteral("Customer_Type")))
        sql += FormatSql(QStringLiteral("   #And a.Customer_Type = :Customer_Type"));
    if (parameter.ContainsKey(QStringLiteral("Status")))
        sql += FormatSql(QStringLiteral("   #And a.Status = :Status"));
    return QueryRunner::Rows(connection, sql, boundMap(parameter, true));
}
