/*
 * Asks a yes/no question, with each button closing the dialog with its own result. The layout runs
 * once in the constructor and again for each new message, because the dialog's width, and so the
 * buttons' widths, follow the text.
 */
#include "uMsgBox.h"

#include "uCaptionText.h"
#include "uCss.h"
#include "uFormStyle.h"
#include "foundation/uMessageBoxes.h"
#include "uScreenMetrics.h"
#include "uVoButton.h"
#include "uVoShapePanel.h"

TfMsgBox *fMsgBox = nullptr;

TfMsgBox::TfMsgBox()
    : TMessageDialog(QStringLiteral("fMsgBox"), QStringLiteral("메시지박스"))
{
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
    // Another box may have taken the shared pointer by now; it is left alone then.
    if (fMsgBox == this)
        fMsgBox = nullptr;
}

void TfMsgBox::setMessage(const QString &msg)
{
    // Line breaks must be real before FormRealign measures the text.
    pClient->SetCaption(BackslashNToCrLf(msg));
    FormRealign();
}

void TfMsgBox::FirstShow()
{
    pTitle->SetCaption(kApplicationTitle);
}

void TfMsgBox::FormRealign()
{
    const int barHeight = SizeToMessage(0x68574F, ScaleHeight(5), ScaleHeight(10));
    StyleDialogButton(btnOk, 0x5B5FEE, GetFontSize(13, 13, 15), false);
    StyleDialogButton(btnClose, 0x958E8A, GetFontSize(13, 13, 15), true);
    const int w = width();
    const QMargins barPad = pBottom->Padding();
    const int okRightMargin = 5;
    // With a width of 310 and side padding of 10 this is (310 - 20 - 5) / 2 = 142. The second
    // button is placed from the right edge, so the odd pixel widens the gap to 6.
    const int buttonWidth = (w - barPad.left() - barPad.right() - okRightMargin) / 2;
    const int buttonHeight = barHeight - barPad.top() - barPad.bottom();
    btnOk->setGeometry(barPad.left(), barPad.top(), buttonWidth, buttonHeight);
    btnClose->setGeometry(w - barPad.right() - buttonWidth, barPad.top(), buttonWidth, buttonHeight);
}
