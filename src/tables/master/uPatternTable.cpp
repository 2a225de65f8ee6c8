#include "uPatternTable.h"

#include "uMasterTableSql.h"
#include "foundation/uDBConnection.h"
#include "foundation/uSyncDataTable.h"
#include "foundation/uTableShape.h"

#include <QJsonObject>

const TTableSpec &TPatternTable::Spec()
{
    static const TTableSpec spec = [] {
        TTableSpec s;
        s.Table = QStringLiteral("Tb_Pattern");
        s.TableDiv = TableDiv::Pattern;
        s.Columns = {
            {QStringLiteral("Idx"), TColumnKind::Integer}, {QStringLiteral("Pattern_Name"), TColumnKind::Text}, {QStringLiteral("Status"), TColumnKind::Integer},
            {QStringLiteral("Sort_Seq"), TColumnKind::Integer}, {QStringLiteral("Reg_Time"), TColumnKind::Text}, {QStringLiteral("Modify_Time"), TColumnKind::Text},
            {QStringLiteral("Modify_Id"), TColumnKind::Text},
        };
        s.Filters = {QStringLiteral("Idx"), QStringLiteral("Status")};
        s.OrderBy = QStringLiteral("Sort_Seq");
        return s;
    }();
    return spec;
}

void TPatternTable::InsertInitialData(TDBConnection &connection)
{
    const QStringList columns{QStringLiteral("Idx"), QStringLiteral("Pattern_Name"), QStringLiteral("Status"), QStringLiteral("Sort_Seq")};
    const QList<QStringList> rows{
        {QStringLiteral("1"), QStringLiteral("원"), QStringLiteral("0"), QStringLiteral("1")},
        {QStringLiteral("2"), QStringLiteral("체크"), QStringLiteral("0"), QStringLiteral("2")},
        {QStringLiteral("3"), QStringLiteral("바둑판"), QStringLiteral("0"), QStringLiteral("3")},
        {QStringLiteral("4"), QStringLiteral("물방울"), QStringLiteral("0"), QStringLiteral("4")},
        {QStringLiteral("5"), QStringLiteral("꽃무늬"), QStringLiteral("0"), QStringLiteral("5")},
        {QStringLiteral("6"), QStringLiteral("국방"), QStringLiteral("0"), QStringLiteral("6")},
        {QStringLiteral("7"), QStringLiteral("호피"), QStringLiteral("0"), QStringLiteral("7")},
        {QStringLiteral("8"), QStringLiteral("가로줄"), QStringLiteral("0"), QStringLiteral("8")},
        {QStringLiteral("9"), QStringLiteral("세로줄"), QStringLiteral("0"), QStringLiteral("9")},
        {QStringLiteral("10"), QStringLiteral("줄무늬"), QStringLiteral("0"), QStringLiteral("10")},
    };
    TableShape::InsertRows(connection, Spec(), columns, rows);
}

TDBHashMapList TPatternTable::TolviaSelect(TDBConnection &connection)
{
    return MasterTableSql::OldRows(connection, QStringLiteral("TB_GOOD_PATTERN"), QStringLiteral("GOOD_PATTERN_USE_YN"), QStringLiteral("GOOD_PATTERN_NO"));
}
