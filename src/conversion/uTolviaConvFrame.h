#pragma once

// The frame every conversion routine of this folder shares (uTolviaConv*.cpp): how a step reads
// the older file, writes in one transaction and reports its failure, the pages, batches and
// progress of the long steps, and the readers of the older values more than one family uses.
// Only for the conversion's own sources.

#include "uTolviaConv.h"

#include "foundation/uDBConnection.h"
#include "foundation/uDBHashMap.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uTolviaError.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <exception>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

namespace ConvFrame {

inline const QString kUnit = QStringLiteral("TTolviaConv");

using TRead = std::function<TDBHashMapList(TDBConnection &)>;
using TWrite = std::function<void(TDBConnection &, const TDBHashMapList &)>;

// Older rows the new table cannot hold as they are (two rows under one key): the message names them.
class TOldRowsError : public TolviaError
{
public:
    using TolviaError::TolviaError;
};

// Shows a failure once the transaction has ended: a missing older file in its own words, any
// other failure as error code 1; both logged under the unit and the routine's literal.
void reportFailure(const QString &unit, const QString &literal, const std::exception &e);

// The frame of every routine: read (the older file attached for the read only), then the writes
// in one transaction. Nothing is shown while the transaction is open.
bool convert(const QString &unit, const QString &literal, const TRead &read, const TWrite &write);

// Writes the older rows in batches on the connection's worker, so that a long table goes without
// a hand-over per statement: each batch takes older rows until `write` has converted `size` of
// them (it answers false for a row it skips). Between batches, back on the caller's thread,
// `done` hears how many rows are converted so far.
void inBatches(TDBConnection &c, const TDBHashMapList &rows, const std::function<bool(const TDBHashMap &)> &write,
               const std::function<void(int)> &done = {}, int size = 100);

// Counts a long step's rows and puts its progress text in the busy box every `every` rows.
class TConvProgress
{
public:
    TConvProgress(QString subject, int total, int every = 100) : m_subject(std::move(subject)), m_total(total), m_every(every) {}
    void Step() { AdvanceTo(m_done + 1); }
    // The rows done so far, told once for every `every` rows reached on the way.
    void AdvanceTo(int done)
    {
        for (int shown = (m_done / m_every + 1) * m_every; shown <= done; shown += m_every)
            ShowIngBox(ConvProgressText(m_subject, m_total, shown));
        m_done = done;
    }
    int Done() const { return m_done; }
    int Every() const { return m_every; }

private:
    QString m_subject;
    int m_total;
    int m_every;
    int m_done = 0;
};

// The frame of the steps that read the older file while they write: attached for the whole run,
// one transaction over every page, detached after the commit or the rollback. `prepare` runs
// before the transaction, with the older file attached.
bool convertAttached(const QString &literal, const std::function<void(TDBConnection &)> &work,
                     const std::function<void(TDBConnection &)> &prepare = {});

// The indexes of a table a step fills from empty, set aside while it writes its rows and made
// again from their own definitions at its end: a sort per index, where keeping ten indexes of a
// hundred thousand garments row by row cost more than the rows themselves. Only for a step that
// reads nothing of the table meanwhile. Inside the step's transaction: a failure brings them
// back with the rollback.
class TIndexesSetAside
{
public:
    TIndexesSetAside(TDBConnection &c, const QString &table) : m_connection(c)
    {
        const TDBHashMapList indexes = QueryRunner::Rows(
            c, QStringLiteral("Select name, sql From main.sqlite_master Where type = 'index' And sql Is Not Null"
                              " And tbl_name = :Table Collate NoCase Order by name"),
            {{QStringLiteral("Table"), table}});
        for (const TDBHashMap &index : indexes) {
            m_definitions << index.GetString(QStringLiteral("sql"));
            QueryRunner::Exec(c, QStringLiteral("Drop Index main.\"%1\"").arg(index.GetString(QStringLiteral("name")).replace(u'"', QStringLiteral("\"\""))));
        }
    }

    void Restore()
    {
        for (const QString &definition : std::as_const(m_definitions))
            QueryRunner::Exec(m_connection, definition);
        m_definitions.clear();
    }

private:
    TDBConnection &m_connection;
    QStringList m_definitions;
};

// Reads the older rows a page at a time (Limit/Offset over an order that ends in the old keys)
// and writes each page with `inBatches`, runs of as many converted rows as twenty progress steps
// (100 without a progress), each step still told; only one page is held at a time.
void forEachPage(TDBConnection &c, const std::function<TDBHashMapList(const TDBHashMap &)> &readPage,
                 const std::function<bool(const TDBHashMap &)> &write, TConvProgress *progress,
                 const TDBHashMap &filter = {}, int pageSize = ConvPageSize());

// Converts `total` rows by a statement per run of positions (after, upTo], on the connection's
// worker, the progress told after each run; a run is as many rows as a hundred progress steps,
// a few hundredths of a second of work.
void inRuns(TDBConnection &c, qint64 total, TConvProgress &progress, const std::function<void(qint64, qint64)> &convert,
            bool told = true);

// Every row of the table goes, then one insert per older row. `before` runs on the step's
// connection before the older rows are read (what the mapping needs of the shop's own tables).
template <typename Table>
bool replaceAll(const QString &literal, const std::function<TDBHashMap(const TDBHashMap &)> &map,
                const std::function<void(TDBConnection &)> &before = {})
{
    return convert(kUnit, literal, [&before](TDBConnection &c) {
                       if (before)
                           before(c);
                       return Table::TolviaSelect(c);
                   },
                   [&](TDBConnection &c, const TDBHashMapList &rows) {
                       Table::Delete(c, TDBHashMap());
                       // A table class whose rows its shape writes alone takes them through
                       // one prepared insert; one with an insert of its own, row by row.
                       if constexpr (requires { Table::BulkInsert(c); }) {
                           auto insert = Table::BulkInsert(c);
                           inBatches(c, rows, [&](const TDBHashMap &old) {
                               TDBHashMap row = map(old);
                               insert.Insert(row);
                               return true;
                           });
                       } else {
                           inBatches(c, rows, [&](const TDBHashMap &old) {
                               TDBHashMap row = map(old);
                               Table::Insert(c, row);
                               return true;
                           });
                       }
                   });
}

// The one-row settings: each older row replaces the table, so the last one read stays, and
// without an older row the settings the shop has stay as they are.
template <typename Table>
bool replacePerRow(const QString &unit, const QString &literal, const std::function<TDBHashMap(const TDBHashMap &)> &map)
{
    return convert(unit, literal, [](TDBConnection &c) { return Table::TolviaSelect(c); },
                   [&](TDBConnection &c, const TDBHashMapList &rows) {
                       for (const TDBHashMap &old : rows) {
                           Table::Delete(c, TDBHashMap());
                           TDBHashMap row = map(old);
                           Table::Insert(c, row);
                       }
                   });
}

inline QString key(const char *name) { return QString::fromLatin1(name); }

// An older amount a step must have: a missing or null one raises, as the row's getter does; one
// that is there but no whole number within the integer range is none.
std::optional<qint64> OldAmount(const TDBHashMap &old, const QString &column);

// An older amount the money paths hold (MoneyRound::InAmountRange: what a slip prints, either
// way), else a TolviaError saying it is beyond them: the one refusal of an older amount.
qint64 AmountInRange(qint64 amount);

// An amount of an older row of a table replaced whole: past the money range the step fails
// naming the row (`rows` names the older rows and their key, as TUnreadableRows does).
qint64 RowAmount(const TDBHashMap &old, const QString &column, const QString &rows, const QString &key, const QString &table);

// The older rows of a step whose value cannot be read as a time (a day count beyond the years a
// time can have, a text of no time): each is named, the rest are still read so that the message
// names them all, and the step fails at its end with nothing kept.
class TUnreadableRows
{
public:
    void Note(const QString &row, const std::exception &e)
    {
        if (!m_rows.contains(row))
            m_rows << row;
        if (m_first.isEmpty())
            m_first = exceptionMessage(e);
    }
    bool Any() const { return !m_rows.isEmpty(); }
    // `rows` names the older rows and their keys ("접수상품(접수번호-상품순번)"), `what` the value.
    void ThrowIfAny(const QString &rows, const QString &what, const QString &table) const;

private:
    QStringList m_rows;
    QString m_first;
};

inline int exactYes(const TDBHashMap &old, const char *column) { return old.GetString(key(column)) == u"Y" ? 1 : 0; }

inline QString textOf(const TDBHashMap &old, const char *column) { return old.GetStringDef(key(column), QString()); }

template <typename T>
T codeOf(const QString &code, std::initializer_list<std::pair<const char *, T>> map, T otherwise)
{
    for (const auto &[from, to] : map)
        if (code == QLatin1String(from))
            return to;
    return otherwise;
}

// The older process codes and the service codes of the new price list; any other code has none.
QVariant serviceOfProcess(const QString &processCode);

} // namespace ConvFrame
