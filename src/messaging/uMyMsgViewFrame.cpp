/*
 * Previews one template and turns a release of the left mouse button on its title or text into a
 * posted message that carries the template's key. SetTemplate supplies key, kind, title and text;
 * the message type, delay and automatic-send values come through their own setters and are only
 * kept here for the receiver to read back. FormRealign must be called for the parts to get their
 * places.
 */
#include "uMyMsgViewFrame.h"

#include "uMsgLook.h"

#include "foundation/uParams.h"
#include "foundation/uShellMessages.h"
#include "foundation/uWindowMessage.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoShapePanel.h"

#include <QMouseEvent>
#include <QPlainTextEdit>

TfrmMyMsgViewFrame::TfrmMyMsgViewFrame(QWidget *parent) : QWidget(parent)
{
    pBorder = MsgLook::TilePanel(this);
    lblMsgTitle = new TVoShapePanel(pBorder);
    lblMsgTitle->setObjectName(QStringLiteral("lblMsgTitle"));
    lblMsgTitle->SetColor(0xF7F7F7);
    lblMsgTitle->SetBorderColor(MsgLook::kBorderColor);
    lblMsgTitle->SetBorderView(bvBottom);
    lblMsgTitle->SetAlignment(taLeftJustify);
    lblMsgTitle->SetPadding(QMargins(5, 0, 5, 0));
    lblMsgTitle->SetFontColor(0x000000);
    edMessage = new QPlainTextEdit(pBorder);
    edMessage->setObjectName(QStringLiteral("edMessage"));
    edMessage->setReadOnly(true);
    edMessage->setFrameShape(QFrame::NoFrame);
    edMessage->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    edMessage->document()->setDocumentMargin(5);
    edMessage->viewport()->setCursor(Qt::PointingHandCursor);
    // A text edit receives its mouse events on the viewport, so the filter has to sit there and
    // not on the edit itself.
    edMessage->viewport()->installEventFilter(this);
    // A click on the preview leaves the keyboard focus where it was.
    edMessage->setFocusPolicy(Qt::NoFocus);
    lblMsgTitle->installEventFilter(this);
    FieldsClear();
}

// The kind is kept in the title's Value1, so this makes it 0 again. The key and the parent handle
// stay.
void TfrmMyMsgViewFrame::FieldsClear()
{
    lblMsgTitle->SetCaption(QString());
    lblMsgTitle->Value1 = 0;
    lblMsgTitle->Value2 = 0;
    lblMsgTitle->Value3 = 0;
    edMessage->clear();
    AMsgDiv.clear();
    AReservedDiv = 0;
    AAutoSend = 0;
}

void TfrmMyMsgViewFrame::FormRealign()
{
    const QSize size(ScaleWidth(169), ScaleHeight(145));
    resize(size);
    pBorder->setGeometry(0, 0, size.width(), size.height());
    lblMsgTitle->setFont(TextFont(MsgLook::SmallPoints(), true));
    lblMsgTitle->setGeometry(1, 1, size.width() - 2, ScaleHeight(28));
    edMessage->setFont(TextFont(MsgLook::SmallPoints()));
    edMessage->setGeometry(1, lblMsgTitle->height() + 1, size.width() - 2, size.height() - lblMsgTitle->height() - 2);
}

int TfrmMyMsgViewFrame::Kind() const
{
    return lblMsgTitle->Value1.toInt();
}

QString TfrmMyMsgViewFrame::Title() const
{
    return lblMsgTitle->Caption();
}

QString TfrmMyMsgViewFrame::Message() const
{
    return edMessage->toPlainText();
}

void TfrmMyMsgViewFrame::SetTemplate(qint64 idx, int kind, const QString &subject, const QString &message)
{
    setObjectName(QStringLiteral("frmMyMsgViewFrame%1").arg(idx, 8, 10, QLatin1Char('0')));
    setProperty("key", idx);
    lblMsgTitle->Value1 = kind;
    // Kinds 1 to 8 take their title from the name table and ignore the subject; any other kind
    // shows the subject.
    lblMsgTitle->SetCaption(kind >= 1 && kind <= 8 ? gTemplateDivNames[size_t(kind)] : subject);
    edMessage->setPlainText(message);
}

void TfrmMyMsgViewFrame::edMessageClick()
{
    if (AParentHandle)
        PostWindowMessage(AParentHandle, UM_TEMPLATE_CHOSEN, qintptr(property("key").toLongLong()));
}

bool TfrmMyMsgViewFrame::eventFilter(QObject *watched, QEvent *event)
{
    // Only the left release is consumed; presses and the wheel still reach the widgets, so long
    // text can be scrolled.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        edMessageClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
