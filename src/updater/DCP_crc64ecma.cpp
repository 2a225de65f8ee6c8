/*
 * Computes the CRC-64 a byte at a time from a table built at compile time. Init opens a
 * calculation, Update carries the register on over any number of blocks, and Final gives the
 * digest and closes it, so Init is needed again before the next one. CheckFile runs that whole
 * sequence over a file.
 */
#include "DCP_crc64ecma.h"

#include "foundation/uTolviaError.h"

#include <QFile>

namespace {

constexpr std::uint64_t kReflectedPolynomial = 0xC96C5795D7870F42ULL;
constexpr qint64 kBlockSize = 61440;

constexpr std::array<std::uint64_t, 256> makeTable()
{
    std::array<std::uint64_t, 256> table{};
    for (std::uint64_t n = 0; n < 256; ++n) {
        // Eight shifts push one byte through the register. For n = 0x80 the first seven only move
        // the bit down to 1, and the eighth leaves the polynomial itself.
        std::uint64_t value = n;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1) ? (value >> 1) ^ kReflectedPolynomial : value >> 1;
        table[n] = value;
    }
    return table;
}

constexpr std::array<std::uint64_t, 256> kTable = makeTable();

} // namespace

void TDCP_crc64ecma::Init()
{
    Burn();
    m_register = ~std::uint64_t(0);
    m_initialized = true;
}

void TDCP_crc64ecma::Update(const void *buffer, qint64 size)
{
    if (!m_initialized)
        throw TolviaError(QStringLiteral("Hash not initialized"));
    const auto *bytes = static_cast<const std::uint8_t *>(buffer);
    std::uint64_t crc = m_register;
    for (qint64 i = 0; i < size; ++i)
        crc = kTable[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    m_register = crc;
}

void TDCP_crc64ecma::Final(std::array<std::uint8_t, 8> &digest)
{
    if (!m_initialized)
        throw TolviaError(QStringLiteral("Hash not initialized"));
    const std::uint64_t value = ~m_register;
    for (int i = 0; i < 8; ++i)
        digest[i] = std::uint8_t(value >> (56 - 8 * i));
    Burn();
}

void TDCP_crc64ecma::Burn()
{
    m_register = 0;
    m_initialized = false;
}

void TDCP_crc64ecma::CheckFile(const QString &fileName, QString &result)
{
    Init();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        Burn();
        return;
    }
    std::array<char, kBlockSize> block;
    for (;;) {
        // An empty file ends here at once and still yields sixteen zeros, unlike a file that
        // cannot be opened.
        const qint64 read = file.read(block.data(), kBlockSize);
        if (read <= 0)
            break;
        Update(block.data(), read);
        if (read < kBlockSize)
            break;
    }
    std::array<std::uint8_t, 8> digest;
    Final(digest);
    result += Crc64Text(digest);
}

QString Crc64Text(const std::array<std::uint8_t, 8> &digest)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(digest.data()), 8).toHex().toUpper());
}
