#pragma once

#include "uMoneyRound.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// The one range of each kind of number the shop stores. What a shop can type it can get back:
// the screen that takes a number, the conversion that writes it and the restore that reads it
// back all ask the same range here, so no value one of them takes is refused by another, and
// every computation over the values (a payment's mileage, a due date) stays within its integers.
namespace NumberRanges {

struct TNumberRange
{
    qint64 Min = 0;
    qint64 Max = 0;
    int MaxDigits = 0; // the digits a box of this kind takes: those of Max

    constexpr bool Contains(qint64 value) const { return value >= Min && value <= Max; }
    // A finite number within the range (not a number fails both comparisons).
    constexpr bool Contains(double value) const { return value >= double(Min) && value <= double(Max); }

    // The refusal of a value beyond the range, naming it: "할인율 입력 오류입니다.\n할인율은 0 ~
    // 99,999 사이로 입력하시기 바랍니다." (the two characters \n, as the message boxes take them).
    QString Refusal(const QString &what) const;
};

// Amounts in won, either way: what a slip prints whole ("999,999,999").
inline constexpr TNumberRange kAmount{-MoneyRound::kMaxAmount, MoneyRound::kMaxAmount, MoneyRound::kMaxAmountDigits};
// An amount typed at a screen where a negative one makes no sense: a price, an event price.
inline constexpr TNumberRange kScreenAmount{0, MoneyRound::kMaxAmount, MoneyRound::kMaxAmountDigits};
// A rate in percent: customers' and customer types' discounts, the goods' grade rates. The
// customer card's rate box holds five places; older data may hold fractions within it (12.5).
inline constexpr TNumberRange kRate{0, 99'999, 5};
// A share of a payment in percent: the cash and card mileage rates. More than the whole payment
// cannot be given back, and so a payment's mileage stays an amount.
inline constexpr TNumberRange kPercent{0, 100, 3};
// A count of things the shop keeps: the wardrobe's slots, each a cell of the slot board.
inline constexpr TNumberRange kCount{0, 99'999, 5};
// Days from reception to the due date: within them the date is counted at once and stays a
// date of the shop's years.
inline constexpr TNumberRange kReleaseDays{0, 999, 3};
// A TCP port of a device or a service.
inline constexpr TNumberRange kPort{1, 65'535, 5};
// A table's generated row key: never negative, and at most the largest integer a JSON number
// carries exactly, so that a table holding it still has more than 2^62 keys to give.
inline constexpr TNumberRange kRowKey{0, (qint64(1) << 53) - 1, 16};

// Whether a column holds an amount in won: charges (Charge01, NCharge, DCharge05, Tie_Charge),
// sums and payments (Total_Amt, IAmt, Cash_Amt), value-added tax, the customers' mileage and
// balance, an event's minimum amount.
bool IsAmountColumn(const QString &name);

// The range of a stored column, by its name and whether it holds reals: the release days, the
// wardrobe count and the mileage rates by name, any other real a rate, an amount column an
// amount; nothing for a column of no range of its own (a code, a flag, a tag number). A
// table's generated key is kRowKey, known from the table rather than the name.
std::optional<TNumberRange> OfColumn(const QString &name, bool real);

} // namespace NumberRanges
