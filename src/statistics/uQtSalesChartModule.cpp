// The sales chart on Qt Charts: the module libtolvia_charts.so.
#include "uSalesChartModule.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBrush>
#include <QChart>
#include <QChartView>
#include <QFontMetrics>
#include <QGraphicsSimpleTextItem>
#include <QHorizontalStackedBarSeries>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QPointer>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// Show builds a complete new QChart and replaces the old one, while paging only moves the category
// range and the captions on the chart already there. m_axis, m_series and the caption items belong
// to the current chart, so these pointers hold only until the next Show, which must set them all
// again.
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
        m_diagram = diagram;
        m_count = int(periods.size());
        // New data starts at its first period, but the page size set earlier is kept.
        m_first = 0;
        // Only the list is emptied: the items are children of the old chart and go when it is
        // deleted below.
        m_captions.clear();
        QStringList categories;
        double top = 0;
        for (const TSalesChartPeriod &period : periods) {
            categories << period.Caption;
            // The two amounts are stacked, so the axis has to reach the largest sum, not the
            // largest single amount.
            top = std::max(top, period.Normal + period.Outsourced);
        }
        auto *values = new QValueAxis;
        // Leaves 15 % above the highest stack for the captions: 200000 gives 230000 before the
        // rounding to nice numbers. Without periods, or with amounts of 0 only, the range is 0 to
        // 1, so that it has a length.
        values->setRange(0, top > 0 ? top * 1.15 : 1.0);
        values->setLabelFormat(QStringLiteral("%.0f"));
        values->applyNiceNumbers();
        const int count = m_count;
        const bool horizontal = diagram == TSalesDiagram::HorizontalBars;
        m_axis = new QBarCategoryAxis;
        if (diagram == TSalesDiagram::Area) {
            // An area series does not own the lines it lies between: the chart does, so that they
            // go with it when the next chart is drawn.
            auto *normal = new QLineSeries(chart);
            auto *outsourced = new QLineSeries(chart);
            auto *base = new QLineSeries(chart);
            // The period's index serves as x, which is where the category axis centres that
            // category. With 30000 normal and 12000 outsourced, the lines lie at 30000 and 42000.
            for (int k = 0; k < count; ++k) {
                base->append(k, 0);
                normal->append(k, periods[k].Normal);
                outsourced->append(k, periods[k].Normal + periods[k].Outsourced);
            }
            // The normal line is the top of this area and the bottom of the next, so the two meet
            // without gap or overlap.
            auto *normalArea = new QAreaSeries(normal, base);
            normalArea->setName(QStringLiteral("일반접수금액"));
            auto *outsourcedArea = new QAreaSeries(outsourced, normal);
            outsourcedArea->setName(QStringLiteral("외주접수금액"));
            // The axis drops repeated names, and showPage finds categories by position, so every
            // period needs a caption of its own.
            m_axis->append(categories);
            chart->addAxis(m_axis, Qt::AlignBottom);
            chart->addAxis(values, Qt::AlignLeft);
            // A series can be attached to an axis only when both are in the chart, so the axes are
            // added before this loop and each series before its attachAxis calls.
            for (QAreaSeries *area : {normalArea, outsourcedArea}) {
                chart->addSeries(area);
                area->attachAxis(m_axis);
                area->attachAxis(values);
                QObject::connect(area, &QAreaSeries::hovered, m_view, [hovered](const QPointF &point, bool state) {
                    // The pointer's x is fractional and goes to the nearest period: 2.4 reports 2
                    // and 2.6 reports 3. Leaving the area (state false) is not reported.
                    if (state)
                        hovered(int(std::lround(point.x())));
                });
            }
            // One period has no width to fill: its amounts show as points in the areas' colours.
            if (count == 1) {
                // The normal amount's point last, on top where the outsourced amount is 0.
                for (QAreaSeries *area : {outsourcedArea, normalArea}) {
                    auto *point = new QScatterSeries;
                    // Read from the area's upper line, so the outsourced point stands at the sum
                    // of both amounts.
                    point->append(0, area->upperSeries()->at(0).y());
                    point->setColor(area->color());
                    point->setBorderColor(area->borderColor());
                    point->setMarkerSize(12);
                    chart->addSeries(point);
                    point->attachAxis(m_axis);
                    point->attachAxis(values);
                    // The areas already have their legend entries; the points would add a second
                    // one for each.
                    for (QLegendMarker *marker : chart->legend()->markers(point))
                        marker->setVisible(false);
                }
            }
            // Captions are placed through this series. Both areas use the same axes, so either
            // would map alike.
            m_series = normalArea;
        } else {
            auto *normal = new QBarSet(QStringLiteral("일반접수금액"));
            auto *outsourced = new QBarSet(QStringLiteral("외주접수금액"));
            // The horizontal bars list the periods from the top down, the first one at the top.
            QStringList shown = categories;
            // Category 0 lies at the bottom of a vertical axis, so periods A, B, C are listed as
            // C, B, A. The amounts must be reversed in the same way: of three periods, i = 0 reads
            // k = 2.
            if (horizontal)
                std::reverse(shown.begin(), shown.end());
            for (int i = 0; i < count; ++i) {
                const int k = horizontal ? count - 1 - i : i;
                *normal << periods[k].Normal;
                *outsourced << periods[k].Outsourced;
            }
            QAbstractBarSeries *series = horizontal ? static_cast<QAbstractBarSeries *>(new QHorizontalStackedBarSeries)
                                                    : static_cast<QAbstractBarSeries *>(new QStackedBarSeries);
            // The order of appending is the order of stacking: the normal amount lies at the axis
            // and the outsourced one beyond it, as the caption values expect.
            series->append(normal);
            series->append(outsourced);
            chart->addSeries(series);
            m_axis->append(shown);
            chart->addAxis(m_axis, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
            chart->addAxis(values, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
            series->attachAxis(m_axis);
            series->attachAxis(values);
            QObject::connect(series, &QAbstractBarSeries::hovered, m_view,
                             [hovered, horizontal, count](bool state, int index, QBarSet *) {
                                 // Turns the bar's index back into the caller's period: of three
                                 // horizontal bars, index 0 is period 2.
                                 if (state)
                                     hovered(horizontal ? count - 1 - index : index);
                             });
            m_series = series;
        }
        // Each period's normal amount captioned over its place, a 0 too; the outsourced one,
        // where there is one, beyond it where they would meet (placeCaptions). An outsourced 0
        // has no place of its own in the stack: captioned, it would stand on the normal amount's.
        const QLocale locale(QLocale::Korean);
        for (int k = 0; k < count; ++k) {
            const double normal = periods[k].Normal, outsourced = periods[k].Outsourced;
            addCaption(chart, k, normal, locale.toString(qint64(std::llround(normal))));
            // Compares the rounded amount, the one that would be printed, so 0.4 counts as 0 and
            // gets no caption.
            if (std::llround(outsourced) != 0)
                addCaption(chart, k, normal + outsourced, locale.toString(qint64(std::llround(outsourced))));
        }
        // Captions are positioned in chart coordinates and do not move with the plot, so each
        // change of its area, such as on resizing, has to place them again.
        QObject::connect(chart, &QChart::plotAreaChanged, m_view, [this] { placeCaptions(); });
        QChart *old = m_view->chart();
        m_view->setChart(chart);
        // setChart does not delete the chart it replaces, so that is done here; its series, axes
        // and captions go with it.
        delete old;
        showPage();
    }

    void SetCategoriesPerPage(int count) override
    {
        // A count of 0 or less becomes 1, so a page holds at least one period.
        count = std::max(count, 1);
        if (count == m_perPage)
            return;
        m_perPage = count;
        showPage();
    }
    int CategoriesPerPage() const override { return m_perPage; }
    int FirstShown() const override { return m_first; }
    void ScrollPages(int pages) override
    {
        // Moves by whole pages but stops where the last page is still full: of 25 periods at 10 a
        // page, one page on from 10 gives 15, not 20.
        const int first = std::clamp(m_first + pages * m_perPage, 0, std::max(0, m_count - m_perPage));
        if (first == m_first)
            return;
        m_first = first;
        showPage();
    }
    QStringList ShownCaptions() const override
    {
        QStringList texts;
        for (const Caption &caption : m_captions)
            if (caption.item->isVisible())
                texts << caption.item->text();
        return texts;
    }

private:
    struct Caption
    {
        QGraphicsSimpleTextItem *item;
        int period;
        // For an outsourced amount this is the sum of both amounts, not the number in the text.
        double value; // where it stands on the value axis
        bool outsourced;
    };

    // The normal amount's caption of a period comes first, then the outsourced one.
    void addCaption(QChart *chart, int period, double value, const QString &text)
    {
        auto *item = new QGraphicsSimpleTextItem(text, chart);
        item->setBrush(QBrush(Qt::black));
        item->setZValue(10);
        // Told by order alone: a caption for the same period as the last one is the outsourced
        // one. The calls for a period must therefore follow each other, normal amount first.
        const bool outsourced = !m_captions.isEmpty() && m_captions.last().period == period;
        m_captions.append({item, period, value, outsourced});
    }

    // The axis shows the periods of the page; the captions follow.
    void showPage()
    {
        // Without periods there is no category to name as an end of the range.
        if (!m_view || !m_axis || m_count == 0) {
            placeCaptions();
            return;
        }
        // A larger page can leave the first period too far on: with 25 periods, going from 10 to
        // 20 a page moves a first period of 15 back to 5.
        m_first = std::clamp(m_first, 0, std::max(0, m_count - m_perPage));
        const int last = std::min(m_first + m_perPage, m_count) - 1;
        const QStringList shown = m_axis->categories();
        // The horizontal list is reversed, so the ends swap: periods 0 to 9 of 25 are categories
        // 15 to 24.
        if (m_diagram == TSalesDiagram::HorizontalBars)
            m_axis->setRange(shown.at(m_count - 1 - last), shown.at(m_count - 1 - m_first));
        else
            m_axis->setRange(shown.at(m_first), shown.at(last));
        placeCaptions();
    }

    void placeCaptions()
    {
        QChart *chart = m_view ? m_view->chart() : nullptr;
        if (!chart || !m_series)
            return;
        const int last = std::min(m_first + m_perPage, m_count) - 1;
        const bool horizontal = m_diagram == TSalesDiagram::HorizontalBars;
        const QRectF plot = chart->plotArea();
        QRectF before; // the normal amount's caption of the period
        for (const Caption &caption : std::as_const(m_captions)) {
            const bool onPage = caption.period >= m_first && caption.period <= last;
            caption.item->setVisible(onPage);
            if (!onPage)
                continue;
            const QRectF box = caption.item->boundingRect();
            QPointF at;
            if (horizontal) {
                // The value runs along x here, and the period's place is counted from the bottom,
                // as in the reversed category list.
                at = chart->mapToPosition(QPointF(caption.value, m_count - 1 - caption.period), m_series);
                at += QPointF(4, -box.height() / 2);
            } else {
                at = chart->mapToPosition(QPointF(caption.period, caption.value), m_series);
                at += QPointF(-box.width() / 2, -box.height() - 2);
            }
            // Keeps the caption inside the plot. The inner max covers a caption larger than the
            // plot, since std::clamp requires a lower bound no greater than the upper.
            at.setX(std::clamp(at.x(), plot.left(), std::max(plot.left(), plot.right() - box.width())));
            at.setY(std::clamp(at.y(), plot.top(), std::max(plot.top(), plot.bottom() - box.height())));
            // Tested after the clamp, because holding both captions at the plot's edge can push
            // them onto each other.
            if (caption.outsourced && QRectF(at, box.size()).intersects(before)) {
                // Beyond the normal amount's caption: right of it on horizontal bars, else above.
                if (horizontal)
                    at.setX(before.right() + 6);
                else
                    at.setY(before.top() - box.height());
            }
            caption.item->setPos(at);
            // Remembered for the outsourced caption of the same period, which follows directly in
            // the list.
            if (!caption.outsourced)
                before = QRectF(at, box.size());
        }
    }

    // The view belongs to its parent, which may delete it first.
    QPointer<QChartView> m_view;
    QBarCategoryAxis *m_axis = nullptr; // of the chart shown
    QAbstractSeries *m_series = nullptr;
    TSalesDiagram m_diagram = TSalesDiagram::Area;
    QList<Caption> m_captions;
    int m_count = 0;
    int m_first = 0;
    int m_perPage = 10;
};

} // namespace

// C linkage keeps the symbol name unmangled, so it can be resolved by name in the loaded module.
// Nothing here deletes the returned object, so it is the caller's to free, while its view belongs
// to the parent.
extern "C" Q_DECL_EXPORT TSalesChart *TolviaCreateSalesChart(QWidget *parent)
{
    return new TQtSalesChart(parent);
}
