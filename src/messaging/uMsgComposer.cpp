/*
 * Ties the kind buttons, the editor, its byte counter and the placeholder menu together through
 * callbacks. A pressed kind goes to the editor, which recounts its text and reports the length to
 * the counter label; a chosen placeholder goes from the menu to the caret. The callbacks hold this
 * object's address, so it must stay in place and outlive the widgets' use of them.
 */
#include "uMsgComposer.h"

#include "uMsgEditor.h"
#include "uMsgLook.h"

#include "uikit/uImeMode.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QLineEdit>

void TMsgComposer::AddKindButtons(QWidget *parent, std::function<void(TVoButton *pressed)> pressed)
{
    KindButtons = MsgLook::KindButtons(parent, [this, pressed = std::move(pressed)](TVoButton *sender) {
        // The buttons may be built before AddEditor has made the editor, so it can still be null.
        if (Message)
            Message->SetKind(Kind());
        if (pressed)
            pressed(sender);
    });
}

void TMsgComposer::AddEditor(QWidget *page, QWidget *menuParent, TCounter counter)
{
    Subject = MsgLook::Edit(page, QStringLiteral("edSubject"), QStringLiteral("제목을 입력해 주세요"), 10);
    SetImeMode(Subject, imSHanguel);
    Message = new TMsgTextEdit(page);
    Message->setObjectName(QStringLiteral("edMessage"));
    SetImeMode(Message, imSHanguel);
    Replace = MsgLook::Button(page, QStringLiteral("btnReplace"), QStringLiteral("특수기능"), MsgLook::kGreyColor);
    Replace->SetFocusEnable(false);
    if (counter == TCounter::OneLabel) {
        Length = MsgLook::Label(page, QStringLiteral("lblMessageLength"), QStringLiteral("0/90 Byte"), taRightJustify);
        // The editor reports nothing while it is constructed, so the label's initial caption
        // stands until the first change of text or kind.
        Message->OnLengthChanged = [this](const TEditorLength &length) { Length->SetCaption(ByteCounterText(length)); };
    } else {
        Length = MsgLook::Label(page, QStringLiteral("lblLength"), QStringLiteral("0/90"), taRightJustify);
        Unit = MsgLook::Label(page, QStringLiteral("lblByte"), QStringLiteral(" Byte"), taLeftJustify);
        Message->OnLengthChanged = [this](const TEditorLength &length) {
            Length->SetCaption(QStringLiteral("%1/%2").arg(length.Count).arg(length.Limit));
        };
    }
    Menu = new TMsgPlaceholderPanel(menuParent);
    Menu->OnToken = [this](const QString &token) {
        Message->InsertAtCaret(token);
        Message->setFocus();
    };
    Replace->OnClick = [this](TVoButton *) { ToggleMenu(); };
}

TMsgKind TMsgComposer::Kind() const
{
    if (KindButtons[mkLms]->Down())
        return mkLms;
    if (KindButtons[mkMms]->Down())
        return mkMms;
    // SMS is also the answer when no button is down.
    return mkSms;
}

void TMsgComposer::SetKind(TMsgKind kind)
{
    KindButtons[size_t(kind)]->SetDown(true);
}

void TMsgComposer::ToggleMenu()
{
    Menu->setVisible(!Menu->isVisible());
    // Siblings created later would otherwise cover the menu.
    Menu->raise();
}

void TMsgComposer::PlaceMenu()
{
    // The menu must be laid out first because its height sets the position: with the button at y
    // 200 and a height of 140, the menu goes to 59 and leaves one free pixel row.
    const QSize size = Menu->FormRealign();
    const QPoint button = Replace->mapTo(Menu->parentWidget(), QPoint(0, 0));
    Menu->move(button.x(), button.y() - size.height() - 1);
}
