/*
 * Gives restore tests two tables of one shape, the registrations and steps to restore them, and
 * ways to read the result. Create() is needed once in every new shop, while Register() fills a
 * registry that lasts until Unregister() clears it. All of them work from the same two specs, so
 * codes and table names agree.
 */
#pragma once

#include "sync/uRestoreSteps.h"

#include "foundation/uDBConnection.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uTableShape.h"

#include <QStringList>

// Two small tables of the shape every table class has, registered for the restore under table
// codes no real table uses, and a version table; created in the current shop's database.
namespace ProbeTables {

inline const QString kFirstDiv = QStringLiteral("930");
inline const QString kSecondDiv = QStringLiteral("931");

inline TTableSpec spec(const QString &table, const QString &tableDiv)
{
    TTableSpec spec;
    spec.Table = table;
    spec.TableDiv = tableDiv;
    // Names and kinds have to match the Create Table text in Create(); a column changed in one
    // must change in the other.
    spec.Columns = {{QStringLiteral("Idx"), TColumnKind::Integer},
                    {QStringLiteral("Name"), TColumnKind::Text},
                    {QStringLiteral("Amount"), TColumnKind::Integer},
                    {QStringLiteral("Rate"), TColumnKind::Real},
                    {QStringLiteral("Reg_Time"), TColumnKind::Text},
                    {QStringLiteral("Modify_Time"), TColumnKind::Text}};
    spec.OrderBy = QStringLiteral("Idx");
    return spec;
}

// Built on first use and kept until the program ends, so pointers to it stay valid.
inline const TTableSpec &first()
{
    static const TTableSpec s = spec(QStringLiteral("Tb_Probe_First"), kFirstDiv);
    return s;
}

inline const TTableSpec &second()
{
    static const TTableSpec s = spec(QStringLiteral("Tb_Probe_Second"), kSecondDiv);
    return s;
}

inline void Create()
{
    TDBConnection connection;
    connection.DBOpen();
    for (const TTableSpec *s : {&first(), &second()}) {
        // There is no "If Not Exists", so a second call in the same shop meets tables already
        // there. The primary key is what makes a repeated Idx fail.
        QueryRunner::Exec(connection, QStringLiteral("Create Table %1 (Idx INTEGER PRIMARY KEY AUTOINCREMENT,"
                                                     " Name varchar(40) NOT NULL DEFAULT '', Amount integer NOT NULL DEFAULT 0,"
                                                     " Rate real NOT NULL DEFAULT 0, Reg_Time varchar(23), Modify_Time varchar(23))")
                                          .arg(s->Table));
    }
    QueryRunner::Exec(connection, QStringLiteral("Create Table Tb_Probe_Version (Database_Version integer)"));
}

inline void Register()
{
    for (const TTableSpec *s : {&first(), &second()}) {
        // The lambdas keep the pointer s, which is sound because first() and second() return
        // statics.
        RestoreRegistry::Register(
            s->TableDiv,
            {[s](const QJsonObject &row, TDBHashMap &map) { TableShape::JsonToMap(*s, row, map); },
             [s](TDBConnection &connection, TDBHashMap &map) { TableShape::Insert(connection, *s, map); }});
    }
    // Adds a row each time it runs, so the row count tells how often the version was written.
    RestoreRegistry::SetVersionWriter([](TDBConnection &connection) {
        QueryRunner::Exec(connection, QStringLiteral("Insert Into Tb_Probe_Version (Database_Version) Values (1)"));
    });
}

inline void Unregister()
{
    RestoreRegistry::Unregister(kFirstDiv);
    RestoreRegistry::Unregister(kSecondDiv);
    RestoreRegistry::SetVersionWriter({});
}

inline QList<TRestoreStep> Steps()
{
    // Only the first step has its last field true. Its empty fourth field means no progress text.
    return {{QStringLiteral("ProbeFirst"), QStringLiteral("첫째 표 복원중입니다."), kFirstDiv, QString(), true},
            {QStringLiteral("ProbeSecond"), QStringLiteral("둘째 표 복원중입니다."), kSecondDiv,
             QStringLiteral("둘째 표 처리중입니다."), false}};
}

// The empty map sets no condition: all rows come back, ordered by Idx.
inline TDBHashMapList Rows(const TTableSpec &s)
{
    TDBConnection connection;
    connection.DBOpen();
    return TableShape::Select(connection, s, TDBHashMap());
}

inline int Count(const QString &sql)
{
    TDBConnection connection;
    connection.DBOpen();
    return int(QueryRunner::Scalar(connection, sql).toLongLong());
}

} // namespace ProbeTables

