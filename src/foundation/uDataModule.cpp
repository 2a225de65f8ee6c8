#include "uDataModule.h"

#include "uParams.h"
#include "uSqlitePool.h"

#include <atomic>
#include <mutex>
#include <optional>

namespace {

std::mutex gDefinitionGuard;
std::optional<TConnectionDefinition> gDefinition;
// Counts the changes of the definition: a thread keeps what it read of it until the next one.
std::atomic<quint64> gDefinitionChanges{1};

} // namespace

namespace TfDataModule {

void DataModuleCreate()
{
    TConnectionDefinition definition;
    definition.Database = gSystemConfig.DataFolder + gDatabaseConfig.DBName;
    RegisterDefinition(definition);
}

void RegisterDefinition(const TConnectionDefinition &definition)
{
    std::lock_guard lock(gDefinitionGuard);
    gDefinition = definition;
    gDefinitionChanges.fetch_add(1, std::memory_order_release);
}

bool HasDefinition()
{
    std::lock_guard lock(gDefinitionGuard);
    return gDefinition.has_value();
}

void RemoveDefinition()
{
    std::lock_guard lock(gDefinitionGuard);
    gDefinition.reset();
    gDefinitionChanges.fetch_add(1, std::memory_order_release);
}

bool FindDatabase(QString &database, int &busyTimeout)
{
    // Every counter operation opens a connection: a thread reads the definition again only
    // after it has changed, rather than taking the lock each time.
    struct Read {
        quint64 changes = 0;
        bool found = false;
        QString database;
        int busyTimeout = 0;
    };
    thread_local Read read;
    if (read.changes != gDefinitionChanges.load(std::memory_order_acquire)) {
        std::lock_guard lock(gDefinitionGuard);
        read.changes = gDefinitionChanges.load(std::memory_order_relaxed);
        read.found = gDefinition.has_value();
        read.database = read.found ? gDefinition->Database : QString();
        read.busyTimeout = read.found ? gDefinition->BusyTimeout : 0;
    }
    if (!read.found)
        return false;
    database = read.database;
    busyTimeout = read.busyTimeout;
    return true;
}

TConnectionDefinition Definition()
{
    std::lock_guard lock(gDefinitionGuard);
    return gDefinition.value_or(TConnectionDefinition());
}

void CloseManager()
{
    SqlitePool::closeAll();
}

} // namespace TfDataModule
