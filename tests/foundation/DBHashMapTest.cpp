#include "foundation/uDBHashMap.h"

#include <gtest/gtest.h>

TEST(RowMap, GetIntDefGivesTheDefaultForMissingAndNull)
{
    TDBHashMap map;
    EXPECT_EQ(map.GetIntDef("X", 7), 7);
    map.Add("X", QVariant());
    EXPECT_EQ(map.GetIntDef("X", 7), 7);
    map.Add("X", QStringLiteral("12"));
    EXPECT_EQ(map.GetIntDef("X", 7), 12);
    EXPECT_EQ(map.Count(), 1);
}
