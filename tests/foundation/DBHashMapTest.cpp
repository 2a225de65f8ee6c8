#include "foundation/uDBHashMap.h"
#include "foundation/uRowKeys.h"
#include "foundation/uDBRowSet.h"
#include "foundation/uHashMap.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

#include <ctime>
#include <thread>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

TEST(RowMap, GetIntDefGivesTheDefaultForMissingAndNull)
{
    TDBHashMap map;
    EXPECT_EQ(map.GetIntDef("X", 7), 7);
    map.Add("X", QVariant());
    EXPECT_EQ(map.GetIntDef("X", 7), 7);
    map.Add("X", QStringLiteral("12"));
    EXPECT_EQ(map.GetIntDef("X", 7), 12);
    EXPECT_EQ(map.Count(), 1);
}

TEST(RowMap, PlainGettersRaiseOnMissingNullAndNonNumbers)
{
    TDBHashMap map{{"N", QVariant()}, {"T", "abc"}, {"I", 5}};
    EXPECT_THROW(map.GetInt("Missing"), std::exception);
    EXPECT_THROW(map.GetInt("N"), std::exception);
    EXPECT_THROW(map.GetString("N"), std::exception);
    EXPECT_THROW(map.GetInt("T"), std::exception);
    EXPECT_THROW(map.GetDouble("T"), std::exception);
    EXPECT_EQ(map.GetStringDef("I", "-"), "5");
    EXPECT_EQ(map.GetStringDef("N", "-"), "-");
    EXPECT_TRUE(variantText::isNull(map.GetVariant("Missing")));
}

TEST(RowMap, DateTimesFormatWithMillisecondsAndTextStaysText)
{
    const QDateTime when(QDate(2016, 3, 2), QTime(10, 11, 12, 123));
    TDBHashMap map{{"D", when}, {"T", "2016-03-02 10:11:12"}, {"N", QVariant()}};
    EXPECT_EQ(map.DateTimeToString("D"), "2016-03-02 10:11:12.123");
    EXPECT_EQ(map.DateTimeToString("T"), "2016-03-02 10:11:12");
    EXPECT_EQ(map.DateTimeToString("N"), "");
    EXPECT_EQ(map.DateTimeToString("T", "yyyy.MM.dd"), "2016.03.02");
    EXPECT_EQ(map.DateTimeToStringWithReturn("D"), "16-03-02\r\n(10:11)");
    EXPECT_EQ(map.DateTimeToVariant("T").toString(), "2016-03-02 10:11:12.000");
}

// A number is a day count from 1899-12-30 with the time as its fraction; only a count within the
// years 1 to 9999 is a time (a larger one would leave the milliseconds' integer range).
TEST(RowMap, ADayCountIsATimeOnlyWithinTheYearsATimeCanHave)
{
    const struct {
        QVariant days;
        const char *day; // nullptr: no time
    } cases[] = {{44265.5, "2021-03-10"}, {0.5, "1899-12-30"}, {qint64(1), "1899-12-31"}, {2958465.5, "9999-12-31"},
                 {-693592.5, "0001-01-01"}, {2958466, nullptr}, {-693594, nullptr}, {2.0e11, nullptr},
                 {-1.0e300, nullptr}, {std::numeric_limits<double>::quiet_NaN(), nullptr},
                 {std::numeric_limits<double>::infinity(), nullptr}, {std::numeric_limits<qint64>::max(), nullptr}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.days.toString().toStdString());
        const TDBHashMap map{{"D", c.days}};
        if (c.day) {
            EXPECT_EQ(map.DateTimeToString("D", "yyyy-MM-dd"), c.day);
        } else {
            EXPECT_THROW(map.DateTimeToVariant("D"), std::exception);
            EXPECT_THROW(map.DateTimeToString("D", "yyyy-MM-dd"), std::exception);
        }
    }
}

TEST(RowMap, JsonHasEveryKindOfValueInTheMapsOrder)
{
    TDBHashMap map;
    map.Add("Idx", 3);
    map.Add("Brand_Name", "자라 \"S\"\n");
    map.Add("Status", qint64(0));
    map.Add("Rate", 1.5);
    map.Add("Whole", 100.0);
    map.Add("Reg_Time", "2016-03-02 10:11:12.123");
    map.Add("When", QDateTime(QDate(2016, 3, 2), QTime(10, 11, 12, 5)));
    map.Add("Flag", true);
    map.Add("Gone", QVariant());
    EXPECT_EQ(map.ToJsonString(),
              "{\"Idx\":3,\"Brand_Name\":\"자라 \\\"S\\\"\\n\",\"Status\":0,\"Rate\":\"1.5\",\"Whole\":\"100\","
              "\"Reg_Time\":\"2016-03-02 10:11:12.123\",\"When\":\"2016-03-02 10:11:12.005\",\"Flag\":\"True\","
              "\"Gone\":null}");
    EXPECT_FALSE(QJsonDocument::fromJson(map.ToJsonString().toUtf8()).isNull());
    EXPECT_EQ(TDBHashMap().ToJsonString(), "{}");
    map.Add("Blob", QByteArray("\x01\x02", 2));
    EXPECT_THROW(map.ToJsonString(), std::exception);
}

TEST(RowMap, AddReplacesAndKeepsOneEntry)
{
    TDBHashMap map;
    map.Add("A", 1);
    map.Add("B", 2);
    map.Add("A", 3);
    EXPECT_EQ(map.Keys(), QStringList({"A", "B"}));
    EXPECT_EQ(map.GetInt("A"), 3);
}

// Short key lists are searched in order, longer ones through a hash built when the list grows
// past the bound: a key is found the same way on both sides and across the change.
TEST(RowMap, EveryKeyIsFoundWhateverTheNumberOfKeys)
{
    for (const int count : {1, 12, 13, 14, 40}) {
        TDBHashMap map;
        for (int i = 0; i < count; ++i)
            map.Add(QStringLiteral("Key_%1").arg(i), i);
        map.Add(QStringLiteral("Key_%1").arg(count - 1), -1); // replaced, not added
        ASSERT_EQ(map.Count(), count) << count;
        for (int i = 0; i < count - 1; ++i)
            EXPECT_EQ(map.GetInt(QStringLiteral("Key_%1").arg(i)), i) << count;
        EXPECT_EQ(map.GetInt(QStringLiteral("Key_%1").arg(count - 1)), -1) << count;
        EXPECT_FALSE(map.ContainsKey(QStringLiteral("Key_%1").arg(count))) << count;
        map.Remove(QStringLiteral("Key_0"));
        EXPECT_FALSE(map.ContainsKey(QStringLiteral("Key_0"))) << count;
        EXPECT_EQ(map.Count(), count - 1) << count;
        if (count > 1)
            EXPECT_EQ(map.GetInt(QStringLiteral("Key_1")), count > 2 ? 1 : -1) << count;
        // A copy that grows leaves the original as it was.
        TDBHashMap copy = map;
        copy.Add(QStringLiteral("Extra"), 7);
        EXPECT_FALSE(map.ContainsKey(QStringLiteral("Extra"))) << count;
        EXPECT_EQ(copy.GetInt(QStringLiteral("Extra")), 7) << count;
    }
}

TEST(RowMap, NullEntriesHoldNoValueAndWithoutNullsKeepsTheRestInOrder)
{
    const TDBHashMap mixed{{"A", 1}, {"B", QVariant()}, {"C", ""}, {"D", QVariant()}, {"E", 0}};
    EXPECT_TRUE(mixed.HasValue("A"));
    EXPECT_FALSE(mixed.HasValue("B"));
    EXPECT_TRUE(mixed.HasValue("C")); // an empty text is a value
    EXPECT_FALSE(mixed.HasValue("Z"));
    const TDBHashMap kept = mixed.WithoutNulls();
    EXPECT_EQ(kept.Keys(), QStringList({"A", "C", "E"}));
    EXPECT_EQ(kept.GetInt("A"), 1);
    EXPECT_EQ(kept.GetString("C"), "");
    EXPECT_EQ(kept.GetInt("E"), 0);
    const TDBHashMap whole{{"A", 1}, {"B", "b"}};
    EXPECT_EQ(whole.WithoutNulls(), whole);
    EXPECT_TRUE(TDBHashMap().WithoutNulls().IsEmpty());
}

TEST(RowMap, JsonReadersCopyPresentMembersOfTheirKind)
{
    const QJsonObject row = QJsonDocument::fromJson(
        R"({"Idx":12,"Name":"가","Rate":"2.5","Null":null,"Text":"7","Number":7,"Word":"7a","Blank":" 7"})").object();
    TDBHashMap map{{"Null", 99}};
    JsonToMapInt(row, map, "Idx");
    JsonToMapString(row, map, "Name");
    JsonToMapFloat(row, map, "Rate");
    JsonToMapInt(row, map, "Null");
    JsonToMapInt(row, map, "Absent");
    EXPECT_EQ(map.GetInt("Idx"), 12);
    EXPECT_EQ(map.GetString("Name"), "가");
    EXPECT_DOUBLE_EQ(map.GetDouble("Rate"), 2.5);
    EXPECT_EQ(map.GetInt("Null"), 99); // a null member leaves the value that was there
    EXPECT_FALSE(map.ContainsKey("Absent"));
    // A number comes as a JSON number or as the text of its digits; any other text is refused.
    JsonToMapInt(row, map, "Text");
    EXPECT_EQ(map.GetVariant("Text"), QVariant(qint64(7)));
    JsonToMapFloat(row, map, "Number");
    EXPECT_DOUBLE_EQ(map.GetDouble("Number"), 7);
    EXPECT_THROW(JsonToMapInt(row, map, "Word"), std::exception);
    EXPECT_THROW(JsonToMapInt(row, map, "Blank"), std::exception);
    EXPECT_THROW(JsonToMapFloat(row, map, "Word"), std::exception);
    EXPECT_THROW(JsonToMapString(row, map, "Number"), std::exception);
}

TEST(RowMap, ARealIsReadFromItsNumberOrItsTextAndOnlyWhenFinite)
{
    const struct {
        const char *member;
        std::optional<double> expected;
    } cases[] = {
        {"10", 10},         {"-7.25", -7.25},     {"\"12.5\"", 12.5}, {"\" 3 \"", 3},   {"\"1e2\"", 100},
        {"\"-0.5\"", -0.5}, {"\"inf\"", {}},    {"\"-Infinity\"", {}}, {"\"nan\"", {}}, {"\"1e400\"", {}},
        {"\"12,5\"", {}},   {"\"\"", {}},       {"\"0x10\"", {}},     {"true", {}},     {"[1]", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.member);
        const QJsonObject row = QJsonDocument::fromJson(QByteArray("{\"Rate\":") + c.member + "}").object();
        ASSERT_TRUE(row.contains("Rate"));
        TDBHashMap map;
        if (c.expected) {
            JsonToMapFloat(row, map, "Rate");
            EXPECT_DOUBLE_EQ(map.GetDouble("Rate"), *c.expected);
        } else {
            EXPECT_THROW(JsonToMapFloat(row, map, "Rate"), std::exception);
            EXPECT_FALSE(map.ContainsKey("Rate"));
        }
    }
}

TEST(RowMap, AJsonIntegerIsTakenOnlyWhenItIsAWholeNumberInRange)
{
    struct Case {
        const char *number;
        std::optional<qint64> expected;
    };
    const Case cases[] = {
        {"2", 2},
        {"-7", -7},
        {"3.0", 3},
        {"9007199254740993", Q_INT64_C(9007199254740993)}, // beyond a double's exact integers
        {"9223372036854775807", std::numeric_limits<qint64>::max()},
        {"-9223372036854775808", std::numeric_limits<qint64>::min()},
        {"2.9", std::nullopt},
        {"-0.5", std::nullopt},
        {"9223372036854775808", std::nullopt},
        {"1e300", std::nullopt},
        {"-1e300", std::nullopt},
        {"true", std::nullopt},
    };
    // The text of the digits is an integer column's value too, within the same range.
    const struct {
        const char *text;
        std::optional<qint64> expected;
    } texts[] = {{"\"5\"", 5}, {"\"-12\"", -12}, {"\"9223372036854775807\"", std::numeric_limits<qint64>::max()},
                 {"\"9223372036854775808\"", std::nullopt}, {"\"5.0\"", std::nullopt}, {"\"+5\"", std::nullopt},
                 {"\"\"", std::nullopt}, {"\"-\"", std::nullopt}, {"\"５\"", std::nullopt}};
    for (const auto &t : texts) {
        const QJsonObject row = QJsonDocument::fromJson(QByteArray("{\"Idx\":") + t.text + "}").object();
        TDBHashMap map;
        if (t.expected) {
            JsonToMapInt(row, map, "Idx");
            EXPECT_EQ(map.GetInt("Idx"), *t.expected) << t.text;
        } else {
            EXPECT_THROW(JsonToMapInt(row, map, "Idx"), std::exception) << t.text;
        }
    }
    for (const Case &c : cases) {
        const QJsonObject row = QJsonDocument::fromJson(QByteArray("{\"Idx\":") + c.number + "}").object();
        ASSERT_TRUE(row.contains("Idx")) << c.number;
        EXPECT_EQ(JsonWholeNumber(row.value("Idx")), c.expected) << c.number;
        TDBHashMap map;
        if (c.expected) {
            JsonToMapInt(row, map, "Idx");
            EXPECT_EQ(map.GetInt("Idx"), *c.expected) << c.number;
        } else {
            EXPECT_THROW(JsonToMapInt(row, map, "Idx"), std::exception) << c.number;
            EXPECT_FALSE(map.ContainsKey("Idx")) << c.number;
        }
    }
}

TEST(RowMap, ARealBeyondTheIntegerRangeRaisesInsteadOfBeingCut)
{
    TDBHashMap map{{"Big", 1e300}, {"Small", -1e19}, {"NaN", std::nan("")}, {"Near", 2.5e18}, {"Half", 2.5}};
    EXPECT_THROW(map.GetInt("Big"), std::exception);
    EXPECT_THROW(map.GetInt("Small"), std::exception);
    EXPECT_THROW(map.GetInt("NaN"), std::exception);
    EXPECT_EQ(map.GetInt("Near"), Q_INT64_C(2500000000000000000));
    EXPECT_EQ(map.GetIntDef("Half", 0), 3);
}

TEST(RowMap, AJournalledRowReadsBackThroughTheJsonReaders)
{
    TDBHashMap written{{"Idx", 3}, {"Name", "자라"}, {"Rate", 1.25}};
    const QJsonObject row = QJsonDocument::fromJson(written.ToJsonString().toUtf8()).object();
    TDBHashMap read;
    JsonToMapInt(row, read, "Idx");
    JsonToMapString(row, read, "Name");
    JsonToMapFloat(row, read, "Rate");
    EXPECT_EQ(read.GetInt("Idx"), 3);
    EXPECT_EQ(read.GetString("Name"), "자라");
    EXPECT_DOUBLE_EQ(read.GetDouble("Rate"), 1.25);
}

TEST(GridMap, KeysByNumberOrTextAndJsonLeavesOtherKindsOut)
{
    THashMap map;
    map.Add(3, "셋");
    map.Add("4", 4);
    map.Add(5, QVariant());
    EXPECT_EQ(map.GetString("3"), "셋");
    EXPECT_EQ(map.GetInt(4), 4);
    EXPECT_EQ(map.GetIntDef(5, -1), -1);
    EXPECT_TRUE(variantText::isNull(map.GetVariant(9)));
    EXPECT_EQ(map.ToJsonString(), "{\"3\":\"셋\",\"4\":4}");
}

TEST(RowMap, JsonTextReadsBackToTheSameValuesWhateverTheCharacters)
{
    const QString tricky = QString::fromUtf8("탭\t역\\슬래시 \"인용\" \x01\x1f 끝\r\n") + QChar(0x7f);
    TDBHashMap map{{"키 \"1\"", tricky}, {"N", -42}};
    const QJsonObject parsed = QJsonDocument::fromJson(map.ToJsonString().toUtf8()).object();
    EXPECT_EQ(parsed.value("키 \"1\"").toString(), tricky);
    EXPECT_EQ(parsed.value("N").toInteger(), -42);
    EXPECT_EQ(map.ToJsonString(), QJsonDocument(parsed).toJson(QJsonDocument::Compact).replace("{\"N\":-42,", "{")
                                          .replace("}", ",\"N\":-42}"));
}

// The journal of a bulk job is written in UTF-8 straight from the map: the bytes must be those
// of the text the table classes write, whatever the characters and kinds of value.
TEST(RowMap, JsonInUtf8IsTheJsonTextsOwnBytes)
{
    const QChar high(0xd83d), low(0xde00);
    const QList<QVariant> values{
        QVariant(),
        7,
        qint64(-9007199254740993LL),
        QStringLiteral("plain ASCII 0-9"),
        QStringLiteral("세탁 완료 é ß"),
        QString::fromUtf8("탭\t역\\슬래시 \"인용\" \x01\x1f 끝\r\n\b\f") + QChar(0x7f) + QChar(0x80) + QChar(0x7ff)
            + QChar(0x800) + QChar(0xffff),
        QString(high) + low + QStringLiteral("x"),
        QString(high) + QStringLiteral("x") + low,
        QString(low) + high,
        QString(high),
        QString(),
        QStringLiteral(""),
        1.5,
        true,
        QDateTime(QDate(2016, 3, 2), QTime(10, 11, 12, 5)),
        // Runs of plain characters longer than eight, broken at each kind of character.
        QStringLiteral("2024-06-14 10:00:00.000"),
        QStringLiteral("12345678"),
        QStringLiteral("1234567"),
        QStringLiteral("0123456789abcdef"),
        QStringLiteral("012345678\"abcdefghij"),
        QStringLiteral("0123456가89abcdefghij"),
        QStringLiteral("0123456789abcde\n"),
        QStringLiteral("abcdefgh\\ijklmnop~\x7f"),
        QString(high) + low + QStringLiteral("abcdefghijklmnop") + QString(high),
    };
    for (int i = 0; i < values.size(); ++i) {
        TDBHashMap map{{QStringLiteral("Idx"), 1}, {QStringLiteral("값 \"%1\"").arg(i), values[i]}};
        EXPECT_EQ(map.ToJsonUtf8(), map.ToJsonString().toUtf8()) << i;
        // A map of its own keys writes their texts as it goes.
        TDBHashMap own;
        own.Add(QStringLiteral("키 \"%1\"\n").arg(i), values[i]);
        own.Add(QStringLiteral("Idx"), 1);
        EXPECT_EQ(own.ToJsonUtf8(), own.ToJsonString().toUtf8()) << i;
    }
    const auto shared = TDBHashMapKeys::Make({"A", "B"});
    const TDBHashMap row(shared, {QStringLiteral("가"), QVariant()});
    EXPECT_EQ(row.ToJsonUtf8(), QByteArray("{\"A\":\"\xea\xb0\x80\",\"B\":null}"));
    EXPECT_EQ(TDBHashMap().ToJsonUtf8(), "{}");
    TDBHashMap blob{{"Blob", QByteArray("\x01", 1)}};
    EXPECT_THROW(blob.ToJsonUtf8(), std::exception);
    // The bytes held for binding as a text read as that text.
    const TDBHashMap utf8{{"Job_Data", QVariant::fromValue(TUtf8Text{QByteArray("{\"A\":\"\xea\xb0\x80\"}")})}};
    EXPECT_EQ(utf8.GetString("Job_Data"), QStringLiteral("{\"A\":\"가\"}"));
}

namespace {

// The answer of reading a time text in local time and writing it again, the long way.
QVariant timeTheLongWay(const QString &text)
{
    for (const char *format : {"yyyy-MM-dd hh:mm:ss.zzz", "yyyy-MM-dd hh:mm:ss", "yyyy-MM-dd hh:mm", "yyyy-MM-dd",
                               "yyyy-MM-ddThh:mm:ss.zzz", "yyyy-MM-ddThh:mm:ss"}) {
        const QDateTime parsed = QDateTime::fromString(text.trimmed(), QString::fromLatin1(format));
        if (parsed.isValid())
            return parsed.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    }
    return QStringLiteral("<raises>");
}

} // namespace

// Plain time texts are written again without a trip through the time zone: the answer must be
// the long way's for every text, in a zone without changes of offset and in one with them
// (the hour a clock skips and the hour it repeats included).
TEST(RowMap, ATimeTextReadsAsTheLocalTimeZoneReadsIt)
{
    const QByteArray zoneBefore = qgetenv("TZ");
    const QStringList texts{"2024-06-14 10:11:12.345", "2024-06-14 10:11:12", "2024-06-14 10:11", "2024-06-14",
                            " 2024-06-14 10:11:12 ", "2024-06-14T10:11:12", "2024-02-29 23:59:59.999", "2023-02-29 10:00:00",
                            "2024-06-14 24:00:00", "2024-06-14 10:61:00", "2024-13-01 10:00:00", "2024-06-14 10:11:12.3",
                            "2024-06-14 10:11:1x", "２024-06-14 10:11:12", "2024-03-10 02:30:00", "2024-03-10 01:59:59.999",
                            "2024-03-10 03:00:00.000", "2024-11-03 01:30:00", "1988-05-08 02:30:00", "1988-10-09 02:30:00"};
    for (const char *zone : {"UTC", "Asia/Seoul", "America/New_York"}) {
        qputenv("TZ", zone);
        tzset();
        // A thread of its own for each zone: a process keeps one zone, and what a thread learnt
        // of its days holds for a minute.
        std::thread([&] {
            for (const QString &text : texts) {
                const TDBHashMap row{{"T", text}};
                QVariant answer;
                try {
                    answer = row.DateTimeToVariant("T");
                } catch (const std::exception &) {
                    answer = QStringLiteral("<raises>");
                }
                EXPECT_EQ(answer.toString().toStdString(), timeTheLongWay(text).toString().toStdString()) << zone << " " << text.toStdString();
            }
        }).join();
    }
    if (zoneBefore.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zoneBefore);
    tzset();
}

TEST(RowMap, ColumnPlacesAreLookedUpOncePerResultAndAgainForAnother)
{
    const auto firstResult = TDBHashMapKeys::Make({"A", "B", "C"});
    const TDBHashMap one(firstResult, {1, "x", QVariant()});
    const TDBHashMap two(firstResult, {2, "y", "z"});
    TDBColumnPlaces places(QStringList{"A", "C", "B"});
    EXPECT_EQ(places.In(one), (QList<int>{0, 2, 1}));
    EXPECT_EQ(two.IntAtDef(places.In(two)[0], 9), 2);
    EXPECT_EQ(two.StringAtDef(places.In(two)[1], "none"), "z");
    EXPECT_EQ(one.StringAtDef(places.In(one)[1], "none"), "none"); // Null

    // Another result, its columns in another order and one missing.
    const TDBHashMap other(TDBHashMapKeys::Make({"C", "A"}), {"c", 3});
    const QList<int> at = places.In(other);
    EXPECT_EQ(at, (QList<int>{1, 0, -1}));
    EXPECT_EQ(other.IntAtDef(at[0], 9), 3);
    EXPECT_EQ(other.StringAtDef(at[2], "none"), "none");
    EXPECT_EQ(other.IntAtDef(at[2], 9), 9);

    // A row of the first result that was given a column first has keys of its own.
    TDBHashMap changed = two;
    changed.Remove("A");
    changed.Add("A", 5);
    const QList<int> again = places.In(changed);
    EXPECT_EQ(changed.IntAtDef(again[0], 9), 5);
    EXPECT_EQ(changed.StringAtDef(again[1], "none"), "z");
    EXPECT_EQ(places.In(one), (QList<int>{0, 2, 1}));
}

// A row of a result is read cell by cell in place, each cell as the plain getters read it. A text
// read through a column's recent text is that row's own, and the same string as the row before
// when it is the same text.
TEST(RowMap, AResultsCellsAreReadInPlaceAndARepeatedTextIsOneString)
{
    const auto rows = std::make_shared<TDBRowSet>(TDBHashMapKeys::Make({"N", "T"}));
    const auto text = [&](const char *utf8) { rows->AppendText(utf8, int(std::strlen(utf8))); };
    rows->AppendInt(1), text("세탁");
    rows->AppendInt(2), text("세탁");
    text("3"), text("02");
    rows->AppendDouble(4.0), text("01");
    rows->AppendNull(), text("");
    rows->AppendInt(6), rows->AppendNull();
    rows->AppendInt(-7), text("세탁");
    struct Expected {
        qint64 n;
        QString n_text;
        QString t;
    };
    const Expected expected[] = {{1, "1", "세탁"}, {2, "2", "세탁"}, {3, "3", "02"},    {4, "4", "01"},
                                 {9, "none", ""},  {6, "6", "none"}, {-7, "-7", "세탁"}};
    ASSERT_EQ(rows->RowCount(), int(std::size(expected)));
    TRecentText recent;
    QList<QString> read;
    for (int r = 0; r < rows->RowCount(); ++r) {
        const TDBHashMap row(rows, r);
        EXPECT_EQ(row.IntAtDef(0, 9), expected[r].n) << r;
        EXPECT_EQ(row.StringAtDef(0, "none"), expected[r].n_text) << r;
        read.append(row.StringAtDef(1, "none", &recent));
        EXPECT_EQ(read.last(), expected[r].t) << r;
        EXPECT_EQ(read.last(), row.StringAtDef(1, "none")) << r;
    }
    EXPECT_TRUE(read[1].isSharedWith(read[0]));
    EXPECT_FALSE(read[6].isSharedWith(read[0])); // another text came between
}

// An empty text is kept without bytes. Read through a column's recent text, first by itself and
// then after another empty text and after a text, it reads as the empty text.
TEST(RowMap, AnEmptyTextCellReadsAsAnEmptyStringThroughTheRecentText)
{
    const auto rows = std::make_shared<TDBRowSet>(TDBHashMapKeys::Make({"T"}));
    rows->AppendText("", 0);
    rows->AppendText("", 0);
    rows->AppendText("세탁", int(std::strlen("세탁")));
    rows->AppendText("", 0);
    const QString expected[] = {"", "", "세탁", ""};
    TRecentText recent;
    for (int r = 0; r < rows->RowCount(); ++r) {
        const QString read = TDBHashMap(rows, r).StringAtDef(0, "none", &recent);
        EXPECT_EQ(read, expected[r]) << r;
        EXPECT_EQ(read, TDBHashMap(rows, r).StringAtDef(0, "none")) << r;
    }
}

// A key is found only as written: keys alike but for their last character or their case, and keys
// of other lengths, are other keys.
TEST(RowMap, AKeyIsFoundOnlyAsWrittenToTheLastCharacter)
{
    const TDBHashMap map{{"Tag_No", 1}, {"Tag_Na", 2}, {"tag_no", 3}, {"T", 4}, {"Tag_No_1", 5}, {"", 6}};
    const struct {
        const char *key;
        qint64 value; // 0: not there
    } cases[] = {{"Tag_No", 1}, {"Tag_Na", 2}, {"tag_no", 3}, {"T", 4}, {"Tag_No_1", 5}, {"", 6},
                 {"TAG_NO", 0}, {"Tag_Nx", 0}, {"Tag_N", 0},  {"t", 0}, {"Tag_No_2", 0}};
    for (const auto &k : cases) {
        EXPECT_EQ(map.ContainsKey(k.key), k.value != 0) << k.key;
        EXPECT_EQ(map.GetIntDef(k.key, 0), k.value) << k.key;
    }
}

TEST(RowMap, MapsWrittenWithTheSameKeysShareTheirListAndEachChangesOnlyItself)
{
    const auto written = [](int id) { return TDBHashMap{{QStringLiteral("Customer_Id"), id}, {QStringLiteral("Statistic_Ym"), "2024-05"}}; };
    TDBHashMap first = written(1);
    TDBHashMap second = written(2);
    ASSERT_TRUE(first.KeyList());
    EXPECT_EQ(first.KeyList(), second.KeyList()) << "one list for the same keys";
    second.Add(QStringLiteral("Limit"), 10);
    second.Add(QStringLiteral("Customer_Id"), 3);
    EXPECT_EQ(first.Keys(), (QStringList{"Customer_Id", "Statistic_Ym"}));
    EXPECT_EQ(first.GetInt(QStringLiteral("Customer_Id")), 1);
    EXPECT_EQ(second.Keys(), (QStringList{"Customer_Id", "Statistic_Ym", "Limit"}));
    EXPECT_EQ(second.GetInt(QStringLiteral("Customer_Id")), 3);
    EXPECT_EQ(written(4).Keys(), (QStringList{"Customer_Id", "Statistic_Ym"})) << "the shared list stays as it was";
    // A key written twice keeps its first place and its last value, as Add does.
    const TDBHashMap twice{{QStringLiteral("A"), 1}, {QStringLiteral("B"), 2}, {QStringLiteral("A"), 3}};
    EXPECT_EQ(twice.Keys(), (QStringList{"A", "B"}));
    EXPECT_EQ(twice.GetInt(QStringLiteral("A")), 3);
    const TDBHashMap again{{QStringLiteral("A"), 5}, {QStringLiteral("B"), 6}};
    EXPECT_EQ(again.GetInt(QStringLiteral("A")), 5);
    EXPECT_EQ(again.GetInt(QStringLiteral("B")), 6);
    // The same names in another order are another list.
    const TDBHashMap swapped{{QStringLiteral("B"), 7}, {QStringLiteral("A"), 8}};
    EXPECT_EQ(swapped.Keys(), (QStringList{"B", "A"}));
    EXPECT_EQ(swapped.GetInt(QStringLiteral("A")), 8);
}

TEST(RowMap, RowsBuiltKeyByKeyShareTheListOfTheirShapeAndKeepItWithTheirNewKey)
{
    // As a table class's row: a fixed key, an optional one the caller may leave Null, a key to
    // escape in the journal's text.
    const auto row = [](int id, const QVariant &optional) {
        RowKeys::TRow built;
        built.Add(QStringLiteral("Laundry_Idx"), id);
        built.AddIfValue(QStringLiteral("Color_Name"), optional);
        built.Add(QStringLiteral("키 \"따옴\""), QStringLiteral("값\n"));
        return built.Map();
    };
    TDBHashMap first = row(1, QStringLiteral("검정"));
    const TDBHashMap second = row(2, QStringLiteral("흰색"));
    const TDBHashMap bare = row(3, QVariant());
    EXPECT_EQ(first.KeyList(), second.KeyList()) << "one list for one shape";
    EXPECT_NE(first.KeyList(), bare.KeyList());
    EXPECT_EQ(bare.Keys(), (QStringList{"Laundry_Idx", "키 \"따옴\""}));
    EXPECT_EQ(second.GetString(QStringLiteral("Color_Name")), "흰색");

    // The new key: the rows of the shape still share a list, each keeps its own values, and the
    // journal's text is that of the same map made key by key.
    TDBHashMap firstWithKey = first;
    RowKeys::AddShared(firstWithKey, QStringLiteral("Idx"), 10);
    TDBHashMap secondWithKey = second;
    RowKeys::AddShared(secondWithKey, QStringLiteral("Idx"), 11);
    EXPECT_EQ(firstWithKey.KeyList(), secondWithKey.KeyList());
    EXPECT_EQ(first.Keys(), (QStringList{"Laundry_Idx", "Color_Name", "키 \"따옴\""})) << "the shape's list stays as it was";
    EXPECT_EQ(secondWithKey.GetInt(QStringLiteral("Idx")), 11);
    EXPECT_EQ(secondWithKey.GetInt(QStringLiteral("Laundry_Idx")), 2);
    TDBHashMap byHand;
    byHand.Add(QStringLiteral("Laundry_Idx"), 2);
    byHand.Add(QStringLiteral("Color_Name"), QStringLiteral("흰색"));
    byHand.Add(QStringLiteral("키 \"따옴\""), QStringLiteral("값\n"));
    byHand.Add(QStringLiteral("Idx"), 11);
    EXPECT_EQ(secondWithKey.ToJsonString(), byHand.ToJsonString());
    EXPECT_EQ(secondWithKey.ToJsonString(), QStringLiteral("{\"Laundry_Idx\":2,\"Color_Name\":\"흰색\",\"키 \\\"따옴\\\"\":\"값\\n\",\"Idx\":11}"));

    // A key the map holds takes the value in its place, as Add does; so does any key of a map of
    // its own list.
    RowKeys::AddShared(secondWithKey, QStringLiteral("Laundry_Idx"), 5);
    EXPECT_EQ(secondWithKey.Keys(), byHand.Keys());
    EXPECT_EQ(secondWithKey.GetInt(QStringLiteral("Laundry_Idx")), 5);
    EXPECT_EQ(firstWithKey.GetInt(QStringLiteral("Laundry_Idx")), 1);
    RowKeys::AddShared(byHand, QStringLiteral("Tag_No"), QStringLiteral("01001"));
    EXPECT_EQ(byHand.Keys().last(), "Tag_No");

    // A key added twice keeps its first place and its last value.
    RowKeys::TRow twice;
    twice.Add(QStringLiteral("A"), 1);
    twice.Add(QStringLiteral("B"), 2);
    twice.Add(QStringLiteral("A"), 3);
    const TDBHashMap map = twice.Map();
    EXPECT_EQ(map.Keys(), (QStringList{"A", "B"}));
    EXPECT_EQ(map.GetInt(QStringLiteral("A")), 3);
}
