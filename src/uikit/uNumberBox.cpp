#include "uNumberBox.h"

#include "foundation/uMessageBoxes.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

namespace {

const char *const kRefusalProperty = "tolviaNumberRefusal";

void refuse(QLineEdit *edit)
{
    const QString text = edit->property(kRefusalProperty).toString();
    if (!text.isEmpty())
        ShowMessage(text, 1, 0);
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
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::SelectAll)) {
            m_edit->selectAll();
            return true;
        }
        if (key->matches(QKeySequence::Paste)) {
            paste(QGuiApplication::clipboard()->text());
            return true;
        }
        // Shortcuts (copy, paste, undo) and the keys that move or delete go on as usual.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        const QString text = key->text();
        if (text.size() != 1 || text[0].unicode() < 0x20 || text[0].unicode() == 0x7F)
            return false;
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
    // A pasted text goes in as the keys of its characters would: only a text of digits (and the
    // one decimal point a rate may have) that fits the box; a longer one is refused.
    void paste(const QString &text)
    {
        if (text.isEmpty())
            return;
        const QString kept = m_edit->hasSelectedText()
                                 ? QString(m_edit->text()).remove(m_edit->selectionStart(), m_edit->selectedText().size())
                                 : m_edit->text();
        int points = kept.count(u'.');
        for (const QChar c : text) {
            if (c == u'.' && m_decimals && ++points == 1)
                continue;
            if (c < u'0' || c > u'9')
                return;
        }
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
    edit->installEventFilter(new NumberBoxFilter(edit, decimals));
    // Text comes in only through the keys and the number keyboard: no menu's paste, no drop.
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->setAcceptDrops(false);
}

bool OfferNumberText(QLineEdit *edit, const QString &digits)
{
    if (digits.size() > edit->maxLength()) {
        refuse(edit);
        return false;
    }
    edit->setText(digits);
    return true;
}
