#pragma once

#include <QtGlobal>

#include <optional>

// Prices that follow from another price by a percentage and are rounded at a unit of 10, 100 or
// 1000 won: the goods editor's premium, luxury and child prices and the events' rate prices.
// They are computed in integers, the rate in hundredths of a percent, so that a half is a half:
// 1500 at 130 % is 1950 and 2000 at the unit 100, which a binary product (1949.99...) would
// round down.
namespace MoneyRound {

// The largest amount the shop prints whole: a slip's amount cell holds "999,999,999" (twelve
// places on the usual 48-column paper). A price the counter takes stays within it.
inline constexpr qint64 kMaxAmount = 999'999'999;
inline constexpr int kMaxAmountDigits = 9;

enum class Rounding {
    HalfAwayFromZero, // 1250 -> 1300, -1250 -> -1300 at 100
    Up,               // towards plus infinity
    Down,             // towards minus infinity
    HalfToEven,       // 250 -> 200, 350 -> 400 at 100
    TowardZero,
};

// A percentage in hundredths of a percent, to the nearest hundredth (12.5 -> 1250); nothing for
// a rate that is not finite or lies beyond a million percent either way.
std::optional<qint64> RateHundredths(double rate);

// amount x numerator / denominator (denominator > 0) rounded at 10^exponent (0 to 18) by the
// rule, computed exactly; nothing when the result lies beyond the integer range.
std::optional<qint64> RoundShare(qint64 amount, qint64 numerator, qint64 denominator, int exponent, Rounding rounding);

// The amount at rate percent (hundredths, as RateHundredths gives), rounded as RoundShare.
std::optional<qint64> RoundAtRate(qint64 amount, qint64 rateHundredths, int exponent, Rounding rounding);

// Whether an amount lies within what the shop prints, either way.
inline bool InAmountRange(qint64 amount)
{
    return amount >= -kMaxAmount && amount <= kMaxAmount;
}

} // namespace MoneyRound
