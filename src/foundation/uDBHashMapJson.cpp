// A map's JSON text, as the journal writes it and the backup service reads it.
#include "uDBHashMap.h"

#include "uDBHashMapKinds.h"

#include <QDateTime>
#include <QVarLengthArray>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <array>
#include <charconv>
#include <cstring>

namespace {

// How ToJsonString writes a value: null, a whole number, the text itself, or the text of
// variantText::toText.
enum class JsonKind { Null, Integer, Text, Other };

JsonKind jsonKindOf(const QVariant &value, qint64 &integer)
{
    const QVariant::Private &d = value.data_ptr();
    switch (d.type().id()) {
    case QMetaType::Int:
        if (d.is_null)
            return JsonKind::Null;
        integer = *static_cast<const int *>(value.constData());
        return JsonKind::Integer;
    case QMetaType::LongLong:
        if (d.is_null)
            return JsonKind::Null;
        integer = *static_cast<const qlonglong *>(value.constData());
        return JsonKind::Integer;
    case QMetaType::QString:
        return d.is_null ? JsonKind::Null : JsonKind::Text;
    default:
        break;
    }
    if (variantText::isNull(value))
        return JsonKind::Null;
    if (variantText::isIntegerType(value.typeId())) {
        integer = value.toLongLong();
        return JsonKind::Integer;
    }
    return JsonKind::Other;
}


// The escape ToJsonString writes for a character below U+0020 or a quotation mark or backslash;
// answers where the escape ends.
char *writeJsonEscape(char *d, char16_t c)
{
    *d++ = '\\';
    switch (c) {
    case u'"': *d++ = '"'; break;
    case u'\\': *d++ = '\\'; break;
    case u'\b': *d++ = 'b'; break;
    case u'\f': *d++ = 'f'; break;
    case u'\n': *d++ = 'n'; break;
    case u'\r': *d++ = 'r'; break;
    case u'\t': *d++ = 't'; break;
    default: {
        static const char hex[] = "0123456789abcdef";
        *d++ = 'u';
        *d++ = '0';
        *d++ = '0';
        *d++ = hex[(c >> 4) & 0xf];
        *d++ = hex[c & 0xf];
    }
    }
    return d;
}

// A JSON string literal in UTF-8: quotation mark, backslash and control characters escaped,
// every other character as it is (Hangul included), as the journal has always been written;
// written at `d`, which has room for six bytes a character and
// the quotation marks (an escape is the longest form of one character); answers where it ends.
// Each character is encoded here; a lone surrogate is left to QString's own encoder, so the
// bytes are always toUtf8's.
char *writeJsonUtf8(char *d, QStringView text)
{
    *d++ = '"';
    const char16_t *p = text.utf16();
    const char16_t *const end = p + text.size();
    while (p < end) {
#if defined(__SSE2__)
        // Runs of plain characters (printable ASCII other than the two escaped), eight at a time:
        // the journal's values are mostly dates, numbers' texts and user ids. The eight bytes
        // are stored whole; those past the first character that is not plain are written over.
        while (end - p >= 8) {
            const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            // Compared as signed: a character from U+8000 up is below 0x20 there.
            const __m128i notPlain = _mm_or_si128(
                _mm_or_si128(_mm_cmplt_epi16(chars, _mm_set1_epi16(0x20)), _mm_cmpgt_epi16(chars, _mm_set1_epi16(0x7f))),
                _mm_or_si128(_mm_cmpeq_epi16(chars, _mm_set1_epi16('"')), _mm_cmpeq_epi16(chars, _mm_set1_epi16('\\'))));
            _mm_storel_epi64(reinterpret_cast<__m128i *>(d), _mm_packus_epi16(chars, chars));
            const int mask = _mm_movemask_epi8(notPlain);
            if (mask == 0) {
                p += 8;
                d += 8;
                continue;
            }
            const int plain = __builtin_ctz(unsigned(mask)) / 2;
            p += plain;
            d += plain;
            break;
        }
        if (p == end)
            break;
#endif
        const char16_t c = *p;
        if (c < 0x80) {
            if (c >= 0x20 && c != u'"' && c != u'\\')
                *d++ = char(c);
            else
                d = writeJsonEscape(d, c);
            ++p;
        } else if (c < 0x800) {
            *d++ = char(0xc0 | (c >> 6));
            *d++ = char(0x80 | (c & 0x3f));
            ++p;
        } else if (!QChar::isSurrogate(c)) {
            *d++ = char(0xe0 | (c >> 12));
            *d++ = char(0x80 | ((c >> 6) & 0x3f));
            *d++ = char(0x80 | (c & 0x3f));
            ++p;
        } else if (QChar::isHighSurrogate(c) && end - p > 1 && QChar::isLowSurrogate(p[1])) {
            const char32_t u = QChar::surrogateToUcs4(c, p[1]);
            *d++ = char(0xf0 | (u >> 18));
            *d++ = char(0x80 | ((u >> 12) & 0x3f));
            *d++ = char(0x80 | ((u >> 6) & 0x3f));
            *d++ = char(0x80 | (u & 0x3f));
            p += 2;
        } else {
            // toUtf8 writes at most three bytes for one character, and six are left for it.
            const QByteArray lone = QStringView(p, 1).toUtf8();
            d = std::copy(lone.cbegin(), lone.cend(), d);
            ++p;
        }
    }
    *d++ = '"';
    return d;
}

QByteArray jsonKeyUtf8(const QString &key)
{
    QByteArray text(6 * key.size() + 3, Qt::Uninitialized);
    char *const end = writeJsonUtf8(text.data(), key);
    *end = ':';
    text.truncate(end + 1 - text.constData());
    return text;
}

// The UTF-8 text of each key of a list with its colon ("\"Idx\":"), made once for a list that
// maps share (the rows of one result, the maps of one shape a table class or an operation
// writes): a reception journals dozens of rows of a few lists. Only a list already shared is
// kept, and keeping it holds it, so it is never changed while its texts stand here.
const QList<QByteArray> *sharedJsonKeyUtf8(const std::shared_ptr<const TDBHashMapKeys> &keys)
{
    struct Kept {
        std::shared_ptr<const TDBHashMapKeys> keys;
        QList<QByteArray> texts;
    };
    constexpr size_t kKept = 16;
    thread_local std::array<Kept, kKept> kept;
    thread_local size_t next = 0;
    if (!keys || keys.use_count() < 2)
        return nullptr;
    for (const Kept &k : kept) {
        if (k.keys == keys)
            return &k.texts;
    }
    Kept &fresh = kept[next];
    next = (next + 1) % kKept;
    fresh.keys = keys;
    fresh.texts = JsonKeyTexts(keys->Names);
    return &fresh.texts;
}

// The object ToJsonString writes, in UTF-8: `count` values, each under its key's text with its
// colon (`keyTexts`) or, without them, under its key of `keys` written here. Made in one block
// as long as the longest text the values can make.
QByteArray jsonUtf8Object(const QByteArray *keyTexts, const QStringList &keys, const QVariant *values, qsizetype count)
{
    QVarLengthArray<QString, 4> others; // the texts of values of any other kind, made first
    QVarLengthArray<JsonKind, 48> kinds(count);
    QVarLengthArray<qint64, 48> integers(count);
    qsizetype room = 2;
    for (qsizetype i = 0; i < count; ++i) {
        room += (keyTexts ? keyTexts[i].size() : 6 * keys[i].size() + 3) + 1;
        const QVariant &value = values[i];
        const JsonKind kind = jsonKindOf(value, integers[i]);
        kinds[i] = kind;
        if (kind == JsonKind::Null || kind == JsonKind::Integer)
            room += 24;
        else if (kind == JsonKind::Text)
            room += 6 * static_cast<const QString *>(value.constData())->size() + 2;
        else {
            others.append(variantText::toText(value));
            room += 6 * others.last().size() + 2;
        }
    }
    QByteArray text(room, Qt::Uninitialized);
    char *const begin = text.data();
    char *d = begin;
    *d++ = '{';
    qsizetype other = 0;
    for (qsizetype i = 0; i < count; ++i) {
        if (i > 0)
            *d++ = ',';
        if (keyTexts) {
            d = std::copy_n(keyTexts[i].constData(), keyTexts[i].size(), d);
        } else {
            d = writeJsonUtf8(d, keys[i]);
            *d++ = ':';
        }
        switch (kinds[i]) {
        case JsonKind::Null:
            d = std::copy_n("null", 4, d);
            break;
        case JsonKind::Integer:
            d = std::to_chars(d, d + 24, integers[i]).ptr;
            break;
        case JsonKind::Text:
            d = writeJsonUtf8(d, *static_cast<const QString *>(values[i].constData()));
            break;
        case JsonKind::Other:
            d = writeJsonUtf8(d, others[other++]);
            break;
        }
    }
    *d++ = '}';
    text.truncate(d - begin);
    return text;
}

} // namespace

QList<QByteArray> JsonKeyTexts(const QStringList &keys)
{
    QList<QByteArray> texts;
    texts.reserve(keys.size());
    for (const QString &key : keys)
        texts.append(jsonKeyUtf8(key));
    return texts;
}

QByteArray JsonUtf8Of(const QList<QByteArray> &keyTexts, const QVariant *values)
{
    return jsonUtf8Object(keyTexts.constData(), {}, values, keyTexts.size());
}

QByteArray TDBHashMap::ToJsonUtf8() const
{
    // The journal writes every row of a table class through here: the keys' texts of a shared
    // list are made once, and a value's text is encoded where it is.
    const int count = Count();
    QVarLengthArray<QVariant, 48> made; // the values of a result's row, made once
    if (m_rowSet) {
        made.reserve(count);
        for (int i = 0; i < count; ++i)
            made.append(valueAt(i));
    }
    const QVariant *const values = m_rowSet ? made.constData() : m_values.constData();
    const QList<QByteArray> *keyTexts = sharedJsonKeyUtf8(m_keys);
    return jsonUtf8Object(keyTexts ? keyTexts->constData() : nullptr, Keys(), values, count);
}

QString TDBHashMap::ToJsonString() const
{
    // The journal's own text is the UTF-8 one; this is the same text for a caller of a string.
    return QString::fromUtf8(ToJsonUtf8());
}
