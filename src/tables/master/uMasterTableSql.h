#pragma once

#include "foundation/uDBHashMap.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

class TDBConnection;
struct TTableSpec;

// Pieces that the statements of the master-data table classes share.
namespace MasterTableSql {
// The shape of a repair or technical charge table: both hold a name and ten charges.
TTableSpec ChargeTableSpec(const QString &table, const QString &tableDiv);
// The shape of a named attribute list (brands, patterns, remarks): Idx, the name, Status 0 in use
// or 9 withdrawn, Sort_Seq and the times; filtered by Idx and Status, in Sort_Seq order.
TTableSpec NamedListSpec(const QString &table, const QString &tableDiv, const QString &nameColumn);
// Its first-run rows: the names in order, each in use, keyed and sorted by its place from 1.
void InsertNamedList(TDBConnection &connection, const TTableSpec &spec, const QString &nameColumn, const QStringList &names);
// The lines, each through FormatSql.
QString Lines(std::initializer_list<QString> lines);
// Puts the current time under key when the map lacks it.
void NowIfAbsent(TDBHashMap &map, const QString &key);
// First-run rows given as texts in the order of `columns`, converted by column kind, with
// Modify_Id "admin", each handed to the class's own insert.
void InsertRows(const TTableSpec &spec, const QStringList &columns, const QList<QStringList> &rows,
                const std::function<void(TDBHashMap &)> &insert);
// How a bound time of an insert is written: as given, or through Datetime().
enum class TBoundTime { AsGiven, ThroughDatetime };
// Inserts one row of a table with Reg_Time and Modify_Time, every column the table names in its
// order: the two times are put to now where the parameter lacks them, only the keys holding a
// value are bound, and a column named in `optional` is stored as null (a time as now) when its
// key is absent or Null; every other column takes its bound value.
void InsertOptional(TDBConnection &connection, const TTableSpec &spec, TDBHashMap &parameter, const QStringList &optional,
                    TBoundTime times);
// Every active row of a table of the older product: Select * From OldDatabase.<table>
// [Where <useFlag> = 'Y'] [Order by <orderBy>], attached and detached around the query.
TDBHashMapList OldRows(TDBConnection &connection, const QString &table, const QString &useFlag,
                       const QString &orderBy);
}
