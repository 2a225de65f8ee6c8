/*
 * Lists the customers with laundry still in the shop on the left and the garments of the clicked
 * customer on the right. A search empties both lists, then fills m_customers and the left grid
 * inside RunGuarded; a click on a customer fills m_goods and the right grid the same way. Row n of
 * the left grid stands for m_customers[n], and the clicks, the ticks, the message recipients and
 * the detail export all rest on that match. While ARun is set, searches, clicks, messages and
 * exports do nothing.
 */
#include "uStatistic07.h"

#include "uStatisticGarmentCells.h"
#include "uStatisticGrid.h"
#include "uStatisticModel.h"

#include "foundation/uClock.h"
#include "foundation/uFunctionPhone.h"
#include "foundation/uFunctionText.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "routines/uFunctionConfig.h"
#include "uikit/uChildForms.h"
#include "uikit/uGridView.h"
#include "uikit/uImeMode.h"
#include "uikit/uNumberKeyboard.h"
#include "uikit/uScreenLook.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uCellKeyboard.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>

TfStatistic07 *fStatistic07 = nullptr;
CHILD_FORM_CLASS(TfStatistic07);

using namespace StatisticLook;

TfStatistic07::TfStatistic07() : TStatisticForm(QStringLiteral("fStatistic07"), QStringLiteral("체류 세탁물"))
{
    fStatistic07 = this;
    pSearch = Row(this, QStringLiteral("pSearch"));
    MakeNameBox(pSearch, QStringLiteral("pCond01L"), edCustomerName, epCustomerName);
    Caption(pSearch, QStringLiteral("pCond02L"), QStringLiteral("택번호"));
    edTagNo = TextEdit(pSearch, QStringLiteral("edTagNo"), 100);
    epTagNo = GlyphButton(pSearch, QStringLiteral("epTagNo"), kGlyphKeyboard, 0x958E8B);
    epTagNo->OnClick = [this](TVoButton *) {
        EditFieldOnNumberKeyboard(edTagNo);
    };
    // MakeNameBox sets the filter for the name box itself. The tag box is made here and needs its
    // own, or Enter in it would not reach eventFilter.
    edTagNo->installEventFilter(this);
    Caption(pSearch, QStringLiteral("pCond03L"), QStringLiteral("체류기간"));
    // The order of the entries matters: ReceivedBefore passes the chosen index, not the text, to
    // StayReceivedBefore, so 0 is the whole list and 1 to 3 are the 7, 15 and 30 day terms.
    cbStayTerm = Combo(pSearch, QStringLiteral("cbStayTerm"),
                       {QStringLiteral("전체"), QStringLiteral("7 일이상"), QStringLiteral("15 일이상"), QStringLiteral("30 일이상")});
    ListDetailButtons(pSearch, btnSearch01, btnExcel01, btnExcel02, [this] { btnSearch01Click(); }, [this] { btnExcel01Click(); },
                      [this] { btnExcel02Click(); });
    // The colour is written blue, green, red, as with the search button, where 0x5B5FEE is
    // #EE5F5B; 0x42B073 is thus #73B042.
    btnMsgSend = ScreenLook::ActionButton(pSearch, QStringLiteral("btnMsgSend"), QStringLiteral("문자전송"), 0x42B073);
    btnMsgSend->setFont(TextFont(ScreenLook::FontPoints(), true));
    btnMsgSend->OnClick = [this](TVoButton *) { btnMsgSendClick(); };

    m_customerModel = new TStatisticModel(this);
    TStatisticColumn choice{QStringLiteral("cxChoice"), QStringLiteral("선택"), QString(), TStatisticColumn::Check, 40, Qt::AlignCenter};
    // These columns must stand in the order of the CustomerColumn enum, whose values serve as
    // column indexes for ticks, sums and footers.
    m_customerModel->SetColumns({choice, AmountColumn("cxSeq", "순번", 50), CustomerNameColumn("cxCustomerName", "고객명", 150),
                                 TextColumn("cxPhoneNo", "전화번호", 120), AmountColumn("cxStayCount", "미출고", 70),
                                 AmountColumn("cxCompleteCount", "완성", 70)});
    m_customerModel->SetHeaderCheck(cxChoice, false);
    cxTable01 = new TStatisticGrid(pClient, QStringLiteral("cxTable01"), m_customerModel, false, true);
    connect(cxTable01->View(), &QTableView::clicked, this, [this](const QModelIndex &index) {
        cxTable01CellClick(index.row(), index.column());
    });
    // A header emits sectionClicked for clickable sections, and the tick-all click below depends
    // on that signal.
    cxTable01->View()->horizontalHeader()->setSectionsClickable(true);
    connect(cxTable01->View()->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfStatistic07::cxTable01ColumnHeaderClick);

    m_goodsModel = new TStatisticModel(this);
    m_goodsModel->SetColumns({TextColumn("cxRecvDate", "접수일자", 90), TextColumn("cxTagNo", "택번호", 90),
                              TextColumn("cxGoodName", "상품명", 160, Qt::AlignLeft | Qt::AlignVCenter), AmountColumn("cxRCharge", "접수금액", 80),
                              TextColumn("cxLaundryStatus", "상태", 70), TextColumn("cxTagColor", "택색상", 0),
                              TextColumn("cxTagDiv", "택종류", 0), TextColumn("cxStatusCode", "상태코드", 0),
                              TextColumn("cxGoodDiv", "등급", 0), TextColumn("cxHurryYn", "급", 0), TextColumn("cxReRecv", "재", 0),
                              TextColumn("cxTieGroupIdx", "묶음", 0)});
    cxTable02 = GarmentGrid(pClient, QStringLiteral("cxTable02"), m_goodsModel);
    // Sizing comes last because it leads to resizeEvent and so to FormRealign, which places the
    // controls made above.
    resize(ScaleWidth(1024), ScaleHeight(700));
}

TfStatistic07::~TfStatistic07()
{
    // The global is cleared if it still points here; an instance made later has put its own
    // address there, and that must stay.
    if (fStatistic07 == this)
        fStatistic07 = nullptr;
}

void TfStatistic07::FirstShow()
{
    edCustomerName->clear();
    edTagNo->clear();
    cbStayTerm->setCurrentIndex(0);
    edCustomerName->setFocus();
    Table01Clear();
    Table02Clear();
    // Arguments left for a screen are dropped here; this one starts with empty boxes and empty
    // lists and does not search by itself.
    if (gArgs.Apply)
        ClearArgs(gArgs);
}

// Gives one flag per grid row, in row order, so that flag n belongs to m_customers[n]; an empty
// grid gives an empty list.
QList<bool> TfStatistic07::Ticked() const
{
    QList<bool> ticked;
    for (int row = 0; row < m_customerModel->rowCount(); ++row)
        ticked << m_customerModel->Value(row, cxChoice).toBool();
    return ticked;
}

QString TfStatistic07::ReceivedBefore() const
{
    return StayReceivedBefore(cbStayTerm->currentIndex(), ClockToday());
}

// Records, grid rows, header tick and AAllCheck are reset together. A flag left set would make the
// next header click untick the new customers instead of ticking them.
void TfStatistic07::Table01Clear()
{
    AAllCheck = false;
    m_customerModel->SetHeaderCheck(cxChoice, false);
    m_customers.clear();
    m_customerModel->SetRows({});
    cxTable01->ClearFooter();
}

void TfStatistic07::Table02Clear()
{
    m_goods.clear();
    m_goodsModel->SetRows({});
}

void TfStatistic07::btnSearch01Click()
{
    // RunGuarded refuses a second run too, but by then both lists would already have been emptied
    // under the running load, so the check has to come before the clearing.
    if (ARun)
        return;
    Table01Clear();
    Table02Clear();
    RunGuarded(QStringLiteral("SelectCustomer"), [this] { SelectCustomer(); });
}

void TfStatistic07::SelectCustomer()
{
    m_customers = SelectStayCustomers(edCustomerName->text(), edTagNo->text(), ReceivedBefore());
    QList<QVariantList> rows;
    int seq = 0;
    // Adds the rows in the order of m_customers and skips none, which keeps row and record indexes
    // equal. Each row starts unticked, and the running number starts at 1.
    for (const TDBHashMap &row : std::as_const(m_customers))
        rows << QVariantList{false, ++seq,
                             CustomerNameCell(row),
                             FormatPhoneNo(row.GetStringDef(QStringLiteral("Phone_No"), QString())),
                             row.GetIntDef(QStringLiteral("Stay_Count"), 0), row.GetIntDef(QStringLiteral("Complete_Count"), 0)};
    m_customerModel->SetRows(rows);
    cxTable01->View()->resizeRowsToContents();
    cxTable01->SetFooterText(cxPhoneNo, FormatAmount(rows.size()) + QStringLiteral("명"));
    cxTable01->SetFooterText(cxStayCount, FormatAmount(m_customerModel->Sum(cxStayCount)));
    cxTable01->SetFooterText(cxCompleteCount, FormatAmount(m_customerModel->Sum(cxCompleteCount)));
}

void TfStatistic07::SelectStayGoods(qint64 customerId)
{
    // The leading :: is needed: inside the class the plain name means this member, which hides the
    // free function that does the query.
    m_goods = ::SelectStayGoods(customerId, edTagNo->text(), ReceivedBefore());
    QList<QVariantList> rows;
    for (const TDBHashMap &row : std::as_const(m_goods)) {
        const int tagDiv = int(row.GetIntDef(QStringLiteral("Tag_Div"), 0));
        const QString status = row.GetStringDef(QStringLiteral("Laundry_Status"), QString());
        // The values must follow the column order set in the constructor. The status goes in
        // twice, as its code name for reading and as the raw code in cxStatusCode.
        rows << QVariantList{row.GetStringDef(QStringLiteral("Recv_Date"), QString()), TagNoCell(row),
                             row.GetStringDef(QStringLiteral("Good_Name"), QString()), row.GetIntDef(QStringLiteral("RCharge"), 0),
                             FindCodeName(QStringLiteral("03"), status), row.GetStringDef(QStringLiteral("Tag_Color"), QString()), tagDiv,
                             status, row.GetIntDef(QStringLiteral("Good_Div"), 0), row.GetIntDef(QStringLiteral("Hurry_Yn"), 0),
                             row.GetIntDef(QStringLiteral("Re_Recv"), 0), row.GetIntDef(QStringLiteral("Tie_Group_Idx"), 0)};
    }
    m_goodsModel->SetRows(rows);
}

void TfStatistic07::cxTable01CellClick(int row, int column)
{
    if (ARun || row < 0 || row >= m_customers.size())
        return;
    if (column == cxChoice) {
        // A click on the tick cell of a customer who cannot be chosen ends here, so it neither
        // ticks the row nor loads the garments.
        if (!StayCustomerChoosable(m_customers[row]))
            return;
        const bool ticked = !m_customerModel->Value(row, cxChoice).toBool();
        m_customerModel->SetValue(row, cxChoice, ticked);
        // Unticking one row ends the "all" state, so the next header click ticks everyone again.
        // Ticking the rows one by one does not set it.
        if (!ticked && AAllCheck) {
            AAllCheck = false;
            m_customerModel->SetHeaderCheck(cxChoice, false);
        }
    }
    // Reached from any column, the tick cell included. The Id is taken by value before the load,
    // and the right list is emptied first so that a failed load does not leave another customer's
    // garments there.
    const qint64 customerId = m_customers[row].GetIntDef(QStringLiteral("Id"), 0);
    Table02Clear();
    RunGuarded(QStringLiteral("SelectStayGoods"), [this, customerId] { SelectStayGoods(customerId); });
}

void TfStatistic07::cxTable01ColumnHeaderClick(int column)
{
    if (column != cxChoice || ARun)
        return;
    AAllCheck = !AAllCheck;
    m_customerModel->SetHeaderCheck(cxChoice, AAllCheck);
    // Customers who cannot be chosen keep their unticked state. With three customers of whom the
    // second cannot be chosen, the first header click gives true, false, true.
    for (int row = 0; row < m_customers.size(); ++row)
        if (StayCustomerChoosable(m_customers[row]))
            m_customerModel->SetValue(row, cxChoice, AAllCheck);
}

void TfStatistic07::btnMsgSendClick()
{
    if (ARun)
        return;
    // The ticks are read from the grid at this moment and matched by position with m_customers.
    QList<TMsgSendList> recipients = StayRecipients(m_customers, Ticked());
    if (recipients.isEmpty()) {
        ShowMessage(QStringLiteral("선택된 고객이 없습니다.\n문자를 발송하실 고객을 선택해 주시기 바랍니다."), 1);
        return;
    }
    OpenMsgSendWith(recipients);
}

void TfStatistic07::btnExcel01Click()
{
    ExportList(cxTable01, QStringLiteral("고객별 체류 세탁물"), QStringLiteral("체류 세탁물"));
}

void TfStatistic07::btnExcel02Click()
{
    ExportDetail(cxTable01, m_customers, QStringLiteral("고객별 체류 세탁물 상세"), QStringLiteral("체류 세탁물 상세"),
                 [goods = m_goods](const TDBHashMap &record) { return StayDetailCells(record, goods); });
}

bool TfStatistic07::eventFilter(QObject *watched, QEvent *event)
{
    // An Enter that started the search stops here; everything else goes on to the base class.
    return EnterSearches(watched, event, {edCustomerName, edTagNo}, [this] { btnSearch01Click(); })
           || TStatisticForm::eventFilter(watched, event);
}

void TfStatistic07::FormRealign()
{
    TSearchRow row = PlaceSearchRow(pSearch);
    const int inner = row.Inner;
    const int captionWidth = ScaleWidth(90);
    // The name and tag boxes give way where the row is too narrow for them beside the buttons,
    // so that no field runs under "조회".
    const int buttons = ScaleWidth(70 + 110 + 110 + 70) + 5 * inner;
    const int fixed = 3 * (captionWidth + inner) + 2 * (2 * inner + row.FieldHeight) + ScaleWidth(100);
    int nameWidth = ScaleWidth(130), tagWidth = ScaleWidth(100);
    // Shares the missing width between the two boxes in proportion to their size, each down to 60
    // at the least. With scale factors of 1 and a 1024 wide screen, the row is 1004 wide and needs
    // 463 + 230 + 385 = 1078, so 74 are missing: the name gives up 41 and becomes 89, the tag 33
    // and becomes 67. The stay term then ends at 619, one gap before the first button at 624.
    if (const int over = fixed + nameWidth + tagWidth + buttons - row.Width; over > 0) {
        const int nameShare = over * nameWidth / (nameWidth + tagWidth);
        nameWidth = std::max(ScaleWidth(60), nameWidth - nameShare);
        tagWidth = std::max(ScaleWidth(60), tagWidth - (over - nameShare));
    }
    row.Caption(pSearch->findChild<QWidget *>(QStringLiteral("pCond01L")), captionWidth);
    row.Field(edCustomerName, nameWidth);
    row.Gap();
    row.Field(epCustomerName, row.FieldHeight);
    row.Gap();
    row.Caption(pSearch->findChild<QWidget *>(QStringLiteral("pCond02L")), captionWidth);
    row.Field(edTagNo, tagWidth);
    row.Gap();
    row.Field(epTagNo, row.FieldHeight);
    row.Gap();
    row.Caption(pSearch->findChild<QWidget *>(QStringLiteral("pCond03L")), captionWidth);
    row.Field(cbStayTerm, ScaleWidth(100));
    // Listed from the right: the message button stands at the edge and the search button nearest
    // the fields.
    row.Buttons({{btnMsgSend, ScaleWidth(70)}, {btnExcel02, ScaleWidth(110)}, {btnExcel01, ScaleWidth(110)},
                 {btnSearch01, ScaleWidth(70)}});
    PlaceClientUnder(pSearch);
    const int boxWidth = row.Width;
    // The share is taken from the screen's width, while the right list gets what is left of the
    // client area: for 1024 that is 471 and 1004 - 471 - 5 = 528.
    const int leftWidth = int(std::lround(width() * 0.46));
    cxTable01->setGeometry(0, 0, leftWidth, pClient->height());
    cxTable02->setGeometry(leftWidth + inner, 0, std::max(0, boxWidth - leftWidth - inner), pClient->height());
}
