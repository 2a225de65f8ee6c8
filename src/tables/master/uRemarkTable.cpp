#include "uRemarkTable.h"

#include "uMasterTableSql.h"
#include "foundation/uDBConnection.h"
#include "foundation/uSyncDataTable.h"
#include "foundation/uTableShape.h"

#include <QJsonObject>

const TTableSpec &TRemarkTable::Spec()
{
    static const TTableSpec spec = [] {
        TTableSpec s;
        s.Table = QStringLiteral("Tb_Remark");
        s.TableDiv = TableDiv::Remark;
        s.Columns = {
            {QStringLiteral("Idx"), TColumnKind::Integer}, {QStringLiteral("Remark_Name"), TColumnKind::Text}, {QStringLiteral("Status"), TColumnKind::Integer},
            {QStringLiteral("Sort_Seq"), TColumnKind::Integer}, {QStringLiteral("Reg_Time"), TColumnKind::Text}, {QStringLiteral("Modify_Time"), TColumnKind::Text},
            {QStringLiteral("Modify_Id"), TColumnKind::Text},
        };
        s.Filters = {QStringLiteral("Idx"), QStringLiteral("Status")};
        s.OrderBy = QStringLiteral("Sort_Seq");
        return s;
    }();
    return spec;
}

void TRemarkTable::InsertInitialData(TDBConnection &connection)
{
    const QStringList columns{QStringLiteral("Idx"), QStringLiteral("Remark_Name"), QStringLiteral("Status"), QStringLiteral("Sort_Seq")};
    const QList<QStringList> rows{
        {QStringLiteral("1"), QStringLiteral("오염,얼룩"), QStringLiteral("0"), QStringLiteral("1")},
        {QStringLiteral("2"), QStringLiteral("해짐,닳음"), QStringLiteral("0"), QStringLiteral("2")},
        {QStringLiteral("3"), QStringLiteral("구멍,찢김"), QStringLiteral("0"), QStringLiteral("3")},
        {QStringLiteral("4"), QStringLiteral("긁힘,파손"), QStringLiteral("0"), QStringLiteral("4")},
    };
    TableShape::InsertRows(connection, Spec(), columns, rows);
}

TDBHashMapList TRemarkTable::TolviaSelect(TDBConnection &connection)
{
    return MasterTableSql::OldRows(connection, QStringLiteral("TB_GOOD_REMARK"), QStringLiteral("GOOD_REMARK_USE_YN"), QStringLiteral("GOOD_REMARK_ORDER_NO"));
}
