/*
 * Compares the room a text has on a laid-out screen with the room its font needs, and notes in a
 * `TReport` what does not fit. `Walk` counts the screen and runs a `Walker` over the root and its
 * shown descendants. `visit` checks a widget's place and its overlap with sibling controls, then
 * picks the measuring method by the widget's type. Plain texts end in `measure`; rich labels, tabs
 * and opened lists make their own comparison. Geometry and visibility are read as they stand, so
 * the screen must be shown and laid out first, and events run during the walk while a drop-down is
 * open.
 */
#include "TextFit.h"

#include "WaitFor.h"

#include "foundation/uParams.h"
#include "uikit/uGridStyles.h"
#include "uikit/uGridView.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTextDocument>

namespace TextFit {

namespace {

// The tab bar's own measure of a tab (its text, padding and style sheet), a protected member:
// reached as a member of QTabBar through a subclass that makes it public, so that no bar is ever
// taken for an object of that subclass.
struct TabBarPeek : QTabBar
{
    using QTabBar::tabSizeHint;
};
// The using-declaration adds no function of its own, so the pointer has the type of a `QTabBar`
// member and can be applied to any tab bar. The call stays virtual: a bar class that overrides
// `tabSizeHint` answers with its own measure.
constexpr QSize (QTabBar::*kTabSizeHint)(int) const = &TabBarPeek::tabSizeHint;

// Climbs the parents and prepends, so the names read from the top down. The root's own name is
// left out, which makes the path of the root itself empty. For a widget that is not under `root`
// the climb ends at the topmost parent.
QString path(const QWidget *widget, const QWidget *root)
{
    QStringList names;
    for (const QWidget *w = widget; w && w != root; w = w->parentWidget())
        names.prepend(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    return names.join(QLatin1Char('/'));
}

// Quotes a text for a fault. A line break is written out as a backslash and an n, so that the
// fault stays on one line.
QString shown(const QString &text)
{
    QString one = text;
    one.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + one + QLatin1Char('"');
}

// Lives for one `Run`. It keeps references to the caller's root and report, so both must outlive
// it.
class Walker
{
public:
    Walker(QWidget *root, const QString &screen, TReport &report) : m_root(root), m_screen(screen), m_report(report) {}

    void Run()
    {
        // The root is visited without asking `shows`; the list of its descendants is taken only
        // after that visit.
        visit(m_root);
        for (QWidget *w : m_root->findChildren<QWidget *>())
            if (shows(w))
                visit(w);
    }

private:
    // Shown on the screen, in the walked window, and not a part of a control drawn by the
    // control itself (a drop-down's list, a line edit's inner buttons, a list's cell editors).
    bool shows(QWidget *w) const
    {
        // Comparing the windows leaves out children that are windows of their own, such as a
        // dialog or a popup parented to this screen.
        if (!w->isVisible() || w->window() != m_root->window() || w->width() <= 0 || w->height() <= 0)
            return false;
        // The search starts at the parent, so a drop-down or line edit is itself visited and only
        // what lies inside it is dropped, for example the line edit of an editable drop-down.
        for (QWidget *p = w->parentWidget(); p && p != m_root; p = p->parentWidget())
            if (qobject_cast<QComboBox *>(p) || qobject_cast<QLineEdit *>(p))
                return false;
        return true;
    }

    void fault(const QWidget *w, const QString &what)
    {
        // The three arguments go in with a single `arg` call: a percent sign with a digit inside a
        // path or text is then not taken for a place to fill.
        m_report.faults << QStringLiteral("%1: %2: %3").arg(m_screen, path(w, m_root), what);
    }

    // Holds a plain text against `room`, of which only the size counts. Without `wrap` the text
    // needs its widest line and the height of its lines together: two lines of a 16 px font need
    // 32 px, so a room 30 px high is a fault and one of exactly 32 px is not. `where` is put
    // before the text in the fault.
    void measure(const QWidget *w, const QString &shownText, const QFont &font, const QRect &room, bool wrap = false,
                 const QString &where = QString())
    {
        // A line break as the painter breaks it: "\r\n", "\n" and the line separator a cell's
        // display text carries.
        QString text = shownText;
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(QChar::LineSeparator, QLatin1Char('\n'));
        // A blank text is neither measured nor counted in `texts`.
        if (text.trimmed().isEmpty())
            return;
        ++m_report.texts;
        const QFontMetrics metrics(font);
        QSize need;
        if (wrap) {
            // The height of 100000 only leaves the wrapped text free to grow downwards; the width
            // is the one that breaks the lines.
            need = metrics.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, text).size();
            // Wrapping breaks between words, so a single word wider than the room must be caught
            // by itself. Its width is capped one pixel above the room, enough to fail the test: a
            // 140 px word in a room of 100 is reported as needing 101.
            for (const QString &word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                need.setWidth(std::max(need.width(), std::min(metrics.horizontalAdvance(word), room.width() + 1)));
        } else {
            const QStringList lines = text.split(QLatin1Char('\n'));
            for (const QString &line : lines)
                need.setWidth(std::max(need.width(), metrics.horizontalAdvance(line)));
            need.setHeight(int(lines.size()) * metrics.height());
        }
        if (need.width() > room.width() || need.height() > room.height())
            fault(w, QStringLiteral("%1%2 needs %3x%4 px and has %5x%6 (%7 %8 pt)")
                         .arg(where, shown(text))
                         .arg(need.width())
                         .arg(need.height())
                         .arg(room.width())
                         .arg(room.height())
                         .arg(font.family())
                         .arg(font.pointSizeF()));
    }

    // A widget's geometry is in its parent's coordinates, so it is held against the parent's
    // rectangle: in a parent 200 px wide, a child at x 150 and 60 px wide is a fault. Exempt are
    // the children of a scrolling view's viewport, those of the widget a `QScrollArea` scrolls,
    // and scroll bars.
    void placement(QWidget *w)
    {
        QWidget *parent = w->parentWidget();
        if (w == m_root || !parent || w->isWindow())
            return;
        // What scrolls or is scrolled may pass its parent's edges.
        if (qobject_cast<QScrollArea *>(parent->parentWidget() ? parent->parentWidget()->parentWidget() : nullptr) ||
            qobject_cast<QAbstractScrollArea *>(parent->parentWidget()) || qobject_cast<QScrollBar *>(w))
            return;
        // A pane a scroller of its own moves up and down (the message tiles): as wide as the
        // box, taller, its top at or above the box's.
        if (w->width() == parent->width() && w->x() == 0 && w->y() <= 0 && w->height() > parent->height())
            return;
        if (!parent->rect().contains(w->geometry()))
            fault(w, QStringLiteral("lies at (%1,%2 %3x%4), outside its parent's %5x%6")
                         .arg(w->x())
                         .arg(w->y())
                         .arg(w->width())
                         .arg(w->height())
                         .arg(parent->width())
                         .arg(parent->height()));
    }

    // Two controls a person touches never cover each other.
    void overlap(QWidget *w)
    {
        // Only siblings are compared, because their geometries share one coordinate system. Labels
        // and panels may lie under or over a control.
        if (!control(w) || !w->parentWidget())
            return;
        for (QObject *object : w->parentWidget()->children()) {
            auto *other = qobject_cast<QWidget *>(object);
            // Comparing the addresses lets only one of the two visits look at a pair, so an
            // overlap is reported once and not from both sides.
            if (!other || other == w || !control(other) || !other->isVisible() || other < w)
                continue;
            if (w->geometry().intersects(other->geometry()))
                fault(w, QStringLiteral("covers %1").arg(path(other, m_root)));
        }
    }

    // The buttons of a dialog's bar (side by side, the same size) speak in one font.
    void barFont(TVoButton *button)
    {
        // Applies only when the walked root is a dialog. Buttons showing a symbol are left out, as
        // their font is chosen for the symbol.
        if (!qobject_cast<QDialog *>(m_root) || !button->parentWidget() || glyph(button))
            return;
        for (QObject *object : button->parentWidget()->children()) {
            auto *other = qobject_cast<TVoButton *>(object);
            if (!other || other == button || other < button || !other->isVisible() || glyph(other))
                continue;
            // Buttons at the same height and of the same size count as one bar. The whole fonts
            // are compared, so a difference in weight alone is a fault too.
            if (other->y() == button->y() && other->size() == button->size() && other->font() != button->font())
                fault(button, QStringLiteral("stands in one bar with %1 in another font (%2 %3 pt%4 beside %5 pt%6)")
                                  .arg(path(other, m_root), button->font().family())
                                  .arg(button->font().pointSizeF())
                                  .arg(button->font().bold() ? QStringLiteral(" bold") : QString())
                                  .arg(other->font().pointSizeF())
                                  .arg(other->font().bold() ? QStringLiteral(" bold") : QString()));
        }
    }

    // True for a caption that is empty or starts at U+E000 or above, where Unicode's private use
    // area begins and icon fonts usually keep their symbols. Hangul syllables end below it, so a
    // Korean caption counts as text.
    static bool glyph(const TVoButton *button)
    {
        const QString caption = button->Caption();
        return caption.isEmpty() || caption.at(0).unicode() >= 0xE000;
    }

    static bool control(const QWidget *w)
    {
        return qobject_cast<const QComboBox *>(w) || qobject_cast<const TVoButton *>(w) || qobject_cast<const QLineEdit *>(w);
    }

    // The first matching cast wins. `QHeaderView` is itself a `QAbstractItemView`, so it has to be
    // asked for before the general view, or headers would be measured as cells.
    void visit(QWidget *w)
    {
        placement(w);
        overlap(w);
        if (auto *button = qobject_cast<TVoButton *>(w)) {
            QString text = CrLf(button->Caption());
            // A single-line button is measured with its breaks turned into spaces, as one long
            // line: the width must then hold what two lines would have shared.
            if (button->SingleLine())
                text.replace(QLatin1Char('\n'), QLatin1Char(' '));
            measure(w, text, button->font(), button->TextRect());
            barFont(button);
        } else if (auto *panel = qobject_cast<TVoShapePanel *>(w)) {
            QString text = panel->Caption();
            // Goes before the single-line replacement, so that a "\r\n" becomes one space and
            // leaves no carriage return behind.
            text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            if (panel->SingleLine())
                text.replace(QLatin1Char('\n'), QLatin1Char(' '));
            measure(w, text, panel->font(), panel->TextRect());
        } else if (auto *text = qobject_cast<TVoStaticText *>(w)) {
            measure(w, text->Caption(), text->font(), text->rect().marginsRemoved(text->Padding()));
        } else if (auto *label = qobject_cast<QLabel *>(w)) {
            this->label(label);
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            lineEdit(edit);
        } else if (auto *bar = qobject_cast<QTabBar *>(w)) {
            tabs(bar);
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            this->combo(combo);
        } else if (auto *header = qobject_cast<QHeaderView *>(w)) {
            this->header(header);
        } else if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
            cells(view);
        }
    }

    // Turns a break written out as a backslash and an n into a real one, and "\r\n" into "\n".
    // Button and header captions pass through here; panel captions do not.
    static QString CrLf(const QString &caption)
    {
        QString text = caption;
        text.replace(QLatin1String("\\n"), QLatin1String("\n"));
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        return text;
    }

    // Measures a plain label through `measure`. Rich text is laid out in a `QTextDocument`
    // instead, since plain metrics would count the tags as letters. An automatic format is decided
    // by `Qt::mightBeRichText`.
    void label(QLabel *label)
    {
        if (label->text().isEmpty())
            return;
        QRect room = label->contentsRect();
        const int margin = label->margin();
        room.adjust(margin, margin, -margin, -margin);
        if (label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()))) {
            ++m_report.texts;
            QTextDocument document;
            document.setDefaultFont(label->font());
            document.setHtml(label->text());
            // A text document has a margin of its own by default, which would be added to the size
            // needed.
            document.setDocumentMargin(0);
            // Without word wrap no width is set, so the document takes the width its lines ask for
            // and a line that is too long shows as a fault.
            if (label->wordWrap())
                document.setTextWidth(room.width());
            const QSize need = document.size().toSize();
            if (need.width() > room.width() || need.height() > room.height())
                fault(label, QStringLiteral("%1 needs %2x%3 px and has %4x%5")
                                 .arg(shown(document.toPlainText()))
                                 .arg(need.width())
                                 .arg(need.height())
                                 .arg(room.width())
                                 .arg(room.height()));
            return;
        }
        measure(label, label->text(), label->font(), room, label->wordWrap());
    }

    void lineEdit(QLineEdit *edit)
    {
        // The line itself stands in the box; a typed text may scroll, a hint may not.
        const QRect room = edit->contentsRect().marginsRemoved(edit->textMargins());
        const QFontMetrics metrics(edit->font());
        // The line's height is checked even in an empty box. A shown hint is counted once more by
        // `measure`.
        ++m_report.texts;
        if (metrics.height() > room.height())
            fault(edit, QStringLiteral("a line of %1 px in a box of %2 px").arg(metrics.height()).arg(room.height()));
        // The hint is drawn only while the box is empty, so it is measured only then, with 2 px
        // kept free at either side.
        if (!edit->placeholderText().isEmpty() && edit->text().isEmpty())
            measure(edit, edit->placeholderText(), edit->font(), room.adjusted(2, 0, -2, 0));
    }

    void tabs(QTabBar *bar)
    {
        for (int i = 0; i < bar->count(); ++i) {
            if (!bar->isTabVisible(i))
                continue;
            ++m_report.texts;
            const QRect tab = bar->tabRect(i);
            const QSize need = (bar->*kTabSizeHint)(i);
            const int text = QFontMetrics(bar->font()).horizontalAdvance(bar->tabText(i));
            // A tab outside the bar gets this fault alone; its width is not looked at as well.
            if (!bar->rect().contains(tab))
                fault(bar, QStringLiteral("the tab %1 lies outside the bar").arg(shown(bar->tabText(i))));
            else if (tab.width() < need.width() || tab.width() < text + 4)
                fault(bar, QStringLiteral("the tab %1 needs %2 px and has %3").arg(shown(bar->tabText(i))).arg(need.width()).arg(tab.width()));
        }
    }

    // Checks the items twice: against the closed box's edit field, where any of them may come to
    // stand, and then in the opened list. An empty or disabled box is not opened.
    void combo(QComboBox *combo)
    {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        for (int i = 0; i < combo->count(); ++i)
            measure(combo, combo->itemText(i), combo->font(), field.adjusted(1, 0, -1, 0));
        if (combo->count() == 0 || !combo->isEnabled())
            return;

        // The list as it opens: every item whole, all of them while they fit the list's length.
        combo->showPopup();
        QAbstractItemView *view = combo->view();
        WaitFor([view] { return view->isVisible(); }, 2000);
        QApplication::processEvents();
        const QRect viewport = view->viewport()->rect();
        // When the items do not exceed `maxVisibleItems`, the list must show them without
        // scrolling, so one out of sight is a fault. In a longer list the items wholly out of
        // sight are skipped: with 12 items and room for 10, the last two are passed over, but one
        // cut at the edge is still reported.
        const bool all = combo->count() <= combo->maxVisibleItems();
        for (int i = 0; i < combo->count(); ++i) {
            const QRect item = view->visualRect(combo->model()->index(i, combo->modelColumn(), combo->rootModelIndex()));
            if (!item.intersects(viewport) && !all)
                continue;
            ++m_report.texts;
            // Each item's rows within the list's (its width is the list's own, laid out lazily).
            if (item.top() < viewport.top() || item.bottom() > viewport.bottom())
                fault(combo, QStringLiteral("its list cuts the item %1 (%2,%3 %4x%5 in %6x%7 px)")
                                 .arg(shown(combo->itemText(i)))
                                 .arg(item.x())
                                 .arg(item.y())
                                 .arg(item.width())
                                 .arg(item.height())
                                 .arg(viewport.width())
                                 .arg(viewport.height()));
            else if (QFontMetrics(view->font()).horizontalAdvance(combo->itemText(i)) > viewport.width() - 4)
                fault(combo, QStringLiteral("its list item %1 is wider than its %2 px").arg(shown(combo->itemText(i))).arg(viewport.width()));
        }
        combo->hidePopup();
        // Waits until the list is gone, for at most two seconds, before the walk goes on to the
        // next widget.
        WaitFor([view] { return !view->isVisible(); }, 2000);
    }

    // Measures the captions of a horizontal header. In a `TGridView` the grid style's header font
    // is used when it names a family, otherwise the header's own.
    void header(QHeaderView *header)
    {
        const QAbstractItemModel *model = header->model();
        if (!model || header->orientation() != Qt::Horizontal)
            return;
        const bool grid = qobject_cast<TGridView *>(header->parentWidget()) != nullptr;
        const QFont font = grid && !GridStyles().cxHeader.Font.family().isEmpty() ? GridStyles().cxHeader.Font : header->font();
        for (int column = 0; column < model->columnCount(); ++column) {
            // Hidden or zero-width sections are skipped, and so is a section whose model gives it
            // a check state.
            if (header->isSectionHidden(column) || header->sectionSize(column) <= 0 ||
                model->headerData(column, Qt::Horizontal, Qt::CheckStateRole).isValid())
                continue;
            const QString caption = CrLf(model->headerData(column, Qt::Horizontal).toString());
            measure(header, caption, font, QRect(0, 0, header->sectionSize(column) - 4, header->height()));
        }
    }

    // The visible cells of a grid as its delegate paints them: the cell's display text in the
    // content font of its row against the cell's text area (a merged run once, at its rectangle).
    void cells(QAbstractItemView *view)
    {
        const QAbstractItemModel *model = view->model();
        if (!model)
            return;
        const QRect viewport = view->viewport()->rect();
        const TGridStyleRepository &styles = GridStyles();
        QSet<QPair<int, int>> seen; // the top-left corners measured, a merged run's cells share one
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex index = model->index(row, column);
                // Only cells painted by a `TGridCellDelegate` are measured, because `CellPaint`
                // tells what is drawn there; other delegates' cells are passed over.
                auto *delegate = qobject_cast<TGridCellDelegate *>(view->itemDelegateForIndex(index));
                if (!delegate)
                    continue;
                const QRect rect = view->visualRect(index);
                // A cell partly outside the viewport is cut by scrolling and not by its size, so
                // it is not judged.
                if (rect.width() <= 0 || rect.height() <= 0 || !viewport.contains(rect))
                    continue;
                if (seen.contains({rect.x(), rect.y()}))
                    continue;
                seen.insert({rect.x(), rect.y()});
                QStyleOptionViewItem option;
                option.initFrom(view->viewport());
                option.rect = rect;
                option.font = view->font();
                const TGridCellPaint cell = delegate->CellPaint(option, index);
                // Kinds other than these four are not measured as text.
                if (cell.Kind != gkText && cell.Kind != gkCurrency && cell.Kind != gkCombo && cell.Kind != gkButton)
                    continue;
                // A cell of 100 x 24 px leaves 94 x 22 for its text. In a drop-down cell the right
                // edge gives way to the arrow with 5 px on either side: with an arrow 20 px wide
                // the text ends at x 69 of 0 to 99.
                QRect area = rect.adjusted(3, 1, -3, -1);
                if (cell.Kind == gkCombo)
                    area.setRight(rect.right() - 5 - gStyleConfig.ComboArrowWidth - 5);
                // The alternating style follows the cell's `RecordIndex` and not its row: even
                // indexes take `cxContent`, odd ones `cxContentOdd`. A style without a font family
                // falls back to the view's font.
                const TGridStyle &style = cell.RecordIndex % 2 == 0 ? styles.cxContent : styles.cxContentOdd;
                const QFont font = style.Font.family().isEmpty() ? view->font() : style.Font;
                measure(view, cell.Text, font, area, cell.WordWrap,
                        QStringLiteral("the cell (%1, %2) ").arg(row).arg(column));
            }
        }
    }

    QWidget *m_root;
    QString m_screen;
    TReport &m_report;
};

} // namespace

// `root` must not be null. The counts and faults are added to what `report` already holds, so one
// report can gather several screens.
void Walk(QWidget *root, const QString &screen, TReport &report)
{
    ++report.screens;
    Walker(root, screen, report).Run();
}

// Gives other checks the same path as the faults here; `TouchFit` names its widgets with it.
QString WidgetPath(const QWidget *widget, const QWidget *root)
{
    return path(widget, root);
}

} // namespace TextFit
