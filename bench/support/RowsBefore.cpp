/*
 * Reads, at construction, the rows, largest rowids and sqlite_sequence counters that a list of SQL
 * statements would touch, and can later write them back or compare them with the file. The
 * constructor only sorts the statements by kind with regular expressions and notes tables and
 * conditions; Kept::read then runs the queries. Apply undoes a write from those copies, and Holds
 * fills a second Kept from the same tables and conditions and compares the two. Each step opens
 * its own handle and closes it again, so no connection stays open between calls.
 */
#include "RowsBefore.h"

#include "foundation/uDataModule.h"

#include <QFile>

#include <sqlite3.h>

#include <cctype>
#include <strings.h>
#include <map>
#include <regex>
#include <set>
#include <stdexcept>

namespace {

// Without SQLITE_OPEN_CREATE a missing file raises here and no empty database is made in its
// place. NOMUTEX leaves out SQLite's own locking, so a handle must not be used from two threads at
// once.
sqlite3 *openFile(const QString &path)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK)
        throw std::runtime_error("cannot open " + path.toStdString());
    sqlite3_busy_timeout(db, TConnectionDefinition().BusyTimeout);
    return db;
}

void exec(sqlite3 *db, const std::string &sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        // Copied into a string before sqlite3_free releases the text it comes from.
        const std::string message = error ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        throw std::runtime_error(message + " in " + sql.substr(0, 200));
    }
}

sqlite3_stmt *prepare(sqlite3 *db, const std::string &sql)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sqlite3_errmsg(db)) + " in " + sql.substr(0, 200));
    return statement;
}

// The condition after the statement's last Where outside brackets and quotes, empty when it has
// none: an update's Set may hold a sub-select of its own Where.
std::string outerWhere(const std::string &sql)
{
    // "Update t Set a=(Select b From u Where u.id=1) Where id=7" gives "id=7": the inner Where
    // stands at depth 1 and is passed over.
    int depth = 0;
    size_t last = std::string::npos;
    for (size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        // Jumps to the closing quote, so brackets and words inside a text do not count. A doubled
        // quote, as in 'it''s', reads as two texts side by side and comes out right; an unclosed
        // one ends the scan.
        if (c == '\'' || c == '"') {
            const size_t end = sql.find(c, i + 1);
            i = end == std::string::npos ? sql.size() : end;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (depth == 0 && (i == 0 || std::isspace(static_cast<unsigned char>(sql[i - 1])))
                   && sql.size() - i > 5 && strncasecmp(sql.c_str() + i, "where", 5) == 0
                   && std::isspace(static_cast<unsigned char>(sql[i + 5]))) {
            // Past the five letters and the one space checked after them. A later match at depth 0
            // overwrites this one.
            last = i + 6;
        }
    }
    return last == std::string::npos ? std::string() : sql.substr(last);
}

// A row as it was: its rowid first, then its columns in the table's order.
using Row = std::vector<sqlite3_value *>;

// The storage class must match first, so integer 1 and float 1.0 differ. Texts and blobs are
// compared byte by byte, without any collation.
bool sameValue(sqlite3_value *a, sqlite3_value *b)
{
    const int type = sqlite3_value_type(a);
    if (type != sqlite3_value_type(b))
        return false;
    switch (type) {
    case SQLITE_NULL: return true;
    case SQLITE_INTEGER: return sqlite3_value_int64(a) == sqlite3_value_int64(b);
    case SQLITE_FLOAT: return sqlite3_value_double(a) == sqlite3_value_double(b);
    default: {
        const int bytes = sqlite3_value_bytes(a);
        return bytes == sqlite3_value_bytes(b)
               && std::equal(static_cast<const char *>(sqlite3_value_blob(a)),
                             static_cast<const char *>(sqlite3_value_blob(a)) + bytes,
                             static_cast<const char *>(sqlite3_value_blob(b)));
    }
    }
}

} // namespace

// Owns the copied values in rows and sequence as raw pointers, which clear frees. The keys of
// largest and conditions are the input of read; the rest is its result.
struct RowsBefore::Kept
{
    QString path;
    // Each table's largest rowid before, of the tables the write inserts into.
    std::map<std::string, sqlite3_int64> largest;
    // The conditions of the rows each update or delete matches, by table.
    std::map<std::string, std::set<std::string>> conditions;
    // Those rows by table, each by rowid; the table's column names.
    std::map<std::string, std::map<sqlite3_int64, Row>> rows;
    std::map<std::string, std::vector<std::string>> columns;
    // Rows of name and seq alone, with no rowid in front.
    std::vector<Row> sequence;

    ~Kept() { clear(); }

    // Leaves largest, conditions and columns standing, since read calls this first and then works
    // from them.
    void clear()
    {
        for (auto &[table, byKey] : rows)
            for (auto &[key, row] : byKey)
                for (sqlite3_value *value : row)
                    sqlite3_value_free(value);
        rows.clear();
        for (const Row &row : sequence)
            for (sqlite3_value *value : row)
                sqlite3_value_free(value);
        sequence.clear();
    }

    static Row readRow(sqlite3_stmt *statement)
    {
        Row row;
        // A column's value lasts only until the next step or finalize; the duplicate outlives both
        // and can be bound later.
        for (int c = 0; c < sqlite3_column_count(statement); ++c)
            row.push_back(sqlite3_value_dup(sqlite3_column_value(statement, c)));
        return row;
    }

    // Reads the rows and largest keys the conditions name, as the file holds them now.
    void read(sqlite3 *db)
    {
        clear();
        for (auto &[table, key] : largest) {
            sqlite3_stmt *max = prepare(db, "Select Ifnull(Max(rowid), 0) From " + table);
            sqlite3_step(max);
            // An empty table gives 0 through Ifnull, so Apply then removes every row with a
            // positive rowid.
            key = sqlite3_column_int64(max, 0);
            sqlite3_finalize(max);
        }
        for (const auto &[table, wheres] : conditions) {
            for (const std::string &where : wheres) {
                sqlite3_stmt *select = prepare(db, "Select rowid, * From " + table + (where.empty() ? "" : " Where " + where));
                std::vector<std::string> &names = columns[table];
                // Filled by the table's first select only. Column 0 is the rowid asked for in
                // front, so the names start at 1.
                if (names.empty())
                    for (int c = 1; c < sqlite3_column_count(select); ++c)
                        names.push_back(sqlite3_column_name(select, c));
                while (sqlite3_step(select) == SQLITE_ROW) {
                    const sqlite3_int64 key = sqlite3_column_int64(select, 0);
                    // Two conditions may match the same row. Keeping the first copy also avoids
                    // overwriting, and so leaking, its pointers.
                    if (!rows[table].count(key))
                        rows[table][key] = readRow(select);
                }
                sqlite3_finalize(select);
            }
        }
        // SQLite makes this table with the first AUTOINCREMENT table; in a file without one,
        // prepare raises here.
        sqlite3_stmt *select = prepare(db, "Select name, seq From sqlite_sequence");
        while (sqlite3_step(select) == SQLITE_ROW)
            sequence.push_back(readRow(select));
        sqlite3_finalize(select);
    }
};

RowsBefore::RowsBefore(const QString &path, const std::vector<std::string> &statements) : m_kept(std::make_unique<Kept>())
{
    m_kept->path = path;
    static const std::regex update(R"(^\s*update\s+(?:or\s+\w+\s+)?(\w+)\s)", std::regex::icase);
    static const std::regex remove(R"(^\s*delete\s+from\s+(\w+))", std::regex::icase);
    // Group 1 is the word after Or, unset when there is none; group 2 is the table.
    static const std::regex insert(R"(^\s*(?:insert|replace)\s+(?:or\s+(\w+)\s+)?into\s+(\w+))", std::regex::icase);
    static const std::regex other(R"(^\s*(?:select|with|begin|commit|rollback|savepoint|release|pragma)\b)", std::regex::icase);
    for (const std::string &sql : statements) {
        std::smatch match;
        if (std::regex_search(sql, match, update) || std::regex_search(sql, match, remove)) {
            // An empty condition stands for the whole table, which read then keeps in full. The
            // set drops repeated conditions.
            m_kept->conditions[match[1]].insert(outerWhere(sql));
        } else if (std::regex_search(sql, match, insert)) {
            // A replacing insert overwrites rows whose keys the text alone does not tell.
            if (match[1].matched && strcasecmp(match[1].str().c_str(), "ignore") != 0)
                throw std::runtime_error("a replacing insert cannot be put back: " + sql.substr(0, 200));
            // The entry marks the table; read puts the real key in place of the 0.
            m_kept->largest[match[2]] = 0;
        } else if (!std::regex_search(sql, match, other)) {
            throw std::runtime_error("a statement of unknown kind: " + sql.substr(0, 200));
        }
    }
    sqlite3 *db = openFile(path);
    try {
        m_kept->read(db);
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
}

// Defined here, where Kept is a complete type, as the unique_ptr needs to delete it.
RowsBefore::~RowsBefore() = default;

void RowsBefore::Apply() const
{
    sqlite3 *db = openFile(m_kept->path);
    try {
        // Outside the measured time: no need to wait for the disk.
        exec(db, "PRAGMA foreign_keys=OFF; PRAGMA synchronous=OFF; BEGIN IMMEDIATE");
        // With a largest rowid of 40 before and rows 41 and 42 inserted since, "rowid > 40"
        // removes just those two.
        for (const auto &[table, key] : m_kept->largest)
            exec(db, "Delete From " + table + " Where rowid > " + std::to_string(key));
        for (const auto &[table, byKey] : m_kept->rows) {
            const std::vector<std::string> &names = m_kept->columns.at(table);
            // Replace covers both cases: a changed row is overwritten, a deleted one inserted
            // again under its old rowid. For columns Id and Name the text is Insert Or Replace
            // Into t(rowid, "Id", "Name") Values(?, ?, ?).
            std::string sql = "Insert Or Replace Into " + table + "(rowid";
            std::string marks = "?";
            for (const std::string &name : names) {
                sql += ", \"" + name + '"';
                marks += ", ?";
            }
            sqlite3_stmt *write = prepare(db, sql + ") Values(" + marks + ")");
            for (const auto &[key, row] : byKey) {
                // Parameters count from 1 and row[0] is the rowid, so the values line up with the
                // column list.
                for (size_t c = 0; c < row.size(); ++c)
                    sqlite3_bind_value(write, int(c) + 1, row[c]);
                if (sqlite3_step(write) != SQLITE_DONE) {
                    // Taken before the finalize, which may change the handle's message.
                    const std::string message = sqlite3_errmsg(db);
                    sqlite3_finalize(write);
                    throw std::runtime_error(message + " writing back " + table);
                }
                sqlite3_reset(write);
            }
            sqlite3_finalize(write);
        }
        // After the rows, because inserting into an AUTOINCREMENT table can itself change its
        // counter. The rows go back in their kept order, as Holds compares them by position.
        exec(db, "Delete From sqlite_sequence");
        sqlite3_stmt *write = prepare(db, "Insert Into sqlite_sequence(name, seq) Values(?, ?)");
        for (const Row &row : m_kept->sequence) {
            sqlite3_bind_value(write, 1, row[0]);
            sqlite3_bind_value(write, 2, row[1]);
            sqlite3_step(write);
            sqlite3_reset(write);
        }
        sqlite3_finalize(write);
        exec(db, "COMMIT");
    } catch (...) {
        // Called directly and not through exec, so a failing rollback cannot replace the error
        // being passed on.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
}

bool RowsBefore::Holds() const
{
    Kept now;
    now.path = m_kept->path;
    now.conditions = m_kept->conditions;
    // Only the table names are taken over; read fills in the present keys.
    for (const auto &[table, key] : m_kept->largest)
        now.largest[table] = 0;
    sqlite3 *db = openFile(m_kept->path);
    now.read(db);
    sqlite3_close(db);
    const auto sameRows = [](const Row &a, const Row &b) {
        if (a.size() != b.size())
            return false;
        for (size_t c = 0; c < a.size(); ++c)
            if (!sameValue(a[c], b[c]))
                return false;
        return true;
    };
    if (now.largest != m_kept->largest || now.sequence.size() != m_kept->sequence.size())
        return false;
    for (size_t i = 0; i < now.sequence.size(); ++i)
        if (!sameRows(now.sequence[i], m_kept->sequence[i]))
            return false;
    for (const auto &[table, byKey] : m_kept->rows) {
        // A table with no matching row now gets an empty map here, and the size check fails, since
        // a table enters the kept rows only with at least one row.
        const auto &other = now.rows[table];
        if (other.size() != byKey.size())
            return false;
        for (const auto &[key, row] : byKey) {
            const auto it = other.find(key);
            if (it == other.end() || !sameRows(it->second, row))
                return false;
        }
    }
    return true;
}
