// A failure at any single write of an operation leaves every table exactly as it was. The shop's
// database gets triggers that count the operation's writes (inserts, updates, deletes on every
// table) and make the n-th one fail; each operation is run with n = 1, 2, ... until it gets
// through, so that every write it makes has been the failing one once.
#include "LaundryFixture.h"

#include "FixedClock.h"

#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class WriteFault
{
public:
    explicit WriteFault(TDBConnection &db) : m_db(db)
    {
        QueryRunner::Exec(db, "Create Table Test_Write_Fault(Fail_At integer, Seen integer)");
        QueryRunner::Exec(db, "Insert Into Test_Write_Fault Values(0, 0)");
        const TDBHashMapList tables = QueryRunner::Rows(
            db, "Select name From sqlite_master Where type = 'table' And name Not Like 'sqlite%' And name Not Like 'Test%'");
        for (const TDBHashMap &table : tables) {
            for (const char *event : {"Insert", "Update", "Delete"}) {
                QueryRunner::Exec(db, QStringLiteral("Create Trigger \"Test_Fault_%1_%2\" Before %2 On \"%1\" Begin"
                                                     "  Update Test_Write_Fault Set Seen = Seen + 1;"
                                                     "  Select Raise(Abort, 'injected write failure') From Test_Write_Fault"
                                                     "   Where Fail_At > 0 And Seen >= Fail_At;"
                                                     " End")
                                          .arg(table.GetString("name"), QString::fromLatin1(event)));
            }
        }
    }
    void failAt(int write) { QueryRunner::Exec(m_db, "Update Test_Write_Fault Set Fail_At = :N, Seen = 0", {{"N", write}}); }
    int seen() { return int(QueryRunner::Scalar(m_db, "Select Seen From Test_Write_Fault").toLongLong()); }

private:
    TDBConnection &m_db;
};

class WriteFailure : public LaundryShop
{
protected:
    void SetUp() override
    {
        LaundryShop::SetUp();
        earnMileage();
    }

    // Runs the operation failing at each of its writes in turn; returns how many it makes.
    int expectNothingLeftByAFailureAtAnyWrite(const std::function<bool()> &operation, const QString &code)
    {
        WriteFault fault(db());
        const QStringList before = DatabaseSnapshot(db(), {"Test_Write_Fault"});
        int write = 1;
        for (;; ++write) {
            fault.failAt(write);
            presenter.alerts.clear();
            if (operation())
                break;
            EXPECT_EQ(DatabaseSnapshot(db(), {"Test_Write_Fault"}), before) << "failure at write " << write;
            EXPECT_EQ(presenter.alerts.size(), 1) << "failure at write " << write;
            EXPECT_TRUE(presenter.alerts.value(0).contains(code)) << "failure at write " << write;
            if (write > 300) {
                ADD_FAILURE() << "the operation never got through";
                return 0;
            }
        }
        const int writes = fault.seen();
        EXPECT_EQ(writes, write - 1) << "a write that failed was not undone, or one that did not fail was counted";
        EXPECT_NE(DatabaseSnapshot(db(), {"Test_Write_Fault"}), before);
        return writes;
    }

    FixedClock clock{QStringLiteral("2024-06-14 11:00:00")};
};

} // namespace

TEST_F(WriteFailure, ReceptionWithPaymentLeavesNothingWhenAnyWriteFails)
{
    earlierGarment(customerId, "04", {4000});
    earlierGarment(customerId, "01", {5000});
    setCustomer(customerId, {{"In_Amt", 5000}, {"Out_Amt", 4000}, {"Stay_Count", 1}});
    const int writes = expectNothingLeftByAFailureAtAnyWrite(
        [&] {
            Reception r = twoGarmentsWithDeliveryAndPhoto();
            THashMap payment = PaymentMap(customerId, {.cash = 20000, .card = 5000, .vat = 1000, .inAmt = 5000,
                                                       .outAmt = 4000, .mileageDiv = 1});
            TLaundryProcess process;
            return r.save(process, payment);
        },
        "[Code : 13]");
    // Every row with its journal row: payment, two earlier lines and their details, reception,
    // delivery, two garments with their tag counters, a photo, three lines and three details, the
    // payment's totals, the customer's backup and counters.
    EXPECT_EQ(writes, 2 * (1 + 4 + 1 + 1 + 4 + 1 + 6 + 1 + 2));
}

TEST_F(WriteFailure, ReleasePaymentLeavesNothingWhenAnyWriteFails)
{
    const qint64 first = earlierGarment(customerId, "03", {6000, 2000});
    const qint64 second = earlierGarment(customerId, "00", {3000});
    earlierGarment(customerId, "04", {1000}, "2024-05-01");
    setCustomer(customerId, {{"In_Amt", 11000}, {"Out_Amt", 1000}, {"Stay_Count", 2}, {"Complete_Count", 1}});
    expectNothingLeftByAFailureAtAnyWrite(
        [&] {
            THashMap payment = PaymentMap(customerId, {.cash = 8000, .outAmt = 1000});
            TLaundryProcess process;
            return process.ReleasePayment(customerId, Chosen({first, second}), payment);
        },
        "[Code : 13]");
}

TEST_F(WriteFailure, OutstandingPaymentLeavesNothingWhenAnyWriteFails)
{
    const qint64 released = earlierGarment(customerId, "04", {4000});
    const qint64 inShop = earlierGarment(customerId, "02", {5000});
    setCustomer(customerId, {{"In_Amt", 5000}, {"Out_Amt", 4000}});
    expectNothingLeftByAFailureAtAnyWrite(
        [&] {
            THashMap payment = PaymentMap(customerId, {.cash = 10000, .inAmt = 5000, .outAmt = 4000});
            TLaundryProcess process;
            return process.OutstandingPayment(customerId, Chosen({inShop, released}), payment);
        },
        "[Code : 13]");
}

TEST_F(WriteFailure, CancellationOfAWholeReceptionLeavesNothingWhenAnyWriteFails)
{
    // Paid by card and cash at reception, the rest in cash later: the card payment goes whole,
    // the later cash is refunded, the tags are handed out again.
    Reception r = twoGarmentsWithDeliveryAndPhoto();
    THashMap payment = PaymentMap(customerId, {.cash = 10000, .card = 5000, .mileageDiv = 1});
    TLaundryProcess saver;
    ASSERT_TRUE(r.save(saver, payment));
    THashMap later = PaymentMap(customerId, {.cash = 8000, .inAmt = 8000});
    ASSERT_TRUE(saver.OutstandingPayment(customerId, Chosen({r.garmentIdx(2)}), later));

    gSafeBoxConfig.AutoOpen = 1;
    int drawer = 0;
    expectNothingLeftByAFailureAtAnyWrite(
        [&] {
            TLaundryProcess process([&] { ++drawer; });
            return process.CancelRecvLaundry(r.laundry.GetInt("Idx"), 2);
        },
        "[Code : 1]");
    EXPECT_EQ(drawer, 1);
    EXPECT_EQ(cell("Select Current_Tag_No From Tb_User_TagInfo Where User_Id = 'admin'").toString(), "01001");
    EXPECT_EQ(cell("Select Count(*) From Tb_Laundry_Good Where Laundry_Status = '05'").toInt(), 2);
}
