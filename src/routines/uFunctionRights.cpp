/*
 * Finds out whether the library folder is writable by creating a temporary file there, not by
 * reading permissions.
 */
#include "uFunctionRights.h"

#include "foundation/uParams.h"

#include <QDir>
#include <QTemporaryFile>

bool HasAdminRights()
{
    const QString folder = gSystemConfig.LibraryFolder;
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return false;
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".rights-XXXXXX")));
    return probe.open(); // removed again when the probe goes
}
