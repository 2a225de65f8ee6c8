#include "uDesktopModule.h"

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

void *DesktopFunction(const char *name)
{
    // Loaded once and kept to the end of the process (RTLD_NODELETE): the Qt application object
    // it makes outlives any handle.
    static void *module = [] {
        const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
        const QString path = QFileInfo(exe).path() + QStringLiteral("/libparlun_desktop.so");
        return ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    }();
    return module ? ::dlsym(module, name) : nullptr;
}
