/*
 * Each call opens its own connection and runs one SQL statement on it, giving back a number for
 * queries and nothing for changes.
 */
#pragma once

#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"

#include <QString>

// A number out of the test shop's database.
inline qint64 CountOf(const QString &sql)
{
    TDBConnection connection;
    connection.DBOpen();
    return QueryRunner::Scalar(connection, sql).toLongLong();
}

inline void ExecSql(const QString &sql)
{
    TDBConnection connection;
    connection.DBOpen();
    QueryRunner::Exec(connection, sql);
}
