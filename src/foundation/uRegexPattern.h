#pragma once

#include <QString>
#include <QStringList>

struct pcre2_real_code_16;

// One compiled PCRE2 pattern, matched on QString's UTF-16 code units (the 16-bit library).
// Patterns are the program's own; a pattern that does not compile raises TolviaError.
class RegexPattern
{
public:
    explicit RegexPattern(const QString &pattern);
    ~RegexPattern();
    RegexPattern(const RegexPattern &) = delete;
    RegexPattern &operator=(const RegexPattern &) = delete;

    // The groups of the first match, the whole match first; empty without a match. A group
    // that took no part in the match is an empty text.
    QStringList Match(const QString &subject) const;
    // Every match replaced; "$1" in the replacement stands for the first group.
    QString ReplaceAll(const QString &subject, const QString &replacement) const;

private:
    pcre2_real_code_16 *m_code = nullptr;
};
