/*
 * Turns a mouse release on a grid cell into either a mark on the row's reception or a correction
 * of that row. The clicked column, the marks inside the cell and the row's service code decide
 * which. A committed correction is followed by a new search, so the list shows the stored state; a
 * correction that was not committed leaves the list alone.
 */
#include "uLaundryIntrModify.h"

#include "foundation/uShellMessages.h"
#include "foundation/uWindowMessage.h"
#include "orders/modify/uModifyDialogs.h"
#include "uikit/uChildForms.h"
#include "uikit/uRunGuard.h"

CHILD_FORM_CLASS(TfLaundryIntrModify);

TfLaundryIntrModify *fLaundryIntrModify = nullptr;

using namespace LaundryList;

TfLaundryIntrModify::TfLaundryIntrModify(QWidget *parent) : TfLaundryIntrOrders(parent, TIntrScreen::Modify)
{
    fLaundryIntrModify = this;
    // The shop-wide modify list sorts by the customer's name as well as by the reception date.
    cxGrid01->SetSortableColumns({cxRecvDate, cxCustomerName});
}

TfLaundryIntrModify::~TfLaundryIntrModify()
{
    // A newer screen may already have put itself into the global pointer; only the instance it
    // still names may clear it.
    if (fLaundryIntrModify == this)
        fLaundryIntrModify = nullptr;
}

TModifyAction TfLaundryIntrModify::ClickAction(int record, int column, const QPoint &at) const
{
    const bool slot0 = cxGrid01->InMark(record, column, 0, at);
    // The second mark is looked for in the goods column only.
    const bool slot1 = column == cxGoodName && cxGrid01->InMark(record, column, 1, at);
    return ModifyClickAction(column, slot0, slot1, m_rows.Row(record).Text(cxServiceCode));
}

void TfLaundryIntrModify::GridMouseUp(int record, int column, const QPoint &at)
{
    const TModifyAction action = ClickAction(record, column, at);
    m_lastAction = action;
    if (action == TModifyAction::ChoiceRecord)
        m_rows.ChoiceRecord(record);
    else if (action != TModifyAction::None)
        RunAction(action, record);
}

void TfLaundryIntrModify::RunAction(TModifyAction action, int record)
{
    if (ARun || record < 0 || record >= m_rows.RecordCount() || action == TModifyAction::None
        || action == TModifyAction::ChoiceRecord)
        return;
    TModifyScreenDialogs dialogs(this);
    TModifyOutcome outcome;
    {
        // The screen may be closed, and freed, while a dialog of the correction is open.
        RunGuard running(ARun, this);
        outcome = IntrRunModify(dialogs, m_rows.Row(record), action, IntrModifyVoice(UnitName()));
        // Once the screen is gone its members are gone too, so nothing after this test may run.
        if (running.OwnerGone())
            return;
    }
    if (!outcome.Committed())
        return;
    if (outcome.ReleaseCountChanged)
        PostWindowMessage(MainForm(), UM_RELEASE_COUNT_REFRESH, 0, 0);
    SelectLaundry();
    // The search has replaced the rows, so the old position is checked against the new count. With
    // 10 rows, position 8 is selected again and 9 is not.
    if (outcome.Refocus && record < m_rows.RecordCount() - 1)
        cxGrid01->setCurrentIndex(cxGrid01->model()->index(record, cxSeq));
}
