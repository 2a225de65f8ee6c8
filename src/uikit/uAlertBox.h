#pragma once

#include "uMessageDialog.h"

class QTimer;

enum TAlertStyle { alInfo, alError };

// The modal message with one OK button, in the information or the error look; it can close
// itself after a given time.
class TfAlertBox : public TMessageDialog
{
    Q_OBJECT
public:
    TfAlertBox();
    ~TfAlertBox() override;

    void setMessage(const QString &msg, TAlertStyle alertStyle, int closeTimeMills);
    TAlertStyle AlertStyle() const { return m_alertStyle; }

    TVoButton *btnClose;
    QTimer *Timer1;

protected:
    void FirstShow() override;

private:
    void FormRealign();
    TAlertStyle m_alertStyle = alInfo;
};

extern TfAlertBox *fAlertBox;
