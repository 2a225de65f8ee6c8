/*
 * Turns the outcome of a tag search into a Korean sentence and hands it to the separate speech
 * program. TTSPlay takes the wording from TTSSpeechText and the voice from speechVoice, and
 * returns once the process is launched or has failed to launch.
 */
#include "uFunctionSpeech.h"

#include "foundation/uIniFile.h"
#include "foundation/uLog.h"
#include "foundation/uParams.h"
#include "foundation/uTolviaError.h"

#include <QProcess>

namespace {

// espeak-ng's Korean voice as parlun lists it; conf [speech] voice names another.
const QString kVoiceName = QStringLiteral("eSpeak NG Korean (ko)");

QString speechVoice()
{
    // A failure to read the setting is logged and costs only the chosen voice; the notice still
    // goes out with the default one.
    try {
        return TIniFile(ConfigFileName()).ReadString(QStringLiteral("speech"), QStringLiteral("voice"), kVoiceName);
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), QStringLiteral("uFunction"), QStringLiteral("TTSPlay"));
        return kVoiceName;
    }
}

} // namespace

QString TTSSpeechText(const QString &text, int count, bool duplicate)
{
    // The duplicate flag counts only together with a count of exactly 1.
    if (count == 1 && duplicate)
        return QStringLiteral("택번호 중복");
    // The bounds also keep the index into gCountWords between 2 and 10.
    if (count >= 2 && count <= 10)
        return QStringLiteral("%1 포함 %2 조회").arg(text, gCountWords[count]);
    if (count >= 11)
        return QStringLiteral("%1 포함 열건이상 조회").arg(text);
    // Reached with a count of 0 or less, and with 1 when there is no duplicate.
    return text;
}

bool TTSPlay(const QString &text, int count, bool duplicate)
{
    // Joined without a separator, so LibraryFolder has to end in one.
    const QString program = gSystemConfig.LibraryFolder + QStringLiteral("parlun");
    QProcess process;
    process.setProgram(program);
    process.setArguments({QStringLiteral("-n"), speechVoice(), QStringLiteral("-t"), TTSSpeechText(text, count, duplicate),
                          QStringLiteral("-s"), QStringLiteral("0"), QStringLiteral("-v"), QStringLiteral("100")});
    process.setWorkingDirectory(gSystemConfig.LibraryFolder);
    // Hidden: nothing of the speech program reaches the counter's console.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    qint64 pid = 0;
    // Detached, so the speech goes on after the local QProcess is destroyed on return.
    if (process.startDetached(&pid))
        return true;
    WriteLog(QStringLiteral("Cannot start %1: %2").arg(program, process.errorString()), QStringLiteral("uFunction"),
             QStringLiteral("TTSPlay"));
    return false;
}
