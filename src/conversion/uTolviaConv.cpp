#include "uTolviaConv.h"

#include "devices/uSingleRowTable.h"
#include "foundation/uDBConnection.h"
#include "foundation/uErrorCode.h"
#include "foundation/uFunctionText.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uOldTolviaConnection.h"
#include "foundation/uParams.h"
#include "foundation/uSecretBox.h"
#include "foundation/uSyncDataTable.h"
#include "foundation/uTagNumber.h"
#include "foundation/uWriteTransaction.h"
#include "tables/master/uBrandTable.h"
#include "tables/master/uCidInfoTable.h"
#include "tables/master/uColorTable.h"
#include "tables/master/uCustomerTable.h"
#include "tables/master/uGoodGroupTable.h"
#include "tables/master/uGoodTable.h"
#include "tables/master/uHotKeyTable.h"
#include "tables/master/uPatternTable.h"
#include "tables/master/uRemarkTable.h"
#include "tables/master/uSystemConfigTable.h"
#include "tables/master/uTagColorTable.h"
#include "tables/master/uUserTable.h"
#include "tables/master/uUserTagInfoTable.h"
#include "tables/orders/uLaundryProcTable.h"

#include <functional>

namespace {

const QString kUnit = QStringLiteral("TTolviaConv");

using TRead = std::function<TDBHashMapList(TDBConnection &)>;
using TWrite = std::function<void(TDBConnection &, const TDBHashMapList &)>;

// Shows a failure once the transaction has ended: a missing older file in its own words, any
// other failure as error code 1; both logged under the unit and the routine's literal.
// Older rows the new table cannot hold as they are (two rows under one key): the message names them.
class TOldRowsError : public TolviaError
{
public:
    using TolviaError::TolviaError;
};

void reportFailure(const QString &unit, const QString &literal, const std::exception &e)
{
    if (auto *old = dynamic_cast<const TOldDatabaseError *>(&e))
        ShowErrorMessage(old->message(), unit, literal, 0, e);
    else if (auto *rows = dynamic_cast<const TOldRowsError *>(&e))
        ShowErrorMessage(rows->message(), unit, literal, 0, e);
    else
        ShowErrorCode(ErrorCode::Failed, unit, literal, 0, e);
}

// The frame of every routine: read (the older file attached for the read only), then the writes
// in one transaction. Nothing is shown while the transaction is open.
bool convert(const QString &unit, const QString &literal, const TRead &read, const TWrite &write)
{
    try {
        TDBConnection connection;
        connection.DBOpen();
        const TDBHashMapList rows = read ? read(connection) : TDBHashMapList();
        WriteTransaction::Write(connection, [&] {
            write(connection, rows);
            return true;
        }, unit, literal);
        return true;
    } catch (const std::exception &e) {
        reportFailure(unit, literal, e);
        return false;
    }
}

// Every row of the table goes, then one insert per older row.
template <typename Table>
bool replaceAll(const QString &literal, const std::function<TDBHashMap(const TDBHashMap &)> &map)
{
    return convert(kUnit, literal, [](TDBConnection &c) { return Table::TolviaSelect(c); },
                   [&](TDBConnection &c, const TDBHashMapList &rows) {
                       Table::Delete(c, TDBHashMap());
                       for (const TDBHashMap &old : rows) {
                           TDBHashMap row = map(old);
                           Table::Insert(c, row);
                       }
                   });
}

// The one-row settings: each older row replaces the table, so the last one read stays, and
// without an older row the settings the shop has stay as they are.
template <typename Table>
bool replacePerRow(const QString &unit, const QString &literal, const std::function<TDBHashMap(const TDBHashMap &)> &map)
{
    return convert(unit, literal, [](TDBConnection &c) { return Table::TolviaSelect(c); },
                   [&](TDBConnection &c, const TDBHashMapList &rows) {
                       for (const TDBHashMap &old : rows) {
                           Table::Delete(c, TDBHashMap());
                           TDBHashMap row = map(old);
                           Table::Insert(c, row);
                       }
                   });
}

QString key(const char *name) { return QString::fromLatin1(name); }

// Only a to z become capitals, as the older product compared its codes.
QString asciiUpper(const QString &text)
{
    QString result = text;
    for (QChar &c : result)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 'a' + 'A');
    return result;
}

int yes(const TDBHashMap &old, const char *column) { return asciiUpper(old.GetString(key(column))) == u"Y" ? 1 : 0; }
int exactYes(const TDBHashMap &old, const char *column) { return old.GetString(key(column)) == u"Y" ? 1 : 0; }

template <typename T>
T codeOf(const QString &code, std::initializer_list<std::pair<const char *, T>> map, T otherwise)
{
    for (const auto &[from, to] : map)
        if (code == QLatin1String(from))
            return to;
    return otherwise;
}

// The columns of the small choice lists: number, name, order, times and who changed it.
TDBHashMap sortedListRow(const TDBHashMap &old, const char *prefix, const char *nameColumn)
{
    const QString p = key(prefix);
    return TDBHashMap{{QStringLiteral("Idx"), old.GetInt(p + QStringLiteral("_NO"))},
                      {key(nameColumn), old.GetString(p + QStringLiteral("_NAME"))},
                      {QStringLiteral("Status"), 0},
                      {QStringLiteral("Sort_Seq"), old.GetInt(p + QStringLiteral("_ORDER_NO"))},
                      {QStringLiteral("Reg_Time"), old.DateTimeToString(p + QStringLiteral("_REG_DATE"))},
                      {QStringLiteral("Modify_Time"), old.DateTimeToString(p + QStringLiteral("_CHG_DATE"))},
                      {QStringLiteral("Modify_Id"), old.GetString(p + QStringLiteral("_CHG_ID"))}};
}

} // namespace

bool TTolviaConv::Brand()
{
    return replaceAll<TBrandTable>(QStringLiteral("BrandConv"),
                                   [](const TDBHashMap &old) { return sortedListRow(old, "GOOD_BRAND", "Brand_Name"); });
}

bool TTolviaConv::Pattern()
{
    return replaceAll<TPatternTable>(QStringLiteral("Pattern"),
                                     [](const TDBHashMap &old) { return sortedListRow(old, "GOOD_PATTERN", "Pattern_Name"); });
}

bool TTolviaConv::Remark()
{
    return replaceAll<TRemarkTable>(QStringLiteral("Remark"),
                                    [](const TDBHashMap &old) { return sortedListRow(old, "GOOD_REMARK", "Remark_Name"); });
}

namespace {

// The older process codes and the service codes of the new price list; any other code has none.
QVariant serviceOfProcess(const QString &processCode)
{
    static const char *const codes[][2] = {{"S000300001", "00"}, {"S000300002", "01"}, {"S000300003", "02"},
                                           {"S000300004", "03"}, {"S000300005", "04"}};
    for (const auto &code : codes)
        if (processCode == QLatin1String(code[0]))
            return QString::fromLatin1(code[1]);
    return QVariant();
}

// A goods row of the older file with its prices pivoted beside it under AMT<grade><service>.
TDBHashMapList readOldGoods(TDBConnection &c)
{
    TOldTolviaConnection::AttachDB(c);
    TDBHashMapList goods;
    try {
        goods = TGoodTable::TolviaGoodSelect(c);
        QList<int> seen, twice;
        for (TDBHashMap &good : goods) {
            const int no = good.GetInt(key("GOOD_NO"));
            if (seen.contains(no)) {
                if (!twice.contains(no))
                    twice << no;
                continue;
            }
            seen << no;
            const TDBHashMapList prices = TGoodTable::TolviaProcSelect(c, TDBHashMap{{key("GOOD_NO"), no}});
            if (prices.isEmpty())
                continue;
            for (int grade = 0; grade <= 3; ++grade)
                for (int service = 1; service <= 3; ++service) {
                    const QString amt = QStringLiteral("AMT%1%2").arg(grade).arg(service);
                    good.Add(amt, prices.first().GetInt(amt));
                }
        }
        // A good whose price rows disagree on earning mileage comes once per flag: it cannot be
        // one row of the price list until the older file is corrected.
        if (!twice.isEmpty()) {
            QStringList numbers;
            for (int no : twice)
                numbers << QString::number(no);
            throw TOldRowsError(QStringLiteral("이전 자료의 상품번호 %1 의 가격에 마일리지 적립 여부가 서로 다릅니다.\\n"
                                               "이전 자료의 상품 가격을 확인해 주시기 바랍니다.")
                                    .arg(numbers.join(QStringLiteral(", "))));
        }
    } catch (...) {
        TOldTolviaConnection::DetachDB(c);
        throw;
    }
    TOldTolviaConnection::DetachDB(c);
    return goods;
}

} // namespace

bool TTolviaConv::GoodGroup()
{
    return replaceAll<TGoodGroupTable>(QStringLiteral("GoodGroup"), [](const TDBHashMap &old) {
        const QString image = old.GetStringDef(key("GOOD_GROUP_IMAGE_NAME"), QString());
        return TDBHashMap{{QStringLiteral("Idx"), old.GetInt(key("GOOD_GROUP_NO"))},
                          {QStringLiteral("Name"), old.GetString(key("GOOD_GROUP_NAME"))},
                          {QStringLiteral("Status"), 0},
                          {QStringLiteral("Group_Type"), old.GetString(key("GOOD_GROUP_TYPE_CD")) == u"G009000001"
                                                             ? QStringLiteral("00") : QStringLiteral("01")},
                          {QStringLiteral("Default_Service"), QStringLiteral("00")},
                          {QStringLiteral("Image_Name"), image.isEmpty() ? QStringLiteral("") : image + QStringLiteral(".png")},
                          {QStringLiteral("Sort_Seq"), old.GetInt(key("GOOD_GROUP_ORDER_NO"))},
                          {QStringLiteral("Reg_Time"), old.DateTimeToString(key("GOOD_GROUP_REG_DATE"))},
                          {QStringLiteral("Modify_Time"), old.DateTimeToString(key("GOOD_GROUP_CHG_DATE"))},
                          {QStringLiteral("Modify_Id"), old.GetString(key("GOOD_GROUP_CHG_ID"))}};
    });
}

bool TTolviaConv::Good()
{
    int converted = 0, withoutService = 0;
    const bool done = convert(kUnit, QStringLiteral("Good"), &readOldGoods, [&](TDBConnection &c, const TDBHashMapList &rows) {
        TGoodTable::Delete(c, TDBHashMap());
        for (const TDBHashMap &old : rows) {
            const QVariant service = serviceOfProcess(old.GetString(key("GOOD_BASIC_GOOD_PROC_CD")));
            TDBHashMap row{{QStringLiteral("Idx"), old.GetInt(key("GOOD_NO"))},
                           {QStringLiteral("Group_Idx"), old.GetInt(key("GOOD_GROUP_NO"))},
                           {QStringLiteral("Name"), old.GetString(key("GOOD_NAME"))},
                           {QStringLiteral("Status"), 0},
                           {QStringLiteral("Default_Service"), service},
                           {QStringLiteral("Image_Name"), QStringLiteral("")},
                           {QStringLiteral("Mileage_Div"), old.GetStringDef(key("GOOD_MILEAGE_DIV"), QString()) == u"Y" ? 1 : 0},
                           {QStringLiteral("Sort_Seq"), old.GetInt(key("GOOD_ORDER_NO"))},
                           {QStringLiteral("Reg_Time"), old.DateTimeToString(key("GOOD_REG_DATE"))},
                           {QStringLiteral("Modify_Time"), old.DateTimeToString(key("GOOD_CHG_DATE"))},
                           {QStringLiteral("Modify_Id"), old.GetString(key("GOOD_CHG_ID"))}};
            for (int grade = 0; grade <= 5; ++grade)
                for (int position = 1; position <= 5; ++position) {
                    const QString digits = QStringLiteral("%1%2").arg(grade).arg(position);
                    const QString amt = QStringLiteral("AMT") + digits;
                    row.Add(QStringLiteral("Charge") + digits, old.ContainsKey(amt) ? old.GetInt(amt) : 0);
                }
            TGoodTable::Insert(c, row);
            ++converted;
            if (service.isNull())
                ++withoutService;
        }
    });
    if (done)
        WriteLog(QStringLiteral("상품 %1건 이관, 기본서비스 없음 %2건").arg(converted).arg(withoutService), kUnit,
                 QStringLiteral("Good"), TLogLevel::Info);
    return done;
}

bool TTolviaConv::Color()
{
    return replaceAll<TColorTable>(QStringLiteral("Color"), [](const TDBHashMap &old) {
        return TDBHashMap{{QStringLiteral("Idx"), old.GetString(key("GOOD_COLOR_NO"))},
                          {QStringLiteral("Color"), SwapColorHex(old.GetString(key("GOOD_COLOR_RGB")))},
                          {QStringLiteral("Color_Name"), old.GetString(key("GOOD_COLOR_NAME"))},
                          {QStringLiteral("Reg_Time"), old.DateTimeToString(key("GOOD_COLOR_REG_DATE"))},
                          {QStringLiteral("Modify_Time"), old.DateTimeToString(key("GOOD_COLOR_CHG_DATE"))},
                          {QStringLiteral("Modify_Id"), old.GetString(key("GOOD_COLOR_CHG_ID"))}};
    });
}

bool TTolviaConv::TagColor()
{
    return replaceAll<TTagColorTable>(QStringLiteral("TagColor"), [](const TDBHashMap &old) {
        return TDBHashMap{{QStringLiteral("Idx"), old.GetInt(key("CHAIN_ADMIN_TAG_COLOR_NO"))},
                          {QStringLiteral("Color"), SwapColorHex(old.GetString(key("CHAIN_ADMIN_TAG_COLOR_RGB")))},
                          {QStringLiteral("Reg_Time"), old.DateTimeToString(key("CHAIN_ADMIN_TAG_COLOR_REG_DATE"))},
                          {QStringLiteral("Modify_Time"), old.DateTimeToString(key("CHAIN_ADMIN_TAG_COLOR_CHG_DATE"))},
                          {QStringLiteral("Modify_Id"), old.GetString(key("CHAIN_ADMIN_TAG_COLOR_CHG_ID"))}};
    });
}

bool TTolviaConv::HotKey()
{
    return replaceAll<THotKeyTable>(QStringLiteral("HotKey"), [](const TDBHashMap &old) {
        return TDBHashMap{{QStringLiteral("Slot_No"), old.GetInt(key("HOT_KEY_ORDER_NO"))},
                          {QStringLiteral("Slot_Text"), old.GetString(key("HOT_KEY_TEXT"))},
                          {QStringLiteral("Reg_Id"), old.GetString(key("HOT_KEY_REG_ID"))}};
    });
}

bool TTolviaConv::User()
{
    return convert(kUnit, QStringLiteral("User"), [](TDBConnection &c) { return TUserTable::TolviaSelect(c); },
                   [](TDBConnection &c, const TDBHashMapList &rows) {
                       // The users replaced are kept, one more copy per run.
                       TDBHashMap backup{{QStringLiteral("Backup_Id"), gLoginInfo.User_Id}};
                       TUserTable::Backup(c, backup);
                       TUserTable::Delete(c, TDBHashMap());
                       for (const TDBHashMap &old : rows) {
                           // The digest is moved as stored: the login compares it with the typed password's.
                           TDBHashMap row{{QStringLiteral("User_Id"), old.GetString(key("CHAIN_ADMIN_ID"))},
                                          {QStringLiteral("User_Pwd"), old.GetString(key("CHAIN_ADMIN_PW"))},
                                          {QStringLiteral("Status"), 0},
                                          {QStringLiteral("Auth_Code"), old.GetInt(key("CHAIN_ADMIN_LEVEL")) == 1 ? 1 : 9},
                                          {QStringLiteral("User_Name"), old.GetString(key("CHAIN_ADMIN_NAME"))},
                                          {QStringLiteral("Reg_Time"), old.DateTimeToString(key("CHAIN_ADMIN_REG_DATE"))},
                                          {QStringLiteral("Modify_Time"), old.DateTimeToString(key("CHAIN_ADMIN_CHG_DATE"))},
                                          {QStringLiteral("Modify_Id"), old.GetString(key("CHAIN_ADMIN_CHG_ID"))}};
                           TUserTable::Insert(c, row);
                       }
                   });
}

bool TTolviaConv::UserTagInfo()
{
    const int kind = gSystemConfig.TagDiv;
    return replaceAll<TUserTagInfoTable>(QStringLiteral("UserTagInfo"), [kind](const TDBHashMap &old) {
        const QString lastUsed = NormalizeTagNo(old.GetString(key("CHAIN_ADMIN_TAG_LAST_USE_TAG_NO")), kind);
        return TDBHashMap{{QStringLiteral("User_Id"), old.GetString(key("CHAIN_ADMIN_ID"))},
                          {QStringLiteral("Tag_Color"), SwapColorHex(old.GetString(key("CHAIN_ADMIN_TAG_COLOR")))},
                          {QStringLiteral("Start_Tag_No"), NormalizeTagNo(old.GetString(key("CHAIN_ADMIN_TAG_START_NO")), kind)},
                          {QStringLiteral("Current_Tag_No"), NextTagNo(lastUsed, kind)},
                          {QStringLiteral("Last_Tag_No"), NormalizeTagNo(old.GetString(key("CHAIN_ADMIN_TAG_END_NO")), kind)},
                          {QStringLiteral("Use_Time"), old.DateTimeToString(key("CHAIN_ADMIN_TAG_CHG_DATE"))},
                          {QStringLiteral("Reg_Time"), old.DateTimeToString(key("CHAIN_ADMIN_TAG_REG_DATE"))},
                          {QStringLiteral("Modify_Time"), old.DateTimeToString(key("CHAIN_ADMIN_TAG_CHG_DATE"))},
                          {QStringLiteral("Modify_Id"), old.GetString(key("CHAIN_ADMIN_TAG_CHG_ID"))}};
    });
}

// The shop's settings are one row: an older file without an active settings row leaves the
// shop's settings as they are instead of leaving the program without any.
bool TTolviaConv::SystemConfig()
{
    return replacePerRow<TSystemConfigTable>(kUnit, QStringLiteral("SystemConfig"), [](const TDBHashMap &old) {
        QString storeName = old.GetString(key("CHAIN_CONFIG_JOIN_STORE_NAME"));
        if (storeName == QStringLiteral("가맹점명을 입력하시오"))
            storeName.clear();
        QString brn = old.GetString(key("CHAIN_CONFIG_TAG_STORE_DIGIT_NO"));
        if (brn == u"undefined")
            brn.clear();
        const QString mileage = asciiUpper(old.GetString(key("CHAIN_CONFIG_MILEAGE_ADD_CD")));
        const QString alert = asciiUpper(old.GetString(key("CHAIN_CONFIG_NOT_OUT_AMT_ALERT_CD")));
        // The add-on settings may be absent: a customer-search flag then counts as on.
        const auto searchFlag = [&old](const char *column) {
            return asciiUpper(old.GetStringDef(key(column), QStringLiteral("Y"))) == u"Y" ? 1 : 0;
        };
        qint64 wardrobe = old.GetIntDef(key("Wadrobe_Count"), 2000);
        if (wardrobe == 0)
            wardrobe = 2000;
        TDBHashMap row;
        row.Add(QStringLiteral("Store_Name"), storeName);
        row.Add(QStringLiteral("Release_Div"), yes(old, "CHAIN_CONFIG_COMPLETE_EXPECT_SUNDAY_YN"));
        row.Add(QStringLiteral("Release_Day"), old.GetInt(key("CHAIN_CONFIG_COMPLETE_EXPECT_DAY")));
        row.Add(QStringLiteral("Mileage_Div"), yes(old, "CHAIN_CONFIG_MILEAGE_USE_YN"));
        row.Add(QStringLiteral("Mileage_Save_Div01"),
                codeOf<int>(mileage, {{"S003100001", 1}, {"S003100002", 1}, {"S003100003", 0}, {"S003100004", 1}}, 0));
        row.Add(QStringLiteral("Mileage_Save_Div02"),
                codeOf<int>(mileage, {{"S003100001", 1}, {"S003100002", 0}, {"S003100003", 1}, {"S003100004", 1}}, 0));
        row.Add(QStringLiteral("Cash_Save_Rate"), old.GetDouble(key("CHAIN_CONFIG_MILEAGE_CASH_ADD_RATE")));
        row.Add(QStringLiteral("Card_Save_Rate"), old.GetDouble(key("CHAIN_CONFIG_MILEAGE_CARD_ADD_RATE")));
        row.Add(QStringLiteral("Pay_Div"), asciiUpper(old.GetString(key("CHAIN_CONFIG_PAY_AMT_DISPLAY_CD"))) == u"S000100001" ? 0 : 1);
        row.Add(QStringLiteral("Color_Choice_Div"), yes(old, "CHAIN_CONFIG_AUTO_COLOR_POPUP_YN"));
        row.Add(QStringLiteral("Pay_Alert01"), codeOf<int>(alert, {{"S002600002", 1}, {"S002600003", 0}, {"S002600004", 1}}, 0));
        row.Add(QStringLiteral("Pay_Alert02"), codeOf<int>(alert, {{"S002600002", 0}, {"S002600003", 1}, {"S002600004", 1}}, 0));
        row.Add(QStringLiteral("Tag_Div"), codeOf<int>(asciiUpper(old.GetString(key("CHAIN_CONFIG_TAG_KIND_CD"))),
                                                       {{"S001100001", 0}, {"S001100002", 2}, {"S001100003", 1}}, 0));
        row.Add(QStringLiteral("Brn"), brn);
        row.Add(QStringLiteral("Tag_Use_Div"), asciiUpper(old.GetString(key("CHAIN_CONFIG_TAG_USE_CD"))) == u"S002200002" ? 1 : 0);
        row.Add(QStringLiteral("Tag_Dup_Div"), yes(old, "CHAIN_CONFIG_TAG_NO_DUPLICATE_YN"));
        row.Add(QStringLiteral("Search_Div"), codeOf<int>(asciiUpper(old.GetStringDef(key("Search_Div"), QString())),
                                                          {{"S001600001", 0}, {"S001600002", 1}, {"S001600003", 2},
                                                           {"S001600004", 3}, {"S001600005", 4}, {"S001600006", 5},
                                                           {"S001600007", 6}}, 0));
        row.Add(QStringLiteral("CustomerName_Search"), searchFlag("CustomerName_Search"));
        row.Add(QStringLiteral("CustomerId_Search"), searchFlag("CustomerId_Search"));
        row.Add(QStringLiteral("PhoneNo_Search"), searchFlag("PhoneNo_Search"));
        row.Add(QStringLiteral("Address_Search"), searchFlag("Address_Search"));
        row.Add(QStringLiteral("TagNo_Search"), 1);
        row.Add(QStringLiteral("LaundryIdx_Search"), 1);
        row.Add(QStringLiteral("Wadrobe_Count"), wardrobe);
        row.Add(QStringLiteral("Screen_Design"), 0);
        row.Add(QStringLiteral("Modify_Id"), gLoginInfo.User_Id);
        return row;
    });
}

bool TTolviaConv::CardDevice()
{
    return replacePerRow<TCardDeviceTable>(kUnit, QStringLiteral("CardDevice"), [](const TDBHashMap &old) {
        bool ok = false;
        int port = old.GetString(key("CHAIN_EXTEND_CAT_PORT")).toInt(&ok, 10);
        if (!ok)
            port = 5000;
        return TDBHashMap{{QStringLiteral("Device_Div"), codeOf<int>(old.GetString(key("CHAIN_EXTEND_CAT_ACTIVE_YN")), {{"Y", 0}, {"E", 1}}, 2)},
                          {QStringLiteral("HW_YN"), 1},
                          {QStringLiteral("Connect_Type"), old.GetString(key("CHAIN_EXTEND_CAT_TYPE_CD")) == u"S001900001" ? 0 : 1},
                          {QStringLiteral("Com_Port"), old.GetString(key("CHAIN_EXTEND_CAT_COM_PORT"))},
                          {QStringLiteral("Baud_Rate"), old.GetString(key("CHAIN_EXTEND_CAT_COM_BAUD"))},
                          {QStringLiteral("Ip_Address"), old.GetString(key("CHAIN_EXTEND_CAT_IP"))},
                          {QStringLiteral("Lan_Port"), port}};
    });
}

bool TTolviaConv::PrinterDevice()
{
    return replacePerRow<TPrinterDeviceTable>(kUnit, QStringLiteral("PrinterDevice"), [](const TDBHashMap &old) {
        return TDBHashMap{
            {QStringLiteral("Device_Kind"), codeOf<int>(old.GetString(key("CHAIN_EXTEND_PRINTER_KIND_CD")),
                                                        {{"S004000001", 1}, {"S004000002", 2}, {"S004000003", 3},
                                                         {"S004000101", 4}, {"S004000102", 5}, {"S004000103", 6},
                                                         {"S004000104", 7}}, 0)},
            {QStringLiteral("Connect_Type"), codeOf<int>(old.GetString(key("CHAIN_EXTEND_PRINTER_TYPE_CD")),
                                                         {{"S001900001", 0}, {"S001900002", 1}, {"S001900003", 2}}, 0)},
            {QStringLiteral("Com_Port"), old.GetStringDef(key("CHAIN_EXTEND_PRINTER_COM_PORT"), QString())},
            {QStringLiteral("Baud_Rate"), old.GetStringDef(key("CHAIN_EXTEND_PRINTER_COM_BAUD"), QStringLiteral("9600"))},
            {QStringLiteral("Ip_Address"), old.GetStringDef(key("CHAIN_EXTEND_PRINTER_IP"), QStringLiteral("192.168.12.3"))},
            {QStringLiteral("Lan_Port"), old.GetStringDef(key("CHAIN_EXTEND_PRINTER_PORT"), QStringLiteral("5000"))},
            {QStringLiteral("Lpt_Port"), old.GetStringDef(key("CHAIN_EXTEND_PRINTER_LPT_PORT"), QString())},
            {QStringLiteral("Column_Size"), old.GetIntDef(key("CHAIN_EXTEND_PRINTER_SIZE"), 42)}};
    });
}

bool TTolviaConv::PrintForm()
{
    return replacePerRow<TPrintFormTable>(kUnit, QStringLiteral("PrintForm"), [](const TDBHashMap &old) {
        const auto text = [&old](const char *column) { return old.GetStringDef(key(column), QString()); };
        const auto yn = [&old](const char *column) { return exactYes(old, column); };
        const auto size = [&old](const char *column) { return old.GetInt(key(column)) == 3 ? 3 : 0; };
        const auto bold = [&old](const char *column) { return old.GetInt(key(column)) == 2 ? 1 : 0; };
        // The add-on switches are absent when the shop has none of them.
        const auto addOn = [&old](const char *column) { return old.GetStringDef(key(column), QString()) == u"Y" ? 1 : 0; };
        const QString stainText = old.GetString(key("PRINTER_REPAIR_INFORM"));
        TDBHashMap row;
        row.Add(QStringLiteral("Print_Count"), old.GetInt(key("PRINTER_CNT")));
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
        row.Add(QStringLiteral("Print_Type"), codeOf<int>(old.GetString(key("PRINTER_GOOD_LIST_PATTERN_CD")),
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
        row.Add(QStringLiteral("Bottom_Customer_Name_Size"), 4);
        row.Add(QStringLiteral("RecvNo_Barcode_Print"), yn("PRINTER_CUST_RECV_NO_PRINT_YN"));
        row.Add(QStringLiteral("Bottom_Guide_Print"), yn("PRINTER_INFORM_PRINT_YN"));
        row.Add(QStringLiteral("Bottom_Guide_Text"), old.GetString(key("PRINTER_INFORM")));
        // The older layout has no switch for this agreement: it is printed when it has a text.
        row.Add(QStringLiteral("Stain_Remove_Agree_Print"), stainText.trimmed().isEmpty() ? 0 : 1);
        row.Add(QStringLiteral("Stain_Remove_Agree_Text"), stainText);
        row.Add(QStringLiteral("Shoes_Agree_Print"), yn("PRINTER_SHOES_INFORM_PRINT_YN"));
        row.Add(QStringLiteral("Shoes_Agree_Text"), old.GetString(key("PRINTER_SHOES_INFORM")));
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
        return TDBHashMap{{QStringLiteral("Use_Yn"), old.GetStringDef(key("CHAIN_EXTEND_CID_ACTIVE_YN"), QStringLiteral("N")) == u"Y" ? 1 : 0},
                          {QStringLiteral("Cid_Type"), text("CHAIN_EXTEND_CID_TYPE_CD") == u"S002100003" ? 1 : 0},
                          {QStringLiteral("Com_Port"), text("CHAIN_EXTEND_CID_COM_PORT")},
                          {QStringLiteral("Baud_Rate"), text("CHAIN_EXTEND_CID_COM_BAUD")},
                          {QStringLiteral("Cid_Login_Id"), text("CHAIN_EXTEND_CID_KT_ID")},
                          {QStringLiteral("Cid_Login_Pwd"), SecretBox::Protect(password)},
                          {QStringLiteral("Reg_Time"), old.DateTimeToString(key("CHAIN_EXTEND_CID_REG_DATE"))},
                          {QStringLiteral("Modify_Time"), old.DateTimeToString(key("CHAIN_EXTEND_CID_CHG_DATE"))},
                          {QStringLiteral("Modify_Id"), text("CHAIN_EXTEND_CID_CHG_ID")}};
    });
}

bool SafeBoxStartConv()
{
    return replacePerRow<TSafeBoxTable>(QStringLiteral("TfSafeBoxConv"), QStringLiteral("StartConv"), [](const TDBHashMap &old) {
        // The drawer password is kept as the device settings keep it: as stored.
        return TDBHashMap{{QStringLiteral("Hot_Key"), old.GetStringDef(key("CHAIN_EXTEND_SAFEBOX_HOT_KEY"), QString())},
                          {QStringLiteral("SafeBox_Pwd"), old.GetStringDef(key("CHAIN_EXTEND_SAFEBOX_PW"), QString())},
                          {QStringLiteral("Auto_Open"), old.GetString(key("CHAIN_EXTEND_SAFEBOX_AUTO_OPEN_CD")) == u"S001700001" ? 1 : 0}};
    });
}

bool TTolviaConv::SynDataDelete()
{
    return convert(kUnit, QStringLiteral("SynDelete"), TRead(),
                   [](TDBConnection &c, const TDBHashMapList &) { TSyncDataTable::Delete(c, TDBHashMap()); });
}

namespace {

// Writes the recomputed pair of each listed customer (both columns, the one that agreed too).
void correctCustomers(TDBConnection &c, const TDBHashMapList &rows, const char *first, const char *second)
{
    const QString now = WriteTransaction::NowText();
    for (const TDBHashMap &listed : rows) {
        TDBHashMap row{{QStringLiteral("Id"), listed.GetInt(QStringLiteral("Id"))},
                       {key(first), listed.GetInt(QStringLiteral("Cal_") + key(first))},
                       {key(second), listed.GetInt(QStringLiteral("Cal_") + key(second))},
                       {QStringLiteral("Modify_Time"), now},
                       {QStringLiteral("Modify_Id"), gLoginInfo.User_Id}};
        TCustomerTable::Update(c, row);
    }
}

} // namespace

bool TTolviaConv::VerifyOutStandingAmt()
{
    return convert(kUnit, QStringLiteral("VerifyOutStandingAmt"), TRead(), [](TDBConnection &c, const TDBHashMapList &) {
        correctCustomers(c, TLaundryProcTable::VerifyOutStandingAmt(c), "In_Amt", "Out_Amt");
    });
}

bool TTolviaConv::VerifyStayCount()
{
    return convert(kUnit, QStringLiteral("VerifyStayCount"),
                   [](TDBConnection &c) { return TLaundryProcTable::VerifyStayCount(c); },
                   [](TDBConnection &c, const TDBHashMapList &rows) { correctCustomers(c, rows, "Stay_Count", "Complete_Count"); });
}

const QList<TConvBatchStep> &ConvertAllSteps()
{
    static const QString wait = QStringLiteral(" 이관중입니다.\\n잠시만 기다려 주시기 바랍니다.");
    static const QList<TConvBatchStep> steps = {
        {QStringLiteral("브랜드코드") + wait, &TTolviaConv::Brand},
        {QStringLiteral("환경설정") + wait, &TTolviaConv::SystemConfig},
        {QStringLiteral("카드단말기 설정") + wait, &TTolviaConv::CardDevice},
        {QStringLiteral("프린터 설정") + wait, &TTolviaConv::PrinterDevice},
        {QStringLiteral("프린터 폼") + wait, &TTolviaConv::PrintForm},
        {QStringLiteral("CID 설정") + wait, &TTolviaConv::CidInfo},
        {QStringLiteral("택 색상") + wait, &TTolviaConv::TagColor},
        {QStringLiteral("단축키") + wait, &TTolviaConv::HotKey},
        {QStringLiteral("사용자") + wait, &TTolviaConv::User},
        {QStringLiteral("사용자 택 정보") + wait, &TTolviaConv::UserTagInfo},
        {QStringLiteral("색상코드") + wait, &TTolviaConv::Color},
        {QStringLiteral("무늬코드") + wait, &TTolviaConv::Pattern},
        {QStringLiteral("특이사항") + wait, &TTolviaConv::Remark},
        {QStringLiteral("상품그룹") + wait, &TTolviaConv::GoodGroup},
        {QStringLiteral("상품") + wait, &TTolviaConv::Good},
        // The sets, charges, events, customers, orders, payments, logs and messages come here, in that order.
        {QStringLiteral("미수금 검증 및 수정중입니다.\\n잠시만 기다려 주시기 바랍니다."), &TTolviaConv::VerifyOutStandingAmt},
        {QStringLiteral("완성/체류건수 검증 및 수정중입니다.\\n잠시만 기다려 주시기 바랍니다."), &TTolviaConv::VerifyStayCount},
    };
    return steps;
}

bool ConvertAll()
{
    for (const TConvBatchStep &step : ConvertAllSteps()) {
        ShowIngBox(step.BusyText);
        if (!step.Routine())
            return false;
    }
    return true;
}
