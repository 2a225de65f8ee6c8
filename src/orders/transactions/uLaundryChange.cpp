// The corrections of TLaundryProcess: what the modify tab changes on a received order after
// it was taken. Each runs in one transaction that re-reads the garment and its lines, so the
// refusals and the customer's counters follow what is stored, not what a list showed earlier.
#include "uLaundryChange.h"
#include "uLaundryProcess.h"

#include "uLaundryWork.h"

#include "routines/uFunctionCharge.h"
#include "tables/master/uGoodTable.h"
#include "tables/orders/uLaundryGoodTable.h"
#include "tables/orders/uLaundryImageTable.h"
#include "tables/orders/uLaundryProcTable.h"
#include "tables/orders/uLaundryTable.h"

#include "foundation/uDBConnection.h"
#include "foundation/uErrorCode.h"
#include "foundation/uParams.h"
#include "foundation/uWriteTransaction.h"

#include <QLocale>

#include <algorithm>

using namespace LaundryWork;
using namespace WriteTransaction;

namespace {

// One refusal of an operation. The status is compared as Latin-1 and the text decoded as UTF-8, so
// this source must stay UTF-8 for the Korean messages to survive.
struct StatusText
{
    const char *status; // "*": any status but "04"
    const char *text;
};

// The refusals of one operation in the order they are tried. The first match wins, so an exact
// status has to stand before a "*" entry, which would otherwise answer for it too.
struct OpTexts
{
    TModifyOp op;
    QList<StatusText> texts;
};

// Built once, on the first call, and handed out by reference for the rest of the run. An operation
// that has no entry, or a status that its entry does not list, is not refused by status.
const QList<OpTexts> &refusalTable()
{
    // The messages carry a backslash followed by the letter n, two characters and not a line feed.
    // A new message should keep that form so that it is treated like the others.
    static const QList<OpTexts> table = {
        {TModifyOp::ChangeGoodName,
         {{"05", "취소된 상품입니다.\\n취소 상품은 상품명을 변경할 수 없습니다."},
          {"04", "출고된 상품입니다.\\n출고 상품은 상품명을 변경할 수 없습니다."}}},
        {TModifyOp::ChangeTagNo,
         {{"05", "취소된 상품입니다.\\n취소 상품은 택번호 및 색상을 변경할 수 없습니다."},
          {"04", "이미 출고된 상품입니다.\\n출고 상품은 택번호 및 색상을 변경할 수 없습니다."}}},
        {TModifyOp::CancelOutTime,
         {{"05", "이미 취소된 상품입니다.\\n다시 취소할 수 없습니다."},
          {"*", "출고 전 상품입니다.\\n출고된 상품만 출고 취소가 가능합니다."}}},
        {TModifyOp::ChangeCompletionTime,
         {{"00", "접수상태인 상품입니다.\\n접수상태에서는 상품의 완성일자를 변경할 수 없습니다."},
          {"01", "처리중인 상품입니다.\\n처리중인 상품은 완성일자를 변경할 수 없습니다."},
          {"02", "공장전송된 상품입니다.\\n공장전송된 상품은 완성일자를 변경할 수 없습니다."},
          {"05", "취소된 상품입니다.\\n취소된 상품은 완성일자를 변경할 수 없습니다."}}},
        {TModifyOp::ChangeOutScheduleDay,
         {{"04", "출고된 상품입니다.\\n출고된 상품은 출고예정 일자를 변경할 수 없습니다."},
          {"05", "취소된 상품입니다.\\n취소된 상품은 출고예정 일자를 변경할 수 없습니다."}}},
        {TModifyOp::ChangeOutTime,
         {{"05", "취소된 상품입니다.\\n취소 상품은 출고일자를 변경할 수 없습니다."},
          {"*", "출고 전 상품입니다.\\n출고상품만 출고일자 수정이 가능합니다."}}},
        {TModifyOp::ChangeRecvDate, {{"05", "취소된 상품입니다.\\n취소 상품은 접수일자를 변경할 수 없습니다."}}},
        {TModifyOp::ChangeNCharge,
         {{"05", "취소된 상품입니다.\\n취소 상품은 상품등급/접수금액을 변경할 수 없습니다."},
          {"04", "출고된 상품입니다.\\n출고상품은 상품등급/접수금액을 변경할 수 없습니다."}}},
        {TModifyOp::ChangeTechnicalAndRepairCharge,
         {{"05", "취소된 상품입니다.\\n취소 상품은 상품등급/접수금액을 변경할 수 없습니다."},
          {"04", "출고된 상품입니다.\\n출고상품은 상품등급/접수금액을 변경할 수 없습니다."}}},
        {TModifyOp::ChangeRCharge,
         {{"05", "취소된 상품입니다.\\n취소 상품은 접수금액을 변경할 수 없습니다."},
          {"04", "출고된 상품입니다.\\n출고상품은 접수금액을 변경할 수 없습니다."}}},
        {TModifyOp::ChangeService,
         {{"05", "취소된 상품입니다.\\n취소 상품은 상품처리 내역을 변경할 수 없습니다."},
          {"04", "이미 출고된 상품입니다.\\n출고 상품은 상품처리 내역을 변경할 수 없습니다."}}},
    };
    return table;
}

// For reads by key that must find their row. An empty result throws, which leaves the calling
// operation before its later writes, so callers can use the returned row without testing it. The
// text names the kind of row and the key that was asked for.
TDBHashMap readOrRaise(const TDBHashMapList &rows, const char *what, const QVariant &idx)
{
    if (rows.isEmpty())
        throw TolviaError(QStringLiteral("%1 %2 not found").arg(QLatin1String(what), idx.toString()));
    return rows.first();
}

TDBHashMap readGarment(TDBConnection &connection, const QVariant &idx)
{
    return readOrRaise(TLaundryGoodTable::Select(connection, {{"Idx", idx}}), "garment", idx);
}

TDBHashMap readLine(TDBConnection &connection, const QVariant &idx)
{
    return readOrRaise(TLaundryProcTable::Select(connection, {{"Idx", idx}}), "line", idx);
}

// The live lines of a garment, oldest first.
TDBHashMapList liveLines(TDBConnection &connection, const QVariant &goodIdx)
{
    // Both conditions go into the query, so cancelled lines neither get a new price nor count
    // toward an unpaid sum in the callers.
    return TLaundryProcTable::Select(connection, {{"Laundry_Good_Idx", goodIdx}, {"Cancel_YN", 0}});
}

// The customer whose counters the garment's changes move: the reception's.
QVariant customerOf(TDBConnection &connection, const TDBHashMap &garment)
{
    // The garment row holds no customer that is used here, so the way goes from garment to
    // reception to customer. A garment whose reception is gone raises instead of moving nobody's
    // counters.
    const QVariant laundryIdx = garment.GetVariant("Laundry_Idx");
    return readOrRaise(TLaundryTable::Select(connection, {{"Idx", laundryIdx}}), "reception", laundryIdx)
        .GetVariant("Customer_Id");
}

// True (and the refusal in the notice) when the garment's status stops the operation.
bool refuses(TNotice &notice, TModifyOp op, const TDBHashMap &garment)
{
    // A garment without a status falls back to the empty string. That equals none of the numbered
    // entries but does match "*", so CancelOutTime and ChangeOutTime refuse it while the other
    // operations let it pass.
    const QString text = ModifyRefusalText(op, garment.GetStringDef("Laundry_Status", QString()));
    if (text.isEmpty())
        return false;
    notice.Refuse(text);
    return true;
}

// A cancelled line is no longer part of what the customer owes: it is refused as its garment
// would be once cancelled.
bool refusesLine(TNotice &notice, TModifyOp op, const TDBHashMap &line, const TDBHashMap &garment)
{
    // The line's own flag is tested first because a line can be cancelled while its garment is
    // still live, and the garment's status would then not stop the change. The refusal borrows the
    // text for a cancelled garment, so an operation sent through here needs such an entry or its
    // message would be empty.
    if (line.GetIntDef("Cancel_YN", 0) != 0) {
        notice.Refuse(ModifyRefusalText(op, kCancelled));
        return true;
    }
    return refuses(notice, op, garment);
}

// Takes the changes by value, so the key and the user can be added without touching the caller's
// map. An empty map is a valid call: it marks the garment as changed when only one of its lines
// was written.
void updateGarment(TDBConnection &connection, const QVariant &goodIdx, TDBHashMap changes, bool stamp = true)
{
    changes.Add("Idx", goodIdx);
    // CancelOutTime is the one caller that turns the stamp off; its write leaves Change_Time as
    // stored.
    if (stamp)
        changes.Add("Change_Time", NowText());
    changes.Add("Modify_Id", UserId());
    TLaundryGoodTable::Update(connection, changes);
}

// Moves the customer's unpaid amounts after a copy of the row went to the backup, neither
// below 0.
void AdjustCustomerAmounts(TDBConnection &connection, const QVariant &customerId, qint64 inDelta, qint64 outDelta)
{
    // The row is read anew on each call, within the operation's connection. An operation that
    // adjusts the same customer several times, once per line, therefore builds on its own earlier
    // writes instead of overwriting them.
    const TDBHashMap customer = ReadCustomer(connection, customerId);
    if (customer.IsEmpty())
        throw TolviaError(QStringLiteral("customer %1 not found").arg(customerId.toString()));
    // Each amount is held at 0 by itself: an In_Amt of 3000 moved by -5000 is stored as 0, and the
    // missing 2000 is not carried to Out_Amt.
    BackupAndUpdateCustomer(connection, customerId,
                            {{"In_Amt", std::max<qint64>(0, customer.GetIntDef("In_Amt", 0) + inDelta)},
                             {"Out_Amt", std::max<qint64>(0, customer.GetIntDef("Out_Amt", 0) + outDelta)}});
}

// The new charges of a line, discounts and event gone.
void chargeLine(TDBConnection &connection, const QVariant &lineIdx, qint64 nCharge, qint64 rCharge, qint64 sCharge = 0)
{
    // The paid amount IAmt is left out on purpose of the written columns, so payments survive a
    // new price. Callers must therefore have made sure that rCharge is not below it. Leaving out
    // sCharge also clears an earlier special discount.
    TDBHashMap row{{"Idx", lineIdx},  {"NCharge", nCharge},      {"RCharge", rCharge},      {"DCharge", 0},
                   {"ECharge", 0},     {"SCharge", sCharge},      {"Event_Idx", QVariant()}, {"Event_Name", QVariant()},
                   {"Modify_Id", UserId()}};
    TLaundryProcTable::Update(connection, row);
}

// What a charge change of a line does to the customer: the unpaid amount moves by what the
// received charge moved. The final charge is never below what was paid, so what the line owed
// and owes are both the charge less the same paid amount.
void moveUnpaid(TDBConnection &connection, const TDBHashMap &garment, qint64 oldCharge, qint64 finalCharge)
{
    // With 3000 paid and the charge going from 10000 to 8000, the line owed 7000 and now owes
    // 5000; the difference of the charges gives the same -2000 without reading the payment.
    const qint64 delta = finalCharge - oldCharge;
    // An unchanged charge skips the customer altogether, so no backup copy is made for a move of
    // nothing.
    if (delta != 0)
        AdjustCustomerAmounts(connection, customerOf(connection, garment), delta, 0);
}

// One received-charge change of a line, for the three charge operations: refusals by status
// and by what was paid, then the garment's and the line's writes, then the unpaid amount.
bool changeLineCharge(TDBConnection &connection, TNotice &notice, TModifyOp op, qint64 lineIdx, qint64 newCharge,
                      const std::function<void(const TDBHashMap &line, const TDBHashMap &garment)> &write)
{
    // The line comes first because it holds the key of its garment. Both rows are copies taken
    // before any write, and the steps below depend on that.
    const TDBHashMap line = readLine(connection, lineIdx);
    const TDBHashMap garment = readGarment(connection, line.GetVariant("Laundry_Good_Idx"));
    if (refusesLine(notice, op, line, garment))
        return false;
    // A charge equal to the paid amount is accepted and leaves nothing owed; one below it would
    // make the line owe a negative amount. With 5000 paid, 5000 passes and 4900 is refused.
    const qint64 paid = line.GetIntDef("IAmt", 0);
    if (newCharge < paid) {
        notice.Refuse(BelowPaidText(paid));
        return false;
    }
    // The callback does the writes that differ between the three operations. It is reached only
    // after both refusals, so a refused change has written nothing.
    write(line, garment);
    // The row read at the start still holds the charge from before the write, which is what the
    // difference needs. Reading the line again here would give a difference of 0 and leave the
    // customer's amount unmoved.
    moveUnpaid(connection, garment, line.GetIntDef("RCharge", 0), newCharge);
    return true;
}

// For optional keys where 0 means that nothing was chosen: the column gets an empty value instead
// of a key that points to no row.
QVariant nullWhenZero(qint64 value)
{
    return value == 0 ? QVariant() : QVariant(value);
}

// The same for texts, so a name that was not given is stored like a key that was not given.
QVariant nullWhenEmpty(const QString &value)
{
    return value.isEmpty() ? QVariant() : QVariant(value);
}

// A new line on the garment, priced through the customer's discount and today's events; the
// customer owes its received charge.
void addLine(TDBConnection &connection, const TDBHashMap &garment, const TDBHashMap &sibling, const QVariant &customerId,
             const QString &chargeService, const TDBHashMap &kind, qint64 nCharge)
{
    // The request for the price: who the customer is, which goods and grade, which service and the
    // charge before discounts. SelectEventDiscount puts its answer into a second object, and the
    // row takes all its charges and the event from there, not from the request.
    TLaundryCharge charge;
    charge.Customer_Id = int(customerId.toLongLong());
    charge.Good_Idx = int(garment.GetIntDef("Good_Idx", 0));
    charge.Good_Div = int(garment.GetIntDef("Good_Div", 0));
    // This code is for pricing only and can differ from the Service_Code in the row. Technical and
    // repair lines are priced as "04" and "03" while the row's own service column stays empty.
    charge.Service_Code = chargeService;
    charge.NCharge = nCharge;
    TLaundryCharge priced;
    SelectEventDiscount(connection, charge, priced);

    // Starts from the columns that say what kind of line this is; what follows is common to the
    // three kinds.
    TDBHashMap row = kind;
    row.Add("Laundry_Good_Idx", garment.GetVariant("Idx"));
    row.Add("NCharge", priced.NCharge);
    row.Add("RCharge", priced.RCharge);
    row.Add("DCharge", priced.DCharge);
    row.Add("ECharge", priced.ECharge);
    row.Add("SCharge", priced.SCharge);
    // The event that priced the line, so that its name matches its discount.
    row.Add("Event_Idx", nullWhenZero(priced.Event_Idx));
    row.Add("Event_Name", nullWhenEmpty(priced.Event_Name));
    // Nothing is paid on a new line, so its whole received charge is owed. That is why the full
    // RCharge, with no payment taken off, is added to the customer at the end.
    row.Add("IAmt", 0);
    row.Add("Vat", 0);
    row.Add("Mileage_Div", gSystemConfig.MileageDiv);
    // Taken over from an existing line of the same garment, so that the new line carries the same
    // value as the one it was added beside.
    row.Add("Cell_MergeString", sibling.GetStringDef("Cell_MergeString", QString()));
    row.Add("Recv_Time", NowText());
    row.Add("Cancel_YN", 0);
    row.Add("Reg_Id", UserId());
    row.Add("Reg_Time", NowText());
    row.Add("Modify_Time", NowText());
    row.Add("Modify_Id", UserId());
    TLaundryProcTable::Insert(connection, row);
    updateGarment(connection, garment.GetVariant("Idx"), {});
    // A line priced down to 0 adds no debt, and the customer's row and its backup are left alone.
    if (priced.RCharge > 0)
        AdjustCustomerAmounts(connection, customerId, priced.RCharge, 0);
}

// The name columns a line of another kind leaves empty.
const QString kNoName = QStringLiteral("");

// Callers fill one of the three groups, service, technical or repair, and pass empty values for
// the other two. ChangeService later tells the lines apart by which of these keys is set, so a
// line with two of them would be taken for the first kind it tests.
TDBHashMap lineKind(const QVariant &serviceCode, const QString &serviceName, const QVariant &technicalIdx,
                    const QString &technicalName, const QVariant &repairIdx, const QString &repairName,
                    const QVariant &repairSize)
{
    return {{"Service_Code", serviceCode},   {"Service_Name", serviceName},   {"Technical_Idx", technicalIdx},
            {"Technical_Name", technicalName}, {"Repair_Idx", repairIdx},       {"Repair_Name", repairName},
            {"Repair_Data01", repairSize}};
}

// Lets sizes be compared as text: a null size equals an empty one, and a stored "3" equals a
// number 3, so neither causes a needless update.
QString sizeText(const QVariant &size)
{
    return size.isNull() ? QString() : size.toString();
}

} // namespace

// An empty result means that the operation may go on. For CancelOutTime, "05" finds the text for
// cancelled garments, "00" falls through to "*", and "04" matches neither and is allowed.
QString ModifyRefusalText(TModifyOp op, const QString &status)
{
    for (const OpTexts &entry : refusalTable()) {
        if (entry.op != op)
            continue;
        for (const StatusText &t : entry.texts) {
            // The wildcard leaves out the released status because its operations, CancelOutTime
            // and ChangeOutTime, work on released garments and refuse what has not gone out yet.
            if (status == QLatin1String(t.status) || (qstrcmp(t.status, "*") == 0 && status != kReleased))
                return QString::fromUtf8(t.text);
        }
    }
    return QString();
}

// Two operations have a wording of their own. Any other value gets the text about cancelling a
// garment, so a new operation that needs different words must get its own case.
QString WithdrawnCustomerText(TModifyOp op)
{
    switch (op) {
    case TModifyOp::CancelIAmt: return QStringLiteral("탈퇴한 고객입니다.\\n탈퇴한 고객은 입금취소할 수 없습니다.");
    case TModifyOp::CancelLaundryProc: return QStringLiteral("탈퇴한 고객입니다.\\n탈퇴한 고객은 처리내용을 취소할 수 없습니다.");
    default: return QStringLiteral("탈퇴한 고객입니다.\\n탈퇴한 고객은 상품을 취소할 수 없습니다.");
    }
}

QString BelowPaidText(qint64 paid)
{
    // The English locale is fixed so that the digits are grouped by commas whatever the system's
    // locale is: 12000 reads 12,000.
    return QStringLiteral("입금액보다 낮은 금액으로 변경할 수 없습니다.\\n\\n현재 입금액: %1원")
        .arg(QLocale(QLocale::English).toString(paid));
}

// Swaps the goods behind a garment and reprices its plain service lines to match. The garment is
// written first, then each line and the customer's unpaid amount in turn.
bool TLaundryProcess::ChangeGoodName(qint64 ALaundryGoodIdx, qint64 AGoodIdx, int AGoodDiv)
{
    return Run(m_modifyUnit, QStringLiteral("ChangeGoodName"), ErrorCode::Failed, [&](TDBConnection &connection, TNotice &notice) {
        const TDBHashMap garment = readGarment(connection, ALaundryGoodIdx);
        if (refuses(notice, TModifyOp::ChangeGoodName, garment))
            return false;
        // Only goods with Status 0 can be taken. If the key finds none, the operation ends with
        // true and no message, and the garment keeps its old goods and charges.
        const TDBHashMap goods = FirstRow(TGoodTable::Select(connection, {{"Idx", AGoodIdx}, {"Status", 0}}));
        if (goods.IsEmpty())
            return true;
        updateGarment(connection, ALaundryGoodIdx,
                      {{"Good_Name", goods.GetVariant("Name")},
                       {"Good_Idx", goods.GetVariant("Idx")},
                       {"Good_Group_Idx", goods.GetVariant("Group_Idx")},
                       {"Good_Group_Name", goods.GetVariant("Group_Name")},
                       {"Good_Group_Image", goods.GetVariant("Group_Image_Name")},
                       {"Good_Div", AGoodDiv},
                       {"Group_Type", goods.GetVariant("Group_Type")}});
        // Each line settles its own difference with the customer, so two lines rising by 1000 and
        // 2000 move In_Amt in two steps, by 3000 in all.
        for (const TDBHashMap &line : liveLines(connection, ALaundryGoodIdx)) {
            const QString service = line.GetStringDef("Service_Code", QString());
            // Repair and technical lines keep their own charges.
            if (service != "00" && service != "01" && service != "02")
                continue;
            // The charge is raised to what was already paid where the new goods cost less: with a
            // list price of 5000 and 7000 paid, the line is charged 7000. Here the change is not
            // refused, unlike in the charge operations, and the line still never owes less than
            // nothing.
            const qint64 charge = std::max(GetGoodCharge(goods, AGoodDiv, service), line.GetIntDef("IAmt", 0));
            chargeLine(connection, line.GetVariant("Idx"), charge, charge);
            // The line is the copy from before chargeLine, so its RCharge is still the old charge.
            moveUnpaid(connection, garment, line.GetIntDef("RCharge", 0), charge);
        }
        return true;
    });
}

bool TLaundryProcess::ChangeGoodColorAndBrand(qint64 ALaundryGoodIdx, const TColorBrandChange &AValues)
{
    return Run(m_modifyUnit, QStringLiteral("ChangeGoodColorAndBrand"), ErrorCode::Failed, [&](TDBConnection &connection, TNotice &) {
        // Read only so that an unknown key raises instead of updating no row; no status stops this
        // change, and the row itself is not used.
        readGarment(connection, ALaundryGoodIdx);
        // All nine columns are written each time. A value left empty clears what was stored, so
        // the caller has to pass the ones it wants to keep as well.
        updateGarment(connection, ALaundryGoodIdx,
                      {{"Color_Idx", nullWhenZero(AValues.ColorIdx)},
                       {"Color_Name", nullWhenEmpty(AValues.ColorName)},
                       {"Color_Rgb", nullWhenEmpty(AValues.ColorRgb)},
                       {"Brand_Idx", nullWhenZero(AValues.BrandIdx)},
                       {"Brand_Name", nullWhenEmpty(AValues.BrandName)},
                       {"Pattern_Idx", nullWhenZero(AValues.PatternIdx)},
                       {"Pattern_Name", nullWhenEmpty(AValues.PatternName)},
                       {"Remark_Idx", nullWhenEmpty(AValues.RemarkIdxList.join(','))},
                       {"Remark_Name", nullWhenEmpty(AValues.RemarkName)}});
        return true;
    });
}

bool TLaundryProcess::ChangeGoodPhoto(qint64 ALaundryGoodIdx, const QStringList &APhotos)
{
    return Run(m_modifyUnit, QStringLiteral("ChangeGoodPhoto"), ErrorCode::Failed, [&](TDBConnection &connection, TNotice &) {
        readGarment(connection, ALaundryGoodIdx);
        // The photos of a garment are kept in one row with three slots. Whether that row exists
        // decides below between delete, update and insert.
        const TDBHashMap stored = FirstRow(TLaundryImageTable::Select(connection, {{"Laundry_Good_Idx", ALaundryGoodIdx}}));
        QStringList photos;
        // Empty entries are dropped and the rest move up: an empty first photo followed by A and B
        // puts A in slot 1 and B in slot 2.
        for (const QString &photo : APhotos) {
            if (!photo.isEmpty())
                photos.append(photo);
        }
        // With no photo left the row goes away instead of staying with three empty slots. If there
        // was none to begin with, there is nothing to do.
        if (photos.isEmpty()) {
            // Never a delete without the row's key: without one it would take every row.
            if (!stored.IsEmpty())
                TLaundryImageTable::Delete(connection, {{"Idx", stored.GetVariant("Idx")}});
            return true;
        }
        // Slots after the photos returned are cleared, not left with the photos taken out.
        TDBHashMap row{{"Image_Data01", photos.value(0)},
                       {"Image_Data02", photos.size() > 1 ? QVariant(photos.at(1)) : QVariant()},
                       {"Image_Data03", photos.size() > 2 ? QVariant(photos.at(2)) : QVariant()},
                       {"Modify_Id", UserId()}};
        if (!stored.IsEmpty()) {
            row.Add("Idx", stored.GetVariant("Idx"));
            TLaundryImageTable::Update(connection, row);
        } else {
            row.Add("Laundry_Good_Idx", ALaundryGoodIdx);
            row.Add("Reg_Time", NowText());
            row.Add("Modify_Time", NowText());
            TLaundryImageTable::Insert(connection, row);
        }
        return true;
    });
}

bool TLaundryProcess::ChangeTagNo(qint64 ALaundryGoodIdx, const QString &ATagNo, const QString &ATagColor)
{
    return Run(m_modifyUnit, QStringLiteral("ChangeTagNo"), ErrorCode::Failed, [&](TDBConnection &connection, TNotice &notice) {
        if (refuses(notice, TModifyOp::ChangeTagNo, readGarment(connection, ALaundryGoodIdx)))
            return false;
        // Tag_Div is taken from the current system setting, so the garment records the setting its
        // new tag was given under, which may differ from the one at reception.
        updateGarment(connection, ALaundryGoodIdx,
                      {{"Tag_No", ATagNo}, {"Tag_Color", ATagColor}, {"Tag_Div", gSystemConfig.TagDiv}});
        return true;
    });
}

// Takes back a release: the customer's counters return to where the garment is still in the shop,
// then the garment loses its release time and gets its earlier status back.
bool TLaundryProcess::CancelOutTime(qint64 ALaundryGoodIdx)
{
    return Run(m_modifyUnit, QStringLiteral("CancelOutTime"), ErrorCode::Failed, [&](TDBConnection &connection, TNotice &notice) {
        const TDBHashMap garment = readGarment(connection, ALaundryGoodIdx);
        if (refuses(notice, TModifyOp::CancelOutTime, garment))
            return false;
        const QVariant customerId = customerOf(connection, garment);
        const TDBHashMap customer = ReadCustomer(connection, customerId);
        if (customer.IsEmpty())
            throw TolviaError(QStringLiteral("customer %1 not found").arg(customerId.toString()));
        // Summed line by line with a floor of 0, so an overpaid line does not cover what another
        // owes. Charges of 5000 and 4000 with 2000 and 4500 paid give 3000 and 0, so 3000 is
        // unpaid.
        qint64 unpaid = 0;
        for (const TDBHashMap &line : liveLines(connection, ALaundryGoodIdx))
            unpaid += std::max<qint64>(0, line.GetIntDef("RCharge", 0) - line.GetIntDef("IAmt", 0));
        // The status no longer tells whether the garment was finished before it went out, since it
        // now says released. The completion time still does, and it decides both the counter and
        // the status to return to.
        const bool completed = !garment.GetStringDef("Completion_Time", QString()).isEmpty();
        const qint64 pieces = garment.GetIntDef("Good_Count", 0);
        // What is still owed moves from Out_Amt to In_Amt: with 3000 unpaid, amounts of 1000 and
        // 3000 become 4000 and 0. The pieces go back to Stay_Count, and to Complete_Count only if
        // the garment was finished. The four values go in one write, so one backup copy covers
        // them.
        BackupAndUpdateCustomer(
            connection, customerId,
            {{"Complete_Count", std::max<qint64>(0, customer.GetIntDef("Complete_Count", 0) + (completed ? pieces : 0))},
             {"Stay_Count", std::max<qint64>(0, customer.GetIntDef("Stay_Count", 0) + pieces)},
             {"In_Amt", std::max<qint64>(0, customer.GetIntDef("In_Amt", 0) + unpaid)},
             {"Out_Amt", std::max<qint64>(0, customer.GetIntDef("Out_Amt", 0) - unpaid)}});
        updateGarment(connection, ALaundryGoodIdx,
                      {{"Out_Time", QVariant()}, {"Laundry_Status", completed ? kCompleted : kReceived}}, false);
        return true;
    });
}

namespace {

// The shared body of the three operations that set a single date column of a garment. The unit is
// a parameter because a free function cannot reach the member of TLaundryProcess. The value is
// stored as given, with no check of its format here.
bool changeGarmentDate(const QString &unit, TModifyOp op, const QString &routine, qint64 goodIdx, const QString &column,
                       const QString &value)
{
    return Run(unit, routine, ErrorCode::Failed, [&](TDBConnection &connection, TNotice &notice) {
        if (refuses(notice, op, readGarment(connection, goodIdx)))
            return false;
        updateGarment(connection, goodIdx, {{column, value}});
        return true;
    });
}

} // namespace

// Refused before completion and after cancelling; a released garment is not in the refusal list,
// so its completion time can still be corrected.
bool TLaundryProcess::ChangeCompletionTime(qint64 ALaundryGoodIdx, const QString &ACompletionTime)
{
    return changeGarmentDate(m_modifyUnit, TModifyOp::ChangeCompletionTime, QStringLiteral("ChangeCompletionTime"), ALaundryGoodIdx,
                             QStringLiteral("Completion_Time"), ACompletionTime);
}

// The planned day has a meaning only while the garment is still to go out, so both released and
// cancelled garments are refused.
bool TLaundryProcess::ChangeOutScheduleDay(qint64 ALaundryGoodIdx, const QString &AOutScheduleDate)
{
    return changeGarmentDate(m_modifyUnit, TModifyOp::ChangeOutScheduleDay, QStringLiteral("ChangeOutScheduleDay"), ALaundryGoodIdx,
                             QStringLiteral("Out_Schedule_Date"), AOutScheduleDate);
}

// The opposite case: only a released garment passes, because the "*" entry refuses the rest. The
// customer's counters stay as they are, since the garment remains released.
bool TLaundryProcess::ChangeOutTime(qint64 ALaundryGoodIdx, const QString &AOutTime)
{
    return changeGarmentDate(m_modifyUnit, TModifyOp::ChangeOutTime, QStringLiteral("ChangeOutTime"), ALaundryGoodIdx,
                             QStringLiteral("Out_Time"), AOutTime);
}

// Works on a whole reception, so its key is that of the reception and not of a garment as in the
// operations above.
bool TLaundryProcess::ChangeRecvDate(qint64 ALaundryIdx, const QString &ARecvTime)
{
    return Run(m_modifyUnit, QStringLiteral("ChangeRecvDate"), ErrorCode::Failed, [&](TDBConnection &connection, TNotice &) {
        readOrRaise(TLaundryTable::Select(connection, {{"Idx", ALaundryIdx}}), "reception", ALaundryIdx);
        // The first ten characters are the date when the text starts with a four-digit year, month
        // and day. The reception gets only this part, the garments get both the date and the full
        // time, and the lines only the full time.
        const QString date = ARecvTime.left(10);
        TDBHashMap reception{{"Idx", ALaundryIdx}, {"Recv_Date", date}, {"Modify_Id", UserId()}};
        TLaundryTable::Update(connection, reception);
        // Every garment and line of the reception, whatever a list of it showed.
        for (const TDBHashMap &garment : TLaundryGoodTable::Select(connection, {{"Laundry_Idx", ALaundryIdx}})) {
            updateGarment(connection, garment.GetVariant("Idx"), {{"Recv_Date", date}, {"Recv_Time", ARecvTime}});
            // Selected without the Cancel_YN condition of liveLines, so cancelled lines follow the
            // new time along with the live ones.
            for (const TDBHashMap &line : TLaundryProcTable::Select(connection, {{"Laundry_Good_Idx", garment.GetVariant("Idx")}})) {
                TDBHashMap row{{"Idx", line.GetVariant("Idx")}, {"Recv_Time", ARecvTime}, {"Modify_Id", UserId()}};
                TLaundryProcTable::Update(connection, row);
            }
        }
        return true;
    });
}

bool TLaundryProcess::ChangeNCharge(qint64 ALaundryProcIdx, int AGoodDiv, int AReRecv, int AHurryYn, qint64 ANCharge,
                                    qint64 ARCharge)
{
    return Run(m_modifyUnit, QStringLiteral("ChangeNCharge"), ErrorCode::Failed, [&](TDBConnection &connection, TNotice &notice) {
        // The received charge is the one measured against the payment and used for the unpaid
        // amount; the normal charge is only stored.
        return changeLineCharge(connection, notice, TModifyOp::ChangeNCharge, ALaundryProcIdx, ARCharge,
                                [&](const TDBHashMap &line, const TDBHashMap &garment) {
                                    updateGarment(connection, garment.GetVariant("Idx"),
                                                  {{"Good_Div", AGoodDiv}, {"Re_Recv", AReRecv}, {"Hurry_Yn", AHurryYn}});
                                    chargeLine(connection, line.GetVariant("Idx"), ANCharge, ARCharge);
                                });
    });
}

bool TLaundryProcess::ChangeTechnicalAndRepairCharge(qint64 ALaundryProcIdx, int AReRecv, int AHurryYn, qint64 ACharge)
{
    return Run(m_modifyUnit, QStringLiteral("ChangeTechnicalAndRepairCharge"), ErrorCode::Failed,
               [&](TDBConnection &connection, TNotice &notice) {
                   // These lines have one price, so the same amount is stored as normal and as
                   // received charge. The garment's grade is not touched, unlike in ChangeNCharge.
                   return changeLineCharge(connection, notice, TModifyOp::ChangeTechnicalAndRepairCharge, ALaundryProcIdx,
                                           ACharge, [&](const TDBHashMap &line, const TDBHashMap &garment) {
                                               updateGarment(connection, garment.GetVariant("Idx"),
                                                             {{"Re_Recv", AReRecv}, {"Hurry_Yn", AHurryYn}});
                                               chargeLine(connection, line.GetVariant("Idx"), ACharge, ACharge);
                                           });
               });
}

bool TLaundryProcess::ChangeRCharge(qint64 ALaundryProcIdx, qint64 ARCharge)
{
    return Run(m_modifyUnit, QStringLiteral("ChangeRCharge"), ErrorCode::Failed, [&](TDBConnection &connection, TNotice &notice) {
        return changeLineCharge(connection, notice, TModifyOp::ChangeRCharge, ALaundryProcIdx, ARCharge,
                                [&](const TDBHashMap &line, const TDBHashMap &garment) {
                                    // A charge lowered below the normal charge keeps the difference
                                    // as its discount.
                                    const qint64 normal = std::max(ARCharge, line.GetIntDef("NCharge", 0));
                                    // With a normal charge of 10000, a new charge of 8000 is
                                    // stored with 2000 as SCharge. A new charge of 12000 lifts the
                                    // normal charge to 12000 and leaves a discount of 0, so the
                                    // discount is never negative.
                                    chargeLine(connection, line.GetVariant("Idx"), normal, ARCharge, normal - ARCharge);
                                    updateGarment(connection, garment.GetVariant("Idx"), {});
                                });
    });
}

// Brings the lines of a garment in step with a choice by adding and changing lines. A live line
// that the choice leaves out is not cancelled or removed here.
bool TLaundryProcess::ChangeService(qint64 ALaundryProcIdx, const TServiceChoice &AChoice)
{
    return Run(m_modifyUnit, QStringLiteral("ChangeService"), ErrorCode::Failed, [&](TDBConnection &connection, TNotice &notice) {
        // The clicked line leads to the garment and lends its Cell_MergeString to the new lines;
        // the choice itself applies to the garment as a whole.
        const TDBHashMap clicked = readLine(connection, ALaundryProcIdx);
        const TDBHashMap garment = readGarment(connection, clicked.GetVariant("Laundry_Good_Idx"));
        if (refuses(notice, TModifyOp::ChangeService, garment))
            return false;
        const QVariant goodIdx = garment.GetVariant("Idx");
        const QVariant customerId = customerOf(connection, garment);

        TDBHashMap serviceLine;
        QMap<qint64, TDBHashMap> technical, repair;
        // Sorts the live lines by the first key that is set: service code, then technical, then
        // repair. If two lines share a technical or repair key, the later one replaces the earlier
        // in the map.
        for (const TDBHashMap &line : liveLines(connection, goodIdx)) {
            if (!line.GetStringDef("Service_Code", QString()).isEmpty())
                serviceLine = line; // a later service line stands for the garment
            else if (line.GetIntDef("Technical_Idx", 0) != 0)
                technical.insert(line.GetInt("Technical_Idx"), line);
            else if (line.GetIntDef("Repair_Idx", 0) != 0)
                repair.insert(line.GetInt("Repair_Idx"), line);
        }

        if (AChoice.HasService) {
            if (serviceLine.IsEmpty()) {
                addLine(connection, garment, clicked, customerId, AChoice.ServiceCode,
                        lineKind(AChoice.ServiceCode, AChoice.ServiceName, QVariant(), kNoName, QVariant(), kNoName, QVariant()),
                        AChoice.ServiceCharge);
            } else if (serviceLine.GetStringDef("Service_Code", QString()) != AChoice.ServiceCode) {
                // Only the code and the name change. The charges, the discounts and the customer's
                // amount stay, so a different price has to be set through one of the charge
                // operations.
                TDBHashMap row{{"Idx", serviceLine.GetVariant("Idx")}, {"Service_Code", AChoice.ServiceCode},
                               {"Service_Name", AChoice.ServiceName}, {"Modify_Id", UserId()}};
                TLaundryProcTable::Update(connection, row);
                updateGarment(connection, goodIdx, {});
            }
        }
        for (const TChosenLineItem &item : AChoice.Technical) {
            // A technical item that the garment already has is left as it is, even if the choice
            // brings another charge.
            if (technical.contains(item.Idx))
                continue;
            addLine(connection, garment, clicked, customerId, QStringLiteral("04"),
                    lineKind(QVariant(), kNoName, item.Idx, item.Name, QVariant(), kNoName, QVariant()), item.Charge);
        }
        for (const TChosenLineItem &item : AChoice.Repair) {
            if (repair.contains(item.Idx)) {
                const TDBHashMap &line = repair[item.Idx];
                // For a repair already on the garment the size is the only thing that can change;
                // its charge stays. An equal size writes nothing, so the garment's change time is
                // not moved either.
                if (sizeText(line.GetVariant("Repair_Data01")) == sizeText(item.Size))
                    continue;
                TDBHashMap row{{"Idx", line.GetVariant("Idx")}, {"Repair_Data01", item.Size}, {"Modify_Id", UserId()}};
                TLaundryProcTable::Update(connection, row);
                updateGarment(connection, goodIdx, {});
                continue;
            }
            addLine(connection, garment, clicked, customerId, QStringLiteral("03"),
                    lineKind(QVariant(), kNoName, QVariant(), kNoName, item.Idx, item.Name, item.Size), item.Charge);
        }
        return true;
    });
}
