#pragma once

#include <QString>

// Spoken notices through the speech program lib/parlun.

// What is spoken: the tag-number duplicate notice, the count of found garments, or the text.
QString TTSSpeechText(const QString &text, int count, bool duplicate);
// Starts parlun for the notice and does not wait. Its arguments go as a list, the text as one
// argument, never through a shell. False (and logged) when it cannot be started.
bool TTSPlay(const QString &text, int count, bool duplicate);
