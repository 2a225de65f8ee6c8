/*
 * Builds the small shop the release tests run on and gives them short ways to read and change its
 * tables. Fill writes customers, receptions, garments and lines through OrderFixture inside one
 * write transaction and returns the row ids that tests need to address them. Message template and
 * sender number are not part of it; a test that wants messages adds both after Fill. The amounts,
 * counts and dates expected in the tests are worked out from these rows, so a figure changed here
 * has to be followed there.
 */
#include "ReleaseShop.h"

#include "tables/orders/OrderFixture.h"

#include "foundation/uQueryRunner.h"
#include "foundation/uWriteTransaction.h"

#include <QDate>

namespace ReleaseShop {

namespace {

// inAmt and stay are stored as given, not derived from garments. The caller has to keep them equal
// to what the customer's unreleased garments owe and to their number of pieces.
qint64 customer(TDBConnection &c, const QString &name, const QString &phone, int agree, qint64 inAmt, qint64 stay)
{
    const qint64 id = OrderFixture::addCustomer(c, name, inAmt);
    QueryRunner::Exec(c, "Update Tb_Customer Set Phone_No = :P, Sms_RecvAgree = :A, Stay_Count = :S Where Id = :Id",
                      {{"P", phone}, {"A", agree}, {"S", stay}, {"Id", id}});
    return id;
}

// recvDate must be an ISO date, as the due date is reckoned from it: 2024-06-10 gives 2024-06-12.
// Status 03 alone gets a completion time, the same one for every such garment.
qint64 garment(TDBConnection &c, qint64 reception, const QString &status, const QString &tag, const QString &recvDate,
               TDBHashMap extra = {})
{
    const QString due = QDate::fromString(recvDate, Qt::ISODate).addDays(2).toString(Qt::ISODate);
    extra.Add("Out_Schedule_Date", due);
    if (status == "03")
        extra.Add("Completion_Time", "2024-06-13 15:00:00.000");
    return OrderFixture::addGood(c, reception, status, tag, recvDate, extra);
}

} // namespace

Ids Fill(TDBConnection &c)
{
    Ids ids;
    WriteTransaction::Write(c, [&] {
        // The goods every garment of the shop names.
        QueryRunner::Exec(c, "Insert Or Ignore Into Tb_Good_Group(Idx, Name, Status) Values(1, '세탁', 0)");
        QueryRunner::Exec(c, "Insert Or Ignore Into Tb_Good(Idx, Group_Idx, Name, Status, Mileage_Div) Values(1, 1, '셔츠', 0, 0)");
        ids.credit = customer(c, "김외상", "010-1111-2222", 1, 6000, 2);
        ids.cash = customer(c, "이현금", "010-3333-4444", 1, 8000, 3);
        ids.card = customer(c, "박카드", "010-5555-6666", 1, 10000, 1);
        ids.refuses = customer(c, "최거부", "010-7777-8888", 0, 1000, 1);

        ids.creditReception = OrderFixture::addReception(c, ids.credit, "2024-06-10");
        const qint64 coat = garment(c, ids.creditReception, "03", "11001", "2024-06-10", {{"Good_Name", "코트"}});
        OrderFixture::addLine(c, coat, 5000, 2000);
        OrderFixture::addLine(c, coat, 3000, 0);
        const qint64 shirt = garment(c, ids.creditReception, "01", "11002", "2024-06-10");
        OrderFixture::addLine(c, shirt, 4000, 4000);
        // The final 1 marks the line as cancelled; its 900 must show up in no list and no sum.
        OrderFixture::addLine(c, shirt, 900, 0, 1);

        ids.cashReception = OrderFixture::addReception(c, ids.cash, "2024-06-11");
        OrderFixture::addLine(c, garment(c, ids.cashReception, "00", "22001", "2024-06-11",
                                         {{"Good_Name", "이불"}, {"Good_Count", 3}}),
                              8000, 0);

        const qint64 cardReception = OrderFixture::addReception(c, ids.card, "2024-06-12");
        OrderFixture::addLine(c, garment(c, cardReception, "03", "33001", "2024-06-12",
                                         {{"Good_Name", "정장"}, {"Tag_Brn", "AB"}}),
                              12000, 2000);

        const qint64 refusesReception = OrderFixture::addReception(c, ids.refuses, "2024-06-12");
        OrderFixture::addLine(c, garment(c, refusesReception, "00", "44001", "2024-06-12"), 1000, 0);
        // Garments with these statuses, tagged 440004 to 440006, are there to be left out by the
        // searches. They are not counted in the customer's stay of 1.
        for (const char *status : {"04", "05", "06"})
            OrderFixture::addLine(c, garment(c, refusesReception, status, QStringLiteral("4400%1").arg(status), "2024-06-12"),
                                  1000, 1000);
        QueryRunner::Exec(c, "Delete From Tb_SyncData");
        return true;
    });
    return ids;
}

void AddReleaseTemplate(TDBConnection &c, const QString &message, int autoSend, const QString &msgDiv, int reservedDiv)
{
    // Removing the old row first makes a second call replace the template. AddSenderNumber, in
    // contrast, adds to the numbers already there.
    QueryRunner::Exec(c, "Delete From Tb_Msg_Template Where Template_Div = 2");
    QueryRunner::Exec(c,
                      " Insert Into Tb_Msg_Template(Template_Div, Msg_Div, Reserved_Div, Message, Auto_Send)"
                      " Values(2, :Msg_Div, :Reserved_Div, :Message, :Auto_Send)",
                      {{"Msg_Div", msgDiv}, {"Reserved_Div", reservedDiv}, {"Message", message}, {"Auto_Send", autoSend}});
}

void AddSenderNumber(TDBConnection &c, const QString &callbackNo)
{
    QueryRunner::Exec(c, " Insert Into Tb_Msg_Setting(Callback_No, Status) Values(:Callback_No, 0)",
                      {{"Callback_No", callbackNo}});
}

QVariant Cell(TDBConnection &c, const QString &sql, const TDBHashMap &params)
{
    return QueryRunner::Scalar(c, sql, params);
}

TDBHashMapList Rows(TDBConnection &c, const QString &sql, const TDBHashMap &params)
{
    return QueryRunner::Rows(c, sql, params);
}

void Exec(TDBConnection &c, const QString &sql, const TDBHashMap &params)
{
    QueryRunner::Exec(c, sql, params);
}

} // namespace ReleaseShop
