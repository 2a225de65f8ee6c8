// The reception model's edits of one line: colour and brand, grade, technical and repair
// charges, amount and count, repeats, services, name, photos and deletes.
#include "uReceptionModel.h"

#include "foundation/uNumberRanges.h"

#include <algorithm>

// A null brand or pattern is read as index 0 with an empty name, so the choice has no null there.
// The colour value and name stay variants and keep a null.
TColorBrandChoice TReceptionModel::ColorBrandOf(int record) const
{
    const TReceptionRow &row = m_rows.at(record);
    TColorBrandChoice choice;
    choice.ColorIdx = row.Int(cxColorIdx);
    const bool brand = !row.IsNull(cxBrandIdx);
    choice.BrandIdx = brand ? row.Int(cxBrandIdx) : 0;
    choice.BrandName = brand ? row.Text(cxBrandName) : QString();
    const bool pattern = !row.IsNull(cxPatternIdx);
    choice.PatternIdx = pattern ? row.Int(cxPatternIdx) : 0;
    choice.PatternName = pattern ? row.Text(cxPatternName) : QString();
    // The remark numbers are stored as one text with commas; empty parts are dropped, so "3,,7"
    // gives 3 and 7. A null leaves the list empty.
    if (!row.IsNull(cxRemarkIdx))
        choice.RemarkIdx = row.Text(cxRemarkIdx).split(u',', Qt::SkipEmptyParts);
    choice.RemarkName = row.Text(cxRemarkName);
    choice.ColorRgb = row.Value(cxColorRgb);
    choice.ColorName = row.Value(cxColorName);
    return choice;
}

// These values describe the garment, not one charge line, so they go through setGarment and not
// into the touched row alone. changed() follows once, after all nine writes. A brand that
// ColorBrandOf read as null is written back as 0.
void TReceptionModel::SetColorBrand(int record, const TColorBrandChoice &choice)
{
    setGarment(record, cxColorIdx, choice.ColorIdx);
    setGarment(record, cxColorRgb, choice.ColorRgb);
    setGarment(record, cxColorName, choice.ColorName);
    setGarment(record, cxPatternIdx, choice.PatternIdx);
    setGarment(record, cxPatternName, choice.PatternName);
    setGarment(record, cxBrandIdx, choice.BrandIdx);
    setGarment(record, cxBrandName, choice.BrandName);
    setGarment(record, cxRemarkName, choice.RemarkName);
    setGarment(record, cxRemarkIdx, choice.RemarkIdx.join(u','));
    changed();
}

void TReceptionModel::SetOutScheduleDay(int record, const QString &date)
{
    setGarment(record, cxOutSceduleDay, date);
    changed();
}

// The charges go to the touched line only, the three grade marks through setGarment. Clearing
// SCharge and the no-discount flag undoes an amount typed earlier through ChangeRecvAmount, and
// has to precede the recalculation.
void TReceptionModel::ChangeGrade(int record, qint64 nCharge, qint64 rCharge, int goodDiv, int reRecv, int hurryYn)
{
    TReceptionRow &row = m_rows[record];
    row.Set(cxNCharge, nCharge);
    row.Set(cxRCharge, rCharge);
    row.Set(cxSCharge, 0);
    row.Set(cxNoDiscount, false);
    setGarment(record, cxReRecv, reRecv);
    setGarment(record, cxHurryYn, hurryYn);
    setGarment(record, cxGoodDiv, goodDiv);
    CalcChargeAndTotal();
    changed();
}

// Works like ChangeGrade, but one charge serves as both NCharge and RCharge, and the garment's
// Good_Div is left alone.
void TReceptionModel::InputTechnicalRepairCharge(int record, qint64 nCharge, int reRecv, int hurryYn)
{
    TReceptionRow &row = m_rows[record];
    row.Set(cxNCharge, nCharge);
    row.Set(cxRCharge, nCharge);
    row.Set(cxSCharge, 0);
    row.Set(cxNoDiscount, false);
    setGarment(record, cxReRecv, reRecv);
    setGarment(record, cxHurryYn, hurryYn);
    CalcChargeAndTotal();
    changed();
}

// Takes the typed amount as RCharge and books the difference to NCharge as SCharge. With NCharge
// 5000, typing 4000 gives SCharge 1000; typing 6000 raises NCharge to 6000 and leaves SCharge 0.
// Text that is no whole number or is out of range returns false before the row is touched.
bool TReceptionModel::ChangeRecvAmount(int record, const QString &typed)
{
    qint64 amount = 0;
    if (!ParseWholeNumber(typed, amount) || !NumberRanges::kScreenAmount.Contains(amount))
        return false;
    TReceptionRow &row = m_rows[record];
    const qint64 nCharge = std::max(row.Int(cxNCharge), amount);
    row.Set(cxNCharge, nCharge);
    row.Set(cxRCharge, amount);
    row.Set(cxSCharge, nCharge - amount);
    row.Set(cxNoDiscount, true);
    CalcChargeAndTotal();
    changed();
    return true;
}

// Kind 1 adds that many copies of the set; any other kind changes the garment's own quantity.
// Every check comes before the first change, so false means the rows are as they were.
bool TReceptionModel::ChangeGoodCount(int record, const QString &typed, int kind)
{
    qint64 count = 0;
    if (!ParseWholeNumber(typed, count) || count < 1 || count > NumberRanges::kCount.Max)
        return false;
    // Copies keep their charges per line, so only the change of quantity needs the range check.
    // The count is already bounded here, which the multiplication in CountFits depends on.
    if (kind != 1 && !CountFits(record, count))
        return false;
    if (kind == 1)
        RepeatAddGood(record, count);
    else
        ChangeLineCount(record, count);
    CalcChargeAndTotal();
    changed();
    return true;
}

// Tries the same arithmetic as ChangeLineCount without storing it, so the two must be changed
// together. One line out of range refuses the count for the whole garment.
bool TReceptionModel::CountFits(int record, qint64 count) const
{
    // Charges and counts within their ranges cannot overflow here: 999,999,999 x 99,999.
    const qint64 idx = m_rows.at(record).Int(cxIdx);
    for (const TReceptionRow &row : m_rows) {
        if (row.Int(cxIdx) != idx)
            continue;
        // A missing or zero quantity counts as 1, which also keeps the division from dividing by
        // zero.
        const qint64 old = std::max<qint64>(row.Int(cxCount), 1);
        for (const int column : {cxNCharge, cxSCharge})
            if (!NumberRanges::kAmount.Contains(DivRoundHalfEven(row.Int(column) * count, old)))
                return false;
    }
    return true;
}

void TReceptionModel::ChangeLineCount(int record, qint64 count)
{
    const qint64 idx = m_rows.at(record).Int(cxIdx);
    for (TReceptionRow &row : m_rows) {
        if (row.Int(cxIdx) != idx)
            continue;
        // A held line may come back without a quantity; it counts as one piece.
        const qint64 old = std::max<qint64>(row.Int(cxCount), 1);
        // Multiplying before dividing keeps the rounding to one step: 1000 for 3 pieces becomes
        // 2000 / 3, so 667 for 2 pieces. The old count must be read before it is replaced below.
        // RCharge is not set here; the caller recalculates afterwards.
        row.Set(cxNCharge, DivRoundHalfEven(row.Int(cxNCharge) * count, old));
        row.Set(cxSCharge, DivRoundHalfEven(row.Int(cxSCharge) * count, old));
        row.Set(cxCount, count);
    }
    garmentChanged(record);
}

// Copies the whole set that shares the merge key, which may span several garments. The original
// stays, so 2 copies leave three sets. With Idx 4, 4, 5 and a highest Idx of 5, two copies get 6,
// 6, 7 and 8, 8, 9.
void TReceptionModel::RepeatAddGood(int record, qint64 copies)
{
    const QString key = m_rows.at(record).Text(cxCellMerge);
    // Taken before the rows are appended: renumbering starts at the last old record and runs on
    // into the copies.
    const int last = RecordCount() - 1;
    QList<TReceptionRow> set;
    for (const TReceptionRow &row : m_rows)
        if (row.Text(cxCellMerge) == key)
            set << row;
    const QString base = NewMergeKey();
    qint64 temporary = maxIdx();
    QList<TReceptionRow> added;
    for (qint64 k = 0; k < copies; ++k) {
        const QString copyKey = base + QString::number(k);
        bool started = false;
        qint64 previous = 0;
        for (TReceptionRow copy : set) {
            // A new Idx is drawn whenever the source garment changes, so lines of one garment stay
            // together. The source Idx must be remembered before the copy is given its own.
            if (!started || copy.Int(cxIdx) != previous)
                ++temporary;
            started = true;
            previous = copy.Int(cxIdx);
            copy.Set(cxCellMerge, copyKey);
            copy.Set(cxIdx, temporary);
            added.append(copy);
        }
    }
    appendRows(added);
    RenumberGoods(last);
}

TServiceLinesInput TReceptionModel::ServiceLinesInputOf(int record) const
{
    // Gathers the garment's present work for editing. Technical work is keyed with a 0, repairs
    // with their stored data; if several lines carry a service code, the last one wins.
    TServiceLinesInput input;
    for (int r : GarmentLines(record)) {
        const TReceptionRow &row = m_rows[r];
        if (!row.Text(cxServiceCode).isEmpty())
            input.ServiceCode = row.Text(cxServiceCode);
        if (row.Int(cxTechnicalIdx) > 0)
            input.Technical.insert(row.Int(cxTechnicalIdx), 0);
        if (row.Int(cxRepairIdx) > 0)
            input.Repair.insert(row.Int(cxRepairIdx), row.Value(cxRepairData01));
        input.GoodIdx = row.Int(cxGoodIdx);
        input.GoodDiv = int(row.Int(cxGoodDiv));
    }
    return input;
}

void TReceptionModel::SetServiceLines(int record, const TServiceLinesChoice &choice)
{
    // A copy, not a reference: new lines are modelled on it while the model's own rows are later
    // removed.
    const TReceptionRow touched = m_rows.at(record);
    const qint64 idx = touched.Int(cxIdx);
    bool hasService = false;
    TReceptionRow service;
    QMap<qint64, TReceptionRow> technical, repair;
    for (const TReceptionRow &row : m_rows) {
        if (row.Int(cxIdx) != idx)
            continue;
        if (!row.Text(cxServiceCode).isEmpty()) {
            service = row;
            hasService = true;
        }
        if (row.Int(cxTechnicalIdx) > 0)
            technical.insert(row.Int(cxTechnicalIdx), row);
        if (row.Int(cxRepairIdx) > 0)
            repair.insert(row.Int(cxRepairIdx), row);
    }

    // A new line is the touched one without its work and charges.
    const auto newLine = [&touched] {
        // The garment's Idx, merge key, tag and quantity stay, so the new line belongs to the same
        // garment.
        TReceptionRow line = touched;
        for (int column : {cxProcName, cxServiceCode, cxTechnicalIdx, cxRepairIdx, cxRepairData01})
            line.Set(column, QVariant());
        for (int column : {cxNCharge, cxRCharge, cxDCharge, cxECharge, cxSCharge, cxCCharge, cxReRecv})
            line.Set(column, 0);
        return line;
    };

    // The garment's lines are rebuilt as service, then technical, then repair work; work absent
    // from the choice is dropped.
    QList<TReceptionRow> rebuilt;
    if (choice.HasService) {
        if (!hasService)
            service = newLine();
        // An unchanged service keeps its line with its charges, including a typed amount. A
        // different code is priced anew: a unit charge of 2500 for 3 pieces gives 7500.
        if (service.Text(cxServiceCode) != choice.ServiceCode) {
            service.Set(cxServiceCode, choice.ServiceCode);
            service.Set(cxProcName, choice.ServiceName);
            const qint64 charge = choice.ServiceUnitCharge * service.Int(cxCount);
            service.Set(cxNCharge, charge);
            service.Set(cxRCharge, charge);
            service.Set(cxSCharge, 0);
        }
        rebuilt << service;
    }
    for (const TServiceLinesChoice::Work &work : choice.Technical) {
        const auto kept = technical.constFind(work.Idx);
        // Unlike a kept repair, a kept technical line is priced anew from the choice.
        TReceptionRow line = kept != technical.constEnd() ? kept.value() : newLine();
        line.Set(cxTechnicalIdx, work.Idx);
        line.Set(cxProcName, work.Name);
        const qint64 charge = work.UnitCharge * line.Int(cxCount);
        line.Set(cxNCharge, charge);
        line.Set(cxRCharge, charge);
        rebuilt << line;
    }
    for (const TServiceLinesChoice::Work &work : choice.Repair) {
        const auto kept = repair.constFind(work.Idx);
        TReceptionRow line;
        if (kept != repair.constEnd()) {
            line = kept.value(); // a kept repair keeps its name and charges
        } else {
            line = newLine();
            line.Set(cxProcName, work.Name);
            const qint64 charge = work.UnitCharge * line.Int(cxCount);
            line.Set(cxNCharge, charge);
            line.Set(cxRCharge, charge);
        }
        line.Set(cxRepairIdx, work.Idx);
        line.Set(cxRepairData01, work.Size);
        rebuilt << line;
    }

    // The old lines can go only now, since rebuilt already holds copies of those that stay.
    removeRowsWhere([idx](const TReceptionRow &row) { return row.Int(cxIdx) == idx; });
    int at = RecordCount();
    // The lines go before the first larger Idx, or at the end if there is none, which relies on
    // rows being in ascending Idx. With Idx 3 and 5 left, garment 4 goes in at record 1.
    for (int r = 0; r < RecordCount(); ++r)
        if (m_rows[r].Int(cxIdx) > idx) {
            at = r;
            break;
        }
    InsertRows(at, int(rebuilt.size()), [&] {
        for (const TReceptionRow &line : rebuilt)
            m_rows.insert(at++, line);
    });
    CalcChargeAndTotal();
    changed();
}

void TReceptionModel::EditGoodName(int record, const QString &name)
{
    setGarment(record, cxGoodName, name);
    changed();
}

void TReceptionModel::SetPhotos(int record, const QStringList &photos)
{
    const int columns[3] = {cxCapture01, cxCapture02, cxCapture03};
    // All three slots are written, so two photos clear the third slot; photos beyond three are
    // ignored.
    for (int slot = 0; slot < 3; ++slot)
        setGarment(record, columns[slot], slot < photos.size() ? QVariant(photos[slot]) : QVariant());
    changed();
}

void TReceptionModel::DeleteGoodSet(const QString &cellMerge)
{
    int first = -1;
    for (int r = 0; r < RecordCount(); ++r)
        if (m_rows[r].Text(cxCellMerge) == cellMerge) {
            first = r;
            break;
        }
    if (first < 0)
        return;
    // The first record of the set was noted beforehand because it cannot be found after the
    // removal. The rows behind the set move up to it, so renumbering starts there. An unknown key
    // returned earlier without a change signal.
    removeRowsWhere([&](const TReceptionRow &row) { return row.Text(cxCellMerge) == cellMerge; });
    RenumberGoods(first);
    CalcChargeAndTotal();
    changed();
}

void TReceptionModel::DeleteProcLine(int record)
{
    if (record < 0 || record >= RecordCount())
        return;
    // Removes one charge line, not the garment or set, and does not renumber the goods.
    RemoveRows(record, 1, [&] { m_rows.removeAt(record); });
    CalcChargeAndTotal();
    changed();
}
