#pragma once

#include "orders/release/uLaundryGarmentModel.h"

#include <QList>
#include <QPair>
#include <QString>

// One row of the shop-wide completion and wardrobe lists: one live service line of a garment,
// with its garment, its reception and its customer.
using TIntrGarmentRow = TLaundryGarmentRow;
using TIntrFound = TGarmentFound;

// A garment of the choice, once, in list order.
struct TIntrChosenGarment
{
    qint64 LaundryGoodIdx = 0;
    qint64 CustomerId = 0;
};

// A shown column of a tab: the column and its design widths in the two designs (0: the grid's
// default width). The widths act as proportions and, scaled, as minimum widths.
struct TIntrGridColumn
{
    int Column;
    int NormalWidth;
    int WideWidth;
};

// The garment grid model of the three tabs of the shop-wide completion screen: the laundry tabs'
// garment grid with every column the screen knows, the customer's among them; a tab shows its
// own of them in its own order. A search appends what it finds to the list.
class TIntrGarmentModel : public TLaundryGarmentModel
{
    Q_OBJECT
public:
    // The screen's columns; a model of all of them has them in this order.
    enum Column {
        cxSeq, cxRecvTime, cxOutScheduleDate, cxCompleteTime, cxCustomerName, cxTagNo, cxGoodName, cxProcName,
        cxRCharge, cxDCharge, cxVat, cxIAmt, cxCount, cxColorRgb, cxPatternName, cxBrandName, cxRemarkName,
        cxWadrobeNo, cxLaundryIdx, kColumnCount
    };

    // Every column of the screen, in the order above.
    explicit TIntrGarmentModel(QObject *parent = nullptr);
    // A tab's columns in its order, with the widths of the design.
    TIntrGarmentModel(const QList<TIntrGridColumn> &shown, bool wide, QObject *parent = nullptr);

    // Reception columns merge and choose by reception, the rest by garment; the service line and
    // money columns choose their garment but never merge.
    static TGarmentColumn ColumnSpec(int column, int width = 64);

    // The model column where the tab shows that column of the screen; -1 when it does not show it.
    int ShownColumn(int column) const;

    void ToggleChoiceGroup(int row, int column, bool force) { ToggleGroupChoice(row, column, force); }
    // The find step of the search box: a reception number chooses or unchooses its whole
    // reception; a tag number chooses every garment that carries it. The notice counts distinct
    // matching garments and marks a duplicate when one of them was chosen before this find.
    TIntrFound FindSearchText(const QString &text, int searchKind);

    QList<TIntrChosenGarment> ChosenGarments() const;
    // The receptions whose first listed row is chosen, each once, in list order, with the customer
    // number of that row.
    QList<QPair<qint64, qint64>> ChosenReceptions() const;
};

// A reception number as typed or scanned: dashes removed, a leading non-digit (a scanner's
// prefix) dropped; 0 when the rest is not a number.
qint64 IntrReceptionNumber(const QString &text);
