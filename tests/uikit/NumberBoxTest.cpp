// A number box takes digits only, whichever way text comes: keys, a paste, the X selection or a drop.
#include "uikit/uNumberBox.h"

#include <QApplication>
#include <QClipboard>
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
