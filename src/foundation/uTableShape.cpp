/*
 * Turns a table's spec and a map of values into SQL text, runs it through QueryRunner, and records
 * inserts, updates and deletes in the journal. The map decides much of the text: filters, update
 * columns and key conditions appear when the map holds them, and the write calls first add the
 * missing times so that the row and its journal entry agree. The other direction restores a map
 * from a JSON row, either from a parsed object or by a quick pass over the text that hands
 * anything unusual back by returning false. Both ways mark the filled columns in a pattern and end
 * in the same step, so their maps are built alike. Column places, insert texts, key lists and
 * UTF-8 names are cached in the spec, so its columns must stay as they are once it is in use.
 */
#include "uTableShape.h"

#include "uDBConnection.h"
#include "uLog.h"
#include "uMoneyRound.h"
#include "uNumberRanges.h"
#include "uQueryRunner.h"
#include "uSyncDataTable.h"
#include "uTolviaError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

const QString kRegTime = QStringLiteral("Reg_Time");

// The place of each column by its name, worked out once a spec.
std::shared_ptr<const QHash<QString, int>> columnPlaces(const TTableSpec &spec)
{
    // One value is kept per spec, so the empty cache key is enough. Should two columns bear the
    // same name, the later place wins.
    return spec.ColumnPlaces.Get(QByteArray(), [&] {
        auto byName = std::make_shared<QHash<QString, int>>();
        for (qsizetype i = 0; i < spec.Columns.size(); ++i)
            byName->insert(spec.Columns[i].Name, int(i));
        return std::shared_ptr<const QHash<QString, int>>(std::move(byName));
    });
}
const QString kModifyTime = QStringLiteral("Modify_Time");

// Builds the column list and the value list side by side, so both must gain one entry per column
// in the same order. For the columns Id (generated), Name and Reg_Time and a map holding just
// Name, the values are null, :Name and datetime('now', 'localtime').
QString buildInsertSql(const TTableSpec &spec, const TDBHashMap &parameter)
{
    QString sql = FormatSql(QStringLiteral(" %1").arg(spec.InsertVerb))
                  + FormatSql(QStringLiteral("Into %1(").arg(spec.Table));
    QString values = FormatSql(QStringLiteral(" Values("));
    bool first = true;
    for (const TTableColumn &column : spec.Columns) {
        const QString comma = first ? QString() : QStringLiteral(",");
        sql += FormatSql(comma + column.Name);
        QString value;
        // A null leaves the choice of key to the database; Insert reads the chosen one back
        // afterwards. A column other than the key and the two times gets its placeholder even when
        // the map lacks it.
        if (column.Name == spec.GeneratedKey && !parameter.ContainsKey(column.Name))
            value = QStringLiteral("null");
        else if ((column.Name == kRegTime || column.Name == kModifyTime) && !parameter.ContainsKey(column.Name))
            value = QStringLiteral("datetime('now', 'localtime')");
        else
            value = u':' + column.Name;
        values += FormatSql(comma + value);
        first = false;
    }
    return sql + FormatSql(QStringLiteral(" )")) + values + FormatSql(QStringLiteral(" )"));
}

} // namespace

bool TTableSpec::HasColumn(const QString &name) const
{
    for (const TTableColumn &column : Columns) {
        if (column.Name == name)
            return true;
    }
    return false;
}

// A name the spec doesn't know counts as text, so its value is passed on unconverted.
TColumnKind TTableSpec::KindOf(const QString &name) const
{
    for (const TTableColumn &column : Columns) {
        if (column.Name == name)
            return column.Kind;
    }
    return TColumnKind::Text;
}

// The spec's filters decide what may narrow the rows: another key in the map adds no condition,
// and a filter the map lacks is left out instead of being compared with null.
QString TableShape::SelectSql(const TTableSpec &spec, const TDBHashMap &parameter)
{
    QString sql = FormatSql(QStringLiteral(" Select *")) + FormatSql(QStringLiteral("From %1").arg(spec.Table));
    for (const QString &filter : spec.Filters) {
        if (parameter.ContainsKey(filter))
            sql += FormatSql(QStringLiteral("#And %1 = :%1").arg(filter));
    }
    if (!spec.OrderBy.isEmpty())
        sql += FormatSql(QStringLiteral("Order by %1").arg(spec.OrderBy));
    // Limit alone switches paging on, but both placeholders are then written, so a caller that
    // gives Limit has to give Offset too.
    if (spec.Paging && parameter.ContainsKey(QStringLiteral("Limit"))) {
        sql += FormatSql(QStringLiteral("Limit :Limit"));
        sql += FormatSql(QStringLiteral("Offset :Offset"));
    }
    return sql;
}

QString TableShape::InsertSql(const TTableSpec &spec, const TDBHashMap &parameter)
{
    // Only a missing key or time changes the text.
    const QByteArray pattern = QByteArray(parameter.ContainsKey(spec.GeneratedKey) ? "k" : "-")
                               + (parameter.ContainsKey(kRegTime) ? "r" : "-") + (parameter.ContainsKey(kModifyTime) ? "m" : "-");
    // Three flags make at most eight texts per spec. A new row from Insert, without a key but with
    // both times filled in, uses the pattern "-rm". Anything else that comes to alter the text in
    // buildInsertSql must also enter the pattern, or a cached text would be used for the wrong
    // map.
    return spec.InsertTexts.Get(pattern, [&] { return buildInsertSql(spec, parameter); });
}

// Sets the columns the map holds and leaves the others as they are in the row. A condition is
// written for each update key present, so a map with just part of the key matches more rows than
// one with the whole of it.
QString TableShape::UpdateSql(const TTableSpec &spec, const TDBHashMap &parameter)
{
    QString sql = FormatSql(QStringLiteral(" Update %1").arg(spec.Table));
    for (const TTableColumn &column : spec.Columns) {
        // A key column serves to find the row and is never set, so this statement can't move a row
        // to another key.
        if (spec.UpdateKeys.contains(column.Name))
            continue;
        if (parameter.ContainsKey(column.Name))
            sql += FormatSql(QStringLiteral("#Set ,%1 = :%1").arg(column.Name));
        else if (column.Name == kModifyTime)
            sql += FormatSql(QStringLiteral("#Set ,%1 = datetime('now', 'localtime')").arg(column.Name));
    }
    for (const QString &key : spec.UpdateKeys) {
        if (parameter.ContainsKey(key))
            sql += FormatSql(QStringLiteral("#And %1 = :%1").arg(key));
    }
    return sql;
}

// As in UpdateSql, a delete key missing from the map drops its condition and widens what is
// deleted.
QString TableShape::DeleteSql(const TTableSpec &spec, const TDBHashMap &parameter)
{
    QString sql = FormatSql(QStringLiteral(" Delete")) + FormatSql(QStringLiteral("From %1").arg(spec.Table));
    for (const QString &key : spec.DeleteKeys) {
        if (parameter.ContainsKey(key))
            sql += FormatSql(QStringLiteral("#And %1 = :%1").arg(key));
    }
    return sql;
}

namespace {

// Bool counts as a whole number, so true in a real column is journalled as 1.0. A double is left
// out because it already has the form a real column needs.
bool isIntegerValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// The map as the restore reads it back by column kind: a real column's whole number as a real
// (the text of its number), a text column's number or other value as its text. A caller may
// hand a rate in an int or a code as a number; the database converts it by the column's kind,
// and so must its journal row. The map itself when every value is of its column's kind.
TDBHashMap journalledValues(const TTableSpec &spec, const TDBHashMap &map)
{
    // The copy is made at the first value that needs converting. The loop goes on reading the keys
    // and values of the original map, so writing into the copy can't disturb it.
    std::optional<TDBHashMap> changed;
    std::shared_ptr<const QHash<QString, int>> places;
    const QStringList &keys = map.Keys();
    for (int i = 0; i < keys.size(); ++i) {
        const QVariant value = map.ValueAt(i);
        // Nulls stay null, and a text stays a text whatever the column's kind.
        if (variantText::isNull(value) || value.typeId() == QMetaType::QString)
            continue;
        if (!places)
            places = columnPlaces(spec);
        const int place = places->value(keys[i], -1);
        // A map may carry entries that are no columns of the table; they go into the journal
        // unchanged.
        if (place < 0)
            continue;
        const TColumnKind kind = spec.Columns[place].Kind;
        QVariant written;
        // An int 5 in a real column becomes 5.0, and a number 12 in a text column becomes "12".
        // Values of an integer column, and doubles in a real one, leave `written` invalid and so
        // keep their form.
        if (kind == TColumnKind::Real && isIntegerValue(value))
            written = double(value.toLongLong());
        else if (kind == TColumnKind::Text)
            written = variantText::toText(value);
        if (!written.isValid())
            continue;
        if (!changed)
            changed = map;
        changed->Add(keys[i], written);
    }
    return changed ? *changed : map;
}

} // namespace

// Does nothing for a table without a TableDiv or on a connection that isn't journalled. The write
// methods call it after their statement, so a statement that throws leaves no journal row.
void TableShape::Journal(TDBConnection &connection, const TTableSpec &spec, const QString &jobCode, const TDBHashMap &map)
{
    if (!spec.TableDiv.isEmpty() && connection.Journalled())
        TSyncDataTable::InsertUtf8(connection, spec.TableDiv, jobCode, journalledValues(spec, map).ToJsonUtf8());
}

TDBHashMapList TableShape::Select(TDBConnection &connection, const TTableSpec &spec, const TDBHashMap &parameter)
{
    return QueryRunner::Rows(connection, SelectSql(spec, parameter), parameter);
}

// Changes the caller's map: afterwards it holds the times and the generated key, as the journal
// row does.
void TableShape::Insert(TDBConnection &connection, const TTableSpec &spec, TDBHashMap &parameter)
{
    const bool modifyTime = spec.HasColumn(kModifyTime) && !parameter.ContainsKey(kModifyTime);
    const bool regTime = spec.HasColumn(kRegTime) && !parameter.ContainsKey(kRegTime);
    // The time is taken once, so a new row's two times are equal. Putting it in the map, instead
    // of leaving it to the SQL's datetime(), is what lets the journal carry the very time that was
    // stored.
    const QString now = modifyTime || regTime ? QueryRunner::NowText() : QString();
    if (modifyTime)
        parameter.Add(kModifyTime, now);
    if (regTime)
        parameter.Add(kRegTime, now);
    QueryRunner::Exec(connection, InsertSql(spec, parameter), parameter);
    // The key has to be read straight after the insert, before Journal writes a row of its own
    // that could change the connection's last value. It also has to be in the map before Journal
    // runs, or the restored row could get another key.
    if (!spec.GeneratedKey.isEmpty() && spec.HasColumn(spec.GeneratedKey))
        parameter.Add(spec.GeneratedKey, connection.GetLastIncrementValue());
    Journal(connection, spec, JobCode::Insert, parameter);
}

TBulkInsert TableShape::BulkInsert(TDBConnection &connection, const TTableSpec &spec)
{
    // Insert names every column: a row must name each one but the generated key, and the times
    // it lacks are set to now first.
    QList<TBulkColumn> columns;
    // The last field marks a column that a row must name. It is false for the generated key alone,
    // since the database can supply that one.
    for (const TTableColumn &column : spec.Columns)
        columns.append({column.Name, QStringLiteral("?"), false, column.Name != spec.GeneratedKey});
    QStringList times;
    // These are the same two times that Insert fills in, so a bulk row and a single row treat a
    // missing time alike.
    for (const QString &time : {kModifyTime, kRegTime})
        if (spec.HasColumn(time))
            times << time;
    const bool key = !spec.GeneratedKey.isEmpty() && spec.HasColumn(spec.GeneratedKey);
    return TBulkInsert(connection, spec.Table, columns, spec.TableDiv, key ? spec.GeneratedKey : QString(), times, spec.InsertVerb);
}

void TableShape::Update(TDBConnection &connection, const TTableSpec &spec, TDBHashMap &parameter)
{
    // The time goes into the caller's map first, so UpdateSql binds it as an ordinary column and
    // the journal row holds the same value. The datetime() branch in UpdateSql thus serves callers
    // that ask for the text alone.
    if (spec.HasColumn(kModifyTime) && !parameter.ContainsKey(kModifyTime))
        parameter.Add(kModifyTime, QueryRunner::NowText());
    QueryRunner::Exec(connection, UpdateSql(spec, parameter), parameter);
    Journal(connection, spec, JobCode::Update, parameter);
}

// The journal gets the map just as the caller gave it, so it must hold the keys by which the row
// is to be found again.
void TableShape::Delete(TDBConnection &connection, const TTableSpec &spec, const TDBHashMap &parameter)
{
    QueryRunner::Exec(connection, DeleteSql(spec, parameter), parameter);
    Journal(connection, spec, JobCode::Delete, parameter);
}

int TableShape::Count(TDBConnection &connection, const TTableSpec &spec, const TDBHashMap &parameter)
{
    QString sql = FormatSql(QStringLiteral(" Select Count(*) as Cnt")) + FormatSql(QStringLiteral("From %1").arg(spec.Table));
    // The conditions must stay the same as those in SelectSql, or a total would not agree with the
    // rows that are paged through.
    for (const QString &filter : spec.Filters) {
        if (parameter.ContainsKey(filter))
            sql += FormatSql(QStringLiteral("#And %1 = :%1").arg(filter));
    }
    return int(variantText::toInt(QueryRunner::Scalar(connection, sql, parameter)));
}

int TableShape::MaxSortSeq(TDBConnection &connection, const TTableSpec &spec, const TDBHashMap &parameter)
{
    const QString sql = FormatSql(QStringLiteral(" Select Max(Sort_Seq) as Sort_Seq"))
                        + FormatSql(QStringLiteral("From %1").arg(spec.Table));
    const QVariant value = QueryRunner::Scalar(connection, sql, parameter);
    // Max over a table without rows gives null, which is read as 0, so a caller that adds 1 starts
    // at 1.
    return variantText::isNull(value) ? 0 : int(variantText::toInt(value));
}

// Converts one member by its column's kind and throws when a number lies outside the range kept
// for that column's name. An invalid result, meaning no value, skips the range check, as does a
// column for which no range is found.
QVariant TableShape::JsonColumnValue(const TTableColumn &column, const QJsonValue &value)
{
    switch (column.Kind) {
    case TColumnKind::Integer: {
        QVariant number = JsonIntValue(value, column.Name);
        if (number.isValid()) {
            const std::optional<NumberRanges::TNumberRange> range = NumberRanges::OfColumn(column.Name, false);
            if (range && !range->Contains(number.toLongLong()))
                throw TolviaError(QStringLiteral("%1: the value %2 lies beyond %3 to %4")
                                      .arg(column.Name).arg(number.toLongLong()).arg(range->Min).arg(range->Max));
        }
        return number;
    }
    case TColumnKind::Real: {
        QVariant number = JsonFloatValue(value, column.Name);
        if (number.isValid()) {
            // Every real column is a rate of some kind, none of which the shop takes below 0.
            const std::optional<NumberRanges::TNumberRange> range = NumberRanges::OfColumn(column.Name, true);
            if (range && !range->Contains(number.toDouble()))
                throw TolviaError(QStringLiteral("%1: the rate %2 lies beyond %3 to %4")
                                      .arg(column.Name).arg(number.toDouble()).arg(range->Min).arg(range->Max));
        }
        return number;
    }
    case TColumnKind::Text: return JsonStringValue(value, column.Name);
    }
    return QVariant();
}

namespace {

// The map of a restored row whose values stand at their columns' places, `pattern` marking with
// 'v' the places that hold one: the rows that hold the same columns share one key list.
void placedValuesToMap(const TTableSpec &spec, const QByteArray &pattern, QVariantList &byPlace, TDBHashMap &map)
{
    // Closes the gaps between the places: for three columns and the pattern "v-v", the values at
    // places 0 and 2 become entries 0 and 1. The values are moved out, so byPlace can't be used
    // again afterwards.
    QVariantList values;
    values.reserve(spec.Columns.size());
    for (qsizetype i = 0; i < spec.Columns.size(); ++i) {
        if (pattern[i] == 'v')
            values.append(std::move(byPlace[i]));
    }
    // The names are picked by the same pattern in the same column order as the values above; that
    // order alone ties a value to its name. The pattern is the cache key, so rows with the same
    // filled columns get the same list.
    const std::shared_ptr<const TDBHashMapKeys> keys = spec.JsonKeys.Get(pattern, [&] {
        QStringList names;
        for (qsizetype i = 0; i < spec.Columns.size(); ++i) {
            if (pattern[i] == 'v')
                names.append(spec.Columns[i].Name);
        }
        return TDBHashMapKeys::Make(names);
    });
    map = TDBHashMap(keys, std::move(values));
}

// The place of the table's generated key among its columns; -1 when it has none.
qsizetype keyPlace(const TTableSpec &spec, const QHash<QString, int> &places)
{
    return spec.GeneratedKey.isEmpty() ? -1 : places.value(spec.GeneratedKey, -1);
}

// A restored key the shop could not go on from: a negative one, or one so large that the table
// would give no new row a key (every later insert failing "database or disk is full").
void refuseUnusableKey(const TTableColumn &column, const QVariant &value)
{
    // A key without a value passes, and so does one in a column that isn't of the integer kind.
    if (column.Kind == TColumnKind::Integer && value.isValid() && !NumberRanges::kRowKey.Contains(value.toLongLong()))
        throw TolviaError(QStringLiteral("%1: the row key %2 lies beyond %3 to %4")
                              .arg(column.Name).arg(value.toLongLong()).arg(NumberRanges::kRowKey.Min).arg(NumberRanges::kRowKey.Max));
}

// A line may begin with a UTF-8 byte-order mark, which a JSON reader passes over; so does every
// check of the line.
QByteArrayView withoutByteOrderMark(QByteArrayView json)
{
    return json.startsWith("\xEF\xBB\xBF") ? json.sliced(3) : json;
}

bool isBlank(char c)
{
    // These four are the blanks JSON allows. std::isspace would also accept a vertical tab and a
    // form feed.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Whether the bytes are UTF-8 as a JSON text must be: no overlong form, no surrogate, nothing
// beyond U+10FFFF.
bool validUtf8(const unsigned char *at, const unsigned char *end)
{
    while (at < end) {
        const unsigned char c = *at;
        if (c < 0x80) {
            ++at;
            continue;
        }
        int more = 0;
        char32_t code = 0;
        // The lead byte gives the length. 0xC0 and 0xC1 could begin just overlong forms, 0x80 to
        // 0xBF are continuation bytes, and those from 0xF5 up lie beyond Unicode, so all of these
        // fall through to false.
        if (c >= 0xc2 && c <= 0xdf) {
            more = 1;
            code = c & 0x1f;
        } else if (c >= 0xe0 && c <= 0xef) {
            more = 2;
            code = c & 0x0f;
        } else if (c >= 0xf0 && c <= 0xf4) {
            more = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        // The whole character needs more + 1 bytes: a three-byte lead with two bytes left gives 2
        // <= 2 and is refused before anything past the end is read.
        if (end - at <= more)
            return false;
        for (int i = 1; i <= more; ++i) {
            if ((at[i] & 0xc0) != 0x80)
                return false;
            // Each continuation byte adds six bits: C3 A9 gives 3, then 3 * 64 + 41 = 233, which
            // is U+00E9.
            code = (code << 6) | (at[i] & 0x3f);
        }
        // The lead byte doesn't settle these cases: E0 80 80 decodes to 0 and is overlong, ED A0
        // 80 gives the surrogate U+D800, and F4 90 80 80 gives 0x110000, just past the last
        // character.
        if ((more == 2 && (code < 0x800 || (code >= 0xd800 && code <= 0xdfff))) || (more == 3 && (code < 0x10000 || code > 0x10ffff)))
            return false;
        at += more + 1;
    }
    return true;
}

// A reader of one JSON object of plain members; false for anything else.
class FlatJson
{
public:
    // Keeps pointers into the text without copying it. The keys handed to the callback are views
    // of the same bytes, so the text must outlive both the reader and any key that is kept.
    explicit FlatJson(QByteArrayView text) : m_at(text.data()), m_end(text.data() + text.size()) {}

    // Calls member(key, value) for each member in order.
    template <typename Member>
    bool Read(Member member)
    {
        // Members are handed on while reading, so some may have been delivered before a later
        // fault makes the result false. The callback should therefore gather into something that
        // can be thrown away.
        skipBlanks();
        if (!take('{'))
            return false;
        skipBlanks();
        if (take('}'))
            return atEnd();
        for (;;) {
            QByteArrayView key;
            if (!take('"') || !rawString(key))
                return false;
            skipBlanks();
            if (!take(':'))
                return false;
            skipBlanks();
            QJsonValue value;
            if (!readValue(value))
                return false;
            member(key, value);
            skipBlanks();
            // After a comma the loop asks for a quote again, so a trailing comma as in {"a":1,}
            // makes the read fail.
            if (take(','))
                skipBlanks();
            else if (take('}'))
                return atEnd();
            else
                return false;
        }
    }

private:
    bool atEnd()
    {
        skipBlanks();
        return m_at == m_end;
    }
    void skipBlanks()
    {
        while (m_at < m_end && isBlank(*m_at))
            ++m_at;
    }
    // Moves on just when the character matches, which is why a failed take can be followed by a
    // try for another one.
    bool take(char c)
    {
        if (m_at < m_end && *m_at == c) {
            ++m_at;
            return true;
        }
        return false;
    }
    // A string without escapes up to its closing quote (taken); false for an escape or a
    // control character.
    bool rawString(QByteArrayView &text)
    {
        // On false the position may stand in the middle of the string. A caller that wants another
        // try has to go back to the start itself, as string() does; for a key there is no second
        // try and the whole read fails.
        const char *start = m_at;
        bool plain = true;
        while (m_at < m_end && *m_at != '"') {
            const unsigned char c = static_cast<unsigned char>(*m_at);
            if (c < 0x20 || c == '\\')
                return false;
            // A text of plain ASCII is valid UTF-8 already, so the slower check runs just when a
            // higher byte was met.
            plain = plain && c < 0x80;
            ++m_at;
        }
        if (m_at == m_end)
            return false;
        text = QByteArrayView(start, m_at - start);
        ++m_at;
        return plain || validUtf8(reinterpret_cast<const unsigned char *>(text.data()),
                                  reinterpret_cast<const unsigned char *>(text.data() + text.size()));
    }
    bool string(QJsonValue &value)
    {
        // Most values need no decoding, so the plain reading is tried first and the start is kept
        // for the second one.
        const char *start = m_at;
        QByteArrayView plain;
        if (rawString(plain)) {
            value = QJsonValue(QString::fromUtf8(plain));
            return true;
        }
        // With escapes: the simple ones are read here, a \u escape is left to the document.
        m_at = start;
        QByteArray bytes;
        // An escaped quote is taken within the switch below, so the loop condition sees just a
        // quote that closes the string: a\"b is read as a"b.
        while (m_at < m_end && *m_at != '"') {
            const unsigned char c = static_cast<unsigned char>(*m_at++);
            if (c < 0x20)
                return false;
            if (c != '\\') {
                bytes.append(char(c));
                continue;
            }
            if (m_at == m_end)
                return false;
            switch (*m_at++) {
            case '"': bytes.append('"'); break;
            case '\\': bytes.append('\\'); break;
            case '/': bytes.append('/'); break;
            case 'b': bytes.append('\b'); break;
            case 'f': bytes.append('\f'); break;
            case 'n': bytes.append('\n'); break;
            case 'r': bytes.append('\r'); break;
            case 't': bytes.append('\t'); break;
            default: return false;
            }
        }
        if (m_at == m_end)
            return false;
        ++m_at;
        if (!validUtf8(reinterpret_cast<const unsigned char *>(bytes.constData()),
                       reinterpret_cast<const unsigned char *>(bytes.constData() + bytes.size())))
            return false;
        value = QJsonValue(QString::fromUtf8(bytes));
        return true;
    }
    bool number(QJsonValue &value)
    {
        const char *start = m_at;
        take('-');
        const char *digits = m_at;
        while (m_at < m_end && *m_at >= '0' && *m_at <= '9')
            ++m_at;
        // Refuses a number without digits, such as a lone minus, and one with a leading zero: 0
        // passes, 01 doesn't. A nested object or array also ends here, since readValue sends its
        // bracket to number().
        if (m_at == digits || (*digits == '0' && m_at - digits > 1))
            return false;
        bool integer = true;
        if (take('.')) {
            integer = false;
            const char *fraction = m_at;
            while (m_at < m_end && *m_at >= '0' && *m_at <= '9')
                ++m_at;
            if (m_at == fraction)
                return false;
        }
        if (m_at < m_end && (*m_at == 'e' || *m_at == 'E')) {
            integer = false;
            ++m_at;
            if (!take('+'))
                take('-');
            const char *exponent = m_at;
            while (m_at < m_end && *m_at >= '0' && *m_at <= '9')
                ++m_at;
            if (m_at == exponent)
                return false;
        }
        if (integer) {
            // Beyond 18 digits the document decides between a whole number and a double.
            if (m_at - digits > 18)
                return false;
            // With at most 18 digits the largest value is 999999999999999999, well below the limit
            // of qint64, so neither the sum nor its negation can overflow.
            qint64 n = 0;
            for (const char *d = digits; d < m_at; ++d)
                n = n * 10 + (*d - '0');
            value = QJsonValue(*start == '-' ? -n : n);
            return true;
        }
        double d = 0;
        // from_chars takes a point as the decimal sign whatever the locale. The scan above has
        // already held the text to JSON's number form, and a number too large for a double, such
        // as 1e999, comes back as an error.
        const auto [end, error] = std::from_chars(start, m_at, d);
        if (error != std::errc() || end != m_at || !std::isfinite(d))
            return false;
        value = QJsonValue(d);
        return true;
    }
    bool word(const char *text)
    {
        const size_t n = std::strlen(text);
        // The length is compared first so that memcmp can't read past the end. A longer word such
        // as nullx passes here and fails in Read, which expects a comma or a brace next.
        if (size_t(m_end - m_at) < n || std::memcmp(m_at, text, n) != 0)
            return false;
        m_at += n;
        return true;
    }
    bool readValue(QJsonValue &value)
    {
        if (m_at == m_end)
            return false;
        switch (*m_at) {
        case '"':
            // rawString and string both begin after the opening quote.
            ++m_at;
            return string(value);
        case 't':
            value = QJsonValue(true);
            return word("true");
        case 'f':
            value = QJsonValue(false);
            return word("false");
        case 'n':
            value = QJsonValue(QJsonValue::Null);
            return word("null");
        default:
            return number(value);
        }
    }

    const char *m_at;
    const char *m_end;
};

} // namespace

void TableShape::JsonToMap(const TTableSpec &spec, const QJsonObject &row, TDBHashMap &map)
{
    JsonToMap(spec, row, map, JsonColumnValue);
}

void TableShape::JsonToMap(const TTableSpec &spec, const QJsonObject &row, TDBHashMap &map, TJsonColumnReader reader)
{
    const std::shared_ptr<const QHash<QString, int>> places = columnPlaces(spec);
    const qsizetype key = keyPlace(spec, *places);
    // A map that already holds something is merged into: an invalid value from the reader leaves
    // the present entry alone, so a null member doesn't clear it. An empty map takes the quicker
    // way below, where a null member is recorded.
    if (!map.IsEmpty()) {
        for (qsizetype i = 0; i < spec.Columns.size(); ++i) {
            const TTableColumn &column = spec.Columns[i];
            const QVariant value = reader(column, row.value(column.Name));
            if (i == key)
                refuseUnusableKey(column, value);
            if (value.isValid())
                map.Add(column.Name, value);
        }
        return;
    }
    // A restore reads millions of rows of the same few shapes: the row's members are taken as
    // they come, and the rows that hold the same columns share one key list.
    QByteArray pattern(spec.Columns.size(), '-');
    // The members' own order doesn't matter. With the columns A, B and C, the row {"C":1,"A":null}
    // gives the pattern "v-v" and the values null and 1.
    QVariantList byPlace(spec.Columns.size());
    for (auto member = row.constBegin(); member != row.constEnd(); ++member) {
        const int place = places->value(member.key(), -1);
        // A member that is no column of the table is passed over.
        if (place < 0)
            continue;
        QVariant value = reader(spec.Columns[place], member.value());
        if (place == key)
            refuseUnusableKey(spec.Columns[place], value);
        // A null member is the column's null: the row is written with it.
        if (value.isValid() || member.value().isNull()) {
            pattern[place] = 'v';
            byPlace[place] = std::move(value);
        }
    }
    placedValuesToMap(spec, pattern, byPlace, map);
}

void TableShape::ForEachFirstRunRow(const TTableSpec &spec, const QStringList &columns, const QList<QStringList> &rows,
                                    const std::function<void(TDBHashMap &)> &each)
{
    TDBHashMap map;
    for (const QStringList &row : rows) {
        // The check is made row by row, so the rows before a wrong one have already gone to the
        // callback when this throws.
        if (row.size() != columns.size())
            throw TolviaError(QStringLiteral("%1: first-run row of %2 values for %3 columns")
                                  .arg(spec.Table).arg(row.size()).arg(columns.size()));
        // The callback may add to the map, as Insert adds the key and the times. Without clearing,
        // the next row would start with the key of the one before.
        map.Clear();
        for (int i = 0; i < columns.size(); ++i) {
            switch (spec.KindOf(columns[i])) {
            // Text that isn't a number becomes 0 here and in the real case, without an error.
            case TColumnKind::Integer: map.Add(columns[i], row[i].toLongLong()); break;
            case TColumnKind::Real: map.Add(columns[i], row[i].toDouble()); break;
            case TColumnKind::Text: map.Add(columns[i], row[i]); break;
            }
        }
        each(map);
    }
}

void TableShape::InsertRows(TDBConnection &connection, const TTableSpec &spec, const QStringList &columns,
                const QList<QStringList> &rows)
{
    const bool modifyId = spec.HasColumn(QStringLiteral("Modify_Id"));
    ForEachFirstRunRow(spec, columns, rows, [&](TDBHashMap &map) {
        // Set after the row's own values and before Insert, so the stored row and its journal
        // entry both carry it.
        if (modifyId)
            map.Add(QStringLiteral("Modify_Id"), QStringLiteral("admin"));
        Insert(connection, spec, map);
    });
}


bool TableShape::JsonTextToMap(const TTableSpec &spec, QByteArrayView json, TDBHashMap &map, TJsonColumnReader reader)
{
    // With the names kept in UTF-8, a key is compared as bytes and needs no QString for each
    // member.
    const std::shared_ptr<const std::vector<QByteArray>> names = spec.ColumnNamesUtf8.Get(QByteArray(), [&] {
        auto utf8 = std::make_shared<std::vector<QByteArray>>();
        for (const TTableColumn &column : spec.Columns)
            utf8->push_back(column.Name.toUtf8());
        return std::shared_ptr<const std::vector<QByteArray>>(std::move(utf8));
    });
    const qsizetype count = qsizetype(names->size());
    QByteArray pattern(count, '-');
    QVariantList byPlace(count);
    // The place after the last column found, where the search for the next member begins. It may
    // equal the number of columns; the remainder below then brings it back to 0.
    qsizetype next = 0;
    // The members named so far: a column's by its place, any other by its name.
    QByteArray seen(count, '-');
    // Views into `json`, which stays in place for the whole call, so nothing is copied.
    std::vector<QByteArrayView> others;
    const auto repeated = [](QByteArrayView key) {
        throw TolviaError(QStringLiteral("The row names the member %1 twice.").arg(LogOutsideText(QString::fromUtf8(key))));
    };
    const qsizetype keyAt = keyPlace(spec, *columnPlaces(spec));
    const bool read = FlatJson(withoutByteOrderMark(json)).Read([&](QByteArrayView key, const QJsonValue &value) {
        // The members mostly come in the columns' order: each is looked for where the last one
        // left off first. A name is matched exactly, as the object's keys are.
        qsizetype place = -1;
        // With four columns and next at 2, the places are tried in the order 2, 3, 0, 1. A row in
        // column order finds each name at the first try, and one in another order still finds it
        // within one round.
        for (qsizetype n = 0; n < count && place < 0; ++n) {
            const qsizetype i = (next + n) % count;
            if (QByteArrayView((*names)[size_t(i)]) == key)
                place = i;
        }
        if (place < 0) {
            // A member that is no column gives no value, but naming it twice is refused all the
            // same.
            if (std::find(others.cbegin(), others.cend(), key) != others.cend())
                repeated(key);
            others.push_back(key);
            return;
        }
        // `seen` is kept apart from `pattern` because a member can be named and yet give no value
        // to store; a second one must still be noticed.
        if (seen[place] == 'v')
            repeated(key);
        seen[place] = 'v';
        next = place + 1;
        QVariant converted = reader(spec.Columns[place], value);
        if (place == keyAt)
            refuseUnusableKey(spec.Columns[place], converted);
        if (converted.isValid() || value.isNull()) {
            pattern[place] = 'v';
            byPlace[place] = std::move(converted);
        }
    });
    // The values were gathered in locals, so the caller's map is still as it was and can be handed
    // to JsonToMap.
    if (!read)
        return false;
    // Replaces whatever the map held, where JsonToMap would merge into a filled one.
    placedValuesToMap(spec, pattern, byPlace, map);
    return true;
}

// Works on the text because a parsed QJsonObject keeps one value per name and no longer shows a
// repeat. It isn't a check of the JSON itself: where the text stops making sense it just returns
// and leaves the error to whoever parses it.
void TableShape::RefuseRepeatedMembers(QByteArrayView json)
{
    // The members of the outer object, each name as its JSON text (decoded only when two texts
    // differ yet may name the same: an escape in one of them).
    json = withoutByteOrderMark(json);
    const char *at = json.data();
    const char *const end = at + json.size();
    const auto blanks = [&] {
        while (at < end && isBlank(*at))
            ++at;
    };
    // A string from its opening quote, taken; false when it does not close.
    const auto string = [&]() {
        ++at;
        // An escape is stepped over as two characters, so \" doesn't end the string. A backslash
        // at the very end can carry the position past `end`, hence the >= below.
        while (at < end && *at != '"')
            at += *at == '\\' ? 2 : 1;
        if (at >= end)
            return false;
        ++at;
        return true;
    };
    blanks();
    if (at == end || *at != '{')
        return;
    ++at;
    QSet<QString> names;
    for (;;) {
        blanks();
        if (at == end || *at != '"')
            return;
        const char *start = at;
        if (!string())
            return;
        const QByteArray text = QByteArray(start, at - start);
        QString name;
        if (text.contains('\\')) {
            const QJsonDocument decoded = QJsonDocument::fromJson("[" + text + "]");
            if (!decoded.isArray())
                return;
            name = decoded.array().at(0).toString();
        } else {
            name = QString::fromUtf8(text.mid(1, text.size() - 2));
        }
        if (names.contains(name))
            throw TolviaError(QStringLiteral("The row names the member %1 twice.").arg(LogOutsideText(name)));
        names.insert(name);
        blanks();
        if (at == end || *at != ':')
            return;
        ++at;
        // The value: nested objects and arrays are passed over whole, their strings with them.
        int depth = 0;
        // Passes over the value up to the comma or brace at depth 0. In {"a":{"a":1},"b":[1,2]}
        // the inner a and the comma in the array stand at depth 1, so neither is taken for a
        // member or an end of the outer object.
        for (; at < end; ) {
            const char c = *at;
            if (c == '"') {
                if (!string())
                    return;
                continue;
            }
            if (c == '{' || c == '[')
                ++depth;
            else if (c == '}' || c == ']') {
                // A closing bracket at depth 0 belongs to the outer object, so the value has
                // ended.
                if (depth == 0)
                    break;
                --depth;
            } else if (c == ',' && depth == 0)
                break;
            ++at;
        }
        if (at == end || *at == '}')
            return;
        ++at; // the comma
    }
}
