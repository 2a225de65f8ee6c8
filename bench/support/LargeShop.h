#pragma once

#include <QString>

// A shop at a real shop's scale for the benchmarks: 50,000 customers, 300,000 receptions over
// eight years, 1,000,000 garments with their service lines, payments and payment details. The
// file is made once from the template and kept beside it; later runs reuse it.
namespace LargeShop {
inline constexpr int kCustomers = 50000;
inline constexpr int kReceptions = 300000;
inline constexpr int kGarments = 1000000;
// The first and last reception day of the generated shop.
inline constexpr const char *kFirstDay = "2017-01-01";
inline constexpr const char *kLastDay = "2024-12-31";

// Path of the generated database, made when missing or older than the template.
QString Path(const QString &templatePath);
}
