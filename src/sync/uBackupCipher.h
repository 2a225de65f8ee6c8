#pragma once

#include <QByteArray>
#include <QString>

// The cipher of every exchange with the backup service, both directions: AES-256-CBC under a
// shared key and IV, PKCS#7 padding, standard Base64 without line breaks. Each message starts
// again from the IV.
class TBackupCipher
{
public:
    // The installation's key and IV (gInstallConfig): the key is the first 32 bytes of the key
    // text, the IV the 16 bytes of the IV text. Raises when either is too short.
    static TBackupCipher FromSettings();
    // Raw key of 32 bytes and IV of 16 bytes; raises otherwise.
    TBackupCipher(const QByteArray &key, const QByteArray &iv);

    // UTF-8 text -> padded -> enciphered -> Base64 text.
    QString Encrypt(const QString &text) const;
    // Base64 text -> deciphered -> padding checked and removed -> UTF-8 text. Raises on text
    // that is not Base64, not whole blocks, or whose padding is not 1 to 16 equal bytes.
    QString Decrypt(const QString &text) const;
    // The same from Base64 bytes to the UTF-8 bytes of the text.
    QByteArray DecryptBase64(const QByteArray &text) const;

    QByteArray EncryptBytes(const QByteArray &plain) const;
    QByteArray DecryptBytes(const QByteArray &cipher) const;

    static QByteArray Pad(const QByteArray &bytes);
    static QByteArray Unpad(const QByteArray &bytes);

private:
    QByteArray m_key;
    QByteArray m_iv;
};
