#pragma once

#include <QString>

// A shop at a real shop's scale for the benchmarks: 50,000 customers, 300,000 receptions over
// eight years, 1,000,000 garments with their service lines, payments and payment details, on
// top of the first-run data a new shop gets (users, settings, codes, devices, goods), so that
// the program can be started and logged into on it.
//
// It is made once as a whole shop folder (conf/, data/, log/, ...) outside the runnable folder
// and kept: TOLVIA_LARGE_SHOP when set, else large-shop/ in the build folder. Later runs reuse
// it while it is newer than the template. A person starts the program on it with
//   TOLVIA_HOME=<folder> build/stage/tolviaM <launch token>
// and logs in as a first-run user with the first-run password.
namespace LargeShop {
inline constexpr int kCustomers = 50000;
inline constexpr int kReceptions = 300000;
inline constexpr int kGarments = 1000000;
// The first and last reception day of the generated shop.
inline constexpr const char *kFirstDay = "2017-01-01";
inline constexpr const char *kLastDay = "2024-12-31";

// The shop folder, made when missing or older than the template.
QString Folder(const QString &templatePath);
// Its database file (data/ of the folder).
QString Path(const QString &templatePath);
}
