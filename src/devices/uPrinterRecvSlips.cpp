// The reception slip and the reprint of a saved reception.
#include "uPrinterControl.h"

#include "uSlipText.h"
#include "tables/orders/uLaundryGoodTable.h"
#include "foundation/uFunctionText.h"

#include "foundation/uClock.h"
#include "foundation/uCp949.h"
#include "foundation/uDBConnection.h"
#include "foundation/uHashMap.h"
#include "foundation/uMessageBoxes.h"

namespace {

const char LF = 0x0A;
// A goods block that grows past this is written at once, so a very long reception reaches
// the printer in pieces.
const int kGoodsFlushBytes = 50000;

// The same yyyy-MM-dd text goes into the query for today's receptions and is compared as plain
// text with Recv_Date in NotOutGoodList, so both uses need this one format.
QString todayText()
{
    return ClockToday().toString(QStringLiteral("yyyy-MM-dd"));
}

// First print and reprint both read their garments here, so the two slips list them in the same
// Idx order.
TDBHashMapList receptionGarments(TDBConnection &connection, qint64 laundryIdx)
{
    return SlipText::InIdxOrder(
        TLaundryGoodTable::Select(connection, TDBHashMap{{QStringLiteral("Laundry_Idx"), laundryIdx}}));
}

} // namespace

// The amounts of the payment just saved, as the reception slip shows them.
struct TPrinterControl::RecvAmounts
{
    qint64 Count = 0;
    qint64 NCharge = 0;
    qint64 RCharge = 0;
    qint64 DCharge = 0;
    // RecvOutAmt and RecvInAmt are added back to the customer row's balances in
    // RecvOutstandingBlock, because that row is read after the payment has reduced it.
    qint64 RecvOutAmt = 0;
    qint64 RecvInAmt = 0;
    qint64 CashAmt = 0;
    qint64 CardAmt = 0;
    qint64 Vat = 0;
    qint64 BalanceUseAmt = 0;
    qint64 MileageUseAmt = 0;
    qint64 VanLogIdx = 0;
    int PrintCount = 1;
};

// ---------------------------------------------------------------- reception slip

void TPrinterControl::CustomerBlock(QByteArray &job, const QString &ARecvTime, const QString &AOutScheduleTime,
                                    qint64 ACustomerId, qint64 ALaundryIdx) const
{
    // Both times are cut by position, so they must start as yyyy-MM-dd, and ARecvTime must carry
    // HH:mm from index 11. Of "yyyy-MM-dd HH:mm:ss" the reception line keeps the first 10
    // characters and the 5 from index 11, and drops the seconds. Each line is cut to the paper
    // width in bytes, not characters, since a Hangul syllable takes two bytes in CP949.
    const int col = ColumnSize();
    TDBConnection connection;
    connection.DBOpen();
    const TDBHashMap customer = SlipText::CustomerRow(connection, ACustomerId);
    job += AlignCmd(0);
    job += CutAnsiString(TextBytes(QStringLiteral("접수일자 : ") + ARecvTime.left(10) + QStringLiteral(" (")
                                   + SlipText::DayName(SlipText::DateOf(ARecvTime)) + QStringLiteral(") ")
                                   + ARecvTime.mid(11, 5)),
                         col)
           + LF;
    job += CutAnsiString(TextBytes(QStringLiteral("출고예정 : ") + AOutScheduleTime.left(10) + QStringLiteral(" (")
                                   + SlipText::DayName(SlipText::DateOf(AOutScheduleTime)) + u')'),
                         col)
           + LF;
    CustomerLines(job, customer);
    job += ToCp949(QStringLiteral("접수번호 : %1").arg(ALaundryIdx)) + LF;
}

// Adds the customer's other garments of today and records in ATodayRecvGoodPrint whether they were
// printed. The customer copy calls it with ask set; the shop copy calls it without, and only when
// the flag is true, so the user answers once for both copies. NotOutGoodList reads the flag later,
// so it has to run after this.
void TPrinterControl::TodayRecvGoodList(QByteArray &job, qint64 ACustomerId, qint64 ALaundryIdx, bool ask)
{
    TDBConnection connection;
    connection.DBOpen();
    const TDBHashMapList garments = SlipText::InIdxOrder(TLaundryGoodTable::SelectTodayRecvGood(
        connection, TDBHashMap{{QStringLiteral("Customer_Id"), ACustomerId},
                               {QStringLiteral("Laundry_Idx"), ALaundryIdx},
                               {QStringLiteral("Recv_Date"), todayText()}}));
    if (ask) {
        // With nothing to offer, no question appears and the flag keeps the false that
        // LaundryRecvPrint gave it.
        if (garments.isEmpty())
            return;
        if (ShowMsgBox(QStringLiteral("당일 접수된 상품이 존재합니다.\\n당일 접수된 상품목록을 함께 인쇄하시겠습니까?")) != mrOk) {
            ATodayRecvGoodPrint = false;
            return;
        }
    }
    ATodayRecvGoodPrint = true;
    job += DashLine() + LF + AlignCmd(1) + ToCp949(QStringLiteral("↓↓↓ 당일접수상품 ↓↓↓")) + LF + AlignCmd(0) + DashLine() + LF;
    for (const TDBHashMap &garment : garments) {
        GarmentLines(job, connection, garment);
        // The size is tested between garments, so a split never falls inside one garment's lines.
        // After a flush the job holds just what follows, and the rest of the slip is appended to
        // that.
        FlushLongJob(job, kGoodsFlushBytes);
    }
}

// Lists the garments of this reception under the goods header and closes them with a rule. Like
// today's list it may already send part of the slip, so the start of the copy can be on paper
// before its amounts are built.
void TPrinterControl::RecvGoodList(QByteArray &job, qint64 ALaundryIdx)
{
    GoodHeader(job, false);
    TDBConnection connection;
    connection.DBOpen();
    for (const TDBHashMap &garment : receptionGarments(connection, ALaundryIdx)) {
        GarmentLines(job, connection, garment);
        FlushLongJob(job, kGoodsFlushBytes);
    }
    job += DashLine() + LF;
}

// RCharge arrives with mileage and balance use already taken off, so they are added back for the
// amount due: RCharge 20000, Vat 0, mileage 1000 and balance 4000 give 25000. The older amounts in
// RecvInAmt and RecvOutAmt go to AmountRows for their own cell and are not added to the due amount
// here.
void TPrinterControl::RecvAmountBlock(QByteArray &job, const RecvAmounts &a) const
{
    // The amount due as the payment dialog showed it, before mileage and balance use.
    AmountRows(job, {a.Count, QStringLiteral("정상금액 : "), a.NCharge, a.DCharge, a.RecvInAmt, a.RecvOutAmt,
                     a.RCharge + a.Vat + a.MileageUseAmt + a.BalanceUseAmt, a.MileageUseAmt, a.BalanceUseAmt, a.Vat,
                     a.CashAmt, a.CardAmt});
}

// Works the balances from before the payment back out of the saved customer row and prints those
// that the layout switches on. The payment must be saved before this runs, or the sums are off by
// its amounts.
void TPrinterControl::RecvOutstandingBlock(QByteArray &job, qint64 ACustomerId, const RecvAmounts &a) const
{
    TDBHashMap customer;
    {
        TDBConnection connection;
        connection.DBOpen();
        customer = SlipText::CustomerRow(connection, ACustomerId);
    }
    // The customer row already holds the amounts after this payment.
    const qint64 inAmt = customer.GetIntDef(QStringLiteral("In_Amt"), 0);
    const qint64 outAmt = customer.GetIntDef(QStringLiteral("Out_Amt"), 0);
    // What stays open of this payment. With RCharge 10000, cash 3000 and no card it is 7000.
    const qint64 todayUnpaid = a.RCharge - a.CashAmt - a.CardAmt;
    struct Cell {
        const char *printSwitch;
        const char *boldSwitch; // empty for the count, which is never bold
        const char *label;
        qint64 value;
    };
    // The row's In_Amt already contains today's unpaid part and lacks what was just settled, so
    // the earlier debt is In_Amt + RecvInAmt - todayUnpaid: 12000 + 5000 - 7000 = 10000. The
    // Out_Amt cell is likewise taken back to before the payment, while the total uses the row as
    // it stands, so the total need not equal the sum of the cells above it.
    const Cell cells[] = {
        {"In_Amt_Print", "In_Amt_Bold", "기존미수 : ", inAmt + a.RecvInAmt - todayUnpaid},
        {"Today_Out_Amt_Print", "Today_Out_Amt_Bold", "당일미수 : ", todayUnpaid},
        {"Out_Amt_Print", "Out_Amt_Bold", "출고미수 : ", outAmt + a.RecvOutAmt},
        {"Total_Amt_Print", "Total_Amt_Bold", "총미수액 : ", inAmt + outAmt},
        {"Total_Good_Count_Print", "", "총미출고 : ", customer.GetIntDef(QStringLiteral("Stay_Count"), 0)},
    };
    const int k = SlipText::AmountWidth(ColumnSize());
    int printed = 0;
    // Cells flow in pairs, counted by what was printed and not by table position, so a cell that
    // is switched off leaves no gap. An even count puts the cell on the left, followed by two
    // blanks; an odd count ends the line.
    for (const Cell &cell : cells) {
        if (!formSwitch(QString::fromLatin1(cell.printSwitch)))
            continue;
        // The test on the empty name keeps formSwitch from being asked for a switch that does not
        // exist.
        const bool amount = *cell.boldSwitch != '\0';
        if (amount && formSwitch(QString::fromLatin1(cell.boldSwitch)))
            job += PrintModeCmd(0, true);
        job += SlipText::AmountCell(QString::fromUtf8(cell.label), cell.value, k);
        if (amount)
            job += PrintModeCmd(0);
        job += printed % 2 == 0 ? QByteArray("  ") : QByteArray(1, LF);
        ++printed;
    }
    // An odd number of cells leaves a half-filled line. With three cells the third stands alone
    // and needs this line feed before the rule.
    if (printed % 2 == 1)
        job += LF;
    if (printed > 0)
        job += DashLine() + LF;
}

// Lists what the customer still has in the shop, leaving out garments that this slip shows
// elsewhere: those of this reception and, when ATodayRecvGoodPrint is set, those received today.
void TPrinterControl::NotOutGoodList(QByteArray &job, qint64 ACustomerId, qint64 ALaundryIdx) const
{
    if (!formSwitch(QStringLiteral("Total_Good_List_Print")))
        return;
    TDBConnection connection;
    connection.DBOpen();
    const TDBHashMapList garments = SlipText::InIdxOrder(
        TLaundryGoodTable::SelectNotOutList(connection, TDBHashMap{{QStringLiteral("Customer_Id"), ACustomerId}}));
    const QString today = todayText();
    // The lines are collected apart from the job because only the filtered result tells whether
    // the title and header are wanted. If every garment is skipped, the job stays untouched.
    QByteArray lines;
    for (const TDBHashMap &garment : garments) {
        if (garment.GetIntDef(QStringLiteral("Laundry_Idx"), 0) == ALaundryIdx)
            continue;
        // Today's other garments are on the slip already when their list was printed.
        if (ATodayRecvGoodPrint && garment.GetStringDef(QStringLiteral("Recv_Date"), QString()) == today)
            continue;
        GarmentLines(lines, connection, garment);
    }
    if (lines.isEmpty())
        return;
    job += AlignCmd(1) + ToCp949(QStringLiteral("↓↓↓ 미출고상품 ↓↓↓")) + AlignCmd(0) + LF;
    GoodHeader(job, false);
    job += lines + DashLine() + LF;
}

// Names the customer once more at the foot of the shop copy. Mode and alignment are set back
// afterwards, so that the blocks which follow start from the normal state.
void TPrinterControl::ShopCopyCustomerLine(QByteArray &job, qint64 ACustomerId) const
{
    TDBConnection connection;
    connection.DBOpen();
    const TDBHashMap customer = SlipText::CustomerRow(connection, ACustomerId);
    // Cut, not padded: blanks in double width would run onto a line of their own.
    job += AlignCmd(1) + PrintModeCmd(4)
           + CutAnsiString(TextBytes(QStringLiteral("[%1] ").arg(ACustomerId)
                                     + customer.GetStringDef(QStringLiteral("Name"), QString())),
                           ColumnSize())
           + PrintModeCmd(0) + AlignCmd(0) + LF;
}

// Builds one whole copy and writes it. Copy 1 is the customer's and has the question about today's
// goods, the list of goods not yet released, the guide text and the agreements; any other number
// gives the shop copy, which ends with the customer line instead. The order of the calls matters,
// as TodayRecvGoodList decides what NotOutGoodList leaves out.
void TPrinterControl::RecvCopy(QByteArray &job, int copy, qint64 ACustomerId, qint64 ALaundryIdx,
                               const QString &ARecvTime, const QString &AOutScheduleTime, const RecvAmounts &amounts,
                               bool AStainRecv, bool AShoesRecv)
{
    const bool customerCopy = copy == 1;
    // The caller passes the same buffer for both copies, so each copy has to start from an empty
    // one.
    job.clear();
    CopyTitle(job, QStringLiteral("접수증"), copy, amounts.PrintCount);
    StoreBlock(job);
    CustomerBlock(job, ARecvTime, AOutScheduleTime, ACustomerId, ALaundryIdx);
    if (customerCopy)
        TodayRecvGoodList(job, ACustomerId, ALaundryIdx, true);
    else if (ATodayRecvGoodPrint)
        TodayRecvGoodList(job, ACustomerId, ALaundryIdx, false);
    RecvGoodList(job, ALaundryIdx);
    RecvAmountBlock(job, amounts);
    RecvOutstandingBlock(job, ACustomerId, amounts);
    if (customerCopy)
        NotOutGoodList(job, ACustomerId, ALaundryIdx);
    VanApprovalBlock(job, amounts.VanLogIdx);
    if (customerCopy) {
        // The flag is handed from block to block, so that AgreeBlock draws a rule only when some
        // text stands above it.
        bool printed = false;
        BottomGuideBlock(job, printed);
        AgreeBlock(job, printed, AStainRecv, QStringLiteral("Stain_Remove_Agree_Print"), QStringLiteral("Stain_Remove_Agree_Text"));
        AgreeBlock(job, printed, AShoesRecv, QStringLiteral("Shoes_Agree_Print"), QStringLiteral("Shoes_Agree_Text"));
    } else {
        ShopCopyCustomerLine(job, ACustomerId);
    }
    SlipEnd(job, ALaundryIdx);
    // Sends what is left in the job, which is just the tail of the slip if a long goods list was
    // flushed on the way.
    PrinterWrite(job);
}

bool TPrinterControl::LaundryRecvPrint(qint64 ACustomerId, qint64 ALaundryIdx, qint64 AVanLogIdx, const QString &ARecvTime,
                                       const QString &AOutScheduleTime, qint64 ACount, qint64 ANCharge, qint64 ARCharge,
                                       qint64 ADCharge, qint64 ARecvOutAmt, qint64 ARecvInAmt, qint64 ACashAmt,
                                       qint64 ACardAmt, qint64 AVat, qint64 ABalanceUseAmt, qint64 AMileageUseAmt,
                                       int PrintCount, bool AStainRecv, bool AShoesRecv)
{
    // Without an open printer nothing is built and the user is not asked about today's goods.
    if (!SlipOpen())
        return false;
    RecvAmounts amounts;
    amounts.Count = ACount;
    amounts.NCharge = ANCharge;
    amounts.RCharge = ARCharge;
    amounts.DCharge = ADCharge;
    amounts.RecvOutAmt = ARecvOutAmt;
    amounts.RecvInAmt = ARecvInAmt;
    amounts.CashAmt = ACashAmt;
    amounts.CardAmt = ACardAmt;
    amounts.Vat = AVat;
    amounts.BalanceUseAmt = ABalanceUseAmt;
    amounts.MileageUseAmt = AMileageUseAmt;
    amounts.VanLogIdx = AVanLogIdx;
    amounts.PrintCount = PrintCount;
    return SlipText::GuardedJob(QStringLiteral("LaundryRecvPrint"), false, [&] {
        // A customer copy already written stays printed when the shop copy fails.
        QByteArray job;
        // The flag is a member and outlives the slip. If a yes from the last reception stayed set
        // and this customer had no other goods today, the shop copy would print an empty list of
        // today's goods.
        ATodayRecvGoodPrint = false;
        RecvCopy(job, 1, ACustomerId, ALaundryIdx, ARecvTime, AOutScheduleTime, amounts, AStainRecv, AShoesRecv);
        // PrintCount chooses between one and two copies, so 3 still gives two. With one copy the
        // title names both customer and shop.
        if (PrintCount > 1)
            RecvCopy(job, 2, ACustomerId, ALaundryIdx, ARecvTime, AOutScheduleTime, amounts, AStainRecv, AShoesRecv);
    });
}

// ---------------------------------------------------------------- reprint

void TPrinterControl::ChoiceCopy(qint64 ACustomerId, qint64 ALaundryIdx, const THashMap *ALaundryGoodList,
                                 const QString &ARecvTime, const QString &AOutScheduleTime)
{
    // Prints one reprint slip for both ChoicePrint overloads. A null ALaundryGoodList means all
    // garments of the reception; a given map limits them to its keys, so an empty map lists none.
    // The amounts are summed from the service lines and not taken from a saved payment. The slip
    // is written in one piece at the end.
    const int col = ColumnSize();
    const int k = SlipText::AmountWidth(col);
    QByteArray job;
    // The copy number is fixed at 1, so the layout's Print_Count only picks the wording of the
    // title: below 2 it names customer and shop, otherwise the customer alone.
    CopyTitle(job, QStringLiteral("재인쇄"), 1, int(form().GetIntDef(QStringLiteral("Print_Count"), 1)));
    StoreBlock(job);
    CustomerBlock(job, ARecvTime, AOutScheduleTime, ACustomerId, ALaundryIdx);

    // The goods pass: the chosen garments as they stand now, with their present amounts.
    qint64 count = 0, normal = 0, discount = 0, reception = 0, paid = 0;
    bool stain = false;
    bool shoes = false;
    GoodHeader(job, false);
    {
        TDBConnection connection;
        connection.DBOpen();
        for (const TDBHashMap &garment : receptionGarments(connection, ALaundryIdx)) {
            // Only the keys of the map count here; its values are not read.
            if (ALaundryGoodList && !ALaundryGoodList->ContainsKey(garment.GetVariant(QStringLiteral("Idx"))))
                continue;
            // The agreements go as on the first print: shoes for the shoes group, stain removal
            // for a technical service.
            if (garment.GetStringDef(QStringLiteral("Group_Type"), QString()) == QStringLiteral("01"))
                shoes = true;
            count += garment.GetIntDef(QStringLiteral("Good_Count"), 0);
            // A fresh list is needed for each garment, because GarmentLines appends without
            // clearing. Declared outside the loop, it would add the earlier garments' amounts
            // again. Cancelled lines are not put in it, so they stay out of the sums.
            TDBHashMapList lines;
            GarmentLines(job, connection, garment, &lines);
            for (const TDBHashMap &line : lines) {
                if (line.GetIntDef(QStringLiteral("Technical_Idx"), 0) != 0)
                    stain = true;
                normal += line.GetIntDef(QStringLiteral("NCharge"), 0);
                // Three separate reductions make up the one discount shown: ECharge 1000, SCharge
                // 500 and DCharge 0 print as 1500.
                discount += line.GetIntDef(QStringLiteral("ECharge"), 0) + line.GetIntDef(QStringLiteral("SCharge"), 0)
                            + line.GetIntDef(QStringLiteral("DCharge"), 0);
                reception += line.GetIntDef(QStringLiteral("RCharge"), 0);
                paid += line.GetIntDef(QStringLiteral("IAmt"), 0);
            }
        }
    }
    using SlipText::AmountCell;
    job += DashLine() + LF;
    job += AmountCell(QStringLiteral("수    량 : "), count, k) + "  " + AmountCell(QStringLiteral("정상금액 : "), normal, k) + LF;
    job += AmountCell(QStringLiteral("할인금액 : "), discount, k) + PrintModeCmd(0, true) + "  "
           + AmountCell(QStringLiteral("접수금액 : "), reception, k) + PrintModeCmd(0) + LF;
    job += DashLine() + LF;
    // The unpaid amount is worked out from the two sums above: a reception of 15000 with 10000
    // paid leaves 5000.
    job += AmountCell(QStringLiteral("입 금 액 : "), paid, k) + "  " + AmountCell(QStringLiteral("미입금액 : "), reception - paid, k)
           + LF;
    job += DashLine() + LF;
    CustomerAmountBlock(job, ACustomerId);
    bool printed = false;
    BottomGuideBlock(job, printed);
    AgreeBlock(job, printed, stain, QStringLiteral("Stain_Remove_Agree_Print"), QStringLiteral("Stain_Remove_Agree_Text"));
    AgreeBlock(job, printed, shoes, QStringLiteral("Shoes_Agree_Print"), QStringLiteral("Shoes_Agree_Text"));
    SlipEnd(job, ALaundryIdx);
    PrinterWrite(job);
}

// Opens the printer itself and reprints the whole reception. If SlipOpen fails, the job is not
// started and the result is false.
bool TPrinterControl::ChoicePrint(qint64 ACustomerId, qint64 ALaundryIdx, const QString &ARecvTime,
                                  const QString &AOutScheduleTime)
{
    return SlipOpen() && SlipText::GuardedJob(QStringLiteral("ChoicePrint"), true, [&] {
               ChoiceCopy(ACustomerId, ALaundryIdx, nullptr, ARecvTime, AOutScheduleTime);
           });
}

// Prints on the link of a preceding PrintOpen, so that a screen reprints several receptions
// through one connection.
bool TPrinterControl::ChoicePrint(qint64 ACustomerId, qint64 ALaundryIdx, const THashMap &ALaundryGoodList,
                                  const QString &ARecvTime, const QString &AOutScheduleTime)
{
    // There is no SlipOpen here, so the caller must have opened the link. The map is passed by
    // address even when it is empty, which keeps "none chosen" apart from the null pointer that
    // stands for "all".
    return SlipText::GuardedJob(QStringLiteral("ChoicePrint"), true, [&] {
        ChoiceCopy(ACustomerId, ALaundryIdx, &ALaundryGoodList, ARecvTime, AOutScheduleTime);
    });
}
