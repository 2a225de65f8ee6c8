/*
 * Cleans, checks, groups and masks phone numbers by counting their digits. The functions keep no
 * state between calls apart from their compiled patterns.
 */
#include "uFunctionPhone.h"

#include "uRegexPattern.h"

#include <algorithm>

namespace {

QString onlyDigits(const QString &text)
{
    static const RegexPattern notDigit(QStringLiteral("[^0-9]"));
    return notDigit.ReplaceAll(text, QString());
}

// Empty parts are left out, so a number still being typed gets no stray hyphen: "010" stays "010"
// and "010123" becomes "010-123".
QString joinParts(const QStringList &parts)
{
    QString joined;
    for (const QString &part : parts) {
        if (part.isEmpty())
            continue;
        if (!joined.isEmpty())
            joined += u'-';
        joined += part;
    }
    return joined;
}

} // namespace

QString StripPhoneNo(const QString &text)
{
    // A walk over the UTF-16 units: the conversion strips six phones of every customer, where a
    // regular expression costs more than the rest of the row's texts.
    const auto separator = [](QChar c) { return c == u'-' || c == u'.' || c == u' ' || c == u')'; };
    const QChar *begin = text.constData();
    const QChar *end = begin + text.size();
    const QChar *first = std::find_if(begin, end, separator);
    // Without a separator the text is returned as it is, with no new buffer; a null text becomes
    // an empty one that is not null.
    if (first == end)
        return text.isNull() ? QStringLiteral("") : text;
    // The result can only be shorter, so one buffer of the full size is filled and then cut:
    // "02)123-4567" gives "021234567".
    QString stripped(text.size(), Qt::Uninitialized);
    QChar *out = std::copy(begin, first, stripped.data());
    out = std::remove_copy_if(first, end, out, separator);
    stripped.truncate(out - stripped.constData());
    return stripped;
}

QString PhoneNoDigits(const QString &text)
{
    const QString digits = onlyDigits(StripPhoneNo(text));
    return digits.size() >= 8 && digits.size() <= 12 ? digits : QString();
}

QString FormatPhoneNo(const QString &text)
{
    const QString digits = onlyDigits(text);
    switch (digits.size()) {
    case 7: return joinParts({digits.left(3), digits.mid(3)});
    case 8: return joinParts({digits.left(4), digits.mid(4)});
    case 12: return joinParts({digits.left(4), digits.mid(4, 4), digits.mid(8)});
    default: break;
    }
    const int area = digits.startsWith(QStringLiteral("02")) ? 2 : 3;
    // The middle has three digits only when four remain after it in a number of that length:
    // "021234567" becomes 02-123-4567 and "0212345678" becomes 02-1234-5678, while "0311234567"
    // becomes 031-123-4567.
    const int middle = (area == 3 && digits.size() == 10) || (area == 2 && digits.size() == 9) ? 3 : 4;
    return joinParts({digits.left(area), digits.mid(area, middle), digits.mid(area + middle)});
}

QString MaskPhoneNo(const QString &text)
{
    static const RegexPattern eight(QStringLiteral("^([0-9]{4})([0-9]{4})$"));
    static const RegexPattern twelve(QStringLiteral("(^[0-9]{4})([0-9]{4})([0-9]{4})$"));
    static const RegexPattern other(QStringLiteral("(^02|[0-9]{3})([0-9]{3,4})([0-9]{4})$"));
    QString number = text;
    number.remove(u'-');
    // Eight digits have no area code and twelve have one of four digits, so each length needs its
    // own pattern: "12345678" shows as "1234-****" and "050512345678" as "0505-****-5678".
    const RegexPattern &pattern = number.size() == 8 ? eight : number.size() == 12 ? twelve : other;
    const QStringList groups = pattern.Match(number);
    if (groups.isEmpty())
        return number;
    QString masked = groups.value(1) + QStringLiteral("-****");
    // The pattern for eight digits has no third group, and value(3) is then empty.
    if (!groups.value(3).isEmpty())
        masked += u'-' + groups.value(3);
    return masked;
}
