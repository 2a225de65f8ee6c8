#pragma once

#include "uBoundedMemo.h"

#include <QByteArray>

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
    TPatternMemo &operator=(const TPatternMemo &) { return *this; }

    template <typename Compute>
    Value Get(const QByteArray &pattern, Compute compute) const
    {
        return m_memo.Get(pattern, compute);
    }

private:
    mutable BoundedMemo<QByteArray, Value> m_memo{256};
};
