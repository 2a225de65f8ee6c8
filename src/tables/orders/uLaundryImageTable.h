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
    // The places of the older photos in use, by garment and photo number, for TolviaPhoto; made
    // once per run, as the older table has no index to find one garment's photo by.
    static void TolviaPhotoPlaces(TDBConnection &connection);
    static void TolviaPhotoPlacesDrop(TDBConnection &connection);
    // The older photo of this number of one garment (CUST_RECV_NO, CUST_RECV_GOOD_SEQ,
    // CUST_RECV_GOOD_IMAGE_SEQ) found through TolviaPhotoPlaces: the first in the older file's
    // order, or none.
    static TDBHashMapList TolviaPhoto(TDBConnection &connection, const TDBHashMap &parameter);
    // A page (Limit, Offset) of the first photos in use of the converted garments through
    // TolviaPhotoPlaces, each with its garment's new key (Laundry_Good_Idx), in the order of the
    // older numbers, the photos of one garment and number in the older file's order.
    static TDBHashMapList TolviaFirstPhotos(TDBConnection &connection, const TDBHashMap &parameter);
    using TTableClass::Insert;
    using TTableClass::Delete;
    using TTableClass::Update;
    using TTableClass::Count;
    using TTableClass::JsonToMap;

    static const TOrderTableSpec &Spec();
};
