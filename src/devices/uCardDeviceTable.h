/*
 * Declares the card terminal's table as a class of static functions without state of its own; the
 * functions that reach the database work on the connection the caller passes in.
 */
#pragma once

#include "foundation/uDBHashMap.h"

class QJsonObject;
class TDBConnection;
struct TTableSpec;

// Tb_CardDevice: the card terminal; one row, replaced whole.
class TCardDeviceTable
{
public:
    static const TTableSpec &Spec();
    static void InsertInitialData(TDBConnection &ADBConnection);
    static TDBHashMapList Select(TDBConnection &ADBConnection, const TDBHashMap &AParameter);
    static TDBHashMapList TolviaSelect(TDBConnection &ADBConnection);
    static void Insert(TDBConnection &ADBConnection, const TDBHashMap &AParameter);
    static void Delete(TDBConnection &ADBConnection, const TDBHashMap &AParameter);
    static void JsonToMap(const QJsonObject &AJsonObject, TDBHashMap &AMap);
};
