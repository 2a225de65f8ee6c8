/*
 * Fills a shop's database through the program's own operations, so that its journal holds rows for
 * the backed-up tables, and compares two such databases cell by cell. Write() plays the life of a
 * new shop and Convert() a shop taken over from the older product; both begin with initDatabase(),
 * work on the shop the globals point at and throw std::runtime_error when a required step fails.
 * HowWritten() links the halves: its table codes are the list that Differences() walks. Many steps
 * rely on earlier ones, through the global settings, the customers' balance and mileage or the ids
 * that saving gave out, so their order matters.
 */
#include "ShopWrites.h"

#include "BackupShopStore.h"
#include "CardTerminalSim.h"
#include "../conversion/OldTolviaDb.h"
#include "../orders/transactions/ReceptionInput.h"

#include "conversion/uTolviaConv.h"
#include "devices/uVanControl.h"
#include "orders/transactions/uPaymentInfoAmount.h"
#include "settings/uCardDeviceSettingData.h"

#include "customers/uCidSettingData.h"
#include "customers/uCustomerData.h"
#include "events/uEventData.h"
#include "messaging/uCallbackNoData.h"
#include "messaging/uMsgSettingData.h"
#include "routines/uFunctionCustomer.h"
#include "settings/uSettingsData.h"
#include "shell/uCidCall.h"
#include "shell/uInitDatabase.h"
#include "sync/uScheduler.h"
#include "tables/master/uMsgConfigTable.h"
#include "tables/master/uTagInfoTable.h"
#include "tables/orders/uVanLogTable.h"

#include "foundation/uDBConnection.h"
#include "foundation/uNumberRanges.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uWriteTransaction.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace ShopWrites {

// Table code to a description of what writes the table. The keys decide which tables Differences()
// compares, so a table missing here goes unchecked, and each key must be known to
// BackupShopStore::TableOf. The descriptions are read by code too: the conversion's round-trip
// test picks the entries containing "converted (" and expects exactly those codes in the journal,
// so that wording must stay where a conversion step writes the table and nowhere else.
const QMap<QString, QString> &HowWritten()
{
    // Built once and returned by reference, so cbegin() and cend() taken from separate calls
    // belong to the same map.
    static const QMap<QString, QString> how = {
        {"000", "first-run data (TInitDatabase, the new shop); converted (TTolviaConv::TagColor)"},
        {"002", "first-run data; the tag-kind change and the mileage saving (UpdateSystemConfig, 기본환경 설정); converted (TTolviaConv::SystemConfig)"},
        {"004", "first-run data; hot keys saved (SaveHotKeys, 단축키 설정); converted (TTolviaConv::HotKey)"},
        {"006", "first-run users; a user added, renamed, its password changed, deleted (담당자 설정); converted (TTolviaConv::User)"},
        {"007", "the user backups of the rename, password change and deletion (담당자 설정); converted (TTolviaConv::User's backup of the shop's users)"},
        {"008", "first-run tag records; a user's tag record saved; the tag-kind change; converted (TTolviaConv::UserTagInfo)"},
        {"009", "first-run data (colours); converted (TTolviaConv::Color)"},
        {"010", "first-run data (patterns); converted (TTolviaConv::Pattern)"},
        {"012", "first-run data (brands); the brands' conversion (TTolviaConv::Brand); converted (TTolviaConv::Brand)"},
        {"014", "first-run data (remarks); converted (TTolviaConv::Remark)"},
        {"016", "first-run data (goods groups); converted (TTolviaConv::GoodGroup)"},
        {"018", "first-run data (goods); converted (TTolviaConv::Good)"},
        {"022", "first-run data (service rates); converted (TTolviaConv::ServiceRate)"},
        {"024", "first-run data (sets); converted (TTolviaConv::TieGroup)"},
        {"026", "first-run data (set lists); converted (TTolviaConv::TielList)"},
        {"027", "first-run data (repair charges); converted (TTolviaConv::RepairCharge)"},
        {"028", "first-run data (technical charges); converted (TTolviaConv::TechnicalCharge)"},
        {"030", "first-run data (code groups)"},
        {"032", "first-run data (codes)"},
        {"034", "customers added, edited, withdrawn (고객 등록/수정); the mileage reset; receptions' counters, balance and mileage; converted (TTolviaConv::Customer, VerifyOutStandingAmt, VerifyStayCount)"},
        {"035", "the customer backups of the edits, withdrawal and the mileage reset; converted (TTolviaConv::Customer's backup of the shop's customers)"},
        {"036", "the monthly ranking (TScheduler::ExecuteCustomerRank)"},
        {"037", "first-run data; customer types added, edited, deleted (SaveCustomerTypes, 고객 구분 설정); converted (TTolviaConv::CustomerType)"},
        {"039", "an event saved and its state changed (SaveEvent, UpdateEventState, 이벤트 등록); converted (TTolviaConv::Event)"},
        {"040", "the event's goods (SaveEvent); converted (TTolviaConv::EventDetail)"},
        {"041", "the tag table's class (TTagInfoTable::Insert, Delete, Update: no screen, routine or conversion step writes it)"},
        {"042", "receptions (TLaundryProcess::PaymentProc, 접수); a cancellation; converted (TTolviaConv::Laudry)"},
        {"043", "receptions; completion; release; a cancellation; converted (TTolviaConv::LaundryGood)"},
        {"044", "receptions; release; cancellations; converted (TTolviaConv::LaundryProc)"},
        {"045", "first-run data (card terminal); the terminal set on LAN (SaveCardDeviceSetting, 카드 설정); converted (TTolviaConv::CardDevice)"},
        {"046", "first-run data (printer); converted (TTolviaConv::PrinterDevice)"},
        {"047", "first-run data (print layout); converted (TTolviaConv::PrintForm)"},
        {"048", "first-run data (drawer); converted (SafeBoxStartConv, the drawer's step screen)"},
        {"049", "first-run data (version)"},
        {"050", "payments of receptions (cash; cash with a balance top-up; part paid, the rest outstanding; cash earning mileage, by balance, by mileage and by card as the payment dialog makes them) and the release; converted (TTolviaConv::Payment)"},
        {"051", "payment lines; cancellations (\"05\"); converted (TTolviaConv::PaymentDetail)"},
        {"052", "the receptions' photos; converted (TTolviaConv::LaundryImage)"},
        {"053", "the card terminal's approval of a reception (TVanControl::CardPayment, 접수 결제); a card approval's log (TVanLogTable::Insert); the older card history's conversion; converted (TTolviaConv::VanLog)"},
        {"054", "the receptions' deliveries; converted (TTolviaConv::DeliveryInfo)"},
        {"055", "a claim (TLaundryProcess::InsertLaundryClaim, 사고 접수); converted (TTolviaConv::LaundryClaim)"},
        {"056", "caller-ID settings saved (CidSetting::Save, CID 설정); converted (TTolviaConv::CidInfo)"},
        {"057", "the older caller-ID history's conversion; calls logged and linked (InsertCidLog, UpdateCidLog); converted (TTolviaConv::CidLog)"},
        {"059", "first-run templates; a template edited (SaveMsgTemplate, 메시지 설정); converted (TTolviaConv::MsgTemplate)"},
        {"060", "callback numbers saved, the earlier ones made former (InserCallbackNo); the one in use disabled (TMsgConfigTable::Disable: no screen calls it); converted (TTolviaConv::MsgSetting)"},
        {"061", "customer job log (SaveCustomerJobLog)"},
    };
    return how;
}

namespace {

// Throws with the text of the failed expression, which ends the whole Write() or Convert(). An
// exception also works in functions and lambdas that return a value, where a gtest ASSERT cannot
// be used. The do-while makes the macro a single statement, so it can stand under an if without
// braces.
#define REQUIRE_TRUE(x) \
    do { \
        if (!(x)) \
            throw std::runtime_error("failed: " #x); \
    } while (false)

// A made-up photo as upper-case hex text. `bytes` is the length of the text, two digits to each
// raw byte, with a minimum of 8 for the four leading bytes: 5 gives the 8 digits FFD8FFE0, while 9
// makes five raw bytes, ten digits, cut to 9. The same seed gives the same text.
QString photoText(int bytes, int seed)
{
    // A JPEG's first bytes, then a seed-dependent filler, as hex digits.
    QByteArray raw("\xFF\xD8\xFF\xE0", 4);
    raw.reserve(bytes / 2 + 4);
    // The state of the xorshift steps below must not be 0, or it would stay 0 and fill the photo
    // with zeros; small seeds counted up from 0 keep it well away from that.
    quint32 x = 2463534242u + quint32(seed);
    while (raw.size() * 2 < bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        raw.append(char(x & 0xff));
    }
    return QString::fromLatin1(raw.toHex().toUpper().left(qMax(bytes, 8)));
}

// Adds customer number n and returns the id the insert gave. The values follow from n, so each row
// can be told apart: n = 1 gets 010-1001-5001. The remainders keep both number groups at four
// digits for large n.
qint64 addCustomer(int n)
{
    CustomerCard::TCard card;
    card.Name = QStringLiteral("고객 \"%1\"").arg(n);
    card.PhoneNo = QStringLiteral("010-%1-%2").arg(1000 + n % 9000).arg(5000 + n % 5000);
    card.TelNo[0] = QStringLiteral("02-555-%1").arg(1000 + n % 9000);
    card.TelComment[0] = QStringLiteral("회사");
    card.Address = QStringLiteral("서울시 %1동").arg(n);
    // The line break here and the quotes in the name have to survive the JSON of the journal and
    // the way back.
    card.Comment = QStringLiteral("메모\n%1").arg(n);
    card.CustomerType = 1;
    // Every third customer gets a fractional rate, so the column is tested with 7.5 as well as
    // with a whole number.
    card.DiscountRate = n % 3 == 0 ? 7.5 : 10;
    card.BirthDate = QStringLiteral("1980-05-17");
    return CustomerCard::Insert(card, 0);
}

// A shop converted from the older product before its first day: the brands, the card history
// and the caller-ID history of a small older file, by the conversion's own steps.
void convertOlderShop()
{
    // The folder and the older file in it last until this function returns, which covers the
    // conversion steps below.
    QTemporaryDir folder;
    REQUIRE_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("old.db3"));
    {
        // The block ends the older database's object before the conversion opens the same path.
        OldTolviaDb old(path);
        old.MakeAll();
        // The order numbers run against the brand numbers, brand 1 being second and brand 2 first,
        // so mixing the two up would change the result.
        old.Insert("TB_GOOD_BRAND", {{"GOOD_BRAND_NO", 1}, {"GOOD_BRAND_NAME", QStringLiteral("빈폴")}, {"GOOD_BRAND_ORDER_NO", 2}});
        old.Insert("TB_GOOD_BRAND",
                   {{"GOOD_BRAND_NO", 2}, {"GOOD_BRAND_NAME", QStringLiteral("나이키 \"에어\"")}, {"GOOD_BRAND_ORDER_NO", 1}});
        // An approval, its cancellation, and an approval of another day.
        old.Insert("TB_VAN_HIST", {{"VAN_HIST_SEQ", 1}, {"CUST_NO", 2}, {"VAN_HIST_APPROVAL_NO", "111"},
                                   {"VAN_HIST_REG_DATE", "2021-03-04 09:00:00.000"}});
        // The cancellation shares customer and approval number 111 with the approval before it and
        // differs by its D2 mark and later date; the row after it has no customer and brings an
        // approval date of its own.
        old.Insert("TB_VAN_HIST", {{"VAN_HIST_SEQ", 2}, {"CUST_NO", 2}, {"VAN_HIST_APPROVAL_GBN", "D2"}, {"VAN_HIST_APPROVAL_NO", "111"},
                                   {"VAN_HIST_REG_DATE", "2021-03-05 10:00:00.000"}});
        old.Insert("TB_VAN_HIST", {{"VAN_HIST_SEQ", 3}, {"VAN_HIST_APPROVAL_DT", "210309"}, {"VAN_HIST_APPROVAL_NO", "777"},
                                   {"VAN_HIST_REG_DATE", "2021-03-09 09:00:00.000"}});
        // The first call has nothing but its number, so the conversion also meets a row whose
        // other fields were not given.
        old.Insert("TB_CID_HIST", {{"CID_HIST_SEQ", 1}});
        old.Insert("TB_CID_HIST", {{"CID_HIST_SEQ", 2}, {"CUST_NO", 2}, {"PHONE_NUMBER", "02-555-1234"}});
    }
    // The conversion finds its source through this global. It is put back before the result is
    // checked, so a step that reports failure does not leave the setting pointing into the
    // temporary folder.
    const QString saved = gSystemConfig.TolviaDatabase;
    gSystemConfig.TolviaDatabase = path;
    const bool converted = TTolviaConv::Brand() && TTolviaConv::VanLog() && TTolviaConv::CidLog();
    gSystemConfig.TolviaDatabase = saved;
    REQUIRE_TRUE(converted);
}

// The map the reception's payment dialog hands over: the customer as the dialog loads it, then
// the clerk's choices on its amounts.
THashMap dialogPayment(qint64 customer, qint64 due, const std::function<void(TPaymentAmount &)> &clerk)
{
    // The customer is loaded afresh on each call, so balance and mileage include what earlier
    // receptions did. A payment that draws on them must therefore be built after the reception
    // that earned them is saved.
    const TPaymentInfoSetup setup = LoadPaymentInfoSetup(kReceptionPaymentKind, customer, QStringLiteral("ShopWrites"));
    REQUIRE_TRUE(setup.Customer.has_value());
    TPaymentAmount amount(kReceptionPaymentKind, gSystemConfig.PayDiv);
    // Customer and amount due are set before the clerk's choices, because those choices draw on
    // the customer's balance and mileage and on what is due.
    amount.SetCustomer(*setup.Customer);
    amount.SetBase(due);
    clerk(amount);
    return amount.PaymentMap(customer, 0, setup.MileageSave);
}

// Receptions of one garment paid as the payment dialog pays them: cash with a top-up earning
// mileage, then part by the balance, part by the mileage, and by card at the terminal, which
// the shop sets on its LAN for it.
void payEachWay(qint64 customer, int &tag)
{
    // Saves one reception with a single garment. The tag counter is shared with the caller, so
    // numbering carries on across receptions, 7 becoming 01007; the payment is copied, which lets
    // the maps passed in stay const.
    const auto receive = [&](const QString &day, qint64 charge, THashMap payment) {
        TLaundryProcess process;
        Reception reception(customer, day);
        reception.garment(1, QStringLiteral("01%1").arg(tag++, 3, 10, QLatin1Char('0')), {charge});
        REQUIRE_TRUE(reception.save(process, payment));
    };
    // 33000 paid on 23000 due leaves 10000 over, which becomes the top-up. The check makes sure
    // the whole surplus was taken, since the next payment draws 5000 from the balance.
    const THashMap topUp = dialogPayment(customer, 23000, [](TPaymentAmount &a) {
        a.SetPayment(33000);
        a.SetTopUp(10000);
        REQUIRE_TRUE(a.TopUp() == 10000);
    });
    receive(QStringLiteral("2024-06-21"), 23000, topUp);
    // Due() is read after the balance has been used, so the payment follows what that leaves to
    // pay; the order is the same for mileage below.
    const THashMap byBalance = dialogPayment(customer, 12000, [](TPaymentAmount &a) {
        REQUIRE_TRUE(a.UseBalance(5000));
        a.SetPayment(a.Due());
    });
    receive(QStringLiteral("2024-06-22"), 12000, byBalance);
    const THashMap byMileage = dialogPayment(customer, 8000, [](TPaymentAmount &a) {
        // At least 2000 of mileage must have been earned by now. That needs the mileage settings
        // Write() made and its mileage reset to lie before these receptions.
        REQUIRE_TRUE(a.Mileage() >= 2000 && a.UseMileage(2000));
        a.SetPayment(a.Due());
    });
    receive(QStringLiteral("2024-06-23"), 8000, byMileage);

    CardTerminalSim terminal(CardTerminalSim::Link::Tcp);
    // The stored setting is read and only the connection fields are changed, so the others keep
    // their values. The port comes from the simulator, which must therefore exist before the
    // setting is saved.
    TCardDeviceSetting setting = SelectCardDeviceSetting();
    setting.Device_Div = TerminalDiv::Driven;
    setting.Connect_Type = 1;
    setting.Ip_Address = QStringLiteral("127.0.0.1");
    setting.Lan_Port = QString::number(terminal.port());
    SaveCardDeviceSetting(setting);
    THashMap card = dialogPayment(customer, 41000, [](TPaymentAmount &a) {
        a.SetPayKind(TPayKind::Card);
        a.SetVatSeparate(true);
    });
    // VAT is added on top of the price: a tenth of 41000 is 4100, so the terminal is asked for
    // 45100.
    REQUIRE_TRUE(card.GetInt("Card_Amt") == 41000 && card.GetInt("Vat") == 4100);
    const QString charged = QString::number(card.GetInt("Card_Amt") + card.GetInt("Vat"));
    // The terminal's acknowledgements and approval are prepared before the payment is requested,
    // and they carry the same amount as the request.
    terminal.replyOnRequest(CardTerminalSim::acks(5)
                            + CardTerminalSim::reply(CardTerminalSim::approvalFields("D1", charged, "30001234")));
    qint64 vanLogIdx = 0;
    {
        TVanControl van;
        // The terminal control takes its time from the simulator's clock, so its waiting follows
        // the simulation.
        van.SetTickSource(terminal.clock());
        REQUIRE_TRUE(van.CardPayment(customer, QStringLiteral("D1"), charged, QString(), QString(), QString(), QString(), QString(),
                                     vanLogIdx)
                     == TVanControl::kResultOk);
    }
    REQUIRE_TRUE(vanLogIdx > 0);
    // The approval comes first because the reception's payment has to name the log row that
    // CardPayment wrote.
    card.Add("Van_Log_Idx", vanLogIdx);
    receive(QStringLiteral("2024-06-24"), 41000, card);
}

} // namespace

// Writes the whole shop; `size` sets the numbers of customers and receptions and the length of the
// photos. It needs at least one customer and two receptions in all, because the later steps pick
// garments and lines of the second reception by index. The ranking expects the clock to stand in
// July 2024, as ShopRoundTrip sets it, since the receptions are dated in June.
void Write(const TSize &size)
{
    gSystemConfig.DataConv = false;
    TInitDatabase init;
    REQUIRE_TRUE(init.initDatabase());
    convertOlderShop();

    // Settings: customer types (the dialog's rate an int), users, the tag kind, hot keys.
    QList<TCustomerTypeRow> types = SelectCustomerTypes();
    REQUIRE_TRUE(!types.isEmpty());
    types.first().Discount_Rate = 15;
    TCustomerTypeRow added;
    added.Name = QStringLiteral("단골");
    added.Discount_Rate = int(NumberRanges::kRate.Max); // the largest rate the dialog takes
    types << added;
    TCustomerTypeRow gone;
    gone.Name = QStringLiteral("잠시");
    gone.Discount_Rate = 3;
    // One type is saved here just to be deleted by the second save, so the journal gets the
    // deletion of a stored row too.
    SaveCustomerTypes(types + QList<TCustomerTypeRow>{gone});
    // The types are read again because the deletion has to mark the stored row, not the local one
    // that was built before saving.
    types = SelectCustomerTypes();
    for (TCustomerTypeRow &type : types)
        type.Deleted = type.Name == QStringLiteral("잠시");
    SaveCustomerTypes(types);

    REQUIRE_TRUE(InsertUser(QStringLiteral("kim"), QStringLiteral("김직원"), QStringLiteral("1234"), QStringLiteral("FF0000"),
                            QStringLiteral("02001")));
    REQUIRE_TRUE(InsertUser(QStringLiteral("lee"), QStringLiteral("이직원"), QStringLiteral("1234"), QStringLiteral("00FF00"),
                            QStringLiteral("03001")));
    // One user is renamed, given a new password and a new tag record and stays; the other is
    // deleted. Together they cover the changes that also write user backups.
    SaveUserNames({{QStringLiteral("kim"), QStringLiteral("김 대리")}});
    SaveUserPassword(QStringLiteral("kim"), QStringLiteral("4321"));
    SaveUserTagInfo(QStringLiteral("kim"), QStringLiteral("02005"), QStringLiteral("0000FF"));
    DeleteUser(QStringLiteral("lee"));

    TSystemConfig config = gSystemConfig;
    // Switches to the other tag kind first and then to 2, so at least one of the two saves changes
    // it whichever kind the first-run data set.
    config.TagDiv = config.TagDiv == 2 ? 1 : 2;
    UpdateSystemConfig(config);
    config.TagDiv = 2;
    // The payment dialogs save mileage unless the clerk says no, on what is paid at reception.
    config.MileageDiv = 1;
    config.MileageSaveDiv01 = 1;
    UpdateSystemConfig(config);
    // The global is brought in line with what was saved, because later steps, such as the payment
    // dialog's amounts, read their settings from it.
    gSystemConfig = config;
    // The tag table no screen writes: its class, as the backup keeps it.
    WriteTransaction::Write([](TDBConnection &connection) {
        // Insert, delete, insert, update, in that order: the deletion has a row to remove, and the
        // second row comes after it so that the update finds one and the table does not end up
        // empty, which Differences() would report.
        TDBHashMap gone{{"Tag_Div", 1}, {"Tag_No", "9"}, {"Tag_Color", "000000"}, {"Modify_Id", "admin"}};
        TTagInfoTable::Insert(connection, gone);
        TTagInfoTable::Delete(connection, {});
        TDBHashMap first{{"Tag_Div", 2}, {"Tag_No", "01001"}, {"Tag_Color", "FFFF00"}, {"Modify_Id", "admin"}};
        TTagInfoTable::Insert(connection, first);
        TDBHashMap later{{"Tag_No", "01050"}, {"Modify_Id", "admin"}};
        TTagInfoTable::Update(connection, later);
        return true;
    });
    QStringList keys;
    // Every fourth key is left empty, so 24 keys are set and 8 are blank, and both kinds are
    // stored.
    for (int i = 1; i <= 32; ++i)
        keys << (i % 4 == 0 ? QString() : QStringLiteral("키%1").arg(i));
    SaveHotKeys(keys);

    // Customers: added, edited, one withdrawn, their job log, the mileage reset.
    QList<qint64> customers;
    for (int n = 1; n <= size.Customers; ++n)
        customers << addCustomer(n);
    {
        std::optional<CustomerCard::TCustomerView> view = CustomerCard::Select(customers.first());
        REQUIRE_TRUE(view.has_value());
        CustomerCard::TCard card;
        // The edit goes in as a new card holding just these fields; telephone, address and the
        // rest reach Update at the card's defaults, not as they were entered.
        card.Id = customers.first();
        card.Name = QStringLiteral("고친 고객");
        card.PhoneNo = QStringLiteral("010-9999-0000");
        card.DiscountRate = 12.5;
        card.CustomerType = 1;
        CustomerCard::Update(card);
    }
    // The customer who withdraws is an extra one that is not added to the list, so no reception
    // below is taken for a withdrawn customer.
    const qint64 leaving = addCustomer(size.Customers + 1);
    QString refusal;
    REQUIRE_TRUE(CustomerCard::Withdraw(leaving, QStringLiteral("떠난 고객"), refusal));
    SaveCustomerJobLog(customers.first(), QStringLiteral("2024-06-14"), 1);
    // The reset comes before the receptions; later on it would wipe the mileage that payEachWay()
    // spends.
    CustomerMileageInit();

    // Caller ID and messages.
    CidSetting::TSetting cid;
    cid.Use = true;
    cid.CidType = 1;
    cid.LoginId = QStringLiteral("shop01");
    cid.LoginPwd = QStringLiteral("비밀");
    CidSetting::Save(cid);
    CidCall::TCall call;
    call.CallerNo = QStringLiteral("01012345678");
    call.Callee = QStringLiteral("0255512345");
    call.CustomerId = customers.first();
    call.Result = QStringLiteral("OK");
    // The call is logged first, because the update needs the row number this returns.
    const qint64 callIdx = CidCall::InsertCidLog(call);
    CidCall::UpdateCidLog(callIdx, 1);
    // Three numbers are saved one after another so that earlier ones become former numbers, and
    // the last is still in use when it is disabled below.
    InserCallbackNo(QStringLiteral("0255512345"), QStringLiteral("admin"));
    InserCallbackNo(QStringLiteral("01098765432"), QStringLiteral("admin"));
    InserCallbackNo(QStringLiteral("0317778888"), QStringLiteral("admin"));
    // The disabling no screen runs: its class, as the backup keeps it.
    WriteTransaction::Write([](TDBConnection &connection) {
        TDBHashMap disabled{{"Modify_Id", "kim"}};
        TMsgConfigTable::Disable(connection, disabled);
        return true;
    });
    QList<TMsgTemplateTile> tiles = SelectMsgTemplateTiles();
    // The text is changed only if there is a template; the quotes in it test escaping once more.
    if (!tiles.isEmpty()) {
        tiles.first().Message = QStringLiteral("[고객명]님 \"세탁물\"이 완성되었습니다.");
        tiles.first().AutoSend = true;
    }
    SaveMsgTemplate(tiles, QStringLiteral("admin"));

    // An event over the first goods.
    {
        using namespace EventData;
        const TGoodTree tree = GoodTreeSelect();
        TEventHeader header;
        header.Name = QStringLiteral("여름 행사");
        header.Start_Date = QStringLiteral("2024-06-01");
        header.End_Date = QStringLiteral("2024-08-31");
        header.Service_Code = QStringLiteral("00");
        header.Discount_Div = kKindRate;
        header.Discount_Rate = 20;
        QList<TEventGoodRow> rows;
        for (const TTreeGroup &group : tree) {
            for (const GoodPrices::TGoodPriceRow &good : group.Goods) {
                // Takes the first three goods, across groups if the first group has fewer. The
                // loops run on after that, but nothing more is added.
                if (rows.size() < 3)
                    rows << NewGoodRow(good, header, tree);
            }
        }
        // One good priced by amount at the largest event price its cell takes.
        REQUIRE_TRUE(!rows.isEmpty());
        // Changed after NewGoodRow() has filled the row from the header, so this row is priced by
        // amount while the others keep the header's 20 percent.
        rows.first().Discount_Div = kKindPrice;
        rows.first().DCharge[0] = NumberRanges::kScreenAmount.Max;
        const qint64 eventIdx = SaveEvent(header, rows);
        UpdateEventState(eventIdx, 1);
    }

    // Receptions, paid each way, with photos and deliveries; completion, release,
    // cancellations, a claim.
    int tag = 1;
    // Tag and photo counters run on across all customers, so garments do not share a tag and each
    // photo has its own content; a photo restored to the wrong garment would show up as a
    // difference.
    int photo = 0;
    QList<qint64> garments;
    QList<qint64> lines;
    for (qint64 customer : customers) {
        for (int r = 0; r < size.Receptions; ++r) {
            TLaundryProcess process;
            // The days run from the 10th to the 27th and then start again, so r = 0 and r = 18
            // both fall on the 10th. They stay within June, the month the ranking below covers.
            Reception reception(customer, QStringLiteral("2024-06-%1").arg(10 + r % 18, 2, 10, QLatin1Char('0')));
            reception.laundry.Add("Delivery_ReqDate", "2024-06-20 18:00");
            reception.laundry.Add("Delivery_Comment", "경비실");
            // The charges come to 12000 + 3000 + 8000 = 23000, the figure the cash amounts below
            // are set against.
            reception.garment(1, QStringLiteral("01%1").arg(tag++, 3, 10, QLatin1Char('0')), {12000, 3000});
            reception.garment(2, QStringLiteral("01%1").arg(tag++, 3, 10, QLatin1Char('0')), {8000});
            THashMap photos;
            photos.Add("Image_Data01", photoText(size.PhotoBytes, photo++));
            photos.Add("Image_Data02", photoText(size.PhotoBytes, photo++));
            reception.images.insert(1, photos);
            Money money;
            // By turns: 23000 pays in full, the second adds a top-up, and the third pays 13000 and
            // leaves 10000 outstanding.
            switch (r % 3) {
            case 0: money.cash = 23000; break;
            case 1: money.cash = 20000; money.topUp = 10000; break;
            default: money.cash = 13000; break; // the rest stays unpaid
            }
            THashMap payment = PaymentMap(customer, money);
            REQUIRE_TRUE(reception.save(process, payment));
            garments << reception.garmentIdx(1) << reception.garmentIdx(2);
            lines << reception.lineIdx(1, 0) << reception.lineIdx(1, 1) << reception.lineIdx(2, 0);
        }
    }
    // The counter is passed on so that these garments continue the tag numbers of the receptions
    // above.
    payEachWay(customers.last(), tag);
    {
        TLaundryProcess process;
        // Both garments of the first reception are completed; the first is then released and the
        // second stays in the shop for the claim below.
        REQUIRE_TRUE(process.CompleteLaundryGood(customers.first(), {garments[0], garments[1]}, 5));
        // An empty payment is enough for the release, as the first reception falls under case 0
        // above and was paid in full.
        THashMap release = PaymentMap(customers.first(), Money{});
        REQUIRE_TRUE(process.ReleasePayment(customers.first(), Chosen({garments[0]}), release));
        REQUIRE_TRUE(process.CancelRecvLaundryProc(lines[4], 0));
        if (garments.size() > 3)
            REQUIRE_TRUE(process.CancelRecvLaundryGood(garments[3], 0));
        TLaundryClaimLine claim;
        claim.CustomerId = customers.first();
        claim.LaundryGoodIdx = garments[1];
        claim.Content = QStringLiteral("단추 \"파손\"");
        // The claim is on the 8000 garment, so both the charge and the amount below match what was
        // taken at its reception.
        claim.ClaimAmt = 5000;
        claim.RCharge = 8000;
        claim.IAmt = 8000;
        REQUIRE_TRUE(process.InsertLaundryClaim({claim}));
    }

    // A card approval as the terminal's link logs it.
    WriteTransaction::Write([&](TDBConnection &connection) {
        // The amounts agree with each other, 20910 plus 2090 VAT making 23000, the total of a
        // reception above.
        TDBHashMap van{{"Customer_Id", customers.first()}, {"App_Gnb", "1"}, {"Cancel_Div", 0}, {"Terminal_No", "T0001"},
                       {"Card_No", "1234-56**-****-7890"}, {"Div_Month", 3}, {"Total_Amt", 23000}, {"App_Amt", 20910},
                       {"App_Vat", 2090}, {"App_No", "12345678"}, {"App_Date", "240614"}, {"App_Time", "100000"},
                       {"Buyer_Name", "테스트카드"}, {"Store_No", "S01"}, {"Van_Seq", "0001"}};
        TVanLogTable::Insert(connection, van);
        return true;
    });

    WriteLargestScreenValues();

    // The monthly ranking of last month's receptions.
    {
        auto *rank = new TScheduler;
        rank->ExecuteCustomerRank();
        // The ranking runs on a thread; waiting for it puts its rows in the journal before Write()
        // returns and an upload begins.
        rank->wait();
    }

    // The shop settings' numbers at the largest their fields take, saved last so that the
    // receptions above are priced and dated as a shop's usually are.
    TSystemConfig largest = gSystemConfig;
    largest.ReleaseDay = int(NumberRanges::kReleaseDays.Max);
    largest.CashSaveRate = double(NumberRanges::kPercent.Max);
    largest.CardSaveRate = double(NumberRanges::kPercent.Max);
    largest.WadrobeCount = int(NumberRanges::kCount.Max);
    UpdateSystemConfig(largest);
}

// Makes a new shop with one customer and then runs every conversion step over a filled older
// database. If `journalled` is given, it receives the table codes the conversion wrote to the
// journal, without repeats and sorted, so they can be compared with the keys of HowWritten(). The
// journal must not be uploaded in between, since uploading deletes the rows the codes are read
// from.
void Convert(QStringList *journalled)
{
    gSystemConfig.DataConv = false;
    TInitDatabase init;
    REQUIRE_TRUE(init.initDatabase());
    const auto lastJournal = [] {
        TDBConnection connection;
        connection.DBOpen();
        // Coalesce turns the null that Max gives for an empty journal into 0, which lies below
        // every row.
        const qint64 idx = QueryRunner::Scalar(connection, QStringLiteral("Select Coalesce(Max(Idx), 0) From Tb_SyncData")).toLongLong();
        connection.Release();
        return idx;
    };
    // A customer the shop took before the conversion: the customers' step keeps it in the backup.
    addCustomer(1);
    // Taken after the first-run data and the customer above, so their rows are not counted. With a
    // mark of 40, for example, the conversion's rows are those from 41 on.
    const qint64 mark = lastJournal();

    QTemporaryDir folder;
    REQUIRE_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("old.db3"));
    {
        // As in convertOlderShop(), the block ends the older database's object before the steps
        // open the file.
        OldTolviaDb old(path);
        old.FillShop();
        old.Insert("TB_GOOD_BRAND",
                   {{"GOOD_BRAND_NO", 4}, {"GOOD_BRAND_NAME", QStringLiteral("나이키 \"에어\"")}, {"GOOD_BRAND_ORDER_NO", 3}});
        old.Insert("TB_VAN_HIST", {{"VAN_HIST_SEQ", 11}, {"CUST_NO", 2}, {"VAN_HIST_APPROVAL_NO", "111"},
                                   {"VAN_HIST_REG_DATE", "2021-03-04 09:00:00.000"}});
        old.Insert("TB_VAN_HIST", {{"VAN_HIST_SEQ", 12}, {"CUST_NO", 2}, {"VAN_HIST_APPROVAL_GBN", "D2"}, {"VAN_HIST_APPROVAL_NO", "111"},
                                   {"VAN_HIST_REG_DATE", "2021-03-05 10:00:00.000"}});
        old.Insert("TB_CID_HIST", {{"CID_HIST_SEQ", 12}, {"CUST_NO", 2}, {"PHONE_NUMBER", "02-555-1234"}});
    }
    const QString saved = gSystemConfig.TolviaDatabase;
    gSystemConfig.TolviaDatabase = path;
    bool converted = true;
    // After a step fails, the && keeps the remaining ones from running while the loop ends
    // normally, so the setting below is still restored before the check throws.
    for (const TConvBatchStep &step : ConvertAllSteps())
        converted = converted && step.Routine();
    // The drawer has a step screen of its own, so its conversion is called separately after the
    // batch.
    converted = converted && SafeBoxStartConv();
    gSystemConfig.TolviaDatabase = saved;
    REQUIRE_TRUE(converted);

    if (journalled) {
        TDBConnection connection;
        connection.DBOpen();
        journalled->clear();
        // Each code is listed once. Sorting by code gives the same order as the QMap, which the
        // test needs because it compares the two lists as joined text.
        for (const TDBHashMap &row : QueryRunner::Rows(connection, QStringLiteral("Select Distinct Table_Div From Tb_SyncData Where Idx > :Mark Order by Table_Div"),
                                                       {{"Mark", mark}}))
            *journalled << row.GetString(QStringLiteral("Table_Div"));
        connection.Release();
    }
}

namespace {

// A read-only SQLite handle that closes with its scope. Opening read-only fails on a missing file
// instead of creating an empty database, and it keeps the comparison from changing either shop.
// Statements on the handle must be finalized before it closes, so TableRows objects have to be
// destroyed first, as they are in Differences().
struct Db
{
    explicit Db(const QString &path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open " + path.toStdString());
    }
    ~Db() { sqlite3_close(db); }
    sqlite3 *db = nullptr;
};

// The rows of a table one at a time as lists of typed cells ("i:5", "r:7.5", "t:text", "n"), in
// the table's order: never the whole table in memory (a table of photos holds gigabytes).
class TableRows
{
public:
    TableRows(sqlite3 *db, const QString &table)
    {
        // The table name goes into the SQL text because SQLite cannot bind names; it must
        // therefore come from the program's own list. Ordering by rowid puts the rows of both
        // databases in a comparable order.
        if (sqlite3_prepare_v2(db, QStringLiteral("Select * From %1 Order by rowid").arg(table).toUtf8().constData(), -1, &m_stmt,
                               nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        for (int i = 0; i < sqlite3_column_count(m_stmt); ++i)
            columns << QString::fromUtf8(sqlite3_column_name(m_stmt, i));
        // The count is a separate query, so the sizes can be compared before any row is read.
        sqlite3_stmt *count = nullptr;
        if (sqlite3_prepare_v2(db, QStringLiteral("Select Count(*) From %1").arg(table).toUtf8().constData(), -1, &count,
                               nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        if (sqlite3_step(count) == SQLITE_ROW)
            size = sqlite3_column_int64(count, 0);
        sqlite3_finalize(count);
    }
    // The statement belongs to this object, which is why copying is forbidden: two copies would
    // finalize it twice.
    ~TableRows() { sqlite3_finalize(m_stmt); }
    TableRows(const TableRows &) = delete;
    TableRows &operator=(const TableRows &) = delete;

    // Reads the next row into `row` and returns true; at the end, or on any other result than a
    // row, it returns false and leaves `row` as it was.
    bool Next(QStringList &row)
    {
        if (sqlite3_step(m_stmt) != SQLITE_ROW)
            return false;
        row.clear();
        for (int i = 0; i < sqlite3_column_count(m_stmt); ++i) {
            // The prefix keeps the stored type in the comparison: the integer 5 becomes i:5 and
            // the text 5 becomes t:5, so a value restored with another type counts as a
            // difference.
            switch (sqlite3_column_type(m_stmt, i)) {
            case SQLITE_INTEGER: row << QStringLiteral("i:%1").arg(sqlite3_column_int64(m_stmt, i)); break;
            // Seventeen significant digits are enough to tell any two doubles apart, so a rate
            // changed in its last bit is noticed.
            case SQLITE_FLOAT: row << QStringLiteral("r:%1").arg(sqlite3_column_double(m_stmt, i), 0, 'g', 17); break;
            case SQLITE_NULL: row << QStringLiteral("n"); break;
            default:
                // The length is passed explicitly so that text containing a zero byte is not cut
                // short. Blobs come this way too and carry the same prefix as text.
                row << QStringLiteral("t:") + QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i)),
                                                                sqlite3_column_bytes(m_stmt, i));
            }
        }
        return true;
    }

    QStringList columns;
    qint64 size = 0;

private:
    sqlite3_stmt *m_stmt = nullptr;
};

// A time kept to the millisecond on one side and to the second on the other: the program keeps
// some times as SQLite's datetime() gives them, the journal carries the caller's text.
bool sameTime(const QString &a, const QString &b)
{
    // Matches a whole text cell holding a date and time, with one to three decimals or none; any
    // other cell must be equal character for character.
    static const QRegularExpression time(QStringLiteral("^t:\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d(\\.\\d{1,3})?$"));
    if (!time.match(a).hasMatch() || !time.match(b).hasMatch())
        return false;
    // 21 characters are the prefix t: and the 19 of a time to the second. One side must end there:
    // 10:00:00.123 equals 10:00:00, but 10:00:00.123 and 10:00:00.456 differ. The decimals are
    // cut, not rounded, so 10:00:00.900 does not equal 10:00:01.
    return a.left(21) == b.left(21) && (a.size() == 21 || b.size() == 21);
}

} // namespace

// Compares the tables listed in HowWritten() and returns one line for each difference; an empty
// list means the shops agree. The first path is the shop as written, the second the restored one.
// `rowsCompared`, if given, gets the first shop's row count for each code. With `everyTable` a
// table without rows counts as a difference, so that an unwritten table cannot pass unnoticed; the
// conversion's test turns that off because it does not fill them all.
QStringList Differences(const QString &firstPath, const QString &secondPath, QMap<QString, int> *rowsCompared, bool everyTable)
{
    QStringList differences;
    Db first(firstPath);
    Db second(secondPath);
    for (auto it = HowWritten().cbegin(); it != HowWritten().cend(); ++it) {
        const QString table = BackupShopStore::TableOf(it.key());
        TableRows a(first.db, table);
        TableRows b(second.db, table);
        if (rowsCompared)
            rowsCompared->insert(it.key(), int(a.size));
        if (a.size == 0 && everyTable)
            differences << QStringLiteral("%1 %2: no rows were written").arg(it.key(), table);
        // With different counts the rows would no longer line up and one missing row would make
        // all later ones differ, so a single line is reported and the table is left.
        if (a.size != b.size) {
            differences << QStringLiteral("%1 %2: %3 rows, restored %4").arg(it.key(), table).arg(a.size).arg(b.size);
            continue;
        }
        QStringList rowA, rowB;
        // Both tables are read in step, one row of each in memory at a time; the counts are
        // already known to be equal.
        for (qint64 r = 0; a.Next(rowA) && b.Next(rowB); ++r) {
            for (qsizetype c = 0; c < a.columns.size(); ++c) {
                // Unequal cells get a second chance as times. In the report rows count from 1 and
                // each cell is cut to 80 characters, so a differing photo does not flood the
                // output.
                if (rowA[c] != rowB[c] && !sameTime(rowA[c], rowB[c]))
                    differences << QStringLiteral("%1 row %2 %3: %4 | %5").arg(table).arg(r + 1).arg(a.columns[c], rowA[c].left(80),
                                                                                                     rowB[c].left(80));
            }
        }
    }
    return differences;
}

} // namespace ShopWrites
