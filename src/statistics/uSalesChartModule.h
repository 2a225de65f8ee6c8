#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// The sales chart lives in a module of its own (libtolvia_charts.so), loaded when the sales by
// period screen first opens, so that the program starts without Qt Charts and the OpenGL
// libraries it brings. Only this header is shared between the program and the module: the module
// refers to nothing of the program, and the program to nothing of Qt Charts.

// One period of the chart: its caption below the bars and its two amounts.
struct TSalesChartPeriod {
    QString Caption;
    double Normal = 0;
    double Outsourced = 0;
};

enum class TSalesDiagram { Area, HorizontalBars, VerticalBars };

// The chart a module makes: a widget of the parent it was made for, deleted with it.
class TSalesChart
{
public:
    virtual ~TSalesChart() = default;
    virtual QWidget *Widget() = 0;
    // Draws the periods in their order as the diagram, the outsourced amount stacked on the
    // normal one, each value captioned "#,##0"; pointing at period k calls hovered(k). The chart
    // drawn before goes, and the first page shows.
    virtual void Show(TSalesDiagram diagram, const QList<TSalesChartPeriod> &periods,
                      const std::function<void(int)> &hovered) = 0;
    // How many periods show at a time (at least one); the chart pages through the rest.
    virtual void SetCategoriesPerPage(int count) = 0;
    virtual int CategoriesPerPage() const = 0;
    // The first period shown, and the page moved by `pages` pages (back when negative), never
    // beyond the first or the last period.
    virtual int FirstShown() const = 0;
    virtual void ScrollPages(int pages) = 0;
    // The value captions that show on the current page, in period order per series.
    virtual QStringList ShownCaptions() const = 0;
};

// The one symbol the module exports; the caller deletes what it returns (not its widget).
#define TOLVIA_CHARTS_ENTRY "TolviaCreateSalesChart"
using TCreateSalesChart = TSalesChart *(*)(QWidget *parent);
