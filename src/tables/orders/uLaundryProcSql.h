#pragma once

// The pieces the order tables' query files build their statements of.
#include "uOrderShape.h"

#include "foundation/uDBConnection.h"
#include "foundation/uDBHashMap.h"
#include "foundation/uQueryRunner.h"

#include <QString>
#include <QStringList>

namespace laundryProcSql {

// A condition list whose first member opens with "Where" and the rest with "And".
class Conditions
{
public:
    void add(const QString &condition) { m_items.append(condition); }
    bool isEmpty() const { return m_items.isEmpty(); }
    QString text(const QString &indent = QStringLiteral("  ")) const
    {
        QString sql;
        for (int i = 0; i < m_items.size(); ++i)
            sql += FormatSql(indent + (i == 0 ? QStringLiteral("Where ") : QStringLiteral("  And ")) + m_items[i]);
        return sql;
    }

private:
    QStringList m_items;
};

// Adds "column in (:Key_1, ...)" for a list key that holds a value; the list's values are bound.
// The value is a text of double-quoted values, or a QStringList of the values themselves (a
// typed tag with a quote or a comma in it stays one value).
inline void addList(Conditions &conditions, const TDBHashMap &parameter, TDBHashMap &params, const QString &column,
             const QString &key)
{
    if (!parameter.HasValue(key))
        return;
    const QVariant value = parameter.GetVariant(key);
    const QStringList values = value.typeId() == QMetaType::QStringList
                                   ? value.toStringList()
                                   : OrderSql::QuotedList(key, parameter.GetString(key));
    conditions.add(QStringLiteral("%1 in %2").arg(column, OrderSql::BindList(key, values, params)));
}

} // namespace laundryProcSql
