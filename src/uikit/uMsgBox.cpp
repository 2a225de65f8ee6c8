#include "uMsgBox.h"

#include "uCaptionText.h"
#include "uColorConverter.h"
#include "uCss.h"
#include "uFormStyle.h"
#include "foundation/uMessageBoxes.h"
#include "uScreenMetrics.h"
#include "uUiFonts.h"
#include "uVoButton.h"
#include "uVoShapePanel.h"

TfMsgBox *fMsgBox = nullptr;

TfMsgBox::TfMsgBox()
    : TVoDialog(QStringLiteral("fMsgBox"), QStringLiteral("메시지박스"))
{
    pClient->SetSingleLine(false);
    pClient->SetAlignment(taLeftJustify);
    btnOk = new TVoButton(pBottom, QStringLiteral("예"));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->OnClick = [this](TVoButton *) { CloseWith(mrOk); };
    btnClose = new TVoButton(pBottom, QStringLiteral("아니요"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->OnClick = [this](TVoButton *) { CloseWith(mrCancel); };
    FormRealign();
}

TfMsgBox::~TfMsgBox()
{
    if (fMsgBox == this)
        fMsgBox = nullptr;
}

void TfMsgBox::setMessage(const QString &msg)
{
    pClient->SetCaption(BackslashNToCrLf(msg));
    FormRealign();
}

void TfMsgBox::FirstShow()
{
    pTitle->SetCaption(kApplicationTitle);
}

void TfMsgBox::FormRealign()
{
    setFont(TextFont(QStringLiteral("맑은 고딕"), GetFontSize(13, 13, 15)));
    StyleTitleBand(pTitle, btnSysClose, 0x68574F, ScaleHeight(35));
    pClient->SetPadding(QMargins(30, ScaleHeight(5), 30, ScaleHeight(5)));
    pClient->SetBorderColor(0x464646);
    pBottom->SetPadding(QMargins(ScaleHeight(10), 0, ScaleHeight(10), ScaleHeight(10)));
    pBottom->SetBorderColor(0x464646);
    StyleDialogButton(btnOk, 0x5B5FEE, GetFontSize(13, 13, 15), false);
    StyleDialogButton(btnClose, 0x958E8A, GetFontSize(13, 13, 15), true);
    pClient->setFont(TextFont(QStringLiteral("맑은 고딕"), GetFontSize(13, 13, 15)));
    pClient->SetFontColor(clBlack);
    const int barHeight = ScaleHeight(40) + pBottom->Padding().top() + pBottom->Padding().bottom();
    pBottom->setFixedHeight(barHeight);

    const QMargins pad = pClient->Padding();
    const int w = std::max(310, pClient->TextWidth() + pad.left() + pad.right());
    const int h = std::max(240, pClient->TextHeight() + pad.top() + pad.bottom() + pTitle->height() + barHeight);
    setFixedSize(w, h);
    LayoutFrame(pTitle->height(), barHeight);
    const QMargins barPad = pBottom->Padding();
    const int okRightMargin = 5;
    const int buttonWidth = (w - barPad.left() - barPad.right() - okRightMargin) / 2;
    const int buttonHeight = barHeight - barPad.top() - barPad.bottom();
    btnOk->setGeometry(barPad.left(), barPad.top(), buttonWidth, buttonHeight);
    btnClose->setGeometry(w - barPad.right() - buttonWidth, barPad.top(), buttonWidth, buttonHeight);
}
