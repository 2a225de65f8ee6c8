// The quantity input and the tag number and colour dialog, opened over the main window as a
// garment line opens them.
#include "ReceptionDialogSession.h"

#include "foundation/uParams.h"
#include "orders/reception/uGoodCountInputKeyboard.h"
#include "orders/reception/uTagSetting.h"
#include "tables/master/uTagColorTable.h"
#include "uikit/uKeyPad.h"
#include "uikit/uVoButton.h"

#include <QLineEdit>
#include <QWindow>

namespace {

// Adds two lookups to the session fixture: the pad button that carries a given caption, and a
// point of a widget in the coordinates of its top-level window.
class CountAndTag : public ReceptionDialogSession
{
protected:
    static TVoButton *key(TfKeyPad *pad, const QString &caption) { return pad->Key(caption); }
    // Mouse events sent to a QWindow need window coordinates, so the point is mapped up from the
    // widget. A negative x, as in the default, stands for the widget's centre.
    static QPoint inWindow(QWidget *widget, const QPoint &at = QPoint(-1, -1))
    {
        return widget->mapTo(widget->window(), at.x() < 0 ? widget->rect().center() : at);
    }
};

} // namespace

TEST_F(CountAndTag, TypedQuantityAndTheTwoMeaningsOfTheNumber)
{
    // The dialog's answers come back through these two, so they start at -1, a value that no
    // confirmed input below returns.
    int count = -1, tagDiv = -1;
    // The callback has to be handed over before the dialog opens, because the Show call returns
    // only once the dialog has closed. An ASSERT inside it leaves just the lambda, not the test.
    WhenModalShows([](QWidget *modal) {
        auto *dialog = qobject_cast<TfGoodCountInputKeyboard *>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), "fGoodCountInputKeyboard");
        EXPECT_EQ(dialog->edInput->text(), "1");
        // The typed 3 replaces the "1" the box opened with: the count below is 3, not 13.
        QTest::keyClicks(dialog->edInput, QStringLiteral("3"));
        Shot(QStringLiteral("good_count_input"));
        QTest::keyClick(dialog->edInput, Qt::Key_Return);
    });
    ASSERT_EQ(ShowGoodCountInput(QStringLiteral("1"), count, tagDiv), mrOk);
    EXPECT_EQ(count, 3);
    // Confirming with Return gives tagDiv 0. The same box confirmed with btnRepeatAdd gives 1
    // further down, so callers must read tagDiv before they use count.
    EXPECT_EQ(tagDiv, 0);

    WhenModalShows([](QWidget *modal) {
        auto *dialog = qobject_cast<TfGoodCountInputKeyboard *>(modal);
        ASSERT_NE(dialog, nullptr);
        // The box drops a, b and the minus but keeps the point, which leaves "2.5". That is not a
        // whole number, so GetInputData falls back to 0, and the dialog still closes with mrOk and
        // count 0.
        QTest::keyClicks(dialog->edInput, QStringLiteral("a2b.5-"));
        EXPECT_EQ(dialog->edInput->text(), "2.5") << "letters are dropped";
        EXPECT_EQ(dialog->GetInputData(), 0) << "no whole number";
        Click(dialog->btnRepeatAdd);
    });
    ASSERT_EQ(ShowGoodCountInput(QStringLiteral("1"), count, tagDiv), mrOk);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(tagDiv, 1);

    // Both go back to -1 so that a value written by the cancelled dialog would show. The 7 is
    // typed first to give it something to hand over.
    count = tagDiv = -1;
    WhenModalShows([](QWidget *modal) {
        auto *dialog = qobject_cast<TfGoodCountInputKeyboard *>(modal);
        ASSERT_NE(dialog, nullptr);
        QTest::keyClicks(dialog->edInput, QStringLiteral("7"));
        Click(dialog->btnSysClose);
    });
    EXPECT_EQ(ShowGoodCountInput(QStringLiteral("1"), count, tagDiv), mrCancel);
    EXPECT_EQ(count, -1) << "the caller changes nothing";
}

TEST_F(CountAndTag, PadKeysTypeOnlyOnAReleaseOverThemAfterAPress)
{
    int count = -1, tagDiv = -1;
    WhenModalShows([](QWidget *modal) {
        auto *dialog = qobject_cast<TfGoodCountInputKeyboard *>(modal);
        ASSERT_NE(dialog, nullptr);
        // Sending the events to the window lets Qt find the widget under the point and keep the
        // mouse grab from press to release, which a drag between widgets depends on.
        QWindow *window = dialog->windowHandle();
        // The box opens with "1" and this key leaves it empty, so the next keys start from
        // nothing: "1" and then "00" make "100".
        Click(key(dialog->fNumPad, QString(QChar(0xF060))));
        EXPECT_TRUE(dialog->edInput->text().isEmpty());
        Click(key(dialog->fNumPad, QStringLiteral("1")));
        Click(key(dialog->fNumPad, QStringLiteral("00")));
        EXPECT_EQ(dialog->edInput->text(), "100");
        EXPECT_EQ(dialog->focusWidget(), dialog->edInput) << "the box keeps the focus";

        // pressed on a key, dragged off the pad and released: nothing
        QTest::mousePress(window, Qt::LeftButton, {}, inWindow(key(dialog->fNumPad, QStringLiteral("5"))));
        // The release point lies over the edit box, outside the key that took the press, so the 5
        // must not be typed.
        QTest::mouseMove(window, inWindow(dialog->edInput));
        QTest::mouseRelease(window, Qt::LeftButton, {}, inWindow(dialog->edInput));
        EXPECT_EQ(dialog->edInput->text(), "100");
        // pressed beside the pad and released over a key: that key
        QTest::mousePress(window, Qt::LeftButton, {}, inWindow(dialog->pClient, QPoint(2, 2)));
        QTest::mouseMove(window, inWindow(key(dialog->fNumPad, QStringLiteral("7"))));
        QTest::mouseRelease(window, Qt::LeftButton, {}, inWindow(key(dialog->fNumPad, QStringLiteral("7"))));
        // The 7 is appended to "100", and btnCountChange then returns the whole box as count 1007
        // with tagDiv 0.
        EXPECT_EQ(dialog->edInput->text(), "1007");
        Click(dialog->btnCountChange);
    });
    ASSERT_EQ(ShowGoodCountInput(QStringLiteral("4"), count, tagDiv), mrOk);
    EXPECT_EQ(count, 1007);
    EXPECT_EQ(tagDiv, 0);
}

TEST_F(CountAndTag, TagNumbersAreCutAndNormalisedByTheShopsTagKind)
{
    // kind goes into gSystemConfig.TagDiv, shown is the box's text while the dialog is open, and
    // returned is the TagNo handed back after Return.
    struct Case
    {
        int kind;
        const char *typed, *shown, *returned;
    };
    // Kind 1 cuts the input at four digits. Kind 0 pads with zeros to five, 42 to 00042. Kind 2
    // leaves 07123 alone, but 12345 and 00123 get 01 for their first two digits, and an empty box
    // gives 01000. Kind 3 drops the letter and the point from 12a.34567 and keeps six digits,
    // 123456.
    const Case cases[] = {{1, "12345", "1234", "1234"},   {0, "42", "42", "00042"},      {2, "12345", "12345", "01345"},
                          {2, "07123", "07123", "07123"}, {2, "00123", "00123", "01123"}, {3, "12a.34567", "123456", "123456"},
                          {2, "", "", "01000"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // The kind is global state, so it is set before each dialog opens.
        gSystemConfig.TagDiv = c.kind;
        // The last field is false here and btnNotUse is hidden; the palette test passes true and
        // finds it visible.
        TTagValues values{QStringLiteral("99"), QStringLiteral("FFFFFF"), false};
        WhenModalShows([&](QWidget *modal) {
            auto *dialog = qobject_cast<TfTagSetting *>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_FALSE(dialog->btnNotUse->isVisible());
            // The box opens with the 99 handed in. It is emptied explicitly because the last case
            // types nothing, and the 99 would otherwise remain.
            dialog->edTagNumber->selectAll();
            QTest::keyClick(dialog->edTagNumber, Qt::Key_Backspace);
            QTest::keyClicks(dialog->edTagNumber, QString::fromLatin1(c.typed));
            EXPECT_EQ(dialog->edTagNumber->text(), c.shown) << c.kind;
            QTest::keyClick(dialog->edTagNumber, Qt::Key_Return);
        });
        ASSERT_EQ(ShowTagSetting(values), mrOk);
        EXPECT_EQ(values.TagNo, c.returned) << c.kind;
    }
}

TEST_F(CountAndTag, PaletteSwatchNoTagAndCancel)
{
    // The tag kind is set here too, since the result relies on it: kind 0 pads the typed 800 to
    // 00800.
    gSystemConfig.TagDiv = 0;
    const TDBHashMapList colours = TTagColorTable::Select(*db);
    ASSERT_GE(colours.size(), 3);
    // The table keeps the colour as hexadecimal text, so it is parsed with base 16 before it is
    // compared with a button's numeric colour.
    const QString third = colours.at(2).GetString("Color");

    TTagValues values{QStringLiteral("사용안함"), QStringLiteral("FFFFFF"), true};
    WhenModalShows([&](QWidget *modal) {
        auto *dialog = qobject_cast<TfTagSetting *>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "택번호변경");
        EXPECT_TRUE(dialog->edTagNumber->text().isEmpty()) << "no tag shows an empty box";
        EXPECT_TRUE(dialog->btnNotUse->isVisible());
        EXPECT_EQ(dialog->btnColor.at(2)->UpColor(), third.toUInt(nullptr, 16));
        Click(dialog->btnColor.at(2));
        EXPECT_EQ(dialog->SwatchColor(), third.toUInt(nullptr, 16));
        EXPECT_EQ(dialog->GetTagColor(), "FFFFFF") << "the colour goes back only with 확인";
        Click(key(dialog->fNumPad, QStringLiteral("8")));
        Click(key(dialog->fNumPad, QStringLiteral("00")));
        EXPECT_EQ(dialog->edTagNumber->text(), "800");
        Shot(QStringLiteral("tag_setting"));
        Click(dialog->btnOk);
    });
    ASSERT_EQ(ShowTagSetting(values), mrOk);
    EXPECT_EQ(values.TagNo, "00800");
    // The colour is returned as upper-case hexadecimal text, whatever the case in the table.
    EXPECT_EQ(values.TagColor, third.toUpper());

    values = TTagValues{QStringLiteral("12345"), QStringLiteral("0000FF"), true};
    WhenModalShows([](QWidget *modal) { Click(qobject_cast<TfTagSetting *>(modal)->btnNotUse); });
    // Only the result mrNo tells the caller that no tag is wanted; TagNo still holds 12345.
    EXPECT_EQ(ShowTagSetting(values), mrNo);
    EXPECT_EQ(values.TagNo, "12345") << "the number stays as handed in";

    // Escape and both close buttons must cancel alike. The typed 9 is a pending change that must
    // not reach values, which therefore serves all three rounds without being reset.
    for (const char *way : {"esc", "glyph", "button"}) {
        SCOPED_TRACE(way);
        WhenModalShows([way](QWidget *modal) {
            auto *dialog = qobject_cast<TfTagSetting *>(modal);
            QTest::keyClicks(dialog->edTagNumber, QStringLiteral("9"));
            if (QLatin1String(way) == QLatin1String("esc"))
                QTest::keyClick(dialog->edTagNumber, Qt::Key_Escape);
            else
                Click(QLatin1String(way) == QLatin1String("glyph") ? dialog->btnSysClose : dialog->btnClose);
        });
        EXPECT_EQ(ShowTagSetting(values), mrCancel);
        EXPECT_EQ(values.TagNo, "12345");
        EXPECT_EQ(values.TagColor, "0000FF");
    }
}
