/*
 * Lists the payments of a period and, for a clicked one, the garments it paid and its card
 * records. A search empties all three tables and fills the first; a click reloads the other two
 * from the keys in the clicked record. Each table has a model with the displayed cells and a list
 * with the raw records, and both must keep the same row order, because the clicks and the red rows
 * look up the record by row number. The loads run through RunGuarded, and searches and clicks are
 * ignored while ARun is set.
 */
#include "uStatistic05.h"

#include "uStatisticGarmentCells.h"
#include "uStatisticGrid.h"
#include "uStatisticModel.h"

#include "foundation/uFunctionText.h"
#include "routines/uFunctionDate.h"
#include "uikit/uCalendar02.h"
#include "uikit/uChildForms.h"
#include "uikit/uGridView.h"
#include "uikit/uImeMode.h"
#include "uikit/uScreenLook.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QColor>
#include <QComboBox>
#include <QLineEdit>

TfStatistic05 *fStatistic05 = nullptr;
CHILD_FORM_CLASS(TfStatistic05);

using namespace StatisticLook;

TfStatistic05::TfStatistic05() : TStatisticForm(QStringLiteral("fStatistic05"), QStringLiteral("고객별 결제이력"))
{
    fStatistic05 = this;
    pSearch = Row(this, QStringLiteral("pSearch"));
    MakePeriodBoxes(pSearch, edFrDate, edToDate, btnDate);
    // The entry positions are passed on as the filter values, and SelectPayment also tests for
    // position 2, the cancelled payments, so entries can't be reordered on their own.
    cbCancelDiv = Combo(pSearch, QStringLiteral("cbCancelDiv"), {QStringLiteral("전체"), QStringLiteral("결제"), QStringLiteral("결제취소")});
    cbPaymentDiv = Combo(pSearch, QStringLiteral("cbPaymentDiv"), {QStringLiteral("전체"), QStringLiteral("현금"), QStringLiteral("카드"),
                                                                  QStringLiteral("잔액장"), QStringLiteral("마일리지")});
    MakeNameBox(pSearch, QStringLiteral("pCond02L"), edCustomerName, epCustomerName);
    ListDetailButtons(pSearch, btnSearch01, btnExcel01, btnExcel02, [this] { btnSearch01Click(); }, [this] { btnExcel01Click(); },
                      [this] { btnExcel02Click(); });

    m_payments01 = new TStatisticModel(this);
    // The column order must match PaymentColumn, which addresses the footer cells, and the cells
    // SelectPayment writes.
    m_payments01->SetColumns({TimeColumn("cxProcTime", "결제일자", 80), CustomerNameColumn("cxCustomerName", "고객명", 120),
                              TextColumn("cxPaymentScreen", "결제화면", 70), AmountColumn("cxTotalAmt", "결제합계", 80),
                              AmountColumn("cxCashAmt", "현금", 70), AmountColumn("cxCardAmt", "카드", 70), AmountColumn("cxBalanceAmt", "잔액장", 70),
                              AmountColumn("cxMileageAmt", "마일리지", 70), TextColumn("cxCancelDiv", "취소구분", 60)});
    // Cancelled payments are drawn red. The size check matters because the list and the model
    // change one after the other: Table01Clear empties m_payments while the model still has its
    // rows. An invalid QVariant leaves the default colour.
    m_payments01->RowForeground = [this](int row) {
        return row < m_payments.size() && m_payments[row].GetIntDef(QStringLiteral("Cancel_Div"), 0) == 1 ? QVariant(QColor(Qt::red))
                                                                                                        : QVariant();
    };
    cxTable01 = new TStatisticGrid(pClient, QStringLiteral("cxTable01"), m_payments01, false, true);
    connect(cxTable01->View(), &QTableView::clicked, this, [this](const QModelIndex &index) { cxTable01CellClick(index.row()); });

    m_goods02 = new TStatisticModel(this);
    // The last two columns have width 0; they carry the tag colour and tag kind as data of the row
    // beside the four readable cells.
    m_goods02->SetColumns({TextColumn("cxTagNo", "택번호", 70), TextColumn("cxGoodName", "상품명", 110, Qt::AlignLeft | Qt::AlignVCenter),
                           AmountColumn("cxRCharge", "접수금액", 70), AmountColumn("cxIAmt", "결제금액", 70),
                           TextColumn("cxTagColor", "택색상", 0), TextColumn("cxTagDiv", "택종류", 0)});
    // An untagged garment keeps its square here.
    cxTable02 = GarmentGrid(pClient, QStringLiteral("cxTable02"), m_goods02, true);

    m_vanLogs03 = new TStatisticModel(this);
    m_vanLogs03->SetColumns({TimeColumn("cxVanProcTime", "결제시간", 70), TextColumn("cxCardIssuerName", "카드사", 80, Qt::AlignLeft | Qt::AlignVCenter),
                             TextColumn("cxAppNo", "승인번호", 80), TextColumn("cxAppMessage", "승인메시지", 80, Qt::AlignLeft | Qt::AlignVCenter)});
    // Goes by the raw App_Gnb code, the same "D2" for which SelectVanLog writes the cancel
    // message, and has the same size check as the payments.
    m_vanLogs03->RowForeground = [this](int row) {
        return row < m_vanLogs.size() && m_vanLogs[row].GetStringDef(QStringLiteral("App_Gnb"), QString()) == QLatin1String("D2")
                   ? QVariant(QColor(Qt::red))
                   : QVariant();
    };
    cxTable03 = new TStatisticGrid(pClient, QStringLiteral("cxTable03"), m_vanLogs03, false, true);
    cxTable03->Footer()->hide();
    resize(ScaleWidth(1024), ScaleHeight(700));
}

TfStatistic05::~TfStatistic05()
{
    // A later instance may own the pointer by now, so it is reset only when it still names this
    // one.
    if (fStatistic05 == this)
        fStatistic05 = nullptr;
}

void TfStatistic05::FirstShow()
{
    ResetSearchRow(edFrDate, edToDate, {cbCancelDiv, cbPaymentDiv}, edCustomerName);
    Table01Clear();
    Table02Clear();
    Table03Clear();
    // Arguments still waiting in gArgs are dropped here, not applied to the search row that was
    // just reset.
    if (gArgs.Apply)
        ClearArgs(gArgs);
}

void TfStatistic05::Table01Clear()
{
    m_payments.clear();
    m_payments01->SetRows({});
    cxTable01->ClearFooter();
}

void TfStatistic05::Table02Clear()
{
    m_goods.clear();
    m_goods02->SetRows({});
}

void TfStatistic05::Table03Clear()
{
    m_vanLogs.clear();
    m_vanLogs03->SetRows({});
}

void TfStatistic05::btnSearch01Click()
{
    if (ARun)
        return;
    // Everything is emptied before the load, so after a failed search no garments or card records
    // of an earlier payment remain beside an empty list.
    Table01Clear();
    Table02Clear();
    Table03Clear();
    RunGuarded(QStringLiteral("SelectPayment"), [this] { SelectPayment(); });
}

void TfStatistic05::SelectPayment()
{
    // The raw records are kept as a member because the row colour, the click and the detail
    // workbook need fields that the grid cells don't hold.
    m_payments = SelectPaymentRows(edFrDate->text(), edToDate->text(), cbCancelDiv->currentIndex(),
                                   cbPaymentDiv->currentIndex(), edCustomerName->text());
    QList<QVariantList> rows;
    for (const TDBHashMap &row : std::as_const(m_payments)) {
        // The displayed amounts come from PaymentShownAmounts, not straight from the record, and
        // all five amount cells use that one result.
        const TPaymentShown shown = PaymentShownAmounts(row);
        rows << QVariantList{row.GetStringDef(QStringLiteral("Proc_Time"), QString()),
                             CustomerNameCell(row),
                             PaymentScreenName(row.GetIntDef(QStringLiteral("Payment_Screen"), -1)), shown.Total, shown.Cash,
                             shown.Card, shown.Balance, shown.Mileage,
                             row.GetIntDef(QStringLiteral("Cancel_Div"), 0) == 1 ? QStringLiteral("취소") : QString()};
    }
    m_payments01->SetRows(rows);
    cxTable01->View()->resizeRowsToContents();
    // The sums are taken from the raw records, not from the cells. The flag is true only when the
    // filter is set to cancelled payments, so a list of all payments that includes cancelled ones
    // is summed with false.
    const TPaymentShown sums = PaymentFooterSums(m_payments, cbCancelDiv->currentIndex() == 2);
    // The count is that of the listed rows, cancelled payments included.
    cxTable01->SetFooterText(cxPaymentScreen, FormatAmount(rows.size()) + QStringLiteral("건"));
    cxTable01->SetFooterText(cxTotalAmt, FormatAmount(sums.Total));
    cxTable01->SetFooterText(cxCashAmt, FormatAmount(sums.Cash));
    cxTable01->SetFooterText(cxCardAmt, FormatAmount(sums.Card));
    cxTable01->SetFooterText(cxBalanceAmt, FormatAmount(sums.Balance));
    cxTable01->SetFooterText(cxMileageAmt, FormatAmount(sums.Mileage));
}

void TfStatistic05::cxTable01CellClick(int row)
{
    if (ARun || row < 0 || row >= m_payments.size())
        return;
    // Both keys are read before the loads and captured by value, so the loads don't depend on
    // m_payments any more.
    const qint64 paymentIdx = m_payments[row].GetIntDef(QStringLiteral("Idx"), 0);
    const qint64 vanLogIdx = m_payments[row].GetIntDef(QStringLiteral("Van_Log_Idx"), 0);
    Table02Clear();
    Table03Clear();
    // The card records are loaded only when the garments came through and the payment has a card
    // record key; a missing key falls back to 0 and skips the step. As the two loads are guarded
    // separately, a failure of the second leaves the garments on display.
    if (RunGuarded(QStringLiteral("SelecctLaundryPaymentInfo"), [this, paymentIdx] { SelecctLaundryPaymentInfo(paymentIdx); })
        && vanLogIdx > 0)
        RunGuarded(QStringLiteral("SelectVanLog"), [this, vanLogIdx] { SelectVanLog(vanLogIdx); });
}

void TfStatistic05::SelecctLaundryPaymentInfo(qint64 paymentIdx)
{
    m_goods = SelectPaymentGoods(paymentIdx);
    QList<QVariantList> rows;
    for (const TDBHashMap &row : std::as_const(m_goods)) {
        const int tagDiv = int(row.GetIntDef(QStringLiteral("Tag_Div"), 0));
        // The cells follow the column order of m_goods02, with the two zero-width values last.
        rows << QVariantList{TagNoCell(row),
                             row.GetStringDef(QStringLiteral("Good_Name"), QString()), row.GetIntDef(QStringLiteral("RCharge"), 0),
                             row.GetIntDef(QStringLiteral("IAmt"), 0), row.GetStringDef(QStringLiteral("Tag_Color"), QString()), tagDiv};
    }
    m_goods02->SetRows(rows);
}

void TfStatistic05::SelectVanLog(qint64 vanLogIdx)
{
    // The leading :: picks the free function; without it the name would mean this method itself.
    m_vanLogs = ::SelectVanLog(vanLogIdx);
    // Rebuilds all rows from m_vanLogs instead of appending, so the second call doesn't repeat the
    // approval.
    const auto show = [this] {
        QList<QVariantList> rows;
        for (const TDBHashMap &row : std::as_const(m_vanLogs)) {
            const QString appNo = row.GetStringDef(QStringLiteral("App_No"), QString());
            // Without an approval number the message is Buyer_Name. With a number it is the cancel
            // word for code "D2" and empty for other codes.
            QString message = appNo.isEmpty() ? row.GetStringDef(QStringLiteral("Buyer_Name"), QString()) : QString();
            if (row.GetStringDef(QStringLiteral("App_Gnb"), QString()) == QLatin1String("D2") && !appNo.isEmpty())
                message = QStringLiteral("취소");
            rows << QVariantList{row.GetStringDef(QStringLiteral("Proc_Time"), QString()),
                                 row.GetStringDef(QStringLiteral("Card_Issuer_Name"), QString()), appNo, message};
        }
        m_vanLogs03->SetRows(rows);
        cxTable03->View()->resizeRowsToContents();
    };
    show(); // the approval stays when only its cancellations fail to load
    // The cancellations are appended, which keeps the approval as the first entries of both the
    // list and the grid.
    m_vanLogs += SelectVanCancelLog(vanLogIdx);
    show();
}

void TfStatistic05::btnExcel01Click()
{
    ExportList(cxTable01, QStringLiteral("고객별 결제이력"), QStringLiteral("고객별 결제이력"));
}

void TfStatistic05::btnExcel02Click()
{
    // The garments and card records are captured as copies, so the cells are made from the state
    // at the time of the click.
    ExportDetail(cxTable01, m_payments, QStringLiteral("상세 결제이력"), QStringLiteral("상세 결제이력"),
                 [goods = m_goods, vanLogs = m_vanLogs](const TDBHashMap &record) { return PaymentDetailCells(record, goods, vanLogs); });
}

bool TfStatistic05::eventFilter(QObject *watched, QEvent *event)
{
    // The handlers are asked in turn and the first that returns true ends the chain; the base
    // class gets only what the first two leave over.
    return PeriodClick(watched, event, edFrDate, edToDate)
           || EnterSearches(watched, event, {edCustomerName}, [this] { btnSearch01Click(); })
           || TStatisticForm::eventFilter(watched, event);
}

void TfStatistic05::FormRealign()
{
    TSearchRow row = PlaceSearchRow(pSearch);
    const int inner = row.Inner;
    row.Caption(pSearch->findChild<QWidget *>(QStringLiteral("pCond01L")), ScaleWidth(90));
    row.Field(edFrDate, ScaleWidth(95));
    row.Field(pSearch->findChild<QWidget *>(QStringLiteral("lblTilt01")), ScaleWidth(16));
    row.Field(edToDate, ScaleWidth(95));
    row.Field(btnDate, row.FieldHeight);
    row.Gap();
    row.Field(cbCancelDiv, ScaleWidth(90));
    row.Gap();
    row.Field(cbPaymentDiv, ScaleWidth(90));
    row.Gap();
    row.Caption(pSearch->findChild<QWidget *>(QStringLiteral("pCond02L")), ScaleWidth(80));
    row.Field(edCustomerName, ScaleWidth(110));
    row.Field(epCustomerName, row.FieldHeight);
    row.Buttons({{btnExcel02, ScaleWidth(110)}, {btnExcel01, ScaleWidth(110)}, {btnSearch01, ScaleWidth(70)}});
    // The client panel has to be placed first, since the table heights below are taken from it.
    PlaceClientUnder(pSearch);
    const int boxWidth = row.Width;
    // The right side takes a third of the form, so a width of 1000 gives 330, and the payments get
    // the rest less the gap. The lower bound of 0 keeps a narrow form from producing a negative
    // width.
    const int rightWidth = int(std::lround(width() * 0.33));
    const int leftWidth = std::max(0, boxWidth - rightWidth - inner);
    cxTable01->setGeometry(0, 0, leftWidth, pClient->height());
    // The card table has a fixed height at the bottom and the garments get what is left: with a
    // client height of 600, a card height of 146 and a gap of 4, the garments get 450 and the
    // cards start at 454.
    const int cardHeight = ScaleHeight(146);
    cxTable02->setGeometry(leftWidth + inner, 0, rightWidth, std::max(0, pClient->height() - cardHeight - inner));
    cxTable03->setGeometry(leftWidth + inner, pClient->height() - cardHeight, rightWidth, cardHeight);
}
