/*
 * Fills the test database with a small laundry shop and gives the slip tests the texts they
 * compare against. Most insert helpers run in a transaction of their own and return the new row's
 * key, and the keys chain: a reception's key goes into its garments, a garment's key into its
 * charge lines. A parent row must therefore be added before its children. SlipTest then starts a
 * simulated printer, points the settings at its port, and reads back what was printed.
 */
#include "SlipShop.h"

#include "tables/orders/uLaundryGoodTable.h"
#include "tables/orders/uLaundryProcTable.h"
#include "tables/orders/uLaundryTable.h"

#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uWriteTransaction.h"

namespace SlipShop {

const QString kDash(48, u'-');
// The "\\n" here is a backslash and the letter n, two characters and not a line break, and the
// comparison with the alert is exact.
const QString kNoPrinterAlert =
    QStringLiteral("설정된 프린터 정보가 없습니다.\\n환경설정의 프린터 정보 설정을 확인해 주시기 바랍니다.");
const QString kConnectAlert = QStringLiteral("프린터 접속 오류입니다.\\n환경설정 메뉴의 프린터 설정을 확인하시기 바랍니다.");
// Unlike the two alerts above, this one holds a real CR LF.
const QString kFailedAlert = QStringLiteral(
    "요청하신 작업 처리가 실패했습니다.\r\n동일한 오류가 계속해서 발생하면 고객센터에 문의해 주시기 바랍니다. [Code : 1]");

QString Cell(const QString &label, const QString &amount)
{
    // The padding counts characters, which equals bytes for digits and commas: "4,000" gets 7
    // spaces in front. An amount longer than 12 gets none, since qMax keeps the count from going
    // negative.
    return label + QString(qMax(0, 12 - int(amount.size())), u' ') + amount;
}

namespace {

template <typename Write>
qint64 inTransaction(Write write)
{
    // The callback has to return a bool, so the key leaves through this captured variable. It
    // stays 0 if the callback does not run.
    qint64 idx = 0;
    WriteTransaction::Write([&](TDBConnection &connection) {
        idx = write(connection);
        return true;
    });
    return idx;
}

// The given columns are added after the defaults so that they take their place. Values travel as
// QVariant, which lets a caller replace a default with null, as AddTechnicalLine does.
TDBHashMap merged(TDBHashMap base, const TDBHashMap &columns)
{
    for (const QString &key : columns.Keys())
        base.Add(key, columns.GetVariant(key));
    return base;
}

} // namespace

qint64 AddCustomerRow(const TDBHashMap &columns)
{
    return inTransaction([&](TDBConnection &c) {
        const TDBHashMap row = merged({{"Status", 0}, {"Modify_Id", "admin"}}, columns);
        QStringList names;
        QStringList values;
        // Names and placeholders are built in one loop so that they stay in step: the key Id gives
        // "Id" and ":Id". The names become part of the SQL text, while the values are bound from
        // the same map.
        for (const QString &key : row.Keys()) {
            names.append(key);
            values.append(u':' + key);
        }
        QueryRunner::Exec(c, QStringLiteral("Insert Into Tb_Customer(%1) Values(%2)").arg(names.join(", "), values.join(", ")),
                          row);
        // The key is read on the connection that did the insert, before the transaction ends.
        return c.GetLastIncrementValue();
    });
}

qint64 AddReception(qint64 customerId, const QString &recvDate)
{
    return inTransaction([&](TDBConnection &c) {
        TDBHashMap map{{"Customer_Id", customerId}, {"Recv_Date", recvDate}, {"Reg_Id", "admin"}, {"Modify_Id", "admin"}};
        TLaundryTable::Insert(c, map);
        // No Idx was put in above; Insert leaves it in the map, which is why the map is not const.
        return map.GetInt("Idx");
    });
}

qint64 AddGarment(qint64 laundryIdx, const QString &recvDate, const TDBHashMap &columns)
{
    return inTransaction([&](TDBConnection &c) {
        // Recv_Time and Out_Schedule_Date come from the recvDate argument, so a Recv_Date given in
        // the columns does not move them.
        TDBHashMap map = merged({{"Laundry_Idx", laundryIdx}, {"Laundry_Status", "00"}, {"Good_Group_Idx", 1}, {"Good_Idx", 1},
                                 {"Good_Name", "셔츠"}, {"Group_Type", "00"}, {"Good_Div", 0}, {"Tag_Div", 0},
                                 {"Tag_Color", "FFFFFF"}, {"Tag_Brn", ""}, {"Tag_No", "00001"}, {"Tag_UserId", "admin"},
                                 {"Re_Recv", 0}, {"Hurry_Yn", 0}, {"Recv_Date", recvDate},
                                 {"Recv_Time", recvDate + " 10:00:00.000"}, {"Out_Schedule_Date", recvDate},
                                 {"Good_Count", 1}, {"Wardrobe_No", 0}, {"Reg_Id", "admin"}, {"Modify_Id", "admin"}},
                                columns);
        TLaundryGoodTable::Insert(c, map);
        return map.GetInt("Idx");
    });
}

qint64 AddLine(qint64 goodIdx, qint64 rcharge, const TDBHashMap &columns)
{
    return inTransaction([&](TDBConnection &c) {
        // The charge also fills NCharge and IAmt, which makes a plain line count as paid in full.
        // Recv_Time is a fixed default, also for garments received on another date.
        TDBHashMap map = merged({{"Laundry_Good_Idx", goodIdx}, {"Service_Code", "00"}, {"Service_Name", "드라이"},
                                 {"NCharge", rcharge}, {"RCharge", rcharge}, {"DCharge", 0}, {"ECharge", 0}, {"SCharge", 0},
                                 {"Vat", 0}, {"Mileage_Div", 0}, {"IAmt", rcharge}, {"Cell_MergeString", ""},
                                 {"Recv_Time", "2024-05-01 10:00:00.000"}, {"Cancel_YN", 0}, {"Reg_Id", "admin"},
                                 {"Modify_Id", "admin"}},
                                columns);
        TLaundryProcTable::Insert(c, map);
        return map.GetInt("Idx");
    });
}

qint64 AddTechnicalLine(qint64 goodIdx, qint64 rcharge, const QString &name)
{
    // The nulls take out the default dry cleaning service; leaving the two columns unnamed would
    // keep it.
    return AddLine(goodIdx, rcharge,
                   {{"Service_Code", QVariant()}, {"Service_Name", QVariant()}, {"Technical_Idx", 5}, {"Technical_Name", name}});
}

void Exec(const QString &sql, const TDBHashMap &params)
{
    inTransaction([&](TDBConnection &c) {
        QueryRunner::Exec(c, sql, params);
        return qint64(0);
    });
}

ReceptionShop BuildReceptionShop()
{
    using namespace PrinterFixture;
    SetLayout({{"Store_Name", "톨비아세탁"}, {"Store_Name_Print", 1}, {"Store_Tel_No", "0212345678"}, {"Store_Tel_No_Print", 1},
               {"Store_Owner_Name", "홍길동"}, {"Store_Owner_Name_Print", 1}, {"Store_Busi_No", "123-45-67890"},
               {"Store_Busi_No_Print", 1}, {"Customer_Name_Print", 1}, {"Customer_Name_Size", 3},
               {"Customer_Phone_No_Print", 1}, {"Customer_Balance_Print", 1}, {"Customer_Mileage_Print", 1},
               {"Customer_Comment_Print", 1}, {"In_Amt_Print", 1}, {"In_Amt_Bold", 1}, {"Today_Out_Amt_Print", 1},
               {"Out_Amt_Print", 1}, {"Total_Amt_Print", 1}, {"Total_Amt_Bold", 1}, {"Total_Good_Count_Print", 1},
               {"Total_Good_List_Print", 1}, {"RecvNo_Barcode_Print", 1}, {"Bottom_Guide_Print", 1},
               {"Bottom_Guide_Text", "30일 이내에 찾아가 주세요."}, {"Stain_Remove_Agree_Print", 1},
               {"Stain_Remove_Agree_Text", "얼룩은 완전히 빠지지 않을 수 있습니다."}, {"Shoes_Agree_Print", 1},
               {"Shoes_Agree_Text", "신발은 변색될 수 있습니다."}});
    // After the save: the new reception owes 4,000, the older in-shop garment is paid.
    AddCustomerRow({{"Id", 7}, {"Name", "김고객"}, {"Phone_No", "01012345678"}, {"Balance", 12000}, {"Mileage", 3400},
                    {"In_Amt", 4000}, {"Out_Amt", 0}, {"Stay_Count", 4}, {"Comment", "단골"}});
    const qint64 older = AddReception(7, "2024-04-20");
    AddLine(AddGarment(older, "2024-04-20", {{"Good_Name", "바지"}, {"Tag_No", "00123"}}), 10000);
    const qint64 released = AddReception(7, "2024-04-10");
    AddLine(AddGarment(released, "2024-04-10", {{"Good_Name", "코트"}, {"Laundry_Status", "04"}}), 5000);
    // This reception shares customer and date with the one under test, so the reception's key is
    // what tells their garments apart.
    const qint64 sameDay = AddReception(7, "2024-05-01");
    AddLine(AddGarment(sameDay, "2024-05-01", {{"Good_Name", "블라우스"}, {"Tag_No", "00200"}}), 7000);
    ReceptionShop shop;
    shop.recv = AddReception(7, "2024-05-01");
    shop.suit = AddGarment(shop.recv, "2024-05-01",
                           {{"Good_Name", "신사정장상의"}, {"Tag_Div", 2}, {"Tag_No", "01234"}, {"Remark_Name", "단추 없음"}});
    // NCharge and RCharge differ here, so a slip that prints the wrong one shows it.
    AddLine(shop.suit, 12000, {{"NCharge", 13500}, {"ECharge", 500}, {"DCharge", 1000}});
    AddTechnicalLine(shop.suit, 3000, "얼룩제거");
    shop.shirt = AddGarment(shop.recv, "2024-05-01",
                            {{"Good_Name", "셔츠"}, {"Tag_Div", 2}, {"Tag_No", "01235"}, {"Remark_Name", "목깃 오염"}});
    // Paid more than the line now charges, as after a later price change.
    AddLine(shop.shirt, 15000, {{"Service_Code", "01"}, {"Service_Name", "물세탁"}, {"IAmt", 16000}});
    // A total that counted this cancelled line would give the shirt 17,000 instead of 15,000.
    AddLine(shop.shirt, 2000, {{"Cancel_YN", 1}});
    shop.shoes = AddGarment(shop.recv, "2024-05-01", {{"Good_Name", "운동화"}, {"Group_Type", "01"}, {"Remark_Name", "찢어짐"}});
    AddLine(shop.shoes, 4000, {{"Cancel_YN", 1}});
    shop.van = AddVanLog({{"App_Gnb", "D1"}, {"Card_No", "941012"}, {"Div_Month", 3}, {"Total_Amt", 16000},
                          {"App_No", "30012345"}, {"Buyer_Name", "국민카드"}, {"Card_Issuer_Name", "KB국민"}});
    return shop;
}

} // namespace SlipShop

void SlipTest::SetUp()
{
    PrinterTest::SetUp();
    // The simulator has to run before the settings are written, because they need its port.
    sim = std::make_unique<ReceiptPrinterSim>(ReceiptPrinterSim::Link::Tcp);
    PrinterFixture::SetTcpPrinter(sim->port());
}

Paper SlipTest::printed(int cuts)
{
    // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value. After
    // a timeout the test goes on with the paper printed so far.
    EXPECT_TRUE(sim->waitForCuts(cuts, 5000)) << "cuts: " << sim->paper().cuts;
    return sim->paper(48);
}

QStringList SlipTest::between(const Paper &paper, const QString &from, const QString &to)
{
    const QStringList texts = paper.trimmedTexts();
    const int start = paper.find(from);
    if (start < 0)
        return {};
    const int end = to.isEmpty() ? int(texts.size()) : paper.find(to, start + 1);
    return texts.mid(start, (end < 0 ? int(texts.size()) : end) - start);
}
