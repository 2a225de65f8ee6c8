/*
 * Holds the text of one run in a global string and scans it for pause and audio tags.
 * BuildSpeechText must run first, since it also sets SpeechTextLength, which TagStartsAt and
 * ShowProgress rely on. Positions taken and returned count from 1 while QString counts from 0,
 * hence the "- 1" in the index arithmetic.
 */
#include "uSpeechText.h"

#include "uSettings.h"
#include "uSsml.h"
#include "uTray.h"

QString SpeechText;
int SpeechTextLength = 0;

namespace {

// Searches a window of 1024 characters from start, so a tag that begins beyond it counts as not
// found. The result is also false when the other kind of tag comes first, which lets a caller meet
// the tags in text order.
bool findTag(int start, const QString &tag, const QString &other, int &before, bool &textBefore)
{
    const QString window = SpeechTextMid(start, 1024).toLower();
    const qsizetype found = window.indexOf(tag);
    if (found < 0 || !window.contains(QStringLiteral("}}")))
        return false;
    const int a = int(found) + 1;
    // With start 1 and the tag first in the window, a is 1 and before is 0.
    before = start + a - 2;
    textBefore = false;
    for (int j = 1; j <= a - 1; ++j) {
        const QChar c = window.at(j - 1);
        if (c == u'{' && j < a - 1 && window.mid(j - 1, 8) == other)
            return false;
        if (c != u' ' && c != u'\r' && c != u'\n' && c != u'\t')
            textBefore = true;
    }
    return true;
}

} // namespace

QChar SpeechTextAt(int position)
{
    return position >= 1 && position <= SpeechText.size() ? SpeechText.at(position - 1) : QChar();
}

QString SpeechTextMid(int position, int count)
{
    return position >= 1 ? SpeechText.mid(position - 1, count) : QString();
}

void BuildSpeechText(const QStringList &lines)
{
    SpeechText = gSettings.Run.SilenceBegin;
    for (const QString &line : lines)
        SpeechText += line + QStringLiteral("\r\n");
    SpeechText += gSettings.Run.SilenceEnd;
    SpeechTextLength = int(SpeechText.size());
}

bool FindPauseTag(int start, int &before, bool &textBefore)
{
    return findTag(start, QStringLiteral("{{pause="), QStringLiteral("{{audio="), before, textBefore);
}

bool FindAudioTag(int start, int &before, bool &textBefore)
{
    return findTag(start, QStringLiteral("{{audio="), QStringLiteral("{{pause="), before, textBefore);
}

QString PauseTagMarkup(int &i, int *malformedEnd)
{
    if (malformedEnd)
        *malformedEnd = 0;
    if (SpeechTextMid(i, 8).toLower() != u"{{pause=")
        return QString();
    // The 8 is the length of the tag's opening. For "{{pause=500}}" at i = 1, close is 11, value
    // is "500" and last is 13.
    const qsizetype close = SpeechText.indexOf(QStringLiteral("}}"), i - 1 + 8);
    if (close < 0)
        return QString();
    const QString value = SpeechText.mid(i - 1 + 8, close - (i - 1 + 8));
    bool ok = false;
    const int ms = value.toInt(&ok);
    const int last = int(close) + 2; // 1-based position of the second "}"
    if (!ok) {
        if (malformedEnd)
            *malformedEnd = last;
        return QString();
    }
    i = last;
    return SilenceMarkup(ms);
}

bool TagStartsAt(int i)
{
    // At least two characters must follow the opening, or the closing braces would not fit.
    if (!(i + 8 < SpeechTextLength) || SpeechTextAt(i) != u'{' || SpeechTextAt(i + 1) != u'{')
        return false;
    const QString head = SpeechTextMid(i, 8).toLower();
    return head == u"{{audio=" || head == u"{{pause=";
}

bool ParseAudioTag(int position, QString &fileName, int &tagEnd)
{
    if (SpeechTextMid(position, 8).toLower() != u"{{audio=")
        return false;
    const qsizetype close = SpeechText.indexOf(QStringLiteral("}}"), position - 1 + 8);
    if (close < 0)
        return false;
    fileName = SpeechText.mid(position - 1 + 8, close - (position - 1 + 8));
    tagEnd = int(close) + 2;
    return true;
}

void ShowProgress(int position)
{
    // The product is taken in 64 bits because an int would overflow past position 21,474,836.
    if (gTray && SpeechTextLength > 0)
        gTray->SetProgress(int(qMin<qint64>(qint64(position) * 100 / SpeechTextLength, 100)));
}

