/*
 * Describes the claim table for the shared table code and reads the older file's claims for
 * conversion. Reading, writing and deleting come from the base class by way of Spec; only
 * TolviaSelect has a query of its own. It depends on the garment links, so the garments have to be
 * converted first.
 */
#include "uLaundryClaimTable.h"

#include "uOrderShape.h"

#include "foundation/uDBConnection.h"
#include "foundation/uOldTolviaConnection.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uSyncDataTable.h"

using K = TColumnKind;
using I = TInsertValue;
using U = TUpdateSet;

const TOrderTableSpec &TLaundryClaimTable::Spec()
{
    static const TOrderTableSpec spec = [] {
        TOrderTableSpec s(QStringLiteral("Tb_Laundry_Claim"), TableDiv::LaundryClaim, {
            {"Idx", K::Integer, I::ParamOrNull, U::None},
            {"Customer_Id", K::Integer, I::ParamOrNull, U::None},
            {"Laundry_Good_Idx", K::Integer, I::ParamOrNull, U::None},
            {"Subject", K::Text},
            {"Content", K::Text},
            {"Claim_Amt", K::Integer, I::ParamOrNull, U::None},
            {"Reg_Time", K::Text, I::ParamOrNow},
            {"Modify_Time", K::Text, I::ParamOrNow},
            {"Modify_Id", K::Text},
        });
        // Claims can be looked up by their own number, by customer or by garment.
        s.Shape.Filters = {"Idx", "Customer_Id", "Laundry_Good_Idx"};
        return s;
    }();
    return spec;
}

TDBHashMapList TLaundryClaimTable::TolviaSelect(TDBConnection &connection)
{
    // Both inner joins also act as filters: a claim is left out when its garment has no link or
    // its reception is no longer in use. The link supplies the garment's new number, while the
    // customer number is taken from the old reception unchanged. There are no pages; one call
    // returns all claims.
    return TOldTolviaConnection::SelectOld(
        connection, FormatSql(" Select a.*") + FormatSql("        ,c.CUST_NO as Customer_Id")
                        + FormatSql("        ,b.Laundry_Good_Idx as Laundry_Good_Idx")
                        + FormatSql("   From OldDatabase.TB_CUST_RECV_GOOD_CLAIM a")
                        + FormatSql("        Inner Join OldDatabase.Tb_LaundryGood_Link b")
                        + FormatSql("                On b.Old_Laundry_Idx = a.CUST_RECV_NO")
                        + FormatSql("               And b.Old_Laundry_Good_Idx = a.CUST_RECV_GOOD_SEQ")
                        + FormatSql("        Inner Join OldDatabase.TB_CUST_RECV c") + FormatSql("                On c.CUST_RECV_NO = a.CUST_RECV_NO")
                        + FormatSql("               And c.CUST_RECV_USE_YN = 'Y'") + FormatSql("  Where a.CUST_RECV_GOOD_CLAIM_USE_YN = 'Y'")
                        + FormatSql("  Order by a.CUST_RECV_NO, a.CUST_RECV_GOOD_SEQ, a.CUST_RECV_GOOD_CLAIM_CD"));
}
