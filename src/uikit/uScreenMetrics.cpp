/*
 * Derives the window's rectangle from the work area, stores it in gStyleConfig, and scales design
 * lengths and font sizes from the stored width and height. CalcApplicationSize has to run before
 * the scaling functions, which read whatever gStyleConfig holds when they are called.
 */
#include "uScreenMetrics.h"

#include "foundation/uParams.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

void CalcApplicationSize(const QRect &workArea)
{
    const int w = workArea.width();
    const int h = workArea.height();
    int appWidth, appHeight;
    if (gSystemConfig.ScreenDesign == 1 && w >= 1600) {
        appWidth = w;
        appHeight = h - 1;
    } else {
        appWidth = int(std::trunc(w * 0.8));
        appHeight = int(std::trunc(h * 0.8));
    }
    // The floor wins over the work area: 1280 x 720 gives 1024 x 576, raised to 1024 x 768, and
    // AppTop becomes (720 - 768) / 2 = -24.
    gStyleConfig.AppWidth = std::max(appWidth, 1024);
    gStyleConfig.AppHeight = std::max(appHeight, 768);
    gStyleConfig.AppLeft = (workArea.width() - gStyleConfig.AppWidth) / 2;
    gStyleConfig.AppTop = (workArea.height() - gStyleConfig.AppHeight) / 2;
}

void CalcApplicationSize()
{
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        if (QScreen *screen = app->primaryScreen())
            CalcApplicationSize(screen->availableGeometry());
}

int ScaleWidth(int length)
{
    // Only 30 % of the window's gain reaches a length: at AppWidth 2048, 100 becomes 130.
    return int(std::trunc(length + length * 0.3 * (gStyleConfig.AppWidth / 1024.0 - 1)));
}

int ScaleHeight(int length)
{
    return int(std::trunc(length + length * 0.3 * (gStyleConfig.AppHeight / 768.0 - 1)));
}

int ScaleFontSize(int pixelSize, double ppi)
{
    if (gStyleConfig.AppWidth < 1601)
        return int(std::trunc(pixelSize * 72 / ppi));
    // At AppWidth 1920 and 96 ppi, 16 pixels grow to 17.4, which is 13.05 points, cut to 13.
    return int(std::trunc((pixelSize + pixelSize * 0.1 * (gStyleConfig.AppWidth / 1024.0 - 1)) * 72 / ppi));
}

int ScaleFontSize(int pixelSize)
{
    return ScaleFontSize(pixelSize, ScreenPpi());
}

double ScreenPpi()
{
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        if (QScreen *screen = app->primaryScreen())
            return screen->logicalDotsPerInch();
    return 96.0;
}
