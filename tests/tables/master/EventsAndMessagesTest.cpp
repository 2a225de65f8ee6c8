/*
 * Runs the tables for events and their lines, message templates, sender numbers, caller id
 * settings and tags against the fixture's database. As with the customers, a map goes into a table
 * call, and the stored rows and the journal are compared afterwards. The event tests build events
 * with lines and count what a date, weekday or amount finds; the others mostly check how far an
 * Update, Delete or Disable without a key reaches. Steps that belong together, such as replacing
 * the one settings row, run inside a single write transaction.
 */
#include "MasterTablesFixture.h"

#include "foundation/uSyncDataTable.h"
#include "foundation/uWriteTransaction.h"
#include "tables/master/uCidInfoTable.h"
#include "tables/master/uEventDetailTable.h"
#include "tables/master/uEventTable.h"
#include "tables/master/uMsgConfigTable.h"
#include "tables/master/uMsgTemplateTable.h"
#include "tables/master/uTagInfoTable.h"

class EventsAndMessages : public MasterTablesTest
{
protected:
    // Status 0 is an event in use and 9 one that is not. The minimum is a QVariant so that a null
    // can be stored, which the search treats differently from 0. Every weekday but Monday is fixed
    // at 1, so Monday alone decides the weekday cases.
    qint64 addEvent(const QString &from, const QString &to, int status, QVariant minimum, int monday = 1)
    {
        TDBHashMap map{{"Name", "행사"}, {"Status", status}, {"Start_Date", from}, {"End_Date", to}, {"Sunday", 1},
                       {"Monday", monday}, {"Tuesday", 1}, {"Wednesday", 1}, {"Thursday", 1}, {"Friday", 1},
                       {"Saturday", 1}, {"Service_Code", "00"}, {"Discount_Div", 0}, {"Discount_Rate", 10},
                       {"Minimun_Amount", minimum}, {"Modify_Id", "admin"}};
        TEventTable::Insert(*db, map);
        return map.GetInt("Idx");
    }
    // A line's Discount_Div is 1 by default while its event has 0, so that a joined row shows
    // which of the two a column came from.
    void addLine(qint64 event, int good, const QString &service, int div = 1)
    {
        TDBHashMap map{{"Event_Idx", event}, {"Good_Group_Idx", 1}, {"Good_Idx", good}, {"Service_Code", service},
                       {"Discount_Div", div}, {"Discount_Rate", 20}, {"Modify_Id", "admin"}};
        // The number is padded to two digits, giving DCharge01 to DCharge10; the first is 3000 and
        // the rest are 0.
        for (int i = 1; i <= 10; ++i)
            map.Add(QStringLiteral("DCharge%1").arg(i, 2, 10, QLatin1Char('0')), i == 1 ? 3000 : 0);
        TEventDetailTable::Insert(*db, map);
    }
    // Counts rows, not events: an event appears once for each of its matching lines. Status is set
    // to 0 here, so events with status 9 are left out.
    int found(TDBHashMap map)
    {
        map.Add("Status", 0);
        return int(TEventTable::FindEvent(*db, map).size());
    }
};

TEST_F(EventsAndMessages, FindEventHonoursDayWeekdayAndMinimum)
{
    const qint64 oneDay = addEvent("2024-03-01", "2024-03-01", 0, 10000);
    addLine(oneDay, 1, "00");
    addLine(oneDay, 1, "00");
    const qint64 noMonday = addEvent("2024-01-01", "2024-12-31", 0, QVariant(), 0);
    addLine(noMonday, 1, "00");
    const qint64 ended = addEvent("2024-01-01", "2024-12-31", 9, 0);
    addLine(ended, 1, "00");
    addEvent("2024-01-01", "2024-12-31", 0, 0); // no lines

    const TDBHashMap line{{"Good_Idx", 1}, {"Service_Code", "00"}};
    auto with = [&](std::initializer_list<std::pair<QString, QVariant>> extra) {
        TDBHashMap map = line;
        for (const auto &[k, v] : extra)
            map.Add(k, v);
        return map;
    };
    // The one-day event gives two rows, one for each line, and the event without Mondays gives
    // one. The event with status 9 and the one without lines give none. A start and end on the
    // searched day itself count as inside.
    EXPECT_EQ(found(with({{"Search_Date", "2024-03-01"}})), 3);
    EXPECT_EQ(found(with({{"Search_Date", "2024-03-02"}})), 1);
    // The weekday comes from the caller's key and is not worked out from the date: 2024-03-01 is a
    // Friday, yet Monday = 1 drops the event that excludes Mondays.
    EXPECT_EQ(found(with({{"Search_Date", "2024-03-01"}, {"Monday", 1}})), 2);
    EXPECT_EQ(found(with({{"Search_Date", "2024-03-01"}, {"Minimun_Amount", 20000}})), 2); // null minimum never found
    // 5000 is below the 10000 of the one-day event, and the other event has a null minimum, so
    // nothing is left.
    EXPECT_EQ(found(with({{"Search_Date", "2024-03-01"}, {"Minimun_Amount", 5000}})), 0);
    const TDBHashMap row = TEventTable::FindEvent(*db, with({{"Search_Date", "2024-03-01"}, {"Status", 0}})).value(0);
    EXPECT_EQ(row.GetInt("Discount_Div_1"), 1);
    EXPECT_EQ(row.GetInt("Discount_Div"), 0);
    EXPECT_EQ(row.GetInt("DCharge01"), 3000);

    // Count takes events and not lines: the two lines of the one-day event count once, and the
    // event without lines is included. It leaves out status 9 although no Status is passed.
    EXPECT_EQ(TEventTable::Count(*db, {{"Search_Date", "2024-03-01"}}), 3);
    EXPECT_EQ(TEventTable::Count(*db, {{"Search_Date", "2024-03-02"}}), 2);
    EXPECT_EQ(TEventTable::Count(*db, {}), 3);
    const TDBHashMap summary = TEventTable::Summary(*db, {}).value(0);
    EXPECT_EQ(summary.GetInt("Enable_Count"), 3);
    EXPECT_EQ(summary.GetInt("Disable_Count"), 1);
    EXPECT_EQ(summary.GetInt("Total_Count"), 4);
    // One row for each line again, two and one, so the event without lines is missing here while
    // the plain Select below lists all four.
    EXPECT_EQ(TEventTable::SelectWithDetail(*db, {{"Status", 0}}).size(), 3);
    EXPECT_EQ(TEventTable::Select(*db, {}).size(), 4);

    TEventDetailTable::Delete(*db, {{"Event_Idx", oneDay}});
    // Four lines were added and two belonged to the deleted event. The other events keep theirs.
    EXPECT_EQ(TEventDetailTable::Select(*db, {}).size(), 2);
    EXPECT_EQ(LastJournal().tableDiv, TableDiv::EventDetail);
}

TEST_F(EventsAndMessages, EmptyEventTableSummary)
{
    const TDBHashMap summary = TEventTable::Summary(*db, {}).value(0);
    // With no rows the count of events in use is null, as an SQL sum over nothing is, while the
    // total is a plain 0. Readers of the summary have to expect the null.
    EXPECT_TRUE(variantText::isNull(summary.GetVariant("Enable_Count")));
    EXPECT_EQ(summary.GetInt("Total_Count"), 0);
}

TEST_F(EventsAndMessages, EventWithoutDiscountSettingsStoresNullAndRestores)
{
    TDBHashMap map{{"Name", "봄맞이"}, {"Status", 0}, {"Start_Date", "2024-03-01"}, {"End_Date", "2024-03-31"},
                   {"Sunday", 1}, {"Monday", 1}, {"Tuesday", 1}, {"Wednesday", 1}, {"Thursday", 1}, {"Friday", 1},
                   {"Saturday", 1}, {"Modify_Id", "admin"}};
    TEventTable::Insert(*db, map);
    EXPECT_EQ(LastJournal().tableDiv, TableDiv::Event);
    EXPECT_EQ(LastJournal().data.value("Idx").toInt(), 1);
    // Kept before the Delete adds a journal row of its own, which LastJournal would return
    // instead.
    const QJsonObject journalled = LastJournal().data;
    TEventTable::Delete(*db, {});
    TDBHashMap restored;
    TEventTable::JsonToMap(journalled, restored);
    TEventTable::Insert(*db, restored);
    const TDBHashMap row = TEventTable::Select(*db, {{"Idx", 1}}).value(0);
    // The columns left out at first must still be null after the way through the journal's JSON,
    // not an empty text or 0.
    EXPECT_TRUE(variantText::isNull(row.GetVariant("Service_Code")));
    EXPECT_TRUE(variantText::isNull(row.GetVariant("Minimun_Amount")));

    // A restored line that carries a display name restores all the same.
    QJsonObject line{{"Event_Idx", 1}, {"Good_Group_Idx", 1}, {"Good_Idx", 2}, {"Good_Name", "코트"}, {"Service_Code", "00"},
                     {"Discount_Div", 0}, {"Discount_Rate", 5}, {"Modify_Id", "admin"}};
    for (int i = 1; i <= 10; ++i)
        line.insert(QStringLiteral("DCharge%1").arg(i, 2, 10, QLatin1Char('0')), 0);
    // Empties the map so that no column of the event is carried into the line.
    restored.Clear();
    TEventDetailTable::JsonToMap(line, restored);
    TEventDetailTable::Insert(*db, restored);
    EXPECT_EQ(TEventDetailTable::Select(*db, {{"Event_Idx", 1}}).size(), 1);
}

TEST_F(EventsAndMessages, TemplatesAndSenderNumbers)
{
    TMsgTemplateTable::InsertInitialData(*db);
    const TDBHashMapList templates = TMsgTemplateTable::Select(*db, {});
    ASSERT_EQ(templates.size(), 8);
    EXPECT_EQ(templates[0].GetInt("Idx"), 1);
    EXPECT_EQ(templates[7].GetInt("Template_Div"), 8);
    EXPECT_EQ(templates[4].GetString("Message"), "안녕하세요~ 고객님! 항상 저희 OOO 세탁소를 이용해주셔서 감사드립니다.");
    EXPECT_EQ(templates[0].GetString("Subject"), "");
    // Each initial template is journalled as a row of its own, not the set as one.
    EXPECT_EQ(Journal().size(), 8);

    TDBHashMap map{{"Template_Div", 0}, {"Msg_Div", "LMS"}, {"Reserved_Div", 1}, {"Subject", QVariant()},
                   {"Message", "안내"}, {"File_Count", 0}, {"Auto_Send", 0}, {"Modify_Id", "admin"}};
    TMsgTemplateTable::Insert(*db, map);
    EXPECT_EQ(map.GetInt("Idx"), 9);
    EXPECT_TRUE(variantText::isNull(TMsgTemplateTable::Select(*db, {{"Idx", 9}})[0].GetVariant("Subject")));
    // Here a null may replace a stored text.
    map = {{"Idx", 9}, {"Message", QVariant()}, {"Modify_Id", "admin"}};
    TMsgTemplateTable::Update(*db, map);
    EXPECT_TRUE(variantText::isNull(TMsgTemplateTable::Select(*db, {{"Idx", 9}})[0].GetVariant("Message")));
    map = {{"Message", "x"}, {"Modify_Id", "admin"}};
    // An update without Idx throws, so a forgotten key cannot overwrite every template.
    EXPECT_THROW(TMsgTemplateTable::Update(*db, map), std::exception);

    // Makes the given number the one in use. All numbers are set to 9 first and the wanted one to
    // 0 afterwards; the reverse order would switch the new number off again. One transaction holds
    // both steps, so no state without a number in use is committed in between.
    const auto registerNumber = [&](const QString &number) {
        WriteTransaction::Write(*db, [&] {
            TDBHashMap m{{"Status", 9}, {"Modify_Id", "admin"}};
            // Without a Callback_No the update covers every number.
            TMsgConfigTable::Update(*db, m);
            if (TMsgConfigTable::Select(*db, {{"Callback_No", number}}).isEmpty()) {
                m = {{"Status", 0}, {"Callback_No", number}, {"Modify_Id", "admin"}};
                TMsgConfigTable::Insert(*db, m);
            } else {
                // A number registered earlier is taken back into use instead of being inserted a
                // second time.
                m = {{"Status", 0}, {"Callback_No", number}, {"Modify_Id", "admin"}};
                TMsgConfigTable::Update(*db, m);
            }
            return true;
        });
    };
    registerNumber("0212345678");
    registerNumber("0311112222");
    const TDBHashMapList inUse = TMsgConfigTable::Select(*db, {{"Status", 0}});
    ASSERT_EQ(inUse.size(), 1);
    EXPECT_EQ(inUse[0].GetString("Callback_No"), "0311112222");
    // The certification time was not passed, so the insert supplies it.
    EXPECT_TRUE(IsWholeSeconds(inUse[0].GetString("Callback_Cert_Time")));
    map = {{"Modify_Id", "admin"}};
    TMsgConfigTable::Disable(*db, map);
    EXPECT_TRUE(TMsgConfigTable::Select(*db, {{"Status", 0}}).isEmpty());
    EXPECT_EQ(LastJournal().jobCode, JobCode::Update);
}

// Disabling journals each number it turned into a former one, by its key, so that a service
// applying the journal changes those numbers alone.
TEST_F(EventsAndMessages, DisablingJournalsEachNumberItChanged)
{
    // Two numbers in use and a former one, whose old Modify_Time will show whether Disable touched
    // it.
    for (const auto &[number, status] : {std::pair{"0212345678", 0}, std::pair{"0311112222", 0}, std::pair{"0499998888", 9}}) {
        TDBHashMap m{{"Callback_No", number}, {"Status", status}, {"Modify_Id", "admin"}, {"Modify_Time", "2024-01-02 03:04:05"}};
        TMsgConfigTable::Insert(*db, m);
    }
    ClearJournal();
    TDBHashMap map{{"Modify_Id", "kim"}, {"Modify_Time", "2024-06-01 10:00:00.123"}};
    TMsgConfigTable::Disable(*db, map);

    EXPECT_TRUE(TMsgConfigTable::Select(*db, {{"Status", 0}}).isEmpty());
    EXPECT_EQ(TMsgConfigTable::Select(*db, {{"Callback_No", "0499998888"}}).value(0).GetString("Modify_Time"), "2024-01-02 03:04:05");
    const QList<TJournalRow> journal = Journal();
    ASSERT_EQ(journal.size(), 2);
    QStringList numbers;
    for (const TJournalRow &row : journal) {
        EXPECT_EQ(row.tableDiv, TableDiv::MsgSetting);
        EXPECT_EQ(row.jobCode, JobCode::Update);
        // QJsonObject returns its keys sorted, so this compares the exact set: the key of the
        // number and the columns that changed, nothing more.
        EXPECT_EQ(row.data.keys(), (QStringList{"Callback_No", "Modify_Id", "Modify_Time", "Status"}));
        EXPECT_EQ(row.data.value("Status").toInt(-1), 9);
        EXPECT_EQ(row.data.value("Modify_Id").toString(), "kim");
        // The journal keeps the caller's time with its milliseconds.
        EXPECT_EQ(row.data.value("Modify_Time").toString(), "2024-06-01 10:00:00.123");
        numbers << row.data.value("Callback_No").toString();
    }
    EXPECT_EQ(numbers, (QStringList{"0212345678", "0311112222"}));
    ClearJournal();
    TMsgConfigTable::Disable(*db, map);
    EXPECT_TRUE(Journal().isEmpty()) << "no number in use, nothing changed";
}

TEST_F(EventsAndMessages, CallerIdSettingsKeepOneRow)
{
    TCidInfoTable::InsertInitialData(*db);
    const TDBHashMap first = TCidInfoTable::Select(*db, {}).value(0);
    EXPECT_EQ(first.GetInt("Use_Yn"), 0);
    EXPECT_TRUE(variantText::isNull(first.GetVariant("Com_Port")));
    EXPECT_TRUE(HasMilliseconds(first.GetString("Reg_Time")));
    for (const char *port : {"COM3", "COM4"}) {
        WriteTransaction::Write(*db, [&] {
            // The key names no column of the settings, and still the whole table is emptied. That
            // is what keeps a single row: the second round removes COM3 before it inserts COM4.
            TCidInfoTable::Delete(*db, {{"Whatever", 1}});
            TDBHashMap map{{"Use_Yn", 1}, {"Cid_Type", 0}, {"Com_Port", port}, {"Baud_Rate", "9600"},
                           {"Cid_Login_Id", "id"}, {"Cid_Login_Pwd", "pw"}, {"Modify_Id", "admin"}};
            TCidInfoTable::Insert(*db, map);
            return true;
        });
    }
    const TDBHashMapList rows = TCidInfoTable::Select(*db, {});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].GetString("Com_Port"), "COM4");
    EXPECT_EQ(Journal().last().tableDiv, TableDiv::CidInfo);
}

TEST_F(EventsAndMessages, TagSettingsCoverTheWholeTable)
{
    for (int div : {0, 1}) {
        TDBHashMap map{{"Tag_Div", div}, {"Tag_No", "1"}, {"Tag_Color", "FFFFFF"}, {"Modify_Id", "admin"}};
        TTagInfoTable::Insert(*db, map);
    }
    // There is no Tag_Div to choose a row, so both rows get the new number.
    TDBHashMap map{{"Tag_No", "9"}};
    TTagInfoTable::Update(*db, map);
    EXPECT_EQ(Scalar("Select Count(*) From Tb_TagInfo Where Tag_No = '9'"), 2);
    // Modify_Time was added by the update itself. The journal row names no tag row either, so it
    // stands for the whole table, like the update.
    EXPECT_EQ(LastJournal().data.keys(), (QStringList{"Modify_Time", "Tag_No"}));
    // Starts with a row in it, so that the empty list checked below can only have come from the
    // call. The table itself still holds two rows at that point.
    TDBHashMapList kept{TDBHashMap{{"X", 1}}};
    kept = TTagInfoTable::TolviaSelect(*db);
    EXPECT_TRUE(kept.isEmpty());
    TTagInfoTable::Delete(*db, {});
    EXPECT_TRUE(TTagInfoTable::Select(*db, {}).isEmpty());
}
