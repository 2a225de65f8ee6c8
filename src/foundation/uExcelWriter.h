#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// A list as the counter exports it: one worksheet, a bold header row, then one row per record.
// Numbers stay numbers (amounts can be summed in the workbook), everything else is text.
namespace ExcelWriter {

// The name the workbook is written under: a name ending in ".xls" (the older format) gets
// ".xlsx", a name without the extension gets it appended.
QString XlsxFileName(const QString &fileName);
// Writes the workbook; raises TolviaError when the file cannot be written.
void Write(const QString &fileName, const QString &sheetName, const QStringList &header,
           const QList<QVariantList> &rows);

} // namespace ExcelWriter
