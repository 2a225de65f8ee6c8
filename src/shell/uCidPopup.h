#pragma once

#include <QWidget>

class QLabel;

// The caller-ID pop-up "fCidPopup": created hidden at start-up, it comes up with the number of
// an incoming call. This is the shell's own small version: it shows the number and keeps the
// call's texts; the customer lookup, the customer's garments and the caller-ID log row belong
// to the customer screens, whose pop-up takes its place.
class TfCidPopup : public QWidget
{
    Q_OBJECT
public:
    explicit TfCidPopup(QWidget *parent = nullptr);
    ~TfCidPopup() override;

    void ShowCustomerInfo(const QString &sCaller, const QString &sCallee, const QString &sResult,
                          const QString &sClSeqno, const QString &sMiSeqno);

    QString Caller() const { return m_caller; }
    int CallCount() const { return m_calls; }
    QLabel *lblCaller;

private:
    QString m_caller;
    int m_calls = 0;
};

extern TfCidPopup *fCidPopup;
