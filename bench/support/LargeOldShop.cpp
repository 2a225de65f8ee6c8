#include "LargeOldShop.h"

#include "conversion/OldTolviaDb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace {

// Numbers 1..count as the rows of n(i), for the fills below.
QString numbers(int count)
{
    return QStringLiteral("With Recursive n(i) As (Select 1 Union All Select i + 1 From n Where i < %1) ").arg(count);
}

void fill(OldTolviaDb &db)
{
    db.MakeAll();
    db.Exec(QStringLiteral("Begin"));
    db.Insert(QStringLiteral("TB_CHAIN_CONFIG"));
    db.Exec(numbers(50) + QStringLiteral("Insert Into TB_GOOD_GROUP Select i, '그룹' || i, 'G009000001', 'img' || i, 'Y', i,"
                                         " '2021-03-04 09:10:11.000', '2021-03-04 09:10:11.000', 'old' From n"));
    db.Exec(numbers(LargeOldShop::kGoods)
            + QStringLiteral("Insert Into TB_GOOD Select i, 1 + i % 50, '상품' || i, 'S00030000' || (1 + i % 3), 'Y', i,"
                             " '2021-03-04 09:10:11.000', '2021-03-04 09:10:11.000', 'old' From n"));
    db.Exec(numbers(3 * LargeOldShop::kGoods)
            + QStringLiteral("Insert Into TB_GOOD_PROC Select 1 + (i - 1) / 3, 'S00030000' || (1 + (i - 1) % 3), 3000 + i % 7 * 500,"
                             " 4500, 6000, 2500, 'Y', 'Y', '2021-03-04 09:10:11.000', '2021-03-04 09:10:11.000', 'old' From n"));
    db.Exec(numbers(100) + QStringLiteral("Insert Into TB_TIE_GOOD Select i, '세트' || i, 'Y', i, '2021-03-04 09:10:11.000',"
                                          " '2021-03-04 09:10:11.000', 'old' From n"));
    db.Exec(numbers(400) + QStringLiteral("Insert Into TB_TIE_GOOD_PROC Select 1 + (i - 1) / 4, i, 'S000300001', 5000, 7000, 'Y', i,"
                                          " '2021-03-04 09:10:11.000', '2021-03-04 09:10:11.000', 'old' From n"));
    db.Exec(numbers(400) + QStringLiteral("Insert Into TB_REPAIR Select i, '수선' || i, 'S00030000' || (4 + i % 2), 3000, 4000, 5000,"
                                          " 2000, 'Y', i, '2021-03-04 09:10:11.000', '2021-03-04 09:10:11.000', 'old' From n"));
    db.Exec(numbers(100) + QStringLiteral("Insert Into TB_EVENT Select i, '이벤트' || i, 'Y', 'Y', '2021-03-01 00:00:00',"
                                          " '2021-03-31 23:59:59', 'N', 'Y', 'Y', 'Y', 'Y', 'Y', 'N', 10000,"
                                          " '2021-03-04 09:10:11.000', '2021-03-04 09:10:11.000', 'old' From n"));
    db.Exec(numbers(5000) + QStringLiteral("Insert Into TB_EVENT_APPLY_GOOD Select 1 + i % 100, 1 + i % 50, 1 + i % 1000,"
                                           " 'S00030000' || (1 + i % 3), 'S00050000' || (1 + i % 2), 10, 'Y',"
                                           " '2021-03-04 09:10:11.000', '2021-03-04 09:10:11.000', 'old',"
                                           " 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000 From n"));
    // Approvals with their numbers; every tenth row cancels the approval before it.
    db.Exec(numbers(LargeOldShop::kVanRows)
            + QStringLiteral("Insert Into TB_VAN_HIST Select 1 + i % 50000, i, 1, Case When i % 10 = 0 Then 'D2' Else 'D1' End,"
                             " '2103' || substr('0' || (1 + (i - (i % 10 = 0)) % 28), -2), '091011',"
                             " 'A' || (i - (i % 10 = 0)), '00', '9410-12**-****-1234', '',"
                             " 9091, 909, 'T1001', '01', '국민카드', '02', '국민발급', '0000', '정상승인', '', 'N', 'N', 'Y', 'Y',"
                             " '2021-03-04 09:10:11.000', '20210304', 'kim', '2021-03-04 09:10:11.000', '20210304', 'kim' From n"));
    db.Exec(numbers(LargeOldShop::kCalls)
            + QStringLiteral("Insert Into TB_CID_HIST Select i, 1 + i % 50000,"
                             " Case When i % 50 = 0 Then '000-0000' Else '010-' || (1000 + i % 9000) || '-' || (1000 + i % 8999) End,"
                             " '2021-' || substr('0' || (1 + i % 12), -2) || '-' || substr('0' || (1 + i % 28), -2) || ' 09:10:11.000',"
                             " 'Y' From n"));
    db.Exec(numbers(LargeOldShop::kRequests)
            + QStringLiteral("Insert Into TB_COLLECT_GOOD Select 6 * i, '2021-' || substr('0' || (1 + 6 * i % 12), -2) || '-'"
                             " || substr('0' || (1 + 6 * i % 28), -2) || ' 10:00:00.000', 1 + i % 50000,"
                             " 'S00330000' || (1 + i % 2), 'S00350000' || (1 + i % 3), 'S00340000' || (1 + i % 4),"
                             " '2021-03-05 14:30:15.000', '양복 2벌', '경비실', '2021-03-04 09:10:11.000', 'kim',"
                             " '2021-03-04 09:10:11.000', 'kim', 'Y' From n"));
    for (int i = 0; i < 3; ++i)
        db.Insert(QStringLiteral("TB_SEND_MSG_CONFIG"), {{"SEND_MSG_CONFIG_PHONE_NUMBER", QStringLiteral("02-123-456%1").arg(i)}});
    for (int i = 1; i <= 20; ++i)
        db.Insert(QStringLiteral("TB_SMS_MESSAGE"), {{"SMS_MESSAGE_NO", i},
                                                     {"SMS_MESSAGE_SEND_TYPE_CD", QStringLiteral("S00250000%1").arg(1 + i % 8)}});
    db.Exec(QStringLiteral("Commit"));
}

} // namespace

namespace LargeOldShop {

QString Path()
{
    const QString path = QDir::cleanPath(qEnvironmentVariable(
        "TOLVIA_LARGE_OLD_SHOP", QStringLiteral(TOLVIA_LARGE_SHOP_DEFAULT) + QStringLiteral("/../large-old-shop.db3")));
    if (QFileInfo::exists(path))
        return QFileInfo(path).absoluteFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString partial = path + QStringLiteral(".part");
    {
        OldTolviaDb db(partial);
        fill(db);
    }
    if (!QFile::rename(partial, path))
        throw std::runtime_error("the large older shop cannot be kept");
    return QFileInfo(path).absoluteFilePath();
}

} // namespace LargeOldShop
