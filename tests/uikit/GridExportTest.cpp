/*
 * Covers the step from a grid on screen to a workbook file. WorkbookCellValue weighs a cell's raw
 * value against its shown text and picks what is written, ShownDateFormat derives a date's number
 * format from how the column shows it, and ExportGridToExcel writes a whole view. The first two
 * are checked through tables of cases; the export runs on a one-row model, and the XML parts
 * inside the saved file are then searched.
 */
#include "WorkbookPart.h"

#include "foundation/uGridValueRoles.h"
#include "uikit/uGridExport.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QAbstractTableModel>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Each cell is written from its value: a stored date as a date, a number shown as a number as a
// number, a two-line text as its value or on one line, a code shown by its name as the name.
TEST(GridExport, ACellIsWrittenFromItsValueNotItsTwoLineText)
{
    struct Case
    {
        QVariant raw;
        QString shown;
        QVariant written;
    };
    const QDateTime at(QDate(2026, 12, 18), QTime(6, 43));
    // Text that only looks like a date stays text: month 13 does not exist and 2026-12 has no day.
    // 15 shown as 15% is still the number, but 3 or 04 shown by a name is written as the name. A
    // two-line text gives way to the raw value; if that is empty or has the break itself, the
    // lines are joined by a space.
    const Case cases[] = {
        {QStringLiteral("2026-12-18 06:43:00"), QStringLiteral("26-12-18\r\n(06:43)"), at},
        {QStringLiteral("2026-12-18 06:43:00.000"), QStringLiteral("26-12-18\r\n(06:43)"), at},
        {QStringLiteral("2026-12-18T06:43:00"), QStringLiteral("26-12-18\n(06:43)"), at},
        {QStringLiteral("2026-12-18"), QStringLiteral("26-12-18"), QDate(2026, 12, 18)},
        {at, QStringLiteral("whatever"), at},
        {QStringLiteral("2026-13-40"), QStringLiteral("2026-13-40"), QStringLiteral("2026-13-40")},
        {QStringLiteral("2026-12"), QStringLiteral("2026-12"), QStringLiteral("2026-12")},
        {QStringLiteral("박서연"), QStringLiteral("박서연\r\n(1)"), QStringLiteral("박서연")},
        {QStringLiteral("박서연\r\n(1)"), QStringLiteral("박서연\r\n(1)"), QStringLiteral("박서연 (1)")},
        {QVariant(), QStringLiteral("5\n(3)"), QStringLiteral("5 (3)")},
        {qint64(12000), QStringLiteral("12,000"), qint64(12000)},
        {15, QStringLiteral("15%"), 15},
        {QStringLiteral("04"), QStringLiteral("완성"), QStringLiteral("완성")},
        {3, QStringLiteral("보통"), QStringLiteral("보통")},
        {QStringLiteral("01001"), QStringLiteral("1-001"), QStringLiteral("1-001")},
    };
    for (const Case &c : cases) {
        const QVariant written = WorkbookCellValue(c.raw, c.shown);
        EXPECT_EQ(written, c.written) << c.shown.toStdString();
        // QVariant compares an int and a qint64 of the same value as equal, so the type is checked
        // on its own: 15 has to stay an int and 12000 a qint64.
        EXPECT_EQ(written.typeId(), c.written.typeId()) << c.shown.toStdString();
    }
}

TEST(GridExport, ADateCellTakesTheFormatItsColumnShows)
{
    const QDateTime at(QDate(2026, 12, 18), QTime(6, 43));
    // The year's digits, separators and seconds follow the shown text, while the line break and
    // brackets around the time are dropped. A weekday alone holds no date to follow, so a default
    // with date and time is used.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("26-12-18\r\n(06:43)"), QStringLiteral("yy-mm-dd hh:mm")},
        {QStringLiteral("2026-12-18 06:43:10"), QStringLiteral("yyyy-mm-dd hh:mm:ss")},
        {QStringLiteral("2026.12.18"), QStringLiteral("yyyy.mm.dd")},
        {QStringLiteral("(금)"), QStringLiteral("yyyy-mm-dd hh:mm")},
    };
    for (const auto &[shown, format] : cases)
        EXPECT_EQ(ShownDateFormat(shown, at), format) << shown.toStdString();
    EXPECT_EQ(ShownDateFormat(QStringLiteral("26-12-18"), QDate(2026, 12, 18)), "yy-mm-dd");
}

namespace {

// One row of cells, each with its value and its shown text; the name column names its second part.
class TwoRoleModel : public QAbstractTableModel
{
public:
    QStringList captions;
    QList<std::pair<QVariant, QString>> cells;
    int rowCount(const QModelIndex & = {}) const override { return 1; }
    int columnCount(const QModelIndex & = {}) const override { return int(cells.size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto &[raw, shown] = cells.at(index.column());
        if (role == Qt::DisplayRole)
            return shown;
        if (role == Qt::EditRole)
            return raw;
        // Column 1 alone has a second part, a qint64, so the workbook can hold it as a number.
        if (role == GridValueRole::SecondPart && index.column() == 1)
            return qint64(1);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return captions.value(section);
        if (orientation == Qt::Horizontal && role == GridValueRole::SecondPart && section == 1)
            return QStringLiteral("고객번호");
        return {};
    }
};

} // namespace

// The grid's workbook: the shown columns in order, the customer number after the name where the
// model names it a column of its own, dates as dates, amounts as numbers, no line breaks.
TEST(GridExport, TheWorkbookHoldsTheGridsValues)
{
    TwoRoleModel model;
    model.captions = {QStringLiteral("접수일자"), QStringLiteral("고객명"), QStringLiteral("숨김"), QStringLiteral("접수금액")};
    model.cells = {{QStringLiteral("2026-12-18 06:43:00"), QStringLiteral("26-12-18\r\n(06:43)")},
                   {QStringLiteral("박서연"), QStringLiteral("박서연\r\n(1)")},
                   {QStringLiteral("x"), QStringLiteral("x")},
                   {qint64(12000), QStringLiteral("12,000")}};
    QTableView view;
    view.setModel(&model);
    // Columns 0, 1 and 3 remain; with the number after the name the sheet runs A date, B name, C
    // number, D amount, and nothing reaches E.
    view.setColumnHidden(2, true);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("grid.xlsx"));
    ExportGridToExcel(&view, file, QStringLiteral("조회"));
    const QString sheet = WorkbookPart(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    const QString strings = WorkbookPart(file, QStringLiteral("xl/sharedStrings.xml"));
    // Excel stores a date as a count of days: 46374 is the day, and 06:43 is 403 / 1440 = 0.27986
    // of one. The s attribute refers to the cell's style, which carries the date format.
    EXPECT_TRUE(sheet.contains(QRegularExpression(R"(<c r="A2" s="\d+"><v>46374\.27986)"))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QRegularExpression(R"(<c r="C2"><v>1</v>)"))) << "the customer number, a number";
    EXPECT_TRUE(sheet.contains(QRegularExpression(R"(<c r="D2"><v>12000</v>)"))) << "the amount after it";
    EXPECT_FALSE(sheet.contains(QStringLiteral("<c r=\"E"))) << "the hidden column is left out";
    // Texts are kept in the shared strings, and the enclosing tags show that the name stands
    // alone, without its (1).
    for (const char *text : {"접수일자", "고객명", "고객번호", "접수금액", "<t>박서연</t>"})
        EXPECT_TRUE(strings.contains(QString::fromUtf8(text))) << text;
    EXPECT_FALSE(strings.contains(QRegularExpression(QStringLiteral("<t>[^<]*[\r\n]")))) << strings.toStdString();
    EXPECT_TRUE(WorkbookPart(file, QStringLiteral("xl/styles.xml")).contains(QStringLiteral("formatCode=\"yy-mm-dd hh:mm\"")));
}
