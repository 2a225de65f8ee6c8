/*
 * Describes the table of held lines and writes them one at a time. Reading and deleting go through
 * the shared order-table code, filtered by customer, while Insert here replaces the shared one and
 * runs the statement alone.
 */
#include "uLaundryTmpTable.h"

#include "uOrderShape.h"

#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"

using K = TColumnKind;
using I = TInsertValue;
using U = TUpdateSet;

const TOrderTableSpec &TLaundryTmpTable::Spec()
{
    static const TOrderTableSpec spec = [] {
        QList<TOrderColumn> columns = {{"Seq", K::Integer, I::Null, U::None}};
        // Only decides the kind of a column; the list below decides which columns exist and in
        // what order. Names are compared with case, so repair_Idx must be spelt alike in both or
        // it would become Text.
        const QStringList integers = {"Customer_Id", "Idx", "NCharge", "RCharge", "Good_Count", "Good_Group_Idx", "Good_Idx",
                                      "Tie_Group_Idx", "Color_Idx", "Brand_Idx", "Pattern_Idx", "Tag_Div", "Good_Div",
                                      "Re_Recv", "Technical_Idx", "repair_Idx", "DCharge", "ECharge", "SCharge", "CCharge",
                                      "Event_Idx", "Hurry_Yn", "No_Discount"};
        for (const char *name :
             {"Customer_Id", "Idx", "Tag_No", "Good_Name", "Proc_Name", "NCharge", "RCharge", "Good_Count", "Pattern_Name",
              "Brand_Name", "Remark_Name", "OutScedule_Day", "Good_Group_Idx", "Good_Idx", "Tie_Group_Idx", "Color_Idx",
              "Brand_Idx", "Pattern_Idx", "Tag_Color", "Tag_Div", "Tag_Brn", "Tag_UserId", "Good_Group_Name", "Service_Code",
              "Group_Image_Name", "Good_Image_Name", "Color_Rgb", "Color_Name", "Remark_Idx", "Good_Div", "Re_Recv",
              "Technical_Idx", "repair_Idx", "Repair_Data01", "DCharge", "ECharge", "SCharge", "CCharge", "Event_Idx",
              "Cell_Merge", "Group_Type", "Event_Name", "Hurry_Yn", "Capture01", "Capture02", "Capture03", "No_Discount"})
            columns.append({name, integers.contains(name) ? K::Integer : K::Text, I::ParamOrNull, U::None});
        // The table has no journal code: held lines stay on this counter and are never restored.
        TOrderTableSpec s(QStringLiteral("Tb_Laundry_Tmp"), QString(), columns);
        // The constructor has already copied its default key into OrderBy and DeleteFilters, so a
        // changed Key needs both set again.
        s.Key = "Seq";
        s.Shape.Filters = {"Customer_Id"};
        s.Shape.OrderBy = "Seq";
        s.DeleteFilters = {"Customer_Id"};
        s.JournalDelete = false;
        return s;
    }();
    return spec;
}

// Fills in no times, hands no new Seq back to the map and journals nothing. Dropping the nulls
// from the bound values leaves no marker without a value, because a ParamOrNull column without one
// is written as the word null.
void TLaundryTmpTable::Insert(TDBConnection &connection, TDBHashMap &parameter)
{
    QueryRunner::Exec(connection, OrderShape::InsertSql(Spec(), parameter), parameter.WithoutNulls());
}
