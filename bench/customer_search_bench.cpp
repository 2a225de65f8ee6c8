// The customer search on a generated shop of 50,000 customers with 100,000 tagged garments and
// on one of 300 customers with 600 made the same way, each search beside the same statement run
// directly through SQLite ("/sqlite").
// Run: build-bench/bench/customer_search_bench [--shop=small|--shop=large]
#include "support/RawSqlite.h"
#include "support/Interleaved.h"
#include "support/LargeShop.h"

#include "foundation/uDBConnection.h"
#include "foundation/uDataModule.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uWriteTransaction.h"
#include "tables/master/uCustomerTable.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace {

const QStringList kSurnames{QStringLiteral("김"), QStringLiteral("이"), QStringLiteral("박"), QStringLiteral("최"),
                            QStringLiteral("정"), QStringLiteral("강"), QStringLiteral("조"), QStringLiteral("윤")};
const QStringList kGivenSyllables{QStringLiteral("민"), QStringLiteral("서"), QStringLiteral("지"), QStringLiteral("현"),
                                  QStringLiteral("우"), QStringLiteral("영"), QStringLiteral("수"), QStringLiteral("하"),
                                  QStringLiteral("준"), QStringLiteral("은")};

// Every figure of a shop runs on its file: the layer's connection and the anchor's handle.
void useShop(const QString &path)
{
    TConnectionDefinition definition;
    definition.Database = path;
    TfDataModule::RegisterDefinition(definition);
}

// A base folder whose data folder holds one shop database for each size, made from the template
// and filled with customers, receipts and garments in one transaction.
class CustomerShops
{
public:
    CustomerShops()
    {
        const QDir dir(m_dir.path());
        for (const char *folder : {"conf", "data", "template", "log", "lib", "backup", "images", "tmp"})
            dir.mkpath(QString::fromLatin1(folder));
        qputenv("TOLVIA_HOME", QFile::encodeName(m_dir.path()));
        InitParams();
    }
    ~CustomerShops() { TfDataModule::CloseManager(); }

    // The file of a shop of that many customers, made and filled.
    QString Add(const char *name, int customers)
    {
        const QString path = gSystemConfig.DataFolder + QString::fromLatin1(name) + QStringLiteral(".db3");
        QFile::copy(QStringLiteral(TOLVIA_TEMPLATE_DB_DEFAULT), path);
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        useShop(path);
        fill(customers);
        return path;
    }

private:
    void fill(int customers)
    {
        TDBConnection connection;
        connection.DBOpen();
        QueryRunner::Exec(connection, QStringLiteral("Create Table If Not Exists Tb_Laundry (Idx INTEGER PRIMARY KEY, Customer_Id integer)"));
        QueryRunner::Exec(connection, QStringLiteral("Create Table If Not Exists Tb_Laundry_Good (Idx INTEGER PRIMARY KEY,"
                                                     " Laundry_Idx integer, Tag_No varchar(20), Tag_Brn varchar(10))"));
        QueryRunner::Exec(connection, QStringLiteral("Create Index If Not Exists Ix_Bench_Good_Tag On Tb_Laundry_Good(Tag_No)"));
        QueryRunner::Exec(connection, QStringLiteral("Create Index If Not Exists Ix_Bench_Good_Laundry On Tb_Laundry_Good(Laundry_Idx)"));
        WriteTransaction::Write(connection, [&] {
            QRandomGenerator random(20240301);
            for (int id = 1; id <= customers; ++id) {
                QString name = kSurnames[random.bounded(kSurnames.size())];
                name += kGivenSyllables[random.bounded(kGivenSyllables.size())];
                name += kGivenSyllables[random.bounded(kGivenSyllables.size())];
                const TDBHashMap customer{{QStringLiteral("Id"), id},
                                          {QStringLiteral("Name"), name},
                                          {QStringLiteral("Phone_No"), QStringLiteral("010%1").arg(random.bounded(100000000), 8, 10, QLatin1Char('0'))},
                                          {QStringLiteral("Address"), QStringLiteral("서울 %1동").arg(id % 300)}};
                QueryRunner::Exec(connection, QStringLiteral("Insert Into Tb_Customer(Id, Name, Phone_No, Address) Values (:Id, :Name, :Phone_No, :Address)"),
                                  customer);
                const TDBHashMap receipt{{QStringLiteral("Idx"), id}, {QStringLiteral("Customer_Id"), id}};
                QueryRunner::Exec(connection, QStringLiteral("Insert Into Tb_Laundry(Idx, Customer_Id) Values (:Idx, :Customer_Id)"), receipt);
                for (int garment = 0; garment < 2; ++garment) {
                    const TDBHashMap good{{QStringLiteral("Laundry_Idx"), id},
                                          {QStringLiteral("Tag_No"), QStringLiteral("%1").arg((id * 2 + garment) % 99999, 5, 10, QLatin1Char('0'))}};
                    QueryRunner::Exec(connection, QStringLiteral("Insert Into Tb_Laundry_Good(Laundry_Idx, Tag_No) Values (:Laundry_Idx, :Tag_No)"), good);
                }
            }
            return true;
        });
    }

    QTemporaryDir m_dir;
};

TDBHashMap searchMap(const TDBHashMap &keys)
{
    TDBHashMap map = keys;
    map.Add(QStringLiteral("Statistic_Ym"), QStringLiteral("2024-02"));
    map.Add(QStringLiteral("Limit"), 100);
    map.Add(QStringLiteral("Offset"), 0);
    return map;
}

struct Search {
    const char *name;
    TDBHashMap keys;
    bool idSort;
};

const QString kNameText = QStringLiteral("%김민%");
const QString kDigits = QStringLiteral("%4567%");

// As the main window searches for a typed text: name, initials, number, phones, address.
const Search kSearches[] = {
    {"CombinedSearchByName",
     {{QStringLiteral("Name"), kNameText}, {QStringLiteral("Phone_No"), kNameText}, {QStringLiteral("Address"), kNameText}}, false},
    {"SearchByInitialConsonants", {{QStringLiteral("Name"), QStringLiteral("%ㅂㅈㅎ%")}}, false},
    {"SearchByPhoneDigits",
     {{QStringLiteral("Phone_No"), kDigits}, {QStringLiteral("Tel_No01"), kDigits}, {QStringLiteral("Tel_No02"), kDigits},
      {QStringLiteral("Tel_No03"), kDigits}, {QStringLiteral("Tel_No04"), kDigits}, {QStringLiteral("Tel_No05"), kDigits}},
     true},
    {"SearchByReceiptAndTag",
     {{QStringLiteral("Idx"), 25000}, {QStringLiteral("Tag_No"), QStringLiteral("\"01234\",\"04321\"")},
      {QStringLiteral("Tag_Brn"), QVariant()}},
     true},
};

// The search as the main window's thread calls it: a read that runs past its few milliseconds
// there is carried out by the connection's worker.
void layer(benchmark::State &state, const Search &search, const QString &path)
{
    useShop(path);
    TDBConnection connection;
    connection.DBOpen();
    const TDBHashMap map = searchMap(search.keys);
    // One search first, not timed, as the anchor runs it once to capture its statement: both are
    // then timed on a file already read and a statement already prepared.
    benchmark::DoNotOptimize(TCustomerTable::Search(connection, map, search.idSort).size());
    qsizetype found = 0;
    for (auto _ : state) {
        found = TCustomerTable::Search(connection, map, search.idSort).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["rows"] = double(found);
}

void raw(benchmark::State &state, const Search &search, const QString &path)
{
    useShop(path);
    RawSqlite::Anchor(state, [&search](TDBConnection &connection) {
        TCustomerTable::Search(connection, searchMap(search.keys), search.idSort);
    });
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // QCoreApplication keeps a reference to argc: the library gets copies.
    int benchArgc = argc;
    char **benchArgv = argv;
    const std::vector<LargeShop::Size> sizes = LargeShop::SizesOf(benchArgc, benchArgv);
    CustomerShops shops;
    std::vector<std::pair<std::string, QString>> files;
    for (const LargeShop::Size &size : sizes)
        files.emplace_back(size.name, shops.Add(size.name, size.customers));
    for (const auto &[shop, path] : files) {
        for (const Search &search : kSearches) {
            const std::string name = std::string(search.name) + '/' + shop;
            const QString file = path;
            benchmark::RegisterBenchmark((name + "/layer").c_str(), [&search, file](benchmark::State &s) { layer(s, search, file); })
                ->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions)->MinTime(kRepetitionSeconds)->ReportAggregatesOnly(true);
            benchmark::RegisterBenchmark((name + "/sqlite").c_str(), [&search, file](benchmark::State &s) { raw(s, search, file); })
                ->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions)->MinTime(kRepetitionSeconds)->ReportAggregatesOnly(true);
        }
    }
    InitializeInterleaved(benchArgc, benchArgv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RawSqlite::CloseHandles();
    return 0;
}
