// Takes receptions at the counter without end, as fast as the database lets it, so that the
// crash test can kill it at any moment. Arguments: the shop's database file and the customer.
// Prints "ready" once, then the Idx of every committed reception, each on its own line.
//
// Every reception has the same shape: three garments with tags from the counter, four lines of
// 5,000, 3,000, 2,000 and 4,000 (the last garment two pieces), 9,000 paid in cash.
#include "ReceptionInput.h"

#include "tables/master/uUserTagInfoTable.h"

#include "foundation/uDBConnection.h"
#include "foundation/uDataModule.h"
#include "foundation/uTagNumber.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace {

QString currentTag()
{
    TDBConnection connection;
    connection.DBOpen();
    return TUserTagInfoTable::Select(connection, {{"User_Id", "admin"}}).value(0).GetString("Current_Tag_No");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DATABASE CUSTOMER_ID\n", argv[0]);
        return 2;
    }
    TConnectionDefinition definition;
    definition.Database = QString::fromLocal8Bit(argv[1]);
    TfDataModule::RegisterDefinition(definition);
    const qint64 customerId = std::atoll(argv[2]);
    const int tagDiv = 2;

    std::printf("ready\n");
    std::fflush(stdout);
    TLaundryProcess process;
    for (;;) {
        QString tag = currentTag();
        Reception reception(customerId);
        reception.garment(1, tag, {5000, 3000});
        tag = NextTagNo(tag, tagDiv);
        reception.garment(2, tag, {2000});
        tag = NextTagNo(tag, tagDiv);
        reception.garment(1, tag, {4000}, 2);
        THashMap payment = PaymentMap(customerId, {.cash = 9000});
        if (!reception.save(process, payment))
            return 1;
        std::printf("%lld\n", reception.laundry.GetInt("Idx"));
        std::fflush(stdout);
    }
}
