// Puts the grid's header and cell delegate on a table or tree view, and the clicks on an in-place
// editor and the empty list's label beside it.
#include "uGridView.h"

#include "uCss.h"
#include "uGridStyles.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QTreeView>

#include <algorithm>
#include <numeric>

namespace {

// Passes clicks and double clicks on an in-place editor (or any part of it) to the screen.
class TGridEditorEvents : public QObject
{
public:
    TGridEditorEvents(QWidget *editor, TGridEditorEvent doubleClick, TGridEditorEvent click)
        : QObject(editor), m_editor(editor), m_doubleClick(std::move(doubleClick)), m_click(std::move(click))
    {
        editor->installEventFilter(this);
        for (QWidget *child : editor->findChildren<QWidget *>())
            child->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick && m_doubleClick)
            m_doubleClick(m_editor);
        else if (event->type() == QEvent::MouseButtonRelease && m_click
                 && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            m_click(m_editor);
        return false;
    }

private:
    QWidget *m_editor;
    TGridEditorEvent m_doubleClick;
    TGridEditorEvent m_click;
};

// What a table and a tree view take alike: rows chosen whole, one at a time, in the grid's font,
// drawn by a cell delegate of their own.
template <class View>
TGridCellDelegate *attachCells(View *view, bool autoHeight)
{
    view->setWordWrap(autoHeight);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setFont(GridStyles().cxContent.Font);
    auto *delegate = new TGridCellDelegate(view);
    delegate->SetAutoHeight(autoHeight);
    view->setItemDelegate(delegate);
    return delegate;
}

} // namespace

// ---- attaching

TGridCellDelegate *AttachGridDrawing(QTableView *view, bool autoHeight)
{
    view->setHorizontalHeader(new TGridHeaderView(view));
    view->horizontalHeader()->setFixedHeight(TGrid::GetHeaderHeight());
    QHeaderView *rows = view->verticalHeader();
    rows->hide();
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(TGrid::GetRowHeight());
    rows->setSectionResizeMode(autoHeight ? QHeaderView::ResizeToContents : QHeaderView::Fixed);
    view->setShowGrid(false);
    return attachCells(view, autoHeight);
}

TGridCellDelegate *AttachGridDrawing(QTreeView *view, bool autoHeight)
{
    view->setHeader(new TGridHeaderView(view));
    view->header()->setFixedHeight(TGrid::GetHeaderHeight());
    view->setUniformRowHeights(!autoHeight);
    return attachCells(view, autoHeight);
}

int RowsAreaBar(const QAbstractScrollArea *view)
{
    if (view->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOn)
        return 0;
    const QScrollBar *bar = view->verticalScrollBar();
    return bar->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar);
}

void SetColumnsWithin(QTableView *grid, QList<int> widths, int giving)
{
    const int area = grid->width() - 2 * grid->frameWidth() - RowsAreaBar(grid);
    const int over = std::accumulate(widths.cbegin(), widths.cend(), 0) - area;
    if (over > 0 && giving >= 0 && giving < widths.size()) {
        const int least = std::max(grid->horizontalHeader()->sectionSizeHint(giving), static_cast<const QAbstractItemView *>(grid)->sizeHintForColumn(giving));
        widths[giving] = std::max(widths.at(giving) - over, std::min(least, widths.at(giving)));
    }
    for (int column = 0; column < widths.size(); ++column)
        grid->setColumnWidth(column, widths.at(column));
}

void SetGridEditorEvents(QWidget *editor, TGridEditorEvent doubleClick, TGridEditorEvent click)
{
    if (editor && (doubleClick || click))
        new TGridEditorEvents(editor, std::move(doubleClick), std::move(click));
}

namespace {

// A label over the viewport, shown while the model has no rows; clicks pass through it.
class GridEmptyText : public QObject
{
public:
    GridEmptyText(QAbstractItemView *view, const QString &text) : QObject(view), m_view(view)
    {
        m_label = new QLabel(text, view->viewport());
        m_label->setObjectName(QStringLiteral("lblEmptyText"));
        m_label->setAlignment(Qt::AlignCenter);
        m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_label->setStyleSheet(QStringLiteral("color: #8A8E95; background: transparent"));
        view->viewport()->installEventFilter(this);
        watch(view->model());
    }

    void watch(QAbstractItemModel *model)
    {
        if (!model)
            return;
        connect(model, &QAbstractItemModel::modelReset, this, [this] { update(); });
        connect(model, &QAbstractItemModel::layoutChanged, this, [this] { update(); });
        connect(model, &QAbstractItemModel::rowsInserted, this, [this] { update(); });
        connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { update(); });
        update();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            update();
        return false;
    }

private:
    void update()
    {
        // The view takes its viewport, and the label in it, down before this object.
        if (!m_label || !m_view)
            return;
        m_label->setFont(m_view->font());
        m_label->setGeometry(m_view->viewport()->rect());
        m_label->setVisible(!m_view->model() || m_view->model()->rowCount() == 0);
    }

    QPointer<QAbstractItemView> m_view;
    QPointer<QLabel> m_label;
};

} // namespace

void SetGridEmptyText(QAbstractItemView *view, const QString &text)
{
    new GridEmptyText(view, text);
}
