#include "uLaundryRegisterFrame.h"

#include "uColorBrandChoice.h"
#include "uCustomerChoiceConfirm.h"
#include "uCustomerFrame01.h"
#include "uGoodChoice02.h"
#include "uGoodChoice03.h"
#include "uGoodCountInputKeyboard.h"
#include "uGoodPhoto.h"
#include "uLaundryGradeChoice.h"
#include "uRepairTechnicalChoice.h"
#include "uTagSetting.h"
#include "uTechnicalRepairChargeInput.h"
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
#include "uikit/uCalendar01.h"
#include "uikit/uChildForms.h"
#include "uikit/uColorConverter.h"
#include "uikit/uCss.h"
#include "uikit/uKeyboard.h"
#include "uikit/uNumberKeyboard.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <QPointer>

#include <cmath>
#include <optional>

using namespace LaundryLook;
using ReceptionLook::ExecDialog;
using ReceptionLook::ReadStep;

namespace {

const QString kNoGoods = QStringLiteral("접수할 상품이 없습니다.\\n접수할 상품을 추가해 주시기 바랍니다.");
const QString kWithdrawn = QStringLiteral("탈퇴한 고객입니다.\\n탈퇴한 고객은 상품을 접수할 수 없습니다.");
const QString kHoldAsk = QStringLiteral("접수중인 상품이 있습니다.\\n임시저장 하시겠습니까?");
const QString kHeldOffer = QStringLiteral("임시저장된 접수정보가 있습니다.\\n접수정보를 불러오시겠습니까?");
const QString kAmountRefused = QStringLiteral("접수금액은 0 이상의 숫자로 입력해 주시기 바랍니다.");
const QString kCountRefused = QStringLiteral("수량은 1 이상의 숫자로 입력해 주시기 바랍니다.");
const TColor kSummaryHeaders[4] = {RGBColor(141, 193, 83), RGBColor(59, 174, 218), RGBColor(237, 188, 59), RGBColor(238, 95, 91)};

// The designed widths of the thirteen shown columns, the minimum widths after the first layout.
const QList<int> kNormalWidths = {29, 36, 84, 120, 74, 61, 59, 35, 35, 56, 65, 74, 75};
const QList<int> kWideWidths = {29, 36, 71, 119, 76, 60, 60, 35, 37, 40, 54, 61, 70};

TColor colorOfHex(const QString &hex)
{
    bool ok = false;
    const uint value = hex.toUInt(&ok, 16);
    return ok && !hex.isEmpty() ? TColor(value & 0xFFFFFF) : clWhite;
}

void setAmount(TVoStaticText *label, qint64 value)
{
    label->Value1 = value;
    label->SetCaption(FormatAmount(value));
}

} // namespace

TfrmLaundryRegisterFrame::TfrmLaundryRegisterFrame(bool wide)
    : m_wide(wide), m_rows(wide ? QStringLiteral("TfrmLaundryRegisterFrame_Wide") : QStringLiteral("TfrmLaundryRegisterFrame"))
{
    setObjectName(wide ? QStringLiteral("frmLaundryRegisterFrame_Wide") : QStringLiteral("frmLaundryRegisterFrame"));
    setAutoFillBackground(true);
    m_rows.SetCurrentUserSource([] { return fMain ? fMain->CurrentUserId() : QString(); });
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
    btnOK->Value1 = 0;
    btnPrint = FlatButton(laterParent, QStringLiteral("btnPrint"), QStringLiteral("후불\\n(인쇄)"), kPrintColor, FontPoints(), true);
    btnPrint->Value1 = 1;
    btnNoPrint = FlatButton(laterParent, QStringLiteral("btnNoPrint"), QStringLiteral("후불\\n(미인쇄)"), kNoPrintColor,
                            FontPoints(), true);
    btnNoPrint->Value1 = 2;
    for (TVoButton *button : {btnOK, btnPrint, btnNoPrint}) {
        button->SetSingleLine(false);
        button->OnClick = [this](TVoButton *sender) { btnOKClick(sender); };
    }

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
    lblTagNo = new TVoStaticText(pTagNextTagNo, wide ? QStringLiteral("00-00000") : QStringLiteral("01-000"));
    lblTagNo->setObjectName(QStringLiteral("lblTagNo"));
    lblTagNo->SetAutoSize(false);
    lblTagNo->SetColor(clWhite);
    lblTagNo->SetAlignment(taCenter);
    for (QWidget *touch : {static_cast<QWidget *>(pTagColor), static_cast<QWidget *>(lblTagNo)})
        touch->installEventFilter(this);

    cxPageControl1 = new TGoodsPanel(wide, this);
    cxPageControl1->OnGroupClick = [this](const QVariant &idx) { GoodGroupClick(idx); };
    cxPageControl1->OnGroupList = [this](const QVariant &idx) { ChooseGroupGoods(idx); };
    cxPageControl1->OnTieGroupClick = [this](const QVariant &idx) { btnTieGroupClick(idx); };
    cxPageControl1->OnGoodsSearch = [this] { GoodsSearch(); };
}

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

void TfrmLaundryRegisterFrame::guarded(const QString &routine, bool runFlag, bool busyBox, const std::function<void()> &work)
{
    if (runFlag && ARun)
        return;
    std::optional<RunGuard> guard;
    if (runFlag)
        guard.emplace(ARun);
    if (busyBox)
        ShowIngBox(QString());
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

void TfrmLaundryRegisterFrame::FieldsClear()
{
    frmCustomer01->FieldsClear();
    AProcLaundry = false;
    cxPageControl1->SetPage(TGoodsPanel::pgGoodsA);
}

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
    lblTagNo->repaint();
}

void TfrmLaundryRegisterFrame::lblTagNoClick()
{
    if (ARun)
        return;
    TTagValues values;
    values.TagColor = ColorToHex(int(pTagColor->Color()));
    values.TagNo = lblTagNo->Caption().remove(u'-');
    values.ShowNotUseButton = false;
    const QString user = gSystemConfig.TagUseDiv == 0 ? QStringLiteral("admin") : m_rows.CurrentUser();
    if (ShowTagSetting(values) != mrOk)
        return;
    pTagColor->SetColor(colorOfHex(values.TagColor));
    guarded(QString(), true, true, [&] {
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
    values.TagColor = row.IsNull(cxTagColor) ? QStringLiteral("FFFFFF") : row.Text(cxTagColor);
    values.TagNo = row.Text(cxTagNo).remove(u'-');
    if (values.TagNo == kTagNotUsed)
        values.TagNo.clear();
    values.ShowNotUseButton = true;
    const int result = ShowTagSetting(values);
    const int refused = m_rows.SetGoodTagNo(record, result, values.TagNo, values.TagColor);
    if (refused > 0) {
        ShowCodeMessage(refused, 1, 0);
        return;
    }
    if (refused == 0 && m_wide && result == mrOk)
        SetTagPanel();
}

// ---- adding garments ----------------------------------------------------------------------

bool TfrmLaundryRegisterFrame::customerConfirmed()
{
    // After a paid reception the next garment asks whether the same customer goes on.
    if (!AProcLaundry)
        return true;
    if (ShowCustomerChoiceConfirm(int(frmCustomer01->CustomerId()), frmCustomer01->lblCustomerName->Caption()) == mrCancel) {
        PostWindowMessage(MainForm(), UM_CUSTOMER_SEARCH);
        return false;
    }
    AProcLaundry = false;
    return true;
}

void TfrmLaundryRegisterFrame::ColorChoiceForLast()
{
    if (gSystemConfig.ColorChoiceDiv == 1 && m_rows.RecordCount() > 0)
        ChoiceColorBrand(m_rows.RecordCount() - 1);
}

void TfrmLaundryRegisterFrame::GoodGroupClick(const QVariant &groupIdx)
{
    guarded(QStringLiteral("GoodGroupClick"), true, false, [&] {
        if (!customerConfirmed())
            return;
        if (!groupIdx.isNull())
            GoodSelect(groupIdx, 0, 0);
        ColorChoiceForLast();
    });
}

void TfrmLaundryRegisterFrame::addChosenGoods(const QMap<int, THashMap> &choice)
{
    for (const THashMap &good : choice)
        GoodSelect(good.GetVariant(QStringLiteral("Good_Group_Idx")), good.GetIntDef(QStringLiteral("Good_Idx"), 0),
                   int(good.GetIntDef(QStringLiteral("Good_Div"), 0)));
    ColorChoiceForLast();
}

void TfrmLaundryRegisterFrame::ChooseGroupGoods(const QVariant &groupIdx)
{
    guarded(QStringLiteral("ChooseGroupGoods"), true, false, [&] {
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

void TfrmLaundryRegisterFrame::GoodSelect(const QVariant &groupIdx, qint64 goodIdx, int goodDiv)
{
    TDBHashMapList rows;
    TDBHashMap parameter{{QStringLiteral("Group_Idx"), groupIdx}, {QStringLiteral("Status"), 0}, {QStringLiteral("Limit"), 1}};
    if (goodIdx > 0)
        parameter.Add(QStringLiteral("Idx"), goodIdx);
    if (!ReadStep(UnitName(), QStringLiteral("GoodSelect"),
                  [&] { rows = ReceptionReads::Goods(parameter); })
        || rows.isEmpty())
        return;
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
    m_rows.SetCustomer(frmCustomer01->CustomerId(), frmCustomer01->DiscountRate());
    m_rows.AddTieGoodLines(rows);
}

// ---- editing ------------------------------------------------------------------------------

void TfrmLaundryRegisterFrame::cxTable01CellClick(int record, int column)
{
    if (ARun || record < 0 || record >= m_rows.RecordCount())
        return;
    switch (column) {
    case cxColor:
    case cxBrandName:
    case cxPatternName:
    case cxRemarkName: guarded(QStringLiteral("ChoiceColorBrand"), true, false, [&] { ChoiceColorBrand(record); }); break;
    case cxOutSceduleDay: guarded(QStringLiteral("SetOutScheduleDay"), true, false, [&] { SetOutScheduleDay(record); }); break;
    case cxTagNo: guarded(QStringLiteral("SetGoodTagNo"), true, false, [&] { SetGoodTagNo(record); }); break;
    case cxNCharge:
        guarded(QStringLiteral("ChangeGrade"), true, false, [&] {
            if (!m_rows.Row(record).Text(cxServiceCode).isEmpty())
                ChangeGrade(record);
            else
                InputTechnicalRepairCharge(record);
        });
        break;
    case cxRCharge: guarded(QStringLiteral("ChangeRecvAmount"), true, false, [&] { ChangeRecvAmount(record); }); break;
    case cxCount: ChangeGoodCount(record); break;
    default: break;
    }
}

void TfrmLaundryRegisterFrame::ChoiceColorBrand(int record)
{
    const TColorBrandChoice current = m_rows.ColorBrandOf(record);
    TColorBrandValues values;
    values.ColorIdx = int(current.ColorIdx.toLongLong());
    values.PatternIdx = int(current.PatternIdx.toLongLong());
    values.PatternName = current.PatternName.toString();
    values.BrandIdx = int(current.BrandIdx.toLongLong());
    values.BrandName = current.BrandName.toString();
    values.RemarkIdxList = current.RemarkIdx;
    values.RemarkName = current.RemarkName.toString();
    if (ShowColorBrandChoice(values) != mrOk)
        return;
    TColorBrandChoice chosen;
    chosen.ColorIdx = values.ColorIdx;
    chosen.ColorRgb = values.ColorRgb;
    chosen.ColorName = values.ColorName;
    chosen.PatternIdx = values.PatternIdx;
    chosen.PatternName = values.PatternName;
    chosen.BrandIdx = values.BrandIdx;
    chosen.BrandName = values.BrandName;
    chosen.RemarkIdx = values.RemarkIdxList;
    chosen.RemarkName = values.RemarkName;
    m_rows.SetColorBrand(record, chosen);
}

void TfrmLaundryRegisterFrame::ChangeGrade(int record)
{
    const TReceptionRow &row = m_rows.Row(record);
    TGradeValues values;
    values.GoodIdx = int(row.Int(cxGoodIdx));
    values.GoodDiv = int(row.Int(cxGoodDiv));
    values.ServiceCode = row.Text(cxServiceCode);
    values.Charge = row.Int(cxNCharge);
    values.ReRecv = int(row.Int(cxReRecv));
    values.HurryYn = int(row.Int(cxHurryYn));
    if (ShowLaundryGradeChoice(values) != mrOk)
        return;
    m_rows.ChangeGrade(record, values.Charge, values.Charge, values.GoodDiv, values.ReRecv, values.HurryYn);
}

void TfrmLaundryRegisterFrame::InputTechnicalRepairCharge(int record)
{
    const TReceptionRow &row = m_rows.Row(record);
    TLineChargeValues values;
    values.LaundryName = row.Text(cxProcName);
    values.NCharge = row.Int(cxNCharge);
    values.RCharge = row.Int(cxRCharge);
    values.ReRecv = int(row.Int(cxReRecv));
    values.HurryYn = int(row.Int(cxHurryYn));
    if (ShowTechnicalRepairChargeInput(values) != mrOk)
        return;
    m_rows.InputTechnicalRepairCharge(record, values.NCharge, values.ReRecv, values.HurryYn);
}

void TfrmLaundryRegisterFrame::ChangeGoodCount(int record)
{
    if (ARun)
        return;
    int count = 0, kind = 0;
    if (ShowGoodCountInput(QString::number(m_rows.Row(record).Int(cxCount)), count, kind) != mrOk)
        return;
    if (count < 1) {
        ShowMessage(kCountRefused, 1, 0);
        return;
    }
    guarded(QStringLiteral("ChangeGoodCount"), true, true, [&] {
        m_rows.ChangeGoodCount(record, QString::number(count), kind);
        if (kind == 1)
            cxGrid01->FocusLastRecord();
    });
}

void TfrmLaundryRegisterFrame::SetOutScheduleDay(int record)
{
    TfCalendar01 *calendar = fCalendar01 ? fCalendar01 : new TfCalendar01;
    calendar->SetData(m_rows.Row(record).Text(cxOutSceduleDay));
    QString date;
    if (ExecDialog(calendar, [&](int result) { date = result == mrOk ? calendar->GetDate() : QString(); }) != mrOk
        || date.isEmpty())
        return;
    m_rows.SetOutScheduleDay(record, date);
}

void TfrmLaundryRegisterFrame::ChangeRecvAmount(int record)
{
    TfNumberKeyboard *keyboard = fNumberKeyboard ? fNumberKeyboard : new TfNumberKeyboard;
    keyboard->SetCaption(QStringLiteral("접수금액변경"));
    keyboard->SetData(QString::number(m_rows.Row(record).Int(cxRCharge)));
    QString typed;
    if (ExecDialog(keyboard, [&](int) { typed = keyboard->Text(); }) != mrOk)
        return;
    if (!m_rows.ChangeRecvAmount(record, typed))
        ShowMessage(kAmountRefused, 1, 0);
}

void TfrmLaundryRegisterFrame::EditGoodName(int record)
{
    QString name = m_rows.Row(record).Text(cxGoodName);
    if (EditOnKeyboard(name, imHanguel))
        m_rows.EditGoodName(record, name);
}

void TfrmLaundryRegisterFrame::ShowGoodPhoto(int record)
{
    try {
        const TReceptionRow &row = m_rows.Row(record);
        QStringList photos{row.Text(cxCapture01), row.Text(cxCapture02), row.Text(cxCapture03)};
        if (::ShowGoodPhoto(int(frmCustomer01->CustomerId()), frmCustomer01->lblCustomerName->Caption(), photos) != mrOk)
            return;
        m_rows.SetPhotos(record, photos);
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), UnitName(), QStringLiteral("ShowGoodPhoto"));
    }
}

void TfrmLaundryRegisterFrame::SetServiceLines(int record)
{
    const TServiceLinesInput input = m_rows.ServiceLinesInputOf(record);
    TServiceChoiceValues values;
    values.GoodIdx = int(input.GoodIdx);
    values.GoodDiv = input.GoodDiv;
    values.ServiceCode = input.ServiceCode;
    for (auto it = input.Technical.cbegin(); it != input.Technical.cend(); ++it)
        values.TechnicalMap.Add(it.key(), it.value());
    for (auto it = input.Repair.cbegin(); it != input.Repair.cend(); ++it)
        values.RepairMap.Add(it.key(), it.value());
    values.AllowUp = true;
    if (ShowRepairTechnicalChoice(values) != mrOk)
        return;
    TServiceLinesChoice choice;
    choice.HasService = values.Service.ContainsKey(0);
    choice.ServiceCode = values.Service.GetStringDef(0, QString());
    choice.ServiceName = values.Service.GetStringDef(1, QString());
    choice.ServiceUnitCharge = values.Service.GetIntDef(2, 0);
    for (const THashMap &work : values.Technical)
        choice.Technical.append({work.GetIntDef(0, 0), work.GetStringDef(1, QString()), work.GetIntDef(2, 0), QVariant()});
    for (const THashMap &work : values.Repair)
        choice.Repair.append({work.GetIntDef(0, 0), work.GetStringDef(1, QString()), work.GetIntDef(2, 0), work.GetVariant(3)});
    m_rows.SetServiceLines(record, choice);
}

void TfrmLaundryRegisterFrame::gridMouseUp(int column, int record, int part)
{
    if (ARun || record < 0 || record >= m_rows.RecordCount())
        return;
    switch (column) {
    case cxDelRegister:
        guarded(QStringLiteral("DeleteGoodSet"), true, true, [&] { m_rows.DeleteGoodSet(m_rows.Row(record).Text(cxCellMerge)); });
        break;
    case cxProcName:
        guarded(part == hpLineCross ? QStringLiteral("DeleteProcLine") : QStringLiteral("SetServiceLines"), true, true, [&] {
            if (part == hpLineCross)
                m_rows.DeleteProcLine(record);
            else
                SetServiceLines(record);
        });
        break;
    case cxGoodName:
        if (part == hpCell)
            ShowGoodPhoto(record);
        else
            guarded(QStringLiteral("EditGoodName"), false, false, [&] { EditGoodName(record); });
        break;
    default:
        break;
    }
}

// ---- held reception -----------------------------------------------------------------------

void TfrmLaundryRegisterFrame::SaveTmpTable()
{
    const qint64 customerId = frmCustomer01->CustomerId();
    try {
        if (customerId <= 0 || !IsActiveCustomer(customerId))
            return;
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), UnitName(), QStringLiteral("SaveTmpTable"));
        return;
    }
    if (m_rows.RecordCount() == 0 || ShowMsgBox(kHoldAsk) != mrOk)
        return;
    guarded(QStringLiteral("InsertTmp"), true, true, [this] { InsertTmp(); });
}

void TfrmLaundryRegisterFrame::InsertTmp()
{
    m_rows.SetCustomer(frmCustomer01->CustomerId(), frmCustomer01->DiscountRate());
    HeldReception::Insert(m_rows.TmpRows());
}

void TfrmLaundryRegisterFrame::SelectTmp()
{
    const qint64 customerId = frmCustomer01->CustomerId();
    try {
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
    if (ARun)
        return;
    if (m_rows.RecordCount() == 0) {
        ShowMessage(kNoGoods, 1, 0);
        return;
    }
    const qint64 customerId = frmCustomer01->CustomerId();
    guarded(QStringLiteral("btnOKClick"), false, false, [&] {
        if (!IsActiveCustomer(customerId)) {
            ShowMessage(kWithdrawn, 1, 0);
            return;
        }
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
        AProcLaundry = true;
        PostWindowMessage(AParentForm, UM_CUSTOMER_CHANGED, 0);
        PostWindowMessage(MainForm(), UM_DELIVERY_COUNT_REFRESH);
        SaveCustomerJobLog(customerId, ClockToday().toString(QStringLiteral("yyyy-MM-dd")), 4);
        SetTagPanel();
    });
}

// ---- layout -------------------------------------------------------------------------------

void TfrmLaundryRegisterFrame::resizeEvent(QResizeEvent *event)
{
    TLaundryTabFrame::resizeEvent(event);
    if (m_wide)
        layoutWide();
    else
        layoutNormal();
}

void TfrmLaundryRegisterFrame::FormRealign()
{
    const int points = FontPoints();
    setFont(TextFont(points));
    frmCustomer01->FormRealign();
    cxGrid01->setFont(TextFont(points));
    cxGrid01->SetAutoHeight(m_wide);
    if (AFirstRealign)
        cxGrid01->SetMinimumWidths(m_wide ? kWideWidths : kNormalWidths);
    const int tagPoints = GetFontSize(15, 15, 16);
    pTagNoL->setFont(TextFont(tagPoints, true));
    lblTagNo->setFont(TextFont(tagPoints, true));
    if (m_wide) {
        const int summaryPoints = GetFontSize(15, 18, 20);
        for (TVoShapePanel *caption : m_totalCaptions)
            caption->setFont(TextFont(summaryPoints));
        for (TVoStaticText *value : {lblRegisterCount, lblRegisterAmount, lblRegisterDiscountAmt, lblRegisterTotalAmt})
            value->setFont(TextFont(summaryPoints));
        StyleFlatButton(btnOK, kOkColor, GetFontSize(15, 22, 25), true);
        StyleFlatButton(btnPrint, kPrintColor, GetFontSize(13, 13, 15), true);
        StyleFlatButton(btnNoPrint, kNoPrintColor, GetFontSize(13, 13, 15), true);
    } else {
        for (int i = 0; i < m_totalCaptions.size(); ++i)
            m_totalCaptions[i]->setFont(TextFont(i == 0 ? GetFontSize(19, 19, 19) : GetFontSize(14, 14, 14), i == 0));
        for (TVoStaticText *value : {lblRegisterCount, lblRegisterAmount, lblRegisterDiscountAmt, lblRegisterTotalAmt})
            value->setFont(TextFont(GetFontSize(19, 19, 19)));
        for (TVoButton *button : {btnOK, btnPrint, btnNoPrint})
            StyleFlatButton(button, button->UpColor(), GetFontSize(15, 15, 15), true);
    }
    for (TVoButton *button : {btnOK, btnPrint, btnNoPrint})
        button->SetSingleLine(false);
    if (m_wide)
        layoutWide();
    else
        layoutNormal();
    AFirstRealign = false;
}

void TfrmLaundryRegisterFrame::placeTagPanel()
{
    if (m_wide) {
        pTagNextTagNo->show();
        return;
    }
    const QRect grid = cxGrid01->geometry();
    pTagNextTagNo->move(grid.left() + (grid.width() - pTagNextTagNo->width()) / 2,
                        grid.top() + (grid.height() - pTagNextTagNo->height()) / 2);
    pTagNextTagNo->setVisible(m_rows.RecordCount() == 0);
    pTagNextTagNo->raise();
}

void TfrmLaundryRegisterFrame::layoutNormal()
{
    const int w = width();
    const int top = ScaleHeight(5);
    frmCustomer01->setGeometry(0, top, w, frmCustomer01->height());
    const int goodsHeight = cxPageControl1->FormRealign(w);
    cxPageControl1->setGeometry(0, height() - goodsHeight, w, goodsHeight);

    const int gridTop = frmCustomer01->geometry().bottom() + 1 + ScaleHeight(5);
    const int gridHeight = std::max(cxPageControl1->y() - ScaleHeight(5) - gridTop, 40);
    const int rightWidth = int(std::lround(0.14 * w));
    cxGrid01->setGeometry(0, gridTop, w - rightWidth - ScaleWidth(5), gridHeight);
    pRight->setGeometry(w - rightWidth, gridTop, rightWidth, gridHeight);

    // The header, the four totals and the three buttons; on a short screen the rows give way.
    const int margin = ScaleHeight(5);
    const int headerHeight = ScaleHeight(35);
    const int buttonHeight = std::clamp((gridHeight - headerHeight - 3 * margin) / 5, 26, std::max(ScaleHeight(45), 26));
    const int rowHeight = std::clamp((gridHeight - headerHeight - 2 * buttonHeight - 3 * margin) / 4, 20, ScaleHeight(40));
    m_totalCaptions[0]->setGeometry(0, 0, rightWidth, headerHeight);
    TVoStaticText *values[] = {lblRegisterCount, lblRegisterAmount, lblRegisterDiscountAmt, lblRegisterTotalAmt};
    for (int i = 0; i < 4; ++i) {
        const int y = headerHeight + i * rowHeight;
        m_totalCaptions[i + 1]->setGeometry(1, y + 1, rightWidth / 2 - 1, rowHeight - 2);
        values[i]->setGeometry(rightWidth / 2, y + 1, rightWidth - rightWidth / 2 - 2, rowHeight - 2);
    }
    const int laterTop = gridHeight - margin - buttonHeight;
    const int okTop = laterTop - margin - buttonHeight;
    const int okWidth = rightWidth - 2 * margin;
    btnOK->setGeometry(margin, okTop, okWidth, buttonHeight);
    const int half = (okWidth - margin) / 2;
    btnPrint->setGeometry(margin, laterTop, half, buttonHeight);
    btnNoPrint->setGeometry(margin + half + margin, laterTop, okWidth - half - margin, buttonHeight);

    // The next-tag panel floats over the middle of the empty grid.
    const int captionHeight = ScaleHeight(TGrid::GetRowHeight()) + 10;
    const int square = ScaleWidth(25);
    const int labelWidth = QFontMetrics(lblTagNo->font()).horizontalAdvance(QStringLiteral("00-000000")) + 20;
    const int panelWidth = 10 + square + 10 + labelWidth;
    const int panelHeight = captionHeight + 10 + square + 10;
    pTagNextTagNo->resize(panelWidth, panelHeight);
    pTagNoL->setGeometry(0, 0, panelWidth, captionHeight);
    pTagColor->setGeometry(10, captionHeight + 10, square, square);
    lblTagNo->setGeometry(10 + square + 10, captionHeight + 10, labelWidth, square);
    placeTagPanel();
}

void TfrmLaundryRegisterFrame::layoutWide()
{
    const int w = width();
    const LaundryLook::WideTopBand band = LaundryLook::WideTopBandOf(w);
    const int summaryHeader = std::max(TSize::GetSummHeader(), 30);
    frmCustomer01->FormRealign();
    const int topHeight = frmCustomer01->GetHeight();
    pTop->setGeometry(0, ScaleHeight(5), w, topHeight);
    frmCustomer01->setGeometry(0, 0, band.PanelWidth, topHeight);
    TVoStaticText *values[] = {lblRegisterCount, lblRegisterAmount, lblRegisterDiscountAmt, lblRegisterTotalAmt};
    for (int i = 0; i < 4; ++i) {
        spSummary[size_t(i)]->setGeometry(band.BoxLeft(i), 0, band.BoxWidth, topHeight);
        m_totalCaptions[i]->setGeometry(0, 0, band.BoxWidth, summaryHeader);
        values[i]->setGeometry(1, summaryHeader, band.BoxWidth - 2, topHeight - summaryHeader - 1);
    }
    btnOK->setGeometry(band.BoxLeft(4), 0, band.BoxWidth, topHeight);

    const int below = pTop->geometry().bottom() + 1 + ScaleHeight(5);
    const int available = std::max(height() - below, 0);
    const int goodsWidth = TGoodsPanel::WideWidth(available);
    const int goodsHeight = cxPageControl1->FormRealign(goodsWidth, available);
    cxPageControl1->setGeometry(0, below, goodsWidth, std::min(goodsHeight, available));

    const int right = goodsWidth + ScaleWidth(5);
    const int stripHeight = TGrid::GetTabHeight() + 5;
    spNextTagNoMain->setGeometry(right, below, std::max(w - right, 0), stripHeight);
    const int captionWidth = QFontMetrics(pTagNoL->font()).horizontalAdvance(pTagNoL->Caption()) + 20;
    const int square = stripHeight - 10;
    const int labelWidth = QFontMetrics(lblTagNo->font()).horizontalAdvance(QStringLiteral("00-000000")) + 16;
    pTagNextTagNo->setGeometry(0, 0, captionWidth + square + labelWidth + 10, stripHeight);
    pTagNoL->setGeometry(0, 0, captionWidth, stripHeight);
    pTagColor->setGeometry(captionWidth + 5, 5, square, square);
    lblTagNo->setGeometry(captionWidth + square + 10, 1, labelWidth, stripHeight - 2);
    const int laterWidth = ScaleWidth(80);
    btnNoPrint->setGeometry(spNextTagNoMain->width() - laterWidth, 0, laterWidth, stripHeight);
    btnPrint->setGeometry(btnNoPrint->x() - 4 - laterWidth, 0, laterWidth, stripHeight);
    const int gridTop = below + stripHeight + ScaleHeight(5);
    cxGrid01->setGeometry(right, gridTop, std::max(w - right, 0), std::max(height() - gridTop, 40));
    placeTagPanel();
}
