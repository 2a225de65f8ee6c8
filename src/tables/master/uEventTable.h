#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

class QJsonObject;
class TDBConnection;
struct TTableSpec;

// Tb_Event: the promotion events, each lowering the charge of chosen goods and services for a period, on chosen weekdays, above a minimum amount.
class TEventTable : private TTableClass<TEventTable>
{
    friend class TTableClass<TEventTable>;

public:
    TEventTable() = delete;
    static void Insert(TDBConnection &connection, TDBHashMap &parameter);
    using TTableClass::Select;
    using TTableClass::Update;
    using TTableClass::Delete;
    static int Count(TDBConnection &connection, const TDBHashMap &parameter);
    using TTableClass::JsonToMap;
    static TDBHashMapList TolviaSelect(TDBConnection &connection);
    // The running event lines of one garment line: Good_Idx, Service_Code, Status and
    // Search_Date required; weekday keys and Minimun_Amount optional. The line's repeated
    // columns arrive with "_1" (Service_Code_1, Discount_Div_1, ...).
    static TDBHashMapList FindEvent(TDBConnection &connection, const TDBHashMap &parameter);
    static TDBHashMapList SelectWithDetail(TDBConnection &connection, const TDBHashMap &parameter);
    // One row: Enable_Count, Disable_Count, Total_Count.
    static TDBHashMapList Summary(TDBConnection &connection, const TDBHashMap &parameter);
    static const TTableSpec &Spec();
};
