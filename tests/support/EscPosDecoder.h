#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Reads an ESC/POS byte stream back as a customer would see the paper: lines of text (code page
// 949) with their alignment and the print modes of their pieces, and the list of commands in
// the order they came.
struct PaperPiece
{
    QString text;
    int mode = 0; // the ESC ! value in force
};

struct PaperLine
{
    QList<PaperPiece> pieces;
    int align = 0; // the ESC a value in force when the line ended
    QString text() const;
    // Whether any piece with this text printed in a mode that has all these bits.
    bool hasMode(const QString &piece, int modeBits) const;
};

struct Paper
{
    QList<PaperLine> lines;   // every line fed, the last one also when it was never fed
    QStringList commands;     // "align 1", "mode 0x30", "barcode-height 81", "code128 #0000000012",
                              // "code39 $0000000012", "cut 66 81", "drawer 0 64 80", "unknown 1B 40"
    int cuts = 0;
    int drawerKicks = 0;

    QStringList texts() const;      // the lines' texts
    QStringList trimmedTexts() const; // the same with trailing blanks removed
    // Index of the first line whose text contains the needle, -1 when none.
    int find(const QString &needle, int from = 0) const;
    // Index of the last command that starts with the word, -1 when none.
    int lastCommand(const QString &word) const;
};

// columns > 0: the paper's width in normal characters; a character that no longer fits goes on
// in the next line, as the printer does (double width counts twice).
Paper DecodeEscPos(const QByteArray &bytes, int columns = 0);
// "1B 21 B8" for tests that compare exact bytes readably.
QString HexBytes(const QByteArray &bytes);
