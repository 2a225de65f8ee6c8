#pragma once

#include <QDate>
#include <QString>

#include <QList>

// The arithmetic of the monthly customer ranking: which month is ranked, the dense ranks by
// amount and by visits, and the rank rate (the rank as a percentage of the customers, rounded
// up to a multiple of ten).
namespace CustomerRanking {

// The month before `today`: "yyyy-mm", its first day and its last day ("yyyy-mm-dd").
struct TRankMonth
{
    QString Statistic_Ym;
    QString Fr_Date;
    QString To_Date;
};
TRankMonth PreviousMonth(const QDate &today);

// Ceil(Round(rank / count * 100) / 10) * 10 with halves rounded to the even neighbour:
// a multiple of 10 from 0 to 100.
int RankRate(qint64 rank, qint64 count);

// One active customer's month.
struct TRankRecord
{
    qint64 Customer_Id = 0;
    qint64 Total_Visit = 0;
    qint64 Total_Amt = 0;
    qint64 Total_UseCnt = 0;
    qint64 Total_UseGoodCnt = 0;
    qint64 Amt_Rank = 0;
    qint64 Amt_Rank_Rate = 0;
    qint64 Visit_Rank = 0;
    qint64 Visit_Rank_Rate = 0;
};

// Dense ranks, largest first, by Total_Amt and by Total_Visit, each with its rate over the
// number of records; equal values share a rank and the next value gets the next number.
// The records keep their order.
void AssignRanks(QList<TRankRecord> &records);

} // namespace CustomerRanking
