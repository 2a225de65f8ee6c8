#pragma once

#include "foundation/uDBHashMap.h"

#include <QString>

// The customer search behind the search boxes. Kinds: 0 all (the shop's search settings
// decide, tag and receipt numbers always tried), 1 name, 2 customer number, 3 telephone,
// 4 tag number, 5 address, 6 receipt number.

// The parameter map of TCustomerTable::Search for the typed text; statusText and
// customerTypeText filter when not empty.
TDBHashMap CustomerSearchParameters(int searchDiv, const QString &searchText, const QString &statusText,
                                    const QString &customerTypeText);
// The matching customers, sorted by name; on a failure the alert of error code 1 and no rows.
TDBHashMapList CustomerSearch(int searchDiv, const QString &searchText, const QString &statusText,
                              const QString &customerTypeText);
