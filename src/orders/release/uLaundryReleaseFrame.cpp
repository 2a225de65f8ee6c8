#include "uLaundryReleaseFrame.h"

#include "uClaimRegister.h"
#include "uLaundryGarmentGrid.h"
#include "uLaundryReleaseData.h"

#include "orders/reception/uCustomerFrame01.h"
#include "orders/reception/uLaundry01Look.h"
#include "orders/transactions/uPaymentInfo03.h"
#include "orders/transactions/uPaymentInfoForm.h"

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

constexpr TColor kRed = 0x5B5FEE;     // #EE5F5B
constexpr TColor kKeyboard = 0x958E8A;
constexpr TColor kGrey = 0xCCCCCC;
constexpr int kAlertError = 1;

} // namespace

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
    : TLaundryMoneyTabFrame(QStringLiteral("frmLaundryReleaseFrame"), wide, QStringLiteral("출고완료"),
                            {{QStringLiteral("lblChoiceCount"), QStringLiteral("수량"), QStringLiteral("수량")},
                             {QStringLiteral("lblRCharge"), QStringLiteral("접수금액"), QStringLiteral("접수금액")},
                             {QStringLiteral("lblIAmt"), QStringLiteral("입금액"), QStringLiteral("입금액")},
                             {QStringLiteral("lblPCharge"), QStringLiteral("결제예정"), QStringLiteral("결제금액")}},
                            QStringLiteral("조회건수"), Columns(wide))
{
    Model->SetProcessOrder(LaundryRelease::kProcessOrder);
    lblChoiceCount = Figures().at(0);
    lblRCharge = Figures().at(1);
    lblIAmt = Figures().at(2);
    lblPCharge = Figures().at(3);

    cbSearchDiv = new QComboBox(pSearchBox);
    cbSearchDiv->setObjectName(QStringLiteral("cbSearchDiv"));
    cbSearchDiv->addItems({QStringLiteral("택번호 검색"), QStringLiteral("접수번호 검색")});
    cbSearchDiv->setFont(TextFont(LaundryLook::FontPoints()));
    connect(cbSearchDiv, &QComboBox::currentIndexChanged, this, [this] {
        if (isVisible())
            edSearchText->setFocus();
    });
    edSearchText = new QLineEdit(pSearchBox);
    edSearchText->setObjectName(QStringLiteral("edSearchText"));
    edSearchText->setFont(TextFont(LaundryLook::FontPoints()));
    edSearchText->installEventFilter(this);
    btnSearchKeyboard = MakeButton(pSearchBox, QStringLiteral("btnSearchKeyboard"), QString(QChar(kGlyphKeyboard)), kKeyboard, false);
    btnSearchKeyboard->setFont(IconFont(GetFontSize(19, 19, 21)));
    btnSearchKeyboard->OnClick = [this](TVoButton *) { epSearchEditButtonClick(); };
    btnSearch = MakeButton(pSearchBox, QStringLiteral("btnSearch"), QStringLiteral("찾기"), kRed, true);
    btnSearch->OnClick = [this](TVoButton *) { btnSearchClick(); };

    QWidget *extraParent = wide ? static_cast<QWidget *>(pSearchBox) : pRight;
    btnDeliveryInfo = MakeButton(extraParent, QStringLiteral("btnDeliveryInfo"), QStringLiteral("배달요청"), kGrey, false);
    btnAcdt = MakeButton(extraParent, QStringLiteral("btnAcdt"), QStringLiteral("사고처리"), kGrey, false);
    for (TVoButton *b : {btnDeliveryInfo, btnAcdt})
        for (auto set : {&TVoButton::SetUpFontColor, &TVoButton::SetDownFontColor, &TVoButton::SetHoverFontColor})
            (b->*set)(clBlack);
    SetExtraButtons({btnDeliveryInfo, btnAcdt});

    btnOK->OnClick = [this](TVoButton *) { btnOKClick(); };
    btnDeliveryInfo->OnClick = [this](TVoButton *) { btnDeliveryInfoClick(); };
    btnAcdt->OnClick = [this](TVoButton *) { btnAcdtClick(); };
}

QWidget *TfrmLaundryReleaseFrame::FocusWidget()
{
    return edSearchText;
}

void TfrmLaundryReleaseFrame::FieldsClear()
{
    TLaundryMoneyTabFrame::FieldsClear();
    edSearchText->clear();
}

int TfrmLaundryReleaseFrame::LayoutSearchBar(int height)
{
    const int top = ScaleHeight(4);
    const int h = height - 2 * top;
    int x = ScaleWidth(4);
    cbSearchDiv->setGeometry(x, top, ScaleWidth(120), h);
    x += cbSearchDiv->width() + ScaleWidth(4);
    edSearchText->setGeometry(x, top, ScaleWidth(160), h);
    x += edSearchText->width();
    btnSearchKeyboard->setGeometry(x, top, h, h);
    x += h + ScaleWidth(4);
    btnSearch->setGeometry(x, top, ScaleWidth(70), h);
    return x + btnSearch->width();
}

// ---- loading and the figures ----------------------------------------------------------------

void TfrmLaundryReleaseFrame::SetBasicData()
{
    if (ARun)
        return;
    RunGuard guard(ARun);
    ShowIngBox(QString());
    SelectNotOutList();
    edSearchText->setFocus();
    if (!edSearchText->text().trimmed().isEmpty())
        FindInGrid(edSearchText->text());
    CloseIngBox();
}

bool TfrmLaundryReleaseFrame::SelectNotOutList()
{
    const qint64 customerId = CustomerId();
    return LoadList([customerId] { return LaundryRelease::SelectNotOutList(customerId); },
                    QStringLiteral("SelectNotOutList"));
}

void TfrmLaundryReleaseFrame::SumChoiceTotals()
{
    const TTabSums chosen = SumTabLines(*Model, true);
    SetFigure(lblChoiceCount, chosen.Pieces);
    SetFigure(lblRCharge, chosen.RCharge);
    SetFigure(lblIAmt, chosen.IAmt);
    SetFigure(lblPCharge, chosen.Unpaid());
}

// ---- the search box -------------------------------------------------------------------------

bool TfrmLaundryReleaseFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edSearchText && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            btnSearchClick(); // the key goes on to the box as well
    }
    return TLaundryMoneyTabFrame::eventFilter(watched, event);
}

void TfrmLaundryReleaseFrame::btnSearchClick()
{
    if (ARun)
        return;
    if (cbSearchDiv->currentIndex() == TLaundryGarmentModel::skLaundryIdx && edSearchText->text().trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("접수번호 입력 오류입니다.\\n접수번호를 입력해 주시기 바랍니다."), kAlertError);
        return;
    }
    FindInGrid(edSearchText->text());
}

void TfrmLaundryReleaseFrame::FindInGrid(const QString &text)
{
    const TGarmentFound found = Model->FindInGrid(text, cbSearchDiv->currentIndex());
    edSearchText->clear();
    if (found.FoundRow >= 0) {
        cxGrid01->setCurrentIndex(Model->index(found.FoundRow, 0));
        cxGrid01->scrollTo(Model->index(found.FoundRow, 0));
        edSearchText->setFocus();
    }
}

void TfrmLaundryReleaseFrame::epSearchEditButtonClick()
{
    if (ARun)
        return;
    qint64 number = 0;
    if (!AskNumber(edSearchText->text(), number))
        return;
    edSearchText->setText(QString::number(number));
    btnSearchClick();
}

// ---- the operations -------------------------------------------------------------------------

void TfrmLaundryReleaseFrame::btnOKClick()
{
    if (ARun)
        return;
    try {
        const std::optional<LaundryRelease::THandOver> handOver = LaundryRelease::PrepareRelease(*Model, CustomerId());
        if (!handOver)
            return;
        const int result = ShowPaymentInfo03(handOver->CustomerId, handOver->GoodCount, handOver->RCharge, handOver->InAmt,
                                             handOver->OutAmt, handOver->Goods, LaundryRelease::kPaymentScreen);
        if (result != mrOk)
            return; // nothing released; the choice stays
        SelectNotOutList();
        LaundryRelease::Released(handOver->CustomerId, AParentForm);
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, u'T' + objectName(), QStringLiteral("btnOKClick"), 0, e);
    }
}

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
    for (int r = 0; r < Model->RowCount(); ++r) {
        const TLaundryGarmentRow &line = Model->Row(r);
        if (!line.Check)
            continue;
        if (garments > 0 && line.LaundryGoodIdx == lastGarment) {
            claim->SumCharge(claimRow, line.RCharge, line.IAmt);
            continue;
        }
        claimRow = claim->AddTableData(line.GoodName, line.TagNo, line.TagColor.isEmpty() ? QStringLiteral("FFFFFF") : line.TagColor,
                                       line.RCharge, line.IAmt, line.TagDiv, CustomerId(), line.LaundryIdx,
                                       line.LaundryGoodIdx, line.LaundryProcIdx);
        lastGarment = line.LaundryGoodIdx;
        ++garments;
    }
    if (garments == 0) {
        ShowMessage(QStringLiteral("사고처리할 상품이 없습니다.\\n사고처리할 상품을 선택해 주시기 바랍니다."), kAlertError);
        delete claim; // the next attempt gets a fresh one
        fClaimRegister = nullptr;
        return;
    }
    if (claim->exec() != mrOk)
        return;
    PostWindowMessage(AParentForm, UM_CUSTOMER_CHANGED, 0, 0);
    SelectNotOutList();
}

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
    if (LaundryRelease::InsertDeliveryInfo(CustomerId(), date, comment))
        LaundryRelease::DeliveryRequested();
}

namespace {
const bool kRegistered = [] {
    RegisterLaundryTabFrame(ltRelease, false, [] { return new TfrmLaundryReleaseFrame; });
    RegisterLaundryTabFrame(ltRelease, true, [] { return new TfrmLaundryReleaseFrame_Wide; });
    return true;
}();
}
