/*
 * Loads, totals, extends and stores the goods sets. Sets and members sit in two tables joined by
 * Group_Idx, so loading reads the groups first and then hands each member row to its set. Picked
 * goods are appended to a set in memory only; the tables change when the save rewrites them in one
 * transaction. The position in each list is the stored order, and the keys and times filled in by
 * the inserts travel back in the returned sets.
 */
#include "uGoodTieSets.h"

#include "uGoodPrices.h"

#include "foundation/uDBConnection.h"
#include "foundation/uDBHashMap.h"
#include "foundation/uParams.h"
#include "foundation/uWriteTransaction.h"
#include "tables/master/uTieGroupTable.h"
#include "tables/master/uTieListTable.h"

namespace GoodTieSets {

QList<TTieSet> SelectTieSets()
{
    TDBConnection connection;
    connection.DBOpen();
    QList<TTieSet> sets;
    for (const TDBHashMap &row : TTieGroupTable::Select(connection, {})) {
        TTieSet set;
        set.Idx = row.GetInt(QStringLiteral("Idx"));
        set.Name = row.GetStringDef(QStringLiteral("Name"), QString());
        set.Total_Charge = row.GetIntDef(QStringLiteral("Total_Charge"), 0);
        set.Reg_Time = row.GetStringDef(QStringLiteral("Reg_Time"), QString());
        sets.append(set);
    }
    // Member rows whose Group_Idx matches no loaded set are dropped; the order in which the rows
    // arrive becomes the member order.
    for (const TDBHashMap &row : TTieListTable::Select(connection, {{QStringLiteral("Status"), 0}})) {
        const qint64 groupIdx = row.GetInt(QStringLiteral("Group_Idx"));
        for (TTieSet &set : sets) {
            if (set.Idx != groupIdx)
                continue;
            TTieMember member;
            member.Good_Idx = row.GetInt(QStringLiteral("Good_Idx"));
            member.Good_Name = row.GetStringDef(QStringLiteral("Good_Name"), QString());
            member.Good_Div = int(row.GetIntDef(QStringLiteral("Good_Div"), 0));
            member.Service_Code = row.GetStringDef(QStringLiteral("Service_Code"), QString());
            // A grade and service without a price place (negative index) give a normal price of 0
            // instead of reading outside Charge.
            const int place = GoodPrices::PriceIndex(member.Good_Div, member.Service_Code);
            member.Charge = place < 0 ? 0 : GoodPrices::GoodPriceRowOf(row).Charge[place];
            member.Tie_Charge = row.GetIntDef(QStringLiteral("Tie_Charge"), 0);
            member.Reg_Time = row.GetStringDef(QStringLiteral("Reg_Time"), QString());
            set.Members.append(member);
            break;
        }
    }
    return sets;
}

qint64 TieTotalCharge(const TTieSet &set)
{
    qint64 total = 0;
    for (const TTieMember &member : set.Members)
        total += member.Tie_Charge.value_or(0);
    return total;
}

int AddPickedGoods(TTieSet &set, const QList<TPickedGood> &picked)
{
    int added = 0;
    for (const TPickedGood &good : picked) {
        // A set may hold the same good several times with different services. Since each accepted
        // pick joins Members at once, a repeat within picked is skipped too: good 7 listed twice
        // with service "00" is added once.
        const bool held = std::any_of(set.Members.cbegin(), set.Members.cend(), [&](const TTieMember &member) {
            return member.Good_Idx == good.Good_Idx && member.Service_Code == good.Service_Code;
        });
        if (held)
            continue;
        TTieMember member;
        member.Good_Idx = good.Good_Idx;
        member.Good_Name = good.Good_Name;
        member.Good_Div = good.Good_Div;
        member.Service_Code = good.Service_Code;
        member.Charge = good.Charge;
        member.Tie_Charge = good.Charge;
        set.Members.append(member);
        ++added;
    }
    set.Total_Charge = TieTotalCharge(set);
    return added;
}

QList<TTieSet> UpdateTieList(const QList<TTieSet> &sets, bool groupChange, bool listChange)
{
    QList<TTieSet> stored;
    WriteTransaction::Write(
        [&](TDBConnection &c) {
            // The work is done on a copy, so the caller's rows keep their old keys and times if
            // the write fails.
            stored = sets;
            if (groupChange) {
                TTieGroupTable::Delete(c, {});
                for (int k = 0; k < stored.size(); ++k) {
                    TTieSet &set = stored[k];
                    TDBHashMap map;
                    // A set not stored yet (-1) passes no key; a stored one keeps its own across
                    // the delete and insert.
                    if (set.Idx >= 0)
                        map.Add(QStringLiteral("Idx"), set.Idx);
                    map.Add(QStringLiteral("Name"), set.Name.value_or(QString(QLatin1String(""))));
                    map.Add(QStringLiteral("Sort_Seq"), k);
                    if (!set.Reg_Time.isEmpty())
                        map.Add(QStringLiteral("Reg_Time"), set.Reg_Time);
                    map.Add(QStringLiteral("Modify_Id"), gLoginInfo.User_Id);
                    TTieGroupTable::Insert(c, map);
                    // Insert leaves the key and the time in map. The key must be in set before the
                    // members below are written, as it becomes their Group_Idx.
                    set.Idx = map.GetInt(QStringLiteral("Idx"));
                    set.Reg_Time = map.GetString(QStringLiteral("Reg_Time"));
                }
            }
            // With neither flag set, both tables stay untouched and the sets come back as passed
            // in.
            if (groupChange || listChange) {
                TTieListTable::Delete(c, {});
                for (TTieSet &set : stored) {
                    for (int i = 0; i < set.Members.size(); ++i) {
                        TTieMember &member = set.Members[i];
                        TDBHashMap map{{QStringLiteral("Group_Idx"), set.Idx},
                                       {QStringLiteral("Good_Idx"), member.Good_Idx},
                                       {QStringLiteral("Service_Code"), member.Service_Code},
                                       {QStringLiteral("Good_Div"), member.Good_Div},
                                       {QStringLiteral("Tie_Charge"), member.Tie_Charge.value_or(0)},
                                       {QStringLiteral("Sort_Seq"), i}};
                        // A member stored earlier keeps its time; a new one gets it from the
                        // insert, read back below.
                        if (!member.Reg_Time.isEmpty())
                            map.Add(QStringLiteral("Reg_Time"), member.Reg_Time);
                        map.Add(QStringLiteral("Modify_Id"), gLoginInfo.User_Id);
                        TTieListTable::Insert(c, map);
                        member.Reg_Time = map.GetString(QStringLiteral("Reg_Time"));
                    }
                    set.Total_Charge = TieTotalCharge(set);
                }
            }
            return true;
        },
        QStringLiteral("TfGoodSetting"), QStringLiteral("UpdateTieList"));
    return stored;
}

} // namespace GoodTieSets
