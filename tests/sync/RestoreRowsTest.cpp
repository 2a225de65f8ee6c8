#include "TempShop.h"

#include "sync/uBackupCipher.h"
#include "sync/uRestoreRows.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

QByteArray line(const TBackupCipher &cipher, int idx)
{
    const QJsonObject row{{QStringLiteral("Idx"), idx}, {QStringLiteral("Name"), QString(40, QChar(u'가' + idx % 50))}};
    return cipher.Encrypt(QString::fromUtf8(QJsonDocument(row).toJson(QJsonDocument::Compact))).toLatin1();
}

void copyIdx(const QJsonObject &row, TDBHashMap &map)
{
    JsonToMapInt(row, map, QStringLiteral("Idx"));
}

// Every row the file gives, and the message of the failure that ended it (empty: none).
std::pair<QList<qint64>, QString> readAll(QByteArray bytes)
{
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    TRestoreRows rows(TRestoreRows::FromDevice(file), TBackupCipher::FromSettings(), copyIdx);
    QList<qint64> seen;
    try {
        TDBHashMap map;
        while (rows.Next(map))
            seen << map.GetInt(QStringLiteral("Idx"));
    } catch (const std::exception &e) {
        return {seen, QString::fromUtf8(e.what())};
    }
    return {seen, QString()};
}

QList<qint64> numbers(int from, int to)
{
    QList<qint64> list;
    for (int i = from; i <= to; ++i)
        list << i;
    return list;
}

} // namespace

// Thousands of rows go through the helper threads in blocks; they come back in the file's order.
TEST(RestoreRows, GiveEveryRowInTheFilesOrderWhateverItsLineEnds)
{
    TempShop shop;
    const TBackupCipher cipher = TBackupCipher::FromSettings();
    QByteArray file;
    for (int i = 1; i <= 6000; ++i)
        file += line(cipher, i) + (i % 3 == 0 ? "\r\n" : "\n");
    EXPECT_EQ(readAll(file), std::make_pair(numbers(1, 6000), QString()));
    file.chop(1); // the last line without its line break
    EXPECT_EQ(readAll(file), std::make_pair(numbers(1, 6000), QString()));
    EXPECT_EQ(readAll(QByteArray()), std::make_pair(QList<qint64>(), QString()));
}

// The rows before a bad line are given first; the failure names the line.
TEST(RestoreRows, ABadLineFailsAfterTheRowsBeforeIt)
{
    TempShop shop;
    const TBackupCipher cipher = TBackupCipher::FromSettings();
    const struct { const char *name; QByteArray bad; QString message; } cases[] = {
        {"empty", QByteArray(), QStringLiteral("Line 4321 of the answer is empty.")},
        {"not JSON", cipher.Encrypt(QStringLiteral("[1]")).toLatin1(), QStringLiteral("Line 4321 of the answer is not a JSON object.")},
        {"not enciphered", "@@@@", QStringLiteral("Enciphered text is not Base64.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray file;
        for (int i = 1; i <= 5000; ++i)
            file += (i == 4321 ? c.bad : line(cipher, i)) + '\n';
        EXPECT_EQ(readAll(file), std::make_pair(numbers(1, 4320), c.message));
    }
}
