/*
 * Shows the logged calls of the chosen period in a grid and lets a button in each row reopen what
 * was done with that call. The constructor describes the columns for the list frame, and Select
 * fills the model from the two date fields. A click on the button column goes through GridMouseUp
 * to GoProcLink, which reads the row's Proc_Link and opens either the laundry screen or the
 * request dialog. The dialog gets its values through the shared gArgs, and the list is loaded
 * again once it closes with mrOk.
 */
#include "uCidLogSearchFame.h"

#include "uCalendar04.h"
#include "uCustomerData.h"
#include "uRowsGrid.h"

#include "foundation/uErrorCode.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uFunctionPhone.h"
#include "shell/uCidCall.h"
#include "shell/uCustomerSearchBox.h"
#include "uikit/uChildForms.h"

#include <QLineEdit>
#include <QTableView>

namespace {

// The request's own columns in the joined row: its Idx is the second column of that name.
const QString kRequestIdx = QStringLiteral("Idx_1");

TRowColumn timeColumn(const char *name, const char *caption, const char *key, int width)
{
    TRowColumn column = KeyColumn(QString::fromLatin1(name), QString::fromUtf8(caption), QString::fromLatin1(key), width, Qt::AlignCenter);
    column.Text = [](const QVariant &value, const TDBHashMap &) { return TimeCellText(value); };
    return column;
}

// Takes the column by value, so the caller's own description is left as it was.
TRowColumn hidden(TRowColumn column)
{
    column.Hidden = true;
    return column;
}

} // namespace

TfrmCidLogSearchFame::TfrmCidLogSearchFame(QWidget *parent)
    : TListFrame(parent, QStringLiteral("frmCidLogSearchFame"),
                 {QStringLiteral("최근 7일"), QStringLiteral("최근 15일"), QStringLiteral("최근 1개월"), QStringLiteral("최근 3개월")}, false)
{
    QList<TRowColumn> columns;
    columns << SeqColumn(QStringLiteral("cxSeq"), QStringLiteral("순번"), 50);
    columns << timeColumn("cxRecvTime", "수신일자", "Recv_Time", 78);
    TRowColumn caller = KeyColumn(QStringLiteral("cxCallerNo"), QStringLiteral("수신번호"), QStringLiteral("Caller_No"), 104, Qt::AlignCenter);
    caller.Text = [](const QVariant &value, const TDBHashMap &) { return FormatPhoneNo(value.toString()); };
    columns << caller;
    TRowColumn name = KeyColumn(QStringLiteral("cxCustomerName"), QStringLiteral("고객명"), QStringLiteral("Name"), 129);
    // The text depends on another field of the row: id 12 with the name ABC gives "[12] ABC",
    // while a missing or zero Customer_Id gives the text for an unregistered customer, whatever
    // the name holds.
    name.Text = [](const QVariant &value, const TDBHashMap &row) {
        const qint64 id = row.GetIntDef(QStringLiteral("Customer_Id"), 0);
        return id != 0 ? QStringLiteral("[%1] %2").arg(id).arg(value.toString()) : QStringLiteral("미등록고객");
    };
    columns << name;
    columns << KeyColumn(QStringLiteral("cxAddress"), QStringLiteral("주소"), QStringLiteral("Address"), 204);
    columns << KeyColumn(QStringLiteral("cxDeliveryContent"), QStringLiteral("요청사항"), QStringLiteral("Delivery_Content"), 195);
    columns << timeColumn("cxReqeustTime", "요청일자", "Request_Time", 88);
    TRowColumn link = IntColumn(QStringLiteral("cxProcLink"), QStringLiteral("바로가기"), QStringLiteral("Proc_Link"), 91);
    link.Text = [](const QVariant &value, const TDBHashMap &) { return ProcLinkText(value.toInt()); };
    columns << link;
    // GoProcLink takes its values from the row map by key and not from these hidden columns.
    columns << hidden(IntColumn(QStringLiteral("cxCustomerId"), QStringLiteral("고객번호"), QStringLiteral("Customer_Id"), 60));
    columns << hidden(IntColumn(QStringLiteral("cxIdx"), QStringLiteral("순번"), QStringLiteral("Idx"), 60));
    columns << hidden(IntColumn(QStringLiteral("cxDeliveryDiv"), QString(), QStringLiteral("Delivery_Div"), 60));
    columns << hidden(IntColumn(QStringLiteral("cxDeliveryIdx"), QString(), kRequestIdx, 60));
    // The 7 is the place of cxProcLink counted from 0, so adding or moving a column before it
    // means changing this number too.
    auto *delegate = new TButtonCellDelegate(cxTable01, 7, gStyleConfig.OkButtonColor, QMargins(3, 3, 3, 3));
    SetUpGrid(columns, delegate);
    cxTable01->horizontalHeader()->setStretchLastSection(true);
}

QString TfrmCidLogSearchFame::ProcLinkText(int procLink)
{
    // The range check comes before the array access, so an unexpected value gives an empty text
    // instead of reading outside gCidProcNames.
    return procLink >= 1 && procLink <= 4 ? gCidProcNames[size_t(procLink)] : QString();
}

bool TfrmCidLogSearchFame::Select()
{
    try {
        // If the query throws, SetRows is not reached and the grid keeps the rows it had.
        Model->SetRows(CustomerRegister::SelectCidLogWithDelivery(edFrDate->text(), edToDate->text()));
        return true;
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, AUnit, QStringLiteral("SelectCidLog"), 0, e);
        return false;
    }
}

void TfrmCidLogSearchFame::GridMouseUp(int column, int row, const QPoint &pos)
{
    if (column == Buttons->ButtonColumn() && Buttons->Hit(row, pos))
        GoProcLink(row);
}

void TfrmCidLogSearchFame::GoProcLink(int row)
{
    // The method is public, so it checks the row itself and does not rely on GridMouseUp.
    if (row < 0 || row >= Model->rowCount())
        return;
    const TDBHashMap &r = Model->Row(row);
    const int link = int(r.GetIntDef(QStringLiteral("Proc_Link"), 0));
    const int customerId = int(r.GetIntDef(QStringLiteral("Customer_Id"), 0));
    const QString name = r.GetStringDef(QStringLiteral("Name"), QString());
    // These links map to tabs by subtracting one, so link 3 opens tab 2.
    if (link >= CidCall::plReception && link <= CidCall::plSearch) {
        CloseModalForm();
        // The laundry screen's tabs: 0 reception, 1 release, 2 search. This screen closes with
        // the others.
        TCustomerSearchBox::OpenLaundryForm(customerId, name, link - 1);
        return;
    }
    if (link != CidCall::plDelivery)
        return;
    CloseModalForm();
    if (!fCalendar04)
        fCalendar04 = new TfCalendar04;
    // Clearing first keeps values left by another screen out of the request; the fields must be
    // filled before exec() shows the dialog.
    ClearArgs(gArgs);
    gArgs.Apply = true;
    gArgs.Customer_Id = customerId;
    gArgs.Customer_Name = name;
    // The joined row holds two indexes: Etc1 takes the request's own, with 0 when there is none,
    // and Etc6 takes the call's.
    gArgs.Etc1 = int(r.GetIntDef(kRequestIdx, 0));
    gArgs.Etc5 = int(r.GetIntDef(QStringLiteral("Delivery_Div"), 0));
    gArgs.Etc6 = int(r.GetIntDef(QStringLiteral("Idx"), 0));
    gArgs.Etc2 = r.GetStringDef(QStringLiteral("Delivery_Content"), QString());
    gArgs.Etc3 = r.GetStringDef(QStringLiteral("Request_Time"), QString());
    // Loading again replaces the model's rows; r was last read above.
    if (fCalendar04->exec() == mrOk)
        Select();
}
