#include "StatisticShop.h"

#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"

#include <QString>

// Garments (reception, customer, received, pieces, status, tag user, live charge / paid):
//   G1  L1 c501 2025-12-31  1  04 out 2026-01-01 10:00        kim  5000 / 5000  와이셔츠
//   G2  L1 c501 2025-12-31  2  01                              lee     0 / 0     바지 (free)
//   G3  L2 c502 2025-12-31  1  03                              kim  3000 / 1000  와이셔츠 (+2000 cancelled line)
//   G4  L3 c501 2026-01-02  1  05 cancelled 23:59:59.500       kim  4000 / 0     와이셔츠
//   G5  L3 c501 2026-01-02  1  04 out 2026-01-31 23:59:59.500  lee  7000 / 7000  바지
//   G6  L3 c501 2026-01-02  1  06 (claim, out time set)        kim  6000 / 0     와이셔츠
//   G7  L4 c503 2026-01-02  1  02                              kim  every line cancelled
//   G8  L4 c503 2026-01-02  1  04 out 2026-01-02 12:00         lee  2500 / 2500  와이셔츠
//   G9  L5 c501 2026-01-20  3  00 tag 777                      kim  1000 / 0     바지
// Claims: G6 6000 and G3 1500 on 2026-01-05, G8 500 at 2025-12-31 23:59:59.900.
// Card log: 2026-01-02 a card approval of c503 (2500, 신한), a failed approval of c501 (7000),
// a cash receipt of c501 (3000).
// Payments (screen; details: garment, means, amount, kind, cancelled):
//   P1 2025-12-31 10:00 screen 0: G1 cash 5000 kind 0; G3 card 1000 kind 0 cancelled 2026-01-02 09:00
//   P2 2026-01-02 11:00 screen 1: G8 card 2500 kind 0; G5 balance 3000 kind 1
//   P3 2026-01-31 23:59:59.500 screen 6: G5 mileage 4000 kind 2 cancelled 2026-01-31 23:59:59.700
namespace StatisticShop {

namespace {

void exec(TDBConnection &connection, const QString &sql)
{
    QueryRunner::Exec(connection, sql);
}

} // namespace

void Fill()
{
    TDBConnection c;
    c.DBOpen();
    exec(c, QStringLiteral("Insert Into Tb_Good_Group (Idx, Name) Values (91, '셔츠류'), (92, '하의')"));
    exec(c, QStringLiteral("Insert Into Tb_Good (Idx, Group_Idx, Name) Values (901, 91, '와이셔츠'), (902, 92, '바지')"));
    exec(c, QStringLiteral("Insert Into Tb_Customer (Id, Name, Phone_No, Sms_RecvAgree, Adv_RecvAgree) Values "
                           "(501, '김하나', '01012345678', 1, 1), (502, '이둘', '01022223333', 1, 1), "
                           "(503, '박셋', '', 1, 1)"));
    exec(c, QStringLiteral("Insert Into Tb_Laundry (Idx, Customer_Id, Recv_Date) Values (1, 501, '2025-12-31'), "
                           "(2, 502, '2025-12-31'), (3, 501, '2026-01-02'), (4, 503, '2026-01-02'), (5, 501, '2026-01-20')"));
    exec(c, QStringLiteral(
                "Insert Into Tb_Laundry_Good (Idx, Laundry_Idx, Recv_Date, Good_Count, Laundry_Status, Tag_UserId, Good_Idx, "
                "Good_Name, Tag_No, Out_Time, Cancel_Time) Values "
                "(1, 1, '2025-12-31', 1, '04', 'kim', 901, '와이셔츠', '101', '2026-01-01 10:00:00.000', Null), "
                "(2, 1, '2025-12-31', 2, '01', 'lee', 902, '바지', '102', Null, Null), "
                "(3, 2, '2025-12-31', 1, '03', 'kim', 901, '와이셔츠', '103', Null, Null), "
                "(4, 3, '2026-01-02', 1, '05', 'kim', 901, '와이셔츠', '104', Null, '2026-01-02 23:59:59.500'), "
                "(5, 3, '2026-01-02', 1, '04', 'lee', 902, '바지', '105', '2026-01-31 23:59:59.500', Null), "
                "(6, 3, '2026-01-02', 1, '06', 'kim', 901, '와이셔츠', '106', '2026-01-05 10:00:00.000', Null), "
                "(7, 4, '2026-01-02', 1, '02', 'kim', 901, '와이셔츠', '107', Null, Null), "
                "(8, 4, '2026-01-02', 1, '04', 'lee', 901, '와이셔츠', '108', '2026-01-02 12:00:00.000', Null), "
                "(9, 5, '2026-01-20', 3, '00', 'kim', 902, '바지', '777', Null, Null)"));
    exec(c, QStringLiteral("Insert Into Tb_Laundry_Proc (Idx, Laundry_Good_Idx, NCharge, RCharge, IAmt, Cancel_YN) Values "
                           "(1, 1, 5000, 5000, 5000, 0), (2, 2, 0, 0, 0, 0), (3, 3, 3000, 3000, 1000, 0), "
                           "(4, 3, 2000, 2000, 0, 1), (5, 4, 4000, 4000, 0, 0), (6, 5, 7000, 7000, 7000, 0), "
                           "(7, 6, 6000, 6000, 0, 0), (8, 7, 9000, 9000, 0, 1), (9, 8, 2500, 2500, 2500, 0), "
                           "(10, 9, 1000, 1000, 0, 0)"));
    exec(c, QStringLiteral("Insert Into Tb_Laundry_Claim (Laundry_Good_Idx, Claim_Amt, Reg_Time) Values "
                           "(6, 6000, '2026-01-05 09:00:00.000'), (3, 1500, '2026-01-05 18:00:00.000'), "
                           "(8, 500, '2025-12-31 23:59:59.900')"));
    exec(c, QStringLiteral("Insert Into Tb_Payment (Idx, Customer_Id, Proc_Time, Payment_Screen, Total_Amt, Cash_Amt, Card_Amt, "
                           "Balance_Use_Amt, Mileage_Use_Amt) Values "
                           "(1, 501, '2025-12-31 10:00:00.000', 0, 6000, 5000, 1000, 0, 0), "
                           "(2, 503, '2026-01-02 11:00:00.000', 1, 5500, 0, 2500, 3000, 0), "
                           "(3, 501, '2026-01-31 23:59:59.500', 6, 4000, 0, 0, 0, 4000)"));
    exec(c, QStringLiteral(
                "Insert Into Tb_Payment_Detail (Payment_Idx, Laundry_Proc_Idx, Cash_Amt, Card_Amt, Balance_Use_Amt, "
                "Mileage_Use_Amt, Payment_Div, Cancel_Div, Cancel_Time) Values "
                "(1, 1, 5000, 0, 0, 0, 0, 0, Null), (1, 3, 0, 1000, 0, 0, 0, 1, '2026-01-02 09:00:00.000'), "
                "(2, 9, 0, 2500, 0, 0, 0, 0, Null), (2, 6, 0, 0, 3000, 0, 1, 0, Null), "
                "(3, 6, 0, 0, 0, 4000, 2, 1, '2026-01-31 23:59:59.700')"));
    exec(c, QStringLiteral(
                "Insert Into Tb_Van_Log (Customer_Id, App_Gnb, Total_Amt, App_No, App_Date, App_Time, Card_Issuer_Name, "
                "Proc_Time) Values (503, 'D1', 2500, '30001234', '260102', '110012', '신한카드', '2026-01-02 11:00:12.000'), "
                "(501, 'D1', 7000, '', '', '', '', '2026-01-02 12:10:00.000'), "
                "(501, 'CC', 3000, '88887777', '260102', '121500', '', '2026-01-02 12:15:00.000')"));
}

} // namespace StatisticShop
