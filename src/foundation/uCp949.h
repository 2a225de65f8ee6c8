#pragma once

#include <QByteArray>
#include <QString>

// The shop PC's ANSI code page (CP949, a Hangul syllable in two bytes): the receipt printer and
// the message service count and expect text in it.
QByteArray ToCp949(const QString &text);
QString FromCp949(const QByteArray &bytes);
