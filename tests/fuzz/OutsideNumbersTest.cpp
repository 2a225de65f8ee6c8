// Numbers from outside the program, through every reader that takes them: a value beyond the
// target's range is bad input (the answer is refused, or the field takes its documented
// default), never a cast; the extreme values that fit come through whole.
#include "OutsideInput.h"

#include "messaging/uMsgReportData.h"
#include "messaging/uMsgServiceData.h"
#include "updater/UpdateRun.h"

#include "foundation/uDBHashMap.h"
#include "foundation/uOutsideNumber.h"
#include "foundation/uTolviaError.h"

#include "uOptions.h"
#include "uSubtitles.h"
#include "uWave.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// Helpers in this block each push one value through a reader and turn the outcome into text: the
// value read, kRefused, or a marker such as "no row". The readers signal trouble in different ways
// (a thrown TolviaError, an empty optional, a false return, a default value), and the common text
// form lets one table compare them all. Each helper builds its own input and its own objects, so
// the order of the cases does not matter. The first test runs that table, the second calls the
// outsideNumber functions directly at the edges of their types.
const QString kRefused = QStringLiteral("refused");

// A TolviaError counts as a refusal; an exception of another type passes through and fails the
// test. The callable has to build its result text itself, so that nothing is taken from a
// half-filled output when the reader throws.
QString refusedOr(const std::function<QString()> &read)
{
    try {
        return read();
    } catch (const TolviaError &) {
        return kRefused;
    }
}

// An empty optional is written as kRefused, the same text as a thrown refusal, so a case cannot
// tell the two apart.
template <typename T>
QString optionalText(const std::optional<T> &value)
{
    return value ? QString::number(*value) : kRefused;
}

// The argument goes into the JSON without added quotes, so the caller picks the JSON type: 3000 is
// sent as a number, "\"3000\"" as a string. Both are expected to give 3000, and 12.7 gives 12
// because the fraction is dropped.
QString pointBalance(const QString &sum)
{
    return refusedOr([&] {
        TMsgPointCost cost;
        ReadPointCostAnswer(QStringLiteral(R"({"RESULT":"SUCCESS","DATA":[[{"SUM_AMT":%1}],[]]})").arg(sum), cost);
        return QString::number(cost.Balance);
    });
}

// The balance is fixed at a valid 1, which leaves the price as the one value that can cause a
// refusal. A price the reader leaves empty gives kRefused as well, just like a thrown error.
QString pointPrice(const QString &price)
{
    return refusedOr([&] {
        TMsgPointCost cost;
        ReadPointCostAnswer(QStringLiteral(R"({"RESULT":"SUCCESS","DATA":[[{"SUM_AMT":1}],)"
                                           R"([{"USER_PAYMENT_TYPE_CD":"P001000051","USER_PAYMENT_AMT1":%1}]]})").arg(price),
                            cost);
        return optionalText(cost.Price[0]);
    });
}

// The count starts at -1, so a reader that returned without setting it would show up as "-1" and
// not as a plausible 0. Both other lists stay empty because only the count is under test.
QString historyCount(const QString &count)
{
    return refusedOr([&] {
        qint64 read = -1;
        QList<TMsgHistRow> rows;
        ReadHistPageAnswer(QStringLiteral(R"({"RESULT":"success","DATA":[[{"CNT":%1}],[],[]]})").arg(count), read, rows);
        return QString::number(read);
    });
}

// One history row with the member set to the value; the row's field that the member fills.
QString historyRow(const QString &member, const QString &value, const std::function<QString(const TMsgHistRow &)> &field)
{
    return refusedOr([&] {
        qint64 count = 0;
        QList<TMsgHistRow> rows;
        // Both texts are filled in by one call of arg, so a percent sign inside the value cannot
        // be taken for the next placeholder.
        ReadHistPageAnswer(QStringLiteral(R"({"RESULT":"success","DATA":[[{"CNT":1}],[{"%1":%2}],[]]})").arg(member, value),
                           count, rows);
        // The size is checked before first(), which must not be called on an empty list. "no row"
        // equals no expected text, so a dropped row fails its case with a readable reason.
        return rows.size() == 1 ? field(rows.first()) : QStringLiteral("no row");
    });
}

QString sendType(const QString &value)
{
    return historyRow(QStringLiteral("SEND_TYPE"), value, [](const TMsgHistRow &row) { return row.SendType; });
}

// Result is optional, and its empty state gets the text "null" to keep it apart from 999: a JSON
// null leaves the field empty, while 3e9, which no int holds, gives 999.
QString resultCode(const QString &value)
{
    return historyRow(QStringLiteral("QUARVEL_RESULT_CODE"), value,
                      [](const TMsgHistRow &row) { return row.Result ? QString::number(*row.Result) : QStringLiteral("null"); });
}

// UpdateRun needs a view to report to. This one ignores progress and the close request and keeps
// the warnings, the one kind of output the helpers below look at.
class RecordingView : public UpdateView
{
public:
    void ShowFileCount(const QString &) override {}
    void ShowFileName(const QString &) override {}
    void ShowTotalProgress(int, int) override {}
    void ShowCurrentProgress(qint64, qint64) override {}
    void ShowWarningBox(const QString &text) override { warnings << text; }
    void RequestClose() override {}

    // Kept in the order shown; fileList reads the last one.
    QStringList warnings;
};

// What the updater makes of the answer: the end of the warning it shows, else the file count.
QString fileList(const QString &answer)
{
    // The folder and the view are declared before the run that uses them, so they are destroyed
    // after it.
    QTemporaryDir folder;
    RecordingView view;
    UpdateRun run(UpdateSettings(), folder.path(), view);
    return refusedOr([&] {
        run.ReadFileList(answer.toUtf8());
        // section with -1 takes the text after the last "\r\r", or the whole text if there is
        // none. A warning that ends in "\r\rresult =7" therefore becomes "result =7". Without a
        // warning the answer was accepted and the file count is the result.
        return view.warnings.isEmpty() ? run.sFileCount : view.warnings.last().section(QStringLiteral("\r\r"), -1);
    });
}

// Starts from a complete entry and replaces one member, so that a refusal can be put down to that
// member.
QString fileListEntry(const QString &member, const QString &value)
{
    QJsonObject entry{{"filePath", "lib/parlun"}, {"fileEncodePath", "lib/parlun"}, {"fileSize", 10},
                      {"fileTime", 1700000000}, {"fileCRC", "0"}};
    // The default has to go before the new value is added, or the object would hold the same key
    // twice.
    entry.remove(member);
    const QString object = QString::fromUtf8(QJsonDocument(entry).toJson(QJsonDocument::Compact));
    // The value is spliced in as text, not set through QJsonObject, so the reader gets the number
    // in the spelling of the case, such as 1e300. Cutting the last character removes the closing
    // brace, and the new member brings its own: {"a":1} becomes {"a":1,"fileSize":1e300}. The
    // comma is right because other members remain in front of it.
    const QString changed = object.left(object.size() - 1) + QStringLiteral(",\"%1\":%2}").arg(member, value);
    const QString answer = QStringLiteral(R"({"result":"0","baseUrl":"","fileCount":1,"fileArray":[%1]})").arg(changed);
    QTemporaryDir folder;
    RecordingView view;
    UpdateRun run(UpdateSettings(), folder.path(), view);
    return refusedOr([&] {
        run.ReadFileList(answer.toUtf8());
        // value(0) gives an empty result on an empty list where an index would assert. Members
        // other than fileSize are read back from sFileVerList, so a case for a member kept
        // elsewhere needs a branch of its own.
        return member == QLatin1String("fileSize") ? run.sFileSizeList.value(0) : run.sFileVerList.value(0);
    });
}

// ParseWave refuses by returning false, so no refusedOr is needed. The byte rate is rate *
// channels * bits / 8: 44100 * 2 * 2 = 176400. At four bytes a frame 536870911 gives 2147483644,
// which fits an int, and 536870912 gives 2147483648, one too many. A rate of 1200000000 gives
// 4800000000, which wrapped to 32 bits would look like a harmless 505032704.
QString waveRate(quint32 rate, quint16 channels, quint16 bits)
{
    TWaveData wave;
    return ParseWave(WaveFileBytes(rate, channels, bits), wave) ? QString::number(wave.Format.AvgBytesPerSec) : kRefused;
}

// Not wrapped in refusedOr: an unreadable time is expected to become 0 in an entry that is kept,
// and a throw would fail the test. The largest case adds up exactly: 2562047788015 hours are
// 9223372036854000000 ms, and 12:55,807 adds 775807, which makes the largest qint64. One
// millisecond more gives 0. The end stays at nine seconds even when the start lies far beyond it.
QString subRipStart(const QString &time)
{
    const QList<TSubtitle> entries = ReadSrt(SplitLines(QStringLiteral("1\n%1 --> 00:00:09,000\ntext\n").arg(time)));
    return entries.size() == 1 ? QString::number(entries.first().StartMs) : QStringLiteral("no entry");
}

// The Format line names the columns, which puts the start time second in the Dialogue line. The
// fraction is in hundredths, so 0:00:01.50 is 1500 ms. In the case of 153722867280912931 minutes
// the seconds alone come to 9223372036854775860, already past 64 bits before the step to
// milliseconds.
QString subStationStart(const QString &time)
{
    const QList<TSubtitle> entries =
        ReadSsa({QStringLiteral("[Events]"), QStringLiteral("Format: Layer, Start, End, Text"),
                 QStringLiteral("Dialogue: 0,%1,0:00:09.00,text").arg(time)});
    return entries.size() == 1 ? QString::number(entries.first().StartMs) : QStringLiteral("no entry");
}

// A SAMI start is a bare count of milliseconds, so the overflow case is simply a number with too
// many digits. The single SYNC has no successor to end it and still has to give an entry.
QString samiStart(const QString &time)
{
    const QList<TSubtitle> entries = ReadSmi({QStringLiteral("<SYNC Start=%1><P>text").arg(time)});
    return entries.size() == 1 ? QString::number(entries.first().StartMs) : QStringLiteral("no entry");
}

QString tableInteger(const QString &value)
{
    return refusedOr([&] {
        // The value passes through the JSON parser first, so JsonIntValue meets a JSON number and
        // not its text: 4.0 counts as the whole number 4, 4.5 is refused.
        const QJsonObject row = QJsonDocument::fromJson(QStringLiteral(R"({"Idx":%1})").arg(value).toUtf8()).object();
        return variantText::toText(JsonIntValue(row.value(QStringLiteral("Idx")), QStringLiteral("Idx")));
    });
}

// The fraction is cut before the range is judged: 2147483647.9 becomes 2147483647 and fits, while
// 2147483648.0 is one beyond the int range.
QString intOfDouble(double value)
{
    return optionalText(outsideNumber::fromDouble<int>(value));
}

} // namespace

TEST(OutsideNumbers, EveryReaderRefusesWhatIsOutOfRangeAndKeepsWhatFits)
{
    // JSON has no way to write NaN or infinity, so these two go straight to the double conversion.
    // The lambdas that use them capture by value.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // The reads are stored as callables and run in the loop below, so a new case needs just a row
    // here: a label, a call and the expected text.
    const struct {
        const char *reader;
        std::function<QString()> read;
        QString expected;
    } cases[] = {
        // The message service: an amount or count beyond 64 bits refuses the answer.
        {"point balance", [] { return pointBalance("3000"); }, "3000"},
        {"point balance", [] { return pointBalance("\"3000\""); }, "3000"},
        {"point balance", [] { return pointBalance("12.7"); }, "12"},
        {"point balance", [] { return pointBalance("9223372036854775807"); }, "9223372036854775807"},
        {"point balance", [] { return pointBalance("9223372036854775808"); }, kRefused},
        {"point balance", [] { return pointBalance("1e300"); }, kRefused},
        {"point balance", [] { return pointBalance("-1e300"); }, kRefused},
        {"point price", [] { return pointPrice("15"); }, "15"},
        {"point price", [] { return pointPrice("1e300"); }, kRefused},
        {"history count", [] { return historyCount("5"); }, "5"},
        {"history count", [] { return historyCount("1e300"); }, kRefused},
        // A text member given as a number keeps the number's text.
        {"history send type", [] { return sendType("\"S005000001\""); }, "S005000001"},
        {"history send type", [] { return sendType("12"); }, "12"},
        {"history send type", [] { return sendType("1e300"); }, "1e+300"},
        // A result code that is no int is "not a number": 999.
        {"history result code", [] { return resultCode("17"); }, "17"},
        {"history result code", [] { return resultCode("\" 17 \""); }, "17"},
        {"history result code", [] { return resultCode("-2147483648"); }, "-2147483648"},
        {"history result code", [] { return resultCode("3e9"); }, "999"},
        {"history result code", [] { return resultCode("2147483648"); }, "999"},
        {"history result code", [] { return resultCode("\"x\""); }, "999"},
        {"history result code", [] { return resultCode("null"); }, "null"},
        // The update file list: a number member is read through its text.
        {"file list result", [] { return fileList(R"({"result":7})"); }, "result =7"},
        {"file list result", [] { return fileList(R"({"result":1e19})"); }, "result =1e+19"},
        {"file list count", [] { return fileList(R"({"result":"0","baseUrl":"","fileCount":0,"fileArray":[]})"); }, "0"},
        {"file list count", [] { return fileList(R"({"result":"0","baseUrl":"","fileCount":2147483648,"fileArray":[]})"); }, kRefused},
        {"file list count", [] { return fileList(R"({"result":"0","baseUrl":"","fileCount":1e300,"fileArray":[]})"); }, kRefused},
        {"file list size", [] { return fileListEntry("fileSize", "2147483647"); }, "2147483647"},
        {"file list size", [] { return fileListEntry("fileSize", "1e300"); }, kRefused},
        {"file list time", [] { return fileListEntry("fileTime", "-1e300"); }, kRefused},
        // A WAV header: the byte rate of the format must fit.
        {"WAV byte rate", [] { return waveRate(44100, 2, 16); }, "176400"},
        {"WAV byte rate", [] { return waveRate(536870911, 2, 16); }, "2147483644"},
        {"WAV byte rate", [] { return waveRate(536870912, 2, 16); }, kRefused},
        {"WAV byte rate", [] { return waveRate(1200000000, 2, 16); }, kRefused},
        {"WAV byte rate", [] { return waveRate(2147483648u, 1, 8); }, kRefused},
        // Subtitle times: one that no 64 bits of milliseconds hold is 0, as any unreadable time.
        {"SubRip time", [] { return subRipStart("2562047788015:12:55,807"); }, "9223372036854775807"},
        {"SubRip time", [] { return subRipStart("2562047788015:12:55,808"); }, "0"},
        {"SubRip time", [] { return subRipStart("99999999999999:00:00,000"); }, "0"},
        {"SubRip time", [] { return subRipStart("0:0:9223372036854775,807"); }, "9223372036854775807"},
        {"SubRip time", [] { return subRipStart("0:0:9223372036854775,808"); }, "0"},
        {"SubStation time", [] { return subStationStart("0:00:01.50"); }, "1500"},
        {"SubStation time", [] { return subStationStart("9999999999999:00:00.00"); }, "0"},
        {"SubStation time", [] { return subStationStart("0:153722867280912931:00.00"); }, "0"},
        {"SAMI time", [] { return samiStart("1000"); }, "1000"},
        {"SAMI time", [] { return samiStart("99999999999999999999999"); }, "0"},
        // The backup service's rows: an integer column takes whole numbers within 64 bits.
        {"table integer", [] { return tableInteger("-9223372036854775808"); }, "-9223372036854775808"},
        {"table integer", [] { return tableInteger("4.0"); }, "4"},
        {"table integer", [] { return tableInteger("4.5"); }, kRefused},
        {"table integer", [] { return tableInteger("1e300"); }, kRefused},
        // The reader itself, at the edges of a 32-bit target.
        {"int of double", [] { return intOfDouble(2147483647.9); }, "2147483647"},
        {"int of double", [] { return intOfDouble(-2147483648.9); }, "-2147483648"},
        {"int of double", [] { return intOfDouble(2147483648.0); }, kRefused},
        {"int of double", [=] { return intOfDouble(nan); }, kRefused},
        {"int of double", [=] { return intOfDouble(-infinity); }, kRefused},
    };
    // EXPECT lets the remaining cases run after a failure. Several rows share a label, so the
    // message adds the expected text to tell them apart.
    for (const auto &c : cases)
        EXPECT_EQ(c.read(), c.expected) << c.reader << ", expected " << c.expected.toStdString();
}

TEST(OutsideNumbers, SumsAndProductsSayWhenTheyLeaveTheRange)
{
    // Pairs on both sides of a limit: the sum that just reaches it is returned whole, the next one
    // gives an empty optional where plain signed addition would be undefined behaviour.
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    EXPECT_EQ(outsideNumber::add<qint64>(max - 1, 1), max);
    EXPECT_EQ(outsideNumber::add<qint64>(max, 1), std::nullopt);
    // The int range has one more negative value than positive ones: -65536 * 32768 is -2147483648
    // and fits, the same product without the sign is one too large.
    EXPECT_EQ(outsideNumber::multiply<int>(-65536, 32768), std::numeric_limits<int>::min());
    EXPECT_EQ(outsideNumber::multiply<int>(65536, 32768), std::nullopt);
    // As an unsigned value this is 2147483648. A cast to int would turn it into a negative number.
    EXPECT_EQ(outsideNumber::fromInteger<int>(quint32(0x80000000)), std::nullopt);
    EXPECT_EQ(outsideNumber::fromText<quint16>(u"65535"), 65535);
    EXPECT_EQ(outsideNumber::fromText<quint16>(u"65536"), std::nullopt);
    // A negative text is refused for an unsigned target; a cast would have made it 65535.
    EXPECT_EQ(outsideNumber::fromText<quint16>(u"-1"), std::nullopt);
}
