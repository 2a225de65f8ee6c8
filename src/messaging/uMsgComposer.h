#pragma once

#include "uMsgServiceData.h"

#include <array>
#include <functional>

class QLineEdit;
class QWidget;
class TMsgPlaceholderPanel;
class TMsgTextEdit;
class TVoButton;
class TVoShapePanel;

// The message composer that the send screen and the template tiles of the settings screen
// share: the SMS/LMS/MMS buttons that give the editor its byte limit, the subject, the editor
// with its byte counter, and "특수기능" with the placeholder menu that puts a placeholder at
// the caret. Each host builds the parts where its layout wants them and places them itself.
class TMsgComposer
{
public:
    // How the count stands: "0/90 Byte" in one label, or the count and " Byte" side by side.
    enum class TCounter { OneLabel, CountAndUnit };

    // The kind buttons on parent; `pressed` runs for the one pressed, once the editor has its kind.
    void AddKindButtons(QWidget *parent, std::function<void(TVoButton *pressed)> pressed);
    // The subject, the editor, "특수기능" and the counter on page; the menu on menuParent, where
    // it may stand out of the page above the button.
    void AddEditor(QWidget *page, QWidget *menuParent, TCounter counter);

    TMsgKind Kind() const;
    // Presses the button of the kind.
    void SetKind(TMsgKind kind);
    void ToggleMenu();
    // Puts the menu above "특수기능" in menuParent's coordinates.
    void PlaceMenu();

    std::array<TVoButton *, 3> KindButtons{};
    QLineEdit *Subject = nullptr;
    TMsgTextEdit *Message = nullptr;
    TVoButton *Replace = nullptr;
    TVoShapePanel *Length = nullptr;
    TVoShapePanel *Unit = nullptr; // only with CountAndUnit
    TMsgPlaceholderPanel *Menu = nullptr;
};
