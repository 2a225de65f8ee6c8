/*
 * Paints a picture stretched over a widget without distorting its corners. The setters store the
 * picture and the patch position and schedule a repaint; paintEvent then composes the result in a
 * pixmap through DrawNinePatch and copies it to the widget, or fills a plain background when there
 * is no picture.
 */
#include "uVoNinePatchImagePanel.h"

#include <QPainter>
#include <QPixmap>

TNinePatchImagePanel::TNinePatchImagePanel(QWidget *parent)
    : QWidget(parent)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    // Qt does not fill the background itself, so paintEvent has to cover the whole widget on both
    // of its paths.
    setAutoFillBackground(false);
}

void TNinePatchImagePanel::SetPicture(const QImage &value)
{
    FPicture = value;
    update();
}

void TNinePatchImagePanel::SetPatchX(int value)
{
    FXPos = value;
    update();
}

void TNinePatchImagePanel::SetPatchY(int value)
{
    FYPos = value;
    update();
}

void TNinePatchImagePanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (FPicture.isNull()) {
        // A plain panel.
        painter.fillRect(rect(), palette().color(QPalette::Window));
        return;
    }
    QPixmap buffer(size());
    buffer.fill(Qt::white);
    {
        // The inner scope ends this painter before the pixmap is used as a source below.
        QPainter bufferPainter(&buffer);
        DrawNinePatch(bufferPainter, FPicture, FXPos, FYPos, size());
    }
    painter.drawPixmap(0, 0, buffer);
}

void DrawNinePatch(QPainter &painter, const QImage &picture, int patchX, int patchY, const QSize &size)
{
    try {
        const int sw = picture.width(), sh = picture.height();
        const int px = patchX, py = patchY;
        // A panel smaller than the picture gets no stretched parts; the corners overlap.
        const int eW = std::max(size.width() - sw, 0), eH = std::max(size.height() - sh, 0);
        // Start of the right and bottom parts. A 30x20 picture with patch (10, 8) on 100x50 gives
        // eW 70, eH 30, xR 80 and yB 38: the left 10 and right 20 columns keep their width around
        // a 70 wide middle.
        const int xR = size.width() - sw + px, yB = size.height() - sh + py;
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        // Source mode replaces pixels instead of blending them, so where parts overlap the last
        // one drawn counts. Both settings remain on the caller's painter.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        auto copy = [&](const QRect &target, const QRect &source) {
            // Empty parts are skipped, for example the left ones when patchX is 0.
            if (target.width() > 0 && target.height() > 0 && source.width() > 0 && source.height() > 0)
                painter.drawImage(target, picture, source);
        };
        copy(QRect(0, py, px, eH), QRect(0, py, px, 1));
        copy(QRect(xR, py, sw - px, eH), QRect(px, py, sw - px, 1));
        copy(QRect(px, py, eW, eH), QRect(px, py, 1, 1));
        copy(QRect(px, 0, eW, py), QRect(px, 0, 1, py));
        copy(QRect(px, yB, eW, sh - py), QRect(px, py, 1, sh - py));
        copy(QRect(px, py, eW, eH), QRect(px, py, 1, 1));
        copy(QRect(0, 0, px, py), QRect(0, 0, px, py));
        copy(QRect(xR, 0, sw - px, py), QRect(px, 0, sw - px, py));
        copy(QRect(0, yB, px, sh - py), QRect(0, py, px, sh - py));
        copy(QRect(xR, yB, sw - px, sh - py), QRect(px, py, sw - px, sh - py));
    } catch (...) {
        // The panel stays as drawn so far.
    }
}
