#pragma once

#include <QSet>
#include <QString>

class QTableView;
class QWidget;

// The one Excel export of the grids: what the clerk sees of the list (the shown columns in their
// order, the cell texts, numbers as numbers) as an .xlsx workbook.

// The save dialog with the filter of Excel files and a proposed name; the chosen name as an
// .xlsx name, or empty when cancelled.
QString AskExcelFileName(QWidget *parent, const QString &proposedName);
// Writes every row of the grid; the columns in `skip` (buttons, check boxes) are left out.
// Raises TolviaError when the file cannot be written.
void ExportGridToExcel(const QTableView *view, const QString &fileName, const QString &sheetName,
                       const QSet<int> &skip = {});
