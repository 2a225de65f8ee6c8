#include "uLaundryProcess.h"

#include "uLaundryWork.h"
#include "uPaymentAllocation.h"

#include "devices/uPrinterControl.h"
#include "foundation/uTagNumber.h"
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
#include "foundation/uFunctionText.h"
#include "foundation/uNumberRanges.h"
#include "foundation/uRowKeys.h"
#include "foundation/uWriteTransaction.h"

#include <QHash>

#include <algorithm>

using namespace LaundryWork;
using namespace WriteTransaction;
// The keys of the rows written here are literals of static text: building a map copies no key.
using namespace Qt::StringLiterals;

namespace {

// The refusal of a payment that would take the customer's balance, mileage or outstanding amount
// beyond the amounts the shop stores.
QString customerTotalsBeyond()
{
    return QStringLiteral("고객의 잔액장, 마일리지 또는 미수금이 %1원을 넘게 되어 처리할 수 없습니다.").arg(FormatAmount(NumberRanges::kAmount.Max));
}

// The rows written here are built key by key in a few shapes, each shape's rows under one key
// list (RowKeys): the layer binds them by the places it learnt, the journal writes their keys once.
using RowKeys::TRow;

// Copies the keys that the caller's map gives a value; the table classes write null for the rest.
void copyKeys(TRow &to, const THashMap &from, std::initializer_list<QString> keys)
{
    for (const QString &key : keys) {
        if (const QVariant *value = from.Find(key))
            to.AddIfValue(key, *value);
    }
}

// A new row is registered and last changed by the logged-in user, both at one moment.
void stampNew(TRow &row)
{
    const QString user = UserId();
    const QString now = NowText();
    row.Add(u"Reg_Id"_s, user);
    row.Add(u"Modify_Id"_s, user);
    row.Add(u"Reg_Time"_s, now);
    row.Add(u"Modify_Time"_s, now);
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
        TRow built;
        copyKeys(built, m_payment, {u"Van_Log_Idx"_s});
        built.Add(u"Customer_Id"_s, customerId);
        built.Add(u"Cancel_Div"_s, 0);
        copyKeys(built, m_payment, {u"Total_Amt"_s, u"Cash_Amt"_s, u"Card_Amt"_s, u"Balance_Use_Amt"_s, u"Mileage_Use_Amt"_s, u"DCharge"_s,
                                    u"Vat"_s, u"Balance_Add_Amt"_s, u"Payment_Screen"_s, u"Mileage_Div"_s, u"In_Amt"_s, u"Out_Amt"_s,
                                    u"Receipt_Issue"_s});
        built.Add(u"Proc_Time"_s, NowText());
        stampNew(built);
        TDBHashMap row = built.Map();
        TPaymentTable::Insert(m_connection, row);
        m_paymentIdx = row.GetVariant(u"Idx"_s);
        m_payment.Add(u"Idx"_s, m_paymentIdx);
    }

    // The payment row ends with what the payment really settled and credited.
    void UpdatePaymentTotals()
    {
        sum.Balance_Add_Amt = pool.Balance_Add_Amt + pool.Cash_Amt + pool.Card_Amt;
        if (!m_hasRow)
            return;
        TDBHashMap row{{u"Idx"_s, m_paymentIdx}, {u"In_Amt"_s, sum.In_Pay_Amt}, {u"Out_Amt"_s, sum.Out_Pay_Amt},
                       {u"Balance_Add_Amt"_s, sum.Balance_Add_Amt}, {u"Modify_Id"_s, UserId()}, {u"Modify_Time"_s, NowText()}};
        TPaymentTable::Update(m_connection, row);
    }

    void InsertPaymentDetail(const TProcShare &share, const QVariant &lineIdx)
    {
        if (!share.Touched())
            return;
        const QString user = UserId();
        const QString now = NowText();
        TDBHashMap row{{u"Payment_Idx"_s, m_paymentIdx}, {u"Laundry_Proc_Idx"_s, lineIdx}, {u"Cancel_Div"_s, 0},
                       {u"Proc_Time"_s, now}, {u"Cash_Amt"_s, share.Cash_Amt}, {u"Card_Amt"_s, share.Card_Amt},
                       {u"Vat"_s, share.Vat}, {u"Balance_Use_Amt"_s, share.Balance_Use_Amt},
                       {u"Mileage_Use_Amt"_s, share.Mileage_Use_Amt}, {u"DCharge"_s, share.DCharge},
                       {u"Cash_Mileage"_s, share.Cash_Mileage}, {u"Card_Mileage"_s, share.Card_Mileage},
                       {u"Payment_Div"_s, share.Payment_Div}, {u"Reg_Id"_s, user}, {u"Modify_Id"_s, user},
                       {u"Reg_Time"_s, now}, {u"Modify_Time"_s, now}};
        TPaymentDetailTable::Insert(m_connection, row);
    }

    // Whether the goods item earns mileage; read once per goods item and operation.
    int GoodMileageDiv(const QVariant &goodIdx)
    {
        const qint64 key = goodIdx.toLongLong();
        const auto known = m_goodMileage.constFind(key);
        if (known != m_goodMileage.constEnd())
            return known.value();
        const TDBHashMapList rows = TGoodTable::Select(m_connection, {{u"Idx"_s, goodIdx}});
        if (rows.isEmpty())
            throw TolviaError(QStringLiteral("goods item %1 not found").arg(key));
        const int div = int(rows.first().GetIntDef(u"Mileage_Div"_s, 0));
        m_goodMileage.insert(key, div);
        return div;
    }

    // An earlier line's share of the payment, ready for AllocatePayment.
    static TProcShare EarlierLineShare(const TDBHashMap &line, int paymentDiv)
    {
        TProcShare share;
        share.RCharge = line.GetIntDef(u"RCharge"_s, 0) - line.GetIntDef(u"IAmt"_s, 0);
        share.Payment_Div = paymentDiv;
        return share;
    }

    // Books a share on an earlier line: its discount lowers the charge and joins the shop's own
    // discount, its money and VAT add to what the line holds.
    void PayEarlierLine(const TDBHashMap &line, const TProcShare &share)
    {
        TDBHashMap row{{u"Idx"_s, line.GetVariant(u"Idx"_s)},
                       {u"RCharge"_s, line.GetIntDef(u"RCharge"_s, 0) - share.DCharge},
                       {u"SCharge"_s, line.GetIntDef(u"SCharge"_s, 0) + share.DCharge},
                       {u"IAmt"_s, line.GetIntDef(u"IAmt"_s, 0) + share.IAmt},
                       {u"Vat"_s, line.GetIntDef(u"Vat"_s, 0) + share.Vat},
                       {u"Mileage_Div"_s, share.Mileage_Div},
                       {u"Modify_Id"_s, UserId()}, {u"Modify_Time"_s, NowText()}};
        TLaundryProcTable::Update(m_connection, row);
        InsertPaymentDetail(share, line.GetVariant(u"Idx"_s));
    }

    // Pays the unpaid lines of the query in their order while the gate amount of the pool is
    // above 0; stops at the first line the payment can no longer reach.
    void PayOff(const TDBHashMapList &lines, int paymentDiv, const qint64 &gate)
    {
        for (const TDBHashMap &line : lines) {
            if (gate <= 0)
                return;
            TProcShare share = EarlierLineShare(line, paymentDiv);
            AllocatePayment(pool, share, false, GoodMileageDiv(line.GetVariant(u"Good_Idx"_s)));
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
            PayOff(TLaundryProcTable::SelectOutAmtList(m_connection, {{u"Customer_Id"_s, customerId}}),
                   PaymentDiv::ReleasedLine, pool.Out_Amt);
        if (pool.In_Amt > 0)
            PayOff(TLaundryProcTable::SelectInAmtList(m_connection, {{u"Customer_Id"_s, customerId}}),
                   PaymentDiv::InShopLine, pool.In_Amt);
    }

    void PayGoodOutAmtLines(qint64 customerId, const QVariant &goodIdx)
    {
        if (pool.Out_Amt > 0)
            PayOff(TLaundryProcTable::SelectOutAmtList(m_connection, {{u"Customer_Id"_s, customerId}, {u"Idx"_s, goodIdx}}),
                   PaymentDiv::ReleasedLine, pool.Out_Amt);
    }

    void PayGoodInAmtLines(qint64 customerId, const QVariant &goodIdx)
    {
        if (pool.In_Amt > 0)
            PayOff(TLaundryProcTable::SelectInAmtList(m_connection, {{u"Customer_Id"_s, customerId}, {u"Idx"_s, goodIdx}}),
                   PaymentDiv::InShopLine, pool.In_Amt);
    }

    // The customer's counters move together with the rows written; a customer that is not
    // there keeps nothing to move. False, with nothing written, when the balance, the mileage or
    // an outstanding amount would go beyond the amounts the shop stores (its backup could not
    // give such a customer back).
    bool UpdateCustomerTotals(const QVariant &customerId)
    {
        const TDBHashMap customer = ReadCustomer(m_connection, customerId);
        if (customer.IsEmpty())
            return true;
        const auto held = [&](const QString &key) { return customer.GetIntDef(key, 0); };
        const auto floor0 = [](qint64 value) { return std::max<qint64>(value, 0); };
        const std::pair<QString, qint64> totals[] = {
            {u"Balance"_s, floor0(held(u"Balance"_s) + sum.Balance_Add_Amt - sum.Balance_Use_Amt)},
            {u"Mileage"_s, floor0(held(u"Mileage"_s) + sum.Mileage_Save_Amt - sum.Mileage_Use_Amt)},
            {u"In_Amt"_s, floor0(held(u"In_Amt"_s) + sum.In_Amt - sum.In_Pay_Amt - sum.Out_Move_Amt)},
            {u"Out_Amt"_s, floor0(held(u"Out_Amt"_s) + sum.Out_Move_Amt - sum.Out_Pay_Amt)}};
        TDBHashMap changes{{u"Visit_Count"_s, held(u"Visit_Count"_s) + 1}, {u"Last_VisitTime"_s, NowText()}};
        for (const auto &[column, total] : totals) {
            if (!NumberRanges::kAmount.Contains(total))
                return false;
            changes.Add(column, total);
        }
        changes.Add(u"Stay_Count"_s, held(u"Stay_Count"_s) + sum.Good_Count);
        BackupAndUpdateCustomer(m_connection, customerId, changes);
        return true;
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

// The new keys of a reception's rows, which the caller's maps receive once it is committed: a
// map the operation changed meanwhile would be copied whole, kept as it came for a failure.
struct ReceptionKeys
{
    QVariant laundry;
    QList<QVariant> garments;      // by garment number from 1, at number - 1
    QList<QList<QVariant>> lines;  // likewise, each garment's by line number
};

QVariant InsertLaundry(TDBConnection &connection, const THashMap &laundry)
{
    TRow built;
    copyKeys(built, laundry, {u"Customer_Id"_s, u"Recv_Date"_s, u"Delivery_ReqDate"_s, u"Delivery_Comment"_s});
    stampNew(built);
    TDBHashMap row = built.Map();
    TLaundryTable::Insert(connection, row);
    return row.GetVariant(u"Idx"_s);
}

// The delivery request stands or falls with the reception.
void InsertDeliveryRequest(TDBConnection &connection, const THashMap &laundry)
{
    TRow built;
    built.Add(u"Customer_Id"_s, laundry.GetVariant(u"Customer_Id"_s));
    built.Add(u"Cid_Idx"_s, 0);
    built.Add(u"Delivery_Div"_s, 1);
    built.Add(u"Delivery_Status"_s, 0);
    built.Add(u"Reg_Place"_s, 0);
    built.Add(u"Request_Time"_s, laundry.GetString(u"Delivery_ReqDate"_s));
    built.Add(u"Delivery_Content"_s, laundry.GetStringDef(u"Delivery_Comment"_s, QString()));
    stampNew(built);
    TDBHashMap row = built.Map();
    TDeliveryInfoTable::Insert(connection, row);
}

// The user's next tag number follows the garment just tagged; garments come in number order,
// so the last tagged garment of each tag user sets that user's counter.
void UpdateTagInfo(TDBConnection &connection, const THashMap &garment)
{
    const QString tagNo = garment.GetStringDef(u"Tag_No"_s, QString());
    if (tagNo.isEmpty())
        return;
    const int tagDiv = int(garment.GetIntDef(u"Tag_Div"_s, 0));
    const QString now = NowText();
    TDBHashMap row{{u"User_Id"_s, garment.GetVariant(u"Tag_UserId"_s)},
                   {u"Current_Tag_No"_s, NextTagNo(tagNo, tagDiv)},
                   {u"Tag_Color"_s, garment.GetVariant(u"Tag_Color"_s)},
                   {u"Modify_Id"_s, UserId()}, {u"Modify_Time"_s, now},
                   {u"Use_Time"_s, now}};
    TUserTagInfoTable::Update(connection, row);
}

void InsertLaundryImage(TDBConnection &connection, const QVariant &goodIdx, const THashMap &photos)
{
    if (photos.GetStringDef(u"Image_Data01"_s, QString()).isEmpty())
        return;
    TRow built;
    built.Add(u"Laundry_Good_Idx"_s, goodIdx);
    copyKeys(built, photos, {u"Image_Data01"_s, u"Image_Data02"_s, u"Image_Data03"_s});
    // A photo row keeps who changed it last, not who registered it.
    const QString now = NowText();
    built.Add(u"Modify_Id"_s, UserId());
    built.Add(u"Reg_Time"_s, now);
    built.Add(u"Modify_Time"_s, now);
    TDBHashMap row = built.Map();
    TLaundryImageTable::Insert(connection, row);
}

void InsertLaundryGoods(PaymentWork &work, ReceptionKeys &keys, const TLaundryGoodData &goods, const TLaundryImageData &images)
{
    TDBConnection &connection = work.connection();
    const int count = int(goods.size());
    keys.garments.reserve(count);
    for (int i = 1; i <= count; ++i) {
        const THashMap &garment = entry(goods, i, "garment");
        work.sum.Good_Count += garment.GetInt(u"Good_Count"_s);
        TRow built;
        built.Add(u"Laundry_Idx"_s, keys.laundry);
        built.Add(u"Laundry_Status"_s, kReceived);
        copyKeys(built, garment,
                 {u"Good_Group_Idx"_s, u"Good_Idx"_s, u"Tie_Group_Idx"_s, u"Good_Group_Name"_s, u"Good_Group_Image"_s, u"Good_Name"_s,
                  u"Tie_Group_Name"_s, u"Color_Idx"_s, u"Color_Name"_s, u"Color_Rgb"_s, u"Brand_Idx"_s, u"Brand_Name"_s, u"Pattern_Idx"_s,
                  u"Pattern_Name"_s, u"Remark_Idx"_s, u"Remark_Name"_s, u"Group_Type"_s, u"Good_Div"_s, u"Tag_Div"_s, u"Tag_Color"_s,
                  u"Tag_Brn"_s, u"Tag_No"_s, u"Tag_UserId"_s, u"Re_Recv"_s, u"Hurry_Yn"_s, u"Recv_Date"_s, u"Recv_Time"_s,
                  u"Out_Schedule_Date"_s, u"Good_Count"_s});
        built.Add(u"Wardrobe_No"_s, 0);
        stampNew(built);
        TDBHashMap row = built.Map();
        TLaundryGoodTable::Insert(connection, row);
        const QVariant garmentIdx = row.GetVariant(u"Idx"_s);
        keys.garments.append(garmentIdx);
        UpdateTagInfo(connection, garment);
        const auto photos = images.constFind(i);
        if (photos != images.constEnd())
            InsertLaundryImage(connection, garmentIdx, photos.value());
    }
}

void InsertLaundryProcs(PaymentWork &work, ReceptionKeys &keys, const TLaundryGoodData &goods, const TLaundryProcData &procs)
{
    TDBConnection &connection = work.connection();
    const int garments = int(procs.size());
    keys.lines.reserve(garments);
    for (int i = 1; i <= garments; ++i) {
        const THashMap &garment = entry(goods, i, "garment");
        const QMap<int, THashMap> &lines = entry(procs, i, "lines of garment");
        const int mileageDiv = work.GoodMileageDiv(garment.GetInt(u"Good_Idx"_s));
        const QVariant garmentIdx = keys.garments.at(i - 1);
        const int count = int(lines.size());
        QList<QVariant> &lineKeys = keys.lines.emplace_back();
        lineKeys.reserve(count);
        for (int j = 0; j < count; ++j) {
            const THashMap &line = entry(lines, j, "line");
            TProcShare share;
            share.RCharge = line.GetInt(u"RCharge"_s);
            share.Payment_Div = PaymentDiv::NewLine;
            AllocatePayment(work.pool, share, false, mileageDiv);

            TRow built;
            built.Add(u"Laundry_Good_Idx"_s, garmentIdx);
            copyKeys(built, line, {u"Service_Code"_s, u"Service_Name"_s, u"Repair_Idx"_s, u"Repair_Name"_s, u"Repair_Data01"_s,
                                   u"Technical_Idx"_s, u"Technical_Name"_s, u"NCharge"_s});
            built.Add(u"RCharge"_s, share.RCharge);
            copyKeys(built, line, {u"DCharge"_s, u"ECharge"_s});
            built.Add(u"SCharge"_s, line.GetInt(u"SCharge"_s) + share.DCharge);
            copyKeys(built, line, {u"Event_Idx"_s, u"Event_Name"_s});
            built.Add(u"IAmt"_s, share.IAmt);
            built.Add(u"Vat"_s, share.Vat);
            built.Add(u"Mileage_Div"_s, share.Mileage_Div);
            copyKeys(built, line, {u"Cell_MergeString"_s, u"Recv_Time"_s});
            built.Add(u"Cancel_YN"_s, 0);
            stampNew(built);
            TDBHashMap row = built.Map();
            TLaundryProcTable::Insert(connection, row);
            const QVariant lineIdx = row.GetVariant(u"Idx"_s);
            lineKeys.append(lineIdx);

            work.sum.AddShare(share);
            if (share.RCharge > share.IAmt)
                work.sum.In_Amt += share.RCharge - share.IAmt;
            work.InsertPaymentDetail(share, lineIdx);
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
    const TDBHashMapList goods = TLaundryGoodTable::Select(connection, {{u"Idx"_s, goodIdx}});
    if (goods.isEmpty())
        throw TolviaError(QStringLiteral("garment %1 not found").arg(goodIdx.toString()));
    const TDBHashMap &garment = goods.first();
    const QString status = garment.GetStringDef(u"Laundry_Status"_s, QString());
    if (status == QLatin1String("04"))
        return;

    const TDBHashMapList lines = TLaundryProcTable::SelectInAmtList(connection, {{u"Customer_Id"_s, customerId}, {u"Idx"_s, goodIdx}});
    for (const TDBHashMap &line : lines) {
        TProcShare share = PaymentWork::EarlierLineShare(line, PaymentDiv::InShopLine);
        AllocatePayment(work.pool, share, true, work.GoodMileageDiv(line.GetVariant(u"Good_Idx"_s)));
        if (share.Touched())
            work.PayEarlierLine(line, share);
        if (share.IAmt < share.RCharge)
            work.sum.Out_Move_Amt += share.RCharge - share.IAmt;
        work.sum.AddShare(share);
        work.sum.In_Pay_Amt += share.In_Amt;
    }

    if (customer.IsEmpty())
        throw TolviaError(QStringLiteral("customer %1 not found").arg(customerId));
    const qint64 pieces = garment.GetIntDef(u"Good_Count"_s, 0);
    TDBHashMap counts;
    if (status == QLatin1String("03"))
        counts.Add(u"Complete_Count"_s, std::max<qint64>(customer.GetIntDef(u"Complete_Count"_s, 0) - pieces, 0));
    if (status != QLatin1String("05"))
        counts.Add(u"Stay_Count"_s, std::max<qint64>(customer.GetIntDef(u"Stay_Count"_s, 0) - pieces, 0));
    BackupAndUpdateCustomer(connection, customerId, counts);

    TDBHashMap released{{u"Idx"_s, goodIdx}, {u"Laundry_Status"_s, "04"}, {u"Out_Time"_s, NowText()}, {u"Modify_Id"_s, UserId()}, {u"Modify_Time"_s, NowText()}};
    TLaundryGoodTable::Update(connection, released);
}

// The payment row belongs to the customer whose counters change when the map names none.
QVariant paymentCustomer(const THashMap &payment, qint64 customerId)
{
    const QVariant named = payment.GetVariant(u"Customer_Id"_s);
    return named.isNull() ? QVariant(customerId) : named;
}

// A payment for garments received earlier: the payment row first, the operation's own steps,
// then the payment's totals and the customer's counters. A failed one hands the payment map
// back as it came.
bool runEarlierPayment(const QString &routine, qint64 customerId, THashMap &payment,
                       const std::function<void(PaymentWork &)> &steps)
{
    const THashMap given = payment;
    const bool committed = Run(kUnit, routine, ErrorCode::LaundrySave, [&](TDBConnection &connection, TNotice &notice) {
        PaymentWork work(connection, payment);
        work.InsertPayment(paymentCustomer(payment, customerId));
        steps(work);
        work.UpdatePaymentTotals();
        if (!work.UpdateCustomerTotals(customerId)) {
            notice.Refuse(customerTotalsBeyond());
            return false;
        }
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
    // The maps get the new rows' Idx only when the rows stay: a failed save leaves them as they
    // came, so that the operator's second attempt starts from the same input.
    const THashMap payment = APaymentData;
    ReceptionKeys keys;
    const bool committed = Run(kUnit, QStringLiteral("PaymentProc"), ErrorCode::LaundrySave, [&](TDBConnection &connection, TNotice &notice) {
        keys = ReceptionKeys();
        PaymentWork work(connection, APaymentData);
        const QVariant customerId = APaymentData.GetInt(u"Customer_Id"_s);
        work.InsertPayment(customerId);
        // Earlier released lines, then earlier lines in the shop, then the new reception: for
        // the discount as for the money.
        work.PayCustomerLines(customerId);
        keys.laundry = InsertLaundry(connection, ALaundryData);
        if (!ALaundryData.GetStringDef(u"Delivery_ReqDate"_s, QString()).isEmpty())
            InsertDeliveryRequest(connection, ALaundryData);
        InsertLaundryGoods(work, keys, ALaundryGoodData, ALaundryImageData);
        InsertLaundryProcs(work, keys, ALaundryGoodData, ALaundryProcData);
        work.UpdatePaymentTotals();
        if (!work.UpdateCustomerTotals(customerId)) {
            notice.Refuse(customerTotalsBeyond());
            return false;
        }
        return true;
    });
    if (!committed) {
        APaymentData = payment;
        return false;
    }
    // Every number and line was found in the transaction.
    ALaundryData.Add(u"Idx"_s, keys.laundry);
    for (qsizetype i = 0; i < keys.garments.size(); ++i)
        ALaundryGoodData.find(int(i + 1)).value().Add(u"Idx"_s, keys.garments[i]);
    for (qsizetype i = 0; i < keys.lines.size(); ++i) {
        QMap<int, THashMap> &lines = ALaundryProcData.find(int(i + 1)).value();
        for (qsizetype j = 0; j < keys.lines[i].size(); ++j)
            lines.find(int(j)).value().Add(u"Idx"_s, keys.lines[i][j]);
    }
    return true;
}

bool TLaundryProcess::ReleasePayment(qint64 ACustomerId, const TLaundryGoodIdxList &ALaundryGoodIdxList,
                                     THashMap &APaymentData)
{
    return runEarlierPayment(QStringLiteral("ReleasePayment"), ACustomerId, APaymentData, [&](PaymentWork &work) {
        for (int i = 0; i < ALaundryGoodIdxList.size(); ++i)
            ReleaseLaundryGood(work, ACustomerId, entry(ALaundryGoodIdxList, i, "garment entry").GetVariant(u"Idx"_s));
        // After the releases, so that the garments just released count among the released.
        work.PayCustomerLines(APaymentData.GetVariant(u"Customer_Id"_s));
    });
}

bool TLaundryProcess::OutstandingPayment(qint64 ACustomerId, const TLaundryGoodIdxList &ALaundryGoodIdxList,
                                         THashMap &APaymentData)
{
    return runEarlierPayment(QStringLiteral("OutstandingPayment"), ACustomerId, APaymentData, [&](PaymentWork &work) {
        // Released garments first, whatever their place in the list.
        for (int i = 0; i < ALaundryGoodIdxList.size(); ++i)
            work.PayGoodOutAmtLines(ACustomerId, entry(ALaundryGoodIdxList, i, "garment entry").GetVariant(u"Idx"_s));
        for (int i = 0; i < ALaundryGoodIdxList.size(); ++i)
            work.PayGoodInAmtLines(ACustomerId, entry(ALaundryGoodIdxList, i, "garment entry").GetVariant(u"Idx"_s));
    });
}
