/*
 * Holds an editor that trims its text to a byte limit and a floating panel that hands out
 * placeholder tokens. Every text change runs MessageLengthCheck, which counts, cuts if needed and
 * then reports through OnLengthChanged. The hint is handled apart from the text, as Qt's
 * placeholder, so it is never counted or returned. The panel knows no editor; its owner connects
 * OnToken.
 */
#include "uMsgEditor.h"

#include "uMsgLook.h"

#include "foundation/uParams.h"
#include "routines/uFunctionMessage.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"

#include <QFontMetrics>
#include <QTextCursor>

namespace {
// The editor's hint: a line break and the request to type, in grey (87, 87, 87).
const QString kHint = QStringLiteral("\n발송하실 메세지를 입력해 주세요");
// A caption's position is its index into gMsgPlaceholders, so both lists must keep the same order.
const QStringList kPlaceholderCaptions{QStringLiteral("고객명"), QStringLiteral("건수"), QStringLiteral("접수금액"),
                                       QStringLiteral("결제금액"), QStringLiteral("전일미수"), QStringLiteral("출고미수"),
                                       QStringLiteral("총미수")};
}

TMsgTextEdit::TMsgTextEdit(QWidget *parent) : QPlainTextEdit(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    document()->setDocumentMargin(5);
    QPalette palette = this->palette();
    palette.setColor(QPalette::PlaceholderText, QColor(87, 87, 87));
    setPalette(palette);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { MessageLengthCheck(); });
    // Gives Length() a valid value before any typing. The :: is needed because the member of the
    // same name hides the free function.
    m_length = ::MessageLengthCheck(QString(), m_kind);
}

void TMsgTextEdit::SetKind(TMsgKind kind)
{
    m_kind = kind;
    // A text that fits the old kind may be too long for the new one, so it is cut at once.
    MessageLengthCheck();
}

void TMsgTextEdit::SetHintShown(bool shown)
{
    m_hint = shown;
    MessageHint();
}

QString TMsgTextEdit::Text() const
{
    return NormalizeSmsText(toPlainText(), false);
}

void TMsgTextEdit::SetText(const QString &text)
{
    // Setting the text emits textChanged, so the limit has been applied and reported before the
    // caret moves to the end.
    setPlainText(NormalizeSmsText(text, false));
    moveCursor(QTextCursor::End);
    MessageHint();
}

void TMsgTextEdit::InsertAtCaret(const QString &text)
{
    textCursor().insertText(text);
    MessageHint();
}

void TMsgTextEdit::MessageLengthCheck()
{
    // setPlainText below emits textChanged and re-enters this method; without the flag a cut would
    // be counted and reported twice.
    if (m_checking)
        return;
    m_checking = true;
    m_length = ::MessageLengthCheck(toPlainText(), m_kind);
    if (m_length.Cut) {
        setPlainText(m_length.Text);
        // setPlainText puts the caret at the start, which would make further typing land before
        // the text.
        moveCursor(QTextCursor::End);
    }
    // Cleared before the report, so that a handler which changes the text gets a check of its own.
    m_checking = false;
    if (OnLengthChanged)
        OnLengthChanged(m_length);
}

void TMsgTextEdit::MessageHint()
{
    // Qt draws the hint only while the document is empty; it is taken away while the editor
    // has the focus, so a click into the empty editor clears it.
    const bool show = m_hint && !hasFocus() && toPlainText().trimmed().isEmpty();
    setPlaceholderText(show ? kHint : QString());
}

void TMsgTextEdit::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    // Qt has already updated hasFocus() when a focus event arrives, so the hint follows the new
    // state.
    MessageHint();
}

void TMsgTextEdit::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    MessageHint();
}

TMsgPlaceholderPanel::TMsgPlaceholderPanel(QWidget *parent) : TVoShapePanel(parent)
{
    setObjectName(QStringLiteral("spReplaceDiv"));
    SetColor(0xFFFFFF);
    SetBorderColor(MsgLook::kBorderColor);
    SetBorderType(btRect);
    for (int value = 0; value < 7; ++value) {
        TVoButton *button = MsgLook::Button(this, QStringLiteral("btnReplace%1").arg(value), kPlaceholderCaptions[value],
                                            MsgLook::kChoiceColor);
        button->Value1 = value;
        button->SetFocusEnable(false);
        button->setFocusPolicy(Qt::NoFocus);
        button->OnClick = [this](TVoButton *sender) {
            // Hidden before the token goes out, so the handler can move the focus with the panel
            // already gone.
            hide();
            if (OnToken)
                OnToken(gMsgPlaceholders[size_t(sender->Value1.toInt())]);
        };
        Buttons[size_t(value)] = button;
    }
    hide();
}

QSize TMsgPlaceholderPanel::FormRealign()
{
    const QFontMetrics metrics(TextFont(MsgLook::SmallPoints()));
    int width = 0;
    // The widest caption sets one width for both columns.
    for (const QString &caption : kPlaceholderCaptions)
        width = std::max(width, metrics.horizontalAdvance(caption) + ScaleWidth(16));
    const int height = ScaleHeight(30);
    for (int value = 0; value < 7; ++value) {
        TVoButton *button = Buttons[size_t(value)];
        button->setFont(TextFont(MsgLook::SmallPoints()));
        // Column is the remainder and row the quotient: value 5 goes to column 1, row 2, which for
        // buttons of 60 by 30 is x 68, y 72.
        button->setGeometry(4 + (value % 2) * (width + 4), 4 + (value / 2) * (height + 4), width, height);
    }
    // Seven buttons in pairs need four rows, the last half empty. Buttons of 60 by 30 give a panel
    // of 132 by 140.
    const QSize size(8 + 2 * width + 4, 8 + 4 * height + 3 * 4);
    resize(size);
    return size;
}
