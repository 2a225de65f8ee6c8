// The laundry screen's lists for a regular of five years (500 receptions, 2,000 garments: the
// generated shops' first long-history customer) on the small and the large shop, each beside the
// statements it runs stepped directly through SQLite on the same file. For each tab:
//   .../layer            the tab's read as the tab calls it (its own connection, the rows as maps);
//   .../layer_and_model  the read and the rows into the tab's model, as the tab shows them;
//   .../sqlite           the statements of the read, raw.
// The customer's reads as the screen opens on the customer come first ("Open_Customer").
// --shop=small or --shop=large runs one size; --caller=screen calls the reads on a
// QCoreApplication's thread, as the screen does. TOLVIA_BENCH_PRINT_SQL=1 prints each statement.
#include "support/BenchCaller.h"
#include "support/Interleaved.h"
#include "support/LargeShop.h"
#include "support/RawSqlite.h"

#include "orders/modify/uLaundryListModel.h"
#include "orders/reception/uCustomerSummary.h"
#include "orders/release/uLaundryGarmentModel.h"
#include "orders/release/uLaundryPaymentData.h"
#include "orders/release/uLaundryReleaseData.h"
#include "orders/release/uLaundryTabData.h"

#include "foundation/uDBConnection.h"
#include "foundation/uDataModule.h"
#include "foundation/uParams.h"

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
    qint64 customer = 0;
};

void useShop(const Shop &shop)
{
    TConnectionDefinition definition;
    definition.Database = shop.path;
    TfDataModule::RegisterDefinition(definition);
}

// The modify tab's search over the regular's whole history: "접수" from the first reception day
// to the shop's last.
TDBHashMap wholeHistory(qint64 customer)
{
    TLaundrySearchInput input;
    input.CustomerId = customer;
    input.Button = 0;
    input.FrDate = QString::fromLatin1(LargeShop::kLongHistoryFirstDay);
    input.ToDate = QString::fromLatin1(LargeShop::kLastDay);
    return LaundrySearchMap(input);
}

// A tab: its read, and the rows of the read into its model (the count of rows shown).
struct Tab {
    const char *name;
    std::function<TDBHashMapList(const Shop &)> read;
    std::function<qsizetype(const TDBHashMapList &)> show;
};

qsizetype intoGarmentModel(const TDBHashMapList &rows, TProcessOrder order)
{
    TLaundryGarmentModel model(TLaundryGarmentModel::CompletionColumns(false));
    model.SetProcessOrder(order);
    model.Load(rows);
    return model.RowCount();
}

qsizetype intoListModel(const TDBHashMapList &rows)
{
    TLaundryListModel model;
    model.Fill(rows, TLaundryProcFilter(), TLaundryCounting::ModifyNormal);
    return model.rowCount();
}

const Tab kTabs[] = {
    {"Release_NotOut", [](const Shop &s) { return LaundryRelease::SelectNotOutList(s.customer); },
     [](const TDBHashMapList &rows) { return intoGarmentModel(rows, LaundryRelease::kProcessOrder); }},
    {"Outstanding_All", [](const Shop &s) { return LaundryPayment::SelectOutstandingAmt(s.customer, 0); },
     [](const TDBHashMapList &rows) { return intoGarmentModel(rows, TProcessOrder::ServiceRepairTechnical); }},
    {"Complete_InShop", [](const Shop &s) { return LaundryTabData::SelectInComplete(s.customer); },
     [](const TDBHashMapList &rows) { return intoGarmentModel(rows, TProcessOrder::ServiceRepairTechnical); }},
    {"Modify_WholeHistory", [](const Shop &s) { return SearchLaundryList(wholeHistory(s.customer)); }, intoListModel},
};

template <typename Run>
void timed(benchmark::State &state, const Run &run)
{
    // One run first, not timed, as the anchor runs the statement once to capture it.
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
    })->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions)->MinTime(kRepetitionSeconds)->ReportAggregatesOnly(true);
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
            shops.push_back({size, LargeShop::Path(templatePath, size), LargeShop::LongHistoryCustomer(size, 0)});
    } catch (const std::exception &e) {
        std::cerr << "shop: " << e.what() << '\n';
        return 1;
    }

    for (const Shop &shop : shops) {
        const std::string size = shop.size.name;
        registerFigure("Open_Customer/" + size + "/layer", shop, [&shop](benchmark::State &s) {
            timed(s, [&shop] {
                TDBHashMapList customer, rank;
                SelectCustomerRows(shop.customer, customer, rank);
                return customer.size() + rank.size();
            });
        });
        registerFigure("Open_Customer/" + size + "/sqlite", shop, [&shop](benchmark::State &s) {
            // The customer's row and the rank row, one statement each.
            RawSqlite::AnchorAll(s, [&shop](TDBConnection &) {
                TDBHashMapList customer, rank;
                SelectCustomerRows(shop.customer, customer, rank);
            });
        });
        for (const Tab &tab : kTabs) {
            const std::string name = std::string(tab.name) + '/' + size;
            registerFigure(name + "/layer", shop, [&shop, &tab](benchmark::State &s) {
                timed(s, [&] { return tab.read(shop).size(); });
            });
            registerFigure(name + "/layer_and_model", shop, [&shop, &tab](benchmark::State &s) {
                timed(s, [&] { return tab.show(tab.read(shop)); });
            });
            registerFigure(name + "/sqlite", shop, [&shop, &tab](benchmark::State &s) {
                RawSqlite::AnchorAll(s, [&shop, &tab](TDBConnection &) { tab.read(shop); });
            });
        }
    }
    InitializeInterleaved(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RawSqlite::CloseHandles();
    TfDataModule::CloseManager();
    return 0;
}
