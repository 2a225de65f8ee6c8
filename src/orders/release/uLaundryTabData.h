#pragma once

#include "foundation/uDBHashMap.h"

#include <QList>
#include <QStringList>

class TLaundryGarmentModel;

// The database side of the garment tabs of the laundry host form that moves no money: their list
// queries, the photo change of a garment and the completion message. Each runs on a connection of
// its own; database errors reach the caller, who shows and logs them.
namespace LaundryTabData {

// The customer's garments not yet completed ("00", "01", "02"), one row per live process line,
// with the garment's photo row, by reception, garment and line.
TDBHashMapList SelectInComplete(qint64 customerId);

// Replaces the garment's photos with the texts kept in the photo dialog, packed from the first
// photo on: the photo row is updated (or written when the garment had none), or deleted when
// nothing is kept. One transaction, journalled.
void SaveGoodPhotos(qint64 imageIdx, qint64 laundryGoodIdx, const QStringList &photos);

// The completion message of every reception whose first listed row was chosen and which has no
// garment left received, in process or at the factory, its count the pieces of all its garments.
// Sent without waiting; returns the number of messages that went (0: none). Failures are
// logged, never shown.
int SendCompletionMessages(const TLaundryGarmentModel &model, qint64 customerId);

}
