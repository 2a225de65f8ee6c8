#pragma once

// What the event editor's touch tests share: the session with its recording presenter, the event
// screen opened from the menu on the editor's tab with its goods tree loaded, the period picked on
// the calendar the start date opens, and a node of the goods tree ticked as the clerk ticks it.
#include "RecordingPresenter.h"
#include "WaitFor.h"
#include "gui/FieldTouch.h"

#include "events/uEvent01.h"
#include "events/uEventRegisterFrame.h"
#include "foundation/uClock.h"
#include "uikit/uCalendar02.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <memory>

class EventTouchSession : public FieldTouchPresenterSession
{
protected:
    static QString Today(int days = 0) { return ClockToday().addDays(days).toString(QStringLiteral("yyyy-MM-dd")); }

    // "이벤트관리" from the menu, its editor's tab touched once the goods tree is loaded.
    void OpenEditor(TfEvent01 *&screen)
    {
        screen = OpenScreen<TfEvent01>({QStringLiteral("이벤트관리")}, QStringLiteral("fEvent01"));
        ASSERT_NE(screen, nullptr);
        TfrmEventRegister *editor = screen->frmEventRegister;
        ASSERT_TRUE(WaitFor([editor] { return editor->cxTreeList1->topLevelItemCount() == 1; }, 10000));
        QTabBar *tabs = screen->cxPageControl1->tabBar();
        Click(tabs, tabs->tabRect(1).center());
        ASSERT_TRUE(WaitFor([screen] { return screen->cxPageControl1->currentIndex() == 1; }, 10000));
    }
    // The period from today to `days` on, picked on the calendar a touch on the start date opens.
    static void PickPeriod(TfrmEventRegister *editor, int days)
    {
        bool dated = false;
        WhenModalShows(QStringLiteral("fCalendar02"), [&dated, days](QWidget *modal) {
            auto *calendar = qobject_cast<TfCalendar02 *>(modal);
            ASSERT_NE(calendar, nullptr);
            calendar->SetData(Today(), Today(days));
            Click(calendar->btnOk);
            dated = true;
        });
        Click(editor->edFrDate);
        ASSERT_TRUE(WaitFor([&] { return dated && editor->edToDate->text() == Today(days); }, 10000));
    }
    // A node of the goods tree ticked as the clerk ticks it: the row touched, the space bar pressed.
    static void Tick(QTreeWidget *tree, QTreeWidgetItem *node)
    {
        tree->scrollToItem(node);
        Click(tree->viewport(), tree->visualItemRect(node).center());
        tree->setFocus();
        QTest::keyClick(tree->viewport(), Qt::Key_Space);
    }

    // The editor opened, the event named "봄 세일" on the keyboard of its glyph, the coming week
    // picked and the goods of the first group ticked; their number in `goods`.
    void OpenEditorWithGoods(TfEvent01 *&screen, int &goods)
    {
        ASSERT_NO_FATAL_FAILURE(OpenEditor(screen));
        TfrmEventRegister *editor = screen->frmEventRegister;
        ASSERT_NO_FATAL_FAILURE(TapFieldKeyboard(editor->btnKeyboard, kKeyboard,
                                                 [](QWidget *k) { TypeOnKeyboard(k, QStringLiteral("ㅂㅗㅁ ㅅㅔㅇㅣㄹ"), QString()); }));
        EXPECT_EQ(editor->edEventName->text(), "봄 세일");
        ASSERT_NO_FATAL_FAILURE(PickPeriod(editor, 7));
        QTreeWidgetItem *group = editor->cxTreeList1->topLevelItem(0)->child(0);
        ASSERT_NE(group, nullptr);
        Tick(editor->cxTreeList1, group);
        goods = group->childCount();
        ASSERT_TRUE(WaitFor([&] { return goods > 0 && editor->model->Count() == goods; }, 10000));
    }

};
