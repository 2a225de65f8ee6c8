#pragma once

#include "uDBHashMap.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class TDBConnection;

// A column of the rows an insert from a select writes: the SQL of the value the row's map would
// hold, over the select's From; When, a condition under which the map holds the column at all
// (empty: always).
struct TBulkSelectColumn
{
    QString Name;
    QString Expr;
    QString When;
};

// How a bulk insert writes one column: the SQL of its value, "?" standing for the row's value
// (any number of times). A value without "?" takes nothing from the row.
struct TBulkColumn
{
    QString Name;
    QString Value = QStringLiteral("?");
    // A row without a value for it fails, as a statement parameter without one does.
    bool Required = false;
    // A row that does not name it fails; a null value is written as null.
    bool Named = false;
};

// The many rows of a bulk job into one table, each with its change-journal row, written as the
// table class's Insert writes a single map: the times the row lacks set to now, the row, the new
// key put into the map, the journal row "00" of the map. The statement is prepared once with a
// place per column and bound by position, and the journal row has a prepared statement of its
// own, so that a row costs no text built, looked up or matched by name. Used inside
// TDBConnection::RunBatch; its statements go with it.
class TBulkInsert
{
public:
    TBulkInsert(TDBConnection &connection, const QString &table, const QList<TBulkColumn> &columns, const QString &tableDiv,
                const QString &key, const QStringList &insertTimes, const QString &verb = QStringLiteral("Insert"));
    ~TBulkInsert();
    TBulkInsert(TBulkInsert &&other) noexcept;
    TBulkInsert(const TBulkInsert &) = delete;
    TBulkInsert &operator=(const TBulkInsert &) = delete;
    TBulkInsert &operator=(TBulkInsert &&) = delete;

    // Every column the row names takes its value, every other one its value over null. A key of
    // the row that is no column fails, as does a required column without a value.
    void Insert(TDBHashMap &row);
    // The rows of a select written in two statements, each row and its journal row the same as
    // Insert writes for the map of the row's column values in their order: `from` is the
    // select's From, Where and Order by, with ?1, ?2 ... for `params`; `newKey`, the SQL of
    // each row's new key where the row does not give it (it takes the place of a row column of
    // the key's name, else it comes last, as Insert adds it). Every insert time must be a row
    // column. Answers how many rows were written.
    qint64 InsertSelect(const QList<TBulkSelectColumn> &row, const QString &from, const QVariantList &params,
                        const QString &newKey = {});

private:
    struct Prepared;
    std::unique_ptr<Prepared> m;
};
