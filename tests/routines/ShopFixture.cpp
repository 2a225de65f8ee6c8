/*
 * Sets up a shop with log and open database for the routine tests and fills it through the table
 * classes. The add functions build a full row, insert it and return the key that Insert put into
 * the map, so a test chains them: customer, then reception, then garment. Journal and log are read
 * back to see what a routine left behind.
 */
#include "ShopFixture.h"

#include "foundation/uQueryRunner.h"
#include "tables/master/uCustomerTable.h"
#include "tables/master/uEventDetailTable.h"
#include "tables/master/uEventTable.h"
#include "tables/orders/uLaundryGoodTable.h"
#include "tables/orders/uLaundryTable.h"

#include <QFile>

// The shop comes first because the log lies inside it, and the logger is running before the
// connection opens, so trouble while opening can be logged.
void ShopTest::SetUp()
{
    shop = std::make_unique<TempShop>();
    ConfigureLogger(shop->path(QStringLiteral("log/routines.log")), true);
    db = std::make_unique<TDBConnection>();
    db->DBOpen();
}

// Runs in reverse: the connection closes while the log is still open, and the log file is closed
// before its shop goes.
void ShopTest::TearDown()
{
    db.reset();
    CloseLogger();
    shop.reset();
}

qint64 ShopTest::addCustomer(const QString &name, const QString &phone, int status, double discountRate, int smsAgree)
{
    TDBHashMap map{{"Name", name},           {"Status", status},     {"Customer_Type", 1},
                   {"Phone_No", phone},      {"Sms_RecvAgree", smsAgree}, {"Adv_RecvAgree", 1},
                   {"Discount_Rate", discountRate}, {"Customer_Prop", 0}, {"Visit_Count", 0},
                   {"Mileage", 0},           {"Balance", 0},         {"In_Amt", 0},
                   {"Out_Amt", 0},           {"Complete_Count", 0},  {"Stay_Count", 0},
                   {"Modify_Id", "admin"}};
    TCustomerTable::Insert(*db, map);
    // The map held no Id before; Insert added it, which is why the map is not const.
    return map.GetInt("Id");
}

qint64 ShopTest::addReception(qint64 customerId, const QString &recvDate)
{
    TDBHashMap map{{"Customer_Id", customerId}, {"Recv_Date", recvDate}, {"Reg_Id", "admin"}, {"Modify_Id", "admin"}};
    TLaundryTable::Insert(*db, map);
    return map.GetInt("Idx");
}

qint64 ShopTest::addGood(qint64 laundryIdx, const QString &tagNo, const QString &recvDate, const TDBHashMap &extra)
{
    TDBHashMap map{{"Laundry_Idx", laundryIdx}, {"Laundry_Status", "00"}, {"Good_Group_Idx", 1}, {"Good_Idx", 1},
                   {"Good_Name", "셔츠"}, {"Group_Type", "00"}, {"Good_Div", 0}, {"Tag_Div", 2}, {"Tag_Color", "FFFFFF"},
                   {"Tag_Brn", ""}, {"Tag_No", tagNo}, {"Tag_UserId", "admin"}, {"Re_Recv", 0}, {"Hurry_Yn", 0},
                   {"Recv_Date", recvDate}, {"Recv_Time", recvDate + " 10:00:00.000"},
                   {"Out_Schedule_Date", recvDate}, {"Good_Count", 1}, {"Wardrobe_No", 0}, {"Reg_Id", "admin"},
                   {"Modify_Id", "admin"}};
    // Comes after the defaults so that extra wins: {"Laundry_Status", "05"} replaces the "00"
    // above, and keys not listed there are simply added.
    for (const QString &key : extra.Keys())
        map.Add(key, extra.GetVariant(key));
    TLaundryGoodTable::Insert(*db, map);
    return map.GetInt("Idx");
}

qint64 ShopTest::addEvent(const QString &name, const QString &from, const QString &to, int rate, int status)
{
    TDBHashMap map{{"Name", name},       {"Status", status},  {"Start_Date", from},  {"End_Date", to},
                   {"Sunday", 1},        {"Monday", 1},       {"Tuesday", 1},        {"Wednesday", 1},
                   {"Thursday", 1},      {"Friday", 1},       {"Saturday", 1},       {"Service_Code", "00"},
                   {"Discount_Div", 0},  {"Discount_Rate", rate}, {"Minimun_Amount", 0}, {"Round_Div01", 1},
                   {"Round_Div02", 2},   {"Modify_Id", "admin"}};
    TEventTable::Insert(*db, map);
    return map.GetInt("Idx");
}

// A fixedPrice above 0 switches Discount_Div to 1; otherwise the line is a rate line with 0. The
// rate is stored in both cases.
void ShopTest::addEventLine(qint64 eventIdx, qint64 goodIdx, const QString &service, int rate, qint64 fixedPrice)
{
    TDBHashMap map{{"Event_Idx", eventIdx}, {"Good_Group_Idx", 1},   {"Good_Idx", goodIdx},
                   {"Service_Code", service}, {"Discount_Div", fixedPrice > 0 ? 1 : 0},
                   {"Discount_Rate", rate},  {"Modify_Id", "admin"}};
    // Fills DCharge01 to DCharge10, the number padded to two digits. Only the first carries the
    // fixed price, the other nine are 0.
    for (int i = 1; i <= 10; ++i)
        map.Add(QStringLiteral("DCharge%1").arg(i, 2, 10, QLatin1Char('0')), i == 1 ? fixedPrice : 0);
    TEventDetailTable::Insert(*db, map);
}

QStringList ShopTest::journal() const
{
    QStringList codes;
    // Sorting by Idx gives the writing order, which tests compare entry by entry.
    for (const TDBHashMap &row : QueryRunner::Rows(*db, QStringLiteral("Select Table_Div, Job_Code From Tb_SyncData Order by Idx")))
        codes.append(row.GetString("Table_Div") + u'/' + row.GetString("Job_Code"));
    return codes;
}

QString ShopTest::logText() const
{
    QFile file(shop->path(QStringLiteral("log/routines.log")));
    // A log that cannot be opened gives an empty text, so a test expecting no entry cannot tell it
    // from an empty log.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void ShopTest::exec(const QString &sql) const
{
    QueryRunner::Exec(*db, sql);
}
