#pragma once

#include "foundation/uDBHashMap.h"

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QString>

#include <memory>

enum class TSearchListOrder;

class QIODevice;
class TDBConnection;
class THashMap;

// The garments chosen for a release or an outstanding payment: running numbers 0, 1, ... to a
// map whose "Idx" is the garment (Tb_Laundry_Good).
using TLaundryGoodIdxList = QMap<int, THashMap>;

// The one way to the ESC/POS receipt printer and, through its drawer port, to the cash drawer.
// A caller makes one object for one job (or, through PrintOpen, for the jobs of one screen
// action) and drops it. Each job loads the settings afresh, opens the link named by
// Connect_Type (0 serial, 1 TCP, 2 parallel device file), composes the job in code page 949
// and writes it. Main thread only.
class TPrinterControl
{
public:
    TPrinterControl();
    ~TPrinterControl();
    TPrinterControl(const TPrinterControl &) = delete;
    TPrinterControl &operator=(const TPrinterControl &) = delete;

    bool PrintOpen();
    // With APrinterOpen false the link must already be open (right after a slip).
    bool SafeBoxOpen(bool APrinterOpen);

    // The delivery list, the customer memo slip and the dated memo.
    bool DeliveryInfoPrint(const TDBHashMapList &AList, const THashMap &AChoiceList, int APrintDiv, bool AChoicePrint);
    bool CustomerMemoPrint(qint64 ACustomerId);
    bool MemoPrint(const QString &AMemoDate, const QString &AMemo);

    // Every slip and list below loads the settings and opens the link itself, except the
    // reprint with a goods list and ReleasePrintIntr, which print on the link of a preceding
    // PrintOpen. Each returns false when nothing or not all of it reached the printer; what was
    // already sent stays printed.

    // The reception slip after a saved reception: the customer's copy and, with PrintCount 2,
    // the shop's copy. Amounts in won as the reception payment saved them.
    bool LaundryRecvPrint(qint64 ACustomerId, qint64 ALaundryIdx, qint64 AVanLogIdx, const QString &ARecvTime,
                          const QString &AOutScheduleTime, qint64 ACount, qint64 ANCharge, qint64 ARCharge,
                          qint64 ADCharge, qint64 ARecvOutAmt, qint64 ARecvInAmt, qint64 ACashAmt, qint64 ACardAmt,
                          qint64 AVat, qint64 ABalanceUseAmt, qint64 AMileageUseAmt, int PrintCount, bool AStainRecv,
                          bool AShoesRecv);
    // A saved reception printed again from what the database now holds: every garment, or only
    // the garments whose Idx is a key of ALaundryGoodList.
    bool ChoicePrint(qint64 ACustomerId, qint64 ALaundryIdx, const QString &ARecvTime, const QString &AOutScheduleTime);
    bool ChoicePrint(qint64 ACustomerId, qint64 ALaundryIdx, const THashMap &ALaundryGoodList, const QString &ARecvTime,
                     const QString &AOutScheduleTime);
    // The card terminal's two-part slip of one approval-log row, composed into ABuf for
    // TVanControl::SendData: the bytes composed, 0 when there is nothing to print, -1 after a
    // failure.
    int CardPaymentPrint(QByteArray &ABuf, qint64 AVanLogIdx, const QString &ARecvTime);
    int CardCancelPrint(QByteArray &ABuf, qint64 AVanLogIdx);
    // The release slip; AIndividual false is the short combined form of the shop-wide release.
    bool ReleasePrint(qint64 ACustomerId, const TLaundryGoodIdxList &ALaundryGoodIdxList, qint64 AGoodCount,
                      qint64 ARCharge, const THashMap &APaymentData, bool AIndividual, int APrintCount,
                      bool AGoodListPrint, bool ACutting, bool ALast);
    bool ReleasePrintIntr(qint64 ACustomerId, const TLaundryGoodIdxList &ALaundryGoodIdxList, qint64 AGoodCount,
                          qint64 ARCharge, const THashMap &APaymentData, bool AIndividual, int APrintCount,
                          bool AGoodListPrint, bool ACutting, bool ALast);
    bool OutstandingPaymentPrint(qint64 ACustomerId, const TLaundryGoodIdxList &ALaundryGoodIdxList, qint64 AGoodCount,
                                 qint64 AOutstandingAmt, const THashMap &APaymentData, int APrintCount,
                                 bool AGoodListPrint);
    // The reception history of a search: of one customer; of every customer, optionally only
    // the garments that are keys of ALaundryGoodPrintList; of every customer grouped by
    // customer in the order of one of the search's fixed sort specs.
    bool AllRecvPrint(qint64 ACustomerId, const QString &AFrDate, const QString &AToDate, int ASearchCond,
                      const QString &ASearchTagNo, bool ADry, bool AWaterWashing, bool AIron, bool ARepair,
                      bool ATechnical, bool AHurry, const QString &AUserId);
    bool AllRecvPrint(const QString &AFrDate, const QString &AToDate, int ASearchCond, const QString &ASearchTagNo,
                      bool ADry, bool AWaterWashing, bool AIron, bool ARepair, bool ATechnical, bool AHurry,
                      const QString &AUserId, const THashMap *ALaundryGoodPrintList);
    bool AllRecvPrintWithCustomerName(const QString &AFrDate, const QString &AToDate, int ASearchCond,
                                      const QString &ASearchTagNo, bool ADry, bool AWaterWashing, bool AIron,
                                      bool ARepair, bool ATechnical, bool AHurry, const QString &AUserId,
                                      const QString &ASortString);
    bool AllRecvPrintWithCustomerName(const QString &AFrDate, const QString &AToDate, int ASearchCond,
                                      const QString &ASearchTagNo, bool ADry, bool AWaterWashing, bool AIron,
                                      bool ARepair, bool ATechnical, bool AHurry, const QString &AUserId,
                                      TSearchListOrder AOrder);
    // What customers still owe: one customer's unpaid garments (AChoiceDiv 0 all, 1 in the
    // shop, 2 released), and the customers who owe for garments in the shop (AInAmt > 0)
    // and/or released ones (AOutAmt > 0).
    bool OutstandingListPrint(qint64 ACustomerId, int AChoiceDiv);
    bool CustomerOutstandingAmtPrint(qint64 AInAmt, qint64 AOutAmt);

    // Settings and link, for the slips.
    bool GetPrintInfo();
    bool PrinterConnect();
    // Writes the whole job; raises when the link is not open or the write fails.
    void PrinterWrite(const QByteArray &bytes);
    bool LinkOpen() const { return m_link != Link::None; }
    const TDBHashMapList &PrinterDevice() const { return APrinterDevice; }
    const TDBHashMapList &PrintForm() const { return APrintForm; }

    // Command bytes.
    static QByteArray AlignCmd(int n); // 0 left, 1 centre, 2 right
    // size 0 normal, 1 font B, 2 double height, 3 double width, 4 both.
    static QByteArray PrintModeCmd(int size, bool bold = false, bool underline = false);
    static QByteArray BarcodeHeightCmd(int n);
    // CODE128, or the CODE39 form for device kind 5.
    static QByteArray BarcodeCmd(const QString &number, int deviceKind);
    QByteArray BarcodeCmd(const QString &number) const;
    static QByteArray PaperCutCmd(int n);
    static QByteArray DrawerKickCmd();
    // Text in code page 949: width <= 0 the whole text; else padded with at most 36 blanks on
    // the right (or 32 on the left when right-aligned) and cut to width bytes without splitting
    // a character, so a field can come out short.
    static QByteArray TextBytes(const QString &text, int width = 0, bool rightAlign = false);
    // A text of several lines as typed (a memo, the guide under the slip, an agreement): each
    // line as TextBytes gives it, each line break (CR LF, CR or LF) the slip's own line feed.
    static QByteArray TextLines(const QString &text);

    // Shared blocks of the slips: each appends to the job and returns the bytes it wrote.
    int ColumnSize() const;
    QByteArray DashLine() const;
    QByteArray DoubleLine() const;
    int StoreBlock(QByteArray &job) const;
    int GoodHeader(QByteArray &job, bool doubleLine) const;
    // One service line of a garment; goods name and tag number only on its first line.
    int GoodLine(QByteArray &job, int tagKind, qint64 charge, const QString &colour, const QString &pattern,
                 const QString &service, const QString &goodsName, const QString &tagNo) const;
    static int RemarkLine(QByteArray &job, const QString &remark);
    int BottomGuideBlock(QByteArray &job, bool &printed) const;
    int VanApprovalBlock(QByteArray &job, qint64 vanLogIdx) const;
    int CustomerAmountBlock(QByteArray &job, qint64 customerId) const;

    // The reception slip prints today's other goods.
    bool ATodayRecvGoodPrint = false;

private:
    enum class Link { None, Serial, Tcp, Parallel };

    // Settings loaded, a printer configured and the link open; shows the reason otherwise.
    bool SlipOpen();
    bool HasPrinter() const;
    TDBHashMap device() const;
    TDBHashMap form() const;
    bool formSwitch(const QString &column) const;
    void closeLink();

    // Blocks of the slips and lists, each appending to the job.
    struct RecvAmounts;
    struct RecvListQuery;
    // Writes the job early once it has grown past the limit, so that a long list starts
    // printing and never needs one huge write.
    void FlushLongJob(QByteArray &job, int limit);
    // Title and both copies: base + "(고객용,보관용)" for one copy, else "(고객용)" or "(보관용)".
    static void CopyTitle(QByteArray &job, const QString &base, int copy, int printCount);
    // The customer's name, phones, address, balance and mileage and comment, by the layout.
    void CustomerLines(QByteArray &job, const TDBHashMap &customer) const;
    // Service lines of one garment that are not cancelled, its remark after its last line;
    // returns the lines printed.
    int GarmentLines(QByteArray &job, TDBConnection &connection, const TDBHashMap &garment,
                     TDBHashMapList *printedLines = nullptr) const;
    // The amount rows of a payment slip: the count beside the first amount, the discount, in
    // bold the older amounts paid with it beside the amount due, then PaymentRows.
    struct PaymentRowAmounts
    {
        qint64 Count = 0;
        QString FirstLabel;
        qint64 First = 0;
        qint64 DCharge = 0;
        qint64 OlderInAmt = 0;
        qint64 OlderOutAmt = 0;
        qint64 Due = 0;
        qint64 Mileage = 0, Balance = 0, Vat = 0, Cash = 0, Card = 0;
    };
    void AmountRows(QByteArray &job, const PaymentRowAmounts &amounts) const;
    // Mileage and balance use, then the cash or card row, in two-cell rows.
    void PaymentRows(QByteArray &job, qint64 mileage, qint64 balance, qint64 vat, qint64 cash, qint64 card) const;
    void AgreeBlock(QByteArray &job, bool &printed, bool received, const QString &printSwitch,
                    const QString &textColumn) const;
    void SlipEnd(QByteArray &job, qint64 ALaundryIdx) const;
    void DateCountLine(QByteArray &job, const QString &date, qint64 count, bool closing) const;

    void CustomerBlock(QByteArray &job, const QString &ARecvTime, const QString &AOutScheduleTime, qint64 ACustomerId,
                       qint64 ALaundryIdx) const;
    void TodayRecvGoodList(QByteArray &job, qint64 ACustomerId, qint64 ALaundryIdx, bool ask);
    void RecvGoodList(QByteArray &job, qint64 ALaundryIdx);
    void RecvAmountBlock(QByteArray &job, const RecvAmounts &amounts) const;
    void RecvOutstandingBlock(QByteArray &job, qint64 ACustomerId, const RecvAmounts &amounts) const;
    void NotOutGoodList(QByteArray &job, qint64 ACustomerId, qint64 ALaundryIdx) const;
    void ShopCopyCustomerLine(QByteArray &job, qint64 ACustomerId) const;
    void RecvCopy(QByteArray &job, int copy, qint64 ACustomerId, qint64 ALaundryIdx, const QString &ARecvTime,
                  const QString &AOutScheduleTime, const RecvAmounts &amounts, bool AStainRecv, bool AShoesRecv);
    void ChoiceCopy(qint64 ACustomerId, qint64 ALaundryIdx, const THashMap *ALaundryGoodList, const QString &ARecvTime,
                    const QString &AOutScheduleTime);

    void CardShopHead(QByteArray &job, int telWidth) const;
    void CardLines(QByteArray &job, const TDBHashMap &vanLog, const QString &suffix, const QString &amountLabel) const;

    void ReleaseCustomerBlock(QByteArray &job, qint64 ACustomerId, const QString &dateLabel) const;
    void ReleaseGoodList(QByteArray &job, const TLaundryGoodIdxList &ALaundryGoodIdxList) const;
    void ReleaseAmountBlock(QByteArray &job, qint64 AGoodCount, qint64 ARCharge, const THashMap &APaymentData) const;
    void OutstandingPaymentAmountBlock(QByteArray &job, qint64 AGoodCount, qint64 AOutstandingAmt,
                                       const THashMap &APaymentData) const;
    void ReleaseCountLine(QByteArray &job, qint64 AGoodCount, qint64 ACustomerId) const;
    void CutMarkLine(QByteArray &job) const;
    void ReleaseCopies(qint64 ACustomerId, const TLaundryGoodIdxList &ALaundryGoodIdxList, qint64 AGoodCount,
                       qint64 ARCharge, const THashMap &APaymentData, bool AIndividual, int APrintCount,
                       bool AGoodListPrint, bool ACutting, bool ALast);

    TDBHashMapList RecvListSearch(qint64 ACustomerId, const QString &AFrDate, const QString &AToDate, int ASearchCond,
                                  const QString &ASearchTagNo, const QString &AUserId, const QString &ASortString) const;
    void RecvList(const RecvListQuery &query);

    // Made by the links module on the first connection of their kind.
    std::unique_ptr<QIODevice> AComport;
    std::unique_ptr<QIODevice> ATcpClient;
    QFile ALpt;
    bool AFileOpen = false;
    TDBHashMapList APrinterDevice;
    TDBHashMapList APrintForm;
    TDBHashMapList ASafeBox;
    Link m_link = Link::None;
};
