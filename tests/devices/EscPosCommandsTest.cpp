/*
 * Checks the exact bytes that TPrinterControl's static command builders produce, then the device
 * names, network addresses and baud rates that DevicePort accepts. The builders are called without
 * a printer object, and their results are compared as hex text, as raw bytes or after decoding by
 * DecodeEscPos. Where many inputs are tried, a table of cases is walked with EXPECT checks, so one
 * failing case does not hide the later ones.
 */
#include "QtPrinters.h"
#include "EscPosDecoder.h"

#include "devices/uDevicePort.h"
#include "devices/uPrinterControl.h"
#include "foundation/uCp949.h"

#include <gtest/gtest.h>

TEST(EscPosCommands, PrintModeBytesBySizeBoldAndUnderline)
{
    struct Case {
        int size;
        bool bold;
        bool underline;
        const char *hex;
    };
    // The last byte is a sum of bits: sizes 1 to 4 give 01, 10, 20 and 30, bold adds 08 and
    // underline adds 80. Size 4 with both is 30 + 08 + 80 = B8. An unknown size such as 7 or -1
    // counts as size 0, but bold still applies.
    const Case cases[] = {
        {0, false, false, "1B 21 00"}, {1, false, false, "1B 21 01"}, {2, false, false, "1B 21 10"},
        {3, false, false, "1B 21 20"}, {4, false, false, "1B 21 30"}, {4, true, true, "1B 21 B8"},
        {0, true, true, "1B 21 88"},   {3, true, false, "1B 21 28"},  {7, false, false, "1B 21 00"},
        {-1, true, false, "1B 21 08"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HexBytes(TPrinterControl::PrintModeCmd(c.size, c.bold, c.underline)), c.hex) << c.size;
}

TEST(EscPosCommands, FixedCommandsAndBothBarcodeForms)
{
    EXPECT_EQ(HexBytes(TPrinterControl::DrawerKickCmd()), "1B 70 00 40 50");
    EXPECT_EQ(HexBytes(TPrinterControl::PaperCutCmd(81)), "1D 56 42 51");
    EXPECT_EQ(HexBytes(TPrinterControl::BarcodeHeightCmd(81)), "1D 68 51");
    EXPECT_EQ(HexBytes(TPrinterControl::AlignCmd(2)), "1B 61 02");
    const QString number = QStringLiteral("2403150012");
    // These kinds share one form, in which a length byte precedes the data: 0B is 11, for "#" and
    // ten digits. The explicit 15 is 4 command bytes plus those 11.
    for (int kind : {0, 1, 4, 6, 7})
        EXPECT_EQ(TPrinterControl::BarcodeCmd(number, kind), QByteArray("\x1D\x6B\x49\x0B#2403150012", 15)) << kind;
    // Kind 5 has no length byte and ends with NUL instead. The size must be given here, because a
    // QByteArray made from the bare literal would stop before that NUL.
    EXPECT_EQ(TPrinterControl::BarcodeCmd(number, 5), QByteArray("\x1D\x6B\x04$2403150012\x00", 15));
    const Paper paper = DecodeEscPos(TPrinterControl::BarcodeCmd(number, 5) + TPrinterControl::BarcodeCmd(number, 1));
    EXPECT_EQ(paper.commands, QStringList({"code39 $2403150012", "code128 #2403150012"}));
}

TEST(EscPosCommands, TextBytesPadsWithinItsLimitsAndCutsAtCharacterBoundaries)
{
    struct Case {
        const char *text;
        int width;
        bool right;
        QByteArray expected;
    };
    // Width 0 means neither padding nor cutting. Otherwise left-aligned text loses its end and
    // right-aligned text its beginning. A control character becomes one blank before the width is
    // applied: ESC and "!" are two bytes, so width 4 adds two more blanks in front. The split
    // literal before "1m" keeps the hex escape from swallowing the "1".
    const Case cases[] = {
        {"가나다", 0, false, ToCp949(QStringLiteral("가나다"))},
        {"ab", 5, false, "ab   "},
        {"ab", 5, true, "   ab"},
        // A Hangul syllable cut in the middle is left out whole: the field is one byte short.
        {"가나다", 5, false, ToCp949(QStringLiteral("가나"))},
        {"가나다", 5, true, ToCp949(QStringLiteral("나다"))},
        {"a가", 2, false, "a"},
        {"가", 4, true, ToCp949(QStringLiteral("  가"))},
        // Padding is limited: 36 blanks on the right, 32 on the left.
        {"x", 40, false, QByteArray("x") + QByteArray(36, ' ')},
        {"x", 40, true, QByteArray(32, ' ') + "x"},
        // An amount right-aligned never loses its last digits.
        {"1,234,567", 6, true, "34,567"},
        // Control characters of the text print as blanks: only the slip's own commands are commands.
        {"\x1Bp\x01\x40\x50", 0, false, " p @P"},
        {"a\tb\r\nc\x7F", 0, false, "a b  c "},
        {"\xC2\x9B" "1m", 0, false, " 1m"}, // CSI, a control character of the upper range
        {"김\x1D" "V", 4, false, ToCp949(QStringLiteral("김 V"))},
        {"\x1B!", 4, true, "   !"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TPrinterControl::TextBytes(QString::fromUtf8(c.text), c.width, c.right), c.expected)
            << c.text << " " << c.width;
}

TEST(DevicePorts, AcceptOnlyTheNamesTheSettingsOffer)
{
    struct Case {
        const char *name;
        const char *serial;
        const char *parallel;
    };
    // Device numbers are one lower than port numbers, so COM20 is ttyS19. The whole name must
    // match, in either letter case and without a leading zero; anything else gives an empty path.
    const Case cases[] = {
        {"COM1", "/dev/ttyS0", ""},      {"com20", "/dev/ttyS19", ""},  {"Com3", "/dev/ttyS2", ""},
        {"COM21", "", ""},               {"COM0", "", ""},              {"COM01", "", ""},
        {"LPT1", "", "/dev/usb/lp0"},    {"lpt9", "", "/dev/usb/lp8"},  {"LPT10", "", ""},
        {"../../etc/passwd", "", ""},    {"/dev/sda", "", ""},          {"COM1/../sda", "", ""},
        {"", "", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(DevicePort::SerialDevicePath(c.name), c.serial) << c.name;
        EXPECT_EQ(DevicePort::ParallelDevicePath(c.name), c.parallel) << c.name;
    }
    QString host;
    quint16 port = 0;
    EXPECT_TRUE(DevicePort::TcpAddress("192.168.0.20", "9100", &host, &port));
    EXPECT_EQ(port, 9100);
    // Port 0 and ports above 65535 are refused, and so is a host name in place of a numeric
    // address.
    EXPECT_FALSE(DevicePort::TcpAddress("192.168.0.20", "0", &host, &port));
    EXPECT_FALSE(DevicePort::TcpAddress("printer.example", "9100", &host, &port));
    EXPECT_FALSE(DevicePort::TcpAddress("127.0.0.1", "70000", &host, &port));
}

TEST(DevicePorts, BaudRateTextsOutsideTheFixedListOpenAt9600)
{
    // The text must match a list entry exactly: "19200 " with its trailing blank falls back to
    // 9600, as does the numeric but unlisted 7200.
    const std::pair<const char *, int> cases[] = {{"9600", 9600}, {"19200", 19200}, {"14400", 14400}, {"56000", 56000},
                                                  {"256000", 256000}, {"7200", 9600}, {"", 9600}, {"19200 ", 9600},
                                                  {"abc", 9600}};
    for (const auto &[text, rate] : cases)
        EXPECT_EQ(DevicePort::BaudRateOf(text), rate) << text;
}
