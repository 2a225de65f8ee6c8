/*
 * Tests the building blocks of a slip one by one, without sending anything to a printer. The
 * fixture's load() stores a paper width and layout in the database and has the printer object read
 * them. A block method then appends its bytes to the shared job buffer, which is compared directly
 * or decoded into lines with their print modes. Tests that build several blocks clear the buffer
 * in between, and those that change the layout afterwards call GetPrintInfo() again.
 */
#include "EscPosDecoder.h"
#include "PrinterFixture.h"

#include "devices/uPrinterControl.h"
#include "foundation/uCp949.h"

#include <gtest/gtest.h>

using namespace PrinterFixture;

namespace {

class PrinterBlocks : public PrinterTest
{
protected:
    // A loaded printer object with the given paper width and layout.
    void load(int columnSize, const TDBHashMap &layout = {})
    {
        // Both rows must be written before GetPrintInfo() below, which reads them into the printer
        // object.
        SetPrinter({{"Device_Kind", 1}, {"Connect_Type", 1}, {"Column_Size", columnSize}});
        // SetLayout builds its Set part from the given columns, so an empty map would leave an
        // Update without one.
        if (!layout.IsEmpty())
            SetLayout(layout);
        ASSERT_TRUE(printer.GetPrintInfo());
    }
    TPrinterControl printer;
    // Blocks append here and do not empty it first. Without a clear(), the next comparison would
    // also see the earlier block.
    QByteArray job;
};

QByteArray dashes(int n)
{
    return QByteArray(n, '-');
}

} // namespace

TEST_F(PrinterBlocks, StoreBlockPrintsTheSwitchedShopTexts)
{
    load(48, {{"Store_Name", "톨비아세탁"}, {"Store_Name_Print", 1}, {"Store_Tel_No", "0212345678"}, {"Store_Tel_No_Print", 1},
              {"Store_Address", "서울시 중구 세종대로 1"}, {"Store_Address_Print", 1}, {"Store_Owner_Name", "홍길동전하"},
              {"Store_Owner_Name_Print", 1}, {"Store_Busi_No", "123-45-67890"}, {"Store_Busi_No_Print", 1}});
    // The returned number is the count of bytes appended, commands included, not the count of
    // characters or lines.
    const int written = printer.StoreBlock(job);
    EXPECT_EQ(written, job.size());
    const Paper paper = DecodeEscPos(job, 48);
    EXPECT_EQ(paper.trimmedTexts(),
              QStringList({"톨비아세탁", "", "전화번호 : 02-1234-5678", "주    소 : 서울시 중구 세종대로 1",
                           "대 표 자 : 홍길동전      사업자NO : 123-45-67890", QString(48, u'-')}));
    EXPECT_TRUE(paper.lines[0].hasMode("톨비아세탁", 0x10));
    // Telephone padded with 30 blanks and cut to the paper's 48 bytes.
    EXPECT_EQ(AnsiLength(paper.lines[2].text()), 48);
    // The job holds a right-align command after the owner's name, as the next check shows, but ESC
    // a takes effect only at the start of a line. The line therefore stays left-aligned. The
    // owner's name is also cut to 8 bytes: of "홍길동전하" four syllables remain.
    EXPECT_EQ(paper.lines[4].align, 0);
    EXPECT_TRUE(job.contains(ToCp949(QStringLiteral("대 표 자 : 홍길동전")) + QByteArray(6, ' ') + QByteArray("\x1B\x61\x02", 3)));
}

TEST_F(PrinterBlocks, StoreBlockWithEverySwitchOffPrintsNothing)
{
    load(48, {{"Store_Name", "톨비아세탁"}});
    // Three bytes are written even with every switch off, so a result above 0 does not mean that
    // something will be printed.
    EXPECT_EQ(printer.StoreBlock(job), 3);
    EXPECT_TRUE(DecodeEscPos(job).lines.isEmpty());
    job.clear();
    // An empty shop name prints the placeholder.
    SetLayout({{"Store_Name", ""}, {"Store_Name_Print", 1}});
    // SetLayout changes only the database, so the printer object has to read the layout again.
    ASSERT_TRUE(printer.GetPrintInfo());
    printer.StoreBlock(job);
    EXPECT_EQ(DecodeEscPos(job).trimmedTexts().first(), "가맹점명");
}

TEST_F(PrinterBlocks, GoodHeaderTitlesByLayoutAndPaperWidth)
{
    struct Case {
        int printType;
        int columns;
        const char *titles;
    };
    // Layout 1 drops its pattern column on 42-column paper. An unknown layout such as 9 gives an
    // empty title, but both rules and the line between them are still printed.
    const Case cases[] = {
        {0, 48, "택번호      상품명             처리내용   금액"},
        {0, 42, "택번호      상품명         처리내용   금액"},
        {1, 48, "택번호      상품명       색상     무늬      금액"},
        {1, 42, "택번호      상품명         색상       금액"},
        {2, 48, "택번호      상품명             색상        금액"},
        {3, 48, "택번호      상품명       처리내용 색상      금액"},
        {9, 48, ""},
    };
    for (const Case &c : cases) {
        load(c.columns, {{"Print_Type", c.printType}});
        job.clear();
        // Only the case with layout 2 passes true here, and it expects rules of "=" in place of
        // "-".
        printer.GoodHeader(job, c.printType == 2);
        const Paper paper = DecodeEscPos(job);
        ASSERT_EQ(paper.lines.size(), 3) << c.printType;
        const QString rule(c.columns, c.printType == 2 ? u'=' : u'-');
        EXPECT_EQ(paper.texts(), QStringList({rule, QString::fromUtf8(c.titles), rule})) << c.printType << " " << c.columns;
    }
}

TEST_F(PrinterBlocks, GoodLineKeepsTheTagColumnElevenPrinterColumnsWide)
{
    load(48, {{"Print_Type", 0}});
    // Layout 0 has no colour column, so "검정" is passed but does not appear in the expected bytes.
    printer.GoodLine(job, 2, 12000, "검정", "", "드라이", "신사정장상의", "01234");
    // The tag is split after two digits. Five double-width digits take 10 columns and the "-",
    // switched back to normal width, takes one: 11, followed by a blank.
    const QByteArray tag = QByteArray("\x1B\x21\x20", 3) + "01" + QByteArray("\x1B\x21\x00", 3) + "-" + QByteArray("\x1B\x21\x20", 3)
                           + "234" + QByteArray("\x1B\x21\x00", 3) + ' ';
    EXPECT_EQ(job, tag + TPrinterControl::TextBytes("신사정장상의", 18) + ' ' + TPrinterControl::TextBytes("드라이", 8) + ' '
                       + "12,000" + '\n');
    // Six-digit tags print in normal size, padded to ten characters.
    job.clear();
    printer.GoodLine(job, 3, 500, "", "", "수선", "바지", "123456");
    Paper paper = DecodeEscPos(job, 48);
    ASSERT_EQ(paper.lines.size(), 1);
    // Seven characters and five blanks make 12, the same column in which the name starts after a
    // double-width tag and its blank.
    EXPECT_TRUE(paper.lines[0].text().startsWith("12-3456     바지"));
    // A further service line of the same garment starts under the goods name.
    job.clear();
    printer.GoodLine(job, 2, 3000, "", "", "얼룩제거", "", "");
    // The 31 blanks stand for tag 11, blank 1, name 18 and blank 1, so the service text lands in
    // its usual column.
    EXPECT_TRUE(job.startsWith(QByteArray(31, ' ') + ToCp949(QStringLiteral("얼룩제거"))));
    EXPECT_TRUE(job.endsWith(" 3,000\n"));
}

TEST_F(PrinterBlocks, GoodLineColumnsOfTheColourLayouts)
{
    load(42, {{"Print_Type", 1}});
    printer.GoodLine(job, 0, 8000, "네이비", "체크", "", "셔츠", "12345");
    const Paper paper = DecodeEscPos(job, 42);
    // Tag 11, name 14, colour 8 and charge 6 with three blanks between make exactly 42. The
    // decoded tag shows only six characters because its digits are double width. The pattern "체크"
    // is passed in but left out.
    ASSERT_EQ(paper.lines.size(), 1);
    // Narrow paper: tag, name 14, colour 8, charge 6; no pattern column.
    EXPECT_EQ(paper.lines[0].text(), "1-2345 셔츠           네이비    8,000");
}

TEST_F(PrinterBlocks, RemarkAndBottomGuideOnlyWhenThereIsText)
{
    load(48, {{"Bottom_Guide_Print", 1}, {"Bottom_Guide_Text", "   "}});
    EXPECT_EQ(TPrinterControl::RemarkLine(job, "  "), 0);
    const int written = TPrinterControl::RemarkLine(job, "단추 없음");
    // The sizes agree only because the call with blank text before it added nothing to the job.
    EXPECT_EQ(written, job.size());
    // Left alignment comes first, then mode 88, which is bold (08) plus underline (80). The line
    // must end by setting the mode back to 00, or the text after it would stay underlined.
    EXPECT_EQ(HexBytes(job.left(6)), "1B 61 00 1B 21 88");
    EXPECT_TRUE(job.endsWith(ToCp949(QStringLiteral("*특이사항 : 단추 없음")) + QByteArray("\x1B\x21\x00\n", 4)));

    bool printed = false;
    job.clear();
    EXPECT_EQ(printer.BottomGuideBlock(job, printed), 0);
    EXPECT_FALSE(printed);
    // Only the text is changed; the switch Bottom_Guide_Print set by load() stays on, because
    // SetLayout leaves unnamed columns alone.
    SetLayout({{"Bottom_Guide_Text", "세탁물은 30일 이내에\r\n찾아가 주세요."}});
    ASSERT_TRUE(printer.GetPrintInfo());
    printer.BottomGuideBlock(job, printed);
    EXPECT_TRUE(printed);
    EXPECT_EQ(DecodeEscPos(job).trimmedTexts(), QStringList({"세탁물은 30일 이내에", "찾아가 주세요."}));
}

TEST_F(PrinterBlocks, CustomerAmountBlockWithOnlyReleasedOutstanding)
{
    load(48, {{"Out_Amt_Print", 1}});
    AddCustomer(7, "김고객", "01012345678", "", "", 3000, 12000, 2);
    printer.CustomerAmountBlock(job, 7);
    // On 48 columns a cell is 23 wide: label 11 and amount 12, hence six blanks before "12,000".
    // Two cells and the two blanks between them fill the line. Those blanks are written even when
    // no second cell follows.
    EXPECT_EQ(job, ToCp949(QStringLiteral("출고미수 : ")) + QByteArray(6, ' ') + "12,000" + QByteArray("\x1B\x21\x00", 3) + "  " + '\n'
                       + dashes(48) + '\n');
}

TEST_F(PrinterBlocks, CustomerAmountBlockTwoCellsALineWithBold)
{
    load(42, {{"In_Amt_Print", 1}, {"In_Amt_Bold", 1}, {"Out_Amt_Print", 1}, {"Total_Good_Count_Print", 1},
              {"Total_Amt_Print", 1}, {"Total_Amt_Bold", 1}});
    AddCustomer(7, "김고객", "01012345678", "", "", 3000, 12000, 2);
    printer.CustomerAmountBlock(job, 7);
    const Paper paper = DecodeEscPos(job, 42);
    // On 42 columns the amount has only 9 places, so a cell is 20 wide and 20 + 2 + 20 = 42. The
    // last amount is 3,000 + 12,000.
    EXPECT_EQ(paper.texts(), QStringList({"기존미수 :     3,000  출고미수 :    12,000", "총미출고 :         2  총미수액 :    15,000",
                                          QString(42, u'-')}));
    EXPECT_TRUE(paper.lines[0].hasMode("3,000", 0x08));
    EXPECT_FALSE(paper.lines[0].hasMode("12,000", 0x08));
    EXPECT_TRUE(paper.lines[1].hasMode("15,000", 0x08));
    // A missing customer raises an exception here, whereas VanApprovalBlock returns 0 for a
    // missing log row.
    EXPECT_THROW(printer.CustomerAmountBlock(job, 99), std::exception);
}

TEST_F(PrinterBlocks, VanApprovalBlockForCardAndCashReceipt)
{
    load(48);
    // The heading takes the issuer's name, while the buyer's name goes on its own line. The month
    // count 3 is printed with two digits, and the short card number is filled up with asterisks.
    const qint64 card = AddVanLog({{"App_Gnb", "D1"}, {"Card_No", "94101234"}, {"Div_Month", 3}, {"Total_Amt", 55000},
                                   {"App_No", "30012345"}, {"Buyer_Name", "국민카드"}, {"Card_Issuer_Name", "KB국민"}});
    // App_Gnb "CC" selects the cash receipt form, which has no instalment or buyer line.
    const qint64 cash = AddVanLog({{"App_Gnb", "CC"}, {"Card_No", "010123"}, {"Total_Amt", 1000}, {"App_No", "777"}});
    printer.VanApprovalBlock(job, card);
    Paper paper = DecodeEscPos(job);
    EXPECT_EQ(paper.trimmedTexts(), QStringList({"KB국민 승인", "카드번호 : 9410-1234**-****-****", "할부기간 : 03개월",
                                                 "승인번호 : 30012345", "매입사명 : 국민카드", "승인금액 : 55,000", QString(48, u'-')}));
    EXPECT_TRUE(paper.lines[0].hasMode("KB국민", 0x20));
    job.clear();
    printer.VanApprovalBlock(job, cash);
    paper = DecodeEscPos(job);
    EXPECT_EQ(paper.trimmedTexts(), QStringList({"발행구분 : 현금(소득공제)", "발행번호 : 010123**********", "승인번호 : 777",
                                                 "승인금액 : 1,000", QString(48, u'-')}));
    job.clear();
    // Neither id 0 nor an unknown id is an error: nothing is written and the slip can go on.
    EXPECT_EQ(printer.VanApprovalBlock(job, 0), 0);
    EXPECT_EQ(printer.VanApprovalBlock(job, 999), 0);
    EXPECT_TRUE(job.isEmpty());
}
