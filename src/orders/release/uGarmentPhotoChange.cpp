/*
 * Fetches a garment's three photo slots, lets the clerk edit them in a dialog and stores the ones
 * that remain while the caller's flag and the busy box are up.
 */
#include "uGarmentPhotoChange.h"

#include "uLaundryTabData.h"

#include "foundation/uErrorCode.h"
#include "foundation/uMessageBoxes.h"
#include "orders/reception/uGoodPhoto.h"
#include "routines/uFunctionCustomer.h"
#include "uikit/uRunGuard.h"

#include <QStringList>

bool ChangeGarmentPhotos(int customerId, const QString &customerName, qint64 imageIdx, qint64 laundryGoodIdx,
                         bool &running, const QString &unit, const std::function<void()> &whileBusy)
{
    QString photo1, photo2, photo3;
    SelectLaundryImage(imageIdx, photo1, photo2, photo3);
    QStringList photos{photo1, photo2, photo3};
    if (ShowGoodPhoto(customerId, customerName, photos) != mrOk)
        return false;
    // Emptied slots are dropped, so the rest move up: a first and a third photo are saved as a
    // list of two.
    QStringList kept;
    for (const QString &photo : photos)
        if (!photo.isEmpty())
            kept.append(photo);
    RunGuard guard(running);
    ShowIngBox(QString());
    try {
        LaundryTabData::SaveGoodPhotos(imageIdx, laundryGoodIdx, kept);
    } catch (const std::exception &e) {
        // The busy box is closed before the error is shown, so the message does not appear
        // together with it.
        CloseIngBox();
        ShowErrorCode(ErrorCode::Failed, unit, QStringLiteral("ChangeGoodPhoto"), 0, e);
        return false;
    }
    if (whileBusy)
        whileBusy();
    CloseIngBox();
    return true;
}
