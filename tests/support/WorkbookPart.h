#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// One part of an .xlsx workbook (a zip archive) as text, e.g. "xl/sharedStrings.xml" or
// "xl/worksheets/sheet1.xml"; empty when the archive or the part cannot be read.
QString WorkbookPart(const QString &file, const QString &part);

// The first sheet of a workbook read back cell by cell, as a spreadsheet shows it: each cell's
// text (its shared or inline string, or its number as written), its number and number format, and
// the merged ranges ("B3:B7"). A cell not written reads as empty.
class WorkbookSheet
{
public:
    explicit WorkbookSheet(const QString &file);

    // "A1": the column's letters and the row's number from 1; column counts from 0.
    static QString Ref(int column, int row);
    bool Has(const QString &ref) const { return m_cells.contains(ref); }
    QString Text(const QString &ref) const { return m_cells.value(ref).Text; }
    std::optional<double> Number(const QString &ref) const;
    // The cell's number format ("#,##0%", "yy-mm-dd"); empty for the general one.
    QString Format(const QString &ref) const { return m_cells.value(ref).Format; }
    const QStringList &Merges() const { return m_merges; }
    // The last row written, from 1.
    int LastRow() const { return m_lastRow; }
    // The sheet column (from 0) whose cell in the row reads the text; -1 when none.
    int ColumnOf(int row, const QString &text) const;
    // The sum of the column's numbers over the rows from .. to, as the sheet's SUM gives it.
    double Sum(int column, int from, int to) const;

private:
    struct Cell
    {
        QString Text;
        bool IsNumber = false;
        double Value = 0;
        QString Format;
    };
    QHash<QString, Cell> m_cells;
    QStringList m_merges;
    int m_lastRow = 0;
};
