// Pick-up and delivery requests: the saves, the list's conditions and the status change.
#include "../routines/ShopFixture.h"

#include "customers/uDeliveryData.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"

using namespace DeliveryRequest;

namespace {

// Exercises the request functions against the shop fixture's database and reads the stored rows
// back with plain SQL. SetUp lets the base prepare the database first, then logs in a clerk and
// adds the customer the requests belong to. The helper add stores through Save and then forces a
// status by SQL, while listed reduces a Search result to its Idx values in list order.
class DeliveryRequestTest : public ShopTest
{
protected:
    void SetUp() override
    {
        ShopTest::SetUp();
        gLoginInfo.User_Id = QStringLiteral("clerk");
        customer = addCustomer("가", "01011112222");
    }
    TDBHashMap request(qint64 idx)
    {
        // first() needs a row, so idx must belong to a stored request.
        return QueryRunner::Rows(*db, "Select * From Tb_Delivery_Info Where Idx = :Idx", TDBHashMap{{"Idx", idx}}).first();
    }
    qint64 add(int div, const QString &time, int status = 0)
    {
        // The leading 0 is the Idx: it makes Save insert a row and write the new Idx back into r,
        // which the update below uses.
        TRequest r{0, customer, 0, div, time, QStringLiteral("요청 %1").arg(time)};
        Save(r);
        // Save stores a new request with status 0, so another status has to be set afterwards.
        exec(QStringLiteral("Update Tb_Delivery_Info Set Delivery_Status = %1 Where Idx = %2").arg(status).arg(r.Idx));
        return r.Idx;
    }
    QList<qint64> listed(const TDBHashMap &params)
    {
        QList<qint64> idxs;
        for (const TDBHashMap &row : Search(params))
            idxs.append(row.GetInt("Idx"));
        return idxs;
    }

    qint64 customer = 0;
};

} // namespace

TEST_F(DeliveryRequestTest, TheRequestTimeHasTwoDigitHoursAndMinutesAndReadsBack)
{
    EXPECT_EQ(RequestTimeText("2024-05-03", 9, 30), "2024-05-03 09:30");
    EXPECT_EQ(RequestTimeText("2024-05-03", 0, 0), "2024-05-03 00:00");
    QString day;
    // -1 is no possible hour or minute, so a split that returned true without filling them would
    // fail below.
    int hour = -1, minute = -1;
    ASSERT_TRUE(SplitRequestTime("2024-05-03 21:40", day, hour, minute));
    EXPECT_EQ(day, "2024-05-03");
    EXPECT_EQ(hour, 21);
    EXPECT_EQ(minute, 40);
    // 2024-02-30 has the right shape but is no day of the calendar, and hour 25 is past 23; the
    // last text lacks its time.
    for (const char *bad : {"", "내일", "2024-02-30 10:00", "2024-05-03 25:00", "2024-05-03"})
        EXPECT_FALSE(SplitRequestTime(bad, day, hour, minute)) << bad;
}

TEST_F(DeliveryRequestTest, ARequestNeedsACustomerAndAKind)
{
    // Kind 0 is valid, so only the customer 0 is refused here. The expected text holds a backslash
    // and an n, not a line break.
    EXPECT_EQ(Check(TRequest{0, 0, 0, 0, "", ""}, ""), QStringLiteral("선택된 고객이 없습니다.\\n고객을 선택해 주시기 바랍니다."));
    // -1 stands for no kind chosen, because 0 is already a pick-up.
    EXPECT_EQ(Check(TRequest{0, customer, 0, -1, "", ""}, "가"),
              QStringLiteral("요청구분 선택 오류입니다.\\n수거 또는 배달 구분을 선택해 주시기 바랍니다."));
    EXPECT_EQ(Check(TRequest{0, customer, 0, 1, "", ""}, "가"), "");
}

TEST_F(DeliveryRequestTest, ANewRequestIsRequestedFromTheShopAndAChangeKeepsStatusPlaceAndRegistrar)
{
    // Drops what SetUp may have logged, so the journal compared at the end holds just the two
    // saves.
    exec("Delete From Tb_SyncData");
    TRequest r{0, customer, 7, 0, "2024-05-03 12:00", "문 앞"};
    Save(r);
    ASSERT_GT(r.Idx, 0);
    TDBHashMap row = request(r.Idx);
    EXPECT_EQ(row.GetInt("Customer_Id"), customer);
    EXPECT_EQ(row.GetInt("Cid_Idx"), 7);
    EXPECT_EQ(row.GetInt("Delivery_Div"), 0);
    EXPECT_EQ(row.GetInt("Delivery_Status"), 0);
    EXPECT_EQ(row.GetInt("Reg_Place"), 0);
    EXPECT_EQ(row.GetString("Request_Time"), "2024-05-03 12:00");
    EXPECT_EQ(row.GetString("Delivery_Content"), "문 앞");
    EXPECT_EQ(row.GetString("Reg_Id"), "clerk");
    EXPECT_EQ(row.GetString("Modify_Id"), "clerk");

    // Entered on the web by someone else, then changed at the counter.
    exec(QStringLiteral("Update Tb_Delivery_Info Set Reg_Place = 2, Reg_Id = 'web', Delivery_Status = 2, "
                        "Modify_Time = '2000-01-01 00:00:00.000' Where Idx = %1").arg(r.Idx));
    // A second login between the saves tells Modify_Id, which must change, from Reg_Id, which must
    // not.
    gLoginInfo.User_Id = QStringLiteral("owner");
    r.DeliveryDiv = 1;
    r.RequestTime = "2024-05-04 09:30";
    r.Content = "경비실";
    // r still carries the Idx from the first save, so this one updates the row. It knows nothing
    // of the status and place set by SQL, which must survive.
    Save(r);
    row = request(r.Idx);
    EXPECT_EQ(row.GetInt("Delivery_Div"), 1);
    EXPECT_EQ(row.GetString("Request_Time"), "2024-05-04 09:30");
    EXPECT_EQ(row.GetString("Delivery_Content"), "경비실");
    EXPECT_EQ(row.GetInt("Delivery_Status"), 2);
    EXPECT_EQ(row.GetInt("Reg_Place"), 2);
    EXPECT_EQ(row.GetString("Reg_Id"), "web");
    EXPECT_EQ(row.GetString("Modify_Id"), "owner");
    EXPECT_NE(row.GetString("Modify_Time"), "2000-01-01 00:00:00.000");
    EXPECT_EQ(journal(), QStringList({"054/00", "054/01"}));
}

TEST_F(DeliveryRequestTest, TheListSelectsByPeriodKindAndStatus)
{
    // The first minute of the period; together with 23:50 on the last day it shows that both end
    // days count in full.
    const qint64 pickToday = add(0, "2024-05-03 00:00");
    const qint64 deliverWeek = add(1, "2024-05-10 23:50", 1);
    const qint64 cancelled = add(0, "2024-05-05 10:00", 2);
    // These two lie just outside: the first minute after the period and the last one before it.
    add(0, "2024-05-11 00:00");
    add(1, "2024-05-02 23:59");
    // Moves the registration dates out of the period, so that only the cancelled request, reset
    // below, can match by registration date.
    exec("Update Tb_Delivery_Info Set Reg_Time = '2024-04-01 08:00:00.000'");
    exec(QStringLiteral("Update Tb_Delivery_Info Set Reg_Time = '2024-05-03 08:00:00.000' Where Idx = %1").arg(cancelled));

    // true selects by request time, false by registration. In kind and status 0 means no
    // restriction and the other values are the stored ones plus one: kind 2 finds Delivery_Div 1,
    // status 1 finds Delivery_Status 0.
    const TListConditions week{true, "2024-05-03", "2024-05-10", 0, 0};
    struct Case {
        const char *what;
        TListConditions conditions;
        QList<qint64> expected;
    } cases[] = {
        {"a week ahead, every status", week, {pickToday, cancelled, deliverWeek}},
        {"pick-ups", {true, "2024-05-03", "2024-05-10", 1, 0}, {pickToday, cancelled}},
        {"deliveries", {true, "2024-05-03", "2024-05-10", 2, 0}, {deliverWeek}},
        {"requested", {true, "2024-05-03", "2024-05-10", 0, 1}, {pickToday}},
        {"done", {true, "2024-05-03", "2024-05-10", 0, 2}, {deliverWeek}},
        {"by registration date", {false, "2024-05-03", "2024-05-03", 0, 0}, {cancelled}},
    };
    // The comparison includes the order: by request time, cancelled (5 May) comes before
    // deliverWeek (10 May) although it was added later.
    for (const Case &c : cases)
        EXPECT_EQ(listed(SearchParams(c.conditions)), c.expected) << c.what;
    const TListConditions deliveriesShown{true, "2024-05-03", "2024-05-10", 2, 0};
    EXPECT_EQ(listed(PrintParams(deliveriesShown, 1)), QList<qint64>({pickToday, cancelled})) << "the print's own kind";
    EXPECT_EQ(listed(PrintParams(deliveriesShown, 0)).size(), 3);
}

TEST_F(DeliveryRequestTest, AStatusChangeWritesAllChosenRequestsOrNone)
{
    const qint64 a = add(0, "2024-05-03 10:00");
    const qint64 b = add(1, "2024-05-03 11:00", 2);
    const qint64 c = add(0, "2024-05-03 12:00");
    UpdateStatus({a, b, c}, 1);
    for (const qint64 idx : {a, b, c}) {
        EXPECT_EQ(request(idx).GetInt("Delivery_Status"), 1);
        EXPECT_EQ(request(idx).GetString("Modify_Id"), "clerk");
    }
    UpdateStatus({b}, 0);
    EXPECT_EQ(request(b).GetInt("Delivery_Status"), 0) << "a cancelled request can be set back";

    // The trigger refuses a change of c alone. Abort undoes just the failing statement, so a
    // change already made to a is taken back only by a transaction around both.
    exec(QStringLiteral("Create Trigger No_Change Before Update On Tb_Delivery_Info When New.Idx = %1 "
                        "Begin Select Raise(Abort, 'refused'); End").arg(c));
    EXPECT_THROW(UpdateStatus({a, c}, 0), std::exception);
    EXPECT_EQ(request(a).GetInt("Delivery_Status"), 1) << "rolled back as a whole";
}
