/*
 * Turns the rows of a laundry search into a flat table with one record per service line, and
 * decides what each cell shows, which cells belong together and what a click in the modify grid
 * asks for. A condition map goes to the database, Fill numbers and totals the rows that come back,
 * and views read them through data. A column id leads to a key and from there to a place in the
 * stored row. The walks over a garment or reception compare neighbouring records, so they need its
 * lines to stand next to each other. Checks, totals and the set of released receptions belong to
 * the filled rows and are replaced along with them.
 */
#include "uLaundryListModel.h"

#include "orders/reception/uGarmentPhotos.h"
#include "foundation/uDBConnection.h"
#include "tables/orders/uLaundryProcTable.h"
#include "routines/uFunctionConfig.h"
#include "routines/uFunctionDate.h"
#include "foundation/uTagNumber.h"
#include "foundation/uFunctionText.h"
#include "foundation/uGridValueRoles.h"

#include <algorithm>
#include <array>

using namespace LaundryList;

namespace {

// The search row's key behind each column that shows or keeps a stored value.
const QHash<int, QString> &sourceKeys()
{
    // Columns that Value computes, such as cxSeq, cxProcName and cxDiscount, have no entry here.
    // cxColor has none either, so its value is null; the colour's data sits under cxColorIdx,
    // cxColorRgb and cxColorName.
    static const QHash<int, QString> keys = {
        {cxRecvDate, "Recv_Time"}, {cxOutTime, "Out_Time"}, {cxLaundryStatus, "Laundry_Status"},
        {cxWadrobeNo, "Wardrobe_No"}, {cxTagNo, "Tag_No"}, {cxGoodName, "Good_Name"}, {cxNCharge, "NCharge"},
        {cxRCharge, "RCharge"}, {cxIAmt, "IAmt"}, {cxVat, "Vat"}, {cxGoodCount, "Good_Count"},
        {cxPatternName, "Pattern_Name"}, {cxBrandName, "Brand_Name"}, {cxRemarkName, "Remark_Name"},
        {cxOutScheduleDay, "Out_Schedule_Date"}, {cxCompletionTime, "Completion_Time"},
        {cxCancelTime, "Cancel_Time_1"}, {cxModifyTime, "Modify_Time_2"},
        {cxLaundryIdx, "Idx"}, {cxLaundryGoodIdx, "Idx_1"}, {cxLaundryProcIdx, "Idx_2"},
        {cxGoodGroupIdx, "Good_Group_Idx"}, {cxGoodIdx, "Good_Idx"}, {cxTieGroupIdx, "Tie_Group_Idx"},
        {cxColorIdx, "Color_Idx"}, {cxBrandIdx, "Brand_Idx"}, {cxPatternIdx, "Pattern_Idx"}, {cxTagColor, "Tag_Color"},
        {cxTagKind, "Tag_Div"}, {cxTagBrn, "Tag_Brn"}, {cxTagUserId, "Tag_UserId"},
        {cxGoodGroupName, "Good_Group_Name"}, {cxTieGroupName, "Tie_Group_Name"}, {cxServiceCode, "Service_Code"},
        {cxGroupImageName, "Good_Group_Image"}, {cxColorRgb, "Color_Rgb"}, {cxColorName, "Color_Name"},
        {cxRemarkIdx, "Remark_Idx"}, {cxGoodDiv, "Good_Div"}, {cxReRecv, "Re_Recv"}, {cxTechnicalIdx, "Technical_Idx"},
        {cxRepairIdx, "Repair_Idx"}, {cxRepairData01, "Repair_Data01"}, {cxDCharge, "DCharge"}, {cxECharge, "ECharge"},
        {cxSCharge, "SCharge"}, {cxEventIdx, "Event_Idx"}, {cxCellMerge, "Cell_MergeString"},
        {cxGroupType, "Group_Type"}, {cxEventName, "Event_Name"}, {cxHurryYn, "Hurry_Yn"}, {cxGoodImageIdx, "Idx_3"},
        {cxCashAmt, "Cash_Amt"}, {cxCardAmt, "Card_Amt"}, {cxBalanceUseAmt, "Balance_Use_Amt"},
        {cxMileageUseAmt, "Mileage_Use_Amt"}, {cxCustomerId, "Customer_Id"},
        {cxCustomerName, "Name"}, {cxRegId, "Reg_Id"}, {cxChangeTime, "Change_Time"},
        {cxGoodCancelTime, "Cancel_Time"},
    };
    return keys;
}

// The source keys as one list and each column's place in it (-1: none), and the places of the
// keys in a row, found once for the rows of one result: a long list reads its cells by place.
struct SourceColumns {
    QStringList names;
    std::array<int, kLaundryListColumnCount> place{};
};
const SourceColumns &sourceColumns()
{
    // Built once, on first use. The hash has no fixed order, but the name and its place are
    // written in the same step, so the two always agree. Each column id in the hash must be below
    // kLaundryListColumnCount, because it indexes the array unchecked.
    static const SourceColumns columns = [] {
        SourceColumns c;
        c.place.fill(-1);
        for (auto key = sourceKeys().cbegin(); key != sourceKeys().cend(); ++key) {
            c.place[size_t(key.key())] = int(c.names.size());
            c.names.append(key.value());
        }
        return c;
    }();
    return columns;
}

// The place in the row of the column's key, -1 when it has none.
int sourcePlace(const TDBHashMap &row, int column)
{
    // One cache per thread, so threads reading rows at the same time do not share its state.
    thread_local TDBColumnPlaces places(sourceColumns().names);
    if (column < 0 || column >= kLaundryListColumnCount)
        return -1;
    const int name = sourceColumns().place[size_t(column)];
    // The -1 of a column without a key must be caught before it is used as an index. The result
    // may still differ from row to row, since it is the place in this row's own layout.
    return name < 0 ? -1 : places.In(row)[name];
}

bool isDateColumn(int column)
{
    return column == cxRecvDate || column == cxOutTime || column == cxOutScheduleDay || column == cxCompletionTime
           || column == cxCancelTime || column == cxModifyTime || column == cxChangeTime || column == cxGoodCancelTime;
}

QString dayText(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

// ---- columns --------------------------------------------------------------------------------

QList<TLaundryListColumnSpec> SearchTabColumns(bool wide)
{
    // The order here is the order of the columns on screen. `wide` changes only the widths of
    // cxOutTime, cxLaundryStatus and cxGoodName.
    return {{cxSeq, 50, true},           {cxRecvDate, 75, false},
            {cxOutTime, wide ? 75 : 85, false}, {cxLaundryStatus, wide ? 74 : 49, false},
            {cxWadrobeNo, 50, true},     {cxTagNo, 105, false},
            {cxGoodName, wide ? 189 : 188, false}, {cxProcName, 122, false},
            {cxNCharge, 65, false},      {cxRCharge, 65, false},
            {cxIAmt, 65, false},         {cxDiscount, 65, false},
            {cxVat, 65, false},          {cxGoodCount, 50, true},
            {cxColor, 60, true},         {cxPatternName, 118, false},
            {cxBrandName, 93, false},    {cxRemarkName, 117, false},
            {cxOutScheduleDay, 90, false}, {cxCompletionTime, 85, false},
            {cxCancelTime, 85, false},   {cxModifyTime, 85, false}};
}

QList<TLaundryListColumnSpec> ModifyTabColumns(bool wide)
{
    // The same idea as the search tab with its own order: cxIAmt follows cxVat, and cxWadrobeNo
    // stands near the end. The nine widths that depend on `wide` add up to 1003 when it is set and
    // 804 when it is not, so the wide layout takes 199 more.
    return {{cxSeq, 50, true},
            {cxRecvDate, wide ? 85 : 90, false},
            {cxOutTime, wide ? 85 : 92, false},
            {cxLaundryStatus, wide ? 64 : 55, false},
            {cxTagNo, wide ? 105 : 96, false},
            {cxGoodName, wide ? 189 : 134, false},
            {cxProcName, wide ? 122 : 97, false},
            {cxNCharge, 65, false},
            {cxRCharge, 65, false},
            {cxDiscount, 65, false},
            {cxVat, 65, false},
            {cxIAmt, 65, false},
            {cxGoodCount, 50, true},
            {cxColor, 60, true},
            {cxPatternName, wide ? 118 : 57, false},
            {cxBrandName, wide ? 118 : 93, false},
            {cxRemarkName, wide ? 117 : 90, false},
            {cxWadrobeNo, 50, true},
            {cxOutScheduleDay, 90, false},
            {cxCompletionTime, 80, false}};
}

QString LaundryListCaption(int column)
{
    // Columns that only carry keys or helper values fall to the default and get an empty caption.
    // cxModifyTime and cxChangeTime read different stored values but share one caption.
    switch (column) {
    case cxSeq: return QStringLiteral("순번");
    case cxRecvDate: return QStringLiteral("접수일자");
    case cxOutTime: return QStringLiteral("출고일자");
    case cxLaundryStatus: return QStringLiteral("진행");
    case cxWadrobeNo: return QStringLiteral("옷장");
    case cxTagNo: return QStringLiteral("택번호");
    case cxGoodName: return QStringLiteral("상품명");
    case cxProcName: return QStringLiteral("처리내용");
    case cxNCharge: return QStringLiteral("정상금액");
    case cxRCharge: return QStringLiteral("접수금액");
    case cxIAmt: return QStringLiteral("입금액");
    case cxDiscount: return QStringLiteral("할인금액");
    case cxVat: return QStringLiteral("부가세");
    case cxGoodCount: return QStringLiteral("수량");
    case cxColor: return QStringLiteral("색상");
    case cxPatternName: return QStringLiteral("무늬");
    case cxBrandName: return QStringLiteral("브랜드");
    case cxRemarkName: return QStringLiteral("특이사항");
    case cxOutScheduleDay: return QStringLiteral("출고예정");
    case cxCompletionTime: return QStringLiteral("완성일자");
    case cxCancelTime: return QStringLiteral("접수취소");
    case cxModifyTime: return QStringLiteral("수정일자");
    case cxCustomerName: return QStringLiteral("고객명");
    case cxRegId: return QStringLiteral("담당자");
    case cxChangeTime: return QStringLiteral("수정일자");
    case cxGoodCancelTime: return QStringLiteral("취소일자");
    case cxCashAmt: return QStringLiteral("현금결제금액");
    case cxCardAmt: return QStringLiteral("카드결제금액");
    case cxBalanceUseAmt: return QStringLiteral("잔액장사용금액");
    case cxMileageUseAmt: return QStringLiteral("마일리지사용금액");
    default: return QString();
    }
}

bool IsDateColumn(int column)
{
    return isDateColumn(column);
}

bool IsAmountColumn(int column)
{
    // The result steers both alignment and text: these columns are right-aligned and go through
    // FormatAmount. The count is among them, while the four payment columns (cxCashAmt and its
    // neighbours) are not and show as plain centred text.
    return column == cxNCharge || column == cxRCharge || column == cxIAmt || column == cxDiscount || column == cxVat
           || column == cxGoodCount;
}

// ---- conditions -----------------------------------------------------------------------------

const QList<TLaundrySearchButton> &LaundrySearchButtons()
{
    // A button is known by its position in this list, which is not its code: position 0 has code 1
    // and position 3 has code 0. Moving an entry therefore changes what a stored or passed button
    // position means.
    static const QList<TLaundrySearchButton> buttons = {
        {"접수", 1}, {"출고", 2}, {"미출고", 3}, {"전체", 0}, {"취소", 4},
        {"수정", 5}, {"완성", 6}, {"출고예정", 7}, {"사고", 8}, {"택번호검색", kLaundrySearchTagCond}};
    return buttons;
}

int LaundrySearchCode(int button)
{
    const auto &buttons = LaundrySearchButtons();
    // An unknown position gives 0, the same code as the button at position 3. A caller that must
    // tell the two apart has to check the range itself, as LaundrySearchMap does.
    return button >= 0 && button < buttons.size() ? buttons[button].Code : 0;
}

TDBHashMapList SearchLaundryList(const TDBHashMap &map)
{
    // Each search opens a connection of its own, which lives until the list has been read and
    // returned.
    TDBConnection connection;
    connection.DBOpen();
    return TLaundryProcTable::SearchList(connection, map, QString());
}

QString LaundrySearchTag(const QString &typed, const QString &remembered)
{
    // Only the test trims: text that is not blank is returned as typed, with its spaces and
    // dashes.
    return typed.trimmed().isEmpty() ? remembered : typed;
}

TDBHashMap LaundrySearchMap(const TLaundrySearchInput &input)
{
    TDBHashMap map;
    // Without this key the search is not limited to one customer, so it is left out only when all
    // customers are asked for.
    if (!input.AllCustomers)
        map.Add(QStringLiteral("Customer_Id"), input.CustomerId);
    map.Add(QStringLiteral("Cancel_YN"), 0);
    if (!input.StaffId.isEmpty())
        map.Add(QStringLiteral("Tag_UserId"), input.StaffId);
    // The range is checked here because LaundrySearchCode would turn a missing button into code 0.
    // With no button the status is added as a null value and the dates and tag are not used.
    if (input.Button >= 0 && input.Button < LaundrySearchButtons().size()) {
        QString tag = input.TagText;
        // Dashes are only for reading: "12-345" is searched as "12345".
        tag.remove(u'-');
        AddLaundrySearchConditions(map, LaundrySearchCode(input.Button), input.FrDate, input.ToDate, tag);
    } else {
        map.Add(QStringLiteral("Laundry_Status"), QVariant());
    }
    return map;
}

QString LaundryPrintTagText(const QString &typed, const QString &remembered)
{
    QString tag = typed;
    // Dashes go before the trim and the empty test, so a typed " - " counts as nothing and the
    // remembered tag is used. LaundrySearchTag would keep that same text as typed.
    tag.remove(u'-');
    tag = tag.trimmed();
    if (tag.isEmpty()) {
        tag = remembered;
        tag.remove(u'-');
    }
    return tag;
}

QString PeriodFromDate(TSearchPeriod period, const QDateTime &now)
{
    // The two short periods are counted in hours, 168 for 7 days and 360 for 15, the others in
    // calendar months, where a day that does not exist becomes the last of its month. From noon on
    // 2024-03-31, spWeek gives 2024-03-24, sp15Days gives 2024-03-16 and spMonth gives 2024-02-29.
    switch (period) {
    case spWeek: return dayText(now.addSecs(-168 * 3600).date());
    case sp15Days: return dayText(now.addSecs(-360 * 3600).date());
    case spMonth: return dayText(now.date().addMonths(-1));
    case sp3Months: return dayText(now.date().addMonths(-3));
    case sp6Months: return dayText(now.date().addMonths(-6));
    case sp12Months: return dayText(now.date().addMonths(-12));
    }
    return dayText(now.date());
}

QString SearchExcelFileName(qint64 customerId, const QString &customerName, const QDateTime &now)
{
    // The customer number is filled in first, then the name and time together in one call, so a
    // "%3" inside a customer's name is not taken for a placeholder. For customer 7 at 14:07:09 on
    // 2024-03-05 the name ends in "_20240305140709.xls".
    return QStringLiteral("(%1)%2_%3.xls")
        .arg(customerId)
        .arg(CleanFileNamePart(customerName), now.toString(QStringLiteral("yyyyMMddhhmmss")));
}

QString ModifyExcelFileName(qint64 customerId, const QString &customerName, const QString &frDate,
                            const QString &toDate)
{
    // The dates are cleaned like the name, since they arrive as free text and become part of a
    // file name. As above, the three texts go in with one call so that none is searched for
    // placeholders of another.
    return QStringLiteral("(%1)%2_%3_%4.xls")
        .arg(customerId)
        .arg(CleanFileNamePart(customerName), CleanFileNamePart(frDate), CleanFileNamePart(toDate));
}

// ---- rows -----------------------------------------------------------------------------------

namespace {

// The whole number the row keeps for a column of its own, 0 for none or a value that is no number.
// A list reads a dozen of them from each of thousands of rows: one kept as a whole number, as
// nearly every one is, is read straight.
qint64 storedInt(const TDBHashMap &data, int column)
{
    const int at = sourcePlace(data, column);
    if (at < 0)
        return 0;
    // IntegerAt reports whether the value is held as a whole number; only when it is not does the
    // slower conversion through QVariant follow.
    qint64 value = 0;
    if (data.IntegerAt(at, value))
        return value;
    bool ok = false;
    value = data.ValueAt(at).toLongLong(&ok);
    return ok ? value : 0;
}

} // namespace

// The reception and garment numbers are read once here because grouping, merging and choosing
// compare them over and over. They are read from m_data, so m_data has to be declared before them
// in the class: members are initialised in order of declaration, not in the order written here.
TLaundryListRow::TLaundryListRow(const TDBHashMap &data)
    : m_data(data), m_procName(LaundryProcName(data)), m_reception(storedInt(m_data, cxLaundryIdx)),
      m_garment(storedInt(m_data, cxLaundryGoodIdx))
{
}

QVariant TLaundryListRow::Value(int column) const
{
    switch (column) {
    case cxSeq: return Seq;
    case cxCheck: return Check;
    case cxProcName: return m_procName;
    // There is no stored discount: it is the sum of three charges, so 500, 0 and 300 give 800. Int
    // computes the same sum, and the two must be changed together.
    case cxDiscount: return Int(cxDCharge) + Int(cxECharge) + Int(cxSCharge);
    case cxCashAmt:
    case cxCardAmt:
    case cxBalanceUseAmt:
    // The payment amounts give 0 where the row has no number, whereas the default branch below
    // gives a null value for a column without a place.
    case cxMileageUseAmt: return m_data.IntAtDef(sourcePlace(m_data, column), 0);
    default: {
        const int at = sourcePlace(m_data, column);
        return at < 0 ? QVariant() : m_data.ValueAt(at);
    }
    }
}

QString TLaundryListRow::Text(int column) const
{
    const QVariant value = Value(column);
    return value.isNull() ? QString() : value.toString();
}

qint64 TLaundryListRow::Int(int column) const
{
    // The shortcuts here must give the same number that converting Value would give. Whatever they
    // do not settle falls through to that conversion, and text that is no number becomes 0.
    switch (column) {
    case cxLaundryIdx: return m_reception;
    case cxLaundryGoodIdx: return m_garment;
    // The columns of Value's own making.
    case cxSeq:
    case cxCheck:
    case cxProcName: break;
    case cxDiscount: return Int(cxDCharge) + Int(cxECharge) + Int(cxSCharge);
    default: {
        // A stored whole number, as nearly every one is, read straight; any other value as Value
        // gives it.
        const int at = sourcePlace(m_data, column);
        qint64 value = 0;
        if (at >= 0 && m_data.IntegerAt(at, value))
            return value;
        break;
    }
    }
    bool ok = false;
    const qint64 value = Value(column).toLongLong(&ok);
    return ok ? value : 0;
}

namespace {

Qt::Alignment alignmentOf(int column)
{
    // Amounts are tested first, so the switch only has to separate long texts, which start at the
    // left, from short values, which are centred.
    if (IsAmountColumn(column))
        return Qt::AlignRight | Qt::AlignVCenter;
    switch (column) {
    case cxGoodName:
    case cxProcName:
    case cxPatternName:
    case cxBrandName:
    case cxRemarkName: return Qt::AlignLeft | Qt::AlignVCenter;
    default: return Qt::AlignCenter;
    }
}

} // namespace

int TLaundryListModel::rowCount(const QModelIndex &parent) const
{
    // A flat table has no children, so a valid parent has no rows and, below, no columns.
    return parent.isValid() ? 0 : RecordCount();
}

int TLaundryListModel::columnCount(const QModelIndex &parent) const
{
    // Column ids serve directly as model columns, so the model also has the key and helper columns
    // that neither tab lists.
    return parent.isValid() ? 0 : kLaundryListColumnCount;
}

bool TLaundryListModel::ReorderRows(const QList<int> &order)
{
    // order[i] is the present position of the row that moves to position i: {2, 0, 1} turns A, B,
    // C into C, A, B. It must name each row exactly once, or rows would be lost or doubled. Seq
    // and Check travel with their row and are not renumbered.
    QList<TLaundryListRow> rows;
    rows.reserve(order.size());
    for (const int from : order)
        rows << m_rows.at(from);
    m_rows = std::move(rows);
    return true;
}

QVariant TLaundryListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= RecordCount())
        return {};
    const int record = index.row();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole: return DisplayText(record, column);
    // The edit role hands out the value as Value gives it, without the line breaks, code names and
    // formatted amounts of the display text.
    case Qt::EditRole: return Row(record).Value(column);
    // The customer cell shows name and number together, so the number is also offered alone here;
    // headerData has the matching caption.
    case GridValueRole::SecondPart: return column == cxCustomerName ? Row(record).Value(cxCustomerId) : QVariant();
    case Qt::TextAlignmentRole: return int(alignmentOf(column));
    case Qt::ToolTipRole: {
        const QString hint = Hint(record, column);
        // Hints are trimmed because the payment hint begins and ends with a line break. A blank
        // one becomes a null value, which means no tooltip.
        return hint.trimmed().isEmpty() ? QVariant() : QVariant(hint.trimmed());
    }
    default: return {};
    }
}

QVariant TLaundryListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return LaundryListCaption(section);
    // The number under the name is the customer's own value: a column of its own in a workbook.
    if (orientation == Qt::Horizontal && role == GridValueRole::SecondPart && section == cxCustomerName)
        return QStringLiteral("고객번호");
    return TListRowsModel::headerData(section, orientation, role);
}

void TLaundryListModel::Clear()
{
    // Rows, released receptions and totals are emptied in one step, so that the totals never
    // describe rows that are gone.
    ReplaceRows(0, [this] {
        m_rows.clear();
        m_released.clear();
        m_totals = {};
    });
}

void TLaundryListModel::Fill(const TDBHashMapList &rows, const TLaundryProcFilter &filter, TLaundryCounting counting,
                             const std::function<void()> &pump)
{
    // All results are collected in locals and swapped in at the end. Whatever pump runs in the
    // meantime still finds the previous rows, complete and with their own totals.
    QList<TLaundryListRow> kept;
    kept.reserve(rows.size());
    QSet<qint64> released;
    TLaundryListTotals totals;
    qint64 lastGood = 0;
    int seq = 0;
    // The garment's status, read as the row keeps it: the same few texts row after row.
    TRecentText status;
    for (const TDBHashMap &data : rows) {
        if (filter.Dropped(data))
            continue;
        // Called before the first kept row and again after every 100 kept ones; dropped rows do
        // not bring the next call nearer.
        if (pump && kept.size() % 100 == 0)
            pump();
        TLaundryListRow row(data);
        const qint64 good = row.Int(cxLaundryGoodIdx);
        // A new garment is recognised by a change from the row before, so its further lines share
        // its number and its quantity counts once. A garment whose lines were not adjacent would
        // be counted again.
        if (good != lastGood) {
            lastGood = good;
            const qint64 quantity = row.Int(cxGoodCount);
            // For two garments with quantities 2 and 3, Search numbers them 1 and 2 with a count
            // of 5, ModifyNormal numbers them 2 and 5 with a count of 5, and ModifyWide numbers
            // them 1 and 2 with a count of 2.
            switch (counting) {
            case TLaundryCounting::Search: seq += 1; totals.Count += quantity; break;
            case TLaundryCounting::ModifyNormal: seq += int(quantity); totals.Count = seq; break;
            case TLaundryCounting::ModifyWide: seq += 1; totals.Count = seq; break;
            }
        }
        row.Seq = seq;
        // Unlike the quantity, the amounts belong to the service line and are added for each kept
        // row.
        totals.NCharge += row.Int(cxNCharge);
        totals.RCharge += row.Int(cxRCharge);
        totals.Discount += row.Int(cxDiscount);
        totals.Vat += row.Int(cxVat);
        totals.IAmt += row.Int(cxIAmt);
        // The part of the charge that IAmt does not cover: a line with RCharge 10000 and IAmt 4000
        // adds 6000.
        totals.InAmt += row.Int(cxRCharge) - row.Int(cxIAmt);
        // One line with status "04" is enough to mark its whole reception.
        if (data.StringAtDef(sourcePlace(data, cxLaundryStatus), QString(), &status) == QLatin1String("04"))
            released.insert(row.Int(cxLaundryIdx));
        kept.append(std::move(row));
    }
    // The row count is passed by value before the function runs and moves `kept` away.
    ReplaceRows(int(kept.size()), [&] {
        m_rows = std::move(kept);
        m_released = std::move(released);
        m_totals = totals;
    });
}

void TLaundryListModel::ChoiceRecord(int record)
{
    if (record < 0 || record >= m_rows.size())
        return;
    // The whole list is walked, since rows of other receptions lose their check: at most one
    // reception stays chosen. Choosing it a second time clears it.
    const qint64 reception = m_rows[record].Int(cxLaundryIdx);
    int first = -1, last = -1;
    for (int i = 0; i < m_rows.size(); ++i) {
        TLaundryListRow &row = m_rows[i];
        const bool check = row.Int(cxLaundryIdx) == reception ? !row.Check : false;
        if (check == row.Check)
            continue;
        row.Check = check;
        if (first < 0)
            first = i;
        last = i;
    }
    // The clicked row always changes, so first and last are set here. Unchanged rows may lie
    // between them.
    RowsChanged(first, last);
}

void TLaundryListModel::ToggleGroupChoice(int record, int column)
{
    if (record < 0 || record >= m_rows.size())
        return;
    // A click on the date or customer works on the whole reception, on any other column on the
    // garment. Rows outside the group keep their checks, unlike in ChoiceRecord.
    const int key = column == cxRecvDate || column == cxCustomerName ? cxLaundryIdx : cxLaundryGoodIdx;
    const qint64 value = m_rows[record].Int(key);
    int first = record;
    while (first > 0 && m_rows[first - 1].Int(key) == value)
        --first;
    // This loop leaves `last` one past the group, hence the `last - 1` in the notification.
    int last = first;
    bool whole = true;
    for (; last < m_rows.size() && m_rows[last].Int(key) == value; ++last)
        whole = whole && m_rows[last].Check;
    // A partly checked group is completed first and cleared only when it was full: checks 1, 0, 1
    // become 1, 1, 1, and the next click makes them 0, 0, 0.
    for (int i = first; i < last; ++i)
        m_rows[i].Check = !whole;
    RowsChanged(first, last - 1);
}

int TLaundryListModel::FirstCheckedRecord() const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].Check)
            return i;
    return -1;
}

bool TLaundryListModel::ReceptionChosen(int record) const
{
    // The record must exist: GetFirstRecordIndex returns one out of range unchanged, and it is
    // then used as an index.
    const int first = GetFirstRecordIndex(record, cxRecvDate);
    const qint64 reception = m_rows[first].Int(cxLaundryIdx);
    for (int i = first; i < m_rows.size() && m_rows[i].Int(cxLaundryIdx) == reception; ++i)
        if (!m_rows[i].Check)
            return false;
    return true;
}

int MergeKeyColumn(int column)
{
    // Gives the column whose number must be equal for two cells to merge, or -1 for a column whose
    // cells stay single. cxProcName and the money columns are among the latter because they differ
    // by service line.
    switch (column) {
    case cxRecvDate:
    case cxCustomerName: return cxLaundryIdx;
    case cxChangeTime:
    case cxGoodCancelTime:
    case cxRegId:
    case cxSeq:
    case cxOutTime:
    case cxLaundryStatus:
    case cxWadrobeNo:
    case cxTagNo:
    case cxGoodName:
    case cxGoodCount:
    case cxColor:
    case cxPatternName:
    case cxBrandName:
    case cxRemarkName:
    case cxOutScheduleDay:
    case cxCompletionTime: return cxLaundryGoodIdx;
    default: return -1;
    }
}

int TLaundryListModel::GetFirstRecordIndex(int record, int column) const
{
    if (record < 0 || record >= m_rows.size())
        return record;
    int key = -1;
    // This grouping is not quite the one of MergeKeyColumn. cxSeq leads to the first record of the
    // reception although its cells merge by garment, and cxProcName leads to the first of the
    // garment although its cells do not merge.
    if (column == cxRecvDate || column == cxSeq || column == cxCustomerName)
        key = cxLaundryIdx;
    else if (column == cxProcName || MergeKeyColumn(column) == cxLaundryGoodIdx)
        key = cxLaundryGoodIdx;
    if (key < 0)
        return record;
    const qint64 value = m_rows[record].Int(key);
    int first = record;
    while (first > 0 && m_rows[first - 1].Int(key) == value)
        --first;
    return first;
}

bool TLaundryListModel::HasReleasedGood(qint64 laundryIdx) const
{
    // Knows only the rows kept by the last Fill; a line dropped by the filter does not mark its
    // reception.
    return m_released.contains(laundryIdx);
}

bool TLaundryListModel::SameMergedCell(int column, int a, int b) const
{
    // Compares the keys alone and does not look at the rows between a and b. Positions outside the
    // list are never the same cell.
    const int key = MergeKeyColumn(column);
    return key >= 0 && a >= 0 && b >= 0 && a < m_rows.size() && b < m_rows.size()
           && m_rows[a].Int(key) == m_rows[b].Int(key);
}

QString TwoLineDateText(const QString &stored)
{
    const QString normal = NormalizeDateTimeText(stored, QString()).toString();
    if (normal.isEmpty())
        return QString();
    // A date that cannot be split into two lines is shown as stored, so one odd value does not
    // stop the list from being painted.
    try {
        return DateTimeTextWithReturn(normal);
    } catch (const std::exception &) {
        return stored;
    }
}

QString TLaundryListModel::DisplayText(int record, int column) const
{
    // The record is not checked here; data does that before it calls.
    const TLaundryListRow &row = m_rows[record];
    if (isDateColumn(column))
        return TwoLineDateText(row.Text(column));
    if (IsAmountColumn(column))
        return FormatAmount(row.Int(column));
    switch (column) {
    case cxTagNo: {
        const QString tag = row.Text(cxTagNo);
        return tag.isEmpty() ? QStringLiteral("사용안함") : DisplayTagNo(tag, int(row.Int(cxTagKind)));
    }
    case cxLaundryStatus: return FindCodeName(QStringLiteral("03"), row.Text(cxLaundryStatus));
    // The colour has no text because the delegate paints it as a square; its name appears in the
    // hint.
    case cxColor: return QString();
    case cxWadrobeNo: return row.Value(cxWadrobeNo).isNull() ? QString() : row.Text(cxWadrobeNo);
    case cxCustomerName: return row.Text(cxCustomerName) + QStringLiteral("\r\n(") + row.Text(cxCustomerId) + u')';
    // The tag's user takes precedence, and the registering id shows only when there is none.
    case cxRegId: return row.Text(cxTagUserId).isEmpty() ? row.Text(cxRegId) : row.Text(cxTagUserId);
    default: return row.Text(column);
    }
}

QString TLaundryListModel::Hint(int record, int column) const
{
    const TLaundryListRow &row = m_rows[record];
    switch (column) {
    case cxGoodName: return row.Text(cxGoodName);
    case cxProcName: {
        QString hint = row.Text(cxProcName);
        if (!row.Value(cxRepairData01).isNull())
            hint += QStringLiteral("(") + row.Text(cxRepairData01) + QStringLiteral(")");
        return hint;
    }
    case cxIAmt: {
        QString hint;
        const std::pair<int, const char *> means[] = {
            {cxCashAmt, "현금: "}, {cxCardAmt, "카드: "}, {cxBalanceUseAmt, "잔액장: "}, {cxMileageUseAmt, "마일리지: "}};
        // Only means with an amount above 0 are listed, each on a line of its own: cash 5000 and
        // card 0 give the cash line alone.
        for (const auto &[amountColumn, label] : means)
            if (row.Int(amountColumn) > 0)
                hint += QStringLiteral("\n") + QString::fromUtf8(label) + FormatAmount(row.Int(amountColumn));
        if (!hint.isEmpty())
            hint += QStringLiteral("\n");
        return hint;
    }
    case cxColor: return row.Text(cxColorName);
    case cxCustomerName: return DisplayText(record, column);
    case cxPatternName:
    case cxBrandName:
    case cxRemarkName: return row.Text(column);
    default: return QString();
    }
}

// ---- marks and clicks -----------------------------------------------------------------------

bool TButtonRects::Contains(int record, int column, int slot, const QPoint &point) const
{
    const auto found = m_rects.constFind(key(record, column, slot));
    // A cell painted without its mark has no entry and so is never hit. The point must be in the
    // same coordinates as the stored rectangle.
    return found != m_rects.constEnd() && found.value().contains(point);
}

TModifyAction ModifyClickAction(int column, bool inSlot0, bool inSlot1, const QString &serviceCode)
{
    using A = TModifyAction;
    // The slots tell which mark of the clicked cell was hit, and a mark takes precedence over the
    // cell's own action. In cxGoodName slot 0 is the photo and slot 1 the cancelling cross; in the
    // other columns that use a slot, slot 0 cancels.
    switch (column) {
    case cxSeq: return A::ChoiceRecord;
    case cxRecvDate: return inSlot0 ? A::CancelLaundry : A::ChangeRecvDate;
    case cxOutTime: return inSlot0 ? A::CancelOutTime : A::ChangeOutTime;
    case cxTagNo: return A::ChangeTagNo;
    case cxColor:
    case cxPatternName:
    case cxRemarkName:
    case cxBrandName: return A::ChangeGoodColorAndBrand;
    case cxGoodName: return inSlot0 ? A::ChangeGoodPhoto : inSlot1 ? A::CancelLaundryGood : A::ChangeGoodName;
    case cxProcName: return inSlot0 ? A::CancelLaundryProc : A::ChangeService;
    // The service code decides which charge is changed: a line without one goes to the technical
    // and repair charge.
    case cxNCharge: return serviceCode.isEmpty() ? A::ChangeTechnicalAndRepairCharge : A::ChangeNCharge;
    case cxRCharge: return A::ChangeRCharge;
    // The amount itself cannot be changed by a click; only its mark does something.
    case cxIAmt: return inSlot0 ? A::CancelIAmt : A::None;
    case cxOutScheduleDay: return A::ChangeOutScheduleDay;
    case cxCompletionTime: return A::ChangeCompletionTime;
    default: return A::None;
    }
}

QString ModifyActionName(TModifyAction action)
{
    using A = TModifyAction;
    // There is no default branch, so a compiler that checks enum switches can point out an action
    // added without a name. A value outside the enum gives an empty text, while None has a name of
    // its own.
    switch (action) {
    case A::None: return QStringLiteral("None");
    case A::ChoiceRecord: return QStringLiteral("ChoiceRecord");
    case A::CancelLaundry: return QStringLiteral("CancelLaundry");
    case A::CancelLaundryGood: return QStringLiteral("CancelLaundryGood");
    case A::CancelLaundryProc: return QStringLiteral("CancelLaundryProc");
    case A::CancelIAmt: return QStringLiteral("CancelIAmt");
    case A::ChangeGoodName: return QStringLiteral("ChangeGoodName");
    case A::ChangeGoodColorAndBrand: return QStringLiteral("ChangeGoodColorAndBrand");
    case A::ChangeGoodPhoto: return QStringLiteral("ChangeGoodPhoto");
    case A::ChangeTagNo: return QStringLiteral("ChangeTagNo");
    case A::CancelOutTime: return QStringLiteral("CancelOutTime");
    case A::ChangeRecvDate: return QStringLiteral("ChangeRecvDate");
    case A::ChangeOutTime: return QStringLiteral("ChangeOutTime");
    case A::ChangeOutScheduleDay: return QStringLiteral("ChangeOutScheduleDay");
    case A::ChangeCompletionTime: return QStringLiteral("ChangeCompletionTime");
    case A::ChangeNCharge: return QStringLiteral("ChangeNCharge");
    case A::ChangeRCharge: return QStringLiteral("ChangeRCharge");
    case A::ChangeService: return QStringLiteral("ChangeService");
    case A::ChangeTechnicalAndRepairCharge: return QStringLiteral("ChangeTechnicalAndRepairCharge");
    }
    return QString();
}
