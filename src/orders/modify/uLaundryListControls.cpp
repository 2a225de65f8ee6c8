#include "uLaundryListControls.h"

#include "orders/reception/uLaundry01Look.h"
#include "uikit/uColorConverter.h"
#include "uikit/uCss.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoEditPanel.h"

#include <QLineEdit>

#include <algorithm>

namespace LaundryListControls {

int Points()
{
    return GetFontSize(13, 13, 15);
}

TVoButton *GlyphButton(QWidget *parent, const QString &name, char16_t glyph)
{
    auto *button = new TVoButton(parent, QString(QChar(glyph)));
    button->setObjectName(name);
    button->setFont(IconFont(GetFontSize(20, 20, 22)));
    button->SetUpCaption(button->Caption());
    button->SetDownCaption(button->Caption());
    button->SetHoverCaption(button->Caption());
    button->SetUpColor(clWhite);
    button->SetDownColor(clWhite);
    button->SetHoverColor(clWhite);
    button->SetUpFontColor(RGBColor(72, 174, 255));
    button->SetDownFontColor(RGBColor(72, 174, 255));
    button->SetHoverFontColor(RGBColor(255, 128, 0));
    button->SetFocusEnable(false);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

TVoEditPanel *EditPanel(QWidget *parent, const QString &name, QLineEdit *&edit, const QString &editName,
                        TVoButton *&button, const QString &buttonName, char16_t glyph, int maxLength, bool readOnly)
{
    auto *panel = new TVoEditPanel(parent);
    panel->setObjectName(name);
    panel->SetNormalBorderColor(LaundryLook::kBorderColor);
    panel->SetFocusBorderColor(RGBColor(255, 90, 90));
    panel->SetBorderType(btRgn);
    panel->SetRadius(2);
    edit = new QLineEdit(panel);
    edit->setObjectName(editName);
    edit->setFrame(false);
    edit->setMaxLength(maxLength);
    edit->setReadOnly(readOnly);
    edit->setFont(TextFont(Points()));
    button = GlyphButton(panel, buttonName, glyph);
    return panel;
}

void PlaceInPanel(TVoEditPanel *panel, QLineEdit *edit, TVoButton *button)
{
    const int h = panel->height();
    const int side = std::max(h - 4, 0);
    button->setGeometry(panel->width() - side - 3, 2, side, side);
    edit->setGeometry(5, 3, std::max(button->x() - 8, 0), std::max(h - 6, 0));
}

} // namespace LaundryListControls
