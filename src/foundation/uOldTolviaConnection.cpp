#include "uOldTolviaConnection.h"

#include "uDBConnection.h"
#include "uLog.h"
#include "uParams.h"
#include "uQueryRunner.h"
#include "uTolviaError.h"

namespace TOldTolviaConnection {

void AttachDB(TDBConnection &connection)
{
    QueryRunner::Exec(connection, QStringLiteral(" Attach Database :Path As OldDatabase"),
                      {{QStringLiteral("Path"), gSystemConfig.TolviaDatabase}});
}

void DetachDB(TDBConnection &connection)
{
    try {
        QueryRunner::Exec(connection, QStringLiteral(" Detach Database OldDatabase"));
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
