/*
 * Reads and writes the order of the goods-group buttons through TGoodGroupTable. A slot is a
 * position in a list: loading fills the list in row order, MoveSlot swaps two entries in memory,
 * and UpdateGoodGroup turns each position back into Sort_Seq. Nothing reaches the table until
 * UpdateGoodGroup runs.
 */
#include "uGoodGroupSlots.h"

#include "foundation/uDBConnection.h"
#include "foundation/uDBHashMap.h"
#include "foundation/uParams.h"
#include "foundation/uTolviaError.h"
#include "foundation/uWriteTransaction.h"
#include "tables/master/uGoodGroupTable.h"

namespace GoodGroupSlots {

// Position comes from row order alone, since Sort_Seq is not read: groups stored at 1 and 3 land
// in slots 1 and 2. Rows past the 64th are dropped.
QList<TGoodGroupSlot> SelectGoodGroup()
{
    TDBConnection connection;
    connection.DBOpen();
    QList<TGoodGroupSlot> groupSlots;
    for (const TDBHashMap &row : TGoodGroupTable::Select(connection, {{QStringLiteral("Status"), 0}})) {
        if (groupSlots.size() == kSlotCount)
            break;
        groupSlots.append({row.GetInt(QStringLiteral("Idx")), row.GetStringDef(QStringLiteral("Name"), QString()),
                      row.GetStringDef(QStringLiteral("Group_Type"), QStringLiteral("00")),
                      row.GetStringDef(QStringLiteral("Default_Service"), QStringLiteral("00")),
                      row.GetStringDef(QStringLiteral("Image_Name"), QString())});
    }
    return groupSlots;
}

void MoveSlot(QList<TGoodGroupSlot> &groupSlots, int from, int to)
{
    // An index outside the list is ignored, so a drop on a button beyond the last group leaves the
    // order alone.
    if (from == to || from < 0 || to < 0 || from >= groupSlots.size() || to >= groupSlots.size())
        return;
    groupSlots.swapItemsAt(from, to);
}

void UpdateGoodGroup(const QList<TGoodGroupSlot> &groupSlots)
{
    WriteTransaction::Write(
        [&](TDBConnection &c) {
            for (int n = 0; n < groupSlots.size(); ++n) {
                const TGoodGroupSlot &slot = groupSlots.at(n);
                // A throw here can come after earlier slots were already updated, so those updates
                // must share the transaction that Write undoes.
                if (slot.Idx <= 0)
                    throw TolviaError(QStringLiteral("goods-group slot %1 holds no group").arg(n + 1));
                if (!IsBareImageName(slot.Image_Name))
                    throw TolviaError(QStringLiteral("goods-group slot %1: picture name is not a bare file name").arg(n + 1));
                // Default_Service is loaded with the slot but not written back.
                TDBHashMap map{{QStringLiteral("Idx"), slot.Idx},
                               {QStringLiteral("Group_Type"), slot.Group_Type},
                               {QStringLiteral("Name"), slot.Name},
                               {QStringLiteral("Sort_Seq"), n + 1},
                               {QStringLiteral("Image_Name"), slot.Image_Name},
                               {QStringLiteral("Modify_Id"), gLoginInfo.User_Id}};
                TGoodGroupTable::Update(c, map);
            }
            return true;
        },
        QStringLiteral("TfGoodSetting"), QStringLiteral("UpdateGoodGroup"));
}

} // namespace GoodGroupSlots
