#pragma once

#include "uImeMode.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QAbstractItemView;
class QLineEdit;
class QModelIndex;
class QObject;

// The one way a grid cell or a dialog's field opens the on-screen keyboard or the number
// keyboard. Both are modal and take the focus: a grid closes (and frees) a cell editor that
// loses it, and a field's dialog may be closed under the keyboard by a message or a timer. So the
// answer never goes into the editor: a cell's goes into the model at the cell's index (if the row
// is still there), a field's into the field only while it still exists.

// What a number keyboard's input becomes in the cell; nullopt refuses it and the cell keeps
// its value.
using TCellNumber = std::function<std::optional<QVariant>(const QString &typed)>;

// The on-screen keyboard on the text of the cell `index` of `view` in the input mode, stopping at
// `maxLength` characters (a longer text of the cell keeps its length). An open editor of the cell
// is committed and closed first, so what was typed into it counts and no editor lives while the
// keyboard is open. On "입력" the text goes into the model (EditRole); true when it did.
bool EditCellOnKeyboard(QAbstractItemView *view, const QModelIndex &index, TImeMode mode, bool masked = false,
                        int maxLength = kUnlimitedText);
// The same with the number keyboard; `value` turns its input into the cell's value.
bool EditCellOnNumberKeyboard(QAbstractItemView *view, const QModelIndex &index, const TCellNumber &value);
// The integer of the input, 0 when it is no number (a rate, a count).
std::optional<QVariant> WholeNumberOrZero(const QString &typed);

// The on-screen keyboard on the field's text (or on `start`: an empty one for a password) in the
// input mode, stopping at the field's maximum length; on "입력" the text replaces the field's, cut
// to that length, if the field still exists. True when it did.
bool EditFieldOnKeyboard(QLineEdit *field, TImeMode mode, bool masked = false,
                         const std::optional<QString> &start = std::nullopt);
// The number keyboard on the field's text (or on `start`, the text as the keyboard takes it, a
// tag's without its dashes); on "입력" the input, shaped by `shape` when given, replaces the
// field's text if the field still exists. A number box takes it only as OfferNumberText does
// (digits that fit, a decimal point where it takes one), else keeps its text and shows its entry
// error. True when the text went in.
bool EditFieldOnNumberKeyboard(QLineEdit *field, const std::function<QString(const QString &typed)> &shape = {},
                               const std::optional<QString> &start = std::nullopt);

class QPlainTextEdit;

// The number keyboard titled `caption` ("숫자입력" when empty) on a text the caller holds, a value
// of no field; true with the input on "입력", the text untouched otherwise.
bool EditTextOnNumberKeyboard(QString &text, const QString &caption = {});
// What a keyboard's input does to the row of a model whose rows the screen's own operations edit
// (not setData): `row` is the row's number when "입력" is tapped.
using TRowAnswer = std::function<void(int row, const QString &typed)>;
// The on-screen keyboard on `text`, a text of the row of `index`; on "입력" `take` gets the input,
// only if the row (and its model) is still there: rows removed or the model reset while the
// keyboard is open drop it. True when it did.
bool EditRowOnKeyboard(const QModelIndex &index, const QString &text, TImeMode mode, const TRowAnswer &take);
// The same with the number keyboard titled `caption`.
bool EditRowOnNumberKeyboard(const QModelIndex &index, const QString &text, const QString &caption, const TRowAnswer &take);
// The on-screen keyboard on a memo's text; on "입력" the text replaces the memo's if it still exists.
bool EditMemoOnKeyboard(QPlainTextEdit *memo, TImeMode mode);

// A value that stands in no field (an amount of the balance to use) is asked of its `owner`, the
// dialog or screen it belongs to: the keyboard's input is given only when "입력" was tapped and
// the owner still exists.
std::optional<QString> AskOnNumberKeyboard(const QObject *owner, const QString &start);
// The same on the on-screen keyboard in the input mode (a message's text).
std::optional<QString> AskOnKeyboard(const QObject *owner, const QString &start, TImeMode mode, bool masked = false);

// The on-screen keyboard in its customer-search form: the typed text and the chosen search kind.
struct TKeyboardSearch
{
    QString Text;
    int SearchDiv = 0;
};
// Opened empty in the input mode with the shop's search kind chosen; the search, when "입력" was
// tapped and the owner still exists.
std::optional<TKeyboardSearch> SearchOnKeyboard(const QObject *owner, TImeMode mode);
