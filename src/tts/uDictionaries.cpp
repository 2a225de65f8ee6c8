/*
 * Loads pronunciation entries from three kinds of files and rewrites text with them.
 * LoadDictionaries picks the parser by file extension and fills the shared gRules, gWords and
 * gExpressions. ApplyDictionaries runs the rules first, then the expressions, then the words, each
 * entry working on the output of the one before, so the order of entries affects the result. Words
 * and expressions add up over several loads until ClearDictionaries empties them.
 */
#include "uDictionaries.h"

#include "uBxdRules.h"
#include "uOptions.h"
#include "uTextUtils.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

bool DictionariesLoaded = false;

namespace {

// A text of 100 characters gets the bound 4096, as 100 * 32 is only 3200; above 128 characters the
// factor decides, so 200 characters give 6400.
constexpr qsizetype kGrowthFactor = 32;
constexpr qsizetype kMinimumBound = 4096;

struct TDICItem
{
    QString Word;
    QString Replacement;
    bool OpenStart = false;
    bool OpenEnd = false;
    bool CaseSensitive = false;
    int Order = 0;
};

struct TREXItem
{
    QString Pattern;
    QString Replacement;
    bool CaseSensitive = false;
    bool HasCaseEscapes = false;
};

TBXDList gRules;
QList<TDICItem> gWords;
QList<TREXItem> gExpressions;

QStringList readLines(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return SplitLines(DecodeText(file.readAll()));
}

// "**", "##", "==", "$$" and longer runs stand for one such character.
QString undoubled(const QString &word)
{
    QString out;
    for (qsizetype i = 0; i < word.size(); ++i) {
        const QChar c = word.at(i);
        out += c;
        if (QStringView(u"*#=$").contains(c) && i + 1 < word.size() && word.at(i + 1) == c) {
            while (i + 1 < word.size() && word.at(i + 1) == c)
                ++i;
        }
    }
    return out;
}

bool parseDicLine(const QString &line, TDICItem &item)
{
    qsizetype sep = -1;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line.at(i) == u'=' && !(i + 1 < line.size() && line.at(i + 1) == u'=')) {
            sep = i;
            break;
        }
    }
    if (sep < 0)
        return false;
    QString word = line.left(sep);
    item.Replacement = line.mid(sep + 1);
    // The case mark is taken off before the stars are looked at: "$*ing" becomes case-sensitive,
    // then open at the start, and leaves "ing". In "$$5" the doubled sign is no mark, and
    // undoubled makes it "$5".
    if (word.size() >= 2 && word.at(0) == u'$' && word.at(1) != u'$') {
        item.CaseSensitive = true;
        word.remove(0, 1);
    }
    const bool openStart = word.size() >= 2 && word.at(0) == u'*' && word.at(1) != u'*';
    // A doubled star at an end is a literal one: "C**" has no open end and becomes "C*".
    const bool openEnd = word.size() >= 2 && word.back() == u'*' && word.at(word.size() - 2) != u'*';
    if (openStart)
        word.remove(0, 1);
    if (openEnd && !word.isEmpty())
        word.chop(1);
    item.OpenStart = openStart;
    item.OpenEnd = openEnd;
    // As written: a case-insensitive word is found without regard to case, letter by letter.
    item.Word = undoubled(word);
    // A line such as "=x" has no word to look for and is refused.
    return !item.Word.isEmpty();
}

bool parseRexLine(const QString &line, TREXItem &item)
{
    if (line.isEmpty() || line.startsWith(u'#'))
        return false;
    qsizetype sep = -1;
    // The first "=" without a backslash before it separates the parts. In "a\=b=c" that is the
    // second one; the pattern "a\=b" keeps its backslash, which the expression reads as a plain
    // "=".
    for (qsizetype i = 0; i < line.size(); ++i)
        if (line.at(i) == u'=' && (i == 0 || line.at(i - 1) != u'\\')) {
            sep = i;
            break;
        }
    if (sep < 0)
        return false;
    QString pattern = line.left(sep);
    if (pattern.startsWith(u'@')) {
        item.CaseSensitive = true;
        pattern.remove(0, 1);
    }
    item.Pattern = pattern;
    // Both conversions happen once, at load. HasCaseEscapes goes along with the item so that
    // ReplaceExpression knows whether case escapes remain to be applied.
    item.Replacement = PrepareCaseEscapes(DecodeHexEscapes(line.mid(sep + 1)), item.HasCaseEscapes);
    return true;
}

// Tells text with words from text of single letters, digits or signs; ApplyDictionaries closes up
// spaces only in the former.
bool lettersInARow(const QString &text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (IsLetterLike(text.at(i)) && IsLetterLike(text.at(i + 1)))
            return true;
    return false;
}

} // namespace

void ClearDictionaries()
{
    gRules.Clear();
    gWords.clear();
    gExpressions.clear();
    DictionariesLoaded = false;
}

void LoadDictionaries(const QStringList &files)
{
    int order = 0;
    for (const QString &file : files) {
        if (file.isEmpty() || !QFileInfo(file).isFile())
            continue;
        // Set by any existing file, even one with another extension or without a usable entry.
        DictionariesLoaded = true;
        const QString extension = QFileInfo(file).suffix().toLower();
        if (extension == u"bxd") {
            gRules.Load(file);
        } else if (extension == u"dic") {
            for (const QString &line : readLines(file)) {
                TDICItem item;
                if (line.isEmpty() || !parseDicLine(line, item))
                    continue;
                item.Order = order++;
                gWords.append(item);
            }
        } else if (extension == u"rex") {
            for (const QString &line : readLines(file)) {
                TREXItem item;
                if (parseRexLine(line, item))
                    gExpressions.append(item);
            }
        }
    }
    // Longer words go first, so that "New York" is replaced before "York" can change part of it.
    // At equal length the case-sensitive entry wins over the general one, then the one read
    // earlier.
    std::stable_sort(gWords.begin(), gWords.end(), [](const TDICItem &a, const TDICItem &b) {
        if (a.Word.size() != b.Word.size())
            return a.Word.size() > b.Word.size();
        if (a.CaseSensitive != b.CaseSensitive)
            return a.CaseSensitive;
        return a.Order < b.Order;
    });
}

QString ApplyDictionaries(const QString &text)
{
    if (text.isEmpty() || (gRules.IsEmpty() && gWords.isEmpty() && gExpressions.isEmpty()))
        return text;
    // Far more than any pronunciation list makes of a sentence, and far less than entries that
    // feed each other can: an entry that would grow the part past it is skipped, as an entry
    // that fails to apply.
    const qsizetype bound = std::max(kMinimumBound, text.size() * kGrowthFactor);
    QString out = text;
    if (out.contains(QStringLiteral("  ")) && lettersInARow(out)) {
        // One pass only halves a run, four spaces becoming two, so it repeats until no pair is
        // left. A text like "5  7" never gets here and keeps its spacing.
        while (out.contains(QStringLiteral("  ")))
            out.replace(QStringLiteral("  "), QStringLiteral(" "));
    }
    out = gRules.Apply(out, bound);
    // parseRexLine accepts a line such as "=x", whose pattern is empty; it is passed over here.
    for (const TREXItem &item : gExpressions)
        if (!item.Pattern.isEmpty())
            out = ReplaceExpression(out, item.Pattern, item.CaseSensitive, item.Replacement, item.HasCaseEscapes, bound);
    // An open end means the match may continue into a longer word, so its boundary check is
    // switched off.
    for (const TDICItem &item : gWords)
        out = ReplaceWord(out, item.Word, item.Replacement, item.CaseSensitive, !item.OpenStart, !item.OpenEnd, true, bound);
    return out;
}
