/*
 * Checks how saving a reception shares out the customer's money and what it leaves in the
 * database. Each test prepares a customer, builds a Reception and a payment map, saves them
 * through TLaundryProcess and then reads the tables, the journal or the maps themselves. The money
 * goes to the asked earlier lines first and then to the new lines in garment and line order; cash
 * and card that no line takes become balance. In the checks, the customer's In_Amt and Out_Amt are
 * debts for garments in the shop and released ones, while the payment's fields of the same names
 * are the parts of those debts it settled.
 */
#include "LaundryFixture.h"

#include "foundation/uClock.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// googletest makes a new fixture for every test, so customers, alerts and counters kept in it do
// not carry over from one test to the next. Within a test that loops over cases they do.
class ReceptionPayment : public LaundryShop
{
protected:
    // googletest calls just this override, so the base SetUp has to be called by hand, and before
    // anything that uses the shop.
    void SetUp() override
    {
        LaundryShop::SetUp();
        earnMileage();
    }

    // "Payment_Div/Cash/Card/Vat/DCharge/Cash_Mileage+Card_Mileage" of each detail row.
    QStringList details()
    {
        // Ordering by Idx gives the rows in the order the money was allotted, so a comparison
        // checks the sequence as well as the amounts. A row "1/5000/0/500/0/50" is an earlier
        // in-shop line paid 5,000 in cash, with 500 VAT and 50 mileage earned. In these tests
        // Payment_Div is 0 for a new line, 1 for an earlier one in the shop and 2 for a released
        // one.
        QStringList list;
        for (const TDBHashMap &d : rows("Select * From Tb_Payment_Detail Order by Idx"))
            list.append(QStringLiteral("%1/%2/%3/%4/%5/%6")
                            .arg(d.GetInt("Payment_Div"))
                            .arg(d.GetInt("Cash_Amt"))
                            .arg(d.GetInt("Card_Amt"))
                            .arg(d.GetInt("Vat"))
                            .arg(d.GetInt("DCharge"))
                            .arg(d.GetInt("Cash_Mileage") + d.GetInt("Card_Mileage")));
        return list;
    }

    TLaundryProcess process;
};

} // namespace

// The cash of 20,000 pays the earlier 5,000 and the new 12,000 and 3,000 exactly. The card then
// pays the 8,000 line and has 2,000 left, which becomes balance. The VAT of 2,000 is used up in
// the same order, as 500, 1,200 and 300.
TEST_F(ReceptionPayment, WritesTheWholeReceptionInItsOrderWithEveryJournalRow)
{
    const qint64 earlier = earlierGarment(customerId, "00", {5000});
    // The debt is set by hand to match the unpaid earlier line; the save later lowers it by what
    // that line receives.
    setCustomer(customerId, {{"In_Amt", 5000}});

    Reception r = twoGarmentsWithDeliveryAndPhoto();
    // inAmt of 5,000 asks for that much of the money to go to earlier in-shop lines before the new
    // ones.
    THashMap payment = PaymentMap(customerId, {.cash = 20000, .card = 10000, .vat = 2000, .inAmt = 5000, .mileageDiv = 1});

    ASSERT_TRUE(r.save(process, payment));
    EXPECT_TRUE(presenter.alerts.isEmpty());

    // Each entry is Table_Div/Job_Code; code 00 carries a new row and 01 the changed columns of an
    // existing one. The payment comes first because the detail rows refer to its Idx. It is
    // updated by 050/01 after the last line, when the amount left over is known. All garments come
    // before the first new line, and the customer's backup comes before the customer's update.
    EXPECT_EQ(journal(), (QStringList{"050/00", "044/01", "051/00", "042/00", "054/00", "043/00", "008/01", "052/00",
                                      "043/00", "008/01", "044/00", "051/00", "044/00", "051/00", "044/00", "051/00",
                                      "050/01", "035/00", "034/01"}));
    // The earlier in-shop line first, then the new lines in garment and line order; the plain
    // goods earn no mileage, the VAT pool runs dry on the last line.
    EXPECT_EQ(details(), (QStringList{"1/5000/0/500/0/50", "0/12000/0/1200/0/120", "0/3000/0/300/0/30", "0/0/8000/0/0/0"}));

    const TDBHashMap paid = rows("Select * From Tb_Payment").value(0);
    // The save puts the new payment's Idx into the caller's map, so it must match the stored row.
    EXPECT_EQ(payment.GetInt("Idx"), paid.GetInt("Idx"));
    EXPECT_EQ(paid.GetInt("Total_Amt"), 30000);
    // This is the part of the 30,000 that went to the earlier in-shop line, not a remaining debt.
    EXPECT_EQ(paid.GetInt("In_Amt"), 5000);
    EXPECT_EQ(paid.GetInt("Out_Amt"), 0);
    EXPECT_EQ(paid.GetInt("Balance_Add_Amt"), 2000); // the card money no line took
    // One detail row for each line that took money: one earlier and three new, all tied to the
    // same payment.
    EXPECT_EQ(cell("Select Count(*) From Tb_Payment_Detail Where Payment_Idx = :Idx", {{"Idx", paid.GetInt("Idx")}}).toInt(), 4);

    const TDBHashMap earlierLine = rows("Select * From Tb_Laundry_Proc Where Laundry_Good_Idx = :G", {{"G", earlier}}).value(0);
    // The earlier line is updated in place: it now holds its 5,000, the VAT share of 500 and the
    // mileage mark.
    EXPECT_EQ(earlierLine.GetInt("IAmt"), 5000);
    EXPECT_EQ(earlierLine.GetInt("Vat"), 500);
    EXPECT_EQ(earlierLine.GetInt("Mileage_Div"), 1);

    const qint64 laundryIdx = r.laundry.GetInt("Idx");
    EXPECT_EQ(cell("Select Customer_Id From Tb_Laundry Where Idx = :Idx", {{"Idx", laundryIdx}}).toLongLong(), customerId);
    const TDBHashMap g1 = rows("Select * From Tb_Laundry_Good Where Idx = :Idx", {{"Idx", r.garmentIdx(1)}}).value(0);
    // The three levels are tied by Idx: the garment points to the reception, and the line below
    // points to the garment.
    EXPECT_EQ(g1.GetInt("Laundry_Idx"), laundryIdx);
    EXPECT_EQ(g1.GetString("Laundry_Status"), "00");
    EXPECT_EQ(g1.GetInt("Wardrobe_No"), 0);
    EXPECT_EQ(g1.GetString("Tag_No"), "01001");
    const TDBHashMap line = rows("Select * From Tb_Laundry_Proc Where Idx = :Idx", {{"Idx", r.lineIdx(1, 0)}}).value(0);
    EXPECT_EQ(line.GetInt("Laundry_Good_Idx"), r.garmentIdx(1));
    EXPECT_EQ(line.GetInt("IAmt"), 12000);
    EXPECT_EQ(line.GetInt("Cancel_YN"), 0);
    EXPECT_EQ(cell("Select Image_Data01 From Tb_Laundry_Image Where Laundry_Good_Idx = :G", {{"G", r.garmentIdx(1)}}).toString(), "FFD8FF");
    const TDBHashMap delivery = rows("Select * From Tb_Delivery_Info").value(0);
    EXPECT_EQ(delivery.GetString("Request_Time"), "2024-06-15 18:00");
    EXPECT_EQ(delivery.GetString("Delivery_Content"), "경비실");
    EXPECT_EQ(delivery.GetInt("Delivery_Div"), 1);
    // The garments used 01001 and 01002, so the counter stands on the next free tag.
    EXPECT_EQ(cell("Select Current_Tag_No From Tb_User_TagInfo Where User_Id = 'admin'").toString(), "01003");

    const TDBHashMap c = customer();
    EXPECT_EQ(c.GetInt("Balance"), 2000);
    // The three cash-paid lines earn 50, 120 and 30, which is one percent of 5,000, 12,000 and
    // 3,000. The 8,000 line is of plain goods and adds nothing.
    EXPECT_EQ(c.GetInt("Mileage"), 200);
    EXPECT_EQ(c.GetInt("In_Amt"), 0);
    EXPECT_EQ(c.GetInt("Out_Amt"), 0);
    // The counter rises by the pieces of the new garments, one each. The earlier garment is not in
    // it because the test set just In_Amt by hand.
    EXPECT_EQ(c.GetInt("Stay_Count"), 2);
    EXPECT_EQ(c.GetInt("Visit_Count"), 1);
    EXPECT_FALSE(c.GetStringDef("Last_VisitTime", "").isEmpty());
    // The backup holds the row as it was before the payment.
    EXPECT_EQ(cell("Select In_Amt From Tb_Customer_Backup Where Id = :Id", {{"Id", customerId}}).toLongLong(), 5000);
}

// With a third garment of 2,000, the card's 10,000 is used up by the lines of 8,000 and 2,000. So
// Balance_Add_Amt and the customer's Balance stay 0 here, unlike in the test above.
TEST_F(ReceptionPayment, TheJournalHoldsEveryRowsMapInItsKeysOrderAndText)
{
    // What the backup service receives and a restore brings back, byte for byte: the keys, their
    // order and the values' text, a comment needing escapes among them.
    SetClockSource([] { return QDateTime(QDate(2024, 6, 14), QTime(11, 22, 33, 456)); });
    // A failed ASSERT returns from the test at once. The destructor still runs then, so the fixed
    // clock does not leak into the tests that follow.
    struct ClockBack {
        ~ClockBack() { SetClockSource({}); }
    } clockBack;
    // The earlier garment takes Idx 1 as reception, garment and line, which is why the new rows
    // below start at 2. Preparing it and the customer adds no journal rows of its own.
    earlierGarment(customerId, "00", {5000});
    setCustomer(customerId, {{"In_Amt", 5000}});
    Reception r = twoGarmentsWithDeliveryAndPhoto();
    // These are a real newline, tab, quotes and backslash; the journal has to hold them as JSON
    // escapes, both in the reception and in the delivery copied from it.
    r.laundry.Add("Delivery_Comment", "경비실 \"뒤\"\n\t문앞\\");
    // A garment without a tag, of every optional value, its line a repair of an event.
    const int third = r.garment(kPlainGood, "", {2000});
    // The values are added after the usual ones, yet the expected text has them in between:
    // Tie_Group_Idx follows Good_Idx. The journal's key order therefore does not depend on the
    // order of input. Naming the pair type once lets the compiler deduce it for the bare braces
    // that follow.
    for (const auto &[key, value] : {std::pair<const char *, QVariant>{"Tie_Group_Idx", 4}, {"Tie_Group_Name", "정장"},
                                     {"Good_Group_Image", "g.png"}, {"Color_Idx", 3}, {"Color_Name", "검정"},
                                     {"Color_Rgb", "000000"}, {"Brand_Idx", 5}, {"Brand_Name", "ZARA"}, {"Pattern_Idx", 6},
                                     {"Pattern_Name", "체크"}, {"Remark_Idx", "7"}, {"Remark_Name", "얼룩"}})
        r.goods[third].Add(key, value);
    for (const auto &[key, value] : {std::pair<const char *, QVariant>{"Repair_Idx", 8}, {"Repair_Name", "단추"},
                                     {"Repair_Data01", "2"}, {"Technical_Idx", 9}, {"Technical_Name", "발수"},
                                     {"Event_Idx", 10}, {"Event_Name", "봄맞이"}})
        r.procs[third][0].Add(key, value);
    THashMap payment = PaymentMap(customerId, {.cash = 20000, .card = 10000, .vat = 2000, .inAmt = 5000, .mileageDiv = 1});

    ASSERT_TRUE(r.save(process, payment));
    QStringList texts;
    // Idx order is the order of writing, the one a restore has to follow.
    for (const TDBHashMap &row : rows("Select Table_Div, Job_Code, Job_Data From Tb_SyncData Order by Idx"))
        texts.append(row.GetString("Table_Div") + u'/' + row.GetString("Job_Code") + u' ' + row.GetString("Job_Data"));
    // In raw strings a backslash stands for itself, so \n here is the two characters of the JSON
    // escape. Keys the input never set are left out rather than written as null: the first two
    // garments have no Color_Idx. Recv_Time comes from the input and stays at 10:00, while the
    // stamps come from the fixed clock. The untagged third garment is not followed by an 008/01
    // row.
    const QStringList expected{
        R"(050/00 {"Customer_Id":1,"Cancel_Div":0,"Total_Amt":30000,"Cash_Amt":20000,"Card_Amt":10000,"Balance_Use_Amt":0,"Mileage_Use_Amt":0,"DCharge":0,"Vat":2000,"Balance_Add_Amt":0,"Payment_Screen":0,"Mileage_Div":1,"In_Amt":5000,"Out_Amt":0,"Receipt_Issue":0,"Proc_Time":"2024-06-14 11:22:33.456","Reg_Id":"admin","Modify_Id":"admin","Reg_Time":"2024-06-14 11:22:33.456","Modify_Time":"2024-06-14 11:22:33.456","Idx":1})",
        R"(044/01 {"Idx":1,"RCharge":5000,"SCharge":0,"IAmt":5000,"Vat":500,"Mileage_Div":1,"Modify_Id":"admin","Modify_Time":"2024-06-14 11:22:33.456"})",
        R"(051/00 {"Payment_Idx":1,"Laundry_Proc_Idx":1,"Cancel_Div":0,"Proc_Time":"2024-06-14 11:22:33.456","Cash_Amt":5000,"Card_Amt":0,"Vat":500,"Balance_Use_Amt":0,"Mileage_Use_Amt":0,"DCharge":0,"Cash_Mileage":50,"Card_Mileage":0,"Payment_Div":1,"Reg_Id":"admin","Modify_Id":"admin","Reg_Time":"2024-06-14 11:22:33.456","Modify_Time":"2024-06-14 11:22:33.456","Idx":1})",
        R"(042/00 {"Customer_Id":1,"Recv_Date":"2024-06-14","Delivery_ReqDate":"2024-06-15 18:00","Delivery_Comment":"경비실 \"뒤\"\n\t문앞\\","Reg_Id":"admin","Modify_Id":"admin","Reg_Time":"2024-06-14 11:22:33.456","Modify_Time":"2024-06-14 11:22:33.456","Idx":2})",
        R"(054/00 {"Customer_Id":1,"Cid_Idx":0,"Delivery_Div":1,"Delivery_Status":0,"Reg_Place":0,"Request_Time":"2024-06-15 18:00","Delivery_Content":"경비실 \"뒤\"\n\t문앞\\","Reg_Id":"admin","Modify_Id":"admin","Reg_Time":"2024-06-14 11:22:33.456","Modify_Time":"2024-06-14 11:22:33.456","Idx":1})",
        R"(043/00 {"Laundry_Idx":2,"Laundry_Status":"00","Good_Group_Idx":1,"Good_Idx":1,"Good_Group_Name":"세탁","Good_Name":"셔츠","Group_Type":"00","Good_Div":0,"Tag_Div":2,"Tag_Color":"FFFF00","Tag_Brn":"","Tag_No":"01001","Tag_UserId":"admin","Re_Recv":0,"Hurry_Yn":0,"Recv_Date":"2024-06-14","Recv_Time":"2024-06-14 10:00:00.000","Out_Schedule_Date":"2024-06-14","Good_Count":1,"Wardrobe_No":0,"Reg_Id":"admin","Modify_Id":"admin","Reg_Time":"2024-06-14 11:22:33.456","Modify_Time":"2024-06-14 11:22:33.456","Idx":2})",
        R"(008/01 {"User_Id":"admin","Current_Tag_No":"01002","Tag_Color":"FFFF00","Modify_Id":"admin","Modify_Time":"2024-06-14 11:22:33.456","Use_Time":"2024-06-14 11:22:33.456"})",
        R"(052/00 {"Laundry_Good_Idx":2,"Image_Data01":"FFD8FF","Modify_Id":"admin","Reg_Time":"2024-06-14 11:22:33.456","Modify_Time":"2024-06-14 11:22:33.456","Idx":1})",
        R"(043/00 {"Laundry_Idx":2,"Laundry_Status":"00","Good_Group_Idx":1,"Good_Idx":2,"Good_Group_Name":"세탁","Good_Name":"셔츠","Group_Type":"00","Good_Div":0,"Tag_Div":2,"Tag_Color":"FFFF00","Tag_Brn":"","Tag_No":"01002","Tag_UserId":"admin","Re_Recv":0,"Hurry_Yn":0,"Recv_Date":"2024-06-14","Recv_Time":"2024-06-14 10:00:00.000","Out_Schedule_Date":"2024-06-14","Good_Count":1,"Wardrobe_No":0,"Reg_Id":"admin","Modify_Id":"admin","Reg_Time":"2024-06-14 11:22:33.456","Modify_Time":"2024-06-14 11:22:33.456","Idx":3})",
        R"(008/01 {"User_Id":"admin","Current_Tag_No":"01003","Tag_Color":"FFFF00","Modify_Id":"admin","Modify_Time":"2024-06-14 11:22:33.456","Use_Time":"2024-06-14 11:22:33.456"})",
        R"(043/00 {"Laundry_Idx":2,"Laundry_Status":"00","Good_Group_Idx":1,"Good_Idx":2,"Tie_Group_Idx":4,"Good_Group_Name":"세탁","Good_Group_Image":"g.png","Good_Name":"셔츠","Tie_Group_Name":"정장","Color_Idx":3,"Color_Name":"검정","Color_Rgb":"000000","Brand_Idx":5,"Brand_Name":"ZARA","Pattern_Idx":6,"Pattern_Name":"체크","Remark_Idx":"7","Remark_Name":"얼룩","Group_Type":"00","Good_Div":0,"Tag_Div":2,"Tag_Color":"FFFF00","Tag_Brn":"","Tag_No":"","Tag_UserId":"admin","Re_Recv":0,"Hurry_Yn":0,"Recv_Date":"2024-06-14","Recv_Time":"2024-06-14 10:00:00.000","Out_Schedule_Date":"2024-06-14","Good_Count":1,"Wardrobe_No":0,"Reg_Id":"admin","Modify_Id":"admin","Reg_Time":"2024-06-14 11:22:33.456","Modify_Time":"2024-06-14 11:22:33.456","Idx":4})",
        R"(044/00 {"Laundry_Good_Idx":2,"Service_Code":"00","Service_Name":"드라이","NCharge":12000,"RCharge":12000,"DCharge":0,"ECharge":0,"SCharge":0,"IAmt":12000,"Vat":1200,"Mileage_Div":1,"Cell_MergeString":"","Recv_Time":"2024-06-14 10:00:00.000","Cancel_YN":0,"Reg_Id":"admin","Modify_Id":"admin","Reg_Time":"2024-06-14 11:22:33.456","Modify_Time":"2024-06-14 11:22:33.456","Idx":2})",
        R"(051/00 {"Payment_Idx":1,"Laundry_Proc_Idx":2,"Cancel_Div":0,"Proc_Time":"2024-06-14 11:22:33.456","Cash_Amt":12000,"Card_Amt":0,"Vat":1200,"Balance_Use_Amt":0,"Mileage_Use_Amt":0,"DCharge":0,"Cash_Mileage":120,"Card_Mileage":0,"Payment_Div":0,"Reg_Id":"admin","Modify_Id":"admin","Reg_Time":"2024-06-14 11:22:33.456","Modify_Time":"2024-06-14 11:22:33.456","Idx":2})",
        R"(044/00 {"Laundry_Good_Idx":2,"Service_Code":"00","Service_Name":"드라이","NCharge":3000,"RCharge":3000,"DCharge":0,"ECharge":0,"SCharge":0,"IAmt":3000,"Vat":300,"Mileage_Div":1,"Cell_MergeString":"","Recv_Time":"2024-06-14 10:00:00.000","Cancel_YN":0,"Reg_Id":"admin","Modify_Id":"admin","Reg_Time":"2024-06-14 11:22:33.456","Modify_Time":"2024-06-14 11:22:33.456","Idx":3})",
        R"(051/00 {"Payment_Idx":1,"Laundry_Proc_Idx":3,"Cancel_Div":0,"Proc_Time":"2024-06-14 11:22:33.456","Cash_Amt":3000,"Card_Amt":0,"Vat":300,"Balance_Use_Amt":0,"Mileage_Use_Amt":0,"DCharge":0,"Cash_Mileage":30,"Card_Mileage":0,"Payment_Div":0,"Reg_Id":"admin","Modify_Id":"admin","Reg_Time":"2024-06-14 11:22:33.456","Modify_Time":"2024-06-14 11:22:33.456","Idx":3})",
        R"(044/00 {"Laundry_Good_Idx":3,"Service_Code":"00","Service_Name":"드라이","NCharge":8000,"RCharge":8000,"DCharge":0,"ECharge":0,"SCharge":0,"IAmt":8000,"Vat":0,"Mileage_Div":0,"Cell_MergeString":"","Recv_Time":"2024-06-14 10:00:00.000","Cancel_YN":0,"Reg_Id":"admin","Modify_Id":"admin","Reg_Time":"2024-06-14 11:22:33.456","Modify_Time":"2024-06-14 11:22:33.456","Idx":4})",
        R"(051/00 {"Payment_Idx":1,"Laundry_Proc_Idx":4,"Cancel_Div":0,"Proc_Time":"2024-06-14 11:22:33.456","Cash_Amt":0,"Card_Amt":8000,"Vat":0,"Balance_Use_Amt":0,"Mileage_Use_Amt":0,"DCharge":0,"Cash_Mileage":0,"Card_Mileage":0,"Payment_Div":0,"Reg_Id":"admin","Modify_Id":"admin","Reg_Time":"2024-06-14 11:22:33.456","Modify_Time":"2024-06-14 11:22:33.456","Idx":4})",
        R"(044/00 {"Laundry_Good_Idx":4,"Service_Code":"00","Service_Name":"드라이","Repair_Idx":8,"Repair_Name":"단추","Repair_Data01":"2","Technical_Idx":9,"Technical_Name":"발수","NCharge":2000,"RCharge":2000,"DCharge":0,"ECharge":0,"SCharge":0,"Event_Idx":10,"Event_Name":"봄맞이","IAmt":2000,"Vat":0,"Mileage_Div":0,"Cell_MergeString":"","Recv_Time":"2024-06-14 10:00:00.000","Cancel_YN":0,"Reg_Id":"admin","Modify_Id":"admin","Reg_Time":"2024-06-14 11:22:33.456","Modify_Time":"2024-06-14 11:22:33.456","Idx":5})",
        R"(051/00 {"Payment_Idx":1,"Laundry_Proc_Idx":5,"Cancel_Div":0,"Proc_Time":"2024-06-14 11:22:33.456","Cash_Amt":0,"Card_Amt":2000,"Vat":0,"Balance_Use_Amt":0,"Mileage_Use_Amt":0,"DCharge":0,"Cash_Mileage":0,"Card_Mileage":0,"Payment_Div":0,"Reg_Id":"admin","Modify_Id":"admin","Reg_Time":"2024-06-14 11:22:33.456","Modify_Time":"2024-06-14 11:22:33.456","Idx":5})",
        R"(050/01 {"Idx":1,"In_Amt":5000,"Out_Amt":0,"Balance_Add_Amt":0,"Modify_Id":"admin","Modify_Time":"2024-06-14 11:22:33.456"})",
        R"(035/00 {"Id":1,"Backup_Id":"admin","Backup_Time":"2024-06-14 11:22:33.456","Backup_Idx":1})",
        R"(034/01 {"Visit_Count":1,"Last_VisitTime":"2024-06-14 11:22:33.456","Balance":0,"Mileage":200,"In_Amt":0,"Out_Amt":0,"Stay_Count":3,"Id":1,"Modify_Id":"admin","Modify_Time":"2024-06-14 11:22:33.456"})",
    };
    // Equal sizes are required before the loop below indexes both lists; on a mismatch the whole
    // journal is printed.
    ASSERT_EQ(texts.size(), expected.size()) << texts.join(u'\n').toStdString();
    // Comparing row by row names the first differing row and goes on to the others, which one
    // comparison of the lists would not show as clearly.
    for (qsizetype i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts[i].toStdString(), expected[i].toStdString()) << "journal row " << i;
}

// Without money there is neither a payment nor a detail row, and the journal goes straight from
// the reception to the customer. The debt is 7,000 + 1,000 = 8,000: the two pieces do not double
// the charges, but they do count as two in Stay_Count.
TEST_F(ReceptionPayment, UnpaidReceptionWritesNoPaymentAndOwesTheCharges)
{
    Reception r(customerId);
    r.garment(kMileageGood, "", {7000, 1000}, 2);
    THashMap payment = PaymentMap(customerId, {});

    ASSERT_TRUE(r.save(process, payment));
    // A missing Idx is how the caller can tell that no payment row was written.
    EXPECT_FALSE(payment.ContainsKey("Idx"));
    EXPECT_EQ(cell("Select Count(*) From Tb_Payment").toInt(), 0);
    EXPECT_EQ(cell("Select Count(*) From Tb_Payment_Detail").toInt(), 0);
    EXPECT_EQ(cell("Select Sum(IAmt) From Tb_Laundry_Proc").toInt(), 0);
    EXPECT_EQ(journal(), (QStringList{"042/00", "043/00", "044/00", "044/00", "035/00", "034/01"}));
    const TDBHashMap c = customer();
    EXPECT_EQ(c.GetInt("In_Amt"), 8000);
    EXPECT_EQ(c.GetInt("Stay_Count"), 2);
    EXPECT_EQ(c.GetInt("Visit_Count"), 1);
    // The garment has no tag, so the counter does not move.
    EXPECT_EQ(cell("Select Current_Tag_No From Tb_User_TagInfo Where User_Id = 'admin'").toString(), "01001");
}

// The cash of 25,000 covers the released 5,000 and the new 12,000 and 8,000 with nothing left. The
// order shows in the details, where the row with Payment_Div 2 comes first.
TEST_F(ReceptionPayment, ReleasedLinesArePaidBeforeTheNewOnes)
{
    earlierGarment(customerId, "04", {5000});
    // The debt of a released garment is kept in Out_Amt, so the payment asks for it with outAmt
    // rather than inAmt.
    setCustomer(customerId, {{"Out_Amt", 5000}});
    Reception r(customerId);
    r.garment(kPlainGood, "01001", {12000, 8000});
    THashMap payment = PaymentMap(customerId, {.cash = 25000, .outAmt = 5000});

    ASSERT_TRUE(r.save(process, payment));
    EXPECT_EQ(details(), (QStringList{"2/5000/0/0/0/0", "0/12000/0/0/0/0", "0/8000/0/0/0/0"}));
    const TDBHashMap paid = rows("Select * From Tb_Payment").value(0);
    EXPECT_EQ(paid.GetInt("Out_Amt"), 5000);
    EXPECT_EQ(paid.GetInt("In_Amt"), 0);
    EXPECT_EQ(customer().GetInt("Out_Amt"), 0);
    // The new lines are paid in full, so they add nothing to the in-shop debt.
    EXPECT_EQ(customer().GetInt("In_Amt"), 0);
}

// The asked 10,000 pays the first earlier line's 6,000 and 4,000 of the second line's 7,000. A
// line can thus stay partly paid, and the new line of 9,000 gets nothing.
TEST_F(ReceptionPayment, EarlierLinesStopAtTheAskedAmountAndLeaveNothingForTheNewLines)
{
    const qint64 earlier = earlierGarment(customerId, "01", {6000, 7000});
    setCustomer(customerId, {{"In_Amt", 13000}});
    Reception r(customerId);
    r.garment(kPlainGood, "01001", {9000});
    THashMap payment = PaymentMap(customerId, {.cash = 10000, .inAmt = 10000});

    ASSERT_TRUE(r.save(process, payment));
    const TDBHashMapList lines = rows("Select IAmt From Tb_Laundry_Proc Where Laundry_Good_Idx = :G Order by Idx", {{"G", earlier}});
    EXPECT_EQ(lines.value(0).GetInt("IAmt"), 6000);
    EXPECT_EQ(lines.value(1).GetInt("IAmt"), 4000);
    EXPECT_EQ(cell("Select IAmt From Tb_Laundry_Proc Where Idx = :Idx", {{"Idx", r.lineIdx(1, 0)}}).toInt(), 0);
    EXPECT_EQ(rows("Select * From Tb_Payment").value(0).GetInt("In_Amt"), 10000);
    // The debt falls by what the earlier lines took and rises by the unpaid new line, giving
    // 12,000.
    EXPECT_EQ(customer().GetInt("In_Amt"), 13000 - 10000 + 9000);
}

// The single line costs 25,000 in each case, so what goes beyond it is easy to follow. Balance or
// mileage offered in excess is simply not deducted; crediting it as well would give the customer
// money never paid in.
TEST_F(ReceptionPayment, OnlyUnallottedCashAndCardReachTheBalance)
{
    // The designated fields must follow the order of Money's members. In the second case, 30,000
    // paid leaves 5,000 and the top-up adds 4,000, so 9,000 is credited. In the third, cash pays
    // 20,000 and the balance just the missing 5,000 of the 10,000 offered. In the fourth, mileage
    // pays 1,000 of the 2,000 offered.
    const struct {
        const char *name;
        Money money;
        qint64 balanceAfter, mileageAfter, credited;
    } cases[] = {
        {"cash beyond the lines", {.cash = 30000}, 20000 + 5000, 3000, 5000},
        {"card beyond the lines plus a top-up", {.cash = 10000, .card = 20000, .topUp = 4000}, 20000 + 9000, 3000, 9000},
        {"a balance use no line takes", {.cash = 20000, .balance = 10000}, 20000 - 5000, 3000, 0},
        {"a mileage use no line takes", {.cash = 24000, .mileage = 2000}, 20000, 3000 - 1000, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new customer for each case keeps the starting balance at 20,000 and the mileage at
        // 3,000, whatever the case before changed.
        const qint64 id = addCustomer({{"Balance", 20000}, {"Mileage", 3000}});
        Reception r(id);
        r.garment(kPlainGood, "", {25000});
        THashMap payment = PaymentMap(id, c.money);
        ASSERT_TRUE(r.save(process, payment));
        EXPECT_EQ(customer(id).GetInt("Balance"), c.balanceAfter);
        EXPECT_EQ(customer(id).GetInt("Mileage"), c.mileageAfter);
        EXPECT_EQ(customer(id).GetInt("In_Amt"), 0);
        // The payment row records the credit, not the net change of balance: it is 0 in the third
        // case although the balance falls by 5,000.
        EXPECT_EQ(cell("Select Balance_Add_Amt From Tb_Payment Where Idx = :Idx", {{"Idx", payment.GetInt("Idx")}}).toLongLong(),
                  c.credited);
    }
}

// The discount of 5,000 takes all of the first line's 3,000 and then 2,000 of the second line's
// 4,000. It is used up in line order, not shared in proportion.
TEST_F(ReceptionPayment, ADiscountAloneWritesThePaymentAndSpreadsOverTheLines)
{
    Reception r(customerId);
    r.garment(kPlainGood, "", {3000, 4000});
    THashMap payment = PaymentMap(customerId, {.discount = 5000});

    ASSERT_TRUE(r.save(process, payment));
    // Total_Amt is 0 here, so the total alone does not decide whether a payment row is written.
    ASSERT_TRUE(payment.ContainsKey("Idx"));
    EXPECT_EQ(details(), (QStringList{"0/0/0/0/3000/0", "0/0/0/0/2000/0"}));
    const TDBHashMapList lines = rows("Select RCharge, SCharge, IAmt From Tb_Laundry_Proc Order by Idx");
    // A discount moves money from RCharge to SCharge and leaves IAmt for what was really paid. The
    // second line therefore still has 2,000 to pay, which is the customer's debt below.
    EXPECT_EQ(lines.value(0).GetInt("RCharge"), 0);
    EXPECT_EQ(lines.value(0).GetInt("SCharge"), 3000);
    EXPECT_EQ(lines.value(1).GetInt("RCharge"), 2000);
    EXPECT_EQ(lines.value(1).GetInt("SCharge"), 2000);
    EXPECT_EQ(customer().GetInt("In_Amt"), 2000);
}

// The line takes 3,000 of the 5,000 cash and the other 2,000 goes to the balance. Both the detail
// row and the credit need a payment row to refer to, even with a total of 0.
TEST_F(ReceptionPayment, MoneyWithoutATotalStillGetsThePaymentRowThatExplainsIt)
{
    Reception r(customerId);
    r.garment(kPlainGood, "", {3000});
    THashMap payment = PaymentMap(customerId, {.cash = 5000});
    // This replaces the 5,000 that PaymentMap worked out, so total and cash disagree on purpose.
    payment.Add("Total_Amt", 0);

    ASSERT_TRUE(r.save(process, payment));
    ASSERT_TRUE(payment.ContainsKey("Idx"));
    EXPECT_EQ(cell("Select Payment_Idx From Tb_Payment_Detail").toLongLong(), payment.GetInt("Idx"));
    EXPECT_EQ(cell("Select Balance_Add_Amt From Tb_Payment").toLongLong(), 2000);
    EXPECT_EQ(customer().GetInt("Balance"), 2000);
}

// For admin the tags are 01004, none and 01007, so the counter ends at 01008; the untagged garment
// between them does not disturb it. user1 goes from 01020 to 01021 on its own, and user2, who
// tagged nothing, stays at 01001.
TEST_F(ReceptionPayment, TagCountersFollowTheLastTaggedGarmentOfEachUserAndPhotosNeedTheFirstImage)
{
    Reception r(customerId);
    r.garment(kPlainGood, "01004", {1000});
    r.garment(kPlainGood, "", {1000});
    r.garment(kPlainGood, "01007", {1000});
    r.garment(kPlainGood, "01020", {1000}, 1, "user1");
    THashMap second;
    // Just the second image is given, for garment 2. Without Image_Data01 no photo row is written.
    second.Add("Image_Data02", "FFD8FF");
    r.images.insert(2, second);
    THashMap payment = PaymentMap(customerId, {});

    ASSERT_TRUE(r.save(process, payment));
    EXPECT_EQ(cell("Select Current_Tag_No From Tb_User_TagInfo Where User_Id = 'admin'").toString(), "01008");
    EXPECT_EQ(cell("Select Current_Tag_No From Tb_User_TagInfo Where User_Id = 'user1'").toString(), "01021");
    EXPECT_EQ(cell("Select Tag_Color From Tb_User_TagInfo Where User_Id = 'admin'").toString(), "FFFF00");
    EXPECT_EQ(cell("Select Current_Tag_No From Tb_User_TagInfo Where User_Id = 'user2'").toString(), "01001");
    EXPECT_EQ(cell("Select Count(*) From Tb_Laundry_Image").toInt(), 0);
    // The reception has no delivery request, so no delivery row appears.
    EXPECT_EQ(cell("Select Count(*) From Tb_Delivery_Info").toInt(), 0);
    EXPECT_EQ(customer().GetInt("Stay_Count"), 4);
}

// A missing customer row does not make the save fail: the line is paid with 3,000, but there is
// nothing to back up or update, so both steps leave no trace.
TEST_F(ReceptionPayment, ACustomerNotOnFileKeepsTheReceptionWithoutCounters)
{
    Reception r(9999);
    r.garment(kPlainGood, "", {3000});
    THashMap payment = PaymentMap(9999, {.cash = 3000});

    ASSERT_TRUE(r.save(process, payment));
    EXPECT_EQ(cell("Select Count(*) From Tb_Laundry_Proc Where IAmt = 3000").toInt(), 1);
    EXPECT_EQ(cell("Select Count(*) From Tb_Customer_Backup").toInt(), 0);
    EXPECT_FALSE(journal().contains("034/01"));
}

// Every case spoils one part of an otherwise complete reception, whose lines of 1,000 and 2,000
// are exactly covered by 3,000 cash. The save must return false, show a single alert and leave
// database and input as they were.
TEST_F(ReceptionPayment, AnIncompleteInputShowsTheSaveErrorAndWritesNothing)
{
    const struct {
        const char *name;
        std::function<void(Reception &, THashMap &)> spoil;
    } cases[] = {
        {"payment without a cash amount", [](Reception &, THashMap &p) { p.Add("Cash_Amt", QVariant()); }},
        {"a garment number missing", [](Reception &r, THashMap &) { r.goods.insert(5, r.goods.value(1)); r.goods.remove(1); }},
        {"a line number missing", [](Reception &r, THashMap &) { r.procs[1].insert(3, r.procs[1].value(0)); r.procs[1].remove(0); }},
        {"a line of goods not on the price list", [](Reception &r, THashMap &) { r.goods[1].Add("Good_Idx", 77); }},
        {"a garment without its pieces", [](Reception &r, THashMap &) { r.goods[1].Add("Good_Count", QVariant()); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, before the save, so that a difference points to this case
        // alone.
        const QStringList before = DatabaseSnapshot(db());
        // The presenter is shared by all the cases, and the check below expects exactly one alert.
        presenter.alerts.clear();
        Reception r(customerId);
        // With a delivery request and a tag, a complete save would also write a delivery row and
        // move the tag counter, so the snapshot covers those too.
        r.laundry.Add("Delivery_ReqDate", "2024-06-15 18:00");
        r.garment(kPlainGood, "01004", {1000, 2000});
        THashMap payment = PaymentMap(customerId, {.cash = 3000});
        c.spoil(r, payment);
        EXPECT_FALSE(r.save(process, payment));
        // ASSERT, because first() on an empty list is not allowed.
        ASSERT_EQ(presenter.alerts.size(), 1);
        EXPECT_TRUE(presenter.alerts.first().contains("[Code : 13]")) << presenter.alerts.first().toStdString();
        EXPECT_EQ(DatabaseSnapshot(db()), before);
        // Nothing of the failed attempt stays in the input either: the operator may try again.
        EXPECT_FALSE(payment.ContainsKey("Idx"));
        // An Idx left behind would name a row that does not exist, so the maps are checked at
        // every level: payment, reception, garments and lines.
        EXPECT_FALSE(r.laundry.ContainsKey("Idx"));
        for (const THashMap &garment : r.goods)
            EXPECT_FALSE(garment.ContainsKey("Idx"));
        // Looping over a QMap gives its values without the keys, so the checks also reach entries
        // the spoiling moved to another number.
        for (const auto &lines : r.procs) {
            for (const THashMap &line : lines)
                EXPECT_FALSE(line.ContainsKey("Idx"));
        }
    }
}
