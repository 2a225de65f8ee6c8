/*
 * Builds and runs the SQL of tables that hold one settings row, driven by a TTableSpec instead of
 * per-table code. MakeSpec describes the table, JsonToMap turns a received row into a map, and
 * Insert and Delete run their statement and then journal the same map. Replacing the row takes a
 * Delete followed by an Insert; neither does the other's part.
 */
#include "uSingleRowTable.h"

#include "foundation/uDBConnection.h"
#include "foundation/uOldTolviaConnection.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uSyncDataTable.h"

// Column and value lists grow in step, so the nth placeholder belongs to the nth column. With
// columns Hot_Key, SafeBox_Pwd, Auto_Open and a map holding only Auto_Open, the statement names
// Hot_Key and Auto_Open: the first column goes in even when its key is absent, which keeps the
// lists from being empty.
QString SingleRowShape::InsertSql(const TTableSpec &spec, const TDBHashMap &parameter)
{
    QString columns;
    QString values;
    bool first = true;
    for (const TTableColumn &column : spec.Columns) {
        if (!first && !parameter.ContainsKey(column.Name))
            continue;
        const QString comma = first ? QString() : QStringLiteral(",");
        columns += FormatSql(comma + column.Name);
        values += FormatSql(comma + u':' + column.Name);
        first = false;
    }
    return FormatSql(QStringLiteral(" Insert")) + FormatSql(QStringLiteral("Into %1(").arg(spec.Table)) + columns
           + FormatSql(QStringLiteral(" )")) + FormatSql(QStringLiteral(" Values(")) + values
           + FormatSql(QStringLiteral(" )"));
}

void SingleRowShape::Insert(TDBConnection &connection, const TTableSpec &spec, const TDBHashMap &parameter)
{
    QueryRunner::Exec(connection, InsertSql(spec, parameter), parameter);
    // Journalled after the statement, so an exception from Exec leaves no journal entry.
    TableShape::Journal(connection, spec, JobCode::Insert, parameter);
}

void SingleRowShape::Delete(TDBConnection &connection, const TTableSpec &spec, const TDBHashMap &parameter)
{
    // There is no Where clause: the map does not narrow the delete, whatever keys it holds.
    QueryRunner::Exec(connection, FormatSql(QStringLiteral(" Delete")) + FormatSql(QStringLiteral("From %1").arg(spec.Table)),
                      parameter);
    TableShape::Journal(connection, spec, JobCode::Delete, parameter);
}

TDBHashMapList SingleRowShape::Select(TDBConnection &connection, const TTableSpec &spec, const TDBHashMap &parameter)
{
    return TableShape::Select(connection, spec, parameter);
}

void SingleRowShape::JsonToMap(const TTableSpec &spec, const QJsonObject &row, TDBHashMap &map)
{
    // The insert names only the columns the map holds: a null member leaves its column to the
    // table's default.
    TableShape::JsonToMap(spec, row, map);
    map = map.WithoutNulls();
}

// Table and flag names are pasted into the text because SQL cannot bind identifiers; pass fixed
// names only, as the table sources do.
TDBHashMapList SingleRowShape::TolviaSelect(TDBConnection &connection, const QString &oldTable, const QString &useFlag)
{
    const QString sql = FormatSql(QStringLiteral(" Select *")) + FormatSql(QStringLiteral("From OldDatabase.%1").arg(oldTable))
                        + FormatSql(QStringLiteral("Where %1 = 'Y'").arg(useFlag));
    return TOldTolviaConnection::SelectOld(connection, sql);
}

TTableSpec SingleRowShape::MakeSpec(const QString &table, const QString &tableDiv, const QStringList &columns,
                                    const QStringList &integers)
{
    TTableSpec spec;
    spec.Table = table;
    spec.TableDiv = tableDiv;
    spec.Paging = false;
    // The order of columns matters: the first one is what InsertSql always names. A name found
    // only in integers adds no column.
    for (const QString &name : columns)
        spec.Columns.append({name, integers.contains(name) ? TColumnKind::Integer : TColumnKind::Text});
    return spec;
}
