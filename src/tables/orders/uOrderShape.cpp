/*
 * Builds and runs the statements of the order tables from their column descriptions, and holds the
 * SQL helpers those tables and the older-data conversion share. A write fills in missing times,
 * takes its text from the column rules and the state of the map, runs it and then journals the
 * map. Insert and update texts are kept per thread, keyed by the address of the table's
 * description and by which columns have values, so descriptions must stay in place and unchanged.
 * OrderSql reads and binds value lists, and OldReader lays out sorted temporary tables whose
 * rowids serve as page positions.
 */
#include "uOrderShape.h"

#include "foundation/uDBConnection.h"
#include "foundation/uMoneyRound.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uRowKeys.h"
#include "foundation/uSyncDataTable.h"
#include "foundation/uTolviaError.h"

#include <QJsonObject>
#include <QRegularExpression>

#include <array>
#include <memory>
#include <vector>

namespace {

// An SQL expression placed in the text, not a bound value: SQLite works it out when the statement
// runs, so a kept text still writes the current time.
const QString kNow = QStringLiteral("datetime('now', 'localtime')");

// Gives the SQL text for one column's value. Param and Datetime write their marker even when the
// map has no value; the optional kinds switch to a literal or the clock instead, so they need no
// binding then.
QString insertValue(const TOrderColumn &column, const TDBHashMap &parameter)
{
    const bool value = parameter.HasValue(column.Name);
    const QString param = u':' + column.Name;
    switch (column.Insert) {
    case TInsertValue::Param: return param;
    case TInsertValue::ParamOrNull: return value ? param : QStringLiteral("null");
    case TInsertValue::ParamOrEmpty: return value ? param : QStringLiteral("''");
    case TInsertValue::ParamOrNow: return value ? param : kNow;
    case TInsertValue::Datetime: return QStringLiteral("datetime(%1)").arg(param);
    case TInsertValue::DatetimeOrNull: return value ? QStringLiteral("datetime(%1)").arg(param) : QStringLiteral("null");
    case TInsertValue::DatetimeOrNow: return value ? QStringLiteral("datetime(%1)").arg(param) : kNow;
    case TInsertValue::Null: return QStringLiteral("null");
    }
    return param;
}

// Must agree with insertValue: false only for kinds whose text is the same with and without a
// value. A varying kind listed as false would let two different statements share one kept text,
// while the default of true costs at most some extra kept texts.
bool dependsOnValue(TInsertValue insert)
{
    switch (insert) {
    case TInsertValue::Param: case TInsertValue::Datetime: case TInsertValue::Null: return false;
    default: return true;
    }
}

// Names and values grow in the same pass, so the two lists cannot get out of step.
QString buildInsertSql(const TOrderTableSpec &spec, const TDBHashMap &parameter)
{
    QString sql = FormatSql(u' ' + spec.Shape.InsertVerb) + FormatSql(QStringLiteral("   Into %1(").arg(spec.Shape.Table));
    QString values = FormatSql(QStringLiteral(" Values("));
    bool first = true;
    for (const TOrderColumn &column : spec.Columns) {
        const QString comma = first ? QStringLiteral("   ") : QStringLiteral("   ,");
        sql += FormatSql(comma + column.Name);
        values += FormatSql(comma + insertValue(column, parameter));
        first = false;
    }
    return sql + FormatSql(QStringLiteral(" )")) + values + FormatSql(QStringLiteral(" )"));
}

// Tells three states of a column apart: not in the map, held as null, held with a value. For a
// held null, Plain still writes the marker, Nullable writes the word null and NonNull writes
// nothing. Always and Replace write a line even when the key is missing, the first as a marker and
// the second as null.
QString setLine(const TOrderColumn &column, const TDBHashMap &parameter)
{
    const QString &name = column.Name;
    const bool held = parameter.ContainsKey(name);
    const bool value = parameter.HasValue(name);
    const QString plain = QStringLiteral("   #Set ,%1 = :%1").arg(name);
    const QString null = QStringLiteral("   #Set ,%1 = null").arg(name);
    switch (column.Update) {
    case TUpdateSet::None: return {};
    case TUpdateSet::Plain: return held ? plain : QString();
    case TUpdateSet::Nullable: return held ? (value ? plain : null) : QString();
    case TUpdateSet::NonNull: return value ? plain : QString();
    case TUpdateSet::Time: return held ? QStringLiteral("   #Set ,%1 = datetime(:%1)").arg(name) : QString();
    case TUpdateSet::Always: return plain;
    case TUpdateSet::Replace: return value ? plain : null;
    }
    return {};
}

// Only a missing key is filled; a key held with null stays null. The clock is read at most once,
// so Modify_Time and Reg_Time filled together are equal.
void fillTimes(const QStringList &columns, TDBHashMap &parameter)
{
    QString now; // read from the clock only when a time is missing
    for (const QString &column : columns) {
        if (!parameter.ContainsKey(column)) {
            if (now.isEmpty())
                now = QueryRunner::NowText();
            parameter.Add(column, now);
        }
    }
}

} // namespace

// Sets the usual defaults from the column list. Delete filter and order are copied from Key as it
// stands here, so a table that changes Key afterwards has to set them too.
TOrderTableSpec::TOrderTableSpec(const QString &table, const QString &tableDiv, const QList<TOrderColumn> &columns)
    : Columns(columns)
{
    Shape.Table = table;
    Shape.TableDiv = tableDiv;
    Shape.Paging = false;
    for (const TOrderColumn &column : columns)
        Shape.Columns.append({column.Name, column.Kind});
    // Reg_Time is filled on insert only, so an update leaves the first registration time alone
    // unless the caller supplies one.
    if (Shape.HasColumn(QStringLiteral("Modify_Time"))) {
        InsertTimes = {QStringLiteral("Modify_Time")};
        UpdateTimes = {QStringLiteral("Modify_Time")};
    }
    if (Shape.HasColumn(QStringLiteral("Reg_Time")))
        InsertTimes.append(QStringLiteral("Reg_Time"));
    DeleteFilters = {Key};
    Shape.OrderBy = Key;
}

namespace {

// Where each column of the table stands among the map's keys, -1 for none: learnt once for a key
// list that maps share (the rows of one shape, written again and again), else looked up.
struct ColumnPlaces {
    const TOrderTableSpec *spec = nullptr;
    // Holding the pointer keeps the key list alive, so its address cannot come back as another
    // list and match this entry by mistake.
    std::shared_ptr<const TDBHashMapKeys> keys;
    std::vector<int> places;
};

// The reference points into storage of this thread that a later call may overwrite, so callers
// finish with it before asking for another map's places.
const std::vector<int> &columnPlaces(const TOrderTableSpec &spec, const TDBHashMap &parameter)
{
    const auto lookUp = [&](std::vector<int> &places) {
        places.clear();
        places.reserve(size_t(spec.Columns.size()));
        const QStringList &keys = parameter.Keys();
        // With columns A, B, C and keys A, C: A is found at 0, B is searched for and gets -1, and
        // C is then met directly at 1. Any other key order still works, only with more searches.
        int next = 0;
        for (const TOrderColumn &column : spec.Columns) {
            // The keys mostly come in the columns' order: the next one is looked at first.
            const int place = next < keys.size() && keys[next] == column.Name ? next : int(keys.indexOf(column.Name));
            places.push_back(place);
            if (place >= 0)
                next = place + 1;
        }
    };
    const std::shared_ptr<const TDBHashMapKeys> &keys = parameter.KeyList();
    // A list that no other holder shares is unlikely to be met again, so its places go into one
    // reused vector and push nothing out of the kept entries.
    if (!keys || keys.use_count() < 2) {
        thread_local std::vector<int> own;
        lookUp(own);
        return own;
    }
    constexpr size_t kKept = 16;
    thread_local std::array<ColumnPlaces, kKept> kept;
    thread_local size_t next = 0;
    for (const ColumnPlaces &known : kept) {
        if (known.spec == &spec && known.keys == keys)
            return known.places;
    }
    // The entries are replaced in turn, the oldest first, once all sixteen are taken.
    ColumnPlaces &fresh = kept[next];
    next = (next + 1) % kKept;
    fresh.spec = &spec;
    fresh.keys = keys;
    lookUp(fresh.places);
    return fresh.places;
}

// Whether the map's entry at the place holds a value that is not Null; none at -1.
bool valueAt(const TDBHashMap &parameter, int place)
{
    if (place < 0)
        return false;
    // StoredValueAt may give no pointer; the value is then asked for through ValueAt.
    if (const QVariant *stored = parameter.StoredValueAt(place))
        return !variantText::isNull(*stored);
    return !variantText::isNull(parameter.ValueAt(place));
}

// The text kept for the shape, built when this thread meets the shape first.
template <typename Build>
QString keptText(const QByteArray &shape, const Build &build)
{
    thread_local QHash<QByteArray, QString> built;
    const auto known = built.constFind(shape);
    if (known != built.constEnd())
        return known.value();
    // Bounds the memory by starting over at 256 texts. Strings handed out earlier stay valid,
    // since QString shares its data by count.
    if (built.size() >= 256)
        built.clear();
    return built.insert(shape, build()).value();
}

// The table's description itself opens the shape of its statements: a text is kept for one table.
QByteArray shapeOf(const TOrderTableSpec &spec, char statement)
{
    // The bytes of the address are the table's mark, and the statement letter keeps insert and
    // update texts of one table apart. A description that died and left its address to another
    // would bring up the wrong table's text.
    const TOrderTableSpec *const address = &spec;
    QByteArray shape(reinterpret_cast<const char *>(&address), sizeof address);
    shape.append(statement);
    shape.reserve(shape.size() + spec.Columns.size());
    return shape;
}

} // namespace

QString OrderShape::InsertSql(const TOrderTableSpec &spec, const TDBHashMap &parameter)
{
    // The text depends only on the table and on which of its optional columns the map gives a
    // value; a reception writes the same few shapes dozens of times, so each thread keeps the
    // texts it built.
    const std::vector<int> &places = columnPlaces(spec, parameter);
    // The last texts of this thread by table, key list and the columns given a value, known
    // again without a shape's text made and hashed: a table of up to 128 columns.
    struct Recent {
        const TOrderTableSpec *spec = nullptr;
        std::shared_ptr<const TDBHashMapKeys> keys;
        // One bit for each column: column 70 is bit 6 of the second word.
        std::array<quint64, 2> given{};
        QString text;
    };
    constexpr size_t kRecent = 8;
    thread_local std::array<Recent, kRecent> recent;
    thread_local size_t nextRecent = 0;
    // The quick way compares key lists by pointer, which pays only when several holders share the
    // list; 128 is what the two words can mark.
    const bool kept = spec.Columns.size() <= 128 && parameter.KeyList() && parameter.KeyList().use_count() > 1;
    std::array<quint64, 2> given{};
    QByteArray shape;
    if (!kept)
        shape = shapeOf(spec, 'i');
    // Columns whose text never varies are left out of the mark. In Tb_Laundry only Idx,
    // Delivery_ReqDate and Delivery_Comment count, so a map with just Delivery_ReqDate gives
    // "010", or bit 3 in the quick form, and the table has at most eight insert texts.
    for (qsizetype c = 0; c < spec.Columns.size(); ++c) {
        if (!dependsOnValue(spec.Columns[c].Insert))
            continue;
        const bool value = valueAt(parameter, places[size_t(c)]);
        if (kept) {
            if (value)
                given[size_t(c / 64)] |= quint64(1) << (c % 64);
        } else {
            shape.append(value ? '1' : '0');
        }
    }
    if (!kept)
        return keptText(shape, [&] { return buildInsertSql(spec, parameter); });
    for (const Recent &r : recent) {
        if (r.spec == &spec && r.keys == parameter.KeyList() && r.given == given)
            return r.text;
    }
    // Spells the bits out in the same form as the direct way, so both find the same kept text.
    shape = shapeOf(spec, 'i');
    for (qsizetype c = 0; c < spec.Columns.size(); ++c) {
        if (dependsOnValue(spec.Columns[c].Insert))
            shape.append((given[size_t(c / 64)] >> (c % 64)) & 1 ? '1' : '0');
    }
    Recent &fresh = recent[nextRecent];
    nextRecent = (nextRecent + 1) % kRecent;
    fresh = Recent{&spec, parameter.KeyList(), given, keptText(shape, [&] { return buildInsertSql(spec, parameter); })};
    return fresh.text;
}

// Returns the kept update text for this table and these column states, building it on the first
// meeting. The key appears only in the Where line and never among the set lines, so an update
// cannot renumber a row.
QString OrderShape::UpdateSql(const TOrderTableSpec &spec, const TDBHashMap &parameter)
{
    // As the insert's: the text depends only on which columns the map holds and which of them
    // hold a value.
    const std::vector<int> &places = columnPlaces(spec, parameter);
    QByteArray shape = shapeOf(spec, 'u');
    for (qsizetype c = 0; c < spec.Columns.size(); ++c) {
        const int place = places[size_t(c)];
        // Three marks are needed because a held null and a missing key can give different lines:
        // Nullable writes null for '1' and nothing for '0'.
        shape.append(place < 0 ? '0' : valueAt(parameter, place) ? '2' : '1');
    }
    return keptText(shape, [&] {
        QString sql = FormatSql(QStringLiteral(" Update %1").arg(spec.Shape.Table));
        for (const TOrderColumn &column : spec.Columns) {
            if (column.Name == spec.Key)
                continue;
            const QString line = setLine(column, parameter);
            if (!line.isEmpty())
                sql += FormatSql(line);
        }
        return sql + FormatSql(QStringLiteral("  Where %1 = :%1").arg(spec.Key));
    });
}

// Only the filters the map holds become conditions, so the caller must supply the ones that limit
// the delete. A filter held as null compares with null, which no row equals.
QString OrderShape::DeleteSql(const TOrderTableSpec &spec, const TDBHashMap &parameter)
{
    QString sql = FormatSql(QStringLiteral(" Delete")) + FormatSql(QStringLiteral("   From %1").arg(spec.Shape.Table));
    for (const QString &filter : spec.DeleteFilters) {
        if (parameter.ContainsKey(filter))
            sql += FormatSql(QStringLiteral("   #And %1 = :%1").arg(filter));
    }
    return sql;
}

// The order matters: times go into the map before the statement is built, and the new key goes in
// before the journal, so the journalled map carries both. The caller's map keeps these additions.
void OrderShape::Insert(TDBConnection &connection, const TOrderTableSpec &spec, TDBHashMap &parameter)
{
    fillTimes(spec.InsertTimes, parameter);
    QueryRunner::Exec(connection, InsertSql(spec, parameter),
                      spec.InsertBindsNonNull ? parameter.WithoutNulls() : parameter);
    // The rows of one shape given their new key still share one key list.
    if (spec.Shape.HasColumn(spec.Key))
        RowKeys::AddShared(parameter, spec.Key, connection.GetLastIncrementValue());
    OrderSql::Journal(connection, spec.Shape.TableDiv, JobCode::Insert, parameter);
}

// Uses one fixed text for all rows, so the choice Insert makes while building its text is made
// here in SQL for each row. A null bound for a ParamOrEmpty column becomes '' through IfNull, and
// datetime(null) is already null, so DatetimeOrNull needs no case of its own.
TBulkInsert OrderShape::BulkInsert(TDBConnection &connection, const TOrderTableSpec &spec)
{
    // The value of each column as Insert writes it, over whatever the row holds: a place bound
    // to null gives what Insert writes for a missing value.
    const bool required = spec.InsertBindsNonNull;
    QList<TBulkColumn> columns;
    for (const TOrderColumn &column : spec.Columns) {
        switch (column.Insert) {
        case TInsertValue::Param: columns.append({column.Name, QStringLiteral("?"), required}); break;
        case TInsertValue::ParamOrNull: columns.append({column.Name, QStringLiteral("?")}); break;
        case TInsertValue::ParamOrEmpty: columns.append({column.Name, QStringLiteral("IfNull(?, '')")}); break;
        case TInsertValue::ParamOrNow: columns.append({column.Name, QStringLiteral("IfNull(?, %1)").arg(kNow)}); break;
        case TInsertValue::Datetime: columns.append({column.Name, QStringLiteral("datetime(?)"), required}); break;
        case TInsertValue::DatetimeOrNull: columns.append({column.Name, QStringLiteral("datetime(?)")}); break;
        case TInsertValue::DatetimeOrNow:
            // Tests the bound value and not the result: datetime of an unreadable text is null,
            // and Insert writes that null as well. IfNull around datetime(?) would put the current
            // time there. The row's value is needed at both markers.
            columns.append({column.Name, QStringLiteral("Case When ? Is Null Then %1 Else datetime(?) End").arg(kNow)});
            break;
        case TInsertValue::Null: columns.append({column.Name, QStringLiteral("null")}); break;
        }
    }
    return TBulkInsert(connection, spec.Shape.Table, columns, spec.Shape.TableDiv,
                       spec.Shape.HasColumn(spec.Key) ? spec.Key : QString(), spec.InsertTimes);
}

// The filled-in Modify_Time reaches both the row and the journal. Whether nulls are bound follows
// the table's column rules, since a Plain column held as null still has its marker in the text.
void OrderShape::Update(TDBConnection &connection, const TOrderTableSpec &spec, TDBHashMap &parameter)
{
    fillTimes(spec.UpdateTimes, parameter);
    QueryRunner::Exec(connection, UpdateSql(spec, parameter),
                      spec.UpdateBindsNonNull ? parameter.WithoutNulls() : parameter);
    OrderSql::Journal(connection, spec.Shape.TableDiv, JobCode::Update, parameter);
}

void OrderShape::Delete(TDBConnection &connection, const TOrderTableSpec &spec, const TDBHashMap &parameter)
{
    QueryRunner::Exec(connection, DeleteSql(spec, parameter), parameter);
    // The journal gets the map the caller passed, that is the filters of the delete and not the
    // rows removed.
    if (spec.JournalDelete)
        OrderSql::Journal(connection, spec.Shape.TableDiv, JobCode::Delete, parameter);
}

TDBHashMapList OrderShape::Select(TDBConnection &connection, const TOrderTableSpec &spec, const TDBHashMap &parameter)
{
    return TableShape::Select(connection, spec.Shape, parameter);
}

// Reads on from a key instead of skipping rows: the caller passes the last key it received as the
// next `after`. Rows deleted or added behind that key do not shift the next part, and fewer rows
// than the limit means the end was reached.
TDBHashMapList OrderShape::SelectAfter(TDBConnection &connection, const TOrderTableSpec &spec, qint64 after, int limit)
{
    const QString sql = FormatSql(QStringLiteral(" Select *")) + FormatSql(QStringLiteral("   From %1").arg(spec.Shape.Table))
                        + FormatSql(QStringLiteral("  Where %1 > :After").arg(spec.Key))
                        + FormatSql(QStringLiteral("  Order by %1").arg(spec.Key)) + FormatSql(QStringLiteral("  Limit :Limit"));
    TDBHashMap parameter;
    parameter.Add(QStringLiteral("After"), after);
    parameter.Add(QStringLiteral("Limit"), limit);
    return QueryRunner::Rows(connection, sql, parameter);
}

// Takes its conditions from CountFilters, a list of its own apart from the delete and select
// filters.
int OrderShape::Count(TDBConnection &connection, const TOrderTableSpec &spec, const TDBHashMap &parameter)
{
    QString sql = FormatSql(QStringLiteral(" Select Count(*) as Cnt")) + FormatSql(QStringLiteral("   From %1").arg(spec.Shape.Table));
    for (const QString &filter : spec.CountFilters) {
        if (parameter.ContainsKey(filter))
            sql += FormatSql(QStringLiteral("   #And %1 = :%1").arg(filter));
    }
    return OrderSql::ScalarInt(connection, sql, parameter);
}

namespace {

// Both JSON readers below use this one rule, so a row converts alike whether it comes as an object
// or as text.
QVariant orderJsonValue(const TTableColumn &column, const QJsonValue &value)
{
    return column.Kind == TColumnKind::Text ? OrderSql::JsonTextValue(value, column.Name)
                                            : TableShape::JsonColumnValue(column, value);
}

} // namespace

void OrderShape::JsonToMap(const TOrderTableSpec &spec, const QJsonObject &row, TDBHashMap &map)
{
    TableShape::JsonToMap(spec.Shape, row, map, orderJsonValue);
}

bool OrderShape::JsonTextToMap(const TOrderTableSpec &spec, QByteArrayView json, TDBHashMap &map)
{
    return TableShape::JsonTextToMap(spec.Shape, json, map, orderJsonValue);
}

namespace OrderSql {

TDBHashMap Without(const TDBHashMap &map, const QStringList &keys)
{
    // Mostly the map has none of the keys (a search by customer or by period has no list): it
    // goes as it is, shared, rather than made anew key by key.
    const QStringList &names = map.Keys();
    qsizetype first = 0;
    while (first < names.size() && !keys.contains(names[first]))
        ++first;
    if (first == names.size())
        return map;
    // `first` is the place of the first key to leave out. With names A, B, C, D and B to drop it
    // is 1: A is copied without a second look, B is skipped, and C and D are checked.
    TDBHashMap result;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (i < first || (i > first && !keys.contains(names[i])))
            result.Add(names[i], map.ValueAt(int(i)));
    }
    return result;
}

// Reads "A", "B" as the two values A and B. Blanks inside the quotes are kept, "" is one empty
// value, and a quote cannot be part of a value. An empty text, a comma at the end or anything else
// outside the form throws, so a returned list has at least one value.
QStringList QuotedList(const QString &key, const QString &text)
{
    // The form ^\s*"[^"]*"(\s*,\s*"[^"]*")*\s*$, read in one pass: a search by tag reads its
    // list on every call.
    const auto blank = [](QChar c) {
        return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
    };
    const qsizetype n = text.size();
    qsizetype at = 0;
    QStringList values;
    const auto skipBlanks = [&] {
        while (at < n && blank(text[at]))
            ++at;
    };
    const auto fail = [&] {
        return TolviaError(QStringLiteral("%1 목록의 형식이 올바르지 않습니다: %2").arg(key, text));
    };
    skipBlanks();
    // Each round starts where a quote must stand, at the beginning or after a comma, which is why
    // a trailing comma fails here.
    for (;;) {
        if (at >= n || text[at] != u'"')
            throw fail();
        const qsizetype close = text.indexOf(u'"', at + 1);
        if (close < 0)
            throw fail();
        values.append(text.mid(at + 1, close - at - 1));
        at = close + 1;
        skipBlanks();
        if (at >= n)
            return values;
        if (text[at] != u',')
            throw fail();
        ++at;
        skipBlanks();
    }
}

// Adds the values and returns the matching markers: key Tag with two values binds Tag_1 and Tag_2
// and gives (:Tag_1, :Tag_2). An empty list binds nothing and gives ().
QString BindList(const QString &key, const QStringList &values, TDBHashMap &params)
{
    for (qsizetype i = 0; i < values.size(); ++i)
        params.Add(ListName(key, i), values[i]);
    return ListMarkers(key, values.size());
}

// Places count from 0 and names from 1, so place 0 of Tag is Tag_1. The binding and the marker
// text both take names from here, which keeps them equal.
QString ListName(const QString &key, qsizetype place)
{
    // The names of the first places of the last keys, made once on each thread: a search binds
    // a few list values on every call.
    constexpr qsizetype kKept = 16;
    struct Names {
        QString key;
        std::array<QString, kKept> names;
    };
    thread_local std::array<Names, 4> kept;
    thread_local size_t next = 0;
    if (place < kKept) {
        for (Names &known : kept) {
            // Shared data proves equality without comparing characters. The equality test skips
            // unused entries, whose null key QString would otherwise count as equal to an empty
            // one.
            if (known.key.isSharedWith(key) || (!known.key.isNull() && known.key == key)) {
                QString &name = known.names[size_t(place)];
                // Names are made on first use, place by place, so a short list does not pay for
                // sixteen.
                if (name.isNull())
                    name = key + u'_' + QString::number(place + 1);
                return name;
            }
        }
        Names &fresh = kept[next];
        next = (next + 1) % kept.size();
        fresh = Names{key, {}};
        fresh.names[size_t(place)] = key + u'_' + QString::number(place + 1);
        return fresh.names[size_t(place)];
    }
    return key + u'_' + QString::number(place + 1);
}

// Needs only the count, so the text can be written apart from the binding, for instance from what
// BindListOf returns.
QString ListMarkers(const QString &key, qsizetype count)
{
    QString text(u'(');
    for (qsizetype i = 0; i < count; ++i) {
        if (i > 0)
            text += QStringLiteral(", ");
        text += u':' + ListName(key, i);
    }
    return text + u')';
}

QStringList ListValuesOf(const QString &key, const QVariant &value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList();
    // A text, as lists mostly come, is read where it is; the last few of this thread are kept
    // read, as a screen searches by the same tags or statuses again and again.
    if (value.typeId() == QMetaType::QString && !variantText::isNull(value)) {
        // Valid only because the type was just checked: the variant's data is then a QString,
        // which is read without a conversion.
        const QString &text = *static_cast<const QString *>(value.constData());
        struct Read {
            QString key;
            QString text;
            QStringList values;
        };
        thread_local std::array<Read, 4> read;
        thread_local size_t next = 0;
        for (const Read &r : read) {
            if ((r.text.isSharedWith(text) || (!r.text.isNull() && r.text == text)) && r.key == key)
                return r.values;
        }
        // Read before an entry is replaced, so a malformed text throws and leaves the kept ones as
        // they were.
        QStringList values = QuotedList(key, text);
        read[next] = Read{key, text, values};
        next = (next + 1) % read.size();
        return values;
    }
    return QuotedList(key, variantText::toText(value));
}

QStringList ListValues(const TDBHashMap &parameter, const QString &key)
{
    const QVariant value = parameter.GetVariant(key);
    // The text is the value's own unless it reads as none, which GetString refuses as it always has.
    if (value.typeId() != QMetaType::QStringList && variantText::isNull(value))
        return QuotedList(key, parameter.GetString(key));
    return ListValuesOf(key, value);
}

// Returns -1 when the map has no value for the key, which means no condition at all, unlike 0 for
// a string list without entries. A text never gives 0, as it yields at least one value or throws.
qsizetype BindListOf(const TDBHashMap &parameter, const QString &key, TDBHashMap &params)
{
    if (!parameter.HasValue(key))
        return -1;
    const QStringList values = ListValues(parameter, key);
    for (qsizetype i = 0; i < values.size(); ++i)
        params.Add(ListName(key, i), values[i]);
    return values.size();
}

// The upper end is open and one second later, so the whole last second counts: up to 10:00:00
// still takes 10:00:00.5 and stops before 10:00:01. The column stands bare, so an index on it can
// serve the search.
QString TimeRange(const QString &column, const QString &from, const QString &to)
{
    return QStringLiteral("%1 >= datetime(:%2) And %1 < datetime(:%3, '+1 second')").arg(column, from, to);
}

// Takes the whole last day, whether the column holds a day alone or a day with a time, because
// everything before the following day is included. The first day is compared as given, so it must
// be in the stored form.
QString DayRange(const QString &column, const QString &from, const QString &to)
{
    return QStringLiteral("%1 >= :%2 And %1 < date(:%3, '+1 day')").arg(column, from, to);
}

// Does nothing for a table without a journal code or on a connection that is not journalled; the
// map is turned into JSON only when both allow it.
void Journal(TDBConnection &connection, const QString &tableDiv, const QString &jobCode, const TDBHashMap &map)
{
    if (!tableDiv.isEmpty() && connection.Journalled())
        TSyncDataTable::InsertUtf8(connection, tableDiv, jobCode, map.ToJsonUtf8());
}

QVariant JsonTextValue(const QJsonValue &value, const QString &name)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        // toInteger gives 0 for a number that is not whole, so 2.5 fails the comparison and
        // becomes "2.5", while 5 becomes "5". Whole numbers avoid the double form, which keeps six
        // digits and would turn 1234567 into "1.23457e+06".
        return number == double(value.toInteger()) ? QString::number(value.toInteger()) : QString::number(number);
    }
    return JsonStringValue(value, name);
}

// A missing or null result counts as 0, so callers cannot tell it from a real zero.
int ScalarInt(TDBConnection &connection, const QString &sql, const TDBHashMap &params)
{
    const QVariant value = QueryRunner::Scalar(connection, sql, params);
    return variantText::isNull(value) ? 0 : int(variantText::toInt(value));
}

} // namespace OrderSql

namespace OldReader {

// A map without Offset is not a first page, even though it may read from the start.
bool IsFirstPage(const TDBHashMap &parameter)
{
    return parameter.HasValue(QStringLiteral("Offset"))
           && variantText::toInt(parameter.GetVariant(QStringLiteral("Offset"))) == 0;
}

QString PageClause(const TDBHashMap &parameter)
{
    return parameter.ContainsKey(QStringLiteral("Limit")) ? FormatSql(QStringLiteral("  Limit :Limit OffSet :Offset"))
                                                          : QString();
}

// Creating the table from a sorted select numbers its rowids 1, 2, 3 and on in that order, and the
// paging and range reads depend on this. `select` must therefore end with its own Order by. The
// drop clears a table left by an earlier run on this connection.
void LayOutOrder(TDBConnection &connection, const QString &table, const QString &select)
{
    DropOrder(connection, table);
    QueryRunner::Exec(connection, FormatSql(QStringLiteral(" Create Temp Table %1 As").arg(table)) + select);
}

// The temp prefix keeps the drop away from a table of the same name in the other databases.
void DropOrder(TDBConnection &connection, const QString &table)
{
    QueryRunner::Exec(connection, FormatSql(QStringLiteral(" Drop Table If Exists temp.%1").arg(table)));
}

// Pages by rowid range: Offset 200 with Limit 100 reads rows 201 to 300 directly, without stepping
// over the first 200. It is exact only because LayOutOrder leaves the rowids without gaps.
QString OrderPageClause(const QString &alias, const TDBHashMap &parameter)
{
    const QString page = parameter.ContainsKey(QStringLiteral("Limit"))
                             ? FormatSql(QStringLiteral("  Where %1.rowid > :Offset And %1.rowid <= :Offset + :Limit").arg(alias))
                             : QString();
    return page + FormatSql(QStringLiteral("  Order by %1.rowid").arg(alias));
}

// Drops the links of any earlier run with the table; createSql has to name the same table in
// OldDatabase.
void RecreateLinkTable(TDBConnection &connection, const QString &table, const QString &createSql)
{
    QueryRunner::Exec(connection, FormatSql(QStringLiteral(" Drop Table If Exists OldDatabase.%1").arg(table)));
    QueryRunner::Exec(connection, createSql);
}

int Count(TDBConnection &connection, const QString &sql)
{
    return OrderSql::ScalarInt(connection, sql, {});
}

// The condition goes into the text as SQL, not as a bound value, and an empty one counts the whole
// laid-out table.
int CountOrder(TDBConnection &connection, const QString &table, const QString &condition)
{
    QString sql = FormatSql(QStringLiteral(" Select Count(*) as Cnt")) + FormatSql(QStringLiteral("   From temp.%1").arg(table));
    if (!condition.isEmpty())
        sql += FormatSql(QStringLiteral("  Where %1").arg(condition));
    return Count(connection, sql);
}

// Builds one condition that holds only when every column has a storage type of its group. typeof
// looks at the stored form, so the text '5' fails as a number but passes in readAsText, and a null
// passes only there. Without any columns the result is empty.
QString PlainForms(const QString &alias, const QStringList &numbers, const QStringList &texts, const QStringList &readAsText)
{
    QStringList checks;
    for (const QString &column : numbers)
        checks << QStringLiteral("typeof(%1.%2) = 'integer'").arg(alias, column);
    for (const QString &column : texts)
        checks << QStringLiteral("typeof(%1.%2) = 'text'").arg(alias, column);
    for (const QString &column : readAsText)
        checks << QStringLiteral("typeof(%1.%2) In ('text', 'integer', 'null')").arg(alias, column);
    return checks.join(QStringLiteral(" And "));
}

// Both limits are included. The parentheses keep a sum or other compound expression whole in front
// of Between.
QString WithinAmounts(const QString &expression)
{
    return QStringLiteral("(%1) Between %2 And %3").arg(expression).arg(-MoneyRound::kMaxAmount).arg(MoneyRound::kMaxAmount);
}

// Takes the larger of SQLite's own key counter and the highest Idx in the table, because the
// counter remembers keys of deleted rows: with 120 in the counter and 115 as the highest row the
// answer is 120, and the next key is 121. Each side needs its IfNull, since Max of two values is
// null when either is; an empty table that never had a row gives 0.
qint64 LastIdx(TDBConnection &connection, const QString &table)
{
    return variantText::toInt(QueryRunner::Scalar(
        connection, FormatSql(QStringLiteral(" Select Max(IfNull((Select seq From sqlite_sequence Where name = '%1'), 0),").arg(table))
                        + FormatSql(QStringLiteral("            IfNull((Select Max(Idx) From %1), 0))").arg(table))));
}

} // namespace OldReader
