// The counter's main write on the small and the large shop (--shop=small or --shop=large for one): a reception of 10 garments with its cash payment,
// committed with every journal row through TLaundryProcess, beside the same reads, inserts and
// updates made through the SQLite C API in one transaction on a connection with the same settings
// (statements prepared once, values bound, the journal rows carrying the same JSON texts).
//
// Each shop is copied to a temporary file first, since every run adds receptions to it.
// By default the reception is saved as a job saves it (the connection runs each request
// itself); with --caller=screen it is saved on the thread of a QCoreApplication, as the payment
// dialog saves it: the whole transaction is handed to the connection's worker while the
// caller's events keep running. Prints both medians and their ratio of each shop at the end.
#include "support/BenchCaller.h"
#include "support/Interleaved.h"
#include "support/LargeShop.h"

#include "StatementTrace.h"

#include "orders/transactions/ReceptionInput.h"

#include "foundation/uDBConnection.h"
#include "foundation/uDataModule.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <iostream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kGarments = 10;
constexpr qint64 kCharge = 6000;
// The customer of the shop being measured (the same one of the large shop as ever, the one at
// the same place on the small one); the reception pays only its own lines.
qint64 gCustomer = 4242;

void check(sqlite3 *db, int rc, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

// The goods and the tag counter the reception needs; the generated shop has neither.
void prepareShop()
{
    TDBConnection connection;
    connection.DBOpen();
    QueryRunner::Exec(connection, "Insert Or Ignore Into Tb_Good_Group(Idx, Name, Status) Values(1, '세탁', 0)");
    for (int good = 1; good <= 40; ++good)
        QueryRunner::Exec(connection, "Insert Or Ignore Into Tb_Good(Idx, Group_Idx, Name, Status, Mileage_Div)"
                                      " Values(:Idx, 1, '셔츠', 0, 1)", {{"Idx", good}});
    QueryRunner::Exec(connection, "Insert Or Ignore Into Tb_User_TagInfo(User_Id, Current_Tag_No) Values('admin', '01001')");
}

int gTag = 0;

QString nextTag()
{
    gTag = gTag % 9000 + 1;
    return QStringLiteral("%1%2").arg(gTag / 999 + 1, 2, 10, QLatin1Char('0')).arg(gTag % 999 + 1, 3, 10, QLatin1Char('0'));
}

Reception tenGarments()
{
    Reception reception(gCustomer);
    for (int g = 0; g < kGarments; ++g)
        reception.garment(g % 2 == 0 ? 1 : 2, nextTag(), {kCharge});
    return reception;
}

THashMap cashForAll()
{
    return PaymentMap(gCustomer, {.cash = kGarments * kCharge});
}

void layer(benchmark::State &state)
{
    TLaundryProcess process;
    for (auto _ : state) {
        state.PauseTiming();
        Reception reception = tenGarments();
        THashMap payment = cashForAll();
        state.ResumeTiming();
        if (!reception.save(process, payment)) {
            state.SkipWithError("the reception was not saved");
            return;
        }
    }
}

// The journal texts of one reception saved through the layer, in the order they were written:
// the raw reception writes the same bytes.
std::vector<std::pair<std::string, std::string>> journalOfOneReception()
{
    TDBConnection connection;
    connection.DBOpen();
    const qint64 from = QueryRunner::Scalar(connection, "Select Coalesce(Max(Idx), 0) From Tb_SyncData").toLongLong();
    TLaundryProcess process;
    Reception reception = tenGarments();
    THashMap payment = cashForAll();
    if (!reception.save(process, payment))
        throw std::runtime_error("the sample reception was not saved");
    std::vector<std::pair<std::string, std::string>> journal;
    for (const TDBHashMap &row : QueryRunner::Rows(connection, "Select * From Tb_SyncData Where Idx > :From Order by Idx", {{"From", from}}))
        journal.emplace_back((row.GetString("Table_Div") + u'/' + row.GetString("Job_Code")).toStdString(),
                             row.GetString("Job_Data").toStdString());
    return journal;
}

class RawReception
{
public:
    RawReception(const QString &path, const std::vector<std::pair<std::string, std::string>> &journal) : m_journal(journal)
    {
        check(m_db, sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr),
              "open");
        sqlite3_busy_timeout(m_db, 10000);
        exec("PRAGMA journal_mode=TRUNCATE; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;"
             " PRAGMA cache_size=-16384; PRAGMA mmap_size=1073741824;");
        m_payment = prepare("Insert Into Tb_Payment(Van_Log_Idx, Customer_Id, Cancel_Div, Proc_Time, Total_Amt, Cash_Amt,"
                            " Card_Amt, Balance_Use_Amt, Mileage_Use_Amt, DCharge, Vat, In_Amt, Out_Amt, Balance_Add_Amt,"
                            " Payment_Screen, Mileage_Div, Receipt_Issue, Reg_Time, Reg_Id, Modify_Time, Modify_Id)"
                            " Values(null, ?1, 0, ?2, ?3, ?3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ?2, 'admin', ?2, 'admin')");
        m_laundry = prepare("Insert Into Tb_Laundry(Customer_Id, Recv_Date, Delivery_ReqDate, Delivery_Comment, Reg_Id,"
                            " Reg_Time, Modify_Time, Modify_Id) Values(?1, ?2, null, null, 'admin', ?3, ?3, 'admin')");
        m_good = prepare("Insert Into Tb_Laundry_Good(Laundry_Idx, Laundry_Status, Good_Group_Idx, Good_Idx, Good_Group_Name,"
                         " Good_Name, Group_Type, Good_Div, Tag_Div, Tag_Color, Tag_Brn, Tag_No, Tag_UserId, Re_Recv, Hurry_Yn,"
                         " Recv_Date, Recv_Time, Out_Schedule_Date, Good_Count, Wardrobe_No, Reg_Id, Reg_Time, Modify_Time,"
                         " Modify_Id) Values(?1, '00', 1, ?2, '세탁', '셔츠', '00', 0, 2, 'FFFF00', '', ?3, 'admin', 0, 0, ?4,"
                         " ?5, ?4, 1, 0, 'admin', ?6, ?6, 'admin')");
        m_tag = prepare("Update Tb_User_TagInfo Set Current_Tag_No = ?1, Tag_Color = 'FFFF00', Modify_Id = 'admin',"
                        " Modify_Time = ?2, Use_Time = ?2 Where User_Id = 'admin'");
        m_line = prepare("Insert Into Tb_Laundry_Proc(Laundry_Good_Idx, Service_Code, Service_Name, NCharge, RCharge, DCharge,"
                         " ECharge, SCharge, Vat, Mileage_Div, IAmt, Cell_MergeString, Recv_Time, Cancel_YN, Reg_Id, Reg_Time,"
                         " Modify_Time, Modify_Id) Values(?1, '00', '드라이', ?2, ?2, 0, 0, 0, 0, 0, ?2, '', ?3, 0, 'admin',"
                         " ?4, ?4, 'admin')");
        m_detail = prepare("Insert Into Tb_Payment_Detail(Payment_Idx, Laundry_Proc_Idx, Cancel_Div, Proc_Time, Cash_Amt, Card_Amt,"
                           " Vat, Balance_Use_Amt, Mileage_Use_Amt, DCharge, Cash_Mileage, Card_Mileage, Payment_Div, Reg_Time,"
                           " Reg_Id, Modify_Time, Modify_Id) Values(?1, ?2, 0, ?3, ?4, 0, 0, 0, 0, 0, 0, 0, 0, ?3, 'admin', ?3,"
                           " 'admin')");
        m_totals = prepare("Update Tb_Payment Set In_Amt = 0, Out_Amt = 0, Balance_Add_Amt = 0, Modify_Id = 'admin',"
                           " Modify_Time = ?2 Where Idx = ?1");
        m_backup = prepare("Insert Into Tb_Customer_Backup Select null, ?2, 'admin', * From Tb_Customer Where Id = ?1");
        m_customer = prepare("Update Tb_Customer Set Visit_Count = Visit_Count + 1, Last_VisitTime = ?2, Balance = Balance,"
                             " Mileage = Mileage, In_Amt = In_Amt, Out_Amt = Out_Amt, Stay_Count = Stay_Count + ?3,"
                             " Modify_Id = 'admin', Modify_Time = ?2 Where Id = ?1");
        // The reads the layer makes inside the transaction: each goods' row the first time a line
        // of it is priced, and the customer's row for its journal.
        m_goodRead = prepare("Select a.*, b.Name as Group_Name, b.Image_Name as Group_Image_Name, b.Group_Type as Group_Type"
                             " From Tb_Good a Inner Join Tb_Good_Group b On b.Idx = a.Group_Idx Where a.Idx = ?1"
                             " Order by b.Sort_Seq, a.Sort_Seq");
        m_customerRead = prepare("Select a.*, b.* From Tb_Customer a Left Outer Join Tb_Customer_Type b"
                                 " On a.Customer_Type = b.Idx Where a.Id = ?1 Order by a.Id");
        m_journalInsert = prepare("Insert Into Tb_SyncData(Table_Div, Job_Code, Job_Data, Reg_Time)"
                                  " Values(?1, ?2, ?3, datetime('now', 'localtime'))");
    }
    ~RawReception()
    {
        for (sqlite3_stmt *s : {m_payment, m_laundry, m_good, m_tag, m_line, m_detail, m_totals, m_backup, m_customer,
                                m_goodRead, m_customerRead, m_journalInsert})
            sqlite3_finalize(s);
        sqlite3_close(m_db);
    }

    void save()
    {
        const std::string now = QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss.zzz").toStdString();
        const std::string day = now.substr(0, 10);
        m_next = 0;
        exec("BEGIN IMMEDIATE");
        const qint64 payment = run(m_payment, {gCustomer}, {now}, {{3, kGarments * kCharge}});
        journal();
        const qint64 laundry = run(m_laundry, {gCustomer}, {day, now});
        journal();
        // In the layer's order: the garments with their tag counter, then the lines with their shares.
        std::vector<qint64> goods;
        for (int g = 0; g < kGarments; ++g) {
            goods.push_back(runGood(laundry, g % 2 == 0 ? 1 : 2, nextTag().toStdString(), day, now));
            journal();
            bindText(m_tag, 1, nextTag().toStdString());
            bindText(m_tag, 2, now);
            step(m_tag);
            journal();
        }
        for (size_t g = 0; g < goods.size(); ++g) {
            const qint64 good = goods[g];
            if (g < 2)
                readRows(m_goodRead, qint64(g % 2 == 0 ? 1 : 2));
            sqlite3_bind_int64(m_line, 1, good);
            sqlite3_bind_int64(m_line, 2, kCharge);
            bindText(m_line, 3, now);
            bindText(m_line, 4, now);
            const qint64 line = step(m_line);
            journal();
            sqlite3_bind_int64(m_detail, 1, payment);
            sqlite3_bind_int64(m_detail, 2, line);
            bindText(m_detail, 3, now);
            sqlite3_bind_int64(m_detail, 4, kCharge);
            step(m_detail);
            journal();
        }
        sqlite3_bind_int64(m_totals, 1, payment);
        bindText(m_totals, 2, now);
        step(m_totals);
        journal();
        readRows(m_customerRead, gCustomer);
        sqlite3_bind_int64(m_backup, 1, gCustomer);
        bindText(m_backup, 2, now);
        step(m_backup);
        journal();
        sqlite3_bind_int64(m_customer, 1, gCustomer);
        bindText(m_customer, 2, now);
        sqlite3_bind_int64(m_customer, 3, kGarments);
        step(m_customer);
        journal();
        exec("COMMIT");
    }

    // The raw reception writes as many journal rows as the layer's.
    size_t journalRows() const { return m_journal.size(); }

private:
    sqlite3_stmt *prepare(const char *sql)
    {
        sqlite3_stmt *s = nullptr;
        check(m_db, sqlite3_prepare_v2(m_db, sql, -1, &s, nullptr), sql);
        return s;
    }
    void exec(const char *sql) { check(m_db, sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr), sql); }
    void bindText(sqlite3_stmt *s, int i, const std::string &text)
    {
        sqlite3_bind_text(s, i, text.c_str(), int(text.size()), SQLITE_TRANSIENT);
    }
    qint64 step(sqlite3_stmt *s)
    {
        check(m_db, sqlite3_step(s), "step");
        sqlite3_reset(s);
        return sqlite3_last_insert_rowid(m_db);
    }
    qint64 run(sqlite3_stmt *s, std::initializer_list<qint64> ints, std::initializer_list<std::string> texts,
               std::initializer_list<std::pair<int, qint64>> more = {})
    {
        int i = 0;
        for (const qint64 v : ints)
            sqlite3_bind_int64(s, ++i, v);
        for (const std::string &t : texts)
            bindText(s, ++i, t);
        for (const auto &[index, v] : more)
            sqlite3_bind_int64(s, index, v);
        return step(s);
    }
    qint64 runGood(qint64 laundry, qint64 good, const std::string &tag, const std::string &day, const std::string &now)
    {
        sqlite3_bind_int64(m_good, 1, laundry);
        sqlite3_bind_int64(m_good, 2, good);
        bindText(m_good, 3, tag);
        bindText(m_good, 4, day);
        bindText(m_good, 5, now);
        bindText(m_good, 6, now);
        return step(m_good);
    }
    // Every column of every row of a read by one key, as the layer reads them.
    void readRows(sqlite3_stmt *s, qint64 key)
    {
        sqlite3_bind_int64(s, 1, key);
        int rc;
        const int columns = sqlite3_column_count(s);
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(s, c)) {
                case SQLITE_INTEGER: m_cells += sqlite3_column_int64(s, c) != 0; break;
                case SQLITE_FLOAT: m_cells += sqlite3_column_double(s, c) != 0; break;
                case SQLITE_TEXT: m_cells += sqlite3_column_bytes(s, c) > 0; break;
                default: break;
                }
            }
        }
        check(m_db, rc, "read");
        sqlite3_reset(s);
    }
    void journal()
    {
        const auto &[code, data] = m_journal.at(m_next++);
        bindText(m_journalInsert, 1, code.substr(0, 3));
        bindText(m_journalInsert, 2, code.substr(4));
        bindText(m_journalInsert, 3, data);
        step(m_journalInsert);
    }

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_payment = nullptr, *m_laundry = nullptr, *m_good = nullptr, *m_tag = nullptr, *m_line = nullptr,
                 *m_detail = nullptr, *m_totals = nullptr, *m_backup = nullptr, *m_customer = nullptr,
                 *m_goodRead = nullptr, *m_customerRead = nullptr, *m_journalInsert = nullptr;
    qint64 m_cells = 0;
    std::vector<std::pair<std::string, std::string>> m_journal;
    size_t m_next = 0;
};

// A shop's copy, its customer and its raw reception.
struct ShopCopy {
    std::string name;
    QString path;
    qint64 customer = 0;
    std::unique_ptr<RawReception> raw;
};
std::vector<std::unique_ptr<ShopCopy>> gShops;
RawReception *gRaw = nullptr;

// Every figure of a shop runs on its copy: the layer's connections, the customer, the raw run.
void useShop(const ShopCopy &shop)
{
    TConnectionDefinition definition;
    definition.Database = shop.path;
    TfDataModule::RegisterDefinition(definition);
    gCustomer = shop.customer;
    gRaw = shop.raw.get();
}

void raw(benchmark::State &state)
{
    for (auto _ : state) {
        try {
            gRaw->save();
        } catch (const std::exception &e) {
            state.SkipWithError(e.what());
            return;
        }
    }
    state.counters["journal_rows"] = double(gRaw->journalRows());
}

// Keeps the console output and notes the two medians.
class MedianReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;
};

} // namespace

int main(int argc, char **argv)
{
    const BenchCaller caller(argc, argv, "the whole transaction handed to the worker");
    const std::vector<LargeShop::Size> sizes = LargeShop::SizesOf(argc, argv);

    QTemporaryDir home;
    qputenv("TOLVIA_HOME", QFile::encodeName(home.path()));
    InitParams();
    const QString templatePath = qEnvironmentVariable("TOLVIA_TEMPLATE_DB", QStringLiteral(TOLVIA_TEMPLATE_DB_DEFAULT));
    try {
        for (const LargeShop::Size &size : sizes) {
            auto shop = std::make_unique<ShopCopy>();
            shop->name = size.name;
            shop->path = home.filePath(QStringLiteral("%1-shop-copy.db3").arg(QString::fromLatin1(size.name)));
            shop->customer = 4242 % size.customers;
            if (!QFile::copy(LargeShop::Path(templatePath, size), shop->path))
                throw std::runtime_error(std::string("cannot copy the ") + size.name + " shop");
            QFile(shop->path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
            useShop(*shop);
            prepareShop();
            shop->raw = std::make_unique<RawReception>(shop->path, journalOfOneReception());
            useShop(*shop);
            // TOLVIA_BENCH_PRINT_SQL=1 prints every statement of one reception, as SQLite runs it.
            if (qEnvironmentVariableIsSet("TOLVIA_BENCH_PRINT_SQL")) {
                for (const std::string &sql : StatementTrace::AllOf([](TDBConnection &) {
                         TLaundryProcess process;
                         Reception reception = tenGarments();
                         THashMap payment = cashForAll();
                         reception.save(process, payment);
                     }))
                    std::cerr << sql << "\n";
            }
            gShops.push_back(std::move(shop));
        }
    } catch (const std::exception &e) {
        std::cerr << "shop: " << e.what() << '\n';
        return 1;
    }

    // The repetitions of the two take turns, so that a busy disk or machine weighs on both alike.
    for (const auto &shop : gShops) {
        const ShopCopy *copy = shop.get();
        benchmark::RegisterBenchmark(("Reception10Garments/" + shop->name + "/layer").c_str(), [copy](benchmark::State &s) {
            useShop(*copy);
            layer(s);
        })->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("Reception10Garments/" + shop->name + "/sqlite").c_str(), [copy](benchmark::State &s) {
            useShop(*copy);
            raw(s);
        })->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
    }
    InitializeInterleaved(argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const auto &shop : gShops) {
        const auto layerMedian = reporter.medians.find("Reception10Garments/" + shop->name + "/layer");
        const auto rawMedian = reporter.medians.find("Reception10Garments/" + shop->name + "/sqlite");
        if (layerMedian != reporter.medians.end() && rawMedian != reporter.medians.end() && rawMedian->second > 0)
            std::cout << shop->name << " shop: median layer " << layerMedian->second << " ms, raw " << rawMedian->second
                      << " ms, ratio " << layerMedian->second / rawMedian->second << '\n';
    }
    gRaw = nullptr;
    gShops.clear();
    TfDataModule::CloseManager();
    return 0;
}
