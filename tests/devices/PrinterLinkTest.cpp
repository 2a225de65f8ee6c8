/*
 * Drives TPrinterControl over TCP, serial and parallel links and checks what it leaves behind: the
 * bytes at the far end, the alerts shown and the shop's log. The tests mostly write a printer row
 * first and then call PrintOpen or SafeBoxOpen, which take the link from that row. A simulated
 * printer or a plain file receives the bytes. The closing test needs no printer and checks how the
 * configuration file fills the map from port names to device paths.
 */
#include "PrinterFixture.h"
#include "PtyPair.h"
#include "ReceiptPrinterSim.h"

#include "devices/uPrinterControl.h"
#include "routines/uFunctionConfig.h"
#include "foundation/uParams.h"

#include <QElapsedTimer>
#include <QFile>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace PrinterFixture;

namespace {

const QString kConnectError = QStringLiteral("프린터 접속 오류입니다.\\n환경설정 메뉴의 프린터 설정을 확인하시기 바랍니다.");

// Watches the speed of a serial line; opened before the program opens the line exclusively.
class LineWatcher
{
public:
    // O_NOCTTY keeps the line from becoming the test process's controlling terminal, and
    // O_NONBLOCK keeps the open from waiting for a carrier.
    explicit LineWatcher(const QString &path) : m_fd(::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK)) {}
    ~LineWatcher()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    speed_t speed() const
    {
        // The speed belongs to the terminal, not to one descriptor, so this one reads what the
        // program set through its own. A failed open or read gives 0, which matches none of the
        // expected speeds.
        termios settings{};
        return (m_fd >= 0 && tcgetattr(m_fd, &settings) == 0) ? cfgetospeed(&settings) : speed_t(0);
    }

private:
    int m_fd;
};

} // namespace

using PrinterLink = PrinterTest;

TEST_F(PrinterLink, DrawerKickOverTcp)
{
    ReceiptPrinterSim sim(ReceiptPrinterSim::Link::Tcp);
    SetTcpPrinter(sim.port());
    TPrinterControl printer;
    // With true the call needs no PrintOpen before it; with false it writes on the link already
    // open and fails when there is none.
    ASSERT_TRUE(printer.SafeBoxOpen(true));
    ASSERT_TRUE(sim.waitForBytes(5));
    EXPECT_EQ(sim.received(), QByteArray("\x1B\x70\x00\x40\x50", 5));
    EXPECT_TRUE(presenter.alerts.isEmpty());
}

TEST_F(PrinterLink, SerialLinkOpensThePseudoTerminalAtTheStoredSpeed)
{
    // A stored 7200 has to come out as 9600, so a rate that is not taken over falls back to that
    // speed.
    const std::pair<const char *, speed_t> cases[] = {{"9600", B9600}, {"19200", B19200}, {"7200", B9600}};
    for (const auto &[rate, speed] : cases) {
        ReceiptPrinterSim sim(ReceiptPrinterSim::Link::Serial);
        SetSerialPrinter(sim.serialPath(), rate);
        const LineWatcher line(sim.serialPath());
        TPrinterControl printer;
        ASSERT_TRUE(printer.PrintOpen()) << rate << LogText().toStdString();
        EXPECT_EQ(line.speed(), speed) << rate;
        ASSERT_TRUE(printer.SafeBoxOpen(false));
        ASSERT_TRUE(sim.waitForDrawerKicks(1)) << rate;
        EXPECT_EQ(sim.received(), TPrinterControl::DrawerKickCmd());
    }
}

TEST_F(PrinterLink, AbsentPrinterFailsInBoundedTimeWithTheMessageAndALogLine)
{
    SetTcpPrinter(ReceiptPrinterSim::closedPort());
    TPrinterControl printer;
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(printer.PrintOpen());
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_EQ(presenter.alerts, QStringList({kConnectError}));
    EXPECT_TRUE(LogText().contains("TPrinterControl.PrinterConnect"));
    EXPECT_FALSE(printer.SafeBoxOpen(false));
}

TEST_F(PrinterLink, PortZeroAndUnknownLinksAreConnectionErrors)
{
    SetPrinter({{"Device_Kind", 1}, {"Connect_Type", 1}, {"Ip_Address", "127.0.0.1"}});
    TPrinterControl printer;
    EXPECT_FALSE(printer.PrintOpen());
    SetPrinter({{"Device_Kind", 1}, {"Connect_Type", 7}});
    EXPECT_FALSE(printer.PrintOpen());
    // Alerts add up over the test, so two equal entries mean one for each failed PrintOpen.
    EXPECT_EQ(presenter.alerts, QStringList({kConnectError, kConnectError}));
}

TEST_F(PrinterLink, NoPrinterConfiguredLogsOnlyAndWritesNothing)
{
    SetPrinter({{"Device_Kind", 0}, {"Connect_Type", 1}});
    TPrinterControl printer;
    EXPECT_FALSE(printer.PrintOpen());
    EXPECT_FALSE(printer.SafeBoxOpen(true));
    EXPECT_TRUE(presenter.alerts.isEmpty());
    EXPECT_TRUE(LogText().contains("TPrinterControl.PrintOpen 설정된 프린터 정보가 없습니다."));
}

TEST_F(PrinterLink, WriteOnALinkNeverOpenedFailsAndLogs)
{
    TPrinterControl printer;
    EXPECT_FALSE(printer.SafeBoxOpen(false));
    // The raw write throws where SafeBoxOpen turns the same failure into false and a log entry.
    EXPECT_THROW(printer.PrinterWrite("x"), std::exception);
    EXPECT_TRUE(LogText().contains("TPrinterControl.SafeBoxOpen"));
}

TEST_F(PrinterLink, ParallelPortWritesTheMappedDeviceFile)
{
    const QString device = shop.path("lp0");
    QFile file(device);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The map's keys are in capitals while the row below says lpt1, so the lookup has to ignore
    // the case of the stored name.
    gInstallConfig.DevicePaths.insert("LPT1", device);
    gInstallConfig.DevicePaths.insert("LPT2", shop.path("missing-lp1"));
    SetPrinter({{"Device_Kind", 1}, {"Connect_Type", 2}, {"Lpt_Port", "lpt1"}});
    {
        TPrinterControl printer;
        ASSERT_TRUE(printer.SafeBoxOpen(true));
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), TPrinterControl::DrawerKickCmd());
    file.close();
    // A device that is not there is an error, never a new file.
    SetPrinter({{"Device_Kind", 1}, {"Connect_Type", 2}, {"Lpt_Port", "LPT2"}});
    TPrinterControl printer;
    EXPECT_FALSE(printer.SafeBoxOpen(true));
    EXPECT_FALSE(QFile::exists(shop.path("missing-lp1")));
}

TEST_F(PrinterLink, RefusedPortNamesAreNeverOpened)
{
    // A file that an unchecked name would reach.
    const QString target = shop.path("target");
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The target is an absolute path, so it can follow the eight steps up directly; steps beyond
    // the root stay at the root.
    const QString relative = QStringLiteral("../../../../../../../..") + target;
    const TDBHashMap rows[] = {
        {{"Device_Kind", 1}, {"Connect_Type", 2}, {"Lpt_Port", target}},
        {{"Device_Kind", 1}, {"Connect_Type", 2}, {"Lpt_Port", relative}},
        {{"Device_Kind", 1}, {"Connect_Type", 2}, {"Lpt_Port", "LPT10"}},
        {{"Device_Kind", 1}, {"Connect_Type", 0}, {"Com_Port", target}},
        {{"Device_Kind", 1}, {"Connect_Type", 0}, {"Com_Port", "/dev/sda"}},
        {{"Device_Kind", 1}, {"Connect_Type", 0}, {"Com_Port", "../../etc/passwd"}},
        {{"Device_Kind", 1}, {"Connect_Type", 1}, {"Ip_Address", "../../etc/passwd"}, {"Lan_Port", "9100"}},
    };
    for (const TDBHashMap &row : rows) {
        SetPrinter(row);
        TPrinterControl printer;
        EXPECT_FALSE(printer.SafeBoxOpen(true)) << row.ToJsonString().toStdString();
    }
    EXPECT_EQ(QFile(target).size(), 0);
    // One refusal for each of the seven rows. A name that was tried and merely failed to open
    // would also return false, but would leave this count short.
    EXPECT_EQ(LogText().count("허용되지 않는"), 7);
}

TEST(DeviceSettings, ConfigurationFileMapsPortNamesToDevicePaths)
{
    TempShop shop;
    // The file's com3 has to be found as COM3, since the map holds port names in capitals.
    shop.writeConfig("[devices]\ncom3=/dev/ttyUSB0\nLPT2=/dev/usb/lp7\n");
    ASSERT_TRUE(ReadConfigFile());
    EXPECT_EQ(gInstallConfig.DevicePaths.value("COM3"), "/dev/ttyUSB0");
    EXPECT_EQ(gInstallConfig.DevicePaths.value("LPT2"), "/dev/usb/lp7");
    EXPECT_FALSE(gInstallConfig.DevicePaths.contains("COM1"));
}
