#pragma once

#include <QString>

#include <functional>

// A touch on a garment's picture, as every garment list handles it: the garment's photos in the
// photo dialog and, once accepted, the photos kept saved under the busy box, the list's running
// flag raised meanwhile. `whileBusy` runs after the save, before the busy box closes. False when
// the dialog was cancelled or the save failed (its error shown under `unit`, routine
// "ChangeGoodPhoto").
bool ChangeGarmentPhotos(int customerId, const QString &customerName, qint64 imageIdx, qint64 laundryGoodIdx,
                         bool &running, const QString &unit, const std::function<void()> &whileBusy = {});
