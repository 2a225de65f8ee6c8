#pragma once

#include <functional>
#include <vector>

#include "uBulkInsert.h"

#include "uDBHashMap.h"
#include "uPatternMemo.h"

#include <QList>
#include <QString>
#include <QStringList>

class QJsonObject;
class QJsonValue;
class TDBConnection;

// What a table class knows of its table: the columns in their fixed order, the optional filters
// and sort of its Select, and its journal code. The statements of the common methods are built
// from it, so every table class has the same shape.
enum class TColumnKind { Integer, Text, Real };

struct TTableColumn
{
    QString Name;
    TColumnKind Kind = TColumnKind::Text;
};

struct TTableSpec
{
    QString Table;                // "Tb_Brand"
    QString TableDiv;             // journal code; empty: the table is not journalled
    QList<TTableColumn> Columns;  // every column, in the table's order
    QStringList Filters;          // optional "#And col = :col" filters of Select, in order
    QString OrderBy;              // sort columns of Select; empty: none
    bool Paging = true;           // Select takes Limit and Offset
    QString InsertVerb = QStringLiteral("Insert");
    // The key the database generates when an insert gives null; empty: the table has none.
    QString GeneratedKey = QStringLiteral("Idx");
    // Row conditions of Update and Delete, each "#And col = :col" when the map holds it;
    // Update never sets them.
    QStringList UpdateKeys{QStringLiteral("Idx")};
    QStringList DeleteKeys{QStringLiteral("Idx")};

    bool HasColumn(const QString &name) const;
    TColumnKind KindOf(const QString &name) const;

    // The insert statements built from this spec, by which optional values the map held, and
    // the key lists of restored rows, by which columns they held.
    TPatternMemo<QString> InsertTexts;
    TPatternMemo<std::shared_ptr<const TDBHashMapKeys>> JsonKeys;
    // The place of each column by its name, worked out once (under the empty pattern).
    TPatternMemo<std::shared_ptr<const QHash<QString, int>>> ColumnPlaces;
    // The column names in UTF-8, in column order, for rows read from JSON text.
    TPatternMemo<std::shared_ptr<const std::vector<QByteArray>>> ColumnNamesUtf8;
};

// The statements of the common shape. A shape is a struct of static functions over its spec,
// so TTableClass can take it as a parameter; the order tables and the single-row tables have
// shapes of their own.
struct TableShape
{
    // The map an insert takes: it receives the times and the new key.
    using InsertMap = TDBHashMap;

    // Select * with the filters the map holds, the sort, and Limit/Offset when it holds Limit.
    static TDBHashMapList Select(TDBConnection &connection, const TTableSpec &spec, const TDBHashMap &parameter);
    // Names every column; the map receives Reg_Time/Modify_Time when it lacks them and the new Idx.
    static void Insert(TDBConnection &connection, const TTableSpec &spec, TDBHashMap &parameter);
    // The same Insert for the many rows of a bulk job, each written alike.
    static TBulkInsert BulkInsert(TDBConnection &connection, const TTableSpec &spec);
    // Sets the columns the map holds on the row of Idx, or on every row without Idx.
    static void Update(TDBConnection &connection, const TTableSpec &spec, TDBHashMap &parameter);
    // Deletes the row of Idx, or every row without Idx.
    static void Delete(TDBConnection &connection, const TTableSpec &spec, const TDBHashMap &parameter);
    static int Count(TDBConnection &connection, const TTableSpec &spec, const TDBHashMap &parameter);
    static int MaxSortSeq(TDBConnection &connection, const TTableSpec &spec, const TDBHashMap &parameter);
    // Copies the columns present in a restored JSON row into the map, by column kind; into an
    // empty map a null member comes as the column's null (the row is written with it), into a
    // map holding values it leaves the value there.
    static void JsonToMap(const TTableSpec &spec, const QJsonObject &row, TDBHashMap &map);
    // The same with a reader of its own: the value of a member, invalid when absent or null.
    using TJsonColumnReader = QVariant (*)(const TTableColumn &column, const QJsonValue &value);
    static void JsonToMap(const TTableSpec &spec, const QJsonObject &row, TDBHashMap &map, TJsonColumnReader reader);
    // The same straight from the text of a JSON object of plain members (texts, numbers, true,
    // false, null), as a restore reads millions: no document or object is built, each value goes
    // to the reader as it is read, and the map is the one JsonToMap makes of that object into an
    // empty map. False, leaving the map as it was, for any text it does not read so (not
    // one object, a nested value, an escaped key or a \u escape, a number out of range, text
    // that is not UTF-8): the caller then reads it through QJsonDocument. A member named twice
    // raises, as RefuseRepeatedMembers does on the document's path.
    static bool JsonTextToMap(const TTableSpec &spec, QByteArrayView json, TDBHashMap &map,
                              TJsonColumnReader reader = JsonColumnValue);
    // The reader of JsonToMap by column kind. A restored value must be one the shop's own paths
    // can hold: a number of a column of a range (NumberRanges::OfColumn: amounts, release days,
    // the wardrobe count; every real a rate, never negative) within it; anything else raises,
    // naming the column. JsonToMap and JsonTextToMap refuse a table's generated key beyond
    // NumberRanges::kRowKey as well, and read a line led by a byte-order mark as without it.
    static QVariant JsonColumnValue(const TTableColumn &column, const QJsonValue &value);
    // Raises when the JSON object of the text names a member twice; a text that is not one JSON
    // object passes (its reader refuses it). JsonTextToMap refuses such a row itself; a row read
    // through QJsonDocument, which keeps the last of the two, is checked with this first.
    static void RefuseRepeatedMembers(QByteArrayView json);
    // Inserts first-run rows given as texts in column order of `columns`; integer columns are
    // converted, Modify_Id is "admin".
    static void InsertRows(TDBConnection &connection, const TTableSpec &spec, const QStringList &columns,
                           const QList<QStringList> &rows);
    // Each first-run row given as texts in the order of `columns`, converted by column kind into
    // the map handed to `each` (the same map, emptied, for every row); raises on a row whose
    // number of values is not that of the columns.
    static void ForEachFirstRunRow(const TTableSpec &spec, const QStringList &columns, const QList<QStringList> &rows,
                                   const std::function<void(TDBHashMap &)> &each);
    // Journals the map under the table's journal code.
    static void Journal(TDBConnection &connection, const TTableSpec &spec, const QString &jobCode, const TDBHashMap &map);

    // The statement texts, for callers that add to them and for tests.
    static QString SelectSql(const TTableSpec &spec, const TDBHashMap &parameter);
    static QString InsertSql(const TTableSpec &spec, const TDBHashMap &parameter);
    static QString UpdateSql(const TTableSpec &spec, const TDBHashMap &parameter);
    static QString DeleteSql(const TTableSpec &spec, const TDBHashMap &parameter);
};
