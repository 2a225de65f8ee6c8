/*
 * Tests the main window with its search box, menu, caller pop-up and stop sequence. The fixture
 * logs a user in and opens a real TfMain. The screens it opens are recorded by ScreenLog, which
 * keeps the arguments and the messages each one received. Most tests follow one path: a click, a
 * key or a posted window message goes in, the event queue is run, and then the open screens,
 * badges or captions are compared. Events have to be processed before checking, since much of the
 * work is posted and not done at once.
 */
#include "ShellScreensFixture.h"
#include "uikit/UikitTestSupport.h"

#include "foundation/uClock.h"
#include "shell/uCustomerPickList.h"
#include "shell/uCustomerSearchBox.h"
#include "shell/uMain.h"
#include "shell/uMainMenu.h"
#include "shell/uSubMenu.h"
#include "shell/uMenuTile.h"
#include "shell/uSettingMenu.h"
#include "foundation/uShellMessages.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoEditPanel.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uColorConverter.h"
#include "shell/uCallerIdSources.h"
#include "shell/uCidPopup.h"
#include "uikit/uVoStaticText.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace {

class MainWindow : public ShellScreens
{
protected:
    // The user and the window size are put into the globals before TfMain is created, so that the
    // window finds them when it is first shown.
    void SetUp() override
    {
        ShellScreens::SetUp();
        gLoginInfo.User_Id = QStringLiteral("user1");
        gLoginInfo.Login = true;
        gStyleConfig.AppWidth = 1280;
        gStyleConfig.AppHeight = 800;
        fMain = new TfMain;
        fMain->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fMain));
    }
    void TearDown() override
    {
        // The pick list is reset first. A test's function refers to local variables that no longer
        // exist once the test has ended.
        SetCustomerPickList({});
        delete fMain;
    }

    // Posts a window message to the main window and lets it be handled.
    static void post(int message, qintptr wParam = 0)
    {
        PostWindowMessage(fMain, message, wParam);
        // Called twice: the first call handles the message itself, the second whatever that
        // handling posted in turn.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    static QStringList openScreens()
    {
        // Names are listed in the order of creation, which the comparisons rely on. Windows that
        // are hidden or have lost their widget are skipped, because a closed screen may linger for
        // a while.
        QStringList names;
        for (QMdiSubWindow *sub : fMain->MdiArea->subWindowList(QMdiArea::CreationOrder))
            if (sub->widget() && sub->isVisible())
                names << sub->widget()->objectName();
        return names;
    }

    static QString today() { return ClockToday().toString(QStringLiteral("yyyy-MM-dd")); }

    // Return starts the search just as it does for the clerk, and the queue is run so that the
    // resulting screen is open when this returns.
    void search(const QString &text)
    {
        fMain->SearchBox->edSearchText->setText(text);
        QTest::keyClick(fMain->SearchBox->edSearchText, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    // Status 0 makes an active customer. The name goes into the SQL text as it is, so it must not
    // contain a quote.
    static void addCustomer(int id, const QString &name)
    {
        ExecSql(QStringLiteral("Insert Into Tb_Customer (Id, Name, Status) Values (%1, '%2', 0)").arg(id).arg(name));
    }
};

} // namespace

TEST_F(MainWindow, FirstShowLoadsUsersAndCounters)
{
    EXPECT_EQ(fMain->cbUserList->count(), 4);
    // The combo has to start on the user who logged in and not simply on its first entry.
    EXPECT_EQ(fMain->CurrentUserId(), QStringLiteral("user1"));
    EXPECT_EQ(fMain->btnCollection->Caption(), QStringLiteral("수거 0"));
    EXPECT_EQ(fMain->btnDelivery->Caption(), QStringLiteral("배달 0"));
    EXPECT_EQ(fMain->frmMainMenu->GetMainPanel(9)->BadgeCount(), 0);
    EXPECT_TRUE(fMain->Timer1->isActive());
    EXPECT_TRUE(fMain->SearchBox->edSearchText->text().isEmpty());
}

TEST_F(MainWindow, CountersFollowTheirMessages)
{
    // Running today, ended yesterday, and running but withdrawn.
    ExecSql(QStringLiteral("Insert Into Tb_Event (Name, Status, Start_Date, End_Date) Values ('a', 0, '%1', '%1')").arg(today()));
    ExecSql(QStringLiteral("Insert Into Tb_Event (Name, Status, Start_Date, End_Date) Values ('b', 0, '2000-01-01', '2000-01-02')"));
    ExecSql(QStringLiteral("Insert Into Tb_Event (Name, Status, Start_Date, End_Date) Values ('c', 9, '%1', '%1')").arg(today()));
    // The rows alone change nothing. The badge keeps its number until the refresh message arrives.
    EXPECT_EQ(fMain->frmMainMenu->GetMainPanel(8)->BadgeCount(), 0);
    post(UM_EVENT_COUNT_REFRESH);
    // Just 'a' counts: 'b' ended long ago, and 'c' runs today but has status 9.
    EXPECT_EQ(fMain->frmMainMenu->GetMainPanel(8)->BadgeCount(), 1);
    post(UM_DELIVERY_COUNT_REFRESH);
    EXPECT_EQ(fMain->btnCollection->Caption(), QStringLiteral("수거 0"));
    post(UM_RELEASE_COUNT_REFRESH);
    EXPECT_EQ(fMain->frmMainMenu->GetMainPanel(1)->BadgeCount(), 0);
}

TEST_F(MainWindow, MessagesBetweenScreens)
{
    CreateChildForm(QStringLiteral("fHome"));
    // A changed user list reloads the combo.
    ExecSql(QStringLiteral("Insert Into Tb_User (User_Id, User_Pwd, Status, Auth_Code, User_Name) Values ('kim', '', 0, 9, '김직원')"));
    post(UM_USER_LIST_CHANGED);
    // The four first-run users and the new one.
    EXPECT_EQ(fMain->cbUserList->count(), 5);
    // Choosing another staff member tells every screen.
    ScreenLog::messages().clear();
    // Changing the index stands for the clerk's choice. The new user is told to the screens by
    // message, so the queue must run before the log is read.
    fMain->cbUserList->setCurrentIndex(fMain->cbUserList->findData(QStringLiteral("kim")));
    QCoreApplication::processEvents();
    EXPECT_EQ(ScreenLog::messages().value(QStringLiteral("fHome")), QList<int>{UM_USER_CHANGED});
    EXPECT_EQ(fMain->CurrentUserId(), QStringLiteral("kim"));
    // Printer layout and job log changes go on to the home screen unchanged.
    post(UM_PRINT_FORM_CHANGED);
    post(UM_JOB_LOG_CHANGED);
    // The list is compared whole, so a message sent twice or in another order fails as well.
    EXPECT_EQ(ScreenLog::messages().value(QStringLiteral("fHome")),
              (QList<int>{UM_USER_CHANGED, UM_PRINT_FORM_CHANGED, UM_JOB_LOG_CHANGED}));

    // A new customer's id opens its laundry screen; a second one reloads that screen.
    CreateChildForm(QStringLiteral("fCustomer01"));
    // The message carries the customer's id in wParam.
    post(UM_CUSTOMER_CHANGED, 42);
    // The customer screen has gone and the laundry screen has taken its place, while the home
    // screen stays.
    EXPECT_EQ(openScreens(), (QStringList{"fHome", "fLaundry01"}));
    EXPECT_EQ(ScreenLog::openedWith().value(QStringLiteral("fLaundry01")).Customer_Id, 42);
    post(UM_CUSTOMER_CHANGED, 43);
    EXPECT_EQ(openScreens(), (QStringList{"fHome", "fLaundry01"}));
    EXPECT_EQ(ScreenLog::openedWith().value(QStringLiteral("fLaundry01")).Customer_Id, 43);
    auto *laundry = static_cast<FakeLaundry *>(FindChildForm(QStringLiteral("fLaundry01")));
    // One reload for two messages: the first opened the screen, the second reused it. Without this
    // count, a screen closed and opened again would look the same.
    EXPECT_EQ(laundry->reloads, 1);

    // The shop settings changed: every screen but the home and the settings screen closes.
    CreateChildForm(QStringLiteral("fSystemConfig"));
    CreateChildForm(QStringLiteral("fCustomer01"));
    post(UM_CONFIG_CHANGED);
    QCoreApplication::processEvents();
    // Both the laundry screen left from before and the customer screen just opened must be gone.
    EXPECT_EQ(openScreens(), (QStringList{"fHome", "fSystemConfig"}));
}

TEST_F(MainWindow, SearchBoxOutcomes)
{
    addCustomer(1, QStringLiteral("김철수"));
    addCustomer(2, QStringLiteral("김영희"));
    addCustomer(3, QStringLiteral("박민수"));
    ExecSql(QStringLiteral("Insert Into Tb_Customer (Id, Name, Status) Values (4, '최탈퇴', 9)"));
    // The cast to QObject comes before the conversion to a number, because the address of a base
    // class can differ from that of the whole object. The number must match the one the window
    // puts into its arguments.
    const auto handler = reinterpret_cast<quintptr>(static_cast<QObject *>(fMain));

    // No hit: the new-customer screen with the text as the name.
    search(QStringLiteral("최탈퇴"));
    // This customer exists but has status 9. Landing on the new-customer screen shows that the
    // search passes over withdrawn customers.
    EXPECT_EQ(openScreens(), QStringList{"fCustomer02"});
    TArgs args = ScreenLog::openedWith().value(QStringLiteral("fCustomer02"));
    EXPECT_TRUE(args.Apply);
    EXPECT_EQ(args.Customer_Name, QStringLiteral("최탈퇴"));
    EXPECT_EQ(args.EventHandler, handler);
    EXPECT_TRUE(fMain->SearchBox->edSearchText->text().isEmpty());

    // One hit: that customer's laundry screen, the others closed.
    search(QStringLiteral("박민"));
    // The first two syllables of 박민수 are enough for a hit, and he is the single match.
    EXPECT_EQ(openScreens(), QStringList{"fLaundry01"});
    args = ScreenLog::openedWith().value(QStringLiteral("fLaundry01"));
    EXPECT_EQ(args.Customer_Id, 3);
    // Zero marks an opening by customer. A search by prefix sets 1 instead, as the next test
    // shows.
    EXPECT_EQ(args.Etc1, 0);

    // Several: the pick list, then the chosen customer.
    int offered = 0;
    // The function takes the place of the pick list's dialog. It receives the rows found, writes
    // the chosen id through the reference and returns the button pressed.
    SetCustomerPickList([&](const TDBHashMapList &rows, int &customerId) {
        offered = int(rows.size());
        EXPECT_EQ(gArgs.EventHandler, handler);
        customerId = 2;
        return int(mrOk);
    });
    search(QStringLiteral("김"));
    // 김철수 and 김영희 match, 박민수 does not.
    EXPECT_EQ(offered, 2);
    EXPECT_EQ(ScreenLog::openedWith().value(QStringLiteral("fLaundry01")).Customer_Id, 2);
    // Cancelled: nothing opens.
    SetCustomerPickList([](const TDBHashMapList &, int &) { return int(mrCancel); });
    // Closes the laundry screen left by the last choice. Otherwise the empty list expected below
    // would not show that cancelling opened nothing.
    CloseChildFormsExcept(QString());
    QCoreApplication::processEvents();
    search(QStringLiteral("김"));
    EXPECT_TRUE(openScreens().isEmpty());

    // The new-customer button takes whatever was typed.
    fMain->SearchBox->edSearchText->setText(QStringLiteral("홍길동"));
    // Calls the panel's button handler directly. No search takes place, so the typed name goes to
    // the new screen without any look-up.
    fMain->SearchBox->pSearchText->OnEditButtonClick(fMain->SearchBox->pSearchText, fMain->SearchBox->btnCustomerAdd);
    EXPECT_EQ(ScreenLog::openedWith().value(QStringLiteral("fCustomer02")).Customer_Name, QStringLiteral("홍길동"));
    EXPECT_TRUE(presenter.alerts.isEmpty()) << presenter.alerts.join(u'|').toStdString();
}

TEST_F(MainWindow, LaundryScreenByDesignAndSearchPrefix)
{
    TCustomerSearchBox::OpenLaundryForm(7, QStringLiteral("#A123"));
    TArgs args = ScreenLog::openedWith().value(QStringLiteral("fLaundry01"));
    EXPECT_EQ(args.Customer_Id, 7);
    // A text with a leading # is handed on in Etc2, and Etc1 set to 1 tells the laundry screen to
    // use it. The $ below works the same way.
    EXPECT_EQ(args.Etc1, 1);
    EXPECT_EQ(args.Etc2, QStringLiteral("#A123"));
    gSystemConfig.ScreenDesign = 1;
    TCustomerSearchBox::OpenLaundryForm(8, QStringLiteral("$5"));
    // The design setting selects the form with the ending _Wide. The normal laundry screen opened
    // before must no longer be there.
    EXPECT_EQ(openScreens(), QStringList{"fLaundry01_Wide"});
    EXPECT_EQ(ScreenLog::openedWith().value(QStringLiteral("fLaundry01_Wide")).Etc1, 1);
}

TEST_F(MainWindow, MenuOpensItsScreensAndClosesOnAnyOtherPress)
{
    CreateChildForm(QStringLiteral("fHome"));
    CreateChildForm(QStringLiteral("fCustomer01"));
    fMain->btnMenu->Click();
    ASSERT_TRUE(fMain->frmMainMenu->isVisible());
    // Resting on "환경설정" unfolds the settings sub-menu next to it.
    TMenuTile *settings = fMain->frmMainMenu->GetMainPanel(11);
    // The handler is called directly, so the test does not depend on where the real mouse pointer
    // is.
    settings->OnEnter(settings);
    EXPECT_TRUE(fMain->frmSettingMenu->isVisible());
    // The unfolded tile keeps its highlight, so the clerk can see which entry the sub-menu belongs
    // to.
    EXPECT_EQ(settings->Color(), AdjustLuminance(0xFFFFFF, 95));
    QCoreApplication::processEvents();
    const QString png = SaveWidgetPng(fMain, QStringLiteral("main_window_menu"));
    EXPECT_TRUE(QFile::exists(png));
    // Another tile folds it again.
    fMain->frmMainMenu->GetMainPanel(2)->OnEnter(fMain->frmMainMenu->GetMainPanel(2));
    EXPECT_FALSE(fMain->frmSettingMenu->isVisible());

    // "통합출고" in the normal design: the other screens but the home screen close.
    TMenuTile *release = fMain->frmMainMenu->GetMainPanel(1);
    // A real click at the tile's centre, in contrast to the direct handler calls above, so that
    // the press itself is tested too.
    QTest::mouseClick(release, Qt::LeftButton, {}, release->rect().center());
    QCoreApplication::processEvents();
    EXPECT_FALSE(fMain->frmMainMenu->isVisible());
    // fCustomer01 was open before the click and has been closed, while fHome is kept.
    EXPECT_EQ(openScreens(), (QStringList{"fHome", "fLaundryIntrRelease"}));

    // A tile with a sub-menu opens nothing; a screen whose form this program lacks is announced
    // and closes nothing.
    fMain->btnMenu->Click();
    // Tile 10 has a sub-menu of its own, so releasing the mouse on it must neither hide the menu
    // nor change the open screens.
    fMain->frmMainMenu->MouseUp(10);
    EXPECT_TRUE(fMain->frmMainMenu->isVisible());
    EXPECT_EQ(openScreens(), (QStringList{"fHome", "fLaundryIntrRelease"}));
    fMain->frmMainMenu->Hide();
    EXPECT_TRUE(presenter.alerts.isEmpty());
    OpenMenuScreen(QStringLiteral("fNotInThisProgram"));
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_TRUE(presenter.alerts.first().startsWith(QStringLiteral("준비중인 화면입니다.")));
    // The unknown name has to be noticed before the other screens are closed. Otherwise the clerk
    // would lose the open work and get nothing for it.
    EXPECT_EQ(openScreens(), (QStringList{"fHome", "fLaundryIntrRelease"}));

    // Wide design, from the header's background.
    gSystemConfig.ScreenDesign = 1;
    fMain->btnMenu->Click();
    // The point near the corner hits the header's background and not a control lying on it. The
    // wide form replaces the normal one.
    QTest::mouseClick(static_cast<QWidget *>(fMain->frmMainMenu->pHeader), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(openScreens(), (QStringList{"fHome", "fLaundryIntrRelease_Wide"}));

    // A press outside the menu, or a key, closes it.
    fMain->btnMenu->Click();
    ASSERT_TRUE(fMain->frmMainMenu->isVisible());
    // The press goes to a widget outside the menu, so the menu has to notice presses meant for
    // others.
    QTest::mouseClick(fMain->btnCollection, Qt::LeftButton);
    EXPECT_FALSE(fMain->frmMainMenu->isVisible());
    fMain->btnMenu->Click();
    QTest::keyClick(fMain->SearchBox->edSearchText, Qt::Key_A);
    EXPECT_FALSE(fMain->frmMainMenu->isVisible());
}

TEST_F(MainWindow, TheStopSequenceRunsOnceAndLeavesALocalCopy)
{
    gSystemConfig.LocalBackup = true;
    // The window must outlive close(), because the test goes on reading it and TearDown deletes
    // it.
    fMain->setAttribute(Qt::WA_DeleteOnClose, false);
    fMain->close();
    EXPECT_TRUE(fMain->CloseIng());
    const QStringList copies = QDir(gSystemConfig.BackupFolder).entryList({QStringLiteral("tolvia.db3.*")}, QDir::Files);
    // The file name carries an ending after tolvia.db3, so the pattern finds the copy whatever the
    // ending is.
    EXPECT_EQ(copies.size(), 1) << copies.join(u',').toStdString();
    EXPECT_FALSE(fMain->CallerIdSources()->DialventOpen());
    // A second close returns at once.
    fMain->close();
    // Still one copy. A second run of the sequence would have started another backup.
    EXPECT_EQ(QDir(gSystemConfig.BackupFolder).entryList({QStringLiteral("tolvia.db3.*")}, QDir::Files).size(), 1);
}

TEST_F(MainWindow, IncomingCallsReachThePopUp)
{
    // The pop-up is reached through this global, so it has to exist before the first call is
    // announced.
    fCidPopup = new TfCidPopup(fMain);
    EXPECT_FALSE(fCidPopup->isVisible()); // hidden until a call comes
    // The two signals differ in the number and in the third argument. The call with 201 is shown,
    // the one with 202 is not.
    emit fMain->CallerIdSources()->CallerFound(QStringLiteral("01012345678"), QString(), QStringLiteral("201"), QString(),
                                                QString());
    // The digits arrive without separators and are grouped for display: 01012345678 becomes
    // 010-1234-5678.
    EXPECT_EQ(fCidPopup->lblPhoneNo->Caption(), QStringLiteral("010-1234-5678"));
    EXPECT_TRUE(fCidPopup->isVisible());
    emit fMain->CallerIdSources()->CallerFound(QStringLiteral("0299998888"), QString(), QStringLiteral("202"), QString(),
                                                QString());
    // The first number still stands, which proves that the second call was ignored. Visibility
    // alone would not show it, as the pop-up was already open.
    EXPECT_EQ(fCidPopup->lblPhoneNo->Caption(), QStringLiteral("010-1234-5678")) << "only received calls reach it";
    delete fCidPopup;
}

TEST_F(MainWindow, CtrlAltCTogglesTheConversionBarOnlyInConversionMode)
{
    // The key goes to the search field and not to the window, since that is where the clerk's
    // focus usually is. Outside conversion mode nothing may happen.
    QTest::keyClick(fMain->SearchBox->edSearchText, Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_FALSE(fMain->pToolbarConv->isVisible());
    gSystemConfig.DataConv = true;
    QTest::keyClick(fMain->SearchBox->edSearchText, Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(fMain->pToolbarConv->isVisible());
    // The bar pushes the screens' area down.
    EXPECT_GT(fMain->MdiArea->y(), fMain->pToolbarConv->y());
    // One press, one toggle, however many widgets it passes on the way up.
    QTest::keyClick(fMain->SearchBox->edSearchText, Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    // Hidden again after one more press. Had a press been handled twice on its way up, the bar
    // would have toggled back and the check before this one would have failed.
    EXPECT_FALSE(fMain->pToolbarConv->isVisible());
}
