#include "uStatistic02.h"

#include "uStatisticGrid.h"
#include "uSalesChartModule.h"
#include "uStatisticModel.h"

#include "foundation/uModuleEntry.h"

#include "foundation/uFunctionText.h"
#include "uikit/uChildForms.h"
#include "uikit/uColorConverter.h"
#include "uikit/uFormStyle.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenLook.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QCursor>
#include <QToolTip>

TfStatistic02 *fStatistic02 = nullptr;
CHILD_FORM_CLASS(TfStatistic02);

namespace {

// The chart module's entry, loaded when the screen first opens; null, logged once, when there is
// none (the screen then shows its table only).
TCreateSalesChart chartModuleEntry()
{
#ifdef TOLVIA_CHARTS_MODULE_BUILT
    const QString built = QStringLiteral(TOLVIA_CHARTS_MODULE_BUILT);
#else
    const QString built;
#endif
    static const auto entry = reinterpret_cast<TCreateSalesChart>(LoadModuleEntry(
        QStringLiteral("libtolvia_charts.so"), built, TOLVIA_CHARTS_ENTRY, QStringLiteral("TfStatistic02")));
    return entry;
}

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
    btnChart01 = chartButton(spCond04, QStringLiteral("btnChart01"), QStringLiteral("차트보기"));
    btnChart01->SetGroupIndex(2);
    btnChart01->SetAllowUp(true);
    btnChart01->OnChange = [this](TVoButton *) { btnChart01Change(); };
    imgArea = chartButton(spCond04, QStringLiteral("imgArea"), QStringLiteral("영역"));
    imgHozBar = chartButton(spCond04, QStringLiteral("imgHozBar"), QStringLiteral("가로막대"));
    imgVerBar = chartButton(spCond04, QStringLiteral("imgVerBar"), QStringLiteral("세로막대"));
    imgArea->OnClick = [this](TVoButton *) { imgAreaClick(Area); };
    imgHozBar->OnClick = [this](TVoButton *) { imgAreaClick(HorizontalBars); };
    imgVerBar->OnClick = [this](TVoButton *) { imgAreaClick(VerticalBars); };

    m_model = new TStatisticModel(this);
    m_model->SetColumns(salesColumns());
    cxBand01 = new TStatisticGrid(pClient, QStringLiteral("cxBand01"), m_model);
    if (const TCreateSalesChart create = chartModuleEntry())
        m_chart.reset(create(pClient));
    cxChart01 = m_chart ? m_chart->Widget() : new QWidget(pClient);
    cxChart01->setObjectName(QStringLiteral("cxChart01"));
    cxChart01->hide();
    BuildChart();
    FormRealign();
}

TfStatistic02::~TfStatistic02()
{
    if (fStatistic02 == this)
        fStatistic02 = nullptr;
}

bool TfStatistic02::ChartShown() const
{
    return btnChart01->Down();
}

QString TfStatistic02::ValueHint(int k) const
{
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
    m_sales = sales;
    QList<QVariantList> rows;
    for (const TSalesRow &sale : sales)
        rows << QVariantList{sale.Period, sale.GoodCount, sale.PayCount, sale.FreeCount, sale.RCharge,
                             sale.GoodCount, sale.PayCount, sale.FreeCount, sale.RCharge,
                             qint64(0), qint64(0), qint64(0), qint64(0)};
    m_model->SetRows(rows);
    for (int column = cxTotalRecvGoodCount; column < ColumnCount; ++column)
        cxBand01->SetFooterText(column, FormatAmount(m_model->Sum(column)));
    BuildChart();
}

void TfStatistic02::BuildChart()
{
    if (!m_chart)
        return;
    QList<TSalesChartPeriod> periods;
    for (const TSalesRow &sale : std::as_const(m_sales))
        periods.append({StatisticPeriodShortText(sale.Period), double(sale.RCharge), 0.0});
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
    if (ARun)
        return;
    RunGuard running(ARun);
    cxBand01->setVisible(!ChartShown());
    cxChart01->setVisible(ChartShown());
}

void TfStatistic02::imgAreaClick(Diagram diagram)
{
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
    m_sales.clear();
    BuildChart();
}

void TfStatistic02::PrepareExport()
{
    btnChart01->SetDown(false);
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
    x += inner;
    btnChart01->setGeometry(x, inner, ScaleWidth(80), fieldHeight);
    x += ScaleWidth(80) + 3 * inner;
    for (TVoButton *button : {imgArea, imgHozBar, imgVerBar}) {
        button->setGeometry(x, inner, ScaleWidth(70), fieldHeight);
        x += ScaleWidth(70) + inner;
    }
}

void TfStatistic02::LayoutClient(const QRect &area)
{
    cxBand01->setGeometry(area);
    cxChart01->setGeometry(area);
}
