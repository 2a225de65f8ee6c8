/*
 * Tests the CRC-64 class through its two routes: Init, Update and Final over bytes in memory, and
 * CheckFile over a file on disk. The helpers turn both into text, so a file's result can be
 * compared with that of the same bytes. Further tests cover the required call order, missing files
 * and memory use on a large file.
 */
#include "updater/DCP_crc64ecma.h"

#include "foundation/uTolviaError.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>

namespace {

QString textOf(const QByteArray &bytes)
{
    TDCP_crc64ecma crc;
    crc.Init();
    crc.UpdateStr(bytes);
    std::array<std::uint8_t, 8> digest;
    crc.Final(digest);
    return Crc64Text(digest);
}

QString fileText(const QString &fileName)
{
    TDCP_crc64ecma crc;
    QString result;
    // CheckFile needs no Init from the caller, and it appends to the string, so the result must
    // start empty.
    crc.CheckFile(fileName, result);
    return result;
}

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    // EXPECT is used because ASSERT macros cannot return from a function with a result. The file
    // is closed when QFile leaves scope, so the bytes are on disk before the caller reads them.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

long peakResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives this in KiB. It is a high-water mark that never falls, so two readings show how
    // far the peak rose between them.
    return usage.ru_maxrss;
}

} // namespace

TEST(Crc64, GivesTheKnownValuesAsUpperCaseText)
{
    const struct {
        QByteArray input;
        const char *text;
    } cases[] = {
        {"123456789", "995DC9BBDF1939FA"},
        {"", "0000000000000000"},
        {"a", "330284772E652B05"}, // worked out bit by bit, without the table
    };
    for (const auto &c : cases)
        EXPECT_EQ(textOf(c.input), QString::fromLatin1(c.text)) << c.input.constData();
    EXPECT_EQ(TDCP_crc64ecma::GetAlgorithm(), QStringLiteral("CRC64-ECMA-182"));
    EXPECT_EQ(TDCP_crc64ecma::GetHashSize(), 64);
}

TEST(Crc64, RefusesUpdateAndFinalBeforeInit)
{
    TDCP_crc64ecma crc;
    std::array<std::uint8_t, 8> digest;
    EXPECT_THROW(crc.Update("x", 1), TolviaError);
    EXPECT_THROW(crc.Final(digest), TolviaError);
    crc.Init();
    crc.Final(digest); // burns: the object must be initialised again
    EXPECT_THROW(crc.Update("x", 1), TolviaError);
}

TEST(Crc64, ChecksFilesAcrossBlockBoundsAndLeavesMissingFilesEmpty)
{
    QTemporaryDir dir;
    QByteArray pattern;
    for (int i = 0; i < 61440 * 2 + 17; ++i)
        pattern.append(char((i * 7 + i / 251) & 0xFF));
    for (const qsizetype size : {qsizetype(0), qsizetype(9), qsizetype(61439), qsizetype(61440), qsizetype(61441),
                                 pattern.size()}) {
        const QByteArray bytes = pattern.left(size);
        EXPECT_EQ(fileText(writeFile(dir, QStringLiteral("f%1").arg(size), bytes)), textOf(bytes)) << size;
    }
    EXPECT_EQ(fileText(writeFile(dir, QStringLiteral("check"), "123456789")), QStringLiteral("995DC9BBDF1939FA"));

    QString result;
    TDCP_crc64ecma crc;
    crc.CheckFile(dir.filePath(QStringLiteral("missing")), result);
    EXPECT_TRUE(result.isEmpty());
    result = QStringLiteral("prefix:");
    crc.CheckFile(dir.filePath(QStringLiteral("check")), result);
    EXPECT_EQ(result, QStringLiteral("prefix:995DC9BBDF1939FA"));
}

TEST(Crc64, StreamsALargeFileInsteadOfReadingItWhole)
{
    QTemporaryDir dir;
    const qint64 size = qint64(256) << 20;
    const QString path = dir.filePath(QStringLiteral("large"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(size)); // sparse: zeros that take no disk
        // Five bytes from the end, "tail!" fills the file exactly to its size without lengthening
        // it.
        file.seek(size - 5);
        file.write("tail!");
    }
    TDCP_crc64ecma reference;
    reference.Init();
    const QByteArray zeros(1 << 20, '\0');
    // Runs 255 times, leaving the final 1 MiB for the block that ends in "tail!".
    for (qint64 done = 0; done < size - (1 << 20); done += zeros.size())
        reference.Update(zeros.constData(), zeros.size());
    const QByteArray last = QByteArray((1 << 20) - 5, '\0') + "tail!";
    reference.Update(last.constData(), last.size());
    std::array<std::uint8_t, 8> digest;
    reference.Final(digest);

    // Taken after the reference is computed, so its buffers already count in the peak and the
    // difference belongs to CheckFile.
    const long before = peakResidentKiB();
    EXPECT_EQ(fileText(path), Crc64Text(digest));
    // The file is 256 MiB; reading it in blocks keeps the process far below that.
    EXPECT_LT(peakResidentKiB() - before, 32 * 1024);
}
