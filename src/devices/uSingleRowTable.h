#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uTableShape.h"

#include <QStringList>

class TDBConnection;

// The statements of the single-row settings tables (printer, cash drawer, card terminal, receipt
// layout). They have no key and no times; their insert names the first column always and every
// other column only when the map holds its key, so an absent key takes the column's default.
namespace SingleRowTable {
QString InsertSql(const TTableSpec &spec, const TDBHashMap &parameter);
// Inserts and journals the map with job code "00".
void Insert(TDBConnection &connection, const TTableSpec &spec, const TDBHashMap &parameter);
// Deletes every row and journals the map with job code "02".
void Delete(TDBConnection &connection, const TTableSpec &spec, const TDBHashMap &parameter);
// Every row, no condition, no order.
TDBHashMapList Select(TDBConnection &connection, const TTableSpec &spec, const TDBHashMap &parameter);
// The older product's rows whose use flag is 'Y', keyed by its own column names.
TDBHashMapList TolviaSelect(TDBConnection &connection, const QString &oldTable, const QString &useFlag);
// A spec of the table with these columns; integer columns are named in `integers`.
TTableSpec MakeSpec(const QString &table, const QString &tableDiv, const QStringList &columns,
                    const QStringList &integers);
}
