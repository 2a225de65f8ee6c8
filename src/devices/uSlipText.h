#pragma once

#include <QString>

// Text forms the slips print. FormatPhoneNo and DisplayTagNo follow the shop's shared rules
// for phone numbers and tag numbers; they live here until the shared routines carry them.
namespace SlipText {
// Digits grouped with "-": 7 digits 3-4, 8 digits 4-4, 12 digits 4-4-4, otherwise an area part
// (2 digits for "02", else 3), a middle part and the rest.
QString FormatPhoneNo(const QString &text);
// The tag number as written on the tag: kind 0 "1-2345", 1 "1-234", 2 "01-234", 3 "12-3456".
QString DisplayTagNo(const QString &tagNo, int tagKind);
// "#,##0".
QString FormatAmount(qint64 amount);
}
