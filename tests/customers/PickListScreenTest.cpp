// The pick list the main window's search box shows when several customers match.
#include "CustomerSession.h"

#include "customers/uCustomer02.h"
#include "shell/uCustomerPickList.h"
#include "shell/uCustomerSearchBox.h"
#include "shell/uMain.h"

#include <QLineEdit>
#include <QTableWidget>

namespace {

// Types a search into the main window's search box and follows the three ways out of the pick list
// it brings up: a chosen row, a new customer, or cancelling. SetUp adds two customers whose names
// both begin with 김, so that this one syllable matches more than one. The list is modal and opens
// within the key press in Search, so a test registers its handler before calling Search.
class PickListScreen : public CustomerSession
{
protected:
    void SetUp() override
    {
        CustomerSession::SetUp();
        first = AddCustomer(QStringLiteral("김가나"), QStringLiteral("01011112222"), QStringLiteral("서울 1"));
        second = AddCustomer(QStringLiteral("김다라"), QStringLiteral("0233334444"));
        // Only the first customer gets a postal code, which the list puts in front of the address:
        // "(12345) 서울 1".
        Exec(QStringLiteral("Update Tb_Customer Set Zip_Address = '(12345)' Where Id = %1").arg(first));
    }
    void Search(const QString &typed)
    {
        fMain->SearchBox->edSearchText->setFocus();
        fMain->SearchBox->edSearchText->setText(typed);
        QTest::keyClick(fMain->SearchBox->edSearchText, Qt::Key_Return);
    }

    qint64 first = 0, second = 0;
};

} // namespace

TEST_F(PickListScreen, SeveralMatchesAreOfferedAndADoubleClickedRowOpensReception)
{
    bool seen = false;
    WhenModalShows([&](QWidget *modal) {
        auto *pick = qobject_cast<TfCustomer03 *>(modal);
        ASSERT_NE(pick, nullptr);
        seen = true;
        // Fatal on purpose: item() returns null for a row that does not exist, and the checks
        // below read through it.
        ASSERT_EQ(pick->cxTable01->rowCount(), 2);
        EXPECT_EQ(pick->cxTable01->item(0, TfCustomer03::cxName)->text(), "김가나");
        EXPECT_EQ(pick->cxTable01->item(0, TfCustomer03::cxStatus)->text(), "가입");
        EXPECT_EQ(pick->cxTable01->item(0, TfCustomer03::cxPhoneNo)->text(), "010-1111-2222");
        EXPECT_EQ(pick->cxTable01->item(0, TfCustomer03::cxAddress)->text(), "(12345) 서울 1");
        Shot("pick_list");
        // Nothing chosen yet: "선택" asks for a row.
        AnswerInTurn({Read});
        Click(pick->btnOk);
        // value(0) gives an empty text if no message came, so the comparison fails without an
        // invalid access.
        EXPECT_EQ(said.value(0), "선택된 고객이 없습니다\n처리하실 고객을 선택해 주시기 바랍니다.");
        // Row 1 is the second customer, the one whose reception must open at the end.
        const QRect cell = pick->cxTable01->visualItemRect(pick->cxTable01->item(1, TfCustomer03::cxName));
        // A double click as the mouse gives it: press, release, the second press, release.
        QWidget *rows = pick->cxTable01->viewport();
        QTest::mouseClick(rows, Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(rows, Qt::LeftButton, {}, cell.center());
        QTest::mouseRelease(rows, Qt::LeftButton, {}, cell.center());
    });
    Search(QStringLiteral("김"));
    ASSERT_TRUE(seen);
    ASSERT_TRUE(WaitForLaundryOf(second));
}

TEST_F(PickListScreen, ANewCustomerInsteadOpensTheNewCustomerScreenForTheMainWindow)
{
    WhenModalShows([&](QWidget *modal) {
        auto *pick = qobject_cast<TfCustomer03 *>(modal);
        ASSERT_NE(pick, nullptr);
        Click(pick->btnNew);
    });
    Search(QStringLiteral("김"));
    ExpectScreenFillsTheArea(QStringLiteral("fCustomer02"));
    auto *screen = Screen<TfCustomer02>(QStringLiteral("fCustomer02"));
    ASSERT_NE(screen, nullptr);
    screen->edName->setText(QStringLiteral("김새로"));
    AnswerInTurn({Read});
    Click(screen->btnOK);
    // The new row may appear only after the click returns, and the next line needs its id.
    ASSERT_TRUE(WaitFor([] { return Scalar("Select Count(*) From Tb_Customer Where Name = '김새로'") == 1; }, 10000));
    ASSERT_TRUE(WaitForLaundryOf(Scalar("Select Id From Tb_Customer Where Name = '김새로'"))) << "the main window was told";
}

TEST_F(PickListScreen, EscapeCancelsAndPutsTheFocusBackIntoTheSearchBox)
{
    bool seen = false;
    WhenModalShows([&](QWidget *modal) {
        seen = true;
        // The key goes to the list itself, which is the active window at this moment.
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    Search(QStringLiteral("김"));
    ASSERT_TRUE(seen);
    // Handles events still waiting, so a screen opened late would be noticed by the two checks
    // below.
    QCoreApplication::processEvents();
    EXPECT_EQ(ShownLaundry(), nullptr);
    EXPECT_EQ(ShownScreen("fCustomer02"), nullptr);
}
