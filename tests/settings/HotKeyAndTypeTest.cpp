/*
 * Works the hot key and customer type settings through their widgets, then reads the tables to see
 * what a save stored. The hot key tests send the press, move and release to a slot by hand, since
 * the distance moved decides between editing its text and dragging it. The customer type tests
 * write into grid cells and click add, delete and save. Each fixture creates its screen after the
 * base SetUp has seeded the tables and deletes it before the base TearDown closes the database.
 */
#include "HomeFixture.h"

#include "settings/uCustomerTypeSetting.h"
#include "settings/uHotKeySetting.h"
#include "uikit/uInputBox.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTableWidget>

namespace {

// In Qt a move names no button of its own, only those held down, while a press or release names
// the one that changed. `buttons` is the state after the event, so a release passes NoButton. The
// event is handled before sendEvent returns.
void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(pos), QPointF(widget->mapToGlobal(pos)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Presses on the slot, moves by (dx, dy), and releases over `target` (the slot itself when null).
void dragSlot(QWidget *slot, int dx, int dy, QWidget *target = nullptr)
{
    const QPoint start = slot->rect().center();
    sendMouse(slot, QEvent::MouseButtonPress, start, Qt::LeftButton);
    sendMouse(slot, QEvent::MouseMove, start + QPoint(dx, dy), Qt::LeftButton);
    // The widget that was pressed also receives the release, in its own coordinates, so the
    // target's centre is converted through global ones.
    const QPoint end = target ? slot->mapFromGlobal(target->mapToGlobal(target->rect().center())) : start + QPoint(dx, dy);
    sendMouse(slot, QEvent::MouseButtonRelease, end, Qt::NoButton);
}

} // namespace

class HotKeySettingTest : public HomeTest
{
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        // Runs before the screen is created, so that slots 31 and 32 have no row when it loads.
        Exec(QStringLiteral("Delete From Tb_HotKey Where Slot_No > 30"));
        screen = new TfHotKeySetting;
        // The screen may delete itself when it closes. The QPointer then turns null, and the
        // delete in TearDown does nothing.
        screen->setAttribute(Qt::WA_DeleteOnClose);
        screen->show();
    }
    void TearDown() override
    {
        delete screen.data();
        HomeTest::TearDown();
    }
    // Slots are numbered from 1 as in Slot_No, while the button array starts at 0.
    TVoButton *Slot(int n) const { return screen->btnHotKey[size_t(n - 1)]; }
    QPointer<TfHotKeySetting> screen;
};

TEST_F(HotKeySettingTest, AMoveOfTenPixelsEditsAndOneOfElevenDragsAndSwaps)
{
    const QString third = Slot(3)->UpCaption(), last = Slot(27)->UpCaption();
    ASSERT_FALSE(third.isEmpty());
    EXPECT_TRUE(Slot(31)->UpCaption().isEmpty()) << "missing rows show empty slots";

    // 10 pixels both ways is a tap: the input box opens on the slot's text
    OnNextModal([third](QWidget *modal) {
        auto *box = qobject_cast<TfInputBox *>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->edInputText->text(), third);
        box->edInputText->setText(QStringLiteral("새 단지"));
        box->CloseWith(mrOk);
    });
    // The input box is modal and opens while the release is handled, so this call returns only
    // once the handler above has closed it. The handler therefore has to be installed first.
    dragSlot(Slot(3), 10, 10);
    EXPECT_FALSE(screen->Dragging());
    EXPECT_EQ(Slot(3)->UpCaption(), "새 단지");

    // cancelling keeps the text
    OnNextModal([](QWidget *modal) { static_cast<TfInputBox *>(modal)->CloseWith(mrCancel); });
    dragSlot(Slot(3), 0, 0);
    EXPECT_EQ(Slot(3)->UpCaption(), "새 단지");

    // 11 pixels starts a drag; the drop swaps across groups and opens no input box
    dragSlot(Slot(3), 11, 0, Slot(27));
    EXPECT_FALSE(screen->Dragging());
    EXPECT_EQ(Slot(3)->UpCaption(), last);
    EXPECT_EQ(Slot(27)->UpCaption(), "새 단지");
    // Eleven pixels upwards also count as a drag, so no handler for an input box is installed.
    dragSlot(Slot(5), 0, -11); // dropped on itself: nothing changes
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    Click(screen->btnSave);
    // No slot above 30 had a row before the save, so the count of 32 shows that empty slots are
    // written too.
    EXPECT_EQ(Scalar(QStringLiteral("Select Count(*) From Tb_HotKey")), 32);
    EXPECT_EQ(Scalar(QStringLiteral("Select Count(*) From Tb_HotKey Where Slot_No Between 1 And 32 And Reg_Id = 'admin'")), 32);
    EXPECT_EQ(Rows(QStringLiteral("Select Slot_Text From Tb_HotKey Where Slot_No = 27"))[0].GetString("Slot_Text"), "새 단지");
    // gHotKeyList counts from 0, so slot 3 is entry 2 and slot 27 is entry 26.
    EXPECT_EQ(gHotKeyList.value(2), last) << "the keyboard reads the new texts";
    EXPECT_EQ(gHotKeyList.value(26), "새 단지");
}

TEST_F(HotKeySettingTest, RendersItsFourGroups)
{
    SavePng(screen, QStringLiteral("hot-key-setting"));
    // QRect::right() is the last pixel inside the group, hence the extra 1. With a right edge of
    // 99 and the next group at 105, the gap is 105 - 99 - 1 = 5.
    EXPECT_EQ(screen->pGroup[1]->x() - screen->pGroup[0]->geometry().right() - 1, 5);
}

class CustomerTypeSettingTest : public HomeTest
{
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        dialog = new TfCustomerTypeSetting;
        dialog->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        delete dialog.data();
        HomeTest::TearDown();
    }
    void ClickDelete(int row)
    {
        dialog->grdType->viewport()->repaint(); // the glyph's place is known once drawn
        QTest::mouseClick(dialog->grdType->viewport(), Qt::LeftButton, {}, dialog->ButtonClientRect(row).center());
        QCoreApplication::processEvents();
    }
    QPointer<TfCustomerTypeSetting> dialog;
};

TEST_F(CustomerTypeSettingTest, EditsAddsAndDeletesAreStoredTogether)
{
    const qint64 stored = Scalar(QStringLiteral("Select Count(*) From Tb_Customer_Type"));
    ASSERT_EQ(dialog->grdType->rowCount(), stored);
    // A customer of type 1, used at the end to show that saving the types leaves the customer's
    // own type unchanged.
    Exec(QStringLiteral("Insert Into Tb_Customer (Id, Name, Customer_Type) Values (5, '고객', 1)"));
    const qint64 firstIdx = dialog->grdType->item(0, TfCustomerTypeSetting::colIdx)->data(Qt::EditRole).toLongLong();

    dialog->grdType->item(1, TfCustomerTypeSetting::colName)->setData(Qt::EditRole, QStringLiteral("  "));
    dialog->grdType->item(1, TfCustomerTypeSetting::colRate)->setData(Qt::EditRole, 150);
    Click(dialog->btnAdd);
    Click(dialog->btnAdd);
    // The two new rows are at the end, so this is the first of them and added + 1 is the second.
    // Deleting hides a stored row instead of removing it, so these indexes still hold after row 0
    // is deleted.
    const int added = dialog->grdType->rowCount() - 2;
    dialog->grdType->item(added, TfCustomerTypeSetting::colName)->setData(Qt::EditRole, QStringLiteral("단골"));
    ClickDelete(0);
    EXPECT_TRUE(dialog->grdType->isRowHidden(0));
    ClickDelete(added + 1); // added and deleted before the save

    Click(dialog->btnSave);
    // One stored type is deleted and one new type is kept, so the total stays the same. The row
    // that was added and deleted again must not be stored.
    EXPECT_EQ(Scalar(QStringLiteral("Select Count(*) From Tb_Customer_Type")), stored);
    EXPECT_EQ(Scalar(QStringLiteral("Select Count(*) From Tb_Customer_Type Where Idx = :i"), {{"i", firstIdx}}), 0);
    EXPECT_EQ(Scalar(QStringLiteral("Select Count(*) From Tb_Customer_Type Where Name = '  ' And Discount_Rate = 150")), 1)
        << "blanks and rates out of range are stored as typed";
    EXPECT_EQ(Scalar(QStringLiteral("Select Count(*) From Tb_Customer_Type Where Name = '단골' And Modify_Id = 'admin'")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("Select Count(*) From Tb_Customer Where Customer_Type = 1")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("Select Count(*) From Tb_SyncData Where Table_Div = '037' And Job_Code = '02'")), 1);
}

TEST_F(CustomerTypeSettingTest, AnEmptyNameIsRefusedAndNothingIsWritten)
{
    Click(dialog->btnAdd);
    // Counted after the add and before the save, so an equal count afterwards shows that the
    // refused save added nothing to the journal.
    const qint64 journal = Scalar(QStringLiteral("Select Count(*) From Tb_SyncData"));
    Click(dialog->btnSave);
    // value(0) gives an empty string if no alert came, so the test fails instead of reading past
    // the end. The text holds a backslash and an n, not a line break.
    EXPECT_EQ(presenter->alerts.value(0), "고객 구분명 입력 오류입니다.\\n고객 구분명을 입력해 주시기 바랍니다.");
    EXPECT_EQ(Scalar(QStringLiteral("Select Count(*) From Tb_SyncData")), journal);
    EXPECT_TRUE(dialog->isVisible());
    SavePng(dialog, QStringLiteral("customer-type-setting"));
}
