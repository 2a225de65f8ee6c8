#pragma once

#include <Qt>

// What a list model tells a grid's workbook beyond its shown texts.
namespace GridValueRole {

// A column the screen shows in two lines whose second line is a value of its own (the customer
// number under the name): the header answers this role with the caption of the workbook column
// that follows the column ("고객번호"), each cell with that value. The column itself is written
// with its cell's value (EditRole), without the second line.
inline constexpr int SecondPart = Qt::UserRole + 0x4C0;

// The number format the workbook gives the column's numbers (the header answers it: "#,##0%"
// for a rate); none: plain numbers.
inline constexpr int NumberFormat = Qt::UserRole + 0x4C1;
// The format of a rate of whole percents, written as its fraction (WorkbookValue).
inline constexpr const char *kRateFormat = "#,##0%";

// The value a cell is written with where it differs from its EditRole (a rate held in whole
// percents, 40, is the fraction 0.4 its percent format shows as "40%"); none: its EditRole.
inline constexpr int WorkbookValue = Qt::UserRole + 0x4C2;

} // namespace GridValueRole
