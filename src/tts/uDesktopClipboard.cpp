// The desktop module's clipboard reader (see uDesktopModule.h).
#include <QClipboard>
#include <QGuiApplication>

extern "C" __attribute__((visibility("default"))) bool ParlunClipboardText(int argc, char **argv, QString *text)
{
    if (QGuiApplication::instance())
        *text = QGuiApplication::clipboard()->text();
    else {
        // This application object lives only for the one read, so the text has to be in *text
        // before the block ends and destroys it.
        QGuiApplication application(argc, argv);
        const QClipboard *clipboard = QGuiApplication::clipboard();
        *text = clipboard ? clipboard->text() : QString();
    }
    return true;
}
