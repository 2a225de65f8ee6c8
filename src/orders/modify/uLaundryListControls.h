#pragma once

// The controls of a garment-order list's condition rows and totals, shared by the laundry
// screen's search and modify tabs and the shop-wide order screens: one text size, the glyph
// buttons inside edit boxes, and the captions of the period buttons and the totals; and the
// list screen they make up together, whose search, click and layout both kinds of screen run.

#include "uLaundryListModel.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <initializer_list>
#include <span>

class QEvent;
class QLineEdit;
class QObject;
class QPoint;
class QWidget;
class TVoButton;
class TVoEditPanel;
class TVoShapePanel;
class TVoStaticText;
class TWindowMessageEvent;
class TLaundryListGrid;

namespace LaundryListControls {

// The boxes of the totals row, in the order of their captions.
inline const char *const kTotalNames[] = {"edTotalCount", "edTotalNCharge", "edTotalRCharge", "edTotalDCharge",
                                          "edTotalVat",   "edTotalIAmt",    "edTotalInAmt"};
inline const char *const kPeriodCaptions[] = {"최근 7일", "15일", "1개월", "3개월", "6개월", "12개월"};

// The point size of the lists' texts at this screen size.
int Points();
// A white glyph button (FontAwesome) that turns orange under the pointer and takes no focus.
TVoButton *GlyphButton(QWidget *parent, const QString &name, char16_t glyph);
// An edit box with its glyph button at the right end; placed with PlaceInPanel.
TVoEditPanel *EditPanel(QWidget *parent, const QString &name, QLineEdit *&edit, const QString &editName,
                        TVoButton *&button, const QString &buttonName, char16_t glyph, int maxLength, bool readOnly);
void PlaceInPanel(TVoEditPanel *panel, QLineEdit *edit, TVoButton *button);

// Places check after check from x on a condition row rowHeight high, each followed by its
// caption as wide as the caption's text needs; returns x after the last caption and its gap.
int PlaceChecks(std::span<TVoButton *const> checks, std::span<TVoStaticText *const> captions, int x, int rowHeight);
// Places the buttons leftwards from right, each width wide and inner high with 4 between them;
// returns where the room they leave ends, 4 left of the last.
int PlaceButtonsLeftward(std::initializer_list<TVoButton *> buttons, int right, int width, int inner);

// The title band of a shop-wide list screen across its top with the close glyph at its right
// end, and the client panel below it: fonts, padding and places as the screen's size and the
// main window's metrics give them.
void PlaceScreenTitle(QWidget *screen, TVoShapePanel *title, TVoButton *close, TVoShapePanel *client);

// Enter pressed in one of the boxes.
bool EnterPressedIn(QObject *watched, QEvent *event, std::initializer_list<const QObject *> boxes);
// A click on a cell that TLaundryListGrid posted as UM_GRID_MOUSE_UP: handed to click (record,
// column, the point in the grid's viewport) when the record is one of the list's recordCount;
// a failure is logged under unit and routine.
void HandleGridMouseUp(const TWindowMessageEvent &message, int recordCount,
                       const std::function<void(int, int, const QPoint &)> &click, const QString &unit,
                       const QString &routine);

// The period row of a list's search box: the from and to dates with their calendar buttons, the
// tilde between and the six period buttons. A screen holds it as a base, so that the controls
// keep their names on the screen.
struct TPeriodRow
{
    TVoEditPanel *epFrDate = nullptr, *epToDate = nullptr;
    QLineEdit *edFrDate = nullptr, *edToDate = nullptr;
    TVoButton *btnFrDate = nullptr, *btnToDate = nullptr;
    TVoStaticText *lblTilt = nullptr;
    std::array<TVoButton *, 6> btnDate{};

    // Makes the controls on row. The dates' buttons edit the period on the calendar, and so does
    // a click on a date once filter hands its events to PeriodClicked; a period button sets its
    // period.
    void MakePeriodRow(QWidget *row, QObject *filter);
    // Places the dates from x on a row whose controls are inner high, then the period buttons,
    // which share the room left of `end` (each at most widest and at least 30 wide); returns x
    // after the last of them.
    int PlacePeriodRow(int x, int inner, int end, int widest);
    // The period from its first day up to today.
    void SetSearchDate(TSearchPeriod period);
    // A click on one of the dates edits the period on the calendar; true when the event was taken.
    bool PeriodClicked(QObject *watched, QEvent *event);
};

// The condition row of a list's search box: a check with its caption for each search condition
// (LaundrySearchButtons), one down at a time, and the tag entry with its keypad that the tag
// condition shows. Held as a base like TPeriodRow.
struct TConditionRow
{
    std::array<TVoButton *, 10> btnSearchCond{};
    std::array<TVoStaticText *, 10> lblSearchCond{};
    TVoEditPanel *epTagNo = nullptr;
    QLineEdit *edTagNo = nullptr;
    TVoButton *btnTagNo = nullptr;

    // Makes them on row, each check made by makeCheck (parent, name) in radio group 1; filter
    // watches the tag box. Choosing the tag condition shows the entry, lays the screen out again
    // (realign) and puts the cursor in it.
    void MakeConditionRow(QWidget *row, QObject *filter, const std::function<TVoButton *(QWidget *, const QString &)> &makeCheck,
                          const std::function<void()> &realign);
    // Places the checks from x on a row rowHeight high, the tag entry after the last caption.
    void PlaceConditionRow(int x, int rowHeight);
    // The 0-based index of the condition check that is down, -1 none.
    int DownCondition() const;
    // The tag on the number keypad, starting from the typed tag without its dashes.
    void EditTagOnKeypad();
};

// The process row of a search: a check with its caption for each process ("드라이" .. "기술료"),
// each released by a second press, and after a rule the rush-order check ("급세탁 조회"). Held
// as a base like TPeriodRow.
struct TProcessRow
{
    std::array<TVoButton *, 5> btnProc{};
    std::array<TVoStaticText *, 5> lblProc{};
    QWidget *spVerticalLine = nullptr;
    TVoButton *btnHurry = nullptr;
    TVoStaticText *lblHurry = nullptr;

    // Makes them on row, each check made by makeCheck (parent, name, radio group) in a group of
    // its own.
    void MakeProcessRow(QWidget *row, const std::function<TVoButton *(QWidget *, const QString &, int)> &makeCheck);
    // Places them from x on a row rowHeight high.
    void PlaceProcessRow(int x, int rowHeight);
    // The processes and the rush orders the list keeps, as the checks stand.
    TLaundryProcFilter ProcessFilter() const;
};

// The seven totals of a list ("수량" .. "미입금액"): a caption and its figure each.
struct TTotalsRow
{
    std::array<TVoShapePanel *, 7> pTotalCaption{};
    std::array<TVoStaticText *, 7> edTotal{}; // edTotalCount .. edTotalInAmt

    // Makes them on panel with these captions, the figures 0.
    void MakeTotals(QWidget *panel, const QStringList &captions);
    // Places them side by side across the panel's width.
    void PlaceTotals(int width);
    void WriteTotals(const TLaundryListTotals &totals);
    // The panel of the totals across the bottom (its bottom edge at bottom, a grid row and 10
    // high, width wide from left) with the totals placed on it, and the list between listTop and
    // the panel.
    void PlaceTotalsAndList(QWidget *panel, QWidget *list, int left, int listTop, int bottom, int width);

private:
    int m_totalsWidth = 0; // as last placed; written totals are fitted again in it
};

// The search box of a list: the period row with "조회", "선택인쇄", "조회인쇄" and "엑셀저장" at
// its right end, the condition row, each with its caption cell, and the rows a screen adds below
// them (spCond03). Held as a base like TPeriodRow.
struct TSearchBox : TPeriodRow, TConditionRow
{
    TVoShapePanel *pSearchBox = nullptr, *spCond01 = nullptr, *spCond02 = nullptr, *spCond03 = nullptr;
    TVoShapePanel *pCond01L = nullptr, *pCond02L = nullptr, *pCond03L = nullptr;
    TVoButton *btnSearch = nullptr, *btnPrint01 = nullptr, *btnPrint02 = nullptr, *btnExcel = nullptr;

    // What the four buttons do; Search runs on Enter in the tag box too.
    struct TActions
    {
        std::function<void()> Search, Print01, Print02, Excel;
    };

    // Makes the box on parent: its two rows with their captions (a search's "조회(기간)" and
    // "조회(조건)", else "조회기간" and "조회조건"), the period row, the buttons and the condition
    // row as MakeConditionRow makes it (makeCheck, realign); filter watches the dates and the tag.
    void MakeSearchBox(QWidget *parent, bool search, QObject *filter,
                       const std::function<TVoButton *(QWidget *, const QString &)> &makeCheck,
                       const std::function<void()> &realign, const TActions &actions);
    // A row of the box: white, in the lists' border.
    TVoShapePanel *MakeSearchRow(const QString &name);
    // Places the two rows across width, each rowHeight high with its caption cell caption wide,
    // the buttons at the right end of the period row and the period buttons (at most
    // periodWidest each) giving way to them; returns the top of a row below them, which shares
    // their border line.
    int PlaceSearchRows(int width, int rowHeight, int caption, int periodWidest);
    // A click on a date edits the period, Enter in the tag box searches; true when taken.
    bool SearchBoxEvent(QObject *watched, QEvent *event);

    std::function<void()> OnSearch;
};

// What a screen of an order list runs, the one-customer laundry tabs as the shop-wide screens:
// the guarded search under the busy box, the rows it found into the list and the totals, and a
// click on a cell handed to the screen. Held as a base beside the screen's widget class.
class TLaundryListScreen : public TSearchBox, public TTotalsRow
{
public:
    virtual ~TLaundryListScreen() = default;

    // The search with the conditions as they stand; a failing query keeps the list and shows code 1.
    virtual void SelectLaundry() = 0;

    const TLaundryListModel &Rows() const { return m_rows; }
    bool Running() const { return ARun; }

    TLaundryListGrid *cxGrid01 = nullptr;

protected:
    // The click on a cell, the point in the grid's viewport.
    virtual void GridMouseUp(int record, int column, const QPoint &at) = 0;
    // The busy box over SelectLaundry; nothing while something runs.
    void SearchUnderBusyBox();
    // The rows a search found, kept as filter and counting say, into the list and the totals.
    void ShowRows(const TDBHashMapList &rows, const TLaundryProcFilter &filter, TLaundryCounting counting);
    void ShowTotals();
    // UM_GRID_MOUSE_UP handed to GridMouseUp unless something runs, a failure logged under unit
    // and routine; true when message was one.
    bool GridMessage(const TWindowMessageEvent &message, const QString &unit, const QString &routine);

    bool ARun = false;
    TLaundryListModel m_rows;
};

} // namespace LaundryListControls
