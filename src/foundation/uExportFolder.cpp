#include "uExportFolder.h"

#include "uParams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The longest setting read: a path the system takes and its closing line break.
constexpr qsizetype kLongestSetting = 4097;

// The setting's text, only from a regular file: a pipe or a device under its name is not read
// (opened without waiting for a writer, then left), so a save never waits on it.
QByteArray settingText()
{
    const int fd = ::open(QFile::encodeName(RememberedFileName()).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArray text;
    struct stat file {};
    if (::fstat(fd, &file) == 0 && S_ISREG(file.st_mode)) {
        text.resize(kLongestSetting + 1);
        qsizetype read = 0;
        while (read < text.size()) {
            const ssize_t got = ::read(fd, text.data() + read, size_t(text.size() - read));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            read += got;
        }
        text.truncate(read > kLongestSetting ? 0 : read);
    }
    ::close(fd);
    return text;
}

// Whether a file can be made in the folder now: tried with a file of its own, removed at once.
bool takesAFile(const QString &folder)
{
    QTemporaryFile probe(folder + QStringLiteral(".tolvia-export-XXXXXX"));
    return probe.open();
}

QString rememberedFolder()
{
    QByteArray text = settingText();
    // The folder as it was saved: only the closing line break goes, a blank is part of the name.
    if (text.endsWith('\n'))
        text.chop(1);
    const QString folder = QString::fromUtf8(text);
    // Only a folder that is still there (a removed USB stick is not proposed) and takes a file.
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder) || !QFileInfo(folder).isDir())
        return {};
    QString proposed = QDir::cleanPath(folder);
    if (!proposed.endsWith(u'/'))
        proposed += u'/';
    return takesAFile(proposed) ? proposed : QString();
}

} // namespace

QString Proposed()
{
    const QString remembered = rememberedFolder();
    if (!remembered.isEmpty())
        return remembered;
    const QString folder = ShopExportFolder();
    return QDir().mkpath(folder) && takesAFile(folder) ? folder : QString();
}

void Remember(const QString &savedFileName)
{
    const QString folder = QFileInfo(savedFileName).absolutePath();
    if (folder.isEmpty())
        return;
    const QString setting = RememberedFileName();
    QDir().mkpath(QFileInfo(setting).absolutePath());
    // The setting is a file of its own: a link under its name goes (never the file it leads to
    // is replaced), as does a pipe; a folder there keeps the setting from being kept.
    const QFileInfo there(setting);
    if (there.isSymLink() || (there.exists() && !there.isFile() && !there.isDir()))
        QFile::remove(setting);
    QSaveFile file(setting);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QDir::cleanPath(folder).toUtf8() + '\n');
    file.commit();
}

} // namespace ExportFolder
