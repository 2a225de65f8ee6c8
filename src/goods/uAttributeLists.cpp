/*
 * Loads and saves the colour tiles and the three name lists of patterns, brands and remarks. The
 * name lists share one path, in which small switches on TAttributeList pick the table class, the
 * name column and the routine name. Each load opens a connection of its own, and each save runs
 * all its statements in one WriteTransaction::Write, so a failure leaves nothing half saved and is
 * raised to the caller. Colours get their keys from NewColorKey, which needs the unshownKey that
 * SelectColor hands back.
 */
#include "uAttributeLists.h"

#include "foundation/uDBConnection.h"
#include "foundation/uDBHashMap.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uTolviaError.h"
#include "foundation/uWriteTransaction.h"
#include "tables/master/uBrandTable.h"
#include "tables/master/uColorTable.h"
#include "tables/master/uPatternTable.h"
#include "tables/master/uRemarkTable.h"

namespace AttributeLists {

namespace {

TDBHashMapList selectRows(TDBConnection &c, TAttributeList list, const TDBHashMap &parameter)
{
    switch (list) {
    case TAttributeList::Pattern: return TPatternTable::Select(c, parameter);
    case TAttributeList::Brand: return TBrandTable::Select(c, parameter);
    case TAttributeList::Remark: return TRemarkTable::Select(c, parameter);
    }
    return {};
}

void updateRow(TDBConnection &c, TAttributeList list, TDBHashMap &map)
{
    switch (list) {
    case TAttributeList::Pattern: TPatternTable::Update(c, map); break;
    case TAttributeList::Brand: TBrandTable::Update(c, map); break;
    case TAttributeList::Remark: TRemarkTable::Update(c, map); break;
    }
}

// The map is taken by reference because Insert puts the new row's Idx into it, where
// SaveAttributes reads it.
void insertRow(TDBConnection &c, TAttributeList list, TDBHashMap &map)
{
    switch (list) {
    case TAttributeList::Pattern: TPatternTable::Insert(c, map); break;
    case TAttributeList::Brand: TBrandTable::Insert(c, map); break;
    case TAttributeList::Remark: TRemarkTable::Insert(c, map); break;
    }
}

// Only the name under which a failing rollback is logged; it does not choose what is saved.
QString saveRoutine(TAttributeList list)
{
    switch (list) {
    case TAttributeList::Pattern: return QStringLiteral("SavePattern");
    case TAttributeList::Brand: return QStringLiteral("SaveBrand");
    case TAttributeList::Remark: return QStringLiteral("SaveRemark");
    }
    return {};
}

} // namespace

// Tiles are appended to what the list already holds. At the first row whose colour is not
// hexadecimal it raises, and the tiles read before that row stay in the list.
void SelectColor(QList<TColorTile> &tiles, qint64 &unshownKey)
{
    unshownKey = 0;
    TDBConnection connection;
    connection.DBOpen();
    const TDBHashMapList rows = TColorTable::Select(connection, {});
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const TDBHashMap &row = rows[i];
        const QString hex = row.GetStringDef(QStringLiteral("Color"), QString());
        if (!IsColorHex(hex)) {
            // The bad row and those after it get no tile, yet their keys are taken. With rows 1,
            // 2, a bad 3 and 7, the list holds 1 and 2 and unshownKey is 7, so NewColorKey gives 8
            // and not 3.
            for (qsizetype j = i; j < rows.size(); ++j)
                unshownKey = std::max(unshownKey, rows[j].GetIntDef(QStringLiteral("Idx"), 0));
            throw TolviaError(QStringLiteral("colour %1 is not hexadecimal").arg(row.GetInt(QStringLiteral("Idx"))));
        }
        tiles.append({row.GetInt(QStringLiteral("Idx")), hex.toUpper(), row.GetStringDef(QStringLiteral("Color_Name"), QString()), false});
    }
}

// One above the highest key in use, shown or not; 1 when there are no tiles and unshownKey is 0.
qint64 NewColorKey(const QList<TColorTile> &tiles, qint64 unshownKey)
{
    qint64 key = unshownKey;
    for (const TColorTile &tile : tiles)
        key = std::max(key, tile.Idx);
    return key + 1;
}

bool IsColorHex(const QString &hex)
{
    bool ok = false;
    hex.toUInt(&ok, 16);
    // Both tests are needed: "FFF" converts but is too short, and "GGGGGG" has the length but does
    // not convert.
    return ok && hex.size() == 6;
}

void SaveColor(const QSet<qint64> &removed, const QList<TColorTile> &tiles)
{
    WriteTransaction::Write(
        [&](TDBConnection &c) {
            QList<qint64> keys(removed.cbegin(), removed.cend());
            // A set has no fixed order; sorting makes the deletes run by ascending key every time.
            // They come before the inserts, so a new tile can take the key of a removed one.
            std::sort(keys.begin(), keys.end());
            for (qint64 key : keys)
                TColorTable::Delete(c, {{QStringLiteral("Idx"), key}});
            // Read once, so all tiles of one save carry the same time.
            const QString now = QueryRunner::NowText();
            for (const TColorTile &tile : tiles) {
                TDBHashMap map{{QStringLiteral("Idx"), tile.Idx},
                               {QStringLiteral("Color"), tile.Color},
                               {QStringLiteral("Color_Name"), tile.Color_Name},
                               {QStringLiteral("Modify_Id"), gLoginInfo.User_Id},
                               {QStringLiteral("Modify_Time"), now}};
                if (tile.New) {
                    map.Add(QStringLiteral("Reg_Time"), now);
                    TColorTable::Insert(c, map);
                } else {
                    TColorTable::Update(c, map);
                }
            }
            return true;
        },
        QStringLiteral("TfColorSetting"), QStringLiteral("SaveColor"));
}

QString NameColumn(TAttributeList list)
{
    switch (list) {
    case TAttributeList::Pattern: return QStringLiteral("Pattern_Name");
    case TAttributeList::Brand: return QStringLiteral("Brand_Name");
    case TAttributeList::Remark: return QStringLiteral("Remark_Name");
    }
    return {};
}

QList<TAttributeRow> SelectAttributes(TAttributeList list)
{
    TDBConnection connection;
    connection.DBOpen();
    QList<TAttributeRow> rows;
    // Asks for the rows in use only; those SaveAttributes has retired stay in the table with
    // Status 9.
    for (const TDBHashMap &row : selectRows(connection, list, {{QStringLiteral("Status"), 0}}))
        rows.append({row.GetInt(QStringLiteral("Idx")), row.GetStringDef(NameColumn(list), QString())});
    return rows;
}

// Returns the rows with the keys of new ones filled in. The caller should go on with this list,
// since saving the old one again would insert the new rows a second time.
QList<TAttributeRow> SaveAttributes(TAttributeList list, const QList<TAttributeRow> &rows)
{
    QList<TAttributeRow> stored;
    WriteTransaction::Write(
        [&](TDBConnection &c) {
            stored = rows;
            // Without an Idx in the map the update reaches every row, so the whole list is retired
            // first and the loop brings back the rows still wanted. If A, B and C are stored and
            // only A and C are passed, B is left at Status 9. Run after the loop, it would retire
            // them all.
            TDBHashMap retire{{QStringLiteral("Status"), 9}, {QStringLiteral("Modify_Id"), gLoginInfo.User_Id}};
            updateRow(c, list, retire);
            for (int i = 0; i < stored.size(); ++i) {
                TAttributeRow &row = stored[i];
                // A row without a name is not written, so a stored one stays retired. It still
                // uses up its place: the rows around it in a list of three get Sort_Seq 0 and 2.
                if (!row.Name)
                    continue;
                TDBHashMap map{{NameColumn(list), *row.Name},
                               {QStringLiteral("Status"), 0},
                               {QStringLiteral("Sort_Seq"), i},
                               {QStringLiteral("Modify_Id"), gLoginInfo.User_Id}};
                // No key, or one below 1, marks a row that is not stored yet.
                if (!row.Idx || *row.Idx < 1) {
                    insertRow(c, list, map);
                    row.Idx = map.GetInt(QStringLiteral("Idx"));
                } else {
                    map.Add(QStringLiteral("Idx"), *row.Idx);
                    updateRow(c, list, map);
                }
            }
            return true;
        },
        QStringLiteral("TfBrandSetting"), saveRoutine(list));
    return stored;
}

} // namespace AttributeLists
