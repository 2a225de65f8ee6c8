#pragma once

#include <QString>

// The shop's one caller-ID setting row (Tb_CidInfo) as the settings screen edits it. The
// telecom password is held here in the clear only in memory: it is stored protected
// (SecretBox) and never logged or shown.
namespace CidSetting {

struct TSetting
{
    bool Use = false;
    int CidType = 0; // 0 the serial caller-ID device, 1 the telecom service
    QString ComPort; // "COM1" .. "COM10", empty: none chosen
    QString LoginId;
    QString LoginPwd;
};

// The stored row, the password opened again; false (and the defaults) without a row.
bool Select(TSetting &setting);
// Replaces the row in one transaction: Baud_Rate "9600", the password protected.
void Save(const TSetting &setting);

} // namespace CidSetting
