// The shop-wide completion on the small and the large shop (--shop=small or --shop=large for
// one): the due list loaded into the grid model, 500 garments of it completed in one action (on
// the small shop, whose list is shorter, every garment of it), and both together, each beside the same statements
// run directly through SQLite on the same file with the same connection settings.
//
// The completion writes; it runs on a copy of each shop, and between runs (outside the
// measured time) the garments, customers and journal rows it wrote are put back as they were.
// The statements of the raw runs are the ones the layer ran, caught with their values.
// --caller=screen calls the layer as the screen does (see BenchCaller).
#include "support/BenchCaller.h"
#include "support/Interleaved.h"
#include "support/LargeShop.h"
#include "StatementTrace.h"

#include "integrated/completion/uIntrCompleteData.h"
#include "integrated/completion/uIntrGarmentModel.h"

#include "foundation/uDBConnection.h"
#include "foundation/uDataModule.h"
#include "foundation/uParams.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <iostream>
#include <string>
#include <vector>

namespace {

// Everything due from the week before the shop's last day to three days after it: the garments
// received, in process or at the factory, about two thousand.
const QString kFrom = QStringLiteral("2024-12-25");
const QString kTo = QStringLiteral("2025-01-03");
constexpr int kCompleted = 500;
constexpr int kWardrobe = 12;

// The copy of the shop being measured.
QString gCopy;

// Every figure of a shop runs on its copy: the layer's connections and the raw handles.
void useShop(const QString &copy)
{
    gCopy = copy;
    TConnectionDefinition definition;
    definition.Database = copy;
    TfDataModule::RegisterDefinition(definition);
}

sqlite3 *openRaw(bool readOnly)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(gCopy).constData(), &db,
                    (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_busy_timeout(db, 10000);
    sqlite3_exec(db, "PRAGMA journal_mode=TRUNCATE; PRAGMA synchronous=FULL; PRAGMA cache_size=-16384;"
                     " PRAGMA mmap_size=1073741824;", nullptr, nullptr, nullptr);
    return db;
}

void execRaw(sqlite3 *db, const std::string &sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error(message + " in " + sql.substr(0, 200));
    }
}

qint64 stepAll(sqlite3 *db, const std::string &sql)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    qint64 cells = 0;
    const int columns = sqlite3_column_count(statement);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        for (int c = 0; c < columns; ++c)
            cells += sqlite3_column_type(statement, c) == SQLITE_TEXT ? sqlite3_column_bytes(statement, c) > 0
                                                                      : sqlite3_column_int64(statement, c) != 0;
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE)
        throw std::runtime_error(std::string(sqlite3_errmsg(db)) + " in " + sql.substr(0, 200));
    return cells;
}

// What a completion changes, kept before it and written back after it.
class Restore
{
public:
    explicit Restore(const TIntrGarmentModel &model)
    {
        sqlite3 *db = openRaw(true);
        QStringList goods, customers;
        for (const TIntrChosenGarment &g : model.ChosenGarments()) {
            goods << QString::number(g.LaundryGoodIdx);
            customers << QString::number(g.CustomerId);
        }
        m_goods = read(db, "Select Idx, Laundry_Status, Completion_Time, Wardrobe_No, Modify_Time, Modify_Id From"
                           " Tb_Laundry_Good Where Idx in (" + goods.join(u',').toStdString() + ")");
        m_customers = read(db, "Select Id, Complete_Count, Modify_Time, Modify_Id From Tb_Customer Where Id in ("
                                   + customers.join(u',').toStdString() + ")");
        m_journal = std::to_string(stepMax(db));
        sqlite3_close(db);
    }

    void apply() const
    {
        sqlite3 *db = openRaw(false);
        execRaw(db, "PRAGMA synchronous=OFF; BEGIN IMMEDIATE");
        for (const auto &row : m_goods)
            execRaw(db, "Update Tb_Laundry_Good Set Laundry_Status = " + row[1] + ", Completion_Time = " + row[2]
                            + ", Wardrobe_No = " + row[3] + ", Modify_Time = " + row[4] + ", Modify_Id = " + row[5]
                            + " Where Idx = " + row[0]);
        for (const auto &row : m_customers)
            execRaw(db, "Update Tb_Customer Set Complete_Count = " + row[1] + ", Modify_Time = " + row[2]
                            + ", Modify_Id = " + row[3] + " Where Id = " + row[0]);
        execRaw(db, "Delete From Tb_SyncData Where Idx > " + m_journal + "; COMMIT");
        sqlite3_close(db);
    }

private:
    // Each value as an SQL literal, so that it is written back exactly.
    static std::vector<std::vector<std::string>> read(sqlite3 *db, const std::string &sql)
    {
        std::vector<std::vector<std::string>> rows;
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                switch (sqlite3_column_type(statement, c)) {
                case SQLITE_NULL: row.push_back("null"); break;
                case SQLITE_INTEGER: row.push_back(std::to_string(sqlite3_column_int64(statement, c))); break;
                default: {
                    char *quoted = sqlite3_mprintf("%Q", reinterpret_cast<const char *>(sqlite3_column_text(statement, c)));
                    row.push_back(quoted);
                    sqlite3_free(quoted);
                }
                }
            }
            rows.push_back(row);
        }
        sqlite3_finalize(statement);
        return rows;
    }
    static qint64 stepMax(sqlite3 *db)
    {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(db, "Select Ifnull(Max(Idx), 0) From Tb_SyncData", -1, &statement, nullptr);
        const qint64 max = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
        sqlite3_finalize(statement);
        return max;
    }

    std::vector<std::vector<std::string>> m_goods, m_customers;
    std::string m_journal;
};

// The due list with its first 500 garments chosen, as the clerk leaves it before pressing
// "완성처리".
void chooseFirstGarments(TIntrGarmentModel &model)
{
    int garments = 0;
    qint64 last = 0;
    for (int r = 0; r < model.RowCount() && garments <= kCompleted; ++r)
        if (model.Row(r).LaundryGoodIdx != last) {
            last = model.Row(r).LaundryGoodIdx;
            if (++garments <= kCompleted)
                model.ToggleChoiceGroup(r, TIntrGarmentModel::cxGoodName, true);
        }
}

void loadLayer(benchmark::State &state)
{
    TIntrGarmentModel model;
    for (auto _ : state) {
        model.Load(IntrComplete::SelectInComplete(kFrom, kTo));
        benchmark::DoNotOptimize(model.TotalCount());
    }
    state.counters["rows"] = model.RowCount();
    state.counters["garments"] = model.RowCount() ? model.Row(model.RowCount() - 1).Seq : 0;
}

void loadRaw(benchmark::State &state)
{
    const std::string sql = StatementTrace::LastOf([](TDBConnection &) { IntrComplete::SelectInComplete(kFrom, kTo); });
    sqlite3 *db = openRaw(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(stepAll(db, sql));
    sqlite3_close(db);
}

void completeLayer(benchmark::State &state, bool withList)
{
    TIntrGarmentModel model;
    model.Load(IntrComplete::SelectInComplete(kFrom, kTo));
    chooseFirstGarments(model);
    const Restore restore(model);
    for (auto _ : state) {
        if (withList) {
            model.Load(IntrComplete::SelectInComplete(kFrom, kTo));
            chooseFirstGarments(model);
        }
        IntrComplete::UpdateLaundryComplete(model, kWardrobe);
        state.PauseTiming();
        restore.apply();
        state.ResumeTiming();
    }
    state.counters["garments"] = double(model.ChosenGarments().size());
}

void completeRaw(benchmark::State &state, bool withList)
{
    TIntrGarmentModel model;
    model.Load(IntrComplete::SelectInComplete(kFrom, kTo));
    chooseFirstGarments(model);
    const Restore restore(model);
    // The statements of one completion as the layer ran them: BEGIN, per garment its update, the
    // customer read, its update and the journal rows, COMMIT.
    const std::vector<std::string> statements =
        StatementTrace::AllOf([&](TDBConnection &) { IntrComplete::UpdateLaundryComplete(model, kWardrobe); });
    restore.apply();
    const std::string list = StatementTrace::LastOf([](TDBConnection &) { IntrComplete::SelectInComplete(kFrom, kTo); });
    if (qEnvironmentVariableIsSet("TOLVIA_BENCH_PRINT_SQL"))
        for (const std::string &sql : statements)
            std::cerr << sql << "\n";
    sqlite3 *db = openRaw(false);
    for (auto _ : state) {
        if (withList)
            benchmark::DoNotOptimize(stepAll(db, list));
        for (const std::string &sql : statements)
            stepAll(db, sql);
        state.PauseTiming();
        restore.apply();
        state.ResumeTiming();
    }
    sqlite3_close(db);
    state.counters["statements"] = double(statements.size());
}

} // namespace

int main(int argc, char **argv)
{
    const BenchCaller caller(argc, argv, "the list read on the connection's worker while events run");
    const std::vector<LargeShop::Size> sizes = LargeShop::SizesOf(argc, argv);
    QTemporaryDir home;
    qputenv("TOLVIA_HOME", QFile::encodeName(home.path()));
    InitParams();
    gLoginInfo.User_Id = QStringLiteral("admin");
    const QString templatePath = qEnvironmentVariable("TOLVIA_TEMPLATE_DB", QStringLiteral(TOLVIA_TEMPLATE_DB_DEFAULT));
    QTemporaryDir work;
    std::vector<std::pair<std::string, QString>> copies;
    try {
        for (const LargeShop::Size &size : sizes) {
            const QString copy = work.filePath(QStringLiteral("%1-shop-copy.db3").arg(QString::fromLatin1(size.name)));
            if (!QFile::copy(LargeShop::Path(templatePath, size), copy))
                throw std::runtime_error(std::string("cannot copy the ") + size.name + " shop");
            QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
            copies.emplace_back(size.name, copy);
        }
    } catch (const std::exception &e) {
        std::cerr << "shop: " << e.what() << '\n';
        return 1;
    }
    for (const auto &[name, copy] : copies) {
        useShop(copy);
        // Two pooled handles, so that a traced run finds its own and the completion's connection
        // both among the traced ones.
        TDBConnection a, b;
        a.DBOpen();
        b.DBOpen();
    }

    for (const auto &[shop, copy] : copies) {
        const QString file = copy;
        const auto add = [&shop, file](const char *name, const char *kind, void (*run)(benchmark::State &, bool), bool withList) {
            benchmark::RegisterBenchmark((std::string(name) + '/' + shop + '/' + kind).c_str(), [file, run, withList](benchmark::State &s) {
                useShop(file);
                run(s, withList);
            })->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
        };
        add("DueList", "layer", [](benchmark::State &s, bool) { loadLayer(s); }, false);
        add("DueList", "sqlite", [](benchmark::State &s, bool) { loadRaw(s); }, false);
        add("Complete500", "layer", completeLayer, false);
        add("Complete500", "sqlite", completeRaw, false);
        add("DueListAndComplete500", "layer", completeLayer, true);
        add("DueListAndComplete500", "sqlite", completeRaw, true);
    }
    InitializeInterleaved(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    TfDataModule::CloseManager();
    return 0;
}
