// A release on the small and the large shop (--shop=small or --shop=large for one): 10 garments of
// one customer handed out with their cash payment through TLaundryProcess::ReleasePayment, beside
// the very statements it runs (caught with their values on a copy of the shop) replayed through the
// SQLite C API on the same file: each prepared once from its own text, its values bound anew, the
// transaction statements included.
//
// Both release the same garments again and again: between runs, outside the measured time, the
// rows the release changed are written back and those it added removed (RowsBefore), and a first
// round of each checks that the file holds its rows as before afterwards.
#include "support/Interleaved.h"
#include "support/LargeShop.h"
#include "support/RawSqlite.h"
#include "support/RowsBefore.h"

#include "StatementTrace.h"

#include "orders/transactions/ReceptionInput.h"

#include "foundation/uDBConnection.h"
#include "foundation/uDataModule.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kGarments = 10;
constexpr qint64 kCharge = 6000;

struct Shop
{
    std::string name;
    QString path;
    qint64 customer = 0;
    TLaundryGoodIdxList garments;
    std::unique_ptr<RowsBefore> before;
    std::unique_ptr<RawSqlite::Replay> replay;
};
std::vector<std::unique_ptr<Shop>> gShops;

void useShop(const QString &path)
{
    TConnectionDefinition definition;
    definition.Database = path;
    TfDataModule::RegisterDefinition(definition);
}

// The goods the garments are of, and the tag counter; the generated shop has neither.
void prepareShop()
{
    TDBConnection connection;
    connection.DBOpen();
    QueryRunner::Exec(connection, "Insert Or Ignore Into Tb_Good_Group(Idx, Name, Status) Values(1, '세탁', 0)");
    for (int good = 1; good <= 2; ++good)
        QueryRunner::Exec(connection, "Insert Or Ignore Into Tb_Good(Idx, Group_Idx, Name, Status, Mileage_Div)"
                                      " Values(:Idx, 1, '셔츠', 0, 1)", {{"Idx", good}});
    QueryRunner::Exec(connection, "Insert Or Ignore Into Tb_User_TagInfo(User_Id, Current_Tag_No) Values('admin', '01001')");
}

// Ten garments taken in unpaid, as the clerk finds them at the release.
TLaundryGoodIdxList receiveUnpaid(qint64 customer)
{
    Reception reception(customer);
    for (int g = 0; g < kGarments; ++g)
        reception.garment(g % 2 + 1, QStringLiteral("09%1").arg(g + 1, 3, 10, QLatin1Char('0')), {kCharge});
    TLaundryProcess process;
    THashMap nothing = PaymentMap(customer, {});
    if (!reception.save(process, nothing))
        throw std::runtime_error("the garments were not taken in");
    TLaundryGoodIdxList garments;
    for (int g = 1; g <= kGarments; ++g) {
        THashMap entry;
        entry.Add("Idx", reception.garmentIdx(g));
        garments.insert(int(garments.size()), entry);
    }
    return garments;
}

bool release(const Shop &shop)
{
    TLaundryProcess process;
    THashMap payment = PaymentMap(shop.customer, {.cash = kGarments * kCharge});
    return process.ReleasePayment(shop.customer, shop.garments, payment);
}

void layer(benchmark::State &state, const Shop &shop)
{
    for (auto _ : state) {
        if (!release(shop)) {
            state.SkipWithError("the release was not saved");
            return;
        }
        state.PauseTiming();
        shop.before->Apply();
        state.ResumeTiming();
    }
}

void raw(benchmark::State &state, Shop &shop)
{
    for (auto _ : state) {
        try {
            shop.replay->Run();
        } catch (const std::exception &e) {
            state.SkipWithError(e.what());
            return;
        }
        state.PauseTiming();
        shop.before->Apply();
        state.ResumeTiming();
    }
    state.counters["statements"] = double(shop.replay->Size());
}

std::unique_ptr<Shop> makeShop(const LargeShop::Size &size, const QString &templatePath, const QTemporaryDir &work)
{
    auto shop = std::make_unique<Shop>();
    shop->name = size.name;
    shop->customer = 4242 % size.customers;
    shop->path = work.filePath(QStringLiteral("%1-shop-copy.db3").arg(QString::fromLatin1(size.name)));
    if (!QFile::copy(LargeShop::Path(templatePath, size), shop->path))
        throw std::runtime_error(std::string("cannot copy the ") + size.name + " shop");
    QFile(shop->path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    useShop(shop->path);
    prepareShop();
    shop->garments = receiveUnpaid(shop->customer);
    TfDataModule::CloseManager();

    // The release's statements, caught on a copy of the shop as it stands before it.
    const QString caught = work.filePath(QStringLiteral("%1-caught.db3").arg(QString::fromLatin1(size.name)));
    if (!QFile::copy(shop->path, caught))
        throw std::runtime_error("cannot copy the shop to catch the release on");
    useShop(caught);
    const std::vector<std::pair<std::string, std::string>> statements = StatementTrace::AllPairsOf([&](TDBConnection &) {
        if (!release(*shop))
            throw std::runtime_error("the release to catch was not saved");
    });
    TfDataModule::CloseManager();
    QFile::remove(caught);
    if (qEnvironmentVariableIsSet("TOLVIA_BENCH_PRINT_SQL"))
        for (const auto &[text, expanded] : statements)
            std::cerr << expanded << "\n";
    std::vector<std::string> expanded;
    for (const auto &statement : statements)
        expanded.push_back(statement.second);

    useShop(shop->path);
    shop->before = std::make_unique<RowsBefore>(shop->path, expanded);
    shop->replay = std::make_unique<RawSqlite::Replay>(shop->path, statements);
    // Each way once, and the file as it was after each.
    shop->replay->Run();
    shop->before->Apply();
    if (!shop->before->Holds())
        throw std::runtime_error("the replayed release was not put back");
    if (!release(*shop))
        throw std::runtime_error("the release was not saved");
    shop->before->Apply();
    if (!shop->before->Holds())
        throw std::runtime_error("the release was not put back");
    std::cout << shop->name << " shop: " << statements.size() << " statements a release\n";
    return shop;
}

} // namespace

int main(int argc, char **argv)
{
    const std::vector<LargeShop::Size> sizes = LargeShop::SizesOf(argc, argv);
    QTemporaryDir home;
    qputenv("TOLVIA_HOME", QFile::encodeName(home.path()));
    InitParams();
    gLoginInfo.User_Id = QStringLiteral("admin");
    const QString templatePath = qEnvironmentVariable("TOLVIA_TEMPLATE_DB", QStringLiteral(TOLVIA_TEMPLATE_DB_DEFAULT));
    QTemporaryDir work;
    try {
        for (const LargeShop::Size &size : sizes)
            gShops.push_back(makeShop(size, templatePath, work));
    } catch (const std::exception &e) {
        std::cerr << "shop: " << e.what() << '\n';
        return 1;
    }
    for (const auto &shop : gShops) {
        Shop *copy = shop.get();
        benchmark::RegisterBenchmark(("Release10Garments/" + shop->name + "/layer").c_str(), [copy](benchmark::State &s) {
            useShop(copy->path);
            layer(s, *copy);
        })->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("Release10Garments/" + shop->name + "/sqlite").c_str(), [copy](benchmark::State &s) {
            useShop(copy->path);
            raw(s, *copy);
        })->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
    }
    InitializeInterleaved(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gShops.clear();
    TfDataModule::CloseManager();
    return 0;
}
