#include "uExcelWriter.h"

#include "uTolviaError.h"

#include <QFile>

#include <xlsxwriter.h>

#include <algorithm>

namespace {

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
        return fileName;
    if (fileName.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
        return fileName + u'x';
    return fileName + QStringLiteral(".xlsx");
}

void Write(const QString &fileName, const QString &sheetName, const QStringList &header, const QList<QVariantList> &rows)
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

} // namespace ExcelWriter
