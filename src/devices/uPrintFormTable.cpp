/*
 * Supplies the receipt layout's parts of the shared single-row table code: its columns, its first
 * row with the two agreement texts, and the query that reads printer settings from OldDatabase.
 * Spec() sorts the columns into text and integer ones, using the name list below. The first row is
 * written through the shared Insert.
 */
#include "uSingleRowTable.h"

#include "foundation/uDBConnection.h"
#include "foundation/uOldTolviaConnection.h"
#include "foundation/uSyncDataTable.h"

namespace {

// The columns that hold text; Spec() takes each column missing here as an integer. A new text
// column must be added here as well as to the list in Spec(), and its name must match exactly.
// Being a file-level object, the list has to be initialised before Spec() is first called.
const QStringList kTextColumns = {
    QStringLiteral("Store_Name"), QStringLiteral("Store_Tel_No"), QStringLiteral("Store_Address"),
    QStringLiteral("Store_Owner_Name"), QStringLiteral("Store_Busi_No"), QStringLiteral("Bottom_Guide_Text"),
    QStringLiteral("Stain_Remove_Agree_Text"), QStringLiteral("Shoes_Agree_Text")};

} // namespace

// The agreements run on after "동의합니다." without a blank and end with the blank space for
// the signature.
const QString PrintFormText::kShoesAgreeText = QStringLiteral(
    "운동화(신발류) 세탁시 재질 특성상 세탁과정에서 운동화(신발류) 에 손상이 발생할 수 있음에 동의하고 책임을 묻지 않음을 동의합니다.동의자 서명 :                     (인)");
const QString PrintFormText::kStainRemoveAgreeText = QStringLiteral(
    "고객님께서는 세탁물의 오점제거/복원등(약품처리)을 의뢰하였으며, 처리도중 의류에 손상이 발생할 수 있음에 동의하고 책임을 묻지 않음을 동의합니다.동의자 서명:                    (인)");

template <>
const TTableSpec &TPrintFormTable::Spec()
{
    // The lambda runs once, on the first call, and later calls return the same object.
    static const TTableSpec spec = [] {
        const QStringList columns = {
        QStringLiteral("Print_Count"), QStringLiteral("Store_Name"), QStringLiteral("Store_Name_Print"),
         QStringLiteral("Store_Tel_No"), QStringLiteral("Store_Tel_No_Print"), QStringLiteral("Store_Address"),
         QStringLiteral("Store_Address_Print"), QStringLiteral("Store_Owner_Name"), QStringLiteral("Store_Owner_Name_Print"),
         QStringLiteral("Store_Busi_No"), QStringLiteral("Store_Busi_No_Print"), QStringLiteral("Customer_Name_Print"),
         QStringLiteral("Customer_Name_Size"), QStringLiteral("Customer_Phone_No_Print"), QStringLiteral("Customer_Phone_No_Size"),
         QStringLiteral("Customer_Phone_Hidden"), QStringLiteral("Customer_Tel_No01_Print"), QStringLiteral("Customer_Tel_No01_Size"),
         QStringLiteral("Customer_Tel_No01_Hidden"), QStringLiteral("Customer_Tel_No02_Print"), QStringLiteral("Customer_Tel_No02_Size"),
         QStringLiteral("Customer_Tel_No02_Hidden"), QStringLiteral("Customer_Address_Print"), QStringLiteral("Customer_Address_Size"),
         QStringLiteral("Customer_Balance_Print"), QStringLiteral("Customer_Balance_Size"), QStringLiteral("Customer_Mileage_Print"),
         QStringLiteral("Customer_Mileage_Size"), QStringLiteral("Customer_Comment_Print"), QStringLiteral("Customer_Comment_Size"),
         QStringLiteral("Print_Type"), QStringLiteral("Today_Out_Amt_Print"), QStringLiteral("Today_Out_Amt_Bold"),
         QStringLiteral("In_Amt_Print"), QStringLiteral("In_Amt_Bold"), QStringLiteral("Out_Amt_Print"),
         QStringLiteral("Out_Amt_Bold"), QStringLiteral("Total_Amt_Print"), QStringLiteral("Total_Amt_Bold"),
         QStringLiteral("Total_Good_Count_Print"), QStringLiteral("Total_Good_List_Print"), QStringLiteral("Bottom_Customer_Name_Print"),
         QStringLiteral("Bottom_Customer_Name_Size"), QStringLiteral("RecvNo_Barcode_Print"), QStringLiteral("Bottom_Guide_Print"),
         QStringLiteral("Bottom_Guide_Text"), QStringLiteral("Stain_Remove_Agree_Print"), QStringLiteral("Stain_Remove_Agree_Text"),
         QStringLiteral("Shoes_Agree_Print"), QStringLiteral("Shoes_Agree_Text"), QStringLiteral("Remark_Print"),
         QStringLiteral("Release_Good_List_Print")};
        // Deriving the integer list keeps it from drifting away from the column list: of the 52
        // columns 8 are text, which leaves 44.
        QStringList integers;
        for (const QString &column : columns) {
            if (!kTextColumns.contains(column))
                integers.append(column);
        }
        return SingleRowShape::MakeSpec(QStringLiteral("Tb_PrintForm"), TableDiv::PrintForm, columns, integers);
    }();
    return spec;
}

template <>
void TPrintFormTable::InsertInitialData(TDBConnection &ADBConnection)
{
    // Only the print count and the two agreement texts are given; what the other columns get is up
    // to Insert.
    Insert(ADBConnection, TDBHashMap{{QStringLiteral("Print_Count"), 1},
                                     {QStringLiteral("Shoes_Agree_Text"), PrintFormText::kShoesAgreeText},
                                     {QStringLiteral("Stain_Remove_Agree_Text"), PrintFormText::kStainRemoveAgreeText}});
}

// Every active printer row of the older product paired with every shop group of its add-on
// settings: no join condition, so without an active "PT001" add-on row there is no row at all.
template <>
TDBHashMapList TPrintFormTable::TolviaSelect(TDBConnection &ADBConnection)
{
    // The inner query turns add-on rows into columns, one row per JOIN_NO: Max picks the value
    // from the row whose code fits, as the Case gives null for the others. A shop with PT00100001
    // = 'Y' and no PT00100002 gets 'Y' and an empty text. As the join condition holds for each
    // pair, 2 active printers and 3 shops give 6 rows.
    const QString sql =
        FormatSql(QStringLiteral(" Select *"))
        // Left joined: a shop without the add-on switches keeps its printer rows, the two
        // switches then null.
        + FormatSql(QStringLiteral("From OldDatabase.TB_PRINTER as a"))
        + FormatSql(QStringLiteral("Left Join ( Select JOIN_NO,"))
        + FormatSql(QStringLiteral("  IfNull(Max(Case When CHAIN_SERVICE_ADDON_CD = 'PT00100001' Then CHAIN_SERVICE_ADDON_VALUE End), '') as REMARK_PRINT_YN,"))
        + FormatSql(QStringLiteral("  IfNull(Max(Case When CHAIN_SERVICE_ADDON_CD = 'PT00100002' Then CHAIN_SERVICE_ADDON_VALUE End), '') as RELEASE_GOOD_PRINT_YN"))
        + FormatSql(QStringLiteral("  From OldDatabase.TB_CHAIN_SERVICE_ADDON"))
        + FormatSql(QStringLiteral("  Where Substr(CHAIN_SERVICE_ADDON_CD, 1, 5) = 'PT001'"))
        + FormatSql(QStringLiteral("  And CHAIN_SERVICE_ADDON_USE_YN = 'Y'"))
        + FormatSql(QStringLiteral("  Group by JOIN_NO ) as b On 1 = 1"))
        + FormatSql(QStringLiteral("Where a.PRINTER_USE_YN = 'Y'"));
    // The query names its tables through OldDatabase, so it works only where that schema can be
    // reached on the connection.
    return TOldTolviaConnection::SelectOld(ADBConnection, sql);
}
