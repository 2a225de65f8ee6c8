#include "uQueryRunner.h"

#include "uDBConnection.h"

#include <QDateTime>

namespace {

// Closes the connection's query on scope exit, also when a step raised.
struct QueryCloser {
    TDBConnection &connection;
    ~QueryCloser() { connection.CloseQuery(); }
};

void prepare(TDBConnection &connection, const QString &sql, const TDBHashMap &params)
{
    TDBQuery &query = connection.GetQuery();
    query.SetSQL(TDBConnection::ReplaceQuery(sql));
    query.BindMap(params);
}

} // namespace

namespace QueryRunner {

TDBHashMapList Rows(TDBConnection &connection, const QString &sql, const TDBHashMap &params)
{
    QueryCloser closer{connection};
    prepare(connection, sql, params);
    connection.QueryOpen();
    return connection.GetQuery().AllRows();
}

void Exec(TDBConnection &connection, const QString &sql, const TDBHashMap &params)
{
    QueryCloser closer{connection};
    prepare(connection, sql, params);
    connection.QueryExec();
}

QVariant Scalar(TDBConnection &connection, const QString &sql, const TDBHashMap &params)
{
    QueryCloser closer{connection};
    prepare(connection, sql, params);
    connection.QueryOpen();
    return connection.GetQuery().Field(0);
}

QString NowText()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

} // namespace QueryRunner
