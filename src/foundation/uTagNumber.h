#pragma once

#include <QString>

// Tag numbers of the four kinds (Tag_Div of the shop configuration):
//   0: 5 digits "00000".."99999", shown 1-4
//   1: 1 group digit + 3, first "1001", shown 1-3
//   2: 2 group digits + 3, first "01001", groups 01..10, shown 2-3
//   3: 6 digits "000000".."999999", shown 2-4
// Tag numbers are text; a part that is not a number counts as 0, so none of these fail.

// The digits of a number of the kind (5, 4, 5, 6); 0 for an unknown kind.
int TagNoWidth(int tagDiv);
QString NormalizeTagNo(const QString &tagNo, int tagDiv);
QString DisplayTagNo(const QString &tagNo, int tagDiv);
// The successor, wrapping after the last number of the cycle; empty for an unknown kind.
QString NextTagNo(const QString &tagNo, int tagDiv);
// -1, 0 or 1; the first number after the wrap sorts after the last one before it.
int CompareTagNo(const QString &a, const QString &b, int tagDiv);
// Empty for an unknown kind.
QString FirstTagNo(int tagDiv);
// Splits what was typed into the search box into tag number and branch prefix: 8 characters
// are a 2-character prefix and 5 digits (6 with sixDigit), 9 characters a 3-character prefix,
// a separator and 4 digits; any other text is the number itself, or nothing with sixDigit.
void SplitTagNo(const QString &text, QString &tagNo, QString &tagBrn, bool sixDigit);
