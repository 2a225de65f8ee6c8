#pragma once

#include "uLaundryListModel.h"

#include "orders/transactions/uLaundryChange.h"
#include "orders/transactions/uLaundryProcess.h"

#include "foundation/uDBHashMap.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

class TVanControl;
struct TLaundryMsgValues;

// The cell operations of the modify-and-cancel tab without any widget: each takes the clicked
// grid record, refuses what may not be changed, asks the operator through TModifyDialogs, and
// writes through TLaundryProcess in one transaction. The tab guards every call with its
// running flag, and after an outcome that Committed() refills its grid (and refocuses the
// clicked record when Refocus says so and it is not the last one) and posts what the outcome
// names. Main thread only.

// One record of the grid: every column's value under the column's name ("cxLaundryIdx",
// "cxLaundryGoodIdx", "cxLaundryProcIdx", "cxGoodImageIdx", "cxLaundryStatus", "cxRCharge", ...),
// as LaundryModifyRecord makes it from a row of TLaundryProcTable::SearchList. Dates stay as
// stored ("yyyy-MM-dd hh:mm:ss.zzz", empty when none); "cxSeq" and "cxCheck" are the tab's.
using TModifyRecord = TDBHashMap;
TModifyRecord LaundryModifyRecord(const TDBHashMap &searchRow);

// What an operation came to.
struct TModifyOutcome
{
    enum Result {
        Unchanged, // stopped by the operator or nothing differed: nothing written, no refresh
        Refused,   // a refusal was shown; nothing written
        Failed,    // an error was shown and logged; rolled back, the grid keeps its rows
        Done       // committed
    };
    Result Outcome = Unchanged;
    bool CustomerChanged = false;     // post UM_CUSTOMER_CHANGED (0x408) to the host form
    bool ReleaseCountChanged = false; // post UM_RELEASE_COUNT_REFRESH (0x40D) to the main window
    bool Refocus = false;             // after the refill, focus the clicked record again

    bool Committed() const { return Outcome == Done; }
};

// The card-cancel dialog and the alerts of a cancellation with card approvals behind it.
class TCardCancelPrompt
{
public:
    virtual ~TCardCancelPrompt() = default;
    // The card-cancel dialog for one approval (the Tb_Van_Log row first in the list): mrOk
    // with the chosen kind (1 cancel at the terminal, 2 keep and credit the balance, 3 keep),
    // or mrCancel.
    virtual int ConfirmCardCancel(const TDBHashMapList &AVanLogList, int &ACancelDiv) = 0;
    // An alert the operator must not miss (the card was reversed, the order stayed as it was).
    virtual void Alert(const QString &text) = 0;
};

// The dialogs of the corrections; each returns the modal result and fills its values on mrOk.
struct TGradeChange
{
    qint64 GoodIdx = 0;
    int GoodDiv = 0;
    QString ServiceCode;
    qint64 NCharge = 0; // in: the line's normal charge
    qint64 RCharge = 0; // out
    int ReRecv = 0;
    int HurryYn = 0;
};
struct TLineChargeEntry
{
    QString LaundryName;
    qint64 NCharge = 0; // in: the line's normal charge; out: the new charge
    qint64 RCharge = 0;
    int ReRecv = 0;
    int HurryYn = 0;
};
struct TServiceChoiceInput
{
    qint64 GoodIdx = 0;
    int GoodDiv = 0;
    QString ServiceCode;             // the garment's service, empty when it has none
    QMap<qint64, QVariant> Technical; // the garment's technical items (Idx to 0)
    QMap<qint64, QVariant> Repair;    // its repairs (Idx to size)
};

class TModifyDialogs : public TCardCancelPrompt
{
public:
    // The goods group dialog, then the goods dialog (single choice): goods Idx and grade.
    virtual int ChooseGood(qint64 &AGoodIdx, int &AGoodDiv) = 0;
    virtual int ChooseColorBrand(TColorBrandChange &AValues) = 0;
    // In: the three stored photo texts; out: the photos the dialog holds, in slot order.
    virtual int ChooseGoodPhoto(qint64 ACustomerId, const QString &ACustomerName, QStringList &APhotos) = 0;
    // The tag dialog with its "택번호 미사용" button: mrOk with the typed number and colour,
    // mrNo for no tag number.
    virtual int ChooseTag(QString &ATagNo, QString &ATagColor) = 0;
    // The date-time dialog on the current text: out "yyyy-mm-dd hh:nn".
    virtual int ChooseDate(QString &ADate) = 0;
    virtual int ChooseGrade(TGradeChange &AValues) = 0;
    virtual int EnterLineCharge(TLineChargeEntry &AValues) = 0;
    // The number dialog titled ACaption holding AText; out: the typed text.
    virtual int EnterNumber(const QString &ACaption, QString &AText) = 0;
    virtual int ChooseService(const TServiceChoiceInput &AInput, TServiceChoice &AChoice) = 0;
};

// What tells apart the screens that run these operations (the modify tab and the shop-wide
// modify screen): the unit their failures are logged under, and the texts of the cancellations.
struct TModifyVoice
{
    QString Unit;
    // The refusal of a withdrawn customer, for each of the four cancellations and CancelOutTime.
    QMap<TModifyOp, QString> Withdrawn;
    // The question before each of the four cancellations.
    QMap<TModifyOp, QString> Confirm;
};
// The modify tab's: "TfrmLaundryModifyFrame" with its own texts.
TModifyVoice ModifyTabVoice();

// A cancellation with the card approvals behind it. The refusals come first (withdrawn
// customer, the confirmation, PreviewCancel); then every uncancelled approval that the
// cancellation would cancel is shown in the card-cancel dialog, one by one, and those to be
// cancelled are reversed at the terminal one by one (cancel slip on the terminal's printer,
// the approval marked cancelled in the log). The order transaction runs only when every
// reversal succeeded. Should it fail after a reversal, or a later reversal fail after an
// earlier one went through, the operator gets an explicit alert that the card was reversed
// and the order left as it was, and the shop's log a line naming the approvals.
class TCardCancelFlow
{
public:
    TCardCancelFlow(TCardCancelPrompt &prompt, TModifyVoice voice);
    // Called on every terminal object before its exchange (tests hand it the simulator's clock).
    void SetVanSetup(std::function<void(TVanControl &)> setup) { m_vanSetup = std::move(setup); }

    // op is one of the four cancellations; idx its key (line, reception or garment).
    // Refused: the withdrawn customer or PreviewCancel's refusal; Unchanged: the confirmation
    // or a card dialog closed, or a reversal failed before any went through.
    TModifyOutcome Run(TModifyOp op, qint64 idx, qint64 customerId);

    // After a committed CancelLaundry or CancelLaundryGood of a customer who agreed to
    // messages: the automatic cancellation message. SendLaunryMsg unless set.
    void SetMessageSender(std::function<void(const TLaundryMsgValues &)> send) { m_send = std::move(send); }
    void SetSmsAgree(bool agreed) { m_smsAgree = agreed; }

private:
    TCardCancelPrompt &m_prompt;
    TModifyVoice m_voice;
    std::function<void(TVanControl &)> m_vanSetup;
    std::function<void(const TLaundryMsgValues &)> m_send;
    bool m_smsAgree = false;
};

// The customer of the tab's panel.
struct TModifyCustomer
{
    qint64 Id = 0;
    QString Name;
    bool SmsAgree = false; // lblSmsAgree Value1 is 1
};

// The seventeen operations. Every one takes the clicked record; none shows anything while its
// transaction is open.
class TLaundryModify
{
public:
    TLaundryModify(TModifyDialogs &dialogs, const TModifyCustomer &customer, TModifyVoice voice = ModifyTabVoice());
    void SetVanSetup(std::function<void(TVanControl &)> setup) { m_cards.SetVanSetup(std::move(setup)); }
    void SetMessageSender(std::function<void(const TLaundryMsgValues &)> send) { m_cards.SetMessageSender(std::move(send)); }

    // The operation a click started (TModifyAction::None and ChoiceRecord write nothing and give
    // Unchanged): the one dispatch of the modify tab and of the shop-wide modify screen.
    TModifyOutcome Run(TModifyAction action, const TModifyRecord &ARecord);

    // Cancellations: the payments of a line, the reception, the garment, the line.
    TModifyOutcome CancelIAmt(const TModifyRecord &ARecord);
    TModifyOutcome CancelLaundry(const TModifyRecord &ARecord);
    TModifyOutcome CancelLaundryGood(const TModifyRecord &ARecord);
    TModifyOutcome CancelLaundryProc(const TModifyRecord &ARecord);

    // Garment attributes.
    TModifyOutcome ChangeGoodName(const TModifyRecord &ARecord);
    TModifyOutcome ChangeGoodColorAndBrand(const TModifyRecord &ARecord);
    TModifyOutcome ChangeGoodPhoto(const TModifyRecord &ARecord);
    TModifyOutcome ChangeTagNo(const TModifyRecord &ARecord);

    // Dates and the release.
    TModifyOutcome CancelOutTime(const TModifyRecord &ARecord);
    TModifyOutcome ChangeCompletionTime(const TModifyRecord &ARecord);
    TModifyOutcome ChangeOutScheduleDay(const TModifyRecord &ARecord);
    TModifyOutcome ChangeOutTime(const TModifyRecord &ARecord);
    TModifyOutcome ChangeRecvDate(const TModifyRecord &ARecord);

    // Charges and services.
    TModifyOutcome ChangeNCharge(const TModifyRecord &ARecord);
    TModifyOutcome ChangeTechnicalAndRepairCharge(const TModifyRecord &ARecord);
    TModifyOutcome ChangeRCharge(const TModifyRecord &ARecord);
    TModifyOutcome ChangeService(const TModifyRecord &ARecord);

private:
    TModifyOutcome cancel(TModifyOp op, const QString &keyColumn, const TModifyRecord &ARecord);
    // The status refusal of the record (shown); true when the operation may go on.
    bool passes(TModifyOp op, const TModifyRecord &ARecord) const;
    // The date operations: the refusal, the date-time dialog on the record's cell, the chosen
    // value as stored (a whole time or its date), then the write; a same value may stop it.
    enum class DateForm { Time, Day };
    enum class SameDate { Stops, Writes };
    TModifyOutcome changeDate(TModifyOp op, const TModifyRecord &ARecord, const char *column, DateForm form, SameDate same,
                              const std::function<TModifyOutcome(const QString &)> &write);

    // The transaction layer, its failures logged under the screen's unit.
    TLaundryProcess process() const;

    TModifyDialogs &m_dialogs;
    TModifyCustomer m_customer;
    TModifyVoice m_voice;
    TCardCancelFlow m_cards;
};
