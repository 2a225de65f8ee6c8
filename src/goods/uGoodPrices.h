#pragma once

#include <QList>
#include <QString>

#include <array>
#include <optional>

class TDBHashMap;

// The price list as the goods editor keeps it: a good has a price for each of four price grades
// (0 normal, 1 premium, 2 luxury, 3 child) and three basic services ("00" dry cleaning, "01"
// water wash, "02" ironing), stored in Tb_Good as Charge<grade><service + 1>. The normal prices
// are typed; the others follow from them through one percentage rate per grade and a rounding
// unit. The table's other eighteen price columns carry nothing and are written as 0.
namespace GoodPrices {

inline constexpr int kGradeCount = 4;
inline constexpr int kServiceCount = 3;
inline constexpr int kPriceCount = kGradeCount * kServiceCount;
inline constexpr int kRateCount = 6;

using TRates = std::array<double, kRateCount>; // Rate00 .. Rate05, percent of the normal price
using TPrices = std::array<qint64, kPriceCount>; // grade * 3 + service digit - 1

// "Charge" + grade digit + service digit (1 to 5).
QString ChargeColumn(int grade, int serviceDigit);
// The place of a price in TPrices; -1 for a grade or service code the editor does not price.
int PriceIndex(int grade, const QString &serviceCode);

// The exponent of the rounding unit of the "금액단위" item: "10원" 1, "100원" 2, "1000원" 3,
// anything else 0 (whole won).
int UnitExponent(int unitItem);
// Rounds at 10^exponent, halves away from zero (1250 -> 1300, -1250 -> -1300 at 100); nothing
// beyond the integer range.
std::optional<qint64> RoundUnit(qint64 value, int exponent);
// Rounds the normal prices and derives premium, luxury and child from them: base x rate, the rate
// taken to the hundredth of a percent, rounded at the unit with halves away from zero, computed
// exactly (MoneyRound), so 5500 at 70 % is 3850 and 3900 at the unit 100, and 1500 at 130 % is
// 1950 and 2000. False, with the prices as they were, when a rate is beyond use or any price
// would lie beyond the amounts the shop prints (MoneyRound::kMaxAmount).
bool DeriveCharges(TPrices &prices, const TRates &rates, int unitItem);

// One good of a group as the editor shows it.
struct TGoodPriceRow
{
    qint64 Idx = 0;       // 0 until stored
    qint64 Group_Idx = 0;
    QString Name;
    QString Default_Service = QStringLiteral("00");
    TPrices Charge{};
    int Mileage_Div = 1; // 0 "안함", 1 "적립"
};

TGoodPriceRow GoodPriceRowOf(const TDBHashMap &row);
// The rates of Tb_Service_Rate; the last row counts, none gives zeros.
TRates SelectServiceRate();
// The goods in use of a group in use, in their order.
QList<TGoodPriceRow> SelectGood(qint64 groupIdx);
// The stored price of a good for a grade and service code; 0 for a missing good or for a grade
// or code without a price.
qint64 GetServiceCharge(qint64 goodIdx, int grade, const QString &serviceCode);

// The goods save, one transaction: the rates when given, then, when a group is given, every good
// of the group retired and each row written in order (Sort_Seq 0, 1, 2 ...), the stored ones
// updated and the others inserted. Returns each row's key once committed; raises when anything
// failed, leaving every table as it was.
QList<qint64> UpdataGood(const std::optional<TRates> &rates, std::optional<qint64> groupIdx,
                         const QList<TGoodPriceRow> &rows);

} // namespace GoodPrices
