#pragma once

#include "foundation/uHttpPost.h"
#include "uikit/uVoDialog.h"

class QComboBox;
class QLineEdit;
class TVoButton;
class TVoShapePanel;

// "발신번호 등록": certifies a sender number with the message service (a code sent to the number,
// then the code typed here) and makes it the shop's one sender number. OK only after a
// registration.
class TfCallbackNoReg : public TVoDialog
{
    Q_OBJECT
public:
    TfCallbackNoReg();
    ~TfCallbackNoReg() override;

    TVoShapePanel *pType, *spCallbackNo, *pCertNo;
    TVoButton *btnType01, *btnType02;
    QComboBox *cbCallbackNoPre;
    QLineEdit *edCallbackNo;
    TVoButton *epCallbackNo;
    TVoButton *btnRequest;
    QLineEdit *edCertNo;
    TVoButton *epCertNo;
    TVoButton *btnCertNoChck;

    bool Running() const { return ARun; }
    void done(int result) override;
    QString Uid() const;

protected:
    void FirstShow() override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FieldsClear();
    void FormRealign();
    void btnType01Change();
    void btnRequestClick();
    void btnCertNoChckClick();
    bool SendCertNo(const QString &number);
    bool CheckCertNo(const QString &number);
    void OnSendCertNo(const PHttpData &data);
    void OnCheckCertNo(const PHttpData &data);
    bool InserCallbackNo(const QString &number);
    QString enteredNumber() const;
    void finishRequest();

    bool ARun = false;
    QString m_sentNumber;
};

extern TfCallbackNoReg *fCallbackNoReg;
