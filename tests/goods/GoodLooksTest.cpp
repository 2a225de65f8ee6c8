// How the goods editor and the colour, pattern and brand screens look and answer the mouse:
// opened from the settings menu of the real main window after a typed login, clicked and
// wheeled where a finger goes, read back from the model and the screen's pixels.
#include "../customers/CustomerSession.h"
#include "gui/GridChecks.h"
#include "gui/Screenshot.h"

#include "events/uColorBrandSetting.h"
#include "goods/uBrandSetting.h"
#include "goods/uBrandSettingFrame.h"
#include "goods/uColorSetting.h"
#include "goods/uColorSettingFrame.h"
#include "goods/uEditListGrid.h"
#include "goods/uGoodChoice01.h"
#include "goods/uGoodGroupDialogs.h"
#include "goods/uGoodSetting.h"
#include "goods/uGoodGroupSlots.h"
#include "uikit/uGridStyles.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoStaticText.h"

#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QWheelEvent>

namespace {

// Opens the goods, colour and brand screens from the settings menu, works them with clicks and
// wheel events, and checks models, widget positions, screen pixels and stored rows. The fixture's
// helpers build on each other: the editor is opened first, then its button tab or its first group,
// and each step waits until the screen is no longer busy. Dialogs are handled by a callback set up
// before the click that opens them; a flag set inside it tells the test that the checks ran. The
// wheel helper sends its event straight to the widget, a negative delta scrolling down.
void wheel(QWidget *widget, const QPoint &at, int delta)
{
    // Only the angle is given and the pixel delta stays empty. The angle counts in eighths of a
    // degree, so the usual notch of 15 degrees is 120.
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

} // namespace

// The opening helpers hand the screen back through a reference because ASSERT macros need a
// function that returns void. A failed ASSERT leaves only the helper, so callers wrap the call in
// ASSERT_NO_FATAL_FAILURE to stop as well.
class GoodLooks : public CustomerSession
{
protected:
    QString Shot(const QString &name) { return Screenshot(ScreenSizeFolder(QStringLiteral("goods")), name); }
    // The face of a button as the screen shows it: a point inside its border, away from its caption.
    static QColor faceOf(TVoButton *button) { return ScreenPixel(button->mapToGlobal(QPoint(4, button->height() / 2))); }

    // The goods editor opened from the settings menu, its first load done.
    void OpenGoodSetting(TfGoodSetting *&screen)
    {
        // The two captions are the path through the menu, so a renamed menu entry fails here
        // first.
        OpenFromMenu({QStringLiteral("환경설정"), QStringLiteral("상품정보 수정")});
        screen = Screen<TfGoodSetting>(QStringLiteral("fGoodSetting"));
        ASSERT_NE(screen, nullptr);
        // Callers click straight after this returns, so the first load has to be over.
        ASSERT_TRUE(WaitFor([&] { return !screen->Busy(); }, 10000));
    }
    // The editor on its tab of group buttons, touched where its caption stands.
    void OpenGroupButtons(TfGoodSetting *&screen)
    {
        ASSERT_NO_FATAL_FAILURE(OpenGoodSetting(screen));
        Click(screen->cxPageControl1, screen->cxPageControl1->tabRect(TfGoodSetting::tabButtons).center());
        // Both conditions are needed: the tab changes at once, while its contents may still be
        // loading.
        ASSERT_TRUE(WaitFor([&] { return screen->cxPageControl1->currentIndex() == TfGoodSetting::tabButtons && !screen->Busy(); }, 10000));
    }
    // The editor with the goods of the first group listed on its first page: more than `listed`.
    void OpenFirstGroup(TfGoodSetting *&screen, int listed)
    {
        ASSERT_NO_FATAL_FAILURE(OpenGoodSetting(screen));
        TfGoodSetting::TGoodsPage &page = screen->goods[0];
        Click(page.btnGoodGroup[0]);
        // The model may be empty until the group is loaded, so the row count is awaited along with
        // the end of the work.
        ASSERT_TRUE(WaitFor([&] { return page.model->Count() > listed && !screen->Busy(); }, 10000));
    }
};

TEST_F(GoodLooks, AClickAnywhereInTheDeleteCellOfAGoodRemovesTheRow)
{
    TfGoodSetting *screen = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenGoodSetting(screen));
    TfGoodSetting::TGoodsPage &page = screen->goods[0];
    Click(page.btnGoodGroup[31]); // 기타: 유모차, 카시트
    // Exactly two goods, so that one removal leaves a single row that can be compared by name.
    ASSERT_TRUE(WaitFor([&] { return page.model->Count() == 2 && !screen->Busy(); }, 10000));
    // Noted before the click: once row 0 is removed, this good has to move up into its place.
    const QString second = page.model->At(1).Name;
    // A point of the cell outside the cross's own mark (the mark's size follows the glyph's font).
    const QRect cell = page.grid->visualRect(page.model->index(0, TfGoodSetting::colRemove));
    // The painted cross is smaller than its cell; the click has to land in the cell but outside
    // this rectangle.
    const QRect mark = page.grid->DeleteMark(0);
    // Lies outside any cell, so if no candidate below fits, the assertion after the loop stops the
    // test.
    QPoint corner(-1, -1);
    // Three corners are tried first, then the middle of the left and right edges; the first point
    // inside the cell and clear of the cross is taken.
    for (const QPoint p : {cell.topLeft() + QPoint(3, 3), cell.bottomLeft() + QPoint(3, -3), cell.topRight() + QPoint(-3, 3),
                           cell.topLeft() + QPoint(1, cell.height() / 2), cell.topRight() + QPoint(-1, cell.height() / 2)})
        if (cell.contains(p) && !mark.contains(p)) {
            corner = p;
            break;
        }
    ASSERT_TRUE(cell.contains(corner)) << "the cell has room beside the cross";
    Click(page.grid->viewport(), corner);
    ASSERT_TRUE(WaitFor([&] { return page.model->Count() == 1; }, 10000));
    EXPECT_EQ(page.model->At(0).Name, second);
    // A click on the name next to it removes nothing.
    Click(page.grid->viewport(), page.grid->visualRect(page.model->index(0, TfGoodSetting::colName)).topLeft() + QPoint(3, 3));
    // Here the wait is meant to run out: it gives a wrong removal a full second to show.
    EXPECT_FALSE(WaitFor([&] { return page.model->Count() != 1; }, 1000)) << "a click beside the cross removed a row";
    EXPECT_EQ(page.model->Count(), 1);
}

TEST_F(GoodLooks, TheColourTilesScrollAPageAWheelNotchAndShowTheCrossLeftOfTheName)
{
    // Enough colours for several pages of tiles.
    for (int i = 0; i < 40; ++i)
        Exec("Insert Into Tb_Color (Idx, Color, Color_Name) Values (:i, 'C0C0C0', :n)",
             {{"i", 900 + i}, {"n", QStringLiteral("회색%1").arg(i)}});
    // The screen is opened after the inserts, so that its load finds the new colours.
    OpenFromMenu({QStringLiteral("환경설정"), QStringLiteral("색상 설정")});
    auto *screen = Screen<TfColorSetting>(QStringLiteral("fColorSetting"));
    ASSERT_NE(screen, nullptr);
    TfrmColorSettingFrame *frame = screen->frmColorSettingFrame;
    // At least 40, since colours that were in the table before are shown too.
    ASSERT_TRUE(WaitFor([&] { return frame->Tiles().size() >= 40; }, 10000));
    QScrollBar *bar = frame->ScrollBox1->verticalScrollBar();
    // With less than two pages to scroll, the second notch would stop at the end and not show a
    // full step.
    ASSERT_GT(bar->maximum(), 2 * bar->pageStep()) << "more than two pages of tiles";
    // A page is the visible height of the box, which is what one notch must move.
    const int page = frame->ScrollBox1->viewport()->height();
    EXPECT_EQ(bar->pageStep(), page);

    TfColorFrame *tile = frame->Tiles().first();
    // The two positions can be compared because both are relative to the tile.
    EXPECT_LT(tile->btnDel->geometry().right(), tile->edInputText->geometry().left()) << "the cross left of the name";
    EXPECT_LT(tile->edInputText->geometry().right(), tile->btnKeyboard->geometry().left());
    Shot(QStringLiteral("colour_tiles_top"));

    // A notch over a tile (as it reaches the box) goes a page down, another one more; up at the
    // top stays.
    QWidget *box = frame->ScrollBox1->viewport();
    // The event goes to the box with the name field's centre converted to the box's coordinates,
    // since the position must be relative to the widget that receives it.
    wheel(box, tile->edInputText->mapTo(box, tile->edInputText->rect().center()), -120);
    EXPECT_EQ(bar->value(), page);
    wheel(frame->ScrollBox1->viewport(), QPoint(5, 5), -120);
    EXPECT_EQ(bar->value(), 2 * page);
    // From two pages down, one notch up leaves one page. Of the next two, the first reaches 0 and
    // the second must change nothing.
    wheel(frame->ScrollBox1->viewport(), QPoint(5, 5), 120);
    EXPECT_EQ(bar->value(), page);
    wheel(frame->ScrollBox1->viewport(), QPoint(5, 5), 120);
    wheel(frame->ScrollBox1->viewport(), QPoint(5, 5), 120);
    EXPECT_EQ(bar->value(), 0);
    for (int i = 0; i < 20; ++i)
        wheel(frame->ScrollBox1->viewport(), QPoint(5, 5), -120);
    // The last step may be shorter than a page, so the value is compared with the maximum rather
    // than with a multiple of the page.
    EXPECT_EQ(bar->value(), bar->maximum()) << "down at the end stays at the end";
    Shot(QStringLiteral("colour_tiles_end"));
}

TEST_F(GoodLooks, ThePatternBrandAndRemarkTabIsGreenRedAndGreyWhileItsOwnScreenKeepsItsColours)
{
    OpenFromMenu({QStringLiteral("환경설정"), QStringLiteral("색상&무늬&브랜드")});
    auto *screen = Screen<TfColorBrandSetting>(QStringLiteral("fColorBrandSetting"));
    ASSERT_NE(screen, nullptr);
    // The brand frame is on the second tab, index 1, so it has to be brought to the front before
    // its colours can be read.
    screen->cxPageControl1->setCurrentIndex(1);
    TfrmBrandSettingFrame *frame = screen->frmBrandSettingFrame;
    ASSERT_TRUE(WaitFor([&] { return frame->isVisible() && frame->lists[0]->btnAdd->isVisible(); }, 10000));
    // The colours are read from the screen, so painting has to be finished first; being visible is
    // not enough.
    ASSERT_TRUE(WaitUntilPainted(frame));
    Shot(QStringLiteral("colour_brand_setting_brands"));
    // The add, up and down buttons of all three lists must share one green. The object name in the
    // message tells which button failed.
    for (TfAttributeListFrame *list : frame->lists)
        for (TVoButton *button : {list->btnAdd, list->btnUp, list->btnDown})
            EXPECT_EQ(faceOf(button), QColor(0x73, 0xB0, 0x42)) << button->objectName().toStdString();
    EXPECT_EQ(faceOf(frame->btnOk), QColor(0xEE, 0x5F, 0x5B));
    EXPECT_EQ(faceOf(frame->btnClose), QColor(0x8A, 0x8E, 0x95));
    screen->close();
    // The first screen must be gone before the second opens, so that it cannot cover the pixels
    // read next.
    ASSERT_TRUE(WaitFor([] { return !ShownScreen(QStringLiteral("fColorBrandSetting")); }, 10000));

    OpenFromMenu({QStringLiteral("환경설정"), QStringLiteral("무늬&브랜드&특이사항")});
    auto *own = Screen<TfBrandSetting>(QStringLiteral("fBrandSetting"));
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(WaitUntilPainted(own));
    // The same kinds of button have other colours here, so a colour set for the tab that also
    // reached this screen would fail the test.
    EXPECT_EQ(faceOf(own->lists[1]->btnAdd), QColor(0x13, 0xB5, 0xBA));
    EXPECT_EQ(faceOf(own->lists[0]->btnUp), QColor(0x30, 0x90, 0xD6));
    EXPECT_EQ(faceOf(own->btnOk), QColor(0xDA, 0x44, 0x53));
    EXPECT_EQ(faceOf(own->btnClose), QColor(0x48, 0xAE, 0xFF));
}

TEST_F(GoodLooks, TheGroupPictureDialogShowsTheFolderPicturesAndThePickedOneIsSavedWithTheGroup)
{
    // 코트 (group 4, the third button) shows the shoe picture s22.png.
    Exec("Update Tb_Good_Group Set Image_Name = 's22.png' Where Idx = 4");
    // The shop's pictures: c1, c3 and c7 of the clothing, s22 of the shoes; c2 is missing.
    for (const char *name : {"c1.png", "c3.png", "c7.png", "s22.png"}) {
        // A plain picture is enough: the dialog checks look at which files exist, not at what they
        // show.
        QImage picture(60, 40, QImage::Format_ARGB32);
        picture.fill(QColor(0x30, 0x90, 0xD6));
        // Written before the dialog opens, under the folder setting joined directly with the file
        // name.
        ASSERT_TRUE(picture.save(gSystemConfig.ImageFolder + QString::fromLatin1(name))) << name;
    }
    const int clothingFiles = 3, shoeFiles = 1;

    TfGoodSetting *screen = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenGroupButtons(screen));
    TGroupSlot *coat = screen->spGoodGroup[2];
    // Confirms that the third slot holds the group whose row is changed and read by key 4.
    ASSERT_EQ(coat->lblGroupName->Caption(), "코트");

    // The dialog opens on the shoes page with s22.png framed; the clothing page shows the
    // folder's pictures and leaves the tiles of missing files empty; c7.png is picked.
    bool looked = false;
    // Set up before the click that opens the dialog, since the dialog is worked from inside this
    // callback.
    WhenModalShows(QStringLiteral("fGroupImage"), [&](QWidget *modal) {
        auto *dialog = qobject_cast<TfGroupImage *>(modal);
        // A failed ASSERT in here leaves only the callback. The flag then stays false and the wait
        // after the click fails too.
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->clothing.size(), TfGroupImage::kClothingTiles);
        ASSERT_EQ(dialog->shoes.size(), TfGroupImage::kShoeTiles);
        // The dialog opens on the page that holds the group's current picture, here the shoes.
        EXPECT_EQ(dialog->cxPageControl1->currentIndex(), 1);
        // Tiles count from 0 and file names from 1, so s22.png is tile 21 and c7.png is tile 6.
        EXPECT_TRUE(dialog->shoes[21]->Chosen());
        int shownClothing = 0, shownShoes = 0;
        // A tile whose file is missing has an empty file name, so counting the others gives the
        // number of pictures found.
        for (TGroupImageTile *tile : dialog->clothing)
            shownClothing += tile->FileName().isEmpty() ? 0 : 1;
        for (TGroupImageTile *tile : dialog->shoes)
            shownShoes += tile->FileName().isEmpty() ? 0 : 1;
        EXPECT_EQ(shownClothing, clothingFiles);
        EXPECT_EQ(shownShoes, shoeFiles);
        Shot(QStringLiteral("group_picture_shoes"));
        // Eight tiles a row, the eighth whole beside the scroll bar.
        auto *box = qobject_cast<QScrollArea *>(dialog->pPages->widget(0));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(dialog->clothing[7]->y(), dialog->clothing[0]->y());
        // Tile 8 is the ninth and starts the second row.
        EXPECT_GT(dialog->clothing[8]->y(), dialog->clothing[0]->y());
        // The right edge of a QRect is its left plus its width minus 1, hence the minus 1 on the
        // viewport's side too.
        EXPECT_LE(dialog->clothing[7]->geometry().right(), box->viewport()->width() - 1);
        EXPECT_EQ(dialog->clothing[0]->y(), 10);
        Click(dialog->cxPageControl1, dialog->cxPageControl1->tabRect(0).center());
        EXPECT_TRUE(dialog->clothing[6]->isVisible());
        Click(dialog->clothing[6]);
        EXPECT_TRUE(dialog->clothing[6]->Chosen());
        // There is one choice for both pages: picking a clothing tile takes the frame off the
        // shoe.
        EXPECT_FALSE(dialog->shoes[21]->Chosen());
        EXPECT_EQ(dialog->GetChoiceName(), "c7.png");
        Shot(QStringLiteral("group_picture_clothing"));
        looked = true;
        Click(dialog->btnOk);
    });
    Click(coat->btnImage);
    // Waits for the callback to have reached its end and for the dialog to be gone.
    ASSERT_TRUE(WaitFor([&] { return looked && !fGroupImage; }, 10000));
    // Picking a picture only marks the tab as changed; the row is written by the tab's own button
    // below.
    EXPECT_TRUE(screen->Changed(TfGoodSetting::tabButtons));
    EXPECT_FALSE(coat->btnImage->pixmap().isNull());
    // The answer to the message after the save is arranged before the click that leads to it.
    AnswerInTurn({Read});
    Click(screen->btnOk05);
    ASSERT_TRUE(WaitFor([&] { return !said.isEmpty(); }, 10000));
    EXPECT_EQ(said.last(), "요청하신 작업이 정상 처리됐습니다. [Code : 0]");
    EXPECT_EQ(Rows("Select Image_Name From Tb_Good_Group Where Idx = 4").value(0).GetString("Image_Name"), "c7.png");

    // An empty tile takes the picture away; "취소" changes nothing.
    WhenModalShows(QStringLiteral("fGroupImage"), [](QWidget *modal) {
        auto *dialog = qobject_cast<TfGroupImage *>(modal);
        ASSERT_NE(dialog, nullptr);
        // The saved c7.png now decides the opening page: clothing, with tile 6 framed.
        EXPECT_EQ(dialog->cxPageControl1->currentIndex(), 0);
        EXPECT_TRUE(dialog->clothing[6]->Chosen());
        // Tile 1 belongs to the missing c2.png. Choosing it gives an empty name, which means no
        // picture.
        Click(dialog->clothing[1]);
        EXPECT_EQ(dialog->GetChoiceName(), "");
        Click(dialog->btnOk);
    });
    Click(coat->btnImage);
    ASSERT_TRUE(WaitFor([&] { return !fGroupImage && coat->btnImage->pixmap().isNull(); }, 10000));
    WhenModalShows(QStringLiteral("fGroupImage"), [](QWidget *modal) {
        auto *dialog = qobject_cast<TfGroupImage *>(modal);
        ASSERT_NE(dialog, nullptr);
        // A picture is picked before cancelling, so that a choice carried over in spite of the
        // cancel would show on the button.
        Click(dialog->clothing[6]);
        Click(dialog->btnClose);
    });
    Click(coat->btnImage);
    ASSERT_TRUE(WaitFor([&] { return !fGroupImage; }, 10000));
    EXPECT_TRUE(coat->btnImage->pixmap().isNull()) << "cancelled";
    // Emptied so that the wait below sees the message of this save and not that of the first.
    said.clear();
    AnswerInTurn({Read});
    Click(screen->btnOk05);
    ASSERT_TRUE(WaitFor([&] { return !said.isEmpty(); }, 10000));
    EXPECT_EQ(Rows("Select Image_Name From Tb_Good_Group Where Idx = 4").value(0).GetString("Image_Name"), "");
}

TEST_F(GoodLooks, TheArrowStripStandsBetweenTheTwoGroupSections)
{
    TfGoodSetting *screen = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenGroupButtons(screen));
    QLabel *arrows = screen->spArrow;
    ASSERT_NE(arrows, nullptr);
    EXPECT_TRUE(arrows->isVisible());
    EXPECT_EQ(arrows->text(), QString(QChar(0xF062)) + QStringLiteral("  ") + QChar(0xF063));
    const QWidget *page = arrows->parentWidget();
    // The slots run from 0 to 63, with 31 the last of the first section and 63 the last of the
    // second.
    const QRect lastOfA = screen->spGoodGroup[31]->geometry();
    // Found by its object name, so renaming that label breaks the test.
    const QWidget *headingB = page->findChild<QLabel *>(QStringLiteral("lblGroup02"));
    ASSERT_NE(headingB, nullptr);
    // The strip starts below the first section and ends no lower than the top of the second
    // heading. Such comparisons need widgets with the same parent, since geometry is relative to
    // it.
    EXPECT_GT(arrows->geometry().top(), lastOfA.bottom());
    EXPECT_LE(arrows->geometry().bottom(), headingB->geometry().top());
    EXPECT_LT(screen->spGoodGroup[63]->geometry().bottom(), screen->btnOk05->geometry().top()) << "all fits above the buttons";
    // The arrows are drawn: the strip is not all of one colour.
    const QImage strip = arrows->grab().toImage();
    // A pixel near the corner stands for the background; a single pixel of another colour is
    // enough, and both loops stop there.
    const QColor back = strip.pixelColor(1, 1);
    bool drawn = false;
    for (int x = 0; x < strip.width() && !drawn; ++x)
        for (int y = 0; y < strip.height() && !drawn; ++y)
            drawn = strip.pixelColor(x, y) != back;
    EXPECT_TRUE(drawn);
    Shot(QStringLiteral("goods_buttons_arrows"));
}

TEST_F(GoodLooks, TheGoodsGridShowsItsLastColumnWholeWithEveryPriceUncut)
{
    TfGoodSetting *screen = nullptr;
    // With 0 as the limit, one listed good is enough for this test.
    ASSERT_NO_FATAL_FAILURE(OpenFirstGroup(screen, 0));
    TfGoodSetting::TGoodsPage &page = screen->goods[0];
    TEditListGrid *grid = page.grid;
    QHeaderView *header = grid->horizontalHeader();
    const int last = TfGoodSetting::colMileage;
    // Left edge plus width gives the column's right edge, which has to lie within the visible
    // width.
    EXPECT_LE(header->sectionViewportPosition(last) + header->sectionSize(last), grid->viewport()->width())
        << "\"마일리지\" inside the list";
    // A maximum of 0 means that the columns together are no wider than the list.
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << "nothing to scroll sideways to";
    QList<int> prices;
    // The price columns run from colCharge01 up to, but not including, the mileage column.
    for (int c = TfGoodSetting::colCharge01; c < last; ++c)
        prices << c;
    EXPECT_TRUE(GridChecks::TextsShowWhole(grid, prices));
    Shot(QStringLiteral("goods_prices_fitted"));
}

TEST_F(GoodLooks, TheWheelMovesAnUnfocusedGoodsListOneRowANotch)
{
    TfGoodSetting *screen = nullptr;
    // More than ten goods are asked for, so that the list is long enough to scroll.
    ASSERT_NO_FATAL_FAILURE(OpenFirstGroup(screen, 10));
    TfGoodSetting::TGoodsPage &page = screen->goods[0];
    TEditListGrid *grid = page.grid;
    QScrollBar *bar = grid->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 2) << "more goods than the list shows";
    // The focus is put on a group button, so the notch has to work for a list that does not have
    // it.
    page.btnGoodGroup[0]->setFocus();
    ASSERT_FALSE(grid->hasFocus());
    const int top = bar->value();
    wheel(grid->viewport(), QPoint(20, 20), -120);
    EXPECT_EQ(bar->value(), top + bar->singleStep());
    // The bar's value alone would not prove a row: the row at the top edge must also be the next
    // one.
    EXPECT_EQ(grid->rowAt(0), top + 1) << "one row";
    wheel(grid->viewport(), QPoint(20, 20), 120);
    EXPECT_EQ(bar->value(), top);
    wheel(grid->viewport(), QPoint(20, 20), 120);
    // The list is at the top already, so this third notch may not move it.
    EXPECT_EQ(bar->value(), 0) << "up at the top stays";
}

// The goods picker of a set shows each ticked row in the selection colour and every other row in
// its alternating colour, the row touched last among them.
TEST_F(GoodLooks, ThePickersTickedRowsShowInTheSelectionColour)
{
    TfGoodSetting *screen = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenGoodSetting(screen));
    Click(screen->cxPageControl1, screen->cxPageControl1->tabRect(TfGoodSetting::tabTie).center());
    ASSERT_TRUE(WaitFor([&] { return screen->cxPageControl1->currentIndex() == TfGoodSetting::tabTie && !screen->Busy(); }, 10000));
    // A new set is added before the picker is opened, so there is a set for the goods to be picked
    // for.
    Click(screen->btnTieGroupAdd);
    bool looked = false;
    WhenModalShows(QStringLiteral("fGoodChoice01"), [&looked, this](QWidget *modal) {
        auto *picker = qobject_cast<TfGoodChoice01 *>(modal);
        ASSERT_NE(picker, nullptr);
        // The picker fills its group buttons after it appears; the caption shows that the first
        // one can be clicked.
        ASSERT_TRUE(WaitFor([picker] { return picker->btnGoodGroup[0]->UpCaption() == "남성상의"; }, 10000));
        Click(picker->btnGoodGroup[0]);
        // Rows 0 to 4 are looked at below, so at least five goods are needed.
        ASSERT_TRUE(WaitFor([picker] { return picker->model->Count() > 4; }, 10000));
        TEditListGrid *grid = picker->cxTable01;
        const auto touch = [grid](int row, int column) { ClickCell(grid, row, column); };
        // Rows 0 and 2 ticked; row 1 ticked and unticked again, touched last.
        touch(0, TfGoodChoice01::cxGoodName);
        // Rows are touched in the name and in the price column, as a touch in either one has to
        // change the tick.
        touch(2, TfGoodChoice01::cxCharge);
        touch(1, TfGoodChoice01::cxGoodName);
        touch(1, TfGoodChoice01::cxCharge);
        // Checks the ticks in the model first, so that a wrong colour below points to the drawing
        // and not to the touches.
        ASSERT_TRUE(picker->model->At(0).Choice && !picker->model->At(1).Choice && picker->model->At(2).Choice);
        ASSERT_TRUE(WaitUntilPainted(grid->viewport()));
        // Right in the name cell, clear of the name.
        const auto fill = [grid](int row) {
            // Four pixels in from the right edge and halfway down, so that the fill is read and
            // not the text or the border.
            const QRect cell = grid->visualRect(grid->model()->index(row, TfGoodChoice01::cxGoodName));
            return ScreenPixel(grid->viewport()->mapToGlobal(QPoint(cell.right() - 4, cell.center().y())));
        };
        // The expected colours come from the shared styles, so a changed style does not break this
        // test.
        const TGridStyleRepository &styles = GridStyles();
        // Row 1 was touched last but is not ticked, so it must show the odd-row colour and not the
        // selection colour. Rows 3 and 4 were never touched and show the two alternating colours.
        const struct {
            int row;
            TColor color;
        } rows[] = {{0, styles.cxDefaultSelection.Color}, {1, styles.cxContentOdd.Color}, {2, styles.cxDefaultSelection.Color},
                    {3, styles.cxContentOdd.Color}, {4, styles.cxContent.Color}};
        for (const auto &r : rows)
            EXPECT_EQ(fill(r.row), ToQColor(r.color)) << "row " << r.row;
        EXPECT_FALSE(Shot("goods_picker_ticked").isEmpty());
        looked = true;
        Click(picker->btnClose);
    });
    Click(screen->btnTieGoodAdd);
    // If an assertion ends the callback early, the flag stays false and this wait fails.
    ASSERT_TRUE(WaitFor([&] { return looked; }, 10000));
}
