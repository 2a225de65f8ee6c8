/*
 * Makes a small chain of trust in memory and writes it out as PEM files. Make first creates an
 * authority that signs itself, then a server certificate signed with the authority's key, since
 * the second needs the name, key identifier and private key of the first. A failed step that is
 * checked raises through check, and the owning pointers free the OpenSSL objects on the way out.
 */
#include "TestCertificate.h"

#include <QDir>
#include <QFile>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

namespace {

// The free function is part of the type, so the pointer needs no stored deleter and cannot be
// given a wrong one.
template <typename T, void (*Free)(T *)>
using Owned = std::unique_ptr<T, std::integral_constant<decltype(Free), Free>>;
using Key = Owned<EVP_PKEY, EVP_PKEY_free>;
using Cert = Owned<X509, X509_free>;

void check(bool ok, const char *what)
{
    if (!ok)
        throw std::runtime_error(std::string("test certificate: ") + what);
}

Key makeKey()
{
    Key key(EVP_EC_gen("P-256"));
    check(key != nullptr, "EC key");
    return key;
}

void addExtension(X509 *cert, X509 *issuer, int nid, const char *value)
{
    // The context tells OpenSSL whose keys to use: "hash" is worked out from the subject's key,
    // "keyid" is copied from the issuer's certificate.
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION *extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    check(extension != nullptr, "extension");
    X509_add_ext(cert, extension, -1);
    // X509_add_ext stores a copy, so this one is still ours to free.
    X509_EXTENSION_free(extension);
}

// issuer null: the certificate signs itself.
Cert makeCert(EVP_PKEY *key, const char *commonName, long serial, X509 *issuer, EVP_PKEY *issuerKey, bool authority)
{
    Cert cert(X509_new());
    check(cert != nullptr, "X509_new");
    // The field counts from zero: 2 means X.509 version 3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    // Starting an hour back keeps a slightly slow clock from finding the certificate not yet
    // valid.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    // Must come before the extensions, because the subject key identifier is a hash of this key.
    X509_set_pubkey(cert.get(), key);
    X509_NAME *name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>(commonName), -1, -1, 0);
    X509 *signer = issuer ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    addExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    if (authority) {
        addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        addExtension(cert.get(), signer, NID_authority_key_identifier, "keyid");
        addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(cert.get(), signer, NID_key_usage, "critical,digitalSignature,keyEncipherment");
        addExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
        // Clients check the address they connected to against these entries, so both ways of
        // naming this machine are listed.
        addExtension(cert.get(), signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    }
    // Signing comes last, as the signature covers all the fields and extensions set above.
    // X509_sign returns the signature's length, 0 on failure.
    check(X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256()) > 0, "sign");
    return cert;
}

template <typename Write>
void writePem(const QString &fileName, Write write)
{
    FILE *file = std::fopen(QFile::encodeName(fileName).constData(), "wb");
    check(file != nullptr, "open PEM file");
    // The result is kept so that the file is closed before check can raise.
    const bool ok = write(file);
    std::fclose(file);
    check(ok, "write PEM file");
}

} // namespace

TestCertificate TestCertificate::Make(const QString &folder)
{
    QDir().mkpath(folder);
    const Key authorityKey = makeKey();
    const Cert authority = makeCert(authorityKey.get(), "Tolvia Test CA", 1, nullptr, nullptr, true);
    const Key serverKey = makeKey();
    const Cert server = makeCert(serverKey.get(), "127.0.0.1", 2, authority.get(), authorityKey.get(), false);

    TestCertificate made;
    made.CaFile = QDir(folder).filePath(QStringLiteral("ca.pem"));
    made.CertFile = QDir(folder).filePath(QStringLiteral("server.pem"));
    made.KeyFile = QDir(folder).filePath(QStringLiteral("server-key.pem"));
    writePem(made.CaFile, [&](FILE *f) { return PEM_write_X509(f, authority.get()) == 1; });
    writePem(made.CertFile, [&](FILE *f) { return PEM_write_X509(f, server.get()) == 1; });
    // No cipher and no password: the key is written unencrypted, so a server can load it without
    // asking.
    writePem(made.KeyFile, [&](FILE *f) {
        return PEM_write_PrivateKey(f, serverKey.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
    });
    return made;
}
