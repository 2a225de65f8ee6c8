#pragma once

#include <QString>

#include <vector>

// A shop for the benchmarks, made by one generator at two sizes of the same shape. The large one
// is at a real shop's scale: 50,000 customers, 300,000 receptions over eight years, 1,000,000
// garments with their service lines, payments and payment details; the small one a new shop's
// 300 customers with as many receptions and garments for each (1,800 and 6,000) over the same
// years. Beside the ordinary customers each size has kLongHistory regulars of five years, each
// with 500 receptions and 2,000 garments (numbers after the ordinary ones: LongHistoryCustomer).
// Both sit on top of the first-run data a new shop gets (users, settings, codes, devices,
// goods), so that the program can be started and logged into on either.
//
// Each is made once as a whole shop folder (conf/, data/, log/, ...) outside the runnable folder
// and kept: TOLVIA_LARGE_SHOP (TOLVIA_SMALL_SHOP) when set, else large-shop/ (small-shop/) in the
// build folder. Later runs reuse it while it is newer than the template. A person starts the
// program on it with
//   TOLVIA_HOME=<folder> build/stage/tolviaM <launch token>
// and logs in as a first-run user with the first-run password.
namespace LargeShop {
struct Size {
    const char *name; // "large" or "small", as the benchmarks' names show it
    int customers;
    int receptions;
    int garments;
};
inline constexpr Size kLarge{"large", 50000, 300000, 1000000};
inline constexpr Size kSmall{"small", 300, 1800, 6000};
inline constexpr int kCustomers = kLarge.customers;
inline constexpr int kReceptions = kLarge.receptions;
inline constexpr int kGarments = kLarge.garments;
// The regulars of a long history: their count, and the receptions and garments of each.
inline constexpr int kLongHistory = 3;
inline constexpr int kLongHistoryReceptions = 500;
inline constexpr int kLongHistoryGarments = 2000;
inline constexpr const char *kLongHistoryFirstDay = "2020-01-01";
// The customer number of the i-th (from 0) regular of a long history.
inline constexpr int LongHistoryCustomer(const Size &size, int i) { return size.customers + 1 + i; }
// The first and last reception day of a generated shop.
inline constexpr const char *kFirstDay = "2017-01-01";
inline constexpr const char *kLastDay = "2024-12-31";

// The shop folder, made when missing or older than the template.
QString Folder(const QString &templatePath, const Size &size = kLarge);
// Its database file (data/ of the folder).
QString Path(const QString &templatePath, const Size &size = kLarge);

// The sizes a benchmark registers its figures on, from its command line: --shop=small or
// --shop=large for one, both by default. Takes the option out of the arguments.
std::vector<Size> SizesOf(int &argc, char **argv);
}
