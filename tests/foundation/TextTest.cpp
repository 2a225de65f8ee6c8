/*
 * Checks the text helpers: CP949 conversion and cutting by bytes, shortening, random strings, null
 * and choice helpers, hex, Base64 and MD5, colour texts and the messages for result codes. Most
 * tests compare a call with a literal, and the conversions are also run back to their source.
 * Lengths need care, because the ANSI cuts count CP949 bytes while the ellipsis counts characters.
 */
#include "QtPrinters.h"
#include "foundation/uCp949.h"
#include "foundation/uFunctionText.h"
#include "foundation/uTolviaError.h"

#include <QBuffer>

#include <gtest/gtest.h>

TEST(Cp949, HangulTakesTwoBytesAndComesBack)
{
    const QString text = QStringLiteral("세탁A1 똠");
    const QByteArray bytes = ToCp949(text);
    // Four bytes for the first two syllables, two for "A1", one for the space and two for the last
    // syllable make nine.
    EXPECT_EQ(bytes.size(), 9);
    EXPECT_EQ(bytes.left(2), QByteArray("\xBC\xBC"));
    EXPECT_EQ(FromCp949(bytes), text);
}

TEST(AnsiCuts, NeverSplitADoubleByteCharacter)
{
    struct CutCase
    {
        const char *text;
        int n;
        bool fromRight;
        const char *expected;
    };
    // The limit is in bytes, and a character that would only half fit is dropped: five bytes of
    // three two-byte syllables leave two syllables, from either end.
    const CutCase cases[] = {
        {"가나다", 5, false, "가나"}, {"가나다", 5, true, "나다"},   {"가나다", 6, false, "가나다"},
        {"가나다", 4, false, "가나"}, {"가나다", 1, false, ""},      {"가나다", 0, false, ""},
        {"a가나", 4, false, "a가"},   {"a가나", 4, true, "가나"},    {"ab가", 3, true, "b가"},
        {"abcdef", 4, false, "abcd"}, {"abcdef", 4, true, "cdef"},   {"영수증 출력", 7, false, "영수증 "},
        // Extended syllables whose second byte is a plain letter still count as one character.
        {"똠똠", 3, false, "똠"},     {"똠가", 3, true, "가"},       {"A똠", 2, false, "A"},
    };
    for (const CutCase &c : cases)
        EXPECT_EQ(CutAnsiText(QString::fromUtf8(c.text), c.n, c.fromRight), QString::fromUtf8(c.expected))
            << c.text << " n=" << c.n << " right=" << c.fromRight;
    EXPECT_EQ(CutAnsiString(ToCp949(QStringLiteral("가나다")), 5), ToCp949(QStringLiteral("가나")));
}

TEST(TextHelpers, EllipsisKeepsShortTextsWhole)
{
    EXPECT_EQ(EllipsisText("123456789", 10), "123456789");
    // A text as long as the limit is already shortened: ten characters become seven and three
    // dots. Only a text below the limit stays whole.
    EXPECT_EQ(EllipsisText("1234567890", 10), "1234567...");
    EXPECT_EQ(EllipsisText("세탁물 보관함 안내문", 8), "세탁물 보...");
    // A limit smaller than the dots themselves still gives all three dots.
    EXPECT_EQ(EllipsisText("abcdef", 2), "...");
}

TEST(TextHelpers, RandomStringUsesLettersAndDigits)
{
    const QString a = RandomString(32);
    EXPECT_EQ(a.size(), 32);
    for (QChar c : a)
        EXPECT_TRUE((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) << int(c.unicode());
    // Two draws of 32 characters out of 62 practically never match, so equality would mean that
    // the generator repeats itself.
    EXPECT_NE(a, RandomString(32));
    EXPECT_EQ(RandomString(0), "");
}

TEST(TextHelpers, NullAndChoiceHelpers)
{
    EXPECT_EQ(IfNull(QVariant(), 5).toInt(), 5);
    // Zero is a value and not null, so the fallback is not taken.
    EXPECT_EQ(IfNull(0, 5).toInt(), 0);
    EXPECT_EQ(IfThenVariant(true, "a", "b").toString(), "a");
    EXPECT_EQ(IfThenVariant(false, "a", "b").toString(), "b");
}

TEST(Encodings, HexBothWays)
{
    // The length is given because the data starts with a zero byte, which would end a plain C
    // string at once.
    EXPECT_EQ(BytesToHex(QByteArray("\x00\x1f\xab\xff", 4)), "001FABFF");
    EXPECT_EQ(HexToBytes("001FabFF"), QByteArray("\x00\x1f\xab\xff", 4));
    EXPECT_EQ(HexToBytes("ABC"), QByteArray("\xab", 1)); // a lone last character is left over
    EXPECT_THROW(HexToBytes("0G"), TolviaError);
    EXPECT_THROW(HexToBytes("-1"), TolviaError);

    std::unique_ptr<QBuffer> stream = HexToStream("48656C6C6F");
    // The stream is left standing at its end, so a caller who wants to read it must seek back
    // first.
    EXPECT_EQ(stream->pos(), 5);
    EXPECT_EQ(stream->data(), "Hello");
    EXPECT_EQ(StreamToHex(*stream), "48656C6C6F"); // from the start, whatever the position
}

TEST(Encodings, Base64AndDigest)
{
    EXPECT_EQ(EncodeBase64Bytes("Hello"), "SGVsbG8=");
    EXPECT_EQ(DecodeBase64Bytes("SGVsbG8="), "Hello");
    EXPECT_EQ(DecodeBase64String(QString::fromLatin1(QStringLiteral("세탁소").toUtf8().toBase64())), "세탁소");
    QBuffer stream;
    stream.setData(QByteArray(100, 'x'));
    stream.open(QIODevice::ReadOnly);
    // Starting in the middle shows that the whole content is encoded. A hundred bytes give 136
    // characters, well past the 76 at which MIME encoders break lines.
    stream.seek(50);
    const QString base64 = StreamToBase64(stream);
    EXPECT_FALSE(base64.contains(u'\n')); // one line, however long
    EXPECT_EQ(QByteArray::fromBase64(base64.toLatin1()), QByteArray(100, 'x'));
    EXPECT_EQ(StringToMD5(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(StringToMD5("1234"), "81DC9BDB52D04DC20036DBD8313ED055");
}

TEST(Encodings, ColourTexts)
{
    EXPECT_EQ(ColorToHex(0x00FFAE48), "FFAE48");
    // Only the low three bytes count, so 0x12345678 loses its 12 and -1 gives FFFFFF.
    EXPECT_EQ(ColorToHex(0x12345678), "345678");
    EXPECT_EQ(ColorToHex(0), "000000");
    EXPECT_EQ(ColorToHex(-1), "FFFFFF");
    // Reverses the order of the three byte pairs, so applying it twice gives the start again.
    EXPECT_EQ(SwapColorHex("112233"), "332211");
    EXPECT_EQ(SwapColorHex(SwapColorHex("48AEFF")), "48AEFF");
}

TEST(CallerId, ResultTextsCarryTheirCode)
{
    EXPECT_EQ(GetBizResultMessage(200), "서버로 요청 성공함 [200]");
    EXPECT_EQ(GetBizResultMessage(405), "비밀번호 오류. [405]");
    EXPECT_EQ(GetBizResultMessage(1600), "네트웍 요청 에러 [1600]");
    EXPECT_EQ(GetBizResultMessage(1601), "네트웍 요청 에러 [1601]");
    EXPECT_EQ(GetBizResultMessage(1701), "KTA_API.dat / KTD_API.dat등의 data 파일 초기화 에러 [1701]");
    // A code without a text of its own gets the general one but still shows its number.
    EXPECT_EQ(GetBizResultMessage(406), "알수없는 오류 [406]");
}
