// The release and outstanding-payment tabs without their widgets: the lists they load, the sums
// of the chosen lines, the checks before the payment dialogs and what follows their OK.
#include "FixedClock.h"
#include "RecordingPresenter.h"
#include "TempShop.h"
#include "WaitFor.h"
#include "tables/orders/OrderFixture.h"

#include "orders/release/uLaundryGarmentModel.h"
#include "orders/release/uLaundryPaymentData.h"
#include "orders/release/uLaundryReleaseData.h"

#include "foundation/uDBConnection.h"
#include "foundation/uErrorCode.h"
#include "foundation/uMainWindowTarget.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uShellMessages.h"
#include "foundation/uWindowMessage.h"

#include <gtest/gtest.h>

#include <QObject>

#include <optional>

namespace {

// Keeps the window messages it receives.
class MessageSink : public QObject
{
public:
    // The message event's type is a value obtained at run time, so it is compared by hand instead
    // of in a switch. A message is consumed by returning true; other events go on to QObject.
    bool event(QEvent *event) override
    {
        if (event->type() == TWindowMessageEvent::eventType()) {
            // Only the message number is kept, in order of arrival, so tests can compare whole
            // sequences.
            received.append(static_cast<TWindowMessageEvent *>(event)->Message);
            return true;
        }
        return QObject::event(event);
    }
    QList<int> received;
};

// Builds a line whose amounts agree with each other: the gross charge is 1,000 above the net one
// and the discount is that 1,000. With rcharge 5500 this gives NCharge 6500, DCharge 1000 and Vat
// 500.
TLaundryGarmentRow line(qint64 garment, const QString &status, qint64 pieces, qint64 rcharge, qint64 iamt, bool check)
{
    TLaundryGarmentRow l;
    l.LaundryGoodIdx = garment;
    l.LaundryStatus = status;
    l.Count = pieces;
    l.NCharge = rcharge + 1000;
    l.RCharge = rcharge;
    l.DCharge = 1000;
    l.Vat = rcharge / 11;
    l.IAmt = iamt;
    l.Check = check;
    return l;
}

// The grid's rows as the tab holds them; the choice as the clerk left it.
struct Grid
{
    explicit Grid(QList<TLaundryGarmentRow> rows) : model(TLaundryGarmentModel::CompletionColumns(false))
    {
        // The flags are copied out before the rows are moved into the model, because the list must
        // not be read after the move.
        QList<bool> checks;
        for (const TLaundryGarmentRow &r : rows)
            checks.append(r.Check);
        model.Load(std::move(rows));
        // Applied again through the model's own choosing, so that the choice is made the way a tap
        // makes it and does not rest on flags carried in by the rows.
        choose(checks);
    }
    explicit Grid(const TDBHashMapList &rows, bool check = false) : model(TLaundryGarmentModel::CompletionColumns(false))
    {
        model.Load(rows);
        // Rows read from the database start all chosen or all unchosen, as the flag says.
        model.SetAllChoice(check);
    }
    // Chooses exactly the rows whose flag is set, through the grid's own choosing.
    void choose(const QList<bool> &checks)
    {
        // Starting from an empty choice makes the result independent of what was chosen before.
        // Rows already checked by an earlier toggle are then passed over, so that a garment with
        // two lines is not toggled a second time.
        model.SetAllChoice(false);
        for (int row = 0; row < checks.size(); ++row)
            if (checks[row] && !model.Row(row).Check)
                model.ToggleGroupChoice(row, model.ColumnOf(TGarmentField::ProcName), true);
    }
    void chooseGarment(qint64 garment)
    {
        // Flags all lines of the garment, since a garment may span several rows. An index that is
        // not in the grid leaves nothing chosen.
        QList<bool> checks;
        for (int row = 0; row < model.RowCount(); ++row)
            checks.append(model.Row(row).LaundryGoodIdx == garment);
        choose(checks);
    }
    TLaundryGarmentModel model;
};

// Turns the hand-over list into plain garment indexes, and checks its numbering on the way.
QList<qint64> goodsOf(const TLaundryGoodIdxList &goods)
{
    QList<qint64> idx;
    for (auto it = goods.cbegin(); it != goods.cend(); ++it) {
        // The size before the append is the position expected next, so the third entry must have
        // key 2. A gap or a start at 1 shows up here.
        EXPECT_EQ(it.key(), idx.size()) << "keys run 0, 1, 2 ... in list order";
        idx.append(it.value().GetInt("Idx"));
    }
    return idx;
}

} // namespace

class TabRules : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.DBOpen();
        customer = OrderFixture::addCustomer(db, "김고객");
        withdrawn = OrderFixture::addCustomer(db, "박탈퇴", 0, 0, 9);
        // The name the delivery request must carry later as both Reg_Id and Modify_Id.
        gLoginInfo.User_Id = "clerk1";
    }
    void TearDown() override { db.Release(); }

    // Each call makes a reception of its own with one garment. Every pair is one line, its charge
    // and the amount already paid; pieces belongs to the garment, while cancelled applies to all
    // its lines.
    qint64 garment(qint64 owner, const QString &status, std::initializer_list<std::pair<qint64, qint64>> lines,
                   int pieces = 1, int cancelled = 0)
    {
        const qint64 laundry = OrderFixture::addReception(db, owner, "2024-06-01");
        const qint64 good = OrderFixture::addGood(db, laundry, status, "01001", "2024-06-01", {{"Good_Count", pieces}});
        for (const auto &[rcharge, iamt] : lines)
            OrderFixture::addLine(db, good, rcharge, iamt, cancelled);
        return good;
    }
    // Folds neighbouring rows of one garment into a single entry. Only neighbours are folded: rows
    // of garments 1, 1, 2, 1 give 1, 2, 1, so a list that does not keep a garment's lines together
    // fails the comparison.
    static QList<qint64> garmentsOf(const TDBHashMapList &rows)
    {
        QList<qint64> idx;
        for (const TDBHashMap &row : rows)
            if (idx.isEmpty() || idx.last() != row.GetInt("Idx_1"))
                idx.append(row.GetInt("Idx_1"));
        return idx;
    }

    // Declared before the connection, so the temporary shop is destroyed after it: members go in
    // reverse order.
    TempShop shop;
    RecordingPresenter presenter;
    TDBConnection db;
    qint64 customer = 0;
    qint64 withdrawn = 0;
};

// Charges add up by line, but pieces add up by garment: garment 11 has two lines and still counts
// its 2 pieces once, so all five garments give 2 + 1 + 3 + 1 + 1 = 8.
TEST_F(TabRules, SumsCountAGarmentOnceAndSplitTheUnpaidAmountByRelease)
{
    const Grid lines({
        line(11, "03", 2, 10000, 4000, true),  // a coat with two lines
        line(11, "03", 2, 3000, 0, true),
        line(12, "00", 1, 8000, 8000, false),  // fully paid, not chosen
        line(13, "04", 3, 6000, 1000, true),   // released, still owing
        line(14, "01", 1, 5500, 0, true),
        line(15, "01", 1, 2000, 0, false),
    });
    const TTabSums all = SumTabLines(lines.model, false);
    EXPECT_EQ(all.Garments, 5);
    EXPECT_EQ(all.Pieces, 8);
    EXPECT_EQ(all.RCharge, 34500);
    EXPECT_EQ(all.NCharge, 40500);
    EXPECT_EQ(all.DCharge, 6000);
    EXPECT_EQ(all.IAmt, 13000);
    // Unpaid in the shop: 6,000 and 3,000 for garment 11, nothing for 12, 5,500 for 14 and 2,000
    // for 15.
    EXPECT_EQ(all.InAmt, 16500);
    // Garment 13 has status 04, so its 6,000 - 1,000 counts as owed on released goods instead of
    // in the shop.
    EXPECT_EQ(all.OutAmt, 5000);

    // With the flag set, unchosen lines are left out: 12 and 15 go, which leaves 2 + 3 + 1 = 6
    // pieces.
    const TTabSums chosen = SumTabLines(lines.model, true);
    EXPECT_EQ(goodsOf(chosen.Goods), (QList<qint64>{11, 13, 14}));
    EXPECT_EQ(chosen.Pieces, 6);
    EXPECT_EQ(chosen.RCharge, 24500);
    EXPECT_EQ(chosen.IAmt, 5000);
    EXPECT_EQ(chosen.InAmt, 14500);
    EXPECT_EQ(chosen.OutAmt, 5000);
    // Both unpaid parts together, 14,500 + 5,000, which is also the chosen 24,500 less the 5,000
    // paid.
    EXPECT_EQ(chosen.Unpaid(), 19500);

    EXPECT_TRUE(SumTabLines(Grid(TDBHashMapList{}).model, true).Goods.isEmpty());
}

TEST_F(TabRules, TheReleaseListHoldsTheLiveLinesOfGarmentsStillInTheShop)
{
    // Collects the garments in the order they are made, which is the order the list has to return
    // them in.
    QList<qint64> listed;
    for (const QString status : {"00", "01", "02", "03"})
        listed.append(garment(customer, status, {{5000, 0}}));
    garment(customer, "04", {{5000, 0}});
    garment(customer, "05", {{5000, 0}});
    garment(customer, "06", {{5000, 0}});
    garment(customer, "03", {{7000, 0}}, 1, 1); // its only line cancelled
    // Belongs to another customer, so it must not show up in this customer's list.
    garment(withdrawn, "03", {{5000, 0}});
    const qint64 twoLines = garment(customer, "03", {{12000, 12000}, {3000, 0}}, 2);
    listed.append(twoLines);

    const TDBHashMapList rows = LaundryRelease::SelectNotOutList(customer);
    EXPECT_EQ(garmentsOf(rows), listed);
    // Four garments with one line each, and two lines for the last garment.
    EXPECT_EQ(rows.size(), 6) << "a fully paid line stays listed: the garment is still in the shop";
    const TTabSums sums = SumTabLines(Grid(rows).model, false);
    // The two-line garment adds its 2 pieces once, beside four garments of one piece each.
    EXPECT_EQ(sums.Pieces, 6);
    // Four lines of 5,000 and the last garment's unpaid 3,000; its 12,000 line is fully paid and
    // adds nothing.
    EXPECT_EQ(sums.InAmt, 23000);
}

TEST_F(TabRules, TheReleaseTabNamesALinesRepairBeforeItsTechnicalWork)
{
    // One garment: a service line, and a line that carries both a technical work and a repair.
    const qint64 good = garment(customer, "03", {{8000, 0}, {5000, 0}});
    // Ordered by Idx, so lines[0] is the 8,000 line that becomes the service and lines[1] the
    // 5,000 one.
    const TDBHashMapList lines = QueryRunner::Rows(
        db, "Select Idx From Tb_Laundry_Proc Where Laundry_Good_Idx = :G Order By Idx", {{"G", good}});
    ASSERT_EQ(lines.size(), 2);
    QueryRunner::Exec(db, "Update Tb_Laundry_Proc Set Service_Name = '드라이' Where Idx = :I",
                      {{"I", lines[0].GetInt("Idx")}});
    // The service code is emptied so that the name shown for this line has to come from its
    // technical work or its repair. Both are filled in, so the process order decides between them.
    QueryRunner::Exec(db,
                      "Update Tb_Laundry_Proc Set Service_Code = '', Technical_Idx = 4, Technical_Name = '발수',"
                      " Repair_Idx = 6, Repair_Name = '기장수선' Where Idx = :I",
                      {{"I", lines[1].GetInt("Idx")}});
    const TDBHashMapList rows = LaundryRelease::SelectNotOutList(customer);
    ASSERT_EQ(rows.size(), 2);

    // An empty order leaves the model at its default. Both cases load the same rows, so a
    // difference in the second line's text can come only from the order.
    struct Case { const char *tab; std::optional<TProcessOrder> order; const char *service; const char *work; };
    const Case cases[] = {
        {"the shared default", std::nullopt, "드라이", "발수"},
        {"the release tab", LaundryRelease::kProcessOrder, "드라이", "기장수선"},
    };
    for (const Case &c : cases) {
        TLaundryGarmentModel model(TLaundryGarmentModel::CompletionColumns(false));
        if (c.order)
            model.SetProcessOrder(*c.order);
        model.Load(rows);
        const int column = model.ColumnOf(TGarmentField::ProcName);
        EXPECT_EQ(model.DisplayText(0, column), QString::fromUtf8(c.service)) << c.tab;
        EXPECT_EQ(model.DisplayText(1, column), QString::fromUtf8(c.work)) << c.tab;
    }
}

TEST_F(TabRules, TheOutstandingListFollowsTheCondition)
{
    // Owes 5,000 on its first line while the second is fully paid, so the garment must appear with
    // one row, not two.
    const qint64 inShop = garment(customer, "02", {{9000, 4000}, {2000, 2000}});
    const qint64 released = garment(customer, "04", {{6000, 0}});
    garment(customer, "05", {{6000, 0}});
    garment(customer, "06", {{6000, 0}});
    garment(customer, "03", {{8000, 8000}}); // paid
    garment(customer, "03", {{8000, 0}}, 1, 1); // cancelled

    struct Case { bool inShopDown, releasedDown; int div; QList<qint64> garments; int lines; };
    // With neither button down the division is 0 and both kinds are listed; 1 keeps what is in the
    // shop and 2 what is released. When both are down, the shop's side wins and the division is 1.
    const Case cases[] = {
        {false, false, 0, {inShop, released}, 2},
        {true, false, 1, {inShop}, 1},
        {false, true, 2, {released}, 1},
        {true, true, 1, {inShop}, 1},
    };
    for (const Case &c : cases) {
        const int div = LaundryPayment::ChoiceDiv(c.inShopDown, c.releasedDown);
        EXPECT_EQ(div, c.div);
        const TDBHashMapList rows = LaundryPayment::SelectOutstandingAmt(customer, div);
        EXPECT_EQ(garmentsOf(rows), c.garments) << "division " << div;
        EXPECT_EQ(rows.size(), c.lines) << "only the unpaid line of the garment in the shop";
    }
}

// Three refusals leave three alerts in call order: an unchecked line, an empty list, then a
// checked line of the withdrawn customer. Comparing the whole list also proves that a refusal
// raises a single alert.
TEST_F(TabRules, TheReleaseRefusesNothingChosenAndAWithdrawnCustomer)
{
    EXPECT_FALSE(LaundryRelease::PrepareRelease(Grid({line(1, "03", 1, 5000, 0, false)}).model, customer));
    EXPECT_FALSE(LaundryRelease::PrepareRelease(Grid(TDBHashMapList{}).model, customer));
    EXPECT_FALSE(LaundryRelease::PrepareRelease(Grid({line(1, "03", 1, 5000, 0, true)}).model, withdrawn));
    EXPECT_EQ(presenter.alerts, (QStringList{LaundryRelease::NothingToRelease(), LaundryRelease::NothingToRelease(),
                                             LaundryRelease::WithdrawnCustomer()}));
    // The text holds a backslash followed by the letter n, two characters, and not a line break.
    EXPECT_EQ(LaundryRelease::NothingToRelease(), "출고처리할 상품이 없습니다.\\n출고처리할 상품을 선택해 주시기 바랍니다.");
}

TEST_F(TabRules, TheReleaseHandsOverPiecesAndWhatTheChosenLinesStillOwe)
{
    const qint64 coat = garment(customer, "03", {{12000, 12000}, {3000, 1000}}, 2);
    const qint64 shirt = garment(customer, "00", {{4000, 0}});
    const qint64 paid = garment(customer, "01", {{5000, 5000}});
    // All rows are chosen from the start.
    Grid grid(LaundryRelease::SelectNotOutList(customer), true);
    const auto handOver = LaundryRelease::PrepareRelease(grid.model, customer);
    ASSERT_TRUE(handOver);
    EXPECT_EQ(handOver->CustomerId, customer);
    // Pieces, not garments: the coat counts 2, the shirt and the paid garment 1 each.
    EXPECT_EQ(handOver->GoodCount, 4);
    // The charge handed over is the unpaid rest and not the price: the coat owes 2,000 and the
    // shirt 4,000, while the full charges would come to 24,000.
    EXPECT_EQ(handOver->RCharge, 6000);
    EXPECT_EQ(handOver->InAmt, 6000);
    // The release list holds garments still in the shop, so nothing can be owed here on released
    // ones.
    EXPECT_EQ(handOver->OutAmt, 0);
    EXPECT_EQ(goodsOf(handOver->Goods), (QList<qint64>{coat, shirt, paid}));

    // Only fully paid garments chosen: the dialog still opens, with nothing to pay.
    grid.chooseGarment(paid);
    const auto nothingOwed = LaundryRelease::PrepareRelease(grid.model, customer);
    ASSERT_TRUE(nothingOwed);
    EXPECT_EQ(nothingOwed->RCharge, 0);
    EXPECT_TRUE(presenter.alerts.isEmpty()) << presenter.alerts.join(u'|').toStdString();
}

TEST_F(TabRules, TheOutstandingPaymentChecksInOrderThenSplitsTheAmounts)
{
    EXPECT_FALSE(LaundryPayment::PreparePayment(Grid({line(1, "03", 1, 5000, 0, false)}).model, customer));
    // Lines whose unpaid parts cancel out owe nothing.
    EXPECT_FALSE(LaundryPayment::PreparePayment(
        Grid({line(1, "03", 1, 5000, 6000, true), line(1, "03", 1, 1000, 0, true)}).model, customer));
    // Has a checked line that owes 5,000, so it passes the first two checks and meets the one for
    // the withdrawn customer.
    EXPECT_FALSE(LaundryPayment::PreparePayment(Grid({line(1, "03", 1, 5000, 0, true)}).model, withdrawn));
    EXPECT_EQ(presenter.alerts, (QStringList{LaundryPayment::NothingToPay(), LaundryPayment::NoAmountToPay(),
                                             LaundryPayment::WithdrawnCustomer()}));

    // Made before the garment in the shop, so it comes first in the list of goods. It owes 20,000
    // - 5,000 = 15,000, the OutAmt below.
    const qint64 released = garment(customer, "04", {{20000, 5000}}, 3);
    const qint64 inShop = garment(customer, "03", {{8000, 0}, {2000, 0}}, 2);
    const auto handOver = LaundryPayment::PreparePayment(Grid(LaundryPayment::SelectOutstandingAmt(customer, 0), true).model, customer);
    ASSERT_TRUE(handOver);
    EXPECT_EQ(handOver->InAmt, 10000);
    EXPECT_EQ(handOver->OutAmt, 15000);
    // 3 pieces of the released garment and 2 of the one in the shop, whose two lines do not double
    // them.
    EXPECT_EQ(handOver->GoodCount, 5);
    EXPECT_EQ(goodsOf(handOver->Goods), (QList<qint64>{released, inShop}));
}

TEST_F(TabRules, AfterTheDialogsOkTheJobIsLoggedAndTheHostAndMainWindowAreTold)
{
    // Fixes the day that the log rows must carry as Job_Date.
    FixedClock clock{QStringLiteral("2024-06-14 11:00:00")};
    MessageSink host, mainWindow;
    SetMainWindowTarget(&mainWindow);
    LaundryRelease::Released(customer, &host);
    LaundryPayment::Paid(customer, &host);
    // Messages arrive through the event loop, so the test waits until both receivers have theirs
    // before it compares the sequences.
    ASSERT_TRUE(WaitFor([&] { return host.received.size() == 2 && mainWindow.received.size() >= 3; }, 10000));
    // The sink is a local object, so the target is cleared before the sink goes out of scope.
    SetMainWindowTarget(nullptr);
    EXPECT_EQ(host.received, (QList<int>{UM_CUSTOMER_CHANGED, UM_CUSTOMER_CHANGED}));
    // The first two come from Released and the last from Paid, which logs its job but does not ask
    // for a new release count.
    EXPECT_EQ(mainWindow.received, (QList<int>{UM_JOB_LOG_CHANGED, UM_RELEASE_COUNT_REFRESH, UM_JOB_LOG_CHANGED}));
    // Sorting by Job_Div puts the release before the payment, whichever row was written first.
    const TDBHashMapList logs = QueryRunner::Rows(db, "Select * From Tb_Customer_Job_Log Order by Job_Div");
    ASSERT_EQ(logs.size(), 2);
    EXPECT_EQ(logs[0].GetInt("Job_Div"), LaundryRelease::kJobDiv);
    EXPECT_EQ(logs[1].GetInt("Job_Div"), LaundryPayment::kJobDiv);
    EXPECT_EQ(logs[0].GetString("Job_Date"), "2024-06-14");
    EXPECT_EQ(logs[0].GetInt("Customer_Id"), customer);
}

TEST_F(TabRules, ADeliveryRequestIsKeptOrShownAsFailedWithNothingWritten)
{
    MessageSink mainWindow;
    SetMainWindowTarget(&mainWindow);
    ASSERT_TRUE(LaundryRelease::InsertDeliveryInfo(customer, "2024-06-15 12:00", "문 앞에 두세요"));
    // Storing the request and announcing it are separate calls; the refresh of the main window's
    // delivery count is checked after this one.
    LaundryRelease::DeliveryRequested();
    ASSERT_TRUE(WaitFor([&] { return !mainWindow.received.isEmpty(); }, 10000));
    EXPECT_EQ(mainWindow.received, QList<int>{UM_DELIVERY_COUNT_REFRESH});
    // Exactly one alert after both calls, the text of the success code.
    EXPECT_EQ(presenter.alerts, QStringList{gCodes.GetCodeName(ErrorCode::Success)});
    const TDBHashMapList requests = QueryRunner::Rows(db, "Select * From Tb_Delivery_Info");
    ASSERT_EQ(requests.size(), 1);
    const TDBHashMap &r = requests[0];
    EXPECT_EQ(r.GetInt("Customer_Id"), customer);
    EXPECT_EQ(r.GetInt("Cid_Idx"), 0);
    EXPECT_EQ(r.GetInt("Delivery_Div"), 1);
    EXPECT_EQ(r.GetInt("Delivery_Status"), 0);
    EXPECT_EQ(r.GetInt("Reg_Place"), 0);
    EXPECT_EQ(r.GetString("Request_Time"), "2024-06-15 12:00");
    EXPECT_EQ(r.GetString("Delivery_Content"), "문 앞에 두세요");
    EXPECT_EQ(r.GetString("Reg_Id"), "clerk1");
    EXPECT_EQ(r.GetString("Modify_Id"), "clerk1");
    // A stored request also leaves one journal row, which the failing case below builds on.
    EXPECT_EQ(QueryRunner::Scalar(db, "Select Count(*) From Tb_SyncData Where Table_Div = '054' And Job_Code = '00'").toInt(), 1);

    presenter.alerts.clear();
    // Makes the journal insert itself fail. If the request were written outside the transaction
    // that holds its journal row, it would survive the failure.
    QueryRunner::Exec(db, "Create Trigger Test_Fail After Insert On Tb_SyncData Begin Select Raise(Abort, 'disk full'); End");
    EXPECT_FALSE(LaundryRelease::InsertDeliveryInfo(customer, "2024-06-16 12:00", ""));
    SetMainWindowTarget(nullptr);
    EXPECT_EQ(presenter.alerts, QStringList{gCodes.GetCodeName(ErrorCode::Failed)});
    // The one row is the earlier successful request; the second left nothing.
    EXPECT_EQ(QueryRunner::Scalar(db, "Select Count(*) From Tb_Delivery_Info").toInt(), 1)
        << "the request whose journal row failed is rolled back with it";
}
