/*
 * Runs in-place editing for an editor list: it builds cell editors, paints the cross and button
 * cells, turns clicks into row actions and opens the on-screen pads. The delegate asks the grid
 * for each column's settings and for the button's rectangle, so what is drawn and what reacts to a
 * click stay the same. A typed value travels from the editor through setModelData into the model,
 * while a pad's answer goes to the model by cell index after PostEdit has closed the open editor.
 * The mouse handlers share one timer and one flag that tell a click on a selected cell from a
 * double click.
 */
#include "uEditListGrid.h"

#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uTolviaError.h"
#include "uikit/uCellKeyboard.h"
#include "uikit/uColorConverter.h"
#include "uikit/uGarmentCellPaint.h"
#include "uikit/uImeMode.h"
#include "uikit/uNumberBox.h"
#include "uikit/uNumberKeyboard.h"
#include "uikit/uScreenLook.h"
#include "uikit/uUiFonts.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QTimerEvent>

#include <optional>

namespace {

// Set by the filter below and read in setModelData. A line editor without the filter has no such
// property, which reads as false, so its text is stored normally.
const char *const kDigitRefusedProperty = "tolviaDigitRefused";

// Marks an amount editor whose box is about to refuse a digit too many: the refusal's message
// takes the focus, and the edit the grid then ends keeps the cell's price instead of storing the
// digits typed so far. Back in the editor, the clerk's own Enter stores again.
class DigitRefusalMark : public QObject
{
public:
    explicit DigitRefusalMark(QLineEdit *line) : QObject(line), m_line(line) {}

protected:
    // Only observes: it returns false on every path, so the key still reaches the number box,
    // which does the refusing.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_line)
            return false;
        if (event->type() == QEvent::FocusIn)
            m_line->setProperty(kDigitRefusedProperty, false);
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        const bool digit = text.size() == 1 && text[0] >= u'0' && text[0] <= u'9'
                           && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        const bool loneZero = !m_line->hasSelectedText() && m_line->text() == QLatin1String("0");
        // The selection counts as replaced by the digit. With a limit of 5, typing into "12345"
        // gives 5 - 0 + 1 = 6 and marks the editor; with two digits selected it gives 4 and does
        // not. A lone unselected "0" is exempt whatever the limit.
        if (digit && !loneZero && m_line->text().size() - m_line->selectedText().size() + 1 > m_line->maxLength())
            m_line->setProperty(kDigitRefusedProperty, true);
        return false;
    }

private:
    QLineEdit *m_line;
};

// The value a number cell's text stands for: none for an empty text, else its whole number;
// nullopt for a text that is none (a decimal point, a letter), which leaves the cell's value.
std::optional<QVariant> cellNumber(const QString &text)
{
    // An engaged optional holding a null QVariant, which clears the cell. It must stay distinct
    // from nullopt, which leaves the cell alone.
    if (text.isEmpty())
        return QVariant();
    if (!IsNumberText(text, false))
        return std::nullopt;
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok);
    // A number too large for 64 bits fails the conversion and is treated like text that is no
    // number.
    return ok ? std::optional<QVariant>(number) : std::nullopt;
}

class EditListDelegate : public TGridCellDelegate
{
public:
    explicit EditListDelegate(TEditListGrid *grid) : TGridCellDelegate(grid), m_grid(grid) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.column() == m_grid->ButtonColumn()) {
            const QString text = PaintWithoutText(painter, option, index);
            // The same rectangle OverMark tests, so the painted button is exactly the clickable
            // area.
            const QRect button = m_grid->ButtonMark(index.row());
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(ToQColor(m_grid->ButtonFace()));
            painter->setBrush(ToQColor(m_grid->ButtonFace()));
            // The half-pixel inset keeps the one-pixel antialiased outline inside the button's
            // rectangle.
            painter->drawRoundedRect(QRectF(button).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
            painter->setPen(Qt::white);
            painter->drawText(button, Qt::AlignCenter | Qt::TextSingleLine, text);
            painter->restore();
            return;
        }
        if (index.column() != m_grid->DeleteColumn()) {
            TGridCellDelegate::paint(painter, option, index);
            return;
        }
        PaintWithoutText(painter, option, index);
        painter->save();
        painter->setFont(GarmentCellPaint::RedCrossFont());
        painter->setPen(GarmentCellPaint::RedCrossColor());
        painter->drawText(option.rect.adjusted(5, 5, -5, -5), Qt::AlignCenter, QString(QChar(kGlyphClose)));
        painter->restore();
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int column = index.column();
        const auto choices = m_grid->ChoicesOf(column);
        QWidget *editor = nullptr;
        if (!choices.isEmpty()) {
            auto *combo = new QComboBox(parent);
            for (const auto &choice : choices)
                combo->addItem(choice.second, choice.first);
            // A choice goes into the row as soon as it is made.
            QObject::connect(combo, &QComboBox::activated, combo, [this, combo] {
                // createEditor is const while emitting commitData needs a non-const delegate.
                auto *self = const_cast<EditListDelegate *>(this);
                emit self->commitData(combo);
            });
            editor = combo;
        } else {
            auto *line = new QLineEdit(parent);
            if (m_grid->PadOf(column) == TEditListGrid::padNumber) {
                MakeNumberBox(line, m_grid->DigitRefusalOf(column));
                if (m_grid->MaxDigitsOf(column) > 0) {
                    line->setMaxLength(m_grid->MaxDigitsOf(column));
                    // Qt calls the filter installed last first. Installed after MakeNumberBox,
                    // this one sees the digit while the text is still as it was before the
                    // refusal.
                    line->installEventFilter(new DigitRefusalMark(line)); // before the box's own filter
                }
            } else
                SetImeMode(line, imSHanguel);
            if (m_grid->PadOf(column) != TEditListGrid::padNone) {
                // A persistent index follows its cell when rows are inserted or removed while the
                // editor is open, and turns invalid when the row goes.
                const QPersistentModelIndex cell(index);
                SetGridEditorEvents(
                    line,
                    [grid = m_grid, cell](QWidget *) {
                        // Deferred to the event loop because OpenPad commits and closes the very
                        // editor whose event is being handled here.
                        if (cell.isValid())
                            QTimer::singleShot(0, grid, [grid, cell] { grid->OpenPad(cell); });
                    },
                    {});
            }
            editor = line;
        }
        Q_UNUSED(option);
        return editor;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        const QVariant value = index.data(Qt::EditRole);
        if (auto *combo = qobject_cast<QComboBox *>(editor))
            combo->setCurrentIndex(std::max(0, combo->findData(value.toString())));
        else if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            const QString text = value.toString();
            // The limit has to be set before setText, since QLineEdit cuts text to its maximum
            // length. With a limit of 20, a stored name of 26 characters raises it to 26. Number
            // columns got their limit in createEditor.
            if (m_grid->PadOf(index.column()) != TEditListGrid::padNumber)
                line->setMaxLength(std::max(m_grid->MaxLengthOf(index.column()), int(text.size())));
            line->setText(text);
        }
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            if (combo->currentData().toString() != index.data(Qt::EditRole).toString())
                model->setData(index, combo->currentData(), Qt::EditRole);
        } else if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            const QString text = line->text();
            // Unchanged text is not written, so merely opening and leaving a cell does not count
            // as an edit in the model.
            if (text == index.data(Qt::EditRole).toString() || line->property(kDigitRefusedProperty).toBool())
                return;
            if (m_grid->PadOf(index.column()) == TEditListGrid::padNumber) {
                if (const std::optional<QVariant> number = cellNumber(text))
                    model->setData(index, *number, Qt::EditRole);
            } else
                model->setData(index, text, Qt::EditRole);
        }
    }

private:
    TEditListGrid *m_grid;
};

} // namespace

TEditListGrid::TEditListGrid(QWidget *parent, const QString &name) : TGridView(parent)
{
    setObjectName(name);
    SetCellDelegate(new EditListDelegate(this));
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setMouseTracking(true);
    // Double click is not among the edit triggers, so this handler alone decides: a pad where the
    // column has one, otherwise the editor. edit(index) passes AllEditTriggers and so skips the
    // click wait.
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (PadOf(index.column()) != padNone)
            OpenPad(index);
        else if (index.flags() & Qt::ItemIsEditable)
            edit(index);
    });
}

void TEditListGrid::SetDeleteColumn(int column, bool wholeCell)
{
    m_deleteColumn = column;
    m_deleteWholeCell = wholeCell;
}

namespace {

constexpr int kDeleteMarkInset = 5;

int deleteGlyph()
{
    return QFontMetrics(GarmentCellPaint::RedCrossFont()).horizontalAdvance(QChar(kGlyphClose));
}

} // namespace

int TEditListGrid::DeleteColumnLeast()
{
    // The inverse of DeleteMark: a glyph 14 wide needs 2 * 14 + 1 + 2 * 5 = 39, and taking the
    // insets off again leaves the 29 of the square.
    return 2 * deleteGlyph() + 1 + 2 * kDeleteMarkInset;
}

QRect TEditListGrid::DeleteMark(int row) const
{
    // An empty rectangle contains no point, so a missing column or row can never be hit.
    if (m_deleteColumn < 0 || !model() || row < 0 || row >= model()->rowCount())
        return {};
    const QRect cell = visualRect(model()->index(row, m_deleteColumn))
                           .adjusted(kDeleteMarkInset, kDeleteMarkInset, -kDeleteMarkInset, -kDeleteMarkInset);
    const int glyph = deleteGlyph();
    return QRect(cell.center().x() - glyph, cell.center().y() - glyph, 2 * glyph + 1, 2 * glyph + 1);
}

QRect TEditListGrid::ButtonMark(int row) const
{
    if (m_buttonColumn < 0 || !model() || row < 0 || row >= model()->rowCount())
        return {};
    const QRect cell = visualRect(model()->index(row, m_buttonColumn));
    // A cell of 100 by 30 gives a button of 80 by 26; cells too small for the margins give a zero
    // size rather than a negative one.
    return QRect(cell.left() + 10, cell.top() + 2, std::max(0, cell.width() - 20), std::max(0, cell.height() - 4));
}

bool TEditListGrid::OverMark(const QPoint &point) const
{
    const int column = ShownColumnAt(point.x());
    // The test for >= 0 matters because an unset column is -1 and must not match a point that lies
    // over no column.
    if (column == m_buttonColumn && m_buttonColumn >= 0)
        return ButtonMark(rowAt(point.y())).contains(point);
    return column == m_deleteColumn && m_deleteColumn >= 0 && DeleteMark(rowAt(point.y())).contains(point);
}

void TEditListGrid::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    // The row test keeps the empty area below the last row from counting as a delete cell.
    const bool inDeleteCell = m_deleteWholeCell && m_deleteColumn >= 0 && ShownColumnAt(point.x()) == m_deleteColumn && rowAt(point.y()) >= 0;
    if (event->button() == Qt::LeftButton && (OverMark(point) || inDeleteCell) && !(IsBusy && IsBusy())) {
        const int row = rowAt(point.y());
        const bool button = ShownColumnAt(point.x()) == m_buttonColumn;
        // The action runs after this event is done, as it may remove the row or open a message.
        // Busy is asked again because it can change in between.
        AfterEvent([this, row, button] {
            const auto &action = button ? OnButton : OnRemove;
            if (action && !(IsBusy && IsBusy()))
                action(row);
        });
        // The base class does not see this release, so it cannot also start an edit in the clicked
        // cell.
        event->accept();
        return;
    }
    TGridView::mouseReleaseEvent(event);
}

bool TEditListGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (trigger == SelectedClicked) {
        // The release that ends a double click opens nothing: the double click has its own action.
        if (m_afterDoubleClick || !(editTriggers() & SelectedClicked) || !index.isValid()
            || !(index.flags() & Qt::ItemIsEditable) || !selectionModel()->isSelected(index) || indexWidget(index))
            return false;
        m_clickCell = index;
        m_clickEdit.start(QApplication::doubleClickInterval(), this);
        // True means the click is taken, although the editor only opens when the timer fires.
        return true;
    }
    // Any other trigger, such as a typed key, ends the wait so the timer cannot start a second
    // edit afterwards.
    m_clickEdit.stop();
    return TGridView::edit(index, trigger, event);
}

void TEditListGrid::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_clickEdit.timerId()) {
        TGridView::timerEvent(event);
        return;
    }
    // QBasicTimer repeats until stopped.
    m_clickEdit.stop();
    // Nothing opens if the row was removed or the focus moved to another cell during the wait.
    if (m_clickCell.isValid() && m_clickCell == currentIndex())
        TGridView::edit(m_clickCell, AllEditTriggers, nullptr);
}

void TEditListGrid::mousePressEvent(QMouseEvent *event)
{
    // Qt sends press, release, double click, release. The flag is cleared by the press and set by
    // the double click, so only the last release finds it set.
    m_afterDoubleClick = false;
    m_clickEdit.stop();
    TGridView::mousePressEvent(event);
}

void TEditListGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_afterDoubleClick = true;
    // Cancels the wait that the first release of the double click may have started.
    m_clickEdit.stop();
    TGridView::mouseDoubleClickEvent(event);
}

void TEditListGrid::PostEdit()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget *editor = indexWidget(currentIndex())) {
        // Commit comes before close, since closing alone would drop the typed value. NoHint keeps
        // the view from moving on to another cell.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

int TEditListGrid::MoveTarget(int delta)
{
    // Posted before the current row is read, so the move starts from the row as it stands after
    // the edit. In a list of 5, row 4 with delta 1 gives 5 and returns -1.
    PostEdit();
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return -1;
    const int to = current.row() + delta;
    return to < 0 || to >= model()->rowCount() ? -1 : to;
}

bool TEditListGrid::OpenPad(const QModelIndex &index)
{
    if (!index.isValid() || (IsBusy && IsBusy()))
        return false;
    const Pad pad = PadOf(index.column());
    if (pad == padNone)
        return false;
    try {
        // The answer goes into the model by the cell's index: the keyboard takes the focus, and a
        // cell editor losing it is closed.
        PostEdit();
        if (pad == padKeyboard)
            return EditCellOnKeyboard(this, index, imSHanguel, false, MaxLengthOf(index.column()));
        const int column = index.column();
        // The check the number pad's answer passes: nullopt refuses it, and an empty answer
        // becomes a null value. With a limit of 6, a text of 7 characters is refused even though
        // it reads as a number.
        return EditCellOnNumberKeyboard(this, index, [this, column](const QString &text) -> std::optional<QVariant> {
            const std::optional<QVariant> number = cellNumber(text);
            if (!number || (MaxDigitsOf(column) > 0 && text.size() > MaxDigitsOf(column))) {
                const QString refusal = DigitRefusalOf(column);
                // The column's own refusal text wins; without one a general message is built from
                // the digit limit.
                ShowMessage(refusal.isEmpty() ? NumberEntryError(MaxDigitsOf(column), false) : refusal, 1, 0);
                return std::nullopt;
            }
            return number;
        });
    } catch (const std::exception &e) {
        // An exception ends here as a log entry, so to the caller it looks like a cancelled pad.
        WriteLog(exceptionMessage(e), objectName(), QStringLiteral("CellDblClick"));
        return false;
    }
}
