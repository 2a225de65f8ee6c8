#pragma once

#include "foundation/uDBHashMap.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>

class QSerialPort;
class QTcpSocket;
class THashMap;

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

    std::unique_ptr<QSerialPort> AComport;
    std::unique_ptr<QTcpSocket> ATcpClient;
    QFile ALpt;
    bool AFileOpen = false;
    TDBHashMapList APrinterDevice;
    TDBHashMapList APrintForm;
    TDBHashMapList ASafeBox;
    Link m_link = Link::None;
};
