#pragma once

#include "uMsgSendData.h"

#include "uikit/uVoShapePanel.h"

#include <QPlainTextEdit>

#include <array>
#include <functional>

class TVoButton;

// The message editor of the composer and of the template tiles: it keeps its text within the
// byte limit of the kind, cutting what goes over, and reports the count after every change.
// With the input hint on, the grey hint stands in the empty editor while it has no focus.
class TMsgTextEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit TMsgTextEdit(QWidget *parent = nullptr);

    TMsgKind Kind() const { return m_kind; }
    void SetKind(TMsgKind kind);
    void SetHintShown(bool shown);
    // The text without the hint.
    QString Text() const;
    void SetText(const QString &text);
    // Puts the text at the caret in place of any selection.
    void InsertAtCaret(const QString &text);
    TEditorLength Length() const { return m_length; }
    // Counts the text against the kind's limit, cuts it when over, and reports.
    void MessageLengthCheck();

    std::function<void(const TEditorLength &)> OnLengthChanged;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void MessageHint();

    TMsgKind m_kind = mkSms;
    TEditorLength m_length;
    bool m_hint = false;
    bool m_checking = false;
};

// The seven placeholder buttons, floating over an editor while shown; a press hides the panel
// and hands out the button's token.
class TMsgPlaceholderPanel : public TVoShapePanel
{
    Q_OBJECT
public:
    explicit TMsgPlaceholderPanel(QWidget *parent);
    // Sizes the buttons to their captions, two a row; returns the panel's size.
    QSize FormRealign();
    std::array<TVoButton *, 7> Buttons{};
    std::function<void(const QString &token)> OnToken;
};
