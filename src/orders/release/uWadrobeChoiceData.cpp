/*
 * Maps grid cells and typed text to slot numbers by plain arithmetic, and reads the piece counts
 * from the garment table.
 */
#include "uWadrobeChoiceData.h"

#include "foundation/uDBConnection.h"
#include "tables/orders/uLaundryGoodTable.h"

namespace WadrobeChoiceData {

int RowCount(int slotCount)
{
    // Rounds up: 25 slots give (25 + 9) / 10 = 3 rows.
    return slotCount > 0 ? (slotCount + kColumns - 1) / kColumns : 0;
}

int SlotAt(int row, int column, int slotCount)
{
    if (row < 0 || column < 0 || column >= kColumns)
        return 0;
    // With 25 slots, row 2 column 4 is slot 25, and column 5 would be 26, so it is blank.
    const int slot = row * kColumns + column + 1;
    return slot <= slotCount ? slot : 0;
}

int SlotOfText(const QString &text, int slotCount)
{
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    return ok && number >= 1 && number <= slotCount ? number : 0;
}

QHash<int, qint64> SumWadrobeCount()
{
    TDBConnection connection;
    connection.DBOpen();
    QHash<int, qint64> counts;
    // A row without a number lands under 0, which is no slot.
    for (const TDBHashMap &row : TLaundryGoodTable::SumWardrobeCount(connection, {}))
        counts.insert(int(row.GetIntDef(QStringLiteral("Wardrobe_No"), 0)), row.GetIntDef(QStringLiteral("Good_Count"), 0));
    return counts;
}

}
