#pragma once

#include "uOrderShape.h"

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

#include <QString>

class QJsonObject;
class TDBConnection;

// Photos of a received garment (Tb_Laundry_Image); an update replaces the whole set.
class TLaundryImageTable : private TTableClass<TLaundryImageTable, OrderShape>
{
    friend class TTableClass<TLaundryImageTable, OrderShape>;

public:
    TLaundryImageTable() = delete;
    using TTableClass::Select;
    static int TolviaCount(TDBConnection &connection);
    // The places of the older photos in use, by garment and photo number, and the order of the
    // first photos of the converted garments, for TolviaFirstPhotos; made once per run, as the
    // older table has no index to find one garment's photo by.
    static void TolviaPhotoPlaces(TDBConnection &connection);
    static void TolviaPhotoPlacesDrop(TDBConnection &connection);
    // A page (Limit, Offset) of the first photos in use of the converted garments through
    // TolviaPhotoPlaces, each with its garment's new key (Laundry_Good_Idx), in the order of the
    // older numbers, the photos of one garment and number in the older file's order. Beside each,
    // the garment's photos numbered 2 and 3, the first of each number in the older file's order:
    // their older row's place (Photo_Place02, Photo_Place03; null for none) and data
    // (Photo_Data02, Photo_Data03).
    static TDBHashMapList TolviaFirstPhotos(TDBConnection &connection, const TDBHashMap &parameter);
    using TTableClass::Insert;
    using TTableClass::BulkInsert;
    using TTableClass::Delete;
    using TTableClass::Update;
    using TTableClass::Count;
    using TTableClass::JsonToMap;

    static const TOrderTableSpec &Spec();
};
