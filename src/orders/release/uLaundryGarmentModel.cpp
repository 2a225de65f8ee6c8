/*
 * Holds the rows of the garment list behind the grid. Query results become rows in RowFromResult,
 * enter through Load or Add, are numbered per garment, and reach the view through data,
 * DisplayText and Hint. One garment may span several lines, so the code keeps asking whether two
 * rows share a LaundryGoodIdx (garment) or a LaundryIdx (reception). Numbering, the total and the
 * garment groups compare neighbouring rows, so a garment's lines need to stand together, while a
 * reception's lines are gathered from the whole list. The choice lives in each row's Check;
 * toggles and searches change it and end in announce, which tells the views and the listeners.
 */
#include "uLaundryGarmentModel.h"

#include "routines/uFunctionConfig.h"
#include "routines/uFunctionDate.h"
#include "foundation/uTagNumber.h"
#include "foundation/uFunctionText.h"
#include "foundation/uGridValueRoles.h"
#include "foundation/uGroupPicture.h"

#include <QSet>

#include <array>

namespace {

// Number fields that data() aligns to the right. The sequence, wardrobe and reception numbers are
// left out and so fall through to the centred default.
bool isAmount(TGarmentField field)
{
    switch (field) {
    case TGarmentField::NCharge:
    case TGarmentField::RCharge:
    case TGarmentField::DCharge:
    case TGarmentField::Vat:
    case TGarmentField::IAmt:
    case TGarmentField::Count: return true;
    default: return false;
    }
}

} // namespace

TLaundryGarmentModel::TLaundryGarmentModel(QList<TGarmentColumn> columns, QObject *parent)
    : TListRowsModel(parent), m_columns(std::move(columns))
{
}

// Process name and money columns belong to the garment group but are not merged, since each line
// of a garment has its own values there; a click on them still acts on the whole garment. The wide
// flag changes nothing but the discount caption.
QList<TGarmentColumn> TLaundryGarmentModel::CompletionColumns(bool wide)
{
    using F = TGarmentField;
    const auto reception = TGarmentGroup::Reception;
    const auto garment = TGarmentGroup::Garment;
    return {
        {QStringLiteral("cxSeq"), QStringLiteral("순번"), F::Seq, garment, true, 40},
        {QStringLiteral("cxRecvTime"), QStringLiteral("접수일자"), F::RecvTime, reception, true, 78},
        {QStringLiteral("cxOutScheduleDate"), QStringLiteral("출고예정"), F::OutScheduleDate, garment, true, 78},
        {QStringLiteral("cxLaundryStatus"), QStringLiteral("진행"), F::LaundryStatus, garment, true, 62},
        {QStringLiteral("cxTagNo"), QStringLiteral("택번호"), F::TagNo, garment, true, 85},
        {QStringLiteral("cxGoodName"), QStringLiteral("상품명"), F::GoodName, garment, true, 160},
        {QStringLiteral("cxProcName"), QStringLiteral("처리내용"), F::ProcName, garment, false, 90},
        {QStringLiteral("cxNCharge"), QStringLiteral("정상금액"), F::NCharge, garment, false, 70},
        {QStringLiteral("cxRCharge"), QStringLiteral("접수금액"), F::RCharge, garment, false, 70},
        {QStringLiteral("cxDCharge"), wide ? QStringLiteral("할인금액") : QStringLiteral("할인액"), F::DCharge, garment, false, 65},
        {QStringLiteral("cxVat"), QStringLiteral("부가세"), F::Vat, garment, false, 55},
        {QStringLiteral("cxIAmt"), QStringLiteral("입금액"), F::IAmt, garment, false, 70},
        {QStringLiteral("cxCount"), QStringLiteral("수량"), F::Count, garment, true, 40},
        {QStringLiteral("cxColorRgb"), QStringLiteral("색상"), F::ColorRgb, garment, true, 45},
        {QStringLiteral("cxPatternName"), QStringLiteral("무늬"), F::PatternName, garment, true, 55},
        {QStringLiteral("cxBrandName"), QStringLiteral("브랜드"), F::BrandName, garment, true, 60},
        {QStringLiteral("cxRemarkName"), QStringLiteral("특이사항"), F::RemarkName, garment, true, 65},
        {QStringLiteral("cxLaundryIdx"), QStringLiteral("접수번호"), F::LaundryIdx, reception, true, 65},
    };
}

// The first column with that name wins; -1 means the tab has no such column. GroupOf and IsMerged
// accept that -1, so a result can be handed on to them without a check.
int TLaundryGarmentModel::ColumnOf(const QString &name) const
{
    for (int c = 0; c < m_columns.size(); ++c)
        if (m_columns.at(c).Name == name)
            return c;
    return -1;
}

int TLaundryGarmentModel::ColumnOf(TGarmentField field) const
{
    for (int c = 0; c < m_columns.size(); ++c)
        if (m_columns.at(c).Field == field)
            return c;
    return -1;
}

// A column outside the list belongs to no group, which the choice and merge methods treat as
// nothing to act on.
TGarmentGroup TLaundryGarmentModel::GroupOf(int column) const
{
    return column >= 0 && column < m_columns.size() ? m_columns.at(column).Group : TGarmentGroup::None;
}

// A column marked as merged still counts as unmerged when it has no group, because there would be
// no rule for which rows to join.
bool TLaundryGarmentModel::IsMerged(int column) const
{
    return column >= 0 && column < m_columns.size() && m_columns.at(column).Merged
           && m_columns.at(column).Group != TGarmentGroup::None;
}

// The model is a flat table: Qt asks with a valid parent for the children of a cell, and a cell
// has none.
int TLaundryGarmentModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TLaundryGarmentModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

// Builds the text a cell shows, which may differ from the stored value: dates break over two
// lines, a status code becomes its name, and an empty tag number gets a fixed wording. data() also
// falls back on this for the edit value of fields without a raw value of their own.
QString TLaundryGarmentModel::DisplayText(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns.size())
        return QString();
    const TLaundryGarmentRow &r = m_rows.at(row);
    switch (m_columns.at(column).Field) {
    case TGarmentField::Seq: return FormatAmount(r.Seq);
    case TGarmentField::RecvTime: return DateOnTwoLines(r.RecvTime);
    case TGarmentField::OutScheduleDate: return DateOnTwoLines(r.OutScheduleDate);
    case TGarmentField::OutTime: return DateOnTwoLines(r.OutTime);
    case TGarmentField::CompletionTime: return DateOnTwoLines(r.CompletionTime);
    case TGarmentField::LaundryStatus: return FindCodeName(QStringLiteral("03"), r.LaundryStatus);
    case TGarmentField::WardrobeNo: return QString::number(r.WardrobeNo);
    case TGarmentField::TagNo: return r.TagNo.isEmpty() ? QStringLiteral("사용안함") : DisplayTagNo(r.TagNo, r.TagDiv);
    case TGarmentField::GoodName: return r.GoodName;
    case TGarmentField::ProcName: return r.ProcName;
    case TGarmentField::NCharge: return FormatAmount(r.NCharge);
    case TGarmentField::RCharge: return FormatAmount(r.RCharge);
    case TGarmentField::DCharge: return FormatAmount(r.DCharge);
    case TGarmentField::Vat: return FormatAmount(r.Vat);
    case TGarmentField::IAmt: return FormatAmount(r.IAmt);
    case TGarmentField::Count: return FormatAmount(r.Count);
    case TGarmentField::ColorRgb: return r.ColorRgb; // painted as a swatch
    case TGarmentField::PatternName: return r.PatternName;
    case TGarmentField::BrandName: return r.BrandName;
    case TGarmentField::RemarkName: return r.RemarkName;
    case TGarmentField::LaundryIdx: return QString::number(r.LaundryIdx);
    // Status 04 gives the first wording; any other status, an empty one included, gives the
    // second.
    case TGarmentField::OutDiv: return r.LaundryStatus == QLatin1String("04") ? QStringLiteral("출고") : QStringLiteral("전일");
    // The user recorded with the tag takes precedence; the registering user stands in when that is
    // empty.
    case TGarmentField::RegId: return r.TagUserId.isEmpty() ? r.RegId : r.TagUserId;
    // Name and number share one cell: customer 12 named Kim reads "Kim", then "(12)" on the next
    // line. The edit value and SecondPart hand the two out separately.
    case TGarmentField::CustomerName: return r.CustomerName + QStringLiteral("\n(") + QString::number(r.CustomerId) + u')';
    }
    return QString();
}

// Gives the full text for cells that may be cut short, and for the colour cell the colour's name,
// as the cell itself shows a swatch. An empty hint becomes an empty QVariant in data(), so no
// tooltip is offered.
QString TLaundryGarmentModel::Hint(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns.size())
        return QString();
    const TLaundryGarmentRow &r = m_rows.at(row);
    switch (m_columns.at(column).Field) {
    case TGarmentField::GoodName: return r.GoodName;
    case TGarmentField::CustomerName: return r.CustomerName;
    case TGarmentField::ColorRgb: return r.ColorName;
    case TGarmentField::PatternName: return r.PatternName;
    case TGarmentField::BrandName: return r.BrandName;
    case TGarmentField::RemarkName: return r.RemarkName;
    default: return QString();
    }
}

// Serves the view, the export and the painter from one row by role. The custom roles carry the
// choice and the field, so a reader of the cell need not know the column order.
QVariant TLaundryGarmentModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
        return {};
    const TGarmentField field = m_columns.at(index.column()).Field;
    switch (role) {
    case Qt::DisplayRole: return DisplayText(index.row(), index.column());
    case Qt::ToolTipRole: {
        const QString hint = Hint(index.row(), index.column());
        return hint.isEmpty() ? QVariant() : QVariant(hint);
    }
    case Qt::TextAlignmentRole:
        // An alignment set on the column itself comes first; zero means none was set, and then the
        // kind of field decides.
        if (m_columns.at(index.column()).Alignment)
            return int(m_columns.at(index.column()).Alignment);
        if (isAmount(field))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (field == TGarmentField::GoodName)
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        return int(Qt::AlignCenter);
    case Qt::EditRole: {
        // The value behind a number cell, so that an export keeps it a number.
        const TLaundryGarmentRow &r = m_rows.at(index.row());
        switch (field) {
        case TGarmentField::Seq: return qint64(r.Seq);
        case TGarmentField::NCharge: return r.NCharge;
        case TGarmentField::RCharge: return r.RCharge;
        case TGarmentField::DCharge: return r.DCharge;
        case TGarmentField::Vat: return r.Vat;
        case TGarmentField::IAmt: return r.IAmt;
        case TGarmentField::Count: return r.Count;
        case TGarmentField::LaundryIdx: return r.LaundryIdx;
        case TGarmentField::WardrobeNo: return r.WardrobeNo;
        // The stored times, which order as their values do.
        case TGarmentField::RecvTime: return r.RecvTime;
        case TGarmentField::OutScheduleDate: return r.OutScheduleDate;
        case TGarmentField::OutTime: return r.OutTime;
        case TGarmentField::CompletionTime: return r.CompletionTime;
        case TGarmentField::CustomerName: return r.CustomerName;
        // Fields without a raw value hand out their display text, so a status exports as its name
        // and not as its code.
        default: return DisplayText(index.row(), index.column());
        }
    }
    case GridValueRole::SecondPart:
        // Only the customer cell has a second part. Its caption comes from headerData under the
        // same role, and the two must name the same field or the exported column and its heading
        // would part.
        return field == TGarmentField::CustomerName ? QVariant(qint64(m_rows.at(index.row()).CustomerId)) : QVariant();
    case CheckRole: return m_rows.at(index.row()).Check;
    case FieldRole: return int(field);
    default: return {};
    }
}

QVariant TLaundryGarmentModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns.at(section).Caption;
    // The number under the name is the customer's own value: a column of its own in a workbook.
    if (orientation == Qt::Horizontal && role == GridValueRole::SecondPart && section >= 0 && section < m_columns.size()
        && m_columns.at(section).Field == TGarmentField::CustomerName)
        return QStringLiteral("고객번호");
    return {};
}

namespace {

// The columns a garment row is read from, in the order of kGarmentColumns.
enum GarmentColumn {
    cIdx, cIdx1, cIdx2, cIdx3, cGoodIdx, cGroupIdx, cCustomerId, cName, cRecvTime, cOutScheduleDate, cOutTime,
    cCompletionTime, cLaundryStatus, cWardrobeNo, cTagNo, cTagBrn, cTagColor, cTagDiv, cTagUserId, cGoodName,
    cGoodCount, cColorRgb, cColorName, cPatternName, cBrandName, cRemarkName, cGroupImage, cRegId, cNCharge,
    cRCharge, cDCharge, cECharge, cSCharge, cVat, cIAmt, cGoodDiv, cHurryYn, cReRecv, cTieGroupIdx, cServiceCode,
    cServiceName, cTechnicalIdx, cTechnicalName, cRepairIdx, cRepairName, kGarmentColumnCount
};

const QStringList kGarmentColumns{
    QStringLiteral("Idx"), QStringLiteral("Idx_1"), QStringLiteral("Idx_2"), QStringLiteral("Idx_3"),
    QStringLiteral("Good_Idx"), QStringLiteral("Good_Group_Idx"), QStringLiteral("Customer_Id"), QStringLiteral("Name"),
    QStringLiteral("Recv_Time"), QStringLiteral("Out_Schedule_Date"), QStringLiteral("Out_Time"),
    QStringLiteral("Completion_Time"), QStringLiteral("Laundry_Status"), QStringLiteral("Wardrobe_No"),
    QStringLiteral("Tag_No"), QStringLiteral("Tag_Brn"), QStringLiteral("Tag_Color"), QStringLiteral("Tag_Div"),
    QStringLiteral("Tag_UserId"), QStringLiteral("Good_Name"), QStringLiteral("Good_Count"), QStringLiteral("Color_Rgb"),
    QStringLiteral("Color_Name"), QStringLiteral("Pattern_Name"), QStringLiteral("Brand_Name"),
    QStringLiteral("Remark_Name"), QStringLiteral("Good_Group_Image"), QStringLiteral("Reg_Id"), QStringLiteral("NCharge"),
    QStringLiteral("RCharge"), QStringLiteral("DCharge"), QStringLiteral("ECharge"), QStringLiteral("SCharge"),
    QStringLiteral("Vat"), QStringLiteral("IAmt"), QStringLiteral("Good_Div"), QStringLiteral("Hurry_Yn"),
    QStringLiteral("Re_Recv"), QStringLiteral("Tie_Group_Idx"), QStringLiteral("Service_Code"),
    QStringLiteral("Service_Name"), QStringLiteral("Technical_Idx"), QStringLiteral("Technical_Name"),
    QStringLiteral("Repair_Idx"), QStringLiteral("Repair_Name"),
};

// The service, or the repair or technical work the order puts first, of a garment line.
QString processNameAt(const TDBHashMap &r, const QList<int> &at, TProcessOrder order)
{
    if (!r.StringAtDef(at[cServiceCode], QString()).isEmpty())
        return r.StringAtDef(at[cServiceName], QString());
    const auto work = [&](GarmentColumn idx, GarmentColumn name) {
        return r.IntAtDef(at[idx], 0) > 0 ? r.StringAtDef(at[name], QString()) : QString();
    };
    const QString technical = work(cTechnicalIdx, cTechnicalName);
    const QString repair = work(cRepairIdx, cRepairName);
    if (order == TProcessOrder::ServiceRepairTechnical)
        return repair.isEmpty() ? technical : repair;
    return technical.isEmpty() ? repair : technical;
}

} // namespace

// Turns one result row into a garment row. Missing values become an empty text or 0, apart from
// the tag colour, and the result itself is kept in Source for fields that have no member here. The
// lookups are thread_local, so they survive from call to call and each thread has its own.
TLaundryGarmentRow TLaundryGarmentModel::RowFromResult(const TDBHashMap &r, TProcessOrder order)
{
    // The rows of a list come from one result: the places of the columns are looked up once.
    thread_local TDBColumnPlaces places(kGarmentColumns);
    const QList<int> &at = places.In(r);
    // Most texts of a garment repeat those of the row before it (its other services, its
    // customer's other garments): each column's last text is shared rather than made again.
    thread_local std::array<TRecentText, kGarmentColumnCount> recent;
    const auto text = [&](GarmentColumn column) { return r.StringAtDef(at[column], QString(), &recent[size_t(column)]); };
    const auto number = [&](GarmentColumn column) { return r.IntAtDef(at[column], 0); };
    TLaundryGarmentRow row;
    row.LaundryIdx = number(cIdx);
    row.LaundryGoodIdx = number(cIdx1);
    row.LaundryProcIdx = number(cIdx2);
    row.LaundryImageIdx = number(cIdx3);
    row.GoodIdx = number(cGoodIdx);
    row.GroupIdx = number(cGroupIdx);
    row.CustomerId = number(cCustomerId);
    row.CustomerName = text(cName);
    row.RecvTime = text(cRecvTime);
    row.OutScheduleDate = text(cOutScheduleDate);
    row.OutTime = text(cOutTime);
    row.CompletionTime = text(cCompletionTime);
    row.LaundryStatus = text(cLaundryStatus);
    row.WardrobeNo = number(cWardrobeNo);
    row.TagNo = text(cTagNo);
    row.TagBrn = text(cTagBrn);
    // A missing tag colour falls back to white rather than to an empty text, so there is a colour
    // value to paint with. It is read without the shared recent text.
    row.TagColor = r.StringAtDef(at[cTagColor], QStringLiteral("FFFFFF"));
    row.TagDiv = int(number(cTagDiv));
    row.TagUserId = text(cTagUserId);
    row.GoodName = text(cGoodName);
    row.ProcName = processNameAt(r, at, order);
    row.Count = number(cGoodCount);
    row.ColorRgb = text(cColorRgb);
    row.ColorName = text(cColorName);
    row.PatternName = text(cPatternName);
    row.BrandName = text(cBrandName);
    row.RemarkName = text(cRemarkName);
    row.GroupImageName = text(cGroupImage);
    row.RegId = text(cRegId);
    row.NCharge = number(cNCharge);
    row.RCharge = number(cRCharge);
    // Three discount amounts are shown as one figure: 1000, 500 and 0 give 1500. The separate
    // parts remain readable only through Source.
    row.DCharge = number(cDCharge) + number(cECharge) + number(cSCharge);
    row.Vat = number(cVat);
    row.IAmt = number(cIAmt);
    row.GoodDiv = int(number(cGoodDiv));
    row.HurryYn = int(number(cHurryYn));
    row.ReRecv = int(number(cReRecv));
    row.TieGroupIdx = number(cTieGroupIdx);
    row.Source = r;
    return row;
}

// The last argument says whether the garment has an image of its own, which is the case when its
// image index is above 0.
QString TLaundryGarmentModel::GoodImageName(const TLaundryGarmentRow &row)
{
    return GroupPictureName(row.GroupImageName, row.GroupIdx, row.LaundryImageIdx > 0);
}

// Blank input stays blank. A stored text that makes the date routines throw is shown as it stands,
// so one odd value does not stop the list from being painted. The line break is reduced to a plain
// newline, the form the other two-line cells use.
QString TLaundryGarmentModel::DateOnTwoLines(const QString &stored)
{
    if (stored.trimmed().isEmpty())
        return QString();
    try {
        const QString normal = NormalizeDateTimeText(stored, QString()).toString();
        return DateTimeTextWithReturn(normal).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    } catch (const std::exception &) {
        return stored;
    }
}

// Reads a typed or scanned reception number: dashes go, then the outer blanks, then one leading
// character if it is not a digit. "A12-345" becomes "A12345", then "12345", and gives 12345. Two
// leading letters, as in "AB12", leave "B12", which does not parse and gives 0, as does empty
// input.
qint64 TLaundryGarmentModel::ReceptionNumber(const QString &text)
{
    QString number = text;
    number.remove(u'-');
    number = number.trimmed();
    if (!number.isEmpty() && !(number.at(0) >= u'0' && number.at(0) <= u'9'))
        number.remove(0, 1);
    bool ok = false;
    const qint64 value = number.toLongLong(&ok);
    return ok ? value : 0;
}

// Goes through Load, so the views and both signals behave as for any other new list, here an empty
// one.
void TLaundryGarmentModel::Clear()
{
    Load(QList<TLaundryGarmentRow>());
}

// Reads with the process order set at this moment; a later change of that order does not alter the
// rows already read.
void TLaundryGarmentModel::Load(const TDBHashMapList &rows)
{
    QList<TLaundryGarmentRow> read;
    read.reserve(rows.size());
    for (const TDBHashMap &result : rows)
        read.append(RowFromResult(result, m_processOrder));
    Load(std::move(read));
}

// Replaces the whole list. Choices carried in by the caller's rows are dropped first, so a new
// list starts with nothing chosen. The swap and the numbering run inside ReplaceRows, and the
// signals follow it, so listeners that ask for totals meet the finished rows.
void TLaundryGarmentModel::Load(QList<TLaundryGarmentRow> rows)
{
    for (TLaundryGarmentRow &row : rows)
        row.Check = false;
    ReplaceRows(int(rows.size()), [&] {
        m_rows = std::move(rows);
        number(0);
    });
    emit TotalChanged();
    emit ChoiceChanged();
}

// Gives the lines of one garment the same number, starting at row from and going on from the row
// above it. Garments 7, 7, 9 get 1, 1, 2; if a line of 9 and a line of 4 are appended, numbering
// from row 3 gives them 2 and 3. The rows before from must already be numbered.
void TLaundryGarmentModel::number(int from)
{
    int seq = from > 0 ? m_rows.at(from - 1).Seq : 0;
    for (int i = from; i < m_rows.size(); ++i) {
        if (i == 0 || m_rows.at(i).LaundryGoodIdx != m_rows.at(i - 1).LaundryGoodIdx)
            ++seq;
        m_rows[i].Seq = seq;
    }
}

// Takes out every line of the named garments and numbers the rest anew from 1. The other rows keep
// their choice, as they are copied with it.
void TLaundryGarmentModel::RemoveGarments(const QSet<qint64> &garments)
{
    QList<TLaundryGarmentRow> kept;
    kept.reserve(m_rows.size());
    for (const TLaundryGarmentRow &row : m_rows)
        if (!garments.contains(row.LaundryGoodIdx))
            kept.append(row);
    // Nothing matched, so the views are not reset and no signal goes out.
    if (kept.size() == m_rows.size())
        return;
    ReplaceRows(int(kept.size()), [&] {
        m_rows = std::move(kept);
        number(0);
    });
    emit TotalChanged();
    emit ChoiceChanged();
}

bool TLaundryGarmentModel::IsProcListed(qint64 procIdx) const
{
    for (const TLaundryGarmentRow &row : m_rows)
        if (row.LaundryProcIdx == procIdx)
            return true;
    return false;
}

// Appends the lines not yet listed, told apart by LaundryProcIdx, and reports on what was passed
// in. Count and GoodName cover the garments of the whole result, including those already listed,
// so a scan of a known garment returns Duplicate with a Count above 0 and adds nothing. GoodName
// ends as that of the last garment counted.
TGarmentFound TLaundryGarmentModel::Add(const TDBHashMapList &rows)
{
    TGarmentFound found;
    QList<TLaundryGarmentRow> added;
    QSet<qint64> addedProcs;
    qint64 lastCounted = 0;
    for (int i = 0; i < rows.size(); ++i) {
        TLaundryGarmentRow row = RowFromResult(rows.at(i), m_processOrder);
        // The list itself is not changed until the loop is over, so lines accepted earlier in this
        // same call are remembered in addedProcs; without it a line repeated in the result would
        // be added twice.
        const bool listed = IsProcListed(row.LaundryProcIdx) || addedProcs.contains(row.LaundryProcIdx);
        if (listed)
            found.Duplicate = true;
        // Lines of one garment follow each other in the result, so a changed id marks the next
        // garment. The first line counts whatever its id is.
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
    if (added.isEmpty())
        return found;
    const int first = int(m_rows.size());
    InsertRows(first, int(added.size()), [&] {
        m_rows += added;
        // Needs the new rows in place. It starts at the first of them, so a further line of the
        // garment that ended the list shares that garment's number.
        number(first);
    });
    emit TotalChanged();
    return found;
}

// The test behind merging, choosing and finding. Without a group a row matches only itself, so
// such a column forms groups of one row.
bool TLaundryGarmentModel::sameGroup(int a, int b, TGarmentGroup group) const
{
    switch (group) {
    case TGarmentGroup::Reception: return m_rows.at(a).LaundryIdx == m_rows.at(b).LaundryIdx;
    case TGarmentGroup::Garment: return m_rows.at(a).LaundryGoodIdx == m_rows.at(b).LaundryGoodIdx;
    case TGarmentGroup::None: return a == b;
    }
    return false;
}

// Each entry of order is the old position of the row that comes next: 2, 0, 1 puts the third row
// first. The entries must be valid rows. Check and Seq travel with their row, and no renumbering
// happens here.
bool TLaundryGarmentModel::ReorderRows(const QList<int> &order)
{
    QList<TLaundryGarmentRow> rows;
    rows.reserve(order.size());
    for (const int from : order)
        rows << m_rows.at(from);
    m_rows = std::move(rows);
    return true;
}

// Without a group, or for a row outside the list, the row comes back unchanged. For a reception
// this is its first line anywhere in the list, even if other receptions stand between.
int TLaundryGarmentModel::GroupFirstRow(int row, int column) const
{
    const TGarmentGroup group = GroupOf(column);
    if (group == TGarmentGroup::None || row < 0 || row >= m_rows.size())
        return row;
    return groupRows(row, group).first();
}

// Last row of the unbroken run that begins at first, which is how far a merged cell may reach.
// Rows of the same group further down, past another group, are not included.
int TLaundryGarmentModel::GroupRunEnd(int first, int column) const
{
    const TGarmentGroup group = GroupOf(column);
    int last = first;
    if (group == TGarmentGroup::None || first < 0 || first >= m_rows.size())
        return last;
    while (last + 1 < m_rows.size() && sameGroup(last + 1, first, group))
        ++last;
    return last;
}

// Reports the choice of the rows from first to last over the full width, as any cell of a row may
// show it. An empty range, as from an empty list, sends no dataChanged, but ChoiceChanged still
// goes out so that totals are refreshed.
void TLaundryGarmentModel::announce(int first, int last)
{
    if (first >= 0 && first <= last)
        emit dataChanged(index(first, 0), index(last, int(m_columns.size()) - 1), {CheckRole});
    emit ChoiceChanged();
}

// Rows of the group that row belongs to, in rising order and including row itself, so the result
// is not empty for a valid row. A reception's lines are collected from the whole list; a garment's
// lines are taken from the unbroken run around row.
QList<int> TLaundryGarmentModel::groupRows(int row, TGarmentGroup group) const
{
    QList<int> rows;
    if (group == TGarmentGroup::Reception) {
        for (int i = 0; i < m_rows.size(); ++i)
            if (sameGroup(i, row, group))
                rows.append(i);
        return rows;
    }
    int first = row;
    while (first > 0 && sameGroup(first - 1, row, group))
        --first;
    for (int i = first; i < m_rows.size() && sameGroup(i, row, group); ++i)
        rows.append(i);
    return rows;
}

// Chooses all the rows unless all are chosen already, in which case it clears them: a half-chosen
// group becomes fully chosen first. With force the rows end up chosen whatever they were. The rows
// must not be empty and must be in rising order, because the first and last of them bound the
// announced range.
void TLaundryGarmentModel::toggleRows(const QList<int> &rows, bool force)
{
    bool allChosen = !force;
    for (int i = 0; i < rows.size() && allChosen; ++i)
        allChosen = m_rows.at(rows.at(i)).Check;
    for (const int i : rows)
        m_rows[i].Check = !allChosen;
    announce(rows.first(), rows.last());
}

void TLaundryGarmentModel::ToggleGroupChoice(int row, int column, bool force)
{
    // A click that hits no group changes nothing but still emits ChoiceChanged, so listeners get
    // their signal after each call.
    if (row < 0 || row >= m_rows.size() || GroupOf(column) == TGarmentGroup::None) {
        emit ChoiceChanged();
        return;
    }
    toggleRows(groupRows(row, GroupOf(column)), force);
}

void TLaundryGarmentModel::SetAllChoice(bool chosen)
{
    for (TLaundryGarmentRow &row : m_rows)
        row.Check = chosen;
    announce(0, int(m_rows.size()) - 1);
}

// True when every line of the row's reception is chosen, wherever those lines stand. A row outside
// the list gives false.
bool TLaundryGarmentModel::ReceptionChosen(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return false;
    for (const int i : groupRows(row, TGarmentGroup::Reception))
        if (!m_rows.at(i).Check)
            return false;
    return true;
}

// Count belongs to the garment and is repeated on each of its lines, so it is added once per run.
// Garment 7 with Count 2 on two lines, then garment 9 with Count 1, gives 3 and not 5.
qint64 TLaundryGarmentModel::TotalCount() const
{
    qint64 sum = 0;
    for (int i = 0; i < m_rows.size(); ++i)
        if (i == 0 || m_rows.at(i).LaundryGoodIdx != m_rows.at(i - 1).LaundryGoodIdx)
            sum += m_rows.at(i).Count;
    return sum;
}

qint64 TLaundryGarmentModel::ChoiceCount() const
{
    // An unchosen row does not forget the garment last counted.
    qint64 sum = 0;
    qint64 lastCounted = 0;
    for (const TLaundryGarmentRow &row : m_rows)
        if (row.Check && row.LaundryGoodIdx != lastCounted) {
            lastCounted = row.LaundryGoodIdx;
            sum += row.Count;
        }
    return sum;
}

// Counts distinct garments, not pieces: a garment with Count 2 adds 1 here but 2 in TotalCount.
// The set makes the order of the rows irrelevant.
int TLaundryGarmentModel::GarmentCount(bool chosenOnly) const
{
    QSet<qint64> garments;
    for (const TLaundryGarmentRow &row : m_rows)
        if (!chosenOnly || row.Check)
            garments.insert(row.LaundryGoodIdx);
    return int(garments.size());
}

// Adds the value of each line, not of each garment. That suits figures held per line, such as the
// charges; a figure repeated on a garment's lines would be added once for each of them.
qint64 TLaundryGarmentModel::Sum(bool chosenOnly, const std::function<qint64(const TLaundryGarmentRow &)> &value) const
{
    qint64 sum = 0;
    for (const TLaundryGarmentRow &row : m_rows)
        if (!chosenOnly || row.Check)
            sum += value(row);
    return sum;
}

// Chooses what the search text names and reports the outcome. A found group is chosen by force, so
// searching for it again never clears it. A reception search stops at the first hit and fills in
// FoundRow alone; a tag search goes through all rows, and its FoundRow is the last match.
TGarmentFound TLaundryGarmentModel::FindInGrid(const QString &text, int searchKind)
{
    TGarmentFound found;
    QString search = text;
    search.remove(u'-');
    search = search.trimmed();
    if (searchKind == skLaundryIdx) {
        if (search.isEmpty())
            return found;
        const qint64 number = ReceptionNumber(search);
        for (int i = 0; i < m_rows.size(); ++i)
            if (m_rows.at(i).LaundryIdx == number) {
                toggleRows(groupRows(i, TGarmentGroup::Reception), true);
                found.FoundRow = i;
                break;
            }
        return found;
    }
    QString number1, branch1, number2, branch2;
    // The text is split in two ways, and a row may match either reading. An empty number marks a
    // reading that gave nothing; if both are empty the search ends with the choice untouched.
    SplitTagNo(search, number1, branch1, false);
    SplitTagNo(search, number2, branch2, true);
    if (number1.isEmpty() && number2.isEmpty())
        return found;
    // A duplicate is a garment chosen before this search, not the second line of a garment
    // that the search itself has just chosen.
    QSet<qint64> chosenBefore;
    for (const TLaundryGarmentRow &row : m_rows)
        if (row.Check)
            chosenBefore.insert(row.LaundryGoodIdx);
    qint64 lastMatched = 0;
    for (int i = 0; i < m_rows.size(); ++i) {
        const TLaundryGarmentRow &row = m_rows.at(i);
        // If the first reading has no branch, the row's bare tag number is compared; otherwise the
        // row's branch goes in front. With branch "AB" and number "123", a row with TagBrn "AB"
        // and TagNo "123" matches.
        const QString tag = branch1.isEmpty() ? row.TagNo : row.TagBrn + row.TagNo;
        const bool matches = (!number1.isEmpty() && tag == branch1 + number1)
                             || (!number2.isEmpty() && tag == branch2 + number2);
        if (!matches)
            continue;
        if (chosenBefore.contains(row.LaundryGoodIdx))
            found.Duplicate = true;
        toggleRows(groupRows(i, TGarmentGroup::Garment), true);
        // Neighbouring matches of one garment count once: matches on garments 7, 7, 9 give a Count
        // of 2, with the name of 9.
        if (row.LaundryGoodIdx != lastMatched) {
            lastMatched = row.LaundryGoodIdx;
            ++found.Count;
            found.GoodName = row.GoodName;
        }
        found.FoundRow = i;
    }
    return found;
}

// Garment ids in list order, each once, matching ChosenGarmentRows entry by entry.
QList<qint64> TLaundryGarmentModel::ChosenGarments() const
{
    QList<qint64> garments;
    for (const int row : ChosenGarmentRows())
        garments.append(m_rows.at(row).LaundryGoodIdx);
    return garments;
}

// The first chosen line of each garment. An unchosen line is not marked as seen, so a garment
// chosen only on its second line is still listed, with that second row.
QList<int> TLaundryGarmentModel::ChosenGarmentRows() const
{
    QList<int> rows;
    QSet<qint64> seen;
    for (int i = 0; i < m_rows.size(); ++i) {
        const TLaundryGarmentRow &row = m_rows.at(i);
        if (row.Check && !seen.contains(row.LaundryGoodIdx)) {
            seen.insert(row.LaundryGoodIdx);
            rows.append(i);
        }
    }
    return rows;
}

QList<qint64> TLaundryGarmentModel::ChosenReceptions() const
{
    QList<qint64> receptions;
    for (const int row : ChosenReceptionRows())
        receptions.append(m_rows.at(row).LaundryIdx);
    return receptions;
}

// Unlike the garment version, a reception is marked as seen before its choice is looked at, so its
// first line alone decides. Whether the other lines are chosen too is answered by ReceptionChosen.
QList<int> TLaundryGarmentModel::ChosenReceptionRows() const
{
    QList<int> rows;
    QSet<qint64> seen;
    for (int i = 0; i < m_rows.size(); ++i) {
        const TLaundryGarmentRow &row = m_rows.at(i);
        if (seen.contains(row.LaundryIdx))
            continue;
        seen.insert(row.LaundryIdx);
        if (row.Check)
            rows.append(i);
    }
    return rows;
}
