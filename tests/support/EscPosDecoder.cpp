/*
 * Replays a printer's byte stream into lines, pieces and a command list. Decoder::run() walks the
 * bytes once: characters gather in m_pending, flushPiece() turns them into a piece with the mode
 * in force, and endLine() closes the line with the alignment in force. Mode and alignment last
 * from line to line until a command changes them. The methods of Paper and PaperLine then search
 * the result.
 */
#include "EscPosDecoder.h"

#include "foundation/uCp949.h"

QString PaperLine::text() const
{
    QString result;
    for (const PaperPiece &piece : pieces)
        result += piece.text;
    return result;
}

bool PaperLine::hasMode(const QString &piece, int modeBits) const
{
    // The text must lie within one piece, so a text that runs across a mode change is not found;
    // modeBits 0 accepts any mode.
    for (const PaperPiece &p : pieces) {
        if (p.text.contains(piece) && (p.mode & modeBits) == modeBits)
            return true;
    }
    return false;
}

QStringList Paper::texts() const
{
    QStringList result;
    for (const PaperLine &line : lines)
        result.append(line.text());
    return result;
}

QStringList Paper::trimmedTexts() const
{
    QStringList result;
    for (const PaperLine &line : lines) {
        QString text = line.text();
        while (text.endsWith(u' '))
            text.chop(1);
        result.append(text);
    }
    return result;
}

int Paper::find(const QString &needle, int from) const
{
    for (int i = qMax(0, from); i < lines.size(); ++i) {
        if (lines[i].text().contains(needle))
            return i;
    }
    return -1;
}

int Paper::lastCommand(const QString &word) const
{
    for (int i = int(commands.size()) - 1; i >= 0; --i)
        if (commands[i].startsWith(word))
            return i;
    return -1;
}

namespace {

class Decoder
{
public:
    explicit Decoder(int columns) : m_columns(columns) {}
    Paper paper;

    void run(const QByteArray &bytes)
    {
        qsizetype i = 0;
        // Reads past the end give 0, so a command cut off at the end of the stream is decoded with
        // zero parameters instead of reading outside the buffer.
        const auto at = [&](qsizetype k) { return k < bytes.size() ? uchar(bytes[k]) : 0; };
        while (i < bytes.size()) {
            const uchar b = uchar(bytes[i]);
            if (b == 0x0A) {
                feed();
                ++i;
            } else if (b == 0x1B && at(i + 1) == 0x61) {
                flushPiece();
                m_align = at(i + 2);
                command(QStringLiteral("align %1").arg(m_align));
                i += 3;
            } else if (b == 0x1B && at(i + 1) == 0x21) {
                // The waiting characters were sent under the old mode, so they become a piece
                // before m_mode changes.
                flushPiece();
                m_mode = at(i + 2);
                command(QStringLiteral("mode 0x%1").arg(m_mode, 2, 16, QLatin1Char('0')));
                i += 3;
            } else if (b == 0x1B && at(i + 1) == 0x70) {
                command(QStringLiteral("drawer %1 %2 %3").arg(at(i + 2)).arg(at(i + 3)).arg(at(i + 4)));
                ++paper.drawerKicks;
                i += 5;
            } else if (b == 0x1D && at(i + 1) == 0x68) {
                command(QStringLiteral("barcode-height %1").arg(at(i + 2)));
                i += 3;
            } else if (b == 0x1D && at(i + 1) == 0x56) {
                // A cut closes a line that was printed without a feed; otherwise its text would
                // run on into the text after the cut.
                flushLine();
                command(QStringLiteral("cut %1 %2").arg(at(i + 2)).arg(at(i + 3)));
                ++paper.cuts;
                i += 4;
            } else if (b == 0x1D && at(i + 1) == 0x6B && at(i + 2) == 0x49) {
                // The length byte counts the data after it; when it points past the end, mid()
                // takes what is there and the loop ends.
                const int length = at(i + 3);
                command(QStringLiteral("code128 ") + QString::fromLatin1(bytes.mid(i + 4, length)));
                i += 4 + length;
            } else if (b == 0x1D && at(i + 1) == 0x6B && at(i + 2) == 0x04) {
                // This form has no length byte: the data runs to a NUL, or to the end of the
                // stream when there is none.
                qsizetype end = bytes.indexOf('\0', i + 3);
                if (end < 0)
                    end = bytes.size();
                command(QStringLiteral("code39 ") + QString::fromLatin1(bytes.mid(i + 3, end - i - 3)));
                i = end + 1;
            } else if (b == 0x1B || b == 0x1D) {
                command(QStringLiteral("unknown %1 %2").arg(b, 2, 16, QLatin1Char('0')).arg(at(i + 1), 2, 16, QLatin1Char('0')).toUpper());
                i += 2;
            } else {
                // One character: a code page 949 lead byte takes its trail byte with it.
                const int length = (b >= 0x81 && b <= 0xFE && i + 1 < bytes.size()) ? 2 : 1;
                // A two-byte character takes two columns, and mode bit 0x20 doubles that to four:
                // at column 40 of 42 it no longer fits and starts the next line. A line filled
                // exactly to 42 does not wrap until another character comes.
                const int width = length * ((m_mode & 0x20) ? 2 : 1);
                if (m_columns > 0 && m_column + width > m_columns)
                    wrap();
                m_pending.append(bytes.mid(i, length));
                m_column += width;
                i += length;
            }
        }
        flushLine();
    }

private:
    void command(const QString &text) { paper.commands.append(text); }

    void flushPiece()
    {
        if (m_pending.isEmpty())
            return;
        // Converted a whole piece at a time, so both bytes of a character are together when
        // FromCp949 sees them.
        m_line.pieces.append({FromCp949(m_pending), m_mode});
        m_pending.clear();
        m_lineHasText = true;
    }

    void endLine()
    {
        flushPiece();
        m_line.align = m_align;
        paper.lines.append(m_line);
        m_line = PaperLine();
        m_lineHasText = false;
        m_column = 0;
    }

    void feed()
    {
        // A feed always adds a line, even an empty one, while a wrap adds a line without an "LF"
        // command; the two counts can therefore differ.
        endLine();
        command(QStringLiteral("LF"));
    }

    // The printer goes on in the next line when a character does not fit any more.
    void wrap() { endLine(); }

    // A line that was printed without its feed (before a cut or at the end).
    void flushLine()
    {
        flushPiece();
        // With nothing printed since the last line end, no empty line is added.
        if (m_lineHasText)
            endLine();
    }

    const int m_columns;
    int m_column = 0;
    QByteArray m_pending;
    PaperLine m_line;
    bool m_lineHasText = false;
    int m_align = 0;
    int m_mode = 0;
};

} // namespace

Paper DecodeEscPos(const QByteArray &bytes, int columns)
{
    Decoder decoder(columns);
    decoder.run(bytes);
    return decoder.paper;
}

QString HexBytes(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}
