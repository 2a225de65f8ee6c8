/*
 * Carries out the dialog requests of the modify operations with the reception's modal dialogs.
 * Most methods follow one path: the caller's values are copied into the dialog's own value type,
 * the dialog runs, and the result is copied back on mrOk only, so a closed dialog leaves the
 * caller's values as they were. Card confirmation and alerts are passed straight on. The calendar
 * is held in a global pointer, and number entry also depends on whether the owning screen is still
 * open.
 */
#include "uModifyDialogs.h"

#include "uCardCancelConfirm.h"
#include "orders/reception/uColorBrandChoice.h"
#include "orders/reception/uGoodChoice02.h"
#include "orders/reception/uGoodGroupChoice01.h"
#include "orders/reception/uGoodPhoto.h"
#include "orders/reception/uLaundryGradeChoice.h"
#include "orders/reception/uRepairTechnicalChoice.h"
#include "orders/reception/uTagSetting.h"
#include "orders/reception/uTechnicalRepairChargeInput.h"
#include "uikit/uCalendar03.h"
#include "uikit/uCellKeyboard.h"

#include "foundation/uMessageBoxes.h"

namespace {

constexpr int kAlertError = 1;

// Reads a chosen item by position: 0 Idx, 1 name, 2 charge, 3 size. A missing Idx or charge
// becomes 0 and a missing name an empty text; the size stays a variant.
TChosenLineItem lineItem(const THashMap &item)
{
    TChosenLineItem chosen;
    chosen.Idx = item.GetIntDef(0, 0);
    chosen.Name = item.GetStringDef(1, QString());
    chosen.Charge = item.GetIntDef(2, 0);
    chosen.Size = item.GetVariant(3);
    return chosen;
}

} // namespace

int TModifyScreenDialogs::ConfirmCardCancel(const TDBHashMapList &AVanLogList, int &ACancelDiv)
{
    return ShowCardCancelConfirm(AVanLogList, ACancelDiv);
}

void TModifyScreenDialogs::Alert(const QString &text)
{
    ShowMessage(text, kAlertError, 0);
}

int TModifyScreenDialogs::ChooseGood(qint64 &AGoodIdx, int &AGoodDiv)
{
    int group = 0;
    int result = ShowGoodGroupChoice(group);
    if (result != mrOk)
        return result;
    QMap<int, THashMap> choice;
    result = ShowGoodChoice(group, false, choice);
    // An mrOk with nothing chosen is turned into mrCancel, since first() below needs a non-empty
    // map and the caller takes mrOk to mean that a good was set.
    if (result != mrOk || choice.isEmpty())
        return result == mrOk ? int(mrCancel) : result;
    AGoodIdx = choice.first().GetIntDef(QStringLiteral("Good_Idx"), 0);
    AGoodDiv = int(choice.first().GetIntDef(QStringLiteral("Good_Div"), 0));
    return mrOk;
}

int TModifyScreenDialogs::ChooseColorBrand(TColorBrandChange &AValues)
{
    // The dialog edits this copy. A field added to the change must be copied both here and after
    // mrOk, or the clerk's choice is lost.
    TColorBrandValues values;
    values.ColorIdx = int(AValues.ColorIdx);
    values.ColorRgb = AValues.ColorRgb;
    values.ColorName = AValues.ColorName;
    values.PatternIdx = int(AValues.PatternIdx);
    values.PatternName = AValues.PatternName;
    values.BrandIdx = int(AValues.BrandIdx);
    values.BrandName = AValues.BrandName;
    values.RemarkIdxList = AValues.RemarkIdxList;
    values.RemarkName = AValues.RemarkName;
    const int result = ShowColorBrandChoice(values);
    if (result != mrOk)
        return result;
    AValues.ColorIdx = values.ColorIdx;
    AValues.ColorRgb = values.ColorRgb;
    AValues.ColorName = values.ColorName;
    AValues.PatternIdx = values.PatternIdx;
    AValues.PatternName = values.PatternName;
    AValues.BrandIdx = values.BrandIdx;
    AValues.BrandName = values.BrandName;
    AValues.RemarkIdxList = values.RemarkIdxList;
    AValues.RemarkName = values.RemarkName;
    return mrOk;
}

int TModifyScreenDialogs::ChooseGoodPhoto(qint64 ACustomerId, const QString &ACustomerName, QStringList &APhotos)
{
    QStringList photos = APhotos;
    const int result = ShowGoodPhoto(int(ACustomerId), ACustomerName, photos);
    if (result == mrOk)
        APhotos = photos;
    return result;
}

int TModifyScreenDialogs::ChooseTag(QString &ATagNo, QString &ATagColor)
{
    TTagValues values;
    // The dialog gets the number without dashes, so "1-234" goes in as "1234". The removal works
    // on a copy because remove() edits in place and ATagNo must survive a cancel.
    values.TagNo = QString(ATagNo).remove(QLatin1Char('-'));
    values.TagColor = ATagColor;
    values.ShowNotUseButton = true;
    const int result = ShowTagSetting(values);
    if (result == mrOk) {
        ATagNo = values.TagNo;
        ATagColor = values.TagColor;
    }
    // On mrNo the old number and colour are still in the arguments, so the caller has to go by the
    // result and not by the text.
    return result;
}

int TModifyScreenDialogs::ChooseDate(QString &ADate)
{
    if (!fCalendar03)
        fCalendar03 = new TfCalendar03;
    TfCalendar03 *calendar = fCalendar03;
    // The cells hold "yyyy-MM-dd hh:mm:ss.zzz" or a bare date; the dialog starts from minutes.
    QString start = ADate.trimmed();
    // A bare date of 10 characters gets midnight: "2024-03-05" becomes "2024-03-05 00:00". Longer
    // text is cut to 16, so "2024-03-05 14:30:12.345" becomes "2024-03-05 14:30"; an empty cell
    // stays empty.
    start = start.size() == 10 ? start + QStringLiteral(" 00:00") : start.left(16);
    calendar->SetData(start, QString(), false);
    QString chosen;
    QObject::connect(calendar, &QDialog::accepted, [&chosen, calendar] { chosen = calendar->GetDate(); });
    const int result = calendar->exec();
    if (result == mrOk)
        ADate = chosen;
    return result;
}

int TModifyScreenDialogs::ChooseGrade(TGradeChange &AValues)
{
    TGradeValues values;
    values.GoodIdx = int(AValues.GoodIdx);
    values.GoodDiv = AValues.GoodDiv;
    values.ServiceCode = AValues.ServiceCode;
    values.Charge = AValues.NCharge;
    values.ReRecv = AValues.ReRecv;
    values.HurryYn = AValues.HurryYn;
    const int result = ShowLaundryGradeChoice(values);
    if (result != mrOk)
        return result;
    AValues.GoodDiv = values.GoodDiv;
    AValues.NCharge = values.Charge;
    // The dialog returns a single charge, which becomes both the normal and the real charge of the
    // line.
    AValues.RCharge = values.Charge;
    AValues.ReRecv = values.ReRecv;
    AValues.HurryYn = values.HurryYn;
    return mrOk;
}

int TModifyScreenDialogs::EnterLineCharge(TLineChargeEntry &AValues)
{
    TLineChargeValues values;
    values.LaundryName = AValues.LaundryName;
    values.NCharge = AValues.NCharge;
    values.RCharge = AValues.RCharge;
    values.ReRecv = AValues.ReRecv;
    values.HurryYn = AValues.HurryYn;
    const int result = ShowTechnicalRepairChargeInput(values);
    if (result != mrOk)
        return result;
    // RCharge is shown to the dialog but not taken back; the caller's value stays as it was passed
    // in.
    AValues.NCharge = values.NCharge;
    AValues.ReRecv = values.ReRecv;
    AValues.HurryYn = values.HurryYn;
    return mrOk;
}

bool TModifyScreenDialogs::screenOpen() const
{
    // m_owned tells "no screen was given", which always counts as open, from "the screen was
    // freed", where the QPointer has become null.
    return !m_owned || (m_screen && m_screen->isVisible());
}

int TModifyScreenDialogs::EnterNumber(const QString &ACaption, QString &AText)
{
    QString typed = AText;
    // The screen is checked after the keyboard returns, because it can be hidden or freed while
    // the clerk types; the number is then dropped as a cancel.
    if (!EditTextOnNumberKeyboard(typed, ACaption) || !screenOpen())
        return mrCancel;
    AText = typed;
    return mrOk;
}

int TModifyScreenDialogs::ChooseService(const TServiceChoiceInput &AInput, TServiceChoice &AChoice)
{
    TServiceChoiceValues values;
    values.GoodIdx = int(AInput.GoodIdx);
    values.GoodDiv = AInput.GoodDiv;
    values.ServiceCode = AInput.ServiceCode;
    // Only the keys of the technical items matter here, each added with 0, while a repair below
    // keeps its size.
    for (auto it = AInput.Technical.cbegin(); it != AInput.Technical.cend(); ++it)
        values.TechnicalMap.Add(it.key(), 0);
    for (auto it = AInput.Repair.cbegin(); it != AInput.Repair.cend(); ++it)
        values.RepairMap.Add(it.key(), it.value());
    values.AllowUp = false;
    const int result = ShowRepairTechnicalChoice(values);
    if (result != mrOk)
        return result;
    // Starts from an empty choice so that nothing from an earlier one remains; HasService is set
    // only when the dialog returned a service.
    AChoice = TServiceChoice();
    if (values.Service.Count() > 0) {
        AChoice.HasService = true;
        AChoice.ServiceCode = values.Service.GetStringDef(0, QString());
        AChoice.ServiceName = values.Service.GetStringDef(1, QString());
        AChoice.ServiceCharge = values.Service.GetIntDef(2, 0);
    }
    // Items are filed under their Idx, the same position 0 that lineItem reads, so key and Idx
    // agree.
    for (const THashMap &item : values.Technical)
        AChoice.Technical.insert(item.GetIntDef(0, 0), lineItem(item));
    for (const THashMap &item : values.Repair)
        AChoice.Repair.insert(item.GetIntDef(0, 0), lineItem(item));
    return mrOk;
}
