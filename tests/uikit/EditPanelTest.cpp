/*
 * Checks how a bordered panel shares focus and clicks with the editor, label and button inside it.
 * A click on the label ends in the editor and raises OnClick, a click on the button raises
 * OnEditButtonClick, and the border colour shows whether the focus is within. Each test builds a
 * fresh Field, whose handlers log into events.
 */
#include "uikit/uVoButton.h"
#include "uikit/uVoEditPanel.h"
#include "uikit/uVoStaticText.h"

#include <QLineEdit>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

struct Field
{
    QWidget window;
    TVoEditPanel *panel = new TVoEditPanel(&window);
    TVoStaticText *label = new TVoStaticText(panel, QStringLiteral("이름"));
    QLineEdit *edit = new QLineEdit(panel);
    TVoButton *button = new TVoButton(panel, QStringLiteral("K"));
    QStringList events;

    Field()
    {
        panel->setGeometry(0, 0, 300, 40);
        label->move(2, 2);
        edit->setGeometry(60, 5, 180, 30);
        button->setGeometry(250, 5, 30, 30);
        panel->SetFocusBorderColor(0x5A5AFF);
        panel->SetNormalBorderColor(0xC9C9C9);
        panel->OnClick = [this](TVoEditPanel *) { events << "click"; };
        panel->OnEditButtonClick = [this](TVoEditPanel *, QObject *child) {
            events << (child == button ? "button" : "other");
        };
        window.resize(320, 60);
        window.show();
        window.activateWindow();
        // hasFocus() is true only in the active window, so the focus tests depend on this wait.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        panel->ResizeWindow();
    }
};

} // namespace

TEST(EditPanel, ClickOnItsLabelFocusesTheEditorAndFiresOnClick)
{
    Field f;
    QTest::mouseClick(f.label, Qt::LeftButton);
    EXPECT_TRUE(f.edit->hasFocus());
    EXPECT_EQ(f.events, QStringList({"click"}));
    EXPECT_EQ(f.panel->CurrentBorderColor(), TColor(0x5A5AFF));
}

TEST(EditPanel, ClickOnItsButtonIsAnEditButtonEvent)
{
    Field f;
    QTest::mouseClick(f.button, Qt::LeftButton);
    EXPECT_EQ(f.events, QStringList({"button"}));
}

TEST(EditPanel, DisabledEditorLeavesTheFocusOnThePanel)
{
    Field f;
    // Qt gives a disabled widget no focus, so SetFocus falls back to the panel, which still counts
    // as focus inside.
    f.edit->setEnabled(false);
    f.panel->SetFocus();
    EXPECT_TRUE(f.panel->hasFocus());
    EXPECT_TRUE(f.panel->FocusInside());
    EXPECT_EQ(f.panel->CurrentBorderColor(), TColor(0x5A5AFF));
}

TEST(EditPanel, NormalWidthShowsAtOnceFocusColourOnlyAtTheNextEntry)
{
    Field f;
    f.panel->SetFocus();
    f.panel->SetNormalBorderWidth(3);
    EXPECT_EQ(f.panel->CurrentBorderWidth(), 3);
    // Stored, not shown: the border keeps the colour it took when focus came in, until focus
    // leaves and returns.
    f.panel->SetFocusBorderColor(0x00FF00);
    EXPECT_EQ(f.panel->CurrentBorderColor(), TColor(0x5A5AFF));
    f.edit->clearFocus();
    EXPECT_EQ(f.panel->CurrentBorderColor(), TColor(0xC9C9C9));
    f.panel->SetFocus();
    EXPECT_EQ(f.panel->CurrentBorderColor(), TColor(0x00FF00));
}
