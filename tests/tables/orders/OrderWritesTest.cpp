/*
 * Runs the writes and reads of the order tables against a database and checks both results of a
 * write: the stored row and the journal entry. A test fills a TDBHashMap, hands it to a table's
 * static call, takes the new Idx out of that same map and selects the row by it. Journal codes
 * read as table, slash, operation: 00 for an insert, 01 for an update, 02 for a delete and 05 for
 * a cancelled payment detail. Times are compared as text, so 19 characters mean whole seconds and
 * 23 mean milliseconds. Steps inside a test build on each other, since later checks read the rows
 * and the last journal entry that earlier steps left.
 */
#include "OrderFixture.h"
#include "TempShop.h"

#include "tables/orders/uCidLogTable.h"
#include "tables/orders/uCustomerJobLogTable.h"
#include "tables/orders/uDeliveryInfoTable.h"
#include "tables/orders/uLaundryClaimTable.h"
#include "tables/orders/uLaundryGoodTable.h"
#include "tables/orders/uLaundryImageTable.h"
#include "tables/orders/uLaundryProcTable.h"
#include "tables/orders/uLaundryTable.h"
#include "tables/orders/uLaundryTmpTable.h"
#include "tables/orders/uPaymentDetailTable.h"
#include "tables/orders/uPaymentTable.h"
#include "tables/orders/uVanLogTable.h"

#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uTableShape.h"
#include "tables/orders/uOrderShape.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace OrderFixture;

namespace {

struct OrderWrites : ::testing::Test {
    TempShop shop;
    // Declared after shop, so it is constructed after it and destroyed before it. Swapping the two
    // members would let the connection outlive the shop.
    TDBConnection c;
    void SetUp() override { c.DBOpen(); }
    // Text that does not parse to a JSON object gives an empty object here, not an error. A check
    // that a key is absent therefore means something only next to one that proves the expected
    // entry was written.
    QJsonObject lastJournal() { return QJsonDocument::fromJson(lastJournalData(c).toUtf8()).object(); }
};

} // namespace

TEST_F(OrderWrites, ReceptionStoresTimesToTheSecondAndJournalsTheMapWithMilliseconds)
{
    TDBHashMap map{{"Customer_Id", 7}, {"Recv_Date", "2024-05-01"}, {"Reg_Id", "kim"}, {"Modify_Id", "kim"},
                   {"Reg_Time", "2024-05-01 10:11:12.345"}, {"Delivery_Comment", ""}};
    // Insert takes the map by reference and leaves the row's number in it under Idx, which the
    // Select below and the journal check rely on.
    TLaundryTable::Insert(c, map);
    const TDBHashMap row = TLaundryTable::Select(c, {{"Idx", map.GetInt("Idx")}}).value(0);
    // The same Reg_Time ends up in two forms: the row drops ".345", while the journal entry keeps
    // the text as the caller gave it.
    EXPECT_EQ(row.GetString("Reg_Time"), "2024-05-01 10:11:12");
    EXPECT_TRUE(row.GetVariant("Delivery_ReqDate").isNull());
    EXPECT_EQ(row.GetString("Delivery_Comment"), "");
    EXPECT_EQ(journalCodes(c), QStringList{"042/00"});
    EXPECT_EQ(lastJournal().value("Reg_Time").toString(), "2024-05-01 10:11:12.345");
    EXPECT_EQ(lastJournal().value("Idx").toInteger(), map.GetInt("Idx"));

    // An Idx that the caller supplies is kept instead of a new number being given, so a restored
    // row stays 500 and the update below can address it.
    TDBHashMap restored{{"Idx", 500}, {"Customer_Id", 7}, {"Recv_Date", "2024-05-02"}, {"Reg_Id", "kim"}, {"Modify_Id", "kim"}};
    TLaundryTable::Insert(c, restored);
    EXPECT_EQ(restored.GetInt("Idx"), 500);

    // Only the named columns are meant to change; Idx picks the row. Update also adds Modify_Time
    // to the caller's map, so the map is not the same after the call.
    TDBHashMap change{{"Idx", 500}, {"Recv_Date", "2024-05-03"}, {"Modify_Id", "lee"}};
    TLaundryTable::Update(c, change);
    EXPECT_TRUE(change.ContainsKey("Modify_Time"));
    const TDBHashMap changed = TLaundryTable::Select(c, {{"Idx", 500}}).value(0);
    EXPECT_EQ(changed.GetString("Recv_Date"), "2024-05-03");
    EXPECT_EQ(changed.GetString("Modify_Id"), "lee");
    EXPECT_EQ(journalCodes(c).last(), "042/01");

    // A filter key that Select does not accept raises an exception; it is not skipped, which would
    // have returned unfiltered rows.
    EXPECT_THROW(TLaundryTable::Select(c, {{"Name", "x"}}), std::exception);
    // An empty filter deletes every row of the table. The journal still gets one entry for it,
    // with the empty filter "{}" as its data.
    TLaundryTable::Delete(c, {});
    EXPECT_TRUE(TLaundryTable::Select(c, {}).isEmpty());
    EXPECT_EQ(journalCodes(c).last(), "042/02");
    EXPECT_EQ(lastJournalData(c), "{}");
}

TEST_F(OrderWrites, GarmentUpdateFormsPlainNullableAndTime)
{
    const qint64 good = addGood(c, 1, "04", "101", "2024-05-01",
                                {{"Out_Time", "2024-05-02 09:00:00.500"}, {"Good_Name", QVariant()}});
    TDBHashMap row = TLaundryGoodTable::Select(c, {{"Idx", good}}).value(0);
    EXPECT_EQ(row.GetString("Good_Name"), "");                 // empty text, not null
    EXPECT_TRUE(row.GetVariant("Color_Name").isNull());
    EXPECT_EQ(row.GetString("Out_Time"), "2024-05-02 09:00:00.500");

    // Null is a real value in this update: it clears Out_Time, which held a time until now.
    // Change_Time loses its ".250" in the row, although Out_Time kept its milliseconds on insert,
    // so the precision is decided per column.
    TDBHashMap undo{{"Idx", good}, {"Out_Time", QVariant()}, {"Laundry_Status", "03"}, {"Laundry_Idx", QVariant()},
                    {"Change_Time", "2024-05-03 08:00:00.250"}, {"Modify_Id", "lee"}};
    TLaundryGoodTable::Update(c, undo);
    row = TLaundryGoodTable::Select(c, {{"Idx", good}}).value(0);
    EXPECT_TRUE(row.GetVariant("Out_Time").isNull());
    EXPECT_EQ(row.GetString("Laundry_Status"), "03");
    EXPECT_EQ(row.GetString("Change_Time"), "2024-05-03 08:00:00");
    EXPECT_EQ(journalCodes(c).last(), "043/01");

    // Laundry_Idx passed as null in the update above, but a number in the same column makes Update
    // throw. The column's value decides here, not just its presence.
    TDBHashMap moved{{"Idx", good}, {"Laundry_Idx", 9}, {"Modify_Id", "lee"}};
    EXPECT_THROW(TLaundryGoodTable::Update(c, moved), std::exception);
}

TEST_F(OrderWrites, ServiceLineWithoutIAmtStoresNullAndNullableColumnsTakeNull)
{
    const qint64 line = addLine(c, 1, 5000, QVariant());
    TDBHashMap row = TLaundryProcTable::Select(c, {{"Idx", line}}).value(0);
    EXPECT_TRUE(row.GetVariant("IAmt").isNull());

    // Cancel_Time keeps its milliseconds in this table, unlike the payment detail's column of the
    // same name, which is cut to the second.
    TDBHashMap cancel{{"Idx", line}, {"Cancel_YN", 1}, {"Cancel_Time", "2024-05-01 12:00:00.123"},
                      {"Service_Name", QVariant()}, {"Modify_Id", "lee"}};
    TLaundryProcTable::Update(c, cancel);
    row = TLaundryProcTable::Select(c, {{"Idx", line}}).value(0);
    EXPECT_EQ(row.GetInt("Cancel_YN"), 1);
    EXPECT_EQ(row.GetString("Cancel_Time"), "2024-05-01 12:00:00.123");
    // The filters are combined: the line still belongs to garment 1, but its Cancel_YN is now 1,
    // so asking for 0 finds nothing.
    EXPECT_EQ(TLaundryProcTable::Count(c, {{"Laundry_Good_Idx", 1}, {"Cancel_YN", 0}}), 0);

    QJsonObject restored = QJsonDocument::fromJson(R"({"Idx":77,"Laundry_Good_Idx":1,"Laundry_Idx":3,"NCharge":1,
        "RCharge":1,"DCharge":0,"ECharge":0,"SCharge":0,"Vat":0,"Mileage_Div":0,"Cell_MergeString":"",
        "Recv_Time":"x","Cancel_YN":0,"Reg_Id":"a","Modify_Id":"a","Comment":null})").object();
    TDBHashMap map;
    // JsonToMap drops Laundry_Idx although the JSON holds 3 for it, but keeps Comment as a key
    // with a null value. Absent and null are thus different states in the map.
    TLaundryProcTable::JsonToMap(restored, map);
    EXPECT_FALSE(map.ContainsKey("Laundry_Idx"));
    // A null member is the column's null; the insert leaves it out as it leaves out every null.
    EXPECT_TRUE(map.ContainsKey("Comment"));
    EXPECT_TRUE(map.GetVariant("Comment").isNull());
    TLaundryProcTable::Insert(c, map);
    EXPECT_EQ(map.GetInt("Idx"), 77);
}

TEST_F(OrderWrites, ImageUpdateReplacesThePhotoSetAndKeepsTheComment)
{
    TDBHashMap map{{"Laundry_Good_Idx", 4}, {"Image_Data01", "AA"}, {"Image_Data02", "BB"}, {"Image_Data03", "CC"},
                   {"Comment", "앞면"}, {"Modify_Id", "kim"}};
    TLaundryImageTable::Insert(c, map);
    // The photo columns are replaced as a set: AA, BB, CC becomes DD, null, null, and Image_Data03
    // is cleared although this map never names it. Comment follows the opposite rule, and a null
    // leaves the stored text alone.
    TDBHashMap replace{{"Idx", map.GetInt("Idx")}, {"Image_Data01", "DD"}, {"Image_Data02", QVariant()},
                       {"Comment", QVariant()}, {"Modify_Id", "kim"}};
    TLaundryImageTable::Update(c, replace);
    const TDBHashMap row = TLaundryImageTable::Select(c, {{"Laundry_Good_Idx", 4}}).value(0);
    EXPECT_EQ(row.GetString("Image_Data01"), "DD");
    EXPECT_TRUE(row.GetVariant("Image_Data02").isNull());
    EXPECT_TRUE(row.GetVariant("Image_Data03").isNull());
    EXPECT_EQ(row.GetString("Comment"), "앞면");
    EXPECT_EQ(TLaundryImageTable::Count(c, {}), 1);
    TLaundryImageTable::Delete(c, {{"Laundry_Good_Idx", 4}});
    EXPECT_EQ(TLaundryImageTable::Count(c, {}), 0);
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into several macro arguments. Comparing the whole list also proves that each of the three
    // writes made exactly one entry.
    EXPECT_EQ(journalCodes(c), (QStringList{"052/00", "052/01", "052/02"}));
}

TEST_F(OrderWrites, PaymentKeepsProcTimeToTheSecondAndDetailCancellationJournalsItsOwnCode)
{
    // The fraction .999 shows that the time is cut and not rounded: rounding would have stored
    // 10:00:01.
    const qint64 payment = addPayment(c, 1, 3000, 0, "2024-05-01 10:00:00.999");
    const TDBHashMap row = TPaymentTable::Select(c, {{"Idx", payment}}).value(0);
    EXPECT_EQ(row.GetString("Proc_Time"), "2024-05-01 10:00:00");
    EXPECT_EQ(row.GetString("Reg_Time").size(), 23);
    EXPECT_TRUE(row.GetVariant("Van_Log_Idx").isNull());

    const qint64 detail = addDetail(c, payment, 10, 3000);
    EXPECT_EQ(TPaymentDetailTable::Count(c, {{"Payment_Idx", payment}, {"Cancel_Div", 0}}), 1);
    // Cancelling has its own call and its own code, 05 instead of the ordinary update's 01. The
    // row gets a Modify_Time to the second, but the journal entry does not carry one.
    TPaymentDetailTable::CancelUpdate(c, {{"Idx", detail}, {"Cancel_Div", 1}, {"Cancel_Time", "2024-05-02 11:00:00.500"},
                                          {"Modify_Id", "lee"}});
    EXPECT_EQ(journalCodes(c).last(), "051/05");
    EXPECT_FALSE(lastJournal().contains("Modify_Time"));
    const TDBHashMap cancelled = TPaymentDetailTable::Select(c, {{"Idx", detail}}).value(0);
    EXPECT_EQ(cancelled.GetString("Cancel_Time"), "2024-05-02 11:00:00");
    EXPECT_EQ(cancelled.GetString("Modify_Time").size(), 19);
    EXPECT_EQ(TPaymentDetailTable::Count(c, {{"Payment_Idx", payment}, {"Cancel_Div", 0}}), 0);
    // The Idx that comes back is the payment's, not the detail's. The payment's only detail has
    // just been cancelled.
    EXPECT_EQ(TPaymentDetailTable::SelectAllCancel(c, {}).value(0).GetInt("Idx"), payment);

    // A detail cannot be moved to another payment through Update: naming Payment_Idx makes it
    // throw.
    TDBHashMap wrong{{"Idx", detail}, {"Payment_Idx", 3}, {"Modify_Id", "lee"}};
    EXPECT_THROW(TPaymentDetailTable::Update(c, wrong), std::exception);
}

TEST_F(OrderWrites, DeliveryCountCountsEveryStateAndAcceptsAKindRestoredAsText)
{
    // Each request goes out through ToJsonString and back through JsonToMap before the insert, so
    // the counts below rest on rows written from restored data.
    auto request = [this](int div, int status, const QString &time) {
        TDBHashMap map{{"Customer_Id", 1}, {"Cid_Idx", 0}, {"Delivery_Div", div}, {"Delivery_Status", status},
                       {"Reg_Place", 0}, {"Request_Time", time}, {"Reg_Id", "kim"}, {"Modify_Id", "kim"}};
        TDBHashMap restored;
        TDeliveryInfoTable::JsonToMap(QJsonDocument::fromJson(map.ToJsonString().toUtf8()).object(), restored);
        TDeliveryInfoTable::Insert(c, restored);
    };
    request(0, 0, "2024-05-01 10:00");
    request(0, 2, "2024-05-01 11:00");
    request(1, 0, "2024-05-01 12:00");
    request(1, 0, "2024-05-02 12:00");
    // Delivery_Div 0 counts as a collection and 1 as a delivery, whatever the status. Of the four
    // requests, the two collections have status 0 and 2 and both count; of the two deliveries, the
    // one on 2024-05-02 lies past the end, which leaves 1.
    const TDBHashMap today = TDeliveryInfoTable::Count(c, {{"Fr_Date", "2024-05-01 00:00"}, {"To_Date", "2024-05-01 23:59"}}).value(0);
    EXPECT_EQ(today.GetInt("Collect_Count"), 2);
    EXPECT_EQ(today.GetInt("Delivery_Count"), 1);
    const TDBHashMap none = TDeliveryInfoTable::Count(c, {{"Fr_Date", "2024-06-01 00:00"}, {"To_Date", "2024-06-01 23:59"}}).value(0);
    EXPECT_EQ(none.GetInt("Collect_Count") + none.GetInt("Delivery_Count"), 0);

    // A Reg_Time given as null does not stay null: the stored row has a time to the second.
    TDBHashMap nullTime{{"Customer_Id", 1}, {"Reg_Time", QVariant()}};
    TDeliveryInfoTable::Insert(c, nullTime);
    EXPECT_EQ(TDeliveryInfoTable::Select(c, {{"Idx", nullTime.GetInt("Idx")}}).value(0).GetString("Reg_Time").size(), 19);
    EXPECT_THROW(TDeliveryInfoTable::Search(c, {{"To_Request_Time", "x"}}), std::exception);
}

TEST_F(OrderWrites, HeldReceptionIsNotJournalledAndComesBackInOrder)
{
    for (int i = 1; i <= 3; ++i) {
        // The third line goes to customer 2, so the filter on customer 1 must leave tags 101 and
        // 102, with the first one inserted in front.
        TDBHashMap line{{"Customer_Id", i == 3 ? 2 : 1}, {"Idx", i}, {"Tag_No", QString::number(100 + i)},
                        {"Capture02", QVariant()}};
        TLaundryTmpTable::Insert(c, line);
    }
    const TDBHashMapList held = TLaundryTmpTable::Select(c, {{"Customer_Id", 1}});
    ASSERT_EQ(held.size(), 2);
    EXPECT_EQ(held[0].GetString("Tag_No"), "101");
    EXPECT_TRUE(held[0].GetVariant("Capture02").isNull());
    // Seq may not come from the caller, unlike Idx, which this same insert accepts.
    TDBHashMap withSeq{{"Seq", 9}, {"Customer_Id", 1}};
    EXPECT_THROW(TLaundryTmpTable::Insert(c, withSeq), std::exception);
    TLaundryTmpTable::Delete(c, {});
    EXPECT_TRUE(TLaundryTmpTable::Select(c, {}).isEmpty());
    // Three inserts, a refused insert and a delete have run by now, and none of them left a
    // journal entry.
    EXPECT_TRUE(journalCodes(c).isEmpty());
}

TEST_F(OrderWrites, ClaimJobLogCallerIdAndApprovalLogWrites)
{
    TDBHashMap claim{{"Customer_Id", 1}, {"Laundry_Good_Idx", 2}, {"Content", "얼룩"}, {"Claim_Amt", 10000}, {"Modify_Id", "kim"}};
    TLaundryClaimTable::Insert(c, claim);
    EXPECT_TRUE(TLaundryClaimTable::Select(c, {}).value(0).GetVariant("Subject").isNull());
    // The amount of a claim cannot be changed by Update. The refused call leaves no 055/01 in the
    // journal list at the end.
    TDBHashMap amount{{"Idx", claim.GetInt("Idx")}, {"Claim_Amt", 1}};
    EXPECT_THROW(TLaundryClaimTable::Update(c, amount), std::exception);

    const qint64 customer = addCustomer(c, "홍길동");
    TDBHashMap first{{"Customer_Id", customer}, {"Job_Div", 4}, {"Job_Date", "2024-05-01"}, {"Reg_Id", "kim"}};
    TCustomerJobLogTable::Insert(c, first);
    // Same customer, job and day as the first entry. The history shows a single row for the two,
    // while the journal records both inserts as 061/00.
    TDBHashMap again{{"Customer_Id", customer}, {"Job_Div", 4}, {"Job_Date", "2024-05-01"}, {"Reg_Id", "kim"}};
    TCustomerJobLogTable::Insert(c, again);
    const TDBHashMapList history = TCustomerJobLogTable::Select(c, {{"Job_Date", "2024-05-01"}});
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history[0].GetString("Name"), "홍길동");
    EXPECT_EQ(history[0].GetString("Reg_Time").size(), 19);

    TDBHashMap call{{"Customer_Id", customer}, {"Tel_No", ""}, {"Caller_No", "01012345678"}, {"Recv_Date", "2024-05-01"},
                    {"Recv_Time", "2024-05-01 10:00:00.250"}, {"Ci_Seqno", "A1"}, {"Call_State", "201"}, {"Proc_Link", 0}};
    TCidLogTable::Insert(c, call);
    TDBHashMap wrongCall{{"Idx", call.GetInt("Idx")}, {"Ci_Seqno", "B2"}, {"Proc_Link", 2}};
    TCidLogTable::Update(c, wrongCall);
    // The later of two updates on the same call, so its Proc_Link of 1 is what the select below
    // finds. Both are journalled as 057/01.
    TDBHashMap button{{"Idx", call.GetInt("Idx")}, {"Proc_Link", 1}};
    TCidLogTable::Update(c, button);
    TDBHashMap r1{{"Customer_Id", customer}, {"Cid_Idx", call.GetInt("Idx")}, {"Delivery_Div", 0}};
    TDBHashMap r2{{"Customer_Id", customer}, {"Cid_Idx", call.GetInt("Idx")}, {"Delivery_Div", 1}};
    TDeliveryInfoTable::Insert(c, r1);
    TDeliveryInfoTable::Insert(c, r2);
    // One call with two delivery requests tied to it by Cid_Idx comes back as two rows. The call's
    // own columns repeat, and Idx_1 is what tells the rows apart.
    const TDBHashMapList calls = TCidLogTable::SelectWithDelivery(c, {{"Fr_Date", "2024-05-01"}, {"To_Date", "2024-05-01"}});
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0].GetString("Recv_Time"), "2024-05-01 10:00:00");
    EXPECT_EQ(calls[0].GetString("Tel_No"), "");
    EXPECT_EQ(calls[0].GetInt("Proc_Link"), 1);
    EXPECT_EQ(calls[0].GetString("Name"), "홍길동");
    EXPECT_NE(calls[0].GetInt("Idx_1"), calls[1].GetInt("Idx_1"));

    TDBHashMap approval{{"Customer_Id", customer}, {"App_Gnb", "D1"}, {"Cancel_Div", 0}, {"Card_No", QVariant()},
                        {"Total_Amt", 5000}, {"App_No", "123"}, {"App_Date", "240501"}};
    TVanLogTable::Insert(c, approval);
    TDBHashMap refusal{{"Customer_Id", customer}, {"App_Gnb", "D1"}, {"Cancel_Div", 0}, {"App_No", ""}};
    TVanLogTable::Insert(c, refusal);
    const TDBHashMap stored = TVanLogTable::Select(c, {{"Idx", approval.GetInt("Idx")}}).value(0);
    EXPECT_TRUE(stored.GetVariant("Card_No").isNull());
    EXPECT_EQ(stored.GetString("Proc_Time").size(), 19);
    // App_Gnb takes a comma-separated list of codes, each in double quotes. Both stored rows have
    // D1 and differ in App_No, yet each of these calls returns a single row.
    EXPECT_EQ(TVanLogTable::SelectWidhCustomer(c, {{"App_Gnb", "\"D1\",\"CC\""}}, 2).size(), 1);
    EXPECT_EQ(TVanLogTable::SelectWidhCustomer(c, {{"App_Gnb", "\"D1\""}}, 1).size(), 1);
    // A value that is not such a list of quoted codes makes the call throw.
    EXPECT_THROW(TVanLogTable::SelectWidhCustomer(c, {{"App_Gnb", "D1') or ('1"}}, 0), std::exception);

    // In order: the claim, two job logs, the call with its two updates, two deliveries and two
    // approval logs. The customer added on the way has no entry here.
    EXPECT_EQ(journalCodes(c), (QStringList{"055/00", "061/00", "061/00", "057/00", "057/01", "057/01", "054/00",
                                            "054/00", "053/00", "053/00"}));
}

TEST_F(OrderWrites, TheCardLogTakesEachColumnAsTheSchemaDeclaresIt)
{
    const TTableSpec &spec = TVanLogTable::Spec().Shape;
    const TDBHashMapList columns = QueryRunner::Rows(c, "Select name, type From pragma_table_info('Tb_Van_Log')");
    // Equal sizes are needed beside the loop, which walks only the database's columns and would
    // not notice an extra one in the spec. ASSERT ends the test here if they differ.
    ASSERT_EQ(columns.size(), spec.Columns.size());
    for (const TDBHashMap &column : columns) {
        const QString name = column.GetString("name");
        // Any declared type containing "int" in either case counts as Integer, such as INTEGER or
        // bigint. Every other type is expected to be Text.
        const bool integer = column.GetString("type").contains("int", Qt::CaseInsensitive);
        EXPECT_EQ(spec.KindOf(name), integer ? TColumnKind::Integer : TColumnKind::Text) << name.toStdString();
    }

    // A restored approval keeps its instalment months a number, also from a backup that wrote them as text.
    struct Case
    {
        QJsonValue months;
        qint64 expected;
    };
    for (const Case &row : {Case{3, 3}, Case{QStringLiteral("03"), 3}, Case{0, 0}}) {
        TDBHashMap map;
        TVanLogTable::JsonToMap(QJsonObject{{"Idx", 5}, {"App_Gnb", "D1"}, {"Div_Month", row.months}}, map);
        const QVariant months = map.GetVariant("Div_Month");
        // The type is checked as well as the value, because a QVariant holding the text "03" would
        // also convert to 3 and pass the next line.
        EXPECT_EQ(months.typeId(), QMetaType::LongLong) << months.typeName();
        EXPECT_EQ(months.toLongLong(), row.expected);
    }
}
