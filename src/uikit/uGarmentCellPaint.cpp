/*
 * Draws the pieces that the garment grids share into a cell, through the painter the caller hands
 * over. The drawing functions tell the caller where they ended, by the square they return or by
 * moving `right` on, so that the next piece or the name can be placed after them. Badges and
 * colour squares take their size from the painter's current font, which therefore has to be set
 * first. The pen is left changed afterwards. The one thing kept between calls is the store of
 * scaled pictures and of files that could not be read.
 */
#include "uGarmentCellPaint.h"

#include "foundation/uLog.h"
#include "foundation/uLogOnce.h"
#include "foundation/uParams.h"
#include "uColorConverter.h"
#include "uCss.h"
#include "uGridStyles.h"
#include "uScreenMetrics.h"
#include "uUiFonts.h"

#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QSet>

namespace GarmentCellPaint {

namespace {

const QColor kGradeColor(51, 122, 183);
const QColor kSetColor(92, 184, 92);

// The group pictures, read once per file and size: every visible goods cell paints one at
// every repaint.
QImage pictureOf(const QString &fileName, int side, const QString &unit)
{
    static QHash<QString, QImage> pictures;
    static QSet<QString> failed;
    // The side is part of the key, so another screen scale gets its own thumbnail. Entries stay
    // until the program ends: a file replaced meanwhile is not read again.
    const QString cacheKey = fileName + u'@' + QString::number(side);
    const auto known = pictures.constFind(cacheKey);
    if (known != pictures.constEnd())
        return known.value();
    // A file that failed once is not tried again at this size, which spares a disk access at every
    // repaint.
    if (failed.contains(cacheKey))
        return QImage();
    QImageReader reader(fileName);
    const QImage image = reader.read();
    if (image.isNull()) {
        failed.insert(cacheKey);
        WriteWarningOnce(QStringLiteral("%1: %2").arg(fileName, reader.errorString()), unit, QStringLiteral("DrawGoodImage"));
        return QImage();
    }
    // The proportions are kept, so the thumbnail can be smaller than the square one way: 200 x 100
    // at side 20 becomes 20 x 10, and DrawGoodPicture puts it 5 pixels down to centre it.
    const QImage thumbnail = image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    pictures.insert(cacheKey, thumbnail);
    return thumbnail;
}

} // namespace

int PictureSide()
{
    return ScaleWidth(27);
}

int GoodNameMark()
{
    return PictureSide() + 1;
}

QColor ColorOfHex(const QString &hex, const QColor &none)
{
    bool ok = false;
    // Blue comes first and red last, so "0000FF" is red. Digits beyond the lowest six are masked
    // off; text that is empty or no hexadecimal number gives `none`.
    const uint value = hex.toUInt(&ok, 16);
    return ok && !hex.isEmpty() ? ToQColor(TColor(value & 0xFFFFFF)) : none;
}

QFont RedCrossFont()
{
    const TGridStyle &style = GridStyles().cxFontAwesomeRedX;
    // The grid style's own font and colour come first; a style without a font family, or without a
    // valid colour in RedCrossColor, falls back to the defaults.
    return style.Font.family().isEmpty() ? IconFont(GetFontSize(13, 13, 15)) : style.Font;
}

QColor RedCrossColor()
{
    const TGridStyle &style = GridStyles().cxFontAwesomeRedX;
    return style.TextColor.isValid() ? style.TextColor : kRedColor;
}

QRect DrawGoodPicture(QPainter &painter, const QRect &cell, const QString &fileName, const QString &unit)
{
    const int side = PictureSide();
    const QRect picture(cell.left(), cell.top() + (cell.height() - side) / 2, side, side);
    painter.setPen(QPen(kFrameColor, 1));
    // The line is drawn whether or not there is a picture, so it runs on through the rows. A
    // square over x 100 to 126 has it at 129.
    const int separator = picture.left() + side + 2;
    painter.drawLine(separator, cell.top(), separator, cell.bottom());
    const QImage image = fileName.isEmpty() ? QImage() : pictureOf(gSystemConfig.ImageFolder + fileName, side, unit);
    if (!image.isNull())
        painter.drawImage(picture.topLeft() + QPoint((side - image.width()) / 2, (side - image.height()) / 2), image);
    return picture;
}

void DrawGoodBadges(QPainter &painter, const QRect &textArea, int &right, qint64 goodDiv, bool hurry, bool tie,
                    bool reRecv, bool tieLast)
{
    const QFontMetrics metrics(painter.font());
    // Draws one box 2 pixels after `right` and moves `right` to the first pixel behind it. From
    // 50, a text 20 wide gets a box at 52 of width 24 and leaves 76, so the next box starts at 78.
    const auto badge = [&](const QString &text, const QColor &color) {
        const int w = metrics.horizontalAdvance(text) + 4;
        const int h = metrics.height() + 4;
        const QRect box(right + 2, textArea.top() + (textArea.height() - h) / 2, w, h);
        QPainterPath path;
        path.addRoundedRect(QRectF(box).adjusted(-0.5, -0.5, 0.5, 0.5), 2, 2);
        painter.fillPath(path, color);
        painter.setPen(color);
        painter.drawPath(path);
        painter.setPen(Qt::white);
        painter.drawText(box, Qt::AlignCenter, text);
        right = box.left() + box.width();
    };
    // The range test also guards the index into grades, whose entry 0 is just a filler.
    if (goodDiv >= 1 && goodDiv <= 3) {
        static const QString grades[] = {QString(), QStringLiteral("고급"), QStringLiteral("명품"), QStringLiteral("아동")};
        badge(grades[goodDiv], kGradeColor);
    }
    if (hurry)
        badge(QStringLiteral("급"), kRedColor);
    if (tie && !tieLast)
        badge(QStringLiteral("묶음"), kSetColor);
    if (reRecv)
        badge(QStringLiteral("재"), kRedColor);
    if (tie && tieLast)
        badge(QStringLiteral("묶음"), kSetColor);
}

QRect DrawColorSquare(QPainter &painter, const QRect &cell, const QString &hex, bool centred, const QColor &frame)
{
    const int side = painter.fontMetrics().height() + 4;
    const int left = centred ? cell.left() + (cell.width() - side) / 2 : cell.left() + 2;
    const QRect square(left, cell.top() + (cell.height() - side) / 2, side, side);
    painter.fillRect(square, ColorOfHex(hex));
    painter.setPen(frame);
    // With a one pixel pen drawRect reaches a pixel beyond the rectangle's width and height; the
    // reduction keeps the frame inside the filled square.
    painter.drawRect(square.adjusted(0, 0, -1, -1));
    return square;
}

QRect DrawTagCell(QPainter &painter, const QRect &cell, const QRect &textArea, const QString &displayText,
                  const QString &tagColorHex, Qt::Alignment alignment, const QColor &frame, bool untaggedSquare)
{
    QRect square;
    QRect area = textArea;
    if (untaggedSquare || displayText != QStringLiteral("사용안함")) {
        square = DrawColorSquare(painter, cell, tagColorHex, false, frame);
        // right() is the square's last pixel: at 20 the text starts at 23, with 21 and 22 free.
        area.setLeft(square.right() + 3);
    }
    painter.setPen(Qt::black);
    // In a narrow column the square can use up the whole text area, and the width would turn
    // negative without the lower bound of 0.
    painter.drawText(area, int(alignment), painter.fontMetrics().elidedText(displayText, Qt::ElideRight, std::max(area.width(), 0)));
    return square;
}

QColor StatusColor(const QString &status, const QColor &other)
{
    // The codes are compared as text with their leading zero; "4" would get `other`.
    if (status == QStringLiteral("04"))
        return QColor(0, 0, 255);
    if (status == QStringLiteral("03"))
        return QColor(255, 0, 0);
    if (status == QStringLiteral("06"))
        return QColor(128, 0, 128);
    return other;
}

} // namespace GarmentCellPaint
