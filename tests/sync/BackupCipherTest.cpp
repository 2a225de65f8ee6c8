/*
 * Checks the backup cipher from three sides: against a published AES-256-CBC vector, against a
 * plain OpenSSL decryption made here, and by sending text through Encrypt and Decrypt and back.
 * FromSettings() and the helpers settingsKey() and settingsIv() read the same global
 * gInstallConfig, so both sides work with one key and IV. Each test that uses those settings
 * therefore creates its TempShop first.
 */
#include "sync/uBackupCipher.h"

#include "TempShop.h"

#include "foundation/uParams.h"
#include "foundation/uTolviaError.h"

#include <openssl/evp.h>

#include <gtest/gtest.h>

namespace {

// Deciphers without touching the padding, so that the test sees the padded block as sent.
QByteArray rawDecipher(const QByteArray &key, const QByteArray &iv, const QByteArray &cipher)
{
    EVP_CIPHER_CTX *context = EVP_CIPHER_CTX_new();
    EVP_DecryptInit_ex(context, EVP_aes_256_cbc(), nullptr, reinterpret_cast<const unsigned char *>(key.constData()),
                       reinterpret_cast<const unsigned char *>(iv.constData()));
    // Must follow the init call and precede the final one. With padding on, OpenSSL would check
    // and strip the pad bytes that the caller wants to compare.
    EVP_CIPHER_CTX_set_padding(context, 0);
    // One spare block, because EVP_DecryptUpdate may need more room than its input.
    QByteArray out(cipher.size() + 16, '\0');
    int n = 0;
    int m = 0;
    EVP_DecryptUpdate(context, reinterpret_cast<unsigned char *>(out.data()), &n,
                      reinterpret_cast<const unsigned char *>(cipher.constData()), int(cipher.size()));
    EVP_DecryptFinal_ex(context, reinterpret_cast<unsigned char *>(out.data()) + n, &m);
    EVP_CIPHER_CTX_free(context);
    // For whole blocks without padding the update call delivers everything: 48 bytes in give n =
    // 48 and m = 0, and the spare 16 bytes are cut off here.
    out.truncate(n + m);
    return out;
}

QByteArray settingsKey()
{
    // AES-256 takes 32 key bytes, so 15 of the 47 characters stay unused.
    return gInstallConfig.BackupCipherKey.toLatin1().left(32);
}

QByteArray settingsIv()
{
    return gInstallConfig.BackupCipherIv.toLatin1();
}

} // namespace

TEST(BackupCipher, SettingsDefaultToA47CharacterKeyAndA16CharacterIv)
{
    TempShop shop(false);
    EXPECT_EQ(gInstallConfig.BackupCipherKey.size(), 47);
    EXPECT_EQ(gInstallConfig.BackupCipherIv.size(), 16);
}

TEST(BackupCipher, MatchesTheStandardAes256CbcVector)
{
    // NIST SP 800-38A F.2.5, first block; the padding block that follows leaves it unchanged.
    const QByteArray key = QByteArray::fromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const QByteArray iv = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
    const QByteArray plain = QByteArray::fromHex("6bc1bee22e409f96e93d7e117393172a");
    const QByteArray cipher = TBackupCipher(key, iv).EncryptBytes(plain);
    // The text fills its block exactly, so PKCS#7 adds a whole block of padding: 16 bytes become
    // 32.
    ASSERT_EQ(cipher.size(), 32);
    EXPECT_EQ(cipher.left(16).toHex(), QByteArray("f58c4c04d6e5f1ba779eabfb5f7bfbd6"));
    EXPECT_EQ(TBackupCipher(key, iv).DecryptBytes(cipher), plain);
}

TEST(BackupCipher, PadsThePkcs7Way)
{
    TempShop shop(false);
    const TBackupCipher cipher = TBackupCipher::FromSettings();
    struct Case { int length; int padded; int padByte; };
    // The pad byte is the number of bytes added: 33 needs 15 to reach 48, while 32 and 0 are
    // already whole and get 16 more.
    for (const Case c : {Case{32, 48, 16}, Case{33, 48, 15}, Case{0, 16, 16}, Case{15, 16, 1}, Case{47, 48, 1}}) {
        SCOPED_TRACE(c.length);
        // An 'a' is one byte in UTF-8, so the character count is also the byte count.
        const QString text(c.length, u'a');
        const QByteArray sent = QByteArray::fromBase64(cipher.Encrypt(text).toLatin1());
        ASSERT_EQ(sent.size(), c.padded);
        const QByteArray padded = rawDecipher(settingsKey(), settingsIv(), sent);
        EXPECT_EQ(padded.left(c.length), text.toLatin1());
        EXPECT_EQ(padded.mid(c.length), QByteArray(c.padded - c.length, char(c.padByte)));
    }
}

TEST(BackupCipher, UsesOnlyTheFirst32CharactersOfTheKeyText)
{
    TempShop shop(false);
    const QString text = QStringLiteral("{\"Brand_Name\":\"샤넬\"}");
    const QString before = TBackupCipher::FromSettings().Encrypt(text);
    // Text and IV stay the same throughout, so equal output means an equal key. FromSettings() is
    // called anew after each change to pick up the new key text.
    gInstallConfig.BackupCipherKey = gInstallConfig.BackupCipherKey.left(32) + QStringLiteral("other-tail-text");
    EXPECT_EQ(TBackupCipher::FromSettings().Encrypt(text), before);
    gInstallConfig.BackupCipherKey[0] = u'x';
    EXPECT_NE(TBackupCipher::FromSettings().Encrypt(text), before);
    gInstallConfig.BackupCipherKey = QStringLiteral("too short");
    EXPECT_THROW(TBackupCipher::FromSettings(), TolviaError);
}

TEST(BackupCipher, RoundTripsUtf8TextAsOneBase64Line)
{
    TempShop shop(false);
    const TBackupCipher cipher = TBackupCipher::FromSettings();
    // Repeated to well over a thousand characters, so that an encoder that wraps its lines would
    // show a line break.
    const QString text = QStringLiteral("{\"Customer_Name\":\"홍길동\",\"Memo\":\"줄\\n바꿈 \\\"따옴표\\\"\"}").repeated(20);
    const QString sent = cipher.Encrypt(text);
    EXPECT_FALSE(sent.contains(u'\n'));
    EXPECT_EQ(cipher.Decrypt(sent), text);
    // Every message starts again from the IV.
    EXPECT_EQ(cipher.Encrypt(text), sent);
}

TEST(BackupCipher, EveryLengthReadsBackWhateverItsBase64Padding)
{
    TempShop shop(false);
    const TBackupCipher cipher = TBackupCipher::FromSettings();
    // Each character is three bytes in UTF-8, so the lengths reach all three Base64 endings: 0
    // characters give 16 cipher bytes and "==", 6 give 32 and "=", 11 give 48 and none.
    for (int length = 0; length <= 64; ++length) {
        const QString text(length, u'가');
        const QString sent = cipher.Encrypt(text);
        EXPECT_EQ(cipher.Decrypt(sent), text) << length;
        EXPECT_EQ(cipher.DecryptBase64(sent.toLatin1()), text.toUtf8()) << length;
        // The same line without its padding still reads, as it always did.
        QByteArray bare = sent.toLatin1();
        while (bare.endsWith('='))
            bare.chop(1);
        EXPECT_EQ(cipher.DecryptBase64(bare), text.toUtf8()) << length;
    }
}

TEST(BackupCipher, RefusesTextThatDoesNotDecipherCleanly)
{
    TempShop shop(false);
    const TBackupCipher cipher = TBackupCipher::FromSettings();
    const QByteArray key = settingsKey();
    const QByteArray iv = settingsIv();
    // Blocks enciphered with the padding we choose, to reach the padding check.
    auto withPadding = [&](const QByteArray &lastBlockTail) {
        // Two full blocks: 16 digits, then filler and the chosen tail. EncryptBytes adds a third
        // block of valid padding, and left(32) drops it so that the chosen tail ends the message.
        const QByteArray plain = QByteArray("0123456789abcdef") + QByteArray(16 - lastBlockTail.size(), 'x') + lastBlockTail;
        return QString::fromLatin1(TBackupCipher(key, iv).EncryptBytes(plain).left(32).toBase64());
    };
    const QString good = cipher.Encrypt(QStringLiteral("{\"Idx\":1}"));
    // The good text is 9 bytes, thus one cipher block and 24 Base64 characters; half of that
    // decodes to 9 bytes, no whole block. A pad byte must lie between 1 and 16, and all the bytes
    // it counts must equal it.
    const struct { const char *name; QString text; } cases[] = {
        {"empty", QString()},
        {"not Base64", QStringLiteral("%%%%not base64%%%%")},
        {"cut in the middle", good.left(good.size() / 2)},
        {"not whole blocks", QString::fromLatin1(QByteArray(20, 'q').toBase64())},
        {"padding byte 0", withPadding(QByteArray(1, '\0'))},
        {"padding byte 17", withPadding(QByteArray(1, char(17)))},
        {"padding bytes unequal", withPadding(QByteArray("\x03\x02\x03", 3))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(cipher.Decrypt(c.text), TolviaError);
    }
    // The counterpart with valid padding: 32 bytes less 3 leave 29, so the refusals above come
    // from the tail and not from the way the message is built.
    EXPECT_EQ(cipher.Decrypt(withPadding(QByteArray("\x03\x03\x03", 3))).size(), 29);
}
