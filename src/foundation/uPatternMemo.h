#pragma once

#include <QByteArray>
#include <QHash>

#include <mutex>

// What a table class works out again and again from the same few shapes of a row (the text
// of an insert, the key list of a restored row), by the pattern of the choices made (one byte
// per column that may or may not be there, say): each worked out once. A table's spec holds
// it; a copy of the spec starts empty, so that a spec changed after copying never meets what
// was worked out for the other.
template <typename Value>
class TPatternMemo
{
public:
    TPatternMemo() = default;
    TPatternMemo(const TPatternMemo &) {}
    TPatternMemo &operator=(const TPatternMemo &)
    {
        std::lock_guard lock(m_guard);
        m_values.clear();
        return *this;
    }

    template <typename Compute>
    Value Get(const QByteArray &pattern, Compute compute) const
    {
        {
            std::lock_guard lock(m_guard);
            const auto it = m_values.constFind(pattern);
            if (it != m_values.constEnd())
                return *it;
        }
        const Value value = compute();
        std::lock_guard lock(m_guard);
        if (m_values.size() >= kCapacity)
            m_values.clear();
        m_values.insert(pattern, value);
        return value;
    }

private:
    static constexpr qsizetype kCapacity = 256;
    mutable std::mutex m_guard;
    mutable QHash<QByteArray, Value> m_values;
};
