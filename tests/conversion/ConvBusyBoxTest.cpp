// The busy box of the conversion holds while its work runs: a step, the batch run and a
// verification started from their screens, the shop's write lock held meanwhile by another
// connection (so the work waits, events running, as on a slow disk), and an impatient operator
// pressing Esc, closing the box as the window manager does and tapping the dimmed background and
// the closing buttons of the screens behind it.
#include "ConvScreenSession.h"
#include "WaitFor.h"
#include "gui/Screenshot.h"

#include "conversion/uConvSteps.h"
#include "uikit/uAlertBox.h"
#include "uikit/uIngBox.h"
#include "uikit/uMsgBox.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace {

QString folder() { return ScreenSizeFolder(QStringLiteral("conversion")); }

qint64 count(const QString &table)
{
    TDBConnection c;
    c.DBOpen();
    return QueryRunner::Rows(c, QStringLiteral("Select Count(*) as n From %1").arg(table))[0].GetInt("n");
}

} // namespace

class ConvBusyBox : public ConvScreenSession
{
protected:
    // Runs `start` with the write lock held elsewhere; once the busy box shows, the operator
    // tries to close it and the screens of `behind`, then the lock is let go. The confirmation
    // and the success alert, when they come, are answered "예" and closed.
    void StartHeldAndTry(const std::function<void()> &start, const QList<QWidget *> &behind, const QString &shot)
    {
        auto blocker = std::make_unique<TDBConnection>();
        blocker->DBOpen();
        QueryRunner::Exec(*blocker, "Begin Immediate");
        QList<QPointer<QWidget>> screens(behind.begin(), behind.end());
        const auto impatient = OnceTheBusyBoxShows([&] {
            tried = true;
            QList<QWidget *> buttons;
            for (const QPointer<QWidget> &screen : screens)
                if (screen)
                    buttons << screen->findChild<QWidget *>(QStringLiteral("btnClose"))
                            << screen->findChild<QWidget *>(QStringLiteral("btnSysClose"));
            buttons.removeAll(nullptr);
            stayed = TryToCloseTheBusyBox(buttons);
            screensStayed = std::all_of(screens.begin(), screens.end(), [](const QPointer<QWidget> &s) { return s && s->isVisible(); });
            Screenshot(folder(), shot);
            QueryRunner::Exec(*blocker, "Commit");
        });
        OnConfirmAndAlert();
        start();
        ASSERT_TRUE(WaitFor([this] { return tried && !fIngBox && !QApplication::activeModalWidget(); }, 20000))
            << "tried " << tried;
    }
    void OnConfirmAndAlert()
    {
        WhenModalShows([](QWidget *modal) {
            if (auto *confirm = qobject_cast<TfMsgBox *>(modal)) {
                WhenModalShows(QStringLiteral("fAlertBox"), [](QWidget *) {});
                Click(confirm->btnOk);
            }
        });
    }

    bool tried = false, stayed = false, screensStayed = false;
};

TEST_F(ConvBusyBox, AStepsBoxStaysAndItsScreenLivesUntilTheStepReturns)
{
    TfTolviaConvMenu *menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    QPointer<TfConvStep> brand = OpenStep(menu, QStringLiteral("fBrandConv"));
    ASSERT_NE(brand, nullptr);
    ASSERT_NO_FATAL_FAILURE(StartHeldAndTry([&] { Click(brand->btnOk); }, {brand.data()}, QStringLiteral("busy_box_over_a_step")));
    EXPECT_TRUE(stayed) << "the busy box closed while the step ran";
    EXPECT_TRUE(screensStayed) << "the step's screen closed under the step";
    ASSERT_FALSE(brand.isNull());
    EXPECT_EQ(count(QStringLiteral("Tb_Brand")), 2);
    EXPECT_EQ(brand->Model()->rowCount(), 2) << "the step listed what it converted";
}

TEST_F(ConvBusyBox, TheBatchRunsAndTheVerificationsBoxStaysAndTheMenuLives)
{
    QPointer<TfTolviaConvMenu> menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NO_FATAL_FAILURE(StartHeldAndTry([&] { Click(menu->VoButton1); }, {menu.data()}, QStringLiteral("busy_box_over_the_batch")));
    EXPECT_TRUE(stayed) << "the busy box closed while the batch ran";
    EXPECT_TRUE(screensStayed) << "the menu closed under the batch";
    ASSERT_FALSE(menu.isNull());
    EXPECT_EQ(count(QStringLiteral("Tb_Brand")), 2);
    EXPECT_EQ(count(QStringLiteral("Tb_Good")), 3);

    tried = stayed = screensStayed = false;
    exec("Insert Into Tb_Customer (Id, Name, In_Amt, Out_Amt, Stay_Count, Complete_Count) Values (81, 'wrong', 700, 0, 9, 0)");
    exec("Insert Into Tb_Laundry (Idx, Customer_Id) Values (81, 81)");
    exec("Insert Into Tb_Laundry_Good (Idx, Laundry_Idx, Laundry_Status, Good_Count) Values (81, 81, '03', 2)");
    exec("Insert Into Tb_Laundry_Proc (Laundry_Good_Idx, RCharge, IAmt, Cancel_YN) Values (81, 3000, 0, 0)");
    ASSERT_NO_FATAL_FAILURE(StartHeldAndTry([&] { Click(menu->VoButton2); }, {menu.data()}, QStringLiteral("busy_box_over_a_verification")));
    EXPECT_TRUE(stayed) << "the busy box closed while the verification ran";
    EXPECT_TRUE(screensStayed);
    ASSERT_FALSE(menu.isNull());
    TDBConnection c;
    c.DBOpen();
    EXPECT_EQ(QueryRunner::Rows(c, QStringLiteral("Select In_Amt From Tb_Customer Where Id = 81"))[0].GetVariant("In_Amt").toLongLong(), 3000);
}
