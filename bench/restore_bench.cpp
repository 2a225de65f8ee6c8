// The restore of a large shop from the backup service, beside a plain SQLite bulk insert of the
// same rows. The service is a loopback server that answers each table's request with the
// prepared answer file (one enciphered JSON row a line), so the restore's figure holds the whole
// path: transfer, deciphering, parsing, the table classes' inserts with their journal rows, the
// version row and the emptying of the journal. The plain insert prepares one statement per table
// and binds and steps every row, in one transaction per table, on the same connection settings.
#include "support/Interleaved.h"
#include "support/LargeShop.h"

#include "sync/uBackupCipher.h"
#include "sync/uDatabaseRestore.h"
#include "sync/uRestoreTableSteps.h"

#include "foundation/uDBHashMap.h"
#include "foundation/uDataModule.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

QString gTemplatePath;
QString gShopPath;
QTemporaryDir *gWork = nullptr;

struct TTable
{
    TRestoreStep Step;
    QString Table;
    qint64 Rows = 0;
    QString AnswerFile;
};
QList<TTable> gTables;
// Rows taken of each table (TOLVIA_RESTORE_BENCH_ROWS; default every row).
qint64 gRowLimit = -1;

void check(sqlite3 *db, int rc, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

sqlite3 *openFile(const QString &path, int flags)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open " + path.toStdString());
    // The large shop is shared with whatever else reads or writes it meanwhile (the program started
    // on it, other benchmarks): a lock met waits for its end, as the program's own connections do.
    sqlite3_busy_timeout(db, TConnectionDefinition().BusyTimeout);
    return db;
}

// The tables the large shop fills, by the table code of their restore step.
QString tableOfStep(const TRestoreStep &step)
{
    static const std::map<QString, QString> known = {
        {QStringLiteral("034"), QStringLiteral("Tb_Customer")},     {QStringLiteral("042"), QStringLiteral("Tb_Laundry")},
        {QStringLiteral("043"), QStringLiteral("Tb_Laundry_Good")}, {QStringLiteral("044"), QStringLiteral("Tb_Laundry_Proc")},
        {QStringLiteral("050"), QStringLiteral("Tb_Payment")},      {QStringLiteral("051"), QStringLiteral("Tb_Payment_Detail")},
    };
    const auto it = known.find(step.TableDiv);
    return it == known.end() ? QString() : it->second;
}

// One answer file per table of the large shop: every row as the service sends it.
void prepareAnswers()
{
    sqlite3 *shop = openFile(gShopPath, SQLITE_OPEN_READONLY);
    const TBackupCipher cipher = TBackupCipher::FromSettings();
    for (const TRestoreStep &step : RestoreTableSteps()) {
        const QString table = tableOfStep(step);
        if (table.isEmpty())
            continue;
        TTable entry{step, table, 0, gWork->filePath(QStringLiteral("answer-") + step.TableDiv)};
        QFile file(entry.AnswerFile);
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write " + entry.AnswerFile.toStdString());
        sqlite3_stmt *select = nullptr;
        const QByteArray sql = "Select * From " + table.toLatin1() + " Limit " + QByteArray::number(gRowLimit);
        check(shop, sqlite3_prepare_v2(shop, sql.constData(), -1, &select, nullptr), sql.constData());
        const int columns = sqlite3_column_count(select);
        while (sqlite3_step(select) == SQLITE_ROW) {
            // The row as the journal upload sent it (reals as their decimal text).
            TDBHashMap row;
            for (int c = 0; c < columns; ++c) {
                const QString name = QString::fromUtf8(sqlite3_column_name(select, c));
                switch (sqlite3_column_type(select, c)) {
                case SQLITE_INTEGER: row.Add(name, qint64(sqlite3_column_int64(select, c))); break;
                case SQLITE_FLOAT: row.Add(name, sqlite3_column_double(select, c)); break;
                case SQLITE_NULL: row.Add(name, QVariant()); break;
                default: row.Add(name, QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(select, c))));
                }
            }
            file.write(cipher.Encrypt(row.ToJsonString()).toLatin1());
            file.write("\n");
            ++entry.Rows;
        }
        sqlite3_finalize(select);
        if (entry.Rows == 0)
            continue;
        gTables << entry;
    }
    sqlite3_close(shop);
    // The first table asked for tells whether the service holds the shop.
    for (qsizetype i = 0; i < gTables.size(); ++i)
        gTables[i].Step.MarksRestore = i == 0;
}

qint64 totalRows()
{
    qint64 rows = 0;
    for (const TTable &table : std::as_const(gTables))
        rows += table.Rows;
    return rows;
}

// The backup service on 127.0.0.1: answers each restore request with its table's file.
class AnswerServer
{
public:
    AnswerServer()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length) != 0 || ::listen(m_listener, 8) != 0
            || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            throw std::runtime_error("cannot listen on 127.0.0.1");
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~AnswerServer()
    {
        m_stop = true;
        ::shutdown(m_listener, SHUT_RDWR);
        ::close(m_listener);
        m_thread.join();
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

private:
    void serve()
    {
        const TBackupCipher cipher = TBackupCipher::FromSettings();
        while (!m_stop) {
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0)
                return;
            answer(client, cipher);
            ::close(client);
        }
    }
    static void answer(int client, const TBackupCipher &cipher)
    {
        std::string request;
        char buffer[65536];
        size_t headerEnd = std::string::npos;
        size_t bodyLength = 0;
        while (true) {
            const ssize_t n = ::recv(client, buffer, sizeof(buffer), 0);
            if (n <= 0)
                return;
            request.append(buffer, size_t(n));
            if (headerEnd == std::string::npos && (headerEnd = request.find("\r\n\r\n")) != std::string::npos) {
                const QByteArray header = QByteArray::fromStdString(request.substr(0, headerEnd)).toLower();
                const qsizetype at = header.indexOf("content-length:");
                bodyLength = at < 0 ? 0 : header.mid(at + 15, header.indexOf('\r', at) - at - 15).trimmed().toULongLong();
            }
            if (headerEnd != std::string::npos && request.size() >= headerEnd + 4 + bodyLength)
                break;
        }
        const QString envelope = cipher.Decrypt(QString::fromStdString(request.substr(headerEnd + 4, bodyLength)));
        const QString tableDiv = QJsonDocument::fromJson(envelope.toUtf8())
                                     .object()
                                     .value(QStringLiteral("HEADER"))
                                     .toObject()
                                     .value(QStringLiteral("TABLE_DIV"))
                                     .toString();
        QByteArray body;
        for (const TTable &table : std::as_const(gTables)) {
            if (table.Step.TableDiv == tableDiv) {
                QFile file(table.AnswerFile);
                if (file.open(QIODevice::ReadOnly))
                    body = file.readAll();
            }
        }
        const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: "
                                + QByteArray::number(body.size()) + "\r\n\r\n";
        const QByteArray all = head + body;
        for (qsizetype sent = 0; sent < all.size();) {
            const ssize_t n = ::send(client, all.constData() + sent, size_t(all.size() - sent), MSG_NOSIGNAL);
            if (n <= 0)
                return;
            sent += n;
        }
    }

    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// Keeps what a restore shows; an alert means the restore failed.
class BenchPresenter : public TMessagePresenter
{
public:
    void ShowAlert(const QString &text, int, int) override { alerts << text; }
    int ShowConfirm(const QString &) override { return mrOk; }
    void ShowBusy(const QString &) override {}
    void CloseBusy() override {}
    QStringList alerts;
};

// A new, empty shop database made from the template, as the new-shop path has it.
QString freshDatabase(const char *name)
{
    const QString path = gWork->filePath(QString::fromLatin1(name));
    QFile::remove(path);
    if (!QFile::copy(gTemplatePath, path))
        throw std::runtime_error("cannot copy the template");
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
}

void BM_Restore(benchmark::State &state)
{
    AnswerServer server;
    gInstallConfig.BackupServiceUrl = server.url();
    QList<TRestoreStep> steps;
    for (const TTable &table : std::as_const(gTables))
        steps << table.Step;
    BenchPresenter presenter;
    InstallMessagePresenter(&presenter);
    for (auto _ : state) {
        state.PauseTiming();
        TfDataModule::CloseManager();
        TConnectionDefinition definition;
        definition.Database = freshDatabase("restore.db3");
        TfDataModule::RegisterDefinition(definition);
        gLoginInfo.Restore = false;
        state.ResumeTiming();
        if (!TDatabaseRestore(steps).Restore() || !gLoginInfo.Restore) {
            CloseLogger();
            QFile log(gWork->filePath(QStringLiteral("restore.log")));
            log.open(QIODevice::ReadOnly);
            std::cerr << log.readAll().right(2000).toStdString() << '\n';
            state.SkipWithError("the restore failed; its log is above");
            break;
        }
    }
    InstallMessagePresenter(nullptr);
    // Every row arrived.
    TfDataModule::CloseManager();
    sqlite3 *restored = openFile(gWork->filePath(QStringLiteral("restore.db3")), SQLITE_OPEN_READONLY);
    for (const TTable &table : std::as_const(gTables)) {
        sqlite3_stmt *count = nullptr;
        const QByteArray sql = "Select Count(*) From " + table.Table.toLatin1();
        check(restored, sqlite3_prepare_v2(restored, sql.constData(), -1, &count, nullptr), sql.constData());
        sqlite3_step(count);
        if (sqlite3_column_int64(count, 0) != table.Rows)
            state.SkipWithError(("rows missing in " + table.Table).toStdString().c_str());
        sqlite3_finalize(count);
    }
    sqlite3_close(restored);
    state.counters["rows"] = double(totalRows());
    state.counters["rows_per_s"] = benchmark::Counter(double(totalRows()), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_PlainSqliteInsert(benchmark::State &state)
{
    const TConnectionDefinition settings;
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3 *target = openFile(freshDatabase("plain.db3"), SQLITE_OPEN_READWRITE);
        const QByteArray pragmas = "PRAGMA journal_mode=" + settings.JournalMode.toLatin1() + ";PRAGMA synchronous="
                                   + settings.Synchronous.toLatin1() + ";";
        check(target, sqlite3_exec(target, pragmas.constData(), nullptr, nullptr, nullptr), "pragmas");
        const QByteArray attach = "ATTACH DATABASE '" + QFile::encodeName(gShopPath) + "' AS Shop";
        check(target, sqlite3_exec(target, attach.constData(), nullptr, nullptr, nullptr), "attach");
        state.ResumeTiming();
        for (const TTable &table : std::as_const(gTables)) {
            // A deferred transaction: its writes take the new file's lock alone, and the attached
            // shop is only read, so a reader of the shared shop (the program, another benchmark)
            // neither waits on it nor holds it up. BEGIN IMMEDIATE would reserve the shop too, and
            // its commit would wait for every reader of the shop to finish.
            check(target, sqlite3_exec(target, "BEGIN", nullptr, nullptr, nullptr), "begin");
            sqlite3_stmt *select = nullptr;
            const QByteArray selectSql =
                "Select * From Shop." + table.Table.toLatin1() + " Limit " + QByteArray::number(gRowLimit);
            check(target, sqlite3_prepare_v2(target, selectSql.constData(), -1, &select, nullptr), selectSql.constData());
            const int columns = sqlite3_column_count(select);
            QByteArray names, marks;
            for (int c = 0; c < columns; ++c) {
                names += QByteArray(c ? "," : "") + sqlite3_column_name(select, c);
                marks += c ? ",?" : "?";
            }
            sqlite3_stmt *insert = nullptr;
            const QByteArray insertSql = "Insert Into main." + table.Table.toLatin1() + "(" + names + ") Values(" + marks + ")";
            check(target, sqlite3_prepare_v2(target, insertSql.constData(), -1, &insert, nullptr), insertSql.constData());
            while (sqlite3_step(select) == SQLITE_ROW) {
                for (int c = 0; c < columns; ++c)
                    sqlite3_bind_value(insert, c + 1, sqlite3_column_value(select, c));
                check(target, sqlite3_step(insert), "insert");
                sqlite3_reset(insert);
            }
            sqlite3_finalize(insert);
            sqlite3_finalize(select);
            check(target, sqlite3_exec(target, "COMMIT", nullptr, nullptr, nullptr), "commit");
        }
        state.PauseTiming();
        sqlite3_close(target);
        state.ResumeTiming();
    }
    state.counters["rows"] = double(totalRows());
    state.counters["rows_per_s"] = benchmark::Counter(double(totalRows()), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("TOLVIA_HOME", QFile::encodeName(home.path()));
    InitParams();
    QTemporaryDir work;
    gWork = &work;
    bool limited = false;
    const int limit = qEnvironmentVariableIntValue("TOLVIA_RESTORE_BENCH_ROWS", &limited);
    gRowLimit = limited ? limit : -1;
    gTemplatePath = qEnvironmentVariable("TOLVIA_TEMPLATE_DB", QStringLiteral(TOLVIA_TEMPLATE_DB_DEFAULT));
    try {
        gShopPath = LargeShop::Path(gTemplatePath);
        RegisterRestoreTableSteps();
        prepareAnswers();
    } catch (const std::exception &e) {
        std::cerr << "restore bench: " << e.what() << '\n';
        return 1;
    }
    gSystemConfig.TempFolder = work.filePath(QStringLiteral("temp")) + u'/';
    ConfigureLogger(work.filePath(QStringLiteral("restore.log")), false);
    gLoginInfo.Join_No = QStringLiteral("J0001");
    for (const TTable &table : std::as_const(gTables))
        std::cout << table.Table.toStdString() << ": " << table.Rows << " rows\n";

    benchmark::RegisterBenchmark("Restore/service", BM_Restore)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
    benchmark::RegisterBenchmark("Restore/sqlite_bulk_insert", BM_PlainSqliteInsert)
        ->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
    // QCoreApplication keeps a reference to argc: the library gets copies.
    int benchArgc = argc;
    char **benchArgv = argv;
    InitializeInterleaved(benchArgc, benchArgv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    TfDataModule::CloseManager();
    return 0;
}
