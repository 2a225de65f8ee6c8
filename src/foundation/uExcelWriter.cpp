#include "uExcelWriter.h"

#include "uModuleEntry.h"
#include "uTolviaError.h"
#include "uWorkbookModule.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <memory>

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
TWorkbookDateTime sheetDateTime(const QVariant &value)
{
    const QDate date = value.typeId() == QMetaType::QTime ? QDate() : value.toDateTime().date();
    const QTime time = value.typeId() == QMetaType::QDate ? QTime(0, 0) : value.typeId() == QMetaType::QTime ? value.toTime() : value.toDateTime().time();
    TWorkbookDateTime at;
    if (date.isValid()) {
        at.Year = date.year();
        at.Month = date.month();
        at.Day = date.day();
    }
    at.Hour = time.hour();
    at.Minute = time.minute();
    at.Second = time.second() + time.msec() / 1000.0;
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

TCreateWorkbook WorkbookModuleEntry()
{
    static const auto entry = LoadTypedModuleEntry<TCreateWorkbook>(
        "libtolvia_workbook.so", TOLVIA_WORKBOOK_MODULE_BUILT, TOLVIA_WORKBOOK_ENTRY, QStringLiteral("ExcelWriter"));
    return entry;
}

namespace ExcelWriter {

std::unique_ptr<TWorkbook> OpenWorkbook(const QString &fileName, const QByteArray &sheetTitle)
{
    const TCreateWorkbook create = WorkbookModuleEntry();
    if (!create)
        throw TolviaError(QStringLiteral("The workbook %1 could not be made: the workbook writer is not installed.")
                              .arg(fileName));
    std::unique_ptr<TWorkbook> workbook(create(QFile::encodeName(fileName), sheetTitle));
    if (!workbook)
        throw TolviaError(QStringLiteral("The workbook %1 could not be made.").arg(fileName));
    return workbook;
}

void CloseWorkbook(std::unique_ptr<TWorkbook> workbook, const QString &fileName)
{
    QString why;
    if (!workbook->Close(why))
        throw TolviaError(QStringLiteral("The workbook %1 could not be written: %2").arg(fileName, why));
}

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
    std::unique_ptr<TWorkbook> workbook = OpenWorkbook(fileName, sheetTitle(sheetName));
    TWorkbookFormat boldLook;
    boldLook.Bold = true;
    const int bold = workbook->AddFormat(boldLook);
    QList<int> widths(header.size(), 8);
    const auto text = [&](int row, int column, const QString &value, int format) {
        workbook->WriteText(row, column, value.toUtf8(), format);
        if (column < widths.size())
            widths[column] = std::max(widths[column], int(std::min<qsizetype>(value.size() * 2, 60)));
    };
    QHash<QString, int> formatOf;
    const auto format = [&](const QString &pattern) {
        auto known = formatOf.constFind(pattern);
        if (known == formatOf.cend()) {
            TWorkbookFormat look;
            look.NumberFormat = pattern.toUtf8();
            known = formatOf.insert(pattern, workbook->AddFormat(look));
        }
        return known.value();
    };
    const auto number = [&](int row, int column, const QVariant &value) {
        const QString pattern = dateFormats.value(column);
        workbook->WriteNumber(row, column, value.toDouble(), pattern.isEmpty() ? -1 : format(pattern));
    };
    const auto date = [&](int row, int column, const QVariant &value) {
        const QString pattern = dateFormats.value(column).isEmpty() ? DefaultDateFormat(value) : dateFormats.at(column);
        workbook->WriteDateTime(row, column, sheetDateTime(value), format(pattern));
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
                number(r + 1, c, value);
            else if (isDate(value))
                date(r + 1, c, value);
            else
                text(r + 1, c, value.toString(), -1);
        }
    }
    for (int c = 0; c < widths.size(); ++c)
        workbook->SetColumnWidth(c, widths[c]);
    CloseWorkbook(std::move(workbook), fileName);
}

void WriteCells(const QString &fileName, const QString &sheetName, const QList<TExcelCell> &cells)
{
    std::unique_ptr<TWorkbook> workbook = OpenWorkbook(fileName, sheetTitle(sheetName));
    QHash<QString, int> formats;
    const auto formatOf = [&](const TExcelCell &cell) {
        const QString key = QStringLiteral("%1|%2|%3|%4").arg(int(cell.Align)).arg(cell.VCentre).arg(cell.NumberFormat).arg(cell.Border);
        const auto known = formats.constFind(key);
        if (known != formats.cend())
            return known.value();
        TWorkbookFormat look;
        look.Align = TWorkbookFormat::TAlign(int(cell.Align));
        look.VCentre = cell.VCentre;
        look.NumberFormat = cell.NumberFormat.toUtf8();
        look.Border = cell.Border;
        look.Wrap = true;
        const int format = workbook->AddFormat(look);
        formats.insert(key, format);
        return format;
    };
    QHash<int, int> widths;
    for (const TExcelCell &cell : cells) {
        const int format = formatOf(cell);
        QString shown;
        if (isNumber(cell.Value)) {
            workbook->WriteNumber(cell.Row, cell.Column, cell.Value.toDouble(), format);
            shown = QString::number(cell.Value.toLongLong()) + QStringLiteral("   ");
        } else {
            shown = cell.Value.toString();
            workbook->WriteText(cell.Row, cell.Column, shown.toUtf8(), format);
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
        workbook->SetColumnWidth(it.key(), it.value());
    CloseWorkbook(std::move(workbook), fileName);
}

} // namespace ExcelWriter
