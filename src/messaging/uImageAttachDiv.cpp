/*
 * Offers two large buttons for the source of a picture and keeps the answer in AChoice. Each
 * button stores its number before closing with mrOk, so the result code alone doesn't tell them
 * apart and the caller reads GetChoice. FormRealign sizes the dialog around the buttons, and
 * FirstShow repeats it before centring.
 */
#include "uImageAttachDiv.h"

#include "uMsgLook.h"

#include "foundation/uMessageBoxes.h"
#include "uikit/uFormStyle.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

TfImageAttachDiv *fImageAttachDiv = nullptr;

TfImageAttachDiv::TfImageAttachDiv() : TVoDialog(QStringLiteral("fImageAttachDiv"), QStringLiteral("이미지 첨부 선택"))
{
    fImageAttachDiv = this;
    btnOk = MsgLook::Button(pClient, QStringLiteral("btnOk"), QStringLiteral("PC 파일 선택"), MsgLook::kChoiceColor);
    btnClose = MsgLook::Button(pClient, QStringLiteral("btnClose"), QStringLiteral("직접촬영"), MsgLook::kChoiceColor);
    btnOk->SetRadius(8);
    btnClose->SetRadius(8);
    btnOk->OnClick = [this](TVoButton *) {
        AChoice = 0;
        CloseWith(mrOk);
    };
    btnClose->OnClick = [this](TVoButton *) {
        AChoice = 1;
        CloseWith(mrOk);
    };
    FormRealign();
}

TfImageAttachDiv::~TfImageAttachDiv()
{
    // A newer instance may have taken the pointer over, and it must then stay.
    if (fImageAttachDiv == this)
        fImageAttachDiv = nullptr;
}

void TfImageAttachDiv::FirstShow()
{
    AChoice = 0;
    FormRealign();
    CentreOverReference(this);
}

void TfImageAttachDiv::FormRealign()
{
    StyleTitleBand(pTitle, btnSysClose, MsgLook::kDialogColor, ScaleHeight(35));
    pTitle->SetCaption(QStringLiteral("이미지 첨부 선택"));
    const int side = ScaleHeight(110);
    const int gap = 10;
    btnOk->setGeometry(gap, gap, ScaleWidth(150), side);
    // QRect::right() is the last pixel inside, hence + 1: a button at 10 that is 150 wide ends at
    // 159, and the next starts at 170.
    btnClose->setGeometry(btnOk->geometry().right() + 1 + gap, gap, ScaleWidth(150), side);
    pBottom->setFixedHeight(1);
    setFixedSize(btnClose->geometry().right() + 1 + gap, pTitle->height() + side + 2 * gap + pBottom->height());
    LayoutFrame(pTitle->height(), pBottom->height());
}
