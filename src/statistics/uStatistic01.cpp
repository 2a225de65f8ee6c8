/*
 * Builds the daily report screen and carries a search from its condition to the grid. Search reads
 * the chosen user and loads the lists, and FillGrid turns them into m_report, copies that report
 * into the model's rows and then sets merging and footers. m_report is the shared state: the row
 * merging and the footers both read it, so it has to be assigned before either. ApplySearchCond
 * adapts the date heading to the chosen kind of period and empties the report.
 */
#include "uStatistic01.h"

#include "uStatisticGrid.h"
#include "uStatisticModel.h"

#include "foundation/uErrorCode.h"
#include "foundation/uMessageBoxes.h"
#include "shell/uLoginCheck.h"
#include "uikit/uChildForms.h"
#include "uikit/uCustomEditPopupWindowAccess.h"
#include "uikit/uGridView.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenLook.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoShapePanel.h"

#include <QComboBox>

TfStatistic01 *fStatistic01 = nullptr;
CHILD_FORM_CLASS(TfStatistic01);

namespace {

using namespace DailyReportColumn;

// The list order is the column numbering: FillGrid, the frozen columns and ApplySearchCond address
// these entries by the cx constants, so a column added or moved here has to move in
// DailyReportColumn as well.
QList<TStatisticColumn> reportColumns()
{
    // An empty band text marks a column without a shared heading; neighbours with the same text,
    // such as 유료 and 무료 under 접수건수, carry the same band.
    const auto amount = [](const char *name, const char *caption, const char *band, int width) {
        return TStatisticColumn{QString::fromUtf8(name), QString::fromUtf8(caption), QString::fromUtf8(band),
                                TStatisticColumn::Amount, width};
    };
    // The model keeps the full period text; the function shortens it for display only.
    TStatisticColumn date{QStringLiteral("cxRecvDate"), QStringLiteral("일자"), QString(), TStatisticColumn::Text, 94,
                          Qt::AlignCenter, [](const QVariant &v) { return StatisticPeriodShortText(v.toString()); }};
    TStatisticColumn means{QStringLiteral("cxPaymentDiv"), QStringLiteral("결제수단"), QString(), TStatisticColumn::Text, 81,
                           Qt::AlignCenter};
    return {date,
            amount("cxTotalGoodCount", "합계", "접수건수", 75),
            amount("cxTotalPayGoodCount", "유료", "접수건수", 75),
            amount("cxTotalFreeGoodCount", "무료", "접수건수", 75),
            amount("cxRCharge", "접수금액", "", 100),
            amount("cxReleaseGoodCount", "출고\n건수", "", 57),
            means,
            amount("cxRecvPayment", "접수(시)", "입금액", 100),
            amount("cxReleasePayment", "출고(시)", "입금액", 100),
            amount("cxOutStaindingPayment", "미수결제", "입금액", 100),
            amount("cxIAmt", "입금합계", "", 100),
            amount("cxCancelAmt", "취소금액", "", 100),
            amount("cxTotalIAmt", "총입금액", "", 100),
            amount("cxAvgGoodAmt", "1점당\n세탁물\n단가", "", 81),
            amount("cxAvgCustomerRCharge", "고객평균\n접수단가", "", 81),
            amount("cxCustomerRecvCount", "접수", "방문고객수", 75),
            amount("cxCustomerReleaseCount", "출고", "방문고객수", 75),
            amount("cxClaimGoodCount", "건수", "사고처리", 75),
            amount("cxClaimGoodAmt", "금액", "사고처리", 90),
            amount("cxCancelGoodCount", "접수취소\n건수", "", 80)};
}

} // namespace

TfStatistic01::TfStatistic01()
    : TStatisticScreen(QStringLiteral("fStatistic01"), QStringLiteral("일일 영업 일보"), QStringLiteral("일일 영업 일보_%1_%2.xls"))
{
    fStatistic01 = this;
    pCond05L = ScreenLook::CaptionPanel(spCond04, QStringLiteral("담당자"), ScaleWidth(100), ScaleHeight(39));
    pCond05L->setObjectName(QStringLiteral("pCond05L"));
    cbUserId = new QComboBox(spCond04);
    cbUserId->setObjectName(QStringLiteral("cbUserId"));
    cbUserId->setFont(TextFont(ScreenLook::FontPoints()));
    cbUserId->addItem(QStringLiteral("전체"), QString());
    TcxCustomEditPopupWindowAccess::OnComboboxPropertiesPopup(cbUserId);

    m_model = new TStatisticModel(this);
    m_model->SetColumns(reportColumns());
    cxBand01 = new TStatisticGrid(pClient, QStringLiteral("cxBand01"), m_model);
    // The period, the reception counts and amount and the release count stay at the left while
    // the payments scroll sideways.
    cxBand01->View()->SetFrozenColumns(cxReleaseGoodCount + 1);
    // Comes last because the layout methods below use pCond05L, cbUserId and cxBand01 without a
    // null test.
    FormRealign();
}

TfStatistic01::~TfStatistic01()
{
    // The global is cleared only if it still points here, so a newer instance stays registered
    // when an older one is destroyed.
    if (fStatistic01 == this)
        fStatistic01 = nullptr;
}

void TfStatistic01::ReportFirstShow()
{
    RunGuard running(ARun);
    ShowIngBox(QString());
    SelectUser();
    CloseIngBox();
}

void TfStatistic01::SelectUser()
{
    // Rebuilt from scratch, so a repeated call does not double the names; 전체 has to stay entry 0
    // because Search tests the index.
    cbUserId->clear();
    cbUserId->addItem(QStringLiteral("전체"), QString());
    try {
        for (const TDBHashMap &user : TLoginCheck::SelectAllUsers())
            cbUserId->addItem(user.GetStringDef(QStringLiteral("User_Name"), QString()),
                              user.GetStringDef(QStringLiteral("User_Id"), QString()));
    } catch (const std::exception &e) {
        // A failed query is reported and not passed on: 전체 remains selectable, and ReportFirstShow
        // still reaches CloseIngBox.
        ShowErrorCode(ErrorCode::UserSelect, AUnit, QStringLiteral("SelectUser"), 0, e);
    }
    cbUserId->setCurrentIndex(0);
}

void TfStatistic01::Search(const TStatisticPeriod &period)
{
    // Entry 0 (전체) and no selection (-1) both give an empty tag; from entry 1 on the user's id is
    // passed.
    const QString tagUser = cbUserId->currentIndex() > 0 ? cbUserId->currentData().toString() : QString();
    const TDailyReportLists lists = LoadDailyReport(period, tagUser);
    FillGrid(period, lists);
}

void TfStatistic01::FillGrid(const TStatisticPeriod &period, const TDailyReportLists &lists)
{
    m_report = MakeDailyReport(period, lists);
    QList<QVariantList> rows;
    rows.reserve(m_report.Rows.size());
    // Period and means are fields of the row; the other cells come from Values under the column's
    // own number, so Values is indexed by column and not by amount.
    for (const TDailyReportRow &row : std::as_const(m_report.Rows)) {
        QVariantList values;
        for (int column = 0; column < ColumnCount; ++column) {
            if (column == cxRecvDate)
                values << row.Period;
            else if (column == cxPaymentDiv)
                values << row.Means;
            else
                values << row.Values[column];
        }
        rows << values;
    }
    m_model->SetRows(rows);
    QList<int> merged;
    for (int column = 0; column < ColumnCount; ++column)
        if (PerPeriod(column))
            merged << column;
    // Only columns for which PerPeriod holds are merged, and rows count as one block while their
    // Period is equal. With five rows per period, rows 0 to 4 share a cell and row 5 starts the
    // next.
    cxBand01->MergeRows(merged, [this](int first, int row) { return m_report.Rows[first].Period == m_report.Rows[row].Period; });
    ShowFooters();
}

void TfStatistic01::ShowFooters()
{
    for (int column = 0; column < ColumnCount; ++column)
        cxBand01->SetFooterText(column, m_report.FooterText(column));
}

void TfStatistic01::ApplySearchCond()
{
    QList<TStatisticColumn> columns = m_model->Columns();
    // Columns() is edited as a copy, so the new heading takes effect only through SetColumns; the
    // grid is told afterwards.
    columns[cxRecvDate].Caption = StatisticPeriodCaption(DownCondition());
    m_model->SetColumns(columns);
    cxBand01->ColumnsChanged();
    // Replaced before ShowFooters, which would otherwise write the totals of the previous search
    // again.
    m_report = TDailyReport();
    ShowFooters();
}

bool TfStatistic01::HasRows() const
{
    return m_model->rowCount() > 0;
}

void TfStatistic01::WriteWorkbook(const QString &fileName)
{
    cxBand01->Export(fileName, QStringLiteral("일일 영업 일보"));
}

void TfStatistic01::LayoutConditionExtras(int x, int inner, int fieldHeight)
{
    const int captionWidth = ScaleWidth(100);
    // With x = 0, inner = 4 and no scaling, the caption covers 4 to 104 and the combo box starts
    // at 108.
    pCond05L->setGeometry(x + inner, 0, captionWidth, spCond04->height());
    cbUserId->setGeometry(x + 2 * inner + captionWidth, inner, ScaleWidth(150), fieldHeight);
}

void TfStatistic01::LayoutClient(const QRect &area)
{
    cxBand01->setGeometry(area);
}
