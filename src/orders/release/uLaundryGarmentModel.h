#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uListRowsModel.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include <functional>

// One row of a laundry tab's garment grid: one live process line (a service, a technical work
// or a repair) of a garment, with its garment and its reception. A garment with several lines
// has several consecutive rows; the rows keep the order of the tab's query.
struct TLaundryGarmentRow
{
    qint64 LaundryIdx = 0;       // the reception number (Tb_Laundry.Idx)
    qint64 LaundryGoodIdx = 0;   // the garment: the key of choosing and merging
    qint64 LaundryProcIdx = 0;   // the process line
    qint64 LaundryImageIdx = 0;  // the garment's photo row; 0 when it has none
    qint64 GoodIdx = 0;
    qint64 GroupIdx = 0;         // the goods group, where the tab loads it
    int Seq = 0;                 // running garment number in the list, shared by a garment's lines
    qint64 CustomerId = 0;
    QString CustomerName;        // where the list holds several customers
    QString RecvTime;
    QString OutScheduleDate;
    QString OutTime;
    QString CompletionTime;
    QString LaundryStatus;       // code of group "03": "00" .. "06"
    qint64 WardrobeNo = 0;
    QString TagNo;
    QString TagBrn;
    QString TagColor;            // hex in blue-green-red order, "FFFFFF" when absent
    int TagDiv = 0;
    QString TagUserId;
    QString GoodName;
    QString ProcName;
    qint64 Count = 0;            // Good_Count of the garment
    QString ColorRgb;
    QString ColorName;
    QString PatternName;
    QString BrandName;
    QString RemarkName;
    QString GroupImageName;
    QString RegId;               // who took the reception
    qint64 NCharge = 0;
    qint64 RCharge = 0;
    qint64 DCharge = 0;          // DCharge + ECharge + SCharge of the line
    qint64 Vat = 0;
    qint64 IAmt = 0;
    int GoodDiv = 0;             // 0 normal, 1 "고급", 2 "명품", 3 "아동"
    int HurryYn = 0;
    int ReRecv = 0;
    qint64 TieGroupIdx = 0;      // 0 when the garment is in no bundle
    bool Check = false;          // chosen
    TDBHashMap Source;           // the whole result row, for what a tab reads beyond the above
};

// What a grid column shows.
enum class TGarmentField {
    Seq, RecvTime, OutScheduleDate, OutTime, CompletionTime, LaundryStatus, WardrobeNo, TagNo, GoodName,
    ProcName, NCharge, RCharge, DCharge, Vat, IAmt, Count, ColorRgb, PatternName, BrandName, RemarkName,
    LaundryIdx, OutDiv, RegId, CustomerName
};

// Which name a process line shows when it carries more than one kind of work: its service always
// first, then its technical work or its repair in the order the tab lists them.
enum class TProcessOrder { ServiceTechnicalRepair, ServiceRepairTechnical };

// Which rows a click on a column chooses (and which rows its cells merge over): the reception's,
// the garment's, or none.
enum class TGarmentGroup { None, Reception, Garment };

// One shown column of a tab's grid: its name, caption, content, group, whether its cells merge
// over the group, and its design width (a proportion of the grid's width, scaled its minimum).
struct TGarmentColumn
{
    QString Name;
    QString Caption;
    TGarmentField Field;
    TGarmentGroup Group = TGarmentGroup::Garment;
    bool Merged = false;
    int Width = 64;
    Qt::Alignment Alignment = {}; // none: amounts right, the goods name left, the rest centred
};

// What a search of the search box matched: the distinct garments, the goods name of the last of
// them, whether one of them had been chosen before, and the row to focus (-1: nothing matched).
struct TGarmentFound
{
    int Count = 0;
    QString GoodName;
    bool Duplicate = false;
    int FoundRow = -1;
};

// The garment grid of the laundry tabs (completion, outstanding payment, release): the rows of a
// tab's list, the choice held per row, the two counts, and the rules of choosing, merging and
// finding. Each tab gives its columns; the model keeps every field of a row whatever is shown.
class TLaundryGarmentModel : public TListRowsModel
{
    Q_OBJECT
public:
    enum SearchKind { skTagNo = 0, skLaundryIdx = 1 };
    static constexpr int CheckRole = Qt::UserRole + 1;
    static constexpr int FieldRole = Qt::UserRole + 2;

    explicit TLaundryGarmentModel(QList<TGarmentColumn> columns, QObject *parent = nullptr);

    // The completion tab's columns (the reference layout of the laundry tabs); the wide design
    // captions the discount "할인금액".
    static QList<TGarmentColumn> CompletionColumns(bool wide);

    const QList<TGarmentColumn> &Columns() const { return m_columns; }
    const TGarmentColumn &Column(int column) const { return m_columns.at(column); }
    // The model column of that name or field; -1 when the tab does not show it.
    int ColumnOf(const QString &name) const;
    int ColumnOf(TGarmentField field) const;
    TGarmentGroup GroupOf(int column) const;
    bool IsMerged(int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    int RowCount() const { return int(m_rows.size()); }
    const TLaundryGarmentRow &Row(int row) const { return m_rows.at(row); }
    // The text a cell shows: dates as "yy-mm-dd" and "(hh:nn)" on two lines, the status by its
    // code name, the tag as its kind shows it ("사용안함" without one), amounts "#,##0".
    QString DisplayText(int row, int column) const;
    // The cell hint: the goods name; the colour's name; pattern, brand and remark their text.
    QString Hint(int row, int column) const;

    // The order of the process names of the result rows loaded from now on; service, technical
    // work, repair unless the tab sets another.
    void SetProcessOrder(TProcessOrder order) { m_processOrder = order; }
    TProcessOrder ProcessOrder() const { return m_processOrder; }

    void Clear();
    // Replaces the list with the result rows, unchosen, garments numbered from 1.
    void Load(const TDBHashMapList &rows);
    void Load(QList<TLaundryGarmentRow> rows);
    // Appends the result rows whose process line is not listed yet, numbering on. Returns the
    // garments found: a garment already listed counts (as a duplicate) like one appended.
    TGarmentFound Add(const TDBHashMapList &rows);
    bool IsProcListed(qint64 procIdx) const;
    // Takes every row of those garments out of the list; the rest keep their order and choice
    // and are numbered again from 1.
    void RemoveGarments(const QSet<qint64> &garments);

    // The first row of the cell's group (the row itself for a column of no group).
    int GroupFirstRow(int row, int column) const;
    // The last row of the group that starts at first (the merged run).
    int GroupRunEnd(int first, int column) const;
    // Chooses the cell's reception or garment, or unchooses it when it was chosen whole;
    // force always chooses. A reception is every row of it, also rows a search appended further
    // down the list.
    void ToggleGroupChoice(int row, int column, bool force);
    void SetAllChoice(bool chosen);
    // Every row of the row's reception is chosen.
    bool ReceptionChosen(int row) const;

    // Pieces listed and chosen: Good_Count taken once per garment.
    qint64 TotalCount() const;
    qint64 ChoiceCount() const;
    // The garment count of the list and of the choice.
    int GarmentCount(bool chosenOnly) const;
    // A sum over the rows (or the chosen rows) of what `value` reads from each.
    qint64 Sum(bool chosenOnly, const std::function<qint64(const TLaundryGarmentRow &)> &value) const;

    // The search box: kind 1 chooses the whole reception of the number; kind 0 chooses every
    // garment that carries the tag, with or without the branch prefix.
    TGarmentFound FindInGrid(const QString &text, int searchKind);

    // The chosen garments, each once, in list order.
    QList<qint64> ChosenGarments() const;
    // The first chosen row of each chosen garment, in list order.
    QList<int> ChosenGarmentRows() const;
    // The receptions whose first listed row is chosen, each once, in list order.
    QList<qint64> ChosenReceptions() const;
    // The first listed row of each of those receptions.
    QList<int> ChosenReceptionRows() const;

    // The row read from one result row of the laundry lists (reception Idx, garment Idx_1, line
    // Idx_2, photo row Idx_3, the customer's Name).
    static TLaundryGarmentRow RowFromResult(const TDBHashMap &result,
                                            TProcessOrder order = TProcessOrder::ServiceTechnicalRepair);
    // The goods-group picture of the row inside the images folder (GroupPictureName), the
    // "_on" picture when the garment has photos.
    static QString GoodImageName(const TLaundryGarmentRow &row);
    // A stored time as the grids show it: "yy-mm-dd" and "(hh:nn)" on two lines; empty stays empty.
    static QString DateOnTwoLines(const QString &stored);
    // A reception number as typed or scanned: dashes removed, a leading non-digit (a scanner's
    // prefix) dropped; 0 when the rest is not a number.
    static qint64 ReceptionNumber(const QString &text);

signals:
    void ChoiceChanged();
    void TotalChanged();

protected:
    bool ReorderRows(const QList<int> &order) override;

private:
    bool sameGroup(int a, int b, TGarmentGroup group) const;
    // The rows of the row's garment (its lines follow each other) or of its whole reception.
    QList<int> groupRows(int row, TGarmentGroup group) const;
    void toggleRows(const QList<int> &rows, bool force);
    void number(int from);
    void announce(int first, int last);

    QList<TGarmentColumn> m_columns;
    QList<TLaundryGarmentRow> m_rows;
    TProcessOrder m_processOrder = TProcessOrder::ServiceTechnicalRepair;
};
