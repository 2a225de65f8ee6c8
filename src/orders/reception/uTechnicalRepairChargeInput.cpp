/*
 * Edits the charge and the re-laundry and hurry marks of one technical or repair line on a charge
 * pad. ShowTechnicalRepairChargeInput presets the shared dialog through SetData, runs it and reads
 * the getters after mrOk. The caption of lblLaundryCharge keeps the original charge, from which
 * the amount is restored when the re-laundry mark is taken off.
 */
#include "uTechnicalRepairChargeInput.h"

#include "uReceptionLook.h"

#include "foundation/uMessageBoxes.h"

#include "routines/uFunctionCharge.h"
#include "foundation/uFunctionText.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoStaticText.h"

#include <QScopedValueRollback>

TfTechnicalRepairChargeInput *fTechnicalRepairChargeInput = nullptr;

TfTechnicalRepairChargeInput::TfTechnicalRepairChargeInput()
    : TChargePadDialog(QStringLiteral("fTechnicalRepairChargeInput"), QStringLiteral("기술/수선료 입력"))
{
    fTechnicalRepairChargeInput = this;
    TOptionRow &line = AddRow(QStringLiteral("lblLaundryCharge"));
    btnLaundry = AddCheck(line, QStringLiteral("btnLaundry"), QString(), 4, false);
    // There is only one line to charge, so its check is fixed on and cannot be clicked.
    btnLaundry->SetDown(true);
    btnLaundry->setEnabled(false);
    lblLaundryName = line.Labels.first();
    lblLaundryName->setObjectName(QStringLiteral("lblLaundryName"));
    lblLaundryCharge = line.Price;
    AddFlagRow();
    btnReLaundary->OnChange = [this](TVoButton *) {
        if (ARun)
            return;
        // With an original charge of 5,000, setting the mark puts 0 in the box and clearing it
        // puts back 5,000, not an amount typed in between.
        edCharge->SetValue(btnReLaundary->Down() ? 0 : AmountToInt(lblLaundryCharge->Caption(), 0));
    };
    FormRealign();
}

TfTechnicalRepairChargeInput::~TfTechnicalRepairChargeInput()
{
    if (fTechnicalRepairChargeInput == this)
        fTechnicalRepairChargeInput = nullptr;
}

void TfTechnicalRepairChargeInput::SetData(const QString &ALaundryName, qint64 ANCharge, qint64, int ReRecv, int HurryYn)
{
    // While ARun is set the OnChange handler returns at once, so presetting the re-laundry mark
    // cannot overwrite the charge just put in edCharge.
    const QScopedValueRollback<bool> running(ARun, true);
    lblLaundryName->SetCaption(ALaundryName);
    lblLaundryCharge->SetCaption(FormatAmount(ANCharge));
    edCharge->SetValue(ANCharge);
    btnReLaundary->SetDown(ReRecv == 1);
    btnHurryYn->SetDown(HurryYn == 1);
}

qint64 TfTechnicalRepairChargeInput::GetNCharge() const
{
    return ChargeValue();
}

int TfTechnicalRepairChargeInput::GetReRecv() const
{
    return btnReLaundary->Down() ? 1 : 0;
}

int TfTechnicalRepairChargeInput::GetHurryYn() const
{
    return btnHurryYn->Down() ? 1 : 0;
}

int ShowTechnicalRepairChargeInput(TLineChargeValues &values)
{
    if (!fTechnicalRepairChargeInput)
        new TfTechnicalRepairChargeInput;
    TfTechnicalRepairChargeInput *dialog = fTechnicalRepairChargeInput;
    dialog->SetData(values.LaundryName, values.NCharge, values.RCharge, values.ReRecv, values.HurryYn);
    TLineChargeValues chosen = values;
    const int result = ReceptionLook::ExecDialog(dialog, [&](int closed) {
        if (closed != mrOk)
            return;
        // One amount is typed and stands for both charges: 7,000 sets NCharge and RCharge to 7000.
        chosen.NCharge = chosen.RCharge = dialog->GetNCharge();
        chosen.ReRecv = dialog->GetReRecv();
        chosen.HurryYn = dialog->GetHurryYn();
    });
    if (result == mrOk)
        values = chosen;
    return result;
}
