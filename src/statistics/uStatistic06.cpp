/*
 * Lists card terminal records for a period and totals them in five boxes under the grid. A search
 * clears the grid and the boxes, turns the two combo positions into a filter, loads the records
 * and passes them to FillGrid, which fills both from the same list. Approval days and times are
 * converted to real dates and times where possible, and their columns turn them back into text for
 * display. The five totals are matched purely by position across the captions, the boxes and the
 * values.
 */
#include "uStatistic06.h"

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

#include <QComboBox>
#include <QLineEdit>

TfStatistic06 *fStatistic06 = nullptr;
CHILD_FORM_CLASS(TfStatistic06);

using namespace StatisticLook;

namespace {

enum Column { cxProcTime, cxAppDate, cxAppTime, cxCustomerName, cxAppGbn, cxAppNo, cxTotalAmt, cxCardIssuerName, ColumnCount };

// Splits a six-digit text into pairs, so "260102" with '-' becomes "26-01-02". An empty text is
// returned early, as it would otherwise come out as two bare separators. Characters after the
// sixth are not used.
QString pairs(const QString &text, QChar separator)
{
    if (text.isEmpty())
        return text;
    return text.mid(0, 2) + separator + text.mid(2, 2) + separator + text.mid(4, 2);
}

// The terminal's approval day ("260102") and time ("110012") as a date and a time, so the
// workbook holds them as such; a text of another form stays the text.
QVariant approvalDate(const QString &text)
{
    // The century is put in front because Qt reads a two-digit year as 19xx. "260102" becomes 2
    // January 2026, while "261340" has no valid month, stays a text and is displayed as
    // "26-13-40".
    const QDate day = QDate::fromString(QStringLiteral("20") + text, QStringLiteral("yyyyMMdd"));
    return text.size() == 6 && day.isValid() ? QVariant(day) : QVariant(text);
}

QVariant approvalTime(const QString &text)
{
    // "110012" becomes 11:00:12; "256100" is no valid time and stays a text, displayed as
    // "25:61:00".
    const QTime time = QTime::fromString(text, QStringLiteral("hhmmss"));
    return text.size() == 6 && time.isValid() ? QVariant(time) : QVariant(text);
}

TStatisticColumn approvalColumn(const char *name, const char *caption, int width, QChar separator)
{
    TStatisticColumn column = TextColumn(name, caption, width);
    // Chooses by the type the cell really holds, so converted and unconverted values look alike in
    // the grid; the separator matters only for texts. It is captured by value because the function
    // outlives this call.
    column.Display = [separator](const QVariant &value) {
        if (value.typeId() == QMetaType::QDate)
            return value.toDate().toString(QStringLiteral("yy-MM-dd"));
        if (value.typeId() == QMetaType::QTime)
            return value.toTime().toString(QStringLiteral("hh:mm:ss"));
        return pairs(value.toString(), separator);
    };
    return column;
}

} // namespace

TfStatistic06::TfStatistic06() : TStatisticForm(QStringLiteral("fStatistic06"), QStringLiteral("카드결제 이력"))
{
    fStatistic06 = this;
    pSearch = Row(this, QStringLiteral("pSearch"));
    MakePeriodBoxes(pSearch, edFrDate, edToDate, btnDate);
    // The positions of the entries in both combos are what VanLogFilter receives, so their order
    // is part of the filter.
    cbCancelDiv = Combo(pSearch, QStringLiteral("cbCancelDiv"),
                        {QStringLiteral("전체"), QStringLiteral("정상승인"), QStringLiteral("승인취소"), QStringLiteral("승인실패")});
    cbPaymentDiv = Combo(pSearch, QStringLiteral("cbPaymentDiv"), {QStringLiteral("전체"), QStringLiteral("카드"), QStringLiteral("현금영수증")});
    MakeNameBox(pSearch, QStringLiteral("pCond02L"), edCustomerName, epCustomerName);
    btnSearch01 = SearchButton(pSearch, QStringLiteral("btnSearch01"));
    btnSearch01->OnClick = [this](TVoButton *) { btnSearch01Click(); };
    btnExcel01 = ExcelButton(pSearch, QStringLiteral("btnExcel01"));
    btnExcel01->OnClick = [this](TVoButton *) { btnExcel01Click(); };

    m_model = new TStatisticModel(this);
    // FillGrid writes its cells in this column order.
    m_model->SetColumns({TimeColumn("cxProcTime", "요청일자", 85), approvalColumn("cxAppDate", "승인일자", 84, u'-'), approvalColumn("cxAppTime", "승인시간", 94, u':'),
                         CustomerNameColumn("cxCustomerName", "고객명", 235), TextColumn("cxAppGbn", "승인구분", 103),
                         TextColumn("cxAppNo", "승인번호", 82),
                         AmountColumn("cxTotalAmt", "승인금액", 95),
                         TextColumn("cxCardIssuerName", "카드사명", 147, Qt::AlignLeft | Qt::AlignVCenter)});
    cxTable01 = new TStatisticGrid(pClient, QStringLiteral("cxTable01"), m_model, false, true);
    // The totals are split by kind of approval and shown in the boxes below, so the grid's own
    // footer is not needed.
    cxTable01->Footer()->hide();

    pSummery = new QWidget(pClient);
    pSummery->setObjectName(QStringLiteral("pSummery"));
    // The captions, the names, edTotals and the totals array in FillGrid share one order; a change
    // in one of them has to be made in all.
    const QStringList captions{QStringLiteral("건수"), QStringLiteral("카드승인"), QStringLiteral("카드취소"),
                               QStringLiteral("현금승인"), QStringLiteral("현금취소")};
    const QStringList names{QStringLiteral("edTotalCount"), QStringLiteral("edCardAmt"), QStringLiteral("edCardCancelAmt"),
                            QStringLiteral("edReceiptAmt"), QStringLiteral("edReceiptCancelAmt")};
    for (int i = 0; i < 5; ++i) {
        // FormRealign finds the captions by their creation order among the TVoShapePanel children
        // of pSummery, so no other panel of that type may be created there before them.
        Caption(pSummery, names[i] + QStringLiteral("L"), captions[i]);
        edTotals[size_t(i)] = TextEdit(pSummery, names[i], 0);
        edTotals[size_t(i)]->setReadOnly(true);
        edTotals[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    resize(ScaleWidth(1024), ScaleHeight(700));
}

TfStatistic06::~TfStatistic06()
{
    // The pointer is left alone when another instance has replaced this one in it.
    if (fStatistic06 == this)
        fStatistic06 = nullptr;
}

void TfStatistic06::FirstShow()
{
    ResetSearchRow(edFrDate, edToDate, {cbCancelDiv, cbPaymentDiv}, edCustomerName);
    ClearTotals();
    ClearGrid();
}

void TfStatistic06::btnSearch01Click()
{
    if (ARun)
        return;
    // Clearing before the load means that a failed search leaves zeros and an empty grid, not the
    // result of the search before.
    ClearTotals();
    ClearGrid();
    RunGuarded(QStringLiteral("SelectVanLog"), [this] { SelectVanLog(); });
}

void TfStatistic06::SelectVanLog()
{
    const TVanLogFilter filter = VanLogFilter(cbCancelDiv->currentIndex(), cbPaymentDiv->currentIndex());
    FillGrid(SelectVanLogRows(edFrDate->text(), edToDate->text(), filter, edCustomerName->text()));
}

void TfStatistic06::FillGrid(const TDBHashMapList &rows)
{
    QList<QVariantList> values;
    for (const TDBHashMap &row : rows) {
        const QString appNo = row.GetStringDef(QStringLiteral("App_No"), QString());
        // The approval kind is worked out from the code and the approval number together, which is
        // why the number is read beforehand.
        values << QVariantList{row.GetStringDef(QStringLiteral("Proc_Time"), QString()),
                               approvalDate(row.GetStringDef(QStringLiteral("App_Date"), QString())),
                               approvalTime(row.GetStringDef(QStringLiteral("App_Time"), QString())),
                               CustomerNameCell(row),
                               VanLogKindText(row.GetStringDef(QStringLiteral("App_Gnb"), QString()), appNo), appNo,
                               row.GetIntDef(QStringLiteral("Total_Amt"), 0),
                               row.GetStringDef(QStringLiteral("Card_Issuer_Name"), QString())};
    }
    m_model->SetRows(values);
    cxTable01->View()->resizeRowsToContents();
    // The totals are computed from the loaded records, not from the cells, so they don't depend on
    // how the grid displays them.
    m_totals = VanLogTotals(rows);
    // The order is that of the boxes: count, card approved, card cancelled, cash receipt approved,
    // cash receipt cancelled.
    const std::array<qint64, 5> totals{m_totals.Count, m_totals.CardAmt, m_totals.CardCancelAmt, m_totals.ReceiptAmt,
                                       m_totals.ReceiptCancelAmt};
    for (size_t i = 0; i < 5; ++i)
        edTotals[i]->setText(FormatAmount(totals[i]));
}

void TfStatistic06::ClearTotals()
{
    // The kept totals are reset together with the boxes so that the two never disagree.
    m_totals = {};
    for (QLineEdit *box : edTotals)
        box->setText(QStringLiteral("0"));
}

void TfStatistic06::ClearGrid()
{
    m_model->SetRows({});
}

void TfStatistic06::btnExcel01Click()
{
    ExportList(cxTable01, QStringLiteral("카드결제 이력"), QStringLiteral("카드결제 이력"));
}

bool TfStatistic06::eventFilter(QObject *watched, QEvent *event)
{
    // Evaluation stops at the first handler that takes the event, so the base class sees only the
    // remaining ones.
    return PeriodClick(watched, event, edFrDate, edToDate)
           || EnterSearches(watched, event, {edCustomerName}, [this] { btnSearch01Click(); })
           || TStatisticForm::eventFilter(watched, event);
}

void TfStatistic06::FormRealign()
{
    TSearchRow row = PlaceSearchRow(pSearch);
    const int inner = row.Inner, field = row.FieldHeight;
    const int captionWidth = ScaleWidth(100);
    row.Caption(pSearch->findChild<QWidget *>(QStringLiteral("pCond01L")), captionWidth);
    row.Field(edFrDate, ScaleWidth(100));
    row.Field(pSearch->findChild<QWidget *>(QStringLiteral("lblTilt01")), ScaleWidth(16));
    row.Field(edToDate, ScaleWidth(100));
    row.Field(btnDate, field);
    row.Gap();
    row.Field(cbCancelDiv, ScaleWidth(100));
    row.Gap();
    row.Field(cbPaymentDiv, ScaleWidth(110));
    row.Gap();
    row.Caption(pSearch->findChild<QWidget *>(QStringLiteral("pCond02L")), captionWidth);
    row.Field(edCustomerName, ScaleWidth(140));
    row.Field(epCustomerName, field);
    row.Buttons({{btnExcel01, ScaleWidth(80)}, {btnSearch01, ScaleWidth(80)}});

    // The heights below are read from the client panel, so it must have its new size by now.
    PlaceClientUnder(pSearch);
    const int boxWidth = row.Width;
    // The summary strip is as high as the search row, and the grid gets the height above it less
    // one gap, never below 0.
    const int summaryHeight = row.Height;
    cxTable01->setGeometry(0, 0, boxWidth, std::max(0, pClient->height() - summaryHeight - inner));
    pSummery->setGeometry(0, pClient->height() - summaryHeight, boxWidth, summaryHeight);
    // The 20 pixels are the four gaps of 5 between five boxes: a width of 1020 gives 200 each,
    // starting at 0, 205, 410, 615 and 820. The division rounds down, so up to 4 pixels stay free
    // at the right.
    const int boxW = (boxWidth - 20) / 5;
    for (int i = 0; i < 5; ++i) {
        const int bx = i * (boxW + 5);
        // Relies on the captions being the first five panels of this type in pSummery, in the
        // order of the constructor's loop.
        QWidget *caption = pSummery->findChildren<TVoShapePanel *>().value(i);
        caption->setGeometry(bx, 0, ScaleWidth(80), summaryHeight);
        // The box takes what its caption leaves of the share: at a scale of 1, a share of 200
        // gives 120.
        edTotals[size_t(i)]->setGeometry(bx + ScaleWidth(80), inner, boxW - ScaleWidth(80), field);
    }
}
