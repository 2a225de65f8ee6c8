#pragma once

#include <QHash>

#include <mutex>

// Remembers the results of a function that depends only on its argument, for the few hundred
// statement texts and result shapes a running program meets; shared by all threads. When full
// it starts again empty, which costs one computation per entry.
template <typename Key, typename Value>
class BoundedMemo
{
public:
    explicit BoundedMemo(qsizetype capacity) : m_capacity(capacity) {}

    template <typename Compute>
    Value Get(const Key &key, Compute compute)
    {
        {
            std::lock_guard lock(m_guard);
            auto it = m_values.constFind(key);
            if (it != m_values.constEnd())
                return *it;
        }
        Value value = compute();
        std::lock_guard lock(m_guard);
        if (m_values.size() >= m_capacity)
            m_values.clear();
        m_values.insert(key, value);
        return value;
    }

private:
    std::mutex m_guard;
    QHash<Key, Value> m_values;
    qsizetype m_capacity;
};
