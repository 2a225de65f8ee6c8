#include "uHangulComposer.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QTextCharFormat>
#include <QWidget>

#include <hangul.h>

namespace {

QString fromUcs(const ucschar *text)
{
    if (!text)
        return {};
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(text));
}

} // namespace

THangulComposer::THangulComposer(QObject *parent)
    : QObject(parent), m_context(hangul_ic_new("2"))
{
}

THangulComposer::~THangulComposer()
{
    if (m_target)
        m_target->removeEventFilter(this);
    hangul_ic_delete(m_context);
}

void THangulComposer::SetTarget(QWidget *target)
{
    if (m_target == target)
        return;
    Flush();
    if (m_target)
        m_target->removeEventFilter(this);
    m_target = target;
    if (m_target)
        m_target->installEventFilter(this);
}

void THangulComposer::Process(char key)
{
    if (!hangul_ic_process(m_context, key)) {
        Flush();
        return;
    }
    send(fromUcs(hangul_ic_get_commit_string(m_context)), fromUcs(hangul_ic_get_preedit_string(m_context)));
}

bool THangulComposer::Backspace()
{
    if (hangul_ic_is_empty(m_context))
        return false;
    if (!hangul_ic_backspace(m_context))
        return false;
    send(QString(), fromUcs(hangul_ic_get_preedit_string(m_context)));
    return true;
}

void THangulComposer::Flush()
{
    const QString rest = fromUcs(hangul_ic_flush(m_context));
    if (!rest.isEmpty() || !m_preedit.isEmpty())
        send(rest, QString());
}

void THangulComposer::send(const QString &commit, const QString &preedit)
{
    m_preedit = preedit;
    if (!m_target)
        return;
    QList<QInputMethodEvent::Attribute> attributes;
    if (!preedit.isEmpty()) {
        QTextCharFormat format;
        format.setFontUnderline(true);
        attributes << QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat, 0, int(preedit.size()), format)
                   << QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, int(preedit.size()), 1);
    }
    QInputMethodEvent event(preedit, attributes);
    event.setCommitString(commit);
    QCoreApplication::sendEvent(m_target, &event);
}

bool THangulComposer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_target) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::FocusOut:
            Flush();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
