#pragma once

#include <QByteArray>

// The cipher library (OpenSSL's libcrypto) lives in a module of its own (libtolvia_cipher.so),
// loaded the first time a secret is enciphered or read or a backup deciphered, so that the
// program starts without it. Only this header is shared between the program and the module.
struct TCipherFunctions {
    // Fills out with length random bytes; false when the random source fails.
    bool (*RandomBytes)(char *out, int length);
    // AES-256-GCM with a 12-byte nonce and a 16-byte tag: enciphers plain into cipher and tag.
    bool (*SealGcm)(const QByteArray &key, const QByteArray &nonce, const QByteArray &plain, QByteArray &cipher,
                    QByteArray &tag);
    // Deciphers and checks the tag; false when the key, nonce or tag does not fit the text.
    bool (*OpenGcm)(const QByteArray &key, const QByteArray &nonce, const QByteArray &cipher, const QByteArray &tag,
                    QByteArray &plain);
    // One AES-256-CBC run over whole blocks, without padding; false when it fails.
    bool (*RunCbc)(const QByteArray &key, const QByteArray &iv, const QByteArray &input, bool encrypt,
                   QByteArray &output);
    // Decodes a Base64 text of whole quads into out (3 bytes a quad, the padding counted as
    // bytes); the length written, -1 when the text is not Base64.
    int (*DecodeBlock)(char *out, const char *text, int length);
};

// The one symbol the module exports: its functions, alive as long as the module is loaded.
#define TOLVIA_CIPHER_ENTRY "TolviaCipherFunctions"
using TCipherEntry = const TCipherFunctions *(*)();

// The program's side: the module's functions, loaded on the first call; raises TolviaError
// when the module is not installed (the reason in the log).
const TCipherFunctions &CipherFunctions();
