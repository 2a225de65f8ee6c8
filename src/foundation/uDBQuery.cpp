#include "uDBQuery.h"

#include "uBoundedMemo.h"
#include "uDBRowSet.h"
#include "uStatementCache.h"
#include "uTolviaError.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {


QString sqliteMessage(sqlite3 *db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

void appendColumn(TDBRowSet &rows, sqlite3_stmt *statement, int column)
{
    // The cell is looked up once and read as a value: each sqlite3_column_ call looks it up
    // again and checks the connection's state afterwards, which on a search of a few million
    // cells costs more than keeping them. A connection's handle serves one thread at a time, so
    // the value is read as safely as through those calls.
    sqlite3_value *value = sqlite3_column_value(statement, column);
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        rows.AppendInt(qint64(sqlite3_value_int64(value)));
        break;
    case SQLITE_FLOAT:
        rows.AppendDouble(sqlite3_value_double(value));
        break;
    case SQLITE_TEXT: {
        // The file holds UTF-8; the bytes are kept as they are and converted when read.
        const char *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
        rows.AppendText(text, sqlite3_value_bytes(value));
        break;
    }
    case SQLITE_BLOB: {
        const void *data = sqlite3_value_blob(value);
        rows.AppendBlob(data, sqlite3_value_bytes(value));
        break;
    }
    default:
        rows.AppendNull();
        break;
    }
}

// The type of a value, read from the variant itself rather than through QVariant::typeId, which
// is a call of its own for every value bound.
int kindOf(const QVariant &value)
{
    return value.data_ptr().type().id();
}

// Texts bound to a statement until it is reset: SQLite need not copy them.
using BoundTexts = std::vector<QByteArray>;

// Copies the characters of a text into `at`, one byte each; whether every one was plain (below
// 0x80), which alone makes the bytes its UTF-8. Where the processor can, eight at a time and the
// last eight overlapping those before, or a short text as two overlapping fours: nearly every
// text bound is a few characters long, which a character at a time costs more than its bind.
// Nothing is read or written outside the text and its room.
[[gnu::always_inline]] inline bool copyPlain(const char16_t *from, qsizetype size, char *at)
{
#if defined(__SSE2__)
    // A character above 0xFF is cut in its byte, but then the text is not plain and the bytes
    // are not used.
    const auto plainIn = [](__m128i high) {
        const __m128i notPlain = _mm_and_si128(high, _mm_set1_epi16(short(0xFF80)));
        return _mm_movemask_epi8(_mm_cmpeq_epi16(notPlain, _mm_setzero_si128())) == 0xFFFF;
    };
    if (size >= 8) {
        __m128i high = _mm_setzero_si128();
        const auto eight = [&](qsizetype i) {
            const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + i));
            high = _mm_or_si128(high, chars);
            _mm_storel_epi64(reinterpret_cast<__m128i *>(at + i), _mm_packus_epi16(chars, chars));
        };
        for (qsizetype i = 0; i + 8 < size; i += 8)
            eight(i);
        eight(size - 8);
        return plainIn(high);
    }
    if (size >= 4) {
        const __m128i first = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(from));
        const __m128i last = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(from + size - 4));
        const int firstBytes = _mm_cvtsi128_si32(_mm_packus_epi16(first, first));
        const int lastBytes = _mm_cvtsi128_si32(_mm_packus_epi16(last, last));
        std::memcpy(at, &firstBytes, 4);
        std::memcpy(at + size - 4, &lastBytes, 4);
        return plainIn(_mm_or_si128(first, last));
    }
#endif
    char16_t rest = 0;
    for (qsizetype i = 0; i < size; ++i) {
        rest |= from[i];
        at[i] = char(from[i]);
    }
    return rest < 0x80;
}

[[gnu::always_inline]] inline int bindValue(sqlite3_stmt *statement, int index, const QVariant &value,
                                            BoundTexts &texts, TBoundTextRoom &room)
{
    // The two kinds nearly every parameter comes as, a whole number or a short plain text, are
    // bound here at once; the rest as BindSqliteValue binds them.
    const QVariant::Private &d = value.data_ptr();
    const int type = d.type().id();
    if (!d.is_null) {
        if (type == QMetaType::QString) {
            const QString &text = *static_cast<const QString *>(value.constData());
            const qsizetype size = text.size();
            if (room.end - room.next >= size) {
                char *const at = room.next;
                if (copyPlain(reinterpret_cast<const char16_t *>(text.constData()), size, at)) {
                    room.next += size;
                    return sqlite3_bind_text64(statement, index, at, sqlite3_uint64(size), SQLITE_STATIC, SQLITE_UTF8);
                }
            }
        } else if (type == QMetaType::Int) {
            return sqlite3_bind_int64(statement, index, *static_cast<const int *>(value.constData()));
        } else if (type == QMetaType::LongLong) {
            return sqlite3_bind_int64(statement, index, *static_cast<const qlonglong *>(value.constData()));
        }
    }
    return BindSqliteValue(statement, index, value, texts, &room);
}

} // namespace

int BindSqliteValue(sqlite3_stmt *statement, int index, const QVariant &value, std::vector<QByteArray> &texts,
                    TBoundTextRoom *room)
{
    // The kinds nearly every value comes as are told apart first. For them a null value is the
    // variant's own flag, which QVariant::isNull reads only after a call through the type.
    const int type = kindOf(value);
    const bool plainKind = type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::QString;
    if (type == QMetaType::UnknownType || (plainKind ? bool(value.data_ptr().is_null) : value.isNull()))
        return sqlite3_bind_null(statement, index);
    switch (type) {
    // The two kinds nearly every number comes as are read in place.
    case QMetaType::Int:
        return sqlite3_bind_int64(statement, index, *static_cast<const int *>(value.constData()));
    case QMetaType::LongLong:
        return sqlite3_bind_int64(statement, index, *static_cast<const qlonglong *>(value.constData()));
    case QMetaType::Bool:
        return sqlite3_bind_int64(statement, index, value.toBool() ? 1 : 0);
    case QMetaType::UInt: case QMetaType::Short:
    case QMetaType::UShort: case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(statement, index, qint64(value.toULongLong()));
    case QMetaType::Double: case QMetaType::Float:
        return sqlite3_bind_double(statement, index, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob64(statement, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                   SQLITE_TRANSIENT);
    }
    case QMetaType::QDateTime: {
        const QByteArray text = value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")).toUtf8();
        return sqlite3_bind_text64(statement, index, text.constData(), sqlite3_uint64(text.size()),
                                   SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    case QMetaType::QDate: {
        const QByteArray text = value.toDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
        return sqlite3_bind_text64(statement, index, text.constData(), sqlite3_uint64(text.size()),
                                   SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    case QMetaType::QString: {
        // Most bound texts are plain (dates, tag numbers, user ids): their bytes are the
        // characters themselves, copied without a conversion. They are kept with the other bound
        // texts: a text SQLite copies itself costs it an allocation of its own on every bind,
        // under its memory lock.
        const QString &text = *static_cast<const QString *>(value.constData());
        const char16_t *from = reinterpret_cast<const char16_t *>(text.constData());
        const qsizetype size = text.size();
        // Copied into the room in one pass that also sees whether every character is plain; when
        // one is not, the room is not taken and the text goes through UTF-8.
        if (room && room->end - room->next >= size) {
            char *const at = room->next;
            if (copyPlain(from, size, at)) {
                room->next += size;
                return sqlite3_bind_text64(statement, index, at, sqlite3_uint64(size), SQLITE_STATIC, SQLITE_UTF8);
            }
        } else if (std::all_of(from, from + size, [](char16_t ch) { return ch < 0x80; })) {
            QByteArray &bytes = texts.emplace_back(size, Qt::Uninitialized);
            std::copy(from, from + size, bytes.data());
            return sqlite3_bind_text64(statement, index, bytes.constData(), sqlite3_uint64(size), SQLITE_STATIC, SQLITE_UTF8);
        }
        texts.push_back(text.toUtf8());
        const QByteArray &bytes = texts.back();
        return sqlite3_bind_text64(statement, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_STATIC,
                                   SQLITE_UTF8);
    }
    default: {
        // Moving the list moves no text: the pointer stays good until the statement's reset.
        if (value.metaType() == QMetaType::fromType<TUtf8Text>()) {
            // Its bytes are shared, not copied: a copy of the variant made for the run holds them too.
            const QByteArray &utf8 = texts.emplace_back(static_cast<const TUtf8Text *>(value.constData())->Utf8);
            return sqlite3_bind_text64(statement, index, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_STATIC,
                                       SQLITE_UTF8);
        }
        texts.push_back(value.toString().toUtf8());
        const QByteArray &text = texts.back();
        return sqlite3_bind_text64(statement, index, text.constData(), sqlite3_uint64(text.size()),
                                   SQLITE_STATIC, SQLITE_UTF8);
    }
    }
}

namespace {

// The columns of a statement's result and their row keys. The table classes run the same few
// statements again and again, and a joined result of a hundred columns would otherwise build
// its key table anew on every run.
std::shared_ptr<const TStatementColumns> resultColumns(sqlite3_stmt *statement)
{
    static BoundedMemo<QByteArray, std::shared_ptr<const TStatementColumns>> memo(512);
    const int count = sqlite3_column_count(statement);
    QByteArray signature;
    signature.reserve(count * 16);
    for (int c = 0; c < count; ++c) {
        signature += sqlite3_column_name(statement, c);
        signature += '\0';
    }
    return memo.Get(signature, [&] {
        auto columns = std::make_shared<TStatementColumns>();
        for (int c = 0; c < count; ++c)
            columns->names.append(QString::fromUtf8(sqlite3_column_name(statement, c)));
        columns->keys = TDBHashMapKeys::Make(UniqueRowKeys(columns->names));
        return std::shared_ptr<const TStatementColumns>(std::move(columns));
    });
}

// The columns of a statement that has taken its first step: those kept with it while SQLite has
// not prepared it again since, else read anew (and kept from now on).
std::shared_ptr<const TStatementColumns> stepColumns(sqlite3_stmt *statement,
                                                     std::shared_ptr<const TStatementColumns> &kept)
{
    const int reprepared = sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (kept && kept->reprepared == reprepared)
        return kept;
    std::shared_ptr<const TStatementColumns> shared = resultColumns(statement);
    if (shared->reprepared != reprepared) {
        auto own = std::make_shared<TStatementColumns>(*shared);
        own->reprepared = reprepared;
        shared = std::move(own);
    }
    kept = shared;
    return shared;
}

using ColumnLengths = QHash<QString, int>;

// Whether a text is a pragma: it reads the connection's own settings (some as it is prepared).
bool isPragma(const QByteArray &text)
{
    qsizetype at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    return text.size() - at >= 6 && qstrnicmp(text.constData() + at, "pragma", 6) == 0;
}

// A statement of the cache, given back whatever the run's outcome: reset before the texts bound
// to it go, which therefore are made before it. Once every parameter of the run had its value its
// bindings stay as they are: the next run binds every one again before it steps.
struct KeptReturn {
    sqlite3 *db;
    const TStatementText &text;
    TKeptStatement kept;
    bool allBound = false;
    KeptReturn(sqlite3 *db, const TStatementText &text, TKeptStatement kept) : db(db), text(text), kept(std::move(kept)) {}
    KeptReturn(const KeptReturn &) = delete;
    KeptReturn &operator=(const KeptReturn &) = delete;
    ~KeptReturn()
    {
        if (kept.statement)
            StatementCache::give(db, text, std::move(kept), !allBound);
    }
};

// The current row of the statement after the rows before it, in a row set made at the first.
void appendRow(std::shared_ptr<TDBRowSet> &rows, const std::shared_ptr<const TStatementColumns> &result,
               sqlite3_stmt *statement, int columns)
{
    if (!rows)
        rows = std::make_shared<TDBRowSet>(result->keys);
    for (int c = 0; c < columns; ++c)
        appendColumn(*rows, statement, c);
}

ColumnLengths readColumnLengths(sqlite3 *db, const QString &table)
{
    return DeclaredTextLengths(db, table);
}

} // namespace

namespace {

// The table an Insert, Replace or Update statement writes, or empty.
QString writtenTable(const QString &sql)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(?:insert(?:\\s+or\\s+\\w+)?\\s+into|replace\\s+into|update(?:\\s+or\\s+\\w+)?)\\s+([\\w.]+)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = pattern.match(sql);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

void TDBQuery::forgetGoneMap()
{
    if (!m_mapGone)
        return;
    for (qsizetype i = 0; i < m_source.size(); ++i) {
        if (m_source[i] >= 0)
            m_source[i] = kUnset;
    }
    m_mapGone = false;
}

QVariant &TDBQuery::ownValue(qsizetype index)
{
    if (m_values.size() < m_source.size())
        m_values.resize(m_source.size());
    return m_values[index];
}

void TDBQuery::keepValues()
{
    if (!m_inPlace)
        return;
    for (qsizetype i = 0; i < m_source.size(); ++i) {
        if (m_source[i] >= 0) {
            ownValue(i) = m_inPlace->ValueAt(m_source[i]);
            m_source[i] = kOwn;
        }
    }
    m_inPlace = nullptr;
}

QStringList TDBQuery::ParamNames() const
{
    QStringList names;
    for (const Param &param : text().params)
        names.append(param.name);
    return names;
}

int TDBQuery::indexOfParam(const QString &name, int from) const
{
    // Written alike first, from where the name is expected: the keys of a map and the
    // parameters of its statement mostly come from the same columns in the same order.
    const QList<Param> &params = text().params;
    return IndexOfName(int(params.size()), name, from, [&params](int i) -> const QString & { return params[i].name; });
}

int TDBQuery::placeOf(const QString &name, int from) const
{
    const int index = indexOfParam(name, from);
    if (index < 0)
        throw TolviaError(QStringLiteral("Parameter '%1' not found").arg(name));
    return index;
}

void TDBQuery::ParamByName(const QString &name, const QVariant &value)
{
    keepValues();
    forgetGoneMap();
    const int index = placeOf(name, 0);
    ownValue(index) = value;
    m_source[index] = kOwn;
}

int TDBQuery::RecordCount() const
{
    return m_rows ? m_rows->RowCount() : 0;
}

QVariant TDBQuery::Field(int column) const
{
    if (Eof() || column < 0 || column >= FieldCount())
        return QVariant();
    return m_rows->Value(m_cursor, column);
}

QVariant TDBQuery::FieldByName(const QString &name) const
{
    int column = m_result ? m_result->keys->IndexOf(name) : -1;
    if (column < 0) {
        const QStringList &columns = FieldNames();
        for (int i = 0; i < columns.size() && column < 0; ++i) {
            if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
                column = i;
        }
    }
    if (column < 0)
        throw TolviaError(QStringLiteral("Field '%1' not found").arg(name));
    return Field(column);
}

TDBHashMap TDBQuery::RowMap() const
{
    if (Eof())
        return TDBHashMap();
    return TDBHashMap(m_rows, m_cursor);
}

TDBHashMapList TDBQuery::AllRows() const
{
    TDBHashMapList rows;
    const int count = RecordCount();
    if (count == 0)
        return rows;
    rows.reserve(count);
    for (int row = 0; row < count; ++row)
        rows.append(TDBHashMap(m_rows, row));
    return rows;
}

void TDBQuery::letResultGo()
{
    // The names are shared with the kept statement: let go, never cleared.
    m_result.reset();
    m_rows.reset();
}

int TDBQuery::bindInOrder(sqlite3 *db, sqlite3_stmt *statement, int count, const int *sources, const TDBHashMap *inPlace,
                          const QVariant *own, std::vector<QByteArray> &texts, TBoundTextRoom &room,
                          std::optional<QVariant> &copy)
{
    // A function of its own, so that the few values it reads for every parameter stay at hand
    // rather than among everything a run holds.
    const QVariant *const stored = inPlace ? inPlace->StoredValues() : nullptr;
    for (int i = 0; i < count; ++i) {
        const int from = sources[i];
        const QVariant *value = nullptr;
        if (from >= 0 && inPlace)
            value = stored ? stored + from : &copy.emplace(inPlace->ValueAt(from));
        else if (from == kOwn)
            value = own + i;
        else
            return i;
        if (bindValue(statement, i + 1, *value, texts, room) != SQLITE_OK)
            throw TolviaError(sqliteMessage(db));
    }
    return -1;
}

void TDBQuery::run(sqlite3 *db, bool fetchRows, bool trimLengths, bool brief, bool firstRowOnly)
{
    closeResult();
    m_anyRow = false;
    // Nearly every run: the kept statement of a text whose parameters are known to be numbered in
    // order, none cut to length, of values whose texts mostly fit the room on the stack (an order
    // table's insert binds some forty, a reception a few dozen such rows). Its values go to their
    // places at once and its rows are read as below; every other run goes the whole way after it.
    constexpr qsizetype kFewParams = 16;
    constexpr qsizetype kKnownParams = 64;
    if (!trimLengths && m_text && m_source.size() <= kKnownParams && m_text->slotsInOrder.load(std::memory_order_relaxed)
        && (!brief || !isPragma(m_text->utf8.utf8))) {
        const Text &known = *m_text;
        // Its statement numbers as many parameters as the text lists (learnt with their order),
        // however often SQLite prepares the same text again.
        TKeptStatement taken = StatementCache::take(db, known.utf8);
        if (taken.statement) {
            // The texts bound stay until the statement is reset, which its giving back does first.
            BoundTexts texts;
            std::optional<QVariant> copy;
            char onStack[1024];
            TBoundTextRoom room{onStack, onStack + sizeof onStack};
            KeptReturn cached{db, known.utf8, std::move(taken)};
            sqlite3_stmt *const statement = cached.kept.statement;
            if (brief && !sqlite3_stmt_readonly(statement))
                throw NotBrief{};
            const int count = int(known.params.size());
            const int unbound = bindInOrder(db, statement, count, m_source.constData(), m_mapGone ? nullptr : m_inPlace,
                                            m_values.constData(), texts, room, copy);
            if (unbound >= 0)
                throw TolviaError(QStringLiteral("Parameter '%1' has no value").arg(known.params[unbound].name));
            cached.allBound = true;
            bool collect = false;
            for (bool firstStep = true;; firstStep = false) {
                const int rc = sqlite3_step(statement);
                if (brief && (rc == SQLITE_INTERRUPT || rc == SQLITE_BUSY))
                    throw NotBrief{rc == SQLITE_BUSY};
                if (rc != SQLITE_ROW && rc != SQLITE_DONE)
                    throw TolviaError(sqliteMessage(db));
                if (firstRowOnly) {
                    m_anyRow = rc == SQLITE_ROW;
                    break;
                }
                if (firstStep && fetchRows && sqlite3_column_count(statement) > 0) {
                    collect = true;
                    m_result = stepColumns(statement, cached.kept.columns);
                }
                if (rc == SQLITE_DONE)
                    break;
                if (collect)
                    appendRow(m_rows, m_result, statement, int(m_result->names.size()));
            }
            m_rowsAffected += sqlite3_changes(db);
            m_cursor = 0;
            m_active = fetchRows;
            return;
        }
    }
    ColumnLengths lengths;
    if (trimLengths) {
        const QString table = writtenTable(m_sql);
        if (!table.isEmpty())
            lengths = readColumnLengths(db, table);
    }

    const Text &known = text();
    const QByteArray &text = known.utf8.utf8;
    // A pragma reads the connection's own settings (some as it is prepared), and a brief run has
    // changed two of them.
    if (brief && isPragma(text))
        throw NotBrief{};
    bool fetchedColumns = false;
    BoundTexts texts;
    // Every text value at most once per statement: the room for them all is made before any is
    // bound, on the stack for the short texts most statements take, and is never moved. A
    // statement of many parameters counts its texts first, for a room of their size; the few
    // short ones of most statements fit the stack's room, and a long one that does not is
    // kept in a block of its own.
    std::optional<QVariant> copy;
    char onStack[512];
    qsizetype textSize = qsizetype(sizeof onStack);
    std::unique_ptr<char[]> onHeap;
    if (m_source.size() > kFewParams) {
        qsizetype total = 0;
        for (qsizetype i = 0; i < m_source.size(); ++i) {
            if (!assigned(i))
                continue;
            const QVariant &value = valueOf(i, copy);
            if (kindOf(value) == QMetaType::QString)
                total += static_cast<const QString *>(value.constData())->size();
        }
        if (total > textSize) {
            textSize = total;
            onHeap = std::make_unique<char[]>(size_t(textSize));
        }
    }
    char *const roomStart = onHeap ? onHeap.get() : onStack;
    TBoundTextRoom room;
    // A text of one statement is kept prepared for the next run, with the columns of its result;
    // it goes back to the cache whatever the run's outcome, reset before the texts bound to it go.
    // Once every parameter of the run has its value its bindings stay as they are: the next run
    // binds every one again before it steps.
    KeptReturn cached{db, known.utf8, StatementCache::take(db, known.utf8)};
    auto execute = [&](sqlite3_stmt *statement, bool single) {
        if (brief && !sqlite3_stmt_readonly(statement))
            throw NotBrief{};
        const int count = sqlite3_bind_parameter_count(statement);
        // SQLite numbers the names in the order the text first uses them, as they were scanned;
        // once a text's only statement has shown that, its names need not be looked at again.
        // The statement before in the text is finalised by now: its texts need no room any more.
        room = TBoundTextRoom{roomStart, roomStart + textSize};
        // The list is shared with every query of the text: read, never written, so never copied.
        const QList<Param> &params = known.params;
        const bool inOrderKnown = single && known.slotsInOrder.load(std::memory_order_relaxed) && count == params.size();
        bool allInOrder = count == params.size();
        // Mostly the text's parameters are known in order and no text is cut: each value goes to
        // its place at once.
        if (inOrderKnown && lengths.isEmpty()) {
            for (int i = 0; i < count; ++i) {
                if (!assigned(i))
                    throw TolviaError(QStringLiteral("Parameter '%1' has no value").arg(params[i].name));
                if (bindValue(statement, i + 1, valueOf(i, copy), texts, room) != SQLITE_OK)
                    throw TolviaError(sqliteMessage(db));
            }
        }
        for (int i = inOrderKnown && lengths.isEmpty() ? count + 1 : 1; i <= count; ++i) {
            const char *rawName = inOrderKnown ? nullptr : sqlite3_bind_parameter_name(statement, i);
            const bool inOrder = inOrderKnown || (rawName && i <= params.size() && params[i - 1].utf8 == rawName + 1);
            allInOrder = allInOrder && inOrder;
            const QString unlisted = inOrder || !rawName ? QString() : QString::fromUtf8(rawName + 1);
            const QString &name = inOrder ? params[i - 1].name : unlisted;
            const int index = inOrder ? i - 1 : indexOfParam(name);
            if (index < 0 || !assigned(index))
                throw TolviaError(QStringLiteral("Parameter '%1' has no value").arg(name));
            const QVariant &value = valueOf(index, copy);
            int rc = SQLITE_OK;
            if (!lengths.isEmpty() && kindOf(value) == QMetaType::QString) {
                const int length = lengths.value(name.toLower(), -1);
                rc = length >= 0 && value.toString().size() > length
                         ? bindValue(statement, i, value.toString().left(length), texts, room)
                         : bindValue(statement, i, value, texts, room);
            } else {
                rc = bindValue(statement, i, value, texts, room);
            }
            if (rc != SQLITE_OK)
                throw TolviaError(sqliteMessage(db));
        }
        if (single && allInOrder && m_text)
            known.slotsInOrder.store(true, std::memory_order_relaxed);
        if (single)
            cached.allBound = true;

        // The columns are read after the first step: a statement kept prepared is prepared
        // again there when its table changed, and only then shows the table's columns.
        bool collect = false;
        for (bool firstStep = true;; firstStep = false) {
            const int rc = sqlite3_step(statement);
            if (brief && (rc == SQLITE_INTERRUPT || rc == SQLITE_BUSY))
                throw NotBrief{rc == SQLITE_BUSY};
            if (rc != SQLITE_ROW && rc != SQLITE_DONE)
                throw TolviaError(sqliteMessage(db));
            if (firstRowOnly) {
                m_anyRow = m_anyRow || rc == SQLITE_ROW;
                break;
            }
            if (firstStep && fetchRows && !fetchedColumns && sqlite3_column_count(statement) > 0) {
                collect = true;
                fetchedColumns = true;
                m_result = single ? stepColumns(statement, cached.kept.columns) : resultColumns(statement);
            }
            if (rc == SQLITE_DONE)
                break;
            if (collect)
                appendRow(m_rows, m_result, statement, int(m_result->names.size()));
        }
        m_rowsAffected += sqlite3_changes(db);
    };

    if (cached.kept.statement) {
        execute(cached.kept.statement, true);
    } else {
        const char *cursor = text.constData();
        const char *end = cursor + text.size();
        bool first = true;
        while (cursor < end) {
            sqlite3_stmt *statement = nullptr;
            const char *tail = nullptr;
            const int rc = sqlite3_prepare_v3(db, cursor, int(end - cursor), SQLITE_PREPARE_PERSISTENT, &statement, &tail);
            if (brief && (rc == SQLITE_INTERRUPT || rc == SQLITE_BUSY))
                throw NotBrief{rc == SQLITE_BUSY};
            if (rc != SQLITE_OK)
                throw TolviaError(sqliteMessage(db));
            cursor = tail;
            if (!statement)
                continue; // only blanks or a comment remained
            const bool single = first && QByteArray(tail, int(end - tail)).trimmed().isEmpty();
            first = false;
            if (brief && !single) {
                sqlite3_finalize(statement);
                throw NotBrief{};
            }
            if (single) {
                cached.kept.statement = statement;
                execute(statement, true);
                break;
            }
            struct Finalizer {
                sqlite3_stmt *s;
                ~Finalizer() { sqlite3_finalize(s); }
            } finalizer{statement};
            execute(statement, false);
        }
    }
    m_cursor = 0;
    m_active = fetchRows;
}
