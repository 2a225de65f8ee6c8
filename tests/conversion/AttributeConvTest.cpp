/*
 * Tests the conversion steps that bring brands, patterns, remarks, colours, tag colours and hot
 * keys from the older product's file into the shop's tables. A test puts rows into the older file
 * through old, runs a step, and then compares the new table, the journal in Tb_SyncData and the
 * alerts the presenter collected. The later tests use these small steps to pin down behaviour
 * around a step: rollback, repeated runs, a missing or foreign older file, and letting go of that
 * file afterwards.
 */
#include "ConvFixture.h"

#include "conversion/uTolviaConv.h"
#include "foundation/uSyncDataTable.h"

#include <QFileInfo>

namespace {

class AttributeConv : public ConvTest
{
protected:
    void SetUp() override
    {
        ConvTest::SetUp();
        // The tests compare exact row counts without clearing first, so they rely on the older
        // lists being empty after this call.
        old.MakeAll();
    }
};

// The three lists of the same shape: number, name, order and times.
struct SortedListCase
{
    bool (*routine)();
    // The prefix is the start of the older column names: "GOOD_BRAND" with "_NO" gives
    // GOOD_BRAND_NO. The tests build their older rows from it.
    const char *oldTable, *prefix, *target, *nameColumn;
    // A reference, because the table below is filled during static initialisation, when a value to
    // be copied might not be constructed yet.
    const QString &tableDiv;
};

// The first two tests loop over this table, so a further list of the same shape is covered by
// adding a row.
const SortedListCase kSortedLists[] = {
    {&TTolviaConv::Brand, "TB_GOOD_BRAND", "GOOD_BRAND", "Tb_Brand", "Brand_Name", TableDiv::Brand},
    {&TTolviaConv::Pattern, "TB_GOOD_PATTERN", "GOOD_PATTERN", "Tb_Pattern", "Pattern_Name", TableDiv::Pattern},
    {&TTolviaConv::Remark, "TB_GOOD_REMARK", "GOOD_REMARK", "Tb_Remark", "Remark_Name", TableDiv::Remark},
};

} // namespace

TEST_F(AttributeConv, SortedListsTakeTheActiveRowsWithTheirNumbersAndOrder)
{
    for (const SortedListCase &c : kSortedLists) {
        SCOPED_TRACE(c.target);
        const QString p = QString::fromLatin1(c.prefix);
        // This row is there before the step. It must be gone afterwards, since the step replaces
        // the whole table and does not add to it.
        Exec(QStringLiteral("Insert Into %1 (Idx, %2, Status, Sort_Seq) Values (90, 'before', 9, 1)").arg(c.target, c.nameColumn));
        // Number 7 has order 1 and number 3 has order 2, so a step that mixed up number and order
        // would be noticed.
        old.Insert(c.oldTable, {{p + "_NO", 7}, {p + "_NAME", "나중"}, {p + "_ORDER_NO", 1}});
        old.Insert(c.oldTable, {{p + "_NO", 3}, {p + "_NAME", "먼저"}, {p + "_ORDER_NO", 2}, {p + "_REG_DATE", QVariant()}});
        old.Insert(c.oldTable, {{p + "_NO", 5}, {p + "_NAME", "폐기"}, {p + "_USE_YN", "N"}});
        // The use flag is compared exactly: a small "y" counts as not in use, so only numbers 3
        // and 7 come over.
        old.Insert(c.oldTable, {{p + "_NO", 6}, {p + "_NAME", "소문자"}, {p + "_USE_YN", "y"}});
        ASSERT_TRUE(c.routine());
        const TDBHashMapList rows =
            Rows(QStringLiteral("Select * From %1 Order by Idx").arg(c.target));
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[0].GetInt("Idx"), 3);
        EXPECT_EQ(rows[0].GetString(c.nameColumn), "먼저");
        EXPECT_EQ(rows[0].GetInt("Sort_Seq"), 2);
        EXPECT_EQ(rows[0].GetInt("Status"), 0);
        EXPECT_EQ(rows[0].GetString("Reg_Time"), ""); // a null date stays empty, not "now"
        // The change time and "old" are not set above; they are what old.Insert gives a row by
        // default.
        EXPECT_EQ(rows[0].GetString("Modify_Time"), "2021-03-04 09:10:11.000");
        EXPECT_EQ(rows[0].GetString("Modify_Id"), "old");
        EXPECT_EQ(rows[1].GetInt("Idx"), 7);
        EXPECT_EQ(rows[1].GetString("Reg_Time"), "2021-03-04 09:10:11.000");
        // Journal: the delete, then one insert per row.
        EXPECT_EQ(Journal(c.tableDiv, JobCode::Delete), 1);
        EXPECT_EQ(Journal(c.tableDiv, JobCode::Insert), 2);
    }
}

TEST_F(AttributeConv, ANullTextOrNumberFailsTheStepAndKeepsTheTable)
{
    // Besides nulls, a word where a number belongs and an empty number must fail too, and not turn
    // into 0.
    const struct {
        const char *suffix;
        QVariant value;
    } cases[] = {{"_NAME", QVariant()}, {"_CHG_ID", QVariant()}, {"_ORDER_NO", QVariant()}, {"_ORDER_NO", "둘"}, {"_NO", ""}};
    for (const SortedListCase &list : kSortedLists) {
        const QString p = QString::fromLatin1(list.prefix);
        Exec(QStringLiteral("Insert Into %1 (Idx, %2, Status, Sort_Seq) Values (90, 'before', 0, 1)").arg(list.target, list.nameColumn));
        // Taken once for the whole list, after the 'before' row is in: none of the failing runs
        // may add to it.
        const int journal = Count("Tb_SyncData");
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(list.target) + c.suffix);
            old.Clear(list.oldTable);
            // A good row goes in along with the bad one. If a step wrote rows as it went and did
            // not roll back, this row would be left in the target.
            old.Insert(list.oldTable, {{p + "_NO", 1}});
            // In the "_NO" case the list names the same key twice; the later entry wins, so the
            // number is the empty text and not 2.
            old.Insert(list.oldTable, {{p + "_NO", 2}, {p + c.suffix, c.value}});
            presenter.alerts.clear();
            EXPECT_FALSE(list.routine());
            EXPECT_TRUE(FailedWithCode1());
            const TDBHashMapList rows = Rows(QStringLiteral("Select * From %1").arg(list.target));
            ASSERT_EQ(rows.size(), 1);
            EXPECT_EQ(rows[0].GetString(list.nameColumn), "before");
            EXPECT_EQ(Count("Tb_SyncData"), journal);
        }
    }
    // The colours fail alike on a null colour text.
    const int colours = Count("Tb_Color") + Count("Tb_Tag_Color");
    old.Insert("TB_GOOD_COLOR", {{"GOOD_COLOR_RGB", QVariant()}});
    old.Insert("TB_CHAIN_ADMIN_TAG_COLOR", {{"CHAIN_ADMIN_TAG_COLOR_RGB", QVariant()}});
    EXPECT_FALSE(TTolviaConv::Color());
    EXPECT_FALSE(TTolviaConv::TagColor());
    EXPECT_EQ(Count("Tb_Color") + Count("Tb_Tag_Color"), colours);
    const QString log = Log();
    // The log must name the step that failed. These are the names as logged, and the brand's
    // differs from its method name by the ending "Conv".
    for (const char *literal : {"TTolviaConv.BrandConv", "TTolviaConv.Pattern", "TTolviaConv.Remark", "TTolviaConv.Color",
                                "TTolviaConv.TagColor"})
        EXPECT_TRUE(log.contains(literal)) << literal;
}

TEST_F(AttributeConv, ColoursTurnFromRedFirstToBlueFirst)
{
    // The text is cut into pairs of digits and the pairs are put in reverse: 12 34 56 becomes 56
    // 34 12. A text of four digits is turned the same way, and an empty one stays empty.
    const struct {
        QVariant rgb;
        const char *stored;
    } cases[] = {{"FF0000", "0000FF"}, {"123456", "563412"}, {"ABCD", "CDAB"}, {"", ""}};
    // Numbers run from 1 in the order of the cases, so reading by Idx puts case i at row i.
    int no = 0;
    for (const auto &c : cases) {
        ++no;
        old.Insert("TB_GOOD_COLOR", {{"GOOD_COLOR_NO", no}, {"GOOD_COLOR_RGB", c.rgb}});
        old.Insert("TB_CHAIN_ADMIN_TAG_COLOR", {{"CHAIN_ADMIN_TAG_COLOR_NO", no}, {"CHAIN_ADMIN_TAG_COLOR_RGB", c.rgb},
                                                // tag colours come whatever their state
                                                {"CHAIN_ADMIN_TAG_COLOR_USE_YN", "N"}});
    }
    ASSERT_TRUE(TTolviaConv::Color());
    ASSERT_TRUE(TTolviaConv::TagColor());
    for (const char *table : {"Tb_Color", "Tb_Tag_Color"}) {
        const TDBHashMapList rows = Rows(QStringLiteral("Select * From %1 Order by Idx").arg(table));
        ASSERT_EQ(rows.size(), std::size(cases)) << table;
        for (size_t i = 0; i < std::size(cases); ++i)
            EXPECT_EQ(rows[int(i)].GetString("Color"), cases[i].stored) << table << " " << i;
    }
    EXPECT_EQ(Rows("Select Color_Name From Tb_Color Where Idx = 1").value(0).GetString("Color_Name"), "빨강");
}

TEST_F(AttributeConv, HotKeysTakeTheirSlotsAndTheTimeOfTheConversion)
{
    // Slot 2 is inserted before slot 1, so the slots must come from the order number and not from
    // the order of insertion.
    old.Insert("TB_HOT_KEY", {{"HOT_KEY_ORDER_NO", 2}, {"HOT_KEY_TEXT", "보풀"}, {"HOT_KEY_REG_ID", "kim"}});
    old.Insert("TB_HOT_KEY", {{"HOT_KEY_ORDER_NO", 1}, {"HOT_KEY_TEXT", "얼룩"}});
    old.Insert("TB_HOT_KEY", {{"HOT_KEY_ORDER_NO", 3}, {"HOT_KEY_USE_YN", "N"}});
    ASSERT_TRUE(TTolviaConv::HotKey());
    const TDBHashMapList rows = Rows("Select * From Tb_HotKey Order by Slot_No");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].GetString("Slot_Text"), "얼룩");
    EXPECT_EQ(rows[1].GetString("Slot_Text"), "보풀");
    EXPECT_EQ(rows[1].GetString("Reg_Id"), "kim");
    // The registration date is the day of the run, where the lists above keep the older row's
    // date. Only the day is compared, as the exact time is not known.
    EXPECT_TRUE(rows[0].GetString("Reg_Time").startsWith(QDate::currentDate().toString("yyyy-MM-dd")));
    EXPECT_EQ(Journal(TableDiv::HotKey, JobCode::Insert), 2);
}

TEST_F(AttributeConv, ACollisionHalfwayRollsBackEveryRowOfTheStep)
{
    Exec("Insert Into Tb_HotKey (Slot_No, Slot_Text) Values (9, 'before')");
    const int journal = Count("Tb_SyncData");
    // Both rows ask for slot 1, so the second insert collides after the delete and the first
    // insert. The 'before' row comes back only if both of those are undone.
    old.Insert("TB_HOT_KEY", {{"HOT_KEY_ORDER_NO", 1}, {"HOT_KEY_TEXT", "a"}});
    old.Insert("TB_HOT_KEY", {{"HOT_KEY_ORDER_NO", 1}, {"HOT_KEY_TEXT", "b"}});
    EXPECT_FALSE(TTolviaConv::HotKey());
    EXPECT_TRUE(FailedWithCode1());
    const TDBHashMapList rows = Rows("Select * From Tb_HotKey");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].GetString("Slot_Text"), "before");
    EXPECT_EQ(Count("Tb_SyncData"), journal);
}

TEST_F(AttributeConv, RunningAStepTwiceGivesTheSameRowsAndJournalsBothRuns)
{
    old.Insert("TB_GOOD_BRAND", {{"GOOD_BRAND_NO", 1}});
    old.Insert("TB_GOOD_BRAND", {{"GOOD_BRAND_NO", 2}});
    ASSERT_TRUE(TTolviaConv::Brand());
    ASSERT_TRUE(TTolviaConv::Brand());
    EXPECT_EQ(Count("Tb_Brand"), 2);
    // Two runs journal two deletes, the first one although the table was still empty, and two
    // times two inserts.
    EXPECT_EQ(Journal(TableDiv::Brand, JobCode::Delete), 2);
    EXPECT_EQ(Journal(TableDiv::Brand, JobCode::Insert), 4);
}

TEST_F(AttributeConv, AnOlderFileThatIsNotThereIsSaidInWordsAndTouchesNothing)
{
    Exec("Insert Into Tb_Brand (Idx, Brand_Name, Status, Sort_Seq) Values (90, 'before', 0, 1)");
    // The cases are no path, a missing file, a folder and a text file. A folder is reported in the
    // same words as a missing file.
    const struct {
        QString path;
        const char *says;
    } cases[] = {{QString(), "설정되지 않았습니다"},
                 {shop.path("data/missing.db3"), "찾을 수 없습니다"},
                 {shop.path("data"), "찾을 수 없습니다"},
                 {shop.path("data/notes.txt"), "데이터베이스 파일이 아닙니다"}};
    QFile notes(shop.path("data/notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("not a database at all");
    notes.close();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.says);
        gSystemConfig.TolviaDatabase = c.path;
        presenter.alerts.clear();
        EXPECT_FALSE(TTolviaConv::Brand());
        // Exactly one alert: the user is told once and not again by a later stage of the step.
        ASSERT_EQ(presenter.alerts.size(), 1);
        EXPECT_TRUE(presenter.alerts[0].contains(QString::fromUtf8(c.says))) << presenter.alerts[0].toStdString();
        EXPECT_EQ(Count("Tb_Brand"), 1);
    }
    // SQLite would have made the missing file into an empty database.
    EXPECT_FALSE(QFileInfo::exists(shop.path("data/missing.db3")));
    EXPECT_EQ(Count("Tb_SyncData"), 0);
}

TEST_F(AttributeConv, TheOlderFileIsAttachedOnlyForTheRead)
{
    old.Insert("TB_GOOD_BRAND");
    ASSERT_TRUE(TTolviaConv::Brand());
    // A second attach on a fresh connection works, and no connection kept it attached.
    TDBConnection c;
    c.DBOpen();
    // In SQLite an attached file belongs to one connection. The query throws because this
    // connection knows no database named OldDatabase.
    EXPECT_THROW(QueryRunner::Rows(c, "Select * From OldDatabase.TB_GOOD_BRAND"), std::exception);
}

TEST_F(AttributeConv, InConversionModeATextLongerThanItsColumnIsCut)
{
    gSystemConfig.DataConv = true;
    // The 120 characters are cut to 100. Each one takes three bytes in UTF-8, so the limit counts
    // characters and not bytes.
    old.Insert("TB_GOOD_BRAND", {{"GOOD_BRAND_NAME", QString(120, u'가')}});
    ASSERT_TRUE(TTolviaConv::Brand());
    EXPECT_EQ(Rows("Select Brand_Name From Tb_Brand").value(0).GetString("Brand_Name"), QString(100, u'가'));
    // The setting is global, so it is put back for the code that runs after this test.
    gSystemConfig.DataConv = false;
}

// A shop file of this system (or any other SQLite file without the older product's TB_ tables)
// given as the older file: the batch and each step refuse it with words that say what was
// expected, before anything is written.
TEST_F(AttributeConv, ASQLiteFileThatIsNotAnOlderProductsFileIsRefusedBeforeAnyWrite)
{
    Exec("Insert Into Tb_Brand (Idx, Brand_Name, Status, Sort_Seq) Values (90, 'before', 0, 1)");
    const QString shopFile = shop.path("data/other-shop.db3");
    // The copy is a valid SQLite database with this system's own tables, so opening it works and
    // only a look at its tables can refuse it.
    ASSERT_TRUE(QFile::copy(shop.path("template/init.tolvia.db3"), shopFile));
    gSystemConfig.TolviaDatabase = shopFile;
    const int users = Count("Tb_User");
    EXPECT_FALSE(ConvertAll());
    // The whole batch gives a single alert, not one for each step it would have run.
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_TRUE(presenter.alerts[0].contains(QStringLiteral("이전 톨비아 제품의 데이터베이스 파일이 아닙니다")))
        << presenter.alerts[0].toStdString();
    EXPECT_TRUE(presenter.alerts[0].contains(QStringLiteral("TB_CHAIN_CONFIG"))) << presenter.alerts[0].toStdString();
    EXPECT_FALSE(presenter.alerts[0].contains(QStringLiteral("[Code : 1]")));
    // Steps called on their own must refuse the file as well, not only the batch.
    for (bool (*step)() : {&TTolviaConv::User, &TTolviaConv::Customer, &TTolviaConv::Laudry, &TTolviaConv::VanLog, &SafeBoxStartConv}) {
        presenter.alerts.clear();
        EXPECT_FALSE(step());
        ASSERT_EQ(presenter.alerts.size(), 1);
        EXPECT_TRUE(presenter.alerts[0].contains(QStringLiteral("데이터베이스 파일이 아닙니다")));
    }
    // Group_Concat joins all names into one text, so this one comparison shows both that the row
    // is unchanged and that no other row was added.
    EXPECT_EQ(Scalar("Select Group_Concat(Brand_Name) From Tb_Brand").toString(), "before");
    EXPECT_EQ(Count("Tb_User"), users);
    EXPECT_EQ(Count("Tb_User_Backup"), 0);
    EXPECT_EQ(Count("Tb_SyncData"), 0);
    // The other file got no work table of the conversion.
    TDBConnection c;
    c.DBOpen();
    // The refused file is attached under a name of its own so that its table list can be searched.
    QueryRunner::Exec(c, " Attach Database :Path As Other", {{"Path", shopFile}});
    EXPECT_EQ(QueryRunner::Scalar(c, "Select Count(*) From Other.sqlite_master Where name = 'Tb_Laundry_Link'").toInt(), 0);
    QueryRunner::Exec(c, " Detach Database Other");
}
