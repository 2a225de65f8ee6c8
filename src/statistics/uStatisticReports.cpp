/*
 * Reads the statistics lists from the database and merges them into grid rows along the periods of
 * the search. The Load functions turn the period into query parameters and return the raw lists,
 * either on the caller's connection or on one opened for the read; the Make functions work on
 * those lists alone and need no connection. Both halves must be given the same period, because a
 * query row finds its place by comparing its period text with the texts of the period object. That
 * text becomes a position through periodIndex, and the values are written there over rows prepared
 * with zeros. The daily report merges six lists into one shared set of rows and gathers its footer
 * sums on the way.
 */
#include "uStatisticReports.h"

#include "uStatisticQuery.h"

#include "foundation/uFunctionText.h"
#include "foundation/uMoneyRound.h"
#include "foundation/uOwnConnection.h"

#include <QHash>

#include <array>

#include <cmath>
#include <limits>

namespace {

using namespace DailyReportColumn;

// Where each period's text stands in the list of periods.
QHash<QString, int> periodIndex(const QStringList &texts)
{
    QHash<QString, int> index;
    index.reserve(texts.size());
    // The position counts from 0 in the order of the texts, and the callers use it directly as an
    // index into their result rows. The texts therefore have to be distinct: for a repeated text
    // the later position would replace the earlier one.
    for (int i = 0; i < texts.size(); ++i)
        index.insert(texts[i], i);
    return index;
}

qint64 value(const TDBHashMap &row, const QString &key)
{
    return row.GetIntDef(key, 0);
}

TDBHashMap periodParameters(const TStatisticPeriod &period)
{
    return {{QStringLiteral("Fr_Date"), period.FromText()}, {QStringLiteral("To_Date"), period.ToText()}};
}

// The order is fixed by MakeDailyReport: index m here is also the offset of the means' row within
// its period, so it has to agree with the order of the row labels there.
const char *const kMeans[] = {"Cash_Amt", "Card_Amt", "Balance_Use_Amt", "Mileage_Use_Amt"};

// The payment lists' column names for each means, made once: a year by day merges some
// hundreds of rows, two dozen names each.
struct MeansKeys {
    QString recv, release, outstanding, cancelRecv, cancelRelease, cancelOutstanding, cancel;
};

const std::array<MeansKeys, 4> &meansKeys()
{
    static const std::array<MeansKeys, 4> keys = [] {
        std::array<MeansKeys, 4> made;
        for (size_t m = 0; m < made.size(); ++m) {
            const QString amount = QLatin1String(kMeans[m]);
            // The values are placed by position, so their order has to follow the field order of
            // MeansKeys. For m = 0 this gives "Recv_Cash_Amt", "Release_Cash_Amt" and so on,
            // ending with "Cancel_Cash_Amt".
            made[m] = {QStringLiteral("Recv_") + amount,        QStringLiteral("Release_") + amount,
                       QStringLiteral("OutStanding_") + amount, QStringLiteral("Cancel_Recv_") + amount,
                       QStringLiteral("Cancel_Release_") + amount, QStringLiteral("Cancel_OutStanding_") + amount,
                       QStringLiteral("Cancel_") + amount};
        }
        return made;
    }();
    return keys;
}

// A list's row with the places of the columns the merge reads, found once for the list's rows.
struct PlacedRow {
    // Both members are references, so a PlacedRow is good only during the call of `write` it is
    // made for and must not be kept.
    const TDBHashMap &row;
    const QList<int> &places;
    // The value of the merge's column `i` (its place among the names given), 0 for none or Null.
    qint64 operator[](int i) const { return row.IntAtDef(places[i + 1], 0); }
};

// Runs `write` for each row of the list with the index of its period. The rows are read by the
// places of `dateKey` and `columns`, found once for the list (a year by day merges some hundreds
// of rows, two dozen columns each): `write` reads column i of `columns` as row[i].
template <typename Write>
void mergeInto(const QHash<QString, int> &periods, const TDBHashMapList &list, const QString &dateKey,
               QStringList columns, Write write)
{
    // The date key takes place 0, which moves each value column one further; PlacedRow adds 1 to
    // its index to make up for it, so callers count their own columns from 0.
    columns.prepend(dateKey);
    TDBColumnPlaces places(std::move(columns));
    for (const TDBHashMap &row : list) {
        const QList<int> &at = places.In(row);
        // A row whose period text is not among the periods is passed over without a word, and
        // `write` only ever sees an index that is valid for the prepared rows.
        const auto period = periods.constFind(row.StringAtDef(at[0], QString()));
        if (period != periods.constEnd())
            write(PlacedRow{row, at}, *period);
    }
}

} // namespace

// The columns named here differ between the five rows of a period: the means label and the amounts
// split by means. The rest are filled with one value for the five rows, or are the period text
// itself, and so can be shown merged.
bool DailyReportColumn::PerPeriod(int column)
{
    switch (column) {
    case cxPaymentDiv: case cxRecvPayment: case cxReleasePayment: case cxOutStaindingPayment: case cxIAmt: case cxCancelAmt:
        return false;
    default:
        return true;
    }
}

QString TDailyReport::FooterText(int column) const
{
    // Rounds to the nearest whole amount, whereas the averages in the rows are cut off by integer
    // division. With a charge of 20000 over 3 garments the row shows 6666 and the footer 6667. A
    // count of 0 gives "0" instead of a division by zero.
    const auto average = [](qint64 sum, qint64 count) {
        return count > 0 ? FormatAmount(std::llround(double(sum) / double(count))) : QStringLiteral("0");
    };
    switch (column) {
    case cxRecvDate: case cxPaymentDiv: return QString();
    case cxRecvPayment: return FormatAmount(ASumRecv);
    case cxReleasePayment: return FormatAmount(ASumRelease);
    case cxOutStaindingPayment: return FormatAmount(ASumOutStanding);
    case cxIAmt: return FormatAmount(ASumIAmt);
    // The sum is gathered as a positive amount while the rows show cancellations as negative, so
    // the sign is turned here to match the column.
    case cxCancelAmt: return FormatAmount(-ASumCancelAmt);
    case cxAvgGoodAmt: return average(ASumRCharge, ASumGoodCount);
    case cxAvgCustomerRCharge: return average(ASumRCharge, ASumCustomerCount);
    default: break;
    }
    if (Rows.isEmpty())
        return QString();
    qint64 sum = 0;
    for (const TDailyReportRow &row : Rows)
        sum += row.Values[column];
    // The columns that get this far hold the same value in the five rows of a period, so the plain
    // sum counts each period five times. Periods with 10, 0 and 4 add up to 70, and 70 / 5 gives
    // 14. A column that differs between the five rows must be handled in the switch above instead.
    return FormatAmount(sum / 5);
}

namespace {

// The six reads of the daily report, each into its own list.
struct DailyReportRead {
    TDBHashMapList TDailyReportLists::*list;
    TDBHashMapList (*query)(TDBConnection &, const TDBHashMap &, int);
};

const DailyReportRead kDailyReportReads[] = {
    {&TDailyReportLists::Payment, &TStatisticQuery::Statistic01_Payment},
    {&TDailyReportLists::PaymentCancel, &TStatisticQuery::Statistic01_PaymentCancel},
    {&TDailyReportLists::Recv, &TStatisticQuery::Statistic01_Recv},
    {&TDailyReportLists::Cancel, &TStatisticQuery::Statistic01_Cancel},
    {&TDailyReportLists::Claim, &TStatisticQuery::Statistic01_Claim},
    {&TDailyReportLists::Release, &TStatisticQuery::Statistic01_Release},
};

TDBHashMap dailyReportParameters(const TStatisticPeriod &period, const QString &tagUserId)
{
    TDBHashMap parameters = periodParameters(period);
    // With no staff member chosen the key is left out altogether, not bound as an empty text; the
    // query takes its absence as no filter.
    if (!tagUserId.isEmpty())
        parameters.Add(QStringLiteral("Tag_UserId"), tagUserId);
    return parameters;
}

} // namespace

TDailyReportLists LoadDailyReport(TDBConnection &connection, const TStatisticPeriod &period, const QString &tagUserId)
{
    const TDBHashMap parameters = dailyReportParameters(period, tagUserId);
    TDailyReportLists lists;
    for (const DailyReportRead &read : kDailyReportReads)
        lists.*read.list = read.query(connection, parameters, period.Div);
    return lists;
}

TDailyReport MakeDailyReport(const TStatisticPeriod &period, const TDailyReportLists &lists)
{
    // The labels are cash, card, balance, mileage and total. The first four stand in the order of
    // kMeans, and the total has offset 4.
    static const QString means[] = {QStringLiteral("현금"), QStringLiteral("카드"), QStringLiteral("잔액장"),
                                    QStringLiteral("마일리지"), QStringLiteral("합계")};
    TDailyReport report;
    const QStringList texts = period.Texts();
    const QHash<QString, int> periods = periodIndex(texts);
    // The rows of period p take the places p * 5 to p * 5 + 4. Every merge below relies on this
    // layout: in the third period (p = 2) card is row 11 and the total is row 14.
    report.Rows.reserve(texts.size() * 5);
    for (const QString &text : texts)
        for (const QString &name : means)
            report.Rows.append({text, name, {}});
    QList<TDailyReportRow> &rows = report.Rows;
    // Writes a per-period value into the five rows of its period. FooterText divides by five on
    // the strength of this, so a per-period column has to be filled through here.
    const auto allFive = [&rows](int period, int column, qint64 v) {
        for (int k = period * 5; k < period * 5 + 5; ++k)
            rows[k].Values[column] = v;
    };

    // The payment list's columns: for each means its received, released and outstanding sums,
    // then its three cancelled ones.
    static const QStringList paymentColumns = [] {
        // Six names for each means, in the order the merge reads them: means m starts at m * 6, so
        // the outstanding sum of card (m = 1) is column 8. Adding or moving a name here means
        // changing the offsets in the merge too.
        QStringList names;
        for (const MeansKeys &keys : meansKeys())
            names << keys.recv << keys.release << keys.outstanding << keys.cancelRecv << keys.cancelRelease
                  << keys.cancelOutstanding;
        return names;
    }();
    // Counts on at most one row per period in the list. The rows of the four means are assigned,
    // but the total row is added to, so a second row for the same period would leave the two out
    // of step.
    mergeInto(periods, lists.Payment, QStringLiteral("Payment_Date"), paymentColumns, [&](const PlacedRow &row, int period) {
        const int first = period * 5;
        qint64 paid = 0, cancelled = 0;
        for (int m = 0; m < 4; ++m) {
            const int at = m * 6;
            const qint64 recv = row[at];
            const qint64 release = row[at + 1];
            const qint64 outstanding = row[at + 2];
            auto &v = rows[first + m].Values;
            v[cxRecvPayment] = recv;
            v[cxReleasePayment] = release;
            v[cxOutStaindingPayment] = outstanding;
            v[cxIAmt] = recv + release + outstanding;
            auto &total = rows[first + 4].Values;
            // Adds up the means just written, so the four values of `v` have to be set before this
            // loop runs.
            for (int column : {cxRecvPayment, cxReleasePayment, cxOutStaindingPayment, cxIAmt})
                total[column] += v[column];
            paid += recv + release + outstanding;
            // These cancelled sums come from the payment list itself and lower only the period's
            // net total. The cancel column is filled separately, from the list dated by the
            // cancellation.
            cancelled += row[at + 3] + row[at + 4] + row[at + 5];
        }
        // Read only after the four means are in, when the total row is complete; its amounts then
        // go into the footer sums.
        const auto &total = rows[first + 4].Values;
        report.ASumRecv += total[cxRecvPayment];
        report.ASumRelease += total[cxReleasePayment];
        report.ASumOutStanding += total[cxOutStaindingPayment];
        report.ASumIAmt += total[cxIAmt];
        // The net of the period: with 100 received in cash, 50 paid by card at release and 30 of
        // the cash cancelled, the five rows show 120, while the total row's cxIAmt stays at 150.
        allFive(period, cxTotalIAmt, paid - cancelled);
    });
    static const QStringList cancelColumns = [] {
        QStringList names;
        for (const MeansKeys &keys : meansKeys())
            names << keys.cancel;
        return names;
    }();
    mergeInto(periods, lists.PaymentCancel, QStringLiteral("Cancel_Date"), cancelColumns, [&](const PlacedRow &row, int period) {
        const int first = period * 5;
        qint64 total = 0;
        for (int m = 0; m < 4; ++m) {
            const qint64 amount = row[m];
            // Stored as a negative amount for the grid, while `total` and the report's sum stay
            // positive until they are shown.
            rows[first + m].Values[cxCancelAmt] = -amount;
            total += amount;
        }
        rows[first + 4].Values[cxCancelAmt] = -total;
        report.ASumCancelAmt += total;
    });
    mergeInto(periods, lists.Recv, QStringLiteral("Recv_Date"),
              {QStringLiteral("Pay_Recv_Count"), QStringLiteral("Free_Recv_Count"), QStringLiteral("Recv_RCharge"),
               QStringLiteral("Recv_Customer_Count")},
              [&](const PlacedRow &row, int period) {
        const qint64 pay = row[0];
        const qint64 free = row[1];
        const qint64 charge = row[2];
        const qint64 customers = row[3];
        allFive(period, cxTotalGoodCount, pay + free);
        allFive(period, cxTotalPayGoodCount, pay);
        allFive(period, cxTotalFreeGoodCount, free);
        allFive(period, cxRCharge, charge);
        allFive(period, cxCustomerRecvCount, customers);
        // The average is taken over the paid garments only, since free ones bring no charge, and
        // the fraction is dropped. A period with nothing but free garments shows 0.
        allFive(period, cxAvgGoodAmt, pay < 1 ? 0 : charge / pay);
        allFive(period, cxAvgCustomerRCharge, customers == 0 ? 0 : charge / customers);
        report.ASumRCharge += charge;
        // Only the paid garments are added, so that the footer's average uses the same divisor as
        // the rows.
        report.ASumGoodCount += pay;
        // The footer's average per customer divides by this sum of the periods' counts, so a
        // customer counted in several periods weighs in several times.
        report.ASumCustomerCount += customers;
    });
    mergeInto(periods, lists.Release, QStringLiteral("Out_Date"),
              {QStringLiteral("Good_Count"), QStringLiteral("Release_Customer_Count")}, [&](const PlacedRow &row, int period) {
        allFive(period, cxReleaseGoodCount, row[0]);
        allFive(period, cxCustomerReleaseCount, row[1]);
    });
    mergeInto(periods, lists.Claim, QStringLiteral("Claim_Date"), {QStringLiteral("Claim_Count"), QStringLiteral("Claim_Amt")},
              [&](const PlacedRow &row, int period) {
        allFive(period, cxClaimGoodCount, row[0]);
        allFive(period, cxClaimGoodAmt, row[1]);
    });
    // Only the garment count of this list is shown; its customer count has no column in the
    // report.
    mergeInto(periods, lists.Cancel, QStringLiteral("Cancel_Date"), {QStringLiteral("Good_Count")},
              [&](const PlacedRow &row, int period) { allFive(period, cxCancelGoodCount, row[0]); });
    return report;
}

TDBHashMapList LoadSalesByPeriod(TDBConnection &connection, const TStatisticPeriod &period)
{
    return TStatisticQuery::Statistic02(connection, periodParameters(period), period.Div);
}

QList<TSalesRow> MakeSalesByPeriod(const TStatisticPeriod &period, const TDBHashMapList &rows)
{
    QList<TSalesRow> sales;
    const QStringList texts = period.Texts();
    // One zero row per period, in the order of the texts, so that the position from periodIndex is
    // also the index into `sales`.
    for (const QString &text : texts)
        sales.append({text});
    const QHash<QString, int> periods = periodIndex(texts);
    mergeInto(periods, rows, QStringLiteral("Recv_Date"),
              {QStringLiteral("Recv_Good_Count"), QStringLiteral("Recv_Pay_Count"), QStringLiteral("Recv_Free_Count"),
               QStringLiteral("Recv_RChage")},
              [&](const PlacedRow &row, int period) {
        TSalesRow &sale = sales[period];
        sale.GoodCount = row[0];
        sale.PayCount = row[1];
        sale.FreeCount = row[2];
        sale.RCharge = row[3];
    });
    return sales;
}

qint64 StatisticRate(qint64 part, qint64 whole)
{
    if (whole <= 0)
        return 0;
    // Exact in 128 bits, as every share of an amount: twice the remainder against the whole
    // decides the rounding, a half goes to the even. A rate past the integers (a part beyond
    // 9.2e16 of a small whole) is the integers' end on its side.
    const auto rate = MoneyRound::RoundShare(part, 100, whole, 0, MoneyRound::Rounding::HalfToEven);
    if (rate)
        return *rate;
    return part < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
}

TDBHashMapList LoadRates(TDBConnection &connection, const TStatisticPeriod &period)
{
    return TStatisticQuery::Statistic04(connection, periodParameters(period), period.Div);
}

QList<TRateRow> MakeRates(const TStatisticPeriod &period, const TDBHashMapList &rows)
{
    QList<TRateRow> rates;
    const QStringList texts = period.Texts();
    for (const QString &text : texts)
        rates.append({text});
    const QHash<QString, int> periods = periodIndex(texts);
    for (const TDBHashMap &row : rows) {
        const auto at = periods.constFind(row.GetStringDef(QStringLiteral("Recv_Date"), QString()));
        if (at == periods.constEnd())
            continue;
        TRateRow &rate = rates[*at];
        rate.RecvGoodCount = value(row, QStringLiteral("Recv_Good_Count"));
        rate.ReleaseGoodCount = value(row, QStringLiteral("Release_Good_Count"));
        rate.StayGoodCount = value(row, QStringLiteral("Stay_Good_Count"));
        rate.RCharge = value(row, QStringLiteral("RCharge"));
        rate.IAmt = value(row, QStringLiteral("IAmt"));
        rate.OutStandingAmt = value(row, QStringLiteral("OutStanding_Amt"));
        // The rates are worked out from the fields set just above, so they have to come last. With
        // 40 garments received and 30 released the rate is 75; a period with no garments or no
        // charge gets 0 from StatisticRate.
        rate.ReleaseRate = StatisticRate(rate.ReleaseGoodCount, rate.RecvGoodCount);
        rate.IAmtRate = StatisticRate(rate.IAmt, rate.RCharge);
    }
    return rates;
}

TDBHashMapList LoadGoodsSales(TDBConnection &connection, const TStatisticPeriod &period)
{
    return TStatisticQuery::Statistic03(connection, periodParameters(period), period.Div);
}

QList<TGoodsSalesRow> MakeGoodsSales(const TStatisticPeriod &period, const TDBHashMapList &rows)
{
    QList<TGoodsSalesRow> goods;
    const QStringList texts = period.Texts();
    const QHash<QString, int> periods = periodIndex(texts);
    for (const TDBHashMap &row : rows) {
        const qint64 idx = value(row, QStringLiteral("Good_Idx"));
        const QString name = row.GetStringDef(QStringLiteral("Good_Name"), QString());
        // Compares only with the last grid row, so the rows of one item have to follow one another
        // in the list, and the query's order by group and goods name serves this. The same goods
        // number under another recorded name starts a new row. The group name is not compared; it
        // is taken from the first row of the item.
        if (goods.isEmpty() || goods.last().GoodIdx != idx || goods.last().GoodName != name) {
            TGoodsSalesRow item;
            item.GroupName = row.GetStringDef(QStringLiteral("Group_Name"), QString());
            item.GoodName = name;
            item.GoodIdx = idx;
            // One slot per period, already zero, so that the item can be indexed by the period's
            // position and periods without sales read as 0.
            item.Counts = QList<qint64>(texts.size(), 0);
            item.Amounts = QList<qint64>(texts.size(), 0);
            goods.append(item);
        }
        const auto at = periods.constFind(row.GetStringDef(QStringLiteral("Recv_Date"), QString()));
        // The check comes after the item is made, so goods whose rows match no period still get a
        // grid row, with zeros throughout.
        if (at == periods.constEnd())
            continue;
        TGoodsSalesRow &item = goods.last();
        const qint64 count = value(row, QStringLiteral("Good_Count"));
        const qint64 amount = value(row, QStringLiteral("RCharge"));
        // Added, not assigned, so several query rows for the same item and period come together in
        // one cell, and the totals remain the sums of the cells.
        item.Counts[*at] += count;
        item.Amounts[*at] += amount;
        item.TotalCount += count;
        item.TotalAmount += amount;
    }
    return goods;
}

// The report's reads do not depend on one another; on a large shop each takes a good part of
// a second over a year, so they run side by side.
TDailyReportLists LoadDailyReport(const TStatisticPeriod &period, const QString &tagUserId)
{
    const TDBHashMap parameters = dailyReportParameters(period, tagUserId);
    TDailyReportLists lists;
    std::vector<std::function<void(TDBConnection &)>> reads;
    // Each read writes to its own member of `lists`, so the reads share no target and need no
    // lock. `read` is captured by copy, but the lists, the parameters and the period by reference,
    // so the reads must all have ended before this function returns.
    for (const DailyReportRead &read : kDailyReportReads)
        reads.push_back([&lists, &parameters, &period, read](TDBConnection &c) {
            lists.*read.list = read.query(c, parameters, period.Div);
        });
    ReadSideBySide(reads);
    return lists;
}

TDBHashMapList LoadSalesByPeriod(const TStatisticPeriod &period)
{
    // The call with a connection picks the two-argument overload, which does the query; this one
    // only supplies the connection. The same holds for the two loads below.
    return ReadOnOwnConnection([&](TDBConnection &c) { return LoadSalesByPeriod(c, period); });
}

TDBHashMapList LoadRates(const TStatisticPeriod &period)
{
    return ReadOnOwnConnection([&](TDBConnection &c) { return LoadRates(c, period); });
}

TDBHashMapList LoadGoodsSales(const TStatisticPeriod &period)
{
    return ReadOnOwnConnection([&](TDBConnection &c) { return LoadGoodsSales(c, period); });
}
