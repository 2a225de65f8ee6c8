/*
 * Watches for modal dialogs with 5 ms timers, which also tick inside a dialog's own loop. Each
 * acts once and then deletes itself. All are named children of the application, which is how
 * CancelModalWatches finds those still waiting.
 */
#include "NextModal.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

bool IsBusyBox(const QWidget *modal)
{
    // It closes by itself when its work is done.
    return modal && modal->objectName() == QLatin1String("fIngBox");
}

void OnNextModal(std::function<void(QWidget *modal)> action)
{
    auto *poll = new QTimer(QCoreApplication::instance());
    poll->setObjectName(QStringLiteral("modalWatch"));
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, action] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (IsBusyBox(modal))
            return;
        if (QGuiApplication::platformName() != QLatin1String("offscreen")
            && (!modal->windowHandle() || !modal->windowHandle()->isExposed()))
            return;
        // Stopped before the action, which may run further loops, so one watch answers one dialog.
        // deleteLater keeps the timer alive while its slot runs.
        poll->stop();
        poll->deleteLater();
        action(modal);
    });
    poll->start();
}

void CancelModalWatches()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        for (QTimer *poll : app->findChildren<QTimer *>(QStringLiteral("modalWatch"), Qt::FindDirectChildrenOnly))
            delete poll;
}
