#pragma once

class TDBConnection;

// The first-run rows of the device and receipt-layout tables, in the order the new database
// gets them, inside the caller's transaction: card terminal, printer, layout, cash drawer. In
// conversion mode the caller leaves them out: the conversion fills the tables.
void InsertDeviceInitialData(TDBConnection &connection);
