// The sales chart on Qt Charts: the module libtolvia_charts.so.
#include "uSalesChartModule.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHorizontalStackedBarSeries>
#include <QLegend>
#include <QLineSeries>
#include <QPointer>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

class TQtSalesChart : public TSalesChart
{
public:
    explicit TQtSalesChart(QWidget *parent) : m_view(new QChartView(parent))
    {
        m_view->setRenderHint(QPainter::Antialiasing);
    }

    QWidget *Widget() override { return m_view; }

    void Show(TSalesDiagram diagram, const QList<TSalesChartPeriod> &periods,
              const std::function<void(int)> &hovered) override
    {
        if (!m_view)
            return;
        auto *chart = new QChart;
        chart->legend()->setAlignment(Qt::AlignTop);
        chart->legend()->setVisible(true);
        chart->setMargins(QMargins(4, 4, 4, 4));
        QStringList categories;
        double top = 0;
        for (const TSalesChartPeriod &period : periods) {
            categories << period.Caption;
            top = std::max(top, period.Normal + period.Outsourced);
        }
        auto *values = new QValueAxis;
        values->setRange(0, top > 0 ? top * 1.1 : 1.0);
        values->setLabelFormat(QStringLiteral("%.0f"));
        values->applyNiceNumbers();
        const int count = int(periods.size());
        if (diagram == TSalesDiagram::Area) {
            // An area series does not own the lines it lies between: the chart does, so that they
            // go with it when the next chart is drawn.
            auto *normal = new QLineSeries(chart);
            auto *outsourced = new QLineSeries(chart);
            auto *base = new QLineSeries(chart);
            for (int k = 0; k < count; ++k) {
                base->append(k, 0);
                normal->append(k, periods[k].Normal);
                outsourced->append(k, periods[k].Normal + periods[k].Outsourced);
            }
            auto *normalArea = new QAreaSeries(normal, base);
            normalArea->setName(QStringLiteral("일반접수금액"));
            auto *outsourcedArea = new QAreaSeries(outsourced, normal);
            outsourcedArea->setName(QStringLiteral("외주접수금액"));
            auto *axis = new QBarCategoryAxis;
            axis->append(categories);
            chart->addAxis(axis, Qt::AlignBottom);
            chart->addAxis(values, Qt::AlignLeft);
            for (QAreaSeries *area : {normalArea, outsourcedArea}) {
                chart->addSeries(area);
                area->attachAxis(axis);
                area->attachAxis(values);
                QObject::connect(area, &QAreaSeries::hovered, m_view, [hovered](const QPointF &point, bool state) {
                    if (state)
                        hovered(int(std::lround(point.x())));
                });
            }
        } else {
            auto *normal = new QBarSet(QStringLiteral("일반접수금액"));
            auto *outsourced = new QBarSet(QStringLiteral("외주접수금액"));
            const bool horizontal = diagram == TSalesDiagram::HorizontalBars;
            // The horizontal bars list the periods from the top down, the first one at the top.
            QStringList shown = categories;
            if (horizontal)
                std::reverse(shown.begin(), shown.end());
            for (int i = 0; i < count; ++i) {
                const int k = horizontal ? count - 1 - i : i;
                *normal << periods[k].Normal;
                *outsourced << periods[k].Outsourced;
            }
            QAbstractBarSeries *series = horizontal ? static_cast<QAbstractBarSeries *>(new QHorizontalStackedBarSeries)
                                                    : static_cast<QAbstractBarSeries *>(new QStackedBarSeries);
            series->append(normal);
            series->append(outsourced);
            chart->addSeries(series);
            auto *axis = new QBarCategoryAxis;
            axis->append(shown);
            chart->addAxis(axis, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
            chart->addAxis(values, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
            series->attachAxis(axis);
            series->attachAxis(values);
            QObject::connect(series, &QAbstractBarSeries::hovered, m_view,
                             [hovered, horizontal, count](bool state, int index, QBarSet *) {
                                 if (state)
                                     hovered(horizontal ? count - 1 - index : index);
                             });
        }
        QChart *old = m_view->chart();
        m_view->setChart(chart);
        delete old;
    }

private:
    // The view belongs to its parent, which may delete it first.
    QPointer<QChartView> m_view;
};

} // namespace

extern "C" Q_DECL_EXPORT TSalesChart *TolviaCreateSalesChart(QWidget *parent)
{
    return new TQtSalesChart(parent);
}
