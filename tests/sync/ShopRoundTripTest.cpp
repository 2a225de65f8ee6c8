#include "ShopRoundTrip.h"

#include <gtest/gtest.h>

#include <iostream>

// The shop written through the program's own operations, uploaded by its upload thread to a
// service that keeps it, restored into a new shop folder by its restore: every table the same,
// row by row and column by column.
TEST(ShopRoundTrip, EveryJournalledTableComesBackRowByRowAsItWasWritten)
{
    ShopRoundTrip trip;
    trip.WriteFirstShop([] { ShopWrites::Write(); });
    ASSERT_NO_FATAL_FAILURE(trip.Upload());
    ASSERT_NO_FATAL_FAILURE(trip.RestoreIntoNewShop());
    QMap<QString, int> rows;
    const QStringList differences = trip.Differences(&rows);
    EXPECT_TRUE(differences.isEmpty()) << differences.join(u'\n').toStdString();
    for (auto it = rows.cbegin(); it != rows.cend(); ++it)
        std::cout << it.key().toStdString() << " | " << ShopWrites::HowWritten().value(it.key()).toStdString() << " | "
                  << it.value() << '\n';
}

// A shop converted from the older product by every step that journals, uploaded and restored:
// every table the conversion writes comes back row by row, and the table codes it journals are
// those the round trip's list says it writes.
TEST(ShopRoundTrip, EveryTableTheConversionWritesComesBackRowByRow)
{
    ShopRoundTrip trip;
    QStringList journalled;
    trip.WriteFirstShop([&journalled] { ShopWrites::Convert(&journalled); });
    QStringList listed;
    for (auto it = ShopWrites::HowWritten().cbegin(); it != ShopWrites::HowWritten().cend(); ++it) {
        if (it.value().contains(QStringLiteral("converted (")))
            listed << it.key();
    }
    EXPECT_EQ(journalled.join(u' ').toStdString(), listed.join(u' ').toStdString());
    ASSERT_NO_FATAL_FAILURE(trip.Upload());
    ASSERT_NO_FATAL_FAILURE(trip.RestoreIntoNewShop());
    QMap<QString, int> rows;
    const QStringList differences = trip.Differences(&rows, false);
    EXPECT_TRUE(differences.isEmpty()) << differences.join(u'\n').toStdString();
    for (const QString &code : std::as_const(journalled)) {
        EXPECT_GT(rows.value(code), 0) << code.toStdString() << " has no converted rows";
        std::cout << code.toStdString() << " | " << rows.value(code) << '\n';
    }
}
