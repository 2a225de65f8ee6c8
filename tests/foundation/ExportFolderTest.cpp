#include "TempShop.h"

#include "foundation/uExportFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

namespace {

void rememberAs(const QByteArray &text)
{
    QDir().mkpath(QFileInfo(ExportFolder::RememberedFileName()).absolutePath());
    QFile file(ExportFolder::RememberedFileName());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

} // namespace

// A remembered folder is proposed only while a file can be made in it; otherwise the shop's
// export folder is. The folder's name is kept as saved, blanks at its ends included.
TEST(ExportFolder, OnlyAFolderThatTakesAFileIsProposedUnderItsNameAsSaved)
{
    TempShop shop(false);
    const QString exportFolder = shop.path(QStringLiteral("export/"));
    QTemporaryDir elsewhere;
    const QString blanks = elsewhere.filePath(QStringLiteral(" 월말 정산 "));
    ASSERT_TRUE(QDir().mkpath(blanks));
    ExportFolder::Remember(blanks + QStringLiteral("/a.xlsx"));
    EXPECT_EQ(ExportFolder::Proposed(), blanks + u'/');

    QList<std::pair<QString, QString>> cases = {
        {QStringLiteral("/proc/self"), exportFolder},
        {QStringLiteral("/sys"), exportFolder},
        {blanks, blanks + u'/'},
    };
    const QString readOnly = elsewhere.filePath(QStringLiteral("read-only"));
    ASSERT_TRUE(QDir().mkpath(readOnly));
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                                    | QFile::ReadOther | QFile::ExeOther));
    // Mode 0555 keeps every user but the superuser from making a file there.
    cases.append({readOnly, ::geteuid() == 0 ? readOnly + u'/' : exportFolder});
    for (const auto &[remembered, proposed] : cases) {
        rememberAs(remembered.toUtf8() + '\n');
        EXPECT_EQ(ExportFolder::Proposed(), proposed) << remembered.toStdString();
    }
    EXPECT_TRUE(QDir(readOnly).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty())
        << "the trial leaves nothing behind";
}

// The setting is read only from a regular file and never waited on: a pipe under its name (no
// writer ever comes) gives the shop's export folder at once; a link under its name is replaced
// by the next folder kept, the file it leads to untouched.
TEST(ExportFolder, ASettingThatIsAPipeOrALinkIsNeitherWaitedOnNorWrittenThrough)
{
    TempShop shop(false);
    const QString setting = ExportFolder::RememberedFileName();
    QDir().mkpath(QFileInfo(setting).absolutePath());
    ASSERT_EQ(::mkfifo(QFile::encodeName(setting).constData(), 0644), 0);
    auto proposed = std::async(std::launch::async, [] { return ExportFolder::Proposed(); });
    const bool answered = proposed.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!answered) {
        // Let the waiting read go, so the test can end.
        const int writer = ::open(QFile::encodeName(setting).constData(), O_WRONLY | O_NONBLOCK);
        ::close(writer);
    }
    ASSERT_TRUE(answered) << "the proposal waited on the pipe";
    EXPECT_EQ(proposed.get(), shop.path(QStringLiteral("export/")));

    QTemporaryDir elsewhere;
    ExportFolder::Remember(elsewhere.filePath(QStringLiteral("a.xlsx")));
    EXPECT_TRUE(QFileInfo(setting).isFile()) << "the pipe gave way to the setting";
    EXPECT_EQ(ExportFolder::Proposed(), QDir::cleanPath(elsewhere.path()) + u'/');

    const QString database = shop.path(QStringLiteral("other.db3"));
    {
        QFile file(database);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("SQLite format 3, the shop rows");
    }
    QFile::remove(setting);
    ASSERT_TRUE(QFile::link(database, setting));
    ExportFolder::Remember(elsewhere.filePath(QStringLiteral("b.xlsx")));
    QFile file(database);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "SQLite format 3, the shop rows");
    EXPECT_FALSE(QFileInfo(setting).isSymLink());
    EXPECT_EQ(ExportFolder::Proposed(), QDir::cleanPath(elsewhere.path()) + u'/');
}
