#include "uLaundryImageTable.h"

#include "uOrderShape.h"

#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uSyncDataTable.h"

using K = TColumnKind;
using I = TInsertValue;
using U = TUpdateSet;

const TOrderTableSpec &TLaundryImageTable::Spec()
{
    static const TOrderTableSpec spec = [] {
        TOrderTableSpec s(QStringLiteral("Tb_Laundry_Image"), TableDiv::LaundryImage, {
            {"Idx", K::Integer, I::ParamOrNull, U::None},
            {"Laundry_Good_Idx", K::Integer, I::Param, U::None},
            // Null for a garment whose first photo in the older product was empty.
            {"Image_Data01", K::Text, I::ParamOrNull, U::Replace},
            {"Image_Data02", K::Text, I::ParamOrNull, U::Replace},
            {"Image_Data03", K::Text, I::ParamOrNull, U::Replace},
            {"Image_Data04", K::Text, I::ParamOrNull, U::Replace},
            {"Image_Data05", K::Text, I::ParamOrNull, U::Replace},
            {"Comment", K::Text, I::ParamOrNull, U::NonNull},
            {"Reg_Time", K::Text, I::Param, U::Plain},
            {"Modify_Time", K::Text, I::Param, U::Plain},
            {"Modify_Id", K::Text, I::Param, U::Always},
        });
        s.Shape.Filters = {"Idx", "Laundry_Good_Idx"};
        s.Shape.OrderBy = "Laundry_Good_Idx";
        s.DeleteFilters = {"Idx", "Laundry_Good_Idx"};
        s.CountFilters = {"Idx"};
        return s;
    }();
    return spec;
}

namespace {

QString oldImagesFrom()
{
    return FormatSql("   From OldDatabase.TB_CUST_RECV_GOOD_IMAGE a")
           + FormatSql("        Inner Join OldDatabase.Tb_LaundryGood_Link b")
           + FormatSql("                On b.Old_Laundry_Idx = a.CUST_RECV_NO")
           + FormatSql("               And b.Old_Laundry_Good_Idx = a.CUST_RECV_GOOD_SEQ")
           + FormatSql("  Where a.CUST_RECV_GOOD_IMAGE_USE_YN = 'Y'");
}

} // namespace

void TLaundryImageTable::TolviaPhotoPlaces(TDBConnection &connection)
{
    TolviaPhotoPlacesDrop(connection);
    QueryRunner::Exec(connection, FormatSql(" Create Temp Table Conv_Photo_Place As")
                                      + FormatSql(" Select a.rowid as Place, a.CUST_RECV_NO, a.CUST_RECV_GOOD_SEQ, a.CUST_RECV_GOOD_IMAGE_SEQ")
                                      + FormatSql("   From OldDatabase.TB_CUST_RECV_GOOD_IMAGE a")
                                      + FormatSql("  Where a.CUST_RECV_GOOD_IMAGE_USE_YN = 'Y'"));
    QueryRunner::Exec(connection, FormatSql(" Create Index temp.Ix_Conv_Photo_Place")
                                      + FormatSql("     On Conv_Photo_Place (CUST_RECV_NO, CUST_RECV_GOOD_SEQ, CUST_RECV_GOOD_IMAGE_SEQ, Place)"));
}

void TLaundryImageTable::TolviaPhotoPlacesDrop(TDBConnection &connection)
{
    QueryRunner::Exec(connection, FormatSql(" Drop Table If Exists temp.Conv_Photo_Place"));
}

TDBHashMapList TLaundryImageTable::TolviaPhoto(TDBConnection &connection, const TDBHashMap &parameter)
{
    static const QString sql = FormatSql(" Select a.*") + FormatSql("   From temp.Conv_Photo_Place p")
                               + FormatSql("        Inner Join OldDatabase.TB_CUST_RECV_GOOD_IMAGE a")
                               + FormatSql("                On a.rowid = p.Place")
                               + FormatSql("  Where p.CUST_RECV_NO = :CUST_RECV_NO")
                               + FormatSql("    And p.CUST_RECV_GOOD_SEQ = :CUST_RECV_GOOD_SEQ")
                               + FormatSql("    And p.CUST_RECV_GOOD_IMAGE_SEQ = :CUST_RECV_GOOD_IMAGE_SEQ")
                               + FormatSql("  Order by p.Place") + FormatSql("  Limit 1");
    return QueryRunner::Rows(connection, sql, parameter);
}

TDBHashMapList TLaundryImageTable::TolviaFirstPhotos(TDBConnection &connection, const TDBHashMap &parameter)
{
    static const QString sql = FormatSql(" Select") + FormatSql("        b.Laundry_Good_Idx as Laundry_Good_Idx")
                               + FormatSql("        ,a.*") + FormatSql("   From temp.Conv_Photo_Place p")
                               + FormatSql("        Inner Join OldDatabase.TB_CUST_RECV_GOOD_IMAGE a")
                               + FormatSql("                On a.rowid = p.Place")
                               + FormatSql("        Inner Join OldDatabase.Tb_LaundryGood_Link b")
                               + FormatSql("                On b.Old_Laundry_Idx = p.CUST_RECV_NO")
                               + FormatSql("               And b.Old_Laundry_Good_Idx = p.CUST_RECV_GOOD_SEQ")
                               + FormatSql("  Where p.CUST_RECV_GOOD_IMAGE_SEQ = 1")
                               + FormatSql("  Order by p.CUST_RECV_NO, p.CUST_RECV_GOOD_SEQ, p.Place")
                               + FormatSql("  Limit :Limit OffSet :Offset");
    return QueryRunner::Rows(connection, sql, parameter);
}

int TLaundryImageTable::TolviaCount(TDBConnection &connection)
{
    return OldReader::Count(connection, FormatSql(" Select Count(*) as Cnt") + oldImagesFrom()
                                            + FormatSql("    And CUST_RECV_GOOD_IMAGE_SEQ = 1"));
}
