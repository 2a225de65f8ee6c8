/*
 * Keeps the first three fields; the rest of the line is dropped.
 */
#include "LoadAverage.h"

#include <QFile>

QString LoadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2) : QString();
}
