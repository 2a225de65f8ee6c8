#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uParams.h"

#include <QDate>
#include <QHash>
#include <QString>

class TDBConnection;

// The event rows of the day (each an event joined with one of its details), listed by Good_Idx
// in the order they were read.
using TEventDictionary = QHash<qint64, TDBHashMapList>;

// Fills the dictionary anew from the rows of the running events with their details, each row
// appended to the list of its Good_Idx.
void GroupEventRows(TEventDictionary &events, const TDBHashMapList &rows);

// The goods row's price of a grade (0..3) and one of the first three services ("00".."02"):
// column "Charge" + grade + service position; 0 for any other grade or service.
qint64 GetGoodCharge(const TDBHashMap &good, int goodDiv, const QString &serviceCode);

// Unit 0 rounds to tens, 1 to hundreds, 2 to thousands, any other unit leaves the amount.
// Mode 0 rounds half away from zero, 1 up, 2 down, any other mode to the nearest (ties even).
double RoundAmount(int roundDiv, int roundMode, double amount);

// The price of a rate event for a list price: the rate's share taken off, then rounded by the
// event's unit and mode. The reception and the event editor price by this one rule.
qint64 EventRateCharge(qint64 charge, double rate, int roundDiv, int roundMode);

// The customer type's discount of a line: the rate's share rounded to hundreds, half up; 0 for
// a rate stored beyond any use (not finite, past a million percent, a share past the integers).
qint64 CustomerDiscount(qint64 nCharge, double rate);

// Loads the running events with their details into the dictionary on a connection of its own.
// A failure is logged and leaves the dictionary empty, so reception goes on at list prices.
void EventSelect(TEventDictionary &events);

// Reception: the best of the loaded events of the line's goods (none for a garment of a goods
// set) against the customer discount; result is a copy of charge with the prices set.
void CalcEventDiscount(const TLaundryCharge &charge, const TEventDictionary &events, TLaundryCharge &result,
                       double discountRate);

// Modification: the map of the events table's search for the line's running events of today.
TDBHashMap FindEventParams(const TLaundryCharge &charge);
// Modification: the same decision as the database has it today, on the caller's connection:
// the customer's own discount rate and the line's running events. Database errors reach the
// caller.
void SelectEventDiscount(TDBConnection &connection, const TLaundryCharge &charge, TLaundryCharge &result);
// Modification: the decision over the customer's rate and the rows that search found.
void DecideSelectEventDiscount(const TLaundryCharge &charge, double discountRate, const TDBHashMapList &events,
                               TLaundryCharge &result);

// The scheduled release date "yyyy-MM-dd": ReleaseDay days on (at most
// NumberRanges::kReleaseDays), Sundays not counted when ReleaseDiv is 0.
QString CalcReleaseDate(const QDate &date);

// An amount as typed or shown ("12,500"); the default when it is not a whole number.
qint64 AmountToInt(const QString &text, qint64 def);
