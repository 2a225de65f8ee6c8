/*
 * Supplies the card terminal's parts of the shared single-row table code: its column list, its
 * first row and the source that TolviaSelect reads.
 */
#include "uSingleRowTable.h"

#include "foundation/uSyncDataTable.h"

template <>
const TTableSpec &TCardDeviceTable::Spec()
{
    // Built on the first call and shared afterwards. The second list names the integer columns, so
    // Com_Port, Baud_Rate and Ip_Address stay text.
    static const TTableSpec spec = SingleRowShape::MakeSpec(
        QStringLiteral("Tb_CardDevice"), TableDiv::CardDevice,
        {QStringLiteral("Device_Div"), QStringLiteral("HW_YN"), QStringLiteral("Connect_Type"), QStringLiteral("Com_Port"), QStringLiteral("Baud_Rate"), QStringLiteral("Ip_Address"), QStringLiteral("Lan_Port")},
        {QStringLiteral("Device_Div"), QStringLiteral("HW_YN"), QStringLiteral("Connect_Type"), QStringLiteral("Lan_Port")});
    return spec;
}

template <>
void TCardDeviceTable::InsertInitialData(TDBConnection &ADBConnection)
{
    Insert(ADBConnection, TDBHashMap{{QStringLiteral("Device_Div"), 2}});
}

template <>
TDBHashMapList TCardDeviceTable::TolviaSelect(TDBConnection &ADBConnection)
{
    return SingleRowShape::TolviaSelect(ADBConnection, QStringLiteral("TB_CHAIN_EXTEND_CAT"), QStringLiteral("CHAIN_EXTEND_CAT_USE_YN"));
}
