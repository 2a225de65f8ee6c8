/*
 * Checks the laundry list from the search conditions to the click on a cell. A button, a period
 * and a typed tag become a map of conditions, and the shop tests run that map through SearchList
 * on a temporary database. The row tests need no database: they feed hand-made rows of the same
 * kind to the model's Fill and look at numbering, totals, cell texts, choice, announced changes
 * and merged blocks. The last tests cover which operation a clicked cell or mark starts.
 */
#include "ListFixture.h"
#include "RowAnnouncements.h"
#include "TempShop.h"
#include "QtPrinters.h"

#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "orders/modify/uLaundryListModel.h"
#include "tables/orders/uLaundryProcTable.h"

#include <QDateTime>

#include <functional>

#include <gtest/gtest.h>

using namespace LaundryList;

using ListFixture::Garment;
using ListFixture::Line;

namespace {

// Leaves out 05, the status that the cancel button sends on its own.
const QStringList kAllButCancelled = {"00", "01", "02", "03", "04", "06"};
const QStringList kInShop = {"00", "01", "02", "03"};

struct CondCase
{
    // The button is its place in LaundrySearchButtons(), the code what LaundrySearchCode makes of
    // it. They differ for the first four: buttons 0, 1, 2 and 3 give codes 1, 2, 3 and 0.
    int button;
    int code;
    int cancelYn;
    QStringList statuses; // empty: Null
    // The period keys and the values they carry for 2024-03-01 .. 2024-03-08.
    QList<QPair<QString, QString>> period;
};

const QString kFrom = QStringLiteral("2024-03-01");
const QString kTo = QStringLiteral("2024-03-08");
// Keys that compare a time get the whole of both days: from midnight to the last millisecond, so
// that something done on the evening of the 8th is still found. Keys that compare a date get the
// plain day.
const QString kFromTime = QStringLiteral("2024-03-01 00:00:00.000");
const QString kToTime = QStringLiteral("2024-03-08 23:59:59.999");

// Button 3 sends four periods at once, while button 9 sends neither period nor status, which
// leaves the tag to narrow the search.
const QList<CondCase> kCondCases = {
    {0, 1, 0, kAllButCancelled, {{"Fr_Date", kFrom}, {"To_Date", kTo}}},
    {1, 2, 0, {"04"}, {{"Fr_Out_Time", kFromTime}, {"To_Out_Time", kToTime}}},
    {2, 3, 0, kInShop, {{"Fr_Date", kFrom}, {"To_Date", kTo}}},
    {3, 0, 0, kAllButCancelled,
     {{"Fr_Date", kFrom}, {"To_Date", kTo}, {"Fr_Out_Time", kFromTime}, {"To_Out_Time", kToTime},
      {"Fr_Completion_Time", kFromTime}, {"To_Completion_Time", kToTime}, {"Fr_Change_Time", kFromTime},
      {"To_Change_Time", kToTime}}},
    {4, 4, 1, {"05"}, {{"Fr_Cancel_Time", kFromTime}, {"To_Cancel_Time", kToTime}}},
    {5, 5, 0, kAllButCancelled, {{"Fr_Change_Time", kFromTime}, {"To_Change_Time", kToTime}}},
    {6, 6, 0, {"03"}, {{"Fr_Completion_Time", kFromTime}, {"To_Completion_Time", kToTime}}},
    {7, 7, 0, kInShop, {{"Fr_Out_Schedule_Date", kFrom}, {"To_Out_Schedule_Date", kTo}}},
    {8, 8, 0, {"06"}, {{"Fr_Claim_Time", kFromTime}, {"To_Claim_Time", kToTime}}},
    {9, 9, 0, {}, {}},
};

// Every period key used in the cases above. The test looks for each of them in the map, so a key
// that a button sends by mistake shows up too; a new period key has to be added here or it goes
// unchecked.
const QStringList kPeriodKeys = {"Fr_Date", "To_Date", "Fr_Out_Time", "To_Out_Time", "Fr_Completion_Time",
                                 "To_Completion_Time", "Fr_Change_Time", "To_Change_Time", "Fr_Cancel_Time",
                                 "To_Cancel_Time", "Fr_Out_Schedule_Date", "To_Out_Schedule_Date", "Fr_Claim_Time",
                                 "To_Claim_Time"};

} // namespace

TEST(LaundrySearchConditions, EachButtonSendsItsStatusesPeriodAndCancelFlag)
{
    for (const CondCase &c : kCondCases) {
        SCOPED_TRACE(LaundrySearchButtons()[c.button].Caption.toStdString());
        EXPECT_EQ(LaundrySearchCode(c.button), c.code);
        // The arguments are customer, button, first day, last day and typed tag; the tag stays
        // empty here.
        const TDBHashMap map = LaundrySearchMap({12, c.button, kFrom, kTo, QString()});
        EXPECT_EQ(map.GetInt("Customer_Id"), 12);
        EXPECT_EQ(map.GetInt("Cancel_YN"), c.cancelYn);
        if (c.statuses.isEmpty())
            EXPECT_TRUE(map.GetVariant("Laundry_Status").isNull());
        else
            EXPECT_EQ(map.GetVariant("Laundry_Status").toStringList(), c.statuses);
        // Collects the keys really present, so that the comparison fails for a key too many as
        // well as for one missing.
        QStringList present;
        for (const QString &key : kPeriodKeys)
            if (map.ContainsKey(key))
                present << key;
        QStringList expected;
        for (const auto &[key, value] : c.period) {
            expected << key;
            EXPECT_EQ(map.GetString(key), value) << key.toStdString();
        }
        // Sorted because only which keys are there matters, not the order in which a case lists
        // them.
        std::sort(present.begin(), present.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(present, expected);
    }
    EXPECT_EQ(LaundrySearchCode(-1), 0) << "no button down prints as 전체";
}

TEST(LaundrySearchConditions, ATypedTagIsSplitIntoNumbersAndPrefixesThatStayValues)
{
    struct TagCase
    {
        QString typed;
        QStringList numbers;
        QStringList prefixes; // empty: Null
    };
    // Numbers and prefixes pair up by position: 01-123456 gives 12345 and 123456, each with the
    // prefix 01. Text with quotes or commas has to come back as one unchanged value, since it is a
    // tag and not a list.
    const QList<TagCase> cases = {
        {"01-123456", {"12345", "123456"}, {"01", "01"}},
        {"12345", {"12345"}, {}},
        {"123456789", {"5678", "5678"}, {"123", "123"}},
        {"1\"2,3", {"1\"2,3"}, {}},
        {"\"A\",\"B\"", {"\"A\",\"B\""}, {}},
    };
    for (const TagCase &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Button 9 is the one without statuses or period, which is why the status is expected to
        // be Null further down.
        const TDBHashMap map = LaundrySearchMap({12, 9, kFrom, kTo, c.typed});
        EXPECT_EQ(map.GetVariant("Tag_No").toStringList(), c.numbers);
        if (c.prefixes.isEmpty())
            EXPECT_TRUE(map.GetVariant("Tag_Brn").isNull());
        else
            EXPECT_EQ(map.GetVariant("Tag_Brn").toStringList(), c.prefixes);
        EXPECT_TRUE(map.GetVariant("Laundry_Status").isNull());
        EXPECT_EQ(map.GetInt("Cancel_YN"), 0);
    }
}

TEST(LaundrySearchConditions, PeriodButtonsCountBackFromNow)
{
    const QDateTime march8(QDate(2024, 3, 8), QTime(14, 5, 9));
    const QDateTime march31(QDate(2024, 3, 31), QTime(9, 0));
    EXPECT_EQ(PeriodFromDate(spWeek, march8), "2024-03-01");
    // 2024 is a leap year: eight days back from 8 March is 29 February, and seven more make the
    // 22nd.
    EXPECT_EQ(PeriodFromDate(sp15Days, march8), "2024-02-22");
    EXPECT_EQ(PeriodFromDate(spMonth, march31), "2024-02-29") << "a day the month lacks is its last";
    EXPECT_EQ(PeriodFromDate(sp3Months, march31), "2023-12-31");
    // September has 30 days, so the 31st falls back to the 30th; three months back, December has a
    // 31st and keeps it.
    EXPECT_EQ(PeriodFromDate(sp6Months, march31), "2023-09-30");
    EXPECT_EQ(PeriodFromDate(sp12Months, march8), "2023-03-08");
}

TEST(LaundrySearchConditions, ThePrintedListTakesTheTypedOrTheRememberedTag)
{
    // Typed text wins over the remembered tag. Outer spaces and the hyphen are dropped, so
    // 01-12345 becomes 0112345.
    EXPECT_EQ(LaundryPrintTagText(" 01-12345 ", "77-77777"), "0112345");
    // Typed text of nothing but spaces counts as empty, and the remembered tag is used.
    EXPECT_EQ(LaundryPrintTagText("  ", "01-23456"), "0123456");
    EXPECT_EQ(LaundryPrintTagText("", ""), "");
}

TEST(LaundrySearchConditions, WorkbookNamesCarryTheCustomerCleanedOfPathParts)
{
    const QDateTime at(QDate(2024, 3, 8), QTime(14, 5, 9));
    // The search name ends in the moment it is made, down to the second; the modify name ends in
    // the two days of its period.
    EXPECT_EQ(SearchExcelFileName(12, "홍길동", at), "(12)홍길동_20240308140509.xls");
    EXPECT_EQ(ModifyExcelFileName(12, "홍길동", "2024-03-01", "2024-03-08"), "(12)홍길동_2024-03-01_2024-03-08.xls");
    // A customer's name is free text, and a slash, a backslash or two dots in it could lead the
    // file out of its folder. Each is checked apart.
    const QString risky = SearchExcelFileName(7, "../../etc/a\\b", at);
    EXPECT_FALSE(risky.contains("..")) << risky.toStdString();
    EXPECT_FALSE(risky.contains('/')) << risky.toStdString();
    EXPECT_FALSE(risky.contains('\\')) << risky.toStdString();
    EXPECT_TRUE(ModifyExcelFileName(7, "a/..", "x", "y").startsWith("(7)a__"));
}

// ---- the search itself on a shop ------------------------------------------------------------

class LaundryListShop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.DBOpen();
        ListFixture::AddCustomer(db, 12, "홍길동");
        // A second customer, so that a search for 12 can be seen to leave out the rows of 13.
        ListFixture::AddCustomer(db, 13, "김철수");
    }
    void TearDown() override { db.Release(); }

    TDBHashMapList search(int button, const QString &tag = QString(), qint64 customer = 12)
    {
        // The period is fixed to 1 to 8 March 2024, so receptions added by the tests must fall
        // inside it to be found.
        return TLaundryProcTable::SearchList(db, LaundrySearchMap({customer, button, "2024-03-01", "2024-03-08", tag}),
                                             QString());
    }
    // Gives one name for each row, so a garment with two lines would appear twice.
    static QStringList goods(const TDBHashMapList &rows)
    {
        QStringList names;
        for (const TDBHashMap &row : rows)
            names << row.GetString("Good_Name");
        return names;
    }

    // Declared before the connection, so the shop is made first and outlives it.
    TempShop shop;
    TDBConnection db;
};

TEST_F(LaundryListShop, ATagWithQuotesAndCommasFindsOnlyThatGarment)
{
    // The other three tags are pieces of the first one. If the search split the tag at its comma
    // or quote, it would find some of them as well.
    ListFixture::AddReception(db, 12, "2024-03-05",
                              {ListFixture::G("따옴표", "1\"2,3", {Line{"00", 5000}}, "01"),
                               ListFixture::G("하나", "1", {Line{"00", 5000}}, "01"),
                               ListFixture::G("셋", "3", {Line{"00", 5000}}, "01"),
                               ListFixture::G("이", "\"2", {Line{"00", 5000}}, "01")});
    EXPECT_EQ(goods(search(9, "1\"2,3")), QStringList{"따옴표"});
    EXPECT_EQ(goods(search(9, "1")), QStringList{"하나"});
    EXPECT_TRUE(search(9, "\"1\",\"3\"").isEmpty()) << "a typed list is one tag, not two";
}

TEST_F(LaundryListShop, CancelledLinesShowOnlyUnderCancelAndNoCustomerMatchesNothing)
{
    ListFixture::AddReception(db, 12, "2024-03-05",
                              {ListFixture::G("셔츠", "01001", {Line{"00", 5000}}, "01")});
    // The cancel button asks for status 05 together with the cancel flag, so the garment is given
    // both.
    Garment cancelled = ListFixture::G("바지", "01002", {Line{"01", 4000}}, "05");
    cancelled.cancelled = 1;
    ListFixture::AddReception(db, 12, "2024-03-06", {cancelled});
    // AddReception writes no cancel time, and the cancel button searches by it. Without this
    // update the garment would not fall in the period.
    QueryRunner::Exec(db, "Update Tb_Laundry_Good Set Cancel_Time = '2024-03-06 11:00:00.000' Where Good_Name = '바지'");
    // Same day and status as the shirt but another customer; it would turn up in the lists below
    // if the customer were ignored.
    ListFixture::AddReception(db, 13, "2024-03-05", {ListFixture::G("남의 옷", "01003", {Line{"00", 5000}}, "01")});

    EXPECT_EQ(goods(search(0)), QStringList{"셔츠"});
    EXPECT_EQ(goods(search(3)), QStringList{"셔츠"}) << "전체 leaves out what was cancelled";
    EXPECT_EQ(goods(search(4)), QStringList{"바지"});
    EXPECT_TRUE(search(0, QString(), 0).isEmpty()) << "no customer loaded: nothing";
}

// ---- rows, totals and choice ----------------------------------------------------------------

namespace {

TDBHashMap lineRow(qint64 reception, qint64 garment, qint64 line, const QString &service, qint64 rCharge, qint64 iAmt,
                   qint64 count = 1, const QString &status = "01")
{
    // An empty service makes a repair line: service code and name are Null and the repair fields
    // are filled, the other way round from a service line. The fixed amounts make totals easy to
    // reckon: NCharge lies 1,000 above RCharge, and the discounts are 500 + 200 + 100 = 800 a
    // line.
    TDBHashMap row;
    row.Add("Idx", reception);
    row.Add("Idx_1", garment);
    row.Add("Idx_2", line);
    row.Add("Service_Code", service.isEmpty() ? QVariant() : QVariant(service));
    row.Add("Service_Name", service.isEmpty() ? QVariant() : QVariant("서비스" + service));
    row.Add("Repair_Idx", service.isEmpty() ? QVariant(3) : QVariant());
    row.Add("Repair_Name", service.isEmpty() ? QVariant("기장수선") : QVariant());
    row.Add("NCharge", rCharge + 1000);
    row.Add("RCharge", rCharge);
    row.Add("DCharge", 500);
    row.Add("ECharge", 200);
    row.Add("SCharge", 100);
    row.Add("Vat", 10);
    row.Add("IAmt", iAmt);
    row.Add("Good_Count", count);
    row.Add("Laundry_Status", status);
    // Garment 2 alone is in a hurry, which gives the hurry filter one line to find.
    row.Add("Hurry_Yn", garment == 2 ? 1 : 0);
    // An unpaid line has Null here and not 0, as the cell test needs a Null to read.
    row.Add("Cash_Amt", iAmt > 0 ? QVariant(iAmt) : QVariant());
    return row;
}

// Reception 1: garment 1 (quantity 3, dry, water, repair), garment 2 (dry only, hurry);
// reception 2: garment 3 (ironing, released).
TDBHashMapList sampleRows()
{
    // The quantity 3 is repeated on each line of garment 1, so a total that added up lines instead
    // of garments would come to 11 and not 5.
    return {lineRow(1, 1, 1, "00", 10000, 10000, 3), lineRow(1, 1, 2, "01", 5000, 0, 3),
            lineRow(1, 1, 3, "", 3000, 0, 3),        lineRow(1, 2, 4, "00", 8000, 0),
            lineRow(2, 3, 5, "02", 2000, 2000, 1, "04")};
}

} // namespace

TEST(LaundryListRows, GarmentsCountOnceAndTheLinesAddUp)
{
    struct CountCase
    {
        TLaundryCounting counting;
        QList<int> seq;
        qint64 count;
    };
    // Search numbers the garments and totals their quantities: 3 + 1 + 1 = 5. ModifyNormal numbers
    // by the running quantity, so garment 1 shows 3 and the next ones 4 and 5. ModifyWide numbers
    // and counts garments alone, which gives 3.
    const QList<CountCase> cases = {{TLaundryCounting::Search, {1, 1, 1, 2, 3}, 5},
                                    {TLaundryCounting::ModifyNormal, {3, 3, 3, 4, 5}, 5},
                                    {TLaundryCounting::ModifyWide, {1, 1, 1, 2, 3}, 3}};
    for (const CountCase &c : cases) {
        TLaundryListModel model;
        model.Fill(sampleRows(), {}, c.counting);
        ASSERT_EQ(model.RecordCount(), 5);
        QList<int> seq;
        for (int i = 0; i < model.RecordCount(); ++i)
            seq << model.Row(i).Seq;
        EXPECT_EQ(seq, c.seq);
        EXPECT_EQ(model.Totals().Count, c.count);
        // RCharge adds up to 10,000 + 5,000 + 3,000 + 8,000 + 2,000 = 28,000, and NCharge is 1,000
        // more on each of five lines.
        EXPECT_EQ(model.Totals().NCharge, 33000);
        EXPECT_EQ(model.Totals().RCharge, 28000);
        EXPECT_EQ(model.Totals().Discount, 5 * 800);
        EXPECT_EQ(model.Totals().Vat, 50);
        EXPECT_EQ(model.Totals().IAmt, 12000);
        // What is still to be paid: 28,000 charged less 12,000 paid.
        EXPECT_EQ(model.Totals().InAmt, 16000);
    }
}

TEST(LaundryListRows, ProcessSwitchesDropLinesAndCloseUpTheNumbers)
{
    TLaundryListModel model;
    // Without dry cleaning, the first line of garment 1 and all of garment 2 go. Garment 3 moves
    // up to number 2, and the count is 3 + 1 = 4.
    TLaundryProcFilter noDry;
    noDry.Dry = false;
    model.Fill(sampleRows(), noDry, TLaundryCounting::Search);
    ASSERT_EQ(model.RecordCount(), 3) << "garment 2 had only dry cleaning";
    EXPECT_EQ(model.Row(2).Int(cxLaundryGoodIdx), 3);
    EXPECT_EQ(model.Row(2).Seq, 2);
    EXPECT_EQ(model.Totals().Count, 4);

    // This switch works the other way round: turned on, it keeps the hurried garments and drops
    // the rest.
    TLaundryProcFilter hurry;
    hurry.Hurry = true;
    model.Fill(sampleRows(), hurry, TLaundryCounting::Search);
    ASSERT_EQ(model.RecordCount(), 1);
    EXPECT_EQ(model.Row(0).Int(cxLaundryGoodIdx), 2);

    // Drops the one line that has no service; the other lines of garment 1 stay.
    TLaundryProcFilter noRepair;
    noRepair.Repair = false;
    model.Fill(sampleRows(), noRepair, TLaundryCounting::Search);
    EXPECT_EQ(model.RecordCount(), 4);
}

TEST(LaundryListRows, CellsShowTheProcessDiscountTagAndHints)
{
    TDBHashMapList rows = sampleRows();
    // The shared rows are changed in this copy alone. The first line now has both cash and card
    // payments and an empty tag, the second a tag with its division.
    rows[0].Add("Card_Amt", 5000);
    rows[0].Add("Repair_Data01", "3cm");
    rows[0].Add("Tag_No", "");
    rows[1].Add("Tag_No", "01001");
    rows[1].Add("Tag_Div", 2);
    TLaundryListModel model;
    model.Fill(rows, {}, TLaundryCounting::Search);
    EXPECT_EQ(model.DisplayText(0, cxProcName), "서비스00");
    EXPECT_EQ(model.DisplayText(2, cxProcName), "기장수선") << "no service: the repair";
    // The three discounts of the line in one cell: 500 + 200 + 100.
    EXPECT_EQ(model.DisplayText(0, cxDiscount), "800");
    EXPECT_EQ(model.DisplayText(0, cxRCharge), "10,000");
    EXPECT_EQ(model.DisplayText(0, cxTagNo), "사용안함");
    // The hyphen is put in for display; the row holds 01001.
    EXPECT_EQ(model.DisplayText(1, cxTagNo), "01-001");
    EXPECT_EQ(model.Hint(0, cxIAmt), "\n현금: 10,000\n카드: 5,000\n");
    EXPECT_EQ(model.Hint(1, cxIAmt), "") << "nothing paid, no hint";
    EXPECT_EQ(model.Hint(0, cxProcName), "서비스00(3cm)");
    EXPECT_EQ(model.Row(1).Int(cxCashAmt), 0) << "a Null paid amount reads 0";
    // The year is cut to two digits and the time to minutes. A date without a time shows midnight,
    // and an empty text stays empty.
    EXPECT_EQ(TwoLineDateText("2024-03-08 14:05:09.000"), "24-03-08\r\n(14:05)");
    EXPECT_EQ(TwoLineDateText("2024-03-11"), "24-03-11\r\n(00:00)");
    EXPECT_EQ(TwoLineDateText(""), "");
}

TEST(LaundryListRows, OneClickChoosesAWholeReceptionAndTheNextMovesOrClearsIt)
{
    TLaundryListModel model;
    model.Fill(sampleRows(), {}, TLaundryCounting::Search);
    // Record 2 is a line of garment 1, yet the four lines of reception 1 are chosen, garment 2
    // included.
    model.ChoiceRecord(2);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(model.Row(i).Check, i < 4) << i;
    EXPECT_TRUE(model.ReceptionChosen(0));
    EXPECT_EQ(model.FirstCheckedRecord(), 0);
    // Choosing the other reception lets go of the first, so the first checked record is now 4.
    model.ChoiceRecord(4);
    EXPECT_EQ(model.FirstCheckedRecord(), 4);
    // A second click on the chosen reception clears it, and -1 says that nothing is chosen.
    model.ChoiceRecord(4);
    EXPECT_EQ(model.FirstCheckedRecord(), -1);
    // Makes a choice again, so that the refill has something to clear.
    model.ChoiceRecord(1);
    model.Fill(sampleRows(), {}, TLaundryCounting::Search);
    EXPECT_EQ(model.FirstCheckedRecord(), -1) << "a refill clears the choice";
}

TEST(LaundryListRows, TheGridIsToldWhichRowsARefillOrAChoiceChanged)
{
    TLaundryListModel model;
    RowAnnouncements announced(&model);
    TLaundryProcFilter hurry;
    hurry.Hurry = true;
    struct Step
    {
        const char *what;
        std::function<void()> run;
        QStringList told;
    };
    // The steps share one model and each starts from the rows the step before left, so their order
    // matters. Moving the choice from the first reception to the second touches both, hence 0-4. A
    // shorter search first removes the rows past its end and then announces the one that remains
    // as changed.
    const Step steps[] = {
        {"the first search", [&] { model.Fill(sampleRows(), {}, TLaundryCounting::Search); }, {"insert 0-4"}},
        {"the same again", [&] { model.Fill(sampleRows(), {}, TLaundryCounting::Search); }, {"change 0-4"}},
        {"the first reception chosen", [&] { model.ChoiceRecord(2); }, {"change 0-3"}},
        {"then the second instead", [&] { model.ChoiceRecord(4); }, {"change 0-4"}},
        {"a search of fewer lines", [&] { model.Fill(sampleRows(), hurry, TLaundryCounting::Search); },
         {"remove 1-4", "change 0-0"}},
        {"emptied", [&] { model.Clear(); }, {"remove 0-0"}},
    };
    for (const Step &step : steps) {
        step.run();
        EXPECT_EQ(announced.Take(), step.told) << step.what;
    }
}

TEST(LaundryListRows, MergedBlocksFollowTheReceptionAndTheGarment)
{
    TLaundryListModel model;
    model.Fill(sampleRows(), {}, TLaundryCounting::ModifyWide);
    // Records 2 and 3 are the last line of garment 1 and the line of garment 2, both in reception
    // 1.
    EXPECT_TRUE(model.SameMergedCell(cxRecvDate, 2, 3)) << "one reception";
    EXPECT_FALSE(model.SameMergedCell(cxGoodName, 2, 3)) << "two garments";
    EXPECT_TRUE(model.SameMergedCell(cxGoodName, 1, 2));
    EXPECT_FALSE(model.SameMergedCell(cxProcName, 1, 2)) << "lines never merge";
    EXPECT_EQ(model.GetFirstRecordIndex(3, cxRecvDate), 0);
    EXPECT_EQ(model.GetFirstRecordIndex(3, cxSeq), 0);
    // The process column answers with the first line of the garment even though its cells do not
    // merge, while the charge column below answers with the line itself.
    EXPECT_EQ(model.GetFirstRecordIndex(2, cxProcName), 0);
    EXPECT_EQ(model.GetFirstRecordIndex(3, cxGoodName), 3);
    EXPECT_EQ(model.GetFirstRecordIndex(2, cxRCharge), 2);
    // The argument is a reception number, not a record. Reception 2 has the garment with status
    // 04; record 2 still belongs to reception 1.
    EXPECT_FALSE(model.HasReleasedGood(1));
    EXPECT_TRUE(model.HasReleasedGood(2));
    model.sort(cxRecvDate, Qt::DescendingOrder);
    EXPECT_TRUE(model.HasReleasedGood(2)) << "a sort keeps the lines";
    model.Fill(sampleRows(), {}, TLaundryCounting::ModifyWide);
    EXPECT_TRUE(model.HasReleasedGood(2)) << "the same search again";
    model.Clear();
    EXPECT_FALSE(model.HasReleasedGood(2)) << "an emptied list holds no line";
}

TEST(ModifyClickDispatch, EachCellAndMarkStartsItsOperation)
{
    using A = TModifyAction;
    // The two slots say which mark in the cell was hit, and the service is that of the clicked
    // line, empty for a repair.
    struct Case
    {
        int column;
        bool slot0, slot1;
        QString service;
        A action;
    };
    // A hit mark goes before the plain cell. On the garment's name, slot 0 opens the photo, slot 1
    // cancels the garment, and a click beside both changes the name. The service matters for
    // NCharge: a line without one opens the technical and repair charge instead. Columns without
    // an operation give None even with both slots set.
    const QList<Case> cases = {
        {cxSeq, false, false, "00", A::ChoiceRecord},
        {cxRecvDate, true, false, "00", A::CancelLaundry},
        {cxRecvDate, false, false, "00", A::ChangeRecvDate},
        {cxOutTime, true, false, "00", A::CancelOutTime},
        {cxOutTime, false, false, "00", A::ChangeOutTime},
        {cxTagNo, false, false, "00", A::ChangeTagNo},
        {cxColor, true, false, "00", A::ChangeGoodColorAndBrand},
        {cxPatternName, false, false, "00", A::ChangeGoodColorAndBrand},
        {cxRemarkName, false, false, "00", A::ChangeGoodColorAndBrand},
        {cxBrandName, false, false, "00", A::ChangeGoodColorAndBrand},
        {cxGoodName, true, false, "00", A::ChangeGoodPhoto},
        {cxGoodName, false, true, "00", A::CancelLaundryGood},
        {cxGoodName, false, false, "00", A::ChangeGoodName},
        {cxProcName, true, false, "00", A::CancelLaundryProc},
        {cxProcName, false, false, "00", A::ChangeService},
        {cxNCharge, false, false, "01", A::ChangeNCharge},
        {cxNCharge, false, false, "", A::ChangeTechnicalAndRepairCharge},
        {cxRCharge, false, false, "", A::ChangeRCharge},
        {cxIAmt, true, false, "00", A::CancelIAmt},
        {cxIAmt, false, false, "00", A::None},
        {cxOutScheduleDay, false, false, "00", A::ChangeOutScheduleDay},
        {cxCompletionTime, false, false, "00", A::ChangeCompletionTime},
        {cxDiscount, true, true, "00", A::None},
        {cxVat, false, false, "00", A::None},
        {cxGoodCount, false, false, "00", A::None},
        {cxWadrobeNo, false, false, "00", A::None},
        {cxLaundryStatus, false, false, "00", A::None},
    };
    // Compares the names of the actions, so that a failure prints words instead of numbers.
    for (const Case &c : cases)
        EXPECT_EQ(ModifyActionName(ModifyClickAction(c.column, c.slot0, c.slot1, c.service)),
                  ModifyActionName(c.action))
            << LaundryListCaption(c.column).toStdString() << " slot0=" << c.slot0 << " slot1=" << c.slot1;
}

TEST(ModifyClickDispatch, AMarkCountsOnlyWhereAndWhileItIsDrawn)
{
    TButtonRects rects;
    // The mark covers 10 to 17 both ways, so the point (12, 12) is inside and (30, 12) lies to its
    // right.
    rects.Set(3, cxIAmt, 0, QRect(10, 10, 8, 8));
    EXPECT_TRUE(rects.Contains(3, cxIAmt, 0, QPoint(12, 12)));
    EXPECT_FALSE(rects.Contains(3, cxIAmt, 0, QPoint(30, 12))) << "beside the mark";
    EXPECT_FALSE(rects.Contains(3, cxIAmt, 1, QPoint(12, 12))) << "another slot";
    EXPECT_FALSE(rects.Contains(4, cxIAmt, 0, QPoint(12, 12))) << "another record";
    rects.Remove(3, cxIAmt, 0);
    EXPECT_FALSE(rects.Contains(3, cxIAmt, 0, QPoint(12, 12))) << "painted without its mark";
    // Set once more, because the removal above left nothing for Clear to empty.
    rects.Set(3, cxIAmt, 0, QRect(10, 10, 8, 8));
    rects.Clear();
    EXPECT_TRUE(rects.IsEmpty());
}
