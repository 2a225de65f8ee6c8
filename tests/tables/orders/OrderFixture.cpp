/*
 * Builds shop rows for tests on the caller's connection and reads single values and the journal
 * back. Rows go in from parent to child, because each insert returns the id that the next one
 * takes: customer, reception, garment, line, then payment and its details. The customer is written
 * by plain SQL, the other rows through their table classes. No helper adjusts a row written
 * earlier, so amounts agree only if the test passes matching ones.
 */
#include "OrderFixture.h"

#include "tables/orders/uLaundryGoodTable.h"
#include "tables/orders/uLaundryProcTable.h"
#include "tables/orders/uLaundryTable.h"
#include "tables/orders/uPaymentDetailTable.h"
#include "tables/orders/uPaymentTable.h"

#include "foundation/uQueryRunner.h"

namespace OrderFixture {

qint64 addCustomer(TDBConnection &c, const QString &name, qint64 inAmt, qint64 outAmt, int status)
{
    QueryRunner::Exec(c, " Insert Into Tb_Customer(Name, Status, In_Amt, Out_Amt, Sms_RecvAgree, Modify_Id)"
                         " Values(:Name, :Status, :In_Amt, :Out_Amt, 1, 'admin')",
                      {{"Name", name}, {"Status", status}, {"In_Amt", inAmt}, {"Out_Amt", outAmt}});
    // Read on the same connection right after the insert; another insert in between would change
    // the id returned.
    return c.GetLastIncrementValue();
}

qint64 addReception(TDBConnection &c, qint64 customerId, const QString &recvDate)
{
    TDBHashMap map{{"Customer_Id", customerId}, {"Recv_Date", recvDate}, {"Reg_Id", "admin"}, {"Modify_Id", "admin"}};
    TLaundryTable::Insert(c, map);
    // The map held no Idx before the insert, which puts the new row's id there; the other helpers
    // rely on this too.
    return map.GetInt("Idx");
}

qint64 addGood(TDBConnection &c, qint64 laundryIdx, const QString &status, const QString &tagNo, const QString &recvDate,
               TDBHashMap extra)
{
    TDBHashMap map{{"Laundry_Idx", laundryIdx}, {"Laundry_Status", status}, {"Good_Group_Idx", 1}, {"Good_Idx", 1},
                   {"Good_Name", "셔츠"}, {"Group_Type", "00"}, {"Good_Div", 0}, {"Tag_Div", 0}, {"Tag_Color", "FFFFFF"},
                   {"Tag_Brn", ""}, {"Tag_No", tagNo}, {"Tag_UserId", "admin"}, {"Re_Recv", 0}, {"Hurry_Yn", 0},
                   {"Recv_Date", recvDate}, {"Recv_Time", recvDate + " 10:00:00.000"},
                   {"Out_Schedule_Date", recvDate}, {"Good_Count", 1}, {"Wardrobe_No", 0}, {"Reg_Id", "admin"},
                   {"Modify_Id", "admin"}};
    // Runs before the insert so that extra wins over the defaults: {"Wardrobe_No", 5} replaces the
    // 0, while a key without a default, such as Completion_Time, is added.
    for (const QString &key : extra.Keys())
        map.Add(key, extra.GetVariant(key));
    TLaundryGoodTable::Insert(c, map);
    return map.GetInt("Idx");
}

// The one charge fills both NCharge and RCharge. iamt is a QVariant so that a test can store null
// as well as 0; 5000 with 3000 leaves 2000 outstanding.
qint64 addLine(TDBConnection &c, qint64 goodIdx, qint64 rcharge, const QVariant &iamt, int cancel)
{
    TDBHashMap map{{"Laundry_Good_Idx", goodIdx}, {"Service_Code", "00"}, {"NCharge", rcharge}, {"RCharge", rcharge},
                   {"DCharge", 0}, {"ECharge", 0}, {"SCharge", 0}, {"Vat", 0}, {"Mileage_Div", 0}, {"IAmt", iamt},
                   {"Cell_MergeString", ""}, {"Recv_Time", "2024-05-01 10:00:00.000"}, {"Cancel_YN", cancel},
                   {"Reg_Id", "admin"}, {"Modify_Id", "admin"}};
    TLaundryProcTable::Insert(c, map);
    return map.GetInt("Idx");
}

// Total_Amt is derived, so 2000 cash and 700 card give 2700.
qint64 addPayment(TDBConnection &c, qint64 customerId, qint64 cash, qint64 card, const QString &procTime)
{
    TDBHashMap map{{"Customer_Id", customerId}, {"Cancel_Div", 0}, {"Total_Amt", cash + card}, {"Cash_Amt", cash},
                   {"Card_Amt", card}, {"Balance_Use_Amt", 0}, {"Mileage_Use_Amt", 0}, {"DCharge", 0}, {"Vat", 0},
                   {"In_Amt", 0}, {"Out_Amt", 0}, {"Balance_Add_Amt", 0}, {"Payment_Screen", 0}, {"Mileage_Div", 0},
                   {"Receipt_Issue", 0}, {"Reg_Id", "admin"}, {"Modify_Id", "admin"}};
    // Without a time the key stays out of the map altogether, rather than going in as an empty
    // text.
    if (!procTime.isEmpty())
        map.Add("Proc_Time", procTime);
    TPaymentTable::Insert(c, map);
    return map.GetInt("Idx");
}

// Ties part of a payment to one line; the amounts are not checked against the payment's total.
qint64 addDetail(TDBConnection &c, qint64 paymentIdx, qint64 lineIdx, qint64 cash, int cancel, qint64 card)
{
    TDBHashMap map{{"Payment_Idx", paymentIdx}, {"Laundry_Proc_Idx", lineIdx}, {"Cancel_Div", cancel},
                   {"Proc_Time", "2024-05-01 10:00:00.000"}, {"Cash_Amt", cash}, {"Card_Amt", card}, {"Vat", 0},
                   {"Balance_Use_Amt", 0}, {"Mileage_Use_Amt", 0}, {"DCharge", 0}, {"Cash_Mileage", 0},
                   {"Card_Mileage", 0}, {"Payment_Div", 0}, {"Reg_Id", "admin"}, {"Modify_Id", "admin"}};
    TPaymentDetailTable::Insert(c, map);
    return map.GetInt("Idx");
}

QStringList journalCodes(TDBConnection &c)
{
    QStringList codes;
    for (const TDBHashMap &row : QueryRunner::Rows(c, "Select Table_Div, Job_Code From Tb_SyncData Order by Idx"))
        codes.append(row.GetString("Table_Div") + u'/' + row.GetString("Job_Code"));
    return codes;
}

// The highest Idx is the newest journal row, the last entry of journalCodes.
QString lastJournalData(TDBConnection &c)
{
    return cell(c, "Select Job_Data From Tb_SyncData Order by Idx Desc Limit 1").toString();
}

QVariant cell(TDBConnection &c, const QString &sql, const TDBHashMap &params)
{
    return QueryRunner::Scalar(c, sql, params);
}

} // namespace OrderFixture
