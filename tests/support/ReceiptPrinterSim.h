#pragma once

#include "DeviceLine.h"
#include "EscPosDecoder.h"

#include <QByteArray>
#include <QString>

// A receipt printer at the end of a serial line (a pseudo-terminal) or a TCP port on 127.0.0.1:
// it takes every byte the program sends and keeps it, answering nothing, as a printer does.
class ReceiptPrinterSim
{
public:
    enum class Link { Serial, Tcp };
    explicit ReceiptPrinterSim(Link link);
    ~ReceiptPrinterSim();
    ReceiptPrinterSim(const ReceiptPrinterSim &) = delete;
    ReceiptPrinterSim &operator=(const ReceiptPrinterSim &) = delete;

    QString serialPath() const; // the device the program opens (Serial)
    int port() const;           // the TCP port (Tcp)

    QByteArray received() const;
    bool waitForBytes(int count, int timeoutMs = 10000) const;
    // Waits until the paper has been cut this many times.
    bool waitForCuts(int cuts, int timeoutMs = 10000) const;
    bool waitForDrawerKicks(int kicks, int timeoutMs = 10000) const;
    Paper paper(int columns = 0) const { return DecodeEscPos(received(), columns); }

    // A TCP port on 127.0.0.1 on which nothing listens: a printer that is switched off.
    static int closedPort();

private:
    template <typename Condition> bool waitUntil(Condition condition, int timeoutMs) const;

    DeviceLine m_line;
};
