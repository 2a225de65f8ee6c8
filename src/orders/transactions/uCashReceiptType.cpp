/*
 * Asks a two-way question and turns the answer into a code. AskCashReceiptType creates the dialog
 * if none exists and runs it; each button closes it with its own result, and mrOk alone becomes
 * "02".
 */
#include "uCashReceiptType.h"

#include "uikit/uDeviceLook.h"

#include "foundation/uMessageBoxes.h"
#include "uikit/uFormStyle.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

using namespace DeviceLook;

TfCashReceiptType *fCashReceiptType = nullptr;

namespace {

// Design sizes for the 1024 x 768 window: a client area of 412 x 178 with the title.
constexpr int kButtonWidth = 143, kButtonHeight = 77;
// Height adds up as 33 + 77 + 33 = 143, leaving 35 of the 178 for the title.
constexpr int kPadding = 53, kGap = 20, kTopPadding = 33;

} // namespace

TfCashReceiptType::TfCashReceiptType()
    : TVoDialog(QStringLiteral("fCashReceiptType"), QStringLiteral("현금영수증 발급 선택"))
{
    pTitle->SetCaption(QStringLiteral("현금영수증 발급 선택"));
    // With this button hidden, the choice is made through the two buttons on the client panel.
    btnSysClose->hide();
    pBottom->hide();
    btnOk = ActionButton(pClient, QStringLiteral("btnOk"), QStringLiteral("소비자\n소득공제"), kRedColor);
    btnClose = ActionButton(pClient, QStringLiteral("btnClose"), QStringLiteral("사업자\n소득공제"), kBlueColor);
    for (TVoButton *button : {btnOk, btnClose}) {
        button->SetMinWidth(kButtonWidth);
        button->SetMinHeight(kButtonHeight);
    }
    btnOk->OnClick = [this](TVoButton *) { CloseWith(mrOk); };
    btnClose->OnClick = [this](TVoButton *) { CloseWith(mrCancel); };
    FormRealign();
}

TfCashReceiptType::~TfCashReceiptType()
{
    // Clearing the pointer makes the next AskCashReceiptType build a new dialog instead of using a
    // deleted one.
    if (fCashReceiptType == this)
        fCashReceiptType = nullptr;
}

void TfCashReceiptType::FirstShow()
{
    // Sizes are settled again before centring, which depends on them.
    FormRealign();
    CentreOverReference(this);
}

void TfCashReceiptType::FormRealign()
{
    const int titleHeight = StyleDialogFrame(pTitle, btnSysClose, pClient);
    const int pad = ScaleWidth(kPadding), gap = ScaleWidth(kGap), vpad = ScaleHeight(kTopPadding);
    // The designed sizes are kept as the minimum; the buttons are scaled from them.
    const int w = ScaleWidth(btnOk->MinWidth()), h = ScaleHeight(btnOk->MinHeight());
    btnOk->setGeometry(pad, vpad, w, h);
    btnClose->setGeometry(pad + w + gap, vpad, w, h);
    // The + 1 turns the last pixel into a width: unscaled, the second button spans 216 to 358, and
    // 358 + 1 + 53 = 412.
    resize(btnClose->geometry().right() + 1 + pad, titleHeight + h + 2 * vpad);
    AFirstAlign = false;
}

void TfCashReceiptType::PlaceFrame()
{
    // The bottom panel is hidden, so it gets no height.
    LayoutFrame(pTitle->height(), 0);
}

QString AskCashReceiptType()
{
    if (!fCashReceiptType)
        fCashReceiptType = new TfCashReceiptType;
    return fCashReceiptType->exec() == mrOk ? QStringLiteral("02") : QStringLiteral("01");
}
