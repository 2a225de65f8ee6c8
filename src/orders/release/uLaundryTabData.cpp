/*
 * Reads the list of uncompleted garments, stores a garment's photos and starts the completion
 * messages. The three functions are independent of each other and keep no state between calls.
 */
#include "uLaundryTabData.h"

#include "uLaundryGarmentModel.h"

#include "foundation/uDBConnection.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uWriteTransaction.h"
#include "routines/uFunctionMessage.h"
#include "tables/orders/uLaundryImageTable.h"
#include "tables/orders/uLaundryProcTable.h"

namespace LaundryTabData {

TDBHashMapList SelectInComplete(qint64 customerId)
{
    TDBConnection connection;
    connection.DBOpen();
    return TLaundryProcTable::SelectInComplate(connection, {{QStringLiteral("Customer_Id"), customerId}});
}

// An imageIdx above 0 means the garment already has a photo row. With no photos and no row,
// nothing is written.
void SaveGoodPhotos(qint64 imageIdx, qint64 laundryGoodIdx, const QStringList &photos)
{
    WriteTransaction::Write([&](TDBConnection &connection) {
        TDBHashMap map{{QStringLiteral("Idx"), imageIdx}};
        if (photos.isEmpty()) {
            if (imageIdx > 0)
                TLaundryImageTable::Delete(connection, map);
        } else {
            const char *columns[] = {"Image_Data01", "Image_Data02", "Image_Data03"};
            // All three columns are always set: with two photos the third gets a null value, so an
            // old picture does not survive an update. Texts beyond the third are ignored.
            for (int i = 0; i < 3; ++i)
                map.Add(QLatin1String(columns[i]), i < photos.size() ? QVariant(photos.at(i)) : QVariant());
            map.Add(QStringLiteral("Modify_Id"), gLoginInfo.User_Id);
            if (imageIdx > 0) {
                TLaundryImageTable::Update(connection, map);
            } else {
                // The index is not a real key in this branch, so it is taken out before the insert
                // and the garment's index goes in.
                map.Remove(QStringLiteral("Idx"));
                map.Add(QStringLiteral("Laundry_Good_Idx"), laundryGoodIdx);
                TLaundryImageTable::Insert(connection, map);
            }
        }
        return true;
    });
}

// Pairs each reception the model reports as chosen with the customer; without any, the sender is
// not called.
int SendCompletionMessages(const TLaundryGarmentModel &model, qint64 customerId)
{
    QList<TCompletedReception> receptions;
    for (const qint64 laundryIdx : model.ChosenReceptions())
        receptions.append({laundryIdx, customerId});
    return receptions.isEmpty() ? 0 : SendLaunryMsg(receptions);
}

}
