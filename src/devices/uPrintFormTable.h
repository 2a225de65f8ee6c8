#pragma once

#include "foundation/uDBHashMap.h"

#include <QString>

class QJsonObject;
class TDBConnection;
struct TTableSpec;

// Tb_PrintForm: the shop's receipt layout; one row, replaced whole.
class TPrintFormTable
{
public:
    static const TTableSpec &Spec();
    static void InsertInitialData(TDBConnection &ADBConnection);
    static TDBHashMapList Select(TDBConnection &ADBConnection, const TDBHashMap &AParameter);
    static TDBHashMapList TolviaSelect(TDBConnection &ADBConnection);
    static void Insert(TDBConnection &ADBConnection, const TDBHashMap &AParameter);
    static void Delete(TDBConnection &ADBConnection, const TDBHashMap &AParameter);
    static void JsonToMap(const QJsonObject &AJsonObject, TDBHashMap &AMap);

    // The first-run agreement texts that customers sign.
    static const QString kShoesAgreeText;
    static const QString kStainRemoveAgreeText;
};
