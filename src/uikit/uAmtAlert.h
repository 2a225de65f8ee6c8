#pragma once

#include "uVoDialog.h"

class TVoStaticText;

// The warning the reception shows when a customer still owes money: the outstanding amount of
// released orders and the previous-day outstanding amount side by side, each with a view
// button. The caller reads GetViewType after mrOk to open the matching search.
class TfAmtAlert : public TVoDialog
{
    Q_OBJECT
public:
    TfAmtAlert();
    ~TfAmtAlert() override;

    // Texts as the screen shows them ("12,500"); a text that is no number counts as 0.
    void SetAmt(const QString &OutAmt, const QString &InAmt);
    void SetAmt(qint64 OutAmt, qint64 InAmt);
    // 1 the previous-day amount, 2 the released orders' amount, 0 neither.
    int GetViewType() const { return AViewType; }

    TVoShapePanel *spOutAmt, *spAmt02, *spInAmt, *spAmt01;
    QWidget *Bevel1, *Bevel4, *Bevel5, *Bevel6;
    TVoStaticText *lblOutAmtL, *lblOutAmt, *lblWon02;
    TVoStaticText *lblInAmtL, *lblInAmt, *lblWon01;
    TVoButton *btnOutAmtView, *btnInAmtView, *btnClose;

protected:
    void FirstShow() override;

private:
    void FormRealign();
    void view(TVoStaticText *amount, int viewType);

    bool AFirstAlign = true;
    int AViewType = 0;
};

extern TfAmtAlert *fAmtAlert;
