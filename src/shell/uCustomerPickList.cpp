/*
 * Lets the user pick one customer out of several search hits and hands the id back to the caller.
 * ShowCustomerPickList uses an installed function if there is one, otherwise it fills one reused
 * dialog and runs it modally. The choice travels from the id stored in the grid through AId to the
 * reader given to ExecAndRead. The notification handle travels through gArgs, which the caller
 * fills before the list is shown, because FirstShow takes the handle over and clears gArgs.
 */
#include "uCustomerPickList.h"

#include "uShellLook.h"

#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uFunctionPhone.h"
#include "uikit/uChildForms.h"
#include "uikit/uCss.h"
#include "uikit/uFormStyle.h"
#include "uikit/uGridView.h"
#include "uikit/uScreenLook.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTableWidget>

// The constructor sets this pointer and the destructor clears it, so ShowCustomerPickList builds a
// new dialog after the old one was destroyed.
TfCustomer03 *fCustomer03 = nullptr;

namespace {

TCustomerPickList &installed()
{
    // A function-local static is constructed on the first call, so a pick list can be installed
    // without depending on the order in which globals are initialized.
    static TCustomerPickList pickList;
    return pickList;
}

QString text(const TDBHashMap &row, const char *key)
{
    return row.GetStringDef(QString::fromLatin1(key), QString());
}

} // namespace

void SetCustomerPickList(TCustomerPickList pickList)
{
    installed() = std::move(pickList);
}

int ShowCustomerPickList(const TDBHashMapList &rows, int &customerId)
{
    // An empty std::function tests false, so installing an empty one brings the dialog back.
    if (installed())
        return installed()(rows, customerId);
    if (!fCustomer03)
        fCustomer03 = new TfCustomer03;
    TfCustomer03 *dialog = fCustomer03;
    // The dialog survives between calls, so its rows have to be replaced before each run.
    dialog->SetTableData(rows);
    int chosen = 0;
    const int result = dialog->ExecAndRead([&] { chosen = dialog->GetCustomerId(); });
    // With the dialog, customerId is written for mrOk alone; after a cancel or mrYes the caller's
    // value stays as it was.
    if (result == mrOk)
        customerId = chosen;
    return result;
}

TfCustomer03::TfCustomer03()
    : TVoDialog(QStringLiteral("fCustomer03"), QStringLiteral("고객조회"))
{
    fCustomer03 = this;
    pTitle->SetCaption(QStringLiteral("고객조회"));
    cxTable01 = new QTableWidget(0, colCount, pClient);
    cxTable01->setObjectName(QStringLiteral("cxTable01"));
    AttachGridDrawing(cxTable01);
    cxTable01->setHorizontalHeaderLabels({QStringLiteral("고객번호"), QStringLiteral("고객명"), QStringLiteral("상태"),
                                          QStringLiteral("휴대폰"), QStringLiteral("연락처1"), QStringLiteral("주소"),
                                          QStringLiteral("연락처2"), QStringLiteral("연락처3")});
    cxTable01->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxTable01->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cxTable01->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Qt delivers the mouse events of a scroll area to its viewport, so the filter has to sit
    // there and not on the table itself.
    cxTable01->viewport()->installEventFilter(this);
    SetGridEmptyText(cxTable01);
    connect(cxTable01, &QTableWidget::cellDoubleClicked, this, [this] { ADoubleClick = true; });
    btnNew = ScreenLook::ActionButton(pBottom, QStringLiteral("btnNew"), QStringLiteral("신규고객등록"), Hex(0x73B042));
    btnOk = ScreenLook::ActionButton(pBottom, QStringLiteral("btnOk"), QStringLiteral("선택"), Hex(0xEE5F5B));
    btnClose = ScreenLook::ActionButton(pBottom, QStringLiteral("btnClose"), QStringLiteral("닫기"), Hex(0x8A8E95));
    // Each button's own up colour is passed back in, so the common dialog style keeps the three
    // colours given above.
    for (TVoButton *button : {btnNew, btnOk, btnClose})
        StyleDialogButton(button, button->UpColor(), ScreenLook::FontPoints(), true);
    btnOk->OnClick = [this](TVoButton *) { btnOkClick(); };
    btnNew->OnClick = [this](TVoButton *) { btnNewClick(); };
    btnClose->OnClick = [this](TVoButton *) { CloseWith(mrCancel); };
    // The layout comes last because it positions the grid and all three buttons, which must exist
    // by then.
    FormRealign();
}

TfCustomer03::~TfCustomer03()
{
    // The check keeps the pointer intact if it already refers to another instance.
    if (fCustomer03 == this)
        fCustomer03 = nullptr;
}

void TfCustomer03::FormRealign()
{
    StyleTitleBand(pTitle, btnSysClose, Hex(0x4F5768), ScaleHeight(35));
    const int width = ScaleWidth(950), margin = 10, bar = ScaleHeight(40);
    // Room for the header and ten rows, plus 2 pixels; longer lists scroll.
    const int gridHeight = TGrid::GetHeaderHeight() + 10 * TGrid::GetRowHeight() + 2;
    pBottom->setFixedHeight(bar + 2 * margin);
    setFixedSize(width, pTitle->height() + gridHeight + 2 * margin + pBottom->height());
    LayoutFrame(pTitle->height(), pBottom->height());
    btnSysClose->setGeometry(width - pTitle->height(), 0, pTitle->height(), pTitle->height());
    cxTable01->setGeometry(margin, margin, width - 2 * margin, gridHeight);
    const int buttonWidth = ScaleWidth(125);
    btnNew->setGeometry(margin, margin, buttonWidth, bar);
    btnClose->setGeometry(width - margin - buttonWidth, margin, buttonWidth, bar);
    // The right-hand buttons are placed from the edge inwards. With unscaled sizes btnClose starts
    // at 950 - 10 - 125 = 815 and btnOk at 815 - 5 - 125 = 685.
    btnOk->setGeometry(btnClose->x() - 5 - buttonWidth, margin, buttonWidth, bar);
}

// Drops the id of the previous run and keeps the caller's handle, or 0 when gArgs was not marked
// as applied. Since gArgs is cleared here, btnNewClick has to fill it again from AEventHandler.
void TfCustomer03::FirstShow()
{
    AId = 0;
    AEventHandler = 0;
    if (gArgs.Apply)
        AEventHandler = gArgs.EventHandler;
    ClearArgs(gArgs);
}

void TfCustomer03::SetTableData(const TDBHashMapList &rows)
{
    cxTable01->clearContents();
    cxTable01->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const TDBHashMap &row = rows.at(r);
        // The table owns the items and deletes the one it replaces.
        const auto put = [&](int column, const QString &value) { cxTable01->setItem(r, column, new QTableWidgetItem(value)); };
        put(cxId, QString::number(row.GetIntDef(QStringLiteral("Id"), 0)));
        // The id is kept as a number beside its text, so btnOkClick needs no parsing. The item
        // exists only after the put above.
        cxTable01->item(r, cxId)->setData(Qt::UserRole, row.GetIntDef(QStringLiteral("Id"), 0));
        cxTable01->item(r, cxId)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        put(cxName, text(row, "Name"));
        // Status 9 alone reads as withdrawn; any other value, and a missing one through the
        // default 0, reads as joined.
        put(cxStatus, row.GetIntDef(QStringLiteral("Status"), 0) == 9 ? QStringLiteral("탈퇴") : QStringLiteral("가입"));
        cxTable01->item(r, cxStatus)->setTextAlignment(Qt::AlignCenter);
        put(cxPhoneNo, FormatPhoneNo(text(row, "Phone_No")));
        put(cxTelNo01, FormatPhoneNo(text(row, "Tel_No01")));
        // Trimming removes the joining space when one of the two address parts is empty.
        put(cxAddress, (text(row, "Zip_Address") + u' ' + text(row, "Address")).trimmed());
        put(cxTelNo02, FormatPhoneNo(text(row, "Tel_No02")));
        put(cxTelNo03, FormatPhoneNo(text(row, "Tel_No03")));
    }
}

void TfCustomer03::btnOkClick()
{
    // The mark is used up first, so it does not linger when the message below leaves the dialog
    // open.
    ADoubleClick = false;
    const QList<QTableWidgetItem *> chosen = cxTable01->selectedItems();
    if (chosen.isEmpty()) {
        ShowMessage(QStringLiteral("선택된 고객이 없습니다\\n처리하실 고객을 선택해 주시기 바랍니다."), 1);
        return;
    }
    // The row of the first selected cell decides; id and name are then read from their own
    // columns, whichever cell was clicked.
    const int row = chosen.first()->row();
    AId = cxTable01->item(row, cxId)->data(Qt::UserRole).toInt();
    AName = cxTable01->item(row, cxName)->text();
    CloseWith(mrOk);
}

// Leaves the list for the new-customer screen. The handle saved by FirstShow goes back into gArgs
// before the screen is created, and mrYes tells the caller that a screen is already opening.
void TfCustomer03::btnNewClick()
{
    ClearArgs(gArgs);
    gArgs.Apply = true;
    gArgs.EventHandler = AEventHandler;
    CloseWith(mrYes);
    CreateChildForm(QStringLiteral("fCustomer02"), true);
}

// A double click only marks the row; the left-button release after it chooses, so the row
// under the pointer is chosen once the grid has selected it.
bool TfCustomer03::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cxTable01->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // Qt sends press, release, double click, release. The first release finds no mark, the
        // second finds the one set by cellDoubleClicked and chooses; the release of another button
        // drops the mark.
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && ADoubleClick)
            btnOkClick();
        else
            ADoubleClick = false;
    }
    return TVoDialog::eventFilter(watched, event);
}
