// The card terminal's slips of an approval, a cash receipt and a cancellation. They go to the
// terminal's own printer through TVanControl; the receipt printer is not opened.
#include "uPrinterControl.h"

#include "uPrinterTexts.h"
#include "uSlipText.h"
#include "tables/orders/uVanLogTable.h"
#include "foundation/uFunctionPhone.h"
#include "foundation/uFunctionText.h"

#include "foundation/uCp949.h"
#include "foundation/uDBConnection.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uTolviaError.h"

namespace {

// A char, so adding it to a QByteArray appends exactly one byte.
const char LF = 0x0A;

// The approval-log row, or an empty map when there is none.
TDBHashMap vanLogRow(qint64 idx)
{
    // The connection lives only for this read and closes with the function. A failed open or
    // select throws, so callers run this inside their try block.
    TDBConnection connection;
    connection.DBOpen();
    const TDBHashMapList rows = TVanLogTable::Select(connection, TDBHashMap{{QStringLiteral("Idx"), idx}});
    return rows.isEmpty() ? TDBHashMap() : rows.first();
}

// Cuts the time by position, so it has to look like "yyyy-MM-dd HH:mm": the first 10 characters
// are the date and the 5 from index 11 are the time. A shorter text gives an empty time rather
// than an error. The day name between them is worked out from the same text.
QByteArray dateLine(const QString &recvTime)
{
    return TPrinterControl::TextBytes(QStringLiteral("접수일자 : ") + recvTime.left(10) + QStringLiteral(" (")
                                      + SlipText::DayName(SlipText::DateOf(recvTime)) + QStringLiteral(") ")
                                      + recvTime.mid(11, 5))
           + LF;
}

} // namespace

// Appends the shop's name, phone, address, owner and business number from the loaded layout row,
// so GetPrintInfo must have run before. The layout's print switches are not asked here, unlike in
// StoreBlock. A telWidth of 0 leaves the phone number at its own length; a positive width pads or
// cuts it.
void TPrinterControl::CardShopHead(QByteArray &job, int telWidth) const
{
    const TDBHashMap layout = form();
    const auto text = [&](const char *column) { return layout.GetStringDef(QString::fromLatin1(column), QString()); };
    QString name = text("Store_Name");
    if (name.isEmpty())
        name = QStringLiteral("가맹점명");
    // Mode 2 stays on in the printer until it is changed, so mode 0 has to follow the name or the
    // rest of the head would print in double height.
    job += PrintModeCmd(2) + TextBytes(name) + PrintModeCmd(0) + LF + LF;
    job += ToCp949(QStringLiteral("전화번호 : ")) + TextBytes(FormatPhoneNo(text("Store_Tel_No")), telWidth) + LF;
    job += ToCp949(QStringLiteral("주    소 : ")) + TextBytes(text("Store_Address")) + LF;
    // Owner and business number share one line: an 11-byte label, 8 bytes of name (four Hangul
    // characters), another 11-byte label and 12 bytes of number make 42 columns.
    job += ToCp949(QStringLiteral("대 표 자 : ")) + TextBytes(text("Store_Owner_Name"), 8) + ToCp949(QStringLiteral("사업자NO : "))
           + TextBytes(text("Store_Busi_No"), 12) + LF;
    job += DashLine() + LF;
}

// Appends one copy of the approval details and ends it with a paper cut, so a caller that wants
// two copies calls it twice and puts the second title in between. The suffix and the amount label
// are what tell an approval from a cancellation. A column missing from the row prints as an empty
// value after its label.
void TPrinterControl::CardLines(QByteArray &job, const TDBHashMap &vanLog, const QString &suffix,
                                const QString &amountLabel) const
{
    const auto text = [&](const char *column) { return vanLog.GetStringDef(QString::fromLatin1(column), QString()); };
    job += PrintModeCmd(3) + TextBytes(text("Card_Issuer_Name") + suffix) + LF;
    // The label prints plain and the number bold. Every mode command replaces the whole mode, so
    // the next line must send mode 0 again to end the bold.
    job += PrintModeCmd(0) + ToCp949(QStringLiteral("카드번호 : ")) + PrintModeCmd(0, true)
           + TextBytes(SlipText::MaskedCardNo(text("Card_No"))) + LF;
    job += PrintModeCmd(0)
           + ToCp949(QStringLiteral("할부기간 : ") + SlipText::InstalmentText(vanLog.GetIntDef(QStringLiteral("Div_Month"), 0)))
           + LF;
    job += ToCp949(QStringLiteral("승인번호 : ")) + TextBytes(text("App_No")) + LF;
    job += ToCp949(QStringLiteral("매입사명 : ")) + TextBytes(text("Buyer_Name")) + LF;
    job += ToCp949(amountLabel) + PrintModeCmd(0, true)
           + ToCp949(FormatAmount(vanLog.GetIntDef(QStringLiteral("Total_Amt"), 0))) + LF;
    // Resets the bold of the amount before the cut, so that the next copy starts in plain text.
    job += PrintModeCmd(0) + PaperCutCmd(81);
}

// Fills ABuf with the customer's copy and the shop's copy of one approval and returns its size in
// bytes. It returns 0 when the settings cannot be read, there is no layout row, the log row is
// missing or App_Gnb is neither D1 nor CC, and -1 when an exception was caught and logged.
int TPrinterControl::CardPaymentPrint(QByteArray &ABuf, qint64 AVanLogIdx, const QString &ARecvTime)
{
    // Cleared before the first check, so that after a failure the caller does not find the bytes
    // of an earlier slip.
    ABuf.clear();
    if (!GetPrintInfo())
        return 0;
    // Only the layout row is needed. HasPrinter is not asked, because these bytes are not written
    // to the receipt printer's link.
    if (APrintForm.isEmpty()) {
        ShowMessage(PrinterTexts::NoPrinter(), PrinterTexts::AlertError);
        return 0;
    }
    try {
        const TDBHashMap vanLog = vanLogRow(AVanLogIdx);
        if (vanLog.IsEmpty())
            return 0;
        const QString gnb = vanLog.GetStringDef(QStringLiteral("App_Gnb"), QString());
        QByteArray job;
        if (gnb == QStringLiteral("D1")) {
            job += AlignCmd(0) + ToCp949(QStringLiteral("접수증(고객용)")) + LF + LF;
            CardShopHead(job, 0);
            job += dateLine(ARecvTime) + DashLine() + LF;
            CardLines(job, vanLog, QStringLiteral(" 승인"), QStringLiteral("승인금액 : "));
            job += ToCp949(QStringLiteral("접수증(보관용)")) + LF + DashLine() + LF + dateLine(ARecvTime) + DashLine() + LF;
            CardLines(job, vanLog, QStringLiteral(" 승인"), QStringLiteral("승인금액 : "));
        } else if (gnb == QStringLiteral("CC")) {
            // Appends one copy of the cash receipt to job, with its own paper cut, and runs once
            // under each title. Ten asterisks follow the stored number whatever its length.
            const auto receipt = [&] {
                job += ToCp949(QStringLiteral("발행구분 : 현금(소득공제)")) + LF;
                job += ToCp949(QStringLiteral("발행번호 : ")) + TextBytes(vanLog.GetStringDef(QStringLiteral("Card_No"), QString()))
                       + "**********" + LF;
                job += ToCp949(QStringLiteral("승인번호 : ")) + PrintModeCmd(0, true)
                       + TextBytes(vanLog.GetStringDef(QStringLiteral("App_No"), QString())) + PrintModeCmd(0) + LF;
                job += ToCp949(QStringLiteral("승인금액 : ")) + PrintModeCmd(0, true)
                       + ToCp949(FormatAmount(vanLog.GetIntDef(QStringLiteral("Total_Amt"), 0))) + LF;
                job += PrintModeCmd(0) + PaperCutCmd(81);
            };
            job += AlignCmd(0) + ToCp949(QStringLiteral("접수증(고객용)")) + LF + LF;
            CardShopHead(job, 0);
            job += dateLine(ARecvTime) + DashLine() + LF;
            receipt();
            job += ToCp949(QStringLiteral("접수증(보관용용)")) + LF + DashLine() + LF + dateLine(ARecvTime) + DashLine() + LF;
            receipt();
        } else {
            return 0;
        }
        // The slip is built in a local array and handed over whole, so an exception halfway leaves
        // ABuf empty.
        ABuf = job;
        return int(ABuf.size());
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), PrinterTexts::Unit(), QStringLiteral("CardPaymentPrint"));
        return -1;
    }
}

// Works like CardPaymentPrint but reports differently: a failed settings read or a missing layout
// gives -1 here, and 0 means that the log row was not found. No receipt date is passed in, so
// neither copy has a date line.
int TPrinterControl::CardCancelPrint(QByteArray &ABuf, qint64 AVanLogIdx)
{
    ABuf.clear();
    if (!GetPrintInfo())
        return -1;
    if (APrintForm.isEmpty()) {
        ShowMessage(PrinterTexts::NoPrinter(), PrinterTexts::AlertError);
        return -1;
    }
    try {
        const TDBHashMap vanLog = vanLogRow(AVanLogIdx);
        if (vanLog.IsEmpty())
            return 0;
        // Every row prints as a card cancellation, whatever kind of approval it was.
        QByteArray job;
        job += AlignCmd(0) + ToCp949(QStringLiteral("신용취소(고객용)")) + LF + LF;
        CardShopHead(job, 20);
        CardLines(job, vanLog, QStringLiteral(" 취소"), QStringLiteral("취소금액 : "));
        job += ToCp949(QStringLiteral("신용취소(보관용)")) + LF + DashLine() + LF;
        CardLines(job, vanLog, QStringLiteral(" 취소"), QStringLiteral("취소금액 : "));
        ABuf = job;
        return int(ABuf.size());
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), PrinterTexts::Unit(), QStringLiteral("CardCancelPrint"));
        return -1;
    }
}
