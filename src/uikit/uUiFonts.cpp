#include "uUiFonts.h"

#include "uColorConverter.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace {

const QString kIconFamily = QStringLiteral("FontAwesome");
const QString kIconFontFile = QStringLiteral("/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf");

QStringList textFamilies(const QString &family)
{
    QStringList families{family};
    for (const QString &fallback : {QStringLiteral("맑은 고딕"), QStringLiteral("Malgun Gothic"), QStringLiteral("NanumGothic")})
        if (!families.contains(fallback))
            families << fallback;
    return families;
}

} // namespace

void EnsureUiFonts()
{
    static bool done = false;
    if (done || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    done = true;
    if (!QFontDatabase::families().contains(kIconFamily))
        QFontDatabase::addApplicationFont(kIconFontFile);
}

QFont TextFont(int points, bool bold)
{
    return TextFont(gFontConfig.FontName, points, bold);
}

QFont TextFont(const QString &family, int points, bool bold)
{
    QFont font;
    font.setFamilies(textFamilies(family));
    font.setPointSize(std::max(points, 1));
    font.setBold(bold);
    return font;
}

QFont IconFont(int points)
{
    EnsureUiFonts();
    QFont font;
    font.setFamilies({kIconFamily});
    font.setPointSize(std::max(points, 1));
    return font;
}

QColor ToQColor(TColor color)
{
    switch (color) {
    case clBtnFace:
        return QColor(0xF0, 0xF0, 0xF0);
    case clActiveBorder:
        return QColor(0xB4, 0xB4, 0xB4);
    default:
        return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
    }
}
