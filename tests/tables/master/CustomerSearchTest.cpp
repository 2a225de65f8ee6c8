#include "MasterTablesFixture.h"

#include "StatementTrace.h"

#include "tables/master/uCustomerTable.h"

// A shop of six customers, two receipts and three tagged garments. The receipt tables are
// created here with the columns the search reads, so that the test keeps running once their
// full definitions are in the template.
class CustomerSearch : public MasterTablesTest
{
protected:
    void SetUp() override
    {
        MasterTablesTest::SetUp();
        QueryRunner::Exec(*db, "Create Table If Not Exists Tb_Laundry (Idx INTEGER PRIMARY KEY, Customer_Id integer)");
        QueryRunner::Exec(*db, "Create Table If Not Exists Tb_Laundry_Good (Idx INTEGER PRIMARY KEY, Laundry_Idx integer,"
                               " Tag_No varchar(20), Tag_Brn varchar(10))");
        add("김민수", "01011112222", "서울 강남구");
        add("김미영", "01033334444", "서울 서초구");
        add("이민호", "0212345678", "부산");
        add("박\"따옴'표%", "01055556666", "대구");
        add("최가", "01077778888", "인천");
        add("강감찬", "01099990000", "광주", 9);
        QueryRunner::Exec(*db, "Insert Into Tb_Laundry(Idx, Customer_Id) Values (501, 3), (502, 5)");
        QueryRunner::Exec(*db, "Insert Into Tb_Laundry_Good(Laundry_Idx, Tag_No, Tag_Brn) Values"
                               " (501, '01001', 'A'), (502, '01002', 'B'), (502, '01001', 'C')");
    }
    void add(const QString &name, const QString &phone, const QString &address, int status = 0)
    {
        TDBHashMap map{{"Name", name},       {"Status", status}, {"Customer_Type", 1}, {"Phone_No", phone},
                       {"Address", address}, {"Sms_RecvAgree", 1}, {"Adv_RecvAgree", 1}, {"Discount_Rate", 0.0},
                       {"Customer_Prop", 3}, {"Visit_Count", 0}, {"Mileage", 10}, {"Balance", 100},
                       {"In_Amt", 1000},     {"Out_Amt", 0},     {"Complete_Count", 0}, {"Stay_Count", 0},
                       {"Modify_Id", "admin"}};
        TCustomerTable::Insert(*db, map);
    }
    QList<qint64> ids(TDBHashMap map, bool idSort = true)
    {
        map.Add("Statistic_Ym", "2024-02");
        QList<qint64> found;
        for (const TDBHashMap &row : TCustomerTable::Search(*db, map, idSort))
            found << row.GetInt("Id");
        return found;
    }
};

TEST_F(CustomerSearch, EachKindOfSearchFindsItsCustomers)
{
    struct Case {
        const char *what;
        TDBHashMap map;
        QList<qint64> expected;
    };
    const QList<Case> cases{
        {"nothing but the month", {}, {1, 2, 3, 4, 5, 6}},
        {"name part", {{"Name", "%민%"}}, {1, 3}},
        {"initial consonants", {{"Name", "%ㄱㅁ%"}}, {1, 2}},
        {"syllable then consonant", {{"Name", "%김ㅁ%"}}, {1, 2}},
        {"consonant then syllable", {{"Name", "%ㄱ미%"}}, {2}},
        {"name shorter than the text", {{"Name", "%ㅊㄱㄱ%"}}, {}},
        {"percent only", {{"Name", "%%"}}, {1, 2, 3, 4, 5, 6}},
        {"phone digits", {{"Phone_No", "%5555%"}, {"Tel_No01", "%5555%"}}, {4}},
        {"number", {{"Id", 5}}, {5}},
        {"receipt only", {{"Idx", 501}}, {3}},
        {"receipt or name", {{"Idx", 501}, {"Name", "%최%"}}, {3, 5}},
        {"two tags, any prefix", {{"Tag_No", "\"01001\",\"01002\""}, {"Tag_Brn", QVariant()}}, {3, 5}},
        {"tag with prefix", {{"Tag_No", "\"01001\""}, {"Tag_Brn", "\"A\""}}, {3}},
        // The same keys with another number of tags or prefixes are another statement.
        {"one tag, any prefix", {{"Tag_No", "\"01002\""}, {"Tag_Brn", QVariant()}}, {5}},
        {"the two tags the other way round", {{"Tag_No", "\"01002\",\"01001\""}, {"Tag_Brn", QVariant()}}, {3, 5}},
        {"tag with either prefix", {{"Tag_No", "\"01001\""}, {"Tag_Brn", "\"C\",\"A\""}}, {3, 5}},
        {"name, phone and tag once", {{"Name", "%최%"}, {"Phone_No", "%7777%"}, {"Tag_No", "\"01002\""}}, {5}},
        {"status filter", {{"Name", "%강%"}, {"Status", 0}}, {}},
        {"address", {{"Address", "%서울%"}}, {1, 2}},
        {"star is a character", {{"Name", "%*%"}}, {}},
        {"question mark is a character", {{"Name", "%?%"}}, {}},
        {"bracket is a character", {{"Name", "%[ㄱ]%"}}, {}},
        {"underscore is any character to like only", {{"Name", "%최_%"}}, {5}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ids(c.map), c.expected) << c.what;
}

// The counter searches again and again with one map whose values change: its key list stays,
// and each search binds its own values and names, whatever the search before bound.
TEST_F(CustomerSearch, OneMapSearchedAgainWithOtherValuesFindsEachTimeItsOwn)
{
    TDBHashMap map{{"Name", "%ㄱㅁ%"}, {"Tag_No", "\"01001\",\"01002\""}, {"Tag_Brn", QVariant()}, {"Statistic_Ym", "2024-02"}};
    const auto found = [&] {
        QList<qint64> ids;
        for (const TDBHashMap &row : TCustomerTable::Search(*db, map, true))
            ids << row.GetInt("Id");
        return ids;
    };
    const struct { QVariant name, tags, brns; QList<qint64> expected; } steps[] = {
        {"%ㄱㅁ%", "\"01001\",\"01002\"", QVariant(), {1, 2, 3, 5}},
        {"%최%", "\"01001\"", "\"A\"", {3, 5}},
        {"%없음%", "\"01002\"", QVariant(), {5}},
        {"%없음%", "\"01001\",\"01002\"", "\"B\"", {5}},
        {"%ㄱㅁ%", "\"01001\",\"01002\"", QVariant(), {1, 2, 3, 5}},
    };
    const auto keys = map.KeyList();
    for (const auto &step : steps) {
        map.Add("Name", step.name);
        map.Add("Tag_No", step.tags);
        map.Add("Tag_Brn", step.brns);
        ASSERT_EQ(map.KeyList(), keys) << "the values change in place";
        EXPECT_EQ(found(), step.expected) << step.name.toString().toStdString() << " " << step.tags.toString().toStdString();
    }
}

TEST_F(CustomerSearch, QuotesAndPercentInTheTextAreMatchedAsText)
{
    EXPECT_EQ(ids({{"Name", "%\"따옴'%"}}), QList<qint64>{4});
    EXPECT_EQ(ids({{"Name", "%'; Drop Table Tb_Customer; --%"}}), QList<qint64>{});
    EXPECT_EQ(ids({{"Name", "%\\%"}}), QList<qint64>{});
    EXPECT_EQ(ids({{"Tag_No", "\"01001') Or 1=1 --\""}, {"Tag_Brn", QVariant()}}), QList<qint64>{});
    EXPECT_EQ(ids({{"Tag_No", "\"01001\""}, {"Tag_Brn", "\"A' Or '1'='1\""}}), QList<qint64>{});
    EXPECT_EQ(Scalar("Select Count(*) From Tb_Customer"), 6);
}

TEST_F(CustomerSearch, RankJoinAndFilters)
{
    QueryRunner::Exec(*db, "Insert Into Tb_Customer_Rank(Statistic_Ym, Customer_Id, Amt_Rank, Amt_Rank_Rate) Values ('2024-02', 1, 1, 10)");
    QueryRunner::Exec(*db, "Update Tb_Customer Set Last_VisitTime = '2024-02-10 10:00:00' Where Id In (1, 2)");
    const TDBHashMapList rows = TCustomerTable::Search(*db, {{"Statistic_Ym", "2024-02"}, {"Id", 1}}, true);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].GetInt("Amt_Rank"), 1);
    EXPECT_EQ(ids({{"Amt_Rank_Rate", 10}}), QList<qint64>{1});
    EXPECT_EQ(ids({{"Amt_Rank_Rate", 100}}).size(), 6);
    EXPECT_EQ(ids({{"Fr_Visit_Date", "2024-02-01 00:00:00.000"}, {"To_Visit_Date", "2024-02-29 23:59:59.999"}}),
              (QList<qint64>{1, 2}));
    EXPECT_EQ(ids({{"NoVisit_Date", "2024-03-01 00:00:00.000"}}), (QList<qint64>{1, 2}));
    EXPECT_EQ(ids({{"Name", "%김%"}}, false), (QList<qint64>{2, 1})); // by name: 김미영, 김민수
    EXPECT_EQ(ids({{"Limit", 2}, {"Offset", 2}}), (QList<qint64>{3, 4}));
    EXPECT_THROW(TCustomerTable::Search(*db, {{"Name", "%김%"}}, true), std::exception); // no month
    EXPECT_THROW(ids({{"Fr_Visit_Date", "2024-02-01"}}), std::exception);
}

TEST_F(CustomerSearch, StatisticTotalsTheMatches)
{
    TDBHashMapList rows = TCustomerTable::SearchStatistic(*db, {{"Name", "%김%"}});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].GetInt("Total_Count"), 2);
    EXPECT_EQ(rows[0].GetInt("Total_InAmt"), 2000);
    EXPECT_EQ(rows[0].GetInt("Total_Balance"), 200);
    rows = TCustomerTable::SearchStatistic(*db, {{"Name", "%없음%"}});
    EXPECT_EQ(rows[0].GetInt("Total_Count"), 0);
    EXPECT_TRUE(variantText::isNull(rows[0].GetVariant("Total_InAmt")));
    EXPECT_THROW(TCustomerTable::SearchStatistic(*db, {{"Statistic_Ym", "2024-02"}}), std::exception);
}

// A page of a search is a hundred rows, but the statement binds its Limit, so the planner does
// not see it: the plan must still read the matches and sort them, not walk every customer in
// the page's order probing each one (which costs a whole-table walk for a search of few matches).
TEST_F(CustomerSearch, APageOfMatchesIsReadFromTheMatchesWhateverItsOrder)
{
    for (const bool idSort : {true, false}) {
        const std::string sql = StatementTrace::LastTextOf([idSort](TDBConnection &k) {
            TCustomerTable::Search(k, {{"Phone_No", "%4567%"}, {"Tel_No01", "%4567%"}, {"Statistic_Ym", "2024-02"},
                                       {"Limit", 100}, {"Offset", 0}}, idSort);
        });
        ASSERT_NE(sql.find(":Limit"), std::string::npos) << sql;
        const QString plan = StatementTrace::PlanOf(sql) + u'\n';
        EXPECT_TRUE(plan.contains(QLatin1String("SCAN b\n"))) << idSort << "\n" << plan.toStdString();
        EXPECT_FALSE(plan.contains(QLatin1String("SCAN a"))) << idSort << "\n" << plan.toStdString();
    }
}

// A pattern bound straight to Like or Glob makes SQLite compile the statement again on the next
// step whenever the value changes: the main window's search, whatever the clerk types, must run
// its one prepared statement.
TEST_F(CustomerSearch, AHundredSearchesOfDifferentTextsPrepareOneStatement)
{
    const QStringList texts{"김", "ㄱㅁ", "김ㅁ", "민수", "%", "01012", "5555", "서울", "*?[", "ㅊㄱㄱ"};
    int searches = 0;
    const int prepares = StatementTrace::PreparesOf([&](TDBConnection &k) {
        for (int i = 0; i < 100; ++i) {
            const QString text = u'%' + texts[i % texts.size()] + QString(i / texts.size(), u'가') + u'%';
            TCustomerTable::Search(k, {{"Name", text}, {"Phone_No", text}, {"Address", text}, {"Statistic_Ym", "2024-02"},
                                       {"Limit", 100}, {"Offset", 0}}, false);
            ++searches;
        }
    });
    EXPECT_EQ(searches, 100);
    EXPECT_EQ(prepares, 1);
}

// The search boxes take a hundred characters; a longer text (pasted, or from a caller of its
// own) is cut to that, so that neither one condition per character nor a long pattern reaches
// SQLite's limits.
TEST_F(CustomerSearch, ATextLongerThanAnyBoxIsCutToTheLongestTheSearchUses)
{
    add(QString(100, u'가'), "01012340000", "수원");
    struct Case {
        const char *what;
        QString text;
        QList<qint64> expected;
        qint64 totalCount; // the totals know no initial-consonant match
    };
    const QList<Case> cases{
        {"1,010 initials", QString(1010, u'ㄱ'), {7}, 0},
        {"a thousand syllables beyond a name", "김민수" + QString(1007, u'가'), {}, 0},
        {"20,000 syllables", QString(20000, u'가'), {7}, 1},
        {"the longest name and more", QString(1010, u'가'), {7}, 1},
    };
    for (const Case &c : cases) {
        const QString like = u'%' + c.text + u'%';
        EXPECT_EQ(ids({{"Name", like}, {"Phone_No", like}, {"Address", like}}), c.expected) << c.what;
        const TDBHashMapList totals = TCustomerTable::SearchStatistic(*db, {{"Name", like}, {"Address", like}});
        ASSERT_EQ(totals.size(), 1) << c.what;
        EXPECT_EQ(totals[0].GetInt("Total_Count"), c.totalCount) << c.what;
    }
}
