// The reception frame laid out, in the normal and in the wide arrangement.
#include "uLaundryRegisterFrame.h"

#include "uCustomerFrame01.h"
#include "uGoodsPanel.h"
#include "uLaundry01Look.h"
#include "uReceptionGrid.h"

#include "uikit/uCss.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <cmath>

using namespace LaundryLook;

namespace {

// The designed widths of the thirteen shown columns, the minimum widths after the first layout.
const QList<int> kNormalWidths = {29, 36, 84, 120, 74, 61, 59, 35, 35, 56, 65, 74, 75};
// Must keep the same thirteen positions as the normal list. These add up to 748 against 803 there,
// since the wide grid shares its width with the goods panel beside it.
const QList<int> kWideWidths = {29, 36, 71, 119, 76, 60, 60, 35, 37, 40, 54, 61, 70};

} // namespace

// Moves and sizes the controls without touching fonts; those change in FormRealign alone. Both
// paths end in the same layout method, so the two give the same picture.
void TfrmLaundryRegisterFrame::resizeEvent(QResizeEvent *event)
{
    TLaundryTabFrame::resizeEvent(event);
    if (m_wide)
        layoutWide();
    else
        layoutNormal();
}

// Sets all fonts first and lays out afterwards. The order matters because both layouts measure the
// tag number with the font of lblTagNo, and the wide one measures pTagNoL too.
void TfrmLaundryRegisterFrame::FormRealign()
{
    const int points = FontPoints();
    setFont(TextFont(points));
    frmCustomer01->FormRealign();
    cxGrid01->setFont(TextFont(points));
    cxGrid01->SetAutoHeight(m_wide);
    // Set on the first run only, so later realignments leave the minimum widths alone.
    if (AFirstRealign)
        cxGrid01->SetMinimumWidths(m_wide ? kWideWidths : kNormalWidths);
    const int tagPoints = GetFontSize(15, 15, 16);
    pTagNoL->setFont(TextFont(tagPoints, true));
    lblTagNo->setFont(TextFont(tagPoints, true));
    if (m_wide) {
        const int summaryPoints = GetFontSize(15, 18, 20);
        for (TVoShapePanel *caption : m_totalCaptions)
            caption->setFont(TextFont(summaryPoints));
        for (TVoStaticText *value : {lblRegisterCount, lblRegisterAmount, lblRegisterDiscountAmt, lblRegisterTotalAmt})
            value->setFont(TextFont(summaryPoints));
        StyleFlatButton(btnOK, kOkColor, GetFontSize(15, 22, 25), true);
        StyleFlatButton(btnPrint, kPrintColor, GetFontSize(13, 13, 15), true);
        StyleFlatButton(btnNoPrint, kNoPrintColor, GetFontSize(13, 13, 15), true);
    } else {
        // Index 0 is the header of the totals column, larger and bold; the four captions after it
        // are smaller and plain.
        for (int i = 0; i < m_totalCaptions.size(); ++i)
            m_totalCaptions[i]->setFont(TextFont(i == 0 ? GetFontSize(19, 19, 19) : GetFontSize(14, 14, 14), i == 0));
        for (TVoStaticText *value : {lblRegisterCount, lblRegisterAmount, lblRegisterDiscountAmt, lblRegisterTotalAmt})
            value->setFont(TextFont(GetFontSize(19, 19, 19)));
        // Each button is restyled with the colour it already has, so the three colours given in
        // the constructor survive.
        for (TVoButton *button : {btnOK, btnPrint, btnNoPrint})
            StyleFlatButton(button, button->UpColor(), GetFontSize(15, 15, 15), true);
    }
    // Repeated after the styling so that the two-line captions of the pay-later buttons hold in
    // either design.
    for (TVoButton *button : {btnOK, btnPrint, btnNoPrint})
        button->SetSingleLine(false);
    if (m_wide)
        layoutWide();
    else
        layoutNormal();
    AFirstRealign = false;
}

// Called by both layouts and by rowsChanged, since position depends on the grid and visibility on
// the rows. The wide design has a strip of its own for the panel and shows it always.
void TfrmLaundryRegisterFrame::placeTagPanel()
{
    if (m_wide) {
        pTagNextTagNo->show();
        return;
    }
    const QRect grid = cxGrid01->geometry();
    // Centres the panel on the grid: with a grid 800 wide at left 0 and a panel of 200, it starts
    // at 300. Size and grid geometry must be set before this call.
    pTagNextTagNo->move(grid.left() + (grid.width() - pTagNextTagNo->width()) / 2,
                        grid.top() + (grid.height() - pTagNextTagNo->height()) / 2);
    pTagNextTagNo->setVisible(m_rows.RecordCount() == 0);
    pTagNextTagNo->raise();
}

void TfrmLaundryRegisterFrame::layoutNormal()
{
    const int w = width();
    const int top = ScaleHeight(5);
    frmCustomer01->setGeometry(0, top, w, frmCustomer01->HeightAt(w));
    // The goods panel reports the height it needs at this width. It is asked first because the
    // panel hangs from the bottom edge and the grid gets what remains between it and the customer
    // panel.
    const int goodsHeight = cxPageControl1->FormRealign(w);
    cxPageControl1->setGeometry(0, height() - goodsHeight, w, goodsHeight);

    // QRect::bottom() is the last row inside the rectangle, hence the 1. A panel at 5 with height
    // 100 has bottom 104, so the grid starts at 110 when the gap is 5.
    const int gridTop = frmCustomer01->geometry().bottom() + 1 + ScaleHeight(5);
    const int gridHeight = std::max(cxPageControl1->y() - ScaleHeight(5) - gridTop, 40);
    const int rightWidth = int(std::lround(0.14 * w));
    cxGrid01->setGeometry(0, gridTop, w - rightWidth - ScaleWidth(5), gridHeight);
    pRight->setGeometry(w - rightWidth, gridTop, rightWidth, gridHeight);

    // The header, the four totals and the three buttons; on a short screen the rows give way.
    const int margin = ScaleHeight(5);
    const int headerHeight = ScaleHeight(35);
    // Unscaled, a grid height of 400 gives (400 - 35 - 15) / 5 = 70, cut to 45; a height of 200
    // gives 30. The upper bound is held at 26 or more because std::clamp needs it no smaller than
    // the lower one.
    const int buttonHeight = std::clamp((gridHeight - headerHeight - 3 * margin) / 5, 26, std::max(ScaleHeight(45), 26));
    // Takes what the header and two button rows leave, split over four totals: at height 200 with
    // buttons of 30 that is 90 / 4 = 22.
    const int rowHeight = std::clamp((gridHeight - headerHeight - 2 * buttonHeight - 3 * margin) / 4, 20, ScaleHeight(40));
    m_totalCaptions[0]->setGeometry(0, 0, rightWidth, headerHeight);
    TVoStaticText *values[] = {lblRegisterCount, lblRegisterAmount, lblRegisterDiscountAmt, lblRegisterTotalAmt};
    for (int i = 0; i < 4; ++i) {
        const int y = headerHeight + i * rowHeight;
        // The header holds index 0, hence i + 1. The one-pixel inset keeps the labels off the
        // panel's border.
        m_totalCaptions[i + 1]->setGeometry(1, y + 1, rightWidth / 2 - 1, rowHeight - 2);
        values[i]->setGeometry(rightWidth / 2, y + 1, rightWidth - rightWidth / 2 - 2, rowHeight - 2);
    }
    // The buttons are placed from the bottom up, so spare height gathers between the totals and
    // btnOK.
    const int laterTop = gridHeight - margin - buttonHeight;
    const int okTop = laterTop - margin - buttonHeight;
    const int okWidth = rightWidth - 2 * margin;
    btnOK->setGeometry(margin, okTop, okWidth, buttonHeight);
    // btnNoPrint takes the rounding remainder, so the pair ends flush with btnOK: for a width of
    // 130 and a margin of 5 they get 62 and 63.
    const int half = (okWidth - margin) / 2;
    btnPrint->setGeometry(margin, laterTop, half, buttonHeight);
    btnNoPrint->setGeometry(margin + half + margin, laterTop, okWidth - half - margin, buttonHeight);

    // The next-tag panel floats over the middle of the empty grid.
    const int captionHeight = ScaleHeight(TGrid::GetRowHeight()) + 10;
    const int square = ScaleWidth(25);
    // Measured with a sample longer than the starting caption, so the panel does not have to
    // change width with each number.
    const int labelWidth = QFontMetrics(lblTagNo->font()).horizontalAdvance(QStringLiteral("00-000000")) + 20;
    const int panelWidth = 10 + square + 10 + labelWidth;
    const int panelHeight = captionHeight + 10 + square + 10;
    pTagNextTagNo->resize(panelWidth, panelHeight);
    pTagNoL->setGeometry(0, 0, panelWidth, captionHeight);
    pTagColor->setGeometry(10, captionHeight + 10, square, square);
    lblTagNo->setGeometry(10 + square + 10, captionHeight + 10, labelWidth, square);
    // Comes last, as it needs the grid geometry and panel size set above.
    placeTagPanel();
}

void TfrmLaundryRegisterFrame::layoutWide()
{
    const int w = width();
    const LaundryLook::WideTopBand band = LaundryLook::WideTopBandOf(w);
    const int summaryHeader = std::max(TSize::GetSummHeader(), 30);
    // The customer panel is realigned before its height is asked, because that height fixes the
    // whole top band: summary boxes and btnOK are made equally tall.
    frmCustomer01->FormRealign();
    const int topHeight = frmCustomer01->HeightAt(band.PanelWidth);
    pTop->setGeometry(0, ScaleHeight(5), w, topHeight);
    frmCustomer01->setGeometry(0, 0, band.PanelWidth, topHeight);
    TVoStaticText *values[] = {lblRegisterCount, lblRegisterAmount, lblRegisterDiscountAmt, lblRegisterTotalAmt};
    for (int i = 0; i < 4; ++i) {
        spSummary[size_t(i)]->setGeometry(band.BoxLeft(i), 0, band.BoxWidth, topHeight);
        m_totalCaptions[i]->setGeometry(0, 0, band.BoxWidth, summaryHeader);
        values[i]->setGeometry(1, summaryHeader, band.BoxWidth - 2, topHeight - summaryHeader - 1);
    }
    // The band has five equal boxes: 0 to 3 hold the totals and 4 is the button.
    btnOK->setGeometry(band.BoxLeft(4), 0, band.BoxWidth, topHeight);

    const int below = pTop->geometry().bottom() + 1 + ScaleHeight(5);
    // Held at 0 or more, so a frame shorter than the top band does not pass a negative height to
    // the goods panel.
    const int available = std::max(height() - below, 0);
    const int goodsWidth = TGoodsPanel::WideWidth(available);
    const int goodsHeight = cxPageControl1->FormRealign(goodsWidth, available);
    cxPageControl1->setGeometry(0, below, goodsWidth, std::min(goodsHeight, available));

    const int right = goodsWidth + ScaleWidth(5);
    const int stripHeight = TGrid::GetTabHeight() + 5;
    spNextTagNoMain->setGeometry(right, below, std::max(w - right, 0), stripHeight);
    const int captionWidth = QFontMetrics(pTagNoL->font()).horizontalAdvance(pTagNoL->Caption()) + 20;
    const int square = stripHeight - 10;
    const int labelWidth = QFontMetrics(lblTagNo->font()).horizontalAdvance(QStringLiteral("00-000000")) + 16;
    // The 10 stands for the 5 pixels on each side of the colour square. With a caption of 90, a
    // square of 25 and a label of 100 the panel is 225 wide, and the label runs from 125 to its
    // right edge.
    pTagNextTagNo->setGeometry(0, 0, captionWidth + square + labelWidth + 10, stripHeight);
    pTagNoL->setGeometry(0, 0, captionWidth, stripHeight);
    pTagColor->setGeometry(captionWidth + 5, 5, square, square);
    lblTagNo->setGeometry(captionWidth + square + 10, 1, labelWidth, stripHeight - 2);
    const int laterWidth = ScaleWidth(80);
    // Set from the right edge of the strip, whose width was fixed just above. In a strip of 500
    // with buttons of 80, btnNoPrint starts at 420 and btnPrint at 336.
    btnNoPrint->setGeometry(spNextTagNoMain->width() - laterWidth, 0, laterWidth, stripHeight);
    btnPrint->setGeometry(btnNoPrint->x() - 4 - laterWidth, 0, laterWidth, stripHeight);
    const int gridTop = below + stripHeight + ScaleHeight(5);
    cxGrid01->setGeometry(right, gridTop, std::max(w - right, 0), std::max(height() - gridTop, 40));
    placeTagPanel();
}
