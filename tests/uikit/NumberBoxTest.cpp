// A number box takes digits only, whichever way text comes: keys with any modifier or of several
// characters, an input method's commit, a paste, the X selection or a drop.
#include "uikit/uNumberBox.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

struct Box
{
    QWidget window;
    QLineEdit *edit = new QLineEdit(&window);

    explicit Box(int maxLength, bool decimals = false)
    {
        edit->setMaxLength(maxLength);
        MakeNumberBox(edit, QString(), decimals);
        edit->setGeometry(5, 5, 200, 30);
        window.resize(220, 40);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
    }
    // What the box holds after its text is set and the clipboard's text is pasted at its end.
    QString paste(const QString &before, const QString &clipboard)
    {
        edit->setText(before);
        edit->end(false);
        QGuiApplication::clipboard()->setText(clipboard);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        return edit->text();
    }
};

// A key brings its text into a line edit with any modifier but Ctrl (Alt, Meta, AltGr as Ctrl+Alt)
// and whole, however many characters a compose key or a character beyond the BMP made it: the box
// takes it as it takes a paste.
TEST(NumberBox, AKeyBringsDigitsOnlyWhateverItsModifiersOrItsLength)
{
    struct Case
    {
        const char *what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *text, *before, *after;
        bool decimals;
    } cases[] = {
        {"Alt", Qt::Key_A, Qt::AltModifier, "a", "12", "12", false},
        {"Meta", Qt::Key_E, Qt::MetaModifier, "e", "12", "12", false},
        {"AltGr", Qt::Key_E, Qt::ControlModifier | Qt::AltModifier, "€", "12", "12", false},
        {"Alt+Shift", Qt::Key_A, Qt::AltModifier | Qt::ShiftModifier, "A", "12", "12", false},
        {"a digit with Alt replaces the lone 0", Qt::Key_5, Qt::AltModifier, "5", "0", "5", false},
        {"a second point with Alt", Qt::Key_Period, Qt::AltModifier, ".", "1.5", "1.5", true},
        {"a compose result", Qt::Key_unknown, Qt::NoModifier, "가나", "12", "12", false},
        {"digits and a letter", Qt::Key_unknown, Qt::NoModifier, "1e3", "12", "12", false},
        {"beyond the BMP", Qt::Key_unknown, Qt::NoModifier, "\xF0\x9F\x98\x80", "12", "12", false},
        {"digits that do not fit", Qt::Key_unknown, Qt::NoModifier, "56", "1234", "1234", false},
        {"digits replacing the lone 0", Qt::Key_unknown, Qt::NoModifier, "34", "0", "34", false},
    };
    Box box(5);
    Box rateBox(5, true);
    for (const Case &c : cases) {
        Box &b = c.decimals ? rateBox : box;
        b.edit->setText(QString::fromUtf8(c.before));
        b.edit->end(false);
        QTest::sendKeyEvent(QTest::Click, b.edit, c.key, QString::fromUtf8(c.text), c.modifiers);
        EXPECT_EQ(b.edit->text(), QString::fromUtf8(c.after)) << c.what;
    }
}

// The Korean input mode is off in the box; a commit an input method sends all the same goes in
// only as digits that fit.
TEST(NumberBox, AnInputMethodsCommitGoesInOnlyAsDigits)
{
    Box box(5);
    EXPECT_FALSE(box.edit->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_TRUE(box.edit->inputMethodHints() & Qt::ImhDigitsOnly);
    struct Case
    {
        const char *commit, *before, *after;
    } cases[] = {
        {"가", "12", "12"},
        {"가나", "12", "12"},
        {"e3", "12", "12"},
        {"3", "0", "3"},     // the lone 0 replaced, as by a key
        {"345", "123", "123"}, // one digit too many for five
        {"45", "123", "12345"},
    };
    for (const Case &c : cases) {
        box.edit->setText(QString::fromUtf8(c.before));
        box.edit->end(false);
        QInputMethodEvent event;
        event.setCommitString(QString::fromUtf8(c.commit));
        QApplication::sendEvent(box.edit, &event);
        EXPECT_EQ(box.edit->text(), QString::fromUtf8(c.after)) << c.before << " + " << c.commit;
    }
}

TEST(NumberBox, APasteGoesInOnlyWhenAllOfItIsDigitsThatFit)
{
    struct Case
    {
        const char *before, *clipboard, *after;
        bool decimals;
    } cases[] = {
        {"12", "34", "1234", false},
        {"0", "75", "75", false},        // the lone 0 is replaced, as a typed digit replaces it
        {"12", "-9999", "12", false},    // a sign is no digit
        {"12", "inf", "12", false},
        {"12", "1e300", "12", false},
        {"12", " 3", "12", false},
        {"12", "3456", "12", false},     // one digit too many for five
        {"12", "345", "12345", false},
        {"1", "2.5", "12.5", true},      // a rate's one point
        {"1.5", "2.5", "1.5", true},     // never a second
        {"1", "2.5", "1", false},
    };
    Box box(5);
    Box rateBox(5, true);
    for (const Case &c : cases) {
        Box &b = c.decimals ? rateBox : box;
        EXPECT_EQ(b.paste(QString::fromUtf8(c.before), QString::fromUtf8(c.clipboard)), QString::fromUtf8(c.after))
            << c.before << " + " << c.clipboard;
    }
}

TEST(NumberBox, NeitherTheMenuTheMiddleButtonNorADropBringsTextIn)
{
    Box box(9);
    box.edit->setText(QStringLiteral("12"));
    EXPECT_EQ(box.edit->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_FALSE(box.edit->acceptDrops());
    ASSERT_TRUE(QGuiApplication::clipboard()->supportsSelection());
    QGuiApplication::clipboard()->setText(QStringLiteral("345"), QClipboard::Selection);
    QTest::mouseClick(box.edit, Qt::MiddleButton, {}, QPoint(100, 15));
    EXPECT_EQ(box.edit->text(), "12");
}

} // namespace
