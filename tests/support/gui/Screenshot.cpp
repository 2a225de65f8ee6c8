#include "Screenshot.h"

#include "uikit/uChildForms.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>

QString SaveWindowScreenshot(const QString &folder, const QString &name, QWidget *window)
{
    if (!window)
        window = MainForm();
    if (!window)
        return QString();
    // Every shown window paints now; the X server answers the read after those drawings.
    QCoreApplication::processEvents();
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->isVisible())
            top->repaint();
    QCoreApplication::processEvents();

    QPixmap picture;
    // A window on the screen is read back as shown; a widget alone (not shown, or inside a
    // window) is rendered.
    const bool onScreen = window->isWindow() && window->isVisible() && window->windowHandle()
                          && window->windowHandle()->isExposed();
    if (QScreen *screen = window->screen(); onScreen && screen && QGuiApplication::platformName() == QLatin1String("xcb")) {
        const QRect area = window->frameGeometry();
        picture = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    }
    if (picture.isNull())
        picture = window->grab();
    const QString dir = QStringLiteral(TOLVIA_SCREENSHOT_DIR "/") + folder;
    QDir().mkpath(dir);
    const QString path = dir + u'/' + name + QStringLiteral(".png");
    return picture.save(path) ? path : QString();
}

QString ScreenSizeFolder(const QString &base)
{
    const QSize size = QGuiApplication::primaryScreen()->size();
    return QStringLiteral("%1/%2x%3").arg(base).arg(size.width()).arg(size.height());
}
