#include "uModuleEntry.h"

#include "uLog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

QFunctionPointer LoadModuleEntry(const QString &fileName, const QString &builtPath, const char *entry,
                                 const QString &unit)
{
    QStringList candidates{QCoreApplication::applicationDirPath() + QStringLiteral("/lib/") + fileName};
    if (!builtPath.isEmpty())
        candidates << builtPath;
    QStringList failures;
    for (const QString &path : std::as_const(candidates)) {
        if (!QFileInfo::exists(path))
            continue;
        auto *library = new QLibrary(path);
        if (library->load()) {
            if (QFunctionPointer found = library->resolve(entry))
                return found;
        }
        failures << library->errorString();
        library->unload();
        delete library;
    }
    WriteLog(failures.isEmpty() ? QStringLiteral("The module %1 is not installed").arg(fileName)
                                : failures.join(QStringLiteral("; ")),
             unit, QStringLiteral("Load"));
    return nullptr;
}
