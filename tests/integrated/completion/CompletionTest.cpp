// The shop-wide completion's grid model and its operations on a shop of a few hundred garments:
// the due-date, staying and wardrobe lists, completion, move, cancellation, the completion
// messages (against a stub of the message service) and the spoken tag scans (against a
// recording stand-in for the speech program).
#include "CompletionShop.h"
#include "FixedClock.h"
#include "HttpStub.h"
#include "TempShop.h"
#include "WaitFor.h"

#include "foundation/uLog.h"
#include "foundation/uParams.h"
#include "foundation/uSyncDataTable.h"
#include "integrated/completion/uIntrCompleteData.h"
#include "integrated/completion/uIntrGarmentModel.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <gtest/gtest.h>

#include <memory>

using namespace CompletionShop;


// Each test loads the grid model from the shop's database, chooses rows through the model as a
// touch or a scan would, hands that model to an IntrComplete operation, and then reads the
// database or the model back to see the outcome. The choice lives in the model, so it carries from
// one call to the next: completion, move, cancellation and messages all work on what was chosen
// before. Two derived fixtures add what their tests listen with, one a message service stub and a
// log file, the other a recording speech program. Expected numbers come mostly from SQL run beside
// the model, or from Fill's fixed pattern of receptions.
class Completion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // These two values come back in the assertions: the user as Modify_Id, Backup_Id and
        // SEND_MSG_HIST_REG_ID, the join number as JOIN_NO in the message request.
        gLoginInfo.User_Id = QStringLiteral("kim");
        gLoginInfo.Join_No = QStringLiteral("J-2024");
        db = std::make_unique<TDBConnection>();
        db->DBOpen();
        Fill(*db);
    }

    // A null cell reads as 0, so a Sum over no rows compares equal to an empty model's count.
    // Tests that need rows to be there therefore assert a minimum size first.
    qint64 number(const QString &sql, const TDBHashMap &params = {}) { return Cell(*db, sql, params).toLongLong(); }
    QString text(const QString &sql, const TDBHashMap &params = {}) { return Cell(*db, sql, params).toString(); }
    qint64 completeCount(qint64 customer)
    {
        return number("Select Complete_Count From Tb_Customer Where Id = :Id", {{"Id", customer}});
    }
    // The first row of the garment that carries the tag.
    int rowOfTag(const QString &tag) const
    {
        // The search goes from the top, so where two garments share a tag the upper one is found.
        // It sees just the loaded rows, which lets the tests use -1 as proof that a garment is not
        // listed, whatever the database holds.
        for (int r = 0; r < model.RowCount(); ++r)
            if (model.Row(r).TagNo == tag)
                return r;
        return -1;
    }
    QSet<qint64> chosenGoods() const
    {
        QSet<qint64> goods;
        for (const TIntrChosenGarment &g : model.ChosenGarments())
            goods.insert(g.LaundryGoodIdx);
        return goods;
    }

    TempShop shop;
    // The tests compare against this instant literally: it is the Completion_Time of garments
    // completed here and the registration time of messages, and a reserved message is expected
    // half an hour later, at 12:00.
    FixedClock clock{QStringLiteral("2024-06-24 11:30:00")};
    // Held by pointer so that the connection opens in SetUp, once the shop and the clock exist.
    // Being declared after them it is also destroyed before them, so the connection is gone before
    // the shop is.
    std::unique_ptr<TDBConnection> db;
    TIntrGarmentModel model;
};

// ---------------------------------------------------------------- lists and choosing

TEST_F(Completion, DueListHoldsEveryLineOfTheGarmentsInWorkDueInThePeriod)
{
    model.Load(IntrComplete::SelectInComplete("2024-06-10", "2024-06-15"));
    // The join yields one record per service line, which is also what the grid shows. Count(*)
    // therefore gives rows and Count(Distinct g.Idx) garments.
    const QString inPeriod = " From Tb_Laundry_Good g Inner Join Tb_Laundry_Proc p On p.Laundry_Good_Idx = g.Idx"
                             " Where g.Laundry_Status in ('00', '01', '02') And p.Cancel_YN = 0"
                             "   And g.Out_Schedule_Date Between '2024-06-10' And '2024-06-15'";
    // Guards the loops and the Row(0) checks below against passing, or reading out of range, on an
    // empty list.
    ASSERT_GT(model.RowCount(), 20);
    EXPECT_EQ(model.RowCount(), number("Select Count(*)" + inPeriod));
    const qint64 garments = number("Select Count(Distinct g.Idx)" + inPeriod);
    // Seq starts at 1 and rises by one per garment, not per row, so the last row's number is the
    // number of garments.
    EXPECT_EQ(model.Row(model.RowCount() - 1).Seq, garments);
    // Pieces are summed over a sub-select of garment keys rather than over the join. A garment of
    // three lines and three pieces would otherwise add 9 instead of 3.
    EXPECT_EQ(model.TotalCount(), number("Select Sum(Good_Count) From Tb_Laundry_Good Where Idx in (Select g.Idx" + inPeriod + ")"));
    EXPECT_EQ(model.ChoiceCount(), 0);

    // Ordered by reception, garment and line; a garment's lines share its number.
    for (int r = 1; r < model.RowCount(); ++r) {
        const TIntrGarmentRow &a = model.Row(r - 1), &b = model.Row(r);
        EXPECT_LE(std::tuple(a.LaundryIdx, a.LaundryGoodIdx, a.LaundryProcIdx), std::tuple(b.LaundryIdx, b.LaundryGoodIdx, b.LaundryProcIdx));
        EXPECT_EQ(b.Seq, a.LaundryGoodIdx == b.LaundryGoodIdx ? a.Seq : a.Seq + 1);
        // The dates are yyyy-MM-dd strings, for which alphabetical order is date order, so a plain
        // string comparison is enough.
        EXPECT_GE(b.OutScheduleDate, QString("2024-06-10"));
        EXPECT_LE(b.OutScheduleDate, QString("2024-06-15"));
    }
    const TIntrGarmentRow &first = model.Row(0);
    // Dropping the first two characters removes the century: 2024-06-12 would show as 24-06-12,
    // with the time on a second line.
    EXPECT_EQ(model.DisplayText(0, TIntrGarmentModel::cxOutScheduleDate), first.OutScheduleDate.mid(2) + "\n(00:00)");
    EXPECT_EQ(model.DisplayText(0, TIntrGarmentModel::cxCustomerName),
              first.CustomerName + "\n(" + QString::number(first.CustomerId) + ")");
    // The tag's first digit is set apart with a hyphen, so 20002 shows as 2-0002.
    EXPECT_EQ(model.DisplayText(0, TIntrGarmentModel::cxTagNo), first.TagNo.left(1) + "-" + first.TagNo.mid(1));

    model.Load(IntrComplete::SelectInComplete("2024-06-15", "2024-06-10"));
    EXPECT_EQ(model.RowCount(), 0) << "a period that ends before it starts";
    EXPECT_EQ(model.TotalCount(), 0);
}

TEST_F(Completion, TouchingAGarmentOrAReceptionChoosesItWhole)
{
    model.Load(IntrComplete::SelectInComplete());
    // A garment of three lines and three pieces.
    int first = -1;
    // Rows are ordered by garment, so equal keys at r and r + 2 mean that the row between belongs
    // to the same garment. The bound r + 2 keeps the look-ahead inside the list, and first >= 0
    // ends the search at the first match.
    for (int r = 0; r + 2 < model.RowCount() && first < 0; ++r)
        if (model.Row(r).LaundryGoodIdx == model.Row(r + 2).LaundryGoodIdx && model.Row(r).Count == 3)
            first = r;
    ASSERT_GE(first, 0);
    EXPECT_EQ(model.GroupFirstRow(first + 2, TIntrGarmentModel::cxGoodName), first);
    // The run end is the last row of the group itself, not the one after it: a garment of three
    // lines starting at row 10 ends at 12.
    EXPECT_EQ(model.GroupRunEnd(first, TIntrGarmentModel::cxGoodName), first + 2);
    // The touch lands on the middle line, to show that any line stands for the whole garment. The
    // last argument is the force flag: false flips the choice, true leaves the garment chosen
    // whatever it was before.
    model.ToggleChoiceGroup(first + 1, TIntrGarmentModel::cxProcName, false);
    for (int r = first; r <= first + 2; ++r)
        EXPECT_TRUE(model.Row(r).Check) << r;
    EXPECT_EQ(model.ChoiceCount(), 3) << "three pieces count once";
    model.ToggleChoiceGroup(first, TIntrGarmentModel::cxTagNo, true);
    EXPECT_EQ(model.ChoiceCount(), 3) << "forcing keeps the garment chosen";
    model.ToggleChoiceGroup(first, TIntrGarmentModel::cxTagNo, false);
    EXPECT_EQ(model.ChoiceCount(), 0);

    // A reception touched anywhere on its reception cells: all its garments, then none.
    const qint64 reception = model.Row(first).LaundryIdx;
    const int last = model.RowCount() - 1;
    // The column decides the scope: on the customer cell the touch covers the reception, where the
    // goods, line and tag cells above covered one garment. The garment was just unchosen, so this
    // touch turns the reception on.
    model.ToggleChoiceGroup(first + 2, TIntrGarmentModel::cxCustomerName, false);
    qint64 expected = 0;
    for (const TIntrChosenGarment &g : model.ChosenGarments())
        expected += number("Select Good_Count From Tb_Laundry_Good Where Idx = :Idx", {{"Idx", g.LaundryGoodIdx}});
    EXPECT_EQ(model.ChoiceCount(), expected);
    // Garments of the reception that are completed or released are not in this list, so the choice
    // is compared with those still in work, not with the whole reception.
    EXPECT_EQ(qsizetype(model.ChosenGarments().size()),
              number("Select Count(*) From Tb_Laundry_Good Where Laundry_Idx = :Idx And Laundry_Status in ('00','01','02')",
                     {{"Idx", reception}}));
    EXPECT_TRUE(model.ReceptionChosen(first));
    // The last row must be unchosen if it belongs to another reception. If it happens to be of the
    // same one, the condition is false at once and the check passes without saying anything.
    EXPECT_FALSE(model.Row(last).LaundryIdx != reception && model.Row(last).Check);
    model.ToggleChoiceGroup(first, TIntrGarmentModel::cxLaundryIdx, false);
    EXPECT_TRUE(model.ChosenGarments().isEmpty());

    model.SetAllChoice(true);
    EXPECT_EQ(model.ChoiceCount(), model.TotalCount());
    model.SetAllChoice(false);
    EXPECT_EQ(model.ChoiceCount(), 0);
}

// ---------------------------------------------------------------- completion

TEST_F(Completion, CompletionPutsTheChosenGarmentsIntoOneWardrobeAndCountsEachGarmentOnce)
{
    model.Load(IntrComplete::SelectInComplete());
    // Taken before the completion so that the drop can be checked as exactly four garments.
    const qint64 staying = number("Select Count(*) From Tb_Laundry_Good Where Laundry_Status in ('00','01','02')");
    // Reception k = 6 (customer 7): three garments in work, one of three pieces; and the garment in
    // process of the mixed reception k = 5 (customer 6).
    const int multi = rowOfTag(TagOf(16));
    const int mixed = rowOfTag(TagOf(13));
    ASSERT_GE(multi, 0);
    ASSERT_GE(mixed, 0);
    // The reception time is a reception cell, so this takes garments 14, 15 and 16 together. The
    // count on the next line is a garment cell and takes garment 13 alone, which makes the four
    // expected below.
    model.ToggleChoiceGroup(multi, TIntrGarmentModel::cxRecvTime, false);
    model.ToggleChoiceGroup(mixed, TIntrGarmentModel::cxCount, false);
    // Copied before the completion, so the loop below checks the garments that were chosen then,
    // whatever the model holds afterwards.
    const QList<TIntrChosenGarment> chosen = model.ChosenGarments();
    ASSERT_EQ(chosen.size(), 4);
    const qint64 before7 = completeCount(7), before6 = completeCount(6);

    IntrComplete::UpdateLaundryComplete(model, 12);

    for (const TIntrChosenGarment &g : chosen) {
        const TDBHashMap row = Rows(*db, "Select * From Tb_Laundry_Good Where Idx = :Idx", {{"Idx", g.LaundryGoodIdx}}).value(0);
        EXPECT_EQ(row.GetString("Laundry_Status"), "03");
        EXPECT_EQ(row.GetString("Completion_Time"), "2024-06-24 11:30:00.000");
        EXPECT_EQ(row.GetInt("Wardrobe_No"), 12);
        EXPECT_EQ(row.GetString("Modify_Id"), "kim");
    }
    // The customer's count goes up per garment, not per piece or per line: counting pieces would
    // add at least 5 for these three garments.
    EXPECT_EQ(completeCount(7), before7 + 3) << "three garments, one of them of three pieces";
    EXPECT_EQ(completeCount(6), before6 + 1);
    EXPECT_EQ(number("Select Count(*) From Tb_Laundry_Good Where Laundry_Status in ('00','01','02')"), staying - 4);
    // One garment row and one customer row journalled per garment, in that order.
    QStringList journal;
    // Idx gives the order in which the entries were written. The whole journal is compared, so an
    // extra entry of another table or a different order fails as well.
    for (const TDBHashMap &row : Rows(*db, "Select Table_Div, Job_Code From Tb_SyncData Order by Idx"))
        journal.append(row.GetString("Table_Div") + "/" + row.GetString("Job_Code"));
    QStringList expected;
    for (int i = 0; i < 4; ++i)
        expected << TableDiv::LaundryGood + "/" + JobCode::Update << TableDiv::Customer + "/" + JobCode::Update;
    EXPECT_EQ(journal, expected);

    // The reload leaves the completed garments out.
    model.Load(IntrComplete::SelectInComplete());
    EXPECT_EQ(rowOfTag(TagOf(16)), -1);
    EXPECT_EQ(model.ChoiceCount(), 0);
}

TEST_F(Completion, ACompletionThatFailsChangesNothing)
{
    model.Load(IntrComplete::SelectInComplete());
    // Garment 1 is reception k = 0 of customer 1, garment 2 belongs to k = 1 of customer 2. Two
    // different customers are needed so that deleting one breaks the second garment and leaves the
    // first one writable.
    model.ToggleChoiceGroup(rowOfTag(TagOf(1)), TIntrGarmentModel::cxTagNo, false);
    model.ToggleChoiceGroup(rowOfTag(TagOf(2)), TIntrGarmentModel::cxTagNo, false);
    ASSERT_EQ(model.ChosenGarments().size(), 2);
    const qint64 before = completeCount(1);
    // The second garment's customer leaves the register after the list was loaded: its garment
    // fails after the first one was written.
    Exec(*db, "Delete From Tb_Customer Where Id = 2");

    EXPECT_THROW(IntrComplete::UpdateLaundryComplete(model, 3), std::exception);

    // Both garments must show the status Fill gave them, received for the first and in process for
    // the second. The first is the telling one: it had already been written when the second
    // failed, so its old status shows that the completion is undone as a unit.
    EXPECT_EQ(text("Select Laundry_Status From Tb_Laundry_Good Where Tag_No = :Tag", {{"Tag", TagOf(1)}}), "00");
    EXPECT_EQ(text("Select Laundry_Status From Tb_Laundry_Good Where Tag_No = :Tag", {{"Tag", TagOf(2)}}), "01");
    EXPECT_EQ(completeCount(1), before);
    // The journal entries of the first garment have to vanish with its update; otherwise a change
    // that never took place would stay recorded.
    EXPECT_EQ(number("Select Count(*) From Tb_SyncData"), 0);
    EXPECT_EQ(model.ChosenGarments().size(), 2) << "the choice stays for another try";
}

TEST_F(Completion, StayingListHoldsEveryGarmentInWorkWhateverItsDate)
{
    // Two dates far on either side of June 2024, so a list that still applied some period would
    // lose at least one of them.
    AddReception(*db, 3, "2023-01-05", {"02"}, {"31001"});
    AddReception(*db, 3, "2025-03-05", {"00"}, {"31002"});
    model.Load(IntrComplete::SelectInComplete());
    EXPECT_EQ(model.RowCount(), number("Select Count(*) From Tb_Laundry_Good g Inner Join Tb_Laundry_Proc p"
                                       " On p.Laundry_Good_Idx = g.Idx Where g.Laundry_Status in ('00','01','02')"));
    EXPECT_GE(rowOfTag("31001"), 0) << "due long ago";
    EXPECT_GE(rowOfTag("31002"), 0) << "due far ahead";
    for (int r = 0; r < model.RowCount(); ++r)
        ASSERT_NE(model.Row(r).TagNo, TagOf(12)) << "a completed garment is not staying";
}

// ---------------------------------------------------------------- wardrobe

TEST_F(Completion, WardrobeListsOneSlotOrEverySlot)
{
    // Wardrobe 0 asks for all slots; a positive number asks for that slot alone.
    model.Load(IntrComplete::SelectLaundry(0));
    EXPECT_EQ(model.RowCount(), number("Select Count(*) From Tb_Laundry_Good g Inner Join Tb_Laundry_Proc p"
                                       " On p.Laundry_Good_Idx = g.Idx Where g.Laundry_Status = '03'"));
    // By Fill's pattern slot 7 holds just the first garments of mixed receptions. A fully
    // completed reception has k % 6 = 3, so k is odd, while slot 7 needs k % 20 = 6, which is
    // even.
    model.Load(IntrComplete::SelectLaundry(7));
    ASSERT_GT(model.RowCount(), 0);
    for (int r = 0; r < model.RowCount(); ++r)
        EXPECT_EQ(model.Row(r).WardrobeNo, 7);
    EXPECT_EQ(model.DisplayText(0, TIntrGarmentModel::cxCompleteTime), model.Row(0).CompletionTime.mid(2, 8) + "\n(15:00)");
}

TEST_F(Completion, MovingKeepsTheGarmentsCompletedAtTheirCompletionTime)
{
    model.Load(IntrComplete::SelectLaundry(7));
    // At least two rows; the goods cell chooses a single garment, so a move that took the whole
    // slot would show in the one journal entry expected below.
    ASSERT_GE(model.RowCount(), 2);
    model.ToggleChoiceGroup(0, TIntrGarmentModel::cxGoodName, false);
    const qint64 moved = model.Row(0).LaundryGoodIdx;
    const QString completed = model.Row(0).CompletionTime;
    // The sum runs over all customers, so a count raised or lowered for the wrong customer would
    // show too, unless another change offset it.
    const qint64 counts = number("Select Sum(Complete_Count) From Tb_Customer");

    IntrComplete::MoveWadrobe(model, 12);

    const TDBHashMap row = Rows(*db, "Select * From Tb_Laundry_Good Where Idx = :Idx", {{"Idx", moved}}).value(0);
    EXPECT_EQ(row.GetString("Laundry_Status"), "03");
    EXPECT_EQ(row.GetString("Completion_Time"), completed);
    EXPECT_EQ(row.GetInt("Wardrobe_No"), 12);
    EXPECT_EQ(row.GetString("Modify_Id"), "kim");
    EXPECT_EQ(number("Select Sum(Complete_Count) From Tb_Customer"), counts);
    EXPECT_EQ(number("Select Count(*) From Tb_SyncData Where Table_Div = :Div", {{"Div", TableDiv::LaundryGood}}), 1);
    model.Load(IntrComplete::SelectLaundry(7));
    for (int r = 0; r < model.RowCount(); ++r)
        EXPECT_NE(model.Row(r).LaundryGoodIdx, moved);
}

TEST_F(Completion, CancellingPutsGarmentsBackAndNeverCountsBelowZero)
{
    // Customer 30 with two completed garments but a completed count of 1.
    const qint64 laundry = AddReception(*db, 30, "2024-06-20", {"03", "03"}, {"81001", "81002"}, 3);
    // The count is set lower than the number of garments to cancel. The journal is then emptied,
    // so that the entry counts below hold what the cancellation writes and nothing from setting up
    // the reception.
    Exec(*db, "Update Tb_Customer Set Complete_Count = 1 Where Id = 30");
    Exec(*db, "Delete From Tb_SyncData");
    model.Load(IntrComplete::SelectLaundry(0));
    // The customer cell chooses the whole reception, so one touch on the first garment takes both.
    model.ToggleChoiceGroup(rowOfTag("81001"), TIntrGarmentModel::cxCustomerName, false);
    ASSERT_EQ(model.ChosenGarments().size(), 2);

    IntrComplete::CancelCompletion(model);

    for (const TDBHashMap &row : Rows(*db, "Select * From Tb_Laundry_Good Where Laundry_Idx = :Idx", {{"Idx", laundry}})) {
        // A cancelled garment goes back to received, with no completion time and wardrobe 0 for no
        // slot.
        EXPECT_EQ(row.GetString("Laundry_Status"), "00");
        EXPECT_TRUE(row.GetVariant("Completion_Time").isNull());
        EXPECT_EQ(row.GetInt("Wardrobe_No"), 0);
    }
    // The first garment takes the count from 1 to 0, and the second must leave it there instead of
    // making it -1.
    EXPECT_EQ(completeCount(30), 0);
    // The customer is backed up once per garment, so the same customer has two backup rows after
    // one cancellation.
    EXPECT_EQ(number("Select Count(*) From Tb_Customer_Backup Where Id = 30 And Backup_Id = 'kim'"), 2);
    // Garment, backup and customer per garment; a garment of three lines is written once.
    EXPECT_EQ(number("Select Count(*) From Tb_SyncData Where Table_Div = :Div", {{"Div", TableDiv::LaundryGood}}), 2);
    EXPECT_EQ(number("Select Count(*) From Tb_SyncData Where Table_Div = :Div", {{"Div", TableDiv::CustomerBackup}}), 2);
    model.Load(IntrComplete::SelectLaundry(0));
    EXPECT_EQ(rowOfTag("81001"), -1);
}

// ---------------------------------------------------------------- completion messages

class CompletionMessages : public Completion
{
protected:
    // The base comes first because AddSenderNumber needs the open database. The log goes into the
    // temporary shop's folder, where logText reads it back.
    void SetUp() override
    {
        Completion::SetUp();
        gInstallConfig.MessageServiceUrl = stub.url();
        ConfigureLogger(shop.path("log/completion.log"), true);
        AddSenderNumber(*db, "02-555-1234");
    }
    // TearDown runs before the fixture's members are destroyed, so the log file is closed while
    // the shop folder that holds it still exists.
    void TearDown() override { CloseLogger(); }
    QString logText() const
    {
        QFile log(shop.path("log/completion.log"));
        // An unreadable log gives an empty text, so a check for an entry fails in the ordinary
        // way.
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }
    // ASSERT_GE leaves just this helper, not the test that called it: a tag that is not listed is
    // reported and skipped, and the test goes on with a smaller choice.
    void choose(const QString &tag, int column = TIntrGarmentModel::cxTagNo)
    {
        const int row = rowOfTag(tag);
        ASSERT_GE(row, 0) << tag.toStdString();
        model.ToggleChoiceGroup(row, column, false);
    }
    HttpStub stub;
};

TEST_F(CompletionMessages, OneMessagePerWhollyCompletedReceptionInOneRequest)
{
    // Automatic, of type LMS and with Reserved_Div 1. The line break in the text and the
    // reservation are both checked in the request further down.
    AddCompletionTemplate(*db, "{#고객명}님 세탁물 {#건수}점 완성\r\n{#접수금액}원 {#총미수}", 1, "LMS", 1);
    // Two garments of two pieces each, so the piece count in the message must be 4, not 2.
    const qint64 whole = AddReception(*db, 5, "2024-06-21", {"01", "02"}, {"51001", "51002"}, 1, 2);
    const qint64 again = AddReception(*db, 5, "2024-06-22", {"00"}, {"51003"});
    const qint64 earlier = AddReception(*db, 8, "2024-06-21", {"01", "04", "05"}, {"81101", "81102", "81103"});
    const qint64 partly = AddReception(*db, 9, "2024-06-21", {"01", "01"}, {"91001", "91002"});
    AddReception(*db, 38, "2024-06-21", {"01"}, {"38001"});
    const qint64 orphan = AddReception(*db, 39, "2024-06-21", {"01"}, {"39001"});
    AddReception(*db, 40, "2024-06-21", {"01"}, {"40001"});
    Exec(*db, "Update Tb_Customer Set Phone_No = '' Where Id = 40");
    model.Load(IntrComplete::SelectInComplete());
    // The reception cell takes 51001 and 51002 together. The later calls use the tag cell and take
    // one garment each, which leaves 91002 in process and its reception incomplete.
    choose("51001", TIntrGarmentModel::cxLaundryIdx);
    choose("51003");
    choose("81101");
    choose("91001");
    choose("38001");
    choose("39001");
    choose("40001");
    // Customer 39 has to be deleted after this call, not before: a completion whose customer is
    // missing throws and would undo all the others.
    IntrComplete::UpdateLaundryComplete(model, 4);
    // The customer leaves the register between the completion and the message.
    Exec(*db, "Delete From Tb_Customer Where Id = 39");

    // Seven receptions were touched and three qualify: both of customer 5 and the one of customer
    // 8. Customer 9's is incomplete, 38 refuses messages, 39 is no longer registered and 40 has no
    // phone number.
    EXPECT_EQ(IntrComplete::SendLaunryMsg(model), 3);
    ASSERT_TRUE(stub.waitForRequests(1));
    const HttpStub::Request request = stub.requests().at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/v1/msg/postMessage");
    // A missing level in the JSON turns into an empty value in Qt rather than an error, so a
    // request of another shape ends as size 0 in the assertion below.
    const QJsonArray messages = QJsonDocument::fromJson(QByteArray::fromStdString(request.body))
                                    .object()["DATA"].toArray().at(0).toObject()["SEND_MSG_HIST"].toArray();
    ASSERT_EQ(messages.size(), 3);
    const QJsonObject first = messages.at(0).toObject();
    EXPECT_EQ(first["CUST_NO"].toInt(), 5);
    EXPECT_EQ(first["CUST_PHONE_NUMBER"].toString(), "01030000005");
    // The sender was registered as 02-555-1234; the request carries its digits without the
    // hyphens.
    EXPECT_EQ(first["CALLBACK_PHONE_NUMBER"].toString(), "025551234");
    // The template's CR LF arrives as a backslash followed by the letter n, two characters even
    // after the JSON has been parsed, hence the doubled backslash here.
    EXPECT_EQ(first["SEND_MSG_HIST_SEND_TEXT"].toString(), "고객05님 세탁물 4점 완성\\n0원 0");
    EXPECT_EQ(first["SEND_MSG_HIST_SEND_TYPE_CD"].toString(), "S002500003");
    EXPECT_EQ(first["SEND_MSG_HIST_SEND_MESSAGE_TYPE_CD"].toString(), "S002900005");
    EXPECT_EQ(first["SEND_MSG_HIST_FILE_ATTACH_YN"].toString(), "N");
    EXPECT_EQ(first["SEND_MSG_HIST_SEND_DATE"].toString(), "2024-06-24 12:00:00") << "Reserved_Div 1: half an hour on";
    EXPECT_EQ(first["SEND_MSG_HIST_REG_DATE"].toString(), "2024-06-24 11:30:00");
    EXPECT_EQ(first["SEND_MSG_HIST_REG_ID"].toString(), "kim");
    EXPECT_EQ(first["JOIN_NO"].toString(), "J-2024");
    // The second reception of the same customer has its own count; a reception whose other
    // garments were released or cancelled before counts them and is wholly completed.
    EXPECT_EQ(messages.at(1).toObject()["CUST_NO"].toInt(), 5);
    EXPECT_EQ(messages.at(1).toObject()["SEND_MSG_HIST_SEND_TEXT"].toString(), "고객05님 세탁물 1점 완성\\n0원 0");
    EXPECT_EQ(messages.at(2).toObject()["CUST_NO"].toInt(), 8);
    EXPECT_EQ(messages.at(2).toObject()["SEND_MSG_HIST_SEND_TEXT"].toString(), "고객08님 세탁물 3점 완성\\n0원 0");
    // The dropped message leaves a trace that names the reception and the customer, while the
    // messages of the other receptions still go out.
    EXPECT_TRUE(logText().contains(QStringLiteral("Reception %1: customer 39").arg(orphan))) << logText().toStdString();
    EXPECT_TRUE(logText().contains("uFunction.SendLaunryMsg"));
    (void)whole;
    (void)again;
    (void)earlier;
    (void)partly;
}

TEST_F(CompletionMessages, AReceptionSplitByASearchIsChosenWholeAndToldOfOnce)
{
    AddCompletionTemplate(*db, "{#고객명}님 {#건수}점");
    AddReception(*db, 20, "2024-06-21", {"01", "01"}, {"61001", "61002"});
    AddReception(*db, 21, "2024-06-21", {"00"}, {"62001"});
    // Just one of the two garments is moved out of the period. The load for 2024-06-24 then lists
    // 61001 without 61002, and the search has to append 61002 at the end, below customer 21's
    // garment.
    Exec(*db, "Update Tb_Laundry_Good Set Out_Schedule_Date = '2024-07-30' Where Tag_No = '61002'");
    model.Load(IntrComplete::SelectInComplete("2024-06-24", "2024-06-24"));
    ASSERT_EQ(rowOfTag("61002"), -1);
    IntrComplete::Search(model, TIntrTab::DueDate, "61002", TIntrGarmentModel::skTagNo, {});
    const int listed = rowOfTag("61001"), appended = rowOfTag("61002");
    ASSERT_GE(listed, 0);
    ASSERT_EQ(appended, model.RowCount() - 1);
    ASSERT_GT(appended, listed + 1) << "the reception's rows are apart";
    // Either part of the reception touched: the whole reception changes.
    model.ToggleChoiceGroup(listed, TIntrGarmentModel::cxCustomerName, false);
    EXPECT_TRUE(model.Row(listed).Check && model.Row(appended).Check);
    model.ToggleChoiceGroup(appended, TIntrGarmentModel::cxRecvTime, false);
    EXPECT_FALSE(model.Row(listed).Check || model.Row(appended).Check);
    model.ToggleChoiceGroup(appended, TIntrGarmentModel::cxLaundryIdx, false);
    // The three touches went on, off and on again, so the reception is chosen when it is
    // completed.
    ASSERT_EQ(model.ChosenGarments().size(), 2);

    IntrComplete::UpdateLaundryComplete(model, 4);
    // The reception's rows are not adjacent, so grouping by neighbouring rows would give two
    // messages. One message counting both garments is expected.
    EXPECT_EQ(IntrComplete::SendLaunryMsg(model), 1);
    ASSERT_TRUE(stub.waitForRequests(1));
    const QJsonArray messages = QJsonDocument::fromJson(QByteArray::fromStdString(stub.requests().at(0).body))
                                    .object()["DATA"].toArray().at(0).toObject()["SEND_MSG_HIST"].toArray();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.at(0).toObject()["SEND_MSG_HIST_SEND_TEXT"].toString(), "고객20님 2점");
}

TEST_F(CompletionMessages, NoRequestWhenNoReceptionOrNoTemplateQualifies)
{
    model.Load(IntrComplete::SelectInComplete());
    choose(TagOf(2)); // one of two garments of reception k = 1
    IntrComplete::UpdateLaundryComplete(model, 4);
    // No template of the kind; then one not marked automatic; then one that is, for a partly
    // completed reception only.
    EXPECT_EQ(IntrComplete::SendLaunryMsg(model), 0);
    // autoSend is 0, so the template exists but must not be used on its own.
    AddCompletionTemplate(*db, "{#고객명}", 0);
    EXPECT_EQ(IntrComplete::SendLaunryMsg(model), 0);
    Exec(*db, "Update Tb_Msg_Template Set Auto_Send = 1");
    // The template now qualifies but garment 3, the other one of the reception, is still in
    // process.
    EXPECT_EQ(IntrComplete::SendLaunryMsg(model), 0);
    Exec(*db, "Update Tb_Msg_Setting Set Callback_No = '123'");
    choose(TagOf(3));
    IntrComplete::UpdateLaundryComplete(model, 4);
    EXPECT_EQ(IntrComplete::SendLaunryMsg(model), 0) << "a sender number of three digits is no sender";
    Exec(*db, "Update Tb_Msg_Setting Set Callback_No = '1588-0000'");
    EXPECT_EQ(IntrComplete::SendLaunryMsg(model), 1);
    ASSERT_TRUE(stub.waitForRequests(1));
    // The four earlier calls that returned 0 must not have reached the service either, so the stub
    // has seen this one request in total.
    EXPECT_EQ(stub.requestCount(), 1u);
}

// ---------------------------------------------------------------- spoken tag scans

class CompletionScans : public Completion
{
protected:
    void SetUp() override
    {
        Completion::SetUp();
        InstallRecordingSpeech();
    }
    struct Case {
        const char *what;
        QString text;
        int kind;
        QString spoken;       // what the counter says; empty: nothing
        // A running total over the scans, since choices stay from one case to the next. It counts
        // garments, not lines or pieces.
        int chosenGarments;   // garments chosen after the scan
    };
    // Runs the scans in order on the tab; each spoken notice has reached the speech program
    // before the next scan, and nothing else was spoken.
    void scan(TIntrTab tab, const QList<Case> &cases)
    {
        QStringList expected;
        for (const Case &c : cases) {
            QString failed;
            // Search reports a failure through the callback, so the message is kept and checked
            // for each case. Otherwise an error could pass for a scan that rightly says nothing.
            const TIntrScan result = IntrComplete::Search(model, tab, c.text, c.kind,
                                                          [&](const std::exception &e) { failed = e.what(); });
            EXPECT_TRUE(failed.isEmpty()) << failed.toStdString();
            EXPECT_EQ(result.Spoken, c.spoken) << c.what;
            EXPECT_EQ(model.ChosenGarments().size(), c.chosenGarments) << c.what;
            if (!c.spoken.isEmpty()) {
                expected.append(c.spoken);
                // Speech is delivered apart from the call, so the scan waits until as many lines
                // are recorded as expected so far. That keeps the notices in the order of the
                // cases.
                EXPECT_TRUE(WaitFor([&] { return SpokenLines().size() >= expected.size(); })) << c.what;
            }
        }
        // Compares the full record, so a line spoken in a case that should be silent shows up here
        // as an extra entry.
        EXPECT_EQ(SpokenLines(), expected);
    }
};

TEST_F(CompletionScans, StayingTabChoosesListedGarmentsAndSaysWhatItChose)
{
    // Two listed garments share a tag; garment 11 is released, 99999 unknown.
    AddReception(*db, 12, "2024-06-20", {"01", "00"}, {"55555", "55555"}, 2);
    model.Load(IntrComplete::SelectInComplete());
    const int rows = model.RowCount();
    const QString first = model.Row(rowOfTag(TagOf(1))).GoodName;
    const int reception = int(model.Row(rowOfTag(TagOf(4))).LaundryIdx);
    // The chosen total goes 1 for garment 1, stays there for the repeat and the two misses, rises
    // by 2 for the shared tag and by 3 for reception k = 2 with garments 4 to 6, giving 6. The
    // repeat is scanned as 2-0001, so the hyphenated form must match too. The notice for two
    // garments names the second, 바지.
    scan(TIntrTab::Staying, {
        {"a listed garment", TagOf(1), TIntrGarmentModel::skTagNo, first, 1},
        {"the same tag again", TagOf(1).left(1) + "-" + TagOf(1).mid(1), TIntrGarmentModel::skTagNo, "택번호 중복", 1},
        {"an unknown tag", "99999", TIntrGarmentModel::skTagNo, "", 1},
        {"a released garment", TagOf(11), TIntrGarmentModel::skTagNo, "", 1},
        {"a tag of two garments", "55555", TIntrGarmentModel::skTagNo, "바지 포함 두건 조회", 3},
        {"a reception number", "A" + QString::number(reception), TIntrGarmentModel::skLaundryIdx, "", 6},
    });
    EXPECT_EQ(model.RowCount(), rows) << "the staying tab only chooses among the listed rows";
}

TEST_F(CompletionScans, DueDateTabAppendsWhatItFindsAndSaysIt)
{
    model.Load(IntrComplete::SelectInComplete("2024-06-04", "2024-06-05"));
    // Garment 16 (reception k = 6, due 2024-06-10) lies outside the period; garment 2 inside.
    ASSERT_EQ(rowOfTag(TagOf(16)), -1);
    ASSERT_GE(rowOfTag(TagOf(2)), 0);
    const int rows = model.RowCount();
    // Unlike on the staying tab, a garment already in the list is announced as a duplicate even
    // when it was not yet chosen. It is chosen all the same, which takes the total from 1 to 2.
    scan(TIntrTab::DueDate, {
        {"a garment due later", TagOf(16), TIntrGarmentModel::skTagNo, "바지", 1},
        {"the same tag again", TagOf(16), TIntrGarmentModel::skTagNo, "택번호 중복", 1},
        {"a listed garment", TagOf(2), TIntrGarmentModel::skTagNo, "택번호 중복", 2},
        {"an unknown tag", "99999", TIntrGarmentModel::skTagNo, "", 2},
        {"a released garment", TagOf(11), TIntrGarmentModel::skTagNo, "", 2},
    });
    EXPECT_EQ(model.RowCount(), rows + 1) << "garment 16 has one line, appended once";
    EXPECT_EQ(model.Row(model.RowCount() - 1).TagNo, TagOf(16));
}

TEST_F(CompletionScans, WardrobeTabFindsCompletedGarmentsInEveryWardrobe)
{
    model.Load(IntrComplete::SelectLaundry(7));
    // Reception k = 51 hangs in wardrobe 12; its garment 129 has two lines.
    const int rows = model.RowCount();
    const QString name = QString::fromUtf8("니트");
    // The search looks beyond the loaded slot but still just among completed garments, so one in
    // work and one released are not found and the total stays 1.
    scan(TIntrTab::Wardrobe, {
        {"a garment of another wardrobe", TagOf(129), TIntrGarmentModel::skTagNo, name, 1},
        {"the same tag again", TagOf(129), TIntrGarmentModel::skTagNo, "택번호 중복", 1},
        {"a garment still in work", TagOf(1), TIntrGarmentModel::skTagNo, "", 1},
        {"a released garment", TagOf(11), TIntrGarmentModel::skTagNo, "", 1},
    });
    EXPECT_EQ(model.RowCount(), rows + 2) << "both lines of garment 129, once";
    // Garment 129 is the one chosen garment, so the move brings it from wardrobe 12 into 7, and
    // the fresh load of slot 7 must now list it without a search.
    IntrComplete::MoveWadrobe(model, 7);
    model.Load(IntrComplete::SelectLaundry(7));
    EXPECT_GE(rowOfTag(TagOf(129)), 0);
}
