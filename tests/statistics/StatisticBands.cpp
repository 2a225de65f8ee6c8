/*
 * Compares a saved picture of the window, pixel by pixel, with the places the grid's header
 * reports at the time of the check. StillShot gives the path of such a picture, and
 * BandsStandOverTheirColumns loads it, groups neighbouring columns of equal band text and looks
 * for separators, fill and caption pixels where the header puts those columns. The geometry is
 * read live and not stored with the picture, so the grid must not scroll, resize or change its
 * columns between the two calls.
 */
#include "StatisticBands.h"

#include "gui/Screenshot.h"

#include "foundation/uParams.h"
#include "uikit/uGridStyles.h"
#include "uikit/uGridView.h"
#include "uikit/uUiFonts.h"

#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTest>

#include <cmath>

namespace {

// Where the grid's header places its sections, and how far the view is scrolled.
QList<int> headerPlaces(TStatisticGrid *grid)
{
    QHeaderView *header = grid->View()->horizontalHeader();
    QList<int> places{header->viewport()->width(), grid->View()->horizontalScrollBar()->value()};
    // A hidden section gives -1 as its place, so showing or hiding a column changes the list just
    // as a resize or a scroll does.
    for (int c = 0; c < header->count(); ++c)
        places << (header->isSectionHidden(c) ? -1 : header->sectionViewportPosition(c)) << header->sectionSize(c);
    return places;
}

} // namespace

::testing::AssertionResult BandsStandOverTheirColumns(TStatisticGrid *grid, const QString &png)
{
    auto *strip = grid->findChild<TGridBandHeader *>(grid->objectName() + QStringLiteral("Bands"));
    if (!strip || !strip->isVisible())
        return ::testing::AssertionFailure() << "no band strip shown";
    QHeaderView *header = grid->View()->horizontalHeader();
    const QImage shot(png);
    if (shot.isNull())
        return ::testing::AssertionFailure() << "no screenshot " << png.toStdString();
    const QColor line = ToQColor(kGridHeaderLineColor), fill = ToQColor(gStyleConfig.GridHeaderColor);
    const QWidget *window = strip->window();
    // The picture is indexed by window coordinates, so it must show the strip's whole window at
    // one image pixel per widget pixel.
    const auto pixel = [&](int x, int y) { return shot.pixelColor(strip->mapTo(window, QPoint(x, y))); };
    // A section's left edge in strip coordinates, from the header's own geometry.
    const auto sectionLeft = [&](int logical) {
        return strip->mapFromGlobal(header->viewport()->mapToGlobal(QPoint(header->sectionViewportPosition(logical), 0))).x();
    };
    const int viewLeft = strip->mapFromGlobal(header->viewport()->mapToGlobal(QPoint(0, 0))).x();
    const int viewRight = strip->mapFromGlobal(header->viewport()->mapToGlobal(QPoint(header->viewport()->width(), 0))).x();
    const int lineY = 2, top = 1, bottom = strip->height() - 3;

    const QStringList bands = grid->BandTexts();
    int checked = 0;
    // Equal neighbouring texts form one band, but an empty text never joins the next: "", "", "A",
    // "A" gives the ranges 0..1, 1..2 and 2..4, ends exclusive.
    for (int first = 0; first < bands.size();) {
        int end = first + 1;
        while (!bands[first].isEmpty() && end < bands.size() && bands[end] == bands[first])
            ++end;
        // Hidden columns still count in the range handed to ColumnsRect but not in the span
        // measured here; taking the first and last shown as the edges relies on the sections
        // standing in logical order.
        QList<int> shown;
        for (int c = first; c < end; ++c)
            if (!header->isSectionHidden(c))
                shown.append(c);
        const QString caption = bands[first];
        const int from = first;
        first = end;
        if (shown.isEmpty())
            continue;
        const int left = sectionLeft(shown.first());
        const int right = sectionLeft(shown.last()) + header->sectionSize(shown.last()); // one past
        if (left < viewLeft || right > viewRight)
            continue; // scrolled out of sight, wholly or partly
        const std::string what = (caption.isEmpty() ? QStringLiteral("column %1").arg(from) : caption).toStdString();
        if (strip->ColumnsRect(from, end - from) != QRect(left, 0, right - left, strip->height()))
            return ::testing::AssertionFailure() << what << ": the band's rectangle is not its sections' span";
        // A separator is the last pixel column of the section before it: a band from 100 to 180
        // has its lines at x=99 and x=179. At the edge of the view the line is not checked.
        if (left > viewLeft && pixel(left - 1, lineY) != line)
            return ::testing::AssertionFailure() << what << ": no separator at its left edge x=" << left - 1;
        if (right < viewRight && pixel(right - 1, lineY) != line)
            return ::testing::AssertionFailure() << what << ": no separator at its right edge x=" << right - 1;
        for (int i = 1; i < shown.size(); ++i) {
            const int inner = sectionLeft(shown[i]) - 1;
            if (pixel(inner, lineY) != fill)
                return ::testing::AssertionFailure() << what << ": a separator inside the band at x=" << inner;
        }
        // The caption's text pixels: inside the band, centred over it; none where there is no caption.
        qint64 count = 0, sum = 0;
        // The scan stops short of the separator at right - 1 and of the strip's lowest rows, so
        // that only the caption can add pixels that are neither fill nor line.
        for (int y = top; y < bottom; ++y)
            for (int x = left + 1; x < right - 2; ++x) {
                const QColor c = pixel(x, y);
                if (c != fill && c != line) {
                    ++count;
                    sum += x;
                }
            }
        if (caption.isEmpty() != (count == 0))
            return ::testing::AssertionFailure() << what << ": " << count << " text pixels";
        // The mean x of the text pixels stands for the caption's middle: over 100..180 the centre
        // is 140, so a mean of 143 passes and 145 fails.
        if (count > 0 && std::abs(double(sum) / double(count) - (left + right) / 2.0) > 4.0)
            return ::testing::AssertionFailure() << what << ": the caption is not centred over " << left << ".." << right;
        ++checked;
    }
    // Bands that are hidden or cut off were skipped, so without this a grid scrolled away from all
    // of them would pass unchecked.
    if (checked == 0)
        return ::testing::AssertionFailure() << "no band in sight";
    return ::testing::AssertionSuccess() << checked << " bands";
}

QString StillShot(TStatisticGrid *grid, const QString &folder, const QString &name)
{
    // Takes at most 21 shots with 50 ms of event handling between them; the last is returned even
    // if the header still moved.
    for (int attempt = 0;; ++attempt) {
        const QList<int> before = headerPlaces(grid);
        const QString png = SaveWindowScreenshot(folder, name);
        if (headerPlaces(grid) == before || attempt == 20)
            return png;
        QTest::qWait(50);
    }
}
