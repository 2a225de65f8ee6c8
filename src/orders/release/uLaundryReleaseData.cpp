/*
 * Does the release tab's work that needs no widgets: the list query, the checks before the payment
 * dialog, the follow-up of a release and the saving of a delivery request. The frame calls
 * PrepareRelease before its dialog and Released only after an OK; likewise DeliveryRequested
 * belongs after an InsertDeliveryInfo that returned true. Errors of the query and the checks go up
 * to the caller, while InsertDeliveryInfo shows its own.
 */
#include "uLaundryReleaseData.h"

#include "foundation/uDBConnection.h"
#include "foundation/uErrorCode.h"
#include "foundation/uMainWindowTarget.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uShellMessages.h"
#include "foundation/uWindowMessage.h"
#include "foundation/uWriteTransaction.h"
#include "routines/uFunctionCustomer.h"
#include "tables/orders/uDeliveryInfoTable.h"
#include "tables/orders/uLaundryProcTable.h"

namespace LaundryRelease {

namespace {
// Errors shown from here are reported under the frame's name.
const QString kUnit = QStringLiteral("TfrmLaundryReleaseFrame");
constexpr int kAlertError = 1;
constexpr int kAlertInfo = 0;
}

QString NothingToRelease()
{
    return QStringLiteral("출고처리할 상품이 없습니다.\\n출고처리할 상품을 선택해 주시기 바랍니다.");
}

QString WithdrawnCustomer()
{
    return QStringLiteral("탈퇴한 고객입니다.\\n탈퇴한 고객은 상품을 출고처리할 수 없습니다.");
}

TDBHashMapList SelectNotOutList(qint64 customerId)
{
    TDBConnection connection;
    connection.DBOpen();
    return TLaundryProcTable::SelectNotOutList(connection, {{QStringLiteral("Customer_Id"), customerId}});
}

// The selection is checked first, so an empty one is refused without asking the database about the
// customer. There is no check on the amount: garments that owe nothing can be released too.
std::optional<THandOver> PrepareRelease(const TLaundryGarmentModel &model, qint64 customerId)
{
    TTabSums chosen = SumTabLines(model, true);
    if (chosen.Goods.isEmpty()) {
        ShowMessage(NothingToRelease(), kAlertError);
        return std::nullopt;
    }
    if (!IsActiveCustomer(customerId)) {
        ShowMessage(WithdrawnCustomer(), kAlertError);
        return std::nullopt;
    }
    // The values follow the field order of THandOver; several neighbours are qint64, so a swap
    // would compile unnoticed. RCharge gets the unpaid amount, not the sum of the charges.
    return THandOver{customerId, chosen.Pieces, chosen.Unpaid(), chosen.InAmt, chosen.OutAmt, std::move(chosen.Goods)};
}

// The customer's log entry and reload notice come first, then the main window is told to refresh
// its release counter.
void Released(qint64 customerId, QObject *host)
{
    TabCustomerChanged(customerId, kJobDiv, host);
    PostWindowMessage(MainWindowTarget(), UM_RELEASE_COUNT_REFRESH, 0, 0);
}

bool InsertDeliveryInfo(qint64 customerId, const QString &requestTime, const QString &content)
{
    // A failed commit is shown like a failed insert: the request was not kept, and the clerk must
    // know it. The guard rolls back whatever did not commit.
    try {
        WriteTransaction::Write([&](TDBConnection &connection) {
            // Only the customer, the time, the text and the user vary; the other columns are the
            // same for each request made here. The logged-in user is entered both as creator and
            // as last modifier.
            TDBHashMap map{{QStringLiteral("Customer_Id"), customerId},
                           {QStringLiteral("Cid_Idx"), 0},
                           {QStringLiteral("Delivery_Div"), 1},
                           {QStringLiteral("Delivery_Status"), 0},
                           {QStringLiteral("Reg_Place"), 0},
                           {QStringLiteral("Request_Time"), requestTime},
                           {QStringLiteral("Delivery_Content"), content},
                           {QStringLiteral("Reg_Id"), gLoginInfo.User_Id},
                           {QStringLiteral("Modify_Id"), gLoginInfo.User_Id}};
            TDeliveryInfoTable::Insert(connection, map);
            return true;
        });
        return true;
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("InsertDeliveryInfo"), 0, e);
        return false;
    }
}

void DeliveryRequested()
{
    ShowCodeMessage(ErrorCode::Success, kAlertInfo, 0);
    PostWindowMessage(MainWindowTarget(), UM_DELIVERY_COUNT_REFRESH, 0, 0);
}

}
