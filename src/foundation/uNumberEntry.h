#pragma once

#include "uNumberRanges.h"

#include <QString>

#include <optional>

// A number a clerk typed (on a box, a cell or a number keyboard) taken as the stored number of its
// kind: the whole number of the text within the kind's range, else nothing, so that a value the
// shop could not get back from its backup is never stored.
namespace NumberEntry {

// The whole number of `typed`: digits with thousands separators and blanks around them, a leading
// minus; nothing for any other text and for one beyond the 64-bit integers.
std::optional<qint64> WholeNumberOf(const QString &typed);

// Empty when `typed` is a whole number `range` holds; else the range's refusal naming `what`, for
// a check that reports its own fault (a settings screen's save).
QString RefusalOf(const QString &typed, const NumberRanges::TNumberRange &range, const QString &what);

// The whole number of `typed` when `range` holds it; else the range's refusal naming `what` is
// shown as an error alert (without auto close) and nothing is given.
std::optional<qint64> InRange(const QString &typed, const NumberRanges::TNumberRange &range, const QString &what);

// The same for a number already read: true when `range` holds it, else the refusal is shown.
bool Accepts(qint64 value, const NumberRanges::TNumberRange &range, const QString &what);

} // namespace NumberEntry
