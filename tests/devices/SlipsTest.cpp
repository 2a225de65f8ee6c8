/*
 * Prints memo, delivery and customer slips through TPrinterControl and checks the paper that a
 * simulated printer makes of the received bytes. The Slips tests run once for each link in the
 * list near the end: they store the simulator's port or serial path as the printer setting, print,
 * wait for the cut and compare lines. The SlipFailures tests start without a simulator and look at
 * the return value, the alerts collected by the presenter and the log.
 */
#include "PrinterFixture.h"
#include "ReceiptPrinterSim.h"

#include "devices/uPrinterControl.h"
#include "foundation/uHashMap.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace PrinterFixture;

namespace {

// Holds a backslash and an n where a line break might be expected; the alert must match it
// character for character.
const QString kNoPrinter = QStringLiteral("설정된 프린터 정보가 없습니다.\\n환경설정의 프린터 정보 설정을 확인해 주시기 바랍니다.");

// Builds one row as DeliveryInfoPrint takes it. The phone number is given as bare digits and the
// slip adds the hyphens; a div of 0 prints as 수거 and 1 as 배달.
TDBHashMap request(int idx, const QString &time, int div, int id, const QString &name, const QString &phone, const QString &address)
{
    return {{"Idx", idx}, {"Request_Time", time}, {"Delivery_Div", div}, {"Id", id}, {"Name", name}, {"Phone_No", phone},
            {"Address", address}};
}

// The rows are in date order, two, two and one per date. Number 13 has a name too long for its
// column and number 14 has no address, and the line positions checked below depend on both.
TDBHashMapList fiveRequests()
{
    return {request(11, "2024-03-10 09:30", 0, 5, "김철수", "01012345678", "중구 세종대로 1"),
            request(12, "2024-03-10 14:05", 1, 6, "이영희", "0212345678", "종로구 1"),
            request(13, "2024-03-11 10:00", 0, 7, "박아주긴이름의고객님입니다", "0311234567", "수원시"),
            request(14, "2024-03-11 11:00", 1, 8, "최", "01099998888", ""),
            request(15, "2024-03-12 08:00", 0, 9, "정", "01011112222", "성남시")};
}

struct SlipLink {
    ReceiptPrinterSim::Link link;
    const char *baudRate;
};

// GoogleTest finds this function by its name and argument types and uses it to show the parameter
// in a failure, as "tcp" or "serial 9600".
void PrintTo(const SlipLink &link, std::ostream *out)
{
    *out << (link.link == ReceiptPrinterSim::Link::Tcp ? "tcp" : "serial ") << link.baudRate;
}

class Slips : public PrinterTest, public ::testing::WithParamInterface<SlipLink>
{
protected:
    void SetUp() override
    {
        PrinterTest::SetUp();
        // Created before the settings are written, because the port or the serial path is known
        // only once the simulator exists.
        sim = std::make_unique<ReceiptPrinterSim>(GetParam().link);
        if (GetParam().link == ReceiptPrinterSim::Link::Tcp)
            SetTcpPrinter(sim->port());
        else
            SetSerialPrinter(sim->serialPath(), GetParam().baudRate);
    }
    // Waits for the first cut only. A test that prints a second slip has to wait for two cuts
    // itself.
    Paper printed(int columns = 48)
    {
        EXPECT_TRUE(sim->waitForCuts(1, 5000));
        return sim->paper(columns);
    }
    std::unique_ptr<ReceiptPrinterSim> sim;
};

} // namespace

TEST_P(Slips, MemoSlipReadsAsTyped)
{
    TPrinterControl printer;
    ASSERT_TRUE(printer.MemoPrint("2024-03-10 14:30", "세탁물 수거 요청\r\n오후 3시 방문"));
    const Paper paper = printed();
    // The CR LF in the memo starts a new line without a label. Of the six line feeds before the
    // cut, the first ends the last text line and the other five leave the five empty lines at the
    // end of this list.
    EXPECT_EQ(paper.trimmedTexts(), QStringList({"메모장", "", "", "날짜 : 2024-03-10 14:30", QString(48, u'-'),
                                                 "내용 : 세탁물 수거 요청", "오후 3시 방문", "", "", "", "", ""}));
    EXPECT_EQ(paper.lines[0].align, 1);
    EXPECT_EQ(paper.lines[3].align, 0);
    EXPECT_EQ(paper.cuts, 1);
    EXPECT_TRUE(sim->received().endsWith(QByteArray("\n\n\n\n\n\n\x1D\x56\x42\x51")));
    EXPECT_TRUE(presenter.alerts.isEmpty());
}

TEST_P(Slips, StoredTextWithPrinterCommandsPrintsAsTextAndOpensNoDrawer)
{
    // ESC p 0 64 80 opens the drawer, GS V cuts, ESC @ resets the printer.
    const QString kick = QString::fromLatin1("\x1Bp\x00\x40\x50", 5);
    // Name, address and comment each carry a printer command. The length of 5 given for kick is
    // needed because its third character is NUL, which would otherwise end the string.
    AddCustomer(42, QStringLiteral("홍") + kick + QStringLiteral("길동"), "01012345678", QStringLiteral("중구\x1D" "V1"),
                QStringLiteral("단골\r\n\x1B@주의"));
    SetLayout({{"Remark_Print", 1}});
    {
        TPrinterControl printer;
        ASSERT_TRUE(printer.CustomerMemoPrint(42));
        ASSERT_TRUE(printer.MemoPrint("2024-03-10 14:30", QStringLiteral("돈통") + kick + QStringLiteral("열림")));
    }
    ASSERT_TRUE(sim->waitForCuts(2));
    const Paper paper = sim->paper(48);
    EXPECT_EQ(paper.drawerKicks, 0);
    EXPECT_EQ(paper.cuts, 2);
    // An escape byte that slipped through with other bytes behind it would be listed as an unknown
    // command, so a half-removed command fails here too.
    EXPECT_TRUE(paper.commands.filter(QRegularExpression("^(drawer|unknown)")).isEmpty()) << paper.commands.join(", ").toStdString();
    const QStringList texts = paper.trimmedTexts();
    // ESC and NUL each come out as one space and the printable bytes stay, so ESC p NUL @ P reads
    // " p @P".
    EXPECT_TRUE(texts.contains("고 객 명 : [42] 홍 p @P길동님")) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("고객주소 : 중구 V1"));
    // A typed line break stays a line; the rest of the comment is text.
    EXPECT_TRUE(texts.contains("특이사항 : 단골"));
    // Trimming leaves leading spaces in place, so the space that replaced ESC is still there.
    EXPECT_TRUE(texts.contains(" @주의"));
    EXPECT_TRUE(texts.contains("내용 : 돈통 p @P열림"));
}

TEST_P(Slips, DeliveryListGroupsTheRequestsByDate)
{
    TPrinterControl printer;
    // With false as the last argument the empty map does not filter, and the five requests are
    // printed.
    ASSERT_TRUE(printer.DeliveryInfoPrint(fiveRequests(), THashMap(), 0, false));
    const Paper paper = printed();
    const QString equals(48, u'=');
    const QStringList texts = paper.trimmedTexts();
    // Stops the test before the fixed positions below, up to 17, are read from a shorter list.
    ASSERT_GE(texts.size(), 18) << texts.join('\n').toStdString();
    EXPECT_EQ(texts[0], "수거/배달요청 목록");
    EXPECT_TRUE(paper.lines[0].hasMode("목록", 0x10));
    EXPECT_EQ(texts.mid(1, 3), QStringList({equals, "요청일자 : 2024-03-10", equals}));
    // Kind, time, "[id]name" in 22 bytes, the phone number right-aligned in 14: the full width.
    EXPECT_EQ(paper.lines[4].text(), "수거 09:30 [5]김철수" + QString(15, u' ') + "010-1234-5678");
    EXPECT_EQ(texts[5], "  중구 세종대로 1");
    // Kind, time and their spaces take 11 columns. The name fills 9 of its 22, leaving 13; one
    // space parts the columns, and a 12-character number leaves 2 of its 14. That makes the 16
    // spaces, and 48 columns in all.
    EXPECT_EQ(texts[6], "배달 14:05 [6]이영희" + QString(16, u' ') + "02-1234-5678");
    EXPECT_EQ(texts[7], "  종로구 1");
    EXPECT_EQ(texts.mid(8, 3), QStringList({equals, "요청일자 : 2024-03-11", equals}));
    // A long name is cut before the phone column, one byte short rather than half a syllable.
    EXPECT_EQ(paper.lines[11].text(), "수거 10:00 [7]박아주긴이름의고객   031-123-4567");
    // The request without an address still takes an empty line at 14, which is why this heading
    // starts at 15.
    EXPECT_EQ(texts.mid(15, 3), QStringList({equals, "요청일자 : 2024-03-12", equals}));
    EXPECT_EQ(texts.last(), QString(48, u'-'));
    EXPECT_EQ(paper.cuts, 1);
}

TEST_P(Slips, DeliveryListOfCheckedRowsOnly)
{
    // The keys are Idx values of the requests, not positions in the list.
    THashMap checked;
    checked.Add(12, 1);
    checked.Add(15, 1);
    TPrinterControl printer;
    ASSERT_TRUE(printer.DeliveryInfoPrint(fiveRequests(), checked, 2, true));
    const QStringList texts = printed().trimmedTexts();
    // The 2 passed above chooses this title but does not filter by kind: of the two checked rows,
    // 12 is a 배달 and 15 a 수거, and both are printed.
    EXPECT_EQ(texts[0], "배달요청 목록");
    EXPECT_EQ(texts.filter("요청일자").size(), 2);
    // The space after the kind keeps the title, which also starts with 배달, out of the count.
    EXPECT_EQ(texts.filter(QRegularExpression("^(수거|배달) ")).size(), 2);
    // Both requests of this date are unchecked, so its heading must be missing as well.
    EXPECT_FALSE(texts.join('\n').contains("2024-03-11"));
    EXPECT_TRUE(texts.join('\n').contains("정"));
}

TEST_P(Slips, CustomerMemoSlipShowsRemarksOnlyWhenTheLayoutAsks)
{
    AddCustomer(42, "홍길동", "01012345678", "서울시 중구 1", "");
    {
        TPrinterControl printer;
        ASSERT_TRUE(printer.CustomerMemoPrint(42));
    }
    Paper paper = printed();
    EXPECT_EQ(paper.trimmedTexts().mid(0, 4),
              QStringList({"고 객 명 : [42] 홍길동님", "휴 대 폰 : 010-1234-5678", "고객주소 : 서울시 중구 1", "메모내용 :"}));
    EXPECT_TRUE(paper.lines[0].hasMode("홍길동", 0x20));
    EXPECT_TRUE(paper.lines[1].hasMode("010-1234-5678", 0x20));
    EXPECT_EQ(paper.lines.size(), 4 + 10);

    SetLayout({{"Remark_Print", 1}, {"Customer_Phone_Hidden", 1}});
    TPrinterControl printer;
    ASSERT_TRUE(printer.CustomerMemoPrint(42));
    ASSERT_TRUE(sim->waitForCuts(2));
    const QStringList texts = sim->paper(48).trimmedTexts();
    // The empty comment still gets its label; the mobile number is never masked here.
    EXPECT_EQ(texts.mid(14, 5), QStringList({"고 객 명 : [42] 홍길동님", "휴 대 폰 : 010-1234-5678", "고객주소 : 서울시 중구 1",
                                             "특이사항 :", "메모내용 :"}));
}

INSTANTIATE_TEST_SUITE_P(Links, Slips,
                         ::testing::Values(SlipLink{ReceiptPrinterSim::Link::Tcp, ""},
                                           SlipLink{ReceiptPrinterSim::Link::Serial, "9600"},
                                           SlipLink{ReceiptPrinterSim::Link::Serial, "19200"}),
                         [](const ::testing::TestParamInfo<SlipLink> &info) {
                             // Test names may hold only letters, digits and underscores and must
                             // differ, hence Tcp, Serial9600 and Serial19200.
                             return info.param.link == ReceiptPrinterSim::Link::Tcp ? std::string("Tcp")
                                                                                     : "Serial" + std::string(info.param.baudRate);
                         });

using SlipFailures = PrinterTest;

TEST_F(SlipFailures, WithoutAPrinterTheSlipsSayWhyAndPrintNothing)
{
    SetPrinter({{"Device_Kind", 0}});
    TPrinterControl printer;
    EXPECT_FALSE(printer.MemoPrint("2024-03-10 14:30", "x"));
    EXPECT_FALSE(printer.CustomerMemoPrint(1));
    EXPECT_FALSE(printer.DeliveryInfoPrint(fiveRequests(), THashMap(), 0, false));
    // One alert for each of the three calls; a slip that gave up silently or alerted twice would
    // change the list.
    EXPECT_EQ(presenter.alerts, QStringList({kNoPrinter, kNoPrinter, kNoPrinter}));
}

TEST_F(SlipFailures, PrinterSwitchedOffMakesTheMemoFailWithTheConnectionMessage)
{
    // Nothing listens on this port, so the printer is configured but the connection fails.
    SetTcpPrinter(ReceiptPrinterSim::closedPort());
    TPrinterControl printer;
    EXPECT_FALSE(printer.MemoPrint("2024-03-10 14:30", "x"));
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_TRUE(presenter.alerts[0].startsWith("프린터 접속 오류입니다."));
    EXPECT_TRUE(LogText().contains("TPrinterControl.PrinterConnect"));
}

TEST_F(SlipFailures, UnknownCustomerIsLoggedAndNothingIsPrinted)
{
    ReceiptPrinterSim sim(ReceiptPrinterSim::Link::Tcp);
    SetTcpPrinter(sim.port());
    // Another customer exists, so the lookup of 77 fails on a table that is not empty.
    AddCustomer(1, "a", "", "", "");
    TPrinterControl printer;
    EXPECT_FALSE(printer.CustomerMemoPrint(77));
    // An unknown customer leaves a log entry and the false result, but no message for the user.
    EXPECT_TRUE(presenter.alerts.isEmpty());
    EXPECT_TRUE(LogText().contains("TPrinterControl.CustomerMemoPrint"));
    EXPECT_TRUE(sim.received().isEmpty());
}

TEST_F(SlipFailures, AMemoLongerThanTheOldBufferPrintsWhole)
{
    ReceiptPrinterSim sim(ReceiptPrinterSim::Link::Tcp);
    SetTcpPrinter(sim.port());
    // At two columns a syllable this is 120,000 columns, or 2,500 full lines on 48-column paper.
    const QString memo(60000, u'가');
    TPrinterControl printer;
    ASSERT_TRUE(printer.MemoPrint("2024-03-10 14:30", memo));
    ASSERT_TRUE(sim.waitForCuts(1, 10000));
    // The lines are joined again before the search, so it does not matter where the printer
    // wrapped them.
    EXPECT_TRUE(sim.paper().texts().join("").contains(memo));
}
