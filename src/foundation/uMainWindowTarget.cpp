#include "uMainWindowTarget.h"

#include <QObject>
#include <QPointer>

#include <mutex>

namespace {

std::mutex targetGuard;
QPointer<QObject> target; // cleared by Qt when the window is destroyed

} // namespace

void SetMainWindowTarget(QObject *mainWindow)
{
    std::lock_guard lock(targetGuard);
    target = mainWindow;
}

QObject *MainWindowTarget()
{
    std::lock_guard lock(targetGuard);
    return target.data();
}
