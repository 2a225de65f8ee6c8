#include "uDataModule.h"

#include "uParams.h"
#include "uSqlitePool.h"

#include <mutex>
#include <optional>

namespace {

std::mutex gDefinitionGuard;
std::optional<TConnectionDefinition> gDefinition;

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
}

bool FindDatabase(QString &database, int &busyTimeout)
{
    std::lock_guard lock(gDefinitionGuard);
    if (!gDefinition)
        return false;
    database = gDefinition->Database;
    busyTimeout = gDefinition->BusyTimeout;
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
