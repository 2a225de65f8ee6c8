// The reception tab's model on the large shop: adding the 30th garment to a reception (its next
// free tag checked against the grid and against the day's garments, the row, and every line's
// charges and the totals recomputed), and the recomputation of the charges and totals alone.
// The large shop holds receptions but no price list; the goods rows are made here as the goods
// table returns them.
//
// The counter's clock stands at the large shop's last day, so the tag check meets a full day of
// received garments. The calls run on the thread of a QCoreApplication, as the screen makes them.
// AddThirtiethGarment/sqlite is the anchor: the tag check the model runs for that garment,
// stepped raw through SQLite.
// Run: build/bench/reception_rows_bench (the large shop is made on the first run).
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

// A reception of 29 garments of the shop's first groups, with the running events loaded.
void fill(TReceptionModel &model)
{
    EventSelect(model.Events());
    model.SetCustomer(4242, 5);
    for (int i = 0; i < kGarmentsBefore; ++i)
        model.AddGoodLine(goodOf(1 + i % 8), i % 3 == 0 ? 1 : 0);
}

void AddThirtiethGarment(benchmark::State &state)
{
    TReceptionModel model(QStringLiteral("TfrmLaundryRegisterFrame"));
    fill(model);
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

void AddThirtiethGarmentSqlite(benchmark::State &state)
{
    TReceptionModel model(QStringLiteral("TfrmLaundryRegisterFrame"));
    fill(model);
    model.AddGoodLine(goodOf(2), 0);
    const QString userId = model.Row(kGarmentsBefore).Text(cxTagUserId);
    const QString tagNo = model.Row(kGarmentsBefore).Text(cxTagNo);
    state.SetLabel("tag " + tagNo.toStdString());
    RawSqlite::Anchor(state, [&](TDBConnection &connection) {
        CheckTagNoDuplicate(connection, userId, tagNo, gSystemConfig.TagDiv, gSystemConfig.Brn);
    });
}

void RecomputeThirtyGarments(benchmark::State &state)
{
    TReceptionModel model(QStringLiteral("TfrmLaundryRegisterFrame"));
    fill(model);
    model.AddGoodLine(goodOf(2), 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(model.CalcChargeAndTotal().RCharge);
}

} // namespace

int main(int argc, char **argv)
{
    int appArgc = 1;
    QCoreApplication app(appArgc, argv);
    QTemporaryDir home;
    qputenv("TOLVIA_HOME", QFile::encodeName(home.path()));
    InitParams();
    gSystemConfig.TagDiv = 0;
    gSystemConfig.TagUseDiv = 0;
    gSystemConfig.TagDupDiv = 0;
    gCodeList[QStringLiteral("01")] = {{"00", "드라이"}, {"01", "물세탁"}, {"02", "다림질"}};
    const QString templatePath = qEnvironmentVariable("TOLVIA_TEMPLATE_DB", QStringLiteral(TOLVIA_TEMPLATE_DB_DEFAULT));
    QString shopPath;
    try {
        shopPath = LargeShop::Path(templatePath);
    } catch (const std::exception &e) {
        std::cerr << "large shop: " << e.what() << '\n';
        return 1;
    }
    // The benchmark writes nothing; the shared file stays as generated.
    TConnectionDefinition definition;
    definition.Database = shopPath;
    TfDataModule::RegisterDefinition(definition);
    SetClockSource([] { return QDateTime(QDate::fromString(QString::fromLatin1(LargeShop::kLastDay), Qt::ISODate), QTime(15, 0)); });

    for (const auto &[name, run] : {std::pair{"AddThirtiethGarment", &AddThirtiethGarment},
                                    std::pair{"AddThirtiethGarment/sqlite", &AddThirtiethGarmentSqlite},
                                    std::pair{"RecomputeThirtyGarments", &RecomputeThirtyGarments}})
        benchmark::RegisterBenchmark(name, run)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SetClockSource({});
    RawSqlite::CloseHandles();
    TfDataModule::CloseManager();
    return 0;
}
