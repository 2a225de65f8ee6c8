#pragma once

#include <QList>
#include <QString>

#include <optional>

// The short lists the reception offers beside the goods prices: the names of the three basic
// services (Tb_Code group "01", codes "00" to "02"), the repair items and the technical-fee
// items, each item with one price in Charge01.
namespace GoodChargeLists {

struct TServiceName
{
    QString Code;
    std::optional<QString> Code_Name;
};

enum class TChargeList { Repair, Technical };

struct TChargeItem
{
    qint64 Idx = -1; // -1 until stored
    std::optional<QString> Name;
    std::optional<qint64> Charge = 0;
    QString Reg_Time; // empty until stored
};

// A check that failed: the row and the field to focus, and the text to show.
struct TCheckFailure
{
    int Row = 0;
    bool OnCharge = false;
    QString Text;
};

// The codes "00", "01", "02" of group "01" in the code table's order.
QList<TServiceName> SelectServiceCode();
QList<TChargeItem> SelectChargeItems(TChargeList list);

std::optional<TCheckFailure> CheckServiceName(const QList<TServiceName> &names);
std::optional<TCheckFailure> CheckChargeItems(TChargeList list, const QList<TChargeItem> &items);

// Each save is one transaction and raises when it failed, leaving the table as it was.
void UpdateServiceCode(const QList<TServiceName> &names);
// Every stored item deleted, then each item inserted in order (Sort_Seq 0, 1, 2 ...) keeping its
// key and registration time when it has them. Returns the items as stored, with the keys and
// times the new ones were given, once committed.
QList<TChargeItem> UpdateChargeItems(TChargeList list, const QList<TChargeItem> &items);

} // namespace GoodChargeLists
