#pragma once

#include "uMessageDialog.h"

// The modal yes/no question: "예" gives mrOk, "아니요" and every other close mrCancel.
class TfMsgBox : public TMessageDialog
{
    Q_OBJECT
public:
    TfMsgBox();
    ~TfMsgBox() override;

    void setMessage(const QString &msg);

    TVoButton *btnOk;
    TVoButton *btnClose;

protected:
    void FirstShow() override;

private:
    void FormRealign();
};

extern TfMsgBox *fMsgBox;
