#pragma once

#include <QByteArray>
#include <QString>

// The workbook writer (libxlsxwriter) lives in a module of its own (libtolvia_workbook.so),
// loaded the first time a list is exported, so that the program starts without it. Only this
// header is shared between the program and the module: the module refers to nothing of the
// program, and the program to nothing of the writer.

// The look of a cell: bold, its horizontal alignment, vertical centring, number format ("@" text,
// "#,##0", "yyyy-mm-dd"), a thin border all round and wrapped text.
struct TWorkbookFormat {
    enum class TAlign { General, Left, Centre, Right };
    bool Bold = false;
    TAlign Align = TAlign::General;
    bool VCentre = false;
    QByteArray NumberFormat;
    bool Border = false;
    bool Wrap = false;
};

// A date and time as a sheet keeps it; a time alone has year, month and day 0.
struct TWorkbookDateTime {
    int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0;
    double Second = 0;
};

// One workbook of one worksheet being written. A format is made once and used by its number;
// -1 is the default look.
class TWorkbook
{
public:
    virtual ~TWorkbook() = default;
    virtual int AddFormat(const TWorkbookFormat &format) = 0;
    virtual void WriteText(int row, int column, const QByteArray &utf8, int format) = 0;
    virtual void WriteNumber(int row, int column, double value, int format) = 0;
    virtual void WriteDateTime(int row, int column, const TWorkbookDateTime &at, int format) = 0;
    virtual void SetColumnWidth(int column, double width) = 0;
    // Merges the cells from the first row and column to the last (both included) into one,
    // blank and in the format; the first cell written afterwards gives the merged cell its value.
    virtual void MergeCells(int firstRow, int firstColumn, int lastRow, int lastColumn, int format) = 0;
    // Writes the file; false with the writer's own text in why.
    virtual bool Close(QString &why) = 0;
};

// The one symbol the module exports: a new workbook at path (in the file system's encoding)
// with one sheet of that title (empty: the writer's default), or null when it cannot be made.
// The caller deletes what it returns.
#define TOLVIA_WORKBOOK_ENTRY "TolviaCreateWorkbook"
using TCreateWorkbook = TWorkbook *(*)(const QByteArray &path, const QByteArray &sheetTitle);

// The program's side: the module's entry, loaded on first use (null when it is not installed,
// the reason in the log).
TCreateWorkbook WorkbookModuleEntry();
