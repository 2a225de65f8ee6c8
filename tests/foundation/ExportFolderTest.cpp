#include "TempShop.h"

#include "foundation/uExportFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The first save of a shop goes to its own export folder, made then; later saves go to the
// folder last saved into while it is there; each shop keeps its own.
TEST(ExportFolder, TheShopsExportFolderFirstThenTheFolderLastSavedIntoPerShop)
{
    QTemporaryDir elsewhere;
    {
        TempShop shop(false);
        const QString exportFolder = shop.path(QStringLiteral("export/"));
        EXPECT_FALSE(QFileInfo::exists(exportFolder));
        EXPECT_EQ(ExportFolder::Proposed(), exportFolder);
        EXPECT_TRUE(QFileInfo(exportFolder).isDir()) << "made on first use";
        EXPECT_NE(QDir(ExportFolder::Proposed()), QDir(QCoreApplication::applicationDirPath()));
        EXPECT_NE(QDir(ExportFolder::Proposed()), QDir::current());

        ExportFolder::Remember(elsewhere.filePath(QStringLiteral("일일 영업 일보.xlsx")));
        EXPECT_EQ(ExportFolder::Proposed(), QDir::cleanPath(elsewhere.path()) + u'/');
        EXPECT_TRUE(ExportFolder::RememberedFileName().startsWith(shop.base())) << "kept in the shop folder";

        // A folder that is gone (a removed stick) is not proposed.
        const QString gone = shop.path(QStringLiteral("stick/"));
        QDir().mkpath(gone);
        ExportFolder::Remember(gone + QStringLiteral("a.xlsx"));
        EXPECT_EQ(ExportFolder::Proposed(), QDir::cleanPath(gone) + u'/');
        QDir(gone).removeRecursively();
        EXPECT_EQ(ExportFolder::Proposed(), exportFolder);
    }
    TempShop other(false);
    EXPECT_EQ(ExportFolder::Proposed(), other.path(QStringLiteral("export/"))) << "another shop keeps its own";
}
