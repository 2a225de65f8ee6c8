#pragma once

#include <QString>
#include <QUrl>

// The updater's part of conf/tolvia.conf: [updater] url, ca_file, connect_timeout and
// read_timeout, and the start token of [launch].
struct UpdateSettings
{
    QString ServiceUrl;        // https base address of the update service; empty: no update
    QString CaFile;            // PEM certificates trusted besides the system's; empty: none
    int ConnectTimeout = 5000; // ms until the TLS session stands
    int ReadTimeout = 30000;   // ms an answer may stay silent
    QString LaunchToken;

    // Reads the installation's settings; a file that cannot be read gives the defaults.
    static UpdateSettings Read(const QString &configFile);
};

// Whether a path from the file list names a file inside the program folder: relative, "/" as
// separator, no "." or ".." or empty segment, no backslash, drive letter, colon or control
// character.
bool IsSafeRelativePath(const QString &path);

// Whether a download address stays on the service's own scheme, host and port (no user part).
bool IsOnServiceHost(const QUrl &address, const QUrl &service);
