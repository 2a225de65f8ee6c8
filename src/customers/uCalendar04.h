#pragma once

#include "uikit/uVoDialog.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class TEditBox;
class TfrmCalendar;

// "수거/배달 요청": enters or changes one pick-up or delivery request of a customer: the
// customer, the kind, the day and time, the request text. Closes with mrOk once the request is
// written. Filled from gArgs (the caller-ID pop-up and log) or by SetData (the request list).
class TfCalendar04 : public TVoDialog
{
    Q_OBJECT
public:
    TfCalendar04();
    ~TfCalendar04() override;

    void SetData(int AIdx, int ACustomerId, const QString &ACustomerName, const QString &ARequestTime, int ADeliveryDiv,
                 const QString &ADeliveryContent, int ACidIdx);
    // "yyyy-mm-dd hh:nn" of the chosen day and time.
    QString GetDate() const;
    QString GetComment() const;

    TfrmCalendar *frmCalendar;
    TEditBox *epCustomerName;
    QLineEdit *edCustomerName;
    TVoButton *btnCustomerFind, *btnCustomerDel;
    TVoButton *btnDeliveryDiv01, *btnDeliveryDiv02;
    QComboBox *cbTime, *cbMinute;
    QPlainTextEdit *edMemo;
    TVoButton *btnMemoKeyboard;
    TVoButton *btnOk, *btnClose;

    int CustomerId() const { return ACustomerId; }
    int DeliveryIdx() const { return ADeliveryIdx; }
    int CidIdx() const { return ACidIdx; }

protected:
    void FirstShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FieldsClear();
    void SetRequestTime(const QString &requestTime);
    void SearchCustomer();
    void SetCustomer(int id, const QString &name);
    void btnOkClick();
    void FormRealign();

    int ACustomerId = 0;
    int ADeliveryIdx = 0;
    int ACidIdx = 0;
    bool ARun = false;
    QList<QWidget *> m_rows;
};

extern TfCalendar04 *fCalendar04;
