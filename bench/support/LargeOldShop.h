#pragma once

#include <QString>

// An older product's database file at a real shop's scale, for the conversion benchmark: the
// price list (goods with their price rows, sets, repair and technical items, events and their
// lines), the customer register (50,000 customers with their phones, agreements, details, money
// and visits), 40,000 receptions with 100,000 garments and 130,000 service lines, photos and
// claims, the payment acts with their lines and cancellations, and the long histories (300,000
// card exchanges, 300,000 calls, 50,000 pick-up and delivery requests) with the message setup.
// Its tables are those of the conversion tests' older fixture, so both read the same columns.
//
// Made once into large-old-shop-2.db3 beside the large shop (TOLVIA_LARGE_OLD_SHOP when set) and
// kept; the number in the name goes up when the rows it holds change. TOLVIA_LARGE_OLD_SHOP_RECEPTIONS
// makes a shop of as many receptions in the same shape (their garments, service lines, photos,
// claims and payment lines grow with them; the register and the histories stay), kept in a file
// of its own, large-old-shop-2-r<receptions>.db3. TOLVIA_LARGE_OLD_SHOP_SIZE=large makes the older
// file of the benchmarks' large shop (LargeShop::kLarge): its 50,000 customers with 300,000
// receptions of three or four garments, 1,000,000 garments in all, into large-old-shop-2-large.db3.
namespace LargeOldShop {
inline constexpr int kGoods = 1000;
inline constexpr int kCustomers = 50000;  // every 500th no longer live, every 40th withdrawn
inline constexpr int kReceptions = 40000; // 1 to 4 garments each; four in five paid
inline constexpr int kTopUps = 2000;      // prepaid-balance top-ups, acts without lines
inline constexpr int kVanRows = 300000; // every tenth approval is followed by its cancellation
inline constexpr int kCalls = 300000;   // every fiftieth with a number too short to keep
inline constexpr int kRequests = 50000;

inline constexpr int kLargeReceptions = 300000; // of 1,000,000 garments, as the large shop
inline constexpr int kLargeGarments = 1000000;

// The file is the large shop's older one (TOLVIA_LARGE_OLD_SHOP_SIZE=large).
bool Proportional();
// The receptions of the file Path() gives: kLargeReceptions for the large shop's file, else
// kReceptions unless TOLVIA_LARGE_OLD_SHOP_RECEPTIONS names another number.
int Receptions();

// The file, made when missing.
QString Path();
}
