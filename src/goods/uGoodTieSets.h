#pragma once

#include <QList>
#include <QString>

#include <optional>

// The goods sets (묶음상품): a named list of goods, each with its service, price grade and the
// price within the set beside its normal price. Each set holds its own members, so a set keeps
// them over a reorder or the removal of another set.
namespace GoodTieSets {

struct TTieMember
{
    qint64 Good_Idx = 0;
    QString Good_Name;
    int Good_Div = 0;            // price grade 0 to 3
    QString Service_Code = QStringLiteral("00");
    qint64 Charge = 0;           // the good's stored price for the grade and service ("정상금액")
    std::optional<qint64> Tie_Charge = 0; // "묶음금액"
    QString Reg_Time;
};

struct TTieSet
{
    qint64 Idx = -1; // -1 until stored
    std::optional<QString> Name;
    qint64 Total_Charge = 0;
    QString Reg_Time;
    QList<TTieMember> Members;
};

// A good offered by the goods picker.
struct TPickedGood
{
    qint64 Good_Idx = 0;
    QString Good_Name;
    int Good_Div = 0;
    QString Service_Code;
    qint64 Charge = 0;
};

// The sets in their order with their members whose good is in use; a set's total is the sum of
// all its stored members.
QList<TTieSet> SelectTieSets();

// The sum of the members' set prices (a member without one counts 0).
qint64 TieTotalCharge(const TTieSet &set);
// Appends the picked goods that the set does not hold yet with the same service, their price as
// both the normal and the set price, and updates the total. Returns how many were added.
int AddPickedGoods(TTieSet &set, const QList<TPickedGood> &picked);

// The set save, one transaction: when the sets changed every stored set is deleted and each set
// inserted in order (Sort_Seq 0, 1, 2 ...) keeping its key and time, and then the members are
// rewritten too; when only the members changed, every stored member is deleted and each set's
// members are inserted in order under their set's key. Returns the sets as stored (new keys and
// times filled in) once committed; raises when anything failed, leaving both tables as they were.
QList<TTieSet> UpdateTieList(const QList<TTieSet> &sets, bool groupChange, bool listChange);

} // namespace GoodTieSets
