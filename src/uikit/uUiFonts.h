#pragma once

#include "foundation/uParams.h"

#include <QColor>
#include <QFont>

// The text font "맑은 고딕" with its fallbacks on this platform, and the icon font FontAwesome.
// Sizes are points as GetFontSize and ScaleFontSize give them.

// Loads FontAwesome from the system fonts when its family is not yet known. Safe to call often.
void EnsureUiFonts();
QFont TextFont(int points, bool bold = false);
QFont TextFont(const QString &family, int points, bool bold = false);
QFont IconFont(int points);

// A $BBGGRR value as a QColor; system colour values map to their usual look.
QColor ToQColor(TColor color);

// Glyphs of the icon font.
inline constexpr char16_t kGlyphClose = 0xF00D;
inline constexpr char16_t kGlyphCheck = 0xF00C;
inline constexpr char16_t kGlyphBack = 0xF060;
inline constexpr char16_t kGlyphKeyboard = 0xF11C;
