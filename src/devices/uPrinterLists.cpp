// The long lists on the receipt printer: the reception history of a search and what customers
// still owe.
#include "uPrinterControl.h"

#include "uSlipText.h"
#include "tables/master/uCustomerTable.h"
#include "tables/orders/uLaundryProcTable.h"
#include "tables/orders/uLaundrySearchConditions.h"
#include "foundation/uFunctionPhone.h"
#include "foundation/uTagNumber.h"
#include "foundation/uFunctionText.h"

#include "foundation/uClock.h"
#include "foundation/uCp949.h"
#include "foundation/uDBConnection.h"
#include "foundation/uHashMap.h"
#include "foundation/uTolviaError.h"

#include <QStringList>

namespace {

const char LF = 0x0A;
// The history is sent whenever this much is composed, so a long list starts printing early.
const int kListFlushBytes = 50000;
// Far lower than the history's limit, so the outstanding list goes out in small pieces while it is
// still being composed.
const int kOutstandingFlushBytes = 1000;

} // namespace

// One history list: which rows, which form, and the switches that drop charge lines.
struct TPrinterControl::RecvListQuery
{
    // Customer adds the customer's own head and present amounts, List runs through all customers
    // without headings, and Grouped starts a heading wherever Customer_Id changes from one printed
    // row to the next.
    enum class Form { Customer, List, Grouped };
    Form Kind = Form::Customer;
    // Read in the Customer form alone; the other two leave it 0, and the search then has no
    // customer condition.
    qint64 CustomerId = 0;
    QString FrDate;
    QString ToDate;
    // Besides choosing the search condition it picks the printed name from
    // LaundrySearchCondNames(), so it needs an entry there. With 9 the head shows the tag number
    // in place of the period.
    int SearchCond = 0;
    QString SearchTagNo;
    TLaundryProcFilter Filter;
    QString UserId;
    // Reaches the search in the Grouped form alone; the other forms pass an empty sort string
    // whatever stands here.
    QString SortString;
    // Borrowed from the caller, so it must live until RecvList returns. Its keys are compared with
    // Idx_1; null means no restriction to chosen garments.
    const THashMap *LaundryGoodPrintList = nullptr;

    // The service switches are not part of the search: they are tested row by row afterwards. A
    // garment can therefore lose some of its lines and keep others, which RecvList has to allow
    // for.
    bool Dropped(const TDBHashMap &row) const { return Filter.Dropped(row); }
};

// ---------------------------------------------------------------- reception history

TDBHashMapList TPrinterControl::RecvListSearch(qint64 ACustomerId, const QString &AFrDate, const QString &AToDate,
                                               int ASearchCond, const QString &ASearchTagNo, const QString &AUserId,
                                               const QString &ASortString) const
{
    TDBHashMap params;
    // An id of 0 or less leaves the condition out, and the search then covers all customers.
    if (ACustomerId > 0)
        params.Add(QStringLiteral("Customer_Id"), ACustomerId);
    AddLaundrySearchConditions(params, ASearchCond, AFrDate, AToDate, ASearchTagNo);
    if (!AUserId.isEmpty())
        params.Add(QStringLiteral("Tag_UserId"), AUserId);
    // The connection lives for this search alone. The rows are returned as a list, so the slow
    // printing that follows does not hold it.
    TDBConnection connection;
    connection.DBOpen();
    return TLaundryProcTable::SearchList(connection, params, ASortString);
}

// Walks the rows once in search order and takes neighbouring rows with the same Idx_1 as the
// service lines of one garment, so the search must keep a garment's rows together. Counts and sums
// grow during the walk and are printed at the end. A failed write raises out of here into the
// GuardedJob of the calling method.
void TPrinterControl::RecvList(const RecvListQuery &query)
{
    using Form = RecvListQuery::Form;
    const TDBHashMapList rows = RecvListSearch(query.Kind == Form::Customer ? query.CustomerId : 0, query.FrDate,
                                               query.ToDate, query.SearchCond, query.SearchTagNo, query.UserId,
                                               query.Kind == Form::Grouped ? query.SortString : QString());
    if (rows.isEmpty())
        return;
    const int col = ColumnSize();
    const int k = SlipText::AmountWidth(col);
    QByteArray job;
    TDBHashMap customer;
    // The row feeds both the head and the closing amounts of the Customer form. In the other forms
    // it stays empty and is not read.
    if (query.Kind == Form::Customer) {
        TDBConnection connection;
        connection.DBOpen();
        customer = SlipText::CustomerRow(connection, query.CustomerId);
    }
    job += AlignCmd(1) + ToCp949(QStringLiteral("접수내역")) + LF + LF;
    StoreBlock(job);
    job += ToCp949(QStringLiteral("조회조건 : ") + LaundrySearchCondNames()[query.SearchCond]) + LF;
    if (query.SearchCond == 9)
        job += ToCp949(QStringLiteral("택 번 호 : ")) + TextBytes(query.SearchTagNo) + LF;
    else
        job += ToCp949(QStringLiteral("조회기간 : ")) + TextBytes(query.FrDate + u'~' + query.ToDate) + LF;
    if (query.Kind == Form::Customer) {
        job += DashLine() + LF;
        job += ToCp949(QStringLiteral("고 객 명 : ")) + TextBytes(customer.GetStringDef(QStringLiteral("Name"), QString()))
               + ToCp949(QStringLiteral("님")) + LF;
        job += ToCp949(QStringLiteral("휴 대 폰 : "))
               + TextBytes(FormatPhoneNo(customer.GetStringDef(QStringLiteral("Phone_No"), QString())), 20) + LF;
        job += ToCp949(QStringLiteral("주    소 : ")) + TextBytes(customer.GetStringDef(QStringLiteral("Address"), QString()))
               + LF;
    }
    GoodHeader(job, true);

    // lastGood is the Idx_1 of the last garment with a printed line, 0 before the first.
    // groupCount counts the garments under the current date, within the current customer when the
    // list is grouped.
    qint64 lastGood = 0, goodCount = 0, groupCount = 0, sumRCharge = 0, sumIAmt = 0, inShop = 0, released = 0;
    qint64 currentCustomer = 0;
    QString currentDate;
    for (int i = 0; i < rows.size(); ++i) {
        const TDBHashMap &row = rows[i];
        const qint64 good = row.GetIntDef(QStringLiteral("Idx_1"), 0);
        // Tested before anything is counted, so a garment outside the chosen list adds to no count
        // or sum.
        if (query.LaundryGoodPrintList && !query.LaundryGoodPrintList->ContainsKey(good))
            continue;
        // Looks ahead in the unfiltered rows, so the last line is found even if it is dropped
        // below. For Idx_1 values 7, 7, 9 it is true at the second and third rows. The size test
        // comes first and keeps rows[i + 1] within the list.
        const bool lastOfGarment = i == rows.size() - 1 || rows[i + 1].GetIntDef(QStringLiteral("Idx_1"), 0) != good;
        const QString remark = row.GetStringDef(QStringLiteral("Remark_Name"), QString());
        if (query.Dropped(row)) {
            // A garment whose last line is dropped still gets its remark under its printed
            // lines; a garment with no printed line gets none.
            if (lastOfGarment && good == lastGood)
                RemarkLine(job, remark);
            continue;
        }
        // Decided after the filter, so if a garment's first service is dropped, its second line
        // counts as the start and carries the goods name and tag number.
        const bool newGood = good != lastGood;
        if (newGood) {
            lastGood = good;
            // Added at the first printed line alone: a garment with three services and a
            // Good_Count of 1 adds 1, not 3.
            goodCount += row.GetIntDef(QStringLiteral("Good_Count"), 0);
        }
        const qint64 customerId = row.GetIntDef(QStringLiteral("Customer_Id"), 0);
        // The sort spec must keep a customer's rows together, since a customer who turns up again
        // later gets a second heading.
        if (query.Kind == Form::Grouped && customerId != currentCustomer) {
            if (currentCustomer != 0) {
                DateCountLine(job, currentDate, groupCount, true);
                // Emptied so that the new customer's first row sets the date afresh. Otherwise a
                // different date would print a count line for a group that has no garments yet.
                currentDate.clear();
                groupCount = 0;
            }
            currentCustomer = customerId;
            const QString heading = row.GetStringDef(QStringLiteral("Name"), QString()) + QStringLiteral(" (%1)").arg(customerId);
            // The underline has one dash for each byte of the heading, up to the paper width. In
            // code page 949 a Hangul syllable takes two bytes and two columns, so a name of three
            // syllables followed by " (12)" gets 6 + 5 = 11 dashes.
            job += TextBytes(heading, col) + LF + QByteArray(qMin(col, int(TextBytes(heading).size())), '-') + LF;
        }
        const QString recvDate = row.GetStringDef(QStringLiteral("Recv_Date"), QString());
        if (currentDate.isEmpty())
            currentDate = recvDate;
        // The finished date gets its count line before this row is printed. The new count starts
        // at 1 because this row's garment already belongs to it; the other branch is skipped, so
        // it is not counted twice. Garments dated A, A, B give a line with 2 for A and start B at
        // 1.
        if (recvDate != currentDate) {
            DateCountLine(job, currentDate, groupCount, true);
            currentDate = recvDate;
            groupCount = 1;
        } else if (newGood) {
            ++groupCount;
        }
        const qint64 rcharge = row.GetIntDef(QStringLiteral("RCharge"), 0);
        const qint64 iamt = row.GetIntDef(QStringLiteral("IAmt"), 0);
        sumRCharge += rcharge;
        sumIAmt += iamt;
        // What is still owed on the line, charge less paid, goes to released goods for status 04
        // and to goods in the shop for 00 to 03. With RCharge 8000, IAmt 3000 and status 02,
        // inShop grows by 5000. A line of another status counts in neither, though its charge and
        // payment are already in the sums above.
        const QString status = row.GetStringDef(QStringLiteral("Laundry_Status"), QString());
        if (status == QStringLiteral("04"))
            released += rcharge - iamt;
        else if (status == QStringLiteral("00") || status == QStringLiteral("01") || status == QStringLiteral("02")
                 || status == QStringLiteral("03"))
            inShop += rcharge - iamt;
        GoodLine(job, int(row.GetIntDef(QStringLiteral("Tag_Div"), 0)), rcharge,
                 row.GetStringDef(QStringLiteral("Color_Name"), QString()),
                 row.GetStringDef(QStringLiteral("Pattern_Name"), QString()), LaundryProcName(row),
                 newGood ? row.GetStringDef(QStringLiteral("Good_Name"), QString()) : QString(),
                 newGood ? row.GetStringDef(QStringLiteral("Tag_No"), QString()) : QString());
        // Covers a garment whose last line is printed; the dropped branch above covers the other
        // case, so the remark appears once.
        if (lastOfGarment)
            RemarkLine(job, remark);
        // Comes after the remark, so a piece sent early ends on a whole line. The totals below are
        // appended to whatever is left in the job.
        FlushLongJob(job, kListFlushBytes);
    }
    // When the filters remove all rows, the job holds just the head, and it is discarded without
    // being sent.
    if (goodCount == 0)
        return;

    using SlipText::AmountCell;
    qint64 inAmt = inShop;
    qint64 outAmt = released;
    if (query.Kind == Form::Customer) {
        // The customer's present amounts, not those of the listed lines.
        inAmt = customer.GetIntDef(QStringLiteral("In_Amt"), 0);
        outAmt = customer.GetIntDef(QStringLiteral("Out_Amt"), 0);
    }
    // No later row closes the last date, so its count line is printed here. The double line
    // follows directly, and closing is false.
    DateCountLine(job, currentDate, groupCount, false);
    job += DoubleLine() + LF;
    job += AmountCell(QStringLiteral("수    량 : "), goodCount, k) + "  " + AmountCell(QStringLiteral("접수금액 : "), sumRCharge, k)
           + LF;
    job += DashLine() + LF;
    job += AmountCell(QStringLiteral("전일미수 : "), inAmt, k) + "  " + AmountCell(QStringLiteral("출고미수 : "), outAmt, k) + LF;
    // In the Customer form this total need not equal charge less paid. With 20000 charged and
    // 15000 paid on the listed lines, but 3000 and 9000 on the customer's row, it prints 12000,
    // not 5000.
    job += AmountCell(QStringLiteral("입 금 액 : "), sumIAmt, k) + "  " + AmountCell(QStringLiteral("총 미 수 : "), inAmt + outAmt, k)
           + LF;
    // The cut ends the job, behind the totals. If this write fails, pieces flushed earlier are
    // already on paper.
    job += DashLine() + LF + PaperCutCmd(81);
    PrinterWrite(job);
}

bool TPrinterControl::AllRecvPrint(qint64 ACustomerId, const QString &AFrDate, const QString &AToDate, int ASearchCond,
                                   const QString &ASearchTagNo, bool ADry, bool AWaterWashing, bool AIron, bool ARepair,
                                   bool ATechnical, bool AHurry, const QString &AUserId)
{
    // The braces fill RecvListQuery by position, here and in the two methods below, so a member
    // added or moved there must be matched in all three. The six switches keep the order of
    // TLaundryProcFilter.
    RecvListQuery query{RecvListQuery::Form::Customer, ACustomerId, AFrDate, AToDate, ASearchCond, ASearchTagNo, {ADry,
                        AWaterWashing, AIron, ARepair, ATechnical, AHurry}, AUserId, QString(), nullptr};
    // SlipOpen comes first because it loads the settings that ColumnSize and the blocks read, and
    // opens the link. If it fails, the search is not run at all.
    return SlipOpen() && SlipText::GuardedJob(QStringLiteral("AllRecvPrint"), true, [&] { RecvList(query); });
}

bool TPrinterControl::AllRecvPrint(const QString &AFrDate, const QString &AToDate, int ASearchCond,
                                   const QString &ASearchTagNo, bool ADry, bool AWaterWashing, bool AIron, bool ARepair,
                                   bool ATechnical, bool AHurry, const QString &AUserId,
                                   const THashMap *ALaundryGoodPrintList)
{
    // Customer id 0 lifts the customer condition; the garment list, when given, narrows the rows
    // after the search and not within it.
    RecvListQuery query{RecvListQuery::Form::List, 0, AFrDate, AToDate, ASearchCond, ASearchTagNo, {ADry, AWaterWashing,
                        AIron, ARepair, ATechnical, AHurry}, AUserId, QString(), ALaundryGoodPrintList};
    return SlipOpen() && SlipText::GuardedJob(QStringLiteral("AllRecvPrint"), true, [&] { RecvList(query); });
}

bool TPrinterControl::AllRecvPrintWithCustomerName(const QString &AFrDate, const QString &AToDate, int ASearchCond,
                                                   const QString &ASearchTagNo, bool ADry, bool AWaterWashing, bool AIron,
                                                   bool ARepair, bool ATechnical, bool AHurry, const QString &AUserId,
                                                   const QString &ASortString)
{
    // ASortString goes to the search as it is, so it has to be a sort spec that SearchList accepts
    // and that keeps each customer's rows adjacent.
    RecvListQuery query{RecvListQuery::Form::Grouped, 0, AFrDate, AToDate, ASearchCond, ASearchTagNo, {ADry,
                        AWaterWashing, AIron, ARepair, ATechnical, AHurry}, AUserId, ASortString, nullptr};
    return SlipOpen() && SlipText::GuardedJob(QStringLiteral("AllRecvPrint"), true, [&] { RecvList(query); });
}

bool TPrinterControl::AllRecvPrintWithCustomerName(const QString &AFrDate, const QString &AToDate, int ASearchCond,
                                                   const QString &ASearchTagNo, bool ADry, bool AWaterWashing, bool AIron,
                                                   bool ARepair, bool ATechnical, bool AHurry, const QString &AUserId,
                                                   TSearchListOrder AOrder)
{
    // Turns the order into its fixed sort spec and leaves the rest to the overload above, so both
    // print the same form.
    return AllRecvPrintWithCustomerName(AFrDate, AToDate, ASearchCond, ASearchTagNo, ADry, AWaterWashing, AIron, ARepair,
                                        ATechnical, AHurry, AUserId, TLaundryProcTable::SearchOrderSpec(AOrder));
}

// ---------------------------------------------------------------- outstanding amounts

bool TPrinterControl::OutstandingListPrint(qint64 ACustomerId, int AChoiceDiv)
{
    return SlipOpen() && SlipText::GuardedJob(QStringLiteral("OutstandingChargePrint"), true, [&] {
        const int col = ColumnSize();
        const int k = SlipText::AmountWidth(col);
        // The other columns take 30: 11 for the tag, 8 for each of the two amounts and 3 blanks
        // between. A paper of 42 columns leaves 12 for the goods name. ColumnSize() must be above
        // 30, because TextBytes neither pads nor cuts at width 0.
        const int nameWidth = col - 30;
        TDBHashMap customer;
        TDBHashMapList rows;
        {
            // The inner block ends the connection before the first byte is printed; both results
            // are kept outside it.
            TDBConnection connection;
            connection.DBOpen();
            customer = SlipText::CustomerRow(connection, ACustomerId);
            rows = TLaundryProcTable::SumOutStandingAmtList(
                connection, TDBHashMap{{QStringLiteral("Customer_Id"), ACustomerId}}, AChoiceDiv);
        }
        if (rows.isEmpty())
            return;
        const QString phone = customer.GetStringDef(QStringLiteral("Phone_No"), QString());
        QByteArray job;
        // Sets left alignment and normal size explicitly, so the list does not depend on the mode
        // the printer was left in.
        job += AlignCmd(0) + PrintModeCmd(0) + ToCp949(QStringLiteral("미수금목록")) + LF
               + ToCp949(QStringLiteral("(전일미수=후불,출고미수=외상출고)")) + LF + LF;
        job += ToCp949(QStringLiteral("인쇄일자 : ") + SlipText::DateDayAndTime(ClockNow())) + LF + LF;
        // The layout sets the size of the name alone; the mode goes back to normal before the
        // honorific and the lines that follow.
        job += ToCp949(QStringLiteral("고 객 명 : ")) + PrintModeCmd(int(form().GetIntDef(QStringLiteral("Customer_Name_Size"), 0)))
               + TextBytes(customer.GetStringDef(QStringLiteral("Name"), QString())) + PrintModeCmd(0)
               + ToCp949(QStringLiteral("님")) + LF;
        job += ToCp949(QStringLiteral("휴 대 폰 : "))
               + TextBytes(formSwitch(QStringLiteral("Customer_Phone_Hidden")) ? MaskPhoneNo(phone) : FormatPhoneNo(phone)) + LF;
        job += ToCp949(QStringLiteral("고객주소 : ")) + TextBytes(customer.GetStringDef(QStringLiteral("Address"), QString())) + LF;
        // These widths must match those of the rows below, 11, nameWidth, 8 and 8 with a blank
        // between, or the headings no longer stand over their columns.
        job += DashLine() + LF + TextBytes(QStringLiteral("택번호"), 11) + ' ' + TextBytes(QStringLiteral("상품명"), nameWidth) + ' '
               + TextBytes(QStringLiteral("전일미수"), 8) + ' ' + TextBytes(QStringLiteral("출고미수"), 8) + LF + DashLine() + LF;

        qint64 count = 0, inSum = 0, outSum = 0;
        for (const TDBHashMap &row : rows) {
            const int tagDiv = int(row.GetIntDef(QStringLiteral("Tag_Div"), 0));
            // Five double-width characters or ten normal ones, and the "-": 11 printed columns.
            const int size = tagDiv == 3 ? 0 : 3;
            const QString shown = DisplayTagNo(row.GetStringDef(QStringLiteral("Tag_No"), QString()), tagDiv);
            const bool blank = shown.trimmed().isEmpty();
            // The number is split at its first dash because the dash is printed in normal width
            // between double-width parts. Without a dash the whole text becomes the tail and a "-"
            // is printed before it.
            const qsizetype dash = shown.indexOf(u'-');
            const QString head = blank || dash < 0 ? QString() : shown.left(dash);
            const QString tail = blank ? QString() : dash < 0 ? shown : shown.mid(dash + 1);
            // Counts characters, not columns, since the blanks are printed in the same size as the
            // digits. For "1-23" in double width, 5 - 3 = 2 blanks give 2 + 1 + 4 + 4 = 11
            // columns. A blank tag gets 5 wide blanks and one normal one, also 11.
            const int padding = (tagDiv == 3 ? 10 : 5) - int(head.size() + tail.size());
            job += PrintModeCmd(size) + TextBytes(head) + PrintModeCmd(0) + (blank ? " " : "-") + PrintModeCmd(size)
                   + TextBytes(tail) + QByteArray(qMax(0, padding), ' ');
            job += PrintModeCmd(0) + ' ' + TextBytes(row.GetStringDef(QStringLiteral("Good_Name"), QString()), nameWidth) + ' ';
            // In these rows IAmt is itself the amount owed, so nothing is subtracted from a charge
            // as in RecvList. It goes whole into one of the two columns, by status.
            const qint64 unpaid = row.GetIntDef(QStringLiteral("IAmt"), 0);
            const bool isReleased = row.GetStringDef(QStringLiteral("Laundry_Status"), QString()) == QStringLiteral("04");
            const qint64 inAmt = isReleased ? 0 : unpaid;
            const qint64 outAmt = isReleased ? unpaid : 0;
            job += TextBytes(FormatAmount(inAmt), 8, true) + ' ' + TextBytes(FormatAmount(outAmt), 8, true) + LF;
            ++count;
            inSum += inAmt;
            outSum += outAmt;
            FlushLongJob(job, kOutstandingFlushBytes);
        }
        using SlipText::AmountCell;
        job += DashLine() + LF;
        job += AmountCell(QStringLiteral("전일미수 : "), inSum, k) + "  " + AmountCell(QStringLiteral("출고미수 : "), outSum, k) + LF;
        job += AmountCell(QStringLiteral("총 건 수 : "), count, k) + "  " + AmountCell(QStringLiteral("총 미 수 : "), inSum + outSum, k)
               + LF;
        job += PaperCutCmd(81);
        PrinterWrite(job);
    });
}

bool TPrinterControl::CustomerOutstandingAmtPrint(qint64 AInAmt, qint64 AOutAmt)
{
    return SlipOpen() && SlipText::GuardedJob(QStringLiteral("CustomerOutstandingAmtPrint"), true, [&] {
        // The two arguments act as switches: their size is not passed on, just a 1 when above
        // zero. AInAmt 50000 with AOutAmt 0 gives Status 0 and In_Amt 1, with no Out_Amt
        // condition.
        TDBHashMap params{{QStringLiteral("Status"), 0}};
        if (AInAmt > 0)
            params.Add(QStringLiteral("In_Amt"), 1);
        if (AOutAmt > 0)
            params.Add(QStringLiteral("Out_Amt"), 1);
        TDBHashMapList customers;
        {
            TDBConnection connection;
            connection.DBOpen();
            customers = TCustomerTable::Select(connection, params);
        }
        if (customers.isEmpty())
            return;
        const int k = SlipText::AmountWidth(ColumnSize());
        using SlipText::AmountCell;
        // Each piece goes to the printer as soon as it is composed; nothing is held back.
        const auto send = [this](const QByteArray &piece) { PrinterWrite(piece); };
        const QByteArray lf(1, LF);
        send(AlignCmd(0));
        send(PrintModeCmd(0));
        send(ToCp949(QStringLiteral("미수고객(전일미수=후불, 출고미수=외상출고)")));
        send(lf);
        send(ToCp949(QStringLiteral("인쇄일자 : ") + SlipText::DateDayAndTime(ClockNow())));
        send(lf);
        send(DashLine());
        send(lf);
        qint64 count = 0, inSum = 0, outSum = 0;
        for (const TDBHashMap &customer : customers) {
            // Both amounts are read, printed and summed for a customer even when the search was
            // narrowed by one of them.
            const qint64 inAmt = customer.GetIntDef(QStringLiteral("In_Amt"), 0);
            const qint64 outAmt = customer.GetIntDef(QStringLiteral("Out_Amt"), 0);
            send(ToCp949(QStringLiteral("고 객 명 : ")));
            send(PrintModeCmd(3));
            send(TextBytes(customer.GetStringDef(QStringLiteral("Name"), QString())));
            send(PrintModeCmd(0));
            send(ToCp949(QStringLiteral("님")));
            send(lf);
            send(PrintModeCmd(0));
            send(ToCp949(QStringLiteral("휴 대 폰 : ")));
            send(PrintModeCmd(3));
            // This list shows the number whole, whatever the layout hides on the slips.
            send(TextBytes(FormatPhoneNo(customer.GetStringDef(QStringLiteral("Phone_No"), QString()))));
            send(lf);
            // The phone number was sent in double width, so the mode must return to normal here or
            // the address would be printed wide too.
            send(PrintModeCmd(0));
            send(ToCp949(QStringLiteral("주    소 : ")));
            send(TextBytes(customer.GetStringDef(QStringLiteral("Address"), QString())));
            send(lf);
            send(lf);
            send(AmountCell(QStringLiteral("전일미수 : "), inAmt, k));
            send("  ");
            send(AmountCell(QStringLiteral("출고미수 : "), outAmt, k));
            send(lf);
            send(DashLine());
            send(lf);
            ++count;
            inSum += inAmt;
            outSum += outAmt;
        }
        // The sums cover the customers listed above, and the count below is the number of
        // customers, not of garments.
        send(AmountCell(QStringLiteral("전일미수 : "), inSum, k));
        send("  ");
        send(AmountCell(QStringLiteral("출고미수 : "), outSum, k));
        send(lf);
        send(AmountCell(QStringLiteral("총 건 수 : "), count, k));
        send("  ");
        send(AmountCell(QStringLiteral("총 미 수 : "), inSum + outSum, k));
        send(lf);
        // Sent last, since the pieces reach the printer in the order of the calls and the cut must
        // come after the totals.
        send(PaperCutCmd(81));
    });
}
