/*
 * Shows a message with a single button and can close itself after a set time. setMessage stores
 * the text, look and interval but leaves the timer stopped; FirstShow starts it, so the countdown
 * begins when the box appears. The button and the timer both end in CloseWith(mrOk), so the caller
 * cannot tell which one closed it.
 */
#include "uAlertBox.h"

#include "uCaptionText.h"
#include "uCss.h"
#include "uFormStyle.h"
#include "foundation/uMessageBoxes.h"
#include "uScreenMetrics.h"
#include "uVoButton.h"
#include "uVoShapePanel.h"

#include <QTimer>

TfAlertBox *fAlertBox = nullptr;

TfAlertBox::TfAlertBox()
    : TMessageDialog(QStringLiteral("fAlertBox"), QStringLiteral("경고"))
{
    btnClose = new TVoButton(pBottom, QStringLiteral("확인"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->OnClick = [this](TVoButton *) { CloseWith(mrOk); };
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] {
        Timer1->stop();
        CloseWith(mrOk);
    });
    FormRealign();
}

TfAlertBox::~TfAlertBox()
{
    // Another instance may be the one in the global, so it is cleared only when it points here.
    if (fAlertBox == this)
        fAlertBox = nullptr;
}

void TfAlertBox::setMessage(const QString &msg, TAlertStyle alertStyle, int closeTimeMills)
{
    pClient->SetCaption(msg.isEmpty() ? QStringLiteral(" ") : BackslashNToCrLf(msg));
    pClient->ResizeWindow();
    m_alertStyle = alertStyle;
    FormRealign();
    Timer1->stop();
    // Zero or a negative time becomes 0, which FirstShow reads as no automatic closing.
    Timer1->setInterval(closeTimeMills > 0 ? closeTimeMills : 0);
}

void TfAlertBox::FirstShow()
{
    pTitle->SetCaption(kApplicationTitle);
    btnClose->setFocus();
    if (Timer1->interval() != 0)
        Timer1->start();
}

void TfAlertBox::FormRealign()
{
    const bool error = m_alertStyle == alError;
    const int barHeight = SizeToMessage(error ? 0x5B5FEE : 0x68574F, ScaleHeight(10), ScaleWidth(10));
    StyleDialogButton(btnClose, error ? 0x5B5FEE : 0x958E8A, GetFontSize(13, 13, 15), true);
    const QMargins barPad = pBottom->Padding();
    btnClose->setGeometry(barPad.left(), barPad.top(), width() - barPad.left() - barPad.right(),
                          barHeight - barPad.top() - barPad.bottom());
    CentreOverReference(this);
}
