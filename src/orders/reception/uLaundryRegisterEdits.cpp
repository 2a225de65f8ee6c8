// The reception frame's edits of a line through its dialogs: a cell's click, colour and brand,
// grade, charges, count, release day, amount, name, photos and services.
#include "uLaundryRegisterFrame.h"

#include "uColorBrandChoice.h"
#include "uGoodCountInputKeyboard.h"
#include "uGoodPhoto.h"
#include "uLaundryGradeChoice.h"
#include "uRepairTechnicalChoice.h"
#include "uTechnicalRepairChargeInput.h"
#include "uCustomerFrame01.h"
#include "uReceptionGrid.h"
#include "uReceptionLook.h"

#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uFunctionText.h"
#include "foundation/uNumberEntry.h"
#include "foundation/uTolviaError.h"
#include "uikit/uCalendar01.h"
#include "uikit/uCellKeyboard.h"
#include "uikit/uVoStaticText.h"

using ReceptionLook::ExecDialog;

namespace {

const QString kAmountRefused = QStringLiteral("접수금액은 0 이상의 숫자로 입력해 주시기 바랍니다.");
const QString kCountRefused = QStringLiteral("수량은 1 이상의 숫자로 입력해 주시기 바랍니다.");
// The amount in the text comes from NumberRanges::kAmount, so the message follows a change of that
// limit.
const QString kCountBeyondAmounts = QStringLiteral("수량 입력 오류입니다.\\n금액이 %1원을 넘는 수량은 입력할 수 없습니다.")
                                  .arg(FormatAmount(NumberRanges::kAmount.Max));

} // namespace

// Sends a click on a cell to the editor for its column. Clicks are dropped while ARun is set or
// when the record is outside the rows, so the editors below can use the record unchecked. Columns
// not listed do nothing here; deleting, services, names and photos are handled in gridMouseUp.
void TfrmLaundryRegisterFrame::cxTable01CellClick(int record, int column)
{
    if (ARun || record < 0 || record >= m_rows.RecordCount())
        return;
    switch (column) {
    case cxColor:
    case cxBrandName:
    case cxPatternName:
    case cxRemarkName: guarded(QStringLiteral("ChoiceColorBrand"), true, false, [&] { ChoiceColorBrand(record); }); break;
    case cxOutSceduleDay: guarded(QStringLiteral("SetOutScheduleDay"), true, false, [&] { SetOutScheduleDay(record); }); break;
    case cxTagNo: guarded(QStringLiteral("SetGoodTagNo"), true, false, [&] { SetGoodTagNo(record); }); break;
    case cxNCharge:
        guarded(QStringLiteral("ChangeGrade"), true, false, [&] {
            // A line with a service code is priced by grade; a line without one, such as a
            // technical or repair work, gets its charge typed in directly.
            if (!m_rows.Row(record).Text(cxServiceCode).isEmpty())
                ChangeGrade(record);
            else
                InputTechnicalRepairCharge(record);
        });
        break;
    case cxRCharge: guarded(QStringLiteral("ChangeRecvAmount"), true, false, [&] { ChangeRecvAmount(record); }); break;
    // Not wrapped in guarded here, because ChangeGoodCount takes its input and checks it first and
    // wraps only the change itself.
    case cxCount: ChangeGoodCount(record); break;
    default: break;
    }
}

// Copies the line's present choice into the dialog's values and writes the whole set back on mrOk.
// A cancel leaves the line as it was.
void TfrmLaundryRegisterFrame::ChoiceColorBrand(int record)
{
    const TColorBrandChoice current = m_rows.ColorBrandOf(record);
    TColorBrandValues values;
    // An index held as an empty QVariant converts to 0, so the dialog receives 0 for it. The
    // colour's RGB value and name are not passed in; they are only taken from the dialog's result.
    values.ColorIdx = int(current.ColorIdx.toLongLong());
    values.PatternIdx = int(current.PatternIdx.toLongLong());
    values.PatternName = current.PatternName.toString();
    values.BrandIdx = int(current.BrandIdx.toLongLong());
    values.BrandName = current.BrandName.toString();
    values.RemarkIdxList = current.RemarkIdx;
    values.RemarkName = current.RemarkName.toString();
    if (ShowColorBrandChoice(values) != mrOk)
        return;
    TColorBrandChoice chosen;
    chosen.ColorIdx = values.ColorIdx;
    chosen.ColorRgb = values.ColorRgb;
    chosen.ColorName = values.ColorName;
    chosen.PatternIdx = values.PatternIdx;
    chosen.PatternName = values.PatternName;
    chosen.BrandIdx = values.BrandIdx;
    chosen.BrandName = values.BrandName;
    chosen.RemarkIdx = values.RemarkIdxList;
    chosen.RemarkName = values.RemarkName;
    m_rows.SetColorBrand(record, chosen);
}

// Everything the dialog needs is copied out of the row before it opens, and the row reference is
// not used afterwards.
void TfrmLaundryRegisterFrame::ChangeGrade(int record)
{
    const TReceptionRow &row = m_rows.Row(record);
    TGradeValues values;
    values.GoodIdx = int(row.Int(cxGoodIdx));
    values.GoodDiv = int(row.Int(cxGoodDiv));
    values.ServiceCode = row.Text(cxServiceCode);
    values.Charge = row.Int(cxNCharge);
    values.ReRecv = int(row.Int(cxReRecv));
    values.HurryYn = int(row.Int(cxHurryYn));
    if (ShowLaundryGradeChoice(values) != mrOk)
        return;
    // The chosen charge is passed as both the normal and the received charge, so an earlier
    // separate received amount is overwritten: a line at 5000 with 4000 received that is set to
    // 6000 passes 6000 for both.
    m_rows.ChangeGrade(record, values.Charge, values.Charge, values.GoodDiv, values.ReRecv, values.HurryYn);
}

// The counterpart of ChangeGrade for lines without a service code. The received charge goes into
// the dialog, but only the normal charge, the re-laundry mark and the hurry mark are handed on to
// the rows.
void TfrmLaundryRegisterFrame::InputTechnicalRepairCharge(int record)
{
    const TReceptionRow &row = m_rows.Row(record);
    TLineChargeValues values;
    values.LaundryName = row.Text(cxProcName);
    values.NCharge = row.Int(cxNCharge);
    values.RCharge = row.Int(cxRCharge);
    values.ReRecv = int(row.Int(cxReRecv));
    values.HurryYn = int(row.Int(cxHurryYn));
    if (ShowTechnicalRepairChargeInput(values) != mrOk)
        return;
    m_rows.InputTechnicalRepairCharge(record, values.NCharge, values.ReRecv, values.HurryYn);
}

// Asks for a count and a kind, checks them, and only then changes the rows, so a refused entry
// leaves the line untouched.
void TfrmLaundryRegisterFrame::ChangeGoodCount(int record)
{
    if (ARun)
        return;
    int count = 0, kind = 0;
    if (ShowGoodCountInput(QString::number(m_rows.Row(record).Int(cxCount)), count, kind) != mrOk)
        return;
    // Zero and negative counts are refused for either kind.
    if (count < 1) {
        ShowMessage(kCountRefused, 1, 0);
        return;
    }
    // Kind 1 skips the check of the line's amounts against the new count; for other kinds a count
    // that does not fit is refused before anything changes.
    if (kind != 1 && !m_rows.CountFits(record, count)) {
        ShowMessage(kCountBeyondAmounts, 1, 0);
        return;
    }
    guarded(QStringLiteral("ChangeGoodCount"), true, true, [&] {
        m_rows.ChangeGoodCount(record, QString::number(count), kind);
        // Runs after the change, so the focus lands on the record that is last once the rows have
        // been updated.
        if (kind == 1)
            cxGrid01->FocusLastRecord();
    });
}

// Opens the calendar on the line's present release day, reusing the existing calendar if there is
// one.
void TfrmLaundryRegisterFrame::SetOutScheduleDay(int record)
{
    TfCalendar01 *calendar = fCalendar01 ? fCalendar01 : new TfCalendar01;
    calendar->SetData(m_rows.Row(record).Text(cxOutSceduleDay));
    QString date;
    // The date is fetched in the callback while the dialog closes. The left side of || runs first,
    // so isEmpty() tests the new date; a cancel or an empty date keeps the old day.
    if (ExecDialog(calendar, [&](int result) { date = result == mrOk ? calendar->GetDate() : QString(); }) != mrOk
        || date.isEmpty())
        return;
    m_rows.SetOutScheduleDay(record, date);
}

// Opens the number keyboard preset with the line's received charge. The callback captures no
// record number and works with the row it is given, so keep it from using the record of the click,
// which may be out of date by then.
void TfrmLaundryRegisterFrame::ChangeRecvAmount(int record)
{
    // The amount goes to the line as it stands when "입력" is tapped; a line gone meanwhile takes nothing.
    EditRowOnNumberKeyboard(m_rows.index(record, 0), QString::number(m_rows.Row(record).Int(cxRCharge)),
                            QStringLiteral("접수금액변경"), [this](int row, const QString &typed) {
                                // The rows do the checking: true means the amount was taken, false
                                // leads to one of two refusals. Text such as "abc" gets the
                                // general one, and a whole number that is too large gets the
                                // allowed range.
                                if (m_rows.ChangeRecvAmount(row, typed))
                                    return;
                                // A whole number beyond the amounts is told its range; any other text is no amount.
                                ShowMessage(NumberEntry::WholeNumberOf(typed) ? NumberRanges::kScreenAmount.Refusal(QStringLiteral("접수금액"))
                                                                              : kAmountRefused,
                                            1, 0);
                            });
}

// Like ChangeRecvAmount, this writes to the row handed to the callback and not to the record
// clicked. The keyboard starts in Korean input, and the name is passed on without a check here.
void TfrmLaundryRegisterFrame::EditGoodName(int record)
{
    EditRowOnKeyboard(m_rows.index(record, 0), m_rows.Row(record).Text(cxGoodName), imHanguel,
                      [this](int row, const QString &name) { m_rows.EditGoodName(row, name); });
}

// gridMouseUp calls this without guarded, so it catches its own exceptions and writes them to the
// log; the user sees no message from here.
void TfrmLaundryRegisterFrame::ShowGoodPhoto(int record)
{
    try {
        const TReceptionRow &row = m_rows.Row(record);
        // The position in the list is the photo's slot, first to third capture, and SetPhotos
        // receives the list in the form the dialog left it.
        QStringList photos{row.Text(cxCapture01), row.Text(cxCapture02), row.Text(cxCapture03)};
        // The leading :: is needed: this method has the same name and would hide the free function
        // that opens the dialog.
        if (::ShowGoodPhoto(int(frmCustomer01->CustomerId()), frmCustomer01->lblCustomerName->Caption(), photos) != mrOk)
            return;
        m_rows.SetPhotos(record, photos);
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), UnitName(), QStringLiteral("ShowGoodPhoto"));
    }
}

// Turns the line's service, technical works and repair works into the dialog's maps, and its
// answer back into one TServiceLinesChoice. The rows are changed by a single call at the end, so a
// cancel changes nothing.
void TfrmLaundryRegisterFrame::SetServiceLines(int record)
{
    const TServiceLinesInput input = m_rows.ServiceLinesInputOf(record);
    TServiceChoiceValues values;
    values.GoodIdx = int(input.GoodIdx);
    values.GoodDiv = input.GoodDiv;
    values.ServiceCode = input.ServiceCode;
    for (auto it = input.Technical.cbegin(); it != input.Technical.cend(); ++it)
        values.TechnicalMap.Add(it.key(), it.value());
    for (auto it = input.Repair.cbegin(); it != input.Repair.cend(); ++it)
        values.RepairMap.Add(it.key(), it.value());
    values.AllowUp = true;
    if (ShowRepairTechnicalChoice(values) != mrOk)
        return;
    TServiceLinesChoice choice;
    // In the service map key 0 is the code, 1 the name and 2 the unit charge. HasService records
    // whether a code came back at all, which the empty default on the next line could not show.
    choice.HasService = values.Service.ContainsKey(0);
    choice.ServiceCode = values.Service.GetStringDef(0, QString());
    choice.ServiceName = values.Service.GetStringDef(1, QString());
    choice.ServiceUnitCharge = values.Service.GetIntDef(2, 0);
    // Each work uses keys 0 to 2 for index, name and charge. Repair works carry a further value
    // under key 3; technical works get an empty QVariant in its place.
    for (const THashMap &work : values.Technical)
        choice.Technical.append({work.GetIntDef(0, 0), work.GetStringDef(1, QString()), work.GetIntDef(2, 0), QVariant()});
    for (const THashMap &work : values.Repair)
        choice.Repair.append({work.GetIntDef(0, 0), work.GetStringDef(1, QString()), work.GetIntDef(2, 0), work.GetVariant(3)});
    m_rows.SetServiceLines(record, choice);
}

// Handles the columns whose effect depends on the part of the cell that was hit. The column comes
// before the record here, the reverse of cxTable01CellClick; both are int, so swapped arguments
// would still compile.
void TfrmLaundryRegisterFrame::gridMouseUp(int column, int record, int part)
{
    if (ARun || record < 0 || record >= m_rows.RecordCount())
        return;
    switch (column) {
    case cxDelRegister:
        // The set is found by the line's cxCellMerge text, so the cross on one line removes the
        // goods set it belongs to and not just that line.
        guarded(QStringLiteral("DeleteGoodSet"), true, true, [&] { m_rows.DeleteGoodSet(m_rows.Row(record).Text(cxCellMerge)); });
        break;
    case cxProcName:
        // The cross deletes this one work line and any other part of the cell opens the service
        // choice. The step name passed to guarded follows the same test, so keep the two
        // conditions alike.
        guarded(part == hpLineCross ? QStringLiteral("DeleteProcLine") : QStringLiteral("SetServiceLines"), true, true, [&] {
            if (part == hpLineCross)
                m_rows.DeleteProcLine(record);
            else
                SetServiceLines(record);
        });
        break;
    case cxGoodName:
        // A hit on the cell itself opens the photos; a hit on another part of it edits the name.
        if (part == hpCell)
            ShowGoodPhoto(record);
        else
            guarded(QStringLiteral("EditGoodName"), false, false, [&] { EditGoodName(record); });
        break;
    default:
        break;
    }
}
