/*
 * Checks that HasAdminRights answers by whether the library folder can be made and written to,
 * with the folder's path in gSystemConfig set before each call.
 */
#include "TempShop.h"
#include "routines/uFunctionRights.h"
#include "foundation/uParams.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

TEST(AdminRights, AWritableLibraryFolderGrantsThemAndIsLeftClean)
{
    TempShop shop(false);
    EXPECT_TRUE(HasAdminRights());
    // Hidden entries are listed too, so a leftover trial file would be noticed under any name.
    EXPECT_TRUE(QDir(gSystemConfig.LibraryFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());

    // A missing folder is made, as the installation would need it.
    gSystemConfig.LibraryFolder = shop.path("programs/lib/");
    EXPECT_TRUE(HasAdminRights());
    EXPECT_TRUE(QFileInfo(shop.path("programs/lib")).isDir());
}

TEST(AdminRights, AFolderThatCannotBeMadeOrNamedDeniesThem)
{
    TempShop shop(false);
    shop.writeConfig(QStringLiteral("[Config]\n"));
    gSystemConfig.LibraryFolder = shop.path("conf/tolvia.conf/lib/"); // below a plain file
    EXPECT_FALSE(HasAdminRights());
    // An empty path must be refused and not taken for the current folder.
    gSystemConfig.LibraryFolder.clear();
    EXPECT_FALSE(HasAdminRights());
}
