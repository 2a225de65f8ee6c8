// The wardrobe-slot choice as a dialog of its own on a real X display: its tiles, the choice by
// click and by typed number, and the cancel.
#include "RecordingPresenter.h"
#include "TempShop.h"
#include "gui/NextModal.h"
#include "tables/orders/OrderFixture.h"

#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "orders/release/uWadrobeChoice.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs `inside` from within the dialog's own loop once it shows; returns the modal result and
// the slot it gave.
std::pair<int, int> choose(const std::function<void(TfWadrobeChoice *)> &inside)
{
    int slot = -1;
    // Registered before exec, which blocks until the dialog closes.
    OnNextModal([inside](QWidget *modal) {
        auto *dialog = qobject_cast<TfWadrobeChoice *>(modal);
        ASSERT_NE(dialog, nullptr);
        inside(dialog);
        // If the steps left the dialog open, for instance after a failed expectation, Escape ends
        // it; otherwise exec would not return and the test would hang.
        if (dialog->isVisible() && QApplication::activeModalWidget() == dialog)
            QTest::keyClick(dialog, Qt::Key_Escape);
    });
    auto *dialog = new TfWadrobeChoice;
    // The slot is read while the dialog finishes, because the dialog frees itself and the pointer
    // must not be used after exec.
    QObject::connect(dialog, &QDialog::finished, [&slot, dialog] { slot = dialog->GetWardrobeNo(); });
    const int result = dialog->exec();
    return {result, slot};
}

class WadrobeChoice : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A count that does not divide by ten, so the last row has five slots and five blank
        // cells.
        gSystemConfig.WadrobeCount = 2005;
        TDBConnection c;
        c.DBOpen();
        const qint64 laundry = OrderFixture::addReception(c, OrderFixture::addCustomer(c, "홍길동"), "2024-06-01");
        OrderFixture::addGood(c, laundry, "03", "10001", "2024-06-01", {{"Wardrobe_No", 12}, {"Good_Count", 1}});
        OrderFixture::addGood(c, laundry, "03", "10002", "2024-06-01", {{"Wardrobe_No", 12}, {"Good_Count", 3}});
    }
    TempShop shop;
    RecordingPresenter presenter;
};

} // namespace

TEST_F(WadrobeChoice, ShowsEverySlotWithItsPiecesAndTakesATypedNumber)
{
    // Steps run inside the dialog, and the result is checked after it has closed.
    const auto [result, slot] = choose([](TfWadrobeChoice *dialog) {
        QAbstractItemModel *tiles = dialog->cxTable01->model();
        EXPECT_EQ(tiles->rowCount(), 201);
        // Row 1 column 1 is slot 12, and the 4 is the sum of its two garments, 1 + 3 pieces. An
        // empty slot shows its number alone.
        EXPECT_EQ(tiles->index(1, 1).data().toString(), "12\n(4)");
        EXPECT_EQ(tiles->index(0, 0).data().toString(), "1");
        EXPECT_EQ(tiles->index(200, 4).data().toString(), "2005");
        EXPECT_FALSE(tiles->index(200, 5).data().isValid()) << "a blank cell past the last slot";
        QTest::keyClicks(dialog->edSearchText, "2008");
        QTest::keyClick(dialog->edSearchText, Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible()) << "2008 is no slot of the shop";
        // The refused number stays in the field otherwise, and the next digits would be typed onto
        // it.
        dialog->edSearchText->clear();
        QTest::keyClicks(dialog->edSearchText, "0012");
        QTest::keyClick(dialog->edSearchText, Qt::Key_Return);
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(slot, 12);
}

TEST_F(WadrobeChoice, AClickOnASlotChoosesItAndABlankCellDoesNothing)
{
    const auto [result, slot] = choose([](TfWadrobeChoice *dialog) {
        QTableView *grid = dialog->cxTable01;
        const QModelIndex blank = grid->model()->index(200, 9);
        // The tile lies far below the visible rows. It is scrolled into view first, so that its
        // rectangle falls inside the viewport that receives the click.
        grid->scrollTo(blank);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(blank).center());
        // Still open, so the click on the blank cell neither chose a slot nor cancelled.
        EXPECT_TRUE(dialog->isVisible());
        const QModelIndex seven = grid->model()->index(0, 6);
        grid->scrollTo(seven);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(seven).center());
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(slot, 7);
}

TEST_F(WadrobeChoice, EscapeCancelsWithoutASlot)
{
    // A value no step here produces, so the check after the cancel shows that the caller's
    // variable was left as it was.
    int wardrobe = 99;
    OnNextModal([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    EXPECT_FALSE(ChooseWardrobe(wardrobe));
    EXPECT_EQ(wardrobe, 99);
    EXPECT_EQ(fWadrobeChoice, nullptr) << "the dialog freed itself";
}
