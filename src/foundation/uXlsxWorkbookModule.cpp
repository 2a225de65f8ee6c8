// The workbook module: TWorkbook over libxlsxwriter. Built as libtolvia_workbook.so.
#include "uWorkbookModule.h"

#include <xlsxwriter.h>

#include <vector>

namespace {

// Holds the writer's workbook, its single sheet and the formats made so far. The sheet and the
// formats belong to the workbook and go with it, so Close must be the last call before the object
// is deleted.
class TXlsxWorkbook final : public TWorkbook
{
public:
    TXlsxWorkbook(lxw_workbook *workbook, lxw_worksheet *sheet) : m_workbook(workbook), m_sheet(sheet) {}
    ~TXlsxWorkbook() override
    {
        // A workbook never closed is still written out and freed, as the writer has no other way.
        if (m_workbook)
            workbook_close(m_workbook);
    }

    int AddFormat(const TWorkbookFormat &look) override
    {
        lxw_format *format = workbook_add_format(m_workbook);
        if (look.Bold)
            format_set_bold(format);
        switch (look.Align) {
        case TWorkbookFormat::TAlign::Left: format_set_align(format, LXW_ALIGN_LEFT); break;
        case TWorkbookFormat::TAlign::Centre: format_set_align(format, LXW_ALIGN_CENTER); break;
        case TWorkbookFormat::TAlign::Right: format_set_align(format, LXW_ALIGN_RIGHT); break;
        case TWorkbookFormat::TAlign::General: break;
        }
        // The writer keeps vertical and horizontal alignment apart, so this adds to the alignment
        // set above instead of replacing it.
        if (look.VCentre)
            format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
        if (!look.NumberFormat.isEmpty())
            format_set_num_format(format, look.NumberFormat.constData());
        if (look.Border)
            format_set_border(format, LXW_BORDER_THIN);
        if (look.Wrap)
            format_set_text_wrap(format);
        m_formats.push_back(format);
        // The number is the place in m_formats, 0 for the first format, so entries must never be
        // removed or reordered.
        return int(m_formats.size()) - 1;
    }
    void WriteText(int row, int column, const QByteArray &utf8, int format) override
    {
        worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(column), utf8.constData(), formatOf(format));
    }
    void WriteNumber(int row, int column, double value, int format) override
    {
        worksheet_write_number(m_sheet, lxw_row_t(row), lxw_col_t(column), value, formatOf(format));
    }
    void WriteDateTime(int row, int column, const TWorkbookDateTime &at, int format) override
    {
        lxw_datetime when{};
        when.year = at.Year;
        when.month = at.Month;
        when.day = at.Day;
        when.hour = at.Hour;
        when.min = at.Minute;
        when.sec = at.Second;
        // A sheet stores a date as a serial number; without a date pattern in the format the cell
        // shows that plain number.
        worksheet_write_datetime(m_sheet, lxw_row_t(row), lxw_col_t(column), &when, formatOf(format));
    }
    void SetColumnWidth(int column, double width) override
    {
        // First and last column are the same, so one column is set; the null format leaves its
        // look alone.
        worksheet_set_column(m_sheet, lxw_col_t(column), lxw_col_t(column), width, nullptr);
    }
    void MergeCells(int firstRow, int firstColumn, int lastRow, int lastColumn, int format) override
    {
        // The value must later be written to firstRow and firstColumn, the only cell of the range
        // that stays visible.
        worksheet_merge_range(m_sheet, lxw_row_t(firstRow), lxw_col_t(firstColumn), lxw_row_t(lastRow),
                              lxw_col_t(lastColumn), "", formatOf(format));
    }
    bool Close(QString &why) override
    {
        const lxw_error result = workbook_close(m_workbook);
        // The writer frees the workbook even when closing fails, so the pointer is dropped in both
        // cases; otherwise the destructor would close it a second time.
        m_workbook = nullptr;
        if (result == LXW_NO_ERROR)
            return true;
        why = QString::fromUtf8(lxw_strerror(result));
        return false;
    }

private:
    lxw_format *formatOf(int format) const
    {
        // With two formats made, 0 and 1 find theirs, while -1 or 2 gives null, the writer's
        // default look.
        return format >= 0 && format < int(m_formats.size()) ? m_formats[size_t(format)] : nullptr;
    }

    lxw_workbook *m_workbook;
    lxw_worksheet *m_sheet;
    std::vector<lxw_format *> m_formats;
};

} // namespace

// C linkage keeps the name unmangled, so that it can be looked up as TOLVIA_WORKBOOK_ENTRY, and
// default visibility exports it even when the module's other symbols are hidden.
extern "C" __attribute__((visibility("default"))) TWorkbook *TolviaCreateWorkbook(const QByteArray &path,
                                                                                   const QByteArray &sheetTitle)
{
    lxw_workbook *workbook = workbook_new(path.constData());
    if (!workbook)
        return nullptr;
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, sheetTitle.isEmpty() ? nullptr : sheetTitle.constData());
    if (!sheet) {
        // The writer refuses some titles, such as one of more than 31 characters; the workbook is
        // then closed here, as no TXlsxWorkbook exists to do it.
        workbook_close(workbook);
        return nullptr;
    }
    return new TXlsxWorkbook(workbook, sheet);
}
