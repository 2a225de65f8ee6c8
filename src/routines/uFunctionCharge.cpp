#include "uFunctionCharge.h"

#include "foundation/uClock.h"
#include "foundation/uDBConnection.h"
#include "foundation/uLog.h"
#include "foundation/uLogOnce.h"
#include "foundation/uMoneyRound.h"
#include "foundation/uNumberRanges.h"
#include "foundation/uTolviaError.h"
#include "tables/master/uCustomerTable.h"
#include "tables/master/uEventTable.h"

#include <array>
#include <cmath>

namespace {

const std::array<QString, 7> kWeekdayColumns = {"Monday", "Tuesday", "Wednesday", "Thursday",
                                                "Friday", "Saturday", "Sunday"};

// Prices are whole won with a few decimals at most; binary noise such as 8499.999999998 must
// not decide a floor or a ceiling.
double withoutNoise(double value)
{
    return std::round(value * 1e6) / 1e6;
}

// The event's price of the line's grade (DCharge01 .. DCharge04).
qint64 eventGradePrice(const TDBHashMap &event, int goodDiv)
{
    if (goodDiv < 0 || goodDiv > 3)
        return 0;
    return event.GetIntDef(QStringLiteral("DCharge0%1").arg(goodDiv + 1), 0);
}

// amount x share (hundredths of a percent) rounded exactly as RoundAmount rounds: at the unit by
// the mode; without a unit (a unit other than 0..2) to the whole won by `noUnit`.
std::optional<qint64> eventRound(qint64 amount, qint64 share, int roundDiv, int roundMode, MoneyRound::Rounding noUnit)
{
    using MoneyRound::Rounding;
    if (roundDiv < 0 || roundDiv > 2)
        return MoneyRound::RoundAtRate(amount, share, 0, noUnit);
    Rounding rounding = Rounding::HalfToEven;
    switch (roundMode) {
    case 0: rounding = Rounding::HalfAwayFromZero; break;
    case 1: rounding = Rounding::Up; break;
    case 2: rounding = Rounding::Down; break;
    default: break;
    }
    return MoneyRound::RoundAtRate(amount, share, roundDiv + 1, rounding);
}

// charge x (100 % - rate); without a unit to the whole won with ties to even, as RoundAmount
// leaves such an amount to the final rounding. Nothing for a rate beyond use.
std::optional<qint64> rateEventPrice(qint64 charge, double rate, int roundDiv, int roundMode)
{
    const auto hundredths = MoneyRound::RateHundredths(rate);
    if (!hundredths)
        return std::nullopt;
    return eventRound(charge, 10'000 - *hundredths, roundDiv, roundMode, MoneyRound::Rounding::HalfToEven);
}

// A stored event whose rate gives no price (a rate beyond any use) lowers no price; the counter
// goes on with the others.
void skipEvent(const TDBHashMap &event, double rate, const QString &routine)
{
    WriteWarningOnce(QStringLiteral("event %1 skipped: rate %2 gives no price")
                         .arg(event.GetIntDef(QStringLiteral("Event_Idx"), 0))
                         .arg(rate),
                     QStringLiteral("uFunction"), routine);
}

QString weekdayColumn(const QDate &date)
{
    return kWeekdayColumns[date.dayOfWeek() - 1];
}

void clearDiscounts(TLaundryCharge &result)
{
    result.DCharge = 0;
    result.ECharge = 0;
    result.SCharge = 0;
    result.Event_Idx = 0;
    result.Event_Name.clear();
}

} // namespace

void GroupEventRows(TEventDictionary &events, const TDBHashMapList &rows)
{
    events.clear();
    for (const TDBHashMap &row : rows)
        events[row.GetIntDef(QStringLiteral("Good_Idx"), 0)].append(row);
}

void EventSelect(TEventDictionary &events)
{
    events.clear();
    try {
        TDBConnection connection;
        connection.DBOpen();
        GroupEventRows(events, TEventTable::SelectWithDetail(connection, {{QStringLiteral("Status"), 0}}));
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), QStringLiteral("uFunction"), QStringLiteral("EventSelect"));
    }
}

qint64 GetGoodCharge(const TDBHashMap &good, int goodDiv, const QString &serviceCode)
{
    if (goodDiv < 0 || goodDiv > 3)
        return 0;
    for (int service = 0; service < 3; ++service) {
        if (gServiceCodes[service] == serviceCode)
            return good.GetIntDef(QStringLiteral("Charge%1%2").arg(goodDiv).arg(service + 1), 0);
    }
    return 0;
}

double RoundAmount(int roundDiv, int roundMode, double amount)
{
    double unit = 0;
    switch (roundDiv) {
    case 0: unit = 10; break;
    case 1: unit = 100; break;
    case 2: unit = 1000; break;
    default: return amount;
    }
    const double scaled = withoutNoise(amount / unit);
    double rounded = 0;
    switch (roundMode) {
    case 0: rounded = std::round(scaled); break; // half away from zero, in one step
    case 1: rounded = std::ceil(scaled); break;
    case 2: rounded = std::floor(scaled); break;
    default: rounded = std::nearbyint(scaled); break;
    }
    return rounded * unit;
}

qint64 EventRateCharge(qint64 charge, double rate, int roundDiv, int roundMode)
{
    const auto price = rateEventPrice(charge, rate, roundDiv, roundMode);
    if (!price)
        throw TolviaError(QStringLiteral("event price of %1 at %2 %% beyond the integer range").arg(charge).arg(rate));
    return *price;
}

qint64 CustomerDiscount(qint64 nCharge, double rate)
{
    // Exact, in integers: a rate stored beyond any use (not finite, past a million percent, or a
    // share past the integers) gives no discount, and the line keeps its price.
    const auto hundredths = MoneyRound::RateHundredths(rate);
    const auto discount = hundredths ? MoneyRound::RoundAtRate(nCharge, *hundredths, 2, MoneyRound::Rounding::HalfAwayFromZero)
                                     : std::nullopt;
    if (!discount) {
        WriteWarningOnce(QStringLiteral("customer discount rate %1 gives no discount").arg(rate), QStringLiteral("uFunction"),
                         QStringLiteral("CustomerDiscount"));
        return 0;
    }
    return *discount;
}

void CalcEventDiscount(const TLaundryCharge &charge, const TEventDictionary &events, TLaundryCharge &result,
                       double discountRate)
{
    const QDate today = ClockToday();
    const QString todayText = today.toString(QStringLiteral("yyyy-MM-dd"));
    const QString weekday = weekdayColumn(today);
    const qint64 customerDiscount = CustomerDiscount(charge.NCharge, discountRate);

    qint64 bestPrice = charge.NCharge;
    int bestIdx = 0;
    QString bestName;
    const auto found = events.constFind(charge.Good_Idx);
    if (found != events.constEnd() && charge.Tie_Group_Idx == 0) {
        for (const TDBHashMap &event : *found) {
            if (charge.Total_NCharge < event.GetIntDef(QStringLiteral("Minimun_Amount"), 0))
                continue;
            if (event.GetStringDef(QStringLiteral("Service_Code_1"), QString()) != charge.Service_Code)
                continue;
            if (event.GetIntDef(weekday, 0) != 1)
                continue;
            if (todayText < event.GetStringDef(QStringLiteral("Start_Date"), QString())
                || todayText > event.GetStringDef(QStringLiteral("End_Date"), QString()))
                continue;
            qint64 price = 0;
            if (event.GetIntDef(QStringLiteral("Discount_Div_1"), 0) == 0) {
                // The goods row's own rate, as the event editor priced it and the modification
                // takes it; the event's rate only for a row stored without one.
                const double rate = event.GetVariant(QStringLiteral("Discount_Rate_1")).isNull()
                                        ? event.GetDoubleDef(QStringLiteral("Discount_Rate"), 0)
                                        : event.GetDoubleDef(QStringLiteral("Discount_Rate_1"), 0);
                const auto priced = rateEventPrice(charge.NCharge, rate, int(event.GetIntDef(QStringLiteral("Round_Div01"), 0)),
                                                   int(event.GetIntDef(QStringLiteral("Round_Div02"), 0)));
                if (!priced) {
                    skipEvent(event, rate, QStringLiteral("CalcEventDiscount"));
                    continue;
                }
                price = *priced;
            } else {
                price = eventGradePrice(event, charge.Good_Div);
            }
            if (price < bestPrice) {
                bestPrice = price;
                bestIdx = int(event.GetIntDef(QStringLiteral("Event_Idx"), 0));
                bestName = event.GetStringDef(QStringLiteral("Name"), QString());
            }
        }
    }

    result = charge;
    if (charge.Tie_Group_Idx != 0 && charge.SCharge < customerDiscount) {
        // The customer discount replaces the goods set's discount.
        clearDiscounts(result);
        result.RCharge = charge.NCharge - customerDiscount;
        result.DCharge = customerDiscount;
    } else if (charge.SCharge > 0) {
        result.RCharge = charge.NCharge - charge.SCharge;
        result.DCharge = 0;
        result.ECharge = 0;
        result.Event_Idx = 0;
    } else if (charge.NCharge == 0) {
        clearDiscounts(result);
        result.RCharge = charge.NCharge;
    } else if (charge.NCharge - bestPrice < customerDiscount) {
        clearDiscounts(result);
        result.RCharge = charge.NCharge - customerDiscount;
        result.DCharge = customerDiscount;
    } else {
        // On equal discounts the event wins, so its name shows on the line.
        result.RCharge = bestPrice;
        result.ECharge = charge.NCharge - bestPrice;
        result.Event_Idx = bestIdx;
        result.Event_Name = bestName;
    }
}

TDBHashMap FindEventParams(const TLaundryCharge &charge)
{
    const QDate today = ClockToday();
    return TDBHashMap{{QStringLiteral("Good_Idx"), charge.Good_Idx},
                      {QStringLiteral("Service_Code"), charge.Service_Code},
                      {QStringLiteral("Status"), 0},
                      {QStringLiteral("Minimun_Amount"), charge.Total_NCharge},
                      {QStringLiteral("Search_Date"), today.toString(QStringLiteral("yyyy-MM-dd"))},
                      {weekdayColumn(today), 1}};
}

void SelectEventDiscount(TDBConnection &connection, const TLaundryCharge &charge, TLaundryCharge &result)
{
    const double rate = TCustomerTable::SelectDicountRate(connection, {{QStringLiteral("Id"), charge.Customer_Id}});
    DecideSelectEventDiscount(charge, rate, TEventTable::FindEvent(connection, FindEventParams(charge)), result);
}

void DecideSelectEventDiscount(const TLaundryCharge &charge, double discountRate, const TDBHashMapList &events,
                               TLaundryCharge &result)
{
    const qint64 customerDiscount = CustomerDiscount(charge.NCharge, discountRate);
    qint64 bestDiscount = 0;
    int bestIdx = 0;
    QString bestName;
    for (const TDBHashMap &event : events) {
        qint64 discount = 0;
        if (event.GetIntDef(QStringLiteral("Discount_Div_1"), 0) == 0) {
            // The rate's share of the price, rounded as RoundAmount rounds it and then cut to
            // the whole won.
            const double rate = event.GetDoubleDef(QStringLiteral("Discount_Rate_1"), 0);
            const auto hundredths = MoneyRound::RateHundredths(rate);
            const auto share = hundredths ? eventRound(charge.NCharge, *hundredths, int(event.GetIntDef(QStringLiteral("Round_Div01"), 0)),
                                                       int(event.GetIntDef(QStringLiteral("Round_Div02"), 0)),
                                                       MoneyRound::Rounding::TowardZero)
                                          : std::nullopt;
            if (!share) {
                skipEvent(event, rate, QStringLiteral("SelectEventDiscount"));
                continue;
            }
            discount = *share;
        } else {
            discount = charge.NCharge - eventGradePrice(event, charge.Good_Div);
        }
        if (discount > bestDiscount) {
            bestDiscount = discount;
            bestIdx = int(event.GetIntDef(QStringLiteral("Event_Idx"), 0));
            bestName = event.GetStringDef(QStringLiteral("Name"), QString());
        }
    }

    result = charge;
    if (charge.SCharge > 0) {
        result.RCharge = charge.NCharge - charge.SCharge;
        result.DCharge = 0;
        result.ECharge = 0;
        result.Event_Idx = 0;
    } else if (charge.NCharge == 0) {
        result.RCharge = charge.NCharge;
        result.DCharge = 0;
        result.ECharge = 0;
        result.Event_Idx = 0;
        result.Event_Name.clear();
    } else if (bestDiscount < customerDiscount) {
        result.RCharge = charge.NCharge - customerDiscount;
        result.DCharge = customerDiscount;
        result.ECharge = 0;
        result.Event_Idx = 0;
        result.Event_Name.clear();
    } else {
        result.RCharge = charge.NCharge - bestDiscount;
        result.ECharge = bestDiscount;
        result.DCharge = 0;
        result.Event_Idx = bestIdx;
        result.Event_Name = bestName;
    }
}

QString CalcReleaseDate(const QDate &date)
{
    QDate release = date;
    // A count beyond the release days (stored before the shop's screens held it to them) counts
    // as their largest: the walk stays short and the date one of the shop's years.
    const int days = std::min(gSystemConfig.ReleaseDay, int(NumberRanges::kReleaseDays.Max));
    for (int day = 0; day < days; ++day) {
        release = release.addDays(1);
        while (gSystemConfig.ReleaseDiv == 0 && release.dayOfWeek() == Qt::Sunday)
            release = release.addDays(1);
    }
    return release.toString(QStringLiteral("yyyy-MM-dd"));
}

qint64 AmountToInt(const QString &text, qint64 def)
{
    QString plain = text;
    plain.remove(u',');
    bool ok = false;
    const qint64 value = plain.toLongLong(&ok);
    return ok ? value : def;
}
