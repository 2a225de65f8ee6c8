// The reception frame of the laundry screen: its controls, the life cycle, the tags, the
// garments added, the held reception and the hand-over to the payment. Its line edits and
// layout stand beside it (uLaundryRegisterEdits.cpp, uLaundryRegisterLayout.cpp).
#include "uLaundryRegisterFrame.h"

#include "uCustomerChoiceConfirm.h"
#include "uCustomerFrame01.h"
#include "uGoodChoice02.h"
#include "uGoodChoice03.h"
#include "uTagSetting.h"
#include "uGoodsPanel.h"
#include "uLaundry01Look.h"
#include "uReceptionGrid.h"
#include "uReceptionLook.h"

#include "orders/transactions/uPaymentInfo01.h"

#include "foundation/uClock.h"
#include "orders/reception/uReceptionReads.h"
#include "foundation/uErrorCode.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uShellMessages.h"
#include "foundation/uTolviaError.h"
#include "routines/uFunctionCustomer.h"
#include "foundation/uTagNumber.h"
#include "routines/uFunctionTag.h"
#include "foundation/uFunctionText.h"
#include "shell/uMain.h"
#include "uikit/uChildForms.h"
#include "uikit/uColorConverter.h"
#include "uikit/uCss.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <optional>

using namespace LaundryLook;
using ReceptionLook::ExecDialog;
using ReceptionLook::ReadStep;

namespace {

const QString kNoGoods = QStringLiteral("접수할 상품이 없습니다.\\n접수할 상품을 추가해 주시기 바랍니다.");
const QString kWithdrawn = QStringLiteral("탈퇴한 고객입니다.\\n탈퇴한 고객은 상품을 접수할 수 없습니다.");
const QString kHoldAsk = QStringLiteral("접수중인 상품이 있습니다.\\n임시저장 하시겠습니까?");
const QString kHeldOffer = QStringLiteral("임시저장된 접수정보가 있습니다.\\n접수정보를 불러오시겠습니까?");
// Used by the wide design alone, indexed like the captions: count, normal amount, discount, total.
// The constructor gives each colour to both fill and border of its caption, so the order here must
// follow the captions array.
const TColor kSummaryHeaders[4] = {RGBColor(141, 193, 83), RGBColor(59, 174, 218), RGBColor(237, 188, 59), RGBColor(238, 95, 91)};

// Reads a stored tag colour. Text that is empty, not hexadecimal or too large for 32 bits gives
// white, and of a longer value just the low 24 bits count: "FF00AA10" becomes 0x00AA10.
TColor colorOfHex(const QString &hex)
{
    bool ok = false;
    const uint value = hex.toUInt(&ok, 16);
    return ok && !hex.isEmpty() ? TColor(value & 0xFFFFFF) : clWhite;
}

// Keeps the raw number in Value1 beside the formatted caption, so the amount can be read back
// without parsing the separators out of the text.
void setAmount(TVoStaticText *label, qint64 value)
{
    label->Value1 = value;
    label->SetCaption(FormatAmount(value));
}

} // namespace

// Builds the controls of either design; sizes and positions come later from FormRealign and the
// layout methods. Pointers that belong to one design stay null in the other: pRight exists in the
// normal design, while pTop, spSummary and spNextTagNoMain exist in the wide one.
TfrmLaundryRegisterFrame::TfrmLaundryRegisterFrame(bool wide)
    : m_wide(wide), m_rows(wide ? QStringLiteral("TfrmLaundryRegisterFrame_Wide") : QStringLiteral("TfrmLaundryRegisterFrame"))
{
    setObjectName(wide ? QStringLiteral("frmLaundryRegisterFrame_Wide") : QStringLiteral("frmLaundryRegisterFrame"));
    setAutoFillBackground(true);
    // Asked anew at each call, so a change of user takes effect without rebuilding the frame.
    // Without a main form the user is an empty string.
    m_rows.SetCurrentUserSource([] { return fMain ? fMain->CurrentUserId() : QString(); });
    // Both callbacks capture this frame, which is why the destructor takes them away again.
    // OnChanged redraws grid and totals; OnTagPanelRefresh reads the next tag again.
    m_rows.OnChanged = [this] { rowsChanged(); };
    m_rows.OnTagPanelRefresh = [this] { SetTagPanel(); };

    QWidget *topParent = this;
    if (wide) {
        pTop = new TVoShapePanel(this);
        pTop->setObjectName(QStringLiteral("pTop"));
        pTop->SetBorderType(btNone);
        pTop->SetColor(gStyleConfig.FormColor);
        topParent = pTop;
    }
    frmCustomer01 = new TfrmCustomer01(topParent);

    cxGrid01 = new TReceptionGrid(&m_rows, this);
    cxGrid01->SetMessageTarget(this);
    cxGrid01->SetAutoHeight(wide);
    cxGrid01->OnCellClick = [this](int record, int column) { cxTable01CellClick(record, column); };
    // Emptying the grid runs without the running flag. The rows go first, then the sums are
    // computed over the empty model, and the next tag is read last, once no garment holds a number
    // any more.
    cxGrid01->OnDeleteAll = [this] {
        guarded(QStringLiteral("cxTable01MouseUp"), false, false, [this] {
            Table01Clear();
            m_rows.CalcChargeAndTotal();
            showTotals();
            SetTagPanel();
        });
    };
    if (wide)
        cxGrid01->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    const char *captions[4] = {"수량", "정상금액", "할인금액", wide ? "합계금액" : "합계"};
    TVoStaticText *values[4];
    // Stays null in the wide design, where the loop below makes a summary box for each total and
    // uses that as the parent instead.
    QWidget *totalsParent = nullptr;
    if (!wide) {
        pRight = new TVoShapePanel(this);
        pRight->setObjectName(QStringLiteral("pRight"));
        pRight->SetColor(clWhite);
        pRight->SetBorderColor(kBorderColor);
        pRight->SetBorderType(btRect);
        totalsParent = pRight;
        auto *header = new TVoShapePanel(pRight);
        header->setObjectName(QStringLiteral("pRightHeader"));
        header->SetCaption(QStringLiteral("합계"));
        header->SetColor(kOkColor);
        header->SetBorderColor(kBorderColor);
        header->SetFontColor(clWhite);
        // In the normal design the header takes index 0 of m_totalCaptions, so the four captions
        // follow at 1 to 4. In the wide design they stand at 0 to 3. Both layout methods and
        // FormRealign count on these positions.
        m_totalCaptions << header;
    }
    for (int i = 0; i < 4; ++i) {
        QWidget *parent = totalsParent;
        if (wide) {
            auto *box = new TVoShapePanel(pTop);
            box->setObjectName(QStringLiteral("spSummary%1").arg(i + 1));
            box->SetColor(clWhite);
            box->SetBorderColor(kBorderColor);
            box->SetBorderType(btRgn);
            box->SetRadius(2);
            spSummary[size_t(i)] = box;
            parent = box;
        }
        auto *caption = new TVoShapePanel(parent);
        caption->setObjectName(QStringLiteral("spTotalCaption%1").arg(i + 1));
        caption->SetCaption(QString::fromUtf8(captions[i]));
        caption->SetBorderType(wide ? btRgn : btNone);
        caption->SetRadius(2);
        caption->SetColor(wide ? kSummaryHeaders[i] : clWhite);
        caption->SetBorderColor(wide ? kSummaryHeaders[i] : clWhite);
        caption->SetFontColor(wide ? clWhite : kAmountColor);
        caption->SetAlignment(wide ? taCenter : taLeftJustify);
        caption->SetPadding(QMargins(6, 0, 6, 0));
        m_totalCaptions << caption;
        values[i] = new TVoStaticText(parent, QStringLiteral("0"));
        values[i]->SetAutoSize(false);
        values[i]->SetColor(clWhite);
        values[i]->SetFontColor(wide ? clBlack : kAmountColor);
        values[i]->SetAlignment(wide ? taCenter : taRightJustify);
        values[i]->SetPadding(QMargins(6, 0, 6, 0));
        values[i]->Value1 = 0;
    }
    // The labels are picked by position, so the order of the captions array decides which total
    // stands under which caption. Changing one without the other would show amounts under the
    // wrong heading.
    lblRegisterCount = values[0];
    lblRegisterAmount = values[1];
    lblRegisterDiscountAmt = values[2];
    lblRegisterTotalAmt = values[3];
    lblRegisterCount->setObjectName(QStringLiteral("lblRegisterCount"));
    lblRegisterAmount->setObjectName(QStringLiteral("lblRegisterAmount"));
    lblRegisterDiscountAmt->setObjectName(QStringLiteral("lblRegisterDiscountAmt"));
    lblRegisterTotalAmt->setObjectName(QStringLiteral("lblRegisterTotalAmt"));

    if (wide) {
        spNextTagNoMain = new QWidget(this);
        spNextTagNoMain->setObjectName(QStringLiteral("spNextTagNoMain"));
    }
    QWidget *okParent = wide ? static_cast<QWidget *>(pTop) : static_cast<QWidget *>(pRight);
    QWidget *laterParent = wide ? spNextTagNoMain : static_cast<QWidget *>(pRight);
    btnOK = FlatButton(okParent, QStringLiteral("btnOK"), wide ? QStringLiteral("접수완료") : QStringLiteral("결제"), kOkColor,
                       FontPoints(), true);
    // Value1 tells the three buttons apart: 0 here, 1 for btnPrint and 2 for btnNoPrint.
    // btnOKClick passes it to PaymentModeOf, so a changed number changes how the payment dialog
    // opens.
    btnOK->Value1 = 0;
    btnPrint = FlatButton(laterParent, QStringLiteral("btnPrint"), QStringLiteral("후불\\n(인쇄)"), kPrintColor, FontPoints(), true);
    btnPrint->Value1 = 1;
    btnNoPrint = FlatButton(laterParent, QStringLiteral("btnNoPrint"), QStringLiteral("후불\\n(미인쇄)"), kNoPrintColor,
                            FontPoints(), true);
    btnNoPrint->Value1 = 2;
    // One handler serves all three buttons. Single-line mode is off because two of the captions
    // hold a line break.
    for (TVoButton *button : {btnOK, btnPrint, btnNoPrint}) {
        button->SetSingleLine(false);
        button->OnClick = [this](TVoButton *sender) { btnOKClick(sender); };
    }

    // In the normal design the panel is a child of the frame itself, next to the grid, so
    // placeTagPanel can centre it in the grid's own coordinates and raise it above the grid.
    pTagNextTagNo = new TVoShapePanel(wide ? spNextTagNoMain : static_cast<QWidget *>(this));
    pTagNextTagNo->setObjectName(QStringLiteral("pTagNextTagNo"));
    pTagNextTagNo->SetColor(clWhite);
    pTagNextTagNo->SetBorderColor(kBorderColor);
    pTagNoL = new TVoShapePanel(pTagNextTagNo);
    pTagNoL->setObjectName(QStringLiteral("pTagNoL"));
    pTagNoL->SetCaption(QStringLiteral("다음 택번호"));
    pTagNoL->SetColor(kCaptionColor);
    pTagNoL->SetBorderColor(kBorderColor);
    pTagNoL->SetFontColor(clWhite);
    pTagColor = new TVoShapePanel(pTagNextTagNo);
    pTagColor->setObjectName(QStringLiteral("pTagColor"));
    pTagColor->SetBorderColor(kBorderColor);
    pTagColor->SetColor(clWhite);
    // This caption is a placeholder until SetTagPanel writes the real next number.
    lblTagNo = new TVoStaticText(pTagNextTagNo, wide ? QStringLiteral("00-00000") : QStringLiteral("01-000"));
    lblTagNo->setObjectName(QStringLiteral("lblTagNo"));
    lblTagNo->SetAutoSize(false);
    lblTagNo->SetColor(clWhite);
    lblTagNo->SetAlignment(taCenter);
    // The colour square and the number act as one touch area: eventFilter turns a mouse release on
    // either into lblTagNoClick.
    for (QWidget *touch : {static_cast<QWidget *>(pTagColor), static_cast<QWidget *>(lblTagNo)})
        touch->installEventFilter(this);

    cxPageControl1 = new TGoodsPanel(wide, this);
    cxPageControl1->OnGroupClick = [this](const QVariant &idx) { GoodGroupClick(idx); };
    cxPageControl1->OnGroupList = [this](const QVariant &idx) { ChooseGroupGoods(idx); };
    cxPageControl1->OnTieGroupClick = [this](const QVariant &idx) { btnTieGroupClick(idx); };
    cxPageControl1->OnGoodsSearch = [this] { GoodsSearch(); };
}

// m_rows is destroyed after this body has run. Dropping the callbacks first keeps a late change in
// the model from calling into a frame that is already being torn down.
TfrmLaundryRegisterFrame::~TfrmLaundryRegisterFrame()
{
    m_rows.OnChanged = nullptr;
    m_rows.OnTagPanelRefresh = nullptr;
}

QString TfrmLaundryRegisterFrame::UnitName() const
{
    return m_wide ? QStringLiteral("TfrmLaundryRegisterFrame_Wide") : QStringLiteral("TfrmLaundryRegisterFrame");
}

QWidget *TfrmLaundryRegisterFrame::FocusWidget()
{
    return cxGrid01;
}

// With runFlag set, a call made while ARun is already true is dropped silently, not queued.
// Without it ARun is neither tested nor set, so such a caller must do its own check, as btnOKClick
// does.
void TfrmLaundryRegisterFrame::guarded(const QString &routine, bool runFlag, bool busyBox, const std::function<void()> &work)
{
    if (runFlag && ARun)
        return;
    // Declared outside the try block so that the guard lasts to the end of the method. The handler
    // still counts as running while an error is shown and the busy box is closed.
    std::optional<RunGuard> guard;
    if (runFlag)
        guard.emplace(ARun);
    if (busyBox)
        ShowIngBox(QString());
    // The exception stops here, so the closing of the busy box below is reached after a failed
    // handler too. Callers get no result and cannot tell failure from success.
    try {
        work();
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, UnitName(), routine, 0, e);
    }
    if (busyBox)
        CloseIngBox();
}

// ---- life cycle ---------------------------------------------------------------------------

void TfrmLaundryRegisterFrame::SetParentForm(QWidget *parentForm)
{
    TLaundryTabFrame::SetParentForm(parentForm);
}

// Resets the customer, the question after a paid reception and the goods page. The garments and
// totals are left alone; Table01Clear and TotalClear handle those.
void TfrmLaundryRegisterFrame::FieldsClear()
{
    frmCustomer01->FieldsClear();
    AProcLaundry = false;
    cxPageControl1->SetPage(TGoodsPanel::pgGoodsA);
}

// rowsChanged brings the grid, the totals and the tag panel in line with the emptied model. In the
// normal design this makes the tag panel visible again.
void TfrmLaundryRegisterFrame::Table01Clear()
{
    m_rows.Clear();
    rowsChanged();
}

void TfrmLaundryRegisterFrame::TotalClear()
{
    for (TVoStaticText *label : {lblRegisterCount, lblRegisterAmount, lblRegisterDiscountAmt, lblRegisterTotalAmt})
        setAmount(label, 0);
}

void TfrmLaundryRegisterFrame::GoodGroupButtonClear()
{
    cxPageControl1->GoodGroupButtonClear();
}

// Runs at set-up and again whenever UM_EVENTS_CHANGED arrives, so it must stay repeatable. The
// results of the two ReadStep calls are not looked at: a false from one does not hold back the
// steps after it.
void TfrmLaundryRegisterFrame::SetBasicData()
{
    ReadStep(UnitName(), QStringLiteral("GoodGroundSelect"), [this] {
        cxPageControl1->SetGoodGroupButtons(ReceptionReads::GoodGroups({}));
    });
    ReadStep(UnitName(), QStringLiteral("TieGroupSelect"), [this] {
        cxPageControl1->SetTieGroupButtons(ReceptionReads::TieGroups());
    });
    SetTagPanel();
    EventSelect(m_rows.Events());
}

// Brings the view in line with the model after a change of rows. The model first gets the id and
// discount rate the customer panel holds now; then the grid and totals are drawn, and the tag
// panel is shown or hidden by the row count.
void TfrmLaundryRegisterFrame::rowsChanged()
{
    m_rows.SetCustomer(frmCustomer01->CustomerId(), frmCustomer01->DiscountRate());
    cxGrid01->Refresh();
    showTotals();
    placeTagPanel();
}

void TfrmLaundryRegisterFrame::showTotals()
{
    const TReceptionTotals &totals = m_rows.Totals();
    // With no rows the labels are set to zero directly, whatever the model's totals still hold.
    if (m_rows.RecordCount() == 0) {
        TotalClear();
        return;
    }
    setAmount(lblRegisterCount, totals.Count);
    setAmount(lblRegisterAmount, totals.NCharge);
    setAmount(lblRegisterDiscountAmt, totals.Discount);
    setAmount(lblRegisterTotalAmt, totals.RCharge);
}

bool TfrmLaundryRegisterFrame::event(QEvent *event)
{
    if (event->type() == TWindowMessageEvent::eventType()) {
        auto *message = static_cast<TWindowMessageEvent *>(event);
        if (message->Message == UM_GRID_MOUSE_UP) {
            // The grid packs two numbers into WParam: the column in the upper bits and the record
            // in the lower 16. Column 5 of record 3 arrives as 0x00050003, which is 327683. LParam
            // carries the part of the cell.
            gridMouseUp(int(message->WParam >> 16), int(message->WParam & 0xFFFF), int(message->LParam));
            return true;
        }
        if (message->Message == UM_EVENTS_CHANGED) {
            // Goods, sets or events were saved elsewhere: the buttons and events kept here are
            // read again, so the next reception offers what the shop keeps now.
            SetBasicData();
            return true;
        }
    }
    return TLaundryTabFrame::event(event);
}

bool TfrmLaundryRegisterFrame::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == pTagColor || watched == lblTagNo) && event->type() == QEvent::MouseButtonRelease) {
        // Queued, so the tag dialog opens after the release event has been dealt with and not from
        // inside the event filter. Returning true keeps the label or square from handling the
        // release itself.
        QMetaObject::invokeMethod(this, [this] { lblTagNoClick(); }, Qt::QueuedConnection);
        return true;
    }
    return TLaundryTabFrame::eventFilter(watched, event);
}

// ---- tags -------------------------------------------------------------------------------

void TfrmLaundryRegisterFrame::SetTagPanel()
{
    const TTagInfo tag = m_rows.GetNextTagNo(nullptr);
    lblTagNo->SetCaption(DisplayTagNo(tag.Tag_No, tag.Tag_Div));
    pTagColor->SetColor(colorOfHex(tag.Tag_Color));
    // Paints at once instead of waiting for the event loop, so the new number is visible even
    // while a longer handler is still running.
    lblTagNo->repaint();
}

void TfrmLaundryRegisterFrame::lblTagNoClick()
{
    if (ARun)
        return;
    TTagValues values;
    values.TagColor = ColorToHex(int(pTagColor->Color()));
    // The caption is the display form with hyphens, and the dialog works on the bare number:
    // "01-000" goes in as "01000". DisplayTagNo puts the hyphens back below.
    values.TagNo = lblTagNo->Caption().remove(u'-');
    values.ShowNotUseButton = false;
    // With TagUseDiv 0 the chosen number is saved in one series kept under "admin"; otherwise each
    // user has a series of their own. The same name is used for finding the free number and for
    // saving it, so the two cannot part.
    const QString user = gSystemConfig.TagUseDiv == 0 ? QStringLiteral("admin") : m_rows.CurrentUser();
    if (ShowTagSetting(values) != mrOk)
        return;
    pTagColor->SetColor(colorOfHex(values.TagColor));
    guarded(QString(), true, true, [&] {
        // The number that comes back, not the one typed, is both displayed and stored. Panel and
        // saved series therefore agree even when FreeSeriesTagNo returns another number.
        const QString number = m_rows.FreeSeriesTagNo(values.TagNo, user);
        lblTagNo->SetCaption(DisplayTagNo(number, gSystemConfig.TagDiv));
        TTagInfo tag;
        tag.User_Id = user;
        tag.Tag_No = number;
        tag.Tag_Color = values.TagColor;
        tag.Tag_Div = gSystemConfig.TagDiv;
        UpdateUserTagInfo(tag);
    });
}

void TfrmLaundryRegisterFrame::SetGoodTagNo(int record)
{
    const TReceptionRow &row = m_rows.Row(record);
    TTagValues values;
    // A garment without a colour opens the dialog with white.
    values.TagColor = row.IsNull(cxTagColor) ? QStringLiteral("FFFFFF") : row.Text(cxTagColor);
    values.TagNo = row.Text(cxTagNo).remove(u'-');
    // The marker for a garment without a tag is no number to edit, so the dialog starts empty. The
    // comparison comes after the hyphens are removed and therefore needs the bare form.
    if (values.TagNo == kTagNotUsed)
        values.TagNo.clear();
    values.ShowNotUseButton = true;
    const int result = ShowTagSetting(values);
    // The dialog's result is passed on as it is, cancel and "not used" included, and the model
    // decides what to change. A value above zero is a message code for a refused tag.
    const int refused = m_rows.SetGoodTagNo(record, result, values.TagNo, values.TagColor);
    if (refused > 0) {
        ShowCodeMessage(refused, 1, 0);
        return;
    }
    // The wide design keeps the next-tag panel in view beside the garments, so an accepted tag has
    // to be reflected there. In the normal design the panel is hidden as long as there are rows.
    if (refused == 0 && m_wide && result == mrOk)
        SetTagPanel();
}

// ---- adding garments ----------------------------------------------------------------------

bool TfrmLaundryRegisterFrame::customerConfirmed()
{
    // After a paid reception the next garment asks whether the same customer goes on.
    if (!AProcLaundry)
        return true;
    // On cancel AProcLaundry stays true, so the next garment asks again, and the main form is told
    // to open the customer search. Any other answer clears the flag, so the question comes once
    // per paid reception.
    if (ShowCustomerChoiceConfirm(int(frmCustomer01->CustomerId()), frmCustomer01->lblCustomerName->Caption()) == mrCancel) {
        PostWindowMessage(MainForm(), UM_CUSTOMER_SEARCH);
        return false;
    }
    AProcLaundry = false;
    return true;
}

void TfrmLaundryRegisterFrame::ColorChoiceForLast()
{
    // Works on whatever row stands last, so after several garments were added in one go the dialog
    // opens once, for the final one.
    if (gSystemConfig.ColorChoiceDiv == 1 && m_rows.RecordCount() > 0)
        ChoiceColorBrand(m_rows.RecordCount() - 1);
}

void TfrmLaundryRegisterFrame::GoodGroupClick(const QVariant &groupIdx)
{
    guarded(QStringLiteral("GoodGroupClick"), true, false, [&] {
        if (!customerConfirmed())
            return;
        // A group button names no particular good. The zeros make GoodSelect leave out the Idx
        // filter and take the one row the group read returns.
        if (!groupIdx.isNull())
            GoodSelect(groupIdx, 0, 0);
        ColorChoiceForLast();
    });
}

void TfrmLaundryRegisterFrame::addChosenGoods(const QMap<int, THashMap> &choice)
{
    // QMap runs in ascending key order, so the garments enter the grid by their key in the choice.
    // A missing Good_Idx or Good_Div counts as 0, and a Good_Idx of 0 leaves the pick to the
    // group, as in GoodGroupClick.
    for (const THashMap &good : choice)
        GoodSelect(good.GetVariant(QStringLiteral("Good_Group_Idx")), good.GetIntDef(QStringLiteral("Good_Idx"), 0),
                   int(good.GetIntDef(QStringLiteral("Good_Div"), 0)));
    ColorChoiceForLast();
}

void TfrmLaundryRegisterFrame::ChooseGroupGoods(const QVariant &groupIdx)
{
    guarded(QStringLiteral("ChooseGroupGoods"), true, false, [&] {
        // Asked before the choice dialog opens, so nobody picks goods that would then be dropped
        // because the customer changes.
        if (!customerConfirmed())
            return;
        QMap<int, THashMap> choice;
        if (ShowGoodChoice(int(groupIdx.toLongLong()), true, choice) == mrOk)
            addChosenGoods(choice);
    });
}

void TfrmLaundryRegisterFrame::GoodsSearch()
{
    guarded(QStringLiteral("GoodsSearch"), true, false, [&] {
        QMap<int, THashMap> choice;
        if (ShowGoodSearch(choice) == mrOk)
            addChosenGoods(choice);
    });
}

void TfrmLaundryRegisterFrame::btnTieGroupClick(const QVariant &tieGroupIdx)
{
    guarded(QStringLiteral("btnTieGroupClick"), true, false, [&] {
        if (!tieGroupIdx.isNull())
            TieListSelect(tieGroupIdx);
    });
}

// Reads one good and appends it as a garment line. A goodIdx above 0 narrows the read to that
// good; with 0 the limit of 1 settles which good of the group is taken.
void TfrmLaundryRegisterFrame::GoodSelect(const QVariant &groupIdx, qint64 goodIdx, int goodDiv)
{
    TDBHashMapList rows;
    TDBHashMap parameter{{QStringLiteral("Group_Idx"), groupIdx}, {QStringLiteral("Status"), 0}, {QStringLiteral("Limit"), 1}};
    if (goodIdx > 0)
        parameter.Add(QStringLiteral("Idx"), goodIdx);
    // A failed read and an empty answer end the same way: no line is added and the customer in the
    // model stays as it was.
    if (!ReadStep(UnitName(), QStringLiteral("GoodSelect"),
                  [&] { rows = ReceptionReads::Goods(parameter); })
        || rows.isEmpty())
        return;
    // The discount rate has to be in the model before the line is added, so that the line is
    // reckoned for the customer shown now and not for an earlier one.
    m_rows.SetCustomer(frmCustomer01->CustomerId(), frmCustomer01->DiscountRate());
    m_rows.AddGoodLine(rows, goodDiv);
    cxGrid01->FocusLastRecord();
    if (m_wide)
        SetTagPanel();
}

void TfrmLaundryRegisterFrame::TieListSelect(const QVariant &tieGroupIdx)
{
    TDBHashMapList rows;
    if (!ReadStep(UnitName(), QStringLiteral("TieListSelect"), [&] {
            rows = ReceptionReads::TieList(tieGroupIdx);
        }))
        return;
    // As in GoodSelect, customer and rate go in before the lines. The whole set is handed over in
    // one call.
    m_rows.SetCustomer(frmCustomer01->CustomerId(), frmCustomer01->DiscountRate());
    m_rows.AddTieGoodLines(rows);
}

// ---- held reception -----------------------------------------------------------------------

void TfrmLaundryRegisterFrame::SaveTmpTable()
{
    // The cheap checks and the question come in a fixed order: a customer must be chosen and
    // active, then there must be rows, and just then is the user asked. An id of 0 or less never
    // reaches IsActiveCustomer.
    const qint64 customerId = frmCustomer01->CustomerId();
    try {
        if (customerId <= 0 || !IsActiveCustomer(customerId))
            return;
    } catch (const std::exception &e) {
        // A failed customer check is logged without a message box, and nothing is held.
        WriteLog(exceptionMessage(e), UnitName(), QStringLiteral("SaveTmpTable"));
        return;
    }
    if (m_rows.RecordCount() == 0 || ShowMsgBox(kHoldAsk) != mrOk)
        return;
    guarded(QStringLiteral("InsertTmp"), true, true, [this] { InsertTmp(); });
}

void TfrmLaundryRegisterFrame::InsertTmp()
{
    // TmpRows is built from the model, so the customer is set first to tie the held rows to the
    // one on screen.
    m_rows.SetCustomer(frmCustomer01->CustomerId(), frmCustomer01->DiscountRate());
    HeldReception::Insert(m_rows.TmpRows());
}

void TfrmLaundryRegisterFrame::SelectTmp()
{
    const qint64 customerId = frmCustomer01->CustomerId();
    try {
        // Loads before it deletes. If reading or refilling throws, the delete is skipped and the
        // held rows remain for another visit. If the user declines the offer, they are deleted all
        // the same, so the question is not repeated.
        const TDBHashMapList rows = HeldReception::Select(customerId);
        if (!rows.isEmpty() && ShowMsgBox(kHeldOffer) == mrOk)
            SetTmpData(rows);
        HeldReception::Delete(customerId);
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), UnitName(), QStringLiteral("SelectTmp"));
    }
}

void TfrmLaundryRegisterFrame::SetTmpData(const TDBHashMapList &rows)
{
    m_rows.SetCustomer(frmCustomer01->CustomerId(), frmCustomer01->DiscountRate());
    m_rows.SetTmpData(rows);
}

// ---- hand-over to the payment ---------------------------------------------------------------

void TfrmLaundryRegisterFrame::btnOKClick(TVoButton *sender)
{
    // Tested here because guarded is called below with runFlag false and would let a second call
    // through.
    if (ARun)
        return;
    if (m_rows.RecordCount() == 0) {
        ShowMessage(kNoGoods, 1, 0);
        return;
    }
    // Taken once, so the active check, the payment data and the job log all concern the same
    // customer even if the panel changes meanwhile.
    const qint64 customerId = frmCustomer01->CustomerId();
    guarded(QStringLiteral("btnOKClick"), false, false, [&] {
        if (!IsActiveCustomer(customerId)) {
            ShowMessage(kWithdrawn, 1, 0);
            return;
        }
        // Turns the button's Value1 into the two switches of the payment dialog, Visible and
        // AutoExec. A call without a sender passes an empty QVariant.
        const TPaymentMode mode = PaymentModeOf(sender ? sender->Value1 : QVariant());
        m_rows.SetCustomer(customerId, frmCustomer01->DiscountRate());
        TReceptionPaymentData data = m_rows.MakePaymentData();
        // The payment dialog saves the reception with its payment in one transaction, then prints
        // the slip and opens the drawer; anything but mrOk saved nothing.
        if (ShowPaymentInfo01(int(data.Count), data.NCharge, data.RCharge, data.DCharge, data.Technical, data.Shoes,
                              data.Laundry, data.Goods, data.Images, data.Procs, 0, mode.Visible, mode.AutoExec)
            != mrOk)
            return; // the garments stay for another try
        Table01Clear();
        TotalClear();
        // Makes customerConfirmed ask before the next garment whether the same customer goes on.
        AProcLaundry = true;
        // Both messages go out before the job log is written, so a failure there, which ends in
        // guarded's error message, cannot hold back the refresh of the other screens.
        PostWindowMessage(AParentForm, UM_CUSTOMER_CHANGED, 0);
        PostWindowMessage(MainForm(), UM_DELIVERY_COUNT_REFRESH);
        SaveCustomerJobLog(customerId, ClockToday().toString(QStringLiteral("yyyy-MM-dd")), 4);
        // Read last, after the reception was saved and the rows cleared, so the panel shows the
        // number for the next garment.
        SetTagPanel();
    });
}
