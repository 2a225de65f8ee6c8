#pragma once

// The shop's database read and written by a test on a connection of its own: for the set-up of
// its rows and the checks of what a screen or a routine stored.
#include "foundation/uDBConnection.h"
#include "foundation/uDBHashMap.h"
#include "foundation/uQueryRunner.h"

#include <QString>

namespace ShopDb {

inline TDBHashMapList Rows(const QString &sql, const TDBHashMap &params = {})
{
    TDBConnection connection;
    connection.DBOpen();
    return QueryRunner::Rows(connection, sql, params);
}

// The first row of the select; an empty map when it has none.
inline TDBHashMap Row(const QString &sql, const TDBHashMap &params = {})
{
    return Rows(sql, params).value(0);
}

inline void Exec(const QString &sql, const TDBHashMap &params = {})
{
    TDBConnection connection;
    connection.DBOpen();
    QueryRunner::Exec(connection, sql, params);
}

} // namespace ShopDb
