#pragma once

#include "uDBHashMap.h"

#include <QString>
#include <QVariant>

class TDBConnection;

// The one way a statement is run on a connection: markers rewritten, every key of the map bound
// by name, the query closed again whatever happens.
namespace QueryRunner {
TDBHashMapList Rows(TDBConnection &connection, const QString &sql, const TDBHashMap &params = {});
// Whether the read gives any row; it stops at the first and keeps none.
bool Any(TDBConnection &connection, const QString &sql, const TDBHashMap &params = {});
void Exec(TDBConnection &connection, const QString &sql, const TDBHashMap &params = {});
// The first column of the first row, Null when there is none.
QVariant Scalar(TDBConnection &connection, const QString &sql, const TDBHashMap &params = {});
// The current local time as the tables store it: "yyyy-MM-dd hh:mm:ss.zzz".
QString NowText();
}

// For its lifetime the connection reads its own file through SQLite's bounded page cache rather
// than a mapping of the file: a read through a whole large table (a step screen listing a
// million garments) would otherwise leave every page it touched in the process's memory. The
// mapping comes back at its end.
class TUnmappedReads
{
public:
    explicit TUnmappedReads(TDBConnection &connection);
    ~TUnmappedReads();
    TUnmappedReads(const TUnmappedReads &) = delete;
    TUnmappedReads &operator=(const TUnmappedReads &) = delete;

private:
    TDBConnection &m_connection;
};
