/*
 * Paints the garment cells of a statistics list and builds a grid that uses that painting. For
 * each cell paint() finds the column's name in the model, decides whether it is one of three
 * special cells, and reads the extra data from other columns of the same row through value().
 * GarmentGrid installs the delegate on a new grid and then has the grid apply its column settings
 * again.
 */
#include "uStatisticGarmentCells.h"

#include "uStatisticGrid.h"
#include "uStatisticModel.h"

#include "uikit/uGarmentCellPaint.h"
#include "uikit/uGridStyles.h"

#include <QPainter>

using namespace GarmentCellPaint;

TStatisticGarmentDelegate::TStatisticGarmentDelegate(QAbstractItemView *view, const TStatisticModel *model,
                                                     bool untaggedSquare)
    : TGridCellDelegate(view), m_model(model), m_untaggedSquare(untaggedSquare)
{
}

// A column the model lacks gives an invalid QVariant, which the callers' toLongLong() and
// toString() turn into 0 and an empty text, so a missing cxHurryYn counts as not set.
QVariant TStatisticGarmentDelegate::value(int row, const QString &column) const
{
    const int at = m_model->ColumnOf(column);
    return at < 0 ? QVariant() : m_model->Value(row, at);
}

void TStatisticGarmentDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QString name = index.column() < m_model->Columns().size() ? m_model->Columns()[index.column()].Name : QString();
    const bool tag = name == QLatin1String("cxTagNo") && m_model->ColumnOf(QStringLiteral("cxTagColor")) >= 0;
    const bool goods = name == QLatin1String("cxGoodName") && m_model->ColumnOf(QStringLiteral("cxGoodDiv")) >= 0;
    const bool status = name == QLatin1String("cxLaundryStatus") && m_model->ColumnOf(QStringLiteral("cxStatusCode")) >= 0;
    TGridCellPaint cell = CellPaint(option, index);
    const QString text = cell.Text;
    const Qt::Alignment alignment = cell.Alignment;
    const TGridStyle &style = cell.RecordIndex % 2 == 0 ? GridStyles().cxContent : GridStyles().cxContentOdd;
    const QColor fontColor = style.TextColor.isValid() ? style.TextColor : QColor(Qt::black);
    const int row = index.row();
    PaintCustomCell(painter, cell, option, tag || goods || status, [&](const QRect &client) {
        const QRect textArea = client.adjusted(3, 1, -3, -1);
        if (tag) {
            DrawTagCell(*painter, client, textArea, text, value(row, QStringLiteral("cxTagColor")).toString(), alignment,
                        kFrameColor, m_untaggedSquare);
        } else if (goods) {
            // right starts 2 pixels left of the text area so that, if it is unchanged after the
            // badges, the name gets the whole area: for left 3 and right 96 it is 1, and the name
            // starts at 3 with width 96 - 1 - 1 = 94.
            int right = textArea.left() - 2;
            DrawGoodBadges(*painter, textArea, right, value(row, QStringLiteral("cxGoodDiv")).toLongLong(),
                           value(row, QStringLiteral("cxHurryYn")).toLongLong() != 0,
                           value(row, QStringLiteral("cxTieGroupIdx")).toLongLong() > 0,
                           value(row, QStringLiteral("cxReRecv")).toLongLong() != 0, true);
            const QRect nameArea(right + 2, textArea.top(), std::max(textArea.right() - right - 1, 0), textArea.height());
            painter->setPen(fontColor);
            painter->drawText(nameArea, int(alignment), painter->fontMetrics().elidedText(text, Qt::ElideRight, nameArea.width()));
        } else {
            painter->setPen(StatusColor(value(row, QStringLiteral("cxStatusCode")).toString(), fontColor));
            painter->drawText(textArea, Qt::AlignCenter, text);
        }
    });
}

TStatisticGrid *GarmentGrid(QWidget *parent, const QString &name, TStatisticModel *model, bool untaggedSquare)
{
    auto *grid = new TStatisticGrid(parent, name, model, false);
    grid->View()->SetCellDelegate(new TStatisticGarmentDelegate(grid->View(), model, untaggedSquare));
    // The constructor gave the alignments and column kinds to the delegate just replaced, so they
    // are set again on the new one.
    grid->ColumnsChanged();
    grid->Footer()->hide();
    return grid;
}
