// Maps bound to statements as the table classes bind them: the places of a key list are learnt
// once per text, and every value still goes to its own parameter.
#include "RaisedMessage.h"
#include "TempShop.h"
#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

TEST(DBConnection, OneKeyListBoundToTextsOfOtherOrdersGivesEachParameterItsOwnValue)
{
    TempShop shop;
    TDBConnection connection;
    connection.DBOpen();
    const auto map = [](const char *a, const char *b) { return TDBHashMap{{QStringLiteral("A"), a}, {QStringLiteral("B"), b}}; };
    const QString ab = QStringLiteral("Select :A || '-' || :B");
    const QString ba = QStringLiteral("Select :B || '-' || :A");
    const QString onlyA = QStringLiteral("Select :A");
    // Each text twice with maps of one key list, the texts taking turns.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(QueryRunner::Scalar(connection, ab, map("1", "2")).toString(), "1-2");
        EXPECT_EQ(QueryRunner::Scalar(connection, ba, map("3", "4")).toString(), "4-3");
        EXPECT_EQ(raisedMessage([&] { QueryRunner::Scalar(connection, onlyA, map("5", "6")); }), "Parameter 'B' not found");
    }
    // A list with one more key after the shorter one was learnt.
    EXPECT_EQ(raisedMessage([&] {
                  QueryRunner::Scalar(connection, ab, {{QStringLiteral("A"), "7"}, {QStringLiteral("B"), "8"}, {QStringLiteral("C"), "9"}});
              }),
              "Parameter 'C' not found");
    EXPECT_EQ(QueryRunner::Scalar(connection, ab, map("x", "y")).toString(), "x-y");
}
