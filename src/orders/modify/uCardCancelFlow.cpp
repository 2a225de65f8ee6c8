// A cancellation of the modify tab with the card approvals behind it: refusals first, then one
// card-cancel dialog per approval, one reversal at the terminal per approval to be cancelled,
// and the order transaction only when all of them went through.
#include "uLaundryModify.h"

#include "devices/uPrinterControl.h"
#include "devices/uVanControl.h"
#include "routines/uFunctionCustomer.h"
#include "routines/uFunctionMessage.h"
#include "tables/orders/uVanLogTable.h"

#include "foundation/uDBConnection.h"
#include "foundation/uErrorCode.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uTolviaError.h"

#include <QStringList>

namespace {

const QString kTerminalBusy = QStringLiteral("카드결제 취소중입니다.\\n잠시만 기다려 주시기 바랍니다.");
constexpr int kAlertError = 1;

// One row per operation that Run can carry out: the question of what to cancel, the name used in
// the log, the busy text and whether a message follows.
struct CancelTexts
{
    TModifyOp op;
    TCancelKind kind;
    const char *routine;
    const char *busy; // empty: the busy box's own text
    bool message;     // the automatic cancellation message goes to a customer who agreed
};

const CancelTexts kCancels[] = {
    {TModifyOp::CancelIAmt, TCancelKind::ProcPayment, "CancelIAmt", "입금 취소처리중 입니다.\\n잠시만 기다려 주시기 바랍니다.", false},
    {TModifyOp::CancelLaundry, TCancelKind::Laundry, "CancelLaundry", "상품접수 취소처리중 입니다.\\n잠시만 기다려 주시기 바랍니다",
     true},
    {TModifyOp::CancelLaundryGood, TCancelKind::LaundryGood, "CancelLaundryGood", "", true},
    {TModifyOp::CancelLaundryProc, TCancelKind::LaundryProc, "CancelLaundryProc", "", false},
};

// Gives nullptr for an operation without a row, such as CancelOutTime; Run then returns its
// untouched outcome before asking or cancelling anything.
const CancelTexts *textsOf(TModifyOp op)
{
    for (const CancelTexts &t : kCancels) {
        if (t.op == op)
            return &t;
    }
    return nullptr;
}

// The box closes when the scope ends, also on an early return or an exception, so keep the scope
// no wider than the work it covers.
struct BusyBox
{
    explicit BusyBox(const QString &text) { ShowIngBox(text); }
    ~BusyBox() { CloseIngBox(); }
};

QString nowText()
{
    return QueryRunner::NowText();
}

// The approvals of the card payments the cancellation would cancel, each once, oldest first:
// those still to be decided, and (by Idx) those reversed earlier, which are not asked again.
void approvalsOf(const TDBHashMapList &cardPayments, TDBHashMapList &pending, QMap<qint64, int> &kinds)
{
    TDBConnection connection;
    connection.DBOpen();
    QList<qint64> seen;
    for (const TDBHashMap &payment : cardPayments) {
        const qint64 logIdx = payment.GetIntDef(QStringLiteral("Van_Log_Idx"), 0);
        // A payment settled on another provider's terminal has no approval to reverse here.
        if (logIdx <= 0 || seen.contains(logIdx))
            continue;
        // Noted before the lookup, so payments sharing one approval cost a single query and can
        // never put it into the list twice, which would reverse the card twice.
        seen.append(logIdx);
        const TDBHashMapList rows = TVanLogTable::Select(connection, {{QStringLiteral("Idx"), logIdx}});
        if (rows.isEmpty())
            continue;
        const TDBHashMap &approval = rows.first();
        if (approval.GetStringDef(QStringLiteral("App_Gnb"), QString()) != QLatin1String("D1")
            || approval.GetStringDef(QStringLiteral("App_No"), QString()).isEmpty())
            continue;
        // An approval already reversed still gets its decision, 1, so the order transaction learns
        // of it, but it stays out of the list that is prompted for and sent to the terminal.
        if (approval.GetIntDef(QStringLiteral("Cancel_Div"), 0) == 1)
            kinds.insert(logIdx, 1);
        else
            pending.append(approval);
    }
}

QString approvalNames(const TDBHashMapList &approvals)
{
    QStringList names;
    for (const TDBHashMap &a : approvals)
        names.append(QStringLiteral("%1(%2)").arg(a.GetStringDef(QStringLiteral("App_No"), QString()),
                                                 a.GetStringDef(QStringLiteral("App_Date"), QString())));
    return names.join(QStringLiteral(", "));
}

} // namespace

// CancelOutTime has a text for withdrawn customers but no confirmation question here.
TModifyVoice ModifyTabVoice()
{
    TModifyVoice voice;
    voice.Unit = QStringLiteral("TfrmLaundryModifyFrame");
    for (TModifyOp op : {TModifyOp::CancelIAmt, TModifyOp::CancelLaundry, TModifyOp::CancelLaundryGood,
                         TModifyOp::CancelLaundryProc, TModifyOp::CancelOutTime})
        voice.Withdrawn.insert(op, WithdrawnCustomerText(op));
    const QString goods = QStringLiteral("해당 상품을 취소하시겠습니까?\\n취소 후 복구가 불가능 합니다.");
    voice.Confirm = {{TModifyOp::CancelIAmt, QStringLiteral("해당 입금내역을 취소하시겠습니까?\\n취소 후 복구가 불가능 합니다.")},
                     {TModifyOp::CancelLaundry, goods},
                     {TModifyOp::CancelLaundryGood, goods},
                     {TModifyOp::CancelLaundryProc, QStringLiteral("해당 처리내용을 취소하시겠습니까?\\n취소 후 복구가 불가능 합니다.")}};
    return voice;
}

TCardCancelFlow::TCardCancelFlow(TCardCancelPrompt &prompt, TModifyVoice voice) : m_prompt(prompt), m_voice(std::move(voice))
{
}

// Leaves the outcome as constructed when the user declines or closes a dialog, and when the first
// reversal fails with nothing yet reversed. Refused and Failed are set explicitly, and Done comes
// only after the order transaction has committed.
TModifyOutcome TCardCancelFlow::Run(TModifyOp op, qint64 idx, qint64 customerId)
{
    TModifyOutcome outcome;
    const CancelTexts *texts = textsOf(op);
    if (!texts)
        return outcome;
    const QString routine = QString::fromLatin1(texts->routine);

    // Everything that can refuse is asked before the terminal is.
    try {
        // A check that throws ends as Failed, not Refused: it could not be answered, so nothing
        // further is attempted.
        if (!IsActiveCustomer(customerId)) {
            ShowMessage(m_voice.Withdrawn.value(op), kAlertError, 0);
            outcome.Outcome = TModifyOutcome::Refused;
            return outcome;
        }
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, m_voice.Unit, routine, 0, e);
        outcome.Outcome = TModifyOutcome::Failed;
        return outcome;
    }
    if (ShowMsgBox(m_voice.Confirm.value(op)) != mrOk)
        return outcome;

    // The same object serves the preview, the decisions handed over later and the final
    // cancellation.
    TLaundryProcess process;
    const TCancelPreview preview = process.PreviewCancel(texts->kind, idx);
    if (preview.Check == TCancelPreview::Refused) {
        outcome.Outcome = TModifyOutcome::Refused;
        return outcome;
    }

    TDBHashMapList pending;
    QMap<qint64, int> kinds;
    try {
        approvalsOf(preview.CardPayments, pending, kinds);
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, m_voice.Unit, routine, 0, e);
        outcome.Outcome = TModifyOutcome::Failed;
        return outcome;
    }
    // Every approval is decided before any is reversed, so that closing a dialog halfway
    // leaves no card reversed.
    int cardCancelDiv = kinds.isEmpty() ? 0 : 1;
    for (int i = 0; i < pending.size(); ++i) {
        int kind = 1;
        if (m_prompt.ConfirmCardCancel({pending.at(i)}, kind) != mrOk)
            return outcome;
        kinds.insert(pending.at(i).GetInt(QStringLiteral("Idx")), kind);
        // The first approval asked about sets the single code for the whole cancellation, even
        // over the 1 that earlier reversals gave it. With answers 3 and then 1, cardCancelDiv is 3
        // while the map keeps both answers under their own Idx.
        if (i == 0)
            cardCancelDiv = kind;
    }

    // Holds only what this run has reversed. It decides whether a later failure must be reported
    // to the user as a card cancelled without its order.
    TDBHashMapList reversed;
    auto alertReversed = [&](const QString &why) {
        const QString names = approvalNames(reversed);
        WriteLog(QStringLiteral("card approvals %1 reversed, order left unchanged: %2").arg(names, why), m_voice.Unit, routine);
        m_prompt.Alert(QStringLiteral("카드 승인은 취소되었으나 주문 취소는 처리되지 않았습니다.\\n"
                                      "주문 내역은 변경되지 않았습니다.\\n취소된 승인번호: %1")
                           .arg(names));
    };
    for (const TDBHashMap &approval : pending) {
        const qint64 logIdx = approval.GetInt(QStringLiteral("Idx"));
        // Kept approvals never reach the terminal: with answers 1, 3 and 1, only the first and the
        // third are sent.
        if (kinds.value(logIdx) != 1)
            continue;
        int result = TVanControl::kResultFail;
        qint64 cancelLogIdx = 0;
        {
            // This scope ends before the result is examined, so the busy box is gone when an alert
            // has to be shown.
            const BusyBox busy(kTerminalBusy);
            TVanControl van;
            // An optional hook that can configure the terminal control before it is used.
            if (m_vanSetup)
                m_vanSetup(van);
            // The whole Total_Amt of the approval is sent, together with its own date and number.
            // The value left in cancelLogIdx selects the slip to print.
            result = van.CardPayment(customerId, QStringLiteral("D2"),
                                     QString::number(approval.GetIntDef(QStringLiteral("Total_Amt"), 0)), QString(),
                                     QString(), approval.GetStringDef(QStringLiteral("Div_Month"), QString()),
                                     approval.GetStringDef(QStringLiteral("App_Date"), QString()),
                                     approval.GetStringDef(QStringLiteral("App_No"), QString()), cancelLogIdx);
            if (result == TVanControl::kResultOk) {
                // The slip is a courtesy: its failure never keeps the order from following the card.
                try {
                    TPrinterControl printer;
                    QByteArray slip;
                    if (printer.CardCancelPrint(slip, cancelLogIdx) > 0)
                        van.SendData(slip);
                } catch (const std::exception &e) {
                    WriteLog(exceptionMessage(e), m_voice.Unit, routine);
                }
            }
        }
        // One failure stops the loop, so the remaining approvals are not tried and the order is
        // not touched.
        if (result != TVanControl::kResultOk) {
            // The terminal has shown why. Approvals reversed before this one stay reversed.
            if (!reversed.isEmpty()) {
                alertReversed(QStringLiteral("a later reversal failed"));
                outcome.Outcome = TModifyOutcome::Failed;
            }
            return outcome;
        }
        // Recorded before the log is updated, so a database error there cannot hide this reversal
        // from the alert.
        reversed.append(approval);
        try {
            // Each reversal is marked at once on its own connection, outside the order
            // transaction. If a later step fails, the mark remains, and the next attempt finds
            // Cancel_Div 1 and does not send this approval again.
            TDBConnection connection;
            connection.DBOpen();
            TDBHashMap mark{{QStringLiteral("Idx"), logIdx},
                            {QStringLiteral("Cancel_Div"), 1},
                            {QStringLiteral("Cancel_Time"), nowText()},
                            {QStringLiteral("Cancel_Id"), gLoginInfo.User_Id}};
            TVanLogTable::Update(connection, mark);
        } catch (const std::exception &e) {
            // The card is reversed whatever the log says: the order follows it.
            WriteLog(exceptionMessage(e), m_voice.Unit, routine);
        }
    }

    // Must come before the cancel call below, which itself is passed only the single code. The map
    // also holds the approvals reversed earlier and those that are kept.
    process.SetCardCancelDivs(kinds);
    bool committed = false;
    {
        const BusyBox busy(QString::fromUtf8(texts->busy));
        switch (texts->kind) {
        case TCancelKind::ProcPayment: committed = process.CancelRecvProcPayment(idx, cardCancelDiv); break;
        case TCancelKind::Laundry: committed = process.CancelRecvLaundry(idx, cardCancelDiv); break;
        case TCancelKind::LaundryGood: committed = process.CancelRecvLaundryGood(idx, cardCancelDiv); break;
        case TCancelKind::LaundryProc: committed = process.CancelRecvLaundryProc(idx, cardCancelDiv); break;
        }
    }
    // The transaction did not go through, but the cards cannot be brought back here, so the user
    // is told which approval numbers are already cancelled.
    if (!committed) {
        if (!reversed.isEmpty())
            alertReversed(QStringLiteral("the cancellation was not committed"));
        outcome.Outcome = TModifyOutcome::Failed;
        return outcome;
    }
    // Reached only after the commit, so a customer is not told of a cancellation that failed. When
    // m_send is set it takes the place of the normal sending.
    if (texts->message && m_smsAgree) {
        TLaundryMsgValues values;
        values.Customer_Id = int(customerId);
        values.Template_Div = 8;
        values.Check = true;
        if (m_send)
            m_send(values);
        else
            SendLaunryMsg(values);
    }
    outcome.Outcome = TModifyOutcome::Done;
    outcome.CustomerChanged = true;
    return outcome;
}
