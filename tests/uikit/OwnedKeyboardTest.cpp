// A value asked of the number keyboard or of the search keyboard for an owner (a dialog, a
// screen) comes back only when "입력" was tapped and the owner is still there: an owner that went
// while the modal keyboard was open gets nothing, and nothing is written into it.
#include "UikitTestSupport.h"
#include "gui/NextModal.h"

#include "foundation/uParams.h"
#include "uikit/uCellKeyboard.h"
#include "uikit/uKeyPad.h"
#include "uikit/uKeyboard.h"
#include "uikit/uNumberKeyboard.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// The assertion leaves only this helper: a missing key is recorded as a failure and the caller
// goes on with its next step.
void tap(TfKeyPad *pad, const QString &caption)
{
    TVoButton *key = pad->Key(caption);
    ASSERT_NE(key, nullptr) << caption.toStdString();
    QTest::mouseClick(key, Qt::LeftButton);
}

// One way of ending the keyboard, with the expected outcome in answered: a value comes back only
// for confirm without ownerGoes.
struct Case
{
    const char *name;
    bool ownerGoes; // the owner is freed while the keyboard is open
    bool confirm;   // "입력", else "닫기"
    bool answered;
};

class OwnedKeyboard : public ::testing::TestWithParam<Case>
{
protected:
    void SetUp() override { InitParams(); }
    // A watch whose keyboard never opened still refers to locals of a finished test, so it is
    // dropped before another modal can set it off.
    void TearDown() override { CancelModalWatches(); }
};

TEST_P(OwnedKeyboard, TheNumberKeyboardAnswersOnlyAnOwnerStillThere)
{
    const Case c = GetParam();
    auto *owner = new QObject;
    // Turns null when the handler frees the owner, so the delete at the end frees it in the other
    // cases and does nothing in that one.
    QPointer<QObject> alive(owner);
    OnNextModal([&](QWidget *modal) {
        auto *keypad = qobject_cast<TfNumberKeyboard *>(modal);
        ASSERT_NE(keypad, nullptr);
        EXPECT_EQ(keypad->Text(), QStringLiteral("5000")) << "opens with the start";
        // Empties the field before typing. Eight taps are more than the four characters of "5000"
        // need, and the limit ends the loop if the back key does nothing.
        for (int left = 0; left < 8 && !keypad->Text().isEmpty(); ++left)
            tap(keypad->fNumPad, QString(QChar(kGlyphBack)));
        tap(keypad->fNumPad, QStringLiteral("7"));
        // One key that types two digits, so 7 and 00 make the 700 expected below.
        tap(keypad->fNumPad, QStringLiteral("00"));
        // The owner goes before the button is clicked, so even a confirmed entry finds nobody to
        // answer.
        if (c.ownerGoes)
            delete owner;
        QTest::mouseClick(c.confirm ? keypad->btnOk : keypad->btnClose, Qt::LeftButton);
    });
    const std::optional<QString> typed = AskOnNumberKeyboard(owner, QStringLiteral("5000"));
    EXPECT_EQ(typed.has_value(), c.answered);
    if (c.answered) {
        EXPECT_EQ(*typed, QStringLiteral("700"));
    }
    delete alive.data();
}

TEST_P(OwnedKeyboard, TheSearchKeyboardAnswersOnlyAnOwnerStillThere)
{
    const Case c = GetParam();
    // Set before the keyboard opens, because the test never touches the search kind there: the 2
    // in the answer can come only from this setting.
    gSystemConfig.SearchDiv = 2;
    auto *owner = new QObject;
    QPointer<QObject> alive(owner);
    OnNextModal([&](QWidget *modal) {
        auto *keyboard = qobject_cast<TfKeyboard *>(modal);
        ASSERT_NE(keyboard, nullptr);
        EXPECT_TRUE(keyboard->edInputText->text().isEmpty()) << "opens empty";
        EXPECT_FALSE(keyboard->cbSearchDiv->isHidden()) << "in its search form";
        for (const QChar digit : QStringLiteral("5678"))
            tap(keyboard->fNumPad, QString(digit));
        if (c.ownerGoes)
            delete owner;
        QTest::mouseClick(c.confirm ? keyboard->btnOk : keyboard->btnCancel, Qt::LeftButton);
    });
    const std::optional<TKeyboardSearch> search = SearchOnKeyboard(owner, imSHanguel);
    EXPECT_EQ(search.has_value(), c.answered);
    if (c.answered) {
        EXPECT_EQ(search->Text, QStringLiteral("5678"));
        EXPECT_EQ(search->SearchDiv, 2) << "the shop's search kind, as chosen on the keyboard";
    }
    delete alive.data();
}

// The last argument names each run after its case, so a failure reads as "Closed" and not as an
// index. OwnerGoneThenConfirmed is the row that tells a check of the owner from a check of the
// button.
INSTANTIATE_TEST_SUITE_P(Owners, OwnedKeyboard,
                         ::testing::Values(Case{"Confirmed", false, true, true}, Case{"Closed", false, false, false},
                                           Case{"OwnerGoneThenConfirmed", true, true, false}),
                         [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

} // namespace
