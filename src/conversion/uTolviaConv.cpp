/*
 * Moves a shop's older data into its new tables, one routine per table, and then recomputes the
 * amounts and counts kept with the customers. A short table is read whole and then written by
 * convert, replaceAll or replacePerRow; a long one is paged by forEachPage, or converted by
 * statements in inRuns, under convertAttached. Each routine runs in a transaction of its own and
 * answers false once its failure has been shown. Later steps need the new keys that earlier ones
 * gave, so receptions, garments, service lines and payments must run in that order, which the list
 * of ConvertAllSteps gives.
 */
#include "uTolviaConv.h"

#include "uCustomerConvRows.h"
#include "uOldRowReader.h"
#include "uPaymentConvRows.h"

#include "devices/uSingleRowTable.h"
#include "foundation/uDBConnection.h"
#include "foundation/uErrorCode.h"
#include "foundation/uFunctionPhone.h"
#include "foundation/uFunctionText.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uOldTolviaConnection.h"
#include "foundation/uOutsideNumber.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uSecretBox.h"
#include "foundation/uSyncDataTable.h"
#include "foundation/uTagNumber.h"
#include "foundation/uWriteTransaction.h"
#include "tables/master/uBrandTable.h"
#include "tables/master/uCidInfoTable.h"
#include "tables/master/uColorTable.h"
#include "tables/master/uCustomerTable.h"
#include "tables/master/uCustomerTypeTable.h"
#include "tables/master/uEventDetailTable.h"
#include "tables/master/uEventTable.h"
#include "tables/master/uGoodGroupTable.h"
#include "tables/master/uGoodTable.h"
#include "tables/master/uHotKeyTable.h"
#include "tables/master/uMsgConfigTable.h"
#include "tables/master/uMsgTemplateTable.h"
#include "tables/master/uPatternTable.h"
#include "tables/master/uRemarkTable.h"
#include "tables/master/uRepairChargeTable.h"
#include "tables/master/uServiceRateTable.h"
#include "tables/master/uSystemConfigTable.h"
#include "tables/master/uTagColorTable.h"
#include "tables/master/uTechnicalChargeTable.h"
#include "tables/master/uTieGroupTable.h"
#include "tables/master/uTieListTable.h"
#include "tables/master/uUserTable.h"
#include "tables/master/uUserTagInfoTable.h"
#include "tables/orders/uCidLogTable.h"
#include "tables/orders/uDeliveryInfoTable.h"
#include "tables/orders/uLaundryClaimTable.h"
#include "tables/orders/uLaundryGoodTable.h"
#include "tables/orders/uLaundryImageTable.h"
#include "tables/orders/uLaundryProcTable.h"
#include "tables/orders/uLaundryTable.h"
#include "tables/orders/uPaymentDetailTable.h"
#include "tables/orders/uPaymentTable.h"
#include "tables/orders/uVanLogTable.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <functional>

namespace {

// The unit name under which the routines here show failures and write their log lines;
// SafeBoxStartConv passes a name of its own.
const QString kUnit = QStringLiteral("TTolviaConv");

using TRead = std::function<TDBHashMapList(TDBConnection &)>;
using TWrite = std::function<void(TDBConnection &, const TDBHashMapList &)>;

// Shows a failure once the transaction has ended: a missing older file in its own words, any
// other failure as error code 1; both logged under the unit and the routine's literal.
// Older rows the new table cannot hold as they are (two rows under one key): the message names them.
class TOldRowsError : public TolviaError
{
public:
    using TolviaError::TolviaError;
};

// Chooses the message by the type of the exception: the two types that carry a text for the user
// show it as it stands, and anything else shows the general code, with the exception handed along.
// A plain TolviaError from a row's getter therefore does not show its own words, so a step that
// wants its rows named must throw TOldRowsError.
void reportFailure(const QString &unit, const QString &literal, const std::exception &e)
{
    if (auto *old = dynamic_cast<const TOldDatabaseError *>(&e))
        ShowErrorMessage(old->message(), unit, literal, 0, e);
    else if (auto *rows = dynamic_cast<const TOldRowsError *>(&e))
        ShowErrorMessage(rows->message(), unit, literal, 0, e);
    else
        ShowErrorCode(ErrorCode::Failed, unit, literal, 0, e);
}

// The frame of every routine: read (the older file attached for the read only), then the writes
// in one transaction. Nothing is shown while the transaction is open.
bool convert(const QString &unit, const QString &literal, const TRead &read, const TWrite &write)
{
    // The connection is declared inside the try block, so it is already destroyed when the handler
    // runs and the failure is shown.
    try {
        TDBConnection connection;
        connection.DBOpen();
        // The rows are held in memory before the first write, so a read that fails ends the
        // routine before its transaction opens. A step without older rows passes an empty TRead,
        // and its write gets an empty list.
        const TDBHashMapList rows = read ? read(connection) : TDBHashMapList();
        WriteTransaction::Write(connection, [&] {
            write(connection, rows);
            return true;
        }, unit, literal);
        return true;
    } catch (const std::exception &e) {
        reportFailure(unit, literal, e);
        return false;
    }
}

// Writes the older rows in batches on the connection's worker, so that a long table goes without
// a hand-over per statement: each batch takes older rows until `write` has converted `size` of
// them (it answers false for a row it skips). Between batches, back on the caller's thread,
// `done` hears how many rows are converted so far.
void inBatches(TDBConnection &c, const TDBHashMapList &rows, const std::function<bool(const TDBHashMap &)> &write,
               const std::function<void(int)> &done = {}, int size = 100)
{
    // Both counters span the batches: next is the older row to take, converted the number of rows
    // written so far. With 250 rows, none skipped, the batches end at 100, 200 and 250, and done
    // hears these three numbers.
    qsizetype next = 0;
    int converted = 0;
    while (next < rows.size()) {
        const int before = converted;
        // Skipped rows use up older rows but not the batch: with 30 skipped, a batch of 100 takes
        // 130 of them. The end of the list is therefore tested inside the batch too. The lambda
        // changes next and converted by reference, and they are read again after RunBatch returns.
        c.RunBatch([&] {
            for (int inBatch = 0; inBatch < size && next < rows.size();)
                if (write(rows[next++])) {
                    ++inBatch;
                    ++converted;
                }
        });
        // A batch that met nothing but skipped rows has no new count to tell.
        if (done && converted != before)
            done(converted);
    }
}

} // namespace

QString ConvProgressText(const QString &subject, int total, int done)
{
    // The numbers are put into the template before the subject is joined to it, so a percent sign
    // in a subject is left alone. The doubled backslash leaves a backslash and an n in the text,
    // not a line break; the box gets them as they are.
    return subject + QStringLiteral(" 이관중입니다.\\n잠시만 기다려주시기 바랍니다.[총건수:%1, 처리건수:%2]").arg(total).arg(done);
}

namespace {
int gPageSize = 50000;
}

int ConvPageSize() { return gPageSize; }
// A size below 1 becomes 1: with a page of 0 rows the first read would come back empty, and
// forEachPage would end as if the table had none.
void SetConvPageSize(int rows) { gPageSize = qMax(1, rows); }

namespace {

// Counts a long step's rows and puts its progress text in the busy box every `every` rows.
class TConvProgress
{
public:
    // The number given as every is a divisor in AdvanceTo and must not be 0; it also sets the
    // batch length in forEachPage and the run length in inRuns.
    TConvProgress(QString subject, int total, int every = 100) : m_subject(std::move(subject)), m_total(total), m_every(every) {}
    void Step() { AdvanceTo(m_done + 1); }
    // The rows done so far, told once for every `every` rows reached on the way.
    void AdvanceTo(int done)
    {
        // Starts at the first multiple of m_every past the rows done: from 250 to 430 with steps
        // of 100 the box shows 300 and 400. A move that reaches no multiple shows nothing, so the
        // final count of a table is shown only when it is one.
        for (int shown = (m_done / m_every + 1) * m_every; shown <= done; shown += m_every)
            ShowIngBox(ConvProgressText(m_subject, m_total, shown));
        // The exact count is kept, not the last one shown, so that 430 goes on to 500 next.
        m_done = done;
    }
    int Done() const { return m_done; }
    int Every() const { return m_every; }

private:
    QString m_subject;
    int m_total;
    int m_every;
    int m_done = 0;
};

// The frame of the steps that read the older file while they write: attached for the whole run,
// one transaction over every page, detached after the commit or the rollback. `prepare` runs
// before the transaction, with the older file attached.
bool convertAttached(const QString &literal, const std::function<void(TDBConnection &)> &work,
                     const std::function<void(TDBConnection &)> &prepare = {})
{
    try {
        TDBConnection connection;
        connection.DBOpen();
        TOldTolviaConnection::AttachDB(connection);
        // Detaches on the way out by either path. It is declared after the connection, so it is
        // destroyed first, while the connection still lives, and after WriteTransaction::Write has
        // returned or thrown. If AttachDB itself raises, there is no Detacher yet and no detach is
        // tried.
        struct Detacher {
            TDBConnection &connection;
            ~Detacher() { TOldTolviaConnection::DetachDB(connection); }
        } detacher{connection};
        // What prepare writes lies outside the transaction and stays when the step fails later;
        // CidLog relies on this for its link table.
        if (prepare)
            prepare(connection);
        WriteTransaction::Write(connection, [&] {
            work(connection);
            return true;
        }, kUnit, literal);
        return true;
    } catch (const std::exception &e) {
        reportFailure(kUnit, literal, e);
        return false;
    }
}

// The indexes of a table a step fills from empty, set aside while it writes its rows and made
// again from their own definitions at its end: a sort per index, where keeping ten indexes of a
// hundred thousand garments row by row cost more than the rows themselves. Only for a step that
// reads nothing of the table meanwhile. Inside the step's transaction: a failure brings them
// back with the rollback.
class TIndexesSetAside
{
public:
    TIndexesSetAside(TDBConnection &c, const QString &table) : m_connection(c)
    {
        // The definitions are read before the first drop. Indexes that SQLite makes itself for a
        // primary key or a unique column have no sql text and cannot be dropped, so the query
        // leaves them out, and they go on being kept row by row.
        const TDBHashMapList indexes = QueryRunner::Rows(
            c, QStringLiteral("Select name, sql From main.sqlite_master Where type = 'index' And sql Is Not Null"
                              " And tbl_name = :Table Collate NoCase Order by name"),
            {{QStringLiteral("Table"), table}});
        for (const TDBHashMap &index : indexes) {
            m_definitions << index.GetString(QStringLiteral("sql"));
            // The name is quoted, and a quote inside it doubled, so that it stays one identifier:
            // a"b is written "a""b".
            QueryRunner::Exec(c, QStringLiteral("Drop Index main.\"%1\"").arg(index.GetString(QStringLiteral("name")).replace(u'"', QStringLiteral("\"\""))));
        }
    }

    // There is no destructor that calls this: a step that succeeds must call it before its work
    // returns, or the commit would leave the table without its indexes. A step that throws need
    // not, as the rollback undoes the drops. The list is emptied at the end, so a second call does
    // nothing.
    void Restore()
    {
        for (const QString &definition : std::as_const(m_definitions))
            QueryRunner::Exec(m_connection, definition);
        m_definitions.clear();
    }

private:
    TDBConnection &m_connection;
    QStringList m_definitions;
};

// Reads the older rows a page at a time (Limit/Offset over an order that ends in the old keys)
// and writes each page with `inBatches`, runs of as many converted rows as the progress tells
// at once (100 without a progress); only one page is held at a time.
void forEachPage(TDBConnection &c, const std::function<TDBHashMapList(const TDBHashMap &)> &readPage,
                 const std::function<bool(const TDBHashMap &)> &write, TConvProgress *progress,
                 const TDBHashMap &filter = {}, int pageSize = gPageSize)
{
    // One read more than the pages is made, since the loop ends at an empty page: 120 rows in
    // pages of 50 are read as 50, 50, 20 and 0. The default page size is looked up at each call,
    // so a SetConvPageSize before a step counts for it.
    qint64 offset = 0;
    for (;;) {
        // Made anew from the filter for each page, so that the Limit and Offset of the page before
        // are not in it.
        TDBHashMap request = filter;
        request.Add(QStringLiteral("Limit"), pageSize);
        request.Add(QStringLiteral("Offset"), offset);
        const TDBHashMapList page = readPage(request);
        if (page.isEmpty())
            return;
        // Moves by the rows read, not by the rows converted: skipped rows must be passed over as
        // well, or they would be read again on the next page.
        offset += page.size();
        // inBatches counts from 0 on each page, so the count reached before the page is added to
        // what it tells. Rows for which write answered false are not in that count.
        const int before = progress ? progress->Done() : 0;
        inBatches(c, page, write, [&](int converted) {
            if (progress)
                progress->AdvanceTo(before + converted);
        }, progress ? progress->Every() : 100);
    }
}

// Converts `total` rows by a statement per run of positions (after, upTo], on the connection's
// worker, the progress told after each run; a run is as many rows as a hundred progress steps,
// a few hundredths of a second of work.
void inRuns(TDBConnection &c, qint64 total, TConvProgress &progress, const std::function<void(qint64, qint64)> &convert,
            bool told = true)
{
    // With the usual step of 100 a run is 10000 rows: 25000 rows go as (0, 10000], (10000, 20000]
    // and (20000, 25000]. A total of 0 makes no run.
    const qint64 run = qint64(progress.Every()) * 100;
    for (qint64 done = 0; done < total;) {
        const qint64 upTo = qMin(done + run, total);
        // The range is open at its lower end, so the end of one run can be the start of the next
        // without converting a row twice.
        c.RunBatch([&] { convert(done, upTo); });
        done = upTo;
        if (told)
            progress.AdvanceTo(int(done));
    }
}

// Every row of the table goes, then one insert per older row. `before` runs on the step's
// connection before the older rows are read (what the mapping needs of the shop's own tables).
template <typename Table>
bool replaceAll(const QString &literal, const std::function<TDBHashMap(const TDBHashMap &)> &map,
                const std::function<void(TDBConnection &)> &before = {})
{
    // The function given as before runs on the same connection ahead of the read, and both run
    // ahead of the transaction. The mapping comes later, so a value that before sets by reference
    // is ready for the first row, as UserTagInfo needs.
    return convert(kUnit, literal, [&before](TDBConnection &c) {
                       if (before)
                           before(c);
                       return Table::TolviaSelect(c);
                   },
                   [&](TDBConnection &c, const TDBHashMapList &rows) {
                       // An older table without rows leaves the new table empty, unlike
                       // replacePerRow, which then changes nothing.
                       Table::Delete(c, TDBHashMap());
                       // A table class whose rows its shape writes alone takes them through
                       // one prepared insert; one with an insert of its own, row by row.
                       if constexpr (requires { Table::BulkInsert(c); }) {
                           // The kind of insert is chosen when the template is compiled, by
                           // whether the table class has a BulkInsert. The mapped row is a named
                           // variable, since an insert can put the new key into the row it is
                           // given, as CidLog reads it.
                           auto insert = Table::BulkInsert(c);
                           inBatches(c, rows, [&](const TDBHashMap &old) {
                               TDBHashMap row = map(old);
                               insert.Insert(row);
                               return true;
                           });
                       } else {
                           inBatches(c, rows, [&](const TDBHashMap &old) {
                               TDBHashMap row = map(old);
                               Table::Insert(c, row);
                               return true;
                           });
                       }
                   });
}

// The one-row settings: each older row replaces the table, so the last one read stays, and
// without an older row the settings the shop has stay as they are.
template <typename Table>
bool replacePerRow(const QString &unit, const QString &literal, const std::function<TDBHashMap(const TDBHashMap &)> &map)
{
    return convert(unit, literal, [](TDBConnection &c) { return Table::TolviaSelect(c); },
                   [&](TDBConnection &c, const TDBHashMapList &rows) {
                       // With two older rows the second deletes what the first wrote, so the table
                       // ends with one row. Delete stands inside the loop so that an empty list
                       // deletes nothing.
                       for (const TDBHashMap &old : rows) {
                           Table::Delete(c, TDBHashMap());
                           TDBHashMap row = map(old);
                           Table::Insert(c, row);
                       }
                   });
}

QString key(const char *name) { return QString::fromLatin1(name); }

// An older amount a step must have: a missing or null one raises, as the row's getter does; one
// that is there but no whole number within the integer range is none.
std::optional<qint64> OldAmount(const TDBHashMap &old, const QString &column)
{
    // Keeps two failures apart: an empty cell is left to the row's getter, which ends the step,
    // while a value that cannot be read comes back as nothing and lets VanLog name the approval
    // and read on.
    const QVariant value = old.GetVariant(column);
    if (variantText::isNull(value))
        return old.GetInt(column);
    try {
        return variantText::toInt(value);
    } catch (const TolviaError &) {
        return std::nullopt;
    }
}

// The instalment months of an older card approval, kept as a text: nothing or blanks are a lump
// sum (0), up to nine digits the months; anything else is no number of months.
std::optional<qint64> InstalmentMonths(const QString &text)
{
    // "03" with blanks round it gives 3, while "12a" and "-3" give nothing, because each character
    // must be a digit.
    const QString months = text.trimmed();
    if (months.isEmpty())
        return 0;
    // Nine digits are at most 999999999, so the conversion at the end cannot overflow.
    if (months.size() > 9)
        return std::nullopt;
    // Compared with 0 to 9 directly, since QChar::isDigit would let digits of other scripts
    // through.
    for (const QChar c : months)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return months.toLongLong();
}

// The older rows of a step whose value cannot be read as a time (a day count beyond the years a
// time can have, a text of no time): each is named, the rest are still read so that the message
// names them all, and the step fails at its end with nothing kept.
class TUnreadableRows
{
public:
    // A key noted before is not listed again, so an older row that a read brings back more than
    // once is named once. The first message that is not empty is kept for the end of the final
    // text.
    void Note(const QString &row, const std::exception &e)
    {
        if (!m_rows.contains(row))
            m_rows << row;
        if (m_first.isEmpty())
            m_first = exceptionMessage(e);
    }
    // Asked by the steps before they insert: once a row is noted, the later rows are still read
    // for problems of their own but no longer written, since the step is going to fail.
    bool Any() const { return !m_rows.isEmpty(); }
    // `rows` names the older rows and their keys ("접수상품(접수번호-상품순번)"), `what` the value.
    void ThrowIfAny(const QString &rows, const QString &what, const QString &table) const;

private:
    QStringList m_rows;
    QString m_first;
};

// The day ("yyyy-MM-dd") of an older date-time, read without the round trip through the local
// time zone where its text allows (OldTimeDay).
QString dayOf(const TDBHashMap &old, const char *column)
{
    // For "2015-03-02 10:20:30" this is "2015-03-02" at once. The slower call below takes the
    // other forms and raises for one it cannot read, which CidLog catches to name the call.
    if (const std::optional<QString> day = OldTimeDay(old.GetVariant(key(column))))
        return *day;
    return old.DateTimeToString(key(column), QStringLiteral("yyyy-MM-dd"));
}

// Only a to z become capitals, as the older product compared its codes.
QString asciiUpper(const QString &text)
{
    // QString::toUpper would change letters outside a to z as well, and so could make codes equal
    // that the older product told apart. Here "s000100001" becomes "S000100001", and an é stays as
    // it is.
    QString result = text;
    for (QChar &c : result)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 'a' + 'A');
    return result;
}

// Takes "y" as well as "Y", where exactYes below takes the capital alone. SystemConfig uses this
// one, the print form and the events the other, so they are not interchangeable for a row that
// holds a small letter.
int yes(const TDBHashMap &old, const char *column) { return asciiUpper(old.GetString(key(column))) == u"Y" ? 1 : 0; }
int exactYes(const TDBHashMap &old, const char *column) { return old.GetString(key(column)) == u"Y" ? 1 : 0; }

// The list is searched from the front and the codes compared exactly, so a caller that wants small
// letters accepted passes the code through asciiUpper first, as SystemConfig does. A code outside
// the list gives otherwise and raises nothing.
template <typename T>
T codeOf(const QString &code, std::initializer_list<std::pair<const char *, T>> map, T otherwise)
{
    for (const auto &[from, to] : map)
        if (code == QLatin1String(from))
            return to;
    return otherwise;
}

// The columns of the small choice lists: number, name, order, times and who changed it.
TDBHashMap sortedListRow(const TDBHashMap &old, const char *prefix, const char *nameColumn)
{
    // The older columns differ in their prefix alone: GOOD_BRAND gives GOOD_BRAND_NO,
    // GOOD_BRAND_NAME, GOOD_BRAND_ORDER_NO and so on. The last argument is the name column of the
    // new table, such as Brand_Name. Status is written as 0, whatever the older row holds.
    const QString p = key(prefix);
    return TDBHashMap{{QStringLiteral("Idx"), old.GetInt(p + QStringLiteral("_NO"))},
                      {key(nameColumn), old.GetString(p + QStringLiteral("_NAME"))},
                      {QStringLiteral("Status"), 0},
                      {QStringLiteral("Sort_Seq"), old.GetInt(p + QStringLiteral("_ORDER_NO"))},
                      {QStringLiteral("Reg_Time"), old.DateTimeToString(p + QStringLiteral("_REG_DATE"))},
                      {QStringLiteral("Modify_Time"), old.DateTimeToString(p + QStringLiteral("_CHG_DATE"))},
                      {QStringLiteral("Modify_Id"), old.GetString(p + QStringLiteral("_CHG_ID"))}};
}

} // namespace

void TUnreadableRows::ThrowIfAny(const QString &rows, const QString &what, const QString &table) const
{
    if (m_rows.isEmpty())
        return;
    // The five texts go in by one call of arg, so a percent mark in a row name or in the first
    // message is not taken for a place to fill. Thrown inside the transaction, the error also
    // undoes the rows written before the first unreadable one.
    throw TOldRowsError(QStringLiteral("이전 자료의 %1 %2 의 %3을(를) 읽을 수 없습니다.\\n"
                                       "이전 자료의 %4을(를) 확인해 주시기 바랍니다. (%5)")
                            .arg(rows, m_rows.join(QStringLiteral(", ")), what, table, m_first));
}

bool TTolviaConv::Brand()
{
    // Brand, Pattern and Remark differ in the table, the older prefix and the name column; a
    // change to sortedListRow changes all three.
    return replaceAll<TBrandTable>(QStringLiteral("BrandConv"),
                                   [](const TDBHashMap &old) { return sortedListRow(old, "GOOD_BRAND", "Brand_Name"); });
}

bool TTolviaConv::Pattern()
{
    return replaceAll<TPatternTable>(QStringLiteral("Pattern"),
                                     [](const TDBHashMap &old) { return sortedListRow(old, "GOOD_PATTERN", "Pattern_Name"); });
}

bool TTolviaConv::Remark()
{
    return replaceAll<TRemarkTable>(QStringLiteral("Remark"),
                                    [](const TDBHashMap &old) { return sortedListRow(old, "GOOD_REMARK", "Remark_Name"); });
}

namespace {

// The older process codes and the service codes of the new price list; any other code has none.
QVariant serviceOfProcess(const QString &processCode)
{
    // The codes are compared exactly. The result is a text, so the leading zero stays: S000300003
    // gives "02". A null result is stored as no service, and Good, TielList and EventDetail count
    // such rows for their log lines.
    static const char *const codes[][2] = {{"S000300001", "00"}, {"S000300002", "01"}, {"S000300003", "02"},
                                           {"S000300004", "03"}, {"S000300005", "04"}};
    for (const auto &code : codes)
        if (processCode == QLatin1String(code[0]))
            return QString::fromLatin1(code[1]);
    return QVariant();
}

// The names of the pivoted amounts AMT<grade><service>, grades from 0 and services from 1.
QStringList amountNames(int lastGrade, int lastService)
{
    // amountNames(3, 3) gives the twelve names AMT01, AMT02, AMT03, AMT11 and so on to AMT33;
    // amountNames(5, 5), which Good uses, gives thirty, these twelve among them.
    QStringList names;
    for (int grade = 0; grade <= lastGrade; ++grade)
        for (int service = 1; service <= lastService; ++service)
            names << QStringLiteral("AMT%1%2").arg(grade).arg(service);
    return names;
}

// A goods row of the older file with its prices pivoted beside it under AMT<grade><service>.
TDBHashMapList readOldGoods(TDBConnection &c)
{
    // The older file is attached here, since convert attaches nothing itself; the selects on goods
    // and prices both need it until DetachDB below.
    TOldTolviaConnection::AttachDB(c);
    TDBHashMapList goods;
    try {
        goods = TGoodTable::TolviaGoodSelect(c);
        // The prices of every good in one read, found again by the good's number; a price row
        // whose number is no whole number leaves each good to be read alone, as SQLite compares
        // such a value.
        QHash<qint64, TDBHashMap> pricesOf;
        // Once one price row has a number that is no whole number, this stays false and the map is
        // no longer used; each good is then looked up by a select of its own.
        bool byNumber = true;
        for (const TDBHashMap &prices : TGoodTable::TolviaProcSelect(c, TDBHashMap())) {
            const QVariant number = prices.GetVariant(QStringLiteral("GOOD_NO"));
            byNumber = byNumber && number.typeId() == QMetaType::LongLong;
            if (byNumber)
                pricesOf.insert(number.toLongLong(), prices);
        }
        // The amounts come after the good's own columns: one list of names for every good with
        // prices, made from the first one.
        static const QStringList amounts = amountNames(3, 3);
        std::shared_ptr<const TDBHashMapKeys> priced;
        QStringList pricedFrom;
        QList<int> seen, twice;
        for (TDBHashMap &good : goods) {
            const int no = good.GetInt(QStringLiteral("GOOD_NO"));
            // A number met again is noted once in twice and the row passed over. The loop goes on
            // so that the final message names every such good, and the half-filled list is then
            // thrown away with the error.
            if (seen.contains(no)) {
                if (!twice.contains(no))
                    twice << no;
                continue;
            }
            seen << no;
            const TDBHashMapList alone =
                byNumber ? TDBHashMapList() : TGoodTable::TolviaProcSelect(c, TDBHashMap{{QStringLiteral("GOOD_NO"), no}});
            const auto found = pricesOf.constFind(no);
            // A good without prices keeps its own columns alone; Good later writes 0 for each
            // amount column it does not find.
            if (byNumber ? found == pricesOf.constEnd() : alone.isEmpty())
                continue;
            const TDBHashMap &prices = byNumber ? *found : alone.first();
            // The key list is built again only when a good's columns differ from those of the last
            // priced one, so goods with the same columns share a single list. An amount name the
            // good already has is not added twice; its value is overwritten below.
            if (!priced || good.Keys() != pricedFrom) {
                pricedFrom = good.Keys();
                QStringList names = pricedFrom;
                for (const QString &amount : amounts)
                    if (!names.contains(amount))
                        names << amount;
                priced = TDBHashMapKeys::Make(names);
            }
            QVariantList values;
            values.reserve(priced->Names.size());
            for (int i = 0; i < good.Count(); ++i)
                values << good.ValueAt(i);
            // Nulls fill the places of the added names, so that there are as many values as names
            // before the amounts are set by index.
            for (int i = good.Count(); i < priced->Names.size(); ++i)
                values << QVariant();
            for (const QString &amount : amounts)
                values[priced->IndexOf(amount)] = prices.GetInt(amount);
            good = TDBHashMap(priced, std::move(values));
        }
        // A good whose price rows disagree on earning mileage comes once per flag: it cannot be
        // one row of the price list until the older file is corrected.
        if (!twice.isEmpty()) {
            QStringList numbers;
            for (int no : twice)
                numbers << QString::number(no);
            throw TOldRowsError(QStringLiteral("이전 자료의 상품번호 %1 의 가격에 마일리지 적립 여부가 서로 다릅니다.\\n"
                                               "이전 자료의 상품 가격을 확인해 주시기 바랍니다.")
                                    .arg(numbers.join(QStringLiteral(", "))));
        }
    } catch (...) {
        // The detach is repeated here because this function has no guard object: without it, an
        // error in a select would travel on with the older file still attached.
        TOldTolviaConnection::DetachDB(c);
        throw;
    }
    TOldTolviaConnection::DetachDB(c);
    return goods;
}

} // namespace

bool TTolviaConv::GoodGroup()
{
    // The counts are filled by the mapping and logged after success alone, as a failed step keeps
    // none of the rows they counted.
    int converted = 0, withoutPicture = 0;
    const bool done = replaceAll<TGoodGroupTable>(QStringLiteral("GoodGroup"), [&](const TDBHashMap &old) {
        QString image = old.GetStringDef(QStringLiteral("GOOD_GROUP_IMAGE_NAME"), QString());
        // A picture name that names a path keeps no picture: the pictures are the images folder's.
        ++converted;
        if (!IsBareImageName(image)) {
            image.clear();
            ++withoutPicture;
        }
        // Group_Type is "00" for the one older code G009000001 and "01" for any other. A kept
        // picture name gets .png added, and an empty one stays an empty text, so that no row ends
        // up with a bare .png.
        return TDBHashMap{{QStringLiteral("Idx"), old.GetInt(QStringLiteral("GOOD_GROUP_NO"))},
                          {QStringLiteral("Name"), old.GetString(QStringLiteral("GOOD_GROUP_NAME"))},
                          {QStringLiteral("Status"), 0},
                          {QStringLiteral("Group_Type"), old.GetString(QStringLiteral("GOOD_GROUP_TYPE_CD")) == u"G009000001"
                                                             ? QStringLiteral("00") : QStringLiteral("01")},
                          {QStringLiteral("Default_Service"), QStringLiteral("00")},
                          {QStringLiteral("Image_Name"), image.isEmpty() ? QStringLiteral("") : image + QStringLiteral(".png")},
                          {QStringLiteral("Sort_Seq"), old.GetInt(QStringLiteral("GOOD_GROUP_ORDER_NO"))},
                          {QStringLiteral("Reg_Time"), old.DateTimeToString(QStringLiteral("GOOD_GROUP_REG_DATE"))},
                          {QStringLiteral("Modify_Time"), old.DateTimeToString(QStringLiteral("GOOD_GROUP_CHG_DATE"))},
                          {QStringLiteral("Modify_Id"), old.GetString(QStringLiteral("GOOD_GROUP_CHG_ID"))}};
    });
    if (done)
        WriteLog(QStringLiteral("상품그룹 %1건 이관, 경로가 든 그림 이름 %2건은 그림 없이 이관").arg(converted).arg(withoutPicture), kUnit,
                 QStringLiteral("GoodGroup"), TLogLevel::Info);
    return done;
}

bool TTolviaConv::Good()
{
    int converted = 0, withoutService = 0;
    // Follows replaceAll by hand: delete, then one prepared insert. The difference is that a good
    // is a list of values over one key list shared by all goods, and that the whole table goes in
    // a single batch.
    const bool done = convert(kUnit, QStringLiteral("Good"), &readOldGoods, [&](TDBConnection &c, const TDBHashMapList &rows) {
        TGoodTable::Delete(c, TDBHashMap());
        // The older pivoted amounts and the columns of a converted good, named once for all
        // goods: each good is one list of values in that order, its prices last.
        static const QStringList amounts = amountNames(5, 5);
        // Eleven columns of the good and then thirty charges make forty-one names; AMT12 becomes
        // Charge12, as mid(3) cuts the three letters off. The list of values below must keep the
        // same order, because name and value meet by position alone.
        static const std::shared_ptr<const TDBHashMapKeys> keys = [] {
            QStringList names{QStringLiteral("Idx"),       QStringLiteral("Group_Idx"),   QStringLiteral("Name"),
                              QStringLiteral("Status"),    QStringLiteral("Default_Service"), QStringLiteral("Image_Name"),
                              QStringLiteral("Mileage_Div"), QStringLiteral("Sort_Seq"), QStringLiteral("Reg_Time"),
                              QStringLiteral("Modify_Time"), QStringLiteral("Modify_Id")};
            for (const QString &amount : amounts)
                names << QStringLiteral("Charge") + amount.mid(3);
            return TDBHashMapKeys::Make(names);
        }();
        TBulkInsert insert = TGoodTable::BulkInsert(c);
        c.RunBatch([&] {
            for (const TDBHashMap &old : rows) {
                const QVariant service = serviceOfProcess(old.GetString(QStringLiteral("GOOD_BASIC_GOOD_PROC_CD")));
                QVariantList values{old.GetInt(QStringLiteral("GOOD_NO")),
                                    old.GetInt(QStringLiteral("GOOD_GROUP_NO")),
                                    old.GetString(QStringLiteral("GOOD_NAME")),
                                    0,
                                    service,
                                    QStringLiteral(""),
                                    old.GetStringDef(QStringLiteral("GOOD_MILEAGE_DIV"), QString()) == u"Y" ? 1 : 0,
                                    old.GetInt(QStringLiteral("GOOD_ORDER_NO")),
                                    old.DateTimeToString(QStringLiteral("GOOD_REG_DATE")),
                                    old.DateTimeToString(QStringLiteral("GOOD_CHG_DATE")),
                                    old.GetString(QStringLiteral("GOOD_CHG_ID"))};
                values.reserve(keys->Names.size());
                // readOldGoods adds twelve of the thirty amounts, grades 0 to 3 by services 1 to
                // 3. A column the row lacks becomes 0.
                for (const QString &amount : amounts)
                    values << (old.ContainsKey(amount) ? old.GetInt(amount) : 0);
                TDBHashMap row(keys, std::move(values));
                insert.Insert(row);
                ++converted;
                if (service.isNull())
                    ++withoutService;
            }
        });
    });
    if (done)
        WriteLog(QStringLiteral("상품 %1건 이관, 기본서비스 없음 %2건").arg(converted).arg(withoutService), kUnit,
                 QStringLiteral("Good"), TLogLevel::Info);
    return done;
}

bool TTolviaConv::Color()
{
    // The key is taken as a text here, where TagColor below reads its own as a whole number. The
    // colour goes through SwapColorHex in both, as the garment's colours do in LaundryGood, so a
    // change of that form must be made in all of these places.
    return replaceAll<TColorTable>(QStringLiteral("Color"), [](const TDBHashMap &old) {
        return TDBHashMap{{QStringLiteral("Idx"), old.GetString(QStringLiteral("GOOD_COLOR_NO"))},
                          {QStringLiteral("Color"), SwapColorHex(old.GetString(QStringLiteral("GOOD_COLOR_RGB")))},
                          {QStringLiteral("Color_Name"), old.GetString(QStringLiteral("GOOD_COLOR_NAME"))},
                          {QStringLiteral("Reg_Time"), old.DateTimeToString(QStringLiteral("GOOD_COLOR_REG_DATE"))},
                          {QStringLiteral("Modify_Time"), old.DateTimeToString(QStringLiteral("GOOD_COLOR_CHG_DATE"))},
                          {QStringLiteral("Modify_Id"), old.GetString(QStringLiteral("GOOD_COLOR_CHG_ID"))}};
    });
}

bool TTolviaConv::TagColor()
{
    return replaceAll<TTagColorTable>(QStringLiteral("TagColor"), [](const TDBHashMap &old) {
        return TDBHashMap{{QStringLiteral("Idx"), old.GetInt(QStringLiteral("CHAIN_ADMIN_TAG_COLOR_NO"))},
                          {QStringLiteral("Color"), SwapColorHex(old.GetString(QStringLiteral("CHAIN_ADMIN_TAG_COLOR_RGB")))},
                          {QStringLiteral("Reg_Time"), old.DateTimeToString(QStringLiteral("CHAIN_ADMIN_TAG_COLOR_REG_DATE"))},
                          {QStringLiteral("Modify_Time"), old.DateTimeToString(QStringLiteral("CHAIN_ADMIN_TAG_COLOR_CHG_DATE"))},
                          {QStringLiteral("Modify_Id"), old.GetString(QStringLiteral("CHAIN_ADMIN_TAG_COLOR_CHG_ID"))}};
    });
}

bool TTolviaConv::HotKey()
{
    // The slot number comes from the older order number, so two older keys with one order number
    // get the same slot. No time is carried over.
    return replaceAll<THotKeyTable>(QStringLiteral("HotKey"), [](const TDBHashMap &old) {
        return TDBHashMap{{QStringLiteral("Slot_No"), old.GetInt(QStringLiteral("HOT_KEY_ORDER_NO"))},
                          {QStringLiteral("Slot_Text"), old.GetString(QStringLiteral("HOT_KEY_TEXT"))},
                          {QStringLiteral("Reg_Id"), old.GetString(QStringLiteral("HOT_KEY_REG_ID"))}};
    });
}

bool TTolviaConv::User()
{
    return convert(kUnit, QStringLiteral("User"), [](TDBConnection &c) { return TUserTable::TolviaSelect(c); },
                   [](TDBConnection &c, const TDBHashMapList &rows) {
                       // The users replaced are kept, one more copy per run.
                       TDBHashMap backup{{QStringLiteral("Backup_Id"), gLoginInfo.User_Id}};
                       // The backup must come before the delete and in the same transaction: it
                       // keeps the users who are about to go, and a failure later undoes both.
                       TUserTable::Backup(c, backup);
                       TUserTable::Delete(c, TDBHashMap());
                       // Level 1 of the older product becomes Auth_Code 1, and any other level 9.
                       // Status is 0 for each user, whatever the older row holds. An older file
                       // without users leaves the table empty, as the delete has already run.
                       for (const TDBHashMap &old : rows) {
                           // The digest is moved as stored: the login compares it with the typed password's.
                           TDBHashMap row{{QStringLiteral("User_Id"), old.GetString(QStringLiteral("CHAIN_ADMIN_ID"))},
                                          {QStringLiteral("User_Pwd"), old.GetString(QStringLiteral("CHAIN_ADMIN_PW"))},
                                          {QStringLiteral("Status"), 0},
                                          {QStringLiteral("Auth_Code"), old.GetInt(QStringLiteral("CHAIN_ADMIN_LEVEL")) == 1 ? 1 : 9},
                                          {QStringLiteral("User_Name"), old.GetString(QStringLiteral("CHAIN_ADMIN_NAME"))},
                                          {QStringLiteral("Reg_Time"), old.DateTimeToString(QStringLiteral("CHAIN_ADMIN_REG_DATE"))},
                                          {QStringLiteral("Modify_Time"), old.DateTimeToString(QStringLiteral("CHAIN_ADMIN_CHG_DATE"))},
                                          {QStringLiteral("Modify_Id"), old.GetString(QStringLiteral("CHAIN_ADMIN_CHG_ID"))}};
                           TUserTable::Insert(c, row);
                       }
                   });
}

namespace {

// The shop's configuration as the conversion left it: the row of Tb_SystemConfig over the running
// settings (which a shop without that row keeps). A step that depends on the configuration reads
// it so, in the batch and on its own screen alike, never the settings the program started with.
TSystemConfig convertedShopConfig(TDBConnection &c)
{
    // Works on a copy, so gSystemConfig itself is not changed. FromMap lays the first row over the
    // copy; fields it does not set keep the running value.
    TSystemConfig config = gSystemConfig;
    const TDBHashMapList rows = TSystemConfigTable::Select(c);
    if (!rows.isEmpty())
        TSystemConfigTable::FromMap(rows.first(), config);
    return config;
}

} // namespace

bool TTolviaConv::UserTagInfo()
{
    // The tag kind of the converted shop configuration.
    int kind = gSystemConfig.TagDiv;
    // The tag kind is shared by reference between the mapping and the function that runs before
    // the read, which sets it from Tb_SystemConfig. The value it starts with is therefore replaced
    // before the first row is mapped. In a full run SystemConfig must have gone first, or the tag
    // numbers would be shaped by the tag kind in force before.
    return replaceAll<TUserTagInfoTable>(QStringLiteral("UserTagInfo"), [&kind](const TDBHashMap &old) {
        // The older file keeps the tag last used, while Current_Tag_No gets the one after it, so
        // the number is put into the form of the shop's tag kind and then moved on by NextTagNo;
        // both calls must use the same kind.
        const QString lastUsed = NormalizeTagNo(old.GetString(QStringLiteral("CHAIN_ADMIN_TAG_LAST_USE_TAG_NO")), kind);
        // Start and end of the range go through NormalizeTagNo as the last used number does, so
        // that the three have one form. Use_Time and Modify_Time both take the older change date.
        return TDBHashMap{{QStringLiteral("User_Id"), old.GetString(QStringLiteral("CHAIN_ADMIN_ID"))},
                          {QStringLiteral("Tag_Color"), SwapColorHex(old.GetString(QStringLiteral("CHAIN_ADMIN_TAG_COLOR")))},
                          {QStringLiteral("Start_Tag_No"), NormalizeTagNo(old.GetString(QStringLiteral("CHAIN_ADMIN_TAG_START_NO")), kind)},
                          {QStringLiteral("Current_Tag_No"), NextTagNo(lastUsed, kind)},
                          {QStringLiteral("Last_Tag_No"), NormalizeTagNo(old.GetString(QStringLiteral("CHAIN_ADMIN_TAG_END_NO")), kind)},
                          {QStringLiteral("Use_Time"), old.DateTimeToString(QStringLiteral("CHAIN_ADMIN_TAG_CHG_DATE"))},
                          {QStringLiteral("Reg_Time"), old.DateTimeToString(QStringLiteral("CHAIN_ADMIN_TAG_REG_DATE"))},
                          {QStringLiteral("Modify_Time"), old.DateTimeToString(QStringLiteral("CHAIN_ADMIN_TAG_CHG_DATE"))},
                          {QStringLiteral("Modify_Id"), old.GetString(QStringLiteral("CHAIN_ADMIN_TAG_CHG_ID"))}};
    }, [&kind](TDBConnection &c) { kind = convertedShopConfig(c).TagDiv; });
}

// The shop's settings are one row: an older file without an active settings row leaves the
// shop's settings as they are instead of leaving the program without any.
bool TTolviaConv::SystemConfig()
{
    return replacePerRow<TSystemConfigTable>(kUnit, QStringLiteral("SystemConfig"), [](const TDBHashMap &old) {
        QString storeName = old.GetString(QStringLiteral("CHAIN_CONFIG_JOIN_STORE_NAME"));
        // The older product's own prompt text is no store name, and the text "undefined" is no
        // branch number; both are stored as empty.
        if (storeName == QStringLiteral("가맹점명을 입력하시오"))
            storeName.clear();
        QString brn = old.GetString(QStringLiteral("CHAIN_CONFIG_TAG_STORE_DIGIT_NO"));
        if (brn == u"undefined")
            brn.clear();
        // One older code for mileage holds two new switches: S003100001 and S003100004 set both,
        // S003100002 the first, S003100003 the second, any other code none. The unpaid alert is
        // split in the same way: S002600002 sets Pay_Alert01, S002600003 Pay_Alert02, S002600004
        // both.
        const QString mileage = asciiUpper(old.GetString(QStringLiteral("CHAIN_CONFIG_MILEAGE_ADD_CD")));
        const QString alert = asciiUpper(old.GetString(QStringLiteral("CHAIN_CONFIG_NOT_OUT_AMT_ALERT_CD")));
        // The add-on settings may be absent: a customer-search flag then counts as on.
        const auto searchFlag = [&old](const char *column) {
            return asciiUpper(old.GetStringDef(key(column), QStringLiteral("Y"))) == u"Y" ? 1 : 0;
        };
        // A missing count and a stored 0 both end as 2000; the second needs its own test, because
        // the default serves only where there is no value.
        qint64 wardrobe = old.GetIntDef(QStringLiteral("Wadrobe_Count"), 2000);
        if (wardrobe == 0)
            wardrobe = 2000;
        TDBHashMap row;
        row.Add(QStringLiteral("Store_Name"), storeName);
        row.Add(QStringLiteral("Release_Div"), yes(old, "CHAIN_CONFIG_COMPLETE_EXPECT_SUNDAY_YN"));
        row.Add(QStringLiteral("Release_Day"), old.GetInt(QStringLiteral("CHAIN_CONFIG_COMPLETE_EXPECT_DAY")));
        row.Add(QStringLiteral("Mileage_Div"), yes(old, "CHAIN_CONFIG_MILEAGE_USE_YN"));
        row.Add(QStringLiteral("Mileage_Save_Div01"),
                codeOf<int>(mileage, {{"S003100001", 1}, {"S003100002", 1}, {"S003100003", 0}, {"S003100004", 1}}, 0));
        row.Add(QStringLiteral("Mileage_Save_Div02"),
                codeOf<int>(mileage, {{"S003100001", 1}, {"S003100002", 0}, {"S003100003", 1}, {"S003100004", 1}}, 0));
        row.Add(QStringLiteral("Cash_Save_Rate"), old.GetDouble(QStringLiteral("CHAIN_CONFIG_MILEAGE_CASH_ADD_RATE")));
        row.Add(QStringLiteral("Card_Save_Rate"), old.GetDouble(QStringLiteral("CHAIN_CONFIG_MILEAGE_CARD_ADD_RATE")));
        row.Add(QStringLiteral("Pay_Div"), asciiUpper(old.GetString(QStringLiteral("CHAIN_CONFIG_PAY_AMT_DISPLAY_CD"))) == u"S000100001" ? 0 : 1);
        row.Add(QStringLiteral("Color_Choice_Div"), yes(old, "CHAIN_CONFIG_AUTO_COLOR_POPUP_YN"));
        row.Add(QStringLiteral("Pay_Alert01"), codeOf<int>(alert, {{"S002600002", 1}, {"S002600003", 0}, {"S002600004", 1}}, 0));
        row.Add(QStringLiteral("Pay_Alert02"), codeOf<int>(alert, {{"S002600002", 0}, {"S002600003", 1}, {"S002600004", 1}}, 0));
        // The second and third tag kinds change places: S001100002 gives 2 and S001100003 gives 1.
        // LaundryGood has the same table for the garments' tags, and the two must stay equal.
        row.Add(QStringLiteral("Tag_Div"), codeOf<int>(asciiUpper(old.GetString(QStringLiteral("CHAIN_CONFIG_TAG_KIND_CD"))),
                                                       {{"S001100001", 0}, {"S001100002", 2}, {"S001100003", 1}}, 0));
        row.Add(QStringLiteral("Brn"), brn);
        row.Add(QStringLiteral("Tag_Use_Div"), asciiUpper(old.GetString(QStringLiteral("CHAIN_CONFIG_TAG_USE_CD"))) == u"S002200002" ? 1 : 0);
        row.Add(QStringLiteral("Tag_Dup_Div"), yes(old, "CHAIN_CONFIG_TAG_NO_DUPLICATE_YN"));
        // Older settings without this add-on column read as an empty code and so give 0, the same
        // as S001600001.
        row.Add(QStringLiteral("Search_Div"), codeOf<int>(asciiUpper(old.GetStringDef(QStringLiteral("Search_Div"), QString())),
                                                          {{"S001600001", 0}, {"S001600002", 1}, {"S001600003", 2},
                                                           {"S001600004", 3}, {"S001600005", 4}, {"S001600006", 5},
                                                           {"S001600007", 6}}, 0));
        row.Add(QStringLiteral("CustomerName_Search"), searchFlag("CustomerName_Search"));
        row.Add(QStringLiteral("CustomerId_Search"), searchFlag("CustomerId_Search"));
        row.Add(QStringLiteral("PhoneNo_Search"), searchFlag("PhoneNo_Search"));
        row.Add(QStringLiteral("Address_Search"), searchFlag("Address_Search"));
        // This search and the next are on for every converted shop; no older column is read for
        // them.
        row.Add(QStringLiteral("TagNo_Search"), 1);
        row.Add(QStringLiteral("LaundryIdx_Search"), 1);
        row.Add(QStringLiteral("Wadrobe_Count"), wardrobe);
        row.Add(QStringLiteral("Screen_Design"), 0);
        // The row is signed by the user who runs the conversion, not by the one in the older row,
        // and no time is set here.
        row.Add(QStringLiteral("Modify_Id"), gLoginInfo.User_Id);
        return row;
    });
}

bool TTolviaConv::CardDevice()
{
    return replacePerRow<TCardDeviceTable>(kUnit, QStringLiteral("CardDevice"), [](const TDBHashMap &old) {
        // A text that is not a decimal number gives port 5000. toInt reports that through ok,
        // because the 0 it returns could also be a number that was read; a stored "0" stays 0.
        bool ok = false;
        int port = old.GetString(QStringLiteral("CHAIN_EXTEND_CAT_PORT")).toInt(&ok, 10);
        if (!ok)
            port = 5000;
        // Device_Div is 0 for "Y", 1 for "E" and 2 for anything else, an empty text included.
        // HW_YN is set to 1 without reading the older row.
        return TDBHashMap{{QStringLiteral("Device_Div"), codeOf<int>(old.GetString(QStringLiteral("CHAIN_EXTEND_CAT_ACTIVE_YN")), {{"Y", 0}, {"E", 1}}, 2)},
                          {QStringLiteral("HW_YN"), 1},
                          {QStringLiteral("Connect_Type"), old.GetString(QStringLiteral("CHAIN_EXTEND_CAT_TYPE_CD")) == u"S001900001" ? 0 : 1},
                          {QStringLiteral("Com_Port"), old.GetString(QStringLiteral("CHAIN_EXTEND_CAT_COM_PORT"))},
                          {QStringLiteral("Baud_Rate"), old.GetString(QStringLiteral("CHAIN_EXTEND_CAT_COM_BAUD"))},
                          {QStringLiteral("Ip_Address"), old.GetString(QStringLiteral("CHAIN_EXTEND_CAT_IP"))},
                          {QStringLiteral("Lan_Port"), port}};
    });
}

bool TTolviaConv::PrinterDevice()
{
    return replacePerRow<TPrinterDeviceTable>(kUnit, QStringLiteral("PrinterDevice"), [](const TDBHashMap &old) {
        // The two families of printer codes run on as one list of kinds, S004000003 being 3 and
        // S004000101 being 4; an unknown kind or connection gives 0. The columns read with a
        // default in the call take it when the older row has no value.
        return TDBHashMap{
            {QStringLiteral("Device_Kind"), codeOf<int>(old.GetString(QStringLiteral("CHAIN_EXTEND_PRINTER_KIND_CD")),
                                                        {{"S004000001", 1}, {"S004000002", 2}, {"S004000003", 3},
                                                         {"S004000101", 4}, {"S004000102", 5}, {"S004000103", 6},
                                                         {"S004000104", 7}}, 0)},
            {QStringLiteral("Connect_Type"), codeOf<int>(old.GetString(QStringLiteral("CHAIN_EXTEND_PRINTER_TYPE_CD")),
                                                         {{"S001900001", 0}, {"S001900002", 1}, {"S001900003", 2}}, 0)},
            {QStringLiteral("Com_Port"), old.GetStringDef(QStringLiteral("CHAIN_EXTEND_PRINTER_COM_PORT"), QString())},
            {QStringLiteral("Baud_Rate"), old.GetStringDef(QStringLiteral("CHAIN_EXTEND_PRINTER_COM_BAUD"), QStringLiteral("9600"))},
            {QStringLiteral("Ip_Address"), old.GetStringDef(QStringLiteral("CHAIN_EXTEND_PRINTER_IP"), QStringLiteral("192.168.12.3"))},
            {QStringLiteral("Lan_Port"), old.GetStringDef(QStringLiteral("CHAIN_EXTEND_PRINTER_PORT"), QStringLiteral("5000"))},
            {QStringLiteral("Lpt_Port"), old.GetStringDef(QStringLiteral("CHAIN_EXTEND_PRINTER_LPT_PORT"), QString())},
            {QStringLiteral("Column_Size"), old.GetIntDef(QStringLiteral("CHAIN_EXTEND_PRINTER_SIZE"), 42)}};
    });
}

bool TTolviaConv::PrintForm()
{
    return replacePerRow<TPrintFormTable>(kUnit, QStringLiteral("PrintForm"), [](const TDBHashMap &old) {
        // Five small readers serve the long list below. They differ in what an absent value does:
        // text and addOn take it as empty, while yn, size and bold go through the row's getter
        // without a default, which raises for it.
        const auto text = [&old](const char *column) { return old.GetStringDef(key(column), QString()); };
        const auto yn = [&old](const char *column) { return exactYes(old, column); };
        // Two sizes come out of this: an older 3 stays 3 and any other size becomes 0.
        const auto size = [&old](const char *column) { return old.GetInt(key(column)) == 3 ? 3 : 0; };
        // The older weight 2 is bold; 0, 1 or any other value is not.
        const auto bold = [&old](const char *column) { return old.GetInt(key(column)) == 2 ? 1 : 0; };
        // The add-on switches are absent when the shop has none of them.
        const auto addOn = [&old](const char *column) { return old.GetStringDef(key(column), QString()) == u"Y" ? 1 : 0; };
        const QString stainText = old.GetString(QStringLiteral("PRINTER_REPAIR_INFORM"));
        TDBHashMap row;
        row.Add(QStringLiteral("Print_Count"), old.GetInt(QStringLiteral("PRINTER_CNT")));
        row.Add(QStringLiteral("Store_Name"), text("PRINTER_STORE_NAME"));
        row.Add(QStringLiteral("Store_Name_Print"), yn("PRINTER_STORE_NAME_PRINT_YN"));
        row.Add(QStringLiteral("Store_Tel_No"), text("PRINTER_STORE_TEL"));
        row.Add(QStringLiteral("Store_Tel_No_Print"), yn("PRINTER_STORE_TEL_PRINT_YN"));
        row.Add(QStringLiteral("Store_Owner_Name"), text("PRINTER_BOSS_NAME"));
        row.Add(QStringLiteral("Store_Owner_Name_Print"), yn("PRINTER_BOSS_NAME_PRINT_YN"));
        row.Add(QStringLiteral("Store_Busi_No"), text("PRINTER_BUSINESS_NO"));
        row.Add(QStringLiteral("Store_Busi_No_Print"), yn("PRINTER_BUSINESS_NO_PRINT_YN"));
        row.Add(QStringLiteral("Store_Address"), text("PRINTER_STORE_ADDR"));
        row.Add(QStringLiteral("Store_Address_Print"), yn("PRINTER_STORE_ADDR_PRINT_YN"));
        row.Add(QStringLiteral("Customer_Name_Print"), yn("PRINTER_CUST_NAME_PRINT_YN"));
        row.Add(QStringLiteral("Customer_Name_Size"), size("PRINTER_CUST_NAME_FONT_SIZE"));
        row.Add(QStringLiteral("Customer_Phone_No_Print"), yn("PRINTER_CUST_TEL1_PRINT_YN"));
        row.Add(QStringLiteral("Customer_Phone_No_Size"), size("PRINTER_CUST_TEL1_FONT_SIZE"));
        row.Add(QStringLiteral("Customer_Phone_Hidden"), yn("PRINTER_CUST_TEL1_VIEW_YN"));
        row.Add(QStringLiteral("Customer_Tel_No01_Print"), yn("PRINTER_CUST_TEL2_PRINT_YN"));
        row.Add(QStringLiteral("Customer_Tel_No01_Size"), size("PRINTER_CUST_TEL2_FONT_SIZE"));
        row.Add(QStringLiteral("Customer_Tel_No01_Hidden"), yn("PRINTER_CUST_TEL2_VIEW_YN"));
        row.Add(QStringLiteral("Customer_Tel_No02_Print"), yn("PRINTER_CUST_TEL3_PRINT_YN"));
        row.Add(QStringLiteral("Customer_Tel_No02_Size"), size("PRINTER_CUST_TEL3_FONT_SIZE"));
        row.Add(QStringLiteral("Customer_Tel_No02_Hidden"), yn("PRINTER_CUST_TEL3_VIEW_YN"));
        row.Add(QStringLiteral("Customer_Address_Print"), yn("PRINTER_CUST_ADDR_PRINT_YN"));
        row.Add(QStringLiteral("Customer_Address_Size"), size("PRINTER_CUST_ADDR_FONT_SIZE"));
        row.Add(QStringLiteral("Customer_Balance_Print"), yn("PRINTER_WALLET_PRINT_YN"));
        row.Add(QStringLiteral("Customer_Balance_Size"), size("PRINTER_WALLET_FONT_SIZE"));
        row.Add(QStringLiteral("Customer_Mileage_Print"), yn("PRINTER_MILEAGE_PRINT_YN"));
        row.Add(QStringLiteral("Customer_Mileage_Size"), size("PRINTER_MILEAGE_FONT_SIZE"));
        row.Add(QStringLiteral("Customer_Comment_Print"), yn("PRINTER_CUST_ETC_PRINT_YN"));
        row.Add(QStringLiteral("Customer_Comment_Size"), size("PRINTER_CUST_ETC_FONT_SIZE"));
        // Four older codes give the layouts 0 to 3 in their order, and an unknown code falls back
        // to layout 0.
        row.Add(QStringLiteral("Print_Type"), codeOf<int>(old.GetString(QStringLiteral("PRINTER_GOOD_LIST_PATTERN_CD")),
                                                          {{"S001800001", 0}, {"S001800002", 1}, {"S001800003", 2}, {"S001800004", 3}}, 0));
        row.Add(QStringLiteral("Today_Out_Amt_Print"), yn("PRINTER_TODAY_NOT_PAY_AMT_PRINT_YN"));
        row.Add(QStringLiteral("Today_Out_Amt_Bold"), bold("PRINTER_TODAY_NOT_PAY_AMT_FONT_WEIGHT"));
        row.Add(QStringLiteral("In_Amt_Print"), yn("PRINTER_NOT_IN_AMT_PRINT_YN"));
        row.Add(QStringLiteral("In_Amt_Bold"), bold("PRINTER_NOT_IN_AMT_FONT_WEIGHT"));
        row.Add(QStringLiteral("Out_Amt_Print"), yn("PRINTER_NOT_OUT_AMT_PRINT_YN"));
        row.Add(QStringLiteral("Out_Amt_Bold"), bold("PRINTER_NOT_OUT_AMT_FONT_WEIGHT"));
        row.Add(QStringLiteral("Total_Amt_Print"), yn("PRINTER_NOT_AMT_PRINT_YN"));
        row.Add(QStringLiteral("Total_Amt_Bold"), bold("PRINTER_NOT_AMT_FONT_WEIGHT"));
        row.Add(QStringLiteral("Total_Good_Count_Print"), yn("PRINTER_NOT_OUT_GOOD_CNT_PRINT_YN"));
        row.Add(QStringLiteral("Total_Good_List_Print"), yn("PRINTER_NOT_OUT_GOOD_LIST_PRINT_YN"));
        row.Add(QStringLiteral("Bottom_Customer_Name_Print"), yn("PRINTER_BOTTOM_CUST_NAME_PRINT_YN"));
        // This size is fixed at 4 and takes no older value.
        row.Add(QStringLiteral("Bottom_Customer_Name_Size"), 4);
        row.Add(QStringLiteral("RecvNo_Barcode_Print"), yn("PRINTER_CUST_RECV_NO_PRINT_YN"));
        row.Add(QStringLiteral("Bottom_Guide_Print"), yn("PRINTER_INFORM_PRINT_YN"));
        row.Add(QStringLiteral("Bottom_Guide_Text"), old.GetString(QStringLiteral("PRINTER_INFORM")));
        // The older layout has no switch for this agreement: it is printed when it has a text.
        row.Add(QStringLiteral("Stain_Remove_Agree_Print"), stainText.trimmed().isEmpty() ? 0 : 1);
        row.Add(QStringLiteral("Stain_Remove_Agree_Text"), stainText);
        row.Add(QStringLiteral("Shoes_Agree_Print"), yn("PRINTER_SHOES_INFORM_PRINT_YN"));
        row.Add(QStringLiteral("Shoes_Agree_Text"), old.GetString(QStringLiteral("PRINTER_SHOES_INFORM")));
        row.Add(QStringLiteral("Remark_Print"), addOn("REMARK_PRINT_YN"));
        row.Add(QStringLiteral("Release_Good_List_Print"), addOn("RELEASE_GOOD_PRINT_YN"));
        return row;
    });
}

bool TTolviaConv::CidInfo()
{
    return replaceAll<TCidInfoTable>(QStringLiteral("CidInfo"), [](const TDBHashMap &old) {
        const auto text = [&old](const char *column) { return old.GetStringDef(key(column), QString()); };
        // The older product kept the telecom password in Base64; it is stored in the protected
        // form the caller-ID settings read, and never written anywhere in the clear.
        const QString password = DecodeBase64String(text("CHAIN_EXTEND_CID_KT_PW"));
        // Cid_Type is 1 for the older code S002100003 alone. Only the exact "Y" switches the
        // caller-ID on; a missing flag reads as "N".
        return TDBHashMap{{QStringLiteral("Use_Yn"), old.GetStringDef(QStringLiteral("CHAIN_EXTEND_CID_ACTIVE_YN"), QStringLiteral("N")) == u"Y" ? 1 : 0},
                          {QStringLiteral("Cid_Type"), text("CHAIN_EXTEND_CID_TYPE_CD") == u"S002100003" ? 1 : 0},
                          {QStringLiteral("Com_Port"), text("CHAIN_EXTEND_CID_COM_PORT")},
                          {QStringLiteral("Baud_Rate"), text("CHAIN_EXTEND_CID_COM_BAUD")},
                          {QStringLiteral("Cid_Login_Id"), text("CHAIN_EXTEND_CID_KT_ID")},
                          {QStringLiteral("Cid_Login_Pwd"), SecretBox::Protect(password)},
                          {QStringLiteral("Reg_Time"), old.DateTimeToString(QStringLiteral("CHAIN_EXTEND_CID_REG_DATE"))},
                          {QStringLiteral("Modify_Time"), old.DateTimeToString(QStringLiteral("CHAIN_EXTEND_CID_CHG_DATE"))},
                          {QStringLiteral("Modify_Id"), text("CHAIN_EXTEND_CID_CHG_ID")}};
    });
}

bool SafeBoxStartConv()
{
    // Given its own unit and literal, so that its failures are logged apart from those of the
    // TTolviaConv routines. It is not in ConvertAllSteps, so a full run leaves the drawer settings
    // alone and a caller must start it separately.
    return replacePerRow<TSafeBoxTable>(QStringLiteral("TfSafeBoxConv"), QStringLiteral("StartConv"), [](const TDBHashMap &old) {
        // The drawer password is kept as the device settings keep it: as stored.
        return TDBHashMap{{QStringLiteral("Hot_Key"), old.GetStringDef(QStringLiteral("CHAIN_EXTEND_SAFEBOX_HOT_KEY"), QString())},
                          {QStringLiteral("SafeBox_Pwd"), old.GetStringDef(QStringLiteral("CHAIN_EXTEND_SAFEBOX_PW"), QString())},
                          {QStringLiteral("Auto_Open"), old.GetString(QStringLiteral("CHAIN_EXTEND_SAFEBOX_AUTO_OPEN_CD")) == u"S001700001" ? 1 : 0}};
    });
}

bool TTolviaConv::SynDataDelete()
{
    // With an empty TRead nothing is read from the older file: convert opens the connection and
    // the transaction, and the rows of the synchronisation table are deleted within it.
    return convert(kUnit, QStringLiteral("SynDelete"), TRead(),
                   [](TDBConnection &c, const TDBHashMapList &) { TSyncDataTable::Delete(c, TDBHashMap()); });
}

namespace {

// Writes the recomputed pair of each listed customer (both columns, the one that agreed too).
void correctCustomers(TDBConnection &c, const TDBHashMapList &rows, const char *first, const char *second)
{
    // One time text for the whole list, so that every customer corrected in a run carries the same
    // Modify_Time.
    const QString now = WriteTransaction::NowText();
    for (const TDBHashMap &listed : rows) {
        // The listed row brings the recomputed values under the column's name with Cal_ before it:
        // for "In_Amt" the value of Cal_In_Amt is written to In_Amt. The query that makes the list
        // must therefore name its columns so.
        TDBHashMap row{{QStringLiteral("Id"), listed.GetInt(QStringLiteral("Id"))},
                       {key(first), listed.GetInt(QStringLiteral("Cal_") + key(first))},
                       {key(second), listed.GetInt(QStringLiteral("Cal_") + key(second))},
                       {QStringLiteral("Modify_Time"), now},
                       {QStringLiteral("Modify_Id"), gLoginInfo.User_Id}};
        TCustomerTable::Update(c, row);
    }
}

} // namespace

bool TTolviaConv::VerifyOutStandingAmt()
{
    // The customers are listed inside the write, hence within the transaction, where
    // VerifyStayCount lists them before it opens. The list comes from TLaundryProcTable, so this
    // belongs after the service lines are converted, as ConvertAllSteps has it.
    return convert(kUnit, QStringLiteral("VerifyOutStandingAmt"), TRead(), [](TDBConnection &c, const TDBHashMapList &) {
        correctCustomers(c, TLaundryProcTable::VerifyOutStandingAmt(c), "In_Amt", "Out_Amt");
    });
}

bool TTolviaConv::VerifyStayCount()
{
    return convert(kUnit, QStringLiteral("VerifyStayCount"),
                   [](TDBConnection &c) { return TLaundryProcTable::VerifyStayCount(c); },
                   [](TDBConnection &c, const TDBHashMapList &rows) { correctCustomers(c, rows, "Stay_Count", "Complete_Count"); });
}

const QList<TConvBatchStep> &ConvertAllSteps()
{
    // Declared before the list that uses it, as local statics are made in the order they are
    // reached; both are built once, on the first call.
    static const QString wait = QStringLiteral(" 이관중입니다.\\n잠시만 기다려 주시기 바랍니다.");
    // The order is part of the work. SystemConfig comes before UserTagInfo, which reads the tag
    // kind; the receptions, garments and service lines come before the steps that read their new
    // keys; CidLog before DeliveryInfo, which takes Cid_Idx from the links; Payment before
    // PaymentDetail, which removes and cancels acts. The two checks come last, as they recompute
    // from the converted rows.
    static const QList<TConvBatchStep> steps = {
        {QStringLiteral("브랜드코드") + wait, &TTolviaConv::Brand},
        {QStringLiteral("환경설정") + wait, &TTolviaConv::SystemConfig},
        {QStringLiteral("카드단말기 설정") + wait, &TTolviaConv::CardDevice},
        {QStringLiteral("프린터 설정") + wait, &TTolviaConv::PrinterDevice},
        {QStringLiteral("프린터 폼") + wait, &TTolviaConv::PrintForm},
        {QStringLiteral("CID 설정") + wait, &TTolviaConv::CidInfo},
        {QStringLiteral("택 색상") + wait, &TTolviaConv::TagColor},
        {QStringLiteral("단축키") + wait, &TTolviaConv::HotKey},
        {QStringLiteral("사용자") + wait, &TTolviaConv::User},
        {QStringLiteral("사용자 택 정보") + wait, &TTolviaConv::UserTagInfo},
        {QStringLiteral("색상코드") + wait, &TTolviaConv::Color},
        {QStringLiteral("무늬코드") + wait, &TTolviaConv::Pattern},
        {QStringLiteral("특이사항") + wait, &TTolviaConv::Remark},
        {QStringLiteral("상품그룹") + wait, &TTolviaConv::GoodGroup},
        {QStringLiteral("상품정보") + wait, &TTolviaConv::Good},
        {QStringLiteral("서비스 할인/할증율") + wait, &TTolviaConv::ServiceRate},
        {QStringLiteral("묶음 그룹") + wait, &TTolviaConv::TieGroup},
        {QStringLiteral("묶음 목록") + wait, &TTolviaConv::TielList},
        {QStringLiteral("복원료") + wait, &TTolviaConv::RepairCharge},
        {QStringLiteral("기술료") + wait, &TTolviaConv::TechnicalCharge},
        {QStringLiteral("고객") + wait, &TTolviaConv::Customer},
        {QStringLiteral("고객타입") + wait, &TTolviaConv::CustomerType},
        {QStringLiteral("접수정보") + wait, &TTolviaConv::Laudry},
        {QStringLiteral("점수상품정보") + wait, &TTolviaConv::LaundryGood},
        {QStringLiteral("접수상품 처리정보") + wait, &TTolviaConv::LaundryProc},
        {QStringLiteral("접수상품 이미지") + wait, &TTolviaConv::LaundryImage},
        {QStringLiteral("사고처리정보") + wait, &TTolviaConv::LaundryClaim},
        {QStringLiteral("이벤트") + wait, &TTolviaConv::Event},
        {QStringLiteral("이벤트 상세정보") + wait, &TTolviaConv::EventDetail},
        {QStringLiteral("결제정보") + wait, &TTolviaConv::Payment},
        {QStringLiteral("결제상세정보") + wait, &TTolviaConv::PaymentDetail},
        {QStringLiteral("카드결제 이력") + wait, &TTolviaConv::VanLog},
        {QStringLiteral("CID 수신이력") + wait, &TTolviaConv::CidLog},
        {QStringLiteral("수거/배달정보") + wait, &TTolviaConv::DeliveryInfo},
        {QStringLiteral("메시지 설정") + wait, &TTolviaConv::MsgSetting},
        {QStringLiteral("메시지 템플릿") + wait, &TTolviaConv::MsgTemplate},
        {QStringLiteral("미수금 검증 및 수정중입니다.\\n잠시만 기다려 주시기 바랍니다."), &TTolviaConv::VerifyOutStandingAmt},
        {QStringLiteral("완성/체류건수 검증 및 수정중입니다.\\n잠시만 기다려 주시기 바랍니다."), &TTolviaConv::VerifyStayCount},
    };
    return steps;
}

bool ConvertAll()
{
    // Stops at the first step that fails; its routine has already shown why. The steps before it
    // have been committed one by one and stay, so a new run starts again from the first step and
    // replaces them.
    for (const TConvBatchStep &step : ConvertAllSteps()) {
        ShowIngBox(step.BusyText);
        if (!step.Routine())
            return false;
    }
    return true;
}

// ---- the price list's rates, sets and charges; the events; the logs; the message setup

namespace {

// The repair and technical items share the older table and their columns.
TDBHashMap chargeRow(const TDBHashMap &old)
{
    TDBHashMap row{{QStringLiteral("Idx"), old.GetInt(QStringLiteral("REPAIR_NO"))}, {QStringLiteral("Name"), old.GetString(QStringLiteral("REPAIR_NAME"))}};
    // Ten charges are written, of which the older table fills four: n = 3 gives Charge03 from
    // REPAIR_AMT3, n = 7 gives Charge07 with 0. The width of 2 in arg puts the leading zero there;
    // for 10 it adds nothing.
    for (int n = 1; n <= 10; ++n)
        row.Add(QStringLiteral("Charge%1").arg(n, 2, 10, QLatin1Char('0')),
                n <= 4 ? old.GetInt(QStringLiteral("REPAIR_AMT%1").arg(n)) : 0);
    row.Add(QStringLiteral("Sort_Seq"), old.GetInt(QStringLiteral("REPAIR_ORDER_NO")));
    row.Add(QStringLiteral("Reg_Time"), old.DateTimeToString(QStringLiteral("REPAIR_REG_DATE")));
    row.Add(QStringLiteral("Modify_Time"), old.DateTimeToString(QStringLiteral("REPAIR_CHG_DATE")));
    row.Add(QStringLiteral("Modify_Id"), old.GetString(QStringLiteral("REPAIR_CHG_ID")));
    return row;
}

} // namespace

bool TTolviaConv::ServiceRate()
{
    // The rates live in the older shop settings; a missing rate takes the first-run percentage.
    return convert(kUnit, QStringLiteral("ServiceRate"), [](TDBConnection &c) { return TSystemConfigTable::TolviaSelect(c); },
                   [](TDBConnection &c, const TDBHashMapList &rows) {
                       // The delete stands before the loop, so an older file without a settings
                       // row leaves no rates at all, unlike SystemConfig, which then keeps the
                       // shop's row.
                       TServiceRateTable::Delete(c, TDBHashMap());
                       const double defaults[] = {100, 150, 200, 70, 0, 0};
                       for (const TDBHashMap &old : rows) {
                           TDBHashMap row;
                           // The older names count from 1 and the new ones from 0: grade 0 reads
                           // CHAIN_CONFIG_GOOD_PROC_AMT1_RATE into Rate00 and falls back to 100,
                           // while grade 3 reads the fourth rate into Rate03 and falls back to 70.
                           for (int grade = 0; grade < 6; ++grade)
                               row.Add(QStringLiteral("Rate%1").arg(grade, 2, 10, QLatin1Char('0')),
                                       old.GetDoubleDef(QStringLiteral("CHAIN_CONFIG_GOOD_PROC_AMT%1_RATE").arg(grade + 1), defaults[grade]));
                           row.Add(QStringLiteral("Reg_Time"), old.DateTimeToString(QStringLiteral("CHAIN_CONFIG_REG_DATE")));
                           row.Add(QStringLiteral("Modify_Time"), old.DateTimeToString(QStringLiteral("CHAIN_CONFIG_CHG_DATE")));
                           row.Add(QStringLiteral("Modify_Id"), old.GetStringDef(QStringLiteral("CHAIN_CONFIG_CHG_ID"), QString()));
                           TServiceRateTable::Insert(c, row);
                       }
                   });
}

bool TTolviaConv::TieGroup()
{
    // The number of the set is kept as Idx, so that the members TielList writes under Group_Idx,
    // read from the same TIE_GOOD_NO, still find it.
    return replaceAll<TTieGroupTable>(QStringLiteral("TieGroup"), [](const TDBHashMap &old) {
        return TDBHashMap{{QStringLiteral("Idx"), old.GetInt(QStringLiteral("TIE_GOOD_NO"))},
                          {QStringLiteral("Name"), old.GetString(QStringLiteral("TIE_GOOD_NAME"))},
                          {QStringLiteral("Sort_Seq"), old.GetInt(QStringLiteral("TIE_GOOD_ORDER_NO"))},
                          {QStringLiteral("Reg_Time"), old.DateTimeToString(QStringLiteral("TIE_GOOD_REG_DATE"))},
                          {QStringLiteral("Modify_Time"), old.DateTimeToString(QStringLiteral("TIE_GOOD_CHG_DATE"))},
                          {QStringLiteral("Modify_Id"), old.GetString(QStringLiteral("TIE_GOOD_CHG_ID"))}};
    });
}

bool TTolviaConv::TielList()
{
    int converted = 0, withoutService = 0;
    const bool done = replaceAll<TTieListTable>(QStringLiteral("TieList"), [&](const TDBHashMap &old) {
        // A member with an unknown process is still written, with no service, and counted for the
        // log line; nothing is skipped, so the count of converted rows equals the older rows read.
        const QVariant service = serviceOfProcess(old.GetString(QStringLiteral("GOOD_PROC_CD")));
        ++converted;
        if (service.isNull())
            ++withoutService;
        // A set member is priced at the normal grade.
        return TDBHashMap{{QStringLiteral("Group_Idx"), old.GetInt(QStringLiteral("TIE_GOOD_NO"))},
                          {QStringLiteral("Good_Idx"), old.GetInt(QStringLiteral("GOOD_NO"))},
                          {QStringLiteral("Service_Code"), service},
                          {QStringLiteral("Good_Div"), 0},
                          {QStringLiteral("Tie_Charge"), old.GetInt(QStringLiteral("TIE_GOOD_PROC_AMT1"))},
                          {QStringLiteral("Sort_Seq"), old.GetInt(QStringLiteral("TIE_GOOD_PROC_ORDER_NO"))},
                          {QStringLiteral("Reg_Time"), old.DateTimeToString(QStringLiteral("TIE_GOOD_PROC_REG_DATE"))},
                          {QStringLiteral("Modify_Time"), old.DateTimeToString(QStringLiteral("TIE_GOOD_PROC_CHG_DATE"))},
                          {QStringLiteral("Modify_Id"), old.GetString(QStringLiteral("TIE_GOOD_PROC_CHG_ID"))}};
    });
    if (done)
        WriteLog(QStringLiteral("묶음상품 목록 %1건 이관, 서비스 없음 %2건").arg(converted).arg(withoutService), kUnit,
                 QStringLiteral("TieList"), TLogLevel::Info);
    return done;
}

// Both tables are filled through the same mapping; which items each one gets is decided by the
// select of its table class.
bool TTolviaConv::RepairCharge() { return replaceAll<TRepairChargeTable>(QStringLiteral("RepairCharge"), &chargeRow); }

bool TTolviaConv::TechnicalCharge() { return replaceAll<TTechnicalChargeTable>(QStringLiteral("TechnicalCharge"), &chargeRow); }

bool TTolviaConv::Event()
{
    return replaceAll<TEventTable>(QStringLiteral("Event"), [](const TDBHashMap &old) {
        // The dates are read as texts and cut to ten characters: "2015-03-02 00:00:00" becomes
        // "2015-03-02". A shorter text stays whole.
        TDBHashMap row{{QStringLiteral("Idx"), old.GetInt(QStringLiteral("EVENT_NO"))},
                       {QStringLiteral("Name"), old.GetString(QStringLiteral("EVENT_NAME"))},
                       // Only an exact "Y" of the older flag gives an event in force.
                       {QStringLiteral("Status"), exactYes(old, "EVENT_FINISH_YN") ? 0 : 9},
                       {QStringLiteral("Start_Date"), old.GetString(QStringLiteral("EVENT_START_DATE")).left(10)},
                       {QStringLiteral("End_Date"), old.GetString(QStringLiteral("EVENT_END_DATE")).left(10)}};
        const char *days[][2] = {{"Sunday", "EVENT_SUN"},   {"Monday", "EVENT_MON"}, {"Tuesday", "EVENT_TUE"},
                                 {"Wednesday", "EVENT_WED"}, {"Thursday", "EVENT_THU"}, {"Friday", "EVENT_FRI"},
                                 {"Saturday", "EVENT_SAT"}};
        // Each weekday column is 1 for an exact "Y" of its older flag; the table pairs new and
        // older names, so the order of its lines has no effect on the values.
        for (const auto &day : days)
            row.Add(key(day[0]), exactYes(old, day[1]));
        // The discount lives in the details; the event keeps no service and no discount kind.
        row.Add(QStringLiteral("Minimun_Amount"), old.GetInt(QStringLiteral("EVENT_LIMIT_AMT")));
        row.Add(QStringLiteral("Discount_Rate"), 0);
        row.Add(QStringLiteral("Round_Div01"), 0);
        row.Add(QStringLiteral("Round_Div02"), 0);
        row.Add(QStringLiteral("Reg_Time"), old.DateTimeToString(QStringLiteral("EVENT_REG_DATE")));
        row.Add(QStringLiteral("Modify_Time"), old.DateTimeToString(QStringLiteral("EVENT_CHG_DATE")));
        row.Add(QStringLiteral("Modify_Id"), old.GetString(QStringLiteral("EVENT_CHG_ID")));
        return row;
    });
}

bool TTolviaConv::EventDetail()
{
    int converted = 0, withoutService = 0;
    // The columns of a converted line and the older amounts the charges take, named once for all
    // lines: each line is one list of values in that order.
    static const auto charges = [] {
        QStringList names;
        for (int n = 1; n <= 10; ++n)
            names << QStringLiteral("EVENT_APPLY_GOOD_EVENT_GOOD_PROC_AMT%1").arg(n);
        return names;
    }();
    // Six leading columns, ten charges and three closing ones, nineteen in all. DCharge01 takes
    // the amount whose older name ends in AMT1, because both lists count from 1 to 10 in step.
    // Making the list once also lets the rows share it.
    static const std::shared_ptr<const TDBHashMapKeys> keys = [] {
        QStringList names{QStringLiteral("Event_Idx"),   QStringLiteral("Good_Group_Idx"), QStringLiteral("Good_Idx"),
                          QStringLiteral("Service_Code"), QStringLiteral("Discount_Div"),   QStringLiteral("Discount_Rate")};
        for (int n = 1; n <= 10; ++n)
            names << QStringLiteral("DCharge%1").arg(n, 2, 10, QLatin1Char('0'));
        names << QStringLiteral("Reg_Time") << QStringLiteral("Modify_Time") << QStringLiteral("Modify_Id");
        return TDBHashMapKeys::Make(names);
    }();
    const bool done = replaceAll<TEventDetailTable>(QStringLiteral("EventDetail"), [&](const TDBHashMap &old) {
        const QVariant service = serviceOfProcess(old.GetString(QStringLiteral("GOOD_PROC_CD")));
        // In the order of keys above. Discount_Div is 0 for S000500001 and 1 for any other code.
        // The charges that follow are read with no default, so a null among the ten ends the step.
        QVariantList values{old.GetInt(QStringLiteral("EVENT_NO")),
                            old.GetInt(QStringLiteral("GOOD_GROUP_NO")),
                            old.GetInt(QStringLiteral("GOOD_NO")),
                            service,
                            old.GetString(QStringLiteral("EVENT_APPLY_GOOD_EVENT_APPLY_KIND_CD")) == u"S000500001" ? 0 : 1,
                            old.GetInt(QStringLiteral("EVENT_APPLY_GOOD_EVENT_RATE"))};
        values.reserve(keys->Names.size());
        for (const QString &amount : charges)
            values << old.GetInt(amount);
        values << old.DateTimeToString(QStringLiteral("EVENT_APPLY_GOOD_REG_DATE"))
               << old.DateTimeToString(QStringLiteral("EVENT_APPLY_GOOD_CHG_DATE"))
               << old.GetString(QStringLiteral("EVENT_APPLY_GOOD_CHG_ID"));
        TDBHashMap row(keys, std::move(values));
        ++converted;
        if (service.isNull())
            ++withoutService;
        return row;
    });
    if (done)
        WriteLog(QStringLiteral("이벤트 상세 %1건 이관, 서비스 없음 %2건").arg(converted).arg(withoutService), kUnit,
                 QStringLiteral("EventDetail"), TLogLevel::Info);
    return done;
}

namespace {

// The columns of a converted card exchange in the order the journal has them: the cancellation
// time only for a cancelled approval, the original approval only for a cancellation. Each of
// the four shapes is one key list for all its rows.
const std::shared_ptr<const TDBHashMapKeys> &vanLogKeys(bool cancelled, bool original)
{
    // Twenty-one names are common to the four shapes; the cancellation time adds one and the
    // original approval two, so the longest list has twenty-four. VanLog adds its values under the
    // same two conditions, and the two places must be changed together, or values slide under the
    // wrong names.
    const auto make = [](bool withCancelTime, bool withOriginal) {
        QStringList names{QStringLiteral("Idx"), QStringLiteral("Customer_Id"), QStringLiteral("App_Gnb"), QStringLiteral("Cancel_Div")};
        if (withCancelTime)
            names << QStringLiteral("Cancel_Time");
        names << QStringLiteral("Terminal_No") << QStringLiteral("Wcc") << QStringLiteral("Card_No") << QStringLiteral("Div_Month")
              << QStringLiteral("Total_Amt") << QStringLiteral("App_Amt") << QStringLiteral("App_Vat") << QStringLiteral("App_No")
              << QStringLiteral("App_Date") << QStringLiteral("App_Time");
        if (withOriginal)
            names << QStringLiteral("Org_App_Date") << QStringLiteral("Org_App_No");
        names << QStringLiteral("Buyer_Cd") << QStringLiteral("Buyer_Name") << QStringLiteral("Card_Isuuer_Cd")
              << QStringLiteral("Card_Issuer_Name") << QStringLiteral("Store_No") << QStringLiteral("Proc_Time") << QStringLiteral("Proc_Id");
        return TDBHashMapKeys::Make(names);
    };
    static const std::shared_ptr<const TDBHashMapKeys> shapes[2][2] = {{make(false, false), make(false, true)},
                                                                       {make(true, false), make(true, true)}};
    // The lists are made on the first call and handed out by reference, so rows of one shape share
    // one key object.
    return shapes[cancelled ? 1 : 0][original ? 1 : 0];
}

} // namespace

bool TTolviaConv::VanLog()
{
    return convertAttached(QStringLiteral("VanLog"), [](TDBConnection &c) {
        TVanLogTable::Delete(c, TDBHashMap());
        // The count returned here is the number of positions inRuns walks through, so the order
        // must exist before the runs, and it is dropped on either path once the rows are read.
        const int total = TVanLogTable::TolviaOrder(c);
        TConvProgress progress(QStringLiteral("카드 결제이력"), total);
        TBulkInsert insert = TVanLogTable::BulkInsert(c);
        // A history of plain values is converted by statements over runs of rows, the same rows
        // and journal rows as row by row; any other takes the row-by-row way, which reads every
        // form of value and names the approvals it cannot convert.
        if (TVanLogTable::TolviaUnusualRows(c) == 0) {
            // The indexes are set aside on this path alone; the row-by-row path below leaves them
            // in place. The order is dropped and the indexes are made again before the return,
            // still inside the transaction.
            TIndexesSetAside indexes(c, QStringLiteral("Tb_Van_Log"));
            inRuns(c, total, progress, [&insert](qint64 after, qint64 upTo) { TVanLogTable::TolviaInsertSelect(insert, after, upTo); });
            TVanLogTable::TolviaOrderDrop(c);
            indexes.Restore();
            return;
        }
        // An approval that two cancellations name comes once per cancellation, side by side: it
        // cannot be one row of the log until the older file is corrected. The rest is still read,
        // so that the message names every such approval; nothing is kept.
        QStringList twice, unreadable;
        // Relies on the select giving the rows of one approval side by side: with numbers 7, 8, 8
        // the third row is the repeated one. The flag first keeps the starting 0 of previous from
        // being taken for an approval numbered 0.
        qint64 previous = 0;
        bool first = true;
        forEachPage(c, [&c](const TDBHashMap &request) { return TVanLogTable::TolviaSelect(c, request); },
                    [&](const TDBHashMap &old) {
            const qint64 seq = old.GetInt(QStringLiteral("VAN_HIST_SEQ"));
            const bool repeated = !first && seq == previous;
            previous = seq;
            first = false;
            // A lambda, so that the text is built for rows with a problem and not for each row of
            // the log.
            const auto named = [&] {
                return QStringLiteral("%1(승인일자 %2, 승인번호 %3)")
                    .arg(seq)
                    .arg(old.GetStringDef(QStringLiteral("VAN_HIST_APPROVAL_DT"), QString()),
                         old.GetStringDef(QStringLiteral("VAN_HIST_APPROVAL_NO"), QString()));
            };
            if (repeated && !twice.contains(named()))
                twice << named();
            // Once an approval has come twice the step is bound to fail, and the remaining rows
            // are only searched for more of these. Answering true counts the row as done, so the
            // progress goes on; the checks of months and amounts below no longer run, and the
            // message about the cancellations is the one shown.
            if (!twice.isEmpty())
                return true;
            const QString kind = old.GetString(QStringLiteral("VAN_HIST_APPROVAL_GBN"));
            const qint64 cancelled = old.GetInt(QStringLiteral("Cancel_Div"));
            // The months and the amounts must be numbers the log can hold: an approval whose are
            // not is named, and the rest is still read to name them all.
            const std::optional<qint64> amount = OldAmount(old, QStringLiteral("VAN_HIST_APPROVAL_AMT"));
            const std::optional<qint64> vat = OldAmount(old, QStringLiteral("VAN_HIST_APPROVAL_VAT"));
            // Amount 10000 and tax 1000 give a total of 11000. The total is missing when either
            // part is, or when outsideNumber::add gives none, and the approval is then named. It
            // hides the outer total, which is the number of rows.
            const std::optional<qint64> total = amount && vat ? outsideNumber::add(*amount, *vat) : std::nullopt;
            const std::optional<qint64> months = InstalmentMonths(old.GetStringDef(QStringLiteral("VAN_HIST_DIVISION_MONTH"), QString()));
            if (!total || !months) {
                if (!unreadable.contains(named()))
                    unreadable << named();
                return false;
            }
            // After the first unreadable approval no more rows are inserted; they are still
            // examined above.
            if (!unreadable.isEmpty())
                return false;
            const auto text = [&old](const QString &column) { return old.GetStringDef(column, QString()); };
            // A cancellation names the approval it cancels by that approval's date and number.
            const bool original = kind == u"D2" || kind == u"CR";
            // The order is that of vanLogKeys for the same two conditions. For a cancellation the
            // row's own approval date and number are used twice: under App_Date and App_No, and
            // again under Org_App_Date and Org_App_No.
            QVariantList values{seq, old.GetInt(QStringLiteral("CUST_NO")), kind, cancelled};
            values.reserve(26);
            if (cancelled == 1)
                values << old.DateTimeToString(QStringLiteral("Cancel_Time"));
            values << text(QStringLiteral("VAN_HIST_POS_MACHINE_NO")) << QStringLiteral("") << text(QStringLiteral("VAN_HIST_CARD_NO"))
                   << *months << *total << *amount << *vat
                   << text(QStringLiteral("VAN_HIST_APPROVAL_NO")) << text(QStringLiteral("VAN_HIST_APPROVAL_DT"))
                   << text(QStringLiteral("VAN_HIST_APPROVAL_TM"));
            if (original)
                values << text(QStringLiteral("VAN_HIST_APPROVAL_DT")) << text(QStringLiteral("VAN_HIST_APPROVAL_NO"));
            values << text(QStringLiteral("VAN_HIST_BUYER_CD")) << text(QStringLiteral("VAN_HIST_BUYER_NAME"))
                   << text(QStringLiteral("VAN_HIST_SELLER_CD")) << text(QStringLiteral("VAN_HIST_SELLER_NAME")) << QStringLiteral("")
                   << old.DateTimeToString(QStringLiteral("VAN_HIST_REG_DATE")) << text(QStringLiteral("VAN_HIST_REG_ID"));
            // Cancel_Div equal to 1 decides both the value added above and the key list chosen
            // here; a different test in one place would shift the columns.
            TDBHashMap row(vanLogKeys(cancelled == 1, original), std::move(values));
            insert.Insert(row);
            return true;
        }, &progress);
        // Dropped before either error is thrown, and the two errors are thrown after the whole
        // history has been read. Both undo the inserts made before the first problem was met.
        TVanLogTable::TolviaOrderDrop(c);
        if (!twice.isEmpty())
            throw TOldRowsError(QStringLiteral("이전 자료의 카드결제이력 %1 에 취소 이력이 둘 이상 있습니다.\\n"
                                               "이전 자료의 카드결제이력을 확인해 주시기 바랍니다.")
                                    .arg(twice.join(QStringLiteral(", "))));
        if (!unreadable.isEmpty())
            throw TOldRowsError(QStringLiteral("이전 자료의 카드결제이력 %1 의 할부개월 또는 승인금액을 읽을 수 없습니다.\\n"
                                               "이전 자료의 카드결제이력을 확인해 주시기 바랍니다.")
                                    .arg(unreadable.join(QStringLiteral(", "))));
    });
}

bool TTolviaConv::CidLog()
{
    // Failures of this step are logged under the literal StartConv, not under the routine's name.
    return convertAttached(QStringLiteral("StartConv"), [](TDBConnection &c) {
        TCidLogTable::Delete(c, TDBHashMap());
        TConvProgress progress(QStringLiteral("CID 수신이력"), TCidLogTable::TolviaCount(c));
        TBulkInsert insert = TCidLogTable::BulkInsert(c);
        TBulkInsert link = TCidLogTable::TolviaLinkBulkInsert(c);
        // Calls of plain values go by statements over runs of calls, the same rows, journal rows
        // and links as call by call; any other history call by call, which reads every form.
        const int calls = TCidLogTable::TolviaOrder(c);
        if (TCidLogTable::TolviaUnusualRows(c) == 0) {
            // The same value goes to each run, so it is read once before the first of them; read
            // later, it could already count rows of this step.
            const qint64 lastIdx = OldReader::LastIdx(c, TCidLogTable::Spec().Shape.Table);
            TIndexesSetAside indexes(c, QStringLiteral("Tb_CidLog"));
            inRuns(c, calls, progress, [&](qint64 after, qint64 upTo) {
                TCidLogTable::TolviaInsertSelect(insert, link, after, upTo, lastIdx);
            });
            TCidLogTable::TolviaOrderDrop(c);
            indexes.Restore();
            return;
        }
        // The order was needed for the test and the runs; the pages read by TolviaSelect below do
        // without it.
        TCidLogTable::TolviaOrderDrop(c);
        TUnreadableRows unreadable;
        forEachPage(c, [&c](const TDBHashMap &request) { return TCidLogTable::TolviaSelect(c, request); },
                    [&](const TDBHashMap &old) {
            // A number that cannot be a phone number is no call to keep.
            const QString caller = PhoneNoDigits(old.GetStringDef(QStringLiteral("PHONE_NUMBER"), QString()));
            // Tested before the date, so a row without a usable number is skipped even when its
            // time cannot be read, and it is not named among the unreadable ones.
            if (caller.isEmpty())
                return false;
            QString date;
            try {
                date = dayOf(old, "CID_HIST_RECV_DATE");
            } catch (const TolviaError &e) {
                // The older sequence number names the call in the message; a missing one shows as
                // 0.
                unreadable.Note(QString::number(old.GetIntDef(QStringLiteral("CID_HIST_SEQ"), 0)), e);
                return false;
            }
            if (unreadable.Any())
                return false;
            TDBHashMap row{{QStringLiteral("Customer_Id"), old.GetInt(QStringLiteral("CUST_NO"))},
                           {QStringLiteral("Tel_No"), QStringLiteral("")},
                           {QStringLiteral("Caller_No"), caller},
                           {QStringLiteral("Recv_Date"), date},
                           {QStringLiteral("Recv_Time"), old.DateTimeToString(QStringLiteral("CID_HIST_RECV_DATE"))},
                           {QStringLiteral("Ci_Seqno"), QStringLiteral("")},
                           {QStringLiteral("Mi_SeqNo"), QStringLiteral("")},
                           {QStringLiteral("Call_State"), QStringLiteral("")},
                           {QStringLiteral("Proc_Link"), 0}};
            // Insert puts the new key into the row under Idx; the link row below reads it there,
            // so the two inserts cannot change places.
            insert.Insert(row);
            // Ties the new key to the older sequence number and day, from which the requests of
            // DeliveryInfo later get their Cid_Idx.
            TDBHashMap linkRow{{QStringLiteral("Idx"), row.GetInt(QStringLiteral("Idx"))},
                               {QStringLiteral("Old_Idx"), old.GetInt(QStringLiteral("CID_HIST_SEQ"))},
                               {QStringLiteral("Old_Reg_Date"), date}};
            link.Insert(linkRow);
            return true;
        }, &progress);
        unreadable.ThrowIfAny(QStringLiteral("CID 수신이력(순번)"), QStringLiteral("수신시간"), QStringLiteral("CID 수신이력"));
    }, [](TDBConnection &c) {
        // The links of the calls are made anew outside the transaction: a run that fails leaves
        // them empty, so that the requests then find no call rather than those of an earlier run.
        TCidLogTable::TolviaLinkTable(c);
    });
}

bool TTolviaConv::DeliveryInfo()
{
    return convertAttached(QStringLiteral("DeliveryInfo"), [](TDBConnection &c) {
        TDeliveryInfoTable::Delete(c, TDBHashMap());
        TBulkInsert insert = TDeliveryInfoTable::BulkInsert(c);
        // Requests of plain values go by statements over runs of requests, as in the call step.
        const int requests = TDeliveryInfoTable::TolviaOrder(c);
        if (TDeliveryInfoTable::TolviaUnusualRows(c) == 0) {
            const qint64 lastIdx = OldReader::LastIdx(c, TDeliveryInfoTable::Spec().Shape.Table);
            // Made for its step of 100, which sets the run length in inRuns; the last argument
            // there is false, so the empty subject is not shown.
            TConvProgress runs(QString(), requests);
            inRuns(c, requests, runs, [&](qint64 after, qint64 upTo) {
                TDeliveryInfoTable::TolviaInsertSelect(insert, after, upTo, lastIdx);
            }, false);
            TDeliveryInfoTable::TolviaOrderDrop(c);
            return;
        }
        TDeliveryInfoTable::TolviaOrderDrop(c);
        // No progress is given, so the batches are of 100 rows and nothing is shown.
        forEachPage(c, [&c](const TDBHashMap &request) { return TDeliveryInfoTable::TolviaSelect(c, request); },
                    [&insert](const TDBHashMap &old) {
            const auto text = [&old](const QString &column) { return old.GetStringDef(column, QString()); };
            const QString kind = old.GetString(QStringLiteral("COLLECT_GOOD_TYPE_CD"));
            const QString state = old.GetString(QStringLiteral("COLLECT_GOOD_STATE_CD"));
            const QString place = old.GetString(QStringLiteral("COLLECT_GOOD_RECV_POSITION_CD"));
            // Delivery_Div is 1 for S003300001 and 0 otherwise; an unknown state gives 2 and an
            // unknown place 3, numbers the listed codes do not use. Cid_Idx is 0 when the read
            // brings no converted call for the request. Request_Time is cut to the minute, as in
            // "2015-03-02 10:20".
            TDBHashMap row{{QStringLiteral("Idx"), QVariant()},
                           {QStringLiteral("Customer_Id"), old.GetInt(QStringLiteral("CUST_NO"))},
                           {QStringLiteral("Cid_Idx"), old.GetIntDef(QStringLiteral("Cid_Idx"), 0)},
                           {QStringLiteral("Delivery_Div"), kind == u"S003300001" ? 1 : 0},
                           {QStringLiteral("Delivery_Status"), codeOf<int>(state, {{"S003500001", 0}, {"S003500002", 1}}, 2)},
                           {QStringLiteral("Reg_Place"), codeOf<int>(place, {{"S003400001", 0}, {"S003400002", 1}, {"S003400003", 2}}, 3)},
                           {QStringLiteral("Request_Time"), old.DateTimeToString(QStringLiteral("COLLECT_GOOD_RECV_DATE")).left(16)},
                           {QStringLiteral("Delivery_Content"), text(QStringLiteral("COLLECT_GOOD_TEXT"))},
                           {QStringLiteral("Comment"), text(QStringLiteral("COLLECT_GOOD_REMARK"))},
                           {QStringLiteral("Reg_Time"), old.DateTimeToString(QStringLiteral("COLLECT_GOOD_REG_DATE"))},
                           {QStringLiteral("Reg_Id"), text(QStringLiteral("COLLECT_GOOD_REG_ID"))},
                           {QStringLiteral("Modify_Time"), old.DateTimeToString(QStringLiteral("COLLECT_GOOD_CHG_DATE"))},
                           {QStringLiteral("Modify_Id"), text(QStringLiteral("COLLECT_GOOD_CHG_ID"))}};
            insert.Insert(row);
            return true;
        }, nullptr);
    });
}

bool TTolviaConv::MsgSetting()
{
    return convert(kUnit, QStringLiteral("MsgSetting"), [](TDBConnection &c) { return TMsgConfigTable::TolviaSelect(c); },
                   [](TDBConnection &c, const TDBHashMapList &rows) {
                       TMsgConfigTable::Delete(c, TDBHashMap());
                       for (const TDBHashMap &old : rows) {
                           // A setting whose number is no phone number is dropped without a
                           // message, and since the delete has run, a file with none that can be
                           // used leaves the table empty.
                           const QString number = PhoneNoDigits(old.GetStringDef(QStringLiteral("SEND_MSG_CONFIG_PHONE_NUMBER"), QString()));
                           if (number.isEmpty())
                               continue;
                           // Status is 0 for an active number and 9 for the others; a missing flag
                           // counts as not active.
                           const bool active = old.GetStringDef(QStringLiteral("SEND_MSG_CONFIG_ACTIVE_YN"), QStringLiteral("N")) == u"Y";
                           TDBHashMap row{{QStringLiteral("Callback_No"), number},
                                          {QStringLiteral("Status"), active ? 0 : 9},
                                          {QStringLiteral("Callback_Cert_Time"), old.DateTimeToString(QStringLiteral("SEND_MSG_CONFIG_AUTH_DATE"))},
                                          {QStringLiteral("Reg_Time"), old.DateTimeToString(QStringLiteral("SEND_MSG_CONFIG_REG_DATE"))},
                                          {QStringLiteral("Modify_Id"), old.GetString(QStringLiteral("SEND_MSG_CONFIG_CHG_ID"))},
                                          {QStringLiteral("Modify_Time"), old.DateTimeToString(QStringLiteral("SEND_MSG_CONFIG_CHG_DATE"))}};
                           TMsgConfigTable::Insert(c, row);
                       }
                   });
}

bool TTolviaConv::MsgTemplate()
{
    return replaceAll<TMsgTemplateTable>(QStringLiteral("MsgTemplate"), [](const TDBHashMap &old) {
        const auto text = [&old](const char *column) { return old.GetStringDef(key(column), QString()); };
        const QString sendType = text("SMS_MESSAGE_SEND_TYPE_CD");
        // S002500001 to S002500008 give 1 to 8 by their last digit; any other code keeps 0.
        int kind = 0;
        for (int n = 1; n <= 8; ++n)
            if (sendType == QStringLiteral("S00250000%1").arg(n))
                kind = n;
        const QString messageType = text("SMS_MESSAGE_SEND_MESSAGE_TYPE_CD");
        // Anything but S002900002 is SMS. For a row with that code only an exact "N" for the
        // attachment makes LMS, so a missing flag ends as MMS.
        const QString msgDiv = messageType != u"S002900002"                   ? QStringLiteral("SMS")
                               : text("SMS_MESSAGE_FILE_ATTACH_YN") == u"N" ? QStringLiteral("LMS")
                                                                            : QStringLiteral("MMS");
        const qint64 delay = old.GetIntDef(QStringLiteral("SMS_MESSAGE_RESERVE_SECOND"), 0);
        // The delays of 30, 60, 120 and 180 seconds become 1 to 4; any other, such as 45, becomes
        // 0, the same as no delay.
        const int reserved = delay == 30 ? 1 : delay == 60 ? 2 : delay == 120 ? 3 : delay == 180 ? 4 : 0;
        // The text is kept as written: the older placeholders are not the new ones.
        return TDBHashMap{{QStringLiteral("Template_Div"), kind},
                          {QStringLiteral("Msg_Div"), msgDiv},
                          {QStringLiteral("Reserved_Div"), reserved},
                          {QStringLiteral("Subject"), text("SMS_MESSAGE_TITLE")},
                          {QStringLiteral("Message"), text("SMS_MESSAGE_TEXT")},
                          {QStringLiteral("File_Count"), 0},
                          {QStringLiteral("File_Name01"), QStringLiteral("")},
                          {QStringLiteral("File_Name02"), QStringLiteral("")},
                          {QStringLiteral("File_Name03"), QStringLiteral("")},
                          {QStringLiteral("Auto_Send"), old.GetStringDef(QStringLiteral("SMS_MESSAGE_AUTO_SEND_YN"), QStringLiteral("N")) == u"Y" ? 1 : 0},
                          {QStringLiteral("Reg_Time"), old.DateTimeToString(QStringLiteral("SMS_MESSAGE_REG_DATE"))},
                          {QStringLiteral("Modify_Id"), old.GetString(QStringLiteral("SMS_MESSAGE_CHG_ID"))},
                          {QStringLiteral("Modify_Time"), old.DateTimeToString(QStringLiteral("SMS_MESSAGE_CHG_DATE"))}};
    });
}

// ---- customers, receptions, photos and claims, payments

namespace {

QString textOf(const TDBHashMap &old, const char *column) { return old.GetStringDef(key(column), QString()); }

// A date-time text, or null where it is empty.
QVariant timeOrNull(const OldRowReader &old, OldRowReader::Column column)
{
    // The garment's completion, out and cancel times use this: a time that is not there is stored
    // as null, not as an empty text.
    const QString text = old.DateTimeText(column);
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// 1 for a "Y" (a null value or a missing column fails, as the row's getter does), else 0.
int exactYes(const OldRowReader &old, OldRowReader::Column column) { return old.String(column) == u"Y" ? 1 : 0; }

QString numbersText(const QList<qint64> &numbers)
{
    QStringList texts;
    for (qint64 n : numbers)
        texts << QString::number(n);
    return texts.join(QStringLiteral(", "));
}

} // namespace

bool TTolviaConv::Customer()
{
    return convertAttached(QStringLiteral("Customer"), [](TDBConnection &c) {
        // The customers the shop has now are kept in the backup before they go.
        TDBHashMap backup{{QStringLiteral("Backup_Id"), gLoginInfo.User_Id}};
        // Copied and deleted inside the step's transaction: if a customer cannot be converted,
        // both the delete and the backup are undone.
        TCustomerTable::Backup(c, backup);
        TCustomerTable::Delete(c, TDBHashMap());
        TIndexesSetAside indexes(c, QStringLiteral("Tb_Customer"));
        // A customer the register cannot hold (no detail or money row, a value that is no
        // number) fails the step, and the message says which ones: the rest is still read.
        QList<qint64> unreadable;
        QString firstProblem;
        TConvProgress progress(QStringLiteral("고객"), TCustomerTable::TolviaCustOrder(c));
        TBulkInsert insert = TCustomerTable::BulkInsert(c);
        // One converter for the whole step, as it keeps the places of the older columns from row
        // to row.
        CustomerConvRows customers;
        forEachPage(c, [&c](const TDBHashMap &request) { return TCustomerTable::TolviaCustSelect(c, request); },
                    [&](const TDBHashMap &old) {
                        TDBHashMap row;
                        try {
                            row = customers.Row(old);
                        } catch (const TolviaError &e) {
                            // The customer is noted by the older number, 0 when even that is
                            // missing, and the row is passed over; the words of the first failure
                            // alone go into the message.
                            unreadable << old.GetIntDef(QStringLiteral("Own_Cust_No"), 0);
                            if (firstProblem.isEmpty())
                                firstProblem = e.message();
                            return false;
                        }
                        // A customer that converts well is not written any more once another has
                        // failed, since the step ends with an error.
                        if (!unreadable.isEmpty())
                            return false;
                        insert.Insert(row);
                        return true;
                    }, &progress);
        TCustomerTable::TolviaCustOrderDrop(c);
        indexes.Restore();
        if (!unreadable.isEmpty())
            throw TOldRowsError(QStringLiteral("이전 자료의 고객번호 %1 의 상세정보 또는 금액정보를 읽을 수 없습니다.\\n"
                                               "이전 자료의 고객정보를 확인해 주시기 바랍니다. (%2)")
                                    .arg(numbersText(unreadable), firstProblem));
    });
}

bool TTolviaConv::CustomerType()
{
    // Name and changer may be missing and then become empty; number and rate have no default.
    return replaceAll<TCustomerTypeTable>(QStringLiteral("CustomerType"), [](const TDBHashMap &old) {
        return TDBHashMap{{QStringLiteral("Idx"), old.GetInt(QStringLiteral("CUST_TYPE_NO"))},
                          {QStringLiteral("Name"), textOf(old, "CUST_TYPE_NAME")},
                          {QStringLiteral("Discount_Rate"), old.GetDouble(QStringLiteral("CUST_TYPE_DISC_RATE"))},
                          {QStringLiteral("Comment"), QStringLiteral("")},
                          {QStringLiteral("Reg_Time"), old.DateTimeToString(QStringLiteral("CUST_TYPE_REG_DATE"))},
                          {QStringLiteral("Modify_Time"), old.DateTimeToString(QStringLiteral("CUST_TYPE_CHG_DATE"))},
                          {QStringLiteral("Modify_Id"), textOf(old, "CUST_TYPE_CHG_ID")}};
    });
}

namespace {

// The older garment states and goods grades; any other code has none (stored as null).
QVariant garmentStatus(const QString &code)
{
    // The new codes do not follow the numbers of the older ones: S000800201 is "02" and S000800002
    // "03". The texts keep their zero. LaundryGood stores null for a state outside the list and
    // counts it for its log line.
    static const char *const codes[][2] = {{"S000800001", "00"}, {"S000800201", "02"}, {"S000800002", "03"},
                                           {"S000800003", "04"}, {"S000800004", "05"}, {"S000800101", "06"}};
    for (const auto &pair : codes)
        if (code == QLatin1String(pair[0]))
            return QString::fromLatin1(pair[1]);
    return QVariant();
}

QVariant goodsGrade(const QString &code)
{
    // The place in the list is the grade: S000700003 stands third and gives 2. Adding a code in
    // the middle would move the grades after it, and the bound of 4 must follow the length of the
    // list.
    static const char *const codes[] = {"S000700001", "S000700002", "S000700003", "S000700004"};
    for (int grade = 0; grade < 4; ++grade)
        if (code == QLatin1String(codes[grade]))
            return grade;
    return QVariant();
}

// The garment's remarks (input, output, completion, unpaid) that say something, one a line.
QString garmentComment(const OldRowReader &old, const OldRowReader::Column (&remarks)[4])
{
    // Empty remarks leave no blank line: with an input and an unpaid remark alone the comment is
    // these two, joined by one line break. Without any it is an empty text.
    QStringList lines;
    for (const OldRowReader::Column column : remarks) {
        const QString text = old.Text(column);
        if (!text.isEmpty())
            lines << text;
    }
    return lines.join(QStringLiteral("\r\n"));
}

// A repair's size change: "3 늘림" lengthens, "2 줄임" shortens; none for 0 or a text that is no number.
QVariant repairSize(const OldRowReader &old, OldRowReader::Column size)
{
    bool ok = false;
    // A missing size is read as "0", which gives null below like a text that is no number; blanks
    // round the number are cut first.
    const int n = old.TextDef(size, QStringLiteral("0")).trimmed().toInt(&ok);
    if (!ok || n == 0)
        return QVariant();
    // The number is widened before its sign is turned, since the lowest int has no positive int.
    return n > 0 ? QStringLiteral("%1 늘림").arg(n) : QStringLiteral("%1 줄임").arg(-qint64(n));
}

} // namespace

namespace {

// The reception row the step writes: its columns in the order the journal gives them, the new key
// last (null until the insert gives it); one key list for all the rows, and one for their links.
const std::shared_ptr<const TDBHashMapKeys> &receptionKeys()
{
    static const std::shared_ptr<const TDBHashMapKeys> keys = TDBHashMapKeys::Make(
        {QStringLiteral("Customer_Id"), QStringLiteral("Recv_Date"), QStringLiteral("Delivery_ReqDate"),
         QStringLiteral("Delivery_Comment"), QStringLiteral("Reg_Id"), QStringLiteral("Reg_Time"), QStringLiteral("Modify_Time"),
         QStringLiteral("Modify_Id"), QStringLiteral("Idx")});
    return keys;
}

// The key the bulk insert gave a row whose keys end in it, as the row's getter of that name reads it.
qint64 newKey(const TDBHashMap &row) { return variantText::toInt(row.ValueAt(row.Count() - 1)); }

const std::shared_ptr<const TDBHashMapKeys> &receptionLinkKeys()
{
    static const std::shared_ptr<const TDBHashMapKeys> keys =
        TDBHashMapKeys::Make({QStringLiteral("Laundry_Idx"), QStringLiteral("Old_Laundry_Idx"), QStringLiteral("Old_Reg_Date")});
    return keys;
}

} // namespace

bool TTolviaConv::Laudry()
{
    return convertAttached(QStringLiteral("Laudry"), [](TDBConnection &c) {
        TLaundryTable::Delete(c, TDBHashMap());
        TIndexesSetAside indexes(c, QStringLiteral("Tb_Laundry"));
        TConvProgress progress(QStringLiteral("접수정보"), TLaundryTable::TolviaCount(c));
        TBulkInsert insert = TLaundryTable::BulkInsert(c);
        TBulkInsert link = TLaundryTable::TolviaLinkBulkInsert(c);
        // One reader serves all pages, and the columns are named once before the first row. The
        // mapping below must call Read for a row before it uses the handles on it.
        OldRowReader old;
        const auto customer = old.Named("CUST_NO"), received = old.Named("CUST_RECV_DATE"), regId = old.Named("CUST_RECV_REG_ID"),
                   registered = old.Named("CUST_RECV_REG_DATE"), changed = old.Named("CUST_RECV_CHG_DATE"),
                   changedBy = old.Named("CUST_RECV_CHG_ID"), number = old.Named("CUST_RECV_NO");
        forEachPage(c, [&c](const TDBHashMap &request) { return TLaundryTable::TolviaSelect(c, request); },
                    [&](const TDBHashMap &oldRow) {
                        old.Read(oldRow);
                        // In the order of receptionKeys. The reception date is the first ten
                        // characters of the time text. The delivery request and its comment are
                        // written empty, and the last value is left null for the key that the
                        // insert gives.
                        TDBHashMap row(receptionKeys(),
                                       {old.Int(customer),
                                        old.DateTimeText(received).left(10),
                                        QStringLiteral(""),
                                        QStringLiteral(""),
                                        old.Text(regId),
                                        old.DateTimeText(registered),
                                        old.DateTimeText(changed),
                                        old.Text(changedBy),
                                        QVariant()});
                        insert.Insert(row);
                        // newKey reads the last value of the row, which is null until Insert has
                        // run, so the link can only be built after it. It holds the new reception
                        // key beside the older number and registration time; garments and service
                        // lines make their links in the same way.
                        TDBHashMap linkRow(receptionLinkKeys(), {newKey(row), old.Int(number), old.DateTimeText(registered)});
                        link.Insert(linkRow);
                        return true;
                    }, &progress);
        // The last act of the work: from here the commit keeps the rows and their indexes
        // together.
        indexes.Restore();
    });
}

namespace {

// The garment row the step writes: its columns in the order the journal gives them, the new key
// last (null until the insert gives it); one key list for all the rows, and one for their links.
const std::shared_ptr<const TDBHashMapKeys> &garmentKeys()
{
    static const std::shared_ptr<const TDBHashMapKeys> keys = TDBHashMapKeys::Make(
        {QStringLiteral("Laundry_Idx"),     QStringLiteral("Laundry_Status"),  QStringLiteral("Good_Group_Idx"),
         QStringLiteral("Good_Idx"),        QStringLiteral("Tie_Group_Idx"),   QStringLiteral("Group_Type"),
         QStringLiteral("Good_Group_Name"), QStringLiteral("Good_Group_Image"), QStringLiteral("Good_Name"),
         QStringLiteral("Tie_Group_Name"),  QStringLiteral("Color_Name"),      QStringLiteral("Color_Rgb"),
         QStringLiteral("Brand_Name"),      QStringLiteral("Pattern_Name"),    QStringLiteral("Remark_Name"),
         QStringLiteral("Good_Div"),        QStringLiteral("Tag_Div"),         QStringLiteral("Tag_Color"),
         QStringLiteral("Tag_Brn"),         QStringLiteral("Tag_No"),          QStringLiteral("Tag_UserId"),
         QStringLiteral("Re_Recv"),         QStringLiteral("Hurry_Yn"),        QStringLiteral("Recv_Date"),
         QStringLiteral("Recv_Time"),       QStringLiteral("Out_Schedule_Date"), QStringLiteral("Completion_Time"),
         QStringLiteral("Out_Time"),        QStringLiteral("Cancel_Time"),     QStringLiteral("Change_Time"),
         QStringLiteral("Good_Count"),      QStringLiteral("Wardrobe_No"),     QStringLiteral("Comment"),
         QStringLiteral("Reg_Id"),          QStringLiteral("Reg_Time"),        QStringLiteral("Modify_Id"),
         QStringLiteral("Modify_Time"),     QStringLiteral("Idx")});
    return keys;
}

const std::shared_ptr<const TDBHashMapKeys> &garmentLinkKeys()
{
    static const std::shared_ptr<const TDBHashMapKeys> keys =
        TDBHashMapKeys::Make({QStringLiteral("Laundry_Idx"), QStringLiteral("Laundry_Good_Idx"), QStringLiteral("Old_Laundry_Idx"),
                              QStringLiteral("Old_Laundry_Good_Idx"), QStringLiteral("Old_Reg_Date")});
    return keys;
}

} // namespace

bool TTolviaConv::LaundryGood()
{
    // Counted while the rows are written and logged after the commit, so that the log tells how
    // many garments came over without a state, a grade or a picture.
    int converted = 0, withoutStatus = 0, withoutGrade = 0, withoutPicture = 0;
    const bool done = convertAttached(QStringLiteral("LaundryGood"), [&](TDBConnection &c) {
        TLaundryGoodTable::Delete(c, TDBHashMap());
        TIndexesSetAside indexes(c, QStringLiteral("Tb_Laundry_Good"));
        TConvProgress progress(QStringLiteral("접수상품정보"), TLaundryGoodTable::TolviaCount(c));
        TBulkInsert insert = TLaundryGoodTable::BulkInsert(c);
        TBulkInsert link = TLaundryGoodTable::TolviaLinkBulkInsert(c);
        OldRowReader old;
        // Named before the first row is read; a name given later would make the reader look all
        // places up again.
        const auto reception = old.Named("Laundry_Idx"), stateCode = old.Named("CUST_RECV_GOOD_CHAIN_IN_OUT_CD"),
                   gradeCode = old.Named("CUST_RECV_GOOD_GOOD_GRADE_CD"), branch = old.Named("CUST_RECV_GOOD_TAG_STORE_DIGIT_NO"),
                   registered = old.Named("CUST_RECV_GOOD_REG_DATE"), changed = old.Named("CUST_RECV_GOOD_CHG_DATE"),
                   group = old.Named("GOOD_GROUP_NO"), good = old.Named("GOOD_NO"), tie = old.Named("TIE_GOOD_NO"),
                   groupName = old.Named("GOOD_GROUP_NAME"), groupImage = old.Named("GOOD_GROUP_IMAGE_NAME"),
                   goodName = old.Named("CUST_RECV_GOOD_GOOD_NAME"), colorName = old.Named("CUST_RECV_GOOD_GOOD_COLOR_NAME"),
                   colorRgb = old.Named("CUST_RECV_GOOD_GOOD_COLOR_RGB"), brand = old.Named("CUST_RECV_GOOD_GOOD_BRAND"),
                   pattern = old.Named("CUST_RECV_GOOD_GOOD_PATTERN"), remark = old.Named("CUST_RECV_GOOD_REMARK"),
                   tagKind = old.Named("CUST_RECV_GOOD_TAG_KIND_CD"), tagColor = old.Named("CUST_RECV_GOOD_TAG_COLOR"),
                   tagNo = old.Named("CUST_RECV_GOOD_TAG_NO"), regId = old.Named("CUST_RECV_GOOD_REG_ID"),
                   again = old.Named("CUST_RECV_GOOD_RE_RECV_YN"), hurry = old.Named("CUST_RECV_GOOD_HURRY_YN"),
                   received = old.Named("CUST_RECV_GOOD_CUST_RECV_DATE"), expected = old.Named("CUST_RECV_GOOD_CUST_COMPLETE_EXPECT_DATE"),
                   completed = old.Named("CUST_RECV_GOOD_CUST_COMPLETE_DATE"), out = old.Named("CUST_RECV_GOOD_CUST_OUT_DATE"),
                   cancelled = old.Named("CUST_RECV_GOOD_CUST_CANCEL_DATE"), count = old.Named("CUST_RECV_GOOD_GOOD_CNT"),
                   wardrobe = old.Named("CUST_RECV_GOOD_WARDROBE_NO"), changedBy = old.Named("CUST_RECV_GOOD_CHG_ID"),
                   number = old.Named("CUST_RECV_NO"), seq = old.Named("CUST_RECV_GOOD_SEQ");
        // The order of the four is the order of the lines in the converted comment: input, output,
        // completion, unpaid.
        const OldRowReader::Column remarks[] = {old.Named("CUST_RECV_GOOD_INPUT_REMARK"), old.Named("CUST_RECV_GOOD_OUTPUT_REMARK"),
                                                old.Named("CUST_RECV_GOOD_COMPLETE_REMARK"), old.Named("CUST_RECV_GOOD_UNPAID_REMARK")};
        TUnreadableRows unreadable;
        forEachPage(c, [&c](const TDBHashMap &request) { return TLaundryGoodTable::TolviaSelect(c, request); },
                    [&](const TDBHashMap &oldRow) {
                        old.Read(oldRow);
                        QString receivedDay;
                        try {
                            // The day is read first, under a catch of its own, as the receiving
                            // time is what the final message speaks of; a garment without a
                            // readable day is named as reception and sequence, for example 1024-2.
                            receivedDay = old.Day(received);
                        } catch (const TolviaError &e) {
                            unreadable.Note(QStringLiteral("%1-%2").arg(old.IntDef(number, 0)).arg(old.IntDef(seq, 0)), e);
                            return false;
                        }
                        if (unreadable.Any())
                            return false;
                        const QVariant status = garmentStatus(old.Text(stateCode));
                        const QVariant grade = goodsGrade(old.Text(gradeCode));
                        const QString tagBranch = old.Text(branch);
                        // Kept in a variable, like the change time below, because each is used
                        // more than once: when the two are equal, Change_Time is written as null,
                        // while Modify_Time still gets the older change time.
                        const QString registeredAt = old.DateTimeText(registered);
                        const QString changedAt = old.DateTimeText(changed);
                        // A picture name that names a path keeps no picture.
                        const QVariant image = old.Value(groupImage);
                        // Told apart from a missing picture, as only a name that is there but is
                        // not a bare file name is counted and reported; both give null in the row.
                        const bool pathName = !variantText::isNull(image) && !IsBareImageName(old.String(groupImage));
                        // In the order of garmentKeys().
                        QVariantList values{
                            old.Int(reception),
                            status,
                            old.Int(group),
                            old.Int(good),
                            old.IntOrNull(tie),
                            QStringLiteral("00"),
                            old.Text(groupName),
                            variantText::isNull(image) || pathName ? QVariant() : QVariant(old.String(groupImage) + QStringLiteral(".png")),
                            old.Text(goodName),
                            QStringLiteral(""),
                            old.Text(colorName),
                            SwapColorHex(old.Text(colorRgb)),
                            old.Text(brand),
                            old.Text(pattern),
                            old.Text(remark),
                            grade,
                            codeOf<int>(old.Text(tagKind), {{"S001100001", 0}, {"S001100002", 2}, {"S001100003", 1}}, 0),
                            SwapColorHex(old.Text(tagColor)),
                            tagBranch.toLower() == u"undefined" ? QString() : tagBranch,
                            old.Text(tagNo),
                            old.Text(regId),
                            exactYes(old, again),
                            exactYes(old, hurry),
                            receivedDay,
                            old.DateTimeText(received),
                            old.DateTimeText(expected).left(10),
                            timeOrNull(old, completed),
                            timeOrNull(old, out),
                            timeOrNull(old, cancelled),
                            changedAt == registeredAt ? QVariant() : QVariant(changedAt),
                            old.Int(count),
                            old.IntDef(wardrobe, 0),
                            garmentComment(old, remarks),
                            old.Text(regId),
                            registeredAt,
                            old.Text(changedBy),
                            changedAt,
                            QVariant()};
                        // Thirty-eight values meet the thirty-eight names of garmentKeys by
                        // position. A value added above needs its name at the same place there,
                        // and Idx must stay last, because newKey reads the last value.
                        TDBHashMap row(garmentKeys(), std::move(values));
                        insert.Insert(row);
                        // Value 0 is Laundry_Idx, read back from the row just written. The link
                        // carries both new keys and both older ones, so that a later step can go
                        // from an older garment to its new one.
                        TDBHashMap linkRow(garmentLinkKeys(), {variantText::toInt(row.ValueAt(0)), newKey(row), old.Int(number),
                                                               old.Int(seq), registeredAt});
                        link.Insert(linkRow);
                        ++converted;
                        withoutStatus += status.isNull() ? 1 : 0;
                        withoutGrade += grade.isNull() ? 1 : 0;
                        withoutPicture += pathName ? 1 : 0;
                        return true;
                    }, &progress);
        TLaundryGoodTable::TolviaOrderDrop(c);
        // Comes before the indexes are made again: if garments were unreadable, the rollback
        // brings the indexes back and the sorting would be wasted.
        unreadable.ThrowIfAny(QStringLiteral("접수상품(접수번호-상품순번)"), QStringLiteral("접수시간"), QStringLiteral("접수상품정보"));
        indexes.Restore();
    });
    if (done)
        WriteLog(QStringLiteral("접수상품 %1건 이관, 처리상태 없음 %2건, 상품등급 없음 %3건, 경로가 든 그림 이름 %4건은 그림 없이 이관")
                     .arg(converted).arg(withoutStatus).arg(withoutGrade).arg(withoutPicture),
                 kUnit, QStringLiteral("LaundryGood"), TLogLevel::Info);
    return done;
}

namespace {

// What a service line names besides its charges: a repair, a technical charge, a service, or
// none of them.
enum class LineKind { Repair, Technical, Service, None };

// The service line row the step writes, one key list for each kind of line: the columns in the
// order the journal gives them, the new key last (null until the insert gives it).
const std::shared_ptr<const TDBHashMapKeys> &serviceLineKeys(LineKind kind)
{
    const auto make = [](const QStringList &named) {
        QStringList names{QStringLiteral("Laundry_Good_Idx")};
        names << named << QStringLiteral("NCharge") << QStringLiteral("RCharge") << QStringLiteral("DCharge")
              << QStringLiteral("ECharge") << QStringLiteral("SCharge") << QStringLiteral("Vat") << QStringLiteral("Mileage_Div")
              << QStringLiteral("Event_Idx") << QStringLiteral("Event_Name") << QStringLiteral("IAmt")
              << QStringLiteral("Cell_MergeString") << QStringLiteral("Recv_Time") << QStringLiteral("Cancel_YN")
              << QStringLiteral("Cancel_Time") << QStringLiteral("Reg_Id") << QStringLiteral("Reg_Time")
              << QStringLiteral("Modify_Id") << QStringLiteral("Modify_Time") << QStringLiteral("Idx");
        return TDBHashMapKeys::Make(names);
    };
    // Indexed by the number of LineKind, so the lists stand in the order of its values. With the
    // garment key and the nineteen common names a repair has twenty-three columns, a technical or
    // service line twenty-two, and a line that names nothing twenty.
    static const std::shared_ptr<const TDBHashMapKeys> kinds[] = {
        make({QStringLiteral("Repair_Idx"), QStringLiteral("Repair_Name"), QStringLiteral("Repair_Data01")}),
        make({QStringLiteral("Technical_Idx"), QStringLiteral("Technical_Name")}),
        make({QStringLiteral("Service_Code"), QStringLiteral("Service_Name")}),
        make({})};
    return kinds[int(kind)];
}

const std::shared_ptr<const TDBHashMapKeys> &serviceLineLinkKeys()
{
    static const std::shared_ptr<const TDBHashMapKeys> keys = TDBHashMapKeys::Make(
        {QStringLiteral("Laundry_Idx"), QStringLiteral("Laundry_Good_Idx"), QStringLiteral("Laundry_Proc_Idx"),
         QStringLiteral("Old_Laundry_Idx"), QStringLiteral("Old_Laundry_Good_Idx"), QStringLiteral("Old_Laundry_Proc_Idx"),
         QStringLiteral("Old_Reg_Date")});
    return keys;
}

} // namespace

bool TTolviaConv::LaundryProc()
{
    return convertAttached(QStringLiteral("LaundryProc"), [](TDBConnection &c) {
        TLaundryProcTable::Delete(c, TDBHashMap());
        TIndexesSetAside indexes(c, QStringLiteral("Tb_Laundry_Proc"));
        TConvProgress progress(QStringLiteral("접수상품 처리정보"), TLaundryProcTable::TolviaCount(c));
        TBulkInsert insert = TLaundryProcTable::BulkInsert(c);
        TBulkInsert link = TLaundryProcTable::TolviaLinkBulkInsert(c);
        OldRowReader old;
        const auto processCode = old.Named("GOOD_PROC_CD"), cancelYn = old.Named("CUST_RECV_GOOD_PROC_CANCEL_YN"),
                   garment = old.Named("Laundry_Good_Idx"), repairNo = old.Named("REPAIR_NO"), processName = old.Named("GOOD_PROC_NAME"),
                   size = old.Named("CUST_RECV_GOOD_PROC_DATA1"), normal = old.Named("CUST_RECV_GOOD_PROC_NORMAL_AMT"),
                   receivedAmt = old.Named("CUST_RECV_GOOD_PROC_RECV_AMT"), typeDiscount = old.Named("CUST_RECV_GOOD_PROC_CUST_TYPE_DISC_AMT"),
                   eventAmt = old.Named("CUST_RECV_GOOD_PROC_EVENT_AMT"), selfDiscount = old.Named("CUST_RECV_GOOD_PROC_SELF_DISC_AMT"),
                   vat = old.Named("CUST_RECV_GOOD_PROC_VAT_AMT"), mileage = old.Named("CUST_RECV_GOOD_PROC_MILEAGE_ADD_APPLY_YN"),
                   event = old.Named("CUST_RECV_GOOD_PROC_EVENT_NO"), paid = old.Named("CUST_RECV_GOOD_PROC_PAID_AMT"),
                   regId = old.Named("CUST_RECV_GOOD_PROC_REG_ID"), registered = old.Named("CUST_RECV_GOOD_PROC_REG_DATE"),
                   changedBy = old.Named("CUST_RECV_GOOD_PROC_CHG_ID"), changed = old.Named("CUST_RECV_GOOD_PROC_CHG_DATE"),
                   reception = old.Named("Laundry_Idx"), number = old.Named("CUST_RECV_NO"), goodSeq = old.Named("CUST_RECV_GOOD_SEQ"),
                   seq = old.Named("CUST_RECV_GOOD_PROC_SEQ");
        // Each time column has its own memory of the last text read, and both live for the whole
        // step, so that neighbouring lines with the same time cost one reading.
        OldTimeColumn received(old.Named("CUST_RECV_GOOD_PROC_CUST_RECV_DATE")),
            cancelledAt(old.Named("CUST_RECV_GOOD_PROC_CUST_CANCEL_DATE"));
        TUnreadableRows unreadable;
        forEachPage(c, [&c](const TDBHashMap &request) { return TLaundryProcTable::TolviaSelect(c, request); },
                    [&](const TDBHashMap &oldRow) {
                        old.Read(oldRow);
                        QVariant receivedAt, cancelTime;
                        try {
                            // Both times are tried before the charges and names of the line are
                            // read, so a line with either one unreadable is named by reception,
                            // garment and line number, for example 1024-2-1.
                            receivedAt = received.Of(old);
                            cancelTime = cancelledAt.Of(old);
                        } catch (const TolviaError &e) {
                            unreadable.Note(QStringLiteral("%1-%2-%3").arg(old.IntDef(number, 0)).arg(old.IntDef(goodSeq, 0)).arg(old.IntDef(seq, 0)), e);
                            return false;
                        }
                        if (unreadable.Any())
                            return false;
                        const QString process = old.Text(processCode);
                        const bool cancelled = exactYes(old, cancelYn) == 1;
                        // A cancelled line keeps its normal price, tax and paid amount, while the
                        // received amount, the type discount, the event amount and the own
                        // discount are written as 0. Their older cells are then not read at all,
                        // so a null in them does not fail a cancelled line.
                        const auto charge = [&](OldRowReader::Column column) { return cancelled ? 0 : old.Int(column); };
                        // In the order of serviceLineKeys(kind).
                        QVariantList values{old.Int(garment)};
                        values.reserve(24);
                        const QVariant service = serviceOfProcess(process);
                        LineKind kind = LineKind::None;
                        // The repair and technical processes are tested before the service,
                        // because serviceOfProcess knows them too, as "03" and "04": tested later,
                        // a repair would be written as a plain service line and lose its repair
                        // number.
                        if (process == u"S000300004") {
                            kind = LineKind::Repair;
                            values << old.Int(repairNo) << old.Text(processName) << repairSize(old, size);
                        } else if (process == u"S000300005") {
                            kind = LineKind::Technical;
                            values << old.Int(repairNo) << old.Text(processName);
                        } else if (!service.isNull()) {
                            kind = LineKind::Service;
                            values << service << old.Text(processName);
                        }
                        // From here the values are the same for each kind of line. They follow the
                        // names after the kind's own in serviceLineKeys: the five charges, the
                        // tax, the mileage flag, and so on to the empty place of the key.
                        values << old.Int(normal);
                        values << charge(receivedAmt);
                        values << charge(typeDiscount);
                        values << charge(eventAmt);
                        values << charge(selfDiscount);
                        values << old.Int(vat);
                        values << exactYes(old, mileage);
                        values << old.IntDef(event, 0);
                        values << QStringLiteral("");
                        // A missing paid amount stays null here, where the normal price and the
                        // tax must be there.
                        values << old.IntOrNull(paid);
                        values << QStringLiteral("");
                        values << receivedAt;
                        values << (cancelled ? 1 : 0);
                        values << cancelTime;
                        values << old.Text(regId);
                        values << old.DateTimeText(registered);
                        values << old.Text(changedBy);
                        values << old.DateTimeText(changed);
                        values << QVariant();
                        // The kind must fit what was added above: a Repair row adds three values,
                        // Technical and Service two, None nothing.
                        TDBHashMap row(serviceLineKeys(kind), std::move(values));
                        insert.Insert(row);
                        // Three new keys and three older ones, so that what hangs on an older
                        // service line can be tied to its new one. The new line key is there only
                        // because the insert has already run.
                        TDBHashMap linkRow(serviceLineLinkKeys(), {old.Int(reception), old.Int(garment), newKey(row), old.Int(number),
                                                                   old.Int(goodSeq), old.Int(seq), old.DateTimeText(registered)});
                        link.Insert(linkRow);
                        return true;
                    }, &progress);
        TLaundryProcTable::TolviaOrderDrop(c);
        unreadable.ThrowIfAny(QStringLiteral("접수상품 처리정보(접수번호-상품순번-처리순번)"), QStringLiteral("접수시간 또는 취소시간"),
                              QStringLiteral("접수상품 처리정보"));
        indexes.Restore();
    });
}

namespace {

// A photo as the older product kept it (a PNG or JPEG data URL) in the hexadecimal image text of
// the garment photos. A text that is not Base64 once the prefix is gone fails the step, naming
// the garment and the photo: no partial picture is stored.
QString photoImageText(const QString &raw, const TDBHashMap &old, int photoNo)
{
    // The prefix is taken out wherever it stands in the text, and for PNG and JPEG alone; another
    // kind of data URL keeps its prefix, whose colon the decoder refuses, so the step fails and
    // names the photo.
    QString text = raw;
    text.remove(QStringLiteral("data:image/png;base64,"));
    text.remove(QStringLiteral("data:image/jpeg;base64,"));
    QByteArray base64 = text.toLatin1();
    // MIME Base64 may be broken into lines; the breaks and blanks go in one pass over the text.
    base64.removeIf([](char c) { return c == '\r' || c == '\n' || c == ' ' || c == '\t'; });
    // Nothing left after the prefix and the blanks is an empty picture, not an error.
    if (base64.isEmpty())
        return QString();
    // With this option the decoder gives up at a character that does not belong; its default would
    // pass over it and return a damaged picture. A good text such as "aGk=" gives the two bytes 68
    // and 69 in hexadecimal.
    const auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw TOldRowsError(QStringLiteral("이전 자료의 접수번호 %1, 상품순번 %2 의 %3번째 이미지를 읽을 수 없습니다.\\n"
                                           "이전 자료의 상품 이미지를 확인해 주시기 바랍니다.")
                                .arg(old.GetInt(QStringLiteral("CUST_RECV_NO")))
                                .arg(old.GetInt(QStringLiteral("CUST_RECV_GOOD_SEQ")))
                                .arg(photoNo));
    return BytesToHex(*decoded);
}

} // namespace

namespace {

// The photo row the step writes: its columns in the order the journal gives them, the new key
// last (null until the insert gives it).
const std::shared_ptr<const TDBHashMapKeys> &photoKeys()
{
    static const std::shared_ptr<const TDBHashMapKeys> keys = TDBHashMapKeys::Make(
        {QStringLiteral("Laundry_Good_Idx"), QStringLiteral("Image_Data01"), QStringLiteral("Image_Data02"),
         QStringLiteral("Image_Data03"), QStringLiteral("Image_Data04"), QStringLiteral("Image_Data05"), QStringLiteral("Reg_Time"),
         QStringLiteral("Modify_Time"), QStringLiteral("Modify_Id"), QStringLiteral("Idx")});
    return keys;
}

} // namespace

bool TTolviaConv::LaundryImage()
{
    int withoutFirst = 0, converted = 0;
    const bool done = convertAttached(QStringLiteral("LaundryImage"), [&](TDBConnection &c) {
        TLaundryImageTable::Delete(c, TDBHashMap());
        // The box is told every 10 rows, and the batches are 10 rows long with it. Pages hold 20
        // rows instead of the usual size, so that no more than 20 rows of photos are in memory at
        // once.
        TConvProgress progress(QStringLiteral("접수상품 이미지"), TLaundryImageTable::TolviaCount(c), 10);
        // Prepares the places of the photos, so it comes before the first page; the matching drop
        // stands after the last.
        TLaundryImageTable::TolviaPhotoPlaces(c);
        TBulkInsert insert = TLaundryImageTable::BulkInsert(c);
        OldRowReader old;
        const auto garment = old.Named("Laundry_Good_Idx"), firstData = old.Named("CUST_RECV_GOOD_IMAGE_RAW_DATA"),
                   registered = old.Named("CUST_RECV_GOOD_IMAGE_REG_DATE"), changed = old.Named("CUST_RECV_GOOD_IMAGE_CHG_DATE"),
                   changedBy = old.Named("CUST_RECV_GOOD_IMAGE_CHG_ID");
        // The pairs stand for the photos 2 and 3, so the index is the photo number less 2.
        const OldRowReader::Column later[][2] = {{old.Named("Photo_Place02"), old.Named("Photo_Data02")},
                                                 {old.Named("Photo_Place03"), old.Named("Photo_Data03")}};
        forEachPage(c, [&c](const TDBHashMap &request) { return TLaundryImageTable::TolviaFirstPhotos(c, request); },
                    [&](const TDBHashMap &oldRow) {
                        old.Read(oldRow);
                        const QString first = old.BlobText(firstData);
                        // An absent first photo is stored as null and the garment's row is still
                        // written; it is counted for the log line.
                        QVariantList values{old.Int(garment),
                                            first.isEmpty() ? QVariant() : QVariant(photoImageText(first, oldRow, 1))};
                        // A later photo there is stands in the row however empty its data.
                        for (int photo : {2, 3}) {
                            const auto [place, data] = later[photo - 2];
                            // The place tells whether the photo exists, as its data may be empty
                            // all the same; without a place the column is null.
                            values << (old.HasValue(place) ? QVariant(photoImageText(old.BlobText(data), oldRow, photo)) : QVariant());
                        }
                        // Two nulls for Image_Data04 and Image_Data05, which this step does not
                        // fill, then the times, who changed the row, and the null that the new key
                        // replaces.
                        values << QVariant() << QVariant() << old.DateTimeText(registered) << old.DateTimeText(changed)
                               << old.Text(changedBy) << QVariant();
                        TDBHashMap row(photoKeys(), std::move(values));
                        insert.Insert(row);
                        ++converted;
                        withoutFirst += first.isEmpty() ? 1 : 0;
                        return true;
                    },
                    &progress, TDBHashMap(), 20);
        TLaundryImageTable::TolviaPhotoPlacesDrop(c);
    });
    if (done)
        WriteLog(QStringLiteral("접수상품 이미지 %1건 이관, 첫 이미지 없음 %2건").arg(converted).arg(withoutFirst), kUnit,
                 QStringLiteral("LaundryImage"), TLogLevel::Info);
    return done;
}

bool TTolviaConv::LaundryClaim()
{
    return replaceAll<TLaundryClaimTable>(QStringLiteral("LaundryClaim"), [](const TDBHashMap &old) {
        // Idx is null, so the insert gives a new key. The customer and garment are read under the
        // new tables' column names, Customer_Id and Laundry_Good_Idx, which is why the garments
        // must be converted before the claims.
        return TDBHashMap{{QStringLiteral("Idx"), QVariant()},
                          {QStringLiteral("Customer_Id"), old.GetInt(QStringLiteral("Customer_Id"))},
                          {QStringLiteral("Laundry_Good_Idx"), old.GetInt(QStringLiteral("Laundry_Good_Idx"))},
                          {QStringLiteral("Subject"), textOf(old, "CUST_RECV_GOOD_CLAIM_SUBJECT")},
                          {QStringLiteral("Content"), textOf(old, "CUST_RECV_GOOD_CLAIM_TEXT")},
                          {QStringLiteral("Claim_Amt"), old.GetInt(QStringLiteral("CUST_RECV_GOOD_CLAIM_AMT"))},
                          {QStringLiteral("Reg_Time"), old.DateTimeToString(QStringLiteral("CUST_RECV_GOOD_CLAIM_REG_DATE"))},
                          {QStringLiteral("Modify_Time"), old.DateTimeToString(QStringLiteral("CUST_RECV_GOOD_CLAIM_CHG_DATE"))},
                          {QStringLiteral("Modify_Id"), textOf(old, "CUST_RECV_GOOD_CLAIM_CHG_ID")}};
    });
}

namespace {

// An older cancellation line applied to the converted lines of its service line: the line paid
// exactly that much, else the earliest lines as long as their sum stays within it.
void applyCancellation(TPaymentCancelBatch &batch, const PaymentConvRows::Cancellation &cancel)
{
    const std::vector<TPaymentCancelLine> &candidates =
        batch.SelectCancelData(cancel.LaundryProcIdx, cancel.CancelTime, cancel.Amounts);
    const auto cancelLine = [&](const TPaymentCancelLine &line) {
        batch.CancelUpdate(line.Idx, cancel.CancelTime, cancel.ModifyTime, cancel.ModifyId);
    };
    // An exact match wins over the order of the lines: a cancellation of 3000 in cash takes the
    // line paid 3000 in cash even when a line of 1000 is earlier. All four amounts must agree.
    for (const TPaymentCancelLine &line : candidates) {
        if (std::equal(std::begin(line.Amounts), std::end(line.Amounts), std::begin(cancel.Amounts))) {
            cancelLine(line);
            return;
        }
    }
    // Without an exact match the lines are taken from the earliest. With 3000 in cash to cancel
    // and lines of 1000, 1500 and 2000, the first two are cancelled and leave 500; the third does
    // not fit and ends the search.
    qint64 remainder[4] = {cancel.Amounts[0], cancel.Amounts[1], cancel.Amounts[2], cancel.Amounts[3]};
    for (const TPaymentCancelLine &line : candidates) {
        // Once one kind of money goes below zero, this stays false and the subtractions after it
        // are skipped. The remainder is then spoilt, but the function returns without using it
        // again.
        bool fits = true;
        for (int i = 0; i < 4; ++i)
            fits = fits && !__builtin_sub_overflow(remainder[i], line.Amounts[i], &remainder[i]) && remainder[i] >= 0;
        if (!fits)
            return;
        cancelLine(line);
    }
}

} // namespace

namespace {

// An older payment line or cancellation by its act and its place in the act.
QString payLineName(const TDBHashMap &old)
{
    // Act 57, place 2 is named 57-2; a missing number shows as 0 instead of raising.
    return QStringLiteral("%1-%2").arg(old.GetIntDef(QStringLiteral("TIE_PAY_NO"), 0)).arg(old.GetIntDef(QStringLiteral("CUST_RECV_PAY_HIST_SEQ"), 0));
}

} // namespace

bool TTolviaConv::Payment()
{
    return convertAttached(QStringLiteral("Payment"), [](TDBConnection &c) {
        TPaymentTable::Delete(c, TDBHashMap());
        const int total = TPaymentTable::TolviaOrder(c);
        TConvProgress progress(QStringLiteral("결제정보"), total);
        TBulkInsert insert = TPaymentTable::BulkInsert(c);
        // Acts of plain values go by statements over runs of acts, the same rows and journal rows
        // as act by act; any other history act by act, which reads every form.
        if (TPaymentTable::TolviaUnusualRows(c) == 0) {
            // This path has no unreadable rows to report, as TolviaUnusualRows has found none. The
            // older order is dropped after either path.
            inRuns(c, total, progress,
                   [&insert](qint64 after, qint64 upTo) { TPaymentTable::TolviaInsertSelect(insert, after, upTo); });
        } else {
            PaymentConvRows::Acts acts;
            TUnreadableRows unreadable;
            forEachPage(c, [&c](const TDBHashMap &request) { return TPaymentTable::TolviaSelect(c, request); },
                        [&](const TDBHashMap &old) {
                            TDBHashMap row;
                            try {
                                // Only amount failures are caught here: a missing act number or
                                // customer raises another type and ends the step at once with the
                                // general message.
                                row = acts.row(old);
                            } catch (const PaymentConvRows::TOldAmountError &e) {
                                unreadable.Note(QString::number(old.GetIntDef(QStringLiteral("TIE_PAY_NO"), 0)), e);
                                return false;
                            }
                            if (unreadable.Any())
                                return false;
                            insert.Insert(row);
                            return true;
                        }, &progress);
            unreadable.ThrowIfAny(QStringLiteral("결제정보(결제번호)"), QStringLiteral("결제금액"), QStringLiteral("결제정보"));
        }
        TPaymentTable::TolviaOrderDrop(c);
    });
}

bool TTolviaConv::PaymentDetail()
{
    // Four stages in one transaction: write the lines, delete the acts left without any, apply the
    // cancellations, then cancel the acts whose lines are all cancelled. Each stage works on what
    // the ones before it left, so they cannot change places.
    return convertAttached(QStringLiteral("PaymentDetail"), [](TDBConnection &c) {
        TPaymentDetailTable::Delete(c, TDBHashMap());
        const int total = TPaymentDetailTable::TolviaPaymentOrder(c);
        TConvProgress progress(QStringLiteral("결제상세정보"), total);
        TBulkInsert insert = TPaymentDetailTable::BulkInsert(c);
        // Lines of plain values go by statements over runs of lines, the same rows and journal
        // rows as line by line; any other history line by line, which reads every form.
        if (TPaymentDetailTable::TolviaPaymentUnusualRows(c) == 0) {
            // Taken after the delete and before the first run, and the same for all runs, as in
            // the call step.
            const qint64 lastIdx = OldReader::LastIdx(c, TPaymentDetailTable::Spec().Shape.Table);
            inRuns(c, total, progress, [&](qint64 after, qint64 upTo) {
                TPaymentDetailTable::TolviaPaymentInsertSelect(insert, after, upTo, lastIdx);
            });
        } else {
            // The reader lives outside the page loop, so its column places are kept from row to
            // row until the result changes.
            PaymentConvRows::Lines lines;
            TUnreadableRows unreadable;
            forEachPage(c, [&c](const TDBHashMap &request) { return TPaymentDetailTable::TolviaPaymentSelect(c, request); },
                        [&](const TDBHashMap &old) {
                            TDBHashMap row;
                            try {
                                row = lines.row(old);
                            } catch (const PaymentConvRows::TOldAmountError &e) {
                                unreadable.Note(payLineName(old), e);
                                return false;
                            }
                            if (unreadable.Any())
                                return false;
                            insert.Insert(row);
                            return true;
                        }, &progress);
            unreadable.ThrowIfAny(QStringLiteral("결제상세정보(결제번호-순번)"), QStringLiteral("결제금액"), QStringLiteral("결제상세정보"));
        }
        // This order belongs to the payment lines; the cancellations below are read by a select of
        // their own.
        TPaymentDetailTable::TolviaPaymentOrderDrop(c);
        // Payment acts none of whose lines came over go.
        TPaymentTable::TolviaDeleteNoMappingData(c);
        // The cancellations in their order, each seeing the lines the ones before it left.
        const TDBHashMapList cancellations = TPaymentDetailTable::TolviaPaymentCancelSelect(c);
        // A cancellation whose amounts cannot be cancelled is named; none is applied then.
        TUnreadableRows unreadable;
        // The names collected in unreadable are filled by reference inside the batch and looked at
        // after RunBatch has returned.
        c.RunBatch([&] {
            PaymentConvRows::Cancellations reader;
            TPaymentCancelBatch batch(c);
            for (const TDBHashMap &old : cancellations) {
                // Declared outside the try block, so that it is still there when applyCancellation
                // is called after it.
                PaymentConvRows::Cancellation cancel;
                try {
                    cancel = reader.of(old);
                } catch (const PaymentConvRows::TOldAmountError &e) {
                    unreadable.Note(payLineName(old), e);
                    continue;
                }
                // A cancellation already applied before the first unreadable one is undone with
                // the rollback that ThrowIfAny brings on.
                if (!unreadable.Any())
                    applyCancellation(batch, cancel);
            }
        });
        // Thrown before the acts are cancelled, since that stage must judge lines with all their
        // cancellations applied.
        unreadable.ThrowIfAny(QStringLiteral("결제취소정보(결제번호-순번)"), QStringLiteral("취소금액"), QStringLiteral("결제상세정보"));
        // An act whose every line is cancelled is cancelled with its latest line; one that used the
        // prepaid balance is not among them.
        TPaymentTable::TolviaCancelAllCancel(c);
    });
}
