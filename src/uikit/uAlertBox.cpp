#include "uAlertBox.h"

#include "uCaptionText.h"
#include "uColorConverter.h"
#include "uCss.h"
#include "uFormStyle.h"
#include "foundation/uMessageBoxes.h"
#include "uScreenMetrics.h"
#include "uUiFonts.h"
#include "uVoButton.h"
#include "uVoShapePanel.h"

#include <QTimer>

TfAlertBox *fAlertBox = nullptr;

TfAlertBox::TfAlertBox()
    : TVoDialog(QStringLiteral("fAlertBox"), QStringLiteral("경고"))
{
    pClient->SetSingleLine(false);
    pClient->SetAlignment(taLeftJustify);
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
    const TColor titleColor = error ? 0x5B5FEE : 0x68574F;
    setFont(TextFont(QStringLiteral("맑은 고딕"), GetFontSize(13, 13, 15)));
    StyleTitleBand(pTitle, btnSysClose, titleColor, ScaleHeight(35));

    pClient->setFont(TextFont(QStringLiteral("맑은 고딕"), GetFontSize(13, 13, 15)));
    pClient->SetFontColor(clBlack);
    pClient->SetPadding(QMargins(30, ScaleHeight(5), 30, ScaleHeight(10)));
    pClient->SetBorderColor(0x464646);

    pBottom->SetPadding(QMargins(ScaleWidth(10), 0, ScaleWidth(10), ScaleHeight(10)));
    pBottom->SetBorderColor(0x464646);
    StyleDialogButton(btnClose, error ? 0x5B5FEE : 0x958E8A, GetFontSize(13, 13, 15), true);
    const int barHeight = ScaleHeight(40) + pBottom->Padding().top() + pBottom->Padding().bottom();
    pBottom->setFixedHeight(barHeight);

    const QMargins pad = pClient->Padding();
    const int w = std::max(310, pClient->TextWidth() + pad.left() + pad.right());
    const int h = std::max(240, pClient->TextHeight() + pad.top() + pad.bottom() + pTitle->height() + barHeight);
    setFixedSize(w, h);
    LayoutFrame(pTitle->height(), barHeight);
    const QMargins barPad = pBottom->Padding();
    btnClose->setGeometry(barPad.left(), barPad.top(), w - barPad.left() - barPad.right(),
                          barHeight - barPad.top() - barPad.bottom());
    CentreOverReference(this);
}
