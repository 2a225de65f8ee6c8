/*
 * Writes workbooks with ExcelWriter and checks the XML inside them, plus the file name and cell
 * text helpers on their own. Write takes a sheet name, headers and rows of values, while
 * WriteCells takes cells that carry their own position and look. WorkbookPart then fetches one
 * part of the file: the sheet for numbers and places, the shared strings for texts, the styles for
 * formats and the workbook for the sheet's name. Texts are compared after sharedTexts has undone
 * their escapes, except where the raw markup itself is the point.
 */
#include "TempShop.h"
#include "WorkbookPart.h"

#include "foundation/uExcelWriter.h"
#include "foundation/uTolviaError.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <QFile>
#include <QXmlStreamReader>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

TEST(ExcelWriter, TheNameEndsInLowerCaseXlsxWhateverTheCaseTyped)
{
    // Just the ending of the last path segment counts: "a" gains ".xlsx", "a.XLS" is changed
    // rather than extended, and the folder "my.XLS.d" keeps its capitals.
    const std::pair<const char *, const char *> cases[] = {
        {"/tmp/수거배달_20240503.xls", "/tmp/수거배달_20240503.xlsx"},
        {"a.XLS", "a.xlsx"},
        {"a.xlsx", "a.xlsx"},
        {"x.XLSx", "x.xlsx"},
        {"x.Xls", "x.xlsx"},
        {"a", "a.xlsx"},
        {"/tmp/my.XLS.d/a.XLSX", "/tmp/my.XLS.d/a.xlsx"},
    };
    for (const auto &[typed, written] : cases)
        EXPECT_EQ(ExcelWriter::XlsxFileName(QString::fromUtf8(typed)), QString::fromUtf8(written)) << typed;
}

TEST(ExcelWriter, DatesAreSpreadsheetDatesInTheirColumnsFormat)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("dates.xlsx"));
    // The format list names the first column alone. The plain date and the plain time beyond it
    // get "yyyy-mm-dd" and "hh:mm" from their value's type, which the check of the styles below
    // relies on.
    ExcelWriter::Write(file, "d", {"접수일자", "일자", "시각"},
                       {{QDateTime(QDate(2026, 12, 18), QTime(6, 43)), QDate(2026, 12, 18), QTime(12, 0)}},
                       {QStringLiteral("yy-mm-dd hh:mm")});
    const QString sheet = WorkbookPart(file, "xl/worksheets/sheet1.xml");
    // 2026-12-18 is day 46374 of the sheet's calendar; 06:43 is 0.28 of a day, noon 0.5.
    EXPECT_TRUE(sheet.contains(QRegularExpression(R"(<c r="A2" s="\d+"><v>46374\.279861)"))) << sheet.toStdString();
    // The closing tag right after 46374 shows that a date without a time has no fraction.
    EXPECT_TRUE(sheet.contains(QRegularExpression(R"(<c r="B2" s="\d+"><v>46374</v>)"))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QRegularExpression(R"(<c r="C2" s="\d+"><v>0\.5</v>)"))) << sheet.toStdString();
    // A t attribute gives a cell's type, such as a shared string. The pattern looks at row 2
    // alone, because the headers in row 1 are texts.
    EXPECT_FALSE(sheet.contains(QRegularExpression(R"(<c r="[A-C]2"[^>]*t=)"))) << "no date is a text";
    const QString styles = WorkbookPart(file, "xl/styles.xml");
    for (const char *format : {"yy-mm-dd hh:mm", "yyyy-mm-dd", "hh:mm"})
        EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"%1\"").arg(QString::fromUtf8(format)))) << format;
}

TEST(ExcelWriter, TheHeaderTextsAndNumbersAreWrittenToOneSheet)
{
    TempShop shop;
    const QString file = shop.path("고객목록.xlsx");
    // The slash may not stand in a sheet name, so the workbook is expected to hold the two halves
    // joined. The last cell is a null QVariant, which must not stop the row from being written.
    ExcelWriter::Write(file, "고객/관리", {"순번", "고객명", "총매출액"},
                       {{1, "김세탁", qint64(125000)}, {2, "<이&박>", QVariant()}});
    ASSERT_TRUE(QFile::exists(file));
    const QString strings = WorkbookPart(file, "xl/sharedStrings.xml");
    // The part is searched as raw XML, so the typed "<이&박>" has to be looked for in its escaped
    // form.
    for (const char *text : {"순번", "고객명", "총매출액", "김세탁", "&lt;이&amp;박&gt;"})
        EXPECT_TRUE(strings.contains(QString::fromUtf8(text))) << text;
    const QString sheet = WorkbookPart(file, "xl/worksheets/sheet1.xml");
    EXPECT_TRUE(sheet.contains("<v>125000</v>")) << sheet.toStdString();
    EXPECT_TRUE(WorkbookPart(file, "xl/workbook.xml").contains(QString::fromUtf8("고객관리")));
}

TEST(ExcelWriter, AFileThatCannotBeWrittenRaises)
{
    // The folders in this path do not exist and Write must report that by raising, not by
    // returning as if the file had been saved.
    TempShop shop;
    EXPECT_THROW(ExcelWriter::Write(shop.path("no/such/folder/a.xlsx"), "a", {"x"}, {{1}}), std::exception);
}

TEST(ExcelWriterCells, TheCellsKeepTheirPlaceAlignmentFormatAndBorder)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("detail.xlsx"));
    // Rows and columns count from zero: {1, 0} lands in A2 and {5, 3} in D6.
    ExcelWriter::WriteCells(file, QStringLiteral("상세"),
                            {{0, 0, QStringLiteral("고객번호"), ExcelWriter::TExcelAlign::Centre},
                             {1, 0, 501, ExcelWriter::TExcelAlign::Right},
                             {1, 1, QStringLiteral("03"), ExcelWriter::TExcelAlign::Left, true, QStringLiteral("@")},
                             {5, 3, 12000, ExcelWriter::TExcelAlign::Right, true, QStringLiteral("#,##0"), false}});
    const QString sheet = WorkbookPart(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"A2\"")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>501</v>")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"D6\"")));
    // The cells lie in rows 0, 1 and 5, and the empty rows between them get no row element, hence
    // three.
    EXPECT_EQ(sheet.count(QStringLiteral("<row ")), 3);
    // The blank after "col" keeps the search from matching the enclosing cols element.
    EXPECT_TRUE(sheet.contains(QStringLiteral("<col "))) << "the widths are set";
    const QString styles = WorkbookPart(file, QStringLiteral("xl/styles.xml"));
    EXPECT_TRUE(styles.contains(QStringLiteral("#,##0")));
    EXPECT_TRUE(styles.contains(QStringLiteral("horizontal=\"center\"")));
    // No cell above asks for a vertical position, so the writer sets this centring itself.
    EXPECT_TRUE(styles.contains(QStringLiteral("vertical=\"center\"")));
    EXPECT_TRUE(styles.contains(QStringLiteral("<left style=\"thin\">")));
    // "03" has to be stored as a text, since a number would lose its leading zero.
    EXPECT_TRUE(WorkbookPart(file, QStringLiteral("xl/sharedStrings.xml")).contains(QStringLiteral("03")));
    // The folder is missing, so even an empty list of cells raises, here as a TolviaError.
    EXPECT_THROW(ExcelWriter::WriteCells(dir.filePath(QStringLiteral("missing/x.xlsx")), QStringLiteral("x"), {}), TolviaError);
}

namespace {

// The texts of the workbook's shared strings as a spreadsheet reads them ("_xHHHH_" is the
// character HHHH); a part that is no well-formed XML fails the test.
QStringList sharedTexts(const QString &file)
{
    // Collects the content of the t elements in document order, then decodes each one. A parse
    // error also ends the loop, so it has to be asked for afterwards.
    QXmlStreamReader xml(WorkbookPart(file, QStringLiteral("xl/sharedStrings.xml")));
    QStringList texts;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"t")
            texts << xml.readElementText();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    // Decoding is one pass from left to right, and decoded characters are not looked at again.
    // "_x005F_x0041_" gives "_" for its first seven characters, the remaining "x0041_" matches
    // nothing, and the result is the literal "_x0041_" instead of "A".
    for (QString &text : texts) {
        QString read;
        qsizetype from = 0;
        for (auto it = escape.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            read += QStringView(text).mid(from, m.capturedStart() - from);
            read += QChar(char16_t(m.captured(1).toUInt(nullptr, 16)));
            from = m.capturedEnd();
        }
        // Takes the tail after the last escape; with no escape, from is still 0 and the whole text
        // is copied.
        read += QStringView(text).mid(from);
        // Replaced only after the loop, because the match positions count in the undecoded text.
        text = read;
    }
    return texts;
}

bool wellFormed(const QString &part)
{
    // atEnd is also true after an error, so the loop ends on broken XML. An empty part counts as
    // not well formed.
    QXmlStreamReader xml(part);
    while (!xml.atEnd())
        xml.readNext();
    return !part.isEmpty() && !xml.hasError();
}

} // namespace

// Whatever a text or a number holds, the workbook stays readable: a character XML does not allow
// becomes U+FFFD (in the sheet's name it goes, as the other characters a name may not hold), the
// letters "_x0041_" read as themselves, a text past the cell limit is cut with a mark, a number
// that is not finite is an empty cell.
TEST(ExcelWriter, EveryValueIsWrittenSoTheWorkbookStaysReadable)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("values.xlsx"));
    const QString replaced(QChar::ReplacementCharacter);
    const QString longText = QString(40000, u'가');
    // Lengths are counted in the written form, where "_x0041_" grows from 7 to 13 characters as
    // "_x005F_x0041_". So 32000 + 13 + 754 is exactly 32767 and fits, while 32760 + 13 does not
    // and is cut to 32760 + 6 plus the mark. In the last case 13 + 32753 + 1 again fills the
    // 32767.
    const struct {
        QString written;
        QString read;
    } texts[] = {
        {QStringLiteral("a\uFFFEb"), "a" + replaced + "b"},
        {QStringLiteral("c\uFFFFd"), "c" + replaced + "d"},
        {QStringLiteral("e\x01\x1B\x08" "f"), "e" + replaced + replaced + replaced + "f"},
        {QStringLiteral("tab\tline\nend"), QStringLiteral("tab\tline\nend")},
        {QStringLiteral("=_x0041_ and _x005F_"), QStringLiteral("=_x0041_ and _x005F_")},
        {longText, QString(32766, u'가') + QChar(0x2026)},
        {QStringLiteral("\U0001F600 웃음"), QStringLiteral("\U0001F600 웃음")},
        // A carriage return, alone or before a line feed, is one line feed, and no letters
        // before it turn into an escape.
        {QStringLiteral("_x0041\r"), QStringLiteral("_x0041\n")},
        {QStringLiteral("a\r\nb\rc\n\rd"), QStringLiteral("a\nb\nc\n\nd")},
        // Escapes that fit are written whole; a text whose escapes take its written form past
        // the limit is cut before escaping, so it reads back as typed up to the mark.
        {QString(32000, u'a') + QStringLiteral("_x0041_") + QString(754, u'b'),
         QString(32000, u'a') + QStringLiteral("_x0041_") + QString(754, u'b')},
        {QString(32760, u'c') + QStringLiteral("_x0041_"), QString(32760, u'c') + QStringLiteral("_x0041") + QChar(0x2026)},
        {QStringLiteral("_x0042_") + QString(32766, u'd'), QStringLiteral("_x0042_") + QString(32753, u'd') + QChar(0x2026)},
    };
    QVariantList row;
    for (const auto &t : texts)
        row << t.written;
    // The twelve texts fill columns A to L, so the two numbers that are not finite fall in M and
    // N, and 12.5 in O.
    row << std::numeric_limits<double>::quiet_NaN() << std::numeric_limits<double>::infinity() << 12.5;
    // The name loses the control character, U+FFFE and the apostrophes at its ends, and 김세탁 is
    // left.
    ExcelWriter::Write(file, QStringLiteral("'김\x01세탁\uFFFE'"), QStringList(row.size(), QStringLiteral("열")), {row});

    const QStringList read = sharedTexts(file);
    for (const auto &t : texts)
        EXPECT_TRUE(read.contains(t.read)) << t.read.left(40).toStdString();
    const QString sheet = WorkbookPart(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(wellFormed(sheet));
    // Write leaves such a cell out altogether, whereas WriteCells below still writes an element
    // with its style.
    EXPECT_FALSE(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"[MN]2\"")))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"O2\"><v>12.5</v>")));
    const QString workbook = WorkbookPart(file, QStringLiteral("xl/workbook.xml"));
    EXPECT_TRUE(wellFormed(workbook));
    EXPECT_TRUE(workbook.contains(QStringLiteral("name=\"김세탁\""))) << workbook.toStdString();

    // The detail sheet: a number that is not finite keeps its cell's look, empty.
    const QString detail = dir.filePath(QStringLiteral("detail.xlsx"));
    ExcelWriter::WriteCells(detail, QStringLiteral("상세\x1F"),
                            {{0, 0, QStringLiteral("금액\uFFFF")}, {0, 1, std::numeric_limits<double>::quiet_NaN()}});
    // Equality, not containment: the NaN beside the text must not turn up as a string of its own.
    EXPECT_EQ(sharedTexts(detail), QStringList({"금액" + replaced}));
    const QString detailSheet = WorkbookPart(detail, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(wellFormed(detailSheet));
    EXPECT_TRUE(detailSheet.contains(QRegularExpression(QStringLiteral("<c r=\"B1\" s=\"\\d+\"/>")))) << detailSheet.toStdString();
    EXPECT_TRUE(WorkbookPart(detail, QStringLiteral("xl/workbook.xml")).contains(QStringLiteral("name=\"상세\"")));
}

TEST(ExcelWriter, ACellTextIsMadeOneASheetHolds)
{
    // These are the stored forms, before a reader decodes them. Malformed look-alikes such as
    // "_x00zz_" and "_X0041_" need no escape, and half a surrogate pair becomes U+FFFD. A cut
    // never splits a pair: with limit - 2 letters before an emoji, one place is free beside the
    // mark, so the whole emoji goes. An escape cut short by its last underscore is plain text and
    // stays unescaped.
    const struct {
        QString text;
        QString cell;
    } cases[] = {
        {QStringLiteral("plain 세탁"), QStringLiteral("plain 세탁")},
        {QStringLiteral("_x0041_"), QStringLiteral("_x005F_x0041_")},
        {QStringLiteral("_x00zz_ _X0041_ x0041_"), QStringLiteral("_x00zz_ _X0041_ x0041_")},
        {QStringLiteral("\x7F\u0085"), QStringLiteral("\x7F\u0085")},
        {QString(QChar(0xD800)) + QStringLiteral("g") + QChar(0xDC00), QStringLiteral("\uFFFDg\uFFFD")},
        {QString(ExcelWriter::kCellTextLimit, u'a'), QString(ExcelWriter::kCellTextLimit, u'a')},
        {QString(ExcelWriter::kCellTextLimit - 2, u'a') + QStringLiteral("\U0001F600b"),
         QString(ExcelWriter::kCellTextLimit - 2, u'a') + ExcelWriter::kCutMark},
        {QStringLiteral("_x0041\r\n_x0042\r"), QStringLiteral("_x0041\n_x0042\n")},
        {QString(ExcelWriter::kCellTextLimit - 7, u'a') + QStringLiteral("_x0041_"),
         QString(ExcelWriter::kCellTextLimit - 7, u'a') + QStringLiteral("_x0041") + ExcelWriter::kCutMark},
        {QString(ExcelWriter::kCellTextLimit - 9, u'a') + QStringLiteral("_x0041_\U0001F600"),
         QString(ExcelWriter::kCellTextLimit - 9, u'a') + QStringLiteral("_x0041") + ExcelWriter::kCutMark},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ExcelWriter::CellText(c.text), c.cell) << c.text.left(30).toStdString();
}
