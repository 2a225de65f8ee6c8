/*
 * Fills the database with the debtors the outstanding tests work on. Customers come first, then
 * receptions, garments and their charge lines, since each step needs the id returned by the one
 * before; the struct keeps the ids for the tests to compare. The customers' totals are given by
 * hand, not summed from the lines, so changing a line means changing them too: the coat's 8,000
 * and 3,000 are 홍길동's 11,000.
 */
#include "OutstandingShop.h"

#include "OrderFixture.h"

#include "foundation/uQueryRunner.h"

using namespace OrderFixture;

namespace {

void contact(TDBConnection &c, qint64 id, const QString &phone, int sms, int adv)
{
    QueryRunner::Exec(c, "Update Tb_Customer Set Phone_No = :Phone, Sms_RecvAgree = :Sms, Adv_RecvAgree = :Adv Where Id = :Id",
                      {{"Phone", phone}, {"Sms", sms}, {"Adv", adv}, {"Id", id}});
}

qint64 garment(TDBConnection &c, qint64 reception, const QString &status, const QString &tag, const QString &date,
               const QString &name, int count = 1)
{
    TDBHashMap extra{{"Good_Name", name}, {"Good_Count", count}};
    // Only a released garment gets a release time, on the 10th of its reception month:
    // "2024-06-05" keeps "2024-06-" and becomes "2024-06-10 15:00:00.000".
    if (status == QLatin1String("04"))
        extra.Add("Out_Time", date.left(8) + QStringLiteral("10 15:00:00.000"));
    return addGood(c, reception, status, tag, date, extra);
}

} // namespace

void OutstandingShop::Fill(TDBConnection &c)
{
    hong = addCustomer(c, "홍길동", 11000, 20000);
    contact(c, hong, "01055556666", 1, 1);
    kim = addCustomer(c, "김철수", 6000, 0);
    contact(c, kim, "01077778888", 1, 0);
    lee = addCustomer(c, "이영희", 0, 15000);
    contact(c, lee, "0212", 1, 1);
    park = addCustomer(c, "박민수");
    contact(c, park, "01011112222", 1, 1);
    withdrawn = addCustomer(c, "최탈퇴", 5000, 0, 1);

    firstReception = addReception(c, hong, "2024-06-01");
    coat = garment(c, firstReception, "02", "01001", "2024-06-01", "코트", 2);
    addLine(c, coat, 12000, 4000);
    addLine(c, coat, 3000, 0);
    shirt = garment(c, firstReception, "00", "01002", "2024-06-01", "셔츠");
    addLine(c, shirt, 5000, 5000);
    scarf = garment(c, firstReception, "01", "01003", "2024-06-01", "스카프");
    addLine(c, scarf, 7000, 0, 1);
    secondReception = addReception(c, hong, "2024-06-05");
    jacket = garment(c, secondReception, "04", "01004", "2024-06-05", "자켓");
    addLine(c, jacket, 20000, 0);
    bag = garment(c, secondReception, "05", "01005", "2024-06-05", "가방");
    addLine(c, bag, 9000, 0);

    trousers = garment(c, addReception(c, kim, "2024-06-03"), "01", "01006", "2024-06-03", "바지");
    addLine(c, trousers, 6000, 0);
    dress = garment(c, addReception(c, lee, "2024-06-02"), "04", "01007", "2024-06-02", "원피스");
    addLine(c, dress, 15000, 0);
    // Comes last, so that the tests start with this table empty whatever the inserts above put
    // there.
    QueryRunner::Exec(c, "Delete From Tb_SyncData");
}
