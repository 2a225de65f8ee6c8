// The readers of a restored JSON row's members (declared in uDBHashMap.h): each value of the
// kind its column holds, a number given as a JSON number or as the text of its number.
#include "uDBHashMap.h"
#include "uLog.h"
#include "uOutsideNumber.h"
#include "uTolviaError.h"

#include <QJsonObject>
#include <QJsonValue>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace {

[[noreturn]] void raiseCast(const QString &name)
{
    throw TolviaError(QStringLiteral("Invalid class typecast: %1").arg(name));
}

bool absent(const QJsonValue &value)
{
    return value.isNull() || value.isUndefined();
}

void addPresent(TDBHashMap &map, const QString &name, const QVariant &value)
{
    if (value.isValid())
        map.Add(name, value);
}

} // namespace

QVariant JsonStringValue(const QJsonValue &value, const QString &name)
{
    if (absent(value))
        return QVariant();
    if (!value.isString())
        raiseCast(name);
    return value.toString();
}

std::optional<qint64> JsonWholeNumber(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    // A number written without a fraction or exponent that fits is kept as an integer.
    const QVariant number = value.toVariant();
    if (number.typeId() == QMetaType::LongLong)
        return number.toLongLong();
    return outsideNumber::wholeFromDouble<qint64>(value.toDouble());
}

namespace {

// A restored number given as the text of its digits: an optional minus and digits alone, within
// qint64; nothing for any other text.
std::optional<qint64> digitsNumber(const QString &text)
{
    const QByteArray latin = text.toLatin1();
    const char *begin = latin.constData();
    const char *end = begin + latin.size();
    const char *digits = begin < end && *begin == '-' ? begin + 1 : begin;
    if (digits == end || !std::all_of(digits, end, [](char c) { return c >= '0' && c <= '9'; })
        || latin.size() != text.size())
        return std::nullopt;
    qint64 number = 0;
    const auto [at, error] = std::from_chars(begin, end, number);
    if (error != std::errc() || at != end)
        return std::nullopt;
    return number;
}

// A restored real given as the text of its number: digits with an optional sign, fraction and
// exponent, as a JSON number is written (blanks around it allowed); nothing for any other text,
// "inf" and "nan" among them.
std::optional<double> numberText(const QString &text)
{
    const QByteArray latin = text.trimmed().toLatin1();
    if (latin.isEmpty() || latin.size() != text.trimmed().size()
        || !std::all_of(latin.cbegin(), latin.cend(), [](char c) {
               return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
           }))
        return std::nullopt;
    const char *begin = latin.constData();
    const char *end = begin + latin.size();
    if (*begin == '+')
        ++begin;
    double number = 0;
    const auto [at, error] = std::from_chars(begin, end, number);
    if (error != std::errc() || at != end)
        return std::nullopt;
    return number;
}

} // namespace

QVariant JsonIntValue(const QJsonValue &value, const QString &name)
{
    if (absent(value))
        return QVariant();
    // A backup may carry an integer column as the text of its digits.
    if (value.isString()) {
        const std::optional<qint64> number = digitsNumber(value.toString());
        if (!number)
            throw TolviaError(QStringLiteral("%1: '%2' is not a whole number within the range of an integer")
                                  .arg(name, LogOutsideText(value.toString().left(40))));
        return QVariant(*number);
    }
    if (!value.isDouble())
        raiseCast(name);
    const std::optional<qint64> number = JsonWholeNumber(value);
    if (!number)
        throw TolviaError(QStringLiteral("%1: %2 is not a whole number within the range of an integer")
                              .arg(name).arg(value.toDouble()));
    return QVariant(*number);
}

QVariant JsonFloatValue(const QJsonValue &value, const QString &name)
{
    if (absent(value))
        return QVariant();
    // The journal writes a real as the text of its number; a JSON number is read alike.
    double number = 0;
    if (value.isDouble()) {
        number = value.toDouble();
    } else if (value.isString()) {
        const std::optional<double> read = numberText(value.toString());
        if (!read)
            throw TolviaError(QStringLiteral("%1: '%2' is not a valid floating point value")
                                  .arg(name, LogOutsideText(value.toString().left(40))));
        number = *read;
    } else {
        raiseCast(name);
    }
    if (!std::isfinite(number))
        throw TolviaError(QStringLiteral("%1: %2 is not a finite number").arg(name).arg(number));
    return number;
}

void JsonToMapString(const QJsonObject &row, TDBHashMap &map, const QString &name)
{
    addPresent(map, name, JsonStringValue(row.value(name), name));
}

void JsonToMapInt(const QJsonObject &row, TDBHashMap &map, const QString &name)
{
    addPresent(map, name, JsonIntValue(row.value(name), name));
}

void JsonToMapFloat(const QJsonObject &row, TDBHashMap &map, const QString &name)
{
    addPresent(map, name, JsonFloatValue(row.value(name), name));
}
