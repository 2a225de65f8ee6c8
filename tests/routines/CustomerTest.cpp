/*
 * Checks customer search, the active-customer test, the job log and the loading of garment photos
 * against a shop database set up by the fixture. The fixture turns the search columns on, signs a
 * user in and holds the clock at a known time. Search is checked in two layers: first the
 * parameter map made from kind, text and settings, then the ids that come back for stored rows.
 * Failures are provoked by dropping the table a routine reads or writes, and then looked for in
 * the log, the alerts or a thrown exception.
 */
#include "FixedClock.h"
#include "RecordingPresenter.h"
#include "ShopFixture.h"
#include "WaitFor.h"
#include "foundation/uErrorCode.h"
#include "routines/uFunctionCustomer.h"
#include "foundation/uMainWindowTarget.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uSyncDataTable.h"
#include "tables/orders/uLaundryImageTable.h"

#include <QObject>

namespace {

using namespace CustomerSearchKind;

// Kept in the order in which the search map lists these columns, because the expected lists are
// compared position by position.
const QStringList kPhoneKeys = {"Phone_No", "Tel_No01", "Tel_No02", "Tel_No03", "Tel_No04", "Tel_No05"};

// The map as "key=value" texts, Null as "key=null", in the map's order.
QStringList entries(const TDBHashMap &map)
{
    QStringList list;
    for (const QString &key : map.Keys()) {
        const QVariant value = map.GetVariant(key);
        // Null is asked for before the value becomes text, so that a null Tag_Brn and an empty one
        // stay apart: "Tag_Brn=null" against "Tag_Brn=".
        list << key + u'=' + (variantText::isNull(value) ? QStringLiteral("null") : variantText::toText(value));
    }
    return list;
}

// Builds the entries expected of a contains-match, one per column: "Address" with "501" gives
// "Address=%501%".
QStringList likeEntries(const QStringList &keys, const QString &text)
{
    QStringList list;
    for (const QString &key : keys)
        list << key + QStringLiteral("=%") + text + u'%';
    return list;
}

// Stands in for the main window: keeps the window messages it was sent.
class MessageSink : public QObject
{
public:
    bool event(QEvent *event) override
    {
        if (event->type() != TWindowMessageEvent::eventType())
            return QObject::event(event);
        // The cast relies on the type check above. The fields are copied because the event is not
        // the sink's to keep once this method returns.
        const auto *message = static_cast<TWindowMessageEvent *>(event);
        received.append({message->Message, message->WParam, message->LParam});
        return true;
    }
    struct Received
    {
        int message;
        qintptr wParam, lParam;
    };
    QList<Received> received;
};

class Customers : public ShopTest
{
protected:
    // The base set-up goes first, so the settings and the user id assigned here have the last word
    // over anything it does to these globals.
    void SetUp() override
    {
        ShopTest::SetUp();
        gSystemConfig.CustomerNameSearch = 1;
        gSystemConfig.CustomerIdSearch = 1;
        gSystemConfig.PhoneNoSearch = 1;
        gSystemConfig.AddressSearch = 1;
        gLoginInfo.User_Id = QStringLiteral("user1");
    }
    void TearDown() override
    {
        // Tests register a sink that lives on their own stack and is gone by now, so the pointer
        // is cleared before the base class tears down.
        SetMainWindowTarget(nullptr);
        ShopTest::TearDown();
    }
    // Gives the ids in the order the search returned them, so a comparison checks the sorting as
    // well as the hits. Left out, the status is empty and does not filter.
    QList<qint64> found(int kind, const QString &text, const QString &status = {}) const
    {
        TDBHashMapList rows;
        CustomerSearch(kind, text, status, QString(), rows);
        QList<qint64> ids;
        for (const TDBHashMap &row : rows)
            ids << row.GetInt("Id");
        return ids;
    }
    FixedClock clock{QStringLiteral("2024-03-12 10:00:00")};
};

} // namespace

TEST_F(Customers, SearchMapFollowsTheKindAndTheShopsSettings)
{
    // The clock stands in March 2024 and the statistics month is the one before it. The entry
    // closes every expected map, even the one for an empty text.
    const QString month = QStringLiteral("Statistic_Ym=2024-02");
    // The customer number is compared whole, so Id carries no percent signs, unlike the name,
    // phone and address columns.
    const QStringList everyTextColumn = QStringList{"Name=%12345%", "Id=12345"} + likeEntries(kPhoneKeys, "12345")
                                        + likeEntries({"Zip_Address", "Address"}, "12345");
    struct Case
    {
        const char *what;
        int kind;
        QString text;
        QStringList expected;
    };
    // An eight-digit tag is ambiguous: 12012345 splits into branch 12 and 012345, which is tried
    // as the five digits 01234 and as all six, with the branch listed once for each. Shorter tags
    // leave the branch null. Text that is no number becomes Id=0 for a customer number, whereas a
    // receipt number gets no Idx entry unless a positive number is left after one leading letter.
    const QList<Case> cases{
        {"empty text: the month only", All, "", {month}},
        {"five digits in all", All, "12345", everyTextColumn + QStringList{"Tag_No=\"12345\"", "Tag_Brn=null", "Idx=12345", month}},
        {"a name is no tag and no receipt", All, "홍길",
         QStringList{"Name=%홍길%", "Id=0"} + likeEntries(kPhoneKeys, "홍길") + likeEntries({"Zip_Address", "Address"}, "홍길")
             + QStringList{month}},
        {"name", Name, "김", {"Name=%김%", month}},
        {"customer number", Id, "17", {"Id=17", month}},
        {"customer number not a number", Id, "17a", {"Id=0", month}},
        {"phone", Phone, "5678", likeEntries(kPhoneKeys, "5678") + QStringList{month}},
        {"address", Address, "강남", QStringList{"Zip_Address=%강남%", "Address=%강남%", month}},
        {"tag typed with its dash", TagNo, "01-001", {"Tag_No=\"01001\"", "Tag_Brn=null", month}},
        {"tag with a branch prefix", TagNo, "12012345", {"Tag_No=\"01234\",\"012345\"", "Tag_Brn=\"12\",\"12\"", month}},
        {"tag with a letter", TagNo, "A1001", {month}},
        {"receipt with a letter before it", LaundryIdx, "R501", {"Idx=501", month}},
        {"receipt zero", LaundryIdx, "0", {month}},
        {"receipt of letters", LaundryIdx, "RX1", {month}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(entries(CustomerSearchParams(c.kind, c.text, QString(), QString())), c.expected) << c.what;
}

TEST_F(Customers, SearchMapOfAllLeavesOutTheColumnsTheShopTurnedOff)
{
    gSystemConfig.CustomerNameSearch = 0;
    gSystemConfig.CustomerIdSearch = 0;
    gSystemConfig.PhoneNoSearch = 0;
    gSystemConfig.AddressSearch = 1;
    // Only the address columns are left of the text columns, while tag and receipt do not depend
    // on these four settings. The fourth argument "x" comes out as Customer_Type=0; an empty one
    // adds no such entry.
    EXPECT_EQ(entries(CustomerSearchParams(All, "501", "0", "x")),
              QStringList({"Status=0", "Customer_Type=0", "Zip_Address=%501%", "Address=%501%", "Tag_No=\"501\"",
                           "Tag_Brn=null", "Idx=501", "Statistic_Ym=2024-02"}));
    // The ranks of January's search are December's.
    clock.set(QDateTime(QDate(2024, 1, 5), QTime(9, 0)));
    // An empty name adds no Name entry, but the status is still passed on.
    EXPECT_EQ(entries(CustomerSearchParams(Name, "", "9", "")), QStringList({"Status=9", "Statistic_Ym=2023-12"}));
}

TEST_F(Customers, SearchFindsByTextReceiptAndTag)
{
    const qint64 kim = addCustomer("김민수", "010-1111-2222");
    const qint64 lee = addCustomer("이영희", "010-3333-4444");
    // Status 9 keeps this customer out of a search for status "0", but not out of one without a
    // status.
    const qint64 park = addCustomer("박철수", "010-5555-6666", 9);
    const qint64 receipt = addReception(lee, "2024-03-12");
    addGood(receipt, "01005", "2024-03-12");
    const qint64 parkReceipt = addReception(park, "2024-03-12");
    addGood(parkReceipt, "03777", "2024-03-12", {{"Tag_Brn", "12"}});

    // The customers were added as kim, lee, park, so this order can only come from sorting.
    EXPECT_EQ(found(All, ""), QList<qint64>({kim, park, lee})); // by name
    EXPECT_EQ(found(All, "", "0"), QList<qint64>({kim, lee}));
    // Initial consonants are enough: ㄱ and ㅁ begin the first two syllables of 김민수.
    EXPECT_EQ(found(Name, "ㄱㅁ"), QList<qint64>({kim}));
    EXPECT_EQ(found(Phone, "3333"), QList<qint64>({lee}));
    EXPECT_EQ(found(LaundryIdx, "R" + QString::number(receipt)), QList<qint64>({lee}));
    EXPECT_EQ(found(TagNo, "01-005"), QList<qint64>({lee}));
    EXPECT_EQ(found(TagNo, "1203777"), QList<qint64>({})); // seven digits: the number itself
    // Eight digits: prefix 12 with the five-digit number 03777 or the six-digit 037770.
    EXPECT_EQ(found(TagNo, "12037770"), QList<qint64>({park}));
    // With the stored tag now six digits long, the same typed text has to match through its other
    // reading, 037770 instead of 03777.
    QueryRunner::Exec(*db, "Update Tb_Laundry_Good Set Tag_No = '037770' Where Tag_Brn = '12'");
    EXPECT_EQ(found(TagNo, "12037770"), QList<qint64>({park}));
    EXPECT_EQ(found(TagNo, "11037770"), QList<qint64>({})); // another branch

    // With the text columns turned off, all still tries receipt and tag numbers.
    gSystemConfig.CustomerNameSearch = 0;
    gSystemConfig.CustomerIdSearch = 0;
    gSystemConfig.PhoneNoSearch = 0;
    gSystemConfig.AddressSearch = 0;
    EXPECT_EQ(found(All, QString::number(receipt)), QList<qint64>({lee}));
    EXPECT_EQ(found(All, "01005"), QList<qint64>({lee}));
}

TEST_F(Customers, AFailingSearchShowsTheErrorAndGivesNoRows)
{
    RecordingPresenter presenter;
    exec("Drop Table Tb_Customer");
    // The list starts with a row in it, so finding it empty shows that the failed search cleared
    // it and did not just leave it alone.
    TDBHashMapList rows{TDBHashMap{{"Id", 1}}};
    CustomerSearch(All, "김", QString(), QString(), rows);
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_EQ(presenter.alerts, QStringList{gCodes.GetCodeName(ErrorCode::Failed)});
    EXPECT_TRUE(logText().contains("uFunction.CustomerSearch"));
}

TEST_F(Customers, ActiveMeansOnFileAndNotWithdrawn)
{
    const qint64 active = addCustomer("김민수", "01011112222");
    const qint64 withdrawn = addCustomer("이영희", "01033334444", 9);
    EXPECT_TRUE(IsActiveCustomer(active));
    EXPECT_FALSE(IsActiveCustomer(withdrawn));
    // The number after the last customer added belongs to nobody, and an unknown id answers false
    // instead of failing.
    EXPECT_FALSE(IsActiveCustomer(withdrawn + 1));
    exec("Drop Table Tb_Customer");
    // A failed read reaches the caller as an exception. It must not look like "not active", and no
    // alert stands in for it as in CustomerSearch.
    EXPECT_THROW(IsActiveCustomer(active), std::exception);
}

TEST_F(Customers, JobLogIsSavedJournalledAndTellsTheMainWindow)
{
    MessageSink mainWindow;
    SetMainWindowTarget(&mainWindow);
    const qint64 customer = addCustomer("김민수", "01011112222");
    // Empties the journal after the customer is added, so that the single entry expected below can
    // only come from saving the job log.
    exec("Delete From Tb_SyncData");

    SaveCustomerJobLog(customer, "2024-03-12", 2);
    const TDBHashMapList rows = QueryRunner::Rows(*db, "Select * From Tb_Customer_Job_Log");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].GetInt("Customer_Id"), customer);
    EXPECT_EQ(rows[0].GetInt("Job_Div"), 2);
    EXPECT_EQ(rows[0].GetString("Job_Date"), "2024-03-12");
    EXPECT_EQ(rows[0].GetString("Reg_Id"), "user1");
    EXPECT_EQ(journal(), QStringList{TableDiv::CustomerJobLog + "/00"});
    // The message may arrive only once the event loop runs, hence the wait. It is an ASSERT
    // because the lines below read the first element, which an empty list does not have.
    ASSERT_TRUE(WaitFor([&] { return !mainWindow.received.isEmpty(); }));
    EXPECT_EQ(mainWindow.received[0].message, 0x410);
    EXPECT_EQ(mainWindow.received[0].wParam, 0);
    EXPECT_EQ(mainWindow.received[0].lParam, 0);

    // The same job again that day moves to the top of the history instead of doubling.
    SaveCustomerJobLog(customer, "2024-03-12", 2);
    // Customer, date and job are the same as before, so there is still one row, yet the second
    // save is announced again and brings the messages to two.
    EXPECT_EQ(QueryRunner::Rows(*db, "Select * From Tb_Customer_Job_Log").size(), 1);
    EXPECT_TRUE(WaitFor([&] { return mainWindow.received.size() == 2; }));
}

TEST_F(Customers, AJobLogThatCannotBeSavedIsLoggedAndNotAnnounced)
{
    MessageSink mainWindow;
    SetMainWindowTarget(&mainWindow);
    exec("Drop Table Tb_Customer_Job_Log");
    SaveCustomerJobLog(1, "2024-03-12", 0);
    EXPECT_TRUE(logText().contains("uFunction.SaveCustomerJobLog"));
    // Delivers whatever might have been queued; without this pass an empty list would prove
    // nothing.
    QCoreApplication::processEvents();
    EXPECT_TRUE(mainWindow.received.isEmpty());

    // Without a main window (it closed) a saved row is simply not announced.
    SetMainWindowTarget(nullptr);
    // The dropped table comes back empty, so the one row counted below belongs to the save that
    // follows.
    exec("Create Table Tb_Customer_Job_Log (Idx INTEGER PRIMARY KEY, Customer_Id, Job_Div, Job_Date, Reg_Time, Reg_Id)");
    SaveCustomerJobLog(1, "2024-03-12", 0);
    EXPECT_EQ(QueryRunner::Rows(*db, "Select * From Tb_Customer_Job_Log").size(), 1);
}

TEST_F(Customers, GarmentPhotosComeFromTheirImageRow)
{
    TDBHashMap map{{"Laundry_Good_Idx", 3}, {"Image_Data01", "FFD8AA"}, {"Image_Data02", QVariant()},
                   {"Image_Data03", "FFD8CC"}, {"Modify_Id", "admin"}};
    // The insert writes the new row's key into the map as Idx, which the lookups below depend on.
    TLaundryImageTable::Insert(*db, map);
    // The starting text shows that each output is overwritten: a null image column has to come
    // back as empty text, not as the earlier value.
    QString one = "old", two = "old", three = "old";
    SelectLaundryImage(map.GetInt("Idx"), one, two, three);
    EXPECT_EQ(one, "FFD8AA");
    EXPECT_EQ(two, "");
    EXPECT_EQ(three, "FFD8CC");

    // No row has the next index, and all three outputs are emptied instead of keeping the photos
    // just read.
    SelectLaundryImage(map.GetInt("Idx") + 1, one, two, three);
    EXPECT_EQ(one + two + three, "");
}

TEST(CustomerPhotos, RowZeroReadsNothingAndAFailureIsShown)
{
    TempShop shop(false); // no database at all: any read would fail
    RecordingPresenter presenter;
    QString one = "old", two = "old", three = "old";
    // Index 0 means no photo row and returns before any read. The absence of an alert proves it,
    // since index 5 below does read, fails and raises one.
    SelectLaundryImage(0, one, two, three);
    EXPECT_EQ(one + two + three, "");
    EXPECT_TRUE(presenter.alerts.isEmpty());

    one = "old";
    SelectLaundryImage(5, one, two, three);
    EXPECT_EQ(one, "");
    EXPECT_EQ(presenter.alerts, QStringList{gCodes.GetCodeName(ErrorCode::Failed)});
}
