/*
 * Builds and styles the captions, cells, toggles, buttons, edit fields and combo boxes of the
 * device screens. The builders return the widget for the caller to place; TitleBand and EditPanel
 * also hand back a second widget through a reference parameter, while StyleDialogFrame works on
 * widgets that exist already. Fonts and scaled sizes are worked out once, when the widget is
 * styled, and nothing here updates them afterwards.
 */
#include "uDeviceLook.h"

#include "uColorConverter.h"
#include "uCss.h"
#include "uFormStyle.h"
#include "uImeMode.h"
#include "uKeyboard.h"
#include "uScreenMetrics.h"
#include "uUiFonts.h"
#include "uVoButton.h"
#include "uVoEditPanel.h"
#include "uVoShapePanel.h"
#include "uCellKeyboard.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>

namespace DeviceLook {

int TextPoints()
{
    return ScreenLook::FontPoints();
}

int TogglePoints()
{
    return GetFontSize(15, 15, 16);
}

TVoShapePanel *RowCaption(QWidget *parent, const QString &name, const QString &caption)
{
    auto *panel = new TVoShapePanel(parent);
    panel->setObjectName(name);
    panel->SetCaption(caption);
    panel->SetColor(kCaptionColor);
    panel->SetBorderColor(kBorderColor);
    panel->SetFontColor(clWhite);
    // Only a caption with a line break in it may take more than one line.
    panel->SetSingleLine(!caption.contains(u'\n'));
    panel->setFont(TextFont(QStringLiteral("맑은 고딕"), TextPoints(), true));
    return panel;
}

TVoShapePanel *Cell(QWidget *parent, const QString &name, const QString &caption, bool bold)
{
    auto *panel = new TVoShapePanel(parent);
    panel->setObjectName(name);
    panel->SetCaption(caption);
    panel->SetColor(clWhite);
    panel->SetBorderColor(kBorderColor);
    panel->SetFontColor(clBlack);
    panel->setFont(TextFont(QStringLiteral("맑은 고딕"), TextPoints(), bold));
    return panel;
}

TVoButton *Toggle(QWidget *parent, const QString &name, const QString &caption, TColor downColor, bool allowUp, int group,
                  bool round)
{
    // An empty caption stands for the check glyph, which needs the icon font at its own point
    // size; a text caption takes the bold text font.
    const bool glyph = caption.isEmpty();
    auto *button = new TVoButton(parent, glyph ? QString(QChar(kGlyphCheck)) : caption);
    button->setObjectName(name);
    button->setFont(glyph ? IconFont(TogglePoints()) : TextFont(QStringLiteral("맑은 고딕"), TextPoints(), true));
    // All three states carry the same caption, so a toggle shows its state by colour alone.
    button->SetDownCaption(button->UpCaption());
    button->SetHoverCaption(button->UpCaption());
    button->SetUpColor(kToggleUpColor);
    // The shades are derived from the face: 0xBBBBBB at 90 percent gives 0xA8A8A8 for the hover
    // face, and at 95 percent 0xB1B1B1 for the borders.
    button->SetHoverColor(AdjustLuminance(kToggleUpColor, 90));
    button->SetDownColor(downColor);
    button->SetUpBorderColor(AdjustLuminance(kToggleUpColor, 95));
    button->SetHoverBorderColor(AdjustLuminance(kToggleUpColor, 95));
    button->SetDownBorderColor(AdjustLuminance(ColorToRGBValue(downColor), 95));
    button->SetUpFontColor(clWhite);
    button->SetHoverFontColor(clWhite);
    button->SetDownFontColor(clWhite);
    button->SetBorderWidth(1);
    button->SetBorderType(round ? btCircle : btRgn);
    button->SetRadius(2);
    button->SetAllowUp(allowUp);
    // A group of its own unless a group is given.
    static int nextGroup = 1000;
    // The counter is shared by all toggles and moves on only when no group is given: the first
    // such toggle gets 1000, the next 1001. Groups chosen by callers should stay below 1000 to
    // keep clear of these.
    button->SetGroupIndex(group > 0 ? group : nextGroup++);
    return button;
}

TVoButton *ActionButton(QWidget *parent, const QString &name, const QString &caption, TColor face)
{
    auto *button = new TVoButton(parent, caption);
    button->setObjectName(name);
    StyleDialogButton(button, face, TextPoints(), true);
    button->SetSingleLine(!caption.contains(u'\n'));
    return button;
}

TVoShapePanel *TitleBand(QWidget *parent, const QString &caption, TColor face, TVoButton *&closeGlyph)
{
    // closeGlyph is passed on by reference, so the shared function can set the caller's pointer;
    // only the border colour is added here.
    TVoShapePanel *title = ScreenLook::TitleBand(parent, caption, face, closeGlyph);
    title->SetBorderColor(kBorderColor);
    return title;
}

// Returns the scaled height given to the title band, so that the caller can place the content
// beneath it.
int StyleDialogFrame(TVoShapePanel *title, TVoButton *closeGlyph, TVoShapePanel *client)
{
    const int height = ScaleHeight(35);
    StyleTitleBand(title, closeGlyph, kDialogTitleColor, height);
    // The bytes run blue, green, red, so 0x0080FF is red 255, green 128, blue 0: an orange.
    closeGlyph->SetHoverFontColor(0x0080FF);
    client->SetBorderColor(kDialogBorderColor);
    // The top side is left out, as the title band closes the frame there.
    client->SetBorderView(bvLeft | bvRight | bvBottom);
    return height;
}

// The panel draws the border in its normal and focus colours, so the line edit inside has its own
// frame switched off. The edit parameter is output only: its old value is overwritten with the new
// field, which is a child of the panel.
TVoEditPanel *EditPanel(QWidget *parent, const QString &name, QLineEdit *&edit, int tag, bool keyboard)
{
    auto *panel = new TVoEditPanel(parent);
    panel->setObjectName(name);
    panel->SetNormalBorderColor(kBorderColor);
    panel->SetFocusBorderColor(0x5A5AFF); // #FF5A5A
    panel->SetNormalBorderWidth(1);
    panel->SetFocusBorderWidth(1);
    panel->SetBorderType(btRgn);
    panel->SetRadius(2);
    panel->Value1 = tag;
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(4, 2, 2, 2);
    layout->setSpacing(2);
    edit = new QLineEdit(panel);
    edit->setFrame(false);
    edit->setFont(TextFont(QStringLiteral("맑은 고딕"), TextPoints()));
    layout->addWidget(edit, 1);
    if (keyboard) {
        auto *button = new TVoButton(panel, QString(QChar(kGlyphKeyboard)));
        button->setObjectName(QStringLiteral("btnKeyboard"));
        button->setFont(IconFont(GetFontSize(20, 20, 22)));
        button->SetBorderType(btNone);
        button->SetUpColor(clWhite);
        button->SetDownColor(clWhite);
        button->SetHoverColor(clWhite);
        button->SetUpFontColor(0xFFAE48); // #48AEFF
        button->SetDownFontColor(0xFFAE48);
        button->SetHoverFontColor(0x0080FF);
        button->SetFocusEnable(false);
        // Pressing the glyph must not take the keyboard focus away from the field.
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedWidth(ScaleWidth(34));
        layout->addWidget(button);
    }
    panel->ResizeWindow(); // binds the glyph's click to the panel's edit-button event
    return panel;
}

QComboBox *FixedCombo(QWidget *parent, const QString &name, const QStringList &items)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(false);
    // Filling an empty combo box makes Qt select the first item, here before the caller can
    // connect to any signal; with an empty list the current index stays -1.
    combo->addItems(items);
    combo->setFont(TextFont(QStringLiteral("맑은 고딕"), TextPoints()));
    return combo;
}

// The input mode is read from the field at each call. The leading :: picks the global function
// with two arguments, which does the work.
void EditFieldOnKeyboard(QLineEdit *field)
{
    ::EditFieldOnKeyboard(field, ImeMode(field));
}

} // namespace DeviceLook
