/*
 * Stores up to five photos for a garment and converts the older file's photos, where each photo is
 * a row of its own. TolviaPhotoPlaces first notes where the photos lie, without touching the image
 * data, and puts each garment's first three on one line. TolviaFirstPhotos then reads the images
 * page by page from those places, and TolviaPhotoPlacesDrop clears up. The garment links must be
 * complete before the places are laid out, because photos without a link are left out. The places
 * are temporary tables, so all steps need the same connection.
 */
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
        // Rows are sorted by garment rather than by their own number.
        s.Shape.OrderBy = "Laundry_Good_Idx";
        s.DeleteFilters = {"Idx", "Laundry_Good_Idx"};
        s.CountFilters = {"Idx"};
        return s;
    }();
    return spec;
}

namespace {

// Keeps photos in use whose garment was converted. It ends inside a Where, so the caller goes on
// with And.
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
    // Tables left from a run that broke off would make the Create statements below fail.
    TolviaPhotoPlacesDrop(connection);
    // Copies only rowids and numbers, so that sorting and searching work on small rows instead of
    // rows carrying whole images.
    QueryRunner::Exec(connection, FormatSql(" Create Temp Table Conv_Photo_Place As")
                                      + FormatSql(" Select a.rowid as Place, a.CUST_RECV_NO, a.CUST_RECV_GOOD_SEQ, a.CUST_RECV_GOOD_IMAGE_SEQ")
                                      + FormatSql("   From OldDatabase.TB_CUST_RECV_GOOD_IMAGE a")
                                      + FormatSql("  Where a.CUST_RECV_GOOD_IMAGE_USE_YN = 'Y'"));
    // The index holds all the columns the lookups need. Its first three find a garment's photo
    // number, and Place at the end gives the lowest rowid first, which the Limit 1 below picks
    // without a sort.
    QueryRunner::Exec(connection, FormatSql(" Create Index temp.Ix_Conv_Photo_Place")
                                      + FormatSql("     On Conv_Photo_Place (CUST_RECV_NO, CUST_RECV_GOOD_SEQ, CUST_RECV_GOOD_IMAGE_SEQ, Place)"));
    // The photos of a later number of the garment: the first of that number in the older file's order.
    const auto later = [](int number) {
        // Makes one column of the layout: later(2) gives Place02, the rowid of the garment's
        // second photo, or null when there is none. With rows 40 and 55 both numbered 2, it picks
        // 40.
        return FormatSql("        ,(Select q.Place")
               + FormatSql("            From temp.Conv_Photo_Place q")
               + FormatSql("           Where q.CUST_RECV_NO = p.CUST_RECV_NO")
               + FormatSql("             And q.CUST_RECV_GOOD_SEQ = p.CUST_RECV_GOOD_SEQ")
               + FormatSql(QStringLiteral("             And q.CUST_RECV_GOOD_IMAGE_SEQ = %1").arg(number))
               + FormatSql("           Order by q.Place") + FormatSql("           Limit 1)") + FormatSql(QStringLiteral("         as Place0%1").arg(number));
    };
    // The first photos in the order the pages read them, numbered from 1 by rowid.
    OldReader::LayOutOrder(connection, QStringLiteral("Conv_Photo_Order"),
                                      FormatSql(" Select p.Place") + FormatSql("        ,b.Laundry_Good_Idx") + later(2) + later(3)
                                      + FormatSql("   From temp.Conv_Photo_Place p")
                                      + FormatSql("        Inner Join OldDatabase.Tb_LaundryGood_Link b")
                                      + FormatSql("                On b.Old_Laundry_Idx = p.CUST_RECV_NO")
                                      + FormatSql("               And b.Old_Laundry_Good_Idx = p.CUST_RECV_GOOD_SEQ")
                                      + FormatSql("  Where p.CUST_RECV_GOOD_IMAGE_SEQ = 1")
                                      + FormatSql("  Order by p.CUST_RECV_NO, p.CUST_RECV_GOOD_SEQ, p.Place"));
}

void TLaundryImageTable::TolviaPhotoPlacesDrop(TDBConnection &connection)
{
    OldReader::DropOrder(connection, QStringLiteral("Conv_Photo_Order"));
    OldReader::DropOrder(connection, QStringLiteral("Conv_Photo_Place"));
}

TDBHashMapList TLaundryImageTable::TolviaFirstPhotos(TDBConnection &connection, const TDBHashMap &parameter)
{
    // The images are fetched by rowid only for the rows of the page. The joins for the second and
    // third photo are left ones, so a garment with a single photo still appears. Photo_Place02 and
    // Photo_Place03 let the caller tell a missing photo, where the place is null, from a photo row
    // without data.
    const QString sql = FormatSql(" Select") + FormatSql("        o.Laundry_Good_Idx as Laundry_Good_Idx")
                        + FormatSql("        ,a.*") + FormatSql("        ,s.rowid as Photo_Place02")
                        + FormatSql("        ,s.CUST_RECV_GOOD_IMAGE_RAW_DATA as Photo_Data02")
                        + FormatSql("        ,t.rowid as Photo_Place03")
                        + FormatSql("        ,t.CUST_RECV_GOOD_IMAGE_RAW_DATA as Photo_Data03")
                        + FormatSql("   From temp.Conv_Photo_Order o")
                        + FormatSql("        Inner Join OldDatabase.TB_CUST_RECV_GOOD_IMAGE a")
                        + FormatSql("                On a.rowid = o.Place")
                        + FormatSql("        Left Outer Join OldDatabase.TB_CUST_RECV_GOOD_IMAGE s")
                        + FormatSql("                On s.rowid = o.Place02")
                        + FormatSql("        Left Outer Join OldDatabase.TB_CUST_RECV_GOOD_IMAGE t")
                        + FormatSql("                On t.rowid = o.Place03")
                        + OldReader::OrderPageClause(QStringLiteral("o"), parameter);
    return QueryRunner::Rows(connection, sql, parameter);
}

// Counts first photos only, because TolviaFirstPhotos returns one row for each of them and carries
// the second and third along. A garment with photos 2 and 3 but no photo 1 is neither counted nor
// read.
int TLaundryImageTable::TolviaCount(TDBConnection &connection)
{
    return OldReader::Count(connection, FormatSql(" Select Count(*) as Cnt") + oldImagesFrom()
                                            + FormatSql("    And CUST_RECV_GOOD_IMAGE_SEQ = 1"));
}
