/*
 * Groups garments ticked across many customers into one release per customer and carries each
 * through payment, saving, slip and message. SearchParams shapes the query for SelectNotOutList,
 * and MakeReleaseList groups the ticked rows of the garment model by customer. TIntrPaymentModel
 * takes that list and holds one settlement choice per customer; its lines are what RunRelease
 * works on, building each payment with PaymentMap. Customers are handled one at a time, so a
 * release already saved stands when a later one fails. ReleasedGarments reads the outcome against
 * the release list to tell which garments were handed back.
 */
#include "uIntrReleaseData.h"

#include "devices/uPrinterControl.h"
#include "devices/uSingleRowTable.h"
#include "devices/uVanControl.h"
#include "devices/uVanReversal.h"
#include "foundation/uDBConnection.h"
#include "foundation/uErrorCode.h"
#include "foundation/uFunctionText.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uTagNumber.h"
#include "foundation/uTolviaError.h"
#include "orders/release/uLaundryTabLines.h"
#include "routines/uFunctionMessage.h"
#include "tables/master/uMsgTemplateTable.h"
#include "tables/orders/uLaundryProcTable.h"

#include <QSet>

namespace IntrRelease {

namespace {

// Every error display and log line here passes this one name, so failures of the setup lookups,
// the reversal and the run are all recorded under the same unit.
const QString kUnit = QStringLiteral("TfLaundryIntrPayment");
constexpr int kAlertInfo = 0;
constexpr int kAlertError = 1;

QString dashless(const QString &typed)
{
    QString text = typed;
    text.remove(u'-');
    return text;
}

// The key a listed row offers to a typed tag: its prefix and number, or its number alone when
// the typed tag has no prefix.
QString rowTagKey(const TLaundryGarmentRow &row, bool withPrefix)
{
    // The choice must match how the typed tag was split: comparing a bare number with prefix and
    // number together would never match a row that has a prefix.
    return withPrefix ? row.TagBrn + row.TagNo : row.TagNo;
}

// An approval taken for a customer whose release then failed is taken back at the terminal, so
// that nobody pays for garments still in the shop; the clerk hears when that fails.
void reverseApproval(qint64 customerId, qint64 vanLogIdx, const TReleaseHooks &hooks)
{
    const QString routine = QStringLiteral("CustomerReleasePayment");
    // No std::exception leaves this function, so a failed reversal is shown to the clerk and
    // RunRelease can still go on to its question about the next customer.
    try {
        TVanControl van;
        if (hooks.VanSetup)
            hooks.VanSetup(van);
        // Throwing sends a refusal down the same path as a communication or database error, so the
        // clerk gets one message for all of them.
        if (ReverseLoggedApproval(van, customerId, vanLogIdx, 0) != TVanControl::kResultOk)
            throw TolviaError(QStringLiteral("the terminal refused to reverse approval %1").arg(vanLogIdx));
        // Marked only after the terminal accepted the reversal; in the other order a refusal would
        // leave the log calling an approval cancelled that still stands.
        MarkApprovalCancelled(vanLogIdx);
    } catch (const std::exception &e) {
        ShowErrorMessage(QStringLiteral("카드결제 승인 취소가 실패 했습니다.\\n카드결제 승인이 그대로 남아 있으니\\n"
                                        "단말기에서 직접 취소하시기 바랍니다."),
                         kUnit, routine, 0, e);
    }
}

} // namespace

QString NothingToRelease()
{
    return QStringLiteral("출고처리할 상품이 없습니다.\\n출고처리할 상품을 선택해 주시기 바랍니다.");
}

QString EmptyLaundryIdx()
{
    return QStringLiteral("접수번호 입력 오류입니다.\\n접수번호를 입력해 주시기 바랍니다.");
}

// RunRelease uses this text both for a refused card payment and for a release that could not be
// saved; the same words go to the clerk and to the log.
QString ReleaseFailed()
{
    return QStringLiteral("통합 출고 처리중 오류가 발생했습니다.\\n목록을 다시한번 조회하신 후 처리하시기 바랍니다.");
}

QString PrintFailed()
{
    return QStringLiteral("통합 출고 인쇄중 오류가 발생했습니다.\\n목록을 다시한번 조회하신 후 처리하시기 바랍니다.");
}

QString AskGoOn(const QString &failure, const QString &customerName)
{
    // The arg call binds to the literal alone, before the two texts are joined, so a percent sign
    // in the failure text is not taken for a place marker.
    return failure + QStringLiteral("\\n(고객: %1)\\n\\n다음 고객의 출고를 계속 진행하시겠습니까?").arg(customerName);
}

// ---- the list -----------------------------------------------------------------------------------

QList<TGarmentColumn> Columns(bool wide)
{
    using F = TGarmentField;
    using G = TGarmentGroup;
    // Picks the first width for the normal design and the second for the wide one; a column given
    // a plain number is equally wide in both.
    const auto w = [wide](int normal, int wideWidth) { return wide ? wideWidth : normal; };
    QList<TGarmentColumn> columns{
        {QStringLiteral("cxSeq"), QStringLiteral("순번"), F::Seq, G::Garment, true, 50},
        {QStringLiteral("cxRecvDate"), QStringLiteral("접수일자"), F::RecvTime, G::Reception, true, w(75, 76)},
        {QStringLiteral("cxLaundryStatus"), QStringLiteral("진행"), F::LaundryStatus, G::Garment, true, w(51, 52)},
        {QStringLiteral("cxWadrobeNo"), QStringLiteral("옷장"), F::WardrobeNo, G::Garment, true, 50},
        {QStringLiteral("cxCustomerName"), QStringLiteral("고객명"), F::CustomerName, G::Reception, true, w(124, 135)},
        {QStringLiteral("cxTagNo"), QStringLiteral("택번호"), F::TagNo, G::Garment, true, w(84, 94)},
        {QStringLiteral("cxGoodName"), QStringLiteral("상품명"), F::GoodName, G::Garment, true, w(157, 200)},
        {QStringLiteral("cxProcName"), QStringLiteral("처리내용"), F::ProcName, G::Garment, false, w(111, 122)},
    };
    const TGarmentColumn nCharge{QStringLiteral("cxNCharge"), QStringLiteral("정상금액"), F::NCharge, G::Garment, false, 65};
    const TGarmentColumn rCharge{QStringLiteral("cxRCharge"), QStringLiteral("접수금액"), F::RCharge, G::Garment, false, 65};
    const TGarmentColumn discount{QStringLiteral("cxDiscount"), QStringLiteral("할인금액"), F::DCharge, G::Garment, false, 65};
    const TGarmentColumn vat{QStringLiteral("cxVat"), QStringLiteral("부가세"), F::Vat, G::Garment, false, 65};
    const TGarmentColumn iAmt{QStringLiteral("cxIAmt"), QStringLiteral("입금액"), F::IAmt, G::Garment, false, 65};
    // Only the place of the paid amount differs: third of the five amounts in the wide design,
    // last in the normal one. Both designs hold the same columns, so code that finds a column by
    // its field works with either.
    if (wide)
        columns << nCharge << rCharge << iAmt << discount << vat;
    else
        columns << nCharge << rCharge << discount << vat << iAmt;
    columns << TGarmentColumn{QStringLiteral("cxGoodCount"), QStringLiteral("수량"), F::Count, G::Garment, true, 50}
            << TGarmentColumn{QStringLiteral("cxColor"), QStringLiteral("색상"), F::ColorRgb, G::Garment, true, 60}
            << TGarmentColumn{QStringLiteral("cxPatternName"), QStringLiteral("무늬"), F::PatternName, G::Garment, true, 92}
            << TGarmentColumn{QStringLiteral("cxBrandName"), QStringLiteral("브랜드"), F::BrandName, G::Garment, true, 86}
            << TGarmentColumn{QStringLiteral("cxRemarkName"), QStringLiteral("특이사항"), F::RemarkName, G::Garment, true, 108}
            << TGarmentColumn{QStringLiteral("cxOutScheduleDay"), QStringLiteral("출고예정"), F::OutScheduleDate, G::Garment, true, 90}
            << TGarmentColumn{QStringLiteral("cxRegId"), QStringLiteral("접수담당자"), F::RegId, G::Garment, true, 79};
    return columns;
}

// The flag picks the column list here and steers the dates in data(). It is const, so the two
// cannot drift apart; changing the design takes a new model.
TIntrReleaseModel::TIntrReleaseModel(bool wide, QObject *parent)
    : TLaundryGarmentModel(IntrRelease::Columns(wide), parent), m_wide(wide)
{
    // A line names its service, else its repair, else its technical work.
    SetProcessOrder(TProcessOrder::ServiceRepairTechnical);
}

QVariant TIntrReleaseModel::data(const QModelIndex &index, int role) const
{
    // Only the display text is shortened. Other roles, and the wide design as a whole, get the
    // base model's answer, so code that needs the full time must not read it from the normal
    // design's display text.
    if (!m_wide && role == Qt::DisplayRole && index.isValid()) {
        const TGarmentField field = Column(index.column()).Field;
        if (field == TGarmentField::RecvTime || field == TGarmentField::OutScheduleDate) {
            const TLaundryGarmentRow &r = Row(index.row());
            // The first eight characters of the two-line form are kept, which drops the time. The
            // column is recognised by its field, not its position, so reordering Columns does not
            // break this.
            return DateOnTwoLines(field == TGarmentField::RecvTime ? r.RecvTime : r.OutScheduleDate).left(8);
        }
    }
    return TLaundryGarmentModel::data(index, role);
}

// ---- the conditions -----------------------------------------------------------------------------

TTagKeys TagKeys(const QString &typed)
{
    // Dashes go first because the split depends on the length of the text: a tag typed with a dash
    // would otherwise be one character longer and be read differently.
    const QString text = dashless(typed);
    TTagKeys keys;
    SplitTagNo(text, keys.A, keys.B, false);
    SplitTagNo(text, keys.C, keys.D, true);
    return keys;
}

qint64 LaundryIdxOf(const QString &typed)
{
    return TLaundryGarmentModel::ReceptionNumber(typed);
}

TDBHashMap SearchParams(int cond, const QString &frDate, const QString &toDate, const QString &typed)
{
    switch (cond) {
    case rcRecvDate:
        return {{QStringLiteral("Fr_Recv_Time"), frDate}, {QStringLiteral("To_Recv_Time"), toDate}};
    case rcOutScheduleDate:
        return {{QStringLiteral("Fr_Out_Schedule_Date"), frDate}, {QStringLiteral("To_Out_Schedule_Date"), toDate}};
    case rcCompletionTime:
        // These bounds carry a time, unlike those of the other two date conditions. With a bare
        // end date a garment completed at 18:00 on the last day could fall outside the period; the
        // end of 23:59:59.999 keeps it in.
        return {{QStringLiteral("Fr_Completion_Time"), frDate + QStringLiteral(" 00:00:00.000")},
                {QStringLiteral("To_Completion_Time"), toDate + QStringLiteral(" 23:59:59.999")}};
    case rcTagNo: {
        const TTagKeys keys = TagKeys(typed);
        // Without a prefix there is nothing to narrow by, so the query gets the number alone and
        // garments of different prefixes can answer.
        if (keys.B.isEmpty())
            return {{QStringLiteral("Tag_No"), QStringList{keys.A}}};
        // The two readings travel as separate lists of numbers and prefixes, so the parameters do
        // not say which number belongs to which prefix. IsAlreadyListed compares whole pairs
        // instead. Equal readings simply put the same value in a list twice.
        QStringList numbers{keys.A};
        QStringList prefixes{keys.B};
        if (!keys.C.isEmpty())
            numbers.append(keys.C);
        if (!keys.D.isEmpty())
            prefixes.append(keys.D);
        return {{QStringLiteral("Tag_No"), numbers}, {QStringLiteral("Tag_Brn"), prefixes}};
    }
    // Takes the receipt number condition and also any value outside the enum, so a new condition
    // needs its own case above or it will be searched as a receipt number.
    default:
        return {{QStringLiteral("Idx"), LaundryIdxOf(typed)}};
    }
}

TDBHashMapList SelectNotOutList(const TDBHashMap &params)
{
    TDBConnection connection;
    connection.DBOpen();
    return TLaundryProcTable::SelectNotOutList(connection, params);
}

bool IsAlreadyListed(const TLaundryGarmentModel &model, int cond, const QString &typed)
{
    if (cond == rcTagNo) {
        const TTagKeys keys = TagKeys(typed);
        const bool withPrefix = !keys.B.isEmpty();
        for (int r = 0; r < model.RowCount(); ++r) {
            const QString key = rowTagKey(model.Row(r), withPrefix);
            // Either reading counts as a match. With B "12" and A "345" a row needs prefix "12"
            // and number "345"; with B empty, "345" matches whatever the row's prefix is. The test
            // on C keeps an absent second reading from matching a row that has no tag.
            if (key == keys.B + keys.A || (!keys.C.isEmpty() && key == keys.D + keys.C))
                return true;
        }
        return false;
    }
    if (cond == rcLaundryIdx) {
        const qint64 idx = LaundryIdxOf(typed);
        for (int r = 0; r < model.RowCount(); ++r)
            if (model.Row(r).LaundryIdx == idx)
                return true;
    }
    return false;
}

// ---- the figures --------------------------------------------------------------------------------

TReleaseTotals Totals(const TLaundryGarmentModel &model)
{
    // The flag false sums every listed line, where Choice passes true for the chosen ones only.
    const TTabSums all = SumTabLines(model, false);
    // The values are matched to the struct by position and all share one type, so a swapped pair
    // would compile unnoticed. The last is what is unpaid: 20000 charged with 5000 paid gives
    // 15000.
    return {all.Garments, all.NCharge, all.RCharge, all.DCharge, all.Vat, all.IAmt, all.RCharge - all.IAmt};
}

TReleaseChoice Choice(const TLaundryGarmentModel &model)
{
    const TTabSums chosen = SumTabLines(model, true);
    return {chosen.Pieces, chosen.RCharge, chosen.IAmt, chosen.RCharge - chosen.IAmt};
}

QList<TReleaseCustomer> MakeReleaseList(const TLaundryGarmentModel &model)
{
    QList<TReleaseCustomer> customers;
    // Holds positions rather than pointers because appending a customer may move those already in
    // the list.
    QHash<qint64, int> place; // customer Id to its place in the list
    THashMap *current = nullptr;
    qint64 lastGarment = 0;
    for (int r = 0; r < model.RowCount(); ++r) {
        const TLaundryGarmentRow &line = model.Row(r);
        const QString &status = line.LaundryStatus;
        // A ticked line in one of these three statuses is passed over, so the release list can be
        // shorter than the selection, and empty even when lines are ticked.
        if (!line.Check || status == QLatin1String("04") || status == QLatin1String("05") || status == QLatin1String("06"))
            continue;
        if (!place.contains(line.CustomerId)) {
            place.insert(line.CustomerId, int(customers.size()));
            customers.append(TReleaseCustomer{line.CustomerId, line.CustomerName, {}, 0, 0});
        }
        // Looked up only after a possible append, since a reference taken earlier could be left
        // pointing at moved storage.
        TReleaseCustomer &customer = customers[place.value(line.CustomerId)];
        // Lines of one garment are merged only when no other chosen garment comes between them, so
        // the model must keep them together; apart, they would make two entries and count the
        // pieces twice. The null test covers the first line, whatever its garment number.
        if (current == nullptr || line.LaundryGoodIdx != lastGarment) {
            THashMap garment;
            garment.Add(QStringLiteral("Idx"), line.LaundryGoodIdx);
            garment.Add(QStringLiteral("Good_Count"), line.Count);
            garment.Add(QStringLiteral("RCharge"), line.RCharge);
            garment.Add(QStringLiteral("IAmt"), line.IAmt);
            garment.Add(QStringLiteral("Id"), line.CustomerId);
            garment.Add(QStringLiteral("Name"), line.CustomerName);
            // The next key is the current size, which gives 0, 1, 2 without gaps for each customer
            // on its own.
            const int key = int(customer.Goods.size());
            customer.Goods.insert(key, garment);
            current = &customer.Goods[key];
            lastGarment = line.LaundryGoodIdx;
            // Added once per garment, not per line. Two lines of a one-piece garment, 5000 with
            // 2000 paid and 3000 unpaid, give one entry of 8000 and 2000, a count of 1 and 6000
            // due.
            customer.Count += line.Count;
        } else {
            // Relies on Add replacing the value already stored under the key.
            current->Add(QStringLiteral("RCharge"), current->GetInt(QStringLiteral("RCharge")) + line.RCharge);
            current->Add(QStringLiteral("IAmt"), current->GetInt(QStringLiteral("IAmt")) + line.IAmt);
        }
        // Runs for every line, merged or not. It goes negative when more was paid than charged,
        // which PaymentMap has to allow for.
        customer.PCharge += line.RCharge - line.IAmt;
    }
    return customers;
}

// ---- the payment dialog ---------------------------------------------------------------------------

namespace {

// One lookup of the dialog's loading: its failure shown with the error code's text and logged
// under the lookup's name; the caller's defaults stay.
void lookup(int errorCode, const QString &routine, const std::function<void(TDBConnection &)> &read)
{
    // Catching here keeps one failed lookup from stopping those after it.
    try {
        TDBConnection connection;
        connection.DBOpen();
        read(connection);
    } catch (const std::exception &e) {
        ShowErrorCode(errorCode, kUnit, routine, 0, e);
    }
}

} // namespace

QString NoPrinter()
{
    return QStringLiteral("설정된 프린터 정보가 없습니다.\\n환경설정->프린터&&인쇄설정을 확인해 주시기 바랍니다.");
}

QString NoTerminal()
{
    return QStringLiteral("카드 단말기 정보가 없습니다.\\n카드 단말기 정보를 설정하신 후 처리하시기 바랍니다.");
}

TReleaseSetup LoadReleaseSetup()
{
    TReleaseSetup setup;
    // An unreadable printer row or print layout is told with code 11.
    lookup(ErrorCode::CustomerSelect, QStringLiteral("SelectPrintDevice"), [&](TDBConnection &c) {
        const TDBHashMapList rows = TPrinterDeviceTable::Select(c, TDBHashMap());
        // No printer row gives 0, while a failed read leaves the field empty because the
        // assignment is never reached; the two cases stay distinguishable.
        setup.PrinterKind = rows.isEmpty() ? 0 : int(rows.first().GetIntDef(QStringLiteral("Device_Kind"), 0));
    });
    lookup(ErrorCode::CustomerSelect, QStringLiteral("SelectPrintForm"), [&](TDBConnection &c) {
        const TDBHashMapList rows = TPrintFormTable::Select(c, TDBHashMap());
        // Without a layout row both fields stay empty, just as after a failed read.
        if (rows.isEmpty())
            return;
        // Any count other than 2 becomes 1, so a stored 0 or 5 prints one slip.
        setup.PrintCount = rows.first().GetIntDef(QStringLiteral("Print_Count"), 1) == 2 ? 2 : 1;
        setup.GoodListPrint = rows.first().GetIntDef(QStringLiteral("Release_Good_List_Print"), 0) == 1;
    });
    lookup(ErrorCode::Failed, QStringLiteral("SelectMsgTemplate"), [&](TDBConnection &c) {
        const TDBHashMapList rows = TMsgTemplateTable::Select(c, {{QStringLiteral("Template_Div"), 2}});
        setup.MsgAutoSend = !rows.isEmpty() && rows.first().GetIntDef(QStringLiteral("Auto_Send"), 0) == 1;
    });
    lookup(ErrorCode::Failed, QStringLiteral("SetCardDeviceInfo"), [&](TDBConnection &c) {
        const TDBHashMapList rows = TCardDeviceTable::Select(c, TDBHashMap());
        const qint64 div = rows.isEmpty() ? 2 : rows.first().GetIntDef(QStringLiteral("Device_Div"), 2);
        // Only 0 and 1 are kept. A missing row, a missing value or something like 7 all end as 2,
        // no terminal, which is also what a failed read leaves.
        setup.TerminalDiv = div == 0 || div == 1 ? int(div) : 2;
    });
    return setup;
}

void TIntrPaymentModel::SetList(const QList<TReleaseCustomer> &customers)
{
    QList<TReleaseLine> lines;
    // Every row starts on credit, so setting the list again discards the choices made before.
    for (const TReleaseCustomer &customer : customers)
        lines.append(TReleaseLine{customer, TReleasePay::Credit});
    ReplaceRows(int(lines.size()), [&] { m_lines = lines; });
}

int TIntrPaymentModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

int TIntrPaymentModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

TReleasePay TIntrPaymentModel::PayOf(int column)
{
    // Any column that is not cash or card reads as credit, including the name and amount columns,
    // so callers check first that the column is a choice column.
    return column == cxChoice01 ? TReleasePay::Cash : column == cxChoice03 ? TReleasePay::Card : TReleasePay::Credit;
}

QVariant TIntrPaymentModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    const TReleaseLine &line = m_lines.at(index.row());
    const int column = index.column();
    const bool choice = column == cxChoice01 || column == cxChoice02 || column == cxChoice03;
    // A row stores a single settlement, so exactly one of its three boxes shows as checked.
    if (role == Qt::CheckStateRole && choice)
        return line.Pay == PayOf(column) ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::TextAlignmentRole)
        return column == cxTotalCount || column == cxPCharge || column == cxSeq
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : choice ? QVariant(Qt::AlignLeft | Qt::AlignVCenter) : QVariant(Qt::AlignCenter);
    // Number, count and amount are given here as plain numbers; the remaining columns drop through
    // to the display text below.
    if (role == Qt::EditRole) {
        switch (column) {
        case cxSeq: return index.row() + 1;
        case cxTotalCount: return line.Customer.Count;
        case cxPCharge: return line.Customer.PCharge;
        default: break;
        }
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (column) {
    case cxSeq: return FormatAmount(index.row() + 1);
    case cxCustomerName: return line.Customer.Name + QStringLiteral("\n(") + QString::number(line.Customer.Id) + u')';
    case cxTotalCount: return FormatAmount(line.Customer.Count);
    case cxPCharge: return FormatAmount(line.Customer.PCharge);
    case cxChoice01: return QStringLiteral("결제완료");
    case cxChoice03: return QStringLiteral("카드결제");
    case cxChoice02: return QStringLiteral("외상처리");
    default: return {};
    }
}

QVariant TIntrPaymentModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The order follows the Column enum, where the card column stands before the credit one. A
    // column added there needs a caption here.
    static const QStringList captions{QStringLiteral("순번"), QStringLiteral("고객명"), QStringLiteral("출고수량"),
                                      QStringLiteral("결제예정액"), QStringLiteral("전체선택"),
                                      QStringLiteral("전체선택"), QStringLiteral("전체선택")};
    if (orientation != Qt::Horizontal || section < 0 || section >= captions.size() || role != Qt::DisplayRole)
        return {};
    return captions.at(section);
}

void TIntrPaymentModel::ToggleChoice(int row, int column)
{
    if (row < 0 || row >= m_lines.size() || (column != cxChoice01 && column != cxChoice02 && column != cxChoice03))
        return;
    TReleasePay &pay = m_lines[row].Pay;
    const TReleasePay clicked = PayOf(column);
    // Clicking never leaves a row without a settlement. From credit, a click on card gives card
    // and a second one gives credit again; a click on credit itself has nothing to fall back on,
    // so it moves to cash.
    if (clicked == TReleasePay::Credit)
        pay = pay == TReleasePay::Credit ? TReleasePay::Cash : TReleasePay::Credit;
    else
        pay = pay == clicked ? TReleasePay::Credit : clicked;
    RowsChanged(row, row);
}

void TIntrPaymentModel::SetChoiceAll(TReleasePay pay)
{
    for (TReleaseLine &line : m_lines)
        line.Pay = pay;
    // An empty list would otherwise report rows 0 to -1 as changed.
    if (!m_lines.isEmpty())
        RowsChanged(0, int(m_lines.size()) - 1);
}

// ---- the run ------------------------------------------------------------------------------------

THashMap PaymentMap(const TReleaseCustomer &customer, TReleasePay pay, bool mileageSave)
{
    // Credit pays nothing now, and an overpaid customer is held at 0 so that no negative payment
    // is made. With 12000 due by card the map gets total 12000, card 12000 and cash 0; with -500
    // due all three are 0.
    const qint64 due = pay == TReleasePay::Credit ? 0 : std::max<qint64>(customer.PCharge, 0);
    const qint64 cash = pay == TReleasePay::Cash ? due : 0;
    const qint64 card = pay == TReleasePay::Card ? due : 0;
    THashMap map;
    map.Add(QStringLiteral("Customer_Id"), customer.Id);
    map.Add(QStringLiteral("Total_Amt"), cash + card);
    map.Add(QStringLiteral("Cash_Amt"), cash);
    map.Add(QStringLiteral("Card_Amt"), card);
    // These keys are written as 0 so that the map has the same keys for every customer; RunRelease
    // later replaces Van_Log_Idx when a card was approved.
    for (const char *zero : {"Vat", "Balance_Use_Amt", "Mileage_Use_Amt", "In_Amt", "Out_Amt", "DCharge",
                             "Balance_Add_Amt", "Van_Log_Idx", "Receipt_Issue"})
        map.Add(QString::fromLatin1(zero), 0);
    map.Add(QStringLiteral("Payment_Screen"), kPaymentScreen);
    map.Add(QStringLiteral("Mileage_Div"), mileageSave ? 1 : 0);
    return map;
}

TReleaseOutcome RunRelease(const QList<TReleaseLine> &lines, const TReleaseOptions &options, const TReleaseHooks &hooks)
{
    TReleaseOutcome outcome;
    QList<TReleasedCustomer> released;
    TPrinterControl printer;
    if (options.Print)
        printer.PrintOpen(); // a printer that is off fails the first slip, which is told there
    for (int i = 0; i < lines.size(); ++i) {
        const TReleaseCustomer &customer = lines.at(i).Customer;
        const TReleasePay pay = lines.at(i).Pay;
        const bool last = i == lines.size() - 1;
        // Records the failure and answers whether the loop may go on: callers continue on true and
        // break on false. On the last customer there is nothing to ask, so the text is only shown
        // and Stopped stays false. Without a GoOn hook the answer counts as no.
        const auto failed = [&](const QString &text, const QString &routine) {
            outcome.Failed.append(customer.Id);
            WriteLog(QStringLiteral("customer %1: %2").arg(customer.Id).arg(text), kUnit, routine);
            if (last) {
                ShowMessage(text, kAlertError);
                return false;
            }
            const bool goOn = hooks.GoOn && hooks.GoOn(AskGoOn(text, customer.Name));
            outcome.Stopped = !goOn;
            return goOn;
        };

        THashMap payment = PaymentMap(customer, pay, options.MileageSave);
        const qint64 card = payment.GetInt(QStringLiteral("Card_Amt"));
        qint64 vanLogIdx = 0;
        // A customer with nothing due skips the terminal even when card is chosen. With the
        // terminal option off the card amount is still recorded, with Van_Log_Idx left at 0.
        if (card > 0 && options.CardTerminal) {
            ShowIngBox(QStringLiteral("결제가 진행중입니다.\\n잠시만 기다려 주시기 바랍니다."));
            TVanControl van;
            if (hooks.VanSetup)
                hooks.VanSetup(van);
            const int result = van.CardPayment(customer.Id, QStringLiteral("D1"), QString::number(card), QString(),
                                               QString(), QString(), QString(), QString(), vanLogIdx);
            if (result != TVanControl::kResultOk) {
                // The terminal has told why; nothing of this customer was written.
                if (failed(ReleaseFailed(), QStringLiteral("CustomerReleasePayment")))
                    continue;
                break;
            }
            // Must be set before ReleasePayment, which takes this map, so that the saved payment
            // refers to its approval.
            payment.Add(QStringLiteral("Van_Log_Idx"), vanLogIdx);
        }
        ShowIngBox(QStringLiteral("접수상품 목록 저장중입니다.\\n잠시만 기다려 주시기 바랍니다."));
        TLaundryProcess process;
        if (!process.ReleasePayment(customer.Id, customer.Goods, payment)) {
            // A value above 0 means the terminal approved a payment in this pass; for cash, credit
            // or a card without terminal it is still 0 and there is nothing to reverse.
            if (vanLogIdx > 0)
                reverseApproval(customer.Id, vanLogIdx, hooks);
            if (failed(ReleaseFailed(), QStringLiteral("CustomerReleasePayment")))
                continue;
            break;
        }
        // Recorded as soon as the release is saved and before printing, so a customer whose slip
        // fails stands in both Released and Failed and still gets a message.
        outcome.Released.append(customer.Id);
        released.append(TReleasedCustomer{customer.Id, customer.Count});

        // Tests the amount, not the chosen settlement: a customer marked as cash with nothing due
        // does not open the drawer.
        const bool cash = payment.GetInt(QStringLiteral("Cash_Amt")) > 0 && gSafeBoxConfig.AutoOpen == 1;
        if (options.Print) {
            if (!printer.ReleasePrintIntr(customer.Id, customer.Goods, customer.Count, customer.PCharge, payment,
                                          options.Individual, options.PrintCount, options.GoodListPrint, options.Cutting,
                                          last)) {
                if (failed(PrintFailed(), QStringLiteral("CustomerReleasePrint")))
                    continue;
                break;
            }
            if (cash)
                printer.SafeBoxOpen(false);
        } else if (cash) {
            // PrintOpen was not called for this run, so the drawer gets a control of its own and
            // true is passed, where the printer opened above passes false.
            TPrinterControl drawer;
            drawer.SafeBoxOpen(true);
        }
    }
    // Reached after a full run and after a stop alike, so the customers released before a stop
    // still get their messages.
    CloseIngBox();
    if (options.SendMessage && !released.isEmpty())
        outcome.Messages = SendReleaseMsg(released);
    if (outcome.Failed.isEmpty())
        ShowCodeMessage(ErrorCode::Success, kAlertInfo, 0);
    return outcome;
}

QSet<qint64> ReleasedGarments(const QList<TReleaseCustomer> &list, const TReleaseOutcome &outcome)
{
    QSet<qint64> garments;
    for (const TReleaseCustomer &customer : list) {
        // Goes by Released alone. Checking Failed as well would drop customers whose slip failed
        // although their garments are already saved as handed back.
        if (!outcome.Released.contains(customer.Id))
            continue;
        for (const THashMap &garment : customer.Goods)
            garments.insert(garment.GetInt(QStringLiteral("Idx")));
    }
    return garments;
}

}
