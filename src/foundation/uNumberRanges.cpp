/*
 * Picks the range that goes with a stored column's name and words the message for a value outside
 * a range.
 */
#include "uNumberRanges.h"

#include "uFunctionText.h"

#include <QRegularExpression>

namespace NumberRanges {

namespace {

// 은 after a syllable that closes on a consonant (할인율은), else 는 (옷장갯수는); a name
// ending in no Hangul syllable takes 은(는).
QString topicParticle(const QString &word)
{
    if (word.isEmpty())
        return QStringLiteral("은(는)");
    const char16_t last = word.back().unicode();
    if (last < 0xAC00 || last > 0xD7A3)
        return QStringLiteral("은(는)");
    // Syllables run in groups of 28, one per final consonant, the first having none: 율 (U+C728)
    // lies 6952 past 0xAC00, remainder 8, so 은; 수 (U+C218) lies 5656 past, remainder 0, so 는.
    return (last - 0xAC00) % 28 == 0 ? QStringLiteral("는") : QStringLiteral("은");
}

} // namespace

QString TNumberRange::Refusal(const QString &what) const
{
    return QStringLiteral("%1 입력 오류입니다.\\n%1%2 %3 ~ %4 사이로 입력하시기 바랍니다.")
        .arg(what, topicParticle(what), FormatAmount(Min), FormatAmount(Max));
}

bool IsAmountColumn(const QString &name)
{
    static const QRegularExpression amount(QStringLiteral(
        "^(?:[A-Z]?Charge\\d*|Tie_Charge|[A-Za-z_]*_Amt|IAmt|Vat|App_Vat|Mileage|Balance|Card_Mileage|Cash_Mileage|Minimun_Amount)$"));
    return amount.match(name).hasMatch();
}

std::optional<TNumberRange> OfColumn(const QString &name, bool real)
{
    // The names come before the test of `real`, else a mileage rate stored as a real would get
    // kRate's 99,999 instead of 100.
    if (name == u"Release_Day")
        return kReleaseDays;
    if (name == u"Wadrobe_Count")
        return kCount;
    if (name == u"Cash_Save_Rate" || name == u"Card_Save_Rate")
        return kPercent;
    if (real)
        return kRate;
    if (IsAmountColumn(name))
        return kAmount;
    return std::nullopt;
}

} // namespace NumberRanges
