#pragma once

// Today's figures of the main window's title bar and menu badges, each read on a connection of
// its own. A failure is logged (fatal) under the routine's name and raises, so the caller keeps
// the captions it shows.
struct TDeliveryCounts
{
    int Collect_Count = 0;
    int Delivery_Count = 0;
};

namespace TMainCounters {
// Pick-ups and deliveries requested for today.
TDeliveryCounts SearchDelivery();
// Promotion events running today.
int SelectEventCount();
// Garments due for release today.
int SelectOutScheduleCount();
}
