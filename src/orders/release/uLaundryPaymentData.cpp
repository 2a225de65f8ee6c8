/*
 * Supplies the outstanding-payment tab with its query, its messages and the checks made before a
 * payment. PreparePayment turns the chosen rows into a THandOver or explains why it cannot, and
 * Paid passes the customer on to TabCustomerChanged.
 */
#include "uLaundryPaymentData.h"

#include "foundation/uDBConnection.h"
#include "foundation/uMessageBoxes.h"
#include "routines/uFunctionCustomer.h"
#include "tables/orders/uLaundryProcTable.h"

namespace LaundryPayment {

namespace {
constexpr int kAlertError = 1;
}

QString NothingToPay()
{
    return QStringLiteral("미수결제할 상품이 없습니다.\\n미수결제할 상품을 선택해 주시기 바랍니다.");
}

QString NoAmountToPay()
{
    return QStringLiteral("미수결제할 금액이 없습니다.\\n미수결제할 상품을 선택해 주시기 바랍니다.");
}

QString WithdrawnCustomer()
{
    return QStringLiteral("탈퇴한 고객입니다.\\n탈퇴한 고객은 결제처리할 수 없습니다.");
}

int ChoiceDiv(bool inShopDown, bool releasedDown)
{
    // The first flag wins: with both down the result is 1, with neither 0.
    return inShopDown ? 1 : releasedDown ? 2 : 0;
}

TDBHashMapList SelectOutstandingAmt(qint64 customerId, int choiceDiv)
{
    // The connection lives for this one call, and exceptions are left to the caller.
    TDBConnection connection;
    connection.DBOpen();
    return TLaundryProcTable::SelectOutStandingAmtList(connection, {{QStringLiteral("Customer_Id"), customerId}},
                                                       choiceDiv);
}

std::optional<THandOver> PreparePayment(const TLaundryGarmentModel &model, qint64 customerId)
{
    TTabSums chosen = SumTabLines(model, true);
    if (chosen.Goods.isEmpty()) {
        ShowMessage(NothingToPay(), kAlertError);
        return std::nullopt;
    }
    // Refused only when both amounts are 0; InAmt 0 with OutAmt 5000 goes through.
    if (chosen.InAmt == 0 && chosen.OutAmt == 0) {
        ShowMessage(NoAmountToPay(), kAlertError);
        return std::nullopt;
    }
    // Checked last, once the chosen rows themselves have passed.
    if (!IsActiveCustomer(customerId)) {
        ShowMessage(WithdrawnCustomer(), kAlertError);
        return std::nullopt;
    }
    return THandOver{customerId, chosen.InAmt, chosen.OutAmt, chosen.Pieces, std::move(chosen.Goods)};
}

void Paid(qint64 customerId, QObject *host)
{
    TabCustomerChanged(customerId, kJobDiv, host);
}

}
