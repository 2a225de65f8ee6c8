// The round trip of a large shop with its garment photos, run by hand (not by ctest: it writes
// gigabytes and takes minutes):
//
//   mkdir -p /tmp/large-rt && TMPDIR=/tmp/large-rt TOLVIA_RT_CUSTOMERS=1000 TOLVIA_RT_RECEPTIONS=2 \
//       TOLVIA_RT_PHOTO_BYTES=524288 build/tests/sync/tolvia_large_round_trip
//
// Each reception keeps two photos of TOLVIA_RT_PHOTO_BYTES hex digits each (so: 4,000 photos,
// about 2 GB). Every shop of the run (the first, the service's copy, the restored one and the
// plain insert's) lies under TMPDIR. Prints the rows and bytes of the shop, the upload's and the
// restore's rows and megabytes per second and, beside them, a plain bulk insert of the same rows
// (one prepared statement a table, one transaction) into an empty shop database, each with the
// load average at its end; the photos of both shops are compared byte for byte and by their
// SHA-256.
#include "ShopRoundTrip.h"

#include <QCryptographicHash>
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

// The photos of a shop: how many, their bytes and the SHA-256 of them all in image-row order.
struct PhotoDigest
{
    qint64 Photos = 0;
    qint64 Bytes = 0;
    QByteArray Sha256;
};

PhotoDigest photoDigest(const QString &path)
{
    PhotoDigest digest;
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *read = nullptr;
    sqlite3_prepare_v2(db, "Select Idx, Image_Data01, Image_Data02, Image_Data03, Image_Data04, Image_Data05 From Tb_Laundry_Image Order by Idx",
                       -1, &read, nullptr);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    while (sqlite3_step(read) == SQLITE_ROW) {
        const qint64 idx = sqlite3_column_int64(read, 0);
        hash.addData(QByteArrayView(reinterpret_cast<const char *>(&idx), sizeof idx));
        for (int i = 1; i <= 5; ++i) {
            const int bytes = sqlite3_column_bytes(read, i);
            const bool null = sqlite3_column_type(read, i) == SQLITE_NULL;
            hash.addData(QByteArrayView(null ? "n" : "t", 1));
            if (null)
                continue;
            hash.addData(QByteArrayView(static_cast<const char *>(sqlite3_column_blob(read, i)), bytes));
            ++digest.Photos;
            digest.Bytes += bytes;
        }
    }
    sqlite3_finalize(read);
    sqlite3_close(db);
    digest.Sha256 = hash.result().toHex();
    return digest;
}

// The bytes of a database's pages in use.
qint64 usedBytes(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    qint64 result = 0;
    sqlite3_stmt *read = nullptr;
    sqlite3_prepare_v2(db, "Select (page_count - freelist_count) * page_size From pragma_page_count, pragma_freelist_count, pragma_page_size",
                       -1, &read, nullptr);
    if (sqlite3_step(read) == SQLITE_ROW)
        result = sqlite3_column_int64(read, 0);
    sqlite3_finalize(read);
    sqlite3_close(db);
    return result;
}

QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).section(u' ', 0, 2) : QStringLiteral("?");
}

} // namespace

TEST(LargeShopRoundTrip, EveryTableOfAShopWithItsPhotosComesBack)
{
    ShopWrites::TSize size;
    size.Customers = fromEnvironment("TOLVIA_RT_CUSTOMERS", 1000);
    size.Receptions = fromEnvironment("TOLVIA_RT_RECEPTIONS", 2);
    size.PhotoBytes = fromEnvironment("TOLVIA_RT_PHOTO_BYTES", 512 * 1024);
    std::printf("folder: %s, load average %s\n", qPrintable(QDir::tempPath()), qPrintable(loadAverage()));
    ShopRoundTrip trip;
    trip.keepUploadTexts = false; // gigabytes: the service keeps the shop's database only
    QElapsedTimer clock;
    clock.start();
    trip.WriteFirstShop([&] { ShopWrites::Write(size); });
    const qint64 writeMs = clock.elapsed();
    const QString writeLoad = loadAverage();
    ASSERT_NO_FATAL_FAILURE(trip.Upload(4 * 3600 * 1000));
    const QString uploadLoad = loadAverage();
    ASSERT_NO_FATAL_FAILURE(trip.RestoreIntoNewShop());
    const QString restoreLoad = loadAverage();
    QMap<QString, int> rows;
    const QStringList differences = trip.Differences(&rows);
    EXPECT_TRUE(differences.isEmpty()) << differences.mid(0, 20).join(u'\n').toStdString();
    qint64 restored = 0;
    for (int n : std::as_const(rows))
        restored += n;
    const PhotoDigest firstPhotos = photoDigest(trip.firstDatabase());
    const PhotoDigest restoredPhotos = photoDigest(trip.restoredDatabase());
    EXPECT_EQ(firstPhotos.Photos, qint64(size.Customers) * size.Receptions * 2);
    EXPECT_EQ(restoredPhotos.Photos, firstPhotos.Photos);
    EXPECT_EQ(restoredPhotos.Bytes, firstPhotos.Bytes);
    EXPECT_EQ(restoredPhotos.Sha256, firstPhotos.Sha256);
    const qint64 restoredBytes = usedBytes(trip.restoredDatabase());

    const QString plain = QDir::temp().filePath(QStringLiteral("tolvia-plain-bulk-%1.db3").arg(QCoreApplication::applicationPid()));
    QFile::remove(plain);
    QFile::copy(TempShop::templatePath(), plain);
    QFile::setPermissions(plain, QFile::ReadOwner | QFile::WriteOwner);
    qint64 bulkMs = 0;
    const qint64 bulkRows = bulkCopy(trip.firstDatabase(), plain, bulkMs);
    const QString bulkLoad = loadAverage();
    const qint64 bulkBytes = usedBytes(plain);
    QFile::remove(plain);

    const auto perSecond = [](qint64 n, qint64 ms) { return ms > 0 ? double(n) * 1000.0 / double(ms) : 0.0; };
    const auto mb = [](qint64 bytes) { return double(bytes) / 1e6; };
    std::printf("shop: %d customers, %d receptions each, photos %lld bytes each (%.2f GB of photos), written in %.1f s (load %s)\n",
                size.Customers, size.Receptions, static_cast<long long>(size.PhotoBytes), double(firstPhotos.Bytes) / 1e9,
                double(writeMs) / 1000.0, qPrintable(writeLoad));
    std::printf("upload:  %lld journal rows, %.1f MB of maps, in %.1f s: %.0f rows/s, %.1f MB/s (load %s)\n",
                static_cast<long long>(trip.journalled()), mb(trip.journalBytes()), double(trip.uploadMs) / 1000.0,
                perSecond(trip.journalled(), trip.uploadMs), perSecond(trip.journalBytes(), trip.uploadMs) / 1e6, qPrintable(uploadLoad));
    std::printf("restore: %lld rows, %.1f MB of database, in %.1f s: %.0f rows/s, %.1f MB/s (load %s)\n", static_cast<long long>(restored),
                mb(restoredBytes), double(trip.restoreMs) / 1000.0, perSecond(restored, trip.restoreMs),
                perSecond(restoredBytes, trip.restoreMs) / 1e6, qPrintable(restoreLoad));
    std::printf("plain bulk insert: %lld rows, %.1f MB of database, in %.1f s: %.0f rows/s, %.1f MB/s (load %s)\n",
                static_cast<long long>(bulkRows), mb(bulkBytes), double(bulkMs) / 1000.0, perSecond(bulkRows, bulkMs),
                perSecond(bulkBytes, bulkMs) / 1e6, qPrintable(bulkLoad));
    std::printf("photos: %lld, %.1f MB, SHA-256 %s; restored %lld, %.1f MB, SHA-256 %s\n", static_cast<long long>(firstPhotos.Photos),
                mb(firstPhotos.Bytes), firstPhotos.Sha256.constData(), static_cast<long long>(restoredPhotos.Photos),
                mb(restoredPhotos.Bytes), restoredPhotos.Sha256.constData());
    std::printf("compared: %lld rows of %lld tables, %lld differences\n", static_cast<long long>(restored),
                static_cast<long long>(rows.size()), static_cast<long long>(differences.size()));
}
