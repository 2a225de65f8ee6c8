#include "uIntrGarmentModel.h"

#include "orders/release/uLaundryGarmentModel.h"
#include "routines/uFunctionDate.h"
#include "routines/uFunctionTag.h"
#include "routines/uFunctionText.h"

#include <QSet>

namespace {

const char *const kCaptions[TIntrGarmentModel::kColumnCount] = {
    "순번", "접수일자", "출고예정", "완성일자", "고객명", "택번호", "상품명", "처리내용", "접수금액", "할인금액",
    "부가세", "입금액", "수량", "색상", "무늬", "브랜드", "특이사항", "옷장번호", "접수번호"};

} // namespace

qint64 IntrReceptionNumber(const QString &text)
{
    return TLaundryGarmentModel::ReceptionNumber(text);
}

TIntrGarmentModel::TIntrGarmentModel(QObject *parent) : QAbstractTableModel(parent) {}

TIntrGroup TIntrGarmentModel::GroupOf(int column)
{
    switch (column) {
    case cxRecvTime:
    case cxCustomerName:
    case cxLaundryIdx: return TIntrGroup::Reception;
    default: return column >= 0 && column < kColumnCount ? TIntrGroup::Garment : TIntrGroup::None;
    }
}

bool TIntrGarmentModel::IsMerged(int column)
{
    switch (column) {
    case cxProcName:
    case cxRCharge:
    case cxDCharge:
    case cxVat:
    case cxIAmt: return false;
    default: return GroupOf(column) != TIntrGroup::None;
    }
}

QString TIntrGarmentModel::Caption(int column)
{
    return column >= 0 && column < kColumnCount ? QString::fromUtf8(kCaptions[column]) : QString();
}

int TIntrGarmentModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TIntrGarmentModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QString TIntrGarmentModel::DisplayText(int row, int column) const
{
    const TIntrGarmentRow &r = m_rows.at(row);
    switch (column) {
    case cxSeq: return QString::number(r.Seq);
    case cxRecvTime: return TLaundryGarmentModel::DateOnTwoLines(r.RecvTime);
    case cxOutScheduleDate: return TLaundryGarmentModel::DateOnTwoLines(r.OutScheduleDate);
    case cxCompleteTime: return TLaundryGarmentModel::DateOnTwoLines(r.CompleteTime);
    case cxCustomerName: return r.CustomerName + QStringLiteral("\n(") + QString::number(r.CustomerId) + u')';
    case cxTagNo: return r.TagNo.isEmpty() ? QStringLiteral("사용안함") : DisplayTagNo(r.TagNo, r.TagDiv);
    case cxGoodName: return r.GoodName;
    case cxProcName: return r.ProcName;
    case cxRCharge: return FormatAmount(r.RCharge);
    case cxDCharge: return FormatAmount(r.DCharge);
    case cxVat: return FormatAmount(r.Vat);
    case cxIAmt: return FormatAmount(r.IAmt);
    case cxCount: return FormatAmount(r.Count);
    case cxColorRgb: return QString(); // the swatch is the cell
    case cxPatternName: return r.PatternName;
    case cxBrandName: return r.BrandName;
    case cxRemarkName: return r.RemarkName;
    case cxWadrobeNo: return QString::number(r.WadrobeNo);
    case cxLaundryIdx: return QString::number(r.LaundryIdx);
    default: return QString();
    }
}

QString TIntrGarmentModel::Hint(int row, int column) const
{
    const TIntrGarmentRow &r = m_rows.at(row);
    switch (column) {
    case cxGoodName: return r.GoodName;
    case cxCustomerName: return r.CustomerName;
    case cxColorRgb: return r.ColorName;
    case cxPatternName: return r.PatternName;
    case cxBrandName: return r.BrandName;
    case cxRemarkName: return r.RemarkName;
    default: return QString();
    }
}

QVariant TIntrGarmentModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    switch (role) {
    case Qt::DisplayRole: return DisplayText(index.row(), index.column());
    case Qt::ToolTipRole: {
        const QString hint = Hint(index.row(), index.column());
        return hint.isEmpty() ? QVariant() : QVariant(hint);
    }
    case Qt::TextAlignmentRole:
        switch (index.column()) {
        case cxRCharge:
        case cxDCharge:
        case cxVat:
        case cxIAmt:
        case cxCount: return int(Qt::AlignRight | Qt::AlignVCenter);
        case cxGoodName:
        case cxProcName:
        case cxPatternName:
        case cxBrandName:
        case cxRemarkName:
        case cxTagNo: return int(Qt::AlignLeft | Qt::AlignVCenter);
        default: return int(Qt::AlignCenter);
        }
    case CheckRole: return m_rows.at(index.row()).Check;
    default: return {};
    }
}

QVariant TIntrGarmentModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return Caption(section);
    return {};
}

TIntrGarmentRow TIntrGarmentModel::RowFromResult(const TDBHashMap &r)
{
    const auto text = [&r](const char *key) { return r.GetStringDef(QLatin1String(key), QString()); };
    const auto number = [&r](const char *key) { return r.GetIntDef(QLatin1String(key), 0); };
    TIntrGarmentRow row;
    row.LaundryIdx = number("Idx");
    row.LaundryGoodIdx = number("Idx_1");
    row.LaundryProcIdx = number("Idx_2");
    row.LaundryImageIdx = r.ContainsKey(QStringLiteral("Idx_3")) ? r.GetVariant(QStringLiteral("Idx_3")) : QVariant();
    row.CustomerId = number("Customer_Id");
    row.CustomerName = text("Name");
    row.RecvTime = text("Recv_Time");
    row.OutScheduleDate = text("Out_Schedule_Date");
    row.CompleteTime = text("Completion_Time");
    row.TagNo = text("Tag_No");
    row.TagBrn = text("Tag_Brn");
    row.TagColor = r.GetStringDef(QStringLiteral("Tag_Color"), QStringLiteral("FFFFFF"));
    row.TagDiv = int(number("Tag_Div"));
    row.GoodName = text("Good_Name");
    row.ProcName = TLaundryGarmentModel::ProcessName(r);
    row.Count = number("Good_Count");
    row.ColorRgb = text("Color_Rgb");
    row.ColorName = text("Color_Name");
    row.PatternName = text("Pattern_Name");
    row.BrandName = text("Brand_Name");
    row.RemarkName = text("Remark_Name");
    row.GroupImageName = text("Good_Group_Image");
    row.GroupIdx = number("Good_Group_Idx");
    row.WadrobeNo = number("Wardrobe_No");
    row.RCharge = number("RCharge");
    row.DCharge = number("DCharge") + number("ECharge") + number("SCharge");
    row.Vat = number("Vat");
    row.IAmt = number("IAmt");
    row.GoodDiv = int(number("Good_Div"));
    row.HurryYn = int(number("Hurry_Yn"));
    row.ReRecv = int(number("Re_Recv"));
    row.TieGroupIdx = number("Tie_Group_Idx");
    return row;
}

void TIntrGarmentModel::Clear()
{
    beginResetModel();
    m_rows.clear();
    m_procRows.clear();
    m_total = 0;
    endResetModel();
    emit TotalChanged();
    emit ChoiceChanged();
}

void TIntrGarmentModel::renumber(int from)
{
    int seq = from > 0 ? m_rows.at(from - 1).Seq : 0;
    qint64 lastGood = from > 0 ? m_rows.at(from - 1).LaundryGoodIdx : 0;
    for (int i = from; i < m_rows.size(); ++i) {
        TIntrGarmentRow &row = m_rows[i];
        if (row.LaundryGoodIdx != lastGood) {
            lastGood = row.LaundryGoodIdx;
            m_total += row.Count;
            ++seq;
        }
        row.Seq = seq;
    }
}

void TIntrGarmentModel::Load(const TDBHashMapList &rows)
{
    beginResetModel();
    m_rows.clear();
    m_procRows.clear();
    m_total = 0;
    m_rows.reserve(rows.size());
    for (const TDBHashMap &result : rows) {
        m_rows.append(RowFromResult(result));
        m_procRows.insert(m_rows.last().LaundryProcIdx, int(m_rows.size()) - 1);
    }
    renumber(0);
    endResetModel();
    emit TotalChanged();
    emit ChoiceChanged();
}

TIntrFound TIntrGarmentModel::Add(const TDBHashMapList &rows)
{
    TIntrFound found;
    const int first = int(m_rows.size());
    QList<TIntrGarmentRow> added;
    QSet<qint64> addedProcs;
    qint64 lastCounted = 0;
    for (int i = 0; i < rows.size(); ++i) {
        TIntrGarmentRow row = RowFromResult(rows.at(i));
        const bool listed = IsProcListed(row.LaundryProcIdx) || addedProcs.contains(row.LaundryProcIdx);
        if (listed)
            found.Duplicate = true;
        if (i == 0 || row.LaundryGoodIdx != lastCounted) {
            lastCounted = row.LaundryGoodIdx;
            found.GoodName = row.GoodName;
            ++found.Count;
        }
        if (!listed) {
            addedProcs.insert(row.LaundryProcIdx);
            added.append(row);
        }
    }
    if (!added.isEmpty()) {
        beginInsertRows({}, first, first + int(added.size()) - 1);
        for (const TIntrGarmentRow &row : added) {
            m_rows.append(row);
            m_procRows.insert(row.LaundryProcIdx, int(m_rows.size()) - 1);
        }
        renumber(first);
        endInsertRows();
        emit TotalChanged();
    }
    return found;
}

bool TIntrGarmentModel::IsProcListed(qint64 procIdx) const
{
    return m_procRows.contains(procIdx);
}

int TIntrGarmentModel::GroupFirstRow(int row, int column) const
{
    const TIntrGroup group = GroupOf(column);
    if (group == TIntrGroup::None || row < 0 || row >= m_rows.size())
        return row;
    if (group == TIntrGroup::Garment) {
        // A garment's lines are always listed together.
        int first = row;
        while (first > 0 && m_rows.at(first - 1).LaundryGoodIdx == m_rows.at(row).LaundryGoodIdx)
            --first;
        return first;
    }
    const qint64 key = m_rows.at(row).LaundryIdx;
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).LaundryIdx == key)
            return i;
    return row;
}

int TIntrGarmentModel::GroupRunEnd(int first, int column) const
{
    const TIntrGroup group = GroupOf(column);
    int last = first;
    if (group == TIntrGroup::None)
        return last;
    const auto same = [&](int a, int b) {
        return group == TIntrGroup::Garment ? m_rows.at(a).LaundryGoodIdx == m_rows.at(b).LaundryGoodIdx
                                            : m_rows.at(a).LaundryIdx == m_rows.at(b).LaundryIdx;
    };
    while (last + 1 < m_rows.size() && same(last + 1, first))
        ++last;
    return last;
}

void TIntrGarmentModel::announceChoice(int first, int last)
{
    if (first <= last)
        emit dataChanged(index(first, 0), index(last, kColumnCount - 1), {CheckRole});
    emit ChoiceChanged();
}

void TIntrGarmentModel::setRows(int first, int last, bool chosen)
{
    for (int i = first; i <= last; ++i)
        m_rows[i].Check = chosen;
}

bool TIntrGarmentModel::ReceptionChosen(int row) const
{
    const qint64 key = m_rows.at(row).LaundryIdx;
    for (const TIntrGarmentRow &r : m_rows)
        if (r.LaundryIdx == key && !r.Check)
            return false;
    return true;
}

void TIntrGarmentModel::ToggleChoiceGroup(int row, int column, bool force)
{
    if (row < 0 || row >= m_rows.size())
        return;
    switch (GroupOf(column)) {
    case TIntrGroup::Reception: {
        // Every row of the reception, also those a search appended further down the list, so that
        // a reception is always chosen whole and the cell touched always changes.
        const qint64 key = m_rows.at(row).LaundryIdx;
        const bool chosen = !ReceptionChosen(row);
        int first = -1, last = -1;
        for (int i = 0; i < m_rows.size(); ++i)
            if (m_rows.at(i).LaundryIdx == key) {
                m_rows[i].Check = chosen;
                if (first < 0)
                    first = i;
                last = i;
            }
        announceChoice(first, last);
        return;
    }
    case TIntrGroup::Garment: {
        const int first = GroupFirstRow(row, column);
        const int last = GroupRunEnd(first, column);
        bool all = true;
        for (int i = first; i <= last && all; ++i)
            all = m_rows.at(i).Check;
        setRows(first, last, force ? true : !all);
        announceChoice(first, last);
        return;
    }
    case TIntrGroup::None: emit ChoiceChanged(); return;
    }
}

void TIntrGarmentModel::SetAllChoice(bool chosen)
{
    if (m_rows.isEmpty()) {
        emit ChoiceChanged();
        return;
    }
    setRows(0, int(m_rows.size()) - 1, chosen);
    announceChoice(0, int(m_rows.size()) - 1);
}

qint64 TIntrGarmentModel::ChoiceCount() const
{
    qint64 sum = 0;
    qint64 lastCounted = 0;
    for (const TIntrGarmentRow &row : m_rows)
        if (row.Check && row.LaundryGoodIdx != lastCounted) {
            lastCounted = row.LaundryGoodIdx;
            sum += row.Count;
        }
    return sum;
}

TIntrFound TIntrGarmentModel::FindSearchText(const QString &text, int searchKind)
{
    TIntrFound found;
    QString search = text;
    search.remove(u'-');
    if (searchKind == skLaundryIdx) {
        const qint64 number = IntrReceptionNumber(search);
        for (int i = 0; i < m_rows.size(); ++i)
            if (m_rows.at(i).LaundryIdx == number) {
                ToggleChoiceGroup(i, cxLaundryIdx, true);
                found.FoundRow = i;
                break;
            }
        return found;
    }
    QString n0, p0, n1, p1;
    SplitTagNo(search, n0, p0, false);
    SplitTagNo(search, n1, p1, true);
    QSet<qint64> chosenBefore;
    for (const TIntrGarmentRow &row : m_rows)
        if (row.Check)
            chosenBefore.insert(row.LaundryGoodIdx);
    qint64 lastCounted = 0;
    for (int i = 0; i < m_rows.size(); ++i) {
        const TIntrGarmentRow &row = m_rows.at(i);
        const QString tag = p0.isEmpty() ? row.TagNo : row.TagBrn + row.TagNo;
        if (tag != p0 + n0 && (n1.isEmpty() || tag != p1 + n1))
            continue;
        if (chosenBefore.contains(row.LaundryGoodIdx))
            found.Duplicate = true;
        ToggleChoiceGroup(i, cxTagNo, true);
        if (row.LaundryGoodIdx != lastCounted) {
            lastCounted = row.LaundryGoodIdx;
            found.GoodName = row.GoodName;
            ++found.Count;
        }
        found.FoundRow = i;
    }
    return found;
}

QList<TIntrChosenGarment> TIntrGarmentModel::ChosenGarments() const
{
    QList<TIntrChosenGarment> garments;
    qint64 last = 0;
    for (const TIntrGarmentRow &row : m_rows)
        if (row.Check && row.LaundryGoodIdx != last) {
            last = row.LaundryGoodIdx;
            garments.append({row.LaundryGoodIdx, row.CustomerId});
        }
    return garments;
}

QList<QPair<qint64, qint64>> TIntrGarmentModel::ChosenReceptions() const
{
    QList<QPair<qint64, qint64>> receptions;
    QSet<qint64> seen;
    for (const TIntrGarmentRow &row : m_rows) {
        if (seen.contains(row.LaundryIdx))
            continue;
        seen.insert(row.LaundryIdx);
        if (row.Check)
            receptions.append({row.LaundryIdx, row.CustomerId});
    }
    return receptions;
}
