/*
 * Carries a window message as a Qt event through the target's event queue, so the sender does not
 * wait for the receiver.
 */
#include "uWindowMessage.h"

#include <QCoreApplication>

TWindowMessageEvent::TWindowMessageEvent(int message, qintptr wParam, qintptr lParam, std::shared_ptr<void> record)
    : QEvent(eventType()), Message(message), WParam(wParam), LParam(lParam), Record(std::move(record))
{
}

QEvent::Type TWindowMessageEvent::eventType()
{
    // Registered once, on first use; a new type per call would never match the one receivers
    // compare with.
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

void PostWindowMessage(QObject *target, int message, qintptr wParam, qintptr lParam, std::shared_ptr<void> record)
{
    if (!target)
        return;
    QCoreApplication::postEvent(target, new TWindowMessageEvent(message, wParam, lParam, std::move(record)));
}
