#include "uMainCounters.h"

#include "foundation/uClock.h"
#include "foundation/uDBConnection.h"
#include "foundation/uLog.h"
#include "foundation/uTolviaError.h"
#include "tables/master/uEventTable.h"

namespace {

const QString kUnit = QStringLiteral("TfMain");

template <typename Read>
auto logged(const QString &routine, Read read)
{
    try {
        return read();
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), kUnit, routine);
        throw;
    }
}

} // namespace

TDeliveryCounts TMainCounters::SearchDelivery()
{
    return logged(QStringLiteral("SearchDelivery"), [] {
        // The requests of the day, Fr_Date "yyyy-mm-dd 00:00" to To_Date "yyyy-mm-dd 23:59",
        // are counted by TDeliveryInfoTable::Count of the order tables, which this build does
        // not hold yet: until it does, no request can exist and both counts are 0.
        return TDeliveryCounts{};
    });
}

int TMainCounters::SelectEventCount()
{
    return logged(QStringLiteral("SelectEventCount"), [] {
        TDBConnection connection;
        connection.DBOpen();
        return TEventTable::Count(
            connection, TDBHashMap{{QStringLiteral("Search_Date"), ClockToday().toString(QStringLiteral("yyyy-MM-dd"))}});
    });
}

int TMainCounters::SelectOutScheduleCount()
{
    return logged(QStringLiteral("SelectOutScheduleCount"), [] {
        // TLaundryGoodTable::OutScheduleCount (Out_Schedule_Date = today) of the order tables
        // counts the garments due; without the garment table there are none.
        return 0;
    });
}
