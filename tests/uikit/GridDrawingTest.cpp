/*
 * Checks grid painting against real pixels and against the paint records behind them. A Grid
 * attaches the drawing to a QTableView, whose delegate turns model data, selection and edit state
 * into a TGridCellPaint, while the header view does the same with TGridHeaderPaint. Sizes and
 * colours come from the global gStyleConfig and CalStyle, so the fixture resets them before a test
 * runs. Band header and footer take their column positions from the grid's own header. Background
 * samples lie away from the text, because glyphs would hide the colour.
 */
#include "UikitTestSupport.h"

#include "foundation/uParams.h"
#include "uikit/uCss.h"
#include "uikit/uGridStyles.h"
#include "uikit/uGridView.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uTolviaStyle.h"
#include "uikit/uUiFonts.h"

#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// gStyleConfig outlives a test, and one test leaves AppWidth at 2560; starting at 1024 with a
// fresh CalStyle makes each test independent of the order they run in.
class GridDrawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitParams();
        gStyleConfig.AppWidth = 1024;
        CalStyle();
    }
};

QColor pixel(const QImage &image, int x, int y) { return image.pixelColor(x, y); }

// A grid of `rows` x 3 whose three 100-pixel columns fill the viewport exactly.
struct Grid
{
    QStandardItemModel model;
    QTableView view;
    TGridCellDelegate *delegate;

    explicit Grid(int rows, bool autoHeight = false)
        : model(rows, 3)
    {
        model.setHorizontalHeaderLabels({QStringLiteral("고객명"), QStringLiteral("금액"), QStringLiteral("상태")});
        for (int r = 0; r < rows; ++r) {
            model.setItem(r, 0, new QStandardItem(QStringLiteral("홍길동 %1").arg(r)));
            auto *amount = new QStandardItem;
            amount->setData(qint64(12500 * (r + 1)), Qt::DisplayRole);
            model.setItem(r, 1, amount);
            model.setItem(r, 2, new QStandardItem(QStringLiteral("접수")));
        }
        view.setModel(&model);
        // Puts a TGridHeaderView in place of the stock header, so it has to precede the column
        // widths, which the header stores.
        delegate = AttachGridDrawing(&view, autoHeight);
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        for (int c = 0; c < 3; ++c)
            view.setColumnWidth(c, 100);
        // Room for ten rows under the header: a shorter model leaves empty space below its last
        // row. With no frame and no scroll bars the viewport is the full 300 pixels, 3 * 100.
        view.resize(300, TGrid::GetHeaderHeight() + 10 * TGrid::GetRowHeight());
        view.show();
    }

    // visualRect() answers in viewport coordinates, so the grab is of the viewport and a rectangle
    // from cell() indexes the image directly.
    QImage cells() { return view.viewport()->grab().toImage(); }
    QImage header() { return view.horizontalHeader()->viewport()->grab().toImage(); }
    QRect cell(int row, int column) { return view.visualRect(model.index(row, column)); }
};

} // namespace

TEST_F(GridDrawing, StylesTakeTheFontSizeOfTheWidthBand)
{
    struct Case { int appWidth; int pixels; };
    for (const Case c : {Case{1024, 13}, Case{1899, 13}, Case{1900, 15}, Case{2560, 15}}) {
        gStyleConfig.AppWidth = c.appWidth;
        CalStyle();
        // A point is 1/72 inch, so the expected size depends on the screen's resolution and is
        // worked out rather than written down.
        const int points = int(std::nearbyint(c.pixels * 72 / ScreenPpi()));
        const TGridStyleRepository &s = GridStyles();
        EXPECT_EQ(s.cxContent.Font.pointSize(), points) << c.appWidth;
        EXPECT_EQ(s.cxHeader.Font.pointSize(), points) << c.appWidth;
        EXPECT_TRUE(s.cxHeader.Font.bold());
        EXPECT_FALSE(s.cxContent.Font.bold());
    }
    const TGridStyleRepository &s = GridStyles();
    EXPECT_EQ(s.cxHeader.TextColor, QColor(Qt::white));
    EXPECT_EQ(s.cxFontAwesomeRedX.TextColor, QColor(217, 83, 79));
    EXPECT_EQ(s.cxFontAwesomeRedX.Font.family(), QStringLiteral("FontAwesome"));
    // TColor keeps red in the low byte: 0xFFDB8E reads as blue 255, green 219, red 142.
    EXPECT_EQ(ToQColor(s.cxDefaultSelection.Color), QColor(142, 219, 255));
    EXPECT_EQ(ToQColor(s.cxHighlight.Color), QColor(255, 128, 64));
    EXPECT_FALSE(s.cxContentOdd.TextColor.isValid());
}

TEST_F(GridDrawing, CellColourFollowsRecordSelectionAndEditState)
{
    struct Case { int record, column; bool focused, selected, editing; TColor viewSelection; TColor expected; };
    const TColor none = TGridCellPaint::kNoSelectionColor;
    // In these cases an edited cell is white whatever else holds. A focused or selected one takes
    // the view's selection colour if there is one; without it a selected row shows the default, or
    // the highlight colour in column 2. Other cells are striped by record, even ones white and odd
    // ones 0xFAFAFA.
    const Case cases[] = {
        {0, 0, false, false, false, none, 0xFFFFFF},
        {1, 0, false, false, false, none, 0xFAFAFA},
        {3, 0, false, true, false, none, 0xFFDB8E},     // data module's default selection
        {3, 2, false, true, false, none, 0x4080FF},     // highlight column of a selected row
        {2, 2, false, false, false, none, 0xFFFFFF},    // highlight column, row not selected
        {1, 0, true, false, false, 0x123456, 0x123456}, // focused cell in the view's selection
        {1, 0, false, true, false, 0x123456, 0x123456},
        {1, 1, true, true, true, 0x123456, 0xFFFFFF},   // being edited
    };
    for (const Case &c : cases) {
        TGridCellPaint cell;
        cell.RecordIndex = c.record;
        cell.Column = c.column;
        cell.HighlightColumn = 2;
        cell.Focused = c.focused;
        cell.Selected = c.selected;
        cell.Editing = c.editing;
        cell.SelectionColor = c.viewSelection;
        EXPECT_EQ(GridCellColor(cell), c.expected) << c.record << "/" << c.column;
    }
}

TEST_F(GridDrawing, RowsAreStripedAndTheLastColumnHasNoDoubleLine)
{
    Grid grid(4);
    const QImage image = grid.cells();
    const QRect r0 = grid.cell(0, 0), r1 = grid.cell(1, 0), last = grid.cell(0, 2);
    EXPECT_EQ(pixel(image, r0.center().x(), r0.top() + 2), QColor(Qt::white));
    EXPECT_EQ(pixel(image, r1.center().x(), r1.top() + 2), ToQColor(0xFAFAFA));
    EXPECT_EQ(pixel(image, r0.right(), r0.center().y() - 8), ToQColor(0xE4E4E4)); // separator
    EXPECT_EQ(pixel(image, r0.center().x(), r0.bottom()), ToQColor(0xE4E4E4));   // row line
    // The missing separator depends on the last column ending exactly at the viewport's edge.
    // QRect::right() is left + width - 1, so 299 + 1 has to equal 300.
    ASSERT_EQ(last.right() + 1, grid.view.viewport()->width());
    EXPECT_EQ(pixel(image, last.right(), last.center().y() - 8), QColor(Qt::white));
    SaveWidgetPng(&grid.view, QStringLiteral("grid"));
}

TEST_F(GridDrawing, TheBottomRowAtTheGridEdgeHasNoLine)
{
    Grid grid(3);
    // Exactly three rows high, so the last row ends where the viewport does. Row 2 is even, and a
    // missing line therefore shows as plain white.
    grid.view.resize(300, TGrid::GetHeaderHeight() + 3 * TGrid::GetRowHeight());
    QApplication::processEvents();
    const QRect bottom = grid.cell(2, 0);
    ASSERT_EQ(bottom.bottom() + 1, grid.view.viewport()->height());
    const QImage image = grid.cells();
    EXPECT_EQ(pixel(image, bottom.center().x() + 20, bottom.bottom()), QColor(Qt::white));
    EXPECT_EQ(pixel(image, bottom.center().x() + 20, grid.cell(1, 0).bottom()), ToQColor(0xE4E4E4));
}

TEST_F(GridDrawing, SelectedRowAndHighlightColumnArePainted)
{
    Grid grid(4);
    grid.delegate->SetHighlightColumn(2);
    grid.view.selectRow(1);
    const QImage image = grid.cells();
    EXPECT_EQ(pixel(image, grid.cell(1, 0).left() + 2, grid.cell(1, 0).top() + 2), QColor(142, 219, 255));
    EXPECT_EQ(pixel(image, grid.cell(1, 2).left() + 2, grid.cell(1, 2).top() + 2), QColor(255, 128, 64));
    EXPECT_EQ(pixel(image, grid.cell(2, 2).left() + 2, grid.cell(2, 2).top() + 2), QColor(Qt::white));
}

TEST_F(GridDrawing, AnEditedCellIsFramedOnAllFourSidesInTheFocusColour)
{
    Grid grid(4);
    const QModelIndex index = grid.model.index(1, 0);
    grid.view.setCurrentIndex(index);
    grid.view.edit(index);
    ASSERT_EQ(grid.delegate->EditingIndex(), index);
    const QRect r = grid.cell(1, 0);
    const QImage image = grid.cells();
    const QColor focus = ToQColor(gStyleConfig.FocusBorderColor);
    EXPECT_EQ(pixel(image, r.left(), r.center().y()), focus);
    EXPECT_EQ(pixel(image, r.right(), r.center().y()), focus);
    EXPECT_EQ(pixel(image, r.center().x(), r.top()), focus);
    EXPECT_EQ(pixel(image, r.center().x(), r.bottom()), focus);
    auto *editor = qobject_cast<QLineEdit *>(grid.view.indexWidget(index) ? grid.view.indexWidget(index)
                                                                             : grid.view.viewport()->findChild<QLineEdit *>());
    ASSERT_NE(editor, nullptr);
    // Inset by one pixel on each side, or the editor would cover the frame the delegate paints at
    // the cell's edge.
    EXPECT_EQ(editor->geometry(), r.adjusted(1, 1, -1, -1));

    // Escape closes the editor, and the delegate has to forget its index then, or the cell would
    // go on being painted as edited.
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(grid.delegate->EditingIndex().isValid());
    // The row stays selected once the edit is over.
    EXPECT_EQ(pixel(grid.cells(), r.left() + 2, r.center().y()), QColor(142, 219, 255));
}

TEST_F(GridDrawing, CurrencyCellsShowGroupedAmountsOnTheRight)
{
    Grid grid(2);
    grid.delegate->SetColumnKind(1, gkCurrency);
    QStyleOptionViewItem option;
    option.rect = grid.cell(1, 1);
    // Only the rectangle is filled in; text and alignment follow from the model index and the
    // column's kind. Row 1 holds 12500 * 2, hence 25,000.
    const TGridCellPaint cell = grid.delegate->CellPaint(option, grid.model.index(1, 1));
    EXPECT_EQ(cell.Text, QStringLiteral("25,000"));
    EXPECT_EQ(cell.Alignment, Qt::AlignRight | Qt::AlignVCenter);
    const TGridCellPaint name = grid.delegate->CellPaint(option, grid.model.index(1, 0));
    EXPECT_EQ(name.Alignment, Qt::AlignLeft | Qt::AlignVCenter);
}

TEST_F(GridDrawing, ComboCellsDrawTheirArrowAtTheRight)
{
    Grid grid(2);
    grid.delegate->SetColumnKind(2, gkCombo);
    grid.model.item(0, 2)->setText(QString());
    const QRect r = grid.cell(0, 2);
    const QImage image = grid.cells();
    // The strip is ComboArrowWidth wide and ends just before right - 5. The cell has no text, so
    // dark pixels here can only be the arrow; counting them, not comparing a shape, allows for
    // smoothed edges.
    const int arrowLeft = r.right() - 5 - gStyleConfig.ComboArrowWidth;
    int dark = 0;
    for (int x = arrowLeft; x < arrowLeft + gStyleConfig.ComboArrowWidth; ++x)
        for (int y = r.top(); y < r.bottom(); ++y)
            dark += pixel(image, x, y).lightness() < 128;
    EXPECT_GT(dark, 5);
}

TEST_F(GridDrawing, CheckBoxCellsToggleWithAClick)
{
    Grid grid(2);
    grid.delegate->SetColumnKind(2, gkCheckBox);
    // An empty value counts as unchecked, and the click then writes a bool true into the model,
    // which the next CellPaint reads back.
    grid.model.item(0, 2)->setData(QVariant(), Qt::EditRole);
    QStyleOptionViewItem option;
    option.rect = grid.cell(0, 2);
    EXPECT_FALSE(grid.delegate->CellPaint(option, grid.model.index(0, 2)).Checked);
    QTest::mouseClick(grid.view.viewport(), Qt::LeftButton, {}, grid.cell(0, 2).center());
    EXPECT_EQ(grid.model.index(0, 2).data(Qt::EditRole), QVariant(true));
    EXPECT_TRUE(grid.delegate->CellPaint(option, grid.model.index(0, 2)).Checked);
}

TEST_F(GridDrawing, HeaderSeparatorsStopAtTheGridEdgeAndPressedHeadersDarken)
{
    Grid grid(2);
    auto *header = static_cast<TGridHeaderView *>(grid.view.horizontalHeader());
    EXPECT_EQ(header->height(), TGrid::GetHeaderHeight());
    QImage image = grid.header();
    // Columns cover 0..99, 100..199 and 200..299, so 99 is the separator of the first and 299
    // would be that of the last, which is left out at the edge.
    EXPECT_EQ(pixel(image, 99, 5), ToQColor(0xC9C9C9));
    EXPECT_EQ(pixel(image, 299, 5), ToQColor(gStyleConfig.GridHeaderColor));
    EXPECT_EQ(pixel(image, 50, header->height() - 1), ToQColor(0xC9C9C9));
    EXPECT_TRUE(header->IsLastAtEdge(2));
    EXPECT_FALSE(header->IsLastAtEdge(1));

    // 150 lies in section 1. The button stays down while the header is grabbed, so the darker
    // colour shows at 110 but not at 10 in section 0.
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(150, 5));
    EXPECT_EQ(header->PressedSection(), 1);
    image = grid.header();
    EXPECT_EQ(pixel(image, 110, 3), ToQColor(gStyleConfig.GridHeaderDownColor));
    EXPECT_EQ(pixel(image, 10, 3), ToQColor(gStyleConfig.GridHeaderColor));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(150, 5));
    EXPECT_EQ(header->PressedSection(), -1);
}

TEST_F(GridDrawing, CheckHeadersAndSortMarksComeFromTheModel)
{
    Grid grid(2);
    grid.model.setHeaderData(2, Qt::Horizontal, Qt::Checked, Qt::CheckStateRole);
    grid.view.setSortingEnabled(true);
    // sortByColumn() also sets the header's sort indicator to section 0, descending; a section
    // without a sort or a check-state value gets no mark.
    grid.view.sortByColumn(0, Qt::DescendingOrder);
    auto *header = static_cast<TGridHeaderView *>(grid.view.horizontalHeader());
    const TGridHeaderPaint check = header->HeaderPaint(2, QRect());
    EXPECT_TRUE(check.HasCheck);
    EXPECT_EQ(check.Check, Qt::Checked);
    EXPECT_EQ(header->HeaderPaint(0, QRect()).Sort, smDescending);
    EXPECT_EQ(header->HeaderPaint(1, QRect()).Sort, smNone);
    EXPECT_FALSE(header->HeaderPaint(1, QRect()).HasCheck);
}

TEST_F(GridDrawing, RowHeightsStayBetweenTheTwoMetrics)
{
    const int row = TGrid::GetRowHeight(), max = TGrid::GetMaxRowHeight();
    struct Case { int height; bool autoHeight; int expected; };
    // Without auto height the third argument wins whatever the content needs. With it there are
    // just two results: up to GetRowHeight() gives that height, and a single pixel more jumps to
    // GetMaxRowHeight(), with nothing in between.
    for (const Case c : {Case{12, false, 28}, Case{80, false, 28}, Case{12, true, row}, Case{row, true, row},
                         Case{row + 1, true, max}, Case{200, true, max}})
        EXPECT_EQ(GridCellHeight(c.height, c.autoHeight, 28), c.expected) << c.height;

    Grid fixed(2);
    fixed.model.item(0, 0)->setText(QStringLiteral("아주 긴 세탁물 메모가 여러 줄로 나뉘어 보이는 경우의 글입니다"));
    EXPECT_EQ(fixed.view.rowHeight(0), row);
    Grid grown(2, true);
    grown.model.item(0, 0)->setText(QStringLiteral("아주 긴 세탁물 메모가 여러 줄로 나뉘어 보이는 경우의 글입니다"));
    grown.view.resizeRowsToContents();
    EXPECT_EQ(grown.view.rowHeight(0), max);
    EXPECT_EQ(grown.view.rowHeight(1), row);
}

TEST_F(GridDrawing, FooterAndBandsLineUpWithTheColumns)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // No margins or spacing, so x means the same column in the bands, the grid and the footer.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Grid grid(3);
    grid.view.setParent(&window);
    auto *bands = new TGridBandHeader(grid.view.horizontalHeader(), &window);
    bands->AddBand(QStringLiteral("고객"), 0, 1);
    bands->AddBand(QStringLiteral("접수 내역"), 1, 2);
    auto *footer = new TGridFooter(grid.view.horizontalHeader(), &window);
    footer->SetFooterText(1, QStringLiteral("75,000"));
    layout->addWidget(bands);
    layout->addWidget(&grid.view);
    layout->addWidget(footer);
    window.resize(300, 300);
    window.show();
    QApplication::processEvents();

    // The arguments are a first column and a count, not a range: (1, 2) covers columns 1 and 2,
    // from 100 and 200 wide, while (0, 1) is the first column alone, 100 wide.
    EXPECT_EQ(bands->ColumnsRect(1, 2).left(), 100);
    EXPECT_EQ(bands->ColumnsRect(1, 2).width(), 200);
    EXPECT_EQ(footer->ColumnsRect(0, 1), QRect(0, 0, 100, footer->height()));
    const QImage band = bands->grab().toImage();
    EXPECT_EQ(pixel(band, 99, 4), ToQColor(0xC9C9C9));
    EXPECT_EQ(pixel(band, 299, 4), ToQColor(gStyleConfig.GridHeaderColor));
    const QImage foot = footer->grab().toImage();
    EXPECT_EQ(pixel(foot, 150, 0), ToQColor(0xE4E4E4));
    EXPECT_EQ(pixel(foot, 150, footer->height() / 2 - 10), QColor(Qt::white));
    int dark = 0;
    for (int x = 100; x < 200; ++x)
        dark += pixel(foot, x, footer->height() / 2).lightness() < 128;
    EXPECT_GT(dark, 0);
    int darkLeft = 0;
    for (int x = 2; x < 98; ++x)
        darkLeft += pixel(foot, x, footer->height() / 2).lightness() < 128;
    EXPECT_EQ(darkLeft, 0);
    SaveWidgetPng(&window, QStringLiteral("grid_bands_footer"));
    grid.view.setParent(nullptr);
}

TEST_F(GridDrawing, EditorEventsReachTheScreen)
{
    QLineEdit editor;
    editor.resize(100, 30);
    editor.show();
    int clicks = 0, doubles = 0;
    // The double-click handler comes first, the click handler second; each counts only when it is
    // handed this very editor.
    SetGridEditorEvents(&editor, [&](QWidget *w) { doubles += w == &editor; }, [&](QWidget *w) { clicks += w == &editor; });
    QTest::mouseClick(&editor, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    QTest::mouseDClick(&editor, Qt::LeftButton);
    EXPECT_EQ(doubles, 1);

    QLineEdit onlyClick;
    onlyClick.show();
    int only = 0;
    // A null double-click handler has to be tolerated. The count is checked as at least one, as
    // the presses within a double-click may count too.
    SetGridEditorEvents(&onlyClick, nullptr, [&](QWidget *) { ++only; });
    QTest::mouseDClick(&onlyClick, Qt::LeftButton);
    QTest::mouseClick(&onlyClick, Qt::LeftButton);
    EXPECT_GE(only, 1);
}

TEST_F(GridDrawing, TheSkinGivesEveryHeaderTheGridLook)
{
    // Declared before plain, since setStyle() takes no ownership and the style has to outlive the
    // widgets using it.
    TTolviaStyle skin;
    EXPECT_EQ(skin.objectName(), QStringLiteral("QuarvelSkin"));
    QStandardItemModel model(2, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("코드"), QStringLiteral("이름")});
    QTableView plain; // a view that never had the grid drawing attached
    plain.setStyle(&skin);
    // In Qt a style set on a widget does not pass to its children, so the header needs its own
    // call.
    plain.horizontalHeader()->setStyle(&skin);
    plain.setModel(&model);
    plain.setColumnWidth(0, 80);
    plain.setColumnWidth(1, 80);
    plain.resize(300, 120);
    plain.show();
    const QImage image = plain.horizontalHeader()->grab().toImage();
    const int y = 3;
    EXPECT_EQ(pixel(image, 40, y), ToQColor(gStyleConfig.GridHeaderColor));
    EXPECT_EQ(pixel(image, 79, y), ToQColor(0xC9C9C9));
    EXPECT_EQ(pixel(image, 250, y), ToQColor(gStyleConfig.GridHeaderColor)); // past the last column
    QPalette palette;
    skin.polish(palette);
    EXPECT_EQ(palette.color(QPalette::Highlight), QColor(142, 219, 255));
}
