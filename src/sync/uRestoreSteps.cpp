/*
 * Keeps the restore operations by table code, and the one version writer, in a single process-wide
 * registry whose every access takes its mutex; lookups hand out copies.
 */
#include "uRestoreSteps.h"

#include <QHash>

#include <mutex>

namespace RestoreRegistry {

namespace {

struct Registry
{
    std::mutex guard;
    QHash<QString, TRestoreTableOps> tables;
    VersionWriter versionWriter;
};

Registry &registry()
{
    // Built on first use, so a registration made during static initialisation finds it ready.
    static Registry instance;
    return instance;
}

} // namespace

void Register(const QString &tableDiv, TRestoreTableOps ops)
{
    std::lock_guard lock(registry().guard);
    registry().tables.insert(tableDiv, std::move(ops));
}

void Unregister(const QString &tableDiv)
{
    std::lock_guard lock(registry().guard);
    registry().tables.remove(tableDiv);
}

std::optional<TRestoreTableOps> Find(const QString &tableDiv)
{
    std::lock_guard lock(registry().guard);
    const auto it = registry().tables.constFind(tableDiv);
    if (it == registry().tables.constEnd())
        return std::nullopt;
    // A copy made under the lock: it stays usable after the entry is replaced or removed.
    return *it;
}

void SetVersionWriter(VersionWriter writer)
{
    std::lock_guard lock(registry().guard);
    registry().versionWriter = std::move(writer);
}

VersionWriter GetVersionWriter()
{
    std::lock_guard lock(registry().guard);
    return registry().versionWriter;
}

} // namespace RestoreRegistry
