/*
 * Keeps one SQLite database for each join number and turns journal rows into SQL on it. Apply()
 * looks up the rule of the table code, has shop() make the database from the template on first
 * use, and runs an insert, update or delete built from the columns that the row's map names.
 * Cursor() reads a table back as compact JSON lines over a connection of its own, so m_guard
 * covers only the lookup of the path. SQLite errors are thrown as runtime_error: Apply() turns
 * them into its returned text, the other methods let them through.
 */
#include "BackupShopStore.h"

#include "foundation/uDBHashMap.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonValue>

#include <sqlite3.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace {

// What the service knows of a table code: the table, the columns whose values in an update's or
// a delete's map name the rows it applies to, and for a backup copy the table it copies and the
// key naming the copied row.
struct TableRule
{
    const char *Code;
    const char *Table;
    // Only the keys that a map really holds end up in the Where clause. An empty list means that
    // the statement applies to the whole table.
    QStringList UpdateKeys;
    QStringList DeleteKeys;
    // Set for the two backup tables, codes 007 and 035, and null for the others; Apply() takes it
    // as the sign of a copy.
    const char *CopyOf = nullptr;
    const char *CopyKey = nullptr;
};

// Built on the first call and kept for the whole run, so pointers to its rules stay valid. shop()
// creates a table for each entry, so the template must have them all.
const QList<TableRule> &tableRules()
{
    const QStringList idx{QStringLiteral("Idx")};
    // The two key lists can differ. For code 043 a delete filters by Idx and Laundry_Idx, while an
    // update filters by Idx alone and writes Laundry_Idx as an ordinary value.
    static const QList<TableRule> rules = {
        {"000", "Tb_Tag_Color", idx, idx},
        {"002", "Tb_SystemConfig", {}, {}},
        {"004", "Tb_HotKey", {"Slot_No"}, {"Slot_No"}},
        {"006", "Tb_User", {"User_Id"}, {"User_Id"}},
        {"007", "Tb_User_Backup", {"Backup_Idx"}, {"Backup_Idx"}, "Tb_User", "User_Id"},
        {"008", "Tb_User_TagInfo", {"User_Id"}, {"User_Id"}},
        {"009", "Tb_Color", idx, idx},
        {"010", "Tb_Pattern", idx, idx},
        {"012", "Tb_Brand", idx, idx},
        {"014", "Tb_Remark", idx, idx},
        {"016", "Tb_Good_Group", idx, idx},
        {"018", "Tb_Good", {"Idx", "Group_Idx"}, {"Idx", "Group_Idx"}},
        {"022", "Tb_Service_Rate", {}, {}},
        {"024", "Tb_Tie_Group", idx, idx},
        {"026", "Tb_Tie_List", {"Group_Idx", "Good_Idx"}, {"Group_Idx", "Good_Idx"}},
        {"027", "Tb_Repair_Charge", idx, idx},
        {"028", "Tb_Technical_Charge", idx, idx},
        {"030", "Tb_Code_Group", {"Group_Code"}, {"Group_Code"}},
        {"032", "Tb_Code", {"Group_Code", "Code"}, {"Group_Code", "Code"}},
        {"034", "Tb_Customer", {"Id"}, {"Id"}},
        {"035", "Tb_Customer_Backup", {"Backup_Idx"}, {"Backup_Idx"}, "Tb_Customer", "Id"},
        {"036", "Tb_Customer_Rank", {"Statistic_Ym"}, {"Statistic_Ym"}},
        {"037", "Tb_Customer_Type", idx, idx},
        {"039", "Tb_Event", idx, idx},
        {"040", "Tb_Event_Detail", {"Event_Idx", "Good_Idx"}, {"Event_Idx", "Good_Group_Idx", "Good_Idx", "Service_Code"}},
        {"041", "Tb_TagInfo", {}, {}},
        {"042", "Tb_Laundry", idx, idx},
        {"043", "Tb_Laundry_Good", idx, {"Idx", "Laundry_Idx"}},
        {"044", "Tb_Laundry_Proc", idx, {"Idx", "Laundry_Good_Idx"}},
        {"045", "Tb_CardDevice", {}, {}},
        {"046", "Tb_PrinterDevice", {}, {}},
        {"047", "Tb_PrintForm", {}, {}},
        {"048", "Tb_SafeBox", {}, {}},
        {"049", "Tb_Version", {}, {}},
        {"050", "Tb_Payment", idx, idx},
        {"051", "Tb_Payment_Detail", idx, idx},
        {"052", "Tb_Laundry_Image", idx, {"Idx", "Laundry_Good_Idx"}},
        {"053", "Tb_Van_Log", idx, idx},
        {"054", "Tb_Delivery_Info", idx, idx},
        {"055", "Tb_Laundry_Claim", idx, idx},
        {"056", "Tb_CidInfo", {}, {}},
        {"057", "Tb_CidLog", {"Idx", "Ci_Seqno"}, idx},
        {"059", "Tb_Msg_Template", idx, idx},
        {"060", "Tb_Msg_Setting", {"Callback_No"}, {"Callback_No", "Status"}},
        {"061", "Tb_Customer_Job_Log", idx, idx},
    };
    return rules;
}

// Null for an unknown code; Apply(), TableOf() and Cursor() each check for it.
const TableRule *ruleOf(const QString &tableDiv)
{
    for (const TableRule &rule : tableRules()) {
        if (tableDiv == QLatin1String(rule.Code))
            return &rule;
    }
    return nullptr;
}

// Reads the connection's latest error, so it has to be called before anything else is done on that
// connection.
[[noreturn]] void fail(sqlite3 *db, const QString &what)
{
    throw std::runtime_error(QStringLiteral("%1: %2").arg(what, QString::fromUtf8(sqlite3_errmsg(db))).toStdString());
}

// One statement with its values bound by place.
class Statement
{
public:
    Statement(sqlite3 *db, const QString &sql) : m_db(db)
    {
        // When this fails SQLite leaves the statement null, so nothing is lost although the
        // destructor does not run after a throwing constructor.
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &m_stmt, nullptr) != SQLITE_OK)
            fail(db, sql);
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    // Places count from 1. The tables are made almost without column types, so the form bound here
    // is the form that is stored and later read back.
    void Bind(int place, const QJsonValue &value)
    {
        int rc = SQLITE_OK;
        // Undefined is what a map returns for a key it lacks, so a missing value is stored as
        // NULL.
        if (value.isNull() || value.isUndefined()) {
            rc = sqlite3_bind_null(m_stmt, place);
        } else if (value.isBool()) {
            rc = sqlite3_bind_int64(m_stmt, place, value.toBool() ? 1 : 0);
        } else if (value.isDouble()) {
            // Qt keeps whole JSON numbers as 64-bit integers and reports them as LongLong: 5 is
            // bound as an integer, 2.5 as a real. Going through double would cost large numbers
            // their last digits.
            const std::optional<qint64> whole = value.toVariant().typeId() == QMetaType::LongLong
                                                    ? std::optional<qint64>(value.toInteger())
                                                    : std::nullopt;
            rc = whole ? sqlite3_bind_int64(m_stmt, place, *whole) : sqlite3_bind_double(m_stmt, place, value.toDouble());
        } else if (value.isString()) {
            const QByteArray text = value.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite take its own copy, needed because the byte array is
            // gone at the end of this block, before the statement runs.
            rc = sqlite3_bind_text(m_stmt, place, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        } else {
            // An array or object is stored as its compact JSON text.
            const QByteArray text = QJsonDocument::fromVariant(value.toVariant()).toJson(QJsonDocument::Compact);
            rc = sqlite3_bind_text(m_stmt, place, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK)
            fail(m_db, QStringLiteral("bind"));
    }
    // True while there is a row to read, false once the statement has finished; any other result
    // throws with the SQL text.
    bool Step()
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            fail(m_db, QString::fromUtf8(sqlite3_sql(m_stmt)));
        return false;
    }
    sqlite3_stmt *Handle() const { return m_stmt; }

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

void exec(sqlite3 *db, const QString &sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        // The message belongs to SQLite, so it is copied before it is freed.
        const QString text = QString::fromUtf8(error ? error : "");
        sqlite3_free(error);
        throw std::runtime_error(QStringLiteral("%1: %2").arg(sql, text).toStdString());
    }
}

QString quoted(const QString &name)
{
    return u'"' + name + u'"';
}

} // namespace

// Owns the writing connection of one shop. Statements on it have to be finalized before it is
// destroyed, since sqlite3_close refuses a connection that still has some.
struct BackupShopStore::Shop
{
    sqlite3 *Db = nullptr;
    QString Path;
    QHash<QString, QStringList> Columns; // by table, in the table's order

    ~Shop() { sqlite3_close(Db); }

    // Asks the database once for each table, as the schema does not change after shop() has made
    // it. The reference is good only until another table's columns are added to the hash.
    const QStringList &ColumnsOf(const QString &table)
    {
        auto it = Columns.find(table);
        if (it != Columns.end())
            return *it;
        QStringList names;
        Statement info(Db, QStringLiteral("Select name From pragma_table_info('%1') Order by cid").arg(table));
        while (info.Step())
            names << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(info.Handle(), 0)));
        return *Columns.insert(table, names);
    }
};

BackupShopStore::BackupShopStore(QString templatePath)
    : m_template(std::move(templatePath))
{
}

BackupShopStore::~BackupShopStore() = default;

QString BackupShopStore::TableOf(const QString &tableDiv)
{
    const TableRule *rule = ruleOf(tableDiv);
    return rule ? QString::fromLatin1(rule->Table) : QString();
}

QStringList BackupShopStore::TableCodes()
{
    QStringList codes;
    for (const TableRule &rule : tableRules())
        codes << QString::fromLatin1(rule.Code);
    return codes;
}

// The caller must hold m_guard. Returns the known shop, or makes its database: every table of the
// rules, empty, with the template's columns, keys and defaults.
BackupShopStore::Shop &BackupShopStore::shop(const QString &joinNo)
{
    auto it = m_shops.find(joinNo);
    if (it != m_shops.end())
        return **it;
    auto made = std::make_shared<Shop>();
    // Files are numbered in the order in which shops appear, shop-1.db3 first, so the join number
    // never becomes part of a path.
    made->Path = m_dir.filePath(QStringLiteral("shop-%1.db3").arg(m_shops.size() + 1));
    if (sqlite3_open(made->Path.toUtf8().constData(), &made->Db) != SQLITE_OK)
        fail(made->Db, made->Path);
    // With a write-ahead log the connection of a cursor can read while Apply() writes on this one.
    exec(made->Db, QStringLiteral("PRAGMA journal_mode=WAL"));
    // SQLite then does not wait for the disk at each commit, which matters because every journal
    // row is a commit of its own.
    exec(made->Db, QStringLiteral("PRAGMA synchronous=OFF"));
    // The service keeps each value as it was sent: the shop's tables with their keys and
    // defaults, but no column types that would turn a text into a number or a number into a
    // real.
    const QString attached = m_template;
    // Quotes in the path are doubled for the SQL literal: a folder named it's is written it''s.
    exec(made->Db, QStringLiteral("Attach Database '%1' As shopTemplate").arg(QString(attached).replace(u'\'', QStringLiteral("''"))));
    for (const TableRule &rule : tableRules()) {
        Statement info(made->Db, QStringLiteral("Select name, type, dflt_value, pk From shopTemplate.pragma_table_info('%1') Order by cid")
                                     .arg(rule.Table));
        QStringList columns;
        QStringList keys;
        bool rowidKey = false;
        while (info.Step()) {
            const QString name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(info.Handle(), 0)));
            const QString type = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(info.Handle(), 1)));
            // The default comes as SQL text, a string with its quotes, so it goes into the new
            // declaration unchanged. NULL here means that the column has none.
            const bool hasDefault = sqlite3_column_type(info.Handle(), 2) != SQLITE_NULL;
            const QString dflt = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(info.Handle(), 2)));
            // The pk column is 0 outside the key, else the column's place in it, counted from 1.
            if (sqlite3_column_int(info.Handle(), 3) > 0)
                keys << name;
            QString column = quoted(name);
            // The one case in which a column keeps its type: an INTEGER PRIMARY KEY is the rowid
            // itself, and SQLite numbers it when an insert gives null.
            if (type.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0 && sqlite3_column_int(info.Handle(), 3) == 1) {
                column += QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
                rowidKey = true;
            } else if (hasDefault) {
                column += QStringLiteral(" DEFAULT ") + dflt;
            }
            columns << column;
        }
        // Also catches a wrong template path, because Attach opens a missing file as an empty
        // database.
        if (columns.isEmpty())
            throw std::runtime_error(QStringLiteral("The shop template has no %1").arg(rule.Table).toStdString());
        // A key declared on the column itself cannot be combined with further key columns, so such
        // a table is refused instead of losing part of its key.
        if (rowidKey && keys.size() > 1)
            throw std::runtime_error(QStringLiteral("%1: a numbered key among others").arg(rule.Table).toStdString());
        // Text keys and keys of several columns become a table constraint. The insert in Apply()
        // depends on it: without a unique key there is no conflict, and a row sent again would be
        // added twice.
        if (!rowidKey && !keys.isEmpty()) {
            QStringList quotedKeys;
            for (const QString &key : std::as_const(keys))
                quotedKeys << quoted(key);
            columns << QStringLiteral("PRIMARY KEY (%1)").arg(quotedKeys.join(u','));
        }
        exec(made->Db, QStringLiteral("Create Table %1 (%2)").arg(rule.Table, columns.join(u',')));
    }
    // Possible only because each info statement ended with its pass of the loop; SQLite does not
    // detach a database that is still being read.
    exec(made->Db, QStringLiteral("Detach Database shopTemplate"));
    return **m_shops.insert(joinNo, made);
}

// Makes the database when the join number is new, unlike Cursor(), which leaves an unknown shop
// alone.
QString BackupShopStore::DatabasePath(const QString &joinNo)
{
    std::lock_guard lock(m_guard);
    return shop(joinNo).Path;
}

// Returns an empty text when the row was taken, else the reason for refusing it. Each call changes
// the shop by at most one statement, so a refused row leaves no partial change. An update or
// delete that matches no row still counts as taken.
QString BackupShopStore::Apply(const QString &joinNo, const QString &tableDiv, const QString &jobCode, const QByteArray &body)
{
    std::lock_guard lock(m_guard);
    try {
        const TableRule *rule = ruleOf(tableDiv);
        if (!rule)
            return QStringLiteral("unknown table code %1").arg(tableDiv);
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
        if (parseError.error != QJsonParseError::NoError || !document.isObject())
            return QStringLiteral("the BODY of %1/%2 is not a JSON object").arg(tableDiv, jobCode);
        const QJsonObject map = document.object();
        Shop &kept = shop(joinNo);
        const QString table = QString::fromLatin1(rule->Table);
        const QStringList &columns = kept.ColumnsOf(table);
        QStringList present; // the map's columns of the table, in the table's order
        for (const QString &column : columns) {
            // Members of the map that are no columns of the table are passed over without an
            // error.
            if (map.contains(column))
                present << column;
        }
        // Builds the clause from those keys the map holds and lists them in the order of their
        // question marks. For a delete of code 043, a map with Idx alone gives Where "Idx" = ?,
        // one with both keys adds And "Laundry_Idx" = ?, and one with neither gives no clause, so
        // that every row is meant.
        const auto where = [&](const QStringList &keys, QStringList &named) {
            QString clause;
            for (const QString &key : keys) {
                if (map.contains(key)) {
                    clause += (clause.isEmpty() ? QStringLiteral(" Where ") : QStringLiteral(" And ")) + quoted(key) + QStringLiteral(" = ?");
                    named << key;
                }
            }
            return clause;
        };
        // The list holds column names, not values: the name at index i supplies the map's value
        // for question mark i + 1.
        const auto run = [&](const QString &sql, const QStringList &values) {
            Statement statement(kept.Db, sql);
            for (int i = 0; i < values.size(); ++i)
                statement.Bind(i + 1, map.value(values[i]));
            statement.Step();
        };

        if (jobCode == QLatin1String("00")) {
            if (rule->CopyOf) {
                // A copy journalled by its keys alone: the copied row's columns come from this
                // store's own copy of it, as the table class copies it.
                const QStringList own{QStringLiteral("Backup_Idx"), QStringLiteral("Backup_Time"), QStringLiteral("Backup_Id"),
                                      QString::fromLatin1(rule->CopyKey)};
                // A single column beyond these four means that the map brings the row's contents
                // itself; it then goes on to the ordinary insert below.
                const bool whole = std::any_of(present.cbegin(), present.cend(), [&own](const QString &c) { return !own.contains(c); });
                if (!whole) {
                    QStringList values{QStringLiteral("Backup_Time"), QStringLiteral("Backup_Id")};
                    // Null, time and id fill the first three columns and * the rest, so the backup
                    // table must be those three followed by the columns of the copied table in the
                    // same order.
                    QString sql = QStringLiteral("Insert Into %1 Select null, datetime(?), ?, * From %2").arg(table, rule->CopyOf);
                    // Without the key in the map, every row of the copied table is copied.
                    if (map.contains(QLatin1String(rule->CopyKey))) {
                        sql += QStringLiteral(" Where %1 = ?").arg(rule->CopyKey);
                        values << QString::fromLatin1(rule->CopyKey);
                    }
                    run(sql, values);
                    return QString();
                }
            }
            if (table == QLatin1String("Tb_Version")) {
                // The version's update is journalled as an insert: the one row takes the value.
                Statement count(kept.Db, QStringLiteral("Select Count(*) From Tb_Version"));
                count.Step();
                // An empty table falls through to the ordinary insert, which creates the one row.
                if (sqlite3_column_int64(count.Handle(), 0) > 0) {
                    QString sets;
                    for (const QString &column : present)
                        sets += (sets.isEmpty() ? QString() : QStringLiteral(", ")) + quoted(column) + QStringLiteral(" = ?");
                    if (!sets.isEmpty())
                        run(QStringLiteral("Update Tb_Version Set ") + sets, present);
                    return QString();
                }
            }
            // Checked first, since an insert without columns would not be valid SQL.
            if (present.isEmpty())
                return QStringLiteral("an insert of %1 names none of its columns").arg(tableDiv);
            QStringList quotedColumns, places, updates;
            for (const QString &column : present) {
                quotedColumns << quoted(column);
                places << QStringLiteral("?");
                updates << quoted(column) + QStringLiteral(" = excluded.") + quoted(column);
            }
            // A row whose key exists is updated in the columns sent and keeps its others, so a row
            // sent again after a lost answer is taken without a duplicate: {"Idx":5} applied twice
            // leaves one row 5.
            run(QStringLiteral("Insert Into %1 (%2) Values (%3) On Conflict Do Update Set %4")
                    .arg(table, quotedColumns.join(u','), places.join(u','), updates.join(u',')),
                present);
            return QString();
        }
        if (jobCode == QLatin1String("01") || jobCode == QLatin1String("05")) {
            QStringList named;
            const QString clause = where(rule->UpdateKeys, named);
            QStringList set;
            QString sets;
            for (const QString &column : present) {
                // A key used in the clause already has the value it would be set to.
                if (named.contains(column))
                    continue;
                sets += (sets.isEmpty() ? QString() : QStringLiteral(", ")) + quoted(column) + QStringLiteral(" = ?");
                set << column;
            }
            // A map with nothing but keys changes nothing and is taken, not refused.
            if (sets.isEmpty())
                return QString();
            // The Set places come before the Where places, hence this order of names. For code 043
            // with Idx 5 and Laundry_Idx 9, the 9 is bound first for Set, then the 5 for Where.
            run(QStringLiteral("Update %1 Set %2%3").arg(table, sets, clause), set + named);
            return QString();
        }
        if (jobCode == QLatin1String("02")) {
            QStringList named;
            const QString clause = where(rule->DeleteKeys, named);
            run(QStringLiteral("Delete From %1%2").arg(table, clause), named);
            return QString();
        }
        return QStringLiteral("unknown job code %1 of %2").arg(jobCode, tableDiv);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
}

// The statement goes first, since sqlite3_close would refuse the connection while it exists. Both
// calls accept null, so a cursor that Cursor() only half set up is cleaned up as well.
BackupShopStore::TRowCursor::~TRowCursor()
{
    sqlite3_finalize(m_stmt);
    sqlite3_close(m_db);
}

// Gives one row as a compact JSON object, without a line break. False means the end; a read error
// throws.
bool BackupShopStore::TRowCursor::Next(QByteArray &line)
{
    if (m_done)
        return false; // a step after the last would start the statement again
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_DONE) {
        m_done = true;
        return false;
    }
    if (rc != SQLITE_ROW)
        fail(m_db, QString::fromUtf8(sqlite3_sql(m_stmt)));
    // QJsonObject sorts its members by name, so the line does not follow the column order of the
    // table.
    QJsonObject object;
    for (int i = 0; i < sqlite3_column_count(m_stmt); ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(m_stmt, i));
        // Asks for the type of this value, not of the column: without column types one column can
        // hold numbers in some rows and texts in others.
        switch (sqlite3_column_type(m_stmt, i)) {
        case SQLITE_INTEGER: object.insert(name, qint64(sqlite3_column_int64(m_stmt, i))); break;
        case SQLITE_FLOAT: object.insert(name, sqlite3_column_double(m_stmt, i)); break;
        case SQLITE_TEXT:
            object.insert(name, QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i)),
                                                  sqlite3_column_bytes(m_stmt, i)));
            break;
        case SQLITE_BLOB:
            // JSON has no form for raw bytes, so a blob goes out as Base64 text.
            object.insert(name, QString::fromLatin1(QByteArray(static_cast<const char *>(sqlite3_column_blob(m_stmt, i)),
                                                               sqlite3_column_bytes(m_stmt, i)).toBase64()));
            break;
        // NULL is written out as null, so each line names every column.
        default: object.insert(name, QJsonValue(QJsonValue::Null)); break;
        }
    }
    line = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return true;
}

// Null for an unknown table code or a shop that has received nothing yet. The caller owns the
// cursor and may read it without the store's lock, while further rows are applied.
std::unique_ptr<BackupShopStore::TRowCursor> BackupShopStore::Cursor(const QString &joinNo, const QString &tableDiv)
{
    QString path;
    const TableRule *rule = ruleOf(tableDiv);
    {
        std::lock_guard lock(m_guard);
        if (!rule || !m_shops.contains(joinNo))
            return nullptr;
        path = m_shops.value(joinNo)->Path;
    }
    std::unique_ptr<TRowCursor> cursor(new TRowCursor);
    // Opened for reading only. The first Next() starts the read, and all lines then come from the
    // state at that moment, whatever is written meanwhile.
    if (sqlite3_open_v2(path.toUtf8().constData(), &cursor->m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        fail(cursor->m_db, path);
    // The rowid is the key itself where a table has a numbered one; elsewhere it follows the order
    // of the inserts.
    const QByteArray sql = QStringLiteral("Select * From %1 Order by rowid").arg(rule->Table).toUtf8();
    if (sqlite3_prepare_v2(cursor->m_db, sql.constData(), -1, &cursor->m_stmt, nullptr) != SQLITE_OK)
        fail(cursor->m_db, QString::fromUtf8(sql));
    return cursor;
}

// Holds the whole table in memory. An unknown shop or code gives an empty list, just as an empty
// table does.
QList<QByteArray> BackupShopStore::Rows(const QString &joinNo, const QString &tableDiv)
{
    QList<QByteArray> lines;
    const std::unique_ptr<TRowCursor> cursor = Cursor(joinNo, tableDiv);
    QByteArray line;
    while (cursor && cursor->Next(line))
        lines << line;
    return lines;
}
