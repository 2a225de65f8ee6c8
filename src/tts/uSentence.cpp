/*
 * Finds where the part of a text that begins at a given position should end, so that it can be
 * spoken as one unit. A forward scan weighs stops, pause marks and line breaks with the help of
 * small predicates, a second pass takes in closing markup tags, and a last look at what follows
 * sets ParagraphEnded. Positions are 1-based, and reads outside the text give a null character or
 * an empty string, so tests may look past either end. FindSentenceEnd rewrites ParagraphEnded on
 * every call, so a caller has to read it before calling again.
 */
#include "uSentence.h"

#include "uTextUtils.h"

#include <QStringList>

bool ParagraphEnded = false;

namespace {

bool isEndMark(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'.' || u == u'!' || u == u'?' || u == 0x2026 || u == 0x3002 || u == 0x0589 || u == 0x06D4;
}

// A pause mark is only a fallback: the scan notes it as a possible end and goes on, and it counts
// when no real sentence end comes before the limit.
bool isPauseMark(QChar c)
{
    const char16_t u = c.unicode();
    return u == u',' || u == u';' || u == u'>' || u == 0xFF1B || u == 0x3001 || u == 0xFF0C;
}

bool isClosingQuote(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'"' || u == 0x0092 || u == 0x0094 || u == 0x00BB;
}

// Keeps a reference, not a copy, so the string has to outlive the object.
class Text
{
public:
    explicit Text(const QString &text) : m_text(text), n(int(text.size())) {}
    // 1-based; a null character outside the text.
    QChar t(int k) const { return k >= 1 && k <= n ? m_text.at(k - 1) : QChar(); }
    QString mid(int k, int count) const { return k >= 1 ? m_text.mid(k - 1, count) : QString(); }
    bool isDash(int k) const
    {
        const QString s = mid(k, 3);
        return s == u" - " || s == QStringView(u" \u2014 ");
    }

    const QString &m_text;
    const int n;
};

const QStringList &abbreviations()
{
    static const QStringList list = {
        "Abb.", "allg.", "Angl.", "bes.", "bzw.", "d.h.", "Dr.", "dt.", "e.g.", "ehem.", "eigtl.", "etw.", "evtl.",
        "ff.", "Fr.", "ges.", "ggf.", "Ggs.", "hl.", "Hr.", "i.e.", "i.e.S.", "i.w.S.", "Jh.", "jmd.", "Kap.", "kfm.",
        "Mag.", "Univ.", "n.Chr.", QString::fromUtf8("o.Ä."), "od.", "Prof.", "sog.", "svw.", "u.", "u.a.", "u. a.",
        QString::fromUtf8("u.Ä."), "u.dgl.", "u.U.", QString::fromUtf8("übertr."), "usw.", "U.S.", "U. S.", "v.a.",
        "v. a.", "vgl.", "z.B.", "z. B.", "z.T.", "d. h.", "Mr.", "Ms.", "Mrs.", QString::fromUtf8("т.е."),
        QString::fromUtf8("т. е."), QString::fromUtf8("в т. ч."), QString::fromUtf8("в т.ч."), QString::fromUtf8("г."),
        QString::fromUtf8("кв.")};
    return list;
}

// A word standing at the start of the text or after a character that is not letter-like.
bool standsAlone(const Text &s, int begin)
{
    return begin == 1 || (begin > 1 && !IsLetterLike(s.t(begin - 1)));
}

// The full stop at p ends one of the abbreviations, or is an inner full stop of one.
bool isAbbreviation(const Text &s, int p)
{
    // The characters up to and including p are compared with each entry: for "z.B." and p = 10 the
    // candidate begins at 7. The standsAlone test keeps "u." from matching the end of "neu.".
    for (const QString &a : abbreviations()) {
        const int len = int(a.size());
        const int begin = p - len + 1;
        if (begin >= 1 && s.mid(begin, len) == a && standsAlone(s, begin))
            return true;
    }
    // Entries whose second character is a full stop. When p is that stop the entry begins at p -
    // 1, so the first stop of "z. B." is already recognised. The list after this one does the same
    // for a stop in fourth place.
    static const QStringList second = {
        "z.B.", "z. B.", "i.e.S.", "i.w.S.", "n.Chr.", "n. Chr.", QString::fromUtf8("o.Ä."), QString::fromUtf8("o. Ä."),
        "u.a.", "u. a.", QString::fromUtf8("u.Ä."), QString::fromUtf8("u. Ä."), "u.dgl.", "u. dgl.", "u.U.", "u. U.",
        "v.a.", "v. a.", "v.Chr.", "v. Chr.", "d.h.", "d. h.", "e.g.", "e. g.", "i.e.", "i. e.", "U.S.", "U. S.",
        QString::fromUtf8("т.е."), QString::fromUtf8("т. е.")};
    static const QStringList fourth = {"i.e.S.", "i.w.S.", QString::fromUtf8("в т.ч."), QString::fromUtf8("в т. ч.")};
    auto inner = [&](const QStringList &list, int offset) {
        for (const QString &a : list) {
            const int begin = p - offset + 1;
            if (begin >= 1 && s.mid(begin, int(a.size())) == a && standsAlone(s, begin))
                return true;
        }
        return false;
    };
    return inner(second, 2) || inner(fourth, 4);
}

bool isDate(const Text &s, int p)
{
    if (!s.t(p - 1).isDigit() || s.n - p < 4)
        return false;
    static const struct
    {
        // Number of characters taken from behind the stop, enough for the longest month of the
        // group with a space on both sides: " september " is 11 long and its window is 13.
        int window;
        QStringList months;
    } groups[] = {
        {8, {QString::fromUtf8(" märz "), " april ", " mai ", " juni ", " juli ", " jan. ", " febr. ", " feb. ", " apr. ",
             " jun. ", " jul. ", " aug. ", " sept. ", " okt. ", " nov. ", " dez. "}},
        {11, {" januar ", " februar ", " august ", " oktober "}},
        {13, {" september ", " november ", " dezember "}},
    };
    for (const auto &group : groups) {
        // The month word must lie within the characters that follow the full stop.
        const QString following = s.mid(p + 1, group.window).toLower();
        for (const QString &month : group.months)
            if (following.contains(month))
                return true;
    }
    return false;
}

bool insideParentheses(const Text &s, int p)
{
    // Past position 70, up to 50 characters before p are searched backwards, for p = 100 those
    // from 99 down to 50. A closing bracket met first means the stop is outside, and an opening
    // one counts only after a space.
    if (p <= 70)
        return false;
    for (int k = p - 1; k >= p - 50 && k >= 1; --k) {
        if (s.t(k) == u')')
            return false;
        if (s.t(k) == u'(' && s.t(k - 1) == u' ')
            return true;
    }
    return false;
}

bool isTagAt(const Text &s, int p)
{
    if (s.t(p) != u'{' || s.t(p + 1) != u'{')
        return false;
    const QString head = s.mid(p, 8).toLower();
    return head == u"{{audio=" || head == u"{{pause=";
}

} // namespace

int FindSentenceEnd(int start, int limit, const QString &text, bool lineMode)
{
    const Text s(text);
    const int n = s.n;
    if (start < 1)
        start = 1;
    int p = start;
    // The best end so far and finally the result. A stop that turns out not to end the sentence
    // still leaves its position here as a fallback for when the limit comes first.
    int R = start;
    int S = start;
    // No stop ends the part before a word character was seen, so leading marks are joined to the
    // words behind them.
    bool W = false;
    bool D = false;
    ParagraphEnded = false;
    bool tagStop = false;

    while (p <= n && p <= limit) {
        const QChar c = s.t(p);
        if (p == n) {
            R = n;
            break;
        }
        if (!W && IsWordChar(c))
            W = true;
        if (c == u'{') {
            if (isTagAt(s, p)) {
                R = p - 1;
                tagStop = true;
                break;
            }
            ++p;
            continue;
        }
        bool toQuote = false;
        if (isEndMark(c)) {
            const QChar next = s.t(p + 1);
            // A stop with something other than a space or carriage return behind it, as in "3.14",
            // is no end unless a closing quote follows.
            if (next != u'\r' && next != u' ') {
                toQuote = true;
            } else if (p + 3 < n && s.mid(p + 1, 4) == u"\r\n\r\n") {
                // The part keeps the first line break and leaves the second: in "End.\r\n\r\nNext"
                // p is 4, the result is 6, and the carriage return at 7 then makes the paragraph
                // test true.
                R = p + 2;
                if (W) {
                    D = true;
                            break;
                }
                ++p;
                continue;
            } else if (p + 4 <= n && c != u'.' && s.isDash(p + 1) && s.t(p + 4).isLower()) {
                ++p;
                continue;
            } else {
                R = p;
                bool noEnd = false;
                // The sentence goes on when a single letter with its own stop follows ("A. B."),
                // when a lower-case word follows, when the stop belongs to a lone capital before
                // another capital ("by J. Smith"), or when a digit follows a full stop ("No. 5").
                // Abbreviations, dates and parentheses are tried last.
                if (p + 3 <= n && s.t(p + 3) == u'.' && IsLetterLike(s.t(p + 2)))
                    noEnd = true;
                else if (p + 2 <= n && next == u' ' && IsLetterLike(s.t(p + 2)) && s.t(p + 2).isLower())
                    noEnd = true;
                else if (c == u'.' && p >= 3 && p + 2 <= n && next == u' ' && s.t(p - 2) == u' ' &&
                         IsLetterLike(s.t(p - 1)) && s.t(p - 1).isUpper() && IsLetterLike(s.t(p + 2)) &&
                         s.t(p + 2).isUpper())
                    noEnd = true;
                else if (c == u'.' && p + 2 <= n && next == u' ' && s.t(p + 2).isDigit())
                    noEnd = true;
                else if (c == u'.' && (isAbbreviation(s, p) || isDate(s, p) || insideParentheses(s, p)))
                    noEnd = true;
                if (noEnd) {
                    ++p;
                    continue;
                }
                if (W) {
                            break;
                }
                toQuote = true;
            }
        } else if (c == u'\r') {
            if (lineMode) {
                R = p - 1;
                if (W) {
                            break;
                }
            } else if (p + 1 < n && s.t(p + 1) == u'\n') {
                // Once a word was seen, a second line break or an indented next line ends the part
                // even without a stop; the first break is kept in the part.
                if (s.t(p + 2) == u'\r') {
                    R = p + 1;
                    if (W) {
                        D = true;
                                    break;
                    }
                } else if (s.t(p + 2) == u' ') {
                    R = p + 1;
                    if (W) {
                                    break;
                    }
                }
            }
            S = p - 1;
            ++p;
            continue;
        } else if (isPauseMark(c)) {
            R = p;
            ++p;
            continue;
        } else if (c == u':') {
            // A colon ends the part only before an indented new line. Elsewhere it is a fallback
            // end, except before a slash, where an address would be torn apart.
            if (p + 3 < n && s.mid(p + 1, 3) == u"\r\n ") {
                R = p;
                if (W) {
                            break;
                }
            } else if (s.t(p + 1) != u'/') {
                R = p;
            }
            ++p;
            continue;
        }
        if (toQuote) {
            // A quote behind the stop belongs to the part, and so does everything glued to it up
            // to the next space or carriage return. A comma at the end of that run, or a dash and
            // a lower-case word after the quote, means that the sentence goes on.
            if (p < n && isClosingQuote(s.t(p + 1))) {
                int q = p + 1;
                if (q + 4 <= n && s.isDash(q + 1) && s.t(q + 4).isLower()) {
                    p = q + 1;
                    continue;
                }
                while (q + 1 <= n && s.t(q + 1) != u'\r' && s.t(q + 1) != u' ') {
                    ++q;
                    if (!W && IsWordChar(s.t(q)))
                        W = true;
                }
                R = q;
                if (W && s.t(q) != u',') {
                            break;
                }
                p = q + 1;
                continue;
            }
        }
        ++p;
    }

    // No end found: the soft end at a line break, else where the scan stopped. A tag right
    // behind the start keeps its end before the tag.
    if (R == start && !tagStop)
        R = S > R ? S : p;

    if (!D) {
        // Closing markup tags stay with their sentence.
        bool lineBreak = false;
        bool taken = false;
        const bool anyClose = text.indexOf(u'>') >= 0;
        int q = R;
        // The search is measured from R, not from limit, so the result may lie beyond limit;
        // callers that need a bound have to apply it themselves.
        const int lookLimit = qMin(n, R + 2000);
        while (q <= lookLimit) {
            const QChar c = s.t(q);
            if (c == u'\r' || c == u'\n') {
                lineBreak = true;
            } else if (c == u'<' && s.t(q + 1) != u'/') {
                if (lineBreak || !anyClose)
                    break;
            } else if (c == u'<' && s.t(q + 1) == u'/') {
                int gt = -1;
                for (int k = q + 2; k <= qMin(n, q + 100); ++k)
                    if (s.t(k) == u'>') {
                        gt = k;
                        break;
                    }
                if (gt < 0) {
                    if (!taken)
                        break;
                    ++q;
                    continue;
                }
                R = gt;
                const QChar after = s.t(gt + 1);
                if (QStringView(u"!,.:;?").contains(after) && (s.t(gt + 2) == u'\r' || s.t(gt + 2) == u' '))
                    R = gt + 1;
                taken = true;
                // nextClose is 0-based, hence the + 1. Another closing tag is followed only when
                // it starts within 20 characters of R: with R = 30 one at position 50 still
                // counts, one at 51 does not.
                const qsizetype nextClose = text.indexOf(QStringLiteral("</"), R);
                if (nextClose < 0 || int(nextClose) + 1 > R + 20)
                    break;
                q = int(nextClose) + 1;
                continue;
            }
            ++q;
        }
    }

    // Paragraph test.
    for (int k = R + 1; k <= limit && k <= n; ++k) {
        // The first character after R that is not a space decides. In "End.\r\nNext" it is the
        // carriage return at 5, and the "N" at 7 means that the paragraph goes on; an empty or
        // indented next line would end it.
        const QChar c = s.t(k);
        if (c == u' ')
            continue;
        if (c == u'\r' || c == u'\n') {
            const bool beyond2 = k + 2 > limit || k + 2 > n;
            const bool beyond1 = k + 1 > limit || k + 1 > n;
            if (c == u'\r' && s.t(k - 1) == u'\n')
                ParagraphEnded = true;
            else if (c == u'\n' && s.t(k - 2) == u'\n')
                ParagraphEnded = true;
            else if (c == u'\r' && (beyond2 || s.t(k + 2) == u'\r' || s.t(k + 2) == u' '))
                ParagraphEnded = true;
            else if (c == u'\n' && (beyond1 || s.t(k + 1) == u'\r' || s.t(k + 1) == u' '))
                ParagraphEnded = true;
        }
        break;
    }
    return R;
}
