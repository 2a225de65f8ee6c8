#include "uParlun.h"

#include "uAlsaOut.h"
#include "uClipboard.h"
#include "uConsole.h"
#include "uCopyControl.h"
#include "uDictionaries.h"
#include "uEspeakEngine.h"
#include "uOptions.h"
#include "uSpeak.h"
#include "uSubtitles.h"
#include "uTextUtils.h"
#include "uVoices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

#include <memory>
#include <unistd.h>

namespace {

QString programPath()
{
    const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    return exe;
}

bool readAllStdin(QByteArray &bytes)
{
    char buffer[4096];
    while (true) {
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof(buffer));
        if (n == 0)
            return true;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.append(buffer, n);
    }
}

void printVoiceList()
{
    PrintLine();
    const struct
    {
        const QList<TEngineVoice> *list;
        const char *header;
    } engines[] = {{&Sapi4Voices, "SAPI 4:"}, {&Sapi5Voices, "SAPI 5:"}, {&PlatformVoices, "Microsoft Speech Platform:"}};
    for (const auto &engine : engines) {
        if (engine.list->isEmpty())
            continue;
        PrintLine(QString::fromLatin1(engine.header));
        for (const TEngineVoice &voice : *engine.list)
            PrintLine(QStringLiteral("  ") + voice.ListedName);
    }
}

void printDeviceList()
{
    PrintLine();
    const QList<TAudioDevice> devices = ListAudioDevices();
    for (int i = 0; i < devices.size(); ++i)
        PrintLine(QStringLiteral("%1: %2").arg(i + 1).arg(devices.at(i).Description));
}

// The folder part of a file name: everything before the last separator; empty counts as present.
bool outputFolderExists(const QString &fileName)
{
    const qsizetype slash = fileName.lastIndexOf(u'/');
    if (slash <= 0)
        return true;
    return QFileInfo(fileName.left(slash)).isDir();
}

QString withExtension(const QString &fileName, const QString &extension)
{
    const QFileInfo info(fileName);
    QString base = fileName;
    if (!info.suffix().isEmpty())
        base.chop(info.suffix().size() + 1);
    return base + extension;
}

// An LRC or SRT file is written only where a name for it exists; its lines hold at least 15 characters.
void prepareSideFile(bool &create, QString &fileName, int &maxLength, const QString &extension)
{
    const QString &output = gSettings.Run.OutputFileName;
    if (create && output.isEmpty() && fileName.isEmpty())
        create = false;
    if (!create)
        return;
    maxLength = qMax(15, maxLength);
    if (fileName.isEmpty())
        fileName = withExtension(output, extension);
}

} // namespace

int RunParlun(int argc, char **argv)
{
    InstallStopHandler();
    SetConsoleTitle(QStringLiteral("vocalinda"));

    // 1-2: settings from the options file, then the command line.
    gSettings = TSettings();
    TSettings &s = gSettings;
    TRunOptions &o = s.Run;
    const QString ownPath = programPath();
    {
        QFile options(OptionsFileName(ownPath));
        if (options.exists() && options.open(QIODevice::ReadOnly))
            ReadOptionsFile(s, SplitLines(DecodeText(options.readAll())));
    }
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    ReadCommandLine(s, arguments);

    // 4.
    if (o.KillOthers)
        o.KillActive = false;
    // 6.
    TextLines.clear();
    if (o.TextSource == tsClipboard)
        TextLines = SplitLines(ClipboardText(argc, argv));
    // 7.
    o.SentencePause = qMax(0, o.SentencePause);
    o.ParagraphPause = qMax(0, o.ParagraphPause);
    if (s.Voice.UseVolume && (s.Voice.Volume < 0 || s.Voice.Volume > 100))
        s.Voice.UseVolume = false;
    o.WordPositionsNeeded = o.CreateLrc || o.CreateSrt;

    // 8: the other copies.
    std::unique_ptr<TMsgReceiver> receiver;
    if (o.PauseResumeOthers)
        PauseResumeOthers();
    if (o.KillOthers) {
        KillOtherCopies(true);
    } else {
        if (o.KillActive)
            KillOtherCopies(false);
        if (o.WaitInQueue) {
            StopAware = 1;
            WaitForOtherCopies(nullptr);
            StopAware = 0;
            if (StopRequested)
                return 0;
        }
    }

    // 9-10.
    const bool nothingToRead = (o.TextSource == tsFile && o.InputFileName.isEmpty()) ||
                               (o.TextSource == tsCommandLine && o.CommandText.isEmpty());
    if (o.ShowUsage) {
        PrintText(UsageText());
        return ExitCode;
    }
    TEspeakEngine engine;
    gEngine = &engine;
    if (nothingToRead) {
        if (o.ListVoices || o.ListDevices || o.ShowVoiceParams) {
            if (o.ShowVoiceParams) {
                if (!ChooseVoice(gEngine, o.VoiceQuery, o.LanguageId, true, gChosenVoice)) {
                    ReportError(QStringLiteral("Error: voice not selected"));
                    return ExitCode;
                }
            } else {
                TEngineVoice none;
                ChooseVoice(gEngine, QStringLiteral("\x01"), 0, true, none);
            }
            if (o.ListVoices)
                printVoiceList();
            if (o.ListDevices)
                printDeviceList();
            if (o.ShowVoiceParams) {
                if (!SetUpPlatformVoice()) {
                    ReportError(QStringLiteral("Error: voice not initialized"));
                    return ExitCode;
                }
                PrintVoiceParams();
            }
        } else if (!o.KillOthers && !o.KillActive && !o.PauseResumeOthers) {
            PrintText(UsageText());
        }
        return ExitCode;
    }

    // 11.
    if (!ChooseVoice(gEngine, o.VoiceQuery, o.LanguageId, o.ListVoices || o.ListDevices, gChosenVoice)) {
        ReportError(QStringLiteral("Error: voice not selected"));
        return ExitCode;
    }
    s.Voice.VoiceName = gChosenVoice.ListedName;
    if (o.ListVoices)
        printVoiceList();
    if (o.ListDevices)
        printDeviceList();

    // 12: the text.
    if (o.TextSource == tsFile) {
        QFile file(o.InputFileName);
        if (!file.exists()) {
            ReportError(QStringLiteral("Error: file not found"));
            return ExitCode;
        }
        if (!file.open(QIODevice::ReadOnly)) {
            ReportError(QStringLiteral("Error: file reading error"));
            return ExitCode;
        }
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            ReportError(QStringLiteral("Error: file reading error"));
            return ExitCode;
        }
        TextLines = SplitLines(DecodeText(bytes, o.InputEncodingSet ? o.InputEncoding : -1));
    } else if (o.TextSource == tsStdin) {
        QByteArray bytes;
        if (!readAllStdin(bytes)) {
            ReportError(QStringLiteral("Error: stdin reading error"));
            return ExitCode;
        }
        ::close(STDIN_FILENO);
        TextLines = SplitLines(DecodeText(bytes, o.InputEncodingSet ? o.InputEncoding : -1));
    } else if (o.TextSource == tsCommandLine) {
        if (o.TextFromCommandLine && o.InputEncodingSet && o.InputEncoding == 1) {
            QStringEncoder toSystem(QStringConverter::System);
            const QByteArray bytes = toSystem(JoinLines(SplitLines(o.CommandText)));
            TextLines = SplitLines(DecodeText(bytes, 1));
        } else {
            TextLines = SplitLines(o.CommandText);
        }
    }

    // 13.
    if (!o.LineSelections.isEmpty())
        TextLines = SelectLines(TextLines, o.LineSelections);
    TextLines = FilterText(TextLines, o);
    if (TextLines.isEmpty())
        return ExitCode;

    // 14-16.
    LoadDictionaries(o.DictionaryFiles);
    if (o.DeviceNameSet)
        o.DeviceIndex = FindAudioOutput(o.DeviceName, ListAudioDevices());
    if (EngineKind != ekPlatform || !SetUpPlatformVoice()) {
        ReportError(QStringLiteral("Error: voice not initialized"));
        return ExitCode;
    }
    if (o.ShowVoiceParams)
        PrintVoiceParams();

    // 17.
    if (o.WriteToStdout && o.ListVoices)
        return ExitCode;

    // 18: subtitles.
    QList<TSubtitle> subtitles;
    if (o.TextSource == tsFile && !o.Subtitles)
        o.Subtitles = IsSubtitleFile(o.InputFileName);
    if (o.Subtitles) {
        if (o.TextSource == tsFile && o.SubtitleFormat == 0)
            o.SubtitleFormat = SubtitleFormatOf(o.InputFileName);
        if (o.SubtitleFormat == 0) {
            ReportError(QStringLiteral("Error: unknown format of subtitles"));
            return ExitCode;
        }
        if (o.SubtitleFormat == 1)
            subtitles = ReadSrt(TextLines);
        else if (o.SubtitleFormat == 2 || o.SubtitleFormat == 3)
            subtitles = ReadSsa(TextLines);
        else
            subtitles = ReadSmi(TextLines);
        if (subtitles.isEmpty()) {
            ReportError(QStringLiteral("Error: no text in subtitles"));
            return ExitCode;
        }
        if (o.OutputFileName.isEmpty() && !o.WriteToStdout) {
            ReportError(QStringLiteral("Error: output file name not defined"));
            return ExitCode;
        }
    }

    // 19.
    if (!o.OutputFileName.isEmpty() && !o.WriteToStdout && !outputFolderExists(o.OutputFileName)) {
        ReportError(QStringLiteral("Error: output folder not found"));
        return ExitCode;
    }

    // 20: side files.
    prepareSideFile(o.CreateLrc, s.Lrc.FileName, s.Lrc.MaxLength, QStringLiteral(".lrc"));
    prepareSideFile(o.CreateSrt, s.Srt.FileName, s.Srt.MaxLength, QStringLiteral(".srt"));
    if (o.RawOutput)
        o.IgnoreLength = false;

    // 22: the audio.
    StopAware = 1;
    if (!o.OutputFileName.isEmpty() || o.WriteToStdout) {
        if (o.Subtitles)
            RenderSubtitles(subtitles, o.WriteToStdout);
        else
            RenderText(o.WriteToStdout);
        if (o.CreateVisemes && !o.WriteToStdout)
            WriteVisemeFile();
    } else {
        receiver = std::make_unique<TMsgReceiver>();
        SpeakAloud(*receiver);
    }
    StopAware = 0;

    // 23.
    if (o.DeleteInputFile && o.TextSource == tsFile && !o.InputFileName.isEmpty())
        QFile::remove(o.InputFileName);
    return ExitCode;
}
