// The rows of a long step screen's grid: only each row's key kept, the rows shown read again.
#include "TempShop.h"
#include "WaitFor.h"

#include "conversion/uConvSteps.h"
#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

constexpr int kGarments = 50000;

void exec(const QString &sql)
{
    TDBConnection c;
    c.DBOpen();
    QueryRunner::Exec(c, sql);
}

// The garments' step as its screen lists them: page after page appended.
void fill(TConvRowsModel &model, const TConvStep &step)
{
    model.SetRereads(step.Pages);
    TDBConnection c;
    c.DBOpen();
    TDBHashMap last;
    qint64 read = 0;
    while (true) {
        const TDBHashMapList page = step.Pages(c, read == 0 ? nullptr : &last, read, 5000);
        for (const TDBHashMap &row : page)
            model.Append(row);
        read += page.size();
        if (page.size() < 5000)
            break;
        last = page.last();
    }
    model.ShowAppended();
}

int column(const TConvStep &step, const char *key)
{
    for (int c = 0; c < step.Columns.size(); ++c)
        if (step.Columns[c].Key == QLatin1String(key))
            return c;
    return -1;
}

} // namespace

class ConvRowsModel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every other key, so that a row's place and its key differ.
        exec(QStringLiteral("With Recursive n(i) As (Select 1 Union All Select i + 1 From n Where i < %1) "
                            "Insert Into Tb_Laundry_Good (Idx, Laundry_Idx, Good_Name, Laundry_Status, Recv_Date, Recv_Time) "
                            "Select 2 * i, 1 + i / 3, '와이셔츠 ' || i, '00', '2026-01-01', '2026-01-01 10:00:00.000' From n")
                 .arg(kGarments));
        step = FindConvStep(QStringLiteral("fLaundryGoodConv"));
        ASSERT_NE(step, nullptr);
        ASSERT_TRUE(step->ByKey);
        name = column(*step, "Good_Name");
        ASSERT_GE(name, 0);
    }

    TempShop shop;
    const TConvStep *step = nullptr;
    int name = -1;
};

TEST_F(ConvRowsModel, KeepsOnlyTheKeysAndReadsTheRowsShownAgain)
{
    TConvRowsModel model(step->Columns);
    fill(model, *step);
    ASSERT_EQ(model.rowCount(), kGarments);
    // A key a row and a few blocks of rows read again: far less than the rows' texts.
    EXPECT_LT(model.HeldBytes(), qint64(kGarments) * 16 + 1024 * 1024) << "the grid holds the rows' texts";
    for (const int row : {0, 1, 255, 256, 9999, kGarments - 1}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(model.index(row, name).data().toString(), QStringLiteral("와이셔츠 %1").arg(row + 1));
        EXPECT_EQ(model.index(row, column(*step, "Idx")).data().toString(), QString::number(2 * (row + 1)));
    }
    // Reading through every row keeps no more than a few blocks.
    for (int row = 0; row < kGarments; row += 100)
        model.index(row, name).data();
    EXPECT_LT(model.HeldBytes(), qint64(kGarments) * 16 + 1024 * 1024);
    // A row gone from the table since shows empty; its neighbours as they are.
    exec(QStringLiteral("Delete From Tb_Laundry_Good Where Idx = %1").arg(2 * 15001));
    TConvRowsModel again(step->Columns);
    fill(again, *step);
    exec(QStringLiteral("Delete From Tb_Laundry_Good Where Idx = %1").arg(2 * 15003));
    EXPECT_EQ(again.rowCount(), kGarments - 1);
    EXPECT_EQ(again.index(15000, name).data().toString(), QStringLiteral("와이셔츠 15002"));
    EXPECT_EQ(again.index(15001, name).data().toString(), QString());
    EXPECT_EQ(again.index(15002, name).data().toString(), QStringLiteral("와이셔츠 15004"));
}

TEST_F(ConvRowsModel, APaintAsksForItsRowsAndIsToldWhenTheyAreRead)
{
    TConvRowsModel model(step->Columns);
    fill(model, *step);
    QList<std::pair<int, int>> changed; // the rows of each change told
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex &from, const QModelIndex &to) { changed << std::pair(from.row(), to.row()); });
    model.SetPainting(true);
    EXPECT_EQ(model.index(12345, name).data().toString(), QString()) << "a paint waited for a read";
    model.SetPainting(false);
    ASSERT_TRUE(WaitFor([&] { return changed.count() > 0; }, 5000));
    EXPECT_LE(changed.first().first, 12345);
    EXPECT_GE(changed.first().second, 12345);
    model.SetPainting(true);
    EXPECT_EQ(model.index(12345, name).data().toString(), QStringLiteral("와이셔츠 12346")) << "read once asked";
    model.SetPainting(false);
    // A clearing before the read comes drops what was asked.
    model.SetPainting(true);
    model.index(2, name).data();
    model.SetPainting(false);
    model.Clear();
    changed.clear();
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 0);
}
