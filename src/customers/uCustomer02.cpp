/*
 * Turns the shared customer card into a form for adding a customer. TakeArgs fills the card from
 * gArgs, and btnOKClick checks it, inserts it and closes the window. The destructor then tells the
 * opener, using what the save left in AMsgSend and edId.
 */
#include "uCustomer02.h"

#include "uCustomersLook.h"

#include "foundation/uErrorCode.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uShellMessages.h"
#include "foundation/uFunctionPhone.h"
#include "uikit/uChildForms.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenLook.h"
#include "uikit/uVoButton.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

TfCustomer02 *fCustomer02 = nullptr;
CHILD_FORM_CLASS(TfCustomer02);

TfCustomer02::TfCustomer02()
    : TCustomerCardForm(QStringLiteral("fCustomer02"), QStringLiteral("고객 신규 등록"), false)
{
    fCustomer02 = this;
    btnOK->OnClick = [this](TVoButton *) { btnOKClick(); };
    cbBirthDay03->installEventFilter(this);
}

// Enter in the day box, the last field of the card, saves.
bool TfCustomer02::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cbBirthDay03 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btnOKClick();
            return true;
        }
    }
    return TCustomerCardForm::eventFilter(watched, event);
}

TfCustomer02::~TfCustomer02()
{
    // Set only after a successful insert, so closing the form without saving doesn't make the
    // opener search again.
    if (AMsgSend)
        CustomersLook::PostToHandle(AEventHandler, UM_CUSTOMER_CHANGED, edId->text().toLongLong());
    PostWindowMessage(ScreenLook::DefaultMessageTarget(this), UM_CHILD_CLOSED);
    if (fCustomer02 == this)
        fCustomer02 = nullptr;
}

// Has to run before TakeArgs, since it would wipe the handle and the call index taken there.
void TfCustomer02::FieldsClear()
{
    AMsgSend = false;
    AEventHandler = 0;
    ACidIdx = 0;
    TCustomerCardForm::FieldsClear();
    edName->setFocus();
}

void TfCustomer02::TakeArgs()
{
    AEventHandler = gArgs.EventHandler;
    edName->setText(gArgs.Customer_Name);
    edPhoneNo->setText(FormatPhoneNo(gArgs.Phone_No));
    edTelNo[0]->setText(FormatPhoneNo(gArgs.Tel_No));
    ACidIdx = gArgs.Etc1;
}

void TfCustomer02::btnOKClick()
{
    if (ARun || !FieldsCheck())
        return;
    // The new number is put into edId because the destructor sends it from there. If the insert
    // fails, the form stays open with its input.
    if (!CustomersLook::RunSave(ARun, AUnit, QStringLiteral("Insert"),
                                [this] { edId->setText(QString::number(CustomerCard::Insert(Card(), ACidIdx))); }))
        return;
    ShowCodeMessage(ErrorCode::Success, 0, 1000);
    AMsgSend = true;
    close();
}
