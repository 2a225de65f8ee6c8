// The new-customer and edit screens, opened from the main window's search box and from the
// register's rows.
#include "CustomerSession.h"

#include "customers/uCustomer01.h"
#include "customers/uCustomer02.h"
#include "customers/uCustomer04.h"
#include "customers/uRowsGrid.h"
#include "orders/reception/uCustomerFrame01.h"
#include "orders/reception/uGoodsPanel.h"
#include "orders/reception/uLaundryRegisterFrame.h"
#include "orders/reception/uReceptionModel.h"
#include "shell/uCustomerSearchBox.h"
#include "shell/uMain.h"
#include "uikit/uChildForms.h"
#include "uikit/uVoPngButton.h"
#include "uikit/uVoStaticText.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

namespace {

// Works the new-customer and edit screens as a clerk does, from the search box or a row of the
// register, and then checks three things: the box that was shown, the row in the database and the
// screen the clerk ends on. The last depends on who opened the card, since a save is reported to
// that opener: the main window opens the reception, the register searches again, the laundry
// screen refreshes its customer. Message texts gather in `said` over a test, so the expected size
// grows unless the test clears it.
class CustomerCardScreen : public CustomerSession
{
protected:
    void SetUp() override
    {
        CustomerSession::SetUp();
    }

    // The text in the search box becomes the name on the new card. Gives null when the screen did
    // not come up, so callers assert the result before using it.
    TfCustomer02 *OpenNewFromSearchBox(const QString &typed)
    {
        fMain->SearchBox->edSearchText->setText(typed);
        Click(fMain->SearchBox->btnCustomerAdd);
        ExpectScreenFillsTheArea(QStringLiteral("fCustomer02"));
        return Screen<TfCustomer02>(QStringLiteral("fCustomer02"));
    }
    // Typed key by key; Hangul arrives composed, as the input method commits it.
    static void Type(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->clear();
        for (const QChar c : text) {
            // QTest's key presses carry Latin-1 characters, so a Hangul syllable is inserted at
            // the cursor instead. Digits and signs do go in as keys, which keeps the boxes'
            // formatting and refusals in play.
            if (c.unicode() < 128)
                QTest::keyClicks(edit, QString(c));
            else
                edit->insert(QString(c));
        }
    }

    // Searches the register with the filter as it stands, so the customer must be among what that
    // filter lists: a withdrawn one needs the filter changed beforehand.
    TfCustomer04 *OpenEditFromRegister(qint64 id)
    {
        OpenFromMenu({QStringLiteral("고객관리")});
        auto *reg = Screen<TfCustomer01>(QStringLiteral("fCustomer01"));
        EXPECT_NE(reg, nullptr);
        // A method that returns a value cannot use ASSERT, so the failure is recorded by EXPECT
        // and the way out is taken by hand.
        if (!reg)
            return nullptr;
        Click(reg->btnSearch);
        // Stays -1 when the customer is not listed, which the check after the loop reports.
        int row = -1;
        for (int r = 0; r < reg->Model->rowCount(); ++r)
            if (reg->Model->Row(r).GetInt("Id") == id)
                row = r;
        EXPECT_GE(row, 0);
        const int column = reg->Model->ColumnOf("cxModiButton");
        // Beside the painted button the cell does nothing.
        const QRect cell = reg->cxBand01->visualRect(reg->Model->index(row, column));
        // One point in from the cell's corner is inside the cell but outside the button painted in
        // it. The events are worked off afterwards, so a screen opened by mistake would be there
        // to be seen.
        Click(reg->cxBand01->viewport(), QPoint(cell.left() + 1, cell.top() + 1));
        QCoreApplication::processEvents();
        EXPECT_EQ(ShownScreen("fCustomer04"), nullptr);
        // The middle of the cell lies on the painted button, and this click has to open the
        // screen.
        Click(reg->cxBand01->viewport(), cell.center());
        ExpectScreenFillsTheArea(QStringLiteral("fCustomer04"));
        return Screen<TfCustomer04>(QStringLiteral("fCustomer04"));
    }
};

} // namespace

TEST_F(CustomerCardScreen, ANewCustomerFromTheSearchBoxIsSavedAndOpensReception)
{
    TfCustomer02 *screen = OpenNewFromSearchBox(QStringLiteral("홍길동"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->edName->text(), "홍길동");
    // The defaults of a new card, read before anything but the name is filled in.
    EXPECT_TRUE(screen->btnSmsAgree01->Down());
    EXPECT_TRUE(screen->btnCustomerProp[1]->Down());
    EXPECT_EQ(screen->cbCustomerType->currentText(), "일반");
    // The box puts the dashes in while the digits are typed, and the row keeps the digits alone:
    // "010-5555-6666" on the screen, "01055556666" in the database.
    Type(screen->edPhoneNo, QStringLiteral("01055556666"));
    EXPECT_EQ(screen->edPhoneNo->text(), "010-5555-6666");
    Type(screen->edAddress, QStringLiteral("서울 마포구 2층"));
    Click(screen->btnAdvAgree02);
    // Year and month without a day make a partly chosen date, which the first save has to refuse.
    // The 17 chosen later completes it to "1990-05-17".
    screen->cbBirthDay01->setCurrentText("1990");
    screen->cbBirthDay02->setCurrentText("05");
    EXPECT_FALSE(Shot("new_customer").isEmpty());

    // A partly chosen birth date is refused, the card stays.
    AnswerInTurn({Read});
    Click(screen->btnOK);
    ASSERT_EQ(said.size(), 1);
    EXPECT_EQ(said[0], "생년월일 선택 오류입니다.\n생년월일을 정확하게 선택해 주시기 바랍니다.");
    // The refusal comes before anything is written, so the same card can be completed and saved
    // without leaving a second customer.
    EXPECT_EQ(Scalar("Select Count(*) From Tb_Customer"), 0);

    screen->cbBirthDay03->setCurrentText("17");
    AnswerInTurn({Read});
    Click(screen->btnOK);
    ASSERT_EQ(said.size(), 2);
    EXPECT_EQ(said[1], "요청하신 작업이 정상 처리됐습니다. [Code : 0]");
    const TDBHashMap row = Rows("Select * From Tb_Customer").first();
    ASSERT_TRUE(WaitForLaundryOf(row.GetInt("Id"))) << "reception opens for the new customer";
    EXPECT_EQ(ShownLaundry()->ActiveTab(), 0);
    EXPECT_EQ(row.GetString("Name"), "홍길동");
    EXPECT_EQ(row.GetString("Phone_No"), "01055556666");
    EXPECT_EQ(row.GetString("Address"), "서울 마포구 2층");
    EXPECT_EQ(row.GetString("Birth_Date"), "1990-05-17");
    EXPECT_EQ(row.GetInt("Adv_RecvAgree"), 0);
    // Nobody typed a visit: the new customer is stored with the count already at one.
    EXPECT_EQ(row.GetInt("Visit_Count"), 1);
    EXPECT_EQ(ShownScreen("fCustomer02"), nullptr);
}

TEST_F(CustomerCardScreen, ANewCustomerScreenClosedUnsavedTellsNobodyAndABlankNameIsRefused)
{
    // Three blanks are a text but no name: the save must treat them like an empty box.
    TfCustomer02 *screen = OpenNewFromSearchBox(QStringLiteral("   "));
    ASSERT_NE(screen, nullptr);
    AnswerInTurn({Read});
    Click(screen->btnOK);
    ASSERT_EQ(said.size(), 1);
    EXPECT_EQ(said[0], "고객명 입력 오류입니다.\n고객명을 입력해 주시기 바랍니다.");
    fMain->activateWindow(); // what the desktop's window manager does once the alert is gone
    EXPECT_TRUE(WaitFor([&] { return screen->edName->hasFocus(); }, 10000)) << "the name field takes the focus back";
    Click(screen->btnClose);
    ASSERT_TRUE(WaitFor([] { return !ShownScreen("fCustomer02"); }, 10000));
    // Whatever the closing has posted runs now, so a reception opened by an unsaved card would
    // already show in the next check.
    QCoreApplication::processEvents();
    EXPECT_EQ(ShownLaundry(), nullptr);
    EXPECT_EQ(Scalar("Select Count(*) From Tb_Customer"), 0);
}

TEST_F(CustomerCardScreen, TheEditScreenSavesTheCardWithABackupAndTheRegisterSearchesAgain)
{
    // The login's monthly ranking ends before the customer exists, so last month has no rank row.
    ASSERT_TRUE(WaitForLoginWork());
    const qint64 id = AddCustomer(QStringLiteral("김세탁"), QStringLiteral("01012345678"), QStringLiteral("101호"));
    // Written straight to the row, as the card shows these values without being their source. The
    // amount of 3000 matters twice: it appears as "3,000 원" and it hides the withdrawal button.
    Exec(QStringLiteral("Update Tb_Customer Set Zip_Address = '서울 강남구', Visit_Count = 7, In_Amt = 3000, Birth_Date = '1985-11-02' "
                        "Where Id = %1").arg(id));
    TfCustomer04 *screen = OpenEditFromRegister(id);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->edName->text(), "김세탁");
    EXPECT_EQ(screen->edPhoneNo->text(), "010-1234-5678");
    EXPECT_EQ(screen->edAddress->text(), "101호") << "the address alone";
    EXPECT_EQ(screen->cbBirthDay01->currentText(), "1985");
    EXPECT_EQ(screen->cbBirthDay03->currentText(), "02");
    EXPECT_EQ(screen->lblVisitCount->Caption(), "7 회");
    EXPECT_EQ(screen->lblInAmt->Caption(), "3,000 원");
    EXPECT_EQ(screen->lblAmtRank->Caption(), "0") << "no rank row last month";
    EXPECT_FALSE(screen->btnOut->isVisible()) << "an unpaid amount hides the withdrawal";
    EXPECT_FALSE(Shot("edit_customer").isEmpty());

    // A negative balance is refused and the card stays open, so the same screen is corrected and
    // saved below.
    Type(screen->edBalance, QStringLiteral("-1"));
    AnswerInTurn({Read});
    Click(screen->btnOK);
    ASSERT_EQ(said.size(), 1);
    EXPECT_EQ(said[0], "잔액장 입력 오류입니다.\n잔액장은 -가 될수 없습니다.\n 0보다 큰 금액을 입력하시기 바랍니다.");

    Type(screen->edBalance, QStringLiteral("0"));
    Type(screen->edTelNo[0], QStringLiteral("0299998888"));
    Type(screen->edComment, QStringLiteral("단골"));
    AnswerInTurn({Read});
    Click(screen->btnOK);
    ASSERT_EQ(said.size(), 2);
    EXPECT_EQ(said[1], "요청하신 작업이 정상 처리됐습니다. [Code : 0]");
    ASSERT_TRUE(WaitFor([] { return !ShownScreen("fCustomer04"); }, 10000));
    const TDBHashMap row = Rows(QStringLiteral("Select * From Tb_Customer Where Id = %1").arg(id)).first();
    EXPECT_EQ(row.GetString("Tel_No01"), "0299998888");
    EXPECT_EQ(row.GetString("Comment"), "단골");
    EXPECT_EQ(row.GetString("Address"), "101호");
    // The address area and the visit count were not edited here. The save must carry them through;
    // writing a blank or zero for them would lose the customer's data.
    EXPECT_EQ(row.GetString("Zip_Address"), "서울 강남구");
    EXPECT_EQ(row.GetInt("Visit_Count"), 7);
    // One backup for one completed save: the refused attempt before it left none.
    EXPECT_EQ(Scalar("Select Count(*) From Tb_Customer_Backup"), 1);
    auto *reg = Screen<TfCustomer01>(QStringLiteral("fCustomer01"));
    ASSERT_NE(reg, nullptr);
    // The comment in the register's own row shows that it searched again after the save and did
    // not keep the rows it had.
    ASSERT_TRUE(WaitFor([&] { return reg->Model->rowCount() == 1 && reg->Model->Text(0, "cxComment") == "단골"; }, 10000))
        << "the register searched again";
    EXPECT_EQ(ShownLaundry(), nullptr) << "the register was told, not the main window";
}

TEST_F(CustomerCardScreen, TheEditScreenWithdrawsOnlyWithoutGarmentsAndRestoresWithdrawnCustomers)
{
    // A customer without unpaid amount or garments, so the withdrawal button is there when the
    // screen opens.
    const qint64 id = AddCustomer(QStringLiteral("박옷장"), QStringLiteral("01099998888"));
    TfCustomer04 *screen = OpenEditFromRegister(id);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->btnOut->isVisible());
    EXPECT_EQ(screen->btnOut->UpCaption(), "탈퇴처리");
    // A garment taken in meanwhile refuses the withdrawal.
    Exec(QStringLiteral("Insert Into Tb_Laundry(Customer_Id, Recv_Date) Values(%1, '2024-05-01')").arg(id));
    // Max(Idx) picks the receipt inserted just before. The screen was opened when no garment
    // existed, so the refusal proves that garments are looked up at the click and not at the
    // opening.
    Exec("Insert Into Tb_Laundry_Good(Laundry_Idx, Laundry_Status, Tag_No) Select Max(Idx), '01', '12345' From Tb_Laundry");
    AnswerInTurn({Read});
    Click(screen->btnOut);
    ASSERT_EQ(said.size(), 1);
    EXPECT_EQ(said[0], QStringLiteral("접수상품이 존재합니다.\n접수상품 처리 후 탈퇴처리 하시기 바랍니다.\n\n고객명 : [%1] 박옷장").arg(id));
    EXPECT_EQ(Scalar(QStringLiteral("Select Status From Tb_Customer Where Id = %1").arg(id)), 0);

    // With this status the garment no longer stands in the way, though its row is still there: the
    // check goes by status, not by the presence of rows.
    Exec("Update Tb_Laundry_Good Set Laundry_Status = '04'");
    AnswerInTurn({Read});
    Click(screen->btnOut);
    ASSERT_EQ(said.size(), 2);
    EXPECT_EQ(said[1], "요청하신 작업이 정상 처리됐습니다. [Code : 0]");
    // A withdrawal keeps the customer's row and sets its status to 9; the restore below sets it
    // back to 0.
    EXPECT_EQ(Scalar(QStringLiteral("Select Status From Tb_Customer Where Id = %1").arg(id)), 9);
    ASSERT_TRUE(WaitFor([] { return !ShownScreen("fCustomer04"); }, 10000));

    // Listed among the withdrawn, the customer's edit screen offers the restore.
    auto *reg = Screen<TfCustomer01>(QStringLiteral("fCustomer01"));
    ASSERT_NE(reg, nullptr);
    // The withdrawn customers are the last choice in the list. It is set before the helper presses
    // the search, otherwise the customer would not be found.
    reg->cbCustomerType->setCurrentIndex(reg->cbCustomerType->count() - 1);
    screen = OpenEditFromRegister(id);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->btnOut->UpCaption(), "복원처리");
    AnswerInTurn({Read});
    Click(screen->btnOut);
    EXPECT_EQ(Scalar(QStringLiteral("Select Status From Tb_Customer Where Id = %1").arg(id)), 0);
    // One backup for the withdrawal and one for the restore; the refused withdrawal made none.
    EXPECT_EQ(Scalar("Select Count(*) From Tb_Customer_Backup"), 2);
}

// As the laundry screen's customer panel brings an open edit screen forward for its customer.
TEST_F(CustomerCardScreen, AnOpenEditScreenBroughtForwardWithAnotherCustomerShowsThatCustomer)
{
    const qint64 first = AddCustomer(QStringLiteral("김세탁"), QStringLiteral("01012345678"));
    const qint64 second = AddCustomer(QStringLiteral("이다림"), QStringLiteral("0212345678"));
    TfCustomer04 *screen = OpenEditFromRegister(first);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->edName->text(), "김세탁");
    // Brings the home screen to the front while the edit screen stays open behind it, so the later
    // call meets an existing screen.
    CreateChildForm(QStringLiteral("fHome"), false);
    // The arguments travel in the shared gArgs, so they are cleared of earlier values, filled, and
    // only then is the screen called. Filled after the call they would come too late.
    ClearArgs(gArgs);
    gArgs.Apply = true;
    gArgs.Customer_Id = int(second);
    gArgs.EventHandler = reinterpret_cast<quintptr>(fMain);
    CreateChildForm(QStringLiteral("fCustomer04"), false);
    // Checked through the pointer taken at the first opening: the same screen must change from the
    // first customer to the second.
    ASSERT_TRUE(WaitFor([&] { return screen->edName->text() == QStringLiteral("이다림"); }, 10000)) << screen->edName->text().toStdString();
    EXPECT_EQ(screen->edPhoneNo->text(), "02-1234-5678");
    EXPECT_FALSE(gArgs.Apply) << "the arguments were taken";
}

// After "저장" the clerk lands where the screen was opened from: the register that opened the
// edit or new-customer screen, searched again; the laundry screen whose customer panel opened
// the edit screen, its garments still in the reception.
TEST_F(CustomerCardScreen, AfterTheSaveTheClerkLandsOnTheScreenThatOpenedTheCard)
{
    ASSERT_TRUE(WaitFor([] { return !fMain->CustomerRankRunning(); }, 20000));
    const qint64 id = AddCustomer(QStringLiteral("김세탁"), QStringLiteral("01012345678"));

    // The register's modify button.
    TfCustomer04 *edit = OpenEditFromRegister(id);
    ASSERT_NE(edit, nullptr);
    Type(edit->edComment, QStringLiteral("단골"));
    AnswerInTurn({Read});
    Click(edit->btnOK);
    ASSERT_TRUE(WaitFor([] { return !ShownScreen("fCustomer04"); }, 5000));
    auto *reg = Screen<TfCustomer01>(QStringLiteral("fCustomer01"));
    ASSERT_NE(reg, nullptr);
    // The register must be the active screen, not merely still open behind another one.
    EXPECT_TRUE(WaitFor([] { return ActiveScreenName() == QStringLiteral("fCustomer01"); }, 3000)) << ActiveScreenName().toStdString();
    EXPECT_TRUE(WaitFor([&] { return reg->Model->rowCount() == 1 && reg->Model->Text(0, "cxComment") == "단골"; }, 3000));

    // The register's "신규고객추가".
    Click(reg->btnNew);
    ExpectScreenFillsTheArea(QStringLiteral("fCustomer02"));
    auto *added = Screen<TfCustomer02>(QStringLiteral("fCustomer02"));
    ASSERT_NE(added, nullptr);
    Type(added->edName, QStringLiteral("박새손"));
    said.clear();
    AnswerInTurn({Read});
    Click(added->btnOK);
    ASSERT_TRUE(WaitFor([] { return !ShownScreen("fCustomer02"); }, 5000));
    EXPECT_TRUE(WaitFor([] { return ActiveScreenName() == QStringLiteral("fCustomer01"); }, 3000)) << ActiveScreenName().toStdString();
    EXPECT_EQ(ShownLaundry(), nullptr) << "the register was told, not the main window";
    // The customer edited before plus the one just added: the register shows two rows without a
    // click on its search.
    EXPECT_TRUE(WaitFor([&] { return reg->Model->rowCount() == 2; }, 3000)) << "the register searched again";
    EXPECT_FALSE(Shot("saved_back_on_register").isEmpty());

    // The laundry screen's "고객수정", with a garment received and not yet paid.
    SearchCustomer(QStringLiteral("김세탁"));
    // The right customer alone is not enough: the screen's Timer1 must have stopped too, so that
    // the clicks below do not fall into work still pending.
    ASSERT_TRUE(WaitFor([&] { return ShownLaundry() && ShownLaundry()->CustomerId() == id && !ShownLaundry()->Timer1->isActive(); }, 8000));
    TfLaundry01 *host = ShownLaundry();
    TfrmLaundryRegisterFrame *reception = host->frmLaundryRegisterFrame;
    TGoodsPanel *panel = reception->cxPageControl1;
    panel->SetPage(TGoodsPanel::pgGoodsA);
    // The screen design decides whether garment groups are shown as pictures or as names, and the
    // button that is shown has to be clicked. The casts give both branches of the choice one type.
    Click(gSystemConfig.ScreenDesign == 1 ? static_cast<QWidget *>(panel->GroupPictureButton(1))
                                          : static_cast<QWidget *>(panel->GroupNameButton(1)));
    ASSERT_TRUE(WaitFor([&] { return reception->Rows().RecordCount() == 1; }, 3000));
    Click(reception->frmCustomer01->btnModify);
    ExpectScreenFillsTheArea(QStringLiteral("fCustomer04"));
    edit = Screen<TfCustomer04>(QStringLiteral("fCustomer04"));
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(WaitFor([&] { return edit->edName->text() == QStringLiteral("김세탁"); }, 3000));
    Type(edit->edComment, QStringLiteral("와이셔츠 진하게"));
    said.clear();
    AnswerInTurn({Read});
    Click(edit->btnOK);
    ASSERT_TRUE(WaitFor([] { return !ShownScreen("fCustomer04"); }, 5000));
    // Compared by its beginning, as the active name of a laundry screen may go on after
    // "fLaundry01".
    EXPECT_TRUE(WaitFor([] { return ActiveScreenName().startsWith(QStringLiteral("fLaundry01")); }, 3000))
        << ActiveScreenName().toStdString();
    // The same screen as before the edit, not a new one for the same customer: a new one would
    // have lost the garment taken in.
    EXPECT_EQ(ShownLaundry(), host);
    EXPECT_EQ(reception->Rows().RecordCount(), 1) << "the garment received stays";
    EXPECT_TRUE(WaitFor([&] { return reception->frmCustomer01->lblComment->Caption().contains(QStringLiteral("와이셔츠 진하게")); }, 3000))
        << "the laundry screen shows the customer as saved";
    EXPECT_FALSE(Shot("saved_back_on_laundry").isEmpty());
    // Empties the reception again, so that no unpaid garment is left in it when the window is
    // taken down.
    reception->Table01Clear();
}

// The rate box takes the card's rate, a whole number of at most five digits, from the keys the
// clerk presses and from a paste of digits only; a rate that reaches the box another way (an older
// database's row) is refused by the save, which then stores nothing.
TEST_F(CustomerCardScreen, TheDiscountRateBoxTakesAWholeRateOfFiveDigitsAndTheSaveRefusesAnyOther)
{
    TfCustomer02 *screen = OpenNewFromSearchBox(QStringLiteral("최할인"));
    ASSERT_NE(screen, nullptr);
    QLineEdit *rate = screen->edDiscountRate;
    const QString refusal = QStringLiteral("할인율 입력 오류입니다.\n할인율은 0 ~ 99,999 사이로 입력하시기 바랍니다.");
    // The clerk clicks into the box, selects its text and presses the keys where the focus is.
    const auto press = [&](const QString &keys) {
        // An ASSERT in here leaves just this helper, so its calls are wrapped in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        fMain->activateWindow(); // what the desktop's window manager does once an alert is gone
        ASSERT_TRUE(WaitFor([] { return fMain->isActiveWindow(); }, 10000));
        Click(rate);
        ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == rate; }, 10000));
        // Everything is selected, so the first key the box accepts replaces the old rate, while a
        // key it refuses leaves the old rate standing.
        QTest::keyClick(rate, Qt::Key_A, Qt::ControlModifier);
        for (const QChar key : keys)
            QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
    };

    QGuiApplication::clipboard()->setText(QStringLiteral("-9999"));
    // Without keys the helper just focuses the box and selects its text, ready for the paste.
    ASSERT_NO_FATAL_FAILURE(press(QString()));
    QTest::keyClick(rate, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(rate->text(), "0") << "a pasted sign is no digit";
    // The refused paste left the "0" selected, so these digits replace it and the box shows "77",
    // not "077" or "770".
    QGuiApplication::clipboard()->setText(QStringLiteral("77"));
    QTest::keyClick(rate, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(rate->text(), "77") << "pasted digits go in";

    struct Typed
    {
        const char *keys;
        QString shows;
        bool refused; // the key too many is refused with the rate's entry error
    };
    // The cases build on each other, as each begins with the former text selected. "inf" has no
    // accepted key, so 77 stays; in "1e300" the 1 replaces it, the e is dropped and 300 follows,
    // giving 1300; in "-5" the sign is dropped and the 5 replaces 1300. The sixth digit of
    // "123456" raises the error and leaves 12345. "15" comes last because it is the rate saved
    // below.
    const QList<Typed> cases{
        {"inf", "77", false}, // letters change nothing
        {"1e300", "1300", false},
        {"-5", "5", false},
        {"123456", "12345", true},
        {"15", "15", false},
    };
    for (const Typed &c : cases) {
        SCOPED_TRACE(c.keys);
        const qsizetype before = said.size();
        // An answer is queued just where a box is due, so none is left over to answer a later one.
        if (c.refused)
            AnswerInTurn({Read});
        ASSERT_NO_FATAL_FAILURE(press(QString::fromLatin1(c.keys)));
        EXPECT_EQ(rate->text(), c.shows);
        // Counted from the start of the case: one more text for a refused key, none for keys that
        // are silently dropped.
        ASSERT_EQ(said.size(), before + (c.refused ? 1 : 0));
        if (c.refused) {
            EXPECT_EQ(said.last(), refusal);
        }
    }

    AnswerInTurn({Read});
    Click(screen->btnOK);
    // Two texts so far: the refusal of the sixth digit and this save's success.
    ASSERT_EQ(said.size(), 2);
    EXPECT_EQ(said[1], "요청하신 작업이 정상 처리됐습니다. [Code : 0]");
    const TDBHashMapList rows = Rows("Select Id, Discount_Rate From Tb_Customer");
    ASSERT_EQ(rows.size(), 1);
    // The default of -1 is no rate the box takes, so a missing value cannot pass for the saved 15.
    EXPECT_EQ(rows.first().GetDoubleDef(QStringLiteral("Discount_Rate"), -1), 15);

    // A rate no box takes, as an older database may hold one: the edit screen shows it and its
    // save refuses it, leaving the row as it was.
    const qint64 id = rows.first().GetInt(QStringLiteral("Id"));
    Exec(QStringLiteral("Update Tb_Customer Set Discount_Rate = -5 Where Id = %1").arg(id));
    TfCustomer04 *edit = OpenEditFromRegister(id);
    ASSERT_NE(edit, nullptr);
    QString shot;
    // The picture is taken while the refusal is on the screen, and its name is checked after the
    // click, when the box is gone.
    AnswerInTurn({[&](QWidget *) { shot = Shot("discount_rate_refused"); }});
    Click(edit->btnOK);
    ASSERT_EQ(said.size(), 3);
    EXPECT_EQ(said[2], refusal);
    EXPECT_FALSE(shot.isEmpty());
    EXPECT_EQ(Scalar(QStringLiteral("Select Discount_Rate From Tb_Customer Where Id = %1").arg(id)), -5) << "nothing stored";
}
