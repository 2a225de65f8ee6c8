// The daily business report of a whole year on the small and the large shop (--shop=small or
// --shop=large for one of them), by month and by day: each of its
// six queries beside the same statement run directly through SQLite, and the whole report (the
// six queries and the merge into the periods) as the screen runs it, beside the six statements
// stepped raw one after another.
#include "support/BenchCaller.h"
#include "support/Interleaved.h"
#include "support/LargeShop.h"
#include "support/RawSqlite.h"

#include "statistics/uStatisticQuery.h"
#include "statistics/uStatisticReports.h"

#include "foundation/uDBConnection.h"
#include "foundation/uDataModule.h"
#include "foundation/uOwnConnection.h"
#include "foundation/uParams.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

using StatisticQuery = TDBHashMapList (*)(TDBConnection &, const TDBHashMap &, int);

const TDBHashMap kYear{{"Fr_Date", "2024-01-01"}, {"To_Date", "2024-12-31"}};

struct Query {
    const char *name;
    StatisticQuery run;
};

const Query kQueries[] = {
    {"Statistic01_Payment", &TStatisticQuery::Statistic01_Payment},
    {"Statistic01_PaymentCancel", &TStatisticQuery::Statistic01_PaymentCancel},
    {"Statistic01_Recv", &TStatisticQuery::Statistic01_Recv},
    {"Statistic01_Cancel", &TStatisticQuery::Statistic01_Cancel},
    {"Statistic01_Claim", &TStatisticQuery::Statistic01_Claim},
    {"Statistic01_Release", &TStatisticQuery::Statistic01_Release},
};

void layer(benchmark::State &state, StatisticQuery query, int div)
{
    // One run first, not timed, as the anchor runs the query once to capture its statement: both
    // are then timed on a file already read and a statement already prepared.
    {
        TDBConnection connection;
        connection.DBOpen();
        benchmark::DoNotOptimize(query(connection, kYear, div).size());
    }
    qsizetype rows = 0;
    for (auto _ : state) {
        TDBConnection connection;
        connection.DBOpen();
        rows = query(connection, kYear, div).size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

// The whole report as the screen loads it: its reads side by side, each on a connection of its
// own, then the merge into the periods.
void report(benchmark::State &state, const TStatisticPeriod &period)
{
    qsizetype rows = 0;
    for (auto _ : state) {
        const TDailyReport daily = MakeDailyReport(period, LoadDailyReport(period, QString()));
        rows = daily.Rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

// The same report's reads one after another on one connection, as the tests load it.
void reportInSequence(benchmark::State &state, const TStatisticPeriod &period)
{
    qsizetype rows = 0;
    for (auto _ : state) {
        TDBConnection connection;
        connection.DBOpen();
        const TDailyReport daily = MakeDailyReport(period, LoadDailyReport(connection, period, QString()));
        rows = daily.Rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

// The anchor of both: the report's six statements stepped directly through SQLite, one after
// another.
void reportRaw(benchmark::State &state, int div)
{
    std::vector<std::function<void(TDBConnection &)>> works;
    for (const Query &query : kQueries)
        works.push_back([run = query.run, div](TDBConnection &c) { run(c, kYear, div); });
    RawSqlite::AnchorEach(state, works);
}

// Every figure of a shop runs on its file: the layer's connections and the anchor's handle.
void useShop(const QString &path)
{
    TConnectionDefinition definition;
    definition.Database = path;
    TfDataModule::RegisterDefinition(definition);
}

void registerAll(const std::string &shop, const QString &path)
{
    const struct { const char *name; int div; } kinds[] = {{"ByMonth", 1}, {"ByDay", 0}};
    for (const auto &kind : kinds) {
        const int div = kind.div;
        for (const Query &query : kQueries) {
            const std::string name = std::string(query.name) + '_' + kind.name + '/' + shop;
            const StatisticQuery run = query.run;
            benchmark::RegisterBenchmark((name + "/layer").c_str(), [run, div, path](benchmark::State &s) {
                useShop(path);
                layer(s, run, div);
            })->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->MinTime(kRepetitionSeconds)->ReportAggregatesOnly(true);
            benchmark::RegisterBenchmark((name + "/sqlite").c_str(), [run, div, path](benchmark::State &s) {
                useShop(path);
                RawSqlite::Anchor(s, [run, div](TDBConnection &c) { run(c, kYear, div); });
            })->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->MinTime(kRepetitionSeconds)->ReportAggregatesOnly(true);
        }
    }
    const TStatisticPeriod months = MonthPeriod(2024, 1, 2024, 12);
    const TStatisticPeriod days = DayPeriod(QDate(2024, 1, 1), QDate(2024, 12, 31));
    const struct { const char *name; TStatisticPeriod period; int div; } reports[] = {{"ByMonth", months, 1},
                                                                                     {"ByDay", days, 0}};
    for (const auto &kind : reports) {
        const std::string name = std::string("DailyReport_") + kind.name + '/' + shop;
        const TStatisticPeriod period = kind.period;
        const int div = kind.div;
        benchmark::RegisterBenchmark((name + "/layer").c_str(), [period, path](benchmark::State &s) {
            useShop(path);
            report(s, period);
        })->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->MinTime(kRepetitionSeconds)->ReportAggregatesOnly(true)->UseRealTime();
        benchmark::RegisterBenchmark((name + "/layer_in_sequence").c_str(), [period, path](benchmark::State &s) {
            useShop(path);
            reportInSequence(s, period);
        })->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->MinTime(kRepetitionSeconds)->ReportAggregatesOnly(true)->UseRealTime();
        benchmark::RegisterBenchmark((name + "/sqlite").c_str(), [div, path](benchmark::State &s) {
            useShop(path);
            reportRaw(s, div);
        })
            ->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->MinTime(kRepetitionSeconds)->ReportAggregatesOnly(true)->UseRealTime();
    }
}

} // namespace

int main(int argc, char **argv)
{
    const BenchCaller caller(argc, argv, "longer reads handed to the worker");
    const std::vector<LargeShop::Size> sizes = LargeShop::SizesOf(argc, argv);

    QTemporaryDir home;
    qputenv("TOLVIA_HOME", QFile::encodeName(home.path()));
    InitParams();
    const QString templatePath = qEnvironmentVariable("TOLVIA_TEMPLATE_DB", QStringLiteral(TOLVIA_TEMPLATE_DB_DEFAULT));
    try {
        for (const LargeShop::Size &size : sizes)
            registerAll(size.name, LargeShop::Path(templatePath, size));
    } catch (const std::exception &e) {
        std::cerr << "shop: " << e.what() << '\n';
        return 1;
    }
    InitializeInterleaved(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RawSqlite::CloseHandles();
    TfDataModule::CloseManager();
    return 0;
}
