#pragma once

#include "uMsgServiceData.h"

#include "uikit/uVoShapePanel.h"

#include <array>

class TVoButton;

// The point balance of the shop and, for SMS, LMS and MMS, the price of one message and how many
// the balance pays for, with the button that opens the charge page.
class TMsgBalanceStrip : public TVoShapePanel
{
    Q_OBJECT
public:
    explicit TMsgBalanceStrip(QWidget *parent);

    const TMsgBalance &Balance() const { return m_balance; }
    // Back to the figures before any answer.
    void BalanceClear();
    // Starts the balance request with the answer to `receiver`; false (error code 1 shown and
    // logged under the unit) when it could not be started.
    static bool SendSmsPointAndCost(QObject *receiver, const QString &unit, int subCode = 0);
    // The charge button: unless the screen is running, opens the charge page with its notice,
    // then sets the running flag, shows the busy box and asks for the balance; the answer's
    // handler clears both.
    static void ChargeAndAskAgain(QObject *receiver, const QString &unit, bool &run);
    // Takes an answer: the figures it names, or its failure shown; an unreadable answer is logged.
    void OnGetMsgPointAndCost(const THttpData &data, const QString &unit);
    void FormRealign();

    TVoShapePanel *lblPointTitle, *lblPoint;
    std::array<TVoShapePanel *, 3> pCostTitle{}, spCost{}, lblCount{};
    TVoButton *btnPointCharge;

private:
    void showBalance();
    TMsgBalance m_balance;
};
