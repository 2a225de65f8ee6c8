/*
 * Declares the cash-drawer table as a set of static functions; whatever reaches the database works
 * on the connection its caller passes in.
 */
#pragma once

#include "foundation/uDBHashMap.h"

// Forward declarations are enough here, since these types appear only as references.
class QJsonObject;
class TDBConnection;
struct TTableSpec;

// Tb_SafeBox: the cash drawer behind the printer; one row, replaced whole.
class TSafeBoxTable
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
