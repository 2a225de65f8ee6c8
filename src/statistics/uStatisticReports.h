#pragma once

#include "uStatisticPeriod.h"

#include "foundation/uDBHashMap.h"

#include <array>

class TDBConnection;

// The period reports of the statistics screens as the grids show them: the query rows merged
// into one row (or five) per period of the search, periods without business as zeros. A query
// row meets its period by the period's text, so a row of no period never holds up the others.

// ---- the daily business report: five rows per period, one per means of payment

namespace DailyReportColumn {
enum : int {
    cxRecvDate, cxTotalGoodCount, cxTotalPayGoodCount, cxTotalFreeGoodCount, cxRCharge, cxReleaseGoodCount,
    cxPaymentDiv, cxRecvPayment, cxReleasePayment, cxOutStaindingPayment, cxIAmt, cxCancelAmt, cxTotalIAmt,
    cxAvgGoodAmt, cxAvgCustomerRCharge, cxCustomerRecvCount, cxCustomerReleaseCount, cxClaimGoodCount,
    cxClaimGoodAmt, cxCancelGoodCount, ColumnCount
};
// Whether the column holds one value per period (the same in its five rows, shown merged).
bool PerPeriod(int column);
}

struct TDailyReportRow
{
    QString Period;                                        // cxRecvDate
    QString Means;                                         // cxPaymentDiv: 현금, 카드, 잔액장, 마일리지, 합계
    std::array<qint64, DailyReportColumn::ColumnCount> Values{}; // the numeric columns
};

struct TDailyReportLists
{
    TDBHashMapList Payment, PaymentCancel, Recv, Cancel, Claim, Release;
};

struct TDailyReport
{
    QList<TDailyReportRow> Rows;
    qint64 ASumRCharge = 0, ASumRecv = 0, ASumRelease = 0, ASumOutStanding = 0, ASumIAmt = 0, ASumCancelAmt = 0,
           ASumGoodCount = 0, ASumCustomerCount = 0;

    // The footer of a column as "#,##0": the payment sums of the total rows, the averages over
    // the whole period, and for the other per-period columns their sum over the periods.
    QString FooterText(int column) const;
};

// The six queries of the report on one connection; `tagUserId` empty for every staff member.
TDailyReportLists LoadDailyReport(TDBConnection &connection, const TStatisticPeriod &period, const QString &tagUserId);
// The same on a connection of its own, for a screen (so for each Load below).
TDailyReportLists LoadDailyReport(const TStatisticPeriod &period, const QString &tagUserId);
TDailyReport MakeDailyReport(const TStatisticPeriod &period, const TDailyReportLists &lists);

// ---- sales by period

struct TSalesRow
{
    QString Period;
    qint64 GoodCount = 0, PayCount = 0, FreeCount = 0, RCharge = 0; // the outsourced columns are 0
};

TDBHashMapList LoadSalesByPeriod(TDBConnection &connection, const TStatisticPeriod &period);
TDBHashMapList LoadSalesByPeriod(const TStatisticPeriod &period);
QList<TSalesRow> MakeSalesByPeriod(const TStatisticPeriod &period, const TDBHashMapList &rows);

// ---- release and payment rates

struct TRateRow
{
    QString Period;
    qint64 RecvGoodCount = 0, ReleaseGoodCount = 0, StayGoodCount = 0, RCharge = 0, IAmt = 0, OutStandingAmt = 0;
    qint64 ReleaseRate = 0, IAmtRate = 0; // percent
};

// part / whole × 100 rounded to the nearest whole number, a half to the even one; 0 when the
// whole is 0 or less.
qint64 StatisticRate(qint64 part, qint64 whole);
TDBHashMapList LoadRates(TDBConnection &connection, const TStatisticPeriod &period);
TDBHashMapList LoadRates(const TStatisticPeriod &period);
QList<TRateRow> MakeRates(const TStatisticPeriod &period, const TDBHashMapList &rows);

// ---- sales by goods: one row per goods item, a count and an amount per period

struct TGoodsSalesRow
{
    QString GroupName, GoodName;
    qint64 GoodIdx = 0;
    QList<qint64> Counts, Amounts; // one per period of the search
    qint64 TotalCount = 0, TotalAmount = 0;
};

TDBHashMapList LoadGoodsSales(TDBConnection &connection, const TStatisticPeriod &period);
TDBHashMapList LoadGoodsSales(const TStatisticPeriod &period);
// The rows are read in their order: a new grid row starts at every change of goods item or
// recorded name.
QList<TGoodsSalesRow> MakeGoodsSales(const TStatisticPeriod &period, const TDBHashMapList &rows);
