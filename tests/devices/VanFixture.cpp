/*
 * Sets up the card-terminal row and reads the approval log for the VAN tests. UseTerminal turns a
 * simulator's link into columns, and SetCardDevice swaps them in within one write transaction.
 */
#include "VanFixture.h"
#include "DeviceDb.h"

#include "devices/uSingleRowTable.h"
#include "foundation/uDBConnection.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uWriteTransaction.h"

namespace VanFixture {

void SetCardDevice(const TDBHashMap &row)
{
    WriteTransaction::Write([&](TDBConnection &connection) {
        // The empty filter clears the table before the insert, so the new row stands alone.
        TCardDeviceTable::Delete(connection, TDBHashMap());
        TCardDeviceTable::Insert(connection, row);
        return true;
    });
}

void UseTerminal(const CardTerminalSim &sim, const QString &baudRate)
{
    if (sim.link() == CardTerminalSim::Link::Serial) {
        // The path map is keyed COM3, while the row stores Com3.
        gInstallConfig.DevicePaths.insert(QStringLiteral("COM3"), sim.serialPath());
        SetCardDevice({{"Device_Div", 0}, {"HW_YN", 1}, {"Connect_Type", 0}, {"Com_Port", "Com3"}, {"Baud_Rate", baudRate}});
    } else {
        SetCardDevice({{"Device_Div", 0}, {"HW_YN", 1}, {"Connect_Type", 1}, {"Ip_Address", "127.0.0.1"}, {"Lan_Port", sim.port()}});
    }
}

TDBHashMapList VanLogRows()
{
    return DeviceDb::Rows(QStringLiteral("Select * From Tb_Van_Log Order by Idx"));
}

} // namespace VanFixture
