#include "LaundryFixture.h"

#include "tables/orders/OrderFixture.h"

#include "tables/master/uUserTagInfoTable.h"

#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"

THashMap PaymentMap(qint64 customerId, const Money &money)
{
    THashMap map;
    map.Add("Customer_Id", customerId);
    map.Add("Total_Amt", money.cash + money.card + money.balance + money.mileage);
    map.Add("Cash_Amt", money.cash);
    map.Add("Card_Amt", money.card);
    map.Add("Balance_Use_Amt", money.balance);
    map.Add("Mileage_Use_Amt", money.mileage);
    map.Add("DCharge", money.discount);
    map.Add("Vat", money.vat);
    map.Add("Mileage_Div", money.mileageDiv);
    map.Add("Balance_Add_Amt", money.topUp);
    map.Add("In_Amt", money.inAmt);
    map.Add("Out_Amt", money.outAmt);
    map.Add("Payment_Screen", 0);
    map.Add("Receipt_Issue", 0);
    return map;
}

Reception::Reception(qint64 customerId, const QString &recvDate)
{
    laundry.Add("Customer_Id", customerId);
    laundry.Add("Recv_Date", recvDate);
}

int Reception::garment(qint64 goodIdx, const QString &tagNo, std::initializer_list<qint64> charges, int pieces,
                       const QString &tagUser)
{
    const int number = int(goods.size()) + 1;
    const QString date = laundry.GetString("Recv_Date");
    THashMap garment;
    const std::pair<const char *, QVariant> values[] = {
        {"Good_Group_Idx", 1}, {"Good_Idx", goodIdx}, {"Good_Group_Name", "세탁"}, {"Good_Name", "셔츠"},
        {"Group_Type", "00"}, {"Good_Div", 0}, {"Tag_Div", gSystemConfig.TagDiv}, {"Tag_Color", "FFFF00"},
        {"Tag_Brn", ""}, {"Tag_No", tagNo}, {"Tag_UserId", tagUser}, {"Re_Recv", 0}, {"Hurry_Yn", 0},
        {"Recv_Date", date}, {"Recv_Time", date + " 10:00:00.000"}, {"Out_Schedule_Date", date},
        {"Good_Count", pieces}};
    for (const auto &[key, value] : values)
        garment.Add(key, value);
    goods.insert(number, garment);
    QMap<int, THashMap> lines;
    for (const qint64 charge : charges) {
        THashMap line;
        const std::pair<const char *, QVariant> lineValues[] = {
            {"Service_Code", "00"}, {"Service_Name", "드라이"}, {"NCharge", charge}, {"RCharge", charge},
            {"DCharge", 0}, {"ECharge", 0}, {"SCharge", 0}, {"Cell_MergeString", ""},
            {"Recv_Time", date + " 10:00:00.000"}};
        for (const auto &[key, value] : lineValues)
            line.Add(key, value);
        lines.insert(int(lines.size()), line);
    }
    procs.insert(number, lines);
    return number;
}

bool Reception::save(TLaundryProcess &process, THashMap &payment)
{
    return process.PaymentProc(laundry, goods, images, procs, payment);
}

QStringList DatabaseSnapshot(TDBConnection &db, const QStringList &except)
{
    QStringList snapshot;
    const TDBHashMapList tables =
        QueryRunner::Rows(db, "Select name From sqlite_master Where type = 'table' Order by name");
    for (const TDBHashMap &table : tables) {
        const QString name = table.GetString("name");
        if (except.contains(name))
            continue;
        QString text = name + u':';
        for (const TDBHashMap &row : QueryRunner::Rows(db, QStringLiteral("Select * From \"%1\" Order by rowid").arg(name)))
            text += row.ToJsonString() + u'\n';
        snapshot.append(text);
    }
    return snapshot;
}

void LaundryShop::SetUp()
{
    m_db = std::make_unique<TDBConnection>();
    m_db->DBOpen();
    QueryRunner::Exec(db(), "Insert Into Tb_Good_Group(Idx, Name, Status) Values(1, '세탁', 0)");
    QueryRunner::Exec(db(), "Insert Into Tb_Good(Idx, Group_Idx, Name, Status, Mileage_Div) Values(1, 1, '셔츠', 0, 1)");
    QueryRunner::Exec(db(), "Insert Into Tb_Good(Idx, Group_Idx, Name, Status, Mileage_Div) Values(2, 1, '바지', 0, 0)");
    TUserTagInfoTable::InsertInitialData(db());
    customerId = OrderFixture::addCustomer(db(), "김고객");
    // The seeding is no business of the operations under test.
    QueryRunner::Exec(db(), "Delete From Tb_SyncData");
}

void LaundryShop::TearDown()
{
    m_db.reset();
}

QVariant LaundryShop::cell(const QString &sql, const TDBHashMap &params)
{
    return QueryRunner::Scalar(db(), sql, params);
}

TDBHashMapList LaundryShop::rows(const QString &sql, const TDBHashMap &params)
{
    return QueryRunner::Rows(db(), sql, params);
}

TDBHashMap LaundryShop::customer(qint64 id)
{
    return rows("Select * From Tb_Customer Where Id = :Id", {{"Id", id}}).value(0);
}

qint64 LaundryShop::addCustomer(const TDBHashMap &counters)
{
    const qint64 id = OrderFixture::addCustomer(db(), "이고객");
    setCustomer(id, counters);
    QueryRunner::Exec(db(), "Delete From Tb_SyncData");
    return id;
}

void LaundryShop::setCustomer(qint64 id, const TDBHashMap &counters)
{
    for (const QString &key : counters.Keys())
        QueryRunner::Exec(db(), QStringLiteral("Update Tb_Customer Set %1 = :Value Where Id = :Id").arg(key),
                          {{"Value", counters.GetVariant(key)}, {"Id", id}});
}

QStringList LaundryShop::journal(int from)
{
    return OrderFixture::journalCodes(db()).mid(from);
}

int LaundryShop::journalCount()
{
    return int(cell("Select Count(*) From Tb_SyncData").toLongLong());
}

qint64 LaundryShop::earlierGarment(qint64 customer, const QString &status, std::initializer_list<qint64> unpaid,
                                   const QString &recvDate)
{
    const qint64 laundry = OrderFixture::addReception(db(), customer, recvDate);
    const qint64 garment = OrderFixture::addGood(db(), laundry, status, QString(), recvDate);
    for (const qint64 charge : unpaid)
        OrderFixture::addLine(db(), garment, charge, 0);
    QueryRunner::Exec(db(), "Delete From Tb_SyncData");
    return garment;
}
