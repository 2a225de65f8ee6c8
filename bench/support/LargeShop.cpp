/*
 * Builds a benchmark shop folder once and gives its path from then on. Folder reuses the cached
 * folder while its database is no older than the template and carries the current generator
 * version; otherwise it fills a folder beside it and swaps that in. The rows come from generate,
 * which first lets the program write its first-run data through the data module and then inserts
 * through SQLite directly, in one transaction. Receptions are written in day order and each adds
 * to its customer's totals, so the customer rows go in last.
 */
#include "LargeShop.h"

#include "shell/uInitDatabase.h"

#include "foundation/uDataModule.h"
#include "foundation/uParams.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Raised when the layout of the generated data changes, so that an old file is made again.
constexpr int kGeneratorVersion = 5;

void check(sqlite3 *db, int rc, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

void exec(sqlite3 *db, const char *sql)
{
    check(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr), sql);
}

// Each i, t or n call binds the next question mark and run starts again at the first, so calls
// must follow the order of the SQL. A null needs its n(), or the values after it would move one
// place forward.
struct Statement {
    sqlite3 *db;
    sqlite3_stmt *s = nullptr;
    int column = 0;
    Statement(sqlite3 *database, const char *sql) : db(database) { check(db, sqlite3_prepare_v2(db, sql, -1, &s, nullptr), sql); }
    ~Statement() { sqlite3_finalize(s); }
    Statement &i(qint64 v) { sqlite3_bind_int64(s, ++column, v); return *this; }
    // SQLite takes a copy here, because callers pass temporary strings that are gone before a
    // later statement of theirs calls run.
    Statement &t(const std::string &v) { sqlite3_bind_text(s, ++column, v.c_str(), int(v.size()), SQLITE_TRANSIENT); return *this; }
    Statement &n() { sqlite3_bind_null(s, ++column); return *this; }
    qint64 run()
    {
        check(db, sqlite3_step(s), "step");
        sqlite3_reset(s);
        column = 0;
        return sqlite3_last_insert_rowid(db);
    }
};

// Sums for one customer, gathered while the receptions are written. inAmt and outAmt hold unpaid
// charges; complete counts a part of stay.
struct CustomerTotals {
    qint64 inAmt = 0, outAmt = 0;
    int stay = 0, complete = 0, visits = 0;
    std::string lastVisit;
};

std::string dayText(const QDate &date) { return date.toString(QStringLiteral("yyyy-MM-dd")).toStdString(); }

// The first-run rows of every table class, as a new shop gets them at its first start.
void addFirstRunData(const QString &path)
{
    // The caller's definition is set aside and put back below, before a failure is thrown, as the
    // one registered here points at the new file.
    const bool registered = TfDataModule::HasDefinition();
    const TConnectionDefinition previous = registered ? TfDataModule::Definition() : TConnectionDefinition();
    TConnectionDefinition definition;
    definition.Database = path;
    TfDataModule::RegisterDefinition(definition);
    const bool filled = TInitDatabase().initDatabase();
    TfDataModule::CloseManager();
    if (registered)
        TfDataModule::RegisterDefinition(previous);
    else
        TfDataModule::RemoveDefinition();
    if (!filled)
        throw std::runtime_error("the first-run data could not be written");
}

void generate(const QString &path, const LargeShop::Size &size)
{
    addFirstRunData(path);
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the shop file");
    // Declared before the statements, so it is destroyed after them: sqlite3_close refuses a
    // connection that still has unfinalized statements.
    struct Closer { sqlite3 *db; ~Closer() { sqlite3_close(db); } } closer{db};
    // Without a journal or syncs nothing can be rolled back or recovered. That is acceptable
    // because a failed run leaves only the .part folder, which the next run deletes.
    exec(db, "PRAGMA synchronous = OFF; PRAGMA journal_mode = OFF; BEGIN");

    // The seed is fixed, so adding, dropping or moving a draw changes the rows generated after it.
    std::mt19937_64 random(20240501);
    auto pick = [&random](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    const QDate first = QDate::fromString(QString::fromLatin1(LargeShop::kFirstDay), Qt::ISODate);
    const QDate last = QDate::fromString(QString::fromLatin1(LargeShop::kLastDay), Qt::ISODate);
    const int days = int(first.daysTo(last)) + 1;

    // Of these inserts only the customer's names its columns; the values of the others must match
    // the template's tables in number and order.
    Statement laundry(db, "Insert Into Tb_Laundry Values(null, ?, ?, null, null, 'admin', ?, ?, 'admin')");
    Statement good(db, "Insert Into Tb_Laundry_Good Values(null, ?, ?, 1, ?, null, '상의', null, ?, null, null, '흰색',"
                       " 'FFFFFF', null, null, null, null, null, null, '00', 0, 0, 'FFFF00', '', ?, 'admin', 0, 0, null,"
                       " ?, ?, ?, ?, ?, ?, 1, ?, null, 'admin', ?, ?, 'admin')");
    Statement proc(db, "Insert Into Tb_Laundry_Proc Values(null, ?, ?, ?, null, null, null, null, null, ?, ?, 0, 0, 0,"
                       " ?, 1, null, null, ?, null, '', ?, ?, ?, 'admin', ?, ?, 'admin')");
    Statement payment(db, "Insert Into Tb_Payment Values(null, null, ?, 0, ?, null, ?, ?, ?, 0, 0, 0, ?, 0, 0, 0, 0, 1,"
                          " 0, ?, 'admin', ?, 'admin')");
    Statement detail(db, "Insert Into Tb_Payment_Detail Values(null, ?, ?, 0, ?, null, ?, ?, ?, 0, 0, 0, 0, 0, 0, ?,"
                         " 'admin', ?, 'admin')");
    Statement customer(db, "Insert Into Tb_Customer(Id, Name, Status, Customer_Type, Phone_No, Sms_RecvAgree,"
                           " Adv_RecvAgree, Discount_Rate, Customer_Prop, Reg_Time, Visit_Count, Last_VisitTime, Mileage,"
                           " Balance, In_Amt, Out_Amt, Complete_Count, Stay_Count, Modify_Time, Modify_Id)"
                           " Values(?, ?, 0, 1, ?, 1, 0, 0, 3, ?, ?, ?, 0, 0, ?, ?, ?, ?, ?, 'admin')");

    // The receptions in the order of their days: the ordinary ones spread evenly over the years,
    // each to a customer drawn at random, and the long-history regulars' over their five years.
    struct Reception {
        QDate day;
        int customerId;
        int garments; // 0: the ordinary share of what is left
    };
    std::vector<Reception> receptions;
    const int allCustomers = size.customers + LargeShop::kLongHistory;
    receptions.reserve(size.receptions + LargeShop::kLongHistory * LargeShop::kLongHistoryReceptions);
    // Reception 150,000 of 300,000 falls 150000 * 2922 / 300000 = 1461 days after the first.
    for (int r = 0; r < size.receptions; ++r)
        receptions.push_back({first.addDays(qint64(r) * days / size.receptions), pick(1, size.customers), 0});
    const QDate longFirst = QDate::fromString(QString::fromLatin1(LargeShop::kLongHistoryFirstDay), Qt::ISODate);
    const int longDays = int(longFirst.daysTo(last)) + 1;
    // Here 1827 days hold 500 receptions: number 100 falls 182700 / 500 = 365 days in. Adding c
    // moves a regular to the next day only where the remainder is 498 or 499.
    for (int c = 0; c < LargeShop::kLongHistory; ++c)
        for (int r = 0; r < LargeShop::kLongHistoryReceptions; ++r)
            receptions.push_back({longFirst.addDays((qint64(r) * longDays + c) / LargeShop::kLongHistoryReceptions),
                                  LargeShop::LongHistoryCustomer(size, c),
                                  LargeShop::kLongHistoryGarments / LargeShop::kLongHistoryReceptions});
    // The tag numbers and the last visit below rely on day order. The stable sort also fixes the
    // order within a day, which decides who gets which draws.
    std::stable_sort(receptions.begin(), receptions.end(),
                     [](const Reception &a, const Reception &b) { return a.day < b.day; });

    std::vector<CustomerTotals> totals(allCustomers + 1);
    const char *services[] = {"00", "01", "02", "03"};
    const char *serviceNames[] = {"드라이", "물세탁", "다림질", "수선"};
    int garmentsLeft = size.garments;
    int ordinaryLeft = size.receptions;
    int tagOfDay = 0;
    QDate tagDay;
    for (const Reception &reception : receptions) {
        const QDate day = reception.day;
        // Tags count through the whole day across customers and start at 1 again on the next.
        if (day != tagDay) {
            tagDay = day;
            tagOfDay = 0;
        }
        const int age = int(day.daysTo(last));
        const std::string date = dayText(day);
        const std::string time = date + " " + QString::asprintf("%02d:%02d:%02d", 9 + pick(0, 10), pick(0, 59), pick(0, 59)).toStdString();
        const std::string stamp = time + ".000";
        const int customerId = reception.customerId;
        CustomerTotals &total = totals[customerId];
        ++total.visits;
        total.lastVisit = stamp;
        const qint64 laundryIdx = laundry.i(customerId).t(date).t(time).t(time).run();

        // The ordinary garments are spread so that their receptions hold exactly the million in total.
        int count = reception.garments;
        // With 1,000,000 garments for 300,000 receptions the first gets 3, and a fourth when a
        // draw from 0 to 299,999 is below the remainder 100,000. The last reception divides by 1
        // and so takes exactly what is left.
        if (count == 0) {
            const int receptionsLeft = ordinaryLeft--;
            count = garmentsLeft / receptionsLeft;
            if (garmentsLeft % receptionsLeft > pick(0, receptionsLeft - 1))
                ++count;
            garmentsLeft -= count;
        }
        const bool unpaid = pick(0, 99) < 5;
        std::vector<std::pair<qint64, qint64>> lines; // line, charge
        qint64 paid = 0;
        for (int g = 0; g < count; ++g) {
            // The age in days at the end of the data decides the status: under 3 gives 00 or 01,
            // under 10 gives 02 or 03 (two in three), under 40 gives 03 or 04 (three in four),
            // older gives 04. After that one garment in 200 becomes 05 and one in 500 of the
            // others 06.
            std::string status = "04";
            if (age < 3) status = pick(0, 1) ? "00" : "01";
            else if (age < 10) status = pick(0, 2) ? "03" : "02";
            else if (age < 40) status = pick(0, 3) ? "04" : "03";
            if (pick(0, 199) == 0) status = "05";
            else if (pick(0, 499) == 0) status = "06";
            const std::string outSchedule = dayText(day.addDays(3));
            const std::string completion = (status >= "03" && status != "05") ? dayText(day.addDays(2)) + " 15:00:00.000" : "";
            const std::string out = status == "04" ? dayText(day.addDays(pick(3, 20))) + " 18:00:00.500" : "";
            good.i(laundryIdx).t(status).i(pick(1, 40)).t("셔츠").t(std::to_string(++tagOfDay)).t(date).t(stamp).t(outSchedule);
            // Each of these three lines binds exactly one parameter on either branch, which keeps
            // the wardrobe and times after them in place.
            completion.empty() ? good.n() : good.t(completion);
            out.empty() ? good.n() : good.t(out);
            status == "05" ? good.t(stamp) : good.n();
            const int wardrobe = status == "03" ? pick(1, 200) : 0;
            const qint64 goodIdx = good.i(wardrobe).t(time).t(time).run();
            const int lineCount = pick(0, 4) == 0 ? 2 : 1;
            for (int l = 0; l < lineCount; ++l) {
                const int service = l == 0 ? pick(0, 2) : 3;
                const qint64 charge = 1000 * pick(3, 15);
                const qint64 iamt = unpaid ? 0 : charge;
                proc.i(goodIdx).t(services[service]).t(serviceNames[service]).i(charge).i(charge)
                                        .i(charge / 11).i(iamt).t(stamp).i(status == "05" ? 1 : 0);
                status == "05" ? proc.t(stamp) : proc.n();
                const qint64 lineIdx = proc.t(time).t(time).run();
                if (status == "05")
                    continue;
                if (unpaid) {
                    // What is owed goes to outAmt for 04 and to inAmt for 00 to 03; 06 adds to
                    // neither, and 05 has left the loop above.
                    if (status == "04") total.outAmt += charge;
                    else if (status != "06") total.inAmt += charge;
                } else {
                    lines.emplace_back(lineIdx, charge);
                    paid += charge;
                }
            }
            if (status != "04" && status != "05" && status != "06") {
                ++total.stay;
                if (status == "03")
                    ++total.complete;
            }
        }
        // Nothing is paid when the reception is unpaid or all its garments are 05; then there is
        // no payment row.
        if (paid > 0) {
            const bool card = pick(0, 1) == 1;
            const qint64 paymentIdx = payment.i(customerId).t(time).i(paid).i(card ? 0 : paid).i(card ? paid : 0)
                                          .i(paid / 11).t(stamp).t(stamp).run();
            for (const auto &[lineIdx, charge] : lines)
                detail.i(paymentIdx).i(lineIdx).t(stamp).i(card ? 0 : charge).i(card ? charge : 0).i(charge / 11).t(stamp).t(stamp).run();
        }
    }
    // Customers without a visit get a row too, with a null last visit. The numbers are written
    // explicitly to match those the receptions used.
    for (int id = 1; id <= allCustomers; ++id) {
        const CustomerTotals &t = totals[id];
        const std::string phone = "010" + std::to_string(10000000 + id);
        const std::string name = (id > size.customers ? "단골" : "고객") + std::to_string(id);
        customer.i(id).t(name).t(phone).t("2017-01-01 09:00:00.000").i(t.visits);
        t.lastVisit.empty() ? customer.n() : customer.t(t.lastVisit);
        customer.i(t.inAmt).i(t.outAmt).i(t.complete).i(t.stay).t("2017-01-01 09:00:00.000").run();
    }
    exec(db, "Delete From Tb_SyncData; COMMIT");
    // Written last, so a file with the current number has all its rows.
    exec(db, ("PRAGMA user_version = " + std::to_string(kGeneratorVersion)).c_str());
}

// Gives -1 for a file that cannot be read, which matches no generator version and so leads to a
// new shop.
int userVersion(const QString &path)
{
    sqlite3 *db = nullptr;
    int version = -1;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            version = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return version;
}

QString cacheFolder(const LargeShop::Size &size)
{
    const bool small = size.customers == LargeShop::kSmall.customers;
    const QString configured = qEnvironmentVariable(small ? "TOLVIA_SMALL_SHOP" : "TOLVIA_LARGE_SHOP");
    if (!configured.isEmpty())
        return QDir::cleanPath(configured);
    return QDir::cleanPath(small ? QStringLiteral(TOLVIA_SMALL_SHOP_DEFAULT) : QStringLiteral(TOLVIA_LARGE_SHOP_DEFAULT));
}

QString databaseIn(const QString &folder)
{
    return folder + QStringLiteral("/data/") + TDatabaseConfig().DBName;
}

void copyFile(const QString &from, const QString &to)
{
    if (!QFile::copy(from, to))
        throw std::runtime_error("cannot copy " + from.toStdString() + " to " + to.toStdString());
    // The copy takes over the source's permissions, and generate could not write to a copy of a
    // read-only template.
    QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

namespace LargeShop {

QString Folder(const QString &templatePath, const Size &size)
{
    const QFileInfo templateFile(templatePath);
    const QString folder = cacheFolder(size);
    const QFileInfo cached(databaseIn(folder));
    if (cached.exists() && cached.lastModified() >= templateFile.lastModified()
        && userVersion(cached.filePath()) == kGeneratorVersion)
        return folder;
    // Made beside its place and moved there whole, so that a stopped run leaves no half shop.
    const QString partial = folder + QStringLiteral(".part");
    // Clears what a stopped run left, since QFile::copy does not overwrite.
    QDir(partial).removeRecursively();
    for (const char *sub : {"conf", "data", "template", "log", "lib", "backup", "images", "tmp"})
        QDir().mkpath(partial + u'/' + QString::fromLatin1(sub));
    copyFile(QStringLiteral(TOLVIA_CONF_DEFAULT), partial + QStringLiteral("/conf/tolvia.conf"));
    copyFile(templatePath, partial + QStringLiteral("/template/") + TDatabaseConfig().InitDBName);
    copyFile(templatePath, databaseIn(partial));
    generate(databaseIn(partial), size);
    // The old folder is removed only once the new one is complete, and it must be gone because the
    // rename does not replace a folder with files in it.
    QDir(folder).removeRecursively();
    if (!QDir().rename(partial, folder))
        throw std::runtime_error(std::string("cannot put the ") + size.name + " shop folder in place");
    return folder;
}

QString Path(const QString &templatePath, const Size &size)
{
    return databaseIn(Folder(templatePath, size));
}

std::vector<Size> SizesOf(int &argc, char **argv)
{
    // Options with another value, and all other arguments, move up in their order; the last --shop
    // option wins.
    std::vector<Size> sizes{kSmall, kLarge};
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--shop=small")
            sizes = {kSmall};
        else if (argument == "--shop=large")
            sizes = {kLarge};
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return sizes;
}

} // namespace LargeShop
