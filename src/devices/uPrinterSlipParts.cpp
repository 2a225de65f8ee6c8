// Blocks that several slips and lists of TPrinterControl share.
#include "uPrinterControl.h"

#include "uSlipText.h"
#include "tables/orders/uLaundryProcTable.h"
#include "foundation/uFunctionPhone.h"
#include "foundation/uFunctionText.h"

#include "foundation/uCp949.h"
#include "foundation/uDBConnection.h"

namespace {

const char LF = 0x0A;

} // namespace

// Keeps a growing job within bounds by sending it once it is larger than the limit; a job of
// exactly the limit stays. It must be cleared after the write, or the same bytes would go out
// again with the next part. Callers use it between garments, where a split does no harm.
void TPrinterControl::FlushLongJob(QByteArray &job, int limit)
{
    if (job.size() <= limit)
        return;
    PrinterWrite(job);
    job.clear();
}

// With fewer than two copies the single slip serves both sides and its title says so; otherwise
// copy 1 is the customer's and any other the shop's. AlignCmd(1) is still in force on return, so a
// later block has to set its own alignment, as the customer blocks do with AlignCmd(0).
void TPrinterControl::CopyTitle(QByteArray &job, const QString &base, int copy, int printCount)
{
    QString title = base;
    if (printCount < 2)
        title += QStringLiteral("(고객용,보관용)");
    else
        title += copy == 1 ? QStringLiteral("(고객용)") : QStringLiteral("(보관용)");
    job += PrintModeCmd(0) + AlignCmd(1) + ToCp949(title) + LF + LF;
}

// Prints the customer details that the layout switches on, each in the size the layout gives it.
// Labels stay in normal size: the mode is set just before the value and set back after it, so that
// no size carries over into the next line.
void TPrinterControl::CustomerLines(QByteArray &job, const TDBHashMap &customer) const
{
    const TDBHashMap layout = form();
    const auto size = [&](const QString &column) { return int(layout.GetIntDef(column, 0)); };
    const auto text = [&](const QString &column) { return customer.GetStringDef(column, QString()); };
    if (formSwitch(QStringLiteral("Customer_Name_Print"))) {
        job += ToCp949(QStringLiteral("고 객 명 : [%1] ").arg(customer.GetIntDef(QStringLiteral("Id"), 0)))
               + PrintModeCmd(size(QStringLiteral("Customer_Name_Size"))) + TextBytes(text(QStringLiteral("Name")))
               + PrintModeCmd(0) + ToCp949(QStringLiteral("님")) + LF;
    }
    struct Phone {
        const char *column;
        const char *prefix; // of the layout's Print, Size and Hidden switches
        const char *label;
    };
    const Phone phones[] = {{"Phone_No", "Customer_Phone_No", "휴 대 폰 : "},
                            {"Tel_No01", "Customer_Tel_No01", "전화번호 : "},
                            {"Tel_No02", "Customer_Tel_No02", "전화번호 : "}};
    for (const Phone &phone : phones) {
        const QString number = text(QString::fromLatin1(phone.column));
        const QString prefix = QString::fromLatin1(phone.prefix);
        // A number that is not stored gives no line at all, even when its switch is on.
        if (number.isEmpty() || !formSwitch(prefix + QStringLiteral("_Print")))
            continue;
        // The mobile number's switches are named Customer_Phone_Hidden, the others after their column.
        const QString hidden = phone.column == QLatin1String("Phone_No") ? QStringLiteral("Customer_Phone_Hidden")
                                                                          : prefix + QStringLiteral("_Hidden");
        // The hidden switch replaces the formatted number by a masked one, so the line itself
        // still appears.
        job += ToCp949(QString::fromUtf8(phone.label)) + PrintModeCmd(size(prefix + QStringLiteral("_Size")))
               + TextBytes(formSwitch(hidden) ? MaskPhoneNo(number) : FormatPhoneNo(number)) + LF + PrintModeCmd(0);
    }
    if (formSwitch(QStringLiteral("Customer_Address_Print"))) {
        job += ToCp949(QStringLiteral("고객주소 : ")) + PrintModeCmd(size(QStringLiteral("Customer_Address_Size")))
               + TextBytes(text(QStringLiteral("Address"))) + LF + PrintModeCmd(0);
    }
    // Balance and mileage share one line; an empty line stands there when neither prints.
    const int k = SlipText::AmountWidth(ColumnSize());
    if (formSwitch(QStringLiteral("Customer_Balance_Print"))) {
        job += ToCp949(QStringLiteral("잔 액 장 : ")) + PrintModeCmd(size(QStringLiteral("Customer_Balance_Size")))
               + TextBytes(FormatAmount(customer.GetIntDef(QStringLiteral("Balance"), 0)), k) + PrintModeCmd(0) + "  ";
    }
    if (formSwitch(QStringLiteral("Customer_Mileage_Print"))) {
        job += ToCp949(QStringLiteral("마일리지 : ")) + PrintModeCmd(size(QStringLiteral("Customer_Mileage_Size")))
               + TextBytes(FormatAmount(customer.GetIntDef(QStringLiteral("Mileage"), 0)), k);
    }
    // The mileage part leaves its size in force, so the mode is reset here for all cases before
    // the shared line ends.
    job += PrintModeCmd(0) + LF;
    if (formSwitch(QStringLiteral("Customer_Comment_Print")))
        job += ToCp949(QStringLiteral("기타사항 : ")) + TextBytes(text(QStringLiteral("Comment"))) + LF;
}

// Prints one goods line for each service of the garment that is not cancelled and returns how many
// there were. Callers that need the sums pass printedLines, to which the printed rows are
// appended; the list is not cleared first. The garment row must hold its Idx, as the services are
// found by it.
int TPrinterControl::GarmentLines(QByteArray &job, TDBConnection &connection, const TDBHashMap &garment,
                                  TDBHashMapList *printedLines) const
{
    const TDBHashMapList lines = SlipText::InIdxOrder(TLaundryProcTable::Select(
        connection, TDBHashMap{{QStringLiteral("Laundry_Good_Idx"), garment.GetInt(QStringLiteral("Idx"))}}));
    int printed = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const TDBHashMap &line = lines[i];
        if (line.GetIntDef(QStringLiteral("Cancel_YN"), 0) == 1)
            continue;
        const bool first = printed == 0;
        GoodLine(job, int(garment.GetIntDef(QStringLiteral("Tag_Div"), 0)), line.GetIntDef(QStringLiteral("RCharge"), 0),
                 garment.GetStringDef(QStringLiteral("Color_Name"), QString()),
                 garment.GetStringDef(QStringLiteral("Pattern_Name"), QString()), SlipText::ServiceText(line),
                 first ? garment.GetStringDef(QStringLiteral("Good_Name"), QString()) : QString(),
                 first ? garment.GetStringDef(QStringLiteral("Tag_No"), QString()) : QString());
        // The remark belongs under the garment's last line; when that line is cancelled it goes too.
        if (i == lines.size() - 1)
            RemarkLine(job, garment.GetStringDef(QStringLiteral("Remark_Name"), QString()));
        ++printed;
        if (printedLines)
            printedLines->append(line);
    }
    return printed;
}

// Shared by the reception, release and outstanding-payment slips, which fill in the same set of
// amounts with their own first label and amount due. Nothing is worked out here except the sum of
// the older debts, so the caller must pass a finished Due.
void TPrinterControl::AmountRows(QByteArray &job, const PaymentRowAmounts &a) const
{
    const int col = ColumnSize();
    const int k = SlipText::AmountWidth(col);
    using SlipText::AmountCell;
    job += AmountCell(QStringLiteral("수    량 : "), a.Count, k) + "  " + AmountCell(a.FirstLabel, a.First, k) + LF;
    job += SlipText::BlankCell(col) + AmountCell(QStringLiteral("할인금액 : "), a.DCharge, k) + LF;
    job += DashLine() + LF + PrintModeCmd(0, true);
    // Older debts of 3000 and 2000 show as 5000. When both are zero a blank cell takes the place,
    // so that the amount due keeps its right-hand position. Both cells are printed inside the bold
    // mode begun above.
    if (a.OlderInAmt > 0 || a.OlderOutAmt > 0)
        job += AmountCell(QStringLiteral("미수포함 : "), a.OlderInAmt + a.OlderOutAmt, k) + "  ";
    else
        job += SlipText::BlankCell(col);
    job += AmountCell(QStringLiteral("결제예정 : "), a.Due, k) + PrintModeCmd(0) + LF;
    job += DashLine() + LF;
    PaymentRows(job, a.Mileage, a.Balance, a.Vat, a.Cash, a.Card);
}

// Shows how the amount was paid. Mileage stands on the left and balance on the right of one line;
// with balance alone the left is left blank, with mileage alone the line just ends, and with
// neither there is no line.
void TPrinterControl::PaymentRows(QByteArray &job, qint64 mileage, qint64 balance, qint64 vat, qint64 cash,
                                  qint64 card) const
{
    const int col = ColumnSize();
    const int k = SlipText::AmountWidth(col);
    if (mileage > 0)
        job += SlipText::AmountCell(QStringLiteral("마일리지 : "), mileage, k) + "  ";
    else if (balance > 0)
        job += SlipText::BlankCell(col);
    if (balance > 0)
        job += SlipText::AmountCell(QStringLiteral("잔액사용 : "), balance, k) + LF;
    else if (mileage > 0)
        job += LF;
    // The amounts shown as paid include the VAT; a card payment shows only its card row.
    const QByteArray vatCell = vat >= 1 ? SlipText::AmountCell(QStringLiteral("부 가 세 : "), vat, k) + "  "
                                        : SlipText::BlankCell(col);
    // Without a card amount the cash row is printed even when cash is 0, so the slip still has a
    // payment row. VAT 1000 and cash 10000 show as 11000, beside the VAT cell.
    if (card == 0)
        job += vatCell + SlipText::AmountCell(QStringLiteral("현금결제 : "), vat + cash, k) + LF + DashLine() + LF;
    else if (card > 0)
        job += vatCell + SlipText::AmountCell(QStringLiteral("카드결제 : "), vat + card, k) + LF + DashLine() + LF;
}

// Adds an agreement only when such goods were received, its switch is on and the text is more than
// blanks. If it is skipped, printed stays as it was, so the next block draws its rule according to
// what is really on the paper.
void TPrinterControl::AgreeBlock(QByteArray &job, bool &printed, bool received, const QString &printSwitch,
                                 const QString &textColumn) const
{
    const QString text = form().GetStringDef(textColumn, QString());
    if (!received || !formSwitch(printSwitch) || text.trimmed().isEmpty())
        return;
    job += AlignCmd(0);
    if (printed)
        job += DashLine() + LF;
    // The layout's own text (typed or converted), printed whole with its line breaks; a control
    // character in it prints as a blank, as in every stored text.
    job += TextLines(text) + LF;
    printed = true;
}

// The reception number is filled with zeros to ten digits for the barcode, so 123 becomes
// 0000000123; a longer number is not shortened. The cut must be the last command, because anything
// added after it would land on the next slip.
void TPrinterControl::SlipEnd(QByteArray &job, qint64 ALaundryIdx) const
{
    if (formSwitch(QStringLiteral("RecvNo_Barcode_Print"))) {
        job += AlignCmd(1) + BarcodeHeightCmd(81) + BarcodeCmd(QStringLiteral("%1").arg(ALaundryIdx, 10, 10, QLatin1Char('0')))
               + AlignCmd(0) + LF;
    }
    job += PaperCutCmd(81);
}

// The 21 bytes are 16 for the date, with two for each Hangul syllable, and 5 for the day in
// brackets and the blank after it. On 42 columns that leaves 21 for the count. The sum holds only
// for a valid date, since an invalid one turns into empty text.
void TPrinterControl::DateCountLine(QByteArray &job, const QString &date, qint64 count, bool closing) const
{
    const QDate day = SlipText::DateOf(date);
    const int col = ColumnSize();
    job += DashLine() + LF;
    // The date part takes 21 bytes; the count ends the line.
    job += ToCp949(day.toString(QStringLiteral("yyyy년 MM월 dd일")) + u'(' + SlipText::DayName(day) + QStringLiteral(") "))
           + TextBytes(QString(18, u' ') + FormatAmount(count) + QStringLiteral(" 건"), col - 21, true) + LF;
    if (closing)
        job += DashLine() + LF;
}
