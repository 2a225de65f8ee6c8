#include "uClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

QString ClipboardText(int argc, char **argv)
{
    // Without a display the platform could not start; the clipboard then counts as empty.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return QString();
    QGuiApplication application(argc, argv);
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}
