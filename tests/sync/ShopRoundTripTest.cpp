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
