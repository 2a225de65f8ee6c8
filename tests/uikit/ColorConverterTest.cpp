/*
 * Pins down the arithmetic by which a colour becomes a shade. ColorToHueLumSat splits a TColor,
 * whose low byte is red, into hue, luminance and saturation on a 0..240 scale, and
 * HueLumSatToColor joins them again. AdjustLuminance is checked through that same split, as a
 * percentage on the luminance.
 */
#include "uikit/uColorConverter.h"

#include <gtest/gtest.h>

TEST(ColorShades, WhiteAt90PercentIsGrey230)
{
    quint16 hue, lum, sat;
    ColorToHueLumSat(clWhite, hue, lum, sat);
    EXPECT_EQ(lum, 240);
    // 240 * 90 / 100 = 216, and 216 / 240 * 255 = 229.5, which comes out as 230 in each channel.
    const TColor shade = AdjustLuminance(clWhite, 90);
    ColorToHueLumSat(shade, hue, lum, sat);
    EXPECT_EQ(lum, 216);
    EXPECT_EQ(shade, RGBColor(230, 230, 230));
}

TEST(ColorShades, AchromaticColoursStayAchromatic)
{
    for (int grey : {0, 17, 100, 201, 255}) {
        const TColor shade = AdjustLuminance(RGBColor(grey, grey, grey), 95);
        EXPECT_EQ(GetRValue(shade), GetGValue(shade)) << grey;
        EXPECT_EQ(GetGValue(shade), GetBValue(shade)) << grey;
        quint16 hue, lum, sat;
        ColorToHueLumSat(shade, hue, lum, sat);
        // A grey has no hue of its own, so the split reports the fixed value 160 beside saturation
        // 0.
        EXPECT_EQ(hue, 160);
        EXPECT_EQ(sat, 0);
    }
}

TEST(ColorShades, SystemColourIsReadByItsLowBytes)
{
    EXPECT_EQ(AdjustLuminance(clBtnFace, 90), AdjustLuminance(TColor(0x00000F), 90));
}

TEST(ColorShades, ConversionRoundTripsAndDarkensChromaticColours)
{
    struct Case { TColor color; quint16 hue, lum, sat; };
    // Pure red, green and blue on the 0..240 scale.
    const Case cases[] = {{0x0000FF, 0, 120, 240}, {0x00FF00, 80, 120, 240}, {0xFF0000, 160, 120, 240}};
    for (const Case &c : cases) {
        quint16 hue, lum, sat;
        ColorToHueLumSat(c.color, hue, lum, sat);
        EXPECT_EQ(hue, c.hue);
        EXPECT_EQ(lum, c.lum);
        EXPECT_EQ(sat, c.sat);
        EXPECT_EQ(HueLumSatToColor(hue, lum, sat), c.color);
    }
    // The dialogs' red button face darkens for its border but keeps its hue family.
    const TColor border = AdjustLuminance(0x5B5FEE, 95);
    EXPECT_LT(GetRValue(border), 0xEE);
    EXPECT_GT(GetRValue(border), GetBValue(border));
    EXPECT_EQ(ColorToRGBValue(0x123456), TColor(0x123456));
}
