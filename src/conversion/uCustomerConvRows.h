#pragma once

#include "foundation/uDBHashMap.h"

// The customers of the older register as the conversion writes them: each older row of the
// joined read (the customer with its phones, agreements, detail, money and visits) becomes the
// register's row, its columns in the order the journal gives them. The older columns are looked
// up once per result, not once per row.
class CustomerConvRows
{
public:
    CustomerConvRows();

    // The register's row of an older customer. A value the register cannot hold (a detail or
    // money row missing, a number that is none) raises TolviaError, as reading it by name does.
    TDBHashMap Row(const TDBHashMap &old);

private:
    TDBColumnPlaces m_places;
};
