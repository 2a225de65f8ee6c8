#include "uUiFonts.h"

#include "uColorConverter.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>

#include <fontconfig/fontconfig.h>

#include <thread>

namespace {

// The thread that reads the font configuration; joined before the first font is made, or at
// the end of a program that made none.
class TFontConfigurationReader
{
public:
    void Start()
    {
        if (!m_thread.joinable())
            m_thread = std::thread([] { FcInit(); });
    }
    void Await()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    ~TFontConfigurationReader() { Await(); }

private:
    std::thread m_thread;
};

TFontConfigurationReader &fontConfigurationReader()
{
    static TFontConfigurationReader reader;
    return reader;
}

const QString kIconFamily = QStringLiteral("FontAwesome");
const QString kIconFontFile = QStringLiteral("/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf");

QStringList wantedFamilies(const QString &family)
{
    QStringList families{family};
    for (const QString &fallback : {QStringLiteral("맑은 고딕"), QStringLiteral("Malgun Gothic"), QStringLiteral("NanumGothic")})
        if (!families.contains(fallback))
            families << fallback;
    return families;
}

// The wanted families this system has, in their order, looked up once per family name: every
// font of a new size or weight would otherwise ask the system's font configuration again about
// each family it does not have before it reaches one it has. When it has none of them the whole
// list goes, for the system to choose.
QStringList textFamilies(const QString &family)
{
    const QStringList wanted = wantedFamilies(family);
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return wanted;
    // Fonts are made on the main thread only.
    static QHash<QString, QStringList> resolved;
    const auto found = resolved.constFind(family);
    if (found != resolved.constEnd())
        return *found;
    fontConfigurationReader().Await();
    const QStringList installed = QFontDatabase::families();
    QStringList present;
    for (const QString &name : wanted)
        if (installed.contains(name, Qt::CaseInsensitive))
            present << name;
    return *resolved.insert(family, present.isEmpty() ? wanted : present);
}

} // namespace

void StartReadingFontConfiguration()
{
    fontConfigurationReader().Start();
}

void EnsureUiFonts()
{
    static bool done = false;
    if (done || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    done = true;
    fontConfigurationReader().Await();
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
