#pragma once

#include "uikit/uGridView.h"
#include "uikit/uImeMode.h"

#include <QBasicTimer>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

// The list of an editor screen (goods, sets, members, charges, attribute names): the shared
// grid with a delete column whose red cross removes the row at once (the hand shows over the
// cross only), drop-down columns, and the on-screen keyboard or number pad on a double click of
// a name or amount cell. The rows live in a TEditListModel; the grid only edits them.
class TEditListGrid : public TGridView
{
    Q_OBJECT
public:
    enum Pad { padNone, padKeyboard, padNumber };

    explicit TEditListGrid(QWidget *parent, const QString &name);
    using TGridView::edit;

    // With `wholeCell` a click anywhere in the delete cell removes its row, not only on the cross.
    void SetDeleteColumn(int column, bool wholeCell = false);
    // The narrowest a delete column holds its cross in: the cross and its inset either side.
    static int DeleteColumnLeast();
    int DeleteColumn() const { return m_deleteColumn; }
    void SetPad(int column, Pad pad) { m_pads.insert(column, pad); }
    Pad PadOf(int column) const { return m_pads.value(column, padNone); }
    // The most digits a number column's editor and pad take; more are refused with the text.
    void SetMaxDigits(int column, int digits, const QString &refusal) { m_maxDigits.insert(column, {digits, refusal}); }
    int MaxDigitsOf(int column) const { return m_maxDigits.value(column).first; }
    // The longest text a name column's editor and keyboard take: they stop typing at it (a longer
    // name stored before keeps its length).
    void SetMaxLength(int column, int length) { m_maxLengths.insert(column, length); }
    int MaxLengthOf(int column) const { return m_maxLengths.value(column, kUnlimitedText); }
    QString DigitRefusalOf(int column) const { return m_maxDigits.value(column).second; }
    void SetChoices(int column, const QList<QPair<QVariant, QString>> &choices) { m_choices.insert(column, choices); }
    QList<QPair<QVariant, QString>> ChoicesOf(int column) const { return m_choices.value(column); }

    // A column whose cells are a filled button with the cell's text; a click on it runs
    // OnButton with the row (nothing runs while the grid is busy).
    void SetButtonColumn(int column, TColor face) { m_buttonColumn = column; m_buttonFace = face; }
    int ButtonColumn() const { return m_buttonColumn; }
    TColor ButtonFace() const { return m_buttonFace; }
    std::function<void(int row)> OnButton;

    // The square around the cross of a row in viewport coordinates, where a click removes it.
    QRect DeleteMark(int row) const;
    // The button of a row in viewport coordinates.
    QRect ButtonMark(int row) const;
    // Opens the cell's pad and writes its answer into the cell; false when cancelled or none.
    bool OpenPad(const QModelIndex &index);
    // Ends an edit in progress so that its value is in the row.
    void PostEdit();
    // The row a move of the focused row by `delta` lands on, the edit in progress posted first;
    // -1 without a focused row or past either end of the list.
    int MoveTarget(int delta);

    // A click on the cross; the owner removes the row (nothing runs while it is busy).
    std::function<void(int row)> OnRemove;
    std::function<bool()> IsBusy;

protected:
    bool OverMark(const QPoint &point) const override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // A click on the chosen cell opens its editor once no double click can follow; a key typed
    // in the meantime opens it at once and is its first character (never swallowed by the wait).
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    QBasicTimer m_clickEdit;
    QPersistentModelIndex m_clickCell;
    bool m_afterDoubleClick = false;
    int m_deleteColumn = -1;
    bool m_deleteWholeCell = false;
    int m_buttonColumn = -1;
    TColor m_buttonFace = 0;
    QHash<int, Pad> m_pads;
    QHash<int, QPair<int, QString>> m_maxDigits;
    QHash<int, int> m_maxLengths;
    QHash<int, QList<QPair<QVariant, QString>>> m_choices;
};
