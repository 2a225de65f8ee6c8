#include "uClipboard.h"

#include "uDesktopModule.h"

extern "C" {
using TClipboardText = bool (*)(int argc, char **argv, QString *text);
}

QString ClipboardText(int argc, char **argv)
{
    // Without a display the platform could not start; the clipboard then counts as empty.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return QString();
    const auto read = reinterpret_cast<TClipboardText>(DesktopFunction("ParlunClipboardText"));
    QString text;
    if (!read || !read(argc, argv, &text))
        return QString();
    return text;
}
