#pragma once

#include <QString>

// An older product's database file at a real shop's scale, for the conversion benchmark: the
// price list (goods with their price rows, sets, repair and technical items, events and their
// lines) and the long histories (300,000 card exchanges, 300,000 calls, 50,000 pick-up and
// delivery requests) with the message setup. Its tables are those of the conversion tests'
// older fixture, so both read the same columns.
//
// Made once into large-old-shop.db3 beside the large shop (TOLVIA_LARGE_OLD_SHOP when set) and
// kept.
namespace LargeOldShop {
inline constexpr int kGoods = 1000;
inline constexpr int kVanRows = 300000; // every tenth approval is followed by its cancellation
inline constexpr int kCalls = 300000;   // every fiftieth with a number too short to keep
inline constexpr int kRequests = 50000;

// The file, made when missing.
QString Path();
}
