#include "uPrinterDeviceTable.h"

#include "uSingleRowTable.h"

#include "foundation/uSyncDataTable.h"

#include <QJsonObject>

const TTableSpec &TPrinterDeviceTable::Spec()
{
    static const TTableSpec spec = SingleRowTable::MakeSpec(
        QStringLiteral("Tb_PrinterDevice"), TableDiv::PrinterDevice,
        {QStringLiteral("Device_Kind"), QStringLiteral("Connect_Type"), QStringLiteral("Com_Port"), QStringLiteral("Baud_Rate"), QStringLiteral("Ip_Address"), QStringLiteral("Lan_Port"), QStringLiteral("Lpt_Port"), QStringLiteral("Column_Size")},
        {QStringLiteral("Device_Kind"), QStringLiteral("Connect_Type"), QStringLiteral("Column_Size")});
    return spec;
}

void TPrinterDeviceTable::InsertInitialData(TDBConnection &ADBConnection)
{
    Insert(ADBConnection, TDBHashMap{{QStringLiteral("Device_Kind"), 0}});
}

TDBHashMapList TPrinterDeviceTable::Select(TDBConnection &ADBConnection, const TDBHashMap &AParameter)
{
    return SingleRowTable::Select(ADBConnection, Spec(), AParameter);
}

TDBHashMapList TPrinterDeviceTable::TolviaSelect(TDBConnection &ADBConnection)
{
    return SingleRowTable::TolviaSelect(ADBConnection, QStringLiteral("TB_CHAIN_EXTEND_PRINTER"), QStringLiteral("CHAIN_EXTEND_PRINTER_USE_YN"));
}

void TPrinterDeviceTable::Insert(TDBConnection &ADBConnection, const TDBHashMap &AParameter)
{
    SingleRowTable::Insert(ADBConnection, Spec(), AParameter);
}

void TPrinterDeviceTable::Delete(TDBConnection &ADBConnection, const TDBHashMap &AParameter)
{
    SingleRowTable::Delete(ADBConnection, Spec(), AParameter);
}

void TPrinterDeviceTable::JsonToMap(const QJsonObject &AJsonObject, TDBHashMap &AMap)
{
    TableShape::JsonToMap(Spec(), AJsonObject, AMap);
}
