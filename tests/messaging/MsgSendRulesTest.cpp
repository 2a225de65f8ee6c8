// The rules of the send screen: the byte counter, the checks before a send in their order, the
// per-recipient texts and the recipient list.
#include "FixedClock.h"
#include "TempShop.h"

#include "foundation/uDBConnection.h"
#include "foundation/uParams.h"
#include "messaging/uMsgSendData.h"
#include "tables/master/uCustomerTable.h"
#include "tables/master/uCustomerTypeTable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// A syllable is one QChar but counts as two bytes, so hangul(45) comes to 90 and hangul(1000) to
// 2000.
QString hangul(int syllables)
{
    return QString(syllables, QChar(0xAC00)); // 가
}

// One text put into the editor and what the counter must make of it; count is the byte count after
// any cut, not before.
struct CounterCase
{
    // Also becomes the test's suffix through the name generator, so it may hold just letters,
    // digits and underscores and must be unique in the suite.
    const char *name;
    TMsgKind kind;
    QString text;
    int count;
    bool cut;
    QString kept; // the editor's text afterwards
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CounterCase; without it a failure would print the struct as raw bytes.
void PrintTo(const CounterCase &c, std::ostream *os)
{
    *os << c.name;
}

class ByteCounter : public ::testing::TestWithParam<CounterCase>
{
};

TEST_P(ByteCounter, CountsAndCutsToTheKindsLimit)
{
    const CounterCase c = GetParam();
    const TEditorLength length = MessageLengthCheck(c.text, c.kind);
    EXPECT_EQ(length.Count, c.count);
    // LMS and MMS share the limit of 2000; SMS alone has 90.
    EXPECT_EQ(length.Limit, c.kind == mkSms ? 90 : 2000);
    EXPECT_EQ(length.Cut, c.cut);
    EXPECT_EQ(length.Text, c.kept);
    // The label is built from the result of the check, so a cut text shows the count that was
    // kept: 46 syllables give "90/90 Byte", not 92.
    EXPECT_EQ(ByteCounterText(length), QStringLiteral("%1/%2 Byte").arg(c.count).arg(length.Limit));
}

// The cases sit on the edges of the limits. 46 syllables are 92 bytes and lose one syllable; 89
// letters and a syllable are 91 bytes, and because half a syllable cannot stay, the result is 89
// and not 90. The line break case is 44 + 1 + 45 = 90, and the last one is 2000 + 1.
INSTANTIATE_TEST_SUITE_P(
    MsgRules, ByteCounter,
    ::testing::Values(
        CounterCase{"sms_45_syllables_fill_it", mkSms, hangul(45), 90, false, hangul(45)},
        CounterCase{"sms_46th_syllable_is_cut", mkSms, hangul(46), 90, true, hangul(45)},
        CounterCase{"sms_cut_never_splits_a_syllable", mkSms, QString(89, u'a') + hangul(1), 89, true, QString(89, u'a')},
        CounterCase{"sms_line_break_counts_one", mkSms, QString(44, u'a') + "\n" + QString(45, u'b'), 90, false,
                    QString(44, u'a') + "\n" + QString(45, u'b')},
        CounterCase{"the_hint_counts_nothing", mkSms, QStringLiteral("\r\n발송하실 메세지를 입력해 주세요"), 0, false,
                    QStringLiteral("\r\n발송하실 메세지를 입력해 주세요")},
        CounterCase{"lms_200_bytes_back_to_sms", mkSms, hangul(100), 90, true, hangul(45)},
        CounterCase{"lms_2000_bytes_fill_it", mkLms, hangul(1000), 2000, false, hangul(1000)},
        CounterCase{"mms_over_2000_is_cut", mkMms, hangul(1000) + "x", 2000, true, hangul(1000)}),
    [](const auto &info) { return std::string(info.param.name); });

// A form that passes every check: 10 recipients, SMS at 15 won with 150 won left.
TMsgSendForm passingForm()
{
    TMsgSendForm form;
    form.Text = QStringLiteral("안녕하세요");
    form.Kind = mkSms;
    form.Sender = QStringLiteral("02-555-1234");
    // Price and count below follow from this: 150 / 15 = 10 messages, exactly enough for the 10
    // recipients the checks start with.
    form.Balance.Balance = 150;
    // The message kind is the index into these arrays, so the loop gives all three kinds the same
    // figures and a case can switch Kind without running into the balance check.
    for (int kind = 0; kind < 3; ++kind) {
        form.Balance.Known[size_t(kind)] = true;
        form.Balance.Price[size_t(kind)] = 15;
        // The count is a figure of its own, not worked out from Balance here; cases that need too
        // little balance lower it alone.
        form.Balance.Count[size_t(kind)] = 10;
    }
    return form;
}

// One departure from the passing form and the answer expected for it.
struct CheckCase
{
    const char *name;
    // The recipient count is passed beside the form because SendCheck takes it as a separate
    // argument.
    std::function<void(TMsgSendForm &, int &recipients)> change;
    QString message; // empty: accepted
    // Compared for accepted forms too, where it must be None.
    TSendFocus focus;
};

void PrintTo(const CheckCase &c, std::ostream *os)
{
    *os << c.name;
}

class SendChecks : public ::testing::TestWithParam<CheckCase>
{
};

// The expected messages are compared in full with the answer, so wording, spacing and line breaks
// all have to match those of the send screen.
const QString kNoText = QStringLiteral("발송하실 메세지가 없습니다.\n발송하실 메세지를 입력해 주시기 바랍니다.");
const QString kNoNumbers = QStringLiteral("발송하실 전화번호 목록이 없습니다.\n발송하실 전화번호를 입력해 주시기 바랍니다.");
const QString kNoSender = QStringLiteral("보낸는사람 번호가 없습니다.\n보내는사람 번호를 등록해 주시기 바랍니다.");
const QString kNoImage = QStringLiteral("첨부된 이미지가 없습니다.\n발송하실 이미지를 선택해 주시기 바랍니다.");
const QString kNoTime = QStringLiteral("발송 예약시간을 설정해 주시기 바랍니다");
const QString kPast = QStringLiteral("발송 예약시간이 현재시간 이전입니다.\n발송 예약시간을 미래의 시간으로 설정해 주시기 바랍니다.");

// Starts from a form that passes, applies one case's change and compares the whole answer, so
// whatever is refused comes from that change alone.
TEST_P(SendChecks, TheFirstFailingCheckSpeaks)
{
    const CheckCase c = GetParam();
    TMsgSendForm form = passingForm();
    int recipients = 10;
    c.change(form, recipients);
    // The 30 seconds matter to the reservation cases: 14:05 lies five and a half minutes back and
    // is accepted, 14:04 lies six and a half back and is refused.
    const TSendCheck check = SendCheck(form, recipients, QDateTime(QDate(2024, 3, 10), QTime(14, 10, 30)));
    // An empty expected message stands for acceptance, so Ok and the message cannot disagree.
    EXPECT_EQ(check.Ok, c.message.isEmpty());
    EXPECT_EQ(check.Message, c.message);
    EXPECT_EQ(check.Focus, c.focus);
}

// Several cases break a later check as well, which pins the order: no numbers also lacks a sender,
// no sender is also an MMS without an image, that MMS is also reserved without a time, and the
// past reservation also has a count of 0. The sum in the balance message is price times
// recipients: 15 x 10 = 150 and 35 x 1000 = 35,000. Two blanks as the sender count as none.
INSTANTIATE_TEST_SUITE_P(
    MsgRules, SendChecks,
    ::testing::Values(
        CheckCase{"all_pass", [](TMsgSendForm &, int &) {}, QString(), TSendFocus::None},
        CheckCase{"only_the_hint_is_no_text", [](TMsgSendForm &f, int &) { f.Text = QStringLiteral("\r\n발송하실 메세지를 입력해 주세요 "); },
                  kNoText, TSendFocus::Editor},
        CheckCase{"no_text_comes_before_no_numbers", [](TMsgSendForm &f, int &n) { f.Text.clear(); n = 0; }, kNoText, TSendFocus::Editor},
        CheckCase{"an_mms_may_go_without_text", [](TMsgSendForm &f, int &) { f.Text.clear(); f.Kind = mkMms; f.Images = {"jpg"}; },
                  QString(), TSendFocus::None},
        CheckCase{"no_numbers", [](TMsgSendForm &f, int &n) { n = 0; f.Sender.clear(); }, kNoNumbers, TSendFocus::InputPhone},
        CheckCase{"no_sender", [](TMsgSendForm &f, int &) { f.Sender = QStringLiteral("  "); f.Kind = mkMms; }, kNoSender, TSendFocus::None},
        CheckCase{"mms_without_image", [](TMsgSendForm &f, int &) { f.Kind = mkMms; f.Reserved = true; }, kNoImage, TSendFocus::None},
        CheckCase{"reserved_without_time", [](TMsgSendForm &f, int &) { f.Reserved = true; }, kNoTime, TSendFocus::None},
        CheckCase{"reserved_5_minutes_back_goes", [](TMsgSendForm &f, int &) { f.Reserved = true; f.ReservedText = "2024-03-10 14:05"; },
                  QString(), TSendFocus::None},
        CheckCase{"reserved_6_minutes_back_is_refused",
                  [](TMsgSendForm &f, int &) { f.Reserved = true; f.ReservedText = "2024-03-10 14:04"; f.Balance.Count[mkSms] = 0; },
                  kPast, TSendFocus::None},
        CheckCase{"reserved_ahead_goes", [](TMsgSendForm &f, int &) { f.Reserved = true; f.ReservedText = "2024-03-11 09:00"; },
                  QString(), TSendFocus::None},
        CheckCase{"the_time_is_only_read_with_the_toggle", [](TMsgSendForm &f, int &) { f.ReservedText = "2020-01-01 00:00"; },
                  QString(), TSendFocus::None},
        CheckCase{"balance_for_9_of_10", [](TMsgSendForm &f, int &) { f.Balance.Count[mkSms] = 9; },
                  QStringLiteral("문자발송 잔액이 부족합니다.\n발송에 필요한 포인트는 총 150원이 필요합니다."), TSendFocus::None},
        CheckCase{"balance_of_the_pressed_kind", [](TMsgSendForm &f, int &n) { f.Kind = mkLms; f.Balance.Price[mkLms] = 35; f.Balance.Count[mkLms] = 0; n = 1000; },
                  QStringLiteral("문자발송 잔액이 부족합니다.\n발송에 필요한 포인트는 총 35,000원이 필요합니다."), TSendFocus::None}),
    [](const auto &info) { return std::string(info.param.name); });

// Shared ground for turning a form and a recipient list into the rows that are sent. GoogleTest
// builds a new fixture for each test, so changes to form stay within one test.
class SendRows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The login data is global, so it is set again before each test rather than relied on from
        // an earlier one.
        gLoginInfo.Join_No = QStringLiteral("J-1001");
        gLoginInfo.User_Id = QStringLiteral("kim");
        form = passingForm();
    }
    // Text that is not a JSON object gives an empty object, so a missing row shows up as failed
    // comparisons instead of a crash.
    static QJsonObject object(const QString &json) { return QJsonDocument::fromJson(json.toUtf8()).object(); }
    TempShop shop;
    TMsgSendForm form;
    // Passed in rather than read from a clock, so the dates in the rows can be compared exactly.
    const QDateTime now{QDate(2024, 3, 10), QTime(14, 10)};
};

} // namespace

TEST_F(SendRows, TheSendCountsEachLineBreakAsTwoBytes)
{
    TMsgRecipientList list;
    list.AddInputPhone(QStringLiteral("010-1111-2222"));
    // The editor counts the break as one byte, 44 + 1 + 45 = 90, and lets the text through; the
    // send counts two and arrives at 91, over the SMS limit.
    form.Text = QString(44, u'a') + "\r\n" + QString(45, u'b');
    ASSERT_EQ(MessageLengthCheck(form.Text, mkSms).Count, 90);
    const TSendMsgHistRows made = MakeSendMsgHist(form, list, now);
    EXPECT_TRUE(made.Objects.isEmpty());
    // The row is counted from 0 here, while the message below names the same row as 1.
    EXPECT_EQ(made.TooLongRow, 0);
    EXPECT_EQ(made.Message, QStringLiteral("1 행의 메시지 길이가 너무 큽니다\nSMS는 총 90바이트까지 발송이 가능합니다."));

    // The same 91 bytes are far below the 2000 of an LMS, so the row is made.
    form.Kind = mkLms;
    EXPECT_EQ(MakeSendMsgHist(form, list, now).Objects.size(), 1);
}

TEST_F(SendRows, ANameTooLongForTheTextStopsTheWholeSend)
{
    // "{#고객명}" is 9 bytes: a text of 90 bytes holding it.
    const QString text = QStringLiteral("{#고객명}") + QString(81, u'x');
    // Three signs and three syllables make 9 bytes, and 81 letters fill up to 90. The placeholder
    // is counted as written, so the editor cannot see how long a name will turn out.
    ASSERT_EQ(EditorByteCount(text), 90);
    form.Text = text;
    TMsgRecipientList list;
    // The names replace the 9 bytes of the placeholder by 8, 12 and 2, so just the middle row goes
    // over 90.
    list.AddSendList({TMsgSendList{1, QStringLiteral("가나다라"), QStringLiteral("01011112222")},
                      TMsgSendList{2, QStringLiteral("가나다라마바"), QStringLiteral("01033334444")},
                      TMsgSendList{3, QStringLiteral("가"), QStringLiteral("01055556666")}});
    // 8 + 81 = 89, which fits, though the row still must not be sent once another row is too long.
    EXPECT_EQ(SendByteCount(PreparedMessageText(text, list.Row(0))), 89);
    EXPECT_EQ(SendByteCount(PreparedMessageText(text, list.Row(1))), 93);
    const TSendMsgHistRows made = MakeSendMsgHist(form, list, now);
    // The first and third rows would fit, but one row over the limit leaves nothing to send, so no
    // part of the list goes out ahead of the rest.
    EXPECT_TRUE(made.Objects.isEmpty());
    EXPECT_EQ(made.TooLongRow, 1);
    EXPECT_TRUE(made.Message.startsWith(QStringLiteral("2 행의 메시지 길이가 너무 큽니다"))) << made.Message.toStdString();
}

TEST_F(SendRows, RepeatedNumbersGoOnceAndStillCountForTheBalance)
{
    TMsgRecipientList list;
    for (int i = 0; i < 3; ++i)
        list.AddInputPhone(QStringLiteral("010-1234-5678"));
    // The list itself keeps repeated numbers; they are dropped later, when the rows are made.
    EXPECT_EQ(list.Count(), 3);
    // One message would do for the single number, but the check works with the list's count of 3,
    // so a balance for 2 is refused.
    form.Balance.Count[mkSms] = 2;
    EXPECT_FALSE(SendCheck(form, list.Count(), now).Ok);
    const TSendMsgHistRows made = MakeSendMsgHist(form, list, now);
    ASSERT_EQ(made.Objects.size(), 1);
    // The sequence starts at 1; a missing field would read as 0 and fail here.
    EXPECT_EQ(object(made.Objects[0])["SEND_MSG_HIST_SEQ"].toInt(), 1);
}

TEST_F(SendRows, AReservationIsTheSendTimeAndTheListTimeTheRegistration)
{
    TMsgRecipientList list;
    list.AddInputPhone(QStringLiteral("01012345678"));
    form.Reserved = true;
    // Five minutes before now, so the send time and the registration time differ and cannot be
    // mistaken for each other.
    form.ReservedText = QStringLiteral("2024-03-10 14:05");
    // Both lines hold just the name, so what remains after replacing shows how the CR LF pair
    // itself is written.
    form.Text = QStringLiteral("{#고객명}\r\n{#고객명}");
    const QJsonObject message = object(MakeSendMsgHist(form, list, now).Objects.value(0));
    EXPECT_EQ(message["SEND_MSG_HIST_SEND_DATE"].toString(), "2024-03-10 14:05:00");
    EXPECT_EQ(message["SEND_MSG_HIST_SEND_DT"].toString(), "20240310140500");
    EXPECT_EQ(message["SEND_MSG_HIST_REG_DATE"].toString(), "2024-03-10 14:10:00");
    // A typed number has no name: the text ends with the backslash and n.
    EXPECT_EQ(message["SEND_MSG_HIST_SEND_TEXT"].toString(), "\\n");
    // A typed number belongs to no customer and carries 0 as its customer number.
    EXPECT_EQ(message["CUST_NO"].toInt(), 0);
    EXPECT_EQ(message["SEND_MSG_HIST_ETC1"].toString(), "");
    // The form holds no images, so the flag is N and the list of files stays empty.
    EXPECT_EQ(message["SEND_MSG_HIST_FILE_ATTACH_YN"].toString(), "N");
    EXPECT_TRUE(message["SEND_MSG_FILE"].toArray().isEmpty());
}

// Writes one customer type and three customers, then checks that the type is listed and that the
// search by it leaves out both the customer who did not agree and the one of another type.
TEST_F(SendRows, TheTypeSearchListsTheTypesAndFindsOnlyTheirCustomersWhoAgreed)
{
    qint64 gold = 0;
    {
        TDBConnection connection;
        connection.DBOpen();
        TDBHashMap type{{"Name", "골드"}, {"Discount_Rate", 5}, {"Modify_Id", "kim"}};
        TCustomerTypeTable::Insert(connection, type);
        // The type's key is read back from the map that was handed to Insert; the customers below
        // are tied to it.
        gold = type.GetIntDef("Idx", 0);
        // agreed fills both consent columns, so a customer here has either given both consents or
        // neither.
        const auto addCustomer = [&](const char *name, qint64 typeIdx, int agreed) {
            TDBHashMap map{{"Name", name}, {"Status", 0}, {"Customer_Type", typeIdx}, {"Phone_No", "01012345678"},
                           {"Sms_RecvAgree", agreed}, {"Adv_RecvAgree", agreed}, {"Discount_Rate", 0}, {"Customer_Prop", 0},
                           {"Visit_Count", 0}, {"Mileage", 0}, {"Balance", 0}, {"In_Amt", 0}, {"Out_Amt", 0},
                           {"Complete_Count", 0}, {"Stay_Count", 0}, {"Modify_Id", "kim"}};
            TCustomerTable::Insert(connection, map);
        };
        addCustomer("금손님", gold, 1);
        addCustomer("거절손님", gold, 0);
        // Agrees to messages but has a type number other than gold, so the type condition alone
        // has to keep this customer out.
        addCustomer("보통손님", gold + 1, 1);
    }
    const QList<TMsgCustomerType> types = SelectMsgCustomerTypes();
    // Looked up by key and not by position, so other entries in the list do not disturb the test.
    const auto listed = std::find_if(types.begin(), types.end(), [&](const TMsgCustomerType &type) { return type.Idx == gold; });
    ASSERT_NE(listed, types.end());
    EXPECT_EQ(listed->Name, "골드");

    const TDBHashMapList found = SearchMsgCustomers(scCustomerType, QString(), int(gold), now);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].GetStringDef("Name", ""), "금손님");
}

TEST(RecipientList, KeepsTwentyRowsAndOneEmptyRowAfterTheFilledOnes)
{
    TMsgRecipientList list;
    // Twenty rows are there from the start, all empty; RowCount counts them and Count just the
    // filled ones.
    EXPECT_EQ(list.RowCount(), 20);
    EXPECT_EQ(list.Count(), 0);

    QList<TMsgSendList> handed;
    // The fourth row gets the number "12", which would not pass as a typed number.
    for (int i = 0; i < 25; ++i)
        handed << TMsgSendList{i + 1, QStringLiteral("고객%1").arg(i), i == 3 ? QStringLiteral("12") : QStringLiteral("0101234%1").arg(1000 + i)};
    EXPECT_EQ(list.AddSendList(handed), 25);
    // 25 filled rows and the empty one after them; from 20 filled rows on, the list grows past its
    // minimum.
    EXPECT_EQ(list.RowCount(), 26);
    EXPECT_EQ(list.Count(), 25) << "a caller's row is taken as it comes, even without a valid number";
    EXPECT_EQ(list.Seq(24), 25);
    // The empty last row has no sequence number and gives 0, while filled rows count from 1.
    EXPECT_EQ(list.Seq(25), 0);

    // A refused number returns -1 and adds nothing, which is why the next one still lands in row
    // 25.
    EXPECT_EQ(list.AddInputPhone(QStringLiteral("123456")), -1);
    EXPECT_EQ(list.AddInputPhone(QStringLiteral("02-1234-5678")), 25);
    EXPECT_EQ(list.RowCount(), 27);
    // 0 marks a typed number; rows from a customer search carry 1.
    EXPECT_EQ(list.Row(25).InputDiv, 0);
    // The hyphens are dropped when the number is stored.
    EXPECT_EQ(list.Row(25).Phone, "0212345678");

    TMsgRecipientList one;
    one.AddInputPhone(QStringLiteral("0212345678"));
    one.Delete(0);
    // The deleted row does not shrink the list below its 20 rows.
    EXPECT_EQ(one.RowCount(), 20);
    EXPECT_EQ(one.Count(), 0);
}

TEST(RecipientList, NameSearchesAddUpAndOtherSearchesReplace)
{
    const auto customer = [](int id, const char *name, const char *phone) {
        return TDBHashMap{{"Id", id}, {"Name", name}, {"Phone_No", phone}, {"In_Amt", 1000}, {"Out_Amt", 500}};
    };
    TMsgRecipientList list;
    // The flag chooses adding (true) or replacing (false). The second customer is left out because
    // "1234" is not a valid number.
    list.AddCustomers({customer(1, "김철수", "010-1111-2222"), customer(2, "김영희", "1234")}, true);
    // Customer 1 is already listed and is not added again, so two searches with four hits leave
    // two rows.
    list.AddCustomers({customer(3, "박철수", "010-3333-4444"), customer(1, "김철수", "010-1111-2222")}, true);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Row(0).Name, "김철수");
    EXPECT_EQ(list.Row(1).Name, "박철수");
    // The outstanding amount is the sum of the two amounts: 1000 + 500.
    EXPECT_EQ(list.Row(0).OutstandingAmt, 1500);
    EXPECT_EQ(list.Row(0).InputDiv, 1);

    list.AddCustomers({customer(4, "이순신", "01055556666")}, false);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Row(0).CustomerId, 4);

    TDBHashMap withGoods = customer(5, "최", "01077778888");
    withGoods.Add("Good_Count", 3);
    withGoods.Add("RCharge", 24000);
    withGoods.Add("IAmt", 10000);
    // Replaces the list like a search without the flag, and also takes over the number of goods
    // and the amounts that the message texts can show.
    list.FillSendList({withGoods});
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Row(0).Count, 3);
    EXPECT_EQ(list.Row(0).RCharge, 24000);
    EXPECT_EQ(list.Row(0).IAmt, 10000);
}

TEST(RecipientList, SearchConditionsFollowTheChoice)
{
    const QDateTime now(QDate(2024, 5, 31), QTime(10, 0));
    TDBHashMap longTerm = CustomerSearchParams(scLongTerm, QString(), 2, now);
    // The choice 2 reaches three months back. 31 February does not exist, so 31 May gives the last
    // day of February, the 29th in 2024.
    EXPECT_EQ(longTerm.GetStringDef("Max_Date", ""), "2024-02-29 10:00:00.000");
    EXPECT_FALSE(longTerm.ContainsKey("Min_Date"));
    for (const char *key : {"Status", "Sms_RecvAgree", "Adv_RecvAgree"})
        EXPECT_TRUE(longTerm.ContainsKey(key)) << key;
    EXPECT_EQ(longTerm.GetIntDef("Sms_RecvAgree", 0), 1);
    // The choice 0 reaches one month back, again ending on the month's last day, but as a lower
    // bound where the long-term search sets an upper one.
    EXPECT_EQ(CustomerSearchParams(scVisit, QString(), 0, now).GetStringDef("Min_Date", ""), "2024-04-30 10:00:00.000");
    // Outer blanks are trimmed before the percent signs go on, so the name is searched as a part
    // of the stored one.
    EXPECT_EQ(CustomerSearchParams(scCustomerName, QStringLiteral(" 김 "), 0, now).GetStringDef("Name", ""), "%김%");
    // A type of 0 means no type was chosen, and the condition is left out instead of searching for
    // type 0.
    EXPECT_FALSE(CustomerSearchParams(scCustomerType, QString(), 0, now).ContainsKey("Customer_Type"));
    EXPECT_EQ(CustomerSearchParams(scCustomerType, QString(), 7, now).GetIntDef("Customer_Type", 0), 7);
    // The choice 1 goes 15 days back from 31 May.
    EXPECT_EQ(NotOutListParams(scOutSchedule, 1, QString(), QString(), now.date()).GetStringDef("Out_Schedule_Date", ""), "2024-05-16");
    const TDBHashMap period = NotOutListParams(scComplete, 0, "2024-05-01", "2024-05-31", now.date());
    EXPECT_EQ(period.GetStringDef("Fr_Date", ""), "2024-05-01");
    EXPECT_EQ(period.GetStringDef("To_Date", ""), "2024-05-31");
}

TEST(TileLayout, TilesFillRowsAndANarrowAreaStillHoldsOnePerRow)
{
    // With 10 between tiles and 10 before the first, four tiles end at 716 and a fifth would end
    // at 895, beyond 800.
    EXPECT_EQ(TileColumns(800, 169), 4);
    EXPECT_EQ(TileColumns(150, 169), 1);
    EXPECT_EQ(TileColumns(0, 169), 1);
    int bottom = 0;
    // The steps are tile size plus gap: 169 + 10 takes x from 10 to 189, and 145 + 20 takes y from
    // 20 to 185. The third tile opens the second row.
    const QList<QPoint> two = TilePositions(3, 2, QSize(169, 145), bottom);
    EXPECT_EQ(two, (QList<QPoint>{{10, 20}, {189, 20}, {10, 185}}));
    // The lower edge of the last row, 185 + 145, handed back through the reference argument.
    EXPECT_EQ(bottom, 330);
    const QList<QPoint> single = TilePositions(2, TileColumns(100, 169), QSize(169, 145), bottom);
    EXPECT_EQ(single, (QList<QPoint>{{10, 20}, {10, 185}}));
}
