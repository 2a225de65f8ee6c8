// How the event screen's lists look at the clerk's screen size: the event list's two header rows
// and the price grid's kind box, opened from the menu of the real main window after a typed
// login, read from the screen's pixels and the boxes' sizes.
#include "../customers/CustomerSession.h"
#include "gui/Screenshot.h"

#include "events/uEvent01.h"
#include "events/uEventListFrame.h"
#include "events/uEventRegisterFrame.h"
#include "goods/uEditListGrid.h"
#include "uikit/uCss.h"
#include "uikit/uGridView.h"

#include <QComboBox>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTreeWidget>

// Opens the event screen from the main window's menu and measures how two of its parts are drawn:
// the two-row header over the event list, by geometry and sampled pixels, and the kind box over
// the price grid, by the width its style asks for. Both tests begin with OpenEvents, which waits
// for the screen and then for the one root of the goods tree. Both end by storing a picture in the
// events folder.
class EventLooks : public CustomerSession
{
protected:
    static QString Shot(const QString &name) { return Screenshot(ScreenSizeFolder(QStringLiteral("events")), name); }
    TfEvent01 *OpenEvents()
    {
        OpenFromMenu({QStringLiteral("이벤트관리")});
        EXPECT_TRUE(WaitFor([] { return ShownScreen(QStringLiteral("fEvent01")) != nullptr; }, 10000));
        auto *screen = Screen<TfEvent01>(QStringLiteral("fEvent01"));
        // The null test comes first, so a screen that never opened fails here without being
        // dereferenced. EXPECT does not leave the function, so a null pointer still reaches the
        // caller, which asserts on it.
        EXPECT_TRUE(screen && WaitFor([&] { return screen->frmEventRegister->cxTreeList1->topLevelItemCount() == 1; }, 10000));
        return screen;
    }
};

TEST_F(EventLooks, TheEventListHeadsItsColumnsInTwoRowsWithoutAnEmptyOne)
{
    TfEvent01 *screen = OpenEvents();
    ASSERT_NE(screen, nullptr);
    TfrmEventList *list = screen->frmEventList;
    ASSERT_TRUE(WaitUntilPainted(list));
    EXPECT_TRUE(list->cxBand01->horizontalHeader()->isHidden()) << "no column header row of the grid's own";
    TGridBandHeader *bands = list->bands;
    // With a header height of 30 the band is 60 high and half is 30, so pixels 29 and 30 are the
    // ones on either side of the boundary.
    const int half = bands->height() / 2;
    EXPECT_EQ(bands->height(), 2 * TGrid::GetHeaderHeight());
    EXPECT_EQ(bands->geometry().bottom() + 1, list->cxBand01->geometry().top()) << "the rows follow the two header rows";
    const QImage pixels = bands->grab().toImage();
    const QRect name = bands->ColumnsRect(TfrmEventList::cxName, 1), sunday = bands->ColumnsRect(TfrmEventList::cxSunday, 1);
    const QColor fill = pixels.pixelColor(name.left() + 3, 3);
    // "이벤트명" is one cell over both rows; "적용요일" has a line under it, above "일".
    EXPECT_EQ(pixels.pixelColor(name.left() + 3, half - 1), fill);
    EXPECT_EQ(pixels.pixelColor(name.left() + 3, half), fill);
    // The dividing line is the last pixel row of the upper half; three pixels into the lower half
    // the plain fill is back.
    EXPECT_NE(pixels.pixelColor(sunday.left() + 3, half - 1), fill);
    EXPECT_EQ(pixels.pixelColor(sunday.left() + 3, half + 3), fill);
    Shot(QStringLiteral("list-two-header-rows"));
}

TEST_F(EventLooks, TheKindBoxOfThePriceGridShowsHalinyulWhole)
{
    TfEvent01 *screen = OpenEvents();
    ASSERT_NE(screen, nullptr);
    auto *pages = screen->findChild<QTabWidget *>();
    ASSERT_NE(pages, nullptr);
    Click(pages->tabBar(), pages->tabBar()->tabRect(1).center());
    ASSERT_TRUE(WaitFor([&] { return pages->currentIndex() == 1; }, 10000));
    QComboBox *kind = screen->frmEventRegister->cbDiscountDiv;
    ASSERT_TRUE(kind->isVisible());
    const int at = kind->findText(QStringLiteral("할인율"));
    ASSERT_GE(at, 0);
    kind->setCurrentIndex(at);
    // The style adds its frame and arrow to the size of the text, so the limit follows the font
    // and style in use instead of a fixed number of pixels.
    QStyleOptionComboBox option;
    option.initFrom(kind);
    const QFontMetrics metrics(kind->font());
    const int needed = kind->style()
                           ->sizeFromContents(QStyle::CT_ComboBox, &option,
                                              QSize(metrics.horizontalAdvance(QStringLiteral("할인율")), metrics.height()), kind)
                           .width();
    EXPECT_GE(kind->width(), needed) << "the box is " << kind->width() << " wide";
    Shot(QStringLiteral("register-kind-box"));
}
