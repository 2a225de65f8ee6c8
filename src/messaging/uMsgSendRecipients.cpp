// The message send screen's recipients: the grid's rows, the numbers typed in, the deletes and
// the searches that fill the list.
#include "uMsgSend.h"

#include "foundation/uClock.h"
#include "foundation/uErrorCode.h"
#include "foundation/uFunctionPhone.h"
#include "foundation/uFunctionText.h"
#include "foundation/uMessageBoxes.h"
#include "uikit/uCalendar02.h"
#include "uikit/uRunGuard.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTableView>

namespace {

// Keeps the recipients in m_list and shows them through a table model that reads this list on
// demand. Rows come from another screen, from numbers typed in and from the searches, and leave by
// the delete button of a row or by clearing. The list tells the model nothing, so each change has
// to be followed by RenumberSendList, which resets the model and the count. ARun holds off adding,
// clearing and deleting by hand, while AFirst holds off a search.
const QString kUnit = QStringLiteral("TfMsgSend");
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

} // namespace

// Reload hands over no rows, so the model goes on reading the list given here; that list has to
// outlive it.
TMsgRecipientModel::TMsgRecipientModel(TMsgRecipientList &list, QObject *parent) : QAbstractTableModel(parent), m_list(list)
{
}

// A table has no child rows, so a valid parent gets 0, as Qt expects of a flat model.
int TMsgRecipientModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_list.RowCount();
}

int TMsgRecipientModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

// An empty row answers for its alignment but has no text, so the filler rows stay blank. The
// delete column gives no text either, as it falls to the default case.
QVariant TMsgRecipientModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_list.RowCount())
        return {};
    const TMsgRecipient &row = m_list.Row(index.row());
    if (role == Qt::TextAlignmentRole)
        return index.column() == cxSeq ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignCenter);
    if (role != Qt::DisplayRole || !row.HasPhone())
        return {};
    switch (index.column()) {
    case cxSeq: return FormatAmount(m_list.Seq(index.row()));
    // InputDiv decides, not the name: a row typed in by hand shows the fixed caption even if it
    // carries a name.
    case cxCustomerName: return row.InputDiv == 0 ? QStringLiteral("직접입력") : row.Name;
    case cxPhoneNo: return FormatPhoneNo(row.Phone);
    case cxCustomerId: return row.CustomerId;
    case cxInputDiv: return row.InputDiv;
    case cxCount: return row.Count;
    case cxRCharge: return row.RCharge;
    case cxIAmt: return row.IAmt;
    case cxInAmt: return row.InAmt;
    case cxOutAmt: return row.OutAmt;
    case cxOutStandingAmt: return row.OutstandingAmt;
    default: return {};
    }
}

QVariant TMsgRecipientModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The section number is the index here, so the captions must stay in the order of the model's
    // columns.
    static const QStringList captions{QStringLiteral("삭제"), QStringLiteral("순번"), QStringLiteral("고객명"),
                                      QStringLiteral("휴대폰"), QStringLiteral("고객번호"), QStringLiteral("입력방법"),
                                      QStringLiteral("건수"), QStringLiteral("접수금액"), QStringLiteral("결제금액"),
                                      QStringLiteral("전일미수"), QStringLiteral("출고미수"), QStringLiteral("총미수")};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < captions.size())
        return captions[section];
    return {};
}

// The delete column is enabled but cannot be selected, so it takes clicks without becoming part of
// the selection.
Qt::ItemFlags TMsgRecipientModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return index.column() == cxDel ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// A full reset makes the views read the row count and all cells again. They also drop their
// current cell and selection, so a caller that wants a current row sets it afterwards.
void TMsgRecipientModel::Reload()
{
    beginResetModel();
    endResetModel();
}

// ---- the list

void TfMsgSend::AddSendList(const QList<TMsgSendList> &list)
{
    // The callback lets the screen handle its events during a long list.
    const int next = m_list.AddSendList(list, [] { QCoreApplication::processEvents(); });
    RenumberSendList();
    // Set after the reset, which would have dropped it. The row after the last added exists
    // because the list keeps an empty row at its end.
    cxTable01->setCurrentIndex(m_model->index(next, TMsgRecipientModel::cxSeq));
}

// A text that is no phone number stays in the field to be corrected; the field is emptied only
// once the number is in the list.
void TfMsgSend::btnAddClick()
{
    if (ARun)
        return;
    const int row = m_list.AddInputPhone(edInputPhone->text());
    if (row < 0) {
        ShowMessage(QStringLiteral("입력하신 번호가 전화번호 형식이 아닙니다.\n발송하실 번호를 다시한번 입력해 주시기 바랍니다."), 1);
        return;
    }
    RenumberSendList();
    cxTable01->setCurrentIndex(m_model->index(row, TMsgRecipientModel::cxSeq));
    edInputPhone->clear();
}

// Gives out no numbers itself: the model asks the list for each Seq when it draws. The count
// includes repeated numbers, while a send takes each valid number once, so three rows with two
// equal numbers show 3 but give two messages.
void TfMsgSend::RenumberSendList()
{
    m_model->Reload();
    lblCustomerCount->SetCaption(QStringLiteral("조회된 고객수  %1 명").arg(FormatAmount(m_list.Count())));
}

void TfMsgSend::SendListClear()
{
    m_list.Clear();
    RenumberSendList();
}

void TfMsgSend::btnClearClick()
{
    if (ARun)
        return;
    // The message is cleared here and not in SendListClear, which touches the recipients only.
    MessageClear();
    SendListClear();
}

// Deletes only when the click falls inside the button's rectangle, not just in its cell.
// AButtonClientRect is indexed by row, and a row without an entry is passed over. The point has to
// be in the same coordinates as the rectangles.
void TfMsgSend::gridMouseUp(int column, int row, const QPoint &at)
{
    if (ARun || column != TMsgRecipientModel::cxDel || row < 0 || row >= AButtonClientRect.size())
        return;
    if (!AButtonClientRect[row].contains(at))
        return;
    m_list.Delete(row);
    RenumberSendList();
}

// ---- searches

void TfMsgSend::SearchFieldsClear()
{
    for (TVoButton *choice : btnChoice)
        if (choice->Down())
            choice->SetDown(false);
    edCustomerName->clear();
    for (QComboBox *list : {cbCustomerType, cbVisit, cbLongTerm, cbOutSchedule})
        list->setCurrentIndex(0);
    const QString today = ClockToday().toString(kDateFormat);
    for (QLineEdit *date : {edCompleteFrom, edCompleteTo, edMsgSendFailFrom, edMsgSendFailTo})
        date->setText(today);
    // With no choice pressed no input may be used; SearchChoiceChange enables those of the next
    // choice. The list's type is spelled out because the widgets are of different classes.
    for (QWidget *input : std::initializer_list<QWidget *>{edCustomerName, epCustomerName, cbCustomerType, cbVisit, cbLongTerm,
                                                           cbOutSchedule, edCompleteFrom, edCompleteTo, epCompleteDate,
                                                           edMsgSendFailFrom, edMsgSendFailTo, epMsgSendFailDate})
        input->setEnabled(false);
}

// Each item carries the type's Idx as its data, which CustomerSearch reads back, with 0 for all
// types. The list is emptied first, so a second call doubles nothing. If the query throws, the
// entry for all types is already there and remains.
void TfMsgSend::SelectCustomerType()
{
    try {
        cbCustomerType->clear();
        cbCustomerType->addItem(QStringLiteral("전체"), 0);
        for (const TMsgCustomerType &type : SelectMsgCustomerTypes())
            cbCustomerType->addItem(type.Name, type.Idx);
        cbCustomerType->setCurrentIndex(0);
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("SelectCustomerType"), 0, e);
    }
}

void TfMsgSend::SearchChoiceChange(TVoButton *sender)
{
    // The inputs that belong to each choice; default stands for scMsgSendFail.
    const auto inputsOf = [this](int choice) -> QList<QWidget *> {
        switch (choice) {
        case scCustomerName: return {edCustomerName, epCustomerName};
        case scCustomerType: return {cbCustomerType};
        case scVisit: return {cbVisit};
        case scLongTerm: return {cbLongTerm};
        case scOutSchedule: return {cbOutSchedule};
        case scComplete: return {edCompleteFrom, edCompleteTo, epCompleteDate};
        default: return {edMsgSendFailFrom, edMsgSendFailTo, epMsgSendFailDate};
        }
    };
    // Runs through all seven choices, so the inputs of the earlier choice are disabled in the same
    // pass: pressing the visit button leaves only cbVisit enabled.
    for (int choice = 0; choice < 7; ++choice)
        for (QWidget *input : inputsOf(choice))
            input->setEnabled(btnChoice[size_t(choice)] == sender);
    // Comes after the loop, since a disabled field cannot take the focus.
    if (sender == btnChoice[scCustomerName])
        edCustomerName->setFocus();
}

// The lowest choice wins if more than one button is down; scNone tells the search that nothing was
// chosen.
TMsgSearchChoice TfMsgSend::pressedChoice() const
{
    for (int choice = 0; choice < 7; ++choice)
        if (btnChoice[size_t(choice)]->Down())
            return TMsgSearchChoice(choice);
    return scNone;
}

void TfMsgSend::btnSearchClick()
{
    // The first-show flag doubles as the search's running flag: no search before the first show
    // and none while one runs.
    if (AFirst)
        return;
    // Needed because the row callbacks process events while the list is filled, and a second click
    // could arrive then.
    RunGuard searching(AFirst);
    ShowIngBox(QString());
    const TMsgSearchChoice choice = pressedChoice();
    switch (choice) {
    case scCustomerName:
        // A name of blanks only counts as empty.
        if (edCustomerName->text().trimmed().isEmpty()) {
            ShowMessage(QStringLiteral("고객명 입력 오류입니다.\n조회하실 고객명을 입력해 주시기 바랍니다."), 1);
        } else {
            CustomerSearch(choice);
            // Cleared only now, because CustomerSearch reads the name from the field itself. It is
            // cleared after a failed search too.
            edCustomerName->clear();
        }
        break;
    case scCustomerType:
    case scVisit:
    case scLongTerm:
        CustomerSearch(choice);
        break;
    case scOutSchedule:
    case scComplete:
        SelectNotOutList(choice);
        break;
    case scMsgSendFail:
        break; // the service keeps no list of failed recipients to search
    case scNone:
        ShowMessage(QStringLiteral("조회하실 항목을 선택해 주시기 바랍니다."), 1);
        break;
    }
    // Reached from every case: both search methods catch their standard exceptions and report
    // them, so a failed query does not leave the box open.
    CloseIngBox();
}

// The rows are fetched before the list is touched, so a query that throws leaves the recipients as
// they were.
void TfMsgSend::CustomerSearch(TMsgSearchChoice choice)
{
    try {
        // What item means depends on the choice: the type's Idx, or the position in the visit or
        // long-term list. For a name search it stays 0.
        int item = 0;
        if (choice == scCustomerType)
            item = cbCustomerType->currentData().toInt();
        else if (choice == scVisit)
            item = cbVisit->currentIndex();
        else if (choice == scLongTerm)
            item = cbLongTerm->currentIndex();
        const TDBHashMapList rows = SearchMsgCustomers(choice, edCustomerName->text(), item, ClockNow());
        m_list.AddCustomers(rows, choice == scCustomerName, [] { QCoreApplication::processEvents(); });
        RenumberSendList();
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("CustomerSearch"), 0, e);
    }
}

// Hands over the schedule item and both dates whatever the choice is; the search picks by choice.
// As in CustomerSearch, a failed query leaves the old list.
void TfMsgSend::SelectNotOutList(TMsgSearchChoice choice)
{
    try {
        const TDBHashMapList rows = SearchMsgNotOutList(choice, cbOutSchedule->currentIndex(), edCompleteFrom->text(),
                                                        edCompleteTo->text(), ClockToday());
        m_list.FillSendList(rows, [] { QCoreApplication::processEvents(); });
        RenumberSendList();
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("SelectNotOutList"), 0, e);
    }
}

void TfMsgSend::choosePeriod(QLineEdit *from, QLineEdit *to)
{
    // The state of the from field stands for the whole period, as SearchChoiceChange switches both
    // dates and their button together. The calendar thus opens only for the chosen search.
    if (from->isEnabled())
        EditPeriodOnCalendar(from, to);
}
