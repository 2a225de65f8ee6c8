/*
 * Holds the goods group table's description, the groups a new shop starts with, and the read of
 * the older database's groups. InsertInitialData joins three pieces: Spec gives the table and its
 * column kinds, InitialColumns the order of the values, and InitialRows the values as text. These
 * must agree, since a row carries no column names and is matched to InitialColumns by position.
 * Each piece is a function-local static, built on its first call and then shared by reference.
 * TolviaSelect stands apart and uses none of them.
 */
#include "uGoodGroupTable.h"

#include "uMasterTableSql.h"
#include "foundation/uDBConnection.h"
#include "foundation/uSyncDataTable.h"
#include "foundation/uTableShape.h"

#include <QJsonObject>

// The lambda is called on the spot, so that the fields can be set one after another and the
// finished spec still be const. C++ runs the initializer of a local static once, even when two
// threads make the first call together.
const TTableSpec &TGoodGroupTable::Spec()
{
    static const TTableSpec spec = [] {
        TTableSpec s;
        s.Table = QStringLiteral("Tb_Good_Group");
        s.TableDiv = TableDiv::GoodGroup;
        // Group_Type and Default_Service are Text although their codes look like numbers: the
        // leading zero belongs to the code, and 01 kept as a number would come back as 1.
        // Image_Name holds a bare file name such as c1.png, with no folder.
        s.Columns = {
            {QStringLiteral("Idx"), TColumnKind::Integer}, {QStringLiteral("Name"), TColumnKind::Text}, {QStringLiteral("Status"), TColumnKind::Integer},
            {QStringLiteral("Group_Type"), TColumnKind::Text}, {QStringLiteral("Default_Service"), TColumnKind::Text}, {QStringLiteral("Image_Name"), TColumnKind::Text},
            {QStringLiteral("Sort_Seq"), TColumnKind::Integer}, {QStringLiteral("Reg_Time"), TColumnKind::Text}, {QStringLiteral("Modify_Time"), TColumnKind::Text},
            {QStringLiteral("Modify_Id"), TColumnKind::Text},
        };
        // Idx narrows to one group and Status to the groups in one state; no other column is
        // listed as a filter.
        s.Filters = {QStringLiteral("Idx"), QStringLiteral("Status")};
        // Name settles the order of groups that share a Sort_Seq: two groups at 5 are listed by
        // name. The first-run groups have the distinct positions 1 to 64, so among them the name
        // never decides; it starts to matter once groups are added or moved to a position already
        // taken.
        s.OrderBy = QStringLiteral("Sort_Seq, Name");
        return s;
    }();
    return spec;
}

// Names the seven columns that InitialRows fills, in the order of its values. Of the ten columns
// in Spec, Reg_Time, Modify_Time and Modify_Id are absent, so the rows themselves do not say when
// or by whom they were written. To give the first-run groups another column, add its name here and
// a value at the same position in each of the 64 rows; swapping two names without swapping the
// values would put data in the wrong column.
const QStringList &TGoodGroupTable::InitialColumns()
{
    // Idx is listed, so the groups are written with fixed numbers instead of generated ones, and a
    // given first-run group has the same Idx in each new shop.
    static const QStringList columns{QStringLiteral("Idx"), QStringLiteral("Name"), QStringLiteral("Status"), QStringLiteral("Group_Type"), QStringLiteral("Default_Service"), QStringLiteral("Image_Name"), QStringLiteral("Sort_Seq")};
    return columns;
}

// Gives 64 rows of seven strings; numbers are text here too, and the column kinds in Spec tell
// which are integers. Idx covers 1 to 64 with no gap or repeat, and so does Sort_Seq. Keep both
// distinct when adding a row: Idx identifies the group and Sort_Seq fixes its place in the list.
// The picture names are used outside the insert as well, so renaming one affects the pictures
// drawn at build time.
const QList<QStringList> &TGoodGroupTable::InitialRows()
{
    // The third row reads: Idx 4, name 코트 (coat), Status 0, Group_Type 00, Default_Service 00,
    // picture c4.png, Sort_Seq 3. Groups 4 and 3 are the only ones whose Idx and Sort_Seq differ:
    // 4 stands third and 3 fourth, so neither number can stand in for the other. Group_Type is 01
    // for just two groups, 7 (sneakers) and 15 (shoes, boots). Groups 33 to 64 share the name 상품추가
    // (add goods), so a search by name cannot tell them apart and Idx has to be used.
    static const QList<QStringList> rows{
        {QStringLiteral("1"), QStringLiteral("남성상의"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("c1.png"), QStringLiteral("1")},
        {QStringLiteral("2"), QStringLiteral("여성상의"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("c25.png"), QStringLiteral("2")},
        {QStringLiteral("4"), QStringLiteral("코트"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("c4.png"), QStringLiteral("3")},
        {QStringLiteral("3"), QStringLiteral("T셔츠"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("c20.png"), QStringLiteral("4")},
        {QStringLiteral("5"), QStringLiteral("오리털점퍼(거위)"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("c11.png"), QStringLiteral("5")},
        {QStringLiteral("6"), QStringLiteral("가죽점퍼"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("c9.png"), QStringLiteral("6")},
        {QStringLiteral("7"), QStringLiteral("운동화"), QStringLiteral("0"), QStringLiteral("01"), QStringLiteral("00"), QStringLiteral("s22.png"), QStringLiteral("7")},
        {QStringLiteral("8"), QStringLiteral("넥타이,머플러"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("c59.png"), QStringLiteral("8")},
        {QStringLiteral("9"), QStringLiteral("남성하의"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("c24.png"), QStringLiteral("9")},
        {QStringLiteral("10"), QStringLiteral("여성하의"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("c43.png"), QStringLiteral("10")},
        {QStringLiteral("11"), QStringLiteral("스웨터"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("c19.png"), QStringLiteral("11")},
        {QStringLiteral("12"), QStringLiteral("반코트"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("c8.png"), QStringLiteral("12")},
        {QStringLiteral("13"), QStringLiteral("겨울점퍼"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("c10.png"), QStringLiteral("13")},
        {QStringLiteral("14"), QStringLiteral("세무,무스탕점퍼"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("c32.png"), QStringLiteral("14")},
        {QStringLiteral("15"), QStringLiteral("구두,부츠"), QStringLiteral("0"), QStringLiteral("01"), QStringLiteral("00"), QStringLiteral("s30.png"), QStringLiteral("15")},
        {QStringLiteral("16"), QStringLiteral("부속품"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("c56.png"), QStringLiteral("16")},
        {QStringLiteral("17"), QStringLiteral("Y셔츠"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("c15.png"), QStringLiteral("17")},
        {QStringLiteral("18"), QStringLiteral("스커트"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("c46.png"), QStringLiteral("18")},
        {QStringLiteral("19"), QStringLiteral("가디건"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("c29.png"), QStringLiteral("19")},
        {QStringLiteral("20"), QStringLiteral("바바리코트"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("c7.png"), QStringLiteral("20")},
        {QStringLiteral("21"), QStringLiteral("봄가을점퍼"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("c13.png"), QStringLiteral("21")},
        {QStringLiteral("22"), QStringLiteral("인조가죽,세무"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("c31.png"), QStringLiteral("22")},
        {QStringLiteral("23"), QStringLiteral("이불,가방,인형"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("c60.png"), QStringLiteral("23")},
        {QStringLiteral("24"), QStringLiteral("카페트,커튼"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("c61.png"), QStringLiteral("24")},
        {QStringLiteral("25"), QStringLiteral("조끼"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("c17.png"), QStringLiteral("25")},
        {QStringLiteral("26"), QStringLiteral("원피스"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("c39.png"), QStringLiteral("26")},
        {QStringLiteral("27"), QStringLiteral("브라우스"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("c38.png"), QStringLiteral("27")},
        {QStringLiteral("28"), QStringLiteral("교복"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("c42.png"), QStringLiteral("28")},
        {QStringLiteral("29"), QStringLiteral("토끼,여우털점퍼"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("c33.png"), QStringLiteral("29")},
        {QStringLiteral("30"), QStringLiteral("아웃도어"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("c14.png"), QStringLiteral("30")},
        {QStringLiteral("31"), QStringLiteral("한복"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("c49.png"), QStringLiteral("31")},
        {QStringLiteral("32"), QStringLiteral("기타"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("c62.png"), QStringLiteral("32")},
        {QStringLiteral("33"), QStringLiteral("상품추가"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral(""), QStringLiteral("33")},
        {QStringLiteral("34"), QStringLiteral("상품추가"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral(""), QStringLiteral("34")},
        {QStringLiteral("35"), QStringLiteral("상품추가"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral(""), QStringLiteral("35")},
        {QStringLiteral("36"), QStringLiteral("상품추가"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral(""), QStringLiteral("36")},
        {QStringLiteral("37"), QStringLiteral("상품추가"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral(""), QStringLiteral("37")},
        {QStringLiteral("38"), QStringLiteral("상품추가"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral(""), QStringLiteral("38")},
        {QStringLiteral("39"), QStringLiteral("상품추가"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral(""), QStringLiteral("39")},
        {QStringLiteral("40"), QStringLiteral("상품추가"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral(""), QStringLiteral("40")},
        {QStringLiteral("41"), QStringLiteral("상품추가"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral(""), QStringLiteral("41")},
        {QStringLiteral("42"), QStringLiteral("상품추가"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral(""), QStringLiteral("42")},
        {QStringLiteral("43"), QStringLiteral("상품추가"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral(""), QStringLiteral("43")},
        {QStringLiteral("44"), QStringLiteral("상품추가"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral(""), QStringLiteral("44")},
        {QStringLiteral("45"), QStringLiteral("상품추가"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral(""), QStringLiteral("45")},
        {QStringLiteral("46"), QStringLiteral("상품추가"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral(""), QStringLiteral("46")},
        {QStringLiteral("47"), QStringLiteral("상품추가"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral(""), QStringLiteral("47")},
        {QStringLiteral("48"), QStringLiteral("상품추가"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral(""), QStringLiteral("48")},
        {QStringLiteral("49"), QStringLiteral("상품추가"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral(""), QStringLiteral("49")},
        {QStringLiteral("50"), QStringLiteral("상품추가"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral(""), QStringLiteral("50")},
        {QStringLiteral("51"), QStringLiteral("상품추가"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral(""), QStringLiteral("51")},
        {QStringLiteral("52"), QStringLiteral("상품추가"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral(""), QStringLiteral("52")},
        {QStringLiteral("53"), QStringLiteral("상품추가"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral(""), QStringLiteral("53")},
        {QStringLiteral("54"), QStringLiteral("상품추가"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral(""), QStringLiteral("54")},
        {QStringLiteral("55"), QStringLiteral("상품추가"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral(""), QStringLiteral("55")},
        {QStringLiteral("56"), QStringLiteral("상품추가"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral(""), QStringLiteral("56")},
        {QStringLiteral("57"), QStringLiteral("상품추가"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral(""), QStringLiteral("57")},
        {QStringLiteral("58"), QStringLiteral("상품추가"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral(""), QStringLiteral("58")},
        {QStringLiteral("59"), QStringLiteral("상품추가"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral(""), QStringLiteral("59")},
        {QStringLiteral("60"), QStringLiteral("상품추가"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral(""), QStringLiteral("60")},
        {QStringLiteral("61"), QStringLiteral("상품추가"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral(""), QStringLiteral("61")},
        {QStringLiteral("62"), QStringLiteral("상품추가"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral(""), QStringLiteral("62")},
        {QStringLiteral("63"), QStringLiteral("상품추가"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral(""), QStringLiteral("63")},
        {QStringLiteral("64"), QStringLiteral("상품추가"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral(""), QStringLiteral("64")},
    };
    // Handed out by const reference: the 64 rows are not copied, and a caller cannot alter what a
    // later InsertInitialData would write.
    return rows;
}

// Goes straight to TableShape::InsertRows, not through the MasterTableSql::InsertRows variant that
// adds Modify_Id "admin" to each row and leaves the insert to a callback. Since the numbers 1 to
// 64 are given explicitly, it expects a table that does not hold those groups yet; a second run
// would bring the same numbers again.
void TGoodGroupTable::InsertInitialData(TDBConnection &connection)
{
    TableShape::InsertRows(connection, Spec(), InitialColumns(), InitialRows());
}

// Takes only the old groups whose GOOD_GROUP_USE_YN is 'Y', in the order of GOOD_GROUP_ORDER_NO,
// which keeps the sequence the shop had. The query asks for all columns of the old table, so the
// rows follow the old layout and not the one in Spec; they need mapping before they can be
// inserted here. OldDatabase has to be attached when this runs.
TDBHashMapList TGoodGroupTable::TolviaSelect(TDBConnection &connection)
{
    return MasterTableSql::OldRows(connection, QStringLiteral("TB_GOOD_GROUP"), QStringLiteral("GOOD_GROUP_USE_YN"), QStringLiteral("GOOD_GROUP_ORDER_NO"));
}
