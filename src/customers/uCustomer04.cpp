/*
 * Shows one existing customer for editing, with a column of business figures beside the shared
 * card. The opener's arguments supply an Id, which goes into the hidden edId; Select() reads that
 * customer, fills the card and the summary, and decides whether the withdraw/restore button
 * appears. Saving, withdrawing and restoring go through RunSave() with ARun as the shared busy
 * flag, and AfterChange() then posts the news and closes. The fields must be cleared before the
 * arguments are taken, because clearing empties edId too.
 */
#include "uCustomer04.h"

#include "uCustomersLook.h"
#include "uRowsGrid.h"

#include "foundation/uErrorCode.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uShellMessages.h"
#include "shell/uShellLook.h"
#include "uikit/uChildForms.h"
#include "uikit/uColorConverter.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenLook.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

TfCustomer04 *fCustomer04 = nullptr;
CHILD_FORM_CLASS(TfCustomer04);

using namespace CustomersLook;
using namespace ScreenLook;

namespace {

// The stored time cut to its date: "2024-03-05 14:20:00.000" gives "2024-03-05". A row without the
// key gives an empty text.
QString dateOf(const TDBHashMap &row, const char *key)
{
    return row.GetStringDef(QString::fromLatin1(key), QString()).left(10);
}

QString amount(const TDBHashMap &row, const char *key)
{
    return AmountText(row.GetIntDef(QString::fromLatin1(key), 0));
}

} // namespace

TfCustomer04::TfCustomer04()
    : TCustomerCardForm(QStringLiteral("fCustomer04"), QStringLiteral("고객 수정"), true)
{
    fCustomer04 = this;
    btnOut = ActionButton(this, QStringLiteral("btnOut"), QStringLiteral("탈퇴처리"), kGrey);
    btnOut->hide();
    pSummary = new QWidget(this);
    pSummary->setObjectName(QStringLiteral("pSummary"));
    auto *rows = new QVBoxLayout(pSummary);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    auto *header = CaptionPanel(pSummary, QStringLiteral("고객정보요약"), 10, ScaleHeight(39));
    header->setFixedHeight(ScaleHeight(39));
    rows->addWidget(header);
    // Builds one bordered caption/value row and returns the value label; the order of the calls
    // below is the order of the rows from the top.
    const auto line = [&](const char *name, const char *caption) {
        auto *row = new TVoShapePanel(pSummary);
        row->SetColor(clWhite);
        row->SetBorderColor(kBorder);
        row->SetBorderView(bvLeft | bvRight | bvBottom);
        row->setFixedHeight(ScaleHeight(39));
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(8, 1, 8, 1);
        layout->addWidget(TextLabel(row, QString(), QString::fromUtf8(caption)));
        TVoStaticText *value = TextLabel(row, QString::fromLatin1(name), QStringLiteral("0"));
        value->SetAlignment(taRightJustify);
        layout->addWidget(value, 1);
        rows->addWidget(row);
        return value;
    };
    lblVisitCount = line("lblVisitCount", "방문횟수");
    lblTotalUseCnt = line("lblTotalUseCnt", "총 접수량");
    lblTotalAmt = line("lblTotalAmt", "총 거래액");
    lblInAmt = line("lblInAmt", "전일 미수금");
    lblOutAmt = line("lblOutAmt", "출고 미수금");
    lblStayCount = line("lblStayCount", "체류/완성");
    lblRegTime = line("lblRegTime", "가입일자");
    lblAmtRank = line("lblAmtRank", "매출순위");
    lblAmtRankRate = line("lblAmtRankRate", "매출상위");
    lblLastVisitTime = line("lblLastVisitTime", "최근방문일");
    rows->addStretch(1);
    // The base form wires the two closing buttons but leaves btnOK to the screen that derives from
    // it.
    btnOK->OnClick = [this](TVoButton *) { btnOKClick(); };
    btnOut->OnClick = [this](TVoButton *) { btnOutClick(); };
}

TfCustomer04::~TfCustomer04()
{
    PostWindowMessage(DefaultMessageTarget(this), UM_CHILD_CLOSED);
    // A later instance may have put itself into the global, which then has to stay as it is.
    if (fCustomer04 == this)
        fCustomer04 = nullptr;
}

// Runs after the base layout and reuses its button sizes and top line, then narrows the card to
// make room for the summary. With a width of 1000 and a margin of 10 the summary gets 220 and the
// card 1000 - 220 - 30 = 750; the three margins are left, between and right.
void TfCustomer04::FormRealign()
{
    TCustomerCardForm::FormRealign();
    const int margin = ScaleWidth(10);
    const int summaryWidth = width() * 22 / 100;
    const int cardWidth = std::max(width() - summaryWidth - 3 * margin, 100);
    pCard->setGeometry(margin, pCard->y(), cardWidth, pCard->height());
    pSummary->setGeometry(pCard->geometry().right() + 1 + margin, pCard->y(), summaryWidth, pSummary->layout()->sizeHint().height());
    const int top = btnOK->y(), bar = btnOK->height(), button = btnOK->width();
    btnClose->move(pCard->geometry().right() + 1 - button, top);
    btnOK->move(btnClose->x() - 5 - button, top);
    btnOut->setGeometry(margin, top, button, bar);
}

void TfCustomer04::FieldsClear()
{
    TCustomerCardForm::FieldsClear();
    for (TVoStaticText *label : {lblVisitCount, lblTotalUseCnt, lblTotalAmt, lblInAmt, lblOutAmt, lblStayCount, lblAmtRank,
                                 lblAmtRankRate})
        label->SetCaption(QStringLiteral("0"));
    for (TVoStaticText *label : {lblRegTime, lblLastVisitTime})
        label->SetCaption(QString());
    lblInAmt->Value1 = lblOutAmt->Value1 = 0;
    // Reset with the rest, so that a customer who can't be loaded does not leave the previous
    // one's restore state on the button.
    btnOut->Value1 = 0;
    btnOut->hide();
}

void TfCustomer04::FirstShow()
{
    // Connected here because FirstShow() runs once for the form, which keeps it to a single
    // connection.
    watchActivation();
    TCustomerCardForm::FirstShow();
}

// The Id lives in edId from here on: Select(), Card() and AfterChange() read it back from there.
void TfCustomer04::TakeArgs()
{
    AEventHandler = gArgs.EventHandler;
    edId->setText(QString::number(gArgs.Customer_Id));
}

// Brought forward by an opener with new arguments (another customer), the screen shows them.
void TfCustomer04::watchActivation()
{
    QMdiArea *area = MainMdiArea();
    if (!area)
        return;
    connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *sub) {
        if (sub && sub->widget() == this)
            FormActivate();
    });
}

// An ordinary activation, without new arguments, returns at once and leaves unsaved edits alone.
// The type list is not read again; ShowCustomerData() adds an entry when the customer's type is
// missing from it.
void TfCustomer04::FormActivate()
{
    if (!gArgs.Apply || ARun)
        return;
    FieldsClear();
    TakeArgs();
    RunGuard running(ARun);
    ShowIngBox(QString());
    Select();
    ClearArgs(gArgs);
    CloseIngBox();
}

// Standard exceptions are caught and shown here, so that both callers go on to clear gArgs and
// close the busy box. An Id without a row leaves the fields as FieldsClear() set them.
void TfCustomer04::Select()
{
    try {
        const auto view = CustomerCard::Select(edId->text().toLongLong());
        if (!view)
            return;
        const TDBHashMap &c = view->Customer;
        ShowCustomerData(c);
        // The status is kept on the button: btnOutClick() reads it to choose between restoring
        // (not 0) and withdrawing (0).
        btnOut->Value1 = c.GetIntDef(QStringLiteral("Status"), 0);
        lblVisitCount->SetCaption(amount(c, "Visit_Count") + QStringLiteral(" 회"));
        lblInAmt->SetCaption(amount(c, "In_Amt") + QStringLiteral(" 원"));
        lblOutAmt->SetCaption(amount(c, "Out_Amt") + QStringLiteral(" 원"));
        lblInAmt->Value1 = c.GetIntDef(QStringLiteral("In_Amt"), 0);
        lblOutAmt->Value1 = c.GetIntDef(QStringLiteral("Out_Amt"), 0);
        lblStayCount->SetCaption(amount(c, "Stay_Count") + QStringLiteral(" 개 / ") + amount(c, "Complete_Count") + QStringLiteral(" 개"));
        lblRegTime->SetCaption(dateOf(c, "Reg_Time"));
        lblLastVisitTime->SetCaption(dateOf(c, "Last_VisitTime"));
        // Without a rank row these four labels keep the "0" from FieldsClear().
        if (!view->Rank.IsEmpty()) {
            const TDBHashMap &r = view->Rank;
            lblTotalUseCnt->SetCaption(amount(r, "Total_UseCnt") + QStringLiteral(" 건 ( ") + amount(r, "Total_UseGoodCnt")
                                       + QStringLiteral(" 개 )"));
            lblTotalAmt->SetCaption(amount(r, "Total_Amt") + QStringLiteral(" 원"));
            lblAmtRank->SetCaption(amount(r, "Amt_Rank") + QStringLiteral(" / ") + amount(r, "Total_CustomerCnt"));
            lblAmtRankRate->SetCaption(amount(r, "Amt_Rank_Rate") + QStringLiteral(" %"));
        }
        if (btnOut->Value1.toInt() != 0) {
            SetButtonCaption(btnOut, QStringLiteral("복원처리"));
            btnOut->show();
        } else {
            SetButtonCaption(btnOut, QStringLiteral("탈퇴처리"));
            btnOut->setVisible(CustomerCard::CanWithdraw(*view));
        }
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, AUnit, QStringLiteral("Select"), 0, e);
    }
}

void TfCustomer04::btnOKClick()
{
    if (ARun || !FieldsCheck())
        return;
    if (RunSave(ARun, AUnit, QStringLiteral("Update"), [this] { CustomerCard::Update(Card()); }))
        AfterChange();
}

void TfCustomer04::btnOutClick()
{
    if (ARun)
        return;
    const bool restore = btnOut->Value1.toInt() != 0;
    const qint64 id = edId->text().toLongLong();
    QString refusal;
    const bool ran = RunSave(ARun, AUnit, restore ? QStringLiteral("CustomerRestore") : QStringLiteral("CustomerOut"), [&] {
        if (restore)
            CustomerCard::Restore(id);
        else
            CustomerCard::Withdraw(id, edName->text(), refusal);
    });
    // A refused withdrawal throws nothing; it comes back as text in refusal, so this is tested
    // before ran.
    if (!refusal.isEmpty())
        ShowMessage(refusal, 1);
    else if (ran)
        AfterChange();
}

// close() comes last: the Id for the opener is read from edId before it.
void TfCustomer04::AfterChange()
{
    ShowCodeMessage(ErrorCode::Success, 0);
    PostToHandle(AEventHandler, UM_CUSTOMER_CHANGED, edId->text().toLongLong());
    PostWindowMessage(DefaultMessageTarget(this), UM_JOB_LOG_CHANGED);
    close();
}

bool TfCustomer04::event(QEvent *event)
{
    return ScreenMessage(this, event, [this] { FormRealign(); }) || TCustomerCardForm::event(event);
}
