/*
 * Tests the two sources of incoming-call reports behind TCallerIdSources: a serial device, played
 * here by a pseudo-terminal, and the telephone operator's control, played by FakeTelecom. In both
 * fixtures the CallerFound signal is connected before the source starts, and its arguments end up
 * in the calls list that the tests inspect. Serial bytes are handled in the Qt event loop, so
 * those tests write to the terminal and then wait with WaitFor. The telecom tests start a login
 * first and then emit the control's own event, because the control is null until a source has been
 * started. The remaining tests pass settings rows to ApplyCidInfo and check which source is
 * started, stopped or left alone.
 */
#include "FakeTelecom.h"
#include "PtyPair.h"
#include "TempShop.h"
#include "WaitFor.h"
#include "shell/uCallerIdSources.h"
#include "shell/uTelecomCallerId.h"

#include "foundation/uDBConnection.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uSecretBox.h"

#include <QSerialPort>

#include <gtest/gtest.h>

#include <termios.h>

namespace {

// Builds a 21-byte frame: the start byte 0x02, one kind byte, a field of exactly 18 bytes and the
// end byte 0x03. leftJustified pads a short field with spaces and, because of its last argument,
// cuts a longer one, so the length stays the same for any field.
QByteArray frame(char kind, const QByteArray &field)
{
    QByteArray bytes;
    bytes.append('\x02');
    bytes.append(kind);
    bytes.append(field.leftJustified(18, ' ', true));
    bytes.append('\x03');
    return bytes;
}

// What a test keeps of one CallerFound signal. The Telecom fixture stores an empty callee, so that
// field is meaningful in the serial tests alone.
struct Call {
    QString caller, callee, result;
};

class CallerIdDevice : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The path is registered under "COM3" while the port name is given as "com3", so opening
        // the device also depends on the lookup ignoring case. The entry has to exist before
        // StartDialvent.
        gInstallConfig.DevicePaths.insert("COM3", pty.slavePath());
        sources.SetPortName("com3");
        QObject::connect(&sources, &TCallerIdSources::CallerFound,
                         [this](const QString &caller, const QString &callee, const QString &result, const QString &,
                                const QString &) { calls.append({caller, callee, result}); });
        sources.StartDialvent();
        ASSERT_TRUE(sources.DialventOpen());
        // The port writes from the event loop, so the test keeps it running while it reads.
        WaitFor([this] {
            // Asks just for the bytes still missing from 22, so nothing after the start frame is
            // swallowed. The frame is also taken off the line here, before a test body begins.
            started += pty.read(22 - int(started.size()), 10);
            return started.size() >= 22;
        });
    }

    TempShop shop;
    PtyPair pty;
    TCallerIdSources sources;
    QList<Call> calls;
    QByteArray started;
};

} // namespace

TEST_F(CallerIdDevice, OpensAt19200AndSendsTheStartFrame)
{
    // The space after \x02 ends the hex escape. Start byte, space, P, 18 spaces and end byte make
    // 22 bytes, one more than frame() produces.
    EXPECT_EQ(started, QByteArray("\x02 P") + QByteArray(18, ' ') + QByteArray("\x03"));
    EXPECT_EQ(started.size(), 22);
    termios settings{};
    ASSERT_EQ(tcgetattr(pty.slaveKeeperFd(), &settings), 0);
    EXPECT_EQ(cfgetispeed(&settings), speed_t(B19200));
}

TEST_F(CallerIdDevice, FramesBecomeCallsAsThePartsOfTheNumberFieldSay)
{
    // Kind '1' with a number gives a call, with surrounding spaces and a leading # removed. A
    // field beginning with P, C or S gives none, nor do the kinds ' ' and '9'. The last row counts
    // 1 + 1 + 10 + 1 = 13 bytes, and its literal is split because \x would otherwise take the
    // digit 1 into the escape.
    struct Case {
        QByteArray bytes;
        QString expected; // empty: no call
    } cases[] = {
        {frame('1', "  0212345678  "), "0212345678"},
        {frame('1', "#01099998888"), "01099998888"},
        {frame('1', "P"), ""},
        {frame('1', "C0212345678"), ""},
        {frame('1', "S0212345678"), ""},
        {frame(' ', "0212345678"), ""},
        {frame('9', "0212345678"), ""},
        {QByteArray("\x02" "1" "0317778888\x03", 13), "0317778888"}, // shorter than the field
    };
    for (const Case &c : cases) {
        // The marker of the previous case is still in the list. Without clearing it, the wait
        // below would succeed before the new bytes were parsed.
        calls.clear();
        pty.write(c.bytes);
        // Each frame ends with a marker call so that "no call" is seen, not assumed.
        pty.write(frame('1', "0000"));
        ASSERT_TRUE(WaitFor([&] { return !calls.isEmpty() && calls.last().caller == "0000"; }))
            << c.bytes.toHex().toStdString();
        calls.removeLast();
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(calls.isEmpty()) << c.bytes.toHex().toStdString();
        } else {
            ASSERT_EQ(calls.size(), 1) << c.bytes.toHex().toStdString();
            EXPECT_EQ(calls[0].caller, c.expected);
            EXPECT_EQ(calls[0].callee, "");
            EXPECT_EQ(calls[0].result, "201");
        }
    }
}

TEST_F(CallerIdDevice, AFrameSplitOverReadsIsParsedOnceItsEndArrivesAndNoiseIsDropped)
{
    const QByteArray whole = frame('1', "0212345678");
    pty.write("noise");
    // Cuts the 21 bytes after the number's fifth digit: 0x02, '1' and "02123" go first, the other
    // 14 follow. Running the event loop in between gives the parser a chance to meet the
    // incomplete frame by itself.
    pty.write(whole.left(7));
    QCoreApplication::processEvents();
    pty.write(whole.mid(7));
    ASSERT_TRUE(WaitFor([&] { return !calls.isEmpty(); }));
    EXPECT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].caller, "0212345678");
}

TEST_F(CallerIdDevice, ADeviceThatNeverEndsItsFrameCannotOverrunTheBuffer)
{
    // 3000 digits arrive with no end byte, then a complete frame. The number of calls is left
    // open; what counts is that the last one carries the clean number, so parsing has recovered.
    pty.write("\x02" "1" + QByteArray(3000, '7'));
    pty.write(frame('1', "0212345678"));
    ASSERT_TRUE(WaitFor([&] { return !calls.isEmpty(); }));
    EXPECT_EQ(calls.last().caller, "0212345678");
}

namespace {

class Telecom : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FakeTelecom::Install();
        QObject::connect(&sources, &TCallerIdSources::CallerFound,
                         [this](const QString &caller, const QString &, const QString &result, const QString &,
                                const QString &) { calls.append({caller, QString(), result}); });
    }
    void TearDown() override { FakeTelecom::Remove(); }

    void raise(const QString &result)
    {
        // Emits the control's event directly, with the result code as the one variable part.
        // TelecomControl() must not be null, so a test has to start the source before calling
        // this.
        Q_EMIT sources.TelecomControl()->OnEventCID(nullptr, "0212345678", "07012341234", result, "1", "2");
    }

    TempShop shop;
    TCallerIdSources sources;
    QList<Call> calls;
};

} // namespace

TEST_F(Telecom, TheSettingsRowStartsTheControlWithTheShopsAccountAndTheKeySetting)
{
    // The key comes from the installation settings and not from the row, so it must be set before
    // ApplyCidInfo logs in. Of the two events raised afterwards, 201 becomes a call and 202 is
    // ignored.
    gInstallConfig.CidApiKey = "0123456789abcdef0123456789abcdef01234567";
    sources.ApplyCidInfo({TDBHashMap{{"Use_Yn", 1}, {"Cid_Type", 1}, {"Cid_Login_Id", "shop"}, {"Cid_Login_Pwd", "pw"}}});
    ASSERT_EQ(FakeTelecom::logins.size(), 1);
    EXPECT_EQ(FakeTelecom::logins[0], (QStringList{"1", gInstallConfig.CidApiKey, "shop", "pw"}));
    raise("201");
    raise("202");
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].caller, "0212345678");
}

TEST_F(Telecom, ALoginElsewhereIsTakenOverAndAMissingAccountStartsNothing)
{
    // With 301 as the login result the source kicks out the other session once, and events still
    // get through afterwards.
    FakeTelecom::loginResult = 301;
    sources.StartKTPBiz("shop", "pw");
    EXPECT_EQ(FakeTelecom::kickOuts, 1);
    raise("201");
    EXPECT_EQ(calls.size(), 1);

    // A fresh object, since the first one already has a control. An empty password and Use_Yn 0
    // each leave the control null.
    TCallerIdSources other;
    other.ApplyCidInfo({TDBHashMap{{"Use_Yn", 1}, {"Cid_Type", 1}, {"Cid_Login_Id", "shop"}, {"Cid_Login_Pwd", ""}}});
    EXPECT_EQ(other.TelecomControl(), nullptr);
    other.ApplyCidInfo({TDBHashMap{{"Use_Yn", 0}, {"Cid_Type", 1}, {"Cid_Login_Id", "a"}, {"Cid_Login_Pwd", "b"}}});
    EXPECT_EQ(other.TelecomControl(), nullptr);
}

// Uses no fixture, so FakeTelecom is not installed. Starting still creates a control object, but
// its Login reports that the operator's control is unavailable.
TEST(TelecomStandIn, WithoutTheOperatorsControlTheLoginFailsAndNothingRaises)
{
    TempShop shop;
    TCallerIdSources sources;
    EXPECT_NO_THROW(sources.StartKTPBiz("shop", "pw"));
    ASSERT_NE(sources.TelecomControl(), nullptr);
    EXPECT_EQ(sources.TelecomControl()->Login(1, "k", "shop", "pw"), kTelecomControlUnavailable);
}

TEST_F(Telecom, TheStoredSettingsRowIsReadFromTheShopDatabase)
{
    {
        TDBConnection connection;
        connection.DBOpen();
        // Clears the table first so that the inserted row is the one SelectCidInfo finds. The
        // connection goes out of scope before the source reads the database.
        QueryRunner::Exec(connection, "Delete From Tb_CidInfo");
        TDBHashMap row{{"Use_Yn", 1}, {"Cid_Type", 1}, {"Cid_Login_Id", "shop"}, {"Cid_Login_Pwd", "pw"}};
        QueryRunner::Exec(connection, "Insert Into Tb_CidInfo(Use_Yn, Cid_Type, Cid_Login_Id, Cid_Login_Pwd) "
                                      "Values(:Use_Yn, :Cid_Type, :Cid_Login_Id, :Cid_Login_Pwd)", row);
    }
    sources.SelectCidInfo();
    ASSERT_EQ(FakeTelecom::logins.size(), 1);
    EXPECT_EQ(FakeTelecom::logins[0][2], "shop");
}

TEST_F(Telecom, TheStoredPasswordIsOpenedForTheLoginAndSwitchingOffStopsTheRunningSource)
{
    // The row holds the protected form of the password, yet the login receives "pw". The plain
    // "pw" of the earlier settings test is accepted as well.
    sources.ApplyCidInfo(
        {TDBHashMap{{"Use_Yn", 1}, {"Cid_Type", 1}, {"Cid_Login_Id", "shop"}, {"Cid_Login_Pwd", SecretBox::Protect("pw")}}});
    ASSERT_EQ(FakeTelecom::logins.size(), 1);
    EXPECT_EQ(FakeTelecom::logins[0][3], "pw");
    const int logoutsBefore = FakeTelecom::logouts;
    // This row carries no account, so Use_Yn 0 is enough to stop the source. Logouts are compared
    // with the count taken just before, which leaves out any that the start itself caused.
    sources.ApplyCidInfo({TDBHashMap{{"Use_Yn", 0}, {"Cid_Type", 1}}});
    EXPECT_EQ(FakeTelecom::logouts, logoutsBefore + 1) << "switched off: logged out at once";
    EXPECT_EQ(FakeTelecom::logins.size(), 1);
}

TEST_F(CallerIdDevice, SwitchingCallerIdOffClosesTheDevice)
{
    sources.ApplyCidInfo({TDBHashMap{{"Use_Yn", 0}, {"Cid_Type", 0}}});
    EXPECT_FALSE(sources.DialventOpen());
}

// Only the serial kind (0) opens the device: the telecom kind and any kind the settings do not
// know leave it closed.
TEST(CallerIdKind, OnlyTheSerialKindOpensTheDevice)
{
    TempShop shop;
    PtyPair pty;
    gInstallConfig.DevicePaths.insert("COM3", pty.slavePath());
    // Use_Yn and the port are valid in each case, so the kind alone decides. A new
    // TCallerIdSources per round keeps the device opened for kind 0 from counting in the next
    // round.
    const struct {
        int kind;
        bool opens;
    } cases[] = {{0, true}, {1, false}, {2, false}, {-1, false}, {9, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        TCallerIdSources sources;
        sources.ApplyCidInfo({TDBHashMap{{"Use_Yn", 1}, {"Cid_Type", c.kind}, {"Com_Port", "COM3"}}});
        EXPECT_EQ(sources.DialventOpen(), c.opens);
    }
}
