// The settings lists and dialogs as an owner without a physical keyboard uses them: the main
// window logged into on a real X display, names and numbers typed by tapping the keys of the
// on-screen keyboard, the number keyboard and the tag dialog's pad, then saved and read back
// from the shop's database.
#include "RecordingPresenter.h"
#include "WaitFor.h"
#include "gui/TouchSession.h"
#include "gui/Screenshot.h"

#include "foundation/uDBConnection.h"
#include "foundation/uFunctionText.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "orders/reception/uTagSetting.h"
#include "settings/uCustomerTypeSetting.h"
#include "settings/uSystemConfig.h"
#include "settings/uUserSetting.h"
#include "shell/uLogin.h"
#include "shell/uMain.h"
#include "uikit/uKeyPad.h"
#include "uikit/uIngBox.h"
#include "uikit/uKeyboard.h"
#include "uikit/uNumberKeyboard.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>

namespace {

QString folder() { return ScreenSizeFolder(QStringLiteral("touch")); }

// Each call opens a connection of its own, so the checks read what has been written to the
// database. The second argument holds the values bound to the query and may be left out.
TDBHashMapList rows(const QString &sql, const TDBHashMap &values = {})
{
    TDBConnection c;
    c.DBOpen();
    return QueryRunner::Rows(c, sql, values);
}

// The share of a picture's pixels darker than mid grey: text drawn in black shows as some.
double darkShare(const QImage &picture)
{
    // The comparison adds 1 or 0 for each pixel. An empty picture gives 0.0 instead of a division
    // by zero, and so counts as showing no text.
    qint64 dark = 0, all = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            ++all;
            dark += qGray(picture.pixel(x, y)) < 110;
        }
    return all ? double(dark) / double(all) : 0.0;
}

} // namespace

// Adds a recorder of alerts to the touch session, unless a derived fixture turns it off. The
// switch has to be set in a constructor, because SetUp reads it; with it off, presenter stays null
// and a test must not use it.
class TouchEntry : public TouchSession
{
protected:
    void SetUp() override
    {
        TouchSession::SetUp();
        // The alerts are kept to be read; the keyboards and dialogs are the real ones.
        if (recordAlerts)
            presenter = std::make_unique<RecordingPresenter>();
    }
    void TearDown() override
    {
        // The recorder goes before the session it was created on top of. Resetting is harmless
        // when there is none.
        presenter.reset();
        TouchSession::TearDown();
    }

    TfSystemConfig *OpenConfig()
    {
        return OpenScreen<TfSystemConfig>({QStringLiteral("환경설정"), QStringLiteral("기본환경 설정")}, QStringLiteral("fSystemConfig"));
    }

    // The tag dialog: the number on its pad, a colour of its palette, "확인".
    static void ChooseTagOnPad(QWidget *modal, const QString &digits, int colour, const QString &shot)
    {
        auto *dialog = qobject_cast<TfTagSetting *>(modal);
        ASSERT_NE(dialog, nullptr) << "not the tag number and colour dialog: " << modal->objectName().toStdString();
        // The button that leaves a user without a tag must not be offered here.
        EXPECT_FALSE(dialog->btnNotUse->isVisible());
        // Empties the number with the pad's own back key. The limit of 8 taps ends the loop if the
        // key removes nothing, and the comparison after the digits then fails.
        for (int left = 0; left < 8 && !dialog->edTagNumber->text().isEmpty(); ++left)
            Tap(dialog->fNumPad, QString(QChar(kGlyphBack)));
        for (const QChar digit : digits)
            Tap(dialog->fNumPad, QString(digit));
        EXPECT_EQ(dialog->edTagNumber->text(), digits);
        // The palette counts from 0 while the colour table's Idx counts from 1: colour 3 is the
        // row with Idx 4.
        Click(dialog->btnColor.at(colour));
        if (!shot.isEmpty())
            Screenshot(folder(), shot);
        Click(dialog->btnOk);
    }

    // A tap on the field, which selects what it holds, then the keys of the text.
    static void TypeInto(QLineEdit *field, const QString &text)
    {
        Click(field, field->rect().center());
        // A failed ASSERT ends this helper alone, so it is called inside ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(WaitFor([field] { return field->hasFocus(); }, 5000)) << field->objectName().toStdString();
        // Selects the old text whatever the tap did, so the first key replaces it. The loop then
        // sends one key at a time, and toLatin1 limits the text to Latin-1.
        field->selectAll();
        for (const QChar key : text)
            QTest::keyClick(field, key.toLatin1());
    }

    // True unless a fixture wants to meet the real alert box; it has to be settled before SetUp
    // runs.
    bool recordAlerts = true;
    std::unique_ptr<RecordingPresenter> presenter;
};

// The name editor used to be freed while the keyboard held the focus and then written into. The
// rate stops at the largest, 99,999, on the number keyboard and by keys, one beyond refused.
TEST_F(TouchEntry, ACustomerTypeIsNamedAndRatedUpTo99999OnTheKeyboardsAndSaved)
{
    TfSystemConfig *config = OpenConfig();
    ASSERT_NE(config, nullptr);
    // Set at the very end of the handler. An ASSERT that fails in there leaves the lambda only,
    // and this flag lets the test outside stop too.
    bool saved = false;
    WhenModalShows(QStringLiteral("fCustomerTypeSetting"), [&](QWidget *modal) {
        auto *dialog = qobject_cast<TfCustomerTypeSetting *>(modal);
        ASSERT_NE(dialog, nullptr);
        // The count before the tap is also the index of the row it adds, since the new row comes
        // last.
        const int before = dialog->grdType->rowCount();
        Click(dialog->btnAdd);
        ASSERT_EQ(dialog->grdType->rowCount(), before + 1);
        const int row = before;
        ASSERT_NO_FATAL_FAILURE(OpenCellKeyboard(dialog->grdType, row, TfCustomerTypeSetting::colName, QStringLiteral("fKeyboard"),
                                                 [](QWidget *keyboard) { TypeNameOnKeyboard(keyboard, QStringLiteral("ㄷㅏㄴㄱㅗㄹ")); }));
        // The six letters typed must have been combined into two syllables by the time the text
        // reaches the cell.
        EXPECT_EQ(dialog->grdType->item(row, TfCustomerTypeSetting::colName)->text(), QStringLiteral("단골"));
        // The rate: the number keyboard with the cell's text, no spin box.
        ASSERT_NO_FATAL_FAILURE(OpenCellKeyboard(dialog->grdType, row, TfCustomerTypeSetting::colRate, QStringLiteral("fNumberKeyboard"),
                                                 [](QWidget *keypad) { TypeOnNumberKeyboard(keypad, QStringLiteral("15"), QStringLiteral("0")); }));
        EXPECT_EQ(dialog->grdType->item(row, TfCustomerTypeSetting::colRate)->data(Qt::EditRole).toInt(), 15);
        // A second edit of the same rate starts from what the cell now holds: the largest rate.
        const auto rate = [&] { return dialog->grdType->item(row, TfCustomerTypeSetting::colRate)->data(Qt::EditRole).toLongLong(); };
        // The last argument is now 15, the rate entered just before; a keypad that opened with 0
        // again would show that the first edit was lost.
        ASSERT_NO_FATAL_FAILURE(OpenCellKeyboard(dialog->grdType, row, TfCustomerTypeSetting::colRate, QStringLiteral("fNumberKeyboard"),
                                                 [](QWidget *keypad) { TypeOnNumberKeyboard(keypad, QStringLiteral("99999"), QStringLiteral("15")); }));
        EXPECT_EQ(rate(), 99999);
        EXPECT_TRUE(presenter->alerts.isEmpty()) << presenter->alerts.join(u'|').toStdString();
        // One beyond on the keyboard: refused with the range, the cell keeps its rate.
        const QString refusal = QStringLiteral("고객할인율 입력 오류입니다.\\n고객할인율은 0 ~ 99,999 사이로 입력하시기 바랍니다.");
        ASSERT_NO_FATAL_FAILURE(OpenCellKeyboard(dialog->grdType, row, TfCustomerTypeSetting::colRate, QStringLiteral("fNumberKeyboard"),
                                                 [](QWidget *keypad) { TypeOnNumberKeyboard(keypad, QStringLiteral("100000"), QStringLiteral("99999")); }));
        // The whole list is compared, so a second message for the same refusal would fail as well.
        EXPECT_EQ(presenter->alerts, QStringList{refusal});
        EXPECT_EQ(rate(), 99999);
        // A rate with a fraction, typed on a counter's keyboard into the number keyboard (whose
        // box admits a decimal point): refused, never cut to its whole part.
        presenter->alerts.clear();
        ASSERT_NO_FATAL_FAILURE(OpenCellKeyboard(dialog->grdType, row, TfCustomerTypeSetting::colRate, QStringLiteral("fNumberKeyboard"),
                                                 [](QWidget *modal) {
                                                     auto *keypad = qobject_cast<TfNumberKeyboard *>(modal);
                                                     ASSERT_NE(keypad, nullptr);
                                                     // The text is written straight into the keypad's box
                                                     // with keys, after selecting the old rate so that it
                                                     // is replaced.
                                                     keypad->edInput->selectAll();
                                                     QTest::keyClicks(keypad->edInput, QStringLiteral("1.5"));
                                                     // Shows that the keypad itself took the point, so
                                                     // the refusal that follows comes from the rule on
                                                     // the cell and not from the box.
                                                     EXPECT_EQ(keypad->Text(), QStringLiteral("1.5"));
                                                     Click(keypad->btnOk);
                                                 }));
        EXPECT_EQ(presenter->alerts, QStringList{refusal});
        EXPECT_EQ(rate(), 99999);
        // By keys into the cell: a sixth digit is refused with the same message.
        presenter->alerts.clear();
        const QModelIndex cell = dialog->grdType->model()->index(row, TfCustomerTypeSetting::colRate);
        // The rectangle is in the viewport's coordinates, so the double tap goes to the viewport.
        // It opens an editor inside the cell, which indexWidget then returns.
        DoubleTap(dialog->grdType->viewport(), dialog->grdType->visualRect(cell).center());
        ASSERT_TRUE(WaitFor([&] { return dialog->grdType->indexWidget(cell) != nullptr; }, 3000)) << "no editor on the cell";
        auto *editor = qobject_cast<QLineEdit *>(dialog->grdType->indexWidget(cell));
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        for (const char key : {'1', '2', '3', '4', '5', '6'})
            QTest::keyClick(editor, key);
        // 12345 is in range, and a sixth digit would make 123456, so that key is dropped with one
        // message.
        EXPECT_EQ(editor->text(), QStringLiteral("12345"));
        EXPECT_EQ(presenter->alerts, QStringList{refusal});
        // Esc gives up the edit, so the cell must still hold 99999 and not the editor's 12345.
        QTest::keyClick(editor, Qt::Key_Escape);
        ASSERT_TRUE(WaitFor([&] { return dialog->grdType->indexWidget(cell) == nullptr; }, 3000));
        EXPECT_EQ(rate(), 99999);
        // Removes the refusals, so that the first alert read after the dialog has closed is the
        // answer to the save.
        presenter->alerts.clear();
        Screenshot(folder(), QStringLiteral("customer_types_typed"));
        Click(dialog->btnSave);
        saved = true;
    });
    // The handler runs while this tap is being handled, so it had to be registered first, and
    // saved can be checked on the next line.
    Click(config->btnCustomerTypeSetting);
    ASSERT_TRUE(saved);
    ASSERT_TRUE(WaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 5000));
    EXPECT_TRUE(presenter->alerts.value(0).startsWith(QStringLiteral("요청하신 작업이 정상 처리됐습니다."))) << presenter->alerts.join(u'|').toStdString();
    const TDBHashMapList stored = rows(QStringLiteral("Select Name, Discount_Rate From Tb_Customer_Type Where Name = '단골'"));
    // Exactly one row may carry the name: none would mean a lost save, two a repeated one.
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].GetInt("Discount_Rate"), 99999);
}

TEST_F(TouchEntry, AUserIsRenamedOnTheKeyboardAndGivenATagOnThePadAndPalette)
{
    TfSystemConfig *config = OpenConfig();
    ASSERT_NE(config, nullptr);
    // Filled inside the nested handlers and compared after the dialogs have closed, so it lives
    // out here.
    QString palette;
    WhenModalShows(QStringLiteral("fUserSetting"), [&](QWidget *modal) {
        auto *list = qobject_cast<TfUserSetting *>(modal);
        ASSERT_NE(list, nullptr);
        // The user is found by id, not by a fixed position; -1 remains when the id is not in the
        // list, and the ASSERT below stops before it is used as an index.
        int row = -1;
        for (int r = 0; r < list->grdUser->rowCount(); ++r)
            if (list->grdUser->item(r, TfUserSetting::colId)->text() == QLatin1String("user1"))
                row = r;
        ASSERT_GE(row, 0);
        ASSERT_NO_FATAL_FAILURE(OpenCellKeyboard(list->grdUser, row, TfUserSetting::colName, QStringLiteral("fKeyboard"),
                                                 [](QWidget *keyboard) { TypeNameOnKeyboard(keyboard, QStringLiteral("ㅂㅏㄱㅅㅔㅌㅏㄱ")); }));
        EXPECT_EQ(list->grdUser->item(row, TfUserSetting::colName)->text(), QStringLiteral("박세탁"));
        // The name is saved while the dialog stays open, and the database is read at once. The row
        // is then searched for again, so the test does not rely on the list keeping its order over
        // a save.
        Click(list->btnSave);
        EXPECT_EQ(rows(QStringLiteral("Select User_Name From Tb_User Where User_Id = 'user1'")).value(0).GetString("User_Name"),
                  QStringLiteral("박세탁"));

        // The tag cell opens the tag number and colour dialog.
        for (int r = 0; r < list->grdUser->rowCount(); ++r)
            if (list->grdUser->item(r, TfUserSetting::colId)->text() == QLatin1String("user1"))
                row = r;
        bool chosen = false;
        // Named: the user settings dialog beneath is modal too, and a loaded machine may look
        // before the tag dialog shows.
        WhenModalShows(QStringLiteral("fTagSetting"), [&](QWidget *tag) {
            // Idx 4 is the row behind palette button 3. The colour is read from the table, so the
            // test holds no colour value of its own.
            palette = rows(QStringLiteral("Select Color From Tb_Tag_Color Where Idx = 4")).value(0).GetString("Color");
            ChooseTagOnPad(tag, QStringLiteral("03456"), 3, QStringLiteral("user_tag_dialog"));
            chosen = true;
        });
        // HitArea gives the place of the tag in viewport coordinates, which is why the viewport
        // gets the tap.
        Click(list->grdUser->viewport(), list->HitArea(row, TfUserSetting::colTag).center());
        ASSERT_TRUE(chosen);
        Screenshot(folder(), QStringLiteral("user_list_after_tag"));
        // Save is not tapped again after the tag was chosen, so the number and colour found below
        // were stored by the tag dialog's own confirmation.
        Click(list->btnClose);
    });
    Click(config->btnUserSetting);
    ASSERT_TRUE(WaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 5000));
    const TDBHashMap tag = rows(QStringLiteral("Select * From Tb_User_TagInfo Where User_Id = 'user1'")).value(0);
    EXPECT_EQ(tag.GetString("Current_Tag_No"), QStringLiteral("03456"));
    // An empty colour would mean that the palette was never read; without this check an empty
    // stored colour would match it.
    ASSERT_FALSE(palette.isEmpty());
    EXPECT_EQ(tag.GetString("Tag_Color"), palette);
    // Choosing a number for an existing user moves the current tag alone; the start number must
    // stay as it was.
    EXPECT_EQ(tag.GetString("Start_Tag_No"), QStringLiteral("01001"));
}

TEST_F(TouchEntry, ANewUserIsTypedOnTheKeyboardWithItsTagFromThePad)
{
    TfSystemConfig *config = OpenConfig();
    ASSERT_NE(config, nullptr);
    WhenModalShows(QStringLiteral("fUserSetting"), [&](QWidget *modal) {
        auto *list = qobject_cast<TfUserSetting *>(modal);
        ASSERT_NE(list, nullptr);
        // Handlers are nested as the dialogs are: the list's handler registers this one before
        // tapping the add button, and this one registers those for the keyboards and the tag
        // dialog.
        WhenModalShows(QStringLiteral("fUserAdd"), [&](QWidget *shown) {
            auto *add = qobject_cast<TfUserAdd *>(shown);
            ASSERT_NE(add, nullptr);
            // Types into one field through the keyboard button beside it. The button is found by
            // name, the field's object name followed by Keyboard, so renaming either one breaks
            // the lookup. A failed ASSERT leaves this lambda alone, and the text comparisons
            // further down then fail.
            const auto onKeyboard = [add](QLineEdit *field, std::function<void(TfKeyboard *)> typing) {
                auto *button = add->findChild<TVoButton *>(field->objectName() + QStringLiteral("Keyboard"));
                ASSERT_NE(button, nullptr) << field->objectName().toStdString();
                WhenModalShows(QStringLiteral("fKeyboard"), [typing](QWidget *keyboard) {
                    auto *on = qobject_cast<TfKeyboard *>(keyboard);
                    ASSERT_NE(on, nullptr);
                    // Emptied first, so the result does not depend on what the keyboard opened
                    // with.
                    Click(on->btnClear);
                    typing(on);
                    Click(on->btnOk);
                });
                Click(button);
            };
            // Eight taps for three syllables: ㅗ and ㅣ combine into one vowel, which gives 최, and
            // the last ㄱ closes 탁.
            onKeyboard(add->edUserName, [](TfKeyboard *k) { TapHangul(k, QStringLiteral("ㅊㅗㅣㅅㅔㅌㅏㄱ")); });
            // Latin letters and digits go through TapLetters, while the name above needed
            // TapHangul.
            onKeyboard(add->edUserId, [](TfKeyboard *k) { TapLetters(k, QStringLiteral("choi7")); });
            onKeyboard(add->edUserPwd, [](TfKeyboard *k) { TapLetters(k, QStringLiteral("ab12")); });
            onKeyboard(add->edUserPwdConfirm, [](TfKeyboard *k) { TapLetters(k, QStringLiteral("ab12")); });
            EXPECT_EQ(add->edUserName->text(), QStringLiteral("최세탁"));
            EXPECT_EQ(add->edUserId->text(), QStringLiteral("choi7"));
            bool chosen = false;
            WhenModalShows(QStringLiteral("fTagSetting"), [&](QWidget *tag) {
                ChooseTagOnPad(tag, QStringLiteral("05007"), 5, QStringLiteral("user_add_tag_dialog"));
                chosen = true;
            });
            Click(add->spTagNo);
            ASSERT_TRUE(chosen);
            // The caption shows the number with a hyphen, 05-007, while the database below holds
            // the plain 05007.
            EXPECT_EQ(add->spTagNo->Caption(), QStringLiteral("05-007"));
            Click(add->btnSave);
        });
        // The new user is entered and saved while this tap is being handled, so the list can be
        // closed right after it.
        Click(list->btnAdd);
        Click(list->btnClose);
    });
    Click(config->btnUserSetting);
    ASSERT_TRUE(WaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 5000));
    const TDBHashMap user = rows(QStringLiteral("Select * From Tb_User Where User_Id = 'choi7'")).value(0);
    EXPECT_EQ(user.GetString("User_Name"), QStringLiteral("최세탁"));
    // The column holds the MD5 digest and not the typed text, so the expected value is passed
    // through the same function.
    EXPECT_EQ(user.GetString("User_Pwd"), StringToMD5(QStringLiteral("ab12")));
    const TDBHashMap tag = rows(QStringLiteral("Select * From Tb_User_TagInfo Where User_Id = 'choi7'")).value(0);
    EXPECT_EQ(tag.GetString("Current_Tag_No"), QStringLiteral("05007"));
    // For a new user the chosen number is the start as well as the current one, unlike for an
    // existing user, whose start number stays.
    EXPECT_EQ(tag.GetString("Start_Tag_No"), QStringLiteral("05007"));
    // Palette button 5 stands for Idx 6, as the buttons count from 0.
    EXPECT_EQ(tag.GetString("Tag_Color"), rows(QStringLiteral("Select Color From Tb_Tag_Color Where Idx = 6")).value(0).GetString("Color"));
}

TEST_F(TouchEntry, APasswordIsChangedOnTheKeyboardOfEachField)
{
    TfSystemConfig *config = OpenConfig();
    ASSERT_NE(config, nullptr);
    WhenModalShows(QStringLiteral("fUserSetting"), [&](QWidget *modal) {
        auto *list = qobject_cast<TfUserSetting *>(modal);
        ASSERT_NE(list, nullptr);
        int row = -1;
        for (int r = 0; r < list->grdUser->rowCount(); ++r)
            if (list->grdUser->item(r, TfUserSetting::colId)->text() == QLatin1String("user2"))
                row = r;
        ASSERT_GE(row, 0);
        // Registered before the tap on the password cell further down, which opens this dialog.
        WhenModalShows(QStringLiteral("fPwdChange"), [](QWidget *shown) {
            auto *change = qobject_cast<TfPwdChange *>(shown);
            ASSERT_NE(change, nullptr);
            // Both fields get the same text, each through its own keyboard button, so a button
            // that wrote into the wrong field would leave the other empty.
            for (QLineEdit *field : {change->edUserPwd, change->edUserPwdConfirm}) {
                auto *button = change->findChild<TVoButton *>(field->objectName() + QStringLiteral("Keyboard"));
                ASSERT_NE(button, nullptr) << field->objectName().toStdString();
                // Registered again for each field, because a handler serves a single showing of
                // the keyboard.
                WhenModalShows(QStringLiteral("fKeyboard"), [](QWidget *keyboard) {
                    auto *on = qobject_cast<TfKeyboard *>(keyboard);
                    ASSERT_NE(on, nullptr);
                    EXPECT_EQ(on->edInputText->echoMode(), QLineEdit::Password) << "a password is typed hidden";
                    Click(on->btnClear);
                    TapLetters(on, QStringLiteral("pw77"));
                    Click(on->btnOk);
                });
                Click(button);
            }
            Click(change->btnSave);
        });
        // The password cell is a place to tap, not a text to edit; the change is entered and saved
        // before Close is tapped.
        Click(list->grdUser->viewport(), list->HitArea(row, TfUserSetting::colPwd).center());
        Click(list->btnClose);
    });
    Click(config->btnUserSetting);
    ASSERT_TRUE(WaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 5000));
    // The stored value is compared as a digest, so the password typed on both keyboards must have
    // arrived whole.
    EXPECT_EQ(rows(QStringLiteral("Select User_Pwd From Tb_User Where User_Id = 'user2'")).value(0).GetString("User_Pwd"),
              StringToMD5(QStringLiteral("pw77")));
}

// The title bar's list of users: the names readable on the open list, not white on white.
TEST_F(TouchEntry, TheTitleBarsUserListShowsItsNamesReadably)
{
    QComboBox *users = fMain->cbUserList;
    // At least two names are needed, so that there is a row besides the current one to look at.
    ASSERT_GT(users->count(), 1);
    Click(users);
    QAbstractItemView *view = users->view();
    // Visible is not enough: the list's window must also be exposed, that is, really shown by the
    // window system, before its picture is taken.
    ASSERT_TRUE(WaitFor([view] { return view->isVisible() && view->window()->windowHandle() && view->window()->windowHandle()->isExposed(); }, 3000));
    // A row away from the current one, the pointer off the list.
    const int other = users->currentIndex() == 0 ? 1 : 0;
    // The current row is avoided because it may be drawn highlighted, which would say nothing
    // about the colours of the others.
    const QRect rowRect = view->visualRect(view->model()->index(other, 0));
    ASSERT_FALSE(rowRect.isEmpty());
    // The picture is cut to this one row, so dark pixels elsewhere in the list cannot make up for
    // a name that is not readable.
    const QImage shown = view->viewport()->grab(rowRect).toImage();
    Screenshot(folder(), QStringLiteral("title_user_list"));
    // In a row of 200 by 20 pixels, 4000 in all, more than 80 have to be dark. White text on white
    // would give a share near 0.
    EXPECT_GT(darkShare(shown), 0.02) << "the name of row " << other << " cannot be read";
    // Closes the open list, so it does not lie over the window during teardown.
    QTest::keyClick(view, Qt::Key_Escape);
}

// A staff user: "담당자 설정" is drawn disabled and opens nothing.
class TouchEntryAsStaff : public TouchEntry
{
protected:
    // Set in the constructor because SetUp runs after it; the session must start logged out so
    // that SetUp can log in as user1.
    TouchEntryAsStaff() { autoLogin = false; }
    void SetUp() override
    {
        TouchEntry::SetUp();
        ASSERT_TRUE(LogIn(kPassword, QStringLiteral("user1")));
        // Makes sure the login really is the staff user before the button is judged by it.
        ASSERT_EQ(gLoginInfo.User_Id, QStringLiteral("user1"));
    }
};

TEST_F(TouchEntryAsStaff, TheUserSettingsButtonIsDrawnDisabled)
{
    // The button's state depends on this code, so a changed seed user would stop the test here and
    // not in the colour checks.
    ASSERT_EQ(gLoginInfo.Auth_Code, 9);
    TfSystemConfig *config = OpenConfig();
    ASSERT_NE(config, nullptr);
    TVoButton *button = config->btnUserSetting;
    EXPECT_FALSE(button->isEnabled());
    const QImage face = button->grab().toImage();
    // above the caption, inside the rounded corners
    const QColor middle = face.pixelColor(face.width() / 2, face.height() / 5);
    const QColor enabled = ToQColor(button->UpColor());
    Screenshot(folder(), QStringLiteral("staff_user_setting_disabled"));
    EXPECT_NE(middle.rgb(), enabled.rgb()) << "drawn as the enabled button";
    // Two checks together: the face differs from the enabled colour, and its red and blue are
    // nearly equal, as in a grey. A face with red 200 and blue 205 passes, one with 120 and 200
    // does not.
    EXPECT_LT(std::abs(middle.red() - middle.blue()), 12) << "a grey face";
    // Tapped all the same, to show that the button also does nothing and not just looks disabled.
    Click(button);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(presenter->alerts.isEmpty());
}

// The real busy box over a save that waits for the database (another connection holds its
// write lock): Esc, the window manager and taps on the dimmed background and on the dialog's
// own closing buttons leave it, and the dialog, until the save returns.
class BusyBoxOverASave : public TouchEntry
{
protected:
    // With no recorder the real alert box appears after the save, and the test reads its text from
    // there.
    BusyBoxOverASave() { recordAlerts = false; }
};

TEST_F(BusyBoxOverASave, StaysUntilTheSaveReturnsWhateverIsTapped)
{
    TfSystemConfig *config = OpenConfig();
    ASSERT_NE(config, nullptr);
    // The three answers are collected inside the callback and judged at the end, when the lock is
    // released and the dialogs are gone.
    bool tried = false, stayed = false, dialogStayed = false;
    QString told;
    WhenModalShows(QStringLiteral("fCustomerTypeSetting"), [&](QWidget *modal) {
        // A guarded pointer, because the taps below try to close the dialog; if it were destroyed,
        // the later check would find null and not a dangling address.
        QPointer<TfCustomerTypeSetting> dialog = qobject_cast<TfCustomerTypeSetting *>(modal);
        ASSERT_NE(dialog, nullptr);
        Click(dialog->btnAdd);
        // The added row is the last one, so its index is the new count less one.
        const int row = dialog->grdType->rowCount() - 1;
        // ㅜ and ㅓ combine into one vowel, so seven letters give the two syllables of 원걸, the name
        // counted at the end.
        ASSERT_NO_FATAL_FAILURE(OpenCellKeyboard(dialog->grdType, row, TfCustomerTypeSetting::colName, QStringLiteral("fKeyboard"),
                                                 [](QWidget *keyboard) { TypeNameOnKeyboard(keyboard, QStringLiteral("ㅇㅜㅓㄴㄱㅓㄹ")); }));
        auto blocker = std::make_unique<TDBConnection>();
        blocker->DBOpen();
        // Takes the write lock at once, where a plain Begin would wait for the first write. The
        // save on the other connection then has to wait until the Commit.
        QueryRunner::Exec(*blocker, "Begin Immediate");
        // Runs while the save is waiting. Its Commit comes last: once the lock is released the
        // save can finish, and the busy box would go for that reason and not because of the taps.
        auto impatient = OnceTheBusyBoxShows([&] {
            tried = true;
            stayed = TryToCloseTheBusyBox({dialog->btnClose, dialog->btnSysClose});
            dialogStayed = dialog && dialog->isVisible();
            Screenshot(folder(), QStringLiteral("busy_box_over_a_save"));
            QueryRunner::Exec(*blocker, "Commit");
        });
        // Registered before the save, since the alert opens while the tap on Save is still being
        // handled. The captions of all panels are joined, so it does not matter which one carries
        // the text.
        WhenModalShows(QStringLiteral("fAlertBox"), [&](QWidget *alert) {
            for (const TVoShapePanel *panel : alert->findChildren<TVoShapePanel *>())
                told += panel->Caption();
        });
        Click(dialog->btnSave);
        // Ends the watch for the busy box before the variables that its callback refers to go out
        // of scope.
        impatient.reset();
        // If the busy box never came, the callback did not release the lock, and it is done here.
        // Otherwise the transaction is already over and a second Commit would have nothing to end.
        if (!tried)
            QueryRunner::Exec(*blocker, "Commit");
    });
    Click(config->btnCustomerTypeSetting);
    // A longer wait than elsewhere in these tests, because the dialog closes only after the
    // delayed save and its alert.
    ASSERT_TRUE(WaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 15000));
    ASSERT_TRUE(tried) << "the busy box never showed";
    EXPECT_TRUE(stayed) << "the busy box closed while the save ran";
    EXPECT_TRUE(dialogStayed) << "the dialog closed under its save";
    EXPECT_TRUE(told.contains(QStringLiteral("[Code : 0]"))) << told.toStdString();
    // One row exactly: the taps made during the wait neither lost the save nor repeated it.
    EXPECT_EQ(rows(QStringLiteral("Select Count(*) as n From Tb_Customer_Type Where Name = '원걸'")).value(0).GetInt("n"), 1);
    // The global pointer to the busy box must be cleared once the save is over.
    EXPECT_EQ(fIngBox, nullptr);
}

// The shop settings' release days, mileage rates and wardrobe count typed by keys into their
// fields: the largest of each is stored; one beyond is refused with the message naming its range,
// and the database keeps what it had.
TEST_F(TouchEntry, TheShopSettingsNumbersAreStoredUpToTheirLargestAndRefusedBeyondIt)
{
    TfSystemConfig *config = OpenConfig();
    ASSERT_NE(config, nullptr);
    const struct {
        // A pointer to a member instead of a widget, because the table serves both the screen that
        // saves and the one opened afterwards.
        QLineEdit *TfSystemConfig::*field;
        const char *column;
        const char *largest;
        // Each value breaks its range in its own way: 1000 is one too many, 100.5 is over by a
        // fraction, and 3000000000 does not even fit a signed 32-bit integer.
        const char *beyond;
        const char *refusal;
    } cases[] = {
        {&TfSystemConfig::edReleaseDay, "Release_Day", "999", "1000", "출고예정일 입력 오류입니다.\\n출고예정일은 0 ~ 999 사이로 입력하시기 바랍니다."},
        {&TfSystemConfig::edCashSaveRate, "Cash_Save_Rate", "100", "100.5", "현금 적립률 입력 오류입니다.\\n현금 적립률은 0 ~ 100 사이로 입력하시기 바랍니다."},
        {&TfSystemConfig::edCardSaveRate, "Card_Save_Rate", "100", "1000000", "카드 적립률 입력 오류입니다.\\n카드 적립률은 0 ~ 100 사이로 입력하시기 바랍니다."},
        {&TfSystemConfig::edWadrobeCount, "Wadrobe_Count", "99999", "3000000000", "옷장갯수 입력 오류입니다.\\n옷장갯수는 0 ~ 99,999 사이로 입력하시기 바랍니다."},
    };
    Click(config->btnMileageDiv1); // the mileage rates are shown while mileage accrues
    for (const auto &c : cases)
        ASSERT_NO_FATAL_FAILURE(TypeInto(config->*c.field, QString::fromLatin1(c.largest)));
    Screenshot(folder(), QStringLiteral("shop_settings_largest"));
    Click(config->btnSave);
    // The answer to the save may take a while, so the test waits for an alert before it reads the
    // last one.
    ASSERT_TRUE(WaitFor([&] { return !presenter->alerts.isEmpty(); }, 10000));
    EXPECT_TRUE(presenter->alerts.last().startsWith(QStringLiteral("요청하신 작업이 정상 처리됐습니다."))) << presenter->alerts.join(u'|').toStdString();
    const QString stored = QStringLiteral("Select * From Tb_SystemConfig");
    for (const auto &c : cases)
        EXPECT_EQ(rows(stored).value(0).GetDouble(c.column), QString::fromLatin1(c.largest).toDouble()) << c.column;

    // The screen is opened anew for the second half, so the texts compared below come from what
    // was stored.
    config = OpenConfig();
    ASSERT_NE(config, nullptr);
    // Turns null if the screen is destroyed, which the loop checks before it touches config again.
    const QPointer<TfSystemConfig> open(config);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ((config->*c.field)->text(), QString::fromLatin1(c.largest)) << "the screen shows what was stored";
        ASSERT_NO_FATAL_FAILURE(TypeInto(config->*c.field, QString::fromLatin1(c.beyond)));
        // Cleared between the typing and the save, so the list compared below holds the answer to
        // this save alone.
        presenter->alerts.clear();
        Click(config->btnSave);
        ASSERT_TRUE(WaitFor([&] { return !presenter->alerts.isEmpty(); }, 10000));
        EXPECT_EQ(presenter->alerts, QStringList{QString::fromUtf8(c.refusal)});
        ASSERT_TRUE(open) << "the screen saved the value beyond its range and closed";
        EXPECT_TRUE((config->*c.field)->hasFocus()) << "the field beyond its range takes the focus";
        if (QByteArray(c.column) == "Wadrobe_Count")
            Screenshot(folder(), QStringLiteral("shop_settings_beyond"));
        // Reads all the columns after each refusal, so a save that wrote part of the fields before
        // stopping would be noticed.
        for (const auto &kept : cases)
            EXPECT_EQ(rows(stored).value(0).GetDouble(kept.column), QString::fromLatin1(kept.largest).toDouble()) << kept.column << " kept";
        // Back to the valid value, so that in the next round a single field is out of range and
        // its message is the one to come.
        ASSERT_NO_FATAL_FAILURE(TypeInto(config->*c.field, QString::fromLatin1(c.largest)));
    }
}
