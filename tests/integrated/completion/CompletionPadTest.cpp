// The shop-wide completion at a touch counter: "세탁물완성/옷장관리" opened from the main menu
// after a typed login, a garment's tag typed on the number keyboard's keys from the search box's
// keyboard button, which finds and chooses it, and the garment completed into a wardrobe slot.
#include "CompletionShop.h"
#include "FixedClock.h"
#include "RecordingPresenter.h"
#include "WaitFor.h"
#include "gui/Screenshot.h"
#include "gui/TouchSession.h"

#include "foundation/uParams.h"
#include "integrated/completion/uLaundryIntrComplete.h"
#include "integrated/completion/uLaundryIntrCompleteFrame.h"
#include "integrated/completion/uIntrGarmentModel.h"
#include "orders/release/uWadrobeChoice.h"
#include "uikit/uVoButton.h"

#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <memory>

using namespace CompletionShop;

// Touch-counter fixture. The base SetUp has to succeed before the shop is written through db, a
// connection of the test's own that is used both to fill the tables and to read back what the
// screen stored. ScreenDesign 0 goes with the form name fLaundryIntrComplete that the test opens.
class CompletionPad : public PresenterTouchSession
{
protected:
    void SetUp() override
    {
        PresenterTouchSession::SetUp();
        // A fatal assertion inside the base SetUp returns only from that function, so the failure
        // is asked for here before the database is touched. TearDown still runs afterwards, when
        // resetting the empty db does nothing.
        if (HasFatalFailure())
            return;
        gSystemConfig.ScreenDesign = 0;
        db = std::make_unique<TDBConnection>();
        db->DBOpen();
        Fill(*db);
        InstallRecordingSpeech();
    }
    void TearDown() override
    {
        db.reset();
        PresenterTouchSession::TearDown();
    }
    QString statusOf(const QString &tag)
    {
        return Cell(*db, "Select Laundry_Status From Tb_Laundry_Good Where Tag_No = :Tag", {{"Tag", tag}}).toString();
    }

    FixedClock clock{QStringLiteral("2024-06-12 10:00:00")};
    std::unique_ptr<TDBConnection> db;
};

TEST_F(CompletionPad, ATagTypedOnTheSearchPadChoosesItsGarmentWhichIsCompleted)
{
    auto *screen = OpenScreen<TfLaundryIntrComplete>({QStringLiteral("세탁물완성/옷장관리")}, QStringLiteral("fLaundryIntrComplete"));
    ASSERT_NE(screen, nullptr);
    QTabBar *bar = screen->cxPageControl1->tabBar();
    Click(bar, bar->tabRect(1).center());
    TfrmLaundryIntrCompleteFrame *tab = screen->frmLaundryIntrCompleteFrame02;
    ASSERT_TRUE(WaitFor([&] { return tab->Model()->RowCount() > 0; }));
    ASSERT_EQ(tab->Model()->ChoiceCount(), 0);

    const QString tag = TagOf(77);
    bool typed = false;
    // The answer is registered before the click because the dialog runs inside it: typed is
    // asserted as soon as Click returns.
    WhenModalShows(QStringLiteral("fNumberKeyboard"), [&typed, tag](QWidget *modal) {
        TypeOnNumberKeyboard(modal, tag, QString());
        typed = true;
    });
    Click(tab->btnSearchKeyboard);
    ASSERT_TRUE(typed) << "no number keyboard from the search box";
    // 입력 searches at once: the garment is chosen and spoken.
    ASSERT_TRUE(WaitFor([] { return SpokenLines().size() == 1; }));
    // Garment 77 belongs to reception 31, and 31 % 6 = 1 gives it status 01, so it is still in
    // work and can be found here.
    ASSERT_EQ(tab->Model()->ChosenGarments().size(), 1);
    EXPECT_TRUE(tab->edSearchText->text().isEmpty()) << "the search box is ready for the next tag";
    Screenshot(ScreenSizeFolder(QStringLiteral("touch-completion")), QStringLiteral("tag_typed_on_search_pad"));

    WhenModalShows(QStringLiteral("fWadrobeChoice"), [](QWidget *modal) {
        auto *choice = qobject_cast<TfWadrobeChoice *>(modal);
        ASSERT_NE(choice, nullptr);
        choice->edSearchText->setFocus();
        QTest::keyClicks(choice->edSearchText, QStringLiteral("12"));
        QTest::keyClick(choice->edSearchText, Qt::Key_Return);
    });
    Click(tab->btnOK);
    // The status is polled through the test's own connection, so it passes only once the
    // completion is stored; the alerts are printed if it never is.
    ASSERT_TRUE(WaitFor([&] { return statusOf(tag) == "03"; }, 10000)) << presenter->alerts.join(u'|').toStdString();
    EXPECT_EQ(Cell(*db, "Select Wardrobe_No From Tb_Laundry_Good Where Tag_No = :Tag", {{"Tag", tag}}).toLongLong(), 12);
}
