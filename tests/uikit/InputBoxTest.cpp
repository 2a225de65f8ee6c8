/*
 * Drives the input dialogs with simulated clicks and keys and checks what they return, refuse or
 * pass on to the on-screen keyboard. The boxes are created on the heap and held through QPointer,
 * and their outcome is taken from the finished signal, with -1 standing for a box that is still
 * open. Alerts go to a recording presenter, so a refusal can be checked without a message window.
 * Keyboards opened from a box are answered by a handler registered before the click that opens
 * them.
 */
#include "UikitTestSupport.h"

#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "uikit/uInputBox.h"
#include "uikit/uKeyboard.h"
#include "uikit/uVoButton.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// Keeps the alert texts in order, answers each confirmation with mrCancel and ignores the busy
// notices, so no call waits for a user.
class RecordingPresenter : public TMessagePresenter
{
public:
    void ShowAlert(const QString &text, int, int) override { alerts << text; }
    int ShowConfirm(const QString &) override { return mrCancel; }
    void ShowBusy(const QString &) override {}
    void CloseBusy() override {}
    QStringList alerts;
};

// Stores the dialog's result in *result when it finishes, so that variable has to outlive the box.
// Waiting for the window to be active matters because focus and key input depend on it. The
// returned QPointer turns null once the box is deleted.
template <typename Box>
QPointer<Box> shown(Box *box, int *result)
{
    QObject::connect(box, &QDialog::finished, [result](int r) { *result = r; });
    box->show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(box));
    return box;
}

} // namespace

TEST(InputBoxes, PasswordBoxRefusesABlankOkButEnterAccepts)
{
    InitParams();
    RecordingPresenter presenter;
    InstallMessagePresenter(&presenter);
    int result = -1;
    QPointer<TfPwdInputBox> box = shown(new TfPwdInputBox, &result);
    EXPECT_EQ(box->edInputText->echoMode(), QLineEdit::Password);
    SaveWidgetPng(box, QStringLiteral("password_box"));
    // Only spaces, which btnOk treats as no password: one alert, the box stays open and the focus
    // is back in the edit.
    box->edInputText->setText(QStringLiteral("   "));
    QTest::mouseClick(box->btnOk, Qt::LeftButton);
    EXPECT_EQ(presenter.alerts, QStringList({QStringLiteral("암호를 입력해 주시기 바랍니다.")}));
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(box->edInputText->hasFocus());
    // Return in the edit accepts even an empty text. The refusal above belongs to the button
    // alone.
    box->edInputText->clear();
    QTest::keyClick(box->edInputText, Qt::Key_Return);
    EXPECT_EQ(result, mrOk);
    // The presenter lives on this test's stack, so it is taken out before it goes out of scope.
    InstallMessagePresenter(nullptr);
}

TEST(InputBoxes, InputBoxReturnsTheTextAsTyped)
{
    InitParams();
    int result = -1;
    QString text;
    QPointer<TfInputBox> box = new TfInputBox;
    // The data is set before the box is shown, so the box is created here and passed to shown()
    // later.
    box->SetData(QStringLiteral("단축키 문구"), QString(), imSHanguel);
    // Copies the text while the dialog is finishing, as the box may be gone once the key press
    // returns.
    QObject::connect(box.data(), &QDialog::finished, [&] { text = box->edInputText->text(); });
    shown(box.data(), &result);
    SaveWidgetPng(box, QStringLiteral("input_box"));
    QTest::keyClicks(box->edInputText, QStringLiteral("  dry  "));
    QTest::keyClick(box->edInputText, Qt::Key_Return);
    EXPECT_EQ(result, mrOk);
    // The spaces around the word must survive: this box does not trim.
    EXPECT_EQ(text, QStringLiteral("  dry  "));
}

TEST(InputBoxes, KeyboardCarriesTheTextBackOnlyWhenAccepted)
{
    InitParams();
    int result = -1;
    QPointer<TfInputBox> box = shown(new TfInputBox, &result);
    box->edInputText->setText(QStringLiteral("와이셔츠"));
    // Registered before the click, because the keyboard is opened and answered while that click is
    // still being handled: the line after it already checks the outcome. The cast is unchecked, so
    // the next modal window has to be the keyboard.
    OnNextModal([](QWidget *modal) {
        auto *keyboard = static_cast<TfKeyboard *>(modal);
        EXPECT_EQ(keyboard->edInputText->text(), QStringLiteral("와이셔츠"));
        keyboard->edInputText->setText(QStringLiteral("블라우스"));
        QTest::mouseClick(keyboard->btnCancel, Qt::LeftButton);
    });
    QTest::mouseClick(box->btnKeyboard, Qt::LeftButton);
    EXPECT_EQ(box->edInputText->text(), QStringLiteral("와이셔츠"));
    // The same change accepted with btnOk. Only this time may the text reach the box.
    OnNextModal([](QWidget *modal) {
        auto *keyboard = static_cast<TfKeyboard *>(modal);
        keyboard->edInputText->setText(QStringLiteral("블라우스"));
        QTest::mouseClick(keyboard->btnOk, Qt::LeftButton);
    });
    QTest::mouseClick(box->btnKeyboard, Qt::LeftButton);
    EXPECT_EQ(box->edInputText->text(), QStringLiteral("블라우스"));
    box->close();
}

TEST(InputBoxes, PasswordStaysMaskedOnTheKeyboardAndOnlyThere)
{
    InitParams();
    int result = -1;
    QPointer<TfPwdInputBox> box = shown(new TfPwdInputBox, &result);
    // Starts as Normal, so reading Password afterwards also proves that the handler ran.
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    OnNextModal([&](QWidget *modal) {
        echo = static_cast<TfKeyboard *>(modal)->edInputText->echoMode();
        static_cast<QDialog *>(modal)->reject();
    });
    QTest::mouseClick(box->btnKeyboard, Qt::LeftButton);
    EXPECT_EQ(echo, QLineEdit::Password);
    box->close();
    // Lets the first keyboard go, as seen by fKeyboard turning null, before another is created.
    // The new one must not inherit the masking.
    WaitFor([] { return fKeyboard == nullptr; }, 2000);
    QPointer<TfKeyboard> plain = new TfKeyboard;
    EXPECT_EQ(plain->edInputText->echoMode(), QLineEdit::Normal);
    plain->close();
}

TEST(InputBoxes, MemoBoxWidthFollowsTheLineWidthAndEnterBreaksTheLine)
{
    InitParams();
    QPointer<TfMemoBox> narrow = new TfMemoBox;
    // Both boxes get the same caption and text and differ only in the line width, 42 against 48,
    // so a difference in their widths comes from that value.
    narrow->SetData(QStringLiteral("영수증 하단 문구"), QString(), imSHanguel, 42);
    QPointer<TfMemoBox> wide = new TfMemoBox;
    wide->SetData(QStringLiteral("영수증 하단 문구"), QString(), imSHanguel, 48);
    EXPECT_LT(narrow->width(), wide->width());
    int result = -1;
    shown(narrow.data(), &result);
    narrow->edMemo->setFocus();
    QTest::keyClicks(narrow->edMemo, QStringLiteral("abc"));
    // In the memo Return is part of the text, unlike in the single-line boxes, so the result must
    // still be -1 afterwards.
    QTest::keyClick(narrow->edMemo, Qt::Key_Return);
    QTest::keyClicks(narrow->edMemo, QStringLiteral("def"));
    EXPECT_EQ(narrow->edMemo->toPlainText(), QStringLiteral("abc\ndef"));
    EXPECT_EQ(result, -1);
    SaveWidgetPng(narrow, QStringLiteral("memo_box"));
    narrow->close();
    wide->close();
}
