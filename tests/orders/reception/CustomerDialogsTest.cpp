// The customer's phone choice and the confirmation of the customer after a finished reception,
// opened over the main window.
#include "ReceptionDialogSession.h"

#include "orders/reception/uCustomerChoiceConfirm.h"
#include "orders/reception/uCustomerPhoneChoice.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoStaticText.h"

using CustomerDialogs = ReceptionDialogSession;

TEST_F(CustomerDialogs, OnlyMobileNumbersAreListedAndTheTickedOnesReturn)
{
    // Of the four numbers two qualify: 0212345678 is no mobile number and 0101234 is too short.
    // The last one is stored with hyphens and the first mobile without, yet both are listed in the
    // hyphenated form.
    Exec(QStringLiteral("Insert Into Tb_Customer (Id, Name, Phone_No, Tel_No01, Tel_No01_Comment, Tel_No02, Tel_No02_Comment, "
                        "Tel_No03, Tel_No03_Comment) Values (12, '홍길동', '0212345678', '01011112222', '남편', '0101234', '짧음', "
                        "'010-3333-4444', '딸')"));
    // The entry put in here must be gone after OK, which shows that the list is replaced and not
    // appended to.
    QStringList phones{QStringLiteral("untouched")};
    WhenModalShows([](QWidget *modal) {
        auto *dialog = qobject_cast<TfCustomerPhoneChoice *>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->lblHint->Caption(), "메시지 전송을 위하여 전화번호를 선택해 주시기 바랍니다.");
        // The sequence counts the listed rows, not the customer's phone fields: Tel_No03 appears
        // as number 2.
        EXPECT_EQ(Column(dialog->cxGrid, TfCustomerPhoneChoice::cxSeq), QStringList({"1", "2"}));
        EXPECT_EQ(Column(dialog->cxGrid, TfCustomerPhoneChoice::cxReleation), QStringList({"남편", "딸"}));
        EXPECT_EQ(Column(dialog->cxGrid, TfCustomerPhoneChoice::cxPhoneNo), QStringList({"010-1111-2222", "010-3333-4444"}));
        // Row 0 is clicked twice, in columns 2 and 1, and row 1 once in column 0. A click toggles
        // its row in whichever of these columns it lands, so only row 1 stays ticked.
        ClickCell(dialog->cxGrid, 0, 2);
        ClickCell(dialog->cxGrid, 1, 0);
        ClickCell(dialog->cxGrid, 0, 1);
        // The clicks are handled through the event loop, so it has to run before the ticks are
        // read.
        QCoreApplication::processEvents();
        EXPECT_FALSE(dialog->Ticked(0)) << "ticked twice is unticked";
        EXPECT_TRUE(dialog->Ticked(1));
        Shot(QStringLiteral("customer_phone_choice"));
        Click(dialog->btnOk);
    });
    ASSERT_EQ(ShowCustomerPhoneChoice(12, phones), mrOk);
    EXPECT_EQ(phones, QStringList({"010-3333-4444"}));

    // Reopening for the same customer starts with no ticks; the choice made before is not
    // remembered.
    WhenModalShows([](QWidget *modal) { Click(qobject_cast<TfCustomerPhoneChoice *>(modal)->btnOk); });
    ASSERT_EQ(ShowCustomerPhoneChoice(12, phones), mrOk);
    EXPECT_TRUE(phones.isEmpty()) << "nothing ticked is an empty list";

    // Cancelling must leave the caller's list alone, unlike OK with nothing ticked, which empties
    // it.
    phones = {QStringLiteral("kept")};
    WhenModalShows([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    EXPECT_EQ(ShowCustomerPhoneChoice(12, phones), mrCancel);
    EXPECT_EQ(phones, QStringList({"kept"}));
}

TEST_F(CustomerDialogs, TheConfirmationNamesTheCustomerAndNoKeyClosesIt)
{
    WhenModalShows([](QWidget *modal) {
        auto *dialog = qobject_cast<TfCustomerChoiceConfirm *>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->lblCustomer->Caption(), "고객정보 : [12] 홍길동");
        // Escape would close an ordinary QDialog, so the dialog has to hold it back. Return must
        // not press a button either, and the dialog is still open for the click on btnContinue.
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTest::keyClick(dialog, Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible()) << "keys do not answer the question";
        Shot(QStringLiteral("customer_choice_confirm"));
        Click(dialog->btnContinue);
    });
    EXPECT_EQ(ShowCustomerChoiceConfirm(12, QStringLiteral("홍길동")), mrOk);

    // The close glyph and btnCustomer both end in mrCancel, so the caller cannot tell them apart;
    // only btnContinue gives mrOk.
    for (const bool glyph : {false, true}) {
        WhenModalShows([glyph](QWidget *modal) {
            auto *dialog = qobject_cast<TfCustomerChoiceConfirm *>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->lblCustomer->Caption(), "고객정보 : [7] 김") << "a fresh dialog each time";
            Click(glyph ? dialog->btnSysClose : dialog->btnCustomer);
        });
        EXPECT_EQ(ShowCustomerChoiceConfirm(7, QStringLiteral("김")), mrCancel);
    }
}
