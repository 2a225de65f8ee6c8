#pragma once

#include <QString>

// A certificate authority and a server certificate it signed for 127.0.0.1 and localhost, made
// afresh for one test with OpenSSL and written as PEM files into a folder of the test.
struct TestCertificate
{
    QString CaFile;   // the authority's certificate: what a client is told to trust
    QString CertFile; // the server's certificate
    QString KeyFile;  // the server's private key

    // Raises std::runtime_error when OpenSSL cannot make or write them.
    static TestCertificate Make(const QString &folder);
};
