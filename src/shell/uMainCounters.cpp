/*
 * Reads today's figures for the main window, one query per function. Each function opens a
 * connection that lives only for its call, asks a table class for a count filtered by today's
 * date, and runs inside one wrapper that logs an exception and lets it travel on to the caller. No
 * result is kept between calls.
 */
#include "uMainCounters.h"

#include "foundation/uClock.h"
#include "foundation/uDBConnection.h"
#include "foundation/uLog.h"
#include "foundation/uTolviaError.h"
#include "tables/master/uEventTable.h"
#include "tables/orders/uDeliveryInfoTable.h"
#include "tables/orders/uLaundryGoodTable.h"

namespace {

const QString kUnit = QStringLiteral("TfMain");

// Hands back whatever type the read yields. The rethrow keeps a failure distinct from a count of
// 0; an exception not derived from std::exception passes through without a log line.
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
        // Taken once, so both ends of the range carry the same date even if midnight passes during
        // the call.
        const QString today = ClockToday().toString(QStringLiteral("yyyy-MM-dd"));
        TDBConnection connection;
        connection.DBOpen();
        // The day's last minute counts to its end: a request at 23:59:30 is today's too.
        const TDBHashMapList rows = TDeliveryInfoTable::Count(
            connection, TDBHashMap{{QStringLiteral("Fr_Date"), today + QStringLiteral(" 00:00")},
                                   {QStringLiteral("To_Date"), today + QStringLiteral(" 23:59:59.999")}});
        TDeliveryCounts counts;
        // An empty result leaves both counts at 0.
        if (!rows.isEmpty()) {
            counts.Collect_Count = int(rows.first().GetIntDef(QStringLiteral("Collect_Count"), 0));
            counts.Delivery_Count = int(rows.first().GetIntDef(QStringLiteral("Delivery_Count"), 0));
        }
        return counts;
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
        TDBConnection connection;
        connection.DBOpen();
        return TLaundryGoodTable::OutScheduleCount(
            connection,
            TDBHashMap{{QStringLiteral("Out_Schedule_Date"), ClockToday().toString(QStringLiteral("yyyy-MM-dd"))}});
    });
}
