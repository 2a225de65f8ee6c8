// The reception tab's rows model: the rows and their values, the model's grid, the garments
// added and the charges and totals. Its line edits, tags and held reception stand beside it
// (uReceptionLineEdits.cpp, uReceptionTags.cpp, uReceptionHeld.cpp).
#include "uReceptionModel.h"

#include "foundation/uClock.h"
#include "routines/uFunctionConfig.h"
#include "foundation/uFunctionText.h"

#include <algorithm>
#include <cmath>

namespace {

// Seventeen digits of fixed width down to the millisecond, so keys sort as text in time order and
// no key is the beginning of a different one. NewMergeKey relies on this when it compares by
// prefix and steps by one millisecond.
const QString kMergeKeyFormat = QStringLiteral("yyyyMMddhhmmsszzz");

} // namespace

// --- rows -----------------------------------------------------------------------------------

namespace {

// An empty optional becomes an invalid QVariant rather than 0, so a charge that was not set stays
// distinguishable from a charge of nothing.
QVariant valueOf(const std::optional<qint64> &value)
{
    return value ? QVariant(*value) : QVariant();
}

QVariant valueOf(const std::optional<QString> &value)
{
    return value ? QVariant(*value) : QVariant();
}

// The whole-number reading comes first because a detour through double would lose digits of very
// large values. Text such as "12.7" fails that reading, passes as a double and is cut towards zero
// to 12, and "-12.7" gives -12. Null and text that is no number both end as Null.
std::optional<qint64> numberOf(const QVariant &value)
{
    if (variantText::isNull(value))
        return std::nullopt;
    bool ok = false;
    const qint64 whole = value.toLongLong(&ok);
    if (ok)
        return whole;
    const double real = value.toDouble(&ok);
    return ok ? std::optional<qint64>(qint64(std::trunc(real))) : std::nullopt;
}

// Null stays Null here, while an empty string is kept as a text that happens to be empty.
std::optional<QString> textOf(const QVariant &value)
{
    return variantText::isNull(value) ? std::nullopt : std::optional<QString>(value.toString());
}

} // namespace

// The grid, the typed readers below and the column-based writers all go through this table and its
// twin in Set. A new column needs a case in both: without one here it reads as no value, and
// without one in Set a write is silently dropped.
QVariant TReceptionRow::Value(int column) const
{
    switch (column) {
    case cxIdx: return Idx;
    case cxTagNo: return TagNo;
    case cxGoodName: return valueOf(GoodName);
    case cxProcName: return valueOf(ProcName);
    case cxNCharge: return valueOf(NCharge);
    case cxRCharge: return valueOf(RCharge);
    case cxCount: return valueOf(Count);
    case cxPatternName: return valueOf(PatternName);
    case cxBrandName: return valueOf(BrandName);
    case cxRemarkName: return valueOf(RemarkName);
    case cxOutSceduleDay: return valueOf(OutScheduleDay);
    case cxGoodGroupIdx: return valueOf(GoodGroupIdx);
    case cxGoodIdx: return valueOf(GoodIdx);
    case cxTieGroupIdx: return valueOf(TieGroupIdx);
    case cxColorIdx: return valueOf(ColorIdx);
    case cxBrandIdx: return valueOf(BrandIdx);
    case cxPatternIdx: return valueOf(PatternIdx);
    case cxTagColor: return TagColor;
    case cxTagKind: return TagKind;
    case cxTagBrn: return TagBrn;
    case cxTagUserId: return TagUserId;
    case cxGoodGroupName: return valueOf(GoodGroupName);
    case cxTieGroupName: return valueOf(TieGroupName);
    case cxServiceCode: return valueOf(ServiceCode);
    case cxGroupImageName: return valueOf(GroupImageName);
    case cxGoodImageName: return valueOf(GoodImageName);
    case cxColorRgb: return valueOf(ColorRgb);
    case cxColorName: return valueOf(ColorName);
    case cxRemarkIdx: return valueOf(RemarkIdx);
    case cxGoodDiv: return valueOf(GoodDiv);
    case cxReRecv: return valueOf(ReRecv);
    case cxTechnicalIdx: return valueOf(TechnicalIdx);
    case cxRepairIdx: return valueOf(RepairIdx);
    case cxRepairData01: return valueOf(RepairData01);
    case cxDCharge: return valueOf(DCharge);
    case cxECharge: return valueOf(ECharge);
    case cxSCharge: return valueOf(SCharge);
    case cxCCharge: return valueOf(CCharge);
    case cxEventIdx: return valueOf(EventIdx);
    case cxCellMerge: return valueOf(CellMerge);
    case cxGroupType: return valueOf(GroupType);
    case cxEventName: return valueOf(EventName);
    case cxHurryYn: return valueOf(HurryYn);
    case cxCapture01: return valueOf(Capture01);
    case cxCapture02: return valueOf(Capture02);
    case cxCapture03: return valueOf(Capture03);
    case cxNoDiscount: return NoDiscount;
    default: return {}; // the delete cross and the colour square hold nothing
    }
}

// Writing replaces the old value even when the new one is unusable: a non-numeric text given to an
// optional number column clears it to Null instead of keeping the former number.
void TReceptionRow::Set(int column, const QVariant &value)
{
    switch (column) {
    // Idx and TagKind are plain numbers and cannot be Null, so they fall back to 0. For Idx that
    // lies outside the garment numbers, which newGarmentRow starts at 1.
    case cxIdx: Idx = numberOf(value).value_or(0); break;
    case cxTagNo: TagNo = value.toString(); break;
    case cxGoodName: GoodName = textOf(value); break;
    case cxProcName: ProcName = textOf(value); break;
    case cxNCharge: NCharge = numberOf(value); break;
    case cxRCharge: RCharge = numberOf(value); break;
    case cxCount: Count = numberOf(value); break;
    case cxPatternName: PatternName = textOf(value); break;
    case cxBrandName: BrandName = textOf(value); break;
    case cxRemarkName: RemarkName = textOf(value); break;
    case cxOutSceduleDay: OutScheduleDay = textOf(value); break;
    case cxGoodGroupIdx: GoodGroupIdx = numberOf(value); break;
    case cxGoodIdx: GoodIdx = numberOf(value); break;
    case cxTieGroupIdx: TieGroupIdx = numberOf(value); break;
    case cxColorIdx: ColorIdx = numberOf(value); break;
    case cxBrandIdx: BrandIdx = numberOf(value); break;
    case cxPatternIdx: PatternIdx = numberOf(value); break;
    case cxTagColor: TagColor = value.toString(); break;
    case cxTagKind: TagKind = int(numberOf(value).value_or(0)); break;
    case cxTagBrn: TagBrn = value.toString(); break;
    case cxTagUserId: TagUserId = value.toString(); break;
    case cxGoodGroupName: GoodGroupName = textOf(value); break;
    case cxTieGroupName: TieGroupName = textOf(value); break;
    case cxServiceCode: ServiceCode = textOf(value); break;
    case cxGroupImageName: GroupImageName = textOf(value); break;
    case cxGoodImageName: GoodImageName = textOf(value); break;
    case cxColorRgb: ColorRgb = textOf(value); break;
    case cxColorName: ColorName = textOf(value); break;
    case cxRemarkIdx: RemarkIdx = textOf(value); break;
    case cxGoodDiv: GoodDiv = numberOf(value); break;
    case cxReRecv: ReRecv = numberOf(value); break;
    case cxTechnicalIdx: TechnicalIdx = numberOf(value); break;
    case cxRepairIdx: RepairIdx = numberOf(value); break;
    case cxRepairData01: RepairData01 = textOf(value); break;
    case cxDCharge: DCharge = numberOf(value); break;
    case cxECharge: ECharge = numberOf(value); break;
    case cxSCharge: SCharge = numberOf(value); break;
    case cxCCharge: CCharge = numberOf(value); break;
    case cxEventIdx: EventIdx = numberOf(value); break;
    case cxCellMerge: CellMerge = textOf(value); break;
    case cxGroupType: GroupType = textOf(value); break;
    case cxEventName: EventName = textOf(value); break;
    case cxHurryYn: HurryYn = numberOf(value); break;
    case cxCapture01: Capture01 = textOf(value); break;
    case cxCapture02: Capture02 = textOf(value); break;
    case cxCapture03: Capture03 = textOf(value); break;
    // Null counts as false. Text follows QVariant's rule, where an empty string, "0" and "false"
    // are false and other text is true.
    case cxNoDiscount: NoDiscount = !variantText::isNull(value) && value.toBool(); break;
    default: break;
    }
}

bool TReceptionRow::IsNull(int column) const
{
    return variantText::isNull(Value(column));
}

// Uses the same two-step reading as numberOf, but a missing or unreadable value gives the caller's
// default. A caller that must tell a real 0 from Null has to ask IsNull first, as data() does for
// the amounts.
qint64 TReceptionRow::Int(int column, qint64 def) const
{
    const QVariant value = Value(column);
    if (variantText::isNull(value))
        return def;
    bool ok = false;
    const qint64 whole = value.toLongLong(&ok);
    if (ok)
        return whole;
    const double real = value.toDouble(&ok);
    return ok ? qint64(std::trunc(real)) : def;
}

QString TReceptionRow::Text(int column) const
{
    const QVariant value = Value(column);
    return variantText::isNull(value) ? QString() : value.toString();
}

bool TReceptionRow::Flag(int column) const
{
    const QVariant value = Value(column);
    return !variantText::isNull(value) && value.toBool();
}

// Only 1 and 2 hide the dialog, and each passes its own number on as AutoExec. Null, unreadable
// text and other numbers give the visible dialog with nothing run automatically.
TPaymentMode PaymentModeOf(const QVariant &buttonValue)
{
    switch (variantText::isNull(buttonValue) ? 0 : buttonValue.toInt()) {
    case 1: return {false, 1};
    case 2: return {false, 2};
    default: return {true, 0};
    }
}

// Commas are dropped wherever they stand, so "12,000" gives 12000 and "1,2" gives 12. A sign, a
// decimal point or an inner blank is refused by the digit check. On those refusals `value` keeps
// its old content.
bool ParseWholeNumber(const QString &text, qint64 &value)
{
    QString plain = text.trimmed();
    plain.remove(u',');
    if (plain.isEmpty())
        return false;
    for (const QChar c : plain)
        if (!c.isDigit())
            return false;
    bool ok = false;
    // The digits may still exceed 64 bits. The conversion then reports failure and leaves 0 in
    // `value`, so callers must look at the result before using it.
    value = plain.toLongLong(&ok);
    return ok;
}

// Works in integers only, so no floating-point error can tip an exact half. 5 / 2 gives q = 2 with
// remainder 1, a half on an even q, and stays 2; 7 / 2 gives q = 3 and goes up to 4. `den` must be
// positive and small enough for twice the remainder to fit.
qint64 DivRoundHalfEven(qint64 num, qint64 den)
{
    qint64 q = num / den;
    qint64 r = num % den;
    // C++ division cuts towards zero, so -5 / 2 starts as q = -2, r = -1 and becomes q = -3, r = 1
    // here. The half then sits on an odd q and is raised to -2.
    if (r < 0) { // floor division, so that the remainder is 0 .. den - 1
        --q;
        r += den;
    }
    // Testing for != 0 rather than == 1 matters because an odd negative q has remainder -1.
    if (2 * r > den || (2 * r == den && (q % 2) != 0))
        ++q;
    return q;
}

// --- the model ------------------------------------------------------------------------------

TReceptionModel::TReceptionModel(const QString &unitName, QObject *parent) : TListRowsModel(parent), m_unitName(unitName) {}

// The model is a flat table, so a valid parent, meaning a cell, has no children. columnCount
// follows the same rule.
int TReceptionModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : RecordCount();
}

int TReceptionModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kReceptionColumnCount;
}

// Hidden columns have no caption and give an empty text.
QString TReceptionModel::Caption(int column)
{
    switch (column) {
    case cxDelRegister: return QStringLiteral("전체삭제");
    case cxIdx: return QStringLiteral("순번");
    case cxTagNo: return QStringLiteral("택번호");
    case cxGoodName: return QStringLiteral("상품명");
    case cxProcName: return QStringLiteral("처리내용");
    case cxNCharge: return QStringLiteral("정상금액");
    case cxRCharge: return QStringLiteral("접수금액");
    case cxCount: return QStringLiteral("수량");
    case cxColor: return QStringLiteral("색상");
    case cxPatternName: return QStringLiteral("무늬");
    case cxBrandName: return QStringLiteral("브랜드");
    case cxRemarkName: return QStringLiteral("특이사항");
    case cxOutSceduleDay: return QStringLiteral("출고예정");
    default: return QString();
    }
}

// The display role gives formatted text and the edit role the typed value, so code that needs a
// number or has to recognise Null should ask for the edit role.
QVariant TReceptionModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= RecordCount())
        return {};
    const TReceptionRow &row = m_rows.at(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case cxDelRegister:
        case cxColor: return QString();
        case cxNCharge:
        case cxRCharge:
        // A Null amount shows as a blank cell, while a stored 0 is still formatted as an amount.
        case cxCount: return row.IsNull(column) ? QString() : FormatAmount(row.Int(column));
        default: return row.Text(column);
        }
    case Qt::EditRole:
        return row.Value(column);
    case Qt::TextAlignmentRole:
        switch (column) {
        case cxNCharge:
        case cxRCharge:
        case cxCount: return int(Qt::AlignRight | Qt::AlignVCenter);
        case cxIdx:
        case cxOutSceduleDay: return int(Qt::AlignCenter);
        default: return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
    case Qt::ToolTipRole: {
        QString hint;
        switch (column) {
        case cxGoodName:
        case cxPatternName:
        case cxBrandName:
        case cxRemarkName: hint = row.Text(column); break;
        case cxProcName:
            hint = row.Text(cxProcName);
            // A repair with a size reads as its name followed by the size in brackets. A Null size
            // leaves the name alone.
            if (!row.IsNull(cxRepairData01))
                hint += QStringLiteral("(") + row.Text(cxRepairData01) + QStringLiteral(")");
            break;
        case cxColor: hint = row.Text(cxColorName); break;
        default: break;
        }
        // An invalid variant tells the view that there is no hint, so cells without text open no
        // tooltip.
        return hint.isEmpty() ? QVariant() : QVariant(hint);
    }
    default:
        return {};
    }
}

QVariant TReceptionModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The delete column's header text is blanked although Caption has one for it, so code that
    // wants that text must call Caption directly.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return section == cxDelRegister ? QString() : Caption(section);
    return TListRowsModel::headerData(section, orientation, role);
}

// The row notifications have already gone out when this runs. It is the separate signal to the
// screen, sent once at the end of an operation, and does nothing while no handler is set.
void TReceptionModel::changed()
{
    if (OnChanged)
        OnChanged();
}

// Only the rows go. The totals, the customer and the last merge time stay as they were, and
// OnChanged is not called, so a caller that wants fresh totals must run CalcChargeAndTotal.
void TReceptionModel::Clear()
{
    RemoveRows(0, RecordCount(), [this] { m_rows.clear(); });
}

// The change to m_rows is handed over as a callback so that the base class controls when it
// happens in relation to its notifications. Changing the list outside such a call would leave the
// grid out of step.
void TReceptionModel::appendRows(const QList<TReceptionRow> &rows)
{
    InsertRows(RecordCount(), int(rows.size()), [&] { m_rows += rows; });
}

// Adjacent hits go out as one removal. With rows 0 to 4 and hits at 1, 2 and 4, row 4 is removed
// first and then 1 to 2 together. `drop` can be asked twice about the row in front of a run, so it
// must answer the same each time.
void TReceptionModel::removeRowsWhere(const std::function<bool(const TReceptionRow &)> &drop)
{
    // From the end, so that the runs still to come keep their places.
    for (int last = RecordCount() - 1; last >= 0; --last) {
        if (!drop(m_rows[last]))
            continue;
        int first = last;
        while (first > 0 && drop(m_rows[first - 1]))
            --first;
        RemoveRows(first, last - first + 1, [&] { m_rows.remove(first, last - first + 1); });
        // The loop's own decrement then moves to the row just before the removed run, whose place
        // has not shifted.
        last = first;
    }
}

// Reports one span from the garment's first to its last row, which is exact as long as its lines
// stand together. `record` must be a valid row; it matches its own Idx, so both ends are found.
void TReceptionModel::garmentChanged(int record)
{
    const qint64 idx = m_rows.at(record).Idx;
    int first = -1, last = -1;
    for (int r = 0; r < RecordCount(); ++r)
        if (m_rows[r].Idx == idx) {
            if (first < 0)
                first = r;
            last = r;
        }
    RowsChanged(first, last);
}

// `idx` is taken as given and not read from the record. With rows of garments 1, 1, 2, record 1
// with idx 1 is false and record 2 with idx 2 is true. An idx that no row holds gives false.
bool TReceptionModel::IsFirstGoodLine(int record, qint64 idx) const
{
    for (int r = 0; r < RecordCount(); ++r)
        if (m_rows[r].Idx == idx)
            return r == record;
    return false;
}

// The record matches itself at the latest, so the result never lies after it.
int TReceptionModel::FirstLineOf(int record) const
{
    const qint64 idx = m_rows.at(record).Idx;
    for (int r = 0; r < RecordCount(); ++r)
        if (m_rows[r].Idx == idx)
            return r;
    return record;
}

QList<int> TReceptionModel::GarmentLines(int record) const
{
    QList<int> lines;
    const qint64 idx = m_rows.at(record).Idx;
    for (int r = 0; r < RecordCount(); ++r)
        if (m_rows[r].Idx == idx)
            lines << r;
    return lines;
}

// Walks upwards only while the key stays equal, so equal keys separated by another row form
// separate runs: for A, B, A a hit on row 2 stays at 2. Rows without a merge key compare as equal
// empty texts and form a run too. A hit outside the rows, such as -1, comes back unchanged.
int TReceptionModel::FindMergedTopRow(int hit, bool byCellMerge) const
{
    if (hit < 0 || hit >= RecordCount())
        return hit;
    const int column = byCellMerge ? cxCellMerge : cxIdx;
    const QString key = m_rows[hit].Text(column);
    int top = hit;
    while (top > 0 && m_rows[top - 1].Text(column) == key)
        --top;
    return top;
}

// Stores the values only. Rows already present keep their old charges until CalcChargeAndTotal
// runs.
void TReceptionModel::SetCustomer(qint64 customerId, double discountRate)
{
    m_customerId = customerId;
    m_discountRate = discountRate;
}

// The source is asked on each call, so a change of user at the counter takes effect at once for
// the next tag. A missing source or an empty answer falls back to the login.
QString TReceptionModel::CurrentUser() const
{
    const QString chosen = m_currentUser ? m_currentUser() : QString();
    return chosen.isEmpty() ? gLoginInfo.User_Id : chosen;
}

// Gives 0 without rows, so the first garment becomes number 1. The number of a deleted garment is
// reused only if it was the highest.
qint64 TReceptionModel::maxIdx() const
{
    qint64 highest = 0;
    for (const TReceptionRow &row : m_rows)
        highest = std::max(highest, row.Idx);
    return highest;
}

// Garment fields are repeated on each of its lines and must stay equal, hence the write to all of
// them. Passing a line's own column, such as a charge or the service code, would overwrite the
// other lines' values. Charges are not recalculated here.
void TReceptionModel::setGarment(int record, int column, const QVariant &value)
{
    const qint64 idx = m_rows.at(record).Idx;
    for (TReceptionRow &row : m_rows)
        if (row.Idx == idx)
            row.Set(column, value);
    garmentChanged(record);
}

// Fills one row only. For a garment that already has several lines, the caller has to repeat it
// for each of them.
void TReceptionModel::setTag(TReceptionRow &row, const TTagInfo &tag) const
{
    row.TagNo = tag.Tag_No;
    row.TagColor = tag.Tag_Color;
    row.TagKind = tag.Tag_Div;
    row.TagBrn = tag.Tag_Brn;
    row.TagUserId = tag.User_Id;
}

// The counterpart of setTag: both must cover the same five fields, or a tag changes on its way
// through a row.
TTagInfo TReceptionModel::tagOf(const TReceptionRow &row) const
{
    TTagInfo tag;
    tag.Tag_No = row.TagNo;
    tag.Tag_Color = row.TagColor;
    tag.Tag_Div = row.TagKind;
    tag.Tag_Brn = row.TagBrn;
    tag.User_Id = row.TagUserId;
    return tag;
}

QString TReceptionModel::NewMergeKey()
{
    QDateTime moment = ClockNow();
    // Covers several calls within one millisecond and a clock that was set back. If the last key
    // ended in 042 and the clock still says 042, the search starts at 043. The validity test lets
    // the first call use the clock as it is.
    if (m_lastMergeTime.isValid() && moment <= m_lastMergeTime)
        moment = m_lastMergeTime.addMSecs(1);
    for (;;) {
        const QString key = moment.toString(kMergeKeyFormat);
        // A row's key may carry more text after the digits, so the comparison is by prefix: such a
        // key still blocks its moment. Rows without a key compare as empty and block nothing.
        const bool taken = std::any_of(m_rows.cbegin(), m_rows.cend(),
                                       [&](const TReceptionRow &row) { return row.CellMerge.value_or(QString()).startsWith(key); });
        if (!taken) {
            // Remembered only once the key is found free, including the milliseconds skipped, so
            // the next key comes after it.
            m_lastMergeTime = moment;
            return key;
        }
        moment = moment.addMSecs(1);
    }
}

// The row is built but not added. Its number comes from the rows present now, so each new row must
// be appended before the next is built, or two garments would share an Idx and be treated as one.
// The charges start as Null.
TReceptionRow TReceptionModel::newGarmentRow(const TTagInfo &tag, const QString &mergeKey) const
{
    TReceptionRow row;
    row.Idx = maxIdx() + 1;
    row.ReRecv = 0;
    row.HurryYn = 0;
    row.Count = 1;
    row.OutScheduleDay = CalcReleaseDate(ClockToday());
    setTag(row, tag);
    row.CellMerge = mergeKey;
    row.NoDiscount = false;
    return row;
}

// With no goods rows it returns before a tag is requested. The received amount and discounts are
// left Null here and are filled by CalcChargeAndTotal, which therefore has to run after the row is
// appended.
void TReceptionModel::AddGoodLine(const TDBHashMapList &rows, int goodDiv)
{
    if (rows.isEmpty())
        return;
    const TDBHashMap &good = rows.first();
    const TTagInfo tag = GetNextTagNo(nullptr);
    // The goods' default service decides both the name shown for the line and the normal charge
    // looked up for the grade, so the two have to use the same code.
    const QString service = good.GetStringDef(QStringLiteral("Default_Service"), QString());
    TReceptionRow row = newGarmentRow(tag, NewMergeKey());
    row.Set(cxGoodName, good.GetVariant(QStringLiteral("Name")));
    row.Set(cxProcName, FindCodeName(QStringLiteral("01"), service));
    row.Set(cxGoodDiv, goodDiv);
    row.Set(cxNCharge, GetGoodCharge(good, goodDiv, service));
    row.Set(cxServiceCode, service);
    row.Set(cxGoodGroupIdx, good.GetVariant(QStringLiteral("Group_Idx")));
    row.Set(cxGoodIdx, good.GetVariant(QStringLiteral("Idx")));
    row.Set(cxGoodGroupName, good.GetVariant(QStringLiteral("Group_Name")));
    row.Set(cxGroupImageName, good.GetVariant(QStringLiteral("Group_Image_Name")));
    row.Set(cxGoodImageName, good.GetVariant(QStringLiteral("Image_Name")));
    row.Set(cxGroupType, good.GetVariant(QStringLiteral("Group_Type")));
    appendRows({row});
    CalcChargeAndTotal();
    changed();
}

void TReceptionModel::AddTieGoodLines(const TDBHashMapList &rows)
{
    if (rows.isEmpty())
        return;
    // Made once, before the loop, so that all garments of the set share it and FindMergedTopRow
    // can treat them as one merged cell.
    const QString key = NewMergeKey();
    for (const TDBHashMap &item : rows) {
        // Each garment of the set needs its own tag, so this stays inside the loop, with the
        // previous garment already in the rows.
        const TTagInfo tag = GetNextTagNo(nullptr);
        const QString service = item.GetStringDef(QStringLiteral("Service_Code"), QString());
        const int goodDiv = int(item.GetIntDef(QStringLiteral("Good_Div"), 0));
        const qint64 nCharge = GetGoodCharge(item, goodDiv, service);
        const qint64 tieCharge = item.GetIntDef(QStringLiteral("Tie_Charge"), 0);
        TReceptionRow row = newGarmentRow(tag, key);
        row.Set(cxGoodName, item.GetVariant(QStringLiteral("Good_Name")));
        row.Set(cxProcName, FindCodeName(QStringLiteral("01"), service));
        row.Set(cxGoodDiv, goodDiv);
        row.Set(cxNCharge, nCharge);
        row.Set(cxRCharge, tieCharge);
        row.Set(cxECharge, 0);
        // The set's saving against the normal charge: 10000 normal at a set price of 7000 gives
        // 3000. A set price of 11000 gives -1000, which CalcChargeAndTotal does not count as a
        // discount if the value is still negative there.
        row.Set(cxSCharge, nCharge - tieCharge);
        row.Set(cxServiceCode, service);
        row.Set(cxGoodGroupIdx, item.GetVariant(QStringLiteral("Group_Idx_1")));
        row.Set(cxGoodIdx, item.GetVariant(QStringLiteral("Good_Idx")));
        row.Set(cxGoodGroupName, item.GetVariant(QStringLiteral("Name_1")));
        row.Set(cxGroupImageName, item.GetVariant(QStringLiteral("Image_Name_1")));
        row.Set(cxGoodImageName, item.GetVariant(QStringLiteral("Image_Name")));
        // In these rows Group_Idx and Group_Name belong to the set, and the garment's own group
        // comes from the columns ending in _1. In AddGoodLine the same two names mean the goods'
        // group.
        row.Set(cxTieGroupIdx, item.GetVariant(QStringLiteral("Group_Idx")));
        row.Set(cxTieGroupName, item.GetVariant(QStringLiteral("Group_Name")));
        row.Set(cxGroupType, item.GetVariant(QStringLiteral("Group_Type")));
        // Must happen before the next pass, because newGarmentRow numbers the next garment from
        // the rows already present.
        appendRows({row});
        CalcChargeAndTotal();
    }
    // Charges are recalculated for each item, but the screen is told once, when the whole set is
    // in.
    changed();
}

// --- charges --------------------------------------------------------------------------------

const TReceptionTotals &TReceptionModel::CalcChargeAndTotal()
{
    // Two passes are needed: the discount of each line is worked out with the normal charges of
    // the whole reception, so that sum must be complete before the first line is priced. A local
    // total is filled and stored at the end.
    TReceptionTotals totals;
    bool first = true;
    qint64 lastIdx = 0;
    for (const TReceptionRow &row : m_rows) {
        totals.NCharge += row.NCharge.value_or(0);
        // The quantity is repeated on each line of a garment and counts once, at the change of
        // Idx. Rows of garments 1, 1, 2 with quantities 2, 2, 1 give 3. This needs a garment's
        // lines to be adjacent. `first` covers an opening row whose Idx equals the starting 0.
        if (first || row.Idx != lastIdx)
            totals.Count += row.Count.value_or(0);
        first = false;
        lastIdx = row.Idx;
    }
    for (TReceptionRow &row : m_rows) {
        TLaundryCharge charge;
        charge.Customer_Id = int(m_customerId);
        charge.Tie_Group_Idx = int(row.TieGroupIdx.value_or(0));
        charge.Good_Idx = int(row.GoodIdx.value_or(0));
        charge.Good_Div = int(row.GoodDiv.value_or(0));
        charge.Service_Code = row.ServiceCode.value_or(QString());
        charge.Total_NCharge = totals.NCharge;
        charge.NCharge = row.NCharge.value_or(0);
        // The amounts left by the previous calculation, or fixed by hand, go in again as input, so
        // this pass is not independent of what the row already holds.
        charge.SCharge = row.SCharge.value_or(0);
        charge.RCharge = row.RCharge.value_or(0);
        // A line with a typed amount skips the calculation and keeps its RCharge and SCharge. Its
        // event and its other two discounts are replaced by what a fresh TLaundryCharge holds.
        if (!row.NoDiscount) {
            TLaundryCharge result;
            CalcEventDiscount(charge, m_events, result, m_discountRate);
            charge = result;
        }
        row.RCharge = charge.RCharge;
        row.SCharge = charge.SCharge;
        row.DCharge = charge.DCharge;
        row.ECharge = charge.ECharge;
        // An event number below 1 means that no event applied. Number and name are then both set
        // to Null, which also clears an event left from an earlier calculation.
        row.EventIdx = charge.Event_Idx < 1 ? std::nullopt : std::optional<qint64>(charge.Event_Idx);
        row.EventName = charge.Event_Idx < 1 ? std::nullopt : std::optional<QString>(charge.Event_Name);
        // A negative SCharge is a price above the normal one and must not reduce the discounts
        // shown: 500 in DCharge with -1000 in SCharge adds 500, not -500.
        totals.Discount += charge.DCharge + charge.ECharge + (charge.SCharge > 0 ? charge.SCharge : 0);
        totals.RCharge += charge.RCharge;
    }
    m_totals = totals;
    // Any line's charges may have changed, since they depend on the overall sum, so all rows are
    // reported. OnChanged is left to the calling operation.
    RowsChanged(0, RecordCount() - 1);
    return m_totals;
}
