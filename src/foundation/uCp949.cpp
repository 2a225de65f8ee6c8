/*
 * Converts text between Qt strings and CP949 bytes and cuts it to a byte count without splitting a
 * two-byte character. Both directions go through one iconv loop, which differs only in the
 * replacement and the bytes skipped. Cutting works on the encoded bytes, so text is encoded, cut
 * and decoded again.
 */
#include "uCp949.h"

#include <QList>

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace {

// One conversion with glibc iconv; an unconvertible input character is replaced and skipped.
QByteArray convert(const char *to, const char *from, const QByteArray &input, const QByteArray &replacement,
                   int skipBytes)
{
    if (input.isEmpty())
        return QByteArray();
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1))
        return QByteArray();
    QByteArray output;
    output.reserve(input.size() * 2 + 8);
    char *in = const_cast<char *>(input.constData());
    size_t inLeft = size_t(input.size());
    char buffer[1024];
    while (inLeft > 0) {
        char *out = buffer;
        size_t outLeft = sizeof buffer;
        const size_t done = iconv(cd, &in, &inLeft, &out, &outLeft);
        output.append(buffer, qsizetype(sizeof buffer - outLeft));
        if (done != size_t(-1))
            break;
        // The 1024-byte buffer is full, not the input bad: iconv has already moved in and inLeft
        // forward, so the next round resumes there.
        if (errno == E2BIG)
            continue;
        // EILSEQ or EINVAL: replace what cannot be converted and go on after it.
        output.append(replacement);
        // A sequence cut off at the end can be shorter than skipBytes; without the bound inLeft
        // would wrap around.
        const size_t skip = qMin(inLeft, size_t(skipBytes));
        in += skip;
        inLeft -= skip;
    }
    char *out = buffer;
    size_t outLeft = sizeof buffer;
    // A null input makes iconv write out whatever closing state the target encoding still needs.
    iconv(cd, nullptr, nullptr, &out, &outLeft);
    output.append(buffer, qsizetype(sizeof buffer - outLeft));
    iconv_close(cd);
    return output;
}

bool isLeadByte(unsigned char byte)
{
    return byte >= 0x81 && byte <= 0xFE;
}

// Offsets at which the characters of the text begin, with the end offset last.
QList<int> characterStarts(const QByteArray &bytes)
{
    QList<int> starts;
    int i = 0;
    while (i < bytes.size()) {
        starts.append(i);
        // A second byte can itself lie in the lead range or among ASCII letters, so boundaries are
        // found only by walking from the start. A lead byte at the very end counts as one
        // character.
        i += (isLeadByte(uchar(bytes[i])) && i + 1 < bytes.size()) ? 2 : 1;
    }
    starts.append(int(bytes.size()));
    return starts;
}

} // namespace

QByteArray ToCp949(const QString &text)
{
    if (text.isEmpty())
        return QByteArray();
    // UTF-32 input lets one unconvertible character be skipped as exactly 4 bytes.
    QByteArray utf32;
    const QList<uint> codes = text.toUcs4();
    utf32.resize(codes.size() * 4);
    memcpy(utf32.data(), codes.constData(), size_t(utf32.size()));
    return convert("CP949", "UTF-32LE", utf32, QByteArrayLiteral("?"), 4);
}

QString FromCp949(const QByteArray &bytes)
{
    return QString::fromUtf8(convert("UTF-8", "CP949", bytes, QByteArrayLiteral("\xEF\xBF\xBD"), 1));
}

// Keeps at most n bytes, from the left or the right end. With two Hangul syllables (starts 0, 2,
// 4) and n = 3, the left cut ends at 2 and the right cut begins at 2, so each keeps one syllable.
QByteArray CutAnsiString(const QByteArray &bytes, int n, bool fromRight)
{
    if (n <= 0)
        return QByteArray();
    if (n >= bytes.size())
        return bytes;
    const QList<int> starts = characterStarts(bytes);
    if (!fromRight) {
        int end = 0;
        for (int start : starts) {
            if (start > n)
                break;
            end = start;
        }
        return bytes.left(end);
    }
    const int first = int(bytes.size()) - n;
    for (int start : starts) {
        if (start >= first)
            return bytes.mid(start);
    }
    return QByteArray();
}

QString CutAnsiText(const QString &text, int n, bool fromRight)
{
    return FromCp949(CutAnsiString(ToCp949(text), n, fromRight));
}

int AnsiLength(const QString &text)
{
    return int(ToCp949(text).size());
}
