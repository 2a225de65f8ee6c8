/*
 * Reads the template table into tiles and writes edited tiles back. Loading uses a connection of
 * its own, while a save handles all tiles in one write transaction. There Hidden, New and Kind
 * decide whether a tile is deleted, inserted, updated or passed over.
 */
#include "uMsgSettingData.h"

#include "foundation/uDBConnection.h"
#include "foundation/uWriteTransaction.h"
#include "tables/master/uMsgTemplateTable.h"

#include <algorithm>

QList<TMsgTemplateTile> SelectMsgTemplateTiles()
{
    TDBConnection connection;
    connection.DBOpen();
    QList<TMsgTemplateTile> tiles;
    for (const TDBHashMap &row : TMsgTemplateTable::Select(connection, {})) {
        TMsgTemplateTile tile;
        tile.Key = row.GetIntDef(QStringLiteral("Idx"), 0);
        tile.Kind = int(row.GetIntDef(QStringLiteral("Template_Div"), 0));
        tile.MsgDiv = row.GetStringDef(QStringLiteral("Msg_Div"), QString());
        tile.ReservedDiv = int(row.GetIntDef(QStringLiteral("Reserved_Div"), 0));
        tile.Subject = row.GetStringDef(QStringLiteral("Subject"), QString());
        tile.Message = row.GetStringDef(QStringLiteral("Message"), QString());
        // Only 1 means on; another number or a missing value reads as off.
        tile.AutoSend = row.GetIntDef(QStringLiteral("Auto_Send"), 0) == 1;
        tiles << tile;
    }
    return tiles;
}

void SaveMsgTemplate(QList<TMsgTemplateTile> &tiles, const QString &userId)
{
    // Pointers are sorted rather than the tiles, because the caller matches its list with its
    // frames by index. In key order new tiles are inserted in the order they were added.
    QList<TMsgTemplateTile *> order;
    for (TMsgTemplateTile &tile : tiles)
        order << &tile;
    std::stable_sort(order.begin(), order.end(), [](const TMsgTemplateTile *a, const TMsgTemplateTile *b) { return a->Key < b->Key; });

    QList<std::pair<TMsgTemplateTile *, qint64>> inserted;
    WriteTransaction::Write([&](TDBConnection &connection) {
        for (TMsgTemplateTile *tile : order) {
            // Kinds 1 to 8 are neither deleted nor inserted here: a hidden tile of kind 3 goes on
            // to the update. A hidden tile of kind 0 is deleted if it was stored and passed over
            // if it is New.
            const bool fixed = tile->Kind >= 1 && tile->Kind <= 8;
            if (tile->Hidden && !fixed) {
                if (!tile->New)
                    TMsgTemplateTable::Delete(connection, {{QStringLiteral("Idx"), tile->Key}});
                continue;
            }
            // A Msg_Div other than SMS or LMS is stored as MMS, and the subject is kept for kind 0
            // only. Each save also resets the file count and the three file names.
            TDBHashMap map{{QStringLiteral("Template_Div"), tile->Kind},
                           {QStringLiteral("Msg_Div"), tile->MsgDiv == QLatin1String("SMS") || tile->MsgDiv == QLatin1String("LMS")
                                                           ? tile->MsgDiv
                                                           : QStringLiteral("MMS")},
                           {QStringLiteral("Reserved_Div"), tile->ReservedDiv},
                           {QStringLiteral("Subject"), tile->Kind == 0 ? tile->Subject : QString()},
                           {QStringLiteral("Message"), tile->Message},
                           {QStringLiteral("File_Count"), 0},
                           {QStringLiteral("File_Name01"), QVariant()},
                           {QStringLiteral("File_Name02"), QVariant()},
                           {QStringLiteral("File_Name03"), QVariant()},
                           {QStringLiteral("Auto_Send"), tile->AutoSend ? 1 : 0},
                           {QStringLiteral("Modify_Id"), userId}};
            if (tile->New && !fixed) {
                TMsgTemplateTable::Insert(connection, map);
                // The map had no Idx before, so the key read here is the one Insert put in. It is
                // set aside, since the transaction can still fail.
                inserted.append({tile, map.GetIntDef(QStringLiteral("Idx"), 0)});
            } else {
                map.Add(QStringLiteral("Idx"), tile->Key);
                TMsgTemplateTable::Update(connection, map);
            }
        }
        return true;
    });
    // Only after the commit: a failed save leaves the tiles as they were.
    for (const auto &[tile, idx] : inserted) {
        tile->Key = idx;
        tile->New = false;
    }
}
