/*
 * Stacks a band strip, a grid view and a footer into one widget whose layout follows the model's
 * column list. The constructor builds the view, its delegate and the footer, then calls
 * ColumnsChanged, which must run again whenever the model's columns or the view's delegate change.
 * That method also fills m_hidden, which Export uses to leave out columns. Row merges are kept by
 * the view as spans and are lost on each ColumnsChanged.
 */
#include "uStatisticGrid.h"

#include "uStatisticModel.h"

#include "uikit/uGridExport.h"
#include "uikit/uCss.h"
#include "uikit/uGridStyles.h"
#include "uikit/uGridView.h"
#include "uikit/uScreenMetrics.h"

#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The shared cell drawing; a row with a colour of its own (ForegroundRole) has its text in it.
class TStatisticCellDelegate : public TGridCellDelegate
{
public:
    using TGridCellDelegate::TGridCellDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // GridCustomDrawCell is given the cell without its text, so that it does the rest of the
        // drawing and the text is drawn once, here, in the row's colour. Rows with no
        // ForegroundRole value go straight to the base class.
        const QVariant colour = index.data(Qt::ForegroundRole);
        if (!colour.isValid()) {
            TGridCellDelegate::paint(painter, option, index);
            return;
        }
        TGridCellPaint cell = CellPaint(option, index);
        const QString text = cell.Text;
        cell.Text.clear();
        GridCustomDrawCell(*painter, cell);
        painter->save();
        painter->setPen(colour.value<QColor>());
        painter->setFont(option.font);
        const int flags = int(cell.Alignment) | (cell.WordWrap ? int(Qt::TextWordWrap) : 0);
        painter->drawText(option.rect.adjusted(4, 1, -4, -1), flags, text);
        painter->restore();
    }
};

} // namespace

TStatisticGrid::TStatisticGrid(QWidget *parent, const QString &name, TStatisticModel *model, bool banded, bool autoHeight)
    : QWidget(parent), m_model(model), m_banded(banded)
{
    setObjectName(name);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_view = new TGridView(this, autoHeight);
    m_view->setObjectName(name + QStringLiteral("View"));
    m_view->SetCellDelegate(new TStatisticCellDelegate(m_view));
    m_view->CellDelegate()->SetAutoHeight(autoHeight);
    m_view->setModel(model);
    m_view->SetNoRows(TGridNoRows::Centred);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    if (autoHeight) // two-line cells (a name over its number, a date over its time)
        m_view->verticalHeader()->setMinimumSectionSize(2 * m_view->fontMetrics().height() + 10);
    m_view->horizontalHeader()->setSectionsMovable(false);
    m_footer = new TGridFooter(m_view->horizontalHeader(), this);
    m_footer->setObjectName(name + QStringLiteral("Footer"));
    layout->addWidget(m_view, 1);
    layout->addWidget(m_footer);
    ColumnsChanged();
}

void TStatisticGrid::ColumnsChanged()
{
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    delete m_bands;
    m_bands = new TGridBandHeader(m_view->horizontalHeader(), this);
    m_bands->setObjectName(objectName() + QStringLiteral("Bands"));
    layout->insertWidget(0, m_bands);
    const QList<TStatisticColumn> &columns = m_model->Columns();
    QList<TGridColumnWidth> widths;
    // Neighbouring columns with the same non-empty band form one run: bands "", A, A, B give A at
    // column 1 over 2 columns and B at column 3 over 1. An empty band stops the inner loop at
    // once, so such columns are never joined.
    for (int c = 0; c < columns.size();) {
        int end = c + 1;
        while (!columns[c].Band.isEmpty() && end < columns.size() && columns[end].Band == columns[c].Band)
            ++end;
        if (!columns[c].Band.isEmpty())
            m_bands->AddBand(columns[c].Band, c, end - c);
        c = end;
    }
    m_hidden.clear();
    for (int c = 0; c < columns.size(); ++c) {
        // Width 0 or less marks a column that holds data but is not shown. The flag is set in both
        // cases, so a column hidden under an earlier column list shows again.
        m_view->setColumnHidden(c, columns[c].Width <= 0);
        if (columns[c].Width <= 0) {
            m_hidden.insert(c);
            continue;
        }
        widths.append({c, ScaleWidth(columns[c].Width)});
        m_view->CellDelegate()->SetColumnAlignment(c, columns[c].Alignment);
        m_view->CellDelegate()->SetColumnKind(c, columns[c].Type == TStatisticColumn::Check ? gkCheckBox : gkText);
    }
    // A caption of several lines makes the header as tall as it needs.
    int lines = 1;
    for (const TStatisticColumn &column : columns)
        lines = std::max(lines, int(column.Caption.count(u'\n')) + 1);
    const int lineHeight = QFontMetrics(GridStyles().cxHeader.Font).lineSpacing();
    // Two caption lines of 15 pixels ask for 2 * 15 + 8 = 38; the usual header height is the lower
    // limit.
    m_view->horizontalHeader()->setFixedHeight(std::max(TGrid::GetHeaderHeight(), lines * lineHeight + 8));
    m_view->clearSpans();
    // A banded report scrolls sideways past its design widths; a list shares the width it has.
    m_view->SetColumnWidths(widths, m_banded ? TGridFit::Widen : TGridFit::Share);
    m_bands->setVisible(m_banded);
}

// Each call drops all earlier spans first, so the columns to merge must all be passed in one call.
void TStatisticGrid::MergeRows(const QList<int> &columns, const std::function<bool(int first, int row)> &same)
{
    m_view->clearSpans();
    for (const int column : columns)
        m_view->MergeRuns(column, same);
}

void TStatisticGrid::SetFooterText(int column, const QString &text)
{
    m_footer->SetFooterText(column, text);
}

void TStatisticGrid::ClearFooter()
{
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_footer->SetFooterText(c, QString());
}

QStringList TStatisticGrid::BandTexts() const
{
    // One text for each column, hidden ones too, so that the index stays the model's column
    // number; an unbanded grid gives an empty list instead.
    QStringList bands;
    if (!m_banded)
        return bands;
    for (const TStatisticColumn &column : m_model->Columns())
        bands << column.Band;
    return bands;
}

QStringList TStatisticGrid::FooterTexts() const
{
    QStringList texts;
    for (int c = 0; c < m_model->columnCount(); ++c)
        texts << m_footer->FooterText(c);
    return texts;
}

void TStatisticGrid::Export(const QString &fileName, const QString &sheetName) const
{
    QSet<int> skip = m_hidden;
    for (int c = 0; c < m_model->Columns().size(); ++c)
        if (m_model->Columns()[c].Type == TStatisticColumn::Check)
            skip.insert(c);
    // isHidden() asks about the footer's own state, so a grid whose window is not on screen still
    // exports its sums, while one whose footer was hidden, as GarmentGrid does, exports none.
    ExportGridToExcel(m_view, fileName, sheetName, skip, BandTexts(), m_footer->isHidden() ? QStringList() : FooterTexts());
}
