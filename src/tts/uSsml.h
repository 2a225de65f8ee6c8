#pragma once

#include <QString>

// The speech markup of parlun's texts (silence, pitch, rate, volume, emphasis, spelling and
// pronunciation elements) turned into the SSML that espeak-ng reads. Any other tag is dropped
// with its content kept, and characters that SSML would read as markup are escaped.
QString SapiXmlToSsml(const QString &text);

// The markup pieces the renderers build.
QString SilenceMarkup(int ms);
QString PitchWrapped(const QString &text, int pitch);
QString RateWrapped(const QString &text, int rate);
QString PronunciationMarkup(const QString &phonemes);
