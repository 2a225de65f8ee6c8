/*
 * Picks sizes by the main window's width, read from gStyleConfig on each call, so a new width
 * counts from the next call on but does not reach widgets already sized.
 */
#include "uCss.h"

#include "foundation/uParams.h"
#include "uScreenMetrics.h"

#include <cmath>

namespace {

int byBand(int small, int medium, int large)
{
    const int width = gStyleConfig.AppWidth;
    if (width <= 1024)
        return small;
    if (width < 1900)
        return medium;
    return large;
}

} // namespace

int TGrid::GetRowHeight() { return byBand(30, 33, 38); }
int TGrid::GetHeaderHeight() { return byBand(30, 33, 38); }
int TGrid::GetTabHeight() { return byBand(30, 33, 40); }
int TGrid::GetTabWidth() { return byBand(93, 93, 110); }
int TGrid::GetMaxRowHeight() { return byBand(35, 40, 45); }

int TSize::GetSummHeader() { return byBand(0, 48, 55); }
int TSize::GetSummHeight() { return byBand(0, 135, 155); }
int TSize::GetSummWidth() { return byBand(0, 115, 145); }

int GetFontSize(int small, int medium, int large, double ppi)
{
    // Pixels become points at 72 to the inch: 15 pixels at 96 ppi are 11.25, rounded to 11.
    return int(std::nearbyint(byBand(small, medium, large) * 72 / ppi));
}

int GetFontSize(int small, int medium, int large)
{
    return GetFontSize(small, medium, large, ScreenPpi());
}
