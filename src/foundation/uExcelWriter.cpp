#include "uExcelWriter.h"

#include "uTolviaError.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <xlsxwriter.h>

#include <algorithm>

namespace {

bool isDate(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate: return value.toDate().isValid();
    case QMetaType::QDateTime: return value.toDateTime().isValid();
    case QMetaType::QTime: return value.toTime().isValid();
    default: return false;
    }
}

// The date as the sheet keeps it; a time alone is a time of day 1900-01-00.
lxw_datetime sheetDateTime(const QVariant &value)
{
    const QDate date = value.typeId() == QMetaType::QTime ? QDate() : value.toDateTime().date();
    const QTime time = value.typeId() == QMetaType::QDate ? QTime(0, 0) : value.typeId() == QMetaType::QTime ? value.toTime() : value.toDateTime().time();
    lxw_datetime at{};
    if (date.isValid()) {
        at.year = date.year();
        at.month = date.month();
        at.day = date.day();
    }
    at.hour = time.hour();
    at.min = time.minute();
    at.sec = time.second() + time.msec() / 1000.0;
    return at;
}

bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

// Sheet names may not hold []:*?/\ and are at most 31 characters long.
QByteArray sheetTitle(const QString &name)
{
    QString title = name;
    for (const QChar c : QStringLiteral("[]:*?/\\"))
        title.remove(c);
    title = title.left(31).trimmed();
    return (title.isEmpty() ? QStringLiteral("Sheet1") : title).toUtf8();
}

} // namespace

namespace ExcelWriter {

QString XlsxFileName(const QString &fileName)
{
    if (fileName.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        return fileName.chopped(5) + QStringLiteral(".xlsx");
    if (fileName.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
        return fileName.chopped(4) + QStringLiteral(".xlsx");
    return fileName + QStringLiteral(".xlsx");
}

QString DefaultDateFormat(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QTime: return QStringLiteral("hh:mm");
    case QMetaType::QDateTime: return QStringLiteral("yyyy-mm-dd hh:mm");
    default: return QStringLiteral("yyyy-mm-dd");
    }
}

void Write(const QString &fileName, const QString &sheetName, const QStringList &header, const QList<QVariantList> &rows,
           const QStringList &dateFormats)
{
    const QByteArray path = QFile::encodeName(fileName);
    lxw_workbook *workbook = workbook_new(path.constData());
    if (!workbook)
        throw TolviaError(QStringLiteral("The workbook %1 could not be made.").arg(fileName));
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, sheetTitle(sheetName).constData());
    lxw_format *bold = workbook_add_format(workbook);
    format_set_bold(bold);
    QList<int> widths(header.size(), 8);
    const auto text = [&](int row, int column, const QString &value, lxw_format *format) {
        const QByteArray utf8 = value.toUtf8();
        worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column), utf8.constData(), format);
        if (column < widths.size())
            widths[column] = std::max(widths[column], int(std::min<qsizetype>(value.size() * 2, 60)));
    };
    QHash<QString, lxw_format *> dateFormatOf;
    const auto date = [&](int row, int column, const QVariant &value) {
        const QString pattern = dateFormats.value(column).isEmpty() ? DefaultDateFormat(value) : dateFormats.at(column);
        lxw_format *format = dateFormatOf.value(pattern);
        if (!format) {
            format = workbook_add_format(workbook);
            format_set_num_format(format, pattern.toUtf8().constData());
            dateFormatOf.insert(pattern, format);
        }
        lxw_datetime at = sheetDateTime(value);
        worksheet_write_datetime(sheet, lxw_row_t(row), lxw_col_t(column), &at, format);
        if (column < widths.size())
            widths[column] = std::max(widths[column], int(std::min<qsizetype>(pattern.size() + 2, 60)));
    };
    for (int c = 0; c < header.size(); ++c)
        text(0, c, header.at(c), bold);
    for (int r = 0; r < rows.size(); ++r) {
        const QVariantList &row = rows.at(r);
        for (int c = 0; c < row.size(); ++c) {
            const QVariant &value = row.at(c);
            if (value.isNull())
                continue;
            if (isNumber(value))
                worksheet_write_number(sheet, lxw_row_t(r + 1), lxw_col_t(c), value.toDouble(), nullptr);
            else if (isDate(value))
                date(r + 1, c, value);
            else
                text(r + 1, c, value.toString(), nullptr);
        }
    }
    for (int c = 0; c < widths.size(); ++c)
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), widths[c], nullptr);
    const lxw_error result = workbook_close(workbook);
    if (result != LXW_NO_ERROR)
        throw TolviaError(QStringLiteral("The workbook %1 could not be written: %2")
                              .arg(fileName, QString::fromUtf8(lxw_strerror(result))));
}

void WriteCells(const QString &fileName, const QString &sheetName, const QList<TExcelCell> &cells)
{
    const QByteArray path = QFile::encodeName(fileName);
    lxw_workbook *workbook = workbook_new(path.constData());
    if (!workbook)
        throw TolviaError(QStringLiteral("The workbook %1 could not be made.").arg(fileName));
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, sheetTitle(sheetName).constData());
    QHash<QString, lxw_format *> formats;
    const auto formatOf = [&](const TExcelCell &cell) {
        const QString key = QStringLiteral("%1|%2|%3|%4").arg(int(cell.Align)).arg(cell.VCentre).arg(cell.NumberFormat).arg(cell.Border);
        if (lxw_format *known = formats.value(key))
            return known;
        lxw_format *format = workbook_add_format(workbook);
        switch (cell.Align) {
        case TExcelAlign::Left: format_set_align(format, LXW_ALIGN_LEFT); break;
        case TExcelAlign::Centre: format_set_align(format, LXW_ALIGN_CENTER); break;
        case TExcelAlign::Right: format_set_align(format, LXW_ALIGN_RIGHT); break;
        case TExcelAlign::General: break;
        }
        if (cell.VCentre)
            format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
        if (!cell.NumberFormat.isEmpty())
            format_set_num_format(format, cell.NumberFormat.toUtf8().constData());
        if (cell.Border)
            format_set_border(format, LXW_BORDER_THIN);
        format_set_text_wrap(format);
        formats.insert(key, format);
        return format;
    };
    QHash<int, int> widths;
    for (const TExcelCell &cell : cells) {
        lxw_format *format = formatOf(cell);
        QString shown;
        if (isNumber(cell.Value)) {
            worksheet_write_number(sheet, lxw_row_t(cell.Row), lxw_col_t(cell.Column), cell.Value.toDouble(), format);
            shown = QString::number(cell.Value.toLongLong()) + QStringLiteral("   ");
        } else {
            shown = cell.Value.toString();
            const QByteArray utf8 = shown.toUtf8();
            worksheet_write_string(sheet, lxw_row_t(cell.Row), lxw_col_t(cell.Column), utf8.constData(), format);
        }
        // The width the longest line needs: a Hangul character takes about two digits' room.
        int need = 8;
        for (const QString &line : shown.split(QRegularExpression(QStringLiteral("[\\r\\n]+")))) {
            int units = 0;
            for (const QChar c : line)
                units += c.unicode() >= 0x1100 ? 2 : 1;
            need = std::max(need, units + 2);
        }
        widths[cell.Column] = std::min(60, std::max(widths.value(cell.Column, 8), need));
    }
    for (auto it = widths.cbegin(); it != widths.cend(); ++it)
        worksheet_set_column(sheet, lxw_col_t(it.key()), lxw_col_t(it.key()), it.value(), nullptr);
    const lxw_error result = workbook_close(workbook);
    if (result != LXW_NO_ERROR)
        throw TolviaError(QStringLiteral("The workbook %1 could not be written: %2")
                              .arg(fileName, QString::fromUtf8(lxw_strerror(result))));
}

} // namespace ExcelWriter
