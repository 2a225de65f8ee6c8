// The reception tab's model on the small and the large shop (--shop=small or --shop=large for one): adding the 30th garment to a reception (its next
// free tag checked against the grid and against the day's garments, the row, and every line's
// charges and the totals recomputed), and the recomputation of the charges and totals alone.
// The large shop holds receptions but no price list; the goods rows are made here as the goods
// table returns them.
//
// The counter's clock stands at the large shop's last day, so the tag check meets a full day of
// received garments. The calls run on the thread of a QCoreApplication, as the screen makes them.
// AddThirtiethGarment/sqlite is the anchor: the tag check the model runs for that garment,
// stepped raw through SQLite.
// Run: build/bench/reception_rows_bench (the shops are made on the first run).
#include "support/Interleaved.h"
#include "support/LargeShop.h"
#include "support/RawSqlite.h"

#include "foundation/uClock.h"
#include "foundation/uDBConnection.h"
#include "foundation/uDataModule.h"
#include "foundation/uParams.h"
#include "orders/reception/uReceptionModel.h"
#include "routines/uFunctionCharge.h"
#include "routines/uFunctionTag.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <iostream>
#include <vector>

namespace {

constexpr int kGarmentsBefore = 29;

TDBHashMapList goodOf(qint64 groupIdx)
{
    TDBHashMap good{{"Idx", groupIdx * 10}, {"Name", QStringLiteral("상품%1").arg(groupIdx)}, {"Group_Idx", groupIdx},
                    {"Default_Service", "00"}, {"Group_Name", QStringLiteral("그룹%1").arg(groupIdx)},
                    {"Group_Image_Name", ""}, {"Image_Name", ""}, {"Group_Type", "00"}};
    for (int grade = 0; grade < 4; ++grade)
        for (int service = 1; service <= 3; ++service)
            good.Add(QStringLiteral("Charge%1%2").arg(grade).arg(service), 3000 + grade * 1000 + service * 500);
    return {good};
}

// Every figure of a shop runs on its file: the model's connections and the anchor's handle.
void useShop(const QString &path)
{
    TConnectionDefinition definition;
    definition.Database = path;
    TfDataModule::RegisterDefinition(definition);
}

// A reception of 29 garments of the shop's first groups, with the running events loaded, for
// the same customer of the large shop as ever and the one at the same place on the small one.
void fill(TReceptionModel &model, int customers)
{
    EventSelect(model.Events());
    model.SetCustomer(4242 % customers, 5);
    for (int i = 0; i < kGarmentsBefore; ++i)
        model.AddGoodLine(goodOf(1 + i % 8), i % 3 == 0 ? 1 : 0);
}

void AddThirtiethGarment(benchmark::State &state, int customers)
{
    TReceptionModel model(QStringLiteral("TfrmLaundryRegisterFrame"));
    fill(model, customers);
    const TDBHashMapList good = goodOf(2);
    for (auto _ : state) {
        model.AddGoodLine(good, 0);
        benchmark::DoNotOptimize(model.Totals().RCharge);
        state.PauseTiming();
        const bool added = model.RecordCount() == kGarmentsBefore + 1;
        if (added)
            state.SetLabel("tag " + model.Row(kGarmentsBefore).Text(cxTagNo).toStdString());
        model.DeleteProcLine(kGarmentsBefore);
        state.ResumeTiming();
        if (!added) {
            state.SkipWithError("the garment was not added");
            break;
        }
    }
}

void AddThirtiethGarmentSqlite(benchmark::State &state, int customers)
{
    TReceptionModel model(QStringLiteral("TfrmLaundryRegisterFrame"));
    fill(model, customers);
    model.AddGoodLine(goodOf(2), 0);
    const QString userId = model.Row(kGarmentsBefore).Text(cxTagUserId);
    const QString tagNo = model.Row(kGarmentsBefore).Text(cxTagNo);
    state.SetLabel("tag " + tagNo.toStdString());
    RawSqlite::Anchor(state, [&](TDBConnection &connection) {
        CheckTagNoDuplicate(connection, userId, tagNo, gSystemConfig.TagDiv, gSystemConfig.Brn);
    });
}

void RecomputeThirtyGarments(benchmark::State &state, int customers)
{
    TReceptionModel model(QStringLiteral("TfrmLaundryRegisterFrame"));
    fill(model, customers);
    model.AddGoodLine(goodOf(2), 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(model.CalcChargeAndTotal().RCharge);
}

} // namespace

int main(int argc, char **argv)
{
    int appArgc = 1;
    QCoreApplication app(appArgc, argv);
    const std::vector<LargeShop::Size> sizes = LargeShop::SizesOf(argc, argv);
    QTemporaryDir home;
    qputenv("TOLVIA_HOME", QFile::encodeName(home.path()));
    InitParams();
    gSystemConfig.TagDiv = 0;
    gSystemConfig.TagUseDiv = 0;
    gSystemConfig.TagDupDiv = 0;
    gCodeList[QStringLiteral("01")] = {{"00", "드라이"}, {"01", "물세탁"}, {"02", "다림질"}};
    const QString templatePath = qEnvironmentVariable("TOLVIA_TEMPLATE_DB", QStringLiteral(TOLVIA_TEMPLATE_DB_DEFAULT));
    // The benchmark writes nothing; the shared files stay as generated.
    std::vector<std::pair<LargeShop::Size, QString>> shops;
    try {
        for (const LargeShop::Size &size : sizes)
            shops.emplace_back(size, LargeShop::Path(templatePath, size));
    } catch (const std::exception &e) {
        std::cerr << "shop: " << e.what() << '\n';
        return 1;
    }
    SetClockSource([] { return QDateTime(QDate::fromString(QString::fromLatin1(LargeShop::kLastDay), Qt::ISODate), QTime(15, 0)); });

    using Figure = void (*)(benchmark::State &, int);
    for (const auto &[size, path] : shops) {
        const std::string shop = size.name;
        const int customers = size.customers;
        const QString file = path;
        for (const auto &[name, run] : {std::pair{"AddThirtiethGarment/" + shop, Figure(&AddThirtiethGarment)},
                                        std::pair{"AddThirtiethGarment/" + shop + "/sqlite", Figure(&AddThirtiethGarmentSqlite)},
                                        std::pair{"RecomputeThirtyGarments/" + shop, Figure(&RecomputeThirtyGarments)}})
            benchmark::RegisterBenchmark(name.c_str(), [run, customers, file](benchmark::State &s) {
                useShop(file);
                run(s, customers);
            })->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
    }
    InitializeInterleaved(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SetClockSource({});
    RawSqlite::CloseHandles();
    TfDataModule::CloseManager();
    return 0;
}
