#pragma once

#include "uDBHashMap.h"

#include <QString>
#include <QVarLengthArray>
#include <QVariant>

// The key lists of the rows an operation writes again and again in a few shapes (a reception's
// garments, lines and payment details, each holding the optional values its caller gave): the
// rows of one shape share one list, as the maps written out in the code do, so that the layer
// binds them by the places it learnt for that list and the journal writes their keys' text once.
namespace RowKeys {

// A row's keys in their order with their values, each key added once. Map() gives the map under
// the list of the last rows of this thread of the same keys.
class TRow
{
public:
    TRow() { m_values.reserve(48); }
    void Add(const QString &key, const QVariant &value)
    {
        m_names.append(key);
        m_values.append(value);
    }
    void Add(const QString &key, QVariant &&value)
    {
        m_names.append(key);
        m_values.append(std::move(value));
    }
    // Adds the key only when the value is there and not Null (an optional value of the caller).
    void AddIfValue(const QString &key, const QVariant &value)
    {
        if (!variantText::isNull(value))
            Add(key, value);
    }
    TDBHashMap Map();

private:
    QVarLengthArray<QString, 48> m_names;
    QVariantList m_values;
};

// Adds a key the map lacks (a table class's row given its new key) under the map's list with the
// key appended, shared by every map of that list given that key; a key the map holds takes the
// value, as Add does.
void AddShared(TDBHashMap &map, const QString &key, const QVariant &value);

}
