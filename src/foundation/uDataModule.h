#pragma once

#include <QString>

// The connection definition "TolviaDB" through which every TDBConnection reaches the shop's
// database file. It must be registered before the first connection opens.
struct TConnectionDefinition
{
    QString Database;          // the SQLite file
    int BusyTimeout = 10000;   // ms a connection waits for a lock another one holds
    bool ForeignKeys = true;
    // FULL: a committed payment survives a power cut.
    QString Synchronous = QStringLiteral("FULL");
    QString JournalMode = QStringLiteral("TRUNCATE");
    int PageSize = 4096;
};

namespace TfDataModule {
// Registers "TolviaDB" on the database file of the data folder (DataFolder + DBName).
void DataModuleCreate();
void RegisterDefinition(const TConnectionDefinition &definition);
bool HasDefinition();
// The registered file and lock wait, which is all a connection takes of the definition; false
// when none is registered.
bool FindDatabase(QString &database, int &busyTimeout);
// Forgets the definition: connections opened afterwards fail until it is registered again.
void RemoveDefinition();
TConnectionDefinition Definition();
// Closes every pooled physical connection (end of the run, or a test's shop going away).
void CloseManager();
}
