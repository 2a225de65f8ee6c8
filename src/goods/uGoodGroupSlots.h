#pragma once

#include "foundation/uFunctionText.h"
#include "uikit/uSlotDrag.h"

#include <QList>
#include <QPoint>
#include <QString>

// The 64 goods-group buttons of the reception, 32 on each of two pages: slot n (1 to 64) shows
// the group whose Sort_Seq is n. Moving a group moves its content to another slot; the groupSlots
// stay.
namespace GoodGroupSlots {

inline constexpr int kSlotCount = 64;
inline constexpr int kSlotsPerPage = 32;

struct TGoodGroupSlot
{
    qint64 Idx = 0; // 0: no group
    QString Name;
    QString Group_Type = QStringLiteral("00"); // "00" basic goods, "01" shoes
    QString Default_Service;
    QString Image_Name; // a bare file name in the images folder, empty for none
};

// The groups in use in their order, at most 64; the groupSlots beyond the last group stay empty.
QList<TGoodGroupSlot> SelectGoodGroup();

// Whether a pointer that went down at `start` and is now at `now` drags (uikit/uSlotDrag.h): the
// one rule of the goods groups and the hot keys.
using ::IsDragMove;
// The groups of the two groupSlots (0-based) change places; a move onto itself changes nothing.
void MoveSlot(QList<TGoodGroupSlot> &groupSlots, int from, int to);
// A picture name as the images folder may hold it (foundation/uFunctionText.h): the one rule of
// the editor and of the conversion.
using ::IsBareImageName;

// Stores names, types, pictures and positions of every slot in one transaction (Sort_Seq = slot
// number); raises, leaving the table as it was, when a slot holds no group or an unsafe picture
// name.
void UpdateGoodGroup(const QList<TGoodGroupSlot> &groupSlots);

} // namespace GoodGroupSlots
