#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uListRowsModel.h"
#include "tables/orders/uLaundrySearchConditions.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QRect>
#include <QSet>
#include <QString>
#include <QVariant>

#include <functional>

// The garment lists of the search tab ("조회") and the modify-and-cancel tab ("수정&&취소") of the
// laundry screen, without their widgets: the condition buttons and the search map, the rows as
// the grid shows them with their numbering, merging, choice and totals, the marks a click may
// hit and what a click on the modify grid starts.

// Every column of the two grids; each tab shows its own selection in its own order, the rest
// are the hidden columns the operations read. In a namespace of their own: the reception grid
// has columns of the same names.
namespace LaundryList {
enum TLaundryListColumn : int {
    cxSeq, cxRecvDate, cxOutTime, cxLaundryStatus, cxWadrobeNo, cxTagNo, cxGoodName, cxProcName, cxNCharge,
    cxRCharge, cxIAmt, cxDiscount, cxVat, cxGoodCount, cxColor, cxPatternName, cxBrandName, cxRemarkName,
    cxOutScheduleDay, cxCompletionTime, cxCancelTime, cxModifyTime,
    // the shop-wide screens' own: the customer, who took the garment, the change time, and the
    // garment's cancel time (the laundry tabs show the line's)
    cxCustomerName, cxRegId, cxChangeTime, cxGoodCancelTime,
    // hidden
    cxLaundryIdx, cxLaundryGoodIdx, cxLaundryProcIdx, cxGoodGroupIdx, cxGoodIdx, cxTieGroupIdx, cxColorIdx,
    cxBrandIdx, cxPatternIdx, cxTagColor, cxTagKind, cxTagBrn, cxTagUserId, cxGoodGroupName, cxTieGroupName,
    cxServiceCode, cxGroupImageName, cxColorRgb, cxColorName, cxRemarkIdx, cxGoodDiv, cxReRecv, cxTechnicalIdx,
    cxRepairIdx, cxRepairData01, cxDCharge, cxECharge, cxSCharge, cxCCharge, cxEventIdx, cxCellMerge, cxGroupType,
    cxEventName, cxHurryYn, cxGoodImageIdx, cxCashAmt, cxCardAmt, cxBalanceUseAmt, cxMileageUseAmt, cxCustomerId,
    cxCheck,
    kLaundryListColumnCount
};
} // namespace LaundryList
using LaundryList::kLaundryListColumnCount;

struct TLaundryListColumnSpec
{
    int Column;
    int Width;     // designed width, the minimum width of the column
    bool Fixed;    // the clerk cannot resize it
};

// The shown columns of a tab in display order, with the designed widths of its design.
QList<TLaundryListColumnSpec> SearchTabColumns(bool wide);
QList<TLaundryListColumnSpec> ModifyTabColumns(bool wide);
QString LaundryListCaption(int column);
// The columns shown as amounts (right-aligned, "#,##0").
bool IsAmountColumn(int column);
// The columns shown as dates ("yy-mm-dd" over "(hh:nn)").
bool IsDateColumn(int column);

// ---- conditions ---------------------------------------------------------------------------

// The ten condition buttons "접수" .. "택번호검색" in button order (01..10) and the code each
// stands for (the code of the printed list).
struct TLaundrySearchButton
{
    QString Caption;
    int Code;
};
const QList<TLaundrySearchButton> &LaundrySearchButtons();

// What the clerk has set in the condition rows.
struct TLaundrySearchInput
{
    qint64 CustomerId = 0;
    int Button = 0;       // 0-based index of the condition button that is down; -1 none
    QString FrDate, ToDate;
    QString TagText;      // as typed, dashes included
    bool AllCustomers = false; // the shop-wide screens: no customer condition at all
    QString StaffId;           // the staff member whose garments alone are listed; empty: everyone's
};

// The map the search sends to TLaundryProcTable::SearchList: Customer_Id, Cancel_YN and what the
// chosen condition adds. A customer id of 0 is sent as it is and so matches nothing; a search
// over all customers sends none, and a staff member goes in as Tag_UserId.
TDBHashMap LaundrySearchMap(const TLaundrySearchInput &input);
// The tag a tag search looks for: the typed one, or, when the box is empty (the refresh after a
// correction), the tag searched last.
QString LaundrySearchTag(const QString &typed, const QString &remembered);
// The garments of the search map, as the search and modify tabs list them.
TDBHashMapList SearchLaundryList(const TDBHashMap &map);
// The condition code of the button that is down (0 when none), for the printed list.
int LaundrySearchCode(int button);
// The tag text of the printed list: what is typed, else the tag of the last tag search,
// without dashes.
QString LaundryPrintTagText(const QString &typed, const QString &remembered);

enum TSearchPeriod { spWeek, sp15Days, spMonth, sp3Months, sp6Months, sp12Months };
// The from-date of a period button, as "yyyy-mm-dd"; the to-date is always today.
QString PeriodFromDate(TSearchPeriod period, const QDateTime &now);

// The proposed workbook names: "(id)name_yyyymmddhhnnss.xls" of the search tab and
// "(id)name_from_to.xls" of the modify tab, the name cleaned of path separators and "..".
QString SearchExcelFileName(qint64 customerId, const QString &customerName, const QDateTime &now);
QString ModifyExcelFileName(qint64 customerId, const QString &customerName, const QString &frDate,
                            const QString &toDate);

// ---- rows -----------------------------------------------------------------------------------

struct TLaundryListTotals
{
    qint64 Count = 0, NCharge = 0, RCharge = 0, Discount = 0, Vat = 0, IAmt = 0, InAmt = 0;
};

class TLaundryListRow
{
public:
    TLaundryListRow() = default;
    explicit TLaundryListRow(const TDBHashMap &data);

    // The stored value of the column (the hidden keys included); amounts paid by means are 0
    // when there are none.
    QVariant Value(int column) const;
    QString Text(int column) const;
    qint64 Int(int column) const;

    // The search row as it came.
    const TDBHashMap &Data() const { return m_data; }

    int Seq = 0;
    bool Check = false;

private:
    TDBHashMap m_data;
    QString m_procName;
    // The keys the merged cells, the choice and the slips go by (cxLaundryIdx, cxLaundryGoodIdx),
    // read once with the row.
    qint64 m_reception = 0, m_garment = 0;
};

// How the "순번" and the count total grow per garment.
enum class TLaundryCounting {
    Search,       // numbers 1, 2, 3 ...; the count adds each garment's quantity
    ModifyNormal, // numbers and count grow by the quantity
    ModifyWide    // numbers and count grow by 1
};

// The rows of a tab's list, as the grid shows them: display texts, raw values (amounts stay
// numbers in the workbook), alignments, hints and captions.
class TLaundryListModel : public TListRowsModel
{
    Q_OBJECT
public:
    explicit TLaundryListModel(QObject *parent = nullptr) : TListRowsModel(parent) {}

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Replaces the rows with the kept lines of the search, in the order the search gave them
    // (by reception, garment, line), and the totals with theirs. Every choice is cleared.
    // pump runs before the first and after every 100 kept rows; the list shows its old rows
    // until the new ones are complete.
    void Fill(const TDBHashMapList &rows, const TLaundryProcFilter &filter, TLaundryCounting counting,
              const std::function<void()> &pump = {});
    void Clear();

    int RecordCount() const { return int(m_rows.size()); }
    const TLaundryListRow &Row(int record) const { return m_rows[record]; }
    const TLaundryListTotals &Totals() const { return m_totals; }

    // Inverts the choice of every line of the record's reception and clears every other.
    void ChoiceRecord(int record);
    // Chooses the cell's group, or unchooses it when it was chosen whole: the reception for
    // "접수일자" and "고객명", the garment for every other column. Other groups keep their choice.
    void ToggleGroupChoice(int record, int column);
    // The first chosen record, -1 when none.
    int FirstCheckedRecord() const;
    // Every line of the record's reception is chosen.
    bool ReceptionChosen(int record) const;
    // The first record of the merged block of the cell: of the reception for "접수일자" and
    // "순번", of the garment for the garment columns and "처리내용", else the record itself.
    // The block is the run of neighbouring records of the key: only it is walked, however long
    // the list.
    int GetFirstRecordIndex(int record, int column) const;
    // A garment of the reception is released ("04") among the listed lines: known from the fill,
    // since the modify tab asks it for every date cell it paints of a list of any length.
    bool HasReleasedGood(qint64 laundryIdx) const;
    // The two rows show one cell in the column.
    bool SameMergedCell(int column, int a, int b) const;

    QString DisplayText(int record, int column) const;
    QString Hint(int record, int column) const;

protected:
    bool ReorderRows(const QList<int> &order) override;

private:
    QList<TLaundryListRow> m_rows;
    QSet<qint64> m_released; // the receptions of a released line among m_rows
    TLaundryListTotals m_totals;
};

// The key a merged column merges on: cxLaundryIdx for "접수일자", cxLaundryGoodIdx for the
// garment's columns, -1 for the line's columns.
int MergeKeyColumn(int column);
// "yy-mm-dd" and "(hh:nn)" on a second line; empty stays empty.
QString TwoLineDateText(const QString &stored);

// ---- marks and clicks -----------------------------------------------------------------------

// Where the grid painted its clickable marks, per record, column and slot (the modify grid's
// slot 1 is the garment's cancel cross). A rectangle exists only while its mark is drawn: the
// painter sets it when it draws the mark and removes it when it paints the cell without it,
// and a refill clears the whole table.
class TButtonRects
{
public:
    void Clear() { m_rects.clear(); }
    void Set(int record, int column, int slot, const QRect &rect) { m_rects.insert(key(record, column, slot), rect); }
    void Remove(int record, int column, int slot) { m_rects.remove(key(record, column, slot)); }
    QRect Rect(int record, int column, int slot) const { return m_rects.value(key(record, column, slot)); }
    bool Contains(int record, int column, int slot, const QPoint &point) const;
    bool IsEmpty() const { return m_rects.isEmpty(); }

private:
    static quint64 key(int record, int column, int slot)
    {
        return (quint64(quint32(record)) << 16) | (quint64(column & 0xFF) << 4) | quint64(slot & 0xF);
    }
    QHash<quint64, QRect> m_rects;
};

// What a click on a cell of the modify grid starts.
enum class TModifyAction {
    None, ChoiceRecord,
    CancelLaundry, CancelLaundryGood, CancelLaundryProc, CancelIAmt,
    ChangeGoodName, ChangeGoodColorAndBrand, ChangeGoodPhoto, ChangeTagNo,
    CancelOutTime, ChangeRecvDate, ChangeOutTime, ChangeOutScheduleDay, ChangeCompletionTime,
    ChangeNCharge, ChangeRCharge, ChangeService, ChangeTechnicalAndRepairCharge
};
// inSlot0 / inSlot1: the point lies in the cell's mark of that slot (looked up under the row
// the merged cell is painted on); serviceCode: the clicked line's service code.
TModifyAction ModifyClickAction(int column, bool inSlot0, bool inSlot1, const QString &serviceCode);
QString ModifyActionName(TModifyAction action);
