#include "uBrandTable.h"

#include "uMasterTableSql.h"
#include "foundation/uDBConnection.h"
#include "foundation/uSyncDataTable.h"
#include "foundation/uTableShape.h"

#include <QJsonObject>

const TTableSpec &TBrandTable::Spec()
{
    static const TTableSpec spec = [] {
        TTableSpec s;
        s.Table = QStringLiteral("Tb_Brand");
        s.TableDiv = TableDiv::Brand;
        s.Columns = {
            {QStringLiteral("Idx"), TColumnKind::Integer}, {QStringLiteral("Brand_Name"), TColumnKind::Text}, {QStringLiteral("Status"), TColumnKind::Integer},
            {QStringLiteral("Sort_Seq"), TColumnKind::Integer}, {QStringLiteral("Reg_Time"), TColumnKind::Text}, {QStringLiteral("Modify_Time"), TColumnKind::Text},
            {QStringLiteral("Modify_Id"), TColumnKind::Text},
        };
        s.Filters = {QStringLiteral("Idx"), QStringLiteral("Status")};
        s.OrderBy = QStringLiteral("Sort_Seq");
        return s;
    }();
    return spec;
}

void TBrandTable::InsertInitialData(TDBConnection &connection)
{
    const QStringList columns{QStringLiteral("Idx"), QStringLiteral("Brand_Name"), QStringLiteral("Status"), QStringLiteral("Sort_Seq")};
    const QList<QStringList> rows{
        {QStringLiteral("1"), QStringLiteral("유니클로"), QStringLiteral("0"), QStringLiteral("1")},
        {QStringLiteral("2"), QStringLiteral("자라"), QStringLiteral("0"), QStringLiteral("2")},
        {QStringLiteral("3"), QStringLiteral("갭"), QStringLiteral("0"), QStringLiteral("3")},
        {QStringLiteral("4"), QStringLiteral("H&M"), QStringLiteral("0"), QStringLiteral("4")},
        {QStringLiteral("5"), QStringLiteral("망고"), QStringLiteral("0"), QStringLiteral("5")},
        {QStringLiteral("6"), QStringLiteral("탑텐"), QStringLiteral("0"), QStringLiteral("6")},
        {QStringLiteral("7"), QStringLiteral("스파오"), QStringLiteral("0"), QStringLiteral("7")},
        {QStringLiteral("8"), QStringLiteral("포에버"), QStringLiteral("0"), QStringLiteral("8")},
        {QStringLiteral("9"), QStringLiteral("에잇세컨즈"), QStringLiteral("0"), QStringLiteral("9")},
        {QStringLiteral("10"), QStringLiteral("조프레시"), QStringLiteral("0"), QStringLiteral("10")},
        {QStringLiteral("11"), QStringLiteral("노스페이스"), QStringLiteral("0"), QStringLiteral("11")},
        {QStringLiteral("12"), QStringLiteral("K2"), QStringLiteral("0"), QStringLiteral("12")},
        {QStringLiteral("13"), QStringLiteral("지오다노"), QStringLiteral("0"), QStringLiteral("13")},
        {QStringLiteral("14"), QStringLiteral("폴로"), QStringLiteral("0"), QStringLiteral("14")},
        {QStringLiteral("15"), QStringLiteral("헤지스"), QStringLiteral("0"), QStringLiteral("15")},
        {QStringLiteral("16"), QStringLiteral("코오롱"), QStringLiteral("0"), QStringLiteral("16")},
        {QStringLiteral("17"), QStringLiteral("LG패션"), QStringLiteral("0"), QStringLiteral("17")},
        {QStringLiteral("18"), QStringLiteral("제일모직"), QStringLiteral("0"), QStringLiteral("18")},
        {QStringLiteral("19"), QStringLiteral("빈폴"), QStringLiteral("0"), QStringLiteral("19")},
        {QStringLiteral("20"), QStringLiteral("데상트"), QStringLiteral("0"), QStringLiteral("20")},
        {QStringLiteral("21"), QStringLiteral("톰보이"), QStringLiteral("0"), QStringLiteral("21")},
        {QStringLiteral("22"), QStringLiteral("푸마"), QStringLiteral("0"), QStringLiteral("22")},
        {QStringLiteral("23"), QStringLiteral("카파"), QStringLiteral("0"), QStringLiteral("23")},
        {QStringLiteral("24"), QStringLiteral("리복"), QStringLiteral("0"), QStringLiteral("24")},
        {QStringLiteral("25"), QStringLiteral("아이더"), QStringLiteral("0"), QStringLiteral("25")},
        {QStringLiteral("26"), QStringLiteral("미샤"), QStringLiteral("0"), QStringLiteral("26")},
        {QStringLiteral("27"), QStringLiteral("HEAD"), QStringLiteral("0"), QStringLiteral("27")},
        {QStringLiteral("28"), QStringLiteral("EXR"), QStringLiteral("0"), QStringLiteral("28")},
        {QStringLiteral("29"), QStringLiteral("올포유"), QStringLiteral("0"), QStringLiteral("29")},
        {QStringLiteral("30"), QStringLiteral("게스"), QStringLiteral("0"), QStringLiteral("30")},
        {QStringLiteral("31"), QStringLiteral("매그제이"), QStringLiteral("0"), QStringLiteral("31")},
        {QStringLiteral("32"), QStringLiteral("신원"), QStringLiteral("0"), QStringLiteral("32")},
        {QStringLiteral("33"), QStringLiteral("올리비아로렌"), QStringLiteral("0"), QStringLiteral("33")},
        {QStringLiteral("34"), QStringLiteral("뭉클레어"), QStringLiteral("0"), QStringLiteral("34")},
        {QStringLiteral("35"), QStringLiteral("크로커다일"), QStringLiteral("0"), QStringLiteral("35")},
        {QStringLiteral("36"), QStringLiteral("올리비아하슬러"), QStringLiteral("0"), QStringLiteral("36")},
        {QStringLiteral("37"), QStringLiteral("지이크"), QStringLiteral("0"), QStringLiteral("37")},
        {QStringLiteral("38"), QStringLiteral("꼼빠니아"), QStringLiteral("0"), QStringLiteral("38")},
        {QStringLiteral("39"), QStringLiteral("행텐"), QStringLiteral("0"), QStringLiteral("39")},
        {QStringLiteral("40"), QStringLiteral("아메리칸이글"), QStringLiteral("0"), QStringLiteral("40")},
        {QStringLiteral("41"), QStringLiteral("디젤"), QStringLiteral("0"), QStringLiteral("41")},
        {QStringLiteral("42"), QStringLiteral("티아이포맨"), QStringLiteral("0"), QStringLiteral("42")},
        {QStringLiteral("43"), QStringLiteral("시슬리"), QStringLiteral("0"), QStringLiteral("43")},
        {QStringLiteral("44"), QStringLiteral("체이스커트"), QStringLiteral("0"), QStringLiteral("44")},
        {QStringLiteral("45"), QStringLiteral("라코스테"), QStringLiteral("0"), QStringLiteral("45")},
        {QStringLiteral("46"), QStringLiteral("버버리"), QStringLiteral("0"), QStringLiteral("46")},
        {QStringLiteral("47"), QStringLiteral("SJSJ"), QStringLiteral("0"), QStringLiteral("47")},
        {QStringLiteral("48"), QStringLiteral("아디다스"), QStringLiteral("0"), QStringLiteral("48")},
        {QStringLiteral("49"), QStringLiteral("나이키"), QStringLiteral("0"), QStringLiteral("49")},
        {QStringLiteral("50"), QStringLiteral("레노마"), QStringLiteral("0"), QStringLiteral("50")},
        {QStringLiteral("51"), QStringLiteral("EnC"), QStringLiteral("0"), QStringLiteral("51")},
        {QStringLiteral("52"), QStringLiteral("예쎄"), QStringLiteral("0"), QStringLiteral("52")},
        {QStringLiteral("53"), QStringLiteral("본"), QStringLiteral("0"), QStringLiteral("53")},
        {QStringLiteral("54"), QStringLiteral("제시뉴욕"), QStringLiteral("0"), QStringLiteral("54")},
        {QStringLiteral("55"), QStringLiteral("로가디스"), QStringLiteral("0"), QStringLiteral("55")},
        {QStringLiteral("56"), QStringLiteral("페레가모"), QStringLiteral("0"), QStringLiteral("56")},
        {QStringLiteral("57"), QStringLiteral("펜디"), QStringLiteral("0"), QStringLiteral("57")},
        {QStringLiteral("58"), QStringLiteral("루이까또즈"), QStringLiteral("0"), QStringLiteral("58")},
        {QStringLiteral("59"), QStringLiteral("루이까스텔"), QStringLiteral("0"), QStringLiteral("59")},
        {QStringLiteral("60"), QStringLiteral("에트로"), QStringLiteral("0"), QStringLiteral("60")},
        {QStringLiteral("61"), QStringLiteral("지방시"), QStringLiteral("0"), QStringLiteral("61")},
        {QStringLiteral("62"), QStringLiteral("셀린느"), QStringLiteral("0"), QStringLiteral("62")},
        {QStringLiteral("63"), QStringLiteral("제리로즈로코뉴욕"), QStringLiteral("0"), QStringLiteral("63")},
        {QStringLiteral("64"), QStringLiteral("지방시"), QStringLiteral("0"), QStringLiteral("64")},
    };
    TableShape::InsertRows(connection, Spec(), columns, rows);
}

TDBHashMapList TBrandTable::TolviaSelect(TDBConnection &connection)
{
    return MasterTableSql::OldRows(connection, QStringLiteral("TB_GOOD_BRAND"), QStringLiteral("GOOD_BRAND_USE_YN"), QStringLiteral("GOOD_BRAND_ORDER_NO"));
}
