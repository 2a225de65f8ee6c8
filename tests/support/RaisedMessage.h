#pragma once

#include <exception>
#include <functional>
#include <string>

// What the action raised, or "<nothing raised>".
inline std::string raisedMessage(const std::function<void()> &action)
{
    try {
        action();
    } catch (const std::exception &e) {
        return e.what();
    }
    return "<nothing raised>";
}
