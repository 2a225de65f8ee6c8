#pragma once

#include "foundation/uDBHashMap.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QVariant>

// One row of the shop-wide completion and wardrobe lists: one live service line of a garment,
// with its garment, its reception and its customer.
struct TIntrGarmentRow
{
    qint64 LaundryIdx = 0;      // the reception number
    qint64 LaundryGoodIdx = 0;  // the garment
    qint64 LaundryProcIdx = 0;  // the service line
    QVariant LaundryImageIdx;   // the garment's photo row; Null when it has none
    int Seq = 0;                // running garment number in the list, shared by a garment's lines
    qint64 CustomerId = 0;
    QString CustomerName;
    QString RecvTime;
    QString OutScheduleDate;
    QString CompleteTime;
    QString TagNo;
    QString TagBrn;
    QString TagColor;           // hex, "FFFFFF" when absent
    int TagDiv = 0;
    QString GoodName;
    QString ProcName;
    qint64 Count = 0;           // Good_Count of the garment
    QString ColorRgb;
    QString ColorName;
    QString PatternName;
    QString BrandName;
    QString RemarkName;
    QString GroupImageName;
    qint64 GroupIdx = 0;        // the goods group (999 has a picture of its own)
    qint64 WadrobeNo = 0;
    qint64 RCharge = 0;
    qint64 DCharge = 0;         // DCharge + ECharge + SCharge of the line
    qint64 Vat = 0;
    qint64 IAmt = 0;
    int GoodDiv = 0;            // 0 normal, 1 high, 2 luxury, 3 child
    int HurryYn = 0;
    int ReRecv = 0;
    qint64 TieGroupIdx = 0;     // 0 when the garment is in no bundle
    bool Check = false;         // chosen
};

// A garment of the choice, once, in list order.
struct TIntrChosenGarment
{
    qint64 LaundryGoodIdx = 0;
    qint64 CustomerId = 0;
};

// What a search found, for the spoken notice: distinct garments, the goods name of the last of
// them, and whether one of them was listed (or chosen) already.
struct TIntrFound
{
    int Count = 0;
    QString GoodName;
    bool Duplicate = false;
    int FoundRow = -1; // the row the find step focuses; -1 when nothing matched
};

enum class TIntrGroup { None, Reception, Garment };

// The one grid model of the three tabs of the shop-wide completion screen: the rows of the
// tab's list query, the choice held per row, the counters, and the choosing and finding rules.
// The tabs show a subset of the columns in their own order; the model keeps all of them.
class TIntrGarmentModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column {
        cxSeq, cxRecvTime, cxOutScheduleDate, cxCompleteTime, cxCustomerName, cxTagNo, cxGoodName, cxProcName,
        cxRCharge, cxDCharge, cxVat, cxIAmt, cxCount, cxColorRgb, cxPatternName, cxBrandName, cxRemarkName,
        cxWadrobeNo, cxLaundryIdx, kColumnCount
    };
    enum SearchKind { skTagNo = 0, skLaundryIdx = 1 };
    // Roles besides the display text: the row's chosen flag.
    static constexpr int CheckRole = Qt::UserRole + 1;

    explicit TIntrGarmentModel(QObject *parent = nullptr);

    // Reception columns merge and choose by reception, the rest by garment; the service line and
    // money columns choose their garment but never merge.
    static TIntrGroup GroupOf(int column);
    static bool IsMerged(int column);
    static QString Caption(int column);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    int RowCount() const { return int(m_rows.size()); }
    const TIntrGarmentRow &Row(int row) const { return m_rows.at(row); }
    // The text a cell shows (dates on two lines, the customer with the number, the tag as its kind
    // shows it or "사용안함").
    QString DisplayText(int row, int column) const;
    QString Hint(int row, int column) const;

    void Clear();
    // Replaces the list with the result rows, unchosen, garments numbered from 1.
    void Load(const TDBHashMapList &rows);
    // Appends the result rows whose service line is not listed yet. Returns the garments found:
    // a garment already listed counts (as a duplicate) like one appended.
    TIntrFound Add(const TDBHashMapList &rows);
    bool IsProcListed(qint64 procIdx) const;

    // The first row of the row's group for that column; the row itself for other columns.
    int GroupFirstRow(int row, int column) const;
    // The last row of the contiguous run of the row's group starting at first (for merging).
    int GroupRunEnd(int first, int column) const;
    // Chooses or unchooses the row's whole reception or garment; force always chooses a garment.
    void ToggleChoiceGroup(int row, int column, bool force);
    void SetAllChoice(bool chosen);
    // Whether every row of the row's reception is chosen (the reception cell shows the choice).
    bool ReceptionChosen(int row) const;

    // Sums of Good_Count over the distinct garments listed and chosen.
    qint64 TotalCount() const { return m_total; }
    qint64 ChoiceCount() const;

    // The find step of the search box: a reception number toggles its reception; a tag number
    // chooses every garment that carries it. The notice counts distinct matching garments and
    // marks a duplicate when one of them was chosen before this find.
    TIntrFound FindSearchText(const QString &text, int searchKind);

    QList<TIntrChosenGarment> ChosenGarments() const;
    // The receptions whose first listed row is chosen, each once, in list order, with the customer
    // number of that row.
    QList<QPair<qint64, qint64>> ChosenReceptions() const;

    // The row read from one result row of the completion or wardrobe list queries.
    static TIntrGarmentRow RowFromResult(const TDBHashMap &result);

signals:
    void ChoiceChanged();
    void TotalChanged();

private:
    void renumber(int from);
    void setRows(int first, int last, bool chosen);
    void announceChoice(int first, int last);

    QList<TIntrGarmentRow> m_rows;
    QHash<qint64, int> m_procRows;
    qint64 m_total = 0;
};

// A reception number as typed or scanned: dashes removed, a leading non-digit (a scanner's
// prefix) dropped; 0 when the rest is not a number.
qint64 IntrReceptionNumber(const QString &text);
