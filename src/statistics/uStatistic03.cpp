/*
 * Shows sales by goods in a grid whose columns depend on the searched period. A search loads the
 * records, turns them into goods rows and hands them to FillGrid, which rebuilds the columns
 * before it sets the rows and the footer sums. BuildColumns also runs at construction and when the
 * conditions are applied, so the headings change without a load. The cells live in the model,
 * which the footer sums and the header sort work on.
 */
#include "uStatistic03.h"

#include "uStatisticGrid.h"
#include "uStatisticModel.h"

#include "foundation/uFunctionText.h"
#include "uikit/uChildForms.h"
#include "uikit/uGridView.h"

#include <QHeaderView>

TfStatistic03 *fStatistic03 = nullptr;
CHILD_FORM_CLASS(TfStatistic03);

namespace {


qint64 serialDay(const QDate &day)
{
    // 1 January 1900 gives 2, and 1 January 2026 gives 46023.
    return QDate(1899, 12, 30).daysTo(day);
}

} // namespace

TfStatistic03::TfStatistic03()
    : TStatisticScreen(QStringLiteral("fStatistic03"), QStringLiteral("상품별 매출"), QStringLiteral("상품별 매출_%1_%2.xls"))
{
    fStatistic03 = this;
    m_model = new TStatisticModel(this);
    cxBand01 = new TStatisticGrid(pClient, QStringLiteral("cxBand01"), m_model);
    cxBand01->View()->horizontalHeader()->setSectionsClickable(true);
    // The group, the goods name and the totals stay at the left while the periods scroll.
    cxBand01->View()->SetFrozenColumns(4);
    connect(cxBand01->View()->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfStatistic03::SortColumn);
    BuildColumns(Period());
    FormRealign();
}

TfStatistic03::~TfStatistic03()
{
    // A newer instance may have taken over the global pointer, which must then stay.
    if (fStatistic03 == this)
        fStatistic03 = nullptr;
}

QString TfStatistic03::CountColumnName(const QDate &day)
{
    return QStringLiteral("cxGoodCount%1").arg(serialDay(day));
}

QString TfStatistic03::AmountColumnName(const QDate &day)
{
    return QStringLiteral("cxRCharge%1").arg(serialDay(day));
}

void TfStatistic03::BuildColumns(const TStatisticPeriod &period)
{
    const auto amount = [](const QString &name, const QString &caption, const QString &band, int width) {
        return TStatisticColumn{name, caption, band, TStatisticColumn::Amount, width};
    };
    QList<TStatisticColumn> columns{
        {QStringLiteral("cxGoodGroupName"), QStringLiteral("그룹명"), QString(), TStatisticColumn::Text, 150,
         Qt::AlignLeft | Qt::AlignVCenter},
        {QStringLiteral("cxGoodName"), QStringLiteral("상품명"), QString(), TStatisticColumn::Text, 200,
         Qt::AlignLeft | Qt::AlignVCenter},
        amount(QStringLiteral("cxTotalGoodCount"), QStringLiteral("건수"), QStringLiteral("합계"), 60),
        amount(QStringLiteral("cxTotalRCharge"), QStringLiteral("금액"), QStringLiteral("합계"), 80)};
    // The day has to step along with the texts, since it alone makes the column names differ:
    // monthly from 1 January 2026 the count columns are cxGoodCount46023, cxGoodCount46054 and so
    // on.
    QDate day = period.From;
    for (const QString &text : period.Texts()) {
        columns << amount(CountColumnName(day), QStringLiteral("건수"), text, 60)
                << amount(AmountColumnName(day), QStringLiteral("금액"), text, 80);
        day = period.Div == 0 ? day.addDays(1) : period.Div == 1 ? day.addMonths(1) : day.addYears(1);
    }
    m_model->SetColumns(columns);
    cxBand01->ColumnsChanged();
    cxBand01->ClearFooter();
    // The old index may now stand for another period, so the next click starts ascending again.
    m_sortColumn = -1;
}

void TfStatistic03::Search(const TStatisticPeriod &period)
{
    const TDBHashMapList rows = LoadGoodsSales(period);
    FillGrid(period, MakeGoodsSales(period, rows));
}

void TfStatistic03::FillGrid(const TStatisticPeriod &period, const QList<TGoodsSalesRow> &goods)
{
    BuildColumns(period); // the columns follow the conditions at the time of the search
    QList<QVariantList> rows;
    for (const TGoodsSalesRow &item : goods) {
        // The cells follow the order of BuildColumns, four fixed ones and then a count and an
        // amount per period, so three periods make ten cells.
        QVariantList values{item.GroupName, item.GoodName, item.TotalCount, item.TotalAmount};
        for (int p = 0; p < item.Counts.size(); ++p)
            values << item.Counts[p] << item.Amounts[p];
        rows << values;
    }
    m_model->SetRows(rows);
    // The sums read the model, so the rows must be set first; columns 0 and 1 are text.
    for (int column = 2; column < m_model->columnCount(); ++column)
        cxBand01->SetFooterText(column, FormatAmount(m_model->Sum(column)));
}

void TfStatistic03::SortColumn(int column)
{
    if (ARun || column < 0 || column >= m_model->columnCount())
        return;
    // Only a repeated click on an ascending column turns it to descending; another column starts
    // ascending.
    m_sortOrder = column == m_sortColumn && m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_sortColumn = column;
    m_model->SortBy(column, m_sortOrder);
}

void TfStatistic03::ApplySearchCond()
{
    BuildColumns(Period());
}

bool TfStatistic03::HasRows() const
{
    return m_model->rowCount() > 0;
}

void TfStatistic03::WriteWorkbook(const QString &fileName)
{
    cxBand01->Export(fileName, QStringLiteral("상품별 매출"));
}

void TfStatistic03::LayoutClient(const QRect &area)
{
    cxBand01->setGeometry(area);
}
