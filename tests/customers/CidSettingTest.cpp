// The caller-ID setting row: one row, the telecom password never stored in the clear.
#include "../routines/ShopFixture.h"

#include "customers/uCidSettingData.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uSecretBox.h"

#include <QFile>

using namespace CidSetting;

namespace {

// Calls Save and Select of the setting directly on the shop's test database, with no screen, and
// compares what they return with the raw row, the journal and the bytes on disk. The password is
// the thread through the tests: enciphered when stored, readable again through Select while the
// key file exists, and empty once that file is gone.
class CidSettingTest : public ShopTest
{
protected:
    // Saves stamp the row with the logged-in user, checked later as Modify_Id. The journal is
    // emptied so that journal() lists the test's own saves.
    void SetUp() override
    {
        ShopTest::SetUp();
        gLoginInfo.User_Id = QStringLiteral("owner");
        exec("Delete From Tb_SyncData");
    }
    TDBHashMapList rows() { return QueryRunner::Rows(*db, "Select * From Tb_CidInfo"); }
    // Closes the connection, reads the database file and any write-ahead file left beside it, then
    // opens a new connection. A pointer to the old connection taken before the call is dead
    // afterwards.
    QByteArray databaseBytes()
    {
        db.reset(); // everything written out of the journal file into the database file
        QFile file(shop->databasePath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        QFile wal(shop->databasePath() + "-wal");
        if (wal.open(QIODevice::ReadOnly))
            bytes += wal.readAll();
        db = std::make_unique<TDBConnection>();
        db->DBOpen();
        return bytes;
    }
};

} // namespace

TEST_F(CidSettingTest, WithoutARowTheScreenStartsFromTheDefaults)
{
    exec("Delete From Tb_CidInfo");
    TSetting setting;
    // Set to true beforehand, so the check below proves that Select resets the setting even when
    // it finds no row and returns false.
    setting.Use = true;
    EXPECT_FALSE(Select(setting));
    EXPECT_FALSE(setting.Use);
    EXPECT_EQ(setting.CidType, 0);
    EXPECT_TRUE(setting.ComPort.isEmpty());
}

TEST_F(CidSettingTest, ASaveReplacesTheRowAndKeepsThePasswordOnlyEnciphered)
{
    const QString password = QStringLiteral("Secret#Pass-2024");
    Save(TSetting{true, 1, "COM3", "shop01", password});
    // The second save has no port: the single row left must hold NULL there, not "COM3" from the
    // first save or an empty text.
    Save(TSetting{true, 1, "", "shop01", password});
    const TDBHashMapList stored = rows();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].GetInt("Use_Yn"), 1);
    EXPECT_EQ(stored[0].GetInt("Cid_Type"), 1);
    EXPECT_TRUE(stored[0].GetVariant("Com_Port").isNull());
    EXPECT_EQ(stored[0].GetString("Baud_Rate"), "9600");
    EXPECT_EQ(stored[0].GetString("Cid_Login_Id"), "shop01");
    EXPECT_EQ(stored[0].GetString("Modify_Id"), "owner");
    const QString cipher = stored[0].GetString("Cid_Login_Pwd");
    EXPECT_TRUE(SecretBox::IsProtected(cipher));
    EXPECT_FALSE(cipher.contains(password));
    // Each save writes the same two entries in the same order, so two saves give four.
    EXPECT_EQ(journal(), QStringList({"056/02", "056/00", "056/02", "056/00"}));
    for (const TDBHashMap &row : QueryRunner::Rows(*db, "Select Job_Data From Tb_SyncData"))
        EXPECT_FALSE(row.GetString("Job_Data").contains(password)) << row.GetString("Job_Data").toStdString();
    // Searching the raw bytes also finds what a query cannot, such as remains of the replaced row.
    EXPECT_FALSE(databaseBytes().contains(password.toUtf8()));

    TSetting read;
    ASSERT_TRUE(Select(read));
    EXPECT_EQ(read.LoginPwd, password);
    EXPECT_EQ(read.LoginId, "shop01");
    EXPECT_TRUE(read.Use);
}

TEST_F(CidSettingTest, APasswordStoredInTheClearIsUsedAndProtectedAtTheNextSave)
{
    exec("Delete From Tb_CidInfo");
    exec("Insert Into Tb_CidInfo(Use_Yn, Cid_Type, Cid_Login_Id, Cid_Login_Pwd) Values(1, 1, 'old', 'plain1234')");
    TSetting setting;
    ASSERT_TRUE(Select(setting));
    // A password without the mark of enciphering is handed out as it stands; the save that follows
    // turns it into a protected one with the same value.
    EXPECT_EQ(setting.LoginPwd, "plain1234");
    Save(setting);
    EXPECT_TRUE(SecretBox::IsProtected(rows()[0].GetString("Cid_Login_Pwd")));
    ASSERT_TRUE(Select(setting));
    EXPECT_EQ(setting.LoginPwd, "plain1234");
}

TEST_F(CidSettingTest, ARowFromAnotherInstallationAsksForThePasswordAgain)
{
    Save(TSetting{true, 1, "", "shop01", "pw"});
    // Without its key the stored password cannot be deciphered. Select still finds the row and
    // keeps the id, leaving just the password empty.
    ASSERT_TRUE(QFile::remove(SecretBox::KeyFileName())); // as on another computer
    TSetting setting;
    ASSERT_TRUE(Select(setting));
    EXPECT_EQ(setting.LoginId, "shop01");
    EXPECT_EQ(setting.LoginPwd, "");
}
