/*
 * Writes a laundry shop into the test database in which each customer, reception and garment
 * follows from its running number by remainders, so a test can work out a garment's state from its
 * tag. Fill builds the whole shop and must come first, because it sets the tag counter that
 * AddReception then advances for additional garments. Both create garments through addGarment,
 * which adds the service lines through addLine. The remaining functions set up messaging or pass
 * SQL to QueryRunner. Tests rely on the exact remainders, so changing one shifts their expected
 * values.
 */
#include "CompletionShop.h"

#include "tables/orders/OrderFixture.h"

#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uWriteTransaction.h"
#include "tables/orders/uLaundryProcTable.h"

#include <QDate>
#include <QFile>

#include <stdexcept>

namespace CompletionShop {

namespace {

// The order matters: tests expect the spoken name of a garment by its number % 5, for example 91 %
// 5 = 1 gives 바지.
const char *const kGoods[] = {"셔츠", "바지", "코트", "점퍼", "니트"};
const char *const kServices[][2] = {{"00", "드라이"}, {"01", "물세탁"}, {"02", "다림질"}};

// The last garment number handed out. Fill assigns it and does not add to it, so tags generated
// before Fill would be used again by it.
int g_nextTag = 0;

qint64 addLine(TDBConnection &c, qint64 goodIdx, int line)
{
    TDBHashMap map{{"Laundry_Good_Idx", goodIdx}, {"Service_Code", kServices[line % 3][0]},
                   {"Service_Name", kServices[line % 3][1]}, {"NCharge", 5000}, {"RCharge", 5000},
                   {"DCharge", 0}, {"ECharge", 0}, {"SCharge", 0}, {"Vat", 454}, {"Mileage_Div", 0}, {"IAmt", 5000},
                   {"Cell_MergeString", ""}, {"Recv_Time", "2024-06-01 10:00:00.000"}, {"Cancel_YN", 0},
                   {"Reg_Id", "admin"}, {"Modify_Id", "admin"}};
    TLaundryProcTable::Insert(c, map);
    // Idx is not among the values set above; it is read from the same map after the insert has
    // run.
    return map.GetInt("Idx");
}

qint64 addGarment(TDBConnection &c, qint64 laundryIdx, const QString &status, const QString &tag, const QString &recvDate,
                  int lines, int goodCount, int wardrobe, int nameIndex)
{
    // Garments are due three days after reception, so 2024-06-03 gives 2024-06-06.
    const QString due = QDate::fromString(recvDate, Qt::ISODate).addDays(3).toString(Qt::ISODate);
    TDBHashMap extra{{"Good_Name", kGoods[nameIndex % 5]}, {"Good_Count", goodCount}, {"Out_Schedule_Date", due},
                     {"Color_Rgb", "3050D0"}, {"Color_Name", "빨강"}, {"Pattern_Name", "체크"},
                     {"Brand_Name", "폴로"}, {"Remark_Name", nameIndex % 4 == 0 ? "얼룩" : ""},
                     {"Hurry_Yn", nameIndex % 9 == 0 ? 1 : 0}, {"Good_Div", nameIndex % 11 == 0 ? 1 : 0}};
    // The times and the slot follow the status: 03 has a completion time and a slot, 04 a
    // completion and a hand-over time but no slot. For any other status the wardrobe argument is
    // ignored.
    if (status == "03" || status == "04")
        extra.Add("Completion_Time", recvDate + " 15:00:00.000");
    if (status == "03")
        extra.Add("Wardrobe_No", wardrobe);
    if (status == "04")
        extra.Add("Out_Time", recvDate + " 18:00:00.000");
    const qint64 good = OrderFixture::addGood(c, laundryIdx, status, tag, recvDate, extra);
    for (int l = 0; l < lines; ++l)
        addLine(c, good, l);
    return good;
}

} // namespace

QString TagOf(int garment)
{
    // Garment 77 gets 20077; tags keep five digits up to garment 79999.
    return QString::asprintf("%05d", 20000 + garment);
}

void Fill(TDBConnection &c)
{
    // One transaction: the shop is written in one go, not a few thousand synchronous commits.
    WriteTransaction::Write(c, [&] {
        for (int id = 1; id <= 40; ++id)
            QueryRunner::Exec(c,
                              " Insert Into Tb_Customer(Id, Name, Status, Customer_Type, Phone_No, Sms_RecvAgree, Complete_Count,"
                              " Modify_Id) Values(:Id, :Name, 0, 1, :Phone, :Agree, 0, 'admin')",
                              {{"Id", id},
                               {"Name", QStringLiteral("고객%1").arg(id, 2, 10, QLatin1Char('0'))},
                               {"Phone", QString::asprintf("010-3000-%04d", id)},
                               {"Agree", id == 38 ? 0 : 1}});
        const QDate first(2024, 6, 1);
        int garment = 0;
        for (int k = 0; k < kReceptions; ++k) {
            const qint64 customer = k % 38 + 1;
            const QString recvDate = first.addDays(k % 20).toString(Qt::ISODate);
            const qint64 laundry = OrderFixture::addReception(c, customer, recvDate);
            // Receptions hold 1, 2, 3 and 4 garments in turn, ten for every four receptions.
            // Receptions 0 to 35 therefore use up garments 1 to 90, and 91 opens reception 36.
            const int garments = k % 4 + 1;
            for (int i = 0; i < garments; ++i) {
                ++garment;
                QString status;
                int wardrobe = 0;
                switch (k % 6) {
                case 0: status = "00"; break;
                case 1: status = "01"; break;
                case 2: status = "02"; break;
                case 3: status = "03"; wardrobe = k % 20 + 1; break;
                case 4: status = "04"; break;
                // A partly finished reception: the first garment lies in slot 7, the others are in
                // work. Here k is odd, so there are 2 or 4 garments and both states occur.
                default: status = i == 0 ? "03" : "01"; wardrobe = 7; break;
                }
                // The test for 5 comes first: garment 15 gets three lines, 9 gets two and 7 gets
                // one.
                const int lines = garment % 5 == 0 ? 3 : (garment % 3 == 0 ? 2 : 1);
                addGarment(c, laundry, status, TagOf(garment), recvDate, lines, garment % 7 == 0 ? 3 : 1, wardrobe, garment);
            }
        }
        g_nextTag = garment;
        // The completed counts as the completions would have left them.
        QueryRunner::Exec(c, " Update Tb_Customer Set Complete_Count = (Select Count(*) From Tb_Laundry_Good g"
                             " Inner Join Tb_Laundry l On l.Idx = g.Laundry_Idx"
                             " Where l.Customer_Id = Tb_Customer.Id And g.Laundry_Status = '03')");
        // Emptied last, so that rows found there later come from what the test does.
        QueryRunner::Exec(c, "Delete From Tb_SyncData");
        return true;
    });
}

qint64 AddReception(TDBConnection &c, qint64 customerId, const QString &recvDate, const QStringList &statuses,
                    const QStringList &tags, int lines, int goodCount)
{
    const qint64 laundry = OrderFixture::addReception(c, customerId, recvDate);
    for (int i = 0; i < statuses.size(); ++i) {
        // Statuses decide how many garments there are. Missing tags are generated and surplus ones
        // ignored. The goods index restarts at 0, so the first garment is always a hurried 셔츠 with
        // a stain remark.
        const QString tag = i < tags.size() ? tags[i] : TagOf(++g_nextTag);
        addGarment(c, laundry, statuses[i], tag, recvDate, lines, goodCount, statuses[i] == "03" ? 9 : 0, i);
    }
    return laundry;
}

void AddCompletionTemplate(TDBConnection &c, const QString &message, int autoSend, const QString &msgDiv, int reservedDiv)
{
    // Old templates of this kind go first, leaving the new one as the only row with Template_Div
    // 3.
    QueryRunner::Exec(c, "Delete From Tb_Msg_Template Where Template_Div = 3");
    QueryRunner::Exec(c,
                      " Insert Into Tb_Msg_Template(Template_Div, Msg_Div, Reserved_Div, Message, Auto_Send)"
                      " Values(3, :Msg_Div, :Reserved_Div, :Message, :Auto_Send)",
                      {{"Msg_Div", msgDiv}, {"Reserved_Div", reservedDiv}, {"Message", message}, {"Auto_Send", autoSend}});
}

void AddSenderNumber(TDBConnection &c, const QString &callbackNo)
{
    QueryRunner::Exec(c, " Insert Into Tb_Msg_Setting(Callback_No, Status) Values(:Callback_No, 0)",
                      {{"Callback_No", callbackNo}});
}

void Exec(TDBConnection &c, const QString &sql, const TDBHashMap &params)
{
    QueryRunner::Exec(c, sql, params);
}

QVariant Cell(TDBConnection &c, const QString &sql, const TDBHashMap &params)
{
    return QueryRunner::Scalar(c, sql, params);
}

TDBHashMapList Rows(TDBConnection &c, const QString &sql, const TDBHashMap &params)
{
    return QueryRunner::Rows(c, sql, params);
}

} // namespace CompletionShop
