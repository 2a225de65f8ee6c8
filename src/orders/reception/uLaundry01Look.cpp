/*
 * Builds the cells, labels and buttons of the laundry screens and computes the wide design's top
 * band. The makers return a child of the given parent, already named, coloured and given its font,
 * and the caller only has to place it. FlatButton gets its look from StyleFlatButton, which can
 * also restyle an existing button. WideTopBandOf creates no widget and returns only measures.
 */
#include "uLaundry01Look.h"

#include "uikit/uColorConverter.h"
#include "uikit/uCss.h"
#include "uikit/uFormStyle.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <algorithm>

namespace LaundryLook {

TVoShapePanel *CaptionCell(QWidget *parent, const QString &name, const QString &caption)
{
    auto *cell = new TVoShapePanel(parent);
    cell->setObjectName(name);
    cell->SetCaption(caption);
    cell->SetColor(kCaptionColor);
    cell->SetBorderColor(kBorderColor);
    cell->SetFontColor(clWhite);
    cell->setFont(TextFont(FontPoints(), true));
    return cell;
}

TVoStaticText *ValueCell(QWidget *parent, const QString &name, const QString &text)
{
    auto *cell = new TVoStaticText(parent, text);
    cell->setObjectName(name);
    cell->SetAutoSize(false);
    cell->SetColor(clWhite);
    cell->SetFontColor(clBlack);
    cell->SetPadding(QMargins(4, 0, 4, 0));
    cell->setFont(TextFont(FontPoints()));
    return cell;
}

void StyleFlatButton(TVoButton *button, TColor face, int points, bool bold)
{
    StyleDialogButton(button, face, points, bold);
    // The radius and border width are set after StyleDialogButton, so these two values hold
    // whatever that call chose.
    button->SetRadius(2);
    button->SetBorderWidth(1);
}

TVoButton *FlatButton(QWidget *parent, const QString &name, const QString &caption, TColor face, int points, bool bold)
{
    auto *button = new TVoButton(parent, caption);
    button->setObjectName(name);
    StyleFlatButton(button, face, points, bold);
    return button;
}

TVoButton *CheckButton(QWidget *parent, const QString &name, int group, bool allowUp, TColor down)
{
    constexpr TColor up = 0xBBBBBB;
    auto *button = new TVoButton(parent, QString(QChar(kGlyphCheck)));
    button->setObjectName(name);
    button->setFont(IconFont(GetFontSize(15, 15, 16)));
    // All three states show the same check glyph, so only the colours tell a pressed check from a
    // released one.
    button->SetDownCaption(button->UpCaption());
    button->SetHoverCaption(button->UpCaption());
    button->SetUpColor(up);
    button->SetHoverColor(AdjustLuminance(up, 90));
    button->SetDownColor(down);
    button->SetUpBorderColor(AdjustLuminance(up, 95));
    button->SetHoverBorderColor(AdjustLuminance(up, 95));
    button->SetDownBorderColor(AdjustLuminance(down, 95));
    button->SetUpFontColor(clWhite);
    button->SetHoverFontColor(clWhite);
    button->SetDownFontColor(clWhite);
    button->SetBorderWidth(1);
    button->SetRadius(2);
    button->SetGroupIndex(group);
    button->SetAllowUp(allowUp);
    button->SetFocusEnable(false);
    return button;
}

TVoStaticText *RowLabel(QWidget *parent, const QString &name, const QString &text, int points, TColor color)
{
    auto *label = new TVoStaticText(parent, text);
    label->setObjectName(name);
    label->SetAutoSize(false);
    label->SetColor(color);
    label->SetFontColor(clBlack);
    label->setFont(TextFont(points));
    return label;
}

WideTopBand WideTopBandOf(int width)
{
    const bool large = gStyleConfig.AppWidth >= 1900;
    WideTopBand band;
    band.Gap = large ? 10 : 4;
    band.Lead = large ? 25 : 4;
    // A box never narrower than its caption ("정상금액") and the button's "접수완료" need.
    constexpr int kLeastBox = 84;
    // Small-window example with a width of 1000: (1000 - 640 - 28 - 4) / 5 gives 65, which is
    // raised to 84. The inner max keeps the upper bound from falling below the lower one, which
    // std::clamp requires.
    band.BoxWidth = std::clamp((width - 640 - 7 * band.Gap - band.Lead) / 5, kLeastBox, std::max(TSize::GetSummWidth(), kLeastBox));
    // The panel takes what the boxes leave, less one gap at the right edge: 1000 - 440 - 4 = 556
    // in that example. Under a width of 644 the floor of 200 applies and the last box runs past
    // the edge.
    band.PanelWidth = std::max(width - (band.Lead + 5 * band.BoxWidth + 4 * band.Gap) - band.Gap, 200);
    return band;
}

} // namespace LaundryLook
