#pragma once

#include "uChargePadDialog.h"

class TVoStaticText;

// "기술/수선료 입력": the charge of one technical-fee or repair line, and the garment's re-laundry
// (charge 0) and hurry marks. It reads no table.
class TfTechnicalRepairChargeInput : public TChargePadDialog
{
    Q_OBJECT
public:
    TfTechnicalRepairChargeInput();
    ~TfTechnicalRepairChargeInput() override;

    void SetData(const QString &ALaundryName, qint64 ANCharge, qint64 ARCharge, int ReRecv, int HurryYn);
    qint64 GetNCharge() const;
    int GetReRecv() const;
    int GetHurryYn() const;

    TVoButton *btnLaundry;
    TVoStaticText *lblLaundryName;
    TVoStaticText *lblLaundryCharge;

private:
    bool ARun = false;
};

extern TfTechnicalRepairChargeInput *fTechnicalRepairChargeInput;

// What the reception hands to the charge input of a technical or repair line and gets back.
struct TLineChargeValues
{
    QString LaundryName;
    qint64 NCharge = 0; // in: the line's normal charge; out: the new normal and received charge
    qint64 RCharge = 0;
    int ReRecv = 0;
    int HurryYn = 0;
};

// Opens the dialog preset with `values`; on mrOk NCharge, ReRecv and HurryYn hold the input.
int ShowTechnicalRepairChargeInput(TLineChargeValues &values);
