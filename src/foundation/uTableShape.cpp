#include "uTableShape.h"

#include "uDBConnection.h"
#include "uQueryRunner.h"
#include "uSyncDataTable.h"
#include "uTolviaError.h"

#include <QJsonObject>

namespace {

const QString kRegTime = QStringLiteral("Reg_Time");
const QString kModifyTime = QStringLiteral("Modify_Time");

QString buildInsertSql(const TTableSpec &spec, const TDBHashMap &parameter)
{
    QString sql = FormatSql(QStringLiteral(" %1").arg(spec.InsertVerb))
                  + FormatSql(QStringLiteral("Into %1(").arg(spec.Table));
    QString values = FormatSql(QStringLiteral(" Values("));
    bool first = true;
    for (const TTableColumn &column : spec.Columns) {
        const QString comma = first ? QString() : QStringLiteral(",");
        sql += FormatSql(comma + column.Name);
        QString value;
        if (column.Name == spec.GeneratedKey && !parameter.ContainsKey(column.Name))
            value = QStringLiteral("null");
        else if ((column.Name == kRegTime || column.Name == kModifyTime) && !parameter.ContainsKey(column.Name))
            value = QStringLiteral("datetime('now', 'localtime')");
        else
            value = u':' + column.Name;
        values += FormatSql(comma + value);
        first = false;
    }
    return sql + FormatSql(QStringLiteral(" )")) + values + FormatSql(QStringLiteral(" )"));
}

} // namespace

bool TTableSpec::HasColumn(const QString &name) const
{
    for (const TTableColumn &column : Columns) {
        if (column.Name == name)
            return true;
    }
    return false;
}

TColumnKind TTableSpec::KindOf(const QString &name) const
{
    for (const TTableColumn &column : Columns) {
        if (column.Name == name)
            return column.Kind;
    }
    return TColumnKind::Text;
}

QString TableShape::SelectSql(const TTableSpec &spec, const TDBHashMap &parameter)
{
    QString sql = FormatSql(QStringLiteral(" Select *")) + FormatSql(QStringLiteral("From %1").arg(spec.Table));
    for (const QString &filter : spec.Filters) {
        if (parameter.ContainsKey(filter))
            sql += FormatSql(QStringLiteral("#And %1 = :%1").arg(filter));
    }
    if (!spec.OrderBy.isEmpty())
        sql += FormatSql(QStringLiteral("Order by %1").arg(spec.OrderBy));
    if (spec.Paging && parameter.ContainsKey(QStringLiteral("Limit"))) {
        sql += FormatSql(QStringLiteral("Limit :Limit"));
        sql += FormatSql(QStringLiteral("Offset :Offset"));
    }
    return sql;
}

QString TableShape::InsertSql(const TTableSpec &spec, const TDBHashMap &parameter)
{
    // Only a missing key or time changes the text.
    const QByteArray pattern = QByteArray(parameter.ContainsKey(spec.GeneratedKey) ? "k" : "-")
                               + (parameter.ContainsKey(kRegTime) ? "r" : "-") + (parameter.ContainsKey(kModifyTime) ? "m" : "-");
    return spec.InsertTexts.Get(pattern, [&] { return buildInsertSql(spec, parameter); });
}

QString TableShape::UpdateSql(const TTableSpec &spec, const TDBHashMap &parameter)
{
    QString sql = FormatSql(QStringLiteral(" Update %1").arg(spec.Table));
    for (const TTableColumn &column : spec.Columns) {
        if (spec.UpdateKeys.contains(column.Name))
            continue;
        if (parameter.ContainsKey(column.Name))
            sql += FormatSql(QStringLiteral("#Set ,%1 = :%1").arg(column.Name));
        else if (column.Name == kModifyTime)
            sql += FormatSql(QStringLiteral("#Set ,%1 = datetime('now', 'localtime')").arg(column.Name));
    }
    for (const QString &key : spec.UpdateKeys) {
        if (parameter.ContainsKey(key))
            sql += FormatSql(QStringLiteral("#And %1 = :%1").arg(key));
    }
    return sql;
}

QString TableShape::DeleteSql(const TTableSpec &spec, const TDBHashMap &parameter)
{
    QString sql = FormatSql(QStringLiteral(" Delete")) + FormatSql(QStringLiteral("From %1").arg(spec.Table));
    for (const QString &key : spec.DeleteKeys) {
        if (parameter.ContainsKey(key))
            sql += FormatSql(QStringLiteral("#And %1 = :%1").arg(key));
    }
    return sql;
}

void TableShape::Journal(TDBConnection &connection, const TTableSpec &spec, const QString &jobCode, const TDBHashMap &map)
{
    if (!spec.TableDiv.isEmpty() && connection.Journalled())
        TSyncDataTable::Insert(connection, spec.TableDiv, jobCode, map.ToJsonString());
}

TDBHashMapList TableShape::Select(TDBConnection &connection, const TTableSpec &spec, const TDBHashMap &parameter)
{
    return QueryRunner::Rows(connection, SelectSql(spec, parameter), parameter);
}

void TableShape::Insert(TDBConnection &connection, const TTableSpec &spec, TDBHashMap &parameter)
{
    const bool modifyTime = spec.HasColumn(kModifyTime) && !parameter.ContainsKey(kModifyTime);
    const bool regTime = spec.HasColumn(kRegTime) && !parameter.ContainsKey(kRegTime);
    const QString now = modifyTime || regTime ? QueryRunner::NowText() : QString();
    if (modifyTime)
        parameter.Add(kModifyTime, now);
    if (regTime)
        parameter.Add(kRegTime, now);
    QueryRunner::Exec(connection, InsertSql(spec, parameter), parameter);
    if (!spec.GeneratedKey.isEmpty() && spec.HasColumn(spec.GeneratedKey))
        parameter.Add(spec.GeneratedKey, connection.GetLastIncrementValue());
    Journal(connection, spec, JobCode::Insert, parameter);
}

TBulkInsert TableShape::BulkInsert(TDBConnection &connection, const TTableSpec &spec)
{
    // Insert names every column: a row must name each one but the generated key, and the times
    // it lacks are set to now first.
    QList<TBulkColumn> columns;
    for (const TTableColumn &column : spec.Columns)
        columns.append({column.Name, QStringLiteral("?"), false, column.Name != spec.GeneratedKey});
    QStringList times;
    for (const QString &time : {kModifyTime, kRegTime})
        if (spec.HasColumn(time))
            times << time;
    const bool key = !spec.GeneratedKey.isEmpty() && spec.HasColumn(spec.GeneratedKey);
    return TBulkInsert(connection, spec.Table, columns, spec.TableDiv, key ? spec.GeneratedKey : QString(), times, spec.InsertVerb);
}

void TableShape::Update(TDBConnection &connection, const TTableSpec &spec, TDBHashMap &parameter)
{
    if (spec.HasColumn(kModifyTime) && !parameter.ContainsKey(kModifyTime))
        parameter.Add(kModifyTime, QueryRunner::NowText());
    QueryRunner::Exec(connection, UpdateSql(spec, parameter), parameter);
    Journal(connection, spec, JobCode::Update, parameter);
}

void TableShape::Delete(TDBConnection &connection, const TTableSpec &spec, const TDBHashMap &parameter)
{
    QueryRunner::Exec(connection, DeleteSql(spec, parameter), parameter);
    Journal(connection, spec, JobCode::Delete, parameter);
}

int TableShape::Count(TDBConnection &connection, const TTableSpec &spec, const TDBHashMap &parameter)
{
    QString sql = FormatSql(QStringLiteral(" Select Count(*) as Cnt")) + FormatSql(QStringLiteral("From %1").arg(spec.Table));
    for (const QString &filter : spec.Filters) {
        if (parameter.ContainsKey(filter))
            sql += FormatSql(QStringLiteral("#And %1 = :%1").arg(filter));
    }
    return int(variantText::toInt(QueryRunner::Scalar(connection, sql, parameter)));
}

int TableShape::MaxSortSeq(TDBConnection &connection, const TTableSpec &spec, const TDBHashMap &parameter)
{
    const QString sql = FormatSql(QStringLiteral(" Select Max(Sort_Seq) as Sort_Seq"))
                        + FormatSql(QStringLiteral("From %1").arg(spec.Table));
    const QVariant value = QueryRunner::Scalar(connection, sql, parameter);
    return variantText::isNull(value) ? 0 : int(variantText::toInt(value));
}

QVariant TableShape::JsonColumnValue(const TTableColumn &column, const QJsonValue &value)
{
    switch (column.Kind) {
    case TColumnKind::Integer: return JsonIntValue(value, column.Name);
    case TColumnKind::Real: return JsonFloatValue(value, column.Name);
    case TColumnKind::Text: return JsonStringValue(value, column.Name);
    }
    return QVariant();
}

void TableShape::JsonToMap(const TTableSpec &spec, const QJsonObject &row, TDBHashMap &map)
{
    JsonToMap(spec, row, map, JsonColumnValue);
}

void TableShape::JsonToMap(const TTableSpec &spec, const QJsonObject &row, TDBHashMap &map, TJsonColumnReader reader)
{
    if (!map.IsEmpty()) {
        for (const TTableColumn &column : spec.Columns) {
            const QVariant value = reader(column, row.value(column.Name));
            if (value.isValid())
                map.Add(column.Name, value);
        }
        return;
    }
    // A restore reads millions of rows of the same few shapes: the row's members are taken as
    // they come, and the rows that hold the same columns share one key list.
    const std::shared_ptr<const QHash<QString, int>> places = spec.ColumnPlaces.Get(QByteArray(), [&] {
        auto byName = std::make_shared<QHash<QString, int>>();
        for (qsizetype i = 0; i < spec.Columns.size(); ++i)
            byName->insert(spec.Columns[i].Name, int(i));
        return std::shared_ptr<const QHash<QString, int>>(std::move(byName));
    });
    QByteArray pattern(spec.Columns.size(), '-');
    QVariantList byPlace(spec.Columns.size());
    for (auto member = row.constBegin(); member != row.constEnd(); ++member) {
        const int place = places->value(member.key(), -1);
        if (place < 0)
            continue;
        QVariant value = reader(spec.Columns[place], member.value());
        if (value.isValid()) {
            pattern[place] = 'v';
            byPlace[place] = std::move(value);
        }
    }
    QVariantList values;
    values.reserve(spec.Columns.size());
    for (qsizetype i = 0; i < spec.Columns.size(); ++i) {
        if (pattern[i] == 'v')
            values.append(std::move(byPlace[i]));
    }
    const std::shared_ptr<const TDBHashMapKeys> keys = spec.JsonKeys.Get(pattern, [&] {
        QStringList names;
        for (qsizetype i = 0; i < spec.Columns.size(); ++i) {
            if (pattern[i] == 'v')
                names.append(spec.Columns[i].Name);
        }
        return TDBHashMapKeys::Make(names);
    });
    map = TDBHashMap(keys, std::move(values));
}

void TableShape::InsertRows(TDBConnection &connection, const TTableSpec &spec, const QStringList &columns,
                const QList<QStringList> &rows)
{
    TDBHashMap map;
    for (const QStringList &row : rows) {
        if (row.size() != columns.size())
            throw TolviaError(QStringLiteral("%1: first-run row of %2 values for %3 columns")
                                  .arg(spec.Table).arg(row.size()).arg(columns.size()));
        map.Clear();
        for (int i = 0; i < columns.size(); ++i) {
            switch (spec.KindOf(columns[i])) {
            case TColumnKind::Integer: map.Add(columns[i], row[i].toLongLong()); break;
            case TColumnKind::Real: map.Add(columns[i], row[i].toDouble()); break;
            case TColumnKind::Text: map.Add(columns[i], row[i]); break;
            }
        }
        if (spec.HasColumn(QStringLiteral("Modify_Id")))
            map.Add(QStringLiteral("Modify_Id"), QStringLiteral("admin"));
        Insert(connection, spec, map);
    }
}

