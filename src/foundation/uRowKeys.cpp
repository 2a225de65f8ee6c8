#include "uRowKeys.h"

#include <QStringList>

#include <array>
#include <memory>

namespace {

// Whether two keys are written alike: mostly they are the same literal, its text at one place.
bool sameKey(const QString &a, const QString &b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

} // namespace

namespace RowKeys {

TDBHashMap TRow::Map()
{
    // The lists of the last shapes of this thread: a reception writes a dozen in turn, row after row.
    constexpr size_t kKept = 16;
    thread_local std::array<std::shared_ptr<const TDBHashMapKeys>, kKept> kept;
    thread_local size_t next = 0;
    const qsizetype count = m_names.size();
    for (const std::shared_ptr<const TDBHashMapKeys> &keys : kept) {
        if (!keys || keys->Names.size() != count)
            continue;
        qsizetype i = 0;
        while (i < count && sameKey(keys->Names[i], m_names[i]))
            ++i;
        if (i == count)
            return TDBHashMap(keys, std::move(m_values));
    }
    QStringList names(m_names.cbegin(), m_names.cend());
    if (names.removeDuplicates() > 0) {
        // A key named twice keeps its first place and its last value, as Add keeps it; such a
        // list is not kept.
        TDBHashMap map;
        for (qsizetype i = 0; i < count; ++i)
            map.Add(m_names[i], m_values[i]);
        return map;
    }
    std::shared_ptr<const TDBHashMapKeys> keys = TDBHashMapKeys::Make(names);
    kept[next] = keys;
    next = (next + 1) % kKept;
    return TDBHashMap(std::move(keys), std::move(m_values));
}

void AddShared(TDBHashMap &map, const QString &key, const QVariant &value)
{
    const std::shared_ptr<const TDBHashMapKeys> &from = map.KeyList();
    if (!from || from.use_count() < 2 || map.ContainsKey(key)) {
        map.Add(key, value);
        return;
    }
    // The lists extended last on this thread, each held with the list it came from, so that
    // neither can be freed and another made at its address meanwhile.
    struct Extended {
        std::shared_ptr<const TDBHashMapKeys> from;
        QString key;
        std::shared_ptr<const TDBHashMapKeys> keys;
    };
    constexpr size_t kKept = 16;
    thread_local std::array<Extended, kKept> kept;
    thread_local size_t next = 0;
    const Extended *found = nullptr;
    for (const Extended &e : kept) {
        if (e.from == from && sameKey(e.key, key)) {
            found = &e;
            break;
        }
    }
    if (!found) {
        QStringList names = from->Names;
        names.append(key);
        Extended &fresh = kept[next];
        next = (next + 1) % kKept;
        fresh = Extended{from, key, TDBHashMapKeys::Make(names)};
        found = &fresh;
    }
    map.AppendUnder(found->keys, value);
}

} // namespace RowKeys
