// The statistics queries on the fixture shop of StatisticShop.cpp; every figure below is worked
// out by hand from the table at the top of that file.
#include "StatisticShop.h"
#include "TempShop.h"

#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uTolviaError.h"
#include "statistics/uStatisticQuery.h"

#include <gtest/gtest.h>

namespace {

using Query = TDBHashMapList (*)(TDBConnection &, const TDBHashMap &, int);

class StatisticQuery : public ::testing::Test
{
protected:
    void SetUp() override { StatisticShop::Fill(); }

    // The rows as "value|value|..." of the named keys.
    static QStringList run(Query query, const QString &from, const QString &to, int div, const QStringList &keys,
                           const QString &tagUser = QString())
    {
        TDBConnection connection;
        connection.DBOpen();
        TDBHashMap parameters{{"Fr_Date", from}, {"To_Date", to}};
        if (!tagUser.isEmpty())
            parameters.Add(QStringLiteral("Tag_UserId"), tagUser);
        return texts(query(connection, parameters, div), keys);
    }
    static QStringList texts(const TDBHashMapList &rows, const QStringList &keys)
    {
        QStringList out;
        for (const TDBHashMap &row : rows) {
            QStringList cells;
            for (const QString &key : keys)
                cells << row.GetStringDef(key, QStringLiteral("?"));
            out << cells.join(u'|');
        }
        return out;
    }

    TempShop shop;
};

const QStringList kRecv{"Recv_Date", "Pay_Recv_Count", "Free_Recv_Count", "Recv_RCharge", "Recv_Customer_Count"};
const QStringList kOut{"Out_Date", "Good_Count", "Release_Customer_Count"};
const QStringList kCancel{"Cancel_Date", "Good_Count", "Release_Customer_Count"};
const QStringList kClaim{"Claim_Date", "Claim_Count", "Claim_Amt"};
const QStringList kPayCancel{"Cancel_Date", "Cancel_Cash_Amt", "Cancel_Card_Amt", "Cancel_Balance_Use_Amt",
                             "Cancel_Mileage_Use_Amt"};

struct Case
{
    const char *name;
    Query query;
    const char *from, *to;
    int div;
    const char *tag;
    QStringList keys;
    QStringList expected;
};

} // namespace

TEST_F(StatisticQuery, EachQueryGivesTheHandWorkedFiguresByDayMonthAndYear)
{
    const QList<Case> cases{
        // Receptions: G4 cancelled, G7 without a live line and the cancelled line of G3 are left out;
        // a charge of 0 is free. By month the customers are customer-days (c501 on the 2nd and the 20th).
        {"recv by day", &TStatisticQuery::Statistic01_Recv, "2025-12-31", "2026-01-02", 0, "", kRecv,
         {"2025-12-31|2|2|8000|2", "2026-01-02|3|0|15500|2"}},
        {"recv by month over the year's turn", &TStatisticQuery::Statistic01_Recv, "2025-12-01", "2026-01-31", 1, "", kRecv,
         {"2025-12|2|2|8000|2", "2026-01|6|0|16500|3"}},
        {"recv by year", &TStatisticQuery::Statistic01_Recv, "2025-01-01", "2026-12-31", 2, "", kRecv,
         {"2025|2|2|8000|2", "2026|6|0|16500|3"}},
        {"recv of kim's tags", &TStatisticQuery::Statistic01_Recv, "2025-12-31", "2026-01-31", 0, "kim", kRecv,
         {"2025-12-31|2|0|8000|2", "2026-01-02|1|0|6000|1", "2026-01-20|3|0|1000|1"}},
        // Releases: status 04 only (G6 is 06), G5 at 23:59:59.500 of the end day counts; by month c501 once.
        {"release by day", &TStatisticQuery::Statistic01_Release, "2026-01-01", "2026-01-31", 0, "", kOut,
         {"2026-01-01|1|1", "2026-01-02|1|1", "2026-01-31|1|1"}},
        {"release by month", &TStatisticQuery::Statistic01_Release, "2026-01-01", "2026-01-31", 1, "", kOut, {"2026-01|3|2"}},
        {"release ending the day before", &TStatisticQuery::Statistic01_Release, "2026-01-01", "2026-01-30", 0, "", kOut,
         {"2026-01-01|1|1", "2026-01-02|1|1"}},
        {"release of lee's tags by year", &TStatisticQuery::Statistic01_Release, "2025-01-01", "2026-12-31", 2, "lee", kOut,
         {"2026|2|2"}},
        // Cancelled garments: G4 at 23:59:59.500 of a one-day period.
        {"cancel in the last second", &TStatisticQuery::Statistic01_Cancel, "2026-01-02", "2026-01-02", 0, "", kCancel,
         {"2026-01-02|1|1"}},
        {"cancel of lee's tags", &TStatisticQuery::Statistic01_Cancel, "2026-01-02", "2026-01-02", 0, "lee", kCancel, {}},
        // Claims count claims; the one at 23:59:59.900 of the year's last day belongs to 2025.
        {"claims by day", &TStatisticQuery::Statistic01_Claim, "2025-12-31", "2026-01-05", 0, "", kClaim,
         {"2025-12-31|1|500", "2026-01-05|2|7500"}},
        {"claims by year", &TStatisticQuery::Statistic01_Claim, "2025-01-01", "2026-12-31", 2, "", kClaim,
         {"2025|1|500", "2026|2|7500"}},
        {"claims of kim's tags", &TStatisticQuery::Statistic01_Claim, "2025-12-31", "2026-01-05", 0, "kim", kClaim,
         {"2026-01-05|2|7500"}},
        // Cancelled payments are dated by their cancellation.
        {"payment cancels by day", &TStatisticQuery::Statistic01_PaymentCancel, "2026-01-01", "2026-01-31", 0, "", kPayCancel,
         {"2026-01-02|0|1000|0|0", "2026-01-31|0|0|0|4000"}},
        {"payment cancels by month", &TStatisticQuery::Statistic01_PaymentCancel, "2025-12-01", "2026-01-31", 1, "",
         kPayCancel, {"2026-01|0|1000|0|4000"}},
        {"payment cancels of kim's tags", &TStatisticQuery::Statistic01_PaymentCancel, "2026-01-01", "2026-01-31", 0, "kim",
         kPayCancel, {"2026-01-02|0|1000|0|0"}},
        // Sales by period: the paid and the free pieces of the garments with a live line.
        {"sales by day", &TStatisticQuery::Statistic02, "2025-12-31", "2026-01-31", 0, "",
         {"Recv_Date", "Recv_Good_Count", "Recv_Pay_Count", "Recv_Free_Count", "Recv_RChage"},
         {"2025-12-31|4|2|2|8000", "2026-01-02|3|3|0|15500", "2026-01-20|3|3|0|1000"}},
        {"sales by month", &TStatisticQuery::Statistic02, "2025-12-01", "2026-01-31", 1, "",
         {"Recv_Date", "Recv_Good_Count", "Recv_Pay_Count", "Recv_Free_Count", "Recv_RChage"},
         {"2025-12|4|2|2|8000", "2026-01|6|6|0|16500"}},
        {"sales by year", &TStatisticQuery::Statistic02, "2025-01-01", "2026-12-31", 2, "",
         {"Recv_Date", "Recv_Good_Count", "Recv_RChage"}, {"2025|4|8000", "2026|6|16500"}},
        // Rates: released pieces (status 04) and paid amounts of the live lines.
        {"rates by day", &TStatisticQuery::Statistic04, "2025-12-31", "2026-01-31", 0, "",
         {"Recv_Date", "Recv_Good_Count", "Release_Good_Count", "Stay_Good_Count", "RCharge", "IAmt", "OutStanding_Amt"},
         {"2025-12-31|4|1|3|8000|6000|2000", "2026-01-02|3|2|1|15500|9500|6000", "2026-01-20|3|0|3|1000|0|1000"}},
        {"rates by year", &TStatisticQuery::Statistic04, "2025-01-01", "2026-12-31", 2, "",
         {"Recv_Date", "Recv_Good_Count", "Release_Good_Count", "RCharge", "IAmt"},
         {"2025|4|1|8000|6000", "2026|6|2|16500|9500"}},
        // Goods: by group name, goods name and period.
        {"goods by month", &TStatisticQuery::Statistic03, "2025-12-01", "2026-01-31", 1, "",
         {"Group_Name", "Good_Name", "Recv_Date", "Good_Count", "RCharge"},
         {"셔츠류|와이셔츠|2025-12|2|8000", "셔츠류|와이셔츠|2026-01|2|8500", "하의|바지|2025-12|2|0", "하의|바지|2026-01|4|8000"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(run(c.query, c.from, c.to, c.div, c.keys, QString::fromUtf8(c.tag)), c.expected) << c.name;
}

TEST_F(StatisticQuery, PaymentsAreSummedByScreenGroupAndMeansOnTheDayOfThePayment)
{
    const QStringList keys{"Payment_Date",         "Recv_Cash_Amt",        "Recv_Card_Amt",
                           "Cancel_Recv_Card_Amt", "Release_Card_Amt",     "Release_Balance_Use_Amt",
                           "OutStanding_Balance_Use_Amt", "OutStanding_Mileage_Use_Amt", "Cancel_OutStanding_Mileage_Use_Amt"};
    // The card share of P1 cancelled on the 2nd stays on the 31st with its cancelled part; kind 1
    // at the release screen is outstanding; P3 at 23:59:59.500 of the end day counts.
    EXPECT_EQ(run(&TStatisticQuery::Statistic01_Payment, "2025-12-31", "2026-01-31", 0, keys),
              (QStringList{"2025-12-31|5000|1000|1000|0|0|0|0|0", "2026-01-02|0|0|0|2500|0|3000|0|0",
                           "2026-01-31|0|0|0|0|0|0|4000|4000"}));
    EXPECT_EQ(run(&TStatisticQuery::Statistic01_Payment, "2025-12-01", "2026-01-31", 1, keys),
              (QStringList{"2025-12|5000|1000|1000|0|0|0|0|0", "2026-01|0|0|0|2500|0|3000|4000|4000"}));
    EXPECT_EQ(run(&TStatisticQuery::Statistic01_Payment, "2025-01-01", "2026-12-31", 2, keys, "kim"),
              (QStringList{"2025|5000|1000|1000|0|0|0|0|0"}));
    // The day form the report once passed ("23:59:59.999") is read as its day.
    EXPECT_EQ(run(&TStatisticQuery::Statistic01_Payment, "2026-01-31 00:00:00.000", "2026-01-31 23:59:59.999", 0,
                  {"Payment_Date", "OutStanding_Mileage_Use_Amt"}),
              (QStringList{"2026-01-31|4000"}));
    // Every one of the 24 sums is there.
    TDBConnection connection;
    connection.DBOpen();
    const TDBHashMapList rows = TStatisticQuery::Statistic01_Payment(connection, {{"Fr_Date", "2026-01-02"}, {"To_Date", "2026-01-02"}}, 0);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].Count(), 25);
}

TEST_F(StatisticQuery, StayingLaundryCountsTheGarmentsStillInTheShopPerCustomer)
{
    TDBConnection connection;
    connection.DBOpen();
    const QStringList keys{"Id", "Name", "Complete_Count", "Stay_Count"};
    const auto stay = [&](const TDBHashMap &parameters) {
        return texts(TStatisticQuery::Statistic07(connection, parameters), keys);
    };
    // Ordered by name: 김하나 (G2, G9 in work), 박셋 (G7), 이둘 (G3 completed).
    EXPECT_EQ(stay({}), (QStringList{"501|김하나|0|2", "503|박셋|0|1", "502|이둘|1|0"}));
    EXPECT_EQ(stay({{"Recv_Date", "2025-12-31"}}), (QStringList{"501|김하나|0|1", "502|이둘|1|0"}));
    EXPECT_EQ(stay({{"Tag_No", "777"}}), (QStringList{"501|김하나|0|1"}));
    EXPECT_EQ(stay({{"Customer_Id", 502}, {"Recv_Date", "2026-01-31"}}), (QStringList{"502|이둘|1|0"}));
    EXPECT_EQ(stay({{"Name", "%둘%"}}), (QStringList{"502|이둘|1|0"}));
    // The counts are the garments', not the customer row's stored ones of the same names.
    TDBConnection writer;
    writer.DBOpen();
    QueryRunner::Exec(writer, QStringLiteral("Update Tb_Customer Set Complete_Count = 9, Stay_Count = 9"));
    EXPECT_EQ(stay({{"Tag_No", "777"}}), (QStringList{"501|김하나|0|1"}));
    // A pattern is a value, not a piece of the statement.
    EXPECT_TRUE(stay({{"Name", "%' Or 1=1 --%"}}).isEmpty());
}

TEST_F(StatisticQuery, AnEmptyPeriodGivesNoRowsAndAnUnknownPeriodKindIsRefused)
{
    EXPECT_TRUE(run(&TStatisticQuery::Statistic01_Recv, "2024-03-01", "2024-03-31", 0, kRecv).isEmpty());
    EXPECT_TRUE(run(&TStatisticQuery::Statistic01_Payment, "2026-01-03", "2026-01-04", 0, {"Payment_Date"}).isEmpty());
    // A reversed range finds nothing.
    EXPECT_TRUE(run(&TStatisticQuery::Statistic02, "2026-01-31", "2025-12-01", 0, {"Recv_Date"}).isEmpty());
    TDBConnection connection;
    connection.DBOpen();
    EXPECT_THROW(TStatisticQuery::Statistic02(connection, {{"Fr_Date", "2026-01-01"}, {"To_Date", "2026-01-31"}}, 3),
                 TolviaError);
    // A tag user is a bound value: a quote in it finds nothing and breaks nothing.
    EXPECT_TRUE(run(&TStatisticQuery::Statistic01_Release, "2026-01-01", "2026-01-31", 0, kOut, "x' Or '1'='1").isEmpty());
}
