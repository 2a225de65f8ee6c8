#pragma once

#include "uSpeechEngine.h"

#include <QList>
#include <QString>

// The voice lists of the three engine kinds and the choice of the voice. Here the espeak-ng
// voices are listed under the Speech Platform kind (2), the kind the main program's voice
// query has always been matched against; SAPI 4 and SAPI 5 have no voices on this platform.

enum TEngineKind { ekSapi4 = 0, ekSapi5 = 1, ekPlatform = 2 };

extern int EngineKind;
extern QList<TEngineVoice> Sapi4Voices;
extern QList<TEngineVoice> Sapi5Voices;
extern QList<TEngineVoice> PlatformVoices;

// Fills the lists from the engine (once) and chooses the voice of the query (lower-cased
// comparison) and language code (0 none). In list mode every list is filled. True when a voice
// was chosen; then chosen holds it.
bool ChooseVoice(TSpeechEngine *engine, const QString &query, int languageId, bool listMode, TEngineVoice &chosen);

// Empties the lists, so the next ChooseVoice asks the engine again.
void ResetVoiceLists();

// The matching rules on one sorted list: exact name, whole words, the query within a voice of
// the language; with an empty query the first voice of the language. -1 when nothing matches.
int MatchVoice(const QList<TEngineVoice> &voices, const QString &lowerQuery, int languageId);
bool ContainsWholeWord(const QString &query, const QString &text);
// Sorts by listed name without regard to case.
void SortVoices(QList<TEngineVoice> &voices);

// The listed name of the voice of the user's locale language (LC_ALL, LC_MESSAGES, LANG; the C
// locale counts as American English), or empty.
QString DefaultVoiceName(const QList<TEngineVoice> &voices, const QString &localeName);
QString UserLocaleName();

// The locale identifier of the user's locale (for the tray captions), 1033 for the C locale.
int UserLocaleId();
