/*
 * Reads typed text as a whole number and checks it against a range the caller passes in.
 * WholeNumberOf does the reading for RefusalOf, which hands the refusal back, and for InRange,
 * which shows it; Accepts checks a number already read.
 */
#include "uNumberEntry.h"

#include "uMessageBoxes.h"

namespace NumberEntry {

std::optional<qint64> WholeNumberOf(const QString &typed)
{
    QString plain = typed.trimmed();
    // Commas go wherever they stand, so "1,2,3" reads as 123.
    plain.remove(u',');
    const qsizetype digitsFrom = plain.startsWith(u'-') ? 1 : 0;
    // Catches empty text and a lone minus, which the digit loop below would let through.
    if (plain.size() == digitsFrom)
        return std::nullopt;
    for (qsizetype i = digitsFrom; i < plain.size(); ++i)
        if (plain[i] < u'0' || plain[i] > u'9')
            return std::nullopt;
    bool ok = false;
    // Only digits are left here, so a failure means overflow.
    const qint64 value = plain.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

QString RefusalOf(const QString &typed, const NumberRanges::TNumberRange &range, const QString &what)
{
    const std::optional<qint64> value = WholeNumberOf(typed);
    return value && range.Contains(*value) ? QString() : range.Refusal(what);
}

std::optional<qint64> InRange(const QString &typed, const NumberRanges::TNumberRange &range, const QString &what)
{
    const std::optional<qint64> value = WholeNumberOf(typed);
    if (value && range.Contains(*value))
        return value;
    ShowMessage(range.Refusal(what), 1, 0);
    return std::nullopt;
}

bool Accepts(qint64 value, const NumberRanges::TNumberRange &range, const QString &what)
{
    if (range.Contains(value))
        return true;
    ShowMessage(range.Refusal(what), 1, 0);
    return false;
}

} // namespace NumberEntry
