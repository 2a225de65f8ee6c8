#pragma once

#include "foundation/uParams.h"
#include "uikit/uScreenLook.h"
#include "uikit/uVoEditPanel.h"

#include <QString>

#include <functional>

class QComboBox;
class QEvent;
class TWindowMessageEvent;
class QLineEdit;
class QObject;
class QWidget;
class TVoButton;
class TVoShapePanel;
class TVoStaticText;

// The controls the customer, caller-ID and delivery screens share beyond the common screen
// look: an edit in its frame with a keyboard button, plain labels and combos, and the windows
// that the screens notify through gArgs.EventHandler.
namespace CustomersLook {

// #RRGGBB of the design as the controls' $BBGGRR.
constexpr TColor Rgb(quint32 rgb)
{
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}
inline constexpr TColor kRed = ScreenLook::kSaveColor;
inline constexpr TColor kBlue = Rgb(0x095B9E);
inline constexpr TColor kGreen = Rgb(0x73B042);
inline constexpr TColor kSkyBlue = ScreenLook::kRowButtonColor;
inline constexpr TColor kGrey = ScreenLook::kCloseColor;
inline constexpr TColor kLightGrey = Rgb(0xCCCCCC);
inline constexpr TColor kTitle = ScreenLook::kScreenTitleColor;
inline constexpr TColor kDialogTitle = ScreenLook::kDialogTitleColor;
inline constexpr TColor kBorder = ScreenLook::kBorderColor;
inline constexpr TColor kFocusBorder = Rgb(0xFF5A5A);

// A white label on its row, black text; a row's layout sizes it.
TVoStaticText *TextLabel(QWidget *parent, const QString &name, const QString &text);
QComboBox *ListCombo(QWidget *parent, const QString &name);
// A light button with black text (the period buttons).
TVoButton *LightButton(QWidget *parent, const QString &name, const QString &caption);

// The window behind a gArgs.EventHandler value, or nullptr once it is gone (a posted message to
// it is then dropped, never sent to freed memory).
QObject *WindowOfHandle(quintptr handle);
quintptr HandleOf(QObject *window);

// The window message an event carries, or nullptr. The end of a move or resize of the main
// window (WM_EXITSIZEMOVE) first lays the screen out again, its updates locked meanwhile.
TWindowMessageEvent *ScreenMessage(QWidget *screen, QEvent *event, const std::function<void()> &realign);
void PostToHandle(quintptr handle, int message, qintptr wParam = 0, qintptr lParam = 0);

// One save of a screen: its running flag set and the busy box shown meanwhile; a failure shows
// error code 1 and is logged under the screen's unit and the routine. True when it was saved.
bool RunSave(bool &running, const QString &unit, const QString &routine, const std::function<void()> &save);

} // namespace CustomersLook

// An edit in its frame, the frame's border red while the edit has the focus, with an optional
// glyph button at the right end (the keyboards, the calendar, the search).
class TEditBox : public TVoEditPanel
{
    Q_OBJECT
public:
    TEditBox(QWidget *parent, const QString &editName, char16_t glyph = 0, char16_t secondGlyph = 0);

    QLineEdit *edit;
    TVoButton *button = nullptr;
    TVoButton *secondButton = nullptr;

    // In a row of boxes: the design width it takes when there is room, down to 60 % of it.
    void SetDesignSize(int width, int height);
    QSize sizeHint() const override;
    // Places the edit and the shown buttons (after a button was shown or hidden).
    void Realign();

protected:
    void resizeEvent(QResizeEvent *event) override;
};
