#pragma once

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
    ~RunGuard() { Release(); }
    RunGuard(const RunGuard &) = delete;
    RunGuard &operator=(const RunGuard &) = delete;

    // Clears the flag now; the guard then touches it no more.
    void Release()
    {
        if (m_flag)
            *m_flag = false;
        m_flag = nullptr;
    }

private:
    bool *m_flag;
};
