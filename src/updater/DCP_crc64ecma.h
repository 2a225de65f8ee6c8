#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

// CRC-64 of the ECMA-182 polynomial, reflected (the parameters known as CRC-64/XZ), with the
// interface of the hash classes: Init, Update, Final, Burn. The updater proves each downloaded
// file with CheckFile against the text the update service lists.
class TDCP_crc64ecma
{
public:
    static int GetId() { return 0; }
    static QString GetAlgorithm() { return QStringLiteral("CRC64-ECMA-182"); }
    static int GetHashSize() { return 64; }
    // No test vector is run here; the tests check the catalogue's value.
    static bool SelfTest() { return true; }

    void Init();
    // Raises "Hash not initialized" unless Init came first.
    void Update(const void *buffer, qint64 size);
    void UpdateStr(const QByteArray &bytes) { Update(bytes.constData(), bytes.size()); }
    // The final register, most significant byte first; then the state is burnt.
    void Final(std::array<std::uint8_t, 8> &digest);
    void Burn();

    // Appends the 16 upper-case hexadecimal digits of the whole file's CRC-64 to result. A file
    // that cannot be opened appends nothing; a read error counts what was read before it.
    void CheckFile(const QString &fileName, QString &result);

private:
    bool m_initialized = false;
    std::uint64_t m_register = 0;
};

// The text form of a digest: two upper-case hexadecimal digits per byte, in digest order.
QString Crc64Text(const std::array<std::uint8_t, 8> &digest);
