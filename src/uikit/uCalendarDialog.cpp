/*
 * Builds the common frame of the date dialogs: the constructor makes the two buttons, StyleFrame
 * sets paddings and the height of the bottom bar, and FinishLayout sizes the form from those
 * values. StyleFrame therefore has to run before FinishLayout. Accepting passes through the
 * subclass's CanAccept, cancelling does not.
 */
#include "uCalendarDialog.h"

#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "uCss.h"
#include "uFormStyle.h"
#include "uScreenMetrics.h"
#include "uUiFonts.h"
#include "uVoButton.h"
#include "uVoShapePanel.h"

#include <QDate>

TCalendarDialog::TCalendarDialog(const QString &formName, const QString &caption)
    : TVoDialog(formName, caption)
{
    btnOk = new TVoButton(pBottom, QStringLiteral("선택"));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->OnClick = [this](TVoButton *) {
        if (CanAccept())
            CloseWith(mrOk);
    };
    btnClose = new TVoButton(pBottom, QStringLiteral("취소"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->OnClick = [this](TVoButton *) { CloseWith(mrCancel); };
}

QString TCalendarDialog::TodayTitle()
{
    const QDate today = QDate::currentDate();
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday, so Monday reads entry 0 and Sunday entry
    // 6.
    return QStringLiteral("Today %1 (%2)").arg(today.toString(QStringLiteral("yyyy.MM.dd")), gDayNames[today.dayOfWeek() - 1]);
}

bool TCalendarDialog::Refuse(const QString &message)
{
    ShowMessage(message, 1, 0);
    // The constant false lets a CanAccept show its reason and refuse in one return statement.
    return false;
}

void TCalendarDialog::StyleFrame(int clientTopPadding)
{
    setFont(TextFont(QStringLiteral("맑은 고딕"), GetFontSize(13, 13, 15)));
    StyleTitleBand(pTitle, btnSysClose, 0x68574F, ScaleHeight(35));
    pClient->SetPadding(QMargins(ScaleHeight(10), clientTopPadding, ScaleHeight(10), ScaleHeight(10)));
    pClient->SetBorderColor(0x464646);
    pBottom->SetPadding(QMargins(ScaleWidth(10), clientTopPadding, ScaleWidth(10), ScaleHeight(10)));
    pBottom->SetBorderColor(0x464646);
    // Includes the padding set above, so the padding has to come first.
    pBottom->setFixedHeight(ScaleHeight(40) + pBottom->Padding().top() + pBottom->Padding().bottom());
    // The two buttons of the bar in one font: the choice beside the close, never smaller.
    StyleDialogButton(btnOk, 0x5B5FEE, GetFontSize(15, 18, 20), true);
    StyleDialogButton(btnClose, 0x958E8A, GetFontSize(15, 18, 20), true);
}

void TCalendarDialog::FinishLayout(int contentWidth, int contentHeight)
{
    const QMargins cp = pClient->Padding();
    // The bottom bar's height already contains its own padding; only the client's is added here.
    setFixedSize(contentWidth + cp.left() + cp.right(), pTitle->height() + contentHeight + cp.top() + cp.bottom() + pBottom->height());
    LayoutFrame(pTitle->height(), pBottom->height());
    const QMargins bp = pBottom->Padding();
    const int w = ScaleWidth(125), h = ScaleHeight(40);
    btnClose->setGeometry(width() - bp.right() - w, bp.top(), w, h);
    // Placed from the x of btnClose, which must be positioned first.
    btnOk->setGeometry(btnClose->x() - 5 - w, bp.top(), w, h);
}
