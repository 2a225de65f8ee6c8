// The periods of a search and the reports merged from the query rows, on the fixture shop of
// StatisticShop.cpp and on rows made by hand.
#include "StatisticShop.h"
#include "TempShop.h"

#include "foundation/uDBConnection.h"
#include "statistics/uStatisticModel.h"
#include "statistics/uStatisticReports.h"

#include <limits>

#include <gtest/gtest.h>

using namespace DailyReportColumn;

// Every case gives a period with the day count, both end texts and the opening texts expected of
// it. Both ends are counted: 30 December to 2 January is the 30th, the 31st, the 1st and the 2nd,
// so 4.
TEST(StatisticPeriod, CountsDaysMonthsAndYearsByCalendar)
{
    // The field first holds only the opening texts. The loop cuts Texts() to that length with mid,
    // and the separate check of the size against count covers the rest of the list.
    struct Case { TStatisticPeriod period; int count; QString from, to; QStringList first; };
    const QList<Case> cases{
        {DayPeriod({2025, 12, 30}, {2026, 1, 2}), 4, "2025-12-30", "2026-01-02", {"2025-12-30", "2025-12-31", "2026-01-01"}},
        // Reversed: the distance's days from the from-date on.
        {DayPeriod({2026, 1, 2}, {2025, 12, 31}), 3, "2026-01-02", "2025-12-31", {"2026-01-02", "2026-01-03"}},
        // January 31 to the end of February is two months by calendar (not 1 by 30.4375 days).
        {MonthPeriod(2026, 1, 2026, 2), 2, "2026-01-01", "2026-02-28", {"2026-01", "2026-02"}},
        {MonthPeriod(2026, 1, 2026, 12), 12, "2026-01-01", "2026-12-31", {"2026-01", "2026-02"}},
        {MonthPeriod(2025, 2, 2026, 1), 12, "2025-02-01", "2026-01-31", {"2025-02", "2025-03"}},
        {MonthPeriod(2024, 2, 2024, 2), 1, "2024-02-01", "2024-02-29", {"2024-02"}},
        {YearPeriod(2025, 2026), 2, "2025-01-01", "2026-12-31", {"2025", "2026"}},
        // Every part keeps its leading zeros.
        {DayPeriod({999, 3, 9}, {999, 3, 10}), 2, "0999-03-09", "0999-03-10", {"0999-03-09", "0999-03-10"}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.period.Count, c.count) << c.from.toStdString();
        EXPECT_EQ(c.period.FromText(), c.from);
        EXPECT_EQ(c.period.ToText(), c.to);
        EXPECT_EQ(c.period.Texts().mid(0, c.first.size()), c.first);
        EXPECT_EQ(c.period.Texts().size(), c.count);
    }
    // The last text is looked at on its own here, because the cases above compare only the start
    // of a list and would not notice a wrong end.
    EXPECT_EQ(MonthPeriod(2026, 1, 2026, 12).Texts().last(), "2026-12");
    // A day loses its century in the short form, while a month text is passed through whole.
    EXPECT_EQ(StatisticPeriodShortText("2019-03-05"), "19-03-05");
    EXPECT_EQ(StatisticPeriodShortText("2019-03"), "2019-03");
    // The list begins at the given year and runs down to 2000, newest first, so the position of a
    // year depends on where the list starts.
    EXPECT_EQ(StatisticYearItems(2002), (QStringList{"2002 년", "2001 년", "2000 년"}));
    EXPECT_EQ(StatisticYearOf("2025 년"), 2025);
    // Item 8 is the ninth month, since the items count from 0.
    EXPECT_EQ(StatisticMonthOf(StatisticMonthItems().at(8)), 9);
}

// Exact halves show the rounding: 1 of 8 is 12.5 and goes to 12, 3 of 8 is 37.5 and goes to 38, 1
// of 200 is 0.5 and goes to 0. A whole of zero or below gives 0, and a part above its whole is not
// capped, so 12 of 10 is 120.
TEST(StatisticRate, RoundsToTheNearestWholePercentAHalfToTheEven)
{
    struct Case { qint64 part, whole, rate; };
    // The last two rows have a true rate beyond qint64: the largest integer over 1 would be a
    // hundred times itself. The result must then be the nearest end of the type, on the side of
    // the part's sign.
    for (const Case &c : QList<Case>{{1, 3, 33}, {2, 3, 67}, {1, 8, 12}, {3, 8, 38}, {1, 200, 0}, {3, 200, 2},
                                     {1, 1, 100}, {0, 9, 0}, {5, 0, 0}, {5, -1, 0}, {9500, 15500, 61}, {12, 10, 120},
                                     // Paid totals past 9.2e16 (a restored or converted amount): exact, never an overflow.
                                     {100'000'000'000'000'000, 200'000'000'000'000'000, 50},
                                     {std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max(), 100},
                                     {std::numeric_limits<qint64>::max() / 2, std::numeric_limits<qint64>::max(), 50},
                                     {-100'000'000'000'000'000, 300'000'000'000'000'000, -33},
                                     {std::numeric_limits<qint64>::max(), 1, std::numeric_limits<qint64>::max()},
                                     {std::numeric_limits<qint64>::min(), 7, std::numeric_limits<qint64>::min()}})
        EXPECT_EQ(StatisticRate(c.part, c.whole), c.rate) << c.part << "/" << c.whole;
}

// A footer's sum of amounts past the integers (a restored or converted amount near 2^63) is the
// integers' end on its side, never an overflow.
TEST(StatisticModel, AFootersSumPastTheIntegersStopsAtTheirEnd)
{
    constexpr qint64 max = std::numeric_limits<qint64>::max(), min = std::numeric_limits<qint64>::min();
    TStatisticModel model;
    model.SetColumns({AmountColumn("cxIAmt", "입금액", 80)});
    // In the third case the two ends cancel: max + min is -1, and 5 more makes 4. Landing on an
    // end is therefore right only when the sum itself lies beyond it.
    const struct {
        QList<QVariantList> rows;
        qint64 sum;
    } cases[] = {
        {{{max}, {max}, {qint64(1)}}, max},
        {{{min}, {qint64(-1)}}, min},
        {{{max}, {min}, {qint64(5)}}, 4},
        {{{qint64(1250)}, {qint64(-250)}}, 1000},
    };
    // One model serves all the cases, so SetRows must replace the rows before it; a sum carried
    // over from the min case would spoil the 4 that follows.
    for (const auto &c : cases) {
        model.SetRows(c.rows);
        EXPECT_EQ(model.Sum(0), c.sum);
    }
}

// The shop is a member, so it is built before SetUp fills it, and each test gets a fixture object,
// and with it a shop, of its own.
class StatisticReports : public ::testing::Test
{
protected:
    void SetUp() override { StatisticShop::Fill(); }
    TempShop shop;
};

TEST_F(StatisticReports, TheDailyReportLaysFiveRowsPerPeriodAndSumsTheFooters)
{
    // Three days of five payment rows make 15 rows. Day d, counted from 0, starts at row 5 * d and
    // its total row is 5 * d + 4, which is how the indexes below are found.
    const TStatisticPeriod period = DayPeriod({2026, 1, 1}, {2026, 1, 3});
    TDBConnection connection;
    connection.DBOpen();
    // The empty last argument sets no limit to one staff member's tags; the test by month passes
    // "kim" there instead.
    const TDailyReport report = MakeDailyReport(period, LoadDailyReport(connection, period, QString()));
    ASSERT_EQ(report.Rows.size(), 15);
    EXPECT_EQ(report.Rows[5].Period, "2026-01-02");
    QStringList means;
    for (int k = 5; k < 10; ++k)
        means << report.Rows[k].Means;
    EXPECT_EQ(means, (QStringList{"현금", "카드", "잔액장", "마일리지", "합계"}));

    // The 1st: one release only.
    EXPECT_EQ(report.Rows[0].Values[cxReleaseGoodCount], 1);
    EXPECT_EQ(report.Rows[4].Values[cxCustomerReleaseCount], 1);
    EXPECT_EQ(report.Rows[0].Values[cxTotalGoodCount], 0);
    // The 2nd, in all five rows: 3 paid pieces for 15,500 of two customers.
    for (int k = 5; k < 10; ++k) {
        const auto &v = report.Rows[k].Values;
        EXPECT_EQ(v[cxTotalGoodCount], 3);
        EXPECT_EQ(v[cxTotalPayGoodCount], 3);
        EXPECT_EQ(v[cxRCharge], 15500);
        // A row's average is cut, not rounded: 15,500 / 3 is 5,166.67 and stands as 5,166, while
        // the footer below rounds the same quotient to 5,167.
        EXPECT_EQ(v[cxAvgGoodAmt], 5166);
        EXPECT_EQ(v[cxAvgCustomerRCharge], 7750);
        EXPECT_EQ(v[cxCustomerRecvCount], 2);
        EXPECT_EQ(v[cxCancelGoodCount], 1);
        // The day's 2,500 and 3,000. The 1,000 cancelled on this day belongs to a payment of the
        // 31st and does not lower this total.
        EXPECT_EQ(v[cxTotalIAmt], 5500);
    }
    // Its payments by means: the card at release, the balance as outstanding, the total row adds them.
    EXPECT_EQ(report.Rows[6].Values[cxReleasePayment], 2500);
    EXPECT_EQ(report.Rows[7].Values[cxOutStaindingPayment], 3000);
    EXPECT_EQ(report.Rows[7].Values[cxIAmt], 3000);
    EXPECT_EQ(report.Rows[9].Values[cxReleasePayment], 2500);
    EXPECT_EQ(report.Rows[9].Values[cxOutStaindingPayment], 3000);
    EXPECT_EQ(report.Rows[9].Values[cxIAmt], 5500);
    // The card share of the 31st cancelled on the 2nd.
    EXPECT_EQ(report.Rows[6].Values[cxCancelAmt], -1000);
    EXPECT_EQ(report.Rows[9].Values[cxCancelAmt], -1000);
    EXPECT_EQ(report.Rows[5].Values[cxCancelAmt], 0);
    // The 3rd: zeros.
    for (int column = cxTotalGoodCount; column < ColumnCount; ++column)
        EXPECT_EQ(report.Rows[14].Values[column], 0) << column;

    EXPECT_EQ(report.FooterText(cxRecvPayment), "0");
    // The amount stands in both the card row and the total row of the 2nd, yet the footer must
    // count it once: 2,500 and not 5,000.
    EXPECT_EQ(report.FooterText(cxReleasePayment), "2,500");
    EXPECT_EQ(report.FooterText(cxOutStaindingPayment), "3,000");
    EXPECT_EQ(report.FooterText(cxIAmt), "5,500");
    EXPECT_EQ(report.FooterText(cxCancelAmt), "-1,000");
    EXPECT_EQ(report.FooterText(cxAvgGoodAmt), "5,167"); // 15,500 / 3 over the whole period
    EXPECT_EQ(report.FooterText(cxAvgCustomerRCharge), "7,750");
    EXPECT_EQ(report.FooterText(cxTotalGoodCount), "3");
    // One piece on the 1st and one on the 2nd.
    EXPECT_EQ(report.FooterText(cxReleaseGoodCount), "2");
    EXPECT_EQ(report.FooterText(cxTotalIAmt), "5,500");
    EXPECT_EQ(report.FooterText(cxPaymentDiv), "");
}

TEST_F(StatisticReports, TheDailyReportByMonthAddsCustomerDaysAndCountsReleasedCustomersOnce)
{
    // Two months make ten rows: December is rows 0 to 4 and January rows 5 to 9.
    const TStatisticPeriod period = MonthPeriod(2025, 12, 2026, 1);
    TDBConnection connection;
    connection.DBOpen();
    const TDailyReport report = MakeDailyReport(period, LoadDailyReport(connection, period, QString()));
    ASSERT_EQ(report.Rows.size(), 10);
    const auto &december = report.Rows[0].Values;
    EXPECT_EQ(december[cxTotalGoodCount], 4);
    EXPECT_EQ(december[cxTotalFreeGoodCount], 2);
    // The average is over paid pieces only: 4 received less 2 free leaves 2, and 8,000 / 2 is
    // 4,000.
    EXPECT_EQ(december[cxAvgGoodAmt], 4000);
    EXPECT_EQ(december[cxClaimGoodAmt], 500);
    EXPECT_EQ(report.Rows[4].Values[cxRecvPayment], 6000);
    EXPECT_EQ(december[cxTotalIAmt], 5000); // 6,000 taken less the cancelled card share of 1,000
    const auto &january = report.Rows[5].Values;
    EXPECT_EQ(january[cxCustomerRecvCount], 3);
    EXPECT_EQ(january[cxCustomerReleaseCount], 2);
    EXPECT_EQ(january[cxReleaseGoodCount], 3);
    EXPECT_EQ(january[cxClaimGoodCount], 2);
    EXPECT_EQ(january[cxTotalIAmt], 5500); // 2,500 + 3,000 + 4,000 less the cancelled 4,000
    EXPECT_EQ(report.Rows[8].Values[cxCancelAmt], -4000);
    // The cancelled 4,000 of row 8 together with the card share of 1,000, which was cancelled on 2
    // January.
    EXPECT_EQ(report.FooterText(cxCancelAmt), "-5,000");

    // By kim's tags only his garments and shares remain.
    const TDailyReport kim = MakeDailyReport(period, LoadDailyReport(connection, period, QStringLiteral("kim")));
    EXPECT_EQ(kim.Rows[0].Values[cxTotalGoodCount], 2);
    EXPECT_EQ(kim.Rows[5].Values[cxReleaseGoodCount], 1); // G1 of his tags, out on the 1st
    EXPECT_EQ(kim.Rows[9].Values[cxIAmt], 0);

    // The screen's load runs the reads side by side and comes to the very same report.
    for (const QString &tag : {QString(), QStringLiteral("kim")}) {
        const TDailyReport inSequence = tag.isEmpty() ? report : kim;
        const TDailyReport sideBySide = MakeDailyReport(period, LoadDailyReport(period, tag));
        // The loop indexes both reports by the same k, so different sizes must end the test here.
        ASSERT_EQ(sideBySide.Rows.size(), inSequence.Rows.size());
        for (qsizetype k = 0; k < inSequence.Rows.size(); ++k) {
            EXPECT_EQ(sideBySide.Rows[k].Period, inSequence.Rows[k].Period) << k;
            EXPECT_EQ(sideBySide.Rows[k].Values, inSequence.Rows[k].Values) << tag.toStdString() << " row " << k;
        }
    }
}

TEST(StatisticReportsMerge, ARowOfNoPeriodHoldsUpNothingAndEmptyPeriodsAreZero)
{
    const TStatisticPeriod period = DayPeriod({2026, 1, 1}, {2026, 1, 3});
    TDailyReportLists lists;
    // The first row lies before the period. A merge that waited at it for its day to come would
    // never reach the row of 3 January, whose 2 pieces are expected in row 10.
    lists.Cancel = {TDBHashMap{{"Cancel_Date", "2025-12-31"}, {"Good_Count", 7}},
                    TDBHashMap{{"Cancel_Date", "2026-01-03"}, {"Good_Count", 2}}};
    const TDailyReport report = MakeDailyReport(period, lists);
    EXPECT_EQ(report.Rows[10].Values[cxCancelGoodCount], 2);
    EXPECT_EQ(report.Rows[0].Values[cxCancelGoodCount], 0);

    // Only the 2nd has a row inside the period, so the 1st and the 3rd must still come out as
    // entries, with zeros. The 9 of 31 December must not slip into the first day.
    const QList<TSalesRow> sales = MakeSalesByPeriod(period, {TDBHashMap{{"Recv_Date", "2025-12-31"}, {"Recv_RChage", 9}},
                                                             TDBHashMap{{"Recv_Date", "2026-01-02"}, {"Recv_Good_Count", 4},
                                                                        {"Recv_Pay_Count", 3}, {"Recv_Free_Count", 1},
                                                                        {"Recv_RChage", 1200}}});
    ASSERT_EQ(sales.size(), 3);
    EXPECT_EQ(sales[1].Period, "2026-01-02");
    EXPECT_EQ(sales[1].RCharge, 1200);
    EXPECT_EQ(sales[1].FreeCount, 1);
    EXPECT_EQ(sales[0].RCharge, 0);
    EXPECT_EQ(sales[2].GoodCount, 0);
}

TEST_F(StatisticReports, SalesRatesAndGoodsFollowThePeriodsOfTheSearch)
{
    TDBConnection connection;
    connection.DBOpen();
    const TStatisticPeriod year = MonthPeriod(2026, 1, 2026, 12);
    const QList<TSalesRow> sales = MakeSalesByPeriod(year, LoadSalesByPeriod(connection, year));
    ASSERT_EQ(sales.size(), 12);
    EXPECT_EQ(sales[0].Period, "2026-01");
    EXPECT_EQ(sales[0].GoodCount, 6);
    EXPECT_EQ(sales[0].RCharge, 16500);
    EXPECT_EQ(sales[11].Period, "2026-12");
    EXPECT_EQ(sales[11].RCharge, 0);

    const TStatisticPeriod days = DayPeriod({2025, 12, 31}, {2026, 1, 2});
    const QList<TRateRow> rates = MakeRates(days, LoadRates(connection, days));
    ASSERT_EQ(rates.size(), 3);
    EXPECT_EQ(rates[0].ReleaseRate, 25);   // 1 of 4
    EXPECT_EQ(rates[0].IAmtRate, 75);      // 6,000 of 8,000
    // Nothing was received on the 1st, so there is no whole to divide by and both rates are 0.
    EXPECT_EQ(rates[1].ReleaseRate + rates[1].IAmtRate, 0);
    EXPECT_EQ(rates[2].ReleaseRate, 67);   // 2 of 3
    EXPECT_EQ(rates[2].IAmtRate, 61);      // 9,500 of 15,500
    // What is still owed of the day's receptions: 15,500 less the 9,500 paid.
    EXPECT_EQ(rates[2].OutStandingAmt, 6000);

    const TStatisticPeriod months = MonthPeriod(2025, 12, 2026, 1);
    const QList<TGoodsSalesRow> goods = MakeGoodsSales(months, LoadGoodsSales(connection, months));
    ASSERT_EQ(goods.size(), 2);
    EXPECT_EQ(goods[0].GroupName, "셔츠류");
    // Counts and Amounts hold one entry for each month of the search in order, December then
    // January; here 8,000 + 8,500 gives the total of 16,500.
    EXPECT_EQ(goods[0].Counts, (QList<qint64>{2, 2}));
    EXPECT_EQ(goods[0].Amounts, (QList<qint64>{8000, 8500}));
    EXPECT_EQ(goods[0].TotalAmount, 16500);
    EXPECT_EQ(goods[1].GoodName, "바지");
    EXPECT_EQ(goods[1].TotalCount, 6);
    // A month without an amount keeps its place as a 0, so the entries stay in line with the
    // months.
    EXPECT_EQ(goods[1].Amounts, (QList<qint64>{0, 8000}));
}
