#include "uQueryRunner.h"

#include "uClock.h"
#include "uDBConnection.h"
#include "uSqlitePool.h"

#include <QDateTime>

#include <cstdio>

namespace {

// Closes the connection's query on scope exit, also when a step raised.
struct QueryCloser {
    TDBConnection &connection;
    ~QueryCloser() { connection.CloseQuery(); }
};

void prepare(TDBConnection &connection, const QString &sql, const TDBHashMap &params)
{
    // Each helper runs and closes the query before it returns: the map stays as it is meanwhile.
    connection.GetQuery().SetSQLAndBindInPlace(TDBConnection::ReplaceQuery(sql), params);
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

bool Any(TDBConnection &connection, const QString &sql, const TDBHashMap &params)
{
    QueryCloser closer{connection};
    prepare(connection, sql, params);
    return connection.QueryAny();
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
    // The system clock, as the journal and the rows stamp it (the zone looked up once a minute).
    const qint64 local = SystemLocalMSecs();
    const qint64 days = local >= 0 ? local / 86400000 : (local - 86399999) / 86400000;
    const qint64 inDay = local - days * 86400000;
    const QDate date = QDate(1970, 1, 1).addDays(days);
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", date.year(), date.month(),
                                     date.day(), int(inDay / 3600000), int(inDay / 60000 % 60), int(inDay / 1000 % 60),
                                     int(inDay % 1000));
    return QString::fromLatin1(text, length);
}

} // namespace QueryRunner

TUnmappedReads::TUnmappedReads(TDBConnection &connection) : m_connection(connection)
{
    QueryRunner::Exec(m_connection, QStringLiteral("PRAGMA main.mmap_size=0"));
}

TUnmappedReads::~TUnmappedReads()
{
    try {
        QueryRunner::Exec(m_connection, QStringLiteral("PRAGMA main.mmap_size=%1").arg(SqlitePool::kMappedBytes));
    } catch (const std::exception &) {
        // The handle reads through its page cache until it is opened again: slower, never wrong.
    }
}
