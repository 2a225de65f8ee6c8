#pragma once

#include <QList>
#include <QString>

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
    // normal one; pointing at period k calls hovered(k). The chart drawn before goes.
    virtual void Show(TSalesDiagram diagram, const QList<TSalesChartPeriod> &periods,
                      const std::function<void(int)> &hovered) = 0;
};

// The one symbol the module exports; the caller deletes what it returns (not its widget).
#define TOLVIA_CHARTS_ENTRY "TolviaCreateSalesChart"
using TCreateSalesChart = TSalesChart *(*)(QWidget *parent);
