/*
 * Logs which job was done for a customer on which day and reads the log back with the customer's
 * name, phone number and status. Spec supplies the description of the table with its own insert
 * verb, and Select builds its conditions from the keys in the map.
 */
#include "uCustomerJobLogTable.h"

#include "uOrderShape.h"

#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uSyncDataTable.h"

using K = TColumnKind;
using I = TInsertValue;
using U = TUpdateSet;

const TOrderTableSpec &TCustomerJobLogTable::Spec()
{
    static const TOrderTableSpec spec = [] {
        // No column can be updated; a row changes by being replaced. SQLite replaces by deleting
        // the old row and inserting a new one, so columns not supplied again do not keep their
        // earlier values.
        TOrderTableSpec s(QStringLiteral("Tb_Customer_Job_Log"), TableDiv::CustomerJobLog, {
            {"Idx", K::Integer, I::ParamOrNull, U::None},
            {"Customer_Id", K::Integer, I::Param, U::None},
            {"Job_Div", K::Integer, I::Param, U::None},
            {"Job_Date", K::Text, I::Param, U::None},
            {"Reg_Time", K::Text, I::Datetime, U::None},
            {"Reg_Id", K::Text, I::Param, U::None},
        });
        // Logging the same job of a customer again on the same day replaces the earlier row.
        s.Shape.InsertVerb = "Insert Or Replace";
        s.InsertTimes = {"Reg_Time"};
        return s;
    }();
    return spec;
}

TDBHashMapList TCustomerJobLogTable::Select(TDBConnection &connection, const TDBHashMap &parameter)
{
    // The inner join leaves out log rows whose customer no longer exists.
    QString sql = FormatSql(" Select") + FormatSql("        Tb_Customer_Job_Log.*") + FormatSql("        ,Tb_Customer.Name")
                  + FormatSql("        ,Tb_Customer.Phone_No") + FormatSql("        ,Tb_Customer.Status")
                  + FormatSql("   From Tb_Customer_Job_Log") + FormatSql("        Inner join Tb_Customer")
                  + FormatSql("                On Tb_Customer_Job_Log.Customer_Id = Tb_Customer.Id");
    // Conditions add up: Customer_Id with Job_Date gives that customer's jobs of exactly that day,
    // and no key gives the whole log, highest Idx first.
    for (const char *key : {"Idx", "Customer_Id", "Job_Date"}) {
        if (parameter.ContainsKey(key))
            sql += FormatSql(QStringLiteral("   #And Tb_Customer_Job_Log.%1 = :%1").arg(key));
    }
    sql += FormatSql("  Order by Tb_Customer_Job_Log.Idx Desc");
    return QueryRunner::Rows(connection, sql, parameter);
}
