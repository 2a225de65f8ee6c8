#pragma once

#include <QList>
#include <QString>

#include <limits>

// Pronunciation rules files (".bxd"): text rules with word-boundary control and case transfer,
// and regular-expression rules with group references and case escapes in the replacement.

struct TBXDRule
{
    QString Identifier;
    int Number = 0;
    bool Enabled = true;
    bool MatchCase = false;
    int Kind = 0;       // 0 text, 1 expression, other: expression with the replacement as written
    int Boundaries = 0; // 0 both ends, 1 start, 2 end, other none
    int Output = 0;     // 1 phoneme string
    QString Pattern;
    QString Replacement;
    QString PreparedReplacement;
    bool HasCaseEscapes = false;
    QString Comment;

    // The text that replaces a match (before group expansion for expression rules).
    QString OutputText() const;
};

// Replacements feed each other (each one works on the output of the one before), so a few short
// entries can grow a text without end. A replacement given a maxLength that it would pass leaves
// the text as it was.
inline constexpr qsizetype kUnbounded = std::numeric_limits<qsizetype>::max();

class TBXDList
{
public:
    TBXDList();
    void Load(const QString &fileName);
    void LoadLines(const QStringList &lines);
    // A rule that would make the text longer than maxLength is skipped, as a rule that fails
    // to apply.
    QString Apply(const QString &text, qsizetype maxLength = kUnbounded) const;
    void Clear();
    bool IsEmpty() const { return m_rules.isEmpty(); }
    const QList<TBXDRule> &Rules() const { return m_rules; }
    QChar Delimiter() const { return m_delimiter; }

private:
    QList<TBXDRule> m_rules;
    QChar m_delimiter;
};

// Shared with the ".rex" lists.
// Decodes \xHH, \uHHHH and \x{H..} in a replacement.
QString DecodeHexEscapes(const QString &text);
// Marks case escapes and prepares them to pass the substitution unchanged.
QString PrepareCaseEscapes(const QString &replacement, bool &hasCaseEscapes);
// Applies \u \l \U \L \E to one substituted replacement.
QString ApplyCaseEscapes(const QString &text);
// Replaces every non-empty match of pattern in text by replacement with $n, ${n}, ${name}, $&
// and $$ expanded and \n \r \t \\ decoded; with caseEscapes also the case escapes. The text is
// unchanged when the pattern does not compile.
QString ReplaceExpression(const QString &text, const QString &pattern, bool caseSensitive, const QString &replacement,
                          bool caseEscapes, qsizetype maxLength = kUnbounded);
// A word character of the boundary checks: a letter, a digit, a mark, U+200D or ' - < > ^ `;
// a whole character (a code point), so that a letter beyond the BMP counts as one.
bool IsRuleWordChar(char32_t c);
// The word-list replacement: every occurrence of word in text (letter by letter without regard
// to case for case-insensitive words) that passes the boundary checks, with case transfer.
QString ReplaceWord(const QString &text, const QString &word, const QString &replacement, bool caseSensitive,
                    bool checkStart, bool checkEnd, bool transferCase, qsizetype maxLength = kUnbounded);
