/*
 * Moves the printer, cash-drawer and layout settings between their three tables and one
 * TPrinterSetting. Loading overwrites only the parts of the caller's setting whose table has a
 * row, and nearly every out-of-range value is replaced by a usable one on the way in. Saving reads
 * the stored rows first, builds a new row for each table from the setting plus the columns to
 * carry over, and then swaps the rows. The switch and text column lists drive defaults, load and
 * save alike, so a column added to a list passes through all three.
 */
#include "uPrinterSettingData.h"

#include "devices/uSingleRowTable.h"

#include "foundation/uDBConnection.h"
#include "foundation/uNumberEntry.h"
#include "foundation/uTolviaError.h"
#include "foundation/uWriteTransaction.h"

namespace {

using K = TPrintSwitchKind;

// An empty map stands for a missing row; keep() then finds nothing to carry over, so a first save
// into empty tables takes the same path as a later one.
TDBHashMap firstRow(const TDBHashMapList &rows)
{
    return rows.isEmpty() ? TDBHashMap() : rows.first();
}

// Compares without case or surrounding blanks but returns the list's own spelling: a stored "com3
// " comes back as "COM3". Text that is empty or not in the list gives the fallback.
QString fromList(const QStringList &list, const QString &stored, const QString &fallback)
{
    for (const QString &item : list) {
        if (item.compare(stored.trimmed(), Qt::CaseInsensitive) == 0)
            return item;
    }
    return fallback;
}

QStringList numbered(const QString &prefix, int last)
{
    QStringList names;
    for (int n = 1; n <= last; ++n)
        names.append(prefix + QString::number(n));
    return names;
}

// Copies the stored value of a column the screen does not show.
void keep(TDBHashMap &map, const TDBHashMap &stored, const QString &column)
{
    // A column that is absent or null is left out of the new row altogether rather than added as
    // null.
    if (stored.ContainsKey(column) && !stored.GetVariant(column).isNull())
        map.Add(column, stored.GetVariant(column));
}

} // namespace

const QList<TPrintSwitch> &PrintFormSwitches()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid. The
    // kind beside each column decides its default, the test used on loading and the number written
    // on saving, so a wrong kind changes stored data as well as the display.
    static const QList<TPrintSwitch> switches = {
        {QStringLiteral("Store_Name_Print"), K::Print},
        {QStringLiteral("Store_Tel_No_Print"), K::Print},
        {QStringLiteral("Store_Address_Print"), K::Print},
        {QStringLiteral("Store_Owner_Name_Print"), K::Print},
        {QStringLiteral("Store_Busi_No_Print"), K::Print},
        {QStringLiteral("Customer_Name_Print"), K::Print},
        {QStringLiteral("Customer_Name_Size"), K::Size},
        {QStringLiteral("Customer_Phone_No_Print"), K::Print},
        {QStringLiteral("Customer_Phone_No_Size"), K::Size},
        {QStringLiteral("Customer_Phone_Hidden"), K::Flag},
        {QStringLiteral("Customer_Tel_No01_Print"), K::Print},
        {QStringLiteral("Customer_Tel_No01_Size"), K::Size},
        {QStringLiteral("Customer_Tel_No01_Hidden"), K::Flag},
        {QStringLiteral("Customer_Tel_No02_Print"), K::Print},
        {QStringLiteral("Customer_Tel_No02_Size"), K::Size},
        {QStringLiteral("Customer_Tel_No02_Hidden"), K::Flag},
        {QStringLiteral("Customer_Address_Print"), K::Print},
        {QStringLiteral("Customer_Address_Size"), K::Size},
        {QStringLiteral("Customer_Balance_Print"), K::Print},
        {QStringLiteral("Customer_Balance_Size"), K::Size},
        {QStringLiteral("Customer_Mileage_Print"), K::Print},
        {QStringLiteral("Customer_Mileage_Size"), K::Size},
        {QStringLiteral("Customer_Comment_Print"), K::Print},
        {QStringLiteral("Today_Out_Amt_Print"), K::Print},
        {QStringLiteral("Today_Out_Amt_Bold"), K::Flag},
        {QStringLiteral("In_Amt_Print"), K::Print},
        {QStringLiteral("In_Amt_Bold"), K::Flag},
        {QStringLiteral("Out_Amt_Print"), K::Print},
        {QStringLiteral("Out_Amt_Bold"), K::Flag},
        {QStringLiteral("Total_Amt_Print"), K::Print},
        {QStringLiteral("Total_Amt_Bold"), K::Flag},
        {QStringLiteral("Total_Good_Count_Print"), K::Print},
        {QStringLiteral("Total_Good_List_Print"), K::Print},
        {QStringLiteral("Bottom_Customer_Name_Print"), K::Print},
        {QStringLiteral("RecvNo_Barcode_Print"), K::Print},
        {QStringLiteral("Bottom_Guide_Print"), K::Print},
        {QStringLiteral("Stain_Remove_Agree_Print"), K::Print},
        {QStringLiteral("Shoes_Agree_Print"), K::Print},
        {QStringLiteral("Remark_Print"), K::Print},
        {QStringLiteral("Release_Good_List_Print"), K::Print},
    };
    return switches;
}

const QStringList &PrintFormTexts()
{
    // The names serve both as keys of Texts and as column names in the row maps, so they must
    // match the table exactly.
    static const QStringList texts = {
        QStringLiteral("Store_Name"),        QStringLiteral("Store_Tel_No"),      QStringLiteral("Store_Address"),
        QStringLiteral("Store_Owner_Name"),  QStringLiteral("Store_Busi_No"),     QStringLiteral("Bottom_Guide_Text"),
        QStringLiteral("Stain_Remove_Agree_Text"), QStringLiteral("Shoes_Agree_Text")};
    return texts;
}

QStringList PrinterDeviceCaptions()
{
    // The position in this list is the stored Device_Kind, and its length is the upper bound
    // checked on loading. Reordering or inserting captions would change what existing rows mean
    // and would upset the numeric comparisons in the three functions on device kinds below.
    return {QStringLiteral("사용안함"), QStringLiteral("P700"), QStringLiteral("1401P"), QStringLiteral("7430"),
            QStringLiteral("A11"),      QStringLiteral("T201"), QStringLiteral("빅솔론"), QStringLiteral("삼포스")};
}

QStringList PrinterComPorts()
{
    return numbered(QStringLiteral("COM"), 20);
}

QStringList PrinterLptPorts()
{
    return numbered(QStringLiteral("LPT"), 20);
}

QStringList SafeBoxHotKeys()
{
    // The caption for no key sits at index 0, ahead of the real keys; SelectPrinterSetting relies
    // on that position to skip it.
    return QStringList{QStringLiteral("사용안함")} + numbered(QStringLiteral("F"), 12);
}

int PrinterColumnSize(int deviceKind)
{
    // PrinterDeviceMap writes this result as Column_Size, so the width follows the chosen device
    // at every save and a previously stored width is not carried over.
    return deviceKind < 4 ? 48 : 42;
}

bool PrinterOffersWideLayouts(int deviceKind)
{
    // Kind 0 is excluded here although PrinterShowsPatternColumn accepts it, so with no printer
    // chosen the pattern column shows while the wide layouts are not offered.
    return deviceKind >= 1 && deviceKind <= 3;
}

bool PrinterShowsPatternColumn(int deviceKind)
{
    return deviceKind <= 3;
}

TPrinterSetting PrinterSettingDefaults()
{
    TPrinterSetting setting;
    // Only the two hashes need filling; the other defaults are the initializers of the struct.
    for (const TPrintSwitch &s : PrintFormSwitches())
        setting.Switches.insert(s.Column, s.Kind == K::Print);
    for (const QString &column : PrintFormTexts())
        setting.Texts.insert(column, QString());
    return setting;
}

void SelectPrinterSetting(TPrinterSetting &setting)
{
    TDBConnection connection;
    connection.DBOpen();
    const TDBHashMapList printer = TPrinterDeviceTable::Select(connection, TDBHashMap());
    if (!printer.isEmpty()) {
        const TDBHashMap &row = printer.first();
        const qint64 kind = row.GetIntDef(QStringLiteral("Device_Kind"), 0);
        // The value stays 64-bit until it has passed the check, so a huge number cannot be
        // narrowed into range. With eight captions 0 to 7 pass; anything else raises before a
        // field of the setting has been touched.
        if (kind < 0 || kind >= PrinterDeviceCaptions().size())
            throw TolviaError(QStringLiteral("설정된 프린터 종류(%1)가 목록에 없습니다.").arg(kind));
        setting.Device_Kind = int(kind);
        const qint64 connectType = row.GetIntDef(QStringLiteral("Connect_Type"), 0);
        setting.Connect_Type = connectType >= 0 && connectType <= 2 ? int(connectType) : 0;
        setting.Com_Port = fromList(PrinterComPorts(), row.GetStringDef(QStringLiteral("Com_Port"), QString()),
                                    QStringLiteral("COM1"));
        setting.Lpt_Port = fromList(PrinterLptPorts(), row.GetStringDef(QStringLiteral("Lpt_Port"), QString()),
                                    QStringLiteral("LPT1"));
        setting.Ip_Address = row.GetStringDef(QStringLiteral("Ip_Address"), QString());
        bool ok = false;
        // Empty or non-numeric text clears ok, and "70000" parses but is out of range; both end as
        // 9100. A valid text is rewritten from its number, so " 0515" becomes "515".
        const int port = row.GetStringDef(QStringLiteral("Lan_Port"), QString()).trimmed().toInt(&ok);
        setting.Lan_Port = QString::number(ok && port >= 1 && port <= 65535 ? port : kDefaultPrinterLanPort);
    }
    const TDBHashMapList safeBox = TSafeBoxTable::Select(connection, TDBHashMap());
    if (!safeBox.isEmpty()) {
        const TDBHashMap &row = safeBox.first();
        // A row without this value counts as 0 and turns automatic opening off, although the
        // default without a row is on.
        setting.Auto_Open = row.GetIntDef(QStringLiteral("Auto_Open"), 0) == 1;
        // Leaving out the first entry keeps a stored "사용안함" from being taken for a key; like other
        // unknown text it becomes the empty key.
        const QString key = fromList(SafeBoxHotKeys().mid(1), row.GetStringDef(QStringLiteral("Hot_Key"), QString()), QString());
        setting.Hot_Key = key;
    }
    const TDBHashMapList form = TPrintFormTable::Select(connection, TDBHashMap());
    if (!form.isEmpty()) {
        const TDBHashMap &row = form.first();
        setting.Print_Count = row.GetIntDef(QStringLiteral("Print_Count"), 1) == 2 ? 2 : 1;
        for (const TPrintSwitch &s : PrintFormSwitches()) {
            // A missing value reads as 0 and so switches off even a print switch that is on by
            // default. A stored 3 is off for a print switch but on for a size or flag.
            const qint64 value = row.GetIntDef(s.Column, 0);
            setting.Switches.insert(s.Column, s.Kind == K::Print ? value == 1 : value != 0);
        }
        const qint64 printType = row.GetIntDef(QStringLiteral("Print_Type"), 0);
        setting.Print_Type = printType >= 1 && printType <= 3 ? int(printType) : 0;
        for (const QString &column : PrintFormTexts())
            setting.Texts.insert(column, row.GetStringDef(column, QString()));
    }
}

QString PrinterSettingCheck(const TPrinterSetting &setting)
{
    // The port matters only for a chosen printer reached over LAN, so a bad port text does not
    // block saving with COM, LPT or no printer.
    if (setting.Device_Kind == 0 || setting.Connect_Type != 1)
        return QString();
    if (setting.Lan_Port.trimmed().isEmpty())
        return QStringLiteral("연결 포트 입력 오류입니다.\\n연결 포트를 입력해 주시기 바랍니다.");
    return NumberEntry::RefusalOf(setting.Lan_Port, NumberRanges::kPort, QStringLiteral("연결 포트"));
}

TDBHashMap PrinterDeviceMap(const TPrinterSetting &setting, const TDBHashMap &stored)
{
    TDBHashMap map{{QStringLiteral("Device_Kind"), setting.Device_Kind},
                   {QStringLiteral("Connect_Type"), setting.Connect_Type},
                   {QStringLiteral("Com_Port"), setting.Com_Port}};
    // The serial speed is not part of the setting, and since the old row is deleted on saving, it
    // survives only by being copied here.
    keep(map, stored, QStringLiteral("Baud_Rate"));
    map.Add(QStringLiteral("Ip_Address"), setting.Ip_Address);
    map.Add(QStringLiteral("Lan_Port"), setting.Lan_Port.trimmed());
    map.Add(QStringLiteral("Lpt_Port"), setting.Lpt_Port);
    map.Add(QStringLiteral("Column_Size"), PrinterColumnSize(setting.Device_Kind));
    return map;
}

TDBHashMap SafeBoxMap(const TPrinterSetting &setting, const TDBHashMap &stored)
{
    TDBHashMap map{{QStringLiteral("Hot_Key"), setting.Hot_Key}};
    // Without this copy, replacing the row would drop the drawer's stored password.
    keep(map, stored, QStringLiteral("SafeBox_Pwd"));
    map.Add(QStringLiteral("Auto_Open"), setting.Auto_Open ? 1 : 0);
    return map;
}

TDBHashMap PrintFormMap(const TPrinterSetting &setting, const TDBHashMap &stored)
{
    TDBHashMap map{{QStringLiteral("Print_Count"), setting.Print_Count == 2 ? 2 : 1}};
    // A column missing from Texts yields an empty string, and one missing from Switches yields
    // false, so a partly filled setting still writes every listed column.
    for (const QString &column : PrintFormTexts())
        map.Add(column, setting.Texts.value(column));
    for (const TPrintSwitch &s : PrintFormSwitches()) {
        const bool on = setting.Switches.value(s.Column);
        // Saving normalizes the number: a size column stored as 1 loads as on and is written back
        // as 3, while one stored as 0 stays 0.
        map.Add(s.Column, on ? (s.Kind == K::Size ? 3 : 1) : 0);
    }
    map.Add(QStringLiteral("Print_Type"), setting.Print_Type);
    keep(map, stored, QStringLiteral("Customer_Comment_Size"));
    keep(map, stored, QStringLiteral("Bottom_Customer_Name_Size"));
    return map;
}

void SavePrinterSetting(const TPrinterSetting &setting)
{
    WriteTransaction::Write([&](TDBConnection &connection) {
        // All three rows must be read before the first delete, because the values carried over by
        // the map functions exist nowhere else. Reading inside the transaction keeps them together
        // with the replacement that uses them.
        const TDBHashMap printer = firstRow(TPrinterDeviceTable::Select(connection, TDBHashMap()));
        const TDBHashMap safeBox = firstRow(TSafeBoxTable::Select(connection, TDBHashMap()));
        const TDBHashMap form = firstRow(TPrintFormTable::Select(connection, TDBHashMap()));
        TPrinterDeviceTable::Delete(connection, TDBHashMap());
        TPrinterDeviceTable::Insert(connection, PrinterDeviceMap(setting, printer));
        TSafeBoxTable::Delete(connection, TDBHashMap());
        TSafeBoxTable::Insert(connection, SafeBoxMap(setting, safeBox));
        TPrintFormTable::Delete(connection, TDBHashMap());
        TPrintFormTable::Insert(connection, PrintFormMap(setting, form));
        return true;
    });
}
