// The list view's column widths: the design widths fitted to the list's width, never narrower
// than a column's caption or, where it says so, its widest text.
#include "uGridView.h"

#include "uGridStyles.h"

#include <QHash>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <numeric>

void TGridView::SetColumnWidths(QList<TGridColumnWidth> columns, TGridFit fit)
{
    m_widths = std::move(columns);
    m_fit = fit;
    m_textWidths.clear();
    FitColumns();
}

namespace {

// The pixels a cell keeps beside its text (the text area's inset and the cell's line), and a
// header beside its caption (and its sorting mark).
constexpr int kCellMargins = 8;
constexpr int kHeaderMargins = 10;
constexpr int kSortMarkWidth = 14;

int lineWidth(const QString &line, const QFontMetricsF &a, const QFontMetricsF &b)
{
    return int(std::ceil(std::max(a.horizontalAdvance(line), b.horizontalAdvance(line))));
}

// The widest line of the text; with `known`, each line's width is measured once however many
// cells repeat it (a long list's dates and times, amounts, names).
int widestLine(const QString &text, const QFontMetricsF &a, const QFontMetricsF &b, QHash<QString, int> *known = nullptr)
{
    int widest = 0;
    for (const QStringView view : QStringView(text).split(u'\n')) {
        const QString line = view.toString();
        if (!known) {
            widest = std::max(widest, lineWidth(line, a, b));
            continue;
        }
        auto width = known->constFind(line);
        if (width == known->constEnd())
            width = known->insert(line, lineWidth(line, a, b));
        widest = std::max(widest, *width);
    }
    return widest;
}

} // namespace

int TGridView::MinimumColumnWidth(int column) const
{
    if (!model())
        return 0;
    int minimum = captionWidth(column);
    const auto spec = std::find_if(m_widths.cbegin(), m_widths.cend(), [column](const TGridColumnWidth &c) { return c.Column == column; });
    if (spec != m_widths.cend())
        minimum = std::max(minimum, spec->Least);
    if (spec == m_widths.cend() || !spec->Whole)
        return minimum;
    auto known = m_textWidths.constFind(column);
    if (known == m_textWidths.constEnd()) {
        auto *self = const_cast<TGridView *>(this);
        // The first column measured after a change of the rows settles the stretch for all.
        if (m_textWidths.isEmpty()) {
            const auto [first, last] = shownRows();
            self->m_measuredFirst = first;
            self->m_measuredLast = last < 0 ? -1 : std::min(last + kFitLookAhead, model()->rowCount(rootIndex()) - 1);
        }
        known = self->m_textWidths.insert(column, widestText(column, m_measuredFirst, m_measuredLast));
    }
    return std::max(minimum, *known == 0 ? 0 : *known + kCellMargins + spec->Mark);
}

int TGridView::captionWidth(int column) const
{
    if (model()->headerData(column, Qt::Horizontal, Qt::CheckStateRole).isValid())
        return 0;
    const QString caption = model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    const QFontMetricsF header(GridStyles().cxHeader.Font);
    return widestLine(caption, header, header) + kHeaderMargins + (IsSortable(column) ? kSortMarkWidth : 0);
}

int TGridView::LeastWidth() const
{
    int least = 2 * frameWidth() + RowsAreaBar(this);
    for (const TGridColumnWidth &c : m_widths)
        least += MinimumColumnWidth(c.Column);
    return least;
}

int TGridView::widestText(int column, int first, int last) const
{
    const QFontMetricsF own(font()), content(GridStyles().cxContent.Font);
    QHash<QString, int> lines;
    int widest = 0;
    for (int row = std::max(first, 0); row <= last; ++row)
        widest = std::max(widest, widestLine(model()->index(row, column, rootIndex()).data().toString(), own, content, &lines));
    return widest;
}

std::pair<int, int> TGridView::shownRows() const
{
    const int count = model() ? model()->rowCount(rootIndex()) : 0;
    if (count == 0)
        return {-1, -1};
    const int top = rowAt(0);
    const int bottom = rowAt(viewport()->height() - 1);
    return {top < 0 ? 0 : top, bottom < 0 ? count - 1 : bottom};
}

void TGridView::widenToShownRows()
{
    if (m_textWidths.isEmpty() || !model())
        return;
    const auto [first, last] = shownRows();
    if (first < 0 || (first >= m_measuredFirst && last <= m_measuredLast))
        return;
    const int to = std::min(last + kFitLookAhead, model()->rowCount(rootIndex()) - 1);
    bool wider = false;
    for (auto width = m_textWidths.begin(); width != m_textWidths.end(); ++width) {
        const int widest = widestText(width.key(), first, to);
        if (widest > width.value()) {
            width.value() = widest;
            wider = true;
        }
    }
    m_measuredFirst = first;
    m_measuredLast = to;
    if (wider && !m_refitQueued) {
        m_refitQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_refitQueued = false;
            FitColumns();
        });
    }
}

void TGridView::FitColumns()
{
    if (m_widths.isEmpty())
        return;
    const int available = viewport()->width();
    QList<int> minimums;
    int design = 0, least = 0;
    for (const TGridColumnWidth &c : m_widths) {
        design += c.Width;
        minimums << MinimumColumnWidth(c.Column);
        least += minimums.last();
    }
    if (m_fit == TGridFit::Share && (available <= 0 || design <= 0))
        return;
    const bool wider = available > design;
    QList<int> widths;
    for (int i = 0; i < m_widths.size(); ++i) {
        const TGridColumnWidth &c = m_widths.at(i);
        const bool last = i == m_widths.size() - 1;
        int width = c.Width;
        switch (m_fit) {
        case TGridFit::Share: width = last ? available - std::accumulate(widths.cbegin(), widths.cend(), 0) : c.Width * available / design; break;
        case TGridFit::Widen:
            if (wider && !c.Fixed)
                width = last ? std::max(available - std::accumulate(widths.cbegin(), widths.cend(), 0), c.Width) : c.Width * available / design;
            break;
        case TGridFit::WidenEach:
            if (wider && !c.Fixed)
                width = c.Width * available / design;
            break;
        }
        widths << width;
    }
    // A column below its minimum takes its minimum; where the list is wide enough for every
    // minimum, the shared fit takes that width back from the columns above theirs, in proportion.
    int short_ = 0;
    for (int i = 0; i < widths.size(); ++i)
        short_ += std::max(minimums.at(i) - widths.at(i), 0);
    if (short_ > 0 && m_fit == TGridFit::Share && least <= available) {
        QList<bool> pinned(widths.size(), false);
        for (bool changed = true; changed;) {
            changed = false;
            int room = available, spare = 0;
            for (int i = 0; i < widths.size(); ++i) {
                if (pinned.at(i))
                    room -= minimums.at(i);
                else
                    spare += m_widths.at(i).Width;
            }
            int used = 0, lastFree = -1;
            for (int i = 0; i < widths.size(); ++i) {
                if (pinned.at(i)) {
                    widths[i] = minimums.at(i);
                    continue;
                }
                widths[i] = spare > 0 ? m_widths.at(i).Width * room / spare : 0;
                used += widths.at(i);
                lastFree = i;
                if (widths.at(i) < minimums.at(i)) {
                    pinned[i] = true;
                    changed = true;
                }
            }
            if (!changed && lastFree >= 0)
                widths[lastFree] += room - used;
        }
    } else if (m_fit == TGridFit::Share && least > available) {
        // Too narrow for every minimum: each column takes its own, so the columns reach as little
        // beyond the list as they can; the yielding ones give what they hold beyond their
        // captions, in proportion, until the columns fit.
        widths = minimums;
        QList<int> spare(widths.size(), 0);
        int spares = 0;
        for (int i = 0; i < widths.size(); ++i)
            if (m_widths.at(i).Yields && !m_widths.at(i).Whole) {
                spare[i] = std::max(minimums.at(i) - captionWidth(m_widths.at(i).Column), 0);
                spares += spare.at(i);
            }
        const int give = std::min(least - available, spares);
        for (int i = 0, given = 0, seen = 0; i < widths.size() && give > 0; ++i) {
            if (spare.at(i) == 0)
                continue;
            seen += spare.at(i);
            const int share = static_cast<int>(static_cast<qint64>(give) * seen / spares) - given;
            widths[i] -= share;
            given += share;
        }
    } else {
        for (int i = 0; i < widths.size(); ++i)
            widths[i] = std::max(widths.at(i), minimums.at(i));
    }
    int total = 0;
    for (int i = 0; i < widths.size(); ++i) {
        setColumnWidth(m_widths.at(i).Column, widths.at(i));
        total += widths.at(i);
    }
    // Columns reaching beyond the list are scrolled to, never cut off.
    if (total > available && horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}
