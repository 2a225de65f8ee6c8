/*
 * Describes Tb_Color to the shared table code and supplies the colour operations that need steps
 * of their own. Spec() is the one description from which the update, its journal entry and the
 * initial rows are built, so a column renamed there must also be renamed in the literals further
 * down.
 */
#include "uColorTable.h"

#include "uMasterTableSql.h"
#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uSyncDataTable.h"
#include "foundation/uTableShape.h"

#include <QJsonObject>

const TTableSpec &TColorTable::Spec()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const TTableSpec spec = [] {
        TTableSpec s;
        s.Table = QStringLiteral("Tb_Color");
        s.TableDiv = TableDiv::Color;
        s.Columns = {
            {QStringLiteral("Idx"), TColumnKind::Integer}, {QStringLiteral("Color"), TColumnKind::Text}, {QStringLiteral("Color_Name"), TColumnKind::Text},
            {QStringLiteral("Reg_Time"), TColumnKind::Text}, {QStringLiteral("Modify_Time"), TColumnKind::Text}, {QStringLiteral("Modify_Id"), TColumnKind::Text},
        };
        s.Filters = {QStringLiteral("Idx")};
        s.OrderBy = QStringLiteral("Idx");
        return s;
    }();
    return spec;
}

// The statement always names its row: an update without Idx fails instead of touching every colour.
void TColorTable::Update(TDBConnection &connection, TDBHashMap &parameter)
{
    // Comes before the text is made and the values are bound, since both work from this map; a
    // Modify_Time given by the caller is kept.
    MasterTableSql::NowIfAbsent(parameter, QStringLiteral("Modify_Time"));
    QString sql = TableShape::UpdateSql(Spec(), parameter);
    // Without Idx in the map the marker :Idx is left with no value to bind, and that is what makes
    // the statement fail.
    if (!parameter.ContainsKey(QStringLiteral("Idx")))
        sql += FormatSql(QStringLiteral("#And Idx = :Idx"));
    QueryRunner::Exec(connection, sql, parameter);
    // Gets the same map once the statement has run, so it sees the Modify_Time filled in above.
    TableShape::Journal(connection, Spec(), JobCode::Update, parameter);
}

void TColorTable::InsertInitialData(TDBConnection &connection)
{
    // Each row below gives its values in this order, as texts even for the Integer column Idx.
    const QStringList columns{QStringLiteral("Idx"), QStringLiteral("Color"), QStringLiteral("Color_Name")};
    // The digits run blue, green, red: 0000f5 is blue 00, green 00, red f5, hence 빨강 (red). Read
    // as RRGGBB it would come out blue.
    const QList<QStringList> rows{
        {QStringLiteral("1"), QStringLiteral("000000"), QStringLiteral("검정")},
        {QStringLiteral("2"), QStringLiteral("ffffff"), QStringLiteral("흰색")},
        {QStringLiteral("3"), QStringLiteral("cce6ff"), QStringLiteral("베이지")},
        {QStringLiteral("4"), QStringLiteral("b2b2b2"), QStringLiteral("회색")},
        {QStringLiteral("5"), QStringLiteral("7f7f7f"), QStringLiteral("진회색")},
        {QStringLiteral("6"), QStringLiteral("00d600"), QStringLiteral("녹색")},
        {QStringLiteral("7"), QStringLiteral("52a300"), QStringLiteral("카키")},
        {QStringLiteral("8"), QStringLiteral("66ff66"), QStringLiteral("연두")},
        {QStringLiteral("9"), QStringLiteral("ff8000"), QStringLiteral("파랑")},
        {QStringLiteral("10"), QStringLiteral("ffcc99"), QStringLiteral("소라")},
        {QStringLiteral("11"), QStringLiteral("a35200"), QStringLiteral("남색")},
        {QStringLiteral("12"), QStringLiteral("d600d6"), QStringLiteral("자주")},
        {QStringLiteral("13"), QStringLiteral("f5007b"), QStringLiteral("보라")},
        {QStringLiteral("14"), QStringLiteral("9999ff"), QStringLiteral("핑크")},
        {QStringLiteral("15"), QStringLiteral("3399ff"), QStringLiteral("오렌지")},
        {QStringLiteral("16"), QStringLiteral("3333ff"), QStringLiteral("다홍")},
        {QStringLiteral("17"), QStringLiteral("0000f5"), QStringLiteral("빨강")},
        {QStringLiteral("18"), QStringLiteral("0000a3"), QStringLiteral("갈색")},
        {QStringLiteral("19"), QStringLiteral("00005c"), QStringLiteral("진갈색")},
        {QStringLiteral("20"), QStringLiteral("66b3ff"), QStringLiteral("살색")},
        {QStringLiteral("21"), QStringLiteral("00ffff"), QStringLiteral("노랑")},
    };
    TableShape::InsertRows(connection, Spec(), columns, rows);
}

// Reads a table that Spec() does not describe, so a change to the columns above leaves this query
// as it is.
TDBHashMapList TColorTable::TolviaSelect(TDBConnection &connection)
{
    return MasterTableSql::OldRows(connection, QStringLiteral("TB_GOOD_COLOR"), QStringLiteral("GOOD_COLOR_USE_YN"), QStringLiteral("GOOD_COLOR_NO"));
}
