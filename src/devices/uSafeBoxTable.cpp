/*
 * Gives the cash-drawer table its column list, its first row and its reader of older data; the
 * statements themselves come from SingleRowShape.
 */
#include "uSingleRowTable.h"

#include "foundation/uSyncDataTable.h"

template <>
const TTableSpec &TSafeBoxTable::Spec()
{
    // Built on the first call and then shared, so the returned reference stays valid.
    static const TTableSpec spec = SingleRowShape::MakeSpec(
        QStringLiteral("Tb_SafeBox"), TableDiv::SafeBox,
        {QStringLiteral("Hot_Key"), QStringLiteral("SafeBox_Pwd"), QStringLiteral("Auto_Open")},
        {QStringLiteral("Auto_Open")});
    return spec;
}

template <>
void TSafeBoxTable::InsertInitialData(TDBConnection &ADBConnection)
{
    // SafeBox_Pwd and Auto_Open are left out on purpose, so they take their column defaults.
    Insert(ADBConnection, TDBHashMap{{QStringLiteral("Hot_Key"), QStringLiteral("")}});
}

template <>
TDBHashMapList TSafeBoxTable::TolviaSelect(TDBConnection &ADBConnection)
{
    return SingleRowShape::TolviaSelect(ADBConnection, QStringLiteral("TB_CHAIN_EXTEND_SAFEBOX"), QStringLiteral("CHAIN_EXTEND_SAFEBOX_USE_YN"));
}
