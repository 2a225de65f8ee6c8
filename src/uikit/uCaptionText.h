#pragma once

#include <QString>
#include <QStringList>

// Captions that may break lines carry the two characters backslash and n.
QString BackslashNToCrLf(const QString &text);
// CR LF pairs (and lone CR or LF) as the single line feed the painter breaks lines at.
QString CrLfToLineFeed(const QString &text);
// The lines of a caption cut at every CR LF pair (or lone CR or LF); an empty line holds a blank.
// An empty caption has no lines.
QStringList CaptionLines(const QString &text);
// The pieces of a text split at '|' as the measuring routines cut it: also at CR and LF, empty
// pieces dropped, quoted stretches kept whole (without their quotes).
QStringList CaptionPieces(const QString &text);
