/*
 * Has each table write its own first row over one connection; an exception leaves the later tables
 * unfilled.
 */
#include "uDeviceInitialData.h"

#include "uSingleRowTable.h"

void InsertDeviceInitialData(TDBConnection &connection)
{
    TCardDeviceTable::InsertInitialData(connection);
    TPrinterDeviceTable::InsertInitialData(connection);
    TPrintFormTable::InsertInitialData(connection);
    TSafeBoxTable::InsertInitialData(connection);
}
