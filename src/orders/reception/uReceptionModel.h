#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uHashMap.h"
#include "foundation/uParams.h"
#include "foundation/uListRowsModel.h"
#include "routines/uFunctionCharge.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <optional>

class TDBConnection;

// The reception grid's columns, in the grid's order: the thirteen shown first, then the hidden
// ones. A held reception and the payment hand-over read the same cells.
enum TReceptionColumn : int {
    cxDelRegister, cxIdx, cxTagNo, cxGoodName, cxProcName, cxNCharge, cxRCharge, cxCount, cxColor,
    cxPatternName, cxBrandName, cxRemarkName, cxOutSceduleDay,
    cxGoodGroupIdx, cxGoodIdx, cxTieGroupIdx, cxColorIdx, cxBrandIdx, cxPatternIdx, cxTagColor, cxTagKind,
    cxTagBrn, cxTagUserId, cxGoodGroupName, cxTieGroupName, cxServiceCode, cxGroupImageName, cxGoodImageName,
    cxColorRgb, cxColorName, cxRemarkIdx, cxGoodDiv, cxReRecv, cxTechnicalIdx, cxRepairIdx, cxRepairData01,
    cxDCharge, cxECharge, cxSCharge, cxCCharge, cxEventIdx, cxCellMerge, cxGroupType, cxEventName, cxHurryYn,
    cxCapture01, cxCapture02, cxCapture03, cxNoDiscount,
    kReceptionColumnCount
};
inline constexpr int kReceptionVisibleColumns = cxOutSceduleDay + 1;

// The text of a garment that carries no tag.
inline const QString kTagNotUsed = QStringLiteral("사용안함");

// One charge line of the reception. A garment with several lines (its service, technical works,
// repairs) has several consecutive rows that repeat the garment's fields. A field without a value
// is Null (an empty optional): the held reception and the payment hand-over store it so.
struct TReceptionRow
{
    // --- the garment --------------------------------------------------------------------------
    qint64 Idx = 0;                       // the garment's number in the reception, from 1
    QString TagNo;                        // kTagNotUsed for a garment without a tag
    QString TagColor;                     // hex in blue-green-red order
    int TagKind = 0;
    QString TagBrn;
    QString TagUserId;                    // the series the tag is issued from
    std::optional<QString> GoodName;
    std::optional<qint64> Count;          // a held line may come back without one
    std::optional<QString> OutScheduleDay;
    std::optional<qint64> GoodGroupIdx, GoodIdx;
    std::optional<qint64> TieGroupIdx;    // the goods set the garment came in
    std::optional<QString> GoodGroupName, TieGroupName, GroupImageName, GoodImageName, GroupType;
    std::optional<qint64> ColorIdx, BrandIdx, PatternIdx;
    std::optional<QString> ColorRgb, ColorName, PatternName, BrandName;
    std::optional<QString> RemarkIdx;     // the remarks' keys joined by ","
    std::optional<QString> RemarkName;
    std::optional<qint64> GoodDiv;        // 0 normal, 1 "고급", 2 "명품", 3 "아동"
    std::optional<qint64> ReRecv, HurryYn;
    std::optional<QString> Capture01, Capture02, Capture03; // the photos' files
    std::optional<QString> CellMerge;     // the key shared by the garments added together

    // --- the line -----------------------------------------------------------------------------
    std::optional<QString> ProcName;      // the service's, technical work's or repair's name
    std::optional<QString> ServiceCode;   // a service line's; Null on a work line
    std::optional<qint64> TechnicalIdx, RepairIdx;
    std::optional<QString> RepairData01;  // the repair's size
    std::optional<qint64> NCharge, RCharge, DCharge, ECharge, SCharge, CCharge;
    std::optional<qint64> EventIdx;
    std::optional<QString> EventName;
    bool NoDiscount = false;              // the received amount was typed: no discount applies

    // The row by grid column (TReceptionColumn), for the grid's cells and the held reception's
    // column table. Set takes Null for a Null QVariant, and for a number column also for a value
    // that is not a number.
    QVariant Value(int column) const;
    void Set(int column, const QVariant &value);
    bool IsNull(int column) const;
    // The cell as a whole number, the default for Null or text that is not one.
    qint64 Int(int column, qint64 def = 0) const;
    // The cell's text, empty for Null.
    QString Text(int column) const;
    bool Flag(int column) const;
};
// The strip beside the grid: quantity over the garments, the normal charges, the discounts and
// the received amounts.
struct TReceptionTotals
{
    qint64 Count = 0;
    qint64 NCharge = 0;
    qint64 Discount = 0;
    qint64 RCharge = 0;
};

// What the colour, pattern, brand and remark choice gives back for a garment.
struct TColorBrandChoice
{
    QVariant ColorIdx, ColorRgb, ColorName;
    QVariant PatternIdx, PatternName;
    QVariant BrandIdx, BrandName;
    QStringList RemarkIdx;
    QVariant RemarkName;
};

// What the service, technical and repair choice gives back for a garment.
struct TServiceLinesChoice
{
    struct Work {
        qint64 Idx = 0;
        QString Name;
        qint64 UnitCharge = 0;
        QVariant Size; // repairs only; Null when no size was chosen
    };
    bool HasService = false;
    QString ServiceCode;
    QString ServiceName;
    qint64 ServiceUnitCharge = 0;
    QList<Work> Technical; // in the order they are to stand
    QList<Work> Repair;
};

// What the choice is opened with: the garment's goods, grade, service and its work lines
// (technical Idx -> 0, repair Idx -> the size text).
struct TServiceLinesInput
{
    qint64 GoodIdx = 0;
    int GoodDiv = 0;
    QString ServiceCode;
    QMap<qint64, QVariant> Technical;
    QMap<qint64, QVariant> Repair;
};

// The reception as the payment dialog and its transaction take it: garments numbered 1 to N,
// their lines 0 to M-1, with the counts and sums of the whole reception.
struct TReceptionPaymentData
{
    qint64 Count = 0;
    qint64 NCharge = 0;
    qint64 RCharge = 0;
    qint64 DCharge = 0;
    bool Technical = false;
    bool Shoes = false;
    THashMap Laundry;
    QMap<int, THashMap> Goods;
    QMap<int, THashMap> Images;
    QMap<int, QMap<int, THashMap>> Procs;
};

// How a reception goes to the payment dialog, by the pressed button's Value1.
struct TPaymentMode
{
    bool Visible = true;
    int AutoExec = 0;
};
TPaymentMode PaymentModeOf(const QVariant &buttonValue);

// The reception grid's rows: the garments' charge lines in grid order, as the grid shows them
// (texts, captions, hints), and every operation the reception tab runs on them. The screen shows
// the rows and hands the choices of its dialogs to these operations; the charges, tags,
// renumbering, held reception rows and the payment hand-over are computed here. Each operation
// tells the grid which rows it changed, inserted or removed. Main thread; the tag operations
// open connections of their own.
class TReceptionModel : public TListRowsModel
{
    Q_OBJECT
public:
    // unitName: the screen's class name, under which failures are shown and logged.
    explicit TReceptionModel(const QString &unitName, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    static QString Caption(int column);

    // --- the rows -----------------------------------------------------------------------------
    int RecordCount() const { return int(m_rows.size()); }
    const TReceptionRow &Row(int record) const { return m_rows.at(record); }
    const QList<TReceptionRow> &Rows() const { return m_rows; }
    void Clear();
    // The first record whose cxIdx is that of the record's garment.
    bool IsFirstGoodLine(int record, qint64 idx) const;
    int FirstLineOf(int record) const;
    // The records of the record's garment, first to last.
    QList<int> GarmentLines(int record) const;
    // The first record of the run of adjacent records that share the hit record's merged cell (by
    // cxCellMerge, else by cxIdx): the record under which that cell keeps its in-cell button.
    int FindMergedTopRow(int hit, bool byCellMerge) const;

    // --- the customer and the events ------------------------------------------------------------
    void SetCustomer(qint64 customerId, double discountRate);
    qint64 CustomerId() const { return m_customerId; }
    double DiscountRate() const { return m_discountRate; }
    TEventDictionary &Events() { return m_events; }
    // The series tags are issued from: the user chosen at the counter, else the logged-in one.
    void SetCurrentUserSource(std::function<QString()> source) { m_currentUser = std::move(source); }
    QString CurrentUser() const;

    // --- adding garments --------------------------------------------------------------------
    // The first goods row as a new garment of the grade; nothing for no rows.
    void AddGoodLine(const TDBHashMapList &rows, int goodDiv);
    // Every item of a goods set as a garment at its set price, under one merge key.
    void AddTieGoodLines(const TDBHashMapList &rows);
    // A merge key from the clock that no row holds and that comes after every key given before,
    // even within one millisecond.
    QString NewMergeKey();

    // --- charges ----------------------------------------------------------------------------
    // Every line's received amount and discounts from the events, the customer's rate and the
    // hand-fixed amounts, and the totals.
    const TReceptionTotals &CalcChargeAndTotal();
    const TReceptionTotals &Totals() const { return m_totals; }

    // --- line editing -------------------------------------------------------------------------
    void SetColorBrand(int record, const TColorBrandChoice &choice);
    TColorBrandChoice ColorBrandOf(int record) const;
    void SetOutScheduleDay(int record, const QString &date);
    // Price grade dialog's answer for a service line.
    void ChangeGrade(int record, qint64 nCharge, qint64 rCharge, int goodDiv, int reRecv, int hurryYn);
    // Charge input's answer for a technical or repair line.
    void InputTechnicalRepairCharge(int record, qint64 nCharge, int reRecv, int hurryYn);
    // The received amount typed for the line; false (nothing changed) unless it is a whole
    // number of won a screen takes (NumberRanges::kScreenAmount).
    bool ChangeRecvAmount(int record, const QString &typed);
    // The quantity of the garment (kind 0) or that many more copies of its set (kind 1); false
    // (nothing changed) for a count below 1, beyond the shop's counts (NumberRanges::kCount) or
    // not a whole number, and for a quantity that would take a line's charges beyond the amounts.
    bool ChangeGoodCount(int record, const QString &typed, int kind);
    // Whether the garment of `record` at `count` pieces keeps every line's charges amounts.
    bool CountFits(int record, qint64 count) const;
    void ChangeLineCount(int record, qint64 count);
    void RepeatAddGood(int record, qint64 copies);
    TServiceLinesInput ServiceLinesInputOf(int record) const;
    void SetServiceLines(int record, const TServiceLinesChoice &choice);
    void EditGoodName(int record, const QString &name);
    // The photos in slot order; slots beyond the list become Null.
    void SetPhotos(int record, const QStringList &photos);
    void DeleteGoodSet(const QString &cellMerge);
    void DeleteProcLine(int record);

    // --- tags ---------------------------------------------------------------------------------
    // The next free tag of the source's series (the current user's when source is nullptr).
    TTagInfo GetNextTagNo(const TTagInfo *source);
    bool FindLastTagNo(const QString &userId, TTagInfo &tag) const;
    bool ExistsTagNo(const QString &tagNo, const QString &userId, qint64 idx) const;
    // The series the tag of that record is set in.
    QString TagUserOf(int record) const;
    // The tag dialog's answer for one garment: mrOk with the typed number and colour, mrNo for
    // "사용안함", anything else changes nothing. Returns the error code whose message refuses a
    // duplicate (8 this reception, 9 today), else 0.
    int SetGoodTagNo(int record, int modalResult, const QString &typedTagNo, const QString &tagColor);
    // The number a series takes when set by hand: the typed one, or the next free after it;
    // empty when the whole series is taken.
    QString FreeSeriesTagNo(const QString &tagNo, const QString &userId) const;
    void RenumberGoods(int from);

    // --- held reception and payment -------------------------------------------------------------
    // The held reception's rows of the grid (Tb_Laundry_Tmp columns) for the customer.
    TDBHashMapList TmpRows() const;
    // The grid rebuilt from held rows, renumbered with new tags and charged anew.
    void SetTmpData(const TDBHashMapList &rows);
    TReceptionPaymentData MakePaymentData() const;

    // Called after every operation that changes the rows, for the screen to redraw.
    std::function<void()> OnChanged;
    // Called when renumbering ends: the next-tag panel shows the series' next number again.
    std::function<void()> OnTagPanelRefresh;

private:
    void changed();
    void appendRows(const QList<TReceptionRow> &rows);
    // Removes every row that `drop` picks, run by run.
    void removeRowsWhere(const std::function<bool(const TReceptionRow &)> &drop);
    // The rows of the record's garment changed.
    void garmentChanged(int record);
    void setGarment(int record, int column, const QVariant &value);
    TReceptionRow newGarmentRow(const TTagInfo &tag, const QString &mergeKey) const;
    qint64 maxIdx() const;
    void setTag(TReceptionRow &row, const TTagInfo &tag) const;
    TTagInfo tagOf(const TReceptionRow &row) const;
    void nextTagNo(TDBConnection &connection, TTagInfo &tag);

    QString m_unitName;
    QList<TReceptionRow> m_rows;
    TReceptionTotals m_totals;
    qint64 m_customerId = 0;
    double m_discountRate = 0;
    TEventDictionary m_events;
    std::function<QString()> m_currentUser;
    QDateTime m_lastMergeTime;
};

// The Tb_Laundry_Tmp columns in the order of their grid columns.
struct TTmpColumn
{
    const char *Name;
    TReceptionColumn Column;
};
extern const std::array<TTmpColumn, 46> kTmpColumns;

// The held reception: at most one in the shop, kept for its customer's next visit.
namespace HeldReception {
// Replaces whatever is held by the rows, in one transaction. Database errors reach the caller.
void Insert(const TDBHashMapList &rows);
// The held rows of the customer in grid order.
TDBHashMapList Select(qint64 customerId);
void Delete(qint64 customerId);
}

// Whole won in `text` with or without thousands separators; false for anything else.
bool ParseWholeNumber(const QString &text, qint64 &value);
// num / den (den > 0) rounded to the nearest whole number, a half to the even one.
qint64 DivRoundHalfEven(qint64 num, qint64 den);
