/*
 * Edits the customer types and their discount rates in a grid and stores the list in one go.
 * Loaded and added rows both pass through addRow, which also fills two hidden columns with the
 * row's index and its delete mark. TypeGridDelegate paints the cells, makes their editors and
 * reports where each delete cell was painted. A click is compared with that place only after the
 * grid has finished with it: eventFilter posts a message and event acts on it. Deleting merely
 * marks and hides a row until btnSaveClick collects the whole grid. ARun keeps clicks and buttons
 * out while loading or saving.
 */
#include "uCustomerTypeSetting.h"

#include "foundation/uShellMessages.h"
#include "uSettingsData.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenLook.h"

#include "foundation/uErrorCode.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uNumberEntry.h"
#include "foundation/uNumberRanges.h"
#include "foundation/uTolviaError.h"
#include "uikit/uFormStyle.h"
#include "uikit/uImeMode.h"
#include "uikit/uCellKeyboard.h"
#include "uikit/uNumberBox.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>

// Set and cleared by the dialog itself; ShowCustomerTypeSetting reads it to decide whether a new
// one is needed.
TfCustomerTypeSetting *fCustomerTypeSetting = nullptr;

using namespace ScreenLook;

namespace {

const QString kUnit = QStringLiteral("TfCustomerTypeSetting");

// Used by the cell editor and by the number keyboard, so both refuse a rate in the same words.
QString rateRefusal()
{
    return NumberRanges::kRate.Refusal(QStringLiteral("고객할인율"));
}

// The number keyboard's answer as the rate cell takes it: its whole number, 0 for nothing typed;
// a rate beyond the rates or with a fraction ("1.5", which the cell would cut to 1) is refused
// with its message and the cell keeps its rate.
std::optional<QVariant> typedRate(const QString &typed)
{
    if (typed.trimmed().isEmpty())
        return QVariant(0);
    const std::optional<qint64> rate = NumberEntry::WholeNumberOf(typed);
    if (!rate || !NumberRanges::kRate.Contains(*rate)) {
        ShowMessage(rateRefusal(), 1);
        return std::nullopt;
    }
    return QVariant(*rate);
}

// Serves the grid in three roles: it paints, it supplies the editors, and it filters those
// editors' events to catch the double click. The dialog is its parent and therefore destroys it.
class TypeGridDelegate : public QStyledItemDelegate
{
public:
    TypeGridDelegate(TfCustomerTypeSetting *owner) : QStyledItemDelegate(owner), m_owner(owner) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.column() != TfCustomerTypeSetting::colDelete) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        painter->save();
        painter->fillRect(option.rect, Qt::white);
        painter->setFont(IconFont(FontPoints()));
        painter->setPen(QColor(0xFF, 0x3B, 0x30));
        // Measured only after the icon font is set, as the width depends on it. The square drawn
        // into is two glyph widths wide around the cell's centre: a glyph of 12 in a cell centred
        // at (30, 20) gets a square of 24 from (18, 8).
        const int glyph = QFontMetrics(painter->font()).horizontalAdvance(QChar(kGlyphClose));
        const QRect rect(option.rect.center().x() - glyph, option.rect.center().y() - glyph, 2 * glyph, 2 * glyph);
        painter->drawText(rect, Qt::AlignCenter, QString(QChar(kGlyphClose)));
        // The whole cell deletes: the cross alone is smaller than a finger.
        m_owner->SetButtonClientRect(index.row(), option.rect);
        painter->restore();
    }

    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base call fills in the text, so the replacement has to follow it. Only the display
        // changes: the model keeps 15 while the cell shows "15%".
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() == TfCustomerTypeSetting::colRate)
            option->text = QLocale(QLocale::Korean).toString(index.data(Qt::EditRole).toLongLong()) + u'%';
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.column() == TfCustomerTypeSetting::colRate) {
            // a plain number box: a spin box's arrows would cover the "%"
            auto *edit = new QLineEdit(parent);
            edit->setFrame(false);
            edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            edit->setMaxLength(NumberRanges::kRate.MaxDigits);
            MakeNumberBox(edit, rateRefusal());
            // The cast is needed because createEditor is const while an event filter must be a
            // non-const object. Without the filter a double click in the open editor would not
            // reach eventFilter below.
            edit->installEventFilter(const_cast<TypeGridDelegate *>(this));
            return edit;
        }
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        editor->installEventFilter(const_cast<TypeGridDelegate *>(this));
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            SetImeMode(line, imSHanguel);
        return editor;
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (index.column() == TfCustomerTypeSetting::colRate) {
            // When the conversion yields no value the cell gets 0, so it holds a number whatever
            // was typed.
            if (auto *edit = qobject_cast<QLineEdit *>(editor))
                model->setData(index, WholeNumberOrZero(edit->text()).value_or(QVariant(0)), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

protected:
    // A double click in a cell editor opens the keyboard of its column on the focused cell; the
    // answer goes into the grid by the cell's index, as the editor is closed meanwhile.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick) {
            try {
                QTableWidget *grid = m_owner->grdType;
                // The index is taken before a keyboard opens, since the editor that received the
                // click may be gone by the time the answer arrives.
                const QModelIndex cell = grid->currentIndex();
                if (!m_owner->Running() && cell.isValid()) {
                    if (cell.column() == TfCustomerTypeSetting::colName)
                        EditCellOnKeyboard(grid, cell, imSHanguel);
                    else if (cell.column() == TfCustomerTypeSetting::colRate)
                        EditCellOnNumberKeyboard(grid, cell, &typedRate);
                }
            } catch (const std::exception &e) {
                // Caught here because an exception must not pass out of a Qt event handler.
                WriteLog(exceptionMessage(e), kUnit, QStringLiteral("CellDblClick"));
            }
            // Consumed even when no keyboard was opened, so the line edit does not also select a
            // word.
            return true;
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

private:
    TfCustomerTypeSetting *m_owner;
};

} // namespace

// The 100 is a starting size for the delete cells' rectangles; addRow and SetButtonClientRect
// enlarge the list when more rows come.
TfCustomerTypeSetting::TfCustomerTypeSetting()
    : TListSettingDialog(QStringLiteral("fCustomerTypeSetting"), QStringLiteral("고객구분 설정")), AButtonClientRect(100)
{
    fCustomerTypeSetting = this;
    pTitle->SetCaption(QStringLiteral("고객구분 설정"));
    // The headings stand in the order of the column constants, the last one, without a title,
    // being the delete mark. The delegate is created before grdType has its value, so it may use
    // the grid only later, when events arrive.
    grdType = MakeListGrid(QStringLiteral("grdType"),
                           {QStringLiteral("삭제"), QStringLiteral("고객구분명"), QStringLiteral("고객할인율"), QStringLiteral("순번"),
                            QString()},
                           new TypeGridDelegate(this));
    // Both columns stay in the model though hidden, so index and delete mark travel with their row
    // until the save reads them.
    grdType->setColumnHidden(colIdx, true);
    grdType->setColumnHidden(colDeleted, true);
    MakeListButtons(QStringLiteral("고객구분 추가"), [this] { btnAddClick(); }, [this] { btnSaveClick(); });
    FormRealign();
}

TfCustomerTypeSetting::~TfCustomerTypeSetting()
{
    // A pointer that already belongs to another dialog is left alone.
    if (fCustomerTypeSetting == this)
        fCustomerTypeSetting = nullptr;
}

void TfCustomerTypeSetting::FormRealign()
{
    // It widens to hold its three buttons.
    LayoutList(grdType, std::max(ScaleWidth(400), 3 * ScaleWidth(125) + 10 + 2 * 10), ScaleHeight(360), {60, 180}, colName);
    // The button bar stands in the dialog's body, its buttons clear of the edges by the grid's
    // margin of 10.
    const int inset = 10;
    pBottom->SetColor(pClient->Color());
    pBottom->setFixedHeight(ScaleHeight(40) + inset);
    // The 20 is the grid's margin of 10 above and below.
    setFixedSize(width(), pTitle->height() + ScaleHeight(360) + 20 + pBottom->height());
    LayoutFrame(pTitle->height(), pBottom->height());
    // Reads the width of the bar, so LayoutFrame has to run before this.
    int x = pBottom->width() - inset;
    // Placed from right to left. Before scaling, three buttons of 125, two gaps of 5 and two
    // margins of 10 need 405; in a bar that wide the buttons start at 270, 140 and 10.
    for (TVoButton *button : {btnClose, btnSave, btnAdd}) {
        x -= ScaleWidth(125);
        button->setGeometry(x, 0, ScaleWidth(125), ScaleHeight(40));
        x -= 5;
    }
}

// A row outside the list, such as the -1 that rowAt gives below the last row, yields an empty
// rectangle, which contains no point.
QRect TfCustomerTypeSetting::ButtonClientRect(int row) const
{
    return row >= 0 && row < AButtonClientRect.size() ? AButtonClientRect[row] : QRect();
}

// Called while a delete cell is painted, so the rectangle is where the cell was last drawn, in the
// viewport's coordinates. A row that has not been painted yet keeps an empty one and cannot be
// hit.
void TfCustomerTypeSetting::SetButtonClientRect(int row, const QRect &rect)
{
    if (row >= AButtonClientRect.size())
        AButtonClientRect.resize(row + 1);
    AButtonClientRect[row] = rect;
}

// Appends one row and fills its five columns. The other methods read these items without testing
// for null, so a row must not enter the grid by another way.
void TfCustomerTypeSetting::addRow(qint64 idx, const QString &name, int rate)
{
    const int row = grdType->rowCount();
    grdType->setRowCount(row + 1);
    // event compares the row with the size of this list, which therefore must not fall behind the
    // row count.
    if (grdType->rowCount() > AButtonClientRect.size())
        AButtonClientRect.resize(grdType->rowCount());
    const auto set = [&](int column, const QVariant &value, bool editable) {
        auto *item = new QTableWidgetItem;
        // Stored under the edit role with its own type, so the save reads back numbers and flags
        // rather than display text.
        item->setData(Qt::EditRole, value);
        item->setFlags(editable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        if (column == colRate)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdType->setItem(row, column, item);
    };
    set(colDelete, QVariant(), false);
    set(colName, name, true);
    set(colRate, rate, true);
    set(colIdx, idx, false);
    set(colDeleted, false, false);
}

void TfCustomerTypeSetting::FirstShow()
{
    // Emptied first, so a repeated showing does not append the list to the old one.
    grdType->setRowCount(0);
    RunGuard running(ARun);
    ShowIngBox(QString());
    // Reports a failed load itself instead of throwing it on, so the wait box is closed in that
    // case too.
    SelectCustomerType();
    CloseIngBox();
}

void TfCustomerTypeSetting::SelectCustomerType()
{
    try {
        for (const TCustomerTypeRow &type : SelectCustomerTypes())
            addRow(type.Idx, type.Name, type.Discount_Rate);
    } catch (const std::exception &e) {
        // Takes out rows added before the failure, so no partial list is left to be saved.
        grdType->setRowCount(0);
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("SelectCustomerType"), 0, e);
    }
}

void TfCustomerTypeSetting::btnAddClick()
{
    // A new row starts with index 0 and rate 0. It exists only in the grid until the save, which
    // refuses it while its name is empty.
    if (!ARun)
        addRow(0, QString(QLatin1String("")), 0);
}

bool TfCustomerTypeSetting::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport sees every kind of event; only its mouse events are read as such.
    const bool mouseEvent = event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease;
    // Positions on the viewport use the same coordinates as the rectangles recorded during
    // painting, so they compare directly.
    if (watched == grdType->viewport() && mouseEvent) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (event->type() == QEvent::MouseMove) {
            const QPoint pos = mouse->position().toPoint();
            const int row = grdType->rowAt(pos.y());
            const bool hand = grdType->columnAt(pos.x()) == colDelete && ButtonClientRect(row).contains(pos);
            grdType->viewport()->setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
        } else if (mouse->button() == Qt::LeftButton) {
            // handled once the grid has finished the click
            const QPoint pos = mouse->position().toPoint();
            const int row = grdType->rowAt(pos.y());
            const int column = grdType->columnAt(pos.x());
            // A click beside the cells gives -1 and is dropped, as a negative number would spoil
            // the packing. Column 2 and row 5 travel as 131077 (2 * 65536 + 5), the point (30, 70)
            // as 4587550 (70 * 65536 + 30).
            if (row >= 0 && column >= 0)
                PostWindowMessage(this, UM_GRID_MOUSE_UP, (qintptr(column) << 16) | row,
                                  (qintptr(pos.y()) << 16) | (pos.x() & 0xFFFF));
        }
    }
    // The event goes on in either case, so the grid still does its own selecting and editing.
    return TVoDialog::eventFilter(watched, event);
}

bool TfCustomerTypeSetting::event(QEvent *event)
{
    if (event->type() == TWindowMessageEvent::eventType()) {
        auto *message = static_cast<TWindowMessageEvent *>(event);
        // ARun is tested on delivery, since a load or save may have begun after the click was
        // posted.
        if (message->Message == UM_GRID_MOUSE_UP && !ARun) {
            const int column = int(message->WParam >> 16);
            const int row = int(message->WParam & 0xFFFF);
            const QPoint pos(int(message->LParam & 0xFFFF), int(message->LParam >> 16));
            // The point has to lie in the rectangle recorded for the row; being in the delete
            // column is not enough.
            if (column == colDelete && row < AButtonClientRect.size() && ButtonClientRect(row).contains(pos)) {
                // The row stays in the grid, so the save still learns of the deletion and the rows
                // after it keep their numbers.
                grdType->item(row, colDeleted)->setData(Qt::EditRole, true);
                grdType->setRowHidden(row, true);
            }
        }
        // Messages of this event type end here, also those that led to nothing.
        return true;
    }
    return TVoDialog::event(event);
}

void TfCustomerTypeSetting::btnSaveClick()
{
    if (ARun)
        return;
    // Marks the dialog busy until Release below, or until the method is left by another way.
    RunGuard running(ARun);
    ShowIngBox(QString());
    btnSave->setFocus(); // a pending cell edit is posted
    QList<TCustomerTypeRow> rows;
    bool valid = true;
    for (int row = 0; row < grdType->rowCount(); ++row) {
        TCustomerTypeRow type;
        type.Idx = grdType->item(row, colIdx)->data(Qt::EditRole).toLongLong();
        const QVariant name = grdType->item(row, colName)->data(Qt::EditRole);
        type.Name = name.toString();
        type.Discount_Rate = grdType->item(row, colRate)->data(Qt::EditRole).toInt();
        type.Deleted = grdType->item(row, colDeleted)->data(Qt::EditRole).toBool();
        // A row marked as deleted needs no name, so an added row can be discarded while still
        // blank.
        if (!type.Deleted && (name.isNull() || type.Name.isEmpty())) {
            // The wait box goes first, so it does not stand in the way of the message.
            CloseIngBox();
            ShowMessage(QStringLiteral("고객 구분명 입력 오류입니다.\\n고객 구분명을 입력해 주시기 바랍니다."), 1);
            grdType->setCurrentCell(row, colName);
            valid = false;
            // Leaves rows incomplete; valid is false by now, so the partial list is not saved.
            break;
        }
        rows.append(type);
    }
    bool saved = false;
    if (valid) {
        try {
            SaveCustomerTypes(rows);
            saved = true;
        } catch (const std::exception &e) {
            // After a failed save the dialog stays open with the entries still in the grid, ready
            // for another try.
            ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("InsertCustomerType"), 0, e);
        }
    }
    CloseIngBox();
    // Lifted before the success message and CloseWith, so the dialog is no longer marked busy when
    // it closes.
    running.Release();
    if (saved) {
        ShowCodeMessage(ErrorCode::Success, 0);
        CloseWith(mrOk);
    }
}

void ShowCustomerTypeSetting()
{
    // The constructor sets the pointer as well and the destructor clears it, so a dialog that was
    // destroyed is made anew here while an existing one is used again.
    if (!fCustomerTypeSetting)
        fCustomerTypeSetting = new TfCustomerTypeSetting;
    fCustomerTypeSetting->exec();
}
