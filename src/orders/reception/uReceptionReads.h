#pragma once

#include "foundation/uDBHashMap.h"

#include <QVariant>

// What the reception's dialogs and its goods panel read, each on a connection of its own. A
// failure throws; the dialog shows it at its handler.
namespace ReceptionReads {

TDBHashMap Customer(qint64 customerId);
TDBHashMap Good(qint64 goodIdx);
// Goods by the table's parameters (group, status, name pattern, limit, ...).
TDBHashMapList Goods(const TDBHashMap &parameter);
TDBHashMapList GoodGroups(const TDBHashMap &parameter);
TDBHashMapList TieGroups();
TDBHashMapList TieList(const QVariant &tieGroupIdx);
TDBHashMapList TagColors();
// The service codes (code group "01").
TDBHashMapList ServiceCodes();
TDBHashMapList TechnicalCharges();
TDBHashMapList RepairCharges();
TDBHashMapList Colors();
// The attribute lists in use.
TDBHashMapList ActivePatterns();
TDBHashMapList ActiveBrands();
TDBHashMapList ActiveRemarks();

} // namespace ReceptionReads
