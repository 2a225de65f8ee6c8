/*
 * Runs the price grade dialog for one garment. ShowLaundryGradeChoice presets it through SetData,
 * shows it modally and copies the result back only on mrOk. AChoice holds the prices and the
 * pressed grade, while the charge box holds the amount that is finally returned, so a typed amount
 * wins over the grade's price. The button handlers update AChoice first and then show its charge
 * in the box.
 */
#include "uLaundryGradeChoice.h"

#include "uReceptionLook.h"

#include "foundation/uMessageBoxes.h"
#include "foundation/uFunctionText.h"
#include "orders/reception/uReceptionReads.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoStaticText.h"

#include <QScopedValueRollback>

TfLaundryGradeChoice *fLaundryGradeChoice = nullptr;

TfLaundryGradeChoice::TfLaundryGradeChoice()
    : TChargePadDialog(QStringLiteral("fLaundryGradeChoice"), QStringLiteral("세탁요금변경"))
{
    fLaundryGradeChoice = this;
    const char *captions[] = {"일반가격", "고급가격", "명품가격", "아동가격"};
    const char *buttons[] = {"btnNormal", "btnHigh", "btnLuxury", "btnChild"};
    const char *prices[] = {"lblNormalCharge", "lblHighCharge", "lblLuxuryCharge", "lblChildCharge"};
    for (int grade = 0; grade < kGradeCount; ++grade) {
        // Each grade button sits in a row of its own, so the dialog keeps them exclusive.
        TOptionRow &row = AddRow(QString::fromLatin1(prices[grade]));
        btnGrade[size_t(grade)] = AddCheck(row, QString::fromLatin1(buttons[grade]), QString::fromUtf8(captions[grade]), 1, false);
        lblGradeCharge[size_t(grade)] = row.Price;
        btnGrade[size_t(grade)]->OnChange = [this, grade](TVoButton *) { GradeChanged(grade); };
    }
    AddFlagRow();
    btnReLaundary->OnChange = [this](TVoButton *) { ReLaundryChanged(); };
    FormRealign();
}

TfLaundryGradeChoice::~TfLaundryGradeChoice()
{
    // The pointer is cleared only if it still names this dialog; ShowLaundryGradeChoice then
    // creates a new one next time.
    if (fLaundryGradeChoice == this)
        fLaundryGradeChoice = nullptr;
}

void TfLaundryGradeChoice::GradeChanged(int grade)
{
    // Only a press counts. A released button leaves AChoice alone, so releasing the other grades
    // below cannot undo the new choice.
    if (!btnGrade[size_t(grade)]->Down())
        return;
    for (int other = 0; other < kGradeCount; ++other)
        if (other != grade && btnGrade[size_t(other)]->Down())
            btnGrade[size_t(other)]->SetDown(false);
    AChoice.PressGrade(grade);
    edCharge->SetValue(AChoice.Charge);
}

void TfLaundryGradeChoice::ReLaundryChanged()
{
    AChoice.SetReLaundry(btnReLaundary->Down());
    // With no grade chosen and re-laundry off the box keeps what it holds.
    if (AChoice.Down >= 0 || AChoice.ReLaundry)
        edCharge->SetValue(AChoice.Charge);
}

// The order matters: prices are read before a grade is pressed, because the choice works from
// them, and the charge is written last.
void TfLaundryGradeChoice::SetData(int AGoodIdx, int AGoodDiv, const QString &AProcService, qint64 ADCharge, int ReRecv,
                                   int HurryYn)
{
    const QScopedValueRollback<bool> running(ARun, true);
    ShowIngBox(QString());
    // Emptied before the read, so a read that assigns nothing cannot leave the previous garment's
    // prices on show.
    AChoice.Prices = {};
    ReceptionLook::ReadStep(QStringLiteral("TfLaundryGradeChoice"), QStringLiteral("GoodSelect"), [&] {
        AChoice.Prices = GradePrices(ReceptionReads::Good(AGoodIdx), AProcService);
    });
    for (int grade = 0; grade < kGradeCount; ++grade)
        lblGradeCharge[size_t(grade)]->SetCaption(FormatAmount(AChoice.Prices[size_t(grade)]));
    if (ReRecv == 1)
        btnReLaundary->SetDown(true);
    // A grade outside the four presses no button and would otherwise index past the array.
    if (AGoodDiv >= 0 && AGoodDiv < kGradeCount)
        btnGrade[size_t(AGoodDiv)]->SetDown(true);
    btnHurryYn->SetDown(HurryYn == 1);
    // The line's own charge replaces whatever the presses above put in the box: with a grade price
    // of 6000 and a line charge of 5000, the dialog opens with 5000.
    edCharge->SetValue(ADCharge);
    CloseIngBox();
}

qint64 TfLaundryGradeChoice::GetNCharge() const
{
    // The normal and the received charge both come from the one charge box, so this and GetRCharge
    // agree.
    return ChargeValue();
}

qint64 TfLaundryGradeChoice::GetRCharge() const
{
    return ChargeValue();
}

int TfLaundryGradeChoice::GetGoodDiv() const
{
    return AChoice.GoodDiv;
}

int TfLaundryGradeChoice::GetReRecv() const
{
    return AChoice.ReRecv;
}

int TfLaundryGradeChoice::GetHurryYn() const
{
    return btnHurryYn->Down() ? 1 : 0;
}

int ShowLaundryGradeChoice(TGradeValues &values)
{
    // The constructor stores the new dialog in fLaundryGradeChoice, so the result of new needs no
    // assignment here.
    if (!fLaundryGradeChoice)
        new TfLaundryGradeChoice;
    TfLaundryGradeChoice *dialog = fLaundryGradeChoice;
    dialog->SetData(values.GoodIdx, values.GoodDiv, values.ServiceCode, values.Charge, values.ReRecv, values.HurryYn);
    // Starting from a copy keeps GoodIdx and ServiceCode, which the dialog does not return, and
    // leaves the caller's values untouched on cancel.
    TGradeValues chosen = values;
    // The results are read inside the callback, so the dialog is not touched after ExecDialog
    // returns.
    const int result = ReceptionLook::ExecDialog(dialog, [&](int closed) {
        if (closed != mrOk)
            return;
        chosen.Charge = dialog->GetNCharge();
        chosen.GoodDiv = dialog->GetGoodDiv();
        chosen.ReRecv = dialog->GetReRecv();
        chosen.HurryYn = dialog->GetHurryYn();
    });
    if (result == mrOk)
        values = chosen;
    return result;
}
