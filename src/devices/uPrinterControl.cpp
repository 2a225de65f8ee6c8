/*
 * Builds printer jobs as byte arrays of ESC/POS commands mixed with code page 949 text, and sends
 * them over a serial, TCP or parallel link. PrintOpen and SlipOpen reload the settings rows, check
 * that a printer and a layout exist, and connect; PrinterWrite then uses whichever link m_link
 * names. The block methods append to the caller's job and return the number of bytes added. They
 * take the column width and the layout switches from the loaded rows, so GetPrintInfo has to
 * succeed first. A slip is built completely before it is written, and the link then stays open
 * until the next connect or the destructor.
 */
#include "uPrinterControl.h"

#include "uDevicePort.h"
#include "uLinkDrain.h"
#include "uPrinterTexts.h"
#include "uSingleRowTable.h"
#include "foundation/uFunctionPhone.h"
#include "foundation/uFunctionText.h"
#include "foundation/uTagNumber.h"
#include "tables/master/uCustomerTable.h"
#include "tables/orders/uVanLogTable.h"

#include "foundation/uCp949.h"
#include "foundation/uDBConnection.h"
#include "foundation/uErrorCode.h"
#include "foundation/uHashMap.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uTolviaError.h"

#include <QRegularExpression>
#include "foundation/uLinkModule.h"

#include <QIODevice>

namespace {

const QString kUnit = PrinterTexts::Unit();
const int kAlertError = PrinterTexts::AlertError;
// A printer that takes no byte for this long counts as gone; a connect is given as long.
const int kLinkTimeoutMs = 3000;

const QString kInfoError = QStringLiteral(
    "프린터 정보 조회중 오류입니다.\\n동일한 오류가 계속해서 발생하면 고객센터에 문의해 주시기 바랍니다.");
const QString kNoPrinter = PrinterTexts::NoPrinter();
const QString kConnectError = PrinterTexts::ConnectError();

const char LF = 0x0A;

// A negative count gives an empty string, so callers can pass a width minus a length without
// checking it.
QString blanks(int n)
{
    return QString(qMax(0, n), u' ');
}

// The first n bytes of the text in code page 949, never splitting a character.
QByteArray cutBytes(const QString &text, int n)
{
    // TextBytes runs first, so control characters are already blanks when the text is cut. Nothing
    // is padded here: a caller that needs a full column adds the blanks itself.
    return CutAnsiString(TPrinterControl::TextBytes(text), n, false);
}

// An empty map stands for "no row", so the readers with a default value give that default instead
// of failing.
TDBHashMap firstRow(const TDBHashMapList &rows)
{
    return rows.isEmpty() ? TDBHashMap() : rows.first();
}

// The first row a table's Select gives for one key, read on a connection of the printer's own.
TDBHashMap selectOne(TDBHashMapList (*select)(TDBConnection &, const TDBHashMap &), const QString &key, qint64 value)
{
    // Opening and selecting may throw, and nothing is caught here. The exception passes through
    // the block methods to whoever builds the slip.
    TDBConnection connection;
    connection.DBOpen();
    return firstRow(select(connection, TDBHashMap{{key, value}}));
}

} // namespace

TPrinterControl::TPrinterControl() = default;

TPrinterControl::~TPrinterControl()
{
    closeLink();
}

// Runs before each connect and in the destructor. The serial and TCP objects are closed but kept,
// so the next connect can use them again; their pointers are still null if that kind of link was
// never used. Afterwards m_link is None, and PrinterWrite throws until a new connect succeeds.
void TPrinterControl::closeLink()
{
    DevicePort::CloseLinks(AComport.get(), ATcpClient.get());
    // Exceptions from the close stop here, because one that left the destructor would end the
    // program.
    try {
        if (AFileOpen)
            ALpt.close();
    } catch (...) {
    }
    AFileOpen = false;
    m_link = Link::None;
}

// ---------------------------------------------------------------- settings and link

bool TPrinterControl::GetPrintInfo()
{
    // Read again for every slip, so a changed setting counts from the next one on. The three lists
    // are replaced one after another: if a later select fails, the earlier lists already hold
    // their new rows. The error message is shown here, so callers just return.
    try {
        TDBConnection connection;
        connection.DBOpen();
        APrinterDevice = TPrinterDeviceTable::Select(connection, TDBHashMap());
        APrintForm = TPrintFormTable::Select(connection, TDBHashMap());
        ASafeBox = TSafeBoxTable::Select(connection, TDBHashMap());
        return true;
    } catch (const std::exception &e) {
        ShowErrorMessage(kInfoError, kUnit, QStringLiteral("GetPrintInfo"), 0, e);
        return false;
    }
}

TDBHashMap TPrinterControl::device() const
{
    return firstRow(APrinterDevice);
}

TDBHashMap TPrinterControl::form() const
{
    return firstRow(APrintForm);
}

// Only the value 1 switches a part on. A missing layout row or column reads as 0, which is off.
bool TPrinterControl::formSwitch(const QString &column) const
{
    return form().GetIntDef(column, 0) == 1;
}

// A Device_Kind of 0, or none at all, means that no printer is set up. The layout row is required
// too, since the blocks take their switches and texts from it.
bool TPrinterControl::HasPrinter() const
{
    return !APrinterDevice.isEmpty() && device().GetIntDef(QStringLiteral("Device_Kind"), 0) != 0
           && !APrintForm.isEmpty();
}

// A shop without a printer gets only a log entry here, not a message box; a printer that is set up
// but cannot be reached gets both. SlipOpen differs in that it shows a message in either case.
bool TPrinterControl::PrintOpen()
{
    if (!GetPrintInfo())
        return false;
    if (!HasPrinter()) {
        WriteLog(kNoPrinter, kUnit, QStringLiteral("PrintOpen"));
        return false;
    }
    if (PrinterConnect())
        return true;
    WriteLog(kConnectError, kUnit, QStringLiteral("PrintOpen"));
    ShowMessage(kConnectError, kAlertError);
    return false;
}

// Used by the slips of this class that open the printer themselves. A failed connect is not logged
// again, because PrinterConnect has already written the cause.
bool TPrinterControl::SlipOpen()
{
    if (!GetPrintInfo())
        return false;
    if (!HasPrinter()) {
        WriteLog(kNoPrinter, kUnit, QStringLiteral("SlipOpen"));
        ShowMessage(kNoPrinter, kAlertError);
        return false;
    }
    if (!PrinterConnect()) {
        ShowMessage(kConnectError, kAlertError);
        return false;
    }
    return true;
}

// Opens the link that Connect_Type selects: 0 is serial, 1 is TCP and 2 is parallel. The old link
// is closed first, and m_link is set only after the new one is open, so a failure leaves None and
// not a half-open link. Failures are logged with their cause and returned as false; showing a
// message is left to the caller.
bool TPrinterControl::PrinterConnect()
{
    const QString routine = QStringLiteral("PrinterConnect");
    try {
        closeLink();
        const TDBHashMap printer = device();
        // The default of -1 sends a missing setting to the default branch. With 0 it would be
        // taken for a serial printer.
        switch (printer.GetIntDef(QStringLiteral("Connect_Type"), -1)) {
        case 0: {
            QString error;
            // Made at the first serial connect and used again later. It gets no Qt parent, so the
            // smart pointer is its only owner.
            if (!AComport)
                AComport.reset(LinkFunctions().NewSerialPort(nullptr));
            if (!DevicePort::OpenSerial(*AComport, printer.GetStringDef(QStringLiteral("Com_Port"), QString()),
                                        printer.GetStringDef(QStringLiteral("Baud_Rate"), QStringLiteral("9600")), &error)) {
                WriteLog(error, kUnit, routine);
                return false;
            }
            m_link = Link::Serial;
            return true;
        }
        case 1: {
            QString error;
            if (!ATcpClient)
                ATcpClient.reset(LinkFunctions().NewTcpSocket(nullptr));
            if (!DevicePort::ConnectTcp(*ATcpClient, printer.GetStringDef(QStringLiteral("Ip_Address"), QString()),
                                        printer.GetStringDef(QStringLiteral("Lan_Port"), QStringLiteral("0")),
                                        kLinkTimeoutMs, &error)) {
                WriteLog(error, kUnit, routine);
                return false;
            }
            // Each piece of a slip goes out at once, not held back for the next one.
            LinkFunctions().SetLowDelay(ATcpClient.get());
            m_link = Link::Tcp;
            return true;
        }
        case 2: {
            const QString portName = printer.GetStringDef(QStringLiteral("Lpt_Port"), QStringLiteral("LPT1"));
            // The stored name is not opened directly. An empty path means that the name was
            // refused, and then the file is not touched.
            const QString path = DevicePort::ParallelDevicePath(portName);
            if (path.isEmpty()) {
                WriteLog(QStringLiteral("허용되지 않는 병렬 포트 이름입니다 : %1").arg(portName), kUnit, routine);
                return false;
            }
            ALpt.setFileName(path);
            // ExistingOnly: a missing device is an error, never a new file.
            if (!ALpt.open(QIODevice::WriteOnly | QIODevice::ExistingOnly | QIODevice::Unbuffered)) {
                WriteLog(QStringLiteral("%1 : %2").arg(path, ALpt.errorString()), kUnit, routine);
                return false;
            }
            // closeLink closes ALpt only when this is set.
            AFileOpen = true;
            m_link = Link::Parallel;
            return true;
        }
        default:
            WriteLog(QStringLiteral("알 수 없는 프린터 연결 방식입니다."), kUnit, routine);
            return false;
        }
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), kUnit, routine);
        return false;
    }
}

// Sends the bytes over the open link and reports every failure by throwing, so callers need a try
// block. It does not connect by itself: without an open link it throws at once.
void TPrinterControl::PrinterWrite(const QByteArray &bytes)
{
    switch (m_link) {
    case Link::None:
        throw TolviaError(QStringLiteral("프린터가 연결되어 있지 않습니다."));
    case Link::Serial:
    case Link::Tcp: {
        QIODevice *link = m_link == Link::Serial ? AComport.get() : ATcpClient.get();
        if (!DevicePort::WriteBytes(*link, bytes.constData(), bytes.size(), 0, kLinkTimeoutMs))
            throw TolviaError(QStringLiteral("프린터로 전송하지 못했습니다 : %1").arg(link->errorString()));
        // A socket can accept bytes although the other side has already closed, so the state is
        // checked again after the write.
        if (m_link == Link::Tcp && !LinkFunctions().TcpConnected(ATcpClient.get()))
            throw TolviaError(QStringLiteral("프린터 연결이 끊어졌습니다 : %1").arg(ATcpClient->errorString()));
        // The descriptor is taken only after the check above, while the socket still counts as
        // connected.
        if (m_link == Link::Tcp)
            LinkDrain::WaitUntilTaken(LinkFunctions().SocketDescriptor(ATcpClient.get()), kLinkTimeoutMs);
        return;
    }
    case Link::Parallel:
        // A short write counts as a failure too: QFile returns the number of bytes written, or -1
        // on an error.
        if (ALpt.write(bytes) != bytes.size() || !ALpt.flush())
            throw TolviaError(QStringLiteral("프린터로 전송하지 못했습니다 : %1").arg(ALpt.errorString()));
        return;
    }
}

// With APrinterOpen true the settings are reloaded and a new connection is made. With false the
// link must already be open; if it is not, PrinterWrite throws, and the result is a log entry and
// false.
bool TPrinterControl::SafeBoxOpen(bool APrinterOpen)
{
    if (APrinterOpen && !PrintOpen())
        return false;
    try {
        PrinterWrite(DrawerKickCmd());
        return true;
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), kUnit, QStringLiteral("SafeBoxOpen"));
        return false;
    }
}

// ---------------------------------------------------------------- command bytes

QByteArray TPrinterControl::AlignCmd(int n)
{
    // ESC a n, where 0 is left, 1 is centre and 2 is right. The setting lasts until the next one,
    // so a block that changes it has to set it back to 0.
    return QByteArray("\x1B\x61", 2) + char(n);
}

// ESC ! n carries size, bold and underline in one byte and replaces the whole mode, so
// PrintModeCmd(0) switches everything off. The parts are separate bits that add up: size 3 with
// bold is 32 + 8 = 40, and size 0 with bold and underline is 8 + 128 = 136.
QByteArray TPrinterControl::PrintModeCmd(int size, bool bold, bool underline)
{
    int n = 0;
    switch (size) {
    case 1: n = 1; break;   // font B
    case 2: n = 16; break;  // double height
    case 3: n = 32; break;  // double width
    case 4: n = 48; break;  // double height and width
    default: break;
    }
    if (bold)
        n += 8;
    if (underline)
        n += 128;
    return QByteArray("\x1B\x21", 2) + char(n);
}

// The height goes out as a single byte, so n has to stay within 1 to 255.
QByteArray TPrinterControl::BarcodeHeightCmd(int n)
{
    return QByteArray("\x1D\x68", 2) + char(n);
}

// Builds one of two forms of the GS k command. Device kind 5 gets a "$" before the digits and a
// zero byte that ends the data; other kinds get a length byte instead of the end mark. For "1234"
// the second form sends the length 5 and then "#1234".
QByteArray TPrinterControl::BarcodeCmd(const QString &number, int deviceKind)
{
    const QByteArray digits = number.toLatin1();
    if (deviceKind == 5)
        return QByteArray("\x1D\x6B\x04", 3) + '$' + digits + '\0';
    // The length counts the "#" before the digits.
    return QByteArray("\x1D\x6B\x49", 3) + char(digits.size() + 1) + '#' + digits;
}

// Takes the device kind from the loaded settings row. Without a row the kind is 0, which selects
// the form with the length byte.
QByteArray TPrinterControl::BarcodeCmd(const QString &number) const
{
    return BarcodeCmd(number, int(device().GetIntDef(QStringLiteral("Device_Kind"), 0)));
}

// GS V B n feeds the paper and then cuts it, with n adding to the feed. It comes last in a slip,
// so that the final printed lines are clear of the cutter.
QByteArray TPrinterControl::PaperCutCmd(int n)
{
    return QByteArray("\x1D\x56\x42", 3) + char(n);
}

// The length 5 is needed because the third byte is zero: without it the array would end after two
// bytes and the command would be incomplete.
QByteArray TPrinterControl::DrawerKickCmd()
{
    return QByteArray("\x1B\x70\x00\x40\x50", 5);
}

// Turns text into printer bytes. A width of 0 or less gives the text at its own length; a positive
// width gives a column of that many bytes, where a Hangul character takes two. Stored texts should
// go through here or TextLines, because ToCp949 alone does not replace control characters.
QByteArray TPrinterControl::TextBytes(const QString &text, int width, bool rightAlign)
{
    // A control character in a stored name or memo (ESC p opens the drawer) would reach the
    // printer as a command: it prints as a blank.
    QString printable = text;
    for (QChar &c : printable) {
        if (c.category() == QChar::Other_Control)
            c = u' ';
    }
    // The blanks are added before the cut, so a single cut both pads short texts and shortens long
    // ones. For right alignment they go in front and the end of the text is kept.
    if (width <= 0)
        return ToCp949(printable);
    if (rightAlign)
        return CutAnsiString(ToCp949(blanks(32) + printable), width, true);
    return CutAnsiString(ToCp949(printable + blanks(36)), width, false);
}

// Keeps the line breaks of a longer text, which TextBytes alone would turn into blanks. No line
// feed follows the last line, so the caller adds it.
QByteArray TPrinterControl::TextLines(const QString &text)
{
    // The pair comes first in the pattern, so that a Windows line break counts as one break and
    // not as two.
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\r|\\n"));
    QByteArray bytes;
    const QStringList lines = text.split(lineBreak);
    for (qsizetype i = 0; i < lines.size(); ++i)
        bytes += (i ? QByteArray(1, '\n') : QByteArray()) + TextBytes(lines[i]);
    return bytes;
}

// ---------------------------------------------------------------- shared blocks

int TPrinterControl::ColumnSize() const
{
    // 48 columns apply when the device row or its Column_Size is missing.
    return int(device().GetIntDef(QStringLiteral("Column_Size"), 48));
}

// A negative column size gives an empty line.
QByteArray TPrinterControl::DashLine() const
{
    return QByteArray(qMax(0, ColumnSize()), '-');
}

QByteArray TPrinterControl::DoubleLine() const
{
    return QByteArray(qMax(0, ColumnSize()), '=');
}

// Prints the parts of the shop's head that the layout switches on and returns the number of bytes
// added. That is not 0 even when every part is off, because the alignment command is written
// anyway.
int TPrinterControl::StoreBlock(QByteArray &job) const
{
    const qsizetype start = job.size();
    const TDBHashMap layout = form();
    const int c = ColumnSize();
    bool printed = false;
    job += AlignCmd(0);
    if (formSwitch(QStringLiteral("Store_Name_Print"))) {
        QString name = layout.GetStringDef(QStringLiteral("Store_Name"), QString());
        if (name.isEmpty())
            name = QStringLiteral("가맹점명");
        // Mode 2 doubles only the height, so a name cut to c bytes still fits the line.
        job += PrintModeCmd(2) + cutBytes(name, c) + PrintModeCmd(0) + LF + LF;
        printed = true;
    }
    if (formSwitch(QStringLiteral("Store_Tel_No_Print"))) {
        job += cutBytes(QStringLiteral("전화번호 : ") + FormatPhoneNo(layout.GetStringDef(QStringLiteral("Store_Tel_No"), QString()))
                            + blanks(30), c)
               + LF;
        printed = true;
    }
    if (formSwitch(QStringLiteral("Store_Address_Print"))) {
        // The address is neither cut nor padded, so a long one runs on to the next line.
        job += TextBytes(QStringLiteral("주    소 : ") + layout.GetStringDef(QStringLiteral("Store_Address"), QString())) + LF;
        printed = true;
    }
    // The owner's cell takes c - 23 columns and leaves exactly 23 for the business number. With 48
    // columns that is 25 + 23.
    if (formSwitch(QStringLiteral("Store_Owner_Name_Print"))) {
        // No line feed: the business number follows on the same line.
        job += cutBytes(QStringLiteral("대 표 자 : ") + layout.GetStringDef(QStringLiteral("Store_Owner_Name"), QString()).left(4)
                            + blanks(19), c - 23);
        printed = true;
    }
    if (formSwitch(QStringLiteral("Store_Busi_No_Print"))) {
        // The label takes 11 bytes and the number at most 12, which fills the 23 columns of this
        // cell.
        job += AlignCmd(2)
               + cutBytes(QStringLiteral("사업자NO : ") + layout.GetStringDef(QStringLiteral("Store_Busi_No"), QString()).left(12)
                              + blanks(27), 23)
               + AlignCmd(0);
        printed = true;
    }
    // The first line feed ends the line shared by owner and business number, which have none of
    // their own. When nothing was switched on, the dashes are left out as well.
    if (printed)
        job += LF + DashLine() + LF;
    return int(job.size() - start);
}

// Prints the column titles between two rules. The widths must agree with those in GoodLine for the
// same Print_Type and column size, or the titles will not stand above their values; change both
// together.
int TPrinterControl::GoodHeader(QByteArray &job, bool doubleLine) const
{
    const qsizetype start = job.size();
    const int c = ColumnSize();
    const bool narrow = c == 42;
    const int n = narrow ? 14 : 18;
    // For type 0 on 42 columns the line is 11 + 14 + 8 + 6 plus three blanks, exactly 42. On 48
    // columns the name gets 18 and the service 48 - 40 = 8, which makes 46.
    const int s = narrow ? 8 : c - 40;
    // Twelve blanks are enough for the widest name column: the title has 6 bytes, and 6 + 12 = 18.
    const auto left = [](const QString &title, int width) {
        return CutAnsiString(ToCp949(title + blanks(12)), width, false);
    };
    const QByteArray tag = left(QStringLiteral("택번호"), 11);
    // The title has 4 bytes, so a width of 6 keeps two blanks in front of it and it ends where the
    // right-aligned amounts end.
    const QByteArray amount6 = CutAnsiString(ToCp949(blanks(10) + QStringLiteral("금액")), 6, true);
    const QByteArray amount7 = CutAnsiString(ToCp949(blanks(10) + QStringLiteral("금액")), 7, true);
    QByteArray titles; // stays empty for an unknown layout
    // Wide type 1 and type 3 both add up to 48 columns: 11 + 12 + 8 + 6 + 7 and four blanks.
    switch (int(form().GetIntDef(QStringLiteral("Print_Type"), 0))) {
    case 0:
        titles = tag + ' ' + left(QStringLiteral("상품명"), n) + ' ' + left(QStringLiteral("처리내용"), s) + ' ' + amount6;
        break;
    case 1:
        if (narrow)
            titles = tag + ' ' + left(QStringLiteral("상품명"), 14) + ' ' + left(QStringLiteral("색상"), 8) + ' ' + amount6;
        else
            titles = tag + ' ' + left(QStringLiteral("상품명"), 12) + ' ' + left(QStringLiteral("색상"), 8) + ' '
                     + left(QStringLiteral("무늬"), 6) + ' ' + amount7;
        break;
    case 2:
        titles = tag + ' ' + left(QStringLiteral("상품명"), 18) + ' ' + left(QStringLiteral("색상"), 8) + ' ' + amount7;
        break;
    case 3:
        titles = tag + ' ' + left(QStringLiteral("상품명"), 12) + ' ' + left(QStringLiteral("처리내용"), 8) + ' '
                 + left(QStringLiteral("색상"), 6) + ' ' + amount7;
        break;
    default:
        break;
    }
    const QByteArray line = doubleLine ? DoubleLine() : DashLine();
    job += line + LF + titles + LF + line + LF;
    return int(job.size() - start);
}

// Appends one line of the goods table, in the columns that GoodHeader has titled. With an unknown
// Print_Type only the tag and the name are printed, without a charge.
int TPrinterControl::GoodLine(QByteArray &job, int tagKind, qint64 charge, const QString &colour, const QString &pattern,
                              const QString &service, const QString &goodsName, const QString &tagNo) const
{
    const qsizetype start = job.size();
    const int c = ColumnSize();
    const bool narrow = c == 42;
    const int type = int(form().GetIntDef(QStringLiteral("Print_Type"), 0));
    int nameWidth = 14;
    int serviceWidth = 8;
    int chargeWidth = 6;
    switch (type) {
    case 0: nameWidth = narrow ? 14 : 18; serviceWidth = narrow ? 8 : c - 40; chargeWidth = 6; break;
    case 1: nameWidth = narrow ? 14 : 12; chargeWidth = narrow ? 6 : 7; break;
    case 2: nameWidth = 18; chargeWidth = 7; break;
    case 3: nameWidth = 12; serviceWidth = 8; chargeWidth = 7; break;
    default: break;
    }
    // A blank goods name leaves the tag and name columns empty, so the remaining values line up
    // below those of the line before.
    if (!goodsName.trimmed().isEmpty()) {
        // The tag column takes 11 printer columns: five double-width characters and the "-",
        // or ten normal ones and the "-" for six-digit tags.
        const int tagSize = tagKind == 3 ? 0 : 3;
        // The shown tag is split at its first "-" so that the dash can be printed in normal width
        // between two wide parts. Without a dash the whole tag is the head and the tail is empty.
        const QString shown = DisplayTagNo(tagNo, tagKind);
        const qsizetype dash = shown.indexOf(u'-');
        const QString head = dash < 0 ? shown : shown.left(dash);
        const QString tail = dash < 0 ? QString() : shown.mid(dash + 1);
        const int limit = tagKind == 3 ? 10 : 5;
        job += PrintModeCmd(tagSize) + TextBytes(head) + PrintModeCmd(0);
        // An empty tag gets a blank instead of the dash, which keeps the column at 11.
        job += shown.trimmed().isEmpty() ? QByteArray(" ") : QByteArray("-");
        // The filling blanks are sent in the same mode as the digits, so they are equally wide.
        // For "1-234" in double width there are 4 characters and 1 blank, which is 10 columns, and
        // the dash makes 11. A tag longer than the limit gets no blanks.
        job += PrintModeCmd(tagSize) + TextBytes(tail) + ToCp949(blanks(limit - int(head.size() + tail.size())));
        job += PrintModeCmd(0) + ' ' + TextBytes(goodsName, nameWidth) + ' ';
    } else {
        // 13 stands for the 11 columns of the tag and the blanks before and after the name.
        job += QByteArray(nameWidth + 13, ' ');
    }
    const QByteArray amount = TextBytes(FormatAmount(charge), chargeWidth, true);
    switch (type) {
    case 0: job += TextBytes(service, serviceWidth) + ' ' + amount; break;
    case 1:
        if (narrow)
            job += TextBytes(colour, 8) + ' ' + amount;
        else
            job += TextBytes(colour, 8) + ' ' + TextBytes(pattern, 6) + ' ' + amount;
        break;
    case 2: job += TextBytes(colour, 8) + ' ' + amount; break;
    case 3: job += TextBytes(service, 8) + ' ' + TextBytes(colour, 6) + ' ' + amount; break;
    default: break;
    }
    job += LF;
    return int(job.size() - start);
}

// Adds nothing and returns 0 for a blank remark. TextBytes turns line breaks inside the remark
// into blanks, so it prints as one running text in bold and underlined.
int TPrinterControl::RemarkLine(QByteArray &job, const QString &remark)
{
    if (remark.trimmed().isEmpty())
        return 0;
    const qsizetype start = job.size();
    job += AlignCmd(0) + PrintModeCmd(0, true, true) + TextBytes(QStringLiteral("*특이사항 : ") + remark) + PrintModeCmd(0) + LF;
    return int(job.size() - start);
}

// Sets printed to true when the guide text was added and otherwise leaves it as it was, so a
// caller can pass the same flag through several blocks. The text may have several lines, hence
// TextLines.
int TPrinterControl::BottomGuideBlock(QByteArray &job, bool &printed) const
{
    const QString text = form().GetStringDef(QStringLiteral("Bottom_Guide_Text"), QString());
    if (!formSwitch(QStringLiteral("Bottom_Guide_Print")) || text.trimmed().isEmpty())
        return 0;
    const qsizetype start = job.size();
    job += AlignCmd(0) + TextLines(text) + LF;
    printed = true;
    return int(job.size() - start);
}

// Adds the card details for D1 or the cash receipt details for CC. An index of 0 or less, a
// missing row or another App_Gnb adds nothing and returns 0, so the caller need not check first.
// Database errors are thrown.
int TPrinterControl::VanApprovalBlock(QByteArray &job, qint64 vanLogIdx) const
{
    if (vanLogIdx <= 0)
        return 0;
    const TDBHashMap row = selectOne(&TVanLogTable::Select, QStringLiteral("Idx"), vanLogIdx);
    if (row.IsEmpty())
        return 0;
    const qsizetype start = job.size();
    const QString gnb = row.GetStringDef(QStringLiteral("App_Gnb"), QString());
    const QString cardNo = row.GetStringDef(QStringLiteral("Card_No"), QString());
    const QString amount = FormatAmount(row.GetIntDef(QStringLiteral("Total_Amt"), 0));
    const QString appNo = row.GetStringDef(QStringLiteral("App_No"), QString());
    if (gnb == QStringLiteral("D1")) {
        // Fewer than 2 months prints as a single payment; from 2 on the number has at least two
        // digits, so 3 becomes "03개월".
        const qint64 months = row.GetIntDef(QStringLiteral("Div_Month"), 0);
        // Six stored digits such as 123456 print as 1234-56**-****-****.
        const QString maskedCard = cardNo.left(4) + u'-' + cardNo.mid(4) + QStringLiteral("**-****-****");
        job += AlignCmd(0) + PrintModeCmd(3)
               + TextBytes(row.GetStringDef(QStringLiteral("Card_Issuer_Name"), QString()) + QStringLiteral(" 승인")) + LF
               + PrintModeCmd(0) + TextBytes(QStringLiteral("카드번호 : ") + maskedCard) + LF
               + ToCp949(QStringLiteral("할부기간 : ")
                         + (months < 2 ? QStringLiteral("일시불") : QStringLiteral("%1개월").arg(months, 2, 10, QLatin1Char('0'))))
               + LF + TextBytes(QStringLiteral("승인번호 : ") + appNo) + LF
               + TextBytes(QStringLiteral("매입사명 : ") + row.GetStringDef(QStringLiteral("Buyer_Name"), QString())) + LF
               + ToCp949(QStringLiteral("승인금액 : ") + amount) + LF + DashLine() + LF;
    } else if (gnb == QStringLiteral("CC")) {
        job += AlignCmd(0) + ToCp949(QStringLiteral("발행구분 : 현금(소득공제)")) + LF
               + TextBytes(QStringLiteral("발행번호 : ") + cardNo + QStringLiteral("**********")) + LF
               + TextBytes(QStringLiteral("승인번호 : ") + appNo) + LF + ToCp949(QStringLiteral("승인금액 : ") + amount) + LF
               + DashLine() + LF;
    }
    return int(job.size() - start);
}

// Prints the customer's open amounts, two to a line, as far as the layout switches them on. A
// customer who is not found is an error and throws, whereas VanApprovalBlock simply adds nothing
// when its row is missing.
int TPrinterControl::CustomerAmountBlock(QByteArray &job, qint64 customerId) const
{
    const TDBHashMap customer = selectOne(&TCustomerTable::Select, QStringLiteral("Id"), customerId);
    if (customer.IsEmpty())
        throw TolviaError(QStringLiteral("고객 정보가 없습니다 : %1").arg(customerId));
    const qint64 inAmt = customer.GetIntDef(QStringLiteral("In_Amt"), 0);
    const qint64 outAmt = customer.GetIntDef(QStringLiteral("Out_Amt"), 0);
    // The switches are column names of the layout row. An empty boldSwitch means that the cell has
    // no bold setting and prints plain.
    struct Cell {
        QString printSwitch;
        QString boldSwitch;
        QString label;
        qint64 value;
    };
    const Cell cells[] = {
        {QStringLiteral("In_Amt_Print"), QStringLiteral("In_Amt_Bold"), QStringLiteral("기존미수 : "), inAmt},
        {QStringLiteral("Out_Amt_Print"), QStringLiteral("Out_Amt_Bold"), QStringLiteral("출고미수 : "), outAmt},
        {QStringLiteral("Total_Good_Count_Print"), QString(), QStringLiteral("총미출고 : "),
         customer.GetIntDef(QStringLiteral("Stay_Count"), 0)},
        {QStringLiteral("Total_Amt_Print"), QStringLiteral("Total_Amt_Bold"), QStringLiteral("총미수액 : "), inAmt + outAmt},
    };
    const qsizetype start = job.size();
    // The labels have 11 bytes. With 48 columns k is 24 - 12 = 12, so two cells of 23 and the two
    // blanks between them fill the line; with 42 columns k is 9 and 20 + 2 + 20 fits as well.
    const int k = ColumnSize() / 2 - 12;
    int printed = 0;
    for (const Cell &cell : cells) {
        if (!formSwitch(cell.printSwitch))
            continue;
        if (!cell.boldSwitch.isEmpty() && formSwitch(cell.boldSwitch))
            job += PrintModeCmd(0, true);
        job += ToCp949(cell.label) + TextBytes(FormatAmount(cell.value), k, true) + PrintModeCmd(0);
        // Counts printed cells, not table rows, so a cell that is switched off leaves no gap and
        // the next one moves up into its place.
        job += (printed % 2 == 0) ? QByteArray("  ") : QByteArray(1, LF);
        ++printed;
    }
    // After an odd number of cells the last line is still open and has to be ended before the
    // dashes.
    if (printed % 2 == 1)
        job += LF;
    if (printed > 0)
        job += DashLine() + LF;
    return int(job.size() - start);
}

// ---------------------------------------------------------------- delivery list and memo slips

bool TPrinterControl::DeliveryInfoPrint(const TDBHashMapList &AList, const THashMap &AChoiceList, int APrintDiv,
                                        bool AChoicePrint)
{
    // Prints the requests in the order of AList. With AChoicePrint only the rows whose Idx is a
    // key of AChoiceList are taken; without it that map is not looked at.
    if (!SlipOpen())
        return false;
    try {
        const int col = ColumnSize();
        QByteArray job;
        const QString title = APrintDiv == 0   ? QStringLiteral("수거/배달요청 목록")
                              : APrintDiv == 1 ? QStringLiteral("수거요청 목록")
                                               : QStringLiteral("배달요청 목록");
        job += AlignCmd(1) + PrintModeCmd(2) + ToCp949(title) + LF + PrintModeCmd(0) + AlignCmd(0);
        QString currentDate;
        for (const TDBHashMap &row : AList) {
            if (AChoicePrint && !AChoiceList.ContainsKey(row.GetVariant(QStringLiteral("Idx"))))
                continue;
            const QString requestTime = row.GetStringDef(QStringLiteral("Request_Time"), QString());
            const QString date = requestTime.left(10);
            // A heading is printed whenever the date differs from the row before, so the list has
            // to be ordered by date or the same heading comes back later. The comparison starts
            // with an empty date, so leading rows without a request time get no heading.
            if (date != currentDate) {
                // The double line fills the line: no line feed after the second one.
                job += DoubleLine() + LF + TextBytes(QStringLiteral("요청일자 : ") + date) + LF + DoubleLine();
                currentDate = date;
            }
            const qint64 div = row.GetIntDef(QStringLiteral("Delivery_Div"), 0);
            // A value outside the table of names prints as an empty kind instead of reading past
            // its end.
            const QString kind = (div >= 0 && div < qint64(gDeliveryDivNames.size())) ? gDeliveryDivNames[size_t(div)] : QString();
            // With a kind of 4 bytes the line fills the paper: on 48 columns 4 + 5 + 22 + 14 and
            // three blanks make 48. The time is the last five characters of the request time.
            job += ToCp949(kind) + ' ' + TextBytes(requestTime.right(5)) + ' '
                   + TextBytes(u'[' + row.GetStringDef(QStringLiteral("Id"), QString()) + u']'
                                   + row.GetStringDef(QStringLiteral("Name"), QString()),
                               col - 26)
                   + ' ' + TextBytes(FormatPhoneNo(row.GetStringDef(QStringLiteral("Phone_No"), QString())), 14, true)
                   + LF;
            job += TextBytes(QStringLiteral("  ") + row.GetStringDef(QStringLiteral("Address"), QString())) + LF;
        }
        job += DashLine() + LF + PaperCutCmd(81);
        // Sent in one piece after the loop, so an error in any row means that nothing of the list
        // is printed.
        PrinterWrite(job);
        return true;
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("DeliveryInfoPrint"), 0, e);
        return false;
    }
}

// Prints a customer's details with blank space for notes. After the printer is open, a failure
// such as an unknown customer is only logged, so the caller learns of it from the false result.
bool TPrinterControl::CustomerMemoPrint(qint64 ACustomerId)
{
    if (!SlipOpen())
        return false;
    try {
        const TDBHashMap customer = selectOne(&TCustomerTable::Select, QStringLiteral("Id"), ACustomerId);
        if (customer.IsEmpty())
            throw TolviaError(QStringLiteral("고객 정보가 없습니다 : %1").arg(ACustomerId));
        QByteArray job;
        job += AlignCmd(0) + PrintModeCmd(0);
        job += ToCp949(QStringLiteral("고 객 명 : [%1] ").arg(ACustomerId)) + PrintModeCmd(3)
               + TextBytes(customer.GetStringDef(QStringLiteral("Name"), QString())) + PrintModeCmd(0) + ToCp949(QStringLiteral("님"))
               + LF;
        // The mobile number is printed whole here, whatever the layout hides on other slips.
        job += ToCp949(QStringLiteral("휴 대 폰 : ")) + PrintModeCmd(3)
               + cutBytes(FormatPhoneNo(customer.GetStringDef(QStringLiteral("Phone_No"), QString())), 30)
               + PrintModeCmd(0) + LF;
        job += TextBytes(QStringLiteral("고객주소 : ") + customer.GetStringDef(QStringLiteral("Address"), QString())) + LF;
        // TextLines keeps the line breaks of the stored comment, which may run over several lines.
        if (form().GetIntDef(QStringLiteral("Remark_Print"), 0) == 1)
            job += TextLines(QStringLiteral("특이사항 : ") + customer.GetStringDef(QStringLiteral("Comment"), QString())) + LF;
        // Room to write by hand.
        job += ToCp949(QStringLiteral("메모내용 : ")) + QByteArray(11, LF);
        job += PaperCutCmd(81);
        PrinterWrite(job);
        return true;
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), kUnit, QStringLiteral("CustomerMemoPrint"));
        return false;
    }
}

// Prints a dated note. Errors while building or writing it are shown to the user, unlike in
// CustomerMemoPrint.
bool TPrinterControl::MemoPrint(const QString &AMemoDate, const QString &AMemo)
{
    if (!SlipOpen())
        return false;
    try {
        QByteArray job;
        // Centring would also apply to the lines that follow, so the alignment goes back to left
        // after the title.
        job += PrintModeCmd(0) + AlignCmd(1) + ToCp949(QStringLiteral("메모장")) + LF + LF + LF + AlignCmd(0);
        job += TextBytes(QStringLiteral("날짜 : ") + AMemoDate) + LF + DashLine() + LF;
        // The first of the six line feeds ends the last line of the note; the other five leave
        // blank paper below it.
        job += TextLines(QStringLiteral("내용 : ") + AMemo) + QByteArray(6, LF);
        job += PaperCutCmd(81);
        PrinterWrite(job);
        return true;
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("MemoPrint"), 0, e);
        return false;
    }
}
