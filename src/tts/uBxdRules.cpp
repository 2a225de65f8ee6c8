/*
 * Rewrites a text by an ordered list of replacement rules read from delimited lines. Loading
 * splits each line into fields and prepares the replacements of expression rules once. Apply then
 * passes the text through the enabled rules in turn, so a later rule sees what an earlier one
 * wrote. Word rules search for literal text with optional boundary checks; expression rules decode
 * escapes, fill in groups and then apply case marks, in that order. A rule whose result would
 * exceed the length limit leaves its input unchanged.
 */
#include "uBxdRules.h"

#include "uOptions.h"
#include "uTextUtils.h"

#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace {

bool isHex(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

QString randomIdentifier()
{
    QString id;
    for (int i = 0; i < 32; ++i) {
        auto *random = QRandomGenerator::global();
        // Two draws in three give a letter, the third a digit; bounded excludes its upper limit,
        // so the ranges are A to Z and 0 to 9.
        if (random->bounded(3) < 2)
            id += QChar(u'A' + random->bounded(26));
        else
            id += QChar(u'0' + random->bounded(10));
    }
    return id;
}

// The replacement with its first letter-like character upper-cased when the match's is.
QString transferCase(const QString &match, const QString &replacement, char32_t beforeMatch)
{
    // The first letter-like character of the match decides: "Dr" turns "doctor" into "Doctor",
    // while "dr" leaves it as it is.
    for (qsizetype i = 0; i < match.size(); ++i) {
        if (!IsLetterLike(match.at(i)))
            continue;
        if (!match.at(i).isUpper())
            return replacement;
        // A capital right behind a letter or digit stands inside a word, as "Donald" does in
        // "McDonald", and says nothing about how the replacement should begin.
        if (i == 0 && QChar::isLetterOrNumber(beforeMatch))
            return replacement;
        QString out = replacement;
        for (qsizetype k = 0; k < out.size(); ++k)
            if (IsLetterLike(out.at(k))) {
                out[k] = out.at(k).toUpper();
                break;
            }
        return out;
    }
    return replacement;
}

QString decodeSubstitutionEscapes(const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // One pass from left to right, each pair used up whole: two backslashes and an n become a
        // backslash and an n, not a line break. Other escapes and a backslash at the end stay as
        // written.
        if (c == u'\\' && i + 1 < text.size()) {
            const QChar n = text.at(i + 1);
            if (n == u'n') {
                out += u'\n';
                ++i;
                continue;
            }
            if (n == u'r') {
                out += u'\r';
                ++i;
                continue;
            }
            if (n == u't') {
                out += u'\t';
                ++i;
                continue;
            }
            if (n == u'\\') {
                out += u'\\';
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString expandGroups(const QString &replacement, const QRegularExpressionMatch &match)
{
    QString out;
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        const QChar c = replacement.at(i);
        if (c != u'$' || i + 1 >= replacement.size()) {
            out += c;
            continue;
        }
        const QChar n = replacement.at(i + 1);
        if (n == u'$') {
            out += u'$';
            ++i;
        } else if (n == u'&') {
            out += match.captured(0);
            ++i;
        } else if (n.isDigit()) {
            qsizetype k = i + 1;
            int group = 0;
            // Takes digits only while they still name a group up to the last one that captured.
            // With one group, "$12" is group 1 followed by a plain 2; "$0" is the whole match.
            while (k < replacement.size() && replacement.at(k).isDigit() && group * 10 + replacement.at(k).digitValue() <= match.lastCapturedIndex()) {
                group = group * 10 + replacement.at(k).digitValue();
                ++k;
            }
            if (k == i + 1) { // the group does not exist
                // The dollar and one digit are dropped and nothing is put in their place: "$9x"
                // gives "x" when there is no group 9.
                k = i + 2;
            } else {
                out += match.captured(group);
            }
            // The loop's own step moves on to k, the first character not yet used.
            i = k - 1;
        } else if (n == u'{') {
            const qsizetype close = replacement.indexOf(u'}', i + 2);
            // Without a closing brace the dollar is plain text, and the brace follows as plain
            // text in the next pass.
            if (close < 0) {
                out += c;
                continue;
            }
            const QString name = replacement.mid(i + 2, close - i - 2);
            bool number = false;
            const int group = name.toInt(&number);
            // The braces separate a group from digits behind it: "${1}2" is group 1 and then a 2.
            // A name that is no number is looked up as a named group.
            out += number ? match.captured(group) : match.captured(name);
            i = close;
        } else {
            out += c;
        }
    }
    return out;
}

// The whole character that ends just before position i, and the one that starts at i: a
// character beyond the BMP takes two UTF-16 units.
char32_t characterBefore(const QString &text, qsizetype i)
{
    // Needs i of at least 1. A surrogate without its partner is returned as it is.
    const QChar last = text.at(i - 1);
    if (last.isLowSurrogate() && i >= 2 && text.at(i - 2).isHighSurrogate())
        return QChar::surrogateToUcs4(text.at(i - 2), last);
    return last.unicode();
}

char32_t characterAt(const QString &text, qsizetype i)
{
    const QChar first = text.at(i);
    if (first.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(first, text.at(i + 1));
    return first.unicode();
}

} // namespace

bool IsRuleWordChar(char32_t c)
{
    // Besides letters, digits and marks, the zero width joiner and a few ASCII signs continue a
    // word, so "don" is no whole word in "don't". The underscore is not among them. The range test
    // comes first because a QChar holds only 16 bits.
    return QChar::isLetterOrNumber(c) || QChar::isMark(c) || c == 0x200D ||
           (c < 0x80 && QStringView(u"'-<>^`").contains(QChar(c)));
}

QString DecodeHexEscapes(const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\' && i + 1 < text.size()) {
            const QChar kind = text.at(i + 1);
            if (kind == u'x' && i + 2 < text.size() && text.at(i + 2) == u'{') {
                const qsizetype close = text.indexOf(u'}', i + 3);
                const QString digits = close > 0 ? text.mid(i + 3, close - i - 3) : QString();
                // One to four digits fit one UTF-16 unit, so "\x{e9}" is decoded and "\x{12345}"
                // stays as written. A character beyond the BMP takes two escapes, one for each
                // surrogate.
                bool ok = !digits.isEmpty() && digits.size() <= 4;
                for (QChar d : digits)
                    ok = ok && isHex(d);
                if (ok) {
                    out += QChar(char16_t(digits.toUInt(nullptr, 16)));
                    i = close;
                    continue;
                }
            } else if (kind == u'x' && i + 3 < text.size() && isHex(text.at(i + 2)) && isHex(text.at(i + 3))) {
                out += QChar(char16_t(text.mid(i + 2, 2).toUInt(nullptr, 16)));
                i += 3;
                continue;
            } else if (kind == u'u' && i + 5 < text.size() && isHex(text.at(i + 2)) && isHex(text.at(i + 3)) &&
                       isHex(text.at(i + 4)) && isHex(text.at(i + 5))) {
                out += QChar(char16_t(text.mid(i + 2, 4).toUInt(nullptr, 16)));
                i += 5;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString PrepareCaseEscapes(const QString &replacement, bool &hasCaseEscapes)
{
    QString out = replacement;
    const bool span = out.contains(QStringLiteral("\\L")) || out.contains(QStringLiteral("\\U"));
    hasCaseEscapes = span || out.contains(QStringLiteral("\\l")) || out.contains(QStringLiteral("\\u"));
    // Finds the last of the span marks. If it opens a span, an end mark is added, because
    // ApplyCaseEscapes drops an opener without an end and changes no case: "\Uabc" becomes
    // "\Uabc\E".
    if (span) {
        qsizetype last = -1;
        QChar lastKind;
        for (const char16_t *escape : {u"\\E", u"\\L", u"\\U"}) {
            const qsizetype at = out.lastIndexOf(QStringView(escape));
            if (at > last) {
                last = at;
                lastKind = escape[1];
            }
        }
        if (lastKind == u'L' || lastKind == u'U')
            out += QStringLiteral("\\E");
    }
    // Doubles the backslash of each case mark; decodeSubstitutionEscapes turns the pair back into
    // one before ApplyCaseEscapes looks for the marks.
    if (hasCaseEscapes) {
        QString doubled;
        for (qsizetype i = 0; i < out.size(); ++i) {
            doubled += out.at(i);
            if (out.at(i) == u'\\' && i + 1 < out.size() && QStringView(u"ELUlu").contains(out.at(i + 1)))
                doubled += u'\\';
        }
        out = doubled;
    }
    return out;
}

QString ApplyCaseEscapes(const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\' && i + 1 < text.size() && (text.at(i + 1) == u'u' || text.at(i + 1) == u'l')) {
            if (i + 2 < text.size()) {
                out += text.at(i + 1) == u'u' ? text.at(i + 2).toUpper() : text.at(i + 2).toLower();
                i += 2;
            } else {
                i += 1;
            }
            continue;
        }
        out += c;
    }
    // Each round takes the earliest span mark left and removes it. Spans are worked out after the
    // single letters, so inside a span the span's case wins.
    while (true) {
        qsizetype first = -1;
        QChar kind;
        for (const char16_t *escape : {u"\\U", u"\\L", u"\\E"}) {
            const qsizetype at = out.indexOf(QStringView(escape));
            if (at >= 0 && (first < 0 || at < first)) {
                first = at;
                kind = escape[1];
            }
        }
        if (first < 0)
            break;
        // An end mark met first closes no open span and is just removed.
        if (kind == u'E') {
            out.remove(first, 2);
            continue;
        }
        qsizetype endL = out.indexOf(QStringLiteral("\\L"), first + 2);
        qsizetype endU = out.indexOf(QStringLiteral("\\U"), first + 2);
        qsizetype endE = out.indexOf(QStringLiteral("\\E"), first + 2);
        // A span ends at the end mark or at the opener of the other case, whichever comes first.
        // An opener of the same case does not end it: "\Uab\Ucd\E" still gives "ABCD".
        const qsizetype other = kind == u'U' ? endL : endU;
        qsizetype end = -1;
        bool dropEnd = false;
        if (endE >= 0 && (other < 0 || endE < other)) {
            end = endE;
            dropEnd = true;
        } else {
            end = other;
        }
        if (end < 0) {
            out.remove(first, 2);
            continue;
        }
        const QString span = out.mid(first + 2, end - first - 2);
        const QString cased = kind == u'U' ? span.toUpper() : span.toLower();
        // An end mark goes with its span, but an opener of the other case stays for the next
        // round: "\Uab\LCD\E" becomes "AB\LCD\E" and then "ABcd".
        out = out.left(first) + cased + out.mid(dropEnd ? end + 2 : end);
    }
    return out;
}

QString ReplaceExpression(const QString &text, const QString &pattern, bool caseSensitive, const QString &replacement,
                          bool caseEscapes, qsizetype maxLength)
{
    // With this option ^ and $ match at every line of the text, not just at its two ends.
    QRegularExpression::PatternOptions options = QRegularExpression::MultilineOption;
    if (!caseSensitive)
        options |= QRegularExpression::CaseInsensitiveOption;
    const QRegularExpression re(pattern, options);
    if (!re.isValid())
        return text;
    const QString decoded = decodeSubstitutionEscapes(replacement);
    QString out;
    qsizetype from = 0;
    // The matches are sought in the original text, so a replacement is not searched again by the
    // same rule.
    QRegularExpressionMatchIterator it = re.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        // An expression such as "x*" also matches nothing between letters; such matches insert
        // nothing, and from stays put so that no text is lost.
        if (match.capturedLength(0) == 0)
            continue;
        out += QStringView(text).mid(from, match.capturedStart(0) - from);
        const QString expanded = expandGroups(decoded, match);
        out += caseEscapes ? ApplyCaseEscapes(expanded) : expanded;
        from = match.capturedEnd(0);
        // Counts what is built plus all that is still to copy: 90 and 20 exceed a limit of 100,
        // and the whole input comes back rather than a half-replaced text.
        if (out.size() + (text.size() - from) > maxLength)
            return text;
    }
    out += QStringView(text).mid(from);
    return out;
}

QString ReplaceWord(const QString &text, const QString &word, const QString &replacement, bool caseSensitive,
                    bool checkStart, bool checkEnd, bool transfer, qsizetype maxLength)
{
    // An empty word would be found at every position without ever moving the search on.
    if (word.isEmpty() || text.isEmpty())
        return text;
    // Found in the text itself, letter by letter without regard to case: a lower-cased copy is
    // not as long as the text where a letter's lower case takes more units ("İ" becomes two).
    const Qt::CaseSensitivity sensitivity = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    QString out = text;
    qsizetype from = 0;
    while (true) {
        const qsizetype at = out.indexOf(word, from, sensitivity);
        if (at < 0)
            break;
        const qsizetype after = at + word.size();
        // The ends of the text count as boundaries. For "cat" in "concat cat" with both checks,
        // the match at 3 is refused for the n before it and the one at 7 is replaced.
        if ((checkStart && at > 0 && IsRuleWordChar(characterBefore(out, at))) ||
            (checkEnd && after < out.size() && IsRuleWordChar(characterAt(out, after)))) {
            from = after;
            continue;
        }
        const QString matched = out.mid(at, word.size());
        const QString put = transfer ? transferCase(matched, replacement, at > 0 ? characterBefore(out, at) : 0) : replacement;
        // Tested at each replacement, so one step over the limit gives back the input even if
        // later replacements would shorten the text.
        if (out.size() - word.size() + put.size() > maxLength)
            return text;
        out.replace(at, word.size(), put);
        // Going on behind the inserted text keeps a rule such as "a" to "aa" from replacing its
        // own output forever.
        from = at + put.size();
    }
    return out;
}

QString TBXDRule::OutputText() const
{
    // Tested before the output form, so an empty replacement deletes the match instead of leaving
    // a tag with an empty sym.
    if (Replacement.isEmpty())
        return QString();
    if (Output == 1)
        return QStringLiteral("<pron sym=\"") + Replacement + QStringLiteral("\"/>");
    return Kind == 1 ? PreparedReplacement : Replacement;
}

TBXDList::TBXDList() : m_delimiter(QChar(0x0003)) {}

void TBXDList::Load(const QString &fileName)
{
    QFile file(fileName);
    // A file that cannot be opened leaves the rules as they were, and the caller is not told.
    if (!file.open(QIODevice::ReadOnly))
        return;
    LoadLines(SplitLines(DecodeText(file.readAll())));
}

void TBXDList::LoadLines(const QStringList &lines)
{
    if (lines.size() >= 2) {
        const QString &line = lines.at(1);
        // Ten characters of "delimiter=", in either case, and exactly one more, which becomes the
        // delimiter; with a second line of another form the current one stays.
        if (line.size() == 11 && line.left(10).toLower() == u"delimiter=")
            m_delimiter = line.at(10);
    }
    // The first three lines are no rules. Rules are added to those already there, so replacing a
    // list needs Clear first.
    for (qsizetype i = 3; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.isEmpty())
            continue;
        const QStringList fields = line.split(m_delimiter);
        TBXDRule rule;
        rule.Identifier = randomIdentifier();
        auto field = [&](int k) { return k < fields.size() ? fields.at(k) : QString(); };
        // A field that is missing or no integer gives the default, so a short line still makes a
        // rule.
        auto integer = [&](int k, int def) {
            int value = def;
            return k < fields.size() && ParseOptionInteger(fields.at(k), value) ? value : def;
        };
        if (fields.size() > 0)
            rule.Identifier = QString::fromLocal8Bit(fields.at(0).toLocal8Bit());
        rule.Number = integer(1, 0);
        // The two flags read differently: anything but "0" enables a rule, while only "1" makes it
        // match case. A missing field keeps the rule's initial value.
        if (fields.size() > 2)
            rule.Enabled = fields.at(2) != u"0";
        if (fields.size() > 3)
            rule.MatchCase = fields.at(3) == u"1";
        rule.Kind = integer(4, 0);
        rule.Boundaries = integer(5, 0);
        rule.Output = integer(6, 0);
        rule.Pattern = field(7);
        rule.Replacement = field(8);
        rule.Comment = field(9);
        if (rule.Kind != 0)
            rule.PreparedReplacement = PrepareCaseEscapes(DecodeHexEscapes(rule.Replacement), rule.HasCaseEscapes);
        m_rules.append(rule);
    }
}

QString TBXDList::Apply(const QString &text, qsizetype maxLength) const
{
    if (text.isEmpty())
        return QString();
    QString out = text;
    for (const TBXDRule &rule : m_rules) {
        if (!rule.Enabled)
            continue;
        if (rule.Kind != 0) {
            // Case marks are not applied to a pron tag, whose text is the replacement as loaded.
            out = ReplaceExpression(out, rule.Pattern, rule.MatchCase, rule.OutputText(),
                                    rule.HasCaseEscapes && rule.Output != 1, maxLength);
            continue;
        }
        // 0 checks both sides of the word, 1 only the start, 2 only the end; other values let it
        // match inside words.
        const bool checkStart = rule.Boundaries == 0 || rule.Boundaries == 1;
        const bool checkEnd = rule.Boundaries == 0 || rule.Boundaries == 2;
        // Case is not carried over into a pron tag: the first letter there belongs to the tag's
        // name, and "<pron" would become "<Pron".
        out = ReplaceWord(out, rule.Pattern, rule.OutputText(), rule.MatchCase, checkStart, checkEnd,
                          rule.Output != 1, maxLength);
    }
    return out;
}

void TBXDList::Clear()
{
    m_rules.clear();
    // Without this, a list loaded next that names no delimiter would be split at the previous
    // list's.
    m_delimiter = QChar(0x0003);
}
