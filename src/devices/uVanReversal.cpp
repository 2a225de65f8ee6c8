/*
 * Reverses a logged card approval at the terminal and, in a separate step, marks its log row as
 * cancelled. ReverseLoggedApproval leaves the approval's own row as it was, so
 * MarkApprovalCancelled belongs after a result of kResultOk.
 */
#include "uVanReversal.h"

#include "uVanControl.h"

#include "foundation/uDBConnection.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uTolviaError.h"
#include "tables/orders/uVanLogTable.h"

int ReverseLoggedApproval(TVanControl &van, qint64 customerId, qint64 vanLogIdx, qint64 fallbackAmount)
{
    // The connection lives only inside the inner block, so it is gone before CardPayment waits for
    // the terminal with the event loop running.
    TDBHashMap approval;
    {
        TDBConnection connection;
        connection.DBOpen();
        approval = TVanLogTable::Select(connection, {{QStringLiteral("Idx"), vanLogIdx}}).value(0);
    }
    // value(0) on an empty result gives an empty map, which is how an unknown Idx shows up here.
    if (approval.IsEmpty())
        throw TolviaError(QStringLiteral("approval %1 not found").arg(vanLogIdx));
    qint64 cancelIdx = 0;
    return van.CardPayment(customerId, QStringLiteral("D2"),
                           QString::number(approval.GetIntDef(QStringLiteral("Total_Amt"), fallbackAmount)), QString(),
                           QString(), approval.GetStringDef(QStringLiteral("Div_Month"), QString()),
                           approval.GetStringDef(QStringLiteral("App_Date"), QString()),
                           approval.GetStringDef(QStringLiteral("App_No"), QString()), cancelIdx);
}

void MarkApprovalCancelled(qint64 vanLogIdx)
{
    TDBConnection connection;
    connection.DBOpen();
    TDBHashMap cancelled{{QStringLiteral("Idx"), vanLogIdx},
                         {QStringLiteral("Cancel_Div"), 1},
                         {QStringLiteral("Cancel_Time"), QueryRunner::NowText()},
                         {QStringLiteral("Cancel_Id"), gLoginInfo.User_Id}};
    TVanLogTable::Update(connection, cancelled);
}
