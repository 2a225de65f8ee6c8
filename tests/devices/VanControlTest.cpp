/*
 * Runs card and cash receipt requests of TVanControl against a simulated terminal. A test stores
 * the terminal's settings, scripts the bytes the terminal sends and at what time, and calls
 * CardPayment directly or through Approve. It then compares the request frame, the five ACKs sent
 * back, the alerts, the row in the approval log and the returned key. Most waits run on the
 * simulator's clock, so limits of many seconds can be checked to the millisecond. Splitting a
 * reply, building a log row and building a frame are also tested without a terminal.
 */
#include "VanFixture.h"
#include "LoopbackPeer.h"
#include "ReceiptPrinterSim.h"

#include "devices/uPrinterControl.h"
#include "foundation/uDBConnection.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "routines/uFunctionConfig.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace VanFixture;
using PrinterFixture::LogText;

namespace {

// Lets the frames below be written with spaces between the bytes, the same form toHex(' ') gives
// in a failed comparison.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Separators of empty fields stay in the frame, so a value keeps its place whether or not the ones
// before it are filled.
const QByteArray kApprovalFrame =
    hex("02 CF 20 44 31 1C 1C 1C 1C 31 30 30 30 30 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 4E 03 FA");
const QByteArray kCashFrame =
    hex("02 CF 20 43 43 1C 1C 1C 30 31 1C 35 30 30 30 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 4E 03 BA");
const QByteArray kCancelFrame =
    hex("02 CF 20 44 32 1C 1C 1C 1C 31 30 30 30 30 1C 1C 1C 32 34 30 31 33 31 1C 31 32 33 34 35 36 37 38 1C 1C 1C "
        "1C 1C 1C 1C 1C 1C 1C 1C 4E 03 F4");

const QString kCardBusy = QStringLiteral("신용카드를 IC카드 단말기에 삽입해 주시기 바랍니다.");
const QString kCashBusy = QStringLiteral("현금영수증 정보를 입력해 주시기 바랍니다.");

// One call of CardPayment with the frame and the busy text it must lead to.
struct FrameCase
{
    const char *name;
    QString jobDiv, amount, divMonth, orgAppDate, orgAppNo;
    QByteArray frame;
    QString busyText;
};

// Only the cancellation names an earlier approval, by its date and number.
const FrameCase kFrames[] = {
    {"approval", "D1", "10000", "", "", "", kApprovalFrame, kCardBusy},
    {"cash_receipt", "CC", "5000", "01", "", "", kCashFrame, kCashBusy},
    {"cancellation", "D2", "10000", "", "240131", "12345678", kCancelFrame, kCardBusy},
};

struct LinkCase
{
    const char *name;
    CardTerminalSim::Link link;
    QString baudRate;
    // The speed the port must really be opened at; 0 for TCP, where the check is skipped.
    int lineSpeed;
};

// 7200 is not used as it stands: the port opens at 9600 instead.
const LinkCase kLinks[] = {
    {"pty_9600", CardTerminalSim::Link::Serial, "9600", 9600},
    {"pty_19200", CardTerminalSim::Link::Serial, "19200", 19200},
    {"pty_7200_opens_at_9600", CardTerminalSim::Link::Serial, "7200", 9600},
    {"tcp", CardTerminalSim::Link::Tcp, "", 0},
};

} // namespace

using VanExchange = VanTest;

TEST_F(VanExchange, SendsTheThreeRequestFramesByteForByteOnEveryLink)
{
    for (const LinkCase &link : kLinks) {
        for (const FrameCase &c : kFrames) {
            SCOPED_TRACE(std::string(link.name) + " " + c.name);
            CardTerminalSim sim(link.link);
            UseTerminal(sim, link.baudRate);
            const QString appNo = c.jobDiv == "D2" ? QString() : QStringLiteral("30001234");
            // The times are milliseconds on the simulator's clock: five ACKs accept the request at
            // 50 and the approval follows at 120.
            sim.at(50, CardTerminalSim::acks(5));
            sim.at(120, CardTerminalSim::reply(CardTerminalSim::approvalFields(c.jobDiv, c.amount, "30001234")));
            TVanControl van;
            // Without this call the control would measure its waits in real time, apart from the
            // times of the script.
            van.SetTickSource(sim.clock());
            qint64 idx = 0;
            // The presenter lives through the whole loop, so a busy text of the previous round
            // could satisfy the check below.
            presenter.busy.clear();
            const int result = van.CardPayment(77, c.jobDiv, c.amount, QString(), QString(), c.divMonth, c.orgAppDate,
                                               c.orgAppNo, idx);
            EXPECT_EQ(result, 0) << presenter.alerts.join('|').toStdString();
            EXPECT_EQ(sim.request().toHex(' '), c.frame.toHex(' '));
            if (link.lineSpeed != 0) {
                EXPECT_EQ(sim.lineSpeed(), link.lineSpeed);
            }
            // The ACKs arrive at the simulator after CardPayment has returned, so it has to wait
            // for the frame and 5 more bytes before they are compared.
            ASSERT_TRUE(sim.waitForBytes(int(c.frame.size()) + 5));
            EXPECT_EQ(sim.afterRequest(), CardTerminalSim::acks(5)) << "the reply is acknowledged five times";
            EXPECT_TRUE(presenter.busy.contains(c.busyText));
            EXPECT_TRUE(presenter.busyShown) << "the busy box stays open for the caller";
            EXPECT_GT(idx, 0);
        }
    }
    // The log is not emptied between rounds: 4 links times 3 frames give 12 rows.
    EXPECT_EQ(VanLogRows().size(), qsizetype(std::size(kLinks) * std::size(kFrames)));
}

TEST_F(VanExchange, ControlCharactersOfACallersTextNeverReachTheFrame)
{
    // The amount "10", 03, "000" must come out as 10000, and the date and number lose their
    // control characters in the same way, which leaves exactly the frame of the plain
    // cancellation. The literals are split because \x would take the digits that follow as part of
    // the byte.
    const QByteArray frame = TVanControl::RequestFrame(QStringLiteral("D2"), QStringLiteral("10\x03" "000"), QString(), QString(),
                                                       QString(), QStringLiteral("2401\x1C" "31"),
                                                       QStringLiteral("\x02" "12345678\r\n"));
    EXPECT_EQ(frame.toHex(' '), kCancelFrame.toHex(' '));
}

TEST_F(VanExchange, ARequestLongerThanItsBufferFailsWithoutSendingAnything)
{
    CardTerminalSim sim(CardTerminalSim::Link::Tcp);
    UseTerminal(sim);
    TVanControl van;
    // A start value other than 0 shows that a failed call leaves the caller's key alone.
    qint64 idx = 3;
    // The original approval number of 1,100 digits makes the frame too long for its buffer.
    const int result = van.CardPayment(1, QStringLiteral("D2"), QStringLiteral("10000"), QString(), QString(), QString(),
                                       QStringLiteral("240131"), QString(1100, u'9'), idx);
    EXPECT_EQ(result, -999);
    EXPECT_EQ(idx, 3);
    EXPECT_EQ(presenter.alerts, QStringList{kVanError});
    EXPECT_TRUE(sim.received().isEmpty());
}

// ---------------------------------------------------------------- the replies

namespace {

// Bytes the terminal sends once the simulated clock reaches the given time.
struct Step
{
    qint64 atMs;
    QByteArray bytes;
};

struct ReplyCase
{
    const char *name;
    QList<Step> script;
    int result;
    QString alert;    // empty: no alert
    bool logRow;      // an approval-log row is written
    bool acked;       // five ACKs follow the request
    // Compared with the last clock reading. A limit has to be passed, not just reached: a limit of
    // 5000 ends at 5001 when the clock moves in steps of 1. The value -1 means that the call ends
    // at the reading of 0, without waiting.
    qint64 endAfter;  // the wait ends at the first reading after this time
};

// An empty approval number turns the reply into a refusal, and a smaller count cuts off the later
// fields, the message among them.
QStringList fieldsUpTo(int count, const QString &appNo)
{
    return CardTerminalSim::approvalFields("D1", "10000", appNo, "240131153045", "한도초과").mid(0, count);
}

QByteArray approval(int count) { return CardTerminalSim::reply(fieldsUpTo(count, "30001234")); }

const QString kRefusal = QStringLiteral("VAN 결제시 오류가 발생했습니다.\\n** 오류메시지: 한도초과");
// A reply that starts properly but has no end mark within 1,100 bytes.
const QByteArray kOverflow = QByteArray("\x02\xCF\x20", 3) + QByteArray(1100, 'x');

// The request has 5,000 ms to be accepted. Five ACKs lift that limit, so a reply at 7,000 still
// counts; four do not. Five EOTs end the wait 1,000 ms later, and a sixth at 800 moves that to
// 1,800. EOTs at 4,500 would end it at 5,500, but the first limit comes earlier and decides the
// message. Nine fields are enough for an approval; with eight the reply is acknowledged but
// neither accepted nor logged.
const ReplyCase kReplies[] = {
    {"nak_ends_at_once", {{0, CardTerminalSim::nak() + approval(18)}}, -999, kVanError, false, false, -1},
    {"four_acks_then_silence", {{0, CardTerminalSim::acks(4)}}, -999, kVanError, false, false, 5000},
    {"five_acks_keep_the_wait_open", {{0, CardTerminalSim::acks(5)}, {7000, approval(18)}}, 0, {}, true, true, 6999},
    {"five_eots_then_silence", {{0, CardTerminalSim::eots(5)}}, -999, kEscape, false, false, 1000},
    {"a_sixth_eot_moves_the_end", {{0, CardTerminalSim::eots(5)}, {800, CardTerminalSim::eots(1)}}, -999, kEscape, false, false, 1800},
    {"the_start_limit_runs_on_after_an_escape", {{4500, CardTerminalSim::eots(5)}}, -999, kVanError, false, false, 5000},
    {"refusal_shows_its_message", {{0, CardTerminalSim::acks(5)}, {300, CardTerminalSim::reply(fieldsUpTo(18, ""))}}, -999, kRefusal, true, true, 299},
    {"refusal_without_a_message_field", {{0, CardTerminalSim::reply(fieldsUpTo(12, ""))}}, -999, kVanError, true, true, -1},
    {"approval_with_18_fields", {{0, approval(18)}}, 0, {}, true, true, -1},
    {"approval_with_13_fields", {{0, approval(13)}}, 0, {}, true, true, -1},
    {"approval_with_9_fields", {{0, approval(9)}}, 0, {}, true, true, -1},
    {"reply_with_8_fields", {{0, approval(8)}}, -999, kVanError, false, true, -1},
    {"any_byte_after_the_etx_ends_the_reply", {{0, CardTerminalSim::reply(fieldsUpTo(18, "30001234"), '\x1C') + approval(18)}}, 0, {}, true, true, -1},
    {"a_reply_that_overflows_its_buffer", {{0, CardTerminalSim::acks(5) + kOverflow}}, -999, kVanError, false, false, -1},
};

} // namespace

TEST_F(VanExchange, RepliesEndWithTheirResultMessageAndLogRow)
{
    for (const auto link : {CardTerminalSim::Link::Serial, CardTerminalSim::Link::Tcp}) {
        for (const ReplyCase &c : kReplies) {
            const bool tcp = link == CardTerminalSim::Link::Tcp;
            // Over TCP an idle round waits 10 ms of real time: a longer step keeps the long waits short.
            const qint64 step = tcp ? 50 : 1;
            SCOPED_TRACE(std::string(tcp ? "tcp " : "pty ") + c.name);
            CardTerminalSim sim(link);
            UseTerminal(sim);
            sim.setStep(step);
            for (const Step &s : c.script)
                sim.at(s.atMs, s.bytes);
            presenter.alerts.clear();
            // Rows of earlier cases stay in the table, so the growth is compared and not the
            // total.
            const qsizetype rowsBefore = VanLogRows().size();
            TVanControl van;
            // No row has the key -5, so it is plain afterwards whether the call stored a key.
            const VanRun run = Approve(van, sim, QStringLiteral("10000"), -5);
            EXPECT_EQ(run.result, c.result);
            EXPECT_EQ(presenter.alerts, c.alert.isEmpty() ? QStringList() : QStringList{c.alert});
            EXPECT_EQ(VanLogRows().size() - rowsBefore, c.logRow ? 1 : 0);
            EXPECT_EQ(run.vanLogIdx > 0, c.logRow) << run.vanLogIdx;
            if (!c.logRow) {
                EXPECT_EQ(run.vanLogIdx, -5) << "the caller's value stays";
            }
            // The wait applies only where ACKs are due; in the other cases it would run into its
            // timeout.
            if (c.acked) {
                ASSERT_TRUE(sim.waitForBytes(int(sim.request().size()) + 5));
            }
            EXPECT_EQ(sim.afterRequest(), c.acked ? CardTerminalSim::acks(5) : QByteArray());
            EXPECT_GT(sim.lastReading(), c.endAfter);
            // With the check above this leaves a window of one step after the limit, so an end
            // that is too early fails as well as one that is too late.
            EXPECT_LE(sim.lastReading(), c.endAfter + step);
        }
    }
}

TEST_F(VanExchange, TheWaitAfterTheFifthAckHasItsLimit)
{
    // The second value shows that the limit follows the setting and is not fixed at 60.
    for (const int seconds : {60, 7}) {
        SCOPED_TRACE(seconds);
        gInstallConfig.CardReplyWaitSeconds = seconds;
        CardTerminalSim sim(CardTerminalSim::Link::Serial);
        UseTerminal(sim);
        sim.at(100, CardTerminalSim::acks(5));
        presenter.alerts.clear();
        TVanControl van;
        EXPECT_EQ(Approve(van, sim).result, -999);
        EXPECT_EQ(presenter.alerts, QStringList{kVanError});
        // The limit counts from the fifth ACK at 100, and the wait ends at the first reading
        // beyond it: 60,101 for 60 seconds and 7,101 for 7.
        EXPECT_EQ(sim.lastReading(), 100 + seconds * 1000 + 1);
    }
}

TEST_F(VanExchange, AnApprovalIsLoggedWithEveryFieldOfTheReply)
{
    CardTerminalSim sim(CardTerminalSim::Link::Serial);
    UseTerminal(sim);
    QStringList fields = CardTerminalSim::approvalFields("D2", "15000", "30001234", "240131153045");
    // The changed fields test the conversions: an original date with a four-digit year, a month
    // count, a tax that is no number, and one field more than the log has a use for.
    fields[10] = QStringLiteral("20240130");
    fields[11] = QStringLiteral("29990001");
    fields[4] = QStringLiteral("3");
    fields[6] = QStringLiteral("약");
    fields.append(QStringLiteral("ignored"));
    sim.at(0, CardTerminalSim::acks(5));
    sim.at(10, CardTerminalSim::reply(fields));
    // The log row takes its Proc_Id from the logged-in user, not from an argument or the reply.
    gLoginInfo.User_Id = QStringLiteral("clerk2");
    TVanControl van;
    van.SetTickSource(sim.clock());
    qint64 idx = 0;
    ASSERT_EQ(van.CardPayment(42, "D2", "15000", "", "", "", "240130", "29990001", idx), 0);
    const TDBHashMapList rows = VanLogRows();
    ASSERT_EQ(rows.size(), 1);
    const TDBHashMap &row = rows[0];
    EXPECT_EQ(row.GetInt("Idx"), idx);
    EXPECT_EQ(row.GetInt("Customer_Id"), 42);
    EXPECT_EQ(row.GetString("App_Gnb"), "D2");
    EXPECT_EQ(row.GetInt("Cancel_Div"), 0);
    // A new row must hold null here, not an empty text.
    EXPECT_TRUE(row.GetVariant("Cancel_Time").isNull());
    EXPECT_EQ(row.GetString("Terminal_No"), "T1234567");
    EXPECT_EQ(row.GetString("Wcc"), "A");
    EXPECT_EQ(row.GetString("Card_No"), "94312345");
    EXPECT_EQ(row.GetInt("Div_Month"), 3);
    EXPECT_EQ(row.GetInt("Total_Amt"), 15000);
    EXPECT_EQ(row.GetInt("App_Vat"), 0) << "a field that is no number is 0";
    // The net amount has its own field in the reply. It stays 13,637 although the tax was replaced
    // above; a value worked out from the logged tax would be 15,000.
    EXPECT_EQ(row.GetInt("App_Amt"), 15000 - 1363);
    EXPECT_EQ(row.GetString("App_No"), "30001234");
    EXPECT_EQ(row.GetString("App_Date"), "240131");
    EXPECT_EQ(row.GetString("App_Time"), "153045");
    // The reply said 20240130, and the century is cut off before the row is stored.
    EXPECT_EQ(row.GetString("Org_App_Date"), "240130");
    EXPECT_EQ(row.GetString("Org_App_No"), "29990001");
    EXPECT_EQ(row.GetString("Buyer_Cd"), "0401");
    EXPECT_EQ(row.GetString("Buyer_Name"), "신한카드");
    EXPECT_EQ(row.GetString("Card_Isuuer_Cd"), "04");
    EXPECT_EQ(row.GetString("Card_Issuer_Name"), "신한");
    EXPECT_EQ(row.GetString("Store_No"), "0012345678");
    EXPECT_EQ(row.GetString("Van_Seq"), "000123");
    EXPECT_EQ(row.GetString("Proc_Id"), "clerk2");
    EXPECT_FALSE(row.GetString("Proc_Time").isEmpty());
}

TEST_F(VanExchange, AShortApprovalIsLoggedWithTheFieldsThatArrived)
{
    CardTerminalSim sim(CardTerminalSim::Link::Tcp);
    UseTerminal(sim);
    sim.at(0, approval(9));
    TVanControl van;
    ASSERT_EQ(Approve(van, sim).result, 0);
    const TDBHashMapList rows = VanLogRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].GetString("App_No"), "30001234");
    EXPECT_EQ(rows[0].GetInt("Total_Amt"), 10000);
    // Columns whose fields did not arrive are null, which keeps them apart from fields that
    // arrived empty.
    EXPECT_TRUE(rows[0].GetVariant("App_Date").isNull());
    EXPECT_TRUE(rows[0].GetVariant("Card_Issuer_Name").isNull());
}

TEST(VanLogRow, SplitsTheApprovalStampAndShortensTheOriginalDate)
{
    struct Case
    {
        QString stamp, orgDate;
        QString appDate, appTime, orgAppDate;
    };
    // The first six characters of the stamp are the date and the rest is the time, so "2401" is
    // all date and leaves the time empty. An original date loses its first two digits only when it
    // has eight: "20240131" becomes "240131", while seven or six digits stay as they are.
    const Case cases[] = {
        {"240131153045", "20240131", "240131", "153045", "240131"},
        {"240131153045", "240131", "240131", "153045", "240131"},
        {"2401", "2024013", "2401", "", "2024013"},
        {"", "", "", "", ""},
    };
    for (const Case &c : cases) {
        QStringList fields = CardTerminalSim::approvalFields("D1", "1000", "1", c.stamp);
        fields[10] = c.orgDate;
        const TDBHashMap row = TVanControl::VanLogRow(fields, 9);
        EXPECT_EQ(row.GetString("App_Date"), c.appDate) << c.stamp.toStdString();
        EXPECT_EQ(row.GetString("App_Time"), c.appTime) << c.stamp.toStdString();
        EXPECT_EQ(row.GetString("Org_App_Date"), c.orgAppDate) << c.orgDate.toStdString();
    }
}

TEST(VanReply, SplitsAtSeparatorsLeavingOutTheHeadAndTheCheckByte)
{
    // The first three bytes are the head and are left out, and the spaces around D1 are trimmed.
    // The check byte after 03 is chosen equal to the separator: splitting the whole reply would
    // add another field for it.
    const QByteArray reply = QByteArray("\x02\xCF\x20 D1 \x1C\x1C", 9) + QByteArray("\xBD\xC5\xC7\xD1", 4) + "\x03\x1C";
    EXPECT_EQ(TVanControl::SplitReply(reply), (QStringList{"D1", "", "신한"}));
    // An empty reply gives a list without entries, not a list with one empty field.
    EXPECT_EQ(TVanControl::SplitReply(QByteArray()), QStringList());
}

TEST_F(VanExchange, AFailedLogInsertOfAnApprovalShowsTheApprovalNumberAndAmount)
{
    CardTerminalSim sim(CardTerminalSim::Link::Serial);
    UseTerminal(sim);
    {
        TDBConnection connection;
        connection.DBOpen();
        // With the table gone, the insert fails after the terminal has already approved. The inner
        // block ends the use of this connection before the payment starts.
        QueryRunner::Exec(connection, QStringLiteral("Drop Table Tb_Van_Log"), TDBHashMap());
    }
    sim.at(0, approval(18));
    TVanControl van;
    const VanRun run = Approve(van, sim, QStringLiteral("10000"), -5);
    EXPECT_EQ(run.result, 0) << "the card was charged";
    EXPECT_EQ(run.vanLogIdx, -5);
    // As there is no row, the message is what is left to the clerk of the approval, so it must
    // carry the number and the amount.
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_TRUE(presenter.alerts[0].contains("30001234")) << presenter.alerts[0].toStdString();
    EXPECT_TRUE(presenter.alerts[0].contains("10,000원"));
    ASSERT_TRUE(sim.waitForBytes(int(sim.request().size()) + 5));
    // The failed insert must not keep the terminal from getting its ACKs.
    EXPECT_EQ(sim.afterRequest(), CardTerminalSim::acks(5));
    EXPECT_TRUE(LogText().contains("TVanControl.InsertVanList"));
}

// ---------------------------------------------------------------- settings and links

TEST_F(VanExchange, AnotherProvidersTerminalApprovesWithoutAnyExchange)
{
    CardTerminalSim sim(CardTerminalSim::Link::Tcp);
    // The row points at a listening simulator, so an attempt to talk to it would succeed and be
    // noticed.
    SetCardDevice({{"Device_Div", 1}, {"Connect_Type", 1}, {"Ip_Address", "127.0.0.1"}, {"Lan_Port", sim.port()}});
    TVanControl van;
    const VanRun run = Approve(van, sim, QStringLiteral("10000"), 31);
    EXPECT_EQ(run.result, 0);
    // The call reports success but stores no key, and the caller's 31 stays.
    EXPECT_EQ(run.vanLogIdx, 31);
    EXPECT_TRUE(presenter.alerts.isEmpty());
    EXPECT_EQ(sim.readings(), 0);
    EXPECT_EQ(VanLogRows().size(), 0);
    EXPECT_THROW(van.SendData(QByteArray("slip")), std::exception) << "no link was opened";
}

TEST_F(VanExchange, WithoutATerminalNothingIsSent)
{
    CardTerminalSim sim(CardTerminalSim::Link::Tcp);
    const TDBHashMap off{{"Device_Div", 2}, {"Connect_Type", 1}, {"Ip_Address", "127.0.0.1"}, {"Lan_Port", sim.port()}};
    // Two states count as having no terminal: a table without a row, and a row whose Device_Div is
    // 2. Both must give the same message.
    for (const bool empty : {true, false}) {
        SetCardDevice(off);
        if (empty) {
            TDBConnection connection;
            connection.DBOpen();
            QueryRunner::Exec(connection, QStringLiteral("Delete From Tb_CardDevice"), TDBHashMap());
        }
        presenter.alerts.clear();
        TVanControl van;
        EXPECT_EQ(Approve(van, sim).result, -999);
        EXPECT_EQ(presenter.alerts, QStringList{kNoDevice});
    }
    // A port of 0 turns the value into -1, so a simulator that did not listen cannot pass for one
    // that received nothing.
    EXPECT_EQ(sim.port() > 0 ? sim.received().size() : -1, 0);
}

TEST_F(VanExchange, ATerminalThatCannotBeReachedShowsTheSettingsMessage)
{
    // The ways a link can fail to open: a port without a listener, port 0, a host name instead of
    // an IP address, two unusable serial names, and a connection type that is neither serial (0)
    // nor TCP (1).
    const TDBHashMap rows[] = {
        {{"Device_Div", 0}, {"Connect_Type", 1}, {"Ip_Address", "127.0.0.1"}, {"Lan_Port", ReceiptPrinterSim::closedPort()}},
        {{"Device_Div", 0}, {"Connect_Type", 1}, {"Ip_Address", "127.0.0.1"}, {"Lan_Port", 0}},
        {{"Device_Div", 0}, {"Connect_Type", 1}, {"Ip_Address", "terminal.example.com"}, {"Lan_Port", 9100}},
        {{"Device_Div", 0}, {"Connect_Type", 0}, {"Com_Port", "/dev/ptmx"}},
        {{"Device_Div", 0}, {"Connect_Type", 0}, {"Com_Port", "Com21"}},
        {{"Device_Div", 0}, {"Connect_Type", 3}},
    };
    for (const TDBHashMap &row : rows) {
        SetCardDevice(row);
        presenter.alerts.clear();
        TVanControl van;
        qint64 idx = 8;
        // The row is printed with a failure because the loop gives no other sign of which settings
        // were in use.
        EXPECT_EQ(van.CardPayment(1, "D1", "1000", "", "", "", "", "", idx), -999) << row.ToJsonString().toStdString();
        EXPECT_EQ(presenter.alerts, QStringList{kOpenError}) << row.ToJsonString().toStdString();
        EXPECT_EQ(idx, 8);
    }
    EXPECT_EQ(VanLogRows().size(), 0);
}

TEST_F(VanExchange, SlipBytesFollowTheExchangeUnchanged)
{
    QByteArray slip(10001, '\0');
    // The 4,000 bytes run through the 256 possible values again and again, among them NUL, line
    // ends and the flow control bytes, which a serial port not in raw mode would change or
    // swallow.
    for (int i = 0; i < 4000; ++i)
        slip[i] = char(i % 256);
    slip.truncate(4000);
    for (const auto link : {CardTerminalSim::Link::Serial, CardTerminalSim::Link::Tcp}) {
        CardTerminalSim sim(link);
        UseTerminal(sim);
        sim.at(0, approval(18));
        TVanControl van;
        ASSERT_EQ(Approve(van, sim).result, 0);
        // The link is still open after CardPayment and must be used through the same object. The
        // length is passed because the data contains NUL bytes.
        van.SendData(slip.constData(), int(slip.size()));
        ASSERT_TRUE(sim.waitForBytes(int(sim.request().size()) + 5 + int(slip.size())));
        // The slip comes after the five ACKs, without a byte lost or added between them.
        EXPECT_EQ(sim.afterRequest(), CardTerminalSim::acks(5) + slip);
    }
}

TEST_F(VanExchange, TheSystemClockServesWhenNoneIsGiven)
{
    CardTerminalSim sim(CardTerminalSim::Link::Tcp);
    UseTerminal(sim);
    // The reply is set off by the request and not by a time, because the control is given no
    // simulated clock here.
    sim.replyOnRequest(CardTerminalSim::acks(5) + approval(18));
    TVanControl van;
    qint64 idx = 0;
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(van.CardPayment(5, "D1", "10000", "", "", "", "", "", idx), 0);
    // Three seconds is less than the five-second limit for an answer, so a call that sat the limit
    // out would fail.
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_GT(idx, 0);
}

TEST_F(VanExchange, AStoredPortNameCannotForgeALogLine)
{
    // The name holds a real line feed and, at its end, a backslash followed by n.
    SetCardDevice({{"Device_Div", 0}, {"Connect_Type", 0}, {"Com_Port", "Com1\n[2024-01-01] fatal - forged\\n"}});
    TVanControl van;
    qint64 idx = 0;
    EXPECT_EQ(van.CardPayment(1, "D1", "1000", "", "", "", "", "", idx), -999);
    const QString log = LogText();
    // The line feed is written as \x0A and the backslash itself as \x5C, so text that already
    // looks like an escape cannot be mistaken for one.
    EXPECT_TRUE(log.contains(QStringLiteral("Com1\\x0A[2024-01-01] fatal - forged\\x5Cn"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("\n[2024-01-01]")));
}

TEST(VanSettings, TheWaitAfterTheFifthAckIsReadFromTheConfiguration)
{
    TempShop shop;
    // The default holds as long as no configuration has been read.
    EXPECT_EQ(gInstallConfig.CardReplyWaitSeconds, 60);
    shop.writeConfig("[card]\nreply_wait_seconds=15\n");
    ASSERT_TRUE(ReadConfigFile());
    EXPECT_EQ(gInstallConfig.CardReplyWaitSeconds, 15);
}

TEST_F(VanExchange, TheCardSlipOfAnApprovalPrintsOnTheTerminal)
{
    PrinterFixture::SetPrinter({{"Device_Kind", 0}}); // the layout row; no receipt printer is needed
    CardTerminalSim sim(CardTerminalSim::Link::Serial);
    UseTerminal(sim);
    sim.at(0, CardTerminalSim::acks(5));
    sim.at(20, approval(18));
    TVanControl van;
    const VanRun run = Approve(van, sim);
    ASSERT_EQ(run.result, 0);
    QByteArray slip;
    TPrinterControl printer;
    // The slip is built from the log row, so the key returned by the approval is needed. The
    // return value is the length to send; the byte array may be longer, hence left(length) below.
    const int length = printer.CardPaymentPrint(slip, run.vanLogIdx, QStringLiteral("2024-01-31 15:30:45.000"));
    ASSERT_GT(length, 0);
    // Goes through the object that made the payment, because it holds the open link.
    van.SendData(slip.constData(), length);
    ASSERT_TRUE(sim.waitForBytes(int(sim.request().size()) + 5 + length));
    EXPECT_EQ(sim.afterRequest(), CardTerminalSim::acks(5) + slip.left(length));
    EXPECT_TRUE(slip.contains("30001234")) << "the approval number of the logged row";
}

TEST_F(VanExchange, ATerminalThatHangsUpEndsTheWaitAtOnce)
{
    LoopbackPeer peer;
    // The peer accepts the connection and closes it at once, so opening the link works and the
    // failure comes during the wait.
    peer.setDropOnAccept(true);
    SetCardDevice({{"Device_Div", 0}, {"Connect_Type", 1}, {"Ip_Address", "127.0.0.1"}, {"Lan_Port", peer.port()}});
    TVanControl van;
    qint64 idx = 4;
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(van.CardPayment(1, "D1", "1000", "", "", "", "", "", idx), -999);
    // Measured in real time, since no simulated clock is set.
    EXPECT_LT(clock.elapsed(), 4000) << "not left to the five-second limit";
    EXPECT_EQ(presenter.alerts, QStringList{kVanError});
    EXPECT_EQ(idx, 4);
}
