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
#include "uTray.h"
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

// Each step below either lets the run go on (true) or has reported why it ends (false); the
// run then ends with the exit code the report left.

// 1-2: the defaults, the options file beside the program, then the command line.
void readSettings(int argc, char **argv)
{
    gSettings = TSettings();
    {
        QFile options(OptionsFileName(programPath()));
        if (options.exists() && options.open(QIODevice::ReadOnly))
            ReadOptionsFile(gSettings, SplitLines(DecodeText(options.readAll())));
    }
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    ReadCommandLine(gSettings, arguments);
}

// 4, 6, 7: options that override or bound each other, and the clipboard text.
void settleOptions(int argc, char **argv)
{
    TSettings &s = gSettings;
    TRunOptions &o = s.Run;
    if (o.KillOthers)
        o.KillActive = false;
    TextLines.clear();
    if (o.TextSource == tsClipboard)
        TextLines = SplitLines(ClipboardText(argc, argv));
    o.SentencePause = qMax(0, o.SentencePause);
    o.ParagraphPause = qMax(0, o.ParagraphPause);
    if (s.Voice.UseVolume && (s.Voice.Volume < 0 || s.Voice.Volume > 100))
        s.Voice.UseVolume = false;
    o.WordPositionsNeeded = o.CreateLrc || o.CreateSrt;
}

// 8: pauses, ends or waits for the other copies; false when Stop was chosen while waiting.
bool actOnOtherCopies()
{
    const TRunOptions &o = gSettings.Run;
    if (o.PauseResumeOthers)
        PauseResumeOthers();
    if (o.KillOthers) {
        KillOtherCopies(true);
        return true;
    }
    if (o.KillActive)
        KillOtherCopies(false);
    if (o.WaitInQueue) {
        StopAware = 1;
        if (gTray && !OtherCopies().isEmpty())
            gTray->ShowWaiting();
        WaitForOtherCopies(nullptr);
        StopAware = 0;
        if (StopRequested)
            return false;
    }
    return true;
}

// 9: the clipboard and standard input always count as something to read.
bool nothingToRead()
{
    const TRunOptions &o = gSettings.Run;
    return (o.TextSource == tsFile && o.InputFileName.isEmpty()) ||
           (o.TextSource == tsCommandLine && o.CommandText.isEmpty());
}

// 10: with nothing to read, only the lists and the voice's parameters asked for, or the usage.
void answerWithoutText()
{
    const TRunOptions &o = gSettings.Run;
    if (o.ListVoices || o.ListDevices || o.ShowVoiceParams) {
        if (o.ShowVoiceParams) {
            if (!ChooseVoice(gEngine, o.VoiceQuery, o.LanguageId, true, gChosenVoice)) {
                ReportError(QStringLiteral("Error: voice not selected"));
                return;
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
                return;
            }
            PrintVoiceParams();
        }
    } else if (!o.KillOthers && !o.KillActive && !o.PauseResumeOthers) {
        PrintText(UsageText());
    }
}

// 11: the voice that reads the text, and the lists asked for beside it.
bool chooseVoiceForText()
{
    const TRunOptions &o = gSettings.Run;
    if (!ChooseVoice(gEngine, o.VoiceQuery, o.LanguageId, o.ListVoices || o.ListDevices, gChosenVoice)) {
        ReportError(QStringLiteral("Error: voice not selected"));
        return false;
    }
    gSettings.Voice.VoiceName = gChosenVoice.ListedName;
    if (o.ListVoices)
        printVoiceList();
    if (o.ListDevices)
        printDeviceList();
    return true;
}

// 12: the text from its file, standard input or the command line (the clipboard's came before).
bool readText()
{
    const TRunOptions &o = gSettings.Run;
    if (o.TextSource == tsFile) {
        QFile file(o.InputFileName);
        if (!file.exists()) {
            ReportError(QStringLiteral("Error: file not found"));
            return false;
        }
        if (!file.open(QIODevice::ReadOnly)) {
            ReportError(QStringLiteral("Error: file reading error"));
            return false;
        }
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            ReportError(QStringLiteral("Error: file reading error"));
            return false;
        }
        TextLines = SplitLines(DecodeText(bytes, o.InputEncodingSet ? o.InputEncoding : -1));
    } else if (o.TextSource == tsStdin) {
        QByteArray bytes;
        if (!readAllStdin(bytes)) {
            ReportError(QStringLiteral("Error: stdin reading error"));
            return false;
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
    return true;
}

// 13: the selected lines, cleaned; false when nothing is left to read (nothing is reported).
bool cleanText()
{
    const TRunOptions &o = gSettings.Run;
    if (!o.LineSelections.isEmpty())
        TextLines = SelectLines(TextLines, o.LineSelections);
    TextLines = FilterText(TextLines, o);
    return !TextLines.isEmpty();
}

// 14-16: the dictionaries, the output device by its name, and the engine set up for the voice.
bool setUpVoiceForText()
{
    TRunOptions &o = gSettings.Run;
    LoadDictionaries(o.DictionaryFiles);
    if (o.DeviceNameSet)
        o.DeviceIndex = FindAudioOutput(o.DeviceName, ListAudioDevices());
    if (EngineKind != ekPlatform || !SetUpPlatformVoice()) {
        ReportError(QStringLiteral("Error: voice not initialized"));
        return false;
    }
    if (o.ShowVoiceParams)
        PrintVoiceParams();
    return true;
}

// 18: a subtitle text read into its entries, which need a place for the audio.
bool readSubtitles(QList<TSubtitle> &subtitles)
{
    TRunOptions &o = gSettings.Run;
    if (o.TextSource == tsFile && !o.Subtitles)
        o.Subtitles = IsSubtitleFile(o.InputFileName);
    if (!o.Subtitles)
        return true;
    if (o.TextSource == tsFile && o.SubtitleFormat == 0)
        o.SubtitleFormat = SubtitleFormatOf(o.InputFileName);
    if (o.SubtitleFormat == 0) {
        ReportError(QStringLiteral("Error: unknown format of subtitles"));
        return false;
    }
    if (o.SubtitleFormat == 1)
        subtitles = ReadSrt(TextLines);
    else if (o.SubtitleFormat == 2 || o.SubtitleFormat == 3)
        subtitles = ReadSsa(TextLines);
    else
        subtitles = ReadSmi(TextLines);
    if (subtitles.isEmpty()) {
        ReportError(QStringLiteral("Error: no text in subtitles"));
        return false;
    }
    if (o.OutputFileName.isEmpty() && !o.WriteToStdout) {
        ReportError(QStringLiteral("Error: output file name not defined"));
        return false;
    }
    return true;
}

// 19: a file goes only into a folder that exists.
bool checkOutputFolder()
{
    const TRunOptions &o = gSettings.Run;
    if (!o.OutputFileName.isEmpty() && !o.WriteToStdout && !outputFolderExists(o.OutputFileName)) {
        ReportError(QStringLiteral("Error: output folder not found"));
        return false;
    }
    return true;
}

// 20: the LRC and SRT files beside the audio.
void prepareSideFiles()
{
    TSettings &s = gSettings;
    prepareSideFile(s.Run.CreateLrc, s.Lrc.FileName, s.Lrc.MaxLength, QStringLiteral(".lrc"));
    prepareSideFile(s.Run.CreateSrt, s.Srt.FileName, s.Srt.MaxLength, QStringLiteral(".srt"));
    if (s.Run.RawOutput)
        s.Run.IgnoreLength = false;
}

// 22: rendered into a file or standard output, or spoken aloud with the receiver of the other
// copies' control messages kept by the caller.
void produceAudio(const QList<TSubtitle> &subtitles, std::unique_ptr<TMsgReceiver> &receiver)
{
    const TRunOptions &o = gSettings.Run;
    StopAware = 1;
    if (gTray)
        gTray->ShowWorking();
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
}

// 23: the input file, when asked, once it has been read.
void deleteInputFile()
{
    const TRunOptions &o = gSettings.Run;
    if (o.DeleteInputFile && o.TextSource == tsFile && !o.InputFileName.isEmpty())
        QFile::remove(o.InputFileName);
}

} // namespace

int RunParlun(int argc, char **argv)
{
    InstallStopHandler();
    SetConsoleTitle(QStringLiteral("vocalinda"));
    readSettings(argc, argv);
    settleOptions(argc, argv);
    // The tray's module is loaded only when asked for; a run without a display speaks on.
    std::unique_ptr<TTray> tray;
    if (gSettings.Run.ShowTray) {
        tray = LoadTray(argc, argv);
        gTray = tray.get();
        if (gTray)
            gTray->SetTrayLanguage(UserLocaleId());
    }
    // The control-message receiver of a spoken run outlives the engine.
    std::unique_ptr<TMsgReceiver> receiver;
    if (!actOnOtherCopies())
        return 0;
    const TRunOptions &o = gSettings.Run;
    if (o.ShowUsage) {
        PrintText(UsageText());
        return ExitCode;
    }
    TEspeakEngine engine;
    gEngine = &engine;
    if (nothingToRead()) {
        answerWithoutText();
        return ExitCode;
    }
    if (!chooseVoiceForText() || !readText() || !cleanText() || !setUpVoiceForText())
        return ExitCode;
    // 17: the listing already went to standard output.
    if (o.WriteToStdout && o.ListVoices)
        return ExitCode;
    QList<TSubtitle> subtitles;
    if (!readSubtitles(subtitles) || !checkOutputFolder())
        return ExitCode;
    prepareSideFiles();
    produceAudio(subtitles, receiver);
    deleteInputFile();
    return ExitCode;
}
