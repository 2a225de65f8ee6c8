// The conversion of a large older shop step by step, each step beside a plain SQLite
// INSERT … SELECT of the same rows from the attached older file in the same run. A step's
// figure holds its whole path: the read of the older rows, the mapping, the table class's
// inserts with their journal rows, the commit. The plain statement maps in SQL and writes no
// journal; the same statement again with a json_object journal row of every new row shows the
// least any conversion that journals its rows writes. Both plain statements run with the
// routine's connection settings. Each step also reports how far the process's peak memory grew
// while it ran, and how far its anonymous memory (the heap, as opposed to the mapped database
// files) grew at most.
#include "support/LargeOldShop.h"

#include "conversion/uTolviaConv.h"
#include "foundation/uDataModule.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

// The template's path, set in main before the first freshDatabase call, which copies from it and
// leaves the template itself unchanged.
QString gTemplatePath;
// One older file feeds both sides: main hands this path to the routine through gSystemConfig and
// attaches the same file to gRaw. Rows and times of the two can be compared because of that.
QString gOldPath;
// Borrowed pointer to the temporary directory that lives on main's stack. freshDatabase
// dereferences it without a test, so main sets it before asking for a database; the directory and
// the databases in it go when main returns.
QTemporaryDir *gWork = nullptr;

// Stands in for the message boxes, so that a step can run with nobody at the screen. A
// confirmation is answered with mrOk at once, and alert texts are collected, because BM_Routine
// puts them in its error when a step returns false.
class BenchPresenter : public TMessagePresenter
{
public:
    // The two numbers are ignored and the call returns at once, so an alert adds no waiting to the
    // measured time.
    void ShowAlert(const QString &text, int, int) override { alerts << text; }
    int ShowConfirm(const QString &) override { return mrOk; }
    void ShowBusy(const QString &) override {}
    void CloseBusy() override {}
    QStringList alerts;
};

// Turns a SQLite result code into an exception that carries the statement or a short label and the
// connection's last error text. It must be called right after the SQLite call it judges, since a
// later call on the same connection replaces that text.
void check(sqlite3 *db, int rc, const std::string &what)
{
    // OK is what prepare, exec and open give, while ROW and DONE are the two good results of a
    // step, so one helper serves both kinds of call. Anything else throws.
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(what + ": " + sqlite3_errmsg(db));
}

// Gives a new database under the work directory with the schema and rows of the template, and
// returns its path. main calls it twice, for routine.db3 and raw.db3, so that the routine and the
// plain statements start from equal databases and do not see each other's rows.
QString freshDatabase(const char *name)
{
    const QString path = gWork->filePath(QString::fromLatin1(name));
    // QFile::copy refuses to overwrite, so a file left under this name would make the copy below
    // fail. That there is usually nothing to remove does no harm, and the result is therefore not
    // looked at.
    QFile::remove(path);
    if (!QFile::copy(gTemplatePath, path))
        throw std::runtime_error("cannot copy the template");
    // A copy takes over the permissions of its source. If the template is read-only, its copy
    // would be too, and the conversion could not write to it.
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
}

// The highest resident memory of the whole process so far, in kB on Linux. The kernel's mark does
// not go down again, so the difference around a step is what that step added above all earlier
// ones: after a peak of 400 MB, a step that reaches 300 MB shows a growth of 0.
long peakKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The process's anonymous resident memory in kB (RssAnon of /proc/self/status): the peak of all
// resident memory also counts the pages of the database files SQLite maps, which the kernel
// keeps and drops as file cache.
long anonKb()
{
    // The kernel writes this text anew at each opening, so the file is opened again for every
    // reading instead of being kept open.
    std::ifstream status("/proc/self/status");
    std::string line;
    // rfind with position 0 matches at the start of the line and nowhere else. The eight
    // characters of the label are cut off, stol skips the blanks and stops at the unit: "RssAnon:
    // 20480 kB" gives 20480.
    while (std::getline(status, line))
        if (line.rfind("RssAnon:", 0) == 0)
            return std::stol(line.substr(8));
    // Without the file or the line the answer is 0, so the growth figure built from it comes out
    // as 0 and the benchmark still runs.
    return 0;
}

// The highest anonymous memory seen while it lives, read every few milliseconds.
class AnonPeak
{
public:
    // The first reading is taken in the constructing thread before the sampler starts, so even a
    // step shorter than one sampling interval has a value. After that the sampler thread is the
    // one writer of m_peak, which is why a plain load, compare and store is enough here without a
    // compare-and-exchange.
    AnonPeak() : m_peak(anonKb()), m_sampler([this] {
        while (!m_stop.load()) {
            m_peak.store(std::max(m_peak.load(), anonKb()));
            // The pause keeps the sampler from taking a core away from the step being timed. The
            // price is resolution: a rise and fall that fits between two readings, about 5 ms
            // apart, can go unseen.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }) {}
    // A std::thread that is destroyed while still joinable ends the program, so the destructor
    // stops and joins it on every way out of the scope, an exception included.
    ~AnonPeak() { stop(); }
    // Ends the sampling and returns the highest value in kB. It may be called more than once:
    // BM_Routine calls it for the figure and the destructor calls it again, where the thread is
    // already joined and the same peak comes back.
    long stop()
    {
        // The flag has to be set before the join, because the sampler leaves its loop only on
        // seeing it. The join then waits for at most the rest of one sleep and one more reading.
        m_stop.store(true);
        if (m_sampler.joinable())
            m_sampler.join();
        return m_peak.load();
    }

private:
    // Written by the sampler thread and read by the thread that calls stop, hence atomic. The
    // value is in kB, as anonKb gives it.
    std::atomic<long> m_peak;
    std::atomic<bool> m_stop{false};
    // Must stay the last member. Members are built in the order they are declared, and the thread
    // reads m_stop and m_peak as soon as it exists, so both have to be ready before it.
    std::thread m_sampler;
};

// Counts the rows of a table over the given connection, so the answer is what that connection can
// see. The table name goes into the text as it is, since SQLite binds values and not names; the
// callers pass names from the fixed list in steps().
qint64 countRows(sqlite3 *db, const QString &table)
{
    sqlite3_stmt *count = nullptr;
    const std::string sql = "Select Count(*) From " + table.toStdString();
    check(db, sqlite3_prepare_v2(db, sql.c_str(), -1, &count, nullptr), sql);
    // An aggregate without Group by gives exactly one row, for an empty table too, so a single
    // step is enough and the count is then in column 0.
    sqlite3_step(count);
    const qint64 rows = sqlite3_column_int64(count, 0);
    // A statement left open would keep its read going and would make a later sqlite3_close of the
    // connection refuse.
    sqlite3_finalize(count);
    return rows;
}

// Builds the SQL that turns an older service code into the new two-digit text: 'S000300003'
// becomes '02'. There is no Else, so a null or a code outside the five gives null. The column is
// placed in the text as written and may carry a table alias.
QString serviceCase(const QString &column)
{
    return QStringLiteral("Case %1 When 'S000300001' Then '00' When 'S000300002' Then '01' When 'S000300003' Then '02'"
                          " When 'S000300004' Then '03' When 'S000300005' Then '04' End")
        .arg(column);
}

// Builds the one statement that fills Tb_Good. The price rows of a garment, one for each service,
// are turned into 30 charge columns of a single row, named by grade 0 to 5 and position 1 to 5.
QString goodRaw()
{
    QString charges, sums;
    // The column names and the value expressions grow in the same loop, which keeps them in step:
    // SQL matches the two lists by place and not by name. Changing the loop bounds changes both
    // together.
    for (int grade = 0; grade <= 5; ++grade)
        for (int position = 1; position <= 5; ++position) {
            charges += QStringLiteral(", Charge%1%2").arg(grade).arg(position);
            // Grade 2 and position 3 fill Charge23 with the sum of GOOD_PROC_AMT3 over rows coded
            // 'S000300003', as the amounts count from 1 and the grades from 0. This holds for 4
            // grades by 3 positions, so 12 columns are summed and the other 18 get a constant 0.
            // IfNull covers a sum of nothing but null amounts.
            sums += grade <= 3 && position <= 3
                        ? QStringLiteral(", IfNull(Sum(Case b.GOOD_PROC_CD When 'S00030000%1' Then b.GOOD_PROC_AMT%2 Else 0 End), 0)")
                              .arg(position).arg(grade + 1)
                        : QStringLiteral(", 0");
        }
    // The test for used price rows stands in the join condition and not in Where; in Where it
    // would drop the garments that have no price row, which now come through with charges of 0.
    // Grouping by GOOD_NO folds the joined rows back into one a garment. Max over the mileage
    // flags gives 'Y' as soon as one row says so, since 'Y' sorts after 'N'.
    return QStringLiteral("Insert Into Tb_Good (Idx, Group_Idx, Name, Status, Default_Service, Image_Name, Mileage_Div, Sort_Seq,"
                          " Reg_Time, Modify_Time, Modify_Id%1) Select a.GOOD_NO, a.GOOD_GROUP_NO, a.GOOD_NAME, 0, %2, '',"
                          " Case When Max(b.GOOD_PROC_MILEAGE_ADD_APPLY_YN) = 'Y' Then 1 Else 0 End, a.GOOD_ORDER_NO,"
                          " a.GOOD_REG_DATE, a.GOOD_CHG_DATE, a.GOOD_CHG_ID%3 From OldDatabase.TB_GOOD a"
                          " Left Join OldDatabase.TB_GOOD_PROC b On b.GOOD_NO = a.GOOD_NO And b.GOOD_PROC_USE_YN = 'Y'"
                          " Where a.GOOD_USE_YN = 'Y' Group by a.GOOD_NO")
        .arg(charges, serviceCase(QStringLiteral("a.GOOD_BASIC_GOOD_PROC_CD")), sums);
}

// Repairs and technical work share the older table TB_REPAIR and differ by their process code, so
// one builder serves both targets: 'S000300004' goes to Tb_Repair_Charge and 'S000300005' to
// Tb_Technical_Charge.
QString chargeRaw(const char *table, const char *process)
{
    // The older row has four amounts and the new one ten charges, so Charge05 to Charge10 are
    // written as 0 and not left to a default of the column.
    return QStringLiteral("Insert Into %1 (Idx, Name, Charge01, Charge02, Charge03, Charge04, Charge05, Charge06, Charge07,"
                          " Charge08, Charge09, Charge10, Sort_Seq, Reg_Time, Modify_Time, Modify_Id) Select REPAIR_NO, REPAIR_NAME,"
                          " REPAIR_AMT1, REPAIR_AMT2, REPAIR_AMT3, REPAIR_AMT4, 0, 0, 0, 0, 0, 0, REPAIR_ORDER_NO, REPAIR_REG_DATE,"
                          " REPAIR_CHG_DATE, REPAIR_CHG_ID From OldDatabase.TB_REPAIR Where REPAIR_USE_YN = 'Y' And GOOD_PROC_CD = '%2'")
        .arg(QLatin1String(table), QLatin1String(process));
}

// Builds the statement for the garments of an event, with ten discount amounts copied side by
// side. The two lists are made in one loop so that their order agrees.
QString eventDetailRaw()
{
    QString charges, amounts;
    for (int n = 1; n <= 10; ++n) {
        // The new column names are padded to two digits and the older ones are not: n = 3 pairs
        // DCharge03 with EVENT_APPLY_GOOD_EVENT_GOOD_PROC_AMT3, and n = 10 pairs DCharge10 with
        // the one ending in AMT10.
        charges += QStringLiteral(", DCharge%1").arg(n, 2, 10, QLatin1Char('0'));
        amounts += QStringLiteral(", EVENT_APPLY_GOOD_EVENT_GOOD_PROC_AMT%1").arg(n);
    }
    // Only the kind 'S000500001' becomes 0 in Discount_Div; any other code, and a null one, falls
    // to the Else and becomes 1.
    return QStringLiteral("Insert Into Tb_Event_Detail (Event_Idx, Good_Group_Idx, Good_Idx, Service_Code, Discount_Div,"
                          " Discount_Rate%1, Reg_Time, Modify_Time, Modify_Id) Select EVENT_NO, GOOD_GROUP_NO, GOOD_NO, %2,"
                          " Case EVENT_APPLY_GOOD_EVENT_APPLY_KIND_CD When 'S000500001' Then 0 Else 1 End,"
                          " EVENT_APPLY_GOOD_EVENT_RATE%3, EVENT_APPLY_GOOD_REG_DATE, EVENT_APPLY_GOOD_CHG_DATE,"
                          " EVENT_APPLY_GOOD_CHG_ID From OldDatabase.TB_EVENT_APPLY_GOOD Where EVENT_APPLY_GOOD_USE_YN = 'Y'")
        .arg(charges, serviceCase(QStringLiteral("GOOD_PROC_CD")), amounts);
}

// SQL that takes hyphens, dots, spaces and closing brackets out of a number and makes a null an
// empty text: '02-123.4567' becomes '021234567'. PHONE_NUMBER serves in two ways. The call log
// step uses the text unchanged, where it is the column's own name, while the customer and message
// steps replace it with the column they read, always in a copy.
const QString kDigits = QStringLiteral("Replace(Replace(Replace(Replace(IfNull(PHONE_NUMBER, ''), '-', ''), '.', ''), ' ', ''), ')', '')");

// The customer register with its phones, agreements, detail, money and visits, as the customer
// step joins them.
QString customerRaw()
{
    // The outer select list, with each number cleaned. It reads the columns of the subquery b by
    // the names that the pivot below gives them, in the order of the Insert's columns, so the two
    // name lists and the Insert have to change together. A customer without phones gets empty
    // texts, as kDigits turns null into ''.
    QString phones;
    for (const char *phone : {"Phone_No", "Tel_No01", "Tel_No02", "Tel_No03", "Tel_No04", "Tel_No05"})
        phones += QStringLiteral(", ") + QString(kDigits).replace(QStringLiteral("PHONE_NUMBER"), QStringLiteral("b.") + QLatin1String(phone));
    // Turns the phone rows of a customer into six columns of one row. Order number 1 becomes
    // Phone_No and 2 becomes Tel_No01, and so on to 6 as Tel_No05. In a group the Case is null for
    // the other rows, and Max skips nulls, so what remains is the number with that order. Rows
    // with a higher order number are left out.
    QString pivot;
    const char *names[] = {"Phone_No", "Tel_No01", "Tel_No02", "Tel_No03", "Tel_No04", "Tel_No05"};
    for (int i = 0; i < 6; ++i)
        pivot += QStringLiteral(", Max(Case When CUST_PHONE_ORDER_NO = %1 Then CUST_PHONE_NUMBER End) As %2").arg(i + 1).arg(QLatin1String(names[i]));
    // Phones, agreements and visits are grouped by customer before the join, so each adds at most
    // one row; joined directly, three phones and four visits would make twelve rows of one
    // customer. Left joins keep customers who lack any of these. A filled delete date gives Status
    // 9 and an Out_Time, an empty or missing one Status 0 and null.
    return QStringLiteral("Insert Into Tb_Customer (Id, Name, Status, Out_Time, Phone_No, Tel_No01, Tel_No02, Tel_No03, Tel_No04,"
                          " Tel_No05, Sms_RecvAgree, Adv_RecvAgree, Zip_Code, Zip_Address, Address, Comment, Customer_Type,"
                          " Discount_Rate, Customer_Prop, Birth_Date, Balance, Mileage, In_Amt, Out_Amt, Complete_Count, Stay_Count,"
                          " Visit_Count, Reg_Time, Modify_Time, Modify_Id)"
                          " Select a.CUST_NO, IfNull(a.CUST_NAME, ''), Case When IfNull(a.CUST_DELETE_DATE, '') <> '' Then 9 Else 0 End,"
                          " datetime(NullIf(a.CUST_DELETE_DATE, ''))%1, IfNull(c.Sms_Yn, 'N') = 'Y', IfNull(c.Adv_Yn, 'N') = 'Y',"
                          " IfNull(d.CUST_DETAIL_CUST_ZIPCODE, ''), IfNull(d.CUST_DETAIL_CUST_ADDR1, ''), IfNull(d.CUST_DETAIL_CUST_ADDR2, ''),"
                          " IfNull(d.CUST_DETAIL_REMARK, ''), d.CUST_DETAIL_CUST_TYPE_NO, d.CUST_DETAIL_CUST_TYPE_DISC_RATE,"
                          " d.CUST_DETAIL_STAR_CNT, IfNull(d.CUST_DETAIL_BIRTHDAY, ''), e.CUST_MONEY_WALLET, e.CUST_MONEY_MILEAGE,"
                          " e.CUST_MONEY_NOT_IN_AMT, e.CUST_MONEY_NOT_OUT_AMT, e.CUST_MONEY_COMPLETE_CNT, e.CUST_MONEY_NOT_OUT_CNT,"
                          " IfNull(f.Visit_Count, 0), a.CUST_REG_DATE, a.CUST_CHG_DATE, IfNull(a.CUST_CHG_ID, '')"
                          " From OldDatabase.TB_CUST a"
                          " Left Join (Select CUST_NO%2 From OldDatabase.TB_CUST_PHONE Where CUST_PHONE_USE_YN = 'Y' Group by CUST_NO) b"
                          " On b.CUST_NO = a.CUST_NO"
                          " Left Join (Select CUST_NO, Max(Case When CUST_AGREE_CD = 'A000100001' Then CUST_AGREE_YN End) As Sms_Yn,"
                          " Max(Case When CUST_AGREE_CD = 'A000100002' Then CUST_AGREE_YN End) As Adv_Yn From OldDatabase.TB_CUST_AGREE"
                          " Where CUST_AGREE_USE_YN = 'Y' Group by CUST_NO) c On c.CUST_NO = a.CUST_NO"
                          " Left Join OldDatabase.TB_CUST_DETAIL d On d.CUST_NO = a.CUST_NO And d.CUST_DETAIL_USE_YN = 'Y'"
                          " Left Join OldDatabase.TB_CUST_MONEY e On e.CUST_NO = a.CUST_NO And e.CUST_MONEY_USE_YN = 'Y'"
                          " Left Join (Select CUST_NO, Count(*) As Visit_Count From OldDatabase.TB_CUST_HIST Where CUST_HIST_USE_YN = 'Y'"
                          " Group by CUST_NO) f On f.CUST_NO = a.CUST_NO Where a.CUST_USE_YN = 'Y' Order by a.CUST_NO")
        .arg(phones, pivot);
}

// The older code in a Case of its new values; any other code gives null.
QString codeCase(const QString &column, std::initializer_list<std::pair<const char *, const char *>> map)
{
    // The new values go into the SQL exactly as passed, so the caller decides their type: "'02'"
    // writes a text, "0" a number. A caller that wants something other than null for unknown codes
    // wraps the result, as paymentRaw does with IfNull(..., 4).
    QString sql = QStringLiteral("Case %1").arg(column);
    for (const auto &[from, to] : map)
        sql += QStringLiteral(" When '%1' Then %2").arg(QLatin1String(from), QLatin1String(to));
    return sql + QStringLiteral(" End");
}

// RRGGBB as BBGGRR.
QString swapped(const QString &column)
{
    // '1A2B3C' becomes '3C2B1A': characters 5 and 6 first, then 3 and 4, then 1 and 2. IfNull is
    // around each part because in SQL joining a null to a text makes the whole null; a missing
    // colour gives an empty text instead.
    return QStringLiteral("substr(IfNull(%1, ''), 5, 2) || substr(IfNull(%1, ''), 3, 2) || substr(IfNull(%1, ''), 1, 2)").arg(column);
}

// The garment's remarks that say something, one a line.
QString garmentComment()
{
    // An empty remark is made null first, so that empty and missing ones are treated alike in the
    // joining below.
    QStringList parts;
    for (const char *column : {"CUST_RECV_GOOD_INPUT_REMARK", "CUST_RECV_GOOD_OUTPUT_REMARK", "CUST_RECV_GOOD_COMPLETE_REMARK",
                               "CUST_RECV_GOOD_UNPAID_REMARK"})
        parts << QStringLiteral("NullIf(a.%1, '')").arg(QLatin1String(column));
    // Each present remark with a line break before it, the first break then cut off.
    QString joined;
    // Joining a line break to a null remark gives null, which IfNull turns into nothing, so an
    // absent remark leaves no blank line behind. The operator is put before every part but the
    // first.
    for (const QString &part : parts)
        joined += (joined.isEmpty() ? QString() : QStringLiteral(" || ")) + QStringLiteral("IfNull(char(13, 10) || %1, '')").arg(part);
    // The break is two characters, so the text proper starts at the third. Remarks 'A', null, 'B'
    // and null give break, A, break, B, and after the cut 'A' and 'B' on two lines. With no remark
    // at all the result is an empty text.
    return QStringLiteral("substr(%1, 3)").arg(joined);
}

// Builds the statement for the garments. New keys come from Raw_Good_Link, which the LaundryGood
// step fills just before this runs; a garment without a link is left out by the inner join.
QString garmentRaw()
{
    // An unknown state or grade code stays null, while an unknown tag kind becomes 0. Change_Time
    // is filled when the change date differs from the registration date; Is Not compares nulls as
    // values, where <> would give null. A tag store number that holds the word 'undefined', in any
    // case, is stored as empty. The order by new key makes the rows go in with rising Idx.
    return QStringLiteral(
               "Insert Into Tb_Laundry_Good (Idx, Laundry_Idx, Laundry_Status, Good_Group_Idx, Good_Idx, Tie_Group_Idx, Group_Type,"
               " Good_Group_Name, Good_Group_Image, Good_Name, Tie_Group_Name, Color_Name, Color_Rgb, Brand_Name, Pattern_Name,"
               " Remark_Name, Good_Div, Tag_Div, Tag_Color, Tag_Brn, Tag_No, Tag_UserId, Re_Recv, Hurry_Yn, Recv_Date, Recv_Time,"
               " Out_Schedule_Date, Completion_Time, Out_Time, Cancel_Time, Change_Time, Good_Count, Wardrobe_No, Comment, Reg_Id,"
               " Reg_Time, Modify_Id, Modify_Time)"
               " Select l.Laundry_Good_Idx, l.Laundry_Idx, %1, a.GOOD_GROUP_NO, a.GOOD_NO, a.TIE_GOOD_NO, '00', IfNull(c.GOOD_GROUP_NAME, ''),"
               " c.GOOD_GROUP_IMAGE_NAME || '.png', IfNull(a.CUST_RECV_GOOD_GOOD_NAME, ''), '', IfNull(a.CUST_RECV_GOOD_GOOD_COLOR_NAME, ''),"
               " %2, IfNull(a.CUST_RECV_GOOD_GOOD_BRAND, ''), IfNull(a.CUST_RECV_GOOD_GOOD_PATTERN, ''), IfNull(a.CUST_RECV_GOOD_REMARK, ''),"
               " %3, IfNull(%4, 0), %5,"
               " Case When Lower(a.CUST_RECV_GOOD_TAG_STORE_DIGIT_NO) = 'undefined' Then '' Else IfNull(a.CUST_RECV_GOOD_TAG_STORE_DIGIT_NO, '') End,"
               " IfNull(a.CUST_RECV_GOOD_TAG_NO, ''), IfNull(a.CUST_RECV_GOOD_REG_ID, ''), a.CUST_RECV_GOOD_RE_RECV_YN = 'Y',"
               " a.CUST_RECV_GOOD_HURRY_YN = 'Y', IfNull(substr(a.CUST_RECV_GOOD_CUST_RECV_DATE, 1, 10), ''),"
               " IfNull(a.CUST_RECV_GOOD_CUST_RECV_DATE, ''), IfNull(substr(a.CUST_RECV_GOOD_CUST_COMPLETE_EXPECT_DATE, 1, 10), ''),"
               " NullIf(a.CUST_RECV_GOOD_CUST_COMPLETE_DATE, ''), NullIf(a.CUST_RECV_GOOD_CUST_OUT_DATE, ''),"
               " NullIf(a.CUST_RECV_GOOD_CUST_CANCEL_DATE, ''),"
               " Case When a.CUST_RECV_GOOD_CHG_DATE Is Not a.CUST_RECV_GOOD_REG_DATE Then a.CUST_RECV_GOOD_CHG_DATE End,"
               " a.CUST_RECV_GOOD_GOOD_CNT, IfNull(a.CUST_RECV_GOOD_WARDROBE_NO, 0), %6, IfNull(a.CUST_RECV_GOOD_REG_ID, ''),"
               " datetime(a.CUST_RECV_GOOD_REG_DATE), IfNull(a.CUST_RECV_GOOD_CHG_ID, ''), datetime(a.CUST_RECV_GOOD_CHG_DATE)"
               " From OldDatabase.TB_CUST_RECV_GOOD a Inner Join Raw_Good_Link l On l.Old_Laundry_Idx = a.CUST_RECV_NO"
               " And l.Old_Laundry_Good_Idx = a.CUST_RECV_GOOD_SEQ"
               " Left Join OldDatabase.TB_GOOD_GROUP c On c.GOOD_GROUP_NO = a.GOOD_GROUP_NO And c.GOOD_GROUP_USE_YN = 'Y'"
               " Where a.CUST_RECV_GOOD_USE_YN = 'Y' Order by l.Laundry_Good_Idx")
        .arg(codeCase(QStringLiteral("a.CUST_RECV_GOOD_CHAIN_IN_OUT_CD"),
                      {{"S000800001", "'00'"}, {"S000800201", "'02'"}, {"S000800002", "'03'"}, {"S000800003", "'04'"},
                       {"S000800004", "'05'"}, {"S000800101", "'06'"}}),
             swapped(QStringLiteral("a.CUST_RECV_GOOD_GOOD_COLOR_RGB")),
             codeCase(QStringLiteral("a.CUST_RECV_GOOD_GOOD_GRADE_CD"),
                      {{"S000700001", "0"}, {"S000700002", "1"}, {"S000700003", "2"}, {"S000700004", "3"}}),
             codeCase(QStringLiteral("a.CUST_RECV_GOOD_TAG_KIND_CD"), {{"S001100001", "0"}, {"S001100002", "2"}, {"S001100003", "1"}}),
             swapped(QStringLiteral("a.CUST_RECV_GOOD_TAG_COLOR")), garmentComment());
}

// Builds the statement for the service lines of the garments. The process code decides which
// columns a line fills: the first three codes give a service code and name, 'S000300004' the
// repair columns, 'S000300005' the technical ones, and the columns of the other kinds stay null.
QString serviceLineRaw()
{
    // A cancelled line has its received amount and its three discounts set to 0. The template is
    // used for those four columns; the normal amount, the tax and the paid amount are copied
    // without it and keep their values.
    const QString charge = QStringLiteral("Case When a.CUST_RECV_GOOD_PROC_CANCEL_YN = 'Y' Then 0 Else a.%1 End");
    // The size of a repair as a signed number. '3' gives the text '3 늘림' and '-2' gives '2 줄임',
    // the sign being carried by the word. A missing or non-numeric text casts to 0, which meets
    // neither condition, so Repair_Data01 stays null.
    const QString size = QStringLiteral("Cast(IfNull(a.CUST_RECV_GOOD_PROC_DATA1, '0') As integer)");
    return QStringLiteral(
               "Insert Into Tb_Laundry_Proc (Idx, Laundry_Good_Idx, Service_Code, Service_Name, Repair_Idx, Repair_Name, Repair_Data01,"
               " Technical_Idx, Technical_Name, NCharge, RCharge, DCharge, ECharge, SCharge, Vat, Mileage_Div, Event_Idx, Event_Name,"
               " IAmt, Comment, Cell_MergeString, Recv_Time, Cancel_YN, Cancel_Time, Reg_Id, Reg_Time, Modify_Id, Modify_Time)"
               " Select l.Laundry_Proc_Idx, l.Laundry_Good_Idx, %1, Case When a.GOOD_PROC_CD In ('S000300001', 'S000300002', 'S000300003')"
               " Then a.GOOD_PROC_NAME End, Case a.GOOD_PROC_CD When 'S000300004' Then a.REPAIR_NO End,"
               " Case a.GOOD_PROC_CD When 'S000300004' Then IfNull(a.GOOD_PROC_NAME, '') End,"
               " Case When a.GOOD_PROC_CD = 'S000300004' And %2 > 0 Then %2 || ' 늘림'"
               " When a.GOOD_PROC_CD = 'S000300004' And %2 < 0 Then (-%2) || ' 줄임' End,"
               " Case a.GOOD_PROC_CD When 'S000300005' Then a.REPAIR_NO End,"
               " Case a.GOOD_PROC_CD When 'S000300005' Then IfNull(a.GOOD_PROC_NAME, '') End,"
               " a.CUST_RECV_GOOD_PROC_NORMAL_AMT, %3, %4, %5, %6, a.CUST_RECV_GOOD_PROC_VAT_AMT,"
               " a.CUST_RECV_GOOD_PROC_MILEAGE_ADD_APPLY_YN = 'Y', IfNull(a.CUST_RECV_GOOD_PROC_EVENT_NO, 0), '',"
               " a.CUST_RECV_GOOD_PROC_PAID_AMT, null, '', a.CUST_RECV_GOOD_PROC_CUST_RECV_DATE,"
               " a.CUST_RECV_GOOD_PROC_CANCEL_YN = 'Y', a.CUST_RECV_GOOD_PROC_CUST_CANCEL_DATE, IfNull(a.CUST_RECV_GOOD_PROC_REG_ID, ''),"
               " datetime(a.CUST_RECV_GOOD_PROC_REG_DATE), IfNull(a.CUST_RECV_GOOD_PROC_CHG_ID, ''), datetime(a.CUST_RECV_GOOD_PROC_CHG_DATE)"
               " From OldDatabase.TB_CUST_RECV_GOOD_PROC a Inner Join Raw_Proc_Link l On l.Old_Laundry_Idx = a.CUST_RECV_NO"
               " And l.Old_Laundry_Good_Idx = a.CUST_RECV_GOOD_SEQ And l.Old_Laundry_Proc_Idx = a.CUST_RECV_GOOD_PROC_SEQ"
               " Where a.CUST_RECV_GOOD_PROC_USE_YN = 'Y' Order by l.Laundry_Proc_Idx")
        .arg(codeCase(QStringLiteral("a.GOOD_PROC_CD"), {{"S000300001", "'00'"}, {"S000300002", "'01'"}, {"S000300003", "'02'"}}),
             size, charge.arg(QStringLiteral("CUST_RECV_GOOD_PROC_RECV_AMT")), charge.arg(QStringLiteral("CUST_RECV_GOOD_PROC_CUST_TYPE_DISC_AMT")),
             charge.arg(QStringLiteral("CUST_RECV_GOOD_PROC_EVENT_AMT")), charge.arg(QStringLiteral("CUST_RECV_GOOD_PROC_SELF_DISC_AMT")));
}

// A photo's image text; an empty first photo has none.
QString photoRaw(const QString &alias)
{
    // The rowid tells a photo that was not found by the left join from one that is there but
    // empty. SQLite's hex gives an empty text for null, so without the test both would look the
    // same; with it, an absent photo is null and an empty one is ''. photosRaw turns the empty
    // first photo into null as well.
    return QStringLiteral("Case When %1.rowid Is Not Null Then hex(photo_bytes(%1.CUST_RECV_GOOD_IMAGE_RAW_DATA)) End").arg(alias);
}

// Builds the statement that gathers up to three photo rows of a garment into one row. The first
// photo leads: its row decides whether there is a target row and supplies the dates and the user.
QString photosRaw()
{
    // The join for a later photo, filled in twice with its alias and sequence number: p2 with 2
    // and p3 with 3. The conditions stand in the join, so a garment with the first photo alone
    // still gets its row, with null for the others.
    const QString later = QStringLiteral(" Left Join OldDatabase.TB_CUST_RECV_GOOD_IMAGE %1 On %1.CUST_RECV_NO = a.CUST_RECV_NO"
                                         " And %1.CUST_RECV_GOOD_SEQ = a.CUST_RECV_GOOD_SEQ And %1.CUST_RECV_GOOD_IMAGE_SEQ = %2"
                                         " And %1.CUST_RECV_GOOD_IMAGE_USE_YN = 'Y'");
    // The numbers 4 and 5 in this text take the two joins, placed before Where, and 1 to 3 take
    // the photo expressions. photo_bytes is not part of SQLite: preparing this statement on a
    // connection where main has not registered it fails.
    return QStringLiteral("Insert Into Tb_Laundry_Image (Laundry_Good_Idx, Image_Data01, Image_Data02, Image_Data03, Image_Data04,"
                          " Image_Data05, Reg_Time, Modify_Time, Modify_Id)"
                          " Select l.Laundry_Good_Idx, NullIf(%1, ''), %2, %3, null, null, datetime(a.CUST_RECV_GOOD_IMAGE_REG_DATE),"
                          " datetime(a.CUST_RECV_GOOD_IMAGE_CHG_DATE), IfNull(a.CUST_RECV_GOOD_IMAGE_CHG_ID, '')"
                          " From OldDatabase.TB_CUST_RECV_GOOD_IMAGE a Inner Join Raw_Good_Link l On l.Old_Laundry_Idx = a.CUST_RECV_NO"
                          " And l.Old_Laundry_Good_Idx = a.CUST_RECV_GOOD_SEQ%4%5"
                          " Where a.CUST_RECV_GOOD_IMAGE_USE_YN = 'Y' And a.CUST_RECV_GOOD_IMAGE_SEQ = 1"
                          " Order by a.CUST_RECV_NO, a.CUST_RECV_GOOD_SEQ")
        .arg(photoRaw(QStringLiteral("a")), photoRaw(QStringLiteral("p2")), photoRaw(QStringLiteral("p3")),
             later.arg(QStringLiteral("p2")).arg(2), later.arg(QStringLiteral("p3")).arg(3));
}

// Builds the statement for the payment heads. It takes the rows coded 'S001000001' in which at
// least one of the five amounts is not zero; cancellations come later, as changes made by
// paymentDetailRaw to the rows written here.
QString paymentRaw()
{
    // The columns share this long prefix, which is put in for the first placeholder wherever it
    // stands, so the SQL below names just the endings.
    const QString p = QStringLiteral("CUST_RECV_TIE_PAY_HIST_");
    // The total is not read but added up from cash, card, wallet, mileage and added wallet money:
    // 10000 in cash and 5000 by card with the rest 0 give 15000. A screen code outside the four
    // known ones, or none, is stored as 4.
    return QStringLiteral(
               "Insert Into Tb_Payment (Idx, Van_Log_Idx, Customer_Id, Cancel_Div, Proc_Time, Total_Amt, Cash_Amt, Card_Amt,"
               " Balance_Use_Amt, Mileage_Use_Amt, In_Amt, Out_Amt, DCharge, Vat, Balance_Add_Amt, Payment_Screen, Mileage_Div,"
               " Receipt_Issue, Reg_Time, Reg_Id, Modify_Time, Modify_Id)"
               " Select TIE_PAY_NO, IfNull(VAN_HIST_SEQ, 0), CUST_NO, 0, datetime(%1PAY_DATE), %1CASH_PAY_AMT + %1CARD_PAY_AMT"
               " + %1WALLET_PAY_AMT + %1MILEAGE_PAY_AMT + %1ADD_WALLET_AMT, %1CASH_PAY_AMT, %1CARD_PAY_AMT, %1WALLET_PAY_AMT,"
               " %1MILEAGE_PAY_AMT, IfNull(%1NOT_IN_PAY_AMT, 0), IfNull(%1NOT_OUT_PAY_AMT, 0), IfNull(%1DISC_PAY_AMT, 0),"
               " IfNull(%1VAT_PAY_AMT, 0), %1ADD_WALLET_AMT, IfNull(%2, 4), %1MILEAGE_YN = 'Y', 0, datetime(%1REG_DATE),"
               " IfNull(%1REG_ID, ''), datetime(%1CHG_DATE), IfNull(%1CHG_ID, '') From OldDatabase.TB_CUST_RECV_TIE_PAY_HIST"
               " Where %1PAYMENT_CD = 'S001000001' And %1USE_YN = 'Y' And (%1CASH_PAY_AMT <> 0 Or %1CARD_PAY_AMT <> 0"
               " Or %1WALLET_PAY_AMT <> 0 Or %1MILEAGE_PAY_AMT <> 0 Or %1ADD_WALLET_AMT <> 0) Order by TIE_PAY_NO")
        .arg(p, codeCase(p + QStringLiteral("SCREEN_KIND_CD"),
                         {{"S001200001", "0"}, {"S001200002", "1"}, {"S001200003", "2"}, {"S001200004", "3"}}));
}

// The older lines of one payment code joined to their converted service lines.
QString payLinesFrom(const char *code)
{
    // The common end of two selects in paymentDetailRaw, for payments with 'S001000001' and for
    // cancellations with 'S001000002'. It relies on the aliases a and b in the select part, and on
    // Raw_Proc_Link as the LaundryProc step filled it. Lines whose four amounts are all zero are
    // passed over, and so are lines of services that were not converted.
    return QStringLiteral(" From OldDatabase.TB_CUST_RECV_PAY_HIST a Inner Join Raw_Proc_Link b On b.Old_Laundry_Idx = a.CUST_RECV_NO"
                          " And b.Old_Laundry_Good_Idx = a.CUST_RECV_GOOD_SEQ And b.Old_Laundry_Proc_Idx = a.CUST_RECV_GOOD_PROC_SEQ"
                          " Where a.CUST_RECV_PAY_HIST_USE_YN = 'Y' And a.CUST_RECV_PAY_HIST_PAYMENT_CD = '%1'"
                          " And (a.CUST_RECV_PAY_HIST_CASH_PAY_AMT <> 0 Or a.CUST_RECV_PAY_HIST_CARD_PAY_AMT <> 0"
                          " Or a.CUST_RECV_PAY_HIST_WALLET_PAY_AMT <> 0 Or a.CUST_RECV_PAY_HIST_MILEAGE_PAY_AMT <> 0)")
        .arg(QLatin1String(code));
}

// Gives the statements that must run in this order, in one transaction, to write the payment lines
// and then mark the cancelled ones. It changes Tb_Payment too, so the Payment step has to have run
// on the same connection's database first.
QStringList paymentDetailRaw()
{
    // The prefix with the alias a, to match the select ending of payLinesFrom. In the conditions
    // below, x is a cancellation and d a payment line that it may cancel: same service, not yet
    // cancelled, not paid later, and no amount above the cancelled one.
    const QString p = QStringLiteral("a.CUST_RECV_PAY_HIST_");
    // The lines each cancellation cancels: the one line of exactly its amounts, else the
    // earliest lines while their sums stay within it.
    const QString fits = QStringLiteral("d.Laundry_Proc_Idx = x.Laundry_Proc_Idx And d.Cancel_Div = 0 And d.Proc_Time <= x.Cancel_Time"
                                        " And d.Cash_Amt <= x.Cash And d.Card_Amt <= x.Card And d.Balance_Use_Amt <= x.Wallet"
                                        " And d.Mileage_Use_Amt <= x.Mileage");
    // Added to the conditions above, it narrows them to a line whose four amounts equal the
    // cancellation's. The same pair of texts is used to look for such a line and to rule it out,
    // so the two cases cannot both take one cancellation in the same state of the table.
    const QString exact = QStringLiteral(" And d.Cash_Amt = x.Cash And d.Card_Amt = x.Card And d.Balance_Use_Amt = x.Wallet"
                                         " And d.Mileage_Use_Amt = x.Mileage");
    // Cancellation amounts are negated for comparison with payments. Without an exact line,
    // running sums in time order decide: a cancellation of 8000 over lines of 3000, 4000 and 2000
    // has sums 3000, 7000 and 9000 and cancels the first two. Exact matches follow, taking the
    // earliest line; one without a match has a null Idx and changes nothing. Heads without lines
    // are deleted early, because the last statement cancels heads that have no uncancelled line,
    // which an empty head would satisfy. It spares heads that used balance.
    return {
        QStringLiteral("Insert Into Tb_Payment_Detail (Payment_Idx, Laundry_Proc_Idx, Cancel_Div, Proc_Time, Cash_Amt, Card_Amt,"
                       " Balance_Use_Amt, Mileage_Use_Amt, Vat, DCharge, Cash_Mileage, Card_Mileage, Payment_Div, Reg_Time, Reg_Id,"
                       " Modify_Time, Modify_Id) Select a.TIE_PAY_NO, b.Laundry_Proc_Idx, 0, %1PAY_DATE, %1CASH_PAY_AMT, %1CARD_PAY_AMT,"
                       " %1WALLET_PAY_AMT, %1MILEAGE_PAY_AMT, %1VAT_PAY_AMT, %1DISC_AMT, %1CASH_MILEAGE_ADD_AMT, %1CARD_MILEAGE_ADD_AMT,"
                       " IfNull(%2, 0), datetime(%1REG_DATE), IfNull(%1REG_ID, ''), datetime(%1CHG_DATE), IfNull(%1CHG_ID, '')%3"
                       " Order by a.TIE_PAY_NO, a.CUST_RECV_PAY_HIST_SEQ")
            .arg(p, codeCase(p + QStringLiteral("PAY_KIND_CD"), {{"S001300003", "1"}, {"S001300004", "2"}}), payLinesFrom("S001000001")),
        QStringLiteral("Delete From Tb_Payment Where Not Exists (Select * From Tb_Payment_Detail Where Payment_Idx = Tb_Payment.Idx)"),
        QStringLiteral("Drop Table If Exists temp.Raw_Cancel"),
        QStringLiteral("Create Temp Table Raw_Cancel As Select b.Laundry_Proc_Idx, %1PAY_DATE As Cancel_Time, -%1CASH_PAY_AMT As Cash,"
                       " -%1CARD_PAY_AMT As Card, -%1WALLET_PAY_AMT As Wallet, -%1MILEAGE_PAY_AMT As Mileage, %1CHG_DATE As Modify_Time,"
                       " %1CHG_ID As Modify_Id%2 Order by a.TIE_PAY_NO, a.CUST_RECV_PAY_HIST_SEQ")
            .arg(p, payLinesFrom("S001000002")),
        QStringLiteral("Update Tb_Payment_Detail Set Cancel_Div = 1, Cancel_Time = datetime(w.Cancel_Time), Modify_Time = datetime(w.Modify_Time),"
                       " Modify_Id = w.Modify_Id From (Select d.Idx, x.Cancel_Time, x.Modify_Time, x.Modify_Id,"
                       " Sum(d.Cash_Amt) Over t As Cash_Sum, Sum(d.Card_Amt) Over t As Card_Sum, Sum(d.Balance_Use_Amt) Over t As Wallet_Sum,"
                       " Sum(d.Mileage_Use_Amt) Over t As Mileage_Sum, x.Cash, x.Card, x.Wallet, x.Mileage"
                       " From Raw_Cancel x Join Tb_Payment_Detail d On %1"
                       " Where Not Exists (Select * From Tb_Payment_Detail d Where %1%2)"
                       " Window t As (Partition by x.rowid Order by d.Proc_Time, d.Idx)) w Where Tb_Payment_Detail.Idx = w.Idx"
                       " And w.Cash_Sum <= w.Cash And w.Card_Sum <= w.Card And w.Wallet_Sum <= w.Wallet And w.Mileage_Sum <= w.Mileage")
            .arg(fits, exact),
        QStringLiteral("Drop Table If Exists temp.Raw_Exact"),
        QStringLiteral("Create Temp Table Raw_Exact As Select (Select d.Idx From Tb_Payment_Detail d Where %1%2 Order by d.Proc_Time"
                       " Limit 1) As Idx, x.Cancel_Time, x.Modify_Time, x.Modify_Id From Raw_Cancel x")
            .arg(fits, exact),
        QStringLiteral("Update Tb_Payment_Detail Set Cancel_Div = 1, Cancel_Time = datetime(e.Cancel_Time), Modify_Time = datetime(e.Modify_Time),"
                       " Modify_Id = e.Modify_Id From Raw_Exact e Where Tb_Payment_Detail.Idx = e.Idx"),
        QStringLiteral("Update Tb_Payment Set Cancel_Div = 1, Cancel_Time = (Select Max(Cancel_Time) From Tb_Payment_Detail"
                       " Where Payment_Idx = Tb_Payment.Idx), Modify_Time = (Select Max(Cancel_Time) From Tb_Payment_Detail"
                       " Where Payment_Idx = Tb_Payment.Idx), Modify_Id = IfNull((Select Max(Modify_Id) From Tb_Payment_Detail"
                       " Where Payment_Idx = Tb_Payment.Idx), '') Where Balance_Use_Amt = 0 And Not Exists (Select * From"
                       " Tb_Payment_Detail Where Payment_Idx = Tb_Payment.Idx And Cancel_Div = 0)"),
    };
}

// One step of the conversion in both forms: the program's routine and the plain SQL that writes
// the same target. main makes three benchmarks from each entry.
struct TStep
{
    // Goes into the benchmark's name, so a filter on the command line selects by it.
    const char *name;
    // Returns false when the step did not succeed; BM_Routine then reports an error instead of
    // figures.
    bool (*routine)();
    // The target whose rows are counted for both forms. The plain form also empties it before its
    // statements and reads its columns for the journal.
    const char *table;
    QStringList raw; // run in one transaction after the target is emptied
};

// The order is part of the meaning. Laudry fills Raw_Laundry_Link, LaundryGood reads that and
// fills Raw_Good_Link, and LaundryProc reads that and fills Raw_Proc_Link, which PaymentDetail
// needs; photos and claims need the garment links and DeliveryInfo the links of CidLog. A filter
// that runs a later plain step without these finds its link table missing.
QList<TStep> steps()
{
    // Link tables are created if absent and then emptied, as the plain form runs twice on one
    // connection, without and with the journal; old links would break the keys or double the
    // joins. Row_Number gives the new keys from 1 upward in the stated order. In the card log, an
    // approval 'D1' or 'CC' counts as cancelled when a row 'D2' or 'CR' has the same non-empty
    // date and number.
    return {
        {"GoodGroup", &TTolviaConv::GoodGroup, "Tb_Good_Group",
         {QStringLiteral("Insert Into Tb_Good_Group (Idx, Name, Status, Group_Type, Default_Service, Image_Name, Sort_Seq, Reg_Time,"
                         " Modify_Time, Modify_Id) Select GOOD_GROUP_NO, GOOD_GROUP_NAME, 0, Case GOOD_GROUP_TYPE_CD When 'G009000001'"
                         " Then '00' Else '01' End, '00', Case When IfNull(GOOD_GROUP_IMAGE_NAME, '') = '' Then '' Else"
                         " GOOD_GROUP_IMAGE_NAME || '.png' End, GOOD_GROUP_ORDER_NO, GOOD_GROUP_REG_DATE, GOOD_GROUP_CHG_DATE,"
                         " GOOD_GROUP_CHG_ID From OldDatabase.TB_GOOD_GROUP Where GOOD_GROUP_USE_YN = 'Y'")}},
        {"Good", &TTolviaConv::Good, "Tb_Good", {goodRaw()}},
        {"ServiceRate", &TTolviaConv::ServiceRate, "Tb_Service_Rate",
         {QStringLiteral("Insert Into Tb_Service_Rate Select IfNull(CHAIN_CONFIG_GOOD_PROC_AMT1_RATE, 100),"
                         " IfNull(CHAIN_CONFIG_GOOD_PROC_AMT2_RATE, 150), IfNull(CHAIN_CONFIG_GOOD_PROC_AMT3_RATE, 200),"
                         " IfNull(CHAIN_CONFIG_GOOD_PROC_AMT4_RATE, 70), IfNull(CHAIN_CONFIG_GOOD_PROC_AMT5_RATE, 0),"
                         " IfNull(CHAIN_CONFIG_GOOD_PROC_AMT6_RATE, 0), CHAIN_CONFIG_REG_DATE, CHAIN_CONFIG_CHG_DATE,"
                         " IfNull(CHAIN_CONFIG_CHG_ID, '') From OldDatabase.TB_CHAIN_CONFIG Where CHAIN_CONFIG_TAG_USE_YN = 'Y'"
                         " Order by CHAIN_CONFIG_CHG_DATE Desc Limit 1")}},
        {"TieGroup", &TTolviaConv::TieGroup, "Tb_Tie_Group",
         {QStringLiteral("Insert Into Tb_Tie_Group Select TIE_GOOD_NO, TIE_GOOD_NAME, TIE_GOOD_ORDER_NO, TIE_GOOD_REG_DATE,"
                         " TIE_GOOD_CHG_DATE, TIE_GOOD_CHG_ID From OldDatabase.TB_TIE_GOOD Where TIE_GOOD_USE_YN = 'Y'")}},
        {"TieList", &TTolviaConv::TielList, "Tb_Tie_List",
         {QStringLiteral("Insert Into Tb_Tie_List Select a.TIE_GOOD_NO, a.GOOD_NO, %1, 0, a.TIE_GOOD_PROC_AMT1,"
                         " a.TIE_GOOD_PROC_ORDER_NO, a.TIE_GOOD_PROC_REG_DATE, a.TIE_GOOD_PROC_CHG_DATE, a.TIE_GOOD_PROC_CHG_ID"
                         " From OldDatabase.TB_TIE_GOOD_PROC a Inner Join OldDatabase.TB_TIE_GOOD b On b.TIE_GOOD_NO = a.TIE_GOOD_NO"
                         " And b.TIE_GOOD_USE_YN = 'Y' Where a.TIE_GOOD_PROC_USE_YN = 'Y'")
              .arg(serviceCase(QStringLiteral("a.GOOD_PROC_CD")))}},
        {"RepairCharge", &TTolviaConv::RepairCharge, "Tb_Repair_Charge", {chargeRaw("Tb_Repair_Charge", "S000300004")}},
        {"TechnicalCharge", &TTolviaConv::TechnicalCharge, "Tb_Technical_Charge",
         {chargeRaw("Tb_Technical_Charge", "S000300005")}},
        {"Customer", &TTolviaConv::Customer, "Tb_Customer", {customerRaw()}},
        {"CustomerType", &TTolviaConv::CustomerType, "Tb_Customer_Type",
         {QStringLiteral("Insert Into Tb_Customer_Type (Idx, Name, Discount_Rate, Comment, Reg_Time, Modify_Time, Modify_Id)"
                         " Select CUST_TYPE_NO, IfNull(CUST_TYPE_NAME, ''), CUST_TYPE_DISC_RATE, '', CUST_TYPE_REG_DATE, CUST_TYPE_CHG_DATE,"
                         " IfNull(CUST_TYPE_CHG_ID, '') From OldDatabase.TB_CUST_TYPE Where CUST_TYPE_USE_YN = 'Y'")}},
        // The new keys of receptions, garments and service lines are numbered in the order the
        // steps read the older rows, and kept in link tables of the connection's own, as the
        // steps keep theirs in the older file.
        {"Laudry", &TTolviaConv::Laudry, "Tb_Laundry",
         {QStringLiteral("Create Temp Table If Not Exists Raw_Laundry_Link (Laundry_Idx integer, Old_Laundry_Idx integer,"
                         " Old_Reg_Date datetime, Primary key (Old_Laundry_Idx, Old_Reg_Date))"),
          QStringLiteral("Delete From Raw_Laundry_Link"),
          QStringLiteral("Insert Into Raw_Laundry_Link Select Row_Number() Over (Order by CUST_RECV_NO, CUST_RECV_REG_DATE), CUST_RECV_NO,"
                         " CUST_RECV_REG_DATE From OldDatabase.TB_CUST_RECV Where CUST_RECV_USE_YN = 'Y'"),
          QStringLiteral("Insert Into Tb_Laundry (Idx, Customer_Id, Recv_Date, Delivery_ReqDate, Delivery_Comment, Reg_Id, Reg_Time,"
                         " Modify_Time, Modify_Id) Select l.Laundry_Idx, a.CUST_NO, substr(a.CUST_RECV_DATE, 1, 10), '', '',"
                         " IfNull(a.CUST_RECV_REG_ID, ''), datetime(a.CUST_RECV_REG_DATE), datetime(a.CUST_RECV_CHG_DATE),"
                         " IfNull(a.CUST_RECV_CHG_ID, '') From OldDatabase.TB_CUST_RECV a Inner Join Raw_Laundry_Link l"
                         " On l.Old_Laundry_Idx = a.CUST_RECV_NO And l.Old_Reg_Date = a.CUST_RECV_REG_DATE"
                         " Where a.CUST_RECV_USE_YN = 'Y' Order by l.Laundry_Idx")}},
        {"LaundryGood", &TTolviaConv::LaundryGood, "Tb_Laundry_Good",
         {QStringLiteral("Create Temp Table If Not Exists Raw_Good_Link (Laundry_Idx integer, Laundry_Good_Idx integer,"
                         " Old_Laundry_Idx integer, Old_Laundry_Good_Idx integer, Old_Reg_Date datetime,"
                         " Primary key (Old_Laundry_Idx, Old_Laundry_Good_Idx, Old_Reg_Date))"),
          QStringLiteral("Delete From Raw_Good_Link"),
          QStringLiteral("Insert Into Raw_Good_Link Select b.Laundry_Idx, Row_Number() Over (Order by a.CUST_RECV_NO, a.CUST_RECV_GOOD_SEQ,"
                         " b.Laundry_Idx), a.CUST_RECV_NO, a.CUST_RECV_GOOD_SEQ, a.CUST_RECV_GOOD_REG_DATE"
                         " From OldDatabase.TB_CUST_RECV_GOOD a Inner Join Raw_Laundry_Link b On b.Old_Laundry_Idx = a.CUST_RECV_NO"
                         " Where a.CUST_RECV_GOOD_USE_YN = 'Y'"),
          garmentRaw()}},
        {"LaundryProc", &TTolviaConv::LaundryProc, "Tb_Laundry_Proc",
         {QStringLiteral("Create Temp Table If Not Exists Raw_Proc_Link (Laundry_Idx integer, Laundry_Good_Idx integer,"
                         " Laundry_Proc_Idx integer, Old_Laundry_Idx integer, Old_Laundry_Good_Idx integer, Old_Laundry_Proc_Idx integer,"
                         " Old_Reg_Date datetime, Primary key (Old_Laundry_Idx, Old_Laundry_Good_Idx, Old_Laundry_Proc_Idx, Old_Reg_Date))"),
          QStringLiteral("Delete From Raw_Proc_Link"),
          QStringLiteral("Insert Into Raw_Proc_Link Select b.Laundry_Idx, b.Laundry_Good_Idx, Row_Number() Over (Order by"
                         " a.CUST_RECV_GOOD_PROC_REG_DATE, a.CUST_RECV_NO, a.CUST_RECV_GOOD_SEQ, a.CUST_RECV_GOOD_PROC_SEQ, b.Laundry_Good_Idx),"
                         " a.CUST_RECV_NO, a.CUST_RECV_GOOD_SEQ, a.CUST_RECV_GOOD_PROC_SEQ, a.CUST_RECV_GOOD_PROC_REG_DATE"
                         " From OldDatabase.TB_CUST_RECV_GOOD_PROC a Inner Join Raw_Good_Link b On b.Old_Laundry_Idx = a.CUST_RECV_NO"
                         " And b.Old_Laundry_Good_Idx = a.CUST_RECV_GOOD_SEQ Where a.CUST_RECV_GOOD_PROC_USE_YN = 'Y'"),
          serviceLineRaw()}},
        {"LaundryImage", &TTolviaConv::LaundryImage, "Tb_Laundry_Image", {photosRaw()}},
        {"LaundryClaim", &TTolviaConv::LaundryClaim, "Tb_Laundry_Claim",
         {QStringLiteral("Insert Into Tb_Laundry_Claim (Customer_Id, Laundry_Good_Idx, Subject, Content, Claim_Amt, Reg_Time, Modify_Time,"
                         " Modify_Id) Select c.CUST_NO, b.Laundry_Good_Idx, IfNull(a.CUST_RECV_GOOD_CLAIM_SUBJECT, ''),"
                         " IfNull(a.CUST_RECV_GOOD_CLAIM_TEXT, ''), a.CUST_RECV_GOOD_CLAIM_AMT, a.CUST_RECV_GOOD_CLAIM_REG_DATE,"
                         " a.CUST_RECV_GOOD_CLAIM_CHG_DATE, IfNull(a.CUST_RECV_GOOD_CLAIM_CHG_ID, '')"
                         " From OldDatabase.TB_CUST_RECV_GOOD_CLAIM a Inner Join Raw_Good_Link b On b.Old_Laundry_Idx = a.CUST_RECV_NO"
                         " And b.Old_Laundry_Good_Idx = a.CUST_RECV_GOOD_SEQ Inner Join OldDatabase.TB_CUST_RECV c"
                         " On c.CUST_RECV_NO = a.CUST_RECV_NO And c.CUST_RECV_USE_YN = 'Y' Where a.CUST_RECV_GOOD_CLAIM_USE_YN = 'Y'"
                         " Order by a.CUST_RECV_NO, a.CUST_RECV_GOOD_SEQ, a.CUST_RECV_GOOD_CLAIM_CD")}},
        {"Event", &TTolviaConv::Event, "Tb_Event",
         {QStringLiteral("Insert Into Tb_Event Select EVENT_NO, EVENT_NAME, Case EVENT_FINISH_YN When 'Y' Then 0 Else 9 End,"
                         " substr(EVENT_START_DATE, 1, 10), substr(EVENT_END_DATE, 1, 10), EVENT_SUN = 'Y', EVENT_MON = 'Y',"
                         " EVENT_TUE = 'Y', EVENT_WED = 'Y', EVENT_THU = 'Y', EVENT_FRI = 'Y', EVENT_SAT = 'Y', null, null, 0,"
                         " EVENT_LIMIT_AMT, 0, 0, EVENT_REG_DATE, EVENT_CHG_DATE, EVENT_CHG_ID From OldDatabase.TB_EVENT"
                         " Where EVENT_USE_YN = 'Y'")}},
        {"EventDetail", &TTolviaConv::EventDetail, "Tb_Event_Detail", {eventDetailRaw()}},
        {"Payment", &TTolviaConv::Payment, "Tb_Payment", {paymentRaw()}},
        {"PaymentDetail", &TTolviaConv::PaymentDetail, "Tb_Payment_Detail", paymentDetailRaw()},
        {"VanLog", &TTolviaConv::VanLog, "Tb_Van_Log",
         {QStringLiteral("Insert Into Tb_Van_Log (Idx, Customer_Id, App_Gnb, Cancel_Div, Cancel_Time, Terminal_No, Wcc, Card_No,"
                         " Div_Month, Total_Amt, App_Amt, App_Vat, App_No, App_Date, App_Time, Org_App_Date, Org_App_No, Buyer_Cd,"
                         " Buyer_Name, Card_Isuuer_Cd, Card_Issuer_Name, Store_No, Proc_Time, Proc_Id)"
                         " Select a.VAN_HIST_SEQ, a.CUST_NO, a.VAN_HIST_APPROVAL_GBN, b.VAN_HIST_SEQ Is Not Null,"
                         " b.VAN_HIST_REG_DATE, a.VAN_HIST_POS_MACHINE_NO, '', a.VAN_HIST_CARD_NO, a.VAN_HIST_DIVISION_MONTH,"
                         " a.VAN_HIST_APPROVAL_AMT + a.VAN_HIST_APPROVAL_VAT, a.VAN_HIST_APPROVAL_AMT, a.VAN_HIST_APPROVAL_VAT,"
                         " a.VAN_HIST_APPROVAL_NO, a.VAN_HIST_APPROVAL_DT, a.VAN_HIST_APPROVAL_TM,"
                         " Case When a.VAN_HIST_APPROVAL_GBN In ('D2', 'CR') Then a.VAN_HIST_APPROVAL_DT End,"
                         " Case When a.VAN_HIST_APPROVAL_GBN In ('D2', 'CR') Then a.VAN_HIST_APPROVAL_NO End,"
                         " a.VAN_HIST_BUYER_CD, a.VAN_HIST_BUYER_NAME, a.VAN_HIST_SELLER_CD, a.VAN_HIST_SELLER_NAME, '',"
                         " datetime(a.VAN_HIST_REG_DATE), a.VAN_HIST_REG_ID From OldDatabase.TB_VAN_HIST a"
                         " Left Join (Select * From OldDatabase.TB_VAN_HIST Where VAN_HIST_USE_YN = 'Y'"
                         " And VAN_HIST_APPROVAL_GBN In ('D2', 'CR') And IfNull(VAN_HIST_APPROVAL_DT, '') <> ''"
                         " And IfNull(VAN_HIST_APPROVAL_NO, '') <> '') b On a.VAN_HIST_APPROVAL_GBN In ('D1', 'CC')"
                         " And IfNull(a.VAN_HIST_APPROVAL_DT, '') <> '' And IfNull(a.VAN_HIST_APPROVAL_NO, '') <> ''"
                         " And b.VAN_HIST_APPROVAL_DT = a.VAN_HIST_APPROVAL_DT And b.VAN_HIST_APPROVAL_NO = a.VAN_HIST_APPROVAL_NO"
                         " Where a.VAN_HIST_USE_YN = 'Y'")}},
        {"CidLog", &TTolviaConv::CidLog, "Tb_CidLog",
         {QStringLiteral("Create Temp Table If Not Exists Raw_Cid_Link (Idx integer, Old_Idx integer, Old_Reg_Date varchar(10))"),
          QStringLiteral("Delete From Raw_Cid_Link"),
          QStringLiteral("Insert Into Tb_CidLog (Idx, Customer_Id, Tel_No, Caller_No, Recv_Date, Recv_Time, Ci_Seqno, Mi_SeqNo,"
                         " Call_State, Proc_Link) Select CID_HIST_SEQ, CUST_NO, '', %1, strftime('%Y-%m-%d', CID_HIST_RECV_DATE),"
                         " datetime(CID_HIST_RECV_DATE), '', '', '', 0 From OldDatabase.TB_CID_HIST Where CID_HIST_USE_YN = 'Y'"
                         " And Length(%1) Between 8 And 12")
              .arg(kDigits),
          QStringLiteral("Insert Into Raw_Cid_Link Select Idx, Idx, Recv_Date From Tb_CidLog")}},
        {"DeliveryInfo", &TTolviaConv::DeliveryInfo, "Tb_Delivery_Info",
         {QStringLiteral("Insert Into Tb_Delivery_Info (Customer_Id, Cid_Idx, Delivery_Div, Delivery_Status, Reg_Place,"
                         " Request_Time, Delivery_Content, Comment, Reg_Time, Reg_Id, Modify_Time, Modify_Id)"
                         " Select a.CUST_NO, IfNull(b.Idx, 0), a.COLLECT_GOOD_TYPE_CD = 'S003300001',"
                         " Case a.COLLECT_GOOD_STATE_CD When 'S003500001' Then 0 When 'S003500002' Then 1 Else 2 End,"
                         " Case a.COLLECT_GOOD_RECV_POSITION_CD When 'S003400001' Then 0 When 'S003400002' Then 1"
                         " When 'S003400003' Then 2 Else 3 End, substr(a.COLLECT_GOOD_RECV_DATE, 1, 16),"
                         " IfNull(a.COLLECT_GOOD_TEXT, ''), IfNull(a.COLLECT_GOOD_REMARK, ''), a.COLLECT_GOOD_REG_DATE,"
                         " IfNull(a.COLLECT_GOOD_REG_ID, ''), a.COLLECT_GOOD_CHG_DATE, IfNull(a.COLLECT_GOOD_CHG_ID, '')"
                         " From OldDatabase.TB_COLLECT_GOOD a Left Join Raw_Cid_Link b On b.Old_Idx = a.CID_HIST_SEQ"
                         " And b.Old_Reg_Date = strftime('%Y-%m-%d', a.COLLECT_GOOD_CREATE_DATE) Where a.COLLECT_GOOD_USE_YN = 'Y'")}},
        {"MsgSetting", &TTolviaConv::MsgSetting, "Tb_Msg_Setting",
         {QStringLiteral("Insert Into Tb_Msg_Setting Select %1, Case SEND_MSG_CONFIG_ACTIVE_YN When 'Y' Then 0 Else 9 End,"
                         " datetime(SEND_MSG_CONFIG_AUTH_DATE), datetime(SEND_MSG_CONFIG_REG_DATE), datetime(SEND_MSG_CONFIG_CHG_DATE),"
                         " SEND_MSG_CONFIG_CHG_ID From OldDatabase.TB_SEND_MSG_CONFIG Where SEND_MSG_CONFIG_USE_YN = 'Y'")
              .arg(QString(kDigits).replace(QStringLiteral("PHONE_NUMBER"), QStringLiteral("SEND_MSG_CONFIG_PHONE_NUMBER")))}},
        {"MsgTemplate", &TTolviaConv::MsgTemplate, "Tb_Msg_Template",
         {QStringLiteral("Insert Into Tb_Msg_Template (Template_Div, Msg_Div, Reserved_Div, Subject, Message, File_Count,"
                         " File_Name01, File_Name02, File_Name03, Auto_Send, Reg_Time, Modify_Time, Modify_Id)"
                         " Select Case When SMS_MESSAGE_SEND_TYPE_CD Between 'S002500001' And 'S002500008'"
                         " Then Cast(substr(SMS_MESSAGE_SEND_TYPE_CD, 10) As integer) Else 0 End,"
                         " Case When SMS_MESSAGE_SEND_MESSAGE_TYPE_CD <> 'S002900002' Then 'SMS'"
                         " When SMS_MESSAGE_FILE_ATTACH_YN = 'N' Then 'LMS' Else 'MMS' End,"
                         " Case SMS_MESSAGE_RESERVE_SECOND When 30 Then 1 When 60 Then 2 When 120 Then 3 When 180 Then 4 Else 0 End,"
                         " IfNull(SMS_MESSAGE_TITLE, ''), IfNull(SMS_MESSAGE_TEXT, ''), 0, '', '', '',"
                         " SMS_MESSAGE_AUTO_SEND_YN = 'Y', SMS_MESSAGE_REG_DATE, SMS_MESSAGE_CHG_DATE, SMS_MESSAGE_CHG_ID"
                         " From OldDatabase.TB_SMS_MESSAGE Where SMS_MESSAGE_USE_YN = 'Y' Order by SMS_MESSAGE_NO")}},
    };
}

// The database the routines write, registered in main as the program's own. BM_Routine opens it a
// second time to count the rows.
QString gRoutineDb;
// The single connection of all plain statements, opened and closed in main. It must stay the same
// one throughout: the attached older file, the temporary link tables and photo_bytes belong to the
// connection and would be gone with another.
sqlite3 *gRaw = nullptr;

// photo_bytes(text): the bytes of a photo kept as a PNG or JPEG data URL. SQLite has no Base64
// of its own, so the plain statement of the photos takes this one function of C.
void photoBytes(sqlite3_context *context, int, sqlite3_value **values)
{
    // A null stays null here, so a photo row without data is told apart by the SQL around the call
    // and not taken for a text to decode.
    if (sqlite3_value_type(values[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // The bytes are copied into an array of its own, because the memory behind the value belongs
    // to SQLite and the text is changed in the next step.
    QByteArray text(reinterpret_cast<const char *>(sqlite3_value_blob(values[0])), sqlite3_value_bytes(values[0]));
    // The prefix has to go before decoding. Qt's decoder skips characters outside the Base64
    // alphabet, but the letters of "data" and "image" are within it and would be decoded as if
    // they were part of the picture.
    text.replace("data:image/png;base64,", "").replace("data:image/jpeg;base64,", "");
    const QByteArray bytes = QByteArray::fromBase64(text);
    // SQLITE_TRANSIENT makes SQLite take its own copy before the call returns; the array here is
    // destroyed at the end of the function.
    sqlite3_result_blob(context, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

// Times one step as the program runs it, then reads the result back. The memory readings enclose
// the loop, while the row count and the counters come after it and are not part of the time.
void BM_Routine(benchmark::State &state, const TStep &step)
{
    // Lives on the stack while the program holds a pointer to it, so it must be uninstalled before
    // this function returns, on the failing way too.
    BenchPresenter presenter;
    InstallMessagePresenter(&presenter);
    // Both starting values are read before the sampler thread exists, so what the thread itself
    // needs is not hidden in the base.
    const long before = peakKb();
    const long anonBefore = anonKb();
    AnonPeak anon;
    bool done = true;
    // The loop body is the timed part. main sets one iteration, so the result kept in done is that
    // of the single run; with more iterations it would be the last one's.
    for (auto _ : state)
        done = step.routine();
    // Read straight after the loop, before the database is opened again for counting, so that the
    // pages of the count do not enter the step's peak.
    const long after = peakKb();
    const long anonPeak = anon.stop();
    // Done before the test of the result, so that it holds for both ways out.
    InstallMessagePresenter(nullptr);
    if (!done) {
        // Marks this benchmark as failed, with the collected alerts parted by a bar as the reason,
        // and lets the run go on with the next one. No counters are set for it.
        state.SkipWithError(("the step failed: " + presenter.alerts.join(u'|').toStdString()).c_str());
        return;
    }
    sqlite3 *db = nullptr;
    // A separate read-only connection sees committed rows alone, so the figure shows what the step
    // really left in the file and not what was still pending in its own connection.
    sqlite3_open_v2(QFile::encodeName(gRoutineDb).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const qint64 rows = countRows(db, QString::fromLatin1(step.table));
    sqlite3_close(db);
    state.counters["rows"] = double(rows);
    // This kind of counter multiplies the value by the iterations and divides by the measured
    // time, which is wall-clock time here as main asks for it: 1,000,000 rows in 20 s give 50,000
    // a second.
    state.counters["rows_per_s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate);
    // From kB to MB by 1024. Since the mark is for the whole process, a step run after a hungrier
    // one can show 0; the anonymous figure below starts from the current level and does not have
    // this dependence.
    state.counters["peak_growth_MB"] = double(after - before) / 1024.0;
    // A start of 102400 kB and a highest reading of 153600 kB give 50. It is the highest level
    // during the step, not what was still held at its end.
    state.counters["anon_growth_MB"] = double(anonPeak - anonBefore) / 1024.0;
}

// The journal rows of a step's new rows written by SQL alone: one row per target row, its text
// a json_object of every column. It is the least a conversion that journals every row must
// write besides the rows themselves.
std::string journalAllSql(const char *table)
{
    // The columns are asked from the database instead of being listed here, so the journal text
    // follows the schema of the template.
    sqlite3_stmt *info = nullptr;
    check(gRaw, sqlite3_prepare_v2(gRaw, ("PRAGMA table_info(" + std::string(table) + ")").c_str(), -1, &info, nullptr),
          "table_info");
    std::string members;
    while (sqlite3_step(info) == SQLITE_ROW) {
        // Column 1 of table_info is the column's name. It is copied into a string at once, since
        // SQLite may reuse the memory at the next step.
        const std::string name = reinterpret_cast<const char *>(sqlite3_column_text(info, 1));
        // Builds pairs of a quoted key and the bare column: for Idx and Name the list reads 'Idx',
        // Idx, 'Name', Name. The first pair has no comma before it.
        members += (members.empty() ? "'" : ", '") + name + "', " + name;
    }
    sqlite3_finalize(info);
    // A single Insert from a select over the whole target, so it has to run after the step's own
    // statements; run earlier it would journal rows that are not there yet.
    return "Insert Into Tb_SyncData(Table_Div, Job_Code, Job_Data, Reg_Time) Select '000', '00', json_object(" + members
           + "), datetime('now', 'localtime') From " + table;
}

// Times the plain statements of a step, with or without the journal. An iteration is one full
// transaction, so emptying the target and the commit are in the figure along with the inserts.
void BM_Raw(benchmark::State &state, const TStep &step, bool journal)
{
    // The text is made before the loop, so that reading the schema is not timed. Without the
    // journal it stays empty and is not used.
    const std::string journalSql = journal ? journalAllSql(step.table) : std::string();
    for (auto _ : state) {
        // Takes the write lock at the start instead of at the first change, so a lock held
        // elsewhere shows up here and not in the middle of the step.
        check(gRaw, sqlite3_exec(gRaw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), "begin");
        // The target can hold rows of the template, and in the journal run it holds those of the
        // plain run before it. Left in place they would clash with the same keys or be counted
        // twice.
        check(gRaw, sqlite3_exec(gRaw, ("Delete From " + std::string(step.table)).c_str(), nullptr, nullptr, nullptr), "delete");
        // In list order, since later statements read what earlier ones wrote, such as the link
        // tables. On an error check throws with the full text of the statement that failed.
        for (const QString &sql : step.raw)
            check(gRaw, sqlite3_exec(gRaw, sql.toUtf8().constData(), nullptr, nullptr, nullptr), sql.toStdString());
        // Comes after the last statement of the step, so for PaymentDetail the texts hold the
        // lines with their cancellations already marked.
        if (journal)
            check(gRaw, sqlite3_exec(gRaw, journalSql.c_str(), nullptr, nullptr, nullptr), "journal");
        // The commit belongs in the loop: this is where the changes are made lasting under the
        // connection's synchronous setting, and the routine's time holds its commits as well.
        check(gRaw, sqlite3_exec(gRaw, "COMMIT", nullptr, nullptr, nullptr), "commit");
    }
    const qint64 rows = countRows(gRaw, QString::fromLatin1(step.table));
    state.counters["rows"] = double(rows);
    state.counters["rows_per_s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

// Sets up both sides, registers three benchmarks for each step and runs them. The databases and
// the older file have to be ready before the registration, since the benchmarks reach them through
// the globals.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // A home of its own for this run, named in the environment before InitParams is called, so
    // that the run is not pointed at the user's own program directory.
    QTemporaryDir home;
    qputenv("TOLVIA_HOME", QFile::encodeName(home.path()));
    InitParams();
    // Declared in main so that it outlives the benchmarks: its destructor removes both databases
    // and the log, after the connections were closed at the end.
    QTemporaryDir work;
    gWork = &work;
    // The environment variable wins over the path built into the program, which lets the bench run
    // against another template without being built again.
    gTemplatePath = qEnvironmentVariable("TOLVIA_TEMPLATE_DB", QStringLiteral(TOLVIA_TEMPLATE_DB_DEFAULT));
    // Declared outside the try block because the registration further down reads it; it is filled
    // as the last act of the setup.
    static QList<TStep> all;
    try {
        gOldPath = LargeOldShop::Path();
        gRoutineDb = freshDatabase("routine.db3");
        // A definition with nothing changed, read for its default journal mode and synchronous
        // setting. The routine's definition further down leaves these at the same defaults, which
        // is what makes the two sides comparable.
        const TConnectionDefinition settings;
        // Opened for writing without the flag to create, so a missing file is an error and not a
        // new empty database. check gets null because gRaw is filled by the very call whose result
        // is being passed.
        check(nullptr, sqlite3_open_v2(QFile::encodeName(freshDatabase("raw.db3")).constData(), &gRaw, SQLITE_OPEN_READWRITE, nullptr),
              "open");
        // The settings the routine's connection has (SqlitePool), its page cache and mapping included.
        const QByteArray pragmas = "PRAGMA journal_mode=" + settings.JournalMode.toLatin1() + ";PRAGMA synchronous="
                                   + settings.Synchronous.toLatin1() + ";PRAGMA cache_size=-16384;PRAGMA mmap_size=1073741824;";
        // Run before the older file is attached, since a journal_mode without a schema name
        // applies to all attached databases and would reach that file too. The negative cache size
        // is in KiB, thus 16 MiB, and the mapping limit is 1 GiB.
        check(gRaw, sqlite3_exec(gRaw, pragmas.constData(), nullptr, nullptr, nullptr), "pragmas");
        // The name OldDatabase is written into the plain statements, so it cannot be changed here
        // alone.
        const QByteArray attach = "ATTACH DATABASE '" + QFile::encodeName(gOldPath) + "' AS OldDatabase";
        check(gRaw, sqlite3_exec(gRaw, attach.constData(), nullptr, nullptr, nullptr), "attach");
        // Takes one argument and is declared deterministic, meaning that equal input gives equal
        // output, which photoBytes keeps. It has to be registered before the photo statement is
        // prepared.
        check(gRaw, sqlite3_create_function(gRaw, "photo_bytes", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &photoBytes, nullptr,
                                            nullptr),
              "photo_bytes");
        all = steps();
    } catch (const std::exception &e) {
        // A failure in the setup ends the program with 1 before any benchmark is registered, so no
        // half-prepared run gives figures.
        std::cerr << "conversion bench: " << e.what() << '\n';
        return 1;
    }
    // The routines do not get a connection passed in: they take none as a parameter, so their
    // database is made known to the data module before the first of them runs.
    TConnectionDefinition definition;
    definition.Database = gRoutineDb;
    TfDataModule::RegisterDefinition(definition);
    // The same path that is attached to gRaw above, so both forms read one file.
    gSystemConfig.TolviaDatabase = gOldPath;
    gSystemConfig.TempFolder = work.filePath(QStringLiteral("temp")) + u'/';
    gLoginInfo.User_Id = QStringLiteral("admin");
    ConfigureLogger(work.filePath(QStringLiteral("conversion.log")), false);
    std::cout << "older file: " << gOldPath.toStdString() << '\n';

    // Benchmarks run in the order they are registered, which keeps the order of steps() and with
    // it the link tables. Within a step the routine comes first, then the plain statement, then
    // the one with the journal.
    for (const TStep &step : std::as_const(all)) {
        // One iteration is fixed, as the library would otherwise repeat a short step until its
        // time is long enough. Wall-clock time is used because the processor time of the main
        // thread would leave out waiting for the disk.
        benchmark::RegisterBenchmark((std::string("Conv/") + step.name + "/routine").c_str(), BM_Routine, step)
            ->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
        benchmark::RegisterBenchmark((std::string("Conv/") + step.name + "/sqlite_insert_select").c_str(), BM_Raw, step, false)
            ->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
        // Runs the same statements again on the emptied target, so the difference from the
        // benchmark before it is roughly the cost of the journal rows.
        benchmark::RegisterBenchmark((std::string("Conv/") + step.name + "/sqlite_with_journal").c_str(), BM_Raw, step, true)
            ->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
    }
    // Takes the library's own options, such as a filter, from the command line. The benchmarks are
    // already registered, and the filter is applied when they are run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // After the runs and before main returns, so that the file is closed when the work directory
    // is removed. Its temporary tables end with it.
    sqlite3_close(gRaw);
    // Closes the program's side in the same way, while the application object and the directory of
    // its database still exist.
    TfDataModule::CloseManager();
    return 0;
}
