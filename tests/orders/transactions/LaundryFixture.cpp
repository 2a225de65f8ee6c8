/*
 * Builds the small shop that order tests run against and gives them short ways to query and
 * prepare it. SetUp opens the connection and seeds goods, tag counters and one customer, and the
 * other helpers work through that connection until TearDown drops it. Helpers that add customers
 * or earlier receptions empty Tb_SyncData afterwards, so the journal then holds just what the
 * operation under test writes.
 */
#include "LaundryFixture.h"

#include "tables/orders/OrderFixture.h"

#include "tables/master/uUserTagInfoTable.h"

#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"

// Table names and rows are both sorted, so two snapshots of unchanged data compare equal as lists.
// A table named in `except` is left out entirely, and an empty table still contributes its "name:"
// entry.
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
    // The Idx values given to the two goods below must match kMileageGood (1) and kPlainGood (2);
    // their Mileage_Div of 1 and 0 is what sets them apart.
    QueryRunner::Exec(db(), "Insert Into Tb_Good_Group(Idx, Name, Status) Values(1, '세탁', 0)");
    QueryRunner::Exec(db(), "Insert Into Tb_Good(Idx, Group_Idx, Name, Status, Mileage_Div) Values(1, 1, '셔츠', 0, 1)");
    QueryRunner::Exec(db(), "Insert Into Tb_Good(Idx, Group_Idx, Name, Status, Mileage_Div) Values(2, 1, '바지', 0, 0)");
    TUserTagInfoTable::InsertInitialData(db());
    customerId = OrderFixture::addCustomer(db(), "김고객");
    // The seeding is no business of the operations under test.
    QueryRunner::Exec(db(), "Delete From Tb_SyncData");
}

// Runs before the fixture's members are destroyed, so the connection is gone before `shop` is.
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

// An unknown id yields an empty map, because value(0) on an empty list returns a default one.
TDBHashMap LaundryShop::customer(qint64 id)
{
    return rows("Select * From Tb_Customer Where Id = :Id", {{"Id", id}}).value(0);
}

Reception LaundryShop::twoGarmentsWithDeliveryAndPhoto()
{
    Reception r(customerId, QStringLiteral("2024-06-14"));
    r.laundry.Add("Delivery_ReqDate", "2024-06-15 18:00");
    r.laundry.Add("Delivery_Comment", "경비실");
    r.garment(kMileageGood, "01001", {12000, 3000});
    r.garment(kPlainGood, "01002", {8000});
    THashMap photos;
    photos.Add("Image_Data01", "FFD8FF");
    r.images.insert(1, photos);
    return r;
}

void LaundryShop::earnMileage(double cashRate, double cardRate)
{
    gSystemConfig.MileageSaveDiv01 = 1;
    gSystemConfig.MileageSaveDiv02 = 1;
    gSystemConfig.CashSaveRate = cashRate;
    gSystemConfig.CardSaveRate = cardRate;
}

// Clears the whole journal, not just this customer's rows, so call it before the operation whose
// journal is checked.
qint64 LaundryShop::addCustomer(const TDBHashMap &counters)
{
    const qint64 id = OrderFixture::addCustomer(db(), "이고객");
    setCustomer(id, counters);
    QueryRunner::Exec(db(), "Delete From Tb_SyncData");
    return id;
}

void LaundryShop::setCustomer(qint64 id, const TDBHashMap &counters)
{
    // Column names cannot be bound as SQL parameters, so each key is put into the text and must be
    // a real Tb_Customer column. Each counter gets its own Update.
    for (const QString &key : counters.Keys())
        QueryRunner::Exec(db(), QStringLiteral("Update Tb_Customer Set %1 = :Value Where Id = :Id").arg(key),
                          {{"Value", counters.GetVariant(key)}, {"Id", id}});
}

// With journalCount() taken beforehand as `from`, this gives only the later entries: from 4 of 6
// rows, the last two.
QStringList LaundryShop::journal(int from)
{
    return OrderFixture::journalCodes(db()).mid(from);
}

int LaundryShop::journalCount()
{
    return int(cell("Select Count(*) From Tb_SyncData").toLongLong());
}

// Returns the garment's id, not the reception's. Each amount becomes a line of its own, so {12000,
// 3000} gives two lines and an empty list none.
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
