/*
 * Exercises the configuration reader, the code texts, the clean-up of old log files and the log
 * writer against real files under a temporary shop folder. The configuration tests write a file,
 * call the reader and look at the global settings it filled and at the alerts a recording
 * presenter collected. The clean-up tests prepare files with chosen modification times before the
 * call, since age decides what happens to them. The writer tests configure the logger, write,
 * close it and only then read the file back.
 */
#include "RecordingPresenter.h"
#include "TempShop.h"
#include "foundation/uErrorCode.h"
#include "routines/uFunctionConfig.h"
#include "foundation/uLog.h"
#include "foundation/uParams.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Being void lets it use ASSERT, but a failed ASSERT leaves only this helper; the calling test
// runs on. The time is set last because writing content stamps the file with the present.
void writeFile(const QString &path, const QByteArray &content, const QDateTime &modified)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.flush(); // a later flush would stamp the file again
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

// A file that cannot be opened reads as empty, so comparing the result with a non-empty text also
// proves that the file exists.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(ConfigFile, AMissingFileKeepsTheDefaultsAndTurnsTheLocalBackupOff)
{
    TempShop shop;
    RecordingPresenter presenter;
    EXPECT_TRUE(gSystemConfig.LocalBackup); // the start-up default
    // A missing file counts as success and raises no alert, unlike one that is there but cannot be
    // read.
    EXPECT_TRUE(ReadConfigFile());
    EXPECT_FALSE(gSystemConfig.LocalBackup);
    EXPECT_FALSE(gSystemConfig.DataConv);
    EXPECT_EQ(gSystemConfig.LogHistoryCount, 7);
    EXPECT_EQ(gSystemConfig.LocalBackupFileKeepDay, 7);
    EXPECT_EQ(gSystemConfig.BackupFolder, shop.path("backup/"));
    EXPECT_EQ(gSystemConfig.WadrobeCount, 2000);
    EXPECT_TRUE(presenter.alerts.isEmpty());
}

TEST(ConfigFile, ValuesAreReadAndConvOfLowerCaseNStaysOff)
{
    TempShop shop;
    struct Case {
        const char *conv;
        bool expected;
    } cases[] = {{"N", false}, {"n", false}, {"Y", true}, {"yes", true}};
    for (const Case &c : cases) {
        shop.writeConfig(QString("[data]\nconv=%1\ntolvia=/old/tolvia.db3\n[log]\nhistory=30\n"
                                 "[backup]\nfolder=/mnt/usb/\nuse=y\nkeep=3\n[shop]\njoin_no=J0042\n")
                             .arg(c.conv));
        ASSERT_TRUE(ReadConfigFile());
        EXPECT_EQ(gSystemConfig.DataConv, c.expected) << c.conv;
    }
    // Every round wrote the same values apart from conv, so one look after the loop is enough for
    // the rest.
    EXPECT_EQ(gSystemConfig.TolviaDatabase, "/old/tolvia.db3");
    EXPECT_EQ(gSystemConfig.LogHistoryCount, 30);
    EXPECT_EQ(gSystemConfig.BackupFolder, "/mnt/usb/");
    EXPECT_TRUE(gSystemConfig.LocalBackup);
    EXPECT_EQ(gSystemConfig.LocalBackupFileKeepDay, 3);
    EXPECT_EQ(gLoginInfo.Join_No, "J0042");
}

TEST(ConfigFile, AMalformedNumberShowsCode9901AndKeepsWhatWasReadBefore)
{
    TempShop shop;
    RecordingPresenter presenter;
    shop.writeConfig("[data]\nconv=Y\n[log]\nhistory=seven\n[backup]\nkeep=3\n");
    EXPECT_FALSE(ReadConfigFile());
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts.front(), gCodes.GetCodeName(9901));
    // Values take effect as they are read and are not rolled back: conv, ahead of the bad history,
    // stays on, while the valid keep=3 behind it is never applied and the 7 remains.
    EXPECT_TRUE(gSystemConfig.DataConv);
    EXPECT_EQ(gSystemConfig.LocalBackupFileKeepDay, 7);
}

TEST(ConfigFile, AnUnreadableFileShowsCode9901)
{
    TempShop shop;
    RecordingPresenter presenter;
    QDir().mkpath(shop.path("conf/tolvia.conf")); // a folder where the file should be
    EXPECT_FALSE(ReadConfigFile());
    EXPECT_EQ(presenter.alerts.size(), 1);
}

TEST(ErrorCodes, TextsCarryTheirCodeAndLineBreaks)
{
    EXPECT_EQ(gCodes.GetCodeName(0), "요청하신 작업이 정상 처리됐습니다. [Code : 0]");
    EXPECT_EQ(gCodes.GetCodeName(13).count("\r\n"), 2);
    EXPECT_TRUE(gCodes.GetCodeName(3).endsWith("프로그램 종료 후 다시 시작하시기 바랍니다. [Code : 3]"));
    // This code is known but has an empty text, which leaves the leading space; an unknown code
    // such as 4242 throws instead.
    EXPECT_EQ(gCodes.GetCodeName(65535), " [Code : 65535]");
    EXPECT_THROW(gCodes.GetCodeName(4242), std::exception);
}

TEST(LogHousekeeping, OldDatedFilesGoAndYesterdaysLogGetsItsDate)
{
    TempShop shop;
    gSystemConfig.LogHistoryCount = 7;
    const QDateTime now = QDateTime::currentDateTime();
    const QString log = shop.path("log/");
    // With a history of 7 the limit is inclusive: the file of 8 days ago goes, the one of exactly
    // 7 days ago stays. All dates derive from one reading of the clock, so they agree with each
    // other.
    const QDateTime old = now.addDays(-8), cutOffDay = now.addDays(-7), recent = now.addDays(-2);
    writeFile(log + "톨비아.log." + old.toString("yyyyMMdd"), "old", old);
    writeFile(log + "톨비아.log." + cutOffDay.toString("yyyyMMdd"), "edge", cutOffDay);
    writeFile(log + "톨비아.log." + recent.toString("yyyyMMdd"), "recent", recent);
    // As old as the file that is removed, so its survival shows that age alone does not condemn a
    // file in this folder.
    writeFile(log + "other.txt", "keep", old);
    const QDateTime yesterday = now.addDays(-1);
    writeFile(LogFileName(), "yesterday\n", yesterday);

    ClearLogFiles();

    EXPECT_FALSE(QFile::exists(log + "톨비아.log." + old.toString("yyyyMMdd")));
    EXPECT_TRUE(QFile::exists(log + "톨비아.log." + cutOffDay.toString("yyyyMMdd")));
    EXPECT_TRUE(QFile::exists(log + "톨비아.log." + recent.toString("yyyyMMdd")));
    EXPECT_TRUE(QFile::exists(log + "other.txt"));
    EXPECT_FALSE(QFile::exists(LogFileName()));
    // The date added to the name is the day the log was last modified, not the day of the
    // clean-up, and the content moves along unchanged.
    EXPECT_EQ(readFile(log + "톨비아.log." + yesterday.toString("yyyyMMdd")), "yesterday\n");
}

TEST(LogHousekeeping, TodaysLogStaysWhereItIs)
{
    TempShop shop;
    writeFile(LogFileName(), "today\n", QDateTime::currentDateTime());
    ClearLogFiles();
    EXPECT_EQ(readFile(LogFileName()), "today\n");
}

TEST(Log, LinesCarryTimeLevelUnitAndRoutineAndNoLoggerMeansNothing)
{
    TempShop shop;
    // Closes whatever logger may be open, so that the next message has nowhere to go and must be
    // dropped without an exception.
    CloseLogger();
    EXPECT_NO_THROW(WriteLog("lost", "uFunction", "Nothing"));
    ConfigureLogger(LogFileName(), false);
    // The message holds a backslash and an n, not a line feed; the writer turns the pair into a
    // line break, and the second line carries no time or level. No level is passed, which gives
    // "fatal".
    WriteLog("first\\nsecond", "TBrandTable", "Insert");
    WriteLog("started", "tolviaM", "Main", TLogLevel::Info);
    WriteLog("detail", "tolviaM", "Main", TLogLevel::Debug);
    CloseLogger();
    const QString text = QString::fromUtf8(readFile(LogFileName()));
    const QStringList lines = text.split("\r\n").join("\n").split('\n', Qt::SkipEmptyParts);
    // Two lines from the first message and one from the Info message; the Debug message is left
    // out with the logger configured this way.
    ASSERT_EQ(lines.size(), 3) << text.toStdString();
    EXPECT_TRUE(QRegularExpression(R"(^\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}\] fatal - TBrandTable\.Insert first$)")
                    .match(lines[0]).hasMatch()) << lines[0].toStdString();
    EXPECT_EQ(lines[1], "second");
    EXPECT_TRUE(lines[2].endsWith("] info - tolviaM.Main started"));
    EXPECT_FALSE(text.contains("lost"));
}

TEST(Log, OutsideTextNeverStartsALineOfItsOwn)
{
    TempShop shop;
    ConfigureLogger(LogFileName(), false);
    // Shaped like a genuine line head, so it would pass for an entry if any break before it
    // survived.
    const QString forged = QStringLiteral("[2024-01-01 00:00:00.000] info - tolviaM.Main forged");
    // Control characters are escaped in any message; the text of a peer loses its backslash-n
    // pairs as well, while the program's own pairs still break the line.
    WriteLog(QStringLiteral("raw\r\n") + forged + QStringLiteral("\u2028") + forged, "THttpPost", "Execute");
    // LogOutsideText turns the peer's backslash into \x5C, so its a\n becomes a\x5Cn and no longer
    // breaks the line. The pair after "own" is outside that call and still does.
    WriteLog(QStringLiteral("own\\n") + LogOutsideText(QStringLiteral("a\\n") + forged + QStringLiteral("\t\u0085\\")),
             "TScheduler", "RecvDBBackup");
    CloseLogger();
    const QString text = QString::fromUtf8(readFile(LogFileName()));
    const QStringList lines = text.split("\r\n").join("\n").split('\n', Qt::SkipEmptyParts);
    // One line for the first message despite its CR, LF and U+2028, and two for the second, split
    // only at the program's own pair.
    ASSERT_EQ(lines.size(), 3) << text.toStdString();
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("THttpPost.Execute raw\\x0D\\x0A") + forged + QStringLiteral("\\u2028") + forged));
    EXPECT_TRUE(lines[1].endsWith("TScheduler.RecvDBBackup own"));
    EXPECT_EQ(lines[2], QStringLiteral("a\\x5Cn") + forged + QStringLiteral("\\x09\\x85\\x5C"));
}
