#pragma once

#include <QHash>
#include <QString>

// The numbered wardrobe slots of the shop as the slot choice shows them: ten to a row, slots
// 1 .. N row by row, the last row's cells past N blank.
namespace WadrobeChoiceData {
inline constexpr int kColumns = 10;

int RowCount(int slotCount);
// The slot number of a cell, or 0 for a blank cell.
int SlotAt(int row, int column, int slotCount);
// The slot a typed number names (007 is slot 7); 0 when the text names no slot of the shop.
int SlotOfText(const QString &text, int slotCount);
// Pieces hanging in each wardrobe number: the Good_Count of completed garments summed per slot.
// Database errors reach the caller.
QHash<int, qint64> SumWadrobeCount();
}
