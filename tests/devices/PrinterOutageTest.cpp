/*
 * Runs the printing operations of one table against a printer that is missing, refuses the
 * connection or stops reading, and then against one that works. An Operation carries the call
 * together with two flags, from which expectFailure works out the alerts and the log entry to
 * expect. SetUp builds one shop with long addresses and an unpaid garment, so that the operations
 * have enough to print. The printer row is written before the TPrinterControl under test opens a
 * link.
 */
#include "FixedClock.h"
#include "SlipShop.h"

#include "devices/uPrinterControl.h"
#include "foundation/uHashMap.h"

#include <QElapsedTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

using namespace PrinterFixture;
using namespace SlipShop;

namespace {

// A printer that is switched on but takes nothing more: the connection is made, the receive
// window stays as small as the system allows and nobody ever reads it.
class StalledPrinter
{
public:
    // Leaves sin_port at 0 so that the system picks a free port, which getsockname reads back. The
    // receive buffer is set before listen, because accepted connections take their size from the
    // listening socket. Nothing calls accept: the system completes the handshake from the backlog,
    // so the program's connect succeeds and its writes stall once the buffers are full.
    StalledPrinter()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        const int smallest = 1;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_fd < 0 || ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &smallest, sizeof smallest) != 0
            || ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || ::listen(m_fd, 4) != 0
            || ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            throw std::runtime_error("cannot listen on 127.0.0.1");
        m_port = ntohs(address.sin_port);
    }
    ~StalledPrinter() { ::close(m_fd); }
    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

enum class Outage { Absent, Refusing, Stalling };

struct Operation
{
    const char *name;
    const char *routine;          // under which a failed write is logged
    bool errorAlert;              // a failed write also shows the error code's alert
    bool opensFirst;              // the caller opens the link with PrintOpen beforehand
    std::function<bool(TPrinterControl &, const ReceptionShop &)> run;
};

// GoogleTest finds this by its name and argument type, and failure messages then show the
// operation's name instead of raw bytes.
void PrintTo(const Operation &operation, std::ostream *out)
{
    *out << operation.name;
}

TLaundryGoodIdxList chosen(qint64 garment)
{
    TLaundryGoodIdxList list;
    list[0].Add("Idx", garment);
    return list;
}

// Sets the other amounts to 0, so the payment is 15,000 in cash, the same amount the operations
// pass next to it.
THashMap cashPayment()
{
    THashMap map;
    for (const char *key : {"DCharge", "In_Amt", "Out_Amt", "Mileage_Use_Amt", "Balance_Use_Amt", "Card_Amt", "Vat", "Van_Log_Idx"})
        map.Add(QString::fromLatin1(key), 0);
    map.Add("Cash_Amt", 15000);
    return map;
}

// The routine is the name found in the log, which can differ from the method called:
// OutstandingListPrint logs as OutstandingChargePrint, and AllRecvPrintWithCustomerName as
// AllRecvPrint.
const Operation kOperations[] = {
    {"ReceptionSlip", "LaundryRecvPrint", false, false,
     [](TPrinterControl &p, const ReceptionShop &s) {
         // 30,000 less a discount of 2,000 leaves 28,000, paid in cash, on two copies.
         return p.LaundryRecvPrint(7, s.recv, s.van, "2024-05-01 10:25:13.123", "2024-05-04", 2, 30000, 28000, 2000, 0, 0, 28000,
                                   0, 0, 0, 0, 2, true, true);
     }},
    {"Reprint", "ChoicePrint", true, false,
     [](TPrinterControl &p, const ReceptionShop &s) { return p.ChoicePrint(7, s.recv, "2024-05-01 10:25:13.123", "2024-05-04"); }},
    {"ReprintOfChosen", "ChoicePrint", true, true,
     [](TPrinterControl &p, const ReceptionShop &s) {
         THashMap list;
         list.Add(s.suit, 1);
         return p.ChoicePrint(7, s.recv, list, "2024-05-01 10:25:13.123", "2024-05-04");
     }},
    {"ReleaseSlip", "ReleasePrint", false, false,
     [](TPrinterControl &p, const ReceptionShop &s) {
         return p.ReleasePrint(7, chosen(s.suit), 1, 15000, cashPayment(), true, 2, true, true, false);
     }},
    {"ShopWideReleaseSlip", "ReleasePrintIntr", false, true,
     [](TPrinterControl &p, const ReceptionShop &s) {
         return p.ReleasePrintIntr(7, chosen(s.suit), 1, 15000, cashPayment(), true, 1, true, false, true);
     }},
    {"OutstandingPaymentSlip", "OutstandingPaymentPrint", false, false,
     [](TPrinterControl &p, const ReceptionShop &s) {
         return p.OutstandingPaymentPrint(7, chosen(s.suit), 1, 15000, cashPayment(), 1, true);
     }},
    {"CustomerHistory", "AllRecvPrint", true, false,
     [](TPrinterControl &p, const ReceptionShop &) {
         return p.AllRecvPrint(7, "2024-04-01", "2024-05-01", 1, "", true, true, true, true, true, false, "");
     }},
    {"History", "AllRecvPrint", true, false,
     [](TPrinterControl &p, const ReceptionShop &) {
         return p.AllRecvPrint("2024-04-01", "2024-05-01", 1, "", true, true, true, true, true, false, "", nullptr);
     }},
    {"HistoryByCustomer", "AllRecvPrint", true, false,
     [](TPrinterControl &p, const ReceptionShop &) {
         return p.AllRecvPrintWithCustomerName("2024-04-01", "2024-05-01", 1, "", true, true, true, true, true, false, "",
                                               "Order by f.Name");
     }},
    {"UnpaidGarments", "OutstandingChargePrint", true, false,
     [](TPrinterControl &p, const ReceptionShop &) { return p.OutstandingListPrint(7, 0); }},
    {"CustomersWhoOwe", "CustomerOutstandingAmtPrint", true, false,
     [](TPrinterControl &p, const ReceptionShop &) { return p.CustomerOutstandingAmtPrint(1, 1); }},
};

class PrinterOutage : public PrinterTest, public ::testing::WithParamInterface<Operation>
{
protected:
    void SetUp() override
    {
        PrinterTest::SetUp();
        SetTcpPrinter(ReceiptPrinterSim::closedPort());
        built = BuildReceptionShop();
        // Every job is longer than the smallest receive window a stalled printer can offer.
        const QString longAddress = QString(3000, u'가');
        // In CP949 the 3,000 syllables take 6,000 bytes. Both the shop and the customer get them,
        // so a slip is long whichever of the two addresses it prints.
        SetLayout({{"Store_Address", longAddress}, {"Store_Address_Print", 1}});
        Exec("Update Tb_Customer Set Address = :Address Where Id = 7", {{"Address", longAddress}});
        // 5,000 charged and nothing paid, so the lists of unpaid goods have a line to print.
        AddLine(AddGarment(built.recv, "2024-05-01", {{"Good_Name", "조끼"}}), 5000, {{"IAmt", 0}});
    }
    // Runs the operation against the printer in this state and checks it gave up in time,
    // with the messages the shop should see.
    void expectFailure(Outage outage)
    {
        // One test comes here three times, so the alerts are cleared; the log keeps growing, and
        // its earlier part is cut off by length below.
        presenter.alerts.clear();
        const QString logBefore = LogText();
        const Operation &op = GetParam();
        TPrinterControl printer;
        QElapsedTimer clock;
        clock.start();
        // A failed open does not stop the test: the operation still runs, and its write has to
        // fail on the missing link.
        if (op.opensFirst)
            printer.PrintOpen();
        EXPECT_FALSE(op.run(printer, built));
        EXPECT_LT(clock.elapsed(), 10000);
        // With the link down, Reprint and ReleaseSlip give the connection alert alone,
        // ReprintOfChosen that alert and then the failure alert. When the printer stalls, Reprint
        // gives the failure alert and ReleaseSlip none, just a log entry.
        const bool linkFails = outage == Outage::Absent || outage == Outage::Refusing;
        QStringList alerts;
        if (linkFails)
            alerts.append(kConnectAlert);
        // The operations that open the link themselves stop at the connection message; the
        // others go on to their write, which fails.
        if ((!linkFails || op.opensFirst) && op.errorAlert)
            alerts.append(kFailedAlert);
        EXPECT_EQ(presenter.alerts, alerts) << int(outage);
        const QString log = LogText().mid(logBefore.size());
        if (!linkFails || op.opensFirst) {
            // The blank after the name keeps ReleasePrint from matching an entry of
            // ReleasePrintIntr.
            EXPECT_TRUE(log.contains(QStringLiteral("TPrinterControl.%1 ").arg(QString::fromLatin1(op.routine))))
                << int(outage) << log.toStdString();
        }
    }

    FixedClock clock{QStringLiteral("2024-05-01 10:30:00")};
    ReceptionShop built;
};

} // namespace

TEST_P(PrinterOutage, GivesUpInBoundedTimeWithTheShopsMessage)
{
    // A serial printer whose device is not there.
    SetSerialPrinter(shop.path("no-such-printer"), "9600");
    expectFailure(Outage::Absent);
    // A network printer that is off: nothing listens.
    SetTcpPrinter(ReceiptPrinterSim::closedPort());
    expectFailure(Outage::Refusing);
    // One that is reached and then takes nothing.
    StalledPrinter stalled;
    SetTcpPrinter(stalled.port());
    expectFailure(Outage::Stalling);
}

// The same calls on the same shop succeed here, which ties the failures above to the printer
// rather than to the data. One cut is enough to wait for, though a slip in two copies makes more.
TEST_P(PrinterOutage, PrintsWholeOnAPrinterThatTakesItAll)
{
    ReceiptPrinterSim sim(ReceiptPrinterSim::Link::Tcp);
    SetTcpPrinter(sim.port());
    const Operation &op = GetParam();
    TPrinterControl printer;
    if (op.opensFirst) {
        ASSERT_TRUE(printer.PrintOpen());
    }
    EXPECT_TRUE(op.run(printer, built));
    EXPECT_TRUE(sim.waitForCuts(1));
    EXPECT_TRUE(presenter.alerts.isEmpty());
}

// Test names come from the operation names, so these must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Operations, PrinterOutage, ::testing::ValuesIn(kOperations),
                         [](const ::testing::TestParamInfo<Operation> &info) { return std::string(info.param.name); });
