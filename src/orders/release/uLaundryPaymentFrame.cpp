/*
 * Builds the outstanding-payment tab on top of the shared garment frame: its columns, its search
 * bar with three condition buttons, its figures and its two actions. The pressed condition button
 * becomes a number that goes into both the list query and the print. Loading fills the model
 * inherited from the base; the figures and the payment hand-over are then both worked out from the
 * checked rows of that model. ARun is the shared busy flag: loading, paying and printing return at
 * once while it is set. Two factories at the end make the tab known to its host.
 */
#include "uLaundryPaymentFrame.h"

#include "uLaundryPaymentData.h"

#include "orders/reception/uLaundry01Look.h"
#include "orders/transactions/uPaymentInfo02.h"

#include "devices/uPrinterControl.h"
#include "foundation/uErrorCode.h"
#include "foundation/uMessageBoxes.h"
#include "shell/uShellLook.h"
#include "uikit/uColorConverter.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// TColor holds blue in the high byte and red in the low one, the reverse of the HTML order, so
// 0x42B073 below is #73B042. A grey such as 0xBBBBBB reads the same both ways.
constexpr TColor kRed = 0x5B5FEE;       // #EE5F5B
constexpr TColor kCondUp = 0xBBBBBB;
constexpr TColor kPrint = 0x42B073;

} // namespace

// Static because the constructor needs the list as an argument for its base, before the object
// itself exists. The wide list is the narrow one with a wardrobe column put in before the amounts
// and five descriptive columns at the end, so 14 columns become 20. Code that needs a column
// should therefore not rely on a fixed index.
QList<TGarmentColumn> TfrmLaundryPaymentFrame::Columns(bool wide)
{
    using F = TGarmentField;
    using G = TGarmentGroup;
    QList<TGarmentColumn> columns{
        {QStringLiteral("cxSeq"), QStringLiteral("순번"), F::Seq, G::Garment, true, 40},
        {QStringLiteral("cxRecvTime"), QStringLiteral("접수일자"), F::RecvTime, G::Reception, true, 75},
        {QStringLiteral("cxOutTime"), QStringLiteral("출고일자"), F::OutTime, G::Garment, true, 75},
        {QStringLiteral("cxLaundryStatus"), QStringLiteral("진행"), F::LaundryStatus, G::Garment, true, 50},
        {QStringLiteral("cxTagNo"), QStringLiteral("택번호"), F::TagNo, G::Garment, true, wide ? 105 : 95},
        {QStringLiteral("cxGoodName"), QStringLiteral("상품명"), F::GoodName, G::Garment, true, wide ? 189 : 171},
        {QStringLiteral("cxProcName"), QStringLiteral("처리내용"), F::ProcName, G::Garment, false, 80},
    };
    if (wide)
        columns.append({QStringLiteral("cxWardrobeNo"), QStringLiteral("옷장"), F::WardrobeNo, G::Garment, false, 40});
    columns += QList<TGarmentColumn>{
        {QStringLiteral("cxNCharge"), QStringLiteral("정상금액"), F::NCharge, G::Garment, false, 70},
        {QStringLiteral("cxRCharge"), QStringLiteral("접수금액"), F::RCharge, G::Garment, false, 70},
        {QStringLiteral("cxDCharge"), QStringLiteral("할인금액"), F::DCharge, G::Garment, false, 70},
        {QStringLiteral("cxVat"), QStringLiteral("부가세"), F::Vat, G::Garment, false, 60},
        {QStringLiteral("cxIAmt"), QStringLiteral("입금액"), F::IAmt, G::Garment, false, 70},
        {QStringLiteral("cxDiv"), QStringLiteral("구분"), F::OutDiv, G::Garment, true, 45},
        {QStringLiteral("cxGoodCount"), QStringLiteral("수량"), F::Count, G::Garment, true, 45},
    };
    if (wide)
        columns += QList<TGarmentColumn>{
            {QStringLiteral("cxColor"), QStringLiteral("색상"), F::ColorRgb, G::Garment, false, 45},
            {QStringLiteral("cxPattern"), QStringLiteral("무늬"), F::PatternName, G::Garment, false, 60},
            {QStringLiteral("cxBrand"), QStringLiteral("브랜드"), F::BrandName, G::Garment, false, 60},
            {QStringLiteral("cxRemark"), QStringLiteral("특이사항"), F::RemarkName, G::Garment, false, 70},
            {QStringLiteral("cxOutScheduleDate"), QStringLiteral("출고예정"), F::OutScheduleDate, G::Garment, false, 75},
        };
    return columns;
}

// The flag picks the columns and the object name here. Each money part carries the label's object
// name followed by its narrow and its wide caption.
TfrmLaundryPaymentFrame::TfrmLaundryPaymentFrame(bool wide)
    : TfrmLaundryGarmentFrame(
          wide, Columns(wide), wide ? QStringLiteral("frmLaundryPaymentFrame_Wide") : QStringLiteral("frmLaundryPaymentFrame"),
          TGarmentMoneyParts{{{QStringLiteral("lblChoiceCount"), QStringLiteral("선택"), QStringLiteral("수량")},
                              {QStringLiteral("lblInAmt"), QStringLiteral("전일미수"), QStringLiteral("전일미수금")},
                              {QStringLiteral("lblOutAmt"), QStringLiteral("출고미수"), QStringLiteral("출고미수금")},
                              {QStringLiteral("lblTotalAmt"), QStringLiteral("총미수액"), QStringLiteral("합계금액")}},
                             QStringLiteral("결제완료"),
                             QString()})
{
    // The tab lists by its conditions: no search box, "조회" loads the list again.
    for (QWidget *w : {static_cast<QWidget *>(cbSearchDiv), static_cast<QWidget *>(edSearchText),
                       static_cast<QWidget *>(btnSearchKeyboard)})
        w->hide();
    btnSearch->SetUpCaption(QStringLiteral("조회"));
    // Figures() follows the order of the money parts above: index 0 is the choice count, already
    // held as lblChoiceCount, and 1 to 3 are the amounts. Reordering the parts without these
    // indexes would put amounts under the wrong captions.
    lblInAmt = Figures().at(1);
    lblOutAmt = Figures().at(2);
    lblTotalAmt = Figures().at(3);

    pSearchCaption = ShellPanel(pSearch, QStringLiteral("pSearchCaption"), LaundryLook::kCaptionColor,
                                LaundryLook::kBorderColor, false);
    pSearchCaption->SetCaption(wide ? QStringLiteral("조회조건") : QStringLiteral("조회기간"));
    pSearchCaption->SetFontColor(clWhite);
    pSearchCaption->setFont(TextFont(LaundryLook::FontPoints(), true));
    // Makes one condition button and its caption panel, and hands the panel back through the
    // pointer. The panel's object name comes from the button's: mid(3) drops "btn", so
    // btnSearchCond02 gives lblSearchCond02.
    const auto condition = [this](const QString &name, const QString &caption, TVoShapePanel **label) {
        auto *button = new TVoButton(pSearch, QString());
        button->setObjectName(name);
        button->SetUpColor(kCondUp);
        button->SetHoverColor(kCondUp);
        button->SetDownColor(kRed);
        button->SetRadius(2);
        // All three buttons share one group, which makes them a single exclusive choice.
        // SetSearchCondition and FieldsClear press one button and leave it to the group to release
        // the others.
        button->SetGroupIndex(1);
        *label = ShellPanel(pSearch, QStringLiteral("lbl") + name.mid(3), clWhite, 0, false);
        (*label)->SetCaption(caption);
        (*label)->SetAlignment(taLeftJustify);
        (*label)->setFont(TextFont(LaundryLook::FontPoints()));
        return button;
    };
    btnSearchCond01 = condition(QStringLiteral("btnSearchCond01"), QStringLiteral("전체미수금"), &lblSearchCond01);
    btnSearchCond02 = condition(QStringLiteral("btnSearchCond02"), QStringLiteral("전일미수금"), &lblSearchCond02);
    btnSearchCond03 = condition(QStringLiteral("btnSearchCond03"), QStringLiteral("출고미수금"), &lblSearchCond03);
    btnSearchCond01->SetDown(true);
    btnPrint = MakeButton(pSearch, QStringLiteral("btnPrint"), QStringLiteral("인쇄"), kPrint);
    btnPrint->OnClick = [this](TVoButton *) { btnPrintClick(); };
    btnOK->OnClick = [this](TVoButton *) { btnOKClick(); };
}

// Places the bar's parts from left to right and returns the right edge of the last one. With a
// scale of 1 and a height of 40, top is 4 and h is 32; the caption ends the first step at x = 88,
// the condition buttons start at 88, 204 and 320, the search button at 436 and the print button at
// 510, and 580 is returned.
int TfrmLaundryPaymentFrame::LayoutSearchBar(int height)
{
    const int top = ScaleHeight(4);
    const int h = height - 2 * top;
    int x = 0;
    pSearchCaption->setGeometry(1, 1, ScaleWidth(80), height - 2);
    x = pSearchCaption->width() + ScaleWidth(8);
    for (auto [button, label] : {std::pair{btnSearchCond01, lblSearchCond01}, std::pair{btnSearchCond02, lblSearchCond02},
                                 std::pair{btnSearchCond03, lblSearchCond03}}) {
        // The condition buttons are squares a little smaller than the row and centred in the full
        // height: for a height of 40 the side is 26 and the top is 7.
        const int square = h - ScaleHeight(6);
        button->setGeometry(x, (height - square) / 2, square, square);
        x += square + ScaleWidth(4);
        label->setGeometry(x, top, ScaleWidth(80), h);
        x += label->width() + ScaleWidth(6);
    }
    btnSearch->setGeometry(x, top, ScaleWidth(70), h);
    x += btnSearch->width() + ScaleWidth(4);
    btnPrint->setGeometry(x, top, ScaleWidth(70), h);
    return x + btnPrint->width();
}

// Goes back to the "전체미수금" condition after the base has cleared its own fields. It does not load
// the list itself.
void TfrmLaundryPaymentFrame::FieldsClear()
{
    TfrmLaundryGarmentFrame::FieldsClear();
    btnSearchCond01->SetDown(true);
}

// The inverse of ChoiceDiv(): 1 presses the second button, 2 the third, and any other value falls
// back to the first. It only presses the button; the caller has to load the list afterwards.
void TfrmLaundryPaymentFrame::SetSearchCondition(int condition)
{
    (condition == 1 ? btnSearchCond02 : condition == 2 ? btnSearchCond03 : btnSearchCond01)->SetDown(true);
}

int TfrmLaundryPaymentFrame::ChoiceDiv() const
{
    // The first button is not asked, since 0 is the result when neither of the other two is down.
    return LaundryPayment::ChoiceDiv(btnSearchCond02->Down(), btnSearchCond03->Down());
}

void TfrmLaundryPaymentFrame::SetBasicData()
{
    if (ARun)
        return;
    // Holds ARun for the rest of the call, so a second load, a payment or a print started
    // meanwhile is dropped and not queued.
    RunGuard guard(ARun);
    ShowIngBox(QString());
    SelectOutstandingAmt();
    CloseIngBox();
}

void TfrmLaundryPaymentFrame::btnSearchClick()
{
    SetBasicData();
}

bool TfrmLaundryPaymentFrame::SelectOutstandingAmt()
{
    // Customer and condition are read here and captured by value, so the query works with the
    // values of this moment and touches no widget.
    const qint64 customerId = CustomerId();
    const int choiceDiv = ChoiceDiv();
    return LoadList([customerId, choiceDiv] { return LaundryPayment::SelectOutstandingAmt(customerId, choiceDiv); },
                    QStringLiteral("SelectOutstandingAmt"));
}

// The count shown is the number of garments, not of pieces: one chosen garment with a count of 2
// shows 1 here, while the release tab shows 2.
void TfrmLaundryPaymentFrame::SumChoiceTotals()
{
    const TTabSums chosen = SumTabLines(*Model(), true);
    SetFigure(lblChoiceCount, chosen.Garments);
    SetFigure(lblInAmt, chosen.InAmt);
    SetFigure(lblOutAmt, chosen.OutAmt);
    SetFigure(lblTotalAmt, chosen.Unpaid());
}

// Takes the checked garments through the checks and the payment dialog. The catch also covers a
// database error raised while PreparePayment looks up the customer.
void TfrmLaundryPaymentFrame::btnOKClick()
{
    if (ARun)
        return;
    try {
        const std::optional<LaundryPayment::THandOver> handOver = LaundryPayment::PreparePayment(*Model(), CustomerId());
        if (!handOver)
            return;
        const int result = ShowPaymentInfo02(handOver->CustomerId, handOver->InAmt, handOver->OutAmt, handOver->GoodCount,
                                             handOver->Goods, LaundryPayment::kPaymentScreen);
        if (result != mrOk)
            return; // nothing paid; the choice stays
        // The list is loaded again first, so the paid lines are no longer offered. Paid() then
        // gets the customer from the hand-over, the one the dialog worked with, not whoever the
        // frame holds by now.
        SelectOutstandingAmt();
        LaundryPayment::Paid(handOver->CustomerId, AParentForm);
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, UnitName(), QStringLiteral("btnOKClick"), 0, e);
    }
}

// Prints by customer and condition, not by the rows on screen or their check marks. The condition
// is read at the click, so a button pressed since the last load already counts.
void TfrmLaundryPaymentFrame::btnPrintClick()
{
    if (ARun)
        return;
    try {
        TPrinterControl printer;
        printer.OutstandingListPrint(CustomerId(), ChoiceDiv());
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, UnitName(), QStringLiteral("btnPrintClick"), 0, e);
    }
}

namespace {
// The constant exists only so that its initializer runs at program start and registers the narrow
// and the wide factory for this tab. The frames themselves are created when a factory is called.
const bool kRegistered = [] {
    RegisterLaundryTabFrame(ltPayment, false, [] { return new TfrmLaundryPaymentFrame; });
    RegisterLaundryTabFrame(ltPayment, true, [] { return new TfrmLaundryPaymentFrame_Wide; });
    return true;
}();
}
