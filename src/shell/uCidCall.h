#pragma once

#include "foundation/uDBHashMap.h"

#include <QString>

// An incoming call as the caller-ID pop-up handles it: the number it searches and logs, the
// active customers who have that number, and the call's row of the caller-ID log (Tb_CidLog).
namespace CidCall {

// What the pop-up's quick actions record in Proc_Link of the call's row.
enum TProcLink { plNone = 0, plReception = 1, plRelease = 2, plSearch = 3, plDelivery = 4 };

// The calling number as searched and logged: a number beginning with "015" loses its first
// digit, then only a number of 8 to 12 digits counts (PhoneNoDigits); empty otherwise.
QString CallerNumber(const QString &sCaller);

// The search map: any of the six numbers equal to the number, active customers only, with last
// month's rank row.
TDBHashMap CallerSearchParams(const QString &number);
// The active customers of the number, by name; raises on a database error.
TDBHashMapList SearchCaller(const QString &number);
// The customer's garments not yet released, as the pop-up lists them; raises on a database error.
TDBHashMapList SelectNotOutList(qint64 customerId);

struct TCall
{
    QString CallerNo; // normalised
    QString Callee;   // the shop line called, as delivered
    qint64 CustomerId = 0;
    QString Result;
    QString ClSeqno;
    QString MiSeqno;
};
// Writes the call's row in one transaction and returns its Idx; raises on a database error.
qint64 InsertCidLog(const TCall &call);
// Sets Proc_Link of the call's row (and nothing else); raises on a database error. Row 0 is
// no row: nothing is written.
void UpdateCidLog(qint64 cidIdx, int procLink);

} // namespace CidCall
