/*
 * Builds the buttons, panels and title frame that shell screens share. GlyphButton starts from
 * ShellButton and overrides part of its look, and ShellScreenFrame puts both kinds of control
 * together for a whole screen. No sizes or positions are set here; the caller places what it gets.
 */
#include "uShellLook.h"

#include "uikit/uColorConverter.h"
#include "uikit/uCss.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

TVoButton *ShellButton(QWidget *parent, const QString &objectName, const QString &caption, TColor face,
                       int fontPoints, bool bold)
{
    auto *button = new TVoButton(parent, caption);
    button->setObjectName(objectName);
    button->setFont(TextFont(fontPoints, bold));
    button->SetBorderType(btRgn);
    button->SetRadius(2);
    button->SetUpColor(face);
    // Pressed and resting faces are the same colour, so only hovering changes the face.
    button->SetDownColor(face);
    button->SetHoverColor(AdjustLuminance(face, 90));
    // The three setters share one signature, so a list of member pointers gives all three states
    // the same colour.
    for (auto set : {&TVoButton::SetUpBorderColor, &TVoButton::SetDownBorderColor, &TVoButton::SetHoverBorderColor})
        (button->*set)(AdjustLuminance(face, 95));
    for (auto set : {&TVoButton::SetUpFontColor, &TVoButton::SetDownFontColor, &TVoButton::SetHoverFontColor})
        (button->*set)(clWhite);
    SetButtonCaption(button, caption);
    return button;
}

TVoButton *GlyphButton(QWidget *parent, const QString &objectName, const QString &glyph, TColor face, int points)
{
    auto *button = ShellButton(parent, objectName, glyph, face, points);
    // These settings override what ShellButton has just set, so they must follow that call: the
    // icon font replaces the text font, and hovering recolours the glyph instead of the face.
    button->setFont(IconFont(points));
    button->SetHoverColor(face);
    // Hex swaps the red and blue bytes: 0xFF8000 reaches the control as 0x0080FF.
    button->SetHoverFontColor(Hex(0xFF8000));
    for (auto set : {&TVoButton::SetUpBorderColor, &TVoButton::SetDownBorderColor, &TVoButton::SetHoverBorderColor})
        (button->*set)(Hex(0xC9C9C9));
    button->SetBorderWidth(1);
    button->SetFocusEnable(false);
    return button;
}

TVoShapePanel *ShellPanel(QWidget *parent, const QString &objectName, TColor color, TColor border, bool withBorder)
{
    auto *panel = new TVoShapePanel(parent);
    panel->setObjectName(objectName);
    panel->SetColor(color);
    panel->SetBorderType(withBorder ? btRect : btNone);
    if (withBorder) {
        panel->SetBorderColor(border);
        panel->SetBorderWidth(1);
    }
    return panel;
}

void SetButtonCaption(TVoButton *button, const QString &caption)
{
    button->SetUpCaption(caption);
    button->SetDownCaption(caption);
    button->SetHoverCaption(caption);
}

void ShellScreenFrame(QWidget *screen, const QString &caption, TColor face, TColor border, TVoShapePanel *&title,
                      TVoButton *&close, TVoShapePanel *&client)
{
    title = ShellPanel(screen, QStringLiteral("pTitle"), face, border, true);
    title->SetCaption(caption);
    title->SetAlignment(taLeftJustify);
    title->SetFontColor(clWhite);
    // The title has to exist first, as it is the parent of the close button.
    close = GlyphButton(title, QStringLiteral("btnSysClose"), QString(QChar(kGlyphClose)), face, GetFontSize(19, 19, 21));
    // Goes through QWidget::close, so the screen's own closeEvent still runs and can refuse.
    close->OnClick = [screen](TVoButton *) { screen->close(); };
    client = ShellPanel(screen, QStringLiteral("pClient"), clWhite, border, false);
}
