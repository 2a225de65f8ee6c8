#pragma once

#include "foundation/uDBHashMap.h"
#include "uikit/uGridView.h"

#include <QAbstractTableModel>
#include <QMargins>
#include <QRect>
#include <QVector>

#include <functional>

class QTableView;

// The lists of the customer, caller-ID and delivery screens: the rows of a query shown through
// a fixed table of columns, with the choice of each row kept beside the rows.
struct TRowColumn
{
    QString Name;    // the column's name (cxSeq, cxName, ...)
    QString Caption;
    // The cell's value for row r of the list (r counts from 0).
    std::function<QVariant(const TDBHashMap &row, int r)> Value;
    // The text shown for the value; empty: the value as it stands.
    std::function<QString(const QVariant &value, const TDBHashMap &row)> Text;
    int Width = 80;
    Qt::Alignment Alignment = Qt::AlignLeft;
    bool Hidden = false;
    TGridEditorKind Kind = gkText; // gkCheckBox: the row's choice
    // The workbook's number format of the column (GridValueRole::kRateFormat) and the value a cell
    // is written with where it differs from its value (a whole percent's fraction).
    QString NumberFormat = {};
    std::function<QVariant(const QVariant &value)> WorkbookValue = {};
    // A part the cell shows with its value that is data of its own (the customer number beside
    // the name): the caption of its workbook column, and its value for the row.
    QString SecondCaption = {};
    std::function<QVariant(const TDBHashMap &row)> SecondPart = {};
};

// A column of the row's value under the key, 0 or empty when absent or Null.
TRowColumn KeyColumn(const QString &name, const QString &caption, const QString &key, int width,
                     Qt::Alignment alignment = Qt::AlignLeft);
TRowColumn IntColumn(const QString &name, const QString &caption, const QString &key, int width);
// The running number from 1.
TRowColumn SeqColumn(const QString &name, const QString &caption, int width);

// "yy-mm-dd", a line break and "(hh:nn)" of a stored time; empty stays empty, a text that is no
// time is shown as it stands.
QString TimeCellText(const QVariant &value);
// Thousands separated ("1,500").
QString AmountText(const QVariant &value);

class TRowsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    TRowsModel(QList<TRowColumn> columns, QObject *parent);

    void SetRows(const TDBHashMapList &rows);
    const TDBHashMapList &Rows() const { return m_rows; }
    const TDBHashMap &Row(int r) const { return m_rows.at(r); }
    int ColumnOf(const QString &name) const;
    const TRowColumn &Column(int c) const { return m_columns.at(c); }
    QVariant Value(int r, const QString &name) const;
    QString Text(int r, const QString &name) const;

    bool Checked(int r) const { return r >= 0 && r < m_checks.size() && m_checks.at(r); }
    void SetChecked(int r, bool checked);
    void SetAllChecked(bool checked);
    QList<int> CheckedRows() const;
    // The check the header of the choice column draws.
    void SetHeaderCheck(bool checked);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Orders the rows (and their choices) by the column's values; the choice column does not sort.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

Q_SIGNALS:
    void ChoiceChanged();

private:
    QList<TRowColumn> m_columns;
    TDBHashMapList m_rows;
    QVector<bool> m_checks;
    bool m_headerCheck = false;
};

// The shared grid of these screens on a model; columns sized and hidden as the table says. The
// grid's own delegate (a button column) replaces the plain one. Returns the delegate.
TGridCellDelegate *SetUpRowsGrid(QTableView *view, TRowsModel *model, bool autoHeight, TGridCellDelegate *own = nullptr);

// A column whose cells are painted as a button: a rounded face inset in the cell with the
// cell's text (a row without text gets no button). Each row's button rectangle is kept as last
// painted, so a pointer position can be tested without any layout work.
class TButtonCellDelegate : public TGridCellDelegate
{
    Q_OBJECT
public:
    TButtonCellDelegate(QTableView *view, int column, TColor face, const QMargins &inset);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // Whether the point (viewport coordinates) lies in the button of the row as painted.
    bool Hit(int row, const QPoint &point) const;
    QRect ButtonRect(int row) const { return row >= 0 && row < m_rects.size() ? m_rects.at(row) : QRect(); }
    int ButtonColumn() const { return m_column; }

private:
    int m_column;
    TColor m_face;
    QMargins m_inset;
    mutable QVector<QRect> m_rects;
};

// The pointer over a button of the column shows the hand; a left-button release over a data
// cell is posted to `target` as UM_GRID_MOUSE_UP (column << 16 | row, y << 16 | x), so the click
// is handled after the grid's own handling of it.
void WatchGridButtons(QTableView *view, TButtonCellDelegate *buttons, QObject *target);
