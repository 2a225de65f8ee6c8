#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

class TGridView;

// What the screen tests read of a list as the clerk sees it.
namespace GridChecks {

// Scrolls the list as far sideways as it goes and reads two screenshots of the whole main window
// (build/screenshots/<folder>/<name>-before.png and -scrolled.png): the band's header and rows
// show the same pixels in both, the part right of the band does not, and the first column after
// the band has moved. Scrolls back at the end.
::testing::AssertionResult BandStaysWhenScrolled(TGridView *grid, const QString &folder, const QString &name);

// Every row's text of each of the columns (each line of it) fits its column less the cell's
// text margins and the mark the column draws beside it (marks: pixels by column), and every
// shown column is as wide as its header caption.
::testing::AssertionResult TextsShowWhole(const TGridView *grid, const QList<int> &columns,
                                          const QHash<int, int> &marks = {});

// Clicks the header of the column (scrolled into view) as the clerk does and returns the column's
// values (EditRole) in the rows' order afterwards.
QVariantList ClickHeader(TGridView *grid, int column);
QVariantList ColumnValues(const TGridView *grid, int column);

} // namespace GridChecks
