#pragma once

#include <QString>

// One part of an .xlsx workbook (a zip archive) as text, e.g. "xl/sharedStrings.xml" or
// "xl/worksheets/sheet1.xml"; empty when the archive or the part cannot be read.
QString WorkbookPart(const QString &file, const QString &part);
