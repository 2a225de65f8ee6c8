/*
 * Edits the pattern, brand and remark lists side by side. Each list frame loads its rows into a
 * model, edits them through a grid and writes them back in a transaction of its own. The outer
 * frame holds the three, lends them its ARun flag through IsBusy, and loads and saves them in the
 * order they stand in `lists`. A failed load goes on to the next list, while a failed save stops
 * the rest.
 */
#include "uBrandSettingFrame.h"

#include "uEditListGrid.h"
#include "uGoodsChanged.h"

#include "foundation/uErrorCode.h"
#include "foundation/uMessageBoxes.h"
#include "uikit/uFormStyle.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenLook.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

using namespace ScreenLook;
using namespace AttributeLists;

namespace {
const QString kUnit = QStringLiteral("TfrmBrandSettingFrame");
constexpr TColor kListButton = 0xBAB513; // #13B5BA

// Gives the routine name reported with an error. The enum value is the row index, so the table has
// to follow the order of TAttributeList: Brand with `save` true reads names[1][1], "SaveBrand".
QString routine(TAttributeList list, bool save)
{
    static const char *const names[3][2] = {{"SelectPattern", "SavePattern"}, {"SelectBrand", "SaveBrand"}, {"SelectRemark", "SaveRemark"}};
    return QString::fromLatin1(names[int(list)][save ? 1 : 0]);
}
} // namespace

// ---- one list

TfAttributeListFrame::TfAttributeListFrame(QWidget *parent, TAttributeList list, const QString &nameCaption,
                                           const QString &addCaption, const QString &name)
    : QWidget(parent), m_list(list)
{
    setObjectName(name);
    QList<TAttributeModel::Column> columns;
    TAttributeModel::Column key{QStringLiteral("순번"), [](const TAttributeRow &r) { return r.Idx ? QVariant(*r.Idx) : QVariant(); }};
    key.Hidden = true;
    columns.append(key);
    columns.append({QStringLiteral("삭제"), [](const TAttributeRow &) { return QVariant(); }, {}, Qt::AlignCenter});
    // A row without a name shows an empty cell. The setter stores a value even for empty text, so
    // only a row that was never edited stays without a name.
    columns.append({nameCaption, [](const TAttributeRow &r) { return r.Name ? QVariant(*r.Name) : QVariant(); },
                    [](TAttributeRow &r, const QVariant &v) { r.Name = v.toString(); }});
    model = new TAttributeModel(columns, this);
    grid = new TEditListGrid(this, name + QStringLiteral("Grid"));
    // Column numbers count the hidden key column: 0 is the key, 1 the cross, 2 the name. The pad,
    // the widths and the cursor in Add rely on the same order, so a column inserted above shifts
    // them all.
    grid->SetDeleteColumn(1);
    grid->SetPad(2, TEditListGrid::padKeyboard);
    grid->setModel(model);
    grid->setColumnHidden(0, true);
    grid->SetColumnWidths({{1, 64, true}, {2, ScaleWidth(160)}}, TGridFit::Widen);
    // The member is looked up at each call, because the owner assigns it after this constructor
    // has run; while it is unset the list counts as not busy.
    grid->IsBusy = [this] { return IsBusy && IsBusy(); };
    grid->OnRemove = [this](int row) { model->Remove(row); };
    btnAdd = ActionButton(this, QStringLiteral("btnAdd"), addCaption, kListButton);
    btnUp = ActionButton(this, QStringLiteral("btnUp"), QStringLiteral("▲"), list == TAttributeList::Pattern ? 0xD69030 : kListButton);
    btnDown = ActionButton(this, QStringLiteral("btnDown"), QStringLiteral("▼"), kListButton);
    for (TVoButton *button : {btnAdd, btnUp, btnDown})
        button->SetFocusEnable(false);
    btnAdd->OnClick = [this](TVoButton *) { Add(); };
    btnUp->OnClick = [this](TVoButton *) { Move(-1); };
    btnDown->OnClick = [this](TVoButton *) { Move(1); };
}

void TfAttributeListFrame::Load()
{
    // SelectAttributes runs before SetRows, so when it raises, the model keeps the rows it had.
    model->SetRows(SelectAttributes(m_list));
}

void TfAttributeListFrame::Save()
{
    // Has to come before Rows() is read, so that a name still being typed is part of the save.
    grid->PostEdit();
    const QList<TAttributeRow> stored = SaveAttributes(m_list, model->Rows());
    // Reached only once the list is committed, as SaveAttributes raises otherwise. Taking the
    // returned rows gives an inserted row its key, so the next save knows it as a stored one.
    for (int i = 0; i < stored.size(); ++i)
        model->Change(i, [&](TAttributeRow &row) { row = stored[i]; });
}

void TfAttributeListFrame::Add()
{
    if (IsBusy && IsBusy())
        return;
    // The new row has neither key nor name; the cursor goes straight to its name cell so that
    // typing can start.
    model->Append(TAttributeRow{});
    grid->setCurrentIndex(model->index(model->Count() - 1, 2));
    grid->setFocus();
}

void TfAttributeListFrame::Move(int delta)
{
    if (IsBusy && IsBusy())
        return;
    // A negative target means there is nowhere to move, and the list stays as it is.
    const int to = grid->MoveTarget(delta);
    if (to < 0)
        return;
    const QModelIndex current = grid->currentIndex();
    // The two rows change places with their keys and names; a row that never got a name keeps
    // none, so the save skips it wherever it stands.
    model->Swap(current.row(), to);
    // The cursor follows the moved row in the same column, so pressing the arrow again moves that
    // row further.
    grid->setCurrentIndex(model->index(to, current.column()));
}

void TfAttributeListFrame::resizeEvent(QResizeEvent *)
{
    // The buttons are placed from the right edge. Unscaled at width 400, the down arrow starts at
    // 365, the up arrow at 325 and the add button at 225, each 5 pixels from its neighbour.
    const int barHeight = ScaleWidth(35), gap = 5, arrow = ScaleWidth(35);
    grid->setGeometry(0, 0, width(), height() - barHeight - gap);
    const int y = height() - barHeight;
    btnDown->setGeometry(width() - arrow, y, arrow, barHeight);
    btnUp->setGeometry(width() - 2 * arrow - gap, y, arrow, barHeight);
    btnAdd->setGeometry(width() - 2 * arrow - 2 * gap - ScaleWidth(95), y, ScaleWidth(95), barHeight);
}

// ---- the three lists with their buttons

TfrmBrandSettingFrame::TfrmBrandSettingFrame(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmBrandSettingFrame"));
    lists[0] = new TfAttributeListFrame(this, TAttributeList::Pattern, QStringLiteral("무늬명"), QStringLiteral("무늬추가"), QStringLiteral("cxGrid01"));
    lists[1] = new TfAttributeListFrame(this, TAttributeList::Brand, QStringLiteral("브랜드명"), QStringLiteral("브랜드추가"), QStringLiteral("cxGrid02"));
    lists[2] = new TfAttributeListFrame(this, TAttributeList::Remark, QStringLiteral("특이사항"), QStringLiteral("특이사항추가"), QStringLiteral("cxGrid03"));
    // While a save runs, the lists refuse to add or move rows.
    for (TfAttributeListFrame *list : lists)
        list->IsBusy = [this] { return ARun; };
    btnOk = ActionButton(this, QStringLiteral("btnOk"), QStringLiteral("저장"), 0x5344DA);    // #DA4453
    btnClose = ActionButton(this, QStringLiteral("btnClose"), QStringLiteral("닫기"), 0xFFAE48); // #48AEFF
    btnOk->OnClick = [this](TVoButton *) { btnOkClick(); };
    btnClose->OnClick = [this](TVoButton *) {
        if (OnClose)
            OnClose();
    };
}

void TfrmBrandSettingFrame::UseSettingsTabLook()
{
    constexpr TColor kGreen = 0x42B073; // #73B042
    for (TfAttributeListFrame *list : lists)
        for (TVoButton *button : {list->btnAdd, list->btnUp, list->btnDown})
            StyleDialogButton(button, kGreen, FontPoints(), true);
    StyleDialogButton(btnOk, 0x5B5FEE, FontPoints(), true);    // #EE5F5B
    StyleDialogButton(btnClose, 0x958E8A, FontPoints(), true); // #8A8E95
}

void TfrmBrandSettingFrame::TableClear()
{
    // Only the grids are emptied, nothing stored. The lists have to be loaded again before a save,
    // because SaveAttributes takes the rows on screen as the whole list.
    for (TfAttributeListFrame *list : lists)
        list->model->SetRows({});
}

void TfrmBrandSettingFrame::SelectLists()
{
    for (TfAttributeListFrame *list : lists) {
        // The try stands inside the loop, so one unreadable list does not keep the others from
        // loading.
        try {
            list->Load();
        } catch (const std::exception &e) {
            CloseIngBox();
            ShowErrorCode(ErrorCode::Failed, kUnit, routine(list->List(), false), 0, e);
        }
    }
}

void TfrmBrandSettingFrame::btnOkClick()
{
    if (ARun)
        return;
    // Two flags, because the lists commit separately. If the patterns are stored and the brands
    // fail, the remarks are not tried: `anySaved` is true and the laundry screens are told, but
    // `saved` is false and OnSaved is not called, so the host stays open.
    bool saved = true, anySaved = false;
    {
        // The guard ends with this block, before OnSaved, which may close the screen that holds
        // ARun.
        RunGuard guard(ARun);
        ShowIngBox(QString());
        for (TfAttributeListFrame *list : lists) {
            try {
                list->Save();
                anySaved = true;
            } catch (const std::exception &e) {
                CloseIngBox();
                ShowErrorCode(ErrorCode::Failed, kUnit, routine(list->List(), true), 0, e);
                saved = false;
                break;
            }
        }
        CloseIngBox();
    }
    if (anySaved)
        NotifyLaundryScreens();
    if (saved && OnSaved)
        OnSaved();
}

void TfrmBrandSettingFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormRealign();
}

void TfrmBrandSettingFrame::FormRealign()
{
    const int w = width(), h = height();
    const int barHeight = ScaleHeight(40), margin = 10, bw = ScaleWidth(125), separator = 20;
    // At width 1000 each list gets (1000 - 40) / 3 = 320 pixels and they start at 0, 340 and 680.
    // A remainder of the division stays free at the right.
    const int listWidth = (w - 2 * separator) / 3;
    const int listHeight = h - barHeight - margin;
    for (int i = 0; i < 3; ++i)
        lists[size_t(i)]->setGeometry(i * (listWidth + separator), 0, listWidth, listHeight);
    const int y = h - barHeight;
    btnClose->setGeometry(w - bw, y, bw, barHeight);
    btnOk->setGeometry(w - 2 * bw - 5, y, bw, barHeight);
}
