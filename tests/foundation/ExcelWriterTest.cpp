#include "TempShop.h"
#include "WorkbookPart.h"

#include "foundation/uExcelWriter.h"
#include "foundation/uTolviaError.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <QFile>

#include <gtest/gtest.h>

TEST(ExcelWriter, TheNameEndsInLowerCaseXlsxWhateverTheCaseTyped)
{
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
    ExcelWriter::Write(file, "d", {"접수일자", "일자", "시각"},
                       {{QDateTime(QDate(2026, 12, 18), QTime(6, 43)), QDate(2026, 12, 18), QTime(12, 0)}},
                       {QStringLiteral("yy-mm-dd hh:mm")});
    const QString sheet = WorkbookPart(file, "xl/worksheets/sheet1.xml");
    // 2026-12-18 is day 46374 of the sheet's calendar; 06:43 is 0.28 of a day, noon 0.5.
    EXPECT_TRUE(sheet.contains(QRegularExpression(R"(<c r="A2" s="\d+"><v>46374\.279861)"))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QRegularExpression(R"(<c r="B2" s="\d+"><v>46374</v>)"))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QRegularExpression(R"(<c r="C2" s="\d+"><v>0\.5</v>)"))) << sheet.toStdString();
    EXPECT_FALSE(sheet.contains(QRegularExpression(R"(<c r="[A-C]2"[^>]*t=)"))) << "no date is a text";
    const QString styles = WorkbookPart(file, "xl/styles.xml");
    for (const char *format : {"yy-mm-dd hh:mm", "yyyy-mm-dd", "hh:mm"})
        EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"%1\"").arg(QString::fromUtf8(format)))) << format;
}

TEST(ExcelWriter, TheHeaderTextsAndNumbersAreWrittenToOneSheet)
{
    TempShop shop;
    const QString file = shop.path("고객목록.xlsx");
    ExcelWriter::Write(file, "고객/관리", {"순번", "고객명", "총매출액"},
                       {{1, "김세탁", qint64(125000)}, {2, "<이&박>", QVariant()}});
    ASSERT_TRUE(QFile::exists(file));
    const QString strings = WorkbookPart(file, "xl/sharedStrings.xml");
    for (const char *text : {"순번", "고객명", "총매출액", "김세탁", "&lt;이&amp;박&gt;"})
        EXPECT_TRUE(strings.contains(QString::fromUtf8(text))) << text;
    const QString sheet = WorkbookPart(file, "xl/worksheets/sheet1.xml");
    EXPECT_TRUE(sheet.contains("<v>125000</v>")) << sheet.toStdString();
    EXPECT_TRUE(WorkbookPart(file, "xl/workbook.xml").contains(QString::fromUtf8("고객관리")));
}

TEST(ExcelWriter, AFileThatCannotBeWrittenRaises)
{
    TempShop shop;
    EXPECT_THROW(ExcelWriter::Write(shop.path("no/such/folder/a.xlsx"), "a", {"x"}, {{1}}), std::exception);
}

TEST(ExcelWriterCells, TheCellsKeepTheirPlaceAlignmentFormatAndBorder)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("detail.xlsx"));
    ExcelWriter::WriteCells(file, QStringLiteral("상세"),
                            {{0, 0, QStringLiteral("고객번호"), ExcelWriter::TExcelAlign::Centre},
                             {1, 0, 501, ExcelWriter::TExcelAlign::Right},
                             {1, 1, QStringLiteral("03"), ExcelWriter::TExcelAlign::Left, true, QStringLiteral("@")},
                             {5, 3, 12000, ExcelWriter::TExcelAlign::Right, true, QStringLiteral("#,##0"), false}});
    const QString sheet = WorkbookPart(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"A2\"")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>501</v>")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"D6\"")));
    EXPECT_EQ(sheet.count(QStringLiteral("<row ")), 3);
    EXPECT_TRUE(sheet.contains(QStringLiteral("<col "))) << "the widths are set";
    const QString styles = WorkbookPart(file, QStringLiteral("xl/styles.xml"));
    EXPECT_TRUE(styles.contains(QStringLiteral("#,##0")));
    EXPECT_TRUE(styles.contains(QStringLiteral("horizontal=\"center\"")));
    EXPECT_TRUE(styles.contains(QStringLiteral("vertical=\"center\"")));
    EXPECT_TRUE(styles.contains(QStringLiteral("<left style=\"thin\">")));
    EXPECT_TRUE(WorkbookPart(file, QStringLiteral("xl/sharedStrings.xml")).contains(QStringLiteral("03")));
    EXPECT_THROW(ExcelWriter::WriteCells(dir.filePath(QStringLiteral("missing/x.xlsx")), QStringLiteral("x"), {}), TolviaError);
}
