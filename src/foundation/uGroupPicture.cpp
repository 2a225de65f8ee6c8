#include "uGroupPicture.h"

namespace {

constexpr qint64 kGroupOf999 = 999;

} // namespace

QString GroupPictureName(const QString &groupImageName, qint64 groupIdx, bool withPhoto)
{
    QString file = groupImageName.trimmed();
    if (file.isEmpty())
        file = groupIdx == kGroupOf999 ? QStringLiteral("kq.png") : QStringLiteral("none.png");
    // The name comes from the shop's data: only a bare file name inside the images folder.
    if (file.contains(u'/') || file.contains(u'\\') || file.contains(QStringLiteral("..")) || file.contains(u':'))
        return QString();
    if (withPhoto) {
        const qsizetype at = file.indexOf(QStringLiteral(".png"), 0, Qt::CaseInsensitive);
        if (at >= 0)
            file.replace(at, 4, QStringLiteral("_on.png"));
    }
    return file;
}
