// The Hangul module: THangulContext over libhangul. Built as libtolvia_hangul.so.
#include "uHangulModule.h"

#include <hangul.h>

namespace {

QString fromUcs(const ucschar *text)
{
    if (!text)
        return {};
    // Copies up to the terminating zero, so the result outlives libhangul's own buffer, which the
    // context reuses for later keys.
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(text));
}

class TLibHangulContext final : public THangulContext
{
public:
    // Layout "2" is libhangul's two-set Korean keyboard. The context is owned here and deleted
    // with this object.
    TLibHangulContext() : m_context(hangul_ic_new("2")) {}
    ~TLibHangulContext() override { hangul_ic_delete(m_context); }

    bool Process(char key) override { return hangul_ic_process(m_context, key); }
    QString Commit() const override { return fromUcs(hangul_ic_get_commit_string(m_context)); }
    QString Preedit() const override { return fromUcs(hangul_ic_get_preedit_string(m_context)); }
    bool IsEmpty() const override { return hangul_ic_is_empty(m_context); }
    bool Backspace() override { return hangul_ic_backspace(m_context); }
    QString Flush() override { return fromUcs(hangul_ic_flush(m_context)); }

private:
    HangulInputContext *m_context;
};

} // namespace

// C linkage keeps the symbol unmangled, so it can be looked up by name. Each call gives a new
// context that the caller owns.
extern "C" Q_DECL_EXPORT THangulContext *TolviaCreateHangulContext()
{
    return new TLibHangulContext;
}
