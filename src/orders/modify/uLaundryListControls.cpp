/*
 * Builds, places and reads the parts of the laundry list screens: the search box with its period,
 * condition and process rows, the totals, and the list itself. The Make methods create the widgets
 * and wire their handlers; the Place methods compute geometry from those widgets and their fonts,
 * so they must come later and run again on each resize. Rows flow from ShowRows into m_rows, then
 * to the grid and the totals. ARun is shared by searching and grid clicks, so neither starts while
 * a search is running.
 */
#include "uLaundryListControls.h"

#include "uLaundryListGrid.h"

#include "foundation/uClock.h"
#include "foundation/uFunctionText.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uShellMessages.h"
#include "foundation/uTolviaError.h"
#include "foundation/uWindowMessage.h"
#include "orders/reception/uLaundry01Look.h"
#include "uikit/uCalendar02.h"
#include "uikit/uColorConverter.h"
#include "uikit/uCss.h"
#include "uikit/uNumberKeyboard.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoEditPanel.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"
#include "uikit/uCellKeyboard.h"

#include <QEvent>
#include <QFontMetrics>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QStringList>

#include <algorithm>
#include <numeric>

namespace LaundryListControls {

namespace {

// The lowest byte is red and the highest is blue: in 0x9E5B09, 09 is red 9, 5B is green 91 and 9E
// is blue 158. Writing these in web order would swap red and blue.
constexpr TColor kPeriodGrey = 0xCCCCCC;      // RGB(204, 204, 204)
constexpr TColor kSummaryCaption = 0xF5F5F5;
constexpr TColor kSearchRed = 0x5B5FEE;       // RGB(238, 95, 91)
constexpr TColor kActionBlue = 0x9E5B09;      // RGB(9, 91, 158)
constexpr char16_t kGlyphCalendar = 0xF073;
// The order is tied to the indices that ProcessFilter reads, so a caption cannot be moved alone.
const char *const kProcCaptions[] = {"드라이", "물세탁", "다림질", "수선", "기술료"};

// The busy box over the screen while it stands.
struct TBusyBox
{
    TBusyBox() { ShowIngBox(QString()); }
    ~TBusyBox() { CloseIngBox(); }
    // A copy would close the box a second time from its own destructor.
    TBusyBox(const TBusyBox &) = delete;
    TBusyBox &operator=(const TBusyBox &) = delete;
};

} // namespace

int Points()
{
    return GetFontSize(13, 13, 15);
}

// The glyph is the button's caption drawn in the icon font, so all three states repeat it and
// differ only in the hover colour.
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
    // Clicking the button leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Hands the edit and its button back through the reference parameters. Both are children of the
// panel and are deleted with it. They have no geometry until PlaceInPanel runs.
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

// Needs the panel's final size. For a panel of 100 by 30, side is 26, the button starts at x 71
// and the edit runs from 5 for 63 pixels, ending 3 pixels before it. The lower bound of 0 prevents
// negative sizes while the panel is still tiny.
void PlaceInPanel(TVoEditPanel *panel, QLineEdit *edit, TVoButton *button)
{
    const int h = panel->height();
    const int side = std::max(h - 4, 0);
    button->setGeometry(panel->width() - side - 3, 2, side, side);
    edit->setGeometry(5, 3, std::max(button->x() - 8, 0), std::max(h - 6, 0));
}

// Lays check and caption pairs from left to right and returns the x where the next item may start.
// There must be a caption for each check and at least one caption, since the first one's font
// measures them all. With a row height of 34, inner is 26 and the check is a square of 20 at y 7.
int PlaceChecks(std::span<TVoButton *const> checks, std::span<TVoStaticText *const> captions, int x, int rowHeight)
{
    const int inner = rowHeight - 8;
    const int check = inner - 6;
    const QFontMetrics metrics(captions[0]->font());
    for (size_t i = 0; i < checks.size(); ++i) {
        checks[i]->setGeometry(x, (rowHeight - check) / 2, check, check);
        x += check + 3;
        const int lw = metrics.horizontalAdvance(captions[i]->Caption()) + 8;
        captions[i]->setGeometry(x, 4, lw, inner);
        x += lw + 6;
    }
    return x;
}

void PlaceScreenTitle(QWidget *screen, TVoShapePanel *title, TVoButton *close, TVoShapePanel *client)
{
    screen->setFont(TextFont(QStringLiteral("맑은 고딕"), Points()));
    title->setFont(TextFont(QStringLiteral("맑은 고딕"), GetFontSize(15, 15, 16), true));
    title->SetPadding(QMargins(ScaleWidth(10), 0, ScaleWidth(10), 0));
    // The title is sized first because the close button, a square as high as the title, and the
    // client area below both read its height.
    title->setGeometry(0, 0, screen->width(), ScaleHeight(35));
    close->setFont(IconFont(GetFontSize(19, 19, 21)));
    close->setGeometry(title->width() - title->height(), 0, title->height(), title->height());
    client->setGeometry(0, title->height(), screen->width(), std::max(screen->height() - title->height(), 0));
}

// The first button listed stands furthest right. With right 795 and width 80, two buttons land at
// 715 and 631 and the result is 627, the free edge after a gap of 4.
int PlaceButtonsLeftward(std::initializer_list<TVoButton *> buttons, int right, int width, int inner)
{
    int x = right;
    for (TVoButton *button : buttons) {
        x -= width;
        button->setGeometry(x, 4, width, inner);
        x -= 4;
    }
    return x;
}

bool EnterPressedIn(QObject *watched, QEvent *event, std::initializer_list<const QObject *> boxes)
{
    if (event->type() != QEvent::KeyPress || std::find(boxes.begin(), boxes.end(), watched) == boxes.end())
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    // Qt reports the main key as Key_Return and the one on the numeric pad as Key_Enter.
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

void HandleGridMouseUp(const TWindowMessageEvent &message, int recordCount,
                       const std::function<void(int, int, const QPoint &)> &click, const QString &unit,
                       const QString &routine)
{
    // The column is in the upper 32 bits of WParam and the record in the lower 32; LParam holds x
    // in its low 16 bits and y in the next 16. A WParam of 0x200000005 is column 2, record 5.
    const int column = int(message.WParam >> 32);
    const int record = int(message.WParam & 0xFFFFFFFF);
    const QPoint at(int(message.LParam & 0xFFFF), int((message.LParam >> 16) & 0xFFFF));
    // The rows may have become fewer since the message was sent, and a record at or past the count
    // has no row to open.
    if (record >= recordCount)
        return;
    try {
        click(record, column, at);
    } catch (const std::exception &e) {
        // The error ends in the log, because an exception must not travel on through Qt's event
        // handling.
        WriteLog(exceptionMessage(e), unit, routine);
    }
}

// ---- the period row

void TPeriodRow::MakePeriodRow(QWidget *row, QObject *filter)
{
    // Both dates are read-only, so their text comes from the calendar or the period buttons and
    // not from typing.
    epFrDate = EditPanel(row, "epFrDate", edFrDate, "edFrDate", btnFrDate, "btnFrDate", kGlyphCalendar, 10, true);
    epToDate = EditPanel(row, "epToDate", edToDate, "edToDate", btnToDate, "btnToDate", kGlyphCalendar, 10, true);
    lblTilt = LaundryLook::RowLabel(row, QStringLiteral("lblTilt"), QStringLiteral("~"), Points());
    lblTilt->SetAlignment(taCenter);
    for (TVoEditPanel *panel : {epFrDate, epToDate})
        panel->OnEditButtonClick = [this](TVoEditPanel *, QObject *) { EditPeriodOnCalendar(edFrDate, edToDate); };
    for (TVoButton *button : {btnFrDate, btnToDate})
        button->OnClick = [this](TVoButton *) { EditPeriodOnCalendar(edFrDate, edToDate); };
    // The filter object has to pass its events to PeriodClicked, otherwise a click on the date
    // text itself does nothing and only the button opens the calendar.
    for (QLineEdit *edit : {edFrDate, edToDate})
        edit->installEventFilter(filter);
    for (size_t i = 0; i < btnDate.size(); ++i) {
        btnDate[i] = LaundryLook::FlatButton(row, QStringLiteral("btnDate%1").arg(i + 1, 2, 10, QChar(u'0')),
                                             QString::fromUtf8(kPeriodCaptions[i]), kPeriodGrey, Points(), false);
        btnDate[i]->SetUpFontColor(clBlack);
        btnDate[i]->SetHoverFontColor(clBlack);
        btnDate[i]->SetDownFontColor(clBlack);
        // The index is captured by value and cast to the period, so kPeriodCaptions must stay in
        // the order of TSearchPeriod.
        btnDate[i]->OnClick = [this, i](TVoButton *) { SetSearchDate(TSearchPeriod(i)); };
    }
}

// Returns the x after the last period button. Each of those takes a sixth of the room up to end,
// less its gap, between 30 and widest: from x 300 with end 900 the room is 594, which gives 99 - 4
// = 95 pixels.
int TPeriodRow::PlacePeriodRow(int x, int inner, int end, int widest)
{
    const int dateWidth = ScaleWidth(120);
    epFrDate->setGeometry(x, 4, dateWidth, inner);
    PlaceInPanel(epFrDate, edFrDate, btnFrDate);
    x += dateWidth;
    lblTilt->setGeometry(x, 4, ScaleWidth(16), inner);
    x += ScaleWidth(16);
    epToDate->setGeometry(x, 4, dateWidth, inner);
    PlaceInPanel(epToDate, edToDate, btnToDate);
    x += dateWidth + 6;
    // The period buttons give way to what stands right of them on a narrow window.
    const int period = std::max(std::min(widest, (end - 6 - x) / 6 - 4), 30);
    for (TVoButton *button : btnDate) {
        button->setGeometry(x, 4, period, inner);
        x += period + 4;
    }
    return x;
}

void TPeriodRow::SetSearchDate(TSearchPeriod period)
{
    // The clock is read once, so both ends of the period belong to the same day even around
    // midnight. Only the fields change; no search is started.
    const QDateTime now = ClockNow();
    edToDate->setText(now.date().toString(QStringLiteral("yyyy-MM-dd")));
    edFrDate->setText(PeriodFromDate(period, now));
}

// True means the click has been used up and the caller should not pass it on.
bool TPeriodRow::PeriodClicked(QObject *watched, QEvent *event)
{
    if ((watched != edFrDate && watched != edToDate) || event->type() != QEvent::MouseButtonRelease)
        return false;
    EditPeriodOnCalendar(edFrDate, edToDate);
    return true;
}

// ---- the condition row

void TConditionRow::MakeConditionRow(QWidget *row, QObject *filter,
                                     const std::function<TVoButton *(QWidget *, const QString &)> &makeCheck,
                                     const std::function<void()> &realign)
{
    // Runs on a change of any condition, so the tag box also disappears when another one is
    // chosen. The box is shown and realigned before it takes the focus, as a hidden field could
    // not be typed into.
    const auto tagChosen = [this, realign] {
        const bool tag = btnSearchCond[kLaundrySearchTagCond]->Down();
        epTagNo->setVisible(tag);
        if (tag) {
            realign();
            edTagNo->setFocus();
        }
    };
    // The list must fit the button and label arrays, and PlaceConditionRow relies on a label at
    // index 9.
    const auto &conditions = LaundrySearchButtons();
    for (int i = 0; i < conditions.size(); ++i) {
        const QString number = QStringLiteral("%1").arg(i + 1, 2, 10, QChar(u'0'));
        btnSearchCond[i] = makeCheck(row, QStringLiteral("btnSearchCond") + number);
        // The search code travels with the button, separate from its position.
        btnSearchCond[i]->Value1 = conditions[i].Code;
        btnSearchCond[i]->OnChange = [tagChosen](TVoButton *) { tagChosen(); };
        lblSearchCond[i] = LaundryLook::RowLabel(row, QStringLiteral("lblSearchCond") + number, conditions[i].Caption, Points());
    }
    epTagNo = EditPanel(row, "epTagNo", edTagNo, "edTagNo", btnTagNo, "btnTagNo", kGlyphKeyboard, 100, false);
    epTagNo->Value1 = QString();
    epTagNo->OnEditButtonClick = [this](TVoEditPanel *, QObject *) { EditTagOnKeypad(); };
    btnTagNo->OnClick = [this](TVoButton *) { EditTagOnKeypad(); };
    edTagNo->installEventFilter(filter);
    // Hidden from the start, until the tag condition is pressed.
    epTagNo->hide();
}

void TConditionRow::PlaceConditionRow(int x, int rowHeight)
{
    PlaceChecks(btnSearchCond, lblSearchCond, x, rowHeight);
    // The checks are placed first because the box follows the label at index 9. Qt's right() is x
    // + width - 1, so a label at 700 with width 60 gives 759 and the box starts at 763, leaving 3
    // pixels free.
    epTagNo->setGeometry(lblSearchCond[9]->geometry().right() + 4, 4, ScaleWidth(160), rowHeight - 8);
    PlaceInPanel(epTagNo, edTagNo, btnTagNo);
}

// Gives the index of the first pressed condition, or -1 when none is pressed, which callers must
// test before using it as an index.
int TConditionRow::DownCondition() const
{
    for (size_t i = 0; i < btnSearchCond.size(); ++i)
        if (btnSearchCond[i]->Down())
            return int(i);
    return -1;
}

void TConditionRow::EditTagOnKeypad()
{
    // The hyphens are removed from a copy of the text: "12-345" opens the keypad with "12345"
    // while the field still shows its own text.
    EditFieldOnNumberKeyboard(edTagNo, {}, edTagNo->text().remove(u'-'));
}

// ---- the process row

void TProcessRow::MakeProcessRow(QWidget *row, const std::function<TVoButton *(QWidget *, const QString &, int)> &makeCheck)
{
    for (size_t i = 0; i < btnProc.size(); ++i) {
        const QString number = QStringLiteral("%1").arg(i + 1, 2, 10, QChar(u'0'));
        btnProc[i] = makeCheck(row, QStringLiteral("btnProc") + number, int(i) + 2);
        lblProc[i] = LaundryLook::RowLabel(row, QStringLiteral("lblProc") + number, QString::fromUtf8(kProcCaptions[i]), Points());
    }
    spVerticalLine = new QWidget(row);
    spVerticalLine->setObjectName(QStringLiteral("spVerticalLine"));
    // A plain QWidget does not paint its palette's window colour unless this is set, and the line
    // would be invisible.
    spVerticalLine->setAutoFillBackground(true);
    QPalette line = spVerticalLine->palette();
    line.setColor(QPalette::Window, QColor(201, 201, 201));
    spVerticalLine->setPalette(line);
    btnHurry = makeCheck(row, QStringLiteral("btnHurry"), 7);
    lblHurry = LaundryLook::RowLabel(row, QStringLiteral("lblHurry"), QStringLiteral("급세탁 조회"), Points());
}

void TProcessRow::PlaceProcessRow(int x, int rowHeight)
{
    const int inner = rowHeight - 8;
    const int check = inner - 6;
    x = PlaceChecks(btnProc, lblProc, x, rowHeight);
    spVerticalLine->setGeometry(x, 6, 1, rowHeight - 12);
    x += 8;
    btnHurry->setGeometry(x, (rowHeight - check) / 2, check, check);
    x += check + 3;
    // Measured with the font of the first process label, the same one PlaceChecks used for the
    // others.
    lblHurry->setGeometry(x, 4, QFontMetrics(lblProc[0]->font()).horizontalAdvance(lblHurry->Caption()) + 8, inner);
}

// Reads the buttons by position, in the order of kProcCaptions; the urgent check stands apart.
TLaundryProcFilter TProcessRow::ProcessFilter() const
{
    TLaundryProcFilter filter;
    filter.Dry = btnProc[0]->Down();
    filter.WaterWashing = btnProc[1]->Down();
    filter.Iron = btnProc[2]->Down();
    filter.Repair = btnProc[3]->Down();
    filter.Technical = btnProc[4]->Down();
    filter.Hurry = btnHurry->Down();
    return filter;
}

// ---- the totals

namespace {

// `room` parted into equal shares, a share smaller than its need grown to it out of the shares
// with more than theirs, each giving in proportion to what it has spare; when the whole room is
// less than every need, each gets its part of the room in proportion to its need.
std::array<int, 7> FitShares(int room, const std::array<int, 7> &needs)
{
    const int count = int(needs.size());
    std::array<int, 7> shares{};
    // The division rounds down, so a room of 706 gives 100 each and leaves 6 pixels unused.
    shares.fill(std::max(room, 0) / count);
    int deficit = 0, spare = 0;
    for (int i = 0; i < count; ++i)
        if (needs[i] > shares[i])
            deficit += needs[i] - shares[i];
        else
            spare += shares[i] - needs[i];
    if (deficit == 0)
        return shares;
    // Too little to spare, so everyone shrinks. A room of 70 with needs of 40 and six times 20,
    // together 160, gives 17 and six times 8.
    if (spare < deficit) {
        const qint64 needed = std::accumulate(needs.begin(), needs.end(), qint64(0));
        for (int i = 0; i < count; ++i)
            shares[i] = int(qint64(std::max(room, 0)) * needs[i] / std::max<qint64>(needed, 1));
        return shares;
    }
    // The giver's part is rounded up so the sum stays within the room, and since deficit is at
    // most spare, no giver falls below its need. A room of 700 with needs of 160 and six times 40
    // has base 100, deficit 60 and spare 360: each giver loses 10, making 160 + 6 * 90 = 700.
    const int base = shares[0];
    for (int i = 0; i < count; ++i)
        shares[i] = needs[i] > base ? needs[i] : base - int((qint64(base - needs[i]) * deficit + spare - 1) / spare);
    return shares;
}

} // namespace

// The captions list needs an entry for every total, in the order in which WriteTotals fills them.
void TTotalsRow::MakeTotals(QWidget *panel, const QStringList &captions)
{
    for (size_t i = 0; i < edTotal.size(); ++i) {
        pTotalCaption[i] = new TVoShapePanel(panel);
        pTotalCaption[i]->SetCaption(captions[int(i)]);
        pTotalCaption[i]->SetColor(kSummaryCaption);
        pTotalCaption[i]->SetBorderColor(LaundryLook::kBorderColor);
        pTotalCaption[i]->SetFontColor(clBlack);
        pTotalCaption[i]->setFont(TextFont(Points()));
        edTotal[i] = LaundryLook::ValueCell(panel, QString::fromLatin1(kTotalNames[i]), QStringLiteral("0"));
        edTotal[i]->SetAlignment(taRightJustify);
    }
}

// Each caption as wide as its text (at most the designed width), each figure an equal share of
// the rest, a figure whose text needs more taking it from those with room: a total of ten digits
// shows whole, not cut at its left.
void TTotalsRow::PlaceTotals(int width)
{
    // Kept so that WriteTotals can lay the row out again without being told the width.
    m_totalsWidth = width;
    constexpr int kGap = 5;
    const int count = int(edTotal.size());
    const int pad = ScaleWidth(6);
    std::array<int, 7> captions{}, needs{};
    int figures = width - kGap * (count - 1);
    for (int i = 0; i < count; ++i) {
        const int text = QFontMetrics(pTotalCaption[i]->font()).horizontalAdvance(pTotalCaption[i]->Caption()) + 2 * pad;
        captions[i] = std::min(ScaleWidth(70), text);
        figures -= captions[i];
        // The need depends on the text now shown, which is why new figures call for a new
        // placement.
        needs[i] = edTotal[i]->sizeHint().width() + 2 * pad;
    }
    const std::array<int, 7> shares = FitShares(figures, needs);
    int x = 0;
    for (int i = 0; i < count; ++i) {
        pTotalCaption[i]->setGeometry(x, 5, captions[i], TGrid::GetRowHeight());
        // The figure starts one pixel inside the caption and is one pixel wider, so the two
        // borders coincide. With a caption of 50 and a share of 100 it covers 49 to 150, and the
        // next pair starts at 155.
        edTotal[i]->setGeometry(x + captions[i] - 1, 5, shares[i] + 1, TGrid::GetRowHeight());
        x += captions[i] + shares[i] + kGap;
    }
}

void TTotalsRow::WriteTotals(const TLaundryListTotals &totals)
{
    // The order here must match the captions and kTotalNames, otherwise a figure appears under the
    // wrong heading.
    const qint64 values[] = {totals.Count, totals.NCharge, totals.RCharge, totals.Discount, totals.Vat, totals.IAmt, totals.InAmt};
    for (size_t i = 0; i < edTotal.size(); ++i) {
        edTotal[i]->SetCaption(FormatAmount(values[i]));
        edTotal[i]->Value1 = values[i];
    }
    // A longer or shorter figure changes the shares. Before the first placement the width is
    // unknown and there is nothing to redo.
    if (m_totalsWidth > 0)
        PlaceTotals(m_totalsWidth);
}

// ---- the totals and the list below the search box ------------------------------------------

void TTotalsRow::PlaceTotalsAndList(QWidget *panel, QWidget *list, int left, int listTop, int bottom, int width)
{
    // The extra 10 are the 5 pixels above and below the cells that PlaceTotals sets at y 5.
    const int totalHeight = TGrid::GetRowHeight() + 10;
    panel->setGeometry(left, bottom - totalHeight, width, totalHeight);
    PlaceTotals(width);
    // The totals keep their height at the bottom and the list takes what is left, down to nothing.
    list->setGeometry(left, listTop, width, std::max(panel->y() - listTop, 0));
}

// ---- the search box ---------------------------------------------------------------------------

TVoShapePanel *TSearchBox::MakeSearchRow(const QString &name)
{
    auto *panel = new TVoShapePanel(pSearchBox);
    panel->setObjectName(name);
    panel->SetColor(clWhite);
    panel->SetBorderColor(LaundryLook::kBorderColor);
    return panel;
}

// The search flag changes only the two row captions. OnSearch keeps a copy of the search action so
// that Enter in the tag box does the same as the button.
void TSearchBox::MakeSearchBox(QWidget *parent, bool search, QObject *filter,
                               const std::function<TVoButton *(QWidget *, const QString &)> &makeCheck,
                               const std::function<void()> &realign, const TActions &actions)
{
    pSearchBox = new TVoShapePanel(parent);
    pSearchBox->setObjectName(QStringLiteral("pSearchBox"));
    pSearchBox->SetColor(clWhite);
    pSearchBox->SetBorderWidth(0);
    spCond01 = MakeSearchRow(QStringLiteral("spCond01"));
    spCond02 = MakeSearchRow(QStringLiteral("spCond02"));
    pCond01L = LaundryLook::CaptionCell(spCond01, QStringLiteral("pCond01L"), search ? "조회(기간)" : "조회기간");
    pCond02L = LaundryLook::CaptionCell(spCond02, QStringLiteral("pCond02L"), search ? "조회(조건)" : "조회조건");

    MakePeriodRow(spCond01, filter);
    const auto button = [this](const QString &name, const QString &caption, TColor face) {
        return LaundryLook::FlatButton(spCond01, name, caption, face, Points(), true);
    };
    btnSearch = button(QStringLiteral("btnSearch"), QStringLiteral("조회"), kSearchRed);
    btnPrint01 = button(QStringLiteral("btnPrint01"), QStringLiteral("선택인쇄"), kActionBlue);
    btnPrint02 = button(QStringLiteral("btnPrint02"), QStringLiteral("조회인쇄"), kActionBlue);
    btnExcel = button(QStringLiteral("btnExcel"), QStringLiteral("엑셀저장"), kActionBlue);
    OnSearch = actions.Search;
    // Each handler owns a copy of its action, so the caller's actions need not outlive this call.
    btnSearch->OnClick = [run = actions.Search](TVoButton *) { run(); };
    btnPrint01->OnClick = [run = actions.Print01](TVoButton *) { run(); };
    btnPrint02->OnClick = [run = actions.Print02](TVoButton *) { run(); };
    btnExcel->OnClick = [run = actions.Excel](TVoButton *) { run(); };

    MakeConditionRow(spCond02, filter, makeCheck, realign);
}

int TSearchBox::PlaceSearchRows(int width, int rowHeight, int caption, int periodWidest)
{
    spCond01->setGeometry(0, 0, width, rowHeight);
    // The second row starts one pixel early so that the borders overlap. With a row height of 34
    // it starts at 33 and ends at 67, and the returned 66 lets whatever follows overlap in the
    // same way.
    spCond02->setGeometry(0, rowHeight - 1, width, rowHeight);
    for (TVoShapePanel *cell : {pCond01L, pCond02L})
        cell->setGeometry(0, 0, caption, rowHeight);
    const int inner = rowHeight - 8;
    // Listed from right to left, so the search button ends up leftmost. This comes before the
    // period row, which needs the returned edge as its limit.
    const int actions = PlaceButtonsLeftward({btnExcel, btnPrint02, btnPrint01, btnSearch}, width - 5, ScaleWidth(80), inner);
    PlacePeriodRow(caption + 6, inner, actions, periodWidest);
    PlaceConditionRow(caption + 6, rowHeight);
    return 2 * (rowHeight - 1);
}

// Meant for the event filter of the owning screen: true stops the event, false lets it continue to
// its widget.
bool TSearchBox::SearchBoxEvent(QObject *watched, QEvent *event)
{
    if (PeriodClicked(watched, event))
        return true;
    if (EnterPressedIn(watched, event, {edTagNo})) {
        if (OnSearch)
            OnSearch();
        return true;
    }
    return false;
}

// ---- the list screen ----------------------------------------------------------------------------

void TLaundryListScreen::ShowRows(const TDBHashMapList &rows, const TLaundryProcFilter &filter, TLaundryCounting counting)
{
    // Pending events are handled during a long fill so the screen keeps repainting, while user
    // input is held back and cannot start another action among half-filled rows.
    m_rows.Fill(rows, filter, counting, [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
    // The grid and the totals follow only after the fill is complete, so both show the same rows.
    cxGrid01->Refresh();
    ShowTotals();
}

void TLaundryListScreen::ShowTotals()
{
    WriteTotals(m_rows.Totals());
}

void TLaundryListScreen::SearchUnderBusyBox()
{
    // A second request during a search is dropped, not queued.
    if (ARun)
        return;
    RunGuard running(ARun);
    // Declared after the guard and therefore destroyed first: the busy box closes before ARun is
    // released, also when the search throws.
    const TBusyBox busy;
    SelectLaundry();
}

bool TLaundryListScreen::GridMessage(const TWindowMessageEvent &message, const QString &unit, const QString &routine)
{
    if (message.Message != UM_GRID_MOUSE_UP)
        return false;
    // While a search runs the click is ignored, but the message still counts as handled.
    if (!ARun)
        HandleGridMouseUp(message, m_rows.RecordCount(),
                          [this](int record, int column, const QPoint &at) { GridMouseUp(record, column, at); }, unit,
                          routine);
    return true;
}


} // namespace LaundryListControls
