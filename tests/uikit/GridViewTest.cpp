#include "UikitTestSupport.h"

#include "foundation/uParams.h"
#include "uikit/uCss.h"
#include "uikit/uGridView.h"
#include "uikit/uGridStyles.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QToolTip>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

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
        const QModelIndex index = indexAt(point);
        return index.column() == 1 && (index.row() == 1 || index.row() == 2);
    }
};

// A list of `rows` rows whose first column holds `firsts` (repeated when shorter), its rows'
// area exactly `width` pixels wide.
struct List
{
    QStandardItemModel model;
    MarkedGrid view;

    List(int rows, int columns, int width, const QStringList &firsts = {QStringLiteral("가")})
        : model(rows, columns)
    {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                model.setItem(r, c, new QStandardItem(c == 0 ? firsts.at(r % firsts.size()) : QStringLiteral("x")));
        view.setModel(&model);
        view.setFrameShape(QFrame::NoFrame);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.resize(width, TGrid::GetHeaderHeight() + 6 * TGrid::GetRowHeight());
        view.show();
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
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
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
    const QList<TGridColumnWidth> design = {{0, 100}, {1, 50}, {2, 50}};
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
    ASSERT_TRUE(WaitFor([&] { return list.view.viewport()->width() == 200; }));
    EXPECT_EQ(list.widths(), QList<int>({100, 50, 50}));
}

TEST_F(GridView, MergesEachRunOfRowsThatShowOneCell)
{
    const QStringList firsts = {"A", "A", "B", "B", "B", "C", "A"};
    List list(int(firsts.size()), 2, 300, firsts);
    list.view.MergeRuns(0, [&](int first, int row) { return firsts[row] == firsts[first]; });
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
    filled.view.SetNoRows(TGridNoRows::UnderHeader);
    filled.model.removeRows(0, 2);
    EXPECT_FALSE(textRows(filled.view.viewport()->grab().toImage()).isEmpty()) << "once its rows are gone";
}

TEST_F(GridView, ShowsTheModelsHintOfTheCellUnderThePointer)
{
    List list(2, 2, 300);
    list.model.item(1, 0)->setToolTip(QStringLiteral("드라이(대)"));
    const auto helpAt = [&](int row) {
        const QPoint at = list.view.visualRect(list.model.index(row, 0)).center();
        QHelpEvent help(QEvent::ToolTip, at, list.view.viewport()->mapToGlobal(at));
        QApplication::sendEvent(list.view.viewport(), &help);
    };
    helpAt(1);
    ASSERT_TRUE(WaitFor([] { return QToolTip::isVisible(); }));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("드라이(대)"));
    helpAt(0);
    EXPECT_TRUE(WaitFor([] { return !QToolTip::isVisible(); })) << "a cell without a hint shows none";
}

TEST_F(GridView, ThePointerIsAHandOverAMarkOnly)
{
    List list(4, 2, 300);
    list.view.setMouseTracking(true);
    const auto moveTo = [&](int row, int column) {
        const QPoint at = list.view.visualRect(list.model.index(row, column)).center();
        QMouseEvent move(QEvent::MouseMove, at, list.view.viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(list.view.viewport(), &move);
        return list.view.viewport()->cursor().shape();
    };
    EXPECT_EQ(moveTo(1, 1), Qt::PointingHandCursor);
    EXPECT_EQ(moveTo(2, 1), Qt::PointingHandCursor);
    EXPECT_EQ(moveTo(3, 1), Qt::ArrowCursor);
    EXPECT_EQ(moveTo(1, 0), Qt::ArrowCursor);
}
