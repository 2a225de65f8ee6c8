#pragma once

#include "foundation/uDBHashMap.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The printer, cash-drawer and print-layout settings as their settings screen holds them, and
// their load and save. The save replaces the three rows in one transaction and keeps what the
// screen does not show: the serial speed of the printer, the drawer's password digest and the
// two sizes the layout has no control for.

// How a layout toggle stores its state: a print switch is 1 and is on only at 1; an enlarging
// switch is 3 and on at anything but 0; a hiding or bold switch is 1 and on at anything but 0.
enum class TPrintSwitchKind { Print, Size, Flag };
struct TPrintSwitch
{
    QString Column;
    TPrintSwitchKind Kind;
};
// Every toggle of the layout, and its text columns.
const QList<TPrintSwitch> &PrintFormSwitches();
const QStringList &PrintFormTexts();

struct TPrinterSetting
{
    // Tb_PrinterDevice
    int Device_Kind = 0;          // 0 "사용안함" .. 7 "삼포스"
    int Connect_Type = 0;         // 0 COM, 1 LAN, 2 LPT
    QString Com_Port = QStringLiteral("COM1");
    QString Lpt_Port = QStringLiteral("LPT1");
    QString Ip_Address;
    QString Lan_Port = QStringLiteral("9100");
    // Tb_SafeBox
    bool Auto_Open = true;
    QString Hot_Key;              // empty: none ("사용안함")
    // Tb_PrintForm
    int Print_Count = 1;
    int Print_Type = 0;
    QHash<QString, bool> Switches;  // by column
    QHash<QString, QString> Texts;  // by column; the shop's telephone as its digits
};

// The device captions in value order, the ports and hot keys the screen offers.
QStringList PrinterDeviceCaptions();
QStringList PrinterComPorts();
QStringList PrinterLptPorts();
QStringList SafeBoxHotKeys(); // "사용안함", "F1" .. "F12"
inline constexpr int kDefaultPrinterLanPort = 9100;

// Characters a line: 48 for the devices 0 to 3, 42 for the others.
int PrinterColumnSize(int deviceKind);
// Whether the device offers the garment-list layouts 3 and 4 and the pattern column of 2.
bool PrinterOffersWideLayouts(int deviceKind);
bool PrinterShowsPatternColumn(int deviceKind);

// Every print switch on, everything else off or empty, one copy, layout 0, drawer opening.
TPrinterSetting PrinterSettingDefaults();
// Fills the setting from the three tables in the order printer, drawer, layout; a table
// without a row leaves its part at the defaults. Raises on a failure (a stored device kind
// that is not offered included), leaving what it had filled.
void SelectPrinterSetting(TPrinterSetting &setting);
// A printer on the LAN needs a port 1 to 65535: the error text, or empty when it passes.
QString PrinterSettingCheck(const TPrinterSetting &setting);

TDBHashMap PrinterDeviceMap(const TPrinterSetting &setting, const TDBHashMap &stored);
TDBHashMap SafeBoxMap(const TPrinterSetting &setting, const TDBHashMap &stored);
TDBHashMap PrintFormMap(const TPrinterSetting &setting, const TDBHashMap &stored);
// Replaces the three rows in one transaction with their journal rows; raises after rolling
// back, leaving the previous rows.
void SavePrinterSetting(const TPrinterSetting &setting);
