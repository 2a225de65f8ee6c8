// Draws the plain goods-group pictures a new shop starts with into an images folder:
//
//   tolvia_mkpictures FOLDER
//
// One picture per first-run goods group, under the name the group's row gives (c1.png, ...):
// a coloured tile with the group's name; beside it the "_on" picture the grids show for a
// garment with photos (the same tile with a camera mark), and none.png for a garment whose group
// has no picture. A shop's own pictures of the same names replace them.

#include "tables/master/uGoodGroupTable.h"

#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

constexpr int kSide = 128;

// Soft colours that keep white text readable; the shoe groups (type 01) share one of their own.
const QColor kPalette[] = {QColor(70, 130, 180), QColor(205, 92, 92), QColor(60, 160, 113), QColor(196, 140, 30),
                           QColor(123, 104, 190), QColor(38, 150, 160), QColor(190, 90, 140), QColor(110, 128, 60)};
const QColor kShoeColour(120, 95, 80);
const QColor kNoneColour(170, 176, 186);

QImage tile(const QColor &face, const QString &caption, bool withPhoto)
{
    QImage image(kSide, kSide, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(4, 4, kSide - 8, kSide - 8), 18, 18);
    painter.fillPath(shape, face);
    painter.setPen(Qt::white);
    // Long names ("오리털점퍼(거위)", "넥타이,머플러") break at their commas and brackets.
    QString text = caption;
    text.replace(u',', u'\n');
    text.replace(QStringLiteral("("), QStringLiteral("\n("));
    QFont font(QStringLiteral("NanumGothic"));
    font.setBold(true);
    const QRect box(10, 10, kSide - 20, kSide - 20);
    for (int pixels = 30; pixels >= 12; pixels -= 2) {
        font.setPixelSize(pixels);
        painter.setFont(font);
        const QRect needed = painter.boundingRect(box, Qt::AlignCenter | Qt::TextWordWrap, text);
        if (needed.width() <= box.width() && needed.height() <= box.height())
            break;
    }
    painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, text);
    if (withPhoto) {
        // A white disc with a camera (Font Awesome U+F030) in the lower right corner.
        const QRectF disc(kSide - 46, kSide - 46, 36, 36);
        painter.setBrush(Qt::white);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(disc);
        QFont glyph(QStringLiteral("FontAwesome"));
        glyph.setPixelSize(20);
        painter.setFont(glyph);
        painter.setPen(face);
        painter.drawText(disc, Qt::AlignCenter, QString(QChar(0xF030)));
    }
    painter.end();
    return image;
}

bool save(const QImage &image, const QString &folder, const QString &name)
{
    if (image.save(folder + u'/' + name))
        return true;
    std::fprintf(stderr, "tolvia_mkpictures: cannot write %s/%s\n", qPrintable(folder), qPrintable(name));
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tolvia_mkpictures FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    const QStringList &columns = TGoodGroupTable::InitialColumns();
    const int idxAt = columns.indexOf(QStringLiteral("Idx"));
    const int nameAt = columns.indexOf(QStringLiteral("Name"));
    const int typeAt = columns.indexOf(QStringLiteral("Group_Type"));
    const int imageAt = columns.indexOf(QStringLiteral("Image_Name"));
    bool ok = true;
    for (const QStringList &row : TGoodGroupTable::InitialRows()) {
        const QString imageName = row.at(imageAt).trimmed();
        if (imageName.isEmpty() || !imageName.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
            continue;
        const QColor face = row.at(typeAt) == QLatin1String("01")
                                ? kShoeColour
                                : kPalette[row.at(idxAt).toInt() % int(std::size(kPalette))];
        const QString onName = imageName.left(imageName.size() - 4) + QStringLiteral("_on.png");
        ok = save(tile(face, row.at(nameAt), false), folder, imageName) && ok;
        ok = save(tile(face, row.at(nameAt), true), folder, onName) && ok;
    }
    ok = save(tile(kNoneColour, QString(), false), folder, QStringLiteral("none.png")) && ok;
    ok = save(tile(kNoneColour, QString(), true), folder, QStringLiteral("none_on.png")) && ok;
    return ok ? 0 : 1;
}
