/*
 * Writes, reads and clears the rows of Tb_SyncData over the caller's connection, and opens no
 * transaction of its own. The three insert functions first ask the connection whether it journals
 * and return without running any SQL when it does not; reading, counting and deleting skip that
 * question. A reader takes a batch with Select and removes rows with Delete, since Select itself
 * leaves them in place and would return the same ones again.
 */
#include "uSyncDataTable.h"

#include "uDBConnection.h"
#include "uQueryRunner.h"

namespace TSyncDataTable {

namespace {

const QString &insertSql()
{
    static const QString sql = FormatSql(QStringLiteral(" Insert"))
                        + FormatSql(QStringLiteral("Into Tb_SyncData("))
                        + FormatSql(QStringLiteral("Table_Div"))
                        + FormatSql(QStringLiteral(",Job_Code"))
                        + FormatSql(QStringLiteral(",Job_Data"))
                        + FormatSql(QStringLiteral(",Reg_Time"))
                        + FormatSql(QStringLiteral("        )"))
                        + FormatSql(QStringLiteral(" Values("))
                        + FormatSql(QStringLiteral(":Table_Div"))
                        + FormatSql(QStringLiteral(",:Job_Code"))
                        + FormatSql(QStringLiteral(",:Job_Data"))
                        + FormatSql(QStringLiteral(",datetime('now', 'localtime')"))
                        + FormatSql(QStringLiteral("        )"));
    return sql;
}

// Every row of a bulk job goes through here: the three names are one list for all of them.
const std::shared_ptr<const TDBHashMapKeys> &insertKeys()
{
    // Values are paired with these names by position, so both single-row inserts must list table
    // code, job code and data in this order.
    static const std::shared_ptr<const TDBHashMapKeys> keys =
        TDBHashMapKeys::Make({QStringLiteral("Table_Div"), QStringLiteral("Job_Code"), QStringLiteral("Job_Data")});
    return keys;
}

} // namespace

void Insert(TDBConnection &connection, const QString &tableDiv, const QString &jobCode, const QString &jobData)
{
    if (!connection.Journalled())
        return;
    QueryRunner::Exec(connection, insertSql(), TDBHashMap(insertKeys(), {tableDiv, jobCode, jobData}));
}

void InsertUtf8(TDBConnection &connection, const QString &tableDiv, const QString &jobCode, QByteArray jobData)
{
    if (!connection.Journalled())
        return;
    // The bytes are moved into a TUtf8Text instead of becoming a QString; the statement and keys
    // are those of Insert.
    QueryRunner::Exec(connection, insertSql(),
                      TDBHashMap(insertKeys(), {tableDiv, jobCode, QVariant::fromValue(TUtf8Text{std::move(jobData)})}));
}

void InsertSelect(TDBConnection &connection, const QString &tableDiv, const QString &jobCode, const QString &jobData,
                  const QString &from)
{
    if (!connection.Journalled())
        return;
    // Here jobData becomes part of the SQL, so a plain text value must arrive as a quoted literal.
    // SQLite keeps 'now' fixed within a step, so all rows of one call share their Reg_Time and
    // only Idx tells their order.
    const QString sql = FormatSql(QStringLiteral(" Insert Into Tb_SyncData(Table_Div, Job_Code, Job_Data, Reg_Time)"))
                        + FormatSql(QStringLiteral(" Select :Table_Div, :Job_Code, %1, datetime('now', 'localtime')").arg(jobData))
                        + from;
    QueryRunner::Exec(connection, sql, TDBHashMap{{QStringLiteral("Table_Div"), tableDiv}, {QStringLiteral("Job_Code"), jobCode}});
}

TDBHashMapList Select(TDBConnection &connection, const TDBHashMap &parameter)
{
    return QueryRunner::Rows(connection, QStringLiteral("Select * From Tb_SyncData Order by Idx Limit 5"), parameter);
}

void Delete(TDBConnection &connection, const TDBHashMap &parameter)
{
    QString sql = FormatSql(QStringLiteral(" Delete")) + FormatSql(QStringLiteral("From Tb_SyncData"));
    // Without an Idx key no condition is added and the whole journal is emptied.
    if (parameter.ContainsKey(QStringLiteral("Idx")))
        sql += FormatSql(QStringLiteral("#And Idx = :Idx"));
    QueryRunner::Exec(connection, sql, parameter);
}

int Count(TDBConnection &connection, const TDBHashMap &parameter)
{
    // The statement has no condition, so the parameter does not narrow the count.
    return int(variantText::toInt(
        QueryRunner::Scalar(connection, QStringLiteral("Select Count(*) as Cnt From Tb_SyncData"), parameter)));
}

} // namespace TSyncDataTable
