/*
 * Builds and runs the SQL of the customer register and its backup table, and reads the older
 * product's customer tables. One column list feeds both table specs, the inserts, the bulk insert
 * and the update, and most texts are chosen by which columns the parameter map holds, then kept
 * for reuse. An insert runs its statement, takes the generated number into the map and only then
 * journals the map. The paged read of older customers needs TolviaCustOrder first, then its pages,
 * then TolviaCustOrderDrop, all on one connection, because temporary tables belong to the
 * connection that made them.
 */
#include "uCustomerTable.h"

#include "uMasterTableSql.h"
#include "foundation/uBoundedMemo.h"
#include "foundation/uKeyListTexts.h"
#include "foundation/uDBConnection.h"
#include "foundation/uOldTolviaConnection.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uRowKeys.h"
#include "foundation/uSyncDataTable.h"
#include "foundation/uTableShape.h"

#include <QJsonObject>

#include <array>

namespace {

// The order matters: inserts name the columns in it, and Update uses a column's place as its bit
// number. Id must stay first, because Update tests bit 0 for it.
const QList<TTableColumn> kCustomerColumns = [] {
    QList<TTableColumn> columns;
    const auto add = [&](const char *name, TColumnKind kind) { columns.append({QString::fromLatin1(name), kind}); };
    add("Id", TColumnKind::Integer);
    add("Name", TColumnKind::Text);
    add("Status", TColumnKind::Integer);
    add("Customer_Type", TColumnKind::Integer);
    for (const char *name : {"Phone_No", "Tel_No01", "Tel_No02", "Tel_No03", "Tel_No04", "Tel_No05", "Phone_No_Comment",
                             "Tel_No01_Comment", "Tel_No02_Comment", "Tel_No03_Comment", "Tel_No04_Comment",
                             "Tel_No05_Comment", "Zip_Code", "Zip_Address", "Address"})
        add(name, TColumnKind::Text);
    add("Sms_RecvAgree", TColumnKind::Integer);
    add("Adv_RecvAgree", TColumnKind::Integer);
    add("Discount_Rate", TColumnKind::Real);
    add("Customer_Prop", TColumnKind::Integer);
    add("Birth_Date", TColumnKind::Text);
    add("Reg_Time", TColumnKind::Text);
    add("Out_Time", TColumnKind::Text);
    add("Visit_Count", TColumnKind::Integer);
    add("Last_VisitTime", TColumnKind::Text);
    for (const char *name : {"Mileage", "Balance", "In_Amt", "Out_Amt", "Complete_Count", "Stay_Count"})
        add(name, TColumnKind::Integer);
    add("Comment", TColumnKind::Text);
    add("Modify_Time", TColumnKind::Text);
    add("Modify_Id", TColumnKind::Text);
    return columns;
}();

// Columns an insert stores as null when the map lacks them.
const QStringList kOptionalText{
    QStringLiteral("Phone_No"),         QStringLiteral("Tel_No01"),         QStringLiteral("Tel_No02"),
    QStringLiteral("Tel_No03"),         QStringLiteral("Tel_No04"),         QStringLiteral("Tel_No05"),
    QStringLiteral("Phone_No_Comment"), QStringLiteral("Tel_No01_Comment"), QStringLiteral("Tel_No02_Comment"),
    QStringLiteral("Tel_No03_Comment"), QStringLiteral("Tel_No04_Comment"), QStringLiteral("Tel_No05_Comment"),
    QStringLiteral("Zip_Code"),         QStringLiteral("Zip_Address"),      QStringLiteral("Address"),
    QStringLiteral("Birth_Date"),       QStringLiteral("Comment"),
};
// These pass through datetime(), which brings them to one text form that compares in time order.
// SQLite answers null for a text it cannot read as a time.
const QStringList kDatetimeColumns{QStringLiteral("Out_Time"), QStringLiteral("Last_VisitTime")};

// The value list entry of a customer column in Insert and InsertBackup.
QString insertValue(const QString &column, const TDBHashMap &parameter, bool timesFromDatabase)
{
    // Presence of the key decides, not its value: a key held with a null value still gets a
    // placeholder.
    const bool present = parameter.ContainsKey(column);
    // A null Id leaves the choice of number to the database, and Insert reads it back afterwards.
    if (column == QLatin1String("Id"))
        return present ? QStringLiteral(":Id") : QStringLiteral("null");
    if (kOptionalText.contains(column))
        return present ? u':' + column : QStringLiteral("null");
    if (kDatetimeColumns.contains(column))
        return present ? QStringLiteral("datetime(:%1)").arg(column) : QStringLiteral("null");
    // Only InsertBackup asks for this. Insert has already put both times into the map, so it
    // passes false.
    if (timesFromDatabase && (column == QLatin1String("Reg_Time") || column == QLatin1String("Modify_Time")) && !present)
        return QStringLiteral("datetime('now', 'localtime')");
    // What is left, such as Name, Status or Balance, gets a placeholder whether or not the map has
    // it, so the caller must supply it.
    return u':' + column;
}

// Fills two lists in step, so that the n-th name and the n-th value belong together, then writes
// them out one to a line.
QString buildInsertSql(const QString &table, const QList<TTableColumn> &leading, const TDBHashMap &parameter,
                       bool timesFromDatabase)
{
    QStringList names;
    QStringList values;
    for (const TTableColumn &column : leading) {
        names << column.Name;
        // Of the leading columns only Backup_Idx may be missing, as the database numbers it.
        // Backup_Time and Backup_Id must be in the map.
        values << (column.Name == QLatin1String("Backup_Idx") && !parameter.ContainsKey(column.Name)
                       ? QStringLiteral("null")
                       : u':' + column.Name);
    }
    for (const TTableColumn &column : kCustomerColumns) {
        names << column.Name;
        values << insertValue(column.Name, parameter, timesFromDatabase);
    }
    QString sql = MasterTableSql::Lines({QStringLiteral(" Insert"), QStringLiteral("   Into %1(").arg(table)});
    // The comma stands before each entry but the first, so the last one needs no special case.
    for (int i = 0; i < names.size(); ++i)
        sql += FormatSql((i == 0 ? QStringLiteral("        ") : QStringLiteral("       ,")) + names[i]);
    sql += MasterTableSql::Lines({QStringLiteral(" )"), QStringLiteral(" Values(")});
    for (int i = 0; i < values.size(); ++i)
        sql += FormatSql((i == 0 ? QStringLiteral("        ") : QStringLiteral("       ,")) + values[i]);
    return sql + FormatSql(QStringLiteral(" )"));
}

// The insert of the table spec's table: its first `leading` columns, then the customer's. The text
// depends only on which columns the map holds.
QString insertSql(const TTableSpec &spec, int leading, const TDBHashMap &parameter, bool timesFromDatabase)
{
    // The key of the kept text: one mark for the source of the times, then one for each column of
    // the spec. An Insert with Name and Status but no Id starts with "--pp": no database times, no
    // Id, then the two that are present.
    QByteArray pattern(timesFromDatabase ? "t" : "-");
    for (const TTableColumn &column : spec.Columns)
        pattern += parameter.ContainsKey(column.Name) ? 'p' : '-';
    // The texts are kept in the spec, so the two tables never share one. The leading count is not
    // part of the key, so each spec must always come with the same count: 0 for Spec, 3 for
    // BackupSpec.
    return spec.InsertTexts.Get(pattern, [&] {
        return buildInsertSql(spec.Table, spec.Columns.mid(0, leading), parameter, timesFromDatabase);
    });
}

// Reads the rows in use of one older table, for one customer if the map has CUST_NO, else for all.
// The table, flag and order are pasted into the text, so they must be fixed names as the callers
// here pass; the customer's number is bound as a value.
TDBHashMapList oldCustomerTable(TDBConnection &connection, const QString &table, const QString &useFlag,
                                const TDBHashMap &parameter, const QString &orderBy)
{
    QString sql = MasterTableSql::Lines({QStringLiteral(" Select *"), QStringLiteral("   From OldDatabase.%1").arg(table),
                                         QStringLiteral("  Where %1 = 'Y'").arg(useFlag)});
    if (parameter.ContainsKey(QStringLiteral("CUST_NO")))
        sql += FormatSql(QStringLiteral("    And CUST_NO = :CUST_NO"));
    // Without an order the database may return the rows in any sequence.
    if (!orderBy.isEmpty())
        sql += FormatSql(QStringLiteral("  Order by %1").arg(orderBy));
    return QueryRunner::Rows(connection, sql, parameter);
}

} // namespace

const TTableSpec &TCustomerTable::Spec()
{
    // Made at the first call and kept to the end of the program, so callers may hold on to the
    // reference.
    static const TTableSpec spec = [] {
        TTableSpec s;
        s.Table = QStringLiteral("Tb_Customer");
        s.TableDiv = TableDiv::Customer;
        s.Columns = kCustomerColumns;
        s.GeneratedKey = QStringLiteral("Id");
        s.UpdateKeys = {QStringLiteral("Id")};
        s.DeleteKeys = {QStringLiteral("Id")};
        return s;
    }();
    return spec;
}

const TTableSpec &TCustomerTable::BackupSpec()
{
    static const TTableSpec spec = [] {
        TTableSpec s;
        s.Table = QStringLiteral("Tb_Customer_Backup");
        s.TableDiv = TableDiv::CustomerBackup;
        // These three must stay in front of the customer's columns: InsertBackup takes the first 3
        // as the leading ones, and the list after them is the same one Insert uses.
        s.Columns = {{QStringLiteral("Backup_Idx"), TColumnKind::Integer},
                     {QStringLiteral("Backup_Time"), TColumnKind::Text},
                     {QStringLiteral("Backup_Id"), TColumnKind::Text}};
        s.Columns += kCustomerColumns;
        s.GeneratedKey = QStringLiteral("Backup_Idx");
        return s;
    }();
    return spec;
}

void TCustomerTable::Insert(TDBConnection &connection, TDBHashMap &parameter)
{
    // Both times must be in the map before the statement is built, since its text has a
    // placeholder for each of them. The caller finds them in the map afterwards.
    MasterTableSql::NowIfAbsent(parameter, QStringLiteral("Modify_Time"));
    MasterTableSql::NowIfAbsent(parameter, QStringLiteral("Reg_Time"));
    QueryRunner::Exec(connection, insertSql(Spec(), 0, parameter, false), parameter);
    // Read straight after the insert, before anything else can insert on this connection, and put
    // into the map before the journal so that the entry carries the customer's number.
    parameter.Add(QStringLiteral("Id"), connection.GetLastIncrementValue());
    TableShape::Journal(connection, Spec(), JobCode::Insert, parameter);
}

TBulkInsert TCustomerTable::BulkInsert(TDBConnection &connection)
{
    // The values Insert writes: the number and the optional texts null where the row lacks them,
    // the withdrawal and last visit read as date-times, every other column one the row must name.
    QList<TBulkColumn> columns;
    // This repeats the choices of insertValue for a row-by-row bulk job, so a change to how a
    // column is written has to be made in both places.
    for (const TTableColumn &column : kCustomerColumns) {
        const QString &name = column.Name;
        if (name == QLatin1String("Id") || kOptionalText.contains(name))
            columns.append({name});
        else if (kDatetimeColumns.contains(name))
            columns.append({name, QStringLiteral("datetime(?)")});
        else
            columns.append({name, QStringLiteral("?"), false, true});
    }
    // Modify_Time and Reg_Time are named apart as the two columns that Insert fills in when they
    // are missing.
    return TBulkInsert(connection, Spec().Table, columns, Spec().TableDiv, QStringLiteral("Id"),
                       {QStringLiteral("Modify_Time"), QStringLiteral("Reg_Time")});
}

void TCustomerTable::Update(TDBConnection &connection, TDBHashMap &parameter)
{
    // Done before the shape is worked out, so that the bit of Modify_Time is set and the column is
    // written.
    MasterTableSql::NowIfAbsent(parameter, QStringLiteral("Modify_Time"));
    // The text depends only on which columns the map holds and whether its Out_Time is null:
    // made once for each such shape, as every operation that moves a customer's counters
    // updates the same few columns.
    static const QHash<QString, int> places = [] {
        QHash<QString, int> byName;
        // For example Id gets place 0, Out_Time 25, Balance 29, Modify_Time 35 and Modify_Id 36.
        for (int c = 0; c < kCustomerColumns.size(); ++c)
            byName.insert(kCustomerColumns[c].Name, c);
        return byName;
    }();
    static const int outTime = places.value(QStringLiteral("Out_Time"));
    // A bit for each of the 37 columns by its place, the last bit for a null Out_Time.
    quint64 shape = 0;
    // Keys that are no customer column are passed over, so the map may carry other values. A map
    // with Id, Balance, Modify_Time and Modify_Id gives 2^0 + 2^29 + 2^35 + 2^36, and a text that
    // sets Balance and the two Modify columns for that Id.
    for (const QString &key : parameter.Keys()) {
        const int place = places.value(key, -1);
        if (place >= 0)
            shape |= quint64(1) << place;
    }
    // A null Out_Time needs a text of its own, with the word null in place of a placeholder, and
    // so a shape of its own. Bit 63 is free for this only while the list has fewer than 64
    // columns.
    if ((shape & (quint64(1) << outTime)) && !parameter.HasValue(QStringLiteral("Out_Time")))
        shape |= quint64(1) << 63;
    // One bit for each column allows far more shapes than could be kept, so the memo is bounded,
    // unlike the one in Select, which has room for every shape.
    static BoundedMemo<quint64, QString> texts(256);
    const QString sql = texts.Get(shape, [&] {
        QString text = FormatSql(QStringLiteral(" Update Tb_Customer"));
        for (int c = 0; c < kCustomerColumns.size(); ++c) {
            const QString &name = kCustomerColumns[c].Name;
            // Id is the key of the row and is never set. Modify_Id is written after the loop
            // whatever the shape, so writing it here as well would set it twice.
            if (name == QLatin1String("Id") || name == QLatin1String("Modify_Id") || !(shape & (quint64(1) << c)))
                continue;
            // Checked before the datetime branch, which would otherwise take Out_Time and ask for
            // a value that is not bound.
            if (c == outTime && (shape & (quint64(1) << 63)))
                text += FormatSql(QStringLiteral("   #Set ,Out_Time = null"));
            else if (name == QLatin1String("Reg_Time") || kDatetimeColumns.contains(name))
                text += FormatSql(QStringLiteral("   #Set ,%1 = datetime(:%1)").arg(name));
            else
                text += FormatSql(QStringLiteral("   #Set ,%1 = :%1").arg(name));
        }
        text += FormatSql(QStringLiteral("   #Set ,Modify_Id = :Modify_Id"));
        // Bit 0 is Id. A map without it gives a statement with no condition, which changes every
        // customer.
        if (shape & 1)
            text += FormatSql(QStringLiteral("   #And Id = :Id"));
        return text;
    });
    // The null Out_Time is already written in the text, so it is left out of the bound values. The
    // journal below gets the map itself, where the null still tells that the time was cleared.
    QueryRunner::Exec(connection, sql, parameter.WithoutNulls());
    TableShape::Journal(connection, Spec(), JobCode::Update, parameter);
}

// Looks for the text in two places: first by the key list itself in a small store of this thread,
// then by shape in the memo common to all threads. Both work because values are always bound, so
// equal keys mean an equal text.
TDBHashMapList TCustomerTable::Select(TDBConnection &connection, const TDBHashMap &parameter)
{
    // The text of a key list this thread selected by lately, as the screen opening on a customer
    // sends one list each time.
    thread_local TKeyListTexts<4> shaped;
    const std::shared_ptr<const TDBHashMapKeys> &keyList = parameter.KeyList();
    // A hit skips the eleven key lookups and the memo.
    if (const QString *known = shaped.Find(keyList))
        return QueryRunner::Rows(connection, *known, parameter);
    // The text depends only on which of these keys the map has: made once for each such shape.
    static const std::array<QString, 11> shapeKeys{
        QStringLiteral("Id"),           QStringLiteral("Status"),        QStringLiteral("In_Amt"),
        QStringLiteral("Out_Amt"),      QStringLiteral("Name"),          QStringLiteral("Customer_Type"),
        QStringLiteral("Min_Date"),     QStringLiteral("Max_Date"),      QStringLiteral("Sms_RecvAgree"),
        QStringLiteral("Adv_RecvAgree"), QStringLiteral("Limit")};
    quint32 shape = 0;
    // Bit k stands for shapeKeys[k], and the numbers given to has() below are these same places,
    // so a new key belongs at the end. A map with Name and Limit gives 2^4 + 2^10 = 1040.
    for (size_t k = 0; k < shapeKeys.size(); ++k) {
        if (parameter.ContainsKey(shapeKeys[k]))
            shape |= quint32(1) << k;
    }
    const auto has = [shape](int k) { return (shape & (quint32(1) << k)) != 0; };
    const auto build = [&] {
        // The outer join keeps customers whose type has no row. The conditions name the alias a
        // because both tables have columns such as Name.
        QString sql = MasterTableSql::Lines({QStringLiteral(" Select a.*, b.*"), QStringLiteral("   From Tb_Customer a"),
                                             QStringLiteral("        Left Outer Join Tb_Customer_Type b"),
                                             QStringLiteral("                     On a.Customer_Type = b.Idx")});
        if (has(0))
            sql += FormatSql(QStringLiteral("   #And a.Id = :Id"));
        if (has(1))
            sql += FormatSql(QStringLiteral("   #And a.Status = :Status"));
        // With both limits a customer needs to reach only one of them: for In_Amt 1000 and Out_Amt
        // 500, one with 0 and 700 is found. Two separate conditions would demand both.
        if (has(2) && has(3))
            sql += FormatSql(QStringLiteral("   #And (a.In_Amt >= :In_Amt Or a.Out_Amt >= :Out_Amt)"));
        else if (has(2))
            sql += FormatSql(QStringLiteral("   #And a.In_Amt >= :In_Amt"));
        else if (has(3))
            sql += FormatSql(QStringLiteral("   #And a.Out_Amt >= :Out_Amt"));
        // No wildcards are added here, so the caller puts any % into the value of Name.
        if (has(4))
            sql += FormatSql(QStringLiteral("   #And a.Name like :Name"));
        if (has(5))
            sql += FormatSql(QStringLiteral("   #And a.Customer_Type = :Customer_Type"));
        // A customer with no Last_VisitTime drops out as soon as either date is given, as a
        // comparison with null is never true.
        if (has(6))
            sql += FormatSql(QStringLiteral("   #And a.Last_VisitTime >= datetime(:Min_Date)"));
        if (has(7))
            sql += FormatSql(QStringLiteral("   #And a.Last_VisitTime <= datetime(:Max_Date)"));
        if (has(8))
            sql += FormatSql(QStringLiteral("   #And a.Sms_RecvAgree = :Sms_RecvAgree"));
        if (has(9))
            sql += FormatSql(QStringLiteral("   #And a.Adv_RecvAgree = :Adv_RecvAgree"));
        // A fixed order by the customer number lets pages taken with Limit and Offset follow one
        // another.
        sql += FormatSql(QStringLiteral("  Order by a.Id"));
        // Limit alone switches paging on, so a map that has it must hold Offset too.
        if (has(10))
            sql += MasterTableSql::Lines({QStringLiteral("  Limit :Limit"), QStringLiteral("  Offset :Offset")});
        return sql;
    };
    // 2^11 shapes at most, every one kept.
    static BoundedMemo<quint32, QString> texts(1 << 11);
    const QString text = texts.Get(shape, build);
    // Kept under this key list, so that the next call with the same list is answered at the top.
    shaped.Keep(keyList, text);
    return QueryRunner::Rows(connection, text, parameter);
}

double TCustomerTable::SelectDicountRate(TDBConnection &connection, const TDBHashMap &parameter)
{
    // Id must be in the map, as the condition is always part of the text.
    const TDBHashMapList rows = QueryRunner::Rows(
        connection,
        MasterTableSql::Lines({QStringLiteral(" Select Discount_Rate"), QStringLiteral("   From Tb_Customer"),
                               QStringLiteral("  Where Id = :Id")}),
        parameter);
    // Stays 0 when no row comes back. As Id is the key, the loop runs once at most.
    double rate = 0;
    for (const TDBHashMap &row : rows)
        rate = row.GetDoubleDef(QStringLiteral("Discount_Rate"), 0);
    return rate;
}

// Copies rows as they now stand in Tb_Customer, inside the database, so it has to run before the
// change it is meant to precede. The map must hold Backup_Id; Backup_Time is filled in if absent.
void TCustomerTable::Backup(TDBConnection &connection, TDBHashMap &parameter)
{
    MasterTableSql::NowIfAbsent(parameter, QStringLiteral("Backup_Time"));
    // Of one customer or of all: two texts, each made once.
    static const QString all = MasterTableSql::Lines(
        {QStringLiteral(" Insert"), QStringLiteral("   Into Tb_Customer_Backup"), QStringLiteral(" Select null"),
         QStringLiteral("        ,datetime(:Backup_Time)"), QStringLiteral("        ,:Backup_Id"), QStringLiteral("        ,*"),
         QStringLiteral("   From Tb_Customer")});
    // The star copies by position, so Tb_Customer_Backup must have its three own columns first and
    // then those of Tb_Customer in the same order. A column added to one table has to be added to
    // the other at the matching place.
    static const QString one = all + FormatSql(QStringLiteral("   #And Id = :Id"));
    // Without an Id the whole register is copied.
    QueryRunner::Exec(connection, parameter.ContainsKey(QStringLiteral("Id")) ? one : all, parameter);
    // After a copy of many rows this is the number of the last one only.
    RowKeys::AddShared(parameter, QStringLiteral("Backup_Idx"), connection.GetLastIncrementValue());
    TableShape::Journal(connection, BackupSpec(), JobCode::Insert, parameter);
}

// Unlike Backup, this writes the values of the map and not those of the stored customer. The 3
// counts the backup table's own columns, and a missing Reg_Time or Modify_Time is taken from the
// database's clock.
void TCustomerTable::InsertBackup(TDBConnection &connection, TDBHashMap &parameter)
{
    QueryRunner::Exec(connection, insertSql(BackupSpec(), 3, parameter, true), parameter);
    parameter.Add(QStringLiteral("Backup_Idx"), connection.GetLastIncrementValue());
    TableShape::Journal(connection, BackupSpec(), JobCode::Insert, parameter);
}

// Goes by the backup spec, so the three backup columns are read along with the customer's.
void TCustomerTable::JsonToMapBackup(const QJsonObject &row, TDBHashMap &map)
{
    TableShape::JsonToMap(BackupSpec(), row, map);
}

namespace {

// The older customers' phones (of orders 1 to 6), agreements and visits, one row per customer.
QString oldPhones()
{
    QString sql = FormatSql(QStringLiteral("            Select CUST_NO"));
    // The place in this array plus one is the older order number, so order 3 becomes Tel_No02.
    const char *phones[] = {"Phone_No", "Tel_No01", "Tel_No02", "Tel_No03", "Tel_No04", "Tel_No05"};
    // Turns phone rows into columns. A Case without Else gives null for the other orders and Max
    // ignores nulls, so the one matching number remains; if two rows share an order, the greater
    // one wins. Orders outside 1 to 6 are not taken.
    for (int i = 0; i < 6; ++i)
        sql += FormatSql(QStringLiteral("                  ,Max(Case When CUST_PHONE_ORDER_NO = %1 Then CUST_PHONE_NUMBER End) as %2")
                             .arg(i + 1)
                             .arg(QLatin1String(phones[i])));
    return sql + MasterTableSql::Lines({QStringLiteral("              From TB_CUST_PHONE"),
                                        QStringLiteral("             Where CUST_PHONE_USE_YN = 'Y'"),
                                        QStringLiteral("             Group by CUST_NO")});
}

QString oldAgreements()
{
    // The same turning of rows into columns as for the phones: an agreement the customer has no
    // row for comes out null.
    return MasterTableSql::Lines({QStringLiteral("            Select CUST_NO"),
                                  QStringLiteral("                  ,Max(Case When CUST_AGREE_CD = 'A000100001' Then CUST_AGREE_YN End) as Sms_Yn"),
                                  QStringLiteral("                  ,Max(Case When CUST_AGREE_CD = 'A000100002' Then CUST_AGREE_YN End) as Adv_Yn"),
                                  QStringLiteral("              From TB_CUST_AGREE"), QStringLiteral("             Where CUST_AGREE_USE_YN = 'Y'"),
                                  QStringLiteral("             Group by CUST_NO")});
}

QString oldVisits()
{
    // A customer without visits has no row here, so the outer joins give a null Visit_Count and
    // not 0.
    return MasterTableSql::Lines({QStringLiteral("            Select CUST_NO, Count(*) as Visit_Count From TB_CUST_HIST"),
                                  QStringLiteral("             Where CUST_HIST_USE_YN = 'Y' Group by CUST_NO")});
}

// The detail and money rows in use beside the customer, and the live customers.
const QString kOldDetailAndMoney = MasterTableSql::Lines({
    QStringLiteral("        Left Outer Join TB_CUST_DETAIL d"),
    QStringLiteral("                     On d.CUST_NO = a.CUST_NO And d.CUST_DETAIL_USE_YN = 'Y'"),
    QStringLiteral("        Left Outer Join TB_CUST_MONEY e"),
    QStringLiteral("                     On e.CUST_NO = a.CUST_NO And e.CUST_MONEY_USE_YN = 'Y'")});
// Only the customer's own flag stands in the Where. The flags of detail and money stand in their
// On conditions, because here they would drop every customer that lacks such a row. Both ways of
// reading the register use this piece, so they pick the same customers.
const QString kOldLive = FormatSql(QStringLiteral("  Where a.CUST_USE_YN = 'Y'"));
// The order of the rows ends in the rows themselves, so that pages neither skip nor repeat one.
const QString kOldOrder = FormatSql(QStringLiteral("  Order by a.CUST_NO, a.rowid, d.rowid, e.rowid"));

// Every live customer with its phones, agreements, detail, money and visits.
QString oldCustomers()
{
    // The joined tables repeat CUST_NO (null where they have no row): the customer's own
    // number comes under a name of its own.
    return MasterTableSql::Lines({QStringLiteral(" Select *"), QStringLiteral("       ,a.CUST_NO as Own_Cust_No"),
                                  QStringLiteral("   From TB_CUST a"), QStringLiteral("        Left Outer Join (")})
           + oldPhones() + FormatSql(QStringLiteral("             ) b On b.CUST_NO = a.CUST_NO"))
           + FormatSql(QStringLiteral("        Left Outer Join (")) + oldAgreements()
           + FormatSql(QStringLiteral("             ) c On c.CUST_NO = a.CUST_NO")) + kOldDetailAndMoney
           + FormatSql(QStringLiteral("        Left Outer Join (")) + oldVisits()
           + FormatSql(QStringLiteral("             ) f On f.CUST_NO = a.CUST_NO")) + kOldLive + kOldOrder;
}

// The temporary tables of the paged read: the phones, agreements and visits once for the whole
// register, each found by its customer's number through an index, and the order, the places of
// each customer's rows numbered in the order of the read.
const char *const kOldSummaries[][2] = {{"Conv_Cust_Phones", "b"}, {"Conv_Cust_Agrees", "c"}, {"Conv_Cust_Visits", "f"}};

} // namespace

TDBHashMapList TCustomerTable::TolviaCustSelect(TDBConnection &connection)
{
    // The whole register comes back in one list, held in memory at once; the paged read below
    // avoids that.
    return TOldTolviaConnection::SelectOld(connection, oldCustomers());
}

// Prepares the paged read in three steps: the summaries, their indexes, then one row of places for
// each row to be read. The pages fetch TB_CUST, TB_CUST_DETAIL and TB_CUST_MONEY by these places,
// so the older file must not change until the last page is read.
int TCustomerTable::TolviaCustOrder(TDBConnection &connection)
{
    // Tables left on this connection by an earlier run would make the Create statements fail.
    TolviaCustOrderDrop(connection);
    // In the order of kOldSummaries, since the loop pairs the two by index.
    const QString summaries[] = {oldPhones(), oldAgreements(), oldVisits()};
    for (int i = 0; i < 3; ++i) {
        const QString table = QString::fromLatin1(kOldSummaries[i][0]);
        // Made as the select's columns, so that they compare with the customer's number as the
        // older tables' own columns do.
        QueryRunner::Exec(connection, FormatSql(QStringLiteral(" Create Temp Table %1 As").arg(table)) + summaries[i]);
        // The index lets the join below find each customer's summary row without running through
        // the whole table for every customer.
        QueryRunner::Exec(connection, FormatSql(QStringLiteral(" Create Index temp.Ix_%1 On %1 (CUST_NO)").arg(table)));
    }
    // Only row numbers are stored, which keeps the table small. A part the customer does not have
    // is stored as null.
    QString sql = MasterTableSql::Lines({QStringLiteral(" Create Temp Table Conv_Cust_Order As"),
                                         QStringLiteral(" Select a.rowid as Cust_Row, b.rowid as Phone_Row, c.rowid as Agree_Row,"),
                                         QStringLiteral("        d.rowid as Detail_Row, e.rowid as Money_Row, f.rowid as Visit_Row"),
                                         QStringLiteral("   From TB_CUST a")});
    // The aliases b, c and f must match those in the select above; d and e come from the shared
    // detail and money piece.
    for (const auto &[table, alias] : kOldSummaries)
        sql += FormatSql(QStringLiteral("        Left Outer Join temp.%1 %2 On %2.CUST_NO = a.CUST_NO")
                             .arg(QLatin1String(table), QLatin1String(alias)));
    // The rows go into the new table in sorted order and are numbered 1, 2, 3 and so on as they
    // arrive. The paged read relies on these numbers having no gaps.
    QueryRunner::Exec(connection, sql + kOldDetailAndMoney + kOldLive + kOldOrder);
    // Counts rows, not customers: one with two money rows in use counts twice.
    return int(variantText::toInt(QueryRunner::Scalar(connection, FormatSql(QStringLiteral(" Select Count(*) From temp.Conv_Cust_Order")))));
}

// The map must hold Offset and Limit. The offset is compared with the row number, so the database
// goes straight to the page without stepping over earlier rows: Offset 200 and Limit 100 read rows
// 201 to 300. A null place matches no row, so the columns of that part come out null.
TDBHashMapList TCustomerTable::TolviaCustSelect(TDBConnection &connection, const TDBHashMap &parameter)
{
    // Every row of the order is one customer row, all of its parts found by their places.
    static const QString sql = MasterTableSql::Lines({
        QStringLiteral(" Select a.*, b.*, c.*, d.*, e.*, f.*"), QStringLiteral("       ,a.CUST_NO as Own_Cust_No"),
        QStringLiteral("   From temp.Conv_Cust_Order p"), QStringLiteral("        Inner Join TB_CUST a On a.rowid = p.Cust_Row"),
        QStringLiteral("        Left Outer Join temp.Conv_Cust_Phones b On b.rowid = p.Phone_Row"),
        QStringLiteral("        Left Outer Join temp.Conv_Cust_Agrees c On c.rowid = p.Agree_Row"),
        QStringLiteral("        Left Outer Join TB_CUST_DETAIL d On d.rowid = p.Detail_Row"),
        QStringLiteral("        Left Outer Join TB_CUST_MONEY e On e.rowid = p.Money_Row"),
        QStringLiteral("        Left Outer Join temp.Conv_Cust_Visits f On f.rowid = p.Visit_Row"),
        QStringLiteral("  Where p.rowid > :Offset"), QStringLiteral("  Order by p.rowid"), QStringLiteral("  Limit :Limit")});
    return QueryRunner::Rows(connection, sql, parameter);
}

// Can be called at any time, even before the tables exist, as TolviaCustOrder does. Each index
// goes with its table.
void TCustomerTable::TolviaCustOrderDrop(TDBConnection &connection)
{
    QueryRunner::Exec(connection, FormatSql(QStringLiteral(" Drop Table If Exists temp.Conv_Cust_Order")));
    for (const auto &summary : kOldSummaries)
        QueryRunner::Exec(connection, FormatSql(QStringLiteral(" Drop Table If Exists temp.%1").arg(QLatin1String(summary[0]))));
}

TDBHashMapList TCustomerTable::TolviaCusAgreeSelect(TDBConnection &connection, const TDBHashMap &parameter)
{
    return oldCustomerTable(connection, QStringLiteral("TB_CUST_AGREE"), QStringLiteral("CUST_AGREE_USE_YN"), parameter, {});
}

TDBHashMapList TCustomerTable::TolviaCustDetailSelect(TDBConnection &connection, const TDBHashMap &parameter)
{
    return oldCustomerTable(connection, QStringLiteral("TB_CUST_DETAIL"), QStringLiteral("CUST_DETAIL_USE_YN"), parameter, {});
}

TDBHashMapList TCustomerTable::TolviaCustMoneySelect(TDBConnection &connection, const TDBHashMap &parameter)
{
    return oldCustomerTable(connection, QStringLiteral("TB_CUST_MONEY"), QStringLiteral("CUST_MONEY_USE_YN"), parameter, {});
}

TDBHashMapList TCustomerTable::TolviaCustPhoneSelect(TDBConnection &connection, const TDBHashMap &parameter)
{
    // Sorted by phone order alone, so a read without CUST_NO gives the first phones of all
    // customers, then the second ones, and not customer by customer.
    return oldCustomerTable(connection, QStringLiteral("TB_CUST_PHONE"), QStringLiteral("CUST_PHONE_USE_YN"), parameter,
                            QStringLiteral("CUST_PHONE_ORDER_NO"));
}
