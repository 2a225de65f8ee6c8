// The round trip of a large shop with its garment photos, run by hand (not by ctest: it writes
// gigabytes and takes minutes):
//
//   TOLVIA_RT_CUSTOMERS=1000 TOLVIA_RT_RECEPTIONS=2 TOLVIA_RT_PHOTO_BYTES=524288 \
//       build/tests/sync/tolvia_large_round_trip
//
// Each reception keeps two photos of TOLVIA_RT_PHOTO_BYTES hex digits each (so: 4,000 photos,
// about 2 GB). Prints the rows and bytes of the shop, the upload's and the restore's rows per second
// and, beside them, a plain bulk insert of the same rows (one prepared statement a table, one
// transaction) into an empty shop database.
#include "ShopRoundTrip.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <cstdio>

namespace {

int fromEnvironment(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

// The rows of every table of `from` inserted into the same tables of `to`, as a plain bulk insert
// does; the number of rows.
qint64 bulkCopy(const QString &from, const QString &to, qint64 &ms)
{
    sqlite3 *db = nullptr;
    sqlite3_open(to.toUtf8().constData(), &db);
    sqlite3_exec(db, QStringLiteral("Attach Database '%1' As source").arg(from).toUtf8().constData(), nullptr, nullptr, nullptr);
    QStringList tables;
    for (const QString &code : BackupShopStore::TableCodes())
        tables << BackupShopStore::TableOf(code);
    QElapsedTimer clock;
    clock.start();
    qint64 rows = 0;
    sqlite3_exec(db, "Begin", nullptr, nullptr, nullptr);
    for (const QString &table : tables) {
        sqlite3_stmt *read = nullptr;
        sqlite3_prepare_v2(db, QStringLiteral("Select * From source.%1").arg(table).toUtf8().constData(), -1, &read, nullptr);
        const int columns = sqlite3_column_count(read);
        QStringList places;
        for (int i = 0; i < columns; ++i)
            places << QStringLiteral("?");
        sqlite3_stmt *write = nullptr;
        sqlite3_prepare_v2(db, QStringLiteral("Insert Into main.%1 Values (%2)").arg(table, places.join(u',')).toUtf8().constData(), -1,
                           &write, nullptr);
        while (sqlite3_step(read) == SQLITE_ROW) {
            for (int i = 0; i < columns; ++i)
                sqlite3_bind_value(write, i + 1, sqlite3_column_value(read, i));
            sqlite3_step(write);
            sqlite3_reset(write);
            ++rows;
        }
        sqlite3_finalize(write);
        sqlite3_finalize(read);
    }
    sqlite3_exec(db, "Commit", nullptr, nullptr, nullptr);
    ms = clock.elapsed();
    sqlite3_close(db);
    return rows;
}

} // namespace

TEST(LargeShopRoundTrip, EveryTableOfAShopWithItsPhotosComesBack)
{
    ShopWrites::TSize size;
    size.Customers = fromEnvironment("TOLVIA_RT_CUSTOMERS", 1000);
    size.Receptions = fromEnvironment("TOLVIA_RT_RECEPTIONS", 2);
    size.PhotoBytes = fromEnvironment("TOLVIA_RT_PHOTO_BYTES", 512 * 1024);
    ShopRoundTrip trip;
    QElapsedTimer clock;
    clock.start();
    trip.WriteFirstShop([&] { ShopWrites::Write(size); });
    const qint64 writeMs = clock.elapsed();
    ASSERT_NO_FATAL_FAILURE(trip.Upload(4 * 3600 * 1000));
    ASSERT_NO_FATAL_FAILURE(trip.RestoreIntoNewShop());
    QMap<QString, int> rows;
    const QStringList differences = trip.Differences(&rows);
    EXPECT_TRUE(differences.isEmpty()) << differences.mid(0, 20).join(u'\n').toStdString();
    qint64 restored = 0;
    for (int n : std::as_const(rows))
        restored += n;
    const qint64 photoBytes = qint64(size.Customers) * size.Receptions * 2 * size.PhotoBytes;
    const QString plain = QDir::temp().filePath(QStringLiteral("tolvia-plain-bulk-%1.db3").arg(QCoreApplication::applicationPid()));
    QFile::remove(plain);
    QFile::copy(TempShop::templatePath(), plain);
    QFile::setPermissions(plain, QFile::ReadOwner | QFile::WriteOwner);
    qint64 bulkMs = 0;
    const qint64 bulkRows = bulkCopy(trip.firstDatabase(), plain, bulkMs);
    QFile::remove(plain);
    const auto perSecond = [](qint64 n, qint64 ms) { return ms > 0 ? double(n) * 1000.0 / double(ms) : 0.0; };
    std::printf("shop: %d customers, %d receptions each, photos %lld bytes each (%.2f GB of photos), written in %.1f s\n",
                size.Customers, size.Receptions, static_cast<long long>(size.PhotoBytes), double(photoBytes) / 1e9,
                double(writeMs) / 1000.0);
    std::printf("upload:  %lld journal rows in %.1f s: %.0f rows/s\n", static_cast<long long>(trip.journalled()),
                double(trip.uploadMs) / 1000.0, perSecond(trip.journalled(), trip.uploadMs));
    std::printf("restore: %lld rows in %.1f s: %.0f rows/s\n", static_cast<long long>(restored), double(trip.restoreMs) / 1000.0,
                perSecond(restored, trip.restoreMs));
    std::printf("plain bulk insert: %lld rows in %.1f s: %.0f rows/s\n", static_cast<long long>(bulkRows), double(bulkMs) / 1000.0,
                perSecond(bulkRows, bulkMs));
    std::printf("compared: %lld rows of %lld tables, %lld differences\n", static_cast<long long>(restored),
                static_cast<long long>(rows.size()), static_cast<long long>(differences.size()));
}
