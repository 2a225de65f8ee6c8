#pragma once

#include "foundation/uDBHashMap.h"

#include <QString>

#include <array>
#include <cstddef>
#include <memory>

// The statement texts of the key lists a thread read by lately, found by the list alone without
// looking at a key: a screen reading one record sends the same shared list each time. The lists
// are held, so that no other is made at their address meanwhile; a shared key list never changes.
// A map of no shared list is never kept.
template <std::size_t N>
class TKeyListTexts
{
public:
    const QString *Find(const std::shared_ptr<const TDBHashMapKeys> &keys) const
    {
        if (!keys)
            return nullptr;
        for (const Entry &entry : m_entries) {
            if (entry.keys == keys)
                return &entry.text;
        }
        return nullptr;
    }

    void Keep(const std::shared_ptr<const TDBHashMapKeys> &keys, const QString &text)
    {
        if (!keys)
            return;
        m_entries[m_next] = Entry{keys, text};
        m_next = (m_next + 1) % N;
    }

private:
    struct Entry {
        std::shared_ptr<const TDBHashMapKeys> keys;
        QString text;
    };
    std::array<Entry, N> m_entries;
    std::size_t m_next = 0;
};
