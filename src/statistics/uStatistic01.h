#pragma once

#include "uStatisticReports.h"
#include "uStatisticScreen.h"

class QComboBox;
class TStatisticGrid;
class TStatisticModel;
class TVoShapePanel;

// "일일 영업 일보", the daily business report: per day, month or year what was received, released,
// paid by means and by the screen that took it, cancelled, the averages, the visiting customers
// and the claims, optionally for one staff member's tag numbers; five rows per period.
class TfStatistic01 : public TStatisticScreen
{
    Q_OBJECT
public:
    TfStatistic01();
    ~TfStatistic01() override;

    const TDailyReport &Report() const { return m_report; }

    TVoShapePanel *pCond05L;
    QComboBox *cbUserId;
    TStatisticGrid *cxBand01;

protected:
    void Search(const TStatisticPeriod &period) override;
    QString SearchRoutine() const override { return QStringLiteral("SelectStatistic01"); }
    void ApplySearchCond() override;
    bool HasRows() const override;
    void WriteWorkbook(const QString &fileName) override;
    void ReportFirstShow() override;
    void LayoutConditionExtras(int x, int inner, int fieldHeight) override;
    void LayoutClient(const QRect &area) override;

private:
    void SelectUser();
    void FillGrid(const TStatisticPeriod &period, const TDailyReportLists &lists);
    void ShowFooters();

    TStatisticModel *m_model;
    TDailyReport m_report;
};

extern TfStatistic01 *fStatistic01;
