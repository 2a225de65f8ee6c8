/*
 * Feeds raw bytes to the readers of outside data and checks what they promise about the result. A
 * table pairs a name with a reader function and a few starting inputs, and a fuzz target looks its
 * reader up there by name. Where a reader function catches exceptions, a raised one counts as an
 * orderly refusal; a broken promise aborts the process. Some readers keep static objects or shared
 * dictionaries between inputs, so setup happens once and leftovers have to be cleared.
 */
#include "OutsideInput.h"
#include "../updater/SilentUpdateView.h"

#include "messaging/uMsgReportData.h"
#include "messaging/uMsgServiceData.h"
#include "sync/uRestoreSteps.h"
#include "sync/uRestoreTableSteps.h"
#include "updater/UpdateRun.h"

#include "foundation/uDBHashMap.h"
#include "foundation/uLog.h"

#include "uDictionaries.h"
#include "uOptions.h"
#include "uSsml.h"
#include "uSubtitles.h"
#include "uWave.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <limits>

namespace {

// A promise of a reader broken: stop where it happened, so the fuzzer keeps the input.
void require(bool promise)
{
    if (!promise)
        std::abort();
}

// The same text goes to all three answer readers. Each has its own try block, so a refusal by one
// does not keep the others from seeing the input. Bytes that are not UTF-8 become replacement
// characters.
void readMsgAnswers(const QByteArray &bytes)
{
    const QString text = QString::fromUtf8(bytes);
    try {
        TMsgPointCost cost;
        ReadPointCostAnswer(text, cost);
    } catch (const std::exception &) {
    }
    try {
        QList<TMsgHistDay> days;
        ReadHistCountAnswer(text, days);
    } catch (const std::exception &) {
    }
    try {
        qint64 count = 0;
        QList<TMsgHistRow> rows;
        ReadHistPageAnswer(text, count, rows);
    } catch (const std::exception &) {
    }
}

void readUpdateFileList(const QByteArray &bytes)
{
    // Built once and kept, since setting them up for each input would slow the fuzzer down. The
    // run holds its lists from one call to the next.
    static QTemporaryDir folder;
    static SilentView view;
    static UpdateRun run(UpdateSettings(), folder.path(), view);
    try {
        run.ReadFileList(bytes);
    } catch (const std::exception &) {
    }
    // Checked after a raised failure too, so a list read only halfway must also keep no more files
    // to update than file names.
    require(run.sFileIsUpdateList.size() <= run.sFileNameList.size());
}

void readRestoreRows(const QByteArray &bytes)
{
    static const QList<TRestoreTableOps> tables = [] {
        // The steps have to be registered before the lookups below, whose results are dereferenced
        // unchecked. The static list makes this happen once per process.
        RegisterRestoreTableSteps();
        QList<TRestoreTableOps> ops;
        for (const TRestoreStep &step : RestoreTableSteps())
            ops << *RestoreRegistry::Find(step.TableDiv);
        return ops;
    }();
    // Input that does not parse gives a null document, which is no object either and ends here.
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isObject())
        return;
    for (const TRestoreTableOps &ops : tables) {
        // A new map for each table keeps one table's columns out of the next. The same object is
        // offered to all the tables, so most of its fields may be foreign to a given one.
        TDBHashMap map;
        try {
            ops.JsonToMap(document.object(), map);
        } catch (const std::exception &) {
        }
    }
}

void readWave(const QByteArray &bytes)
{
    TWaveData wave;
    // Refusing the file is a proper outcome; the promises below hold only for accepted ones.
    if (!ParseWave(bytes, wave))
        return;
    // The test for a positive block size comes first, because the remainder would otherwise divide
    // by zero.
    require(wave.Format.BlockAlign > 0 && wave.Data.size() % wave.Format.BlockAlign == 0);
    require(BytesToMs(wave.Data.size(), wave.Format) >= 0);
    // The other channel count and sample size at the file's own rate: the resampler's setup
    // would take most of the time, and its ratio check has a test of its own.
    if (wave.Format.SamplesPerSec > std::numeric_limits<int>::max() / 4)
        return; // the other format's byte rate would not fit
    QByteArray converted;
    // 24 minus the bits turns 8 into 16 and back, and 3 minus the channels turns 1 into 2 and
    // back. This relies on ParseWave accepting only those sizes and counts.
    const TWaveFormat other = TWaveFormat::Pcm(wave.Format.SamplesPerSec, 24 - wave.Format.BitsPerSample, 3 - wave.Format.Channels);
    require(ConvertPcm(wave.Data, wave.Format, other, converted));
    // At an unchanged rate the number of blocks must stay the same: 8 bytes of 16-bit mono are 4
    // blocks, and as 8-bit stereo again 8 bytes in 4 blocks.
    require(converted.size() / other.BlockAlign == wave.Data.size() / wave.Format.BlockAlign);
}

void readSubtitles(const QByteArray &bytes)
{
    const QStringList lines = SplitLines(DecodeText(bytes));
    // All three readers get the lines whatever format they are in, since a file's content need not
    // match the reader chosen for it.
    for (const auto &read : {ReadSrt, ReadSsa, ReadSmi}) {
        for (const TSubtitle &entry : read(lines))
            require(!entry.Text.isEmpty());
    }
}

void readSsml(const QByteArray &bytes)
{
    const QString ssml = SapiXmlToSsml(QString::fromUtf8(bytes));
    // Every "&" the conversion leaves starts an entity, so the engine reads the whole as XML.
    static const QRegularExpression entity(QStringLiteral("&(#[0-9]+|#x[0-9a-fA-F]+|[a-zA-Z]+);"));
    // The match is anchored at the ampersand itself; a free search could find a later entity and
    // let a bare "&" pass.
    for (qsizetype at = ssml.indexOf(u'&'); at >= 0; at = ssml.indexOf(u'&', at + 1))
        require(entity.match(ssml, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption).hasMatch());
}

// The first byte names the kind of dictionary ('b' .bxd, 'r' .rex, else .dic); the bytes up
// to the first zero byte are the file, the rest the text it is applied to.
void readDictionaries(const QByteArray &bytes)
{
    static QTemporaryDir folder;
    if (bytes.isEmpty())
        return;
    const qsizetype split = bytes.indexOf('\0');
    // For "dab", a zero byte and "xy" the split is 3, so the file is the two bytes "ab" and the
    // text "xy". Without a zero byte the length of -1 takes all the rest and the text stays empty.
    const QByteArray file = bytes.mid(1, split < 0 ? -1 : split - 1);
    const QString text = split < 0 ? QString() : QString::fromUtf8(bytes.mid(split + 1));
    const char *extension = bytes.at(0) == 'b' ? "bxd" : bytes.at(0) == 'r' ? "rex" : "dic";
    const QString name = folder.filePath(QStringLiteral("fuzz.") + QLatin1String(extension));
    // The name repeats for each kind, so truncating is needed to drop the tail of a longer earlier
    // input.
    QFile out(name);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(file) != file.size())
        return;
    // Closing writes out the buffered bytes before the file is loaded by name.
    out.close();
    // The loaded dictionaries outlast a call. Clearing them first makes the result depend on this
    // input alone, so a kept input fails again when it is run by itself.
    ClearDictionaries();
    LoadDictionaries({name});
    // The limit below is 4096 characters for texts up to 128 characters and 32 times the length
    // beyond that.
    const QString result = ApplyDictionaries(text);
    // However the entries feed each other, a part grows by a bounded factor only.
    require(result.size() <= std::max<qsizetype>(4096, text.size() * 32));
    ClearDictionaries();
}

void readLogText(const QByteArray &bytes)
{
    const QString logged = LogOutsideText(QString::fromUtf8(bytes));
    // Nothing of it can break the line: no control character, no separator, and no
    // backslash-n pair for the log routine to turn into a line break.
    for (qsizetype i = 0; i < logged.size(); ++i) {
        const char16_t c = logged.at(i).unicode();
        require(c >= 0x20 && c != 0x7F && c != 0x85 && c != 0x2028 && c != 0x2029);
        require(c != u'\\' || (i + 1 < logged.size() && (logged.at(i + 1) == u'x' || logged.at(i + 1) == u'u')));
    }
}

QByteArray bytesOf(const char *text, qsizetype size = -1)
{
    // A negative size measures the text up to its first zero byte; data containing one needs its
    // size passed in.
    return QByteArray(text, size < 0 ? qsizetype(std::strlen(text)) : size);
}

QByteArray dictionaryInput(char kind, const QByteArray &file, const QByteArray &text)
{
    // Joins the parts in the layout that readDictionaries takes apart. The file part must hold no
    // zero byte, or its rest would be read as text.
    return kind + file + '\0' + text;
}

} // namespace

// Builds a small PCM file with eight bytes of sound whatever the format, which is a whole number
// of blocks for block sizes of 1, 2 and 4.
QByteArray WaveFileBytes(quint32 samplesPerSec, quint16 channels, quint16 bits)
{
    // Writes the low byte first, as RIFF requires: 16 in four bytes becomes 10 00 00 00.
    auto le = [](quint32 value, int bytes) {
        QByteArray b;
        for (int i = 0; i < bytes; ++i)
            b += char((value >> (8 * i)) & 0xFF);
        return b;
    };
    const quint16 align = quint16(channels * bits / 8);
    // The byte rate is computed in 32 bits and wraps for extreme rates: 1200000000 times 4 is
    // stored as 505032704.
    const QByteArray fmt = "fmt " + le(16, 4) + le(1, 2) + le(channels, 2) + le(samplesPerSec, 4)
                           + le(samplesPerSec * align, 4) + le(align, 2) + le(bits, 2);
    const QByteArray data = "data" + le(8, 4) + QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
    const QByteArray body = "WAVE" + fmt + data;
    // The size covers what follows the field: 4 bytes for "WAVE", 24 for the format chunk and 16
    // for the data chunk make 44.
    return "RIFF" + le(quint32(body.size()), 4) + body;
}

const QList<OutsideInputEntry> &OutsideInputEntries()
{
    // Built on the first call and kept to the end of the program, so pointers to its entries stay
    // valid. Several starting inputs carry numbers such as 1e300 or 1e19, which no signed 64-bit
    // integer holds, to lead the fuzzer to the conversions.
    static const QList<OutsideInputEntry> entries = {
        {"msg_answers", readMsgAnswers,
         {bytesOf(R"({"RESULT":"SUCCESS","DATA":[[{"SUM_AMT":100}],[{"USER_PAYMENT_TYPE_CD":"P001000051","USER_PAYMENT_AMT1":15}]]})"),
          bytesOf(R"({"RESULT":"SUCCESS","DATA":[[{"SUM_AMT":1e300}],[]]})"),
          bytesOf(R"({"RESULT":"SUCCESS","DATA":[[{"SUM_AMT":1}],[{"USER_PAYMENT_TYPE_CD":"P001000052","USER_PAYMENT_AMT1":1e300}]]})"),
          bytesOf(R"({"RESULT":"success","DATA":[{"REG_DATE":"2026-01-01","SUCCESS_CNT":1,"FAIL_CNT":"2","WAITING_CNT":0,"CANCEL_CNT":3}]})"),
          bytesOf(R"({"RESULT":"success","DATA":[[{"CNT":1e300}]]})"),
          bytesOf(R"({"RESULT":"success","DATA":[[{"CNT":1}],[{"TB_SEND_MSG_HIST_SEQ":7,"QUARVEL_RESULT_CODE":3e9,"SEND_TYPE":1e300,)"
                  R"("CUST_NO":"12","SEND_MSG_HIST_SEND_TEXT":"hi"}],[{"ERROR_CODE":3e9,"ERROR_MSG":"x"}]]})")}},
        {"update_file_list", readUpdateFileList,
         {bytesOf(R"({"result":"0","baseUrl":"https://u.example/","fileCount":1,"fileArray":[{"filePath":"lib/parlun",)"
                  R"("fileEncodePath":"lib/parlun","fileSize":10,"fileTime":1700000000,"fileCRC":"0"}]})"),
          bytesOf(R"({"result":"0","baseUrl":"","fileCount":1e300,"fileArray":[]})"),
          bytesOf(R"({"result":1e19})"),
          bytesOf(R"({"result":"0","baseUrl":"","fileCount":1,"fileArray":[{"filePath":"x\\n[2026-01-01 00:00:00.000] error - forged line",)"
                  R"("fileEncodePath":"x","fileSize":1,"fileTime":1,"fileCRC":"0"}]})")}},
        {"restore_rows", readRestoreRows,
         {bytesOf(R"({"Idx":1,"Use_Yn":"Y","Cid_Type":"1","Cid_Login_Id":"shop","Cid_Login_Pwd":"secret"})"),
          bytesOf(R"({"Id":3,"Name":"고객","Phone_No":"010-1234-5678","In_Amt":1e300,"Reg_Time":"2026-01-01 10:00:00.000"})"),
          bytesOf(R"({"Idx":9223372036854775807,"Laundry_Idx":-9223372036854775808,"Tag_No":12})")}},
        {"wave", readWave, {WaveFileBytes(22050, 1, 16), WaveFileBytes(8000, 2, 8), WaveFileBytes(1200000000, 2, 16), WaveFileBytes(1, 1, 8)}},
        {"subtitles", readSubtitles,
         {bytesOf("1\r\n00:00:01,000 --> 00:00:02,500\r\n<i>First</i> line\r\n\r\n2\r\n99999999999999:00:00,000 --> 0:0:1,0\r\nx\r\n"),
          bytesOf("[Events]\r\nFormat: Layer, Start, End, Text\r\nDialogue: 0,9999999999999:00:00.00,0:00:03.00,Hello\\Nagain\r\n"),
          bytesOf("<SAMI><BODY><SYNC Start=1000><P>one<SYNC Start=99999999999999999999999><P>&nbsp;</BODY></SAMI>")}},
        {"ssml", readSsml,
         {bytesOf(R"(<pron sym="a&b"/> <silence msec="200"/><pitch absmiddle="5">x &amp; y</pitch> < > [[ )"),
          bytesOf(R"(<rate speed="-3"><emph>a</emph></rate><spell>ab</spell><volume level="250">z</volume><pron sym='a]]b<c'/>)")}},
        {"dictionaries", readDictionaries,
         {dictionaryInput('d', QByteArray("!=!!!!\n").repeated(8), "!!!! !!"),
          dictionaryInput('d', "$Tea=coffee\n*time=hour\n==x===y\n", "Tea and tea-time"),
          dictionaryInput('r', "@(\\w+)@(\\w+)=\\u$1 at \\U$2\n#c\n(a+)+$=b\n", "me@home aaaa"),
          dictionaryInput('b', "rules\r\ndelimiter=|\r\nh\r\nr1|1|1|0|0|0|0|tea|coffee|\r\nr4|4|1|0|0|0|1|gif|j&f|\r\n", "tea gif"),
          dictionaryInput('d', "*cat=dog\n", QByteArray("\xc4\xb0").repeated(40) + "cat"),
          dictionaryInput('b', "x\r\ndelimiter=|\r\nh\r\nr|0|1|0|0|3|0|Tea|coffee|\r\n", QByteArray("\xc4\xb0").repeated(9) + " tea")}},
        {"log_text", readLogText,
         {bytesOf("x\\n[2026-01-01 00:00:00.000] error - forged line"), bytesOf("a\r\nb\t\x7f\\\\n"),
          bytesOf("\xe2\x80\xa8 \xc2\x85 \xe2\x80\xa9")}},
    };
    return entries;
}

// The name must match exactly, including case. An unknown one gives a null pointer, which the
// caller has to check before reading.
const OutsideInputEntry *FindOutsideInputEntry(const char *name)
{
    for (const OutsideInputEntry &entry : OutsideInputEntries())
        if (std::strcmp(entry.Name, name) == 0)
            return &entry;
    return nullptr;
}
