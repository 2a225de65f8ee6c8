#pragma once

#include <QString>

// Korean phone numbers as the shop types and shows them. Only 0-9 count as digits.

// Removes every "-", ".", " " and ")"; other characters stay.
QString StripPhoneNo(const QString &text);
// The digits of a stripped number, or empty unless there are 8 to 12 of them.
QString PhoneNoDigits(const QString &text);
// The digits grouped with "-": 3-4, 4-4, 4-4-4, or area (02 for Seoul, else 3 digits),
// middle (3 or 4 digits) and the rest.
QString FormatPhoneNo(const QString &text);
// The number with its middle part shown as "****".
QString MaskPhoneNo(const QString &text);
