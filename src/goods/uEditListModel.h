#pragma once

#include "foundation/uListRowsModel.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QVariant>

#include <algorithm>
#include <functional>
#include <numeric>

// The rows of an editor's list (goods, sets, members, charges, names): one typed struct per row
// and a column table that says what each column shows, whether it is edited and how an edit goes
// into the row. A header sort changes only the order the rows show in: SavedRows keeps the order
// they came in, were added and moved in, which is the order a save writes. Row numbers everywhere
// else are shown rows. Every editor list of the goods and attribute screens is one of these.
template <typename Row>
class TEditListModel : public TListRowsModel
{
public:
    // A value a drop-down column offers, with the text the cell shows for it.
    struct Choice
    {
        QVariant Value;
        QString Text;
    };
    struct Column
    {
        QString Caption;
        std::function<QVariant(const Row &)> Value;         // the raw value (EditRole)
        std::function<void(Row &, const QVariant &)> Set;   // empty: read only
        Qt::Alignment Align = Qt::AlignLeft | Qt::AlignVCenter;
        bool Amount = false;                                // shown ",0;" (3,500)
        QList<Choice> Choices;                              // a drop-down column
        bool Hidden = false;
        // Whether an edit may go into the row; empty takes every value. A refusing owner says
        // why itself, the row keeps its value.
        std::function<bool(const Row &, const QVariant &)> Accept;
    };

    explicit TEditListModel(QList<Column> columns, QObject *parent = nullptr)
        : TListRowsModel(parent), m_columns(std::move(columns))
    {
    }

    // An edit of a cell, after it went into the row.
    std::function<void(int row, int column)> OnEdited;

    // The rows as they show.
    const QList<Row> &Rows() const { return m_rows; }
    // The rows in the order a save writes them, and the shown row of the i-th of them.
    QList<Row> SavedRows() const
    {
        QList<Row> rows;
        rows.reserve(Count());
        for (const int shown : savedOrder())
            rows.append(m_rows.at(shown));
        return rows;
    }
    int ShownRow(int saved) const { return savedOrder().value(saved, -1); }
    const Row &At(int row) const { return m_rows.at(row); }
    int Count() const { return int(m_rows.size()); }
    Column &ColumnAt(int column) { return m_columns[column]; }
    const Column &ColumnAt(int column) const { return m_columns.at(column); }

    // A refill: the rows show in this order, unsorted.
    void SetRows(const QList<Row> &rows)
    {
        ClearSortOrder();
        ReplaceRows(int(rows.size()), [&] {
            m_rows = rows;
            m_saved.resize(rows.size());
            std::iota(m_saved.begin(), m_saved.end(), 0);
        });
    }
    // The row comes last in the saved order (and shows where a sort puts it).
    void Append(const Row &row)
    {
        const int saved = Count() == 0 ? 0 : *std::max_element(m_saved.cbegin(), m_saved.cend()) + 1;
        InsertRows(Count(), 1, [&] {
            m_rows.append(row);
            m_saved.append(saved);
        });
    }
    // The row shows at `at` and is saved right after the row shown before it.
    void Insert(int at, const Row &row)
    {
        at = std::clamp(at, 0, Count());
        const int saved = at > 0 ? m_saved.at(at - 1) + 1 : 0;
        InsertRows(at, 1, [&] {
            for (int &s : m_saved)
                s += s >= saved ? 1 : 0;
            m_rows.insert(at, row);
            m_saved.insert(at, saved);
        });
    }
    void Remove(int row)
    {
        if (row >= 0 && row < Count())
            RemoveRows(row, 1, [&] {
                m_rows.removeAt(row);
                m_saved.removeAt(row);
            });
    }
    // The two shown rows exchange every value, hidden ones included (and so their places in the
    // saved order).
    void Swap(int a, int b)
    {
        if (a < 0 || b < 0 || a >= Count() || b >= Count() || a == b)
            return;
        m_rows.swapItemsAt(a, b);
        RowsChanged(std::min(a, b), std::max(a, b));
    }
    // Changes a row in place and shows it.
    void Change(int row, const std::function<void(Row &)> &change)
    {
        if (row < 0 || row >= Count())
            return;
        change(m_rows[row]);
        RowsChanged(row, row);
    }
    void ChangeAll(const std::function<void(Row &)> &change)
    {
        for (Row &row : m_rows)
            change(row);
        RowsChanged(0, Count() - 1);
    }
    // The text a cell shows.
    QString CellText(int row, int column) const
    {
        const Column &c = m_columns.at(column);
        const QVariant value = c.Value ? c.Value(m_rows.at(row)) : QVariant();
        if (!c.Choices.isEmpty()) {
            for (const Choice &choice : c.Choices)
                if (choice.Value.toString() == value.toString())
                    return choice.Text;
            return QString();
        }
        if (c.Amount && !value.isNull())
            return QLocale(QLocale::Korean).toString(value.toLongLong());
        return value.toString();
    }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : Count(); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_columns.size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= Count())
            return {};
        const Column &c = m_columns.at(index.column());
        switch (role) {
        case Qt::DisplayRole: return CellText(index.row(), index.column());
        case Qt::EditRole: return c.Value ? c.Value(m_rows.at(index.row())) : QVariant();
        case Qt::TextAlignmentRole: return QVariant::fromValue(c.Align);
        default: return {};
        }
    }
    // A check-box column's header that ticks all rows shows this state in its box.
    void SetHeaderCheck(int column, bool checked)
    {
        m_headerCheckColumn = column;
        m_headerCheck = checked;
        Q_EMIT this->headerDataChanged(Qt::Horizontal, column, column);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_columns.size())
            return m_columns.at(section).Caption;
        if (orientation == Qt::Horizontal && role == Qt::CheckStateRole && section == m_headerCheckColumn)
            return int(m_headerCheck ? Qt::Checked : Qt::Unchecked);
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (index.isValid() && m_columns.at(index.column()).Set)
            f |= Qt::ItemIsEditable;
        return f;
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole || !index.isValid() || index.row() >= Count())
            return false;
        const Column &c = m_columns.at(index.column());
        if (!c.Set || (c.Accept && !c.Accept(m_rows.at(index.row()), value)))
            return false;
        c.Set(m_rows[index.row()], value);
        RowsChanged(index.row(), index.row());
        if (OnEdited)
            OnEdited(index.row(), index.column());
        return true;
    }

protected:
    bool ReorderRows(const QList<int> &order) override
    {
        QList<Row> rows;
        QList<int> saved;
        rows.reserve(order.size());
        saved.reserve(order.size());
        for (const int from : order) {
            rows.append(m_rows.at(from));
            saved.append(m_saved.at(from));
        }
        m_rows = std::move(rows);
        m_saved = std::move(saved);
        return true;
    }

private:
    // The shown rows by their place in the saved order.
    QList<int> savedOrder() const
    {
        QList<int> shown(Count());
        std::iota(shown.begin(), shown.end(), 0);
        std::sort(shown.begin(), shown.end(), [this](int a, int b) { return m_saved.at(a) < m_saved.at(b); });
        return shown;
    }

    QList<Column> m_columns;
    int m_headerCheckColumn = -1;
    bool m_headerCheck = false;
    QList<Row> m_rows;
    QList<int> m_saved; // each shown row's place in the saved order
};
