#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QWindow;

class QTableWidget;
class QTimer;
class TVoButton;
class TVoShapePanel;
class TVoStaticText;

// The caller-ID pop-up "fCidPopup" ("톨비아 발신자 표시기"): created hidden after the login, it
// comes up above every window in the bottom-right corner for each incoming call with the
// caller's customer card and garments in the shop. Every call it shows is written to the
// caller-ID log; the quick action taken from it (reception, release, search, a pick-up or
// delivery request) is recorded in the call's row. An unknown number offers the new-customer
// screen, which links the call to the new customer.
class TfCidPopup : public QWidget
{
    Q_OBJECT
public:
    explicit TfCidPopup(QWidget *parent = nullptr);
    ~TfCidPopup() override;

    enum Column { cxSeq, cxRecvTime, cxLaundryStatus, cxGoodName, cxGoodDiv, cxTieGroupIdx, cxGoodGroupImage, cxHurryYn,
                  cxReRecv, cxGroupIdx, colCount };

    void ShowCustomerInfo(const QString &sCaller, const QString &sCallee, const QString &sResult,
                          const QString &sClSeqno, const QString &sMiSeqno);

    // The call-log row of the call shown; 0 when none was written.
    qint64 CidIdx() const { return ACidIdx; }
    qint64 CustomerId() const;

    TVoShapePanel *pTitle;
    TVoButton *btnSysClose;
    TVoStaticText *lblCustomerName, *lblUnRegister, *lblPhoneNo, *lblAddress, *lblAmtRankRate, *lblAmtRank, *lblInAmt,
        *lblOutAmt;
    TVoButton *btnCustomerAdd;
    QTableWidget *cxTable01;
    TVoButton *btnLaundryRegister, *btnLaundryRelease, *btnLaundrySearch, *btnDeliveryRegister;
    QTimer *Timer1;

    // The request dialog of the customer screens, shown modally for the call in gArgs; the
    // customer screens install it.
    static void SetDeliveryRequestDialog(std::function<void()> show);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FieldsClear();
    void Table01Clear();
    void SearchCustomer(const QString &number);
    void SearchLaundry(qint64 customerId);
    void InsertCidLog(const QString &number, const QString &callee, const QString &result, const QString &clSeqno,
                      const QString &miSeqno);
    void UpdateCidLog(int procLink);
    void OpenLaundry(int procLink);
    void btnDeliveryRegisterClick();
    void Timer1Timer();
    void btnCustomerAddClick();
    void SetActionsEnabled(bool enabled);
    void FormRealign();
    void FollowModalDialog();

    bool ARun = false;
    // The modal dialog the shown pop-up belongs to; watched so that it follows the next one.
    QPointer<QWindow> m_modalDialog;
    qint64 ACidIdx = 0;
};

extern TfCidPopup *fCidPopup;
