#pragma once

#include "uikit/uVoDialog.h"

#include <QRect>
#include <QStringList>

#include <functional>
#include <initializer_list>

class QStyledItemDelegate;
class QTableWidget;

// A settings dialog that edits a list in a grid ("담당자 설정", "고객구분 설정"): the grid over the
// client area, "… 추가", "저장" and "닫기" along the bottom bar, and their layout.
class TListSettingDialog : public TVoDialog
{
    Q_OBJECT
public:
    TVoButton *btnAdd = nullptr, *btnSave = nullptr, *btnClose = nullptr;

    // Where a tap on the row's delete cross deletes it, in the grid's viewport coordinates;
    // empty for a row that cannot be deleted.
    virtual QRect DeleteHitArea(int row) const = 0;

protected:
    using TVoDialog::TVoDialog;

    // The grid of the list on the client area: one column per caption, no row header, the
    // vertical scroll bar always shown, the cells painted by delegate; the dialog watches its
    // viewport and the pointer's moves over it.
    QTableWidget *MakeListGrid(const QString &name, const QStringList &captions, QStyledItemDelegate *delegate);
    // The add button with its caption, "저장" and "닫기" (the dialog closes as cancelled); add and
    // save run on their clicks.
    void MakeListButtons(const QString &addCaption, const std::function<void()> &add, const std::function<void()> &save);
    // Lays the dialog out width wide: the title band, the grid gridHeight high with the design
    // widths of its first columns (the last column takes the rest; where they and the scroll bar
    // do not fit, the column `giving`, a name, gives the difference), the buttons at the bar's right.
    void LayoutList(QTableWidget *grid, int width, int gridHeight, std::initializer_list<int> designWidths, int giving);
};

// The bottom bar's height: its buttons' 40 and the margin under them.
int BottomBarHeight();
// The buttons side by side at the right end of the dialog's bottom bar, in their order, each 125
// wide with 5 between, kept the bar's margin off the dialog's right and bottom edges.
void PlaceBottomButtons(TVoDialog *dialog, std::initializer_list<TVoButton *> buttons);
