/*
 * Checks the grid view by building real lists, showing them and reading back column widths, row
 * spans, cursors, tooltips and grabbed pixels. Most tests make a List, whose rows' area has an
 * exact pixel width, call SetColumnWidths with a design and a fit, and compare the result with
 * numbers worked out by hand. Text widths are measured from the same fonts instead of being
 * written down, so the expectations follow the machine's fonts. Changes that may arrive through
 * the event loop are awaited with WaitFor before they are judged. The sorting test uses its own
 * model, because there the order of the model's rows is what is checked.
 */
#include "UikitTestSupport.h"

#include "foundation/uParams.h"
#include "uikit/uCss.h"
#include "uikit/uGridView.h"
#include "uikit/uGridStyles.h"
#include "foundation/uListRowsModel.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QToolTip>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// Runs before each test of the group, so a style changed by one test does not carry over into the
// next. The width is assigned after InitParams and before CalStyle, so that CalStyle runs with
// 1024.
class GridView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitParams();
        gStyleConfig.AppWidth = 1024;
        CalStyle();
    }
};

// The list of the tests: the second column's cells of rows 1 and 2 are marks.
class MarkedGrid : public TGridView
{
public:
    using TGridView::TGridView;

protected:
    bool OverMark(const QPoint &point) const override
    {
        // Outside the cells indexAt gives an invalid index, whose row and column are both -1, so
        // such a point is not over a mark.
        const QModelIndex index = indexAt(point);
        return index.column() == 1 && (index.row() == 1 || index.row() == 2);
    }
};

// A list of `rows` rows whose first column holds `firsts` (repeated when shorter), its rows'
// area exactly `width` pixels wide.
struct List
{
    // The model is declared before the view, so it is built first and destroyed last: the view
    // does not outlive the model it shows.
    QStandardItemModel model;
    MarkedGrid view;

    // `firsts` may be empty only when `rows` is 0, since the row number is taken modulo its size.
    // With {"1", date} and 3 rows, the first column reads "1", date, "1".
    List(int rows, int columns, int width, const QStringList &firsts = {QStringLiteral("가")})
        : model(rows, columns)
    {
        // The model takes ownership of each item, so nothing here deletes them.
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                model.setItem(r, c, new QStandardItem(c == 0 ? firsts.at(r % firsts.size()) : QStringLiteral("x")));
        view.setModel(&model);
        // A frame or a vertical scroll bar would take pixels from the viewport. Without them it is
        // exactly `width` wide, which the width sums in the tests rely on.
        view.setFrameShape(QFrame::NoFrame);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Room for the header and six rows. The long-list test depends on this: its row 50 has to
        // lie below the rows shown.
        view.resize(width, TGrid::GetHeaderHeight() + 6 * TGrid::GetRowHeight());
        view.show();
        // An ASSERT macro returns from its function and cannot be used in a constructor, so a
        // window that fails to appear is recorded here and the test runs on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    QList<int> widths() const
    {
        QList<int> result;
        for (int c = 0; c < model.columnCount(); ++c)
            result << view.columnWidth(c);
        return result;
    }
};

// Pixels of the viewport that are neither white nor the cells' lines and stripes: the text.
QList<int> textRows(const QImage &image)
{
    // The image is scanned from the top, and the break adds each pixel row at most once. The list
    // is therefore ascending: first() is the top of the text and last() its bottom.
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Counts a pure grey darker than 200: (120, 120, 120) is text, while (230, 230, 230)
            // is too light and (120, 120, 160) is tinted.
            if (c.red() < 200 && c.red() == c.green() && c.green() == c.blue()) {
                rows << y;
                break;
            }
        }
    return rows;
}

} // namespace

TEST_F(GridView, FitsTheColumnsToTheRowsAreaByTheWayItIsGiven)
{
    struct Case
    {
        const char *what;
        TGridFit fit;
        QList<TGridColumnWidth> columns;
        int width;
        QList<int> expected;
    };
    // The design adds up to 200, so a list 400 wide doubles each column and one 150 wide takes
    // three quarters of it.
    const QList<TGridColumnWidth> design = {{0, 100}, {1, 50}, {2, 50}};
    // Fractions are cut off and the last column absorbs them. At 150 the shares are 75, 37.5 and
    // 37.5, giving 75, 37 and 38. At 301 they are 150.5, 75.25 and 75.25, giving 150, 75 and 76,
    // whereas WidenEach leaves the last at 75 and one pixel unused. With column 1 fixed at 50 in a
    // list of 400, column 0 still doubles to 200 and the last gets 400 - 200 - 50 = 150.
    const Case cases[] = {
        {"shared when wider", TGridFit::Share, design, 400, {200, 100, 100}},
        {"shared when narrower, the last takes the rest", TGridFit::Share, design, 150, {75, 37, 38}},
        {"widened, the last takes the rest", TGridFit::Widen, design, 301, {150, 75, 76}},
        {"never narrower than designed", TGridFit::Widen, design, 150, {100, 50, 50}},
        {"a fixed column keeps its width", TGridFit::Widen, {{0, 100}, {1, 50, true}, {2, 50}}, 400, {200, 50, 150}},
        {"each widened alone", TGridFit::WidenEach, design, 301, {150, 75, 75}},
        {"each never narrower", TGridFit::WidenEach, design, 150, {100, 50, 50}},
    };
    for (const Case &c : cases) {
        List list(3, 3, c.width);
        // The expected widths hold only for this exact viewport width, so the test stops here if
        // the setup misses it.
        ASSERT_EQ(list.view.viewport()->width(), c.width);
        list.view.SetColumnWidths(c.columns, c.fit);
        EXPECT_EQ(list.widths(), c.expected) << c.what;
    }
}

TEST_F(GridView, ARefitFollowsTheWidthOnResize)
{
    List list(3, 3, 400);
    list.view.SetColumnWidths({{0, 100}, {1, 50}, {2, 50}}, TGridFit::Share);
    ASSERT_EQ(list.widths(), QList<int>({200, 100, 100}));
    list.view.resize(200, list.view.height());
    // A shown window may take its new size a little later, so the viewport is awaited first. The
    // widths must then have halved without another call to SetColumnWidths.
    ASSERT_TRUE(WaitFor([&] { return list.view.viewport()->width() == 200; }));
    EXPECT_EQ(list.widths(), QList<int>({100, 50, 50}));
}

TEST_F(GridView, MergesEachRunOfRowsThatShowOneCell)
{
    const QStringList firsts = {"A", "A", "B", "B", "B", "C", "A"};
    List list(int(firsts.size()), 2, 300, firsts);
    // The callback gets the first row of the current run and the row that might join it, and
    // answers whether both show the same cell.
    list.view.MergeRuns(0, [&](int first, int row) { return firsts[row] == firsts[first]; });
    // Pairs of a run's first row and its length. Row 6 is "A" again but stays alone, because the B
    // and C rows separate it from the run at row 0. A run of one row has the span 1, the same as
    // an unmerged cell.
    const QList<std::pair<int, int>> spans = {{0, 2}, {2, 3}, {5, 1}, {6, 1}};
    for (const auto &[row, span] : spans)
        EXPECT_EQ(list.view.rowSpan(row, 0), span) << "row " << row;
    EXPECT_EQ(list.view.rowSpan(0, 1), 1) << "another column stays unmerged";
}

TEST_F(GridView, AnEmptyListSaysSoWhereItWasToldTo)
{
    struct Case
    {
        TGridNoRows place;
        int firstTextRow; // -1: no text
        int lastTextRowBelow;
    };
    const int rowHeight = TGrid::GetRowHeight();
    // The text has to lie from firstTextRow up to, but not including, lastTextRowBelow. For
    // FirstRow that is inside the first row's height, below its top pixel line. The 0 of the
    // Silent case is not read.
    const Case cases[] = {
        {TGridNoRows::Silent, -1, 0},
        {TGridNoRows::FirstRow, 1, rowHeight},
        {TGridNoRows::UnderHeader, 10, 10 + 3 * rowHeight},
    };
    for (const Case &c : cases) {
        List list(0, 2, 300);
        list.view.SetNoRows(c.place);
        const QList<int> rows = textRows(list.view.viewport()->grab().toImage());
        if (c.firstTextRow < 0) {
            EXPECT_TRUE(rows.isEmpty()) << int(c.place);
            continue;
        }
        ASSERT_FALSE(rows.isEmpty()) << int(c.place);
        EXPECT_GE(rows.first(), c.firstTextRow) << int(c.place);
        EXPECT_LT(rows.last(), c.lastTextRowBelow) << int(c.place);
    }
    List filled(2, 2, 300);
    // The place is set while the list still has rows. The text must appear when the model loses
    // them, without a second call to SetNoRows.
    filled.view.SetNoRows(TGridNoRows::UnderHeader);
    filled.model.removeRows(0, 2);
    EXPECT_FALSE(textRows(filled.view.viewport()->grab().toImage()).isEmpty()) << "once its rows are gone";
}

TEST_F(GridView, ShowsTheModelsHintOfTheCellUnderThePointer)
{
    List list(2, 2, 300);
    list.model.item(1, 0)->setToolTip(QStringLiteral("드라이(대)"));
    // Sends the viewport the event Qt itself sends when the pointer rests: the cell's centre in
    // viewport coordinates, and the same point on the screen. sendEvent returns after the event is
    // handled, so it can live on the stack.
    const auto helpAt = [&](int row) {
        const QPoint at = list.view.visualRect(list.model.index(row, 0)).center();
        QHelpEvent help(QEvent::ToolTip, at, list.view.viewport()->mapToGlobal(at));
        QApplication::sendEvent(list.view.viewport(), &help);
    };
    helpAt(1);
    ASSERT_TRUE(WaitFor([] { return QToolTip::isVisible(); }));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("드라이(대)"));
    // Comes second on purpose: a tooltip has to be visible for its disappearance to prove
    // anything. Qt may hide it after a delay, hence the wait.
    helpAt(0);
    EXPECT_TRUE(WaitFor([] { return !QToolTip::isVisible(); })) << "a cell without a hint shows none";
}

TEST_F(GridView, ThePointerIsAHandOverAMarkOnly)
{
    List list(4, 2, 300);
    // Qt delivers a move with no button held only to a widget that tracks the mouse. Without this
    // the moves below would not reach the viewport's handler.
    list.view.setMouseTracking(true);
    const auto moveTo = [&](int row, int column) {
        const QPoint at = list.view.visualRect(list.model.index(row, column)).center();
        QMouseEvent move(QEvent::MouseMove, at, list.view.viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(list.view.viewport(), &move);
        return list.view.viewport()->cursor().shape();
    };
    // The hand comes first, so the arrows afterwards also show that the cursor is set back. (3, 1)
    // is a marked column in an unmarked row, and (1, 0) an unmarked column in a marked row.
    EXPECT_EQ(moveTo(1, 1), Qt::PointingHandCursor);
    EXPECT_EQ(moveTo(2, 1), Qt::PointingHandCursor);
    EXPECT_EQ(moveTo(3, 1), Qt::ArrowCursor);
    EXPECT_EQ(moveTo(1, 0), Qt::ArrowCursor);
}

namespace {

// The width a text needs in the list's cells, its widest line.
int textWidth(const QString &text, const QFont &font)
{
    // Each line is measured in the given font and in the grid's content font and the wider counts,
    // so the result holds whichever of the two the cells are drawn with.
    const QFontMetricsF own(font), content(GridStyles().cxContent.Font);
    qreal widest = 0;
    for (const QString &line : text.split(u'\n'))
        widest = std::max({widest, own.horizontalAdvance(line), content.horizontalAdvance(line)});
    // Rounded up, because a text 61.2 pixels wide needs 62 whole ones.
    return int(std::ceil(widest));
}

} // namespace

TEST_F(GridView, NoColumnIsNarrowerThanItsCaptionNorAWholeTextColumnThanItsWidestText)
{
    const QString date = QStringLiteral("24-06-01\n(10:30)");
    const QString caption = QStringLiteral("할인금액부가세");
    struct Case
    {
        const char *what;
        TGridFit fit;
        QList<TGridColumnWidth> columns;
        int width;
        bool fitsTheList; // the columns take exactly the list's width, else they reach beyond it
    };
    // A column is given as its number, its designed width, whether it is fixed, whether it shows
    // its texts whole, and the width of its mark. In the narrow-design case the design adds up to
    // 30 in a list of 100, yet the date and the caption push the columns beyond the list.
    const Case cases[] = {
        {"shared: the others give the width back", TGridFit::Share, {{0, 100, false, true}, {1, 100}, {2, 100}}, 240, true},
        {"shared, too narrow for the minimums", TGridFit::Share, {{0, 100, false, true}, {1, 100}, {2, 100}}, 60, false},
        {"shared, too narrow for the minimums with room for a wide design", TGridFit::Share,
         {{0, 100, false, true}, {1, 100}, {2, 1000}}, 150, false},
        {"widened from a narrow design", TGridFit::Widen, {{0, 10, false, true}, {1, 10}, {2, 10}}, 100, false},
        {"with the cell's mark", TGridFit::Share, {{0, 100, false, true, 30}, {1, 100}, {2, 100}}, 300, true},
    };
    for (const Case &c : cases) {
        // Row 1 holds the date, the widest text of column 0. Rows 0 and 2 hold "1".
        List list(3, 3, c.width, {QStringLiteral("1"), date});
        list.model.setHeaderData(1, Qt::Horizontal, caption);
        list.view.SetColumnWidths(c.columns, c.fit);
        const QList<int> widths = list.widths();
        // The mark and 8 more pixels come on top of the text: with a mark of 30, column 0 has to
        // be at least 38 pixels wider than the date's wider line.
        EXPECT_GE(widths[0] - 8 - c.columns[0].Mark, textWidth(date, list.view.font())) << c.what;
        EXPECT_GE(widths[1], QFontMetrics(GridStyles().cxHeader.Font).horizontalAdvance(caption) + 10) << c.what;
        // Compares two truth values, so it fails both when columns that should fill the list miss
        // its width and when columns that should overflow happen to match it.
        EXPECT_EQ(widths[0] + widths[1] + widths[2] == c.width, c.fitsTheList) << c.what << " " << widths[0] << " "
                                                                               << widths[1] << " " << widths[2];
        if (!c.fitsTheList) {
            // List switched this scroll bar off, so any other policy here was set by the fit.
            EXPECT_NE(list.view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff) << c.what << ": it scrolls sideways";
        }
        // A shared fit too narrow for them all gives each column its minimum: the columns reach
        // as little beyond the list as they can.
        if (!c.fitsTheList && c.fit == TGridFit::Share) {
            for (int column = 0; column < 3; ++column)
                EXPECT_EQ(widths[column], list.view.MinimumColumnWidth(column)) << c.what << ", column " << column;
        }
    }
    // A longer text in a row widens its column once the model has announced it.
    List list(2, 2, 400, {QStringLiteral("1")});
    // The design of 2020 is far wider than the list of 400, so no spare width is handed out.
    // Column 0 stands at what its texts need, and a later change can only come from the longer
    // text.
    list.view.SetColumnWidths({{0, 20, false, true}, {1, 2000}}, TGridFit::Widen);
    const int before = list.view.columnWidth(0);
    list.model.item(1, 0)->setText(QStringLiteral("01-001-0001234"));
    EXPECT_TRUE(WaitFor([&] { return list.view.columnWidth(0) > before; }));
    EXPECT_GE(list.view.columnWidth(0) - 8, textWidth(QStringLiteral("01-001-0001234"), list.view.font()));
}

TEST_F(GridView, TheYieldingColumnsGiveTheirLeastBeyondTheirCaptionsToALongNameWhereTheListIsTooNarrow)
{
    // A long name in column 0; columns 1 and 2 (free names) yield, column 3 (a date) does not.
    const QString name = QStringLiteral("등산점퍼고어텍스롱코트");
    // The sixth value is the column's least width and the seventh says whether it yields, that is,
    // whether it may go below that least down to its caption.
    const QList<TGridColumnWidth> columns = {
        {0, 100, false, true}, {1, 90, false, false, 0, 90, true}, {2, 90, false, false, 0, 90, true}, {3, 90, false, false, 0, 90}};
    // Measures the name column's least in a list wide enough for all four columns, so the widths
    // below can be stated relative to it. The lambda runs at once and its list is gone afterwards.
    const int nameWidth = [&] {
        List measured(1, 4, 2000, {name});
        measured.view.SetColumnWidths(columns, TGridFit::Share);
        return measured.view.MinimumColumnWidth(0);
    }();
    // The least a yielding column can shrink to: its caption "x" plus 10 pixels, the same sum the
    // caption check of the previous test uses.
    const int captions = QFontMetrics(GridStyles().cxHeader.Font).horizontalAdvance(QStringLiteral("x")) + 10;
    struct Case
    {
        const char *what;
        // The trailing underscore is needed because `short` is a keyword.
        int short_; // pixels the list lacks for every column's least
        bool fitsTheList;
    };
    // With captions of 20, each yielding column holds 70 pixels beyond its caption, 140 together.
    // A shortage of 30 takes 15 from each and leaves both at 75. A shortage of 140 brings both to
    // 20. A shortage of 165 leaves 25 that nobody can give, so the columns overrun the list.
    const Case cases[] = {
        {"a little short: the yielding columns give it in proportion", 30, true},
        {"short by all they hold beyond their captions", 2 * (90 - captions), true},
        {"shorter still: they stop at their captions and the list scrolls sideways", 2 * (90 - captions) + 25, false},
    };
    for (const Case &c : cases) {
        // The full need is the name plus three columns of 90, less the pixels this case withholds.
        List list(1, 4, nameWidth + 3 * 90 - c.short_, {name});
        for (int column = 1; column < 4; ++column)
            list.model.setHeaderData(column, Qt::Horizontal, QStringLiteral("x"));
        list.view.SetColumnWidths(columns, TGridFit::Share);
        const QList<int> widths = list.widths();
        EXPECT_EQ(widths[0], nameWidth) << c.what << ": the name shows whole";
        EXPECT_EQ(widths[3], 90) << c.what << ": the column that does not yield keeps its least";
        EXPECT_GE(std::min(widths[1], widths[2]), captions) << c.what;
        // Both have the same least and the same caption, so equal shares are expected. One pixel
        // is allowed because an odd shortage cannot be halved.
        EXPECT_LE(std::abs(widths[1] - widths[2]), 1) << c.what << ": in proportion";
        const int total = widths[0] + widths[1] + widths[2] + widths[3];
        EXPECT_EQ(total == list.view.viewport()->width(), c.fitsTheList) << c.what << ": " << total;
    }
}

TEST_F(GridView, AWholeTextColumnOfALongListFitsTheRowsShownAndWidensForThoseScrolledInto)
{
    // 2,000 rows of a short text, a longer one just after the rows shown and the 100 after them,
    // and the longest far down.
    const QString longer = QStringLiteral("01-001-0001");
    const QString longest = QStringLiteral("01-001-0001234");
    List list(2000, 2, 400, {QStringLiteral("1")});
    list.model.item(50, 0)->setText(longer);
    list.model.item(1500, 0)->setText(longest);
    // As the design is wider than the list, column 0 gets no spare width and shows exactly which
    // rows were measured.
    list.view.SetColumnWidths({{0, 20, false, true}, {1, 2000}}, TGridFit::Widen);
    const int width = textWidth(longest, list.view.font());
    EXPECT_GE(list.view.columnWidth(0) - 8, textWidth(longer, list.view.font())) << "within the 100 rows after those shown";
    EXPECT_LT(list.view.columnWidth(0) - 8, width) << "row 1,500 is not looked at";
    // Row 1500 is measured only after it comes into view, and the new width may follow later, so
    // it is awaited.
    list.view.scrollTo(list.model.index(1500, 0));
    EXPECT_TRUE(WaitFor([&] { return list.view.columnWidth(0) - 8 >= width; })) << "scrolled into view, it widens its column";
}

TEST_F(GridView, TheFrozenBandStaysInPlaceWhileTheRestScrollsSideways)
{
    List list(4, 6, 300);
    // A text of its own for each cell makes any shifted column visible in the pictures. With the
    // shared "x" the columns would look alike.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 6; ++c)
            list.model.item(r, c)->setText(QStringLiteral("%1-%2").arg(r).arg(c));
    // List switches the bar off, but this test needs to scroll: six fixed columns of 100 make 600
    // pixels in a list of 300.
    list.view.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QList<TGridColumnWidth> columns;
    for (int c = 0; c < 6; ++c)
        columns << TGridColumnWidth{c, 100, true};
    list.view.SetColumnWidths(columns, TGridFit::Widen);
    list.view.SetFrozenColumns(2);
    ASSERT_EQ(list.view.FrozenWidth(), 200);
    const QRect band(0, 0, 200, list.view.viewport()->height());
    const QImage before = list.view.viewport()->grab().toImage();
    const QImage headerBefore = list.view.horizontalHeader()->grab().toImage();
    list.view.horizontalScrollBar()->setValue(list.view.horizontalScrollBar()->maximum());
    // If the bar had not moved, the pictures of the band would be equal for no reason, so the test
    // stops here.
    ASSERT_GT(list.view.horizontalScrollBar()->value(), 0);
    const QImage after = list.view.viewport()->grab().toImage();
    EXPECT_EQ(after.copy(band), before.copy(band)) << "the band's rows";
    // The counterpart of the check above: the strip just right of the band must have changed.
    EXPECT_NE(after.copy(QRect(200, 0, 100, band.height())), before.copy(QRect(200, 0, 100, band.height())));
    EXPECT_EQ(list.view.horizontalHeader()->grab().toImage().copy(QRect(0, 0, 200, headerBefore.height())),
              headerBefore.copy(QRect(0, 0, 200, headerBefore.height())))
        << "the band's header";

    // Where the band shows its cells, they answer; right of it the scrolled columns do.
    const int y = list.view.visualRect(list.model.index(1, 0)).center().y();
    // Column 1 is reported at its place in the band, 100 to 199, and not where the scroll position
    // would put it.
    EXPECT_EQ(list.view.visualRect(list.model.index(1, 1)).left(), 100);
    EXPECT_EQ(list.view.indexAt(QPoint(150, y)), list.model.index(1, 1));
    EXPECT_EQ(list.view.ShownColumnAt(50), 0);
    EXPECT_EQ(list.view.indexAt(QPoint(250, y)).column(), list.view.columnAt(250));
    // Unscrolled, x = 250 lies in column 2, so an answer of 4 or more shows that these cells did
    // move.
    EXPECT_GE(list.view.columnAt(250), 4);
    // A column scrolled to is shown right of the band, never under it.
    list.view.scrollTo(list.model.index(1, 2));
    // 200 is the band's right edge, so column 2 starts directly beside it.
    EXPECT_EQ(list.view.columnViewportPosition(2), 200);
    list.view.scrollTo(list.model.index(1, 0));
    EXPECT_EQ(list.view.columnViewportPosition(2), 200) << "a band column is always in view";
}

namespace {

// Rows of a reception time and an amount shown "#,##0": the text order of the amounts is not
// their order as numbers.
struct SaleRow
{
    QString time;
    qint64 amount;
};

// A minimal model over a plain list. The base class drives the changes: Fill hands it the new rows
// through ReplaceRows, and it asks for a new order through ReorderRows.
class SalesModel : public TListRowsModel
{
public:
    int rowCount(const QModelIndex & = {}) const override { return int(rows.size()); }
    int columnCount(const QModelIndex & = {}) const override { return 2; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        const SaleRow &row = rows.at(index.row());
        // The raw values, with the amount as a number. The sort has to go by these, since as texts
        // "10,000" comes before "900".
        if (role == Qt::EditRole)
            return index.column() == 0 ? QVariant(row.time) : QVariant(row.amount);
        // The time "2024-06-10 09:00:00" shows as "24-06-10", the 8 characters from position 2,
        // and 10000 shows as "10,000".
        if (role == Qt::DisplayRole)
            return index.column() == 0 ? row.time.mid(2, 8) : QLocale(QLocale::English).toString(row.amount);
        return {};
    }
    void Fill(QList<SaleRow> next)
    {
        // The size is read as an argument, before ReplaceRows can run the lambda that moves `next`
        // away. The rows are swapped inside that call, so that the base class can tell the views
        // around it.
        ReplaceRows(int(next.size()), [&] { rows = std::move(next); });
    }
    QList<SaleRow> rows;

protected:
    // order[i] is the old row that moves to place i. Sorting 10000, 900, 2500, 45000 upwards takes
    // the order 1, 2, 0, 3. The rows are gathered in a second list, because overwriting them in
    // place would lose rows still to be read.
    bool ReorderRows(const QList<int> &order) override
    {
        QList<SaleRow> sorted;
        for (const int from : order)
            sorted << rows.at(from);
        rows = std::move(sorted);
        return true;
    }
};

} // namespace

TEST_F(GridView, AHeaderClickSortsByTheColumnsValuesAndTheListKeepsTheOrder)
{
    SalesModel model;
    model.Fill({{"2024-06-10 09:00:00", 10000}, {"2024-06-01 10:30:00", 900}, {"2024-06-01 10:30:00", 2500},
                {"2023-12-31 18:00:00", 45000}});
    TGridView view;
    view.setModel(&model);
    view.resize(400, 200);
    view.SetColumnWidths({{0, 150}, {1, 150}}, TGridFit::Share);
    view.SetSortableColumns({1});
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QHeaderView *header = view.horizontalHeader();
    // Clicks 20 pixels inside the column's header section, away from the edge where a drag would
    // resize it.
    const auto click = [&](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 20, header->height() / 2));
    };
    // Reads the model's own rows, so it sees the order the sort gave the model and not just what
    // the view displays.
    const auto amounts = [&] {
        QList<qint64> values;
        for (const SaleRow &row : model.rows)
            values << row.amount;
        return values;
    };
    click(1);
    EXPECT_EQ(amounts(), QList<qint64>({900, 2500, 10000, 45000})) << "as numbers, not as the texts shown";
    EXPECT_TRUE(header->isSortIndicatorShown());
    // A second click on the same column turns the order around.
    click(1);
    EXPECT_EQ(amounts(), QList<qint64>({45000, 10000, 2500, 900}));
    click(0);
    EXPECT_EQ(amounts(), QList<qint64>({45000, 10000, 2500, 900})) << "a column that does not sort";
    // The new rows arrive in ascending order, so finding them descending proves that the sort was
    // applied again.
    model.Fill({{"2024-06-11 09:00:00", 7}, {"2024-06-12 09:00:00", 70000}});
    EXPECT_EQ(amounts(), QList<qint64>({70000, 7})) << "a refill keeps the order";

    // By time: rows of one time keep their order (a reception's lines stay together).
    SalesModel times;
    // The amounts serve as row numbers here. Rows 2 and 3 share one time and must stay in that
    // order, while 4 has the earliest time and 1 the latest.
    times.Fill({{"2024-06-10 09:00:00", 1}, {"2024-06-01 10:30:00", 2}, {"2024-06-01 10:30:00", 3},
                {"2023-12-31 18:00:00", 4}});
    view.setModel(&times);
    view.SetSortableColumns({0});
    click(0);
    QList<qint64> order;
    for (const SaleRow &row : times.rows)
        order << row.amount;
    EXPECT_EQ(order, QList<qint64>({4, 2, 3, 1}));
}
