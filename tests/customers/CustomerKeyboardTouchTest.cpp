// The customer register and the new customer card typed by touch: each box's glyph opens the
// on-screen keyboard or the number keyboard, its keys are tapped, "입력" puts the text into the
// box; the register's search then lists what it found, the card's save stores what was typed.
#include "RecordingPresenter.h"
#include "WaitFor.h"
#include "gui/FieldTouch.h"
#include "gui/Screenshot.h"

#include "customers/uCustomer01.h"
#include "customers/uCustomer02.h"
#include "customers/uCustomer04.h"
#include "customers/uCustomerData.h"
#include "customers/uCustomersLook.h"
#include "customers/uRowsGrid.h"
#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>

#include <memory>

namespace {

// Drives the register, the new card and the edit screen from the menu to the OK button, and checks
// both what the boxes show and what reaches the database. SetUp() stores three customers with
// different visit months, whose ids tell which rows a search listed. Text travels from Glyph(),
// which finds a box's button, through TapFieldKeyboard() and a typing callback back into the box.
// Searches and saves are awaited with WaitFor(), and stored rows are read over a connection opened
// for that purpose. A save counts as finished once an alert has come and its screen has gone.
class CustomerKeyboardTouch : public FieldTouchPresenterSession
{
protected:
    void SetUp() override
    {
        FieldTouchPresenterSession::SetUp();
        // A fatal failure in the base SetUp() only returns from that function, so it has to be
        // asked for here before customers are stored.
        if (HasFatalFailure())
            return;
        kim = add(QStringLiteral("김세탁"), QStringLiteral("01012345678"), QStringLiteral("2023-03-15 10:00:00.000"));
        lee = add(QStringLiteral("이다림"), QStringLiteral("0212345678"), QStringLiteral("2023-07-01 10:00:00.000"));
        // The last hour of May checks that a search up to 2023.05 takes in the whole of the end
        // month; the July visit of the customer before lies outside it.
        park = add(QStringLiteral("박옷장"), QStringLiteral("01099998888"), QStringLiteral("2023-05-31 23:00:00.000"));
    }

    // Insert() stamps the visit with the current time, so the wanted time is written over it
    // afterwards, through a connection of its own.
    static qint64 add(const QString &name, const QString &phone, const QString &visit)
    {
        CustomerCard::TCard card;
        card.Name = name;
        card.PhoneNo = phone;
        card.CustomerType = 1;
        const qint64 id = CustomerCard::Insert(card, 0);
        TDBConnection c;
        c.DBOpen();
        QueryRunner::Exec(c, QStringLiteral("Update Tb_Customer Set Last_VisitTime = :V Where Id = :I"), {{"V", visit}, {"I", id}});
        return id;
    }
    static TDBHashMap customer(const QString &name)
    {
        TDBConnection c;
        c.DBOpen();
        // value(0) gives an empty map when no customer has the name, where first() would not be
        // allowed; callers therefore check IsEmpty() before they read columns.
        return QueryRunner::Rows(c, QStringLiteral("Select * From Tb_Customer Where Name = :N"), {{"N", name}}).value(0);
    }

    TfCustomer01 *OpenRegister()
    {
        OpenFromMenu({QStringLiteral("고객관리")});
        ExpectScreenFillsTheArea(QStringLiteral("fCustomer01"));
        QMdiSubWindow *sub = ShownScreen(QStringLiteral("fCustomer01"));
        auto *screen = sub ? qobject_cast<TfCustomer01 *>(sub->widget()) : nullptr;
        // ASSERT_NE cannot be used in a function that returns a value, so the failure is only
        // recorded here and the null goes back for the caller to stop on.
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    // The new customer card, from the register's button.
    TfCustomer02 *OpenNewCard()
    {
        TfCustomer01 *reg = OpenRegister();
        if (!reg)
            return nullptr;
        Click(reg->btnNew);
        ExpectScreenFillsTheArea(QStringLiteral("fCustomer02"));
        QMdiSubWindow *sub = ShownScreen(QStringLiteral("fCustomer02"));
        return sub ? qobject_cast<TfCustomer02 *>(sub->widget()) : nullptr;
    }
    // The ids are sorted so that a comparison does not depend on the order of the grid; an
    // expected list must be ascending too.
    static QList<qint64> Listed(TfCustomer01 *screen)
    {
        QList<qint64> ids;
        for (int r = 0; r < screen->Model->rowCount(); ++r)
            ids << screen->Model->Row(r).GetInt("Id");
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // The glyph of the customer screens' box around the edit.
    static QWidget *Glyph(QLineEdit *edit)
    {
        // This works only while the edit sits directly inside its TEditBox; with another parent
        // the cast fails and null is returned.
        auto *box = qobject_cast<TEditBox *>(edit->parentWidget());
        return box ? box->button : nullptr;
    }
    static QString Folder() { return ScreenSizeFolder(QStringLiteral("touch")); }

    qint64 kim = 0, lee = 0, park = 0;
};

} // namespace

TEST_F(CustomerKeyboardTouch, TheRegistersSearchTextTypedOnTheKeyboardListsThoseCustomers)
{
    TfCustomer01 *screen = OpenRegister();
    ASSERT_NE(screen, nullptr);
    // The letters are tapped one by one and the keyboard joins them into syllables, five keys
    // giving the two syllables checked below. A fatal failure inside the helper would not end the
    // test by itself, hence the wrapper.
    ASSERT_NO_FATAL_FAILURE(TapFieldKeyboard(Glyph(screen->edIntrSearchText), kKeyboard,
                                             [](QWidget *k) { TypeOnKeyboard(k, QStringLiteral("ㄱㅣㅁㅅㅔ"), QString()); }));
    EXPECT_EQ(screen->edIntrSearchText->text(), "김세");
    Click(screen->btnSearch);
    // The rows may arrive after the click returns, so the list is polled for up to ten seconds.
    // Only one of the three names contains the typed text.
    EXPECT_TRUE(WaitFor([&] { return Listed(screen) == QList<qint64>{kim}; }, 10000)) << Listed(screen).size();
    Screenshot(Folder(), QStringLiteral("customer_register_text"));
}

// The visit months come from the number keyboard as digits and stand in the boxes as months.
TEST_F(CustomerKeyboardTouch, TheVisitMonthsTypedOnTheNumberKeyboardListThoseWhoVisitedThen)
{
    TfCustomer01 *screen = OpenRegister();
    ASSERT_NE(screen, nullptr);
    screen->cbVisit->setCurrentIndex(1); // 방문
    // The box shows a month with a dot, the keyboard works with digits alone: 2024.05 would become
    // 202405. Both date boxes are expected to start from this same month, so the text serves for
    // both.
    const QString thisMonth = screen->edFrDate->text().remove(u'.');
    ASSERT_EQ(thisMonth.size(), 6);
    ASSERT_NO_FATAL_FAILURE(TapFieldKeyboard(Glyph(screen->edFrDate), kNumberKeyboard,
                                             [thisMonth](QWidget *k) { TypeOnNumberKeyboard(k, QStringLiteral("202303"), thisMonth); }));
    ASSERT_NO_FATAL_FAILURE(TapFieldKeyboard(Glyph(screen->edToDate), kNumberKeyboard,
                                             [thisMonth](QWidget *k) { TypeOnNumberKeyboard(k, QStringLiteral("202305"), thisMonth); }));
    EXPECT_EQ(screen->edFrDate->text(), "2023.03");
    EXPECT_EQ(screen->edToDate->text(), "2023.05");
    Click(screen->btnSearch);
    // The visits of March 15 and May 31 fall within the range and the one of July 1 does not. The
    // smaller id goes first because Listed() sorts.
    EXPECT_TRUE(WaitFor([&] { return Listed(screen) == (QList<qint64>{std::min(kim, park), std::max(kim, park)}); }, 10000))
        << Listed(screen).size();
    Screenshot(Folder(), QStringLiteral("customer_register_months"));
}

// Every box of the new customer card typed by touch, then saved.
TEST_F(CustomerKeyboardTouch, ANewCustomersCardTypedOnTheKeyboardsIsStored)
{
    TfCustomer02 *card = OpenNewCard();
    ASSERT_NE(card, nullptr);
    // The keys and the text shown are kept apart because the box may change what was typed:
    // 01098765432 appears as 010-9876-5432, and single letters appear as joined syllables.
    struct Entry {
        QLineEdit *edit;
        bool number;
        QString keys, shown;
    };
    const Entry entries[] = {
        {card->edName, false, QStringLiteral("ㅊㅗㅣㄷㅏㄹㅣㅁ"), QStringLiteral("최다림")},
        {card->edPhoneNo, true, QStringLiteral("01098765432"), QStringLiteral("010-9876-5432")},
        {card->edTelNo[0], true, QStringLiteral("0312223333"), QStringLiteral("031-222-3333")},
        {card->edTelNoComment[0], false, QStringLiteral("ㅈㅣㅂ"), QStringLiteral("집")},
        {card->edAddress, false, QStringLiteral("ㅅㅓㅇㅜㄹ 12-3"), QStringLiteral("서울 12-3")},
        {card->edComment, false, QStringLiteral("ㄷㅏㄹㅣㅁㅈㅣㄹ ㅈㅣㄴㅎㅏㄱㅔ"), QStringLiteral("다림질 진하게")},
        {card->edDiscountRate, true, QStringLiteral("15"), QStringLiteral("15")},
    };
    for (const Entry &e : entries) {
        SCOPED_TRACE(e.edit->objectName().toStdString());
        // Read before the keyboard opens, since a box need not be empty at the start and the
        // typing helper is told what it held.
        const QString start = e.edit->text();
        if (e.number) {
            ASSERT_NO_FATAL_FAILURE(TapFieldKeyboard(Glyph(e.edit), kNumberKeyboard,
                                                     [&](QWidget *k) { TypeOnNumberKeyboard(k, e.keys, start); }));
        } else {
            ASSERT_NO_FATAL_FAILURE(TapFieldKeyboard(Glyph(e.edit), kKeyboard, [&](QWidget *k) { TypeOnKeyboard(k, e.keys, start); }));
        }
        EXPECT_EQ(e.edit->text(), e.shown);
    }
    Screenshot(Folder(), QStringLiteral("customer_card_typed"));
    Click(card->btnOK);
    // An alert alone is not enough, as a refused entry raises one too; the card must also have
    // closed. If the wait fails, the alerts collected so far are printed.
    ASSERT_TRUE(WaitFor([&] { return !presenter->alerts.isEmpty() && !ShownScreen(QStringLiteral("fCustomer02")); }, 10000))
        << presenter->alerts.join(u'|').toStdString();
    EXPECT_TRUE(presenter->alerts.last().startsWith(QStringLiteral("요청하신 작업이 정상 처리됐습니다."))) << presenter->alerts.join(u'|').toStdString();
    const TDBHashMap row = customer(QStringLiteral("최다림"));
    ASSERT_FALSE(row.IsEmpty());
    // The dashes belong to the display only; the row holds the bare digits.
    EXPECT_EQ(row.GetString("Phone_No"), "01098765432");
    EXPECT_EQ(row.GetString("Tel_No01"), "0312223333");
    EXPECT_EQ(row.GetString("Tel_No01_Comment"), "집");
    EXPECT_EQ(row.GetString("Address"), "서울 12-3");
    EXPECT_EQ(row.GetString("Comment"), "다림질 진하게");
    EXPECT_EQ(row.GetInt("Discount_Rate"), 15);
}

// The edit screen's amounts, which only it shows, and its name typed by touch, then saved.
TEST_F(CustomerKeyboardTouch, TheEditScreensNameMileageAndBalanceTypedOnTheKeyboardsAreStored)
{
    TfCustomer01 *reg = OpenRegister();
    ASSERT_NE(reg, nullptr);
    Click(reg->btnSearch);
    // The customer has to be listed before the loop looks for its row, otherwise row would stay -1
    // and the index below would be invalid.
    ASSERT_TRUE(WaitFor([&] { return Listed(reg).contains(lee); }, 10000));
    int row = -1;
    for (int r = 0; r < reg->Model->rowCount(); ++r)
        if (reg->Model->Row(r).GetInt("Id") == lee)
            row = r;
    const QModelIndex modify = reg->Model->index(row, reg->Model->ColumnOf("cxModiButton"));
    // The cell must be scrolled into view first: visualRect() is empty for a cell that is not
    // visible, and the click would miss the button.
    reg->cxBand01->scrollTo(modify);
    // An item view takes its mouse events on the viewport, and visualRect() is given in the
    // viewport's coordinates.
    Click(reg->cxBand01->viewport(), reg->cxBand01->visualRect(modify).center());
    ExpectScreenFillsTheArea(QStringLiteral("fCustomer04"));
    QMdiSubWindow *sub = ShownScreen(QStringLiteral("fCustomer04"));
    auto *card = sub ? qobject_cast<TfCustomer04 *>(sub->widget()) : nullptr;
    ASSERT_NE(card, nullptr);
    // The screen may fill its boxes after it is shown. Waiting for the name keeps the test from
    // taking a still empty box as the starting text.
    ASSERT_TRUE(WaitFor([&] { return card->edName->text() == QStringLiteral("이다림"); }, 5000));
    ASSERT_NE(card->edMileage, nullptr);
    ASSERT_NE(card->edBalance, nullptr);
    const QString name = card->edName->text();
    // The full new name is typed, not just its last syllable, because the typed text replaces the
    // old name.
    ASSERT_NO_FATAL_FAILURE(TapFieldKeyboard(Glyph(card->edName), kKeyboard,
                                             [name](QWidget *k) { TypeOnKeyboard(k, QStringLiteral("ㅇㅣㄷㅏㄹㅣㅁㅈㅣㄹ"), name); }));
    for (const auto &amount : {std::pair{card->edMileage, QStringLiteral("3000")}, std::pair{card->edBalance, QStringLiteral("20000")}}) {
        // Named pieces, not a structured binding: the keyboard's lambda captures them.
        const auto edit = amount.first;
        const QString &digits = amount.second;
        SCOPED_TRACE(edit->objectName().toStdString());
        const QString start = edit->text();
        ASSERT_NO_FATAL_FAILURE(TapFieldKeyboard(Glyph(edit), kNumberKeyboard, [&](QWidget *k) { TypeOnNumberKeyboard(k, digits, start); }));
        // Commas are taken out before comparing, so that 3,000 in the box equals the typed 3000.
        EXPECT_EQ(edit->text().remove(u','), digits);
    }
    Screenshot(Folder(), QStringLiteral("customer_edit_typed"));
    Click(card->btnOK);
    ASSERT_TRUE(WaitFor([&] { return !presenter->alerts.isEmpty() && !ShownScreen(QStringLiteral("fCustomer04")); }, 10000))
        << presenter->alerts.join(u'|').toStdString();
    EXPECT_TRUE(presenter->alerts.last().startsWith(QStringLiteral("요청하신 작업이 정상 처리됐습니다."))) << presenter->alerts.join(u'|').toStdString();
    const TDBHashMap stored = customer(QStringLiteral("이다림질"));
    ASSERT_FALSE(stored.IsEmpty());
    // The row is looked up by its new name, so the unchanged id proves that the save altered this
    // customer and did not add another.
    EXPECT_EQ(stored.GetInt("Id"), lee);
    EXPECT_EQ(stored.GetInt("Mileage"), 3000);
    EXPECT_EQ(stored.GetInt("Balance"), 20000);
}

// The card's rate box is whole numbers of five digits at most: the number keyboard's answer goes
// in as typed digits do, one too long or with a decimal point (typed on the keyboard's box by a
// hardware key, the pad having none) refused whole with the rate's entry error, the box keeping
// what it had; the save stores that.
TEST_F(CustomerKeyboardTouch, TheCardsRateBoxRefusesANumberKeyboardAnswerTooLongOrWithAPoint)
{
    TfCustomer02 *card = OpenNewCard();
    ASSERT_NE(card, nullptr);
    ASSERT_NO_FATAL_FAILURE(TapFieldKeyboard(Glyph(card->edName), kKeyboard,
                                             [](QWidget *k) { TypeOnKeyboard(k, QStringLiteral("ㅎㅏㄴㅇㅠㄹ"), QString()); }));
    // What the phone box holds before typing is taken from the box itself, so the test does not
    // assume that it is blank.
    const QString noPhone = card->edPhoneNo->text();
    ASSERT_NO_FATAL_FAILURE(TapFieldKeyboard(Glyph(card->edPhoneNo), kNumberKeyboard,
                                             [noPhone](QWidget *k) { TypeOnNumberKeyboard(k, QStringLiteral("01077778888"), noPhone); }));
    // The expected alert comes from the same routine that words the checks, so a change of wording
    // does not break this test.
    const QString refusal = CustomerCard::CheckMessage(CustomerCard::ckDiscountRate);
    struct Answer
    {
        const char *keys; // "." by the hardware key
        const char *shown;
        bool refused;
    } answers[] = {
        {"7", "7", false},
        {"123456", "7", true},
        {"1.5", "7", true},
        {".", "7", true},
    };
    for (const Answer &a : answers) {
        SCOPED_TRACE(a.keys);
        // The alerts are compared as a whole list for each answer, so those of the round before
        // must go.
        presenter->alerts.clear();
        const QString start = card->edDiscountRate->text();
        ASSERT_NO_FATAL_FAILURE(TapFieldKeyboard(Glyph(card->edDiscountRate), kNumberKeyboard, [&](QWidget *modal) {
            auto *keypad = qobject_cast<TfNumberKeyboard *>(modal);
            // The failed assertion leaves only this callback; ASSERT_NO_FATAL_FAILURE around the
            // call is what then ends the test.
            ASSERT_NE(keypad, nullptr);
            EXPECT_EQ(keypad->Text(), start);
            // The old text is removed by tapping back until nothing is left. The limit of 12 keeps
            // a key that does nothing from looping forever; the text check below would then fail.
            for (int left = 0; left < 12 && !keypad->Text().isEmpty(); ++left)
                Tap(keypad->fNumPad, QString(QChar(kGlyphBack)));
            for (const QChar key : QString::fromUtf8(a.keys)) {
                if (key == u'.')
                    QTest::keyClick(keypad->edInput, Qt::Key_Period);
                else
                    Tap(keypad->fNumPad, QString(key));
            }
            // The keyboard itself accepts the long number and the point; the refusal comes only
            // when the answer is handed to the rate box.
            EXPECT_EQ(keypad->Text(), QString::fromUtf8(a.keys));
            if (a.refused)
                EXPECT_FALSE(Screenshot(Folder(), QStringLiteral("customer_rate_answer")).isEmpty());
            Click(keypad->btnOk);
        }));
        EXPECT_EQ(card->edDiscountRate->text(), QString::fromUtf8(a.shown));
        EXPECT_EQ(presenter->alerts, a.refused ? QStringList{refusal} : QStringList{});
    }
    // The last answer left a refusal behind, which would already meet the first half of the wait
    // below and could be mistaken for the alert of the save.
    presenter->alerts.clear();
    Click(card->btnOK);
    ASSERT_TRUE(WaitFor([&] { return !presenter->alerts.isEmpty() && !ShownScreen(QStringLiteral("fCustomer02")); }, 10000))
        << presenter->alerts.join(u'|').toStdString();
    EXPECT_TRUE(presenter->alerts.last().startsWith(QStringLiteral("요청하신 작업이 정상 처리됐습니다."))) << presenter->alerts.join(u'|').toStdString();
    const TDBHashMap row = customer(QStringLiteral("한율"));
    ASSERT_FALSE(row.IsEmpty());
    // The refused answers left no trace: the 7 from the first round is what the save stores.
    EXPECT_EQ(row.GetInt("Discount_Rate"), 7);
}
