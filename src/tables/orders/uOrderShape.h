#pragma once

#include <algorithm>

#include "foundation/uBulkInsert.h"
#include "foundation/uDBHashMap.h"
#include "foundation/uTableShape.h"

#include <QList>
#include <QString>
#include <QStringList>

class QJsonObject;
class QJsonValue;
class TDBConnection;

// The order tables differ from the common table shape column by column: what an insert writes
// for a missing value, how an update sets a column, and whether null entries are bound. The
// per-column rules below let each table class state its table once and share the statements.

// The value an insert writes for a column.
enum class TInsertValue {
    Param,          // :X, the caller supplies it
    ParamOrNull,    // :X when the map holds a value, else null
    ParamOrEmpty,   // :X when the map holds a value, else the empty text
    ParamOrNow,     // :X when the map holds a value, else SQLite's local time
    Datetime,       // datetime(:X): stored to the second
    DatetimeOrNull, // datetime(:X) when the map holds a value, else null
    DatetimeOrNow,  // datetime(:X) when the map holds a value, else SQLite's local time
    Null,           // always null: the database numbers the row
};

// How an update sets a column.
enum class TUpdateSet {
    None,        // never set; a map holding the key fails
    Plain,       // X = :X when the map holds the key
    Nullable,    // X = :X, or X = null for a null value, when the map holds the key
    NonNull,     // X = :X when the map holds a value; a null value leaves it alone
    Time,        // X = datetime(:X) when the map holds the key
    Always,      // X = :X whether or not the map holds the key
    Replace,     // X = :X when the map holds a value, else X = null
};

struct TOrderColumn
{
    QString Name;
    TColumnKind Kind = TColumnKind::Text;
    TInsertValue Insert = TInsertValue::ParamOrNull;
    TUpdateSet Update = TUpdateSet::Nullable;
};

struct TOrderTableSpec
{
    TOrderTableSpec(const QString &table, const QString &tableDiv, const QList<TOrderColumn> &columns);

    TTableSpec Shape;                 // table, journal code, kinds, Select filters and order
    QList<TOrderColumn> Columns;
    QString Key = QStringLiteral("Idx");
    QStringList InsertTimes;          // columns set to now (with milliseconds) when absent
    QStringList UpdateTimes;          // likewise before an update
    bool InsertBindsNonNull = true;
    bool UpdateBindsNonNull = true;
    QStringList DeleteFilters;        // "#And X = :X" of Delete, each when the map holds X
    QStringList CountFilters;         // likewise of Count
    bool JournalDelete = true;
};

// The statements of the order tables, the shape their TTableClass takes.
struct OrderShape
{
    // The map an insert takes: it receives the times and the new key.
    using InsertMap = TDBHashMap;

    static QString InsertSql(const TOrderTableSpec &spec, const TDBHashMap &parameter);
    static QString UpdateSql(const TOrderTableSpec &spec, const TDBHashMap &parameter);
    static QString DeleteSql(const TOrderTableSpec &spec, const TDBHashMap &parameter);

    // Fills the insert times, writes the row, puts the new key into the map and journals "00".
    static void Insert(TDBConnection &connection, const TOrderTableSpec &spec, TDBHashMap &parameter);
    // The same Insert for the many rows of a bulk job, each written alike.
    static TBulkInsert BulkInsert(TDBConnection &connection, const TOrderTableSpec &spec);
    // Fills the update times, sets the columns of the row of the key and journals "01".
    static void Update(TDBConnection &connection, const TOrderTableSpec &spec, TDBHashMap &parameter);
    // Deletes by the delete filters the map holds (every row without them) and journals "02".
    static void Delete(TDBConnection &connection, const TOrderTableSpec &spec, const TDBHashMap &parameter);
    static TDBHashMapList Select(TDBConnection &connection, const TOrderTableSpec &spec, const TDBHashMap &parameter);
    // The rows whose key is above `after`, in the key's order, at most `limit`: the rows Select
    // gives without a filter, a page at a time.
    static TDBHashMapList SelectAfter(TDBConnection &connection, const TOrderTableSpec &spec, qint64 after, int limit);
    // Count(*) as Cnt with one "#And X = :X" for each of the count filters that the map holds.
    static int Count(TDBConnection &connection, const TOrderTableSpec &spec, const TDBHashMap &parameter);
    static void JsonToMap(const TOrderTableSpec &spec, const QJsonObject &row, TDBHashMap &map);
    // JsonToMap straight from a row's JSON text (TableShape::JsonTextToMap).
    static bool JsonTextToMap(const TOrderTableSpec &spec, QByteArrayView json, TDBHashMap &map);
};

// The shape of a statement whose text depends on which keys a call's map holds and how many
// values its lists have: the text is built once per shape and kept in a BoundedMemo keyed by
// Key() (copy TLaundryProcTable::SelectNotOutList).
class TTextShape
{
public:
    // Notes whether the call has the key (or anything that changes the text) and answers it.
    bool Has(bool present)
    {
        m_bits |= quint64(present ? 1 : 0) << m_used;
        m_used += 1;
        return present;
    }
    // Notes the number of values of a list, -1 for none.
    void Count(qsizetype count)
    {
        m_bits |= quint64(std::clamp<qsizetype>(count + 1, 0, 255)) << m_used;
        m_used += 8;
    }
    // A list's length up to 254 values makes its own shape; a longer one all share one, so
    // such a call builds its text itself.
    bool Kept() const { return m_used <= 64 && !m_long; }
    quint64 Key() const { return m_bits; }
    void NoteLong(qsizetype count) { m_long = m_long || count >= 254; }

private:
    quint64 m_bits = 0;
    int m_used = 0;
    bool m_long = false;
};

namespace OrderSql {
// The map without the given keys.
TDBHashMap Without(const TDBHashMap &map, const QStringList &keys);
// The values of a list text of double-quoted values separated by commas ("00", "01"); any
// other form raises before a statement runs.
QStringList QuotedList(const QString &key, const QString &text);
// "(:Key_1, :Key_2, ...)" for the values, which are added to `params` under those names.
QString BindList(const QString &key, const QStringList &values, TDBHashMap &params);
// The name of the place-th value (from 0) of a list key: "Key_1", "Key_2", ...
QString ListName(const QString &key, qsizetype place);
// "(:Key_1, :Key_2, ...)" for `count` values, as BindList writes it for as many.
QString ListMarkers(const QString &key, qsizetype count);
// Binds the values of the list key of `parameter` (a text of double-quoted values, or a
// QStringList of the values themselves) into `params` under their ListName and answers how many
// there are; -1, binding nothing, when the key holds no value. A statement whose text then
// names ListMarkers(key, count) is the same text for every call with as many values.
qsizetype BindListOf(const TDBHashMap &parameter, const QString &key, TDBHashMap &params);
// The values of a list key that the parameter has with a value, as BindListOf binds them.
QStringList ListValues(const TDBHashMap &parameter, const QString &key);
// The same of the key's value itself, one that is not Null.
QStringList ListValuesOf(const QString &key, const QVariant &value);

// The condition that `column` lies in the day range from the start of `from` to the end of the
// second named by `to`, milliseconds kept, whatever form of timestamp the column stores.
QString TimeRange(const QString &column, const QString &from, const QString &to);
// The condition that a timestamp column lies in the whole days `from` to `to` ("yyyy-mm-dd").
QString DayRange(const QString &column, const QString &from, const QString &to);
// Journals the map under the table code.
void Journal(TDBConnection &connection, const QString &tableDiv, const QString &jobCode, const TDBHashMap &map);
// JSON member as text, a number taken as its text; invalid when absent or null.
QVariant JsonTextValue(const QJsonValue &value, const QString &name);
// The result's single integer column, 0 without a row or for null.
int ScalarInt(TDBConnection &connection, const QString &sql, const TDBHashMap &params);
}

// The conversion readers of the older product's tables, on a connection with it attached.
namespace OldReader {
// True when the map holds Offset and it reads as 0: the first page of a conversion run.
bool IsFirstPage(const TDBHashMap &parameter);
// "  Limit :Limit OffSet :Offset" when the map holds Limit.
QString PageClause(const TDBHashMap &parameter);
// Lays an order of older rows out once, in the temporary table `table` numbered from 1 by its
// rowid (replacing one an earlier run left): `select` gives its rows in their order.
void LayOutOrder(TDBConnection &connection, const QString &table, const QString &select);
void DropOrder(TDBConnection &connection, const QString &table);
// The page (Limit, Offset) of an order LayOutOrder laid out, `alias` over its table: the same
// rows as Limit and Offset over the order, read without working the order out again for every
// page; the whole order when the map holds no Limit.
QString OrderPageClause(const QString &alias, const TDBHashMap &parameter);
// Drops and creates a link table in OldDatabase, each its own statement.
void RecreateLinkTable(TDBConnection &connection, const QString &table, const QString &createSql);
int Count(TDBConnection &connection, const QString &sql);
// The rows of a temporary order table, those meeting `condition` when one is given.
int CountOrder(TDBConnection &connection, const QString &table, const QString &condition = {});
// Whether the older row `alias` holds its values in the plain forms the statements of a step
// map exactly as its row-by-row way does: a whole number in each of `numbers`, a text in each of
// `texts`, a text, a whole number or null in each of `readAsText`.
QString PlainForms(const QString &alias, const QStringList &numbers, const QStringList &texts, const QStringList &readAsText);
// Whether the integer expression lies within the amounts the shop takes (MoneyRound::kMaxAmount
// either way): a row past them is read row by row, which names it.
QString WithinAmounts(const QString &expression);
// The key a table gave last, which the keys of rows inserted without one go on from: the largest
// it ever gave (AUTOINCREMENT) or the largest it holds.
qint64 LastIdx(TDBConnection &connection, const QString &table);
}
