#include "uSecretBox.h"

#include "uParams.h"
#include "uTolviaError.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace {

const QString kMark = QStringLiteral("gcm1:");
constexpr int kKeyLength = 32;
constexpr int kNonceLength = 12;
constexpr int kTagLength = 16;

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX *context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

QByteArray readKey()
{
    QFile file(SecretBox::KeyFileName());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray key = file.read(kKeyLength + 1);
    return key.size() == kKeyLength ? key : QByteArray();
}

// Created with mode 0600 from the start (O_EXCL), so the key is never readable by others, not
// even for a moment; a key file another start made meanwhile is taken as it is.
QByteArray keyForWriting()
{
    QByteArray key = readKey();
    if (!key.isEmpty())
        return key;
    const QString fileName = SecretBox::KeyFileName();
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    if (QFile::exists(fileName))
        throw TolviaError(QStringLiteral("The key file %1 is damaged.").arg(fileName));
    key.resize(kKeyLength);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(key.data()), kKeyLength) != 1)
        throw TolviaError(QStringLiteral("No random key could be made."));
    const QByteArray path = QFile::encodeName(fileName);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        if (errno == EEXIST && !(key = readKey()).isEmpty())
            return key;
        throw TolviaError(QStringLiteral("The key file %1 could not be made.").arg(fileName));
    }
    const bool written = ::write(fd, key.constData(), kKeyLength) == kKeyLength && ::fsync(fd) == 0;
    ::close(fd);
    if (!written) {
        QFile::remove(fileName);
        throw TolviaError(QStringLiteral("The key file %1 could not be written.").arg(fileName));
    }
    return key;
}

const unsigned char *bytes(const QByteArray &data)
{
    return reinterpret_cast<const unsigned char *>(data.constData());
}

} // namespace

namespace SecretBox {

QString KeyFileName()
{
    return BaseFolder() + QStringLiteral("conf/secret.key");
}

bool IsProtected(const QString &stored)
{
    return stored.startsWith(kMark);
}

QString Protect(const QString &plain)
{
    if (plain.isEmpty())
        return {};
    const QByteArray key = keyForWriting();
    QByteArray nonce(kNonceLength, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(nonce.data()), kNonceLength) != 1)
        throw TolviaError(QStringLiteral("No random nonce could be made."));
    const QByteArray input = plain.toUtf8();
    CipherContext context(EVP_CIPHER_CTX_new());
    QByteArray output(input.size() + kKeyLength, Qt::Uninitialized);
    int written = 0, finalWritten = 0;
    auto *out = reinterpret_cast<unsigned char *>(output.data());
    QByteArray tag(kTagLength, Qt::Uninitialized);
    if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceLength, nullptr) != 1
        || EVP_EncryptInit_ex(context.get(), nullptr, nullptr, bytes(key), bytes(nonce)) != 1
        || EVP_EncryptUpdate(context.get(), out, &written, bytes(input), int(input.size())) != 1
        || EVP_EncryptFinal_ex(context.get(), out + written, &finalWritten) != 1
        || EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagLength, tag.data()) != 1)
        throw TolviaError(QStringLiteral("The secret could not be enciphered."));
    output.truncate(written + finalWritten);
    return kMark + QString::fromLatin1((nonce + output + tag).toBase64());
}

QString Unprotect(const QString &stored, bool *ok)
{
    if (ok)
        *ok = true;
    if (!IsProtected(stored))
        return stored;
    const auto fail = [ok] {
        if (ok)
            *ok = false;
        return QString();
    };
    const auto result = QByteArray::fromBase64Encoding(stored.mid(kMark.size()).toLatin1(),
                                                       QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray &decoded = result.decoded;
    const QByteArray key = readKey();
    if (!result || decoded.size() < kNonceLength + kTagLength || key.isEmpty())
        return fail();
    const QByteArray nonce = decoded.left(kNonceLength);
    const QByteArray cipher = decoded.mid(kNonceLength, decoded.size() - kNonceLength - kTagLength);
    QByteArray tag = decoded.right(kTagLength);
    CipherContext context(EVP_CIPHER_CTX_new());
    QByteArray output(cipher.size() + kKeyLength, Qt::Uninitialized);
    int written = 0, finalWritten = 0;
    auto *out = reinterpret_cast<unsigned char *>(output.data());
    if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceLength, nullptr) != 1
        || EVP_DecryptInit_ex(context.get(), nullptr, nullptr, bytes(key), bytes(nonce)) != 1
        || EVP_DecryptUpdate(context.get(), out, &written, bytes(cipher), int(cipher.size())) != 1
        || EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagLength, tag.data()) != 1
        || EVP_DecryptFinal_ex(context.get(), out + written, &finalWritten) != 1)
        return fail();
    output.truncate(written + finalWritten);
    return QString::fromUtf8(output);
}

} // namespace SecretBox
