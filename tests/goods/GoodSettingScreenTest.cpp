// The goods and price-list editor as a clerk meets it: opened from the settings menu of the real
// main window after a typed login, a price changed and saved, the reception of the open laundry
// screen then pricing with it; a good added and a failed save; the sets with the goods picker and
// the group buttons.
#include "../customers/CustomerSession.h"
#include "gui/GridChecks.h"
#include "gui/Screenshot.h"

#include "goods/uEditListGrid.h"
#include "goods/uGoodChoice01.h"
#include "goods/uGoodGroupDialogs.h"
#include "goods/uGoodSetting.h"
#include "orders/reception/uGoodsPanel.h"
#include "orders/reception/uLaundryRegisterFrame.h"
#include "orders/reception/uReceptionModel.h"
#include "shell/uCustomerSearchBox.h"
#include "shell/uMain.h"
#include "uikit/uKeyPad.h"
#include "uikit/uKeyboard.h"
#include "uikit/uNumberKeyboard.h"
#include "uikit/uVoPngButton.h"
#include "uikit/uVoStaticText.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QTabBar>

namespace {

// Delivers a hand-made mouse event straight to the widget, synchronously. Since sendEvent does no
// search for the widget under the pointer, a release can lie outside the widget and still reach
// it, which the drag test needs. The position is in the widget's own coordinates; the global one
// is derived from it.
void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &pos, Qt::MouseButton button)
{
    // Qt reports in buttons() what is still held after the event, so a release carries none while
    // a press or a move carries the left button.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

// The fixture all tests of the editor share. SetUp creates the customer that OpenLaundry searches
// for, and Open sets the screen pointer that ChooseTab and the tests use, so Open has to succeed
// before either touches it.
class GoodSettingScreen : public CustomerSession
{
protected:
    void SetUp() override
    {
        CustomerSession::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so its failure is asked
        // for here; otherwise the customer would be added to a session that did not come up.
        if (HasFatalFailure())
            return;
        customerId = AddCustomer(QStringLiteral("홍길동"), QStringLiteral("01055556666"));
    }

    // Reaches the editor through the menu and keeps the pointer for the rest of the test. Its
    // assertions only return from Open itself, so callers wrap it in ASSERT_NO_FATAL_FAILURE;
    // without that a test would go on with a null screen.
    void Open()
    {
        OpenFromMenu({QStringLiteral("환경설정"), QStringLiteral("상품정보 수정")});
        ExpectScreenFillsTheArea(QStringLiteral("fGoodSetting"));
        screen = Screen<TfGoodSetting>(QStringLiteral("fGoodSetting"));
        ASSERT_NE(screen, nullptr);
        // The screen can exist while it is still loading. Waiting for Busy to end keeps the first
        // click of a test from falling into that load.
        ASSERT_TRUE(WaitFor([this] { return !screen->Busy(); }, 10000));
    }
    // Clicks the tab as the clerk would instead of setting the index, then waits for both the
    // change of page and the end of its loading. The index alone would be too early to read the
    // page's grids.
    void ChooseTab(int tab)
    {
        Click(screen->cxPageControl1, screen->cxPageControl1->tabRect(tab).center());
        ASSERT_TRUE(WaitFor([this, tab] { return screen->cxPageControl1->currentIndex() == tab && !screen->Busy(); }, 10000));
    }
    // Presses the given tab's save button and requires the success message with code 0. The tabs
    // have separate save buttons, so the caller passes the one that belongs to the tab it changed.
    void Save(TVoButton *button)
    {
        // Earlier messages are dropped first, as the wait below takes a non-empty list for the
        // answer to this save. The reply is arranged before the click because the message box may
        // open while the click is still being handled.
        said.clear();
        AnswerInTurn({Read});
        Click(button);
        ASSERT_TRUE(WaitFor([this] { return !said.isEmpty(); }, 10000)) << "no message after the save";
        EXPECT_EQ(said.last(), "요청하신 작업이 정상 처리됐습니다. [Code : 0]");
    }
    // Types into the cell's editor as the clerk does, and ends the edit with Enter.
    static void TypeInto(TEditListGrid *grid, int row, int column, const QString &text)
    {
        // The index is made current and edited through the view, and indexWidget then returns the
        // open editor. A cell that refuses editing gives null there and fails the assertion, which
        // leaves only this function and not the calling test.
        const QModelIndex index = grid->model()->index(row, column);
        grid->scrollTo(index);
        grid->setCurrentIndex(index);
        grid->edit(index);
        QWidget *editor = grid->indexWidget(index);
        ASSERT_NE(editor, nullptr);
        // Selects the old content so that the first typed character replaces it instead of being
        // added to it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : text) // Hangul as the input method hands it over, one syllable a key
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    // Searches the customer and waits until the laundry screen shown is that customer's and its
    // Timer1 has stopped. The pointer is tested before each use because no screen may be up yet.
    // On a timeout it records a failure and returns null, so the callers assert on the result.
    TfLaundry01 *OpenLaundry()
    {
        SearchCustomer(QStringLiteral("홍길동"));
        const bool opened = WaitFor([this] { return ShownLaundry() && ShownLaundry()->CustomerId() == customerId
                                                    && !ShownLaundry()->Timer1->isActive(); },
                                    20000);
        EXPECT_TRUE(opened) << "the laundry screen did not open";
        return opened ? ShownLaundry() : nullptr;
    }
    // Touches the group button on the reception; the charge of the line it added.
    static std::optional<qint64> ReceiveGroup(TfLaundry01 *host, int number)
    {
        TfrmLaundryRegisterFrame *reception = host->frmLaundryRegisterFrame;
        TGoodsPanel *panel = reception->cxPageControl1;
        panel->SetPage(TGoodsPanel::pgGoodsA);
        // The reception has two kinds of group button, and ScreenDesign decides which one the
        // touch goes to. Both are cast to QWidget so that the two branches of the conditional
        // share one type.
        QWidget *button = gSystemConfig.ScreenDesign == 1 ? static_cast<QWidget *>(panel->GroupPictureButton(number))
                                                          : static_cast<QWidget *>(panel->GroupNameButton(number));
        // The number of lines is taken before the click, and only a growth counts as success. On a
        // timeout the result is empty, which equals no expected price, so the caller's comparison
        // fails instead of reading the charge of an older line.
        const int before = reception->Rows().RecordCount();
        Click(button);
        if (!WaitFor([&] { return reception->Rows().RecordCount() > before; }, 10000))
            return std::nullopt;
        return reception->Rows().Rows().last().NCharge;
    }
    QString Shot(const QString &name) { return Screenshot(ScreenSizeFolder(QStringLiteral("goods")), name); }

    // Key of the customer made in SetUp; OpenLaundry compares it with the shown screen to be sure
    // the right customer is open.
    qint64 customerId = 0;
    // Null until Open has found the editor.
    TfGoodSetting *screen = nullptr;
};

// Follows one price all the way round: charged by the reception, changed in the editor, saved,
// read from the table and charged again. The reception is used before the edit as well, so the
// last step proves that a price it has already shown is replaced.
TEST_F(GoodSettingScreen, APriceSavedHereIsWhatTheOpenReceptionCharges)
{
    TfLaundry01 *host = OpenLaundry();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(ReceiveGroup(host, 1), 3500) << "the first-run price of 남)정장상의";
    host->frmLaundryRegisterFrame->Table01Clear(); // the menu closes the laundry screen without a question
    ASSERT_NO_FATAL_FAILURE(Open());
    TfGoodSetting::TGoodsPage &page = screen->goods[0];
    EXPECT_EQ(page.btnGoodGroup[0]->UpCaption(), "남성상의");
    EXPECT_EQ(page.model->Count(), 0) << "the goods show once a group is chosen";
    EXPECT_EQ(page.cbRoundDiv->currentText(), "100원");

    Click(page.btnGoodGroup[0]);
    ASSERT_TRUE(WaitFor([&] { return page.model->Count() == 21; }, 10000));
    EXPECT_EQ(page.model->At(0).Name, "남)정장상의");
    EXPECT_FALSE(screen->Changed(TfGoodSetting::tabGoodsA));
    // Typing 5500 as the normal price sets off the other grades, each rounded to 100 won: 150 % is
    // 8250 and becomes 8300, 200 % is 11000, and 70 % is 3850 and becomes 3900. The wait looks at
    // the 70 % price because it differs from what was loaded.
    TypeInto(page.grid, 0, TfGoodSetting::colCharge01, QStringLiteral("5500"));
    // The derived grades follow once the grid has finished the edit: 150 %, 200 %, 70 % at 100 won.
    ASSERT_TRUE(WaitFor([&] { return page.model->At(0).Charge[9] == 3900; }, 10000)) << page.model->At(0).Charge[9];
    // Charge is a flat list with three services to a grade: index 0 is column Charge01, 3 is
    // Charge11, 6 is Charge21 and 9 is Charge31. Index 1 is the second service of the normal
    // grade, Charge02, and must not move when the first one is typed.
    EXPECT_EQ(page.model->At(0).Charge[0], 5500);
    EXPECT_EQ(page.model->At(0).Charge[3], 8300);
    EXPECT_EQ(page.model->At(0).Charge[6], 11000);
    EXPECT_EQ(page.model->At(0).Charge[1], 3500) << "the water-wash price was not touched";
    EXPECT_TRUE(screen->Changed(TfGoodSetting::tabGoodsA));
    EXPECT_FALSE(Shot("goods_prices").isEmpty());
    EXPECT_LT(EmptyShare(Shot("goods_prices_check")), 0.05);

    // Counted before the save so that the check below works on the difference and does not depend
    // on journal rows that are there already.
    const qint64 journal = Scalar("Select Count(*) From Tb_SyncData Where Table_Div = '018'");
    ASSERT_NO_FATAL_FAILURE(Save(page.btnOk));
    EXPECT_FALSE(screen->Changed(TfGoodSetting::tabGoodsA));
    const TDBHashMap stored = Rows("Select * From Tb_Good Where Idx = 1").value(0);
    EXPECT_EQ(stored.GetInt("Charge01"), 5500);
    EXPECT_EQ(stored.GetInt("Charge11"), 8300);
    EXPECT_EQ(stored.GetInt("Charge31"), 3900);
    EXPECT_EQ(stored.GetInt("Charge14"), 0);
    EXPECT_EQ(Scalar("Select Count(*) From Tb_SyncData Where Table_Div = '018'") - journal, 22) << "the retirement and 21 goods";

    // Back on the laundry screen, the same button now charges the new price.
    host = OpenLaundry();
    // The menu closed the earlier laundry screen, so the old pointer must not be used again; host
    // now holds the screen that OpenLaundry has just found.
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(ReceiveGroup(host, 1), 5500);
    host->frmLaundryRegisterFrame->Table01Clear();
}

// Drives the rate box twice through the number keyboard, first with a valid rate and then with a
// negative one. The second round starts from the state the first one left, so 120 % and 4200 are
// what a refusal has to preserve.
TEST_F(GoodSettingScreen, ARateTypedIntoAGradesBoxDerivesThatGradesPricesAndARefusedOneChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    TfGoodSetting::TGoodsPage &page = screen->goods[0];
    Click(page.btnGoodGroup[0]);
    ASSERT_TRUE(WaitFor([&] { return page.model->Count() == 21; }, 10000));
    ASSERT_EQ(page.model->At(0).Charge[3], 5300) << "150 % of 3,500 at 100 won";
    // The first argument is the goods page and the second the grade, with 0 for the normal one.
    // The same grade number indexes ServiceRates.
    const QRect box = screen->RateBox(0, 1); // "고급"
    ASSERT_TRUE(box.isValid());

    // The clerk touches the box of 고급 and types 120 on the number keyboard.
    bool asked = false;
    // The handler is registered before the click because the keyboard is modal and has to be
    // operated while it is open. The flag is set only after the cast has succeeded, so the wait
    // below also fails when no keyboard of the expected type came up.
    WhenModalShows(QStringLiteral("fNumberKeyboard"), [&asked](QWidget *modal) {
        auto *keyboard = qobject_cast<TfNumberKeyboard *>(modal);
        ASSERT_NE(keyboard, nullptr);
        asked = true;
        EXPECT_EQ(keyboard->edInput->text(), "150");
        keyboard->edInput->setFocus();
        keyboard->edInput->selectAll();
        QTest::keyClicks(keyboard->edInput, QStringLiteral("120"));
        Click(keyboard->btnOk);
    });
    Click(screen->RateBands(0), box.center());
    // 120 % of 3500 is exactly 4200, so the rounding to 100 won plays no part here; the 5300 shown
    // before came from 5250.
    ASSERT_TRUE(WaitFor([&] { return asked && page.model->At(0).Charge[3] == 4200; }, 10000)) << page.model->At(0).Charge[3];
    EXPECT_EQ(screen->ServiceRates()[1], 120.0);
    EXPECT_EQ(page.model->At(0).Charge[0], 3500) << "the normal grade keeps its price";
    EXPECT_TRUE(screen->Changed(TfGoodSetting::tabGoodsA));
    EXPECT_FALSE(Shot("goods_rate_changed").isEmpty());

    // A typed text that is no rate is refused with a message and changes nothing.
    said.clear();
    WhenModalShows(QStringLiteral("fNumberKeyboard"), [this](QWidget *modal) {
        auto *keyboard = qobject_cast<TfNumberKeyboard *>(modal);
        ASSERT_NE(keyboard, nullptr);
        // The text is set directly instead of typed, so the minus sign reaches the check behind
        // the OK button whatever the keyboard does with single keys.
        keyboard->edInput->setText(QStringLiteral("-5"));
        AnswerInTurn({Read}); // the refusal that follows the keyboard
        Click(keyboard->btnOk);
    });
    Click(screen->RateBands(0), screen->RateBox(0, 1).center());
    ASSERT_TRUE(WaitFor([this] { return !said.isEmpty(); }, 10000)) << "no refusal shown";
    // Only the start is compared, since the message goes on after this sentence.
    EXPECT_TRUE(said.last().startsWith(QStringLiteral("비율 입력 오류입니다."))) << said.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(screen->ServiceRates()[1], 120.0);
    EXPECT_EQ(page.model->At(0).Charge[3], 4200);
}

// A rate or a price whose grade prices the shop could not print (beyond 999,999,999 won) is
// refused with a message, on the rate pad and in a price cell; the save then stores the rates
// and prices as they were.
TEST_F(GoodSettingScreen, AnOversizedRateOrPriceIsRefusedWithAMessageAndNothingOfItIsSaved)
{
    // Takes four ways to an amount that is too large: a rate, a normal price whose grades
    // overflow, a tenth digit in a cell, and ten digits on the pad. Only then does it save, so
    // that one save shows none of the four left anything behind.
    ASSERT_NO_FATAL_FAILURE(Open());
    TfGoodSetting::TGoodsPage &page = screen->goods[0];
    Click(page.btnGoodGroup[0]);
    ASSERT_TRUE(WaitFor([&] { return page.model->Count() == 21; }, 10000));
    ASSERT_EQ(page.model->At(0).Charge[0], 3500);
    ASSERT_EQ(page.model->At(0).Charge[6], 7000) << "200 % of 3,500";
    // Arranges for the next alert box to be recorded, photographed and closed. The text is
    // captured by reference, so the caller's string must outlive the box; the picture's name is
    // captured by value because the argument is a temporary that is gone by the time the box
    // appears.
    const auto refusal = [this](QString &text, const QString &shot) {
        WhenModalShows(QStringLiteral("fAlertBox"), [&text, shot, this](QWidget *modal) {
            text = ModalText(modal);
            EXPECT_FALSE(Shot(shot).isEmpty());
            modal->close();
        });
    };

    // The clerk touches the box of 명품 and types a rate of 3 x 10^20 % on the number keyboard:
    // beyond the rates the shop keeps.
    QString rateMessage;
    WhenModalShows(QStringLiteral("fNumberKeyboard"), [&](QWidget *modal) {
        auto *keyboard = qobject_cast<TfNumberKeyboard *>(modal);
        ASSERT_NE(keyboard, nullptr);
        keyboard->edInput->setFocus();
        keyboard->edInput->selectAll();
        // This number is far beyond a 64-bit integer, which ends near 9.2 x 10^18, so the case
        // also covers input that cannot be held as a whole number.
        QTest::keyClicks(keyboard->edInput, QStringLiteral("300000000000000000000"));
        // Registered inside the keyboard's handler, just before OK, because the alert follows from
        // that click and both windows are waited for by name.
        refusal(rateMessage, QStringLiteral("goods_rate_refused"));
        Click(keyboard->btnOk);
    });
    Click(screen->RateBands(0), screen->RateBox(0, 2).center());
    ASSERT_TRUE(WaitFor([&] { return !rateMessage.isEmpty(); }, 10000)) << "no refusal of the rate";
    EXPECT_EQ(rateMessage, "비율 입력 오류입니다.\n비율은 0 ~ 99,999 사이로 입력하시기 바랍니다.");
    EXPECT_EQ(screen->ServiceRates()[2], 200.0);
    EXPECT_EQ(page.model->At(0).Charge[6], 7000);
    // A refused rate must not mark the page as changed either, or the clerk would be held to have
    // edited something.
    EXPECT_FALSE(screen->Changed(TfGoodSetting::tabGoodsA));

    // A normal price whose luxury price would be 1,800,000,000 won.
    QString priceMessage;
    refusal(priceMessage, QStringLiteral("goods_price_refused"));
    // The typed amount has nine digits and is itself within the limit, so it passes the digit
    // check. It is refused for what it would derive: 200 % of it is 1,800,000,000, and already 150
    // % would be 1,350,000,000.
    TypeInto(page.grid, 0, TfGoodSetting::colCharge01, QStringLiteral("900000000"));
    ASSERT_TRUE(WaitFor([&] { return !priceMessage.isEmpty(); }, 10000)) << "no refusal of the price";
    EXPECT_EQ(priceMessage, "금액 입력 오류입니다.\n등급별 금액이 999,999,999원을 넘지 않는 금액을 입력해 주시기 바랍니다.");
    // The refusal is all or nothing: the typed price is taken back together with the grades, not
    // just the grade that was too large.
    EXPECT_EQ(page.model->At(0).Charge[0], 3500);
    EXPECT_EQ(page.model->At(0).Charge[6], 7000);

    // A tenth digit in a price cell is refused as it is typed; the clerk then leaves the cell
    // with Escape and it keeps its price.
    ASSERT_TRUE(WaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 10000)) << "the refusal stays open";
    // The wait above is needed because the handler stores the text before it closes the box, so a
    // filled message does not yet mean that the grid can be used again.
    QString digitMessage;
    refusal(digitMessage, QStringLiteral("goods_digits_refused"));
    // The price columns run in the order of Charge, so an offset from colCharge01 is the index in
    // that list. Offset 3 is the first service of the second grade, stored as Charge11.
    const QModelIndex premium = page.grid->model()->index(1, TfGoodSetting::colCharge01 + 3);
    page.grid->setCurrentIndex(premium);
    page.grid->edit(premium);
    auto *editor = qobject_cast<QLineEdit *>(page.grid->indexWidget(premium));
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    // The tenth key is the one refused: nine digits make 100,000,000, which is allowed, and one
    // more zero would make 1,000,000,000.
    QTest::keyClicks(editor, QStringLiteral("1000000000"));
    ASSERT_TRUE(WaitFor([&] { return !digitMessage.isEmpty(); }, 10000)) << "no refusal of the tenth digit";
    EXPECT_EQ(digitMessage, "금액 입력 오류입니다.\n999,999,999원 이하의 금액을 입력해 주시기 바랍니다.");
    // The alert may already have ended the edit. The editor pointer is therefore read only while
    // the grid still has a widget in that cell, and Escape is sent only then.
    if (page.grid->indexWidget(premium)) {
        EXPECT_EQ(editor->text(), "100000000") << "the nine digits before the refused one";
        QTest::keyClick(page.grid->indexWidget(premium), Qt::Key_Escape);
    }
    // On the number pad of a price cell (a double click on it) the same ten digits are refused.
    ASSERT_TRUE(WaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 10000));
    QString padMessage;
    bool padShown = false;
    WhenModalShows(QStringLiteral("fNumberKeyboard"), [&](QWidget *modal) {
        auto *keyboard = qobject_cast<TfNumberKeyboard *>(modal);
        ASSERT_NE(keyboard, nullptr);
        padShown = true;
        keyboard->edInput->setFocus();
        keyboard->edInput->selectAll();
        // Unlike the cell, the pad is judged when OK is clicked, so the refusal is arranged after
        // the digits are typed.
        QTest::keyClicks(keyboard->edInput, QStringLiteral("1000000000"));
        refusal(padMessage, QStringLiteral("goods_pad_refused"));
        Click(keyboard->btnOk);
    });
    const QModelIndex water = page.grid->model()->index(1, TfGoodSetting::colCharge01 + 1);
    // visualRect gives a useful place only for a cell that is in view, so the grid is scrolled
    // before the position is taken.
    page.grid->scrollTo(water);
    // Through the window, as the X server delivers a double tap.
    const QPoint cell = page.grid->visualRect(water).center();
    Hover(page.grid->viewport(), cell);
    // The double click goes to the native window, and the point is therefore mapped from the
    // grid's viewport to the window's coordinates. Qt then finds the target itself, as it does
    // with real input.
    QTest::mouseDClick(page.grid->window()->windowHandle(), Qt::LeftButton, {}, page.grid->viewport()->mapTo(page.grid->window(), cell));
    ASSERT_TRUE(WaitFor([&] { return !padMessage.isEmpty(); }, 10000)) << "no refusal after the pad, pad shown " << padShown;
    EXPECT_EQ(padMessage, digitMessage);
    // Nothing has been saved up to here, so the table still holds the loaded price and serves as
    // the reference for the cell the pad was refused on.
    EXPECT_EQ(page.model->At(1).Charge[1], Scalar("Select Charge02 From Tb_Good Where Idx = :i", {{"i", page.model->At(1).Idx}}));

    const qint64 second = page.model->At(1).Idx;
    // Read before the save. Afterwards the table and the model could agree on a wrong value, and
    // only this earlier number would show it.
    const qint64 premiumBefore = Scalar("Select Charge11 From Tb_Good Where Idx = :i", {{"i", second}});
    EXPECT_NE(page.model->At(1).Charge[3], 1'000'000'000);

    // Whatever the save stores is what the shop prints: the refused rate and price are not in it.
    ASSERT_NO_FATAL_FAILURE(Save(page.btnOk));
    EXPECT_EQ(Scalar("Select Rate02 From Tb_Service_Rate"), 200);
    EXPECT_EQ(Scalar("Select Charge01 From Tb_Good Where Idx = 1"), 3500);
    EXPECT_EQ(Scalar("Select Charge21 From Tb_Good Where Idx = 1"), 7000);
    EXPECT_EQ(Scalar("Select Charge11 From Tb_Good Where Idx = :i", {{"i", second}}), page.model->At(1).Charge[3]);
    EXPECT_EQ(page.model->At(1).Charge[3], premiumBefore) << "Escape left the cell as it was";
    // Looks at all goods and not just the two that were touched. Given several arguments, Max
    // returns the largest of them for each row, so a good is counted as soon as one of its twelve
    // prices passes the limit in either direction.
    EXPECT_EQ(Scalar("Select Count(*) From Tb_Good Where Max(Abs(Charge01), Abs(Charge11), Abs(Charge21), Abs(Charge31),"
                     " Abs(Charge02), Abs(Charge12), Abs(Charge22), Abs(Charge32), Abs(Charge03), Abs(Charge13),"
                     " Abs(Charge23), Abs(Charge33)) > 999999999"),
              0);
}

// The other amount cells of the editor (a repair's and a technical service's charge) take nine
// digits as well: a tenth is refused with the message as it is typed.
TEST_F(GoodSettingScreen, TheChargeCellsOfRepairsAndTechnicalServicesTakeNineDigits)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    ChooseTab(TfGoodSetting::tabCharge);
    // The two grids have the same layout, with the charge in column 2, so one sequence serves
    // both. The trace names the grid in a failure, as the line number alone would not tell them
    // apart.
    for (TEditListGrid *grid : {screen->cxTable06, screen->cxTable07}) {
        SCOPED_TRACE(grid->objectName().toStdString());
        ASSERT_TRUE(WaitFor([grid] { return grid->model()->rowCount() > 0; }, 10000)) << "no charge rows in the shop";
        const QModelIndex charge = grid->model()->index(0, 2);
        // Kept as the value to compare with after Escape, which makes the test independent of the
        // charges the shop starts with.
        const QVariant before = charge.data(Qt::EditRole);
        QString message;
        WhenModalShows(QStringLiteral("fAlertBox"), [&message](QWidget *modal) { message = ModalText(modal); });
        grid->scrollTo(charge);
        grid->setCurrentIndex(charge);
        grid->edit(charge);
        auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(charge));
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("1234567890"));
        ASSERT_TRUE(WaitFor([&] { return !message.isEmpty(); }, 10000)) << "no refusal of the tenth digit";
        EXPECT_EQ(message, "금액 입력 오류입니다.\n999,999,999원 이하의 금액을 입력해 주시기 바랍니다.");
        if (QWidget *open = grid->indexWidget(charge)) {
            EXPECT_EQ(qobject_cast<QLineEdit *>(open)->text(), "123456789");
            QTest::keyClick(open, Qt::Key_Escape);
        }
        // Read from the model and not from the editor: neither the refusal nor the Escape may have
        // written the nine accepted digits into the row.
        EXPECT_EQ(charge.data(Qt::EditRole), before);
        ASSERT_TRUE(WaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 10000));
    }
}

// Carries one new good through its whole life: refused without a group, added, typed, failed on
// saving, saved, saved again. Then another good is removed. The failed save comes before the good
// one so that the retry works with exactly what was typed the first time.
TEST_F(GoodSettingScreen, AGoodAddedIsKeyedOnlyByTheCommitAndAFailedSaveKeepsWhatWasTyped)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    TfGoodSetting::TGoodsPage &page = screen->goods[0];
    AnswerInTurn({Read});
    Click(page.btnGoodAdd);
    ASSERT_TRUE(WaitFor([this] { return !said.isEmpty(); }, 10000));
    EXPECT_EQ(said.last(), "추가하실 상품의 그룹을 선택해 주시기 바랍니다.");
    EXPECT_EQ(page.model->Count(), 0);

    // The buttons are indexed from 0, so 31 is the thirty-second slot. The two goods of this group
    // make the added one row 2.
    Click(page.btnGoodGroup[31]); // 기타: 유모차, 카시트
    ASSERT_TRUE(WaitFor([&] { return page.model->Count() == 2; }, 10000));
    Click(page.btnGoodAdd);
    ASSERT_EQ(page.model->Count(), 3);
    // An Idx of 0 marks a row that has no record yet. It stays 0 until a save has been committed,
    // which the checks after the failed save rely on.
    EXPECT_EQ(page.model->At(2).Idx, 0);
    EXPECT_EQ(page.model->At(2).Mileage_Div, 1);
    EXPECT_EQ(page.grid->currentIndex().row(), 2);
    EXPECT_EQ(page.grid->currentIndex().column(), TfGoodSetting::colName);
    TypeInto(page.grid, 2, TfGoodSetting::colName, QStringLiteral("boom"));
    TypeInto(page.grid, 2, TfGoodSetting::colCharge01, QStringLiteral("1250"));
    // 1250 is rounded up to 1300, as the price unit is 100 won and a half goes upwards.
    ASSERT_TRUE(WaitFor([&] { return page.model->At(2).Charge[0] == 1300; }, 10000));

    // The trigger aborts the insert of this one name only, so the save breaks off at the new good
    // while the statements for the other goods could succeed. That is what makes a partial save
    // visible.
    Exec("Create Trigger Fail_Insert Before Insert On Tb_Good When NEW.Name = 'boom' Begin Select Raise(Abort, 'injected'); End");
    // Both counts are needed: the total would show an inserted row that stayed, and the number
    // with status 9 would show goods that were retired but not brought back by the rollback.
    const qint64 goods = Scalar("Select Count(*) From Tb_Good"), retired = Scalar("Select Count(*) From Tb_Good Where Status = 9");
    said.clear();
    AnswerInTurn({Read});
    Click(page.btnOk);
    ASSERT_TRUE(WaitFor([this] { return !said.isEmpty(); }, 10000));
    EXPECT_TRUE(said.last().startsWith("요청하신 작업 처리가 실패했습니다.")) << said.last().toStdString();
    EXPECT_EQ(Scalar("Select Count(*) From Tb_Good"), goods);
    EXPECT_EQ(Scalar("Select Count(*) From Tb_Good Where Status = 9"), retired);
    EXPECT_EQ(page.model->At(2).Idx, 0) << "no key of a rolled-back insert";
    EXPECT_EQ(page.model->At(2).Name, "boom");
    // The page still counts as changed after the failure, so the clerk can press save again
    // without typing anything anew.
    EXPECT_TRUE(screen->Changed(TfGoodSetting::tabGoodsA));

    Exec("Drop Trigger Fail_Insert");
    ASSERT_NO_FATAL_FAILURE(Save(page.btnOk));
    const qint64 key = page.model->At(2).Idx;
    EXPECT_GT(key, 540);
    EXPECT_EQ(Rows("Select Name, Sort_Seq, Charge01 From Tb_Good Where Idx = :i", {{"i", key}}).value(0).GetInt("Charge01"), 1300);
    // Nothing was edited in between. The row now carries its key, and it is the key that makes
    // this save an update instead of a second insert.
    ASSERT_NO_FATAL_FAILURE(Save(page.btnOk));
    EXPECT_EQ(Scalar("Select Count(*) From Tb_Good Where Name = 'boom'"), 1) << "a second save updates the row";

    // The cross of a row removes it; the save retires the good.
    const QRect cross = page.grid->DeleteMark(0);
    Click(page.grid->viewport(), cross.center());
    ASSERT_TRUE(WaitFor([&] { return page.model->Count() == 2; }, 10000));
    ASSERT_NO_FATAL_FAILURE(Save(page.btnOk));
    // Removing a row deletes no record: the good the clerk crossed out in row 0 stays in the table
    // under its key 534 and only gets status 9.
    EXPECT_EQ(Scalar("Select Status From Tb_Good Where Idx = 534"), 9);
}

// Builds a new set from nothing: the refusal without a selected set, the picker with two goods,
// one set price typed over, then the save. The picker's part runs inside the modal handler while
// the click on the add button is still waiting.
TEST_F(GoodSettingScreen, AGoodPickedForASetIsSavedWithItsSetPrice)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    ChooseTab(TfGoodSetting::tabTie);
    // The number of sets before the addition is also the row of the new one, since it is appended
    // at the end; the test uses it as that index throughout.
    const int stored = screen->tieSets->Count();
    AnswerInTurn({Read});
    // Clears the selection to reach the refusal, which would not appear if a set happened to be
    // current after loading.
    screen->cxTable03->setCurrentIndex({});
    Click(screen->btnTieGoodAdd);
    ASSERT_TRUE(WaitFor([this] { return !said.isEmpty(); }, 10000));
    EXPECT_EQ(said.last(), "선택된 묶음상품이 없습니다.\n추가하실 묶음상품을 선택해 주시기 바랍니다.");

    Click(screen->btnTieGroupAdd);
    ASSERT_EQ(screen->tieSets->Count(), stored + 1);
    TypeInto(screen->cxTable03, stored, 1, QStringLiteral("정장세트"));
    bool picked = false;
    WhenModalShows(QStringLiteral("fGoodChoice01"), [&picked, this](QWidget *modal) {
        auto *picker = qobject_cast<TfGoodChoice01 *>(modal);
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(WaitFor([picker] { return picker->btnGoodGroup[0]->UpCaption() == "남성상의"; }, 10000));
        Click(picker->btnGoodGroup[0]);
        ASSERT_TRUE(WaitFor([picker] { return picker->model->Count() == 21; }, 10000));
        // "확인" without a tick says so and stays open.
        AnswerInTurn({Read});
        Click(picker->btnOk);
        // The list was not cleared after the first refusal, so the picker's message is the second
        // entry; waiting for a non-empty list would succeed at once.
        ASSERT_TRUE(WaitFor([this] { return said.size() >= 2; }, 10000));
        EXPECT_EQ(said.last(), "선택된 상품이 없습니다.\n묶음상품으로 추가하실 상품을 선택해 주시기 바랍니다.");
        ASSERT_TRUE(picker->isVisible());
        // The first good is chosen by a click on its name and the second by a click on its tick
        // cell. Both have to count, as two members are expected afterwards.
        ClickCell(picker->cxTable01, 0, TfGoodChoice01::cxGoodName);
        ClickCell(picker->cxTable01, 1, TfGoodChoice01::cxChoice);
        // The second row as "명품" water wash: its Charge22.
        picker->model->setData(picker->model->index(1, TfGoodChoice01::cxGoodDiv), 2, Qt::EditRole);
        picker->model->setData(picker->model->index(1, TfGoodChoice01::cxDefaultService), QStringLiteral("01"), Qt::EditRole);
        // Grade 2 with service "01" selects the second service of the third grade, so the price
        // follows from the two choices made in the row and is not entered anywhere.
        EXPECT_EQ(picker->model->At(1).Charge(), 7000);
        EXPECT_FALSE(Shot("goods_picker").isEmpty());
        picked = true;
        Click(picker->btnOk);
    });
    Click(screen->btnTieGoodAdd);
    ASSERT_TRUE(WaitFor([&] { return picked && screen->tieMembers->Count() == 2; }, 10000));
    EXPECT_EQ(screen->tieMembers->At(1).Charge, 7000);
    // A member starts with its set price equal to its ordinary price; the next step lowers only
    // the first one.
    EXPECT_EQ(screen->tieMembers->At(1).Tie_Charge, 7000);
    // Column 5 is the set price. With 3000 here and the untouched 7000 of the second member the
    // set's total becomes 10000.
    TypeInto(screen->cxTable04, 0, 5, QStringLiteral("3000"));
    ASSERT_TRUE(WaitFor([&] { return screen->tieSets->At(stored).Total_Charge == 10000; }, 10000));
    EXPECT_FALSE(Shot("goods_sets").isEmpty());
    ASSERT_NO_FATAL_FAILURE(Save(screen->btnOk03));
    // Read after the save, because the new set gets its key only then; the members are looked up
    // by it to show that they were stored under the same key.
    const qint64 key = screen->tieSets->At(stored).Idx;
    EXPECT_GT(key, 0) << "the set's new key after the commit";
    const TDBHashMapList members = Rows("Select * From Tb_Tie_List Where Group_Idx = :g Order by Sort_Seq", {{"g", key}});
    ASSERT_EQ(members.size(), 2);
    EXPECT_EQ(members[0].GetInt("Tie_Charge"), 3000);
    EXPECT_EQ(members[1].GetInt("Good_Div"), 2);
    EXPECT_EQ(members[1].GetString("Service_Code"), "01");
    EXPECT_EQ(Rows("Select Name From Tb_Tie_Group Where Idx = :g", {{"g", key}}).value(0).GetString("Name"), "정장세트");
}

// A click on the picker's "선택" header ticks every row or none, and its box shows which.
TEST_F(GoodSettingScreen, ThePickersChoiceHeaderShowsWhetherEveryRowIsTicked)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    ChooseTab(TfGoodSetting::tabTie);
    Click(screen->btnTieGroupAdd);
    // The new set is the last row. Typing its name also leaves it current, which matters because
    // the add button refuses to work when no set is selected.
    TypeInto(screen->cxTable03, screen->tieSets->Count() - 1, 1, QStringLiteral("셔츠세트"));
    bool looked = false;
    WhenModalShows(QStringLiteral("fGoodChoice01"), [&looked, this](QWidget *modal) {
        auto *picker = qobject_cast<TfGoodChoice01 *>(modal);
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(WaitFor([picker] { return picker->btnGoodGroup[0]->UpCaption() == "남성상의"; }, 3000));
        Click(picker->btnGoodGroup[0]);
        ASSERT_TRUE(WaitFor([picker] { return picker->model->Count() == 21; }, 3000));
        QHeaderView *header = picker->cxTable01->horizontalHeader();
        // The header paints its box itself, so there is no widget to ask or click. The section's
        // rectangle in viewport coordinates serves both for the clicks and for the pixel that is
        // sampled.
        const QRect section(header->sectionViewportPosition(TfGoodChoice01::cxChoice), 0,
                            header->sectionSize(TfGoodChoice01::cxChoice), header->height());
        // Inside the box, clear of the tick.
        const auto box = [&] {
            // Pending events are handled first so that the picture shows the header after the last
            // click. The sample lies three pixels up and left of the centre, and its colour tells
            // the two states apart.
            QCoreApplication::processEvents();
            return header->viewport()->grab().toImage().pixelColor(section.center() - QPoint(3, 3));
        };
        // Counts in the model and not on the screen, so the painted box and the actual ticks are
        // checked separately and cannot hide each other's errors.
        const auto ticked = [picker] {
            int n = 0;
            for (const TSetChoiceRow &row : picker->model->Rows())
                n += row.Choice ? 1 : 0;
            return n;
        };
        EXPECT_EQ(box(), QColor(Qt::white)) << "an empty box";
        Click(header->viewport(), section.center());
        EXPECT_EQ(ticked(), 21);
        EXPECT_EQ(box(), QColor(0x4B, 0x77, 0xBE)) << "a ticked box";
        EXPECT_FALSE(Shot("goods_picker_all_ticked").isEmpty());
        Click(header->viewport(), section.center());
        EXPECT_EQ(ticked(), 0);
        EXPECT_EQ(box(), QColor(Qt::white));
        // Another group comes unticked, and so does the header.
        Click(header->viewport(), section.center());
        Click(picker->btnGoodGroup[1]);
        // The old group has 21 goods, so a count that is neither 0 nor 21 shows that the second
        // group has arrived. This depends on the second group having a different number of goods.
        ASSERT_TRUE(WaitFor([&] { return picker->model->Count() > 0 && picker->model->Count() != 21; }, 3000));
        EXPECT_EQ(ticked(), 0);
        EXPECT_EQ(box(), QColor(Qt::white));
        looked = true;
        Click(picker->btnClose);
    });
    Click(screen->btnTieGoodAdd);
    // The flag is set at the very end of the handler, so an assertion that left it early also
    // makes this wait fail.
    ASSERT_TRUE(WaitFor([&] { return looked; }, 8000));
}

// The name dialog of a group slot: the new name tapped on the on-screen keyboard, the group made
// one of shoes, applied; the slot shows the name and the save stores both.
TEST_F(GoodSettingScreen, AGroupRenamedOnTheKeyboardAndMadeShoesIsStored)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    ChooseTab(TfGoodSetting::tabButtons);
    TGroupSlot *third = screen->spGoodGroup[2];
    ASSERT_EQ(third->lblGroupName->Caption(), "코트");
    // The starting type is checked as well, so that "01" after the save is known to come from the
    // shoes button.
    ASSERT_EQ(Rows("Select Group_Type From Tb_Good_Group Where Idx = 4").value(0).GetString("Group_Type"), "00");
    bool applied = false;
    // Two handlers are nested here: the name dialog's registers the keyboard's before it opens the
    // keyboard. The outer one resumes once the inner window has closed.
    WhenModalShows(QStringLiteral("fGoodGroupNameInput"), [&applied, this](QWidget *modal) {
        auto *dialog = qobject_cast<TfGoodGroupNameInput *>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->pTitle->Caption(), "상품그룹 변경");
        EXPECT_EQ(dialog->edInputText->text(), "코트");
        EXPECT_FALSE(dialog->btnShoes->Down());
        bool typed = false;
        WhenModalShows(QStringLiteral("fKeyboard"), [&typed, this](QWidget *shown) {
            auto *keyboard = qobject_cast<TfKeyboard *>(shown);
            ASSERT_NE(keyboard, nullptr);
            EXPECT_EQ(keyboard->edInputText->text(), "코트");
            Click(keyboard->btnClear);
            // The name is tapped letter by letter and the keyboard has to compose it: ㅇㅜㄴ, ㄷㅗㅇ and
            // ㅎㅗㅏ become three syllables. This covers a consonant that closes one syllable, one
            // that opens the next, and ㅗ with ㅏ joined into one vowel.
            for (const QChar jamo : QStringLiteral("ㅇㅜㄴㄷㅗㅇㅎㅗㅏ")) {
                // The letters are spread over two pads, so the consonants are searched first and
                // the vowels taken when the letter is not there. A letter on neither pad gives
                // null and stops at the assertion.
                TfKeyPad *pad = keyboard->fHanCPad->Key(QString(jamo)) ? keyboard->fHanCPad : keyboard->fHanVPad;
                TVoButton *key = pad->Key(QString(jamo));
                ASSERT_NE(key, nullptr) << QString(jamo).toStdString();
                Click(key);
            }
            EXPECT_FALSE(Shot("group_name_keyboard").isEmpty());
            typed = true;
            Click(keyboard->btnOk);
        });
        Click(dialog->btnKeyboard);
        // The dialog must be the active modal again before it is clicked, since Qt blocks input to
        // a window that lies under another modal one.
        ASSERT_TRUE(WaitFor([&] { return typed && QApplication::activeModalWidget() == dialog; }, 5000));
        EXPECT_EQ(dialog->edInputText->text(), "운동화");
        Click(dialog->btnShoes);
        EXPECT_TRUE(dialog->btnShoes->Down());
        EXPECT_FALSE(Shot("group_name_dialog_shoes").isEmpty());
        applied = true;
        Click(dialog->btnOk);
    });
    Click(third->lblGroupName);
    ASSERT_TRUE(WaitFor([&] { return applied && !QApplication::activeModalWidget(); }, 8000));
    EXPECT_EQ(third->lblGroupName->Caption(), "운동화");
    EXPECT_TRUE(screen->Changed(TfGoodSetting::tabButtons));
    ASSERT_NO_FATAL_FAILURE(Save(screen->btnOk05));
    const TDBHashMap stored = Rows("Select Name, Group_Type From Tb_Good_Group Where Idx = 4").value(0);
    EXPECT_EQ(stored.GetString("Name"), "운동화");
    EXPECT_EQ(stored.GetString("Group_Type"), "01");
    EXPECT_EQ(third->lblGroupName->Caption(), "운동화") << "the slot after the save";
}

// Tells a click from a drag on the same label, then drops one group on another. The harmless click
// comes first, so that the unchanged state after it can be checked before the drag alters
// anything.
TEST_F(GoodSettingScreen, AGroupDraggedToAnotherSlotChangesPlacesWithIt)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    ChooseTab(TfGoodSetting::tabButtons);
    EXPECT_FALSE(Shot("goods_buttons").isEmpty());
    TGroupSlot *third = screen->spGoodGroup[2], *tenth = screen->spGoodGroup[9];
    EXPECT_EQ(third->lblGroupName->Caption(), "코트");
    EXPECT_EQ(screen->findChild<QLabel *>(QStringLiteral("lblGroup01"))->text(), "상품 A");
    EXPECT_LT(screen->findChild<QLabel *>(QStringLiteral("lblGroup01"))->y(), third->y());
    // A press and release that moves ten pixels is a click: the name dialog opens.
    bool asked = false;
    WhenModalShows(QStringLiteral("fGoodGroupNameInput"), [&asked](QWidget *modal) {
        auto *dialog = qobject_cast<TfGoodGroupNameInput *>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->edInputText->text(), "코트");
        EXPECT_FALSE(dialog->btnShoes->Down());
        asked = true;
        Click(dialog->btnClose);
    });
    const QPoint start = third->lblGroupName->rect().center();
    sendMouse(third->lblGroupName, QEvent::MouseButtonPress, start, Qt::LeftButton);
    // The pointer moves ten pixels on both axes, about 14 in a straight line, and still counts as
    // a click. Eleven on one axis alone start a drag below, so the limit applies to each axis and
    // has to be exceeded.
    sendMouse(third->lblGroupName, QEvent::MouseMove, start + QPoint(10, 10), Qt::LeftButton);
    sendMouse(third->lblGroupName, QEvent::MouseButtonRelease, start + QPoint(10, 10), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return asked; }, 10000));
    EXPECT_FALSE(screen->Changed(TfGoodSetting::tabButtons));

    // Eleven pixels drags; the drop on slot 10 exchanges the two groups.
    sendMouse(third->lblGroupName, QEvent::MouseButtonPress, start, Qt::LeftButton);
    sendMouse(third->lblGroupName, QEvent::MouseMove, start + QPoint(11, 0), Qt::LeftButton);
    EXPECT_TRUE(screen->Dragging());
    // A real drag keeps sending its events to the label that was pressed. The release therefore
    // goes to the third slot's label too, with the centre of the tenth slot expressed in that
    // label's coordinates.
    const QPoint drop = third->lblGroupName->mapFromGlobal(tenth->mapToGlobal(tenth->rect().center()));
    sendMouse(third->lblGroupName, QEvent::MouseButtonRelease, drop, Qt::LeftButton);
    EXPECT_FALSE(screen->Dragging());
    EXPECT_EQ(tenth->lblGroupName->Caption(), "코트");
    EXPECT_EQ(third->lblGroupName->Caption(), "여성하의");
    EXPECT_TRUE(screen->Changed(TfGoodSetting::tabButtons));
    ASSERT_NO_FATAL_FAILURE(Save(screen->btnOk05));
    // Sort_Seq counts the slots from 1 while the arrays count from 0: slot index 9 is stored as 10
    // and index 2 as 3. The two groups swap these values and keep their keys.
    EXPECT_EQ(Scalar("Select Sort_Seq From Tb_Good_Group Where Idx = 4"), 10);
    EXPECT_EQ(Scalar("Select Sort_Seq From Tb_Good_Group Where Idx = 10"), 3);

    // On "상품 A" the two buttons changed places.
    ChooseTab(TfGoodSetting::tabGoodsA);
    EXPECT_EQ(screen->goods[0].btnGoodGroup[9]->UpCaption(), "코트");
    EXPECT_EQ(screen->goods[0].btnGoodGroup[2]->UpCaption(), "여성하의");
}

// A click on a column's header sorts the goods by its values (prices as numbers) and a second one
// turns the order; the save still writes the goods in their own order.
TEST_F(GoodSettingScreen, AHeaderClickSortsTheGoodsByValueAndTheSaveKeepsTheirOrder)
{
    // Prices of four and five digits out of the goods' order.
    Exec("Update Tb_Good Set Charge01 = ((Sort_Seq * 8) % 21) * 1000 + 500");
    // The prices must be in the table before the editor reads them. As 8 and 21 have no common
    // factor, 21 consecutive Sort_Seq values get 21 different prices between 500 and 20500; 0, 1,
    // 2 and 3 give 500, 8500, 16500 and 3500.
    ASSERT_NO_FATAL_FAILURE(Open());
    TfGoodSetting::TGoodsPage &page = screen->goods[0];
    Click(page.btnGoodGroup[0]);
    ASSERT_TRUE(WaitFor([&] { return page.model->Count() == 21; }, 10000));
    // A copy of the rows in their original order. The model is sorted and extended later, so the
    // copy is what the saved order is measured against.
    const auto loaded = page.model->Rows();
    QList<qint64> prices;
    for (const auto &row : loaded)
        prices << row.Charge[0];
    QList<qint64> ascending = prices;
    std::sort(ascending.begin(), ascending.end());
    ASSERT_NE(prices, ascending) << "the fixture's goods are not in price order";
    ASSERT_GE(ascending.last(), 10000) << "a price of five digits, which a text order would put first";

    const auto shown = [&](int column) {
        QList<qint64> values;
        for (const QVariant &value : GridChecks::ColumnValues(page.grid, column))
            values << value.toLongLong();
        return values;
    };
    GridChecks::ClickHeader(page.grid, TfGoodSetting::colCharge01);
    EXPECT_EQ(shown(TfGoodSetting::colCharge01), ascending);
    page.grid->viewport()->repaint();
    EXPECT_FALSE(Shot("goods_sorted_by_price").isEmpty());
    GridChecks::ClickHeader(page.grid, TfGoodSetting::colCharge01);
    QList<qint64> descending(ascending.rbegin(), ascending.rend());
    EXPECT_EQ(shown(TfGoodSetting::colCharge01), descending);
    GridChecks::ClickHeader(page.grid, TfGoodSetting::colRemove);
    EXPECT_EQ(shown(TfGoodSetting::colCharge01), descending) << "the delete marks do not sort";

    // A good added to the sorted list is saved after the others, which keep their places.
    Click(page.btnGoodAdd);
    ASSERT_EQ(page.model->Count(), 22);
    // The row is taken from the focus and not assumed to be the last, since the list is sorted
    // when the good is added.
    const int added = page.grid->currentIndex().row();
    EXPECT_EQ(page.model->At(added).Idx, 0) << "the new good is the focused one";
    TypeInto(page.grid, added, TfGoodSetting::colName, QStringLiteral("새상품"));
    ASSERT_NO_FATAL_FAILURE(Save(page.btnOk));
    // The goods are on screen by falling price at this moment, yet each must be stored with its
    // place from before the sorting, 0 to 20. The added one follows with 21.
    for (int i = 0; i < loaded.size(); ++i)
        EXPECT_EQ(Scalar(QStringLiteral("Select Sort_Seq From Tb_Good Where Idx = %1 And Status = 0").arg(loaded[i].Idx)), i)
            << loaded[i].Name.toStdString();
    EXPECT_EQ(Scalar("Select Sort_Seq From Tb_Good Where Name = '새상품' And Status = 0"), 21);
    EXPECT_GT(page.model->At(page.grid->currentIndex().row()).Idx, 0) << "the key reached the added row";

    // Another group shows unsorted, and its first click sorts ascending again.
    GridChecks::ClickHeader(page.grid, TfGoodSetting::colCharge01);
    ASSERT_EQ(shown(TfGoodSetting::colCharge01).first(), 0) << "ascending: the added good's price first";
    Click(page.btnGoodGroup[1]);
    // The new group is recognised by its key, because the count alone could not tell its goods
    // from those still shown.
    ASSERT_TRUE(WaitFor([&] { return !screen->Busy() && page.model->Count() > 0 && page.model->At(0).Group_Idx != loaded[0].Group_Idx; }, 10000));
    QList<qint64> shownKeys, storedKeys;
    for (const auto &row : page.model->Rows())
        shownKeys << row.Idx;
    for (const TDBHashMap &row : Rows("Select Idx From Tb_Good Where Group_Idx = :g And Status = 0 Order By Sort_Seq, Idx",
                                      {{"g", page.model->At(0).Group_Idx}}))
        storedKeys << row.GetInt("Idx");
    EXPECT_EQ(shownKeys, storedKeys);
    GridChecks::ClickHeader(page.grid, TfGoodSetting::colCharge01);
    // The smallest value is found by comparing the cells as numbers, and the first row must hold
    // it. If the sort state of the former group had been kept, this click would have turned the
    // order to descending instead.
    EXPECT_EQ(page.model->At(0).Charge[0], std::ranges::min(GridChecks::ColumnValues(page.grid, TfGoodSetting::colCharge01),
                                                            {}, [](const QVariant &v) { return v.toLongLong(); }).toLongLong())
        << "the first click on the new goods sorts ascending";
}

namespace {

// A number cell of the editor's grids that the clerk clicks and types into, and where the saved
// value is read back.
struct TypedCell
{
    const char *what;
    int tab;
    const char *group;   // the group button to touch first on a goods tab (the first one with goods when empty)
    int setRow;          // on the sets tab: the set whose members show
    const char *grid;    // the grid's object name
    int row, column;
    const char *typed;
    const char *stored;  // the saved value; :i is the row's key where the query takes one
    // The value after rounding, which can differ from what was typed: 1234 is expected as 1200.
    qint64 expected;
};

} // namespace

// The key that opens a number cell's editor is the first digit of what is typed there, and the
// whole number is what the save stores, on every number grid of the editor.
TEST_F(GoodSettingScreen, AKeyThatOpensANumberCellIsItsFirstDigitAndTheWholeNumberIsSaved)
{
    // A good of its own on the first group of "상품 B" (a new shop has none there).
    Exec("Insert Into Tb_Good (Idx, Group_Idx, Name, Status, Default_Service, Mileage_Div, Charge02, Sort_Seq) "
         "Values (900, 33, '운동복', 0, '01', 1, 1000, 1)");
    ASSERT_NO_FATAL_FAILURE(Open());
    // All cases run in one opened editor, each saved before the next begins. The first two stay in
    // the table, and the checks after the loop read their derived grades, so a later case must not
    // touch the same goods.
    const QList<TypedCell> cases{
        {"Y셔츠 일반 드라이", TfGoodSetting::tabGoodsA, "Y셔츠", -1, "", 0, TfGoodSetting::colCharge01, "2500",
         "Select Charge01 From Tb_Good Where Idx = :i", 2500},
        {"Y셔츠(면) 일반 드라이", TfGoodSetting::tabGoodsA, "Y셔츠", -1, "", 1, TfGoodSetting::colCharge01, "1234",
         "Select Charge01 From Tb_Good Where Idx = :i", 1200},
        {"Y셔츠(슬림) 고급 물세탁", TfGoodSetting::tabGoodsA, "Y셔츠", -1, "", 2, TfGoodSetting::colCharge01 + 4, "30000",
         "Select Charge12 From Tb_Good Where Idx = :i", 30000},
        {"상품 B 일반 물세탁", TfGoodSetting::tabGoodsB, "", -1, "", 0, TfGoodSetting::colCharge01 + 1, "3100",
         "Select Charge02 From Tb_Good Where Idx = :i", 3100},
        {"묶음금액", TfGoodSetting::tabTie, "", 0, "cxTable04", 0, 5, "4100",
         "Select Tie_Charge From Tb_Tie_List Where Group_Idx = 1 And Good_Idx = 1", 4100},
        {"수선료", TfGoodSetting::tabCharge, "", -1, "cxTable06", 0, 2, "4500",
         "Select Charge01 From Tb_Repair_Charge Where Idx = 1", 4500},
        {"기술료", TfGoodSetting::tabCharge, "", -1, "cxTable07", 0, 2, "12000",
         "Select Charge01 From Tb_Technical_Charge Where Idx = :i", 12000},
    };
    for (const TypedCell &c : cases) {
        SCOPED_TRACE(c.what);
        ChooseTab(c.tab);
        TEditListGrid *grid = nullptr;
        TVoButton *save = nullptr;
        qint64 key = 0;
        // On the goods tabs the tab number is also the index of the page, and grid and save button
        // come from that page. The other tabs find their grid by its object name.
        if (c.tab == TfGoodSetting::tabGoodsA || c.tab == TfGoodSetting::tabGoodsB) {
            TfGoodSetting::TGoodsPage &page = screen->goods[size_t(c.tab)];
            TVoButton *button = nullptr;
            // Slots may hold no button, so each is tested before its caption is read. An empty
            // group in the case takes the first button that has a caption; otherwise the caption
            // must match exactly.
            for (TVoButton *b : page.btnGoodGroup)
                if (b && (QString::fromUtf8(c.group).isEmpty() ? !b->UpCaption().isEmpty() : b->UpCaption() == QString::fromUtf8(c.group))) {
                    button = b;
                    break;
                }
            ASSERT_NE(button, nullptr) << "no group button " << c.group;
            Click(button);
            ASSERT_TRUE(WaitFor([&] { return page.model->Count() > c.row; }, 10000));
            grid = page.grid;
            save = page.btnOk;
        } else {
            grid = screen->findChild<TEditListGrid *>(QString::fromUtf8(c.grid));
            ASSERT_NE(grid, nullptr);
            save = c.tab == TfGoodSetting::tabTie ? screen->btnOk03 : screen->btnOk04;
            if (c.setRow >= 0) {
                ClickCell(screen->cxTable03, c.setRow, 2);
                ASSERT_TRUE(WaitFor([&] { return screen->tieMembers->Count() > c.row; }, 10000));
            }
        }
        const QModelIndex cell = grid->model()->index(c.row, c.column);
        // The clerk's click brings the main window back to the front after the save's message.
        grid->window()->activateWindow();
        ASSERT_TRUE(WaitFor([grid] { return grid->window()->isActiveWindow(); }, 10000));
        ClickCell(grid, c.row, c.column);
        ASSERT_EQ(grid->currentIndex(), cell);
        ASSERT_EQ(QApplication::focusWidget(), grid) << "the click puts the focus on the grid";
        // The keys go where the focus is: the first one to the grid, which opens the cell's editor.
        for (const QChar digit : QString::fromUtf8(c.typed)) {
            // The focus is asked for anew with every key. The first digit goes to the grid and
            // opens the editor, and the following ones go to the editor, which has the focus by
            // then; sending all of them to the grid would miss the hand-over.
            QTest::keyClick(QApplication::focusWidget(), digit.toLatin1());
            QCoreApplication::processEvents();
        }
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "a key opened no editor";
        EXPECT_EQ(editor->text().toStdString(), c.typed);
        // A selection here would mean that the next key replaces the digits typed so far, which is
        // how the first digit would get lost.
        EXPECT_FALSE(editor->hasSelectedText()) << "what was typed is not selected away";
        if (c.tab == TfGoodSetting::tabGoodsA && c.row == 0)
            EXPECT_FALSE(Shot("typed_price").isEmpty());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(WaitFor([&] { return grid->indexWidget(cell) == nullptr; }, 10000)) << "Enter ends the edit";
        // The grades and the price's unit follow the edit from the event loop.
        EXPECT_TRUE(WaitFor([&] { return grid->model()->data(cell, Qt::EditRole).toLongLong() == c.expected; }, 10000))
            << grid->model()->data(cell, Qt::EditRole).toLongLong();
        ASSERT_NO_FATAL_FAILURE(Save(save));
        // The key is read from the row after the save. The sets tab is left out because its query
        // names its keys itself.
        if (c.tab == TfGoodSetting::tabGoodsA || c.tab == TfGoodSetting::tabGoodsB)
            key = screen->goods[size_t(c.tab)].model->At(c.row).Idx;
        else if (c.tab == TfGoodSetting::tabCharge)
            key = (grid == screen->cxTable06 ? screen->repairs : screen->technicals)->At(c.row).Idx;
        const QString stored = QString::fromUtf8(c.stored);
        // The key is bound only when the query has a placeholder, as some of the cases use fixed
        // keys.
        EXPECT_EQ(Scalar(stored, stored.contains(u':') ? TDBHashMap{{"i", key}} : TDBHashMap{}), c.expected);
    }
    // The grades follow the whole typed price (1,234 is 1,200 at 100 won): 150 %, 200 % and 70 %.
    const TDBHashMap shirt = Rows("Select * From Tb_Good Where Idx = 269").value(0);
    EXPECT_EQ(shirt.GetInt("Charge11"), 3800);
    EXPECT_EQ(shirt.GetInt("Charge21"), 5000);
    EXPECT_EQ(shirt.GetInt("Charge31"), 1800);
    const TDBHashMap cotton = Rows("Select * From Tb_Good Where Idx = 270").value(0);
    // The grades are derived from the rounded price and not from the typed one. From 1200 they are
    // 1800, 2400 and 840, stored as 800; from 1234 the first would be 1851 and end up as 1900.
    EXPECT_EQ(cotton.GetInt("Charge11"), 1800);
    EXPECT_EQ(cotton.GetInt("Charge21"), 2400);
    EXPECT_EQ(cotton.GetInt("Charge31"), 800);
}
