/*
 * Reads and writes the garment data behind the completion screen. Each list query opens its own
 * connection, while each write handles all chosen garments in one transaction, so an error on one
 * garment fails the whole batch. Completing and cancelling also move the customer's Complete_Count
 * along with the garment status. Search ties the parts together: it queries, adds the rows to the
 * model, looks the text up there and speaks the result.
 */
#include "uIntrCompleteData.h"

#include "uIntrGarmentModel.h"

#include "foundation/uDBConnection.h"
#include "foundation/uParams.h"
#include "foundation/uTolviaError.h"
#include "foundation/uWriteTransaction.h"
#include "routines/uFunctionDate.h"
#include "routines/uFunctionMessage.h"
#include "routines/uFunctionSpeech.h"
#include "foundation/uTagNumber.h"
#include "tables/master/uCustomerTable.h"
#include "tables/orders/uLaundryGoodTable.h"
#include "tables/orders/uLaundryProcTable.h"

namespace IntrComplete {

namespace {

const QString kUnit = QStringLiteral("TfLaundryIntrComplete");

// The connection lives until the rows are returned; an error from the query goes on to the caller.
TDBHashMapList listOf(const std::function<TDBHashMapList(TDBConnection &)> &query)
{
    TDBConnection connection;
    connection.DBOpen();
    return query(connection);
}

// The first row of the customer; a customer no longer on record fails the operation.
TDBHashMap customerOf(TDBConnection &connection, qint64 customerId)
{
    const TDBHashMapList rows = TCustomerTable::Select(connection, {{QStringLiteral("Id"), customerId}});
    if (rows.isEmpty())
        throw TolviaError(QStringLiteral("고객번호 %1의 고객 정보가 없습니다.").arg(customerId));
    return rows.first();
}

// The new count is computed from the passed row, so customer must have been read after the last
// change to it. The count stops at 0: with change -1, a count of 0 or a missing one gives 0.
void setCompleteCount(TDBConnection &connection, const TDBHashMap &customer, qint64 change)
{
    const qint64 count = qMax<qint64>(0, customer.GetIntDef(QStringLiteral("Complete_Count"), 0) + change);
    TDBHashMap update{{QStringLiteral("Id"), customer.GetInt(QStringLiteral("Id"))},
                      {QStringLiteral("Complete_Count"), count},
                      {QStringLiteral("Modify_Id"), gLoginInfo.User_Id}};
    TCustomerTable::Update(connection, update);
}

} // namespace

TDBHashMapList SelectInComplete(const QString &frDate, const QString &toDate)
{
    return listOf([&](TDBConnection &c) {
        return TLaundryProcTable::SelectInComplate(c, {{QStringLiteral("Fr_Date"), frDate}, {QStringLiteral("To_Date"), toDate}});
    });
}

TDBHashMapList SelectInComplete()
{
    return listOf([](TDBConnection &c) { return TLaundryProcTable::SelectInComplate(c, {}); });
}

// Turns the search text, without its hyphens, into query conditions. A reception search gives Idx
// alone. A tag is split in two ways: if the first split finds no prefix, only its number is
// searched; otherwise the numbers and prefixes of both splits are listed, leaving out what the
// second left empty.
TDBHashMap SearchParams(const QString &searchText, int searchKind)
{
    QString text = searchText;
    text.remove(u'-');
    if (searchKind == TIntrGarmentModel::skLaundryIdx)
        return {{QStringLiteral("Idx"), IntrReceptionNumber(text)}};
    QString n0, p0, n1, p1;
    SplitTagNo(text, n0, p0, false);
    SplitTagNo(text, n1, p1, true);
    if (p0.isEmpty())
        return {{QStringLiteral("Tag_No"), QStringList{n0}}};
    QStringList numbers{n0};
    QStringList prefixes{p0};
    if (!n1.isEmpty())
        numbers.append(n1);
    if (!p1.isEmpty())
        prefixes.append(p1);
    return {{QStringLiteral("Tag_No"), numbers}, {QStringLiteral("Tag_Brn"), prefixes}};
}

TDBHashMapList SelectInCompleteAdd(const QString &searchText, int searchKind)
{
    const TDBHashMap params = SearchParams(searchText, searchKind);
    return listOf([&](TDBConnection &c) { return TLaundryProcTable::SelectInComplate(c, params); });
}

TDBHashMapList SelectLaundry(int wardrobeNo)
{
    TDBHashMap params;
    // A wardrobe number of 0 or less adds no condition, so the list is not narrowed by wardrobe.
    if (wardrobeNo > 0)
        params.Add(QStringLiteral("Wardrobe_No"), wardrobeNo);
    return listOf([&](TDBConnection &c) { return TLaundryProcTable::SelectComplate(c, params); });
}

TDBHashMapList SelectLaundryAdd(const QString &searchText, int searchKind)
{
    const TDBHashMap params = SearchParams(searchText, searchKind);
    return listOf([&](TDBConnection &c) { return TLaundryProcTable::SelectComplate(c, params); });
}

void UpdateLaundryComplete(const TIntrGarmentModel &model, int wardrobeNo)
{
    const QList<TIntrChosenGarment> garments = model.ChosenGarments();
    WriteTransaction::Write([&](TDBConnection &connection) {
        // Taken once, so that garments completed together share the same time.
        const QString completionTime = NowToString();
        for (const TIntrChosenGarment &garment : garments) {
            TDBHashMap update{{QStringLiteral("Idx"), garment.LaundryGoodIdx},
                              {QStringLiteral("Completion_Time"), completionTime},
                              {QStringLiteral("Laundry_Status"), QStringLiteral("03")},
                              {QStringLiteral("Wardrobe_No"), wardrobeNo},
                              {QStringLiteral("Modify_Id"), gLoginInfo.User_Id}};
            TLaundryGoodTable::Update(connection, update);
            // Read again for every garment: the count the previous garment of the customer left.
            setCompleteCount(connection, customerOf(connection, garment.CustomerId), 1);
        }
        return true;
    }, kUnit, QStringLiteral("UpdateLaundryComplete"));
}

void MoveWadrobe(const TIntrGarmentModel &model, int wardrobeNo)
{
    const QList<TIntrChosenGarment> garments = model.ChosenGarments();
    WriteTransaction::Write([&](TDBConnection &connection) {
        for (const TIntrChosenGarment &garment : garments) {
            // Status, completion time and the customer's count stay as they are.
            TDBHashMap update{{QStringLiteral("Idx"), garment.LaundryGoodIdx},
                              {QStringLiteral("Wardrobe_No"), wardrobeNo},
                              {QStringLiteral("Modify_Id"), gLoginInfo.User_Id}};
            TLaundryGoodTable::Update(connection, update);
        }
        return true;
    }, kUnit, QStringLiteral("MoveWadrobe"));
}

void CancelCompletion(const TIntrGarmentModel &model)
{
    const QList<TIntrChosenGarment> garments = model.ChosenGarments();
    WriteTransaction::Write([&](TDBConnection &connection) {
        for (const TIntrChosenGarment &garment : garments) {
            // Takes back the fields set by UpdateLaundryComplete: status from "03" to "00", no
            // completion time, wardrobe 0.
            TDBHashMap update{{QStringLiteral("Idx"), garment.LaundryGoodIdx},
                              {QStringLiteral("Laundry_Status"), QStringLiteral("00")},
                              {QStringLiteral("Completion_Time"), QVariant()},
                              {QStringLiteral("Wardrobe_No"), 0},
                              {QStringLiteral("Modify_Id"), gLoginInfo.User_Id}};
            TLaundryGoodTable::Update(connection, update);
            // Read inside the loop because the previous garment may belong to the same customer:
            // from a count of 5, two garments leave 4 and then 3. The backup comes before the
            // count is changed.
            const TDBHashMap customer = customerOf(connection, garment.CustomerId);
            TDBHashMap backup{{QStringLiteral("Backup_Id"), gLoginInfo.User_Id}, {QStringLiteral("Id"), garment.CustomerId}};
            TCustomerTable::Backup(connection, backup);
            setCompleteCount(connection, customer, -1);
        }
        return true;
    }, kUnit, QStringLiteral("CancelCompletion"));
}

TIntrScan Search(TIntrGarmentModel &model, TIntrTab tab, const QString &text, int searchKind,
                 const std::function<void(const std::exception &)> &queryFailed)
{
    TIntrScan scan;
    TIntrFound appended;
    // The Staying tab searches only what the model already holds; the others first add the
    // matching rows, so that FindSearchText can also find garments not listed before.
    if (tab != TIntrTab::Staying) {
        try {
            const TDBHashMapList rows = tab == TIntrTab::DueDate ? SelectInCompleteAdd(text, searchKind)
                                                                 : SelectLaundryAdd(text, searchKind);
            appended = model.Add(rows);
        } catch (const std::exception &e) {
            // A failed query does not end the search: it is reported if a handler was given, and
            // the rows already in the model are still searched.
            if (queryFailed)
                queryFailed(e);
        }
    }
    scan.Found = model.FindSearchText(text, searchKind);
    // On the DueDate tab the newly added garments are spoken, whatever the kind of search;
    // elsewhere the found ones are, and only for a tag number.
    const TIntrFound &spoken = tab == TIntrTab::DueDate ? appended : scan.Found;
    const bool speaks = tab == TIntrTab::DueDate || searchKind == TIntrGarmentModel::skTagNo;
    if (speaks && spoken.Count > 0) {
        scan.Spoken = TTSSpeechText(spoken.GoodName, spoken.Count, spoken.Duplicate);
        TTSPlay(spoken.GoodName, spoken.Count, spoken.Duplicate);
    }
    return scan;
}

int SendLaunryMsg(const TIntrGarmentModel &model)
{
    QList<TCompletedReception> receptions;
    for (const auto &[laundryIdx, customerId] : model.ChosenReceptions())
        receptions.append({laundryIdx, customerId});
    // Without a chosen reception the result is 0 and nothing is sent. The leading :: names the
    // global function, not this one.
    return receptions.isEmpty() ? 0 : ::SendLaunryMsg(receptions);
}

} // namespace IntrComplete
