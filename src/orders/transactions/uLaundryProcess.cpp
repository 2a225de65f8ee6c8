#include "uLaundryProcess.h"

#include "uLaundryWork.h"
#include "uPaymentAllocation.h"

#include "devices/uPrinterControl.h"
#include "routines/uFunctionTag.h"
#include "tables/master/uGoodTable.h"
#include "tables/master/uUserTagInfoTable.h"
#include "tables/orders/uDeliveryInfoTable.h"
#include "tables/orders/uLaundryGoodTable.h"
#include "tables/orders/uLaundryImageTable.h"
#include "tables/orders/uLaundryProcTable.h"
#include "tables/orders/uLaundryTable.h"
#include "tables/orders/uPaymentDetailTable.h"
#include "tables/orders/uPaymentTable.h"

#include "foundation/uDBConnection.h"
#include "foundation/uErrorCode.h"

#include <QHash>

#include <algorithm>

using namespace LaundryWork;

namespace {

// Copies the keys that the caller's map gives a value; the table classes write null for the rest.
void copyKeys(TDBHashMap &to, const THashMap &from, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        const QString name = QString::fromLatin1(key);
        const QVariant value = from.GetVariant(name);
        if (!variantText::isNull(value))
            to.Add(name, value);
    }
}

// A new row is registered and last changed by the logged-in user, both at one moment.
void stampNew(TDBHashMap &row)
{
    const QString now = NowText();
    row.Add("Reg_Id", UserId());
    row.Add("Modify_Id", UserId());
    row.Add("Reg_Time", now);
    row.Add("Modify_Time", now);
}

template <typename Value>
const Value &entry(const QMap<int, Value> &map, int number, const char *what)
{
    const auto it = map.constFind(number);
    if (it == map.constEnd())
        throw TolviaError(QStringLiteral("%1 %2 is missing").arg(QString::fromLatin1(what)).arg(number));
    return it.value();
}

template <typename Value>
Value &entry(QMap<int, Value> &map, int number, const char *what)
{
    const auto it = map.find(number);
    if (it == map.end())
        throw TolviaError(QStringLiteral("%1 %2 is missing").arg(QString::fromLatin1(what)).arg(number));
    return it.value();
}

// The payment side of one operation: the pool, the running totals and the rows they write.
class PaymentWork
{
public:
    PaymentWork(TDBConnection &connection, THashMap &payment)
        : m_connection(connection), m_payment(payment)
    {
        pool = LoadPaymentPool(payment);
        // A payment row is written whenever the payment records anything: an amount paid, a
        // discount, money handed over or a top-up. Money that lands on lines or in the balance
        // never goes without the row that explains it.
        m_hasRow = payment.GetInt(QStringLiteral("Total_Amt")) > 0 || pool.DCharge > 0 || pool.Rest_Amt > 0
                   || pool.Balance_Add_Amt > 0;
    }

    TPaymentPool pool;
    TPaymentSum sum;

    void InsertPayment(const QVariant &customerId)
    {
        if (!m_hasRow)
            return;
        TDBHashMap row;
        copyKeys(row, m_payment, {"Van_Log_Idx"});
        row.Add("Customer_Id", customerId);
        row.Add("Cancel_Div", 0);
        copyKeys(row, m_payment, {"Total_Amt", "Cash_Amt", "Card_Amt", "Balance_Use_Amt", "Mileage_Use_Amt", "DCharge",
                                  "Vat", "Balance_Add_Amt", "Payment_Screen", "Mileage_Div", "In_Amt", "Out_Amt",
                                  "Receipt_Issue"});
        row.Add("Proc_Time", NowText());
        stampNew(row);
        TPaymentTable::Insert(m_connection, row);
        m_paymentIdx = row.GetVariant("Idx");
        m_payment.Add("Idx", m_paymentIdx);
    }

    // The payment row ends with what the payment really settled and credited.
    void UpdatePaymentTotals()
    {
        sum.Balance_Add_Amt = pool.Balance_Add_Amt + pool.Cash_Amt + pool.Card_Amt;
        if (!m_hasRow)
            return;
        TDBHashMap row{{"Idx", m_paymentIdx}, {"In_Amt", sum.In_Pay_Amt}, {"Out_Amt", sum.Out_Pay_Amt},
                       {"Balance_Add_Amt", sum.Balance_Add_Amt}, {"Modify_Id", UserId()}, {"Modify_Time", NowText()}};
        TPaymentTable::Update(m_connection, row);
    }

    void InsertPaymentDetail(const TProcShare &share, const QVariant &lineIdx)
    {
        if (!share.Touched())
            return;
        TDBHashMap row{{"Payment_Idx", m_paymentIdx}, {"Laundry_Proc_Idx", lineIdx}, {"Cancel_Div", 0},
                       {"Proc_Time", NowText()}, {"Cash_Amt", share.Cash_Amt}, {"Card_Amt", share.Card_Amt},
                       {"Vat", share.Vat}, {"Balance_Use_Amt", share.Balance_Use_Amt},
                       {"Mileage_Use_Amt", share.Mileage_Use_Amt}, {"DCharge", share.DCharge},
                       {"Cash_Mileage", share.Cash_Mileage}, {"Card_Mileage", share.Card_Mileage},
                       {"Payment_Div", share.Payment_Div}};
        stampNew(row);
        TPaymentDetailTable::Insert(m_connection, row);
    }

    // Whether the goods item earns mileage; read once per goods item and operation.
    int GoodMileageDiv(const QVariant &goodIdx)
    {
        const qint64 key = goodIdx.toLongLong();
        const auto known = m_goodMileage.constFind(key);
        if (known != m_goodMileage.constEnd())
            return known.value();
        const TDBHashMapList rows = TGoodTable::Select(m_connection, {{"Idx", goodIdx}});
        if (rows.isEmpty())
            throw TolviaError(QStringLiteral("goods item %1 not found").arg(key));
        const int div = int(rows.first().GetIntDef("Mileage_Div", 0));
        m_goodMileage.insert(key, div);
        return div;
    }

    // An earlier line's share of the payment, ready for AllocatePayment.
    static TProcShare EarlierLineShare(const TDBHashMap &line, int paymentDiv)
    {
        TProcShare share;
        share.RCharge = line.GetIntDef("RCharge", 0) - line.GetIntDef("IAmt", 0);
        share.Payment_Div = paymentDiv;
        return share;
    }

    // Books a share on an earlier line: its discount lowers the charge and joins the shop's own
    // discount, its money and VAT add to what the line holds.
    void PayEarlierLine(const TDBHashMap &line, const TProcShare &share)
    {
        TDBHashMap row{{"Idx", line.GetVariant("Idx")},
                       {"RCharge", line.GetIntDef("RCharge", 0) - share.DCharge},
                       {"SCharge", line.GetIntDef("SCharge", 0) + share.DCharge},
                       {"IAmt", line.GetIntDef("IAmt", 0) + share.IAmt},
                       {"Vat", line.GetIntDef("Vat", 0) + share.Vat},
                       {"Mileage_Div", share.Mileage_Div},
                       {"Modify_Id", UserId()}, {"Modify_Time", NowText()}};
        TLaundryProcTable::Update(m_connection, row);
        InsertPaymentDetail(share, line.GetVariant("Idx"));
    }

    // Pays the unpaid lines of the query in their order while the gate amount of the pool is
    // above 0; stops at the first line the payment can no longer reach.
    void PayOff(const TDBHashMapList &lines, int paymentDiv, const qint64 &gate)
    {
        for (const TDBHashMap &line : lines) {
            if (gate <= 0)
                return;
            TProcShare share = EarlierLineShare(line, paymentDiv);
            AllocatePayment(pool, share, false, GoodMileageDiv(line.GetVariant("Good_Idx")));
            if (!share.Touched())
                return;
            PayEarlierLine(line, share);
            sum.AddShare(share);
            sum.In_Pay_Amt += share.In_Amt;
            sum.Out_Pay_Amt += share.Out_Amt;
        }
    }

    // The customer's released lines, then the lines of garments in the shop, each as the pool
    // asks; an absent customer selects nothing.
    void PayCustomerLines(const QVariant &customerId)
    {
        if (customerId.isNull())
            return;
        if (pool.Out_Amt > 0)
            PayOff(TLaundryProcTable::SelectOutAmtList(m_connection, {{"Customer_Id", customerId}}),
                   PaymentDiv::ReleasedLine, pool.Out_Amt);
        if (pool.In_Amt > 0)
            PayOff(TLaundryProcTable::SelectInAmtList(m_connection, {{"Customer_Id", customerId}}),
                   PaymentDiv::InShopLine, pool.In_Amt);
    }

    void PayGoodOutAmtLines(qint64 customerId, const QVariant &goodIdx)
    {
        if (pool.Out_Amt > 0)
            PayOff(TLaundryProcTable::SelectOutAmtList(m_connection, {{"Customer_Id", customerId}, {"Idx", goodIdx}}),
                   PaymentDiv::ReleasedLine, pool.Out_Amt);
    }

    void PayGoodInAmtLines(qint64 customerId, const QVariant &goodIdx)
    {
        if (pool.In_Amt > 0)
            PayOff(TLaundryProcTable::SelectInAmtList(m_connection, {{"Customer_Id", customerId}, {"Idx", goodIdx}}),
                   PaymentDiv::InShopLine, pool.In_Amt);
    }

    // The customer's counters move together with the rows written; a customer that is not
    // there keeps nothing to move.
    void UpdateCustomerTotals(const QVariant &customerId)
    {
        const TDBHashMap customer = ReadCustomer(m_connection, customerId);
        if (customer.IsEmpty())
            return;
        const auto held = [&](const char *key) { return customer.GetIntDef(key, 0); };
        const auto floor0 = [](qint64 value) { return std::max<qint64>(value, 0); };
        BackupAndUpdateCustomer(
            m_connection, customerId,
            {{"Visit_Count", held("Visit_Count") + 1},
             {"Last_VisitTime", NowText()},
             {"Balance", floor0(held("Balance") + sum.Balance_Add_Amt - sum.Balance_Use_Amt)},
             {"Mileage", floor0(held("Mileage") + sum.Mileage_Save_Amt - sum.Mileage_Use_Amt)},
             {"In_Amt", floor0(held("In_Amt") + sum.In_Amt - sum.In_Pay_Amt - sum.Out_Move_Amt)},
             {"Out_Amt", floor0(held("Out_Amt") + sum.Out_Move_Amt - sum.Out_Pay_Amt)},
             {"Stay_Count", held("Stay_Count") + sum.Good_Count}});
    }

    TDBConnection &connection() { return m_connection; }

private:
    TDBConnection &m_connection;
    THashMap &m_payment;
    bool m_hasRow = false;
    QVariant m_paymentIdx;
    QHash<qint64, int> m_goodMileage;
};

// ------------------------------------------------------------------ the reception

void InsertLaundry(TDBConnection &connection, THashMap &laundry)
{
    TDBHashMap row;
    copyKeys(row, laundry, {"Customer_Id", "Recv_Date", "Delivery_ReqDate", "Delivery_Comment"});
    stampNew(row);
    TLaundryTable::Insert(connection, row);
    laundry.Add("Idx", row.GetVariant("Idx"));
}

// The delivery request stands or falls with the reception.
void InsertDeliveryRequest(TDBConnection &connection, const THashMap &laundry)
{
    TDBHashMap row{{"Customer_Id", laundry.GetVariant("Customer_Id")},
                   {"Cid_Idx", 0},
                   {"Delivery_Div", 1},
                   {"Delivery_Status", 0},
                   {"Reg_Place", 0},
                   {"Request_Time", laundry.GetString("Delivery_ReqDate")},
                   {"Delivery_Content", laundry.GetStringDef("Delivery_Comment", QString())}};
    stampNew(row);
    TDeliveryInfoTable::Insert(connection, row);
}

// The user's next tag number follows the garment just tagged; garments come in number order,
// so the last tagged garment of each tag user sets that user's counter.
void UpdateTagInfo(TDBConnection &connection, const THashMap &garment)
{
    const QString tagNo = garment.GetStringDef("Tag_No", QString());
    if (tagNo.isEmpty())
        return;
    const int tagDiv = int(garment.GetIntDef("Tag_Div", 0));
    TDBHashMap row{{"User_Id", garment.GetVariant("Tag_UserId")},
                   {"Current_Tag_No", NextTagNo(tagNo, tagDiv)},
                   {"Tag_Color", garment.GetVariant("Tag_Color")},
                   {"Modify_Id", UserId()}, {"Modify_Time", NowText()},
                   {"Use_Time", NowText()}};
    TUserTagInfoTable::Update(connection, row);
}

void InsertLaundryImage(TDBConnection &connection, const QVariant &goodIdx, const THashMap &photos)
{
    if (photos.GetStringDef("Image_Data01", QString()).isEmpty())
        return;
    TDBHashMap row{{"Laundry_Good_Idx", goodIdx}};
    copyKeys(row, photos, {"Image_Data01", "Image_Data02", "Image_Data03"});
    // A photo row keeps who changed it last, not who registered it.
    row.Add("Modify_Id", UserId());
    row.Add("Reg_Time", NowText());
    row.Add("Modify_Time", NowText());
    TLaundryImageTable::Insert(connection, row);
}

void InsertLaundryGoods(PaymentWork &work, const THashMap &laundry, TLaundryGoodData &goods, const TLaundryImageData &images)
{
    TDBConnection &connection = work.connection();
    const int count = int(goods.size());
    for (int i = 1; i <= count; ++i) {
        THashMap &garment = entry(goods, i, "garment");
        work.sum.Good_Count += garment.GetInt("Good_Count");
        TDBHashMap row{{"Laundry_Idx", laundry.GetVariant("Idx")}, {"Laundry_Status", "00"}};
        copyKeys(row, garment,
                 {"Good_Group_Idx", "Good_Idx", "Tie_Group_Idx", "Good_Group_Name", "Good_Group_Image", "Good_Name",
                  "Tie_Group_Name", "Color_Idx", "Color_Name", "Color_Rgb", "Brand_Idx", "Brand_Name", "Pattern_Idx",
                  "Pattern_Name", "Remark_Idx", "Remark_Name", "Group_Type", "Good_Div", "Tag_Div", "Tag_Color",
                  "Tag_Brn", "Tag_No", "Tag_UserId", "Re_Recv", "Hurry_Yn", "Recv_Date", "Recv_Time",
                  "Out_Schedule_Date", "Good_Count"});
        row.Add("Wardrobe_No", 0);
        stampNew(row);
        TLaundryGoodTable::Insert(connection, row);
        garment.Add("Idx", row.GetVariant("Idx"));
        UpdateTagInfo(connection, garment);
        const auto photos = images.constFind(i);
        if (photos != images.constEnd())
            InsertLaundryImage(connection, row.GetVariant("Idx"), photos.value());
    }
}

void InsertLaundryProcs(PaymentWork &work, const TLaundryGoodData &goods, TLaundryProcData &procs)
{
    TDBConnection &connection = work.connection();
    const int garments = int(procs.size());
    for (int i = 1; i <= garments; ++i) {
        const THashMap &garment = entry(goods, i, "garment");
        QMap<int, THashMap> &lines = entry(procs, i, "lines of garment");
        const int mileageDiv = work.GoodMileageDiv(garment.GetInt("Good_Idx"));
        const int count = int(lines.size());
        for (int j = 0; j < count; ++j) {
            THashMap &line = entry(lines, j, "line");
            TProcShare share;
            share.RCharge = line.GetInt("RCharge");
            share.Payment_Div = PaymentDiv::NewLine;
            AllocatePayment(work.pool, share, false, mileageDiv);

            TDBHashMap row{{"Laundry_Good_Idx", garment.GetVariant("Idx")}};
            copyKeys(row, line, {"Service_Code", "Service_Name", "Repair_Idx", "Repair_Name", "Repair_Data01",
                                 "Technical_Idx", "Technical_Name", "NCharge"});
            row.Add("RCharge", share.RCharge);
            copyKeys(row, line, {"DCharge", "ECharge"});
            row.Add("SCharge", line.GetInt("SCharge") + share.DCharge);
            copyKeys(row, line, {"Event_Idx", "Event_Name"});
            row.Add("IAmt", share.IAmt);
            row.Add("Vat", share.Vat);
            row.Add("Mileage_Div", share.Mileage_Div);
            copyKeys(row, line, {"Cell_MergeString", "Recv_Time"});
            row.Add("Cancel_YN", 0);
            stampNew(row);
            TLaundryProcTable::Insert(connection, row);
            line.Add("Idx", row.GetVariant("Idx"));

            work.sum.AddShare(share);
            if (share.RCharge > share.IAmt)
                work.sum.In_Amt += share.RCharge - share.IAmt;
            work.InsertPaymentDetail(share, row.GetVariant("Idx"));
        }
    }
}

// ------------------------------------------------------------------ the release

// Hands one garment back: its unpaid lines take what the payment gives them (the pool's
// outstanding amounts stay as asked), what stays unpaid moves to the released amount, and the
// customer's piece counts drop. A garment already released is left as it is: releasing it
// again would count its pieces out of the shop twice.
void ReleaseLaundryGood(PaymentWork &work, qint64 customerId, const QVariant &goodIdx)
{
    TDBConnection &connection = work.connection();
    const TDBHashMap customer = ReadCustomer(connection, customerId);
    const TDBHashMapList goods = TLaundryGoodTable::Select(connection, {{"Idx", goodIdx}});
    if (goods.isEmpty())
        throw TolviaError(QStringLiteral("garment %1 not found").arg(goodIdx.toString()));
    const TDBHashMap &garment = goods.first();
    const QString status = garment.GetStringDef("Laundry_Status", QString());
    if (status == QLatin1String("04"))
        return;

    const TDBHashMapList lines = TLaundryProcTable::SelectInAmtList(connection, {{"Customer_Id", customerId}, {"Idx", goodIdx}});
    for (const TDBHashMap &line : lines) {
        TProcShare share = PaymentWork::EarlierLineShare(line, PaymentDiv::InShopLine);
        AllocatePayment(work.pool, share, true, work.GoodMileageDiv(line.GetVariant("Good_Idx")));
        if (share.Touched())
            work.PayEarlierLine(line, share);
        if (share.IAmt < share.RCharge)
            work.sum.Out_Move_Amt += share.RCharge - share.IAmt;
        work.sum.AddShare(share);
        work.sum.In_Pay_Amt += share.In_Amt;
    }

    if (customer.IsEmpty())
        throw TolviaError(QStringLiteral("customer %1 not found").arg(customerId));
    const qint64 pieces = garment.GetIntDef("Good_Count", 0);
    TDBHashMap counts;
    if (status == QLatin1String("03"))
        counts.Add("Complete_Count", std::max<qint64>(customer.GetIntDef("Complete_Count", 0) - pieces, 0));
    if (status != QLatin1String("05"))
        counts.Add("Stay_Count", std::max<qint64>(customer.GetIntDef("Stay_Count", 0) - pieces, 0));
    BackupAndUpdateCustomer(connection, customerId, counts);

    TDBHashMap released{{"Idx", goodIdx}, {"Laundry_Status", "04"}, {"Out_Time", NowText()}, {"Modify_Id", UserId()}, {"Modify_Time", NowText()}};
    TLaundryGoodTable::Update(connection, released);
}

// The payment row belongs to the customer whose counters change when the map names none.
QVariant paymentCustomer(const THashMap &payment, qint64 customerId)
{
    const QVariant named = payment.GetVariant("Customer_Id");
    return named.isNull() ? QVariant(customerId) : named;
}

// A payment for garments received earlier: the payment row first, the operation's own steps,
// then the payment's totals and the customer's counters. A failed one hands the payment map
// back as it came.
bool runEarlierPayment(const QString &routine, qint64 customerId, THashMap &payment,
                       const std::function<void(PaymentWork &)> &steps)
{
    const THashMap given = payment;
    const bool committed = Run(routine, ErrorCode::LaundrySave, [&](TDBConnection &connection, TNotice &) {
        PaymentWork work(connection, payment);
        work.InsertPayment(paymentCustomer(payment, customerId));
        steps(work);
        work.UpdatePaymentTotals();
        work.UpdateCustomerTotals(customerId);
        return true;
    });
    if (!committed)
        payment = given;
    return committed;
}

} // namespace

TLaundryProcess::TLaundryProcess(TDrawerOpener openDrawer)
    : m_openDrawer(std::move(openDrawer))
{
    if (!m_openDrawer) {
        m_openDrawer = [] {
            TPrinterControl printer;
            printer.SafeBoxOpen(true);
        };
    }
}

bool TLaundryProcess::PaymentProc(THashMap &ALaundryData, TLaundryGoodData &ALaundryGoodData,
                                  const TLaundryImageData &ALaundryImageData, TLaundryProcData &ALaundryProcData,
                                  THashMap &APaymentData)
{
    // The maps get the new rows' Idx only when the rows stay: a failed save hands them back as
    // they came, so that the operator's second attempt starts from the same input.
    const THashMap laundry = ALaundryData;
    const TLaundryGoodData goods = ALaundryGoodData;
    const TLaundryProcData procs = ALaundryProcData;
    const THashMap payment = APaymentData;
    const bool committed = Run(QStringLiteral("PaymentProc"), ErrorCode::LaundrySave, [&](TDBConnection &connection, TNotice &) {
        PaymentWork work(connection, APaymentData);
        const QVariant customerId = APaymentData.GetInt("Customer_Id");
        work.InsertPayment(customerId);
        // Earlier released lines, then earlier lines in the shop, then the new reception: for
        // the discount as for the money.
        work.PayCustomerLines(customerId);
        InsertLaundry(connection, ALaundryData);
        if (!ALaundryData.GetStringDef("Delivery_ReqDate", QString()).isEmpty())
            InsertDeliveryRequest(connection, ALaundryData);
        InsertLaundryGoods(work, ALaundryData, ALaundryGoodData, ALaundryImageData);
        InsertLaundryProcs(work, ALaundryGoodData, ALaundryProcData);
        work.UpdatePaymentTotals();
        work.UpdateCustomerTotals(customerId);
        return true;
    });
    if (!committed) {
        ALaundryData = laundry;
        ALaundryGoodData = goods;
        ALaundryProcData = procs;
        APaymentData = payment;
    }
    return committed;
}

bool TLaundryProcess::ReleasePayment(qint64 ACustomerId, const TLaundryGoodIdxList &ALaundryGoodIdxList,
                                     THashMap &APaymentData)
{
    return runEarlierPayment(QStringLiteral("ReleasePayment"), ACustomerId, APaymentData, [&](PaymentWork &work) {
        for (int i = 0; i < ALaundryGoodIdxList.size(); ++i)
            ReleaseLaundryGood(work, ACustomerId, entry(ALaundryGoodIdxList, i, "garment entry").GetVariant("Idx"));
        // After the releases, so that the garments just released count among the released.
        work.PayCustomerLines(APaymentData.GetVariant("Customer_Id"));
    });
}

bool TLaundryProcess::OutstandingPayment(qint64 ACustomerId, const TLaundryGoodIdxList &ALaundryGoodIdxList,
                                         THashMap &APaymentData)
{
    return runEarlierPayment(QStringLiteral("OutstandingPayment"), ACustomerId, APaymentData, [&](PaymentWork &work) {
        // Released garments first, whatever their place in the list.
        for (int i = 0; i < ALaundryGoodIdxList.size(); ++i)
            work.PayGoodOutAmtLines(ACustomerId, entry(ALaundryGoodIdxList, i, "garment entry").GetVariant("Idx"));
        for (int i = 0; i < ALaundryGoodIdxList.size(); ++i)
            work.PayGoodInAmtLines(ACustomerId, entry(ALaundryGoodIdxList, i, "garment entry").GetVariant("Idx"));
    });
}
