/*
 * Makes a large SQLite database in the older product's tables, filled with generated rows, and
 * returns its path. Path() works out a file name from environment variables, hands back a file
 * already there, and otherwise lets fill() write a ".part" file that it then renames. Inside
 * fill(), receptions come before photos, claims and payments, because those select from rows the
 * earlier statements stored. Values come from row numbers by modulo arithmetic, so later
 * statements can repeat a formula to find the same garment. The sizes are read from the
 * environment anew at each call, so it must not change during a run.
 */
#include "LargeOldShop.h"

#include "conversion/OldTolviaDb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace {

// Numbers 1..count as the rows of n(i), for the fills below.
QString numbers(int count)
{
    // The first row does not depend on count, so a count of 0 still gives the row 1. With count 3
    // the recursion adds 2 and 3 and stops there, as 3 < 3 is false. The trailing space lets an
    // Insert follow directly.
    return QStringLiteral("With Recursive n(i) As (Select 1 Union All Select i + 1 From n Where i < %1) ").arg(count);
}

// An older time text, "yyyy-mm-dd hh:mm:ss.000", of an SQL date-time expression.
QString timeText(const QString &expression)
{
    // The expression may be a whole strftime argument list, a start time followed by modifiers
    // such as '+5 days'. QString::arg replaces a % only when a number follows it, so %Y, %m and
    // the rest pass through to SQLite.
    return QStringLiteral("strftime('%Y-%m-%d %H:%M:%S.000', %1)").arg(expression);
}

// The register: live and deleted customers, one to three phones written in the forms shops
// typed them, both agreements, the detail and money rows every live customer has, and visits.
void fillCustomers(OldTolviaDb &db)
{
    const int n = LargeOldShop::kCustomers;
    // Runs from 2019-01-01 to 1799 days later, 2023-12-05, so the fixed deletion date below falls
    // after any registration. The space in "i % 1800" matters: without it, arg would take the
    // modulo for a placeholder.
    const QString registered = timeText(QStringLiteral("'2019-01-01 10:00:00', '+' || (i % 1800) || ' days'"));
    // Out of use and deleted are separate marks: customer 40 is deleted but in use, customer 500
    // is out of use but not deleted, and customer 1000 is both.
    db.Exec(numbers(n) + QStringLiteral("Insert Into TB_CUST (CUST_NO, CUST_NAME, CUST_USE_YN, CUST_DELETE_DATE, CUST_REG_DATE,"
                                        " CUST_CHG_DATE, CUST_CHG_ID) Select i, '고객' || i, Case When i % 500 = 0 Then 'N' Else 'Y' End,"
                                        " Case When i % 40 = 0 Then '2024-06-01 12:00:00.000' End, %1, %1, 'kim' From n")
                                 .arg(registered));
    // Customer 4 gets 010-1004-1004, customer 1 gets 010.1001.1001 and customer 3 gets
    // 02)103-1003. The moduli 9000 and 8999 share no factor, so the halves drift apart after
    // customer 8998 and a pair returns only after 9000 * 8999 customers.
    const QString phone = QStringLiteral("Case i % 4 When 0 Then '010-' || (1000 + i % 9000) || '-' || (1000 + i % 8999)"
                                         " When 1 Then '010.' || (1000 + i % 9000) || '.' || (1000 + i % 8999)"
                                         " When 2 Then '010 ' || (1000 + i % 9000) || ' ' || (1000 + i % 8999)"
                                         " Else '02)' || (100 + i % 900) || '-' || (1000 + i % 8999) End");
    // The order numbers used are 1, 2 and 4, so a customer's phones may have gaps: customer 10 has
    // 1 and 4, customer 30 has all three. The second phone of customer 21 is stored but out of
    // use.
    db.Exec(numbers(n) + QStringLiteral("Insert Into TB_CUST_PHONE (CUST_NO, CUST_PHONE_ORDER_NO, CUST_PHONE_NUMBER, CUST_PHONE_USE_YN)"
                                        " Select i, 1, %1, 'Y' From n Union All Select i, 2, '031-' || (200 + i % 700) || '-' || (1000 + i % 8000),"
                                        " Case When i % 7 = 0 Then 'N' Else 'Y' End From n Where i % 3 = 0"
                                        " Union All Select i, 4, '010-9' || (100 + i % 900) || '-' || (1000 + i % 8000), 'Y' From n Where i % 10 = 0")
                                 .arg(phone));
    // An agreement given and a row in use are independent: customer 22 has agreed to the second
    // one, but that row is out of use.
    db.Exec(numbers(n) + QStringLiteral("Insert Into TB_CUST_AGREE (CUST_NO, CUST_AGREE_CD, CUST_AGREE_YN, CUST_AGREE_USE_YN)"
                                        " Select i, 'A000100001', Case When i % 3 = 0 Then 'N' Else 'Y' End, 'Y' From n"
                                        " Union All Select i, 'A000100002', Case When i % 2 = 0 Then 'Y' Else 'N' End,"
                                        " Case When i % 11 = 0 Then 'N' Else 'Y' End From n"));
    // substr(..., -5) keeps the last five characters, so 1005 becomes 01005 and 21000 loses the
    // extra zero put before it. The birthday is month and day, 0315 for customer 14, with days up
    // to 28 so that it exists in any month. The discount rate (i % 5) * 2.5 has to agree with the
    // rate of type 1 + i % 5, written at the end of this function.
    db.Exec(numbers(n) + QStringLiteral("Insert Into TB_CUST_DETAIL (CUST_NO, CUST_DETAIL_CUST_ZIPCODE, CUST_DETAIL_CUST_ADDR1,"
                                        " CUST_DETAIL_CUST_ADDR2, CUST_DETAIL_REMARK, CUST_DETAIL_CUST_TYPE_NO, CUST_DETAIL_CUST_TYPE_DISC_RATE,"
                                        " CUST_DETAIL_STAR_CNT, CUST_DETAIL_BIRTHDAY, CUST_DETAIL_USE_YN)"
                                        " Select i, substr('0' || (1000 + i % 60000), -5), '서울시 강남구 역삼동 ' || (i % 300),"
                                        " (100 + i % 20) || '동 ' || (100 + i % 1500) || '호', Case When i % 9 = 0 Then '단골' End,"
                                        " 1 + i % 5, (i % 5) * 2.5, i % 6, substr('0' || (1 + i % 12), -2) || substr('0' || (1 + i % 28), -2),"
                                        " 'Y' From n"));
    // These balances and counts come from the customer number alone; they are not sums of the
    // receptions and payments filled later, so nothing should compare the two.
    db.Exec(numbers(n) + QStringLiteral("Insert Into TB_CUST_MONEY (CUST_NO, CUST_MONEY_WALLET, CUST_MONEY_MILEAGE, CUST_MONEY_NOT_IN_AMT,"
                                        " CUST_MONEY_NOT_OUT_AMT, CUST_MONEY_COMPLETE_CNT, CUST_MONEY_NOT_OUT_CNT, CUST_MONEY_USE_YN)"
                                        " Select i, (i % 4) * 10000, (i % 50) * 100, (i % 3) * 4500, (i % 7) * 1500, i % 4, i % 5, 'Y' From n"));
    // Twice as many visits as customers, spread over the first nine tenths of them, so the last
    // tenth has none. With 1000 customers the 2000 rows go to customers 1 to 900, two or three
    // each; row 900 wraps round to customer 1.
    db.Exec(numbers(2 * n) + QStringLiteral("Insert Into TB_CUST_HIST (CUST_NO, CUST_HIST_USE_YN)"
                                            " Select 1 + i % %1, Case When i % 13 = 0 Then 'N' Else 'Y' End From n")
                                 .arg(n * 9 / 10));
    // Type 1 has no discount and type 5 has 10 percent. Change this rate together with the one in
    // the detail rows above.
    for (int type = 1; type <= 5; ++type)
        db.Insert(QStringLiteral("TB_CUST_TYPE"), {{"CUST_TYPE_NO", type}, {"CUST_TYPE_NAME", QStringLiteral("유형%1").arg(type)},
                                                   {"CUST_TYPE_DISC_RATE", (type - 1) * 2.5}});
}

// How many garments (1 to 4) reception r.CUST_RECV_NO holds: one to four in turn (2.5 on average),
// or in the benchmarks' large shop's proportions three or four (ten in every three receptions).
QString garmentsOfReception()
{
    // The text names the alias r, so the statement that takes it must call the receptions r.
    // SQLite counts a true comparison as 1, so reception 3 gets four garments in the large shop
    // and receptions 1 and 2 get three. Neither form may exceed 4: fillReceptions numbers garments
    // with four places per reception.
    return LargeOldShop::Proportional() ? QStringLiteral("3 + (r.CUST_RECV_NO % 3 = 0)") : QStringLiteral("1 + r.CUST_RECV_NO % 4");
}

// Receptions over four years, one to four garments each in every state, and a service line per
// garment with a repair on every fifth and a technical charge on every tenth.
void fillReceptions(OldTolviaDb &db)
{
    const int n = LargeOldShop::Receptions();
    // Integer division spreads the n receptions evenly over the days: the last one falls 1460 days
    // after the start, on 2024-12-31. The minutes keep the time between 09:00 and 17:59. n must
    // not be 0.
    const QString received = timeText(QStringLiteral("'2021-01-01 09:00:00', '+' || (i * 1460 / %1) || ' days', '+' || (i % 540) || ' minutes'")
                                          .arg(n));
    // The same moment moved on by i % 3 days, so a change does not come before its reception:
    // reception 5 is changed two days later, reception 6 at once.
    const QString changed = timeText(QStringLiteral("'2021-01-01 09:00:00', '+' || (i * 1460 / %1 + i % 3) || ' days', '+' || (i % 540) || ' minutes'")
                                         .arg(n));
    // Neighbouring receptions go to customers 37 apart, and all customers are reached in turn as
    // long as their number is not a multiple of 37, a prime. The number is filled in first, as the
    // arg that takes several texts at once accepts no integers; it then puts both times in the
    // places left.
    db.Exec(numbers(n) + QStringLiteral("Insert Into TB_CUST_RECV (CUST_RECV_NO, CUST_NO, CUST_RECV_DATE, CUST_RECV_USE_YN, CUST_RECV_REG_ID,"
                                        " CUST_RECV_REG_DATE, CUST_RECV_CHG_DATE, CUST_RECV_CHG_ID) Select i, 1 + (i * 37) % %1, %2,"
                                        " Case When i % 400 = 0 Then 'N' Else 'Y' End, Case When i % 3 = 0 Then 'lee' Else 'kim' End, %2, %3,"
                                        " 'kim' From n")
                                 .arg(LargeOldShop::kCustomers)
                                 .arg(received, changed));
    // g numbers a garment; its state follows g % 100: mostly released, some in every other state.
    const QString state = QStringLiteral("Case When g % 100 < 60 Then 'S000800003' When g % 100 < 75 Then 'S000800002'"
                                         " When g % 100 < 85 Then 'S000800001' When g % 100 < 90 Then 'S000800201'"
                                         " When g % 100 < 98 Then 'S000800004' Else 'S000800101' End");
    // A template within a template: plus.arg(3) gives the reception date three days on. It reads
    // r.CUST_RECV_DATE, so it works only where something called r has that column.
    const QString plus = QStringLiteral("strftime('%Y-%m-%d %H:%M:%S.000', r.CUST_RECV_DATE, '+%1 days')");
    // g = reception * 4 + garment is unique because a reception has at most four garments.
    // Reception 15, garment 1 has g = 61, hence state S000800002: it gets a completion date three
    // days on, but neither an out date nor a cancellation date. The outer select names t as r
    // again so that the date texts from plus still resolve. Colour name and RGB value both follow
    // g % 4 and must be changed together. The five texts go in with one arg call, so none of them
    // is searched for placeholders.
    db.Exec(QStringLiteral(
                "Insert Into TB_CUST_RECV_GOOD (CUST_RECV_NO, CUST_RECV_GOOD_SEQ, CUST_RECV_GOOD_USE_YN, GOOD_GROUP_NO, GOOD_NO,"
                " TIE_GOOD_NO, CUST_RECV_GOOD_CHAIN_IN_OUT_CD, CUST_RECV_GOOD_GOOD_NAME, CUST_RECV_GOOD_GOOD_COLOR_NAME,"
                " CUST_RECV_GOOD_GOOD_COLOR_RGB, CUST_RECV_GOOD_GOOD_BRAND, CUST_RECV_GOOD_GOOD_PATTERN, CUST_RECV_GOOD_REMARK,"
                " CUST_RECV_GOOD_GOOD_GRADE_CD, CUST_RECV_GOOD_TAG_KIND_CD, CUST_RECV_GOOD_TAG_COLOR, CUST_RECV_GOOD_TAG_STORE_DIGIT_NO,"
                " CUST_RECV_GOOD_TAG_NO, CUST_RECV_GOOD_RE_RECV_YN, CUST_RECV_GOOD_HURRY_YN, CUST_RECV_GOOD_CUST_RECV_DATE,"
                " CUST_RECV_GOOD_CUST_COMPLETE_EXPECT_DATE, CUST_RECV_GOOD_CUST_COMPLETE_DATE, CUST_RECV_GOOD_CUST_OUT_DATE,"
                " CUST_RECV_GOOD_CUST_CANCEL_DATE, CUST_RECV_GOOD_GOOD_CNT, CUST_RECV_GOOD_WARDROBE_NO, CUST_RECV_GOOD_INPUT_REMARK,"
                " CUST_RECV_GOOD_OUTPUT_REMARK, CUST_RECV_GOOD_COMPLETE_REMARK, CUST_RECV_GOOD_UNPAID_REMARK, CUST_RECV_GOOD_REG_ID,"
                " CUST_RECV_GOOD_REG_DATE, CUST_RECV_GOOD_CHG_DATE, CUST_RECV_GOOD_CHG_ID)"
                " With s(k) As (Values (1), (2), (3), (4)),"
                " t As (Select r.*, s.k, r.CUST_RECV_NO * 4 + s.k As g From TB_CUST_RECV r Join s On s.k <= %5)"
                " Select CUST_RECV_NO, k, Case When g % 300 = 0 Then 'N' Else 'Y' End, 1 + g % 50, 1 + g % 1000,"
                " Case When g % 20 = 0 Then 1 + g % 100 Else 0 End, %1, '상품' || (1 + g % 1000),"
                " Case g % 4 When 0 Then '검정' When 1 Then '흰색' When 2 Then '빨강' Else '파랑' End,"
                " Case g % 4 When 0 Then '000000' When 1 Then 'FFFFFF' When 2 Then 'FF0000' Else '0000FF' End,"
                " Case When g % 6 = 0 Then '빈폴' End, Case When g % 8 = 0 Then '체크' End, Case When g % 10 = 0 Then '단추없음' End,"
                " 'S00070000' || (1 + g % 4), 'S00110000' || (1 + g % 3), Case g % 3 When 0 Then '00FF00' When 1 Then 'FFFF00' Else '0000FF' End,"
                " Case When g % 250 = 0 Then 'Undefined' Else '12' End, '' || (1000 + g % 9000), Case When g % 40 = 0 Then 'Y' Else 'N' End,"
                " Case When g % 25 = 0 Then 'Y' Else 'N' End, CUST_RECV_DATE,"
                " strftime('%Y-%m-%d 00:00:00.000', CUST_RECV_DATE, '+3 days'),"
                " Case When %1 In ('S000800002', 'S000800003', 'S000800101') Then %2 End,"
                " Case When %1 = 'S000800003' Then %3 End, Case When %1 = 'S000800004' Then %4 End, 1 + (g % 30 = 0),"
                " Case When g % 3 = 0 Then g % 200 End, Case When g % 12 = 0 Then '얼룩 있음' Else '' End,"
                " Case When g % 15 = 0 Then '단추 확인' Else '' End, Case When g % 18 = 0 Then '얼룩 제거됨' Else '' End,"
                " Case When g % 45 = 0 Then '미수 있음' Else '' End, CUST_RECV_REG_ID, CUST_RECV_REG_DATE,"
                " Case When %1 = 'S000800001' Then CUST_RECV_REG_DATE Else %2 End, 'kim' From t r")
                .arg(state, plus.arg(3), plus.arg(5), plus.arg(1), garmentsOfReception()));
    db.Exec(QStringLiteral(
                "Insert Into TB_CUST_RECV_GOOD_PROC (CUST_RECV_NO, CUST_RECV_GOOD_SEQ, CUST_RECV_GOOD_PROC_SEQ, CUST_RECV_GOOD_PROC_USE_YN,"
                " GOOD_PROC_CD, GOOD_PROC_NAME, REPAIR_NO, CUST_RECV_GOOD_PROC_DATA1, CUST_RECV_GOOD_PROC_NORMAL_AMT,"
                " CUST_RECV_GOOD_PROC_RECV_AMT, CUST_RECV_GOOD_PROC_CUST_TYPE_DISC_AMT, CUST_RECV_GOOD_PROC_EVENT_AMT,"
                " CUST_RECV_GOOD_PROC_SELF_DISC_AMT, CUST_RECV_GOOD_PROC_VAT_AMT, CUST_RECV_GOOD_PROC_MILEAGE_ADD_APPLY_YN,"
                " CUST_RECV_GOOD_PROC_EVENT_NO, CUST_RECV_GOOD_PROC_PAID_AMT, CUST_RECV_GOOD_PROC_CANCEL_YN,"
                " CUST_RECV_GOOD_PROC_CUST_RECV_DATE, CUST_RECV_GOOD_PROC_CUST_CANCEL_DATE, CUST_RECV_GOOD_PROC_REG_ID,"
                " CUST_RECV_GOOD_PROC_REG_DATE, CUST_RECV_GOOD_PROC_CHG_DATE, CUST_RECV_GOOD_PROC_CHG_ID)"
                " With s(k) As (Values (1), (2), (3)),"
                " t As (Select a.*, s.k, a.CUST_RECV_NO * 4 + a.CUST_RECV_GOOD_SEQ As g,"
                " 3000 + ((a.CUST_RECV_NO * 4 + a.CUST_RECV_GOOD_SEQ) % 7) * 500 As amt From TB_CUST_RECV_GOOD a"
                " Join s On s.k = 1 Or (s.k = 2 And (a.CUST_RECV_NO * 4 + a.CUST_RECV_GOOD_SEQ) % 5 = 0)"
                " Or (s.k = 3 And (a.CUST_RECV_NO * 4 + a.CUST_RECV_GOOD_SEQ) % 10 = 0))"
                " Select CUST_RECV_NO, CUST_RECV_GOOD_SEQ, k, Case When g % 500 = 1 Then 'N' Else 'Y' End,"
                " Case k When 1 Then 'S00030000' || (1 + g % 3) When 2 Then 'S000300004' Else 'S000300005' End,"
                " Case k When 1 Then Case g % 3 When 0 Then '드라이' When 1 Then '물세탁' Else '다림질' End"
                " When 2 Then '기장수선' Else '발수코팅' End, Case When k > 1 Then 1 + g % 400 End,"
                " Case When k = 2 Then Case g % 3 When 0 Then '-2' When 1 Then '3' Else '0' End End, amt, amt - 300, 200,"
                " Case When g % 9 = 0 Then 100 Else 0 End, 0, (amt - 300) / 11, Case When g % 2 = 0 Then 'Y' Else 'N' End,"
                " Case When g % 9 = 0 Then 1 + g % 100 End, Case When CUST_RECV_NO % 5 = 0 Then 0 Else amt - 300 End,"
                " Case When CUST_RECV_GOOD_CHAIN_IN_OUT_CD = 'S000800004' Then 'Y' Else 'N' End, CUST_RECV_GOOD_CUST_RECV_DATE,"
                " CUST_RECV_GOOD_CUST_CANCEL_DATE, CUST_RECV_GOOD_REG_ID, CUST_RECV_GOOD_REG_DATE, CUST_RECV_GOOD_CHG_DATE,"
                " 'kim' From t"));
}

// A small picture file of the kind a counter camera leaves, as the data URL the older product kept.
QString photoText(int n)
{
    // The leading bytes and the type named in the data URL below are both chosen by n % 2 and must
    // stay in step.
    QByteArray bytes = n % 2 ? QByteArray::fromHex("FFD8FFE000104A464946") : QByteArray::fromHex("89504E470D0A1A0A");
    // The generator below would stay at zero for ever if it started there; with this start and the
    // small n used here it does not. Different n give different pictures, and the same n gives the
    // same picture in any run.
    quint32 state = 2463534242u + quint32(n);
    // The leading bytes count towards the size: picture 0 has 3000 bytes, or 4000 characters in
    // base64, and picture 3 has 5100 bytes, or 6800 characters.
    while (bytes.size() < 3000 + 700 * n) {
        // One xorshift step. The unsigned 32-bit type drops the bits shifted out at the top, which
        // the sequence depends on.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Just the low eight bits of each state go into the picture.
        bytes.append(char(state & 0xFF));
    }
    // Neither base64 nor the prefix contains a quote or a percent sign, so the text can stand in
    // an SQL literal and pass through arg unchanged.
    return QLatin1String(n % 2 ? "data:image/jpeg;base64," : "data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

// Photos of one garment in fifty (one to three each), and a claim on every garment in the claim state.
void fillPhotosAndClaims(OldTolviaDb &db)
{
    QString photos = QStringLiteral("Case (g + k) % 4");
    // Puts each of the four pictures into the statement once, as a branch of the Case; all photo
    // rows share them. The branches have to cover the remainders 0 to 3, or a photo would get null
    // data.
    for (int n = 0; n < 4; ++n)
        photos += QStringLiteral(" When %1 Then '%2'").arg(n).arg(photoText(n));
    photos += QStringLiteral(" End");
    // The number of photos is 1 + (g / 50) % 3, as / and % are taken from left to right. Reception
    // 62, garment 2 has g = 250, so it gets 1 + 5 % 3 = 3 photos, with pictures 3, 0 and 1.
    // Reception 37, garment 2 has g = 150 and gets one.
    db.Exec(QStringLiteral("Insert Into TB_CUST_RECV_GOOD_IMAGE (CUST_RECV_NO, CUST_RECV_GOOD_SEQ, CUST_RECV_GOOD_IMAGE_SEQ,"
                           " CUST_RECV_GOOD_IMAGE_RAW_DATA, CUST_RECV_GOOD_IMAGE_USE_YN, CUST_RECV_GOOD_IMAGE_REG_DATE,"
                           " CUST_RECV_GOOD_IMAGE_CHG_DATE, CUST_RECV_GOOD_IMAGE_CHG_ID)"
                           " With s(k) As (Values (1), (2), (3)),"
                           " t As (Select a.*, s.k, a.CUST_RECV_NO * 4 + a.CUST_RECV_GOOD_SEQ As g From TB_CUST_RECV_GOOD a Join s"
                           " On s.k <= 1 + (a.CUST_RECV_NO * 4 + a.CUST_RECV_GOOD_SEQ) / 50 % 3"
                           " Where (a.CUST_RECV_NO * 4 + a.CUST_RECV_GOOD_SEQ) % 50 = 0)"
                           " Select CUST_RECV_NO, CUST_RECV_GOOD_SEQ, k, %1, 'Y', CUST_RECV_GOOD_REG_DATE, CUST_RECV_GOOD_REG_DATE, 'kim'"
                           " From t")
                .arg(photos));
    // Takes the state from the stored garments instead of working it out again. fillReceptions
    // gives this state a completion date, so the claim dates are not null. Reception 49, garment 2
    // (g = 198) gets a claim of 10000 + 4 * 5000 = 30000.
    db.Exec(QStringLiteral("Insert Into TB_CUST_RECV_GOOD_CLAIM (CUST_RECV_NO, CUST_RECV_GOOD_SEQ, CUST_RECV_GOOD_CLAIM_CD,"
                           " CUST_RECV_GOOD_CLAIM_SUBJECT, CUST_RECV_GOOD_CLAIM_TEXT, CUST_RECV_GOOD_CLAIM_AMT, CUST_RECV_GOOD_CLAIM_USE_YN,"
                           " CUST_RECV_GOOD_CLAIM_REG_DATE, CUST_RECV_GOOD_CLAIM_CHG_DATE, CUST_RECV_GOOD_CLAIM_CHG_ID)"
                           " Select CUST_RECV_NO, CUST_RECV_GOOD_SEQ, 'C1', '얼룩', '소매 얼룩이 빠지지 않음',"
                           " 10000 + (CUST_RECV_NO % 5) * 5000, 'Y', CUST_RECV_GOOD_CUST_COMPLETE_DATE, CUST_RECV_GOOD_CUST_COMPLETE_DATE,"
                           " 'kim' From TB_CUST_RECV_GOOD Where CUST_RECV_GOOD_CHAIN_IN_OUT_CD = 'S000800101'"));
}

// One payment act per paid reception (four in five) with a line per service line, paid in cash,
// by card, in cash with mileage or from the prepaid balance; a cancellation line for every line
// of a cancelled garment (one in seven cancelling more than the line, so the lines are walked);
// balance top-ups without lines, and acts of nothing.
void fillPayments(OldTolviaDb &db)
{
    // Depends on the reception alone, so all lines of one act are paid the same way: 0 cash, 1
    // card, 2 cash with mileage, 3 prepaid balance.
    const QString kind = QStringLiteral("(a.CUST_RECV_NO % 4)");
    // A template for payments and cancellations: %1 is added to the sequence number, %2 is the
    // payment code, %3 the sign, %4 the kind, %5 extra cash, %6 the date and %7 a further
    // condition, which must begin with a space. Here g is the garment table, not the garment
    // number of the other fills. For kind 2, 100 goes to mileage and the rest to cash, so the
    // parts add up to the line. Integer division truncates towards zero, so a cancellation takes
    // back exactly the mileage that was added.
    const QString lines = QStringLiteral(
        "Insert Into TB_CUST_RECV_PAY_HIST (TIE_PAY_NO, CUST_RECV_PAY_HIST_SEQ, CUST_RECV_NO, CUST_RECV_GOOD_SEQ, CUST_RECV_GOOD_PROC_SEQ,"
        " CUST_RECV_PAY_HIST_PAYMENT_CD, CUST_RECV_PAY_HIST_USE_YN, CUST_RECV_PAY_HIST_CASH_PAY_AMT, CUST_RECV_PAY_HIST_CARD_PAY_AMT,"
        " CUST_RECV_PAY_HIST_WALLET_PAY_AMT, CUST_RECV_PAY_HIST_MILEAGE_PAY_AMT, CUST_RECV_PAY_HIST_VAT_PAY_AMT, CUST_RECV_PAY_HIST_DISC_AMT,"
        " CUST_RECV_PAY_HIST_CASH_MILEAGE_ADD_AMT, CUST_RECV_PAY_HIST_CARD_MILEAGE_ADD_AMT, CUST_RECV_PAY_HIST_PAY_KIND_CD,"
        " CUST_RECV_PAY_HIST_PAY_DATE, CUST_RECV_PAY_HIST_REG_DATE, CUST_RECV_PAY_HIST_REG_ID, CUST_RECV_PAY_HIST_CHG_DATE,"
        " CUST_RECV_PAY_HIST_CHG_ID)"
        " Select a.CUST_RECV_NO, a.CUST_RECV_GOOD_SEQ * 10 + a.CUST_RECV_GOOD_PROC_SEQ + %1, a.CUST_RECV_NO, a.CUST_RECV_GOOD_SEQ,"
        " a.CUST_RECV_GOOD_PROC_SEQ, '%2', Case When (a.CUST_RECV_NO + a.CUST_RECV_GOOD_SEQ) % 300 = 7 Then 'N' Else 'Y' End,"
        " %3 * Case When %4 = 0 Then a.CUST_RECV_GOOD_PROC_RECV_AMT + %5 When %4 = 2 Then a.CUST_RECV_GOOD_PROC_RECV_AMT - 100 Else 0 End,"
        " %3 * Case When %4 = 1 Then a.CUST_RECV_GOOD_PROC_RECV_AMT Else 0 End,"
        " %3 * Case When %4 = 3 Then a.CUST_RECV_GOOD_PROC_RECV_AMT Else 0 End, %3 * Case When %4 = 2 Then 100 Else 0 End,"
        " %3 * a.CUST_RECV_GOOD_PROC_VAT_AMT, 0, Case When %4 In (0, 2) Then %3 * a.CUST_RECV_GOOD_PROC_RECV_AMT / 100 Else 0 End,"
        " Case When %4 = 1 Then %3 * a.CUST_RECV_GOOD_PROC_RECV_AMT / 100 Else 0 End, 'S00130000' || (1 + %4), %6, %6, 'kim', %6,"
        " 'kim' From TB_CUST_RECV_GOOD_PROC a Join TB_CUST_RECV_GOOD g On g.CUST_RECV_NO = a.CUST_RECV_NO"
        " And g.CUST_RECV_GOOD_SEQ = a.CUST_RECV_GOOD_SEQ Where a.CUST_RECV_NO % 5 <> 0%7");
    db.Exec(lines.arg(QStringLiteral("0"), QStringLiteral("S001000001"), QStringLiteral("1"), kind, QStringLiteral("0"),
                      QStringLiteral("a.CUST_RECV_GOOD_PROC_CUST_RECV_DATE"), QString()));
    db.Exec(lines.arg(QStringLiteral("5"), QStringLiteral("S001000002"), QStringLiteral("-1"), kind,
                      QStringLiteral("Case When a.CUST_RECV_NO % 7 = 0 Then 1000 Else 0 End"),
                      QStringLiteral("g.CUST_RECV_GOOD_CUST_CANCEL_DATE"),
                      QStringLiteral(" And g.CUST_RECV_GOOD_CHAIN_IN_OUT_CD = 'S000800004'")));
    // Sums up the payment lines just written, so it must come after them. The payment code keeps
    // cancellations out: the act of reception 224 shows the 3200 paid, not the balance after
    // cancelling. The inner join gives no act to a reception without lines. The act takes the
    // reception's number, which is also the lines' TIE_PAY_NO.
    db.Exec(QStringLiteral(
        "Insert Into TB_CUST_RECV_TIE_PAY_HIST (TIE_PAY_NO, CUST_NO, VAN_HIST_SEQ, CUST_RECV_TIE_PAY_HIST_PAYMENT_CD,"
        " CUST_RECV_TIE_PAY_HIST_USE_YN, CUST_RECV_TIE_PAY_HIST_CASH_PAY_AMT, CUST_RECV_TIE_PAY_HIST_CARD_PAY_AMT,"
        " CUST_RECV_TIE_PAY_HIST_WALLET_PAY_AMT, CUST_RECV_TIE_PAY_HIST_MILEAGE_PAY_AMT, CUST_RECV_TIE_PAY_HIST_ADD_WALLET_AMT,"
        " CUST_RECV_TIE_PAY_HIST_NOT_IN_PAY_AMT, CUST_RECV_TIE_PAY_HIST_NOT_OUT_PAY_AMT, CUST_RECV_TIE_PAY_HIST_DISC_PAY_AMT,"
        " CUST_RECV_TIE_PAY_HIST_VAT_PAY_AMT, CUST_RECV_TIE_PAY_HIST_SCREEN_KIND_CD, CUST_RECV_TIE_PAY_HIST_MILEAGE_YN,"
        " CUST_RECV_TIE_PAY_HIST_PAY_DATE, CUST_RECV_TIE_PAY_HIST_REG_DATE, CUST_RECV_TIE_PAY_HIST_REG_ID,"
        " CUST_RECV_TIE_PAY_HIST_CHG_DATE, CUST_RECV_TIE_PAY_HIST_CHG_ID)"
        " Select r.CUST_RECV_NO, r.CUST_NO, Case When r.CUST_RECV_NO % 4 = 1 Then r.CUST_RECV_NO End, 'S001000001', 'Y',"
        " Sum(p.CUST_RECV_PAY_HIST_CASH_PAY_AMT), Sum(p.CUST_RECV_PAY_HIST_CARD_PAY_AMT), Sum(p.CUST_RECV_PAY_HIST_WALLET_PAY_AMT),"
        " Sum(p.CUST_RECV_PAY_HIST_MILEAGE_PAY_AMT), 0, 0, Case When r.CUST_RECV_NO % 13 = 0 Then 1500 Else 0 End, 0,"
        " Sum(p.CUST_RECV_PAY_HIST_VAT_PAY_AMT), Case When r.CUST_RECV_NO % 50 = 0 Then '' Else 'S00120000' || (1 + r.CUST_RECV_NO % 4) End,"
        " Case When r.CUST_RECV_NO % 2 = 0 Then 'Y' Else 'N' End, r.CUST_RECV_DATE, r.CUST_RECV_DATE, 'kim', r.CUST_RECV_DATE, 'kim'"
        " From TB_CUST_RECV r Join TB_CUST_RECV_PAY_HIST p On p.TIE_PAY_NO = r.CUST_RECV_NO"
        " And p.CUST_RECV_PAY_HIST_PAYMENT_CD = 'S001000001' Group by r.CUST_RECV_NO"));
    // Acts are numbered from Receptions() + 1, above the acts of receptions, which use the
    // reception number. The cash paid and the balance added follow the same test on i % 4 and must
    // stay equal: 50000 each, or both 0 for every fourth row.
    db.Exec(numbers(LargeOldShop::kTopUps)
            + QStringLiteral("Insert Into TB_CUST_RECV_TIE_PAY_HIST (TIE_PAY_NO, CUST_NO, CUST_RECV_TIE_PAY_HIST_PAYMENT_CD,"
                             " CUST_RECV_TIE_PAY_HIST_USE_YN, CUST_RECV_TIE_PAY_HIST_CASH_PAY_AMT, CUST_RECV_TIE_PAY_HIST_CARD_PAY_AMT,"
                             " CUST_RECV_TIE_PAY_HIST_WALLET_PAY_AMT, CUST_RECV_TIE_PAY_HIST_MILEAGE_PAY_AMT,"
                             " CUST_RECV_TIE_PAY_HIST_ADD_WALLET_AMT, CUST_RECV_TIE_PAY_HIST_NOT_IN_PAY_AMT,"
                             " CUST_RECV_TIE_PAY_HIST_NOT_OUT_PAY_AMT, CUST_RECV_TIE_PAY_HIST_DISC_PAY_AMT, CUST_RECV_TIE_PAY_HIST_VAT_PAY_AMT,"
                             " CUST_RECV_TIE_PAY_HIST_SCREEN_KIND_CD, CUST_RECV_TIE_PAY_HIST_MILEAGE_YN, CUST_RECV_TIE_PAY_HIST_PAY_DATE,"
                             " CUST_RECV_TIE_PAY_HIST_REG_DATE, CUST_RECV_TIE_PAY_HIST_REG_ID, CUST_RECV_TIE_PAY_HIST_CHG_DATE,"
                             " CUST_RECV_TIE_PAY_HIST_CHG_ID) Select %1 + i, 1 + i * 17 % %2, 'S001000001',"
                             " Case When i % 10 = 0 Then 'N' Else 'Y' End, Case When i % 4 = 0 Then 0 Else 50000 End, 0, 0, 0,"
                             " Case When i % 4 = 0 Then 0 Else 50000 End, 0, 0, 0, 0, 'S001200004', 'N', %3, %3, 'kim', %3, 'kim' From n")
                  .arg(LargeOldShop::Receptions())
                  .arg(LargeOldShop::kCustomers)
                  .arg(timeText(QStringLiteral("'2022-01-01 11:00:00', '+' || (i % 700) || ' days'"))));
}

void fill(OldTolviaDb &db)
{
    db.MakeAll();
    // One transaction around all the fills; otherwise SQLite would commit after each statement, at
    // the cost of a disk sync.
    db.Exec(QStringLiteral("Begin"));
    db.Insert(QStringLiteral("TB_CHAIN_CONFIG"));
    // The catalogue inserts name no columns, so their values must match the table's columns in
    // number and order. Goods, garments and event rows pick a group with 1 + x % 50, which relies
    // on there being fifty.
    db.Exec(numbers(50) + QStringLiteral("Insert Into TB_GOOD_GROUP Select i, '그룹' || i, 'G009000001', 'img' || i, 'Y', i,"
                                         " '2021-03-04 09:10:11.000', '2021-03-04 09:10:11.000', 'old' From n"));
    db.Exec(numbers(LargeOldShop::kGoods)
            + QStringLiteral("Insert Into TB_GOOD Select i, 1 + i % 50, '상품' || i, 'S00030000' || (1 + i % 3), 'Y', i,"
                             " '2021-03-04 09:10:11.000', '2021-03-04 09:10:11.000', 'old' From n"));
    // Three rows to a good: rows 1 to 3 are the services 1 to 3 of good 1, and row 4 starts good
    // 2. The first price, 3000 + (i % 7) * 500, runs from 3000 to 6000.
    db.Exec(numbers(3 * LargeOldShop::kGoods)
            + QStringLiteral("Insert Into TB_GOOD_PROC Select 1 + (i - 1) / 3, 'S00030000' || (1 + (i - 1) % 3), 3000 + i % 7 * 500,"
                             " 4500, 6000, 2500, 'Y', 'Y', '2021-03-04 09:10:11.000', '2021-03-04 09:10:11.000', 'old' From n"));
    db.Exec(numbers(100) + QStringLiteral("Insert Into TB_TIE_GOOD Select i, '세트' || i, 'Y', i, '2021-03-04 09:10:11.000',"
                                          " '2021-03-04 09:10:11.000', 'old' From n"));
    // Four rows to a set, so 400 rows fill exactly the hundred sets above: rows 1 to 4 belong to
    // set 1 and row 400 to set 100.
    db.Exec(numbers(400) + QStringLiteral("Insert Into TB_TIE_GOOD_PROC Select 1 + (i - 1) / 4, i, 'S000300001', 5000, 7000, 'Y', i,"
                                          " '2021-03-04 09:10:11.000', '2021-03-04 09:10:11.000', 'old' From n"));
    // The service lines pick a repair with 1 + g % 400, so fewer rows here would leave some of
    // them pointing at nothing.
    db.Exec(numbers(400) + QStringLiteral("Insert Into TB_REPAIR Select i, '수선' || i, 'S00030000' || (4 + i % 2), 3000, 4000, 5000,"
                                          " 2000, 'Y', i, '2021-03-04 09:10:11.000', '2021-03-04 09:10:11.000', 'old' From n"));
    // Service lines and the rows below refer to events 1 to 100.
    db.Exec(numbers(100) + QStringLiteral("Insert Into TB_EVENT Select i, '이벤트' || i, 'Y', 'Y', '2021-03-01 00:00:00',"
                                          " '2021-03-31 23:59:59', 'N', 'Y', 'Y', 'Y', 'Y', 'Y', 'N', 10000,"
                                          " '2021-03-04 09:10:11.000', '2021-03-04 09:10:11.000', 'old' From n"));
    // Fifty rows for each event. As 50 divides 100, an event stays within one group: rows 1, 101
    // and 201 all give event 2 and group 2, with goods 2, 102 and 202.
    db.Exec(numbers(5000) + QStringLiteral("Insert Into TB_EVENT_APPLY_GOOD Select 1 + i % 100, 1 + i % 50, 1 + i % 1000,"
                                           " 'S00030000' || (1 + i % 3), 'S00050000' || (1 + i % 2), 10, 'Y',"
                                           " '2021-03-04 09:10:11.000', '2021-03-04 09:10:11.000', 'old',"
                                           " 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000 From n"));
    // Approvals with their numbers; every tenth row cancels the approval before it.
    db.Exec(numbers(LargeOldShop::kVanRows)
            + QStringLiteral("Insert Into TB_VAN_HIST Select 1 + i % 50000, i, 1, Case When i % 10 = 0 Then 'D2' Else 'D1' End,"
                             " '2103' || substr('0' || (1 + (i - (i % 10 = 0)) % 28), -2), '091011',"
                             " 'A' || (i - (i % 10 = 0)), '00', '9410-12**-****-1234', '',"
                             " 9091, 909, 'T1001', '01', '국민카드', '02', '국민발급', '0000', '정상승인', '', 'N', 'N', 'Y', 'Y',"
                             " '2021-03-04 09:10:11.000', '20210304', 'kim', '2021-03-04 09:10:11.000', '20210304', 'kim' From n"));
    // The number is built like the first phone of customers divisible by four, so call 4 comes
    // from 010-1004-1004, the phone of customer 4. Every fiftieth call has a number that matches
    // no such phone. Days stop at 28 to keep the dates valid: call 13 is on 2021-02-14.
    db.Exec(numbers(LargeOldShop::kCalls)
            + QStringLiteral("Insert Into TB_CID_HIST Select i, 1 + i % 50000,"
                             " Case When i % 50 = 0 Then '000-0000' Else '010-' || (1000 + i % 9000) || '-' || (1000 + i % 8999) End,"
                             " '2021-' || substr('0' || (1 + i % 12), -2) || '-' || substr('0' || (1 + i % 28), -2) || ' 09:10:11.000',"
                             " 'Y' From n"));
    // The numbers go up in sixes, leaving gaps. The date uses 6 * i too, so the month is 01 or 07
    // and the day is odd: request 6 is on 2021-07-07, request 12 on 2021-01-13.
    db.Exec(numbers(LargeOldShop::kRequests)
            + QStringLiteral("Insert Into TB_COLLECT_GOOD Select 6 * i, '2021-' || substr('0' || (1 + 6 * i % 12), -2) || '-'"
                             " || substr('0' || (1 + 6 * i % 28), -2) || ' 10:00:00.000', 1 + i % 50000,"
                             " 'S00330000' || (1 + i % 2), 'S00350000' || (1 + i % 3), 'S00340000' || (1 + i % 4),"
                             " '2021-03-05 14:30:15.000', '양복 2벌', '경비실', '2021-03-04 09:10:11.000', 'kim',"
                             " '2021-03-04 09:10:11.000', 'kim', 'Y' From n"));
    fillCustomers(db);
    // Running this later would raise no error by itself: an Insert that selects from an empty
    // table succeeds, and photos, claims and payments would just be missing.
    fillReceptions(db);
    fillPhotosAndClaims(db);
    fillPayments(db);
    for (int i = 0; i < 3; ++i)
        db.Insert(QStringLiteral("TB_SEND_MSG_CONFIG"), {{"SEND_MSG_CONFIG_PHONE_NUMBER", QStringLiteral("02-123-456%1").arg(i)}});
    // 1 + i % 8 stays a single digit, which keeps the code at ten characters.
    for (int i = 1; i <= 20; ++i)
        db.Insert(QStringLiteral("TB_SMS_MESSAGE"), {{"SMS_MESSAGE_NO", i},
                                                     {"SMS_MESSAGE_SEND_TYPE_CD", QStringLiteral("S00250000%1").arg(1 + i % 8)}});
    // Must follow the last insert, as SQLite rolls back a transaction still open when its
    // connection closes.
    db.Exec(QStringLiteral("Commit"));
}

} // namespace

namespace LargeOldShop {

bool Proportional()
{
    const QString size = qEnvironmentVariable("TOLVIA_LARGE_OLD_SHOP_SIZE");
    // Unset and empty mean the same here.
    if (size.isEmpty())
        return false;
    // Any other value stops the run, "Large" included, so a misspelt size is not measured as the
    // ordinary shop.
    if (size != QLatin1String("large"))
        throw std::runtime_error("TOLVIA_LARGE_OLD_SHOP_SIZE is \"large\" or not set");
    return true;
}

int Receptions()
{
    // The large size wins: the number of receptions asked for is then not even read.
    if (Proportional())
        return kLargeReceptions;
    const QString asked = qEnvironmentVariable("TOLVIA_LARGE_OLD_SHOP_RECEPTIONS");
    if (asked.isEmpty())
        return kReceptions;
    bool ok = false;
    const int receptions = asked.toInt(&ok);
    // toInt fails on text such as "20k" and on values too big for an int. Zero has to be refused
    // as well, because fillReceptions divides by this number.
    if (!ok || receptions < 1)
        throw std::runtime_error("TOLVIA_LARGE_OLD_SHOP_RECEPTIONS is not a number of receptions");
    return receptions;
}

QString Path()
{
    // Each size has its own file, so that one is not returned for another. Asking for exactly
    // kReceptions gives the ordinary name.
    const QString name = Proportional()               ? QStringLiteral("large-old-shop-2-large.db3")
                         : Receptions() == kReceptions ? QStringLiteral("large-old-shop-2.db3")
                                                       : QStringLiteral("large-old-shop-2-r%1.db3").arg(Receptions());
    // TOLVIA_LARGE_OLD_SHOP replaces the whole path, and the size then no longer shows in the
    // name. In the default, "/../" drops the last part as cleanPath works on the text alone:
    // /data/a.db3/../b.db3 becomes /data/b.db3.
    const QString path = QDir::cleanPath(
        qEnvironmentVariable("TOLVIA_LARGE_OLD_SHOP", QStringLiteral(TOLVIA_LARGE_SHOP_DEFAULT) + QStringLiteral("/../") + name));
    // The contents are not looked at, so a change to the fills takes effect only once the old file
    // is deleted or the name changes.
    if (QFileInfo::exists(path))
        return QFileInfo(path).absoluteFilePath();
    // SQLite creates a missing file but not a missing directory.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Lies beside the final file, so the rename stays within one directory. A fill that breaks off
    // leaves nothing under the final name.
    const QString partial = path + QStringLiteral(".part");
    {
        // The block ends the life of db before the file is renamed.
        OldTolviaDb db(partial);
        fill(db);
    }
    // QFile::rename does not overwrite, so this also throws when another process has put its file
    // there in the meantime.
    if (!QFile::rename(partial, path))
        throw std::runtime_error("the large older shop cannot be kept");
    return QFileInfo(path).absoluteFilePath();
}

} // namespace LargeOldShop
