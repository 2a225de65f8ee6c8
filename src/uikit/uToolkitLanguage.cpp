/*
 * Loads Qt's Korean catalogue from the first folder where it loads and installs it, keeping the
 * translator in a static so that later calls return true at once.
 */
#include "uToolkitLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstallToolkitLanguage()
{
    static QTranslator *installed = nullptr;
    if (installed)
        return true;
    auto *translator = new QTranslator(QCoreApplication::instance());
    const QLocale korean(QLocale::Korean, QLocale::SouthKorea);
    // qt_ko is the toolkit's whole catalogue (the base widgets, the serial port, multimedia).
    for (const QString &folder : {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                  QCoreApplication::applicationDirPath() + QStringLiteral("/translations")}) {
        if (translator->load(korean, QStringLiteral("qt"), QStringLiteral("_"), folder) && QCoreApplication::installTranslator(translator)) {
            installed = translator;
            return true;
        }
    }
    // `installed` stays null on failure, so another call searches both folders again.
    delete translator;
    return false;
}
