// The shop-wide search screen's ("통합조회") twelve months' search on the small and the large
// shop: "접수" over the twelve months up to the shop's last day, every customer, everyone's
// garments, as the screen sends it, each beside the statements it runs stepped directly through
// SQLite on the same file:
//   Intr_Search_12Months/<shop>/layer            the screen's read (its own connection, the rows as maps);
//   Intr_Search_12Months/<shop>/layer_and_model  the read and the rows into the screen's model;
//   Intr_Search_12Months/<shop>/sqlite           the statements of the read, raw.
// The large shop's twelve months list about 150,000 lines. --shop=small or --shop=large runs one
// size; --caller=screen calls the read on a QCoreApplication's thread, as the screen does.
// TOLVIA_BENCH_PRINT_SQL=1 prints each statement.
#include "support/BenchCaller.h"
#include "support/Interleaved.h"
#include "support/LargeShop.h"
#include "support/RawSqlite.h"

#include "integrated/orders/uIntrOrderData.h"
#include "orders/modify/uLaundryListModel.h"

#include "foundation/uDBConnection.h"
#include "foundation/uDataModule.h"
#include "foundation/uParams.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Shop {
    LargeShop::Size size;
    QString path;
};

void useShop(const Shop &shop)
{
    TConnectionDefinition definition;
    definition.Database = shop.path;
    TfDataModule::RegisterDefinition(definition);
}

// The map the screen sends after "12개월" and "조회": the reception condition (its first button)
// from twelve months before the shop's last day to that day, nobody's tag, everyone's garments.
TDBHashMap twelveMonths()
{
    const QDateTime last = QDateTime::fromString(QString::fromLatin1(LargeShop::kLastDay) + QStringLiteral(" 12:00:00"),
                                                 QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    TIntrConditions conditions;
    conditions.Button = 0;
    conditions.FrDate = PeriodFromDate(sp12Months, last);
    conditions.ToDate = QString::fromLatin1(LargeShop::kLastDay);
    return IntrSearchMap(conditions).Map;
}

// The rows into the search screen's model with its process switches as they open (all on, no
// hurry) and its counting; the count of rows shown.
qsizetype intoScreenModel(const TDBHashMapList &rows)
{
    TLaundryListModel model;
    model.Fill(rows, TLaundryProcFilter(), IntrCounting(TIntrScreen::Search));
    return model.rowCount();
}

template <typename Run>
void timed(benchmark::State &state, const Run &run)
{
    // One run first, not timed, as the anchor runs the statements once to capture them.
    qsizetype rows = run();
    for (auto _ : state) {
        rows = run();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

void registerFigure(const std::string &name, const Shop &shop, const std::function<void(benchmark::State &)> &figure)
{
    benchmark::RegisterBenchmark(name.c_str(), [&shop, figure](benchmark::State &s) {
        useShop(shop);
        figure(s);
    })->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->MinTime(kRepetitionSeconds)->ReportAggregatesOnly(true);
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
    std::vector<Shop> shops;
    try {
        for (const LargeShop::Size &size : sizes)
            shops.push_back({size, LargeShop::Path(templatePath, size)});
    } catch (const std::exception &e) {
        std::cerr << "shop: " << e.what() << '\n';
        return 1;
    }

    const TDBHashMap map = twelveMonths();
    for (const Shop &shop : shops) {
        const std::string name = std::string("Intr_Search_12Months/") + shop.size.name;
        registerFigure(name + "/layer", shop, [&map](benchmark::State &s) {
            timed(s, [&map] { return IntrSearchRows(map).size(); });
        });
        registerFigure(name + "/layer_and_model", shop, [&map](benchmark::State &s) {
            timed(s, [&map] { return intoScreenModel(IntrSearchRows(map)); });
        });
        registerFigure(name + "/sqlite", shop, [&map](benchmark::State &s) {
            RawSqlite::AnchorAll(s, [&map](TDBConnection &) { IntrSearchRows(map); });
        });
    }
    InitializeInterleaved(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RawSqlite::CloseHandles();
    TfDataModule::CloseManager();
    return 0;
}
