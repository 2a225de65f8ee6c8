/*
 * Checks that reading older rows through columns named once in advance gives the same answers as
 * asking each row by column name. Both ways are run on the same row and reduced to text by one
 * helper, so values, their types, nulls and raised errors can all be compared. A column is first
 * obtained from the reader, then the reader is given a row, and only then are its getters asked.
 * The second test does the same for a time column, against fixed texts.
 */
#include "ConvFixture.h"

#include "conversion/uOldRowReader.h"
#include "foundation/uTolviaError.h"

#include <functional>

namespace {

using OldRowReaderTest = ConvTest;

// What a getter answers, or the failure it raises, as one text to compare.
QString outcome(const std::function<QVariant()> &getter)
{
    // The type name is part of the text, so an integer 8 and the string "8" do not pass as equal.
    // A variant without a type gives "null:<null>". Only TolviaError becomes text; any other
    // exception leaves the helper and fails the test.
    try {
        const QVariant value = getter();
        return QStringLiteral("%1:%2").arg(QString::fromLatin1(value.typeName() ? value.typeName() : "null"),
                                           variantText::isNull(value) ? QStringLiteral("<null>") : value.toString());
    } catch (const TolviaError &e) {
        return QStringLiteral("raised:") + e.message();
    }
}

} // namespace

// The three results differ in column order and in the types stored under one name: N is 7, then
// '8', then 0. A place remembered from an earlier result would therefore read the wrong column. S
// is absent from the second result, so a missing column is compared too.
TEST_F(OldRowReaderTest, ReadsEveryColumnAsTheRowsGetterOfItsNameOverResultsOfOtherColumnOrders)
{
    const char *const names[] = {"N", "T", "Z", "R", "D", "B", "S"};
    // Rows of three results, their columns in other orders, the second without S; values of every
    // kind, dates of the plain and of other forms.
    const TDBHashMapList results[] = {
        Rows("Select 7 as N, 'abc' as T, null as Z, 2.5 as R, '2021-03-04 09:10:11.000' as D, x'4142' as B, ' 12 ' as S"
             " Union All Select -3, '', 'Y', 1e300, '2021-02-30', 'data', null"),
        Rows("Select x'00ff' as B, '2021-03-04 9:10' as D, 'y' as R, 'q' as Z, null as T, '8' as N"
             " Union All Select null, 20210304, null, '', 'T', 'x8'"),
        Rows("Select '2021-03-04T09:10:11' as D, 4 as S, 0 as N, 'k' as T, 3 as Z, null as R, null as B"),
    };
    // One reader serves all three results, and its columns are named before any row is read, so it
    // has to find their places anew when the layout changes.
    OldRowReader reader;
    QList<OldRowReader::Column> columns;
    for (const char *name : names)
        columns << reader.Named(name);
    int rows = 0;
    for (const TDBHashMapList &result : results) {
        for (const TDBHashMap &row : result) {
            ++rows;
            // Makes this the row that the getters below answer from.
            reader.Read(row);
            for (qsizetype i = 0; i < columns.size(); ++i) {
                const OldRowReader::Column column = columns[i];
                const QString name = QString::fromLatin1(names[i]);
                SCOPED_TRACE(QStringLiteral("row %1, column %2").arg(rows).arg(name).toStdString());
                // The lambdas capture column, name and row by reference, so they must be run
                // within this same pass of the loop.
                const struct {
                    const char *getter;
                    std::function<QVariant()> byPlace, byName;
                } cases[] = {
                    {"Int", [&] { return reader.Int(column); }, [&] { return row.GetInt(name); }},
                    {"IntDef", [&] { return reader.IntDef(column, -9); }, [&] { return row.GetIntDef(name, -9); }},
                    {"IntOrNull", [&] { return reader.IntOrNull(column); },
                     [&] { return row.HasValue(name) ? QVariant(row.GetInt(name)) : QVariant(); }},
                    {"String", [&] { return reader.String(column); }, [&] { return row.GetString(name); }},
                    {"Text", [&] { return reader.Text(column); }, [&] { return row.GetStringDef(name, QString()); }},
                    {"TextDef", [&] { return reader.TextDef(column, "0"); }, [&] { return row.GetStringDef(name, "0"); }},
                    {"HasValue", [&] { return reader.HasValue(column); }, [&] { return row.HasValue(name); }},
                    {"Value", [&] { return reader.Value(column); }, [&] { return row.GetVariant(name); }},
                    {"DateTimeText", [&] { return reader.DateTimeText(column); }, [&] { return row.DateTimeToString(name); }},
                    {"DateTimeVariant", [&] { return reader.DateTimeVariant(column); }, [&] { return row.DateTimeToVariant(name); }},
                    {"BlobText", [&] { return reader.BlobText(column); }, [&] { return row.BlobToString(name); }},
                    {"Day", [&] { return reader.Day(column); }, [&] { return row.DateTimeToString(name, "yyyy-MM-dd"); }},
                };
                // Failures count as answers: where the row's getter raises, the reader must raise
                // with the same message.
                for (const auto &c : cases)
                    EXPECT_EQ(outcome(c.byPlace), outcome(c.byName)) << c.getter;
            }
        }
    }
    // Two, two and one rows; an empty result would otherwise let the loops pass without comparing
    // anything.
    EXPECT_EQ(rows, 5);
}

TEST_F(OldRowReaderTest, ATimeColumnAnswersAsTheRowsGetterOverRepeatedTexts)
{
    // The first text comes twice in a row, so the second answer must equal the first. Bad texts
    // are followed by further rows to show that a failure does not spoil later reads.
    const TDBHashMapList rows = Rows("Select '2021-03-04 09:10' as D Union All Select '2021-03-04 09:10' Union All Select ''"
                                     " Union All Select null Union All Select '2021-03-05' Union All Select 'later'");
    OldRowReader reader;
    OldTimeColumn time(reader.Named("D"));
    // A missing time of day becomes midnight and missing seconds become zero. Null gives a null
    // variant, while empty text is an error like 'later'.
    const QStringList expected{"QString:2021-03-04 09:10:00.000", "QString:2021-03-04 09:10:00.000",
                               "raised:'' is not a valid date and time", "null:<null>", "QString:2021-03-05 00:00:00.000",
                               "raised:'later' is not a valid date and time"};
    QStringList answers;
    for (const TDBHashMap &row : rows) {
        // The time column takes its text from the reader's current row, so each row is read before
        // Of is called.
        reader.Read(row);
        answers << outcome([&] { return time.Of(reader); });
    }
    EXPECT_EQ(answers, expected);
}
