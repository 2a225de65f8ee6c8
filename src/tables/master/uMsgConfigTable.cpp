#include "uMsgConfigTable.h"

#include "uMasterTableSql.h"
#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uSyncDataTable.h"
#include "foundation/uTableShape.h"

#include <QJsonObject>

const TTableSpec &TMsgConfigTable::Spec()
{
    static const TTableSpec spec = [] {
        TTableSpec s;
        s.Table = QStringLiteral("Tb_Msg_Setting");
        s.TableDiv = TableDiv::MsgSetting;
        s.Columns = {
            {QStringLiteral("Callback_No"), TColumnKind::Text}, {QStringLiteral("Status"), TColumnKind::Integer}, {QStringLiteral("Callback_Cert_Time"), TColumnKind::Text},
            {QStringLiteral("Reg_Time"), TColumnKind::Text}, {QStringLiteral("Modify_Time"), TColumnKind::Text}, {QStringLiteral("Modify_Id"), TColumnKind::Text},
        };
        s.Filters = {QStringLiteral("Callback_No"), QStringLiteral("Status")};
        s.OrderBy = QStringLiteral("Callback_No");
        s.Paging = false;
        s.GeneratedKey.clear();
        s.DeleteKeys = {QStringLiteral("Callback_No"), QStringLiteral("Status")};
        return s;
    }();
    return spec;
}

TDBHashMapList TMsgConfigTable::TolviaSelect(TDBConnection &connection)
{
    return MasterTableSql::OldRows(connection, QStringLiteral("TB_SEND_MSG_CONFIG"), QStringLiteral("SEND_MSG_CONFIG_USE_YN"), QStringLiteral(""));
}

// Only the keys holding a value are bound; the optional columns are stored as null (times as now)
// when their key is absent or Null.
void TMsgConfigTable::Insert(TDBConnection &connection, TDBHashMap &parameter)
{
    MasterTableSql::InsertOptional(connection, Spec(), parameter,
                                   QStringList{QStringLiteral("Callback_No"), QStringLiteral("Status"), QStringLiteral("Callback_Cert_Time"), QStringLiteral("Modify_Id")},
                                   MasterTableSql::TBoundTime::ThroughDatetime);
    TableShape::Journal(connection, Spec(), JobCode::Insert, parameter);
}

void TMsgConfigTable::Update(TDBConnection &connection, TDBHashMap &parameter)
{
    MasterTableSql::NowIfAbsent(parameter, QStringLiteral("Modify_Time"));
    QString sql = FormatSql(QStringLiteral(" Update Tb_Msg_Setting"));
    if (parameter.ContainsKey(QStringLiteral("Status")))
        sql += FormatSql(QStringLiteral("   #Set ,Status = :Status"));
    sql += FormatSql(QStringLiteral("   #Set ,Modify_Time = Datetime(:Modify_Time)"));
    if (parameter.ContainsKey(QStringLiteral("Modify_Id")))
        sql += FormatSql(QStringLiteral("   #Set ,Modify_Id = :Modify_Id"));
    if (parameter.ContainsKey(QStringLiteral("Callback_No")))
        sql += FormatSql(QStringLiteral("#And Callback_No = :Callback_No"));
    QueryRunner::Exec(connection, sql, parameter.WithoutNulls());
    TableShape::Journal(connection, Spec(), JobCode::Update, parameter);
}

// Every number in use becomes a former one. The journal names each number it changed, as an
// update of that number (its key, the new status and the caller's time and user), so that the
// backup service changes those rows alone and leaves the former numbers as they were.
void TMsgConfigTable::Disable(TDBConnection &connection, TDBHashMap &parameter)
{
    MasterTableSql::NowIfAbsent(parameter, QStringLiteral("Modify_Time"));
    const TDBHashMapList inUse = Select(connection, {{QStringLiteral("Status"), 0}});
    const QString sql = MasterTableSql::Lines({QStringLiteral(" Update Tb_Msg_Setting"), QStringLiteral("   #Set ,Status = 9"), QStringLiteral("   #Set ,Modify_Time = :Modify_Time"), QStringLiteral("   #Set ,Modify_Id = :Modify_Id"), QStringLiteral("  Where Status = 0")});
    QueryRunner::Exec(connection, sql, parameter.WithoutNulls());
    for (const TDBHashMap &number : inUse) {
        TDBHashMap changed{{QStringLiteral("Callback_No"), number.GetVariant(QStringLiteral("Callback_No"))},
                           {QStringLiteral("Status"), 9},
                           {QStringLiteral("Modify_Time"), parameter.GetVariant(QStringLiteral("Modify_Time"))},
                           {QStringLiteral("Modify_Id"), parameter.GetVariant(QStringLiteral("Modify_Id"))}};
        TableShape::Journal(connection, Spec(), JobCode::Update, changed);
    }
}
