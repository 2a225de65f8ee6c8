// The shop-wide outstanding amounts without a display, on a fixture shop of debtors: who is
// listed under each condition, the goods list of a customer in both designs with its remainders
// and totals, choosing, the checks before the payment dialog, the message recipients and the
// two printed lists on the printer simulator.
#include "OutstandingShop.h"
#include "PrinterFixture.h"
#include "ReceiptPrinterSim.h"

#include "devices/uPrinterControl.h"
#include "foundation/uQueryRunner.h"
#include "integrated/outstanding/uIntrOutstandingData.h"
#include "orders/release/uLaundryPaymentData.h"

#include <gtest/gtest.h>

#include <memory>

using namespace IntrOutstanding;

namespace {

QList<qint64> ids(const TOutstandingCustomerModel &model)
{
    QList<qint64> listed;
    for (int r = 0; r < model.RowCount(); ++r)
        listed.append(model.Row(r).Id);
    return listed;
}

// Keeps one entry for each row, repeats included, so the wide design's coat appears twice and the
// tests can tell rows from garments.
QList<qint64> garments(const TLaundryGarmentModel &model)
{
    QList<qint64> listed;
    for (int r = 0; r < model.RowCount(); ++r)
        listed.append(model.Row(r).LaundryGoodIdx);
    return listed;
}

// The garment's first row, or -1 when it is not listed; in the wide design its further lines
// follow directly below.
int rowOf(const TLaundryGarmentModel &model, qint64 garment)
{
    for (int r = 0; r < model.RowCount(); ++r)
        if (model.Row(r).LaundryGoodIdx == garment)
            return r;
    return -1;
}

// The text a cell displays, such as "11,000". The plain number is read separately, through the
// edit role.
QString shown(const QAbstractItemModel &model, int row, int column)
{
    return model.data(model.index(row, column)).toString();
}

} // namespace

// Gives each test a freshly filled shop and an open connection for changing it, on top of the
// printer fixture. The models are used directly, without a screen.
class Outstanding : public PrinterTest
{
protected:
    void SetUp() override
    {
        PrinterTest::SetUp();
        db = std::make_unique<TDBConnection>();
        db->DBOpen();
        shop.Fill(*db);
    }
    void TearDown() override
    {
        // The connection was opened after the base set-up, so it is closed before the base is
        // taken down.
        db.reset();
        PrinterTest::TearDown();
    }

    std::unique_ptr<TDBConnection> db;
    OutstandingShop shop;
};

TEST_F(Outstanding, EachConditionListsTheActiveCustomersOwingUnderItWithTheirTotals)
{
    // The condition decides who is listed, not which of their amounts count: 홍길동 is listed in the
    // shop for the coat, yet the released sum still holds the 20,000 of the jacket.
    const struct
    {
        TCondition condition;
        QList<qint64> expected;
        qint64 inSum, outSum;
    } cases[] = {
        {TCondition::All, {shop.hong, shop.kim, shop.lee}, 17000, 35000},
        {TCondition::InShop, {shop.hong, shop.kim}, 17000, 20000},
        {TCondition::Released, {shop.hong, shop.lee}, 11000, 35000},
    };
    for (const auto &c : cases) {
        TOutstandingCustomerModel model(false);
        model.Load(SelectCustomer(c.condition));
        EXPECT_EQ(ids(model), c.expected) << int(c.condition);
        EXPECT_EQ(model.TotalInAmt(), c.inSum) << int(c.condition);
        EXPECT_EQ(model.TotalOutAmt(), c.outSum) << int(c.condition);
    }
    // Pins the number of each condition, which the screen's search buttons follow as well.
    EXPECT_EQ(ChoiceDiv(TCondition::All), 0);
    EXPECT_EQ(ChoiceDiv(TCondition::InShop), 1);
    EXPECT_EQ(ChoiceDiv(TCondition::Released), 2);
}

TEST_F(Outstanding, TheCustomerListShowsNameWithNumberPhoneAndAmountsAndTheWideDesignNumbersItsRows)
{
    TOutstandingCustomerModel normal(false), wide(true);
    normal.Load(SelectCustomer(TCondition::All));
    wide.Load(SelectCustomer(TCondition::All));
    const int name = normal.ShownColumn(TOutstandingCustomerModel::cxCustomerName01);
    // -1 means the column is not shown: only the wide design numbers its rows.
    EXPECT_EQ(normal.ShownColumn(TOutstandingCustomerModel::cxSeq01), -1);
    // The cell puts the customer's number on a second line, while the tooltip checked below holds
    // the name alone.
    EXPECT_EQ(shown(normal, 0, name), QStringLiteral("홍길동\n(%1)").arg(shop.hong));
    EXPECT_EQ(shown(normal, 0, normal.ShownColumn(TOutstandingCustomerModel::cxPhoneNo01)), "010-5555-6666");
    EXPECT_EQ(shown(normal, 0, normal.ShownColumn(TOutstandingCustomerModel::cxInAmt01)), "11,000");
    EXPECT_EQ(shown(normal, 2, normal.ShownColumn(TOutstandingCustomerModel::cxOutAmt01)), "15,000");
    EXPECT_EQ(normal.data(normal.index(0, name), Qt::ToolTipRole).toString(), "홍길동");
    EXPECT_EQ(wide.columnCount(), normal.columnCount() + 1);
    EXPECT_EQ(wide.headerData(0, Qt::Horizontal).toString(), "순번");
    // Rows count from 0 but are numbered from 1, so the third row shows "3".
    EXPECT_EQ(shown(wide, 2, 0), "3");

    normal.Choose(1);
    EXPECT_EQ(normal.ChosenRow(), 1);
    // Choosing another row must also clear the check of the row chosen before, or two customers
    // would look chosen at once.
    normal.Choose(2);
    EXPECT_EQ(normal.ChosenRow(), 2) << "one chosen customer at most";
    EXPECT_FALSE(normal.Row(1).Check);
}

TEST_F(Outstanding, TheGoodsListHoldsTheUnpaidGarmentsOfTheConditionWithTheirRemainders)
{
    // The coat's two lines are one garment: 8,000 + 3,000 in the shop. The jacket is released.
    // The shirt (paid), the scarf (cancelled line) and the bag (an accident) are never listed.
    const struct
    {
        bool wide;
        TCondition condition;
        QList<qint64> rows;
        int garments;
        qint64 inSum, outSum;
    } cases[] = {
        {false, TCondition::All, {shop.coat, shop.jacket}, 2, 11000, 20000},
        {false, TCondition::InShop, {shop.coat}, 1, 11000, 0},
        {false, TCondition::Released, {shop.jacket}, 1, 0, 20000},
        {true, TCondition::All, {shop.coat, shop.coat, shop.jacket}, 2, 11000, 20000},
        {true, TCondition::InShop, {shop.coat, shop.coat}, 1, 11000, 0},
        {true, TCondition::Released, {shop.jacket}, 1, 0, 20000},
    };
    for (const auto &c : cases) {
        TOutstandingGoodsModel model(c.wide);
        model.LoadOutstanding(SelectOutstandingAmt(shop.hong, c.condition));
        // The sums go by garment, not by row: the wide list has three rows, but the coat's 11,000
        // enters once and two garments are counted.
        const TTabSums listed = model.Listed();
        const std::string what = (c.wide ? "wide " : "normal ") + std::to_string(int(c.condition));
        EXPECT_EQ(garments(model), c.rows) << what;
        EXPECT_EQ(listed.Garments, c.garments) << what;
        EXPECT_EQ(listed.InAmt, c.inSum) << what;
        EXPECT_EQ(listed.OutAmt, c.outSum) << what;
        // Every row of a garment shows the garment's whole remainder, and only on its side.
        const int in = model.ColumnOf(QStringLiteral("cxInAmt02")), out = model.ColumnOf(QStringLiteral("cxOutAmt02"));
        for (int r = 0; r < model.RowCount(); ++r) {
            // Only the coat and the jacket can be listed here, so every row that is not the coat's
            // must be the jacket's.
            const bool coat = model.Row(r).LaundryGoodIdx == shop.coat;
            // The edit role gives the bare number. Both of the coat's rows carry 11,000, not 8,000
            // and 3,000, so adding up the rows would count it twice.
            EXPECT_EQ(model.data(model.index(r, in), Qt::EditRole).toLongLong(), coat ? 11000 : 0) << what;
            EXPECT_EQ(model.data(model.index(r, out), Qt::EditRole).toLongLong(), coat ? 0 : 20000) << what;
            EXPECT_EQ(shown(model, r, in), coat ? "11,000" : "0") << what;
        }
    }
}

TEST_F(Outstanding, AGarmentOfTwoLinesIsChosenAndCountedOnce)
{
    for (const bool wide : {false, true}) {
        TOutstandingGoodsModel model(wide);
        model.LoadOutstanding(SelectOutstandingAmt(shop.hong, TCondition::All));
        const int coat = rowOf(model, shop.coat);
        // A click on the line's own column chooses the whole garment.
        const int clicked = wide ? model.ColumnOf(QStringLiteral("cxProcName02")) : model.ColumnOf(QStringLiteral("cxTagNo02"));
        model.ToggleGroupChoice(wide ? coat + 1 : coat, clicked, false);
        TTabSums chosen = model.Chosen();
        EXPECT_EQ(chosen.Garments, 1) << wide;
        EXPECT_EQ(chosen.Pieces, 2) << "the coat's two pieces, once";
        EXPECT_EQ(chosen.InAmt, 11000) << wide;
        EXPECT_EQ(chosen.OutAmt, 0) << wide;
        // One entry for the garment, not one for each line, goes on to the payment.
        ASSERT_EQ(chosen.Goods.size(), 1) << wide;
        EXPECT_EQ(chosen.Goods.value(0).GetInt("Idx"), shop.coat);
        // Again: unchosen.
        model.ToggleGroupChoice(coat, model.ColumnOf(QStringLiteral("cxGoodName02")), false);
        EXPECT_EQ(model.Chosen().Garments, 0) << wide;
        model.SetAllChoice(true);
        chosen = model.Chosen();
        EXPECT_EQ(chosen.Garments, 2) << wide;
        // 11,000 for the coat and 20,000 for the jacket, again without doubling the coat's two
        // lines.
        EXPECT_EQ(chosen.Unpaid(), 31000) << wide;
        // The entries keep the order of the list: the coat at 0, the jacket at 1.
        EXPECT_EQ(chosen.Goods.value(1).GetInt("Idx"), shop.jacket);
    }
}

TEST_F(Outstanding, TheWideDesignsReceptionDateChoosesTheWholeReception)
{
    // Moves the jacket into the coat's reception. In the fixture each reception has just one
    // listed garment, which would not show whether a click reaches beyond its own garment.
    QueryRunner::Exec(*db, "Update Tb_Laundry_Good Set Laundry_Idx = :R Where Idx = :G",
                      {{"R", shop.firstReception}, {"G", shop.jacket}});
    TOutstandingGoodsModel model(true);
    model.LoadOutstanding(SelectOutstandingAmt(shop.hong, TCondition::All));
    const int date = model.ColumnOf(QStringLiteral("cxRecvTime02"));
    model.ToggleGroupChoice(0, date, false);
    EXPECT_EQ(model.Chosen().Garments, 2);
    // Rows 0 and 1 are the coat's, so this click lands on the jacket and must still let go of
    // both.
    model.ToggleGroupChoice(2, date, false);
    EXPECT_EQ(model.Chosen().Garments, 0) << "both chosen, so both unchosen";
}

// Goes through the refusals one by one, then the payment that is accepted. A refusal hands over
// nothing and gives exactly one alert.
TEST_F(Outstanding, APaymentIsHandedOverOnlyForTheChosenCustomersOwnUnpaidGarments)
{
    TOutstandingGoodsModel hong(false);
    hong.LoadOutstanding(SelectOutstandingAmt(shop.hong, TCondition::All));
    TOutstandingGoodsModel paidUp(false);
    // A copy of the coat's row with the paid amount raised to the charge: it can be chosen, but
    // nothing is left to pay.
    TLaundryGarmentRow settled = hong.Row(0);
    settled.IAmt = settled.RCharge;
    paidUp.Load(QList<TLaundryGarmentRow>{settled});
    paidUp.SetAllChoice(true);
    TOutstandingGoodsModel withdrawnGoods(false);
    // Loaded while the customer is still active, so the garments are already in the model when the
    // withdrawal follows.
    withdrawnGoods.LoadOutstanding(SelectOutstandingAmt(shop.hong, TCondition::All));
    QueryRunner::Exec(*db, "Update Tb_Customer Set Status = 1 Where Id = :Id", {{"Id", shop.hong}});
    withdrawnGoods.SetAllChoice(true);

    // 홍길동 is withdrawn throughout these cases. The first two show that an empty choice and a zero
    // amount are reported ahead of the withdrawal; customer 0 stands for nobody chosen.
    const struct
    {
        const char *what;
        TOutstandingGoodsModel *goods;
        bool chooseAll;
        qint64 customer;
        QString refusal;
    } cases[] = {
        {"nothing chosen", &hong, false, shop.hong, LaundryPayment::NothingToPay()},
        {"nothing owed", &paidUp, true, shop.hong, LaundryPayment::NoAmountToPay()},
        {"another customer chosen", &hong, true, shop.kim, OtherCustomersGoods()},
        {"no customer chosen", &hong, true, 0, OtherCustomersGoods()},
        {"withdrawn", &withdrawnGoods, true, shop.hong, LaundryPayment::WithdrawnCustomer()},
    };
    for (const auto &c : cases) {
        presenter.alerts.clear();
        // Set for each case because three of them share one model.
        c.goods->SetAllChoice(c.chooseAll);
        EXPECT_FALSE(PreparePayment(*c.goods, c.customer).has_value()) << c.what;
        EXPECT_EQ(presenter.alerts, QStringList{c.refusal}) << c.what;
    }

    // Active again, so the same garments that were refused above are now accepted.
    QueryRunner::Exec(*db, "Update Tb_Customer Set Status = 0 Where Id = :Id", {{"Id", shop.hong}});
    presenter.alerts.clear();
    hong.SetAllChoice(true);
    const std::optional<LaundryPayment::THandOver> handOver = PreparePayment(hong, shop.hong);
    ASSERT_TRUE(handOver.has_value());
    EXPECT_TRUE(presenter.alerts.isEmpty());
    EXPECT_EQ(handOver->CustomerId, shop.hong);
    EXPECT_EQ(handOver->InAmt, 11000);
    EXPECT_EQ(handOver->OutAmt, 20000);
    // Pieces, not garments: the coat's two and the jacket's one, from two entries in Goods.
    EXPECT_EQ(handOver->GoodCount, 3);
    EXPECT_EQ(handOver->Goods.size(), 2);
}

TEST_F(Outstanding, MessagesGoOnlyToDebtorsWhoAgreedAndHaveAMobileNumber)
{
    TOutstandingCustomerModel model(false);
    model.Load(SelectCustomer(TCondition::All));
    // 김철수 refuses advertising, 이영희's number is too short.
    const QList<TMsgSendList> debtors = model.DebtorRecipients();
    ASSERT_EQ(debtors.size(), 1);
    EXPECT_EQ(debtors[0].Customer_Id, shop.hong);
    EXPECT_EQ(debtors[0].Phone_No, "01055556666");
    // The debtor list carries no garment count, unlike the entry for a single customer's goods
    // below.
    EXPECT_EQ(debtors[0].Count, 0);
    EXPECT_EQ(debtors[0].In_Amt, 11000);
    EXPECT_EQ(debtors[0].Out_Amt, 20000);
    EXPECT_EQ(debtors[0].Total_OutstandingAmt, 31000);

    // The count and amounts are those passed in, not the customer's stored totals: the same
    // customer is owed for with 11,000 here and 31,000 above.
    const std::optional<TMsgSendList> one = model.GoodsRecipient(0, 2, 11000, 0);
    ASSERT_TRUE(one.has_value());
    EXPECT_EQ(one->Count, 2);
    EXPECT_EQ(one->Total_OutstandingAmt, 11000);
    // Rows 1 and 2 are 김철수 and 이영희, held back for the same reasons as in the debtor list; -1 is no
    // row at all and gives no recipient either.
    EXPECT_FALSE(model.GoodsRecipient(1, 1, 6000, 0).has_value());
    EXPECT_FALSE(model.GoodsRecipient(2, 1, 0, 15000).has_value());
    EXPECT_FALSE(model.GoodsRecipient(-1, 1, 0, 0).has_value());
}

// Prints both lists straight through the printer control and reads them back from the simulator,
// whose cuts add up over the test.
TEST_F(Outstanding, TheDebtorListAndTheGoodsListPrintWhatTheConditionNames)
{
    ReceiptPrinterSim sim(ReceiptPrinterSim::Link::Tcp);
    PrinterFixture::SetTcpPrinter(sim.port());
    {
        TPrinterControl printer;
        ASSERT_TRUE(PrintDebtors(printer, TCondition::InShop));
    }
    ASSERT_TRUE(sim.waitForCuts(1, 5000));
    Paper paper = sim.paper(48);
    EXPECT_GE(paper.find(QStringLiteral("미수고객(전일미수=후불, 출고미수=외상출고)")), 0);
    EXPECT_GE(paper.find(QStringLiteral("홍길동")), 0);
    EXPECT_GE(paper.find(QStringLiteral("김철수")), 0);
    EXPECT_LT(paper.find(QStringLiteral("이영희")), 0) << "owes on released garments only";
    EXPECT_LT(paper.find(QStringLiteral("최탈퇴")), 0);

    {
        TPrinterControl printer;
        ASSERT_TRUE(PrintGoods(printer, shop.hong, TCondition::Released));
    }
    ASSERT_TRUE(sim.waitForCuts(2, 5000));
    paper = sim.paper(48);
    const int list = paper.find(QStringLiteral("미수금목록"));
    ASSERT_GE(list, 0);
    // Searched from the title on, so nothing printed above it can satisfy or spoil the checks.
    EXPECT_GE(paper.find(QStringLiteral("자켓"), list), 0);
    EXPECT_LT(paper.find(QStringLiteral("코트"), list), 0) << "in the shop, not released";
    EXPECT_GE(paper.find(QStringLiteral("20,000"), list), 0);
}

TEST(OutstandingNames, TheWorkbooksAreNamedByTheirListAndTheTime)
{
    // One-digit hour, minute and second show that each is padded to two places: 9:05:07 becomes
    // 090507.
    const QDateTime at(QDate(2024, 6, 14), QTime(9, 5, 7));
    EXPECT_EQ(CustomerExcelFileName(at), "통합미수금 고객데이터_20240614090507.xls");
    EXPECT_EQ(GoodsExcelFileName(at), "통합미수금 상품데이터_20240614090507.xls");
}
