/*
 * Works out the month to rank and gives each record its dense ranks and rates. AssignRanks runs
 * denseRank twice over the same list, and each run writes its own pair of fields, so the two do
 * not affect each other.
 */
#include "uCustomerRanking.h"

#include <algorithm>
#include <cmath>

namespace CustomerRanking {

TRankMonth PreviousMonth(const QDate &today)
{
    const QDate previous = today.addMonths(-1); // the day is clipped to the month's last day
    const QDate lastDay = QDate(today.year(), today.month(), 1).addDays(-1);
    // The 01 in the pattern is plain text, so 31 March 2025 gives 2025-02, 2025-02-01 and
    // 2025-02-28.
    return {previous.toString(QStringLiteral("yyyy-MM")), previous.toString(QStringLiteral("yyyy-MM-01")),
            lastDay.toString(QStringLiteral("yyyy-MM-dd"))};
}

int RankRate(qint64 rank, qint64 count)
{
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    const double percent = std::nearbyint(double(rank) / double(count) * 100.0);
    return int(std::ceil(percent / 10.0) * 10.0);
}

namespace {

void denseRank(QList<TRankRecord> &records, qint64 TRankRecord::*value, qint64 TRankRecord::*rank,
               qint64 TRankRecord::*rate)
{
    QList<TRankRecord *> sorted;
    sorted.reserve(records.size());
    // Sorting pointers leaves the records in place; the list must not grow or shrink while they
    // are in use.
    for (TRankRecord &record : records)
        sorted << &record;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [value](const TRankRecord *a, const TRankRecord *b) { return a->*value > b->*value; });
    qint64 counter = 0;
    // Stands for "no value yet", which relies on the ranked values not being negative.
    qint64 previous = -1;
    for (TRankRecord *record : std::as_const(sorted)) {
        if (record->*value != previous) {
            ++counter;
            previous = record->*value;
        }
        record->*rank = counter;
        // Values 50, 30, 30, 10 get ranks 1, 2, 2, 3 and, over 4 records, rates 30, 50, 50, 80.
        record->*rate = RankRate(counter, records.size());
    }
}

} // namespace

void AssignRanks(QList<TRankRecord> &records)
{
    denseRank(records, &TRankRecord::Total_Amt, &TRankRecord::Amt_Rank, &TRankRecord::Amt_Rank_Rate);
    denseRank(records, &TRankRecord::Total_Visit, &TRankRecord::Visit_Rank, &TRankRecord::Visit_Rank_Rate);
}

} // namespace CustomerRanking
