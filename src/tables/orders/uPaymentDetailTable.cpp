/*
 * Keeps the payment lines of Tb_Payment_Detail: the column rules its shared statements are built
 * from, the conversion of older payment history into it, and the cancelling of stored lines. For a
 * conversion, TolviaPaymentOrder first lays the older lines out in a temporary table on the
 * connection; the page reader, the bulk insert and the count of unusual rows then work from its
 * row numbers until it is dropped. Older cancellations are read on their own, without that table.
 * A cancel runs either once from a map or through TPaymentCancelBatch, which keeps its statements
 * prepared across calls and builds them from the same SQL text.
 */
#include "uPaymentDetailTable.h"

#include "uOrderShape.h"

#include "foundation/uBulkInsert.h"
#include "foundation/uDBConnection.h"
#include "foundation/uDBQuery.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uSyncDataTable.h"
#include "foundation/uTolviaError.h"

#include <sqlite3.h>

using K = TColumnKind;
using I = TInsertValue;
using U = TUpdateSet;

// Built on the first call and kept for the life of the program, so callers may hold the reference.
const TOrderTableSpec &TPaymentDetailTable::Spec()
{
    static const TOrderTableSpec spec = [] {
        // Payment_Idx and Laundry_Proc_Idx are written at insert and never updated, so a line
        // can't move to another payment. Idx may be supplied, as a row that must keep its key
        // needs; without one the database numbers the row.
        QList<TOrderColumn> columns = {
            {"Idx", K::Integer, I::ParamOrNull, U::None},
            {"Payment_Idx", K::Integer, I::Param, U::None},
            {"Laundry_Proc_Idx", K::Integer, I::Param, U::None},
            {"Cancel_Div", K::Integer, I::Param, U::Plain},
            {"Proc_Time", K::Text, I::ParamOrNow, U::Plain},
            {"Cancel_Time", K::Text, I::ParamOrNull, U::Plain},
        };
        // Param has no fallback: an insert has to supply all nine of these, a zero amount
        // included.
        for (const char *amount : {"Cash_Amt", "Card_Amt", "Vat", "Balance_Use_Amt", "Mileage_Use_Amt", "DCharge",
                                   "Cash_Mileage", "Card_Mileage", "Payment_Div"})
            columns.append({amount, K::Integer, I::Param, U::Plain});
        columns.append({"Reg_Time", K::Text, I::ParamOrNow, U::Plain});
        columns.append({"Reg_Id", K::Text, I::Param, U::Plain});
        columns.append({"Modify_Time", K::Text, I::ParamOrNow, U::Plain});
        columns.append({"Modify_Id", K::Text, I::Param, U::Plain});
        TOrderTableSpec s(QStringLiteral("Tb_Payment_Detail"), TableDiv::PaymentDetail, columns);
        s.Shape.Filters = {"Idx", "Payment_Idx", "Laundry_Proc_Idx", "Cancel_Div"};
        s.UpdateBindsNonNull = false;
        s.CountFilters = {"Idx", "Payment_Idx", "Cancel_Div"};
        return s;
    }();
    return spec;
}

namespace {

// The From and Where shared by payments and cancellations. The inner join drops a line without a
// link and repeats one that has several. A null amount doesn't pass "<> 0", so a line whose four
// amounts are each null or 0 is left out.
QString oldPayLines(const QString &paymentCode)
{
    return FormatSql("   From TB_CUST_RECV_PAY_HIST a") + FormatSql("        Inner Join Tb_LaundryProc_Link b")
           + FormatSql("                On b.Old_Laundry_Idx = a.CUST_RECV_NO")
           + FormatSql("               And b.Old_Laundry_Good_Idx = a.CUST_RECV_GOOD_SEQ")
           + FormatSql("               And b.Old_Laundry_Proc_Idx = a.CUST_RECV_GOOD_PROC_SEQ")
           + FormatSql("  Where a.CUST_RECV_PAY_HIST_USE_YN = 'Y'")
           + FormatSql("    And a.CUST_RECV_PAY_HIST_PAYMENT_CD = '" + paymentCode + "'")
           + FormatSql("    And (a.CUST_RECV_PAY_HIST_CASH_PAY_AMT <> 0 Or a.CUST_RECV_PAY_HIST_CARD_PAY_AMT <> 0")
           + FormatSql("         Or a.CUST_RECV_PAY_HIST_WALLET_PAY_AMT <> 0 Or a.CUST_RECV_PAY_HIST_MILEAGE_PAY_AMT <> 0)");
}

// The two payment codes split the older history: TolviaPaymentOrder lays out the first,
// TolviaPaymentCancelSelect reads the second.
const QString kPayment = QStringLiteral("S001000001");
const QString kCancellation = QStringLiteral("S001000002");

// These two lists name the older amounts and texts that TolviaPaymentInsertSelect reads. A column
// added there belongs here too, or plainLine won't check it.
const char *const kLineAmounts[] = {"CASH_PAY_AMT",  "CARD_PAY_AMT", "WALLET_PAY_AMT",       "MILEAGE_PAY_AMT",
                                    "VAT_PAY_AMT",   "DISC_AMT",     "CASH_MILEAGE_ADD_AMT", "CARD_MILEAGE_ADD_AMT"};
const char *const kLineTexts[] = {"PAY_KIND_CD", "PAY_DATE", "REG_DATE", "REG_ID", "CHG_DATE", "CHG_ID"};

// "PAY_DATE" gives a.CUST_RECV_PAY_HIST_PAY_DATE, so the statement using it must name the history
// table a.
QString oldLine(const char *column) { return QStringLiteral("a.CUST_RECV_PAY_HIST_") + QLatin1String(column); }

// An older amount as the conversion reads it: 0 for null.
QString amount(const char *column) { return QStringLiteral("IfNull(%1, 0)").arg(oldLine(column)); }
// An older text as the conversion reads it: empty for null.
QString text(const char *column) { return QStringLiteral("IfNull(Cast(%1 As text), '')").arg(oldLine(column)); }

// Whether the line's values have the plain forms, looked at while the order is laid out.
QString plainLine()
{
    // SQLite can store a value of another type than its column declares, hence typeof. These two
    // keys are copied as they are, so null fails here, while a null amount passes below because
    // amount() turns it into 0.
    QStringList texts, checks{QStringLiteral("typeof(a.TIE_PAY_NO) = 'integer'"), QStringLiteral("typeof(b.Laundry_Proc_Idx) = 'integer'")};
    // The range is tested on amount(), not on the bare column: a null there would make the whole
    // condition null, and "Not Plain" would then miss the row.
    for (const char *column : kLineAmounts)
        checks << QStringLiteral("typeof(%1) In ('integer', 'null')").arg(oldLine(column))
               << OldReader::WithinAmounts(amount(column));
    for (const char *column : kLineTexts)
        texts << QStringLiteral("CUST_RECV_PAY_HIST_") + QLatin1String(column);
    checks << OldReader::PlainForms(QStringLiteral("a"), {}, {}, texts);
    return checks.join(QStringLiteral(" And "));
}

// Goes from a numbered place back to its history row by rowid. The older values are read when the
// page is, while the place and Laundry_Proc_Idx stay as they were laid out.
QString orderedLines()
{
    return FormatSql("   From temp.Conv_Pay_Line_Order p")
           + FormatSql("        Inner Join OldDatabase.TB_CUST_RECV_PAY_HIST a On a.rowid = p.Old_Row");
}

} // namespace

// Answers the number of places, which counts a line once for each of its links. The table is
// temporary, so the later steps have to use this same connection.
int TPaymentDetailTable::TolviaPaymentOrder(TDBConnection &connection)
{
    // The act and the line's place in it, then the rows themselves in the order the join meets
    // them. Only the places of the rows are kept, numbered in that order: a page is read by its
    // numbers, and the join and the sort run once for the whole history instead of per page.
    // Beside them whether the line is plain, for TolviaPaymentUnusualRows.
    TolviaPaymentOrderDrop(connection);
    // Create Table As numbers the rows from 1 in the order of the Select, which the page ranges
    // rely on. The rowids at the end of the sort settle ties between equal payment and sequence
    // numbers.
    QueryRunner::Exec(connection, FormatSql(" Create Temp Table Conv_Pay_Line_Order As")
                                      + FormatSql(QStringLiteral(" Select a.rowid as Old_Row, b.Laundry_Proc_Idx, (%1) as Plain").arg(plainLine()))
                                      + oldPayLines(kPayment)
                                      + FormatSql("  Order by a.TIE_PAY_NO, a.CUST_RECV_PAY_HIST_SEQ, a.rowid, b.Old_Reg_Date, b.rowid"));
    return OldReader::CountOrder(connection, QStringLiteral("Conv_Pay_Line_Order"));
}

// Offset is the last place already read, not a count of rows to skip, and the two agree because
// the places have no gaps. With 2500 lines and a Limit of 1000, Offset 2000 gives places 2001 to
// 2500. The text names both parameters whatever the map holds.
TDBHashMapList TPaymentDetailTable::TolviaPaymentSelect(TDBConnection &connection, const TDBHashMap &parameter)
{
    return QueryRunner::Rows(connection,
                             FormatSql(" Select a.*, p.Laundry_Proc_Idx") + orderedLines() + FormatSql("  Where p.rowid > :Offset")
                                 + FormatSql("  Order by p.rowid") + FormatSql("  Limit :Limit"),
                             parameter);
}

void TPaymentDetailTable::TolviaPaymentOrderDrop(TDBConnection &connection)
{
    OldReader::DropOrder(connection, QStringLiteral("Conv_Pay_Line_Order"));
}

// Counts the lines whose Plain was stored as 0; needs the order table to be there still.
int TPaymentDetailTable::TolviaPaymentUnusualRows(TDBConnection &connection)
{
    return OldReader::CountOrder(connection, QStringLiteral("Conv_Pay_Line_Order"), QStringLiteral("Not Plain"));
}

// Converts the places above `after` up to and including `upTo`. A new key is lastIdx plus the
// place, so lastIdx must stay the key before place 1 for every page: with lastIdx 500, places 1001
// to 2000 get keys 1501 to 2500. Reading it afresh between pages would count the earlier pages
// twice.
qint64 TPaymentDetailTable::TolviaPaymentInsertSelect(TBulkInsert &insert, qint64 after, qint64 upTo, qint64 lastIdx)
{
    // The columns in the order of the converted line, its new key last.
    static const QList<TBulkSelectColumn> row{
        {"Payment_Idx", "a.TIE_PAY_NO", {}},
        {"Laundry_Proc_Idx", "p.Laundry_Proc_Idx", {}},
        {"Cancel_Div", "0", {}},
        {"Proc_Time", text("PAY_DATE"), {}},
        {"Cash_Amt", amount("CASH_PAY_AMT"), {}},
        {"Card_Amt", amount("CARD_PAY_AMT"), {}},
        {"Balance_Use_Amt", amount("WALLET_PAY_AMT"), {}},
        {"Mileage_Use_Amt", amount("MILEAGE_PAY_AMT"), {}},
        {"Vat", amount("VAT_PAY_AMT"), {}},
        {"DCharge", amount("DISC_AMT"), {}},
        {"Cash_Mileage", amount("CASH_MILEAGE_ADD_AMT"), {}},
        {"Card_Mileage", amount("CARD_MILEAGE_ADD_AMT"), {}},
        {"Payment_Div", QStringLiteral("Case %1 When 'S001300003' Then 1 When 'S001300004' Then 2 Else 0 End").arg(oldLine("PAY_KIND_CD")), {}},
        {"Reg_Time", text("REG_DATE"), {}},
        {"Reg_Id", text("REG_ID"), {}},
        {"Modify_Time", text("CHG_DATE"), {}},
        {"Modify_Id", text("CHG_ID"), {}},
        {"Idx", "null", {}},
    };
    // ?1, ?2 and ?3 are after, upTo and lastIdx, in the order of the list passed below. Rows come
    // by place so that the new keys rise with it.
    static const QString from = orderedLines() + FormatSql("  Where p.rowid > ?1 And p.rowid <= ?2") + FormatSql("  Order by p.rowid");
    return insert.InsertSelect(row, from, {after, upTo, lastIdx}, QStringLiteral("?3 + p.rowid"));
}

// Gives the whole list at once, without pages, in the columns TolviaPaymentSelect gives: those of
// the history row and Laundry_Proc_Idx.
TDBHashMapList TPaymentDetailTable::TolviaPaymentCancelSelect(TDBConnection &connection)
{
    return QueryRunner::Rows(connection, FormatSql(" Select a.*, b.Laundry_Proc_Idx") + oldPayLines(kCancellation)
                                             + FormatSql("  Order by TIE_PAY_NO, CUST_RECV_PAY_HIST_SEQ"));
}

namespace {

// The #Set markers with their leading commas aren't SQL until ReplaceQuery has worked on the text.
// datetime() stores to the second and gives null for a text it can't read.
QString cancelUpdateSql(bool modifyTimeGiven)
{
    const QString modifyTime = modifyTimeGiven ? QStringLiteral("   #Set ,Modify_Time = datetime(:Modify_Time)")
                                               : QStringLiteral("   #Set ,Modify_Time = datetime('now', 'localtime')");
    return FormatSql(" Update Tb_Payment_Detail") + FormatSql("   #Set ,Cancel_Div = :Cancel_Div")
           + FormatSql("   #Set ,Cancel_Time = datetime(:Cancel_Time)") + FormatSql(modifyTime)
           + FormatSql("   #Set ,Modify_Id = :Modify_Id") + FormatSql("  Where Idx = :Idx");
}

// Finds the open lines a cancellation could cover, oldest first. Each line is held against the
// four amounts by itself, not as a running total: for 5000 in cash, two lines of 3000 cash both
// come back, but one of 3000 cash and 1000 card doesn't when the card amount is 0. The times are
// compared as text, so both need the same form.
QString selectCancelDataSql()
{
    return FormatSql(" Select *") + FormatSql("   From Tb_Payment_Detail") + FormatSql("  Where Laundry_Proc_Idx = :Laundry_Proc_Idx")
           + FormatSql("    And Cash_Amt <= :Cash_Amt") + FormatSql("    And Card_Amt <= :Card_Amt")
           + FormatSql("    And Balance_Use_Amt <= :Balance_Use_Amt") + FormatSql("    And Mileage_Use_Amt <= :Mileage_Use_Amt")
           + FormatSql("    And Proc_Time <= :Cancel_Time") + FormatSql("    And Cancel_Div = 0") + FormatSql("  Order by Proc_Time");
}

// This order gives the index its meaning in both the amounts passed to SelectCancelData and the
// Amounts of a line: 0 is cash, 3 is mileage.
const char *const kPaidColumns[] = {"Cash_Amt", "Card_Amt", "Balance_Use_Amt", "Mileage_Use_Amt"};

} // namespace

// The presence of the Modify_Time key, not its value, picks the statement. The journal entry
// follows the update, so an update that throws leaves none; the number of rows changed isn't
// looked at.
void TPaymentDetailTable::CancelUpdate(TDBConnection &connection, const TDBHashMap &parameter)
{
    QueryRunner::Exec(connection, cancelUpdateSql(parameter.ContainsKey("Modify_Time")), parameter);
    OrderSql::Journal(connection, TableDiv::PaymentDetail, JobCode::Cancel, parameter);
}

// Payments with no open line left. One without any lines qualifies too, with null for both
// subqueries. The last Balance_Use_Amt stands outside the subqueries and so is the column of
// Tb_Payment, not of the lines.
TDBHashMapList TPaymentDetailTable::SelectAllCancel(TDBConnection &connection, const TDBHashMap &parameter)
{
    const QString sql = FormatSql(" Select a.Idx") + FormatSql("        ,(Select Max(Cancel_Time) as Cancel_Time")
                        + FormatSql("            From Tb_Payment_Detail") + FormatSql("           Where Payment_Idx = a.Idx) as Cancel_Time")
                        + FormatSql("        ,(Select Max(Modify_Id) as Modify_Id") + FormatSql("            From Tb_Payment_Detail")
                        + FormatSql("           Where Payment_Idx = a.Idx) as Modify_Id") + FormatSql("   From Tb_Payment a")
                        + FormatSql("  Where Not Exists(Select * From Tb_Payment_Detail")
                        + FormatSql("                    Where Payment_Idx = a.Idx And Cancel_Div = 0 Limit 1)")
                        + FormatSql("    And Balance_Use_Amt = 0");
    return QueryRunner::Rows(connection, sql, parameter);
}

namespace {

// Owns one prepared statement for repeated runs: bind, step, then reset before the next bind. It
// isn't copyable because two copies would finalize the same handle, and it must go before the
// connection closes.
class Statement
{
public:
    Statement(sqlite3 *db, const QString &sql) : m_db(db)
    {
        const QByteArray text = TDBConnection::ReplaceQuery(sql).toUtf8();
        // The persistent flag tells SQLite that the statement will be kept for long. On failure
        // SQLite leaves the handle null, so throwing from the constructor, which skips the
        // destructor, leaks nothing.
        if (sqlite3_prepare_v3(db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &m_statement, nullptr)
            != SQLITE_OK)
            raise();
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // The name includes its colon, which the message leaves off. SQLite counts places from 1 and
    // answers 0 for an unknown name.
    int place(const char *name) const
    {
        const int at = sqlite3_bind_parameter_index(m_statement, name);
        if (at <= 0)
            throw TolviaError(QStringLiteral("Parameter '%1' not found").arg(QLatin1String(name + 1)));
        return at;
    }
    // Columns count from 0, unlike places. Looking them up by name is needed because the select is
    // a "Select *", whose order is that of the table.
    int column(const char *name) const
    {
        for (int c = 0; c < sqlite3_column_count(m_statement); ++c)
            if (qstricmp(sqlite3_column_name(m_statement, c), name) == 0)
                return c;
        throw TolviaError(QStringLiteral("Field '%1' not found").arg(QLatin1String(name)));
    }
    void bind(int place, qint64 value) { check(sqlite3_bind_int64(m_statement, place, value)); }
    // A text as the query helper binds it, kept until the reset.
    void bind(int place, const QString &value) { check(BindSqliteValue(m_statement, place, value, m_texts)); }
    void bind(int place, const TUtf8Text &value) { check(BindSqliteValue(m_statement, place, QVariant::fromValue(value), m_texts)); }
    // Steps once: true for a row, false at the end.
    bool step()
    {
        const int rc = sqlite3_step(m_statement);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            raise();
        return false;
    }
    // The bindings go before the texts, since a bound text may still point into m_texts. The
    // result of sqlite3_reset only repeats an error that step has already raised.
    void reset()
    {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
        m_texts.clear();
    }
    qint64 integerAt(int column) const { return sqlite3_column_int64(m_statement, column); }

private:
    void check(int rc) const
    {
        if (rc != SQLITE_OK)
            raise();
    }
    [[noreturn]] void raise() const { throw TolviaError(QString::fromUtf8(sqlite3_errmsg(m_db))); }

    sqlite3 *m_db;
    sqlite3_stmt *m_statement = nullptr;
    std::vector<QByteArray> m_texts;
};

// Resets the statement however its run ends.
struct Resetting {
    // If step throws, the statement would otherwise stay in mid-run, and SQLite refuses to bind to
    // it until it is reset.
    Statement &statement;
    ~Resetting() { statement.reset(); }
};

} // namespace

struct TPaymentCancelBatch::Prepared {
    // Looks every place and column up once, so a wrong name fails here rather than in the middle
    // of a batch. The update is the form that takes Modify_Time, so the batch always has to supply
    // one.
    explicit Prepared(TDBConnection &connection)
        : db(connection.BatchHandle()), select(db, selectCancelDataSql()), update(db, cancelUpdateSql(true))
    {
        selectProc = select.place(":Laundry_Proc_Idx");
        selectTime = select.place(":Cancel_Time");
        for (int i = 0; i < 4; ++i)
            selectAmounts[i] = select.place(QByteArray(':' + QByteArray(kPaidColumns[i])).constData());
        selectIdx = select.column("Idx");
        for (int i = 0; i < 4; ++i)
            lineAmounts[i] = select.column(kPaidColumns[i]);
        updateDiv = update.place(":Cancel_Div");
        updateCancelTime = update.place(":Cancel_Time");
        updateModifyTime = update.place(":Modify_Time");
        updateModifyId = update.place(":Modify_Id");
        updateIdx = update.place(":Idx");
        // Whether to journal is settled once here; a later change on the connection doesn't reach
        // this batch.
        if (connection.Journalled())
            journal = std::make_unique<Statement>(db, QStringLiteral("Insert Into Tb_SyncData(Table_Div, Job_Code, Job_Data, Reg_Time)"
                                                                     " Values(?1, ?2, ?3, datetime('now', 'localtime'))"));
    }

    // Must stay above the statements: members are initialized in the order of declaration, and
    // both statements are prepared on db.
    sqlite3 *db;
    Statement select;
    Statement update;
    std::unique_ptr<Statement> journal;
    int selectProc, selectTime, selectAmounts[4], selectIdx, lineAmounts[4];
    int updateDiv, updateCancelTime, updateModifyTime, updateModifyId, updateIdx;
    std::vector<TPaymentCancelLine> lines;
};

TPaymentCancelBatch::TPaymentCancelBatch(TDBConnection &connection) : m(std::make_unique<Prepared>(connection)) {}

// Defined here because the unique_ptr needs the complete Prepared to delete it.
TPaymentCancelBatch::~TPaymentCancelBatch() = default;

// The answer refers to a list that the next call empties and refills, so copy what has to last
// longer. All rows are read and the statement is reset before returning, so CancelUpdate may be
// called while walking the list.
const std::vector<TPaymentCancelLine> &TPaymentCancelBatch::SelectCancelData(qint64 laundryProcIdx, const QString &cancelTime,
                                                                             const qint64 (&amounts)[4])
{
    Prepared &p = *m;
    p.lines.clear();
    Resetting resetting{p.select};
    p.select.bind(p.selectProc, laundryProcIdx);
    p.select.bind(p.selectTime, cancelTime);
    for (int i = 0; i < 4; ++i)
        p.select.bind(p.selectAmounts[i], amounts[i]);
    while (p.select.step()) {
        TPaymentCancelLine line;
        line.Idx = p.select.integerAt(p.selectIdx);
        for (int i = 0; i < 4; ++i)
            line.Amounts[i] = p.select.integerAt(p.lineAmounts[i]);
        p.lines.push_back(line);
    }
    return p.lines;
}

void TPaymentCancelBatch::CancelUpdate(qint64 idx, const QString &cancelTime, const QString &modifyTime, const QString &modifyId)
{
    Prepared &p = *m;
    {
        // The inner block ends the update's run before the journal insert starts.
        Resetting resetting{p.update};
        // 1 takes the line out of later SelectCancelData calls, which look for 0.
        p.update.bind(p.updateDiv, 1);
        p.update.bind(p.updateCancelTime, cancelTime);
        p.update.bind(p.updateModifyTime, modifyTime);
        p.update.bind(p.updateModifyId, modifyId);
        p.update.bind(p.updateIdx, idx);
        p.update.step();
    }
    if (!p.journal)
        return;
    // The map CancelUpdate journals, in its order.
    static const std::shared_ptr<const TDBHashMapKeys> keys =
        TDBHashMapKeys::Make({QStringLiteral("Cancel_Div"), QStringLiteral("Cancel_Time"), QStringLiteral("Modify_Time"),
                              QStringLiteral("Modify_Id"), QStringLiteral("Idx")});
    Resetting resetting{*p.journal};
    p.journal->bind(1, TableDiv::PaymentDetail);
    p.journal->bind(2, JobCode::Cancel);
    // Values pair with the keys above by position, so both lists must change together. The times
    // are journalled as passed in, while the row holds what datetime() made of them.
    p.journal->bind(3, TUtf8Text{TDBHashMap(keys, {1, cancelTime, modifyTime, modifyId, idx}).ToJsonUtf8()});
    p.journal->step();
}
