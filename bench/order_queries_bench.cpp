// The counter's heaviest order queries on the small and the large shop, each beside the same
// statement run directly through SQLite on the same file with the same connection settings.
// --shop=small or --shop=large runs one of them.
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
#include <sqlite3.h>

#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

// A generated shop and the customers its queries ask for.
struct Shop {
    LargeShop::Size size;
    QString path;
    TDBHashMap customer;
    // The customer with the most unpaid lines.
    TDBHashMap debtor;
};

// Every figure of a shop runs on its file: the layer's connections and the anchor's handle.
void useShop(const Shop &shop)
{
    TConnectionDefinition definition;
    definition.Database = shop.path;
    TfDataModule::RegisterDefinition(definition);
}

qint64 firstNumber(const QString &path, const char *sql)
{
    sqlite3_stmt *statement = nullptr;
    qint64 value = 0;
    if (sqlite3_prepare_v2(RawSqlite::Handle(path), sql, -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

Shop shopOf(const QString &templatePath, const LargeShop::Size &size)
{
    Shop shop{size, LargeShop::Path(templatePath, size), {}, {}};
    // The same customer of the large shop as ever; on the small one the one at the same place.
    shop.customer = TDBHashMap{{"Customer_Id", 4242 % size.customers}};
    shop.debtor = TDBHashMap{{"Customer_Id", firstNumber(shop.path, "Select l.Customer_Id From Tb_Laundry_Proc p"
                                                                     " Join Tb_Laundry_Good g On g.Idx = p.Laundry_Good_Idx"
                                                                     " Join Tb_Laundry l On l.Idx = g.Laundry_Idx"
                                                                     " Where p.Iamt = 0 And p.Cancel_YN = 0"
                                                                     " Group By l.Customer_Id Order By Count(*) Desc, 1 Limit 1")}};
    return shop;
}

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
const TDBHashMap kTagSearch{{"Cancel_YN", 0}, {"Tag_No", "\"101\""}};
// Everything due by the shop's last day: the completion and release screens' open lists.
const TDBHashMap kDue{{"Out_Schedule_Date", "2024-12-31"}};

struct Query {
    const char *name;
    std::function<qsizetype(TDBConnection &, const Shop &)> run;
};

const Query kQueries[] = {
    {"SearchList_Month", [](TDBConnection &c, const Shop &) { return TLaundryProcTable::SearchList(c, kMonth, {}).size(); }},
    {"SearchList_Tag", [](TDBConnection &c, const Shop &) { return TLaundryProcTable::SearchList(c, kTagSearch, {}).size(); }},
    {"TagNoDupCheck", [](TDBConnection &c, const Shop &) { return qsizetype(TLaundryGoodTable::TagNoDupCheck(c, kTag)); }},
    {"SelectNotOutList_Customer", [](TDBConnection &c, const Shop &shop) { return TLaundryProcTable::SelectNotOutList(c, shop.customer).size(); }},
    {"SelectNotOutList_Garments", [](TDBConnection &c, const Shop &shop) { return TLaundryGoodTable::SelectNotOutList(c, shop.customer).size(); }},
    {"SelectOutStandingAmtList", [](TDBConnection &c, const Shop &shop) { return TLaundryProcTable::SelectOutStandingAmtList(c, shop.debtor, 0).size(); }},
    {"SelectInComplate_Due", [](TDBConnection &c, const Shop &) { return TLaundryProcTable::SelectInComplate(c, kDue).size(); }},
    {"SelectNotOutList_Due", [](TDBConnection &c, const Shop &) { return TLaundryProcTable::SelectNotOutList(c, kDue).size(); }},
    {"VerifyOutStandingAmt", [](TDBConnection &c, const Shop &) { return TLaundryProcTable::VerifyOutStandingAmt(c).size(); }},
    {"VerifyStayCount", [](TDBConnection &c, const Shop &) { return TLaundryProcTable::VerifyStayCount(c).size(); }},
};

} // namespace

int main(int argc, char **argv)
{
    const BenchCaller caller(argc, argv, "longer reads handed to the worker");
    const std::vector<LargeShop::Size> sizes = LargeShop::SizesOf(argc, argv);

    QTemporaryDir home;
    qputenv("TOLVIA_HOME", QFile::encodeName(home.path()));
    InitParams();
    const QString templatePath = qEnvironmentVariable("TOLVIA_TEMPLATE_DB", QStringLiteral(TOLVIA_TEMPLATE_DB_DEFAULT));
    std::vector<Shop> shops;
    try {
        for (const LargeShop::Size &size : sizes)
            shops.push_back(shopOf(templatePath, size));
    } catch (const std::exception &e) {
        std::cerr << "shop: " << e.what() << '\n';
        return 1;
    }

    for (const Shop &shop : shops) {
        for (const Query &query : kQueries) {
            const std::string name = std::string(query.name) + '/' + shop.size.name;
            const auto run = [&query, &shop](TDBConnection &c) { return query.run(c, shop); };
            benchmark::RegisterBenchmark((name + "/layer").c_str(), [&shop, run](benchmark::State &s) {
                useShop(shop);
                layer(s, run);
            })->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions)->MinTime(kRepetitionSeconds)->ReportAggregatesOnly(true);
            benchmark::RegisterBenchmark((name + "/sqlite").c_str(), [&shop, run](benchmark::State &s) {
                useShop(shop);
                RawSqlite::Anchor(s, [run](TDBConnection &c) { run(c); });
            })->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions)->MinTime(kRepetitionSeconds)->ReportAggregatesOnly(true);
        }
    }
    InitializeInterleaved(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RawSqlite::CloseHandles();
    TfDataModule::CloseManager();
    return 0;
}
