#include "uSlipText.h"

namespace SlipText {

QString FormatPhoneNo(const QString &text)
{
    QString digits;
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits += c;
    }
    const int count = int(digits.size());
    if (count == 7)
        return digits.left(3) + u'-' + digits.mid(3);
    if (count == 8)
        return digits.left(4) + u'-' + digits.mid(4);
    if (count == 12)
        return digits.left(4) + u'-' + digits.mid(4, 4) + u'-' + digits.mid(8);
    const int area = digits.startsWith(QStringLiteral("02")) ? 2 : 3;
    const int middle = ((area == 3 && count == 10) || (area == 2 && count == 9)) ? 3 : 4;
    QString result = digits.left(area);
    const QString middlePart = digits.mid(area, middle);
    const QString rest = digits.mid(area + middle);
    if (!middlePart.isEmpty())
        result += u'-' + middlePart;
    if (!rest.isEmpty())
        result += u'-' + rest;
    return result;
}

QString DisplayTagNo(const QString &tagNo, int tagKind)
{
    int head = 0;
    int tail = 0;
    switch (tagKind) {
    case 0: head = 1; tail = 4; break;
    case 1: head = 1; tail = 3; break;
    case 2: head = 2; tail = 3; break;
    case 3: head = 2; tail = 4; break;
    default: return QString();
    }
    const QString result = tagNo.left(head) + u'-' + tagNo.mid(head, tail);
    return result == QStringLiteral("-") ? QString() : result;
}

QString FormatAmount(qint64 amount)
{
    const bool negative = amount < 0;
    QString digits = QString::number(negative ? -amount : amount);
    for (int i = int(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(i, u',');
    return negative ? u'-' + digits : digits;
}

} // namespace SlipText
