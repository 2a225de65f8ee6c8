#pragma once

#include <QEvent>
#include <QPointer>

#include <memory>

// A window message between screens: the message number (WM_USER + n as the screens know it),
// two integers and, where a record travels, the record itself. The receiver reads it in
// QObject::event; a record nobody took is freed with the event.
class TWindowMessageEvent : public QEvent
{
public:
    TWindowMessageEvent(int message, qintptr wParam, qintptr lParam, std::shared_ptr<void> record = {});
    static QEvent::Type eventType();

    int Message;
    qintptr WParam;
    qintptr LParam;
    std::shared_ptr<void> Record;
};

inline constexpr int WM_USER = 0x0400;

// Posts the message to the target's thread; nothing happens when the target is gone.
void PostWindowMessage(QObject *target, int message, qintptr wParam = 0, qintptr lParam = 0,
                       std::shared_ptr<void> record = {});
