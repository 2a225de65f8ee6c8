/*
 * Builds the release tab on the shared garment frame and runs its three operations: release with
 * payment, claim, and delivery request. SetBasicData loads the customer's garments still in the
 * shop into the inherited model, and the figures, the release and the claim all read the checked
 * rows from there. The release and the claim load the list again after an OK, while a cancelled
 * dialog leaves list and choice alone. ARun blocks loading and the operations while a run is under
 * way.
 */
#include "uLaundryReleaseFrame.h"

#include "uClaimRegister.h"
#include "uLaundryGarmentGrid.h"
#include "uLaundryReleaseData.h"

#include "orders/reception/uCustomerFrame01.h"
#include "orders/reception/uLaundry01Look.h"
#include "orders/transactions/uPaymentInfo03.h"

#include "foundation/uErrorCode.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uShellMessages.h"
#include "foundation/uWindowMessage.h"
#include "uikit/uCalendar03.h"
#include "uikit/uColorConverter.h"
#include "uikit/uCss.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoStaticText.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

constexpr int kAlertError = 1;

} // namespace

// Both designs have the same 19 columns and differ only in the width of the tag and goods name
// columns. The order matters to the constructor, which freezes everything up to the goods name.
QList<TGarmentColumn> TfrmLaundryReleaseFrame::Columns(bool wide)
{
    using F = TGarmentField;
    using G = TGarmentGroup;
    return {
        {QStringLiteral("cxSeq"), QStringLiteral("순번"), F::Seq, G::Garment, true, 40},
        {QStringLiteral("cxRecvDate"), QStringLiteral("접수일자"), F::RecvTime, G::Reception, true, 75},
        {QStringLiteral("cxLaundryStatus"), QStringLiteral("진행"), F::LaundryStatus, G::Garment, true, 50},
        {QStringLiteral("cxWadrobeNo"), QStringLiteral("옷장"), F::WardrobeNo, G::Garment, true, 40},
        {QStringLiteral("cxTagNo"), QStringLiteral("택번호"), F::TagNo, G::Garment, true, wide ? 105 : 95},
        {QStringLiteral("cxGoodName"), QStringLiteral("상품명"), F::GoodName, G::Garment, true, wide ? 189 : 171},
        {QStringLiteral("cxProcName"), QStringLiteral("처리내용"), F::ProcName, G::Garment, false, 80},
        {QStringLiteral("cxNCharge"), QStringLiteral("정상금액"), F::NCharge, G::Garment, false, 70},
        {QStringLiteral("cxRCharge"), QStringLiteral("접수금액"), F::RCharge, G::Garment, false, 70},
        {QStringLiteral("cxIAmt"), QStringLiteral("입금액"), F::IAmt, G::Garment, false, 70},
        {QStringLiteral("cxDiscount"), QStringLiteral("할인금액"), F::DCharge, G::Garment, false, 70},
        {QStringLiteral("cxVat"), QStringLiteral("부가세"), F::Vat, G::Garment, false, 60},
        {QStringLiteral("cxGoodCount"), QStringLiteral("수량"), F::Count, G::Garment, true, 45},
        {QStringLiteral("cxColor"), QStringLiteral("색상"), F::ColorRgb, G::Garment, true, 45},
        {QStringLiteral("cxPatternName"), QStringLiteral("무늬"), F::PatternName, G::Garment, true, 60},
        {QStringLiteral("cxBrandName"), QStringLiteral("브랜드"), F::BrandName, G::Garment, true, 60},
        {QStringLiteral("cxRemarkName"), QStringLiteral("특이사항"), F::RemarkName, G::Garment, true, 70},
        {QStringLiteral("cxOutScheduleDay"), QStringLiteral("출고예정"), F::OutScheduleDate, G::Garment, true, 75},
        {QStringLiteral("cxRegId"), QStringLiteral("접수담당자"), F::RegId, G::Garment, true, 70},
    };
}

TfrmLaundryReleaseFrame::TfrmLaundryReleaseFrame(bool wide)
    : TfrmLaundryGarmentFrame(
          wide, Columns(wide), wide ? QStringLiteral("frmLaundryReleaseFrame_Wide") : QStringLiteral("frmLaundryReleaseFrame"),
          TGarmentMoneyParts{{{QStringLiteral("lblChoiceCount"), QStringLiteral("수량"), QStringLiteral("수량")},
                              {QStringLiteral("lblRCharge"), QStringLiteral("접수금액"), QStringLiteral("접수금액")},
                              {QStringLiteral("lblIAmt"), QStringLiteral("입금액"), QStringLiteral("입금액")},
                              {QStringLiteral("lblPCharge"), QStringLiteral("결제예정"), QStringLiteral("결제금액")}},
                             QStringLiteral("출고완료"),
                             QStringLiteral("조회건수")})
{
    // Set here, before any list is loaded, so that the process names are put together in this
    // tab's order from the first load on.
    Model()->SetProcessOrder(LaundryRelease::kProcessOrder);
    // The garment's columns up to the goods name stay in place while the amounts and the rest
    // scroll sideways under them; the list sorts by its reception time alone.
    cxGrid01->SetFit(TGridFit::Widen);
    // ColumnOf gives a zero-based index and the grid wants a number of columns, hence the + 1: the
    // goods name is at index 5, so six columns are frozen. Asking by field keeps this right when a
    // column is added before it.
    cxGrid01->SetFrozenColumns(Model()->ColumnOf(TGarmentField::GoodName) + 1);
    cxGrid01->SetSortableColumns({Model()->ColumnOf(TGarmentField::RecvTime)});
    // Index 0 of Figures() is the choice count; the amounts follow in the order of the money parts
    // passed to the base.
    lblRCharge = Figures().at(1);
    lblIAmt = Figures().at(2);
    lblPCharge = Figures().at(3);
    btnDeliveryInfo = AddOperationButton(QStringLiteral("btnDeliveryInfo"), QStringLiteral("배달요청"));
    btnAcdt = AddOperationButton(QStringLiteral("btnAcdt"), QStringLiteral("사고처리"));
    btnOK->OnClick = [this](TVoButton *) { btnOKClick(); };
    btnDeliveryInfo->OnClick = [this](TVoButton *) { btnDeliveryInfoClick(); };
    btnAcdt->OnClick = [this](TVoButton *) { btnAcdtClick(); };
}

// ---- loading and the figures ----------------------------------------------------------------

void TfrmLaundryReleaseFrame::SetBasicData()
{
    if (ARun)
        return;
    {
        // The guard lives only in this inner block, so ARun is free again before the search below
        // is started.
        RunGuard guard(ARun);
        ShowIngBox(QString());
        SelectNotOutList();
        edSearchText->setFocus();
        CloseIngBox();
    }
    // A number typed while the list loaded is looked for in it.
    if (!edSearchText->text().trimmed().isEmpty())
        btnSearchClick();
}

bool TfrmLaundryReleaseFrame::SelectNotOutList()
{
    // The customer is read once and captured by value, so the query does not depend on the frame's
    // widgets.
    const qint64 customerId = CustomerId();
    return LoadList([customerId] { return LaundryRelease::SelectNotOutList(customerId); },
                    QStringLiteral("SelectNotOutList"));
}

// Counts pieces here, not garments. The last figure is what the chosen lines still owe, the same
// amount the dialog is handed as RCharge.
void TfrmLaundryReleaseFrame::SumChoiceTotals()
{
    const TTabSums chosen = SumTabLines(*Model(), true);
    SetFigure(lblChoiceCount, chosen.Pieces);
    SetFigure(lblRCharge, chosen.RCharge);
    SetFigure(lblIAmt, chosen.IAmt);
    SetFigure(lblPCharge, chosen.Unpaid());
}

// ---- the operations -------------------------------------------------------------------------

void TfrmLaundryReleaseFrame::btnOKClick()
{
    if (ARun)
        return;
    try {
        const std::optional<LaundryRelease::THandOver> handOver = LaundryRelease::PrepareRelease(*Model(), CustomerId());
        if (!handOver)
            return;
        const int result = ShowPaymentInfo03(handOver->CustomerId, handOver->GoodCount, handOver->RCharge, handOver->InAmt,
                                             handOver->OutAmt, handOver->Goods, LaundryRelease::kPaymentScreen);
        if (result != mrOk)
            return; // nothing released; the choice stays
        // The reload takes the released garments off the list before the log entry and the notices
        // go out. The customer comes from the hand-over, so the log names the one whose garments
        // were released.
        SelectNotOutList();
        LaundryRelease::Released(handOver->CustomerId, AParentForm);
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, UnitName(), QStringLiteral("btnOKClick"), 0, e);
    }
}

// Fills the claim dialog from the checked rows and opens it. Rows of one garment must follow each
// other in the model, since a row is only compared with the garment added last. With chosen lines
// of garments 7, 7 and 9, the first adds a row, the second adds its charge and payment to that
// row, and the third adds another, giving two garments.
void TfrmLaundryReleaseFrame::btnAcdtClick()
{
    if (ARun)
        return;
    if (!fClaimRegister)
        fClaimRegister = new TfClaimRegister;
    TfClaimRegister *claim = fClaimRegister;
    // One dialog row per chosen garment; its further chosen lines add their amounts to it.
    int garments = 0;
    int claimRow = -1;
    qint64 lastGarment = 0;
    for (int r = 0; r < Model()->RowCount(); ++r) {
        const TLaundryGarmentRow &line = Model()->Row(r);
        if (!line.Check)
            continue;
        // The garments > 0 test keeps the initial lastGarment of 0 from matching a first line, and
        // so claimRow is never used while it is still -1.
        if (garments > 0 && line.LaundryGoodIdx == lastGarment) {
            claim->SumCharge(claimRow, line.RCharge, line.IAmt);
            continue;
        }
        // A line without a tag colour is passed as white. The row's process index is that of the
        // garment's first chosen line; later lines only add amounts.
        claimRow = claim->AddTableData(line.GoodName, line.TagNo, line.TagColor.isEmpty() ? QStringLiteral("FFFFFF") : line.TagColor,
                                       line.RCharge, line.IAmt, line.TagDiv, CustomerId(), line.LaundryIdx,
                                       line.LaundryGoodIdx, line.LaundryProcIdx);
        lastGarment = line.LaundryGoodIdx;
        ++garments;
    }
    if (garments == 0) {
        ShowMessage(QStringLiteral("사고처리할 상품이 없습니다.\\n사고처리할 상품을 선택해 주시기 바랍니다."), kAlertError);
        delete claim; // the next attempt gets a fresh one
        // The pointer has to be cleared with the delete, because the test at the top creates a
        // dialog only when it is null.
        fClaimRegister = nullptr;
        return;
    }
    if (claim->exec() != mrOk)
        return;
    // Asks the host to reload the customer. Unlike a release, a claim writes no job log entry
    // here.
    PostWindowMessage(AParentForm, UM_CUSTOMER_CHANGED, 0, 0);
    SelectNotOutList();
}

// Needs no chosen garment: the request is made for the customer as a whole, with the date and
// comment from the calendar dialog.
void TfrmLaundryReleaseFrame::btnDeliveryInfoClick()
{
    if (ARun)
        return;
    if (!fCalendar03)
        fCalendar03 = new TfCalendar03;
    TfCalendar03 *calendar = fCalendar03;
    calendar->SetData(QString(), QString(), true);
    QString date, comment;
    connect(calendar, &QDialog::accepted, this, [&date, &comment, calendar] {
        date = calendar->GetDate();
        comment = calendar->GetComment();
    });
    if (calendar->exec() != mrOk)
        return;
    // The success notice and counter refresh follow only a saved request; on false the error has
    // already been shown.
    if (LaundryRelease::InsertDeliveryInfo(CustomerId(), date, comment))
        LaundryRelease::DeliveryRequested();
}

namespace {
// Runs during static initialization and registers one factory for each of the two designs.
const bool kRegistered = [] {
    RegisterLaundryTabFrame(ltRelease, false, [] { return new TfrmLaundryReleaseFrame; });
    RegisterLaundryTabFrame(ltRelease, true, [] { return new TfrmLaundryReleaseFrame_Wide; });
    return true;
}();
}
