/*
 * Compiles a pattern once with PCRE2 and runs searches and replacements with it. The constructor
 * makes the compiled code, the destructor frees it, and both operations only read it, each call
 * holding its own match state. Library errors become TolviaError; finding no match is not an error
 * and gives an empty list or the unchanged text.
 */
#include "uRegexPattern.h"

#include "uTolviaError.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <memory>

static_assert(sizeof(PCRE2_UCHAR16) == sizeof(QChar));

namespace {

// Nothing is copied: the pointer holds only while the text lives unchanged, and callers pass the
// length beside it.
PCRE2_SPTR16 units(const QString &text)
{
    return reinterpret_cast<PCRE2_SPTR16>(text.utf16());
}

QString errorText(int code)
{
    PCRE2_UCHAR16 buffer[256];
    const int length = pcre2_get_error_message(code, buffer, 256);
    return length > 0 ? QString(reinterpret_cast<const QChar *>(buffer), length) : QString::number(code);
}

struct MatchDataFree
{
    void operator()(pcre2_match_data *data) const { pcre2_match_data_free(data); }
};

} // namespace

RegexPattern::RegexPattern(const QString &pattern)
{
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    // No options are set: matching is case-sensitive and works on single UTF-16 units, so "."
    // takes one half of a surrogate pair.
    m_code = pcre2_compile(units(pattern), PCRE2_SIZE(pattern.size()), 0, &errorCode, &errorOffset, nullptr);
    if (!m_code)
        throw TolviaError(QStringLiteral("Regular expression \"%1\" at %2: %3")
                              .arg(pattern).arg(errorOffset).arg(errorText(errorCode)));
}

RegexPattern::~RegexPattern()
{
    pcre2_code_free(m_code);
}

QStringList RegexPattern::Match(const QString &subject) const
{
    std::unique_ptr<pcre2_match_data, MatchDataFree> data(pcre2_match_data_create_from_pattern(m_code, nullptr));
    const int count = pcre2_match(m_code, units(subject), PCRE2_SIZE(subject.size()), 0, 0, data.get(), nullptr);
    if (count == PCRE2_ERROR_NOMATCH)
        return {};
    if (count < 0)
        throw TolviaError(errorText(count));
    uint32_t groups = 0;
    pcre2_pattern_info(m_code, PCRE2_INFO_CAPTURECOUNT, &groups);
    const PCRE2_SIZE *offsets = pcre2_get_ovector_pointer(data.get());
    QStringList result;
    for (uint32_t i = 0; i <= groups; ++i) {
        const PCRE2_SIZE start = offsets[2 * i];
        const PCRE2_SIZE end = offsets[2 * i + 1];
        // count is one more than the highest group that matched. For (a)|(b)|(c) on "b" it is 3:
        // group 1 is unset, group 3 lies beyond count, and the list is "b", "", "b", "".
        if (int(i) >= count || start == PCRE2_UNSET)
            result.append(QString());
        else
            result.append(subject.mid(qsizetype(start), qsizetype(end - start)));
    }
    return result;
}

QString RegexPattern::ReplaceAll(const QString &subject, const QString &replacement) const
{
    PCRE2_SIZE length = PCRE2_SIZE(subject.size()) + 64;
    for (;;) {
        QString output(qsizetype(length), Qt::Uninitialized);
        const int rc = pcre2_substitute(m_code, units(subject), PCRE2_SIZE(subject.size()), 0,
                                        PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH, nullptr, nullptr,
                                        units(replacement), PCRE2_SIZE(replacement.size()),
                                        reinterpret_cast<PCRE2_UCHAR16 *>(output.data()), &length);
        // A subject of 10 units starts with room for 74. If the result has 200, length becomes
        // 201, the closing zero included, and the second pass fits.
        if (rc == PCRE2_ERROR_NOMEMORY)
            continue; // length now holds the size needed
        if (rc < 0)
            throw TolviaError(errorText(rc));
        // On success length leaves out the closing zero.
        output.truncate(qsizetype(length));
        return output;
    }
}
