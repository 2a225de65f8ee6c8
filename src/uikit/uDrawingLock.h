#pragma once

#include "foundation/uLog.h"
#include "foundation/uTolviaError.h"

#include <QString>
#include <QWidget>

#include <exception>
#include <functional>

// Window drawing of the form stays off during a re-layout and comes back in every case.
class DrawingLock
{
public:
    explicit DrawingLock(QWidget *form) : m_form(form) { m_form->setUpdatesEnabled(false); }
    ~DrawingLock() { m_form->setUpdatesEnabled(true); }
    DrawingLock(const DrawingLock &) = delete;
    DrawingLock &operator=(const DrawingLock &) = delete;

private:
    QWidget *m_form;
};

// The end of a move or resize of the main window (WM_EXITSIZEMOVE): the form laid out again by
// realign with its drawing off; a failure is logged under unit.
inline void RealignAfterSizeMove(QWidget *form, const std::function<void()> &realign, const QString &unit)
{
    try {
        DrawingLock lock(form);
        realign();
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), unit, QStringLiteral("WMExitSizeMove"));
    }
}
