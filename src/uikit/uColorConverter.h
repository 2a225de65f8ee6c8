#pragma once

#include "foundation/uParams.h"

// Colour values as the screens write them ($BBGGRR). Values with the high byte set name
// system colours; the shade routines read their three low bytes as they stand.
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clBtnFace = 0xFF00000F;
inline constexpr TColor clActiveBorder = 0xFF00000A;

inline int GetRValue(TColor color) { return int(color & 0xFF); }
inline int GetGValue(TColor color) { return int((color >> 8) & 0xFF); }
inline int GetBValue(TColor color) { return int((color >> 16) & 0xFF); }
inline TColor RGBColor(int r, int g, int b) { return TColor(r) | (TColor(g) << 8) | (TColor(b) << 16); }

// Hue, luminance and saturation on the 0..240 scale (240 is the whole circle for hue).
void ColorToHueLumSat(TColor color, quint16 &hue, quint16 &luminance, quint16 &saturation);
TColor HueLumSatToColor(quint16 hue, quint16 luminance, quint16 saturation);
// The colour with its luminance scaled by percent (integer product, truncated quotient).
TColor AdjustLuminance(TColor color, int percent);
TColor ColorToRGBValue(TColor color);
