#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

struct sqlite3;

// A shop written through the program's own operations, so that every table code of the journal
// gets rows, each job code it has at least once: the first-run data, the conversion of a small
// older file by every step that journals, customer types, users (added, renamed,
// deleted), the tag-kind change, hot keys, customers (added, edited, withdrawn, their job log),
// the mileage reset, caller-ID settings and calls, message settings and templates, events,
// receptions with a photo and a delivery paid in cash, by balance, by mileage and by card at the
// card terminal (a CardTerminalSim on loopback), completions, a release, cancellations, a claim,
// a card approval's log and the monthly ranking. Call on the shop the globals point at, with its
// log open.
namespace ShopWrites {

struct TSize
{
    int Customers = 3;
    int Receptions = 2;      // per customer
    int PhotoBytes = 64;     // the JPEG text of each garment photo (hex digits)
};

// What wrote each table code, for the report of a round trip.
const QMap<QString, QString> &HowWritten();

// Raises (a gtest failure is recorded) when an operation fails.
void Write(const TSize &size = {});

// Row by row, column by column: the differences ("table row n column: a | b"), none when alike.
// A time column may differ below the second where one side keeps only seconds.
// With everyTable, a table code without rows in the first shop counts as a difference too.
QStringList Differences(const QString &firstPath, const QString &secondPath, QMap<QString, int> *rowsCompared = nullptr,
                        bool everyTable = true);

} // namespace ShopWrites
