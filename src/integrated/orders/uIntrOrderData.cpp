/*
 * Turns what the clerk set and chose on the shop-wide screens into searches, corrections, print
 * jobs and message recipients, without touching a widget. A search runs in two steps: the
 * conditions become a map, and the map is then run against the database. Printing and messaging
 * work from the list model or from the print conditions they are given. The functions keep no
 * state between calls, so the remembered tag has to be stored by the caller and passed in again.
 * Database exceptions are not caught here.
 */
#include "uIntrOrderData.h"

#include "devices/uPrinterControl.h"
#include "foundation/uDBConnection.h"
#include "foundation/uFunctionPhone.h"

#include <QSet>

using namespace LaundryList;

QList<TLaundryListColumnSpec> IntrColumns(TIntrScreen screen)
{
    // Both lists are in display order and differ in more than length: here the locker column
    // stands near the end and the paid amount follows discount and VAT, while the search screen
    // has the locker after the status and the paid amount before the discount. The three columns
    // for cancellation, change and clerk exist on the search screen alone, so a new column has to
    // be placed in each list separately.
    if (screen == TIntrScreen::Modify)
        return {{cxSeq, 50, true},           {cxRecvDate, 85, false},      {cxOutTime, 85, false},
                {cxLaundryStatus, 60, false}, {cxCustomerName, 107, false}, {cxTagNo, 90, false},
                {cxGoodName, 151, false},    {cxProcName, 122, false},     {cxNCharge, 65, false},
                {cxRCharge, 65, false},      {cxDiscount, 65, false},      {cxVat, 65, false},
                {cxIAmt, 65, false},         {cxGoodCount, 50, true},      {cxColor, 60, true},
                {cxPatternName, 118, false}, {cxBrandName, 93, false},     {cxRemarkName, 117, false},
                {cxOutScheduleDay, 90, false}, {cxWadrobeNo, 50, true},    {cxCompletionTime, 85, false}};
    return {{cxSeq, 50, true},           {cxRecvDate, 85, false},      {cxOutTime, 85, false},
            {cxLaundryStatus, 60, false}, {cxWadrobeNo, 50, true},      {cxCustomerName, 107, false},
            {cxTagNo, 90, false},        {cxGoodName, 151, false},     {cxProcName, 122, false},
            {cxNCharge, 65, false},      {cxRCharge, 65, false},       {cxIAmt, 65, false},
            {cxDiscount, 65, false},     {cxVat, 65, false},           {cxGoodCount, 50, true},
            {cxColor, 60, true},         {cxPatternName, 118, false},  {cxBrandName, 93, false},
            {cxRemarkName, 117, false},  {cxOutScheduleDay, 90, false}, {cxCompletionTime, 85, false},
            {cxGoodCancelTime, 85, false}, {cxChangeTime, 85, false},  {cxRegId, 70, false}};
}

TIntrSearch IntrSearchMap(const TIntrConditions &conditions)
{
    TIntrSearch search;
    TLaundrySearchInput input;
    input.AllCustomers = true;
    input.StaffId = conditions.StaffId;
    input.Button = conditions.Button;
    input.FrDate = conditions.FrDate;
    input.ToDate = conditions.ToDate;
    // The tag is resolved for the tag button alone. With another button down SearchedTag stays
    // empty, so a caller must test TagSearch before storing it, or a search by date would wipe the
    // remembered tag.
    search.TagSearch = conditions.Button == kLaundrySearchTagCond;
    if (search.TagSearch) {
        input.TagText = LaundrySearchTag(conditions.TagText, conditions.RememberedTag);
        search.SearchedTag = input.TagText;
    }
    search.Map = LaundrySearchMap(input);
    return search;
}

TDBHashMapList IntrSearchRows(const TDBHashMap &map)
{
    // The connection belongs to this one call and is closed off with its scope; an exception from
    // opening or searching goes up to the caller, which has to catch it.
    TDBConnection connection;
    connection.DBOpen();
    return TLaundryProcTable::SearchList(connection, map, TSearchListOrder::Reception);
}

TLaundryCounting IntrCounting(TIntrScreen screen)
{
    return screen == TIntrScreen::Search ? TLaundryCounting::Search : TLaundryCounting::ModifyWide;
}

QString IntrExcelFileName(const QDateTime &now)
{
    // The name is exact to the second, so two exports within the same second propose the same
    // name.
    return now.toString(QStringLiteral("yyyyMMddhhmmss")) + QStringLiteral(".xls");
}

// ---- corrections --------------------------------------------------------------------------

TModifyCustomer IntrRowCustomer(const TLaundryListRow &row)
{
    TModifyCustomer customer;
    customer.Id = row.Int(cxCustomerId);
    customer.Name = row.Text(cxCustomerName);
    // The agreement is read from the row's raw data with default 0, so a row without the field
    // counts as a customer who did not agree.
    customer.SmsAgree = row.Data().GetIntDef(QStringLiteral("Sms_RecvAgree"), 0) == 1;
    return customer;
}

TModifyVoice IntrModifyVoice(const QString &unit)
{
    TModifyVoice voice;
    voice.Unit = unit;
    // The doubled backslash leaves the two characters backslash and n in the text, not a line
    // break, as in the other message texts of these screens.
    const QString goods = QStringLiteral("탈퇴한 고객입니다.\\n탈퇴한 고객은 상품을 취소처리할 수 없습니다.");
    voice.Withdrawn = {{TModifyOp::CancelIAmt, QStringLiteral("탈퇴한 고객입니다.\\n탈퇴한 고객은 입금취소 처리할 수 없습니다.")},
                       {TModifyOp::CancelLaundry, goods},
                       {TModifyOp::CancelLaundryGood, goods},
                       {TModifyOp::CancelLaundryProc, QStringLiteral("탈퇴한 고객입니다.\\n탈퇴한 고객은 처리내용을 취소처리할 수 없습니다.")},
                       {TModifyOp::CancelOutTime, QStringLiteral("탈퇴한 고객입니다.\\n탈퇴한 고객은 출고 취소처리할 수 없습니다.")}};
    // A line is asked after as a garment is.
    const QString cancelGoods = QStringLiteral("해당 상품을 취소하시겠습니까?\\n취소 후 복구가 불가능 합니다.");
    // Undoing a release (CancelOutTime) has a refusal text above but no question here; the other
    // four operations have both.
    voice.Confirm = {{TModifyOp::CancelIAmt, QStringLiteral("해당 입금내역을 취소하시겠습니까?\\n취소 후 복구가 불가능 합니다.")},
                     {TModifyOp::CancelLaundry, cancelGoods},
                     {TModifyOp::CancelLaundryGood, cancelGoods},
                     {TModifyOp::CancelLaundryProc, cancelGoods}};
    return voice;
}

TModifyOutcome IntrRunModify(TModifyDialogs &dialogs, const TLaundryListRow &row, TModifyAction action,
                             const TModifyVoice &voice, const std::function<void(TLaundryModify &)> &prepare)
{
    // The operation object is new for each run, so whatever `prepare` sets on it lasts for this
    // one correction.
    TLaundryModify modify(dialogs, IntrRowCustomer(row), voice);
    // An empty std::function would throw when called, and the default argument is empty, hence the
    // test. The hook has to come before Run to have an effect.
    if (prepare)
        prepare(modify);
    TModifyRecord record = LaundryModifyRecord(row.Data());
    // Number and check mark are members of the list row and not part of its data map, so they are
    // added to the record by hand.
    record.Add(QStringLiteral("cxSeq"), row.Seq);
    record.Add(QStringLiteral("cxCheck"), row.Check);
    return modify.Run(action, record);
}

// ---- printing -------------------------------------------------------------------------------

QList<TIntrSlip> IntrChosenSlips(const TLaundryListModel &rows)
{
    QList<TIntrSlip> slips;
    // Maps a reception to its index in `slips`. An index stays valid when the list grows, where a
    // pointer or reference to a slip could dangle after append. Example: chosen rows of receptions
    // 7, 9, 7 give slips for 7 and 9 with indexes 0 and 1, and the third row adds its garment to
    // slip 0.
    QHash<qint64, int> slipOf;
    for (int r = 0; r < rows.RecordCount(); ++r) {
        const TLaundryListRow &row = rows.Row(r);
        if (!row.Check)
            continue;
        const qint64 reception = row.Int(cxLaundryIdx);
        auto found = slipOf.constFind(reception);
        if (found == slipOf.constEnd()) {
            TIntrSlip slip;
            slip.LaundryIdx = reception;
            // Customer and times come from the first chosen row of the reception; later rows add
            // only their garments.
            slip.CustomerId = row.Int(cxCustomerId);
            slip.RecvTime = row.Text(cxRecvDate);
            slip.OutScheduleDate = row.Text(cxOutScheduleDay);
            slips.append(slip);
            found = slipOf.insert(reception, int(slips.size()) - 1);
        }
        // A garment can fill several rows, one per line. Using its number as the key makes those
        // rows share one entry.
        const qint64 garment = row.Int(cxLaundryGoodIdx);
        slips[found.value()].Garments.Add(garment, garment);
    }
    return slips;
}

THashMap IntrChosenGarments(const TLaundryListModel &rows)
{
    THashMap garments;
    for (int r = 0; r < rows.RecordCount(); ++r)
        if (rows.Row(r).Check)
            garments.Add(rows.Row(r).Int(cxLaundryGoodIdx), rows.Row(r).Int(cxLaundryGoodIdx));
    return garments;
}

int IntrChosenGarmentCount(const TLaundryListModel &rows)
{
    // Counts garments, not rows: two chosen lines of one garment count as 1.
    return IntrChosenGarments(rows).Count();
}

bool IntrPrintChosen(TPrinterControl &printer, const TLaundryListModel &rows, int kind,
                     const TIntrPrintConditions &conditions)
{
    const TLaundryProcFilter &f = conditions.Filter;
    if (kind != 0) {
        // The map lives only until this function returns; its address is passed to narrow the list
        // to the chosen garments, where IntrPrintResult passes nullptr.
        const THashMap garments = IntrChosenGarments(rows);
        return printer.AllRecvPrint(conditions.FrDate, conditions.ToDate, conditions.SearchCond, conditions.TagText,
                                    f.Dry, f.WaterWashing, f.Iron, f.Repair, f.Technical, f.Hurry, conditions.StaffId,
                                    &garments);
    }
    // Opened once before the first slip, so a printer that cannot be opened ends the job before
    // the slips are built.
    if (!printer.PrintOpen())
        return false;
    const QList<TIntrSlip> slips = IntrChosenSlips(rows);
    // Slips already printed stay printed when a later one fails: if the second of three fails, the
    // first is on paper, the third is not tried and the result is false.
    for (const TIntrSlip &slip : slips)
        if (!printer.ChoicePrint(slip.CustomerId, slip.LaundryIdx, slip.Garments, slip.RecvTime, slip.OutScheduleDate))
            return false;
    return !slips.isEmpty();
}

TSearchListOrder IntrPrintOrder(TIntrScreen screen, int kind)
{
    // Kind 0 has the same order on both screens; the screen matters only for the tag order.
    if (kind == 0)
        return TSearchListOrder::CustomerName;
    return screen == TIntrScreen::Search ? TSearchListOrder::CustomerDateTag : TSearchListOrder::CustomerReceptionTag;
}

bool IntrPrintResult(TPrinterControl &printer, TIntrScreen screen, int kind, const TIntrPrintConditions &conditions)
{
    const TLaundryProcFilter &f = conditions.Filter;
    // Kinds 0 and 1 use the same call and differ only in the sort order passed last.
    if (kind == 0 || kind == 1)
        return printer.AllRecvPrintWithCustomerName(conditions.FrDate, conditions.ToDate, conditions.SearchCond,
                                                    conditions.TagText, f.Dry, f.WaterWashing, f.Iron, f.Repair,
                                                    f.Technical, f.Hurry, conditions.StaffId,
                                                    IntrPrintOrder(screen, kind));
    return printer.AllRecvPrint(conditions.FrDate, conditions.ToDate, conditions.SearchCond, conditions.TagText, f.Dry,
                                f.WaterWashing, f.Iron, f.Repair, f.Technical, f.Hurry, conditions.StaffId, nullptr);
}

// ---- the message screen ---------------------------------------------------------------------

QList<TMsgSendList> IntrMsgRecipients(const TLaundryListModel &rows)
{
    QList<TMsgSendList> recipients;
    QSet<qint64> taken;
    for (int r = 0; r < rows.RecordCount(); ++r) {
        const TDBHashMap &data = rows.Row(r).Data();
        const qint64 customer = rows.Row(r).Int(cxCustomerId);
        // A customer is marked as taken only once accepted, at the end of the loop. One whose
        // first row has no usable number can therefore still be picked up from a later row.
        if (data.GetIntDef(QStringLiteral("Sms_RecvAgree"), 0) != 1 || data.GetIntDef(QStringLiteral("Adv_RecvAgree"), 0) != 1
            || taken.contains(customer))
            continue;
        const QString phone = PhoneNoDigits(data.GetStringDef(QStringLiteral("Phone_No"), QString()));
        if (phone.isEmpty())
            continue;
        TMsgSendList recipient;
        recipient.Customer_Id = int(customer);
        recipient.Customer_Name = rows.Row(r).Text(cxCustomerName);
        recipient.Phone_No = phone;
        // The amounts are those of the accepted row alone, and later rows of the customer are not
        // added. Example: 3000 and 2000 give a total of 5000.
        recipient.In_Amt = data.GetIntDef(QStringLiteral("In_Amt"), 0);
        recipient.Out_Amt = data.GetIntDef(QStringLiteral("Out_Amt"), 0);
        recipient.Total_OutstandingAmt = recipient.In_Amt + recipient.Out_Amt;
        recipients.append(recipient);
        taken.insert(customer);
    }
    return recipients;
}
