/*
 * Chooses one voice from the lists of three engine kinds by name, language code or the user's
 * locale. ChooseVoice fills the platform list from the engine on first use and sorts it, then
 * tries the lists in the order SAPI 5, platform, SAPI 4, first with the rules of MatchVoice and
 * then with a plain substring search. The kind of the list that matched is left in the global
 * EngineKind. The lists are shared state and stay filled until ResetVoiceLists empties them.
 */
#include "uVoices.h"

#include "uTextUtils.h"

#include <algorithm>

int EngineKind = ekSapi5;
QList<TEngineVoice> Sapi4Voices;
QList<TEngineVoice> Sapi5Voices;
QList<TEngineVoice> PlatformVoices;

namespace {

// Kept apart from the list itself, so an engine that reports no voices is not asked again at each
// choice.
bool platformFilled = false;

// The last resort, without regard to language. An empty query is refused because every name
// contains the empty string.
int substringMatch(const QList<TEngineVoice> &voices, const QString &lowerQuery)
{
    if (lowerQuery.isEmpty())
        return -1;
    for (int i = 0; i < voices.size(); ++i)
        if (voices.at(i).ListedName.toLower().contains(lowerQuery))
            return i;
    return -1;
}

// "ko_KR.UTF-8" -> "ko-kr"; the C locale is American English.
QString languageTagOfLocale(const QString &localeName)
{
    QString name = localeName.section(u'.', 0, 0).section(u'@', 0, 0);
    if (name.isEmpty() || name == u"C" || name == u"POSIX")
        return QStringLiteral("en-us");
    return name.replace(u'_', u'-').toLower();
}

} // namespace

void ResetVoiceLists()
{
    Sapi4Voices.clear();
    Sapi5Voices.clear();
    PlatformVoices.clear();
    platformFilled = false;
}

// Only letters next to the match spoil it; digits, spaces and punctuation count as word borders.
// For "anna" in "joanna anna" the match at 2 fails because of the "o" before it, and the one at 7
// succeeds.
bool ContainsWholeWord(const QString &query, const QString &text)
{
    if (query.isEmpty() || query.size() > text.size())
        return false;
    qsizetype from = 0;
    while (true) {
        const qsizetype at = text.indexOf(query, from);
        if (at < 0)
            return false;
        const qsizetype after = at + query.size();
        const bool startOk = at == 0 || !text.at(at - 1).isLetter();
        const bool endOk = after >= text.size() || !text.at(after).isLetter();
        if (startOk && endOk)
            return true;
        from = at + 1;
    }
}

// Each pass goes through the whole list before a weaker one starts, so an exact name further down
// beats a whole word higher up. The language code limits only the third pass and the empty query.
// Names are lower-cased here, the query has to be already.
int MatchVoice(const QList<TEngineVoice> &voices, const QString &lowerQuery, int languageId)
{
    if (lowerQuery.isEmpty()) {
        if (languageId == 0)
            return -1;
        for (int i = 0; i < voices.size(); ++i)
            if (voices.at(i).LanguageCode == languageId)
                return i;
        return -1;
    }
    for (int i = 0; i < voices.size(); ++i)
        if (voices.at(i).ListedName.toLower() == lowerQuery)
            return i;
    for (int i = 0; i < voices.size(); ++i)
        if (ContainsWholeWord(lowerQuery, voices.at(i).ListedName.toLower()))
            return i;
    if (languageId != 0)
        for (int i = 0; i < voices.size(); ++i)
            if (voices.at(i).LanguageCode == languageId && voices.at(i).ListedName.toLower().contains(lowerQuery))
                return i;
    return -1;
}

void SortVoices(QList<TEngineVoice> &voices)
{
    // Stable, so voices whose names differ only in case keep the engine's order.
    std::stable_sort(voices.begin(), voices.end(), [](const TEngineVoice &a, const TEngineVoice &b) {
        return a.ListedName.compare(b.ListedName, Qt::CaseInsensitive) < 0;
    });
}

QString UserLocaleName()
{
    // The first variable that is not empty wins; one that is set but empty is passed over.
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            return value;
    }
    return QStringLiteral("C");
}

int UserLocaleId()
{
    return LocaleIdOfLanguage(languageTagOfLocale(UserLocaleName()));
}

QString DefaultVoiceName(const QList<TEngineVoice> &voices, const QString &localeName)
{
    // An exact tag is preferred over the language alone: "de_AT.UTF-8" looks for "de-at" first and
    // then for "de" or anything starting with "de-".
    const QString tag = languageTagOfLocale(localeName);
    const QString primary = tag.section(u'-', 0, 0);
    for (const TEngineVoice &voice : voices)
        if (voice.Language.toLower() == tag)
            return voice.ListedName;
    for (const TEngineVoice &voice : voices) {
        const QString language = voice.Language.toLower();
        // The hyphen keeps "fi" from matching "fil".
        if (language == primary || language.startsWith(primary + u'-'))
            return voice.ListedName;
    }
    return QString();
}

bool ChooseVoice(TSpeechEngine *engine, const QString &query, int languageId, bool listMode, TEngineVoice &chosen)
{
    EngineKind = ekSapi5;
    QString lowerQuery = query.toLower();
    int found = -1;
    const QList<TEngineVoice> *foundIn = nullptr;

    // SAPI 5 has no voices on this platform; its default voice is the voice of the user's language.
    if (!platformFilled && engine) {
        PlatformVoices = engine->Voices();
        SortVoices(PlatformVoices);
        platformFilled = true;
    }
    // When the locale has no voice either, the query stays empty and no list matches, so the
    // result is false.
    if (lowerQuery.isEmpty() && languageId == 0)
        lowerQuery = DefaultVoiceName(PlatformVoices, UserLocaleName()).toLower();
    found = MatchVoice(Sapi5Voices, lowerQuery, languageId);
    if (found >= 0) {
        foundIn = &Sapi5Voices;
        EngineKind = ekSapi5;
    }
    if (!foundIn) {
        found = MatchVoice(PlatformVoices, lowerQuery, languageId);
        if (found >= 0) {
            foundIn = &PlatformVoices;
            EngineKind = ekPlatform;
        }
    }
    if (!foundIn) {
        found = MatchVoice(Sapi4Voices, lowerQuery, languageId);
        if (found >= 0) {
            foundIn = &Sapi4Voices;
            EngineKind = ekSapi4;
        }
    }
    // Runs only after all three lists failed the stricter rules, so a whole-word match in a later
    // list wins over a mere substring in an earlier one.
    if (!foundIn) {
        const struct
        {
            const QList<TEngineVoice> *list;
            int kind;
        } order[] = {{&Sapi5Voices, ekSapi5}, {&PlatformVoices, ekPlatform}, {&Sapi4Voices, ekSapi4}};
        for (const auto &entry : order) {
            found = substringMatch(*entry.list, lowerQuery);
            if (found >= 0) {
                foundIn = entry.list;
                EngineKind = entry.kind;
                break;
            }
        }
    }
    Q_UNUSED(listMode);
    if (!foundIn)
        return false;
    chosen = foundIn->at(found);
    return true;
}
