#include "uOldTolviaConnection.h"

#include "uDBConnection.h"
#include "uLog.h"
#include "uParams.h"
#include "uQueryRunner.h"
#include "uSqlitePool.h"
#include "uTolviaError.h"

#include <QFile>
#include <QFileInfo>

namespace TOldTolviaConnection {

QString OldDatabaseProblem()
{
    const QString path = gSystemConfig.TolviaDatabase;
    if (path.trimmed().isEmpty())
        return QStringLiteral("이관할 톨비아 데이터베이스 파일이 설정되지 않았습니다.\\ntolvia.conf 파일의 [data] tolvia 항목을 확인해 주시기 바랍니다.");
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return QStringLiteral("톨비아 데이터베이스 파일을 찾을 수 없습니다.\\n%1").arg(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("톨비아 데이터베이스 파일을 읽을 수 없습니다.\\n%1").arg(path);
    // Every SQLite file begins with this header; an empty or foreign file would otherwise be
    // taken for an empty database, or made into one.
    if (file.read(16) != QByteArray("SQLite format 3", 16))
        return QStringLiteral("톨비아 데이터베이스 파일이 아닙니다.\\n%1").arg(path);
    return QString();
}

void AttachDB(TDBConnection &connection)
{
    // SQLite makes a missing file into a new empty database, so the file is checked first; on
    // the connection's worker, the screen answering meanwhile (the first read of a large file
    // on a busy disk can take half a second).
    QString problem;
    connection.RunBatch([&problem] { problem = OldDatabaseProblem(); });
    if (!problem.isEmpty())
        throw TOldDatabaseError(problem);
    QueryRunner::Exec(connection, QStringLiteral(" Attach Database :Path As OldDatabase"),
                      {{QStringLiteral("Path"), gSystemConfig.TolviaDatabase}});
    // The older file is read forward once, table by table: through a page cache of its own of a
    // few megabytes, never a mapping of the whole file into the program's memory. The shop's own
    // file, whose pages a step's joins and inserts touch all over, likewise for the attachment's
    // length.
    try {
        QueryRunner::Exec(connection, QStringLiteral("PRAGMA OldDatabase.mmap_size=0"));
        QueryRunner::Exec(connection, QStringLiteral("PRAGMA OldDatabase.cache_size=-8192"));
        QueryRunner::Exec(connection, QStringLiteral("PRAGMA main.mmap_size=0"));
    } catch (...) {
        DetachDB(connection);
        throw;
    }
    // Another SQLite file (a shop file of this system, say) would fail its first read with the
    // engine's words only, or be read as an empty older product: the older product's tables are
    // named TB_ in capitals, this system's Tb_.
    bool older = false;
    try {
        older = QueryRunner::Any(connection, QStringLiteral(" Select 1 From OldDatabase.sqlite_master"
                                                            "  Where type = 'table' And name Glob 'TB_*'"));
    } catch (...) {
        DetachDB(connection);
        throw;
    }
    if (!older) {
        DetachDB(connection);
        throw TOldDatabaseError(QStringLiteral("이관할 파일이 이전 톨비아 제품의 데이터베이스 파일이 아닙니다.\\n"
                                               "이전 톨비아 제품의 데이터베이스 파일(TB_CHAIN_CONFIG, TB_CUST 등의 테이블이 있는 파일)을\\n"
                                               "tolvia.conf 파일의 [data] tolvia 항목에 지정해 주시기 바랍니다.\\n%1")
                                    .arg(gSystemConfig.TolviaDatabase));
    }
}

void DetachDB(TDBConnection &connection)
{
    try {
        QueryRunner::Exec(connection, QStringLiteral(" Detach Database OldDatabase"));
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), QStringLiteral("TOldTolviaConnection"), QStringLiteral("DetachDB"));
    }
    try {
        QueryRunner::Exec(connection, QStringLiteral("PRAGMA main.mmap_size=%1").arg(SqlitePool::kMappedBytes));
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), QStringLiteral("TOldTolviaConnection"), QStringLiteral("DetachDB"));
    }
}

TDBHashMapList SelectOld(TDBConnection &connection, const QString &sql, const TDBHashMap &params)
{
    AttachDB(connection);
    struct Detacher {
        TDBConnection &connection;
        ~Detacher() { DetachDB(connection); }
    } detacher{connection};
    return QueryRunner::Rows(connection, sql, params);
}

} // namespace TOldTolviaConnection
