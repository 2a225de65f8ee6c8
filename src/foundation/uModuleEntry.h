#pragma once

#include <QString>

// The entry of a module the program loads when a screen first needs it (libtolvia_camera.so,
// libtolvia_charts.so), so that the libraries only that screen uses are not loaded at start.
// The module is looked for in the runnable folder's lib/ beside the program, then at builtPath,
// where the build put it (the tests run from their own folders; empty for none). A module found
// stays loaded to the end: its code serves everything it makes. Null, with the reason written to
// the log under unit, when no candidate has the entry.
QFunctionPointer LoadModuleEntry(const QString &fileName, const QString &builtPath, const char *entry,
                                 const QString &unit);

// The same, typed as the module's header declares its entry. A caller keeps the result in a
// function-local static, so that the module is looked for once.
template <typename Entry>
Entry LoadTypedModuleEntry(const char *fileName, const char *builtPath, const char *entry, const QString &unit)
{
    return reinterpret_cast<Entry>(
        LoadModuleEntry(QString::fromUtf8(fileName), QString::fromUtf8(builtPath), entry, unit));
}
