#pragma once

#include <QString>

// A secret the system must use again (the telecom caller-ID password) as the database keeps it:
// enciphered with AES-256-GCM under a random key of this installation, which lives in
// conf/secret.key of the shop folder (mode 0600, made when the first secret is stored). Every
// screen, restore and conversion that writes such a secret stores what Protect returns.
namespace SecretBox {

// "gcm1:" and the Base64 of nonce, cipher text and tag; the empty text stays empty. Raises when
// the key file cannot be made or read.
QString Protect(const QString &plain);
// The secret behind a stored value. A value without the mark was stored before protection and
// is used as it stands; a protected value that does not open under this installation's key (a
// row restored on another computer, a damaged value) gives the empty text and ok false, so the
// password is asked for again.
QString Unprotect(const QString &stored, bool *ok = nullptr);
bool IsProtected(const QString &stored);
QString KeyFileName();

} // namespace SecretBox
