#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <mutex>

struct sqlite3;
struct sqlite3_stmt;

// The shops as the backup service keeps them: a SQLite database of its own per join number,
// holding the tables of the shop template (their keys and defaults, not their column types: a
// value is kept as it was sent), to which each accepted journal row is applied in the order it
// came: "00" inserts the map's columns (a row already under the same
// key takes them instead), "01" and "05" set the map's columns on the rows its key columns name
// (every row when it names none), "02" deletes the rows its key columns name ({} deletes all).
// The two backup copies ("007", "035") whose map carries only the copy's keys are made here
// from this store's own copy of the copied rows, by the statement the table classes run. A
// restore of a table code is answered with that table's rows, each value of the JSON kind it
// was sent in (a number as a JSON number, a text as a string), a null as null. Thread-safe;
// owned by BackupServiceStub.
class BackupShopStore
{
public:
    explicit BackupShopStore(QString templatePath);
    ~BackupShopStore();
    BackupShopStore(const BackupShopStore &) = delete;
    BackupShopStore &operator=(const BackupShopStore &) = delete;

    // Applies one journal row; an empty text when it was kept, else why it could not be.
    QString Apply(const QString &joinNo, const QString &tableDiv, const QString &jobCode, const QByteArray &body);
    // The answer lines of a table one at a time, read on a database connection of their own, so
    // that a table of gigabytes is never held whole.
    class TRowCursor
    {
    public:
        ~TRowCursor();
        TRowCursor(const TRowCursor &) = delete;
        TRowCursor &operator=(const TRowCursor &) = delete;
        // The next line into `line`; false after the last.
        bool Next(QByteArray &line);

    private:
        friend class BackupShopStore;
        TRowCursor() = default;
        sqlite3 *m_db = nullptr;
        sqlite3_stmt *m_stmt = nullptr;
        bool m_done = false;
    };

    // The answer lines (compact JSON, in the table's key order) of a table of a shop; none for
    // a shop or table code the store does not know.
    QList<QByteArray> Rows(const QString &joinNo, const QString &tableDiv);
    // The same lines as they are read; null for a shop or table code the store does not know.
    std::unique_ptr<TRowCursor> Cursor(const QString &joinNo, const QString &tableDiv);
    // The database file of a shop (made on first use).
    QString DatabasePath(const QString &joinNo);

    // The table of a journal code, empty for an unknown one.
    static QString TableOf(const QString &tableDiv);
    static QStringList TableCodes();

private:
    struct Shop;
    Shop &shop(const QString &joinNo);

    QString m_template;
    QTemporaryDir m_dir;
    std::mutex m_guard;
    QHash<QString, std::shared_ptr<Shop>> m_shops;
};
