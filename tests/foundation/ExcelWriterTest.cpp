#include "TempShop.h"
#include "WorkbookPart.h"

#include "foundation/uExcelWriter.h"

#include <QFile>

#include <gtest/gtest.h>

TEST(ExcelWriter, TheOlderExtensionBecomesXlsx)
{
    EXPECT_EQ(ExcelWriter::XlsxFileName("/tmp/수거배달_20240503.xls"), "/tmp/수거배달_20240503.xlsx");
    EXPECT_EQ(ExcelWriter::XlsxFileName("a.XLS"), "a.XLSx");
    EXPECT_EQ(ExcelWriter::XlsxFileName("a.xlsx"), "a.xlsx");
    EXPECT_EQ(ExcelWriter::XlsxFileName("a"), "a.xlsx");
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
