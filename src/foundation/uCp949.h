#pragma once

#include <QByteArray>
#include <QString>

// Code page 949 (Korean, double-byte): the code page of the receipt printer, the card terminal
// and the older product's files. A Hangul syllable takes two bytes; a lead byte is 0x81..0xFE.

// A character that code page 949 lacks becomes '?'.
QByteArray ToCp949(const QString &text);
// A byte sequence that is no character of code page 949 becomes U+FFFD.
QString FromCp949(const QByteArray &bytes);

// The first (or, from the right, the last) n bytes of a code page 949 text, one byte fewer when
// the cut would fall inside a double-byte character; characters are found by walking from the
// start, so a trail byte below 0x80 is never mistaken for a single character.
QByteArray CutAnsiString(const QByteArray &bytes, int n, bool fromRight = false);
// The same on a text: converted to code page 949, cut, converted back.
QString CutAnsiText(const QString &text, int n, bool fromRight = false);
// Number of bytes the text takes in code page 949.
int AnsiLength(const QString &text);
