/*
 * Turns a lookup into a single Select on one table and hands back the resulting rows, or one row
 * for the customer and the garment. The Select runs inside a lambda that ReadOnOwnConnection calls
 * with the connection it supplies. No state is kept between calls, so asking again queries again,
 * and no order of calls is needed. The lambdas capture arguments by reference, which holds because
 * the rows must be read before the function can return them.
 */
#include "orders/reception/uReceptionReads.h"

#include "foundation/uOwnConnection.h"
#include "tables/master/uBrandTable.h"
#include "tables/master/uCodeTable.h"
#include "tables/master/uColorTable.h"
#include "tables/master/uCustomerTable.h"
#include "tables/master/uGoodGroupTable.h"
#include "tables/master/uGoodTable.h"
#include "tables/master/uPatternTable.h"
#include "tables/master/uRemarkTable.h"
#include "tables/master/uRepairChargeTable.h"
#include "tables/master/uTagColorTable.h"
#include "tables/master/uTechnicalChargeTable.h"
#include "tables/master/uTieGroupTable.h"
#include "tables/master/uTieListTable.h"

namespace ReceptionReads {

namespace {

// The shared filter for the attribute lists in use: Status equal to 0. Patterns, brands and
// remarks go through it, so a change here alters all three lists at once.
TDBHashMap active()
{
    return TDBHashMap{{QStringLiteral("Status"), 0}};
}

} // namespace

TDBHashMap Customer(qint64 customerId)
{
    return ReadOnOwnConnection([&](TDBConnection &c) {
        // value(0) yields an empty map when no row matches, so a caller tests IsEmpty rather than
        // expecting an exception for an unknown id.
        return TCustomerTable::Select(c, {{QStringLiteral("Id"), customerId}}).value(0);
    });
}

TDBHashMap Good(qint64 goodIdx)
{
    return ReadOnOwnConnection(
        [&](TDBConnection &c) { return TGoodTable::Select(c, {{QStringLiteral("Idx"), goodIdx}}).value(0); });
}

TDBHashMapList Goods(const TDBHashMap &parameter)
{
    return ReadOnOwnConnection([&](TDBConnection &c) { return TGoodTable::Select(c, parameter); });
}

TDBHashMapList GoodGroups(const TDBHashMap &parameter)
{
    return ReadOnOwnConnection([&](TDBConnection &c) { return TGoodGroupTable::Select(c, parameter); });
}

TDBHashMapList TieGroups()
{
    return ReadOnOwnConnection([](TDBConnection &c) { return TTieGroupTable::Select(c, {}); });
}

TDBHashMapList TieList(const QVariant &tieGroupIdx)
{
    return ReadOnOwnConnection(
        [&](TDBConnection &c) { return TTieListTable::Select(c, {{QStringLiteral("Group_Idx"), tieGroupIdx}}); });
}

TDBHashMapList TagColors()
{
    return ReadOnOwnConnection([](TDBConnection &c) { return TTagColorTable::Select(c); });
}

TDBHashMapList ServiceCodes()
{
    // The group code is text, and its leading zero is part of the key. The repair dialog picks
    // services 00, 01 and 02 out of this result.
    return ReadOnOwnConnection(
        [](TDBConnection &c) { return TCodeTable::Select(c, {{QStringLiteral("Group_Code"), QStringLiteral("01")}}); });
}

TDBHashMapList TechnicalCharges()
{
    // The empty map means no condition is given here, unlike the Active reads, which pass a
    // status.
    return ReadOnOwnConnection([](TDBConnection &c) { return TTechnicalChargeTable::Select(c, {}); });
}

TDBHashMapList RepairCharges()
{
    return ReadOnOwnConnection([](TDBConnection &c) { return TRepairChargeTable::Select(c, {}); });
}

TDBHashMapList Colors()
{
    return ReadOnOwnConnection([](TDBConnection &c) { return TColorTable::Select(c, {}); });
}

TDBHashMapList ActivePatterns()
{
    return ReadOnOwnConnection([](TDBConnection &c) { return TPatternTable::Select(c, active()); });
}

TDBHashMapList ActiveBrands()
{
    return ReadOnOwnConnection([](TDBConnection &c) { return TBrandTable::Select(c, active()); });
}

TDBHashMapList ActiveRemarks()
{
    return ReadOnOwnConnection([](TDBConnection &c) { return TRemarkTable::Select(c, active()); });
}

} // namespace ReceptionReads
