#pragma once

#include <QString>

// True when the part found last by FindSentenceEnd ended a paragraph.
extern bool ParagraphEnded;

// The last position (1-based) of the part of text that begins at start, looking no further than
// limit. Tells sentence ends from abbreviations, initials, numbers, dates and dialogue, keeps
// closing quotes and closing markup tags with their sentence and stops before the pause and
// audio tags. Line mode makes every line break end a part.
int FindSentenceEnd(int start, int limit, const QString &text, bool lineMode);
