/*
 * Shows release and payment rates per period, with totals in the footer. A search loads the
 * records, has them made into rate rows and passes these to FillGrid, which keeps them for Rates()
 * and copies them into the model the grid displays. The columns stay the same for every period
 * length; applying the conditions only renames the first one and empties the footer and the kept
 * rates.
 */
#include "uStatistic04.h"

#include "uStatisticGrid.h"
#include "uStatisticModel.h"

#include "foundation/uFunctionText.h"
#include "uikit/uChildForms.h"

TfStatistic04 *fStatistic04 = nullptr;
CHILD_FORM_CLASS(TfStatistic04);

namespace {

// The values are column indexes, so their order must match both rateColumns() and the cells
// FillGrid writes. The footer loop also needs the counts and amounts to stay next to each other.
enum Column {
    cxRecvDate, cxRecvGoodCount, cxReleaseGoodCount, cxStayGoodCount, cxRCharge, cxIAmt, cxOutStandingAmt,
    cxReleaseRate, cxIAmtRate, ColumnCount
};

QList<TStatisticColumn> rateColumns()
{
    // The kind defaults to Amount, so only the two rate columns name theirs. The date column is
    // written out in full because this helper takes no alignment.
    const auto column = [](const char *name, const char *caption, const char *band, int width,
                           TStatisticColumn::Kind kind = TStatisticColumn::Amount) {
        return TStatisticColumn{QString::fromUtf8(name), QString::fromUtf8(caption), QString::fromUtf8(band), kind, width};
    };
    return {TStatisticColumn{QStringLiteral("cxRecvDate"), QStringLiteral("일자"), QString(), TStatisticColumn::Text, 133,
                             Qt::AlignCenter},
            column("cxRecvGoodCount", "접수건수", "건수", 70),
            column("cxReleaseGoodCount", "출고건수", "건수", 70),
            column("cxStayGoodCount", "미출고건수", "건수", 70),
            column("cxRCharge", "접수금액", "금액", 100),
            column("cxIAmt", "입금액", "금액", 100),
            column("cxOutStandingAmt", "미입금액", "금액", 100),
            column("cxReleaseRate", "출고율", "", 100, TStatisticColumn::Rate),
            column("cxIAmtRate", "입금율", "", 100, TStatisticColumn::Rate)};
}

} // namespace

TfStatistic04::TfStatistic04()
    : TStatisticScreen(QStringLiteral("fStatistic04"), QStringLiteral("출고율/입금율"), QStringLiteral("출고율 입금율_%1_%2.xls"))
{
    fStatistic04 = this;
    m_model = new TStatisticModel(this);
    m_model->SetColumns(rateColumns());
    cxBand01 = new TStatisticGrid(pClient, QStringLiteral("cxBand01"), m_model);
    FormRealign();
}

TfStatistic04::~TfStatistic04()
{
    // Only the instance the global pointer still names may reset it.
    if (fStatistic04 == this)
        fStatistic04 = nullptr;
}

void TfStatistic04::Search(const TStatisticPeriod &period)
{
    const TDBHashMapList rows = LoadRates(period);
    FillGrid(MakeRates(period, rows));
}

void TfStatistic04::FillGrid(const QList<TRateRow> &rates)
{
    m_rates = rates;
    QList<QVariantList> rows;
    for (const TRateRow &rate : rates)
        rows << QVariantList{rate.Period, rate.RecvGoodCount, rate.ReleaseGoodCount, rate.StayGoodCount, rate.RCharge,
                             rate.IAmt, rate.OutStandingAmt, rate.ReleaseRate, rate.IAmtRate};
    m_model->SetRows(rows);
    // Runs over the six counts and amounts, indexes 1 to 6, after the rows are in the model. The
    // rates are left out, as adding percentages gives no meaningful total.
    for (int column = cxRecvGoodCount; column <= cxOutStandingAmt; ++column)
        cxBand01->SetFooterText(column, FormatAmount(m_model->Sum(column)));
    // The rates over the whole period from the sums, not averaged from the rows.
    cxBand01->SetFooterText(cxReleaseRate,
                            FormatAmount(StatisticRate(m_model->Sum(cxReleaseGoodCount), m_model->Sum(cxRecvGoodCount))) + u'%');
    // Paid over due, both as sums: 100 paid of 100 and 0 of 900 count as 100 of 1000, while
    // averaging the two rates would weigh both periods alike.
    cxBand01->SetFooterText(cxIAmtRate, FormatAmount(StatisticRate(m_model->Sum(cxIAmt), m_model->Sum(cxRCharge))) + u'%');
}

void TfStatistic04::ApplySearchCond()
{
    // This is a copy, so the new caption reaches the grid only through SetColumns and
    // ColumnsChanged.
    QList<TStatisticColumn> columns = m_model->Columns();
    columns[cxRecvDate].Caption = StatisticPeriodCaption(DownCondition());
    m_model->SetColumns(columns);
    cxBand01->ColumnsChanged();
    cxBand01->ClearFooter();
    m_rates.clear();
}

bool TfStatistic04::HasRows() const
{
    return m_model->rowCount() > 0;
}

void TfStatistic04::WriteWorkbook(const QString &fileName)
{
    cxBand01->Export(fileName, QStringLiteral("출고율 입금율"));
}

void TfStatistic04::LayoutClient(const QRect &area)
{
    cxBand01->setGeometry(area);
}
