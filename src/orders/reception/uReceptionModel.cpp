#include "uReceptionModel.h"

#include "foundation/uClock.h"
#include "foundation/uDBConnection.h"
#include "foundation/uErrorCode.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uTolviaError.h"
#include "foundation/uWriteTransaction.h"
#include "routines/uFunctionConfig.h"
#include "foundation/uTagNumber.h"
#include "routines/uFunctionTag.h"
#include "foundation/uFunctionText.h"
#include "tables/orders/uLaundryTmpTable.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kMergeKeyFormat = QStringLiteral("yyyyMMddhhmmsszzz");
const QString kWhite = QStringLiteral("FFFFFF");

QString adminOr(const QString &userId)
{
    return gSystemConfig.TagUseDiv == 0 ? QStringLiteral("admin") : userId;
}

} // namespace

// --- rows -----------------------------------------------------------------------------------

namespace {

QVariant valueOf(const std::optional<qint64> &value)
{
    return value ? QVariant(*value) : QVariant();
}

QVariant valueOf(const std::optional<QString> &value)
{
    return value ? QVariant(*value) : QVariant();
}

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

std::optional<QString> textOf(const QVariant &value)
{
    return variantText::isNull(value) ? std::nullopt : std::optional<QString>(value.toString());
}

} // namespace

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

void TReceptionRow::Set(int column, const QVariant &value)
{
    switch (column) {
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
    case cxNoDiscount: NoDiscount = !variantText::isNull(value) && value.toBool(); break;
    default: break;
    }
}

bool TReceptionRow::IsNull(int column) const
{
    return variantText::isNull(Value(column));
}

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

TPaymentMode PaymentModeOf(const QVariant &buttonValue)
{
    switch (variantText::isNull(buttonValue) ? 0 : buttonValue.toInt()) {
    case 1: return {false, 1};
    case 2: return {false, 2};
    default: return {true, 0};
    }
}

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
    value = plain.toLongLong(&ok);
    return ok;
}

qint64 DivRoundHalfEven(qint64 num, qint64 den)
{
    qint64 q = num / den;
    qint64 r = num % den;
    if (r < 0) { // floor division, so that the remainder is 0 .. den - 1
        --q;
        r += den;
    }
    if (2 * r > den || (2 * r == den && (q % 2) != 0))
        ++q;
    return q;
}

// --- the model ------------------------------------------------------------------------------

TReceptionModel::TReceptionModel(const QString &unitName, QObject *parent) : TListRowsModel(parent), m_unitName(unitName) {}

int TReceptionModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : RecordCount();
}

int TReceptionModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kReceptionColumnCount;
}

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
            if (!row.IsNull(cxRepairData01))
                hint += QStringLiteral("(") + row.Text(cxRepairData01) + QStringLiteral(")");
            break;
        case cxColor: hint = row.Text(cxColorName); break;
        default: break;
        }
        return hint.isEmpty() ? QVariant() : QVariant(hint);
    }
    default:
        return {};
    }
}

QVariant TReceptionModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return section == cxDelRegister ? QString() : Caption(section);
    return TListRowsModel::headerData(section, orientation, role);
}

void TReceptionModel::changed()
{
    if (OnChanged)
        OnChanged();
}

void TReceptionModel::Clear()
{
    RemoveRows(0, RecordCount(), [this] { m_rows.clear(); });
}

void TReceptionModel::appendRows(const QList<TReceptionRow> &rows)
{
    InsertRows(RecordCount(), int(rows.size()), [&] { m_rows += rows; });
}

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
        last = first;
    }
}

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

bool TReceptionModel::IsFirstGoodLine(int record, qint64 idx) const
{
    for (int r = 0; r < RecordCount(); ++r)
        if (m_rows[r].Idx == idx)
            return r == record;
    return false;
}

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

void TReceptionModel::SetCustomer(qint64 customerId, double discountRate)
{
    m_customerId = customerId;
    m_discountRate = discountRate;
}

QString TReceptionModel::CurrentUser() const
{
    const QString chosen = m_currentUser ? m_currentUser() : QString();
    return chosen.isEmpty() ? gLoginInfo.User_Id : chosen;
}

qint64 TReceptionModel::maxIdx() const
{
    qint64 highest = 0;
    for (const TReceptionRow &row : m_rows)
        highest = std::max(highest, row.Idx);
    return highest;
}

void TReceptionModel::setGarment(int record, int column, const QVariant &value)
{
    const qint64 idx = m_rows.at(record).Idx;
    for (TReceptionRow &row : m_rows)
        if (row.Idx == idx)
            row.Set(column, value);
    garmentChanged(record);
}

void TReceptionModel::setTag(TReceptionRow &row, const TTagInfo &tag) const
{
    row.TagNo = tag.Tag_No;
    row.TagColor = tag.Tag_Color;
    row.TagKind = tag.Tag_Div;
    row.TagBrn = tag.Tag_Brn;
    row.TagUserId = tag.User_Id;
}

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
    if (m_lastMergeTime.isValid() && moment <= m_lastMergeTime)
        moment = m_lastMergeTime.addMSecs(1);
    for (;;) {
        const QString key = moment.toString(kMergeKeyFormat);
        const bool taken = std::any_of(m_rows.cbegin(), m_rows.cend(),
                                       [&](const TReceptionRow &row) { return row.CellMerge.value_or(QString()).startsWith(key); });
        if (!taken) {
            m_lastMergeTime = moment;
            return key;
        }
        moment = moment.addMSecs(1);
    }
}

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

void TReceptionModel::AddGoodLine(const TDBHashMapList &rows, int goodDiv)
{
    if (rows.isEmpty())
        return;
    const TDBHashMap &good = rows.first();
    const TTagInfo tag = GetNextTagNo(nullptr);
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
    const QString key = NewMergeKey();
    for (const TDBHashMap &item : rows) {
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
        row.Set(cxSCharge, nCharge - tieCharge);
        row.Set(cxServiceCode, service);
        row.Set(cxGoodGroupIdx, item.GetVariant(QStringLiteral("Group_Idx_1")));
        row.Set(cxGoodIdx, item.GetVariant(QStringLiteral("Good_Idx")));
        row.Set(cxGoodGroupName, item.GetVariant(QStringLiteral("Name_1")));
        row.Set(cxGroupImageName, item.GetVariant(QStringLiteral("Image_Name_1")));
        row.Set(cxGoodImageName, item.GetVariant(QStringLiteral("Image_Name")));
        row.Set(cxTieGroupIdx, item.GetVariant(QStringLiteral("Group_Idx")));
        row.Set(cxTieGroupName, item.GetVariant(QStringLiteral("Group_Name")));
        row.Set(cxGroupType, item.GetVariant(QStringLiteral("Group_Type")));
        appendRows({row});
        CalcChargeAndTotal();
    }
    changed();
}

// --- charges --------------------------------------------------------------------------------

const TReceptionTotals &TReceptionModel::CalcChargeAndTotal()
{
    TReceptionTotals totals;
    bool first = true;
    qint64 lastIdx = 0;
    for (const TReceptionRow &row : m_rows) {
        totals.NCharge += row.NCharge.value_or(0);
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
        charge.SCharge = row.SCharge.value_or(0);
        charge.RCharge = row.RCharge.value_or(0);
        if (!row.NoDiscount) {
            TLaundryCharge result;
            CalcEventDiscount(charge, m_events, result, m_discountRate);
            charge = result;
        }
        row.RCharge = charge.RCharge;
        row.SCharge = charge.SCharge;
        row.DCharge = charge.DCharge;
        row.ECharge = charge.ECharge;
        row.EventIdx = charge.Event_Idx < 1 ? std::nullopt : std::optional<qint64>(charge.Event_Idx);
        row.EventName = charge.Event_Idx < 1 ? std::nullopt : std::optional<QString>(charge.Event_Name);
        totals.Discount += charge.DCharge + charge.ECharge + (charge.SCharge > 0 ? charge.SCharge : 0);
        totals.RCharge += charge.RCharge;
    }
    m_totals = totals;
    RowsChanged(0, RecordCount() - 1);
    return m_totals;
}

// --- line editing -----------------------------------------------------------------------------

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
    if (!row.IsNull(cxRemarkIdx))
        choice.RemarkIdx = row.Text(cxRemarkIdx).split(u',', Qt::SkipEmptyParts);
    choice.RemarkName = row.Text(cxRemarkName);
    choice.ColorRgb = row.Value(cxColorRgb);
    choice.ColorName = row.Value(cxColorName);
    return choice;
}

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

bool TReceptionModel::ChangeRecvAmount(int record, const QString &typed)
{
    qint64 amount = 0;
    if (!ParseWholeNumber(typed, amount))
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

bool TReceptionModel::ChangeGoodCount(int record, const QString &typed, int kind)
{
    qint64 count = 0;
    if (!ParseWholeNumber(typed, count) || count < 1)
        return false;
    if (kind == 1)
        RepeatAddGood(record, count);
    else
        ChangeLineCount(record, count);
    CalcChargeAndTotal();
    changed();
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
        row.Set(cxNCharge, DivRoundHalfEven(row.Int(cxNCharge) * count, old));
        row.Set(cxSCharge, DivRoundHalfEven(row.Int(cxSCharge) * count, old));
        row.Set(cxCount, count);
    }
    garmentChanged(record);
}

void TReceptionModel::RepeatAddGood(int record, qint64 copies)
{
    const QString key = m_rows.at(record).Text(cxCellMerge);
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
        TReceptionRow line = touched;
        for (int column : {cxProcName, cxServiceCode, cxTechnicalIdx, cxRepairIdx, cxRepairData01})
            line.Set(column, QVariant());
        for (int column : {cxNCharge, cxRCharge, cxDCharge, cxECharge, cxSCharge, cxCCharge, cxReRecv})
            line.Set(column, 0);
        return line;
    };

    QList<TReceptionRow> rebuilt;
    if (choice.HasService) {
        if (!hasService)
            service = newLine();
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

    removeRowsWhere([idx](const TReceptionRow &row) { return row.Int(cxIdx) == idx; });
    int at = RecordCount();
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
    removeRowsWhere([&](const TReceptionRow &row) { return row.Text(cxCellMerge) == cellMerge; });
    RenumberGoods(first);
    CalcChargeAndTotal();
    changed();
}

void TReceptionModel::DeleteProcLine(int record)
{
    if (record < 0 || record >= RecordCount())
        return;
    RemoveRows(record, 1, [&] { m_rows.removeAt(record); });
    CalcChargeAndTotal();
    changed();
}

// --- tags -----------------------------------------------------------------------------------

bool TReceptionModel::FindLastTagNo(const QString &userId, TTagInfo &tag) const
{
    bool found = false;
    for (const TReceptionRow &row : m_rows) {
        if (row.TagUserId == userId && !row.TagNo.isEmpty() && row.TagNo != kTagNotUsed) {
            tag.Tag_No = row.TagNo;
            tag.Tag_Color = row.TagColor;
            found = true;
        }
    }
    return found;
}

bool TReceptionModel::ExistsTagNo(const QString &tagNo, const QString &userId, qint64 idx) const
{
    return std::any_of(m_rows.cbegin(), m_rows.cend(), [&](const TReceptionRow &row) {
        return row.Idx != idx && row.TagNo == tagNo && row.TagUserId == userId;
    });
}

void TReceptionModel::nextTagNo(TDBConnection &connection, TTagInfo &tag)
{
    TTagInfo last;
    if (FindLastTagNo(tag.User_Id, last)) {
        tag.Tag_No = last.Tag_No;
        tag.Tag_Color = last.Tag_Color;
    }
    QString first;
    for (;;) {
        if (!tag.Tag_No.isEmpty()) {
            tag.Tag_No = NextTagNo(tag.Tag_No, tag.Tag_Div);
        } else {
            LoadUserTagInfo(connection, tag.User_Id, tag);
        }
        if (tag.Tag_No == first) {
            tag.Tag_No.clear(); // the series came round: nothing is free
            return;
        }
        if (first.isEmpty())
            first = tag.Tag_No;
        if (gSystemConfig.TagDupDiv == 1)
            return;
        if (ExistsTagNo(tag.Tag_No, tag.User_Id, -1))
            continue;
        if (!CheckTagNoDuplicate(connection, tag.User_Id, tag.Tag_No, gSystemConfig.TagDiv, gSystemConfig.Brn))
            return;
    }
}

TTagInfo TReceptionModel::GetNextTagNo(const TTagInfo *source)
{
    TTagInfo tag;
    if (source) {
        tag = *source;
    } else {
        tag.User_Id = CurrentUser();
        tag.Tag_Brn = gSystemConfig.Brn;
        tag.Tag_Div = gSystemConfig.TagDiv;
        tag.Tag_Color = kWhite;
    }
    tag.User_Id = adminOr(tag.User_Id);
    try {
        TDBConnection connection;
        connection.DBOpen();
        nextTagNo(connection, tag);
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::TagNoCreate, m_unitName, QStringLiteral("GetNextTagNo"), 0, e);
    }
    return tag;
}

QString TReceptionModel::TagUserOf(int record) const
{
    const TReceptionRow &row = m_rows.at(record);
    return adminOr(row.IsNull(cxTagUserId) ? CurrentUser() : row.Text(cxTagUserId));
}

int TReceptionModel::SetGoodTagNo(int record, int modalResult, const QString &typedTagNo, const QString &tagColor)
{
    const TReceptionRow &row = m_rows.at(record);
    const qint64 idx = row.Int(cxIdx);
    const QString user = TagUserOf(record);
    QString number;
    QString colour = row.IsNull(cxTagColor) ? kWhite : row.Text(cxTagColor);
    if (modalResult == mrOk) {
        number = NormalizeTagNo(typedTagNo, gSystemConfig.TagDiv);
        colour = tagColor;
        if (gSystemConfig.TagDupDiv == 0) {
            if (ExistsTagNo(number, user, idx))
                return ErrorCode::TagNoDupCurrent;
            if (CheckTagNoDuplicate(user, number, gSystemConfig.TagDiv, gSystemConfig.Brn))
                return ErrorCode::TagNoDupToday;
        }
    } else if (modalResult == mrNo) {
        number = kTagNotUsed;
    } else {
        return -1;
    }
    setGarment(record, cxTagNo, number);
    setGarment(record, cxTagUserId, user);
    setGarment(record, cxTagColor, colour);
    setGarment(record, cxTagKind, gSystemConfig.TagDiv);
    if (number == kTagNotUsed)
        RenumberGoods(FirstLineOf(record));
    changed();
    return 0;
}

QString TReceptionModel::FreeSeriesTagNo(const QString &tagNo, const QString &userId) const
{
    if (gSystemConfig.TagDupDiv != 0)
        return tagNo;
    TDBConnection connection;
    connection.DBOpen();
    QString number = tagNo;
    const QString first = number;
    for (;;) {
        if (!ExistsTagNo(number, userId, -1)
            && !CheckTagNoDuplicate(connection, userId, number, gSystemConfig.TagDiv, gSystemConfig.Brn))
            return number;
        number = NextTagNo(number, gSystemConfig.TagDiv);
        if (number == first || number.isEmpty())
            return QString();
    }
}

void TReceptionModel::RenumberGoods(int from)
{
    if (from < 0)
        from = 0;
    if (from < RecordCount()) {
        for (int r = from; r < RecordCount(); ++r)
            if (m_rows[r].TagNo != kTagNotUsed)
                m_rows[r].TagNo = QString();
        qint64 counter = from > 0 ? m_rows[from - 1].Idx : 0;
        qint64 previous = counter;
        TTagInfo tag = from > 0 ? tagOf(m_rows[from - 1]) : TTagInfo();
        for (int r = from; r < RecordCount(); ++r) {
            TReceptionRow &row = m_rows[r];
            const qint64 oldIdx = row.Idx;
            if (oldIdx != previous) {
                ++counter;
                tag = tagOf(row);
                if (tag.Tag_No != kTagNotUsed)
                    tag = GetNextTagNo(&tag);
                previous = oldIdx;
            }
            row.Idx = counter;
            setTag(row, tag);
        }
        RowsChanged(from, RecordCount() - 1);
    }
    if (OnTagPanelRefresh)
        OnTagPanelRefresh();
}

// --- held reception and payment -------------------------------------------------------------

const std::array<TTmpColumn, 46> kTmpColumns = {{
    {"Idx", cxIdx}, {"Tag_No", cxTagNo}, {"Good_Name", cxGoodName}, {"Proc_Name", cxProcName},
    {"NCharge", cxNCharge}, {"RCharge", cxRCharge}, {"Good_Count", cxCount}, {"Pattern_Name", cxPatternName},
    {"Brand_Name", cxBrandName}, {"Remark_Name", cxRemarkName}, {"OutScedule_Day", cxOutSceduleDay},
    {"Good_Group_Idx", cxGoodGroupIdx}, {"Good_Idx", cxGoodIdx}, {"Tie_Group_Idx", cxTieGroupIdx},
    {"Color_Idx", cxColorIdx}, {"Brand_Idx", cxBrandIdx}, {"Pattern_Idx", cxPatternIdx}, {"Tag_Color", cxTagColor},
    {"Tag_Div", cxTagKind}, {"Tag_Brn", cxTagBrn}, {"Tag_UserId", cxTagUserId}, {"Good_Group_Name", cxGoodGroupName},
    {"Service_Code", cxServiceCode}, {"Group_Image_Name", cxGroupImageName}, {"Good_Image_Name", cxGoodImageName},
    {"Color_Rgb", cxColorRgb}, {"Color_Name", cxColorName}, {"Remark_Idx", cxRemarkIdx}, {"Good_Div", cxGoodDiv},
    {"Re_Recv", cxReRecv}, {"Technical_Idx", cxTechnicalIdx}, {"repair_Idx", cxRepairIdx},
    {"Repair_Data01", cxRepairData01}, {"DCharge", cxDCharge}, {"ECharge", cxECharge}, {"SCharge", cxSCharge},
    {"CCharge", cxCCharge}, {"Event_Idx", cxEventIdx}, {"Cell_Merge", cxCellMerge}, {"Group_Type", cxGroupType},
    {"Event_Name", cxEventName}, {"Hurry_Yn", cxHurryYn}, {"Capture01", cxCapture01}, {"Capture02", cxCapture02},
    {"Capture03", cxCapture03}, {"No_Discount", cxNoDiscount},
}};

TDBHashMapList TReceptionModel::TmpRows() const
{
    TDBHashMapList rows;
    for (const TReceptionRow &row : m_rows) {
        TDBHashMap map;
        map.Add(QStringLiteral("Customer_Id"), m_customerId);
        for (const TTmpColumn &column : kTmpColumns) {
            const QString name = QString::fromLatin1(column.Name);
            if (column.Column == cxNoDiscount)
                map.Add(name, row.Flag(cxNoDiscount) ? 1 : 0);
            else
                map.Add(name, row.Value(column.Column));
        }
        rows << map;
    }
    return rows;
}

void TReceptionModel::SetTmpData(const TDBHashMapList &rows)
{
    QList<TReceptionRow> held;
    for (const TDBHashMap &map : rows) {
        TReceptionRow row;
        for (const TTmpColumn &column : kTmpColumns) {
            const QString name = QString::fromLatin1(column.Name);
            if (column.Column == cxNoDiscount)
                row.Set(cxNoDiscount, map.GetIntDef(name, 0) == 1);
            else
                row.Set(column.Column, map.GetVariant(name));
        }
        held << row;
    }
    ReplaceRows(int(held.size()), [&] { m_rows = std::move(held); });
    RenumberGoods(0);
    CalcChargeAndTotal();
    changed();
}

TReceptionPaymentData TReceptionModel::MakePaymentData() const
{
    TReceptionPaymentData data;
    const QDateTime moment = ClockNow();
    const QString recvDate = moment.toString(QStringLiteral("yyyy-MM-dd"));
    const QString recvTime = moment.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    bool started = false;
    qint64 garmentIdx = 0;
    int number = 0;
    int position = 0;
    for (const TReceptionRow &row : m_rows) {
        if (!started || row.Int(cxIdx) != garmentIdx) {
            started = true;
            garmentIdx = row.Int(cxIdx);
            number = int(garmentIdx);
            position = 0;
            THashMap good;
            const std::pair<const char *, int> goodColumns[] = {
                {"Good_Group_Idx", cxGoodGroupIdx}, {"Good_Idx", cxGoodIdx}, {"Tie_Group_Idx", cxTieGroupIdx},
                {"Good_Group_Name", cxGoodGroupName}, {"Good_Name", cxGoodName}, {"Good_Group_Image", cxGroupImageName},
                {"Tie_Group_Name", cxTieGroupName}, {"Color_Idx", cxColorIdx}, {"Color_Name", cxColorName},
                {"Color_Rgb", cxColorRgb}, {"Brand_Idx", cxBrandIdx}, {"Brand_Name", cxBrandName},
                {"Pattern_Idx", cxPatternIdx}, {"Pattern_Name", cxPatternName}, {"Remark_Idx", cxRemarkIdx},
                {"Remark_Name", cxRemarkName}, {"Group_Type", cxGroupType}, {"Good_Div", cxGoodDiv},
                {"Tag_Div", cxTagKind}, {"Tag_Color", cxTagColor}, {"Tag_Brn", cxTagBrn}, {"Tag_UserId", cxTagUserId},
                {"Re_Recv", cxReRecv}, {"Hurry_Yn", cxHurryYn}, {"Out_Schedule_Date", cxOutSceduleDay},
                {"Good_Count", cxCount}};
            for (const auto &[key, column] : goodColumns)
                good.Add(QString::fromLatin1(key), row.Value(column));
            good.Add(QStringLiteral("Tag_No"), row.Text(cxTagNo) == kTagNotUsed ? QVariant(QString()) : row.Value(cxTagNo));
            good.Add(QStringLiteral("Recv_Date"), recvDate);
            good.Add(QStringLiteral("Recv_Time"), recvTime);
            data.Goods.insert(number, good);
            THashMap image;
            image.Add(QStringLiteral("Image_Data01"), row.Value(cxCapture01));
            image.Add(QStringLiteral("Image_Data02"), row.Value(cxCapture02));
            image.Add(QStringLiteral("Image_Data03"), row.Value(cxCapture03));
            data.Images.insert(number, image);
            data.Count += row.Int(cxCount);
            if (row.Text(cxGroupType) == gGroupTypeCodes[1])
                data.Shoes = true;
            data.Procs.insert(number, {});
        }
        THashMap line;
        const bool service = !row.Text(cxServiceCode).isEmpty();
        const bool repair = row.Int(cxRepairIdx) != 0;
        const bool technical = row.Int(cxTechnicalIdx) != 0;
        line.Add(QStringLiteral("Service_Code"), row.Value(cxServiceCode));
        line.Add(QStringLiteral("Service_Name"), service ? row.Value(cxProcName) : QVariant());
        line.Add(QStringLiteral("Repair_Idx"), row.Value(cxRepairIdx));
        line.Add(QStringLiteral("Repair_Name"), repair ? row.Value(cxProcName) : QVariant());
        line.Add(QStringLiteral("Technical_Idx"), row.Value(cxTechnicalIdx));
        line.Add(QStringLiteral("Technical_Name"), technical ? row.Value(cxProcName) : QVariant());
        const std::pair<const char *, int> lineColumns[] = {
            {"NCharge", cxNCharge}, {"RCharge", cxRCharge}, {"DCharge", cxDCharge}, {"ECharge", cxECharge},
            {"SCharge", cxSCharge}, {"Event_Idx", cxEventIdx}, {"Event_Name", cxEventName},
            {"Cell_MergeString", cxCellMerge}, {"Repair_Data01", cxRepairData01}};
        for (const auto &[key, column] : lineColumns)
            line.Add(QString::fromLatin1(key), row.Value(column));
        line.Add(QStringLiteral("Recv_Time"), recvTime);
        data.Procs[number].insert(position++, line);
        data.NCharge += row.Int(cxNCharge);
        data.RCharge += row.Int(cxRCharge);
        data.DCharge += row.Int(cxDCharge) + row.Int(cxSCharge) + row.Int(cxECharge);
        if (technical)
            data.Technical = true;
    }
    data.Laundry.Add(QStringLiteral("Idx"), 0);
    data.Laundry.Add(QStringLiteral("Customer_Id"), m_customerId);
    data.Laundry.Add(QStringLiteral("Recv_Date"), recvDate);
    return data;
}

namespace HeldReception {

void Insert(const TDBHashMapList &rows)
{
    WriteTransaction::Write([&](TDBConnection &connection) {
        TLaundryTmpTable::Delete(connection, {});
        for (TDBHashMap row : rows)
            TLaundryTmpTable::Insert(connection, row);
        return true;
    });
}

TDBHashMapList Select(qint64 customerId)
{
    TDBConnection connection;
    connection.DBOpen();
    return TLaundryTmpTable::Select(connection, {{QStringLiteral("Customer_Id"), customerId}});
}

void Delete(qint64 customerId)
{
    TDBConnection connection;
    connection.DBOpen();
    TLaundryTmpTable::Delete(connection, {{QStringLiteral("Customer_Id"), customerId}});
}

} // namespace HeldReception
