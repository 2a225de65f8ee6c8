/*
 * Runs the SQL that a piece of work sends through the data layer on SQLite directly, so a
 * benchmark has a figure to hold the layer's against. StatementTrace gives each statement twice,
 * with its parameters and with the values written in; boundValues walks both texts to recover the
 * values, and bindAll binds them before each run. The anchors prepare outside the timed loop on a
 * shared read-only handle for each path, and report trouble through the benchmark state. A Replay
 * owns a writable connection of its own and throws.
 */
#include "RawSqlite.h"

#include "StatementTrace.h"

#include "foundation/uDataModule.h"

#include <QFile>
#include <QHash>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cctype>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <stdexcept>

namespace {

// A value the layer bound to a statement, read back from the statement with its values written in.
struct BoundValue {
    int index = 0;
    int type = SQLITE_NULL;
    sqlite3_int64 integer = 0;
    double real = 0;
    std::string bytes;
};

// The statements an anchor steps, each with the values it binds before every run.
struct Prepared {
    sqlite3_stmt *statement = nullptr;
    // Texts and blobs are bound by address, so these must not move or change between binding and
    // the end of the run.
    std::vector<BoundValue> values;
};

bool isNameByte(char c)
{
    // Bytes from 0x80 up belong to names, so a name in UTF-8 is taken whole. The cast is needed
    // because isalnum is undefined for negative chars.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || static_cast<unsigned char>(c) >= 0x80;
}

// The end of the quoted name, text, comment or blank run that starts at `at`, or `at` itself when
// none starts there.
size_t skipQuoted(const std::string &text, size_t at)
{
    const char c = text[at];
    if (c == '\'' || c == '"' || c == '`' || c == '[') {
        const char close = c == '[' ? ']' : c;
        size_t end = text.find(close, at + 1);
        // A quote written twice stands for itself.
        while (end != std::string::npos && close != ']' && end + 1 < text.size() && text[end + 1] == close)
            end = text.find(close, end + 2);
        return end == std::string::npos ? text.size() : end + 1;
    }
    if (text.compare(at, 2, "--") == 0) {
        const size_t end = text.find('\n', at);
        return end == std::string::npos ? text.size() : end + 1;
    }
    if (text.compare(at, 2, "/*") == 0) {
        const size_t end = text.find("*/", at + 2);
        return end == std::string::npos ? text.size() : end + 2;
    }
    return at;
}

// The literal SQLite wrote in for a parameter at `at` of the expanded text, and its end.
std::optional<BoundValue> literalAt(const std::string &expanded, size_t &at)
{
    BoundValue value;
    if (expanded.compare(at, 4, "NULL") == 0) {
        at += 4;
        return value;
    }
    if (expanded[at] == '\'') {
        value.type = SQLITE_TEXT;
        // A doubled quote stands for one: 'it''s' gives it's, and at ends behind the closing
        // quote.
        for (size_t i = at + 1; i < expanded.size(); ++i) {
            if (expanded[i] != '\'') {
                value.bytes += expanded[i];
            } else if (i + 1 < expanded.size() && expanded[i + 1] == '\'') {
                value.bytes += '\'';
                ++i;
            } else {
                at = i + 1;
                return value;
            }
        }
        return std::nullopt;
    }
    if ((expanded[at] == 'x' || expanded[at] == 'X') && at + 1 < expanded.size() && expanded[at + 1] == '\'') {
        const size_t end = expanded.find('\'', at + 2);
        if (end == std::string::npos)
            return std::nullopt;
        value.type = SQLITE_BLOB;
        for (size_t i = at + 2; i + 1 < end; i += 2)
            value.bytes += char(std::strtol(expanded.substr(i, 2).c_str(), nullptr, 16));
        at = end + 1;
        return value;
    }
    size_t end = at;
    bool real = false;
    while (end < expanded.size() && (std::isalnum(static_cast<unsigned char>(expanded[end])) || expanded[end] == '.'
                                     || expanded[end] == '-' || expanded[end] == '+')) {
        real = real || expanded[end] == '.' || expanded[end] == 'e' || expanded[end] == 'E' || expanded[end] == 'I'
               || expanded[end] == 'N';
        ++end;
    }
    if (end == at)
        return std::nullopt;
    const std::string number = expanded.substr(at, end - at);
    value.type = real ? SQLITE_FLOAT : SQLITE_INTEGER;
    if (real)
        value.real = std::strtod(number.c_str(), nullptr);
    else
        value.integer = std::strtoll(number.c_str(), nullptr, 10);
    at = end;
    return value;
}

// The values bound to the statement of `text`, read from the same statement with its values
// written in: the two texts are alike but where a parameter stands. None when they differ
// elsewhere.
std::optional<std::vector<BoundValue>> boundValues(sqlite3_stmt *statement, const std::string &text,
                                                   const std::string &expanded)
{
    std::vector<BoundValue> values;
    std::vector<bool> seen(size_t(sqlite3_bind_parameter_count(statement)) + 1, false);
    int lastIndex = 0;
    size_t i = 0;
    size_t j = 0;
    // i walks the text and j the expanded text. For a = :x and b = 1 against a = 'yes' and b = 1,
    // both move together up to the parameter, then i passes :x and j passes 'yes'.
    while (i < text.size()) {
        // A colon or question mark inside quotes or a comment is no parameter, so such runs are
        // compared as they stand.
        const size_t quotedEnd = skipQuoted(text, i);
        if (quotedEnd > i) {
            if (expanded.compare(j, quotedEnd - i, text, i, quotedEnd - i) != 0)
                return std::nullopt;
            j += quotedEnd - i;
            i = quotedEnd;
            continue;
        }
        const char c = text[i];
        if ((c == ':' || c == '@' || c == '$' || c == '?') && (c == '?' || (i + 1 < text.size() && isNameByte(text[i + 1])))) {
            size_t end = i + 1;
            while (end < text.size() && isNameByte(text[end]))
                ++end;
            const std::string name = text.substr(i, end - i);
            // A bare ? takes the number after the highest so far, as SQLite counts: ?, :a, ? are
            // 1, 2 and 3. Other names are looked up with their leading sign.
            const int index = name == "?" ? lastIndex + 1 : sqlite3_bind_parameter_index(statement, name.c_str());
            std::optional<BoundValue> value = literalAt(expanded, j);
            if (index <= 0 || size_t(index) >= seen.size() || !value)
                return std::nullopt;
            lastIndex = std::max(lastIndex, index);
            // A parameter used again keeps its first value, though its literal was still read
            // above to move j past it.
            if (!seen[size_t(index)]) {
                seen[size_t(index)] = true;
                value->index = index;
                values.push_back(std::move(*value));
            }
            i = end;
            continue;
        }
        if (j >= expanded.size() || expanded[j] != c)
            return std::nullopt;
        ++i;
        ++j;
    }
    // Both texts must end together and every number must have a value; ?1 and ?3 without ?2 count
    // as three parameters and give none.
    if (j != expanded.size() || int(values.size()) != sqlite3_bind_parameter_count(statement))
        return std::nullopt;
    return values;
}

// Binds the values as the layer binds its own: integers and reals as numbers, texts and blobs
// left where they are for SQLite to read.
void bindAll(const Prepared &prepared)
{
    // The statement must be new or reset, as stepAll and Replay::Run leave it after stepping.
    // Every parameter is bound again, so nothing stays from the run before.
    for (const BoundValue &value : prepared.values) {
        switch (value.type) {
        case SQLITE_INTEGER: sqlite3_bind_int64(prepared.statement, value.index, value.integer); break;
        case SQLITE_FLOAT: sqlite3_bind_double(prepared.statement, value.index, value.real); break;
        case SQLITE_TEXT:
            sqlite3_bind_text64(prepared.statement, value.index, value.bytes.data(), value.bytes.size(), SQLITE_STATIC,
                                SQLITE_UTF8);
            break;
        case SQLITE_BLOB:
            sqlite3_bind_blob64(prepared.statement, value.index, value.bytes.data(), value.bytes.size(), SQLITE_STATIC);
            break;
        default: sqlite3_bind_null(prepared.statement, value.index); break;
        }
    }
}

QHash<QString, sqlite3 *> &handles()
{
    // Handles stay open from one benchmark to the next until CloseHandles. Neither the map nor the
    // handles are locked, so they are for one thread at a time.
    static QHash<QString, sqlite3 *> open;
    return open;
}

qint64 stepAll(sqlite3_stmt *statement)
{
    // Reading each number and length makes SQLite decode the cells, so the cost of fetching is
    // measured too; the count gives the caller a result that depends on them.
    qint64 cells = 0;
    const int columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(statement, c)) {
            case SQLITE_INTEGER: cells += sqlite3_column_int64(statement, c) != 0; break;
            case SQLITE_FLOAT: cells += sqlite3_column_double(statement, c) != 0; break;
            case SQLITE_TEXT: cells += sqlite3_column_bytes(statement, c) > 0; break;
            default: break;
            }
        }
    }
    sqlite3_reset(statement);
    return cells;
}

} // namespace

namespace RawSqlite {

sqlite3 *Handle(const QString &path)
{
    // A reference into the map: an unknown path adds a null entry, and the open below fills it.
    sqlite3 *&db = handles()[path];
    if (!db) {
        // Read-only, so the anchors are for queries; statements that write need a Replay.
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        // The shops are shared with whatever else runs on them meanwhile: a writer's lock is waited for.
        sqlite3_busy_timeout(db, TConnectionDefinition().BusyTimeout);
        // A negative cache size is in KiB, so this is 16 MiB, with up to 1 GiB of the file mapped.
        sqlite3_exec(db, "PRAGMA cache_size=-16384; PRAGMA mmap_size=1073741824;", nullptr, nullptr, nullptr);
    }
    return db;
}

void CloseHandles()
{
    for (sqlite3 *db : std::as_const(handles()))
        sqlite3_close(db);
    handles().clear();
}

void Anchor(benchmark::State &state, const std::function<void(TDBConnection &)> &work)
{
    AnchorEach(state, {work});
}

namespace {

// The statements (text, and text with the values written in) stepped one after another.
void anchorStatements(benchmark::State &state, const std::vector<std::pair<std::string, std::string>> &captured)
{
    sqlite3 *db = Handle(TfDataModule::Definition().Database);
    std::vector<Prepared> statements;
    // Prepared does not finalize its statement itself, so each way out has to call this.
    const auto finalizeAll = [&statements] {
        for (const Prepared &prepared : statements)
            sqlite3_finalize(prepared.statement);
    };
    for (const auto &[text, expanded] : captured) {
        // The statement as the layer prepares it and the values it binds: a statement of bound
        // parameters is planned without knowing their values, and its values are bound anew
        // before each run, as the layer does.
        if (text.empty() || expanded.empty()) {
            finalizeAll();
            state.SkipWithError("the statement could not be captured");
            return;
        }
        if (qEnvironmentVariableIsSet("TOLVIA_BENCH_PRINT_SQL"))
            std::cerr << expanded << "\n\n";
        Prepared prepared;
        if (sqlite3_prepare_v2(db, text.c_str(), -1, &prepared.statement, nullptr) != SQLITE_OK) {
            finalizeAll();
            state.SkipWithError(sqlite3_errmsg(db));
            return;
        }
        // Added before its values are read, so that finalizeAll covers it when that fails.
        statements.push_back(prepared);
        std::optional<std::vector<BoundValue>> values = boundValues(prepared.statement, text, expanded);
        if (!values) {
            finalizeAll();
            state.SkipWithError("the bound values could not be read back");
            return;
        }
        statements.back().values = std::move(*values);
    }
    // One iteration runs the whole list in order; binding is timed, preparing is not.
    for (auto _ : state) {
        for (const Prepared &prepared : statements) {
            bindAll(prepared);
            benchmark::DoNotOptimize(stepAll(prepared.statement));
        }
    }
    finalizeAll();
}

} // namespace

void AnchorEach(benchmark::State &state, const std::vector<std::function<void(TDBConnection &)>> &works)
{
    std::vector<std::pair<std::string, std::string>> captured;
    // Each work goes to the trace twice, once for each form, so it must end with the same
    // statement both times or the two texts will not match.
    for (const auto &work : works)
        captured.emplace_back(StatementTrace::LastTextOf(work), StatementTrace::LastOf(work));
    anchorStatements(state, captured);
}

void AnchorAll(benchmark::State &state, const std::function<void(TDBConnection &)> &work)
{
    const std::vector<std::string> texts = StatementTrace::AllTextsOf(work);
    const std::vector<std::string> expanded = StatementTrace::AllOf(work);
    // Text and values are paired by position, so lists of different lengths cannot be used.
    if (texts.empty() || texts.size() != expanded.size()) {
        state.SkipWithError("the statements could not be captured");
        return;
    }
    std::vector<std::pair<std::string, std::string>> captured;
    for (size_t i = 0; i < texts.size(); ++i)
        captured.emplace_back(texts[i], expanded[i]);
    anchorStatements(state, captured);
}

struct Replay::Statements
{
    sqlite3 *db = nullptr;
    std::vector<Prepared> prepared;

    // Statements go first, as sqlite3_close refuses while one is left. Closing a null handle does
    // nothing.
    ~Statements()
    {
        for (const Prepared &statement : prepared)
            sqlite3_finalize(statement.statement);
        sqlite3_close(db);
    }
};

Replay::Replay(const QString &path, const std::vector<std::pair<std::string, std::string>> &captured)
    : m_statements(std::make_unique<Statements>())
{
    if (captured.empty())
        throw std::runtime_error("no statement was captured");
    // The handle goes straight into m_statements, which is already built, so its destructor
    // finalizes and closes when anything below throws.
    sqlite3 *&db = m_statements->db;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK)
        throw std::runtime_error("cannot open " + path.toStdString());
    // Journal, sync and wait time come from a default definition, not from the registered one.
    const TConnectionDefinition definition;
    sqlite3_busy_timeout(db, definition.BusyTimeout);
    const std::string pragmas = "PRAGMA journal_mode=" + definition.JournalMode.toStdString() + "; PRAGMA synchronous="
                                + definition.Synchronous.toStdString()
                                + "; PRAGMA foreign_keys=ON; PRAGMA cache_size=-16384; PRAGMA mmap_size=1073741824;";
    sqlite3_exec(db, pragmas.c_str(), nullptr, nullptr, nullptr);
    for (const auto &[text, expanded] : captured) {
        Prepared prepared;
        if (sqlite3_prepare_v2(db, text.c_str(), -1, &prepared.statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(db)) + " in " + text.substr(0, 200));
        m_statements->prepared.push_back(prepared);
        std::optional<std::vector<BoundValue>> values = boundValues(prepared.statement, text, expanded);
        if (!values)
            throw std::runtime_error("the bound values could not be read back of " + expanded.substr(0, 200));
        m_statements->prepared.back().values = std::move(*values);
    }
}

// Defined here because the unique_ptr needs the complete Statements to delete it.
Replay::~Replay() = default;

void Replay::Run()
{
    // The statements run in the order captured, since later ones may rely on what earlier ones
    // wrote.
    for (const Prepared &prepared : m_statements->prepared) {
        bindAll(prepared);
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(prepared.statement)) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(prepared.statement); ++c)
                benchmark::DoNotOptimize(sqlite3_column_type(prepared.statement, c) == SQLITE_TEXT
                                             ? sqlite3_column_bytes(prepared.statement, c)
                                             : sqlite3_column_int64(prepared.statement, c));
        }
        // Reset comes before the check, so a failed statement is not left active either.
        sqlite3_reset(prepared.statement);
        if (rc != SQLITE_DONE) {
            // Copied before the ROLLBACK, which would replace the connection's message. The
            // rollback ends a transaction the captured statements may have opened.
            const std::string message = sqlite3_errmsg(m_statements->db);
            sqlite3_exec(m_statements->db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw std::runtime_error(message + " in " + std::string(sqlite3_sql(prepared.statement)).substr(0, 200));
        }
    }
}

size_t Replay::Size() const
{
    return m_statements->prepared.size();
}

} // namespace RawSqlite
