#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

class QTableView;
class QWidget;

// The one Excel export of the grids: the list the clerk sees (the shown columns in their order)
// as an .xlsx workbook of values: a date or time as a spreadsheet date in the format the column
// shows it ("26-12-18 (06:43)" is a date-time shown "yy-mm-dd hh:mm"), a number shown as a number
// as a number, a text the screen shows in two lines as the cell's value (a name without the
// customer number under it; the number gets a column of its own where the model names one,
// GridValueRole::SecondPart), any other text as shown, its lines joined by a space. A column
// whose header gives a number format (GridValueRole::NumberFormat) writes its numbers in it, each
// cell the value GridValueRole::WorkbookValue gives where it gives one (a rate's fraction). A
// check box is 1 ticked and 0 not. A run of rows the grid merges (TGridView::MergeRuns) is one
// merged cell holding its value once, so a column sums in the workbook as in the grid's footer.

// The save dialog with the filter of Excel files and a proposed name, opened in the folder
// ExportFolder::Proposed gives (the shop's export folder, then the folder last saved into);
// the chosen name as an .xlsx name, or empty when cancelled. The chosen folder is kept for the
// next save, and the dialog is gone from the screen when this returns, so a message shown next
// stands alone.
QString AskExcelFileName(QWidget *parent, const QString &proposedName);
// The value a cell is written with, from its value (EditRole) and its shown text.
QVariant WorkbookCellValue(const QVariant &raw, const QString &shown);
// The number format of a date cell as its shown text writes it ("26-12-18\n(06:43)" gives
// "yy-mm-dd hh:mm"); where the text shows no date or time, the writer's default for the value.
QString ShownDateFormat(const QString &shown, const QVariant &value);
// Writes every row of the grid; the columns in `skip` (buttons, check boxes) are left out.
// A banded grid gives the caption of the band over each column (by logical column, empty where
// a column stands alone): they head the sheet, a band over several columns merged over them, the
// column captions follow in the next row. A
// grid with a footer gives its texts by logical column: they follow the rows, numbers as numbers.
// Raises TolviaError when the file cannot be written.
void ExportGridToExcel(const QTableView *view, const QString &fileName, const QString &sheetName,
                       const QSet<int> &skip = {}, const QStringList &bands = {}, const QStringList &footer = {});
// The grid written to fileName as ExportGridToExcel writes it (sheet sheetName), then the notice
// of success with where the file went; a failure shows code 1, logged under unit and routine.
// True when written.
bool ExportGridWithNotice(const QTableView *view, const QString &fileName, const QString &sheetName,
                          const QString &unit, const QString &routine);
