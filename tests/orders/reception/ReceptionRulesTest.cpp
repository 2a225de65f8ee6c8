// The rules of the reception's choice dialogs, without a display.
#include "orders/reception/uGarmentPhotos.h"
#include "orders/reception/uReceptionChoices.h"
#include "foundation/uTagNumber.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds this overload by argument-dependent lookup when a comparison of a QString
// fails. Without it the message would show the text in the library's generic form, hard to read
// for Korean text.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// The none cell takes position 0, so colour k stands at position k + 1: the row is (k + 1) / 6 and
// the cell (k + 1) % 6. Colour 4 gives position 5, the end of row 0; colour 5 gives position 6,
// the start of row 1.
TEST(ReceptionRules, ColoursFollowTheNoneCellSixToARow)
{
    // These counts fit (n + 1) / 6 + 1: no colours still need a row for the none cell, and 12
    // colours with that cell fill two rows and start a third.
    EXPECT_EQ(ColorRowCount(0), 1);
    EXPECT_EQ(ColorRowCount(5), 2) << "a full first row gets an empty second one";
    EXPECT_EQ(ColorRowCount(12), 3);
    const struct { int k, row, cell; } cells[] = {{0, 0, 1}, {4, 0, 5}, {5, 1, 0}, {11, 2, 0}};
    for (const auto &c : cells) {
        EXPECT_EQ(ColorCellOf(c.k).Row, c.row) << c.k;
        EXPECT_EQ(ColorCellOf(c.k).Cell, c.cell) << c.k;
    }
}

TEST(ReceptionRules, RemarkTokensSplitAtCommasAndBlanksWithQuotesGrouping)
{
    // Blanks around a comma belong to the separator, yet two commas in a row or a comma at the end
    // leave an empty token. Inside quotes a doubled quote stands for one, and an empty text gives
    // no token at all instead of one empty token.
    const struct { const char *text; QStringList tokens; } cases[] = {
        {"얼룩 단추", {"얼룩", "단추"}},
        {"얼룩,단추", {"얼룩", "단추"}},
        {"  얼룩 ,  단추  ", {"얼룩", "단추"}},
        {"\"보풀 심함\",얼룩", {"보풀 심함", "얼룩"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {"\"x\"\"y\"", {"x\"y"}},
        {"", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RemarkTokens(QString::fromUtf8(c.text)), c.tokens) << c.text;
}

TEST(ReceptionRules, RemarkNamesMatchAnyTokenAndComeAndGoWithOneComma)
{
    // A token matches anywhere inside the name. Since every text contains the empty text, the
    // empty token that "a," leaves behind has to be skipped, or it would match the whole list.
    EXPECT_TRUE(RemarkMatches(QStringLiteral("단추없음"), {QStringLiteral("x"), QStringLiteral("단추")}));
    EXPECT_FALSE(RemarkMatches(QStringLiteral("단추없음"), {QString(), QStringLiteral("얼룩")})) << "empty tokens match nothing";
    EXPECT_FALSE(RemarkMatches(QStringLiteral("Stain"), {QStringLiteral("stain")})) << "case-sensitive";

    // A text of blanks counts as empty, so the first name gets no comma in front.
    EXPECT_EQ(AppendRemarkName(QStringLiteral("  "), QStringLiteral("A")), "A");
    EXPECT_EQ(AppendRemarkName(QStringLiteral("A"), QStringLiteral("B")), "A,B");
    // Removal works on whole names: taking "A" from "AB,A" leaves "AB", where a plain text
    // replacement would hit the first letter. A name may hold a comma itself, and one separator
    // goes with it whether it stood first, in the middle or last.
    const struct { const char *text, *name, *left; } removals[] = {
        {"A,B", "A", "B"}, {"A,B", "B", "A"}, {"A,B,C", "B", "A,C"}, {"A", "A", ""}, {"AB,A", "A", "AB"}, {"A,B", "X", "A,B"},
        {"오염,얼룩,해짐,닳음", "오염,얼룩", "해짐,닳음"}, {"오염,얼룩,해짐,닳음", "해짐,닳음", "오염,얼룩"}};
    for (const auto &r : removals)
        EXPECT_EQ(RemoveRemarkName(QString::fromUtf8(r.text), QString::fromUtf8(r.name)), r.left) << r.text << " - " << r.name;
}

TEST(ReceptionRules, GradeChoicePricesTheDownGradeAndReLaundryZeroes)
{
    // For "00" the four grade prices come from Charge01, Charge11, Charge21 and Charge31. Charge02
    // is present to show that it stays out of that result, and a code without prices gives four
    // zeros, as an empty map does.
    TDBHashMap good{{"Charge01", 8000}, {"Charge11", 9000}, {"Charge21", 12000}, {"Charge31", 6000}, {"Charge02", 5000}};
    EXPECT_EQ(GradePrices(good, QStringLiteral("00")), (std::array<qint64, 4>{8000, 9000, 12000, 6000}));
    EXPECT_EQ(GradePrices(good, QStringLiteral("04")), (std::array<qint64, 4>{}));
    EXPECT_EQ(GradePrices({}, QStringLiteral("00")), (std::array<qint64, 4>{}));

    TGradeChoice choice;
    choice.Prices = GradePrices(good, QStringLiteral("00"));
    // Grade 7 lies outside the four prices and is ignored, so Down keeps -1, the value for no
    // grade pressed.
    choice.PressGrade(7);
    EXPECT_EQ(choice.Down, -1);
    choice.SetReLaundry(true);
    EXPECT_EQ(choice.Charge, 0);
    EXPECT_EQ(choice.ReRecv, 1);
    // The pressed grade is remembered although the charge stays 0. That is what lets the price of
    // grade 2, 12000, return once re-laundry is switched off below.
    choice.PressGrade(2);
    EXPECT_EQ(choice.GoodDiv, 2);
    EXPECT_EQ(choice.Charge, 0) << "re-laundry stays free";
    choice.SetReLaundry(false);
    EXPECT_EQ(choice.Charge, 12000);
    EXPECT_EQ(choice.ReRecv, 0);
}

TEST(ReceptionRules, GoodsClicksChooseGradesOrToggle)
{
    const int first = 1; // charge columns 1..4, the name in 0
    // Every row starts unchosen with column 1 current. A grade is the column less first, so column
    // 3 means grade 2 and column 4 grade 3.
    QList<TGoodChoiceRow> rows(3, TGoodChoiceRow{false, first});
    // multiple choice: the current grade cell toggles, another price cell chooses its grade
    GoodChoiceClick(rows, 0, 1, true, first);
    EXPECT_TRUE(rows[0].Checked);
    GoodChoiceClick(rows, 0, 1, true, first);
    EXPECT_FALSE(rows[0].Checked);
    GoodChoiceClick(rows, 0, 3, true, first);
    EXPECT_TRUE(rows[0].Checked);
    EXPECT_EQ(GoodChoiceGrade(rows[0], first), 2);
    // The row is already chosen here. A click on a price other than the current one must move the
    // grade only, not toggle the row off.
    GoodChoiceClick(rows, 0, 4, true, first);
    EXPECT_TRUE(rows[0].Checked) << "another price keeps the row chosen";
    EXPECT_EQ(GoodChoiceGrade(rows[0], first), 3);
    GoodChoiceClick(rows, 2, 0, true, first);
    EXPECT_TRUE(rows[0].Checked && rows[2].Checked);
    EXPECT_EQ(GoodChoiceGrade(rows[2], first), 0) << "the name gives the normal grade";
    GoodChoiceClick(rows, 2, 0, true, first);
    EXPECT_FALSE(rows[2].Checked);

    // single choice: every click chooses exactly the clicked row
    GoodChoiceClick(rows, 1, 2, false, first);
    // Row 0 is still chosen from the multiple-choice steps and row 1 from the click before, so
    // this one click has to clear both.
    GoodChoiceClick(rows, 2, 0, false, first);
    EXPECT_FALSE(rows[0].Checked || rows[1].Checked);
    EXPECT_TRUE(rows[2].Checked);
    EXPECT_EQ(GoodChoiceGrade(rows[2], first), 0);
    GoodChoiceClick(rows, 2, 0, false, first);
    EXPECT_TRUE(rows[2].Checked) << "clicked again it stays chosen";
}

TEST(ReceptionRules, ServicesAndItemsFollowAllowUp)
{
    QList<bool> services{true, false, false};
    ServiceClick(services, 0, false);
    EXPECT_EQ(services, QList<bool>({true, false, false})) << "without allowUp the chosen one can only be replaced";
    ServiceClick(services, 2, false);
    EXPECT_EQ(services, QList<bool>({false, false, true}));
    ServiceClick(services, 2, true);
    EXPECT_EQ(services, QList<bool>({false, false, false}));

    // The arguments are whether the item is chosen, whether it was carried in, and allowUp. Only a
    // chosen, carried item without allowUp resists the toggle.
    EXPECT_TRUE(ToggledChoice(true, true, false)) << "a carried item stays";
    EXPECT_FALSE(ToggledChoice(true, false, false));
    EXPECT_FALSE(ToggledChoice(true, true, true));
    EXPECT_TRUE(ToggledChoice(false, false, false));

    const QStringList sizes = RepairSizeCaptions();
    // The size is asserted first because the positions read below must exist. Fourteen steps of
    // 0.5 lengthen and fourteen shorten, so position 13 is (13 + 1) * 0.5 = 7.0 of the first half.
    ASSERT_EQ(sizes.size(), 28);
    EXPECT_EQ(sizes.first(), "0.5 늘림");
    EXPECT_EQ(sizes.at(13), "7.0 늘림");
    EXPECT_EQ(sizes.at(14), "0.5 줄임");
    EXPECT_EQ(sizes.last(), "7.0 줄임");
}

TEST(ReceptionRules, QuantityAndTagBoxesFilterAndCut)
{
    // Control characters have to pass next to the digits, or keys such as backspace, tab and Enter
    // would stop working in the boxes.
    for (const char *c : {"0", "9", "\b", "\t", "\r", "\x19", "\x1b"}) {
        EXPECT_TRUE(QuantityCharAllowed(QLatin1Char(c[0]))) << int(c[0]);
        EXPECT_TRUE(TagCharAllowed(QLatin1Char(c[0]))) << int(c[0]);
    }
    EXPECT_TRUE(QuantityCharAllowed(u'.'));
    EXPECT_FALSE(TagCharAllowed(u'.'));
    // 0x0661 is the Arabic-Indic digit one, which Qt's own isDigit accepts; the filters must
    // compare with 0 to 9 instead.
    for (QChar c : {QChar(u'a'), QChar(u'-'), QChar(u' '), QChar(0xAC00), QChar(0x0661)}) {
        EXPECT_FALSE(QuantityCharAllowed(c)) << int(c.unicode());
        EXPECT_FALSE(TagCharAllowed(c)) << int(c.unicode());
    }
    // Zero means no usable quantity: an empty text, a fraction and a number too large for an int
    // all end there. The box lets the point through, so "2.5" is turned down only at this step.
    const struct { const char *text; int value; } quantities[] = {
        {"3", 3}, {"100", 100}, {"", 0}, {"2.5", 0}, {"99999999999", 0}, {"0", 0}};
    for (const auto &q : quantities)
        EXPECT_EQ(QuantityValue(QLatin1String(q.text)), q.value) << q.text;

    // Kind 1 keeps four characters, kind 2 five and kind 3 six. A short number of kind 0 is padded
    // to five digits. For kind 2 the leading pair is put right too: 12 and 00 become 01, while 07
    // stays.
    const struct { int kind; const char *typed, *kept, *normalized; } tags[] = {
        {0, "42", "42", "00042"},     {1, "12345", "1234", "1234"}, {2, "12345", "12345", "01345"},
        {2, "07123", "07123", "07123"}, {2, "00123", "00123", "01123"}, {2, "", "", "01000"},
        {3, "1234567", "123456", "123456"}, {0, "", "", "00000"}};
    for (const auto &t : tags) {
        SCOPED_TRACE(t.typed);
        const QString kept = CutTagInput(QLatin1String(t.typed), t.kind);
        EXPECT_EQ(kept, t.kept) << t.kind;
        // Normalizing takes the text already cut, in the order typing and confirming happen.
        EXPECT_EQ(NormalizeTagNo(kept, t.kind), t.normalized) << t.kind;
    }
}

TEST(ReceptionRules, OnlyMobileNumbersAreOffered)
{
    // The landline and the number that is too short drop out. Blanks between the digits do not
    // matter, so the 011 number stays, and each number carries the comment stored beside it.
    TDBHashMap customer{{"Phone_No", "02-555-1234"},  {"Tel_No01", "010-1234-5678"}, {"Tel_No01_Comment", "남편"},
                        {"Tel_No02", "010-12"},       {"Tel_No02_Comment", "짧음"},   {"Tel_No03", "011 987 6543"},
                        {"Tel_No03_Comment", "아들"}};
    const QList<TCustomerPhone> phones = MobilePhones(customer);
    ASSERT_EQ(phones.size(), 2);
    EXPECT_EQ(phones[0].Relation, "남편");
    EXPECT_EQ(phones[0].PhoneNo, "010-1234-5678");
    EXPECT_EQ(phones[1].Relation, "아들");
    // Phone_No has no comment of its own, so it is offered under a fixed word for mobile phone,
    // ahead of the others.
    customer.Add("Phone_No", "01099998888");
    EXPECT_EQ(MobilePhones(customer).value(0).Relation, "휴대폰");
}

namespace {

// One plain colour per picture gives different bytes for each, so a test can tell by comparison
// which photo a slot holds.
QByteArray jpegOf(QColor color)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(color);
    return JpegBytes(image);
}

} // namespace

TEST(ReceptionRules, PhotoSlotsFillInOrderAndShiftUpOnDelete)
{
    const QByteArray red = jpegOf(Qt::red), green = jpegOf(Qt::green), blue = jpegOf(Qt::blue);
    ASSERT_TRUE(IsJpeg(red));
    TPhotoSlots photos;
    // Bytes that are no JPEG are refused and the slot stays free for the next photo.
    EXPECT_FALSE(photos.Assign(0, QByteArray("not a picture")));
    EXPECT_EQ(photos.FirstEmpty(), 0);
    for (const QByteArray &jpeg : {red, green, blue})
        ASSERT_TRUE(photos.Assign(photos.FirstEmpty(), jpeg));
    // Three photos fill all the slots, and -1 says that none is left.
    EXPECT_EQ(photos.FirstEmpty(), -1);
    photos.Delete(0);
    EXPECT_EQ(photos.Jpeg(0), green);
    EXPECT_EQ(photos.Jpeg(1), blue);
    EXPECT_FALSE(photos.IsFilled(2));

    // hex text in and out, a gap kept as handed in, bad texts leave their slot empty
    TPhotoSlots loaded;
    QStringList failed;
    // After the deletion slot 1 holds the blue picture. Each byte becomes two upper-case hex
    // digits, hence twice the size.
    const QString hex = photos.Texts().value(1);
    EXPECT_EQ(hex, hex.toUpper());
    EXPECT_EQ(hex.size(), 2 * blue.size());
    // Only "ZZ" counts as failed: a blank text is an ordinary empty slot.
    loaded.SetTexts({QStringLiteral("  "), hex, QStringLiteral("ZZ")}, &failed);
    EXPECT_FALSE(loaded.IsFilled(0));
    EXPECT_EQ(loaded.Jpeg(1), blue);
    EXPECT_FALSE(loaded.IsFilled(2));
    EXPECT_EQ(failed.size(), 1);
    EXPECT_EQ(loaded.Texts(), QStringList{hex}) << "the filled photos only";
}

TEST(ReceptionRules, PhotoFileNamesAreCleanedAndEndInJpg)
{
    // The stamp runs down to milliseconds, padded to three digits: 14:07:09 and 42 ms become
    // 140709042.
    const QDateTime at(QDate(2024, 3, 5), QTime(14, 7, 9, 42));
    EXPECT_EQ(PhotoFileName(QStringLiteral("홍길동"), at), "홍길동_20240305140709042.jpg");
    // A pair of dots turns into one underscore, as do each slash and the line break, so "../../"
    // becomes four underscores and the name cannot lead out of its folder.
    EXPECT_EQ(PhotoFileName(QStringLiteral("../../etc/pa\nss"), at), "____etc_pa_ss_20240305140709042.jpg");
    EXPECT_EQ(PhotoFileName(QStringLiteral("a\\b:c"), at), "a_b_c_20240305140709042.jpg");
    // An existing suffix is recognised in either case. Another picture suffix is kept and .jpg
    // added behind it.
    EXPECT_EQ(WithJpgSuffix(QStringLiteral("/tmp/x.JPG")), "/tmp/x.JPG");
    EXPECT_EQ(WithJpgSuffix(QStringLiteral("/tmp/x")), "/tmp/x.jpg");
    EXPECT_EQ(WithJpgSuffix(QStringLiteral("/tmp/x.png")), "/tmp/x.png.jpg");
}
