#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

class QJsonObject;
class TBulkInsert;
class TDBConnection;
class TDBHashMap;

// What the restore needs of one table class: copy a restored JSON row's columns into a map
// (called on helper threads, so it keeps no state of its own), and insert that map (keeping its
// Idx) on the step's connection, which journals nothing. A table of many rows also gives its
// bulk insert, which writes each row as Insert does with one statement prepared for the step
// and the values bound by their places; the step then writes its rows through it.
struct TRestoreTableOps
{
    std::function<void(const QJsonObject &row, TDBHashMap &map)> JsonToMap;
    std::function<void(TDBConnection &connection, TDBHashMap &map)> Insert;
    std::function<TBulkInsert(TDBConnection &connection)> Bulk = {};
    // JsonToMap straight from the row's JSON text, for a table of many rows; false for a text it
    // leaves to JsonToMap (TableShape::JsonTextToMap).
    std::function<bool(QByteArrayView json, TDBHashMap &map)> JsonTextToMap = {};
};

// One step of the restore: one table asked for by its journal table code.
struct TRestoreStep
{
    QString Name;      // the routine named in the log line of a failure
    QString BoxText;   // first sentence of the busy text shown before the step
    QString TableDiv;  // journal table code, the key into the registry
    QString CountText; // first sentence of the progress text every 100 rows; empty: none
    // The first table asked for: any row of it means the service holds this shop's data.
    bool MarksRestore = false;
};

// The table classes register their restore operations here under their table code, and the
// version table its first row; the restore looks them up step by step.
namespace RestoreRegistry {
void Register(const QString &tableDiv, TRestoreTableOps ops); // replaces an earlier entry
void Unregister(const QString &tableDiv);
std::optional<TRestoreTableOps> Find(const QString &tableDiv);

using VersionWriter = std::function<void(TDBConnection &connection)>;
void SetVersionWriter(VersionWriter writer); // empty: none
VersionWriter GetVersionWriter();
}
