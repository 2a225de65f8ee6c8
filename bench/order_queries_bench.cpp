// The counter's heaviest order queries on a large shop, each beside the same statement run
// directly through SQLite on the same file with the same connection settings.
//
// By default the queries are called as a background job calls them (no event loop to keep
// alive, so the connection runs each request itself). With --caller=screen a QCoreApplication
// exists and the queries are called on its thread, as the counter's screens call them: a read
// that takes more than a few milliseconds is then handed to the connection's worker while the
// caller keeps its events running. TOLVIA_BENCH_PRINT_SQL=1 prints each statement measured.
#include "support/BenchCaller.h"
#include "support/Interleaved.h"
#include "support/LargeShop.h"
#include "support/RawSqlite.h"

#include "tables/orders/uLaundryGoodTable.h"
#include "tables/orders/uLaundryProcTable.h"

#include "foundation/uDBConnection.h"
#include "foundation/uDataModule.h"
#include "foundation/uParams.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <iostream>
#include <string>

namespace {

QString gShopPath;

void layer(benchmark::State &state, const std::function<qsizetype(TDBConnection &)> &query)
{
    // One run first, not timed, as the anchor runs the query once to capture its statement: both
    // are then timed on a file already read and a statement already prepared.
    {
        TDBConnection connection;
        connection.DBOpen();
        benchmark::DoNotOptimize(query(connection));
    }
    qsizetype rows = 0;
    for (auto _ : state) {
        TDBConnection connection;
        connection.DBOpen();
        rows = query(connection);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

const TDBHashMap kMonth{{"Cancel_YN", 0}, {"Fr_Date", "2024-06-01"}, {"To_Date", "2024-06-30"},
                        {"Laundry_Status", "\"00\",\"01\",\"02\",\"03\",\"04\",\"06\""}};
const TDBHashMap kTag{{"Search_Date", "2024-06-14"}, {"Tag_UserId", "admin"}, {"Tag_No", "77"}, {"Tag_Div", 0}, {"Tag_Brn", ""}};
const TDBHashMap kCustomer{{"Customer_Id", 4242}};
// The customer of the large shop with the most unpaid lines.
const TDBHashMap kDebtor{{"Customer_Id", 2155}};
const TDBHashMap kTagSearch{{"Cancel_YN", 0}, {"Tag_No", "\"101\""}};
// Everything due by the shop's last day: the completion and release screens' open lists.
const TDBHashMap kDue{{"Out_Schedule_Date", "2024-12-31"}};

struct Query {
    const char *name;
    std::function<qsizetype(TDBConnection &)> run;
};

const Query kQueries[] = {
    {"SearchList_Month", [](TDBConnection &c) { return TLaundryProcTable::SearchList(c, kMonth, {}).size(); }},
    {"SearchList_Tag", [](TDBConnection &c) { return TLaundryProcTable::SearchList(c, kTagSearch, {}).size(); }},
    {"TagNoDupCheck", [](TDBConnection &c) { return qsizetype(TLaundryGoodTable::TagNoDupCheck(c, kTag)); }},
    {"SelectNotOutList_Customer", [](TDBConnection &c) { return TLaundryProcTable::SelectNotOutList(c, kCustomer).size(); }},
    {"SelectNotOutList_Garments", [](TDBConnection &c) { return TLaundryGoodTable::SelectNotOutList(c, kCustomer).size(); }},
    {"SelectOutStandingAmtList", [](TDBConnection &c) { return TLaundryProcTable::SelectOutStandingAmtList(c, kDebtor, 0).size(); }},
    {"SelectInComplate_Due", [](TDBConnection &c) { return TLaundryProcTable::SelectInComplate(c, kDue).size(); }},
    {"SelectNotOutList_Due", [](TDBConnection &c) { return TLaundryProcTable::SelectNotOutList(c, kDue).size(); }},
    {"VerifyOutStandingAmt", [](TDBConnection &c) { return TLaundryProcTable::VerifyOutStandingAmt(c).size(); }},
    {"VerifyStayCount", [](TDBConnection &c) { return TLaundryProcTable::VerifyStayCount(c).size(); }},
};

} // namespace

int main(int argc, char **argv)
{
    const BenchCaller caller(argc, argv, "longer reads handed to the worker");

    QTemporaryDir home;
    qputenv("TOLVIA_HOME", QFile::encodeName(home.path()));
    InitParams();
    const QString templatePath = qEnvironmentVariable("TOLVIA_TEMPLATE_DB", QStringLiteral(TOLVIA_TEMPLATE_DB_DEFAULT));
    try {
        gShopPath = LargeShop::Path(templatePath);
    } catch (const std::exception &e) {
        std::cerr << "large shop: " << e.what() << '\n';
        return 1;
    }
    TConnectionDefinition definition;
    definition.Database = gShopPath;
    TfDataModule::RegisterDefinition(definition);

    for (const Query &query : kQueries) {
        benchmark::RegisterBenchmark((std::string(query.name) + "/layer").c_str(),
                                     [&query](benchmark::State &s) { layer(s, query.run); })
            ->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark((std::string(query.name) + "/sqlite").c_str(),
                                     [&query](benchmark::State &s) { RawSqlite::Anchor(s, [&query](TDBConnection &c) { query.run(c); }); })
            ->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
    }
    InitializeInterleaved(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RawSqlite::CloseHandles();
    TfDataModule::CloseManager();
    return 0;
}
