#pragma once

#include <Qt>

// What a list model tells a grid's workbook beyond its shown texts.
namespace GridValueRole {

// A column the screen shows in two lines whose second line is a value of its own (the customer
// number under the name): the header answers this role with the caption of the workbook column
// that follows the column ("고객번호"), each cell with that value. The column itself is written
// with its cell's value (EditRole), without the second line.
inline constexpr int SecondPart = Qt::UserRole + 0x4C0;

} // namespace GridValueRole
