#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class TWorkbook;

// A list as the counter exports it: one worksheet, a bold header row, then one row per record.
// Numbers stay numbers (amounts can be summed in the workbook), a QDate, QDateTime or QTime is a
// spreadsheet date (it sorts and filters as a date), everything else is text.
//
// Every workbook is written through OpenWorkbook, whose writer keeps the file readable whatever
// the values: each text as CellText makes it, a number that is not finite an empty cell, the
// sheet's name without the characters a name may not hold.
namespace ExcelWriter {

// The most characters the writer takes for a cell as it writes them (an escape "_x005F_" counts
// its seven); a longer text is cut to fit, its last character the mark "…".
inline constexpr qsizetype kCellTextLimit = 32767;
inline constexpr QChar kCutMark = QChar(0x2026);
// A text as a cell holds it and reads it back: a character XML does not allow (a control
// character other than tab and line feed, U+FFFE, U+FFFF, half a surrogate pair) becomes U+FFFD;
// a carriage return, alone or before a line feed, is one line feed; a text whose written form
// passes kCellTextLimit is cut with kCutMark before it is escaped; then an underscore starting
// "_xHHHH_" is written "_x005F_", so that the sheet shows the letters and not the character they
// would name.
QString CellText(const QString &text);
// The units of the character starting at `at` when XML allows it (1, or 2 for a surrogate pair),
// else 0.
qsizetype XmlCharUnits(const QString &text, qsizetype at);

// The name the workbook is written under: it always ends in ".xlsx" in lower case, whatever
// the case typed ("a.XLSx" is "a.xlsx"); a name ending in ".xls" (the older format) gets
// ".xlsx", a name without the extension gets it appended.
QString XlsxFileName(const QString &fileName);
// The number format a date value is shown with when its column gives none: "yyyy-mm-dd",
// "yyyy-mm-dd hh:mm" or "hh:mm".
QString DefaultDateFormat(const QVariant &value);
// Cells of a sheet made one, from the first row and column to the last (both included); rows
// count as the sheet's, the header row 0.
struct TExcelMerge
{
    int FirstRow = 0, FirstColumn = 0, LastRow = 0, LastColumn = 0;
};
// Writes the workbook; raises TolviaError when the file cannot be written. `dateFormats` gives,
// by column, the number format of that column's date values ("yy-mm-dd hh:mm") and numbers
// ("#,##0%"); a column without one shows its dates in DefaultDateFormat, its numbers plain.
// Each merge makes its cells one, holding the value of its first cell (the others are left
// empty), centred in it.
void Write(const QString &fileName, const QString &sheetName, const QStringList &header,
           const QList<QVariantList> &rows, const QStringList &dateFormats = {}, const QList<TExcelMerge> &merges = {});

// One cell of a formatted sheet (a detail workbook): its place from row 0 and column 0, a text or
// a number, its horizontal alignment, vertical centring, number format ("@" text, "#,##0") and a
// thin border all round.
enum class TExcelAlign { General, Left, Centre, Right };
struct TExcelCell
{
    int Row = 0, Column = 0;
    QVariant Value;
    TExcelAlign Align = TExcelAlign::General;
    bool VCentre = true;
    QString NumberFormat;
    bool Border = true;
};
// Writes the cells into one sheet, each column as wide as its longest text; raises TolviaError
// when the file cannot be written.
void WriteCells(const QString &fileName, const QString &sheetName, const QList<TExcelCell> &cells);

// A workbook of one sheet to write cell by cell (the writer is loaded on the first one); raises
// TolviaError when it cannot be made or the writer is not installed. An empty title is the
// writer's default sheet name.
std::unique_ptr<TWorkbook> OpenWorkbook(const QString &fileName, const QByteArray &sheetTitle);
// Writes the file out; raises TolviaError when it cannot be written.
void CloseWorkbook(std::unique_ptr<TWorkbook> workbook, const QString &fileName);

} // namespace ExcelWriter
