#pragma once

#include "foundation/uDBHashMap.h"

#include <QList>
#include <QString>

// Pick-up and delivery requests (Tb_Delivery_Info): the request the dialog saves, the list's
// search and print conditions and its status change. Database errors raise to the screen.
namespace DeliveryRequest {

// One request as the request dialog holds it.
struct TRequest
{
    qint64 Idx = 0;        // 0: a new request
    qint64 CustomerId = 0;
    qint64 CidIdx = 0;     // the call-log row the request came from, 0 none
    int DeliveryDiv = -1;  // 0 pick-up, 1 delivery, -1 not chosen
    QString RequestTime;   // "yyyy-mm-dd hh:nn"
    QString Content;
};

// "yyyy-mm-dd hh:nn" of a day and the chosen hour and minute.
QString RequestTimeText(const QString &day, int hour, int minute);
// The day, hour and minute of a stored request time; false when the text is no date and time.
bool SplitRequestTime(const QString &text, QString &day, int &hour, int &minute);

// The refusal of a request that cannot be saved yet, empty when it can.
QString Check(const TRequest &request, const QString &customerName);
// A new request is inserted as requested (status 0) from the shop; a changed one keeps its
// status, the place and the user that registered it, and gets the changing user and time.
// The new Idx is put into the request.
void Save(TRequest &request);

// The list's bar: which date the period applies to, the period, the kind and the status.
struct TListConditions
{
    bool ByRequestTime = true;
    QString FrDate; // "yyyy-mm-dd"
    QString ToDate;
    int Kind = 0;   // 0 both, 1 pick-ups, 2 deliveries
    int Status = 0; // 0 every status, 1 requested, 2 done
};
TDBHashMap SearchParams(const TListConditions &conditions);
// The print's rows: the list's period and status, the kind of the print (0 both, 1 pick-ups,
// 2 deliveries) whatever the list's kind.
TDBHashMap PrintParams(const TListConditions &conditions, int printKind);
TDBHashMapList Search(const TDBHashMap &params);

// The requests' status (0 requested, 1 done) in one transaction: all or none.
void UpdateStatus(const QList<qint64> &idxs, int status);

} // namespace DeliveryRequest
