/*
 * Fits the printer settings table, Tb_PrinterDevice, to the shared single-row shape: its column
 * spec, its first row and its Tolvia select hand this table's own names to helpers that other code
 * supplies.
 */
#include "uSingleRowTable.h"

#include "foundation/uSyncDataTable.h"

template <>
const TTableSpec &TPrinterDeviceTable::Spec()
{
    static const TTableSpec spec = SingleRowShape::MakeSpec(
        QStringLiteral("Tb_PrinterDevice"), TableDiv::PrinterDevice,
        {QStringLiteral("Device_Kind"), QStringLiteral("Connect_Type"), QStringLiteral("Com_Port"), QStringLiteral("Baud_Rate"), QStringLiteral("Ip_Address"), QStringLiteral("Lan_Port"), QStringLiteral("Lpt_Port"), QStringLiteral("Column_Size")},
        {QStringLiteral("Device_Kind"), QStringLiteral("Connect_Type"), QStringLiteral("Column_Size")});
    return spec;
}

template <>
void TPrinterDeviceTable::InsertInitialData(TDBConnection &ADBConnection)
{
    // The first row names Device_Kind alone, as 0; the link columns and Column_Size are left out
    // of the insert.
    Insert(ADBConnection, TDBHashMap{{QStringLiteral("Device_Kind"), 0}});
}

template <>
TDBHashMapList TPrinterDeviceTable::TolviaSelect(TDBConnection &ADBConnection)
{
    return SingleRowShape::TolviaSelect(ADBConnection, QStringLiteral("TB_CHAIN_EXTEND_PRINTER"), QStringLiteral("CHAIN_EXTEND_PRINTER_USE_YN"));
}
