#pragma once

#include "foundation/uDBHashMap.h"

#include <QString>

class QJsonObject;
class TDBConnection;
struct TOrderTableSpec;

// Photos of a received garment (Tb_Laundry_Image); an update replaces the whole set.
class TLaundryImageTable
{
public:
    static TDBHashMapList Select(TDBConnection &connection, const TDBHashMap &parameter);
    static TDBHashMapList TolviaSelect(TDBConnection &connection, const TDBHashMap &parameter);
    static int TolviaCount(TDBConnection &connection);
    static void Insert(TDBConnection &connection, TDBHashMap &parameter);
    static void Delete(TDBConnection &connection, const TDBHashMap &parameter);
    static void Update(TDBConnection &connection, TDBHashMap &parameter);
    static int Count(TDBConnection &connection, const TDBHashMap &parameter);
    static void JsonToMap(const QJsonObject &row, TDBHashMap &map);

    static const TOrderTableSpec &Spec();
};
