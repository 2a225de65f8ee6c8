/*
 * Keeps the shop's settings in Tb_SystemConfig and moves them between that table and a
 * TSystemConfig record. ToMap turns the record into a column map for Insert, and FromMap lays a
 * row from Select over the record. One column list drives both the spec and ToMap, while the
 * integer table ties each integer column to its field in both directions. TolviaSelect reads the
 * settings of the older database instead.
 */
#include "uSystemConfigTable.h"

#include "uMasterTableSql.h"
#include "foundation/uDBConnection.h"
#include "foundation/uOldTolviaConnection.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uSyncDataTable.h"
#include "foundation/uTableShape.h"

#include <QJsonObject>

namespace {

// The integer settings in column order, with the field of the record each one fills.
struct TIntSetting {
    const char *column;
    int TSystemConfig::*field;
};

// A new integer setting needs an entry here and the same name in kColumnOrder. Without this entry
// neither ToMap nor FromMap carries it; without the other, FromMap reads it but ToMap leaves it
// out.
const TIntSetting kIntSettings[] = {
    {"Release_Div", &TSystemConfig::ReleaseDiv},
    {"Release_Day", &TSystemConfig::ReleaseDay},
    {"Mileage_Div", &TSystemConfig::MileageDiv},
    {"Mileage_Save_Div01", &TSystemConfig::MileageSaveDiv01},
    {"Mileage_Save_Div02", &TSystemConfig::MileageSaveDiv02},
    {"Pay_Div", &TSystemConfig::PayDiv},
    {"Color_Choice_Div", &TSystemConfig::ColorChoiceDiv},
    {"Pay_Alert01", &TSystemConfig::PayAlert01},
    {"Pay_Alert02", &TSystemConfig::PayAlert02},
    {"Tag_Div", &TSystemConfig::TagDiv},
    {"Tag_Use_Div", &TSystemConfig::TagUseDiv},
    {"Tag_Dup_Div", &TSystemConfig::TagDupDiv},
    {"Screen_Design", &TSystemConfig::ScreenDesign},
    {"Search_Div", &TSystemConfig::SearchDiv},
    {"CustomerName_Search", &TSystemConfig::CustomerNameSearch},
    {"CustomerId_Search", &TSystemConfig::CustomerIdSearch},
    {"PhoneNo_Search", &TSystemConfig::PhoneNoSearch},
    {"Address_Search", &TSystemConfig::AddressSearch},
    {"TagNo_Search", &TSystemConfig::TagNoSearch},
    {"LaundryIdx_Search", &TSystemConfig::LaundryIdxSearch},
    {"Wadrobe_Count", &TSystemConfig::WadrobeCount},
};

// The last two names have no field in the record, so ToMap yields 25 of these 27 columns.
const QStringList kColumnOrder{
    QStringLiteral("Store_Name"),         QStringLiteral("Release_Div"),       QStringLiteral("Release_Day"),
    QStringLiteral("Mileage_Div"),        QStringLiteral("Mileage_Save_Div01"), QStringLiteral("Mileage_Save_Div02"),
    QStringLiteral("Cash_Save_Rate"),     QStringLiteral("Card_Save_Rate"),    QStringLiteral("Pay_Div"),
    QStringLiteral("Color_Choice_Div"),   QStringLiteral("Pay_Alert01"),       QStringLiteral("Pay_Alert02"),
    QStringLiteral("Tag_Div"),            QStringLiteral("Brn"),               QStringLiteral("Tag_Use_Div"),
    QStringLiteral("Tag_Dup_Div"),        QStringLiteral("Screen_Design"),     QStringLiteral("Search_Div"),
    QStringLiteral("CustomerName_Search"), QStringLiteral("CustomerId_Search"), QStringLiteral("PhoneNo_Search"),
    QStringLiteral("Address_Search"),     QStringLiteral("TagNo_Search"),      QStringLiteral("LaundryIdx_Search"),
    QStringLiteral("Wadrobe_Count"),      QStringLiteral("Modify_Time"),       QStringLiteral("Modify_Id"),
};

// Cash_Save_Rate ends in _Save_Rate and is Real; Mileage_Save_Div01 does not and falls through to
// Integer. A new text column has to be named here, or it is taken for an integer.
TColumnKind kindOf(const QString &column)
{
    if (column == QLatin1String("Store_Name") || column == QLatin1String("Brn") || column == QLatin1String("Modify_Time")
        || column == QLatin1String("Modify_Id"))
        return TColumnKind::Text;
    if (column.endsWith(QLatin1String("_Save_Rate")))
        return TColumnKind::Real;
    return TColumnKind::Integer;
}

} // namespace

const TTableSpec &TSystemConfigTable::Spec()
{
    // Built on the first call and then shared. It reads kColumnOrder, so a static initialiser in
    // another source file must not call it.
    static const TTableSpec spec = [] {
        TTableSpec s;
        s.Table = QStringLiteral("Tb_SystemConfig");
        s.TableDiv = TableDiv::SystemConfig;
        for (const QString &column : kColumnOrder)
            s.Columns.append({column, kindOf(column)});
        s.GeneratedKey.clear();
        s.Paging = false;
        return s;
    }();
    return spec;
}

TDBHashMapList TSystemConfigTable::Select(TDBConnection &connection)
{
    return QueryRunner::Rows(connection, MasterTableSql::Lines({QStringLiteral(" Select *"),
                                                                QStringLiteral("   From Tb_SystemConfig")}));
}

void TSystemConfigTable::Delete(TDBConnection &connection, const TDBHashMap &parameter)
{
    QueryRunner::Exec(connection, MasterTableSql::Lines({QStringLiteral(" Delete"), QStringLiteral("   From Tb_SystemConfig")}));
    TableShape::Journal(connection, Spec(), JobCode::Delete, parameter);
}

// Picks the source of each value by column name. Modify_Time and Modify_Id match no branch and no
// integer setting, so they stay out of the map and the caller adds what it needs.
TDBHashMap TSystemConfigTable::ToMap(const TSystemConfig &config)
{
    TDBHashMap map;
    for (const QString &column : kColumnOrder) {
        if (column == QLatin1String("Store_Name"))
            map.Add(column, config.StoreName);
        else if (column == QLatin1String("Brn"))
            map.Add(column, config.Brn);
        else if (column == QLatin1String("Cash_Save_Rate"))
            map.Add(column, config.CashSaveRate);
        else if (column == QLatin1String("Card_Save_Rate"))
            map.Add(column, config.CardSaveRate);
        else
            for (const TIntSetting &setting : kIntSettings) {
                if (column == QLatin1String(setting.column))
                    map.Add(column, config.*setting.field);
            }
    }
    return map;
}

// Each field's present value is handed in as the default, so a row holding only Pay_Div = 2
// changes PayDiv and leaves the other 24 fields alone.
void TSystemConfigTable::FromMap(const TDBHashMap &row, TSystemConfig &config)
{
    config.StoreName = row.GetStringDef(QStringLiteral("Store_Name"), config.StoreName);
    config.Brn = row.GetStringDef(QStringLiteral("Brn"), config.Brn);
    config.CashSaveRate = row.GetDoubleDef(QStringLiteral("Cash_Save_Rate"), config.CashSaveRate);
    config.CardSaveRate = row.GetDoubleDef(QStringLiteral("Card_Save_Rate"), config.CardSaveRate);
    for (const TIntSetting &setting : kIntSettings)
        config.*setting.field = int(row.GetIntDef(QLatin1String(setting.column), config.*setting.field));
}

void TSystemConfigTable::InsertInitialData(TDBConnection &connection)
{
    // Stores whatever gSystemConfig holds at this moment, so the record must still carry the
    // intended starting values. Nothing here empties the table first.
    TDBHashMap map = ToMap(gSystemConfig);
    map.Add(QStringLiteral("Modify_Id"), QStringLiteral("admin"));
    Insert(connection, map);
}

TDBHashMapList TSystemConfigTable::TolviaSelect(TDBConnection &connection)
{
    // Builds one output column from the add-on rows. The first call below gives: Select Min(Case
    // CHAIN_SERVICE_ADDON_CD When 'SCD1600900' Then CHAIN_SERVICE_ADDON_VALUE Else null End) as
    // Search_Div.
    const auto pivot = [](const char *lead, const char *code, const char *otherwise, const char *name) {
        return MasterTableSql::Lines({QStringLiteral("%1(Case CHAIN_SERVICE_ADDON_CD When '%2'").arg(QLatin1String(lead), QLatin1String(code)),
                                      QStringLiteral("Then CHAIN_SERVICE_ADDON_VALUE"),
                                      QStringLiteral("Else %1 End) as %2").arg(QLatin1String(otherwise), QLatin1String(name))});
    };
    // The add-on settings are optional: a shop without them still has its settings row, the
    // pivot's columns then null and given their defaults by the conversion.
    QString sql = MasterTableSql::Lines({QStringLiteral(" Select *"), QStringLiteral("From OldDatabase.TB_CHAIN_CONFIG a"),
                                         QStringLiteral("Left Join (")});
    // Rows of other codes count as null, which Min ignores, so the value of the matching row is
    // what remains.
    sql += pivot("Select Min", "SCD1600900", "null", "Search_Div");
    sql += pivot(",Min", "KQ00200001", "null", "CustomerName_Search");
    sql += pivot(",Min", "KQ00200002", "null", "CustomerId_Search");
    sql += pivot(",Min", "KQ00200003", "null", "PhoneNo_Search");
    sql += pivot(",Min", "KQ00200004", "null", "Address_Search");
    // Here other codes count as 0, so Max is needed: a stored 3 among them gives 3, where Min
    // would give 0. A shop with other add-ons but not this one gets 0, not null.
    sql += pivot(",Max", "KQ00300001", "0", "Wadrobe_Count");
    // The codes listed here must cover those of the pivots above, or a pivot never sees its row.
    // The inner Limit 1 leaves at most one row to join, so the condition 1 = 1 cannot multiply the
    // settings row.
    sql += MasterTableSql::Lines({QStringLiteral("From OldDatabase.TB_CHAIN_SERVICE_ADDON"),
                                  QStringLiteral("Where CHAIN_SERVICE_ADDON_CD in ("),
                                  QStringLiteral("'SCD1600900',"), QStringLiteral("'KQ00200001',"),
                                  QStringLiteral("'KQ00200002',"), QStringLiteral("'KQ00200003',"),
                                  QStringLiteral("'KQ00200004',"), QStringLiteral("'KQ00300001'"), QStringLiteral(")"),
                                  QStringLiteral("And CHAIN_SERVICE_ADDON_USE_YN = 'Y'"), QStringLiteral("GROUP BY JOIN_NO"),
                                  QStringLiteral("LIMIT 1"), QStringLiteral(") b On 1 = 1"),
                                  QStringLiteral("  Where CHAIN_CONFIG_TAG_USE_YN = 'Y'"),
                                  QStringLiteral("  Order by CHAIN_CONFIG_CHG_DATE Desc"), QStringLiteral("  Limit 1")});
    return TOldTolviaConnection::SelectOld(connection, sql);
}
