/*
 * Stores and queries the caller-ID log and converts the call history of an attached older database
 * into it. The conversion has two routes: reading pages of old rows and writing their links one by
 * one, or laying the calls out in temporary tables and copying ranges of them inside SQLite. The
 * second route needs its calls in order on one connection: TolviaOrder, TolviaUnusualRows,
 * TolviaInsertSelect for successive ranges, then TolviaOrderDrop. The day-to-day queries build
 * their conditions from the keys present in the parameter map.
 */
#include "uCidLogTable.h"

#include "uOrderShape.h"

#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uSyncDataTable.h"

using K = TColumnKind;
using I = TInsertValue;
using U = TUpdateSet;

const TOrderTableSpec &TCidLogTable::Spec()
{
    static const TOrderTableSpec spec = [] {
        // The columns without U::None are Customer_Id, Call_State and Proc_Link, the same three
        // that Update can write. What was received with the call stays as it was logged.
        TOrderTableSpec s(QStringLiteral("Tb_CidLog"), TableDiv::CidLog, {
            {"Idx", K::Integer, I::ParamOrNull, U::None},
            {"Customer_Id", K::Integer},
            {"Tel_No", K::Text, I::ParamOrNull, U::None},
            {"Caller_No", K::Text, I::ParamOrNull, U::None},
            {"Recv_Date", K::Text, I::ParamOrNull, U::None},
            {"Recv_Time", K::Text, I::DatetimeOrNull, U::None},
            {"Ci_Seqno", K::Text, I::ParamOrNull, U::None},
            {"Mi_SeqNo", K::Text, I::ParamOrNull, U::None},
            {"Call_State", K::Text},
            {"Proc_Link", K::Integer},
        });
        // The table has no registration or modification time to stamp, so both lists are emptied.
        s.InsertTimes.clear();
        s.UpdateTimes.clear();
        return s;
    }();
    return spec;
}

void TCidLogTable::TolviaLinkTable(TDBConnection &connection)
{
    // The key pairs the old number with its day, so the same number may come again on another day,
    // while a second link for the same pair is refused.
    OldReader::RecreateLinkTable(connection, "Tb_Cid_Link",
                                 FormatSql(" Create Table OldDatabase.Tb_Cid_Link (") + FormatSql("   Idx             integer")
                                     + FormatSql("   ,Old_Idx        integer") + FormatSql("   ,Old_Reg_Date   Varchar(10)")
                                     + FormatSql("   ,Constraint pk_Tb_Cid_Link Primary key (Old_Idx, Old_Reg_Date)")
                                     + FormatSql(" )"));
}

// Uses the same condition as TolviaSelect, so the count is the total of its pages. A change to one
// has to be made in both.
int TCidLogTable::TolviaCount(TDBConnection &connection)
{
    return OldReader::Count(connection, FormatSql(" Select Count(*) as Cnt") + FormatSql("   From OldDatabase.TB_CID_HIST")
                                            + FormatSql("  Where CID_HIST_USE_YN = 'Y'"));
}

TDBHashMapList TCidLogTable::TolviaSelect(TDBConnection &connection, const TDBHashMap &parameter)
{
    // The older number, then the row itself for calls of one number: no call falls between two
    // pages or comes on both.
    return QueryRunner::Rows(connection, FormatSql(" Select * ") + FormatSql("   From OldDatabase.TB_CID_HIST")
                                             + FormatSql("  Where CID_HIST_USE_YN = 'Y'")
                                             + FormatSql("  Order by CID_HIST_SEQ, rowid")
                                             + OldReader::PageClause(parameter),
                             parameter.WithoutNulls());
}

void TCidLogTable::TolviaLinkInsert(TDBConnection &connection, const TDBHashMap &parameter)
{
    QueryRunner::Exec(connection,
                      FormatSql(" Insert") + FormatSql("   Into OldDatabase.Tb_Cid_Link(") + FormatSql("   Idx")
                          + FormatSql("   ,Old_Idx") + FormatSql("   ,Old_Reg_Date") + FormatSql(" )") + FormatSql(" Values(")
                          + FormatSql("   :Idx") + FormatSql("   ,:Old_Idx") + FormatSql("   ,:Old_Reg_Date") + FormatSql(" )"),
                      parameter.WithoutNulls());
}

TBulkInsert TCidLogTable::TolviaLinkBulkInsert(TDBConnection &connection)
{
    // The link columns of TolviaInsertSelect have the same names and order as these three.
    QList<TBulkColumn> columns;
    for (const char *name : {"Idx", "Old_Idx", "Old_Reg_Date"})
        columns.append({QString::fromLatin1(name), QStringLiteral("?"), true});
    return TBulkInsert(connection, QStringLiteral("OldDatabase.Tb_Cid_Link"), columns, QString(), QString(), {});
}

namespace {

// The digits of a number written with the separators the callers' numbers carry.
const QString kDigits = QStringLiteral("Replace(Replace(Replace(Replace(Replace(IfNull(Cast(a.PHONE_NUMBER As text), ''),"
                                       " '-', ''), '.', ''), ' ', ''), ')', ''), '(', '')");
// This and kDigits name the columns through the alias a, so a query using them has to give
// TB_CID_HIST that alias.
const QString kLive = QStringLiteral("a.CID_HIST_USE_YN = 'Y'");

// Both ends count: "(012) 345-6789" becomes "0123456789", ten digits, and is kept, while a missing
// number becomes an empty text of length 0 and is not.
QString kept(const QString &digits) { return QStringLiteral("Length(%1) Between 8 And 12").arg(digits); }

} // namespace

int TCidLogTable::TolviaOrder(TDBConnection &connection)
{
    // Tables left from an earlier run would make the Create statements below fail.
    TolviaOrderDrop(connection);
    // Holds the calls in use, including those whose number is too short or too long, because
    // TolviaUnusualRows has to check the numbers of these as well.
    QueryRunner::Exec(connection, FormatSql(" Create Temp Table Conv_Cid_Calls As")
                                      + FormatSql(QStringLiteral(" Select %1 as Digits, a.PHONE_NUMBER as Phone, a.CID_HIST_SEQ as Seq,"
                                                                 " a.CUST_NO as Customer, a.CID_HIST_RECV_DATE as Time")
                                                      .arg(kDigits))
                                      + FormatSql("   From OldDatabase.TB_CID_HIST a") + FormatSql(QStringLiteral("  Where %1").arg(kLive))
                                      + FormatSql("  Order by a.CID_HIST_SEQ, a.rowid"));
    // The new table numbers its rows from 1 without gaps in the order of the old calls, which
    // TolviaInsertSelect relies on. If three calls have 10, 3 and 11 digits, the first and third
    // become rows 1 and 2.
    QueryRunner::Exec(connection, FormatSql(" Create Temp Table Conv_Cid_Order As") + FormatSql(" Select Digits, Seq, Customer, Time")
                                      + FormatSql("   From temp.Conv_Cid_Calls")
                                      + FormatSql(QStringLiteral("  Where %1").arg(kept(QStringLiteral("Digits"))))
                                      + FormatSql("  Order by rowid"));
    return OldReader::CountOrder(connection, QStringLiteral("Conv_Cid_Order"));
}

// Needs the tables of TolviaOrder. The comparison with Is matters: a time SQLite can't read gives
// null, which "=" would carry through the outer Not, and the row would drop out of the count
// instead of being counted.
int TCidLogTable::TolviaUnusualRows(TDBConnection &connection)
{
    // A plain time is "yyyy-mm-dd hh:mm:ss" or that with milliseconds, of a day and a time of
    // day that exist: SQLite reads it back to the same text, where it moves a day or an hour
    // that does not exist on (and reads no other form). datetime() writes what the strftime of
    // that form writes at a third of its cost, and a pattern without a leading star is matched
    // once instead of at every character: the check runs over every call of the history.
    static const QString plainTime = QStringLiteral(
        "typeof(Time) = 'text' And substr(Time, 1, 4) <> '0000'"
        " And datetime(Time, '+0 days') Is substr(Time, 1, 19)"
        " And (length(Time) = 19 Or (length(Time) = 23 And substr(Time, 20) Glob '.[0-9][0-9][0-9]'))");
    // A call that is not kept needs only a readable number, as its other values are not converted:
    // three digits with no time is not counted. A kept call with a null customer is counted, and
    // so is one dated 30 February, which SQLite reads back as a day in March.
    return OldReader::Count(connection, FormatSql(" Select Count(*) as Cnt") + FormatSql("   From temp.Conv_Cid_Calls")
                                            + FormatSql(QStringLiteral("  Where Not (typeof(Phone) In ('text', 'integer', 'null')"
                                                                       " And Not Digits Glob '*[^0-9]*' And (Not %1"
                                                                       " Or (typeof(Customer) = 'integer' And typeof(Seq) = 'integer'"
                                                                       " And %2)))")
                                                            .arg(kept(QStringLiteral("Digits")), plainTime)));
}

// Takes rows above `after` up to and including `upTo`. With lastIdx 1200, the range 0 to 500 gets
// the numbers 1201 to 1700 and the range 500 to 1000 goes on with 1701. The row numbers already
// count on, so lastIdx must stay the same for the whole run; reading it anew after a range would
// leave gaps.
void TCidLogTable::TolviaInsertSelect(TBulkInsert &insert, TBulkInsert &link, qint64 after, qint64 upTo, qint64 lastIdx)
{
    // The calls kept come with the values they are converted from.
    static const QString day = QStringLiteral("substr(p.Time, 1, 10)");
    static const QList<TBulkSelectColumn> row{
        {"Customer_Id", "p.Customer", {}}, {"Tel_No", "''", {}},   {"Caller_No", "p.Digits", {}},
        {"Recv_Date", day, {}},            {"Recv_Time", "p.Time", {}},
        {"Ci_Seqno", "''", {}},            {"Mi_SeqNo", "''", {}}, {"Call_State", "''", {}},
        {"Proc_Link", "0", {}},
    };
    // Idx is the same expression that numbers the log rows below, which is what makes a link point
    // to its call.
    static const QList<TBulkSelectColumn> linkRow{{"Idx", "?3 + p.rowid", {}}, {"Old_Idx", "p.Seq", {}}, {"Old_Reg_Date", day, {}}};
    static const QString from = FormatSql("   From temp.Conv_Cid_Order p") + FormatSql("  Where p.rowid > ?1 And p.rowid <= ?2")
                                + FormatSql("  Order by p.rowid");
    // The list binds in order: ?1 is `after`, ?2 is `upTo` and ?3 is `lastIdx`.
    insert.InsertSelect(row, from, {after, upTo, lastIdx}, QStringLiteral("?3 + p.rowid"));
    link.InsertSelect(linkRow, from, {after, upTo, lastIdx});
}

// TolviaOrder calls this first as well, so it also runs when the tables do not exist yet.
void TCidLogTable::TolviaOrderDrop(TDBConnection &connection)
{
    OldReader::DropOrder(connection, QStringLiteral("Conv_Cid_Calls"));
    OldReader::DropOrder(connection, QStringLiteral("Conv_Cid_Order"));
}

namespace {

// Fr_Date alone switches the date range on, so To_Date has to come with it; both days are
// included. The prefix is the table name with its dot, for queries that join other tables.
QString callFilters(const TDBHashMap &parameter, const QString &prefix)
{
    QString sql;
    if (parameter.ContainsKey("Customer_Id"))
        sql += FormatSql(QStringLiteral("   #And %1Customer_Id = :Customer_Id").arg(prefix));
    if (parameter.ContainsKey("Fr_Date"))
        sql += FormatSql(QStringLiteral("   #And %1Recv_Date Between :Fr_Date And :To_Date").arg(prefix));
    if (parameter.ContainsKey("Ci_Seqno"))
        sql += FormatSql(QStringLiteral("   #And %1Ci_Seqno = :Ci_Seqno").arg(prefix));
    return sql;
}

} // namespace

TDBHashMapList TCidLogTable::Select(TDBConnection &connection, const TDBHashMap &parameter)
{
    return QueryRunner::Rows(connection, FormatSql(" Select *") + FormatSql("   From Tb_CidLog") + callFilters(parameter, {})
                                             + FormatSql("  Order by Idx"),
                             parameter);
}

// The outer joins keep calls that have no customer or no delivery. A call with two deliveries
// comes back as two rows.
TDBHashMapList TCidLogTable::SelectWithDelivery(TDBConnection &connection, const TDBHashMap &parameter)
{
    return QueryRunner::Rows(connection,
                             FormatSql(" Select *") + FormatSql("   From Tb_CidLog") + FormatSql("        Left Outer Join Tb_Customer")
                                 + FormatSql("                     On Tb_Customer.Id = Tb_CidLog.Customer_Id")
                                 + FormatSql("        Left Outer Join Tb_Delivery_Info")
                                 + FormatSql("                     On Tb_Delivery_Info.Cid_Idx = Tb_CidLog.Idx")
                                 + callFilters(parameter, "Tb_CidLog.") + FormatSql("  Order by Tb_CidLog.Idx"),
                             parameter);
}

void TCidLogTable::Delete(TDBConnection &connection, const TDBHashMap &parameter)
{
    // Idx is the sole condition looked at; a map without it deletes the whole log.
    QString sql = FormatSql(" Delete") + FormatSql("   From Tb_CidLog");
    if (parameter.ContainsKey("Idx"))
        sql += FormatSql(" Where Idx = :Idx");
    QueryRunner::Exec(connection, sql, parameter.WithoutNulls());
    OrderSql::Journal(connection, TableDiv::CidLog, JobCode::Delete, parameter);
}

void TCidLogTable::Update(TDBConnection &connection, TDBHashMap &parameter)
{
    QString sql = FormatSql(" Update Tb_CidLog");
    for (const char *column : {"Customer_Id", "Call_State", "Proc_Link"}) {
        if (!parameter.ContainsKey(column))
            continue;
        // A key that is present but null clears the column, while an absent key leaves it alone.
        // The null is written into the text because the bound map below has its nulls removed.
        sql += FormatSql(parameter.HasValue(column) ? QStringLiteral(" #Set ,%1 = :%1").arg(column)
                                                               : QStringLiteral(" #Set ,%1 = null").arg(column));
    }
    // Given both keys, a row has to match both; given neither, the whole log is updated.
    if (parameter.ContainsKey("Idx"))
        sql += FormatSql("   #And Idx = :Idx");
    if (parameter.ContainsKey("Ci_Seqno"))
        sql += FormatSql("   #And Ci_Seqno = :Ci_Seqno");
    QueryRunner::Exec(connection, sql, parameter.WithoutNulls());
    // The journal gets the map with its nulls, so a cleared column can be told from an untouched
    // one.
    OrderSql::Journal(connection, TableDiv::CidLog, JobCode::Update, parameter);
}
