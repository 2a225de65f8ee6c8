#include "uBulkInsert.h"

#include "uDBConnection.h"
#include "uDBQuery.h"
#include "uQueryRunner.h"
#include "uSyncDataTable.h"
#include "uTolviaError.h"

#include <QVarLengthArray>

#include <sqlite3.h>

#include <vector>

namespace {

struct Statement {
    sqlite3_stmt *statement = nullptr;
    Statement() = default;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    ~Statement() { sqlite3_finalize(statement); }
};

[[noreturn]] void raiseSqlite(sqlite3 *db)
{
    throw TolviaError(QString::fromUtf8(sqlite3_errmsg(db)));
}

void prepare(sqlite3 *db, const QString &sql, Statement &into)
{
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v3(db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &into.statement, nullptr)
        != SQLITE_OK)
        raiseSqlite(db);
}

// Steps a bound statement to its end and makes it ready for the next row, texts unbound first.
void stepOnce(sqlite3 *db, sqlite3_stmt *statement)
{
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        raiseSqlite(db);
}

} // namespace

struct TBulkInsert::Prepared {
    Prepared(TDBConnection &connection, QString table, QList<TBulkColumn> columns, QString tableDiv, QString key,
             QStringList insertTimes, QString verb)
        : connection(connection), table(std::move(table)), columns(std::move(columns)), tableDiv(std::move(tableDiv)),
          key(std::move(key)), insertTimes(std::move(insertTimes)), verb(std::move(verb))
    {
    }

    TDBConnection &connection;
    QString table;
    QList<TBulkColumn> columns;
    QString tableDiv;
    QString key;
    QStringList insertTimes;
    QString verb;
    bool journalled = false;
    QByteArray tableDivUtf8, jobUtf8;

    sqlite3 *db = nullptr;
    Statement insert;
    Statement journal;
    // The declared length of each column's texts when the connection cuts them, else -1.
    std::vector<int> lengths;
    // Whether the column's value takes the row's value.
    std::vector<bool> bound;
    // The row's entry of each column for the row being written, -1 for none or a null one.
    std::vector<int> entryOf;
    std::vector<bool> named;
    std::vector<QByteArray> texts;
    // What a key list of the rows is matched to, learnt once per list: the rows of a bulk job
    // share one list, or one of a few kinds. The copy of the list holds it, so another list
    // cannot take its place in memory meanwhile.
    struct KeyList {
        QStringList keys;
        // The column of each key, -1 for none.
        std::vector<int> columns;
        // The entry of each insert time (-1 when the row lacks it) and of the key.
        std::vector<int> timeEntries;
        int keyEntry = -1;
        QList<QByteArray> jsonKeys;
    };
    std::vector<KeyList> keyLists;
    size_t nextKeyList = 0;
    // The list of one row only (one the insert times were added to), matched and not kept.
    KeyList ownList;

    const KeyList &learnt(const QStringList &keys)
    {
        for (const KeyList &known : keyLists)
            if (!keys.isEmpty() && keys.constData() == known.keys.constData() && keys.size() == known.keys.size())
                return known;
        // A few lists are kept, the oldest learnt giving way to a new one; the room for them is
        // made once, so that a list handed out stays where it is.
        constexpr size_t kKept = 8;
        keyLists.reserve(kKept);
        KeyList *slot = nullptr;
        if (keyLists.size() < kKept) {
            slot = &keyLists.emplace_back();
        } else {
            slot = &keyLists[nextKeyList];
            nextKeyList = (nextKeyList + 1) % kKept;
        }
        match(*slot, keys);
        return *slot;
    }

    const KeyList &matchedOnce(const QStringList &keys)
    {
        match(ownList, keys);
        return ownList;
    }

    void match(KeyList &list, const QStringList &keys) const
    {
        list.keys = keys;
        list.columns.resize(size_t(keys.size()));
        int next = 0;
        for (int i = 0; i < keys.size(); ++i) {
            const int column = columnOf(keys[i], next);
            list.columns[size_t(i)] = column;
            if (column >= 0)
                next = column + 1;
        }
        list.timeEntries.clear();
        for (const QString &time : std::as_const(insertTimes))
            list.timeEntries.push_back(int(keys.indexOf(time)));
        list.keyEntry = key.isEmpty() ? -1 : int(keys.indexOf(key));
        list.jsonKeys = JsonKeyTexts(keys);
    }

    // Statements of InsertSelect, by the text of their From.
    struct SelectStatements {
        std::shared_ptr<Statement> insert;
        std::shared_ptr<Statement> journal;
    };
    QHash<QString, SelectStatements> selects;

    void prepareAll()
    {
        db = connection.BatchHandle();
        QString names, values;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const TBulkColumn &column = columns[i];
            if (i > 0) {
                names += u',';
                values += u',';
            }
            names += column.Name;
            QString value = column.Value;
            bound.push_back(value.contains(u'?'));
            // "?N" lets a value use its place more than once.
            value.replace(u'?', QStringLiteral("?%1").arg(i + 1));
            values += value;
        }
        prepare(db, QStringLiteral("%1 Into %2(%3) Values(%4)").arg(verb, table, names, values), insert);
        const QHash<QString, int> declared =
            connection.TrimsToLength() ? DeclaredTextLengths(db, table) : QHash<QString, int>();
        for (const TBulkColumn &column : std::as_const(columns))
            lengths.push_back(declared.value(column.Name.toLower(), -1));
        journalled = connection.Journalled() && !tableDiv.isEmpty();
        tableDivUtf8 = tableDiv.toUtf8();
        jobUtf8 = JobCode::Insert.toUtf8();
        if (journalled)
            prepare(db, QStringLiteral("Insert Into Tb_SyncData(Table_Div,Job_Code,Job_Data,Reg_Time)"
                                       " Values(?1,?2,?3,datetime('now', 'localtime'))"),
                    journal);
        entryOf.assign(size_t(columns.size()), -1);
        named.assign(size_t(columns.size()), false);
    }

    // The column of a row's key, looked for first where the previous key's column was followed.
    int columnOf(const QString &name, int from) const
    {
        return IndexOfName(int(columns.size()), name, from, [this](int i) -> const QString & { return columns[i].Name; });
    }
};

TBulkInsert::TBulkInsert(TDBConnection &connection, const QString &table, const QList<TBulkColumn> &columns,
                         const QString &tableDiv, const QString &key, const QStringList &insertTimes, const QString &verb)
    : m(std::make_unique<Prepared>(connection, table, columns, tableDiv, key, insertTimes, verb))
{
}

TBulkInsert::~TBulkInsert() = default;
TBulkInsert::TBulkInsert(TBulkInsert &&other) noexcept = default;

void TBulkInsert::Insert(TDBHashMap &row)
{
    Prepared &p = *m;
    if (!p.db)
        p.prepareAll();
    const Prepared::KeyList *list = &p.learnt(row.Keys());
    QString now; // read from the clock only when a time is missing
    for (size_t t = 0; t < list->timeEntries.size(); ++t) {
        if (list->timeEntries[t] < 0) {
            if (now.isEmpty())
                now = QueryRunner::NowText();
            row.Add(p.insertTimes[qsizetype(t)], now);
        }
    }
    if (!now.isEmpty())
        list = &p.matchedOnce(row.Keys());
    std::fill(p.entryOf.begin(), p.entryOf.end(), -1);
    std::fill(p.named.begin(), p.named.end(), false);
    const QStringList &keys = row.Keys();
    // Each value read once: a row of a result makes its value on every read.
    QVarLengthArray<QVariant, 48> values;
    values.reserve(keys.size());
    for (int i = 0; i < keys.size(); ++i)
        values.append(row.ValueAt(i));
    for (int i = 0; i < keys.size(); ++i) {
        const int column = list->columns[size_t(i)];
        // A null entry is left out as the table class leaves it out of its parameters.
        const bool isNull = variantText::isNull(values[i]);
        if (column < 0 || (!p.bound[size_t(column)] && !isNull)) {
            if (isNull)
                continue;
            throw TolviaError(QStringLiteral("Parameter '%1' not found").arg(keys[i]));
        }
        if (!isNull)
            p.entryOf[size_t(column)] = i;
        p.named[size_t(column)] = true;
    }
    p.texts.clear();
    for (int c = 0; c < int(p.columns.size()); ++c) {
        const int entry = p.entryOf[size_t(c)];
        if (entry < 0) {
            if (p.columns[c].Required || (p.columns[c].Named && !p.named[size_t(c)]))
                throw TolviaError(QStringLiteral("Parameter '%1' has no value").arg(p.columns[c].Name));
            continue; // cleared to null after the previous row
        }
        const QVariant &value = values[entry];
        const int length = p.lengths[size_t(c)];
        const int rc = length >= 0 && value.typeId() == QMetaType::QString && value.toString().size() > length
                           ? BindSqliteValue(p.insert.statement, c + 1, value.toString().left(length), p.texts)
                           : BindSqliteValue(p.insert.statement, c + 1, value, p.texts);
        if (rc != SQLITE_OK)
            raiseSqlite(p.db);
    }
    stepOnce(p.db, p.insert.statement);
    const int keyEntry = list->keyEntry;
    if (keyEntry >= 0) {
        values[keyEntry] = qint64(sqlite3_last_insert_rowid(p.db));
        row.SetValueAt(keyEntry, values[keyEntry]);
    } else if (!p.key.isEmpty()) {
        row.Add(p.key, qint64(sqlite3_last_insert_rowid(p.db)));
    }
    if (!p.journalled)
        return;
    // The journal row is the map's as it stands now, the new key included.
    const QByteArray data = keyEntry >= 0 || p.key.isEmpty() ? JsonUtf8Of(list->jsonKeys, values.constData()) : row.ToJsonUtf8();
    sqlite3_bind_text(p.journal.statement, 1, p.tableDivUtf8.constData(), int(p.tableDivUtf8.size()), SQLITE_STATIC);
    sqlite3_bind_text(p.journal.statement, 2, p.jobUtf8.constData(), int(p.jobUtf8.size()), SQLITE_STATIC);
    sqlite3_bind_text(p.journal.statement, 3, data.constData(), int(data.size()), SQLITE_STATIC);
    stepOnce(p.db, p.journal.statement);
}

namespace {

QString parenthesized(const QString &sql) { return u'(' + sql + u')'; }

void bindAll(sqlite3 *db, sqlite3_stmt *statement, const QVariantList &params, std::vector<QByteArray> &texts)
{
    for (int i = 0; i < params.size(); ++i)
        if (BindSqliteValue(statement, i + 1, params[i], texts) != SQLITE_OK)
            raiseSqlite(db);
}

} // namespace

qint64 TBulkInsert::InsertSelect(const QList<TBulkSelectColumn> &row, const QString &from, const QVariantList &params,
                                 const QString &newKey)
{
    Prepared &p = *m;
    if (!p.db)
        p.prepareAll();
    auto known = p.selects.find(from);
    if (known == p.selects.end()) {
        QList<TBulkSelectColumn> columns = row;
        if (!newKey.isEmpty()) {
            qsizetype at = -1;
            for (qsizetype i = 0; i < columns.size(); ++i)
                if (columns[i].Name.compare(p.key, Qt::CaseInsensitive) == 0)
                    at = i;
            if (at >= 0)
                columns[at] = {columns[at].Name, newKey, QString()};
            else
                columns.append({p.key, newKey, QString()});
        }
        for (const QString &time : std::as_const(p.insertTimes)) {
            bool held = false;
            for (const TBulkSelectColumn &column : std::as_const(columns))
                held = held || (column.Name == time && column.When.isEmpty());
            if (!held)
                throw TolviaError(QStringLiteral("Parameter '%1' has no value").arg(time));
        }
        // The value each map would hold, null where it does not hold the column.
        const auto held = [](const TBulkSelectColumn &column) {
            return column.When.isEmpty() ? parenthesized(column.Expr)
                                         : QStringLiteral("(Case When %1 Then %2 End)").arg(column.When, column.Expr);
        };
        QString names, values;
        for (qsizetype c = 0; c < p.columns.size(); ++c) {
            const TBulkColumn &target = p.columns[c];
            QString value = QStringLiteral("null");
            for (const TBulkSelectColumn &column : std::as_const(columns))
                if (column.Name.compare(target.Name, Qt::CaseInsensitive) == 0)
                    value = held(column);
            QString written = target.Value;
            written.replace(u'?', value);
            // The conversion mode cuts a text as Insert cuts the value it binds.
            const int length = p.lengths[size_t(c)];
            if (length >= 0 && target.Value.contains(u'?'))
                written = QStringLiteral("(Case When typeof(%1) = 'text' Then %2 Else %3 End)")
                              .arg(value, QString(target.Value).replace(u'?', QStringLiteral("substr(%1, 1, %2)").arg(value).arg(length)),
                                   written);
            names += (c > 0 ? QStringLiteral(",") : QString()) + target.Name;
            values += (c > 0 ? QStringLiteral(",") : QString()) + written;
        }
        for (const TBulkSelectColumn &column : std::as_const(columns)) {
            bool isColumn = false;
            for (const TBulkColumn &target : std::as_const(p.columns))
                isColumn = isColumn || column.Name.compare(target.Name, Qt::CaseInsensitive) == 0;
            if (!isColumn)
                throw TolviaError(QStringLiteral("Parameter '%1' not found").arg(column.Name));
        }
        Prepared::SelectStatements prepared{std::make_shared<Statement>(), std::make_shared<Statement>()};
        prepare(p.db, QStringLiteral("%1 Into %2(%3) Select %4 %5").arg(p.verb, p.table, names, values, from), *prepared.insert);
        if (p.journalled) {
            // The journal text as TDBHashMap::ToJsonString writes it: json_object gives an
            // integer as its digits, a text as a JSON string with the same escapes, null as null.
            // A row holds the columns whose conditions it meets, so there is one object per set of
            // the conditions met.
            QStringList conditions;
            for (const TBulkSelectColumn &column : std::as_const(columns))
                if (!column.When.isEmpty() && !conditions.contains(column.When))
                    conditions << column.When;
            if (conditions.size() > 4)
                throw TolviaError(QStringLiteral("Too many optional columns: %1").arg(conditions.join(u',')));
            const auto object = [&](int met) {
                QStringList members;
                for (const TBulkSelectColumn &column : std::as_const(columns))
                    if (column.When.isEmpty() || (met & (1 << conditions.indexOf(column.When))))
                        members << QStringLiteral("'%1',%2").arg(column.Name, parenthesized(column.Expr));
                return QStringLiteral("json_object(%1)").arg(members.join(u','));
            };
            QString json = conditions.isEmpty() ? object(0) : QStringLiteral("Case");
            for (int met = (1 << conditions.size()) - 1; met > 0; --met) {
                QStringList all;
                for (int i = 0; i < conditions.size(); ++i)
                    all << ((met & (1 << i)) ? QString() : QStringLiteral("Not ")) + parenthesized(conditions[i]);
                json += QStringLiteral(" When %1 Then %2").arg(all.join(QStringLiteral(" And ")), object(met));
            }
            if (!conditions.isEmpty())
                json += QStringLiteral(" Else %1 End").arg(object(0));
            prepare(p.db, QStringLiteral("Insert Into Tb_SyncData(Table_Div,Job_Code,Job_Data,Reg_Time) Select '%1', '%2', %3,"
                                         " datetime('now', 'localtime') %4")
                              .arg(p.tableDiv, JobCode::Insert, json, from),
                    *prepared.journal);
        }
        known = p.selects.insert(from, prepared);
    }
    p.texts.clear();
    sqlite3_stmt *insert = known->insert->statement;
    bindAll(p.db, insert, params, p.texts);
    stepOnce(p.db, insert);
    const qint64 written = sqlite3_changes64(p.db);
    if (p.journalled) {
        sqlite3_stmt *journal = known->journal->statement;
        bindAll(p.db, journal, params, p.texts);
        stepOnce(p.db, journal);
    }
    return written;
}
