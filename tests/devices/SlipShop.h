#pragma once

#include "PrinterFixture.h"
#include "ReceiptPrinterSim.h"

#include "foundation/uDBHashMap.h"

#include <QString>
#include <QStringList>

#include <memory>

// The rows of a small shop for the slip tests, written through the order table classes as the
// counter leaves them; each row takes usable values for the columns a test does not name.
namespace SlipShop {
// What the paper of a 48-column printer and the alert box show.
extern const QString kDash;
extern const QString kNoPrinterAlert;
extern const QString kConnectAlert;
extern const QString kFailedAlert;
// A label and an amount right-aligned in the 12 bytes of a two-cell row on 48 columns.
QString Cell(const QString &label, const QString &amount);

// Tb_Customer with the given columns (Id among them when the test wants a fixed number).
qint64 AddCustomerRow(const TDBHashMap &columns);
qint64 AddReception(qint64 customerId, const QString &recvDate);
// A garment of a reception, received on the reception's date unless Recv_Date is given.
qint64 AddGarment(qint64 laundryIdx, const QString &recvDate, const TDBHashMap &columns);
// A charge line: dry cleaning of the given charge unless the columns say otherwise.
qint64 AddLine(qint64 goodIdx, qint64 rcharge, const TDBHashMap &columns = {});
// The same line with the columns of a technical service (no service code).
qint64 AddTechnicalLine(qint64 goodIdx, qint64 rcharge, const QString &name);
void Exec(const QString &sql, const TDBHashMap &params = {});

// The shop of the reception slip and the reprint, as the reception payment of 2024-05-01 left
// it: a layout with every block on; customer 7 (김고객) with an older garment in the shop, a
// released one and one more received the same day; the new reception (a suit with a technical
// service and a remark, a shirt whose last line is cancelled, a pair of shoes whose only line
// is cancelled) and its card approval.
struct ReceptionShop
{
    qint64 recv = 0;
    qint64 van = 0;
    qint64 suit = 0;
    qint64 shirt = 0;
    qint64 shoes = 0;
};
ReceptionShop BuildReceptionShop();
}

// A printer on the simulator's TCP port and the paper it printed.
class SlipTest : public PrinterTest
{
protected:
    void SetUp() override;
    // Waits until the paper was cut this many times and reads it back at 48 columns.
    Paper printed(int cuts = 1);
    // The trimmed lines of the paper from the line holding `from` up to, not including, the
    // line holding `to` (to the end when `to` is empty).
    static QStringList between(const Paper &paper, const QString &from, const QString &to = {});

    std::unique_ptr<ReceiptPrinterSim> sim;
};
