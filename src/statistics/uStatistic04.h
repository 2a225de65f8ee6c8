#pragma once

#include "uStatisticReports.h"
#include "uStatisticScreen.h"

class TStatisticGrid;
class TStatisticModel;

// "출고율/입금율", release and payment rates: per day, month or year the pieces received and
// how many of them are released, their due amount and how much of it is paid, with both rates
// per period and over the whole period in the footer.
class TfStatistic04 : public TStatisticScreen
{
    Q_OBJECT
public:
    TfStatistic04();
    ~TfStatistic04() override;

    const QList<TRateRow> &Rates() const { return m_rates; }
    TStatisticGrid *cxBand01;

protected:
    void Search(const TStatisticPeriod &period) override;
    QString SearchRoutine() const override { return QStringLiteral("SelectStatistic04"); }
    void ApplySearchCond() override;
    bool HasRows() const override;
    void WriteWorkbook(const QString &fileName) override;
    void LayoutClient(const QRect &area) override;

private:
    void FillGrid(const QList<TRateRow> &rates);

    TStatisticModel *m_model;
    QList<TRateRow> m_rates;
};

extern TfStatistic04 *fStatistic04;
