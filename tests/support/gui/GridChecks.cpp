/*
 * Checks a grid by what reaches the screen: pixels of main window pictures, text widths measured
 * against column widths, and mouse clicks sent to the window. The band check compares pictures
 * taken before and after a sideways scroll, so the grid must sit inside a shown fMain. Failures
 * come back as assertion results that carry the measured numbers, while the header click returns
 * the column's values for the test to judge.
 */
#include "GridChecks.h"

#include "Screenshot.h"
#include "WaitFor.h"

#include "shell/uMain.h"
#include "uikit/uGridStyles.h"
#include "uikit/uGridView.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <cmath>

namespace GridChecks {

namespace {

// The window's picture as the X server shows it now.
QImage windowPicture(const QString &folder, const QString &name)
{
    // Pending layout and paint events run first, so the picture does not show an older state. A
    // null image is passed on for the caller to test.
    QCoreApplication::processEvents();
    return QImage(SaveWindowScreenshot(folder, name));
}

bool samePixels(const QImage &a, const QImage &b, const QRect &area)
{
    // QRect's bottom and right are the last pixels inside, hence <=. The area must lie within both
    // pictures; an empty area counts as the same.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

// Walks the columns in the order shown, skipping hidden ones, and returns the logical index of the
// one following the frozen count. With two frozen columns and the order 0, 3 (hidden), 1, 2 the
// answer is 2. It is -1 when no shown column follows the band.
int firstAfterBand(const TGridView *grid)
{
    const QHeaderView *header = grid->horizontalHeader();
    int shown = 0;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (header->isSectionHidden(logical))
            continue;
        if (shown++ == grid->FrozenColumns())
            return logical;
    }
    return -1;
}

int textWidth(const QString &text, const QFont &font)
{
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (const QString &line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // Rounded up, so a line of 41.2 px needs 42 and a fraction cannot pass as fitting.
    return int(std::ceil(widest));
}

} // namespace

::testing::AssertionResult BandStaysWhenScrolled(TGridView *grid, const QString &folder, const QString &name)
{
    if (grid->FrozenColumns() <= 0 || grid->FrozenWidth() <= 0)
        return ::testing::AssertionFailure() << "the list has no band";
    QScrollBar *sideways = grid->horizontalScrollBar();
    // Both the first picture and the position in before belong to the leftmost scroll position.
    sideways->setValue(0);
    if (sideways->maximum() <= 0)
        return ::testing::AssertionFailure() << "the list does not scroll sideways (" << grid->viewport()->width()
                                             << " px wide)";
    const int after = firstAfterBand(grid);
    const int before = grid->columnViewportPosition(after);
    const QImage shown = windowPicture(folder, name + QStringLiteral("-before"));
    // The band's header and rows in the window's picture, and the rows' area right of it.
    const QPoint origin = grid->mapTo(fMain, QPoint(0, 0));
    const QRect header(grid->horizontalHeader()->mapTo(fMain, QPoint(0, 0)),
                       QSize(grid->FrozenWidth(), grid->horizontalHeader()->height()));
    const QRect rows(grid->viewport()->mapTo(fMain, QPoint(0, 0)), QSize(grid->FrozenWidth(), grid->viewport()->height()));
    // topRight is the last pixel inside the band, so one more to the right starts the moving part:
    // a band from x = 10, 100 px wide, ends at 109 and the rest begins at 110.
    const QRect rest(rows.topRight() + QPoint(1, 0), QSize(grid->viewport()->width() - grid->FrozenWidth(), rows.height()));
    sideways->setValue(sideways->maximum());
    QImage scrolled;
    // The X server shows the scrolled list once the window has painted it.
    const bool moved = WaitFor(
        [&] {
            scrolled = windowPicture(folder, name + QStringLiteral("-scrolled"));
            return !scrolled.isNull() && !samePixels(shown, scrolled, rest);
        },
        5000);
    const int afterScroll = grid->columnViewportPosition(after);
    const bool bandKept = moved && samePixels(shown, scrolled, header) && samePixels(shown, scrolled, rows);
    // The position after the scroll is already read, and scrolling back comes before the returns
    // below, so a failed check also leaves the list at its left end.
    sideways->setValue(0);
    QCoreApplication::processEvents();
    if (shown.isNull() || !moved)
        return ::testing::AssertionFailure() << "the part right of the band did not move (grid at " << origin.x() << ","
                                             << origin.y() << ")";
    if (afterScroll >= before)
        return ::testing::AssertionFailure() << "the first column after the band stayed at " << before;
    if (!bandKept)
        return ::testing::AssertionFailure() << "the band's pixels changed when the list scrolled sideways";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult TextsShowWhole(const TGridView *grid, const QList<int> &columns, const QHash<int, int> &marks)
{
    const QAbstractItemModel *model = grid->model();
    const QFont cells = GridStyles().cxContent.Font.family().isEmpty() ? grid->font() : GridStyles().cxContent.Font;
    for (const int column : columns) {
        // A column of 80 px with a mark of 16 leaves 80 - 6 - 16 = 58 px for text. Columns missing
        // from marks count as having none.
        const int room = grid->columnWidth(column) - 6 - marks.value(column);
        for (int row = 0; row < model->rowCount(); ++row) {
            const QString text = model->index(row, column).data().toString();
            // The wider of the two fonts decides, so the text has to fit in either.
            const int need = std::max(textWidth(text, cells), textWidth(text, grid->font()));
            if (need > room)
                return ::testing::AssertionFailure() << "row " << row << " of column " << column << " shows \""
                                                     << text.toStdString() << "\" (" << need << " px) in " << room << " px";
        }
    }
    const QHeaderView *header = grid->horizontalHeader();
    for (int column = 0; column < model->columnCount(); ++column) {
        // Hidden columns have no caption to see, and a column whose header holds a check state is
        // not measured by its caption.
        if (header->isSectionHidden(column) || model->headerData(column, Qt::Horizontal, Qt::CheckStateRole).isValid())
            continue;
        const QString caption = model->headerData(column, Qt::Horizontal).toString();
        const int need = textWidth(caption, GridStyles().cxHeader.Font) + 4;
        if (need > grid->columnWidth(column))
            return ::testing::AssertionFailure() << "the header \"" << caption.toStdString() << "\" needs " << need
                                                 << " px and has " << grid->columnWidth(column);
    }
    return ::testing::AssertionSuccess();
}

QVariantList ColumnValues(const TGridView *grid, int column)
{
    QVariantList values;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        values << grid->model()->index(row, column).data(Qt::EditRole);
    return values;
}

QVariantList ClickHeader(TGridView *grid, int column)
{
    QHeaderView *header = grid->horizontalHeader();
    // Scrolls only when the column's left edge lies left of the view. The scroll goes through the
    // cell in the first row, so it needs at least one row.
    if (!grid->horizontalHeader()->isSectionHidden(column) && header->sectionViewportPosition(column) < 0)
        grid->scrollTo(grid->model()->index(0, column));
    QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    // A list without rows has no valid cell here and keeps the middle of the header section.
    if (const QRect cell = grid->visualRect(grid->model()->index(0, column)); cell.isValid())
        at.setX(cell.center().x()); // where the band shows it
    // The mouse events go to the top-level window in its own coordinates, so whatever widget lies
    // at that point receives the click, as with a real mouse. The window must have been shown, or
    // it has no handle.
    QWindow *window = header->window()->windowHandle();
    const QPoint inWindow = header->mapTo(header->window(), at);
    QTest::mouseMove(window, inWindow);
    QTest::mousePress(window, Qt::LeftButton, {}, inWindow);
    QTest::mouseRelease(window, Qt::LeftButton, {}, inWindow);
    // Lets events queued by the click run before the values are read back.
    QCoreApplication::processEvents();
    return ColumnValues(grid, column);
}

} // namespace GridChecks
