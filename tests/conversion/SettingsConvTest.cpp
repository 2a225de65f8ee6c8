/*
 * Checks how shop and device settings from an older database are carried into the program's own
 * tables. A test puts rows into the older tables through `old`, runs one conversion routine, and
 * reads the target table back through `Rows`. Most tests drive a list of cases through
 * `ConvertOne`, which swaps the source row and returns the single target row. State carries over
 * between the steps of a test: add-on rows stay until they are cleared, and the target keeps its
 * last converted row, which later checks of failed or empty conversions rely on. The order of
 * cases and steps therefore matters.
 */
#include "ConvFixture.h"

#include "conversion/uTolviaConv.h"
#include "foundation/uSecretBox.h"
#include "foundation/uSyncDataTable.h"

namespace {

// Adds the older tables to the base fixture, plus the convert-and-read-back step that the case
// lists share.
class SettingsConv : public ConvTest
{
protected:
    void SetUp() override
    {
        // GoogleTest calls just the most derived SetUp, so the base preparation has to be called
        // by hand, here before `old` is used.
        ConvTest::SetUp();
        old.MakeAll();
    }
    // Converts one older row of the table with these values and gives the target's row.
    TDBHashMap ConvertOne(bool (*routine)(), const char *oldTable, const QVariantMap &values, const char *target)
    {
        // Makes the new row the only one in its table, so cases in a loop don't pile up. Other
        // tables are left alone: add-on rows inserted before the call still take part in the
        // conversion.
        old.Clear(oldTable);
        old.Insert(oldTable, values);
        // Emptied first so that the message of a failed expectation shows the alerts of this run
        // and not those of an earlier case.
        presenter.alerts.clear();
        EXPECT_TRUE(routine()) << presenter.alerts.join(' ').toStdString();
        const TDBHashMapList rows = Rows(QStringLiteral("Select * From %1").arg(target));
        // EXPECT is used because the ASSERT macros return without a value and can't stand in a
        // function that returns one. With no row, `value(0)` below gives an empty map instead of
        // reading out of range.
        EXPECT_EQ(rows.size(), 1);
        return rows.value(0);
    }
};

// One source column set to `old`, and the one target column to look at afterwards. The other
// source columns keep whatever an insert gives them when they are not named.
struct MapCase
{
    const char *column;
    QVariant old;
    const char *target;
    QVariant expected;
};

} // namespace

TEST_F(SettingsConv, ShopSettingsFollowTheirCodeMaps)
{
    // Inserted once, before the loop: `ConvertOne` doesn't clear the add-on table, so this row
    // serves every case and is checked after the loop as a count of 350.
    old.Insert("TB_CHAIN_SERVICE_ADDON", {{"CHAIN_SERVICE_ADDON_CD", "KQ00300001"}, {"CHAIN_SERVICE_ADDON_VALUE", "350"}});
    // Several cases come in pairs to pin down how exact a match is. The store name prompt becomes
    // empty, but with one trailing space it is kept as a name; "undefined" becomes empty,
    // "Undefined" stays. Codes match in either case here: "s003100002" still sets the first
    // mileage switch. One code can feed two columns: S003100001 sets both mileage switches,
    // S003100002 the first, S003100003 the second, and the unknown "X" leaves the first at 0.
    const MapCase cases[] = {
        {"CHAIN_CONFIG_JOIN_STORE_NAME", "가맹점명을 입력하시오", "Store_Name", ""},
        {"CHAIN_CONFIG_JOIN_STORE_NAME", "가맹점명을 입력하시오 ", "Store_Name", "가맹점명을 입력하시오 "},
        {"CHAIN_CONFIG_TAG_STORE_DIGIT_NO", "undefined", "Brn", ""},
        {"CHAIN_CONFIG_TAG_STORE_DIGIT_NO", "Undefined", "Brn", "Undefined"},
        {"CHAIN_CONFIG_COMPLETE_EXPECT_SUNDAY_YN", "y", "Release_Div", 1},
        {"CHAIN_CONFIG_COMPLETE_EXPECT_SUNDAY_YN", "N", "Release_Div", 0},
        {"CHAIN_CONFIG_COMPLETE_EXPECT_SUNDAY_YN", "", "Release_Div", 0},
        {"CHAIN_CONFIG_COMPLETE_EXPECT_DAY", "5", "Release_Day", 5},
        {"CHAIN_CONFIG_MILEAGE_USE_YN", "Y", "Mileage_Div", 1},
        {"CHAIN_CONFIG_MILEAGE_ADD_CD", "S003100001", "Mileage_Save_Div01", 1},
        {"CHAIN_CONFIG_MILEAGE_ADD_CD", "S003100001", "Mileage_Save_Div02", 1},
        {"CHAIN_CONFIG_MILEAGE_ADD_CD", "s003100002", "Mileage_Save_Div01", 1},
        {"CHAIN_CONFIG_MILEAGE_ADD_CD", "S003100002", "Mileage_Save_Div02", 0},
        {"CHAIN_CONFIG_MILEAGE_ADD_CD", "S003100003", "Mileage_Save_Div01", 0},
        {"CHAIN_CONFIG_MILEAGE_ADD_CD", "S003100003", "Mileage_Save_Div02", 1},
        {"CHAIN_CONFIG_MILEAGE_ADD_CD", "S003100004", "Mileage_Save_Div02", 1},
        {"CHAIN_CONFIG_MILEAGE_ADD_CD", "X", "Mileage_Save_Div01", 0},
        {"CHAIN_CONFIG_MILEAGE_CASH_ADD_RATE", 2.5, "Cash_Save_Rate", 2.5},
        {"CHAIN_CONFIG_PAY_AMT_DISPLAY_CD", "S000100001", "Pay_Div", 0},
        {"CHAIN_CONFIG_PAY_AMT_DISPLAY_CD", "S000100002", "Pay_Div", 1},
        {"CHAIN_CONFIG_AUTO_COLOR_POPUP_YN", "Y", "Color_Choice_Div", 1},
        {"CHAIN_CONFIG_NOT_OUT_AMT_ALERT_CD", "S002600002", "Pay_Alert01", 1},
        {"CHAIN_CONFIG_NOT_OUT_AMT_ALERT_CD", "S002600002", "Pay_Alert02", 0},
        {"CHAIN_CONFIG_NOT_OUT_AMT_ALERT_CD", "S002600003", "Pay_Alert01", 0},
        {"CHAIN_CONFIG_NOT_OUT_AMT_ALERT_CD", "S002600003", "Pay_Alert02", 1},
        {"CHAIN_CONFIG_NOT_OUT_AMT_ALERT_CD", "S002600004", "Pay_Alert01", 1},
        {"CHAIN_CONFIG_NOT_OUT_AMT_ALERT_CD", "S002600001", "Pay_Alert02", 0},
        {"CHAIN_CONFIG_TAG_KIND_CD", "S001100001", "Tag_Div", 0},
        {"CHAIN_CONFIG_TAG_KIND_CD", "S001100002", "Tag_Div", 2},
        {"CHAIN_CONFIG_TAG_KIND_CD", "s001100003", "Tag_Div", 1},
        {"CHAIN_CONFIG_TAG_KIND_CD", "", "Tag_Div", 0},
        {"CHAIN_CONFIG_TAG_USE_CD", "S002200002", "Tag_Use_Div", 1},
        {"CHAIN_CONFIG_TAG_USE_CD", "S002200001", "Tag_Use_Div", 0},
        {"CHAIN_CONFIG_TAG_NO_DUPLICATE_YN", "Y", "Tag_Dup_Div", 1},
    };
    for (const MapCase &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.old.toString().toStdString());
        const TDBHashMap row = ConvertOne(&TTolviaConv::SystemConfig, "TB_CHAIN_CONFIG", {{c.column, c.old}}, "Tb_SystemConfig");
        // Both sides are compared as text, so a number matches its written form: 2.5 against
        // "2.5". A null also reads as empty text, so an expected "" doesn't tell null from empty.
        EXPECT_EQ(row.GetVariant(c.target).toString(), c.expected.toString());
    }
    // Reads the row left by the last case. These columns don't depend on the column that case set:
    // the count comes from the add-on above, the others are what the conversion gives when no
    // add-on speaks for them.
    const TDBHashMap row = Rows("Select * From Tb_SystemConfig").value(0);
    EXPECT_EQ(row.GetInt("Wadrobe_Count"), 350);
    EXPECT_EQ(row.GetInt("TagNo_Search"), 1);
    EXPECT_EQ(row.GetInt("LaundryIdx_Search"), 1);
    EXPECT_EQ(row.GetInt("Screen_Design"), 0);
    EXPECT_EQ(row.GetString("Modify_Id"), "admin");
    EXPECT_FALSE(row.GetString("Modify_Time").isEmpty());
}

TEST_F(SettingsConv, ShopSettingsTakeTheAddOnsAndTheirDefaults)
{
    // The add-ons are a list because the number of rows matters too: an empty list stands for a
    // shop without add-on rows.
    struct AddOnCase
    {
        QList<QPair<const char *, QVariant>> addOns; // code, value
        const char *target;
        QVariant expected;
    };
    // A wardrobe count of "0" is treated like a missing one and gives 2000, while "350" is taken.
    // The search switches are on by default, so a null value leaves 1 and "N" or "n" gives 0. The
    // search code gives its final digit less one: S001600003 becomes 2 and S001600007 becomes 6,
    // while the unlisted S001699999 falls back to 0.
    const AddOnCase cases[] = {
        {{}, "Wadrobe_Count", 2000},           // no add-on row: the settings row still comes
        {{}, "CustomerName_Search", 1},
        {{}, "Search_Div", 0},
        {{{"KQ00300001", "0"}}, "Wadrobe_Count", 2000},
        {{{"KQ00300001", "350"}}, "Wadrobe_Count", 350},
        {{{"KQ00200001", "N"}}, "CustomerName_Search", 0},
        {{{"KQ00200002", "n"}}, "CustomerId_Search", 0},
        {{{"KQ00200003", "Y"}}, "PhoneNo_Search", 1},
        {{{"KQ00200004", QVariant()}}, "Address_Search", 1},
        {{{"SCD1600900", "s001600003"}}, "Search_Div", 2},
        {{{"SCD1600900", "S001600007"}}, "Search_Div", 6},
        {{{"SCD1600900", "S001699999"}}, "Search_Div", 0},
    };
    for (const AddOnCase &c : cases) {
        SCOPED_TRACE(c.target);
        // Needed in each round, as `ConvertOne` empties just the table it is given; otherwise the
        // add-ons of earlier cases would mix with this one's.
        old.Clear("TB_CHAIN_SERVICE_ADDON");
        for (const auto &[code, value] : c.addOns)
            old.Insert("TB_CHAIN_SERVICE_ADDON", {{"CHAIN_SERVICE_ADDON_CD", code}, {"CHAIN_SERVICE_ADDON_VALUE", value}});
        const TDBHashMap row = ConvertOne(&TTolviaConv::SystemConfig, "TB_CHAIN_CONFIG", {}, "Tb_SystemConfig");
        EXPECT_EQ(row.GetVariant(c.target).toString(), c.expected.toString());
    }
    // An add-on not in use counts as absent.
    old.Clear("TB_CHAIN_SERVICE_ADDON");
    // The value 10 differs from the default on purpose: if the row were used, the count would read
    // 10 and not 2000.
    old.Insert("TB_CHAIN_SERVICE_ADDON", {{"CHAIN_SERVICE_ADDON_CD", "KQ00300001"}, {"CHAIN_SERVICE_ADDON_VALUE", "10"},
                                          {"CHAIN_SERVICE_ADDON_USE_YN", "N"}});
    EXPECT_EQ(ConvertOne(&TTolviaConv::SystemConfig, "TB_CHAIN_CONFIG", {}, "Tb_SystemConfig").GetInt("Wadrobe_Count"), 2000);
}

TEST_F(SettingsConv, OnlyTheNewestActiveSettingsRowIsTakenAndNoneKeepsTheShopsOwn)
{
    // The row with the latest date is the one switched off, so picking by date alone would give
    // "off" and ignoring the date could give "old". Only both rules together give "new".
    old.Insert("TB_CHAIN_CONFIG", {{"CHAIN_CONFIG_CHG_DATE", "2020-01-01"}, {"CHAIN_CONFIG_JOIN_STORE_NAME", "old"}});
    old.Insert("TB_CHAIN_CONFIG", {{"CHAIN_CONFIG_CHG_DATE", "2022-01-01"}, {"CHAIN_CONFIG_JOIN_STORE_NAME", "new"}});
    old.Insert("TB_CHAIN_CONFIG", {{"CHAIN_CONFIG_CHG_DATE", "2023-01-01"}, {"CHAIN_CONFIG_JOIN_STORE_NAME", "off"},
                                   {"CHAIN_CONFIG_TAG_USE_YN", "N"}});
    ASSERT_TRUE(TTolviaConv::SystemConfig());
    ASSERT_EQ(Count("Tb_SystemConfig"), 1);
    EXPECT_EQ(Rows("Select Store_Name From Tb_SystemConfig").value(0).GetString("Store_Name"), "new");
    // Replacing the settings is journalled as one delete and one insert. The older rows that were
    // passed over add no entries of their own.
    EXPECT_EQ(Journal(TableDiv::SystemConfig, JobCode::Delete), 1);
    EXPECT_EQ(Journal(TableDiv::SystemConfig, JobCode::Insert), 1);

    // Without an active row the program keeps the settings it runs on.
    old.Exec("Update TB_CHAIN_CONFIG Set CHAIN_CONFIG_TAG_USE_YN = 'N'");
    // Finding nothing to convert counts as success, so the routine returns true and leaves the
    // target row as it was.
    ASSERT_TRUE(TTolviaConv::SystemConfig());
    EXPECT_EQ(Rows("Select Store_Name From Tb_SystemConfig").value(0).GetString("Store_Name"), "new");

    // A null read without a default fails the step; the row stays.
    old.Exec("Update TB_CHAIN_CONFIG Set CHAIN_CONFIG_TAG_USE_YN = 'Y', CHAIN_CONFIG_COMPLETE_EXPECT_DAY = null");
    // The update above switched on all three rows, so the 2023 row named "off" is now the newest.
    // Had anything been written before the failure and kept, the name below would read "off" and
    // not "new".
    EXPECT_FALSE(TTolviaConv::SystemConfig());
    EXPECT_TRUE(FailedWithCode1());
    EXPECT_EQ(Rows("Select Store_Name From Tb_SystemConfig").value(0).GetString("Store_Name"), "new");
}

TEST_F(SettingsConv, CardTerminalFollowsItsCodes)
{
    // The active flag is matched by case: "Y" gives 0, "E" gives 1, and anything else tried here,
    // "y" included, gives 2. A port that is empty or not a number falls back to 5000. Keep the
    // address case last, because the failure check after the loop expects its value to be still in
    // the table.
    const MapCase cases[] = {
        {"CHAIN_EXTEND_CAT_ACTIVE_YN", "Y", "Device_Div", 0}, {"CHAIN_EXTEND_CAT_ACTIVE_YN", "E", "Device_Div", 1},
        {"CHAIN_EXTEND_CAT_ACTIVE_YN", "y", "Device_Div", 2}, {"CHAIN_EXTEND_CAT_ACTIVE_YN", "N", "Device_Div", 2},
        {"CHAIN_EXTEND_CAT_TYPE_CD", "S001900001", "Connect_Type", 0},
        {"CHAIN_EXTEND_CAT_TYPE_CD", "S001900003", "Connect_Type", 1},
        {"CHAIN_EXTEND_CAT_PORT", "9100", "Lan_Port", 9100}, {"CHAIN_EXTEND_CAT_PORT", "", "Lan_Port", 5000},
        {"CHAIN_EXTEND_CAT_PORT", "abc", "Lan_Port", 5000}, {"CHAIN_EXTEND_CAT_COM_PORT", "COM7", "Com_Port", "COM7"},
        {"CHAIN_EXTEND_CAT_COM_BAUD", "115200", "Baud_Rate", "115200"},
        {"CHAIN_EXTEND_CAT_IP", "10.0.0.1", "Ip_Address", "10.0.0.1"},
    };
    for (const MapCase &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.old.toString().toStdString());
        const TDBHashMap row = ConvertOne(&TTolviaConv::CardDevice, "TB_CHAIN_EXTEND_CAT", {{c.column, c.old}}, "Tb_CardDevice");
        EXPECT_EQ(row.GetVariant(c.target).toString(), c.expected.toString());
        // This column is set to 1 whatever the source row holds, so it is checked in every round.
        EXPECT_EQ(row.GetInt("HW_YN"), 1);
    }
    // Every column is read without a default: a null fails the step and the settings stay.
    old.Clear("TB_CHAIN_EXTEND_CAT");
    // Replaces the source with one row whose address is null. The target still holds the row from
    // the last case, which is what the final expectation compares with.
    old.Insert("TB_CHAIN_EXTEND_CAT", {{"CHAIN_EXTEND_CAT_IP", QVariant()}});
    EXPECT_FALSE(TTolviaConv::CardDevice());
    EXPECT_TRUE(FailedWithCode1());
    EXPECT_EQ(Rows("Select * From Tb_CardDevice").value(0).GetString("Ip_Address"), "10.0.0.1");
}

TEST_F(SettingsConv, PrinterFollowsItsCodesAndDefaults)
{
    // Unlike the shop settings, the kind code must match by case: "S004000103" gives 6 but
    // "s004000103" gives 0. Nulls are accepted here and turned into defaults, such as 9600 for the
    // baud rate and 42 for the column size. The connection codes also map differently from the
    // card terminal's: S001900003 gives 2 here and 1 there.
    const MapCase cases[] = {
        {"CHAIN_EXTEND_PRINTER_KIND_CD", "S004000001", "Device_Kind", 1},
        {"CHAIN_EXTEND_PRINTER_KIND_CD", "S004000103", "Device_Kind", 6},
        {"CHAIN_EXTEND_PRINTER_KIND_CD", "s004000103", "Device_Kind", 0},
        {"CHAIN_EXTEND_PRINTER_KIND_CD", "S004000104", "Device_Kind", 7},
        {"CHAIN_EXTEND_PRINTER_TYPE_CD", "S001900002", "Connect_Type", 1},
        {"CHAIN_EXTEND_PRINTER_TYPE_CD", "S001900003", "Connect_Type", 2},
        {"CHAIN_EXTEND_PRINTER_TYPE_CD", "S001999999", "Connect_Type", 0},
        {"CHAIN_EXTEND_PRINTER_COM_BAUD", QVariant(), "Baud_Rate", "9600"},
        {"CHAIN_EXTEND_PRINTER_IP", QVariant(), "Ip_Address", "192.168.12.3"},
        {"CHAIN_EXTEND_PRINTER_PORT", QVariant(), "Lan_Port", "5000"},
        {"CHAIN_EXTEND_PRINTER_PORT", 9100, "Lan_Port", "9100"},
        {"CHAIN_EXTEND_PRINTER_SIZE", QVariant(), "Column_Size", 42},
        {"CHAIN_EXTEND_PRINTER_COM_PORT", QVariant(), "Com_Port", ""},
        {"CHAIN_EXTEND_PRINTER_LPT_PORT", QVariant(), "Lpt_Port", ""},
    };
    for (const MapCase &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.old.toString().toStdString());
        const TDBHashMap row =
            ConvertOne(&TTolviaConv::PrinterDevice, "TB_CHAIN_EXTEND_PRINTER", {{c.column, c.old}}, "Tb_PrinterDevice");
        EXPECT_EQ(row.GetVariant(c.target).toString(), c.expected.toString());
    }
}

TEST_F(SettingsConv, DeviceSettingsKeepTheLastActiveRowAndStayWithoutOne)
{
    // Two active rows and then an inactive one, so that taking the last row without regard to the
    // switch would give COM3.
    old.Insert("TB_CHAIN_EXTEND_PRINTER", {{"CHAIN_EXTEND_PRINTER_COM_PORT", "COM1"}});
    old.Insert("TB_CHAIN_EXTEND_PRINTER", {{"CHAIN_EXTEND_PRINTER_COM_PORT", "COM2"}});
    old.Insert("TB_CHAIN_EXTEND_PRINTER", {{"CHAIN_EXTEND_PRINTER_COM_PORT", "COM3"}, {"CHAIN_EXTEND_PRINTER_USE_YN", "N"}});
    ASSERT_TRUE(TTolviaConv::PrinterDevice());
    const TDBHashMapList rows = Rows("Select * From Tb_PrinterDevice");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].GetString("Com_Port"), "COM2");
    // Both active rows are written in turn, each replacing the one before: COM1, then COM2. That
    // makes two deletes and two inserts, where the shop settings pick one row first and journal
    // one of each.
    EXPECT_EQ(Journal(TableDiv::PrinterDevice, JobCode::Delete), 2);
    EXPECT_EQ(Journal(TableDiv::PrinterDevice, JobCode::Insert), 2);

    old.Clear("TB_CHAIN_EXTEND_PRINTER");
    ASSERT_TRUE(TTolviaConv::PrinterDevice());
    EXPECT_EQ(Rows("Select * From Tb_PrinterDevice").value(0).GetString("Com_Port"), "COM2");
    // The count is still 2, so the run without a source row didn't even delete; the printer row
    // wasn't removed and written back.
    EXPECT_EQ(Journal(TableDiv::PrinterDevice, JobCode::Delete), 2);
}

TEST_F(SettingsConv, CashDrawerKeepsItsPasswordAsTheDeviceSettingsDo)
{
    // The automatic opening code is matched by case, so "s001700001" gives 0. A null hot key or
    // password becomes empty text, but a null opening code fails the step, as checked below. The
    // "4321" case must stay last, since the final expectation looks for it.
    const MapCase cases[] = {
        {"CHAIN_EXTEND_SAFEBOX_AUTO_OPEN_CD", "S001700001", "Auto_Open", 1},
        {"CHAIN_EXTEND_SAFEBOX_AUTO_OPEN_CD", "s001700001", "Auto_Open", 0},
        {"CHAIN_EXTEND_SAFEBOX_AUTO_OPEN_CD", "S001700002", "Auto_Open", 0},
        {"CHAIN_EXTEND_SAFEBOX_HOT_KEY", QVariant(), "Hot_Key", ""},
        {"CHAIN_EXTEND_SAFEBOX_PW", QVariant(), "SafeBox_Pwd", ""},
        {"CHAIN_EXTEND_SAFEBOX_PW", "4321", "SafeBox_Pwd", "4321"},
    };
    for (const MapCase &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.old.toString().toStdString());
        // This routine is a free function while the others belong to `TTolviaConv`; both fit the
        // plain function pointer that `ConvertOne` takes.
        const TDBHashMap row = ConvertOne(&SafeBoxStartConv, "TB_CHAIN_EXTEND_SAFEBOX", {{c.column, c.old}}, "Tb_SafeBox");
        EXPECT_EQ(row.GetVariant(c.target).toString(), c.expected.toString());
    }
    old.Clear("TB_CHAIN_EXTEND_SAFEBOX");
    old.Insert("TB_CHAIN_EXTEND_SAFEBOX", {{"CHAIN_EXTEND_SAFEBOX_AUTO_OPEN_CD", QVariant()}});
    EXPECT_FALSE(SafeBoxStartConv());
    EXPECT_TRUE(FailedWithCode1());
    // Besides the failure code, the log must name the step that failed.
    EXPECT_TRUE(Log().contains("TfSafeBoxConv.StartConv"));
    EXPECT_EQ(Rows("Select * From Tb_SafeBox").value(0).GetString("SafeBox_Pwd"), "4321");
}

TEST_F(SettingsConv, PrintLayoutFollowsItsSwitchesSizesAndWeights)
{
    // Sizes and weights have thresholds: font size 2 becomes 0 while 3 is kept, and weight 1 gives
    // no bold while 2 does. Switches and pattern codes are matched by case, so "y" and
    // "s001800004" give 0, while S001800004 gives 3. The agreement text also works as a switch:
    // text turns printing on, blanks alone leave it off.
    const MapCase cases[] = {
        {"PRINTER_CNT", 2, "Print_Count", 2},
        {"PRINTER_STORE_NAME", QVariant(), "Store_Name", ""},
        {"PRINTER_STORE_NAME_PRINT_YN", "Y", "Store_Name_Print", 1},
        {"PRINTER_STORE_NAME_PRINT_YN", "y", "Store_Name_Print", 0},
        {"PRINTER_CUST_NAME_FONT_SIZE", 2, "Customer_Name_Size", 0},
        {"PRINTER_CUST_NAME_FONT_SIZE", 3, "Customer_Name_Size", 3},
        {"PRINTER_CUST_ETC_FONT_SIZE", 3, "Customer_Comment_Size", 3},
        {"PRINTER_CUST_ETC_PRINT_YN", "Y", "Customer_Comment_Print", 1},
        {"PRINTER_NOT_AMT_FONT_WEIGHT", 1, "Total_Amt_Bold", 0},
        {"PRINTER_NOT_AMT_FONT_WEIGHT", 2, "Total_Amt_Bold", 1},
        {"PRINTER_CUST_TEL1_VIEW_YN", "N", "Customer_Phone_Hidden", 0},
        {"PRINTER_GOOD_LIST_PATTERN_CD", "S001800001", "Print_Type", 0},
        {"PRINTER_GOOD_LIST_PATTERN_CD", "S001800004", "Print_Type", 3},
        {"PRINTER_GOOD_LIST_PATTERN_CD", "s001800004", "Print_Type", 0},
        {"PRINTER_REPAIR_INFORM", "동의합니다", "Stain_Remove_Agree_Print", 1},
        {"PRINTER_REPAIR_INFORM", "  ", "Stain_Remove_Agree_Print", 0},
        {"PRINTER_SHOES_INFORM", "신발", "Shoes_Agree_Text", "신발"},
        {"PRINTER_INFORM_PRINT_YN", "N", "Bottom_Guide_Print", 0},
    };
    for (const MapCase &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.old.toString().toStdString());
        const TDBHashMap row = ConvertOne(&TTolviaConv::PrintForm, "TB_PRINTER", {{c.column, c.old}}, "Tb_PrintForm");
        EXPECT_EQ(row.GetVariant(c.target).toString(), c.expected.toString());
        // A fixed size that no source column in these cases changes.
        EXPECT_EQ(row.GetInt("Bottom_Customer_Name_Size"), 4);
    }
}

TEST_F(SettingsConv, PrintLayoutTakesTheAddOnSwitchesOrNoneWithoutEmptyingTheLayout)
{
    // No add-on row at all: the layout is still converted, both switches off.
    TDBHashMap row = ConvertOne(&TTolviaConv::PrintForm, "TB_PRINTER", {}, "Tb_PrintForm");
    EXPECT_EQ(row.GetString("Store_Name"), "톨비아세탁");
    EXPECT_EQ(row.GetInt("Remark_Print"), 0);
    EXPECT_EQ(row.GetInt("Release_Good_List_Print"), 0);

    // One switch is in use and the other is not, both with the value "Y". The next conversion must
    // therefore turn on the goods list and leave the remark off, which shows that the in-use flag
    // decides and not the value alone.
    old.Insert("TB_CHAIN_SERVICE_ADDON", {{"CHAIN_SERVICE_ADDON_CD", "PT00100002"}, {"CHAIN_SERVICE_ADDON_VALUE", "Y"}});
    old.Insert("TB_CHAIN_SERVICE_ADDON", {{"CHAIN_SERVICE_ADDON_CD", "PT00100001"}, {"CHAIN_SERVICE_ADDON_VALUE", "Y"},
                                          {"CHAIN_SERVICE_ADDON_USE_YN", "N"}});
    row = ConvertOne(&TTolviaConv::PrintForm, "TB_PRINTER", {}, "Tb_PrintForm");
    EXPECT_EQ(row.GetInt("Remark_Print"), 0);
    EXPECT_EQ(row.GetInt("Release_Good_List_Print"), 1);

    // The unused row for the same code is still in the table. The active one has to win over it,
    // in whatever order the conversion reads them.
    old.Insert("TB_CHAIN_SERVICE_ADDON", {{"CHAIN_SERVICE_ADDON_CD", "PT00100001"}, {"CHAIN_SERVICE_ADDON_VALUE", "Y"}});
    row = ConvertOne(&TTolviaConv::PrintForm, "TB_PRINTER", {}, "Tb_PrintForm");
    EXPECT_EQ(row.GetInt("Remark_Print"), 1);

    // A text read without a default that is null fails the step; the layout stays.
    old.Clear("TB_PRINTER");
    // The store name "bad" is there to show a partial write: if the layout were replaced despite
    // the null, the check below would find it.
    old.Insert("TB_PRINTER", {{"PRINTER_INFORM", QVariant()}, {"PRINTER_STORE_NAME", "bad"}});
    EXPECT_FALSE(TTolviaConv::PrintForm());
    EXPECT_EQ(Rows("Select Store_Name From Tb_PrintForm").value(0).GetString("Store_Name"), "톨비아세탁");
}

TEST_F(SettingsConv, CallerIdStoresTheTelecomPasswordProtectedAndNeverInTheClear)
{
    // Nulls are accepted in each column tried here: flags and types become 0, texts and dates
    // become empty. The active flag is matched by case, so "y" gives 0.
    const MapCase cases[] = {
        {"CHAIN_EXTEND_CID_ACTIVE_YN", "Y", "Use_Yn", 1},
        {"CHAIN_EXTEND_CID_ACTIVE_YN", "y", "Use_Yn", 0},
        {"CHAIN_EXTEND_CID_ACTIVE_YN", QVariant(), "Use_Yn", 0},
        {"CHAIN_EXTEND_CID_TYPE_CD", "S002100003", "Cid_Type", 1},
        {"CHAIN_EXTEND_CID_TYPE_CD", "S002100001", "Cid_Type", 0},
        {"CHAIN_EXTEND_CID_TYPE_CD", QVariant(), "Cid_Type", 0},
        {"CHAIN_EXTEND_CID_COM_PORT", QVariant(), "Com_Port", ""},
        {"CHAIN_EXTEND_CID_REG_DATE", "2019-05-06", "Reg_Time", "2019-05-06"},
        {"CHAIN_EXTEND_CID_REG_DATE", QVariant(), "Reg_Time", ""},
        {"CHAIN_EXTEND_CID_CHG_ID", QVariant(), "Modify_Id", ""},
    };
    for (const MapCase &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.old.toString().toStdString());
        const TDBHashMap row = ConvertOne(&TTolviaConv::CidInfo, "TB_CHAIN_EXTEND_CID", {{c.column, c.old}}, "Tb_CidInfo");
        EXPECT_EQ(row.GetVariant(c.target).toString(), c.expected.toString());
    }
    // Pairs the password as the older table holds it with the text expected after conversion.
    // Empty, null and the malformed "a" all end as an empty password, and the step still succeeds,
    // since `ConvertOne` expects true.
    const struct {
        QVariant old;
        const char *plain;
    } passwords[] = {{"c2VjcmV0", "secret"}, {"7ZWc6riA", "한글"}, {"", ""}, {QVariant(), ""}, {"a", ""}};
    for (const auto &p : passwords) {
        SCOPED_TRACE(p.plain);
        const TDBHashMap row =
            ConvertOne(&TTolviaConv::CidInfo, "TB_CHAIN_EXTEND_CID", {{"CHAIN_EXTEND_CID_KT_PW", p.old}}, "Tb_CidInfo");
        // Read with a default, so an empty password passes whether the column holds null or empty
        // text.
        const QString stored = row.GetStringDef("Cid_Login_Pwd", QString());
        // The stored text is compared after unprotecting it, so the test doesn't depend on what
        // the protected form looks like.
        EXPECT_EQ(SecretBox::Unprotect(stored), QString::fromUtf8(p.plain));
        // The protected form is required just for a real password; for an empty one the test
        // leaves open how it is stored.
        if (*p.plain) {
            EXPECT_TRUE(SecretBox::IsProtected(stored));
        }
    }
    // Nowhere in the clear: not in the table, the journal or the log.
    ConvertOne(&TTolviaConv::CidInfo, "TB_CHAIN_EXTEND_CID", {}, "Tb_CidInfo");
    EXPECT_EQ(Count("Tb_CidInfo Where Cid_Login_Pwd Like '%secret%'"), 0);
    // Nothing in this test clears the journal or the log, so whatever the "secret" case in the
    // loop above left there is still searched.
    EXPECT_EQ(Count("Tb_SyncData Where Job_Data Like '%secret%'"), 0);
    EXPECT_FALSE(Log().contains("secret"));

    // Several active rows give as many rows; none empties the table.
    old.Insert("TB_CHAIN_EXTEND_CID", {{"CHAIN_EXTEND_CID_COM_PORT", "COM9"}});
    ASSERT_TRUE(TTolviaConv::CidInfo());
    EXPECT_EQ(Count("Tb_CidInfo"), 2);
    old.Clear("TB_CHAIN_EXTEND_CID");
    ASSERT_TRUE(TTolviaConv::CidInfo());
    EXPECT_EQ(Count("Tb_CidInfo"), 0);
}

// The release days, the mileage rates and the wardrobe count come over at the ends of their
// ranges; one beyond fails the step naming the setting, and the shop keeps the settings it has.
TEST_F(SettingsConv, ASettingBeyondItsRangeFailsTheStepNamingItAndTheShopKeepsItsOwn)
{
    // `largest` is the last accepted value at whichever end is tested, so it is 0 where `beyond`
    // is -1. The pair 100 and 100.5 shows that the rate is checked with its fraction and not after
    // rounding down. `named` is the setting's name that the alert must contain.
    const struct {
        const char *column; // of the older row; "KQ00300001" the wardrobe add-on
        QVariant largest;
        QVariant beyond;
        const char *target;
        const char *named;
    } cases[] = {
        {"CHAIN_CONFIG_COMPLETE_EXPECT_DAY", 999, 1000, "Release_Day", "출고예정일"},
        {"CHAIN_CONFIG_COMPLETE_EXPECT_DAY", 0, -1, "Release_Day", "출고예정일"},
        {"CHAIN_CONFIG_MILEAGE_CASH_ADD_RATE", 100, 100.5, "Cash_Save_Rate", "현금 적립률"},
        {"CHAIN_CONFIG_MILEAGE_CASH_ADD_RATE", 0, -1, "Cash_Save_Rate", "현금 적립률"},
        {"CHAIN_CONFIG_MILEAGE_CARD_ADD_RATE", 100, 1000000, "Card_Save_Rate", "카드 적립률"},
        {"KQ00300001", "99999", "100000", "Wadrobe_Count", "옷장갯수"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.target);
        // Wrapping the column in a QByteArray compares the characters; comparing the two `const
        // char *` directly would compare addresses.
        const bool addOn = QByteArray(c.column) == "KQ00300001";
        // Does the work of `ConvertOne` without its expectation of success, as half of the runs
        // here must fail. Both source tables are rebuilt each time, so a value from the previous
        // run can't decide the result.
        const auto convert = [&](const QVariant &value) {
            old.Clear("TB_CHAIN_SERVICE_ADDON");
            if (addOn)
                old.Insert("TB_CHAIN_SERVICE_ADDON", {{"CHAIN_SERVICE_ADDON_CD", c.column}, {"CHAIN_SERVICE_ADDON_VALUE", value}});
            old.Clear("TB_CHAIN_CONFIG");
            old.Insert("TB_CHAIN_CONFIG", addOn ? QVariantMap{{"CHAIN_CONFIG_JOIN_STORE_NAME", "old"}}
                                                : QVariantMap{{"CHAIN_CONFIG_JOIN_STORE_NAME", "old"}, {c.column, value}});
            presenter.alerts.clear();
            return TTolviaConv::SystemConfig();
        };
        ASSERT_TRUE(convert(c.largest)) << presenter.alerts.join(' ').toStdString();
        // Compared as numbers because the cases mix integers and text: "99999" and 99999 are equal
        // this way.
        EXPECT_EQ(Rows("Select * From Tb_SystemConfig").value(0).GetDouble(c.target), c.largest.toDouble());
        // Changes the target table, while the source row still says "old". A row rewritten by the
        // next, failing run would show "old", so "kept" proves that the shop's own row survived.
        Exec("Update Tb_SystemConfig Set Store_Name = 'kept'");
        EXPECT_FALSE(convert(c.beyond));
        // ASSERT is needed here because `last()` on an empty list is not allowed; the test must
        // stop before reaching it.
        ASSERT_FALSE(presenter.alerts.isEmpty());
        EXPECT_TRUE(presenter.alerts.last().contains(QString::fromUtf8(c.named))) << presenter.alerts.last().toStdString();
        const TDBHashMapList rows = Rows("Select * From Tb_SystemConfig");
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].GetString("Store_Name"), "kept");
    }
}
