/*
 * Rounds a share of an amount in 128-bit integers. RateHundredths turns a percentage into an
 * integer, RoundAtRate passes it on over 10,000, and RoundShare divides once by denominator times
 * unit, then corrects the quotient by the remainder.
 */
#include "uMoneyRound.h"

#include <cmath>
#include <limits>

namespace MoneyRound {

namespace {

using Wide = __int128;

constexpr qint64 kMaxRateHundredths = 100'000'000; // a million percent

Wide powerOfTen(int exponent)
{
    Wide unit = 1;
    for (int i = 0; i < exponent; ++i)
        unit *= 10;
    return unit;
}

} // namespace

std::optional<qint64> RateHundredths(double rate)
{
    if (!std::isfinite(rate))
        return std::nullopt;
    const double hundredths = std::round(rate * 100.0);
    // Checked before the cast, since converting a double outside the qint64 range is undefined; a
    // product that overflowed to infinity fails here too.
    if (!(hundredths >= -double(kMaxRateHundredths) && hundredths <= double(kMaxRateHundredths)))
        return std::nullopt;
    return qint64(hundredths);
}

std::optional<qint64> RoundShare(qint64 amount, qint64 numerator, qint64 denominator, int exponent, Rounding rounding)
{
    if (denominator <= 0 || exponent < 0 || exponent > 18)
        return std::nullopt;
    // |amount x numerator| < 2^126 and denominator x 10^18 < 2^123: no step leaves 128 bits.
    const Wide product = Wide(amount) * Wide(numerator);
    const Wide unit = powerOfTen(exponent);
    const Wide divisor = Wide(denominator) * unit;
    // For 1500 at 13000 hundredths and exponent 2, 19,500,000 / 1,000,000 gives quotient 19 and
    // remainder 500,000. Twice that equals the divisor, so HalfAwayFromZero makes it 20 and the
    // result 2000.
    Wide quotient = product / divisor; // towards zero
    const Wide remainder = product % divisor; // the sign of the product
    const Wide awayFromZero = product < 0 ? -1 : 1;
    const Wide twice = (remainder < 0 ? -remainder : remainder) * 2;
    switch (rounding) {
    case Rounding::HalfAwayFromZero:
        if (twice >= divisor)
            quotient += awayFromZero;
        break;
    case Rounding::Up:
        // Truncation has already moved a negative value up, so only a positive remainder needs a
        // step: -1250 at 100 stays at -12, giving -1200, while Down makes it -1300.
        if (remainder > 0)
            quotient += 1;
        break;
    case Rounding::Down:
        if (remainder < 0)
            quotient -= 1;
        break;
    case Rounding::HalfToEven:
        // On an exact half only an odd quotient moves. The test is against 0 because % 2 gives -1
        // for negative odd numbers.
        if (twice > divisor || (twice == divisor && quotient % 2 != 0))
            quotient += awayFromZero;
        break;
    case Rounding::TowardZero:
        break;
    }
    const Wide result = quotient * unit;
    if (result < Wide(std::numeric_limits<qint64>::min()) || result > Wide(std::numeric_limits<qint64>::max()))
        return std::nullopt;
    return qint64(result);
}

std::optional<qint64> RoundAtRate(qint64 amount, qint64 rateHundredths, int exponent, Rounding rounding)
{
    return RoundShare(amount, rateHundredths, 10'000, exponent, rounding);
}

} // namespace MoneyRound
