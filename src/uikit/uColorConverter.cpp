/*
 * Converts colours between red, green and blue bytes and a hue, luminance and saturation scale of
 * 0 to 240. AdjustLuminance goes out and back through both conversions and scales only the
 * luminance in between. No state is kept between calls.
 */
#include "uColorConverter.h"

#include <algorithm>
#include <cmath>

namespace {

double hueToChannel(double n1, double n2, double h)
{
    // One wrap is enough, as the callers shift a hue of 0 to 240 by at most 80 either way: -80
    // becomes 160.
    if (h < 0)
        h += 240;
    if (h > 240)
        h -= 240;
    double result;
    if (h < 40)
        result = n1 + ((n2 - n1) * h + 20) / 40;
    else if (h < 120)
        result = n2;
    else if (h < 160)
        result = n1 + ((n2 - n1) * (160 - h) + 20) / 40;
    else
        result = n1;
    return std::nearbyint(result);
}

int toChannel(double value)
{
    // Full red (hue 0, luminance 120, saturation 240) arrives here as 255.5, which would round to
    // 256 and spill into the next byte of the colour.
    return value > 255 ? 255 : int(std::nearbyint(value));
}

} // namespace

void ColorToHueLumSat(TColor color, quint16 &hue, quint16 &luminance, quint16 &saturation)
{
    const double r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
    const double cMax = std::max({r, g, b});
    const double cMin = std::min({r, g, b});
    luminance = quint16(std::trunc(((cMax + cMin) * 240 + 255) / 510));
    // Greys leave here because cMax - cMin is a divisor below. Their hue of 160 has no effect on
    // the way back, where saturation 0 skips the hue.
    if (cMax == cMin) {
        hue = 160;
        saturation = 0;
        return;
    }
    double sat;
    if (luminance <= 120)
        sat = ((cMax - cMin) * 240 + (cMax + cMin) / 2) / (cMax + cMin);
    else
        sat = ((cMax - cMin) * 240 + (510 - cMax - cMin) / 2) / (510 - cMax - cMin);
    auto delta = [&](double x) {
        return double(quint16(std::trunc(((cMax - x) * 40 + (cMax - cMin) / 2) / (cMax - cMin))));
    };
    const double rDelta = delta(r), gDelta = delta(g), bDelta = delta(b);
    double h;
    if (r == cMax)
        h = bDelta - gDelta;
    else if (g == cMax)
        h = 80 + rDelta - bDelta;
    else
        h = 160 + gDelta - rDelta;
    // Magenta has blue at the maximum and green at the minimum, so 0 - 40 gives -40, which becomes
    // 200.
    if (h < 0)
        h += 240;
    if (h > 240)
        h -= 240;
    hue = quint16(std::nearbyint(h));
    saturation = quint16(std::trunc(sat));
}

TColor HueLumSatToColor(quint16 hue, quint16 luminance, quint16 saturation)
{
    double r, g, b;
    if (saturation == 0) {
        r = g = b = luminance * 255.0 / 240;
    } else {
        const double lum = luminance, sat = saturation;
        const double m2 = lum <= 120 ? (lum * (240 + sat) + 120) / 240 : lum + sat - (lum * sat + 120) / 240;
        const double m1 = 2 * lum - m2;
        r = (hueToChannel(m1, m2, hue + 80) * 255 + 120) / 240;
        g = (hueToChannel(m1, m2, hue) * 255 + 120) / 240;
        b = (hueToChannel(m1, m2, hue - 80.0) * 255 + 120) / 240;
    }
    return RGBColor(toChannel(r), toChannel(g), toChannel(b));
}

TColor AdjustLuminance(TColor color, int percent)
{
    quint16 hue, luminance, saturation;
    ColorToHueLumSat(color, hue, luminance, saturation);
    // 0xBBBBBB has luminance 176; 90 percent of it is 158, which converts back to 168 per channel,
    // 0xA8A8A8.
    luminance = quint16(int(luminance) * percent / 100);
    return HueLumSatToColor(hue, luminance, saturation);
}

TColor ColorToRGBValue(TColor color)
{
    return color;
}
