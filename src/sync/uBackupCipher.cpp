/*
 * Turns text into padded, enciphered Base64 and back, raising a TolviaError at the step that
 * fails. Encrypt goes through UTF-8, Pad, one cipher run and Base64; Decrypt goes back through
 * decodeBase64, the run and Unpad. An object holds just its key and IV and neither direction
 * changes them, so calls do not depend on each other and equal texts give equal results.
 */
#include "uBackupCipher.h"

#include "foundation/uCipherModule.h"
#include "foundation/uParams.h"
#include "foundation/uTolviaError.h"

namespace {

constexpr int kBlock = 16;
constexpr int kKeyLength = 32;

// One AES-256-CBC run over whole blocks; the padding is ours, so the library's is switched off.
QByteArray runCipher(const QByteArray &key, const QByteArray &iv, const QByteArray &input, bool encrypt)
{
    QByteArray output;
    if (!CipherFunctions().RunCbc(key, iv, input, encrypt, output))
        throw TolviaError(QStringLiteral("Cipher run failed."));
    return output;
}

// The padding sign is left out on purpose: decodeBase64 uses this to make sure that a real letter
// stands before the padding.
bool isBase64Letter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

QByteArray decodeBase64(const QByteArray &text)
{
    // A restore deciphers millions of lines: OpenSSL decodes a padded text several times faster
    // than Qt. Anything it does not take plainly is left to Qt, which decides.
    if (!text.isEmpty() && text.size() % 4 == 0 && isBase64Letter(text.front())) {
        QByteArray decoded(text.size() / 4 * 3, Qt::Uninitialized);
        const int length = CipherFunctions().DecodeBlock(decoded.data(), text.constData(), int(text.size()));
        // The block decoder counts padding as zero bytes, so they are cut off afterwards: "QUI="
        // comes back as 3 bytes, of which the 2 of "AB" remain.
        const int padding = text.endsWith("==") ? 2 : text.endsWith('=') ? 1 : 0;
        // A shorter length means a failure or trimmed text. The letter test keeps out a third
        // padding sign, as in "Q===".
        if (length == decoded.size() && (padding == 0 || isBase64Letter(text[text.size() - padding - 1]))) {
            decoded.chop(padding);
            return decoded;
        }
    }
    // An empty text passes here as empty bytes; DecryptBytes then rejects it.
    const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw TolviaError(QStringLiteral("Enciphered text is not Base64."));
    return decoded.decoded;
}

} // namespace

TBackupCipher TBackupCipher::FromSettings()
{
    // The key text is longer than the key: only its first 32 bytes are used.
    const QByteArray keyText = gInstallConfig.BackupCipherKey.toLatin1();
    const QByteArray ivText = gInstallConfig.BackupCipherIv.toLatin1();
    if (keyText.size() < kKeyLength)
        throw TolviaError(QStringLiteral("The backup cipher key setting is shorter than %1 characters.").arg(kKeyLength));
    if (ivText.size() < kBlock)
        throw TolviaError(QStringLiteral("The backup cipher IV setting is shorter than %1 characters.").arg(kBlock));
    return TBackupCipher(keyText.left(kKeyLength), ivText.left(kBlock));
}

TBackupCipher::TBackupCipher(const QByteArray &key, const QByteArray &iv)
    : m_key(key), m_iv(iv)
{
    if (m_key.size() != kKeyLength || m_iv.size() != kBlock)
        throw TolviaError(QStringLiteral("The backup cipher needs a 32-byte key and a 16-byte IV."));
}

QByteArray TBackupCipher::Pad(const QByteArray &bytes)
{
    // A full block is added when the length already fits, so there is always padding to remove: 5
    // bytes get 11, 16 bytes get 16, and an empty text becomes one block.
    const int n = kBlock - int(bytes.size() % kBlock);
    return bytes + QByteArray(n, char(n));
}

QByteArray TBackupCipher::Unpad(const QByteArray &bytes)
{
    if (bytes.isEmpty() || bytes.size() % kBlock != 0)
        throw TolviaError(QStringLiteral("Deciphered text is not a whole number of blocks."));
    // Read as unsigned, so that a byte above 127 is seen as too large and not as negative.
    const int n = static_cast<unsigned char>(bytes.back());
    if (n < 1 || n > kBlock || n > bytes.size())
        throw TolviaError(QStringLiteral("Deciphered text has a bad padding."));
    for (qsizetype i = bytes.size() - n; i < bytes.size(); ++i) {
        if (static_cast<unsigned char>(bytes[i]) != n)
            throw TolviaError(QStringLiteral("Deciphered text has a bad padding."));
    }
    return bytes.left(bytes.size() - n);
}

QByteArray TBackupCipher::EncryptBytes(const QByteArray &plain) const
{
    return runCipher(m_key, m_iv, Pad(plain), true);
}

QByteArray TBackupCipher::DecryptBytes(const QByteArray &cipher) const
{
    // Checked before the run because the library's padding is off and the cipher then takes whole
    // blocks only.
    if (cipher.isEmpty() || cipher.size() % kBlock != 0)
        throw TolviaError(QStringLiteral("Enciphered text is not a whole number of blocks."));
    return Unpad(runCipher(m_key, m_iv, cipher, false));
}

QString TBackupCipher::Encrypt(const QString &text) const
{
    return QString::fromLatin1(EncryptBytes(text.toUtf8()).toBase64());
}

QString TBackupCipher::Decrypt(const QString &text) const
{
    return QString::fromUtf8(DecryptBase64(text.toUtf8()));
}

QByteArray TBackupCipher::DecryptBase64(const QByteArray &text) const
{
    return DecryptBytes(decodeBase64(text));
}
