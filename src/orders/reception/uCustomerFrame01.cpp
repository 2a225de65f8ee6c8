/*
 * Builds the customer strip, fills it from query rows and works out its layout from its width and
 * fonts. SetCustomerData puts the row into the labels and keeps the raw id, discount rate and
 * agreements in their Value1, which the three click handlers and the getters read back. Every pass
 * of layoutRows starts from columnsAt, wrapsAt and commentApartAt, the same functions HeightAt
 * uses, so the height given to a host and the rows drawn agree. layoutRows also stores the column
 * widths placePhones needs, so it must have run once before placePhones is called alone, which the
 * constructor ensures through FormRealign.
 */
#include "uCustomerFrame01.h"

#include "uCustomerPhoneChoice.h"
#include "uCustomerSummary.h"
#include "uLaundry01Look.h"

#include "devices/uPrinterControl.h"
#include "foundation/uErrorCode.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uTolviaError.h"
#include "uikit/uChildForms.h"
#include "uikit/uColorConverter.h"
#include "uikit/uCss.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <QFontMetrics>
#include <QTimer>

using namespace LaundryLook;

namespace {

const QString kUnit = QStringLiteral("TfrmCustomer01");
const TColor kCommentColor = RGBColor(215, 215, 215);
const TColor kCompleteColor = RGBColor(0, 164, 15);
const TColor kActionColor = RGBColor(204, 204, 204);
const TColor kBlinkRed = RGBColor(255, 0, 0);

// The customer list of the message screen stays alive between the panel's clicks: the screen
// takes its own copy when it opens.
QList<TMsgSendList> gRecipients;

// Makes the white, bordered strip that carries one row. The cells are children of the strip, so
// their coordinates in layoutRows are relative to the row and not to the panel.
TVoShapePanel *rowStrip(QWidget *parent, const QString &name)
{
    auto *strip = new TVoShapePanel(parent);
    strip->setObjectName(name);
    strip->SetColor(clWhite);
    strip->SetBorderColor(kBorderColor);
    return strip;
}

// Gives the three actions one look: black text in every state, and the same caption set for up,
// down and hover so the text does not change with the mouse. The size is left to layoutRows.
TVoButton *actionButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new TVoButton(parent, caption);
    button->setObjectName(name);
    button->setFont(TextFont(FontPoints()));
    button->SetUpColor(kActionColor);
    button->SetDownColor(kActionColor);
    button->SetHoverColor(AdjustLuminance(kActionColor, 90));
    button->SetUpBorderColor(AdjustLuminance(kActionColor, 95));
    button->SetDownBorderColor(AdjustLuminance(kActionColor, 95));
    button->SetHoverBorderColor(AdjustLuminance(kActionColor, 95));
    for (auto set : {&TVoButton::SetUpFontColor, &TVoButton::SetDownFontColor, &TVoButton::SetHoverFontColor})
        (button->*set)(clBlack);
    button->SetDownCaption(caption);
    button->SetHoverCaption(caption);
    button->SetRadius(2);
    button->SetBorderWidth(1);
    return button;
}

} // namespace

// Creates every cell once and leaves all geometry to layoutRows. The object names are part of the
// working code: layoutRows finds the caption cells by name and uses the result unchecked, so a
// renamed cell must be renamed there as well.
TfrmCustomer01::TfrmCustomer01(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmCustomer01"));
    spRow1 = rowStrip(this, QStringLiteral("spRow1"));
    spRow2 = rowStrip(this, QStringLiteral("spRow2"));
    spRow3 = rowStrip(this, QStringLiteral("spRow3"));
    spRow4 = rowStrip(this, QStringLiteral("spRow4"));
    spRow5 = rowStrip(this, QStringLiteral("spRow5"));
    spRow5->hide();
    // Each caption cell is also collected in m_captions, from which columnsAt takes the widest
    // text and FormRealign restyles the cells. A caption made without this helper would be left
    // out of both.
    const auto caption = [this](QWidget *row, const char *name, const char *text) {
        TVoShapePanel *cell = CaptionCell(row, QString::fromLatin1(name), QString::fromUtf8(text));
        m_captions << cell;
        return cell;
    };

    caption(spRow1, "spCustomerInfoL", "고객정보");
    btnDelete = new TVoButton(spRow1, QString(QChar(kGlyphClose)));
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    btnDelete->setFont(IconFont(GetFontSize(13, 13, 15)));
    for (auto set : {&TVoButton::SetUpColor, &TVoButton::SetDownColor, &TVoButton::SetHoverColor})
        (btnDelete->*set)(clWhite);
    for (auto set : {&TVoButton::SetUpBorderColor, &TVoButton::SetDownBorderColor, &TVoButton::SetHoverBorderColor})
        (btnDelete->*set)(clWhite);
    btnDelete->SetUpFontColor(RGBColor(218, 68, 83));
    btnDelete->SetDownFontColor(RGBColor(218, 68, 83));
    btnDelete->SetHoverFontColor(AdjustLuminance(RGBColor(218, 68, 83), 90));
    btnDelete->SetDownCaption(btnDelete->UpCaption());
    btnDelete->SetHoverCaption(btnDelete->UpCaption());
    btnDelete->SetBorderType(btNone);
    lblCustomerId = ValueCell(spRow1, QStringLiteral("lblCustomerId"));
    lblCustomerName = ValueCell(spRow1, QStringLiteral("lblCustomerName"));
    lblCustomerName->setFont(TextFont(FontPoints(), true));
    btnModify = actionButton(spRow1, QStringLiteral("btnModify"), QStringLiteral("고객수정"));
    btnPrint = actionButton(spRow1, QStringLiteral("btnPrint"), QStringLiteral("인쇄"));
    btnSmsSend = actionButton(spRow1, QStringLiteral("btnSmsSend"), QStringLiteral("문자전송"));
    spCustomerType = new TVoShapePanel(spRow1);
    spCustomerType->setObjectName(QStringLiteral("spCustomerType"));
    spCustomerType->SetColor(clWhite);
    spCustomerType->SetBorderColor(kBorderColor);
    spCustomerType->setFont(TextFont(FontPoints()));
    const char *props[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
        auto *prop = new TVoButton(spRow1, QString::fromLatin1(props[i]));
        prop->setObjectName(QStringLiteral("btnCustomerProp0%1").arg(i + 1));
        prop->setFont(TextFont(FontPoints(), true));
        prop->SetGroupIndex(1);
        prop->SetUpColor(clWhite);
        prop->SetDownColor(RGBColor(48, 144, 214));
        prop->SetUpFontColor(clBlack);
        prop->SetDownFontColor(clWhite);
        prop->SetUpBorderColor(kBorderColor);
        prop->SetDownBorderColor(kBorderColor);
        prop->SetDownCaption(prop->UpCaption());
        prop->SetRadius(2);
        prop->SetBorderWidth(1);
        // The three letters only display the customer's property: disabled, they take no clicks,
        // and SetCustomerData presses the one that applies.
        prop->setEnabled(false);
        btnCustomerProp[size_t(i)] = prop;
    }
    caption(spRow1, "spOutAmtL", "출고미수");
    lblOutAmt = ValueCell(spRow1, QStringLiteral("lblOutAmt"), QStringLiteral("0"));
    lblOutAmt->SetAlignment(taRightJustify);

    caption(spRow2, "spPhoneNoL", "전화번호");
    spPhoneNoComment = new TVoShapePanel(spRow2);
    spPhoneNoComment->setObjectName(QStringLiteral("spPhoneNoComment"));
    spPhoneNoComment->SetCaption(QStringLiteral("m"));
    spPhoneNoComment->SetColor(RGBColor(92, 184, 92));
    spPhoneNoComment->SetBorderColor(RGBColor(92, 184, 92));
    spPhoneNoComment->SetFontColor(clWhite);
    spPhoneNoComment->SetBorderType(btRgn);
    spPhoneNoComment->SetRadius(2);
    spPhoneNoComment->setFont(TextFont(FontPoints(), true));
    lblPhoneNo = ValueCell(spRow2, QStringLiteral("lblPhoneNo"));
    for (int i = 0; i < 3; ++i) {
        lblTelNoComment[size_t(i)] = ValueCell(spRow2, QStringLiteral("lblTelNo0%1Comment").arg(i + 1));
        lblTelNoComment[size_t(i)]->SetColor(kCommentColor);
        lblTelNo[size_t(i)] = ValueCell(spRow2, QStringLiteral("lblTelNo0%1").arg(i + 1));
    }
    caption(spRow2, "spAmtRankRateL", "매출상위");
    lblAmtRankRate = ValueCell(spRow2, QStringLiteral("lblAmtRankRate"));
    caption(spRow2, "spInAmtL", "전일미수");
    lblInAmt = ValueCell(spRow2, QStringLiteral("lblInAmt"), QStringLiteral("0"));
    lblInAmt->SetAlignment(taRightJustify);

    caption(spRow3, "spAddressL", "고객주소");
    lblAddress = ValueCell(spRow3, QStringLiteral("lblAddress"));
    caption(spRow3, "spAmtRankL", "매출순위");
    lblAmtRank = ValueCell(spRow3, QStringLiteral("lblAmtRank"));
    caption(spRow3, "spMileageL", "마일리지");
    lblMileage = ValueCell(spRow3, QStringLiteral("lblMileage"), QStringLiteral("0"));
    lblMileage->SetAlignment(taRightJustify);

    caption(spRow4, "spCommentL", "특이사항");
    lblComment = ValueCell(spRow4, QStringLiteral("lblComment"));
    caption(spRow4, "spStayCountL", "체류(완성)");
    lblStayCount = ValueCell(spRow4, QStringLiteral("lblStayCount"), QStringLiteral("0"));
    lblStayCount->SetAlignment(taRightJustify);
    lblCompleteCount = ValueCell(spRow4, QStringLiteral("lblCompleteCount"), QStringLiteral("(0)"));
    lblCompleteCount->SetFontColor(kCompleteColor);
    caption(spRow4, "spVisitTimeL", "최근방문");
    lblVisitTime = ValueCell(spRow4, QStringLiteral("lblVisitTime"));
    caption(spRow4, "spBalanceL", "적립금액");
    lblBalance = ValueCell(spRow4, QStringLiteral("lblBalance"), QStringLiteral("0"));
    lblBalance->SetAlignment(taRightJustify);

    // The holders of the carried values are never shown.
    lblDiscountRate = ValueCell(this, QStringLiteral("lblDiscountRate"));
    // These labels serve as storage only: their Value1 is written and read, and no caption is ever
    // set on them here.
    lblSmsAgree = ValueCell(this, QStringLiteral("lblSmsAgree"));
    lblAdvAgree = ValueCell(this, QStringLiteral("lblAdvAgree"));
    for (QWidget *holder : {static_cast<QWidget *>(lblDiscountRate), static_cast<QWidget *>(lblSmsAgree),
                            static_cast<QWidget *>(lblAdvAgree)})
        holder->hide();
    // Zeros until a customer is loaded, so CustomerId() gives 0 for an empty panel. FieldsClear
    // goes back to the same values.
    lblCustomerId->Value1 = 0;
    lblDiscountRate->Value1 = 0.0;
    lblSmsAgree->Value1 = 0;
    lblAdvAgree->Value1 = 0;

    btnModify->OnClick = [this](TVoButton *) { btnModifyClick(); };
    btnPrint->OnClick = [this](TVoButton *) { btnPrintClick(); };
    btnSmsSend->OnClick = [this](TVoButton *) { btnSmsSendClick(); };

    m_blink = new QTimer(this);
    // The colour changes every 300 ms, so a full red and black cycle takes 600 ms. The timer is a
    // child of the panel and ends with it.
    m_blink->setInterval(300);
    connect(m_blink, &QTimer::timeout, this, [this] { blink(); });
    m_blink->start();
    // Has to come last: it measures the fonts of captions, labels and buttons and places them all,
    // so they must exist by now.
    FormRealign();
}

// Reads the number kept in Value1, not the caption, which holds the id as formatted text.
qint64 TfrmCustomer01::CustomerId() const
{
    return lblCustomerId->Value1.toLongLong();
}

double TfrmCustomer01::DiscountRate() const
{
    return lblDiscountRate->Value1.toDouble();
}

// Recolours both unpaid amounts together, whatever they hold; an amount of 0 blinks as well.
void TfrmCustomer01::blink()
{
    m_blinkRed = !m_blinkRed;
    for (TVoStaticText *amount : {lblOutAmt, lblInAmt})
        amount->SetFontColor(m_blinkRed ? kBlinkRed : clBlack);
}

// Takes the values ready for display from CustomerSummaryOf and keeps the raw ones beside the
// captions. With an empty list the previous customer stays in the panel, so a caller who wants it
// blank calls FieldsClear.
void TfrmCustomer01::SetCustomerData(const TDBHashMapList &list)
{
    if (list.isEmpty())
        return;
    const TCustomerSummary s = CustomerSummaryOf(list.first());
    lblCustomerId->Value1 = s.Id;
    lblCustomerId->Value2 = s.Status;
    lblCustomerId->SetCaption(s.IdText);
    lblDiscountRate->Value1 = s.DiscountRate;
    lblSmsAgree->Value1 = s.SmsAgree;
    lblAdvAgree->Value1 = s.AdvAgree;
    lblCustomerName->SetCaption(s.Name);
    lblPhoneNo->SetCaption(s.PhoneNo);
    for (size_t i = 0; i < 3; ++i) {
        lblTelNo[i]->SetCaption(s.TelNo[i]);
        lblTelNoComment[i]->SetCaption(s.TelNoComment[i]);
    }
    lblAddress->SetCaption(s.Address);
    lblComment->SetCaption(s.Comment);
    // The remark's cell can be too narrow even at the smallest font, so the tooltip carries the
    // whole text.
    lblComment->setToolTip(s.Comment);
    // PropButton is used directly as an index into three buttons, so it has to be 0, 1 or 2.
    btnCustomerProp[size_t(s.PropButton)]->SetDown(true);
    spCustomerType->SetCaption(s.CustomerType);
    lblOutAmt->SetCaption(s.OutAmt);
    lblInAmt->SetCaption(s.InAmt);
    lblVisitTime->SetCaption(s.VisitTime);
    lblMileage->SetCaption(s.Mileage);
    lblBalance->SetCaption(s.Balance);
    lblCompleteCount->SetCaption(s.CompleteCount);
    lblStayCount->SetCaption(s.StayCount);
    // A new layout is needed although the width is the same: the number's cell follows its
    // caption, the address and remark choose their font size by their text, and the phones stand
    // one after another.
    layoutRows();
}

// Only the captions change here and both cells have fixed columns, so no new layout follows.
void TfrmCustomer01::SetCustomerRankData(const TDBHashMapList &list)
{
    if (list.isEmpty())
        return;
    const TCustomerRankSummary rank = CustomerRankSummaryOf(list.first());
    lblAmtRankRate->SetCaption(rank.AmtRankRate);
    lblAmtRank->SetCaption(rank.AmtRank);
}

void TfrmCustomer01::SelectCustomer(qint64 customerId)
{
    try {
        // Both rows are read before either is shown, so a failed read leaves the panel as it was
        // and does not mix two customers.
        TDBHashMapList customer, rank;
        SelectCustomerRows(customerId, customer, rank);
        SetCustomerData(customer);
        SetCustomerRankData(rank);
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("SelectCustomer"), 0, e);
    }
}

// Empties the texts and sets counts and amounts back to the zeros the constructor gave them. The
// stored id becomes 0 too, so the tabs that read it no longer see the former customer.
void TfrmCustomer01::FieldsClear()
{
    for (TVoStaticText *label : {lblCustomerId, lblCustomerName, lblPhoneNo, lblAddress, lblComment, lblAmtRankRate,
                                 lblAmtRank, lblVisitTime})
        label->SetCaption(QString());
    for (size_t i = 0; i < 3; ++i) {
        lblTelNo[i]->SetCaption(QString());
        lblTelNoComment[i]->SetCaption(QString());
    }
    lblStayCount->SetCaption(QStringLiteral("0"));
    lblCompleteCount->SetCaption(QStringLiteral("(0)"));
    for (TVoStaticText *amount : {lblInAmt, lblOutAmt, lblMileage, lblBalance})
        amount->SetCaption(QStringLiteral("0"));
    for (TVoButton *prop : btnCustomerProp)
        prop->SetDown(false);
    lblCustomerId->Value1 = 0;
    lblDiscountRate->Value1 = 0.0;
    lblSmsAgree->Value1 = 0;
    lblAdvAgree->Value1 = 0;
    lblComment->setToolTip(QString());
    // Only the phone cells need placing again, since empty numbers hide their comments and the
    // badge. The column widths are those of the last layoutRows.
    placePhones();
}

void TfrmCustomer01::btnModifyClick()
{
    // gArgs is shared by the forms, so it is cleared first and then filled, before the form that
    // reads it is created.
    ClearArgs(gArgs);
    // The host form travels as a plain number. AParentForm is a QPointer, so a host already
    // destroyed gives 0 here and not a stale address.
    gArgs.EventHandler = quintptr(AParentForm.data());
    gArgs.Customer_Id = int(CustomerId());
    gArgs.Apply = true;
    CreateChildForm(QStringLiteral("fCustomer04"), false);
}

// Prints the memo of the current customer. ARun keeps a second click from starting another print
// while one is under way.
void TfrmCustomer01::btnPrintClick()
{
    if (ARun)
        return;
    RunGuard guard(ARun);
    ShowIngBox(QString());
    try {
        TPrinterControl printer;
        printer.CustomerMemoPrint(CustomerId());
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("btnPrintClick"), 0, e);
    }
    // Stands after the catch so that the progress box is closed after a failed print as well as
    // after a good one.
    CloseIngBox();
}

// Collects the numbers, checks that a message may be sent, lets the user choose if there are
// several mobiles, and hands the recipients to the message screen through gArgs.
void TfrmCustomer01::btnSmsSendClick()
{
    if (ARun)
        return;
    // The numbers come from the captions, main number first, so a third number that placePhones
    // hides on a small screen still counts.
    QStringList shown{lblPhoneNo->Caption()};
    for (TVoStaticText *number : lblTelNo)
        shown << number->Caption();
    const QStringList mobiles = MobileNumbers(shown);
    // This check must precede mobiles.last() below, which needs at least one number: the code
    // relies on an empty list being refused here.
    const TSmsRefusal refusal = SmsRefusalOf(lblSmsAgree->Value1.toInt(), lblAdvAgree->Value1.toInt(), mobiles);
    if (refusal != TSmsRefusal::None) {
        ShowMessage(SmsRefusalText(refusal), 1, 0);
        return;
    }
    // A single mobile is used without asking. With two or more the dialog opens, and on mrOk it
    // replaces this entry with the numbers ticked there; any other result ends the click with
    // nothing sent.
    QStringList phones{mobiles.last()};
    if (mobiles.size() > 1 && ShowCustomerPhoneChoice(int(CustomerId()), phones) != mrOk)
        return;
    // Emptied only once the choice is confirmed, so a cancelled choice leaves the earlier list
    // untouched. One entry is then added per number, all with the same name and amounts.
    gRecipients.clear();
    for (const QString &phone : phones)
        gRecipients << MsgRecipient(CustomerId(), lblCustomerName->Caption(), phone, lblInAmt->Caption(), lblOutAmt->Caption());
    gArgs.Apply = true;
    gArgs.AObject01 = &gRecipients;
    CreateChildForm(QStringLiteral("fMsgSend"), true);
}

// Leaves out spRow5, so while the remark stands on its own line this is one row less than HeightAt
// gives. QRect::bottom() is the last line inside the rectangle, hence the added 1.
int TfrmCustomer01::GetHeight() const
{
    return spRow4->geometry().bottom() + 1;
}

int TfrmCustomer01::HeightAt(int width) const
{
    const int rowHeight = TGrid::GetRowHeight();
    // Neighbouring rows share one border line, so each adds rowHeight - 1 and the last border adds
    // 1. With a row height of 30, four rows take 4 * 29 + 1 = 117, a wrapped first row makes it
    // 146, and a remark on its own line as well 175.
    return (4 + (wrapsAt(width) ? 1 : 0) + (commentApartAt(width) ? 1 : 0)) * (rowHeight - 1) + 1;
}

// The one source of the column widths, computed from the width and the current fonts. At width
// 1000 with unscaled sizes and short texts, caption is 1000 / 12 = 83 cut to 70, amount 111 cut to
// 105, right 70 + 105 = 175 and middle 70 + 95 = 165.
TfrmCustomer01::Columns TfrmCustomer01::columnsAt(int w) const
{
    // A narrow panel (the wide design's strip on a small screen) takes narrower cells, a caption
    // cell never narrower than its longest caption needs.
    int widestCaption = 0;
    // The text is measured with the cell's present font, so fonts must be set before any width or
    // height is asked for.
    for (TVoShapePanel *cell : m_captions)
        widestCaption = std::max(widestCaption, cell->TextWidth() + cell->Padding().left() + cell->Padding().right() + 4);
    Columns c;
    c.caption = std::max(std::clamp(w / 12, 56, ScaleWidth(70)), widestCaption);
    c.amount = std::clamp(w / 9, 72, 105);
    c.right = c.caption + c.amount;                                  // 출고미수, 전일미수, 마일리지, 적립금액
    // 매출상위, 매출순위, 최근방문: never narrower than a whole date.
    const int date = QFontMetrics(lblVisitTime->font()).horizontalAdvance(QStringLiteral("0000-00-00")) +
                     lblVisitTime->Padding().left() + lblVisitTime->Padding().right() + 2;
    c.middle = c.caption + std::max(std::clamp(w / 9, 72, ScaleWidth(95)), date);
    return c;
}

// Row 4 holds 특이사항, 체류(완성), 최근방문 and 적립금액; where the three blocks at the right leave
// the remark less than a short remark needs (the wide design's narrow strip), the remark takes a
// line of its own below and 체류(완성) moves to the row's left.
bool TfrmCustomer01::commentApartAt(int w) const
{
    // Mirrors the width layoutRows gives the remark beside the other blocks; change both together.
    // At width 1000 with columns 70, 175 and 165 the room is 1000 - 175 - 330 - 70 - 2 = 423.
    const Columns c = columnsAt(w);
    const int room = w - c.right - 2 * c.middle - c.caption - 2;
    return room < QFontMetrics(lblComment->font()).horizontalAdvance(QStringLiteral("특이사항특이사항")) + 8;
}

// The room one of the three actions needs for the longest of their captions, its gap included.
int TfrmCustomer01::actionWidth() const
{
    int need = 0;
    // The button's width less its text rectangle is what frame and margins take. Adding the text's
    // own width gives the size at which the caption is not cut.
    for (TVoButton *button : {btnModify, btnPrint, btnSmsSend})
        need = std::max(need, button->TextWidth() + button->width() - button->TextRect().width());
    return need + 2;
}

// The first row stays on one line while the cross, a six-digit number, a short name and the
// three actions fit beside the type and 출고미수; whether it does depends on the width alone, so
// the panel keeps its height from one customer to the next.
bool TfrmCustomer01::wrapsAt(int w) const
{
    const Columns c = columnsAt(w);
    const int h = TGrid::GetRowHeight();
    const int number = QFontMetrics(lblCustomerId->font()).horizontalAdvance(QStringLiteral("[000000]")) + 12;
    // Adds up the first row from left to right, with 90 kept for the name. With columns 70, 175
    // and 165, a row height of 30, a number of 70 and actions of 72, the sum is 70 + 30 + 70 + 90
    // + 216 + 4 + 165 + 175 = 820, which fits on one line at width 1000.
    return c.caption + h + number + 90 + 3 * actionWidth() + 4 + c.middle + c.right > w;
}

// Only places the cells again. FormRealign would be wrong here because it resizes the panel
// itself.
void TfrmCustomer01::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutRows();
}

// Applies the current font sizes, then the height that follows from them, then the positions. The
// order matters, since HeightAt and layoutRows both measure text in these fonts.
void TfrmCustomer01::FormRealign()
{
    const int points = FontPoints();
    for (TVoShapePanel *cell : m_captions) {
        cell->setFont(TextFont(points, true));
        cell->SetColor(kCaptionColor);
        cell->SetFontColor(clWhite);
    }
    // Sets every label to the normal size, with only the name in bold. The address and the remark
    // may be made smaller again by fitValue during layoutRows.
    for (TVoStaticText *label : findChildren<TVoStaticText *>())
        label->setFont(TextFont(points, label == lblCustomerName));
    for (TVoButton *button : {btnModify, btnPrint, btnSmsSend}) {
        button->setFont(TextFont(points));
        // The minimum width is set on the first pass only, so a value a host gives a button later
        // survives further calls.
        if (AFirstRealign)
            button->SetMinWidth(70);
    }
    btnDelete->setFont(IconFont(points));
    resize(width(), HeightAt(width()));
    // Called directly because resize() sends no resize event when the size stays the same, while
    // the fonts may still have changed.
    layoutRows();
    AFirstRealign = false;
}

// Places every cell for the present width and can be repeated at will, as nothing depends on
// earlier positions. The right and middle blocks are measured from the right edge, and the cells
// at the left take what remains.
void TfrmCustomer01::layoutRows()
{
    const int rowHeight = TGrid::GetRowHeight();
    const int w = width();
    // The hosts give the panel the height HeightAt gives for the width they place it at.
    const bool wrapped = wrapsAt(w);
    // A wrapped first row is two lines high; the other rows follow it.
    const int firstHeight = wrapped ? 2 * rowHeight - 1 : rowHeight;
    // Rows overlap by one line so that two borders show as one. With a row height of 30 the second
    // row starts at 29, or at 58 below a wrapped first row of 59.
    spRow1->setGeometry(0, 0, w, firstHeight);
    const bool commentApart = commentApartAt(w);
    TVoShapePanel *rows[] = {spRow2, spRow3, spRow4, spRow5};
    for (int i = 0; i < 4; ++i)
        rows[i]->setGeometry(0, firstHeight - 1 + i * (rowHeight - 1), w, rowHeight);
    spRow5->setVisible(commentApart);

    const Columns c = columnsAt(w);
    // The three widths are also kept as members for placePhones, which FieldsClear calls without a
    // new layout.
    const int caption = m_caption = c.caption;
    const int amount = c.amount;
    const int rightBlock = m_rightBlock = c.right;
    const int middleBlock = m_middleBlock = c.middle;
    const int h = rowHeight;
    // Fills the full row height and turns a negative width into 0 on a very narrow panel.
    const auto place = [h](QWidget *widget, int x, int width, int y = 0) { widget->setGeometry(x, y, std::max(width, 0), h); };
    const auto captionOf = [](QWidget *row, const char *name) { return row->findChild<TVoShapePanel *>(QString::fromLatin1(name)); };

    // Row 1: caption, cross, number, name | actions, type, A B C | 출고미수; wrapped, the part
    // after the name stands on the second line, in the columns of the rows below.
    const int y2 = wrapped ? h - 1 : 0;
    const int right1 = w - rightBlock;
    place(captionOf(spRow1, "spOutAmtL"), right1, caption, y2);
    place(lblOutAmt, right1 + caption, amount - 1, y2);
    const int propWidth = ScaleWidth(24);
    // Each letter takes its width plus a gap of 2. With width 24 and right1 at 825 they start at
    // 745, 771 and 797, and the type cell, 165 - 78 - 4 = 83 wide from 660, ends at 743, just
    // before the first.
    const int propsLeft = right1 - 3 * (propWidth + 2) - 2;
    for (int i = 0; i < 3; ++i) {
        TVoButton *prop = btnCustomerProp[size_t(i)];
        const int side = std::min(propWidth, h - 8);
        prop->setGeometry(propsLeft + i * (propWidth + 2), y2 + (h - side) / 2, propWidth, side);
    }
    const int typeWidth = middleBlock - 3 * (propWidth + 2) - 4;
    spCustomerType->setGeometry(right1 - middleBlock, y2, typeWidth, h);
    place(captionOf(spRow1, "spCustomerInfoL"), 0, caption);
    btnDelete->setGeometry(caption + 2, 2, h - 4, h - 4);
    const int idLeft = caption + h;
    // Follows the number actually shown, with at least 40. wrapsAt deliberately measures a fixed
    // six-digit sample instead, so a longer number narrows the name and does not change the
    // height.
    const int idWidth = std::max(QFontMetrics(lblCustomerId->font()).horizontalAdvance(lblCustomerId->Caption()) + 12, 40);
    // On one line the name keeps room for itself and the three buttons share what is left; the
    // name gives way before a caption is cut.
    const int actionsRight = right1 - middleBlock - 4;
    const int buttonsRoom = wrapped ? actionsRight - 4 : actionsRight - (idLeft + idWidth + 90);
    // A third of the room, at most the scaled minimum width, but never under what the longest
    // caption needs. At width 1000 with an id cell of 70 the room is 656 - 260 = 396, a third is
    // 132, the limit cuts it to 70, and a need of 72 then wins.
    const int buttonWidth = std::max(std::min(buttonsRoom / 3, ScaleWidth(std::max(btnModify->MinWidth(), 70))), actionWidth());
    int x = actionsRight;
    // Placed from right to left, so on screen the order is btnModify, btnPrint, btnSmsSend.
    // Afterwards x is the left edge of btnModify, where the name has to stop.
    for (TVoButton *button : {btnSmsSend, btnPrint, btnModify}) {
        x -= buttonWidth;
        button->setGeometry(x, y2 + 4, buttonWidth - 2, h - 8);
    }
    const int nameRight = wrapped ? w - 4 : x - 4;
    lblCustomerId->setGeometry(idLeft, 1, idWidth, h - 2);
    lblCustomerName->setGeometry(idLeft + idWidth, 1, std::max(nameRight - idLeft - idWidth, 0), h - 2);

    // Rows 2 to 4: the caption at the left, the value blocks at the right.
    const int right = w - rightBlock;
    const int middle = right - middleBlock;
    place(captionOf(spRow2, "spInAmtL"), right, caption);
    place(lblInAmt, right + caption, amount - 1);
    place(captionOf(spRow2, "spAmtRankRateL"), middle, caption);
    place(lblAmtRankRate, middle + caption, middleBlock - caption);
    place(captionOf(spRow3, "spMileageL"), right, caption);
    place(lblMileage, right + caption, amount - 1);
    place(captionOf(spRow3, "spAmtRankL"), middle, caption);
    place(lblAmtRank, middle + caption, middleBlock - caption);
    place(captionOf(spRow4, "spBalanceL"), right, caption);
    place(lblBalance, right + caption, amount - 1);
    place(captionOf(spRow4, "spVisitTimeL"), middle, caption);
    place(lblVisitTime, middle + caption, middleBlock - caption);
    // 체류(완성) at the left of the remark, or at the row's left when the remark stands apart.
    const int stay = commentApart ? 0 : middle - middleBlock;
    // On its own at the left, the block stretches up to the middle block; otherwise it has the
    // middle block's width. The second half takes the odd pixel: 95 is split into 47 and 48.
    const int stayValues = (commentApart ? middle : middleBlock) - caption;
    place(captionOf(spRow4, "spStayCountL"), stay, caption);
    place(lblStayCount, stay + caption, stayValues / 2);
    place(lblCompleteCount, stay + caption + stayValues / 2, stayValues - stayValues / 2);

    place(captionOf(spRow2, "spPhoneNoL"), 0, caption);
    place(captionOf(spRow3, "spAddressL"), 0, caption);
    lblAddress->setGeometry(caption + 1, 1, std::max(middle - caption - 2, 0), h - 2);
    // Must follow setGeometry, because fitValue compares the text with the label's current width.
    fitValue(lblAddress);
    TVoShapePanel *commentRow = commentApart ? spRow5 : spRow4;
    // Searched from the whole panel, since this caption may at present be in either spRow4 or
    // spRow5.
    TVoShapePanel *commentCaption = findChild<TVoShapePanel *>(QStringLiteral("spCommentL"));
    // Moves the caption and the remark together, and only when the row changes. Qt hides a widget
    // when its parent is set, so both have to be shown again.
    if (lblComment->parentWidget() != commentRow) {
        commentCaption->setParent(commentRow);
        lblComment->setParent(commentRow);
        commentCaption->show();
        lblComment->show();
    }
    place(commentCaption, 0, caption);
    lblComment->setGeometry(caption + 1, 1, std::max((commentApart ? w : stay) - caption - 2, 0), h - 2);
    fitValue(lblComment);
    placePhones();
}

// A free text (the address, the remark) in the screen's text size, a point smaller at a time
// (not under 7) where it needs it to show whole in its cell.
void TfrmCustomer01::fitValue(TVoStaticText *label)
{
    int points = FontPoints();
    label->setFont(TextFont(points));
    const int room = label->width() - label->Padding().left() - label->Padding().right();
    while (points > 7 && QFontMetrics(label->font()).horizontalAdvance(label->Caption()) > room)
        label->setFont(TextFont(--points));
}

// Sets the main number and up to three further ones in a line from the caption to the middle
// block, each starting where the one before ended. It uses the widths saved by layoutRows.
void TfrmCustomer01::placePhones()
{
    const int h = TGrid::GetRowHeight();
    const int caption = m_caption;
    const int limit = width() - m_rightBlock - m_middleBlock;
    int x = caption + 4;
    const auto textWidth = [](TVoStaticText *label) {
        return QFontMetrics(label->font()).horizontalAdvance(label->Caption()) + 10;
    };
    const bool hideThird = gSystemConfig.ScreenDesign == 1 && gStyleConfig.AppWidth <= 1600;
    // The comment stands just left of its number, shown only with a number.
    const bool phone = !lblPhoneNo->Caption().isEmpty();
    // The badge goes with the main number. With a row height of 30 it is an 18 pixel square placed
    // 6 down, which centres it, and the number starts 20 further right.
    spPhoneNoComment->setVisible(phone);
    if (phone) {
        const int side = h - 12;
        spPhoneNoComment->setGeometry(x, 6, side, side);
        x += side + 2;
    }
    lblPhoneNo->setGeometry(x, 1, textWidth(lblPhoneNo), h - 2);
    x += lblPhoneNo->width() + 6;
    for (size_t i = 0; i < 3; ++i) {
        TVoStaticText *number = lblTelNo[i];
        TVoStaticText *comment = lblTelNoComment[i];
        const bool shown = !number->Caption().isEmpty() && !(i == 2 && hideThird);
        comment->setVisible(shown);
        number->setVisible(!(i == 2 && hideThird));
        if (!shown)
            continue;
        const int commentWidth = comment->Caption().isEmpty() ? 0 : textWidth(comment);
        comment->setGeometry(x, 4, commentWidth, h - 8);
        x += commentWidth + 2;
        // A number is cut at the middle block and gets width 0 once x has passed it, so it does
        // not cover the rank cells.
        number->setGeometry(x, 1, std::min(textWidth(number), std::max(limit - x, 0)), h - 2);
        x += number->width() + 6;
    }
}
