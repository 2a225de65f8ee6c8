#pragma once

#include "uSettings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The two option readers: the options file beside the program and the command line. Neither
// ever fails: unknown options and malformed values are ignored.

// The command line without the program's own name.
void ReadCommandLine(TSettings &settings, const QStringList &arguments);
// The lines of the options file, as loaded.
void ReadOptionsFile(TSettings &settings, const QStringList &lines);
// The options file of a program file: its path with the extension replaced by ".cfg".
QString OptionsFileName(const QString &programPath);

// Trims every character up to the space at both ends, as the options file and the subtitles take it.
QString TrimControls(const QString &text);

// Integers as the options take them: decimal with an optional sign. -id also takes 0x and hex.
bool ParseOptionInteger(const QString &text, int &value, bool allowHex = false);

// The usage text, every line ending with a line break.
QString UsageText();

// Text loading shared by the options file, the input file, standard input and the dictionaries.
// encoding -1: a byte-order mark selects UTF-8 or UTF-16, else the system code page;
// 0 ansi, 1 utf8, 2 unicode force that encoding (its own mark is skipped).
QString DecodeText(const QByteArray &bytes, int encoding = -1);
// Lines as a string list takes them: CR, LF and CR LF each end a line; a last empty line is not one.
QStringList SplitLines(const QString &text);
// Joins lines with CR LF after each one.
QString JoinLines(const QStringList &lines);
