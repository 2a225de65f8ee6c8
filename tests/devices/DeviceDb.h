#pragma once

#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"

#include <QString>

// Statements of the device tests on a connection of their own: a look at what the screens and
// links stored, and the rows a case starts from.
namespace DeviceDb {
inline TDBHashMapList Rows(const QString &sql)
{
    TDBConnection connection;
    connection.DBOpen();
    return QueryRunner::Rows(connection, sql, TDBHashMap());
}

inline void Exec(const QString &sql)
{
    TDBConnection connection;
    connection.DBOpen();
    QueryRunner::Exec(connection, sql, TDBHashMap());
}
}
