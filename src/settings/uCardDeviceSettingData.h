#pragma once

#include "foundation/uDBHashMap.h"

#include <QString>
#include <QStringList>

// The card-terminal settings as the settings screen holds them, and their load, check and save.
struct TCardDeviceSetting
{
    int Device_Div = 2;     // 0 "사용", 1 "타사VAN", 2 "사용안함"
    bool HW = true;         // "H/W 방식"
    int Connect_Type = 0;   // 0 "COM", 1 "LAN"
    QString Com_Port;       // one of CardComPorts(), empty when none is chosen
    QString Baud_Rate;      // one of CardBaudRates(), empty when none is chosen
    QString Ip_Address;
    QString Lan_Port;
};

// "Com1" .. "Com20" and the four speeds the screen offers.
QStringList CardComPorts();
QStringList CardBaudRates();

// The screen's state before anything is loaded: off, H/W, COM, the first port and speed.
TCardDeviceSetting CardDeviceDefaults();
// The stored row as the screen shows it; the defaults without a row. A stored port or speed
// is matched without regard to case ("COM3" is "Com3"); an empty one keeps the first entry; one
// the lists lack leaves none chosen, so the check asks for one.
TCardDeviceSetting CardDeviceFromRow(const TDBHashMapList &rows);
TCardDeviceSetting SelectCardDeviceSetting();

enum class TCardDeviceField { None, ComPort, BaudRate, IpAddress, LanPort };
// The first fault of the connection fields as an error text with the field to focus; empty
// when they pass. Checked whatever the use choice, on the connection chosen.
QString CardDeviceCheck(const TCardDeviceSetting &setting, TCardDeviceField *field);

// The row to store: the address only when it is not blank, the TCP port as a number (0 when
// it is none) only when it is not blank.
TDBHashMap CardDeviceMap(const TCardDeviceSetting &setting);
// Replaces the row in one transaction with its journal rows; raises after rolling back.
void SaveCardDeviceSetting(const TCardDeviceSetting &setting);

// Whether the typed text is the installation's card-settings password (case-sensitive, the
// whole text). While the setting is empty no text is. Neither text is ever logged.
bool CardSettingsPasswordMatches(const QString &typed);
