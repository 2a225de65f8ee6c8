// The conversion of a large older shop step by step, each step beside a plain SQLite
// INSERT … SELECT of the same rows from the attached older file in the same run. A step's
// figure holds its whole path: the read of the older rows, the mapping, the table class's
// inserts with their journal rows, the commit. The plain statement maps in SQL and writes no
// journal. Each step also reports how far the process's peak memory grew while it ran, and how
// far its anonymous memory (the heap, as opposed to the mapped database files) grew at most.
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

QString gTemplatePath;
QString gOldPath;
QTemporaryDir *gWork = nullptr;

class BenchPresenter : public TMessagePresenter
{
public:
    void ShowAlert(const QString &text, int, int) override { alerts << text; }
    int ShowConfirm(const QString &) override { return mrOk; }
    void ShowBusy(const QString &) override {}
    void CloseBusy() override {}
    QStringList alerts;
};

void check(sqlite3 *db, int rc, const std::string &what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(what + ": " + sqlite3_errmsg(db));
}

QString freshDatabase(const char *name)
{
    const QString path = gWork->filePath(QString::fromLatin1(name));
    QFile::remove(path);
    if (!QFile::copy(gTemplatePath, path))
        throw std::runtime_error("cannot copy the template");
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
}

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
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("RssAnon:", 0) == 0)
            return std::stol(line.substr(8));
    return 0;
}

// The highest anonymous memory seen while it lives, read every few milliseconds.
class AnonPeak
{
public:
    AnonPeak() : m_peak(anonKb()), m_sampler([this] {
        while (!m_stop.load()) {
            m_peak.store(std::max(m_peak.load(), anonKb()));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }) {}
    ~AnonPeak() { stop(); }
    long stop()
    {
        m_stop.store(true);
        if (m_sampler.joinable())
            m_sampler.join();
        return m_peak.load();
    }

private:
    std::atomic<long> m_peak;
    std::atomic<bool> m_stop{false};
    std::thread m_sampler;
};

qint64 countRows(sqlite3 *db, const QString &table)
{
    sqlite3_stmt *count = nullptr;
    const std::string sql = "Select Count(*) From " + table.toStdString();
    check(db, sqlite3_prepare_v2(db, sql.c_str(), -1, &count, nullptr), sql);
    sqlite3_step(count);
    const qint64 rows = sqlite3_column_int64(count, 0);
    sqlite3_finalize(count);
    return rows;
}

QString serviceCase(const QString &column)
{
    return QStringLiteral("Case %1 When 'S000300001' Then '00' When 'S000300002' Then '01' When 'S000300003' Then '02'"
                          " When 'S000300004' Then '03' When 'S000300005' Then '04' End")
        .arg(column);
}

QString goodRaw()
{
    QString charges, sums;
    for (int grade = 0; grade <= 5; ++grade)
        for (int position = 1; position <= 5; ++position) {
            charges += QStringLiteral(", Charge%1%2").arg(grade).arg(position);
            sums += grade <= 3 && position <= 3
                        ? QStringLiteral(", IfNull(Sum(Case b.GOOD_PROC_CD When 'S00030000%1' Then b.GOOD_PROC_AMT%2 Else 0 End), 0)")
                              .arg(position).arg(grade + 1)
                        : QStringLiteral(", 0");
        }
    return QStringLiteral("Insert Into Tb_Good (Idx, Group_Idx, Name, Status, Default_Service, Image_Name, Mileage_Div, Sort_Seq,"
                          " Reg_Time, Modify_Time, Modify_Id%1) Select a.GOOD_NO, a.GOOD_GROUP_NO, a.GOOD_NAME, 0, %2, '',"
                          " Case When Max(b.GOOD_PROC_MILEAGE_ADD_APPLY_YN) = 'Y' Then 1 Else 0 End, a.GOOD_ORDER_NO,"
                          " a.GOOD_REG_DATE, a.GOOD_CHG_DATE, a.GOOD_CHG_ID%3 From OldDatabase.TB_GOOD a"
                          " Left Join OldDatabase.TB_GOOD_PROC b On b.GOOD_NO = a.GOOD_NO And b.GOOD_PROC_USE_YN = 'Y'"
                          " Where a.GOOD_USE_YN = 'Y' Group by a.GOOD_NO")
        .arg(charges, serviceCase(QStringLiteral("a.GOOD_BASIC_GOOD_PROC_CD")), sums);
}

QString chargeRaw(const char *table, const char *process)
{
    return QStringLiteral("Insert Into %1 (Idx, Name, Charge01, Charge02, Charge03, Charge04, Charge05, Charge06, Charge07,"
                          " Charge08, Charge09, Charge10, Sort_Seq, Reg_Time, Modify_Time, Modify_Id) Select REPAIR_NO, REPAIR_NAME,"
                          " REPAIR_AMT1, REPAIR_AMT2, REPAIR_AMT3, REPAIR_AMT4, 0, 0, 0, 0, 0, 0, REPAIR_ORDER_NO, REPAIR_REG_DATE,"
                          " REPAIR_CHG_DATE, REPAIR_CHG_ID From OldDatabase.TB_REPAIR Where REPAIR_USE_YN = 'Y' And GOOD_PROC_CD = '%2'")
        .arg(QLatin1String(table), QLatin1String(process));
}

QString eventDetailRaw()
{
    QString charges, amounts;
    for (int n = 1; n <= 10; ++n) {
        charges += QStringLiteral(", DCharge%1").arg(n, 2, 10, QLatin1Char('0'));
        amounts += QStringLiteral(", EVENT_APPLY_GOOD_EVENT_GOOD_PROC_AMT%1").arg(n);
    }
    return QStringLiteral("Insert Into Tb_Event_Detail (Event_Idx, Good_Group_Idx, Good_Idx, Service_Code, Discount_Div,"
                          " Discount_Rate%1, Reg_Time, Modify_Time, Modify_Id) Select EVENT_NO, GOOD_GROUP_NO, GOOD_NO, %2,"
                          " Case EVENT_APPLY_GOOD_EVENT_APPLY_KIND_CD When 'S000500001' Then 0 Else 1 End,"
                          " EVENT_APPLY_GOOD_EVENT_RATE%3, EVENT_APPLY_GOOD_REG_DATE, EVENT_APPLY_GOOD_CHG_DATE,"
                          " EVENT_APPLY_GOOD_CHG_ID From OldDatabase.TB_EVENT_APPLY_GOOD Where EVENT_APPLY_GOOD_USE_YN = 'Y'")
        .arg(charges, serviceCase(QStringLiteral("GOOD_PROC_CD")), amounts);
}

const QString kDigits = QStringLiteral("Replace(Replace(Replace(Replace(IfNull(PHONE_NUMBER, ''), '-', ''), '.', ''), ' ', ''), ')', '')");

struct TStep
{
    const char *name;
    bool (*routine)();
    const char *table;
    QStringList raw; // run in one transaction after the target is emptied
};

QList<TStep> steps()
{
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
        {"Event", &TTolviaConv::Event, "Tb_Event",
         {QStringLiteral("Insert Into Tb_Event Select EVENT_NO, EVENT_NAME, Case EVENT_FINISH_YN When 'Y' Then 0 Else 9 End,"
                         " substr(EVENT_START_DATE, 1, 10), substr(EVENT_END_DATE, 1, 10), EVENT_SUN = 'Y', EVENT_MON = 'Y',"
                         " EVENT_TUE = 'Y', EVENT_WED = 'Y', EVENT_THU = 'Y', EVENT_FRI = 'Y', EVENT_SAT = 'Y', null, null, 0,"
                         " EVENT_LIMIT_AMT, 0, 0, EVENT_REG_DATE, EVENT_CHG_DATE, EVENT_CHG_ID From OldDatabase.TB_EVENT"
                         " Where EVENT_USE_YN = 'Y'")}},
        {"EventDetail", &TTolviaConv::EventDetail, "Tb_Event_Detail", {eventDetailRaw()}},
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

QString gRoutineDb;
sqlite3 *gRaw = nullptr;

void BM_Routine(benchmark::State &state, const TStep &step)
{
    BenchPresenter presenter;
    InstallMessagePresenter(&presenter);
    const long before = peakKb();
    const long anonBefore = anonKb();
    AnonPeak anon;
    bool done = true;
    for (auto _ : state)
        done = step.routine();
    const long after = peakKb();
    const long anonPeak = anon.stop();
    InstallMessagePresenter(nullptr);
    if (!done) {
        state.SkipWithError(("the step failed: " + presenter.alerts.join(u'|').toStdString()).c_str());
        return;
    }
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(gRoutineDb).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const qint64 rows = countRows(db, QString::fromLatin1(step.table));
    sqlite3_close(db);
    state.counters["rows"] = double(rows);
    state.counters["rows_per_s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_growth_MB"] = double(after - before) / 1024.0;
    state.counters["anon_growth_MB"] = double(anonPeak - anonBefore) / 1024.0;
}

void BM_Raw(benchmark::State &state, const TStep &step)
{
    for (auto _ : state) {
        check(gRaw, sqlite3_exec(gRaw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), "begin");
        check(gRaw, sqlite3_exec(gRaw, ("Delete From " + std::string(step.table)).c_str(), nullptr, nullptr, nullptr), "delete");
        for (const QString &sql : step.raw)
            check(gRaw, sqlite3_exec(gRaw, sql.toUtf8().constData(), nullptr, nullptr, nullptr), sql.toStdString());
        check(gRaw, sqlite3_exec(gRaw, "COMMIT", nullptr, nullptr, nullptr), "commit");
    }
    const qint64 rows = countRows(gRaw, QString::fromLatin1(step.table));
    state.counters["rows"] = double(rows);
    state.counters["rows_per_s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("TOLVIA_HOME", QFile::encodeName(home.path()));
    InitParams();
    QTemporaryDir work;
    gWork = &work;
    gTemplatePath = qEnvironmentVariable("TOLVIA_TEMPLATE_DB", QStringLiteral(TOLVIA_TEMPLATE_DB_DEFAULT));
    static QList<TStep> all;
    try {
        gOldPath = LargeOldShop::Path();
        gRoutineDb = freshDatabase("routine.db3");
        const TConnectionDefinition settings;
        check(nullptr, sqlite3_open_v2(QFile::encodeName(freshDatabase("raw.db3")).constData(), &gRaw, SQLITE_OPEN_READWRITE, nullptr),
              "open");
        const QByteArray pragmas = "PRAGMA journal_mode=" + settings.JournalMode.toLatin1() + ";PRAGMA synchronous="
                                   + settings.Synchronous.toLatin1() + ";";
        check(gRaw, sqlite3_exec(gRaw, pragmas.constData(), nullptr, nullptr, nullptr), "pragmas");
        const QByteArray attach = "ATTACH DATABASE '" + QFile::encodeName(gOldPath) + "' AS OldDatabase";
        check(gRaw, sqlite3_exec(gRaw, attach.constData(), nullptr, nullptr, nullptr), "attach");
        all = steps();
    } catch (const std::exception &e) {
        std::cerr << "conversion bench: " << e.what() << '\n';
        return 1;
    }
    TConnectionDefinition definition;
    definition.Database = gRoutineDb;
    TfDataModule::RegisterDefinition(definition);
    gSystemConfig.TolviaDatabase = gOldPath;
    gSystemConfig.TempFolder = work.filePath(QStringLiteral("temp")) + u'/';
    gLoginInfo.User_Id = QStringLiteral("admin");
    ConfigureLogger(work.filePath(QStringLiteral("conversion.log")), false);
    std::cout << "older file: " << gOldPath.toStdString() << '\n';

    for (const TStep &step : std::as_const(all)) {
        benchmark::RegisterBenchmark((std::string("Conv/") + step.name + "/routine").c_str(), BM_Routine, step)
            ->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
        benchmark::RegisterBenchmark((std::string("Conv/") + step.name + "/sqlite_insert_select").c_str(), BM_Raw, step)
            ->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    sqlite3_close(gRaw);
    TfDataModule::CloseManager();
    return 0;
}
