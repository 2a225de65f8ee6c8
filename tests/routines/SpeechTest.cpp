/*
 * Checks the wording of spoken tag notices and how they reach the speech program. A shell script
 * placed at lib/parlun stands in for that program and stores its arguments in a file; the tests
 * call TTSPlay, wait for that file and compare. The script has to be installed before TTSPlay is
 * called, and the last test leaves it out to see the failure logged.
 */
#include "QtPrinters.h"
#include "TempShop.h"
#include "WaitFor.h"
#include "routines/uFunctionSpeech.h"
#include "foundation/uLog.h"
#include "foundation/uParams.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// A speech program that writes the arguments it was started with, one a line, and nothing else.
void installFakeParlun(const TempShop &shop)
{
    QFile script(shop.path("lib/parlun"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The arguments go to a temporary file that is then renamed, so whoever waits for parlun.args
    // never reads a half-written one.
    script.write("#!/bin/sh\n"
                 "out=\"$(dirname \"$0\")/parlun.args\"\n"
                 "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$out.tmp\"\n"
                 "mv \"$out.tmp\" \"$out\"\n");
    // Closing flushes the script and ends write access; Linux refuses to execute a file still open
    // for writing.
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QStringList argumentsOf(const TempShop &shop)
{
    QStringList arguments;
    // The program runs on its own, so its output has to be waited for. If it never appears, the
    // empty list makes the caller's comparison fail.
    const bool started = WaitFor([&] { return QFile::exists(shop.path("lib/parlun.args")); });
    if (!started)
        return arguments;
    QFile file(shop.path("lib/parlun.args"));
    if (file.open(QIODevice::ReadOnly))
        arguments = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    return arguments;
}

} // namespace

TEST(SpokenNotices, TextsForDuplicatesAndCounts)
{
    struct Case
    {
        int count;
        bool duplicate;
        const char *expected;
    };
    // The duplicate flag matters only with a count of exactly 1; with 0 or 3 it changes nothing.
    // Counts from 2 to 10 are spoken as words, and from 11 on one phrase covers them all.
    const Case cases[] = {
        {1, true, "택번호 중복"},
        {1, false, "1234"},
        {0, false, "1234"},
        {0, true, "1234"},
        {2, false, "1234 포함 두건 조회"},
        {3, false, "1234 포함 세건 조회"},
        {3, true, "1234 포함 세건 조회"},
        {10, false, "1234 포함 열건 조회"},
        {11, false, "1234 포함 열건이상 조회"},
        {250, false, "1234 포함 열건이상 조회"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TTSSpeechText("1234", c.count, c.duplicate), QString::fromUtf8(c.expected)) << c.count << c.duplicate;
}

TEST(SpokenNotices, ParlunGetsVoiceTextRateAndVolumeAsSingleArguments)
{
    TempShop shop(false);
    installFakeParlun(shop);
    // Quotes, blanks and shell characters reach the program unchanged, as one argument.
    const QString text = QStringLiteral("1\"2 $(touch pwned); 3");
    ASSERT_TRUE(TTSPlay(text, 3, false));
    const QStringList arguments = argumentsOf(shop);
    EXPECT_EQ(arguments, QStringList({"-n", "eSpeak NG Korean (ko)", "-t", text + " 포함 세건 조회",
                                      "-s", "0", "-v", "100"}));
    EXPECT_FALSE(QFile::exists(shop.path("lib/pwned")));
}

TEST(SpokenNotices, TheVoiceComesFromTheSpeechSetting)
{
    TempShop shop(false);
    installFakeParlun(shop);
    // The voice name has blanks and brackets and must still arrive as the single argument after
    // -n.
    shop.writeConfig(QStringLiteral("[speech]\nvoice=eSpeak NG English (America) (en-us)\n"));
    ASSERT_TRUE(TTSPlay("1234", 1, false));
    const QStringList arguments = argumentsOf(shop);
    ASSERT_GE(arguments.size(), 2);
    EXPECT_EQ(arguments.at(1), "eSpeak NG English (America) (en-us)");
}

TEST(SpokenNotices, AMissingSpeechProgramIsLogged)
{
    TempShop shop(false);
    ConfigureLogger(shop.path("log/speech.log"), true);
    // Nothing was installed in lib, so the start fails and the caller gets false, not an
    // exception.
    EXPECT_FALSE(TTSPlay("1234", 1, true));
    CloseLogger();
    QFile log(shop.path("log/speech.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("uFunction.TTSPlay"));
}
