/*
 * Shows the sales per period as a table or as a chart, both fed from m_sales. Search passes the
 * loaded rows to FillGrid, which stores them, fills the model and the footers and calls BuildChart
 * to hand the same periods to the chart module. Three toggles, one per period panel, act as a
 * single switch between the two views. Without the module m_chart is null: the chart methods then
 * do nothing or return empty values, and a plain widget takes the chart's place.
 */
#include "uStatistic02.h"

#include "uStatisticGrid.h"
#include "uSalesChartModule.h"
#include "uStatisticModel.h"

#include "foundation/uModuleEntry.h"

#include "foundation/uFunctionText.h"
#include "uikit/uChildForms.h"
#include "uikit/uColorConverter.h"
#include "uikit/uFormStyle.h"
#include "uikit/uGridView.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenLook.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QCursor>
#include <QWheelEvent>

#include <array>
#include <QToolTip>

TfStatistic02 *fStatistic02 = nullptr;
CHILD_FORM_CLASS(TfStatistic02);

namespace {

// The chart module's entry, loaded when the screen first opens; null, logged once, when there is
// none (the screen then shows its table only).
TCreateSalesChart chartModuleEntry()
{
    // The static keeps the first result, null included, so a later instance of the screen does not
    // try to load the module again.
    static const auto entry = LoadTypedModuleEntry<TCreateSalesChart>(
        "libtolvia_charts.so", TOLVIA_CHARTS_MODULE_BUILT, TOLVIA_CHARTS_ENTRY, QStringLiteral("TfStatistic02"));
    return entry;
}

// The order has to match salesColumns() and the value list in FillGrid. ColumnCount is 13, the
// columns running from 0 to 12; cxRecvFreeGoodCount is 7, so the constructor freezes 8 columns.
enum Column {
    cxRecvDate, cxTotalRecvGoodCount, cxTotalRecvPayGoodCount, cxTotalRecvFreeGoodCount, cxTotalRecvRCharge,
    cxRecvGoodCount, cxRecvPayGoodCount, cxRecvFreeGoodCount, cxRecvRCharge, cxOutsourcingRecvGoodCount,
    cxOutsourcingPayGoodCount, cxOutsourcingRecvFreeCount, cxOutsourcingRecvRCharge, ColumnCount
};

QList<TStatisticColumn> salesColumns()
{
    const auto amount = [](const char *name, const char *caption, const char *band, int width) {
        return TStatisticColumn{QString::fromUtf8(name), QString::fromUtf8(caption), QString::fromUtf8(band),
                                TStatisticColumn::Amount, width};
    };
    return {TStatisticColumn{QStringLiteral("cxRecvDate"), QStringLiteral("일자"), QString(), TStatisticColumn::Text, 80,
                             Qt::AlignCenter, [](const QVariant &v) { return StatisticPeriodShortText(v.toString()); }},
            amount("cxTotalRecvGoodCount", "합계", "총접수건수", 65),
            amount("cxTotalRecvPayGoodCount", "유료", "총접수건수", 65),
            amount("cxTotalRecvFreeGoodCount", "무료", "총접수건수", 65),
            amount("cxTotalRecvRCharge", "총접수금액", "", 85),
            amount("cxRecvGoodCount", "합계", "일반접수건수", 65),
            amount("cxRecvPayGoodCount", "유료", "일반접수건수", 65),
            amount("cxRecvFreeGoodCount", "무료", "일반접수건수", 65),
            amount("cxRecvRCharge", "일반접수금액", "", 85),
            amount("cxOutsourcingRecvGoodCount", "합계", "외주접수건수", 65),
            amount("cxOutsourcingPayGoodCount", "유료", "외주접수건수", 65),
            amount("cxOutsourcingRecvFreeCount", "무료", "외주접수건수", 65),
            amount("cxOutsourcingRecvRCharge", "외주접수금액", "", 85)};
}

TVoButton *chartButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new TVoButton(parent, caption);
    button->setObjectName(name);
    // The general style comes first so that the colours, radius and border set below stand over
    // it.
    StyleDialogButton(button, 0xCCCCCC, ScreenLook::FontPoints(), false);
    button->SetUpFontColor(clBlack);
    button->SetHoverFontColor(clBlack);
    button->SetDownColor(0x5B5FEE);
    button->SetDownFontColor(clWhite);
    button->SetRadius(2);
    button->SetBorderWidth(1);
    return button;
}

} // namespace

TfStatistic02::TfStatistic02()
    : TStatisticScreen(QStringLiteral("fStatistic02"), QStringLiteral("기간별 매출"), QStringLiteral("기간별매출_%1_%2.xls"))
{
    fStatistic02 = this;
    // One toggle in each period panel, each released again by a second click.
    const std::array<TVoShapePanel *, 3> panels{spCond01, spCond02, spCond03};
    std::array<TVoButton *, 3> charts{};
    for (int i = 0; i < 3; ++i) {
        charts[size_t(i)] = chartButton(panels[size_t(i)], QStringLiteral("btnChart0%1").arg(i + 1), QStringLiteral("차트보기"));
        // Groups 2, 3 and 4 keep the toggles independent of each other; btnChart01Change is what
        // brings them to one state.
        charts[size_t(i)]->SetGroupIndex(2 + i);
        charts[size_t(i)]->SetAllowUp(true);
        charts[size_t(i)]->OnChange = [this](TVoButton *) { btnChart01Change(); };
    }
    btnChart01 = charts[0];
    btnChart02 = charts[1];
    btnChart03 = charts[2];
    imgArea = chartButton(spCond04, QStringLiteral("imgArea"), QStringLiteral("영역"));
    imgHozBar = chartButton(spCond04, QStringLiteral("imgHozBar"), QStringLiteral("가로막대"));
    imgVerBar = chartButton(spCond04, QStringLiteral("imgVerBar"), QStringLiteral("세로막대"));
    imgArea->OnClick = [this](TVoButton *) { imgAreaClick(Area); };
    imgHozBar->OnClick = [this](TVoButton *) { imgAreaClick(HorizontalBars); };
    imgVerBar->OnClick = [this](TVoButton *) { imgAreaClick(VerticalBars); };

    m_model = new TStatisticModel(this);
    m_model->SetColumns(salesColumns());
    cxBand01 = new TStatisticGrid(pClient, QStringLiteral("cxBand01"), m_model);
    // The first ten bands (the period, the total counts and amount, the normal counts) stay at
    // the left while the rest scrolls sideways.
    cxBand01->View()->SetFrozenColumns(cxRecvFreeGoodCount + 1);
    // m_chart owns the chart object, while its widget belongs to pClient. As a member, m_chart is
    // released before the base class is torn down.
    if (const TCreateSalesChart create = chartModuleEntry())
        m_chart.reset(create(pClient));
    // cxChart01 is never left without a widget, so layout and visibility need no test for the
    // module.
    cxChart01 = m_chart ? m_chart->Widget() : new QWidget(pClient);
    cxChart01->setObjectName(QStringLiteral("cxChart01"));
    cxChart01->hide();
    cxChart01->installEventFilter(this);
    // The wheel event goes to the widget under the pointer, which may be a child of the chart, so
    // each child gets the filter too. Only children that exist at this moment are found.
    for (QWidget *inner : cxChart01->findChildren<QWidget *>())
        inner->installEventFilter(this);
    BuildChart();
    FormRealign();
}

// Defined here and not in the header, where TSalesChart is only declared: destroying the
// unique_ptr needs the complete type.
TfStatistic02::~TfStatistic02()
{
    if (fStatistic02 == this)
        fStatistic02 = nullptr;
}

// Condition 1 selects the month toggle, 2 the year toggle and any other value the day toggle.
TVoButton *TfStatistic02::shownChartButton() const
{
    const int condition = DownCondition();
    return condition == 1 ? btnChart02 : condition == 2 ? btnChart03 : btnChart01;
}

// Tells the state of the toggle, not whether the chart widget is visible.
bool TfStatistic02::ChartShown() const
{
    return shownChartButton()->Down();
}

int TfStatistic02::ChartCategoriesPerPage() const
{
    return m_chart ? m_chart->CategoriesPerPage() : 0;
}

int TfStatistic02::ChartFirstShown() const
{
    return m_chart ? m_chart->FirstShown() : 0;
}

QStringList TfStatistic02::ChartCaptions() const
{
    return m_chart ? m_chart->ShownCaptions() : QStringList();
}

QString TfStatistic02::ValueHint(int k) const
{
    // An index outside m_sales, as after the list was cleared, gives an empty text, and the hover
    // handler then shows no hint.
    if (k < 0 || k >= m_sales.size())
        return QString();
    return m_sales[k].Period + QStringLiteral("\r\n일반접수금액 : ") + FormatAmount(m_sales[k].RCharge)
           + QStringLiteral("\r\n외주접수금액 : ") + FormatAmount(0);
}

void TfStatistic02::Search(const TStatisticPeriod &period)
{
    const TDBHashMapList rows = LoadSalesByPeriod(period);
    FillGrid(MakeSalesByPeriod(period, rows));
}

void TfStatistic02::FillGrid(const QList<TSalesRow> &sales)
{
    // Stored before BuildChart, which reads m_sales and not the parameter; the hover hints read it
    // as well.
    m_sales = sales;
    QList<QVariantList> rows;
    // The total and the normal columns take the same figures because the outsourced ones are 0: a
    // GoodCount of 5 appears in columns 1 and 5, with 0 in column 9.
    for (const TSalesRow &sale : sales)
        rows << QVariantList{sale.Period, sale.GoodCount, sale.PayCount, sale.FreeCount, sale.RCharge,
                             sale.GoodCount, sale.PayCount, sale.FreeCount, sale.RCharge,
                             qint64(0), qint64(0), qint64(0), qint64(0)};
    m_model->SetRows(rows);
    // The date column is left out, and the sums come from the model, so they must follow SetRows.
    for (int column = cxTotalRecvGoodCount; column < ColumnCount; ++column)
        cxBand01->SetFooterText(column, FormatAmount(m_model->Sum(column)));
    BuildChart();
}

void TfStatistic02::BuildChart()
{
    if (!m_chart)
        return;
    QList<TSalesChartPeriod> periods;
    // One period is added per sale in the same order, which lets the hover index k address m_sales
    // directly.
    for (const TSalesRow &sale : std::as_const(m_sales))
        periods.append({StatisticPeriodShortText(sale.Period), double(sale.RCharge), 0.0});
    // The screen's own enum is translated here so that its header does not need the module's
    // header.
    const TSalesDiagram diagram = m_diagram == Area             ? TSalesDiagram::Area
                                  : m_diagram == HorizontalBars ? TSalesDiagram::HorizontalBars
                                                                : TSalesDiagram::VerticalBars;
    m_chart->Show(diagram, periods, [this](int k) {
        const QString text = ValueHint(k);
        if (!text.isEmpty())
            QToolTip::showText(QCursor::pos(), QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), cxChart01);
    });
}

void TfStatistic02::btnChart01Change()
{
    // Setting the other toggles below can raise their change event and lead back here; ARun ends
    // such a nested call. It has to be tested before the guard takes it.
    if (ARun)
        return;
    RunGuard running(ARun);
    // The visible panel's button decides; the other two take its state.
    const bool chart = shownChartButton()->Down();
    for (TVoButton *button : {btnChart01, btnChart02, btnChart03})
        if (button != shownChartButton())
            button->SetDown(chart);
    cxBand01->setVisible(!chart);
    cxChart01->setVisible(chart);
}

// Moves one page per event whatever the distance: -120 and -240 both go one page forward, a
// positive value one back. A purely horizontal turn moves nothing but still counts as handled.
bool TfStatistic02::chartWheel(const QWheelEvent *event)
{
    if (!ChartShown() || !m_chart)
        return false;
    const int steps = event->angleDelta().y();
    if (steps != 0)
        m_chart->ScrollPages(steps < 0 ? 1 : -1);
    return true;
}

void TfStatistic02::wheelEvent(QWheelEvent *event)
{
    chartWheel(event);
    // Accepted even while the table shows, so the wheel does not travel on to a parent widget.
    event->accept();
}

bool TfStatistic02::eventFilter(QObject *watched, QEvent *event)
{
    // The type test must stay first, since it is what makes the cast valid. Events not handled
    // here go on to the base class.
    if (event->type() == QEvent::Wheel && chartWheel(static_cast<QWheelEvent *>(event)))
        return true;
    return TStatisticScreen::eventFilter(watched, event);
}

void TfStatistic02::imgAreaClick(Diagram diagram)
{
    // Redraws the periods already loaded without a new search; the choice is kept and applies to
    // later searches too.
    m_diagram = diagram;
    BuildChart();
}

void TfStatistic02::ApplySearchCond()
{
    QList<TStatisticColumn> columns = m_model->Columns();
    columns[cxRecvDate].Caption = StatisticPeriodCaption(DownCondition());
    m_model->SetColumns(columns);
    cxBand01->ColumnsChanged();
    cxBand01->ClearFooter();
    // Cleared before BuildChart so that an empty chart replaces the periods of the last search.
    m_sales.clear();
    BuildChart();
}

void TfStatistic02::PrepareExport()
{
    // The visibility is also set directly below, because btnChart01Change returns without
    // switching anything while ARun is set.
    for (TVoButton *button : {btnChart01, btnChart02, btnChart03})
        button->SetDown(false);
    cxBand01->show();
    cxChart01->hide();
}

bool TfStatistic02::HasRows() const
{
    return m_model->rowCount() > 0;
}

void TfStatistic02::WriteWorkbook(const QString &fileName)
{
    cxBand01->Export(fileName, QStringLiteral("기간별 매출"));
}

void TfStatistic02::LayoutConditionExtras(int x, int inner, int fieldHeight)
{
    // Each chart toggle stands left of its panel's search button.
    const std::array<TVoButton *, 3> charts{btnChart01, btnChart02, btnChart03};
    // Uses the search buttons' positions, so these have to be placed already. With a button at
    // 300, inner = 4 and no scaling, the toggle covers 216 to 296.
    for (size_t i = 0; i < charts.size(); ++i)
        charts[i]->setGeometry(btnSearch[i]->x() - inner - ScaleWidth(80), inner, ScaleWidth(80), fieldHeight);
    x += inner;
    // From x = 0 with inner = 4 and no scaling, the three buttons start at 4, 78 and 152.
    for (TVoButton *button : {imgArea, imgHozBar, imgVerBar}) {
        button->setGeometry(x, inner, ScaleWidth(70), fieldHeight);
        x += ScaleWidth(70) + inner;
    }
}

// Table and chart get the same rectangle because they are shown in turn. Unscaled, a form 1000
// wide gives 12 periods per page; one 60 wide would give 0, which max raises to 1.
void TfStatistic02::LayoutClient(const QRect &area)
{
    cxBand01->setGeometry(area);
    cxChart01->setGeometry(area);
    // As many periods on a page as the form has room for at 80 design pixels each.
    if (m_chart)
        m_chart->SetCategoriesPerPage(std::max(1, width() / ScaleWidth(80)));
}
