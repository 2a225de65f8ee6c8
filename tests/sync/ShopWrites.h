#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

struct sqlite3;

// A shop written through the program's own operations, so that every table code of the journal
// gets rows, each job code it has at least once: the first-run data, the conversion of a small
// older file (brands, card and caller-ID histories), customer types, users (added, renamed,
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

// What wrote each table code, for the report of a round trip; "converted (...)" names the
// conversion steps that write it in Convert.
const QMap<QString, QString> &HowWritten();

// Raises (a gtest failure is recorded) when an operation fails.
void Write(const TSize &size = {});

// The largest value of each range the counter's screens take (the customer card's rate, balance
// and mileage, a reception's amount, quantity and claim, the goods' rate and charges, an event's
// least amount, the devices' ports), written as those screens write them; Write ends with it.
void WriteLargestScreenValues();

// A new shop converted from a small older file with rows in every older table, by every step of
// the conversion's batch and the drawer's step screen: each replaces its table with its journal
// rows. The journal's clearing is left out (it would take with it what the new shop journalled
// before). `journalled` gets the table codes the conversion journalled, in order. Raises as Write.
void Convert(QStringList *journalled = nullptr);

// Row by row, column by column: the differences ("table row n column: a | b"), none when alike.
// A time column may differ below the second where one side keeps only seconds.
// With everyTable, a table code without rows in the first shop counts as a difference too.
QStringList Differences(const QString &firstPath, const QString &secondPath, QMap<QString, int> *rowsCompared = nullptr,
                        bool everyTable = true);

} // namespace ShopWrites
