/*
 * Holds one row of a database result, or a set of named values, as an ordered list of keys with a
 * variant for each. A map either owns its values or points at one row of a shared row set; valueAt
 * and isNullAt choose between the two, and a change first copies the row out through detachRow.
 * Key lists are shared between maps, so detachKeys gives a map its own list before a new key is
 * appended. The typed getters find a key's place and convert what lies there through variantText,
 * which raises TolviaError when a value does not fit.
 */
#include "uDBHashMap.h"

#include "uDBHashMapKinds.h"
#include "uDBRowSet.h"
#include "uFunctionText.h"
#include "uOutsideNumber.h"
#include "uTolviaError.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QVarLengthArray>

#include <array>
#include <charconv>
#include <chrono>
#include <cstring>
#include <optional>
#include <unordered_map>

namespace {

// toDateTime tries this same form first, so a time written with it can be read back.
const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz");

[[noreturn]] void raiseMissing(const QString &key)
{
    throw TolviaError(QStringLiteral("Item not found: %1").arg(key));
}

// A variant without a type has no type name, hence the "Null" in its place.
[[noreturn]] void raiseConversion(const QVariant &value, const char *target)
{
    throw TolviaError(QStringLiteral("Could not convert variant of type (%1) into type (%2)")
                          .arg(QString::fromLatin1(value.typeName() ? value.typeName() : "Null"),
                               QString::fromLatin1(target)));
}

} // namespace

namespace variantText {

bool isNullOfOtherKind(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

// Null raises here, so a caller with a default has to ask for null first, as GetIntDef does.
qint64 toInt(const QVariant &value)
{
    if (isNull(value))
        raiseConversion(value, "Integer");
    const int type = value.typeId();
    if (variantText::isIntegerType(type) || type == QMetaType::UInt || type == QMetaType::ULongLong
        || type == QMetaType::UShort)
        return value.toLongLong();
    // True becomes -1, not 1: compare the answer with 0.
    if (type == QMetaType::Bool)
        return value.toBool() ? -1 : 0;
    if (type == QMetaType::Double || type == QMetaType::Float) {
        const double number = value.toDouble();
        // 2 to the power 63 can be held exactly by a double while the largest qint64 cannot, so
        // the upper bound is exclusive. The negated form also turns away NaN, for which both
        // comparisons are false.
        if (!(number >= -0x1p63 && number < 0x1p63))
            throw TolviaError(QStringLiteral("'%1' is out of the range of an integer").arg(number));
        // Rounds to the nearest integer instead of cutting: 2.4 gives 2 and 2.5 gives 3.
        return qRound64(number);
    }
    bool ok = false;
    const QString text = value.toString().trimmed();
    // A blank string gets the same error as a null. Other text has to be a whole number: " 12 "
    // gives 12, while "12.0" raises below.
    if (text.isEmpty() && type == QMetaType::QString)
        raiseConversion(value, "Integer");
    const qint64 result = text.toLongLong(&ok);
    if (!ok)
        throw TolviaError(QStringLiteral("'%1' is not a valid integer value").arg(value.toString()));
    return result;
}

double toDouble(const QVariant &value)
{
    if (isNull(value))
        raiseConversion(value, "Double");
    const int type = value.typeId();
    // Text is parsed apart from the other kinds so that the error can quote it. The decimal sign
    // is a point whatever the locale: "1.5" is read and "1,5" raises.
    if (type == QMetaType::QString || type == QMetaType::QByteArray) {
        bool ok = false;
        const double result = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            throw TolviaError(QStringLiteral("'%1' is not a valid floating point value").arg(value.toString()));
        return result;
    }
    bool ok = false;
    const double result = value.toDouble(&ok);
    if (!ok)
        raiseConversion(value, "Double");
    return result;
}

// An empty variant has no branch of its own: it ends as an empty text, fits no format and raises.
// The DateTimeTo methods of the map therefore ask for null before they come here.
QDateTime toDateTime(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return value.toDate().startOfDay();
    case QMetaType::Double: case QMetaType::Int: case QMetaType::LongLong: {
        // A day count from 1899-12-30 with the time as the fraction, as the older product stored it.
        // Only a count within the years 1 to 9999, which the time texts can write, is a time: a
        // larger one would leave the milliseconds' integer range.
        const double serial = value.toDouble();
        constexpr double kFirstDay = -693593.0; // 0001-01-01
        constexpr double kPastLastDay = 2958466.0; // 10000-01-01
        // Negated so that NaN fails too. The upper bound is exclusive: 2958465.5, noon on
        // 9999-12-31, still passes.
        if (!(serial >= kFirstDay && serial < kPastLastDay))
            throw TolviaError(QStringLiteral("'%1' is not a valid date and time").arg(value.toString()));
        const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
        return epoch.addMSecs(qRound64(serial * 86400000.0));
    }
    default:
        break;
    }
    const QString text = value.toString().trimmed();
    // A format has to fit the whole text, so a shorter one cannot cut off the end of a longer
    // text. A date alone gives the start of that day.
    static const char *const formats[] = {"yyyy-MM-dd hh:mm:ss.zzz", "yyyy-MM-dd hh:mm:ss",
                                          "yyyy-MM-dd hh:mm", "yyyy-MM-dd", "yyyy-MM-ddThh:mm:ss.zzz",
                                          "yyyy-MM-ddThh:mm:ss"};
    for (const char *format : formats) {
        const QDateTime parsed = QDateTime::fromString(text, QString::fromLatin1(format));
        if (parsed.isValid())
            return parsed;
    }
    throw TolviaError(QStringLiteral("'%1' is not a valid date and time").arg(text));
}

// Null becomes an empty text here, so a caller that must tell the two apart checks first, as
// GetString does. Bytes raise, since nothing here says how they are encoded; BlobToString handles
// them before calling this.
QString toText(const QVariant &value)
{
    if (isNull(value))
        return QString();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits hide the binary remainder: 0.1 + 0.2 is written as 0.3. From
        // 1e15 on the exponent form appears.
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::QDateTime:
        return value.toDateTime().toString(kDateTimeFormat);
    case QMetaType::QByteArray:
        throw TolviaError(QStringLiteral("Could not convert variant of type (Array Byte) into type (String)"));
    default:
        // A type that is not built into Qt gets its number at run time, so it cannot be a case
        // label above.
        if (value.metaType() == QMetaType::fromType<TUtf8Text>())
            return QString::fromUtf8(static_cast<const TUtf8Text *>(value.constData())->Utf8);
        return value.toString();
    }
}

} // namespace variantText

// Positions is filled only for more than kLinear names, the same limit at which IndexOf turns to
// it. Code that changes Names has to keep both in step.
std::shared_ptr<const TDBHashMapKeys> TDBHashMapKeys::Make(const QStringList &names)
{
    auto keys = std::make_shared<TDBHashMapKeys>();
    keys->Names = names;
    if (names.size() > kLinear) {
        keys->Positions.reserve(names.size());
        for (int i = 0; i < names.size(); ++i)
            keys->Positions.insert(names[i], i);
    }
    return keys;
}

// Answers -1 for an unknown name. Upper and lower case differ: "Id" does not find "ID".
int TDBHashMapKeys::IndexOf(const QString &name) const
{
    if (Names.size() > kLinear)
        return Positions.value(name, -1);
    // Most looks are for a key the map does not have: a name of another length is passed over at
    // once, and one of the same length compared in place.
    const qsizetype size = name.size();
    const QChar *const data = name.constData();
    for (int i = 0; i < Names.size(); ++i) {
        const QString &key = Names[i];
        if (key.size() == size && std::memcmp(key.constData(), data, size_t(size) * sizeof(QChar)) == 0)
            return i;
    }
    return -1;
}

// Does not look whether the name is there already, and changes the list in place: Add looks first
// and makes sure that no other map shares it.
void TDBHashMapKeys::Append(const QString &name)
{
    Names.append(name);
    if (Names.size() > kLinear + 1) {
        Positions.insert(name, int(Names.size() - 1));
    } else if (Names.size() == kLinear + 1) {
        // This name takes the list past the linear limit, so the names before it, not yet hashed,
        // go in together with it. Later names are inserted singly above.
        Positions.reserve(2 * Names.size());
        for (int i = 0; i < Names.size(); ++i)
            Positions.insert(Names[i], i);
    }
}

namespace {

// The key lists of the maps written out in the code ({{"Customer_Id", id}, ...}) that this
// thread made last: a read builds the same map of the same keys each time it runs, and those
// share one list instead of making it again (a list is never changed while it is shared).
struct WrittenKeys {
    std::shared_ptr<const TDBHashMapKeys> keys;
};

// The order has to agree as well, because the constructor then lays the values down by position:
// {A, B} and {B, A} need separate lists.
bool sameKeys(const QStringList &names, std::initializer_list<std::pair<QString, QVariant>> pairs)
{
    if (names.size() != qsizetype(pairs.size()))
        return false;
    qsizetype i = 0;
    for (const auto &pair : pairs) {
        // Mostly the same literal again, its text at the same place (a literal shares no block).
        const QString &name = names[i++];
        const bool samePlace = name.constData() == pair.first.constData() && name.size() == pair.first.size();
        if (!samePlace && name != pair.first)
            return false;
    }
    return true;
}

} // namespace

TDBHashMap::TDBHashMap(std::initializer_list<std::pair<QString, QVariant>> pairs)
{
    constexpr size_t kWrittenLists = 8;
    // One set per thread, so it needs no lock.
    thread_local std::array<WrittenKeys, kWrittenLists> written;
    thread_local size_t nextWritten = 0;
    for (const WrittenKeys &w : written) {
        // On a match the values are appended in the order written, without a look-up for each key.
        if (w.keys && sameKeys(w.keys->Names, pairs)) {
            m_keys = w.keys;
            m_values.reserve(qsizetype(pairs.size()));
            for (const auto &pair : pairs)
                m_values.append(pair.second);
            return;
        }
    }
    m_values.reserve(qsizetype(pairs.size()));
    for (const auto &[key, value] : pairs)
        Add(key, value);
    // A key written twice keeps its first place and its last value: such a list is not kept.
    if (m_keys && m_keys->Names.size() == qsizetype(pairs.size())) {
        // The list now has a second holder, so a later Add of a new key to this map copies it
        // first and leaves the kept one as it was.
        written[nextWritten].keys = m_keys;
        // The slots are filled in a ring: after slot 7 comes slot 0, which replaces the list kept
        // longest.
        nextWritten = (nextWritten + 1) % kWrittenLists;
    }
}

// The caller answers for one value to each key, in the same order; nothing checks it here.
TDBHashMap::TDBHashMap(std::shared_ptr<const TDBHashMapKeys> keys, QVariantList values)
    : m_keys(std::move(keys)), m_values(std::move(values))
{
}

// The keys are read from rows before it is moved away, which relies on m_keys being declared ahead
// of m_rowSet. The map keeps the whole row set alive for as long as it points into it.
TDBHashMap::TDBHashMap(std::shared_ptr<const TDBRowSet> rows, int row)
    : m_keys(rows->Keys()), m_rowSet(std::move(rows)), m_row(row)
{
}

int TDBHashMap::Count() const
{
    return m_rowSet ? m_rowSet->ColumnCount() : int(m_values.size());
}

// A map that never had a key has no list, so a shared empty one stands in to give the reference
// something lasting.
const QStringList &TDBHashMap::Keys() const
{
    static const QStringList none;
    return m_keys ? m_keys->Names : none;
}

int TDBHashMap::indexOf(const QString &key) const
{
    return m_keys ? m_keys->IndexOf(key) : -1;
}

// The index has to be a valid place; the callers check it, or take it from indexOf after ruling
// out -1.
QVariant TDBHashMap::valueAt(int index) const
{
    return m_rowSet ? m_rowSet->Value(m_row, index) : m_values[index];
}

bool TDBHashMap::isNullAt(int index) const
{
    return m_rowSet ? m_rowSet->IsNull(m_row, index) : variantText::isNull(m_values[index]);
}

// Turns a view of a row into a map with its own values. The keys stay shared, since the values are
// copied in column order and keep their places. The row set is let go only after the last cell is
// read.
void TDBHashMap::detachRow()
{
    if (!m_rowSet)
        return;
    QVariantList values;
    values.reserve(m_rowSet->ColumnCount());
    for (int column = 0; column < m_rowSet->ColumnCount(); ++column)
        values.append(m_rowSet->Value(m_row, column));
    m_values = std::move(values);
    m_rowSet.reset();
    m_row = -1;
}

// Makes sure that this map alone holds its key list, so that Add may change it. A list with one
// holder is used as it is, which saves a copy for each key while a map is built.
void TDBHashMap::detachKeys()
{
    if (!m_keys) {
        // A map built key by key mostly ends with a statement's worth of keys.
        auto keys = std::make_shared<TDBHashMapKeys>();
        keys->Names.reserve(16);
        m_values.reserve(16);
        m_keys = std::move(keys);
    } else if (m_keys.use_count() > 1)
        m_keys = std::make_shared<TDBHashMapKeys>(*m_keys);
}

// A key already there keeps its place and only its value changes, so the shared key list is copied
// for a new key alone.
void TDBHashMap::Add(const QString &key, const QVariant &value)
{
    detachRow();
    const int index = indexOf(key);
    if (index >= 0) {
        m_values[index] = value;
        return;
    }
    detachKeys();
    // Changing the list through the cast reaches no other map, because detachKeys has just left
    // this one as its only holder.
    const_cast<TDBHashMapKeys *>(m_keys.get())->Append(key);
    m_values.append(value);
}

// The index must exist already. The keys are not touched, so their list stays shared.
void TDBHashMap::SetValueAt(int index, const QVariant &value)
{
    detachRow();
    m_values[index] = value;
}

// Adds a value by switching to a ready list that has one key more, so that no list is copied. The
// new list must hold the present keys in the same order with the new one last; the assertion
// compares only the sizes.
void TDBHashMap::AppendUnder(std::shared_ptr<const TDBHashMapKeys> keys, const QVariant &value)
{
    // Has to come before the size check: while the map points into a row set, m_values is empty.
    detachRow();
    Q_ASSERT(keys && keys->Names.size() == m_values.size() + 1);
    m_keys = std::move(keys);
    m_values.append(value);
}

// A missing key and a null value both answer false.
bool TDBHashMap::HasValue(const QString &key) const
{
    const int index = indexOf(key);
    return index >= 0 && !isNullAt(index);
}

TDBHashMap TDBHashMap::WithoutNulls() const
{
    const int count = Count();
    // Looks for a first null before building anything: without one the answer is a plain copy,
    // which goes on sharing the keys and the row set.
    int firstNull = 0;
    while (firstNull < count && !isNullAt(firstNull))
        ++firstNull;
    if (firstNull == count)
        return *this;
    TDBHashMap result;
    const QStringList &keys = Keys();
    for (int i = 0; i < count; ++i) {
        if (!isNullAt(i))
            result.Add(keys[i], valueAt(i));
    }
    return result;
}

// An unknown key leaves the map as it is, still pointing at its row if it did.
void TDBHashMap::Remove(const QString &key)
{
    const int index = indexOf(key);
    if (index < 0)
        return;
    detachRow();
    // A new list is made because others may share the old one and because the later places move:
    // taking B from A, B, C brings C from 2 to 1.
    QStringList names = m_keys->Names;
    names.removeAt(index);
    m_values.removeAt(index);
    m_keys = TDBHashMapKeys::Make(names);
}

// Lets go of this map's hold on the key list and row set; other maps that share them keep theirs.
void TDBHashMap::Clear()
{
    m_keys.reset();
    m_values.clear();
    m_rowSet.reset();
    m_row = -1;
}

// Raises for a missing key here and for a null in toInt, with different messages.
qint64 TDBHashMap::GetInt(const QString &key) const
{
    const int index = indexOf(key);
    if (index < 0)
        raiseMissing(key);
    return variantText::toInt(valueAt(index));
}

// The default covers a missing key and a null only: a text such as "abc" still raises.
qint64 TDBHashMap::GetIntDef(const QString &key, qint64 def) const
{
    const int index = indexOf(key);
    if (index < 0 || isNullAt(index))
        return def;
    return variantText::toInt(valueAt(index));
}

double TDBHashMap::GetDouble(const QString &key) const
{
    const int index = indexOf(key);
    if (index < 0)
        raiseMissing(key);
    return variantText::toDouble(valueAt(index));
}

double TDBHashMap::GetDoubleDef(const QString &key, double def) const
{
    const int index = indexOf(key);
    if (index < 0 || isNullAt(index))
        return def;
    return variantText::toDouble(valueAt(index));
}

QString TDBHashMap::GetString(const QString &key) const
{
    const int index = indexOf(key);
    if (index < 0)
        raiseMissing(key);
    const QVariant value = valueAt(index);
    // Checked here because toText would answer an empty text for a null.
    if (variantText::isNull(value))
        raiseConversion(value, "String");
    return variantText::toText(value);
}

QString TDBHashMap::GetStringDef(const QString &key, const QString &def) const
{
    const int index = indexOf(key);
    if (index < 0 || isNullAt(index))
        return def;
    return variantText::toText(valueAt(index));
}

// Unlike IntegerAt, takes any index: -1 for a column not found gives the default.
qint64 TDBHashMap::IntAtDef(int index, qint64 def) const
{
    if (index < 0 || index >= Count() || isNullAt(index))
        return def;
    // A list's rows are read cell by cell into its model: the kind each cell mostly is, read
    // in place.
    qint64 value = 0;
    if (m_rowSet && m_rowSet->IntegerAt(m_row, index, value))
        return value;
    return variantText::toInt(valueAt(index));
}

// Answers false for a null or for a kind other than the two plain integers, even for the text
// "12". The index has to be valid.
bool TDBHashMap::IntegerAt(int index, qint64 &value) const
{
    if (m_rowSet)
        return m_rowSet->IntegerAt(m_row, index, value);
    // Looks at the variant's own data for the null mark and the type, so that a plain integer is
    // read without a conversion.
    const QVariant::Private &d = m_values[index].data_ptr();
    if (d.is_null)
        return false;
    switch (d.type().id()) {
    case QMetaType::Int:
        // The cast has to match the stored type exactly: an int is read as an int and widened
        // afterwards.
        value = *static_cast<const int *>(m_values[index].constData());
        return true;
    case QMetaType::LongLong:
        value = *static_cast<const qlonglong *>(m_values[index].constData());
        return true;
    default:
        return false;
    }
}

// Only a row set makes use of recent; a map with its own values converts through toText.
QString TDBHashMap::StringAtDef(int index, const QString &def, TRecentText *recent) const
{
    if (index < 0 || index >= Count() || isNullAt(index))
        return def;
    QString text;
    if (m_rowSet && m_rowSet->TextAt(m_row, index, text, recent))
        return text;
    return variantText::toText(valueAt(index));
}

const QList<int> &TDBColumnPlaces::In(const TDBHashMap &row)
{
    // The keys are held, so the same address is never another result's keys.
    if (m_keys != row.m_keys || m_places.size() != m_names.size()) {
        // Holding the keys also makes detachKeys copy them before a change, so the places kept
        // here cannot go stale. A name the row lacks is kept as -1, which IntAtDef and StringAtDef
        // answer with their default.
        m_keys = row.m_keys;
        m_places.clear();
        for (const QString &name : std::as_const(m_names))
            m_places.append(row.indexOf(name));
    }
    return m_places;
}

// A missing key gives an invalid variant, so the methods built on this treat it like a null.
QVariant TDBHashMap::GetVariant(const QString &key) const
{
    const int index = indexOf(key);
    return index < 0 ? QVariant() : valueAt(index);
}

QString TDBHashMap::DateTimeToString(const QString &key) const
{
    const QVariant value = GetVariant(key);
    if (variantText::isNull(value))
        return QString();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(kDateTimeFormat);
    // A time stored as text is handed back as it stands, without a check; the form with a format
    // parses it and may raise.
    return variantText::toText(value);
}

QString TDBHashMap::DateTimeToString(const QString &key, const QString &format) const
{
    const QVariant value = GetVariant(key);
    if (variantText::isNull(value))
        return QString();
    return variantText::toDateTime(value).toString(format);
}

QString TDBHashMap::DateTimeToStringWithReturn(const QString &key) const
{
    const QVariant value = GetVariant(key);
    if (variantText::isNull(value))
        return QString();
    // Two lines for a narrow place: 2024-03-05 14:30 gives "24-03-05" and below it "(14:30)".
    return variantText::toDateTime(value).toString(QStringLiteral("yy-MM-dd\r\n(hh:mm)"));
}

namespace {

// Whether the local time zone keeps one offset from UTC all through the day: every time of such a
// day exists once, so reading it in local time and writing it again gives its own fields. Asked
// once per day and thread; what is known is forgotten every minute, as NowText takes the zone.
bool steadyLocalDay(const QDate &day)
{
    thread_local std::unordered_map<qint64, bool> known;
    thread_local std::chrono::steady_clock::time_point learnt;
    const auto now = std::chrono::steady_clock::now();
    // The size limit keeps the table from growing without end when very many days are asked for
    // within a minute.
    if (now - learnt > std::chrono::minutes(1) || known.size() > 100000) {
        known.clear();
        learnt = now;
    }
    const auto found = known.find(day.toJulianDay());
    if (found != known.end())
        return found->second;
    const QDateTime start = day.startOfDay(), end(day, QTime(23, 59, 59, 999));
    // On a day when the clocks go forward the offset at the end differs from the one at the start.
    // Where midnight itself is skipped, the day starts at a later time, such as 01:00. Either
    // makes the day unsteady.
    const bool steady = start.isValid() && end.isValid() && start.time() == QTime(0, 0)
                        && start.offsetFromUtc() == end.offsetFromUtc();
    known.emplace(day.toJulianDay(), steady);
    return steady;
}

// The text DateTimeToVariant answers for a plain "yyyy-MM-dd hh:mm:ss" or "... .zzz" text of a
// valid time on a steady day, written without a trip through the time zone; nothing for any
// other text, which goes the long way.
std::optional<QString> plainLocalTimeText(const QString &text)
{
    const qsizetype size = text.size();
    // The lengths of the forms without and with milliseconds. Checking them first also keeps the
    // fixed positions read below inside the text.
    if (size != 19 && size != 23)
        return std::nullopt;
    if (text[4] != u'-' || text[7] != u'-' || text[10] != u' ' || text[13] != u':' || text[16] != u':'
        || (size == 23 && text[19] != u'.'))
        return std::nullopt;
    const int year = DecimalDigitsAt(text, 0, 4), month = DecimalDigitsAt(text, 5, 2), day = DecimalDigitsAt(text, 8, 2);
    const int hour = DecimalDigitsAt(text, 11, 2), minute = DecimalDigitsAt(text, 14, 2), second = DecimalDigitsAt(text, 17, 2);
    const int ms = size == 23 ? DecimalDigitsAt(text, 20, 3) : 0;
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0 || ms < 0)
        return std::nullopt;
    // "2023-02-29 10:00:00" has the right shape but is no date; it goes the long way, where
    // toDateTime raises.
    if (!QDate::isValid(year, month, day) || !QTime::isValid(hour, minute, second, ms))
        return std::nullopt;
    if (!steadyLocalDay(QDate(year, month, day)))
        return std::nullopt;
    // Both forms end up as kDateTimeFormat writes them: "2024-03-05 14:30:00" gets ".000" added.
    return size == 23 ? text : text + QStringLiteral(".000");
}

} // namespace

// Answers a text, not a QDateTime, and an invalid variant for a null or missing key, so that null
// stays apart from an empty text.
QVariant TDBHashMap::DateTimeToVariant(const QString &key) const
{
    const QVariant value = GetVariant(key);
    if (variantText::isNull(value))
        return QVariant();
    // An older file holds thousands of times in the plain form; reading each through the local
    // time zone cost the conversion of service lines a fifth of its time.
    if (value.typeId() == QMetaType::QString)
        if (const std::optional<QString> plain = plainLocalTimeText(*static_cast<const QString *>(value.constData())))
            return *plain;
    return variantText::toDateTime(value).toString(kDateTimeFormat);
}

QString TDBHashMap::BlobToString(const QString &key) const
{
    const QVariant value = GetVariant(key);
    if (variantText::isNull(value))
        return QString();
    // Bytes are decoded in the system's local encoding; toText would raise for them.
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromLocal8Bit(value.toByteArray());
    return variantText::toText(value);
}


// The order of the keys does not count, since each is looked up by name in the other map. Equal
// counts are checked first, so a key that only the other map has cannot go unnoticed. A key with a
// null value differs from a missing key.
bool TDBHashMap::operator==(const TDBHashMap &other) const
{
    if (Count() != other.Count())
        return false;
    const QStringList &keys = Keys();
    for (int i = 0; i < keys.size(); ++i) {
        const int theirs = other.indexOf(keys[i]);
        if (theirs < 0 || other.valueAt(theirs) != valueAt(i))
            return false;
    }
    return true;
}
