#include "ShopRoundTrip.h"

#include "gui/MainWindowSession.h"

#include "settings/uCustomerTypeSetting.h"
#include "settings/uSystemConfig.h"
#include "settings/uUserSetting.h"
#include "shell/uMain.h"
#include "uikit/uAlertBox.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

// What a clerk saves on the settings screens comes back whole from the backup service: the
// screens' own saves, the program's upload thread, a restore into a new shop folder.
class BackupScreens : public MainWindowSession
{
protected:
    static QString folder()
    {
        const QSize size = QGuiApplication::primaryScreen()->size();
        return QStringLiteral("sync/%1x%2").arg(size.width()).arg(size.height());
    }
    TfSystemConfig *openSystemConfig()
    {
        OpenFromMenu({QStringLiteral("환경설정"), QStringLiteral("기본환경 설정")});
        QMdiSubWindow *sub = ShownScreen(QStringLiteral("fSystemConfig"));
        return sub ? qobject_cast<TfSystemConfig *>(sub->widget()) : nullptr;
    }
    // Clicks the cell, opens its editor as a clerk does (the first typed key where any key opens
    // it, else F2), types the text by keys into the focused editor and ends it with Return. The
    // text the editor ended with (a Hangul editor composes what the keys spell).
    static QString typeIntoCell(QWidget *dialog, QTableWidget *grid, int row, int column, const QString &text)
    {
        dialog->activateWindow();
        EXPECT_TRUE(WaitFor([dialog] { return dialog->isActiveWindow(); }, 3000));
        Click(grid->viewport(), grid->visualItemRect(grid->item(row, column)).center());
        EXPECT_EQ(QApplication::focusWidget(), grid) << "the click puts the focus on the grid";
        if (!(grid->editTriggers() & QAbstractItemView::AnyKeyPressed))
            QTest::keyClick(grid, Qt::Key_F2);
        for (const QChar k : text)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(k), Qt::NoModifier);
        QWidget *editor = QApplication::focusWidget();
        if (!editor || editor == grid) {
            ADD_FAILURE() << "no editor opened";
            return QString();
        }
        QString typed;
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            typed = line->text();
        else if (auto *spin = qobject_cast<QAbstractSpinBox *>(editor))
            typed = spin->text();
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_TRUE(WaitFor([&] { return grid->indexWidget(grid->model()->index(row, column)) == nullptr; }, 3000));
        return typed;
    }
    // Saves the dialog and reads the message the save shows.
    static QString saveAndRead(TVoButton *save)
    {
        QString told;
        WhenModalShows(QStringLiteral("fAlertBox"), [&](QWidget *alert) { told = static_cast<TfAlertBox *>(alert)->pClient->Caption(); });
        Click(save);
        WaitFor([&] { return !told.isEmpty(); }, 5000);
        return told;
    }
    // The shop's journal to the service and back into a new shop: nothing differs.
    void expectTheRoundTripGivesTheShopBack()
    {
        // The main window's own start of the upload (a second after the login) has found no
        // service address: the journal waits in the database until the upload below.
        ASSERT_TRUE(WaitFor([] { return !fMain->Timer1->isActive(); }, 10000));
        ASSERT_EQ(fMain->DBBackupScheduler(), nullptr) << "the main window uploads on its own";
        ShopRoundTrip trip;
        trip.UseCurrentShop(shop.databasePath());
        ASSERT_NO_FATAL_FAILURE(trip.Upload());
        ASSERT_NO_FATAL_FAILURE(trip.RestoreIntoNewShop());
        const QStringList differences = trip.Differences(nullptr, false);
        EXPECT_TRUE(differences.isEmpty()) << differences.join(u'\n').toStdString();
    }
};

// The dialog holds a rate as a whole number and the service keeps it as it was sent.
TEST_F(BackupScreens, CustomerTypesSavedOnTheirScreenComeBackFromTheBackup)
{
    TfSystemConfig *config = openSystemConfig();
    ASSERT_NE(config, nullptr);
    QString told;
    WhenModalShows(QStringLiteral("fCustomerTypeSetting"), [&](QWidget *modal) {
        auto *dialog = qobject_cast<TfCustomerTypeSetting *>(modal);
        ASSERT_NE(dialog, nullptr);
        ASSERT_GT(dialog->grdType->rowCount(), 0);
        EXPECT_EQ(typeIntoCell(dialog, dialog->grdType, 0, TfCustomerTypeSetting::colName, QStringLiteral("VIP")), "VIP");
        EXPECT_EQ(typeIntoCell(dialog, dialog->grdType, 0, TfCustomerTypeSetting::colRate, QStringLiteral("15")), "15");
        Screenshot(folder(), QStringLiteral("customer_types_typed"));
        told = saveAndRead(dialog->btnSave);
    });
    Click(config->btnCustomerTypeSetting);
    ASSERT_TRUE(told.startsWith(QStringLiteral("요청하신 작업이 정상 처리됐습니다."))) << told.toStdString();
    TDBConnection connection;
    connection.DBOpen();
    ASSERT_EQ(QueryRunner::Scalar(connection, QStringLiteral("Select Count(*) From Tb_Customer_Type Where Name = 'VIP' And Discount_Rate = 15"))
                  .toLongLong(),
              1);
    connection.Release();
    expectTheRoundTripGivesTheShopBack();
}

// A rename journals the user's backup copy by its keys: the service makes the copy from its own
// copy of the user's row.
TEST_F(BackupScreens, AUserRenamedOnTheirScreenComesBackWithTheBackupCopy)
{
    TfSystemConfig *config = openSystemConfig();
    ASSERT_NE(config, nullptr);
    QString told;
    QString renamed;
    QString name;
    WhenModalShows(QStringLiteral("fUserSetting"), [&](QWidget *modal) {
        auto *dialog = qobject_cast<TfUserSetting *>(modal);
        ASSERT_NE(dialog, nullptr);
        QTableWidget *grid = dialog->grdUser;
        ASSERT_GT(grid->rowCount(), 1);
        renamed = grid->item(1, TfUserSetting::colId)->text();
        const QString before = grid->item(1, TfUserSetting::colName)->text();
        name = typeIntoCell(dialog, grid, 1, TfUserSetting::colName, QStringLiteral("dlatn"));
        EXPECT_FALSE(name.isEmpty());
        EXPECT_NE(name, before);
        Screenshot(folder(), QStringLiteral("user_renamed"));
        told = saveAndRead(dialog->btnSave);
    });
    Click(config->btnUserSetting);
    ASSERT_FALSE(renamed.isEmpty());
    ASSERT_FALSE(name.isEmpty());
    TDBConnection connection;
    connection.DBOpen();
    ASSERT_EQ(QueryRunner::Scalar(connection, QStringLiteral("Select User_Name From Tb_User Where User_Id = :i"), {{"i", renamed}})
                  .toString(),
              name)
        << told.toStdString();
    ASSERT_EQ(QueryRunner::Scalar(connection, QStringLiteral("Select Count(*) From Tb_User_Backup Where User_Id = :i"), {{"i", renamed}})
                  .toLongLong(),
              1);
    connection.Release();
    expectTheRoundTripGivesTheShopBack();
}
