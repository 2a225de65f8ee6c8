/*
 * Reads, checks and saves the short lists kept beside the goods prices: the basic service names in
 * the code table and the repair and technical-fee items in a table each. A TChargeList value picks
 * the table, so both item lists share one set of functions. The selects open a connection of their
 * own, while the saves run inside WriteTransaction. The checks touch no table and the saves do not
 * call them, so a caller runs the matching check first and saves only when it gives nullopt.
 */
#include "uGoodChargeLists.h"

#include "foundation/uDBConnection.h"
#include "foundation/uDBHashMap.h"
#include "foundation/uParams.h"
#include "foundation/uWriteTransaction.h"
#include "tables/master/uCodeTable.h"
#include "tables/master/uRepairChargeTable.h"
#include "tables/master/uTechnicalChargeTable.h"

namespace GoodChargeLists {

namespace {

const QString kUnit = QStringLiteral("TfGoodSetting");

TDBHashMapList selectItems(TDBConnection &c, TChargeList list)
{
    // The empty filter takes the whole table, and both tables answer with the same column names,
    // which lets SelectChargeItems read either one.
    return list == TChargeList::Repair ? TRepairChargeTable::Select(c, {}) : TTechnicalChargeTable::Select(c, {});
}

} // namespace

QList<TServiceName> SelectServiceCode()
{
    TDBConnection connection;
    connection.DBOpen();
    QList<TServiceName> names;
    for (const TDBHashMap &row : TCodeTable::Select(connection, {{QStringLiteral("Group_Code"), QStringLiteral("01")}})) {
        const QString code = row.GetString(QStringLiteral("Code"));
        // Other codes of the group are dropped here rather than in the query. A code absent from
        // the table is simply missing from the result, so the list can hold fewer than three
        // names.
        if (code == QLatin1String("00") || code == QLatin1String("01") || code == QLatin1String("02"))
            names.append({code, row.GetString(QStringLiteral("Code_Name"))});
    }
    return names;
}

QList<TChargeItem> SelectChargeItems(TChargeList list)
{
    TDBConnection connection;
    connection.DBOpen();
    QList<TChargeItem> items;
    // A row without a usable Charge01 is read as price 0.
    for (const TDBHashMap &row : selectItems(connection, list))
        items.append({row.GetInt(QStringLiteral("Idx")), row.GetString(QStringLiteral("Name")),
                      row.GetIntDef(QStringLiteral("Charge01"), 0), row.GetString(QStringLiteral("Reg_Time"))});
    return items;
}

// Stops at the first bad row. The index returned is the position in the given list, so that list
// must be in the order the screen shows.
std::optional<TCheckFailure> CheckServiceName(const QList<TServiceName> &names)
{
    for (int i = 0; i < names.size(); ++i)
        if (!names[i].Code_Name || names[i].Code_Name->isEmpty())
            return TCheckFailure{i, false, QStringLiteral("기본 처리명 입력 오류입니다.\\n기본 처리명을 입력해 주시기 바랍니다.")};
    return std::nullopt;
}

std::optional<TCheckFailure> CheckChargeItems(TChargeList list, const QList<TChargeItem> &items)
{
    const bool repair = list == TChargeList::Repair;
    // Rows are judged top down, the name before the price. With a price of -1 in row 0 and an
    // empty name in row 1, the result is row 0 with OnCharge true. A price of 0 passes; an unset
    // or negative one does not.
    for (int i = 0; i < items.size(); ++i) {
        if (!items[i].Name || items[i].Name->isEmpty())
            return TCheckFailure{i, false,
                                 repair ? QStringLiteral("수선명 입력 오류입니다.\\n수선명을 입력해 주시기 바랍니다.")
                                        : QStringLiteral("기술명 입력 오류입니다.\\n기술명을 입력해 주시기 바랍니다.")};
        if (!items[i].Charge || *items[i].Charge < 0)
            return TCheckFailure{i, true,
                                 repair ? QStringLiteral("수선요금 입력 오류입니다.\\n수선요금을 입력해 주시기 바랍니다.")
                                        : QStringLiteral("기술요금 입력 오류입니다.\\n기술요금을 입력해 주시기 바랍니다.")};
    }
    return std::nullopt;
}

void UpdateServiceCode(const QList<TServiceName> &names)
{
    WriteTransaction::Write(
        [&](TDBConnection &c) {
            for (const TServiceName &name : names) {
                // Group and code name the row, and the name is the only text changed. An unset
                // name would be written as an empty one, which CheckServiceName rules out
                // beforehand.
                TDBHashMap map{{QStringLiteral("Group_Code"), QStringLiteral("01")},
                               {QStringLiteral("Code"), name.Code},
                               {QStringLiteral("Code_Name"), name.Code_Name.value_or(QString())},
                               {QStringLiteral("Modify_Id"), gLoginInfo.User_Id}};
                TCodeTable::Update(c, map);
            }
            return true;
        },
        kUnit, QStringLiteral("UpdateServiceCode"));
}

QList<TChargeItem> UpdateChargeItems(TChargeList list, const QList<TChargeItem> &items)
{
    const bool repair = list == TChargeList::Repair;
    QList<TChargeItem> stored;
    WriteTransaction::Write(
        [&](TDBConnection &c) {
            // Copied inside the transaction body, so each run of it starts from the caller's items
            // and not from keys filled in by an earlier run.
            stored = items;
            // The table is emptied before the first insert; otherwise an item that keeps its Idx
            // would meet its own old row.
            if (repair)
                TRepairChargeTable::Delete(c, {});
            else
                TTechnicalChargeTable::Delete(c, {});
            for (int i = 0; i < stored.size(); ++i) {
                TChargeItem &item = stored[i];
                TDBHashMap map;
                // A new item carries -1 and goes in without a key.
                if (item.Idx > 0)
                    map.Add(QStringLiteral("Idx"), item.Idx);
                map.Add(QStringLiteral("Name"), item.Name.value_or(QString()));
                map.Add(QStringLiteral("Charge01"), item.Charge.value_or(0));
                // Only the first price is used, so the other nine columns, Charge02 to Charge10,
                // are written as 0. The two-digit padding gives "02" for k = 2.
                for (int k = 2; k <= 10; ++k)
                    map.Add(QStringLiteral("Charge%1").arg(k, 2, 10, QLatin1Char('0')), 0);
                map.Add(QStringLiteral("Sort_Seq"), i);
                if (!item.Reg_Time.isEmpty())
                    map.Add(QStringLiteral("Reg_Time"), item.Reg_Time);
                map.Add(QStringLiteral("Modify_Id"), gLoginInfo.User_Id);
                if (repair)
                    TRepairChargeTable::Insert(c, map);
                else
                    TTechnicalChargeTable::Insert(c, map);
                // The same map went through Insert, so a key or time added there is picked up
                // here. Without this the caller would still hold -1 for a new item and insert it
                // as new again at the next save.
                item.Idx = map.GetInt(QStringLiteral("Idx"));
                item.Reg_Time = map.GetString(QStringLiteral("Reg_Time"));
            }
            return true;
        },
        kUnit, repair ? QStringLiteral("UpdateRepairCharge") : QStringLiteral("UpdateTechnicalCharge"));
    return stored;
}

} // namespace GoodChargeLists
