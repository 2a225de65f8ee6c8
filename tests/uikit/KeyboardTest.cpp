/*
 * Operates the on-screen keyboards key by key and checks the text they produce. The Keyboard
 * fixture opens a dialog in Hangul mode for each test. Its tap helpers find a key by caption,
 * click it and verify that the edit kept the focus. Text being composed exists in two parts, the
 * finished syllables in the edit and the open one in the composer, and most checks join them
 * through shown(). The number keyboard's tests stand apart and deal with which characters it lets
 * through.
 */
#include "UikitTestSupport.h"

#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "uikit/uHangulComposer.h"
#include "uikit/uKeyPad.h"
#include "uikit/uKeyboard.h"
#include "uikit/uNumberKeyboard.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

class Keyboard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitParams();
        keyboard = new TfKeyboard;
        keyboard->SetData(QString(), imSHanguel, false);
        keyboard->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(keyboard));
        // Result and text are copied at the moment the dialog finishes, because the keyboard may
        // be deleted before the test looks at them.
        QObject::connect(keyboard.data(), &QDialog::finished, [this](int result) {
            finished = result;
            accepted = keyboard->edInputText->text();
        });
    }
    void TearDown() override
    {
        // A test that accepted or cancelled may have lost the keyboard already, in which case the
        // QPointer is null.
        if (keyboard)
            keyboard->close();
        // The finished handler writes into this fixture, so the keyboard should be gone before the
        // fixture is destroyed.
        WaitFor([this] { return keyboard.isNull(); }, 2000);
    }

    // Taps the pad key as a finger would and checks that the edit kept the focus.
    void tap(TfKeyPad *pad, const QString &caption)
    {
        TVoButton *key = pad->Key(caption);
        // Key returns null for a caption the pad does not have. The ASSERT leaves only this
        // helper, and the calling test goes on.
        ASSERT_NE(key, nullptr) << caption.toStdString();
        QTest::mouseClick(key, Qt::LeftButton);
        EXPECT_TRUE(keyboard->edInputText->hasFocus()) << caption.toStdString();
    }
    // Looks for each letter on the consonant pad first and otherwise takes the vowel pad, so a
    // word can be written as one string of letters.
    void tapJamo(const QString &jamos)
    {
        for (const QChar jamo : jamos) {
            TfKeyPad *pad = keyboard->fHanCPad->Key(QString(jamo)) ? keyboard->fHanCPad : keyboard->fHanVPad;
            tap(pad, QString(jamo));
        }
    }
    // What the user sees: the committed text followed by the syllable still being composed, such
    // as "한" and "글".
    QString shown() const { return keyboard->edInputText->text() + keyboard->Composer()->Preedit(); }

    QPointer<TfKeyboard> keyboard;
    // -1 means that the dialog has not finished.
    int finished = -1;
    QString accepted;
};

} // namespace

TEST_F(Keyboard, ComposesHangulIntoTheEditWithoutTakingItsFocus)
{
    EXPECT_TRUE(keyboard->edInputText->hasFocus());
    // ㄱ cannot join the final ㄴ of 한, so it opens a new syllable and 한 is committed to the edit. 글
    // stays with the composer, as another letter could still change it.
    tapJamo(QStringLiteral("ㅎㅏㄴㄱㅡㄹ"));
    EXPECT_EQ(keyboard->edInputText->text(), QStringLiteral("한"));
    EXPECT_EQ(keyboard->Composer()->Preedit(), QStringLiteral("글"));
    SaveWidgetPng(keyboard, QStringLiteral("keyboard"));
    QTest::mouseClick(keyboard->btnOk, Qt::LeftButton);
    EXPECT_EQ(finished, mrOk);
    // Accepting must also bring in the open syllable. Without that the result would be "한" alone.
    EXPECT_EQ(accepted, QStringLiteral("한글"));
}

TEST_F(Keyboard, VowelsAndShiftedConsonantsCombineAsOnTheTwoSetLayout)
{
    // ㅗ and ㅏ merge into the compound vowel ㅘ, which gives 과.
    tapJamo(QStringLiteral("ㄱㅗㅏ"));
    EXPECT_EQ(shown(), QStringLiteral("과"));
    // ㅆ could also close the syllable before it. The vowel ㅒ that follows settles it as the start
    // of 썌.
    tapJamo(QStringLiteral("ㅆㅒ"));
    EXPECT_EQ(shown(), QStringLiteral("과썌"));
}

TEST_F(Keyboard, BackspaceTakesTheLastSyllableApart)
{
    tapJamo(QStringLiteral("ㄱㅏㅎㅏㄴ"));
    EXPECT_EQ(shown(), QStringLiteral("가한"));
    const QString back = QString(QChar(kGlyphBack));
    // The open syllable 한 loses one letter per tap: 하, ㅎ, nothing. 가 was already complete, so the
    // fourth tap removes it whole and not by way of ㄱ.
    const QStringList steps = {QStringLiteral("가하"), QStringLiteral("가ㅎ"), QStringLiteral("가"), QString()};
    for (const QString &expected : steps) {
        tap(keyboard->fNumPad, back);
        EXPECT_EQ(shown(), expected);
    }
}

TEST_F(Keyboard, NumberAndLetterPadsTypeTheirKeys)
{
    tapJamo(QStringLiteral("ㅎㅏ"));
    // A digit ends the open syllable 하, and "00" is one key that types two characters.
    tap(keyboard->fNumPad, QStringLiteral("00"));
    tap(keyboard->fNumPad, QStringLiteral("7"));
    EXPECT_EQ(shown(), QStringLiteral("하007"));
    QTest::mouseClick(keyboard->btnAlphaU, Qt::LeftButton);
    EXPECT_TRUE(keyboard->fAlphaUPad->isVisible());
    EXPECT_FALSE(keyboard->fHanCPad->isVisible());
    tap(keyboard->fAlphaUPad, QStringLiteral("K"));
    QTest::mouseClick(keyboard->btnAlphaL, Qt::LeftButton);
    tap(keyboard->fAlphaLPad, QStringLiteral("m"));
    QTest::mouseClick(keyboard->btnSpace, Qt::LeftButton);
    EXPECT_EQ(shown(), QStringLiteral("하007Km "));
    EXPECT_TRUE(keyboard->edInputText->hasFocus());
}

TEST_F(Keyboard, ReleaseOverAKeyAfterAPressElsewhereTypesIt)
{
    TVoButton *key = keyboard->fNumPad->Key(QStringLiteral("5"));
    // Both mouse events go to pTop, as Qt sends a release to the widget that took the press, so
    // the key's centre is converted into pTop's coordinates. The key itself receives neither
    // event.
    const QPoint over = keyboard->pTop->mapFromGlobal(key->mapToGlobal(key->rect().center()));
    QTest::mousePress(keyboard->pTop, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(keyboard->pTop, Qt::LeftButton, {}, over);
    EXPECT_EQ(shown(), QStringLiteral("5"));
}

TEST_F(Keyboard, HotKeyTabShowsItsEightSlots)
{
    // Each slot gets a text with its own number, so a wrong slot shows up by name. Slot 21 is left
    // empty for the last click.
    for (int slot = 0; slot < 32; ++slot)
        gHotKeyList[slot] = slot == 21 ? QString() : QStringLiteral("문구%1").arg(slot);
    QTest::mouseClick(keyboard->btnTab3, Qt::LeftButton);
    for (int n = 1; n <= 8; ++n) {
        auto *key = keyboard->fHotKeyPad->findChild<TVoButton *>(QStringLiteral("btnHotKey%1").arg(n, 2, 10, QLatin1Char('0')));
        // Tabs count from 1 and hold eight slots each, so tab 3 covers (3 - 1) * 8 = 16 for n = 1
        // up to 23 for n = 8.
        const int slot = (3 - 1) * 8 + n - 1;
        EXPECT_EQ(key->UpCaption(), gHotKeyList[slot]) << n;
    }
    QTest::mouseClick(keyboard->fHotKeyPad->Keys().at(4), Qt::LeftButton); // slot 20
    QTest::mouseClick(keyboard->fHotKeyPad->Keys().at(5), Qt::LeftButton); // slot 21 is empty
    // The key at position 4 is slot 16 + 4 = 20 and types its text. The empty slot 21 beside it
    // must add nothing.
    EXPECT_EQ(shown(), QStringLiteral("문구20"));
    EXPECT_TRUE(keyboard->edInputText->hasFocus());
}

TEST_F(Keyboard, SpecialPadMakesTheFormTallerAndMovesTheNumberPad)
{
    // Taken before the special pad opens, since leaving that pad has to restore both values
    // exactly.
    const int normalHeight = keyboard->height();
    const int numLeft = keyboard->fNumPad->x();
    QTest::mouseClick(keyboard->btnSpecial, Qt::LeftButton);
    EXPECT_TRUE(keyboard->fSpecialPad->isVisible());
    EXPECT_GT(keyboard->height(), normalHeight);
    // The number pad moves to the right of the special pad, with a gap of half a key.
    EXPECT_EQ(keyboard->fNumPad->x(), keyboard->fSpecialPad->x() + keyboard->fSpecialPad->width() + keyboard->fSpecialPad->Keys().first()->width() / 2);
    QTest::mouseClick(keyboard->fSpecialPad->Key(QStringLiteral("★")), Qt::LeftButton);
    EXPECT_EQ(shown(), QStringLiteral("★"));
    QTest::mouseClick(keyboard->btnAlphaL, Qt::LeftButton);
    EXPECT_EQ(keyboard->fNumPad->x(), numLeft);
    EXPECT_EQ(keyboard->height(), normalHeight);
}

TEST_F(Keyboard, CloseGlyphCancels)
{
    // Leaves an unfinished letter in the composer, so the close glyph has to cancel even in the
    // middle of a syllable.
    tapJamo(QStringLiteral("ㄱ"));
    QTest::mouseClick(keyboard->btnSysClose, Qt::LeftButton);
    EXPECT_EQ(finished, mrCancel);
}

TEST(NumberKeyboard, AcceptsOnlyDigitsThePointAndFewControlCharacters)
{
    // Control characters are given by code, for instance 8 for backspace, 9 for tab and 13 for
    // return. 0x3131 is the letter ㄱ. The message prints the code, as many of these have no
    // visible form.
    const struct { char16_t c; bool allowed; } cases[] = {
        {'0', true}, {'9', true}, {'.', true}, {8, true}, {9, true}, {13, true}, {25, true}, {27, true},
        {22, false}, {'a', false}, {'-', false}, {',', false}, {0x3131, false}, {0xFF, false}};
    for (const auto &c : cases)
        EXPECT_EQ(TfNumberKeyboard::CharAllowed(QChar(c.c)), c.allowed) << int(c.c);
}

TEST(NumberKeyboard, HardwareLettersNeverReachTheEditAndEnterAccepts)
{
    InitParams();
    QPointer<TfNumberKeyboard> dialog = new TfNumberKeyboard;
    dialog->SetCaption(QStringLiteral("금액입력"));
    dialog->SetData(QStringLiteral("1"));
    dialog->show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
    // Puts the cursor behind the "1" without a selection, so the typed keys are appended and do
    // not replace it.
    dialog->edInput->end(false);
    // Only 2, the point and 5 get through, which makes "12.5" with the "1" already there.
    QTest::keyClicks(dialog->edInput, QStringLiteral("2a.b5"));
    TypeText(dialog->edInput, QStringLiteral("한"));
    // A key's text of several characters and the Korean input mode's commit: every character counts.
    TypeKey(dialog->edInput, Qt::Key_unknown, QStringLiteral("3가"));
    // An input method delivers its text by this event and not by key presses, so it is a separate
    // way into the edit that has to be closed too.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("나"));
    QApplication::sendEvent(dialog->edInput, &commit);
    EXPECT_FALSE(dialog->edInput->testAttribute(Qt::WA_InputMethodEnabled));
    // The "3" of "3가" is missing as well: one forbidden character rejects the whole text of a key.
    EXPECT_EQ(dialog->Text(), QStringLiteral("12.5"));
    TVoButton *zeros = dialog->fNumPad->Key(QStringLiteral("00"));
    // "00" makes "12.500" and the back key takes one character off again, leaving "12.50".
    QTest::mouseClick(zeros, Qt::LeftButton);
    QTest::mouseClick(dialog->fNumPad->Key(QString(QChar(kGlyphBack))), Qt::LeftButton);
    EXPECT_EQ(dialog->Text(), QStringLiteral("12.50"));
    EXPECT_TRUE(dialog->edInput->hasFocus());
    SaveWidgetPng(dialog, QStringLiteral("number_keyboard"));
    int result = -1;
    QString text;
    QObject::connect(dialog.data(), &QDialog::finished, [&](int r) { result = r; text = dialog->Text(); });
    QTest::keyClick(dialog->edInput, Qt::Key_Return);
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(text, QStringLiteral("12.50"));
}
