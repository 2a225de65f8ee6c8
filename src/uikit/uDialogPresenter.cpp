/*
 * Shows alerts, questions and the wait box as Qt dialogs behind the TMessagePresenter interface.
 * Alerts and questions hold the caller in exec until they close; the wait box is merely shown, so
 * the caller's work goes on until it calls CloseBusy.
 */
#include "uDialogPresenter.h"

#include "uAlertBox.h"
#include "uIngBox.h"
#include "foundation/uMessageBoxes.h"
#include "uMsgBox.h"

#include <QApplication>
#include <QPointer>

namespace {

class TDialogPresenter : public TMessagePresenter
{
public:
    void ShowAlert(const QString &text, int style, int autoCloseMs) override
    {
        fAlertBox = new TfAlertBox;
        QPointer<TfAlertBox> box = fAlertBox;
        box->setMessage(text, style == 1 ? alError : alInfo, autoCloseMs);
        box->exec();
    }

    int ShowConfirm(const QString &text) override
    {
        if (!fMsgBox)
            fMsgBox = new TfMsgBox;
        TfMsgBox *box = fMsgBox;
        box->setMessage(text);
        const int result = box->exec();
        fMsgBox = nullptr;
        return result;
    }

    void ShowBusy(const QString &text) override
    {
        // A further call while the box is up changes only its text.
        if (!fIngBox) {
            fIngBox = new TfIngBox;
            fIngBox->show();
        }
        fIngBox->setMessage(text);
    }

    void CloseBusy() override
    {
        if (!fIngBox)
            return;
        fIngBox->Finish();
        // The box should disappear at once, before the work that follows.
        QCoreApplication::processEvents();
        fIngBox = nullptr;
    }
};

} // namespace

void InstallDialogPresenter()
{
    // Static because the installed pointer must stay valid after this function returns; a repeated
    // call hands over the same object.
    static TDialogPresenter presenter;
    InstallMessagePresenter(&presenter);
}
