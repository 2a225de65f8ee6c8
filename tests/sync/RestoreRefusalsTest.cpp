#include "RecordingPresenter.h"

#include "BackupServiceStub.h"
#include "BackupShop.h"
#include "TempShop.h"

#include "sync/uDatabaseRestore.h"
#include "sync/uRestoreTableSteps.h"

#include "foundation/uDBConnection.h"
#include "foundation/uLog.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"

#include <QFile>
#include <QHash>

#include <gtest/gtest.h>

namespace {

// A shop restoring one table at a time from the service stand-in.
class RestoreRefusals : public ::testing::Test
{
protected:
    void SetUp() override
    {
        stub = std::make_unique<BackupServiceStub>();
        ConnectBackupShop(*stub, shop.path(QStringLiteral("log/test.log")));
        RegisterRestoreTableSteps();
    }
    void TearDown() override
    {
        TDatabaseRestore::SetFreeSpaceProbe({});
        CloseLogger();
    }

    // The restore of that table's step alone, its answer the given JSON lines, each a whole row
    // as the service sends it: the columns a line does not name come first, as nulls.
    bool restore(const QString &tableDiv, const QList<QByteArray> &lines)
    {
        static const QHash<QString, QString> tables{{"037", "Tb_Customer_Type"}, {"034", "Tb_Customer"},
                                                    {"050", "Tb_Payment"}, {"044", "Tb_Laundry_Proc"},
                                                    {"002", "Tb_SystemConfig"}};
        QStringList columns;
        for (const TDBHashMap &column : rows(QStringLiteral("Select name From pragma_table_info('%1')").arg(tables.value(tableDiv))))
            columns << column.GetString(QStringLiteral("name"));
        QByteArray file;
        for (QByteArray line : lines) {
            // A line led by a byte-order mark keeps it in front of the whole row.
            const QByteArray bom = "\xEF\xBB\xBF";
            const bool led = line.startsWith(bom);
            if (led)
                line.remove(0, bom.size());
            QByteArray whole = led ? bom + "{" : QByteArray("{");
            for (const QString &column : std::as_const(columns)) {
                if (!line.contains("\"" + column.toUtf8() + "\":"))
                    whole += "\"" + column.toUtf8() + "\":null,";
            }
            whole += line.mid(1);
            file += stub->answerLine(QString::fromUtf8(whole)) + '\n';
        }
        stub->serveFile(tableDiv, file);
        QList<TRestoreStep> steps;
        for (const TRestoreStep &step : RestoreTableSteps()) {
            if (step.TableDiv == tableDiv)
                steps << step;
        }
        steps.first().MarksRestore = true;
        return TDatabaseRestore(steps).Restore();
    }
    static TDBHashMapList rows(const QString &sql)
    {
        TDBConnection c;
        c.DBOpen();
        return QueryRunner::Rows(c, sql);
    }
    QString logText() const
    {
        QFile file(shop.path(QStringLiteral("log/test.log")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    TempShop shop;
    RecordingPresenter presenter;
    std::unique_ptr<BackupServiceStub> stub;
};

} // namespace

// A number is read whether it comes as a JSON number or as the text of its number: the customer
// types' dialog journals its rate as a number, the customers' journal as text.
TEST_F(RestoreRefusals, ANumberIsReadAsAJsonNumberOrAsTheTextOfItsDigits)
{
    ASSERT_TRUE(restore(QStringLiteral("037"), {R"({"Idx":1,"Name":"일반","Discount_Rate":10})",
                                                R"({"Idx":"2","Name":"단골","Discount_Rate":"12.5"})",
                                                R"({"Idx":3,"Name":"VIP","Discount_Rate":0})"}))
        << presenter.alerts.join(u'|').toStdString();
    const TDBHashMapList types = rows(QStringLiteral("Select Idx, Discount_Rate, Comment From Tb_Customer_Type Order by Idx"));
    ASSERT_EQ(types.size(), 3);
    EXPECT_TRUE(types[0].GetVariant(QStringLiteral("Comment")).isNull()) << "a null member restores as the column's null";
    EXPECT_EQ(types[1].GetInt(QStringLiteral("Idx")), 2);
    EXPECT_DOUBLE_EQ(types[0].GetDouble(QStringLiteral("Discount_Rate")), 10);
    EXPECT_DOUBLE_EQ(types[1].GetDouble(QStringLiteral("Discount_Rate")), 12.5);
    EXPECT_DOUBLE_EQ(types[2].GetDouble(QStringLiteral("Discount_Rate")), 0);
}

// A value the shop's paths cannot hold fails the step, naming the table code and the column, and
// nothing of that table is stored: on the direct reader of the customers and on the document's
// path (a \u escape sends the row there) alike.
TEST_F(RestoreRefusals, AValueOutOfItsColumnsRangeOrNamedTwiceFailsTheStepStoringNothing)
{
    const QByteArray good = R"({"Id":1,"Name":"홍길동","Mileage":999999999,"Balance":-999999999,"Discount_Rate":"99999"})";
    const struct {
        const char *table;
        QByteArray bad;
        const char *named;
    } cases[] = {
        {"037", R"({"Idx":2,"Name":"b","Discount_Rate":"abc"})", "Discount_Rate"},
        {"037", R"({"Idx":2,"Name":"b","Discount_Rate":"inf"})", "Discount_Rate"},
        {"037", R"({"Idx":2,"Name":"b","Discount_Rate":"nan"})", "Discount_Rate"},
        {"037", R"({"Idx":2,"Name":"b","Discount_Rate":"1e300"})", "Discount_Rate"},
        {"037", R"({"Idx":2,"Name":"b","Discount_Rate":1e300})", "Discount_Rate"},
        {"037", R"({"Idx":"2x","Name":"b"})", "Idx"},
        {"037", R"({"Idx":2,"Name":"b","Name":"c"})", "Name twice"},
        {"034", R"({"Id":2,"Name":"a","Discount_Rate":"1e300"})", "Discount_Rate"},
        {"034", R"({"Id":2,"Name":"a","Discount_Rate":100000})", "Discount_Rate"},
        {"034", R"({"Id":2,"Name":"a","Mileage":1000000000})", "Mileage"},
        {"034", R"({"Id":2,"Name":"a","Balance":"-1000000000"})", "Balance"},
        {"034", R"({"Id":2,"Name":"a","Name":"b"})", "Name twice"},
        {"034", R"({"Id":2,"Name":"a","Address":"\u0041","Name":"b"})", "Name twice"},
        {"034", R"({"Id":2,"Id":3,"Name":"a"})", "Id twice"},
        {"050", R"({"Idx":2,"Customer_Id":1,"Total_Amt":1000000000})", "Total_Amt"},
        {"044", R"({"Idx":2,"Laundry_Good_Idx":1,"RCharge":-1000000000})", "RCharge"},
        // A key the table could not go on from, a negative rate, a repeated member behind a
        // byte-order mark.
        {"034", R"({"Id":"9223372036854775807","Name":"a"})", "Id"},
        {"034", R"({"Id":9007199254740992,"Name":"a"})", "Id"},
        {"034", R"({"Id":-2,"Name":"a"})", "Id"},
        {"037", R"({"Idx":"-2","Name":"b"})", "Idx"},
        {"050", R"({"Idx":-2,"Customer_Id":1})", "Idx"},
        {"034", R"({"Id":2,"Name":"a","Discount_Rate":"-5"})", "Discount_Rate"},
        {"037", R"({"Idx":2,"Name":"b","Discount_Rate":-7})", "Discount_Rate"},
        {"034", "\xEF\xBB\xBF" R"({"Id":2,"Name":"a","Name":"b"})", "Name twice"},
        {"034", "\xEF\xBB\xBF" R"({"Id":2,"Name":"a","Address":"\u0041","Name":"b"})", "Name twice"},
        {"002", R"({"Release_Day":1000})", "Release_Day"},
        {"002", R"({"Wadrobe_Count":"100000"})", "Wadrobe_Count"},
        {"002", R"({"Cash_Save_Rate":100.5})", "Cash_Save_Rate"},
        {"002", R"({"Card_Save_Rate":-1})", "Card_Save_Rate"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bad.toStdString());
        const QString tableDiv = QString::fromLatin1(c.table);
        presenter.alerts.clear();
        // Before the refused row a row that goes in (an order table's needs more than a test
        // holds: its refused row comes alone).
        QList<QByteArray> lines{c.bad};
        if (tableDiv == QLatin1String("034"))
            lines.prepend(good);
        else if (tableDiv == QLatin1String("037"))
            lines.prepend(R"({"Idx":1,"Name":"a"})");
        EXPECT_FALSE(restore(tableDiv, lines));
        EXPECT_EQ(presenter.alerts.size(), 1);
        const QString table = tableDiv == QLatin1String("037")   ? QStringLiteral("Tb_Customer_Type")
                              : tableDiv == QLatin1String("034") ? QStringLiteral("Tb_Customer")
                              : tableDiv == QLatin1String("050") ? QStringLiteral("Tb_Payment")
                              : tableDiv == QLatin1String("002") ? QStringLiteral("Tb_SystemConfig")
                                                                 : QStringLiteral("Tb_Laundry_Proc");
        EXPECT_TRUE(rows(QStringLiteral("Select * From %1").arg(table)).isEmpty());
        const QString log = logText();
        const QString last = log.section(u'\n', -2);
        EXPECT_TRUE(last.contains(QStringLiteral("(table code %1)").arg(tableDiv))) << last.toStdString();
        EXPECT_TRUE(last.contains(QString::fromLatin1(c.named))) << last.toStdString();
    }
    // The good row alone goes in.
    ASSERT_TRUE(restore(QStringLiteral("034"), {good})) << presenter.alerts.join(u'|').toStdString();
    const TDBHashMapList customers = rows(QStringLiteral("Select Mileage, Balance, Discount_Rate From Tb_Customer"));
    ASSERT_EQ(customers.size(), 1);
    EXPECT_EQ(customers[0].GetInt(QStringLiteral("Mileage")), 999999999);
    EXPECT_EQ(customers[0].GetInt(QStringLiteral("Balance")), -999999999);
}

// Before each table's download the room on the disk is looked at: short of it, the owner is told
// in words how much is needed where, and nothing of the table is asked for.
TEST_F(RestoreRefusals, ADiskShortOfRoomStopsBeforeTheTablesDownloadNamingWhatIsNeeded)
{
    TDatabaseRestore::SetFreeSpaceProbe([](const QString &) { return qint64(100) << 20; });
    EXPECT_FALSE(restore(QStringLiteral("037"), {R"({"Idx":1,"Name":"a"})"}));
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_TRUE(presenter.alerts[0].contains(QStringLiteral("디스크 공간이 부족하여 고객구분 복원을 계속할 수 없습니다.")))
        << presenter.alerts[0].toStdString();
    EXPECT_TRUE(presenter.alerts[0].contains(QStringLiteral("256 MB 이상의 여유 공간이 필요합니다. (남은 공간 100 MB)")))
        << presenter.alerts[0].toStdString();
    EXPECT_TRUE(stub->restoreRequests().empty());
    EXPECT_TRUE(rows(QStringLiteral("Select * From Tb_Customer_Type")).isEmpty());

    TDatabaseRestore::SetFreeSpaceProbe([](const QString &) { return qint64(300) << 20; });
    presenter.alerts.clear();
    EXPECT_TRUE(restore(QStringLiteral("037"), {R"({"Idx":1,"Name":"a"})"})) << presenter.alerts.join(u'|').toStdString();
}
