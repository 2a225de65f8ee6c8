#pragma once

#include "foundation/uParams.h"

#include <QColor>
#include <QFont>

// The text font "맑은 고딕" with its fallbacks on this platform, and the icon font FontAwesome.
// Sizes are points as GetFontSize and ScaleFontSize give them.

// Reads the system's font configuration on a thread of its own while the program starts, so
// that the first font asked for does not wait for it; called once, before the application
// object. The first font asked for through TextFont, IconFont or EnsureUiFonts waits until it
// is read. Without the call the font configuration is read when the first font is asked for.
void StartReadingFontConfiguration();

// Loads FontAwesome from the system fonts when its family is not yet known. Safe to call often.
// Code that asks QFontDatabase itself calls it first: the first of these calls lists the Korean
// families as writing Latin too, which Qt reads once, so that one loaded font of a size serves
// a caption's Hangul and its digits alike.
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
