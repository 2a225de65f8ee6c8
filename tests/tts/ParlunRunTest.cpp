/*
 * Runs the real program through runParlun and judges it from outside: by exit code, standard
 * output and the files it leaves in a temporary folder. Most checks turn byte counts into time.
 * The Korean voice used throughout gives mono 16-bit sound at 22050 Hz, so 44100 bytes are one
 * second, and a WAV file's samples begin after a 46-byte header. Loudness from rms16 then tells
 * speech from silence. The tests need the sox tool and the eSpeak NG voices on the machine.
 */
#include "ParlunProcess.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace {

// The full name as the voice list prints it, used wherever a test must not depend on the locale's
// default voice.
const QString kKorean = QStringLiteral("eSpeak NG Korean (ko)");

// Reads four bytes, lowest first, so offset + 3 must lie inside the array. Each byte passes
// through quint8 before widening, otherwise a byte of 0x80 or more would smear ones over the
// higher bits. Example: 22 56 00 00 gives 0x5622 = 22050.
quint32 le32(const QByteArray &b, int offset)
{
    return quint32(quint8(b[offset])) | quint32(quint8(b[offset + 1])) << 8 | quint32(quint8(b[offset + 2])) << 16 |
           quint32(quint8(b[offset + 3])) << 24;
}

// A file that cannot be opened reads as empty, so a missing output fails the callers' size or
// content checks.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What sox reads from a WAV file: "channels rate bits seconds".
QString soxInfo(const QString &path)
{
    QProcess sox;
    sox.start(QStringLiteral("sox"), {QStringLiteral("--i"), QStringLiteral("-c"), path});
    sox.waitForFinished(10000);
    QString info = QString::fromUtf8(sox.readAllStandardOutput()).trimmed();
    // Each flag makes sox print a single value, hence one run per field. The order here, rate,
    // bits, duration, fixes the positions the callers index after splitting at spaces.
    for (const char *flag : {"-r", "-b", "-D"}) {
        QProcess next;
        next.start(QStringLiteral("sox"), {QStringLiteral("--i"), QString::fromLatin1(flag), path});
        next.waitForFinished(10000);
        info += u' ' + QString::fromUtf8(next.readAllStandardOutput()).trimmed();
    }
    return info;
}

} // namespace

TEST(ParlunRun, ErrorsAndExitCodes)
{
    QTemporaryDir dir;
    // Needed by the table row that speaks a subtitle file without naming an output file.
    QFile srt(dir.filePath("talk.srt"));
    ASSERT_TRUE(srt.open(QIODevice::WriteOnly));
    srt.write("1\r\n00:00:01,000 --> 00:00:02,000\r\nhello\r\n");
    srt.close();
    struct Case
    {
        QStringList arguments;
        QByteArray output;
        int exitCode;
    };
    // The messages are expected on standard output, each with a line break before and after it.
    // The last row is no error: -isb drops the bracketed text, nothing is left to speak, and the
    // exit code is 0.
    const Case cases[] = {
        {{"-n", "no such voice", "-t", "x", "-w", dir.filePath("a.wav")}, "\nError: voice not selected\n", 1},
        {{"-n", kKorean, "-f", dir.filePath("missing.txt")}, "\nError: file not found\n", 1},
        {{"-n", kKorean, "-t", "x", "-w", dir.filePath("no/such/folder/a.wav")}, "\nError: output folder not found\n", 1},
        {{"-n", kKorean, "-f", dir.filePath("talk.srt")}, "\nError: output file name not defined\n", 1},
        {{"-n", kKorean, "-t", "x", "-sub", "-w", dir.filePath("s.wav")}, "\nError: unknown format of subtitles\n", 1},
        {{"-m", "-n", "no such voice"}, "\nError: voice not selected\n", 1},
        {{"-n", kKorean, "-t", "[only a note]", "-isb", "-w", dir.filePath("n.wav")}, "", 0},
    };
    for (const Case &c : cases) {
        const ParlunResult r = runParlun(c.arguments);
        // Checked first because the output and exit code of a run that did not end within the time
        // limit mean nothing.
        ASSERT_TRUE(r.finished) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(r.out, c.output) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(r.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("n.wav"))) << "an empty text produces no audio";

    // Steering other copies alone prints nothing. Under a name of its own, so that the copies of
    // the tests beside this one are left alone.
    const QString program = dir.filePath("parlun-steer");
    ASSERT_TRUE(QFile::copy(parlunProgram(), program));
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Anything the renamed copy keeps under the runtime directory lands in the temporary folder,
    // apart from the user's session.
    environment.insert("XDG_RUNTIME_DIR", dir.path());
    // The runs follow one another and each has ended before the next begins, so these options find
    // no copy to steer, and that still counts as success.
    for (const char *option : {"-k", "-ka", "-pr"}) {
        const ParlunResult r = runParlun({QString::fromLatin1(option)}, {}, environment, program);
        EXPECT_EQ(r.out, "") << option;
        EXPECT_EQ(r.exitCode, 0) << option;
    }
}

TEST(ParlunRun, UsageListAndVoiceParameters)
{
    const ParlunResult usage = runParlun({});
    EXPECT_EQ(usage.exitCode, 0);
    EXPECT_TRUE(usage.out.startsWith("Vocalinda (Command Line Utility), version 1.55\n"));
    const ParlunResult list = runParlun({"-l"});
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_TRUE(list.out.startsWith("\nMicrosoft Speech Platform:\n"));
    EXPECT_TRUE(list.out.contains("\n  eSpeak NG Korean (ko)\n"));
    EXPECT_FALSE(list.out.contains("SAPI 4:"));
    // "korean" is only part of the voice's name and in another case, yet it selects the voice.
    const ParlunResult params = runParlun({"-m", "-n", "korean"});
    EXPECT_EQ(params.exitCode, 0);
    EXPECT_TRUE(params.out.contains("\nName: eSpeak NG Korean (ko)\nVendor: eSpeak NG\n"));
    EXPECT_TRUE(params.out.contains("\nLanguage: Korean\n"));
    EXPECT_TRUE(params.out.contains("\nSamples per second: 22050\n"));
    // 0x412 is 1042, the language code for Korean, so the voice is found without any name.
    const ParlunResult byLanguage = runParlun({"-m", "-id", "0x412"});
    EXPECT_TRUE(byLanguage.out.contains("\nName: eSpeak NG Korean (ko)\n"));
}

TEST(ParlunRun, WaveFileIsReadBySoxAsSpeechOfPlausibleLength)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("out.wav");
    const ParlunResult r = runParlun({"-n", kKorean, "-t", QString::fromUtf8("안녕하세요"), "-w", out});
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
    const QStringList info = soxInfo(out).split(u' ');
    // Stops the test here if a field is missing, since at(0) to at(3) are read next.
    ASSERT_EQ(info.size(), 4) << soxInfo(out).toStdString();
    EXPECT_EQ(info.at(0), "1");
    EXPECT_EQ(info.at(1), "22050");
    EXPECT_EQ(info.at(2), "16");
    const double seconds = info.at(3).toDouble();
    EXPECT_GT(seconds, 0.4);
    EXPECT_LT(seconds, 3.0);
    const QByteArray wav = readFile(out);
    // The RIFF size at offset 4 counts what follows it, so it is the file size less the 8 bytes of
    // the tag and the size itself.
    EXPECT_EQ(le32(wav, 4), quint32(wav.size() - 8));
    // The 46 bytes skipped are 12 for RIFF and WAVE, 8 + 18 for the format chunk and 8 for the
    // head of the data chunk. The loudness limit rules out a file of the right length that holds
    // only silence.
    EXPECT_GT(rms16(wav.mid(46)), 300.0);

    // -fr/-bt/-ch choose the format of the file.
    const QString stereo = dir.filePath("stereo.wav");
    // -fr is given in kHz, and 44 stands for 44100 Hz, not 44000.
    ASSERT_EQ(runParlun({"-n", kKorean, "-t", QString::fromUtf8("안녕하세요"), "-fr", "44", "-ch", "2", "-w", stereo}).exitCode, 0);
    EXPECT_TRUE(soxInfo(stereo).startsWith("2 44100 16 ")) << soxInfo(stereo).toStdString();
}

TEST(ParlunRun, StandardOutputHeaderAndSizes)
{
    QTemporaryDir dir;
    const QString text = QString::fromUtf8("세탁물이 준비되었습니다. 감사합니다.");
    const QString out = dir.filePath("ref.wav");
    ASSERT_EQ(runParlun({"-n", kKorean, "-t", text, "-w", out}).exitCode, 0);
    // The samples of the WAV file are the reference for the whole test; comparing them byte for
    // byte relies on the same text giving identical speech in every run.
    const QByteArray data = readFile(out).mid(46);
    ASSERT_GT(data.size(), 1000);

    const ParlunResult whole = runParlun({"-n", kKorean, "-t", text, "-o"});
    ASSERT_EQ(whole.exitCode, 0);
    ASSERT_EQ(whole.out.size(), 46 + data.size());
    EXPECT_EQ(whole.out.left(4), "RIFF");
    // 38 is the 46-byte header less its first 8 bytes. With 1000 bytes of samples the field would
    // hold 1038.
    EXPECT_EQ(le32(whole.out, 4), quint32(38 + data.size()));
    // The format chunk has 18 bytes rather than the common 16, which is why the samples start at
    // 46 and not 44.
    EXPECT_EQ(le32(whole.out, 16), 18u);
    EXPECT_EQ(le32(whole.out, 42), quint32(data.size()));
    EXPECT_EQ(whole.out.mid(46), data);

    const ParlunResult open = runParlun({"-n", kKorean, "-t", text, "-o", "--ignore-length"});
    ASSERT_EQ(open.out.size(), 46 + data.size());
    // With --ignore-length the header carries the sizes of an empty sound, 38 + 0 and 0, although
    // all the samples follow it.
    EXPECT_EQ(le32(open.out, 4), 38u);
    EXPECT_EQ(le32(open.out, 42), 0u);
    EXPECT_EQ(open.out.mid(46), data);

    // --raw leaves out the header altogether, so --ignore-length has no size fields left to
    // change.
    const ParlunResult raw = runParlun({"-n", kKorean, "-t", text, "-o", "--raw", "--ignore-length"});
    EXPECT_EQ(raw.out, data);

    // Standard input read to its end gives the same speech.
    const ParlunResult piped = runParlun({"-n", kKorean, "-i", "-o", "--raw"}, text.toUtf8());
    EXPECT_EQ(piped.out, data);

    // With a voice list, -o produces no audio.
    const ParlunResult listed = runParlun({"-n", kKorean, "-t", text, "-o", "-l"});
    EXPECT_TRUE(listed.out.startsWith("\nMicrosoft Speech Platform:\n"));
    EXPECT_FALSE(listed.out.contains("RIFF"));
}

TEST(ParlunRun, PauseTagsAndMalformedTags)
{
    QTemporaryDir dir;
    const QString pause = dir.filePath("pause.wav");
    ASSERT_EQ(runParlun({"-n", kKorean, "-t", "{{pause=2000}}", "-w", pause}).exitCode, 0);
    const QByteArray silence = readFile(pause).mid(46);
    // 2000 ms are 2 * 44100 = 88200 bytes; the tolerance of 0.05 s allows about 2200 bytes either
    // way.
    EXPECT_NEAR(silence.size() / 44100.0, 2.0, 0.05);
    EXPECT_LT(rms16(silence), 1.0);

    // A pause tag without a number is passed over; the text behind it is still spoken.
    const QString after = dir.filePath("after.wav");
    const QString plain = dir.filePath("plain.wav");
    ASSERT_EQ(runParlun({"-n", kKorean, "-t", QString::fromUtf8("{{pause=x}} 안녕하세요"), "-w", after}).exitCode, 0);
    ASSERT_EQ(runParlun({"-n", kKorean, "-t", QString::fromUtf8("안녕하세요"), "-w", plain}).exitCode, 0);
    // Guards the comparison below, which two missing or empty files would also pass.
    EXPECT_GT(readFile(after).size(), 46 + 10000);
    EXPECT_EQ(readFile(after).size(), readFile(plain).size());
}

TEST(ParlunRun, InsertedAudioIsConvertedToTheOutputFormat)
{
    QTemporaryDir dir;
    // One second of a mono 8-bit 8000 Hz tone, with a LIST chunk before its data.
    QByteArray tone;
    // Ten samples high and ten low make a 400 Hz square wave. Unsigned 8-bit sound rests at 128,
    // so 200 and 56 lie 72 above and below silence.
    for (int i = 0; i < 8000; ++i)
        tone.append(char(i % 20 < 10 ? 200 : 56));
    // Lengths are passed for the pieces with zero bytes, which would otherwise be cut short. The
    // fields are low byte first: 40 1f is 0x1f40 = 8000, used for the rate, the bytes per second
    // and the data size. The RIFF size is left at zero, so the sound has to be found by walking
    // the chunks, past LIST.
    QByteArray file = "RIFF" + QByteArray(4, '\0') + "WAVE" + QByteArray("fmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x40\x1f\0\0\x01\0\x08\0", 24) +
                      QByteArray("LIST\x04\0\0\0abcd", 12) + "data" + QByteArray("\x40\x1f\0\0", 4) + tone;
    // The extension is in capitals, as is the AUDIO tag below, so the test also covers names in
    // another case.
    const QString wav = dir.filePath("tone.WAV");
    QFile out(wav);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(file);
    out.close();
    const QString result = dir.filePath("joined.wav");
    const QString lrc = dir.filePath("joined.lrc");
    ASSERT_EQ(runParlun({"-n", kKorean, "-t", QStringLiteral("{{AUDIO=%1}}").arg(wav), "-w", result, "-lrc"}).exitCode, 0);
    const QByteArray joined = readFile(result).mid(46);
    // One second at 8000 Hz in 8 bits must come out as 22050 samples of 2 bytes. Bytes copied
    // without conversion would last only 8000 / 44100 = 0.18 s.
    EXPECT_NEAR(joined.size() / 44100.0, 1.0, 0.01);
    // Scaled to 16 bits the tone's level is 72 * 256 = 18432, so 5000 leaves ample room for
    // resampling.
    EXPECT_GT(rms16(joined), 5000.0);
    // Inserted audio gets a time stamp in the LRC file but has no words to put behind it.
    EXPECT_EQ(readFile(lrc), "[re:Vocalinda]\r\n[00:00.00]\r\n");
}

TEST(ParlunRun, LrcAndSrtBesideTheWave)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("talk.wav");
    const ParlunResult r =
        runParlun({"-n", kKorean, "-t", QString::fromUtf8("첫째 문장입니다. 둘째 문장입니다."), "-w", out, "-lrc", "-srt", "--srt-enc", "utf8"});
    ASSERT_EQ(r.exitCode, 0);
    const QStringList lrc = QString::fromUtf8(readFile(dir.filePath("talk.lrc"))).split("\r\n", Qt::SkipEmptyParts);
    // The heading line and one line for each of the two sentences.
    ASSERT_EQ(lrc.size(), 3);
    EXPECT_EQ(lrc.at(0), "[re:Vocalinda]");
    EXPECT_EQ(lrc.at(1), QString::fromUtf8("[00:00.00]첫째 문장입니다."));
    EXPECT_TRUE(lrc.at(2).endsWith(QString::fromUtf8("]둘째 문장입니다.")));
    // The first ten characters are the whole time stamp; the second sentence must not start at
    // zero like the first.
    EXPECT_NE(lrc.at(2).left(10), "[00:00.00]");
    const QByteArray srt = readFile(dir.filePath("talk.srt"));
    // The literal is split after \xBF because the digit 1 would otherwise be read as part of the
    // hex escape. The end time is left open after "0", so any end below ten seconds matches.
    EXPECT_TRUE(srt.startsWith("\xEF\xBB\xBF" "1\r\n00:00:00,000 --> 00:00:0"));
    EXPECT_TRUE(QString::fromUtf8(srt).contains(QString::fromUtf8("\r\n2\r\n")));
}

TEST(ParlunRun, SubtitlesStartAtTheirTimes)
{
    QTemporaryDir dir;
    const QString srt = dir.filePath("talk.srt");
    QFile file(srt);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QString::fromUtf8("1\r\n00:00:00,500 --> 00:00:01,500\r\n안녕하세요\r\n\r\n"
                                 "2\r\n00:00:04,000 --> 00:00:05,000\r\n감사합니다\r\n")
                   .toUtf8());
    file.close();
    const QString out = dir.filePath("talk.wav");
    const ParlunResult r = runParlun({"-n", kKorean, "-f", srt, "-w", out});
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
    // The window helper below converts seconds to whole samples first and doubles afterwards,
    // keeping offsets even. For 0.45 s that is 9922 samples and byte 19844; doubling first would
    // give 19845 and split a sample.
    const QByteArray pcm = readFile(out).mid(46);
    // Silence up to the first entry, speech from 0.5 s, silence again before 4 s, speech after it.
    auto window = [&](double from, double to) { return rms16(pcm.mid(qsizetype(from * 22050) * 2, qsizetype((to - from) * 22050) * 2)); };
    EXPECT_LT(window(0.0, 0.45), 1.0);
    EXPECT_GT(window(0.5, 1.2), 300.0);
    // Also shows that the first entry's speech has ended by 3 s, so the gap is filled with silence
    // up to the second entry's start.
    EXPECT_LT(window(3.0, 3.95), 1.0);
    EXPECT_GT(window(4.0, 4.6), 300.0);
    // The last entry is followed by a second of silence.
    EXPECT_GT(pcm.size(), 5 * 44100);
}

TEST(ParlunRun, OptionsFileBesideTheProgramAndVisemes)
{
    QTemporaryDir dir;
    // A name other than parlun proves that the options file is looked up by the name of the
    // running program.
    const QString program = dir.filePath("speaker");
    ASSERT_TRUE(QFile::copy(parlunProgram(), program));
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile cfg(dir.filePath("speaker.cfg"));
    ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
    const QString out = dir.filePath("cfg.wav");
    // The voice name has spaces but needs no quotes, as a value runs to the end of its line; the
    // quotes around the path are taken off.
    cfg.write(QStringLiteral("-n %1\r\n-w \"%2\"\r\n-t hello world\r\n").arg(kKorean, out).toUtf8());
    cfg.close();
    const QString visemes = dir.filePath("v.txt");
    // Only the viseme file is named here. Voice, output and text can come from nowhere but
    // speaker.cfg, so a run that missed it would fail the checks below.
    const ParlunResult r = runParlun({"-vs", visemes}, {}, QProcessEnvironment::systemEnvironment(), program);
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_GT(readFile(out).size(), 46 + 10000);
    const QStringList lines = QString::fromUtf8(readFile(visemes)).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 25);
    EXPECT_TRUE(lines.first().startsWith(QString::fromUtf8("\xEF\xBB\xBF# SP_VISEME_0")));
    EXPECT_TRUE(lines.contains("## hello"));
    EXPECT_TRUE(lines.contains("## world"));
    EXPECT_TRUE(lines.contains("[00:00:00,000] 0"));
    // Meaningful only after the two contains checks, because indexOf gives -1 for an absent line
    // and -1 would count as coming first.
    EXPECT_TRUE(lines.indexOf("## hello") < lines.indexOf("## world"));
}

TEST(ParlunRun, RatePausesVolumeAndPitch)
{
    QTemporaryDir dir;
    const QString text = QString::fromUtf8("첫째 문장입니다. 둘째 문장입니다.");
    // Raw output has no header, so its size divided by 44100 is the duration directly. EXPECT is
    // used because an ASSERT returns without a value and cannot stand in a lambda that returns
    // one.
    auto render = [&](const QStringList &extra) {
        const ParlunResult r = runParlun(QStringList({"-n", kKorean, "-t", text, "-o", "--raw"}) + extra);
        EXPECT_EQ(r.exitCode, 0) << extra.join(' ').toStdString();
        return r.out;
    };
    const QByteArray plain = render({});
    const double seconds = plain.size() / 44100.0;
    EXPECT_EQ(render({"-s", "15"}), plain) << "a rate outside -10..10 is the normal rate";
    EXPECT_EQ(render({"-s", "0", "-v", "100"}), plain) << "the main program's rate and volume are the defaults";
    EXPECT_EQ(render({"-p", "20"}), plain) << "a pitch outside -10..10 is ignored";
    // Speed is compared as a share of the normal duration, with margins wide enough not to depend
    // on the voice's exact timing.
    EXPECT_LT(render({"-s", "5"}).size() / 44100.0, seconds * 0.85);
    EXPECT_GT(render({"-s", "-5"}).size() / 44100.0, seconds * 1.2);
    EXPECT_NE(render({"-p", "8"}), plain);
    EXPECT_LT(rms16(render({"-v", "30"})), rms16(plain) * 0.5);
    EXPECT_EQ(render({"-v", "150"}), plain) << "a volume outside 0..100 is ignored";
    // A negative sentence pause neither shortens nor lengthens the speech; 0.001 s is about 44
    // bytes.
    EXPECT_NEAR(render({"-e", "-300"}).size() / 44100.0 - seconds, 0.0, 0.001);
    // 500 ms before and 250 ms after the speech add 0.75 s in total.
    EXPECT_NEAR(render({"-sb", "500", "-se", "250"}).size() / 44100.0 - seconds, 0.75, 0.02);
}

// Every part of the text is followed by the sentence pause, the line break at the end of the
// text (a part of blanks only) as well: two sentences and the end of their line, three pauses,
// whether the speech goes into a WAV file, to standard output or to the sound card.
TEST(ParlunRun, TheSentencePauseFollowsEveryPartUpToTheEndOfTheLine)
{
    QTemporaryDir dir;
    const QString text = QString::fromUtf8("첫째 문장입니다. 둘째 문장입니다.");
    const QString played = dir.filePath("played.raw");
    QProcessEnvironment card = QProcessEnvironment::systemEnvironment();
    // ALSA takes its configuration from this path, so the default device of these runs writes into
    // the played file.
    card.insert("ALSA_CONFIG_PATH", writeAlsaFileConfig(dir.path(), played));
    const struct
    {
        const char *name;
        // Takes extra options, runs the program once and gives the number of sample bytes, without
        // any header, so the three outputs can share one calculation.
        std::function<qint64(const QStringList &)> bytes; // of sound
    } outputs[] = {
        {"file", [&](const QStringList &extra) {
             const QString wav = dir.filePath("out.wav");
             EXPECT_EQ(runParlun(QStringList({"-n", kKorean, "-t", text, "-w", wav}) + extra).exitCode, 0);
             return qint64(readFile(wav).size() - 46);
         }},
        {"standard output", [&](const QStringList &extra) {
             return qint64(runParlun(QStringList({"-n", kKorean, "-t", text, "-o", "--raw"}) + extra).out.size());
         }},
        {"sound card", [&](const QStringList &extra) {
             // Removes the capture of the run before, so the size read afterwards can only be this
             // run's sound.
             QFile::remove(played);
             EXPECT_EQ(runParlun(QStringList({"-n", kKorean, "-t", text}) + extra, {}, card).exitCode, 0);
             return qint64(readFile(played).size());
         }},
    };
    for (const auto &output : outputs) {
        SCOPED_TRACE(output.name);
        const qint64 plain = output.bytes({});
        // At least half a second of sound, so that the difference below is not taken from a run
        // that produced nothing.
        ASSERT_GT(plain, 44100 / 2);
        // Three pauses of 300 ms make 0.9 s. If the part at the end of the line had none, the
        // difference would be 0.6 s.
        EXPECT_NEAR((output.bytes({"-e", "300"}) - plain) / 44100.0, 0.9, 0.02);
    }
}

TEST(ParlunRun, DefaultVoiceOfTheLocaleAndDeletedInput)
{
    QTemporaryDir dir;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL and LC_MESSAGES take precedence over LANG, so either one left set by the machine
    // would hide the values tried here.
    environment.remove("LC_ALL");
    environment.remove("LC_MESSAGES");
    environment.insert("LANG", "ko_KR.UTF-8");
    const ParlunResult korean = runParlun({"-m"}, {}, environment);
    EXPECT_TRUE(korean.out.contains("\nName: eSpeak NG Korean (ko)\n")) << korean.out.toStdString();
    // A locale that names no language falls back to the American English voice.
    environment.insert("LANG", "C.UTF-8");
    const ParlunResult english = runParlun({"-m"}, {}, environment);
    EXPECT_TRUE(english.out.contains("\nName: eSpeak NG English (America) (en-us)\n")) << english.out.toStdString();

    const QString input = dir.filePath("notice.txt");
    QFile file(input);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QString::fromUtf8("세탁물이 준비되었습니다.").toUtf8());
    file.close();
    const QString out = dir.filePath("notice.wav");
    // The environment still has the C locale and no voice is named, so the English default voice
    // reads this text. With -df the input file is gone after a successful run.
    ASSERT_EQ(runParlun({"-f", input, "-df", "-w", out}, {}, environment).exitCode, 0);
    EXPECT_FALSE(QFile::exists(input));
    EXPECT_GT(readFile(out).size(), 46 + 10000);
}

TEST(ParlunRun, SubtitleFittingRaisesTheRate)
{
    QTemporaryDir dir;
    const QString srt = dir.filePath("fast.srt");
    QFile file(srt);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first entry has far more text than its two seconds can hold, and the second is due at 3
    // s. Without fitting, the overrun delays the second entry and lengthens the whole output.
    file.write(QString::fromUtf8("1\r\n00:00:00,000 --> 00:00:02,000\r\n"
                                 "세탁물이 모두 준비되었습니다. 오늘 오후 다섯 시까지 찾아가시면 됩니다.\r\n\r\n"
                                 "2\r\n00:00:03,000 --> 00:00:04,000\r\n감사합니다\r\n")
                   .toUtf8());
    file.close();
    auto seconds = [&](const QStringList &extra) {
        const ParlunResult r = runParlun(QStringList({"-n", kKorean, "-f", srt, "-o", "--raw"}) + extra);
        EXPECT_EQ(r.exitCode, 0);
        return r.out.size() / 44100.0;
    };
    const double plain = seconds({});
    // -sf allows the rate to be raised and -sm sets the highest rate it may reach.
    const double fitted = seconds({"-sf", "-sm", "10"});
    const double capped = seconds({"-sf", "-sm", "0"});
    EXPECT_GT(plain, 5.5) << "the first entry runs past the second's start";
    // Fitting must save more than 1.5 s, well above the 0.1 s tolerated for the capped run below.
    EXPECT_LT(fitted, plain - 1.5);
    EXPECT_NEAR(capped, plain, 0.1) << "a maximum rate of 0 leaves the rate as it is";
}
