/*
 * Converts small sets of older rows and compares the insert journal of each converted table with
 * the full JSON texts it should hold. A test puts its rows into the older product's file, runs the
 * static steps of TTolviaConv, which write the shop's tables and Tb_SyncData, and then has Expect
 * read the journal back, one table code at a time. Steps run parents first, because the rows of a
 * later step name the Idx of rows an earlier one wrote. A difference in a value, in member order,
 * in the number of rows or in their order fails the comparison.
 */
#include "ConvFixture.h"

#include "conversion/uTolviaConv.h"
#include "foundation/uSyncDataTable.h"

namespace {

// The journal rows the long steps write are what the shop's upload sends: each must hold the
// converted row with exactly the members, order and values the table's own insert journals.
class ConvJournal : public ConvTest
{
protected:
    // The base SetUp comes first, since it points gSystemConfig.TolviaDatabase at the older file.
    // The shop's tables are then emptied because the expected texts count on it: their Idx values
    // begin at 1, and a row left in Tb_SyncData under a compared table code would turn up as an
    // extra text.
    void SetUp() override
    {
        ConvTest::SetUp();
        old.MakeAll();
        for (const char *table : {"Tb_Customer", "Tb_Customer_Backup", "Tb_Laundry", "Tb_Laundry_Good", "Tb_Laundry_Proc",
                                  "Tb_Laundry_Image", "Tb_Payment", "Tb_Payment_Detail", "Tb_SyncData"})
            Exec(QStringLiteral("Delete From %1").arg(QLatin1String(table)));
    }
    // The insert journal texts of a table code, in their order.
    static QStringList Inserted(const QString &tableDiv)
    {
        QStringList texts;
        // The job code filter keeps journal rows of other kinds for the same table out of the
        // comparison. Order by Idx gives the order of writing, which the expected lists follow.
        for (const TDBHashMap &row : Rows(QStringLiteral("Select Job_Data From Tb_SyncData Where Table_Div = '%1' And Job_Code = '%2'"
                                                         " Order by Idx")
                                              .arg(tableDiv, JobCode::Insert)))
            texts << row.GetString("Job_Data");
        return texts;
    }
    // Texts are compared as strings, not as parsed JSON, so two swapped members, a quoted number
    // or "" in place of null count as differences. A column added to a table's insert must be
    // added to the expected texts at its exact place.
    static void Expect(const QString &tableDiv, const QStringList &expected)
    {
        // EXPECT rather than ASSERT lets the tables after a wrong one still be compared; the table
        // code in the message tells which call failed.
        EXPECT_EQ(Inserted(tableDiv), expected) << tableDiv.toStdString();
    }
};

} // namespace

// The first row of each kind names little beyond its key and shows the plain conversion; the rows
// after it change a few columns, each for one case visible in the expected texts. Tb_Customer
// stays empty here, yet the receptions still carry their customer numbers 1 and 4.
TEST_F(ConvJournal, GarmentsLinesAndPaymentsJournalTheRowsTheirTablesWrite)
{
    // Insert fills the columns not named here with its own sample values: "kim", "old" and
    // 2021-03-04 09:10:11.000 in the expected texts come from there, so changing those samples
    // changes these tests.
    old.Insert("TB_CUST_RECV", {{"CUST_RECV_NO", 1}});
    // A reception without a change date journals Modify_Time as "", not as null.
    old.Insert("TB_CUST_RECV", {{"CUST_RECV_NO", 2}, {"CUST_NO", 4}, {"CUST_RECV_CHG_DATE", QVariant()}});
    old.Insert("TB_GOOD_GROUP", {{"GOOD_GROUP_NO", 1}});
    old.Insert("TB_CUST_RECV_GOOD", {{"CUST_RECV_GOOD_SEQ", 1}});
    // The second garment covers the optional columns. Its in/out code gives a null Laundry_Status,
    // the store digits "7" become Tag_Brn, and the customer's out date becomes Out_Time. The
    // change date lands in both Change_Time and Modify_Time, whereas the first garment has a null
    // Change_Time beside a filled Modify_Time.
    old.Insert("TB_CUST_RECV_GOOD", {{"CUST_RECV_GOOD_SEQ", 2}, {"CUST_RECV_GOOD_CHAIN_IN_OUT_CD", "S000800009"},
                                     {"CUST_RECV_GOOD_TAG_STORE_DIGIT_NO", "7"}, {"CUST_RECV_GOOD_INPUT_REMARK", "A"},
                                     {"CUST_RECV_GOOD_CHG_DATE", "2021-03-05 10:00:00.000"},
                                     {"CUST_RECV_GOOD_CUST_OUT_DATE", "2021-03-08 12:00:00.000"}});
    // a service, a repair, a technical charge, a code of none of them, a cancelled line
    old.Insert("TB_CUST_RECV_GOOD_PROC", {{"CUST_RECV_GOOD_PROC_SEQ", 1}});
    // A repair journals Repair_Idx, Repair_Name and Repair_Data01 where a service has Service_Code
    // and Service_Name. The signed amount becomes words: "-2" is expected as "2 줄임".
    old.Insert("TB_CUST_RECV_GOOD_PROC", {{"CUST_RECV_GOOD_PROC_SEQ", 2}, {"GOOD_PROC_CD", "S000300004"}, {"GOOD_PROC_NAME", "기장"},
                                          {"REPAIR_NO", 8}, {"CUST_RECV_GOOD_PROC_DATA1", "-2"}});
    // The technical charge takes Technical_Idx from REPAIR_NO, here 5, and its name from the
    // line's own name. The null paid amount stays null in IAmt instead of turning into 0.
    old.Insert("TB_CUST_RECV_GOOD_PROC", {{"CUST_RECV_GOOD_PROC_SEQ", 3}, {"GOOD_PROC_CD", "S000300005"}, {"REPAIR_NO", 5},
                                          {"CUST_RECV_GOOD_PROC_PAID_AMT", QVariant()}});
    // With an unknown code the line is still converted, but its text has no service, repair or
    // technical members at all: NCharge follows Laundry_Good_Idx directly.
    old.Insert("TB_CUST_RECV_GOOD_PROC", {{"CUST_RECV_GOOD_PROC_SEQ", 4}, {"GOOD_PROC_CD", "S000399999"}});
    // Cancelling sets Cancel_YN to 1 and zeroes RCharge, DCharge, ECharge and SCharge, while
    // NCharge keeps 5000. The cancel time gains its missing ".000". This line belongs to garment 2
    // and is converted after all lines of garment 1, so older number 5 gets Idx 8 and older
    // numbers 6 to 8 get Idx 5 to 7.
    old.Insert("TB_CUST_RECV_GOOD_PROC", {{"CUST_RECV_GOOD_PROC_SEQ", 5}, {"CUST_RECV_GOOD_SEQ", 2},
                                          {"CUST_RECV_GOOD_PROC_CANCEL_YN", "Y"},
                                          {"CUST_RECV_GOOD_PROC_CUST_CANCEL_DATE", "2021-03-05 10:00:00"}});
    // lines of other reception times, written in other forms
    old.Insert("TB_CUST_RECV_GOOD_PROC", {{"CUST_RECV_GOOD_PROC_SEQ", 6}, {"CUST_RECV_GOOD_PROC_CUST_RECV_DATE", "2021-03-06 08:00:00"}});
    // The form without seconds stands between two lines that have them; all three must come out as
    // "2021-03-06 08:00:00.000", so their expected texts differ in Idx alone.
    old.Insert("TB_CUST_RECV_GOOD_PROC", {{"CUST_RECV_GOOD_PROC_SEQ", 7}, {"CUST_RECV_GOOD_PROC_CUST_RECV_DATE", "2021-03-06 08:00"}});
    old.Insert("TB_CUST_RECV_GOOD_PROC", {{"CUST_RECV_GOOD_PROC_SEQ", 8}, {"CUST_RECV_GOOD_PROC_CUST_RECV_DATE", "2021-03-06 08:00:00"}});
    // Total_Amt is the sum of the parts, 1000 in cash and 2000 by card making 3000, and
    // VAN_HIST_SEQ passes into Van_Log_Idx.
    old.Insert("TB_CUST_RECV_TIE_PAY_HIST", {{"TIE_PAY_NO", 1}, {"CUST_RECV_TIE_PAY_HIST_CASH_PAY_AMT", 1000},
                                             {"CUST_RECV_TIE_PAY_HIST_CARD_PAY_AMT", 2000}, {"VAN_HIST_SEQ", 77}});
    // The screen code ending in 3 is expected as Payment_Screen 2, against 0 for the payment that
    // names none; without a VAN number Van_Log_Idx is 0.
    old.Insert("TB_CUST_RECV_TIE_PAY_HIST", {{"TIE_PAY_NO", 2}, {"CUST_RECV_TIE_PAY_HIST_CASH_PAY_AMT", 500},
                                             {"CUST_RECV_TIE_PAY_HIST_SCREEN_KIND_CD", "S001200003"}});
    // Both details have sequence number 1 and are told apart by TIE_PAY_NO, which leads to
    // Payment_Idx 1 and 2.
    old.Insert("TB_CUST_RECV_PAY_HIST", {{"TIE_PAY_NO", 1}, {"CUST_RECV_PAY_HIST_SEQ", 1}, {"CUST_RECV_GOOD_PROC_SEQ", 1},
                                         {"CUST_RECV_PAY_HIST_CASH_PAY_AMT", 1000}, {"CUST_RECV_PAY_HIST_CARD_PAY_AMT", 2000}});
    // The pay kind code ending in 4 is expected as Payment_Div 2, and line number 2 as
    // Laundry_Proc_Idx 2.
    old.Insert("TB_CUST_RECV_PAY_HIST", {{"TIE_PAY_NO", 2}, {"CUST_RECV_PAY_HIST_SEQ", 1}, {"CUST_RECV_GOOD_PROC_SEQ", 2},
                                         {"CUST_RECV_PAY_HIST_CASH_PAY_AMT", 500},
                                         {"CUST_RECV_PAY_HIST_PAY_KIND_CD", "S001300004"}});
    // The order follows the references: garments name Laundry_Idx, lines Laundry_Good_Idx, and
    // details both Payment_Idx and Laundry_Proc_Idx. ASSERT stops at the first step that fails, as
    // the comparisons below would then only add noise.
    ASSERT_TRUE(TTolviaConv::Laudry());
    ASSERT_TRUE(TTolviaConv::LaundryGood());
    ASSERT_TRUE(TTolviaConv::LaundryProc());
    ASSERT_TRUE(TTolviaConv::Payment());
    ASSERT_TRUE(TTolviaConv::PaymentDetail());
    Expect(TableDiv::Laundry, {
        QStringLiteral(R"({"Customer_Id":1,"Recv_Date":"2021-03-04","Delivery_ReqDate":"","Delivery_Comment":"","Reg_Id":"kim","Reg_Time":"2021-03-04 09:10:11.000","Modify_Time":"2021-03-04 09:10:11.000","Modify_Id":"old","Idx":1})"),
        QStringLiteral(R"({"Customer_Id":4,"Recv_Date":"2021-03-04","Delivery_ReqDate":"","Delivery_Comment":"","Reg_Id":"kim","Reg_Time":"2021-03-04 09:10:11.000","Modify_Time":"","Modify_Id":"old","Idx":2})")});
    Expect(TableDiv::LaundryGood, {
        QStringLiteral(R"({"Laundry_Idx":1,"Laundry_Status":"00","Good_Group_Idx":1,"Good_Idx":1,"Tie_Group_Idx":0,"Group_Type":"00","Good_Group_Name":"신사복","Good_Group_Image":"suit.png","Good_Name":"정장상의","Tie_Group_Name":"","Color_Name":"빨강","Color_Rgb":"0080FF","Brand_Name":"빈폴","Pattern_Name":"체크","Remark_Name":"단추없음","Good_Div":0,"Tag_Div":0,"Tag_Color":"00FF00","Tag_Brn":"12","Tag_No":"1234","Tag_UserId":"kim","Re_Recv":0,"Hurry_Yn":0,"Recv_Date":"2021-03-04","Recv_Time":"2021-03-04 09:10:11.000","Out_Schedule_Date":"2021-03-07","Completion_Time":null,"Out_Time":null,"Cancel_Time":null,"Change_Time":null,"Good_Count":1,"Wardrobe_No":0,"Comment":"","Reg_Id":"kim","Reg_Time":"2021-03-04 09:10:11.000","Modify_Id":"old","Modify_Time":"2021-03-04 09:10:11.000","Idx":1})"),
        QStringLiteral(R"({"Laundry_Idx":1,"Laundry_Status":null,"Good_Group_Idx":1,"Good_Idx":1,"Tie_Group_Idx":0,"Group_Type":"00","Good_Group_Name":"신사복","Good_Group_Image":"suit.png","Good_Name":"정장상의","Tie_Group_Name":"","Color_Name":"빨강","Color_Rgb":"0080FF","Brand_Name":"빈폴","Pattern_Name":"체크","Remark_Name":"단추없음","Good_Div":0,"Tag_Div":0,"Tag_Color":"00FF00","Tag_Brn":"7","Tag_No":"1234","Tag_UserId":"kim","Re_Recv":0,"Hurry_Yn":0,"Recv_Date":"2021-03-04","Recv_Time":"2021-03-04 09:10:11.000","Out_Schedule_Date":"2021-03-07","Completion_Time":null,"Out_Time":"2021-03-08 12:00:00.000","Cancel_Time":null,"Change_Time":"2021-03-05 10:00:00.000","Good_Count":1,"Wardrobe_No":0,"Comment":"A","Reg_Id":"kim","Reg_Time":"2021-03-04 09:10:11.000","Modify_Id":"old","Modify_Time":"2021-03-05 10:00:00.000","Idx":2})")});
    Expect(TableDiv::LaundryProc, {
        QStringLiteral(R"({"Laundry_Good_Idx":1,"Service_Code":"00","Service_Name":"드라이","NCharge":5000,"RCharge":4500,"DCharge":300,"ECharge":100,"SCharge":100,"Vat":409,"Mileage_Div":1,"Event_Idx":0,"Event_Name":"","IAmt":0,"Cell_MergeString":"","Recv_Time":"2021-03-04 09:10:11.000","Cancel_YN":0,"Cancel_Time":null,"Reg_Id":"kim","Reg_Time":"2021-03-04 09:10:11.000","Modify_Id":"old","Modify_Time":"2021-03-04 09:10:11.000","Idx":1})"),
        QStringLiteral(R"({"Laundry_Good_Idx":1,"Repair_Idx":8,"Repair_Name":"기장","Repair_Data01":"2 줄임","NCharge":5000,"RCharge":4500,"DCharge":300,"ECharge":100,"SCharge":100,"Vat":409,"Mileage_Div":1,"Event_Idx":0,"Event_Name":"","IAmt":0,"Cell_MergeString":"","Recv_Time":"2021-03-04 09:10:11.000","Cancel_YN":0,"Cancel_Time":null,"Reg_Id":"kim","Reg_Time":"2021-03-04 09:10:11.000","Modify_Id":"old","Modify_Time":"2021-03-04 09:10:11.000","Idx":2})"),
        QStringLiteral(R"({"Laundry_Good_Idx":1,"Technical_Idx":5,"Technical_Name":"드라이","NCharge":5000,"RCharge":4500,"DCharge":300,"ECharge":100,"SCharge":100,"Vat":409,"Mileage_Div":1,"Event_Idx":0,"Event_Name":"","IAmt":null,"Cell_MergeString":"","Recv_Time":"2021-03-04 09:10:11.000","Cancel_YN":0,"Cancel_Time":null,"Reg_Id":"kim","Reg_Time":"2021-03-04 09:10:11.000","Modify_Id":"old","Modify_Time":"2021-03-04 09:10:11.000","Idx":3})"),
        QStringLiteral(R"({"Laundry_Good_Idx":1,"NCharge":5000,"RCharge":4500,"DCharge":300,"ECharge":100,"SCharge":100,"Vat":409,"Mileage_Div":1,"Event_Idx":0,"Event_Name":"","IAmt":0,"Cell_MergeString":"","Recv_Time":"2021-03-04 09:10:11.000","Cancel_YN":0,"Cancel_Time":null,"Reg_Id":"kim","Reg_Time":"2021-03-04 09:10:11.000","Modify_Id":"old","Modify_Time":"2021-03-04 09:10:11.000","Idx":4})"),
        QStringLiteral(R"({"Laundry_Good_Idx":1,"Service_Code":"00","Service_Name":"드라이","NCharge":5000,"RCharge":4500,"DCharge":300,"ECharge":100,"SCharge":100,"Vat":409,"Mileage_Div":1,"Event_Idx":0,"Event_Name":"","IAmt":0,"Cell_MergeString":"","Recv_Time":"2021-03-06 08:00:00.000","Cancel_YN":0,"Cancel_Time":null,"Reg_Id":"kim","Reg_Time":"2021-03-04 09:10:11.000","Modify_Id":"old","Modify_Time":"2021-03-04 09:10:11.000","Idx":5})"),
        QStringLiteral(R"({"Laundry_Good_Idx":1,"Service_Code":"00","Service_Name":"드라이","NCharge":5000,"RCharge":4500,"DCharge":300,"ECharge":100,"SCharge":100,"Vat":409,"Mileage_Div":1,"Event_Idx":0,"Event_Name":"","IAmt":0,"Cell_MergeString":"","Recv_Time":"2021-03-06 08:00:00.000","Cancel_YN":0,"Cancel_Time":null,"Reg_Id":"kim","Reg_Time":"2021-03-04 09:10:11.000","Modify_Id":"old","Modify_Time":"2021-03-04 09:10:11.000","Idx":6})"),
        QStringLiteral(R"({"Laundry_Good_Idx":1,"Service_Code":"00","Service_Name":"드라이","NCharge":5000,"RCharge":4500,"DCharge":300,"ECharge":100,"SCharge":100,"Vat":409,"Mileage_Div":1,"Event_Idx":0,"Event_Name":"","IAmt":0,"Cell_MergeString":"","Recv_Time":"2021-03-06 08:00:00.000","Cancel_YN":0,"Cancel_Time":null,"Reg_Id":"kim","Reg_Time":"2021-03-04 09:10:11.000","Modify_Id":"old","Modify_Time":"2021-03-04 09:10:11.000","Idx":7})"),
        QStringLiteral(R"({"Laundry_Good_Idx":2,"Service_Code":"00","Service_Name":"드라이","NCharge":5000,"RCharge":0,"DCharge":0,"ECharge":0,"SCharge":0,"Vat":409,"Mileage_Div":1,"Event_Idx":0,"Event_Name":"","IAmt":0,"Cell_MergeString":"","Recv_Time":"2021-03-04 09:10:11.000","Cancel_YN":1,"Cancel_Time":"2021-03-05 10:00:00.000","Reg_Id":"kim","Reg_Time":"2021-03-04 09:10:11.000","Modify_Id":"old","Modify_Time":"2021-03-04 09:10:11.000","Idx":8})")});
    // Payment texts begin with Idx, while those of receptions, garments, lines and details end
    // with it; the place matters because whole texts are compared.
    Expect(TableDiv::Payment, {
        QStringLiteral(R"({"Idx":1,"Van_Log_Idx":77,"Customer_Id":1,"Cancel_Div":0,"Proc_Time":"2021-03-04 09:10:11.000","Total_Amt":3000,"Cash_Amt":1000,"Card_Amt":2000,"Balance_Use_Amt":0,"Mileage_Use_Amt":0,"In_Amt":0,"Out_Amt":0,"DCharge":0,"Vat":0,"Balance_Add_Amt":0,"Payment_Screen":0,"Mileage_Div":1,"Receipt_Issue":0,"Reg_Time":"2021-03-04 09:10:11.000","Reg_Id":"kim","Modify_Time":"2021-03-04 09:10:11.000","Modify_Id":"old"})"),
        QStringLiteral(R"({"Idx":2,"Van_Log_Idx":0,"Customer_Id":1,"Cancel_Div":0,"Proc_Time":"2021-03-04 09:10:11.000","Total_Amt":500,"Cash_Amt":500,"Card_Amt":0,"Balance_Use_Amt":0,"Mileage_Use_Amt":0,"In_Amt":0,"Out_Amt":0,"DCharge":0,"Vat":0,"Balance_Add_Amt":0,"Payment_Screen":2,"Mileage_Div":1,"Receipt_Issue":0,"Reg_Time":"2021-03-04 09:10:11.000","Reg_Id":"kim","Modify_Time":"2021-03-04 09:10:11.000","Modify_Id":"old"})")});
    Expect(TableDiv::PaymentDetail, {
        QStringLiteral(R"({"Payment_Idx":1,"Laundry_Proc_Idx":1,"Cancel_Div":0,"Proc_Time":"2021-03-04 09:10:11.000","Cash_Amt":1000,"Card_Amt":2000,"Balance_Use_Amt":0,"Mileage_Use_Amt":0,"Vat":0,"DCharge":0,"Cash_Mileage":0,"Card_Mileage":0,"Payment_Div":0,"Reg_Time":"2021-03-04 09:10:11.000","Reg_Id":"kim","Modify_Time":"2021-03-04 09:10:11.000","Modify_Id":"old","Idx":1})"),
        QStringLiteral(R"({"Payment_Idx":2,"Laundry_Proc_Idx":2,"Cancel_Div":0,"Proc_Time":"2021-03-04 09:10:11.000","Cash_Amt":500,"Card_Amt":0,"Balance_Use_Amt":0,"Mileage_Use_Amt":0,"Vat":0,"DCharge":0,"Cash_Mileage":0,"Card_Mileage":0,"Payment_Div":2,"Reg_Time":"2021-03-04 09:10:11.000","Reg_Id":"kim","Modify_Time":"2021-03-04 09:10:11.000","Modify_Id":"old","Idx":2})")});
}

TEST_F(ConvJournal, CustomersJournalTheRowsTheRegisterWrites)
{
    for (int no : {1, 2}) {
        // The delete date alone marks customer 1 as gone: Status 9 with that date in Out_Time,
        // against 0 and null for customer 2. Modify_Time does not follow it.
        old.Insert("TB_CUST", no == 1 ? QVariantMap{{"CUST_NO", no}, {"CUST_DELETE_DATE", "2022-01-02 03:04:05.000"}}
                                      : QVariantMap{{"CUST_NO", no}, {"CUST_NAME", QStringLiteral("김영희")}});
        old.Insert("TB_CUST_DETAIL", {{"CUST_NO", no}});
        old.Insert("TB_CUST_MONEY", {{"CUST_NO", no}});
    }
    // Hyphen and dot are both dropped, giving "01012345678". Customer 1 has no phone row, and its
    // numbers are "" rather than null.
    old.Insert("TB_CUST_PHONE", {{"CUST_NO", 2}, {"CUST_PHONE_ORDER_NO", 1}, {"CUST_PHONE_NUMBER", "010-1234.5678"}});
    ASSERT_TRUE(TTolviaConv::Customer());
    // Discount_Rate is journaled as quoted text, "5.5", unlike the bare numbers around it.
    Expect(TableDiv::Customer, {
        QStringLiteral(R"({"Id":1,"Name":"홍길동","Status":9,"Out_Time":"2022-01-02 03:04:05.000","Phone_No":"","Tel_No01":"","Tel_No02":"","Tel_No03":"","Tel_No04":"","Tel_No05":"","Sms_RecvAgree":0,"Adv_RecvAgree":0,"Zip_Code":"06236","Zip_Address":"서울시 강남구","Address":"101동 202호","Comment":"단골","Customer_Type":1,"Discount_Rate":"5.5","Customer_Prop":3,"Birth_Date":"0315","Balance":10000,"Mileage":500,"In_Amt":3000,"Out_Amt":2000,"Complete_Count":2,"Stay_Count":4,"Visit_Count":0,"Reg_Time":"2021-03-04 09:10:11.000","Modify_Time":"2021-03-04 09:10:11.000","Modify_Id":"old"})"),
        QStringLiteral(R"({"Id":2,"Name":"김영희","Status":0,"Out_Time":null,"Phone_No":"01012345678","Tel_No01":"","Tel_No02":"","Tel_No03":"","Tel_No04":"","Tel_No05":"","Sms_RecvAgree":0,"Adv_RecvAgree":0,"Zip_Code":"06236","Zip_Address":"서울시 강남구","Address":"101동 202호","Comment":"단골","Customer_Type":1,"Discount_Rate":"5.5","Customer_Prop":3,"Birth_Date":"0315","Balance":10000,"Mileage":500,"In_Amt":3000,"Out_Amt":2000,"Complete_Count":2,"Stay_Count":4,"Visit_Count":0,"Reg_Time":"2021-03-04 09:10:11.000","Modify_Time":"2021-03-04 09:10:11.000","Modify_Id":"old"})")});
}

TEST_F(ConvJournal, PhotoSetsJournalTheRowsTheImageTableWrites)
{
    old.Insert("TB_CUST_RECV", {{"CUST_RECV_NO", 1}});
    for (int seq : {1, 2, 3})
        old.Insert("TB_CUST_RECV_GOOD", {{"CUST_RECV_GOOD_SEQ", seq}});
    // 1: three photos, the second a JPEG; 2: an empty first photo and a second without data;
    // 3: photos 1 and 3, the first changed by another clerk later.
    const auto photo = [&](int seq, int no, const QVariant &raw, const QVariantMap &more = {}) {
        QVariantMap values{{"CUST_RECV_GOOD_SEQ", seq}, {"CUST_RECV_GOOD_IMAGE_SEQ", no}, {"CUST_RECV_GOOD_IMAGE_RAW_DATA", raw}};
        // Inserting the map overwrites keys already present, so `more` can replace a value as well
        // as add one.
        values.insert(more);
        old.Insert("TB_CUST_RECV_GOOD_IMAGE", values);
    };
    // The data URL's prefix is dropped and the base64 content is journaled as upper-case hex:
    // "iVBORw0KGgo=" is expected as 89504E470D0A1A0A.
    photo(1, 1, "data:image/png;base64,iVBORw0KGgo=");
    photo(1, 2, "data:image/jpeg;base64,/9j/4AAQ");
    photo(1, 3, "data:image/png;base64,iVBORw0KGgo=");
    // The two kinds of missing data come out differently: the empty first photo gives a null
    // Image_Data01, the null second one gives "" in Image_Data02. The garment still gets its image
    // row.
    photo(2, 1, "");
    photo(2, 2, QVariant());
    // Photo 3 is inserted before photo 1 to show that the column follows the photo's number, not
    // the order of insertion; the absent photo 2 leaves Image_Data02 null.
    photo(3, 3, "data:image/png;base64,iVBORw0KGgo=");
    // The set takes this photo's change time and clerk, the null clerk becoming "". Here the time
    // stays as written, without the ".000" that the times of lines gain.
    photo(3, 1, "data:image/jpeg;base64,/9j/4AAQ",
          {{"CUST_RECV_GOOD_IMAGE_CHG_DATE", "2021-03-05 10:00:00"}, {"CUST_RECV_GOOD_IMAGE_CHG_ID", QVariant()}});
    // Image rows name their garment by Laundry_Good_Idx, so receptions and garments are converted
    // first.
    ASSERT_TRUE(TTolviaConv::Laudry());
    ASSERT_TRUE(TTolviaConv::LaundryGood());
    ASSERT_TRUE(TTolviaConv::LaundryImage());
    // One row is expected for each garment, with all five image columns present whatever the
    // number of photos.
    Expect(TableDiv::LaundryImage, {
        QStringLiteral(R"({"Laundry_Good_Idx":1,"Image_Data01":"89504E470D0A1A0A","Image_Data02":"FFD8FFE00010","Image_Data03":"89504E470D0A1A0A","Image_Data04":null,"Image_Data05":null,"Reg_Time":"2021-03-04 09:10:11.000","Modify_Time":"2021-03-04 09:10:11.000","Modify_Id":"old","Idx":1})"),
        QStringLiteral(R"({"Laundry_Good_Idx":2,"Image_Data01":null,"Image_Data02":"","Image_Data03":null,"Image_Data04":null,"Image_Data05":null,"Reg_Time":"2021-03-04 09:10:11.000","Modify_Time":"2021-03-04 09:10:11.000","Modify_Id":"old","Idx":2})"),
        QStringLiteral(R"({"Laundry_Good_Idx":3,"Image_Data01":"FFD8FFE00010","Image_Data02":null,"Image_Data03":"89504E470D0A1A0A","Image_Data04":null,"Image_Data05":null,"Reg_Time":"2021-03-04 09:10:11.000","Modify_Time":"2021-03-05 10:00:00","Modify_Id":"","Idx":3})")});
}
