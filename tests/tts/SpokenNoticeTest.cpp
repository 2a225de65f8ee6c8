/*
 * Plays a notice through the real program and compares the sound with what its voices make of the
 * same text. An ALSA configuration sends the sound to a file instead of a card. TTSPlay starts the
 * shop's own copy of the program, and the test waits until that copy has gone before it reads the
 * file.
 */
#include "ParlunProcess.h"
#include "TempShop.h"
#include "WaitFor.h"
#include "routines/uFunctionSpeech.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Copies of the program at path that are still running.
bool anyRunning(const QString &path)
{
    // /proc gives the program's path with its links resolved, so the path looked for must be
    // resolved too.
    const QString target = QFileInfo(path).canonicalFilePath();
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        entry.toInt(&number);
        if (number && QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(entry)) == target)
            return true;
    }
    return false;
}

} // namespace

TEST(SpokenNotices, TheRealParlunSpeaksTheNoticeInKorean)
{
    TempShop shop(false);
    ASSERT_TRUE(QFile::copy(parlunProgram(), shop.path("lib/parlun")));
    QFile::setPermissions(shop.path("lib/parlun"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The shop's conf has no [speech] section: the default voice speaks.
    shop.writeConfig(QStringLiteral("[launch]\ntoken=x\n"));
    const QString played = shop.path("played.raw");
    const QByteArray previous = qgetenv("ALSA_CONFIG_PATH");
    qputenv("ALSA_CONFIG_PATH", writeAlsaFileConfig(shop.base(), played).toUtf8());
    const bool started = TTSPlay(QStringLiteral("1234"), 3, false);
    // Put back before the first ASSERT, which would leave the function and let later tests inherit
    // the setting. An empty value counts as unset.
    if (previous.isEmpty())
        qunsetenv("ALSA_CONFIG_PATH");
    else
        qputenv("ALSA_CONFIG_PATH", previous);
    ASSERT_TRUE(started);
    // The file must appear first: before the program starts, nothing is running either, and the
    // second wait would end at once.
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(played); }, 20000));
    ASSERT_TRUE(WaitFor([&] { return !anyRunning(shop.path("lib/parlun")); }, 30000));

    QFile file(played);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pcm = file.readAll();
    EXPECT_GT(pcm.size(), 22050 * 2) << "at least a second of speech";
    EXPECT_GT(rms16(pcm), 300.0) << "the samples are not silent";

    // What was played is the Korean voice's speech of the notice, not another voice's.
    const QString notice = TTSSpeechText(QStringLiteral("1234"), 3, false);
    // The same arguments as for TTSPlay give the same text, so the samples can be compared byte
    // for byte.
    const ParlunResult korean = runParlun({"-n", "eSpeak NG Korean (ko)", "-t", notice, "-o", "--raw"});
    const ParlunResult english = runParlun({"-n", "eSpeak NG English (America) (en-us)", "-t", notice, "-o", "--raw"});
    EXPECT_EQ(pcm, korean.out);
    EXPECT_NE(pcm, english.out);
}
