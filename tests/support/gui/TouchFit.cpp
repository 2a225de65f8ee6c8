#include "TouchFit.h"

#include "settings/uListSettingDialog.h"
#include "uikit/uScreenLook.h"
#include "uikit/uVoButton.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QTreeView>

#include <algorithm>

namespace TouchFit {

namespace {

using ScreenLook::kFingerSize;

// The buttons no design sizes, by their panel (any when empty) and the start of their names: the
// goods groups' drop buttons beside each group and the period dots of the statistics screens.
struct TUnsized
{
    const char *panel;
    const char *name;
    QStringView caption; // any when empty
};
const TUnsized kUnsizedButtons[] = {{"", "btnGroupDown", u"▼"}, {"spCond04", "btnSearchCond", {}}};

// The view's own options of a cell, as its delegate gets them.
struct ItemViewPeek : QAbstractItemView
{
    using QAbstractItemView::initViewItemOption;
};

bool shownIn(const QWidget *widget, const QWidget *root)
{
    return widget->isVisibleTo(root) && widget->isVisible();
}

class Walker
{
public:
    Walker(QWidget *root, const QString &screen, TextFit::TReport &report) : m_root(root), m_screen(screen), m_report(report) {}

    void Run()
    {
        ++m_report.screens;
        for (QWidget *widget : m_root->findChildren<QWidget *>()) {
            if (!shownIn(widget, m_root))
                continue;
            if (auto *box = qobject_cast<QComboBox *>(widget))
                dropDown(box);
            else if (auto *view = qobject_cast<QAbstractItemView *>(widget); view && !qobject_cast<QHeaderView *>(view))
                list(view);
            else if (auto *button = qobject_cast<TVoButton *>(widget))
                unsizedButton(button);
        }
        if (auto *dialog = qobject_cast<TListSettingDialog *>(m_root))
            deleteCrosses(dialog);
    }

private:
    void fault(const QWidget *widget, const QString &what)
    {
        m_report.faults << QStringLiteral("%1: %2: %3").arg(m_screen, TextFit::WidgetPath(widget, m_root), what);
    }

    void dropDown(QComboBox *box)
    {
        QAbstractItemView *rows = box->view();
        for (int row = 0; row < box->count(); ++row) {
            ++m_report.texts;
            const int height = rows->sizeHintForRow(row);
            if (height < kFingerSize) {
                fault(box, QStringLiteral("drop-down row \"%1\" %2 px high").arg(box->itemText(row)).arg(height));
                return;
            }
        }
    }

    void list(QAbstractItemView *view)
    {
        // A grid's rows take the heights its screen's design gives, lists and trees size theirs;
        // the scroll bars of all are a finger thick.
        const bool sizedRows = qobject_cast<QTableView *>(view) != nullptr;
        for (QScrollBar *bar : {view->verticalScrollBar(), view->horizontalScrollBar()}) {
            if (!bar->isVisible())
                continue;
            ++m_report.texts;
            const int thickness = bar->orientation() == Qt::Vertical ? bar->width() : bar->height();
            if (thickness < kFingerSize)
                fault(view, QStringLiteral("scroll bar %1 px thick").arg(thickness));
        }
        const QRect area = view->viewport()->rect();
        QModelIndex index = view->indexAt(QPoint(1, 1));
        for (int shown = 0; index.isValid() && shown < 200; ++shown) {
            const QRect cell = view->visualRect(index);
            if (!cell.intersects(area))
                break;
            ++m_report.texts;
            if (!sizedRows && cell.height() < kFingerSize) {
                fault(view, QStringLiteral("row \"%1\" %2 px high").arg(index.data().toString()).arg(cell.height()));
                return;
            }
            checkBox(view, index, cell);
            index = next(view, index);
        }
    }

    static QModelIndex next(QAbstractItemView *view, const QModelIndex &index)
    {
        if (auto *tree = qobject_cast<QTreeView *>(view))
            return tree->indexBelow(index);
        return index.sibling(index.row() + 1, index.column());
    }

    void checkBox(QAbstractItemView *view, const QModelIndex &index, const QRect &cell)
    {
        if (!(index.flags() & Qt::ItemIsUserCheckable) || !index.data(Qt::CheckStateRole).isValid())
            return;
        QStyleOptionViewItem option;
        static_cast<ItemViewPeek *>(view)->initViewItemOption(&option);
        option.rect = cell;
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect hit = view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
        if (hit.width() < kFingerSize || hit.height() < kFingerSize)
            fault(view, QStringLiteral("check box of \"%1\" taps in %2 x %3 px").arg(index.data().toString()).arg(hit.width()).arg(hit.height()));
    }

    void unsizedButton(TVoButton *button)
    {
        for (const TUnsized &unsized : kUnsizedButtons) {
            QWidget *panel = button->parentWidget();
            if (!button->objectName().startsWith(QLatin1String(unsized.name))
                || (*unsized.panel && (!panel || panel->objectName() != QLatin1String(unsized.panel)))
                || (!unsized.caption.isEmpty() && button->Caption() != unsized.caption))
                continue;
            ++m_report.texts;
            // A finger wide, and as high as a finger or, in a panel the design makes lower, the
            // panel's whole height.
            const int least = panel ? std::min(kFingerSize, panel->height()) : kFingerSize;
            if (button->width() < kFingerSize || button->height() < least)
                fault(button, QStringLiteral("button %1 x %2 px").arg(button->width()).arg(button->height()));
        }
    }

    // A row's cross deletes where a finger taps in its cell: the cell's whole height, which the
    // dialog's design gives, and at least a finger wide.
    void deleteCrosses(TListSettingDialog *dialog)
    {
        auto *grid = dialog->findChild<QTableWidget *>();
        if (!grid)
            return;
        for (int row = 0; row < grid->rowCount(); ++row) {
            const QRect hit = dialog->DeleteHitArea(row);
            if (hit.isEmpty())
                continue;
            ++m_report.texts;
            // The grid's line under a row belongs to no cell.
            const int rowHeight = grid->rowHeight(row) - (grid->showGrid() ? 1 : 0);
            if (hit.width() < kFingerSize || hit.height() < std::min(kFingerSize, rowHeight))
                fault(grid, QStringLiteral("the cross of row %1 taps in %2 x %3 px of a %4 px row")
                                .arg(row).arg(hit.width()).arg(hit.height()).arg(rowHeight));
        }
    }

    QWidget *m_root;
    QString m_screen;
    TextFit::TReport &m_report;
};

} // namespace

void Walk(QWidget *root, const QString &screen, TextFit::TReport &report)
{
    if (root)
        Walker(root, screen, report).Run();
}

} // namespace TouchFit
