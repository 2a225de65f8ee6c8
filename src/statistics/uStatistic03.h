#pragma once

#include "uStatisticReports.h"
#include "uStatisticScreen.h"

class TStatisticGrid;
class TStatisticModel;

// "상품별 매출", sales by goods: for every goods item received in the period the pieces and their
// due amount per day, month or year, after the group, the name and the totals. The period
// columns follow the period conditions; a click on a caption of the group, the name, a count or
// an amount sorts by it, a second click the other way round.
class TfStatistic03 : public TStatisticScreen
{
    Q_OBJECT
public:
    TfStatistic03();
    ~TfStatistic03() override;

    TStatisticGrid *cxBand01;
    TStatisticModel *Model() const { return m_model; }
    // A period's count and amount column names: "cxGoodCount" / "cxRCharge" and the day's serial
    // number counted from 30 December 1899.
    static QString CountColumnName(const QDate &day);
    static QString AmountColumnName(const QDate &day);
    // The header click of a column.
    void SortColumn(int column);

protected:
    void Search(const TStatisticPeriod &period) override;
    QString SearchRoutine() const override { return QStringLiteral("SelectStatistic03"); }
    void ApplySearchCond() override;
    bool HasRows() const override;
    void WriteWorkbook(const QString &fileName) override;
    void LayoutClient(const QRect &area) override;

private:
    void BuildColumns(const TStatisticPeriod &period);
    void FillGrid(const TStatisticPeriod &period, const QList<TGoodsSalesRow> &goods);

    TStatisticModel *m_model;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

extern TfStatistic03 *fStatistic03;
