// The tag box of the search and modify tabs typed by touch: its glyph opens the number keyboard,
// the tag's digits are tapped on its keys, "입력" puts them into the box and "조회" lists only
// that garment's reception.
#include "ListFixture.h"
#include "WaitFor.h"
#include "gui/FieldTouch.h"
#include "gui/Screenshot.h"

#include "foundation/uClock.h"
#include "foundation/uDBConnection.h"
#include "foundation/uParams.h"
#include "orders/modify/uLaundryListFrame.h"
#include "orders/modify/uLaundryListModel.h"
#include "orders/reception/uLaundry01.h"
#include "uikit/uVoEditPanel.h"

#include <QLineEdit>
#include <QTimer>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTabWidget>

using namespace LaundryList;
using ListFixture::G;
using ListFixture::Line;

// Three garments with one line each make three records in two receptions. Only the coat has the
// tag 01003, so a search for it must leave exactly one.
class ListTagTouch : public FieldTouchSession
{
protected:
    void SetUp() override
    {
        FieldTouchSession::SetUp();
        if (HasFatalFailure())
            return;
        gSystemConfig.PayAlert01 = 0;
        gSystemConfig.PayAlert02 = 0;
        db.DBOpen();
        ListFixture::AddCustomer(db, 501, QStringLiteral("홍길동"));
        const QString today = ClockToday().toString(QStringLiteral("yyyy-MM-dd"));
        ListFixture::AddReception(db, 501, today, {G("와이셔츠", "01001", {Line{"00", 5000, 5000}}), G("바지", "01002", {Line{"01", 4000}})});
        ListFixture::AddReception(db, 501, today, {G("코트", "01003", {Line{"00", 12000}})});
    }
    void TearDown() override
    {
        db.Release();
        FieldTouchSession::TearDown();
    }

    // No design is chosen in this class, so the screen is looked for under both form names. The
    // result is null until one of them is shown.
    static TfLaundry01 *Host()
    {
        for (const char *name : {"fLaundry01", "fLaundry01_Wide"})
            if (QMdiSubWindow *sub = ShownScreen(QString::fromLatin1(name)))
                return qobject_cast<TfLaundry01 *>(sub->widget());
        return nullptr;
    }

    TDBConnection db;
};

TEST_F(ListTagTouch, ATagTypedOnTheNumberKeyboardOfEachListTabListsItsGarment)
{
    SearchCustomer(QStringLiteral("홍길동"));
    // The same conditions must hold together before a tab is touched: the right customer, the
    // modify frame present and Timer1 stopped.
    ASSERT_TRUE(WaitFor([] { return Host() && Host()->CustomerId() == 501 && Host()->frmLaundryModifyFrame && !Host()->Timer1->isActive(); },
                        20000));
    TfLaundry01 *host = Host();
    // Both tabs are handled through their common list frame, so the same steps serve for each. The
    // trace adds the tab's number to a failure message.
    for (const int tab : {int(ltSearch), int(ltModify)}) {
        SCOPED_TRACE(tab);
        QTabBar *bar = host->cxPageControl1->tabBar();
        Click(bar, bar->tabRect(tab).center());
        auto *list = dynamic_cast<TfrmLaundryListFrame *>(host->Frame(tab));
        ASSERT_NE(list, nullptr);
        // The first list must be complete before the tag search, otherwise its late result could
        // be taken for the answer.
        ASSERT_TRUE(WaitFor([&] { return !list->Running() && list->Rows().RecordCount() == 3; }, 10000)) << list->Rows().RecordCount();
        // This condition button brings up the tag panel, and with it the glyph that opens the
        // keyboard.
        Click(list->btnSearchCond[9]);
        ASSERT_TRUE(list->epTagNo->isVisible());
        // A fatal failure inside the helper would end only the helper; the wrapper ends the test
        // as well.
        ASSERT_NO_FATAL_FAILURE(TapFieldKeyboard(list->btnTagNo, kNumberKeyboard,
                                                 [](QWidget *k) { TypeOnNumberKeyboard(k, QStringLiteral("01003"), QString()); }));
        // The box may show the tag with a dash, so the digits are compared without it.
        EXPECT_EQ(list->edTagNo->text().remove(u'-'), "01003");
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "one keyboard a tap";
        Click(list->btnSearch);
        // From three records to the coat's single line.
        EXPECT_TRUE(WaitFor([&] { return !list->Running() && list->Rows().RecordCount() == 1; }, 10000)) << list->Rows().RecordCount();
        EXPECT_EQ(list->Rows().Row(0).Text(cxGoodName), "코트");
        Screenshot(ScreenSizeFolder(QStringLiteral("touch")), QStringLiteral("list_tag_tab%1").arg(tab));
    }
}
