/*
 * Runs the screen on which a shop finds its debtors, sees one debtor's unpaid garments and takes
 * payment for them. A search fills the customer list, a click there loads the goods list, and the
 * chosen garments go to the payment dialog; each step first empties what hung on the step before.
 * Two models hold the rows, and the goods model's ChoiceChanged signal carries each choice into
 * the figures. ARun keeps clicks from acting while a load runs. Both designs share this class and
 * differ in their widgets' parents and in the final layout.
 */
#include "uLaundryIntrOutstandingAmt.h"

#include "devices/uPrinterControl.h"
#include "foundation/uClock.h"
#include "foundation/uErrorCode.h"
#include "foundation/uFunctionText.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uShellMessages.h"
#include "foundation/uTolviaError.h"
#include "foundation/uWindowMessage.h"
#include "orders/reception/uLaundry01Look.h"
#include "orders/release/uGarmentPhotoChange.h"
#include "orders/release/uLaundryGarmentGrid.h"
#include "orders/transactions/uPaymentInfo02.h"
#include "shell/uShellLook.h"
#include "uikit/uChildForms.h"
#include "uikit/uColorConverter.h"
#include "uikit/uCss.h"
#include "uikit/uGridDraw.h"
#include "uikit/uGridExport.h"
#include "uikit/uGridView.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenLook.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <QHeaderView>
#include <QTimer>

CHILD_FORM_CLASS(TfLaundryIntrOutstandingAmt);
CHILD_FORM_CLASS(TfLaundryIntrOutstandingAmt_Wide);

using namespace IntrOutstanding;

namespace {

constexpr int kAlertError = 1;

// Hex takes red first: the red below is RGB(238, 95, 91).
constexpr TColor kBorderColor = Hex(0xC9C9C9);
constexpr TColor kRed = Hex(0xEE5F5B);
constexpr TColor kActionBlue = Hex(0x095B9E);
constexpr TColor kMsgGreen = Hex(0x73B042);
constexpr TColor kCaptionGrey = Hex(0x8B8E95);
constexpr TColor kChoiceGrey = Hex(0xCCCCCC);
constexpr TColor kSummaryCaption = Hex(0xF5F5F5);
constexpr TColor kAmountRed = Hex(0xE65C5C);
// The wide design's choice boxes: their header bands, left to right.
constexpr TColor kWideHeaders[4] = {Hex(0x8DC153), Hex(0x3BAEDA), Hex(0xEDBC3B), Hex(0xFF0000)};


// The customer list paints the one chosen customer in the selection colours.
class ChosenCustomerDelegate : public TGridCellDelegate
{
public:
    using TGridCellDelegate::TGridCellDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        TGridCellPaint cell = CellPaint(option, index);
        // The highlight follows the model's check instead of the view's selection, which is
        // switched off for this grid. The chosen customer therefore stays marked until the model
        // changes.
        cell.Selected = index.data(TOutstandingCustomerModel::CheckRole).toBool();
        // Without this the clicked cell could be painted differently from the rest of its row.
        cell.Focused = false;
        GridCustomDrawCell(*painter, cell);
    }
};

TVoButton *actionButton(QWidget *parent, const QString &name, const QString &caption, TColor face, bool bold = true)
{
    TVoButton *button = LaundryLook::FlatButton(parent, name, caption, face, GetFontSize(13, 13, 15), bold);
    // A click on an action leaves the keyboard focus where it was.
    button->SetFocusEnable(false);
    return button;
}

TVoButton *greyButton(QWidget *parent, const QString &name, const QString &caption)
{
    TVoButton *button = actionButton(parent, name, caption, kChoiceGrey, false);
    // The light grey face needs black text in each state; it is set for the normal, hover and
    // pressed looks.
    button->SetUpFontColor(clBlack);
    button->SetHoverFontColor(clBlack);
    button->SetDownFontColor(clBlack);
    return button;
}

TVoButton *conditionButton(QWidget *parent, const QString &name)
{
    // All three share group 1 and may not be released by a second click, so one condition stays
    // pressed once InitSearchCondition has set the first.
    return LaundryLook::CheckButton(parent, name, 1, false, kRed);
}

TVoStaticText *label(QWidget *parent, const QString &name, const QString &text, TColor color = clWhite)
{
    return LaundryLook::RowLabel(parent, name, text, GetFontSize(13, 13, 15), color);
}

void setFigure(TVoStaticText *figure, qint64 value)
{
    // The number is kept beside its formatted text, because btnMsgSend02Click reads the totals
    // back from Value1. Setting the caption alone would leave a stale number there.
    figure->Value1 = value;
    figure->SetCaption(FormatAmount(value));
}

} // namespace

TfLaundryIntrOutstandingAmt::TfLaundryIntrOutstandingAmt(QWidget *parent, bool wide)
    : QWidget(parent), m_wide(wide), m_customers(new TOutstandingCustomerModel(wide, this)),
      m_goods(new TOutstandingGoodsModel(wide, this))
{
    const QString title = QStringLiteral("통합 미수금 관리");
    // The object name tells the two designs apart; the title is the same. The call also fills in
    // btnSysClose.
    pTitle = ScreenLook::WhiteScreen(this,
                                     wide ? QStringLiteral("fLaundryIntrOutstandingAmt_Wide")
                                          : QStringLiteral("fLaundryIntrOutstandingAmt"),
                                     title, title, btnSysClose);
    pTitle->SetBorderColor(kBorderColor);
    pClient = ShellPanel(this, QStringLiteral("pClient"), clWhite, kBorderColor, false);
    QWidget *topParent = pClient;
    // In the wide design the condition box, the four choice boxes and the payment button share one
    // panel on top. The normal design puts the condition box straight on the client area and the
    // rest in a panel on the right.
    if (wide) {
        pTop = ShellPanel(pClient, QStringLiteral("pTop"), clWhite, kBorderColor, false);
        topParent = pTop;
    }

    // The condition box.
    pSearchBox = ShellPanel(topParent, QStringLiteral("pSearchBox"), clWhite, kBorderColor, true);
    pCondCaption = ShellPanel(pSearchBox, QStringLiteral("pCondCaption"), kCaptionGrey, kBorderColor, false);
    pCondCaption->SetCaption(QStringLiteral("조회조건"));
    pCondCaption->SetFontColor(clWhite);
    const QStringList conditions{QStringLiteral("전체미수금"), QStringLiteral("전일미수금"), QStringLiteral("출고미수금")};
    for (int i = 0; i < 3; ++i) {
        // Padded to two digits, giving 01 to 03 as the end of the object names.
        const QString number = QStringLiteral("%1").arg(i + 1, 2, 10, QChar(u'0'));
        btnSearchCond[size_t(i)] = conditionButton(pSearchBox, QStringLiteral("btnSearchCond") + number);
        lblSearchCond[size_t(i)] = label(pSearchBox, QStringLiteral("lblSearchCond") + number, conditions[i]);
    }
    btnSearch = actionButton(pSearchBox, QStringLiteral("btnSearch"), QStringLiteral("조회"), kRed);
    btnSearch->OnClick = [this](TVoButton *) { btnSearchClick(); };

    // The button bar over the two lists.
    spButton = ShellPanel(pClient, QStringLiteral("spButton"), clWhite, kBorderColor, true);
    btnPrint01 = actionButton(spButton, QStringLiteral("btnPrint01"), QStringLiteral("인쇄"), kActionBlue);
    btnExcel01 = actionButton(spButton, QStringLiteral("btnExcel01"), QStringLiteral("엑셀저장"), kActionBlue);
    btnMsgSend01 = actionButton(spButton, QStringLiteral("btnMsgSend01"), QStringLiteral("문자전송"), kMsgGreen);
    btnPrint02 = actionButton(spButton, QStringLiteral("btnPrint02"), QStringLiteral("인쇄"), kActionBlue);
    btnExcel02 = actionButton(spButton, QStringLiteral("btnExcel02"), QStringLiteral("엑셀저장"), kActionBlue);
    btnMsgSend02 = actionButton(spButton, QStringLiteral("btnMsgSend02"), QStringLiteral("문자전송"), kMsgGreen);
    btnPrint01->OnClick = [this](TVoButton *) { btnPrint01Click(); };
    btnPrint02->OnClick = [this](TVoButton *) { btnPrint02Click(); };
    btnExcel01->OnClick = [this](TVoButton *) { btnExcel01Click(); };
    btnExcel02->OnClick = [this](TVoButton *) { btnExcel02Click(); };
    btnMsgSend01->OnClick = [this](TVoButton *) { btnMsgSend01Click(); };
    btnMsgSend02->OnClick = [this](TVoButton *) { btnMsgSend02Click(); };

    // The two lists.
    cxGrid01 = new TGridView(pClient, true);
    cxGrid01->setObjectName(QStringLiteral("cxGrid01"));
    cxGrid01->setModel(m_customers);
    cxGrid01->SetCellDelegate(new ChosenCustomerDelegate(cxGrid01));
    cxGrid01->SetNoRows(TGridNoRows::Centred);
    cxGrid01->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid01->setSelectionMode(QAbstractItemView::NoSelection);
    // A bar that is always there keeps the room for the columns the same however many rows are
    // loaded.
    cxGrid01->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The customer's number stands on a second line under the name, so cells must be able to show
    // more than one line.
    cxGrid01->setWordWrap(true);
    cxGrid01->horizontalHeader()->setSectionsMovable(false);
    cxGrid01->verticalHeader()->hide();
    connect(cxGrid01, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        // Acted upon once the grid has finished its own handling of the click.
        const int row = index.row();
        QTimer::singleShot(0, this, [this, row] { customerClicked(row); });
    });

    cxGrid02 = new TLaundryGarmentGrid(m_goods, pClient);
    cxGrid02->setObjectName(QStringLiteral("cxGrid02"));
    // The wide design alone has a column that stands for the whole reception, its date.
    cxGrid02->SetReceptionFields(wide ? QList<TGarmentField>{TGarmentField::RecvTime} : QList<TGarmentField>{});
    connect(cxGrid02, &TLaundryGarmentGrid::CellClicked, this, &TfLaundryIntrOutstandingAmt::goodsClicked);
    connect(cxGrid02, &TLaundryGarmentGrid::PhotoButtonClicked, this, &TfLaundryIntrOutstandingAmt::photoClicked);
    // The figures follow each change of the choice through this signal, so the click handler and
    // the two buttons for choosing all or none do not update them themselves.
    connect(m_goods, &TLaundryGarmentModel::ChoiceChanged, this, &TfLaundryIntrOutstandingAmt::CalcChoiceSummary);

    // The choice panel and the payment.
    QWidget *choiceParent = topParent;
    if (!wide) {
        pRight = ShellPanel(pClient, QStringLiteral("pRight"), clWhite, kBorderColor, false);
        pRightHeader = ShellPanel(pRight, QStringLiteral("pRightHeader"), kRed, kBorderColor, true);
        pRightHeader->SetCaption(QStringLiteral("합계"));
        pRightHeader->SetFontColor(clWhite);
        choiceParent = pRight;
    }
    const QStringList captions = wide ? QStringList{"선택수량", "전일미수금", "출고미수금", "총미수"}
                                      : QStringList{"수량", "전일미수", "출고미수", "총미수액"};
    const char *const figureNames[4] = {"lblChoiceCount", "lblInAmt", "lblOutAmt", "lblTotalAmt"};
    std::array<TVoStaticText *, 4> figures{};
    for (int i = 0; i < 4; ++i) {
        auto *box = new TVoShapePanel(choiceParent);
        box->setObjectName(QStringLiteral("pChoice%1").arg(i + 1, 2, 10, QChar(u'0')));
        box->SetColor(clWhite);
        box->SetBorderColor(kBorderColor);
        // The wide boxes stand apart with rounded corners; those in the normal design's side panel
        // are square.
        box->SetRadius(wide ? 2 : 0);
        pChoice[size_t(i)] = box;
        // The caption on the box's header band (wide) or above its figure (normal).
        TVoStaticText *caption = label(box, QStringLiteral("lblChoiceCaption%1").arg(i + 1), captions[i],
                                       wide ? kWideHeaders[i] : clWhite);
        caption->SetAlignment(taCenter);
        caption->SetFontColor(wide ? clWhite : kAmountRed);
        lblChoiceCaption[size_t(i)] = caption;
        figures[size_t(i)] = label(box, QString::fromLatin1(figureNames[i]), QStringLiteral("0"));
        figures[size_t(i)]->SetAlignment(taCenter);
        figures[size_t(i)]->SetFontColor(wide ? clBlack : kAmountRed);
    }
    // The named members point to the same labels as the array, so their order must follow
    // figureNames.
    lblChoiceCount = figures[0];
    lblInAmt = figures[1];
    lblOutAmt = figures[2];
    lblTotalAmt = figures[3];
    btnOK = actionButton(choiceParent, QStringLiteral("btnOK"), QStringLiteral("결제완료"), kRed);
    btnOK->OnClick = [this](TVoButton *) { btnOKClick(); };
    // The wide design has no side panel and puts these two at the right end of the button bar.
    QWidget *choiceButtons = wide ? static_cast<QWidget *>(spButton) : pRight;
    btnChoiceAll = greyButton(choiceButtons, QStringLiteral("btnChoiceAll"), QStringLiteral("전체선택"));
    btnCancelChoice = greyButton(choiceButtons, QStringLiteral("btnCancelChoice"), QStringLiteral("선택취소"));
    btnChoiceAll->OnClick = [this](TVoButton *) { m_goods->SetAllChoice(true); };
    btnCancelChoice->OnClick = [this](TVoButton *) { m_goods->SetAllChoice(false); };

    // The summary row.
    pSummery = ShellPanel(pClient, QStringLiteral("pSummery"), clWhite, kBorderColor, false);
    const QString count = wide ? QStringLiteral("건수") : QStringLiteral("건");
    // The first three captions belong to the customer totals, the last three to the goods totals.
    // layoutTotals picks its half by a start index of 0 or 3, so this order and that of totalNames
    // must stay the same.
    const QStringList units{count, "전일", "출고", count, "전일", "출고"};
    const char *const totalNames[6] = {"edCustomerTotalCount", "edCustomerTotalInAmt", "edCustomerTotalOutAmt",
                                       "edLaundryTotalCount",  "edLaundryTotalInAmt",  "edLaundryTotalOutAmt"};
    std::array<TVoStaticText *, 6> totals{};
    for (int i = 0; i < 6; ++i) {
        auto *caption = ShellPanel(pSummery, QStringLiteral("pSummaryCaption%1").arg(i + 1), kSummaryCaption, kBorderColor, true);
        caption->SetCaption(units[i]);
        caption->SetFontColor(clBlack);
        pSummaryCaption[size_t(i)] = caption;
        totals[size_t(i)] = LaundryLook::ValueCell(pSummery, QString::fromLatin1(totalNames[i]), QStringLiteral("0"));
        totals[size_t(i)]->SetAlignment(taRightJustify);
    }
    edCustomerTotalCount = totals[0];
    edCustomerTotalInAmt = totals[1];
    edCustomerTotalOutAmt = totals[2];
    edLaundryTotalCount = totals[3];
    edLaundryTotalInAmt = totals[4];
    edLaundryTotalOutAmt = totals[5];
}

TfLaundryIntrOutstandingAmt::~TfLaundryIntrOutstandingAmt()
{
    // Tells the message target that this child screen is gone.
    PostWindowMessage(ScreenLook::DefaultMessageTarget(this), UM_CHILD_CLOSED);
}

// ---- conditions and loading -----------------------------------------------------------------

void TfLaundryIntrOutstandingAmt::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first showing resets the condition and loads; showing the screen again keeps the
    // lists and the choice.
    if (!AFirst)
        return;
    AFirst = false;
    InitSearchCondition();
    m_customers->Clear();
    m_goods->Clear();
    ClearCustomerSummary();
    ClearLaundrySummary();
    ClearChoiceSummary();
    if (ARun)
        return;
    RunGuard running(ARun);
    ShowIngBox(QString());
    SelectCustomer();
    // The shared arguments are emptied after the first load, so that nothing later takes them for
    // its own.
    ClearArgs(gArgs);
    CloseIngBox();
}

void TfLaundryIntrOutstandingAmt::InitSearchCondition()
{
    // Pressing the first button releases the other two of its group.
    btnSearchCond[0]->SetDown(true);
}

TCondition TfLaundryIntrOutstandingAmt::Condition() const
{
    // All is what remains when neither of the two narrower buttons is pressed.
    return btnSearchCond[1]->Down() ? TCondition::InShop : btnSearchCond[2]->Down() ? TCondition::Released : TCondition::All;
}

qint64 TfLaundryIntrOutstandingAmt::ChosenCustomerId() const
{
    const int row = m_customers->ChosenRow();
    // 0 means that nobody is chosen; PreparePayment refuses checked garments under that id.
    return row < 0 ? 0 : m_customers->Row(row).Id;
}

void TfLaundryIntrOutstandingAmt::btnSearchClick()
{
    if (ARun)
        return;
    // Holds ARun until the function returns, so a second click during the load does nothing.
    RunGuard running(ARun);
    ShowIngBox(QString());
    // Both lists and all figures are emptied before the query: if it fails, the screen stays empty
    // and does not show rows found under another condition.
    m_customers->Clear();
    m_goods->Clear();
    ClearChoiceSummary();
    ClearCustomerSummary();
    ClearLaundrySummary();
    SelectCustomer();
    CloseIngBox();
}

void TfLaundryIntrOutstandingAmt::SelectCustomer()
{
    try {
        // The query finishes before LoadCustomerList touches the screen. A failure is reported
        // here and does not reach the caller, which can go on to close its busy box.
        LoadCustomerList(IntrOutstanding::SelectCustomer(Condition()));
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, UnitName(), QStringLiteral("SelectCustomer"), 0, e);
    }
}

void TfLaundryIntrOutstandingAmt::LoadCustomerList(const TDBHashMapList &rows)
{
    ClearCustomerSummary();
    ClearLaundrySummary();
    ClearChoiceSummary();
    // The new list starts with nobody chosen, so garments of the former customer would belong to
    // no marked row.
    m_goods->Clear();
    m_customers->Load(rows);
    // The customer list's least width follows its rows' phone numbers and amounts.
    FormRealign();
    // Taken from the loaded model, so the figures describe the rows on screen.
    setFigure(edCustomerTotalCount, m_customers->RowCount());
    setFigure(edCustomerTotalInAmt, m_customers->TotalInAmt());
    setFigure(edCustomerTotalOutAmt, m_customers->TotalOutAmt());
}

void TfLaundryIntrOutstandingAmt::SelectOutstandingAmt(qint64 customerId)
{
    // The goods of the customer chosen before never stay under a newly chosen one, not even when
    // this load fails.
    m_goods->Clear();
    ClearLaundrySummary();
    ClearChoiceSummary();
    try {
        // The condition is read from the buttons at this moment, not remembered from the last
        // search.
        m_goods->LoadOutstanding(IntrOutstanding::SelectOutstandingAmt(customerId, Condition()));
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, UnitName(), QStringLiteral("SelectOutstandingAmt"), 0, e);
        // The list and its totals were emptied above and stay so, which also leaves nothing to
        // pay.
        return;
    }
    // Summed per garment: in the wide design a garment with three lines counts once, with its
    // remainder taken once.
    const TTabSums listed = m_goods->Listed();
    setFigure(edLaundryTotalCount, listed.Garments);
    setFigure(edLaundryTotalInAmt, listed.InAmt);
    setFigure(edLaundryTotalOutAmt, listed.OutAmt);
}

// ---- summaries ------------------------------------------------------------------------------

void TfLaundryIntrOutstandingAmt::CalcChoiceSummary()
{
    const TTabSums chosen = m_goods->Chosen();
    // The choice shows pieces, while the summary row under the list counts garments; a garment
    // received with a quantity of 3 is one there and three here.
    setFigure(lblChoiceCount, chosen.Pieces);
    setFigure(lblInAmt, chosen.InAmt);
    setFigure(lblOutAmt, chosen.OutAmt);
    setFigure(lblTotalAmt, chosen.Unpaid());
    // Repaints the whole visible list, so that cells of the same garment or reception change their
    // look together.
    cxGrid02->viewport()->update();
}

void TfLaundryIntrOutstandingAmt::ClearChoiceSummary()
{
    // Goes through setFigure so that the stored number is reset along with the text.
    for (TVoStaticText *figure : {lblChoiceCount, lblInAmt, lblOutAmt, lblTotalAmt})
        setFigure(figure, 0);
}

void TfLaundryIntrOutstandingAmt::ClearCustomerSummary()
{
    for (TVoStaticText *figure : {edCustomerTotalCount, edCustomerTotalInAmt, edCustomerTotalOutAmt})
        setFigure(figure, 0);
}

void TfLaundryIntrOutstandingAmt::ClearLaundrySummary()
{
    for (TVoStaticText *figure : {edLaundryTotalCount, edLaundryTotalInAmt, edLaundryTotalOutAmt})
        setFigure(figure, 0);
}

// ---- choosing -------------------------------------------------------------------------------

void TfLaundryIntrOutstandingAmt::customerClicked(int row)
{
    // The call comes a moment after the click, and the list may have been reloaded or shortened by
    // then, so the row is checked again.
    if (ARun || row < 0 || row >= m_customers->RowCount())
        return;
    // Marked before the load: even if the load fails, the marked customer is the one payment,
    // printing and messages refer to, with an empty goods list beside it.
    m_customers->Choose(row);
    RunGuard running(ARun);
    ShowIngBox(QString());
    SelectOutstandingAmt(m_customers->Row(row).Id);
    CloseIngBox();
}

void TfLaundryIntrOutstandingAmt::goodsClicked(int row, int column)
{
    // While ARun is set the list may be about to be replaced, so a choice made now would be lost.
    if (ARun || row < 0 || row >= m_goods->RowCount())
        return;
    // The column decides how far the choice reaches: the garment, or the whole reception on the
    // wide design's date.
    m_goods->ToggleGroupChoice(row, column, false);
}

void TfLaundryIntrOutstandingAmt::photoClicked(int row)
{
    if (ARun || row < 0 || row >= m_goods->RowCount())
        return;
    if (!m_wide) {
        // The normal design's goods name is a cell like the others.
        goodsClicked(row, m_goods->ColumnOf(TGarmentField::GoodName));
        return;
    }
    // A copy, because the reload after a photo change replaces the model's rows and would leave a
    // reference pointing at nothing.
    const TLaundryGarmentRow garment = m_goods->Row(row);
    const int chosen = m_customers->ChosenRow();
    // The garment row supplies the customer's id, the chosen customer row the name; with nobody
    // chosen the name is empty.
    const QString name = chosen < 0 ? QString() : m_customers->Row(chosen).Name;
    // The callback reloads by the garment's own customer id, copied into it so that it does not
    // depend on this function's variables. The reload drops the choice of garments.
    ChangeGarmentPhotos(int(garment.CustomerId), name, garment.LaundryImageIdx, garment.LaundryGoodIdx, ARun, UnitName(),
                        [this, customer = garment.CustomerId] { SelectOutstandingAmt(customer); });
}

// ---- payment --------------------------------------------------------------------------------

void TfLaundryIntrOutstandingAmt::btnOKClick()
{
    if (ARun)
        return;
    try {
        // PreparePayment has already shown why it refuses, so an empty result ends here without a
        // second message.
        const std::optional<LaundryPayment::THandOver> handOver = PreparePayment(*m_goods, ChosenCustomerId());
        if (!handOver)
            return;
        // Control returns once the dialog has closed; ARun is taken later, for the reload alone.
        const int result = ShowPaymentInfo02(handOver->CustomerId, handOver->InAmt, handOver->OutAmt, handOver->GoodCount,
                                             handOver->Goods, kPaymentScreen);
        if (result != mrOk)
            return; // nothing paid; the choice stays
        // The paid garments leave the list at once, whatever the reload of the customers does.
        m_goods->Clear();
        ClearLaundrySummary();
        ClearChoiceSummary();
        RunGuard running(ARun);
        // Loading the customers again brings their reduced totals and drops those who no longer
        // owe under the condition. Nobody is chosen afterwards, so the next payment begins with a
        // click on a customer.
        SelectCustomer();
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, UnitName(), QStringLiteral("btnOKClick"), 0, e);
    }
}

// ---- printing, messages, Excel --------------------------------------------------------------

void TfLaundryIntrOutstandingAmt::btnPrint01Click()
{
    // An empty list has no debtors to print, so the printer is not even opened.
    if (ARun || m_customers->RowCount() == 0)
        return;
    RunGuard running(ARun);
    ShowIngBox(QString());
    try {
        TPrinterControl printer;
        // The print is given the condition and not the listed rows.
        PrintDebtors(printer, Condition());
    } catch (const std::exception &e) {
        // A failed print is written to the log without a message box, and the busy box is still
        // closed below.
        WriteLog(exceptionMessage(e), UnitName(), QStringLiteral("btnPrint01Click"));
    }
    CloseIngBox();
}

void TfLaundryIntrOutstandingAmt::btnPrint02Click()
{
    if (ARun || m_goods->RowCount() == 0)
        return;
    try {
        TPrinterControl printer;
        // The customer's id and the condition select the printed lines; the choice of garments has
        // no influence on them.
        PrintGoods(printer, ChosenCustomerId(), Condition());
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), UnitName(), QStringLiteral("btnPrint02Click"));
    }
}

void TfLaundryIntrOutstandingAmt::btnMsgSend01Click()
{
    if (ARun)
        return;
    QList<TMsgSendList> recipients = m_customers->DebtorRecipients();
    if (recipients.isEmpty()) {
        // This also appears when the list is empty, since no rows give no recipients.
        ShowMessage(NoMessageableCustomer(), kAlertError, 0);
        return;
    }
    OpenMsgSendWith(recipients);
}

void TfLaundryIntrOutstandingAmt::btnMsgSend02Click()
{
    // Count and amounts are read back from the summary row, as SelectOutstandingAmt stored them
    // there. With nobody chosen the row is -1 and GoodsRecipient returns nothing, so the click
    // ends without a message.
    const std::optional<TMsgSendList> one =
        m_customers->GoodsRecipient(m_customers->ChosenRow(), edLaundryTotalCount->Value1.toLongLong(),
                                    edLaundryTotalInAmt->Value1.toLongLong(), edLaundryTotalOutAmt->Value1.toLongLong());
    if (!one)
        return;
    // The message screen takes a list, here with a single entry.
    QList<TMsgSendList> recipients{*one};
    OpenMsgSendWith(recipients);
}

void TfLaundryIntrOutstandingAmt::btnExcel01Click()
{
    // The naming function is passed on uncalled, so the time in the name is that of the export and
    // no name is built for an empty list.
    askAndExport(cxGrid01, m_customers->RowCount(), CustomerExcelFileName);
}

void TfLaundryIntrOutstandingAmt::btnExcel02Click()
{
    askAndExport(cxGrid02, m_goods->RowCount(), GoodsExcelFileName);
}

void TfLaundryIntrOutstandingAmt::askAndExport(QWidget *grid, int rowCount, QString (*proposedName)(const QDateTime &now))
{
    if (ARun || rowCount == 0)
        return;
    const QString fileName = AskExcelFileName(this, proposedName(ClockNow()));
    // An empty name means that the save dialog was cancelled.
    if (!fileName.isEmpty())
        exportGrid(grid, fileName);
}

bool TfLaundryIntrOutstandingAmt::ExportCustomersTo(const QString &fileName)
{
    // Writes straight to the given file, without the dialog and without askAndExport's tests for a
    // running load or an empty list.
    return exportGrid(cxGrid01, fileName);
}

bool TfLaundryIntrOutstandingAmt::ExportGoodsTo(const QString &fileName)
{
    return exportGrid(cxGrid02, fileName);
}

bool TfLaundryIntrOutstandingAmt::exportGrid(QWidget *grid, const QString &fileName)
{
    // The cast is not checked at run time, so a caller may pass nothing but a table view; both
    // grids are one.
    return ExportGridWithNotice(static_cast<QTableView *>(grid), fileName, windowTitle(), UnitName(),
                                QStringLiteral("ExcelExport"));
}

// ---- events and layout ----------------------------------------------------------------------

bool TfLaundryIntrOutstandingAmt::event(QEvent *event)
{
    // A size or move message handled by the realignment stops here, and anything else takes the
    // normal way.
    return RealignOnSizeMove(this, event, [this] { FormRealign(); }, UnitName()) || QWidget::event(event);
}

void TfLaundryIntrOutstandingAmt::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    AFirstResize = false;
    FormRealign();
}

void TfLaundryIntrOutstandingAmt::FormRealign()
{
    // Lays out everything from the current size, so it can be called at any time and in any
    // number. It runs on each resize and again after a customer load, when the columns may need
    // another width. Fonts come before the geometry, because label and column widths are measured
    // with them.
    const int points = GetFontSize(13, 13, 15);
    setFont(TextFont(QStringLiteral("맑은 고딕"), points));
    pTitle->setGeometry(0, 0, width(), ScaleHeight(35));
    // A square as high as the title, flush with its right end.
    btnSysClose->setGeometry(pTitle->width() - pTitle->height(), 0, pTitle->height(), pTitle->height());
    // The floor of 0 keeps a window smaller than its title bar from giving negative sizes; the
    // inner sizes below are floored likewise.
    pClient->setGeometry(0, pTitle->height(), width(), std::max(height() - pTitle->height(), 0));
    const QMargins pad(ScaleWidth(10), ScaleHeight(5), ScaleWidth(10), ScaleHeight(10));
    const int w = std::max(pClient->width() - pad.left() - pad.right(), 0);
    const int h = std::max(pClient->height() - pad.top() - pad.bottom(), 0);

    for (QWidget *widget : {static_cast<QWidget *>(cxGrid01), static_cast<QWidget *>(cxGrid02)})
        widget->setFont(TextFont(points));
    // layoutConditions measures the captions with this font, so it must be set by then.
    for (TVoStaticText *l : lblSearchCond)
        l->setFont(TextFont(points));
    pCondCaption->setFont(TextFont(points, true));

    if (m_wide)
        layoutWide(pad.left(), pad.top(), w, h);
    else
        layoutNormal(pad.left(), pad.top(), w, h);
    AFirstRealign = false;
}

namespace {

// The condition row inside the search box: caption, the three conditions, "조회"; returns its end.
int layoutConditions(TVoShapePanel *caption, const std::array<TVoButton *, 3> &buttons,
                     const std::array<TVoStaticText *, 3> &labels, TVoButton *search, int rowHeight)
{
    // A row of 39 gives 31 here and check buttons of 25, placed 7 from the top.
    const int inner = rowHeight - 8;
    caption->setGeometry(0, 0, ScaleWidth(90), rowHeight);
    int x = caption->width() + 6;
    const int check = inner - 6;
    for (size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->setFont(IconFont(GetFontSize(15, 15, 16)));
        buttons[i]->setGeometry(x, (rowHeight - check) / 2, check, check);
        x += check + 3;
        // Measured from the caption, so a longer text or larger font moves the next button along
        // and is not cut.
        const int lw = QFontMetrics(labels[i]->font()).horizontalAdvance(labels[i]->Caption()) + 8;
        labels[i]->setGeometry(x, 4, lw, inner);
        x += lw + 6;
    }
    search->setGeometry(x, 4, ScaleWidth(80), inner);
    // This is the last pixel the button covers, since Qt's right() is x plus width minus 1;
    // layoutWide adds its spacing to it.
    return search->geometry().right();
}

// The six summary boxes of one list: caption and value side by side, `box` wide each, 5 apart.
void layoutTotals(const std::array<TVoShapePanel *, 6> &captions, const std::array<TVoStaticText *, 3> &values,
                  int first, int x, int box, int height)
{
    // The caption never takes more than half a box, which leaves the value some room when the list
    // is narrow.
    const int captionWidth = std::min(ScaleWidth(45), box / 2);
    for (int i = 0; i < 3; ++i) {
        const int bx = x + i * (box + 5);
        captions[size_t(first + i)]->setFont(TextFont(GetFontSize(13, 13, 15)));
        captions[size_t(first + i)]->setGeometry(bx, 5, captionWidth, height);
        values[size_t(i)]->setFont(TextFont(GetFontSize(13, 13, 15)));
        // The value starts one pixel inside the caption so their borders coincide, and the extra
        // pixel in its width makes the pair exactly `box` wide.
        values[size_t(i)]->setGeometry(bx + captionWidth - 1, 5, box - captionWidth + 1, height);
    }
}

// The wide design's running number keeps its width; the other columns share the rest.
void fitColumns(TGridView *grid, const QList<int> &widths, bool wide)
{
    QList<TGridColumnWidth> columns;
    for (int c = 0; c < widths.size(); ++c) {
        TGridColumnWidth column;
        column.Column = c;
        column.Width = ScaleWidth(widths[c]);
        // Column 0 is the running number in the wide design but the name in the normal one, hence
        // the test for both.
        column.Fixed = wide && c == 0;
        // The name (its number under it), the phone number and the amounts are never cut.
        column.Whole = c >= (wide ? 1 : 0);
        columns.append(column);
    }
    // The columns divide the grid's width in proportion to these widths, within the limits set
    // above.
    grid->SetColumnWidths(columns, TGridFit::Share);
}

} // namespace

int TfLaundryIntrOutstandingAmt::customerListWidth(int designed)
{
    // The customer list takes its share of the width, and more where its columns at their
    // narrowest and its scroll bar need it: every column stays in sight, the garment list beside
    // it giving the room.
    fitColumns(cxGrid01, m_customers->DesignWidths(), m_wide);
    // Read after the columns are set, since the least width depends on them. Both layouts make the
    // grid 2 narrower than the returned width, and the 2 added here restores exactly what the
    // columns need.
    return std::max(designed, cxGrid01->LeastWidth() + 2);
}

void TfLaundryIntrOutstandingAmt::placeActionButtons(int customerWidth, int height)
{
    const int action = ScaleWidth(80);
    // With an action width of 80 the buttons start at 5, 89 and 173; the second group repeats this
    // from the edge of the goods list, so each group stands over its own list.
    int bx = 5;
    for (TVoButton *button : {btnPrint01, btnExcel01, btnMsgSend01}) {
        button->setGeometry(bx, 4, action, height);
        bx += action + 4;
    }
    bx = customerWidth + 5;
    for (TVoButton *button : {btnPrint02, btnExcel02, btnMsgSend02}) {
        button->setGeometry(bx, 4, action, height);
        bx += action + 4;
    }
}

void TfLaundryIntrOutstandingAmt::layoutNormal(int x, int y, int w, int h)
{
    const int rowHeight = ScaleHeight(39);
    const int inner = rowHeight - 8;
    pSearchBox->setGeometry(x, y, w, rowHeight);
    layoutConditions(pCondCaption, btnSearchCond, lblSearchCond, btnSearch, rowHeight);

    // Of a width of 1000 the customers get 350, the side panel 140 and the goods 510. If the
    // customer columns need 400, the goods shrink to 460 and the side panel keeps its 140.
    const int customerWidth = customerListWidth(w * 35 / 100);
    const int rightWidth = w * 14 / 100;
    const int goodsWidth = w - customerWidth - rightWidth;
    // Moved up by one pixel so that the bar and the condition box share a border.
    spButton->setGeometry(x, y + rowHeight - 1, w, rowHeight);
    placeActionButtons(customerWidth, inner);

    const int summaryHeight = TGrid::GetRowHeight() + 10;
    // Two rows that overlap by one pixel each, then the gap: with rows of 39 and a gap of 5 the
    // lists begin 81 below y.
    const int gridTop = y + 2 * rowHeight - 2 + ScaleHeight(5);
    // The lists take the height left above the summary row, and none when the window is too low.
    const int gridHeight = std::max(y + h - summaryHeight - gridTop, 0);
    cxGrid01->setGeometry(x, gridTop, customerWidth - 2, gridHeight);
    cxGrid02->setGeometry(x + customerWidth, gridTop, goodsWidth - 2, gridHeight);

    pRight->setGeometry(x + customerWidth + goodsWidth, gridTop, rightWidth, gridHeight);
    const int rw = pRight->width();
    pRightHeader->setFont(TextFont(GetFontSize(19, 19, 19)));
    pRightHeader->setGeometry(0, 0, rw, ScaleHeight(35));
    int ry = pRightHeader->height() + 4;
    for (size_t i = 0; i < pChoice.size(); ++i) {
        const int boxHeight = ScaleHeight(50);
        pChoice[i]->setGeometry(0, ry, rw, boxHeight);
        lblChoiceCaption[i]->setFont(TextFont(GetFontSize(15, 15, 15)));
        lblChoiceCaption[i]->setGeometry(1, 1, rw - 2, boxHeight / 2 - 1);
        // The same order as pChoice was built in: count, in shop, released, total.
        TVoStaticText *figure = i == 0 ? lblChoiceCount : i == 1 ? lblInAmt : i == 2 ? lblOutAmt : lblTotalAmt;
        figure->setFont(TextFont(GetFontSize(19, 19, 19), true));
        figure->setGeometry(1, boxHeight / 2, rw - 2, boxHeight / 2 - 1);
        ry += boxHeight + 4;
    }
    const int gap = ScaleHeight(5);
    btnOK->setFont(TextFont(GetFontSize(19, 19, 19), true));
    btnOK->setGeometry(0, ry + gap, rw, ScaleHeight(50));
    // Qt's bottom() is the last covered pixel, so 1 is added to reach the free one below.
    ry = btnOK->geometry().bottom() + 1 + gap;
    const int half = (rw - gap) / 2;
    btnChoiceAll->setGeometry(0, ry, half, inner);
    // Set from the right edge, so a pixel lost in halving widens the gap and the button still ends
    // flush with the panel.
    btnCancelChoice->setGeometry(rw - half, ry, half, inner);

    // Anchored to the bottom, independent of the height given to the lists.
    pSummery->setGeometry(x, y + h - summaryHeight, w, summaryHeight);
    // Three boxes with two gaps of 5: a list width of 350 gives 113 each, 349 in all.
    const int box = (customerWidth - 10) / 3;
    layoutTotals(pSummaryCaption, {edCustomerTotalCount, edCustomerTotalInAmt, edCustomerTotalOutAmt}, 0, 0, box,
                 TGrid::GetRowHeight());
    // The goods boxes match the customers' in width but shrink when the goods list has become too
    // narrow for three of them.
    layoutTotals(pSummaryCaption, {edLaundryTotalCount, edLaundryTotalInAmt, edLaundryTotalOutAmt}, 3, customerWidth,
                 std::min(box, (goodsWidth - 10) / 3), TGrid::GetRowHeight());
}

void TfLaundryIntrOutstandingAmt::layoutWide(int x, int y, int w, int h)
{
    const int rowHeight = ScaleHeight(39);
    const int inner = rowHeight - 8;
    // From a width of 1900 on, the boxes get wider spacing.
    const bool large = gStyleConfig.AppWidth > 1899;
    const int topHeight = ScaleHeight(80);
    const int lead = large ? 25 : 4, gap = large ? 10 : 4;
    pTop->setGeometry(x, y, w, topHeight);
    // The condition box keeps room for its conditions and "조회"; the four boxes and the payment
    // button share the rest, none wider than designed.
    const int conditionsEnd = layoutConditions(pCondCaption, btnSearchCond, lblSearchCond, btnSearch, rowHeight) + 6;
    // Five shares: four boxes and the payment button. At scale 1 with w 1000, conditionsEnd 500
    // and lead and gap 4, each gets (1000 - 500 - 4 - 16) / 5 = 96. With w 1600, lead 25 and gap
    // 10 the share of 207 is cut to 130.
    const int boxWidth = std::clamp((w - conditionsEnd - lead - 4 * gap) / 5, ScaleWidth(70), ScaleWidth(130));
    // The condition box takes what the boxes leave over: 500 in the first case above, 885 in the
    // second. It never becomes narrower than its own contents, even when the boxes have reached
    // their least width.
    const int searchWidth = std::max(w - (lead + 5 * boxWidth + 4 * gap), conditionsEnd);
    pSearchBox->setGeometry(0, 0, searchWidth, rowHeight);
    int bx = searchWidth + lead;
    const int header = ScaleHeight(28);
    for (size_t i = 0; i < pChoice.size(); ++i) {
        pChoice[i]->setGeometry(bx, 0, boxWidth, topHeight);
        lblChoiceCaption[i]->setFont(TextFont(GetFontSize(15, 18, 20)));
        lblChoiceCaption[i]->setGeometry(1, 1, boxWidth - 2, header);
        TVoStaticText *figure = i == 0 ? lblChoiceCount : i == 1 ? lblInAmt : i == 2 ? lblOutAmt : lblTotalAmt;
        figure->setFont(TextFont(GetFontSize(15, 18, 20), true));
        figure->setGeometry(1, header + 1, boxWidth - 2, topHeight - header - 2);
        bx += boxWidth + gap;
    }
    btnOK->setFont(TextFont(GetFontSize(15, 22, 25), true));
    // Takes the rest of the row, so it ends flush with the panel whatever the divisions rounded
    // off, and falls to 0 when no room is left.
    btnOK->setGeometry(bx, 0, std::max(w - bx, 0), topHeight);

    const int customerWidth = customerListWidth(w * 32 / 100);
    // There is no side panel here, so the goods list receives everything beside the customers.
    const int goodsWidth = w - customerWidth;
    spButton->setGeometry(x, y + topHeight + ScaleHeight(5), w, rowHeight);
    placeActionButtons(customerWidth, inner);
    const int action = ScaleWidth(80);
    int rx = w - 5;
    // Placed from right to left, so the button named first ends up outermost: cancelling at the
    // edge, choosing all to its left.
    for (TVoButton *button : {btnCancelChoice, btnChoiceAll}) {
        rx -= action;
        button->setGeometry(rx, 4, action, inner);
        rx -= 4;
    }

    const int summaryHeight = TGrid::GetRowHeight() + 10;
    // Measured from the placed button bar, so the bar must have its geometry before this line.
    const int gridTop = spButton->geometry().bottom() + 1 + ScaleHeight(5);
    const int gridHeight = std::max(y + h - summaryHeight - gridTop, 0);
    cxGrid01->setGeometry(x, gridTop, customerWidth - 2, gridHeight);
    cxGrid02->setGeometry(x + customerWidth, gridTop, goodsWidth, gridHeight);

    pSummery->setGeometry(x, y + h - summaryHeight, w, summaryHeight);
    // One width serves both halves; the goods totals begin where the goods list does, so each
    // group of figures stands under its own list.
    const int box = (customerWidth - 10) / 3;
    layoutTotals(pSummaryCaption, {edCustomerTotalCount, edCustomerTotalInAmt, edCustomerTotalOutAmt}, 0, 0, box,
                 TGrid::GetRowHeight());
    layoutTotals(pSummaryCaption, {edLaundryTotalCount, edLaundryTotalInAmt, edLaundryTotalOutAmt}, 3, customerWidth, box,
                 TGrid::GetRowHeight());
}
