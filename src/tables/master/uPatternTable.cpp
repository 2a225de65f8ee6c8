/*
 * Gives the shared named-list helpers what is particular to Tb_Pattern: its table and name column,
 * its first-run names, and the older table its rows can be read from.
 */
#include "uPatternTable.h"

#include "uMasterTableSql.h"
#include "foundation/uDBConnection.h"
#include "foundation/uSyncDataTable.h"
#include "foundation/uTableShape.h"

#include <QJsonObject>

const TTableSpec &TPatternTable::Spec()
{
    static const TTableSpec spec = MasterTableSql::NamedListSpec(QStringLiteral("Tb_Pattern"), TableDiv::Pattern, QStringLiteral("Pattern_Name"));
    return spec;
}

void TPatternTable::InsertInitialData(TDBConnection &connection)
{
    // The place in this list becomes both Idx and Sort_Seq: the first name gets 1, the last 10.
    // Inserting a name in the middle renumbers all that follow.
    MasterTableSql::InsertNamedList(connection, Spec(), QStringLiteral("Pattern_Name"), {
        QStringLiteral("원"),
        QStringLiteral("체크"),
        QStringLiteral("바둑판"),
        QStringLiteral("물방울"),
        QStringLiteral("꽃무늬"),
        QStringLiteral("국방"),
        QStringLiteral("호피"),
        QStringLiteral("가로줄"),
        QStringLiteral("세로줄"),
        QStringLiteral("줄무늬"),
    });
}

TDBHashMapList TPatternTable::TolviaSelect(TDBConnection &connection)
{
    return MasterTableSql::OldRows(connection, QStringLiteral("TB_GOOD_PATTERN"), QStringLiteral("GOOD_PATTERN_USE_YN"), QStringLiteral("GOOD_PATTERN_NO"));
}
