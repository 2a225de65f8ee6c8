/*
 * Pads, shows, steps, compares and splits tag numbers, which stay text throughout. Most functions
 * pick their rule by tagDiv, and where arithmetic is needed numberOf reads a part of the text and
 * digits writes the result back with leading zeros. No state is kept between calls. An unknown
 * kind gives 0 or an empty text, except in NormalizeTagNo, which returns its input unchanged.
 */
#include "uTagNumber.h"

int TagNoWidth(int tagDiv)
{
    switch (tagDiv) {
    case 0: return 5;
    case 1: return 4;
    case 2: return 5;
    case 3: return 6;
    default: return 0;
    }
}

namespace {

// An empty text, one with letters and one beyond the range of int all count as 0.
int numberOf(QStringView text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

QString digits(int value, int width)
{
    // A number within the width is written by its places, as every garment of a reception moves
    // its tag counter; any other as arg writes it.
    if (value < 0 || width <= 0 || width > 9)
        return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
    // Filled from the right: 47 in width 5 becomes "00047".
    int rest = value;
    QString text(width, Qt::Uninitialized);
    QChar *const first = text.data();
    for (int place = width - 1; place >= 0; --place) {
        first[place] = QChar(u'0' + rest % 10);
        rest /= 10;
    }
    // Something left over means the value is wider than the field, as 1000 in width 3 leaves 1;
    // arg then writes it in full, since its width is only a minimum.
    if (rest != 0)
        return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
    return text;
}

} // namespace

QString NormalizeTagNo(const QString &tagNo, int tagDiv)
{
    const int width = TagNoWidth(tagDiv);
    if (width == 0)
        return tagNo;
    // Padding goes on the left and a longer text is cut on the right: for kind 0 "47" becomes
    // "00047" and "1234567" becomes "12345".
    const QString padded = tagNo.rightJustified(width, QLatin1Char('0'));
    if (tagDiv != 2)
        return padded.left(width);
    // A group outside 1 to 10 falls back to the first, so "12005" becomes "01005".
    int group = numberOf(padded.left(2));
    if (group > 10 || group < 1)
        group = 1;
    return digits(group, 2) + padded.right(3);
}

QString DisplayTagNo(const QString &tagNo, int tagDiv)
{
    QString shown;
    switch (tagDiv) {
    case 0: shown = tagNo.mid(0, 1) + u'-' + tagNo.mid(1, 4); break;
    case 1: shown = tagNo.mid(0, 1) + u'-' + tagNo.mid(1, 3); break;
    case 2: shown = tagNo.mid(0, 2) + u'-' + tagNo.mid(2, 3); break;
    case 3: shown = tagNo.mid(0, 2) + u'-' + tagNo.mid(2, 4); break;
    default: return QString();
    }
    // An empty tag leaves only the separator, which is shown as nothing.
    return shown == QStringLiteral("-") ? QString() : shown;
}

QString NextTagNo(const QString &tagNo, int tagDiv)
{
    switch (tagDiv) {
    case 0: {
        const int n = numberOf(tagNo);
        return digits(n == 99999 ? 0 : n + 1, 5);
    }
    case 3: {
        const int n = numberOf(tagNo);
        return digits(n == 999999 ? 0 : n + 1, 6);
    }
    case 1:
    case 2: {
        // Within a group the count runs to 999, then shows the group's 000 once before the
        // next group starts at 001; the last group is followed by the first.
        const int groupWidth = tagDiv == 1 ? 1 : 2;
        int group = numberOf(QStringView(tagNo).left(groupWidth));
        int count = numberOf(QStringView(tagNo).right(3));
        // Kind 2 has no group 0, so "00005" is followed by "01006".
        if (tagDiv == 2 && group == 0)
            group = 1;
        // For kind 1, "1999" gives "1000", that gives "2001", and "9000" gives "0001"; for kind 2,
        // "10000" gives "01001".
        if (count == 999) {
            count = 0;
        } else if (count == 0) {
            if (tagDiv == 1)
                group = group == 9 ? 0 : group + 1;
            else
                group = group >= 10 ? 1 : group + 1;
            count = 1;
        } else {
            ++count;
        }
        return digits(group, groupWidth) + digits(count, 3);
    }
    default:
        return QString();
    }
}

int CompareTagNo(const QString &a, const QString &b, int tagDiv)
{
    QString last;
    QString first;
    switch (tagDiv) {
    case 0:
    case 1: last = QStringLiteral("9"); first = QStringLiteral("0"); break;
    case 2: last = QStringLiteral("10"); first = QStringLiteral("01"); break;
    case 3: last = QStringLiteral("99"); first = QStringLiteral("00"); break;
    default: return 0;
    }
    if (a == b)
        return 0;
    if (a.startsWith(last) && b.startsWith(first))
        return -1;
    // Text order matches number order only for tags of full width: for kind 0 "5" sorts after
    // "00010".
    return QString::compare(a, b) > 0 ? 1 : -1;
}

QString FirstTagNo(int tagDiv)
{
    switch (tagDiv) {
    case 0: return QStringLiteral("00000");
    case 1: return QStringLiteral("1001");
    case 2: return QStringLiteral("01001");
    case 3: return QStringLiteral("000000");
    default: return QString();
    }
}

void SplitTagNo(const QString &text, QString &tagNo, QString &tagBrn, bool sixDigit)
{
    // Cleared before text is read, so text must not be the same string object as either result.
    tagNo.clear();
    tagBrn.clear();
    if (text.length() == 8) {
        tagBrn = text.mid(0, 2);
        tagNo = text.mid(2, sixDigit ? 6 : 5);
    } else if (text.length() == 9) {
        tagBrn = text.mid(0, 3);
        tagNo = text.mid(4, 4);
    } else if (!sixDigit) {
        tagNo = text;
    }
}
