// The saves of the new-customer and edit screens on a shop database.
#include "../routines/ShopFixture.h"
#include "FixedClock.h"

#include "customers/uCustomerData.h"
#include "foundation/uQueryRunner.h"
#include "shell/uCidCall.h"

#include <cmath>

using namespace CustomerCard;

namespace {

// Calls the customer routines directly, with no screen, and reads the stored rows back by plain
// SQL to compare them column by column. The login name and the clock are pinned before each test,
// so the user and the times a save writes can be compared with literals. Where journal() is
// compared, Tb_SyncData is emptied after the test's own preparation and before the save it
// watches, because the list is compared as a whole, order included.
class CustomerCardTest : public ShopTest
{
protected:
    void SetUp() override
    {
        ShopTest::SetUp();
        gLoginInfo.User_Id = QStringLiteral("clerk");
        exec("Delete From Tb_SyncData");
    }
    TDBHashMap row(qint64 id)
    {
        // The customer must exist: first() may not be called on an empty list, so this is only for
        // ids known to be stored.
        return QueryRunner::Rows(*db, "Select * From Tb_Customer Where Id = :Id", TDBHashMap{{"Id", id}}).first();
    }
    int count(const QString &sql) { return int(QueryRunner::Scalar(*db, sql).toLongLong()); }

    // As a member it is in place before SetUp() runs and stays until the fixture goes; the
    // Last_VisitTime and Out_Time expectations rest on this moment.
    FixedClock clock{QStringLiteral("2024-05-03 14:20:00")};
};

} // namespace

TEST_F(CustomerCardTest, ANewCustomerWithOnlyANameIsJoinedWithOneVisitAndNoAmounts)
{
    TCard card;
    card.Name = QStringLiteral("김세탁");
    card.CustomerType = 1;
    card.DiscountRate = 5;
    // The 0 stands for no call, so only the customer is written and the journal ends with a single
    // entry.
    const qint64 id = Insert(card, 0);
    const TDBHashMap r = row(id);
    EXPECT_EQ(r.GetString("Name"), "김세탁");
    EXPECT_EQ(r.GetInt("Status"), 0);
    EXPECT_EQ(r.GetString("Phone_No"), "");
    EXPECT_EQ(r.GetString("Birth_Date"), "");
    EXPECT_EQ(r.GetInt("Customer_Type"), 1);
    EXPECT_DOUBLE_EQ(r.GetDouble("Discount_Rate"), 5);
    EXPECT_EQ(r.GetInt("Sms_RecvAgree"), 1);
    EXPECT_EQ(r.GetInt("Adv_RecvAgree"), 1);
    EXPECT_EQ(r.GetInt("Customer_Prop"), 2);
    EXPECT_EQ(r.GetInt("Visit_Count"), 1);
    // Only the start is compared, which leaves room for a fraction of a second behind it.
    EXPECT_TRUE(r.GetString("Last_VisitTime").startsWith("2024-05-03 14:20:00"));
    for (const char *zero : {"Balance", "Mileage", "In_Amt", "Out_Amt", "Complete_Count", "Stay_Count"})
        EXPECT_EQ(r.GetInt(zero), 0) << zero;
    EXPECT_EQ(r.GetString("Modify_Id"), "clerk");
    EXPECT_EQ(journal(), QStringList{"034/00"});
}

TEST_F(CustomerCardTest, PhoneNumbersAreStoredAsDigitsAndASharedNumberIsNoObstacle)
{
    TCard card;
    card.Name = QStringLiteral("가");
    card.PhoneNo = QStringLiteral("010-1234-5678");
    card.TelNo[0] = QStringLiteral("02) 123.4567");
    card.TelComment[0] = QStringLiteral("회사");
    // The same card goes in twice: two different ids must come back, and the numbers are then read
    // from the second row. Punctuation and blanks are dropped, so 02) 123.4567 becomes 021234567.
    const qint64 first = Insert(card, 0);
    const qint64 second = Insert(card, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(row(second).GetString("Phone_No"), "01012345678");
    EXPECT_EQ(row(second).GetString("Tel_No01"), "021234567");
    EXPECT_EQ(row(second).GetString("Tel_No01_Comment"), "회사");
}

TEST_F(CustomerCardTest, ARegistrationFromACallLinksTheCallToTheNewCustomerInTheSameTransaction)
{
    const qint64 call = CidCall::InsertCidLog({QStringLiteral("0212345678"), QString(), 0, QStringLiteral("201"), QString(), QString()});
    // A second call that Insert() is not told about; its Customer_Id must still read 0 afterwards,
    // which shows that the link touches one row only.
    const qint64 other = CidCall::InsertCidLog({QStringLiteral("0299998888"), QString(), 0, QStringLiteral("201"), QString(), QString()});
    exec("Delete From Tb_SyncData");
    TCard card;
    card.Name = QStringLiteral("가");
    const qint64 id = Insert(card, call);
    EXPECT_EQ(count(QStringLiteral("Select Customer_Id From Tb_CidLog Where Idx = %1").arg(call)), id);
    EXPECT_EQ(count(QStringLiteral("Select Customer_Id From Tb_CidLog Where Idx = %1").arg(other)), 0);
    // The customer comes first and the link second, since the link needs the new id.
    EXPECT_EQ(journal(), QStringList({"034/00", "057/01"}));

    // Without a call nothing of the log is touched; a failing link leaves no customer either.
    exec("Delete From Tb_SyncData");
    Insert(card, 0);
    EXPECT_EQ(journal(), QStringList{"034/00"});
    // From here on an update of a log row fails, so this has to stay behind the successful link
    // above. The trigger runs per row: Insert() must be given a call that exists, or nothing would
    // be refused.
    exec("Create Trigger No_Link Before Update On Tb_CidLog Begin Select Raise(Abort, 'refused'); End");
    const int customers = count("Select Count(*) From Tb_Customer");
    EXPECT_THROW(Insert(card, call), std::exception);
    EXPECT_EQ(count("Select Count(*) From Tb_Customer"), customers);
}

TEST_F(CustomerCardTest, TheChecksRefuseABlankNameAnImpossibleBirthDateAndNegativeAmounts)
{
    // The edit flag decides whether the amounts count: a balance of -1 passes on a new card and
    // gives ckBalance on an edited one. An infinite balance is over the limit, while a mileage
    // that is not a number gets the plain ckMileage.
    struct Case {
        QString name, year, month, day;
        double balance, mileage;
        bool edit;
        TCheck expected;
    } cases[] = {
        {"   ", "", "", "", 0, 0, false, ckName},
        {"가", "", "", "", 0, 0, false, ckOk},
        {"가", "1990", "05", "", 0, 0, false, ckBirthDate},
        {"가", "1990", "", "", 0, 0, false, ckBirthDate},
        {"가", "", "05", "01", 0, 0, false, ckBirthDate},
        {"가", "1990", "02", "30", 0, 0, false, ckBirthDate},
        {"가", "1990", "02", "28", 0, 0, false, ckOk},
        {"가", "", "", "", -1, 0, true, ckBalance},
        {"가", "", "", "", -1, 0, false, ckOk},
        {"가", "", "", "", 0, -1, true, ckMileage},
        {"가", "", "", "", 0, 0, true, ckOk},
        // No whole amount of the shop's money: refused, never stored wrapped; one beyond the
        // amounts the shop stores with the refusal naming them.
        {"가", "", "", "", INFINITY, 0, true, ckBalanceOver},
        {"가", "", "", "", 1e300, 0, true, ckBalanceOver},
        {"가", "", "", "", 1'000'000'000, 0, true, ckBalanceOver},
        {"가", "", "", "", 0, NAN, true, ckMileage},
        {"가", "", "", "", 0, 1'000'000'000, true, ckMileageOver},
        {"가", "", "", "", 999'999'999, 999'999'999, true, ckOk},
    };
    for (const Case &c : cases) {
        TCard card;
        card.Name = c.name;
        // A date given in part must not come out as empty text, or Check() would take it for no
        // birth date: 1990 and 05 without a day has to end in ckBirthDate, while three blanks
        // pass.
        card.BirthDate = BirthDateText(c.year, c.month, c.day);
        card.Balance = c.balance;
        card.Mileage = c.mileage;
        EXPECT_EQ(Check(card, c.edit), c.expected) << c.year.toStdString() << "-" << c.month.toStdString() << "-" << c.day.toStdString();
    }
    EXPECT_EQ(BirthDateText("1990", "02", "28"), "1990-02-28");
    EXPECT_EQ(BirthDateText("", "", ""), "");
    // The doubled backslash puts a backslash and the letter n into the text, not a line break; the
    // messages carry them in that form.
    EXPECT_EQ(CheckMessage(ckName), QStringLiteral("고객명 입력 오류입니다.\\n고객명을 입력해 주시기 바랍니다."));
    EXPECT_EQ(CheckMessage(ckBalanceOver), QStringLiteral("잔액장 입력 오류입니다.\\n잔액장은 0 ~ 999,999,999 사이로 입력하시기 바랍니다."));
    EXPECT_EQ(CheckMessage(ckMileageOver), QStringLiteral("마일리지 입력 오류입니다.\\n마일리지는 0 ~ 999,999,999 사이로 입력하시기 바랍니다."));
}

TEST_F(CustomerCardTest, EverySaveOfTheEditScreenBacksTheRowUpAndKeepsStatusCountersAndZipAddress)
{
    const qint64 id = addCustomer("가", "01011112222");
    // None of these values is zero or blank, so a save that reset the counters or the zip address
    // would show up below.
    exec(QStringLiteral("Update Tb_Customer Set Zip_Address = '서울 강남구', Address = '101호', In_Amt = 500, "
                        "Visit_Count = 4, Stay_Count = 2 Where Id = %1").arg(id));
    exec("Delete From Tb_SyncData");
    const auto view = Select(id);
    ASSERT_TRUE(view.has_value());
    TCard card;
    card.Id = id;
    card.Name = view->Customer.GetString("Name");
    card.PhoneNo = QStringLiteral("010-3333-4444");
    card.Address = view->Customer.GetString("Address");
    // Amounts are rounded to the nearest whole, not cut: 1500.4 is stored as 1500 and 99.6 as 100.
    card.Balance = 1500.4;
    card.Mileage = 99.6;
    card.CustomerType = 0;
    Update(card);
    Update(card); // nothing changed: still a backup row
    const TDBHashMap r = row(id);
    EXPECT_EQ(r.GetString("Phone_No"), "01033334444");
    EXPECT_EQ(r.GetString("Address"), "101호");
    EXPECT_EQ(r.GetString("Zip_Address"), "서울 강남구") << "the zip address is not doubled into the address";
    EXPECT_EQ(r.GetInt("Balance"), 1500);
    EXPECT_EQ(r.GetInt("Mileage"), 100);
    EXPECT_EQ(r.GetInt("In_Amt"), 500);
    EXPECT_EQ(r.GetInt("Visit_Count"), 4);
    EXPECT_EQ(r.GetInt("Stay_Count"), 2);
    EXPECT_EQ(r.GetInt("Status"), 0);
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From Tb_Customer_Backup Where Id = %1 And Backup_Id = 'clerk'").arg(id)), 2);
    // Each save writes its backup first and the changed row second, so two saves repeat the same
    // pair.
    EXPECT_EQ(journal(), QStringList({"035/00", "034/01", "035/00", "034/01"}));
}

TEST_F(CustomerCardTest, WithdrawalWaitsForTheGarmentsAndARestoreIsNeverRefused)
{
    const qint64 id = addCustomer("가", "01011112222");
    const qint64 good = addGood(addReception(id, "2024-05-01"), "12345", "2024-05-01");
    auto view = Select(id);
    ASSERT_TRUE(view.has_value());
    EXPECT_TRUE(view->GoodsInShop);
    EXPECT_FALSE(CanWithdraw(*view));
    EXPECT_TRUE(view->Rank.IsEmpty()) << "no rank row for last month";
    QString refusal;
    // Withdraw() looks for garments itself and does not rely on the caller having asked
    // CanWithdraw(); the reason comes back in the last argument and the row keeps status 0.
    EXPECT_FALSE(Withdraw(id, "가", refusal));
    EXPECT_EQ(refusal, QStringLiteral("접수상품이 존재합니다.\\n접수상품 처리 후 탈퇴처리 하시기 바랍니다.\\n\\n고객명 : [%1] 가").arg(id));
    EXPECT_EQ(row(id).GetInt("Status"), 0);

    exec(QStringLiteral("Update Tb_Laundry_Good Set Laundry_Status = '05' Where Idx = %1").arg(good));
    EXPECT_TRUE(Withdraw(id, "가", refusal));
    EXPECT_EQ(row(id).GetInt("Status"), 9);
    EXPECT_TRUE(row(id).GetString("Out_Time").startsWith("2024-05-03 14:20:00"));
    Restore(id);
    EXPECT_EQ(row(id).GetInt("Status"), 0);
    EXPECT_TRUE(row(id).GetVariant("Out_Time").isNull());
    // The count spans the refused try, the withdrawal and the restore, so a backup written for a
    // refusal that changed nothing would show.
    EXPECT_EQ(count("Select Count(*) From Tb_Customer_Backup"), 2);

    exec(QStringLiteral("Update Tb_Customer Set Out_Amt = 100 Where Id = %1").arg(id));
    // This customer could be withdrawn a moment ago, so the 100 is what turns the answer. The
    // dereference needs an existing id; for an unknown one Select() gives an empty optional, as
    // checked next.
    EXPECT_FALSE(CanWithdraw(*Select(id))) << "an unpaid amount hides the withdrawal";
    EXPECT_FALSE(Select(id + 100).has_value());
}
