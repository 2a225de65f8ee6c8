#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

class QTableView;
class QWidget;

// The one Excel export of the grids: what the clerk sees of the list (the shown columns in their
// order, the cell texts, numbers as numbers) as an .xlsx workbook.

// The save dialog with the filter of Excel files and a proposed name; the chosen name as an
// .xlsx name, or empty when cancelled.
QString AskExcelFileName(QWidget *parent, const QString &proposedName);
// Writes every row of the grid; the columns in `skip` (buttons, check boxes) are left out.
// A banded grid gives the caption of the band over each column (by logical column, empty where
// a column stands alone): they head the sheet, the column captions follow in the next row. A
// grid with a footer gives its texts by logical column: they follow the rows, numbers as numbers.
// Raises TolviaError when the file cannot be written.
void ExportGridToExcel(const QTableView *view, const QString &fileName, const QString &sheetName,
                       const QSet<int> &skip = {}, const QStringList &bands = {}, const QStringList &footer = {});
