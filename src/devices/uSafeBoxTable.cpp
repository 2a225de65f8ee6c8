#include "uSafeBoxTable.h"

#include "uSingleRowTable.h"

#include "foundation/uSyncDataTable.h"

#include <QJsonObject>

const TTableSpec &TSafeBoxTable::Spec()
{
    static const TTableSpec spec = SingleRowTable::MakeSpec(
        QStringLiteral("Tb_SafeBox"), TableDiv::SafeBox,
        {QStringLiteral("Hot_Key"), QStringLiteral("SafeBox_Pwd"), QStringLiteral("Auto_Open")},
        {QStringLiteral("Auto_Open")});
    return spec;
}

void TSafeBoxTable::InsertInitialData(TDBConnection &ADBConnection)
{
    Insert(ADBConnection, TDBHashMap{{QStringLiteral("Hot_Key"), QStringLiteral("")}});
}

TDBHashMapList TSafeBoxTable::Select(TDBConnection &ADBConnection, const TDBHashMap &AParameter)
{
    return SingleRowTable::Select(ADBConnection, Spec(), AParameter);
}

TDBHashMapList TSafeBoxTable::TolviaSelect(TDBConnection &ADBConnection)
{
    return SingleRowTable::TolviaSelect(ADBConnection, QStringLiteral("TB_CHAIN_EXTEND_SAFEBOX"), QStringLiteral("CHAIN_EXTEND_SAFEBOX_USE_YN"));
}

void TSafeBoxTable::Insert(TDBConnection &ADBConnection, const TDBHashMap &AParameter)
{
    SingleRowTable::Insert(ADBConnection, Spec(), AParameter);
}

void TSafeBoxTable::Delete(TDBConnection &ADBConnection, const TDBHashMap &AParameter)
{
    SingleRowTable::Delete(ADBConnection, Spec(), AParameter);
}

void TSafeBoxTable::JsonToMap(const QJsonObject &AJsonObject, TDBHashMap &AMap)
{
    TableShape::JsonToMap(Spec(), AJsonObject, AMap);
}
