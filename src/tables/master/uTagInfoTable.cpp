/*
 * Describes Tb_TagInfo to the shared table code, which supplies the statements; the read from the
 * older product yields an empty list.
 */
#include "uTagInfoTable.h"

#include "uMasterTableSql.h"
#include "foundation/uDBConnection.h"
#include "foundation/uSyncDataTable.h"
#include "foundation/uTableShape.h"

#include <QJsonObject>

const TTableSpec &TTagInfoTable::Spec()
{
    static const TTableSpec spec = [] {
        TTableSpec s;
        s.Table = QStringLiteral("Tb_TagInfo");
        s.TableDiv = TableDiv::TagInfo;
        s.Columns = {
            {QStringLiteral("Tag_Div"), TColumnKind::Integer}, {QStringLiteral("Tag_No"), TColumnKind::Text}, {QStringLiteral("Tag_Color"), TColumnKind::Text},
            {QStringLiteral("Modify_Time"), TColumnKind::Text}, {QStringLiteral("Modify_Id"), TColumnKind::Text},
        };
        s.Paging = false;
        // With no generated, update or delete key in the spec, no column is offered that could
        // narrow a statement to one row.
        s.GeneratedKey.clear();
        s.UpdateKeys.clear();
        s.DeleteKeys.clear();
        return s;
    }();
    return spec;
}

// The older product has no such table.
TDBHashMapList TTagInfoTable::TolviaSelect(TDBConnection &)
{
    return {};
}
