#pragma once

#include "foundation/uListRowsModel.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

// A column of a statistics grid: its caption, the band over it (empty for a column that stands
// alone), how its values are shown and its design width.
struct TStatisticColumn
{
    enum Kind { Text, Amount, Rate, Check };
    QString Name;    // cxRecvDate, cxRCharge, ...
    QString Caption;
    QString Band;
    Kind Type = Amount;
    int Width = 80;  // design pixels, before ScaleWidth; 0 for a hidden column
    Qt::Alignment Alignment = Qt::AlignRight | Qt::AlignVCenter;
    // The shown text of a text column's value (the period's short form); none: the value.
    std::function<QString(const QVariant &)> Display;
    // A column whose cells show a second value of their own under the first (the customer
    // number under the name): the caption of the workbook column that takes it ("고객번호").
    // Its cells hold both, as TwoPartValue makes them.
    QString SecondCaption;
};

// The value of a two-part cell: the first shown on its line, the second under it in brackets.
inline QVariant TwoPartValue(const QVariant &first, const QVariant &second)
{
    return QVariantList{first, second};
}

// A text column with no band, centred unless told otherwise.
inline TStatisticColumn TextColumn(const char *name, const char *caption, int width, Qt::Alignment alignment = Qt::AlignCenter)
{
    return {QString::fromUtf8(name), QString::fromUtf8(caption), QString(), TStatisticColumn::Text, width, alignment, {}};
}
// An amount column with no band.
inline TStatisticColumn AmountColumn(const char *name, const char *caption, int width)
{
    return {QString::fromUtf8(name), QString::fromUtf8(caption), QString(), TStatisticColumn::Amount, width,
            Qt::AlignRight | Qt::AlignVCenter, {}};
}

// The rows of a statistics grid: one list of values per row, a text or a number per column.
// Amounts show as "#,##0", rates as "25%"; the raw value stays the edit role, so the workbook
// keeps numbers (a rate as a percentage, a two-part cell's values each in a column).
class TStatisticModel : public TListRowsModel
{
public:
    using TListRowsModel::TListRowsModel;

    void SetColumns(const QList<TStatisticColumn> &columns);
    const QList<TStatisticColumn> &Columns() const { return m_columns; }
    int ColumnOf(const QString &name) const;
    void SetRows(const QList<QVariantList> &rows);
    const QList<QVariantList> &Rows() const { return m_rows; }
    QVariant Value(int row, int column) const;
    void SetValue(int row, int column, const QVariant &value);
    // Orders the rows by the column's values (texts as texts, numbers as numbers).
    void SortBy(int column, Qt::SortOrder order);
    // The column's values added up.
    qint64 Sum(int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The column whose header shows a check button (the choice of all rows), and its state.
    void SetHeaderCheck(int column, bool checked);
    // The text colour of a row (a cancelled payment in red); none: the grid's own.
    std::function<QVariant(int row)> RowForeground;

    static QString ShownText(const TStatisticColumn &column, const QVariant &value);
    // A cell's first value (a two-part cell's first, any other cell's own) and its second.
    static QVariant FirstPart(const TStatisticColumn &column, const QVariant &value);
    static QVariant SecondPart(const TStatisticColumn &column, const QVariant &value);

private:
    QList<TStatisticColumn> m_columns;
    QList<QVariantList> m_rows;
    int m_checkColumn = -1;
    bool m_checked = false;
};
