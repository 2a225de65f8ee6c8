#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

class QJsonObject;
class TDBConnection;
struct TTableSpec;

// Tb_Customer: the customer register, keyed by Id (the customer number), with the running
// figures the order transactions keep; and Tb_Customer_Backup, the versions of a customer row
// saved before it changes.
class TCustomerTable : private TTableClass<TCustomerTable>
{
    friend class TTableClass<TCustomerTable>;

public:
    TCustomerTable() = delete;
    static void Insert(TDBConnection &connection, TDBHashMap &parameter);
    // The same Insert for the many rows of a bulk job, each written alike.
    static TBulkInsert BulkInsert(TDBConnection &connection);
    // The map must hold Modify_Id. Out_Time given as Null clears the withdrawal time.
    static void Update(TDBConnection &connection, TDBHashMap &parameter);
    using TTableClass::Delete;
    // Customers with the columns of their customer type (Idx, Name_1, Discount_Rate_1, ...).
    static TDBHashMapList Select(TDBConnection &connection, const TDBHashMap &parameter);
    // The customer's own discount rate; 0 for a missing customer.
    static double SelectDicountRate(TDBConnection &connection, const TDBHashMap &parameter);
    static void Backup(TDBConnection &connection, TDBHashMap &parameter);
    static void InsertBackup(TDBConnection &connection, TDBHashMap &parameter);
    using TTableClass::JsonToMap;
    using TTableClass::JsonTextToMap;
    static void JsonToMapBackup(const QJsonObject &row, TDBHashMap &map);

    // One search text tried against number, name (also by initial consonants), phones and
    // address, plus the customers of a receipt number and of tag numbers; each customer once,
    // with its rank row of Statistic_Ym. idSort orders by number, else by name.
    static TDBHashMapList Search(TDBConnection &connection, const TDBHashMap &parameter, bool idSort);
    // Count and sums of the unpaid amounts, balances and mileage of the matching customers.
    static TDBHashMapList SearchStatistic(TDBConnection &connection, const TDBHashMap &parameter);

    // The older product's customers in one joined read (attaches OldDatabase itself), each with
    // its own number as Own_Cust_No.
    static TDBHashMapList TolviaCustSelect(TDBConnection &connection);
    // The same rows a page at a time, on a connection with the older file attached: the order
    // laid out in temporary tables first (answering how many rows there are), then each page
    // (Limit rows after the first Offset) read by the places of its rows, and the tables dropped.
    static int TolviaCustOrder(TDBConnection &connection);
    static TDBHashMapList TolviaCustSelect(TDBConnection &connection, const TDBHashMap &parameter);
    static void TolviaCustOrderDrop(TDBConnection &connection);
    // Single older tables; the caller attaches OldDatabase.
    static TDBHashMapList TolviaCusAgreeSelect(TDBConnection &connection, const TDBHashMap &parameter);
    static TDBHashMapList TolviaCustDetailSelect(TDBConnection &connection, const TDBHashMap &parameter);
    static TDBHashMapList TolviaCustMoneySelect(TDBConnection &connection, const TDBHashMap &parameter);
    static TDBHashMapList TolviaCustPhoneSelect(TDBConnection &connection, const TDBHashMap &parameter);

    static const TTableSpec &Spec();
    static const TTableSpec &BackupSpec();
};
