#pragma once

#include "uChargePadDialog.h"
#include "uReceptionChoices.h"

#include <array>

// "세탁요금변경": the price grade of one garment with its four prices for the garment's service,
// re-laundry (charge 0) and hurry, and the charge as typed. It only reads the goods table.
class TfLaundryGradeChoice : public TChargePadDialog
{
    Q_OBJECT
public:
    TfLaundryGradeChoice();
    ~TfLaundryGradeChoice() override;

    void SetData(int AGoodIdx, int AGoodDiv, const QString &AProcService, qint64 ADCharge, int ReRecv, int HurryYn);
    qint64 GetNCharge() const;
    qint64 GetRCharge() const;
    int GetGoodDiv() const;
    int GetReRecv() const;
    int GetHurryYn() const;

    // normal, high, luxury, child
    std::array<TVoButton *, kGradeCount> btnGrade{};
    std::array<TVoStaticText *, kGradeCount> lblGradeCharge{};

private:
    void GradeChanged(int grade);
    void ReLaundryChanged();

    TGradeChoice AChoice;
    bool ARun = false;
};

extern TfLaundryGradeChoice *fLaundryGradeChoice;

// What the reception hands to the price grade dialog and gets back after mrOk.
struct TGradeValues
{
    int GoodIdx = 0;
    int GoodDiv = 0;
    QString ServiceCode;
    qint64 Charge = 0; // in: the line's normal charge; out: the new normal and received charge
    int ReRecv = 0;
    int HurryYn = 0;
};

// Opens the dialog preset with `values`; on mrOk they hold the choice. Returns the modal result.
int ShowLaundryGradeChoice(TGradeValues &values);
