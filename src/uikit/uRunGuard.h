#pragma once

#include <QObject>
#include <QPointer>

// Sets a screen's running flag for the length of a handler and clears it on every way out, so a
// second tap while the first is still working does nothing:
//
//     if (ARun)
//         return;
//     RunGuard running(ARun);
//     ...
//     running.Release(); // before anything that may close (and free) the screen
//     if (saved)
//         close();
class RunGuard
{
public:
    explicit RunGuard(bool &flag) : m_flag(&flag) { *m_flag = true; }
    // The flag of `owner`, a screen that may be freed while the handler waits in a modal dialog
    // or keyboard: it is cleared only while the owner still exists.
    RunGuard(bool &flag, const QObject *owner) : m_flag(&flag), m_owner(owner), m_owned(true) { *m_flag = true; }
    ~RunGuard() { Release(); }
    RunGuard(const RunGuard &) = delete;
    RunGuard &operator=(const RunGuard &) = delete;

    // Clears the flag now; the guard then touches it no more.
    void Release()
    {
        if (m_flag && (!m_owned || m_owner))
            *m_flag = false;
        m_flag = nullptr;
    }

    // Whether the owner the guard was given has been freed.
    bool OwnerGone() const { return m_owned && !m_owner; }

private:
    bool *m_flag;
    QPointer<const QObject> m_owner;
    bool m_owned = false;
};
