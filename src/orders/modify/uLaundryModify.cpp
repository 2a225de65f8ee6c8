/*
 * Carries out the corrections that a click on the modify grid starts. LaundryModifyRecord turns a
 * search row into a record keyed by grid column names, Run picks the operation for an action, and
 * the operation takes its database key and old values from that record. Cancellations go straight
 * to m_cards. Most other operations check the status, ask a dialog, compare the answer with the
 * record, and then let a fresh TLaundryProcess write it. A default TModifyOutcome means the clerk
 * backed out or changed nothing, while refusals, failures and commits are built by refused() and
 * written().
 */
#include "uLaundryModify.h"

#include "routines/uFunctionCustomer.h"
#include "routines/uFunctionDate.h"
#include "foundation/uTagNumber.h"
#include "tables/orders/uLaundryProcTable.h"

#include "foundation/uDBConnection.h"
#include "foundation/uErrorCode.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uNumberEntry.h"
#include "foundation/uParams.h"

#include <algorithm>
#include <functional>

namespace {

constexpr int kAlertError = 1;

// Grid column and the search-row key it is filled from, where the two are one to one.
const char *const kColumns[][2] = {
    {"cxLaundryIdx", "Idx"},
    {"cxLaundryGoodIdx", "Idx_1"},
    {"cxLaundryProcIdx", "Idx_2"},
    {"cxGoodImageIdx", "Idx_3"},
    {"cxRecvDate", "Recv_Time"},
    {"cxOutTime", "Out_Time"},
    {"cxCompletionTime", "Completion_Time"},
    {"cxOutScheduleDay", "Out_Schedule_Date"},
    {"cxLaundryStatus", "Laundry_Status"},
    {"cxTagNo", "Tag_No"},
    {"cxGoodName", "Good_Name"},
    {"cxNCharge", "NCharge"},
    {"cxRCharge", "RCharge"},
    {"cxVat", "Vat"},
    {"cxIAmt", "IAmt"},
    {"cxGoodCount", "Good_Count"},
    {"cxPatternName", "Pattern_Name"},
    {"cxRemarkName", "Remark_Name"},
    {"cxWadrobeNo", "Wardrobe_No"},
    {"cxBrandName", "Brand_Name"},
    {"cxGoodGroupIdx", "Good_Group_Idx"},
    {"cxGoodIdx", "Good_Idx"},
    {"cxTieGroupIdx", "Tie_Group_Idx"},
    {"cxColorIdx", "Color_Idx"},
    {"cxBrandIdx", "Brand_Idx"},
    {"cxPatternIdx", "Pattern_Idx"},
    {"cxTagColor", "Tag_Color"},
    {"cxTagKind", "Tag_Div"},
    {"cxTagBrn", "Tag_Brn"},
    {"cxTagUserId", "Tag_UserId"},
    {"cxGoodGroupName", "Good_Group_Name"},
    {"cxTieGroupName", "Tie_Group_Name"},
    {"cxServiceCode", "Service_Code"},
    {"cxGroupImageName", "Good_Group_Image"},
    {"cxColorRgb", "Color_Rgb"},
    {"cxColorName", "Color_Name"},
    {"cxRemarkIdx", "Remark_Idx"},
    {"cxGoodDiv", "Good_Div"},
    {"cxReRecv", "Re_Recv"},
    {"cxTechnicalIdx", "Technical_Idx"},
    {"cxRepairIdx", "Repair_Idx"},
    {"cxRepairData01", "Repair_Data01"},
    {"cxDCharge", "DCharge"},
    {"cxECharge", "ECharge"},
    {"cxSCharge", "SCharge"},
    {"cxEventIdx", "Event_Idx"},
    {"cxCellMerge", "Cell_MergeString"},
    {"cxGroupType", "Group_Type"},
    {"cxEventName", "Event_Name"},
    {"cxHurryYn", "Hurry_Yn"},
};

// Kept apart from kColumns because these are read as integers with a default of 0, so a row
// without a payment of one kind still gives a number.
const char *const kPaidColumns[][2] = {
    {"cxCashAmt", "Cash_Amt"},
    {"cxCardAmt", "Card_Amt"},
    {"cxBalanceUseAmt", "Balance_Use_Amt"},
    {"cxMileageUseAmt", "Mileage_Use_Amt"},
};

// A missing column reads as 0, so the comparisons below cannot tell an absent key from a stored 0.
qint64 intOf(const TModifyRecord &record, const char *column)
{
    return record.GetIntDef(QLatin1String(column), 0);
}

// A missing column reads as an empty string; passes() hands a missing status on in that form.
QString textOf(const TModifyRecord &record, const char *column)
{
    return record.GetStringDef(QLatin1String(column), QString());
}

// Shows the busy box for the life of the object, so early returns and exceptions close it too.
// Declare it only after a dialog has closed. In "return written(...)" the write runs before the
// destructor, so the box stays up until the write has finished.
struct BusyBox
{
    BusyBox() { ShowIngBox(QString()); }
    ~BusyBox() { CloseIngBox(); }
};

// The outcome of a correction's transaction: committed, or refused or failed inside it (its
// message shown).
TModifyOutcome written(bool committed, bool customerChanged = false, bool releaseCount = false)
{
    // The change flags count only with a commit: written(false, true) gives Failed with
    // CustomerChanged and Refocus both false, so a failed write never reports changed data.
    TModifyOutcome outcome;
    outcome.Outcome = committed ? TModifyOutcome::Done : TModifyOutcome::Failed;
    outcome.CustomerChanged = committed && customerChanged;
    outcome.ReleaseCountChanged = committed && releaseCount;
    outcome.Refocus = committed;
    return outcome;
}

// Distinct from the default outcome returned when the clerk cancels a dialog or leaves everything
// as it was.
TModifyOutcome refused()
{
    TModifyOutcome outcome;
    outcome.Outcome = TModifyOutcome::Refused;
    return outcome;
}

// A new charge below what the record shows as paid is refused before anything is written.
bool belowPaid(const TModifyRecord &record, qint64 charge)
{
    // The floor is inclusive: with 5000 paid, a new charge of 5000 passes and 4999 is refused.
    const qint64 paid = intOf(record, "cxIAmt");
    if (charge >= paid)
        return false;
    ShowMessage(BelowPaidText(paid), kAlertError, 0);
    return true;
}

// What the three charge operations share once their dialog gave the new received charge: the
// floor of what was paid, the nothing-changed exit, the write.
TModifyOutcome writeCharge(const TModifyRecord &record, qint64 charge, bool unchanged, const std::function<bool()> &write)
{
    // The floor comes before the nothing-changed exit, so confirming an unchanged charge that lies
    // below the paid amount gives the message instead of ending quietly.
    if (belowPaid(record, charge))
        return refused();
    if (unchanged)
        return {};
    // The dialog is closed by now, so the box covers only the write. Every committed charge change
    // reports CustomerChanged.
    const BusyBox busy;
    return written(write(), true);
}

QString dateTimeOf(const QString &dialogText)
{
    return NormalizeDateTimeText(dialogText, QVariant()).toString();
}

} // namespace

TModifyRecord LaundryModifyRecord(const TDBHashMap &searchRow)
{
    TModifyRecord record;
    for (const auto &column : kColumns)
        record.Add(QLatin1String(column[0]), searchRow.GetVariant(QLatin1String(column[1])));
    for (const auto &column : kPaidColumns)
        record.Add(QLatin1String(column[0]), searchRow.GetIntDef(QLatin1String(column[1]), 0));
    // Reads the four dates back and stores them as text under the same names, a missing one as an
    // empty string. It has to follow the kColumns loop, which puts them into the record.
    for (const char *column : {"cxRecvDate", "cxOutTime", "cxCompletionTime", "cxOutScheduleDay"})
        record.Add(QLatin1String(column), record.GetStringDef(QLatin1String(column), QString()));
    // The grid's discount is the sum of three charges, a missing one counting as 0: ECharge 500,
    // SCharge 300 and DCharge 200 give 1000. The three also stay in the record under their own
    // columns.
    record.Add(QStringLiteral("cxDiscount"), searchRow.GetIntDef(QStringLiteral("ECharge"), 0)
                                                 + searchRow.GetIntDef(QStringLiteral("SCharge"), 0)
                                                 + searchRow.GetIntDef(QStringLiteral("DCharge"), 0));
    // A line is named after its service first, then its repair, then its technical item. The
    // service is recognised by its code, not its name, so a service line without a name gets an
    // empty cxProcName and does not fall through to the repair name.
    QString procName;
    if (!searchRow.GetStringDef(QStringLiteral("Service_Code"), QString()).isEmpty())
        procName = searchRow.GetStringDef(QStringLiteral("Service_Name"), QString());
    else if (!searchRow.GetStringDef(QStringLiteral("Repair_Name"), QString()).isEmpty())
        procName = searchRow.GetStringDef(QStringLiteral("Repair_Name"), QString());
    else
        procName = searchRow.GetStringDef(QStringLiteral("Technical_Name"), QString());
    record.Add(QStringLiteral("cxProcName"), procName);
    return record;
}

// The voice is moved into m_voice, so m_cards must be given the member and not the parameter.
// Members are initialised in declaration order, whatever the order of this list, so the class has
// to declare m_dialogs and m_voice before m_cards.
TLaundryModify::TLaundryModify(TModifyDialogs &dialogs, const TModifyCustomer &customer, TModifyVoice voice)
    : m_dialogs(dialogs), m_customer(customer), m_voice(std::move(voice)), m_cards(dialogs, m_voice)
{
    m_cards.SetSmsAgree(customer.SmsAgree);
}

// Each write gets its own TLaundryProcess, so no state of one correction reaches the next through
// it.
TLaundryProcess TLaundryModify::process() const
{
    TLaundryProcess process;
    process.SetModifyUnit(m_voice.Unit);
    return process;
}

TModifyOutcome TLaundryModify::Run(TModifyAction action, const TModifyRecord &ARecord)
{
    using A = TModifyAction;
    // There is no default label, so a compiler that warns about unhandled enumerators points out a
    // new action left out here. None and ChoiceRecord correct nothing and end in the default
    // outcome.
    switch (action) {
    case A::CancelLaundry: return CancelLaundry(ARecord);
    case A::CancelLaundryGood: return CancelLaundryGood(ARecord);
    case A::CancelLaundryProc: return CancelLaundryProc(ARecord);
    case A::CancelIAmt: return CancelIAmt(ARecord);
    case A::ChangeGoodName: return ChangeGoodName(ARecord);
    case A::ChangeGoodColorAndBrand: return ChangeGoodColorAndBrand(ARecord);
    case A::ChangeGoodPhoto: return ChangeGoodPhoto(ARecord);
    case A::ChangeTagNo: return ChangeTagNo(ARecord);
    case A::CancelOutTime: return CancelOutTime(ARecord);
    case A::ChangeRecvDate: return ChangeRecvDate(ARecord);
    case A::ChangeOutTime: return ChangeOutTime(ARecord);
    case A::ChangeOutScheduleDay: return ChangeOutScheduleDay(ARecord);
    case A::ChangeCompletionTime: return ChangeCompletionTime(ARecord);
    case A::ChangeNCharge: return ChangeNCharge(ARecord);
    case A::ChangeRCharge: return ChangeRCharge(ARecord);
    case A::ChangeService: return ChangeService(ARecord);
    case A::ChangeTechnicalAndRepairCharge: return ChangeTechnicalAndRepairCharge(ARecord);
    case A::None:
    case A::ChoiceRecord: break;
    }
    return {};
}

bool TLaundryModify::passes(TModifyOp op, const TModifyRecord &ARecord) const
{
    // An empty text means the operation is allowed. The status is the one listed in the record,
    // which may be older than the stored one. The message is shown here, so callers only return
    // refused().
    const QString text = ModifyRefusalText(op, textOf(ARecord, "cxLaundryStatus"));
    if (text.isEmpty())
        return true;
    ShowMessage(text, kAlertError, 0);
    return false;
}

// ---------------------------------------------------------------- cancellations

TModifyOutcome TLaundryModify::cancel(TModifyOp op, const QString &keyColumn, const TModifyRecord &ARecord)
{
    // The key column sets what is cancelled: cxLaundryIdx the reception, cxLaundryGoodIdx the
    // garment, cxLaundryProcIdx the line. No status check is made at this point, and the outcome
    // of m_cards is returned unchanged.
    return m_cards.Run(op, ARecord.GetIntDef(keyColumn, 0), m_customer.Id);
}

TModifyOutcome TLaundryModify::CancelIAmt(const TModifyRecord &ARecord)
{
    // Uses the same line key as CancelLaundryProc; only the operation code tells the two apart.
    return cancel(TModifyOp::CancelIAmt, QStringLiteral("cxLaundryProcIdx"), ARecord);
}

TModifyOutcome TLaundryModify::CancelLaundry(const TModifyRecord &ARecord)
{
    return cancel(TModifyOp::CancelLaundry, QStringLiteral("cxLaundryIdx"), ARecord);
}

TModifyOutcome TLaundryModify::CancelLaundryGood(const TModifyRecord &ARecord)
{
    return cancel(TModifyOp::CancelLaundryGood, QStringLiteral("cxLaundryGoodIdx"), ARecord);
}

TModifyOutcome TLaundryModify::CancelLaundryProc(const TModifyRecord &ARecord)
{
    return cancel(TModifyOp::CancelLaundryProc, QStringLiteral("cxLaundryProcIdx"), ARecord);
}

// ---------------------------------------------------------------- garment attributes

TModifyOutcome TLaundryModify::ChangeGoodName(const TModifyRecord &ARecord)
{
    if (!passes(TModifyOp::ChangeGoodName, ARecord))
        return refused();
    qint64 goodIdx = 0;
    int goodDiv = 0;
    if (m_dialogs.ChooseGood(goodIdx, goodDiv) != mrOk)
        return {};
    // Both values must match for the choice to count as unchanged: the same good with another
    // goodDiv is written.
    if (goodIdx == intOf(ARecord, "cxGoodIdx") && goodDiv == intOf(ARecord, "cxGoodDiv"))
        return {};
    const BusyBox busy;
    return written(process().ChangeGoodName(intOf(ARecord, "cxLaundryGoodIdx"), goodIdx, goodDiv), true);
}

TModifyOutcome TLaundryModify::ChangeGoodColorAndBrand(const TModifyRecord &ARecord)
{
    // The dialog edits these values in place and the whole set is written, so every field must
    // start from the record; one left out here would reach the write empty unless the dialog
    // filled it. This operation makes no status check.
    TColorBrandChange values;
    values.ColorIdx = intOf(ARecord, "cxColorIdx");
    values.ColorRgb = textOf(ARecord, "cxColorRgb");
    values.ColorName = textOf(ARecord, "cxColorName");
    values.BrandIdx = intOf(ARecord, "cxBrandIdx");
    // A name typed without a list entry stands without an Idx: it is handed on all the same.
    values.BrandName = textOf(ARecord, "cxBrandName");
    values.PatternIdx = intOf(ARecord, "cxPatternIdx");
    values.PatternName = textOf(ARecord, "cxPatternName");
    // Kept as the original joined text for the comparison after the dialog. Order matters there:
    // "3,7" coming back as "7,3" counts as a change.
    const QString remarkIdx = textOf(ARecord, "cxRemarkIdx");
    // Splitting an empty string gives a list with one empty entry, so the split is skipped and a
    // garment without remarks starts with an empty list. "3,7" becomes the entries 3 and 7.
    if (!remarkIdx.isEmpty())
        values.RemarkIdxList = remarkIdx.split(QLatin1Char(','));
    values.RemarkName = textOf(ARecord, "cxRemarkName");
    if (m_dialogs.ChooseColorBrand(values) != mrOk)
        return {};
    // The colour's name and RGB follow its Idx; they are not compared.
    if (values.ColorIdx == intOf(ARecord, "cxColorIdx") && values.PatternIdx == intOf(ARecord, "cxPatternIdx")
        && values.BrandIdx == intOf(ARecord, "cxBrandIdx") && values.RemarkIdxList.join(QLatin1Char(',')) == remarkIdx
        && values.PatternName == textOf(ARecord, "cxPatternName") && values.BrandName == textOf(ARecord, "cxBrandName")
        && values.RemarkName == textOf(ARecord, "cxRemarkName"))
        return {};
    const BusyBox busy;
    return written(process().ChangeGoodColorAndBrand(intOf(ARecord, "cxLaundryGoodIdx"), values));
}

TModifyOutcome TLaundryModify::ChangeGoodPhoto(const TModifyRecord &ARecord)
{
    // The stored photos are loaded first so that the dialog starts from them. The result is not
    // compared with them, so mrOk writes even when nothing was changed.
    QString photo1, photo2, photo3;
    SelectLaundryImage(intOf(ARecord, "cxGoodImageIdx"), photo1, photo2, photo3);
    QStringList photos{photo1, photo2, photo3};
    if (m_dialogs.ChooseGoodPhoto(m_customer.Id, m_customer.Name, photos) != mrOk)
        return {};
    const BusyBox busy;
    return written(process().ChangeGoodPhoto(intOf(ARecord, "cxLaundryGoodIdx"), photos));
}

TModifyOutcome TLaundryModify::ChangeTagNo(const TModifyRecord &ARecord)
{
    if (!passes(TModifyOp::ChangeTagNo, ARecord))
        return refused();
    QString color = ARecord.GetStringDef(QStringLiteral("cxTagColor"), QStringLiteral("FFFFFF"));
    QString number = textOf(ARecord, "cxTagNo");
    // The dialog works on copies. On mrNo its edits are dropped, and the write gets an empty
    // number with the colour the record had.
    QString typedNumber = number, typedColor = color;
    const int result = m_dialogs.ChooseTag(typedNumber, typedColor);
    // Three answers are possible: mrOk takes the typed tag, brought into the form set by TagDiv;
    // mrNo removes the number; anything else leaves the garment alone. The result is not compared
    // with the old tag, so confirming the same one writes it again.
    if (result == mrOk) {
        number = NormalizeTagNo(typedNumber, gSystemConfig.TagDiv);
        color = typedColor;
    } else if (result == mrNo) {
        number.clear();
    } else {
        return {};
    }
    const BusyBox busy;
    return written(process().ChangeTagNo(intOf(ARecord, "cxLaundryGoodIdx"), number, color));
}

// ---------------------------------------------------------------- dates and the release

TModifyOutcome TLaundryModify::CancelOutTime(const TModifyRecord &ARecord)
{
    const BusyBox busy;
    // Only the customer lookup is guarded here. If it throws, the outcome is Failed and nothing is
    // written; a customer who is no longer active gives Refused with the message set for this
    // operation.
    try {
        if (!IsActiveCustomer(m_customer.Id)) {
            ShowMessage(m_voice.Withdrawn.value(TModifyOp::CancelOutTime), kAlertError, 0);
            return refused();
        }
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, m_voice.Unit, QStringLiteral("CancelOutTime"), 0, e);
        return written(false);
    }
    // The stored status decides (the transaction's refusal), not the record's.
    return written(process().CancelOutTime(intOf(ARecord, "cxLaundryGoodIdx")), true);
}

TModifyOutcome TLaundryModify::ChangeCompletionTime(const TModifyRecord &ARecord)
{
    // The callback runs inside changeDate, before this method returns, so capturing ARecord by
    // reference is enough. The same holds for the other date operations.
    return changeDate(TModifyOp::ChangeCompletionTime, ARecord, "cxCompletionTime", DateForm::Time, SameDate::Stops,
                      [&](const QString &time) {
                          return written(process().ChangeCompletionTime(intOf(ARecord, "cxLaundryGoodIdx"), time));
                      });
}

TModifyOutcome TLaundryModify::ChangeOutScheduleDay(const TModifyRecord &ARecord)
{
    return changeDate(TModifyOp::ChangeOutScheduleDay, ARecord, "cxOutScheduleDay", DateForm::Day, SameDate::Stops,
                      [&](const QString &day) {
                          // The one call of written() that raises ReleaseCountChanged;
                          // CustomerChanged stays false.
                          return written(process().ChangeOutScheduleDay(intOf(ARecord, "cxLaundryGoodIdx"), day),
                                         false, true);
                      });
}

TModifyOutcome TLaundryModify::ChangeOutTime(const TModifyRecord &ARecord)
{
    // Written even when it is the same time.
    return changeDate(TModifyOp::ChangeOutTime, ARecord, "cxOutTime", DateForm::Time, SameDate::Writes, [&](const QString &time) {
        // Created inside the callback so that the box appears only after the date dialog has
        // closed and the value has been accepted.
        const BusyBox busy;
        return written(process().ChangeOutTime(intOf(ARecord, "cxLaundryGoodIdx"), time));
    });
}

TModifyOutcome TLaundryModify::ChangeRecvDate(const TModifyRecord &ARecord)
{
    return changeDate(TModifyOp::ChangeRecvDate, ARecord, "cxRecvDate", DateForm::Time, SameDate::Writes, [&](const QString &time) {
        const BusyBox busy;
        // Takes the reception's key, where the other date changes take the garment's.
        return written(process().ChangeRecvDate(intOf(ARecord, "cxLaundryIdx"), time));
    });
}

// Shared path of the date operations: status check, dialog, normalising, comparison, then write.
// The callback runs at most once and never with an empty value.
TModifyOutcome TLaundryModify::changeDate(TModifyOp op, const TModifyRecord &ARecord, const char *column, DateForm form,
                                          SameDate same, const std::function<TModifyOutcome(const QString &)> &write)
{
    if (!passes(op, ARecord))
        return refused();
    QString date = textOf(ARecord, column);
    if (m_dialogs.ChooseDate(date) != mrOk)
        return {};
    // Normalised before the comparison, so it is the form to be stored, not the typed form, that
    // is checked against the record's text.
    QString value = dateTimeOf(date);
    // The first ten characters are the date part: "yyyy-mm-dd hh:nn" becomes "yyyy-mm-dd".
    if (form == DateForm::Day)
        value = value.left(10);
    // An empty value ends here even for SameDate::Writes, so emptying the date in the dialog does
    // not clear the stored one.
    if (value.isEmpty() || (same == SameDate::Stops && value == textOf(ARecord, column)))
        return {};
    return write(value);
}

// ---------------------------------------------------------------- charges and services

TModifyOutcome TLaundryModify::ChangeNCharge(const TModifyRecord &ARecord)
{
    if (!passes(TModifyOp::ChangeNCharge, ARecord))
        return refused();
    // The dialog starts from the line's present values and changes them in place; the comparison
    // below then sets them against the untouched record.
    TGradeChange values;
    values.GoodIdx = intOf(ARecord, "cxGoodIdx");
    values.GoodDiv = int(intOf(ARecord, "cxGoodDiv"));
    values.ServiceCode = textOf(ARecord, "cxServiceCode");
    values.NCharge = intOf(ARecord, "cxNCharge");
    values.RCharge = intOf(ARecord, "cxRCharge");
    values.ReRecv = int(intOf(ARecord, "cxReRecv"));
    values.HurryYn = int(intOf(ARecord, "cxHurryYn"));
    if (m_dialogs.ChooseGrade(values) != mrOk)
        return {};
    // The normal charge is not compared: a discounted line keeps its normal charge.
    const bool unchanged = values.GoodDiv == intOf(ARecord, "cxGoodDiv") && values.RCharge == intOf(ARecord, "cxRCharge")
                           && values.ReRecv == intOf(ARecord, "cxReRecv") && values.HurryYn == intOf(ARecord, "cxHurryYn");
    // The floor and the comparison look at the received charge, but both charges are written. An
    // answer that differs only in the normal charge therefore ends as unchanged. With 3000 paid, a
    // received charge of 2500 is refused whatever the normal charge is.
    return writeCharge(ARecord, values.RCharge, unchanged, [&] {
        return process().ChangeNCharge(intOf(ARecord, "cxLaundryProcIdx"), values.GoodDiv, values.ReRecv,
                                               values.HurryYn, values.NCharge, values.RCharge);
    });
}

TModifyOutcome TLaundryModify::ChangeTechnicalAndRepairCharge(const TModifyRecord &ARecord)
{
    if (!passes(TModifyOp::ChangeTechnicalAndRepairCharge, ARecord))
        return refused();
    TLineChargeEntry values;
    values.LaundryName = textOf(ARecord, "cxProcName");
    values.NCharge = intOf(ARecord, "cxNCharge");
    values.RCharge = intOf(ARecord, "cxRCharge");
    values.ReRecv = int(intOf(ARecord, "cxReRecv"));
    values.HurryYn = int(intOf(ARecord, "cxHurryYn"));
    if (m_dialogs.EnterLineCharge(values) != mrOk)
        return {};
    // After the dialog, NCharge holds the line's new charge, so it is compared with the old
    // received charge, checked against the paid amount and written. For a line received at 8000,
    // an answer of 8000 with the other two values kept is unchanged, and 9000 is written.
    // values.RCharge is not read again.
    const bool unchanged = values.NCharge == intOf(ARecord, "cxRCharge") && values.ReRecv == intOf(ARecord, "cxReRecv")
                           && values.HurryYn == intOf(ARecord, "cxHurryYn");
    return writeCharge(ARecord, values.NCharge, unchanged, [&] {
        return process().ChangeTechnicalAndRepairCharge(intOf(ARecord, "cxLaundryProcIdx"), values.ReRecv,
                                                                values.HurryYn, values.NCharge);
    });
}

TModifyOutcome TLaundryModify::ChangeRCharge(const TModifyRecord &ARecord)
{
    if (!passes(TModifyOp::ChangeRCharge, ARecord))
        return refused();
    QString text = QString::number(intOf(ARecord, "cxRCharge"));
    if (m_dialogs.EnterNumber(QStringLiteral("접수금액변경"), text) != mrOk)
        return {};
    // A text that is no number counts as 0; a number beyond what the shop stores is refused, and
    // nothing is written.
    const QString typed = text.trimmed();
    const std::optional<qint64> whole = NumberEntry::WholeNumberOf(typed);
    // Digits and commas count as a number even when WholeNumberOf gives no value. Without this, a
    // string of thirty digits, too large for qint64, would skip the range check and be taken as 0
    // below.
    const bool number = whole || (!typed.isEmpty() && std::all_of(typed.cbegin(), typed.cend(), [](QChar c) { return c.isDigit() || c == u','; }));
    if (number && !NumberEntry::InRange(typed, NumberRanges::kScreenAmount, QStringLiteral("접수금액")))
        return refused();
    // Empty text or "abc" becomes 0 and still has to pass the floor: with 3000 paid it is refused,
    // and with nothing paid 0 is written unless the charge was 0 already.
    const qint64 charge = whole.value_or(0);
    return writeCharge(ARecord, charge, charge == intOf(ARecord, "cxRCharge"), [&] {
        return process().ChangeRCharge(intOf(ARecord, "cxLaundryProcIdx"), charge);
    });
}

TModifyOutcome TLaundryModify::ChangeService(const TModifyRecord &ARecord)
{
    if (!passes(TModifyOp::ChangeService, ARecord))
        return refused();
    TServiceChoiceInput input;
    input.GoodIdx = intOf(ARecord, "cxGoodIdx");
    input.GoodDiv = int(intOf(ARecord, "cxGoodDiv"));
    // What the garment has now, as stored: its items stay ticked in the dialog.
    try {
        // Local to the try block, so the connection object is gone before the dialog opens and the
        // clerk starts choosing.
        TDBConnection connection;
        connection.DBOpen();
        // Read by the garment's key, because the services, technical items and repairs of one
        // garment lie on separate lines. Cancel_YN 0 leaves out the cancelled ones.
        const TDBHashMapList lines = TLaundryProcTable::Select(
            connection, {{QStringLiteral("Laundry_Good_Idx"), intOf(ARecord, "cxLaundryGoodIdx")}, {QStringLiteral("Cancel_YN"), 0}});
        for (const TDBHashMap &line : lines) {
            // Each line counts as one kind only, tested in the order service, technical, repair.
            // If several lines carry a service code, the last one read is the one the dialog gets.
            // A line with none of the three adds nothing.
            const QString service = line.GetStringDef(QStringLiteral("Service_Code"), QString());
            if (!service.isEmpty())
                input.ServiceCode = service;
            else if (line.GetIntDef(QStringLiteral("Technical_Idx"), 0) != 0)
                input.Technical.insert(line.GetInt(QStringLiteral("Technical_Idx")), 0);
            else if (line.GetIntDef(QStringLiteral("Repair_Idx"), 0) != 0)
                input.Repair.insert(line.GetInt(QStringLiteral("Repair_Idx")), line.GetVariant(QStringLiteral("Repair_Data01")));
        }
    } catch (const std::exception &e) {
        // A failed read ends the operation before the dialog, so the clerk never chooses from a
        // partly filled list.
        ShowErrorCode(ErrorCode::Failed, m_voice.Unit, QStringLiteral("ChangeService"), 0, e);
        return written(false);
    }
    TServiceChoice choice;
    if (m_dialogs.ChooseService(input, choice) != mrOk)
        return {};
    // The choice is not compared with what was read, so mrOk always leads to a write. It is given
    // the clicked line's key, although the items shown were those of the whole garment.
    const BusyBox busy;
    return written(process().ChangeService(intOf(ARecord, "cxLaundryProcIdx"), choice), true);
}
