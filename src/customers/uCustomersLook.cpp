/*
 * Builds the shared labels, combos, light buttons and framed edits of the customer screens, and
 * carries messages and saves for them. A window handle here is the widget's address as a number:
 * HandleOf produces it, and PostToHandle has WindowOfHandle search the existing widgets for it
 * before posting. RunSave turns an exception from a save into an error box and a false result.
 * TEditBox places its edit and buttons itself on every resize, without a layout.
 */
#include "uCustomersLook.h"

#include "foundation/uErrorCode.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uWindowMessage.h"
#include "uikit/uRunGuard.h"
#include "uikit/uChildForms.h"
#include "uikit/uColorConverter.h"
#include "uikit/uScreenLook.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoStaticText.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

namespace CustomersLook {

TVoStaticText *TextLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new TVoStaticText(parent, text);
    label->setObjectName(name);
    label->SetColor(clWhite);
    label->SetFontColor(clBlack);
    label->setFont(TextFont(ScreenLook::FontPoints()));
    label->SetAutoSize(false);
    label->resize(label->sizeHint());
    return label;
}

QComboBox *ListCombo(QWidget *parent, const QString &name)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setFont(TextFont(ScreenLook::FontPoints()));
    return combo;
}

TVoButton *LightButton(QWidget *parent, const QString &name, const QString &caption)
{
    TVoButton *button = ScreenLook::ActionButton(parent, name, caption, kLightGrey);
    for (auto set : {&TVoButton::SetUpFontColor, &TVoButton::SetDownFontColor, &TVoButton::SetHoverFontColor})
        (button->*set)(clBlack);
    return button;
}

QObject *WindowOfHandle(quintptr handle)
{
    if (handle == 0)
        return nullptr;
    // The number is compared, not dereferenced, so a handle left over from a destroyed widget is
    // not followed. The match relies on QObject being the first base of QWidget, which gives both
    // pointers the same address. Objects that are not widgets are not found, although HandleOf
    // accepts them.
    for (QWidget *widget : QApplication::allWidgets())
        if (reinterpret_cast<quintptr>(widget) == handle)
            return widget;
    return nullptr;
}

quintptr HandleOf(QObject *window)
{
    return reinterpret_cast<quintptr>(window);
}

TWindowMessageEvent *ScreenMessage(QWidget *screen, QEvent *event, const std::function<void()> &realign)
{
    if (event->type() != TWindowMessageEvent::eventType())
        return nullptr;
    RealignOnSizeMove(screen, event, realign);
    // The type test above makes this cast valid. The result is the same event, not a copy, so it
    // must not be kept after the handler returns.
    return static_cast<TWindowMessageEvent *>(event);
}

bool RunSave(bool &running, const QString &unit, const QString &routine, const std::function<void()> &save)
{
    RunGuard guard(running);
    ShowIngBox(QString());
    bool saved = false;
    try {
        save();
        // Reached only when save returned without throwing. The result therefore says that no
        // exception came, not that any row was changed.
        saved = true;
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, unit, routine, 0, e);
    }
    CloseIngBox();
    return saved;
}

void PostToHandle(quintptr handle, int message, qintptr wParam, qintptr lParam)
{
    if (QObject *window = WindowOfHandle(handle))
        PostWindowMessage(window, message, wParam, lParam);
}

} // namespace CustomersLook

TEditBox::TEditBox(QWidget *parent, const QString &editName, char16_t glyph, char16_t secondGlyph)
    : TVoEditPanel(parent)
{
    using namespace CustomersLook;
    // The first two characters of the name are taken as a prefix and replaced: "edName" gives the
    // frame "epName" and the buttons "btnName" and "btnNameDel".
    setObjectName(QStringLiteral("ep") + editName.mid(2));
    SetColor(clWhite);
    SetRadius(2);
    SetBorderType(btRgn);
    SetNormalBorderColor(kBorder);
    SetFocusBorderColor(kFocusBorder);
    edit = new QLineEdit(this);
    edit->setObjectName(editName);
    edit->setFrame(false);
    edit->setFont(TextFont(ScreenLook::FontPoints()));
    const auto glyphButton = [this](char16_t code, const QString &name) {
        auto *b = new TVoButton(this, QString(QChar(code)));
        b->setObjectName(name);
        b->SetBorderType(btNone);
        for (auto set : {&TVoButton::SetUpColor, &TVoButton::SetDownColor, &TVoButton::SetHoverColor})
            (b->*set)(clWhite);
        b->SetUpFontColor(Rgb(0x48AEFF));
        b->SetDownFontColor(Rgb(0x48AEFF));
        b->SetHoverFontColor(Rgb(0xFF8000));
        b->SetFocusEnable(false);
        b->setFont(IconFont(ScreenLook::FontPoints() + 2));
        return b;
    };
    // A glyph of 0 creates no button and leaves the pointer null, so code using button or
    // secondButton has to test it first.
    if (glyph)
        button = glyphButton(glyph, QStringLiteral("btn") + editName.mid(2));
    if (secondGlyph)
        secondButton = glyphButton(secondGlyph, QStringLiteral("btn") + editName.mid(2) + QStringLiteral("Del"));
}

void TEditBox::SetDesignSize(int width, int height)
{
    // Kept as a property for sizeHint to read. A design width of 200 allows 120 to 200, and
    // updateGeometry makes the surrounding layout ask for the hint again.
    setProperty("designWidth", width);
    setMinimumWidth(width * 6 / 10);
    setMaximumWidth(width);
    setFixedHeight(height);
    updateGeometry();
}

QSize TEditBox::sizeHint() const
{
    const int design = property("designWidth").toInt();
    return QSize(design > 0 ? design : 100, height());
}

void TEditBox::resizeEvent(QResizeEvent *event)
{
    TVoEditPanel::resizeEvent(event);
    Realign();
}

void TEditBox::Realign()
{
    const int h = height();
    const int square = std::max(h - 4, 10);
    int right = width() - 2;
    for (TVoButton *b : {button, secondButton}) {
        // isHidden, unlike isVisible, lets a button count before its window is first shown. A
        // button hidden on purpose gives its room to the edit.
        if (b && !b->isHidden()) {
            right -= square;
            b->setGeometry(right, 2, square, square);
        }
    }
    // With a frame of 200 by 39 the squares are 35: the first button sits at 163, the second to
    // its left at 128, and the edit gets 128 - 8 = 120. The lower limits of 10 keep the sizes
    // positive in a tiny frame.
    edit->setGeometry(6, 3, std::max(right - 8, 10), h - 6);
}
