/*
 * Runs ReleasePayment and OutstandingPayment of TLaundryProcess against the fixture's shop
 * database and reads the outcome back with plain queries. A test seeds garments through
 * earlierGarment, brings the customer's totals and counters into line with them where it needs to,
 * builds a payment map and makes the call. The checks then follow the money: onto the garment
 * lines, out of the customer's In_Amt and Out_Amt, and the remainder into Balance. The payment map
 * is an output as well, since a stored payment leaves its Idx there.
 */
#include "LaundryFixture.h"

#include "tables/orders/OrderFixture.h"

#include "foundation/uQueryRunner.h"

#include <gtest/gtest.h>

namespace {

class ReleaseOutstanding : public LaundryShop
{
protected:
    qint64 paidOn(qint64 garment)
    {
        // A garment without lines gives a NULL sum, which toLongLong turns into 0, so "nothing
        // paid" and "no lines" look alike here.
        return cell("Select Sum(IAmt) From Tb_Laundry_Proc Where Laundry_Good_Idx = :G", {{"G", garment}}).toLongLong();
    }
    QString status(qint64 garment)
    {
        return cell("Select Laundry_Status From Tb_Laundry_Good Where Idx = :G", {{"G", garment}}).toString();
    }

    TLaundryProcess process;
};

} // namespace

TEST_F(ReleaseOutstanding, ReleasingAPaidGarmentCountsItOutOfTheShop)
{
    // Created without lines so that the one added next can be a line of 9000 that is already paid
    // in full.
    const qint64 garment = earlierGarment(customerId, "03", {});
    OrderFixture::addLine(db(), garment, 9000, 9000);
    // Seeding leaves journal rows of its own; they are cleared so that the list compared below
    // holds what the release wrote.
    QueryRunner::Exec(db(), "Delete From Tb_SyncData");
    setCustomer(customerId, {{"Stay_Count", 1}, {"Complete_Count", 1}});
    THashMap payment = PaymentMap(customerId, {});

    ASSERT_TRUE(process.ReleasePayment(customerId, Chosen({garment}), payment));
    EXPECT_EQ(status(garment), "04");
    EXPECT_FALSE(cell("Select Out_Time From Tb_Laundry_Good Where Idx = :G", {{"G", garment}}).isNull());
    // Nothing was owed and nothing handed over, so no payment row is made and the map gets no Idx.
    EXPECT_FALSE(payment.ContainsKey("Idx"));
    // The whole list is compared, so an extra write, a missing one or a changed order fails as
    // well.
    EXPECT_EQ(journal(), (QStringList{"035/00", "034/01", "043/01", "035/00", "034/01"}));
    const TDBHashMap c = customer();
    EXPECT_EQ(c.GetInt("Stay_Count"), 0);
    EXPECT_EQ(c.GetInt("Complete_Count"), 0);
    EXPECT_EQ(c.GetInt("Visit_Count"), 1);
}

TEST_F(ReleaseOutstanding, WhatStaysUnpaidAtReleaseMovesToTheReleasedAmount)
{
    const struct {
        const char *name;
        qint64 cash;
        // A paymentIn of -1 marks a case that must not create a payment. The customer owes 7000 +
        // 5000 = 12000: with no money all of it moves from In_Amt to Out_Amt, with 5000 paid the
        // other 7000 does.
        qint64 inAfter, outAfter, paidOnGarment, paymentIn;
    } cases[] = {
        {"no money", 0, 0, 12000, 0, -1},
        {"part paid", 5000, 0, 7000, 5000, 5000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new customer for each case keeps the totals of one case out of the next.
        const qint64 id = addCustomer({{"In_Amt", 12000}, {"Stay_Count", 1}});
        const qint64 garment = earlierGarment(id, "00", {7000, 5000});
        THashMap payment = PaymentMap(id, {.cash = c.cash});
        ASSERT_TRUE(process.ReleasePayment(id, Chosen({garment}), payment));
        EXPECT_EQ(customer(id).GetInt("In_Amt"), c.inAfter);
        EXPECT_EQ(customer(id).GetInt("Out_Amt"), c.outAfter);
        EXPECT_EQ(customer(id).GetInt("Stay_Count"), 0);
        EXPECT_EQ(paidOn(garment), c.paidOnGarment);
        EXPECT_EQ(status(garment), "04");
        if (c.paymentIn < 0) {
            EXPECT_FALSE(payment.ContainsKey("Idx"));
        } else {
            const TDBHashMap row = rows("Select * From Tb_Payment Where Idx = :Idx", {{"Idx", payment.GetInt("Idx")}}).value(0);
            EXPECT_EQ(row.GetInt("In_Amt"), c.paymentIn);
            // A single detail shows that the 5000 went to one of the two lines and was not spread
            // over both. The garment ends as released, yet its money is booked as 1, not as the 2
            // that lines of already released garments get.
            EXPECT_EQ(cell("Select Group_Concat(Payment_Div) From Tb_Payment_Detail Where Payment_Idx = :Idx",
                           {{"Idx", payment.GetInt("Idx")}}).toString(), "1");
        }
    }
}

TEST_F(ReleaseOutstanding, MoneyLeftAtReleasePaysOtherReleasedLinesOldestFirstThenTheBalance)
{
    const qint64 older = earlierGarment(customerId, "04", {4000}, "2024-05-01");
    const qint64 newer = earlierGarment(customerId, "04", {6000}, "2024-05-20");
    const qint64 chosenGarment = earlierGarment(customerId, "03", {3000});
    setCustomer(customerId, {{"In_Amt", 3000}, {"Out_Amt", 10000}, {"Stay_Count", 1}, {"Complete_Count", 1}});
    // The 20000 goes 3000 to the chosen garment, 4000 and 6000 to the two released earlier, and
    // the last 7000 to Balance. The outAmt of 10000 covers exactly those two earlier lines.
    THashMap payment = PaymentMap(customerId, {.cash = 20000, .outAmt = 10000});

    ASSERT_TRUE(process.ReleasePayment(customerId, Chosen({chosenGarment}), payment));
    EXPECT_EQ(paidOn(chosenGarment), 3000);
    EXPECT_EQ(paidOn(older), 4000);
    EXPECT_EQ(paidOn(newer), 6000);
    const TDBHashMap c = customer();
    EXPECT_EQ(c.GetInt("In_Amt"), 0);
    EXPECT_EQ(c.GetInt("Out_Amt"), 0);
    EXPECT_EQ(c.GetInt("Balance"), 7000);
    const TDBHashMap row = rows("Select * From Tb_Payment").value(0);
    // The payment row splits the same money: 3000 for the garment being released now, 10000 for
    // the earlier ones, 7000 added to the balance.
    EXPECT_EQ(row.GetInt("In_Amt"), 3000);
    EXPECT_EQ(row.GetInt("Out_Amt"), 10000);
    EXPECT_EQ(row.GetInt("Balance_Add_Amt"), 7000);
}

TEST_F(ReleaseOutstanding, AGarmentAlreadyReleasedIsNotCountedOutTwice)
{
    const qint64 garment = earlierGarment(customerId, "04", {});
    // A fixed past time makes a second stamping visible, because a new Out_Time would differ from
    // it.
    QueryRunner::Exec(db(), "Update Tb_Laundry_Good Set Out_Time = '2024-06-02 10:00:00' Where Idx = :G", {{"G", garment}});
    // The count starts at 2, above zero, so that a wrong decrement shows as 1.
    setCustomer(customerId, {{"Stay_Count", 2}});
    THashMap payment = PaymentMap(customerId, {});

    ASSERT_TRUE(process.ReleasePayment(customerId, Chosen({garment}), payment));
    EXPECT_EQ(customer().GetInt("Stay_Count"), 2);
    EXPECT_EQ(cell("Select Out_Time From Tb_Laundry_Good Where Idx = :G", {{"G", garment}}).toString(), "2024-06-02 10:00:00");
}

TEST_F(ReleaseOutstanding, AReleaseOfAGarmentNotOnFileReleasesNothing)
{
    const qint64 garment = earlierGarment(customerId, "00", {5000});
    setCustomer(customerId, {{"In_Amt", 5000}, {"Stay_Count", 1}});
    const QStringList before = DatabaseSnapshot(db());
    THashMap payment = PaymentMap(customerId, {.cash = 5000});

    // One garment of the two exists and could be released by itself. The missing 4242 must undo
    // the whole call, including the 5000 paid, which the snapshot comparison proves over all it
    // covers.
    EXPECT_FALSE(process.ReleasePayment(customerId, Chosen({garment, 4242}), payment));
    // Asserted rather than expected, because first() on the next line must not be called on an
    // empty list.
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_TRUE(presenter.alerts.first().contains("[Code : 13]"));
    EXPECT_EQ(DatabaseSnapshot(db()), before);
}

TEST_F(ReleaseOutstanding, OutstandingPaymentServesReleasedGarmentsFirstWhateverTheirPlace)
{
    const qint64 inShop = earlierGarment(customerId, "01", {5000});
    const qint64 released = earlierGarment(customerId, "04", {5000});
    setCustomer(customerId, {{"In_Amt", 5000}, {"Out_Amt", 5000}});
    THashMap payment = PaymentMap(customerId, {.cash = 7000, .inAmt = 5000, .outAmt = 5000});

    // The garment still in the shop is chosen first on purpose. Of the 7000, the released one
    // takes its full 5000 and 2000 remains for the other, so In_Amt falls from 5000 to 3000.
    ASSERT_TRUE(process.OutstandingPayment(customerId, Chosen({inShop, released}), payment));
    EXPECT_EQ(paidOn(released), 5000);
    EXPECT_EQ(paidOn(inShop), 2000);
    EXPECT_EQ(status(inShop), "01");
    // The details stand in the order they were written: 2 for the released garment's line, then 1
    // for the line still in the shop.
    EXPECT_EQ(cell("Select Group_Concat(Payment_Div) From Tb_Payment_Detail").toString(), "2,1");
    const TDBHashMap c = customer();
    EXPECT_EQ(c.GetInt("Out_Amt"), 0);
    EXPECT_EQ(c.GetInt("In_Amt"), 3000);
    EXPECT_EQ(c.GetInt("Visit_Count"), 1);
    // The pair 044/01, 051/00 comes twice, once for each line that received money, and sits
    // between the first 050 entry and the second.
    EXPECT_EQ(journal(), (QStringList{"050/00", "044/01", "051/00", "044/01", "051/00", "050/01", "035/00", "034/01"}));
}

TEST_F(ReleaseOutstanding, OutstandingPaymentLeavesReleasedLinesAloneWhenNotAskedAndCreditsTheRest)
{
    const qint64 released = earlierGarment(customerId, "04", {5000});
    const qint64 inShop = earlierGarment(customerId, "00", {3000});
    setCustomer(customerId, {{"In_Amt", 3000}, {"Out_Amt", 5000}});
    // outAmt is left out, so the released garment gets nothing although it is chosen and listed
    // first. The 10000 pays the 3000 in the shop and 7000 becomes balance, while Out_Amt stays at
    // 5000.
    THashMap payment = PaymentMap(customerId, {.cash = 10000, .inAmt = 3000});

    ASSERT_TRUE(process.OutstandingPayment(customerId, Chosen({released, inShop}), payment));
    EXPECT_EQ(paidOn(released), 0);
    EXPECT_EQ(paidOn(inShop), 3000);
    EXPECT_EQ(customer().GetInt("Balance"), 7000);
    EXPECT_EQ(customer().GetInt("Out_Amt"), 5000);
}

TEST_F(ReleaseOutstanding, OutstandingPaymentWithoutGarmentsCreditsEverythingToTheBalance)
{
    THashMap payment = PaymentMap(customerId, {.cash = 10000});
    ASSERT_TRUE(process.OutstandingPayment(customerId, {}, payment));
    // A payment row exists even though no garment was paid; it simply has no details.
    ASSERT_TRUE(payment.ContainsKey("Idx"));
    EXPECT_EQ(customer().GetInt("Balance"), 10000);
    EXPECT_EQ(customer().GetInt("Visit_Count"), 1);
    EXPECT_EQ(cell("Select Count(*) From Tb_Payment_Detail").toInt(), 0);
}

TEST_F(ReleaseOutstanding, APaymentWithoutACustomerBelongsToTheCustomerPayingAndLeavesWhatItDoesNotSayNull)
{
    THashMap payment = PaymentMap(customerId, {.cash = 1000});
    // The keys stay in the map with a null value, which differs from leaving them out. Customer_Id
    // is then filled from the call's argument, while the other three must reach the table as NULL
    // and not as 0 or an empty string.
    for (const char *unsaid : {"Customer_Id", "Payment_Screen", "Receipt_Issue", "Van_Log_Idx"})
        payment.Add(unsaid, QVariant());
    ASSERT_TRUE(process.OutstandingPayment(customerId, {}, payment));
    const TDBHashMap row = rows("Select * From Tb_Payment").value(0);
    EXPECT_EQ(row.GetInt("Customer_Id"), customerId);
    EXPECT_TRUE(row.GetVariant("Payment_Screen").isNull());
    EXPECT_TRUE(row.GetVariant("Receipt_Issue").isNull());
    EXPECT_TRUE(row.GetVariant("Van_Log_Idx").isNull());
    EXPECT_EQ(row.GetInt("Cash_Amt"), 1000);
}
