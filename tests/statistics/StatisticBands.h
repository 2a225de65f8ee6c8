#pragma once

// The band strip of a banded statistics grid, read from a screenshot of the main window.
#include "statistics/uStatisticGrid.h"

#include <QString>

#include <gtest/gtest.h>

// What the screenshot `png` shows of the grid's band strip: each band's caption over exactly its
// own columns (as the header places their sections), with the strip's separator at both of its
// edges and none between its columns; a column under no band has an empty cell of its own.
::testing::AssertionResult BandsStandOverTheirColumns(TStatisticGrid *grid, const QString &png);

// A screenshot of the main window (saved as `name` in `folder`) taken once the grid stands still:
// a layout the header finishes after the paint would put the pixels of one layout beside the
// places of the next, so the shot is taken again until the places read after it are those read
// before it.
QString StillShot(TStatisticGrid *grid, const QString &folder, const QString &name);
