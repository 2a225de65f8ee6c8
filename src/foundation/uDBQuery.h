#pragma once

#include "uDBHashMap.h"
#include "uStatementCache.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <QVariant>

#include <array>
#include <atomic>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

class TDBRowSet;
struct TBoundTextRoom;
struct sqlite3;
struct sqlite3_stmt;

// The statement of a TDBConnection: its SQL text, its named parameters (":Name") and, once
// opened, its rows. The caller sets text and parameters and reads rows on its own thread; the
// connection's worker runs it.
class TDBQuery
{
public:
    void SetSQL(const QString &sql);
    const QString &SQL() const { return m_sql; }

    // Parameter names compare without regard to case, as the statements are written by hand.
    QStringList ParamNames() const;
    bool HasParam(const QString &name) const { return indexOfParam(name) >= 0; }
    // Raises "Parameter '%s' not found" for a name the statement does not have.
    void ParamByName(const QString &name, const QVariant &value);
    // Binds every key of the map to the parameter of the same name.
    void BindMap(const TDBHashMap &map);
    // Binds as BindMap does, but reads the values from the map itself when the query runs, so
    // that no value is copied: for a caller that runs and closes the query while the map stays
    // as it is (QueryRunner). Before a run is handed to another thread, and before any other
    // binding, the values are copied after all.
    void BindMapInPlace(const TDBHashMap &map);
    // SetSQL, then BindMapInPlace.
    void SetSQLAndBindInPlace(const QString &sql, const TDBHashMap &map);

    bool Active() const { return m_active; }
    int RecordCount() const;
    bool Eof() const { return m_cursor >= RecordCount(); }
    void First() { m_cursor = 0; }
    void Next() { ++m_cursor; }

    int FieldCount() const { return m_result ? int(m_result->names.size()) : 0; }
    const QStringList &FieldNames() const { return m_result ? m_result->names : noColumns(); }
    QVariant Field(int column) const;
    // Raises when the result has no such column.
    QVariant FieldByName(const QString &name) const;
    // The current row keyed by column name; a name that an earlier column of the result
    // already has gets "_1", or the first free of "_2", "_3", ...
    TDBHashMap RowMap() const;
    TDBHashMapList AllRows() const;
    qint64 RowsAffected() const { return m_rowsAffected; }

    // A map bound in place is read no more once its run is over: its values are gone, as if
    // never given, so that running the text again without binding raises rather than reading a
    // map that may be gone. Closed several times in each connection: written here.
    void Close()
    {
        if (m_inPlace) {
            m_inPlace = nullptr;
            m_mapGone = true;
        }
        closeResult();
    }

private:
    friend class TDBConnection;

    // A parameter of the text, as its scan found it: the list is shared by every query that
    // runs the text, and the values are the query's own (m_values), so that binding a value
    // copies no list.
    struct Param {
        QString name;
        QByteArray utf8;
    };

    // Raised by a brief run that gives up before it has changed anything: the statement met
    // another connection's lock, or it is no brief read (interrupted, or not one read at all).
    struct NotBrief {
        bool locked = false;
    };

    int indexOfParam(const QString &name, int from = 0) const;
    // The place of the parameter of that name; raises "Parameter '%s' not found".
    int placeOf(const QString &name, int from) const;
    // Prepares, binds and steps every statement of the text. When trimLengths is set, text values
    // longer than the declared length of their column are cut. A brief run takes only a text of
    // one read-only statement and raises NotBrief, with nothing changed, for any other text and
    // when the statement is interrupted or finds the database locked.
    // With firstRowOnly the run stops at the first row, kept nowhere; m_anyRow says whether
    // there was one.
    void run(sqlite3 *db, bool fetchRows, bool trimLengths, bool brief = false, bool firstRowOnly = false);
    // Binds the values of a statement whose parameters are numbered as its text lists them, each
    // from the map bound in place (none when it is gone) or the query's own; a text stays in
    // `texts` or `room` until the statement is reset. The place of the first parameter without a
    // value, or -1 when all are bound; raises when SQLite refuses a value.
    [[gnu::noinline]] static int bindInOrder(sqlite3 *db, sqlite3_stmt *statement, int count, const int *sources,
                                             const TDBHashMap *inPlace, const QVariant *own,
                                             std::vector<QByteArray> &texts, TBoundTextRoom &room,
                                             std::optional<QVariant> &copy);

    // What is known of a text, learnt once and shared by every query that runs it: one record,
    // so that a query taking a text takes one reference rather than one for each part.
    struct Text {
        TStatementText utf8;
        QList<Param> params;
        // The text's only statement numbers its parameters as params lists them: learnt on its
        // first run.
        mutable std::atomic<bool> slotsInOrder{false};
    };
    static const Text &noText();
    static const QStringList &noColumns();
    const Text &text() const { return m_text ? *m_text : noText(); }

    QString m_sql;
    std::shared_ptr<const Text> m_text;
    // Where the value of each parameter comes from since the text was set: none yet (an old
    // value is never bound, only replaced), the query's own value, or the place of the value in
    // the map bound in place.
    static constexpr int kUnset = -2;
    static constexpr int kOwn = -1;
    QVarLengthArray<int, 12> m_source;
    // The query's own values, made only once a parameter is given one of them (ParamByName,
    // BindMap, a map's values copied): a map bound in place, as every table class binds its
    // parameters, makes and destroys no value.
    QVarLengthArray<QVariant, 12> m_values;
    // A map bound in place, and whether the one bound last is gone: its places stand for no
    // value any more, and are forgotten before another map is bound.
    const TDBHashMap *m_inPlace = nullptr;
    bool m_mapGone = false;
    bool assigned(qsizetype index) const
    {
        const int source = m_source[index];
        return source == kOwn || (source >= 0 && !m_mapGone);
    }
    void forgetGoneMap();
    // The query's own value of the parameter, made (with those before it) when missing.
    QVariant &ownValue(qsizetype index);
    void forgetValues();
    // Lets the rows of the last run go; the values stay. A query is closed several times
    // between two runs: what is gone already is not let go again.
    void closeResult()
    {
        m_active = false;
        m_cursor = 0;
        m_rowsAffected = 0;
        if (m_rows || m_result)
            letResultGo();
    }
    void letResultGo();
    // Readies a query whose connection has ended for the next connection of its thread: nothing
    // of the run before stands (no text, no value, no rows), only what was learnt of the texts
    // it ran, so that the next one's text comes back to it at once.
    void park();
    // Copies the values of a map bound in place, which then is not read any more.
    void keepValues();
    // The value bound to the parameter; `copy` holds it when it had to be made.
    const QVariant &valueOf(qsizetype index, std::optional<QVariant> &copy) const
    {
        const int from = m_source[index];
        if (from < 0)
            return m_values[index];
        if (const QVariant *stored = m_inPlace->StoredValueAt(from))
            return *stored;
        copy = m_inPlace->ValueAt(from);
        return *copy;
    }
    // The place of each key of the map, raising for a key the text does not have.
    template <typename Bind>
    void bindKeys(const TDBHashMap &map, const Bind &bind);
    // The texts used just before, with what the query knew of each: a bulk job sends a few
    // statements in turn row after row (a row, its journal row, its link), and each comes back
    // to what was learnt of it instead of starting over.
    struct Recent {
        QString sql;
        std::shared_ptr<const Text> text;
    };
    // Kept in the query itself: most connections run one statement or two, and a list would be
    // a block of its own made at the second.
    static constexpr int kRecentTexts = 4;
    std::array<Recent, kRecentTexts> m_recent;
    int m_recentCount = 0;
    // The latest of them as the newest place, the oldest leaving when all are taken.
    void keepRecent(QString sql, std::shared_ptr<const Text> text);
    // Closes and takes the text when it is the query's own, the one set aside or a recent one;
    // its values are not forgotten yet. The query's own again, as a bulk job sends it row after
    // row, and the one its thread's connection before ended with, set aside for it (park), as
    // most connections send first, are seen here.
    bool takeKnownText(const QString &sql)
    {
        if (!m_sql.isNull() && sql.isSharedWith(m_sql)) {
            Close();
            return true;
        }
        if (!m_parkedSql.isNull() && sql.isSharedWith(m_parkedSql)) {
            Close();
            m_sql.swap(m_parkedSql);
            m_text.swap(m_parkedText);
            return true;
        }
        return takeRecentText(sql);
    }
    bool takeRecentText(const QString &sql);
    // The text the last connection of the thread ended with, set aside while the query waits
    // for the next one (park): a counter operation mostly sends that text first again.
    QString m_parkedSql;
    std::shared_ptr<const Text> m_parkedText;
    // The columns of the last result and their row keys, and its rows (shared with the row maps
    // handed out, which outlive the query): the columns at the first step of a statement that
    // has any, the rows at its first row, none for a result of none.
    std::shared_ptr<const TStatementColumns> m_result;
    std::shared_ptr<TDBRowSet> m_rows;
    int m_cursor = 0;
    qint64 m_rowsAffected = 0;
    bool m_active = false;
    bool m_anyRow = false;
};

// The place of `name` among `count` names (nameAt(i)): looked for as written from `from` on,
// where a caller binding a row's columns in order expects it, then regardless of case, as the
// statements are written by hand; -1 when it is not there.
// Whether two names are written alike, compared in place: a bind compares a name or two for
// every value, and most are found at the first place looked at.
inline bool SameName(const QString &a, const QString &b)
{
    const qsizetype size = a.size();
    if (size != b.size())
        return false;
    // Names are a few words long: compared here a word at a time, the last word overlapping the
    // one before, rather than through a call of memcmp for each.
    const char *x = reinterpret_cast<const char *>(a.constData());
    const char *y = reinterpret_cast<const char *>(b.constData());
    const size_t bytes = size_t(size) * sizeof(QChar);
    const auto word = [](const char *at) {
        quint64 w;
        std::memcpy(&w, at, sizeof w);
        return w;
    };
    if (bytes >= 8) {
        const char *const xLast = x + bytes - 8;
        const char *const yLast = y + bytes - 8;
        for (; x < xLast; x += 8, y += 8) {
            if (word(x) != word(y))
                return false;
        }
        return word(xLast) == word(yLast);
    }
    const auto half = [](const char *at) {
        quint32 w;
        std::memcpy(&w, at, sizeof w);
        return w;
    };
    if (bytes >= 4)
        return half(x) == half(y) && half(x + bytes - 4) == half(y + bytes - 4);
    return bytes == 0 || (x[0] == y[0] && x[1] == y[1]);
}

template <typename NameAt>
int IndexOfName(int count, const QString &name, int from, const NameAt &nameAt)
{
    const auto same = [&](int i) { return SameName(nameAt(i), name); };
    if (count <= 0)
        return -1;
    from = from < 0 ? 0 : from % count;
    if (same(from))
        return from;
    for (int n = 1; n < count; ++n) {
        const int i = (from + n) % count;
        if (same(i))
            return i;
    }
    for (int i = 0; i < count; ++i) {
        if (nameAt(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Parameter names of a statement text in order of first use, outside quotes and comments.
QStringList ScanParamNames(const QString &sql);
// The keys a result row is stored under, by the "_1", "_2" rule for repeated names.
QStringList UniqueRowKeys(const QStringList &columns);

// Room in one block of memory for the plain texts bound to a statement, which stays until the
// statement is reset: a text copied there costs no allocation of its own.
struct TBoundTextRoom {
    char *next = nullptr;
    char *end = nullptr;
};

// Binds a value to a statement's place as every query binds its parameters; a text stays in
// `texts` (a plain one in `room` while there is room) until the statement is reset, so that
// SQLite need not copy it.
int BindSqliteValue(sqlite3_stmt *statement, int index, const QVariant &value, std::vector<QByteArray> &texts,
                    TBoundTextRoom *room = nullptr);
// Declared text lengths ("varchar(n)") of a table's columns, by lower-case column name: the
// conversion mode cuts a longer text to them as it writes.
QHash<QString, int> DeclaredTextLengths(sqlite3 *db, const QString &table);
