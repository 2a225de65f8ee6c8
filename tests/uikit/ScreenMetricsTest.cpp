/*
 * Checks how window size, design lengths, font sizes and grid bands follow the screen. Sizes pass
 * through the shared gStyleConfig: CalcApplicationSize writes it from a work area and
 * gSystemConfig.ScreenDesign, while the other tests set AppWidth or AppHeight themselves before
 * calling the scaling functions.
 */
#include "foundation/uParams.h"
#include "uikit/uCss.h"
#include "uikit/uScreenMetrics.h"

#include <gtest/gtest.h>

class ScreenMetrics : public ::testing::Test
{
protected:
    // InitParams runs on both sides of a test because the bodies write to global settings that
    // other tests also read.
    void SetUp() override { InitParams(); }
    void TearDown() override { InitParams(); }
};

TEST_F(ScreenMetrics, MainWindowFollowsTheWorkArea)
{
    // Design 0 takes 80 percent of the area, 1920x1080 giving 1536x864, but 1280x800 gives a
    // height of 768, not 640.
    struct Case { int w, h, design, appW, appH; };
    const Case cases[] = {
        {1920, 1080, 0, 1536, 864}, {1920, 1080, 1, 1920, 1079},
        {1280, 800, 0, 1024, 768},  {1280, 800, 1, 1024, 768},
        {1599, 1000, 1, 1279, 800}, // the wide design needs 1600 pixels
    };
    for (const Case &c : cases) {
        gSystemConfig.ScreenDesign = c.design;
        CalcApplicationSize(QRect(0, 0, c.w, c.h));
        EXPECT_EQ(gStyleConfig.AppWidth, c.appW) << c.w << " " << c.design;
        EXPECT_EQ(gStyleConfig.AppHeight, c.appH) << c.w << " " << c.design;
        EXPECT_EQ(gStyleConfig.AppLeft, (c.w - c.appW) / 2);
        EXPECT_EQ(gStyleConfig.AppTop, (c.h - c.appH) / 2);
    }
}

TEST_F(ScreenMetrics, DesignLengthsGrowByThirtyPercentOfTheGrowth)
{
    gStyleConfig.AppWidth = 1024;
    gStyleConfig.AppHeight = 768;
    EXPECT_EQ(ScaleWidth(125), 125);
    EXPECT_EQ(ScaleHeight(35), 35);
    gStyleConfig.AppWidth = 2048;
    gStyleConfig.AppHeight = 1536;
    // The width doubled from 1024, so 30 percent is added: 125 * 1.3 = 162.5, giving 162.
    EXPECT_EQ(ScaleWidth(125), 162);
    EXPECT_EQ(ScaleHeight(35), 45); // 45.5 cut off
}

TEST_F(ScreenMetrics, FontSizesGrowOnlyAbove1600Pixels)
{
    gStyleConfig.AppWidth = 1600;
    EXPECT_EQ(ScaleFontSize(14, 96), 10);
    gStyleConfig.AppWidth = 2048;
    EXPECT_EQ(ScaleFontSize(20, 96), 16); // (20 + 2) * 0.75 = 16.5
}

TEST_F(ScreenMetrics, BandsOfTheGridAndSummaryMetrics)
{
    struct Case { int width, row, tabWidth, maxRow, summWidth, font; };
    // Widths sit on both sides of each band edge: 1024 against 1025, and 1899 against 1900.
    const Case cases[] = {{1024, 30, 93, 35, 0, 10}, {1025, 33, 93, 40, 115, 10}, {1899, 33, 93, 40, 115, 10},
                          {1900, 38, 110, 45, 145, 11}};
    for (const Case &c : cases) {
        gStyleConfig.AppWidth = c.width;
        EXPECT_EQ(TGrid::GetRowHeight(), c.row) << c.width;
        EXPECT_EQ(TGrid::GetHeaderHeight(), c.row) << c.width;
        EXPECT_EQ(TGrid::GetTabWidth(), c.tabWidth) << c.width;
        EXPECT_EQ(TGrid::GetMaxRowHeight(), c.maxRow) << c.width;
        EXPECT_EQ(TSize::GetSummWidth(), c.summWidth) << c.width;
        EXPECT_EQ(GetFontSize(13, 13, 15, 96), c.font) << c.width; // 9.75 -> 10, 11.25 -> 11
    }
}
