#pragma once

#include <QString>

#include <exception>
#include <string>

// The one exception type of the system. It carries the message that the caller logs and,
// where a screen shows it, the text behind an error code.
class TolviaError : public std::exception
{
public:
    explicit TolviaError(const QString &message)
        : m_message(message), m_utf8(message.toStdString()) {}

    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.c_str(); }

private:
    QString m_message;
    std::string m_utf8;
};

// The message of any exception as the log and the dialogs show it.
inline QString exceptionMessage(const std::exception &e)
{
    if (auto *own = dynamic_cast<const TolviaError *>(&e))
        return own->message();
    return QString::fromUtf8(e.what());
}
