// The keyboards opened from a grid cell or a dialog's field, their answers written by index or
// through a guarded pointer.
#include "uCellKeyboard.h"

#include "foundation/uMessageBoxes.h"

#include "uKeyboard.h"
#include "uNumberBox.h"
#include "uNumberKeyboard.h"
#include "uScreenLook.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPersistentModelIndex>
#include <QPointer>

namespace {

// Commits and closes the cell's open editor; the cell's text afterwards.
QString closeEditorOf(QAbstractItemView *view, const QModelIndex &index)
{
    // Null when the cell has no open editor; the model's text is then read as it stands.
    if (QWidget *editor = view->indexWidget(index)) {
        if (QAbstractItemDelegate *delegate = view->itemDelegateForIndex(index)) {
            // The commit has to come before the close, so that the typed text is in the model when
            // it is read below.
            emit delegate->commitData(editor);
            emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
    return index.data(Qt::EditRole).toString();
}

// Writes the value into the model at the cell, if the view and the row are still there.
bool writeCell(const QPointer<QAbstractItemView> &view, const QPersistentModelIndex &cell, const QVariant &value)
{
    // Both can fail after the modal keyboard: the view may have been destroyed, and a persistent
    // index turns invalid when its row is removed. If the row only moved, the index has followed
    // it.
    if (!view || !cell.isValid())
        return false;
    return view->model()->setData(cell, value, Qt::EditRole);
}

} // namespace

bool EditCellOnKeyboard(QAbstractItemView *view, const QModelIndex &index, TImeMode mode, bool masked, int maxLength)
{
    if (!view || !index.isValid())
        return false;
    // Made before the commit and the keyboard, so that it tracks the row through both.
    const QPersistentModelIndex cell(index);
    const QPointer<QAbstractItemView> guarded(view);
    QString text = closeEditorOf(view, index);
    // A cancel doesn't undo the commit: text typed into an open editor stays in the cell.
    if (!ScreenLook::EditOnKeyboard(text, mode, masked, maxLength))
        return false;
    return writeCell(guarded, cell, text);
}

bool EditCellOnNumberKeyboard(QAbstractItemView *view, const QModelIndex &index, const TCellNumber &value)
{
    if (!view || !index.isValid())
        return false;
    const QPersistentModelIndex cell(index);
    const QPointer<QAbstractItemView> guarded(view);
    QString text = closeEditorOf(view, index);
    if (!EditOnNumberKeyboard(text))
        return false;
    const std::optional<QVariant> taken = value(text);
    // Tests whether there is a value, not what it is, so a 0 is written and only nullopt keeps the
    // cell.
    return taken && writeCell(guarded, cell, *taken);
}

std::optional<QVariant> WholeNumberOrZero(const QString &typed)
{
    bool ok = false;
    // Read as a double so that decimals count too; the cast below drops the fraction, 12.7
    // becoming 12 and -3.9 becoming -3.
    const double number = typed.trimmed().toDouble(&ok);
    // A number unequal to itself is NaN. The range test keeps the cast to int defined: 3000000000
    // gives 0.
    if (!ok || number != number || number > 2147483647.0 || number < -2147483648.0)
        return QVariant(0);
    return QVariant(int(number));
}

bool EditFieldOnKeyboard(QLineEdit *field, TImeMode mode, bool masked, const std::optional<QString> &start)
{
    if (!field)
        return false;
    const QPointer<QLineEdit> guarded(field);
    QString text = start ? *start : field->text();
    // The field is tested again after the keyboard has closed, since it may have been destroyed
    // meanwhile. Its maximum length is read before the keyboard opens.
    if (!ScreenLook::EditOnKeyboard(text, mode, masked, guarded->maxLength()) || !guarded)
        return false;
    guarded->setText(text.left(guarded->maxLength()));
    return true;
}

bool EditFieldOnNumberKeyboard(QLineEdit *field, const std::function<QString(const QString &typed)> &shape,
                               const std::optional<QString> &start)
{
    if (!field)
        return false;
    const QPointer<QLineEdit> guarded(field);
    QString text = start ? *start : field->text();
    if (!EditOnNumberKeyboard(text) || !guarded)
        return false;
    // Shaped before the number box check, so the box judges the final text and not the raw input.
    const QString answer = shape ? shape(text) : text;
    // A number box takes the answer as it takes typed digits: refused whole with its entry
    // error, never cut to its length.
    if (IsNumberBox(guarded))
        return OfferNumberText(guarded, answer);
    guarded->setText(answer);
    return true;
}

bool EditTextOnNumberKeyboard(QString &text, const QString &caption)
{
    TfNumberKeyboard *keyboard = fNumberKeyboard ? fNumberKeyboard : new TfNumberKeyboard;
    // The title has to be set on the keyboard first, as the call below passes only the text.
    keyboard->SetCaption(caption.isEmpty() ? QStringLiteral("숫자입력") : caption);
    return EditOnNumberKeyboard(text);
}

namespace {

// Hands the input to `take` with the row's number as it is now, if the row is still there.
bool answerRow(const QPersistentModelIndex &row, const QString &typed, const TRowAnswer &take)
{
    if (!row.isValid())
        return false;
    // The row number is read only now: if a row above was removed while the keyboard was open, row
    // 5 arrives as 4.
    take(row.row(), typed);
    return true;
}

} // namespace

bool EditRowOnKeyboard(const QModelIndex &index, const QString &text, TImeMode mode, const TRowAnswer &take)
{
    if (!index.isValid())
        return false;
    const QPersistentModelIndex row(index);
    QString typed = text;
    // The && keeps the callback from running after a cancel.
    return ScreenLook::EditOnKeyboard(typed, mode, false, kUnlimitedText) && answerRow(row, typed, take);
}

bool EditRowOnNumberKeyboard(const QModelIndex &index, const QString &text, const QString &caption, const TRowAnswer &take)
{
    if (!index.isValid())
        return false;
    const QPersistentModelIndex row(index);
    QString typed = text;
    // The keyboard edits a copy, so the caller's text changes only through the callback.
    return EditTextOnNumberKeyboard(typed, caption) && answerRow(row, typed, take);
}

bool EditMemoOnKeyboard(QPlainTextEdit *memo, TImeMode mode)
{
    if (!memo)
        return false;
    const QPointer<QPlainTextEdit> guarded(memo);
    QString text = memo->toPlainText();
    if (!ScreenLook::EditOnKeyboard(text, mode, false, kUnlimitedText) || !guarded)
        return false;
    // Replacing the whole text also clears the memo's undo history.
    guarded->setPlainText(text);
    return true;
}

std::optional<QString> AskOnNumberKeyboard(const QObject *owner, const QString &start)
{
    // The owner serves only as a sign of life and is not otherwise used. A null owner counts as
    // gone, so the result would be nullopt whatever was typed.
    const QPointer<const QObject> guarded(owner);
    QString text = start;
    if (!EditTextOnNumberKeyboard(text) || !guarded)
        return std::nullopt;
    return text;
}

std::optional<QString> AskOnKeyboard(const QObject *owner, const QString &start, TImeMode mode, bool masked)
{
    // Follows the same rule as AskOnNumberKeyboard: the owner must exist both before and after the
    // keyboard.
    const QPointer<const QObject> guarded(owner);
    QString text = start;
    if (!ScreenLook::EditOnKeyboard(text, mode, masked, kUnlimitedText) || !guarded)
        return std::nullopt;
    return text;
}

std::optional<TKeyboardSearch> SearchOnKeyboard(const QObject *owner, TImeMode mode)
{
    const QPointer<const QObject> guarded(owner);
    if (!fKeyboard)
        fKeyboard = new TfKeyboard;
    // A local copy, so that the handler and exec use the same object even if the shared pointer
    // changes while the keyboard is open.
    TfKeyboard *keyboard = fKeyboard;
    keyboard->SetData(QString(), mode, true);
    std::optional<TKeyboardSearch> search;
    // The keyboard frees itself once it closes: its answer is read as it accepts.
    const QMetaObject::Connection taken = QObject::connect(keyboard, &QDialog::accepted, [&search, keyboard] {
        // Runs inside exec, while the keyboard's fields still exist; after exec only the copied
        // search may be used.
        search = TKeyboardSearch{keyboard->edInputText->text(), keyboard->SearchDiv()};
    });
    const int result = keyboard->exec();
    // The handler writes to the local search by reference, so the connection must not outlive this
    // function.
    QObject::disconnect(taken);
    // The search is handed out only if the dialog ended with mrOk and the owner survived it.
    if (result != mrOk || !guarded)
        return std::nullopt;
    return search;
}
