/*
 * Ties the brand table to the shared master-table helpers. Spec describes the table as a plain
 * named list whose name column is Brand_Name, InsertInitialData hands that description and the
 * starting names to InsertNamedList, and TolviaSelect reads the rows of the older TB_GOOD_BRAND
 * table. The column name is given both in Spec and in InsertInitialData, so the two have to change
 * together.
 */
#include "uBrandTable.h"

#include "uMasterTableSql.h"
#include "foundation/uDBConnection.h"
#include "foundation/uSyncDataTable.h"
#include "foundation/uTableShape.h"

#include <QJsonObject>

const TTableSpec &TBrandTable::Spec()
{
    // Built on the first call and then shared; C++ makes the initialisation of a local static
    // thread-safe, so the upload and ranking threads could call it too. Callers get a reference
    // that stays valid until the program ends.
    static const TTableSpec spec = MasterTableSql::NamedListSpec(QStringLiteral("Tb_Brand"), TableDiv::Brand, QStringLiteral("Brand_Name"));
    return spec;
}

void TBrandTable::InsertInitialData(TDBConnection &connection)
{
    // The names are data that ends up in the shop's table, not keys of the program; editing the
    // list affects only databases filled afterwards.
    MasterTableSql::InsertNamedList(connection, Spec(), QStringLiteral("Brand_Name"), {
        QStringLiteral("유니클로"),
        QStringLiteral("자라"),
        QStringLiteral("갭"),
        QStringLiteral("H&M"),
        QStringLiteral("망고"),
        QStringLiteral("탑텐"),
        QStringLiteral("스파오"),
        QStringLiteral("포에버"),
        QStringLiteral("에잇세컨즈"),
        QStringLiteral("조프레시"),
        QStringLiteral("노스페이스"),
        QStringLiteral("K2"),
        QStringLiteral("지오다노"),
        QStringLiteral("폴로"),
        QStringLiteral("헤지스"),
        QStringLiteral("코오롱"),
        QStringLiteral("LG패션"),
        QStringLiteral("제일모직"),
        QStringLiteral("빈폴"),
        QStringLiteral("데상트"),
        QStringLiteral("톰보이"),
        QStringLiteral("푸마"),
        QStringLiteral("카파"),
        QStringLiteral("리복"),
        QStringLiteral("아이더"),
        QStringLiteral("미샤"),
        QStringLiteral("HEAD"),
        QStringLiteral("EXR"),
        QStringLiteral("올포유"),
        QStringLiteral("게스"),
        QStringLiteral("매그제이"),
        QStringLiteral("신원"),
        QStringLiteral("올리비아로렌"),
        QStringLiteral("뭉클레어"),
        QStringLiteral("크로커다일"),
        QStringLiteral("올리비아하슬러"),
        QStringLiteral("지이크"),
        QStringLiteral("꼼빠니아"),
        QStringLiteral("행텐"),
        QStringLiteral("아메리칸이글"),
        QStringLiteral("디젤"),
        QStringLiteral("티아이포맨"),
        QStringLiteral("시슬리"),
        QStringLiteral("체이스커트"),
        QStringLiteral("라코스테"),
        QStringLiteral("버버리"),
        QStringLiteral("SJSJ"),
        QStringLiteral("아디다스"),
        QStringLiteral("나이키"),
        QStringLiteral("레노마"),
        QStringLiteral("EnC"),
        QStringLiteral("예쎄"),
        QStringLiteral("본"),
        QStringLiteral("제시뉴욕"),
        QStringLiteral("로가디스"),
        QStringLiteral("페레가모"),
        QStringLiteral("펜디"),
        QStringLiteral("루이까또즈"),
        QStringLiteral("루이까스텔"),
        QStringLiteral("에트로"),
        QStringLiteral("지방시"),
        QStringLiteral("셀린느"),
        QStringLiteral("제리로즈로코뉴욕"),
        QStringLiteral("지방시"),
    });
}

TDBHashMapList TBrandTable::TolviaSelect(TDBConnection &connection)
{
    // The last two arguments name the old table's in-use column and its order column.
    return MasterTableSql::OldRows(connection, QStringLiteral("TB_GOOD_BRAND"), QStringLiteral("GOOD_BRAND_USE_YN"), QStringLiteral("GOOD_BRAND_ORDER_NO"));
}
