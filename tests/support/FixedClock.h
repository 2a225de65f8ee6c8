#pragma once

#include "foundation/uClock.h"

#include <QDateTime>

// Fixes the routines' clock at one moment for the lifetime of the object.
class FixedClock
{
public:
    explicit FixedClock(const QDateTime &moment) { set(moment); }
    explicit FixedClock(const QString &moment) { set(QDateTime::fromString(moment, QStringLiteral("yyyy-MM-dd hh:mm:ss"))); }
    ~FixedClock() { SetClockSource({}); }
    void set(const QDateTime &moment)
    {
        m_moment = moment;
        SetClockSource([moment] { return moment; });
    }

private:
    QDateTime m_moment;
};
