/*
 * Lists a customer's uncompleted garments and completes the chosen ones. Both tab designs register
 * a factory for this tab at program start. SetBasicData loads the list; btnOKClick checks customer
 * and choice, asks for the slot, runs the transaction, sends messages, reloads and writes the job
 * log. Both return at once while ARun is set, and SelectInComplete leaves that check to them.
 */
#include "uLaundryCompleteFrame.h"

#include "uLaundryTabData.h"
#include "uWadrobeChoice.h"

#include "foundation/uClock.h"
#include "foundation/uErrorCode.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uShellMessages.h"
#include "foundation/uTolviaError.h"
#include "foundation/uWindowMessage.h"
#include "orders/reception/uCustomerFrame01.h"
#include "orders/transactions/uLaundryProcess.h"
#include "routines/uFunctionCustomer.h"
#include "uikit/uRunGuard.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoStaticText.h"

#include <QLineEdit>

namespace {

constexpr int kJobDivComplete = 7; // "완성"

// The constant exists for its initializer, which registers both factories as a side effect; the
// frames themselves are created when a factory is called.
const bool registered = [] {
    RegisterLaundryTabFrame(ltComplete, false, [] { return new TfrmLaundryCompleteFrame; });
    RegisterLaundryTabFrame(ltComplete, true, [] { return new TfrmLaundryCompleteFrame_Wide; });
    return true;
}();

} // namespace

TfrmLaundryCompleteFrame::TfrmLaundryCompleteFrame(bool wide)
    : TfrmLaundryGarmentFrame(wide, TLaundryGarmentModel::CompletionColumns(wide),
                              wide ? QStringLiteral("frmLaundryCompleteFrame_Wide") : QStringLiteral("frmLaundryCompleteFrame"))
{
    (void)registered;
    btnOK = AddOperationButton(QStringLiteral("btnOK"), QStringLiteral("완성처리"));
    btnOK->OnClick = [this](TVoButton *) { btnOKClick(); };
}

void TfrmLaundryCompleteFrame::SetBasicData()
{
    if (ARun)
        return;
    {
        // The block ends the guard before the focus moves to the search field.
        RunGuard guard(ARun);
        ShowIngBox(QString());
        SelectInComplete();
        CloseIngBox();
    }
    edSearchText->setFocus();
}

void TfrmLaundryCompleteFrame::SelectInComplete()
{
    const qint64 customerId = frmCustomer01->CustomerId();
    LoadList([customerId] { return LaundryTabData::SelectInComplete(customerId); }, QStringLiteral("SelectInComplete"));
}

// Each check returns before the transaction, so a withdrawn customer, a failed lookup, an empty
// choice or a cancelled slot dialog changes nothing.
void TfrmLaundryCompleteFrame::btnOKClick()
{
    if (ARun)
        return;
    const qint64 customerId = frmCustomer01->CustomerId();
    try {
        if (!IsActiveCustomer(customerId)) {
            ShowMessage(QStringLiteral("탈퇴한 고객입니다.\\n탈퇴한 고객은 상품을 완성처리할 수 없습니다."), 1);
            return;
        }
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, UnitName(), QStringLiteral("btnOKClick"), 0, e);
        return;
    }
    if (Model()->ChoiceCount() <= 0) {
        ShowMessage(QStringLiteral("선택된 항목이 없습니다.\\n완성처리할 항목을 선택해 주시기 바랍니다."), 1);
        return;
    }
    RunGuard guard(ARun);
    int wardrobeNo = 0;
    if (!ChooseWardrobe(wardrobeNo))
        return; // nothing written, the choice kept
    ShowIngBox(QString());
    if (!TLaundryProcess().CompleteLaundryGood(customerId, Model()->ChosenGarments(), wardrobeNo)) {
        CloseIngBox();
        return; // shown by the transaction; list and choice as they were
    }
    // Messages go out only for a customer whose agreement label holds 1, and before the reload
    // below, because SendSms reads the garments from the model that the reload refills.
    if (frmCustomer01->lblSmsAgree->Value1.toInt() == 1)
        SendSms(customerId);
    CloseIngBox();
    ShowCodeMessage(ErrorCode::Success, 0, 1000);
    if (AParentForm)
        PostWindowMessage(AParentForm, UM_CUSTOMER_CHANGED);
    ShowIngBox(QString());
    SelectInComplete();
    CloseIngBox();
    SaveCustomerJobLog(customerId, ClockToday().toString(QStringLiteral("yyyy-MM-dd")), kJobDivComplete);
}

void TfrmLaundryCompleteFrame::SendSms(qint64 customerId)
{
    // After the commit, while the grid still shows the choice; the completion stands whatever
    // happens here.
    try {
        LaundryTabData::SendCompletionMessages(*Model(), customerId);
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), UnitName(), QStringLiteral("SendSms"));
    }
}
