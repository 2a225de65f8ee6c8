// The conversion of the shop's settings: the one-row settings and devices, the print form, the
// caller-ID settings, the cash drawer, the tag colours, hot keys, users and their tags, the message setup.

#include "uTolviaConv.h"

#include "uTolviaConvFrame.h"

#include "devices/uSingleRowTable.h"
#include "foundation/uDBConnection.h"
#include "foundation/uFunctionPhone.h"
#include "foundation/uFunctionText.h"
#include "foundation/uNumberRanges.h"
#include "foundation/uParams.h"
#include "foundation/uSecretBox.h"
#include "foundation/uTagNumber.h"
#include "tables/master/uCidInfoTable.h"
#include "tables/master/uHotKeyTable.h"
#include "tables/master/uMsgConfigTable.h"
#include "tables/master/uMsgTemplateTable.h"
#include "tables/master/uSystemConfigTable.h"
#include "tables/master/uTagColorTable.h"
#include "tables/master/uUserTable.h"
#include "tables/master/uUserTagInfoTable.h"

using namespace ConvFrame;

namespace {

// Only a to z become capitals, as the older product compared its codes.
QString asciiUpper(const QString &text)
{
    // Works on a copy, so the caller's string is untouched. The shift is plain arithmetic on the
    // code unit: 's' is 115, less 97 plus 65 gives 83, 'S'. Letters outside a to z keep their
    // case, which QString::toUpper would not guarantee, and the length never changes.
    QString result = text;
    for (QChar &c : result)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 'a' + 'A');
    return result;
}

// Gives 1 for "Y" or "y" and 0 for everything else, so an empty column or a word such as "YES"
// counts as off. Use it where an unset switch should mean off; the customer-search flags below
// need the opposite default and have their own lambda.
int yes(const TDBHashMap &old, const char *column) { return asciiUpper(old.GetString(key(column))) == u"Y" ? 1 : 0; }

// An older setting of a column of a range (NumberRanges::OfColumn) within it, else the step fails
// naming the setting and its range, and the shop keeps the settings it has.
template <typename T>
T settingInRange(T value, const char *column, const char *what)
{
    // The range is looked up under the new table's column name, not the older one, and the second
    // argument tells whether the value is a floating-point one. A column without a known range is
    // passed through unchecked.
    const auto range = NumberRanges::OfColumn(key(column), std::is_floating_point_v<T>);
    if (range && !range->Contains(value))
        throw TOldRowsError(QStringLiteral("이전 자료의 기본환경 설정 %1 %2 은(는) %3 ~ %4 사이가 아닙니다.\\n"
                                           "이전 자료의 기본환경 설정을 확인해 주시기 바랍니다.")
                                .arg(QString::fromUtf8(what))
                                .arg(value)
                                .arg(FormatAmount(range->Min), FormatAmount(range->Max)));
    // The value comes back unchanged, never clamped to the nearest limit, so the call can sit
    // directly inside a row.Add. A value outside its range leaves by the exception above and no
    // row is built from it.
    return value;
}

} // namespace

bool TTolviaConv::TagColor()
{
    // The older colour number becomes Idx as it is, so the numbering of the colours survives the
    // move. The colour text passes through SwapColorHex here and again in UserTagInfo; change both
    // together, or the colour list and the users' tag colours end up in different forms.
    return replaceAll<TTagColorTable>(QStringLiteral("TagColor"), [](const TDBHashMap &old) {
        return TDBHashMap{{QStringLiteral("Idx"), old.GetInt(QStringLiteral("CHAIN_ADMIN_TAG_COLOR_NO"))},
                          {QStringLiteral("Color"), SwapColorHex(old.GetString(QStringLiteral("CHAIN_ADMIN_TAG_COLOR_RGB")))},
                          {QStringLiteral("Reg_Time"), old.DateTimeToString(QStringLiteral("CHAIN_ADMIN_TAG_COLOR_REG_DATE"))},
                          {QStringLiteral("Modify_Time"), old.DateTimeToString(QStringLiteral("CHAIN_ADMIN_TAG_COLOR_CHG_DATE"))},
                          {QStringLiteral("Modify_Id"), old.GetString(QStringLiteral("CHAIN_ADMIN_TAG_COLOR_CHG_ID"))}};
    });
}

bool TTolviaConv::HotKey()
{
    // The older order number is taken over directly as Slot_No, without renumbering, so gaps or
    // repeated numbers in the older rows reach the insert as they are.
    return replaceAll<THotKeyTable>(QStringLiteral("HotKey"), [](const TDBHashMap &old) {
        return TDBHashMap{{QStringLiteral("Slot_No"), old.GetInt(QStringLiteral("HOT_KEY_ORDER_NO"))},
                          {QStringLiteral("Slot_Text"), old.GetString(QStringLiteral("HOT_KEY_TEXT"))},
                          {QStringLiteral("Reg_Id"), old.GetString(QStringLiteral("HOT_KEY_REG_ID"))}};
    });
}

bool TTolviaConv::User()
{
    // Uses the general convert with its own reader and writer instead of replaceAll, because the
    // present users have to be copied aside between reading the older rows and deleting the table.
    return convert(kUnit, QStringLiteral("User"), [](TDBConnection &c) { return TUserTable::TolviaSelect(c); },
                   [](TDBConnection &c, const TDBHashMapList &rows) {
                       // The users replaced are kept, one more copy per run.
                       TDBHashMap backup{{QStringLiteral("Backup_Id"), gLoginInfo.User_Id}};
                       // Must stay ahead of the Delete below: run after it, the backup would find
                       // a table already emptied. The copy is marked with the id of the user
                       // running the conversion, not with one from the older data.
                       TUserTable::Backup(c, backup);
                       // The empty map gives the delete no column to narrow it, so the older users
                       // replace the present ones instead of being merged with them. It stands
                       // before the loop because inside it each pass would remove the user
                       // inserted by the pass before.
                       TUserTable::Delete(c, TDBHashMap());
                       // Each older user gives one row. Status is set to 0 whatever the older data
                       // says, and the level is reduced to two values: level 1 becomes Auth_Code
                       // 1, while any other level, say 2 or 0, becomes 9.
                       for (const TDBHashMap &old : rows) {
                           // The digest is moved as stored: the login compares it with the typed password's.
                           TDBHashMap row{{QStringLiteral("User_Id"), old.GetString(QStringLiteral("CHAIN_ADMIN_ID"))},
                                          {QStringLiteral("User_Pwd"), old.GetString(QStringLiteral("CHAIN_ADMIN_PW"))},
                                          {QStringLiteral("Status"), 0},
                                          {QStringLiteral("Auth_Code"), old.GetInt(QStringLiteral("CHAIN_ADMIN_LEVEL")) == 1 ? 1 : 9},
                                          {QStringLiteral("User_Name"), old.GetString(QStringLiteral("CHAIN_ADMIN_NAME"))},
                                          {QStringLiteral("Reg_Time"), old.DateTimeToString(QStringLiteral("CHAIN_ADMIN_REG_DATE"))},
                                          {QStringLiteral("Modify_Time"), old.DateTimeToString(QStringLiteral("CHAIN_ADMIN_CHG_DATE"))},
                                          {QStringLiteral("Modify_Id"), old.GetString(QStringLiteral("CHAIN_ADMIN_CHG_ID"))}};
                           TUserTable::Insert(c, row);
                       }
                   });
}

namespace {

// The shop's configuration as the conversion left it: the row of Tb_SystemConfig over the running
// settings (which a shop without that row keeps). A step that depends on the configuration reads
// it so, in the batch and on its own screen alike, never the settings the program started with.
TSystemConfig convertedShopConfig(TDBConnection &c)
{
    // Starts from a copy, so laying the stored row over it leaves gSystemConfig itself as it was.
    // The program's running settings do not change because a conversion step looked at the
    // converted ones.
    TSystemConfig config = gSystemConfig;
    const TDBHashMapList rows = TSystemConfigTable::Select(c);
    // Only the first row counts, since the configuration is a one-row table. With no row the copy
    // is returned as it stands, which means the running settings.
    if (!rows.isEmpty())
        TSystemConfigTable::FromMap(rows.first(), config);
    return config;
}

} // namespace

// Depends on SystemConfig, which writes the Tag_Div that decides how tag numbers are read here.
// Run before it, this step would normalise the numbers by the kind stored earlier, and they could
// disagree with the shop's converted tag kind.
bool TTolviaConv::UserTagInfo()
{
    // The tag kind of the converted shop configuration.
    int kind = gSystemConfig.TagDiv;
    // Both lambdas capture kind by reference. The one passed last reads the converted
    // configuration and overwrites the starting value, and the row lambda then sees that result.
    // Captured by value, the row lambda would stay with the kind the program was started with.
    return replaceAll<TUserTagInfoTable>(QStringLiteral("UserTagInfo"), [&kind](const TDBHashMap &old) {
        // The older data holds the last number used, while the new table holds the current one, so
        // the number is normalised first and then advanced by NextTagNo. Storing it without that
        // step would offer a number that has already been used.
        const QString lastUsed = NormalizeTagNo(old.GetString(QStringLiteral("CHAIN_ADMIN_TAG_LAST_USE_TAG_NO")), kind);
        // Mind the similar names: Last_Tag_No is the end of the user's number range and comes from
        // the older END_NO, not from the last used number, which feeds Current_Tag_No. The older
        // change date fills both Use_Time and Modify_Time.
        return TDBHashMap{{QStringLiteral("User_Id"), old.GetString(QStringLiteral("CHAIN_ADMIN_ID"))},
                          {QStringLiteral("Tag_Color"), SwapColorHex(old.GetString(QStringLiteral("CHAIN_ADMIN_TAG_COLOR")))},
                          {QStringLiteral("Start_Tag_No"), NormalizeTagNo(old.GetString(QStringLiteral("CHAIN_ADMIN_TAG_START_NO")), kind)},
                          {QStringLiteral("Current_Tag_No"), NextTagNo(lastUsed, kind)},
                          {QStringLiteral("Last_Tag_No"), NormalizeTagNo(old.GetString(QStringLiteral("CHAIN_ADMIN_TAG_END_NO")), kind)},
                          {QStringLiteral("Use_Time"), old.DateTimeToString(QStringLiteral("CHAIN_ADMIN_TAG_CHG_DATE"))},
                          {QStringLiteral("Reg_Time"), old.DateTimeToString(QStringLiteral("CHAIN_ADMIN_TAG_REG_DATE"))},
                          {QStringLiteral("Modify_Time"), old.DateTimeToString(QStringLiteral("CHAIN_ADMIN_TAG_CHG_DATE"))},
                          {QStringLiteral("Modify_Id"), old.GetString(QStringLiteral("CHAIN_ADMIN_TAG_CHG_ID"))}};
    }, [&kind](TDBConnection &c) { kind = convertedShopConfig(c).TagDiv; });
}

// The shop's settings are one row: an older file without an active settings row leaves the
// shop's settings as they are instead of leaving the program without any.
bool TTolviaConv::SystemConfig()
{
    // The lambda turns one older settings row into one complete new row. The range checks inside
    // it can throw, and then the half-filled row is dropped together with the whole step, so no
    // setting is taken over on its own.
    return replacePerRow<TSystemConfigTable>(kUnit, QStringLiteral("SystemConfig"), [](const TDBHashMap &old) {
        // The text compared here is the older product's prompt asking for the store name. A shop
        // that never filled it in has the prompt stored as its name, so it is turned into an empty
        // name.
        QString storeName = old.GetString(QStringLiteral("CHAIN_CONFIG_JOIN_STORE_NAME"));
        if (storeName == QStringLiteral("가맹점명을 입력하시오"))
            storeName.clear();
        // The word "undefined" can stand in this column as plain text in place of a number. It is
        // cleared, since otherwise it would be carried into Brn like a real value.
        QString brn = old.GetString(QStringLiteral("CHAIN_CONFIG_TAG_STORE_DIGIT_NO"));
        if (brn == u"undefined")
            brn.clear();
        // One older code holds two switches, which are split into Mileage_Save_Div01 and
        // Mileage_Save_Div02 below. S003100002 gives 1 and 0, S003100003 gives 0 and 1, S003100001
        // and S003100004 both give 1 and 1, and an unknown code gives 0 and 0.
        const QString mileage = asciiUpper(old.GetString(QStringLiteral("CHAIN_CONFIG_MILEAGE_ADD_CD")));
        // Split in the same way into Pay_Alert01 and Pay_Alert02: S002600002 gives 1 and 0,
        // S002600003 gives 0 and 1, S002600004 gives 1 and 1, and any other code turns both off.
        const QString alert = asciiUpper(old.GetString(QStringLiteral("CHAIN_CONFIG_NOT_OUT_AMT_ALERT_CD")));
        // The add-on settings may be absent: a customer-search flag then counts as on.
        const auto searchFlag = [&old](const char *column) {
            // The default "Y" is put in before the comparison, so an absent column gives 1 while a
            // stored "N" gives 0. With yes() instead, a shop without the add-on settings could
            // lose these customer searches.
            return asciiUpper(old.GetStringDef(key(column), QStringLiteral("Y"))) == u"Y" ? 1 : 0;
        };
        // An absent count and a stored 0 both become 2000. This has to come before the range check
        // further down, which sees the replaced value; a negative count is not replaced and meets
        // that check as it is.
        qint64 wardrobe = old.GetIntDef(QStringLiteral("Wadrobe_Count"), 2000);
        if (wardrobe == 0)
            wardrobe = 2000;
        TDBHashMap row;
        row.Add(QStringLiteral("Store_Name"), storeName);
        row.Add(QStringLiteral("Release_Div"), yes(old, "CHAIN_CONFIG_COMPLETE_EXPECT_SUNDAY_YN"));
        // The range is the one known for the new column Release_Day, and the Korean text is the
        // name the user reads in the message. A value outside the range stops the whole step, so
        // the shop is told which setting to correct in the older data.
        row.Add(QStringLiteral("Release_Day"),
                settingInRange(old.GetInt(QStringLiteral("CHAIN_CONFIG_COMPLETE_EXPECT_DAY")), "Release_Day", "출고예정일"));
        row.Add(QStringLiteral("Mileage_Div"), yes(old, "CHAIN_CONFIG_MILEAGE_USE_YN"));
        // This switch and the next must be changed as a pair, because both tables decode the same
        // code. A code added to one alone would fall to the default 0 in the other.
        row.Add(QStringLiteral("Mileage_Save_Div01"),
                codeOf<int>(mileage, {{"S003100001", 1}, {"S003100002", 1}, {"S003100003", 0}, {"S003100004", 1}}, 0));
        row.Add(QStringLiteral("Mileage_Save_Div02"),
                codeOf<int>(mileage, {{"S003100001", 1}, {"S003100002", 0}, {"S003100003", 1}, {"S003100004", 1}}, 0));
        // The rate is read as a double, so settingInRange asks for the floating-point range of the
        // column. Reading it as an integer would lose a fraction such as the .5 of 1.5 and would
        // also change which kind of range is looked up.
        row.Add(QStringLiteral("Cash_Save_Rate"),
                settingInRange(old.GetDouble(QStringLiteral("CHAIN_CONFIG_MILEAGE_CASH_ADD_RATE")), "Cash_Save_Rate", "현금 적립률"));
        row.Add(QStringLiteral("Card_Save_Rate"),
                settingInRange(old.GetDouble(QStringLiteral("CHAIN_CONFIG_MILEAGE_CARD_ADD_RATE")), "Card_Save_Rate", "카드 적립률"));
        // The default lies on the other side here: S000100001 alone gives 0, and an empty or
        // unknown code gives 1. In Tag_Use_Div below one code gives 1 and the rest give 0, so the
        // two comparisons cannot be exchanged.
        row.Add(QStringLiteral("Pay_Div"), asciiUpper(old.GetString(QStringLiteral("CHAIN_CONFIG_PAY_AMT_DISPLAY_CD"))) == u"S000100001" ? 0 : 1);
        row.Add(QStringLiteral("Color_Choice_Div"), yes(old, "CHAIN_CONFIG_AUTO_COLOR_POPUP_YN"));
        row.Add(QStringLiteral("Pay_Alert01"), codeOf<int>(alert, {{"S002600002", 1}, {"S002600003", 0}, {"S002600004", 1}}, 0));
        row.Add(QStringLiteral("Pay_Alert02"), codeOf<int>(alert, {{"S002600002", 0}, {"S002600003", 1}, {"S002600004", 1}}, 0));
        // The new numbers do not follow the order of the older codes: S001100002 becomes 2 and
        // S001100003 becomes 1. UserTagInfo later reads this value back as the tag kind, so a swap
        // here would also alter how the users' tag numbers are converted.
        row.Add(QStringLiteral("Tag_Div"), codeOf<int>(asciiUpper(old.GetString(QStringLiteral("CHAIN_CONFIG_TAG_KIND_CD"))),
                                                       {{"S001100001", 0}, {"S001100002", 2}, {"S001100003", 1}}, 0));
        row.Add(QStringLiteral("Brn"), brn);
        row.Add(QStringLiteral("Tag_Use_Div"), asciiUpper(old.GetString(QStringLiteral("CHAIN_CONFIG_TAG_USE_CD"))) == u"S002200002" ? 1 : 0);
        row.Add(QStringLiteral("Tag_Dup_Div"), yes(old, "CHAIN_CONFIG_TAG_NO_DUPLICATE_YN"));
        // The new value is the last digit of the code less one, so S001600004 becomes 3. A missing
        // column arrives as an empty string, matches no code and gives 0, the same as S001600001.
        row.Add(QStringLiteral("Search_Div"), codeOf<int>(asciiUpper(old.GetStringDef(QStringLiteral("Search_Div"), QString())),
                                                          {{"S001600001", 0}, {"S001600002", 1}, {"S001600003", 2},
                                                           {"S001600004", 3}, {"S001600005", 4}, {"S001600006", 5},
                                                           {"S001600007", 6}}, 0));
        row.Add(QStringLiteral("CustomerName_Search"), searchFlag("CustomerName_Search"));
        row.Add(QStringLiteral("CustomerId_Search"), searchFlag("CustomerId_Search"));
        row.Add(QStringLiteral("PhoneNo_Search"), searchFlag("PhoneNo_Search"));
        row.Add(QStringLiteral("Address_Search"), searchFlag("Address_Search"));
        // Set to 1 without reading the older row, as is LaundryIdx_Search below, so both searches
        // are on after every conversion.
        row.Add(QStringLiteral("TagNo_Search"), 1);
        row.Add(QStringLiteral("LaundryIdx_Search"), 1);
        row.Add(QStringLiteral("Wadrobe_Count"), settingInRange(wardrobe, "Wadrobe_Count", "옷장갯수"));
        row.Add(QStringLiteral("Screen_Design"), 0);
        // The settings row is marked with the user running the conversion, unlike the users, tag
        // colours and message rows, which keep the id of whoever last changed them in the older
        // data.
        row.Add(QStringLiteral("Modify_Id"), gLoginInfo.User_Id);
        return row;
    });
}

bool TTolviaConv::CardDevice()
{
    return replacePerRow<TCardDeviceTable>(kUnit, QStringLiteral("CardDevice"), [](const TDBHashMap &old) {
        bool ok = false;
        // The older port is text. An empty, non-numeric or overflowing text makes toInt report
        // failure and return 0, so ok is what decides on the fallback to 5000; testing for 0
        // instead would also replace a port stored as "0".
        int port = old.GetString(QStringLiteral("CHAIN_EXTEND_CAT_PORT")).toInt(&ok, 10);
        if (!ok)
            port = 5000;
        // Device_Div has three outcomes, not two: "Y" gives 0, "E" gives 1 and any other text
        // gives 2, so 0 here does not mean off. Connect_Type is 0 for S001900001 and 1 for every
        // other code, an empty one included.
        return TDBHashMap{{QStringLiteral("Device_Div"), codeOf<int>(old.GetString(QStringLiteral("CHAIN_EXTEND_CAT_ACTIVE_YN")), {{"Y", 0}, {"E", 1}}, 2)},
                          {QStringLiteral("HW_YN"), 1},
                          {QStringLiteral("Connect_Type"), old.GetString(QStringLiteral("CHAIN_EXTEND_CAT_TYPE_CD")) == u"S001900001" ? 0 : 1},
                          {QStringLiteral("Com_Port"), old.GetString(QStringLiteral("CHAIN_EXTEND_CAT_COM_PORT"))},
                          {QStringLiteral("Baud_Rate"), old.GetString(QStringLiteral("CHAIN_EXTEND_CAT_COM_BAUD"))},
                          {QStringLiteral("Ip_Address"), old.GetString(QStringLiteral("CHAIN_EXTEND_CAT_IP"))},
                          {QStringLiteral("Lan_Port"), port}};
    });
}

bool TTolviaConv::PrinterDevice()
{
    return replacePerRow<TPrinterDeviceTable>(kUnit, QStringLiteral("PrinterDevice"), [](const TDBHashMap &old) {
        // The printer kinds come in two groups: S004000001 to S004000003 become 1 to 3, S004000101
        // to S004000104 go on with 4 to 7, and an unknown kind is 0. Connect_Type knows three
        // codes of the family the card device also uses, but an unknown one falls to 0 here and to
        // 1 there. The defaults that follow apply to absent columns, such as 9600 for the baud
        // rate and 42 for the column size.
        return TDBHashMap{
            {QStringLiteral("Device_Kind"), codeOf<int>(old.GetString(QStringLiteral("CHAIN_EXTEND_PRINTER_KIND_CD")),
                                                        {{"S004000001", 1}, {"S004000002", 2}, {"S004000003", 3},
                                                         {"S004000101", 4}, {"S004000102", 5}, {"S004000103", 6},
                                                         {"S004000104", 7}}, 0)},
            {QStringLiteral("Connect_Type"), codeOf<int>(old.GetString(QStringLiteral("CHAIN_EXTEND_PRINTER_TYPE_CD")),
                                                         {{"S001900001", 0}, {"S001900002", 1}, {"S001900003", 2}}, 0)},
            {QStringLiteral("Com_Port"), old.GetStringDef(QStringLiteral("CHAIN_EXTEND_PRINTER_COM_PORT"), QString())},
            {QStringLiteral("Baud_Rate"), old.GetStringDef(QStringLiteral("CHAIN_EXTEND_PRINTER_COM_BAUD"), QStringLiteral("9600"))},
            {QStringLiteral("Ip_Address"), old.GetStringDef(QStringLiteral("CHAIN_EXTEND_PRINTER_IP"), QStringLiteral("192.168.12.3"))},
            {QStringLiteral("Lan_Port"), old.GetStringDef(QStringLiteral("CHAIN_EXTEND_PRINTER_PORT"), QStringLiteral("5000"))},
            {QStringLiteral("Lpt_Port"), old.GetStringDef(QStringLiteral("CHAIN_EXTEND_PRINTER_LPT_PORT"), QString())},
            {QStringLiteral("Column_Size"), old.GetIntDef(QStringLiteral("CHAIN_EXTEND_PRINTER_SIZE"), 42)}};
    });
}

bool TTolviaConv::PrintForm()
{
    return replacePerRow<TPrintFormTable>(kUnit, QStringLiteral("PrintForm"), [](const TDBHashMap &old) {
        // Turns an absent column into an empty string, so the store's name, phone, owner, business
        // number and address can be missing from the older form without a special case for each.
        const auto text = [&old](const char *column) { return old.GetStringDef(key(column), QString()); };
        const auto yn = [&old](const char *column) { return exactYes(old, column); };
        // Two sizes survive the conversion: an older 3 stays 3 and any other number becomes 0, so
        // an older size of 2 is printed at size 0.
        const auto size = [&old](const char *column) { return old.GetInt(key(column)) == 3 ? 3 : 0; };
        // The older layout stores the weight as a number in which 2 means bold: 2 gives 1, while
        // 1, 0 or any other number gives 0.
        const auto bold = [&old](const char *column) { return old.GetInt(key(column)) == 2 ? 1 : 0; };
        // The add-on switches are absent when the shop has none of them.
        const auto addOn = [&old](const char *column) { return old.GetStringDef(key(column), QString()) == u"Y" ? 1 : 0; };
        // Kept in a variable because it is needed twice further down, once to decide whether the
        // agreement is printed and once as the text itself.
        const QString stainText = old.GetString(QStringLiteral("PRINTER_REPAIR_INFORM"));
        TDBHashMap row;
        row.Add(QStringLiteral("Print_Count"), old.GetInt(QStringLiteral("PRINTER_CNT")));
        row.Add(QStringLiteral("Store_Name"), text("PRINTER_STORE_NAME"));
        row.Add(QStringLiteral("Store_Name_Print"), yn("PRINTER_STORE_NAME_PRINT_YN"));
        row.Add(QStringLiteral("Store_Tel_No"), text("PRINTER_STORE_TEL"));
        row.Add(QStringLiteral("Store_Tel_No_Print"), yn("PRINTER_STORE_TEL_PRINT_YN"));
        row.Add(QStringLiteral("Store_Owner_Name"), text("PRINTER_BOSS_NAME"));
        row.Add(QStringLiteral("Store_Owner_Name_Print"), yn("PRINTER_BOSS_NAME_PRINT_YN"));
        row.Add(QStringLiteral("Store_Busi_No"), text("PRINTER_BUSINESS_NO"));
        row.Add(QStringLiteral("Store_Busi_No_Print"), yn("PRINTER_BUSINESS_NO_PRINT_YN"));
        row.Add(QStringLiteral("Store_Address"), text("PRINTER_STORE_ADDR"));
        row.Add(QStringLiteral("Store_Address_Print"), yn("PRINTER_STORE_ADDR_PRINT_YN"));
        row.Add(QStringLiteral("Customer_Name_Print"), yn("PRINTER_CUST_NAME_PRINT_YN"));
        row.Add(QStringLiteral("Customer_Name_Size"), size("PRINTER_CUST_NAME_FONT_SIZE"));
        row.Add(QStringLiteral("Customer_Phone_No_Print"), yn("PRINTER_CUST_TEL1_PRINT_YN"));
        row.Add(QStringLiteral("Customer_Phone_No_Size"), size("PRINTER_CUST_TEL1_FONT_SIZE"));
        row.Add(QStringLiteral("Customer_Phone_Hidden"), yn("PRINTER_CUST_TEL1_VIEW_YN"));
        row.Add(QStringLiteral("Customer_Tel_No01_Print"), yn("PRINTER_CUST_TEL2_PRINT_YN"));
        row.Add(QStringLiteral("Customer_Tel_No01_Size"), size("PRINTER_CUST_TEL2_FONT_SIZE"));
        row.Add(QStringLiteral("Customer_Tel_No01_Hidden"), yn("PRINTER_CUST_TEL2_VIEW_YN"));
        row.Add(QStringLiteral("Customer_Tel_No02_Print"), yn("PRINTER_CUST_TEL3_PRINT_YN"));
        row.Add(QStringLiteral("Customer_Tel_No02_Size"), size("PRINTER_CUST_TEL3_FONT_SIZE"));
        row.Add(QStringLiteral("Customer_Tel_No02_Hidden"), yn("PRINTER_CUST_TEL3_VIEW_YN"));
        row.Add(QStringLiteral("Customer_Address_Print"), yn("PRINTER_CUST_ADDR_PRINT_YN"));
        row.Add(QStringLiteral("Customer_Address_Size"), size("PRINTER_CUST_ADDR_FONT_SIZE"));
        row.Add(QStringLiteral("Customer_Balance_Print"), yn("PRINTER_WALLET_PRINT_YN"));
        row.Add(QStringLiteral("Customer_Balance_Size"), size("PRINTER_WALLET_FONT_SIZE"));
        row.Add(QStringLiteral("Customer_Mileage_Print"), yn("PRINTER_MILEAGE_PRINT_YN"));
        row.Add(QStringLiteral("Customer_Mileage_Size"), size("PRINTER_MILEAGE_FONT_SIZE"));
        row.Add(QStringLiteral("Customer_Comment_Print"), yn("PRINTER_CUST_ETC_PRINT_YN"));
        row.Add(QStringLiteral("Customer_Comment_Size"), size("PRINTER_CUST_ETC_FONT_SIZE"));
        // The last digit of the code less one, so S001800003 becomes 2. An unknown code falls to
        // 0, the same layout as S001800001.
        row.Add(QStringLiteral("Print_Type"), codeOf<int>(old.GetString(QStringLiteral("PRINTER_GOOD_LIST_PATTERN_CD")),
                                                          {{"S001800001", 0}, {"S001800002", 1}, {"S001800003", 2}, {"S001800004", 3}}, 0));
        row.Add(QStringLiteral("Today_Out_Amt_Print"), yn("PRINTER_TODAY_NOT_PAY_AMT_PRINT_YN"));
        row.Add(QStringLiteral("Today_Out_Amt_Bold"), bold("PRINTER_TODAY_NOT_PAY_AMT_FONT_WEIGHT"));
        row.Add(QStringLiteral("In_Amt_Print"), yn("PRINTER_NOT_IN_AMT_PRINT_YN"));
        row.Add(QStringLiteral("In_Amt_Bold"), bold("PRINTER_NOT_IN_AMT_FONT_WEIGHT"));
        row.Add(QStringLiteral("Out_Amt_Print"), yn("PRINTER_NOT_OUT_AMT_PRINT_YN"));
        row.Add(QStringLiteral("Out_Amt_Bold"), bold("PRINTER_NOT_OUT_AMT_FONT_WEIGHT"));
        row.Add(QStringLiteral("Total_Amt_Print"), yn("PRINTER_NOT_AMT_PRINT_YN"));
        row.Add(QStringLiteral("Total_Amt_Bold"), bold("PRINTER_NOT_AMT_FONT_WEIGHT"));
        row.Add(QStringLiteral("Total_Good_Count_Print"), yn("PRINTER_NOT_OUT_GOOD_CNT_PRINT_YN"));
        row.Add(QStringLiteral("Total_Good_List_Print"), yn("PRINTER_NOT_OUT_GOOD_LIST_PRINT_YN"));
        row.Add(QStringLiteral("Bottom_Customer_Name_Print"), yn("PRINTER_BOTTOM_CUST_NAME_PRINT_YN"));
        // A fixed size with no older column behind it. It is not a value the size lambda could
        // give, as that yields 0 or 3, so this line cannot simply be brought into line with the
        // others.
        row.Add(QStringLiteral("Bottom_Customer_Name_Size"), 4);
        row.Add(QStringLiteral("RecvNo_Barcode_Print"), yn("PRINTER_CUST_RECV_NO_PRINT_YN"));
        row.Add(QStringLiteral("Bottom_Guide_Print"), yn("PRINTER_INFORM_PRINT_YN"));
        row.Add(QStringLiteral("Bottom_Guide_Text"), old.GetString(QStringLiteral("PRINTER_INFORM")));
        // The older layout has no switch for this agreement: it is printed when it has a text.
        row.Add(QStringLiteral("Stain_Remove_Agree_Print"), stainText.trimmed().isEmpty() ? 0 : 1);
        // Stored untrimmed, since trimming serves just the test above. A text made of spaces alone
        // is therefore kept but not printed.
        row.Add(QStringLiteral("Stain_Remove_Agree_Text"), stainText);
        row.Add(QStringLiteral("Shoes_Agree_Print"), yn("PRINTER_SHOES_INFORM_PRINT_YN"));
        row.Add(QStringLiteral("Shoes_Agree_Text"), old.GetString(QStringLiteral("PRINTER_SHOES_INFORM")));
        // This switch and the next go through addOn, so a missing column gives 0. Unlike yes(),
        // addOn does not raise the case first, and a lower-case "y" also counts as off.
        row.Add(QStringLiteral("Remark_Print"), addOn("REMARK_PRINT_YN"));
        row.Add(QStringLiteral("Release_Good_List_Print"), addOn("RELEASE_GOOD_PRINT_YN"));
        return row;
    });
}

bool TTolviaConv::CidInfo()
{
    return replaceAll<TCidInfoTable>(QStringLiteral("CidInfo"), [](const TDBHashMap &old) {
        const auto text = [&old](const char *column) { return old.GetStringDef(key(column), QString()); };
        // The older product kept the telecom password in Base64; it is stored in the protected
        // form the caller-ID settings read, and never written anywhere in the clear.
        const QString password = DecodeBase64String(text("CHAIN_EXTEND_CID_KT_PW"));
        // An absent active flag reads as "N" and leaves caller ID off. Cid_Type is 1 for
        // S002100003 alone. The password has to be decoded before it is protected: protecting the
        // Base64 text itself would hand its reader the encoded form instead of the password.
        return TDBHashMap{{QStringLiteral("Use_Yn"), old.GetStringDef(QStringLiteral("CHAIN_EXTEND_CID_ACTIVE_YN"), QStringLiteral("N")) == u"Y" ? 1 : 0},
                          {QStringLiteral("Cid_Type"), text("CHAIN_EXTEND_CID_TYPE_CD") == u"S002100003" ? 1 : 0},
                          {QStringLiteral("Com_Port"), text("CHAIN_EXTEND_CID_COM_PORT")},
                          {QStringLiteral("Baud_Rate"), text("CHAIN_EXTEND_CID_COM_BAUD")},
                          {QStringLiteral("Cid_Login_Id"), text("CHAIN_EXTEND_CID_KT_ID")},
                          {QStringLiteral("Cid_Login_Pwd"), SecretBox::Protect(password)},
                          {QStringLiteral("Reg_Time"), old.DateTimeToString(QStringLiteral("CHAIN_EXTEND_CID_REG_DATE"))},
                          {QStringLiteral("Modify_Time"), old.DateTimeToString(QStringLiteral("CHAIN_EXTEND_CID_CHG_DATE"))},
                          {QStringLiteral("Modify_Id"), text("CHAIN_EXTEND_CID_CHG_ID")}};
    });
}

// A free function, not a member of TTolviaConv, so it gives replacePerRow its own unit and step
// names in place of kUnit. Anything that looks up this step by name has to use that pair.
bool SafeBoxStartConv()
{
    // Both text columns fall back to an empty string when absent. Auto_Open is 1 for S001700001
    // alone; any other code, or an empty one, leaves automatic opening off.
    return replacePerRow<TSafeBoxTable>(QStringLiteral("TfSafeBoxConv"), QStringLiteral("StartConv"), [](const TDBHashMap &old) {
        // The drawer password is kept as the device settings keep it: as stored.
        return TDBHashMap{{QStringLiteral("Hot_Key"), old.GetStringDef(QStringLiteral("CHAIN_EXTEND_SAFEBOX_HOT_KEY"), QString())},
                          {QStringLiteral("SafeBox_Pwd"), old.GetStringDef(QStringLiteral("CHAIN_EXTEND_SAFEBOX_PW"), QString())},
                          {QStringLiteral("Auto_Open"), old.GetString(QStringLiteral("CHAIN_EXTEND_SAFEBOX_AUTO_OPEN_CD")) == u"S001700001" ? 1 : 0}};
    });
}

bool TTolviaConv::MsgSetting()
{
    // Written with convert and its own loop because an older row may have to be left out: the loop
    // can pass over it, where a row lambda is expected to return a row.
    return convert(kUnit, QStringLiteral("MsgSetting"), [](TDBConnection &c) { return TMsgConfigTable::TolviaSelect(c); },
                   [](TDBConnection &c, const TDBHashMapList &rows) {
                       // Runs once, ahead of the loop, so the older numbers replace the present
                       // ones. If every older row is then passed over, the table is left empty.
                       TMsgConfigTable::Delete(c, TDBHashMap());
                       for (const TDBHashMap &old : rows) {
                           // The number is reduced by PhoneNoDigits before the test, so a column
                           // that is absent or holds nothing usable as a number is caught by the
                           // same check and never becomes a callback number.
                           const QString number = PhoneNoDigits(old.GetStringDef(QStringLiteral("SEND_MSG_CONFIG_PHONE_NUMBER"), QString()));
                           if (number.isEmpty())
                               continue;
                           const bool active = old.GetStringDef(QStringLiteral("SEND_MSG_CONFIG_ACTIVE_YN"), QStringLiteral("N")) == u"Y";
                           // Status runs opposite to a yes or no flag: an active number gets 0 and
                           // an inactive one 9. A row without the active flag counts as "N" and
                           // therefore gets 9; it is still kept in the table.
                           TDBHashMap row{{QStringLiteral("Callback_No"), number},
                                          {QStringLiteral("Status"), active ? 0 : 9},
                                          {QStringLiteral("Callback_Cert_Time"), old.DateTimeToString(QStringLiteral("SEND_MSG_CONFIG_AUTH_DATE"))},
                                          {QStringLiteral("Reg_Time"), old.DateTimeToString(QStringLiteral("SEND_MSG_CONFIG_REG_DATE"))},
                                          {QStringLiteral("Modify_Id"), old.GetString(QStringLiteral("SEND_MSG_CONFIG_CHG_ID"))},
                                          {QStringLiteral("Modify_Time"), old.DateTimeToString(QStringLiteral("SEND_MSG_CONFIG_CHG_DATE"))}};
                           TMsgConfigTable::Insert(c, row);
                       }
                   });
}

bool TTolviaConv::MsgTemplate()
{
    return replaceAll<TMsgTemplateTable>(QStringLiteral("MsgTemplate"), [](const TDBHashMap &old) {
        const auto text = [&old](const char *column) { return old.GetStringDef(key(column), QString()); };
        const QString sendType = text("SMS_MESSAGE_SEND_TYPE_CD");
        int kind = 0;
        // Compares the code with S002500001 to S002500008 and keeps the digit that fits, so
        // S002500003 gives 3. No match leaves kind at 0, which covers an absent column and any
        // code outside the eight.
        for (int n = 1; n <= 8; ++n)
            if (sendType == QStringLiteral("S00250000%1").arg(n))
                kind = n;
        const QString messageType = text("SMS_MESSAGE_SEND_MESSAGE_TYPE_CD");
        // A message type other than S002900002 is SMS, whatever the attachment flag says. For
        // S002900002 the flag must be exactly "N" to give LMS; an absent flag reads as an empty
        // string, is not "N" and so gives MMS.
        const QString msgDiv = messageType != u"S002900002"                   ? QStringLiteral("SMS")
                               : text("SMS_MESSAGE_FILE_ATTACH_YN") == u"N" ? QStringLiteral("LMS")
                                                                            : QStringLiteral("MMS");
        // The older delay is a free number of seconds, while the new column holds one of a few
        // choices: 30, 60, 120 and 180 become 1 to 4. Any other delay, 90 for example, is not
        // rounded to a neighbour but becomes 0, the same as no delay. The row below also sets the
        // file count to 0 and the three file names to empty, so a template marked MMS arrives
        // without its attachments.
        const qint64 delay = old.GetIntDef(QStringLiteral("SMS_MESSAGE_RESERVE_SECOND"), 0);
        const int reserved = delay == 30 ? 1 : delay == 60 ? 2 : delay == 120 ? 3 : delay == 180 ? 4 : 0;
        // The text is kept as written: the older placeholders are not the new ones.
        return TDBHashMap{{QStringLiteral("Template_Div"), kind},
                          {QStringLiteral("Msg_Div"), msgDiv},
                          {QStringLiteral("Reserved_Div"), reserved},
                          {QStringLiteral("Subject"), text("SMS_MESSAGE_TITLE")},
                          {QStringLiteral("Message"), text("SMS_MESSAGE_TEXT")},
                          {QStringLiteral("File_Count"), 0},
                          {QStringLiteral("File_Name01"), QStringLiteral("")},
                          {QStringLiteral("File_Name02"), QStringLiteral("")},
                          {QStringLiteral("File_Name03"), QStringLiteral("")},
                          {QStringLiteral("Auto_Send"), old.GetStringDef(QStringLiteral("SMS_MESSAGE_AUTO_SEND_YN"), QStringLiteral("N")) == u"Y" ? 1 : 0},
                          {QStringLiteral("Reg_Time"), old.DateTimeToString(QStringLiteral("SMS_MESSAGE_REG_DATE"))},
                          {QStringLiteral("Modify_Id"), old.GetString(QStringLiteral("SMS_MESSAGE_CHG_ID"))},
                          {QStringLiteral("Modify_Time"), old.DateTimeToString(QStringLiteral("SMS_MESSAGE_CHG_DATE"))}};
    });
}
