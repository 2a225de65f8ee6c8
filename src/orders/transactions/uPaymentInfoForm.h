#pragma once

#include "uPaymentInfoAction.h"
#include "uPaymentInfoAmount.h"

#include "uikit/uVoDialog.h"

#include <memory>

class QLineEdit;
class QTimer;
class TVoEditPanel;
class TVoStaticText;

// The form the three payment dialogs share: three columns of eight rows over the amounts of a
// TPaymentAmount, the switches and the two action buttons, which run a TPaymentAction. Each
// dialog brings its table of values (TPaymentInfoKind), its amounts and its operation; the
// form shows what the model holds after every change the clerk makes.
class TPaymentInfoForm : public TVoDialog
{
    Q_OBJECT
public:
    ~TPaymentInfoForm() override;

    const TPaymentAmount &Amount() const { return m_amount; }
    // True while the first show loads or an action runs: the buttons then do nothing.
    bool Busy() const { return ARun; }
    // The payment map of the last press; after a save it holds Idx of the payment row.
    THashMap PaymentData() const;
    // Whether a card approval or cash receipt of an unsaved press stands.
    bool ApprovalStands() const;

    // Amount slots (Value1 and Value2 hold the raw amounts, the text shows them "#,##0").
    TVoStaticText *lblRCharge;   // the first amount of the centre column (lblOCharge in the outstanding dialog)
    TVoStaticText *lblPCharge, *lblMCharge, *lblVat, *lblTotalAmt;
    TVoStaticText *lblMileageUseAmt, *lblBalanceUseAmt, *lblMileage, *lblBalance;
    TVoStaticText *lblInAmt = nullptr, *lblOutamt = nullptr;
    TVoEditPanel *pDCharge, *pPCharge, *pBalanceSaveAmt;
    QLineEdit *edDCharge, *edPCharge, *edBalanceSaveAmt;
    TVoShapePanel *pRow5Caption, *pRow6Caption;

    TVoButton *btnCash, *btnCard, *btnCashReceipt;
    TVoButton *btnVat01, *btnVat02;
    TVoButton *btnMsgSend01, *btnMsgSend02;
    TVoButton *btnMileageSave01, *btnMileageSave02;
    TVoButton *btnPrintCount01, *btnPrintCount02;
    TVoButton *btnPrintList01 = nullptr, *btnPrintList02 = nullptr;
    TVoButton *btnDeliveryReqDate = nullptr;
    TVoButton *btnInAmt = nullptr, *btnOutAmt = nullptr;
    TVoButton *btnMileage, *btnBalance, *btnMileageUseAmt, *btnBalanceUseAmt;
    TVoButton *btnOk, *btnClose;

protected:
    explicit TPaymentInfoForm(const TPaymentInfoKind &kind);

    // The dialog's own part of the opening: the base amount and the garments' own amounts.
    virtual void SetLaundryAmount() = 0;
    virtual qint64 LookupCustomerId() const = 0;
    // The operation the action buttons save, print and announce; made once the caller has
    // handed its data over.
    virtual std::unique_ptr<TPaymentTarget> MakeTarget() = 0;

    void FirstShow() override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The widths of the right column's fourth row, where the dialogs differ.
    TVoShapePanel *pRightRow4 = nullptr;

    TPaymentAmount m_amount;
    bool AVisible = true;
    int AAutoExec = 0;
    std::optional<TDBHashMap> ACustomerData;

private:
    // The button runs the amount's action and the dialog shows the outcome.
    void onClick(TVoButton *button, void (TPaymentAmount::*action)());
    void FieldsClear();
    void FormRealign();
    void Load();
    void ShowAmounts();
    void PayDivChange(TVoButton *sender);
    void ApplyPayKindLook();
    void AmountEdited(QLineEdit *edit);
    // The discount, payment or top-up edit's new value goes to the amounts, which are shown.
    void SetAmountOf(QLineEdit *edit, qint64 value);
    void ShowNumberKeyboard(TVoEditPanel *panel);
    void UseStore(bool balance);
    void RunAction(TPaymentAction::Button button);
    void Timer1Timer();
    TPaymentSwitches Switches() const;
    qint64 EditValue(const QLineEdit *edit) const;
    void SetEditValue(QLineEdit *edit, qint64 value);

    const TPaymentInfoKind &m_kind;
    bool ARun = false;
    TPaymentInfoSetup m_setup;
    std::unique_ptr<TPaymentTarget> m_target;
    std::unique_ptr<TPaymentAction> m_action;
    QTimer *Timer1;
    bool m_showing = false; // amounts are being written into the edits
    bool m_closed = false;
};

// The outstanding-amount and release dialogs: chosen garments of one customer.
class TChosenGoodsPaymentForm : public TPaymentInfoForm
{
    Q_OBJECT
protected:
    TChosenGoodsPaymentForm(const TPaymentInfoKind &kind, TChosenGoodsPaymentTarget::Operation operation);

    void SetLaundryAmount() override;
    qint64 LookupCustomerId() const override { return m_goods.CustomerId; }
    std::unique_ptr<TPaymentTarget> MakeTarget() override;

    TChosenGoodsPaymentTarget::Goods m_goods;

private:
    TChosenGoodsPaymentTarget::Operation m_operation;
};

// Shows the dialog modally; APaymentData (when given) receives the payment map as the dialog
// closes, with Idx of the payment row after a save. The dialog frees itself.
int RunPaymentDialog(TPaymentInfoForm *dialog, THashMap *APaymentData);

