#pragma once

#include "uStatisticReports.h"
#include "uStatisticScreen.h"

#include <memory>

class TSalesChart;
class TStatisticGrid;
class TStatisticModel;
class TVoButton;

// "기간별 매출", sales by period: per day, month or year the pieces received (paid and free) and
// their due amount, in total, normal and outsourced receptions (this shop takes no outsourced
// work: those columns are 0), as a banded table or as a chart of the normal and the outsourced
// amount.
class TfStatistic02 : public TStatisticScreen
{
    Q_OBJECT
public:
    enum Diagram { Area, HorizontalBars, VerticalBars };

    TfStatistic02();
    ~TfStatistic02() override;

    const QList<TSalesRow> &Sales() const { return m_sales; }
    bool ChartShown() const;
    Diagram ShownDiagram() const { return m_diagram; }
    // The hint of the chart's value k: the period, the normal and the outsourced amount.
    QString ValueHint(int k) const;

    // The chart toggle of the day, month and year panels; the three keep one state.
    TVoButton *btnChart01, *btnChart02, *btnChart03;
    TVoButton *imgArea, *imgHozBar, *imgVerBar;
    TStatisticGrid *cxBand01;
    // The chart of the sales chart module; a blank area when the module is missing.
    QWidget *cxChart01;
    // The chart's periods per page (the form's width over the width of one period) and the first
    // period shown; 0 without the chart module.
    int ChartCategoriesPerPage() const;
    int ChartFirstShown() const;
    QStringList ChartCaptions() const;

protected:
    void Search(const TStatisticPeriod &period) override;
    QString SearchRoutine() const override { return QStringLiteral("SelectStatistic02"); }
    void ApplySearchCond() override;
    bool HasRows() const override;
    void PrepareExport() override;
    void WriteWorkbook(const QString &fileName) override;
    void LayoutConditionExtras(int x, int inner, int fieldHeight) override;
    void LayoutClient(const QRect &area) override;
    // The wheel pages the chart while it shows, wherever the pointer is.
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FillGrid(const QList<TSalesRow> &sales);
    void btnChart01Change();
    TVoButton *shownChartButton() const;
    bool chartWheel(const QWheelEvent *event);
    void imgAreaClick(Diagram diagram);
    void BuildChart();

    TStatisticModel *m_model;
    std::unique_ptr<TSalesChart> m_chart;
    QList<TSalesRow> m_sales;
    Diagram m_diagram = Area;
};

extern TfStatistic02 *fStatistic02;
