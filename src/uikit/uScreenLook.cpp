/*
 * Builds the styled widgets that screens have in common, so that their colors, fonts and borders
 * agree. WhiteScreen prepares a whole screen and gets its band from TitleBand, while the other
 * builders each return one widget for the caller to place. The remaining functions open the
 * keyboard, measure a combo box and choose the object that messages go to.
 */
#include "uScreenLook.h"

#include "uChildForms.h"
#include "uColorConverter.h"
#include "uCss.h"
#include "uFormStyle.h"
#include "uNumberBox.h"
#include "uScreenMetrics.h"
#include "uUiFonts.h"
#include "uVoButton.h"
#include "uVoShapePanel.h"

#include "uKeyboard.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace ScreenLook {

int FontPoints()
{
    return GetFontSize(13, 13, 15);
}

TVoShapePanel *CaptionPanel(QWidget *parent, const QString &caption, int width, int height)
{
    auto *panel = new TVoShapePanel(parent);
    panel->SetCaption(caption);
    panel->SetColor(kCaptionColor);
    panel->SetBorderColor(kBorderColor);
    panel->SetFontColor(clWhite);
    panel->setFont(TextFont(FontPoints(), true));
    // The size is taken as given, in pixels; scaling is up to the caller, unlike the title band,
    // which scales its own height.
    panel->resize(width, height);
    return panel;
}

TVoButton *OptionButton(QWidget *parent, const QString &name, const QString &caption, bool allowUp)
{
    auto *button = new TVoButton(parent, caption);
    button->setObjectName(name);
    button->setFont(TextFont(FontPoints()));
    button->SetRadius(2);
    button->SetBorderWidth(1);
    button->SetUpColor(clWhite);
    button->SetHoverColor(0xF7F7F7);
    button->SetDownColor(kRowButtonColor);
    button->SetUpBorderColor(kBorderColor);
    button->SetHoverBorderColor(kBorderColor);
    button->SetDownBorderColor(AdjustLuminance(kRowButtonColor, 95));
    button->SetUpFontColor(clBlack);
    button->SetHoverFontColor(clBlack);
    button->SetDownFontColor(clWhite);
    button->SetAllowUp(allowUp);
    button->SetGroupIndex(1);
    return button;
}

TVoButton *ActionButton(QWidget *parent, const QString &name, const QString &caption, TColor face)
{
    auto *button = new TVoButton(parent, caption);
    button->setObjectName(name);
    StyleDialogButton(button, face, FontPoints(), false);
    // Radius and border come after StyleDialogButton so that they hold over its styling.
    button->SetRadius(2);
    button->SetBorderWidth(1);
    return button;
}

QLineEdit *NumberField(QWidget *parent, const QString &name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setFont(TextFont(FontPoints()));
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *validator = new QDoubleValidator(edit);
    // Standard notation keeps out exponents such as 1e5. A minus sign, which the validator alone
    // would take, is stopped by the number box's key filter.
    validator->setNotation(QDoubleValidator::StandardNotation);
    edit->setValidator(validator);
    // The empty refusal means a digit past the maximum length is dropped without a message; true
    // admits one decimal point.
    MakeNumberBox(edit, QString(), true);
    return edit;
}

// The close button comes back through closeGlyph, replacing whatever the pointer held. It has no
// click handler yet, so the caller must set one.
TVoShapePanel *TitleBand(QWidget *parent, const QString &caption, TColor face, TVoButton *&closeGlyph)
{
    auto *title = new TVoShapePanel(parent);
    title->setObjectName(QStringLiteral("pTitle"));
    closeGlyph = new TVoButton(title, QString(QChar(kGlyphClose)));
    closeGlyph->setObjectName(QStringLiteral("btnSysClose"));
    StyleTitleBand(title, closeGlyph, face, ScaleHeight(35));
    title->SetCaption(caption);
    closeGlyph->SetHoverFontColor(0x0080FF);
    return title;
}

TVoShapePanel *WhiteScreen(QWidget *screen, const QString &name, const QString &windowTitle, const QString &caption,
                           TVoButton *&closeGlyph)
{
    screen->setObjectName(name);
    screen->setWindowTitle(windowTitle);
    SetFormStyle(screen);
    // Without this a screen shown as a child widget would not paint the white Window color set
    // below.
    screen->setAutoFillBackground(true);
    QPalette palette = screen->palette();
    palette.setColor(QPalette::Window, Qt::white);
    screen->setPalette(palette);
    TVoShapePanel *band = TitleBand(screen, caption, kScreenTitleColor, closeGlyph);
    // Going through close() lets the screen's own close event run, where it can still refuse.
    closeGlyph->OnClick = [screen](TVoButton *) { screen->close(); };
    return band;
}

bool EditOnKeyboard(QString &text, int imeMode, bool masked, int maxLength)
{
    // The counter's one keyboard; one still left masked by a password opens plain.
    if (fKeyboard)
        fKeyboard->edInputText->setEchoMode(QLineEdit::Normal);
    // The mode is cast without a range check, so the caller must pass a TImeMode value. The
    // leading :: picks the global function over this one of the same name.
    return ::EditOnKeyboard(text, TImeMode(imeMode), masked, maxLength);
}

int ComboBoxWidth(QComboBox *box, const QStringList &texts)
{
    QStringList shown = texts;
    // The condition tests texts, not shown: shown grows in the loop, and testing it would stop
    // after the first item. When texts are given, the box's own items are ignored.
    for (int i = 0; texts.isEmpty() && i < box->count(); ++i)
        shown << box->itemText(i);
    // The box needs its final font before this call, since the widths are measured with it.
    const QFontMetrics metrics(box->font());
    int widest = 0;
    for (const QString &text : shown)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    QStyleOptionComboBox option;
    option.initFrom(box);
    // Texts 40, 72 and 55 wide give a content width of 72, to which the style adds its frame and
    // arrow.
    return box->style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, metrics.height()), box).width();
}

QObject *DefaultMessageTarget(QWidget *screen)
{
    if (QWidget *main = MainForm())
        return main;
    // This is null for a screen without a parent, so the caller must expect that when there is no
    // main form.
    return screen->parentWidget();
}

} // namespace ScreenLook
