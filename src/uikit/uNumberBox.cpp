#include "uNumberBox.h"

#include "foundation/uMessageBoxes.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

namespace {

const char *const kRefusalProperty = "tolviaNumberRefusal";
const char *const kDecimalsProperty = "tolviaNumberDecimals";
constexpr int kNoLengthLimit = 32767; // a line edit's maximum length when none is set

void refuse(QLineEdit *edit)
{
    const QString text = edit->property(kRefusalProperty).toString();
    if (!text.isEmpty())
        ShowMessage(text, 1, 0);
}

// Whether the line edit would put the key's text in: it does so for any modifiers but Ctrl and
// Ctrl+Shift (the shortcuts), Alt, Meta and AltGr included, and for the whole text, however many
// characters a compose key or an input method made it. Control characters alone bring nothing.
bool bringsText(const QKeyEvent *key)
{
    const QString text = key->text();
    if (text.isEmpty())
        return false;
    const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
    if ((held == Qt::ControlModifier || held == (Qt::ControlModifier | Qt::ShiftModifier))
        && text[0].category() != QChar::Other_Format)
        return false;
    for (const QChar c : text)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F)
            return true;
    return false;
}

class NumberBoxFilter : public QObject
{
public:
    NumberBoxFilter(QLineEdit *edit, bool decimals) : QObject(edit), m_edit(edit), m_decimals(decimals)
    {
        QObject::connect(edit, &QLineEdit::textEdited, this, [this] { m_typed = true; });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_edit)
            return false;
        if (event->type() == QEvent::FocusOut) {
            m_typed = false;
            return false;
        }
        if (event->type() == QEvent::FocusIn) {
            // After the press that gave the focus has placed the cursor. What was typed since the
            // box took the focus stays as typed: a grid cell's editor opened by a key already holds
            // that key, and selecting it would let the next digit replace it.
            QPointer<QLineEdit> edit = m_edit;
            QPointer<NumberBoxFilter> self = this;
            QTimer::singleShot(0, m_edit, [edit, self] {
                if (edit && self && edit->hasFocus() && !self->m_typed)
                    edit->selectAll();
            });
            return false;
        }
        // The X selection's paste by the middle button would bring in any text.
        if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)
            && static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton)
            return true;
        // Input methods are off for the box, but one may still send its text (the Korean input
        // mode's commit): only digits get in, and a composition never shows in the box.
        if (event->type() == QEvent::InputMethod) {
            insertWhole(static_cast<QInputMethodEvent *>(event)->commitString());
            return true;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::SelectAll)) {
            m_edit->selectAll();
            return true;
        }
        if (key->matches(QKeySequence::Paste)) {
            insertWhole(QGuiApplication::clipboard()->text());
            return true;
        }
        // Shortcuts (copy, undo) and the keys that move or delete go on as usual.
        if (!bringsText(key))
            return false;
        const QString text = key->text();
        if (text.size() != 1) {
            insertWhole(text);
            return true;
        }
        const QChar c = text[0];
        const bool digit = c >= u'0' && c <= u'9';
        const bool point = m_decimals && c == u'.' && !m_edit->text().contains(u'.');
        if (!digit && !point)
            return true;
        if (digit && !m_edit->hasSelectedText() && m_edit->text() == QLatin1String("0")) {
            m_edit->setText(QString(c));
            m_typed = true;
            return true;
        }
        const int kept = m_edit->text().size() - m_edit->selectedText().size();
        if (kept + 1 > m_edit->maxLength()) {
            refuse(m_edit);
            return true;
        }
        return false;
    }

private:
    // A text that comes whole (a paste, a key or an input method's commit of several characters)
    // goes in as the keys of its characters would: only a text of digits (and the one decimal
    // point a rate may have) that fits the box; a longer one is refused.
    void insertWhole(const QString &text)
    {
        if (text.isEmpty())
            return;
        const QString kept = m_edit->hasSelectedText()
                                 ? QString(m_edit->text()).remove(m_edit->selectionStart(), m_edit->selectedText().size())
                                 : m_edit->text();
        if (!IsNumberText(text, m_decimals && !kept.contains(u'.')))
            return;
        const bool replacesZero = !m_edit->hasSelectedText() && m_edit->text() == QLatin1String("0");
        if ((replacesZero ? 0 : kept.size()) + text.size() > m_edit->maxLength()) {
            refuse(m_edit);
            return;
        }
        if (replacesZero)
            m_edit->setText(text);
        else
            m_edit->insert(text);
        m_typed = true;
    }

    QLineEdit *m_edit;
    bool m_decimals;
    bool m_typed = false; // edited by a key since the box last took the focus
};

} // namespace

void MakeNumberBox(QLineEdit *edit, const QString &refusal, bool decimals)
{
    edit->setProperty(kRefusalProperty, refusal);
    edit->setProperty(kDecimalsProperty, decimals);
    edit->installEventFilter(new NumberBoxFilter(edit, decimals));
    // Text comes in only through the keys and the number keyboard: no menu's paste, no drop, no
    // input method's composition (the Korean input mode would put syllables in).
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->setAcceptDrops(false);
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    edit->setInputMethodHints(decimals ? Qt::ImhFormattedNumbersOnly : Qt::ImhDigitsOnly);
}

bool IsNumberText(const QString &text, bool decimals)
{
    int points = 0;
    for (const QChar c : text) {
        if (c == u'.' && decimals && ++points == 1)
            continue;
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

bool IsNumberBox(const QLineEdit *edit)
{
    return edit && edit->property(kDecimalsProperty).isValid();
}

bool OfferNumberText(QLineEdit *edit, const QString &digits)
{
    const bool decimals = edit->property(kDecimalsProperty).toBool();
    if (IsNumberText(digits, decimals) && digits.size() <= edit->maxLength()) {
        edit->setText(digits);
        return true;
    }
    // A box without an entry error of its own still says why the answer did not go in.
    if (edit->property(kRefusalProperty).toString().isEmpty())
        ShowMessage(NumberEntryError(edit->maxLength() < kNoLengthLimit ? edit->maxLength() : 0, decimals), 1, 0);
    else
        refuse(edit);
    return false;
}

QString NumberEntryError(int maxDigits, bool decimals)
{
    const QString length = maxDigits > 0 ? QStringLiteral("%1자리 이하의 ").arg(maxDigits) : QString();
    return QStringLiteral("숫자 입력 오류입니다.\\n%1%2숫자로 입력해 주시기 바랍니다.").arg(decimals ? QString() : QStringLiteral("소수점 없이 "), length);
}
