/*
 * Draws a garment list's total and chosen counts in one of two designs fixed at construction: four
 * header tiles or two caption boxes. The constructor builds the widgets of one design and leaves
 * the pointers of the other null, so later code reaches them through tiles(), which picks by
 * m_wide. Show writes the two figures and Realign sets fonts and header heights. LayoutTiles
 * serves the tile design and LayoutStrip the box design; both end by placing the caller's buttons
 * in list order.
 */
#include "uGarmentCounts.h"

#include "foundation/uFunctionText.h"
#include "shell/uShellLook.h"
#include "uikit/uColorConverter.h"
#include "uikit/uCss.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <algorithm>

namespace {

constexpr TColor kBorderColor = 0xC9C9C9;

TVoStaticText *figure(QWidget *parent, TAlignment alignment)
{
    auto *text = new TVoStaticText(parent, QStringLiteral("0"));
    text->SetAlignment(alignment);
    text->SetLayout(tlCenter);
    text->SetAutoSize(false);
    text->SetColor(clWhite);
    return text;
}

void showFigure(TVoStaticText *text, qint64 value)
{
    text->Value1 = value;
    text->SetCaption(FormatAmount(value));
}

} // namespace

// Total and Choice are filled in by makeTile or makeBox through the pointer argument, so they can
// be given their object names only after those calls. The two empty tiles pass nullptr and get a
// header without a figure.
GarmentCounts::GarmentCounts(QWidget *bar, bool wide, const GarmentCountsLook &look)
    : m_bar(bar), m_wide(wide), m_look(look)
{
    if (wide) {
        pSearchCountP = makeTile(QStringLiteral("pSearchCountP"), QStringLiteral("수량"), Hex(0x8DC153), &Total);
        pEmpty01P = makeTile(QStringLiteral("pEmpty01P"), QString(), Hex(0x3BAEDA), nullptr);
        pEmpty02P = makeTile(QStringLiteral("pEmpty02P"), QString(), Hex(0xEDBC3B), nullptr);
        pChoiceCountP = makeTile(QStringLiteral("pChoiceCountP"), QStringLiteral("선택"), Hex(0xFF0000), &Choice);
        Total->setObjectName(QStringLiteral("lblSearchCount"));
        Choice->setObjectName(QStringLiteral("lblChoiceCount"));
    } else {
        epTotalCount = makeBox(QStringLiteral("epTotalCount"), QStringLiteral("수량"), &Total);
        epChoiceCount = makeBox(QStringLiteral("epChoiceCount"), QStringLiteral("선택"), &Choice);
        Total->setObjectName(QStringLiteral("edTotalCount"));
        Choice->setObjectName(QStringLiteral("edChoiceCount"));
    }
}

// The header panel is created before the figure, and LayoutTiles relies on that order when it
// takes part 0 as header and part 1 as figure. The header's name swaps the last letter of the
// tile's: "pSearchCountP" gives "pSearchCountL".
TVoShapePanel *GarmentCounts::makeTile(const QString &name, const QString &caption, TColor header,
                                       TVoStaticText **value)
{
    TVoShapePanel *tile = ShellPanel(m_bar, name, clWhite, kBorderColor, true);
    if (m_look.RoundedTiles) {
        tile->SetBorderType(btRgn);
        tile->SetRadius(2);
        tile->SetHeaderColor(header);
    }
    // The header caption and the figure are widgets of their own over the tile's two parts.
    TVoShapePanel *head = ShellPanel(tile, name.left(name.size() - 1) + QStringLiteral("L"), header);
    head->SetCaption(caption);
    head->SetFontColor(clWhite);
    if (value)
        *value = figure(tile, taCenter);
    return tile;
}

// As in makeTile, the caption must be created before the figure, because LayoutStrip addresses the
// two by position.
TVoShapePanel *GarmentCounts::makeBox(const QString &name, const QString &caption, TVoStaticText **value)
{
    TVoShapePanel *box = ShellPanel(m_bar, name, clWhite, kBorderColor, true);
    TVoShapePanel *label = ShellPanel(box, name + QStringLiteral("L"), Hex(0xF5F5F5), kBorderColor, true);
    label->SetCaption(caption);
    *value = figure(box, taRightJustify);
    (*value)->SetPadding(QMargins(0, 0, 6, 0));
    return box;
}

QList<TVoShapePanel *> GarmentCounts::tiles() const
{
    if (m_wide)
        return {pSearchCountP, pEmpty01P, pEmpty02P, pChoiceCountP};
    return {epTotalCount, epChoiceCount};
}

void GarmentCounts::Show(qint64 total, qint64 chosen)
{
    showFigure(Total, total);
    showFigure(Choice, chosen);
}

void GarmentCounts::Realign()
{
    const QString family = QStringLiteral("맑은 고딕");
    for (TVoShapePanel *tile : tiles()) {
        if (m_wide && m_look.RoundedTiles)
            tile->SetHeaderHeight(TSize::GetSummHeader());
        // Only direct children are visited. In the wide design the figures are told from the
        // headers by comparing pointers with Total and Choice.
        for (QWidget *part : tile->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!m_wide)
                part->setFont(TextFont(family, GetFontSize(13, 13, 15), true));
            else
                part->setFont(TextFont(family, part == Total || part == Choice ? GetFontSize(28, 28, 32)
                                                                               : GetFontSize(15, 15, 16),
                                       true));
        }
    }
}

// Falls back to a scaled 100 while the metrics give no positive tile width.
int GarmentCounts::TileWidth()
{
    return TSize::GetSummWidth() > 0 ? TSize::GetSummWidth() : ScaleWidth(100);
}

// Takes from the width the first margin, the tile slots and the gaps between them, never going
// below 0. With width 1000, tiles of 100, one spare slot and both margins 4 there are 5 slots:
// 1000 - 4 - 500 - 16 = 480.
int GarmentCounts::TilesRoom(int width, int spareSlots, int margin, int firstMargin)
{
    const int count = 4 + std::max(spareSlots, 1);
    return std::max(width - firstMargin - count * TileWidth() - (count - 1) * margin, 0);
}

int GarmentCounts::LayoutTiles(int width, int height, int spareSlots, int margin, int firstMargin,
                               const QList<TVoButton *> &buttons) const
{
    const int tileWidth = TileWidth();
    const int header = TSize::GetSummHeader() > 0 ? TSize::GetSummHeader() : height / 3;
    const int room = TilesRoom(width, spareSlots, margin, firstMargin);
    const int inset = m_look.TileInset;
    // Continues the example of TilesRoom: the room is 480, so the tiles start at 484, 588, 692 and
    // 796, and one button at 900 ends exactly at the right edge, 1000.
    int x = room + firstMargin;
    for (TVoShapePanel *tile : tiles()) {
        tile->setGeometry(x, 0, tileWidth, height);
        const QList<QWidget *> parts = tile->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        // An empty tile has a single part, hence the size checks. With inset 1, tile width 100 and
        // header 30, the caption takes y 1 to 29 and the figure starts at y 30, so the two meet
        // without a gap.
        if (!parts.isEmpty())
            parts[0]->setGeometry(QRect(0, 0, tileWidth, header).marginsRemoved(QMargins(inset, inset, inset, 0)));
        if (parts.size() > 1)
            parts[1]->setGeometry(
                QRect(0, header, tileWidth, height - header).marginsRemoved(QMargins(inset, inset - 1, inset, inset)));
        x += tileWidth + margin;
    }
    for (TVoButton *button : buttons) {
        button->setGeometry(x, 0, tileWidth, height);
        x += tileWidth + margin;
    }
    return room;
}

// The bar is placed in its parent's coordinates, but boxes and buttons in the bar's own, so the
// buttons have to be children of the bar. With a row height of 30, pad 5 and bottom 600, the strip
// is 40 high and its top is 560.
int GarmentCounts::LayoutStrip(int width, int bottom, int pad, int gap, const QList<TVoButton *> &buttons) const
{
    const int boxHeight = TGrid::GetRowHeight();
    const int stripHeight = boxHeight + 2 * pad;
    const int top = bottom - stripHeight;
    m_bar->setGeometry(0, top, width, stripHeight);
    const int boxWidth = ScaleWidth(200);
    const int label = boxWidth * 40 / 100;
    int x = 0;
    for (TVoShapePanel *box : tiles()) {
        box->setGeometry(x, pad, boxWidth, boxHeight);
        const QList<QWidget *> parts = box->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        parts[0]->setGeometry(0, 0, label, boxHeight);
        parts[1]->setGeometry(QRect(label, 0, boxWidth - label, boxHeight).marginsRemoved(m_look.BoxFigureMargins));
        x += boxWidth + gap;
    }
    PlaceButtonsRight(buttons, width, pad, boxHeight, ScaleWidth(110), gap);
    return top;
}

// Walks the list backwards so that the last button ends at the right edge. With right 500, width
// 110 and gap 4, two buttons stand at 390 and 276 and the result is 272; an empty list returns
// right unchanged.
int PlaceButtonsRight(const QList<TVoButton *> &buttons, int right, int y, int height, int buttonWidth, int gap)
{
    for (auto it = buttons.crbegin(); it != buttons.crend(); ++it) {
        right -= buttonWidth;
        (*it)->setGeometry(right, y, buttonWidth, height);
        right -= gap;
    }
    return right;
}
