#pragma once

#include <QByteArray>
#include <QString>

// A pseudo-terminal pair in raw mode: the program under test opens slavePath() as its serial
// port, the test plays the device on the master side.
class PtyPair
{
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    QString slavePath() const { return m_slavePath; }
    // A descriptor of the slave side, for reading the line settings the program under test set.
    int slaveKeeperFd() const { return m_slaveKeeper; }
    void write(const QByteArray &bytes);
    // Whatever arrives within the time, returning early once at least minBytes are in.
    QByteArray read(int minBytes, int timeoutMs = 3000);

private:
    int m_master = -1;
    int m_slaveKeeper = -1; // keeps the slave side open so writes never fail with EIO
    QString m_slavePath;
};
