/*
 * Supplies the outstanding screen with its queries, payment check, print calls and two list
 * models, free of widgets. One condition value is translated separately for the customer query,
 * the goods query and the printer, and these translations must agree. The customer model keeps at
 * most one chosen row, whose id leads to the goods query. The goods model adds the query's lines
 * up per garment and shows those sums in its two outstanding columns.
 */
#include "uIntrOutstandingData.h"

#include "devices/uPrinterControl.h"
#include "foundation/uDBConnection.h"
#include "foundation/uFunctionPhone.h"
#include "foundation/uFunctionText.h"
#include "foundation/uGridValueRoles.h"
#include "foundation/uMessageBoxes.h"
#include "tables/master/uCustomerTable.h"

namespace IntrOutstanding {

namespace {
constexpr int kAlertError = 1;
}

int ChoiceDiv(TCondition condition)
{
    // For All both comparisons are false, which stands for no restriction.
    return LaundryPayment::ChoiceDiv(condition == TCondition::InShop, condition == TCondition::Released);
}

TDBHashMap CustomerParams(TCondition condition)
{
    TDBHashMap params{{QStringLiteral("Status"), 0}};
    // Both tests exclude the opposite condition, so All passes them both. InShop sends In_Amt
    // alone, Released sends Out_Amt alone, and All sends the two together.
    if (condition != TCondition::Released)
        params.Add(QStringLiteral("In_Amt"), 1);
    if (condition != TCondition::InShop)
        params.Add(QStringLiteral("Out_Amt"), 1);
    return params;
}

TDBHashMapList SelectCustomer(TCondition condition)
{
    TDBConnection connection;
    // Nothing is caught here; an exception reaches the caller, which reports it.
    connection.DBOpen();
    return TCustomerTable::Select(connection, CustomerParams(condition));
}

TDBHashMapList SelectOutstandingAmt(qint64 customerId, TCondition condition)
{
    return LaundryPayment::SelectOutstandingAmt(customerId, ChoiceDiv(condition));
}

QString OtherCustomersGoods()
{
    return QStringLiteral("선택한 상품이 선택한 고객의 상품이 아닙니다.\\n고객을 다시 선택해 주시기 바랍니다.");
}

QString NoMessageableCustomer()
{
    return QStringLiteral("문자발송이 가능한 고객이 없습니다.\\n조회된 고객목록 전체가 휴대폰 번호가 없거나 "
                          "문자수신을 거부한 고객목록입니다.");
}

std::optional<LaundryPayment::THandOver> PreparePayment(const TLaundryGarmentModel &goods, qint64 chosenCustomerId)
{
    // One customer's garments are never paid under another's number: every chosen garment must
    // be the chosen customer's, whatever a failed reload left on the screen.
    for (int row = 0; row < goods.RowCount(); ++row) {
        const TLaundryGarmentRow &line = goods.Row(row);
        // Unchecked rows are ignored. With customer 12 chosen, one checked garment of customer 15
        // refuses the whole payment, and with id 0 any checked garment does.
        if (line.Check && (chosenCustomerId <= 0 || line.CustomerId != chosenCustomerId)) {
            ShowMessage(OtherCustomersGoods(), kAlertError);
            return std::nullopt;
        }
    }
    // Reached when each checked garment is the chosen customer's, or when none is checked; the
    // checks common to all payments follow there.
    return LaundryPayment::PreparePayment(goods, chosenCustomerId);
}

bool PrintDebtors(TPrinterControl &printer, TCondition condition)
{
    // The flags ask for in-shop and released debts in that order: All gives 1 and 1, InShop 1 and
    // 0, Released 0 and 1. They must match CustomerParams, or the print would list other debtors
    // than the screen.
    return printer.CustomerOutstandingAmtPrint(condition == TCondition::Released ? 0 : 1,
                                               condition == TCondition::InShop ? 0 : 1);
}

bool PrintGoods(TPrinterControl &printer, qint64 customerId, TCondition condition)
{
    return printer.OutstandingListPrint(customerId, ChoiceDiv(condition));
}

QString CustomerExcelFileName(const QDateTime &now)
{
    // The time goes down to the second, so names proposed a second apart differ.
    return QStringLiteral("통합미수금 고객데이터_%1.xls").arg(now.toString(QStringLiteral("yyyyMMddhhmmss")));
}

QString GoodsExcelFileName(const QDateTime &now)
{
    return QStringLiteral("통합미수금 상품데이터_%1.xls").arg(now.toString(QStringLiteral("yyyyMMddhhmmss")));
}

} // namespace IntrOutstanding

// ---- the customer list ----------------------------------------------------------------------

namespace {

// Caption and design widths of one customer column, before scaling to the screen.
struct CustomerColumnSpec
{
    const char *Caption;
    int NormalWidth;
    int WideWidth;
};

// Indexed by the Column enum, so the entries must keep the enum's order. The running number has no
// normal width because the normal design leaves that column out.
const CustomerColumnSpec kCustomerColumns[] = {
    {"순번", 0, 60}, {"고객명", 87, 97}, {"전화번호", 95, 90}, {"전일미수", 71, 71}, {"출고미수", 71, 71},
};

// The phone number as a message takes it: 8 to 12 digits, else empty.
QString messageablePhone(const TOutstandingCustomerRow &row)
{
    // Both agreements must be exactly 1; a missing field is loaded as 0 and counts as a refusal.
    if (row.SmsRecvAgree != 1 || row.AdvRecvAgree != 1)
        return QString();
    return PhoneNoDigits(row.PhoneNo);
}

} // namespace

TOutstandingCustomerModel::TOutstandingCustomerModel(bool wide, QObject *parent) : TListRowsModel(parent)
{
    // The running number must come first: DesignWidths recognises the wide design by it, and the
    // screen treats column 0 of that design as the fixed one.
    if (wide)
        m_columns.append(cxSeq01);
    m_columns += QList<Column>{cxCustomerName01, cxPhoneNo01, cxInAmt01, cxOutAmt01};
}

int TOutstandingCustomerModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children, so a valid parent has none.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TOutstandingCustomerModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

int TOutstandingCustomerModel::ShownColumn(Column column) const
{
    // indexOf gives -1 for a column the design leaves out.
    return int(m_columns.indexOf(column));
}

QList<int> TOutstandingCustomerModel::DesignWidths() const
{
    // The design is not stored; the presence of the running number tells it.
    const bool wide = m_columns.contains(cxSeq01);
    QList<int> widths;
    for (Column column : m_columns)
        widths.append(wide ? kCustomerColumns[column].WideWidth : kCustomerColumns[column].NormalWidth);
    return widths;
}

QVariant TOutstandingCustomerModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
        return {};
    const TOutstandingCustomerRow &r = m_rows.at(index.row());
    // Model columns shift by one between the designs, so the position is turned into the enum
    // value before anything is chosen by it.
    const Column column = m_columns.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case cxSeq01: return FormatAmount(index.row() + 1);
        // The id goes on a second line under the name, as in "Name" over "(17)".
        case cxCustomerName01: return r.Name + QStringLiteral("\n(") + QString::number(r.Id) + u')';
        case cxPhoneNo01: return FormatPhoneNo(r.PhoneNo);
        case cxInAmt01: return FormatAmount(r.InAmt);
        case cxOutAmt01: return FormatAmount(r.OutAmt);
        }
        return {};
    // Values stay unformatted here: amounts are plain numbers and the name comes without its id.
    // The phone number takes the default branch and equals its displayed text.
    case Qt::EditRole:
        switch (column) {
        case cxSeq01: return qint64(index.row() + 1);
        case cxInAmt01: return r.InAmt;
        case cxOutAmt01: return r.OutAmt;
        case cxCustomerName01: return r.Name;
        default: return data(index, Qt::DisplayRole);
        }
    // The id that the displayed text puts under the name, given apart as a number; headerData
    // supplies its heading under the same role.
    case GridValueRole::SecondPart: return column == cxCustomerName01 ? QVariant(r.Id) : QVariant();
    case Qt::ToolTipRole: return column == cxCustomerName01 ? QVariant(r.Name) : QVariant();
    case Qt::TextAlignmentRole:
        return column == cxInAmt01 || column == cxOutAmt01 ? int(Qt::AlignRight | Qt::AlignVCenter)
               : column == cxCustomerName01                 ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                                            : int(Qt::AlignCenter);
    case CheckRole: return r.Check;
    default: return {};
    }
}

QVariant TOutstandingCustomerModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return QString::fromUtf8(kCustomerColumns[m_columns.at(section)].Caption);
    // The number under the name is the customer's own value: a column of its own in a workbook.
    if (orientation == Qt::Horizontal && role == GridValueRole::SecondPart && section >= 0 && section < m_columns.size()
        && m_columns.at(section) == cxCustomerName01)
        return QStringLiteral("고객번호");
    return {};
}

void TOutstandingCustomerModel::Load(const TDBHashMapList &rows)
{
    // Rows are read into a separate list first, so an exception while reading leaves the shown
    // list untouched. Missing fields become 0 or empty, and Check stays false, so a load drops the
    // earlier choice.
    QList<TOutstandingCustomerRow> read;
    read.reserve(rows.size());
    for (const TDBHashMap &r : rows) {
        TOutstandingCustomerRow row;
        row.Id = r.GetIntDef(QStringLiteral("Id"), 0);
        row.Name = r.GetStringDef(QStringLiteral("Name"), QString());
        row.PhoneNo = r.GetStringDef(QStringLiteral("Phone_No"), QString());
        row.InAmt = r.GetIntDef(QStringLiteral("In_Amt"), 0);
        row.OutAmt = r.GetIntDef(QStringLiteral("Out_Amt"), 0);
        row.SmsRecvAgree = int(r.GetIntDef(QStringLiteral("Sms_RecvAgree"), 0));
        row.AdvRecvAgree = int(r.GetIntDef(QStringLiteral("Adv_RecvAgree"), 0));
        read.append(row);
    }
    // The new size is taken before the lambda moves the list away.
    ReplaceRows(int(read.size()), [&] { m_rows = std::move(read); });
}

void TOutstandingCustomerModel::Clear()
{
    Load({});
}

void TOutstandingCustomerModel::Choose(int row)
{
    for (int r = 0; r < m_rows.size(); ++r) {
        const bool chosen = r == row;
        // Rows whose state stays the same send no signal. Moving the choice from row 2 to row 5
        // updates those two, and choosing the same row again updates none.
        if (m_rows[r].Check != chosen) {
            m_rows[r].Check = chosen;
            RowsChanged(r, r, {CheckRole});
        }
    }
}

int TOutstandingCustomerModel::ChosenRow() const
{
    // Choose keeps at most one row checked, so the first hit is the choice.
    for (int r = 0; r < m_rows.size(); ++r)
        if (m_rows.at(r).Check)
            return r;
    return -1;
}

qint64 TOutstandingCustomerModel::TotalInAmt() const
{
    // Summed over all the listed rows, whether chosen or not.
    qint64 sum = 0;
    for (const TOutstandingCustomerRow &row : m_rows)
        sum += row.InAmt;
    return sum;
}

qint64 TOutstandingCustomerModel::TotalOutAmt() const
{
    qint64 sum = 0;
    for (const TOutstandingCustomerRow &row : m_rows)
        sum += row.OutAmt;
    return sum;
}

QList<TMsgSendList> TOutstandingCustomerModel::DebtorRecipients() const
{
    QList<TMsgSendList> recipients;
    for (int r = 0; r < m_rows.size(); ++r) {
        const TOutstandingCustomerRow &row = m_rows.at(r);
        // The count is 0 because the customer list knows amounts but no garments. Customers
        // without consent or a usable number give nothing and are skipped, so the result can be
        // shorter than the list or empty.
        if (std::optional<TMsgSendList> one = GoodsRecipient(r, 0, row.InAmt, row.OutAmt))
            recipients.append(*one);
    }
    return recipients;
}

std::optional<TMsgSendList> TOutstandingCustomerModel::GoodsRecipient(int row, qint64 count, qint64 inAmt,
                                                                      qint64 outAmt) const
{
    // ChosenRow's -1 lands here, so a caller may pass it on without testing it.
    if (row < 0 || row >= m_rows.size())
        return std::nullopt;
    const TOutstandingCustomerRow &customer = m_rows.at(row);
    const QString phone = messageablePhone(customer);
    if (phone.isEmpty())
        return std::nullopt;
    TMsgSendList recipient;
    recipient.Customer_Id = int(customer.Id);
    recipient.Customer_Name = customer.Name;
    recipient.Phone_No = phone;
    // Count and amounts are the caller's, since the goods list may be narrowed to one condition
    // while the row holds the stored totals.
    recipient.Count = count;
    recipient.In_Amt = inAmt;
    recipient.Out_Amt = outAmt;
    // Derived here so that it agrees with its two parts: 12000 in the shop and 3000 released give
    // 15000.
    recipient.Total_OutstandingAmt = inAmt + outAmt;
    return recipient;
}

// ---- the goods list -------------------------------------------------------------------------

QList<TGarmentColumn> TOutstandingGoodsModel::GoodsColumns(bool wide)
{
    using F = TGarmentField;
    const auto garment = TGarmentGroup::Garment;
    // The two outstanding columns need the alignment spelled out; the others go without.
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // The two outstanding columns read the garment's remainder, not a field of the line; the
    // field named for them is one neither design shows otherwise.
    if (!wide)
        return {
            {QStringLiteral("cxRecvTime02"), QStringLiteral("접수일자"), F::RecvTime, garment, false, 70},
            {QStringLiteral("cxOutTime02"), QStringLiteral("출고일자"), F::OutTime, garment, false, 70},
            {QStringLiteral("cxTagNo02"), QStringLiteral("택번호"), F::TagNo, garment, false, 72},
            {QStringLiteral("cxGoodName02"), QStringLiteral("상품명"), F::GoodName, garment, false, 76},
            {QStringLiteral("cxGoodCount02"), QStringLiteral("수량"), F::Count, garment, false, 39},
            {QStringLiteral("cxInAmt02"), QStringLiteral("전일미수"), F::NCharge, garment, false, 70, right},
            {QStringLiteral("cxOutAmt02"), QStringLiteral("출고미수"), F::NCharge, garment, false, 70, right},
        };
    // One row per line here, so processing, charge, payment and tax carry false and can differ
    // from line to line, while the cells repeated over a garment's lines carry true. The reception
    // date alone belongs to the Reception group, which lets a click on it reach the whole
    // reception.
    return {
        {QStringLiteral("cxRecvTime02"), QStringLiteral("접수일자"), F::RecvTime, TGarmentGroup::Reception, true, 64},
        {QStringLiteral("cxOutTime02"), QStringLiteral("출고일자"), F::OutTime, garment, true, 67},
        {QStringLiteral("cxTagNo02"), QStringLiteral("택번호"), F::TagNo, garment, true, 98},
        {QStringLiteral("cxGoodName02"), QStringLiteral("상품명"), F::GoodName, garment, true, 130},
        {QStringLiteral("cxProcName02"), QStringLiteral("처리내용"), F::ProcName, garment, false, 78},
        {QStringLiteral("cxLaundryStatus02"), QStringLiteral("진행"), F::LaundryStatus, garment, true, 54},
        {QStringLiteral("cxRCharge02"), QStringLiteral("접수금액"), F::RCharge, garment, false, 80},
        {QStringLiteral("cxIAmt02"), QStringLiteral("입금액"), F::IAmt, garment, false, 80},
        {QStringLiteral("cxVat02"), QStringLiteral("부가세"), F::Vat, garment, false, 80},
        {QStringLiteral("cxGoodCount02"), QStringLiteral("수량"), F::Count, garment, true, 57},
        {QStringLiteral("cxInAmt02"), QStringLiteral("전일미수"), F::NCharge, garment, true, 80, right},
        {QStringLiteral("cxOutAmt02"), QStringLiteral("출고미수"), F::NCharge, garment, true, 80, right},
    };
}

TOutstandingGoodsModel::TOutstandingGoodsModel(bool wide, QObject *parent)
    : TLaundryGarmentModel(GoodsColumns(wide), parent), m_wide(wide)
{
    // Must be set before the first load, because LoadOutstanding reads each line with this order.
    SetProcessOrder(TProcessOrder::ServiceRepairTechnical);
    // Looked up by name, since both columns carry the same field and a search by field could not
    // tell them apart. The positions differ too: 5 and 6 in the normal design, 10 and 11 in the
    // wide one.
    m_inColumn = ColumnOf(QStringLiteral("cxInAmt02"));
    m_outColumn = ColumnOf(QStringLiteral("cxOutAmt02"));
}

TOutstandingGoodsModel::Owed TOutstandingGoodsModel::owed(int row) const
{
    // A row out of range, or a garment without an entry, owes 0 on both sides.
    return row >= 0 && row < RowCount() ? m_owed.value(Row(row).LaundryGoodIdx) : Owed{};
}

qint64 TOutstandingGoodsModel::GarmentInAmt(int row) const
{
    return owed(row).In;
}

qint64 TOutstandingGoodsModel::GarmentOutAmt(int row) const
{
    return owed(row).Out;
}

QVariant TOutstandingGoodsModel::data(const QModelIndex &index, int role) const
{
    // Just the text and the value are replaced; alignment, choice and the other roles still come
    // from the base model.
    if (index.isValid() && (index.column() == m_inColumn || index.column() == m_outColumn)
        && (role == Qt::DisplayRole || role == Qt::EditRole)) {
        // The amount belongs to the garment, so in the wide design each of its lines returns the
        // same figure. Adding up the rows would count a garment with two lines twice.
        const Owed garment = owed(index.row());
        const qint64 amount = index.column() == m_inColumn ? garment.In : garment.Out;
        return role == Qt::EditRole ? QVariant(amount) : QVariant(FormatAmount(amount));
    }
    return TLaundryGarmentModel::data(index, role);
}

void TOutstandingGoodsModel::LoadOutstanding(const TDBHashMapList &lines)
{
    QList<TLaundryGarmentRow> rows;
    QHash<qint64, Owed> owedByGarment;
    rows.reserve(lines.size());
    for (const TDBHashMap &line : lines) {
        TLaundryGarmentRow row = RowFromResult(line, ProcessOrder());
        // What is still owed on this line: 10000 charged and 4000 paid leave 6000.
        const qint64 remainder = row.RCharge - row.IAmt;
        // The sum grows in both designs, before any folding of lines. A second line of the same
        // garment with 5000 unpaid raises 6000 to 11000. Status "04" puts the amount on the
        // released side, any other status on the in-shop side.
        Owed &garment = owedByGarment[row.LaundryGoodIdx];
        (row.LaundryStatus == QLatin1String("04") ? garment.Out : garment.In) += remainder;
        // The normal design lists a garment once: its further lines add to its first row, whose
        // count stays the first line's.
        if (!m_wide && !rows.isEmpty() && rows.last().LaundryGoodIdx == row.LaundryGoodIdx) {
            // The line is compared with the last row alone, so folding needs a garment's lines
            // next to each other, as the query's order delivers them. Were they scattered, the
            // garment would show several rows, each with its full remainder.
            TLaundryGarmentRow &first = rows.last();
            first.NCharge += row.NCharge;
            first.RCharge += row.RCharge;
            first.DCharge += row.DCharge;
            first.Vat += row.Vat;
            first.IAmt += row.IAmt;
            continue;
        }
        rows.append(std::move(row));
    }
    // The sums are replaced before the rows: a view that reads cells while Load announces the new
    // list must not find the former customer's amounts.
    m_owed = std::move(owedByGarment);
    Load(std::move(rows));
}
