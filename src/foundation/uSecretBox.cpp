/*
 * Enciphers texts for storage and opens them again with a key kept in a file under the base
 * folder. Protect fetches or creates that key and writes a mark followed by the Base64 of nonce,
 * ciphertext and tag; Unprotect cuts the same layout apart and passes unmarked texts through. Both
 * reach the cipher through a module loaded on first use.
 */
#include "uSecretBox.h"

#include "uCipherModule.h"
#include "uModuleEntry.h"
#include "uParams.h"
#include "uTolviaError.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace {

// The mark and the lengths below fix the stored format; changing one leaves values already stored
// unreadable.
const QString kMark = QStringLiteral("gcm1:");
constexpr int kKeyLength = 32;
constexpr int kNonceLength = 12;
constexpr int kTagLength = 16;

QByteArray readKey()
{
    QFile file(SecretBox::KeyFileName());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // One byte more than a key is asked for, so that a longer file shows: 33 bytes read are
    // refused just as 31 are.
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
    // A file that exists but gave no key is not replaced, since a new key could not open what was
    // sealed under the old one.
    if (QFile::exists(fileName))
        throw TolviaError(QStringLiteral("The key file %1 is damaged.").arg(fileName));
    key.resize(kKeyLength);
    if (!CipherFunctions().RandomBytes(key.data(), kKeyLength))
        throw TolviaError(QStringLiteral("No random key could be made."));
    const QByteArray path = QFile::encodeName(fileName);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        if (errno == EEXIST && !(key = readKey()).isEmpty())
            return key;
        throw TolviaError(QStringLiteral("The key file %1 could not be made.").arg(fileName));
    }
    // The key is forced to disk before anything is sealed with it; otherwise a power cut could
    // lose the key and keep the secret.
    const bool written = ::write(fd, key.constData(), kKeyLength) == kKeyLength && ::fsync(fd) == 0;
    ::close(fd);
    // A partly written file left behind would make the next attempt stop at the damaged-file
    // check.
    if (!written) {
        QFile::remove(fileName);
        throw TolviaError(QStringLiteral("The key file %1 could not be written.").arg(fileName));
    }
    return key;
}

} // namespace

const TCipherFunctions &CipherFunctions()
{
    static const auto entry = LoadTypedModuleEntry<TCipherEntry>(
        "libtolvia_cipher.so", TOLVIA_CIPHER_MODULE_BUILT, TOLVIA_CIPHER_ENTRY, QStringLiteral("SecretBox"));
    // The result is kept for the life of the process, a null one too: once the module was not
    // found, each later call throws until a restart.
    static const TCipherFunctions *functions = entry ? entry() : nullptr;
    if (!functions)
        throw TolviaError(QStringLiteral("The cipher module is not installed."));
    return *functions;
}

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
    // GCM needs a new nonce for every text under one key, so equal texts are stored differently.
    QByteArray nonce(kNonceLength, Qt::Uninitialized);
    if (!CipherFunctions().RandomBytes(nonce.data(), kNonceLength))
        throw TolviaError(QStringLiteral("No random nonce could be made."));
    QByteArray output, tag;
    if (!CipherFunctions().SealGcm(key, nonce, plain.toUtf8(), output, tag) || tag.size() != kTagLength)
        throw TolviaError(QStringLiteral("The secret could not be enciphered."));
    // A text of 5 bytes gives 12 + 5 + 16 = 33 bytes, 44 characters in Base64 and 49 with the
    // mark.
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
    // Reading uses readKey and so never creates a key file.
    const QByteArray key = readKey();
    if (!result || decoded.size() < kNonceLength + kTagLength || key.isEmpty())
        return fail();
    const QByteArray nonce = decoded.left(kNonceLength);
    const QByteArray cipher = decoded.mid(kNonceLength, decoded.size() - kNonceLength - kTagLength);
    const QByteArray tag = decoded.right(kTagLength);
    QByteArray output;
    // The tag check fails when the stored bytes were changed or another key sealed them; the
    // caller then gets an empty text and ok false.
    if (!CipherFunctions().OpenGcm(key, nonce, cipher, tag, output))
        return fail();
    return QString::fromUtf8(output);
}

} // namespace SecretBox
