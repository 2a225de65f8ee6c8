#pragma once

// Sets a screen's running flag for the length of a handler and clears it on every way out, so a
// second tap while the first is still working does nothing.
class RunGuard
{
public:
    explicit RunGuard(bool &flag) : m_flag(flag) { m_flag = true; }
    ~RunGuard() { m_flag = false; }
    RunGuard(const RunGuard &) = delete;
    RunGuard &operator=(const RunGuard &) = delete;

private:
    bool &m_flag;
};
