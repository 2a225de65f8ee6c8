// The event screen and the colour, pattern and brand screen as a clerk meets them: opened from
// the menus of the real main window after a typed login, an event made on the screen priced by
// the reception, ended, restarted and deleted with its rows, journal and the main window's count.
#include "../customers/CustomerSession.h"
#include "WorkbookPart.h"
#include "gui/GridChecks.h"
#include "gui/Screenshot.h"

#include "events/uColorBrandSetting.h"
#include "events/uEvent01.h"
#include "events/uEventData.h"
#include "events/uEventListFrame.h"
#include "events/uEventRegisterFrame.h"
#include "foundation/uClock.h"
#include "foundation/uSyncDataTable.h"
#include "goods/uBrandSettingFrame.h"
#include "goods/uColorSettingFrame.h"
#include "goods/uEditListGrid.h"
#include "orders/reception/uCustomerFrame01.h"
#include "orders/reception/uGoodsPanel.h"
#include "orders/reception/uLaundryRegisterFrame.h"
#include "orders/reception/uReceptionModel.h"
#include "routines/uFunctionCharge.h"
#include "shell/uMain.h"
#include "shell/uMainMenu.h"
#include "shell/uMenuTile.h"
#include "shell/uCustomerSearchBox.h"
#include "uikit/uCalendar02.h"
#include "uikit/uChildForms.h"
#include "uikit/uVoPngButton.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTabBar>
#include <QScrollBar>
#include <QTreeWidget>

#include <limits>

using namespace EventData;

// Works the event screen and the colour and brand screen with clicks and keys in the running main
// window, then compares the widgets, the shop's database rows and the journal in Tb_SyncData. The
// helpers open screens, check goods in the tree, pick dates and open a customer's reception, and
// the tests chain them. Message boxes are modal, so AnswerInTurn gets its answers before the click
// that raises the box. The texts shown gather in said, which is cleared before a later box is
// awaited. Results that arrive through the event loop are awaited with WaitFor before they are
// checked.
class EventScreens : public CustomerSession
{
protected:
    static QString Shot(const QString &name) { return Screenshot(ScreenSizeFolder(QStringLiteral("events")), name); }
    // Counts from ClockToday and writes the date in the form the editor's date boxes hold, so the
    // result can be set in them or compared with them directly. Month ends need no care: on the
    // last day of a month, Today(1) is the first of the next.
    static QString Today(int days = 0) { return ClockToday().addDays(days).toString(QStringLiteral("yyyy-MM-dd")); }
    // An event running from yesterday to five days on.
    static TEventHeader WeekEvent(const QString &name)
    {
        // Fields not set here keep the defaults of TEventHeader. Starting a day back and ending
        // five days on keeps today well inside the period, so the event counts as running
        // whichever way the end days are treated.
        TEventHeader h;
        h.Name = name;
        h.Start_Date = Today(-1);
        h.End_Date = Today(5);
        return h;
    }
    // Reads the number on panel 8 of the main menu, which the tests expect to equal the number of
    // running events. It may change later than the message of the save, so the tests read it
    // inside WaitFor.
    static int EventBadge() { return fMain->frmMainMenu->GetMainPanel(8)->BadgeCount(); }
    // Counts over the whole journal, not since some moment. A test that has already caused entries
    // of the same kind has to take the count beforehand and compare the difference, as the restart
    // test does.
    static qint64 Journal(const QString &div, const QString &job)
    {
        return Scalar(QStringLiteral("Select Count(*) From Tb_SyncData Where Table_Div = :d And Job_Code = :j"), {{"d", div}, {"j", job}});
    }

    TfEvent01 *OpenEvents()
    {
        OpenFromMenu({QStringLiteral("이벤트관리")});
        EXPECT_TRUE(WaitFor([] { return ShownScreen(QStringLiteral("fEvent01")) != nullptr; }, 10000));
        ExpectScreenFillsTheArea(QStringLiteral("fEvent01"));
        auto *screen = Screen<TfEvent01>(QStringLiteral("fEvent01"));
        // The groups hang under the tree's one root, so waiting for it keeps a test from looking
        // up a group before the goods are listed.
        EXPECT_TRUE(screen && WaitFor([&] { return screen->frmEventRegister->cxTreeList1->topLevelItemCount() == 1; }, 10000));
        return screen;
    }
    // The editor's tab with the goods of one group checked as the clerk checks them, once its
    // price grid lists them; goods is the group's count.
    TfrmEventRegister *EditorWithGroup(const QString &groupName, int &goods)
    {
        // Set before anything can fail, so an early return leaves a defined count. The checks in
        // this function are EXPECTs because an ASSERT can only stand in a function returning void;
        // callers therefore have to test the pointer for null.
        goods = 0;
        TfEvent01 *screen = OpenEvents();
        if (!screen)
            return nullptr;
        ClickTab(screen->cxPageControl1, 1);
        TfrmEventRegister *editor = screen->frmEventRegister;
        QTreeWidgetItem *group = GroupNode(editor->cxTreeList1, groupName);
        EXPECT_NE(group, nullptr) << groupName.toStdString();
        if (!group)
            return nullptr;
        CheckNode(editor->cxTreeList1, group);
        goods = group->childCount();
        EXPECT_TRUE(WaitFor([&] { return editor->model->Count() == goods; }, 10000)) << "the price grid lists the group's goods";
        return editor;
    }
    // The event's rate typed as the clerk does: a tap on the rate box, its text selected, the digits.
    static void TypeRate(TfrmEventRegister *editor, const QString &digits)
    {
        editor->edDiscountRate->selectAll();
        Click(editor->edDiscountRate);
        // The click places the cursor and so drops the earlier selection. Selecting again makes
        // the first digit replace the old rate; otherwise 30 typed behind an old 10 would read
        // 1030.
        editor->edDiscountRate->selectAll();
        QTest::keyClicks(editor->edDiscountRate, digits);
    }
    static void ClickTab(QTabWidget *pages, int tab)
    {
        Click(pages->tabBar(), pages->tabBar()->tabRect(tab).center());
        // A failed ASSERT leaves only this helper. The test is marked as failed, but its following
        // lines still run unless the call is wrapped in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(WaitFor([&] { return pages->currentIndex() == tab; }, 10000));
    }
    // Checks a node of the goods tree as the clerk does: the row chosen, the space bar pressed.
    static void CheckNode(QTreeWidget *tree, QTreeWidgetItem *node)
    {
        // visualItemRect is measured in the viewport and is of no use for a row outside it, so the
        // row is scrolled into view before its centre is clicked.
        tree->scrollToItem(node);
        Click(tree->viewport(), tree->visualItemRect(node).center());
        tree->setFocus();
        // The space bar toggles the check of the current row. Calling this helper twice on one
        // node therefore takes the check off and sets it again, which the sorting test relies on.
        QTest::keyClick(tree->viewport(), Qt::Key_Space);
    }
    // Gives the event the coming week: the calendar the start date opens, today to a week on, "확인".
    static void PickTheComingWeek(TfrmEventRegister *editor)
    {
        // Becomes true only at the end of the handler. If the modal window is not the calendar,
        // the ASSERT in the handler leaves just the lambda, the flag stays false and the wait
        // below fails, even if the end date happened to hold the right text already.
        bool dated = false;
        WhenModalShows(QStringLiteral("fCalendar02"), [&](QWidget *modal) {
            auto *calendar = qobject_cast<TfCalendar02 *>(modal);
            ASSERT_NE(calendar, nullptr);
            calendar->SetData(Today(), Today(7));
            Click(calendar->btnOk);
            dated = true;
        });
        // The handler is registered before this click because the calendar is modal: the click may
        // not return until the calendar has closed, so nothing after it could press the calendar's
        // button.
        Click(editor->edFrDate);
        ASSERT_TRUE(WaitFor([&] { return dated && editor->edToDate->text() == Today(7); }, 10000));
    }
    // Compares the whole text of column 0 among the direct children of the first root and takes
    // the first match; goods below the groups are not searched. An empty tree has no root and
    // gives null, as an unknown name does.
    static QTreeWidgetItem *GroupNode(QTreeWidget *tree, const QString &name)
    {
        QTreeWidgetItem *root = tree->topLevelItem(0);
        for (int i = 0; root && i < root->childCount(); ++i)
            if (root->child(i)->text(0) == name)
                return root->child(i);
        return nullptr;
    }

    // Hangul as the input method hands it over, one syllable a key.
    static void TypeText(QWidget *widget, const QString &text)
    {
        // QTest::keyClicks sends each character as Latin-1, which has no Hangul. Here the syllable
        // travels as the event's text with an unknown key, and the text is what a line edit
        // inserts.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // The reception of a customer through the main window's search box.
    TfrmLaundryRegisterFrame *OpenReception(const QString &name, qint64 id)
    {
        SearchCustomer(name);
        const bool opened = WaitFor([&] {
            TfLaundry01 *host = ShownLaundry();
            return host && host->frmLaundryRegisterFrame->frmCustomer01->CustomerId() == id && !host->Timer1->isActive();
        }, 20000);
        // The streamed picture is taken only when the check fails, because the message of a
        // passing expectation is never evaluated. The wait needs three things together: the
        // laundry screen present, this customer's id in it, and Timer1 stopped.
        EXPECT_TRUE(opened) << Screenshot(QStringLiteral("failures"), QStringLiteral("events-reception")).toStdString();
        return opened ? ShownLaundry()->frmLaundryRegisterFrame : nullptr;
    }
    // Touches the first goods group's button and returns the new garment's row.
    static TReceptionRow TouchFirstGroup(TfrmLaundryRegisterFrame *reception)
    {
        // ScreenDesign decides whether the group is touched on its picture button or its name
        // button. The casts give both branches the one type QWidget* that the conditional
        // expression needs.
        TGoodsPanel *panel = reception->cxPageControl1;
        panel->SetPage(TGoodsPanel::pgGoodsA);
        QWidget *button = gSystemConfig.ScreenDesign == 1 ? static_cast<QWidget *>(panel->GroupPictureButton(1))
                                                          : static_cast<QWidget *>(panel->GroupNameButton(1));
        // Taken before the touch, so the wait looks for growth and works with rows already in the
        // reception. The new garment is then read as the last row.
        const int before = reception->Rows().RecordCount();
        Click(button);
        EXPECT_TRUE(WaitFor([&] { return reception->Rows().RecordCount() > before; }, 10000));
        return reception->Rows().Row(reception->Rows().RecordCount() - 1);
    }
};

// Follows one event through its whole life: made in the editor, applied by the reception, ended,
// and no longer applied. The same customer and the same first goods group are used before and
// after the end, so the difference in price comes from the event alone.
TEST_F(EventScreens, AnEventMadeOnTheScreenPricesTheReceptionUntilItEnds)
{
    const qint64 customer = AddCustomer(QStringLiteral("이벤트고객"), QStringLiteral("01012123434"));
    TfEvent01 *screen = OpenEvents();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->cxPageControl1->tabText(0), "이벤트조회");
    EXPECT_EQ(screen->frmEventList->model->Count(), 0);
    EXPECT_LT(EmptyShare(Shot("list-empty")), 0.05);

    // A new event: the editor's tab, a name, the period from the calendar, the goods of the
    // first group and a rate of 30 %.
    ClickTab(screen->cxPageControl1, 1);
    TfrmEventRegister *editor = screen->frmEventRegister;
    EXPECT_FALSE(editor->btnEventState->isVisible()) << "a new event has no status button";
    // The index of the unit box is the third argument of EventRateCharge: 1 here and in the prices
    // expected below, 2 where the last test chooses the third entry.
    EXPECT_EQ(editor->cbRoundDiv01->currentIndex(), 1);
    Click(editor->edEventName);
    TypeText(editor->edEventName, QStringLiteral("봄맞이 세일"));
    ASSERT_NO_FATAL_FAILURE(PickTheComingWeek(editor));
    EXPECT_EQ(editor->edFrDate->text(), Today());
    QTreeWidgetItem *group = GroupNode(editor->cxTreeList1, QStringLiteral("남성상의"));
    ASSERT_NE(group, nullptr);
    CheckNode(editor->cxTreeList1, group);
    const int goods = group->childCount();
    // Without goods > 0 an empty group would satisfy the wait at once with 0 == 0, and reading row
    // 0 below would have nothing to read.
    ASSERT_TRUE(WaitFor([&] { return editor->model->Count() == goods && goods > 0; }, 10000));
    TypeRate(editor, QStringLiteral("30"));
    const TEventGoodRow first = editor->model->At(0);
    EXPECT_EQ(first.Discount_Rate, 30);
    // The expected price comes from the program's own EventRateCharge, so this checks that the
    // editor hands over the list price, the rate and the unit correctly, not the arithmetic
    // itself.
    EXPECT_EQ(first.DCharge[0], EventRateCharge(first.Charge[0], 30, 1, 0));
    EXPECT_LT(EmptyShare(Shot("register")), 0.05);

    AnswerInTurn({Read});
    Click(editor->btnOk);
    // Both halves are needed: the message shows that the save was answered, and index 0 shows that
    // the screen has gone back to the list, whose contents are checked below.
    ASSERT_TRUE(WaitFor([&] { return !said.isEmpty() && screen->cxPageControl1->currentIndex() == 0; }, 10000));
    EXPECT_EQ(said.last(), "요청하신 작업이 정상 처리됐습니다. [Code : 0]");
    const TDBHashMap event = Rows("Select * From Tb_Event").value(0);
    const qint64 key = event.GetInt("Idx");
    EXPECT_EQ(event.GetString("Name"), "봄맞이 세일");
    EXPECT_EQ(event.GetInt("Discount_Rate"), 30);
    EXPECT_EQ(Scalar("Select Count(*) From Tb_Event_Detail Where Event_Idx = :i", {{"i", key}}), goods);
    // The event is journaled once and its goods one by one: a group of 12 goods gives 1 insert for
    // the event and 12 for its details.
    EXPECT_EQ(Journal(TableDiv::Event, JobCode::Insert), 1);
    EXPECT_EQ(Journal(TableDiv::EventDetail, JobCode::Insert), goods);
    EXPECT_TRUE(WaitFor([] { return EventBadge() == 1; }, 10000)) << "the main window counts the running event";
    ASSERT_EQ(screen->frmEventList->model->Count(), 1);
    EXPECT_EQ(screen->frmEventList->edEnableCount->text(), "1");
    EXPECT_EQ(editor->model->Count(), 0) << "the editor is emptied for the next event";
    EXPECT_LT(EmptyShare(Shot("list")), 0.05);

    // The reception opened afterwards prices a garment of the event at the event price.
    TfrmLaundryRegisterFrame *reception = OpenReception(QStringLiteral("이벤트고객"), customer);
    ASSERT_NE(reception, nullptr);
    const TReceptionRow garment = TouchFirstGroup(reception);
    const qint64 listPrice = garment.Int(cxNCharge);
    // A list price of 0 would make the discounted price 0 as well, and the comparison that shows a
    // real reduction could not hold.
    ASSERT_GT(listPrice, 0);
    EXPECT_EQ(garment.Int(cxRCharge), EventRateCharge(listPrice, 30, 1, 0)) << "the event price";
    EXPECT_LT(garment.Int(cxRCharge), listPrice);
    reception->Table01Clear();

    // Ending the event while the laundry screen stays open: it reloads its events, and the next
    // garment is at the list price.
    screen = OpenEvents();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->frmEventList->model->Count(), 1);
    // The button is drawn in the grid's cell and is not a widget of its own. ButtonMark gives its
    // rectangle in the viewport, which can still be empty just after loading, so the click waits
    // until there is something to hit.
    ASSERT_TRUE(WaitFor([&] { return !screen->frmEventList->cxBand01->ButtonMark(0).isEmpty(); }, 10000));
    Click(screen->frmEventList->cxBand01->viewport(), screen->frmEventList->cxBand01->ButtonMark(0).center());
    editor = screen->frmEventRegister;
    ASSERT_TRUE(WaitFor([&] { return screen->cxPageControl1->currentIndex() == 1 && editor->btnEventState->isVisible(); }, 10000));
    // The second tab's caption tells which state the editor is in: "이벤트수정" while it holds a stored
    // event, "이벤트등록" again once that event has been dealt with, as checked further down.
    EXPECT_EQ(screen->cxPageControl1->tabText(1), "이벤트수정");
    EXPECT_EQ(editor->edEventName->text(), "봄맞이 세일");
    EXPECT_EQ(editor->model->Count(), goods);
    // Looked up again instead of reusing the earlier pointer, which would dangle if the tree had
    // been filled anew in the meantime.
    group = GroupNode(editor->cxTreeList1, QStringLiteral("남성상의"));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->checkState(0), Qt::Checked) << "the event's goods are checked in the tree";
    EXPECT_EQ(editor->btnEventState->Caption(), "이벤트종료");
    EXPECT_LT(EmptyShare(Shot("modify")), 0.05);
    // The message of the first save is still in the list. Left there, it would satisfy the wait
    // below before the new box had appeared.
    said.clear();
    AnswerInTurn({Read});
    Click(editor->btnEventState);
    ASSERT_TRUE(WaitFor([&] { return !said.isEmpty() && screen->cxPageControl1->currentIndex() == 0; }, 10000));
    EXPECT_EQ(Scalar("Select Status From Tb_Event Where Idx = :i", {{"i", key}}), kStatusEnded);
    EXPECT_EQ(Journal(TableDiv::Event, JobCode::Update), 1);
    EXPECT_TRUE(WaitFor([] { return EventBadge() == 0; }, 10000));
    EXPECT_EQ(screen->frmEventList->edDisableCount->text(), "1");
    EXPECT_EQ(screen->cxPageControl1->tabText(1), "이벤트등록");
    // The event screen is in front now, so the laundry screen is searched by type among all
    // widgets, which include hidden ones. If there were several, the last one found would be used.
    TfLaundry01 *host = nullptr;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *h = qobject_cast<TfLaundry01 *>(w))
            host = h;
    ASSERT_NE(host, nullptr) << "the laundry screen is still open";
    // The reception looks up events by good in a map held in memory. While the garment's good is
    // still in that map, the next garment could be priced by an event that has already ended in
    // the database.
    EXPECT_TRUE(WaitFor([&] { return !host->frmLaundryRegisterFrame->Rows().Events().contains(garment.Int(cxGoodIdx)); }, 10000))
        << "the laundry screen reloaded its events";

    reception = OpenReception(QStringLiteral("이벤트고객"), customer);
    ASSERT_NE(reception, nullptr);
    const TReceptionRow next = TouchFirstGroup(reception);
    EXPECT_EQ(next.Int(cxRCharge), next.Int(cxNCharge)) << "the ended event no longer applies";
    reception->Table01Clear();
}

// The rate and event price cells of the editor's goods grid take the number typed into them by
// keys on the grid: the key that opens the cell's editor is its first digit, the save stores all.
TEST_F(EventScreens, ANumberTypedIntoAGoodsCellOfTheEditorIsTheNumberTheEventSaves)
{
    TfEvent01 *screen = OpenEvents();
    ASSERT_NE(screen, nullptr);
    ClickTab(screen->cxPageControl1, 1);
    TfrmEventRegister *editor = screen->frmEventRegister;
    Click(editor->edEventName);
    TypeText(editor->edEventName, QStringLiteral("셔츠 할인"));
    ASSERT_NO_FATAL_FAILURE(PickTheComingWeek(editor));
    QTreeWidgetItem *group = GroupNode(editor->cxTreeList1, QStringLiteral("Y셔츠"));
    ASSERT_NE(group, nullptr);
    CheckNode(editor->cxTreeList1, group);
    // At least two goods are required because the cases below type into rows 0 and 1.
    ASSERT_TRUE(WaitFor([&] { return editor->model->Count() == group->childCount() && editor->model->Count() >= 2; }, 10000));

    // One cell to type into and the Tb_Event_Detail column where its number should arrive. Row 0
    // stays priced by its rate; row 1 is switched to amounts before the loop, so that its price
    // cells are the ones typed into.
    struct Typed { const char *what; int row, column; const char *typed; const char *stored; qint64 expected; };
    // The two amounts differ and go to the first and the fourth price column, so a value stored
    // under the wrong one would show: 1250 belongs in DCharge01 and 800 in DCharge04.
    const Typed cases[] = {
        {"할인율", 0, TfrmEventRegister::cxDiscountRate, "25", "Discount_Rate", 25},
        {"일반 이벤트금액", 1, TfrmEventRegister::cxDiscountCharge01, "1250", "DCharge01", 1250},
        {"아동 이벤트금액", 1, TfrmEventRegister::cxDiscountCharge04, "800", "DCharge04", 800},
    };
    TEditListGrid *grid = editor->cxBand01;
    // The second row priced by amounts: its kind cell opened with F2, "가격" chosen with the arrow.
    grid->window()->activateWindow();
    // QApplication::focusWidget gives null while none of the program's windows is active. The
    // focus checks and the keys sent to the focused widget depend on this wait.
    ASSERT_TRUE(WaitFor([grid] { return grid->window()->isActiveWindow(); }, 10000));
    ClickCell(grid, 1, TfrmEventRegister::cxDiscountDiv);
    ASSERT_EQ(QApplication::focusWidget(), grid);
    QTest::keyClick(grid, Qt::Key_F2);
    // The cell's editor takes the focus when it opens, so it is found through the focus. If F2
    // opened nothing, the focus would still be on the grid, the cast would give null and the test
    // would stop.
    auto *kind = qobject_cast<QComboBox *>(QApplication::focusWidget());
    ASSERT_NE(kind, nullptr) << "F2 opened no choice";
    QTest::keyClick(kind, Qt::Key_Down);
    QTest::keyClick(kind, Qt::Key_Return);
    // The new kind in the model is not enough: the combo box must also be gone from the cell, or
    // the keys of the first case could still reach it.
    ASSERT_TRUE(WaitFor([&] { return editor->model->At(1).Discount_Div == kKindPrice && !grid->indexWidget(grid->model()->index(1, TfrmEventRegister::cxDiscountDiv)); }, 10000));
    for (const Typed &c : cases) {
        SCOPED_TRACE(c.what);
        grid->window()->activateWindow();
        ASSERT_TRUE(WaitFor([grid] { return grid->window()->isActiveWindow(); }, 10000));
        ClickCell(grid, c.row, c.column);
        ASSERT_EQ(QApplication::focusWidget(), grid) << "the click puts the focus on the grid";
        // The focused widget is asked for anew at each digit. For "25" the 2 goes to the grid,
        // which opens the cell's editor, and the 5 goes to that editor; the events processed in
        // between let the focus move.
        for (const QChar digit : QString::fromUtf8(c.typed)) {
            QTest::keyClick(QApplication::focusWidget(), digit.toLatin1());
            QCoreApplication::processEvents();
        }
        auto *cell = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(cell, nullptr) << "a key opened no editor";
        // Catches a lost first digit before the value is stored: if the opening key were
        // swallowed, the box would show 5 instead of 25.
        EXPECT_EQ(cell->text().toStdString(), c.typed);
        if (c.row == 0)
            EXPECT_FALSE(Shot("typed_rate").isEmpty());
        QTest::keyClick(cell, Qt::Key_Return);
        EXPECT_TRUE(WaitFor([&] { return grid->indexWidget(grid->model()->index(c.row, c.column)) == nullptr; }, 10000));
    }
    // The rate prices its row again from 25 %.
    const TEventGoodRow rated = editor->model->At(0);
    // The copy above is used only for its list price, which typing a rate leaves alone. The event
    // price is read afresh on each turn of the wait, because it is the value that changes.
    ASSERT_TRUE(WaitFor([&] { return editor->model->At(0).DCharge[0] == EventRateCharge(rated.Charge[0], 25, 1, 0); }, 10000))
        << editor->model->At(0).DCharge[0];
    // The goods' ids are kept now because a successful save empties the editor, and they are
    // needed afterwards to find the stored rows.
    const qint64 ratedGood = rated.Good_Idx, pricedGood = editor->model->At(1).Good_Idx;
    EXPECT_FALSE(Shot("typed_prices").isEmpty());

    AnswerInTurn({Read});
    Click(editor->btnOk);
    ASSERT_TRUE(WaitFor([&] { return !said.isEmpty() && screen->cxPageControl1->currentIndex() == 0; }, 10000));
    EXPECT_EQ(said.last(), "요청하신 작업이 정상 처리됐습니다. [Code : 0]");
    for (const Typed &c : cases) {
        SCOPED_TRACE(c.what);
        // A bound parameter can stand for a value but not for a column name, so the column is put
        // into the text, from the fixed table above, while the good's id is bound.
        EXPECT_EQ(Scalar(QStringLiteral("Select %1 From Tb_Event_Detail Where Good_Idx = :g").arg(QString::fromUtf8(c.stored)),
                         {{"g", c.row == 0 ? ratedGood : pricedGood}}),
                  c.expected);
    }
}

// Two events are written directly through SaveEvent, one of them ended, so the filter, the
// restart, the second save and the deletion each start from known rows.
TEST_F(EventScreens, AnEventIsRestartedInTheEditorAndDeletedFromTheList)
{
    gLoginInfo.User_Id = QStringLiteral("admin");
    const TGoodTree tree = GoodTreeSelect();
    ASSERT_FALSE(tree.isEmpty());
    TEventHeader h = WeekEvent(QStringLiteral("종료된 행사"));
    const qint64 ended = SaveEvent(h, {NewGoodRow(tree[0].Goods[0], h, tree)});
    UpdateEventState(ended, kStatusEnded);
    h.Name = QStringLiteral("지울 행사");
    // The header is reused with only its name changed, and still a second event results. It gets
    // two goods where the other has one, so the counts of detail rows tell them apart and show how
    // a deletion of several rows is journaled.
    const qint64 doomed = SaveEvent(h, {NewGoodRow(tree[0].Goods[0], h, tree), NewGoodRow(tree[1].Goods[0], h, tree)});

    TfEvent01 *screen = OpenEvents();
    ASSERT_NE(screen, nullptr);
    TfrmEventList *list = screen->frmEventList;
    ASSERT_TRUE(WaitFor([&] { return list->model->Count() == 2; }, 10000));
    EXPECT_EQ(list->edEnableCount->text(), "1");
    EXPECT_EQ(list->edDisableCount->text(), "1");
    // The filter takes effect at "조회".
    Click(list->btnDisable);
    Click(list->btnSearch);
    ASSERT_TRUE(WaitFor([&] { return list->model->Count() == 1; }, 10000));
    EXPECT_EQ(list->model->At(0).Idx, ended);

    // Restarted in the editor.
    ASSERT_TRUE(WaitFor([&] { return !list->cxBand01->ButtonMark(0).isEmpty(); }, 10000));
    Click(list->cxBand01->viewport(), list->cxBand01->ButtonMark(0).center());
    TfrmEventRegister *editor = screen->frmEventRegister;
    ASSERT_TRUE(WaitFor([&] { return editor->btnEventState->isVisible(); }, 10000));
    EXPECT_EQ(editor->btnEventState->Caption(), "이벤트시작");
    AnswerInTurn({Read});
    Click(editor->btnEventState);
    ASSERT_TRUE(WaitFor([&] { return !said.isEmpty() && screen->cxPageControl1->currentIndex() == 0; }, 10000));
    EXPECT_EQ(Scalar("Select Status From Tb_Event Where Idx = :i", {{"i", ended}}), kStatusRunning);
    // Both events are running now: the one that was never ended and the one just restarted.
    EXPECT_TRUE(WaitFor([] { return EventBadge() == 2; }, 10000));
    EXPECT_EQ(list->model->Count(), 0) << "reloaded with the filter 종료";

    // Saved again under a new name: the event is updated and its goods rows written anew.
    Click(list->btnEnable);
    Click(list->btnSearch);
    ASSERT_TRUE(WaitFor([&] { return list->model->Count() == 2; }, 10000));
    // The order of the list is not taken for granted. With two rows, the event is in row 1
    // whenever it is not in row 0.
    const int restarted = list->model->At(0).Idx == ended ? 0 : 1;
    ASSERT_TRUE(WaitFor([&] { return !list->cxBand01->ButtonMark(restarted).isEmpty(); }, 10000));
    Click(list->cxBand01->viewport(), list->cxBand01->ButtonMark(restarted).center());
    // This event was saved with a single good, so a count of 1 shows that its goods rows have
    // arrived in the editor before the name is changed.
    ASSERT_TRUE(WaitFor([&] { return editor->btnEventState->isVisible() && editor->model->Count() == 1; }, 10000));
    editor->edEventName->setText(QStringLiteral("다시 연 행사"));
    // The restart above has already changed the event, so the counts are taken here and only what
    // the save adds is compared: one update of the event and one delete of its old goods rows.
    const qint64 updates = Journal(TableDiv::Event, JobCode::Update);
    const qint64 detailDeletes = Journal(TableDiv::EventDetail, JobCode::Delete);
    said.clear();
    AnswerInTurn({Read});
    Click(editor->btnOk);
    ASSERT_TRUE(WaitFor([&] { return !said.isEmpty() && screen->cxPageControl1->currentIndex() == 0; }, 10000));
    EXPECT_EQ(Scalar("Select Count(*) From Tb_Event Where Idx = :i And Name = '다시 연 행사' And Status = 0", {{"i", ended}}), 1);
    // The old goods row has been removed and one has been written in its place; a save that only
    // added rows would leave 2.
    EXPECT_EQ(Scalar("Select Count(*) From Tb_Event_Detail Where Event_Idx = :i", {{"i", ended}}), 1);
    EXPECT_EQ(Journal(TableDiv::Event, JobCode::Update), updates + 1);
    EXPECT_EQ(Journal(TableDiv::EventDetail, JobCode::Delete), detailDeletes + 1);
    EXPECT_EQ(Scalar("Select Count(*) From Tb_Event"), 2) << "an update, not a second event";
    EXPECT_TRUE(WaitFor([] { return EventBadge() == 2; }, 10000));

    // Deleted from the list with its goods rows; declining first deletes nothing.
    Click(list->btnAll);
    Click(list->btnSearch);
    ASSERT_TRUE(WaitFor([&] { return list->model->Count() == 2; }, 10000));
    const int row = list->model->At(0).Idx == doomed ? 0 : 1;
    ASSERT_TRUE(WaitFor([&] { return !list->cxBand01->DeleteMark(row).isEmpty(); }, 10000));
    said.clear();
    // Presses the box's close button where PressOk would confirm, so this is the declining answer.
    // The question is still recorded in said, which the wait below needs.
    AnswerInTurn({[](QWidget *modal) { Click(qobject_cast<TfMsgBox *>(modal)->btnClose); }});
    Click(list->cxBand01->viewport(), list->cxBand01->DeleteMark(row).center());
    ASSERT_TRUE(WaitFor([&] { return !said.isEmpty(); }, 10000));
    EXPECT_EQ(said.last(), "선택된 이벤트를 삭제 하시겠습니까?\n이벤트를 삭제하시면 복구가 불가능 합니다.");
    EXPECT_EQ(Scalar("Select Count(*) From Tb_Event"), 2);
    said.clear();
    AnswerInTurn({PressOk});
    Click(list->cxBand01->viewport(), list->cxBand01->DeleteMark(row).center());
    // No success message follows here, so the shrinking list is the sign that the deletion is
    // done. The database is read only after that.
    ASSERT_TRUE(WaitFor([&] { return list->model->Count() == 1; }, 10000));
    EXPECT_EQ(Scalar("Select Count(*) From Tb_Event Where Idx = :i", {{"i", doomed}}), 0);
    EXPECT_EQ(Scalar("Select Count(*) From Tb_Event_Detail Where Event_Idx = :i", {{"i", doomed}}), 0);
    // The other event's goods row has to survive; a delete that was not limited to the chosen
    // event would leave 0.
    EXPECT_EQ(Scalar("Select Count(*) From Tb_Event_Detail Where Event_Idx = :i", {{"i", ended}}), 1);
    EXPECT_EQ(Journal(TableDiv::Event, JobCode::Delete), 1);
    // One of the two came from saving the restarted event and one from this deletion, although the
    // deleted event had two goods. An entry for each row would have given three.
    EXPECT_EQ(Journal(TableDiv::EventDetail, JobCode::Delete), detailDeletes + 2) << "one delete of all the event's goods rows";
    EXPECT_TRUE(WaitFor([] { return EventBadge() == 1; }, 10000));
    EXPECT_EQ(list->model->At(0).Idx, ended);
    EXPECT_EQ(list->edEnableCount->text(), "1");
}

// The list's "엑셀저장" heads every column with its caption, "적용요일" over the seven days, and
// writes each day 1 or 0.
TEST_F(EventScreens, TheEventListWorkbookCaptionsEveryColumnAndCountsTheDays)
{
    gLoginInfo.User_Id = QStringLiteral("admin");
    const TGoodTree tree = GoodTreeSelect();
    ASSERT_FALSE(tree.isEmpty());
    TEventHeader h = WeekEvent(QStringLiteral("평일 행사"));
    // The days run from Sunday to Saturday, like the last seven captions below, so this event
    // applies from Monday to Friday.
    h.Days = {false, true, true, true, true, true, false};
    h.Minimun_Amount = 20000;
    SaveEvent(h, {NewGoodRow(tree[0].Goods[0], h, tree)});
    TfEvent01 *screen = OpenEvents();
    ASSERT_NE(screen, nullptr);
    TfrmEventList *list = screen->frmEventList;
    ASSERT_TRUE(WaitFor([&] { return list->model->Count() == 1; }, 10000));
    const QString file = shop.path("이벤트목록.xlsx");
    // Two windows follow one another: the file dialog, answered with the path, and the message
    // after the export. Each leaves an entry in said, hence the wait for two.
    AnswerInTurn({[&](QWidget *modal) { SaveAs(modal, file); }, Read});
    Click(list->btnExcel);
    ASSERT_TRUE(WaitFor([&] { return said.size() == 2; }, 10000)) << said.join('|').toStdString();

    // Read only after the second window has been answered, when the file has been written. Ref
    // takes a column counted from 0 and a row counted from 1, so Ref(6, 1) is G1, the first cell
    // of the merged day heading.
    const WorkbookSheet sheet(file);
    const QStringList captions{"순번", "이벤트명", "최소적용금액", "시작일자", "종료일자", "진행여부", "일", "월", "화", "수", "목", "금", "토"};
    for (int c = 0; c < captions.size(); ++c)
        EXPECT_EQ(sheet.Text(WorkbookSheet::Ref(c, 2)), captions[c]) << c;
    // There are 13 captions, in columns A to M, so the cell that must be missing is N2.
    EXPECT_FALSE(sheet.Has(WorkbookSheet::Ref(int(captions.size()), 2))) << "the cross and the button are left out";
    EXPECT_EQ(sheet.Text(WorkbookSheet::Ref(6, 1)), "적용요일");
    EXPECT_TRUE(sheet.Merges().contains(QStringLiteral("G1:M1"))) << sheet.Merges().join(' ').toStdString();
    EXPECT_EQ(sheet.Text("B3"), "평일 행사");
    EXPECT_EQ(sheet.Number("C3"), 20000);
    // Day 0 is read from G3 and should be 0, day 1 from H3 and should be 1, and day 6 from M3 and
    // should be 0 again.
    for (int d = 0; d < 7; ++d)
        EXPECT_EQ(sheet.Number(WorkbookSheet::Ref(6 + d, 3)), h.Days[size_t(d)] ? 1 : 0) << d;
}

TEST_F(EventScreens, TheSaveRefusesAnEventWithoutNameOrGoods)
{
    // The refusals come in a fixed order, the name before the goods. The first save has neither;
    // the second has a name and dates, so that only the goods are left to complain about.
    TfEvent01 *screen = OpenEvents();
    ASSERT_NE(screen, nullptr);
    ClickTab(screen->cxPageControl1, 1);
    TfrmEventRegister *editor = screen->frmEventRegister;
    AnswerInTurn({Read});
    Click(editor->btnOk);
    ASSERT_TRUE(WaitFor([&] { return !said.isEmpty(); }, 10000));
    EXPECT_EQ(said.last(), "이벤트명 입력 오류입니다.\n이벤트명을 입력해 주시기 바랍니다.");
    editor->edEventName->setText(QStringLiteral("상품없음"));
    editor->edFrDate->setText(Today());
    editor->edToDate->setText(Today(1));
    said.clear();
    AnswerInTurn({Read});
    Click(editor->btnOk);
    ASSERT_TRUE(WaitFor([&] { return !said.isEmpty(); }, 10000));
    EXPECT_EQ(said.last(), "선택된 상품이 없습니다.\n이벤트에 적용하실 상품을 선택해 주시기 바랍니다.");
    // Read after both refusals, so it covers them together: neither attempt may leave a header row
    // behind.
    EXPECT_EQ(Scalar("Select Count(*) From Tb_Event"), 0);
    // Every good of the shop checked at once through the root; the rate box takes 0 to 100 only;
    // the delete cross of a row far down the list removes that row and unchecks its good.
    QTreeWidgetItem *root = editor->cxTreeList1->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    CheckNode(editor->cxTreeList1, root);
    // Counted from the editor's own data and not from the tree's nodes, so the grid is compared
    // with what was loaded.
    int goods = 0;
    for (const TTreeGroup &g : editor->Tree())
        goods += int(g.Goods.size());
    // The last row has to lie far below the visible part of the grid; with a handful of goods the
    // scrolling below would not be tested.
    ASSERT_GT(goods, 40);
    ASSERT_TRUE(WaitFor([&] { return editor->model->Count() == goods; }, 10000));
    editor->edDiscountRate->setText(QStringLiteral("250"));
    // Text set from code is limited too, not just typed keys: 250 becomes 100. A rate of 100 %
    // then brings the event price in the next check to 0.
    EXPECT_EQ(editor->edDiscountRate->text(), "100");
    EXPECT_EQ(editor->model->At(0).DCharge[0], 0);
    const int last = editor->model->Count() - 1;
    // Kept before the click, because afterwards the row number no longer leads to this good.
    const qint64 good = editor->model->At(last).Good_Idx;
    editor->cxBand01->scrollTo(editor->model->index(last, 0));
    // A row outside the view has no mark to click, so the grid is scrolled first and the wait
    // lasts until the cross has a rectangle.
    ASSERT_TRUE(WaitFor([&] { return !editor->cxBand01->DeleteMark(last).isEmpty(); }, 10000));
    Click(editor->cxBand01->viewport(), editor->cxBand01->DeleteMark(last).center());
    ASSERT_TRUE(WaitFor([&] { return editor->FindGoodRecord(good) < 0; }, 10000));
    // Serves as the counterpart: this good was not removed and must still be checked, so a removal
    // that unchecked everything would be noticed.
    const TEventGoodRow kept = editor->model->At(0);
    QTreeWidgetItem *node = nullptr;
    // FindGoodNode needs the group as well as the good. The grid's row that held both is gone, so
    // the group is found by searching the editor's tree data for the good's id.
    for (const TTreeGroup &g : editor->Tree())
        for (const GoodPrices::TGoodPriceRow &row : g.Goods)
            if (row.Idx == good)
                node = editor->FindGoodNode(g.Group_Idx, good);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->checkState(0), Qt::Unchecked);
    EXPECT_EQ(editor->FindGoodNode(kept.Good_Group_Idx, kept.Good_Idx)->checkState(0), Qt::Checked);
    EXPECT_EQ(editor->model->Count(), goods - 1);
}

TEST_F(EventScreens, TheColourAndBrandScreenSavesEachTabAndStaysOpen)
{
    // The shop already has colours and brands, so both counts are taken first and the later checks
    // are relative to them.
    const qint64 colours = Scalar("Select Count(*) From Tb_Color");
    const qint64 brands = Scalar("Select Count(*) From Tb_Brand");
    OpenFromMenu({QStringLiteral("환경설정"), QStringLiteral("색상&무늬&브랜드")});
    ExpectScreenFillsTheArea(QStringLiteral("fColorBrandSetting"));
    auto *screen = Screen<TfColorBrandSetting>(QStringLiteral("fColorBrandSetting"));
    ASSERT_NE(screen, nullptr);
    TfrmColorSettingFrame *colourFrame = screen->frmColorSettingFrame;
    ASSERT_TRUE(WaitFor([&] { return colourFrame->Tiles().size() == colours; }, 10000));
    EXPECT_EQ(screen->cxPageControl1->currentIndex(), 0);
    EXPECT_LT(EmptyShare(Shot("colors-brands-colors")), 0.05);
    Click(colourFrame->btnColorAdd);
    // Checked without waiting: the new tile is there when the click returns, and it is the last
    // one, which is where the name is typed.
    ASSERT_EQ(colourFrame->Tiles().size(), colours + 1);
    colourFrame->Tiles().last()->edInputText->setText(QStringLiteral("연한하늘"));
    AnswerInTurn({Read});
    Click(colourFrame->btnOK);
    ASSERT_TRUE(WaitFor([&] { return !said.isEmpty(); }, 10000));
    EXPECT_EQ(said.last(), "요청하신 작업이 정상 처리됐습니다. [Code : 0]");
    EXPECT_EQ(Scalar("Select Count(*) From Tb_Color Where Color_Name = '연한하늘'"), 1);
    EXPECT_TRUE(ShownScreen(QStringLiteral("fColorBrandSetting"))) << "the screen stays open";

    ClickTab(screen->cxPageControl1, 1);
    TfAttributeListFrame *list = screen->frmBrandSettingFrame->lists[1];
    ASSERT_TRUE(WaitFor([&] { return list->model->Count() == brands; }, 10000));
    EXPECT_LT(EmptyShare(Shot("colors-brands-lists")), 0.05);
    // A row moved before it got a name is not stored; a named row saved twice is one row.
    Click(list->btnAdd);
    // The first new row is moved while it is still unnamed, then a second is added at the end and
    // named. The save therefore meets one row to skip and one to store.
    Click(list->btnUp);
    Click(list->btnAdd);
    const int named = list->model->Count() - 1;
    list->model->setData(list->model->index(named, 2), QStringLiteral("새브랜드"), Qt::EditRole);
    Click(screen->frmBrandSettingFrame->btnOk);
    // Idx is optional and empty until the row is stored. Waiting for the key to come back into the
    // model matters, because with it the second save can recognise the row as the same brand.
    ASSERT_TRUE(WaitFor([&] { return list->model->At(named).Idx.value_or(0) > 0; }, 10000));
    Click(screen->frmBrandSettingFrame->btnOk);
    ASSERT_TRUE(WaitFor([&] { return Scalar("Select Count(*) From Tb_Brand Where Status = 0") == brands + 1; }, 10000));
    // Counted without the Status condition of the wait above, so an extra row stored with another
    // status would be found as well.
    EXPECT_EQ(Scalar("Select Count(*) From Tb_Brand"), brands + 1) << "no empty row, no second copy";
    EXPECT_EQ(Scalar("Select Count(*) From Tb_Brand Where Brand_Name = '새브랜드'"), 1);
    Click(screen->btnSysClose);
    EXPECT_TRUE(WaitFor([] { return !ShownScreen(QStringLiteral("fColorBrandSetting")); }, 10000));
}

TEST_F(EventScreens, TheColourAndBrandScreenOpensOnTheTabItsArgumentsName)
{
    // The arguments are a global that the screen reads while it opens, so they are cleared and
    // filled before CreateChildForm. Etc1 = 1 asks for the tab with index 1.
    ClearArgs(gArgs);
    gArgs.Apply = true;
    gArgs.Etc1 = 1;
    CreateChildForm(QStringLiteral("fColorBrandSetting"));
    ASSERT_TRUE(WaitFor([] { return ShownScreen(QStringLiteral("fColorBrandSetting")) != nullptr; }, 10000));
    auto *screen = Screen<TfColorBrandSetting>(QStringLiteral("fColorBrandSetting"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->cxPageControl1->currentIndex(), 1);
    // Arguments left standing would be there for the next screen that is opened.
    EXPECT_TRUE(WaitFor([] { return !gArgs.Apply; }, 10000)) << "the arguments are cleared after the loading";
    EXPECT_TRUE(WaitFor([&] { return screen->frmBrandSettingFrame->lists[0]->model->Count() > 0; }, 10000));
    // Here the brand frame's own close button has to close the whole screen; the test before uses
    // the button of the screen itself.
    Click(screen->frmBrandSettingFrame->btnClose);
    EXPECT_TRUE(WaitFor([] { return !ShownScreen(QStringLiteral("fColorBrandSetting")); }, 10000));
}

// The price grid sorts by the goods name from the "상품명" band, the cross still removing the row
// it is drawn in; the remove, name, service, kind and rate columns stay in place while the prices
// scroll sideways, with their band header controls.
TEST_F(EventScreens, ThePriceGridSortsByNameFromItsBandAndKeepsItsFixedColumnsWhenScrolled)
{
    int goods = 0;
    TfrmEventRegister *editor = EditorWithGroup(QStringLiteral("남성상의"), goods);
    ASSERT_NE(editor, nullptr);
    // The steps below use the third name of the list, so more than two goods are needed.
    ASSERT_TRUE(editor->model->Count() == goods && goods > 2);
    QTreeWidgetItem *group = GroupNode(editor->cxTreeList1, QStringLiteral("남성상의"));
    // Reads the column anew at each call, so every comparison sees the order shown at that moment.
    const auto names = [&] {
        QStringList shown;
        for (const QVariant &value : GridChecks::ColumnValues(editor->cxBand01, TfrmEventRegister::cxGoodName))
            shown << value.toString();
        return shown;
    };
    QStringList ascending = names();
    std::sort(ascending.begin(), ascending.end());
    // If the goods already stood in name order, the first click would change nothing and the check
    // after it would pass without any sorting.
    ASSERT_NE(names(), ascending) << "the tree's order is not the name order";
    const QPoint nameBand = editor->bands->ColumnsRect(TfrmEventRegister::cxGoodName, 1).center();
    Click(editor->bands, nameBand);
    EXPECT_EQ(names(), ascending);
    editor->cxBand01->viewport()->repaint();
    EXPECT_FALSE(Shot("register-sorted-by-name").isEmpty());
    Click(editor->bands, nameBand);
    QStringList descending(ascending.rbegin(), ascending.rend());
    EXPECT_EQ(names(), descending);
    Click(editor->bands, editor->bands->ColumnsRect(TfrmEventRegister::cxCharge01, 2).center());
    EXPECT_EQ(names(), descending) << "the price bands do not sort";

    // The cross of the first shown row removes that good and unchecks it in the tree.
    const QString removed = descending.first();
    // repaint draws at once instead of when the event loop gets to it, so the rectangle asked for
    // next belongs to the descending order and not to the rows drawn earlier.
    editor->cxBand01->viewport()->repaint();
    Click(editor->cxBand01->viewport(), editor->cxBand01->DeleteMark(0).center());
    ASSERT_TRUE(WaitFor([&] { return editor->model->Count() == goods - 1; }, 10000));
    EXPECT_FALSE(names().contains(removed));
    // Not only is the good gone, the rest keep their order: removing a row must not undo the
    // sorting.
    EXPECT_EQ(names(), descending.mid(1));
    // Each good of the group must be checked exactly when it is not the removed one, so a cross
    // that took the row from before the sorting would fail for two goods.
    for (int i = 0; i < group->childCount(); ++i)
        EXPECT_EQ(group->child(i)->checkState(0) == Qt::Checked, group->child(i)->text(0) != removed) << group->child(i)->text(0).toStdString();
    // Checked again, the good comes back in its place of the sorted list, focused.
    for (int i = 0; i < group->childCount(); ++i)
        if (group->child(i)->text(0) == removed)
            CheckNode(editor->cxTreeList1, group->child(i));
    ASSERT_TRUE(WaitFor([&] { return editor->model->Count() == goods; }, 10000));
    EXPECT_EQ(names(), descending);
    // A row from the middle is used so that being put at the top or the end would be noticed.
    // Taken off and checked again, it has to return to row 2.
    const QString middle = descending.at(2);
    for (int i = 0; i < group->childCount(); ++i)
        if (group->child(i)->text(0) == middle) {
            CheckNode(editor->cxTreeList1, group->child(i)); // off
            ASSERT_TRUE(WaitFor([&] { return editor->model->Count() == goods - 1; }, 10000));
            CheckNode(editor->cxTreeList1, group->child(i)); // on again
        }
    ASSERT_TRUE(WaitFor([&] { return editor->model->Count() == goods; }, 10000));
    EXPECT_EQ(names(), descending);
    EXPECT_EQ(editor->cxBand01->currentIndex().row(), 2) << "the new row is the focused one";

    // Sideways: the band of five columns and the controls in its headers stay.
    TEditListGrid *grid = editor->cxBand01;
    EXPECT_EQ(grid->FrozenColumns(), 5);
    // Both positions are kept before scrolling, to be compared with those at the far right end.
    const QRect rateBand = editor->bands->ColumnsRect(TfrmEventRegister::cxDiscountRate, 1);
    const QRect serviceBox = editor->cbServiceCode->geometry();
    if (grid->horizontalScrollBar()->maximum() == 0) {
        // A wide screen shows every price: there is nothing to scroll.
        const int last = TfrmEventRegister::kColumnCount - 1;
        EXPECT_LE(grid->columnViewportPosition(last) + grid->columnWidth(last), grid->viewport()->width());
        EXPECT_GE(QGuiApplication::primaryScreen()->size().width(), 1600) << "1366 wide, the prices scroll";
        return;
    }
    EXPECT_TRUE(GridChecks::BandStaysWhenScrolled(grid, ScreenSizeFolder(QStringLiteral("events")), QStringLiteral("register-band")));
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    QCoreApplication::processEvents();
    EXPECT_EQ(editor->bands->ColumnsRect(TfrmEventRegister::cxDiscountRate, 1), rateBand);
    EXPECT_EQ(editor->cbServiceCode->geometry(), serviceBox);
    const QRect price = editor->bands->ColumnsRect(TfrmEventRegister::cxCharge01, 2);
    // A price band may have left the view entirely, in which case its rectangle is invalid and
    // nothing can overlap. If it is still there, it has to start at or beyond the right edge of
    // the rate band.
    EXPECT_TRUE(!price.isValid() || price.left() >= rateBand.right()) << "a scrolled price band shows only right of the band";
    EXPECT_FALSE(Shot("register-scrolled").isEmpty());
    grid->horizontalScrollBar()->setValue(0);
}

// Scrolled sideways, the price grid's fixed band keeps its delete cross working: the hand shows
// over it and a click removes the row it stands on.
TEST_F(EventScreens, TheCrossOfTheScrolledPriceGridRemovesItsRow)
{
    int goods = 0;
    TfrmEventRegister *editor = EditorWithGroup(QStringLiteral("남성상의"), goods);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->model->Count() == goods && goods > 2);
    TEditListGrid *grid = editor->cxBand01;
    QScrollBar *sideways = grid->horizontalScrollBar();
    // With nothing to scroll the rest has no meaning, so the test ends early, but only a screen at
    // least 1600 wide may take that way out.
    if (sideways->maximum() == 0) {
        EXPECT_GE(QGuiApplication::primaryScreen()->size().width(), 1600) << "1366 wide, the prices scroll";
        return;
    }
    // The clerk pages the prices along with touches on the scroll bar's track right of its handle.
    for (int i = 0; i < 20 && sideways->value() < sideways->maximum(); ++i)
        Click(sideways, QPoint(sideways->width() - sideways->height() - 4, sideways->height() / 2));
    // The touches land four pixels left of the end arrow, taking the arrow to be as wide as the
    // bar is high: on a bar of 600 by 16 that is x 580, y 8. They stop at the end or after 20, so
    // 0 means that none had an effect.
    ASSERT_GT(sideways->value(), 0) << "the touches did not scroll";
    // Draws the scrolled grid at once, so the cross is asked for where it stands now.
    grid->viewport()->repaint();
    // The second row is used, and its name kept, so a click that removed the first row instead
    // would leave this name in the list and fail below.
    const QString second = editor->model->At(1).Name;
    const QRect cross = grid->DeleteMark(1);
    ASSERT_TRUE(cross.isValid());
    EXPECT_LT(cross.right(), grid->FrozenWidth()) << "the cross stays in the band";
    Hover(grid->viewport(), cross.center());
    EXPECT_EQ(grid->viewport()->cursor().shape(), Qt::PointingHandCursor) << "the hand over the cross";
    EXPECT_FALSE(Shot("register-scrolled-cross").isEmpty());
    Click(grid->viewport(), cross.center());
    ASSERT_TRUE(WaitFor([&] { return editor->model->Count() == goods - 1; }, 3000)) << "the cross removed nothing";
    for (int i = 0; i < editor->model->Count(); ++i)
        EXPECT_NE(editor->model->At(i).Name, second);
    EXPECT_GT(sideways->value(), 0) << "the grid stays scrolled";
}

// A list price stored near the integers' end (restored or converted before such prices were
// refused) never ends the program: the editor prices its rows again as the clerk chooses the
// thousands and types a rate, a price that would round past the end keeping the list price.
TEST_F(EventScreens, AListPriceStoredNearTheIntegersEndNeverEndsTheEditor)
{
    // This is 9223372036854775797. The next full thousand, 9223372036854776000, lies beyond the
    // largest qint64, 9223372036854775807, so rounding up to thousands cannot be represented.
    constexpr qint64 stored = std::numeric_limits<qint64>::max() - 10;
    // Changes every good of the group, and does so before the editor is opened, because the editor
    // takes its list prices when it loads the goods.
    Exec("Update Tb_Good Set Charge01 = :c Where Group_Idx = (Select Idx From Tb_Good_Group Where Name = '남성상의')",
         {{"c", stored}});
    int goods = 0;
    TfrmEventRegister *editor = EditorWithGroup(QStringLiteral("남성상의"), goods);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->model->Count() == goods && goods > 0);
    // Shows that the price came through the loading to the last digit. A detour through a double
    // would have rounded it to 9223372036854775808, already outside the range.
    ASSERT_EQ(editor->model->At(0).Charge[0], stored);

    // "1000원단위 표기" from the drop-down: the stored price would round past the integers.
    QComboBox *unit = editor->cbRoundDiv01;
    Click(unit);
    QAbstractItemView *items = unit->view();
    ASSERT_TRUE(WaitFor([&] { return items->isVisible(); }, 3000));
    Click(items->viewport(), items->visualRect(items->model()->index(2, 0)).center());
    // The chosen entry and the closed drop-down are both awaited, because the open list would take
    // the next click meant for the rate box.
    ASSERT_TRUE(WaitFor([&] { return unit->currentIndex() == 2 && !items->isVisible(); }, 3000));
    EXPECT_EQ(editor->model->At(0).DCharge[0], stored) << "the list price kept";

    TypeRate(editor, QStringLiteral("30"));
    const TEventGoodRow first = editor->model->At(0);
    EXPECT_EQ(first.Discount_Rate, 30);
    // The third argument is 2 because the thousands are still chosen. The expected value comes
    // from the same function the program uses, so what is tested is that the editor gets through
    // such a price and shows the function's result.
    EXPECT_EQ(first.DCharge[0], EventRateCharge(stored, 30, 2, 0));
    EXPECT_LT(EmptyShare(Shot("register-stored-price-near-the-end")), 0.05);
}
