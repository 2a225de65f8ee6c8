// The save of the message templates: the fixed kinds and new tiles, their rows and journal rows.
#include "TempShop.h"

#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "messaging/uMsgSettingData.h"
#include "tables/master/uMsgTemplateTable.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// Each test starts from nine stored templates: the eight fixed kinds and one general template with
// Template_Div 0, whose key is kept in generalIdx.
class TemplateSave : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TDBConnection connection;
        connection.DBOpen();
        // The initial rows go in only when the table is empty; a second set of them would break
        // the count of nine the tests rely on.
        if (TMsgTemplateTable::Select(connection, {}).isEmpty())
            TMsgTemplateTable::InsertInitialData(connection);
        TDBHashMap general{{"Template_Div", 0}, {"Msg_Div", "LMS"}, {"Reserved_Div", 0}, {"Subject", "봄맞이"},
                           {"Message", "봄 세일"}, {"Auto_Send", 0}, {"File_Count", 0}, {"Modify_Id", "admin"}};
        TMsgTemplateTable::Insert(connection, general);
        // The map was given no Idx, so this reads the key that Insert put into it.
        generalIdx = general.GetIntDef("Idx", 0);
        // Max over an empty table is null, which ifnull turns into 0. The mark is taken after the
        // template's insert, so journal() leaves out whatever the setup wrote.
        journalStart = QueryRunner::Scalar(connection, "Select ifnull(Max(Idx), 0) From Tb_SyncData", {}).toLongLong();
    }
    static TDBHashMapList rows(const QString &sql)
    {
        TDBConnection connection;
        connection.DBOpen();
        return QueryRunner::Rows(connection, sql, {});
    }
    // The journal rows the save wrote, as "job code:Template_Div".
    QStringList journal() const
    {
        QStringList jobs;
        // Idx order is the order of writing, so the list also shows in which order the save
        // handled the tiles.
        for (const TDBHashMap &row : rows(QStringLiteral("Select * From Tb_SyncData Where Idx > %1 Order by Idx").arg(journalStart))) {
            EXPECT_EQ(row.GetStringDef("Table_Div", ""), "059");
            // Each entry has three parts, job code, Template_Div and Idx, as in "01:3:3". A
            // Job_Data without Template_Div reads as 0 there.
            const QJsonObject data = QJsonDocument::fromJson(row.GetStringDef("Job_Data", "").toUtf8()).object();
            jobs << row.GetStringDef("Job_Code", "") + u':' + QString::number(data.value("Template_Div").toVariant().toInt())
                        + u':' + QString::number(data.value("Idx").toVariant().toLongLong());
        }
        return jobs;
    }
    // Gives the first tile of the kind, or null. The pointer refers into the list itself, so it
    // must not be used after tiles are appended, which may move the elements.
    TMsgTemplateTile *tileOfKind(QList<TMsgTemplateTile> &tiles, int kind)
    {
        for (TMsgTemplateTile &tile : tiles)
            if (tile.Kind == kind)
                return &tile;
        return nullptr;
    }

    TempShop shop;
    qint64 generalIdx = 0;
    qint64 journalStart = 0;
};

} // namespace

TEST_F(TemplateSave, FixedKindsAreUpdatedNewTilesInsertedAndDeletedTilesRemoved)
{
    QList<TMsgTemplateTile> tiles = SelectMsgTemplateTiles();
    ASSERT_EQ(tiles.size(), 9);
    for (int i = 1; i < tiles.size(); ++i)
        EXPECT_LT(tiles[i - 1].Key, tiles[i].Key);

    TMsgTemplateTile *completion = tileOfKind(tiles, 3);
    ASSERT_NE(completion, nullptr);
    completion->MsgDiv = QStringLiteral("MMS");
    // A title is set on a fixed kind to show further down that the save does not store it.
    completion->Subject = QStringLiteral("shown title");
    completion->Message = QStringLiteral("{#고객명}님 완성\r\n감사합니다");
    completion->ReservedDiv = 2;
    completion->AutoSend = true;
    TMsgTemplateTile *stain = tileOfKind(tiles, 6);
    stain->Hidden = true; // cannot be deleted: it stays and is updated
    TMsgTemplateTile *general = tileOfKind(tiles, 0);
    ASSERT_EQ(general->Key, generalIdx);
    general->Hidden = true;

    // The provisional keys start 50 above the last stored key, so that the key the database
    // generates cannot match one by chance.
    qint64 next = tiles.last().Key + 50;
    TMsgTemplateTile added;
    added.Key = next++;
    added.New = true;
    added.Subject = QStringLiteral("여름");
    added.Message = QStringLiteral("여름 세일");
    added.MsgDiv = QStringLiteral("LMS");
    // Both new and hidden: this tile was never stored, so it must leave neither a template row nor
    // a journal row.
    TMsgTemplateTile dropped = added;
    dropped.Key = next++;
    dropped.Hidden = true;
    // From here on the pointers taken above may dangle. The new tile with the lower key goes last,
    // so the list is out of key order and tiles.last() is the tile to be inserted.
    tiles << dropped << added; // saved in key order whatever the order of the tiles
    const qint64 provisional = added.Key;

    SaveMsgTemplate(tiles, QStringLiteral("kim"));

    const TDBHashMapList stored = rows("Select * From Tb_Msg_Template Order by Idx");
    ASSERT_EQ(stored.size(), 9); // 8 fixed and the new one; the general template is gone
    const TDBHashMap &third = stored[2];
    EXPECT_EQ(third.GetIntDef("Template_Div", -1), 3);
    EXPECT_EQ(third.GetStringDef("Msg_Div", ""), "MMS");
    EXPECT_EQ(third.GetVariant("Subject").toString(), "");
    // A null variant also reads as an empty string, so the check above needs this one to tell an
    // empty subject from a null one.
    EXPECT_FALSE(third.GetVariant("Subject").isNull()) << "the subject of a fixed kind is stored empty";
    EXPECT_EQ(third.GetStringDef("Message", ""), "{#고객명}님 완성\r\n감사합니다");
    EXPECT_EQ(third.GetIntDef("Reserved_Div", -1), 2);
    EXPECT_EQ(third.GetIntDef("Auto_Send", -1), 1);
    EXPECT_EQ(third.GetIntDef("File_Count", -1), 0);
    EXPECT_TRUE(third.GetVariant("File_Name01").isNull());
    EXPECT_EQ(third.GetStringDef("Modify_Id", ""), "kim");
    EXPECT_EQ(stored[5].GetIntDef("Template_Div", -1), 6);

    // The generated key is the highest, so the inserted row comes ninth, after the eight fixed
    // kinds.
    const TDBHashMap &inserted = stored[8];
    EXPECT_EQ(inserted.GetIntDef("Template_Div", -1), 0);
    EXPECT_EQ(inserted.GetStringDef("Subject", ""), "여름");
    EXPECT_EQ(inserted.GetStringDef("Msg_Div", ""), "LMS");
    const qint64 insertedIdx = inserted.GetIntDef("Idx", 0);
    EXPECT_EQ(tiles.last().Key, insertedIdx) << "the new tile takes its generated key";
    EXPECT_NE(insertedIdx, provisional);
    EXPECT_FALSE(tiles.last().New);
    EXPECT_TRUE(rows(QStringLiteral("Select * From Tb_Msg_Template Where Idx = %1").arg(generalIdx)).isEmpty());

    QStringList expected;
    // Eight updates come first, one for each fixed kind, even those left untouched and the hidden
    // kind 6. The general template's delete and then the insert follow, as their keys are higher.
    for (int kind = 1; kind <= 8; ++kind)
        expected << QStringLiteral("01:%1:%2").arg(kind).arg(stored[kind - 1].GetIntDef("Idx", 0));
    expected << QStringLiteral("02:0:%1").arg(generalIdx) << QStringLiteral("00:0:%1").arg(insertedIdx);
    QStringList written = journal();
    // The delete's journal row holds the key only.
    for (QString &job : written)
        if (job.startsWith("02:"))
            job = QStringLiteral("02:0:") + job.section(u':', 2);
    EXPECT_EQ(written, expected);
}

TEST_F(TemplateSave, AFailedSaveWritesNothingAndKeepsTheTiles)
{
    QList<TMsgTemplateTile> tiles = SelectMsgTemplateTiles();
    TMsgTemplateTile added;
    added.Key = tiles.last().Key + 1;
    added.New = true;
    added.Message = QStringLiteral("새 문자");
    tiles << added;
    // The first tile has the lowest key, so its update is carried out before the insert fails; the
    // old text found afterwards shows that the update was rolled back.
    tiles.first().Message = QStringLiteral("changed");
    {
        TDBConnection connection;
        connection.DBOpen();
        // The trigger refuses inserts only, so the updates of the fixed kinds still go through and
        // there is something to undo.
        QueryRunner::Exec(connection, "Create Trigger Fail_Insert Before Insert On Tb_Msg_Template"
                                      " Begin Select Raise(Abort, 'refused'); End",
                          {});
    }
    EXPECT_ANY_THROW(SaveMsgTemplate(tiles, QStringLiteral("kim")));
    // The tile keeps its new mark and provisional key, so the same list can be saved again as an
    // insert.
    EXPECT_TRUE(tiles.last().New);
    EXPECT_EQ(tiles.last().Key, added.Key);
    EXPECT_NE(rows("Select Message From Tb_Msg_Template Order by Idx").first().GetStringDef("Message", ""), "changed");
    EXPECT_TRUE(journal().isEmpty());
}
