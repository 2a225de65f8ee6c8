/*
 * Lets a number be typed or tapped into one edit and hands the text back when it is accepted.
 * EditOnNumberKeyboard fills the edit, runs the dialog and takes the text while the dialog still
 * exists. Key presses and input method text pass through eventFilter, which swallows what
 * CharAllowed refuses. The shared pointer is set by the constructor and cleared by the destructor,
 * so a later call knows whether to create a new keyboard.
 */
#include "uNumberKeyboard.h"

#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "uColorConverter.h"
#include "uCss.h"
#include "uFormStyle.h"
#include "uKeyPad.h"
#include "uScreenMetrics.h"
#include "uUiFonts.h"
#include "uVoButton.h"
#include "uVoEditPanel.h"
#include "uVoShapePanel.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

TfNumberKeyboard *fNumberKeyboard = nullptr;

TfNumberKeyboard::TfNumberKeyboard()
    : TVoDialog(QStringLiteral("fNumberKeyboard"), QStringLiteral("숫자입력"))
{
    fNumberKeyboard = this;
    pTitle->SetCaption(QStringLiteral("숫자입력"));
    pClient->setObjectName(QStringLiteral("pNumber"));
    pInput = new TVoEditPanel(pClient);
    pInput->setObjectName(QStringLiteral("pInput"));
    edInput = new QLineEdit(pInput);
    edInput->setObjectName(QStringLiteral("edInput"));
    edInput->setFrame(false);
    edInput->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Digits need no input method: the Korean input mode stays out of the edit.
    edInput->setAttribute(Qt::WA_InputMethodEnabled, false);
    fNumPad = new TfKeyPad(TKeyPadKind::Num, pClient);
    fNumPad->setObjectName(QStringLiteral("fNumPad"));
    btnOk = new TVoButton(pBottom, QStringLiteral("입력"));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->OnClick = [this](TVoButton *) { CloseWith(mrOk); };
    btnClose = new TVoButton(pBottom, QStringLiteral("닫기"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->OnClick = [this](TVoButton *) { CloseWith(mrCancel); };
    edInput->installEventFilter(this);
    new TNumPadEntry(this, fNumPad, edInput, true);
    FormRealign();
}

TfNumberKeyboard::~TfNumberKeyboard()
{
    // A newer keyboard may have replaced this one in the shared pointer, which must then stay.
    if (fNumberKeyboard == this)
        fNumberKeyboard = nullptr;
}

void TfNumberKeyboard::SetCaption(const QString &ACaption)
{
    pTitle->SetCaption(ACaption);
}

void TfNumberKeyboard::SetData(const QString &ANumber)
{
    // Text set from code raises no key event, so CharAllowed is not applied to it; the caller
    // decides what the edit starts with.
    edInput->setText(ANumber);
}

QString TfNumberKeyboard::Text() const
{
    return edInput->text();
}

bool TfNumberKeyboard::CharAllowed(QChar c)
{
    const char16_t u = c.unicode();
    // Digits outside Latin-1, such as the full-width U+FF11, are refused here.
    if (u > 0xFF)
        return false;
    return u == 8 || u == 9 || u == 13 || u == 25 || u == 27 || u == '.' || (u >= '0' && u <= '9');
}

void TfNumberKeyboard::FirstShow()
{
    // The result stands at cancel until something accepts the dialog.
    setResult(mrCancel);
    activateWindow();
    edInput->setFocus();
}

bool TfNumberKeyboard::eventFilter(QObject *watched, QEvent *event)
{
    // Every character counts: a key's text of several characters (a compose result) and an input
    // method's commit too, and no composition shows in the edit.
    const auto allowed = [](const QString &text) { return std::all_of(text.begin(), text.end(), &TfNumberKeyboard::CharAllowed); };
    if (watched == edInput && event->type() == QEvent::InputMethod) {
        const auto *input = static_cast<QInputMethodEvent *>(event);
        // True swallows the event. A commit of "12" without a composition passes, while "1a" is
        // dropped whole, not cut down to "1".
        return !input->preeditString().isEmpty() || !allowed(input->commitString());
    }
    if (watched == edInput && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Enter has to be taken before the character test: its character 13 is allowed and would
        // go on to the edit instead of accepting the dialog.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            CloseWith(mrOk);
            return true;
        }
        // Keys without text, such as the arrows, pass, since the test holds for an empty string.
        if (!allowed(text))
            return true;
    }
    return TVoDialog::eventFilter(watched, event);
}

void TfNumberKeyboard::FormRealign()
{
    const int keyFont = GetFontSize(20, 20, 22);
    setFont(TextFont(QStringLiteral("맑은 고딕"), GetFontSize(13, 13, 15)));
    StyleTitleBand(pTitle, btnSysClose, 0x68574F, ScaleHeight(gStyleConfig.TitleHeight));
    pClient->SetPadding(QMargins(ScaleWidth(10), ScaleHeight(5), ScaleWidth(10), ScaleHeight(5)));
    pClient->SetBorderColor(0x464646);
    pBottom->SetPadding(QMargins(ScaleWidth(10), 10, ScaleWidth(10), ScaleHeight(10)));
    pBottom->SetBorderColor(0x464646);
    const QMargins cp = pClient->Padding();

    edInput->setFont(TextFont(QStringLiteral("맑은 고딕"), keyFont, true));
    pInput->SetNormalBorderColor(0xC9C9C9);
    pInput->SetFocusBorderColor(0x5A5AFF);
    pInput->SetBorderType(btRgn);
    pInput->SetRadius(2);
    // The hint depends on the font, so the font is set first. The 8 added below leaves 4 pixels
    // above and below the edit inside its panel.
    const int editHeight = edInput->sizeHint().height();
    const int inputHeight = editHeight + 8;

    for (TVoButton *key : fNumPad->Keys()) {
        StyleKey(key, keyFont, true);
        // The same caption in both states keeps the label unchanged while a key is pressed.
        key->SetDownCaption(key->UpCaption());
    }
    // The last key shows an icon glyph. Its font is set after the loop, so that the styling given
    // to every key there does not replace it.
    fNumPad->Keys().last()->setFont(IconFont(keyFont));
    fNumPad->Realign(ScaleWidth(80), ScaleHeight(60), 5);
    // The pad decides the dialog's width, so it is realigned before its width is read. A pad 250
    // wide with padding of 10 gives 270.
    const int formWidth = cp.left() + fNumPad->width() + cp.right();
    pInput->setGeometry(cp.left(), cp.top(), fNumPad->width(), inputHeight);
    edInput->setGeometry(4, 4, pInput->width() - 8, editHeight);
    fNumPad->move(cp.left(), pInput->y() + inputHeight + 5);

    const QMargins bp = pBottom->Padding();
    const int bottomHeight = bp.top() + ScaleHeight(60) + bp.bottom();
    const int okRightMargin = 5;
    // For a width of 270 and padding of 10 this is (270 - 20 - 5) / 2 = 122; the second button
    // then starts at 270 - 10 - 122 = 138.
    const int buttonWidth = (formWidth - bp.left() - bp.right() - okRightMargin) / 2;
    StyleDialogButton(btnOk, 0x5B5FEE, GetFontSize(13, 13, 15), true);
    StyleDialogButton(btnClose, 0x958E8A, GetFontSize(13, 13, 15), true);
    btnOk->setGeometry(bp.left(), bp.top(), buttonWidth, ScaleHeight(60));
    btnClose->setGeometry(formWidth - bp.right() - buttonWidth, bp.top(), buttonWidth, ScaleHeight(60));
    pBottom->setFixedHeight(bottomHeight);
    // The pad's y is counted from the top of the content area and already holds the top padding,
    // the input box and the gap, so only the bottom padding is added.
    const int clientHeight = fNumPad->y() + fNumPad->height() + cp.bottom();
    setFixedSize(formWidth, pTitle->height() + clientHeight + bottomHeight);
    LayoutFrame(pTitle->height(), bottomHeight);
}

bool EditOnNumberKeyboard(QString &text)
{
    if (!fNumberKeyboard)
        fNumberKeyboard = new TfNumberKeyboard;
    TfNumberKeyboard *keyboard = fNumberKeyboard;
    keyboard->SetData(text);
    QString typed; // the keyboard frees itself when it closes
    // The signal comes while the keyboard is still alive, which makes it the moment to copy the
    // text. After exec returns the pointer must not be used, and a cancelled dialog leaves the
    // caller's text as it was.
    QObject::connect(keyboard, &QDialog::accepted, [&typed, keyboard] { typed = keyboard->Text(); });
    if (keyboard->exec() != mrOk)
        return false;
    text = typed;
    return true;
}
