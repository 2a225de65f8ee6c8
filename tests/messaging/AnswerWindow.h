#pragma once

#include "foundation/uHttpPost.h"
#include "foundation/uWindowMessage.h"

#include <QObject>

// A window that keeps the last request record a message-service answer brought it.
class AnswerWindow : public QObject
{
public:
    bool event(QEvent *event) override
    {
        if (event->type() != TWindowMessageEvent::eventType())
            return QObject::event(event);
        auto *message = static_cast<TWindowMessageEvent *>(event);
        code = message->Message;
        answer = std::static_pointer_cast<THttpData>(message->Record);
        return true;
    }
    int code = 0;
    PHttpData answer;
};
