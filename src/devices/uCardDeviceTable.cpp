#include "uCardDeviceTable.h"

#include "uSingleRowTable.h"

#include "foundation/uSyncDataTable.h"

#include <QJsonObject>

const TTableSpec &TCardDeviceTable::Spec()
{
    static const TTableSpec spec = SingleRowTable::MakeSpec(
        QStringLiteral("Tb_CardDevice"), TableDiv::CardDevice,
        {QStringLiteral("Device_Div"), QStringLiteral("HW_YN"), QStringLiteral("Connect_Type"), QStringLiteral("Com_Port"), QStringLiteral("Baud_Rate"), QStringLiteral("Ip_Address"), QStringLiteral("Lan_Port")},
        {QStringLiteral("Device_Div"), QStringLiteral("HW_YN"), QStringLiteral("Connect_Type"), QStringLiteral("Lan_Port")});
    return spec;
}

void TCardDeviceTable::InsertInitialData(TDBConnection &ADBConnection)
{
    Insert(ADBConnection, TDBHashMap{{QStringLiteral("Device_Div"), 2}});
}

TDBHashMapList TCardDeviceTable::Select(TDBConnection &ADBConnection, const TDBHashMap &AParameter)
{
    return SingleRowTable::Select(ADBConnection, Spec(), AParameter);
}

TDBHashMapList TCardDeviceTable::TolviaSelect(TDBConnection &ADBConnection)
{
    return SingleRowTable::TolviaSelect(ADBConnection, QStringLiteral("TB_CHAIN_EXTEND_CAT"), QStringLiteral("CHAIN_EXTEND_CAT_USE_YN"));
}

void TCardDeviceTable::Insert(TDBConnection &ADBConnection, const TDBHashMap &AParameter)
{
    SingleRowTable::Insert(ADBConnection, Spec(), AParameter);
}

void TCardDeviceTable::Delete(TDBConnection &ADBConnection, const TDBHashMap &AParameter)
{
    SingleRowTable::Delete(ADBConnection, Spec(), AParameter);
}

void TCardDeviceTable::JsonToMap(const QJsonObject &AJsonObject, TDBHashMap &AMap)
{
    TableShape::JsonToMap(Spec(), AJsonObject, AMap);
}
