/*
 * Provides what the master tables share: ready-made specs for tables of the same shape, first-run
 * rows, inserts with optional columns, and reads from the older database. The spec builders return
 * a fresh value that the caller can adjust or keep. Statement text is assembled with Lines, which
 * passes each line through FormatSql, and runs through QueryRunner, except for old rows, which go
 * through TOldTolviaConnection.
 */
#include "uMasterTableSql.h"

#include "foundation/uDBConnection.h"
#include "foundation/uOldTolviaConnection.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uTableShape.h"
#include "foundation/uTolviaError.h"

namespace MasterTableSql {

TTableSpec ChargeTableSpec(const QString &table, const QString &tableDiv)
{
    TTableSpec s;
    s.Table = table;
    s.TableDiv = tableDiv;
    s.Columns = {{QStringLiteral("Idx"), TColumnKind::Integer}, {QStringLiteral("Name"), TColumnKind::Text}};
    // The number is padded to two digits, giving Charge01 to Charge09 and then Charge10.
    for (int i = 1; i <= 10; ++i)
        s.Columns.append({QStringLiteral("Charge%1").arg(i, 2, 10, QLatin1Char('0')), TColumnKind::Integer});
    s.Columns += {{QStringLiteral("Sort_Seq"), TColumnKind::Integer}, {QStringLiteral("Reg_Time"), TColumnKind::Text},
                  {QStringLiteral("Modify_Time"), TColumnKind::Text}, {QStringLiteral("Modify_Id"), TColumnKind::Text}};
    s.Filters = {QStringLiteral("Idx")};
    s.OrderBy = QStringLiteral("Sort_Seq");
    return s;
}

TTableSpec NamedListSpec(const QString &table, const QString &tableDiv, const QString &nameColumn)
{
    TTableSpec s;
    s.Table = table;
    s.TableDiv = tableDiv;
    s.Columns = {
        {QStringLiteral("Idx"), TColumnKind::Integer}, {nameColumn, TColumnKind::Text}, {QStringLiteral("Status"), TColumnKind::Integer},
        {QStringLiteral("Sort_Seq"), TColumnKind::Integer}, {QStringLiteral("Reg_Time"), TColumnKind::Text}, {QStringLiteral("Modify_Time"), TColumnKind::Text},
        {QStringLiteral("Modify_Id"), TColumnKind::Text},
    };
    s.Filters = {QStringLiteral("Idx"), QStringLiteral("Status")};
    s.OrderBy = QStringLiteral("Sort_Seq");
    return s;
}

// Idx and Sort_Seq both come from the position in names, counted from 1: the third name gets 3 for
// both, with Status 0. Reordering the names therefore changes their numbers too.
void InsertNamedList(TDBConnection &connection, const TTableSpec &spec, const QString &nameColumn, const QStringList &names)
{
    const QStringList columns{QStringLiteral("Idx"), nameColumn, QStringLiteral("Status"), QStringLiteral("Sort_Seq")};
    QList<QStringList> rows;
    for (int i = 0; i < names.size(); ++i)
        rows.append({QString::number(i + 1), names.at(i), QStringLiteral("0"), QString::number(i + 1)});
    TableShape::InsertRows(connection, spec, columns, rows);
}

QString Lines(std::initializer_list<QString> lines)
{
    QString sql;
    for (const QString &line : lines)
        sql += FormatSql(line);
    return sql;
}

// Tests only whether the key is there: a key holding null counts as present and stays null.
void NowIfAbsent(TDBHashMap &map, const QString &key)
{
    if (!map.ContainsKey(key))
        map.Add(key, QueryRunner::NowText());
}

// Builds a map for each row, marks it as modified by "admin" and hands it to the callback, which
// does the actual insert; nothing is written here otherwise.
void InsertRows(const TTableSpec &spec, const QStringList &columns, const QList<QStringList> &rows,
                const std::function<void(TDBHashMap &)> &insert)
{
    TableShape::ForEachFirstRunRow(spec, columns, rows, [&insert](TDBHashMap &map) {
        map.Add(QStringLiteral("Modify_Id"), QStringLiteral("admin"));
        insert(map);
    });
}

// Inserts a row naming all columns of the spec. A column outside optional always becomes a
// placeholder, so the map must hold a non-null value for it. No journal entry is written here, but
// the map comes back filled in for one.
void InsertOptional(TDBConnection &connection, const TTableSpec &spec, TDBHashMap &parameter, const QStringList &optional,
                    TBoundTime times)
{
    NowIfAbsent(parameter, QStringLiteral("Modify_Time"));
    NowIfAbsent(parameter, QStringLiteral("Reg_Time"));
    // The map receives what the row stores for each optional value it lacks (a time now, any
    // other value null), so that the journal carries the whole row.
    for (const QString &name : optional) {
        // Names the spec does not have are passed over, so one optional list can serve tables with
        // differing columns.
        if (!spec.HasColumn(name) || !variantText::isNull(parameter.GetVariant(name)))
            continue;
        // The first 19 characters are the date and time down to the second, as in yyyy-MM-dd
        // hh:mm:ss; anything finer is cut off.
        if (name.endsWith(QLatin1String("_Time")))
            parameter.Add(name, QueryRunner::NowText().left(19)); // as datetime() stores it
        else if (!parameter.ContainsKey(name))
            parameter.Add(name, QVariant());
    }
    // Nulls stay in the caller's map but not in the bound one, so a null optional value is written
    // as the word null below and needs no placeholder.
    const TDBHashMap bound = parameter.WithoutNulls();
    QStringList names;
    QStringList values;
    for (const TTableColumn &column : spec.Columns) {
        names << column.Name;
        // Time columns are recognised by the ending of their name alone. With ThroughDatetime a
        // given Reg_Time is written as Datetime(:Reg_Time), otherwise as plain :Reg_Time.
        const bool time = column.Name.endsWith(QLatin1String("_Time"));
        if (!optional.contains(column.Name) || bound.ContainsKey(column.Name))
            values << (time && times == TBoundTime::ThroughDatetime ? QStringLiteral("Datetime(:%1)").arg(column.Name)
                                                                    : u':' + column.Name);
        else if (time)
            values << QStringLiteral("datetime('now', 'localtime')");
        else
            values << QStringLiteral("null");
    }
    const QString sql = Lines({QStringLiteral(" Insert"), QStringLiteral("   Into %1(").arg(spec.Table),
                               QStringLiteral("        ") + names.join(QStringLiteral(" ,")), QStringLiteral(" )"),
                               QStringLiteral(" Values("), QStringLiteral("        ") + values.join(QStringLiteral(" ,")),
                               QStringLiteral(" )")});
    QueryRunner::Exec(connection, sql, bound);
}

TDBHashMapList OldRows(TDBConnection &connection, const QString &table, const QString &useFlag,
                       const QString &orderBy)
{
    // For TB_HOT_KEY with HOT_KEY_USE_YN and HOT_KEY_ORDER_NO this selects all columns from
    // OldDatabase.TB_HOT_KEY where HOT_KEY_USE_YN = 'Y', ordered by HOT_KEY_ORDER_NO. An empty
    // flag or order name leaves out its clause. The names are put into the text because SQL cannot
    // bind table or column names.
    QString sql = FormatSql(QStringLiteral(" Select *")) + FormatSql(QStringLiteral("   From OldDatabase.%1").arg(table));
    if (!useFlag.isEmpty())
        sql += FormatSql(QStringLiteral("  Where %1 = 'Y'").arg(useFlag));
    if (!orderBy.isEmpty())
        sql += FormatSql(QStringLiteral("  Order by %1").arg(orderBy));
    return TOldTolviaConnection::SelectOld(connection, sql);
}

} // namespace MasterTableSql
