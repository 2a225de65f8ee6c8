#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct TRunOptions;

// Small text routines of the speech program. Positions are 1-based UTF-16 positions where a
// routine takes one.

// Voice flags, set by the engine set-up for voices that need their text fixed.
extern bool Recode1252;
extern bool TypographyToSpaces;
extern bool LineBreaksToSpaces;

// Character classes: a word character is a letter, a digit, a combining mark or U+200D;
// letter-like leaves the digits out.
bool IsWordChar(QChar c);
bool IsLetterLike(QChar c);

enum TReplaceFlags { rfReplaceAll = 1, rfIgnoreCase = 2 };
QString ReplaceText(const QString &source, const QString &pattern, const QString &replacement, int flags);

QStringList SelectLines(const QStringList &lines, const QStringList &selections);
// Removes the bracketed parts and comments the options name; strips line breaks and tabs at both ends.
QStringList FilterText(const QStringList &lines, const TRunOptions &options);

QString ApplyVoiceTextFixes(const QString &text);
QString CleanTextLine(const QString &text);
void RepairOpenTag(QString &text);
bool IsChunkBreak(int position, const QString &text, bool paragraphMode);

QByteArray EncodeToCodePage(const QString &text, int codePage);

// Windows locale identifiers, as -id and the voice languages use them.
QString LanguageName(int localeId);
// The locale identifier of a language tag ("ko", "en-us"); 0 when unknown.
int LocaleIdOfLanguage(const QString &tag);

void AddVisemeLegend(QStringList &lines);
