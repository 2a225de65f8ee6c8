/*
 * Gives each table test a temporary shop with an open connection, and helpers that run statements
 * and turn journal rows into values a test can compare. SetUp creates the shop and then the
 * connection, and TearDown releases them in reverse. The helpers go through db, so they work only
 * between those two calls.
 */
#pragma once

#include "TempShop.h"
#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <memory>
#include <ostream>

// GoogleTest picks this overload for failure messages, so differing strings are shown as readable
// text.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// A shop of its own with an open connection, and readers of the journal and of statements.
class MasterTablesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        shop = std::make_unique<TempShop>();
        db = std::make_unique<TDBConnection>();
        db->DBOpen();
    }
    void TearDown() override
    {
        // The connection goes first, so that it is not still open when the shop is destroyed.
        db.reset();
        shop.reset();
    }

    // Blanks and line breaks collapsed, as the statements are compared in the documents.
    static QString Flat(const QString &sql)
    {
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        // The replacement works on a copy, because replace changes the string it is called on.
        return QString(sql).replace(blanks, QStringLiteral(" ")).trimmed();
    }
    // The statement the connection ran last, markers rewritten.
    QString LastSql() const { return Flat(db->GetQuery().SQL()); }

    TDBHashMapList Rows(const QString &sql, const TDBHashMap &params = {}) const
    {
        return QueryRunner::Rows(*db, sql, params);
    }
    qint64 Scalar(const QString &sql) const { return variantText::toInt(QueryRunner::Scalar(*db, sql)); }

    struct TJournalRow {
        QString tableDiv;
        QString jobCode;
        QJsonObject data;
    };
    // Journal rows in writing order.
    QList<TJournalRow> Journal() const
    {
        QList<TJournalRow> rows;
        // Job_Data that is not a JSON object gives an empty data object, not an error.
        for (const TDBHashMap &row : Rows(QStringLiteral("Select * From Tb_SyncData Order by Idx")))
            rows.append({row.GetString(QStringLiteral("Table_Div")), row.GetString(QStringLiteral("Job_Code")),
                         QJsonDocument::fromJson(row.GetString(QStringLiteral("Job_Data")).toUtf8()).object()});
        return rows;
    }
    TJournalRow LastJournal() const
    {
        const QList<TJournalRow> rows = Journal();
        // With an empty journal the result has empty strings and an empty object, so comparisons
        // fail without a crash.
        return rows.isEmpty() ? TJournalRow() : rows.last();
    }
    void ClearJournal() const { QueryRunner::Exec(*db, QStringLiteral("Delete From Tb_SyncData")); }

    // Declared before db, so the connection is also destroyed first when the members are torn
    // down.
    std::unique_ptr<TempShop> shop;
    std::unique_ptr<TDBConnection> db;
};

// Whole seconds: "yyyy-MM-dd hh:mm:ss".
inline bool IsWholeSeconds(const QString &text)
{
    // Only the shape is tested: 2024-99-99 99:99:99 would match too.
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"));
    return form.match(text).hasMatch();
}
inline bool HasMilliseconds(const QString &text)
{
    // Exactly three fraction digits are required, so a text that passes here fails IsWholeSeconds.
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}$"));
    return form.match(text).hasMatch();
}
