// The cost of the data-access layer beside SQLite itself, on one file:
// a row by key and a 5,000-row range, through TDBConnection and through the C API.
#include "foundation/uDBConnection.h"
#include "foundation/uDataModule.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// Times the same primary-key query two ways on one generated SQLite file. main calls makeFile
// first, because it fills the file and sets gFile, the path both sides read. The BM_ functions
// only pass a query and its key bounds to rawRows or layerRows, which hold the timed loops. The
// raw side keeps one handle open across iterations, while the layer side constructs and opens a
// TDBConnection inside each one.
QString gFile;

void makeFile()
{
    // Static, so the directory outlasts this call and is removed only at program exit, after the
    // benchmarks have read the file.
    static QTemporaryDir dir;
    gFile = dir.filePath("bench.db3");
    if (QFile::exists(gFile))
        return;
    sqlite3 *db = nullptr;
    sqlite3_open(gFile.toUtf8().constData(), &db);
    // BEGIN stays open until the COMMIT below, so 50,000 inserts share one transaction instead of
    // committing one by one.
    sqlite3_exec(db, "CREATE TABLE T (Idx integer primary key, Name varchar(50), Phone varchar(20), Amt integer,"
                     " Reg_Time varchar(23)); BEGIN;", nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO T VALUES (?, ?, ?, ?, ?)", -1, &insert, nullptr);
    for (int i = 1; i <= 50000; ++i) {
        sqlite3_bind_int(insert, 1, i);
        sqlite3_bind_text(insert, 2, "홍길동", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 3, "010-1234-5678", -1, SQLITE_STATIC);
        sqlite3_bind_int(insert, 4, i * 10);
        sqlite3_bind_text(insert, 5, "2026-12-16 10:11:12.123", -1, SQLITE_STATIC);
        sqlite3_step(insert);
        // A stepped statement must be reset before the next pass can bind new values to it.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void rawRows(benchmark::State &state, const char *sql, int from, int to)
{
    sqlite3 *db = nullptr;
    sqlite3_open(gFile.toUtf8().constData(), &db);
    for (auto _ : state) {
        sqlite3_stmt *statement = nullptr;
        // Preparing inside the loop puts the compiling of the SQL into every measured iteration.
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        sqlite3_bind_int(statement, 1, from);
        sqlite3_bind_int(statement, 2, to);
        int rows = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            // Reading each column as text makes SQLite convert the integers too, so Idx 777
            // arrives as "777".
            for (int c = 0; c < sqlite3_column_count(statement); ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
            ++rows;
        }
        sqlite3_finalize(statement);
        benchmark::DoNotOptimize(rows);
    }
    sqlite3_close(db);
}

void layerRows(benchmark::State &state, const char *sql, int from, int to)
{
    TConnectionDefinition definition;
    definition.Database = gFile;
    TfDataModule::RegisterDefinition(definition);
    for (auto _ : state) {
        TDBConnection connection;
        connection.DBOpen();
        const TDBHashMapList rows = QueryRunner::Rows(connection, QString::fromUtf8(sql), {{"A", from}, {"B", to}});
        benchmark::DoNotOptimize(rows.size());
    }
}

const char *kRawRange = "SELECT * FROM T WHERE Idx BETWEEN ? AND ?";
const char *kLayerRange = "Select * From T Where Idx Between :A And :B";

void BM_RawOneRow(benchmark::State &state) { rawRows(state, kRawRange, 777, 777); }
void BM_LayerOneRow(benchmark::State &state) { layerRows(state, kLayerRange, 777, 777); }
// BETWEEN includes both ends, so 10000 to 14999 gives 5,000 rows, and 777 to 777 gives one.
void BM_RawRange5000(benchmark::State &state) { rawRows(state, kRawRange, 10000, 14999); }
void BM_LayerRange5000(benchmark::State &state) { layerRows(state, kLayerRange, 10000, 14999); }

} // namespace

BENCHMARK(BM_RawOneRow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayerOneRow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawRange5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayerRange5000)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    makeFile();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Runs after the last benchmark, while the application object still exists.
    TfDataModule::CloseManager();
    return 0;
}
