// The garment photos of the shop-wide search and modify screens: a touch on the goods picture
// opens the garment's photos, a photo taken there is stored with the garment and a photo deleted
// there is gone, and the screen lists its garments anew; the touch chooses no row.
#include "IntrScreenSession.h"
#include "ListFixture.h"
#include "WaitFor.h"
#include "gui/MainWindowSession.h"
#include "gui/Screenshot.h"
#include "gui/StillCamera.h"

#include "foundation/uClock.h"
#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "integrated/orders/uLaundryIntrModify.h"
#include "integrated/orders/uLaundryIntrSearch.h"
#include "orders/reception/uCameraSource.h"
#include "orders/reception/uGoodPhoto.h"
#include "uikit/uVoButton.h"

#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTest>

using namespace LaundryList;
using ListFixture::G;
using ListFixture::Line;

namespace {

// Runs both screens on one reception of two garments and follows the shirt's photo in the database
// as well as in the list.
class IntrPhotos : public IntrScreenSession
{
protected:
    void SetUp() override
    {
        IntrScreenSession::SetUp();
        // A fatal failure in the base SetUp ends only that function, so it has to be checked here
        // before the shop is filled.
        if (HasFatalFailure())
            return;
        SetCameraFactory([] { return std::make_unique<StillCamera>(); });
        db.DBOpen();
        // Two days before the clock's today, so the reception stays inside the searched week
        // whenever the test runs.
        const QString day = ClockToday().addDays(-2).toString("yyyy-MM-dd");
        ListFixture::AddCustomer(db, 501, QStringLiteral("홍길동"));
        ListFixture::AddReception(db, 501, day, {G("와이셔츠", "01001", {Line{"00", 5000}}), G("바지", "01002", {Line{"01", 4000}})});
        // Finds the shirt's key by its tag, as the photo rows refer to the garment by key. It
        // becomes 0 when no row is found, which the test rules out before relying on it.
        shirtIdx = QueryRunner::Rows(db, QStringLiteral("Select Idx From Tb_Laundry_Good Where Tag_No = '01001'"), {})
                       .value(0)
                       .GetIntDef(QStringLiteral("Idx"), 0);
    }
    void TearDown() override
    {
        // The factory is set outside the fixture and would outlast it, so it is emptied before the
        // session is taken down.
        SetCameraFactory({});
        IntrScreenSession::TearDown();
    }

    // Touches the goods picture of the garment with that tag.
    static void touchPicture(TfLaundryIntrOrders *screen, const QString &tag)
    {
        const int row = record(screen, tag);
        // These assertions leave only this function, which is why the callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_GE(row, 0) << tag.toStdString();
        const QRect picture = screen->cxGrid01->MarkRect(row, cxGoodName, 0);
        ASSERT_FALSE(picture.isEmpty()) << "no picture drawn for " << tag.toStdString();
        Click(screen->cxGrid01->viewport(), picture.center());
    }
    // Gives -1 when the count cannot be read, so a missing answer is not mistaken for 0 photos.
    qint64 photoRows() const
    {
        return QueryRunner::Rows(db, QStringLiteral("Select Count(*) as N From Tb_Laundry_Image Where Laundry_Good_Idx = :g"),
                                 {{QStringLiteral("g"), shirtIdx}})
            .value(0)
            .GetIntDef(QStringLiteral("N"), -1);
    }

    qint64 shirtIdx = 0;
};

TEST_F(IntrPhotos, APhotoTakenFromTheSearchScreenIsStoredAndOneDeletedFromTheModifyScreenIsGone)
{
    TfLaundryIntrSearch *search = open<TfLaundryIntrSearch>(QStringLiteral("통합조회"), QStringLiteral("fLaundryIntrSearch"));
    ASSERT_NE(search, nullptr);
    searchWeek(search, 2);
    ASSERT_GT(shirtIdx, 0);
    EXPECT_EQ(photoRows(), 0);

    bool taken = false;
    // Must be set up before the touch, because the touch opens the modal window this function then
    // works in.
    WhenModalShows(QStringLiteral("fGoodPhoto"), [&](QWidget *modal) {
        auto *photos = qobject_cast<TfGoodPhoto *>(modal);
        ASSERT_NE(photos, nullptr);
        EXPECT_EQ(photos->Photos().Count(), 0);
        // The camera is not there at once when the window opens, so the capture has to wait for
        // it.
        ASSERT_TRUE(WaitFor([photos] { return photos->Camera() != nullptr; }, 10000)) << "the camera did not start";
        Click(photos->btnCapture);
        EXPECT_EQ(photos->Photos().Count(), 1);
        Screenshot(screenFolder(), QStringLiteral("search_photo"));
        taken = true;
        Click(photos->btnSave);
    });
    ASSERT_NO_FATAL_FAILURE(touchPicture(search, QStringLiteral("01001")));
    // A failed assertion inside the modal function ends only that function and leaves taken false,
    // so this wait then fails too. The stored row and the end of the running search are awaited
    // together.
    ASSERT_TRUE(WaitFor([&] { return taken && photoRows() == 1 && !search->Running(); }, 10000));
    ASSERT_TRUE(WaitFor([&] { return search->Rows().RecordCount() == 2; }, 10000)) << "listed anew";
    const int shirt = record(search, QStringLiteral("01001"));
    EXPECT_GT(search->Rows().Row(shirt).Int(cxGoodImageIdx), 0) << "the reloaded row knows its photo";
    for (int r = 0; r < search->Rows().RecordCount(); ++r)
        EXPECT_FALSE(search->Rows().Row(r).Check) << "the picture's touch chose no row";
    // Draws the reloaded list at once, so the picture saved next shows its present state.
    search->cxGrid01->viewport()->repaint();
    Screenshot(screenFolder(), QStringLiteral("search_after_photo"));
    search->close();

    TfLaundryIntrModify *modify = open<TfLaundryIntrModify>(QStringLiteral("통합수정"), QStringLiteral("fLaundryIntrModify"));
    ASSERT_NE(modify, nullptr);
    searchWeek(modify, 2);
    // 취소 writes nothing.
    WhenModalShows(QStringLiteral("fGoodPhoto"), [&](QWidget *modal) {
        auto *photos = qobject_cast<TfGoodPhoto *>(modal);
        ASSERT_NE(photos, nullptr);
        EXPECT_EQ(photos->Photos().Count(), 1) << "the stored photo";
        // The photo is removed in the window only; closing without saving must leave the stored
        // row in place.
        Click(photos->btnImageDel[0]);
        Click(photos->btnSysClose);
    });
    ASSERT_NO_FATAL_FAILURE(touchPicture(modify, QStringLiteral("01001")));
    // Nothing changes in the database here, so the wait looks for the window itself to be gone and
    // the screen to be idle.
    ASSERT_TRUE(WaitFor([&] { return !fGoodPhoto && !modify->Running(); }, 10000));
    EXPECT_EQ(photoRows(), 1);

    bool deleted = false;
    WhenModalShows(QStringLiteral("fGoodPhoto"), [&](QWidget *modal) {
        auto *photos = qobject_cast<TfGoodPhoto *>(modal);
        ASSERT_NE(photos, nullptr);
        ASSERT_EQ(photos->Photos().Count(), 1);
        Click(photos->btnImageDel[0]);
        // The window's own list is empty at once, but the stored row goes only with the save that
        // follows.
        EXPECT_EQ(photos->Photos().Count(), 0);
        deleted = true;
        Click(photos->btnSave);
    });
    ASSERT_NO_FATAL_FAILURE(touchPicture(modify, QStringLiteral("01001")));
    ASSERT_TRUE(WaitFor([&] { return deleted && photoRows() == 0 && !modify->Running(); }, 10000));
    ASSERT_TRUE(WaitFor([&] { return modify->Rows().RecordCount() == 2; }, 10000));
    // The reloaded row is back to image key 0, the value of a garment without a photo.
    EXPECT_EQ(modify->Rows().Row(record(modify, QStringLiteral("01001"))).Int(cxGoodImageIdx), 0);
    modify->cxGrid01->viewport()->repaint();
    Screenshot(screenFolder(), QStringLiteral("modify_after_photo"));
}

} // namespace
