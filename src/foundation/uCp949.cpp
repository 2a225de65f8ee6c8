#include "uCp949.h"

#include <QSysInfo>

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace {

// Converts with glibc's iconv; a sequence the target cannot hold becomes one '?', as the
// Windows conversion does, and the rest of the text still converts.
QByteArray convert(const char *to, const char *from, const char *input, size_t length, bool utf16Input)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1))
        return QByteArray();
    QByteArray output;
    char buffer[1024];
    char *in = const_cast<char *>(input);
    size_t inLeft = length;
    while (inLeft > 0) {
        char *out = buffer;
        size_t outLeft = sizeof buffer;
        const size_t done = iconv(cd, &in, &inLeft, &out, &outLeft);
        output.append(buffer, qsizetype(sizeof buffer - outLeft));
        if (done != size_t(-1))
            break;
        if (errno == E2BIG)
            continue;
        // EILSEQ or an incomplete sequence at the end: skip one character and mark it.
        output.append('?');
        size_t unit = 1;
        if (utf16Input) {
            char16_t first = 0;
            memcpy(&first, in, qMin(inLeft, sizeof first));
            unit = QChar::isHighSurrogate(first) && inLeft >= 4 ? 4 : 2;
        }
        const size_t skip = qMin(unit, inLeft);
        in += skip;
        inLeft -= skip;
    }
    char *out = buffer;
    size_t outLeft = sizeof buffer;
    iconv(cd, nullptr, nullptr, &out, &outLeft);
    output.append(buffer, qsizetype(sizeof buffer - outLeft));
    iconv_close(cd);
    return output;
}

// QString's own byte order.
const char *utf16Name()
{
    return QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";
}

} // namespace

QByteArray ToCp949(const QString &text)
{
    return convert("CP949", utf16Name(), reinterpret_cast<const char *>(text.utf16()),
                   size_t(text.size()) * sizeof(char16_t), true);
}

QString FromCp949(const QByteArray &bytes)
{
    const QByteArray utf16 = convert(utf16Name(), "CP949", bytes.constData(), size_t(bytes.size()), false);
    return QString(reinterpret_cast<const QChar *>(utf16.constData()), utf16.size() / 2);
}
