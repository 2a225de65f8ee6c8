/*
 * Prepares text for speech and supplies the lookups that go with it: line selection, removal of
 * brackets and comments, caption cleaning, character fixes for voices, byte encoding, language
 * names and locale numbers. The public routines return a new value, except RepairOpenTag and
 * AddVisemeLegend, which change their argument. FilterText joins its lines before filtering, so a
 * bracket or comment may span several of them. ApplyVoiceTextFixes is steered by the three global
 * flags and uses EncodeToCodePage for its recoding step. Both language lookups read one table.
 */
#include "uTextUtils.h"

#include "uOptions.h"
#include "uSettings.h"


// These hold for the whole process; while all three are off, ApplyVoiceTextFixes hands its text
// back unchanged.
bool Recode1252 = false;
bool TypographyToSpaces = false;
bool LineBreaksToSpaces = false;

// Judges a single UTF-16 unit, so either half of a surrogate pair counts as no word character.
bool IsWordChar(QChar c)
{
    return c.isLetterOrNumber() || c.isMark() || c.unicode() == 0x200D;
}

bool IsLetterLike(QChar c)
{
    return c.isLetter() || c.isMark() || c.unicode() == 0x200D;
}

// Walks the source once and never searches the text it has put in, so replacing "a" with "aa"
// comes to an end. Matches do not overlap: in "aaa" the pattern "aa" is replaced once and the last
// "a" stays.
QString ReplaceText(const QString &source, const QString &pattern, const QString &replacement, int flags)
{
    // An empty pattern would be found again at the same place without moving from, and the loop
    // would not end.
    if (source.isEmpty() || pattern.isEmpty())
        return source;
    const Qt::CaseSensitivity cs = (flags & rfIgnoreCase) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    QString result;
    result.reserve(source.size());
    qsizetype from = 0;
    while (true) {
        const qsizetype at = source.indexOf(pattern, from, cs);
        if (at < 0)
            break;
        result += QStringView(source).mid(from, at - from);
        result += replacement;
        from = at + pattern.size();
        if (!(flags & rfReplaceAll))
            break;
    }
    result += QStringView(source).mid(from);
    return result;
}

// An entry is a line number such as "7" or a range such as "3-5", counted from 1. The result
// follows the order of the entries, so lines can be repeated or rearranged.
QStringList SelectLines(const QStringList &lines, const QStringList &selections)
{
    QStringList result;
    const int count = int(lines.size());
    for (const QString &entry : selections) {
        const qsizetype dash = entry.indexOf(u'-');
        if (dash < 0) {
            // toInt gives 0 for something that is not a number, and the range test then drops the
            // entry.
            const int n = entry.toInt();
            if (n >= 1 && n <= count)
                result.append(lines.at(n - 1));
            continue;
        }
        const int first = entry.left(dash).toInt();
        int last = entry.mid(dash + 1).toInt();
        if (first > count || first < 1)
            continue;
        if (last > count)
            last = count;
        for (int i = first; i <= last; ++i)
            result.append(lines.at(i - 1));
    }
    return SplitLines(JoinLines(result));
}

namespace {

// Cuts each bracketed part out of text in place, together with a space that would be left over
// beside it. An opening bracket without a closing one ends the work and stays in the text.
void removeBracketed(QString &text, QChar open, QChar close)
{
    qsizetype from = 0;
    while (true) {
        const qsizetype o = text.indexOf(open, from);
        if (o < 0)
            return;
        qsizetype end = text.indexOf(close, o + 1);
        if (end < 0)
            return;
        // Nesting is not counted: the first closing bracket ends the part, and closing brackets
        // directly after it are taken along. So "((a))" goes whole, but "(a (b) c)" leaves " c)".
        while (end + 1 < text.size() && text.at(end + 1) == close)
            ++end;
        qsizetype begin = o;
        const bool haveAfter = end + 1 < text.size();
        const QChar after = haveAfter ? text.at(end + 1) : QChar();
        // Takes the space before the part when punctuation, a line end or another space follows:
        // "word [x], next" becomes "word, next".
        if (begin > 0 && text.at(begin - 1) == u' ' && haveAfter &&
            (after.isPunct() || after == u'\r' || after == u' ')) {
            // In the other case the space after the part goes, so "([x] y)" becomes "(y)".
            --begin;
        } else if (begin > 0 && text.at(begin - 1) == u'(' && haveAfter && after == u' ') {
            ++end;
        }
        text.remove(begin, end - begin + 1);
        from = begin;
    }
}

// Block comments go first, so a "//" inside one disappears with it and cannot cut the rest of its
// line.
void removeComments(QString &text)
{
    qsizetype from = 0;
    while (true) {
        const qsizetype open = text.indexOf(QStringLiteral("/*"), from);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(QStringLiteral("*/"), open + 2);
        if (close < 0)
            break;
        text.remove(open, close + 2 - open);
        from = open;
    }
    from = 0;
    static const char16_t *const schemes[] = {u"http://", u"ftp://", u"https://", u"file://", u"ssh://"};
    while (true) {
        const qsizetype at = text.indexOf(QStringLiteral("//"), from);
        if (at < 0)
            break;
        bool address = false;
        // The slashes of an address are no comment. The text up to and including "//" must end in
        // one of the schemes, in upper or lower case.
        if (at > 0 && text.at(at - 1) == u':') {
            const QString head = text.left(at + 2).toLower();
            for (const char16_t *scheme : schemes)
                address = address || head.endsWith(QStringView(scheme));
        }
        if (address) {
            // Only the slashes are skipped, so a real comment later on the same line is still
            // found.
            from = at + 2;
            continue;
        }
        // The cut stops before the line break, so the line itself remains, perhaps empty; on the
        // last line it runs to the end of the text.
        qsizetype end = text.indexOf(QStringLiteral("\r\n"), at);
        if (end < 0)
            end = text.size();
        text.remove(at, end - at);
        from = at;
    }
}

} // namespace

QStringList FilterText(const QStringList &lines, const TRunOptions &o)
{
    QString text = JoinLines(lines);
    if (o.IgnoreSquareBrackets || o.IgnoreCurlyBrackets || o.IgnoreAngleBrackets || o.IgnoreRoundBrackets ||
        o.IgnoreComments) {
        if (o.IgnoreSquareBrackets)
            removeBracketed(text, u'[', u']');
        if (o.IgnoreCurlyBrackets)
            removeBracketed(text, u'{', u'}');
        if (o.IgnoreAngleBrackets)
            removeBracketed(text, u'<', u'>');
        if (o.IgnoreRoundBrackets)
            removeBracketed(text, u'(', u')');
        removeComments(text);
    }
    // Spaces are not in this set, so indentation at the start of the text survives and a space at
    // either end stops the trimming.
    auto isBreak = [](QChar c) { return c == u'\r' || c == u'\n' || c == u'\t'; };
    qsizetype end = text.size();
    while (end > 0 && isBreak(text.at(end - 1)))
        --end;
    qsizetype begin = 0;
    while (begin < end && isBreak(text.at(begin)))
        ++begin;
    return SplitLines(text.mid(begin, end - begin));
}

// The recoding runs first, so the two later steps see its result. Those two keep the length: one
// character becomes one space and CR LF becomes two, so positions in the text do not shift.
QString ApplyVoiceTextFixes(const QString &text)
{
    QString result = text;
    if (Recode1252)
        result = QString::fromLocal8Bit(EncodeToCodePage(result, 1252));
    if (TypographyToSpaces) {
        result.replace(QChar(0x201C), u' ');
        result.replace(QChar(0x201D), u' ');
        result.replace(QChar(0x2014), u' ');
    }
    if (LineBreaksToSpaces)
        result.replace(QStringLiteral("\r\n"), QStringLiteral("  "));
    return result;
}

// Makes a single line for a caption: CR LF becomes one space, outer spaces and control characters
// go, then everything from a "<" to the next ">" is removed.
QString CleanTextLine(const QString &text)
{
    QString line = text;
    line.replace(u'\r', u' ');
    line.remove(u'\n');
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && (line.at(begin) == u' ' || line.at(begin).category() == QChar::Other_Control))
        ++begin;
    while (end > begin && (line.at(end - 1) == u' ' || line.at(end - 1).category() == QChar::Other_Control))
        --end;
    line = line.mid(begin, end - begin);
    while (true) {
        const qsizetype open = line.indexOf(u'<');
        if (open < 0)
            break;
        // A "<" that is never closed stays, and the search for tags ends there.
        const qsizetype close = line.indexOf(u'>', open + 1);
        if (close < 0)
            break;
        line.remove(open, close - open + 1);
    }
    // One pass only halves a run of spaces, four to two, so it repeats until no pair is left.
    while (line.contains(QStringLiteral("  ")))
        line.replace(QStringLiteral("  "), QStringLiteral(" "));
    return line;
}

// Counts the "<" signs since the last ">" and changes only the last of them. One open sign becomes
// a space, so "a<b" turns into "a b"; with two or more the last closes the tag, so "<b<" turns
// into "<b>". The length stays the same.
void RepairOpenTag(QString &text)
{
    int open = 0;
    qsizetype last = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'<') {
            ++open;
            last = i;
        } else if (text.at(i) == u'>' && open > 0) {
            open = 0;
        }
    }
    if (open == 1)
        text[last] = u' ';
    else if (open > 1)
        text[last] = u'>';
}

// Looks at the 225 characters after position. Too little text after it gives false, and a window
// without a line break gives true.
bool IsChunkBreak(int position, const QString &text, bool paragraphMode)
{
    if (text.size() <= position + 225)
        return false;
    // 1-based position + 1 .. position + 225 are indexes position .. position + 224.
    for (int p = position + 1; p <= position + 225; ++p) {
        if (text.at(p - 1) != u'\r')
            continue;
        // Outside paragraph mode a single line break in the window is enough to refuse.
        if (!paragraphMode)
            return false;
        // The first line break decides. In the last 50 characters of the window it allows the
        // break; nearer, it does so unless a second CR follows its CR LF, which means an empty
        // line.
        if (p > position + 175)
            return true;
        return !(p + 2 <= text.size() && text.at(p + 1) == u'\r');
    }
    return true;
}

QByteArray EncodeToCodePage(const QString &text, int codePage)
{
    QByteArray bytes;
    if (text.isEmpty())
        return bytes;
    // The number only tells 1252 from the rest: for other values the text goes out in the local
    // encoding.
    if (codePage != 1252)
        return text.toLocal8Bit();
    // The upper half of code page 1252 that differs from Latin-1.
    static const char16_t high[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                      0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            bytes.append(char(u));
            continue;
        }
        // A character without a place in the code page becomes "?", and a surrogate pair becomes
        // two of them.
        char byte = '?';
        // The index gives the byte: U+2019 stands at 18, so it becomes 0x80 + 18 = 0x92. Zero
        // marks an unused slot and is passed over.
        for (int i = 0; i < 32; ++i)
            if (high[i] && high[i] == u)
                byte = char(0x80 + i);
        bytes.append(byte);
    }
    return bytes;
}

namespace {

// The tag has to be in lower case, because LocaleIdOfLanguage lowers its argument before
// comparing. Several tags may share an id.
struct LanguageEntry
{
    int id;
    const char *tag;
    const char *name;
};

// Locale identifiers with their language tags (as the speech engine names its languages) and
// the English language names. A tag without a region stands for the language's main locale.
const LanguageEntry kLanguages[] = {
    {1025, "ar", "Arabic"}, {1026, "bg", "Bulgarian"}, {1027, "ca", "Catalan"}, {2052, "cmn", "Chinese"},
    {2052, "zh", "Chinese"}, {1028, "zh-tw", "Chinese"}, {3076, "yue", "Chinese"}, {1029, "cs", "Czech"},
    {1030, "da", "Danish"}, {1031, "de", "German"}, {1032, "el", "Greek"}, {1033, "en-us", "English"},
    {2057, "en", "English"}, {2057, "en-gb", "English"}, {1034, "es", "Spanish"}, {2058, "es-419", "Spanish"},
    {1035, "fi", "Finnish"}, {1036, "fr", "French"}, {1036, "fr-fr", "French"}, {2060, "fr-be", "French"},
    {4108, "fr-ch", "French"}, {1037, "he", "Hebrew"}, {1038, "hu", "Hungarian"}, {1039, "is", "Icelandic"},
    {1040, "it", "Italian"}, {1041, "ja", "Japanese"}, {1042, "ko", "Korean"}, {1043, "nl", "Dutch"},
    {1044, "nb", "Norwegian"}, {1044, "no", "Norwegian"}, {1045, "pl", "Polish"}, {1046, "pt-br", "Portuguese"},
    {2070, "pt", "Portuguese"}, {1048, "ro", "Romanian"}, {1049, "ru", "Russian"}, {1050, "hr", "Croatian"},
    {1051, "sk", "Slovak"}, {1052, "sq", "Albanian"}, {1053, "sv", "Swedish"}, {1054, "th", "Thai"},
    {1055, "tr", "Turkish"}, {1056, "ur", "Urdu"}, {1057, "id", "Indonesian"}, {1058, "uk", "Ukrainian"},
    {1059, "be", "Belarusian"}, {1060, "sl", "Slovenian"}, {1061, "et", "Estonian"}, {1062, "lv", "Latvian"},
    {1063, "lt", "Lithuanian"}, {1065, "fa", "Persian"}, {1066, "vi", "Vietnamese"}, {1067, "hy", "Armenian"},
    {1068, "az", "Azerbaijani"}, {1069, "eu", "Basque"}, {1071, "mk", "Macedonian"}, {1078, "af", "Afrikaans"},
    {1079, "ka", "Georgian"}, {1080, "fo", "Faroese"}, {1081, "hi", "Hindi"}, {1082, "mt", "Maltese"},
    {1086, "ms", "Malay"}, {1087, "kk", "Kazakh"}, {1088, "ky", "Kyrgyz"}, {1089, "sw", "Kiswahili"},
    {1091, "uz", "Uzbek"}, {1092, "tt", "Tatar"}, {1093, "bn", "Bangla"}, {1094, "pa", "Punjabi"},
    {1095, "gu", "Gujarati"}, {1096, "or", "Odia"}, {1097, "ta", "Tamil"}, {1098, "te", "Telugu"},
    {1099, "kn", "Kannada"}, {1100, "ml", "Malayalam"}, {1101, "as", "Assamese"}, {1102, "mr", "Marathi"},
    {1106, "cy", "Welsh"}, {1109, "my", "Burmese"}, {1110, "gl", "Galician"}, {1111, "kok", "Konkani"},
    {1114, "syc", "Syriac"}, {1115, "si", "Sinhala"}, {1118, "am", "Amharic"}, {1121, "ne", "Nepali"},
    {1122, "fy", "Frisian"}, {1123, "ps", "Pashto"}, {1125, "dv", "Divehi"}, {1128, "ha", "Hausa"},
    {1136, "ig", "Igbo"}, {1142, "la", "Latin"}, {1148, "arn", "Mapudungun"}, {1153, "mi", "Maori"},
    {1164, "prs", "Dari"}, {2074, "sr", "Serbian"}, {2108, "ga", "Irish"}, {1169, "gd", "Scottish Gaelic"},
    {1154, "oc", "Occitan"}, {1133, "ba", "Bashkir"}, {1536, "eo", "Esperanto"},
};

} // namespace

// An exact id wins; failing that, the low 10 bits, which hold the primary language, are compared.
// So 2067 has no entry, but 2067 & 0x3FF is 19, as for 1043, and gives "Dutch". The result is
// empty if neither search succeeds.
QString LanguageName(int localeId)
{
    if (localeId == 1142)
        return QStringLiteral("Latin");
    if (localeId == 1536)
        return QStringLiteral("Esperanto");
    for (const LanguageEntry &entry : kLanguages)
        if (entry.id == localeId)
            return QString::fromLatin1(entry.name);
    // Another region of a listed language.
    for (const LanguageEntry &entry : kLanguages)
        if ((entry.id & 0x3FF) == (localeId & 0x3FF))
            return QString::fromLatin1(entry.name);
    return QString();
}

// Tries the whole tag, then the part before the first hyphen: "en-us" gives 1033 directly, while
// "en-au" falls back to "en" and gives 2057.
int LocaleIdOfLanguage(const QString &tag)
{
    const QString lower = tag.toLower();
    for (const LanguageEntry &entry : kLanguages)
        if (lower == QLatin1String(entry.tag))
            return entry.id;
    const QString primary = lower.section(u'-', 0, 0);
    for (const LanguageEntry &entry : kLanguages)
        if (primary == QLatin1String(entry.tag))
            return entry.id;
    return 0;
}

// The numbers in this legend are those that VisemeOfPhoneme returns, so the two have to change
// together.
void AddVisemeLegend(QStringList &lines)
{
    static const char *const legend[] = {
        "0 // The viseme representing silence.", "1 // ae ax ah", "2 // aa", "3 // ao", "4 // ey eh uh", "5 // er",
        "6 // y iy ih ix", "7 // w uw", "8 // ow", "9 // aw", "10 // oy", "11 // ay", "12 // h", "13 // r", "14 // l",
        "15 // s z", "16 // sh ch jh zh", "17 // th dh", "18 // f v", "19 // d t n", "20 // k g ng", "21 // p b m"};
    for (const char *line : legend)
        lines.append(QStringLiteral("# SP_VISEME_") + QString::fromLatin1(line));
    lines.append(QStringLiteral("#"));
}
