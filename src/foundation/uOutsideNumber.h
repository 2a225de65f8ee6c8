#pragma once

#include <QJsonValue>
#include <QLocale>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <cmath>
#include <concepts>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

// Numbers that come from outside the program: a service's JSON answer, the update file list, a
// WAV header, a subtitle time. Such a number may hold any value its format can write, so it is
// taken into a C++ integer only when it fits: a value out of the target's range is bad input
// (the reader refuses the answer, or the field takes its default), never a cast, which would be
// undefined behaviour for a double and a silent wrap for an integer.
//
// Header-only and QtCore-only, so that parlun, which links nothing of the main program, reads
// its files through the same rules.
namespace outsideNumber {

// The double as T, cut towards zero as a cast cuts it, when it is finite and the cut value lies
// within T's range.
template <std::integral T>
std::optional<T> fromDouble(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double cut = std::trunc(value);
    // 2^digits is exact in a double for every integer type; max itself may not be.
    constexpr double upper = double(std::numeric_limits<T>::max() / 2 + 1) * 2.0;
    constexpr double lower = double(std::numeric_limits<T>::min());
    if (!(cut >= lower && cut < upper))
        return std::nullopt;
    return T(cut);
}

// As fromDouble, for a whole number only: a fraction is bad input as well.
template <std::integral T>
std::optional<T> wholeFromDouble(double value)
{
    if (std::isfinite(value) && std::trunc(value) != value)
        return std::nullopt;
    return fromDouble<T>(value);
}

// Any integer as T when T can hold it.
template <std::integral T, std::integral From>
std::optional<T> fromInteger(From value)
{
    if (!std::in_range<T>(value))
        return std::nullopt;
    return T(value);
}

// Decimal digits with an optional sign, as Qt reads them, as T; nothing for any other text
// and for a number beyond T's range.
template <std::integral T>
std::optional<T> fromText(QStringView text)
{
    bool ok = false;
    if constexpr (std::is_signed_v<T>) {
        const qlonglong value = text.toLongLong(&ok);
        return ok ? fromInteger<T>(value) : std::nullopt;
    } else {
        if (text.startsWith(u'-'))
            return std::nullopt;
        const qulonglong value = text.toULongLong(&ok);
        return ok ? fromInteger<T>(value) : std::nullopt;
    }
}

// A JSON number (cut towards zero, as fromDouble), or a JSON string of a decimal number with
// blanks around it; nothing for any other value and for a number beyond T's range.
template <std::integral T>
std::optional<T> fromJson(const QJsonValue &value)
{
    if (value.isDouble()) {
        // A number written without fraction or exponent keeps all 64 bits, where a double
        // would round them.
        const QVariant exact = value.toVariant();
        if (exact.typeId() == QMetaType::LongLong)
            return fromInteger<T>(exact.toLongLong());
        return fromDouble<T>(value.toDouble());
    }
    if (value.isString())
        return fromText<T>(QStringView(value.toString()).trimmed());
    return std::nullopt;
}

// Sums and products of numbers read from outside (hours, minutes and seconds of a time, bytes
// per second of a format): nothing when the result leaves T's range.
template <std::integral T>
std::optional<T> add(T a, T b)
{
    T result;
    if (__builtin_add_overflow(a, b, &result))
        return std::nullopt;
    return result;
}

template <std::integral T>
std::optional<T> multiply(T a, T b)
{
    T result;
    if (__builtin_mul_overflow(a, b, &result))
        return std::nullopt;
    return result;
}

// The text of a JSON number: a whole number within 64 bits in digits, any other (a fraction,
// 1e300) in the shortest form that gives the same double back, never through a cast.
inline QString jsonNumberText(const QJsonValue &value)
{
    const QVariant exact = value.toVariant();
    if (exact.typeId() == QMetaType::LongLong)
        return QString::number(exact.toLongLong());
    if (const std::optional<qint64> whole = wholeFromDouble<qint64>(value.toDouble()))
        return QString::number(*whole);
    return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
}

} // namespace outsideNumber
