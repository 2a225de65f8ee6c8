#include "uUiFonts.h"

#include "uColorConverter.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>

#include <fontconfig/fontconfig.h>

#include <thread>

namespace {

// The Korean families the screens name. They hold the Latin letters, digits and punctuation as
// well, but their font configuration lists no Latin language among theirs.
const char *const kKoreanUiFamilies[] = {"맑은 고딕", "Malgun Gothic", "NanumGothic", "굴림체", "GulimChe", "NanumGothicCoding"};

bool isKoreanUiFamily(FcPattern *font)
{
    FcChar8 *name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        for (const char *family : kKoreanUiFamilies)
            if (qstrcmp(reinterpret_cast<const char *>(name), family) == 0)
                return true;
    return false;
}

bool holdsPrintableAscii(FcPattern *font)
{
    FcCharSet *chars = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch)
        return false;
    for (FcChar32 c = 0x20; c <= 0x7E; ++c)
        if (!FcCharSetHasChar(chars, c))
            return false;
    return true;
}

// Qt shares one loaded font between the Hangul of a caption and its digits and punctuation
// only when the family is known to write Latin; otherwise it loads every size and weight twice,
// and each load asks the font configuration for its rendering settings. The Korean families
// that do hold every printable ASCII character are listed as writing English too: the glyphs
// drawn are the same, loaded once. Runs on the main thread before Qt first reads the fonts.
void countLatinAmongTheKoreanUiFamilies()
{
    FcFontSet *fonts = FcConfigGetFonts(nullptr, FcSetSystem);
    if (!fonts)
        return;
    const auto english = reinterpret_cast<const FcChar8 *>("en");
    for (int i = 0; i < fonts->nfont; ++i) {
        FcPattern *font = fonts->fonts[i];
        FcLangSet *languages = nullptr;
        if (FcPatternGetLangSet(font, FC_LANG, 0, &languages) != FcResultMatch
            || FcLangSetHasLang(languages, english) != FcLangDifferentLang || !isKoreanUiFamily(font)
            || !holdsPrintableAscii(font))
            continue;
        // A font read from the configuration's cache cannot be changed: a copy takes its place.
        FcPattern *listed = FcPatternDuplicate(font);
        FcLangSet *withEnglish = FcLangSetCopy(languages);
        FcLangSetAdd(withEnglish, english);
        FcPatternDel(listed, FC_LANG);
        FcPatternAddLangSet(listed, FC_LANG, withEnglish);
        FcLangSetDestroy(withEnglish);
        fonts->fonts[i] = listed;
        FcPatternDestroy(font);
    }
}

// The thread that reads the font configuration; joined before the first font is made, or at
// the end of a program that made none.
class TFontConfigurationReader
{
public:
    void Start()
    {
        if (!m_thread.joinable() && !m_ready)
            m_thread = std::thread([] { FcInit(); });
    }
    // The configuration read, and the Korean families listed as writing Latin.
    void Await()
    {
        if (m_thread.joinable())
            m_thread.join();
        if (m_ready)
            return;
        m_ready = true;
        FcInit();
        countLatinAmongTheKoreanUiFamilies();
    }
    ~TFontConfigurationReader()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::thread m_thread;
    bool m_ready = false;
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
