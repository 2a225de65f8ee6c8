/*
 * Stores the version number of the database layout in Tb_Version and journals each change made
 * here. The statements are fixed text without a Where, which works because the table is meant to
 * hold a single row: InsertInitialData creates it, and Update overwrites it.
 */
#include "uVersionTable.h"

#include "uMasterTableSql.h"
#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uSyncDataTable.h"
#include "foundation/uTableShape.h"

const TTableSpec &TVersionTable::Spec()
{
    static const TTableSpec spec = [] {
        TTableSpec s;
        s.Table = QStringLiteral("Tb_Version");
        s.TableDiv = TableDiv::Version;
        s.Columns = {{QStringLiteral("Database_Version"), TColumnKind::Integer}};
        s.GeneratedKey.clear();
        // With a single row there is nothing to page through.
        s.Paging = false;
        return s;
    }();
    return spec;
}

void TVersionTable::Insert(TDBConnection &connection, TDBHashMap &parameter)
{
    QueryRunner::Exec(connection,
                      MasterTableSql::Lines({QStringLiteral(" Insert"), QStringLiteral("   Into Tb_Version("),
                                             QStringLiteral("        Database_Version"), QStringLiteral(" )"),
                                             QStringLiteral(" Values("), QStringLiteral("        :Database_Version"),
                                             QStringLiteral(" )")}),
                      parameter);
    TableShape::Journal(connection, Spec(), JobCode::Insert, parameter);
}

void TVersionTable::Update(TDBConnection &connection, TDBHashMap &parameter)
{
    // Without a Where this sets whatever rows exist, and on an empty table it changes nothing, so
    // the first row has to come from Insert.
    QueryRunner::Exec(connection,
                      MasterTableSql::Lines({QStringLiteral(" Update Tb_Version"),
                                             QStringLiteral("    Set Database_Version = :Database_Version")}),
                      parameter);
    TableShape::Journal(connection, Spec(), JobCode::Insert, parameter);
}

void TVersionTable::Delete(TDBConnection &connection, const TDBHashMap &parameter)
{
    // Empties the table whatever the map holds; the map goes to the journal only.
    QueryRunner::Exec(connection, MasterTableSql::Lines({QStringLiteral(" Delete"), QStringLiteral("   From Tb_Version")}));
    TableShape::Journal(connection, Spec(), JobCode::Delete, parameter);
}

void TVersionTable::InsertInitialData(TDBConnection &connection)
{
    // Meant for a new database: Insert is a plain insert into a table without a key, so a second
    // call would add a second row.
    TDBHashMap map{{QStringLiteral("Database_Version"), 1}};
    Insert(connection, map);
}
