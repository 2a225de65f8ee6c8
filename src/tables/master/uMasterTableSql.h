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
// Every active row of a table of the older product: Select * From OldDatabase.<table>
// [Where <useFlag> = 'Y'] [Order by <orderBy>], attached and detached around the query.
TDBHashMapList OldRows(TDBConnection &connection, const QString &table, const QString &useFlag,
                       const QString &orderBy);
}
