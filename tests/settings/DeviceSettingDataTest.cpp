/*
 * Exercises the two settings modules without any window: stored rows are turned into settings,
 * settings are checked and saved, and the tables are read back with plain queries. Tests that
 * touch the database use a temporary shop filled with a new shop's rows by firstRun, which must
 * run before a save or a load can be compared. A save replaces rows and adds journal entries in
 * Tb_SyncData, and the tests look at both. The last one makes the inserts fail through triggers
 * and expects the tables and the journal to be unchanged.
 */
#include "ReceiptPrinterSim.h"
#include "TempShop.h"
#include "devices/DeviceDb.h"

#include "settings/uCardDeviceSettingData.h"
#include "devices/uDeviceInitialData.h"
#include "devices/uPrinterControl.h"
#include "settings/uPrinterSettingData.h"
#include "foundation/uDBConnection.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uWriteTransaction.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// The rows a new shop starts with.
void firstRun()
{
    // The initial rows go in through one write transaction, on the database of the TempShop the
    // caller has already created.
    WriteTransaction::Write([&](TDBConnection &connection) {
        InsertDeviceInitialData(connection);
        return true;
    });
}

} // namespace

// ---------------------------------------------------------------- card terminal settings

TEST(CardDeviceSetting, AStoredRowIsShownByTheScreensRules)
{
    struct Case
    {
        TDBHashMap row;
        int deviceDiv;
        bool hw;
        int connectType;
        QString comPort, baudRate;
    };
    // Each row shows how odd values are read. HW_YN counts as on at 1, so 7 is off. Device_Div 5
    // falls back to 2 and Connect_Type 3 to 1. COM12 is matched regardless of case and becomes
    // Com12, while Com21 and 115200 match nothing and give empty text. Blank port and speed, as in
    // the last row, take the defaults Com1 and 7200.
    const Case cases[] = {
        {{{"Device_Div", 0}, {"HW_YN", 1}, {"Connect_Type", 0}, {"Com_Port", "Com3"}, {"Baud_Rate", "19200"}}, 0, true, 0, "Com3", "19200"},
        {{{"Device_Div", 1}, {"HW_YN", 0}, {"Connect_Type", 1}, {"Com_Port", "COM12"}, {"Baud_Rate", "9600"}}, 1, false, 1, "Com12", "9600"},
        {{{"Device_Div", 5}, {"HW_YN", 7}, {"Connect_Type", 3}, {"Com_Port", "Com21"}, {"Baud_Rate", "115200"}}, 2, false, 1, "", ""},
        {{{"Device_Div", 2}, {"Com_Port", ""}, {"Baud_Rate", " "}}, 2, false, 0, "Com1", "7200"}, // a new shop's row
    };
    for (const Case &c : cases) {
        const TCardDeviceSetting s = CardDeviceFromRow({c.row});
        EXPECT_EQ(s.Device_Div, c.deviceDiv) << c.row.ToJsonString().toStdString();
        EXPECT_EQ(s.HW, c.hw);
        EXPECT_EQ(s.Connect_Type, c.connectType);
        EXPECT_EQ(s.Com_Port, c.comPort);
        EXPECT_EQ(s.Baud_Rate, c.baudRate);
    }
    // No row at all is different from a row without HW_YN: here the default applies and HW is on,
    // whereas the last case above gives off.
    const TCardDeviceSetting none = CardDeviceFromRow({});
    EXPECT_EQ(none.Device_Div, 2);
    EXPECT_TRUE(none.HW);
    EXPECT_EQ(none.Com_Port, "Com1");
    EXPECT_EQ(none.Baud_Rate, "7200");
}

TEST(CardDeviceSetting, TheConnectionFieldsAreCheckedOnTheConnectionChosen)
{
    const QString port = QStringLiteral("연결포트 선택 오류입니다.\\n연결포트를 선택해 주시기 바랍니다.");
    const QString speed = QStringLiteral("연결속도 선택 오류입니다.\\n연결속도를 선택해 주시기 바랍니다.");
    const QString address = QStringLiteral("연결 아이피 입력 오류입니다.\\n연결 아이피를 입력해 주시기 바랍니다.");
    const QString lanPort = QStringLiteral("연결 포트 입력 오류입니다.\\n연결 포트를 입력해 주시기 바랍니다.");
    const QString beyond = QStringLiteral("연결 포트 입력 오류입니다.\\n연결 포트는 1 ~ 65,535 사이로 입력하시기 바랍니다.");
    struct Case
    {
        int deviceDiv, connectType;
        QString comPort, baudRate, ip, lanPort;
        QString message;
        TCardDeviceField field;
    };
    const Case cases[] = {
        {0, 0, "", "9600", "", "", port, TCardDeviceField::ComPort},
        {0, 0, "Com1", "", "", "", speed, TCardDeviceField::BaudRate},
        {0, 0, "Com1", "9600", "", "", "", TCardDeviceField::None},
        {0, 1, "", "", "1.2.3", "9100", address, TCardDeviceField::IpAddress},
        {0, 1, "", "", " 1.2.3  ", "9100", address, TCardDeviceField::IpAddress},
        {0, 1, "", "", "1.2.3.4", " ", lanPort, TCardDeviceField::LanPort},
        {0, 1, "", "", "1.2.3.4", "9100", "", TCardDeviceField::None},
        // The ports a TCP link has: 1 to 65,535.
        {0, 1, "", "", "1.2.3.4", "65535", "", TCardDeviceField::None},
        {0, 1, "", "", "1.2.3.4", "1", "", TCardDeviceField::None},
        {0, 1, "", "", "1.2.3.4", "65536", beyond, TCardDeviceField::LanPort},
        {0, 1, "", "", "1.2.3.4", "0", beyond, TCardDeviceField::LanPort},
        {0, 1, "", "", "1.2.3.4", "99999", beyond, TCardDeviceField::LanPort},
        {2, 1, "Com1", "9600", "", "", address, TCardDeviceField::IpAddress}, // hidden, still checked
    };
    for (const Case &c : cases) {
        TCardDeviceSetting s;
        s.Device_Div = c.deviceDiv;
        s.Connect_Type = c.connectType;
        s.Com_Port = c.comPort;
        s.Baud_Rate = c.baudRate;
        s.Ip_Address = c.ip;
        s.Lan_Port = c.lanPort;
        // Starts at something other than None, so the passing cases prove that the check writes
        // the field even when it finds nothing wrong.
        TCardDeviceField field = TCardDeviceField::LanPort;
        EXPECT_EQ(CardDeviceCheck(s, &field), c.message) << c.ip.toStdString();
        EXPECT_EQ(field, c.field);
    }
}

TEST(CardDeviceSetting, SavingReplacesTheOneRowAndJournalsIt)
{
    TempShop shop;
    firstRun();
    // Starting from the defaults fills what the test does not set: HW on and Com1 are expected in
    // the stored row below.
    TCardDeviceSetting s = CardDeviceDefaults();
    s.Device_Div = 0;
    s.Connect_Type = 1;
    s.Ip_Address = QStringLiteral("1.2.3.4");
    s.Lan_Port = QStringLiteral("9100");
    SaveCardDeviceSetting(s);
    s.Ip_Address = QStringLiteral("   ");
    s.Lan_Port = QString();
    // A blank address and a null port are left out of the map altogether, rather than being put in
    // as empty values. This map is only looked at; it is not saved.
    const TDBHashMap blank = CardDeviceMap(s);
    EXPECT_FALSE(blank.ContainsKey("Ip_Address"));
    EXPECT_FALSE(blank.ContainsKey("Lan_Port"));
    // The leading blank is there to show that the address is stored and loaded untrimmed, although
    // the check ignores such blanks.
    s.Ip_Address = QStringLiteral(" 10.0.0.25");
    s.Lan_Port = QStringLiteral("5001");
    SaveCardDeviceSetting(s);

    const TDBHashMapList stored = DeviceDb::Rows("Select * From Tb_CardDevice");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].GetInt("Device_Div"), 0);
    EXPECT_EQ(stored[0].GetInt("HW_YN"), 1);
    EXPECT_EQ(stored[0].GetInt("Connect_Type"), 1);
    EXPECT_EQ(stored[0].GetString("Ip_Address"), " 10.0.0.25") << "stored as typed";
    // The setting holds the port as text, but it must reach the table as a number.
    EXPECT_EQ(stored[0].GetVariant("Lan_Port").typeId(), QMetaType::LongLong);
    EXPECT_EQ(stored[0].GetInt("Lan_Port"), 5001);
    EXPECT_EQ(stored[0].GetString("Com_Port"), "Com1");
    EXPECT_EQ(SelectCardDeviceSetting().Ip_Address, " 10.0.0.25");
    const TDBHashMapList journal = DeviceDb::Rows("Select Job_Code, Job_Data From Tb_SyncData Where Table_Div = '045' Order by Idx");
    // One entry from the first run plus two for each of the two saves makes five, so indexes 3 and
    // 4 belong to the second save.
    ASSERT_EQ(journal.size(), 5); // the first run, then "02" and "00" for each save
    EXPECT_EQ(journal[3].GetString("Job_Code"), "02");
    // The 02 entry carries an empty object and the 00 entry after it the new row, so their order
    // has to be kept.
    EXPECT_EQ(journal[3].GetString("Job_Data"), "{}");
    EXPECT_EQ(journal[4].GetString("Job_Code"), "00");
    EXPECT_EQ(QJsonDocument::fromJson(journal[4].GetString("Job_Data").toUtf8()).object().value("Lan_Port").toInt(), 5001);
}

TEST(CardDeviceSetting, OnlyTheInstallationsPasswordAsTypedIsAccepted)
{
    TempShop shop;
    // The configuration is global and may still hold a password from elsewhere, so it is emptied
    // explicitly.
    gInstallConfig.CardSettingsPassword.clear();
    EXPECT_FALSE(CardSettingsPasswordMatches(QString())) << "no password is set: none is accepted";
    EXPECT_FALSE(CardSettingsPasswordMatches(QStringLiteral("anything")));
    gInstallConfig.CardSettingsPassword = QStringLiteral("tolvia#card2016");
    EXPECT_TRUE(CardSettingsPasswordMatches(QStringLiteral("tolvia#card2016")));
    // Near misses: another letter case, one character short, one too many, a leading blank,
    // nothing at all, and the password twice over. Each must fail, so neither a prefix nor a
    // trimmed or case-blind comparison would do.
    for (const char *wrong : {"Tolvia#card2016", "tolvia#card201", "tolvia#card20166", " tolvia#card2016", "", "tolvia#card2016tolvia#card2016"})
        EXPECT_FALSE(CardSettingsPasswordMatches(QString::fromLatin1(wrong))) << wrong;
}

// ---------------------------------------------------------------- printer settings

class PrinterSettingTest : public ::testing::Test
{
protected:
    // shop is a member and is therefore constructed before SetUp runs, so the first rows go into
    // the temporary database.
    void SetUp() override { firstRun(); }
    TempShop shop;
};

TEST_F(PrinterSettingTest, WithoutRowsTheDefaultsStayAndASaveCreatesAllThreeRows)
{
    DeviceDb::Exec("Delete From Tb_PrinterDevice");
    DeviceDb::Exec("Delete From Tb_SafeBox");
    DeviceDb::Exec("Delete From Tb_PrintForm");
    TPrinterSetting s = PrinterSettingDefaults();
    // Takes the settings by reference and overwrites what it finds in the tables. With no rows,
    // the defaults set beforehand have to survive, and these are what the checks below read.
    SelectPrinterSetting(s);
    EXPECT_EQ(s.Device_Kind, 0);
    EXPECT_EQ(s.Com_Port, "COM1");
    EXPECT_EQ(s.Lpt_Port, "LPT1");
    EXPECT_EQ(s.Lan_Port, "9100");
    EXPECT_TRUE(s.Auto_Open);
    EXPECT_TRUE(s.Switches.value("Store_Name_Print"));
    EXPECT_FALSE(s.Switches.value("Customer_Name_Size"));
    EXPECT_FALSE(s.Switches.value("Total_Amt_Bold"));
    // There is no row to replace, so the save has to work as a plain insert into all three tables.
    SavePrinterSetting(s);
    const TDBHashMapList printer = DeviceDb::Rows("Select * From Tb_PrinterDevice");
    ASSERT_EQ(printer.size(), 1);
    EXPECT_EQ(printer[0].GetInt("Device_Kind"), 0);
    EXPECT_EQ(printer[0].GetInt("Column_Size"), 48);
    ASSERT_EQ(DeviceDb::Rows("Select * From Tb_SafeBox").size(), 1);
    const TDBHashMapList form = DeviceDb::Rows("Select * From Tb_PrintForm");
    ASSERT_EQ(form.size(), 1);
    EXPECT_EQ(form[0].GetInt("Store_Name_Print"), 1);
    EXPECT_EQ(form[0].GetInt("Print_Count"), 1);
}

TEST_F(PrinterSettingTest, ASaveReadsBackWhatWasSavedAndKeepsWhatTheScreenDoesNotShow)
{
    // These three updates set columns that the settings do not carry. As the save replaces rows,
    // it has to fetch such values from the old row or they would be lost.
    DeviceDb::Exec("Update Tb_PrinterDevice Set Baud_Rate = '19200'");
    DeviceDb::Exec("Update Tb_SafeBox Set SafeBox_Pwd = '81dc9bdb52d04dc20036dbd8313ed055'");
    DeviceDb::Exec("Update Tb_PrintForm Set Customer_Comment_Size = 3, Bottom_Customer_Name_Size = 3");
    // Defaults first, then the stored rows over them: the order the load needs, because it leaves
    // alone whatever it does not find.
    TPrinterSetting s = PrinterSettingDefaults();
    SelectPrinterSetting(s);
    s.Device_Kind = 4; // A11
    s.Connect_Type = 1;
    s.Ip_Address = QStringLiteral("192.168.0.30");
    s.Lan_Port = QStringLiteral("9101");
    s.Com_Port = QStringLiteral("COM7");
    s.Hot_Key = QStringLiteral("F9");
    s.Auto_Open = false;
    s.Print_Count = 2;
    s.Print_Type = 3;
    s.Switches["Today_Out_Amt_Print"] = true;
    s.Switches["Total_Amt_Print"] = false;
    s.Switches["Customer_Name_Size"] = true;
    s.Switches["Customer_Phone_Hidden"] = true;
    s.Texts["Store_Name"] = QStringLiteral("크린토피아 역삼점");
    s.Texts["Store_Tel_No"] = QStringLiteral("0212345678");
    SavePrinterSetting(s);

    const TDBHashMap printer = DeviceDb::Rows("Select * From Tb_PrinterDevice")[0];
    EXPECT_EQ(printer.GetInt("Device_Kind"), 4);
    // Worked out from the device at saving: the A11, kind 4, prints 42 columns.
    EXPECT_EQ(printer.GetInt("Column_Size"), 42);
    EXPECT_EQ(printer.GetString("Baud_Rate"), "19200");
    EXPECT_EQ(printer.GetString("Lan_Port"), "9101");
    // The link is a LAN one, yet the serial port is kept, so switching back later finds the
    // earlier choice.
    EXPECT_EQ(printer.GetString("Com_Port"), "COM7") << "hidden ports are stored too";
    const TDBHashMap box = DeviceDb::Rows("Select * From Tb_SafeBox")[0];
    EXPECT_EQ(box.GetString("SafeBox_Pwd"), "81dc9bdb52d04dc20036dbd8313ed055");
    EXPECT_EQ(box.GetString("Hot_Key"), "F9");
    EXPECT_EQ(box.GetInt("Auto_Open"), 0);
    const TDBHashMap form = DeviceDb::Rows("Select * From Tb_PrintForm")[0];
    EXPECT_EQ(form.GetInt("Customer_Comment_Size"), 3);
    EXPECT_EQ(form.GetInt("Bottom_Customer_Name_Size"), 3);
    EXPECT_EQ(form.GetInt("Customer_Name_Size"), 3) << "an enlarging switch stores 3";
    EXPECT_EQ(form.GetInt("Customer_Phone_Hidden"), 1);
    EXPECT_EQ(form.GetInt("Today_Out_Amt_Print"), 1);
    EXPECT_EQ(form.GetInt("Total_Amt_Print"), 0);
    EXPECT_EQ(form.GetInt("Print_Type"), 3) << "kept although the A11 does not offer it";
    EXPECT_EQ(form.GetInt("Print_Count"), 2);

    // Loaded into a fresh object, so a value that was not stored would show up as a default
    // instead of the saved one.
    TPrinterSetting back = PrinterSettingDefaults();
    SelectPrinterSetting(back);
    EXPECT_EQ(back.Device_Kind, 4);
    EXPECT_EQ(back.Connect_Type, 1);
    EXPECT_EQ(back.Hot_Key, "F9");
    EXPECT_EQ(back.Print_Type, 3);
    EXPECT_EQ(back.Switches, s.Switches);
    EXPECT_EQ(back.Texts, s.Texts);

    // Picks the last six entries: with a highest Idx of 20, those from 15 to 20 qualify. They are
    // the save's own, two for each of three tables, and leave out the entries of the first run.
    const TDBHashMapList journal = DeviceDb::Rows("Select Table_Div, Job_Code From Tb_SyncData Where Table_Div in ('046', '047', '048') "
                                        "And Idx > (Select Max(Idx) - 6 From Tb_SyncData) Order by Idx");
    QStringList codes;
    for (const TDBHashMap &row : journal)
        codes << row.GetString("Table_Div") + u'/' + row.GetString("Job_Code");
    // Each table has its 02 entry before its 00 entry, and the tables follow in the order 046,
    // 048, 047.
    EXPECT_EQ(codes, (QStringList{"046/02", "046/00", "048/02", "048/00", "047/02", "047/00"}));
}

TEST_F(PrinterSettingTest, HotKeyNoneIsStoredEmptyAndAStoredLayoutLoadsItsSwitches)
{
    DeviceDb::Exec("Update Tb_SafeBox Set Hot_Key = ' F3 ', Auto_Open = 1");
    // Values outside what the screen writes. The print switch at 2 reads as off, the size at 2 and
    // the bold at 5 read as on, and print type 7 falls back to 0.
    DeviceDb::Exec("Update Tb_PrintForm Set Store_Name_Print = 2, Customer_Address_Size = 2, In_Amt_Bold = 5, Print_Type = 7");
    TPrinterSetting s = PrinterSettingDefaults();
    SelectPrinterSetting(s);
    // The blanks around F3 are trimmed on loading; otherwise the text would not match an entry of
    // the hot key list.
    EXPECT_EQ(s.Hot_Key, "F3");
    EXPECT_TRUE(s.Auto_Open);
    EXPECT_FALSE(s.Switches.value("Store_Name_Print")) << "a print switch is on only at 1";
    EXPECT_TRUE(s.Switches.value("Customer_Address_Size"));
    EXPECT_TRUE(s.Switches.value("In_Amt_Bold"));
    EXPECT_EQ(s.Print_Type, 0);
    s.Hot_Key.clear();
    SavePrinterSetting(s);
    // No hot key is stored as empty text, replacing the F3 that stood there.
    EXPECT_EQ(DeviceDb::Rows("Select Hot_Key From Tb_SafeBox")[0].GetString("Hot_Key"), "");
}

TEST_F(PrinterSettingTest, AStoredDeviceThatIsNotOfferedFailsTheLoadAfterTheDefaults)
{
    DeviceDb::Exec("Update Tb_PrinterDevice Set Device_Kind = 9");
    TPrinterSetting s = PrinterSettingDefaults();
    // The load refuses a device kind it does not offer by throwing, instead of silently choosing
    // another.
    EXPECT_THROW(SelectPrinterSetting(s), std::exception);
    // The 9 must not have leaked into the settings: after the exception they can still be used
    // with their default values.
    EXPECT_EQ(s.Device_Kind, 0);
    EXPECT_EQ(s.Lan_Port, "9100");
}

TEST_F(PrinterSettingTest, APrinterOnTheLanNeedsAPort)
{
    const QString missing = QStringLiteral("연결 포트 입력 오류입니다.\\n연결 포트를 입력해 주시기 바랍니다.");
    const QString beyond = QStringLiteral("연결 포트 입력 오류입니다.\\n연결 포트는 1 ~ 65,535 사이로 입력하시기 바랍니다.");
    struct Case
    {
        int deviceKind, connectType;
        QString port;
        QString message;
    };
    // The port matters only for a real device on a LAN link. Kind 0, no printer, and connection
    // type 0 pass with an empty port. Empty is reported as missing, and 0 or anything above 65535
    // as out of range.
    const Case cases[] = {{1, 1, "9100", {}},    {1, 1, "65535", {}},   {1, 1, "", missing}, {1, 1, "0", beyond},
                          {1, 1, "65536", beyond}, {1, 1, "70000", beyond}, {1, 0, "", {}},    {0, 1, "", {}}};
    for (const Case &c : cases) {
        TPrinterSetting s;
        s.Device_Kind = c.deviceKind;
        s.Connect_Type = c.connectType;
        s.Lan_Port = c.port;
        EXPECT_EQ(PrinterSettingCheck(s), c.message) << c.port.toStdString();
    }
    // The neighbouring kinds 3 and 4 pin down the difference in paper width: 48 columns against
    // the 42 of the A11.
    EXPECT_EQ(PrinterColumnSize(3), 48);
    EXPECT_EQ(PrinterColumnSize(4), 42);
}

TEST_F(PrinterSettingTest, ASavedLanPrinterPrintsASlip)
{
    ReceiptPrinterSim sim(ReceiptPrinterSim::Link::Tcp);
    TPrinterSetting s = PrinterSettingDefaults();
    SelectPrinterSetting(s);
    s.Device_Kind = 1;
    s.Connect_Type = 1;
    s.Ip_Address = QStringLiteral("127.0.0.1");
    s.Lan_Port = QString::number(sim.port());
    SavePrinterSetting(s);
    // Created after the save and given no settings, so the slip arrives only if the stored row
    // leads to the simulator.
    TPrinterControl printer;
    ASSERT_TRUE(printer.MemoPrint(QStringLiteral("2024-01-31"), QStringLiteral("세탁 메모")));
    // The paper is examined after the cut, when the slip is complete.
    ASSERT_TRUE(sim.waitForCuts(1));
    EXPECT_GE(sim.paper().find(QStringLiteral("세탁 메모")), 0) << sim.paper().texts().join(u'\n').toStdString();
}

TEST_F(PrinterSettingTest, AFailedSaveLeavesEveryTableAsItWas)
{
    // These starting values differ from both the defaults and what is about to be saved, so a row
    // that was reset or half written would be noticed.
    DeviceDb::Exec("Update Tb_PrinterDevice Set Device_Kind = 2");
    DeviceDb::Exec("Update Tb_SafeBox Set Hot_Key = 'F2'");
    DeviceDb::Exec("Update Tb_CardDevice Set Device_Div = 1");
    // Counted after the preparing updates and before the saves; the same number at the end means
    // that the failed saves left no journal entry.
    const int journalBefore = int(DeviceDb::Rows("Select Idx From Tb_SyncData").size());
    // Both triggers abort the insert of a new row. By then a save may already have removed the old
    // row, which the rollback has to bring back.
    DeviceDb::Exec("Create Trigger FailLayout Before Insert On Tb_PrintForm Begin Select Raise(Abort, 'disk full'); End");
    DeviceDb::Exec("Create Trigger FailCard Before Insert On Tb_CardDevice Begin Select Raise(Abort, 'disk full'); End");
    TPrinterSetting s = PrinterSettingDefaults();
    s.Device_Kind = 5;
    s.Hot_Key = QStringLiteral("F7");
    // The error must reach the caller, which is how the screen learns that it has to stay open.
    EXPECT_THROW(SavePrinterSetting(s), std::exception);
    TCardDeviceSetting card = CardDeviceDefaults();
    EXPECT_THROW(SaveCardDeviceSetting(card), std::exception);

    const TDBHashMapList printer = DeviceDb::Rows("Select * From Tb_PrinterDevice");
    // The count matters as much as the value: neither a missing row nor an extra one is acceptable
    // after the rollback.
    ASSERT_EQ(printer.size(), 1);
    EXPECT_EQ(printer[0].GetInt("Device_Kind"), 2);
    EXPECT_EQ(DeviceDb::Rows("Select Hot_Key From Tb_SafeBox")[0].GetString("Hot_Key"), "F2");
    EXPECT_EQ(DeviceDb::Rows("Select * From Tb_PrintForm").size(), 1);
    EXPECT_EQ(DeviceDb::Rows("Select Device_Div From Tb_CardDevice")[0].GetInt("Device_Div"), 1);
    EXPECT_EQ(int(DeviceDb::Rows("Select Idx From Tb_SyncData").size()), journalBefore) << "no journal row either";
}
