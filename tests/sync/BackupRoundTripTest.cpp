/*
 * Takes two probe tables through a whole backup and restore: rows are written and journalled in
 * one shop, uploaded by the scheduler to a stub service, then restored from that stub into a
 * second, empty shop and compared. The stub outlives both shops and carries the data between them.
 * Join number and service address are globals, set again after the second TempShop is made.
 */
#include "ProbeTables.h"
#include "RecordingPresenter.h"

#include "BackupServiceStub.h"
#include "TempShop.h"
#include "WaitFor.h"

#include "sync/uDatabaseRestore.h"
#include "sync/uScheduler.h"

#include "foundation/uParams.h"
#include "foundation/uSyncDataTable.h"
#include "foundation/uWriteTransaction.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

int journalCount()
{
    return ProbeTables::Count(QStringLiteral("Select Count(*) From Tb_SyncData"));
}

// Writes both tables through the table shape, as the table classes do: inserts, an update by
// key and a delete, each journalled in the writer's transaction.
void writeShopData()
{
    WriteTransaction::Write([&](TDBConnection &connection) {
        for (const TTableSpec *spec : {&ProbeTables::first(), &ProbeTables::second()}) {
            for (int i = 1; i <= 6; ++i) {
                // Quotes and Hangul in the names test escaping and UTF-8 on the way. Quarters such
                // as 0.25 and 1.5 are exact in binary, so the rates bring no rounding of their
                // own.
                TDBHashMap map{{QStringLiteral("Name"), QStringLiteral("%1 \"이름\" %2").arg(spec->Table).arg(i)},
                               {QStringLiteral("Amount"), i * 1500},
                               {QStringLiteral("Rate"), i / 4.0}};
                TableShape::Insert(connection, *spec, map);
            }
            // The inserts give no Idx; keys 2 here and 5 below count on the rows being numbered
            // from 1.
            TDBHashMap update{{QStringLiteral("Idx"), 2}, {QStringLiteral("Name"), QStringLiteral("고친 이름")},
                              {QStringLiteral("Amount"), 99}};
            TableShape::Update(connection, *spec, update);
            TableShape::Delete(connection, *spec, TDBHashMap{{QStringLiteral("Idx"), 5}});
        }
        return true;
    });
}

void expectSameTable(const TDBHashMapList &restored, const TDBHashMapList &original, const TTableSpec &spec)
{
    // Stops before the loop, which indexes both lists by the same position.
    ASSERT_EQ(restored.size(), original.size()) << spec.Table.toStdString();
    for (qsizetype i = 0; i < restored.size(); ++i) {
        for (const TTableColumn &column : spec.Columns) {
            SCOPED_TRACE(column.Name.toStdString());
            // Compared as text, so a value that returns in another variant type still matches if
            // it reads the same.
            EXPECT_EQ(variantText::toText(restored[i].GetVariant(column.Name)),
                      variantText::toText(original[i].GetVariant(column.Name)));
        }
    }
}

} // namespace

TEST(BackupRoundTrip, UploadedRowsRestoreIntoAnEmptyDatabaseAsTheyWere)
{
    ProbeTables::Register();
    auto first = std::make_unique<TempShop>();
    gLoginInfo.Join_No = QStringLiteral("J0001");
    BackupServiceStub service;
    gInstallConfig.BackupServiceUrl = service.baseUrl();
    ProbeTables::Create();
    writeShopData();
    // Read now, because the first shop is gone when the comparison is made.
    const TDBHashMapList firstTable = ProbeTables::Rows(ProbeTables::first());
    const TDBHashMapList secondTable = ProbeTables::Rows(ProbeTables::second());
    ASSERT_EQ(firstTable.size(), 5);
    // Each table journals 6 inserts, 1 update and 1 delete, so two tables give 16 entries and keep
    // 5 rows each.
    ASSERT_EQ(journalCount(), 16);

    TScheduler scheduler;
    TUploadTiming timing;
    timing.IdleWaitMs = 20;
    scheduler.SetTiming(timing);
    scheduler.ExecuteDBBackup();
    ASSERT_TRUE(WaitFor([] { return journalCount() == 0; }, 15000));
    // The upload thread must end before its shop is removed below.
    scheduler.Stop();
    ASSERT_EQ(service.accepted().size(), size_t(16));

    // A new counter PC: the template database, the same shop, the same service.
    first.reset();
    TempShop second;
    gLoginInfo.Join_No = QStringLiteral("J0001");
    gInstallConfig.BackupServiceUrl = service.baseUrl();
    ProbeTables::Create();
    service.serveUploadedTables();
    // Has to exist before the restore, so that an alert raised there is recorded.
    RecordingPresenter presenter;

    ASSERT_TRUE(TDatabaseRestore(ProbeTables::Steps()).Restore());
    EXPECT_TRUE(gLoginInfo.Restore);
    expectSameTable(ProbeTables::Rows(ProbeTables::first()), firstTable, ProbeTables::first());
    expectSameTable(ProbeTables::Rows(ProbeTables::second()), secondTable, ProbeTables::second());
    // Restored rows must not be journalled, or they would be uploaded again.
    EXPECT_EQ(journalCount(), 0);
    EXPECT_TRUE(presenter.alerts.isEmpty());
    ProbeTables::Unregister();
}
