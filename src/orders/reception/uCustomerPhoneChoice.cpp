/*
 * Shows a customer's mobile numbers as a list with ticks and returns the ticked ones.
 * ShowCustomerPhoneChoice creates the dialog once, reloads it through SetData for each call and
 * reads the ticks when it closes with mrOk. The tick is kept in the first cell of each row under
 * Qt::UserRole, where the drawing delegate, the click handling and GetChoiceList all find it. A
 * click goes from eventFilter as a posted message to event(), which flips the tick unless a load
 * is running.
 */
#include "uCustomerPhoneChoice.h"

#include "uReceptionChoices.h"
#include "uReceptionLook.h"

#include "orders/reception/uReceptionReads.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uShellMessages.h"
#include "foundation/uFunctionPhone.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTableWidget>

TfCustomerPhoneChoice *fCustomerPhoneChoice = nullptr;

using namespace ReceptionLook;

// Registers itself in fCustomerPhoneChoice, which is how ShowCustomerPhoneChoice finds it after a
// bare new. The destructor empties that pointer again, so a later call builds a new dialog.
TfCustomerPhoneChoice::TfCustomerPhoneChoice()
    : TVoDialog(QStringLiteral("fCustomerPhoneChoice"), QStringLiteral("전화번호 선택"))
{
    fCustomerPhoneChoice = this;
    StyleDialog(this, QStringLiteral("전화번호 선택"));
    lblHint = new TVoStaticText(pClient, QStringLiteral("메시지 전송을 위하여 전화번호를 선택해 주시기 바랍니다."));
    lblHint->setObjectName(QStringLiteral("lblHint"));
    lblHint->SetColor(0xFFFFFF);
    cxGrid = ChoiceList(pClient, QStringLiteral("cxGrid"), 3);
    AttachGridDrawing(cxGrid);
    cxGrid->setHorizontalHeaderLabels({QStringLiteral("순번"), QStringLiteral("관계"), QStringLiteral("연락처")});
    cxGrid->setSelectionMode(QAbstractItemView::NoSelection);
    // The delegate asks Ticked for the row's state, so the tick is not stored a second time for
    // drawing.
    cxGrid->setItemDelegate(new TChoiceCellDelegate(cxGrid, [this](int row) { return Ticked(row); }));
    // In a Qt table mouse events arrive at the viewport and not at the table, so the filter is
    // installed there.
    cxGrid->viewport()->installEventFilter(this);
    btnOk = DialogButton(pBottom, QStringLiteral("btnOk"), QStringLiteral("선택"), kOkFace);
    btnClose = DialogButton(pBottom, QStringLiteral("btnClose"), QStringLiteral("취소"), kCloseFace);
    btnOk->OnClick = [this](TVoButton *) { CloseWith(mrOk); };
    btnClose->OnClick = [this](TVoButton *) { CloseWith(mrCancel); };
    setResult(mrCancel);
    FormRealign();
}

TfCustomerPhoneChoice::~TfCustomerPhoneChoice()
{
    if (fCustomerPhoneChoice == this)
        fCustomerPhoneChoice = nullptr;
}

void TfCustomerPhoneChoice::SetData(int ACustomerId_)
{
    ACustomerId = ACustomerId_;
    SelectCustomer();
    FormRealign();
}

// Loads the list with no row ticked. ARun stays true until the method is left by whatever way, and
// event() ignores clicks meanwhile.
void TfCustomerPhoneChoice::SelectCustomer()
{
    const QScopedValueRollback<bool> running(ARun, true);
    // Emptied before the read, so a failed one does not leave the previous customer's numbers to
    // choose from.
    cxGrid->setRowCount(0);
    ReadStep(QStringLiteral("TfCustomerPhoneChoice"), QStringLiteral("SelectCustomer"), [this] {
        const TDBHashMap customer = ReceptionReads::Customer(ACustomerId);
        const QList<TCustomerPhone> phones = MobilePhones(customer);
        cxGrid->setRowCount(int(phones.size()));
        for (int row = 0; row < phones.size(); ++row) {
            // The order must match the headers and the column constants, as GetChoiceList takes
            // the number from the cell at cxPhoneNo.
            const QStringList texts{QString::number(row + 1), phones.at(row).Relation, FormatPhoneNo(phones.at(row).PhoneNo)};
            for (int column = 0; column < texts.size(); ++column) {
                auto *item = new QTableWidgetItem(texts.at(column));
                item->setFlags(Qt::ItemIsEnabled);
                item->setTextAlignment(Qt::AlignCenter);
                cxGrid->setItem(row, column, item);
            }
            cxGrid->item(row, 0)->setData(Qt::UserRole, false);
        }
    });
}

// A negative row or a cell not yet filled counts as not ticked.
bool TfCustomerPhoneChoice::Ticked(int row) const
{
    const QTableWidgetItem *item = row >= 0 ? cxGrid->item(row, 0) : nullptr;
    return item && item->data(Qt::UserRole).toBool();
}

// Returns the numbers as the list shows them, formatted by FormatPhoneNo and from top to bottom.
// Without a tick the result is empty.
QStringList TfCustomerPhoneChoice::GetChoiceList() const
{
    QStringList phones;
    for (int row = 0; row < cxGrid->rowCount(); ++row)
        if (Ticked(row))
            phones << cxGrid->item(row, cxPhoneNo)->text();
    return phones;
}

bool TfCustomerPhoneChoice::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cxGrid->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint at = mouse->position().toPoint();
        const int row = cxGrid->rowAt(at.y()), column = cxGrid->columnAt(at.x());
        // Clicks beside the cells give -1 and are dropped. Column and row share one value: column
        // 1, row 2 becomes 0x10002, from which event() takes the low 16 bits, row 2. A click
        // anywhere in a row therefore counts for that row.
        if (mouse->button() == Qt::LeftButton && row >= 0 && column >= 0)
            PostWindowMessage(this, UM_GRID_MOUSE_UP, (qintptr(column) << 16) | (row & 0xFFFF),
                              (qintptr(at.y()) << 16) | (at.x() & 0xFFFF));
    }
    return TVoDialog::eventFilter(watched, event);
}

bool TfCustomerPhoneChoice::event(QEvent *event)
{
    if (event->type() == TWindowMessageEvent::eventType()) {
        auto *message = static_cast<TWindowMessageEvent *>(event);
        if (message->Message == UM_GRID_MOUSE_UP && !ARun) {
            const int row = int(message->WParam & 0xFFFF);
            // The message arrives later than the click, so the row may be gone by then; a missing
            // cell is ignored.
            if (QTableWidgetItem *item = cxGrid->item(row, 0)) {
                item->setData(Qt::UserRole, !item->data(Qt::UserRole).toBool());
                // The changed data refreshes only the first cell by itself, so the whole viewport
                // is redrawn.
                cxGrid->viewport()->update();
            }
        }
        return true;
    }
    return TVoDialog::event(event);
}

void TfCustomerPhoneChoice::FormRealign()
{
    setFixedSize(ScaleWidth(420), ScaleHeight(360));
    PlaceFrame();
}

// LayoutFrame comes first because the sizes below are read from pClient. With a client height of
// 250 and a hint of 30, the grid starts at 35, is 205 high and leaves 10 free at the bottom.
void TfCustomerPhoneChoice::PlaceFrame()
{
    LayoutFrame(pTitle->height(), pBottom->height());
    PlaceBarButtons(this, {btnClose, btnOk});
    const int side = ScaleWidth(10);
    const int hint = ScaleHeight(30);
    lblHint->setGeometry(side, 5, pClient->width() - 2 * side, hint);
    cxGrid->setGeometry(side, 5 + hint, pClient->width() - 2 * side, pClient->height() - hint - 15);
    cxGrid->horizontalHeader()->setSectionResizeMode(cxSeq, QHeaderView::Fixed);
    cxGrid->setColumnWidth(cxSeq, ScaleWidth(60));
    cxGrid->horizontalHeader()->setSectionResizeMode(cxReleation, QHeaderView::Fixed);
    cxGrid->setColumnWidth(cxReleation, ScaleWidth(100));
    cxGrid->horizontalHeader()->setSectionResizeMode(cxPhoneNo, QHeaderView::Stretch);
}

// Returns the dialog's result and changes phones only on mrOk, so after a cancel the caller still
// has its own list. Ticks from an earlier call are gone, since SetData fills the list anew.
int ShowCustomerPhoneChoice(int customerId, QStringList &phones)
{
    if (!fCustomerPhoneChoice)
        new TfCustomerPhoneChoice;
    TfCustomerPhoneChoice *dialog = fCustomerPhoneChoice;
    dialog->SetData(customerId);
    return ExecDialog(dialog, [&](int closed) {
        if (closed == mrOk)
            phones = dialog->GetChoiceList();
    });
}
