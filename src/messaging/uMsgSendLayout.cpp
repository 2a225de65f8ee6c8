// The message send screen laid out: the balance strip, the phone with its composer, the
// recipient list and the searches with the template tiles.
#include "uMsgSend.h"

#include "uMsgBalanceStrip.h"
#include "uMsgEditor.h"
#include "uMsgLook.h"
#include "uMsgTileBox.h"

#include "uikit/uGridView.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>

// Lays the whole send screen out afresh from its current width and height. The balance strip goes
// across the top, and the slot pagers, the phone, the recipients and the search stand side by side
// below it, the search taking the width that is left. The order matters: each block is placed from
// the geometry of the one before, and the three realign methods divide up panels whose size is
// already set. Design sizes go through ScaleWidth and ScaleHeight, while the small gaps are plain
// pixels. QRect's right() and bottom() give the last pixel inside, hence the "+ 1" before a
// margin.
void TfMsgSend::FormRealign()
{
    const int margin = 10;
    const int w = width();
    const int h = height();

    const int stripHeight = ScaleHeight(56);
    pBalance->setGeometry(margin, pTitle->height() + margin, w - 2 * margin, stripHeight);
    pBalance->FormRealign();

    const int top = pBalance->geometry().bottom() + 1 + margin;
    const int bottom = h - margin;
    const int pagerWidth = ScaleWidth(36);
    const int phoneWidth = ScaleWidth(235);
    for (size_t slot = 0; slot < 3; ++slot) {
        TVoShapePanel *pager = pPhoto[slot];
        pager->setGeometry(margin, top + ScaleHeight(60), pagerWidth, 3 * pagerWidth + 8);
        // The pager's height of three squares plus 8 fits three children with two gaps of 4, so a
        // fourth direct child would fall outside it. Only direct children are moved; widgets
        // nested deeper keep their places.
        int y = 0;
        for (QWidget *child : pager->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            child->setGeometry(0, y, pagerWidth, pagerWidth);
            y += pagerWidth + 4;
        }
    }
    pPhone->setGeometry(margin + pagerWidth + 5, top, phoneWidth, bottom - top);
    realignComposer();
    const int recipientLeft = pPhone->geometry().right() + 1 + margin;
    // The grid's four columns keep their design widths (306 pixels) beside its scroll bar.
    const int recipientWidth = std::max(ScaleWidth(300), 340);
    realignRecipients(QRect(recipientLeft, top, recipientWidth, bottom - top));
    const int searchLeft = recipientLeft + recipientWidth + margin;
    realignSearch(QRect(searchLeft, top, w - margin - searchLeft, bottom - top));
}

// Works from both ends of the phone: y moves down past the kind buttons, bottom moves up past the
// rows at the foot, and pScreen gets what lies between. It reads the size of pPhone, which must be
// set before. Inside pScreen the coordinates start again from its own corner.
void TfMsgSend::realignComposer()
{
    const int pad = ScaleWidth(12);
    const int width = pPhone->width() - 2 * pad;
    const int rowHeight = ScaleHeight(30);
    const int fontPoints = MsgLook::FontPoints();
    int y = ScaleHeight(16);
    // Three buttons and two gaps of 4 fill the width; the division may leave up to two pixels at
    // the right, as 211 gives 67 each and 209 in all.
    const int kindWidth = (width - 8) / 3;
    int x = pad;
    for (TVoButton *kind : {btnSms, btnLms, btnMms}) {
        kind->setGeometry(x, y, kindWidth, rowHeight);
        x += kindWidth + 4;
    }
    y += rowHeight + 8;

    // from the bottom up: the send button, the reservation, the sender and the tool buttons
    const int sendHeight = ScaleHeight(40);
    // From here on bottom is the lower edge of the next row upwards: a row is placed at bottom
    // less its height, then bottom drops by that height and a gap. A new row at the foot needs
    // both steps, or it overlaps its neighbour.
    int bottom = pPhone->height() - ScaleHeight(16);
    btnSend->setGeometry(pad, bottom - sendHeight, width, sendHeight);
    bottom -= sendHeight + 6;
    const int labelWidth = ScaleWidth(70);
    const int glyphWidth = rowHeight;
    lblReserved->setGeometry(pad, bottom - rowHeight, labelWidth, rowHeight);
    btnReservedChoice->setGeometry(pad + labelWidth, bottom - rowHeight, ScaleWidth(44), rowHeight);
    // right() is the button's last pixel, so adding 3 leaves a gap of two. The time field then
    // ends two pixels before the glyph button at the right edge.
    const int timeLeft = btnReservedChoice->geometry().right() + 3;
    edReserved->setGeometry(timeLeft, bottom - rowHeight, width + pad - timeLeft - glyphWidth - 2, rowHeight);
    btnReserved->setGeometry(pad + width - glyphWidth, bottom - rowHeight, glyphWidth, rowHeight);
    bottom -= rowHeight + 4;
    lblCallbackNo->setGeometry(pad, bottom - rowHeight, labelWidth, rowHeight);
    edCallbackNo->setGeometry(pad + labelWidth, bottom - rowHeight, width - labelWidth, rowHeight);
    bottom -= rowHeight + 8;
    const int toolHeight = ScaleHeight(44);
    const int toolWidth = (width - 8) / 3;
    x = pad;
    for (TVoButton *tool : {btnAttachImage, btnEmoticon, btnSpecialChar}) {
        tool->setFont(TextFont(MsgLook::SmallPoints()));
        tool->setGeometry(x, bottom - toolHeight, toolWidth, toolHeight);
        x += toolWidth + 4;
    }
    bottom -= toolHeight + 8;

    pScreen->setGeometry(pad, y, width, bottom - y);
    // The subject stands above the text for LMS and MMS only.
    edSubject->setVisible(!btnSms->Down());
    // The subject gets its place even while hidden. It covers the pixels 1 to rowHeight, so the
    // next box at rowHeight + 2 stands one pixel below it; without a subject that box starts at 1.
    edSubject->setGeometry(1, 1, width - 2, rowHeight);
    const int innerTop = btnSms->Down() ? 1 : rowHeight + 2;
    int editorTop = innerTop;
    // isHidden() looks at the panel's own state. isVisible() would also be false while the form
    // itself is not shown, and the picture would then get no room in a layout made before that.
    if (!pImageView->isHidden()) {
        const int viewWidth = width - 2;
        // Four to three, with the division first: a width of 211 gives 52 * 3 = 156.
        const int viewHeight = viewWidth / 4 * 3;
        pImageView->setGeometry(1, innerTop, viewWidth, viewHeight);
        imgImageView->setGeometry(0, 0, viewWidth, viewHeight);
        const int side = rowHeight;
        btnImageDel->setGeometry(viewWidth - side - 4, viewHeight - side - 4, side, side);
        // The picture is decoded from its JPEG bytes at every layout, so it is scaled from full
        // quality and not from an earlier scaled copy. A missing "slot" property reads as 0, and
        // the clamp keeps the index from 0 to 2.
        if (AMMSImageCount > 0) {
            QPixmap picture;
            picture.loadFromData(AMMSImage[size_t(std::clamp(imgImageView->property("slot").toInt(), 0, 2))], "JPG");
            imgImageView->setPixmap(picture.scaled(imgImageView->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        }
        editorTop += viewHeight + 2;
    }
    // The strip at the foot of pScreen is kept for the replace button and the byte counter; the
    // editor gets the height between editorTop and this strip.
    const int stripHeight = ScaleHeight(28);
    edMessage->setFont(TextFont(fontPoints));
    edMessage->setGeometry(1, editorTop, width - 2, pScreen->height() - editorTop - stripHeight - 1);
    btnReplace->setFont(TextFont(MsgLook::SmallPoints()));
    btnReplace->setGeometry(4, pScreen->height() - stripHeight + 2, ScaleWidth(70), stripHeight - 5);
    lblMessageLength->setFont(TextFont(MsgLook::SmallPoints()));
    lblMessageLength->setGeometry(btnReplace->geometry().right() + 4, pScreen->height() - stripHeight + 2,
                                  width - btnReplace->geometry().right() - 10, stripHeight - 5);
    m_composer.PlaceMenu();
    edCallbackNo->setFont(TextFont(fontPoints));
    edReserved->setFont(TextFont(fontPoints));
    edSubject->setFont(TextFont(fontPoints));
}

// The input row is filled from both ends and the phone field takes the middle, so the label, the
// add button and the glyph must be placed before it. The grid likewise takes the height between
// the input row and the foot row.
void TfMsgSend::realignRecipients(const QRect &area)
{
    pRecipients->setGeometry(area);
    const int inner = 6;
    const int rowHeight = ScaleHeight(32);
    const int width = area.width() - 2 * inner;
    lblInputPhone->setGeometry(inner, inner, ScaleWidth(110), rowHeight);
    const int addWidth = ScaleWidth(56);
    btnAdd->setGeometry(area.width() - inner - addWidth, inner, addWidth, rowHeight);
    epInputPhone->setGeometry(btnAdd->x() - 3 - rowHeight, inner, rowHeight, rowHeight);
    const int fieldLeft = lblInputPhone->geometry().right() + 4;
    edInputPhone->setGeometry(fieldLeft, inner, epInputPhone->x() - 2 - fieldLeft, rowHeight);
    const int gridTop = inner + rowHeight + inner;
    const int footTop = area.height() - inner - rowHeight;
    cxTable01->setGeometry(inner, gridTop, width, footTop - inner - gridTop);
    cxTable01->setFont(TextFont(MsgLook::FontPoints()));
    cxTable01->verticalHeader()->setDefaultSectionSize(ScaleHeight(30));
    cxTable01->horizontalHeader()->setFixedHeight(ScaleHeight(32));
    // The design widths of the four columns shown, 306 pixels together.
    const int widths[] = {40, 50, 115, 101};
    int designed = 0;
    for (int w : widths)
        designed += w;
    // Wider than designed, the columns widen in proportion; narrower, the name gives the difference.
    const int available = width - 2 * cxTable01->frameWidth() - RowsAreaBar(cxTable01);
    // fitted holds the widths asked for, used the sum before the minimum is applied to the last
    // column.
    QList<int> fitted;
    int used = 0;
    for (int column = 0; column < 4; ++column) {
        // The last column takes the rest, so rounding loses no pixel: 400 available gives 52, 65
        // and 150, and 133 for the last. With 300 the first three stay at 40, 50 and 115, and the
        // last would get 95 but is raised to 101, six pixels more in all than there is room for.
        const int columnWidth = column < 3 ? std::max(widths[column], widths[column] * available / designed) : available - used;
        fitted << std::max(widths[column], columnWidth);
        used += columnWidth;
    }
    SetColumnsWithin(cxTable01, fitted, TMsgRecipientModel::cxCustomerName);
    btnClear->setGeometry(area.width() - inner - ScaleWidth(80), footTop, ScaleWidth(80), rowHeight);
    // Reads the place of btnClear, which therefore has to be set first.
    lblCustomerCount->setGeometry(inner, footTop, btnClear->x() - 2 * inner, rowHeight);
}

// One row for each search choice, its button at the left and its inputs at the right. The row
// number doubles as the TMsgSearchChoice value, so btnChoice has to keep the order of that enum.
void TfMsgSend::realignSearch(const QRect &area)
{
    pSearch->setGeometry(area);
    const int inner = 6;
    const int rowHeight = ScaleHeight(30);
    const int choiceWidth = ScaleWidth(125);
    const int inputLeft = inner + choiceWidth + 4;
    const int inputWidth = area.width() - inner - inputLeft;
    const int glyph = rowHeight;
    for (int i = 0; i < 7; ++i) {
        const int y = inner + i * (rowHeight + 4);
        btnChoice[size_t(i)]->setGeometry(inner, y, choiceWidth, rowHeight);
        switch (i) {
        case scCustomerName:
            edCustomerName->setGeometry(inputLeft, y, inputWidth - glyph - 2, rowHeight);
            epCustomerName->setGeometry(inputLeft + inputWidth - glyph, y, glyph, rowHeight);
            break;
        case scCustomerType: cbCustomerType->setGeometry(inputLeft, y, inputWidth, rowHeight); break;
        case scVisit: cbVisit->setGeometry(inputLeft, y, inputWidth, rowHeight); break;
        case scLongTerm: cbLongTerm->setGeometry(inputLeft, y, inputWidth, rowHeight); break;
        case scOutSchedule: cbOutSchedule->setGeometry(inputLeft, y, inputWidth, rowHeight); break;
        // Left for the two choices with a period, scComplete and scMsgSendFail, which share one
        // arrangement.
        default: {
            QLineEdit *from = i == scComplete ? edCompleteFrom : edMsgSendFailFrom;
            QLineEdit *to = i == scComplete ? edCompleteTo : edMsgSendFailTo;
            TVoButton *button = i == scComplete ? epCompleteDate : epMsgSendFailDate;
            // The 14 pixels are the gap of 12 between the dates and 2 before the calendar button.
            // An input width of 244 with a glyph of 30 gives dates of 100 at 0 and 112, and the
            // button at 214.
            const int dateWidth = (inputWidth - glyph - 14) / 2;
            from->setGeometry(inputLeft, y, dateWidth, rowHeight);
            to->setGeometry(inputLeft + dateWidth + 12, y, dateWidth, rowHeight);
            button->setGeometry(inputLeft + inputWidth - glyph, y, glyph, rowHeight);
            break;
        }
        }
    }
    const int searchTop = inner + 7 * (rowHeight + 4);
    btnSearch->setGeometry(inner, searchTop, area.width() - 2 * inner, ScaleHeight(34));
    const int tilesTop = btnSearch->geometry().bottom() + 1 + inner;
    // Realign comes last, so that it runs with both the new tile size and the new size of the box.
    ScrollBox1->SetTileSize(QSize(ScaleWidth(169), ScaleHeight(145)));
    ScrollBox1->setGeometry(1, tilesTop, area.width() - 2, area.height() - tilesTop - 1);
    ScrollBox1->Realign();
}
