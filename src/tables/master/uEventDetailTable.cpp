/*
 * Describes the event lines' table by a column spec for the shared table code, and reads the
 * corresponding lines of the older database. Spec is built on its first call and the same object
 * is handed out afterwards. TolviaSelect does not use it: it asks for all columns of the old
 * table, so its rows follow the old layout.
 */
#include "uEventDetailTable.h"

#include "uMasterTableSql.h"
#include "foundation/uDBConnection.h"
#include "foundation/uSyncDataTable.h"
#include "foundation/uTableShape.h"

#include <QJsonObject>

const TTableSpec &TEventDetailTable::Spec()
{
    static const TTableSpec spec = [] {
        TTableSpec s;
        s.Table = QStringLiteral("Tb_Event_Detail");
        s.TableDiv = TableDiv::EventDetail;
        s.Columns = {
            {QStringLiteral("Event_Idx"), TColumnKind::Integer}, {QStringLiteral("Good_Group_Idx"), TColumnKind::Integer}, {QStringLiteral("Good_Idx"), TColumnKind::Integer},
            {QStringLiteral("Service_Code"), TColumnKind::Text}, {QStringLiteral("Discount_Div"), TColumnKind::Integer}, {QStringLiteral("Discount_Rate"), TColumnKind::Integer},
            {QStringLiteral("DCharge01"), TColumnKind::Integer}, {QStringLiteral("DCharge02"), TColumnKind::Integer}, {QStringLiteral("DCharge03"), TColumnKind::Integer},
            {QStringLiteral("DCharge04"), TColumnKind::Integer}, {QStringLiteral("DCharge05"), TColumnKind::Integer}, {QStringLiteral("DCharge06"), TColumnKind::Integer},
            {QStringLiteral("DCharge07"), TColumnKind::Integer}, {QStringLiteral("DCharge08"), TColumnKind::Integer}, {QStringLiteral("DCharge09"), TColumnKind::Integer},
            {QStringLiteral("DCharge10"), TColumnKind::Integer}, {QStringLiteral("Reg_Time"), TColumnKind::Text}, {QStringLiteral("Modify_Time"), TColumnKind::Text},
            {QStringLiteral("Modify_Id"), TColumnKind::Text},
        };
        s.Filters = {QStringLiteral("Event_Idx"), QStringLiteral("Good_Group_Idx"), QStringLiteral("Good_Idx"), QStringLiteral("Service_Code")};
        // Emptied because a line has no number of its own: there is no Idx column, and event,
        // group, good and service identify it.
        s.GeneratedKey.clear();
        // An update finds its rows by event and good alone. Lines of one good for two services
        // share that key, whereas the delete keys can also tell them apart by Service_Code.
        s.UpdateKeys = {QStringLiteral("Event_Idx"), QStringLiteral("Good_Idx")};
        s.DeleteKeys = {QStringLiteral("Event_Idx"), QStringLiteral("Good_Group_Idx"), QStringLiteral("Good_Idx"), QStringLiteral("Service_Code")};
        return s;
    }();
    return spec;
}

TDBHashMapList TEventDetailTable::TolviaSelect(TDBConnection &connection)
{
    return MasterTableSql::OldRows(connection, QStringLiteral("TB_EVENT_APPLY_GOOD"), QStringLiteral("EVENT_APPLY_GOOD_USE_YN"), QStringLiteral(""));
}
