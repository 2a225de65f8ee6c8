/*
 * Shows the message balance with a price and an affordable count for each message kind, and asks
 * the service for fresh figures. The request functions are static and send the answer to the
 * receiver they are given, not to the strip. That receiver passes the answer to
 * OnGetMsgPointAndCost, which merges it into m_balance and redraws the labels. The labels are
 * filled from m_balance alone, so a change to it shows after showBalance.
 */
#include "uMsgBalanceStrip.h"

#include "uMsgLook.h"
#include "uMsgPointChargeAlert.h"

#include "foundation/uErrorCode.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uShellMessages.h"
#include "foundation/uTolviaError.h"
#include "routines/uFunctionMessage.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"

TMsgBalanceStrip::TMsgBalanceStrip(QWidget *parent) : TVoShapePanel(parent)
{
    setObjectName(QStringLiteral("pBalance"));
    SetColor(0xFFFFFF);
    SetBorderColor(MsgLook::kBorderColor);
    lblPointTitle = MsgLook::Caption(this, QStringLiteral("lblPointTitle"), QStringLiteral("문자충전 잔액"));
    lblPoint = MsgLook::Label(this, QStringLiteral("lblPoint"), QString(), taRightJustify);
    lblPoint->setFont(TextFont(MsgLook::FontPoints() + 2, true));
    lblPoint->SetFontColor(0x0000C0);
    lblPoint->SetPadding(QMargins(0, 0, 8, 0));
    const char *costNames[] = {"spSmsCost", "spLmsCost", "spMmsCost"};
    const char *countNames[] = {"lblSmsCount", "lblLmsCount", "lblMmsCount"};
    // The index doubles as the TMsgKind value in showBalance, so the name arrays, the titles and
    // the enum must keep the same order.
    for (size_t kind = 0; kind < 3; ++kind) {
        pCostTitle[kind] = MsgLook::Caption(this, QStringLiteral("pCostTitle%1").arg(kind), kMsgKindTitles[kind]);
        spCost[kind] = MsgLook::Label(this, QString::fromLatin1(costNames[kind]), QString(), taCenter);
        lblCount[kind] = MsgLook::Label(this, QString::fromLatin1(countNames[kind]), QString(), taCenter);
        lblCount[kind]->setFont(TextFont(MsgLook::FontPoints(), true));
    }
    btnPointCharge = MsgLook::Button(this, QStringLiteral("btnPointCharge"), QStringLiteral("잔액충전"), MsgLook::kSendColor);
    // Must come last, because it writes captions into the labels created above.
    BalanceClear();
}

void TMsgBalanceStrip::BalanceClear()
{
    m_balance = TMsgBalance();
    showBalance();
}

void TMsgBalanceStrip::showBalance()
{
    lblPoint->SetCaption(BalanceText(m_balance.Balance));
    for (size_t kind = 0; kind < 3; ++kind) {
        spCost[kind]->SetCaption(PriceText(m_balance, TMsgKind(kind)));
        lblCount[kind]->SetCaption(CountText(m_balance, TMsgKind(kind)));
    }
}

bool TMsgBalanceStrip::SendSmsPointAndCost(QObject *receiver, const QString &unit, int subCode)
{
    // An exception while the request is being started becomes false here; a failure that the
    // service reports arrives later at the receiver.
    try {
        PostMsgService(MsgPath::SumChargeHist, TMethod::GET, UM_MSG_POINT_COST_RECEIVED, receiver,
                       {MsgFormLine(QStringLiteral("JOIN_NO"), gLoginInfo.Join_No)}, subCode);
        return true;
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, unit, QStringLiteral("SendSmsPointAndCost"), 0, e);
        return false;
    }
}

void TMsgBalanceStrip::ChargeAndAskAgain(QObject *receiver, const QString &unit, bool &run)
{
    if (run)
        return;
    OpenPointChargePage();
    // The flag and the busy box are set before the request starts, and are undone here only when
    // it could not start. After a successful start they stay on until the answer is handled.
    run = true;
    ShowIngBox(QString());
    if (!SendSmsPointAndCost(receiver, unit)) {
        CloseIngBox();
        run = false;
    }
}

// Leaves the running flag and the busy box alone; the receiver has to clear them. After a failure
// the earlier figures stay on show.
void TMsgBalanceStrip::OnGetMsgPointAndCost(const THttpData &data, const QString &unit)
{
    try {
        TMsgPointCost cost;
        const TMsgOutcome outcome = PointCostOutcome(data, cost);
        if (outcome.Success) {
            m_balance.Apply(cost);
            showBalance();
        } else {
            ShowMessage(outcome.Text, 1);
        }
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), unit, QStringLiteral("OnGetMsgPointAndCost"));
    }
}

void TMsgBalanceStrip::FormRealign()
{
    const int inner = 6;
    const int h = height();
    // Two rows with 2 pixels between them fill the height inside the margins: a height of 60 gives
    // (60 - 12 - 2) / 2 = 23, with rows at 6 and 31 that end at 54.
    const int cellHeight = (h - 2 * inner - 2) / 2;
    lblPointTitle->setGeometry(inner, inner, ScaleWidth(100), h - 2 * inner);
    lblPoint->setGeometry(lblPointTitle->geometry().right() + 1 + inner, inner, ScaleWidth(110), h - 2 * inner);
    const int chargeWidth = ScaleWidth(90);
    btnPointCharge->setGeometry(width() - inner - chargeWidth, inner, chargeWidth, h - 2 * inner);
    int x = lblPoint->geometry().right() + 1 + 2 * inner;
    // Shares the room left of the charge button among three columns, each followed by a gap. With
    // x at 300 and the button at 900 this is 594 / 3 - 6 = 192, unless the scaled minimum is
    // larger.
    const int costWidth = std::max(ScaleWidth(90), (btnPointCharge->x() - inner - x) / 3 - inner);
    for (size_t kind = 0; kind < 3; ++kind) {
        pCostTitle[kind]->setGeometry(x, inner, costWidth, cellHeight);
        spCost[kind]->setGeometry(x, inner + cellHeight + 2, costWidth / 2, cellHeight);
        // The count takes the remainder, so an odd width loses no pixel: 191 splits into 95 and
        // 96.
        lblCount[kind]->setGeometry(x + costWidth / 2, inner + cellHeight + 2, costWidth - costWidth / 2, cellHeight);
        x += costWidth + inner;
    }
}
