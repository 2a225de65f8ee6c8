/*
 * Turns speech markup into SSML in one pass from left to right: SapiXmlToSsml cuts the text at its
 * tags, sends the text between them through escapeText and each tag through translateTag. The
 * small builders at the end produce the input markup, not SSML, so their result still has to pass
 * through SapiXmlToSsml before the engine can read it.
 */
#include "uSsml.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// Reads a value in double quotes, in single quotes or bare. The word boundary before the name
// keeps "speed" from matching inside "absspeed".
QString attribute(const QString &tag, const QString &name)
{
    const QRegularExpression re(QStringLiteral("\\b%1\\s*=\\s*(\"([^\"]*)\"|'([^']*)'|([^\\s/>]+))").arg(name),
                                QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(tag);
    if (!m.hasMatch())
        return QString();
    // The start of a group tells an empty quoted value from a group that took no part in the
    // match.
    for (int group = 2; group <= 4; ++group)
        if (m.capturedStart(group) >= 0)
            return m.captured(group);
    return QString();
}

int intAttribute(const QString &tag, const QString &name, bool *ok)
{
    return attribute(tag, name).trimmed().toInt(ok);
}

QString escapeText(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'&') {
            // An entity stays as written.
            static const QRegularExpression entity(QStringLiteral("^&(#[0-9]+|#x[0-9a-fA-F]+|[a-zA-Z]+);"));
            if (entity.match(text.mid(i).toString()).hasMatch())
                out += c;
            else
                out += QStringLiteral("&amp;");
        } else if (c == u'<') {
            out += QStringLiteral("&lt;");
        } else if (c == u'>') {
            // Each bracket is checked against its right neighbour, so "[[[" becomes "[ [ [" and no
            // pair is left.
            out += QStringLiteral("&gt;");
        } else if (c == u'[' && i + 1 < text.size() && text.at(i + 1) == u'[') {
            // Double brackets are the engine's phoneme input; text never opens it.
            out += QStringLiteral("[ ");
        } else {
            out += c;
        }
    }
    return out;
}

QString translateTag(const QString &tag)
{
    // tag without the angle brackets
    QString body = tag.trimmed();
    const bool closing = body.startsWith(u'/');
    if (closing)
        body = body.mid(1).trimmed();
    // The slash ends the name as well, so a self-closing tag without a blank before the slash is
    // still recognised.
    const QString name = body.section(QRegularExpression(QStringLiteral("[\\s/]")), 0, 0).toLower();
    bool ok = false;
    if (name == u"silence") {
        const int ms = intAttribute(body, QStringLiteral("msec"), &ok);
        // A missing, unreadable or negative length drops the pause. The closing form has no msec
        // and so yields nothing either.
        return ok && ms >= 0 ? QStringLiteral("<break time=\"%1ms\"/>").arg(ms) : QString();
    }
    if (name == u"pitch" || name == u"rate" || name == u"volume") {
        if (closing)
            return QStringLiteral("</prosody>");
        if (name == u"pitch") {
            int value = intAttribute(body, QStringLiteral("absmiddle"), &ok);
            if (!ok)
                value = intAttribute(body, QStringLiteral("middle"), &ok);
            // A missing or unreadable value becomes the neutral 0 and the element is still opened,
            // because its closing tag is translated without knowing what the opening one held.
            value = ok ? qBound(-10, value, 10) : 0;
            // One step is 5 percent: 10 gives +50%, -4 gives -20%. The plus is added by hand, as a
            // negative number brings its own sign.
            return QStringLiteral("<prosody pitch=\"%1%2%\">").arg(value >= 0 ? "+" : "").arg(value * 5);
        }
        if (name == u"rate") {
            int value = intAttribute(body, QStringLiteral("absspeed"), &ok);
            if (!ok)
                value = intAttribute(body, QStringLiteral("speed"), &ok);
            value = ok ? qBound(-10, value, 10) : 0;
            // The scale is exponential, so equal steps change the speed by equal factors: 10 gives
            // 300%, 5 gives 173%, 0 gives 100% and -10 gives 33%.
            return QStringLiteral("<prosody rate=\"%1%\">").arg(std::lround(100.0 * std::pow(3.0, value / 10.0)));
        }
        int level = intAttribute(body, QStringLiteral("level"), &ok);
        level = ok ? qBound(0, level, 100) : 100;
        return QStringLiteral("<prosody volume=\"%1\">").arg(level);
    }
    if (name == u"emph")
        return closing ? QStringLiteral("</emphasis>") : QStringLiteral("<emphasis>");
    if (name == u"spell")
        return closing ? QStringLiteral("</say-as>") : QStringLiteral("<say-as interpret-as=\"characters\">");
    if (name == u"pron") {
        // The symbols stand in the SSML text, so they are escaped as any text is, and they
        // cannot close the phoneme input before its end.
        QString symbols = escapeText(attribute(body, QStringLiteral("sym")));
        // One pass is not enough for an odd run: "]]]" first becomes "] ]]" and then "] ] ]".
        while (symbols.contains(QStringLiteral("]]")))
            symbols.replace(QStringLiteral("]]"), QStringLiteral("] ]"));
        return symbols.isEmpty() || closing ? QString() : QStringLiteral("[[%1]]").arg(symbols);
    }
    return QString();
}

} // namespace

QString SapiXmlToSsml(const QString &text)
{
    QString out;
    out.reserve(text.size() + 16);
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype open = text.indexOf(u'<', from);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(u'>', open + 1);
        if (close < 0)
            break;
        // A "<" that starts no tag (a blank or another "<" follows) is text.
        const qsizetype nextOpen = text.indexOf(u'<', open + 1);
        if ((nextOpen >= 0 && nextOpen < close) || open + 1 == close || text.at(open + 1).isSpace()) {
            // Only the text up to and including this "<" is consumed, so a real tag right behind
            // it is still found in the next round.
            out += escapeText(QStringView(text).mid(from, open + 1 - from));
            from = open + 1;
            continue;
        }
        out += escapeText(QStringView(text).mid(from, open - from));
        out += translateTag(text.mid(open + 1, close - open - 1));
        from = close + 1;
    }
    // Takes the text after the last tag, and also an opening "<" that is never closed.
    out += escapeText(QStringView(text).mid(from));
    return out;
}

QString SilenceMarkup(int ms)
{
    return QStringLiteral("<silence msec=\"%1\"/>").arg(ms);
}

QString PitchWrapped(const QString &text, int pitch)
{
    // The number is filled in before the text is appended, so a "%1" within the text stays as it
    // is.
    return QStringLiteral("<pitch absmiddle=\"%1\">").arg(pitch) + text + QStringLiteral("</pitch>");
}

QString RateWrapped(const QString &text, int rate)
{
    return QStringLiteral("<rate absspeed=\"%1\">").arg(rate) + text + QStringLiteral("</rate>");
}

QString PronunciationMarkup(const QString &phonemes)
{
    // The phonemes go in unescaped, since translateTag escapes them after reading the attribute.
    return QStringLiteral("<pron sym=\"") + phonemes + QStringLiteral("\"/>");
}
