#include "uDeviceInitialData.h"

#include "uCardDeviceTable.h"
#include "uPrintFormTable.h"
#include "uPrinterDeviceTable.h"
#include "uSafeBoxTable.h"

void InsertDeviceInitialData(TDBConnection &connection)
{
    TCardDeviceTable::InsertInitialData(connection);
    TPrinterDeviceTable::InsertInitialData(connection);
    TPrintFormTable::InsertInitialData(connection);
    TSafeBoxTable::InsertInitialData(connection);
}
