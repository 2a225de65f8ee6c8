// The cipher module: TCipherFunctions over OpenSSL's libcrypto. Built as libtolvia_cipher.so.
#include "uCipherModule.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace {

constexpr int kNonceLength = 12;
constexpr int kTagLength = 16;
// Room beyond the input's length, since an update call may write up to a block (16 bytes for AES)
// more than it is given; the real length is cut to afterwards.
constexpr int kSlack = 32;

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX *context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// The pointer is borrowed from `data` and holds only while that array lives unchanged.
const unsigned char *bytes(const QByteArray &data)
{
    return reinterpret_cast<const unsigned char *>(data.constData());
}

bool randomBytes(char *out, int length)
{
    return RAND_bytes(reinterpret_cast<unsigned char *>(out), length) == 1;
}

// OpenSSL gets the key and nonce as bare pointers, so the caller must supply 32 and 12 bytes. On
// failure `cipher` keeps its old value, but `tag` has already been replaced.
bool sealGcm(const QByteArray &key, const QByteArray &nonce, const QByteArray &plain, QByteArray &cipher,
             QByteArray &tag)
{
    CipherContext context(EVP_CIPHER_CTX_new());
    QByteArray output(plain.size() + kSlack, Qt::Uninitialized);
    int written = 0, finalWritten = 0;
    auto *out = reinterpret_cast<unsigned char *>(output.data());
    tag = QByteArray(kTagLength, Qt::Uninitialized);
    // The cipher is chosen first without key or nonce, because the nonce length must be set before
    // the nonce is read. The tag exists only after the final step, so it is fetched last.
    if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceLength, nullptr) != 1
        || EVP_EncryptInit_ex(context.get(), nullptr, nullptr, bytes(key), bytes(nonce)) != 1
        || EVP_EncryptUpdate(context.get(), out, &written, bytes(plain), int(plain.size())) != 1
        || EVP_EncryptFinal_ex(context.get(), out + written, &finalWritten) != 1
        || EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagLength, tag.data()) != 1)
        return false;
    output.truncate(written + finalWritten);
    cipher = output;
    return true;
}

// Reverses sealGcm. The final step compares the tag, and `plain` is assigned only after it
// succeeds, so altered data or a wrong key gives false and leaves `plain` as it was.
bool openGcm(const QByteArray &key, const QByteArray &nonce, const QByteArray &cipher, const QByteArray &tag,
             QByteArray &plain)
{
    CipherContext context(EVP_CIPHER_CTX_new());
    QByteArray output(cipher.size() + kSlack, Qt::Uninitialized);
    // The control call wants a writable pointer, so it gets a copy; `tag` must hold at least
    // kTagLength bytes.
    QByteArray expected = tag;
    int written = 0, finalWritten = 0;
    auto *out = reinterpret_cast<unsigned char *>(output.data());
    if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceLength, nullptr) != 1
        || EVP_DecryptInit_ex(context.get(), nullptr, nullptr, bytes(key), bytes(nonce)) != 1
        || EVP_DecryptUpdate(context.get(), out, &written, bytes(cipher), int(cipher.size())) != 1
        || EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagLength, expected.data()) != 1
        || EVP_DecryptFinal_ex(context.get(), out + written, &finalWritten) != 1)
        return false;
    output.truncate(written + finalWritten);
    plain = output;
    return true;
}

// Both directions of AES-256-CBC, with a 32-byte key and a 16-byte IV. Padding is off, so the
// input must be a multiple of 16 bytes (20 bytes fail at the final step), and adding or stripping
// padding is the caller's part. Once the setup has succeeded, `output` is replaced even if a later
// step fails.
bool runCbc(const QByteArray &key, const QByteArray &iv, const QByteArray &input, bool encrypt, QByteArray &output)
{
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, bytes(key), bytes(iv), encrypt ? 1 : 0) != 1
        || EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1)
        return false;
    output = QByteArray(input.size() + kSlack, Qt::Uninitialized);
    int written = 0, finalWritten = 0;
    auto *out = reinterpret_cast<unsigned char *>(output.data());
    if (EVP_CipherUpdate(context.get(), out, &written, bytes(input), int(input.size())) != 1
        || EVP_CipherFinal_ex(context.get(), out + written, &finalWritten) != 1)
        return false;
    output.truncate(written + finalWritten);
    return true;
}

// Gives 3 bytes for every 4 characters, counting padding as zero bytes: "QQ==" returns 3 although
// it encodes one byte, so the caller must subtract. Bad text returns -1.
int decodeBlock(char *out, const char *text, int length)
{
    return EVP_DecodeBlock(reinterpret_cast<unsigned char *>(out), reinterpret_cast<const unsigned char *>(text), length);
}

// Filled by position, so the order must match the fields of TCipherFunctions.
const TCipherFunctions kFunctions{randomBytes, sealGcm, openGcm, runCbc, decodeBlock};

} // namespace

// C linkage keeps the symbol's name unmangled, so it can be looked up by name. The table is
// static: the caller does not free it and may use it only while the library stays loaded.
extern "C" Q_DECL_EXPORT const TCipherFunctions *TolviaCipherFunctions()
{
    return &kFunctions;
}
