/*
 * Runs the changes a clerk can make to a received garment and its order lines, and compares the
 * database before and after. A test saves a reception, sets a callback in dialogs that plays the
 * clerk's answer, and calls one TLaundryModify operation with the record of a line. It then reads
 * back the rows, the customer's unpaid amount and the journal. The outcome tells the cases apart:
 * Refused before a dialog opens, Unchanged when nothing differs, Failed when the transaction turns
 * the change down, and committed otherwise. The answer has to be set before the operation is
 * called, since the dialog opens inside it.
 */
#include "ModifyFixture.h"

#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"

#include <gtest/gtest.h>

namespace {

using Operation = TModifyOutcome (TLaundryModify::*)(const TModifyRecord &);

class AttributeChanges : public ModifyShop
{
protected:
    void SetUp() override
    {
        // The override hides the base setup, which has to run first: the inserts below need db()
        // and refer to goods group 1.
        ModifyShop::SetUp();
        // Goods 3: dry cleaning 9,000 at the normal grade, 15,000 at the high grade; goods 4 retired.
        QueryRunner::Exec(db(), "Insert Into Tb_Good(Idx, Group_Idx, Name, Status, Charge01, Charge11)"
                                " Values(3, 1, '코트', 0, 9000, 15000)");
        // Status 1 marks goods as retired; the price is there so that only the status can keep
        // them from being chosen.
        QueryRunner::Exec(db(), "Insert Into Tb_Good(Idx, Group_Idx, Name, Status, Charge01) Values(4, 1, '폐기', 1, 1000)");
        // The journal is emptied last, so rows found in it later were written after the setup.
        QueryRunner::Exec(db(), "Delete From Tb_SyncData");
    }
    // Makes the goods dialog answer OK with these goods and this grade; grade 0 is priced from
    // Charge01. The values are captured by copy because the dialog opens after this method has
    // returned.
    void chooseGood(qint64 idx, int div)
    {
        dialogs.good = [idx, div](qint64 &goodIdx, int &goodDiv) {
            goodIdx = idx;
            goodDiv = div;
            return int(mrOk);
        };
    }
};

// One row of the refusal table: an operation, a garment status it must turn down and the exact
// text it shows.
struct StatusRefusal
{
    // Goes into the scoped trace, so a failure inside the loop names its row.
    const char *name;
    Operation op;
    const char *status;
    QString text;
};

// The texts hold a backslash followed by the letter n, not a line break, and are compared exactly.
// Which statuses are refused depends on the operation: the completion time is refused for 00, 01
// and 02 as well as for cancelled garments, while the release time is refused for 03 and 06 with
// the same text because it needs a released garment.
const StatusRefusal kStatusRefusals[] = {
    {"goods_cancelled", &TLaundryModify::ChangeGoodName, "05", "취소된 상품입니다.\\n취소 상품은 상품명을 변경할 수 없습니다."},
    {"goods_released", &TLaundryModify::ChangeGoodName, "04", "출고된 상품입니다.\\n출고 상품은 상품명을 변경할 수 없습니다."},
    {"tag_cancelled", &TLaundryModify::ChangeTagNo, "05", "취소된 상품입니다.\\n취소 상품은 택번호 및 색상을 변경할 수 없습니다."},
    {"tag_released", &TLaundryModify::ChangeTagNo, "04", "이미 출고된 상품입니다.\\n출고 상품은 택번호 및 색상을 변경할 수 없습니다."},
    {"completion_received", &TLaundryModify::ChangeCompletionTime, "00",
     "접수상태인 상품입니다.\\n접수상태에서는 상품의 완성일자를 변경할 수 없습니다."},
    {"completion_in_process", &TLaundryModify::ChangeCompletionTime, "01", "처리중인 상품입니다.\\n처리중인 상품은 완성일자를 변경할 수 없습니다."},
    {"completion_at_factory", &TLaundryModify::ChangeCompletionTime, "02",
     "공장전송된 상품입니다.\\n공장전송된 상품은 완성일자를 변경할 수 없습니다."},
    {"completion_cancelled", &TLaundryModify::ChangeCompletionTime, "05", "취소된 상품입니다.\\n취소된 상품은 완성일자를 변경할 수 없습니다."},
    {"schedule_released", &TLaundryModify::ChangeOutScheduleDay, "04", "출고된 상품입니다.\\n출고된 상품은 출고예정 일자를 변경할 수 없습니다."},
    {"schedule_cancelled", &TLaundryModify::ChangeOutScheduleDay, "05", "취소된 상품입니다.\\n취소된 상품은 출고예정 일자를 변경할 수 없습니다."},
    {"out_time_cancelled", &TLaundryModify::ChangeOutTime, "05", "취소된 상품입니다.\\n취소 상품은 출고일자를 변경할 수 없습니다."},
    {"out_time_not_released", &TLaundryModify::ChangeOutTime, "03", "출고 전 상품입니다.\\n출고상품만 출고일자 수정이 가능합니다."},
    {"out_time_claim", &TLaundryModify::ChangeOutTime, "06", "출고 전 상품입니다.\\n출고상품만 출고일자 수정이 가능합니다."},
    {"recv_date_cancelled", &TLaundryModify::ChangeRecvDate, "05", "취소된 상품입니다.\\n취소 상품은 접수일자를 변경할 수 없습니다."},
    {"grade_cancelled", &TLaundryModify::ChangeNCharge, "05", "취소된 상품입니다.\\n취소 상품은 상품등급/접수금액을 변경할 수 없습니다."},
    {"grade_released", &TLaundryModify::ChangeNCharge, "04", "출고된 상품입니다.\\n출고상품은 상품등급/접수금액을 변경할 수 없습니다."},
    {"line_charge_cancelled", &TLaundryModify::ChangeTechnicalAndRepairCharge, "05",
     "취소된 상품입니다.\\n취소 상품은 상품등급/접수금액을 변경할 수 없습니다."},
    {"line_charge_released", &TLaundryModify::ChangeTechnicalAndRepairCharge, "04",
     "출고된 상품입니다.\\n출고상품은 상품등급/접수금액을 변경할 수 없습니다."},
    {"received_cancelled", &TLaundryModify::ChangeRCharge, "05", "취소된 상품입니다.\\n취소 상품은 접수금액을 변경할 수 없습니다."},
    {"received_released", &TLaundryModify::ChangeRCharge, "04", "출고된 상품입니다.\\n출고상품은 접수금액을 변경할 수 없습니다."},
    {"service_cancelled", &TLaundryModify::ChangeService, "05", "취소된 상품입니다.\\n취소 상품은 상품처리 내역을 변경할 수 없습니다."},
    {"service_released", &TLaundryModify::ChangeService, "04", "이미 출고된 상품입니다.\\n출고 상품은 상품처리 내역을 변경할 수 없습니다."},
};

} // namespace

TEST_F(AttributeChanges, EachStatusRefusalShowsItsTextBeforeAnyDialogAndWritesNothing)
{
    // One reception serves the whole table, because a refusal writes nothing that could disturb
    // the next row.
    Reception r = receive({{10000}}, {});
    for (const StatusRefusal &c : kStatusRefusals) {
        SCOPED_TRACE(c.name);
        setGarment(r.garmentIdx(1), {{"Laundry_Status", QString::fromLatin1(c.status)}});
        // Taken after the status was set, so that the test's own write does not count as a change.
        const QStringList before = DatabaseSnapshot(db());
        // Alerts and opened dialogs pile up from row to row; without clearing them the exact
        // comparison would fail from the second row on.
        presenter.alerts.clear();
        dialogs.opened.clear();
        TLaundryModify m = modify();
        // The record is read after the status was set, so the operation already sees the refused
        // status in it. The parentheses are needed because a call binds tighter than the member
        // pointer operator.
        const TModifyOutcome outcome = (m.*c.op)(record(r.lineIdx(1, 0)));
        EXPECT_EQ(outcome.Outcome, TModifyOutcome::Refused);
        EXPECT_EQ(presenter.alerts, QStringList{c.text});
        EXPECT_TRUE(dialogs.opened.isEmpty()) << dialogs.opened.join(',').toStdString();
        EXPECT_EQ(DatabaseSnapshot(db()), before);
    }
}

TEST_F(AttributeChanges, TheTransactionRefusesByTheStoredStatusWhenTheGridIsStale)
{
    Reception r = receive({{10000}}, {});
    // Must be read before the status changes below: the old record passes the first check, so the
    // refusal has to come from the status read inside the transaction.
    const TModifyRecord shown = record(r.lineIdx(1, 0)); // "00" on the screen
    setGarment(r.garmentIdx(1), {{"Laundry_Status", "04"}}); // released at another counter since
    const QStringList before = DatabaseSnapshot(db());
    // Other goods have to be chosen, as the same goods would end as Unchanged before the stored
    // status matters.
    chooseGood(3, 1);
    const TModifyOutcome outcome = modify().ChangeGoodName(shown);
    // The same text as the early refusal, but the outcome is Failed, since the dialog was already
    // answered and the transaction had begun.
    EXPECT_EQ(outcome.Outcome, TModifyOutcome::Failed);
    EXPECT_FALSE(outcome.CustomerChanged);
    EXPECT_EQ(presenter.alerts, QStringList{"출고된 상품입니다.\\n출고 상품은 상품명을 변경할 수 없습니다."});
    EXPECT_EQ(DatabaseSnapshot(db()), before);
}

TEST_F(AttributeChanges, NewGoodsRechargeTheRegularLinesAndMoveTheUnpaidAmountByFinalMinusOld)
{
    // Line 1: 10,000 with 5,000 paid; line 2: 4,000 unpaid, discounted; line 3: a repair line.
    Reception r = receive({{10000, 4000, 2500}}, {.cash = 5000});
    const qint64 garmentIdx = r.garmentIdx(1);
    // Discount and event are written straight to the line after the reception was saved, so the
    // customer's unpaid amount does not take them into account.
    setLine(r.lineIdx(1, 1), {{"DCharge", 500}, {"Event_Idx", 7}, {"Event_Name", "여름"}});
    // Without a service code and with a repair instead, the line has no price that depends on the
    // goods.
    setLine(r.lineIdx(1, 2), {{"Service_Code", QVariant()}, {"Repair_Idx", 5}, {"Repair_Name", "단추"}});
    // The payment went to the first line as a whole; the sums below depend on that.
    ASSERT_EQ(line(r.lineIdx(1, 0)).GetInt("IAmt"), 5000);
    const qint64 inAmt = customer().GetInt("In_Amt");
    ASSERT_EQ(inAmt, 11500);
    const int backupsBefore = backups();

    chooseGood(3, 0); // 9,000 for dry cleaning
    const TModifyOutcome outcome = modify().ChangeGoodName(record(r.lineIdx(1, 0)));
    ASSERT_TRUE(outcome.Committed());
    EXPECT_TRUE(outcome.CustomerChanged);
    EXPECT_TRUE(outcome.Refocus);

    const TDBHashMap g = garment(garmentIdx);
    EXPECT_EQ(g.GetString("Good_Name"), "코트");
    EXPECT_EQ(g.GetInt("Good_Idx"), 3);
    EXPECT_EQ(g.GetString("Good_Group_Name"), "세탁");
    EXPECT_EQ(g.GetString("Modify_Id"), "clerk");
    EXPECT_FALSE(g.GetStringDef("Change_Time", "").isEmpty());
    const TDBHashMap first = line(r.lineIdx(1, 0)), second = line(r.lineIdx(1, 1)), repair = line(r.lineIdx(1, 2));
    EXPECT_EQ(first.GetInt("RCharge"), 9000);
    EXPECT_EQ(second.GetInt("RCharge"), 9000);
    // The discount and the event belonged to the old price and are dropped with it, so the line
    // owes the full 9,000.
    EXPECT_EQ(second.GetInt("DCharge"), 0);
    EXPECT_TRUE(second.GetVariant("Event_Idx").isNull());
    EXPECT_EQ(repair.GetInt("RCharge"), 2500) << "a repair keeps its charge";
    // (9,000 - 10,000) + (9,000 - 4,000)
    EXPECT_EQ(customer().GetInt("In_Amt"), inAmt + 4000);
    EXPECT_EQ(backups(), backupsBefore + 2) << "one backup per line whose charge moved";
    // Entries read table code, then job code. The garment is updated once; the other rows are
    // written once for each of the two lines whose charge moved, and the repair line adds none.
    const QStringList j = journal(mark);
    EXPECT_EQ(countOf(j, "043/01"), 1);
    EXPECT_EQ(countOf(j, "044/01"), 2);
    EXPECT_EQ(countOf(j, "034/01"), 2);
    EXPECT_EQ(countOf(j, "035/00"), 2);
}

TEST_F(AttributeChanges, ANewPriceBelowWhatWasPaidChargesThePaidAmountAndLowersTheUnpaidByTheDifference)
{
    // 10,000 with 5,000 paid, to goods at 1,000: the line keeps 5,000, the 5,000 it owed go.
    QueryRunner::Exec(db(), "Update Tb_Good Set Charge01 = 1000 Where Idx = 3");
    Reception r = receive({{10000}}, {.cash = 5000});
    ASSERT_EQ(customer().GetInt("In_Amt"), 5000);
    chooseGood(3, 0);
    ASSERT_TRUE(modify().ChangeGoodName(record(r.lineIdx(1, 0))).Committed());
    // The charge is the larger of the new price and the paid amount, here 5,000 rather than 1,000.
    // The unpaid amount then moves by 5,000 - 10,000, from 5,000 to 0, so no refund arises.
    EXPECT_EQ(line(r.lineIdx(1, 0)).GetInt("RCharge"), 5000);
    EXPECT_EQ(line(r.lineIdx(1, 0)).GetInt("NCharge"), 5000);
    EXPECT_EQ(customer().GetInt("In_Amt"), 0);
}

TEST_F(AttributeChanges, TheSameGoodsAndGradeOrRetiredGoodsChangeNothing)
{
    Reception r = receive({{10000}}, {});
    const QStringList before = DatabaseSnapshot(db());
    // The goods and grade the garment already has, confirmed with OK: the values decide, not the
    // button.
    chooseGood(kPlainGood, 0);
    EXPECT_EQ(modify().ChangeGoodName(record(r.lineIdx(1, 0))).Outcome, TModifyOutcome::Unchanged);
    // With no answer set the dialog counts as closed, which also ends as Unchanged.
    dialogs.good = nullptr;
    EXPECT_EQ(modify().ChangeGoodName(record(r.lineIdx(1, 0))).Outcome, TModifyOutcome::Unchanged);
    EXPECT_EQ(DatabaseSnapshot(db()), before);
    // Retired goods are turned down silently inside the transaction, so a committed outcome does
    // not prove that anything was written.
    chooseGood(4, 0);
    EXPECT_TRUE(modify().ChangeGoodName(record(r.lineIdx(1, 0))).Committed()) << "an empty transaction commits";
    EXPECT_EQ(DatabaseSnapshot(db()), before);
}

TEST_F(AttributeChanges, ColourBrandAndRemarksAreStoredOrClearedToNullOnAnyGarment)
{
    Reception r = receive({{10000}}, {});
    // The garment is released on purpose: unlike the goods name or the tag, these attributes may
    // still be changed then.
    setGarment(r.garmentIdx(1), {{"Laundry_Status", "04"}, {"Brand_Idx", 3}, {"Brand_Name", "버버리"}, {"Remark_Idx", "1,2"},
                                 {"Remark_Name", "얼룩,보풀"}});
    TColorBrandChange handed;
    dialogs.colorBrand = [&](TColorBrandChange &v) {
        // Keeps what the dialog was offered before the answer overwrites it, to check that the
        // stored values were loaded.
        handed = v;
        v.ColorIdx = 4;
        v.ColorName = "빨강";
        v.ColorRgb = "0000FF";
        // Index 0 stands for no brand; index and name are both stored as null rather than as 0 and
        // an empty text.
        v.BrandIdx = 0;
        v.BrandName.clear();
        v.RemarkIdxList = {"2", "5"};
        v.RemarkName = "보풀,찢김";
        return int(mrOk);
    };
    const TModifyOutcome outcome = modify().ChangeGoodColorAndBrand(record(r.lineIdx(1, 0)));
    ASSERT_TRUE(outcome.Committed());
    EXPECT_FALSE(outcome.CustomerChanged);
    EXPECT_EQ(handed.BrandIdx, 3);
    // The stored text "1,2" is handed over as a list, and the list that comes back is joined
    // again, to "2,5".
    EXPECT_EQ(handed.RemarkIdxList, (QStringList{"1", "2"}));
    const TDBHashMap g = garment(r.garmentIdx(1));
    EXPECT_EQ(g.GetInt("Color_Idx"), 4);
    EXPECT_EQ(g.GetString("Color_Rgb"), "0000FF");
    EXPECT_TRUE(g.GetVariant("Brand_Idx").isNull());
    EXPECT_TRUE(g.GetVariant("Brand_Name").isNull());
    EXPECT_TRUE(g.GetVariant("Pattern_Idx").isNull());
    EXPECT_EQ(g.GetString("Remark_Idx"), "2,5");
    EXPECT_EQ(journal(mark), QStringList{"043/01"});

    // Confirmed again without a change: nothing is written.
    dialogs.colorBrand = [](TColorBrandChange &) { return int(mrOk); };
    const int rows = journalCount();
    EXPECT_EQ(modify().ChangeGoodColorAndBrand(record(r.lineIdx(1, 0))).Outcome, TModifyOutcome::Unchanged);
    EXPECT_EQ(journalCount(), rows);
}

TEST_F(AttributeChanges, FewerPhotosClearTheLaterSlotsNoneDeletesTheRowAndAGarmentWithoutOneGetsOne)
{
    Reception r = receive({{10000}, {5000}}, {});
    QueryRunner::Exec(db(), "Insert Into Tb_Laundry_Image(Laundry_Good_Idx, Image_Data01, Image_Data02, Image_Data03, Modify_Id)"
                            " Values(:G, 'AA', 'BB', 'CC', 'admin')",
                      {{"G", r.garmentIdx(1)}});
    // Moves the mark past the rows written so far, so the first save's single journal row can be
    // compared exactly.
    mark = journalCount();
    QStringList handed;
    dialogs.photos = [&](QStringList &p) {
        handed = p;
        // Keeps only the third photo. It moves up to slot 1, and slots 2 and 3 must become null,
        // or the old photos would still show.
        p = QStringList{"CC"};
        return int(mrOk);
    };
    ASSERT_TRUE(modify().ChangeGoodPhoto(record(r.lineIdx(1, 0))).Committed());
    EXPECT_EQ(handed, (QStringList{"AA", "BB", "CC"}));
    TDBHashMap image = rows("Select * From Tb_Laundry_Image Where Laundry_Good_Idx = :G", {{"G", r.garmentIdx(1)}}).value(0);
    EXPECT_EQ(image.GetString("Image_Data01"), "CC");
    EXPECT_TRUE(image.GetVariant("Image_Data02").isNull());
    EXPECT_TRUE(image.GetVariant("Image_Data03").isNull());
    EXPECT_EQ(journal(mark), QStringList{"052/01"});

    // An empty list deletes the row instead of leaving one with empty slots.
    dialogs.photos = [](QStringList &p) {
        p.clear();
        return int(mrOk);
    };
    ASSERT_TRUE(modify().ChangeGoodPhoto(record(r.lineIdx(1, 0))).Committed());
    EXPECT_EQ(cell("Select Count(*) From Tb_Laundry_Image").toInt(), 0);
    EXPECT_EQ(journal(mark).last(), "052/02");

    dialogs.photos = [](QStringList &p) {
        p = QStringList{"D1", "D2"};
        return int(mrOk);
    };
    // The second garment never had an image row, so the same operation has to insert one here, job
    // code 00 instead of 01.
    ASSERT_TRUE(modify().ChangeGoodPhoto(record(r.lineIdx(2, 0))).Committed());
    image = rows("Select * From Tb_Laundry_Image Where Laundry_Good_Idx = :G", {{"G", r.garmentIdx(2)}}).value(0);
    EXPECT_EQ(image.GetString("Image_Data02"), "D2");
    EXPECT_EQ(journal(mark).last(), "052/00");
}

TEST_F(AttributeChanges, ATypedTagIsPaddedToTheShopsTagKindAndNoTagKeepsTheColour)
{
    // Set before the reception is saved, so the garment's tag is already of this kind when the
    // change begins.
    gSystemConfig.TagDiv = 2;
    Reception r = receive({{10000}}, {});
    QString handedNo, handedColor;
    dialogs.tag = [&](QString &no, QString &color) {
        handedNo = no;
        handedColor = color;
        // "7" is padded to 00007, whose first two digits are the group; group 00 becomes 01, which
        // gives 01007.
        no = "7";
        color = "00FF00";
        return int(mrOk);
    };
    ASSERT_TRUE(modify().ChangeTagNo(record(r.lineIdx(1, 0))).Committed());
    EXPECT_EQ(handedNo, "01001");
    EXPECT_EQ(handedColor, "FFFF00");
    TDBHashMap g = garment(r.garmentIdx(1));
    EXPECT_EQ(g.GetString("Tag_No"), "01007") << "padded to five digits, group 00 read as group 01";
    EXPECT_EQ(g.GetString("Tag_Color"), "00FF00");
    EXPECT_EQ(g.GetInt("Tag_Div"), 2);
    EXPECT_EQ(g.GetString("Tag_UserId"), "admin") << "the tag's user stays";

    dialogs.tag = [](QString &, QString &color) {
        // Answering No takes the tag away. The colour set here must be ignored, and 00FF00 from
        // the change before must stay.
        color = "123456";
        return int(mrNo);
    };
    ASSERT_TRUE(modify().ChangeTagNo(record(r.lineIdx(1, 0))).Committed());
    g = garment(r.garmentIdx(1));
    EXPECT_EQ(g.GetString("Tag_No"), "");
    EXPECT_EQ(g.GetString("Tag_Color"), "00FF00");

    dialogs.tag = nullptr;
    const int rows = journalCount();
    EXPECT_EQ(modify().ChangeTagNo(record(r.lineIdx(1, 0))).Outcome, TModifyOutcome::Unchanged);
    EXPECT_EQ(journalCount(), rows);
}
