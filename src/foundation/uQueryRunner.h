#pragma once

#include "uDBHashMap.h"

#include <QString>
#include <QVariant>

class TDBConnection;

// The one way a statement is run on a connection: markers rewritten, every key of the map bound
// by name, the query closed again whatever happens.
namespace QueryRunner {
TDBHashMapList Rows(TDBConnection &connection, const QString &sql, const TDBHashMap &params = {});
// Whether the read gives any row; it stops at the first and keeps none.
bool Any(TDBConnection &connection, const QString &sql, const TDBHashMap &params = {});
void Exec(TDBConnection &connection, const QString &sql, const TDBHashMap &params = {});
// The first column of the first row, Null when there is none.
QVariant Scalar(TDBConnection &connection, const QString &sql, const TDBHashMap &params = {});
// The current local time as the tables store it: "yyyy-MM-dd hh:mm:ss.zzz".
QString NowText();
}
