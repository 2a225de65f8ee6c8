/*
 * Feeds keys to a composition context and hands each result to the target widget as an input
 * method event. Process, Backspace and Flush all report through send, which keeps the last preedit
 * so that Flush can tell whether the widget still shows one. The context comes from a module
 * loaded on the first key; without it a key only flushes. An event filter on the target flushes
 * before a key press, a mouse press or the loss of focus reaches it.
 */
#include "uHangulComposer.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QTextCharFormat>
#include <QWidget>

#include "foundation/uModuleEntry.h"
#include "uHangulModule.h"

namespace {

// The module's entry, loaded once on the first call; null, logged once, when there is none.
TCreateHangulContext moduleEntry()
{
    static const auto entry = LoadTypedModuleEntry<TCreateHangulContext>(
        "libtolvia_hangul.so", TOLVIA_HANGUL_MODULE_BUILT, TOLVIA_HANGUL_ENTRY, QStringLiteral("THangulComposer"));
    return entry;
}

} // namespace

THangulComposer::THangulComposer(QObject *parent)
    : QObject(parent)
{
}

THangulContext *THangulComposer::context()
{
    if (!m_context) {
        if (const TCreateHangulContext create = moduleEntry())
            m_context.reset(create());
    }
    return m_context.get();
}

THangulComposer::~THangulComposer()
{
    if (m_target)
        m_target->removeEventFilter(this);
}

void THangulComposer::SetTarget(QWidget *target)
{
    if (m_target == target)
        return;
    // Runs while m_target is still the old field, so the unfinished syllable is committed there
    // and not into the new one.
    Flush();
    if (m_target)
        m_target->removeEventFilter(this);
    m_target = target;
    if (m_target)
        m_target->installEventFilter(this);
}

void THangulComposer::Process(char key)
{
    // Without the input library (logged when first missed) a key is not composed, as a key
    // outside the layout.
    THangulContext *composition = context();
    if (!composition || !composition->Process(key)) {
        Flush();
        return;
    }
    send(composition->Commit(), composition->Preedit());
}

bool THangulComposer::Backspace()
{
    if (!m_context || m_context->IsEmpty())
        return false;
    if (!m_context->Backspace())
        return false;
    send(QString(), m_context->Preedit());
    return true;
}

void THangulComposer::Flush()
{
    const QString rest = m_context ? m_context->Flush() : QString();
    // With nothing to commit, the empty event is still needed while a preedit shows: it is what
    // clears it.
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
        // The cursor stands behind the preedit, at position 1 for a single syllable; a length of 0
        // would hide it.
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
            // The input method event this sends passes the same filter but matches no case, so it
            // does not recurse.
            Flush();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
