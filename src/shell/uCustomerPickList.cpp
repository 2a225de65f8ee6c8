#include "uCustomerPickList.h"

#include "uShellLook.h"

#include "routines/uFunctionPhone.h"
#include "foundation/uMessageBoxes.h"
#include "uikit/uChildForms.h"
#include "uikit/uFormStyle.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

TCustomerPickList &installed()
{
    static TCustomerPickList pickList;
    return pickList;
}

} // namespace

void SetCustomerPickList(TCustomerPickList pickList)
{
    installed() = std::move(pickList);
}

int ShowCustomerPickList(const TDBHashMapList &rows, int &customerId)
{
    if (installed())
        return installed()(rows, customerId);
    TfCustomerPickList dialog;
    dialog.SetTableData(rows);
    const int result = dialog.exec();
    if (result == mrOk)
        customerId = dialog.GetCustomerId();
    return result;
}

TfCustomerPickList::TfCustomerPickList()
{
    setObjectName(QStringLiteral("fCustomer03"));
    setWindowTitle(QStringLiteral("고객 선택"));
    SetFormStyle(this);
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("고객 선택"), this);
    title->setFont(TextFont(12, true));
    title->setStyleSheet(QStringLiteral("color: white; background: #015FA9; padding: 8px"));
    MakeDragHandle(title);
    grdCustomer = new QTableWidget(0, 3, this);
    grdCustomer->setObjectName(QStringLiteral("grdCustomer"));
    grdCustomer->setHorizontalHeaderLabels({QStringLiteral("고객번호"), QStringLiteral("고객명"), QStringLiteral("전화번호")});
    grdCustomer->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdCustomer->setSelectionMode(QAbstractItemView::SingleSelection);
    grdCustomer->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCustomer->horizontalHeader()->setStretchLastSection(true);
    grdCustomer->verticalHeader()->hide();
    auto *buttons = new QHBoxLayout;
    auto *ok = ShellButton(this, QStringLiteral("btnOk"), QStringLiteral("확인"), Hex(0xEE5F5B), 11, true);
    auto *add = ShellButton(this, QStringLiteral("btnCustomerAdd"), QStringLiteral("신규고객등록"), Hex(0x3B9DDA), 11);
    auto *close = ShellButton(this, QStringLiteral("btnClose"), QStringLiteral("닫기"), Hex(0x8A8E95), 11);
    for (TVoButton *button : {ok, add, close}) {
        button->setFixedHeight(40);
        buttons->addWidget(button);
    }
    layout->addWidget(title);
    layout->addWidget(grdCustomer, 1);
    layout->addLayout(buttons);
    ok->OnClick = [this](TVoButton *) {
        if (GetCustomerId() > 0)
            done(mrOk);
    };
    connect(grdCustomer, &QTableWidget::cellDoubleClicked, this, [this] { done(mrOk); });
    add->OnClick = [this](TVoButton *) {
        // gArgs already names the window to notify; the new-customer screen takes it over.
        CreateChildForm(QStringLiteral("fCustomer02"), true);
        done(mrYes);
    };
    close->OnClick = [this](TVoButton *) { done(mrCancel); };
    resize(560, 420);
}

void TfCustomerPickList::SetTableData(const TDBHashMapList &rows)
{
    grdCustomer->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const TDBHashMap &row = rows.at(r);
        auto *id = new QTableWidgetItem(row.GetStringDef(QStringLiteral("Id"), QString()));
        id->setData(Qt::UserRole, row.GetIntDef(QStringLiteral("Id"), 0));
        grdCustomer->setItem(r, 0, id);
        grdCustomer->setItem(r, 1, new QTableWidgetItem(row.GetStringDef(QStringLiteral("Name"), QString())));
        grdCustomer->setItem(r, 2,
                             new QTableWidgetItem(FormatPhoneNo(row.GetStringDef(QStringLiteral("Phone_No"), QString()))));
    }
    if (!rows.isEmpty())
        grdCustomer->selectRow(0);
}

int TfCustomerPickList::GetCustomerId() const
{
    const int row = grdCustomer->currentRow();
    if (row < 0 || !grdCustomer->item(row, 0))
        return 0;
    return grdCustomer->item(row, 0)->data(Qt::UserRole).toInt();
}
