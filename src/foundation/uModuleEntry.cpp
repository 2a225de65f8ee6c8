#include "uModuleEntry.h"

#include "uLog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QMutex>
#include <QStringList>

#include <memory>
#include <vector>

namespace {

// A module stays loaded for the rest of the run; its handle is kept here rather than let go.
std::vector<std::unique_ptr<QLibrary>> &loadedModules()
{
    static std::vector<std::unique_ptr<QLibrary>> modules;
    return modules;
}

} // namespace

QFunctionPointer LoadModuleEntry(const QString &fileName, const QString &builtPath, const char *entry,
                                 const QString &unit)
{
    // A worker thread (a restore's cipher) may load a module while the main thread loads another.
    static QMutex loading;
    const QMutexLocker lock(&loading);
    QStringList candidates{QCoreApplication::applicationDirPath() + QStringLiteral("/lib/") + fileName};
    if (!builtPath.isEmpty())
        candidates << builtPath;
    QStringList failures;
    for (const QString &path : std::as_const(candidates)) {
        if (!QFileInfo::exists(path))
            continue;
        auto library = std::make_unique<QLibrary>(path);
        if (library->load()) {
            if (QFunctionPointer found = library->resolve(entry)) {
                loadedModules().push_back(std::move(library));
                return found;
            }
        }
        failures << library->errorString();
        library->unload();
    }
    WriteLog(failures.isEmpty() ? QStringLiteral("The module %1 is not installed").arg(fileName)
                                : failures.join(QStringLiteral("; ")),
             unit, QStringLiteral("Load"));
    return nullptr;
}
