/*
 * Writes customers and receptions straight into a shop's tables for the list tests. A reception
 * goes in from the top down: one row in Tb_Laundry, one in Tb_Laundry_Good for each garment, and
 * one in Tb_Laundry_Proc for each of its lines. Each child row carries the key its parent was just
 * given, so the parent's key has to be read before the next insert on that connection. What the
 * caller does not choose, such as pattern and brand, is a fixed value.
 */
#include "ListFixture.h"

#include "foundation/uQueryRunner.h"

#include <QDate>
#include <QMap>

namespace ListFixture {

namespace {

// A code not listed here, the empty one of a repair line included, gives a null name.
const QMap<QString, QString> kServiceNames = {{"00", "드라이"}, {"01", "물세탁"}, {"02", "다림질"}};

} // namespace

void AddCustomer(TDBConnection &db, qint64 id, const QString &name)
{
    // The caller picks the id, so a test can search for the customer by a number it knows.
    QueryRunner::Exec(db,
                      QStringLiteral("Insert Into Tb_Customer (Id, Name, Phone_No, Status, Sms_RecvAgree, Adv_RecvAgree)"
                                     " Values (:Id, :Name, '01012345678', 0, 1, 1)"),
                      {{"Id", id}, {"Name", name}});
}

qint64 AddReception(TDBConnection &db, qint64 customerId, const QString &recvDate, const QList<Garment> &garments)
{
    // One time, 10:15 on the day of reception, serves as reception, entry and change time in all
    // three tables.
    const QString recvTime = recvDate + QStringLiteral(" 10:15:00.000");
    QueryRunner::Exec(db,
                      QStringLiteral("Insert Into Tb_Laundry (Customer_Id, Recv_Date, Reg_Time, Modify_Time)"
                                     " Values (:Customer_Id, :Recv_Date, :Time, :Time)"),
                      {{"Customer_Id", customerId}, {"Recv_Date", recvDate}, {"Time", recvTime}});
    // Read before any garment is inserted, as it is the reception's key that the garments need.
    const qint64 laundry = db.GetLastIncrementValue();
    for (const Garment &g : garments) {
        // An empty colour leaves both its value and its name Null, and an empty release time is
        // Null too. The day must be written yyyy-MM-dd, because the planned release is worked out
        // from it: 2024-03-05 gives 2024-03-08.
        QueryRunner::Exec(
            db,
            QStringLiteral("Insert Into Tb_Laundry_Good (Laundry_Idx, Laundry_Status, Good_Group_Idx, Good_Idx, Good_Group_Name,"
                           " Good_Name, Color_Rgb, Color_Name, Pattern_Name, Brand_Name, Tag_Div, Tag_Color, Tag_Brn, Tag_No,"
                           " Tag_UserId, Hurry_Yn, Recv_Date, Recv_Time, Out_Schedule_Date, Out_Time, Good_Count, Wardrobe_No,"
                           " Reg_Time, Modify_Time)"
                           " Values (:Laundry_Idx, :Status, 1, 1, '남성상의', :Good_Name, :Color_Rgb, :Color_Name, '체크', '빈폴',"
                           " 2, 'FF9900', '', :Tag_No, 'admin', :Hurry, :Recv_Date, :Recv_Time, :Out_Schedule_Date, :Out_Time,"
                           " :Good_Count, 0, :Recv_Time, :Recv_Time)"),
            {{"Laundry_Idx", laundry},
             {"Status", g.status},
             {"Good_Name", g.goodName},
             {"Color_Rgb", g.colorRgb.isEmpty() ? QVariant() : QVariant(g.colorRgb)},
             {"Color_Name", g.colorRgb.isEmpty() ? QVariant() : QVariant(QStringLiteral("파랑"))},
             {"Tag_No", g.tagNo},
             {"Hurry", g.hurry},
             {"Recv_Date", recvDate},
             {"Recv_Time", recvTime},
             {"Out_Schedule_Date", QDate::fromString(recvDate, "yyyy-MM-dd").addDays(3).toString("yyyy-MM-dd")},
             {"Out_Time", g.outTime.isEmpty() ? QVariant() : QVariant(g.outTime)},
             {"Good_Count", g.count}});
        // Taken before the lines go in, since their inserts would change the last key.
        const qint64 good = db.GetLastIncrementValue();
        for (const Line &l : g.lines) {
            // An NCharge below 0 means the same as RCharge, so a test can give one price. A repair
            // or technical index of 0 is stored as Null with no name. The cancel flag is set on
            // the garment but stored on each of its lines.
            QueryRunner::Exec(
                db,
                QStringLiteral("Insert Into Tb_Laundry_Proc (Laundry_Good_Idx, Service_Code, Service_Name, Repair_Idx, Repair_Name,"
                               " Technical_Idx, Technical_Name, NCharge, RCharge, DCharge, IAmt, Recv_Time, Cancel_YN,"
                               " Reg_Time, Modify_Time)"
                               " Values (:Good, :Service_Code, :Service_Name, :Repair_Idx, :Repair_Name, :Technical_Idx,"
                               " :Technical_Name, :NCharge, :RCharge, :DCharge, :IAmt, :Recv_Time, :Cancel_YN, :Recv_Time,"
                               " :Recv_Time)"),
                {{"Good", good},
                 {"Service_Code", l.service.isEmpty() ? QVariant() : QVariant(l.service)},
                 {"Service_Name", kServiceNames.value(l.service)},
                 {"Repair_Idx", l.repairIdx ? QVariant(l.repairIdx) : QVariant()},
                 {"Repair_Name", l.repairIdx ? QVariant(QStringLiteral("기장수선")) : QVariant()},
                 {"Technical_Idx", l.technicalIdx ? QVariant(l.technicalIdx) : QVariant()},
                 {"Technical_Name", l.technicalIdx ? QVariant(QStringLiteral("얼룩제거")) : QVariant()},
                 {"NCharge", l.nCharge < 0 ? l.rCharge : l.nCharge},
                 {"RCharge", l.rCharge},
                 {"DCharge", l.dCharge},
                 {"IAmt", l.iAmt},
                 {"Recv_Time", recvTime},
                 {"Cancel_YN", g.cancelled}});
        }
    }
    // The key of the Tb_Laundry row, not that of the last garment or line.
    return laundry;
}

} // namespace ListFixture
