/*
 * Shows goods with a price per grade in a grid and hands back the ticked ones with their grade.
 * FillGoods builds the cells and ARows together, so one row index addresses both. A cell click is
 * posted as a window message; event() then updates ARows and repaints, and GetChoiceList later
 * joins ARows with the codes in the hidden columns. TfGoodChoice02 adds the read of a single goods
 * group. Its group must be set before the dialog runs, because FirstShow starts the read, and
 * ShowGoodChoice keeps that order.
 */
#include "uGoodChoice02.h"

#include "uReceptionLook.h"

#include "orders/reception/uReceptionReads.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uShellMessages.h"
#include "routines/uFunctionCharge.h"
#include "foundation/uFunctionText.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QHeaderView>
#include <QScopedValueRollback>
#include <QTableWidget>

TfGoodChoice02 *fGoodChoice02 = nullptr;

using namespace ReceptionLook;

namespace {

// Offsets from the column after the last price, in the order of the last three captions. With the
// group name shown the prices are columns 2 to 5, so hcGoodIdx is column 7.
enum HiddenColumn { hcGroupIdx, hcGoodIdx, hcDefaultService, hcCount };

} // namespace

// AFirstCharge is the column of the first price and fixes the whole layout: the name is always at
// AFirstCharge - 1, and the value 2 also means that column 0 holds the group name.
TGoodChoiceGrid::TGoodChoiceGrid(const QString &formName, const QString &title, bool withGroupName, bool keyByRow)
    : TVoDialog(formName, title), AFirstCharge(withGroupName ? 2 : 1), AKeyByRow(keyByRow)
{
    StyleDialog(this, title);
    QStringList captions;
    if (withGroupName)
        captions << QStringLiteral("상품그룹");
    captions << QStringLiteral("상품명");
    if (withGroupName)
        captions << QStringLiteral("일반가격") << QStringLiteral("고급가격") << QStringLiteral("명품가격") << QStringLiteral("아동가격");
    else
        captions << QStringLiteral("일반금액") << QStringLiteral("고급금액") << QStringLiteral("명품금액") << QStringLiteral("아동금액");
    captions << QStringLiteral("그룹코드") << QStringLiteral("상품코드") << QStringLiteral("기본서비스");
    cxGrid = ChoiceList(pClient, QStringLiteral("cxGrid"), int(captions.size()));
    AttachGridDrawing(cxGrid);
    cxGrid->setHorizontalHeaderLabels(captions);
    cxGrid->setSelectionMode(QAbstractItemView::NoSelection);
    // The delegate asks ARows through these functions, so a changed tick needs a repaint and no
    // change to the cells. The bounds tests cover the moment in FillGoods when the grid already
    // has its new row count and ARows does not.
    cxGrid->setItemDelegate(new TChoiceCellDelegate(
        cxGrid, [this](int row) { return row < ARows.size() && ARows.at(row).Checked; },
        [this](int row) { return row < ARows.size() ? ARows.at(row).GradeColumn : -1; }));
    for (int hidden = 0; hidden < hcCount; ++hidden)
        cxGrid->setColumnHidden(AFirstCharge + kGradeCount + hidden, true);
    cxGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    connect(cxGrid, &QTableWidget::cellClicked, this,
            [this](int row, int column) { PostWindowMessage(this, UM_GRID_CELL_CLICK, row, column); });

    btnOk = DialogButton(pBottom, QStringLiteral("btnOk"), QStringLiteral("선택"), kOkFace);
    btnClose = DialogButton(pBottom, QStringLiteral("btnClose"), QStringLiteral("닫기"), kCloseFace);
    btnOk->OnClick = [this](TVoButton *) { btnOkClick(); };
    btnClose->OnClick = [this](TVoButton *) { CloseWith(mrCancel); };
    setResult(mrCancel);
}

void TGoodChoiceGrid::FillGoods(const TDBHashMapList &rows)
{
    cxGrid->setUpdatesEnabled(false);
    cxGrid->setRowCount(int(rows.size()));
    // A refill drops every earlier tick, and each row starts with the first price as its grade
    // column.
    ARows = QList<TGoodChoiceRow>(rows.size(), TGoodChoiceRow{false, AFirstCharge});
    // The shown text and the raw value are kept apart: a price of 12000 reads "12,000" but stays a
    // number under UserRole, the role GetChoiceList reads for the codes. Cells are enabled only,
    // so they take clicks but cannot be edited. The grid owns the item and deletes the one it
    // replaces.
    const auto put = [this](int row, int column, const QVariant &value, bool amount = false) {
        auto *item = new QTableWidgetItem;
        item->setData(Qt::DisplayRole, amount ? QVariant(FormatAmount(value.toLongLong())) : value);
        item->setData(Qt::UserRole, value);
        item->setTextAlignment(amount ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
        item->setFlags(Qt::ItemIsEnabled);
        cxGrid->setItem(row, column, item);
    };
    for (int row = 0; row < rows.size(); ++row) {
        const TDBHashMap &good = rows.at(row);
        const QString service = good.GetStringDef(QStringLiteral("Default_Service"), QString());
        if (AFirstCharge == 2)
            put(row, 0, good.GetStringDef(QStringLiteral("Group_Name"), QString()));
        put(row, AFirstCharge - 1, good.GetStringDef(QStringLiteral("Name"), QString()));
        for (int grade = 0; grade < kGradeCount; ++grade)
            put(row, AFirstCharge + grade, GetGoodCharge(good, grade, service), true);
        put(row, AFirstCharge + kGradeCount + hcGroupIdx, good.GetIntDef(QStringLiteral("Group_Idx"), 0));
        put(row, AFirstCharge + kGradeCount + hcGoodIdx, good.GetIntDef(QStringLiteral("Idx"), 0));
        put(row, AFirstCharge + kGradeCount + hcDefaultService, QString());
    }
    cxGrid->setUpdatesEnabled(true);
}

bool TGoodChoiceGrid::event(QEvent *event)
{
    if (event->type() == TWindowMessageEvent::eventType()) {
        auto *message = static_cast<TWindowMessageEvent *>(event);
        if (message->Message == UM_GRID_CELL_CLICK) {
            GoodChoiceClick(ARows, int(message->WParam), int(message->LParam), AMultiChoice, AFirstCharge);
            // The click changed ARows and no cell item, so the view would not repaint by itself.
            cxGrid->viewport()->update();
        }
        return true;
    }
    return TVoDialog::event(event);
}

void TGoodChoiceGrid::btnOkClick()
{
    // One ticked row is enough to close with mrOk; with none the dialog stays open after the
    // message.
    for (const TGoodChoiceRow &row : ARows)
        if (row.Checked) {
            CloseWith(mrOk);
            return;
        }
    ShowMessage(QStringLiteral("선택된 상품이 없습니다.\\n등록하실 상품을 선택해 주시기 바랍니다."), 1);
}

QMap<int, THashMap> TGoodChoiceGrid::GetChoiceList() const
{
    QMap<int, THashMap> choice;
    for (int row = 0; row < ARows.size(); ++row) {
        if (!ARows.at(row).Checked)
            continue;
        // The size is taken before the new entry is inserted, so it counts the entries so far.
        // With rows 1 and 4 ticked the keys are 0 and 1, or 1 and 4 when AKeyByRow is set.
        THashMap &entry = choice[AKeyByRow ? row : int(choice.size())];
        entry.Add(QStringLiteral("Good_Idx"), cxGrid->item(row, AFirstCharge + kGradeCount + hcGoodIdx)->data(Qt::UserRole));
        entry.Add(QStringLiteral("Good_Group_Idx"), cxGrid->item(row, AFirstCharge + kGradeCount + hcGroupIdx)->data(Qt::UserRole));
        entry.Add(QStringLiteral("Good_Div"), GoodChoiceGrade(ARows.at(row), AFirstCharge));
    }
    return choice;
}

QRect TGoodChoiceGrid::PlaceBands()
{
    // The bands are laid out before pClient is measured, since the returned area comes from its
    // size. The area is in pClient's own coordinates and therefore starts from 0, 0.
    LayoutFrame(pTitle->height(), pBottom->height());
    PlaceBarButtons(this, {btnClose, btnOk});
    const int pad = ScaleWidth(10);
    return QRect(QPoint(0, 0), pClient->size()).adjusted(pad, pad, -pad, -pad);
}

void TGoodChoiceGrid::PlaceGrid(const QRect &rect)
{
    cxGrid->setGeometry(rect);
    cxGrid->horizontalHeader()->setMinimumSectionSize(ScaleWidth(80));
    cxGrid->horizontalHeader()->setSectionResizeMode(AFirstCharge - 1, QHeaderView::Stretch);
    for (int grade = 0; grade < kGradeCount; ++grade) {
        // The constructor made all columns stretch, and Qt ignores a width set on a stretching
        // column, so the mode changes first. The name column takes what is left: at a scale of 1,
        // a viewport 740 wide leaves it 740 - 4 * 95 = 360.
        cxGrid->horizontalHeader()->setSectionResizeMode(AFirstCharge + grade, QHeaderView::Fixed);
        cxGrid->setColumnWidth(AFirstCharge + grade, ScaleWidth(95));
    }
    if (AFirstCharge == 2) {
        cxGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
        cxGrid->setColumnWidth(0, ScaleWidth(120));
    }
}

TfGoodChoice02::TfGoodChoice02()
    : TGoodChoiceGrid(QStringLiteral("fGoodChoice02"), QStringLiteral("상품선택"), false, false)
{
    // ShowGoodChoice does not keep the pointer from new; it finds the dialog through this global.
    fGoodChoice02 = this;
    setFixedSize(ScaleWidth(760), ScaleHeight(600));
    PlaceFrame();
}

TfGoodChoice02::~TfGoodChoice02()
{
    // Only the registered dialog clears the global, so destroying another instance leaves it
    // valid.
    if (fGoodChoice02 == this)
        fGoodChoice02 = nullptr;
}

void TfGoodChoice02::SetData(int GoodGroupIdx, bool MultiChoice)
{
    AGoodGroupIdex = GoodGroupIdx;
    AMultiChoice = MultiChoice;
}

void TfGoodChoice02::FirstShow()
{
    // Emptied before the read, so goods from an earlier group cannot be ticked in the meantime.
    FillGoods({});
    // A group waiting in gArgs overrides the one from SetData, and clearing Apply makes it count
    // once.
    if (gArgs.Apply) {
        AGoodGroupIdex = gArgs.Good_Group_Idx;
        gArgs.Apply = false;
    }
    SelectGood();
}

void TfGoodChoice02::SelectGood()
{
    if (ARun)
        return;
    // A call arriving while the read is under way returns at the test above. The rollback resets
    // ARun however the function is left.
    const QScopedValueRollback<bool> running(ARun, true);
    ShowIngBox(QString());
    ReadStep(QStringLiteral("TfGoodChoice02"), QStringLiteral("SelectGood"), [this] {
        FillGoods(ReceptionReads::Goods({{QStringLiteral("Group_Idx"), AGoodGroupIdex}, {QStringLiteral("Status"), 0}}));
    });
    CloseIngBox();
}

void TfGoodChoice02::PlaceFrame()
{
    PlaceGrid(PlaceBands());
}

int ShowGoodChoice(int goodGroupIdx, bool multiChoice, QMap<int, THashMap> &choice)
{
    if (!fGoodChoice02)
        new TfGoodChoice02;
    TfGoodChoice02 *dialog = fGoodChoice02;
    // Both values are set on each call because an existing dialog is reused. The caller's map is
    // written on mrOk only; otherwise it keeps what it held.
    dialog->SetData(goodGroupIdx, multiChoice);
    return ExecDialog(dialog, [&](int closed) {
        if (closed == mrOk)
            choice = dialog->GetChoiceList();
    });
}

