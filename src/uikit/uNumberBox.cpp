#include "uNumberBox.h"

#include "foundation/uMessageBoxes.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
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
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::SelectAll)) {
            m_edit->selectAll();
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
    QLineEdit *m_edit;
    bool m_decimals;
    bool m_typed = false; // edited by a key since the box last took the focus
};

} // namespace

void MakeNumberBox(QLineEdit *edit, const QString &refusal, bool decimals)
{
    edit->setProperty(kRefusalProperty, refusal);
    edit->installEventFilter(new NumberBoxFilter(edit, decimals));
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
