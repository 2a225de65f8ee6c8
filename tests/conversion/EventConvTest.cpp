// The discount events and their good and service lines, converted from the older product's file.
#include "ConvFixture.h"

#include "conversion/uConvSteps.h"
#include "conversion/uTolviaConv.h"
#include "foundation/uSyncDataTable.h"

namespace {

// Gives each test the older tables and two empty event tables, so row counts can be compared
// directly with the number of cases.
class EventConv : public ConvTest
{
protected:
    void SetUp() override
    {
        ConvTest::SetUp();
        old.MakeAll();
        Exec("Delete From Tb_Event");
        Exec("Delete From Tb_Event_Detail");
    }
};

// Both lists start at Sunday and run in step: one index d picks the new column, the older column
// and the character in a case's weekday string.
const char *const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char *const kOldDays[] = {"EVENT_SUN", "EVENT_MON", "EVENT_TUE", "EVENT_WED", "EVENT_THU", "EVENT_FRI", "EVENT_SAT"};

} // namespace

TEST_F(EventConv, EventsTakeStatusPeriodWeekdaysAndMinimum)
{
    // Each case: finish flag, start and end texts, the seven older weekday flags from Sunday;
    // the status, dates and weekday flags expected.
    const struct {
        // Only an exact Y finishes with status 0; N, empty text and a small y give 9. Weekdays
        // follow the same rule, so yYnNYYy becomes 0100110. Dates are cut to their first ten
        // characters, and shorter texts such as 2021 pass unchanged.
        const char *finish, *start, *end, *days;
        int status;
        const char *startDate, *endDate, *expectedDays;
    } cases[] = {{"Y", "2021-03-01 09:30:00", "2021-03-31 23:59:59", "YNNNNNY", 0, "2021-03-01", "2021-03-31", "1000001"},
                 {"N", "20210301", "2021-04-01", "NYYYYYN", 9, "20210301", "2021-04-01", "0111110"},
                 {"", "2021-05-05", "2021-05-05 00:00:00.000", "yYnNYYy", 9, "2021-05-05", "2021-05-05", "0100110"},
                 {"y", "", "2021", "YYYYYYY", 9, "", "2021", "1111111"}};
    int no = 0;
    for (const auto &c : cases) {
        ++no;
        // The event number doubles as the row's position and the minimum amount's factor. Event 2
        // has a null registration date, which is accepted and read back below as empty text.
        QVariantMap values{{"EVENT_NO", no}, {"EVENT_FINISH_YN", c.finish}, {"EVENT_START_DATE", c.start},
                           {"EVENT_END_DATE", c.end}, {"EVENT_LIMIT_AMT", 1000 * no},
                           {"EVENT_REG_DATE", no == 2 ? QVariant() : "2021-03-04 09:10:11.000"}};
        for (int d = 0; d < 7; ++d)
            values.insert(QLatin1String(kOldDays[d]), QString(QLatin1Char(c.days[d])));
        old.Insert("TB_EVENT", values);
    }
    // Not in use, so it must be absent; the row count below would be one too high if it came over.
    old.Insert("TB_EVENT", {{"EVENT_NO", 9}, {"EVENT_USE_YN", "N"}});
    ASSERT_TRUE(TTolviaConv::Event());
    const TDBHashMapList rows = Rows("Select * From Tb_Event Order by Idx");
    // ASSERT, because the loop indexes rows by case and would run past the end if any were
    // missing.
    ASSERT_EQ(rows.size(), std::size(cases));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(i);
        const auto &c = cases[i];
        EXPECT_EQ(rows[i].GetInt("Idx"), i + 1);
        EXPECT_EQ(rows[i].GetString("Name"), "봄맞이");
        EXPECT_EQ(rows[i].GetInt("Status"), c.status);
        EXPECT_EQ(rows[i].GetString("Start_Date"), c.startDate);
        EXPECT_EQ(rows[i].GetString("End_Date"), c.endDate);
        for (int d = 0; d < 7; ++d)
            EXPECT_EQ(rows[i].GetInt(QLatin1String(kDays[d])), c.expectedDays[d] - '0') << kDays[d];
        // Comes from EVENT_LIMIT_AMT: event 3 went in with 3000 and must come out with 3000.
        EXPECT_EQ(rows[i].GetInt("Minimun_Amount"), 1000 * (i + 1));
        EXPECT_EQ(rows[i].GetInt("Discount_Rate"), 0);
        EXPECT_EQ(rows[i].GetInt("Round_Div01"), 0);
        EXPECT_EQ(rows[i].GetInt("Round_Div02"), 0);
        EXPECT_FALSE(rows[i].HasValue("Service_Code"));
        EXPECT_FALSE(rows[i].HasValue("Discount_Div"));
        EXPECT_EQ(rows[i].GetString("Reg_Time"), i == 1 ? "" : "2021-03-04 09:10:11.000");
        EXPECT_EQ(rows[i].GetString("Modify_Time"), "2021-03-04 09:10:11.000");
        EXPECT_EQ(rows[i].GetString("Modify_Id"), "old");
    }
    // Counted before the second run, which clears and writes the table again.
    EXPECT_EQ(Journal(TableDiv::Event, JobCode::Delete), 1);
    EXPECT_EQ(Journal(TableDiv::Event, JobCode::Insert), int(std::size(cases)));
    // A repeated run replaces the events, so there are still four and not eight.
    ASSERT_TRUE(TTolviaConv::Event());
    EXPECT_EQ(Count("Tb_Event"), int(std::size(cases)));
}

TEST_F(EventConv, DetailsTakeKindRateServiceAndTheTenPrices)
{
    // Each case: event, process code, kind, rate; the service code (nullptr: null) and kind expected.
    const struct {
        // A known process code gives its last digit less one, in two digits: S000300003 becomes
        // 02. An unknown code gives null, as does the same code with a small s. Kind S000500001
        // gives 0 and the other kinds here, empty text included, give 1.
        int event;
        const char *process, *kind;
        int rate;
        const char *service;
        int discountDiv;
    } cases[] = {{1, "S000300003", "S000500001", 10, "02", 0},
                 {1, "S009999999", "S000500001", 15, nullptr, 0}, // after a detail with a service
                 {2, "S000300001", "S000500002", 20, "00", 1},
                 {2, "S000300005", "", 0, "04", 1},
                 {3, "s000300001", "s000500001", 5, nullptr, 1},
                 {77, "S000300002", "S000500001", 30, "01", 0}}; // its event is not in the older events
    int no = 0;
    for (const auto &c : cases) {
        ++no;
        // Good numbers rise with the cases, 21 to 26, so ordering by Good_Idx brings the rows back
        // in case order even though event numbers repeat.
        QVariantMap values{{"EVENT_NO", c.event}, {"GOOD_GROUP_NO", 10 + no}, {"GOOD_NO", 20 + no}, {"GOOD_PROC_CD", c.process},
                           {"EVENT_APPLY_GOOD_EVENT_APPLY_KIND_CD", c.kind}, {"EVENT_APPLY_GOOD_EVENT_RATE", c.rate},
                           {"EVENT_APPLY_GOOD_CHG_DATE", no == 3 ? QVariant() : "2021-03-04 09:10:11.000"}};
        // Each price differs from all the others, so a swapped column or row shows up: the seventh
        // price of the third detail is 307.
        for (int n = 1; n <= 10; ++n)
            values.insert(QStringLiteral("EVENT_APPLY_GOOD_EVENT_GOOD_PROC_AMT%1").arg(n), 100 * no + n);
        old.Insert("TB_EVENT_APPLY_GOOD", values);
    }
    old.Insert("TB_EVENT_APPLY_GOOD", {{"EVENT_APPLY_GOOD_USE_YN", "N"}});
    ASSERT_TRUE(TTolviaConv::EventDetail());
    const TDBHashMapList rows = Rows("Select * From Tb_Event_Detail Order by Good_Idx");
    ASSERT_EQ(rows.size(), std::size(cases));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(i);
        const auto &c = cases[i];
        EXPECT_EQ(rows[i].GetInt("Event_Idx"), c.event);
        EXPECT_EQ(rows[i].GetInt("Good_Group_Idx"), 11 + i);
        EXPECT_EQ(rows[i].GetInt("Good_Idx"), 21 + i);
        // The null service is checked with HasValue, so one carried over from the detail before it
        // would be caught.
        if (c.service)
            EXPECT_EQ(rows[i].GetString("Service_Code"), c.service);
        else
            EXPECT_FALSE(rows[i].HasValue("Service_Code"));
        EXPECT_EQ(rows[i].GetInt("Discount_Div"), c.discountDiv);
        EXPECT_EQ(rows[i].GetInt("Discount_Rate"), c.rate);
        // The older price columns end in a plain number and the new ones in two digits, so AMT1
        // arrives in DCharge01 and AMT10 in DCharge10.
        for (int n = 1; n <= 10; ++n)
            EXPECT_EQ(rows[i].GetInt(QStringLiteral("DCharge%1").arg(n, 2, 10, QLatin1Char('0'))), 100 * (i + 1) + n) << n;
        EXPECT_EQ(rows[i].GetString("Modify_Time"), i == 2 ? "" : "2021-03-04 09:10:11.000");
        EXPECT_EQ(rows[i].GetString("Modify_Id"), "old");
    }
    // The two without a service are the unknown code and the one with a small s. They are still
    // converted and count among the six, as does the detail whose event is missing.
    EXPECT_TRUE(Log().contains("이벤트 상세 6건 이관, 서비스 없음 2건"));
    EXPECT_EQ(Journal(TableDiv::EventDetail, JobCode::Delete), 1);
    EXPECT_EQ(Journal(TableDiv::EventDetail, JobCode::Insert), int(std::size(cases)));
}

TEST_F(EventConv, ABadOlderValueFailsTheStepAndNoActiveRowsEmptyTheTables)
{
    Exec("Insert Into Tb_Event (Idx, Name) Values (90, 'before')");
    // Details have no name, so Modify_Id carries the marker that shows whether the old row
    // survived.
    Exec("Insert Into Tb_Event_Detail (Event_Idx, Modify_Id) Values (90, 'before')");
    const int journal = Count("Tb_SyncData");
    // Each of these columns fails its step when null, unlike the registration date of an event or
    // the change date of a detail, which may be null.
    const struct {
        const char *table;
        const char *column;
    } cases[] = {{"TB_EVENT", "EVENT_NO"}, {"TB_EVENT", "EVENT_NAME"}, {"TB_EVENT", "EVENT_FINISH_YN"},
                 {"TB_EVENT", "EVENT_START_DATE"}, {"TB_EVENT", "EVENT_END_DATE"}, {"TB_EVENT", "EVENT_WED"},
                 {"TB_EVENT", "EVENT_LIMIT_AMT"}, {"TB_EVENT", "EVENT_CHG_ID"},
                 {"TB_EVENT_APPLY_GOOD", "EVENT_NO"}, {"TB_EVENT_APPLY_GOOD", "GOOD_GROUP_NO"},
                 {"TB_EVENT_APPLY_GOOD", "GOOD_NO"}, {"TB_EVENT_APPLY_GOOD", "GOOD_PROC_CD"},
                 {"TB_EVENT_APPLY_GOOD", "EVENT_APPLY_GOOD_EVENT_APPLY_KIND_CD"},
                 {"TB_EVENT_APPLY_GOOD", "EVENT_APPLY_GOOD_EVENT_RATE"},
                 {"TB_EVENT_APPLY_GOOD", "EVENT_APPLY_GOOD_EVENT_GOOD_PROC_AMT7"},
                 {"TB_EVENT_APPLY_GOOD", "EVENT_APPLY_GOOD_CHG_ID"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.column);
        const bool events = QLatin1String(c.table) == QLatin1String("TB_EVENT");
        old.Clear(c.table);
        // A good row goes in first, so the failure also shows that no part of the batch is kept.
        old.Insert(c.table);
        QVariantMap bad{{QLatin1String(c.column), QVariant()}};
        // Numbers the bad event 2, apart from the good row, so the null column is what fails it.
        // The EVENT_NO case is skipped, as this would overwrite its null.
        if (events && QLatin1String(c.column) != QLatin1String("EVENT_NO"))
            bad.insert("EVENT_NO", 2);
        old.Insert(c.table, bad);
        presenter.alerts.clear();
        EXPECT_FALSE(events ? TTolviaConv::Event() : TTolviaConv::EventDetail());
        EXPECT_TRUE(FailedWithCode1());
        EXPECT_EQ(Scalar(events ? "Select Group_Concat(Name) From Tb_Event" : "Select Group_Concat(Modify_Id) From Tb_Event_Detail").toString(),
                  "before");
        // The delete is journaled on success, so an unchanged count shows that not even that entry
        // remains after a failure.
        EXPECT_EQ(Count("Tb_SyncData"), journal);
    }
    const QString log = Log();
    // The space at the end matters: without it the EventDetail entry would match too and hide a
    // missing Event entry.
    EXPECT_TRUE(log.contains("TTolviaConv.Event "));
    EXPECT_TRUE(log.contains("TTolviaConv.EventDetail"));

    old.Clear("TB_EVENT");
    old.Clear("TB_EVENT_APPLY_GOOD");
    // Rows exist but none is in use. That is no failure: both steps succeed and remove the rows
    // marked before.
    old.Insert("TB_EVENT", {{"EVENT_USE_YN", "N"}});
    old.Insert("TB_EVENT_APPLY_GOOD", {{"EVENT_APPLY_GOOD_USE_YN", "N"}});
    EXPECT_TRUE(TTolviaConv::Event());
    EXPECT_TRUE(TTolviaConv::EventDetail());
    EXPECT_EQ(Count("Tb_Event"), 0);
    EXPECT_EQ(Count("Tb_Event_Detail"), 0);
}

TEST_F(EventConv, TheEventScreensShowNullsAsEmptyCellsAndFillOn)
{
    old.Insert("TB_EVENT", {{"EVENT_NO", 1}});
    // The unknown process code leaves this detail with a null service, the value the screen has to
    // cope with.
    old.Insert("TB_EVENT_APPLY_GOOD", {{"GOOD_NO", 1}, {"GOOD_PROC_CD", "S009999999"}});
    old.Insert("TB_EVENT_APPLY_GOOD", {{"GOOD_NO", 2}, {"EVENT_APPLY_GOOD_EVENT_RATE", 1500}});
    ASSERT_TRUE(TTolviaConv::Event());
    ASSERT_TRUE(TTolviaConv::EventDetail());
    // The screen's Load reads through a connection handed to it, so one is opened here after both
    // steps have finished.
    TDBConnection c;
    c.DBOpen();

    const TConvStep *events = FindConvStep("fEventConv");
    // Stops the test when the step is not found, as the pointer is used on the next line.
    ASSERT_NE(events, nullptr);
    TConvRowsModel eventModel(events->Columns);
    // The converted event has columns without a value, and filling the model must not throw on
    // them.
    ASSERT_NO_THROW(eventModel.SetRows(events->Load(c)));
    ASSERT_EQ(eventModel.rowCount(), 1);
    // Number, name, status and the two dates, then seven weekday cells from Sunday to Saturday,
    // then the minimum amount with its thousands separated.
    const QStringList eventCells{"1", "봄맞이", "0", "2021-03-01", "2021-03-31", "0", "1", "1", "1", "1", "1", "0", "10,000"};
    for (int col = 0; col < eventCells.size(); ++col)
        EXPECT_EQ(eventModel.index(0, col).data().toString(), eventCells[col]) << col;

    const TConvStep *details = FindConvStep("fEventDetailConv");
    ASSERT_NE(details, nullptr);
    TConvRowsModel model(details->Columns);
    ASSERT_NO_THROW(model.SetRows(details->Load(c)));
    ASSERT_EQ(model.rowCount(), 2);
    // The null service of the first row is an empty cell, and the second row is filled.
    const QStringList first{"1", "1", "1", "", "0", "10", "1000", "4000"};
    // The rate is shown with a thousands separator, 1,500, but the prices after it are not. This
    // list has one cell more than the first and also covers the change time.
    const QStringList second{"1", "1", "2", "00", "0", "1,500", "1000", "4000", "2021-03-04 09:10:11.000"};
    for (int col = 0; col < first.size(); ++col)
        EXPECT_EQ(model.index(0, col).data().toString(), first[col]) << col;
    for (int col = 0; col < second.size(); ++col)
        EXPECT_EQ(model.index(1, col).data().toString(), second[col]) << col;
}
