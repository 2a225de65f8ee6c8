/*
 * Reads and saves goods prices and grade rates, and works out the graded prices from the normal
 * ones. Prices travel as a flat array of twelve, grade by grade, and ChargeColumn and PriceIndex
 * tie its places to table columns and service codes. DeriveCharges works purely in memory;
 * UpdataGood is the one function here that writes, and it does so inside a single transaction.
 */
#include "uGoodPrices.h"

#include "foundation/uDBConnection.h"
#include "foundation/uDBHashMap.h"
#include "foundation/uMoneyRound.h"
#include "foundation/uParams.h"
#include "foundation/uWriteTransaction.h"
#include "tables/master/uGoodTable.h"
#include "tables/master/uServiceRateTable.h"


namespace GoodPrices {

// The service digit counts from 1 while the array counts from 0: grade 2 with water wash ("01") is
// column Charge22, at place 2 * 3 + 1 = 7.
QString ChargeColumn(int grade, int serviceDigit)
{
    return QStringLiteral("Charge%1%2").arg(grade).arg(serviceDigit);
}

int PriceIndex(int grade, const QString &serviceCode)
{
    static const QStringList codes{QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("02")};
    // indexOf gives -1 for an unlisted code, which the test below turns into the "no price"
    // result.
    const int service = int(codes.indexOf(serviceCode));
    if (grade < 0 || grade >= kGradeCount || service < 0)
        return -1;
    return grade * kServiceCount + service;
}

int UnitExponent(int unitItem)
{
    switch (unitItem) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 3;
    default: return 0;
    }
}

// A share of 1/1 leaves the value itself, so only the rounding of RoundShare takes effect.
std::optional<qint64> RoundUnit(qint64 value, int exponent)
{
    return MoneyRound::RoundShare(value, 1, 1, exponent, MoneyRound::Rounding::HalfAwayFromZero);
}

// Each grade is computed from the already rounded normal price. With unit item 1 (100 won), 5550
// becomes 5600, and 130 % of that is 7280, rounded to 7300; starting from the typed 5550 would
// give 7200.
bool DeriveCharges(TPrices &prices, const TRates &rates, int unitItem)
{
    const int e = UnitExponent(unitItem);
    std::array<qint64, kGradeCount> hundredths{};
    // All rates are checked before any price is computed. Grade 0 is skipped because the normal
    // price has no rate, and the last two of the six rates play no part.
    for (int grade = 1; grade < kGradeCount; ++grade) {
        const auto rate = MoneyRound::RateHundredths(rates[size_t(grade)]);
        if (!rate)
            return false;
        hundredths[size_t(grade)] = *rate;
    }
    // Work goes into a copy that replaces prices only at the end, so a failure halfway through
    // leaves the caller's prices intact.
    TPrices derived = prices;
    for (int service = 0; service < kServiceCount; ++service) {
        // The first three places are grade 0, so the service number alone indexes the normal
        // price.
        const auto base = RoundUnit(prices[size_t(service)], e);
        if (!base || !MoneyRound::InAmountRange(*base))
            return false;
        derived[size_t(service)] = *base;
        for (int grade = 1; grade < kGradeCount; ++grade) {
            const auto price = MoneyRound::RoundAtRate(*base, hundredths[size_t(grade)], e, MoneyRound::Rounding::HalfAwayFromZero);
            if (!price || !MoneyRound::InAmountRange(*price))
                return false;
            derived[size_t(grade * kServiceCount + service)] = *price;
        }
    }
    prices = derived;
    return true;
}

// A column without a value falls back to 0 or empty text, which differs from the defaults of
// TGoodPriceRow: Default_Service becomes empty rather than "00", and Mileage_Div 0 rather than 1.
TGoodPriceRow GoodPriceRowOf(const TDBHashMap &row)
{
    TGoodPriceRow good;
    good.Idx = row.GetIntDef(QStringLiteral("Idx"), 0);
    good.Group_Idx = row.GetIntDef(QStringLiteral("Group_Idx"), 0);
    good.Name = row.GetStringDef(QStringLiteral("Name"), QString());
    good.Default_Service = row.GetStringDef(QStringLiteral("Default_Service"), QString());
    good.Mileage_Div = int(row.GetIntDef(QStringLiteral("Mileage_Div"), 0));
    for (int grade = 0; grade < kGradeCount; ++grade)
        for (int service = 1; service <= kServiceCount; ++service)
            good.Charge[grade * kServiceCount + service - 1] = row.GetIntDef(ChargeColumn(grade, service), 0);
    return good;
}

TRates SelectServiceRate()
{
    TDBConnection connection;
    connection.DBOpen();
    TRates rates{};
    // Each row overwrites all six rates, which is why the last one counts. The number is padded to
    // two digits, giving Rate00 to Rate05.
    for (const TDBHashMap &row : TServiceRateTable::Select(connection, {}))
        for (int i = 0; i < kRateCount; ++i)
            rates[i] = row.GetDoubleDef(QStringLiteral("Rate%1").arg(i, 2, 10, QLatin1Char('0')), 0);
    return rates;
}

QList<TGoodPriceRow> SelectGood(qint64 groupIdx)
{
    TDBConnection connection;
    connection.DBOpen();
    QList<TGoodPriceRow> goods;
    for (const TDBHashMap &row : TGoodTable::Select(connection, {{QStringLiteral("Group_Idx"), groupIdx}, {QStringLiteral("Status"), 0}}))
        goods.append(GoodPriceRowOf(row));
    return goods;
}

qint64 GetServiceCharge(qint64 goodIdx, int grade, const QString &serviceCode)
{
    const int place = PriceIndex(grade, serviceCode);
    // An unpriced grade or code is answered before a connection is opened.
    if (place < 0)
        return 0;
    TDBConnection connection;
    connection.DBOpen();
    const TDBHashMapList rows = TGoodTable::Select(connection, {{QStringLiteral("Idx"), goodIdx}});
    return rows.isEmpty() ? 0 : GoodPriceRowOf(rows.first()).Charge[place];
}

QList<qint64> UpdataGood(const std::optional<TRates> &rates, std::optional<qint64> groupIdx, const QList<TGoodPriceRow> &rows)
{
    QList<qint64> keys;
    WriteTransaction::Write(
        [&](TDBConnection &c) {
            // Clearing inside the callback keeps keys of an earlier run out of the result should
            // the callback run more than once.
            keys.clear();
            if (rates) {
                TDBHashMap map{{QStringLiteral("Modify_Id"), gLoginInfo.User_Id}};
                for (int i = 0; i < kRateCount; ++i)
                    map.Add(QStringLiteral("Rate%1").arg(i, 2, 10, QLatin1Char('0')), (*rates)[i]);
                TServiceRateTable::Update(c, map);
            }
            // Without a group the rows are ignored and the returned list is empty.
            if (!groupIdx)
                return true;
            // Retiring must come first: the rows written below set Status back to 0, so just the
            // goods missing from the list stay at 9. An empty list retires the whole group.
            TDBHashMap retire{{QStringLiteral("Group_Idx"), *groupIdx}, {QStringLiteral("Status"), 9},
                              {QStringLiteral("Modify_Id"), gLoginInfo.User_Id}};
            TGoodTable::Update(c, retire);
            for (int i = 0; i < rows.size(); ++i) {
                const TGoodPriceRow &good = rows.at(i);
                TDBHashMap map{{QStringLiteral("Group_Idx"), *groupIdx},
                               {QStringLiteral("Name"), good.Name},
                               {QStringLiteral("Status"), 0},
                               {QStringLiteral("Default_Service"), good.Default_Service},
                               {QStringLiteral("Image_Name"), QString(QLatin1String(""))},
                               {QStringLiteral("Mileage_Div"), good.Mileage_Div}};
                // Walks all 30 price columns, 6 grades by 5 services. The priced test also guards
                // the array, which holds 12 of them.
                for (int grade = 0; grade <= 5; ++grade)
                    for (int service = 1; service <= 5; ++service) {
                        const bool priced = grade < kGradeCount && service <= kServiceCount;
                        map.Add(ChargeColumn(grade, service), priced ? good.Charge[grade * kServiceCount + service - 1] : 0);
                    }
                map.Add(QStringLiteral("Sort_Seq"), i);
                map.Add(QStringLiteral("Modify_Id"), gLoginInfo.User_Id);
                // A positive Idx marks a good already in the table; a new one goes in without Idx.
                if (good.Idx > 0) {
                    map.Add(QStringLiteral("Idx"), good.Idx);
                    TGoodTable::Update(c, map);
                } else {
                    TGoodTable::Insert(c, map);
                }
                // For an inserted good this relies on Insert having put the new key into map. Keys
                // follow the order of rows, so the caller can match them by position.
                keys.append(map.GetInt(QStringLiteral("Idx")));
            }
            return true;
        },
        QStringLiteral("TfGoodSetting"), QStringLiteral("UpdataGood"));
    return keys;
}

} // namespace GoodPrices
