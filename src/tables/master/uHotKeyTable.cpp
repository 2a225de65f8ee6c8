/*
 * Describes the hot-key table, fills it with starting texts and reads the older database's hot
 * keys in their order. Slots are numbered by the database, so the order of inserting decides which
 * text gets which slot. There are no update keys in the spec, as the class offers no update.
 */
#include "uHotKeyTable.h"

#include "uMasterTableSql.h"
#include "foundation/uDBConnection.h"
#include "foundation/uSyncDataTable.h"
#include "foundation/uTableShape.h"

#include <QJsonObject>

const TTableSpec &THotKeyTable::Spec()
{
    static const TTableSpec spec = [] {
        TTableSpec s;
        s.Table = QStringLiteral("Tb_HotKey");
        s.TableDiv = TableDiv::HotKey;
        s.Columns = {{QStringLiteral("Slot_No"), TColumnKind::Integer},
                     {QStringLiteral("Slot_Text"), TColumnKind::Text},
                     {QStringLiteral("Reg_Time"), TColumnKind::Text},
                     {QStringLiteral("Reg_Id"), TColumnKind::Text}};
        s.Filters = {QStringLiteral("Slot_No")};
        s.OrderBy = QStringLiteral("Slot_No");
        // Named explicitly because this table's number is Slot_No; it has no Idx column.
        s.GeneratedKey = QStringLiteral("Slot_No");
        s.DeleteKeys = {QStringLiteral("Slot_No")};
        return s;
    }();
    return spec;
}

// Writes eighteen Korean apartment brand names, one insert each. It does not check for rows
// already there.
void THotKeyTable::InsertInitialData(TDBConnection &connection)
{
    const QStringList texts{
        QStringLiteral("힐스테이트"), QStringLiteral("푸르지오"), QStringLiteral("e편한세상"), QStringLiteral("자이"),
        QStringLiteral("롯데캐슬"),   QStringLiteral("아이파크"), QStringLiteral("꿈에그린"),  QStringLiteral("어울림"),
        QStringLiteral("sk뷰"),       QStringLiteral("두산위브"), QStringLiteral("한신"),      QStringLiteral("데시앙"),
        QStringLiteral("하늘채"),     QStringLiteral("쌍용예가"), QStringLiteral("센트레빌"),  QStringLiteral("호반베르디움"),
        QStringLiteral("한라비발디"), QStringLiteral("코아루"),
    };
    TDBHashMap map;
    for (const QString &text : texts) {
        // The map is reused, so it is emptied first: nothing from the previous row, including
        // whatever the insert may have added, reaches the next one.
        map.Clear();
        map.Add(QStringLiteral("Slot_Text"), text);
        map.Add(QStringLiteral("Reg_Id"), QStringLiteral("admin"));
        Insert(connection, map);
    }
}

TDBHashMapList THotKeyTable::TolviaSelect(TDBConnection &connection)
{
    return MasterTableSql::OldRows(connection, QStringLiteral("TB_HOT_KEY"), QStringLiteral("HOT_KEY_USE_YN"),
                                   QStringLiteral("HOT_KEY_ORDER_NO"));
}
