#include "uExportFolder.h"

#include "uParams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace ExportFolder {

QString ShopExportFolder()
{
    return BaseFolder() + QStringLiteral("export/");
}

QString RememberedFileName()
{
    return BaseFolder() + QStringLiteral("conf/export-folder");
}

namespace {

QString rememberedFolder()
{
    QFile file(RememberedFileName());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString folder = QString::fromUtf8(file.read(4096)).trimmed();
    // Only a folder that is still there (a removed USB stick is not proposed).
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder) || !QFileInfo(folder).isDir())
        return {};
    return QDir::cleanPath(folder) + u'/';
}

} // namespace

QString Proposed()
{
    const QString remembered = rememberedFolder();
    if (!remembered.isEmpty())
        return remembered;
    const QString folder = ShopExportFolder();
    return QDir().mkpath(folder) ? folder : QString();
}

void Remember(const QString &savedFileName)
{
    const QString folder = QFileInfo(savedFileName).absolutePath();
    if (folder.isEmpty())
        return;
    QDir().mkpath(QFileInfo(RememberedFileName()).absolutePath());
    QSaveFile file(RememberedFileName());
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QDir::cleanPath(folder).toUtf8() + '\n');
    file.commit();
}

} // namespace ExportFolder
