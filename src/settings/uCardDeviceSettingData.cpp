/*
 * Moves the card terminal settings between their database row and the record the screen edits, and
 * judges whether that record may be stored. Reading starts from the defaults and brings the stored
 * codes into the ranges the screen knows. Saving turns the record into a column map that replaces
 * the old row. The comparison of the settings password stands on its own beside this.
 */
#include "uCardDeviceSettingData.h"

#include "devices/uSingleRowTable.h"

#include "foundation/uDBConnection.h"
#include "foundation/uNumberEntry.h"
#include "foundation/uParams.h"
#include "foundation/uWriteTransaction.h"

namespace {

// An empty stored text keeps the list's first entry, as a new shop's row holds no port.
QString fromList(const QStringList &list, const QString &stored)
{
    if (stored.trimmed().isEmpty())
        return list.first();
    for (const QString &item : list) {
        // The list's own spelling is returned, since the screen later looks this text up in a
        // combo filled from the same list.
        if (item.compare(stored.trimmed(), Qt::CaseInsensitive) == 0)
            return item;
    }
    return QString();
}

} // namespace

QStringList CardComPorts()
{
    QStringList ports;
    for (int n = 1; n <= 20; ++n)
        ports.append(QStringLiteral("Com%1").arg(n));
    return ports;
}

QStringList CardBaudRates()
{
    return {QStringLiteral("7200"), QStringLiteral("9600"), QStringLiteral("14400"), QStringLiteral("19200")};
}

TCardDeviceSetting CardDeviceDefaults()
{
    // The remaining fields keep the initial values declared in the struct.
    TCardDeviceSetting setting;
    setting.Com_Port = CardComPorts().first();
    setting.Baud_Rate = CardBaudRates().first();
    return setting;
}

TCardDeviceSetting CardDeviceFromRow(const TDBHashMapList &rows)
{
    TCardDeviceSetting setting = CardDeviceDefaults();
    if (rows.isEmpty())
        return setting;
    const TDBHashMap &row = rows.first();
    // Compared at full width before the cut to int, so a huge value cannot turn into 0 or 1. A
    // stored 7 becomes 2, not in use.
    const qint64 deviceDiv = row.GetIntDef(QStringLiteral("Device_Div"), 2);
    setting.Device_Div = deviceDiv == 0 || deviceDiv == 1 ? int(deviceDiv) : 2;
    setting.HW = row.GetIntDef(QStringLiteral("HW_YN"), 0) == 1;
    // Anything but 0 counts as LAN, so a stored 5 is shown as 1.
    setting.Connect_Type = row.GetIntDef(QStringLiteral("Connect_Type"), 0) == 0 ? 0 : 1;
    setting.Com_Port = fromList(CardComPorts(), row.GetStringDef(QStringLiteral("Com_Port"), QString()));
    setting.Baud_Rate = fromList(CardBaudRates(), row.GetStringDef(QStringLiteral("Baud_Rate"), QString()));
    setting.Ip_Address = row.GetStringDef(QStringLiteral("Ip_Address"), QString());
    setting.Lan_Port = row.GetStringDef(QStringLiteral("Lan_Port"), QString());
    return setting;
}

TCardDeviceSetting SelectCardDeviceSetting()
{
    TDBConnection connection;
    connection.DBOpen();
    return CardDeviceFromRow(TCardDeviceTable::Select(connection, TDBHashMap()));
}

// The field pointer is written on each path without a test, so it must not be null.
QString CardDeviceCheck(const TCardDeviceSetting &setting, TCardDeviceField *field)
{
    const auto fail = [&](TCardDeviceField which, const char *text) {
        *field = which;
        return QString::fromUtf8(text);
    };
    *field = TCardDeviceField::None;
    if (setting.Connect_Type == 0) {
        if (setting.Com_Port.isEmpty())
            return fail(TCardDeviceField::ComPort, "연결포트 선택 오류입니다.\\n연결포트를 선택해 주시기 바랍니다.");
        if (setting.Baud_Rate.isEmpty())
            return fail(TCardDeviceField::BaudRate, "연결속도 선택 오류입니다.\\n연결속도를 선택해 주시기 바랍니다.");
        // With COM chosen the address and TCP port are not looked at.
        return QString();
    }
    if (setting.Ip_Address.trimmed().size() < 7)
        return fail(TCardDeviceField::IpAddress, "연결 아이피 입력 오류입니다.\\n연결 아이피를 입력해 주시기 바랍니다.");
    if (setting.Lan_Port.trimmed().isEmpty())
        return fail(TCardDeviceField::LanPort, "연결 포트 입력 오류입니다.\\n연결 포트를 입력해 주시기 바랍니다.");
    if (const QString beyond = NumberEntry::RefusalOf(setting.Lan_Port, NumberRanges::kPort, QStringLiteral("연결 포트")); !beyond.isEmpty()) {
        *field = TCardDeviceField::LanPort;
        return beyond;
    }
    return QString();
}

TDBHashMap CardDeviceMap(const TCardDeviceSetting &setting)
{
    TDBHashMap map{{QStringLiteral("Device_Div"), setting.Device_Div},
                   {QStringLiteral("HW_YN"), setting.HW ? 1 : 0},
                   {QStringLiteral("Connect_Type"), setting.Connect_Type == 0 ? 0 : 1},
                   {QStringLiteral("Com_Port"), setting.Com_Port},
                   {QStringLiteral("Baud_Rate"), setting.Baud_Rate}};
    if (!setting.Ip_Address.trimmed().isEmpty())
        map.Add(QStringLiteral("Ip_Address"), setting.Ip_Address);
    if (!setting.Lan_Port.trimmed().isEmpty()) {
        bool ok = false;
        // With COM chosen the check skips this field, so text that is no number can get this far.
        const int port = setting.Lan_Port.trimmed().toInt(&ok);
        map.Add(QStringLiteral("Lan_Port"), ok ? port : 0);
    }
    return map;
}

void SaveCardDeviceSetting(const TCardDeviceSetting &setting)
{
    // Delete and insert share one transaction, so a failed insert does not leave the table without
    // its row.
    WriteTransaction::Write([&](TDBConnection &connection) {
        TCardDeviceTable::Delete(connection, TDBHashMap());
        TCardDeviceTable::Insert(connection, CardDeviceMap(setting));
        return true;
    });
}

bool CardSettingsPasswordMatches(const QString &typed)
{
    const QByteArray expected = gInstallConfig.CardSettingsPassword.toUtf8();
    const QByteArray given = typed.toUtf8();
    // Must come before the loop, which takes a remainder by the expected length and would
    // otherwise divide by zero.
    if (expected.isEmpty())
        return false;
    // Every byte is compared, so the time taken tells nothing of how much of it was right.
    unsigned difference = unsigned(expected.size() ^ given.size());
    // The expected bytes repeat when the typed text is longer. With "ab" expected and "abab" typed
    // each byte matches, but the lengths 4 and 2 have already put 6 into difference, so the result
    // is still false.
    for (qsizetype i = 0; i < given.size(); ++i)
        difference |= unsigned(quint8(given[i]) ^ quint8(expected[i % expected.size()]));
    return difference == 0;
}
