#pragma once

#include <QMetaType>

// What the map's readers and its JSON writer both ask of a value's type.
namespace variantText {

inline bool isIntegerType(int typeId)
{
    switch (typeId) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short:
    case QMetaType::SChar: case QMetaType::UChar: case QMetaType::Char:
        return true;
    default:
        return false;
    }
}

} // namespace variantText
