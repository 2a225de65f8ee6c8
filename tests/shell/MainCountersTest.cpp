/*
 * Checks the counts of today's requests and of garments due with the clock held at 10:00 on
 * 2024-06-14. Rows are placed just inside and just outside the day, so that a wrong limit changes
 * a count.
 */
#include "FixedClock.h"
#include "TempShop.h"
#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "shell/uMainCounters.h"

#include <gtest/gtest.h>

TEST(MainCounters, TodaysRequestsAndGarmentsDueAreCountedToTheDaysEnd)
{
    TempShop shop;
    FixedClock clock(QStringLiteral("2024-06-14 10:00:00"));
    {
        // The block closes this connection before the counters are asked.
        TDBConnection connection;
        connection.DBOpen();
        const char *requests[] = {
            "Insert Into Tb_Delivery_Info(Delivery_Div, Request_Time) Values(0, '2024-06-14 09:00:00.000')",
            "Insert Into Tb_Delivery_Info(Delivery_Div, Request_Time) Values(0, '2024-06-14 23:59:30.500')",
            "Insert Into Tb_Delivery_Info(Delivery_Div, Request_Time) Values(1, '2024-06-14 12:00:00.000')",
            "Insert Into Tb_Delivery_Info(Delivery_Div, Request_Time) Values(1, '2024-06-15 00:00:00.000')",
            "Insert Into Tb_Laundry_Good(Laundry_Idx, Out_Schedule_Date, Laundry_Status, Good_Count) Values(1, '2024-06-14', '01', 2)",
            "Insert Into Tb_Laundry_Good(Laundry_Idx, Out_Schedule_Date, Laundry_Status, Good_Count) Values(1, '2024-06-14', '04', 1)",
            "Insert Into Tb_Laundry_Good(Laundry_Idx, Out_Schedule_Date, Laundry_Status, Good_Count) Values(1, '2024-06-13', '00', 5)",
        };
        for (const char *sql : requests)
            QueryRunner::Exec(connection, QString::fromUtf8(sql));
    }
    const TDeliveryCounts counts = TMainCounters::SearchDelivery();
    // The request at 23:59:30.500 counts although it lies later than the clock, because the limit
    // is the end of the day and not the present moment.
    EXPECT_EQ(counts.Collect_Count, 2);
    // Midnight of the 15th already belongs to the next day.
    EXPECT_EQ(counts.Delivery_Count, 1);
    // The row of the 13th must stay out. Its five garments would push the result past 2.
    EXPECT_EQ(TMainCounters::SelectOutScheduleCount(), 2);
}
