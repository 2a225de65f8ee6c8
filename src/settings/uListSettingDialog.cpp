/*
 * Builds and lays out the frame shared by the list-editing dialogs. A derived dialog creates its
 * grid with MakeListGrid and its buttons with MakeListButtons, and both must exist before
 * LayoutList, which sizes them and fixes the dialog's size. The two free functions at the end
 * share kBarMargin, so the bar's height and the buttons inside it agree.
 */
#include "uListSettingDialog.h"

#include "foundation/uMessageBoxes.h"
#include "uikit/uFormStyle.h"
#include "uikit/uGridView.h"
#include "uikit/uScreenLook.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <iterator>

using namespace ScreenLook;

QTableWidget *TListSettingDialog::MakeListGrid(const QString &name, const QStringList &captions, QStyledItemDelegate *delegate)
{
    auto *grid = new QTableWidget(0, int(captions.size()), pClient);
    grid->setObjectName(name);
    grid->setHorizontalHeaderLabels(captions);
    grid->verticalHeader()->hide();
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Qt does not take ownership of an item delegate, so the caller must keep it alive as long as
    // the grid uses it.
    grid->setItemDelegate(delegate);
    grid->setMouseTracking(true);
    // Mouse events of a table arrive at its viewport, so the filter goes there and not on the
    // grid.
    grid->viewport()->installEventFilter(this);
    return grid;
}

void TListSettingDialog::MakeListButtons(const QString &addCaption, const std::function<void()> &add,
                                         const std::function<void()> &save)
{
    btnAdd = ActionButton(pBottom, QStringLiteral("btnAdd"), addCaption, kCloseColor);
    btnSave = ActionButton(pBottom, QStringLiteral("btnSave"), QStringLiteral("저장"), kSaveColor);
    btnClose = ActionButton(pBottom, QStringLiteral("btnClose"), QStringLiteral("닫기"), kCloseColor);
    // The callbacks are captured by value, so the caller may pass temporaries; whatever they refer
    // to must outlive the button.
    btnAdd->OnClick = [add](TVoButton *) { add(); };
    btnSave->OnClick = [save](TVoButton *) { save(); };
    btnClose->OnClick = [this](TVoButton *) { CloseWith(mrCancel); };
}

void TListSettingDialog::LayoutList(QTableWidget *grid, int width, int gridHeight, std::initializer_list<int> designWidths,
                                    int giving)
{
    StyleTitleBand(pTitle, btnSysClose, kDialogTitleColor, ScaleHeight(35));
    grid->setFont(TextFont(FontPoints()));
    grid->verticalHeader()->setDefaultSectionSize(ScaleHeight(35));
    grid->horizontalHeader()->setFixedHeight(ScaleHeight(35));
    grid->setGeometry(10, 10, width - 20, gridHeight);
    QList<int> widths;
    for (int designWidth : designWidths)
        widths << ScaleWidth(designWidth);
    SetColumnsWithin(grid, widths, giving);
    grid->horizontalHeader()->setStretchLastSection(true);
    pBottom->setFixedHeight(BottomBarHeight());
    // The 20 is the grid's margin of 10 above and below. With a title of 35, a grid of 400 and a
    // bar of 50 the dialog is 505 high.
    setFixedSize(width, pTitle->height() + gridHeight + 20 + pBottom->height());
    LayoutFrame(pTitle->height(), pBottom->height());
    btnSysClose->setGeometry(pTitle->width() - pTitle->height(), 0, pTitle->height(), pTitle->height());
    // Comes last because the buttons are placed from the bar's final width and height.
    PlaceBottomButtons(this, {btnAdd, btnSave, btnClose});
}

namespace {
// As the grid keeps from the dialog's sides.
constexpr int kBarMargin = 10;
} // namespace

int BottomBarHeight()
{
    return ScaleHeight(40) + kBarMargin;
}

void PlaceBottomButtons(TVoDialog *dialog, std::initializer_list<TVoButton *> buttons)
{
    const int w = ScaleWidth(125);
    int x = dialog->pBottom->width() - kBarMargin;
    // Runs from the last button to the first, so the last one listed ends up rightmost. For a bar
    // 600 wide and buttons of 125, the three start at 465, 335 and 205.
    for (auto it = std::rbegin(buttons); it != std::rend(buttons); ++it) {
        x -= w;
        (*it)->setGeometry(x, 0, w, dialog->pBottom->height() - kBarMargin);
        x -= 5;
    }
}
